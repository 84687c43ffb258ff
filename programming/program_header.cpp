// The header of a program: the defaults of a new one, the checks and derived values of every
// save, and the editor's line field following the list's state.
#include "programming/programacao_ordem_producao.h"

#include "framework/detail_grid.h"
#include "framework/rights.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "platform/ui/planner.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/program_header_editor.h"
#include "programming/program_list_sql.h"
#include "session/u_telva.h"

#include <exception>
#include <functional>
#include <vector>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Program-type and situation labels as the save writes them (the list's own labels for the
// situation differ: "Concluída", "Cancelada").
QString processTypeLabel(const QString& tipo) {
    // The letters are those of the line's TIPO_PROCESSO. P is not among them because it is an
    // origin, the one stored for type D. An unlisted letter gives an empty label, and the OP text
    // then shows "Processo: " with nothing after it.
    if (tipo == QLatin1String("D")) return QStringLiteral("Desossa");
    if (tipo == QLatin1String("M")) return QStringLiteral("Miúdos");
    if (tipo == QLatin1String("T")) return QStringLiteral("Tendal");
    if (tipo == QLatin1String("E")) return QStringLiteral("Embutidos");
    if (tipo == QLatin1String("I")) return QStringLiteral("Industrializado");
    return {};
}

// Returns a QVariant so that an unknown situation leaves the label field null. The spellings
// "Concluida" and "Cancelado" have their own entries among the translatable labels, so changing
// one here loses its translation.
QVariant situationLabel(const QString& situacao) {
    if (situacao == QLatin1String("A")) return QStringLiteral("Ativa");
    if (situacao == QLatin1String("C")) return QStringLiteral("Concluida");
    if (situacao == QLatin1String("P")) return QStringLiteral("Pausa");
    if (situacao == QLatin1String("W")) return QStringLiteral("Ag.Aprovação");
    if (situacao == QLatin1String("X")) return QStringLiteral("Cancelado");
    return {};
}

// A flag column read as 0 when null.
double flag(const QVariant& v) {
    // Makes null and 0 equal when LOTE_ABATE_ETIQUETA is compared: going from 1 to null counts as
    // switching it off, going from null to 0 does not.
    return v.isNull() ? 0 : v.toDouble();
}

// Whether an altered row changes what the header stores: a tick of the industrialised grid
// is no save of the header and sends nothing.
bool headerChanged(const db::Query& list) {
    // The two codes are added because they are what gets typed, while the ids stored for them are
    // only worked out during the save. Without them, a change of family or outside entity alone
    // would look like no change and be skipped.
    QStringList columns = programWrittenColumns();
    columns << QStringLiteral("CODIGO_FAMILIA") << QStringLiteral("CODIGO_ENTIDADE_TERC");
    for (const QString& c : columns) {
        // A column the list does not carry is passed over and cannot count as changed.
        const db::Field* f = list.findField(c);
        if (f && f->value() != f->oldValue()) return true;
    }
    return false;
}

// Shows the check's message and stops the post; the row stays in edit.
[[noreturn]] void refuse(const QString& message) {
    // Callers carry on as if the check had passed, so this must never return. After the line
    // check, for instance, MainTableBeforePost reads the company from a row it takes for granted.
    ui::error(message);
    ui::silentAbort();
}

} // namespace

// Fills a new row before the user sees it. The key is fetched here rather than at the post,
// because MainTableBeforePost already needs it to leave the row out of the day's count and to
// build the OP text. Company and line come from the selected line; the save later replaces
// company, type and, when the line has a type, origin with what the line record says.
void TF_ProgramacaoOrdemProducao::MainTableAfterInsert() {
    auto f = [this](const char* name) -> db::Field& {
        return MainTable.fieldByName(QString::fromLatin1(name));
    };
    f("id_tabela_pcp").setValue(ProximoSequencial(QStringLiteral("telva_pcp.sq_tabela_pcp")));
    f("codigo_empresa").setValue(linha("codigo_empresa"));
    f("situacao").setValue(QStringLiteral("A"));
    f("id_linha_producao").setValue(linha("id_linha_producao"));
    // The date comes from the server, so a wrong clock on the workstation does not matter. The
    // time is cut to midnight because the day's count below compares DATA_PROGRAMACAO for equality
    // and would miss programs stored with another time.
    const QDateTime agora = DataHoraServidor();
    f("DATA_PROGRAMACAO").setValue(QDateTime(agora.date(), QTime(0, 0)));
    f("operacao").setValue(QStringLiteral("P"));
    f("LIBERADO").setValue(0.0);
    // Entry and exit of production start switched off (the insert writes both).
    f("ATIVA_ENTRADA").setValue(0.0);
    f("ATIVA_SAIDA").setValue(0.0);

    // Puts the new program last on its line: priorities 1, 2 and 5 give 6, and the first program
    // of a line gets 1 because coalesce turns the missing maximum into 0. Programs of every
    // situation count, cancelled ones included.
    db::Query prioridade;
    prioridade.setSql(
        {QStringLiteral(
             "select /*PRG# 7173*/ coalesce(max(prioridade),0)  prioridade from telva_pcp.tabela_pcp i"),
         QStringLiteral(" where id_linha_producao = :id_linha_producao")});
    prioridade.paramByName(QStringLiteral("id_linha_producao")).setValue(linha("id_linha_producao"));
    prioridade.open();
    f("PRIORIDADE").setValue(1 + prioridade.fieldByName(QStringLiteral("prioridade")).asFloat());

    f("origem").setValue(QStringLiteral("P"));
    // With the parameters closed or without a row, the automatic-finish flag stays null instead of
    // being read from a record that is not there.
    const bool parametros = Q_Parametros.isActive() && !Q_Parametros.isEmpty();
    f("finaliza_ordem_automatico")
        .setValue(parametros ? Q_Parametros.fieldByName(QStringLiteral("FINALIZA_ORDEM_AUTOMATICO")).value()
                             : QVariant());
    f("quantidade").setValue(0.0);
    // Shown only: the insert leaves the opening time to the database.
    f("data_abertura").setValue(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    for (const char* turno : {"turno1", "turno2", "turno3", "turno4"})
        f(turno).setValue(0.0);

    // Counts the programs of that date over all lines and uses the number as this row's position:
    // none gives 0, three give 3. The new row is not in the table yet, so it needs no exclusion,
    // unlike the same count in MainTableBeforePost.
    db::Query slot;
    slot.setSql({QStringLiteral("select /*PRG# 7184*/ count(*) qtd"),
                 QStringLiteral(" from telva_pcp.tabela_pcp"),
                 QStringLiteral("where data_programacao = :data_programacao")});
    slot.paramByName(QStringLiteral("data_programacao")).setValue(f("DATA_PROGRAMACAO").value());
    slot.open();
    f("campo_resource").setValue(slot.isEmpty() ? 0.0 : slot.fieldByName(QStringLiteral("qtd")).asFloat());

    if (headerEditor && headerEditor->isShowing()) headerEditor->setOperacaoEnabled(true);
}

// Runs on each post of the list and either completes the row or stops the post. Values are set
// between the checks, so a refusal further down leaves the earlier ones in the row, which is still
// in edit; the next save works them out again. The order matters: the line's type must be copied
// before origin and labels are derived, and the labels before the OP text is built.
void TF_ProgramacaoOrdemProducao::MainTableBeforePost() {
    auto f = [this](const char* name) -> db::Field& {
        return MainTable.fieldByName(QString::fromLatin1(name));
    };
    const bool inserindo = MainTable.state() == db::DataSetState::Insert;
    const bool alterando = MainTable.state() == db::DataSetState::Edit;
    const bool editorVisivel = headerEditor && headerEditor->isShowing();
    // A tick of the industrialised grid changes nothing the header stores; a save of the
    // editor runs the checks every time, changed or not.
    if (alterando && !headerChanged(MainTable) && !editorVisivel) return;
    const QString semFamilia = tr("ATENÇÃO: É necessário informar a família !");

    db::Field& familia = f("codigo_familia");
    // A new program needs a family while the editor is showing. An altered one is refused only if
    // the family was just emptied, so an older program that never had one can still be saved.
    if (familia.isNull() && inserindo && editorVisivel) refuse(semFamilia);
    if (familia.isNull() && alterando && editorVisivel && familia.value() != familia.oldValue())
        refuse(semFamilia);

    // Everything the checks below read depends only on the row as typed: it goes to the server
    // in one round trip, and the checks then run in their order on what came back.
    const QVariant id = f("id_tabela_pcp").value();
    // Holds pointers to the local queries declared next, which therefore have to live until
    // openTogether has run. A query joins the list only when its condition holds, and the code
    // below must repeat that condition before reading its result.
    std::vector<db::Query*> leituras;
    db::Query familiaId, linhaProducao, slot, lotes, entidadeId, situacao, recepcao;
    if (!familia.isNull()) {
        familiaId.setSql(
            {QStringLiteral("SELECT id_familia FROM TELVA_PCP.FAMILIA WHERE codigo_familia = :VALOR")});
        familiaId.paramByName(QStringLiteral("VALOR")).setValue(familia.value());
        leituras.push_back(&familiaId);
    }
    linhaProducao.setSql({QStringLiteral("SELECT /*PRG# 7173*/ descricao, tipo_processo, codigo_empresa, "
                                         "ativa FROM telva_pcp.linha_producao"),
                          QStringLiteral(" WHERE id_linha_producao = :id_linha_producao")});
    linhaProducao.paramByName(QStringLiteral("id_linha_producao")).setValue(f("id_linha_producao").value());
    leituras.push_back(&linhaProducao);
    // The program itself is left out, so saving it again does not count it twice: with two others
    // on the date the result is 2. A null date, accepted for generic orders, equals nothing and
    // gives 0.
    slot.setSql({QStringLiteral("select /*PRG# 7184*/ count(*) qtd"),
                 QStringLiteral(" from telva_pcp.tabela_pcp"),
                 QStringLiteral("where data_programacao = :data_programacao"),
                 QStringLiteral("and Id_Tabela_Pcp <> :id_tabela_pcp")});
    slot.paramByName(QStringLiteral("data_programacao")).setValue(f("data_programacao").value());
    slot.paramByName(QStringLiteral("id_tabela_pcp")).setValue(id);
    leituras.push_back(&slot);
    db::Field& loteAbate = f("LOTE_ABATE_ETIQUETA");
    // True only for an existing program whose flag goes from 1 to 0. Just then is it worth asking
    // whether a lot is already recorded, and one row is enough to know.
    const bool desligaLoteAbate =
        alterando && flag(loteAbate.value()) == 0 && flag(loteAbate.oldValue()) == 1;
    if (desligaLoteAbate) {
        lotes.setSql(
            {QStringLiteral("select 1 from TELVA_PCP.ORDEM_PRODUCAO op"),
             QStringLiteral(
                 "  join TELVA_PCP.ORDEM_PRODUCAO_LOTE opl on opl.id_ordem_producao = op.id_ordem_producao"),
             QStringLiteral(" where op.id_tabela_pcp = :id_tabela_pcp"), QStringLiteral(" limit 1")});
        lotes.paramByName(QStringLiteral("id_tabela_pcp")).setValue(id);
        leituras.push_back(&lotes);
    }
    // Null, blank and 0 all mean that no outside entity was given, so none of them is looked up or
    // reported as unknown.
    const QVariant entidade = f("CODIGO_ENTIDADE_TERC").value();
    const bool temEntidade =
        !entidade.isNull() && !entidade.toString().trimmed().isEmpty() && entidade.toDouble() != 0;
    if (temEntidade) {
        entidadeId.setSql(
            {QStringLiteral("SELECT ID_ENTIDADE FROM TELVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :VALOR")});
        entidadeId.paramByName(QStringLiteral("VALOR")).setValue(entidade);
        leituras.push_back(&entidadeId);
    }
    // Asked only while the row has no label, as on a new one. "Iniciada" becomes "Programada" when
    // the history code is known but is neither A nor E: with code S the entry is off, so the
    // program is not shown as started. A null code keeps the routine's label. The statement reads
    // from no table and so returns exactly one row, which is why the result is used without a test
    // for empty.
    const bool semSituacao = f("SITUACAO_TABELA_PCP").asString().isEmpty();
    if (semSituacao) {
        situacao.setSql(
            {QStringLiteral(
                 "SELECT CASE WHEN X.S = 'Iniciada' AND X.H IS NOT NULL AND X.H NOT IN ('A', 'E')"),
             QStringLiteral("            THEN 'Programada' ELSE X.S END SITUACAO_TABELA_PCP"),
             QStringLiteral("  FROM (SELECT "
                            "SUBSTR(TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_TABELA_PCP(:ID_TABELA_"
                            "PCP), 1, 30) S,"),
             QStringLiteral(
                 "               "
                 "TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_HISTORICO(:ID_TABELA_PCP) H) X")});
        situacao.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(id);
        leituras.push_back(&situacao);
    }
    const bool temRecepcao = !f("id_recepcao_produto").isNull();
    if (temRecepcao) {
        // The program's company is its line's (set below from the same line).
        recepcao.setSql(
            {QStringLiteral("select /*PRG #7179*/ e.nome nome_fornecedor, r.certificado_sanitario"),
             QStringLiteral("  from telva_ven.recepcao_produto r"),
             QStringLiteral("  join telva_ven.entidade e on e.id_entidade = r.id_entidade"),
             QStringLiteral(" where r.codigo_empresa = (select l.codigo_empresa"),
             QStringLiteral("                             from telva_pcp.linha_producao l"),
             QStringLiteral("                            where l.id_linha_producao = :id_linha_producao)"),
             QStringLiteral("   and r.id_recepcao_produto = :id_recepcao_produto")});
        recepcao.paramByName(QStringLiteral("id_linha_producao")).setValue(f("id_linha_producao").value());
        recepcao.paramByName(QStringLiteral("id_recepcao_produto"))
            .setValue(f("id_recepcao_produto").value());
        leituras.push_back(&recepcao);
    }
    // All parameters have to be bound by this point. A new check that needs the database should
    // add its query to the list above rather than open one of its own, or the save gains another
    // round trip.
    db::openTogether(leituras);

    // The null test comes first because familiaId was opened only if a family code was given.
    f("id_familia")
        .setValue(familia.isNull() || familiaId.isEmpty()
                      ? QVariant()
                      : familiaId.fieldByName(QStringLiteral("id_familia")).value());
    // Passed on ahead of the checks below, so the editor knows the situation even when one of them
    // refuses the save.
    if (headerEditor) headerEditor->setSituacaoAtual(f("situacao").asString());

    // For a row of type T the family is required with or without the editor showing, and also when
    // an altered program had none before.
    if (f("TIPO_PROCESSO").asString() == QLatin1String("T") && familia.isNull()) refuse(semFamilia);

    // A line that cannot be found is treated like a disabled one. The test for empty also protects
    // the reads of the line's columns that follow.
    if (linhaProducao.isEmpty() || linhaProducao.fieldByName(QStringLiteral("ativa")).asFloat() == 0)
        refuse(tr("ATENÇÃO: A linha de produção informada está desativada !"));

    // The line decides the company and the process type, whatever the row held. The reception
    // query relies on this by taking the company from the same line.
    const QVariant empresa = linhaProducao.fieldByName(QStringLiteral("codigo_empresa")).value();
    f("tipo_processo").setValue(linhaProducao.fieldByName(QStringLiteral("tipo_processo")).value());
    f("codigo_empresa").setValue(empresa);
    f("codigo_empresa_linha").setValue(empresa);

    const QString tipo = f("TIPO_PROCESSO").asString();
    // Type D is stored as origin P, the value the deboning check in Q_VerificaOPAtiva looks for;
    // any other type is its own origin, so M stays M. A line without a type leaves origin and
    // labels as they were.
    if (!f("TIPO_PROCESSO").isNull()) {
        f("ORIGEM").setValue(tipo == QLatin1String("D") ? QStringLiteral("P") : tipo);
        f("DESC_TIPO_PROCESSO").setValue(processTypeLabel(tipo));
        f("descricao_situacao").setValue(situationLabel(f("situacao").asString()));
    }

    // Unless the parameters are open and say otherwise, the programming date is mandatory.
    const bool generica =
        Q_Parametros.isActive() && !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("usa_ordem_producao_generica")).asFloat() != 0;
    if (!generica && f("data_programacao").isNull())
        refuse(tr("ATENÇÃO: É necessário informar a data de programação !"));

    f("campo_resource").setValue(slot.isEmpty() ? 0.0 : slot.fieldByName(QStringLiteral("qtd")).asFloat());

    // Uses the type label set above, so it must stay after it. Program 1250 of type D reads "OP:
    // 1250", "Processo: Desossa", an empty line and the description. The fixed format with no
    // decimals matters for long numbers: the default would turn 1234567 into 1.23457e+06.
    f("NUMERO_DESCRICAO_OP")
        .setValue(QStringLiteral("OP: ") + QString::number(f("id_tabela_pcp").asFloat(), 'f', 0) +
                  QStringLiteral("\r\nProcesso: ") + f("DESC_TIPO_PROCESSO").asString() +
                  QStringLiteral("\r\n\r\n") + f("descricao").asString());

    if (desligaLoteAbate && !lotes.isEmpty()) {
        ui::warning(
            tr("Não é permitido alterar o parâmetro \"Obrigatório Lote Abate nas Etiquetas produzidas\", "
               "existem Lotes de Abate informados na aba \"Pesagem Matéria-Prima\""));
        // Ticks the flag again before stopping. The row stays in edit with its other changes, and
        // the next save passes this check.
        loteAbate.setValue(1.0);
        ui::silentAbort();
    }

    if (temEntidade) {
        // A code nobody has would save the program without its outside entity.
        if (entidadeId.isEmpty()) refuse(tr("ATENÇÃO: A entidade terceira informada não está cadastrada !"));
        f("ID_ENTIDADE_TERCEIRA").setValue(entidadeId.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    }

    if (semSituacao)
        f("SITUACAO_TABELA_PCP")
            .setValue(situacao.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).value());

    // Clears what an earlier reception left behind, so the row does not show a supplier it no
    // longer has. The method ends here for such rows, so a check meant for every program has to go
    // above this point.
    if (!temRecepcao) {
        f("nome_fornecedor").clear();
        f("certificado_sanitario").clear();
        return;
    }
    // No row means either that the reception does not exist or that it belongs to another company
    // than the line's; the query cannot tell them apart, hence the double wording.
    if (recepcao.isEmpty()) {
        ui::warning(tr("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
                    tr("Atenção"));
        ui::silentAbort();
    }
    f("nome_fornecedor").setValue(recepcao.fieldByName(QStringLiteral("nome_fornecedor")).value());
    f("certificado_sanitario")
        .setValue(recepcao.fieldByName(QStringLiteral("certificado_sanitario")).value());
}

// Every state other than Edit unlocks the field, browsing included, so the lock disappears as soon
// as the alteration is posted or cancelled.
void TF_ProgramacaoOrdemProducao::DS_MainTableStateChange() {
    // A program altered keeps its line; a new one chooses it.
    if (headerEditor) headerEditor->setLinhaLocked(MainTable.state() == db::DataSetState::Edit);
}

// Has to run before excluiOPMae, which relies on the statement, the delete and the event set here.
void TF_ProgramacaoOrdemProducao::defineMotherOrderQuery() {
    Q_TabelaMae.setSql(
        {QStringLiteral("SELECT TM.* ,"),
         QStringLiteral(
             "       L.DESCRICAO DESCRICAO_LINHA, F.DESCRICAO DESCRICAO_FAMILIA, F.CODIGO_FAMILIA,"),
         QStringLiteral("       L.TIPO_PROCESSO, L.POSSUI_ETAPAS_PRODUCAO"),
         QStringLiteral("  FROM TELVA_PCP.TABELA_PCP_MAE TM"),
         // Outer joins: a mother order without a family is still found, and deleted.
         QStringLiteral(
             "  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = TM.ID_LINHA_PRODUCAO"),
         QStringLiteral("  LEFT JOIN TELVA_PCP.FAMILIA F ON F.ID_FAMILIA = TM.ID_FAMILIA"),
         QStringLiteral(" WHERE TM.ID_TABELA_PCP_MAE = :ID_TABELA_PCP_MAE")});
    // With cached updates a delete is only queued until applyUpdates sends it. The select joins
    // three tables, so the delete is spelled out for the mother order's table alone, keyed by the
    // value the row was loaded with.
    Q_TabelaMae.cachedUpdates = true;
    Q_TabelaMae.updateObject = &updTabelaMae;
    updTabelaMae.deleteSql = {QStringLiteral("DELETE FROM TELVA_PCP.TABELA_PCP_MAE"),
                              QStringLiteral(" WHERE ID_TABELA_PCP_MAE = :OLD_ID_TABELA_PCP_MAE")};
    Q_TabelaMae.beforeDelete = [this](db::Query&) { Q_TabelaMaeBeforeDelete(); };
}

// Releases the programs grouped under the mother order, so that none keeps the number of an order
// that is gone. The number is taken from the list's current row, not from Q_TabelaMae, so the list
// must still stand on the mother order when the delete starts.
void TF_ProgramacaoOrdemProducao::Q_TabelaMaeBeforeDelete() {
    db::Query detach;
    detach.setSql({QStringLiteral(" UPDATE TELVA_PCP.TABELA_PCP SET ID_TABELA_PCP_MAE = null "),
                   QStringLiteral("  WHERE ID_TABELA_PCP_MAE     = :ID_TABELA_PCP_MAE   ")});
    detach.paramByName(QStringLiteral("ID_TABELA_PCP_MAE"))
        .setValue(MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP_MAE")).value());
    detach.execSql();
}

void TF_ProgramacaoOrdemProducao::abreEditor(const std::function<void()>& abre) {
    // The list, the planner and the groups show what the editor left, also after a failure;
    // the failure, not a refresh's, is what the user is told.
    try {
        abre();
    } catch (...) {
        // Kept before the refresh is tried, because a refresh that fails as well must not take the
        // place of the first error. The inner catch drops the second one for that reason.
        const std::exception_ptr failure = std::current_exception();
        try {
            AtualizaGrid();
            DBPlanner2->refreshItems();
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    // Outside the try, so after a successful edit a failing refresh does reach the user.
    AtualizaGrid();
    DBPlanner2->refreshItems();
}

void TF_ProgramacaoOrdemProducao::B_NovoClick() {
    abreEditor([this] { F_ProgramacaoOrdemProducaoDetalhe->NovoRegistro(MainTable); });
}

void TF_ProgramacaoOrdemProducao::B_AlteraClick() {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    // Mother orders are altered in their own editor, which this screen does not offer yet.
    if (currentIsMother()) return;
    abreEditor([this] { F_ProgramacaoOrdemProducaoDetalhe->AlteraRegistro(MainTable); });
}

// Mother orders and ordinary programs share the button but not the way of deleting. The planner is
// refreshed even if the user declines the mother order's deletion or lacks the right to it, since
// excluiOPMae then simply returns; an exception skips the refresh.
void TF_ProgramacaoOrdemProducao::B_ExcluiClick() {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    if (currentIsMother())
        excluiOPMae();
    else
        F_ProgramacaoOrdemProducaoDetalhe->ExcluiRegistro(MainTable, true, 0);
    DBPlanner2->refreshItems();
}

void TF_ProgramacaoOrdemProducao::excluiOPMae() {
    // The right to delete is the session's now, for a mother order as for any row.
    if (readScreenRights(MainTable.databaseName()).noDelete) {
        ui::warning(tr("Usuário sem permissão para excluir registros nesta tela."));
        return;
    }
    const QVariant id = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP_MAE")).value();
    if (ui::confirm(tr("Deseja excluir a OP Mãe %1?").arg(QString::number(id.toDouble(), 'f', 0))) !=
        ui::mrYes)
        return;
    // Closed first so that the open reads the row of the new number and not the one left from an
    // earlier deletion.
    Q_TabelaMae.close();
    Q_TabelaMae.paramByName(QStringLiteral("ID_TABELA_PCP_MAE")).setValue(id);
    Q_TabelaMae.open();
    // The order may have been deleted elsewhere since the list was read. There is then nothing to
    // delete, and the refresh at the end removes it from view.
    if (!Q_TabelaMae.isEmpty()) {
        // Detaching and deleting go together or not at all.
        db::Database& base = Q_TabelaMae.database();
        // Joins a transaction that is already open; the commit or rollback below then ends that
        // one too.
        if (!base.inTransaction()) base.startTransaction();
        try {
            // Fires Q_TabelaMaeBeforeDelete, so the programs are detached before applyUpdates
            // sends the queued delete.
            Q_TabelaMae.deleteRecord();
            Q_TabelaMae.applyUpdates();
            if (base.inTransaction()) base.commit();
        } catch (...) {
            // Undoes the detaching on the server, then drops the queued delete so that a later use
            // of the query does not send it again.
            if (base.inTransaction()) base.rollback();
            Q_TabelaMae.cancelUpdates();
            throw;
        }
        // Clears the cache only once the database has committed; until then cancelUpdates must
        // still be able to take the delete back.
        Q_TabelaMae.commitUpdates();
    }
    AtualizaGrid();
}

} // namespace pcp
