// The header's look-up fields: the production line, the family and the product reception, each
// with its search (F3 and the button beside it) and the check that runs when the field is left.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/sql_text.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "session/library_state.h"

#include <QScopeGuard>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Gives an invalid QVariant for a null field, so a null in the look-up's row is copied into the
// program as null and not as 0 or an empty text.
QVariant valor(const db::Query& q, const char* field) {
    const db::Field& f = q.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? QVariant() : f.value();
}

} // namespace

// Write access to the header's record by field name. The handlers below change MainTable through
// it and read it through programa().
db::Field& TF_ProgramacaoOrdemProducaoDetalhe::campo(const char* field) {
    return MainTable->fieldByName(QString::fromLatin1(field));
}

// The shared search dialog is looked for on each call, so it wins over the editor's own as soon as
// the library has one. The own dialog is built on first use and lives as long as the editor.
TF_PesquisaGlobal5& TF_ProgramacaoOrdemProducaoDetalhe::pesquisa() {
    if (TF_PesquisaGlobal5* shared = library().F_PesquisaGlobal5) return *shared;
    // Without the library's start-up (a screen built on its own) the editor keeps one.
    if (!pesquisaPropria_) pesquisaPropria_ = std::make_unique<TF_PesquisaGlobal5>();
    return *pesquisaPropria_;
}

// ---------------------------------------------------------------------------------------------
// Production line

void TF_ProgramacaoOrdemProducaoDetalhe::defineLinhaUsuario() {
    // The join on usuario_linha_producao and the list of permitted companies leave no row for a
    // line this user may not use, so DBEdit6Exit reports such a line as not registered. The column
    // ativa is selected and not filtered on, which lets the same handler tell an inactive line
    // from a missing one.
    Q_LinhaUsuario.setSql(
        {QStringLiteral("SELECT /*PRG# 7174*/ l.descricao, l.tipo_processo, l.codigo_empresa, l.ativa,"),
         QStringLiteral("       l.pesagem, l.codigo_objeto_custo, l.codigo_almoxarifado_insumo,"),
         QStringLiteral("       l.forma_entrada_padrao, l.data_producao_igual_program,"),
         QStringLiteral(
             "       L.VALIDA_DATA_ENCERRAMENTO_OP, L.PRODUCAO_CONJUNTA, L.OBRIGA_ORDEM_RECEBIMENTO_OP"),
         QStringLiteral("  FROM telva_pcp.linha_producao l"),
         QStringLiteral(
             "  JOIN telva_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao"),
         QStringLiteral(" WHERE l.id_linha_producao = :id_linha_producao"),
         QStringLiteral("   AND l.codigo_empresa IN (SELECT codigo_empresa FROM telva.empresas_permitidas)"),
         QStringLiteral("   AND u.usuario = TRIM(telva.usuario())")});
}

// Checks the production line, copies its settings into the program and gives the program a new
// priority when the line has changed. It runs when the field is left and is also called by
// b_linhaClick, so a line picked from the search passes the same checks as a typed one.
void TF_ProgramacaoOrdemProducaoDetalhe::DBEdit6Exit() {
    // vid_linha_producao holds the line to compare with, and 0 means none is held. It is filled
    // before the edit test, so leaving the field while merely browsing already records the line
    // the program had.
    if (vid_linha_producao == 0) vid_linha_producao = programa("ID_LINHA_PRODUCAO").toDouble();
    if (!editandoPrograma()) return;
    // Without a line there is nothing to read or copy; just the input tabs are brought up to date.
    if (programa("ID_LINHA_PRODUCAO").isNull()) {
        exibeAbasInsumos();
        return;
    }
    // The show reads it with its other data sets; otherwise it is read now. Used once either way.
    db::Query& q = Q_LinhaUsuario;
    const QVariant linhaPrograma = programa("ID_LINHA_PRODUCAO");
    // A result read for another line is dropped here. Without this test the old line's settings
    // would be copied into the program under the new line's number.
    if (q.isActive() && q.paramByName(QStringLiteral("id_linha_producao")).value() != linhaPrograma)
        q.close();
    if (!q.isActive()) {
        q.paramByName(QStringLiteral("id_linha_producao")).setValue(linhaPrograma);
        q.open();
    }
    // The query is closed however the handler ends, by return or by exception, so the next exit
    // reads the line again.
    const auto usada = qScopeGuard([&q] { q.close(); });
    // The empty test comes first, so ativa is read only when there is a row.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("ativa")).asFloat() != 1) {
        ui::warning(q.isEmpty() ? tr("Linha não Cadastrada no  Sistema!") : tr("Linha desativada!"),
                    tr("Atenção"));
        // The refused line is taken out of the record before the abort, so the program does not
        // keep a number whose settings were never copied. The abort has to leave the handler here:
        // the code below would copy from a missing or inactive line.
        campo("ID_LINHA_PRODUCAO").clear();
        campo("DESCRICAO_LINHA").clear();
        DBEdit6->setFocus(Qt::OtherFocusReason);
        ui::silentAbort();
    }
    campo("descricao_linha").setValue(valor(q, "descricao"));
    campo("tipo_processo").setValue(valor(q, "tipo_processo"));
    campo("codigo_empresa_linha").setValue(valor(q, "codigo_empresa"));
    // The same name serves as column of the query and as field of the program, so a setting added
    // here must exist in both, and in the select of defineLinhaUsuario.
    for (const char* f : {"PESAGEM", "CODIGO_ALMOXARIFADO_INSUMO", "CODIGO_OBJETO_CUSTO",
                          "FORMA_ENTRADA_PADRAO", "DATA_PRODUCAO_IGUAL_PROGRAM",
                          "VALIDA_DATA_ENCERRAMENTO_OP", "PRODUCAO_CONJUNTA", "OBRIGA_ORDEM_RECEBIMENTO_OP"})
        campo(f).setValue(valor(q, f));
    vFormaEntradaPadrao = valor(q, "FORMA_ENTRADA_PADRAO");
    const QString tipo = q.fieldByName(QStringLiteral("tipo_processo")).asString();
    // The origin repeats the line's process type, except that type D is stored as P: a line of
    // type M gives M, a line of type D gives P.
    campo("origem").setValue(tipo == QLatin1String("D") ? QStringLiteral("P") : tipo);
    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    if (programa("ID_LINHA_PRODUCAO").toDouble() != vid_linha_producao) {
        db::Query p;
        p.setSql(
            {QStringLiteral("select /*PRG# 7173*/ coalesce(max(prioridade),0) prioridade"),
             QStringLiteral("  from telva_pcp.tabela_pcp where id_linha_producao = :id_linha_producao")});
        p.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
        p.open();
        // One more than the highest priority stored for the line: 12 gives 13. For a line without
        // programs the coalesce turns the null maximum into 0, and the program gets 1.
        campo("PRIORIDADE").setValue(p.fieldByName(QStringLiteral("prioridade")).asFloat() + 1);
        // Back to "none held", so the next exit takes the new line as its point of comparison and
        // does not raise the priority a second time.
        vid_linha_producao = 0;
    }
    exibeAbasInsumos();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_linhaClick() {
    if (!editandoPrograma()) return;
    DBEdit6->setFocus(Qt::OtherFocusReason);
    // The company is the selected line's, a number read from the database.
    const QString empresa =
        QString::fromLatin1(db::numberText(linhaSelecionada("codigo_empresa").toDouble()));
    // With PCP_CENTRALIZADO = 1 the company column is compared with itself, so lines of the user's
    // other permitted companies are listed too; otherwise just those of the selected line's
    // company. The multi-argument arg() replaces the markers in one pass, so a percent sign in a
    // translated title is not taken for a marker.
    const QString sql =
        QStringLiteral(
            "SELECT P.ID_LINHA_PRODUCAO \"%1\", P.DESCRICAO \"%2\"\n"
            "  FROM TELVA_PCP.LINHA_PRODUCAO P\n"
            "  JOIN telva_pcp.usuario_linha_producao u ON u.id_linha_producao = P.ID_LINHA_PRODUCAO\n"
            " CROSS JOIN TELVA.CONFIG_TELVA C\n"
            " WHERE P.CODIGO_EMPRESA = CASE WHEN C.PCP_CENTRALIZADO = 1 THEN P.CODIGO_EMPRESA ELSE %3 END\n"
            "   AND P.TIPO_PROCESSO <> 'T'\n"
            "   AND P.ATIVA = 1\n"
            "   AND P.CODIGO_EMPRESA IN (SELECT codigo_empresa FROM telva.empresas_permitidas)\n"
            "   AND u.usuario           = TRIM(telva.usuario())")
            .arg(tr("Código"), tr("Descrição"), empresa);
    const QVariant escolhida = pesquisa().Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhida.isNull()) return;
    // The present line is remembered before the choice overwrites it. Set afterwards, both numbers
    // would be equal and DBEdit6Exit would not give the program a new priority.
    vid_linha_producao = programa("ID_LINHA_PRODUCAO").toDouble();
    campo("ID_LINHA_PRODUCAO").setValue(escolhida);
    DBEdit6Exit();
}

// ---------------------------------------------------------------------------------------------
// Family

void TF_ProgramacaoOrdemProducaoDetalhe::DBEdit1Exit() {
    // Checks the family typed or picked, copies its description, mean weight, yield and id into
    // the program, and works out the weights again from them.
    if (!editandoPrograma()) return;
    // Nothing typed, nothing to look up: a program may go without a family where its line
    // allows, and the save says where it may not.
    if (programa("CODIGO_FAMILIA").isNull()) return;
    db::Query q;
    // For a line of type D or M the family must have that same type. For other types the column is
    // compared with itself, so the type does not restrict the search.
    q.setSql(
        {QStringLiteral("select /*PRG# 7174*/ descricao, peso_medio, rendimento_total, id_familia, ativo"),
         QStringLiteral("  from telva_pcp.familia"),
         QStringLiteral(" where codigo_familia = :codigo_familia"),
         QStringLiteral("   and tipo_processo = CASE WHEN :tipo_processo IN ('D', 'M') THEN :tipo_processo"),
         QStringLiteral("                            ELSE tipo_processo END")});
    q.paramByName(QStringLiteral("codigo_familia")).setValue(programa("CODIGO_FAMILIA"));
    q.paramByName(QStringLiteral("tipo_processo")).setString(programaTexto("TIPO_PROCESSO"));
    q.open();
    // Code, id, description and figures are cleared together, so nothing of a family looked up
    // earlier stays beside a code that was not found.
    if (q.isEmpty()) {
        ui::warning(tr("Atenção! Família de rendimento não cadastrada no Sistema, ou não pertence ao tipo de "
                       "processo da linha de produção!"));
        for (const char* f :
             {"descricao_familia", "peso_medio", "rendimento_total", "ID_FAMILIA", "codigo_familia"})
            campo(f).clear();
        ui::silentAbort();
    }
    if (q.fieldByName(QStringLiteral("ativo")).asFloat() == 0) {
        ui::warning(tr("Atenção! Família Rendimento Inativa no sistema!"));
        campo("codigo_familia").clear();
        campo("descricao_familia").clear();
        DBEdit1->setFocus(Qt::OtherFocusReason);
        ui::silentAbort();
    }
    campo("descricao_familia").setValue(valor(q, "descricao"));
    campo("peso_medio").setValue(valor(q, "peso_medio"));
    campo("rendimento_total").setValue(valor(q, "rendimento_total"));
    campo("ID_FAMILIA").setValue(valor(q, "id_familia"));
    // Comes after the copies, because the totals are computed from the peso_medio and
    // rendimento_total just written.
    AtualizaTotalPeso();
}

// The total weight is quantity times mean weight, and the net weight is the yield percentage of
// it. With 100 pieces of 2.5 and a yield of 80, the total is 250 and the net weight 80 / 100 * 250
// = 200. A null counts as 0, so a missing quantity gives 0 for both.
void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaTotalPeso() {
    const double total = programa("quantidade").toDouble() * programa("peso_medio").toDouble();
    campo("peso_total").setValue(total);
    campo("peso_liquido").setValue(programa("rendimento_total").toDouble() / 100 * total);
}

// Asks the database and not the grid, so it answers for the items already stored. One row is
// enough, hence the LIMIT.
bool TF_ProgramacaoOrdemProducaoDetalhe::temItens() const {
    db::Query q;
    q.setSql({QStringLiteral(
        "SELECT 1 FROM telva_pcp.item_tabela_pcp WHERE id_tabela_pcp = :id_tabela_pcp LIMIT 1")});
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    q.open();
    return !q.isEmpty();
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_familiaClick() {
    if (!editandoPrograma()) return;
    // A family already set cannot be changed through the search while the program has stored
    // items. A program without a family may still look one up, whatever items it has.
    if (!programa("CODIGO_FAMILIA").isNull() && temItens()) {
        ui::error(tr("Operação não valida ! Exclua os dados dos Itens a produzir para localizar uma Famíla"),
                  tr(".:: Advertência ::."));
        ui::silentAbort();
    }
    DBEdit1->setFocus(Qt::OtherFocusReason);
    QString sql =
        QStringLiteral("select /*PRG# 7174*/ codigo_familia \"%1\", descricao \"%2\",\n"
                       "       rendimento_total \"%3\", CASE ativo WHEN 1 THEN '%4' ELSE '%5' END \"%6\"\n"
                       "  from telva_pcp.familia where ativo = 1")
            .arg(tr("Código"), tr("Descrição"), tr("Rendimento %"), tr("Sim"), tr("Não"), tr("Ativo"));
    // The same rule as the check in DBEdit1Exit: types D and M narrow the list, another type
    // leaves it whole. The literal is quoted because this text goes to the search dialog without
    // parameters.
    const QString tipo = tipoProcessoLinha();
    if (tipo == QLatin1String("D") || tipo == QLatin1String("M"))
        sql += QStringLiteral(" AND TIPO_PROCESSO  = ") + db::quoteLiteral(tipo);
    const QVariant escolhida = pesquisa().Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhida.isNull()) return;
    campo("codigo_familia").setValue(escolhida);
    // Runs the exit check on the chosen code, which also fills the description, the figures and
    // the weights.
    DBEdit1Exit();
}

// ---------------------------------------------------------------------------------------------
// Product reception

void TF_ProgramacaoOrdemProducaoDetalhe::DBEditRecepcaoProdiutoExit() {
    // Fills the supplier's name from the reception. A reception that is not found gives a warning
    // without an abort: the name is cleared, the number stays in the field and the focus may move
    // on.
    if (!editandoPrograma() || programa("id_recepcao_produto").isNull()) return;
    db::Query q;
    q.setSql({QStringLiteral(" SELECT /*PRG #7179*/ e.nome nome_fornecedor "),
              QStringLiteral("   FROM telva_ven.recepcao_produto r"),
              QStringLiteral("   JOIN telva_ven.entidade e ON e.id_entidade = r.id_entidade"),
              QStringLiteral("  WHERE r.codigo_empresa = :codigo_empresa"),
              QStringLiteral("    AND r.id_recepcao_produto = :id_recepcao_produto")});
    // The reception is looked up within the program's company, so a number that exists only in
    // another company counts as not found.
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(programa("codigo_empresa"));
    q.paramByName(QStringLiteral("id_recepcao_produto")).setValue(programa("id_recepcao_produto"));
    q.open();
    if (q.isEmpty()) {
        ui::warning(tr("Ordem de Recebimento não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
                    tr("Atenção"));
        campo("NOME_FORNECEDOR").clear();
        return;
    }
    campo("NOME_FORNECEDOR").setValue(valor(q, "nome_fornecedor"));
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_pesquisarecepcaoClick() {
    // The search keeps to the state of the field itself: where the number could not be typed, it
    // cannot be picked either.
    if (!DBEditRecepcaoProdiuto->isEnabled() || DBEditRecepcaoProdiuto->isReadOnly() || !editandoPrograma())
        ui::silentAbort();
    // Written into the text as a number, since the search takes plain SQL. A program without a
    // company gives 0 here.
    const QString empresa = QString::fromLatin1(db::numberText(programa("codigo_empresa").toDouble()));
    const QString sql =
        QStringLiteral("SELECT /*PRG #7179*/ r.id_recepcao_produto \"%1\", r.id_entidade \"%2\",\n"
                       "       e.nome \"%3\", r.certificado_sanitario \"%4\"\n"
                       "  FROM telva_ven.recepcao_produto r\n"
                       "  LEFT JOIN telva_ven.entidade e ON e.id_entidade = r.id_entidade\n"
                       " WHERE r.codigo_empresa = %5\n"
                       " Order by r.id_recepcao_produto desc")
            .arg(tr("Ordem Recebimento"), tr("Fornecedor"), tr("Razão Social"), tr("Certificado Sanitário"),
                 empresa);
    DBEditRecepcaoProdiuto->setFocus(Qt::OtherFocusReason);
    const QVariant escolhida = pesquisa().Open(sql, 1, 1, 4, pgWordSearch);
    if (escolhida.isNull()) return;
    // Storing the choice does not fill the supplier's name; the exit check called next does.
    campo("id_recepcao_produto").setValue(escolhida);
    DBEditRecepcaoProdiutoExit();
}

} // namespace pcp
