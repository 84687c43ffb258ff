// "&Fechar"/"&Reabrir": the final closing of ended programs (costing takes their consumption)
// and its undoing, each program in a transaction of its own together with its posting to the
// integration service, followed by the external ERP.
#include "integration/ordem_producao.h"
#include "integration/reclassificacao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/insumos_sem_estoque_dialog.h"
#include "programming/closing_state.h"
#include "programming/programacao_ordem_producao.h"
#include "session/u_telva.h"

#include <QRegularExpression>
#include <QToolButton>

#include <memory>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The form name under which closings and reopenings go into the audit log.
const QString kForm = QStringLiteral("F_ProgramacaoOrdemProducao");
// The integration API whose resources `enviarIntegracaoOP` looks up before it decides which
// documents to post.
const QString kApiWebhooks = QStringLiteral("BrevandoWebhooks");

// The closing left inputs without stock: the closing is undone and the inputs shown.
class EEstoqueConsumoNegativo : public std::runtime_error {
public:
    // The base class gets a UTF-8 copy for handlers that know just `std::exception`, while the
    // `QString` is kept so that the handler here can show the text without converting it back.
    explicit EEstoqueConsumoNegativo(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Ids travel as doubles, and Qt's default number format would turn 12345678 into "1.23457e+07".
// Fixed notation with no decimals gives "12345678", which the messages, the posts and the log key
// need.
QString idText(double id) {
    return QString::number(id, 'f', 0);
}

// The message a failure carries, without the server's severity prefix and the lines meant for
// a technician (DETAIL, CONTEXT, ...).
QString mensagemDe(const std::exception_ptr& falha) {
    // Rethrowing is how the type of a captured exception is recovered, so callers can pass
    // `std::current_exception()` from a `catch (...)`. Each branch returns a text, and an
    // exception of a foreign type becomes "?".
    try {
        std::rethrow_exception(falha);
    } catch (const db::DbError& e) {
        static const QRegularExpression prefixo(QStringLiteral("^(ERROR|FATAL|PANIC): {1,2}"));
        // The dot also matches line breaks here, so the cut runs from the first technical line to
        // the end of the text. "ERROR:  saldo negativo\nDETAIL: a\nCONTEXT: b" ends up as "saldo
        // negativo".
        static const QRegularExpression detalhes(
            QStringLiteral("\\n(DETAIL|HINT|CONTEXT|QUERY|STATEMENT|LOCATION|LINE [0-9]+):.*$"),
            QRegularExpression::DotMatchesEverythingOption);
        QString m = e.message();
        // Without the server's prefix the text was composed by the program itself, as the ones
        // thrown by `enviarIntegracaoOP` are, and it must keep its own line breaks and endings.
        if (!prefixo.match(m).hasMatch()) return m;
        m.remove(prefixo);
        m.remove(detalhes);
        return m.trimmed();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

// Tells whether any weighing of the program's orders is of a product with a composition, matched
// by product sequence or by material code. The weighing's own product counts first and the order's
// product stands in when it is null. An order without weighings yields no row through the inner
// join, so the answer is then false.
bool temComposicao(double id) {
    db::Query q;
    q.setSql(
        {QStringLiteral("select 1 from TELVA_PCP.ORDEM_PRODUCAO o"),
         QStringLiteral("  join TELVA_PEC.PESAGEM_DESOSSA p on p.ID_ORDEM_PRODUCAO = o.ID_ORDEM_PRODUCAO"),
         QStringLiteral("  join TELVA_VEN.PRODUTO pr on pr.SEQUENCIAL_PRODUTO = "
                        "coalesce(p.SEQUENCIAL_PRODUTO, o.SEQUENCIAL_PRODUTO)"),
         QStringLiteral(" where o.ID_TABELA_PCP = :ID_TABELA_PCP"),
         QStringLiteral("   and exists (select 1 from TELVA_VEN.COMPOSICAO c"),
         QStringLiteral("                where c.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO or "
                        "c.CODIGO_MATERIAL = pr.CODIGO_MATERIAL)"),
         QStringLiteral(" limit 1")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
    q.open();
    return !q.isEmpty();
}

} // namespace

// Builds the default set of calls to the integration service. `enviarIntegracaoOP` reaches the
// service through these function fields alone, so replacing a field redirects the posts without
// touching the closing logic.
IntegracaoFechamento integracaoFechamentoPadrao() {
    IntegracaoFechamento i;
    // Each post makes its own client (a session of its own for the log) and never throws.
    i.postaOrdemProducao = [](const QString& id, const QString& operacao, const QString& retorno) {
        return TOrdem_Producao().Post_Ordem_Producao(id, operacao, retorno);
    };
    i.postaReclassificacao = [](const QString& id, const QString& operacao, const QString& tipo,
                                const QString& retorno) {
        return TReclassificacao().Post_Reclassificacao(id, operacao, tipo, retorno);
    };
    i.recursoExiste = [](const QString& api, const QString& recurso) {
        return RecursoIntegracaoExiste(api, recurso);
    };
    return i;
}

// Posts the documents of one closing ("I") or reopening ("D"). `operacao` is the program's own
// operation, not the "F" or "R" of the button. The result is true when the service accepted
// something and false when no resource applied; a failure leaves as a `DbError`. The caller relies
// on this: after an exception nothing is left for it to reverse, and after true it must reverse
// the posts itself if the commit fails.
bool TF_ProgramacaoOrdemProducao::enviarIntegracaoOP(const QString& id, const QString& acao,
                                                     const QString& operacao) {
    const IntegracaoFechamento& s = integracaoFechamento;
    bool postado = false, reclassificado = false;
    try {
        // The posts report failure through their status text, so anything but "OK" is turned into
        // an exception that carries that text to the handler below.
        const auto exige = [](const QString& status) {
            if (status != QLatin1String("OK")) throw db::DbError(status);
        };
        // Everything the posts depend on is read first: once the service took a document,
        // nothing of the shared session stands between it and the commit.
        const bool ordemProducao = s.recursoExiste(kApiWebhooks, QStringLiteral("OrdemProducao"));
        // The order of the conditions spares the composition query when the operation is "C" or
        // the resource does not exist.
        const bool reclassificacao = operacao != QLatin1String("C") &&
                                     s.recursoExiste(kApiWebhooks, QStringLiteral("Reclassificacao")) &&
                                     temComposicao(id.toDouble());
        if (operacao != QLatin1String("C")) {
            if (reclassificacao) {
                exige(s.postaReclassificacao(id, acao, QStringLiteral("EP"), QStringLiteral("N")));
                // The flags are set after `exige` has let the status pass, so a refused document
                // does not count as one to reverse.
                postado = reclassificado = true;
            }
            if (ordemProducao) {
                exige(s.postaOrdemProducao(id, acao, QStringLiteral("N")));
                postado = true;
            }
        } else if (ordemProducao) {
            // Operation "C" sends a single document, a reclassification of type "OP", and it is
            // the OrdemProducao resource that enables it.
            exige(s.postaReclassificacao(id, acao, QStringLiteral("OP"), QStringLiteral("N")));
            postado = true;
        }
    } catch (...) {
        QString mensagem = tr("Erro ao comunicar com o WebHooks ") + QLatin1Char('\r') +
                           mensagemDe(std::current_exception());
        // This holds when the reclassification was accepted and the production order post after it
        // failed. If the reclassification itself was refused, there is nothing to reverse.
        if (reclassificado) {
            // The service took the reclassification of a step that will not happen: it gets the
            // opposite one, as after a commit that fails.
            const QString estorno = acao == QLatin1String("D") ? QStringLiteral("I") : QStringLiteral("D");
            QString resposta;
            // A failure of the reversal must not replace the original error, so it is caught and
            // added to the same message.
            try {
                resposta = s.postaReclassificacao(id, estorno, QStringLiteral("EP"), QStringLiteral("N"));
            } catch (...) {
                resposta = mensagemDe(std::current_exception());
            }
            mensagem +=
                QLatin1Char('\r') +
                (resposta == QLatin1String("OK")
                     ? tr("O documento de estorno (%1) foi enviado ao serviço de integração.").arg(estorno)
                     : tr("O documento de estorno (%1) não pôde ser enviado ao serviço de integração: %2")
                           .arg(estorno, resposta));
        }
        // The caller's `postado` stays false because this call does not return, which keeps it
        // from sending a second reversal on top of the one above.
        throw db::DbError(mensagem);
    }
    return postado;
}

// Works in two passes: the whole selection is gathered and checked first, and programs are
// processed after the user confirms. One unsuitable program therefore refuses the selection before
// anything is changed.
void TF_ProgramacaoOrdemProducao::b_fecharClick() {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    // A mark still being edited in the grid is not in the row yet, so it is posted before the rows
    // are read.
    if (MainTable.state() != db::DataSetState::Browse) MainTable.post();
    QStringList naoEncerradas, fechadas, abertas;
    std::vector<double> ids;
    for (int r = 0; r < MainTable.recordCount(); ++r) {
        if (isMotherRow(r) || rowValue(r, "SELECIONADO").toDouble() != 1) continue;
        const double id = rowValue(r, "ID_TABELA_PCP").toDouble();
        // Ids are kept instead of row numbers because the processing moves the current record and
        // finds each program again by its id.
        ids.push_back(id);
        if (rowValue(r, "DATA_ENCERRAMENTO").toString().isEmpty()) naoEncerradas << idText(id);
        (rowValue(r, "DATA_FECHAMENTO").isNull() ? abertas : fechadas) << idText(id);
    }
    const QString separador = QStringLiteral(", ");
    // A program must be ended before it can be closed, and a closed one is ended too, so this test
    // applies to both directions.
    if (!naoEncerradas.isEmpty()) {
        ui::error(
            tr("Atenção! A(s) Ordem(ns) de Produção %1 não esta(ão) encerrada(s). Por favor, verifique!")
                .arg(naoEncerradas.join(separador)));
        return;
    }
    // Closing or reopening follows the current program's stored state, as its caption does.
    const ModoFechar modo = modoFechar();
    const bool fechar = modo == ModoFechar::Fechar || modo == ModoFechar::FecharParcial;
    const bool reabrir = !fechar;
    // The selection has to be on one side. With the button set to close, two open programs and one
    // already closed refuse the three of them, and the message names the closed one.
    if (fechar && !fechadas.isEmpty()) {
        ui::error(
            tr("Atenção! A(s) Ordem(ns) de Produção %1 selecionadas já estão fechadas. Por favor, verifique!")
                .arg(fechadas.join(separador)));
        return;
    }
    if (reabrir && !abertas.isEmpty()) {
        ui::error(
            tr("Atenção! A(s) Ordem(ns) de Produção %1 selecionadas já estão abertas. Por favor, verifique!")
                .arg(abertas.join(separador)));
        return;
    }
    // An empty selection leaves the three lists empty as well, so it passes the tests above and is
    // caught here.
    if (ids.empty()) {
        ui::error(tr("Atenção! É necessário selecionar ao menos uma O.P. para Fechar!"));
        return;
    }
    // Stays empty when the user declines, and that is what ends the method below.
    QString operacao;
    if (fechar && ui::confirm(tr("Deseja Fechar a(s) Ordem(ns) de Produção selecionada(s) ?")) == ui::mrYes)
        operacao = QStringLiteral("F");
    else if (reabrir &&
             ui::confirm(tr("Deseja Reabrir a(s) Ordem(ns) de Produção selecionada(s) ?")) == ui::mrYes)
        operacao = QStringLiteral("R");
    if (operacao.isEmpty()) return;

    percorreProgramas([&] {
        for (double id : ids) {
            // `FecharReabrirOP` works on the current record, so the program must be made current
            // first. One that is no longer in the table is skipped.
            if (!MainTable.locate(QStringLiteral("ID_TABELA_PCP"), id)) continue;
            // `Abandonado` stops the programs that remain, while `Ignorado` lets the loop go on.
            // Programs already done stay done, since each was committed in its own transaction.
            if (FecharReabrirOP(operacao, B_Fechar) == ResultadoOP::Abandonado) break;
        }
    });
}

// Closes or reopens the current program, then tells the external ERP when that integration is
// active. A refusal by the ERP is answered by running the opposite operation. `Abandonado` comes
// back when that undoing fails, or straight from the first operation.
TF_ProgramacaoOrdemProducao::ResultadoOP TF_ProgramacaoOrdemProducao::FecharReabrirOP(const QString& operacao,
                                                                                      QToolButton* botao) {
    if (!MainTable.isActive() || MainTable.isEmpty() || currentIsMother()) return ResultadoOP::Ignorado;
    // These values are read before the operation runs, so the resource is chosen from the row as
    // it stood at the start.
    const double id = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat();
    const QString op = MainTable.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed();
    const QString tipo = MainTable.fieldByName(QStringLiteral("TIPO_PROCESSO")).asString().trimmed();
    // Slaughter is the default. The operation is tested before the process type, so a program with
    // operation "R" and type "D" goes out as REPROCESSO and not as DESOSSA.
    TRecursoIntegracaoProtheus recurso = riABATE;
    QString nome = QStringLiteral("ABATE"), extra;
    if (op == QLatin1String("C")) {
        recurso = riRECLASSIFICACAO, nome = QStringLiteral("RECLASSIFICACAO"), extra = QStringLiteral("OP");
    } else if (op == QLatin1String("R")) {
        recurso = riREPROCESSO, nome = QStringLiteral("REPROCESSO");
    } else if (tipo == QLatin1String("D")) {
        recurso = riDESOSSA, nome = QStringLiteral("DESOSSA");
    } else if (tipo == QLatin1String("T")) {
        recurso = riQUARTEIO, nome = QStringLiteral("QUARTEIO");
    }

    const ResultadoOP r = FecharReabrirOPOriginal(operacao, botao);
    // The ERP hears just of operations that were committed here. An ignored or abandoned one has
    // changed nothing to report.
    if (r != ResultadoOP::Feito || !IntegracaoProtheusAtiva()) return r;
    const bool fechando = operacao == QLatin1String("F");
    if (ExecutaRecursoProtheus(recurso, idText(id), fechando ? 0 : 2, extra)) return r;

    // The external ERP refused: the program goes back to how it was, so both agree again.
    QString motivo;
    // Stays `Ignorado` if the undoing throws, so an exception and a plain refusal both lead to the
    // disagreement record.
    ResultadoOP desfeito = ResultadoOP::Ignorado;
    try {
        // The undoing takes the full path, with its checks, its own transaction and the opposite
        // document to the integration service. It can therefore be refused like any other closing
        // or reopening.
        desfeito = FecharReabrirOPOriginal(fechando ? QStringLiteral("R") : QStringLiteral("F"), botao);
    } catch (...) {
        motivo = mensagemDe(std::current_exception());
    }
    // Once undone, both systems agree again and the result is still `Feito`, so a batch goes on
    // with the next program.
    if (desfeito == ResultadoOP::Feito) return r;
    // `motivo` is empty when the undoing was refused without an exception; the user has then
    // already seen the reason, if one was shown.
    registraDesacordoERP(id, nome, operacao, motivo);
    return ResultadoOP::Abandonado;
}

// Reports a program whose state here differs from the ERP's, first to the integration console and
// then to the user. `operacao` is the operation that was committed and could not be undone.
void TF_ProgramacaoOrdemProducao::registraDesacordoERP(double id, const QString& recurso,
                                                       const QString& operacao, const QString& motivo) {
    // The reason is appended after `arg` has filled the placeholders, so a "%1" inside an error
    // text is left as it is.
    const QString texto =
        (operacao == QLatin1String("F") ? tr("Atenção! A Ordem de Produção %1 foi fechada, o ERP externo "
                                             "recusou o recurso %2 e o fechamento não "
                                             "pôde ser desfeito")
                                        : tr("Atenção! A Ordem de Produção %1 foi reaberta, o ERP externo "
                                             "recusou o recurso %2 e a reabertura não "
                                             "pôde ser desfeita"))
            .arg(idText(id), recurso) +
        (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo) +
        tr(". O sistema e o ERP externo estão em desacordo; a pendência foi registrada no Console de "
           "Integração.");
    // Left for the console to resolve, as a pending exchange of the resource.
    try {
        db::Query log;
        // The row is taken from a select on the resource, which supplies its id. If no PROTHEUS
        // API has a resource of this name, the statement inserts nothing and raises no error.
        log.setSql(
            {QStringLiteral("insert into TELVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                            "TIMESTAMP_LOG,"),
             QStringLiteral("       IDENTIFICADOR, CHAVE, SITUACAO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO)"),
             QStringLiteral(
                 "select nextval('telva_mat.sq_integracao_log'), IR.ID_INTEGRACAO_RECURSO, telva.sysdate(),"),
             QStringLiteral("       :IDENTIFICADOR, :CHAVE, 'ERRO', :MENSAGEM, 1"),
             QStringLiteral("  from TELVA_MAT.INTEGRACAO_RECURSO IR"),
             QStringLiteral(
                 "  join TELVA_MAT.INTEGRACAO_API IA on IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API"),
             QStringLiteral(" where IR.NOME_RECURSO = :NOME_RECURSO"),
             QStringLiteral("   and upper(IA.NOME) like '%PROTHEUS%'"), QStringLiteral(" limit 1")});
        // Names the resource and the operation together: a refused closing of a slaughter program
        // gives "ABATE F".
        log.paramByName(QStringLiteral("IDENTIFICADOR")).setString(recurso + QLatin1Char(' ') + operacao);
        log.paramByName(QStringLiteral("CHAVE")).setString(idText(id));
        log.paramByName(QStringLiteral("MENSAGEM")).setString(texto);
        log.paramByName(QStringLiteral("NOME_RECURSO")).setString(recurso);
        log.execSql();
    } catch (...) {
        // The user is told below whether or not the console could be.
    }
    ui::error(texto);
}

// Does the closing or reopening without the ERP. `Feito` means committed, `Ignorado` means this
// program was left as it was, and `Abandonado` means a refusal that also stops the batch.
// Technical failures leave as exceptions, after the rollback.
TF_ProgramacaoOrdemProducao::ResultadoOP
TF_ProgramacaoOrdemProducao::FecharReabrirOPOriginal(const QString& operacao, QToolButton* botao) {
    if (!MainTable.isActive() || MainTable.isEmpty() || currentIsMother()) return ResultadoOP::Ignorado;
    const double id = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat();
    const QString idTexto = idText(id);
    const bool fechando = operacao == QLatin1String("F");
    // This setting of the line decides three things together: how the state is read, what counts
    // as ended, and whether the routine gets the id of the ending. They have to change together.
    const bool elaboracao = linha("permite_fechar_op_elaboracao").toDouble() == 1;
    // The checks below rest on this state and not on the grid row, which may be older than what is
    // stored.
    const EstadoOP e = leEstadoOP(id, elaboracao);
    if (!e.encontrado) return ResultadoOP::Ignorado;

    if (!e.dataFechamento.isNull()) {
        // Counts calendar days, without regard to the hour. A null limit counts as 0, which allows
        // the same day alone. Closed on the 10th with today the 13th gives 3: a limit of 3 passes
        // and a limit of 2 refuses.
        const qint64 dias = e.dataFechamento.toDateTime().date().daysTo(e.hoje);
        const double limite = e.reaberturaProducao.isNull() ? 0 : e.reaberturaProducao.toDouble();
        if (dias > limite) {
            ui::error(tr("Não é possível Reativar a Produção, pois só é permitido reativar produções "
                         "encerradas a menos "
                         "de %1 dias! Verifique no cadastro de Linha de Produção!")
                          .arg(limite));
            return ResultadoOP::Abandonado;
        }
    }
    // Both the date and the user must be present for the program to count as closed. The caption
    // is changed to match, because the button was still offering to close.
    if (fechando && !e.dataFechamento.isNull() && !e.usuarioFechamento.toString().isEmpty()) {
        ui::information(
            tr("Operação não permitida! A Ordem de Produção >> %1 << ja está fechada. Por favor, verifique!")
                .arg(idTexto));
        if (botao) setCaption(botao, tr("&Reabrir"));
        return ResultadoOP::Ignorado;
    }
    // With the line's setting on, an ending record is required; with it off, the situation must be
    // "C".
    if (elaboracao ? e.encerramento == 0 : e.situacao != QLatin1String("C")) {
        ui::warning(tr("É Necessário Encerrar a Ordem de Produção!"));
        return ResultadoOP::Ignorado;
    }
    // Closing and reopening both alter what costing takes for that day, so a closed cost day
    // refuses either one, and the rest of the batch with it.
    if (e.custoFechado) {
        const QString dia = e.diaCusto.toString(QStringLiteral("dd/MM/yyyy"));
        ui::error((fechando ? tr("A Ordem de Produção não pode ser finalizada pois o custo do dia %1 foi "
                                 "fechado. Entre em "
                                 "contato com a área de custos!")
                            : tr("A Ordem de Produção não pode ser reaberta pois o custo do dia %1 foi "
                                 "fechado. Entre em "
                                 "contato com a área de custos!"))
                      .arg(dia));
        return ResultadoOP::Abandonado;
    }

    db::Database& base = MainTable.database();
    // Kept so that the failure paths can put the button back as it was.
    const QString legenda = botao ? botao->text() : QString();
    // Declared outside the `try` because the handler shows the dialog that the `try` block filled.
    std::unique_ptr<TF_ProgramacaoOrdemProducaoInsumosSemEstoque> semEstoque;
    bool postado = false;
    // A transaction already open is joined instead of nested, and the commit or rollback below
    // ends it in either case.
    if (!base.inTransaction()) base.startTransaction();
    try {
        GravaLogAuditoria((fechando ? QStringLiteral("(Fechamento) - Ordem de Produção: ")
                                    : QStringLiteral("(Reabertura) - Ordem de Produção: ")) +
                              idTexto,
                          QStringLiteral("UPDATE"), kForm);
        db::Query rotina;
        rotina.setSql(
            {fechando
                 ? QStringLiteral("select telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(:p_id_tabela_pcp,"
                                  " :p_id_tabela_pcp_encerramento)")
                 : QStringLiteral("select telva_pcp.pkg_tabela_pcp__reabrir_ordem_producao(:p_id_tabela_pcp,"
                                  " :p_id_tabela_pcp_encerramento)")});
        rotina.paramByName(QStringLiteral("p_id_tabela_pcp")).setFloat(id);
        // The routine receives 0 when the line does not close by ending.
        rotina.paramByName(QStringLiteral("p_id_tabela_pcp_encerramento"))
            .setFloat(elaboracao ? e.encerramento : 0);
        rotina.execSql();
        if (fechando) {
            // The list's dialog is built only when the routine left inputs in it.
            db::Query falta;
            falta.setSql({QStringLiteral("select 1 from TELVA_PCP.TEMP_ITEM_CONSUMO_SEM_ESTOQUE limit 1")});
            falta.open();
            if (!falta.isEmpty()) {
                semEstoque = std::make_unique<TF_ProgramacaoOrdemProducaoInsumosSemEstoque>(this);
                // The list is loaded while the transaction is still open, before the rollback
                // takes back what the routine wrote.
                semEstoque->AbreInsumos();
                throw EEstoqueConsumoNegativo(tr(
                    "Não possui estoque disponível para alguns insumos consumidos! Por favor, verifique!"));
            }
        }
        if (fechando && e.preEtiqueta == 1) {
            // The program's automatic productions without an entry lot go, and its pre-labels
            // that no automatic production left (its own with a lot, or another program's)
            // refers to.
            db::Query preEtiquetas;
            // In PostgreSQL both deletes of one statement see the same snapshot, so the second
            // still finds the automatic productions the first is removing. That is why it repeats
            // the lot and program conditions: without them, those vanishing rows would keep their
            // pre-labels alive.
            preEtiquetas.setSql(
                {QStringLiteral("with automatica as ("),
                 QStringLiteral("  delete from TELVA_PCP.PRODUCAO_AUTOMATICA"),
                 QStringLiteral("   where ID_TABELA_PCP = :ID_TABELA_PCP and ID_LOTE_ENTRADA is null"),
                 QStringLiteral("  returning ID_PRODUCAO_AUTOMATICA)"),
                 QStringLiteral("delete from TELVA_PCP.PRE_ETIQUETA pe"),
                 QStringLiteral(" where pe.ID_TABELA_PCP = :ID_TABELA_PCP"),
                 QStringLiteral("   and not exists (select 1 from TELVA_PCP.PRODUCAO_AUTOMATICA pa"),
                 QStringLiteral("                    where pa.ID_PRE_ETIQUETA = pe.ID_PRE_ETIQUETA"),
                 QStringLiteral("                      and (pa.ID_LOTE_ENTRADA is not null"),
                 QStringLiteral("                           or pa.ID_TABELA_PCP <> :ID_TABELA_PCP))")});
            preEtiquetas.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
            preEtiquetas.execSql();
        }
        // The database work is done: the post comes last, right before the commit.
        postado =
            enviarIntegracaoOP(idTexto, fechando ? QStringLiteral("I") : QStringLiteral("D"), e.operacao);
        // If this throws, `postado` already tells whether the service holds a document that the
        // database did not keep.
        base.commit();
    } catch (const EEstoqueConsumoNegativo& falta) {
        ui::error(falta.message());
        // The pointer is set here, since the one place that throws this exception creates the
        // dialog first. The transaction stays open until the user closes the dialog.
        ui::execModal(*semEstoque);
        semEstoque.reset();
        if (botao) setCaption(botao, legenda);
        if (base.inTransaction()) base.rollback();
        return ResultadoOP::Ignorado;
    } catch (...) {
        // The text is taken first, while the failure is the exception being handled and before the
        // rollback can raise another.
        const QString falha = mensagemDe(std::current_exception());
        if (base.inTransaction()) base.rollback();
        if (botao) setCaption(botao, legenda);
        // Nothing is outstanding at the service in this case, so the original exception goes on
        // unchanged.
        if (!postado) throw;
        // The service accepted what the database did not keep: it gets the opposite document.
        const QString estorno = fechando ? QStringLiteral("D") : QStringLiteral("I");
        QString compensacao;
        try {
            // Sends the opposite action through the same choice of documents, so a closing that
            // posted a reclassification and a production order has both reversed.
            enviarIntegracaoOP(idTexto, estorno, e.operacao);
            compensacao =
                tr("O documento de estorno (%1) foi enviado ao serviço de integração.").arg(estorno);
        } catch (...) {
            compensacao = tr("O documento de estorno (%1) não pôde ser enviado ao serviço de integração: %2")
                              .arg(estorno, mensagemDe(std::current_exception()));
        }
        // The user gets both outcomes in one message: why the database did not keep the operation,
        // and whether the service received the reversal.
        throw db::DbError((fechando ? tr("Não foi possível gravar o fechamento da Ordem de Produção %1: %2")
                                    : tr("Não foi possível gravar a reabertura da Ordem de Produção %1: %2"))
                              .arg(idTexto, falha) +
                          QLatin1Char('\r') + compensacao);
    }
    // Committed: the caption follows what is now stored.
    setarCaptionBotaoFechar(botao);
    return ResultadoOP::Feito;
}

} // namespace pcp
