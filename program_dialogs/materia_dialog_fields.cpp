// The raw-material dialog's fields: what each checks and fills on leaving, and their searches.
#include "program_dialogs/materia_dialog.h"

#include "framework/search_dialogs.h"
#include "host/u_telva.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

void pinta(QWidget* w, bool janela) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, janela ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtProdutoExit() {
    if (texto("CODIGO_PRODUTO").isEmpty()) {
        escreve("DESCRICAO_PRODUTO", QVariant());
        return;
    }
    const bool tendal = tipoLinha() == QLatin1String("T");
    db::Query q;
    if (tendal) {
        q.setSql({QStringLiteral("SELECT p.codigo_produto, p.descricao, p.codigo_unidade_medida, u.descricao "
                                 "descricao_unidade"),
                  QStringLiteral("  FROM telva_ven.produto p"),
                  QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material"),
                  QStringLiteral("  LEFT JOIN telva_mat.unidade_medida u ON u.codigo_unidade_medida = "
                                 "p.codigo_unidade_medida"),
                  QStringLiteral(" WHERE p.codigo_produto = :codigo_produto")});
    } else {
        q.setSql(
            {QStringLiteral("SELECT p.codigo_produto, p.descricao, p.codigo_unidade_medida, u.descricao "
                            "descricao_unidade"),
             QStringLiteral("  FROM telva_ven.produto p"),
             QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material"),
             QStringLiteral("  LEFT JOIN telva_mat.unidade_medida u ON u.codigo_unidade_medida = "
                            "p.codigo_unidade_medida"),
             QStringLiteral(" WHERE p.codigo_produto = :codigo_produto"),
             QStringLiteral("   AND (EXISTS (SELECT 1 FROM telva_pcp.familia_materia_prima fm"),
             QStringLiteral("                  JOIN telva_pcp.familia f ON f.id_familia = fm.id_familia"),
             QStringLiteral("                 WHERE fm.codigo_material = m.codigo_material"),
             QStringLiteral("                   AND f.codigo_familia = :codigo_familia)"),
             QStringLiteral("        OR (m.tipo_material = 'P' AND EXISTS (SELECT 1 FROM telva_ven.linha li"),
             QStringLiteral("              WHERE li.sequencial_linha = p.sequencial_linha"),
             QStringLiteral("                AND li.origem IN ('P', 'M', 'E', 'I'))))")});
        q.paramByName(QStringLiteral("codigo_familia")).setValue(programa("CODIGO_FAMILIA"));
    }
    q.paramByName(QStringLiteral("codigo_produto")).setString(texto("CODIGO_PRODUTO"));
    q.open();
    if (q.isEmpty()) {
        ui::error(tendal
                      ? tr("Produto inválido ou não cadastrado! Verifique.")
                      : tr("Produto não cadastrado para a familia de rendimento! Verifique os Parâmetros do "
                           "Rendimento(Matéria-Prima)."));
        for (const char* f :
             {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA"})
            escreve(f, QVariant());
        edtProduto->setFocus();
        ui::silentAbort();
    }
    escreve("DESCRICAO_PRODUTO", q.fieldByName(QStringLiteral("descricao")).value());
    if (MainTable->state() == db::DataSetState::Insert ||
        MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).oldValue().isNull() ||
        texto("CODIGO_PRODUTO") !=
            MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO")).oldValue().toString()) {
        escreve("CODIGO_UNIDADE_MEDIDA", q.fieldByName(QStringLiteral("codigo_unidade_medida")).value());
        escreve("DESCRICAO_UNIDADE_MEDIDA", q.fieldByName(QStringLiteral("descricao_unidade")).value());
    }
    MainTable->fieldByName(QStringLiteral("QUANTIDADE")).displayFormat =
        texto("CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG") ? QStringLiteral(",0.000")
                                                              : QStringLiteral(",0");
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEdit1Exit() {
    if (editor_) editor_->ValidarSaldoRastreado(MainTable);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtLoteExit() {
    if (numero("NUMERO_LOTE_PRODUCAO") == 0) {
        escreve("DESCRICAO_LOTE", QVariant());
        escreve("ID_PARAMETRO_LOTE", QVariant());
        return;
    }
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
    lote.paramByName(QStringLiteral("operacao"))
        .setString(operacao == QLatin1String("P")   ? QStringLiteral("PR")
                   : operacao == QLatin1String("R") ? QStringLiteral("RP")
                                                    : QStringLiteral("RC"));
    lote.paramByName(QStringLiteral("sobra")).setFloat(vSobra ? 1 : 0);
    lote.open();
    if (lote.isEmpty()) {
        ui::warning(tr("Lote não Cadastrado!"));
        for (const char* f : {"DESCRICAO_LOTE", "ID_PARAMETRO_LOTE", "NUMERO_LOTE_PRODUCAO"})
            escreve(f, QVariant());
        edtLote->setFocus();
        ui::silentAbort();
    }
    escreve("DESCRICAO_LOTE", lote.fieldByName(QStringLiteral("descricao")).value());
    escreve("ID_PARAMETRO_LOTE", lote.fieldByName(QStringLiteral("id_parametro_lote")).value());
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteClick() {
    edtLote->setFocus();
    const QString operacao = programa("OPERACAO").toString();
    QStringList sql{QString::fromUtf8("SELECT t.Numero_Lote \"Número do Lote\", T.DESCRICAO \"Descrição\","),
                    QString::fromUtf8("       t.Origem \"Origem\", t.operacao \"Operação\""),
                    QStringLiteral("  FROM telva_pcp.parametro_lote t"),
                    QStringLiteral(" WHERE t.codigo_empresa = :codigo_empresa AND t.operacao = :operacao")};
    if (vSobra) sql << QStringLiteral("   and coalesce(sobra_producao,0) = 1");
    const QVariant escolhido =
        pesquisar(sql,
                  {{QStringLiteral("codigo_empresa"), programa("CODIGO_EMPRESA")},
                   {QStringLiteral("operacao"), operacao == QLatin1String("P")   ? QStringLiteral("PR")
                                                : operacao == QLatin1String("R") ? QStringLiteral("RP")
                                                                                 : QStringLiteral("RC")}},
                  1, 1);
    if (escolhido.isNull()) return;
    escreve("NUMERO_LOTE_PRODUCAO", escolhido);
    edtLoteExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::atualizaProcedencia() {
    if (!MainTable) return;
    escreve("DESCRICAO_PROCEDENCIA",
            valor("ID_PROCEDENCIA").isNull()
                ? QVariant()
                : BuscaValor(QStringLiteral("TELVA_PCP.PROCEDENCIA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_PROCEDENCIA"), valor("ID_PROCEDENCIA")));
    const bool semLote = MainTable->state() == db::DataSetState::Insert && valor("ID_LOTE_ABATE").isNull();
    if (texto("ID_PROCEDENCIA").trimmed().isEmpty()) {
        escreve("ID_PROCEDENCIA", QVariant());
        if (semLote) escreve("DATA_ABATE", QVariant());
        Q_DescricaoValorizacaoCusto.close();
        lblValorizacao->clear();
        return;
    }
    Q_DescricaoValorizacaoCusto.close();
    Q_DescricaoValorizacaoCusto.paramByName(QStringLiteral("ID_PROCEDENCIA"))
        .setValue(valor("ID_PROCEDENCIA"));
    Q_DescricaoValorizacaoCusto.open();
    const QString metodo =
        Q_DescricaoValorizacaoCusto.isEmpty() ? QString() : Q_DescricaoValorizacaoCusto.field(0).asString();
    lblValorizacao->setText(tr("Valorização do Custo") + QStringLiteral(": ") + metodo);
    if (metodo == QLatin1String("NOTA FISCAL DE COMPRA") ||
        metodo == QString::fromUtf8("CUSTO MÉDIO PONDERADO")) {
        AdrockDBDateTimeEdit4->setEnabled(true);
        DBEdit6->setEnabled(true);
        pinta(DBEdit6, true);
    } else if (metodo == QLatin1String("ABATE DO DIA SELECIONADO") ||
               metodo == QLatin1String("ABATE DO DIA ANTERIOR") ||
               metodo == QString::fromUtf8("VALORIZAÇÃO MANUAL")) {
        AdrockDBDateTimeEdit4->setEnabled(true);
        if (numero("ID_RECEPCAO_PRODUTO") == 0) escreve("NOME_FORNECEDOR", QVariant());
        if (semLote) escreve("DATA_ABATE", QVariant());
        if (DBEdit6->isEnabled() && programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 0) {
            DBEdit6->setEnabled(false);
            pinta(DBEdit6, false);
        }
    }
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_procedenciaClick() {
    DBEdit2->setFocus();
    const QVariant escolhido = pesquisar(
        {QString::fromUtf8("SELECT /*PRG #7179*/ ID_PROCEDENCIA \"Código\", DESCRICAO \"Descrição\""),
         QStringLiteral("  FROM TELVA_PCP.PROCEDENCIA")},
        {}, 1, 1);
    if (escolhido.isNull()) return;
    escreve("ID_PROCEDENCIA", escolhido);
    atualizaProcedencia();
}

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

namespace {

// The slaughter lot's supplier and destination, looked up by day, number and the purchase
// order's line, all bound.
QStringList loteAbateSql() {
    return {
        QString::fromUtf8("SELECT ' Fornecedor: ' || e.codigo_entidade || '-' || e.nome ||"),
        QString::fromUtf8(
            "       CASE WHEN da.sigla IS NOT NULL THEN 'Procedência: ' || da.sigla END descricao"),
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

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteAbateClick() {
    if (valor("DATA_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a data do Abate!"));
        return;
    }
    if (valor("ID_LINHA_PRODUCAO_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a Linha Produção Abate!"));
        return;
    }
    // The typed day and line go in bound, never spliced into the statement.
    const QVariant escolhido = pesquisar(
        {QStringLiteral("SELECT L.NUMERO_LOTE \"Nr Lote\","),
         QStringLiteral("       lpad(e.codigo_entidade::text, 10, '0') || '-' || e.nome \"Fornecedor\","),
         QString::fromUtf8("       da.sigla || '-' || da.descricao \"Procedência\""),
         QStringLiteral("  FROM TELVA_PEC.LOTE_ABATE L"),
         QStringLiteral(
             "  JOIN TELVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = OC.ID_ENTIDADE"),
         QStringLiteral(" WHERE date_trunc('day', L.DATA_ABATE) = date_trunc('day', :data_abate::timestamp)"),
         QStringLiteral("   AND OC.ID_LINHA_PRODUCAO = :id_linha"),
         QStringLiteral(" ORDER BY L.DATA_ABATE DESC, L.NUMERO_LOTE")},
        {{QStringLiteral("data_abate"), valor("DATA_ABATE")},
         {QStringLiteral("id_linha"), valor("ID_LINHA_PRODUCAO_ABATE")}},
        1, 1);
    if (escolhido.isNull()) return;
    escreve("NUMERO_LOTE", escolhido);
    DBEditLoteAbateExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::habilitaRecepcao(bool certificadoDaRecepcao) {
    const bool relaciona = parametro("RELACIONA_RECEPCAO_COM_OP").toDouble() == 1 &&
                           parametro("CERTIFICADO_RECEPCAO_ETIQUETA").toDouble() == 1;
    const bool recepcao = relaciona || programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 1;
    DBEdit6->setEnabled(recepcao);
    pinta(DBEdit6, recepcao);
    b_pesquisarecepcao->setEnabled(recepcao);
    const bool certificado = !certificadoDaRecepcao && relaciona;
    edtNumeroCertificado->setEnabled(certificado);
    pinta(edtNumeroCertificado, certificado);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::DBEdit6Exit() {
    if (!MainTable) return;
    auto rastreioLivre = [this](bool on) {
        edtRastreamento->setEnabled(on);
        btnRastreamento->setEnabled(on);
        pinta(edtRastreamento, on);
    };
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
        return;
    }
    auto lido = [&q](const char* f) {
        const db::Field& c = q.fieldByName(QString::fromLatin1(f));
        return c.isNull() ? QVariant() : c.value();
    };
    escreve("NOME_FORNECEDOR", lido("nome"));
    escreve("PECUARISTA", lido("pecuarista"));
    escreve("PECUARISTA_GRID", lido("pecuarista_grid"));
    if (valor("SIF").isNull()) escreve("SIF", lido("sif"));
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
    if (rastreada) {
        edtSif->setEnabled(false);
        edtNumeroCertificado->setEnabled(false);
        rastreioLivre(true);
    } else {
        edtSif->setEnabled(!vProssuiProducao && orgao.isEmpty());
        rastreioLivre(!orgao.isEmpty());
        if (orgao.isEmpty()) escreve("ID_RECEPCAO_ITEM_RASTREADO", QVariant());
    }
    edtRastreamentoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::edtRastreamentoExit() {
    const char* rastreados[] = {"CODIGO_PRODUTO_RASTREADO", "DESCRICAO_PRODUTO_RASTREADO", "SIF_RASTREADO",
                                "DATA_PRODUCAO_RASTREADO",  "DATA_VALIDADE_RASTREADO",     "LOTE_RASTREADO"};
    if (numero("ID_RECEPCAO_ITEM_RASTREADO") == 0) {
        for (const char* f : rastreados)
            escreve(f, QVariant());
        return;
    }
    if (texto("CODIGO_PRODUTO").isEmpty()) {
        ui::warning(tr("Atenção! Informe o produto."));
        ui::silentAbort();
    }
    db::Query q;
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
