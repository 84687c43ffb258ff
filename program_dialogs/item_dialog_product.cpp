// The item dialog's product field: its search, the check of the product's origin, the defaults
// the item takes from the product registry, and the registry's lock on the label settings.
#include "program_dialogs/item_dialog.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/u_telva.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

#include <optional>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

// Takes an item's product from a typed or searched code to a filled row. Gaining focus stores the
// code in vOldProduto; leaving the field reopens Q_Produto, checks the code, copies registry
// values and compares with vOldProduto to decide what a new product must reset. The search and the
// check share one SQL builder. Label settings are then compared with the registry and locked where
// they agree. These steps and the language check read the same Q_Produto, so a changed code needs
// it reopened first.
bool TF_ProgramacaoOrdemProducaoDetalheItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBEdit4 && event->type() == QEvent::FocusIn) DBEdit4Enter();
    // The event is only observed; returning true here would stop it from reaching the field.
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit4Enter() {
    vOldProduto = numero("CODIGO_PRODUTO");
}

// Puts Q_Produto on the item's present code and company. produto() reads the row fetched here, so
// this call has to come before any registry value is used for a changed code.
void TF_ProgramacaoOrdemProducaoDetalheItem::reabreProduto() {
    Q_Produto.close();
    Q_Produto.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(valor("CODIGO_PRODUTO"));
    Q_Produto.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(valor("CODIGO_EMPRESA"));
    Q_Produto.open();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::reabreIdioma(const QVariant& sequencialProduto) {
    Q_Idioma.close();
    Q_Idioma.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(sequencialProduto);
    Q_Idioma.open();
}

// Each placeholder gets its value in the same branch that writes it, so callers can bind all of
// valores without knowing which conditions applied. The text must keep ending inside the WHERE
// clause: validaOrigemProduto appends one more AND, which an ORDER BY here would break.
QStringList
TF_ProgramacaoOrdemProducaoDetalheItem::montaSqlPesquisaProduto(QMap<QString, QVariant>& valores) const {
    const bool rendimento = LeConfiguracao(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1;
    QStringList sql{QStringLiteral("SELECT DISTINCT p.codigo_produto \"%1\", p.descricao \"%2\"")
                        .arg(tr("Código"), tr("Descrição")),
                    QStringLiteral("  FROM telva_ven.produto p"),
                    QStringLiteral("  JOIN telva_ven.linha l ON l.sequencial_linha = p.sequencial_linha"),
                    QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material")};
    // The family condition below uses the alias f, so it has to stay under the same setting as
    // these joins.
    if (rendimento)
        sql << QStringLiteral("  JOIN telva_pcp.grupo g ON g.id_grupo = p.id_grupo")
            << QStringLiteral("  JOIN telva_pcp.familia f ON f.id_familia = g.id_familia");
    sql << QStringLiteral(" WHERE m.tipo_material = 'P'")
        << QStringLiteral("   AND l.Origem IN ('P','M', 'E', 'I', 'T')");
    if (rendimento) {
        sql << QStringLiteral("   AND p.id_grupo IS NOT NULL");
        // The family typed on the program is a value of the statement, never part of its text.
        if (!programa("CODIGO_FAMILIA").isNull()) {
            // A product marked as belonging to several families is compared with its own code and
            // passes; the others must match the program. With family 7 on the program, an unmarked
            // product of family 9 is left out. A null mark counts as 0.
            sql << QStringLiteral(
                "   AND f.codigo_familia = CASE WHEN COALESCE(p.pertence_varias_familias, 0) = 1"
                " THEN f.codigo_familia ELSE :codigo_familia END");
            valores.insert(QStringLiteral("codigo_familia"), programa("CODIGO_FAMILIA"));
        }
    }
    if (programa("ID_ORDEM_VENDA").toDouble() != 0) {
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM TELVA_VEN.ORDEM_VENDA_ITEM OVI")
            << QStringLiteral("                WHERE OVI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO")
            << QStringLiteral("                  AND OVI.ID_ORDEM_VENDA = :id_ordem_venda)");
        valores.insert(QStringLiteral("id_ordem_venda"), programa("ID_ORDEM_VENDA"));
    }
    return sql;
}

// vOldProduto is reset after the search, not before it, because focus entering DBEdit4 runs
// DBEdit4Enter and would store the current code again. The exit handler is called directly, since
// choosing a product does not leave the field.
void TF_ProgramacaoOrdemProducaoDetalheItem::b_produtoClick() {
    DBEdit4->setFocus(Qt::OtherFocusReason);
    QMap<QString, QVariant> valores;
    const QStringList sql = montaSqlPesquisaProduto(valores);
    const QVariant escolhido = pesquisar(sql, valores, 2, 3);
    if (escolhido.isNull()) return;
    // A product chosen again counts as changed: its whole path runs.
    vOldProduto = 0;
    item("CODIGO_PRODUTO").setValue(escolhido);
    DBEdit4Exit();
}

// Passes at once unless the program's ORIGEM is 'P'. Otherwise the first query looks for a line
// origin that is not allowed, to give it its own message, and the second runs the search's
// statement narrowed to this code. A refused code is cleared with its name, and the caller must
// stop there.
bool TF_ProgramacaoOrdemProducaoDetalheItem::validaOrigemProduto() {
    if (programaTexto("ORIGEM") != QLatin1String("P")) return true;
    const QVariant codigo = valor("CODIGO_PRODUTO");
    db::Query origem;
    origem.setSql({QStringLiteral("SELECT /*PRG# 7180*/ 1"), QStringLiteral("  FROM telva_ven.produto p"),
                   QStringLiteral("  JOIN telva_ven.linha l ON l.sequencial_linha = p.sequencial_linha"),
                   QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material"),
                   QStringLiteral(" WHERE m.tipo_material = 'P'"),
                   QStringLiteral("   AND l.origem NOT IN ('P', 'M', 'E', 'I', 'T')"),
                   QStringLiteral("   AND p.codigo_produto = :codigo_produto")});
    origem.paramByName(QStringLiteral("codigo_produto")).setValue(codigo);
    origem.open();
    // No row is the good result, as the query looks for a product that breaks the rule. An unknown
    // code gives no row either, nor does a line with a null origem, because NOT IN is not true for
    // null; the second query refuses both.
    bool valido = origem.isEmpty();
    if (!valido) {
        ui::error(
            tr("Operação não permitida! \rA linha informada no cadastro do produto não é de origem Miúdos, "
               "Tendal, Embutidos e Industrializados."),
            tr("Programação de Produção"));
    } else {
        QMap<QString, QVariant> valores;
        QStringList sql = montaSqlPesquisaProduto(valores);
        sql << QStringLiteral("   AND p.codigo_produto = :codigo_produto");
        db::Query busca;
        busca.setSql(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            busca.paramByName(it.key()).setValue(it.value());
        busca.paramByName(QStringLiteral("codigo_produto")).setValue(codigo);
        busca.open();
        valido = !busca.isEmpty();
        if (!valido)
            ui::error(
                tr("Produto não cadastrado para a familia de rendimento! Verifique o cadastro de produto ou "
                   "linha."));
    }
    if (!valido) {
        define("CODIGO_PRODUTO", {});
        define("NOME_PRODUTO", {});
    }
    return valido;
}

// Does nothing outside edit and insert, since it writes to the item. The registry row is fetched
// first, then the code is checked, then defaults are copied: some at each exit, some only while
// inserting, some only for a changed product. Where silentAbort is called, the handler ends and
// vOldProduto is not updated.
void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit4Exit() {
    if (!editando()) return;
    TF_ProgramacaoOrdemProducaoDetalhe* ed = editor();
    reabreProduto();
    if (!DBEdit4->text().trimmed().isEmpty() && !validaOrigemProduto()) ui::silentAbort();
    // Must be taken before vOldProduto is overwritten at the end. After a search vOldProduto is 0,
    // so choosing 150 again over 150 still counts as a change.
    const bool mudou = numero("CODIGO_PRODUTO") != vOldProduto;

    if (!Q_Produto.isEmpty()) {
        db::Query origem;
        origem.setSql({QStringLiteral("SELECT /*PRG# 7180*/ origem"),
                       QStringLiteral("  FROM telva_ven.linha l"),
                       QStringLiteral(" WHERE l.sequencial_linha = :sequencial_linha")});
        origem.paramByName(QStringLiteral("sequencial_linha")).setValue(produto("SEQUENCIAL_LINHA"));
        origem.open();
        // This stands before the copies, so a line without an origin leaves the item's registry
        // fields as they were.
        if (origem.isEmpty() || origem.field(0).asString().isEmpty()) {
            ui::error(tr("Não existe origem linha cadastrado para linha: ") +
                      Q_Produto.fieldByName(QStringLiteral("CODIGO_LINHA")).asString());
            ui::silentAbort();
        }
        define("NOME_PRODUTO", produto("DESCRICAO"));
        define("SEQUENCIAL_PRODUTO", produto("SEQUENCIAL_PRODUTO"));
        define("RENDIMENTO_PRODUTO", produto("RENDIMENTO_PADRAO"));
        define("CALCULA_VALIDADE_SOBRE", produto("CALCULA_VALIDADE_SOBRE"));
        define("PERMITE_PRODUCAO_ENCOMENDA", produto("PERMITE_PRODUCAO_ENCOMENDA"));
        DBCheckEnderecar->setEnabled(produtoNumero("ENDERECAR_AUTOMATICAMENTE") == 0);
        define("ENDERECAR_AUTOMATICAMENTE", produto("ENDERECAR_AUTOMATICAMENTE"));
        // The address columns are written or cleared as a set; without the clearing, a product
        // that has no address would keep the previous one's.
        const bool endereco = produtoNumero("ID_ENDERECO_ALMOXARIFADO") != 0;
        for (const char* c : {"ID_ENDERECO_ALMOXARIFADO", "DESCRICAO_ENDERECO", "CODIGO_ENDERECO"})
            define(c, endereco ? produto(c) : QVariant());
        const bool camara = produtoNumero("CODIGO_CAMARA") != 0;
        for (const char* c : {"CODIGO_CAMARA", "DESCRICAO_CAMARA"})
            define(c, camara ? produto(c) : QVariant());
        // While inserting, a registration already on the item is kept; in edit the registry's
        // value replaces it.
        if (texto("REGISTRO_ROTULO").isEmpty() || MainTable->state() == db::DataSetState::Edit)
            define("REGISTRO_ROTULO", produto("REGISTRO_ROTULO"));
        reabreIdioma(produto("SEQUENCIAL_PRODUTO"));

        // An item being edited skips these defaults. While inserting they are written at each exit
        // of the field, even when the code is the same.
        if (inserindo()) {
            const double variacao = parametro("percentual_variacao_peso").toDouble();
            define("PERCENTUAL_VARIACAO_EMBALAGEM", parametro("percentual_variacao_peso"));
            const double bruto = produtoNumero("PESO_BRUTO");
            // Each limit comes from the registry if set there, otherwise from the gross weight and
            // the variation. A weight of 20 with a variation of 5 gives 20 - 20 * 5 / 100 = 19 as
            // the minimum and 21 as the maximum. A registry limit of 0 is not null and is used as
            // it stands.
            define("LIMITE_MINIMO_PESO", produto("LIMITE_PESO_MINIMO").isNull()
                                             ? QVariant(bruto - bruto * variacao / 100)
                                             : produto("LIMITE_PESO_MINIMO"));
            define("LIMITE_MAXIMO_PESO", produto("LIMITE_PESO_MAXIMO").isNull()
                                             ? QVariant(bruto + bruto * variacao / 100)
                                             : produto("LIMITE_PESO_MAXIMO"));
            const bool pecas = !Q_Linha.isEmpty() &&
                               Q_Linha.fieldByName(QStringLiteral("INFORMAR_QTDE_PECAS")).asFloat() != 0;
            define("QTD_MINIMA_PECAS", pecas ? produto("QUANTIDADE_MINIMA_PECAS") : QVariant(1.0));
            define("QTD_MAXIMA_PECAS", pecas ? produto("QUANTIDADE_MAXIMA_PECAS") : QVariant(1.0));
            define("FATOR_RASTREABILIDADE_DESOSSA", produto("FATOR_RASTREABILIDADE_DESOSSA"));
            QVariant idioma = produto("ID_IDIOMA_ETIQUETA");
            if (idioma.isNull() && !Q_Idioma.isEmpty())
                idioma = Q_Idioma.fieldByName(QStringLiteral("ID_IDIOMA")).value();
            define("ID_IDIOMA", idioma);
            DBEdit2Exit();
            if (!produto("FORMATO_PADRAO_DATA").toString().isEmpty())
                define("FORMATO_DATA_ETIQUETA", produto("FORMATO_PADRAO_DATA"));
            define("DIAS_VALIDADE", produto("DIAS_VALIDADE"));
        }

        if (mudou) {
            // The customer order belonged to the previous product.
            define("SEQUENCIAL_PEDIDO", {});
            define("RAZAO_SOCIAL_CLIENTE", {});
        }
        QWidget* frontais[] = {DBEdit3,
                               b_layoutP,
                               lbLayoutProducao,
                               edtLayoutEtiquetaSecundaria,
                               btnLayoutEtiquetaSecundaria,
                               lbLayoutEtiquetaSecundaria};
        if (valor("ID_LAYOUT_EXP").isNull() || mudou) {
            if (programa("ID_ORDEM_VENDA").toDouble() != 0) {
                Q_Layout_Exp_OV.close();
                Q_Layout_Exp_OV.paramByName(QStringLiteral("id_ordem_venda"))
                    .setValue(programa("ID_ORDEM_VENDA"));
                Q_Layout_Exp_OV.paramByName(QStringLiteral("sequencial_produto"))
                    .setValue(produto("SEQUENCIAL_PRODUTO"));
                Q_Layout_Exp_OV.open();
                if (!Q_Layout_Exp_OV.isEmpty()) {
                    const db::Field& layout = Q_Layout_Exp_OV.fieldByName(QStringLiteral("layout_testeira"));
                    if (layout.isNull()) {
                        for (QWidget* w : frontais)
                            w->setEnabled(true);
                    } else {
                        if (Q_Layout_Exp_OV.fieldByName(QStringLiteral("ativo")).asFloat() == 0) {
                            ui::error(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                                          .arg(layout.asString()));
                            DBEdit3->setFocus(Qt::OtherFocusReason);
                            ui::silentAbort();
                        }
                        define("ID_LAYOUT_EXP", layout.value());
                        define("DESCRICAO_LAYOUT",
                               Q_Layout_Exp_OV.fieldByName(QStringLiteral("descricao_layout")).value());
                        for (QWidget* w : frontais)
                            w->setEnabled(false);
                    }
                }
            } else if (!vAtivaCadProdutoSuprimento) {
                // A null ATIVO passes, and so does a product without a layout, as there is nothing
                // to refuse.
                if (!produto("ATIVO").isNull() && produtoNumero("ATIVO") == 0 &&
                    produtoNumero("ID_LAYOUT_EXP") != 0) {
                    ui::error(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                                  .arg(Q_Produto.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asString()));
                    DBEdit3->setFocus(Qt::OtherFocusReason);
                    ui::silentAbort();
                }
                define("ID_LAYOUT_EXP", produto("ID_LAYOUT_EXP"));
                define("DESCRICAO_LAYOUT", produto("DESC_LAYOUT"));
                habilitaPar(DBEdit3, b_layoutP, valor("ID_LAYOUT_EXP").isNull());
            }
        }
        if (mudou) {
            define("ID_IDIOMA", produto("ID_IDIOMA_ETIQUETA"));
            DBEdit2Exit();
            // Pairs each item column with its registry column, as the names differ for some
            // layouts. The Reprocesso layout is not among them, so a change of product leaves it
            // alone.
            const struct {
                const char* coluna;
                const char* registro;
                Layout layout;
                QWidget* campo;
                QWidget* botao;
            } copias[] = {
                {"ID_LAYOUT_EXP", "ID_LAYOUT_TEST_PADRAO", Layout::Padrao, DBEdit3, b_layoutP},
                {"ID_LAYOUT_EXP_SECUNDARIO", "ID_LAYOUT_TEST_SECUNDARIO", Layout::Secundario,
                 edtLayoutEtiquetaSecundaria, btnLayoutEtiquetaSecundaria},
                {"ID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_ETQ_INTERNA", Layout::Interna, edtLayoutEtiquetaInterna,
                 btnLayoutEtiquetaInterna},
                {"ID_LAYOUT_ETQ_INTERNA_SEC", "ID_LAYOUT_ETQ_INTERNA_SEC", Layout::InternaSecundaria,
                 EdtLayoutEtiquetaInternaSecundaria, BtnEtiquetaInternaSecundaria},
                {"ID_LAYOUT_ETIQUETA_PALLET", "ID_LAYOUT_ETQ_PALLET", Layout::Pallet, edtLayoutEtiquetaPallet,
                 btnLayoutEtiquetaPallet},
            };
            // The value is copied first because layoutExit checks what the item holds and fills in
            // its description. The field then takes input only where the registry has no layout.
            for (const auto& c : copias) {
                define(c.coluna, produto(c.registro));
                layoutExit(c.layout);
                habilitaPar(c.campo, c.botao, produto(c.registro).isNull());
            }
            define("TARA_TERCIARIA", produto("TARA_TERCIARIA"));
            define("TARA_PRIMARIA", produto("TARA_EMBALAGEM"));
            define("TARA_SECUNDARIA", produto("TARA_CAIXA"));
        }
        exibeValidade();
        carregaFichaTecnica();
    } else {
        // An unknown code leaves no product behind; the save says so.
        for (const char* c :
             {"NOME_PRODUTO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_PEDIDO", "RAZAO_SOCIAL_CLIENTE"})
            define(c, {});
    }

    if (!DBEdit4->text().trimmed().isEmpty()) {
        bloqueiaCamposCadastroProduto();
        // A priority is asked for only when a product is known and either none is set or the
        // product changed, so one already given survives a visit to the field that changes
        // nothing.
        if (ed && numero("SEQUENCIAL_PRODUTO") != 0 && (numero("PRIORIDADE_PRODUCAO") == 0 || mudou))
            define("PRIORIDADE_PRODUCAO",
                   double(ed->geraPrioridadeProducao(numero("ID_TABELA_PCP"), numero("ID_ITEM_TABELA_PCP"),
                                                     numero("SEQUENCIAL_PRODUTO"))));
    }
    exibePedidoEncomenda();
    Q_Valida_Produto.close();
    Q_Valida_Produto.open();
    vOldProduto = numero("CODIGO_PRODUTO");
    // Kept last, because the enabling above may have reopened a control that must not take input
    // yet.
    travaPendentes();
}

// Tests the item's values, not the registry's, so it has to run after the defaults are copied.
// Filled fields are locked and empty ones are left as they were.
void TF_ProgramacaoOrdemProducaoDetalheItem::bloqueiaCamposCadastroProduto() {
    if (!vAtivaCadProdutoSuprimento) return;
    if (!texto("FORMATO_DATA_ETIQUETA").isEmpty()) DBComboBox1->setEnabled(false);
    if (!texto("REGISTRO_ROTULO").isEmpty()) DBEdit21->setEnabled(false);
    if (!texto("CODIGO_CAMARA").isEmpty()) DBEdit_Camara->setEnabled(false);
    if (!texto("CODIGO_ENDERECO").isEmpty()) DBEdit_Endereco->setEnabled(false);
    // Null is the test here, not zero: a stored 0 is an answer too and locks the box.
    if (!valor("ENDERECAR_AUTOMATICAMENTE").isNull()) DBCheckEnderecar->setEnabled(false);
    chkModificarTara->setEnabled(true);
    sincronizaEtiquetasProduto();
    travaPendentes();
}

// Needs edit or insert because its checks write to the item. The registry row is fetched again, so
// the comparison does not depend on what an earlier step left in Q_Produto.
void TF_ProgramacaoOrdemProducaoDetalheItem::sincronizaEtiquetasProduto() {
    if (!editando()) return;
    reabreProduto();
    const struct {
        const char* coluna;
        const char* registro;
        QWidget* campo;
        QWidget* botao;
        std::optional<Layout> layout; // none: the language
    } pares[] = {
        {"ID_IDIOMA", "ID_IDIOMA_ETIQUETA", DBEdit2, b_idioma, std::nullopt},
        {"ID_LAYOUT_EXP", "ID_LAYOUT_TEST_PADRAO", DBEdit3, b_layoutP, Layout::Padrao},
        {"ID_LAYOUT_EXP_SECUNDARIO", "ID_LAYOUT_TEST_SECUNDARIO", edtLayoutEtiquetaSecundaria,
         btnLayoutEtiquetaSecundaria, Layout::Secundario},
        {"ID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_ETQ_INTERNA", edtLayoutEtiquetaInterna, btnLayoutEtiquetaInterna,
         Layout::Interna},
        {"ID_LAYOUT_ETQ_INTERNA_SEC", "ID_LAYOUT_ETQ_INTERNA_SEC", EdtLayoutEtiquetaInternaSecundaria,
         BtnEtiquetaInternaSecundaria, Layout::InternaSecundaria},
        {"ID_LAYOUT_ETIQUETA_PALLET", "ID_LAYOUT_ETQ_PALLET", edtLayoutEtiquetaPallet,
         btnLayoutEtiquetaPallet, Layout::Pallet},
    };
    // When the whole item is locked and the values differ, the row is skipped entirely, so neither
    // the enabling nor the check with its message runs.
    for (const auto& p : pares) {
        const QVariant atual = valor(p.coluna);
        const QVariant registro = produto(p.registro);
        // Item 12 with registry 12 is equal and locks the pair; 12 against 15 is not. Two nulls
        // also count as different, so an empty field is not locked for lack of a registry value.
        const bool igual = !atual.isNull() && !registro.isNull() && atual.toDouble() == registro.toDouble();
        // Locked to the registry's value; an empty or other value stays free unless the item is locked.
        if (igual)
            habilitaPar(p.campo, p.botao, false);
        else if (vDesabilitaTodosCamposParaEdicao)
            continue;
        else
            habilitaPar(p.campo, p.botao, true);
        // This asks whether a layout is present, not for its number: Padrao is 0 in the enum and
        // still goes to layoutExit.
        if (p.layout)
            layoutExit(*p.layout);
        else
            DBEdit2Exit();
    }
}

} // namespace pcp
