// The program's items on the editor's "Itens a Produzir": what the list shows, what saving an
// item writes back, and the deletion of produced and unproduced items.
#include "tests/program_editor/editor_fixture.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/band_header.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

#include "program_dialogs/item_dialog.h"
#include "program_dialogs/tare_dialog.h"
#include "tests/support/fault_sweep.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Program 1001 on sales order 70 (150 kg of the product); its items: 9301 without an order of
// its own (100 kg), 9302 on the same order (50 kg, produced), 9303 unproduced.
const char* const kItens = R"(
    DROP TRIGGER IF EXISTS item_tara_recusa ON telva_pcp.item_tabela_pcp;
    DROP TRIGGER IF EXISTS item_recusa ON telva_pcp.item_tabela_pcp;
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

// Each test starts from the same three items on program 1001 and sees the database from two sides:
// the editor's own dataset, and the committed rows read back by SQL. The item and the product both
// carry the number 9301, so a check on SEQUENCIAL_PRODUTO = 9301 speaks of the product, while
// ID_ITEM_TABELA_PCP = 9301 speaks of the item.
class ItemsTest : public ProgramEditorTest {
protected:
    // Selects the items' rows in the grid, as the user does.
    static void select(TF_ProgramacaoOrdemProducaoDetalhe& ed, std::initializer_list<double> ids) {
        // Locating moves the dataset's cursor, so after a call the current record is the last id
        // given. A test that then edits or reads fields must locate its own item first.
        Query& itens = ed.Q_ItemTabelaPCP;
        auto* grid = ed.grdItens;
        // A call replaces the earlier selection: what an earlier step of the test left marked does
        // not leak into the next command.
        grid->clearSelection();
        for (double id : ids) {
            // A failed assertion here leaves only this helper, not the calling test, which goes on
            // with the rows selected so far.
            ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), id));
            // recNo() counts records from 1 and viewRowOf() takes them from 0. The view row is
            // asked for because the grid may show records in another order than the dataset holds
            // them.
            const int viewRow = grid->viewRowOf(itens.recNo() - 1);
            // Select adds to what is already marked, so the ids pile up over the loop;
            // ClearAndSelect would keep only the last. Rows widens the single cell of column 1 to
            // the whole row.
            grid->selectionModel()->select(grid->model()->index(viewRow, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The base runs first because kItens updates program 1001 and hangs items on it without
    // creating it. The script also drops both refusing triggers at its start, so a test that
    // stopped before dropping its own cannot make the next ones fail.
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kItens);
    }
    // Gives the text a field displays rather than its number, for checks on what the user reads in
    // the list.
    static QString text(Query& q, const char* field) {
        return q.fieldByName(QString::fromLatin1(field)).displayText();
    }
};

TEST_F(ItemsTest, TheListShowsTheProgramsOrderOnItemsWithoutOneAndSavingKeepsTheItemsOwn) {
    // The old value has to be known for the audit row to be compared, and earlier rows of this
    // field are removed because the check below joins all of them into one string.
    admin("UPDATE telva_pcp.item_tabela_pcp SET registro_rotulo = 'RR-1' WHERE id_item_tabela_pcp = 9301;"
          "DELETE FROM telva.log_telva WHERE campo = 'REGISTRO_ROTULO'");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        ASSERT_TRUE(itens.isActive());
        ASSERT_EQ(itens.recordCount(), 3);
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        // Two fields tell the two facts apart: ORDEM_VENDA_EFETIVA falls back to the program's
        // order 70, while ID_ORDEM_VENDA holds what the item itself stores, here nothing.
        EXPECT_EQ(text(itens, "ORDEM_VENDA_EFETIVA"), "70"); // the program's, shown
        EXPECT_TRUE(itens.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).isNull());
        // Allocated on the order: every item serving it (100 + 50 + 20); to program: 150 - 170.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TOTAL_ALOCADO")).asFloat(), 170);
        EXPECT_EQ(itens.fieldByName(QStringLiteral("SALDO_CONTRATO")).asFloat(), -20);
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9302.0));
        // The produced quantity comes from the weight of the item's production row, 12.5, and not
        // from the 50 planned for it.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).asFloat(), 12.5);
        ed.PageControl1->setCurrentWidget(ed.TabItensProduzir);
        picture(ed, "editor_itens.png");

        // Saving an item without an order of its own leaves it without one; a changed label
        // registration leaves its audit row.
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        // Item 9301 is the telling one: its shown order is 70 and its stored order is null, so a
        // save that wrote the shown value back would turn the "-" expected below into "70".
        itens.edit();
        itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(120.0);
        itens.fieldByName(QStringLiteral("REGISTRO_ROTULO")).setValue(QStringLiteral("RR-2"));
        itens.post();
        // Joining a null with || makes the whole result null in PostgreSQL, hence the coalesce to
        // '-'. The three decimals come from the column's numeric scale, so 120 reads as 120.000.
        EXPECT_EQ(committed("SELECT quantidade_produzir || '|' || coalesce(id_ordem_venda::text, '-') "
                            "FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9301"),
                  "120.000|-");
        // One row is expected, without a ';' in the string. The change of quantity in the same
        // post leaves nothing under REGISTRO_ROTULO, and the remark must name both the program and
        // the product.
        EXPECT_EQ(
            committed("SELECT string_agg(form || '|' || action || '|' || campo || '|' || valor_anterior || "
                      "'|' || valor_atual || '|' || observacao, ';') FROM telva.log_telva "
                      "WHERE campo = 'REGISTRO_ROTULO'"),
            "F_ProgramacaoOrdemProducaoDetalhe|UPDATE|REGISTRO_ROTULO|RR-1|RR-2|Ordem de Produção: 1001; "
            "Produto: 9301 - PICANHA");
        ed.B_Sair->click();
    });
}

// Covers both outcomes of the same command: a selection with nothing deletable is refused with its
// own message, a mixed one is carried out in part and answered with counts.
TEST_F(ItemsTest, DeletingRefusesAProducedItemAndReportsWhatWasLeft) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        pcp::test::ScriptedMessages messages;
        select(ed, {9302.0});
        // The answers are queued before the command runs, in the order the messages appear,
        // because the command asks and reports within the one call.
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        messages.expect(MessageKind::Information,
                        QString::fromUtf8(" Exclusão não permitida, item já produzido!"));
        // A refusal may leave the command by an exception, which guarded() stops here so that the
        // checks below still run. The partial deletion further down is called without it and has
        // to return normally.
        platform::ui::guarded([&] { ed.b_excluiItemClick(); });
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp"), "3");

        select(ed, {9302.0, 9303.0});
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        // Of the two selected items 9302 has a production row and 9303 has none, so one goes and
        // one stays: 1 and 1.
        messages.expect(
            MessageKind::Information,
            QString::fromUtf8(" Algum(ns) item(ns) não foram excluído(s), pois já estão produzidos.! "
                              "Excluídos: 1; não excluídos: 1."));
        ed.b_excluiItemClick();
        // The ids are aggregated in order, so a single comparison shows both that 9303 is gone and
        // that 9301, which was not selected, was left alone.
        EXPECT_EQ(
            committed("SELECT string_agg(id_item_tabela_pcp::text, ',' ORDER BY id_item_tabela_pcp) FROM "
                      "telva_pcp.item_tabela_pcp"),
            "9301,9302");
        // The list must follow the deletion without being reopened by the test: three records less
        // the deleted one.
        EXPECT_EQ(itens.recordCount(), 2);
        ed.B_Sair->click();
    });
}

TEST_F(ItemsTest, TheTareOfTheSelectedItemsIsChangedOrClearedAndSaidSo) {
    // Puts the tare of all items into one string, with '-' for none, such as
    // "9301=0.450,9302=-,9303=0.450". Items that were not selected are thus checked at every step
    // too.
    const std::string taras =
        "SELECT string_agg(id_item_tabela_pcp || '=' || coalesce(tara_ordem_producao::text, '-'), "
        "',' ORDER BY id_item_tabela_pcp) FROM telva_pcp.item_tabela_pcp";
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.btnAlterarTara->isEnabled());
        pcp::test::ScriptedMessages messages;
        // The tare dialog on the selected items: filled in, confirmed, then what is said after.
        auto mudaTara = [&](std::initializer_list<double> ids,
                            const std::function<void(TF_ProgramacaoOrdemProducaoDetalheTara&)>& preenche,
                            const std::vector<std::pair<MessageKind, QString>>& depois) {
            // The order inside this helper matters: rows first, then the handler for the dialog,
            // and the click last, since the click opens the dialog and runs the whole exchange
            // before it returns.
            select(ed, ids);
            // The handler runs while the dialog is open. It captures by reference, which holds
            // because the click below happens before this lambda's arguments go out of scope.
            modal_.expect([&](QDialog& d) {
                // Casting to a reference throws if some other dialog opens, so a wrong dialog
                // cannot pass for the expected one.
                auto& tara = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheTara&>(d);
                preenche(tara);
                messages.expect(
                    MessageKind::Confirmation,
                    QString::fromUtf8("Atenção! Esta operação irá alterar a tara da caixa de todos os "
                                      "registros selecionados! Deseja continuar?"),
                    platform::ui::mrOk);
                // What is said after the confirmation is queued ahead of the click on B_Confirmar,
                // in the order given by the caller; failures of single items come before the
                // closing count.
                for (const auto& [kind, text] : depois)
                    messages.expect(kind, text);
                tara.B_Confirmar->click();
                // Hands back the result the dialog set for itself on confirming, so the editor
                // goes on as it would after a real user's click.
                return tara.result();
            });
            ed.btnAlterarTara->click();
        };
        const std::vector<std::pair<MessageKind, QString>> concluido{
            {MessageKind::Information, QString::fromUtf8("Processo de alteração da Tara Caixa Concluído!")}};
        // Items 9301 and 9303 are taken and 9302 is skipped on purpose: it lies between them in id
        // order and must keep its '-'.
        mudaTara(
            {9301.0, 9303.0}, [](auto& tara) { tara.setTara(0.45); }, concluido);
        EXPECT_EQ(committed(taras), "9301=0.450,9302=-,9303=0.450");

        // Clearing stores a null rather than a zero: the item reads '-' afterwards, where a zero
        // would read 0.000. Item 9301 keeps the 0.450 of the step before.
        mudaTara(
            {9303.0}, [](auto& tara) { tara.ckbLimparConteudo->click(); }, concluido);
        EXPECT_EQ(committed(taras), "9301=0.450,9302=-,9303=-");

        // One item refused by the server: said, the others changed, and the end says so.
        admin("CREATE OR REPLACE FUNCTION telva_pcp.item_tara_recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
              " BEGIN IF NEW.id_item_tabela_pcp = 9303 THEN RAISE EXCEPTION 'Tara recusada'; END IF;"
              " RETURN NEW; END $$;"
              "CREATE TRIGGER item_tara_recusa BEFORE UPDATE ON telva_pcp.item_tabela_pcp"
              " FOR EACH ROW EXECUTE FUNCTION telva_pcp.item_tara_recusa()");
        // The items are written one by one. The trigger refuses 9303, the message passes on the
        // server's text, and 9301 still gets its 0.500, which gives the closing count of 1 changed
        // and 1 not.
        mudaTara(
            {9301.0, 9303.0}, [](auto& tara) { tara.setTara(0.5); },
            {{MessageKind::Warning,
              QString::fromUtf8(
                  "Falha ao atualizar a tara dos itens selecionados. Erro: ERROR:  Tara recusada\n"
                  "CONTEXT:  PL/pgSQL function telva_pcp.item_tara_recusa() line 1 at RAISE")},
             {MessageKind::Warning,
              QString::fromUtf8("Alteração da Tara Caixa: 1 item(ns) alterado(s), 1 não alterado(s).")}});
        // The trigger would go on refusing updates of 9303, so it is removed as soon as the
        // refused step is over.
        admin("DROP TRIGGER item_tara_recusa ON telva_pcp.item_tabela_pcp");
        EXPECT_EQ(committed(taras), "9301=0.500,9302=-,9303=-");
        EXPECT_TRUE(messages.allAnswered());
        ed.B_Sair->click();
    });
}

// The rule is checked from both sides on the same record: shift 2, which the program does not
// have, is refused, and shift 1, which it has, is stored.
TEST_F(ItemsTest, AnItemTakesOnlyTheShiftsItsProgramWorksIn) {
    admin("UPDATE telva_pcp.tabela_pcp SET turno1 = 1 WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9303.0));
        pcp::test::ScriptedMessages messages;
        messages.expect(
            MessageKind::Error,
            QString::fromUtf8("Atenção! Somente é possivel alterar os Turnos informados na Ordem Produção."));
        itens.edit();
        // The refusal comes while the value is being set, not at the post: the message is shown
        // and the assignment is broken off, which guarded() reports as false.
        EXPECT_FALSE(
            platform::ui::guarded([&] { itens.fieldByName(QStringLiteral("TURNO2")).setValue(1.0); }));
        // The refused value must not stay in the field, or the post below would store it after
        // all.
        EXPECT_NE(itens.fieldByName(QStringLiteral("TURNO2")).asFloat(), 1);
        // No second edit() is needed: the refusal leaves the record in edit state, and the
        // permitted shift goes in with the same post.
        itens.fieldByName(QStringLiteral("TURNO1")).setValue(1.0);
        itens.post();
        // An unset shift may be stored as null, and the coalesce makes it read as 0, so "1|0"
        // means shift 1 set and shift 2 not.
        EXPECT_EQ(committed("SELECT turno1 || '|' || coalesce(turno2, 0) FROM telva_pcp.item_tabela_pcp "
                            "WHERE id_item_tabela_pcp = 9303"),
                  "1|0");
        ed.B_Sair->click();
    });
}

// Adding runs through three stages that the checks follow: the record is prepared before the
// dialog opens, completed in it, and saved by its own button, after which the list and the table
// must both hold four items.
TEST_F(ItemsTest, AnItemAddedThroughTheDialogCopiesTheLatestItemAndIsSavedWithItsChecks) {
    // A product the deboning line may produce: a finished-product material of a line of its origin.
    admin("INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilo') "
          "ON CONFLICT DO NOTHING;"
          "INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) "
          "VALUES (9301, 'PICANHA', 'KG', 'P') ON CONFLICT DO NOTHING;"
          "UPDATE telva_ven.produto SET codigo_material = 9301, peso_bruto = 20, limite_peso_minimo = 1, "
          "limite_peso_maximo = 30, quantidade_minima_pecas = 1, quantidade_maxima_pecas = 10 "
          "WHERE sequencial_produto = 9301;"
          "UPDATE telva_ven.linha SET origem = 'P' WHERE sequencial_linha = 930;"
          "UPDATE telva_pcp.tabela_pcp SET turno1 = 1 WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.b_addItem->isEnabled());
        pcp::test::ScriptedMessages messages;
        // Errors are let through and counted instead of having to be announced one by one, so the
        // handler can demand a count of zero after the save.
        messages.acceptErrors(true);
        modal_.expect([&](QDialog& d) {
            Query& itens = ed.Q_ItemTabelaPCP;
            // The editor has already begun the insert when the dialog appears, so the defaults
            // below are read from the editor's own dataset, which the dialog shares.
            EXPECT_EQ(itens.state(), platform::db::DataSetState::Insert);
            // The latest item lends product, lot and language; the quantity is unlimited.
            EXPECT_EQ(itens.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat(), 9301);
            EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_IDIOMA")).asFloat(), 930);
            EXPECT_EQ(itens.fieldByName(QStringLiteral("PRIORIDADE_PRODUCAO")).asFloat(), 1);
            // The program's shifts.
            EXPECT_EQ(itens.fieldByName(QStringLiteral("TURNO1")).asFloat(), 1);
            EXPECT_EQ(itens.fieldByName(QStringLiteral("TURNO2")).asFloat(), 0);
            // 30 differs from the seeded 100, 50 and 20, which lets the new item be recognised by
            // its quantity, as its id is not known beforehand.
            itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(30.0);
            // The weight limits the checks demand, as typed on "Parâmetros Adicionais".
            itens.fieldByName(QStringLiteral("LIMITE_MINIMO_PESO")).setValue(1.0);
            itens.fieldByName(QStringLiteral("LIMITE_MAXIMO_PESO")).setValue(30.0);
            picture(d, "item_dialog_novo.png");
            // The button is looked up by object name in the dialog handed over, so the handler
            // needs no cast to the dialog's class.
            auto* grava = d.findChild<QToolButton*>(QStringLiteral("B_Grava"));
            grava->click();
            EXPECT_EQ(messages.errorsShown(), 0);
            // Any message at all counts as a failure, not only errors, and its text goes into the
            // report, since a refused check would otherwise show up only as a missing row.
            for (const auto& m : messages.shown())
                ADD_FAILURE() << m.text.toStdString();
            return 1;
        });
        ed.b_addItem->click();
        // The sort is on the number, not on its text, so 20 comes first and 100 last. The new
        // 30.000 must stand beside the three seeded quantities, all unchanged.
        EXPECT_EQ(committed("SELECT string_agg(quantidade_produzir::text, ',' ORDER BY quantidade_produzir) "
                            "FROM telva_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1001"),
                  "20.000,30.000,50.000,100.000");
        EXPECT_EQ(ed.Q_ItemTabelaPCP.recordCount(), 4);
        ed.B_Sair->click();
    });
}

// Typing an order in the list writes to the item's own order field, and the contract figures are
// worked out again at once, before anything is posted. The second half reaches the same field
// through the F3 search.
TEST_F(ItemsTest, AnOrderTypedInTheGridIsTheItemsOwnAndItsAllocationFollows) {
    // With the program's order removed, 9301 has no order from either source, so its allocation
    // starts at 0 and the typed order is what changes it.
    admin("UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        // cellEditable() takes the record's position from 0 here, not a view row, unlike the index
        // built for the F3 step below.
        EXPECT_TRUE(ed.grdItens->cellEditable(itens.recNo() - 1, QStringLiteral("ORDEM_VENDA_EFETIVA")));
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TOTAL_ALOCADO")).asFloat(), 0);
        itens.edit();
        itens.fieldByName(QStringLiteral("ORDEM_VENDA_EFETIVA")).setValue(70.0);
        // The typed value goes into a column that is only a view of the order; what counts for
        // saving is that ID_ORDEM_VENDA, null until now, receives it.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).asFloat(), 70);
        // On the order already: 50 + 20 of the other items, and this one's 100.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TOTAL_ALOCADO")).asFloat(), 170);
        // The contract covers 150 and 170 are allocated, so 20 are promised beyond it. The balance
        // may go negative and is not cut off at 0.
        EXPECT_EQ(itens.fieldByName(QStringLiteral("SALDO_CONTRATO")).asFloat(), -20);
        // Gives up the typed order, so that the item has none again and the search below has to
        // bring the 70 by itself.
        itens.cancel();

        // F3 on the cell searches the open orders of the item's product.
        auto* grid = ed.grdItens;
        // The search belongs to the column, so the order cell of this item has to be the current
        // one before the key is sent.
        grid->setCurrentIndex(grid->model()->index(grid->viewRowOf(itens.recNo() - 1),
                                                   grid->columnOf(QStringLiteral("ORDEM_VENDA_EFETIVA"))));
        // Filled inside the handler and compared afterwards: an empty list would mean that the key
        // opened no dialog, which a check inside the handler alone could not reveal.
        QStringList listed;
        modal_.expect([&](QDialog& d) {
            auto& search = static_cast<SearchDialogBase&>(d);
            listed << QString::number(search.query().recordCount());
            // Accepting without moving takes the row the search stands on, the single one listed.
            return SearchDialogBase::mrOk;
        });
        QTest::keyClick(grid, Qt::Key_F3);
        EXPECT_EQ(listed, QStringList{"1"});
        EXPECT_EQ(itens.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).asFloat(), 70);
        // The chosen order is only in the edited record; cancelling leaves nothing unsaved when
        // the editor is left.
        itens.cancel();
        ed.B_Sair->click();
    });
}

TEST_F(ItemsTest, WithTheSlaughterLotOnLabelsEveryRawMaterialNeedsOneBeforeAnItem) {
    // The flag is set on the line and on the program alike. The raw materials are replaced by two
    // known ones, 81 and 82, the lots going first because they refer to the raw materials.
    admin("UPDATE telva_pcp.linha_producao SET lote_abate_etiqueta = 1 WHERE id_linha_producao = 101;"
          "UPDATE telva_pcp.tabela_pcp SET lote_abate_etiqueta = 1 WHERE id_tabela_pcp = 1001;"
          "DELETE FROM telva_pcp.ordem_producao_lote; DELETE FROM telva_pcp.ordem_producao;"
          "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) "
          "VALUES (81, 1001, 9301), (82, 1001, 9301)");
    // The warning and the later question begin with the same sentence, so it is kept once and the
    // question adds its own part.
    const QString obrigatorio =
        QString::fromUtf8("Atenção! Para esta OP é obrigatório informar Lote Abate na Aba \"Matéria Prima\"");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        // No raw material has a lot: refused, nothing opens.
        messages.expect(MessageKind::Warning, obrigatorio);
        ed.b_addItem->click();
        // One has, the other not: asked about that one; No stops the command.
        admin(
            "INSERT INTO telva_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate) "
            "VALUES (9301, 1, 9301, current_date) ON CONFLICT DO NOTHING;"
            "INSERT INTO telva_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES (81, 9301)");
        // The lot for 81 was inserted while the editor was open, so the command has to look at the
        // stored lots at each click. Only 82 is still without one, and the warning for none turns
        // into a question about a single raw material.
        messages.expect(MessageKind::Confirmation,
                        obrigatorio + QString::fromUtf8(
                                          "\rDeseja informar Lote Abate para a Matéria-Prima 9301-PICANHA ?"),
                        platform::ui::mrNo);
        ed.b_addItem->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(modal_.count(), 1); // the editor only: the item dialog never opened
        // Being stopped must not leave a half-begun record in the list either: the three seeded
        // items are still all there is.
        EXPECT_EQ(ed.Q_ItemTabelaPCP.recordCount(), 3);
        ed.B_Sair->click();
    });
}

// One item reads id:quantity:shift 1:own order:tare, for instance "9303:20.000:0:70:-". Since all
// items are in the string, a write that touched the wrong one shows up as well.
const char* const kItensGravados =
    "SELECT string_agg(id_item_tabela_pcp || ':' || quantidade_produzir || ':' || coalesce(turno1, 0) || ':' "
    "||"
    " coalesce(id_ordem_venda::text, '-') || ':' || coalesce(tara_ordem_producao::text, '-'), ' '"
    " ORDER BY id_item_tabela_pcp) FROM telva_pcp.item_tabela_pcp";

// The server refuses any write of item 9303.
const char* const kRecusa9303 =
    "CREATE OR REPLACE FUNCTION telva_pcp.item_recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
    " BEGIN IF OLD.id_item_tabela_pcp = 9303 THEN RAISE EXCEPTION 'Item recusado'; END IF;"
    " RETURN NEW; END $$;"
    "CREATE TRIGGER item_recusa BEFORE UPDATE ON telva_pcp.item_tabela_pcp"
    " FOR EACH ROW EXECUTE FUNCTION telva_pcp.item_recusa()";

// The danger covered here is a refused change that stays cached and is sent along with the next,
// unrelated write. Hence the two parts: first the refusal and the state it leaves, then a write of
// another item with the refusal lifted.
TEST_F(ItemsTest, AShiftTickedInTheGridThatTheServerRefusesShowsAsStoredAndNothingOfItIsWrittenLater) {
    // Shift 1 has to be one the program works in, otherwise the editor's own rule would refuse the
    // tick and the server would never be asked.
    admin("UPDATE telva_pcp.tabela_pcp SET turno1 = 1 WHERE id_tabela_pcp = 1001");
    admin(kRecusa9303);
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        auto* grid = ed.grdItens;
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9303.0));
        const QModelIndex tick = grid->model()->index(grid->viewRowOf(itens.recNo() - 1),
                                                      grid->columnOf(QStringLiteral("TURNO1")));
        pcp::test::ScriptedMessages messages;
        messages.acceptErrors(true);
        // Setting the check state through the model does what a click on the tick does, and it
        // goes to the server at once: the error is counted right after this call, with no post by
        // the test.
        grid->model()->setData(tick, Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(messages.errorsShown(), 1);
        // The row shows what is stored, and nothing of the tick waits to be written.
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9303.0));
        // Browse state, the stored 0 and an unticked cell are checked separately, as the dataset
        // could be restored while the grid still showed the tick.
        EXPECT_EQ(itens.state(), platform::db::DataSetState::Browse);
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TURNO1")).asFloat(), 0);
        // The index is built again instead of reusing the earlier one, because a model index is
        // not valid for good once the list has been read anew or its rows have moved.
        const QModelIndex depois = grid->model()->index(grid->viewRowOf(itens.recNo() - 1),
                                                        grid->columnOf(QStringLiteral("TURNO1")));
        EXPECT_EQ(grid->model()->data(depois, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // This is the check that matters for the next step: a change still pending would be
        // written by any later post.
        EXPECT_FALSE(itens.updatesPending());
        // The next write of another item writes that item alone.
        admin("DROP TRIGGER item_recusa ON telva_pcp.item_tabela_pcp");
        // With the trigger gone the server would accept a leftover tick on 9303, so it would turn
        // up in the final string as "9303:20.000:1:70:-" instead of passing unnoticed.
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        itens.edit();
        itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(110.0);
        itens.post();
        // The count is still the one from the refused tick: the write of 9301 adds no error.
        EXPECT_EQ(messages.errorsShown(), 1);
        ed.B_Sair->click();
    });
    // Read after the editor has closed, so that closing it is covered too: only the quantity of
    // 9301 has changed, from 100 to 110.
    EXPECT_EQ(committed(kItensGravados), "9301:110.000:0:-:- 9302:50.000:0:70:- 9303:20.000:0:70:-");
}

TEST_F(ItemsTest, AnOrderTypedInTheGridIsWrittenWhenTheEditorIsSavedAndClosed) {
    // Order 72 exists but has no line for the product, which separates "product not on this order"
    // from "no such order". The program's own order is removed so that the 70 stored at the end
    // can only come from the typing.
    admin("UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 1001;"
          "DELETE FROM telva_ven.ordem_venda WHERE id_ordem_venda = 72;"
          "INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao) VALUES (72, 1, "
          "'PERU 72')");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& itens = ed.Q_ItemTabelaPCP;
        // An order without the product: refused with its message, the editor stays open.
        ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9301.0));
        itens.edit();
        // The record is deliberately left in edit state without a post: it is the editor's save
        // that has to take the unfinished row along.
        itens.fieldByName(QStringLiteral("ORDEM_VENDA_EFETIVA")).setValue(72.0);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, QString::fromUtf8("Produto inexistente nesta ordem de venda !"));
        ed.B_Grava->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(ed.isVisible());
        // Staying in edit state lets the user correct the order in place, which is why the next
        // assignment needs no new edit().
        EXPECT_EQ(itens.state(), platform::db::DataSetState::Edit);
        // The order of the product: written with the save, the editor closes.
        itens.fieldByName(QStringLiteral("ORDEM_VENDA_EFETIVA")).setValue(70.0);
        // This time the order carries the product, so the same button stores the item and closes
        // the editor; no click on B_Sair follows.
        ed.B_Grava->click();
        EXPECT_FALSE(ed.isVisible());
    });
    EXPECT_EQ(committed(kItensGravados), "9301:100.000:0:70:- 9302:50.000:0:70:- 9303:20.000:0:70:-");
}

// The editor's list is a copy taken when it was read, and admin() plays the other session. Each
// step therefore changes the table after the last reading, and the command has to judge by what is
// stored, not by what the list shows.
TEST_F(ItemsTest, DeletingLeavesItemsChangedOrProducedSinceTheListWasReadAndSaysWhy) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        const QString pergunta = QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?");
        // Produced by another session since the list was read.
        admin("INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp,"
              " sequencial_produto, producao, peso) VALUES (1, 1001, 9303, 9301, 1, 3)");
        // The list still shows 9303 as unproduced, so the refusal can only come from the table
        // itself.
        select(ed, {9303.0});
        messages.expect(MessageKind::Confirmation, pergunta, platform::ui::mrYes);
        messages.expect(MessageKind::Information,
                        QString::fromUtf8(" Exclusão não permitida, item já produzido!"));
        platform::ui::guarded([&] { ed.b_excluiItemClick(); });
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp"), "3");

        // Changed by another session since the list was read: left, and said.
        admin("DELETE FROM telva_pcp.lote_entrada WHERE id_item_tabela_pcp = 9303");
        // The list is read again so that it matches the table. Only the update after it makes the
        // row stale, and the second message can then have no other cause.
        ed.reabreItensMantendoPosicao();
        admin(
            "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 25 WHERE id_item_tabela_pcp = 9303");
        select(ed, {9303.0});
        messages.expect(MessageKind::Confirmation, pergunta, platform::ui::mrYes);
        messages.expect(MessageKind::Information,
                        QString::fromUtf8("Exclusão não permitida: o item foi alterado ou excluído por outro "
                                          "usuário desde a leitura da lista."));
        platform::ui::guarded([&] { ed.b_excluiItemClick(); });
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp"), "3");

        // Several: the one as read goes, the changed one and the produced one stay, each said.
        ed.reabreItensMantendoPosicao();
        admin(
            "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 30 WHERE id_item_tabela_pcp = 9303");
        // One item of each kind: 9301 is as read and goes, 9302 is produced, 9303 went from 25 to
        // 30 after the reading. That makes 1 deleted and 2 not.
        select(ed, {9301.0, 9302.0, 9303.0});
        messages.expect(MessageKind::Confirmation, pergunta, platform::ui::mrYes);
        // The 9301 named in the text is the product's number, which all three items share. It
        // cannot be the item, since item 9301 is the one deleted here.
        messages.expect(
            MessageKind::Information,
            QString::fromUtf8(" Algum(ns) item(ns) não foram excluído(s), pois já estão produzidos.!\r"
                              "Não excluído(s), pois foram alterados ou excluídos por outro usuário "
                              "desde a leitura da lista: 9301. Excluídos: 1; não excluídos: 2."));
        // Unlike the two refusals above, this one deletes something and has to return normally, so
        // it is not wrapped in guarded().
        ed.b_excluiItemClick();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(
            committed("SELECT string_agg(id_item_tabela_pcp::text, ',' ORDER BY id_item_tabela_pcp) FROM "
                      "telva_pcp.item_tabela_pcp"),
            "9302,9303");
        ed.B_Sair->click();
    });
}

TEST_F(ItemsTest, TheTareChangeLeavesATareAnotherSessionChangedAndAnItemDeletedSinceAndSaysSo) {
    const std::string taras =
        "SELECT string_agg(id_item_tabela_pcp || '=' || coalesce(tara_ordem_producao::text, '-'), "
        "',' ORDER BY id_item_tabela_pcp) FROM telva_pcp.item_tabela_pcp";
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Done after the editor has read its list, so for the editor 9301 still has no tare and
        // 9303 still exists.
        admin(
            "UPDATE telva_pcp.item_tabela_pcp SET tara_ordem_producao = 0.3 WHERE id_item_tabela_pcp = 9301;"
            "DELETE FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9303");
        // The deleted 9303 can still be located and selected because the rows come from the list
        // as read, not from the table.
        select(ed, {9301.0, 9302.0, 9303.0});
        pcp::test::ScriptedMessages messages;
        const QString falha = QString::fromUtf8("Falha ao atualizar a tara dos itens selecionados. Erro: "
                                                "Falha na atualização: o registro não foi "
                                                "encontrado ou foi alterado por outro usuário.");
        modal_.expect([&](QDialog& d) {
            auto& tara = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheTara&>(d);
            tara.setTara(0.45);
            messages.expect(
                MessageKind::Confirmation,
                QString::fromUtf8("Atenção! Esta operação irá alterar a tara da caixa de todos os "
                                  "registros selecionados! Deseja continuar?"),
                platform::ui::mrOk);
            // Announced twice because two items fail, 9301 for its changed tare and 9303 for being
            // gone, and both give the same text: an update that finds no matching row cannot tell
            // the two cases apart.
            messages.expect(MessageKind::Warning, falha);
            messages.expect(MessageKind::Warning, falha);
            // 9302 is the one item still as read, so the count is 1 changed and 2 not.
            messages.expect(
                MessageKind::Warning,
                QString::fromUtf8("Alteração da Tara Caixa: 1 item(ns) alterado(s), 2 não alterado(s)."));
            tara.B_Confirmar->click();
            return tara.result();
        });
        ed.btnAlterarTara->click();
        EXPECT_TRUE(messages.allAnswered());
        ed.B_Sair->click();
    });
    // The other session's 0.3 survives instead of being overwritten by 0.45, the deleted item does
    // not come back, and 9302 shows that one failure does not stop the rest.
    EXPECT_EQ(committed(taras), "9301=0.300,9302=0.450");
}

// The sweep repeats the deletion while making its statements fail in turn, and the tables must
// then hold either the whole deletion or none of it.
TEST_F(ItemsTest, EveryStatementOfADeletionMayFailWithoutATrace) {
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    pcp::test::SavePath path;
    path.acrossCommits = true;
    // Runs before every round and rebuilds everything from nothing: the old screen goes first, so
    // that no open list outlives the reseeding, and the selection is made anew because a round may
    // have deleted the items.
    path.prepare = [&] {
        screen_.reset();
        admin(kItens);
        openScreen(101);
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        auto& ed = editor();
        // The editor is shown directly instead of through openProgram(), so it has to be given the
        // list positioned on program 1001 by hand.
        ed.MainTable = &screen_->MainTable;
        ed.show();
        select(ed, {9301.0, 9303.0});
    };
    // The items' inputs are part of the picture, because an item deleted without its inputs, or
    // the other way round, is the half-done state to be caught.
    path.snapshot = [] {
        return pcp::test::tableSnapshot({"telva_pcp.item_tabela_pcp", "telva_pcp.item_tabela_pcp_insumo"});
    };
    path.save = [&] {
        // The messages object lives through all rounds and its count only grows, so a round is
        // judged by the difference.
        const int errors = messages.errorsShown();
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        platform::ui::guarded([&] { editor().b_excluiItemClick(); });
        EXPECT_TRUE(messages.allAnswered());
        // Nothing of the deletion is cached: the list is what is stored, or closed after a
        // failing read.
        EXPECT_FALSE(editor().Q_ItemTabelaPCP.updatesPending());
        // Tells the sweep whether the user was shown an error in this round, so that a failure
        // that passes silently can be noticed.
        return messages.errorsShown() > errors;
    };
    // The staging of the ids commits on its own (the session's scratch list, not in the
    // snapshot); the deletion with the items' inputs is one unit, done or not.
    EXPECT_GT(pcp::test::sweepSaveFaults(db_, path), 1);
}

// Unlike the deletion, a tare change is not all or nothing: each item stands for itself, so the
// state expected after a fault depends on which statement failed.
TEST_F(ItemsTest, EveryStatementOfATareChangeMayFailLeavingTheOtherItemsChanged) {
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    const QString confirma = QString::fromUtf8(
        "Atenção! Esta operação irá alterar a tara da caixa de todos os registros selecionados! Deseja "
        "continuar?");
    const std::string taras =
        "SELECT string_agg(id_item_tabela_pcp || '=' || coalesce(tara_ordem_producao::text, '-'), "
        "',' ORDER BY id_item_tabela_pcp) FROM telva_pcp.item_tabela_pcp";
    pcp::test::SavePath path;
    path.acrossCommits = true;
    path.prepare = [&] {
        screen_.reset();
        admin(kItens);
        openScreen(101);
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        auto& ed = editor();
        ed.MainTable = &screen_->MainTable;
        ed.show();
        select(ed, {9301.0, 9302.0, 9303.0});
    };
    // A plain string of tares is used as the snapshot so that it can be compared with the strings
    // path.expected builds below.
    path.snapshot = [&] { return committed(taras); };
    // The sweep counts first, then fails statements 1 to 3 (the updates) and then the reading.
    int vez = 0;
    path.save = [&] {
        bool avisou = false;
        // The round number doubles as the number of the failing statement, which holds as long as
        // the updates are the first three statements and each item takes exactly one.
        const int esta = vez++;
        modal_.expect([&](QDialog& d) {
            auto& tara = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheTara&>(d);
            tara.setTara(0.45);
            messages.expect(MessageKind::Confirmation, confirma, platform::ui::mrOk);
            // Round 0 runs without a fault, and from round 4 on the fault hits the reading, after
            // all three updates went through; in both cases the end reports success.
            if (esta == 0 || esta > 3) {
                messages.expect(MessageKind::Information,
                                QString::fromUtf8("Processo de alteração da Tara Caixa Concluído!"));
            } else {
                // The number in the text ties the warning to its round: in round 2 it must be
                // statement 2 that failed, with the other two items changed.
                messages.expect(MessageKind::Warning,
                                QString::fromUtf8("Falha ao atualizar a tara dos itens selecionados. Erro: "
                                                  "ERROR:  falha simulada no comando %1\nCONTEXT:  PL/pgSQL "
                                                  "function inline_code_block line 1 at RAISE")
                                    .arg(esta));
                messages.expect(MessageKind::Warning,
                                QString::fromUtf8("Alteração da Tara Caixa: 2 item(ns) alterado(s), 1 não "
                                                  "alterado(s)."));
            }
            tara.B_Confirmar->click();
            return tara.result();
        });
        // Messages pile up over the rounds, so only those from this position on belong to the
        // present one.
        const size_t antes = messages.shown().size();
        const bool ok = platform::ui::guarded([&] { editor().btnAlterarTara->click(); });
        for (size_t i = antes; i < messages.shown().size(); ++i)
            if (messages.shown()[i].kind != MessageKind::Confirmation &&
                messages.shown()[i].kind != MessageKind::Information)
                avisou = true;
        // The end says whether everything was changed; the list shows what is stored.
        auto& itens = editor().Q_ItemTabelaPCP;
        EXPECT_FALSE(itens.updatesPending());
        // A failure may reach the user in two ways, by breaking off the command or by a warning on
        // an item the loop then skips. Either counts as reported.
        return !ok || avisou;
    };
    // Each item is its own unit: a failing one is left as it was, the others are changed.
    path.expected = [&](int unit) {
        // The entries follow the order of the updates: a fault in statement 2 gives the second
        // one, with 9302 left at '-'.
        const char* const cada[] = {"9301=-,9302=0.450,9303=0.450", "9301=0.450,9302=-,9303=0.450",
                                    "9301=0.450,9302=0.450,9303=-"};
        // Units are counted from 1 and the array from 0. Anything outside 1 to 3 means that all
        // three updates were stored, as a failing read takes nothing back.
        return unit >= 1 && unit <= 3 ? std::string(cada[unit - 1])
                                      : std::string("9301=0.450,9302=0.450,9303=0.450");
    };
    // Three updates, each its own unit, and the list read again.
    EXPECT_GE(pcp::test::sweepSaveFaults(db_, path), 3);
}

TEST_F(ItemsTest, TheOrderColumnSitsInItsBandAndTheRowsAreSelectedAllNoneOrTheOthers) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        auto* grid = ed.grdItens;
        const int banda = grid->bandHeader()->bandOf(grid->columnOf(QStringLiteral("ORDEM_VENDA_EFETIVA")));
        // A column outside any band would give a negative number, which must not be used as an
        // index below.
        ASSERT_GE(banda, 0);
        EXPECT_EQ(grid->bands()[size_t(banda)].caption, "Ordem de Venda");
        auto botao = [&](const char* name) {
            auto* b = ed.findChild<QToolButton*>(QString::fromLatin1(name));
            EXPECT_NE(b, nullptr) << name;
            return b;
        };
        botao("b_SelecionarTodos")->click();
        EXPECT_EQ(grid->selectedRowsInSelectionOrder().size(), 3u);
        botao("b_DesmarcarTodos")->click();
        EXPECT_TRUE(grid->selectedRowsInSelectionOrder().empty());
        // Starting from one marked row makes the inversion visible; from none or all it could not
        // be told from the other two buttons.
        select(ed, {9301.0});
        botao("b_InverterSelecao")->click();
        std::vector<double> ids;
        // The ids are read by row through valueAt(), which needs no moving of the dataset's
        // cursor.
        for (int row : grid->selectedRowsInSelectionOrder())
            ids.push_back(
                ed.Q_ItemTabelaPCP
                    .valueAt(row,
                             ed.Q_ItemTabelaPCP.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).index())
                    .toDouble());
        // Only which rows are selected matters here, not the order the inversion marks them in, so
        // the ids are sorted before the comparison.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<double>{9302, 9303}));
        // The raw-material menu forwards to its commands, offered as they are.
        auto* modifica = ed.findChild<QAction*>(QStringLiteral("MenuItem2"));
        ASSERT_NE(modifica, nullptr);
        EXPECT_EQ(modifica->text(), "Modifica");
        ASSERT_NE(ed.findChild<QAction*>(QStringLiteral("Imprimir1")), nullptr);
        ed.B_Sair->click();
    });
}

TEST_F(ItemsTest, OnASlaughterPlantsLineANewItemTakesTheRawMaterialsSIFWhichTheDialogThenLocks) {
    // A single raw material is left, with SIF 4321, so there is no doubt which one the new item
    // takes its value from.
    admin("INSERT INTO telva_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 1)"
          " ON CONFLICT (codigo_empresa) DO UPDATE SET habilitado_ue = 1;"
          "DELETE FROM telva_pcp.ordem_producao_lote; DELETE FROM telva_pcp.ordem_producao;"
          "INSERT INTO telva_pcp.procedencia (id_procedencia, descricao) VALUES (930, 'PROPRIA')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, sif,"
          " id_procedencia) VALUES (81, 1001, 9301, 4321, 930)");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.habilitadoUE);
        // The checks sit in a handler that runs only if the dialog opens, and this flag keeps the
        // test from passing when it never does.
        bool mostrou = false;
        modal_.expect([&](QDialog& d) {
            mostrou = true;
            auto& dialogo = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheItem&>(d);
            EXPECT_EQ(ed.Q_ItemTabelaPCP.fieldByName(QStringLiteral("SIF")).asFloat(), 4321);
            EXPECT_FALSE(dialogo.DBEdit20->isEnabled());
            EXPECT_FALSE(dialogo.cbIMPRIME_RASTREABILIDADE->isEnabled());
            // Closes the dialog without a click on its save button: only the prepared values and
            // the locked controls are of interest.
            return 0;
        });
        ed.b_addItem->click();
        EXPECT_TRUE(mostrou);
        ed.B_Sair->click();
    });
    // kItens resets neither of these tables, so the setting and the raw material are taken away
    // here, lest later tests open the editor with them.
    admin("DELETE FROM telva_pec.parametros WHERE codigo_empresa = 1; DELETE FROM telva_pcp.ordem_producao");
}

} // namespace
