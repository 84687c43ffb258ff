// A program's header entered in the editor from the programming screen: "&Novo" and "&Altera",
// the look-up fields and their checks, the shifts handed down to the items on save, and what
// saving and leaving write, for a planner with and without the right to alter.
#include "tests/program_editor/editor_fixture.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "platform/ui/planner.h"
#include "tests/support/fault_sweep.h"

#include <QCheckBox>
#include <QToolButton>

#include <utility>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::ProgramEditorTest;
using platform::ui::MessageKind;

namespace {

// Families of both process types, one inactive; receptions of both companies; an item and a
// raw material of program 1001.
const char* const kCadastros = R"(
    DELETE FROM telva_pcp.ordem_producao; DELETE FROM telva_pcp.familia;
    DELETE FROM telva_ven.recepcao_produto; DELETE FROM telva_ven.entidade;
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total, tipo_processo, ativo)
        VALUES (1, 10, 'DIANTEIRO', 50, 80, 'D', 1), (2, 20, 'MIUDOS', 5, 100, 'M', 1),
               (3, 30, 'TRASEIRO ANTIGO', 60, 70, 'D', 0);
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorifico Dois') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (7, 70, 'Fazenda Boa Vista');
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, certificado_sanitario)
        VALUES (50, 1, 7, 'GTA-1'), (60, 2, 7, 'GTA-2');
    DROP TRIGGER IF EXISTS tabela_pcp_recusa ON telva_pcp.tabela_pcp;
    DROP TRIGGER IF EXISTS ordem_producao_recusa ON telva_pcp.ordem_producao;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao)
        VALUES (9101, 9101, 'COSTELA') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) VALUES (1, 1001, 9101);
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES (1, 1001);
)";

// Adds families, receptions, an item and a raw material to the plant, plus helpers that compare
// two views of the same program: value() reads the record being edited on the screen, while
// row1001() and shifts1001() read what has been committed.
class HeaderEntryTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        // The base comes first because it creates program 1001, to which the item and the raw
        // material inserted next belong.
        ProgramEditorTest::SetUp();
        // This script also drops both refusal triggers, so a test that ended before dropping its
        // own does not affect the next one.
        admin(kCadastros);
    }
    // The flags are prohibitions: 1 takes the right away, so rights(0, 1, 0) forbids altering and
    // leaves inserting and deleting. The plant empties the table, so the row inserted here is the
    // user's only one; call it before opening the screen.
    static void rights(int noInsert, int noUpdate, int noDelete) {
        admin(("INSERT INTO telva.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES "
               "('PLANEJADOR1', " +
               std::to_string(noInsert) + ", " + std::to_string(noUpdate) + ", " + std::to_string(noDelete) +
               ")")
                  .c_str());
    }
    // Types into a field and leaves it, as the user does.
    static void type(platform::ui::DBEdit* e, const QString& text) {
        e->setFocus();
        // With everything selected, insert() replaces the old text instead of adding to it.
        e->selectAll();
        e->insert(text);
        // Hands the typed text to the record and sets off the field's checks, without relying on
        // the focus really moving elsewhere.
        e->commitEdit();
    }
    // Includes edits not yet saved, and needs a screen opened by openScreen or openProgram.
    QVariant value(const char* field) {
        return screen_->MainTable.fieldByName(QString::fromLatin1(field)).value();
    }
    // Description, second shift and family id joined by bars. A null shift reads 0 and a null
    // family "-", so the untouched program is "DESOSSA DO DIA|0|-".
    static std::string row1001() {
        return committed(
            "SELECT descricao || '|' || coalesce(turno2, 0) || '|' || coalesce(id_familia::text, '-') "
            "FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1001");
    }
    // The item's second shift, then the raw material's: "0|0" before a hand-down and "1|1" after
    // it. Each subquery must find a single row, which holds as long as program 1001 keeps one item
    // and one raw material.
    static std::string shifts1001() {
        return committed(
            "SELECT (SELECT turno2 FROM telva_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1001) || '|' || "
            "(SELECT turno2 FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = 1001)");
    }
};

// Follows a new program from B_Novo to the committed row: the script checks the defaults, types a
// description and a family and saves, and the rest compares the database and the list with what
// was typed.
TEST_F(HeaderEntryTest, ANewProgramIsFilledInTheEditorSavedAndListed) {
    auto& s = openScreen(101);
    bool shown = false;
    modal_.expect([&](QDialog& d) {
        shown = true;
        auto& ed = editor();
        // The dialog that comes up is the screen's own editor, not the fixture's editor_.
        EXPECT_EQ(&d, &ed);
        EXPECT_EQ(screen_->MainTable.state(), platform::db::DataSetState::Insert);
        // The defaults of a new program, shown; the operation and family open to choice.
        EXPECT_EQ(value("SITUACAO").toString(), "A");
        EXPECT_EQ(value("PRIORIDADE").toDouble(), 2);
        EXPECT_TRUE(ed.cxDBRadioGroup1->isEnabled());
        EXPECT_TRUE(ed.DBEdit1->isEnabled());
        EXPECT_TRUE(ed.Panel1->isEnabled());
        // Typed in small letters but looked up below as 'DESOSSA DA TARDE', so the change to
        // capitals is covered as well.
        type(ed.DBEdit4, QStringLiteral("desossa da tarde"));
        // The user types the family's code, 10, while the row stores its id, 1; the saved string
        // below shows the id.
        type(ed.DBEdit1, QStringLiteral("10"));
        EXPECT_EQ(ed.DBText1->text(), "DIANTEIRO");
        ed.B_Grava->click();
        EXPECT_FALSE(ed.isVisible());
        return 1;
    });
    s.B_Novo->click();
    ASSERT_TRUE(shown);
    const std::string saved =
        committed("SELECT id_tabela_pcp || '|' || origem || '|' || situacao || '|' || id_familia "
                  "|| '|' || prioridade FROM telva_pcp.tabela_pcp WHERE descricao = "
                  "'DESOSSA DA TARDE'");
    ASSERT_FALSE(saved.empty());
    // The id is not known beforehand, so it is cut off before the first bar: "2001|P|A|1|2" would
    // give "2001". The next check then compares the other four values.
    const std::string id = saved.substr(0, saved.find('|'));
    EXPECT_EQ(saved, id + "|P|A|1|2");
    // The list read again shows it, and the planner with it.
    EXPECT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), std::stod(id)));
    EXPECT_EQ(s.MainTable.state(), platform::db::DataSetState::Browse);
}

// One program goes through its whole life, and after each step the database, the list and the
// planner must agree. Planner counts are compared with the count at the start, not with a fixed
// number.
TEST_F(HeaderEntryTest, AProgramCreatedAlteredAndDeletedShowsInTheListAndThePlannerEachTime) {
    auto& s = openScreen(101);
    const QDate hoje = QDate::currentDate();
    const int antes = s.DBPlanner2->itemCount(hoje);
    modal_.expect([&](QDialog&) {
        type(editor().DBEdit4, QStringLiteral("CICLO"));
        type(editor().DBEdit1, QStringLiteral("10"));
        editor().B_Grava->click();
        return 1;
    });
    s.B_Novo->click();
    const std::string id =
        committed("SELECT id_tabela_pcp FROM telva_pcp.tabela_pcp WHERE descricao = 'CICLO'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(s.DBPlanner2->itemCount(hoje), antes + 1);
    // B_Altera acts on the current record, so the list is placed on the new program first; the
    // same is done again before B_Exclui.
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), std::stod(id)));

    modal_.expect([&](QDialog&) {
        type(editor().DBEdit4, QStringLiteral("CICLO REVISTO"));
        editor().B_Grava->click();
        return 1;
    });
    s.B_Altera->click();
    EXPECT_EQ(committed("SELECT descricao FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = " + id),
              "CICLO REVISTO");
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), std::stod(id)));
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("DESCRICAO")).asString(), "CICLO REVISTO");
    EXPECT_EQ(s.DBPlanner2->itemCount(hoje), antes + 1);

    // Scripted just before the deletion, the one step here that asks something.
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation, QStringLiteral("Deseja excluir registro?"),
                    platform::ui::mrYes);
    s.B_Exclui->click();
    EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = " + id), "0");
    EXPECT_FALSE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), std::stod(id)));
    // Back to the count at the start: the deleted program has left the planner as well as the
    // table.
    EXPECT_EQ(s.DBPlanner2->itemCount(hoje), antes);
}

// The server turns down the first save and accepts the second, both within one showing of the
// editor. The entry has to survive the error, since just the description is typed again.
TEST_F(HeaderEntryTest, ANewProgramTheServerRefusesStaysInTheEditorAsTypedToBeSavedAgain) {
    // The trigger refuses this one description and lets other rows through, so correcting the text
    // is enough for the second save.
    admin("CREATE OR REPLACE FUNCTION telva_pcp.tabela_pcp_recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
          " BEGIN IF NEW.descricao = 'RECUSADA' THEN RAISE EXCEPTION 'Descrição recusada'; END IF; RETURN "
          "NEW; END $$;"
          "CREATE TRIGGER tabela_pcp_recusa BEFORE INSERT ON telva_pcp.tabela_pcp"
          " FOR EACH ROW EXECUTE FUNCTION telva_pcp.tabela_pcp_recusa()");
    auto& s = openScreen(101);
    modal_.expect([&](QDialog&) {
        auto& ed = editor();
        pcp::test::ScriptedMessages messages;
        // Errors are counted instead of matched by text, which lets the test ask for one after the
        // first save and still one after the second.
        messages.acceptErrors(true);
        type(ed.DBEdit4, QStringLiteral("RECUSADA"));
        type(ed.DBEdit1, QStringLiteral("10"));
        ed.B_Grava->click();
        EXPECT_EQ(messages.errorsShown(), 1);
        // Still the new program, as typed, in front of the user.
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(ed.DBEdit4->text(), "RECUSADA");
        EXPECT_EQ(ed.DBText1->text(), "DIANTEIRO");
        // The family is not entered again; the final query filters on family 1 and so proves that
        // it was kept from the first attempt.
        type(ed.DBEdit4, QStringLiteral("ACEITA"));
        ed.B_Grava->click();
        EXPECT_EQ(messages.errorsShown(), 1);
        EXPECT_FALSE(ed.isVisible());
        return 1;
    });
    s.B_Novo->click();
    // The trigger outlives the rows, as emptying the table does not remove it, so it is dropped
    // here.
    admin("DROP TRIGGER tabela_pcp_recusa ON telva_pcp.tabela_pcp");
    // All descriptions of family 1 are joined, so "ACEITA" alone shows that the refused row was
    // not stored and the accepted one was stored once.
    EXPECT_EQ(committed("SELECT string_agg(descricao, ',') FROM telva_pcp.tabela_pcp WHERE id_familia = 1"),
              "ACEITA");
}

// Checks the committed row before and after B_Grava, then opens the program again on a new screen
// to see the family closed to change.
TEST_F(HeaderEntryTest, AlteringAProgramFromTheListWritesOnlyOnSaveAndTheOtherSessionSeesIt) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Altered: no family yet, so it may be given; the operation and date stay.
        EXPECT_TRUE(ed.DBEdit1->isEnabled());
        EXPECT_FALSE(ed.cxDBRadioGroup1->isEnabled());
        EXPECT_FALSE(ed.AdrockDBDateTimeEdit1->isEnabled());
        EXPECT_FALSE(ed.DBEdit6->isEnabled());
        type(ed.DBEdit4, QStringLiteral("DESOSSA REVISTA"));
        type(ed.DBEdit1, QStringLiteral("10"));
        // Both fields already hold new values in the editor, yet another connection still reads
        // the old row.
        EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
        ed.B_Grava->click();
    });
    EXPECT_EQ(row1001(), "DESOSSA REVISTA|0|1");
    // Once it has a family, the family is no longer offered.
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        EXPECT_FALSE(ed.DBEdit1->isEnabled());
        EXPECT_FALSE(ed.b_familia->isEnabled());
        // Nothing was changed, so leaving asks no question and none is scripted.
        ed.B_Sair->click();
        EXPECT_FALSE(ed.isVisible());
    });
}

// One family code typed on a given line; code, message and description are what goes in and what
// should come out. The word "missing" in message stands for the long text kept in a variable of
// the test.
struct FamilyCase {
    double line;
    double program;
    const char* code;
    const char* message; // empty: taken
    const char* description;
};

TEST_F(HeaderEntryTest, TheFamilyMustExistBeActiveAndBelongToTheLinesProcessType) {
    const QString missing = QString::fromUtf8("Atenção! Família de rendimento não cadastrada no Sistema, ou "
                                              "não pertence ao tipo de processo da linha "
                                              "de produção!");
    const FamilyCase cases[] = {
        {101, 1001, "10", "", "DIANTEIRO"},
        {101, 1001, "99", "missing", ""},
        {101, 1001, "20", "missing", ""}, // an offal family on a deboning line
        {102, 1002, "20", "", "MIUDOS"},
        {101, 1001, "30", "Atenção! Família Rendimento Inativa no sistema!", ""},
    };
    // Each case opens a new screen and cancels its edit at the end, so no case sees what the one
    // before it typed.
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.code);
        const QString message =
            QString::fromUtf8(c.message) == "missing" ? missing : QString::fromUtf8(c.message);
        openProgram(c.line, c.program, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            pcp::test::ScriptedMessages messages;
            // Nothing is scripted for a code that should be taken, so such a case awaits no
            // warning.
            if (!message.isEmpty()) messages.expect(MessageKind::Warning, message);
            type(ed.DBEdit1, QString::fromLatin1(c.code));
            EXPECT_TRUE(messages.allAnswered());
            // After a refusal the description is expected empty, not left over from another
            // family.
            EXPECT_EQ(value("DESCRICAO_FAMILIA").toString(), QString::fromUtf8(c.description));
            if (message.isEmpty()) {
                EXPECT_FALSE(value("ID_FAMILIA").isNull());
                // Weights follow the family: quantity 0 weighs nothing.
                EXPECT_EQ(value("PESO_TOTAL").toDouble(), 0);
            } else {
                // The refused code does not stay in the record either.
                EXPECT_TRUE(value("CODIGO_FAMILIA").isNull());
            }
            // Cancelling first leaves nothing altered, so B_Sair closes without the question about
            // saving.
            screen_->MainTable.cancel();
            ed.B_Sair->click();
        });
    }
}

// The three searches run inside the open editor, each answered by the same script, which notes the
// number of rows offered and accepts the dialog. The list of counts is checked at the end, in the
// order the searches ran.
TEST_F(HeaderEntryTest, TheSearchesOfLineFamilyAndReceptionWriteTheChosenRow) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Each search lists its rows; the first is chosen.
        QStringList listed;
        auto choose = [&](QDialog& d) {
            // The cast holds because every dialog queued with choose is a search; using it for
            // another dialog would be undefined behaviour.
            auto& search = static_cast<SearchDialogBase&>(d);
            listed << QString::number(search.query().recordCount());
            return SearchDialogBase::mrOk;
        };
        // A fresh expectation is queued before each search, as the handler opens its dialog and
        // waits for it at once.
        modal_.expect(choose);
        ed.b_familiaClick();
        EXPECT_EQ(value("CODIGO_FAMILIA").toDouble(), 10); // only the active deboning family
        EXPECT_EQ(value("DESCRICAO_FAMILIA").toString(), "DIANTEIRO");
        modal_.expect(choose);
        ed.b_pesquisarecepcaoClick();
        EXPECT_EQ(value("ID_RECEPCAO_PRODUTO").toDouble(), 50); // the company's own reception
        EXPECT_EQ(value("NOME_FORNECEDOR").toString(), "Fazenda Boa Vista");
        // The line search lists the user's active lines of the company but the carcass one.
        modal_.expect(choose);
        // The lock on the line is lifted before its search is tried.
        ed.setLinhaLocked(false);
        ed.b_linhaClick();
        EXPECT_EQ(listed, (QStringList{"1", "1", "4"}));
        screen_->MainTable.cancel();
        ed.B_Sair->click();
    });
}

// The refusal needs both conditions: kCadastros already gives program 1001 an item, and the update
// gives it a family. The update comes before the opening, so that the screen reads it.
TEST_F(HeaderEntryTest, TheFamilySearchIsRefusedOnceTheProgramHasItemsAndAFamily) {
    admin("UPDATE telva_pcp.tabela_pcp SET id_familia = 1 WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error,
                        QString::fromUtf8("Operação não valida ! Exclua os dados dos Itens a produzir para "
                                          "localizar uma Famíla"));
        // The handler is called directly, not through its button, and false tells that the search
        // was refused. No dialog is scripted, as the search must not open.
        EXPECT_FALSE(platform::ui::guarded([&] { ed.b_familiaClick(); }));
        EXPECT_EQ(messages.shown().back().title, QString::fromUtf8(".:: Advertência ::."));
        ed.B_Sair->click();
    });
}

// A valid reception comes first, so there is a supplier name on the record for the refused one to
// clear.
TEST_F(HeaderEntryTest, AReceptionOfAnotherCompanyIsRefusedAndItsSupplierCleared) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.pnlRecepcaoProdutos->isVisible());
        type(ed.DBEditRecepcaoProdiuto, QStringLiteral("50"));
        EXPECT_EQ(value("NOME_FORNECEDOR").toString(), "Fazenda Boa Vista");
        // Built after reception 50 was accepted, so the warning is tied to the second entry.
        pcp::test::ScriptedMessages messages;
        messages.expect(
            MessageKind::Warning,
            QString::fromUtf8("Ordem de Recebimento não cadastrada ou não pertence a Empresa da Ordem "
                              "de Produção!"));
        // Reception 60 belongs to company 2, while the session works for company 1.
        type(ed.DBEditRecepcaoProdiuto, QStringLiteral("60"));
        EXPECT_EQ(messages.shown().back().title, QString::fromUtf8("Atenção"));
        EXPECT_TRUE(value("NOME_FORNECEDOR").isNull());
        EXPECT_EQ(value("ID_RECEPCAO_PRODUTO").toDouble(), 60); // the number stays, for the save to refuse
        screen_->MainTable.cancel();
        ed.B_Sair->click();
    });
}

// Goes through the three answers to the question on leaving: Cancel keeps the editor and the edit,
// No closes and drops the edit, Yes closes and saves.
TEST_F(HeaderEntryTest, ClosingAsksAndCancelKeepsTheEditorOpenWithNothingWritten) {
    const QString question = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        type(ed.DBEdit4, QStringLiteral("OUTRA DESCRICAO"));
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, question, platform::ui::mrCancel);
        ed.B_Sair->click();
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(screen_->MainTable.state(), platform::db::DataSetState::Edit);
        EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
        // The edit survived the Cancel, so a second press of B_Sair asks again.
        messages.expect(MessageKind::Confirmation, question, platform::ui::mrNo);
        ed.B_Sair->click();
        EXPECT_FALSE(ed.isVisible());
    });
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
    // After No the record on the screen must show the old text too, not just the table.
    EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).asString(), "DESOSSA DO DIA");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        type(ed.DBEdit4, QStringLiteral("OUTRA DESCRICAO"));
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, question, platform::ui::mrYes);
        ed.B_Sair->click();
        EXPECT_FALSE(ed.isVisible());
    });
    // Yes writes the description alone; shift and family are as before.
    EXPECT_EQ(row1001(), "OUTRA DESCRICAO|0|-");
}

// Disabled controls are just the first barrier. The test also sets the field behind them and
// leaves in two ways, by B_Sair and by closing the window, and neither may write or ask.
TEST_F(HeaderEntryTest, AUserWithoutTheRightToAlterChangesNothingThroughAnyPath) {
    // Takes away the right to alter alone, before the screen is opened.
    rights(0, 1, 0);
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Shown as a closed program: nothing to type into, nothing to save with.
        EXPECT_FALSE(ed.Panel1->isEnabled());
        EXPECT_FALSE(ed.B_Grava->isEnabled());
        EXPECT_FALSE(ed.B_Novo->isEnabled());
        EXPECT_FALSE(ed.chkTurno2->isEnabled());
        // Whatever reaches the record, leaving writes none of it, and asks nothing.
        screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("FORCADA"));
        ed.B_Sair->click();
        EXPECT_FALSE(ed.isVisible());
    });
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("FORCADA"));
        // Closing the window takes the place of B_Sair here, so both ways out are covered.
        ed.close();
    });
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
    // The forced text must be gone from the record on the screen too, or the list would show a
    // change that was not saved.
    EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).asString(), "DESOSSA DO DIA");
}

// Ticks the shift twice over: the first time the user answers No and nothing moves, the second
// time the save carries it to the header, the item and the raw material together.
TEST_F(HeaderEntryTest, ATickedShiftReachesTheItemsOnlyWithTheSave) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.pnlTurnoProducao->isVisible());
        ed.chkTurno2->click();
        EXPECT_EQ(value("TURNO2").toString(), "1");
        // The record already says 1 while the committed item and raw material still say 0: the
        // tick by itself writes nothing to them.
        EXPECT_EQ(shifts1001(), "0|0");
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation,
                        QStringLiteral("Dados alterados. Deseja gravar o registro?"), platform::ui::mrNo);
        ed.B_Sair->click();
    });
    EXPECT_EQ(shifts1001(), "0|0");
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ed.chkTurno2->click();
        ed.B_Grava->click();
    });
    EXPECT_EQ(shifts1001(), "1|1");
    // The header's own shift, the middle value, has changed along with those of the item and the
    // raw material.
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|1|-");
}

// AtualizaTurnoItens takes the column's name as text, so a name other than a shift column has to
// be refused before anything is written.
TEST_F(HeaderEntryTest, OnlyTheFourShiftColumnsAreEverWritten) {
    openScreen(101);
    try {
        editor().AtualizaTurnoItens(QStringLiteral("SEQUENCIAL_PRODUTO"), 1, 1001);
        // Reached if the call returns normally, which would mean that the column was accepted.
        ADD_FAILURE() << "accepted";
    } catch (const platform::db::DbError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Turno inválido: SEQUENCIAL_PRODUTO"));
    }
    // Had the call gone through, the item's product would now be 1, the value passed, instead of
    // 9101.
    EXPECT_EQ(committed("SELECT sequencial_produto FROM telva_pcp.item_tabela_pcp"), "9101");
}

// No field is touched, yet B_Grava must still look at the line as it stands in the database now,
// not as it was when the program was opened.
TEST_F(HeaderEntryTest, SavingFromTheEditorRunsTheChecksEvenWithNothingChanged) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Another session deactivates the line while the program is open.
        admin("UPDATE telva_pcp.linha_producao SET ativa = 0 WHERE id_linha_producao = 101");
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error,
                        QString::fromUtf8("ATENÇÃO: A linha de produção informada está desativada !"));
        ed.B_Grava->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(ed.isVisible());
        // The record stays in editing, so the same button can be pressed again once the line is
        // active.
        EXPECT_EQ(screen_->MainTable.state(), platform::db::DataSetState::Edit);
        admin("UPDATE telva_pcp.linha_producao SET ativa = 1 WHERE id_linha_producao = 101");
        ed.B_Grava->click();
        EXPECT_FALSE(ed.isVisible());
    });
    EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
}

// The save has several writes, and the failure comes after the header's. All of them must be
// undone together, while the editor keeps the typed values, so that a second press can write
// everything.
TEST_F(HeaderEntryTest, AFailedHandDownOfTheShiftsLeavesTheHeaderInEditingAsTypedAndTheNextSaveWritesIt) {
    // The header row is written, then handing the shift down to the raw materials fails.
    admin(
        "CREATE OR REPLACE FUNCTION telva_pcp.ordem_producao_recusa() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'Turno recusado'; END $$;"
        "CREATE TRIGGER ordem_producao_recusa BEFORE UPDATE ON telva_pcp.ordem_producao"
        " FOR EACH ROW EXECUTE FUNCTION telva_pcp.ordem_producao_recusa()");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        type(ed.DBEdit4, QStringLiteral("DESOSSA REVISTA"));
        // Gives the save a shift to hand down, which is where the trigger refuses it.
        ed.chkTurno2->click();
        pcp::test::ScriptedMessages messages;
        messages.acceptErrors(true);
        ed.B_Grava->click();
        EXPECT_EQ(messages.errorsShown(), 1);
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(screen_->MainTable.state(), platform::db::DataSetState::Edit);
        // The record keeps what was typed even though its row was undone in the database.
        EXPECT_EQ(value("DESCRICAO").toString(), "DESOSSA REVISTA");
        EXPECT_EQ(value("TURNO2").toString(), "1");
        // The header's update ran before the error, yet the committed row and both shifts are the
        // old ones.
        EXPECT_EQ(row1001(), "DESOSSA DO DIA|0|-");
        EXPECT_EQ(shifts1001(), "0|0");
        admin("DROP TRIGGER ordem_producao_recusa ON telva_pcp.ordem_producao");
        // With the trigger gone, the same press succeeds without anything being typed again.
        ed.B_Grava->click();
        EXPECT_FALSE(ed.isVisible());
        // Still the one error of the first attempt, so the second save raised none.
        EXPECT_EQ(messages.errorsShown(), 1);
    });
    EXPECT_EQ(row1001(), "DESOSSA REVISTA|1|-");
    EXPECT_EQ(shifts1001(), "1|1");
}

// Repeats the save of a description and a shift with faults injected by sweepSaveFaults, which is
// handed three steps: prepare rebuilds the same starting point, save presses the button and
// reports whether it failed, and snapshot gives the tables for comparison. A failed save is also
// tried again at once, to prove that the editor can still write what it shows.
TEST_F(HeaderEntryTest, EveryStatementOfTheEditorsSaveMayFailWithoutATrace) {
    // Kept outside the steps because its count of errors grows over all the runs; save compares
    // the count before and after.
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    // The tables as a failed save left them, read before the retry below writes the header.
    std::string aposFalha;
    pcp::test::SavePath path;
    path.acrossCommits = true;
    // Each run must start from the same rows and a new screen, so nothing is carried over from the
    // run before.
    path.prepare = [&] {
        // The old screen goes before the tables it reads are emptied and filled again.
        screen_.reset();
        admin(pcp::test::kPlant);
        // Same order as in SetUp, since these rows refer to program 1001 of the plant.
        admin(kCadastros);
        // The same rows on every run, opening time included.
        admin("UPDATE telva_pcp.tabela_pcp SET data_abertura = date '2026-01-01'");
        openScreen(101);
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        // The editor as "&Altera" shows it, without its modal loop: the sweep counts the save.
        auto& ed = editor();
        // The editor needs its record, and the record has to be in editing, before the fields can
        // be typed into.
        ed.MainTable = &screen_->MainTable;
        screen_->MainTable.edit();
        ed.show();
        type(ed.DBEdit4, QStringLiteral("DESOSSA REVISTA"));
        ed.chkTurno2->click();
    };
    // The three tables this save writes: header, item and raw material.
    const auto tabelas = [] {
        return pcp::test::tableSnapshot(
            {"telva_pcp.tabela_pcp", "telva_pcp.item_tabela_pcp", "telva_pcp.ordem_producao"});
    };
    // Hands over the stored picture once and empties it, so the next call reads the live tables
    // again. After a retry the live tables already hold the new values, and comparing those would
    // hide what the failed save had left.
    path.snapshot = [&] { return aposFalha.empty() ? tabelas() : std::exchange(aposFalha, std::string()); };
    path.save = [&] {
        // With 3 errors shown before the click, a count of 4 after it means that this save failed.
        const int errors = messages.errorsShown();
        auto& ed = editor();
        ed.B_Grava->click();
        const bool falhou = messages.errorsShown() > errors;
        // Where an error was shown but the editor closed all the same, there is nothing left to
        // press, so the retry is skipped.
        if (falhou && ed.isVisible()) {
            // What the user sees: the header in editing as typed, nothing cached as written.
            EXPECT_EQ(screen_->MainTable.state(), platform::db::DataSetState::Edit);
            EXPECT_EQ(value("DESCRICAO").toString(), "DESOSSA REVISTA");
            EXPECT_EQ(value("TURNO2").toString(), "1");
            // The old value must still be the one read from the table; if it were "DESOSSA
            // REVISTA", the record would take the undone write as done.
            EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).oldValue().toString(),
                      "DESOSSA DO DIA");
            // The next save writes what is shown (the fault fired once).
            aposFalha = tabelas();
            // The picture was taken just above, so this click may now change the tables.
            ed.B_Grava->click();
            EXPECT_FALSE(ed.isVisible());
            EXPECT_EQ(row1001(), "DESOSSA REVISTA|1|-");
            EXPECT_EQ(shifts1001(), "1|1");
        }
        // Reports the first click, whose outcome was fixed before the retry; a retry that worked
        // does not turn the failure into a success.
        return falhou;
    };
    // A save that writes a header and hands down a shift has more than one statement, so a result
    // of 1 or less would mean that the sweep had hardly tested it.
    EXPECT_GT(pcp::test::sweepSaveFaults(db_, path), 1);
}

} // namespace
