// The raw-material dialog's fields: what each checks and fills on leaving, and their searches.
#include "program_dialogs/materia_dialog.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/u_telva.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Paints the field's background, white when it accepts typing and the palette's button colour when
// it does not. It does not enable or disable anything, so callers set the state and the colour as
// a pair, or the field would look open while it is closed.
void pinta(QWidget* w, bool janela) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, janela ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

// Checks the product code through the query of produtosSql, then fills the description and, when
// needed, the unit. An empty code is accepted and clears just the description; the unit and the
// quantity stay as they are.
void TF_ProgramacaoOrdemProducaoDetalheMateria::edtProdutoExit() {
    if (texto("CODIGO_PRODUTO").isEmpty()) {
        escreve("DESCRICAO_PRODUTO", QVariant());
        return;
    }
    // The kind of line chooses both the product query and, further down, the message shown when
    // the code is not found.
    const bool tendal = tipoLinha() == QLatin1String("T");
    QMap<QString, QVariant> valores;
    db::Query q;
    q.setSql(produtosSql(tendal, true, valores));
    // produtosSql returns the SQL and fills valores with the parameters it used, so the binding
    // follows whichever form of the query was built.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.open();
    if (q.isEmpty()) {
        ui::error(tendal
                      ? tr("Produto inválido ou não cadastrado! Verifique.")
                      : tr("Produto não cadastrado para a familia de rendimento! Verifique os Parâmetros do "
                           "Rendimento(Matéria-Prima)."));
        // Code, description and unit go together, so that no rejected product leaves its unit
        // behind on the line. The focus is set before the abort because nothing after silentAbort
        // runs; the code below counts on a row having been found.
        for (const char* f :
             {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA"})
            escreve(f, QVariant());
        edtProduto->setFocus();
        ui::silentAbort();
    }
    escreve("DESCRICAO_PRODUTO", q.fieldByName(QStringLiteral("descricao")).value());
    // The product's unit is taken for a new line, for a line stored without a product, or when the
    // code differs from the stored one. Leaving the field on a stored line with its code
    // unchanged, say 1050 before and after, does not write the unit, so one already chosen for the
    // line is kept.
    if (MainTable->state() == db::DataSetState::Insert ||
        MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).oldValue().isNull() ||
        texto("CODIGO_PRODUTO") !=
            MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO")).oldValue().toString()) {
        escreve("CODIGO_UNIDADE_MEDIDA", q.fieldByName(QStringLiteral("codigo_unidade_medida")).value());
        escreve("DESCRICAO_UNIDADE_MEDIDA", q.fieldByName(QStringLiteral("descricao_unidade")).value());
    }
    // Must follow the unit's update above, since it reads the line's unit: KG shows three
    // decimals, any other unit shows none. Just the display format changes; the quantity itself is
    // not written here.
    MainTable->fieldByName(QStringLiteral("QUANTIDADE")).displayFormat =
        texto("CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG") ? QStringLiteral(",0.000")
                                                              : QStringLiteral(",0");
    // Called last, so that the editor checks the traced balance with the new product already on
    // the line.
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
}

// The quantity weighs on the traced balance, so a change here has the editor validate it again, as
// the exits of the product, the reception and the traced item do.
void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEdit1Exit() {
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
}

// Finds the production lot by number within the program's company, operation and leftover setting,
// and keeps its description and ID_PARAMETRO_LOTE on the line. A number of 0 means no lot and
// clears both. The editor must be set before this runs, because the query used is the editor's
// own.
void TF_ProgramacaoOrdemProducaoDetalheMateria::edtLoteExit() {
    if (numero("NUMERO_LOTE_PRODUCAO") == 0) {
        escreve("DESCRICAO_LOTE", QVariant());
        escreve("ID_PARAMETRO_LOTE", QVariant());
        return;
    }
    // The editor's Q_Lote is reused by reference: its SQL is replaced here, and it stays open on
    // the lot found when the method ends.
    db::Query& lote = editor_->Q_Lote;
    const QString operacao = programa("OPERACAO").toString();
    lote.close();
    lote.setSql({QStringLiteral("SELECT /*PRG# 7180*/ p.*"),
                 QStringLiteral("  FROM telva_pcp.parametro_lote p"),
                 QStringLiteral(" WHERE p.numero_lote = :numero_lote"),
                 QStringLiteral("   AND p.codigo_empresa = :codigo_empresa"),
                 QStringLiteral("   AND p.operacao = :operacao"),
                 QStringLiteral("   AND COALESCE(p.sobra_producao,0) = :sobra")});
    lote.paramByName(QStringLiteral("numero_lote")).setValue(valor("NUMERO_LOTE_PRODUCAO"));
    lote.paramByName(QStringLiteral("codigo_empresa")).setValue(programa("CODIGO_EMPRESA"));
    // The program's operation is translated to the lot table's codes: P becomes PR, R becomes RP,
    // and every other value becomes RC.
    lote.paramByName(QStringLiteral("operacao"))
        .setString(operacao == QLatin1String("P")   ? QStringLiteral("PR")
                   : operacao == QLatin1String("R") ? QStringLiteral("RP")
                                                    : QStringLiteral("RC"));
    // Leftover lines and ordinary lines have separate lots. With vSobra false the value is 0,
    // which also matches lots whose sobra_producao is null, thanks to the COALESCE in the query.
    lote.paramByName(QStringLiteral("sobra")).setFloat(vSobra ? 1 : 0);
    lote.open();
    if (lote.isEmpty()) {
        ui::warning(tr("Lote não Cadastrado!"));
        // The typed number is cleared with the rest, so an unknown lot cannot remain on the line
        // without its ID_PARAMETRO_LOTE.
        for (const char* f : {"DESCRICAO_LOTE", "ID_PARAMETRO_LOTE", "NUMERO_LOTE_PRODUCAO"})
            escreve(f, QVariant());
        edtLote->setFocus();
        ui::silentAbort();
    }
    escreve("DESCRICAO_LOTE", lote.fieldByName(QStringLiteral("descricao")).value());
    escreve("ID_PARAMETRO_LOTE", lote.fieldByName(QStringLiteral("id_parametro_lote")).value());
}

// Refreshes the origin's description, then lets the origin's cost valuation method decide whether
// the slaughter date and the reception can be filled in. A method outside the two groups tested
// below, or none found, changes no field and leaves the focus where it is.
void TF_ProgramacaoOrdemProducaoDetalheMateria::atualizaProcedencia() {
    if (!MainTable) return;
    escreve("DESCRICAO_PROCEDENCIA",
            valor("ID_PROCEDENCIA").isNull()
                ? QVariant()
                : BuscaValor(QStringLiteral("TELVA_PCP.PROCEDENCIA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_PROCEDENCIA"), valor("ID_PROCEDENCIA")));
    // The slaughter date may be wiped just on a line being inserted that has no slaughter lot
    // linked. On a stored line, or one with a lot, the date is kept whatever the origin becomes.
    const bool semLote = MainTable->state() == db::DataSetState::Insert && valor("ID_LOTE_ABATE").isNull();
    if (texto("ID_PROCEDENCIA").trimmed().isEmpty()) {
        escreve("ID_PROCEDENCIA", QVariant());
        if (semLote) escreve("DATA_ABATE", QVariant());
        Q_DescricaoValorizacaoCusto.close();
        lblValorizacao->clear();
        return;
    }
    // The query is closed before its parameter changes, so that the open below reads the new
    // origin's method instead of keeping the previous result.
    Q_DescricaoValorizacaoCusto.close();
    Q_DescricaoValorizacaoCusto.paramByName(QStringLiteral("ID_PROCEDENCIA"))
        .setValue(valor("ID_PROCEDENCIA"));
    Q_DescricaoValorizacaoCusto.open();
    const QString metodo =
        Q_DescricaoValorizacaoCusto.isEmpty() ? QString() : Q_DescricaoValorizacaoCusto.field(0).asString();
    lblValorizacao->setText(tr("Valorização do Custo") + QStringLiteral(": ") + metodo);
    // The method is recognised by its exact text. Names with accents are built with fromUtf8,
    // because QLatin1String would read each byte of an accented UTF-8 letter as a character of its
    // own and the comparison would fail.
    if (metodo == QLatin1String("NOTA FISCAL DE COMPRA") ||
        metodo == QString::fromUtf8("CUSTO MÉDIO PONDERADO")) {
        AdrockDBDateTimeEdit4->setEnabled(true);
        DBEdit6->setEnabled(true);
        pinta(DBEdit6, true);
        foca(QStringLiteral("AdrockDBDateTimeEdit4"));
    } else if (metodo == QLatin1String("ABATE DO DIA SELECIONADO") ||
               metodo == QLatin1String("ABATE DO DIA ANTERIOR") ||
               metodo == QString::fromUtf8("VALORIZAÇÃO MANUAL")) {
        AdrockDBDateTimeEdit4->setEnabled(true);
        // The supplier's name comes from the reception, so it is cleared only when the line has no
        // reception.
        if (numero("ID_RECEPCAO_PRODUTO") == 0) escreve("NOME_FORNECEDOR", QVariant());
        if (semLote) escreve("DATA_ABATE", QVariant());
        // These methods do not need a reception, so its field is closed, unless the program itself
        // demands one through OBRIGA_ORDEM_RECEBIMENTO_OP.
        if (DBEdit6->isEnabled() && programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 0) {
            DBEdit6->setEnabled(false);
            pinta(DBEdit6, false);
        }
        foca(QStringLiteral("AdrockDBDateTimeEdit4"));
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::AdrockDBDateTimeEdit4Exit() {
    // The slaughter lot is named by its day: a new day names another lot, or none.
    if (valor("NUMERO_LOTE").isNull()) return;
    // DBEditLoteAbateExit would warn and abort when the day or the slaughter line is missing. Here
    // the user is just leaving the date, so the description is cleared quietly and the lot number
    // stays.
    if (valor("DATA_ABATE").isNull() || valor("ID_LINHA_PRODUCAO_ABATE").isNull()) {
        escreve("DESCRICAO_LOTE_ABATE", QVariant());
        return;
    }
    DBEditLoteAbateExit();
}

// Only production lines with tipo_processo 'M' are looked up, the same restriction the lots tab's
// filter applies in edtLinhaAbateExit.
void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEditLinhaProducaoAbateExit() {
    if (valor("ID_LINHA_PRODUCAO_ABATE").isNull()) {
        escreve("DESCRICAO_LINHA_PRODUCAO_ABATE", QVariant());
        return;
    }
    db::Query q;
    q.setSql({QStringLiteral("SELECT descricao FROM telva_pcp.linha_producao"),
              QStringLiteral(" WHERE id_linha_producao = :id AND tipo_processo = 'M'")});
    q.paramByName(QStringLiteral("id")).setValue(valor("ID_LINHA_PRODUCAO_ABATE"));
    q.open();
    if (!q.isEmpty()) escreve("DESCRICAO_LINHA_PRODUCAO_ABATE", q.field(0).value());
}

// Turns the typed text into the number kept in filtroLinhaAbate_. This field is not bound to the
// line, so nothing is written to the record. "12" gives 12, while empty text or "abc" gives 0,
// which means no filter.
void TF_ProgramacaoOrdemProducaoDetalheMateria::edtLinhaAbateExit() {
    bool ok = false;
    filtroLinhaAbate_ = edtLinhaAbate->text().trimmed().toDouble(&ok);
    if (!ok) filtroLinhaAbate_ = 0;
    // Cleared before the lookup, so a number that matches no line shows no description; the filter
    // still keeps that number.
    txtLinhaAbate->clear();
    if (filtroLinhaAbate_ == 0) return;
    db::Query q;
    q.setSql({QStringLiteral("SELECT descricao FROM telva_pcp.linha_producao"),
              QStringLiteral(" WHERE id_linha_producao = :id AND tipo_processo = 'M'")});
    q.paramByName(QStringLiteral("id")).setFloat(filtroLinhaAbate_);
    q.open();
    if (!q.isEmpty()) txtLinhaAbate->setText(q.field(0).asString());
}

// A process is accepted only if it is linked to the program's production line; one that exists but
// belongs to other lines is reported as not found, just like an unknown code.
void TF_ProgramacaoOrdemProducaoDetalheMateria::edtProcessoExit() {
    if (valor("ID_PROCESSO").isNull()) {
        escreve("DESCRICAO_PROCESSO", QVariant());
        return;
    }
    db::Query q;
    q.setSql({QStringLiteral("SELECT P.DESCRICAO FROM TELVA_PCP.PROCESSO P"),
              QStringLiteral("  JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO"),
              QStringLiteral(
                  " WHERE P.ID_PROCESSO = :id_processo AND LP.ID_LINHA_PRODUCAO = :id_linha_producao")});
    q.paramByName(QStringLiteral("id_processo")).setValue(valor("ID_PROCESSO"));
    q.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    q.open();
    if (q.isEmpty()) {
        // The value stays: the save refuses it with its own message.
        ui::warning(tr("ATENÇÃO! Processo não localizado. Por favor verifique."));
        escreve("DESCRICAO_PROCESSO", QVariant());
        return;
    }
    escreve("DESCRICAO_PROCESSO", q.field(0).value());
}

namespace {

// The slaughter lot's supplier and destination, looked up by day, number and the purchase
// order's line, all bound.
QStringList loteAbateSql() {
    // Both dates are cut to the day, so a lot stored at 14:30 matches the same day at 00:00, and
    // the latest one wins if several match. CONCAT skips nulls: without a destination the text is
    // the supplier alone, instead of becoming null as it would with the || operator.
    return {
        QString::fromUtf8("SELECT CONCAT(' Fornecedor: ', e.codigo_entidade, '-', e.nome,"),
        QString::fromUtf8(
            "              CASE WHEN da.sigla IS NOT NULL THEN 'Procedência: ' || da.sigla END) descricao"),
        QStringLiteral("  FROM telva_pec.lote_abate l"),
        QStringLiteral(
            "  JOIN telva_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"),
        QStringLiteral("  LEFT JOIN telva_ven.entidade e ON e.id_entidade = oc.id_entidade"),
        QStringLiteral("  LEFT JOIN telva_pec.destino_abate da ON da.id_destino_abate = l.id_destino_abate"),
        QStringLiteral(" WHERE date_trunc('day', l.data_abate) = date_trunc('day', :data_abate::timestamp)"),
        QStringLiteral("   AND l.numero_lote = :numero_lote AND oc.id_linha_producao = :id_linha"),
        QStringLiteral(" ORDER BY l.data_abate DESC LIMIT 1")};
}

} // namespace

// Describes the slaughter lot named by number, day and slaughter line; all three are needed, as
// the number alone does not identify it. With a number but no day or no line, the user is warned
// and the exit is aborted. A lot that is not found leaves the number in place and clears its
// description without a message.
void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEditLoteAbateExit() {
    if (valor("NUMERO_LOTE").isNull()) {
        escreve("DESCRICAO_LOTE_ABATE", QVariant());
        return;
    }
    if (valor("DATA_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a data do Abate!"));
        ui::silentAbort();
    }
    if (valor("ID_LINHA_PRODUCAO_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a Linha Produção Abate!"));
        ui::silentAbort();
    }
    db::Query q;
    q.setSql(loteAbateSql());
    q.paramByName(QStringLiteral("data_abate")).setValue(valor("DATA_ABATE"));
    q.paramByName(QStringLiteral("numero_lote")).setValue(valor("NUMERO_LOTE"));
    q.paramByName(QStringLiteral("id_linha")).setValue(valor("ID_LINHA_PRODUCAO_ABATE"));
    q.open();
    escreve("DESCRICAO_LOTE_ABATE", q.isEmpty() ? QVariant() : q.field(0).value());
}

// Opens or closes the reception and certificate fields from the parameters and the program. With
// RELACIONA_RECEPCAO_COM_OP at 1, CERTIFICADO_RECEPCAO_ETIQUETA at 0 and
// OBRIGA_ORDEM_RECEBIMENTO_OP at 1, the reception opens but the certificate stays closed.
void TF_ProgramacaoOrdemProducaoDetalheMateria::habilitaRecepcao(bool certificadoDaRecepcao) {
    const bool relaciona = parametro("RELACIONA_RECEPCAO_COM_OP").toDouble() == 1 &&
                           parametro("CERTIFICADO_RECEPCAO_ETIQUETA").toDouble() == 1;
    const bool recepcao = relaciona || programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 1;
    DBEdit6->setEnabled(recepcao);
    pinta(DBEdit6, recepcao);
    b_pesquisarecepcao->setEnabled(recepcao);
    // The certificate is typed by hand only when the two parameters relate receptions to the order
    // and the reception does not bring its own number.
    const bool certificado = !certificadoDaRecepcao && relaciona;
    edtNumeroCertificado->setEnabled(certificado);
    pinta(edtNumeroCertificado, certificado);
}

// Copies the reception's supplier, producer, SIF and certificate to the line and sets which fields
// stay open. The steps build on one another: the general rules come first, a traced reception then
// overrides them, and the traced item's exit runs last.
void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEdit6Exit() {
    if (!MainTable) return;
    // Keeps the tracing field, its search button and its colour in step.
    auto rastreioLivre = [this](bool on) {
        edtRastreamento->setEnabled(on);
        btnRastreamento->setEnabled(on);
        pinta(edtRastreamento, on);
    };
    // Without a reception, the data it supplied is cleared and the labels return to their
    // defaults. The SIF can be typed again only while the program has no produced labels.
    if (valor("ID_RECEPCAO_PRODUTO").isNull()) {
        for (const char* f : {"NOME_FORNECEDOR", "PECUARISTA_GRID", "NUMERO_CERTIFICADO"})
            escreve(f, QVariant());
        DBTextPecuarista->setVisible(false);
        edtSif->setEnabled(!vProssuiProducao);
        lblTipoCertificado->setText(tr("Número Certificado"));
        lblSif->setText(tr("SIF"));
        habilitaRecepcao(false);
        rastreioLivre(false);
        grbProdutoRastreado->setVisible(false);
        return;
    }
    db::Query q;
    // The company is part of the condition, so another company's reception comes back as no row.
    // Supplier and producer records are optional, hence the LEFT JOINs. EXISTS tests for traced
    // items without repeating the reception once per item.
    q.setSql(
        {QStringLiteral("SELECT /*PRG #7179*/ e.nome, ep.codigo_entidade teste,"),
         QStringLiteral("       CASE WHEN ep.codigo_entidade IS NOT NULL THEN ep.codigo_entidade || ' - ' "
                        "END || ep.nome pecuarista,"),
         QStringLiteral("       ep.nome pecuarista_grid, r.tipo_certificado,"),
         QStringLiteral("       COALESCE(f.orgao_sanitario, CASE WHEN f.sif IS NOT NULL THEN 'SIF' END) "
                        "orgao_sanitario,"),
         QStringLiteral("       f.sif, r.certificado_sanitario, r.tipo_rastreabilidade,"),
         QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM telva_pcp.recepcao_item_rastreado i"),
         QStringLiteral("                          WHERE i.id_recepcao_produto = r.id_recepcao_produto)"),
         QStringLiteral("            THEN 1 ELSE 0 END possui_rastreabilidade"),
         QStringLiteral("  FROM telva_ven.recepcao_produto r"),
         QStringLiteral("  JOIN telva_ven.entidade e ON e.id_entidade = r.id_entidade"),
         QStringLiteral("  LEFT JOIN telva_mat.fornecedor f ON f.id_entidade = r.id_entidade"),
         QStringLiteral("  LEFT JOIN telva_pec.pecuarista p ON p.id_pecuarista = r.id_pecuarista"),
         QStringLiteral("  LEFT JOIN telva_ven.entidade ep ON ep.id_entidade = p.id_entidade"),
         QStringLiteral(" WHERE r.id_recepcao_produto = :id AND r.codigo_empresa = :codigo_empresa")});
    q.paramByName(QStringLiteral("id")).setValue(valor("ID_RECEPCAO_PRODUTO"));
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(programa("CODIGO_EMPRESA"));
    q.open();
    if (q.isEmpty()) {
        ui::warning(tr("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
                    tr("Atenção"));
        escreve("NOME_FORNECEDOR", QVariant());
        escreve("PECUARISTA_GRID", QVariant());
        DBTextPecuarista->setVisible(false);
        // Another company's reception is never saved on this program's line.
        ui::silentAbort();
    }
    // Gives an empty value for a null column, so that writing it clears the line's field. The
    // query must be on a row.
    auto lido = [&q](const char* f) {
        const db::Field& c = q.fieldByName(QString::fromLatin1(f));
        return c.isNull() ? QVariant() : c.value();
    };
    escreve("NOME_FORNECEDOR", lido("nome"));
    escreve("PECUARISTA", lido("pecuarista"));
    escreve("PECUARISTA_GRID", lido("pecuarista_grid"));
    // A SIF already on the line wins over the supplier's; the traced item's exit further down may
    // still replace it.
    if (valor("SIF").isNull()) escreve("SIF", lido("sif"));
    // Type P alone is not enough: the reception must also have at least one traced item
    // registered.
    const bool rastreada = lido("tipo_rastreabilidade").toString() == QLatin1String("P") &&
                           lido("possui_rastreabilidade").toDouble() == 1;
    const QString orgao = lido("orgao_sanitario").toString();
    if (!orgao.isEmpty() || rastreada) {
        lblSif->setText(orgao.isEmpty() ? tr("SIF") : orgao);
        edtSif->setEnabled(false);
    } else {
        lblSif->setText(tr("SIF"));
        edtSif->setEnabled(!vProssuiProducao);
    }
    // An untraced reception with a certificate type supplies its own number, and passing true
    // keeps that field closed to typing. In the other cases the parameters decide whether it
    // opens.
    if (!lido("tipo_certificado").toString().isEmpty() && !rastreada) {
        lblTipoCertificado->setText(lido("tipo_certificado").toString());
        escreve("NUMERO_CERTIFICADO", lido("certificado_sanitario"));
        habilitaRecepcao(true);
    } else {
        lblTipoCertificado->setText(tr("Número Certificado"));
        habilitaRecepcao(false);
    }
    DBTextPecuarista->setVisible(!lido("teste").isNull());
    grbProdutoRastreado->setVisible(rastreada);
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
    // Has to come after habilitaRecepcao, which is called with false for a traced reception and
    // may just have opened the certificate field.
    if (rastreada) {
        // A traced reception's SIF and certificate are the traced item's.
        edtSif->setEnabled(false);
        edtNumeroCertificado->setEnabled(false);
        pinta(edtSif, false);
        pinta(edtNumeroCertificado, false);
        rastreioLivre(true);
    } else {
        edtSif->setEnabled(!vProssuiProducao && orgao.isEmpty());
        rastreioLivre(!orgao.isEmpty());
        // With no sanitary body the tracing field is closed, so the link to a traced item is
        // dropped too; the call below then clears the data copied from that item.
        if (orgao.isEmpty()) escreve("ID_RECEPCAO_ITEM_RASTREADO", QVariant());
    }
    // Runs after the reception's data is written, because the item's SIF and certificate take
    // precedence over the reception's.
    edtRastreamentoExit();
}

// Loads the traced item's data onto the line. The item must belong to both the line's reception
// and its product, so the same ID is refused once either of them changes to one it does not match.
void TF_ProgramacaoOrdemProducaoDetalheMateria::edtRastreamentoExit() {
    // The fields that merely mirror the traced item; they are emptied as a group when there is no
    // item or it is not found.
    const char* rastreados[] = {"CODIGO_PRODUTO_RASTREADO", "DESCRICAO_PRODUTO_RASTREADO", "SIF_RASTREADO",
                                "DATA_PRODUCAO_RASTREADO",  "DATA_VALIDADE_RASTREADO",     "LOTE_RASTREADO"};
    if (numero("ID_RECEPCAO_ITEM_RASTREADO") == 0) {
        for (const char* f : rastreados)
            escreve(f, QVariant());
        return;
    }
    // The query filters by product code, so without one every item would seem not to exist; the
    // user is asked for the product instead.
    if (texto("CODIGO_PRODUTO").isEmpty()) {
        ui::warning(tr("Atenção! Informe o produto."));
        ui::silentAbort();
    }
    db::Query q;
    // The item's own document is preferred, and the reception's certificate fills in when it has
    // none. The join to the reception's product lines may give several rows for one item, so a
    // single row is taken.
    q.setSql(
        {QStringLiteral("SELECT i.sif, COALESCE(i.documento, r.certificado_sanitario) documento,"),
         QStringLiteral("       p.codigo_produto, p.descricao, i.lote, i.data_producao, i.data_validade"),
         QStringLiteral("  FROM telva_pcp.recepcao_item_rastreado i"),
         QStringLiteral("  JOIN telva_ven.item_recepcao_produto ir ON ir.id_recepcao_item_rastreado = "
                        "i.id_recepcao_item_rastreado"),
         QStringLiteral(
             "  JOIN telva_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto"),
         QStringLiteral("  JOIN telva_ven.produto p ON p.sequencial_produto = ir.sequencial_produto"),
         QStringLiteral(" WHERE i.id_recepcao_item_rastreado = :id AND p.codigo_produto = :codigo_produto"),
         QStringLiteral("   AND i.id_recepcao_produto = :id_recepcao_produto LIMIT 1")});
    q.paramByName(QStringLiteral("id")).setValue(valor("ID_RECEPCAO_ITEM_RASTREADO"));
    q.paramByName(QStringLiteral("codigo_produto")).setString(texto("CODIGO_PRODUTO"));
    q.paramByName(QStringLiteral("id_recepcao_produto")).setValue(valor("ID_RECEPCAO_PRODUTO"));
    q.open();
    // The certificate is cleared too, since it may have come from an earlier item. The method
    // returns without aborting, so the typed ID stays in the field and the exit goes on.
    if (q.isEmpty()) {
        for (const char* f : rastreados)
            escreve(f, QVariant());
        escreve("NUMERO_CERTIFICADO", QVariant());
        ui::error(tr(
            "ID Rastreamento não encontrado no Sistema para essa Recepção e Produto informado! Verifique."));
        return;
    }
    auto lido = [&q](const char* f) {
        const db::Field& c = q.fieldByName(QString::fromLatin1(f));
        return c.isNull() ? QVariant() : c.value();
    };
    // Unlike the reception's exit, this replaces a SIF already on the line: with a traced item,
    // the item's value prevails.
    escreve("SIF", lido("sif"));
    escreve("NUMERO_CERTIFICADO", lido("documento"));
    escreve("CODIGO_PRODUTO_RASTREADO", lido("codigo_produto"));
    escreve("DESCRICAO_PRODUTO_RASTREADO", lido("descricao"));
    escreve("SIF_RASTREADO", lido("sif"));
    escreve("LOTE_RASTREADO", lido("lote"));
    escreve("DATA_PRODUCAO_RASTREADO", lido("data_producao"));
    escreve("DATA_VALIDADE_RASTREADO", lido("data_validade"));
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
}

// A leftover line always skips the weighing check: the field is set to 1 and its check box locked.
// Unticking the leftover only unlocks the box; the 1 stays until the user changes it. Nothing
// happens outside edit mode or when the program's ORIGEM is T.
void TF_ProgramacaoOrdemProducaoDetalheMateria::cbxSobraClick() {
    if (!editando() || programa("ORIGEM").toString() == QLatin1String("T")) return;
    if (numero("SOBRA") == 1) {
        escreve("IGNORA_PESAGEM_CONFERENCIA", 1.0);
        cbxIgnorar->setEnabled(false);
    } else {
        cbxIgnorar->setEnabled(true);
    }
}

} // namespace pcp
