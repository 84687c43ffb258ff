// "Encerrar": the end of production of the ticked programs and its undoing (reactivation),
// each program in a transaction of its own.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/end_date_dialog.h"
#include "programming/closing_state.h"
#include "programming/programacao_ordem_producao.h"
#include "session/u_telva.h"

#include <QDateEdit>
#include <QToolButton>

#include <memory>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Screen name handed to GravaLogAuditoria with each ending or reactivation logged from here.
const QString kForm = QStringLiteral("F_ProgramacaoOrdemProducao");

// Format 'f' with no decimals writes the whole key. The default format keeps six significant
// digits, so 1234567 would come out as 1.23457e+06, which is useless in a message and in the list
// of keys B_EncerrarClick sends to the database.
QString idText(double id) {
    return QString::number(id, 'f', 0);
}

// The last production day of the programs: the latest day of their production entries and of
// the deboning weighings of their raw materials.
QString ultimaProducaoSql(const QString& programas) {
    // The argument is the comparison that follows the key, such as "= t.ID_TABELA_PCP" or "=
    // any(...)", and it replaces both %1 marks. Times are cut off before the maximum: an entry on
    // 10 March at 18:00 and a weighing on 11 March at 05:00 give 11 March. Cancelled entries and
    // movements other than 'PRD' do not count. With no row on either side the result is null,
    // which callers see as an invalid date.
    return QStringLiteral(
               "(select max(u.dia) from (select date_trunc('day', le.DATA_PRODUCAO) dia"
               " from TELVA_PCP.LOTE_ENTRADA le where le.ID_TABELA_PCP %1"
               " and coalesce(le.CANCELADO, 0) = 0 and le.ESPECIE_MOVIMENTO = 'PRD'"
               " union all select date_trunc('day', p.DATA_MOVIMENTO) from TELVA_PCP.ORDEM_PRODUCAO o"
               " join TELVA_PEC.PESAGEM_DESOSSA p on p.ID_ORDEM_PRODUCAO = o.ID_ORDEM_PRODUCAO"
               " where o.ID_TABELA_PCP %1) u)")
        .arg(programas);
}

// Keeps the value as a QVariant so that a null column stays null. The closing and consumption
// columns are judged by isNull, which a conversion to text or number would hide.
QVariant valor(const db::Query& q, const char* campo) {
    return q.fieldByName(QString::fromLatin1(campo)).value();
}

} // namespace

// Reads in one statement what the ending and reactivation rules judge, so the program, its line,
// its latest partial closing and its last production day belong to the same moment. elaboracao
// tells whether the line closes in elaboration and only affects the costing day.
EstadoOP leEstadoOP(double id, bool elaboracao) {
    db::Query q;
    // The outer joins keep the program's row even without a line, a partial closing or a cost
    // base. DIA_CUSTO is worked out first and CUSTO_FECHADO then looks for a costing of that day
    // with both closing date and user, industrial or slaughter. Programmed for 10 March and ended
    // on 12 March, a program is costed on the 10th under criterion 'P' and otherwise on the 12th.
    // Without a day neither lookup matches, so the cost counts as open.
    q.setSql(
        {QStringLiteral(
             "select t.ID_TABELA_PCP, t.SITUACAO, t.OPERACAO, t.DATA_ENCERRAMENTO, t.DATA_FECHAMENTO,"),
         QStringLiteral("       t.USUARIO_FECHAMENTO, t.DATA_FINALIZACAO_CONSUMO, t.DATA_PROGRAMACAO, "
                        "t.CODIGO_EMPRESA,"),
         QStringLiteral("       l.TIPO_PROCESSO, l.VALIDA_DATA_ENCERRAMENTO_OP, "
                        "coalesce(l.DATA_PRODUCAO_IGUAL_PROGRAM, 0)"
                        " DATA_PRODUCAO_IGUAL_PROGRAM,"),
         QStringLiteral("       l.REABERTURA_PRODUCAO, coalesce(l.PRE_ETIQUETA_ID_TABELA_PCP, 0) "
                        "PRE_ETIQUETA_ID_TABELA_PCP,"),
         QStringLiteral("       e.ID_TABELA_PCP_ENCERRAMENTO, e.TIPO_ENCERRAMENTO, e.DATA_FECHAMENTO "
                        "ENC_DATA_FECHAMENTO,"),
         QStringLiteral("       e.DATA_FINALIZACAO_CONSUMO ENC_DATA_FINALIZACAO_CONSUMO,"),
         QStringLiteral("       ") + ultimaProducaoSql(QStringLiteral("= t.ID_TABELA_PCP")) +
             QStringLiteral(" ULTIMA_PRODUCAO,"),
         QStringLiteral("       telva.sysdate()::date HOJE, c.DIA DIA_CUSTO,"),
         QStringLiteral(
             "       exists (select 1 from TELVA_CST.INDUSTRIAL ci where ci.ID_UNIDADE = t.CODIGO_EMPRESA"),
         QStringLiteral("                  and ci.DATA = c.DIA and ci.DATA_FECHAMENTO is not null and "
                        "ci.USUARIO_FECHAMENTO is not null)"),
         QStringLiteral(
             "    or exists (select 1 from TELVA_CST.ABATE ca where ca.ID_UNIDADE = t.CODIGO_EMPRESA"),
         QStringLiteral("                  and ca.DATA = c.DIA and ca.DATA_FECHAMENTO is not null and "
                        "ca.USUARIO_FECHAMENTO is not null)"
                        " CUSTO_FECHADO"),
         QStringLiteral("  from TELVA_PCP.TABELA_PCP t"),
         QStringLiteral(
             "  left join TELVA_PCP.LINHA_PRODUCAO l on l.ID_LINHA_PRODUCAO = t.ID_LINHA_PRODUCAO"),
         QStringLiteral("  left join lateral (select x.* from TELVA_PCP.TABELA_PCP_ENCERRAMENTO x"),
         QStringLiteral("                      where x.ID_TABELA_PCP = t.ID_TABELA_PCP"),
         QStringLiteral(
             "                      order by x.ID_TABELA_PCP_ENCERRAMENTO desc limit 1) e on true"),
         // The costing criterion of the company's cost base of today: P the programmed day,
         // else the day production ended (of the latest partial closing on lines that
         // close in elaboration).
         QStringLiteral("  left join lateral (select date_trunc('day', case when b.CRITERIO_DATA_OP = 'P' "
                        "then t.DATA_PROGRAMACAO"),
         QStringLiteral("                                                 when :ELABORACAO = 1 then "
                        "e.DATA_ENCERRAMENTO"),
         QStringLiteral(
             "                                                 else t.DATA_ENCERRAMENTO end)::date DIA"),
         QStringLiteral("                       from (select null) one"),
         QStringLiteral("                       left join lateral (select bc.CRITERIO_DATA_OP from "
                        "TELVA_CST.BASE_CUSTO bc"),
         QStringLiteral("                                           where t.CODIGO_EMPRESA in "
                        "(bc.ID_UNIDADE, bc.ID_UNIDADE_ABATE)"),
         QStringLiteral("                                             and telva.sysdate()::date between "
                        "bc.DATA_INICIAL and bc.DATA_FINAL"),
         QStringLiteral("                                           order by bc.DATA_INICIAL desc limit 1) b "
                        "on true) c on true"),
         QStringLiteral(" where t.ID_TABELA_PCP = :ID_TABELA_PCP")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    // At 1 the costing day comes from the latest partial closing instead of the program's own end
    // date, unless the cost base uses criterion 'P'.
    q.paramByName(QStringLiteral("ELABORACAO")).setFloat(elaboracao ? 1 : 0);
    q.open();
    EstadoOP e;
    e.id = id;
    // A program that is gone returns here with only its id filled in. Callers must test encontrado
    // before reading any other member.
    if (q.isEmpty()) return e;
    e.encontrado = true;
    // Trimmed because the rules compare these codes with exact letters: a 'C' padded with blanks
    // would otherwise not be taken as ended.
    const auto texto = [&q](const char* c) {
        return q.fieldByName(QString::fromLatin1(c)).asString().trimmed();
    };
    e.situacao = texto("SITUACAO");
    e.operacao = texto("OPERACAO");
    e.tipoProcesso = texto("TIPO_PROCESSO");
    e.dataEncerramento = valor(q, "DATA_ENCERRAMENTO");
    e.dataFechamento = valor(q, "DATA_FECHAMENTO");
    e.usuarioFechamento = valor(q, "USUARIO_FECHAMENTO");
    e.dataFinalizacaoConsumo = valor(q, "DATA_FINALIZACAO_CONSUMO");
    e.dataProgramacao = valor(q, "DATA_PROGRAMACAO");
    e.codigoEmpresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    e.validaDataEncerramento = texto("VALIDA_DATA_ENCERRAMENTO_OP");
    e.dataProducaoIgualProgram = int(q.fieldByName(QStringLiteral("DATA_PRODUCAO_IGUAL_PROGRAM")).asFloat());
    e.reaberturaProducao = valor(q, "REABERTURA_PRODUCAO");
    e.preEtiqueta = int(q.fieldByName(QStringLiteral("PRE_ETIQUETA_ID_TABELA_PCP")).asFloat());
    // Key of the latest partial closing. encerrarReativar takes 0 as "none" and then skips the
    // partial consumption calculation.
    e.encerramento = q.fieldByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).asFloat();
    e.tipoEncerramento = texto("TIPO_ENCERRAMENTO");
    e.encerramentoDataFechamento = valor(q, "ENC_DATA_FECHAMENTO");
    e.encerramentoDataFinalizacaoConsumo = valor(q, "ENC_DATA_FINALIZACAO_CONSUMO");
    // Stays invalid when nothing was produced or weighed, and EncerrarReabrirOP then skips its
    // date checks.
    e.ultimaProducao = q.fieldByName(QStringLiteral("ULTIMA_PRODUCAO")).asDateTime().date();
    // Today by the database's clock, not the workstation's, so that every user gets the same
    // default date.
    e.hoje = q.fieldByName(QStringLiteral("HOJE")).asDateTime().date();
    e.diaCusto = q.fieldByName(QStringLiteral("DIA_CUSTO")).asDateTime().date();
    e.custoFechado = q.fieldByName(QStringLiteral("CUSTO_FECHADO")).asBoolean();
    return e;
}

// Either sign is enough: situation 'C' or an end date. A program in situation 'A' that still
// carries an end date therefore counts as ended, while one that does not exist counts as not
// ended.
bool TF_ProgramacaoOrdemProducao::OPEncerrada(double id) {
    db::Query q;
    q.setSql({QStringLiteral("select SITUACAO, DATA_ENCERRAMENTO from TELVA_PCP.TABELA_PCP"),
              QStringLiteral(" where ID_TABELA_PCP = :ID_TABELA_PCP")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    // A read that fails is an error for the caller, never an answer.
    q.open();
    if (q.isEmpty()) return false;
    return q.fieldByName(QStringLiteral("SITUACAO")).asString().trimmed() == QLatin1String("C") ||
           !q.fieldByName(QStringLiteral("DATA_ENCERRAMENTO")).isNull();
}

// Works in three stages: collect the ticked programs and refuse the whole batch from what the list
// shows, ask for one date that serves them all, then end them one by one through
// EncerrarReabrirOP, which reads each program again from the database.
void TF_ProgramacaoOrdemProducao::B_EncerrarClick() {
    if (!MainTable.isActive()) return;
    // A row still being edited is posted first, so that the loop below does not run over a list
    // with a pending change.
    if (MainTable.state() != db::DataSetState::Browse) MainTable.post();
    QStringList encerradas, fechadas, selecionadas;
    std::vector<double> ids;
    // The keys are copied out before anything is ended, because ending moves the current row.
    // Mother rows are skipped even when ticked.
    for (int r = 0; r < MainTable.recordCount(); ++r) {
        if (isMotherRow(r) || rowValue(r, "SELECIONADO").toDouble() != 1) continue;
        const double id = rowValue(r, "ID_TABELA_PCP").toDouble();
        ids.push_back(id);
        selecionadas << idText(id);
        // An end date may come as null or as empty text; both mean the program has not ended.
        if (!rowValue(r, "DATA_ENCERRAMENTO").isNull() &&
            !rowValue(r, "DATA_ENCERRAMENTO").toString().isEmpty())
            encerradas << idText(id);
        if (!rowValue(r, "DATA_FECHAMENTO").isNull()) fechadas << idText(id);
    }
    // One closed program refuses the whole batch before any question is asked. This test comes
    // before the one for ended programs, so a program that is both is reported as closed.
    if (!fechadas.isEmpty()) {
        ui::error(tr("Atenção! A(s) Ordem(ns) de Produção %1 já esta(ão) fechada(s). Por favor, verifique!")
                      .arg(fechadas.join(QStringLiteral(", "))));
        return;
    }
    if (!encerradas.isEmpty()) {
        ui::error(tr("Atenção! A(s) Ordem(ns) de Produção %1 já esta(ão) encerrada(s). Por favor, verifique!")
                      .arg(encerradas.join(QStringLiteral(", "))));
        return;
    }
    // Tested after the refusals above, which can only have entries when something is ticked.
    if (ids.empty()) {
        ui::error(tr("Atenção! É necessário selecionar ao menos uma O.P. para Encerrar!"));
        return;
    }
    if (ui::confirm(tr("Deseja Encerrar a(s) Ordem(ns) de Produção? ")) != ui::mrYes) return;

    // The dialog's date: the programmed day where the line produces on it, else the last
    // production day of the ticked programs, else today.
    db::Query ultima;
    QStringList valores;
    for (double id : ids)
        valores << idText(id);
    // The keys travel as a single array parameter, for example {101,102}, so the statement does
    // not change with the number of ticked programs. Both halves of the union use the same IDS
    // parameter. The select has no table of its own, so it returns one row even when nothing was
    // produced, with ULTIMA_PRODUCAO null.
    ultima.setSql({QStringLiteral("select ") + ultimaProducaoSql(QStringLiteral("= any(:IDS::numeric[])")) +
                   QStringLiteral(" ULTIMA_PRODUCAO, telva.sysdate()::date HOJE")});
    ultima.paramByName(QStringLiteral("IDS"))
        .setString(QLatin1Char('{') + valores.join(QLatin1Char(',')) + QLatin1Char('}'));
    ultima.open();
    const QDate ultimaProducao = ultima.fieldByName(QStringLiteral("ULTIMA_PRODUCAO")).asDateTime().date();
    const QDate hoje = ultima.fieldByName(QStringLiteral("HOJE")).asDateTime().date();

    const bool igualProgramacao =
        MainTable.fieldByName(QStringLiteral("DATA_PRODUCAO_IGUAL_PROGRAM")).asFloat() == 1;
    // If the line produces on the programmed day, a program of 10 March is offered the 10th even
    // when its last production was on the 12th. Otherwise the 12th is offered.
    QDate data = igualProgramacao
                     ? MainTable.fieldByName(QStringLiteral("DATA_PROGRAMACAO")).asDateTime().date()
                     : ultimaProducao;
    // Reached with an invalid date when none of the ticked programs has production, or when the
    // programmed day is empty.
    if (!data.isValid()) data = hoje;
    QDate escolhida;
    {
        auto dialogo = std::make_unique<TF_ProgramacaoOrdemProducaoDetalheEncerramento>(this);
        dialogo->setDataEncerramento(data);
        // The date can be typed only under rule 'M', which accepts later days, and only where
        // production does not follow the programmed day. In the other cases the user can just
        // confirm or give up the proposed date.
        dialogo->edtDataEncerramento->setEnabled(
            !igualProgramacao &&
            MainTable.fieldByName(QStringLiteral("VALIDA_DATA_ENCERRAMENTO_OP")).asString() ==
                QLatin1String("M"));
        ui::execModal(*dialogo);
        // Without confirmation escolhida stays invalid, and the return below leaves every program
        // as it was.
        if (dialogo->vConfirma) escolhida = dialogo->DataEncerramento();
    }
    if (!escolhida.isValid()) return;

    // Ignorado passes on to the next program and Abandonado stops the run. With 11, 12 and 13
    // ticked, an Abandonado on 12 leaves 11 ended, since it was already committed, and 13
    // untouched.
    percorreProgramas([&] {
        for (double id : ids)
            if (EncerrarReabrirOP(escolhida.startOfDay(), id) == ResultadoOP::Abandonado) break;
    });
}

// Runs steps that change programs, then reads the list again and returns to the row the user was
// on, whether the steps succeeded or threw.
void TF_ProgramacaoOrdemProducao::percorreProgramas(const std::function<void()>& passos) {
    // The key is kept rather than the position, because a row's position may differ once the list
    // has been read again. It stays null for an empty list, and then no row is looked for.
    const QVariant atual =
        MainTable.isEmpty() ? QVariant() : MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).value();
    const auto volta = [this, &atual] {
        AtualizaGrid();
        if (!atual.isNull()) MainTable.locate(QStringLiteral("ID_TABELA_PCP"), atual);
        setarCaptionBotaoFechar(B_Fechar);
    };
    try {
        passos();
    } catch (...) {
        // The step's failure is the one reported; the list is read again all the same.
        try {
            // A second failure while reading the list is swallowed here so that it cannot replace
            // the step's own error, which the throw below passes on.
            volta();
        } catch (...) {
        }
        throw;
    }
    // Kept outside the try: an error in this reload reaches the caller directly and does not make
    // the reload run a second time.
    volta();
}

// Ends one program of the batch; the operation passed on is always "E". Ignorado means this
// program cannot be ended but the others may be, while Abandonado means the run should stop.
TF_ProgramacaoOrdemProducao::ResultadoOP TF_ProgramacaoOrdemProducao::EncerrarReabrirOP(const QDateTime& data,
                                                                                        double id) {
    if (MainTable.state() != db::DataSetState::Browse) MainTable.post();
    // Makes the program the current row before its line's settings are asked for on the next line.
    MainTable.locate(QStringLiteral("ID_TABELA_PCP"), id);
    // The state is read again although B_EncerrarClick has checked the list, since another session
    // may have ended or closed the program after the list was loaded.
    const EstadoOP e = leEstadoOP(id, linha("permite_fechar_op_elaboracao").toDouble() == 1);
    if (!e.encontrado) return ResultadoOP::Ignorado;
    if (e.situacao == QLatin1String("C")) {
        ui::information(tr("Operação não permitida! A Ordem de Produção >> %1 << ja está encerrada. Por "
                           "favor, verifique!")
                            .arg(idText(id)));
        return ResultadoOP::Ignorado;
    }
    if (!e.usuarioFechamento.isNull() && !e.usuarioFechamento.toString().isEmpty()) {
        ui::information(
            tr("Operação não permitida! A Ordem de Produção >> %1 << está fechada.").arg(idText(id)));
        return ResultadoOP::Ignorado;
    }
    // Checks of the date against the last production: reads only, so a refusal leaves
    // nothing to undo.
    if (e.ultimaProducao.isValid()) {
        const QString dia = e.ultimaProducao.toString(QStringLiteral("dd/MM/yyyy"));
        // Under rule 'M' with last production on 12 March, the 11th is refused while the 12th and
        // later days pass. The refusal abandons the batch because the remaining programs would be
        // given the same date.
        if (e.validaDataEncerramento == QLatin1String("M") && data.date() < e.ultimaProducao) {
            ui::error(tr("A Data de Encerramento não pode ser Menor que a Última Produção desta Ordem de "
                         "Produção --> %1")
                          .arg(dia));
            return ResultadoOP::Abandonado;
        }
        // Under rule 'I' only the last production day itself passes: with production last on 12
        // March, both the 11th and the 13th are refused. Any other rule value leaves the date
        // unchecked.
        if (e.validaDataEncerramento == QLatin1String("I") && data.date() != e.ultimaProducao) {
            ui::error(tr("A Data de Encerramento não pode ser Diferente da Última Produção desta Ordem de "
                         "Produção --> %1")
                          .arg(dia));
            return ResultadoOP::Abandonado;
        }
    }
    const ResultadoOP r = encerrarReativar(e, QStringLiteral("E"), B_Encerrar, data);
    // encerrarReativar leaves the reactivation caption on the button after an ending. In the batch
    // the button only ends programs, so its own caption is put back. If the call throws,
    // encerrarReativar has already restored the caption.
    setCaption(B_Encerrar, tr("Encerrar"));
    return r;
}

TF_ProgramacaoOrdemProducao::ResultadoOP
TF_ProgramacaoOrdemProducao::encerrarReatiavarOP(const QString& operacao, QToolButton* botao) {
    // Works on the current row, not on the ticked ones, and the caller chooses the operation. The
    // date rules 'M' and 'I' are not applied on this path.
    if (!MainTable.isActive() || MainTable.isEmpty() || currentIsMother()) return ResultadoOP::Ignorado;
    const double id = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat();
    const EstadoOP e = leEstadoOP(id, linha("permite_fechar_op_elaboracao").toDouble() == 1);
    if (!e.encontrado) return ResultadoOP::Ignorado;
    // The end date shown in the list is used if there is one, else the database's today. It
    // matters only for an ending, because a reactivation clears the stored date.
    QDateTime data = MainTable.fieldByName(QStringLiteral("DT_ENC_EXIBICAO")).asDateTime();
    if (!data.isValid()) data = e.hoje.startOfDay();
    return encerrarReativar(e, operacao, botao, data);
}

// Common end of both paths: refusals first, then all the writes in one transaction. It relies on
// the state in e, and the program's update verifies that this state still stands. botao may be
// null, in which case no caption is touched.
TF_ProgramacaoOrdemProducao::ResultadoOP
TF_ProgramacaoOrdemProducao::encerrarReativar(const EstadoOP& e, const QString& operacao, QToolButton* botao,
                                              const QDateTime& data) {
    // Any operation other than "E" is treated as a reactivation.
    const bool encerrando = operacao == QLatin1String("E");
    const QString id = idText(e.id);
    // No employee record, or the data set not open, counts as no permission.
    const bool permissao =
        Q_Funcionario.isActive() && !Q_Funcionario.isEmpty() &&
        Q_Funcionario.fieldByName(QStringLiteral("encerrar_ordem_producao")).asFloat() != 0;
    if (!permissao) {
        ui::warning(tr(
            "Não é possivel Encerrar/Reativar esta Ordem de Produção! Funcionário sem permissão, verifique o "
            "Cadastro do Funcionário."));
        return ResultadoOP::Ignorado;
    }
    // A program awaiting approval can be neither ended nor reactivated.
    if (e.situacao == QLatin1String("W")) {
        ui::showMessage(ui::MessageKind::Warning,
                        tr("Não é possivel Encerrar/Reativar esta Ordem de Produção!") + QLatin1Char('\r') +
                            tr("O.P %1 aguardando aprovação!").arg(id),
                        ui::MessageButtons::Ok, tr("Atenção"));
        return ResultadoOP::Ignorado;
    }
    // Once the typing of consumptions is finished it must be reopened first, for an ending as well
    // as for a reactivation.
    if (!e.dataFinalizacaoConsumo.isNull()) {
        ui::showMessage(ui::MessageKind::Information,
                        tr("Não é possivel Encerrar/Reativar esta Ordem de Produção!") + QLatin1Char('\r') +
                            tr("É Necessário Reabrir a Digitação dos Consumos!"),
                        ui::MessageButtons::Ok, tr("Atenção"));
        return ResultadoOP::Ignorado;
    }
    // Before the program's transaction: the sampling marks are kept even when the ending stops.
    if (encerrando && !amostragemPreEtiquetas(e.id)) return ResultadoOP::Abandonado;

    db::Database& base = MainTable.database();
    // Kept before anything changes, so that the catch can put back the caption if the writes fail
    // after it was switched.
    const QString legenda = botao ? botao->text() : QString();
    if (!base.inTransaction()) base.startTransaction();
    try {
        GravaLogAuditoria((encerrando ? QStringLiteral("(Encerramento) - Ordem de Produção: ")
                                      : QStringLiteral("(Reativação) - Ordem de Produção: ")) +
                              id,
                          QStringLiteral("UPDATE"), kForm);
        db::Query itens;
        // The coalesce lets items with no situation take part: a null compared with 'C' gives
        // null, and the update would pass over them.
        itens.setSql(
            {QStringLiteral("update /*PRG# 7173*/ telva_pcp.item_tabela_pcp set situacao = :situacao"),
             QStringLiteral(" where id_tabela_pcp = :id_tabela_pcp"),
             QStringLiteral("   and coalesce(trim(situacao), ' ') <> 'C'")});
        itens.paramByName(QStringLiteral("situacao"))
            .setString(encerrando ? QStringLiteral("C") : QStringLiteral("A"));
        itens.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(e.id);
        itens.execSql();
        if (encerrando) {
            db::Query historico;
            // Closes the program's open time records. The greatest keeps a period from ending
            // before it begins: started at 14:10 with the clock at 14:05, it ends at 14:10.
            // Records that already have an end or an ending user are left as they are.
            historico.setSql({QStringLiteral("update telva_pcp.historico_horas_tabela_pcp"),
                              QStringLiteral("   set data_fim = greatest(telva.sysdate(), data_inicio), "
                                             "usuario_fim = trim(telva.usuario()),"
                                             " situacao = 'P'"),
                              QStringLiteral(" where id_tabela_pcp = :id_tabela_pcp"),
                              QStringLiteral("   and data_fim is null and usuario_fim is null")});
            historico.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(e.id);
            historico.execSql();
        }
        // The program as it was read: a change by another session since is refused, not overwritten.
        db::Query programa;
        // The where clause repeats the situation that was read and requires the program not to be
        // closed. Ending also switches off ativa_entrada and ativa_saida; a reactivation leaves
        // both as they are and does not switch them on again.
        programa.setSql(
            {QStringLiteral("update /*PRG# 7173*/ telva_pcp.tabela_pcp"),
             QStringLiteral("   set situacao = :situacao, data_encerramento = :data_encerramento,"),
             QStringLiteral(
                 "       ativa_entrada = case when :encerrando = 1 then 0 else ativa_entrada end,"),
             QStringLiteral("       ativa_saida = case when :encerrando = 1 then 0 else ativa_saida end"),
             QStringLiteral(" where id_tabela_pcp = :id_tabela_pcp and situacao = :situacao_lida"),
             QStringLiteral("   and data_fechamento is null")});
        programa.paramByName(QStringLiteral("situacao"))
            .setString(encerrando ? QStringLiteral("C") : QStringLiteral("A"));
        // A reactivation must store null here, because OPEncerrada takes any end date as a sign
        // that the program has ended.
        if (encerrando)
            programa.paramByName(QStringLiteral("data_encerramento")).setDateTime(data);
        else
            programa.paramByName(QStringLiteral("data_encerramento")).setValue(QVariant());
        programa.paramByName(QStringLiteral("encerrando")).setFloat(encerrando ? 1 : 0);
        programa.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(e.id);
        programa.paramByName(QStringLiteral("situacao_lida")).setString(e.situacao);
        // If the program was read as 'A' and another session has since set it to 'P', no row
        // matches. The error then leads to the rollback, which also undoes the item and time
        // record updates made above.
        if (programa.execSql() != 1) throw db::DbError(db::conflictMessage());
        if (botao) setCaption(botao, encerrando ? tr("&Reativar Produção") : tr("&Encerrar Produção"));
        if (encerrando) {
            db::Query consumo;
            // Operation 'C' calculates the consumption of the whole program. Other operations
            // calculate only the latest partial closing, and only on lines that close in
            // elaboration and when such a closing exists.
            if (e.operacao == QLatin1String("C")) {
                consumo.setSql({QStringLiteral(
                    "select /*PRG# 7994*/ "
                    "telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(:id_tabela_pcp)")});
                consumo.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(e.id);
            } else if (linha("permite_fechar_op_elaboracao").toDouble() == 1 && e.encerramento != 0) {
                consumo.setSql({QStringLiteral(
                    "select telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(:id_tabela_pcp, 0,"
                    " :id_tabela_pcp_encerramento)")});
                consumo.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(e.id);
                consumo.paramByName(QStringLiteral("id_tabela_pcp_encerramento")).setFloat(e.encerramento);
            }
            // With neither case chosen the statement is empty and there is nothing to run. A
            // calculation that fails undoes the ending too, since the commit comes after it.
            if (!consumo.sql().isEmpty()) consumo.execSql();
        }
        base.commit();
    } catch (...) {
        // The transaction may already be over when the error arrives, for instance from the commit
        // itself, so it is rolled back only while still open.
        if (base.inTransaction()) base.rollback();
        if (botao) setCaption(botao, legenda);
        throw;
    }
    // Reached only after the commit, so Feito means the change is stored.
    return ResultadoOP::Feito;
}

} // namespace pcp
