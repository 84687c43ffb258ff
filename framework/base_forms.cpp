/*
 * Sets up the shells that concrete windows fill: a frame with buttons, a caption, key rules and
 * texts that can be set again. Each constructor builds on its base, and each text function calls
 * its base first, so the most derived caption wins. Button clicks and the show hook call virtual
 * functions inside guard or guarded, so a derived screen changes behaviour by overriding them. A
 * language change reaches the virtual retranslateUi through changeEvent.
 */
#include "framework/base_forms.h"

#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/form_frame.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

using platform::ui::FormFrame;

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form5(parent, FormFrame::kButtonSize) {}

TF_Global_Form5::TF_Global_Form5(QWidget* parent, QSize buttonSize) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    frame_ = new FormFrame(this, buttonSize);
    setSizeGripEnabled(false);
    // Named with its class because no derived override can run from here: the widgets it would
    // touch do not exist yet.
    TF_Global_Form5::retranslateUi();
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* e) {
    // The accepted event stops here and does not reach a parent widget either. Esc together with a
    // modifier still goes to QDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TF_Global_Form5::retranslateUi() { setWindowTitle(tr("<Inserir um Título>")); }

void TF_Global_Form5::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // This replaces the whole set of flags and leaves out the maximize button. Changing flags
    // hides a visible window, which cannot matter before the first show.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    B_Sair = frame_->addButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"),
                               platform::ui::commandIcon(platform::ui::Command::Exit));
    connect(B_Sair, &QToolButton::clicked, this, platform::ui::guard([this] { B_SairClick(); }));
    PopupMenu3 = frame_->addContextMenu(QStringLiteral("PopupMenu3"));
    Sair1 = frame_->addMenuItem(PopupMenu3, QStringLiteral("Sair1"), tr("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    platform::ui::installEnterKeyRule(this, platform::ui::EnterVariant::SingleRecord);
    // The caller's screen repaints before this one builds its data.
    QApplication::processEvents();
}

void TF_Single_Form5::B_SairClick() { close(); }

// Every show event runs FormShow, so a screen that is hidden and shown again runs it again; an
// override must bear repetition.
void TF_Single_Form5::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    platform::ui::guarded([this] { FormShow(); });
}

void TF_Single_Form5::retranslateUi() {
    TF_Global_Form5::retranslateUi();
    // Before the button exists only the caption can be set. Sair1 is created after B_Sair in the
    // same constructor, so one test covers both.
    if (!B_Sair) return;
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

TFilter5::TFilter5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Filter5"));
    frame_ = new FormFrame(this, FormFrame::kFilterButtonSize);
    SpeedButton2 = frame_->addButton(QStringLiteral("SpeedButton2"), tr("&OK"), QString(),
                                     platform::ui::commandIcon(platform::ui::Command::Ok));
    SpeedButton1 = frame_->addButton(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString(),
                                     platform::ui::commandIcon(platform::ui::Command::Cancel));
    connect(SpeedButton2, &QToolButton::clicked, this, platform::ui::guard([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, platform::ui::guard([this] { SpeedButton1Click(); }));
    platform::ui::installEnterKeyRule(this, platform::ui::EnterVariant::Filter);
    TFilter5::retranslateUi();
}

void TFilter5::SpeedButton2Click() {
    if (!platform::ui::commitFocusedEditor(this)) return;
    done(mrOk);
}

void TFilter5::SpeedButton1Click() {
    if (!platform::ui::commitFocusedEditor(this)) return;
    // This gives 2, whereas QDialog's own reject gives 0, so a caller should compare with mrOk,
    // not with mrCancel, to learn whether the dialog was confirmed.
    done(mrCancel);
}

void TFilter5::retranslateUi() {
    setWindowTitle(tr("Filter5"));
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

TCF_Login::TCF_Login(QWidget* parent) : TFilter5(parent) {
    setObjectName(QStringLiteral("CF_Login"));
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    Image1 = new QLabel(body);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Label1 = new QLabel(body);
    Label2 = new QLabel(body);
    Label3 = new QLabel(body);
    Edit1 = new QLineEdit(body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(body);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // textEdited reports typing only, so the setText here does not call this handler again.
    // setText leaves the cursor at the end, so its place is restored: typing B after the a of "ac"
    // gives "aBc" with the cursor at 2, then "abc" with it at 2 again instead of 3.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString lower = t.toLower();
        if (lower == t) return;
        const int pos = Edit2->cursorPosition();
        Edit2->setText(lower);
        Edit2->setCursorPosition(pos);
    });
    grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Edit1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Edit2, 2, 2);
    layout()->addWidget(body);
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    TCF_Login::retranslateUi();
}

void TCF_Login::retranslateUi() {
    TFilter5::retranslateUi();
    setWindowTitle(tr("CF_Login"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

} // namespace pcp
