// Releasing a program to production and returning it to typing: the checks and the writes,
// without a screen (release_command.cpp asks and proves the user around them).
#include "program_editor/release.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/u_telva.h"

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

RecusaLiberacao aviso(const QString& texto) {
    return {ui::MessageKind::Warning, texto};
}

// Null reads as 0, so an unset flag counts as off and a missing order number counts as none in the
// comparisons below.
double numero(const db::Query& q, const char* name) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0 : f.asFloat();
}

// The LEFT JOINs keep the program's row even when it has no production line or the company has no
// parameters; the flags then come out as 0. An empty result therefore means that the program
// itself does not exist, which the constructor relies on. The two subqueries count the program's
// raw material orders with a reception and those without a slaughter date.
QStringList situacaoSql() {
    return {
        QStringLiteral("SELECT /*PRG# 7174*/ t.situacao, t.data_fechamento,"),
        QStringLiteral("       COALESCE(l.obriga_ordem_recebimento_op, 0) obriga_ordem_recebimento_op,"),
        QStringLiteral("       COALESCE(p.utiliza_producao_encomenda, 0) utiliza_producao_encomenda,"),
        QStringLiteral("       (SELECT count(*) FROM telva_pcp.ordem_producao o"),
        QStringLiteral("         WHERE o.id_tabela_pcp = t.id_tabela_pcp"),
        QStringLiteral("           AND o.id_recepcao_produto IS NOT NULL) materias_com_recepcao,"),
        QStringLiteral("       (SELECT count(*) FROM telva_pcp.ordem_producao o"),
        QStringLiteral("         WHERE o.id_tabela_pcp = t.id_tabela_pcp"),
        QStringLiteral("           AND o.data_abate IS NULL) materias_sem_data_abate"),
        QStringLiteral("  FROM telva_pcp.tabela_pcp t"),
        QStringLiteral("  LEFT JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao"),
        QStringLiteral("  LEFT JOIN telva_pcp.parametros p ON p.codigo_empresa = l.codigo_empresa"),
        QStringLiteral(" WHERE t.id_tabela_pcp = :id_tabela_pcp")};
}

// Brings only the items whose product belongs to an export line. The item's own sales order wins
// over the program's: item null and program 55 gives 55, both null gives 0, which the check
// refuses. The ORDER BY makes the product named in the refusal the first one by item id.
QStringList validaOvOpSql() {
    return {
        QStringLiteral("SELECT PR.CODIGO_PRODUTO,"),
        QStringLiteral("       COALESCE(COALESCE(ITP.ID_ORDEM_VENDA,TP.ID_ORDEM_VENDA), 0) ID_ORDEM_VENDA,"),
        QStringLiteral("       L.DESCRICAO,"),
        QStringLiteral("       L.PRODUTO_EXPORTACAO"),
        QStringLiteral("  FROM TELVA_PCP.TABELA_PCP TP"),
        QStringLiteral("  JOIN TELVA_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_TABELA_PCP = TP.ID_TABELA_PCP"),
        QStringLiteral("  JOIN TELVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ITP.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN TELVA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"),
        QStringLiteral(" WHERE TP.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("   AND L.PRODUTO_EXPORTACAO   = 1"),
        QStringLiteral(" ORDER BY ITP.ID_ITEM_TABELA_PCP")};
}

} // namespace

// The base class is built before the member, so the message is copied out of recusa before recusa
// is moved into recusa_.
LiberacaoRecusada::LiberacaoRecusada(RecusaLiberacao recusa)
    : std::runtime_error(recusa.mensagem.toStdString()), recusa_(std::move(recusa)) {}

// ---------------------------------------------------------------------------------------------
// Checks

LeituraLiberacao::LeituraLiberacao(double idTabelaPcp, bool liberar) : liberar_(liberar) {
    Q_SituacaoOP.setSql(situacaoSql());
    Q_DestinoOP.setSql(TF_ProgramacaoOrdemProducaoDetalhe::destinoOPSql());
    Q_ExigeDataAbate.setSql(TF_ProgramacaoOrdemProducaoDetalhe::exigeDataAbateSql());
    Q_ValidaOV_OP.setSql(validaOvOpSql());
    // Undoing a release needs only the program's situation, so the other three queries stay
    // unopened. Both check methods must return before reading them when liberar_ is false.
    std::vector<db::Query*> leituras{&Q_SituacaoOP};
    if (liberar) leituras.insert(leituras.end(), {&Q_DestinoOP, &Q_ExigeDataAbate, &Q_ValidaOV_OP});
    // Every query opened here must carry this parameter. The SQL texts spell it in upper or lower
    // case, so the lookup by name has to ignore case.
    for (db::Query* q : leituras)
        q->paramByName(QStringLiteral("id_tabela_pcp")).setFloat(idTabelaPcp);
    db::openTogether(leituras);
    // Deleted by someone else since it was listed.
    if (Q_SituacaoOP.isEmpty()) throw db::DbError(db::conflictMessage());
}

// On an undo, gravaLiberacao hands this value back to the UPDATE, which goes through only if the
// program is still in this situation.
QString LeituraLiberacao::situacao() const {
    return Q_SituacaoOP.fieldByName(QStringLiteral("SITUACAO")).asString();
}

bool LeituraLiberacao::producaoPorEncomenda() const {
    return numero(Q_SituacaoOP, "UTILIZA_PRODUCAO_ENCOMENDA") == 1;
}

// Checks that come before the user is asked for permission. An empty result means go on; callers
// test it as a condition. An undo looks only at the program's own state, a release at its
// destination and then at the reception order.
RecusaLiberacao LeituraLiberacao::antesDaPermissao() {
    if (!liberar_) {
        // A finally closed program says so even when it is also ended.
        QString estado;
        // The closing date is tested first, so a program with both a date and situation C is
        // reported as Fechada, not Encerrada.
        if (!Q_SituacaoOP.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull())
            estado = TF_ProgramacaoOrdemProducaoDetalhe::tr("Fechada");
        else if (Q_SituacaoOP.fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("C"))
            estado = TF_ProgramacaoOrdemProducaoDetalhe::tr("Encerrada");
        if (!estado.isEmpty())
            return aviso(TF_ProgramacaoOrdemProducaoDetalhe::tr(
                             "Atenção! Operação não permitida a Ordem de Produção está %1")
                             .arg(estado));
        return {};
    }
    // The destination rule lives in the detail form and is shared with it; an empty text means no
    // objection. This refusal is an Error, while the others here are warnings.
    if (const QString destino = TF_ProgramacaoOrdemProducaoDetalhe::recusaDestinoOP(Q_DestinoOP);
        !destino.isEmpty())
        return {ui::MessageKind::Error, destino};
    // One raw material order with a reception is enough: with three orders and one reception the
    // count is 1 and the release goes on. Only a count of 0 is refused, and only where the line
    // demands it.
    if (numero(Q_SituacaoOP, "OBRIGA_ORDEM_RECEBIMENTO_OP") == 1 &&
        numero(Q_SituacaoOP, "MATERIAS_COM_RECEPCAO") == 0)
        return aviso(TF_ProgramacaoOrdemProducaoDetalhe::tr(
            "Operação não Permitida! É Necessário informar o campo Ordem de Recebimento "
            "para a Matéria-Prima!"));
    return {};
}

// Checks that come after the permission, for a release only. They use rows read by the
// constructor, so they do not see changes made while the user was being asked.
RecusaLiberacao LeituraLiberacao::depoisDaPermissao() {
    if (!liberar_) return {};
    // ValidaDataAbateMaterial: only where a sales order's destination asks for the date.
    if (!Q_ExigeDataAbate.isEmpty() && numero(Q_SituacaoOP, "MATERIAS_SEM_DATA_ABATE") > 0)
        return aviso(TF_ProgramacaoOrdemProducaoDetalhe::tr(
            "Operação não realizada! Data Abate não foi informada na Matéria Prima. Por favor Verifique!"));
    return validaOrdemVendaExportacao();
}

RecusaLiberacao LeituraLiberacao::validaOrdemVendaExportacao() {
    // Stops at the first item without a sales order, so the user is told of one product at a time.
    // With no export items the loop does not run and nothing is refused.
    for (Q_ValidaOV_OP.first(); !Q_ValidaOV_OP.eof(); Q_ValidaOV_OP.next())
        if (numero(Q_ValidaOV_OP, "ID_ORDEM_VENDA") == 0)
            return aviso(TF_ProgramacaoOrdemProducaoDetalhe::tr(
                             "O Produto %1 pertence a uma linha de exportação, sendo obrigatório informar a "
                             "Ordem de Venda para produção!")
                             .arg(Q_ValidaOV_OP.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString()));
    return {};
}

// ---------------------------------------------------------------------------------------------
// Writes

namespace {

// Kept as QVariant so that what the UPDATE returns can be bound to the history row without being
// converted here.
struct Momento {
    QVariant data;
    QVariant usuario;
};

// The release columns, with the server's clock and the session's user read once, so the
// program and its history row carry the same moment.
Momento alteraLiberacao(double idTabelaPcp, bool liberar, const QString& situacaoLida) {
    db::Query q;
    // The WITH part yields exactly one row, so joining it does not multiply the program's row, and
    // both SET and RETURNING take the same values from it. An undo clears the columns but still
    // returns the moment, which its history row needs.
    q.setSql(
        {QStringLiteral("WITH agora AS (SELECT telva.sysdate() data, telva.usuario() usuario)"),
         QStringLiteral("UPDATE TELVA_PCP.TABELA_PCP "),
         QStringLiteral("   SET LIBERADO = %1 ").arg(liberar ? 1 : 0),
         liberar ? QStringLiteral("      ,DATA_LIBERADO = agora.data ")
                 : QStringLiteral("      ,DATA_LIBERADO = NULL "),
         liberar ? QStringLiteral("      ,USUARIO_LIBERADO = agora.usuario ")
                 : QStringLiteral("      ,USUARIO_LIBERADO = NULL "),
         QStringLiteral("  FROM agora"), QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP "),
         // Only from the state the user saw: a release (or undo) another session made since
         // then is not made a second time over it.
         liberar ? QStringLiteral("   AND COALESCE(LIBERADO, 0) = 0 ")
                 : QStringLiteral("   AND COALESCE(LIBERADO, 0) <> 0 "),
         // An undoing only while the program is in the situation the checks read and not
         // closed: one ended or closed since then is never sent back to typing.
         liberar ? QString() : QStringLiteral("   AND SITUACAO = :SITUACAO AND DATA_FECHAMENTO IS NULL "),
         QStringLiteral("RETURNING agora.data, agora.usuario")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(idTabelaPcp);
    // The SITUACAO placeholder is in the SQL text only for an undo, so it is bound only then.
    if (!liberar) q.paramByName(QStringLiteral("SITUACAO")).setString(situacaoLida);
    // Opened as a query, not executed, because RETURNING gives back a row. No row means that the
    // WHERE conditions matched nothing and nothing was changed.
    q.open();
    if (q.isEmpty()) {
        // Ended or closed by someone else since it was read: the refusal the user knows.
        if (!liberar) {
            // Reads the program again to learn why the update missed. If it was deleted, this
            // constructor already throws the conflict; if it was ended or closed, the usual
            // refusal is thrown; otherwise the conflict below is.
            LeituraLiberacao agora(idTabelaPcp, false);
            if (RecusaLiberacao r = agora.antesDaPermissao()) throw LiberacaoRecusada(r);
        }
        // Deleted, released or undone by someone else since it was read.
        throw db::DbError(db::conflictMessage());
    }
    return {q.fieldByName(QStringLiteral("DATA")).value(), q.fieldByName(QStringLiteral("USUARIO")).value()};
}

// Adds one history row for each release and each undo. liberado is 1 or 0, and for an undo the
// moment is that of the undoing.
void registraLiberacao(double idTabelaPcp, double liberado, const Momento& m) {
    db::Query q;
    q.setSql(
        {QStringLiteral("INSERT INTO TELVA_PCP.TABELA_PCP_LIBERACAO"),
         QStringLiteral(
             "       (ID_TABELA_PCP_LIBERACAO, ID_TABELA_PCP, DATA, USUARIO, ESTACAO_TRABALHO, LIBERADO)"),
         QStringLiteral(
             "VALUES (nextval('telva_pcp.sq_tabela_pcp_liberacao'), :ID_TABELA_PCP, :DATA, :USUARIO,"),
         QStringLiteral("        :ESTACAO_TRABALHO, :LIBERADO)")});
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(idTabelaPcp);
    q.paramByName(QStringLiteral("DATA")).setValue(m.data);
    q.paramByName(QStringLiteral("USUARIO")).setValue(m.usuario);
    q.paramByName(QStringLiteral("ESTACAO_TRABALHO")).setString(NomeEstacao());
    q.paramByName(QStringLiteral("LIBERADO")).setFloat(liberado);
    q.execSql();
}

void atualizaCertificadoRecepcao(double idTabelaPcp) {
    db::Query q;
    q.setSql({QStringLiteral(
        "SELECT telva_pcp.pkg_tabela_pcp__atualizar_certificado_recepcao(:p_id_tabela_pcp)")});
    q.paramByName(QStringLiteral("p_id_tabela_pcp")).setFloat(idTabelaPcp);
    // The SELECT is run only for the effect of the function; its result is not read.
    q.execSql();
}

// Released: the program's orders are in production. Undone: back to planned, unless production
// was entered for them or they are finished.
void atualizaPedidos(double idTabelaPcp, bool liberar) {
    db::Query q;
    // Both branches skip orders already in the target situation and finished ones (FI), so those
    // rows are not rewritten. The test for sequencial_pedido > 0 leaves out items with no order,
    // whether null or 0. Only the undo looks at lote_entrada: an order with an entry there keeps
    // its situation.
    if (liberar)
        q.setSql({QStringLiteral("UPDATE telva_ven.pedido "),
                  QStringLiteral("   SET situacao_producao = 'PR' "),
                  QStringLiteral(" WHERE sequencial_pedido IN (SELECT i.sequencial_pedido FROM "
                                 "telva_pcp.item_tabela_pcp i where i.id_tabela_pcp = :id_tabela_pcp and "
                                 "i.sequencial_pedido > 0) "),
                  QStringLiteral("   AND situacao_producao NOT IN ('PR', 'FI') ")});
    else
        q.setSql({QStringLiteral("UPDATE telva_ven.pedido p"),
                  QStringLiteral("   SET situacao_producao = 'PL'"),
                  QStringLiteral(" WHERE p.sequencial_pedido IN (SELECT i.sequencial_pedido FROM "
                                 "telva_pcp.item_tabela_pcp i where i.id_tabela_pcp = :id_tabela_pcp and "
                                 "i.sequencial_pedido > 0)"),
                  QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM telva_pcp.lote_entrada le"),
                  QStringLiteral("                    WHERE le.sequencial_pedido = p.sequencial_pedido)"),
                  QStringLiteral("   AND p.situacao_producao NOT IN ('PL', 'FI')")});
    q.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(idTabelaPcp);
    q.execSql();
}

} // namespace

// porEncomenda and situacaoLida must come from the same LeituraLiberacao that passed the checks.
// situacaoLida matters only for an undo. A refusal or a conflict leaves as an exception, never as
// a return value.
LiberacaoGravada gravaLiberacao(double idTabelaPcp, bool liberar, bool porEncomenda,
                                const QString& situacaoLida) {
    // The temporary query serves only to reach the database that new queries use. The pointer is
    // used after that query is gone, so the database must not belong to it.
    db::Database* base = &db::Query().database();
    // One change: the program is released (or back in typing) with its history row, its
    // certificate and its orders, or nothing of it stays.
    const bool propria = !base->inTransaction();
    // When the caller already has a transaction open, these writes join it, and the commit or
    // rollback is left to the caller.
    if (propria) base->startTransaction();
    try {
        // Must come first: its conditions decide whether the change may happen at all, and it
        // supplies the moment for the history row. If it throws, none of the later writes is
        // attempted.
        const Momento agora = alteraLiberacao(idTabelaPcp, liberar, situacaoLida);
        LiberacaoGravada g;
        g.liberado = liberar ? 1 : 0;
        // After an undo the result keeps data and usuario at their defaults, matching the columns
        // just cleared, although the history row below does record them.
        if (liberar) {
            g.data = agora.data;
            g.usuario = agora.usuario;
        }
        registraLiberacao(idTabelaPcp, g.liberado, agora);
        if (liberar) atualizaCertificadoRecepcao(idTabelaPcp);
        if (porEncomenda) atualizaPedidos(idTabelaPcp, liberar);
        if (propria) base->commit();
        return g;
    } catch (...) {
        // A failed commit may already have ended the transaction, hence the second test. The
        // exception goes on unchanged, so callers can tell a refusal from a database error.
        if (propria && base->inTransaction()) base->rollback();
        throw;
    }
}

// The whole path without a user: both groups of checks run back to back with no permission asked
// between them, and a refusal is thrown instead of shown. The checks read before the transaction
// of the write starts; the conditions in alteraLiberacao catch a release state changed in between.
LiberacaoGravada liberaProgramacao(double idTabelaPcp, bool liberar) {
    LeituraLiberacao leitura(idTabelaPcp, liberar);
    if (RecusaLiberacao r = leitura.antesDaPermissao()) throw LiberacaoRecusada(r);
    if (RecusaLiberacao r = leitura.depoisDaPermissao()) throw LiberacaoRecusada(r);
    return gravaLiberacao(idTabelaPcp, liberar, leitura.producaoPorEncomenda(), leitura.situacao());
}

} // namespace pcp
