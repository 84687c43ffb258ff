// The older search dialogs over a real statement: TF_PesquisaGlobal2's search that never
// chooses by itself, TF_PesquisaGlobal's parameter search, results and title ordering, and
// TF_PesquisaGlobal5Report's active/inactive filter and SEL marks.
#include "framework/search_dialogs_legacy.h"
#include "platform/db/database.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pcp;
using pcp::test::execSql;
using platform::ui::MessageKind;

namespace {

// The double quotes make the server keep the accents and capitals, so the aliases come back
// exactly as the tests look them up in the combo box and in fieldByName.
const QString kProdutos = QString::fromUtf8("SELECT codigo \"Código\", descricao \"Descrição\" FROM sl_produto");

// Gives each test a freshly filled sl_produto and a Database attached to the same connection. The
// dialogs are built without being handed db_, so it has to be attached before a test opens one.
class LegacySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // The flags differ row by row so that a filter on the wrong column shows: ativo is 1 for
        // codes 1, 3 and 5, situacao is 1 for 2, 3 and 5, and code 4 has a NULL ativo. The doubled
        // quote in row 5 is SQL escaping; the stored text has a single one. Dropping the table
        // first clears whatever an earlier run left.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS sl_produto;
            CREATE TABLE sl_produto (codigo numeric PRIMARY KEY, descricao varchar(60),
                                     ativo numeric(1), situacao numeric(1));
            INSERT INTO sl_produto VALUES
                (1, 'Carcaça bovina', 1, 0), (2, 'Picanha', 0, 1), (3, 'Contra-filé', 1, 1),
                (4, 'Miúdos', NULL, 0), (5, 'Pé de moleque''s', 1, 1), (6, 'Picanha maturada', 0, 0);)");
        db_.attach(host_.get());
    }
    // Runs while host_ is still open, so db_ lets go of the connection before it is destroyed.
    void TearDown() override { db_.detach(); }

    // Reads the column row by row through a zero-based index and gives the codes in result order,
    // so comparing two lists checks the order as well as the content. setRecNo and recNo, used
    // elsewhere in these tests, count from 1.
    static QList<int> codes(platform::db::Query& q, const QString& field = QString::fromUtf8("Código")) {
        QList<int> out;
        const int column = q.fieldByName(field).index();
        for (int row = 0; row < q.recordCount(); ++row) out << q.valueAt(row, column).toInt();
        return out;
    }

    // Declared before db_ and therefore destroyed after it, so the connection outlives the
    // Database attached to it.
    pcp::test::PgConnPtr host_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
};

// --- TF_PesquisaGlobal2 ----------------------------------------------------------------------

TEST_F(LegacySearchTest, Global2SearchesWithoutChoosingAndEnterInTheGridIsOk) {
    TF_PesquisaGlobal2 dialog;
    pcp::test::ScriptedModal modal;
    // The script is queued before Open because Open does not return until the dialog is done;
    // whatever needs the open dialog has to be checked in here.
    modal.expect([&](QDialog& d) {
        EXPECT_EQ(dialog.B_Pesquisa->text(), "&Pesquisar");
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");   // operator 1 in its own order
        EXPECT_EQ(dialog.ComboBox1->currentText(), QString::fromUtf8("Descrição"));
        EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
        // Typed in lower case while the row says 'Carcaça bovina', so this also needs a search
        // that ignores case.
        dialog.Word_Search->setText("carcaça");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // One row found, yet the dialog waits for the user.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(codes(dialog.Query), QList<int>{1});
        dialog.Word_Search->setText("'s");   // a quote is searched as typed
        dialog.B_Pesquisa->click();
        // The second search has to replace the first: no description holds both "carcaça" and
        // "'s", so conditions added together would find nothing.
        EXPECT_EQ(codes(dialog.Query), QList<int>{5});
        dialog.DBGrid1->setFocus();
        // Enter in the grid stands for OK on the current row, which is the single row left by the
        // last search.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // The first number is the result column (Código), the second the column selected for searching
    // (Descrição), the third the operator. The numeric code comes back as a double, hence 5.0.
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 1, pgWordSearch), QVariant(5.0));
    EXPECT_FALSE(dialog.Query.isActive());
}

TEST_F(LegacySearchTest, Global2OffersRowidLikeAnyColumnAndCancelGivesNothing) {
    TF_PesquisaGlobal2 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        EXPECT_EQ(dialog.ComboBox1->itemText(0), "rowid");
        // TF_PesquisaGlobal5 hides a column of this name and leaves it out of the combo box; this
        // dialog treats it as an ordinary one, and both tests have to stay different.
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden(QStringLiteral("rowid")));
        // Operator 2, passed to Open below, is "Iniciado" here; operator 1 was "Contendo" in the
        // test above.
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Iniciado");
        // Ends the dialog as cancelled without clicking a button; Open then has to give a null
        // value although a row was current.
        return int(SearchDialogBase::mrCancel);
    });
    EXPECT_TRUE(dialog.Open("SELECT codigo AS rowid, descricao FROM sl_produto", 1, 1, 2, pgWordSearch).isNull());
}

// --- TF_PesquisaGlobal -----------------------------------------------------------------------

class GlobalTest : public LegacySearchTest {
protected:
    // Here the caller's own statement holds the condition and the dialog only fills :WordSearch.
    // The column is compared through Upper, so a pattern that was not upper-cased would match
    // nothing. "%" lets every row with a description through at first, and the ORDER BY makes
    // record n the row with code n until a search narrows the rows.
    void prepare(TF_PesquisaGlobal& dialog) {
        dialog.Query.setSql({QString::fromUtf8(
            "SELECT codigo \"Código\", descricao \"Descrição\", ativo FROM sl_produto "
            "WHERE Upper(descricao) LIKE :WordSearch ORDER BY codigo")});
        dialog.Query.paramByName("WordSearch").setString("%");
        // Columns count from 1, so Open returns the description and not the code.
        dialog.ResultField = 2;
        dialog.WordSearch = true;
    }
};

TEST_F(GlobalTest, SearchModesPutTheTrimmedUpperCasedPatternIntoTheParameter) {
    // One search: the caption of the mode to pick, the text typed, the exact parameter value
    // expected from them, and the codes that pattern finds in code order.
    struct Case {
        const char* mode;
        const char* typed;
        const char* pattern;
        QList<int> rows;
    };
    // In the first case "  picanha " loses its blanks, is upper-cased and gets a % on both sides,
    // which finds 2 and 6. In the last, "%PICANHA" finds only 2, because 'Picanha maturada' goes
    // on after the word. The quote in "'S" stays single, since it travels as a parameter and not
    // inside the statement text.
    const Case cases[] = {
        {"Conteúdo", "  picanha ", "%PICANHA%", {2, 6}},
        {"Iniciado por", "pi", "PI%", {2, 6}},
        {"Finalizado por", "'S", "%'S", {5}},
        {"Finalizado por", "picanha", "%PICANHA", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        TF_PesquisaGlobal dialog;
        prepare(dialog);
        pcp::test::ScriptedModal modal;
        modal.expect([&](QDialog& d) {
            EXPECT_EQ(dialog.GroupBox1->title(), "Modo de Pesquisa:");
            // The button is found by its caption, so the test does not depend on which of the
            // three carries which mode.
            for (QRadioButton* r : {dialog.RadioButton1, dialog.RadioButton2, dialog.RadioButton3})
                if (r->text() == QString::fromUtf8(c.mode)) r->setChecked(true);
            dialog.Word_Search->setText(QString::fromUtf8(c.typed));
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            EXPECT_EQ(dialog.Query.paramByName("WordSearch").asString(), QString::fromUtf8(c.pattern));
            // Only a search with several rows leaves the dialog open to be looked at and
            // confirmed.
            if (c.rows.size() > 1) {
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(codes(dialog.Query), c.rows);
                // Moves off the first row, so that OK has to take the current row: for {2, 6} the
                // result must be 6 and not 2.
                dialog.Query.last();
                dialog.B_OK->click();
            }
            return d.result();   // one row: the search already took it
        });
        const QVariant chosen = dialog.Open();
        EXPECT_EQ(modal.count(), 1);
        // last() fits both paths: the only row when the search closed the dialog, or the row
        // reached by Query.last() before OK.
        EXPECT_EQ(dialog.GetResults(1).toInt(), c.rows.last());
        // ResultField is 2, so Open and GetResults(2) must agree on the description.
        EXPECT_EQ(chosen, dialog.GetResults(2));
    }
}

TEST_F(GlobalTest, GetResultsKeepsEveryColumnOfTheChosenRowUntilTheNextOpen) {
    TF_PesquisaGlobal dialog;
    prepare(dialog);
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog& d) {
        // Record 3 is code 3, because prepare orders by codigo and "%" keeps all six rows.
        dialog.Query.setRecNo(3);
        dialog.B_OK->click();
        return d.result();
    });
    EXPECT_EQ(dialog.Open(), QVariant(QString::fromUtf8("Contra-filé")));
    // The query is already closed here, so the values read below must come from a copy of the row
    // taken when it was chosen.
    EXPECT_FALSE(dialog.Query.isActive());
    EXPECT_EQ(dialog.GetResults(1), QVariant(3.0));
    EXPECT_EQ(dialog.GetResults(2), QVariant(QString::fromUtf8("Contra-filé")));
    EXPECT_EQ(dialog.GetResults(3), QVariant(1.0));
    // Columns run from 1 to 3 in this statement; a number on either side of that range gives null
    // instead of failing.
    EXPECT_TRUE(dialog.GetResults(0).isNull());
    EXPECT_TRUE(dialog.GetResults(4).isNull());

    // A cancelled second Open must also drop the row kept from the first, or a caller would read
    // code 3 as if it had just been chosen.
    modal.expect([&](QDialog&) { return int(TF_PesquisaGlobal::mrCancel); });
    EXPECT_TRUE(dialog.Open().isNull());
    EXPECT_TRUE(dialog.GetResults(1).isNull());
}

TEST_F(GlobalTest, TitleClicksToggleAscendingAndDescendingAndKeepTheConditions) {
    struct Case {
        const char* sql;
        const char* field;
        // Statement and first code after each of three clicks.
        const char* texts[3];
        // A value of -1 skips the check on the first row, because without an ORDER BY the server
        // may return the rows in whatever order it likes.
        int first[3];
    };
    // The whole statement text is compared, including the lower-case "where" and "order by" and
    // the trailing comment that names the direction. With codes 1 to 6, ascending puts 1 first and
    // descending puts 6 first, so {1, 6, 1} follows three clicks.
    const Case cases[] = {
        {"SELECT codigo \"Código\", descricao FROM sl_produto WHERE Upper(descricao) LIKE :WordSearch ORDER BY descricao",
         "Código",
         {"SELECT codigo \"Código\", descricao FROM sl_produto where Upper(descricao) LIKE :WordSearch order by \"Código\" ASC /* ORDER ASC */",
          "SELECT codigo \"Código\", descricao FROM sl_produto where Upper(descricao) LIKE :WordSearch order by \"Código\" DESC /* ORDER DESC */",
          "SELECT codigo \"Código\", descricao FROM sl_produto where Upper(descricao) LIKE :WordSearch order by \"Código\" ASC /* ORDER ASC */"},
         {1, 6, 1}},
        // No WHERE, an ORDER BY already on the clicked column: the first click leaves it unordered.
        {"select codigo, descricao from sl_produto Order  By \"codigo\"",
         "codigo",
         {"select codigo, descricao from sl_produto",
          "select codigo, descricao from sl_produto order by \"codigo\" ASC /* ORDER ASC */",
          "select codigo, descricao from sl_produto order by \"codigo\" DESC /* ORDER DESC */"},
         {-1, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TF_PesquisaGlobal dialog;
        dialog.Query.setSql({QString::fromUtf8(c.sql)});
        // The second statement has no :WordSearch, so the parameter is set only where the LIKE
        // brings one in.
        if (dialog.Query.text().contains("LIKE")) dialog.Query.paramByName("WordSearch").setString("%");
        dialog.Query.open();
        for (int i = 0; i < 3; ++i) {
            // The field name goes in bare, as a grid title gives it; the quotes in the expected
            // text have to be added by the dialog.
            dialog.OrdenaPorTitulo(QString::fromUtf8(c.field));
            EXPECT_EQ(dialog.Query.text(), QString::fromUtf8(c.texts[i]));
            EXPECT_TRUE(dialog.Query.isActive());
            EXPECT_EQ(dialog.Query.recordCount(), 6);   // the parameter went along
            if (c.first[i] > 0) EXPECT_EQ(dialog.Query.field(0).asInteger(), c.first[i]);
        }
    }
}

TEST_F(GlobalTest, ATitleTheServerCannotOrderByPutsTheOldStatementBack) {
    TF_PesquisaGlobal dialog;
    prepare(dialog);
    // A pattern narrower than "%" makes the restored parameter visible: with its value the old
    // statement gives 2 and 6, not all six rows.
    dialog.Query.paramByName("WordSearch").setString("PI%");
    dialog.Query.open();
    const QString before = dialog.Query.text();
    pcp::test::ScriptedMessages messages;
    // Queued before the click, because the message is answered while OrdenaPorTitulo is still
    // running.
    messages.expect(MessageKind::Error, "Erro no filtro!");
    // The table has no such column, so the server refuses the new order; after the message the
    // failure reaches the caller as Abort.
    EXPECT_THROW(dialog.OrdenaPorTitulo("sem_coluna"), platform::ui::Abort);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(dialog.Query.text(), before);
    EXPECT_TRUE(dialog.Query.isActive());
    // Having the text back is not enough: the query must be open again and still filtered by PI%.
    EXPECT_EQ(codes(dialog.Query), (QList<int>{2, 6}));

    // Through the grid's title: the same message, and the abort after it shows nothing more.
    messages.expect(MessageKind::Error, "Erro no filtro!");
    // Going through the signal, the Abort must end inside the dialog's own handling, as there is
    // no caller here to catch it.
    emit dialog.DBGrid1->titleClicked(0, "sem_coluna");
    // Two in all: one from the direct call above and one from this title click.
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(dialog.Query.text(), before);
}

// --- TF_PesquisaGlobal5Report ----------------------------------------------------------------

TEST_F(LegacySearchTest, ReportFiltersActiveAndInactiveRows) {
    // campo is the name given in nomeCampoAtivo. Left empty, the filter depends on whether the
    // statement itself names ATIVO.
    struct Case {
        const char* sql;
        const char* campo;
        bool ativos;
        bool inativos;
        QList<int> rows;
    };
    // ATIVO is unquoted, so the server folds it to ativo although the statement text has it in
    // capitals.
    const char* withAtivo = "SELECT codigo \"Código\", descricao, ATIVO FROM sl_produto";
    const char* withSituacao = "SELECT codigo \"Código\", descricao, situacao FROM sl_produto";
    // A row is active when its flag is 1. For ativo that gives 1, 3 and 5, and the rest, with the
    // NULL of code 4, is inactive; with both boxes off no row is left. Naming SITUACAO switches
    // the filter to the other column, where 2, 3 and 5 are active.
    const Case cases[] = {
        {withAtivo, "", true, false, {1, 3, 5}},
        {withAtivo, "", false, true, {2, 4, 6}},   // NULL counts as inactive
        {withAtivo, "", true, true, {1, 2, 3, 4, 5, 6}},
        {withAtivo, "", false, false, {}},
        {withSituacao, "SITUACAO", true, false, {2, 3, 5}},
        {withSituacao, "", true, false, {1, 2, 3, 4, 5, 6}},   // no ATIVO named: no filter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " " + c.campo + (c.ativos ? " A" : "") + (c.inativos ? " I" : ""));
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.nomeCampoAtivo = c.campo;
        dialog.parametrosPesquisa.Style = pgWordSearch;
        dialog.parametrosPesquisa.DefaultField = 2;
        dialog.parametrosPesquisa.DefaultOperator = 3;
        pcp::test::ScriptedModal modal;
        modal.expect([&](QDialog&) {
            // In the last case the name is empty: the boxes are hidden, the block below is skipped
            // and the rows stay as opened.
            const bool filter = !dialog.campoAtivo().isEmpty();
            EXPECT_EQ(dialog.chkAtivos->isVisible(), filter);
            if (filter) {
                EXPECT_TRUE(dialog.chkAtivos->isChecked());   // active rows only at first
                EXPECT_FALSE(dialog.chkInativos->isChecked());
                // A search first (one every row passes): changing the filter keeps it.
                dialog.ComboBox1->setCurrentText(QString::fromUtf8("Código"));
                // Each code is above 0, so this search removes no row and a difference in the
                // result can only come from the boxes.
                dialog.ComboBox2->setCurrentText(">");
                dialog.Word_Search->setText("0");
                QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
                // Clicks only the boxes that differ from the wanted state. From active only to
                // inactive only, both are clicked, which passes through the moment when neither is
                // checked.
                if (dialog.chkAtivos->isChecked() != c.ativos) dialog.chkAtivos->click();
                if (dialog.chkInativos->isChecked() != c.inativos) dialog.chkInativos->click();
                // A WHERE cannot use a column alias of its own SELECT, so finding the alias here
                // means the caller's statement has been wrapped as an inner query.
                EXPECT_TRUE(dialog.Query.text().contains(QString::fromUtf8("WHERE \"Código\" > '0'")))
                    << dialog.Query.text().toStdString();
            }
            EXPECT_EQ(codes(dialog.Query), c.rows);
            return int(SearchDialogBase::mrCancel);
        });
        // Cancel gives an empty optional, which a caller can tell apart from a list without
        // entries.
        EXPECT_FALSE(dialog.Open().has_value());
    }
}

TEST_F(LegacySearchTest, ReportWithTheFilterHiddenShowsEveryRowAndReturnsTheWholeRow) {
    TF_PesquisaGlobal5Report dialog;
    dialog.parametrosPesquisa.Sql = "SELECT codigo \"Código\", descricao, ativo FROM sl_produto ORDER BY codigo";
    // The statement does select ativo, so the filter would otherwise apply; hiding it must also
    // switch it off, and the inactive codes 2, 4 and 6 count among the six rows.
    dialog.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    dialog.parametrosPesquisa.Style = pgSingle;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog& d) {
        EXPECT_FALSE(dialog.chkAtivos->isVisible());
        // The marking buttons belong to multiple selection, which is not switched on here.
        EXPECT_FALSE(dialog.B_SelecionarTodos->isVisible());
        EXPECT_EQ(codes(dialog.Query).size(), 6);
        dialog.Query.setRecNo(2);
        dialog.B_OK->click();
        return d.result();
    });
    // Without multiple selection the result is the chosen row itself, each column as text in
    // statement order: code 2, its description and its ativo of 0.
    EXPECT_EQ(dialog.Open(), (QStringList{"2", "Picanha", "0"}));
}

// Marks live in a SEL column that the dialog adds to the rows. The cases set it by hand or through
// the buttons and then check which descriptions OK returns.
TEST_F(LegacySearchTest, ReportMultipleSelectionReturnsTheMarkedRowsResultField) {
    using Button = QToolButton* TF_PesquisaGlobal5Report::*;
    // The buttons are held as pointers to members, so the table can name them before any dialog
    // exists; each case applies them to its own dialog.
    struct Case {
        const char* name;
        QList<int> marked;   // record numbers marked by hand first
        std::vector<Button> clicks;
        QStringList expected;
    };
    // The filter starts with active rows only, so records 1, 2 and 3 are codes 1, 3 and 5, and
    // marking {1, 3} gives codes 1 and 5. Inverting after marking record 2 leaves records 1 and 3.
    // When everything has been unmarked, the current row, record 2, is returned instead of an
    // empty list.
    const Case cases[] = {
        {"marked by hand", {1, 3}, {}, {"Carcaça bovina", "Pé de moleque's"}},
        {"select all", {}, {&TF_PesquisaGlobal5Report::B_SelecionarTodos},
         {"Carcaça bovina", "Contra-filé", "Pé de moleque's"}},
        {"nothing marked gives the current row", {3},
         {&TF_PesquisaGlobal5Report::B_SelecionarTodos, &TF_PesquisaGlobal5Report::B_DesmarcarTodos},
         {"Contra-filé"}},
        {"invert", {2}, {&TF_PesquisaGlobal5Report::B_InverterSelecao}, {"Carcaça bovina", "Pé de moleque's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = "SELECT codigo, descricao, ativo FROM sl_produto ORDER BY codigo";
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.parametrosPesquisa.ResultField = 2;
        pcp::test::ScriptedModal modal;
        modal.expect([&](QDialog& d) {
            // SEL must be in the query for the marks to be stored, yet not be offered as a column
            // to search in.
            EXPECT_EQ(dialog.ComboBox1->findText("SEL"), -1);
            EXPECT_EQ(dialog.Query.fieldNames().last(), "SEL");
            EXPECT_EQ(codes(dialog.Query, "codigo"), (QList<int>{1, 3, 5}));
            for (int recNo : c.marked) {
                dialog.Query.setRecNo(recNo);
                // Marks are written as an ordinary edit of the row, which has to be posted before
                // the cursor moves on.
                dialog.Query.edit();
                dialog.Query.fieldByName("SEL").setValue(1);
                dialog.Query.post();
            }
            // Sets a known current row before the clicks: it is the one returned when nothing is
            // marked, and the check after the clicks compares with it.
            dialog.Query.setRecNo(2);
            for (Button b : c.clicks) (dialog.*b)->click();
            EXPECT_EQ(dialog.Query.recNo(), 2);   // the buttons leave the cursor where it was
            dialog.B_OK->click();
            return d.result();
        });
        const auto out = dialog.Open();
        // Stops the test here when there is no result, since the next line dereferences it.
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, c.expected);
    }
}

} // namespace
