// The checks made before an item of a program is saved: each refusal with its message and what
// it leaves behind, the allocation against the sales order, and a save that fails anywhere
// leaving the database as it was.
#include "tests/program_editor/editor_fixture.h"
#include "tests/support/fault_sweep.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "program_dialogs/item_dialog.h"

#include <QApplication>
#include <QToolButton>

#include <utility>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Program 1001 (line 101) on sales order 70 (150 kg of PICANHA 9301, 80 of ALCATRA 9302).
// Item 9301: PICANHA, 100 kg, no order of its own, priority 1, 5 kg typed as produced.
// Item 9302: PICANHA, 20 kg on order 70, priority 2, 12.5 kg produced on the scale.
// Order 71 has PICANHA and is shipped; order 72 has only ALCATRA.
const char* const kItens = R"(
    DELETE FROM telva_pcp.lote_entrada; DELETE FROM telva_pcp.item_tabela_pcp;
    DELETE FROM telva_fin.ordem_pagamento_item; DELETE FROM telva_ven.item_distribuicao_producao;
    DELETE FROM telva_ven.parametro_exportacao;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (930, 930, 'Cortes')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo)
        VALUES (9301, 9301, 'PICANHA', 930, 1), (9302, 9302, 'ALCATRA', 930, 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, operacao)
        VALUES (930, 1, 930, 'LOTE PADRAO', 'PR'), (931, 1, 931, 'LOTE REPROCESSO', 'RP') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES (930, 'PORTUGUES'), (931, 'INGLES')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (9301, 930), (9302, 930)
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (930, 'TESTEIRA', 1), (931, 'VELHA', 0)
        ON CONFLICT DO NOTHING;
    UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL;
    UPDATE telva_pcp.linha_producao SET possui_etapas_producao = 0, lote_abate_etiqueta = 0;
    UPDATE telva_pcp.parametros SET dias_limite_prod_retroativa = NULL;
    UPDATE telva.config_telva SET estoque_on_line = 0;
    DELETE FROM telva_pcp.ordem_producao; DELETE FROM telva_pcp.linha_producao_processo;
    UPDATE telva_ven.linha SET produto_exportacao = 0 WHERE sequencial_linha = 930;
    INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilograma')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
        VALUES (9301, 'PICANHA', 'KG', 'P'), (9302, 'ALCATRA', 'KG', 'P') ON CONFLICT DO NOTHING;
    UPDATE telva_ven.linha SET origem = 'P' WHERE sequencial_linha = 930;
    UPDATE telva.config_telva SET utiliza_rendimento = 0;
    UPDATE telva_ven.produto SET codigo_material = sequencial_produto, id_ficha_tecnica = NULL
     WHERE sequencial_produto IN (9301, 9302);
    DELETE FROM telva_ven.ordem_venda_contra_marca;
    DELETE FROM telva_ven.ordem_venda_item WHERE id_ordem_venda IN (70, 71, 72);
    DELETE FROM telva_ven.ordem_venda WHERE id_ordem_venda IN (70, 71, 72);
    DELETE FROM telva_ven.forma_pagamento_exportacao WHERE id_forma_pagamento_exportacao = 930;
    INSERT INTO telva_ven.forma_pagamento_exportacao (id_forma_pagamento_exportacao, descricao, percentual_adiantamento)
        VALUES (930, 'ANTECIPADO 30', 30);
    INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, situacao_conclusao_expedicao)
        VALUES (70, 1, 'CHINA 70', 0), (71, 1, 'CHILE 71', 1), (72, 1, 'PERU 72', 0);
    INSERT INTO telva_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade,
                                            valor_unitario)
        VALUES (701, 70, 9301, 150, 10), (702, 70, 9302, 80, 10), (711, 71, 9301, 10, 10), (721, 72, 9302, 10, 10);
    UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = 70 WHERE id_tabela_pcp = 1001;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           id_parametro_lote, id_idioma, situacao, tipo_unidade_medida,
                                           quantidade_produzir, quantidade_produzida, id_ordem_venda,
                                           prioridade_producao, qtd_minima_pecas, qtd_maxima_pecas,
                                           limite_minimo_peso, limite_maximo_peso)
        VALUES (9301, 1001, 1, 9301, 930, 930, 'A', 'P', 100, 5, NULL, 1, 1, 10, 1, 30),
               (9302, 1001, 1, 9301, 930, 930, 'A', 'P', 20, NULL, 70, 2, 1, 10, 1, 30);
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                        producao, peso)
        VALUES (1, 1001, 9302, 9301, 1, 12.5);
)";

// Address 930 blocked for cleaning, then for maintenance, and still blocked after an unblocking
// entry was recorded.
const char* const kEnderecoBloqueado = R"(
    INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (930, 1, 'CAMARAS')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.camara (id_camara, codigo_camara, descricao) VALUES (930, 930, 'CAMARA 1')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, busca,
                                                 situacao)
        VALUES (930, 930, 930, 'A-01', 'B') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao)
        VALUES (930, 'LIMPEZA'), (931, 'MANUTENCAO') ON CONFLICT DO NOTHING;
    DELETE FROM telva_mat.historico_bloqueio_endereco;
    INSERT INTO telva_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data, tipo,
                                                      id_motivo_bloqueio_endereco)
        VALUES (930, '2026-01-01', 'B', 930), (930, '2026-01-02', 'B', 931), (930, '2026-01-03', 'D', NULL);
)";

// Line 101 in steps: cutting (group G1, weighed out automatically), packing after it in G1,
// freezing in G2.
const char* const kEtapas = R"(
    UPDATE telva_pcp.linha_producao SET possui_etapas_producao = 1 WHERE id_linha_producao = 101;
    INSERT INTO telva_pcp.processo (id_processo, descricao)
        VALUES (930, 'CORTE'), (931, 'EMBALAGEM'), (932, 'CONGELAMENTO') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia, pesagem_saida,
                                                   agrupar)
        VALUES (101, 930, 1, 'A', 'G1'), (101, 931, 2, 'M', 'G1'), (101, 932, 3, 'M', 'G2');
    INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao) VALUES (930, 'FICHA PICANHA')
        ON CONFLICT DO NOTHING;
    DELETE FROM telva_pcp.ficha_tecnica_item WHERE id_ficha_tecnica = 930;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 930 WHERE sequencial_produto = 9301;
)";

const char* const kLinhasItens =
    "SELECT string_agg(id_item_tabela_pcp || ':' || sequencial_produto || ':' || quantidade_produzir || ':' "
    "||"
    " coalesce(quantidade_produzida::text, '-') || ':' || coalesce(id_ordem_venda::text, '-'), ' '"
    " ORDER BY id_item_tabela_pcp) FROM telva_pcp.item_tabela_pcp";
const char* const kComoLido = "9301:9301:100.000:5.000:- 9302:9301:20.000:-:70";

class ItemChecksTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kItens);
    }
    // The editor on program 1001 as "&Altera" shows it (without its modal loop), on the item.
    Query& abreEditor(double item) {
        screen_.reset();
        openScreen(101);
        EXPECT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        auto& ed = editor();
        ed.MainTable = &screen_->MainTable;
        ed.show();
        Query& itens = ed.Q_ItemTabelaPCP;
        EXPECT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), item));
        return itens;
    }
    // ... with the item in editing, as the grid and the editor's own posts leave it.
    Query& abreItem(double item) {
        Query& itens = abreEditor(item);
        itens.edit();
        return itens;
    }
    // The item opened in the item dialog with "&Modifica", as the user does; `na` runs while
    // the dialog shows (the item in editing) and returns the dialog's result.
    void noDialogo(double item,
                   const std::function<void(TF_ProgramacaoOrdemProducaoDetalheItem&, Query&)>& na) {
        Query& itens = abreEditor(item);
        bool mostrou = false;
        modal_.expect([&](QDialog& d) {
            mostrou = true;
            // Nothing focused: the test types into the record, not into a field left later.
            if (QWidget* w = d.focusWidget()) w->clearFocus();
            na(dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheItem&>(d), itens);
            return 0;
        });
        ASSERT_TRUE(editor().b_modificaItem->isEnabled());
        editor().b_modificaItem->click();
        EXPECT_TRUE(mostrou);
    }
    // "&Grava" of the dialog; false when something was refused or failed.
    static bool grava(TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        d.B_Grava->click();
        return !d.isVisible();
    }
    static platform::db::Field& f(Query& q, const char* name) {
        return q.fieldByName(QString::fromLatin1(name));
    }
    static bool posta(Query& q) {
        return platform::ui::guarded([&] { q.post(); });
    }
};

struct Recusa {
    const char* caso;
    std::string sql; // the plant around the item, besides kItens
    double item;
    bool dialogo;
    std::function<void(Query&)> muda;
    MessageKind kind;
    const char* title;
    std::string text;
    // The item after the refusal: still in editing, unless the step cancelled it.
    platform::db::DataSetState estado = platform::db::DataSetState::Edit;
    // The dialog's field the refusal moves the focus to, when it names one.
    const char* foco = nullptr;
};

void set(Query& q, const char* name, const QVariant& v) {
    q.fieldByName(QString::fromLatin1(name)).setValue(v);
}

TEST_F(ItemChecksTest, EachCheckRefusesWithItsMessageAndWritesNothing) {
    using S = platform::db::DataSetState;
    const auto dia = [](int dias) {
        return QDateTime(
            QDate::fromString(QString::fromStdString(committed("SELECT to_char(current_date + " +
                                                               std::to_string(dias) + ", 'YYYY-MM-DD')")),
                              Qt::ISODate),
            QTime(8, 0));
    };
    // The program is dated today; two days back is as far as production may go.
    const std::string limiteRetroativo = committed("SELECT to_char(current_date - 2, 'DD/MM/YYYY')");
    const QDateTime tresDiasAtras = dia(-3);
    const std::vector<Recusa> casos{
        {"counter-mark required", "", 9301, false,
         [](Query& q) { set(q, "EXIGE_CONTROLE_CONTRA_MARCA", 1.0); }, MessageKind::Warning, "",
         "ATENÇÃO!  É necessário informar a Contra Marca. Por favor verifique."},
        {"priority missing in the dialog", "", 9301, true,
         [](Query& q) { set(q, "PRIORIDADE_PRODUCAO", QVariant()); }, MessageKind::Warning, "",
         "ATENÇÃO!  É necessário informar a prioridade de produção. Por favor verifique."},
        {"priority taken", "", 9301, false, [](Query& q) { set(q, "PRIORIDADE_PRODUCAO", 2.0); },
         MessageKind::Error, "",
         "ATENÇÃO! Já existe um produto \"9301\" com a prioridade \"2\" cadastrado para está ordem de "
         "produção. Por "
         "favor verifique."},
        {"minimum pieces", "", 9301, false, [](Query& q) { set(q, "QTD_MINIMA_PECAS", 0.0); },
         MessageKind::Warning, "Atenção",
         "Atenção! Quantidade mínima peças não informada na Aba Parâmetros Adicionais"},
        {"maximum weight", "", 9301, false, [](Query& q) { set(q, "LIMITE_MAXIMO_PESO", QVariant()); },
         MessageKind::Warning, "Atenção",
         "Atenção! Limite Peso Máximo não informado na Aba Parâmetros Adicionais."},
        {"label before slaughter", "", 9301, false,
         [](Query& q) {
             set(q, "DATA_ABATE", QDateTime(QDate(2026, 3, 2), QTime()));
             set(q, "DATA_ETIQUETA", QDateTime(QDate(2026, 3, 1), QTime()));
         },
         MessageKind::Warning, "Atenção",
         "Atenção! Data Etiqueta inválida! A Data deve ser igual ou maior que a Data de Abate."},
        {"production before slaughter", "", 9301, false,
         [](Query& q) {
             set(q, "DATA_ABATE", QDateTime(QDate(2026, 3, 2), QTime()));
             set(q, "DATA_PRODUCAO", QDateTime(QDate(2026, 3, 1), QTime()));
         },
         MessageKind::Warning, "Atenção",
         "Atenção! Data de Produção inválida! A Data deve ser igual ou maior que a Data de Abate."},
        {"both dates before slaughter: the label's told first", "", 9301, false,
         [](Query& q) {
             set(q, "DATA_ABATE", QDateTime(QDate(2026, 3, 2), QTime()));
             set(q, "DATA_ETIQUETA", QDateTime(QDate(2026, 3, 1), QTime()));
             set(q, "DATA_PRODUCAO", QDateTime(QDate(2026, 3, 1), QTime()));
         },
         MessageKind::Warning, "Atenção",
         "Atenção! Data Etiqueta inválida! A Data deve ser igual ou maior que a Data de Abate."},
        // Told before the missing pallet quantity.
        {"pallet label on a line with slaughter lots",
         "UPDATE telva_pcp.linha_producao SET lote_abate_etiqueta = 1 WHERE id_linha_producao = 101", 9301,
         false, [](Query& q) { set(q, "IMPRIME_ETIQUETA_PALLET", 1.0); }, MessageKind::Warning, "Atenção",
         "Atenção! Não é possível utilizar impressão de etiqueta Pallet em uma Linha de Produção com o "
         "Controle de Lote Abate ativo!"},
        {"pallet label without quantity", "", 9301, false,
         [](Query& q) { set(q, "IMPRIME_ETIQUETA_PALLET", 1.0); }, MessageKind::Warning, "Atenção",
         "Atenção! Foi marcado para gerar Etiqueta Pallet porém não foi informado a quantidade de produção!"},
        {"automatic address without address", "", 9301, false,
         [](Query& q) { set(q, "ENDERECAR_AUTOMATICAMENTE", 1.0); }, MessageKind::Warning, "Atenção",
         "Atenção! Foi marcado para Endereçar Automaticamente porém não foi informado o Endereço!"},
        {"nothing to produce", "", 9301, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 0.0); },
         MessageKind::Warning, "Atenção",
         "Atenção! Informe valor maior que zero no campo \"Quantidade a Produzir\"!"},
        // The address's situation says it is blocked; the newest blocking names the reason.
        {"blocked address", kEnderecoBloqueado, 9301, false,
         [](Query& q) {
             set(q, "ENDERECAR_AUTOMATICAMENTE", 1.0);
             set(q, "ID_ENDERECO_ALMOXARIFADO", 930.0);
         },
         MessageKind::Warning, "",
         "ATENÇÃO!  Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"MANUTENCAO\" !"},
        {"label date past the line's horizon",
         "UPDATE telva_pcp.linha_producao SET dias_futuro_data_etiqueta = 3", 9301, false,
         [](Query& q) {
             set(q, "DATA_PRODUCAO", QDateTime(QDate(2026, 3, 1), QTime(23, 0)));
             set(q, "DATA_ETIQUETA", QDateTime(QDate(2026, 3, 5), QTime(1, 0)));
         },
         MessageKind::Warning, "Atenção",
         "Data Etiqueta não pode ser maior que ( 3) dias da Data Produção, conforme parametrizado na Linha "
         "de "
         "Produção. Verifique! "},
        {"no language", "", 9301, false, [](Query& q) { set(q, "ID_IDIOMA", QVariant()); },
         MessageKind::Warning, "", "Atenção! Informe o Idioma na aba \"Layout Etiquetas\""},
        {"language not registered for the product", "", 9301, false,
         [](Query& q) { set(q, "ID_IDIOMA", 931.0); }, MessageKind::Warning, ".:: Advertência ::.",
         " Operação não permitida!\rÉ necessário cadastrar o idioma 931 no cadastro de produtos."},
        {"no distribution for the plant", "INSERT INTO telva_ven.parametro_exportacao VALUES (1, 1)", 9301,
         false, [](Query&) {}, MessageKind::Warning, ".:: Advertência ::.",
         "Não existe Distribuição de Produção cadastrada para a empresa (1)\rAcesse os cadastros de \"Ordem "
         "de "
         "Venda\" e \"Distribuição de Produção de Venda\" para poder continuar."},
        {"more than distributed",
         "INSERT INTO telva_ven.parametro_exportacao VALUES (1, 1);"
         "INSERT INTO telva_ven.item_distribuicao_producao (id_ordem_venda, codigo_empresa, "
         "sequencial_produto,"
         " quantidade) VALUES (70, 1, 9301, 150)",
         9301, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 151.0); }, MessageKind::Warning,
         ".:: Advertência ::.",
         "A quantidade distribuida na Ordem de Venda (150) é menor do que a quantidade a produzir "
         "informada(151)"},
        {"advance without a payment order",
         "UPDATE telva_ven.ordem_venda SET id_forma_pagamento_exportacao = 930 WHERE id_ordem_venda = 70",
         9301, false, [](Query&) {}, MessageKind::Warning, ".:: Advertência ::.",
         "Ordem Venda (70) está utilizando o Pré-Pagamento como \"Produção\" e a mesma não possui uma ordem "
         "de "
         "pagamento de adiantamento vinculada!"},
        // Nothing paid is short of the advance: 30% of (100 + 20) kg at 10.
        {"advance not paid",
         "UPDATE telva_ven.ordem_venda SET id_forma_pagamento_exportacao = 930, pre_pagamento = 'F'"
         " WHERE id_ordem_venda = 70",
         9301, false, [](Query&) {}, MessageKind::Warning, ".:: Advertência ::.",
         "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor referente ao "
         "Adiantamento pago não corresponde aos 30% conforme condição de pagamento! Valor Adiantamento "
         "Calculado "
         "R$360,00 Valor Adiantamento Pago R$0"},
        // The quantity about to be saved counts, not the stored one: 30% of (200 + 20) at 10 = 660 > 500.
        {"advance short of the new quantity",
         "UPDATE telva_ven.ordem_venda SET id_forma_pagamento_exportacao = 930, pre_pagamento = 'F'"
         " WHERE id_ordem_venda = 70;"
         "INSERT INTO telva_fin.ordem_pagamento (id_ordem_pagamento, codigo_empresa, data_emissao)"
         " VALUES (930, 1, now()) ON CONFLICT DO NOTHING;"
         "INSERT INTO telva_fin.ordem_pagamento_item (id_ordem_pagamento, tipo, id_ordem_venda, "
         "valor_vinculado)"
         " VALUES (930, 'A', 70, 500)",
         9301, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 150.0); }, MessageKind::Warning,
         ".:: Advertência ::.",
         "Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor referente ao "
         "Adiantamento pago não corresponde aos 30% conforme condição de pagamento! Valor Adiantamento "
         "Calculado "
         "R$510,00 Valor Adiantamento Pago R$500,00"},
        {"counter-mark exceeded",
         "INSERT INTO telva_ven.ordem_venda_contra_marca VALUES (930, 70, 'CM CHINA');"
         "INSERT INTO telva_ven.ordem_venda_contra_marca_item VALUES (930, 930, 701, 110);"
         "UPDATE telva_pcp.item_tabela_pcp SET id_ov_contra_marca_item = 930",
         9301, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 95.0); }, MessageKind::Error, "",
         "Atenção! A Soma dos Itens a Produzir 115,00 Kg, não pode ser maior que 110,00 Kg Informado na "
         "contra "
         "marca! "},
        {"counter-mark of another product",
         "INSERT INTO telva_ven.ordem_venda_contra_marca VALUES (930, 70, 'CM CHINA');"
         "INSERT INTO telva_ven.ordem_venda_contra_marca_item VALUES (930, 930, 702, 500);"
         "UPDATE telva_pcp.item_tabela_pcp SET id_ov_contra_marca_item = 930",
         9301, false, [](Query&) {}, MessageKind::Error, "",
         "Atenção! Produto informado no item é diferente do produto da contra marca! "},
        {"counter-mark of another order",
         "INSERT INTO telva_ven.ordem_venda_contra_marca VALUES (931, 71, 'CM CHILE');"
         "INSERT INTO telva_ven.ordem_venda_contra_marca_item VALUES (931, 931, 711, 500);"
         "UPDATE telva_pcp.item_tabela_pcp SET id_ov_contra_marca_item = 931",
         9301, false, [](Query&) {}, MessageKind::Error, "",
         "Atenção! Ordem de Venda informada no item é diferente do produto da contra marca! "},
        {"over the order's distributed total",
         "INSERT INTO telva_ven.parametro_exportacao VALUES (1, 1);"
         "INSERT INTO telva_ven.item_distribuicao_producao (id_ordem_venda, codigo_empresa, "
         "sequencial_produto,"
         " quantidade) VALUES (70, 1, 9301, 150)",
         9301, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 140.0); }, MessageKind::Information, "",
         "A quantidade a produzir ultrapassou a quantidade programada para esta Ordem de Venda!\rProgramado: "
         "160 A "
         "Programar: 130"},
        {"order changed on a produced item", "", 9302, false,
         [](Query& q) { set(q, "ID_ORDEM_VENDA", 72.0); }, MessageKind::Error, "",
         "Não é possível alterar a \"Ordem de Venda\", pois já existem itens Produzidos !!!"},
        {"less to produce than produced", "", 9302, false,
         [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 12.4); }, MessageKind::Information, "",
         " Atenção: Quantidade à produzir menor que Quantidade produzida! "},
        // Its material's newest entry is a blocking, after an older unblocking.
        {"blocked product",
         "INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilograma')"
         " ON CONFLICT DO NOTHING;"
         "INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)"
         " VALUES (930, 'PICANHA', 'KG', 'P') ON CONFLICT DO NOTHING;"
         "UPDATE telva_ven.produto SET codigo_material = 930 WHERE sequencial_produto = 9301;"
         "DELETE FROM telva_mat.historico_bloqueio_material;"
         "INSERT INTO telva_mat.historico_bloqueio_material (codigo_material, data, tipo)"
         " VALUES (930, '2026-01-01', 'D'), (930, '2026-01-02', 'B')",
         9301, false, [](Query&) {}, MessageKind::Error, "",
         "Operação não permitida. Este produto esta bloqueado: \r\nVerifique o cadastro de produtos."},
        {"product not on the order", "", 9301, false, [](Query& q) { set(q, "ID_ORDEM_VENDA", 72.0); },
         MessageKind::Error, "", "Produto inexistente nesta ordem de venda !"},
        {"order already shipped", "", 9301, false, [](Query& q) { set(q, "ID_ORDEM_VENDA", 71.0); },
         MessageKind::Warning, "", "Operação não Permitida!\r\nOrdem de Venda Expedida.", S::Browse},
        {"lot of another operation", "UPDATE telva_pcp.item_tabela_pcp SET id_parametro_lote = 931", 9301,
         true, [](Query&) {}, MessageKind::Warning, "",
         "Lote não permitido! Utilize lotes que sejam do tipo \"Produção\"."},
        {"logistics code above 9", "", 9301, true, [](Query& q) { set(q, "CODIGO_LOGISTICA", 10.0); },
         MessageKind::Information, "",
         "O valor do Campo Código Logística só pode assumir os valores de 0 à 9! "},
        {"production date before the retroactive limit",
         "UPDATE telva.config_telva SET estoque_on_line = 1;"
         "UPDATE telva_pcp.parametros SET dias_limite_prod_retroativa = 2",
         9301, true, [tresDiasAtras](Query& q) { set(q, "DATA_PRODUCAO", tresDiasAtras); },
         MessageKind::Warning, "",
         "Operação não permitida!\r\nInforme uma data de produção maior ou igual a " + limiteRetroativo +
             " (data de programação menos 2 dias)"},
        {"inactive front layout", "", 9301, true, [](Query& q) { set(q, "ID_LAYOUT_EXP", 931.0); },
         MessageKind::Error, "", "O Layout (931) encontra-se inativo! Por favor, verifique! ", S::Edit,
         "DBEdit3"},
        {"secondary layout without the standard one", "", 9301, false,
         [](Query& q) { set(q, "ID_LAYOUT_EXP_SECUNDARIO", 930.0); }, MessageKind::Error, "",
         "Não é permitido informar o Layout Testeira Secundário sem informar o Layout Testeira Padrão! Por "
         "favor, "
         "verifique! "},
        {"process missing on a line in steps", kEtapas, 9301, false, [](Query&) {}, MessageKind::Warning, "",
         "Operação não permitida! É obrigatório informar o Processo. Por favor verifique."},
        {"process not on the line", kEtapas, 9301, false, [](Query& q) { set(q, "ID_PROCESSO", 933.0); },
         MessageKind::Warning, "",
         "ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor verifique."},
        {"process of another group than the other items",
         std::string(kEtapas) +
             "UPDATE telva_pcp.item_tabela_pcp SET id_processo = 932 WHERE id_item_tabela_pcp = 9302",
         9301, false, [](Query& q) { set(q, "ID_PROCESSO", 931.0); }, MessageKind::Error, "",
         "OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) iten(s) a produzir para o Grupo de Processo "
         "\"G2\", "
         "somente é permitido incluír processos pertencentes a este grupo. Por favor verifique."},
        {"process of another group than the raw materials",
         std::string(kEtapas) +
             "INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, id_processo)"
             " VALUES (1001, 1, 932)",
         9301, false, [](Query& q) { set(q, "ID_PROCESSO", 931.0); }, MessageKind::Error, "",
         "OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) matéria(s)-prima(s) para o Grupo de Processo "
         "\"G2\", somente é permitido incluír processos pertencentes a este grupo. Por favor verifique."},
        {"after an automatic weighing the sheet has no raw material",
         std::string(kEtapas) +
             "INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica, tipo, descricao, especie)"
             " VALUES (930, 'G', 'SACO', 'E')",
         9301, false, [](Query& q) { set(q, "ID_PROCESSO", 931.0); }, MessageKind::Error, "",
         "OPERAÇÃO NÃO PERMITIDA! O Produto 9301 - PICANHA não possui nenhum item configurado como "
         "\"Matéria-Prima\" dentro da Ficha Técnica. Por favor verifique."},
        {"after an automatic weighing the sheet has two raw materials",
         std::string(kEtapas) +
             "INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica, tipo, descricao, especie)"
             " VALUES (930, 'G', 'PICANHA A', 'M'), (930, 'G', 'PICANHA B', 'M')",
         9301, false, [](Query& q) { set(q, "ID_PROCESSO", 931.0); }, MessageKind::Error, "",
         "OPERAÇÃO NÃO PERMITIDA! O Produto 9301 - PICANHA possui mais de um item configurado como "
         "\"Matéria-Prima\" dentro da Ficha Técnica. Por favor verifique."},
        {"destination line missing", "", 9301, false,
         [](Query& q) { set(q, "GERA_CONSUMO_AUTO_OP_DESTINO", 1.0); }, MessageKind::Warning, "",
         "Operação não permitida! É obrigatório informar a Linha Produção Destino. Por favor verifique."},
        {"product changed while the program runs",
         "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)"
         " VALUES (1001, now(), 'A')",
         9301, false, [](Query& q) { set(q, "SEQUENCIAL_PRODUTO", 9302.0); }, MessageKind::Error, "",
         "Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."},
        {"export product without a sales order",
         "UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL;"
         "UPDATE telva_ven.linha SET produto_exportacao = 1 WHERE sequencial_linha = 930",
         9301, true, [](Query&) {}, MessageKind::Warning, "",
         "O Produto 9301 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda "
         "para "
         "produção!"},
        {"slaughter destination counts by weight",
         "INSERT INTO telva_pec.destino_abate (id_destino_abate, sigla, descricao, controle_lote_por_op,"
         " qtde_maxima_kg_lote) VALUES (930, 'UE', 'UNIAO EUROPEIA', 1, 50) ON CONFLICT DO NOTHING;"
         "UPDATE telva_ven.ordem_venda SET id_destino_abate = 930 WHERE id_ordem_venda = 70",
         9302, false, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 51.0); }, MessageKind::Error, "",
         "Atenção! A Quantidade a Produzir não pode ser maior que a quantidade do Destino da Ordem de "
         "Venda!"},
        {"customer order not found", "", 9301, false, [](Query& q) { set(q, "SEQUENCIAL_PEDIDO", 999.0); },
         MessageKind::Warning, "", "ATENÇÃO! Pedido não localizado. Por favor verifique."},
        // 150 ordered, 20 of it on item 9302: 130 left.
        {"more than the customer order has left",
         "INSERT INTO telva_fin.cliente (codigo_cliente, razao_social) VALUES (930, 'ACOUGUE BOM')"
         " ON CONFLICT DO NOTHING;"
         "INSERT INTO telva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao, "
         "situacao)"
         " VALUES (930, 1, 930, now(), 'A') ON CONFLICT DO NOTHING;"
         "DELETE FROM telva_ven.item_pedido WHERE sequencial_pedido = 930;"
         "INSERT INTO telva_ven.item_pedido (sequencial_pedido, sequencial_produto, quantidade, "
         "produto_encomenda)"
         " VALUES (930, 9301, 150, 1);"
         "UPDATE telva_pcp.item_tabela_pcp SET sequencial_pedido = 930 WHERE id_item_tabela_pcp = 9302",
         9301, false,
         [](Query& q) {
             set(q, "SEQUENCIAL_PEDIDO", 930.0);
             set(q, "QUANTIDADE_PRODUZIR", 130.5);
         },
         MessageKind::Warning, "",
         "ATENÇÃO! A quantidade a produzir não pode ser maior que a quantidade encomenda do pedido "
         "(130,000). "
         "Por favor verifique."},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.caso);
        admin(kItens);
        if (!c.sql.empty()) admin(c.sql.c_str());
        const std::string antes = committed(kLinhasItens);
        auto recusado = [&](Query& itens, const std::function<bool()>& salva) {
            c.muda(itens);
            pcp::test::ScriptedMessages messages;
            messages.expect(c.kind, QString::fromStdString(c.text));
            EXPECT_FALSE(salva());
            EXPECT_TRUE(messages.allAnswered());
            if (!messages.shown().empty()) {
                EXPECT_EQ(messages.shown().back().title, QString::fromUtf8(c.title));
            }
            EXPECT_EQ(itens.state(), c.estado);
            EXPECT_EQ(committed(kLinhasItens), antes);
        };
        if (c.dialogo) {
            // The checks of the dialog run on its own "&Grava", and move the focus in it.
            noDialogo(c.item, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& itens) {
                recusado(itens, [&] { return grava(d); });
                if (c.foco) {
                    ASSERT_NE(d.focusWidget(), nullptr);
                    EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(c.foco));
                }
            });
        } else {
            Query& itens = abreItem(c.item);
            recusado(itens, [&] { return posta(itens); });
        }
        EXPECT_EQ(antes, kComoLido);
    }
}

TEST_F(ItemChecksTest, TheLabelDateMayBeAsFarAsTheLinesHorizonAndNoFurther) {
    admin("UPDATE telva_pcp.linha_producao SET dias_futuro_data_etiqueta = 3");
    Query& itens = abreItem(9301);
    set(itens, "DATA_PRODUCAO", QDateTime(QDate(2026, 3, 1), QTime(23, 0)));
    set(itens, "DATA_ETIQUETA", QDateTime(QDate(2026, 3, 4), QTime(22, 0)));
    ASSERT_TRUE(posta(itens));
    EXPECT_EQ(committed("SELECT to_char(data_etiqueta, 'YYYY-MM-DD') FROM telva_pcp.item_tabela_pcp"
                        " WHERE id_item_tabela_pcp = 9301"),
              "2026-03-04");
}

TEST_F(ItemChecksTest, AnItemIsAllocatedOnceAgainstTheOrderInForce) {
    struct Caso {
        const char* caso;
        double item;
        std::function<void(Query&)> muda;
        double alocado, saldo;
    };
    // Stored on order 70 for PICANHA: 100 (item 9301, through the program) + 20 = 120 of 150.
    const std::vector<Caso> casos{
        {"re-saved with a new quantity: its own replaced", 9301,
         [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 130.0); }, 150, 0},
        {"exactly the order's total is not over it", 9302,
         [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 50.0); }, 150, 0},
        {"one over the order's total", 9302, [](Query& q) { set(q, "QUANTIDADE_PRODUZIR", 51.0); }, 151, -1},
        {"moved onto another order: counted whole there", 9301,
         [](Query& q) {
             set(q, "ID_ORDEM_VENDA", 72.0);
             set(q, "SEQUENCIAL_PRODUTO", 9302.0);
         },
         100, -90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Query& itens = abreItem(c.item);
        c.muda(itens);
        editor().AtualizaValoresItem();
        EXPECT_EQ(f(itens, "TOTAL_ALOCADO").asFloat(), c.alocado);
        EXPECT_EQ(f(itens, "SALDO_CONTRATO").asFloat(), c.saldo);
        itens.cancel();
    }
    // Neither the program nor the item on an order: nothing allocated.
    admin("UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL");
    Query& itens = abreItem(9301);
    editor().AtualizaValoresItem();
    EXPECT_EQ(f(itens, "TOTAL_ALOCADO").asFloat(), 0);
    EXPECT_EQ(f(itens, "SALDO_CONTRATO").asFloat(), 0);
}

TEST_F(ItemChecksTest, ADebonedQuantityIsTheOneCheckedAndWritten) {
    // 50% yield of the program's 400 kg, 60% deboned: 120 kg, which with the other item's 20
    // exceeds the counter-mark's 130; the typed 10 would have passed.
    admin("INSERT INTO telva_ven.ordem_venda_contra_marca VALUES (930, 70, 'CM CHINA');"
          "INSERT INTO telva_ven.ordem_venda_contra_marca_item VALUES (930, 930, 701, 130);"
          "UPDATE telva_pcp.item_tabela_pcp SET id_ov_contra_marca_item = 930;"
          "UPDATE telva_ven.produto SET rendimento_padrao = 50 WHERE sequencial_produto = 9301");
    Query& itens = abreItem(9301);
    // The program record as the rules read it, weighing 400 kg.
    Query programa;
    programa.setSql({QStringLiteral("SELECT 1001 ID_TABELA_PCP, 101 ID_LINHA_PRODUCAO, 70 ID_ORDEM_VENDA,"
                                    " 400 PESO_TOTAL, 1 CODIGO_EMPRESA_LINHA, 'P' OPERACAO")});
    programa.open();
    editor().MainTable = &programa;
    set(itens, "PERCENTUAL_DESOSSA", 60.0);
    set(itens, "QUANTIDADE_PRODUZIR", 10.0);
    pcp::test::ScriptedMessages messages;
    messages.expect(
        MessageKind::Error,
        QString::fromUtf8("Atenção! A Soma dos Itens a Produzir 140,00 Kg, não pode ser maior que "
                          "130,00 Kg Informado na contra marca! "));
    EXPECT_FALSE(posta(itens));
    EXPECT_EQ(f(itens, "QUANTIDADE_PRODUZIR").asFloat(), 120);
}

TEST_F(ItemChecksTest, AProductChangeClearsTheTypedProductionOnlyWithTheItemsWriteInFewTrips) {
    admin("UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 70 WHERE id_item_tabela_pcp = 9301");
    noDialogo(9301, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& itens) {
        set(itens, "SEQUENCIAL_PRODUTO", 9302.0);
        const quint64 antes = db_.roundTrips();
        ASSERT_TRUE(grava(d));
        // The checks' reads, the clearing, the item, the inputs regenerated with it, the commit.
        EXPECT_LE(db_.roundTrips() - antes, 5u);
    });
    EXPECT_EQ(committed(kLinhasItens), "9301:9302:100.000:-:70 9302:9301:20.000:-:70");

    // Refused by a later check: the typed production stays.
    admin(kItens);
    admin("UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 70 WHERE id_item_tabela_pcp = 9301");
    noDialogo(9301, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& outra) {
        set(outra, "SEQUENCIAL_PRODUTO", 9302.0);
        set(outra, "GERA_CONSUMO_AUTO_OP_DESTINO", 1.0);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("Operação não permitida! É obrigatório informar a Linha "
                                          "Produção Destino. Por favor verifique."));
        EXPECT_FALSE(grava(d));
    });
    EXPECT_EQ(committed(kLinhasItens), "9301:9301:100.000:5.000:70 9302:9301:20.000:-:70");
}

TEST_F(ItemChecksTest, AnUnlimitedItemMadeLimitedGivesBackWhatItHadProducedNotItsUnlimitedQuantity) {
    // Order 70 distributes 210 kg of PICANHA to this plant; item 9301 is unlimited and has
    // produced 5, so the order counts 5 + 20 of it.
    admin("INSERT INTO telva_ven.parametro_exportacao VALUES (1, 1);"
          "INSERT INTO telva_ven.item_distribuicao_producao (id_ordem_venda, codigo_empresa, "
          "sequencial_produto,"
          " quantidade) VALUES (70, 1, 9301, 210);"
          "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 999999999 WHERE id_item_tabela_pcp = "
          "9301");
    Query& itens = abreItem(9301);
    set(itens, "QUANTIDADE_PRODUZIR", 200.0);
    editor().AtualizaValoresItem();
    // 25 allocated, its 5 taken off, 200 added: 220 of 210.
    EXPECT_EQ(f(itens, "TOTAL_ALOCADO").asFloat(), 220);
    EXPECT_EQ(f(itens, "SALDO_CONTRATO").asFloat(), -10);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Information,
                    QString::fromUtf8("A quantidade a produzir ultrapassou a quantidade programada para esta "
                                      "Ordem de Venda!\rProgramado: 220 A Programar: 190"));
    EXPECT_FALSE(posta(itens));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(
        committed(
            "SELECT quantidade_produzir FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9301"),
        "999999999.000");
}

TEST_F(ItemChecksTest, AnExportItemServesTheProgramsOrderWhenItHasNoneOfItsOwn) {
    // Item 9301 has no order of its own; its program is on order 70.
    admin("UPDATE telva_ven.linha SET produto_exportacao = 1 WHERE sequencial_linha = 930");
    noDialogo(9301, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& itens) {
        // The order in force decides the unit: the program's order fixes it.
        EXPECT_FALSE(d.AdrockDBRadioGroup2->isEnabled());
        set(itens, "QUANTIDADE_PRODUZIR", 90.0);
        EXPECT_TRUE(grava(d));
    });
    EXPECT_EQ(committed(kLinhasItens), "9301:9301:90.000:5.000:- 9302:9301:20.000:-:70");

    // Without an order anywhere the export item is refused, in the dialog.
    admin("UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL");
    noDialogo(9301, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& itens) {
        EXPECT_TRUE(d.AdrockDBRadioGroup2->isEnabled());
        set(itens, "QUANTIDADE_PRODUZIR", 80.0);
        pcp::test::ScriptedMessages messages;
        messages.expect(
            MessageKind::Warning,
            QString::fromUtf8("O Produto 9301 pertence a uma linha de exportação, sendo obrigatório "
                              "informar a Ordem de Venda para produção!"));
        EXPECT_FALSE(grava(d));
        EXPECT_EQ(itens.state(), platform::db::DataSetState::Edit);
    });
    EXPECT_EQ(committed(kLinhasItens), "9301:9301:90.000:5.000:- 9302:9301:20.000:-:70");
}

TEST_F(ItemChecksTest, EveryStatementOfAnItemsSaveMayFailWithoutATrace) {
    // The save of the item dialog (what "&Grava" does before closing), swept with the dialog
    // open: a failure anywhere, the commit included, leaves the item as typed in editing,
    // nothing cached, and the next save writes it.
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    const auto inicio = [] {
        admin(kItens);
        admin("UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 70 WHERE id_item_tabela_pcp = 9301");
    };
    inicio();
    noDialogo(9301, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d, Query& itens) {
        // The tables as a failed save left them, read before the retry below writes the item.
        std::string aposFalha;
        const auto tabelas = [] {
            return pcp::test::tableSnapshot({"telva_pcp.item_tabela_pcp", "telva_pcp.tabela_pcp"});
        };
        pcp::test::SavePath path;
        path.acrossCommits = true;
        path.prepare = [&] {
            inicio();
            if (itens.state() != platform::db::DataSetState::Browse) itens.cancel();
            editor().reabreItensMantendoPosicao();
            ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
            itens.edit();
            set(itens, "SEQUENCIAL_PRODUTO", 9302.0);
            set(itens, "QUANTIDADE_PRODUZIR", 60.0);
        };
        path.snapshot = [&] {
            return aposFalha.empty() ? tabelas() : std::exchange(aposFalha, std::string());
        };
        path.save = [&] {
            const int errors = messages.errorsShown();
            platform::ui::guarded([&] {
                d.ExecutaOnExit();
                d.Grava();
            });
            const bool falhou = messages.errorsShown() > errors;
            if (falhou) {
                // What the user sees after the failure.
                EXPECT_EQ(itens.state(), platform::db::DataSetState::Edit);
                EXPECT_EQ(f(itens, "SEQUENCIAL_PRODUTO").asFloat(), 9302);
                EXPECT_EQ(f(itens, "QUANTIDADE_PRODUZIR").asFloat(), 60);
                EXPECT_EQ(f(itens, "QUANTIDADE_PRODUZIR").oldValue().toDouble(), 100)
                    << "the cache holds a write the database lacks";
                EXPECT_FALSE(itens.updatesPending());
                // The next save writes what is shown (the fault fired once).
                aposFalha = tabelas();
                EXPECT_TRUE(platform::ui::guarded([&] { d.Grava(); }));
                EXPECT_EQ(committed(kLinhasItens), "9301:9302:60.000:-:70 9302:9301:20.000:-:70");
            }
            return falhou;
        };
        EXPECT_GT(pcp::test::sweepSaveFaults(db_, path), 1);
        if (itens.state() != platform::db::DataSetState::Browse) itens.cancel();
    });
}

} // namespace
