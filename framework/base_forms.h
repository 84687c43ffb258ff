#pragma once
// The plain base screens every window of the library derives from: the root frame, the
// single-record screen, the filter dialog and the login dialog.
#include "platform/db/database.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QToolButton;

namespace platform::ui {
class FormFrame;
}

namespace pcp {

// The frame alone, centred, not resizable; derived screens replace the caption.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    platform::ui::FormFrame* frame() const { return frame_; }

protected:
    TF_Global_Form5(QWidget* parent, QSize buttonSize);
    void changeEvent(QEvent* e) override;
    // Esc closes only through an enabled menu item, never by QDialog's own reject.
    void keyPressEvent(QKeyEvent* e) override;
    // Sets every text of the screen; runs again when the language changes.
    virtual void retranslateUi();

    platform::ui::FormFrame* frame_ = nullptr;
};

// A screen over one record: "&Sair" (Esc) closes it; resizable; Enter moves to the next
// control except in memos and grids.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick();

protected:
    void showEvent(QShowEvent* e) override;
    virtual void FormShow() {}
    void retranslateUi() override;
};

// A dialog answered with "&OK" or "&Cancela"; both first complete the edit of the focused
// control (its exit handler runs; a refusal keeps the dialog open).
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    platform::ui::FormFrame* frame() const { return frame_; }
    QToolButton* SpeedButton2 = nullptr;   // &OK
    QToolButton* SpeedButton1 = nullptr;   // &Cancela

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

    // Modal results of the original dialogs.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

protected:
    void changeEvent(QEvent* e) override;
    virtual void retranslateUi();
    platform::ui::FormFrame* frame_ = nullptr;
};

// Asks for a user name and password; a derived dialog checks them by opening a connection of
// its own through Database_Login.
class TCF_Login : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;   // user
    QLineEdit* Edit2 = nullptr;   // password: masked, lower case while typed
    platform::db::Database Database_Login{QStringLiteral("Database_Login")};

protected:
    void retranslateUi() override;
};

} // namespace pcp
