// The program's items on the editor's "Itens a Produzir": what the list shows, what saving an
// item writes back, and the deletion of produced and unproduced items.
#include "tests/program_editor/editor_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

#include <QItemSelectionModel>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Program 1001 on sales order 70 (150 kg of the product); its items: 9301 without an order of
// its own (100 kg), 9302 on the same order (50 kg, produced), 9303 unproduced.
const char* const kItens = R"(
    DELETE FROM telva_pcp.lote_entrada; DELETE FROM telva_pcp.item_tabela_pcp;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (930, 930, 'Cortes')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo)
        VALUES (9301, 9301, 'PICANHA', 930, 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
        VALUES (930, 1, 930, 'LOTE PADRAO') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES (930, 'PORTUGUES') ON CONFLICT DO NOTHING;
    DELETE FROM telva_ven.ordem_venda_item WHERE id_ordem_venda = 70;
    UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL;
    DELETE FROM telva_ven.ordem_venda WHERE id_ordem_venda = 70;
    INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao) VALUES (70, 1, 'CHINA 70');
    INSERT INTO telva_ven.ordem_venda_item (id_ordem_venda, sequencial_produto, quantidade) VALUES (70, 9301, 150);
    UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = 70 WHERE id_tabela_pcp = 1001;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           id_parametro_lote, id_idioma, situacao, tipo_unidade_medida,
                                           quantidade_produzir, id_ordem_venda, qtd_minima_pecas,
                                           qtd_maxima_pecas, limite_minimo_peso, limite_maximo_peso)
        VALUES (9301, 1001, 1, 9301, 930, 930, 'A', 'P', 100, NULL, 1, 10, 1, 30),
               (9302, 1001, 1, 9301, 930, 930, 'A', 'P', 50, 70, 1, 10, 1, 30),
               (9303, 1001, 1, 9301, 930, 930, 'A', 'P', 20, 70, 1, 10, 1, 30);
    INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (9301, 930) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                        producao, peso)
        VALUES (1, 1001, 9302, 9301, 1, 12.5);
)";

class ItemsTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kItens);
    }
    static QString text(Query& q, const char* field) {
        return q.fieldByName(QString::fromLatin1(field)).displayText();
    }
};

TEST_F(ItemsTest, TheListShowsTheProgramsOrderOnItemsWithoutOneAndSavingKeepsTheItemsOwn) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        ASSERT_TRUE(itens.isActive());
        ASSERT_EQ(itens.recordCount(), 3);
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        EXPECT_EQ(text(itens, "ORDEM_VENDA_EFETIVA"), "70"); // the program's, shown
        EXPECT_TRUE(itens.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).isNull());
        // Allocated on the order: every item serving it (100 + 50 + 20); to program: 150 - 170.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TOTAL_ALOCADO")).asFloat(), 170);
        EXPECT_EQ(itens.fieldByName(QStringLiteral("SALDO_CONTRATO")).asFloat(), -20);
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9302.0));
        EXPECT_EQ(itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).asFloat(), 12.5);

        // Saving an item without an order of its own leaves it without one.
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        itens.edit();
        itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(120.0);
        itens.post();
        EXPECT_EQ(committed("SELECT quantidade_produzir || '|' || coalesce(id_ordem_venda::text, '-') "
                            "FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9301"),
                  "120.000|-");
        ed.B_Sair->click();
    });
}

TEST_F(ItemsTest, DeletingRefusesAProducedItemAndReportsWhatWasLeft) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        auto select = [&](std::initializer_list<double> ids) {
            auto* grid = ed.grdItens;
            grid->clearSelection();
            for (double id : ids) {
                ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), id));
                const int viewRow = grid->viewRowOf(itens.recNo() - 1);
                grid->selectionModel()->select(grid->model()->index(viewRow, 1),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        };
        pcp::test::ScriptedMessages messages;
        select({9302.0});
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        messages.expect(MessageKind::Information,
                        QString::fromUtf8(" Exclusão não permitida, item já produzido!"));
        platform::ui::guarded([&] { ed.b_excluiItemClick(); });
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp"), "3");

        select({9302.0, 9303.0});
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        messages.expect(
            MessageKind::Information,
            QString::fromUtf8(" Algum(ns) item(ns) não foram excluído(s), pois já estão produzidos.! "
                              "Excluídos: 1; não excluídos: 1."));
        ed.b_excluiItemClick();
        EXPECT_EQ(committed("SELECT string_agg(id_item_tabela_pcp::text, ',' ORDER BY 1) FROM "
                            "telva_pcp.item_tabela_pcp"),
                  "9301,9302");
        EXPECT_EQ(itens.recordCount(), 2);
        ed.B_Sair->click();
    });
}

} // namespace
