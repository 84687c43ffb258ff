#pragma once
// The error dialog: every exception that reaches the library's event handlers ends here. The
// database turns the raw text into the message shown; the raw text stays as technical
// information. Errors of the online accounting list their inconsistencies instead.
#include <QDialog>

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace pcp {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;            // background
    QLabel* Image2 = nullptr;            // message icon
    QPlainTextEdit* Memo1 = nullptr;     // the message shown
    QToolButton* SpeedButton1 = nullptr; // &OK
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr; // Enter
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    static constexpr int mrOk = 1;

    // The application-wide handler. Never throws: when the database cannot translate or the
    // accounting statements fail, the raw message is shown. Returns false when the dialog
    // itself could not show anything (the caller then shows the raw text another way).
    bool Translate(std::exception_ptr e);

    // The screen listing the accounting inconsistencies recorded for the error. It is built on the
    // screens' framework, a layer above this one, which registers it at start-up
    // (registerAccountingInconsistencies). It shows them when there are any and returns whether
    // it did; until it is registered an accounting error shows as an ordinary one.
    static std::function<bool()>& inconsistencyScreen();

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    void retranslateUi();
    // Shows `shown` with `raw` as the technical information.
    void showMessage(const QString& raw, const QString& shown);
    // The message the database makes of the raw text; throws when it cannot be asked.
    static QString translated(const QString& raw);
    // Records, lists and clears the accounting inconsistencies. Returns whether the list was
    // shown; throws when a statement or the screen failed, after the clearing block ran.
    static bool listInconsistencies();
};

} // namespace pcp
