// "&Liberar OP" / "&Desfazer Liberação" of the program editor: the question, the permission
// dialog and the saving of the record around the release's checks and writes (release.cpp).
#include "program_dialogs/release_permission_dialog.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "program_editor/release.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "session/u_telva.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

void TF_ProgramacaoOrdemProducaoDetalhe::definePermissaoUsuario() {
    Q_PermissaoUsuario.setSql(
        {QStringLiteral("select  1"), QStringLiteral("  from TELVA_PCP.PARAMETRO_USUARIO_LIBERACAO"),
         QStringLiteral(" where USUARIO = :USUARIO"),
         QStringLiteral("   and (TIPO_PERMISSAO = :TIPO_PERMISSAO or TIPO_PERMISSAO = 'A')")});
}

bool TF_ProgramacaoOrdemProducaoDetalhe::confirmaPermissao(const QString& tipo, const QString& semPermissao) {
    QString usuario;
    {
        auto dialogo = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao>(this);
        ui::execModal(*dialogo);
        if (!dialogo->Conectou) {
            ui::warning(tr("ATENÇÃO! Informe usuário e senha corretamente!"));
            return false;
        }
        usuario = dialogo->Edit1->text();
    }
    Q_PermissaoUsuario.close();
    Q_PermissaoUsuario.paramByName(QStringLiteral("USUARIO")).setString(usuario);
    Q_PermissaoUsuario.paramByName(QStringLiteral("TIPO_PERMISSAO")).setString(tipo);
    Q_PermissaoUsuario.open();
    const bool permitido = !Q_PermissaoUsuario.isEmpty();
    Q_PermissaoUsuario.close();
    if (!permitido) ui::warning(semPermissao);
    return permitido;
}

void TF_ProgramacaoOrdemProducaoDetalhe::aplicaLiberacao(double liberado, const QVariant& data,
                                                         const QVariant& usuario, bool lote) {
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty()) return;
    if (!editandoPrograma()) MainTable->edit();
    MainTable->fieldByName(QStringLiteral("LIBERADO")).setValue(liberado);
    MainTable->fieldByName(QStringLiteral("DATA_LIBERADO")).setValue(data);
    MainTable->fieldByName(QStringLiteral("USUARIO_LIBERADO")).setValue(usuario);
    if (lote) return; // the batch saves the row when it moves on
    // Columns the program's save does not write: posting them sends nothing, and the record is
    // no longer "changed" when the editor closes.
    MainTable->post();
    MainTable->edit();
}

void TF_ProgramacaoOrdemProducaoDetalhe::B_LiberarProgramacaoClick(QObject* Sender) {
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty()) return;
    const bool lote = Sender && Sender != B_LiberarProgramacao;
    // Release or undo follows the program's stored release, as the caption does; never the
    // caption itself, which is translated.
    const bool liberar = programa("LIBERADO").toDouble() == 0;
    const auto mostra = [](const RecusaLiberacao& r) { ui::showMessage(r.tipo, r.mensagem); };
    std::unique_ptr<LeituraLiberacao> leitura;

    // An ended or closed program is refused before anything is asked.
    if (!liberar) {
        leitura = std::make_unique<LeituraLiberacao>(programa("ID_TABELA_PCP").toDouble(), false);
        if (RecusaLiberacao r = leitura->antesDaPermissao()) return mostra(r);
    }
    if (!lote) {
        const QString pergunta =
            liberar
                ? tr("Confirma a liberação da Programação dessa Ordem Produção para iniciar os processos de "
                     "produção?")
                : tr("Confirma Desabilitar Programação dessa Ordem Produção?");
        // A declined question changes nothing: no check, no certificate, no order.
        if (ui::confirm(pergunta, ui::MessageButtons::YesNo) != ui::mrYes) return;
        // A new program is stored before its checks can read it.
        if (MainTable->state() == db::DataSetState::Insert && podeGravar()) {
            Grava();
            Altera();
        }
    }
    const double id = programa("ID_TABELA_PCP").toDouble();
    if (liberar) {
        leitura = std::make_unique<LeituraLiberacao>(id, true);
        if (RecusaLiberacao r = leitura->antesDaPermissao()) return mostra(r);
    }
    if (!lote &&
        !confirmaPermissao(liberar ? QStringLiteral("L") : QStringLiteral("D"),
                           liberar ? tr("Usuário sem permissão para realizar a Liberação da Programação!")
                                   : tr("Usuário sem permissão para Desabilitar a Programação!")))
        return;
    if (RecusaLiberacao r = leitura->depoisDaPermissao()) return mostra(r);
    // The user's pending changes are saved on their own; the release is a change of its own.
    if (!lote && editandoPrograma() && podeGravar() && DataSetAlterado(MainTable)) {
        Grava();
        Altera();
    }

    LiberacaoGravada g;
    try {
        g = gravaLiberacao(id, liberar, leitura->producaoPorEncomenda(), leitura->situacao());
    } catch (const LiberacaoRecusada& r) {
        // Ended or closed by another session while the user was asked: nothing was written.
        return mostra(r.recusa());
    }
    aplicaLiberacao(g.liberado, g.data, g.usuario, lote);
    AjustaLiberacao();
    // The other caption may need another width on the bar.
    const int texto = B_LiberarProgramacao->fontMetrics().horizontalAdvance(
                          QString(B_LiberarProgramacao->text()).remove(u'&')) +
                      12;
    B_LiberarProgramacao->setFixedWidth(std::max(ui::FormFrame::kButtonSize.width(), texto));
    frame_->arrangeButtons();
    VerificaSituacao();
}

} // namespace pcp
