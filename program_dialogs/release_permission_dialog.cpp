#include "program_dialogs/release_permission_dialog.h"

#include "platform/db/database.h"
#include "platform/db/password_check.h"
#include "platform/ui/abort.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/messages.h"
#include "session/u_telva.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace pcp {

namespace ui = platform::ui;
namespace db = platform::db;

TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao* F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao =
    nullptr;

QString loginDoUsuario(const QString& usuario) {
    return usuario.trimmed().toLower();
}

TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao(
    QWidget* parent)
    : TCF_Login(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao"));
    F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao = this;
    // Passwords are case-sensitive on the server: the password is taken as typed, not lowered
    // as the base's field does.
    disconnect(Edit2, &QLineEdit::textEdited, this, nullptr);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::
    ~TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao() {
    Edit2->clear();
    if (F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao == this)
        F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao = nullptr;
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::retranslateUi() {
    TCF_Login::retranslateUi();
    setWindowTitle(tr("Permissão Usuário"));
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::showEvent(QShowEvent* e) {
    TCF_Login::showEvent(e);
    if (!e->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::FormShow() {
    Conectou = false;
    closing_ = false;
    Edit2->clear();
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus(Qt::OtherFocusReason);
}

bool TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a field for another control of the dialog is its exit; the focus going to another
    // window (the error message of the check) is not.
    if (event->type() == QEvent::FocusOut && !closing_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Edit1) ui::guarded([this] { Edit1Exit(); });
            if (watched == Edit2) ui::guarded([this] { Edit2Exit(); });
        }
    }
    return TCF_Login::eventFilter(watched, event);
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::Edit1Exit() {
    Edit1->setText(Edit1->text().toUpper());
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::Edit2Exit() {
    if (!Edit2->text().isEmpty()) SpeedButton2Click();
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::SpeedButton2Click() {
    if (checking_ || closing_) return;
    checking_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{checking_};

    Edit1Exit();
    Database_Login.close();
    // Where the host's session is; the login and password are the typed ones, each a value of
    // its own. A server that lets the login in without asking for the password proves nothing.
    const db::Database* session = db::Database::find(QStringLiteral("Data_Base"));
    const QString server = session ? session->paramValue(QStringLiteral("SERVER NAME")) : QString();
    db::PasswordCheck result;
    {
        ui::BusyCursor busy;
        result = db::checkPassword(server, loginDoUsuario(Edit1->text()), Edit2->text());
    }
    if (result == db::PasswordCheck::Accepted) {
        Conectou = true;
        done(mrOk);
        return;
    }
    Conectou = false;
    ui::error(tr("Senha e usuário não combinam !"));
    Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::SpeedButton1Click() {
    // Cancelling verifies nothing: the password exit does not run on the way out, and a check
    // that passed before cannot turn a cancel into a permission.
    closing_ = true;
    Conectou = false;
    done(mrCancel);
}

void TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao::done(int result) {
    closing_ = true;
    if (result != mrOk) Conectou = false;
    Edit2->clear();
    Database_Login.close();
    TCF_Login::done(result);
}

} // namespace pcp
