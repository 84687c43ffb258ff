// Saving and leaving the editor, the shifts the header hands down to the program's items, and
// what the programming screen's header rules ask of the editor.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "session/u_telva.h"

#include <QToolButton>

namespace pcp {

namespace db = platform::db;

// ---------------------------------------------------------------------------------------------
// What the header rules of the programming screen ask of the editor

bool TF_ProgramacaoOrdemProducaoDetalhe::isShowing() const {
    return isVisible();
}

void TF_ProgramacaoOrdemProducaoDetalhe::setSituacaoAtual(const QString& situacao) {
    situacao_atual = situacao;
}

void TF_ProgramacaoOrdemProducaoDetalhe::setOperacaoEnabled(bool on) {
    cxDBRadioGroup1->setEnabled(on);
}

void TF_ProgramacaoOrdemProducaoDetalhe::setLinhaLocked(bool locked) {
    DBEdit6->setReadOnly(locked);
    b_linha->setEnabled(!locked);
}

// ---------------------------------------------------------------------------------------------
// Shifts

void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaTurnoItens(const QString& vTurno, double vValor,
                                                            double vOP) {
    // The column name goes into the statement: only the four shift columns are ever accepted.
    static const QStringList turnos{QStringLiteral("TURNO1"), QStringLiteral("TURNO2"),
                                    QStringLiteral("TURNO3"), QStringLiteral("TURNO4")};
    const QString coluna = vTurno.trimmed().toUpper();
    if (!turnos.contains(coluna)) throw db::DbError(tr("Turno inválido: %1").arg(vTurno));
    // The items and the raw materials in one statement: both or neither, one round trip.
    db::Query q;
    q.setSql({QStringLiteral("WITH itens AS (UPDATE TELVA_PCP.ITEM_TABELA_PCP SET %1 = :VALOR").arg(coluna),
              QStringLiteral("                WHERE ID_TABELA_PCP = :ID_TABELA_PCP)"),
              QStringLiteral("UPDATE TELVA_PCP.ORDEM_PRODUCAO SET %1 = :VALOR").arg(coluna),
              QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP")});
    q.paramByName(QStringLiteral("VALOR")).setFloat(vValor);
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(vOP);
    q.execSql();
    // The item list shows the shifts as now stored (the raw materials' list comes with them).
    if (Q_ItemTabelaPCP.isActive()) reabreItensMantendoPosicao();
}

void TF_ProgramacaoOrdemProducaoDetalhe::chkTurnoClick(int turno) {
    if (!editandoPrograma()) return;
    // The items follow the header when it is saved, in the save's transaction: a header left
    // unsaved leaves them as they were.
    const QString coluna = QStringLiteral("TURNO%1").arg(turno);
    turnosPendentes_[coluna] = programa(coluna.toLatin1().constData()).toDouble() == 1 ? 1 : 0;
}

void TF_ProgramacaoOrdemProducaoDetalhe::aplicaTurnosPendentes() {
    const double op = programa("ID_TABELA_PCP").toDouble();
    for (auto it = turnosPendentes_.cbegin(); it != turnosPendentes_.cend(); ++it)
        AtualizaTurnoItens(it.key(), it.value(), op);
}

// ---------------------------------------------------------------------------------------------
// Save and exit

bool TF_ProgramacaoOrdemProducaoDetalhe::podeGravar() const {
    return MainTable && !NO_Update && !somenteLeitura_;
}

void TF_ProgramacaoOrdemProducaoDetalhe::gravaSeAlterado() {
    // Only a user who may alter saves, and only what changed; Grava then writes it in a
    // transaction of its own.
    if (!podeGravar() || !editandoPrograma() || !DataSetAlterado(MainTable)) return;
    Grava();
}

void TF_ProgramacaoOrdemProducaoDetalhe::B_GravaClick() {
    TF_DetailGrid5::B_GravaClick();
}

void TF_ProgramacaoOrdemProducaoDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    HabilitaBotoes();
}

void TF_ProgramacaoOrdemProducaoDetalhe::B_SairClick() {
    TF_DetailGrid5::B_SairClick();
    if (isVisible()) return; // the close was cancelled
    gravaSeAlterado();
}

void TF_ProgramacaoOrdemProducaoDetalhe::postaListasEmEdicao() {
    // Each list writes a post at once; a refusal shows its message and stops the close (the
    // list stays in editing for the user to correct), as a failing write shows its error.
    for (db::Query* lista :
         {&Q_ItemTabelaPCP, &Q_MateriaPrima, &Q_MateriaPrimaManual, &Q_MixCorte, &Q_Insumos})
        if (lista->isActive() &&
            (lista->state() == db::DataSetState::Edit || lista->state() == db::DataSetState::Insert))
            lista->post();
}

void TF_ProgramacaoOrdemProducaoDetalhe::FormClose(bool& CanClose) {
    // What was typed in the child lists is written (or refused) before anything closes.
    if (podeGravar()) postaListasEmEdicao();
    TF_DetailGrid5::FormClose(CanClose);
    if (!CanClose) return; // Cancel on the question: the editor stays, nothing is posted
    Panel1->setEnabled(true);
    gravaSeAlterado();
}

} // namespace pcp
