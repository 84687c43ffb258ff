// The search dialogs over a real statement: word search, title ordering, ROWID hidden,
// results of OK and Cancel, and the multi-select variant.
#include "framework/search_dialogs.h"
#include "platform/db/database.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pcp;
using pcp::test::execSql;

namespace {

// The table has its own name, apart from the sl_produto of the legacy tests, so neither suite
// drops the other's rows. Tests that depend on which found row comes first also pass "Código" to
// Open as the order.
const QString kProdutos = QString::fromUtf8(
    "SELECT codigo \"Código\", descricao \"Descrição\" FROM sd_produto");

// Each test starts with newly created tables and a Database attached to the connection that filled
// them. The dialogs get no reference to db_, so attaching it has to come before Open.
class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // The lots are chosen so that a misread date finds another row: 1 February, 2 January and
        // 11 February share their digits. The weights have three decimals in the table, so 12.5 is
        // held as 12.500.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS sd_produto;
            CREATE TABLE sd_produto (codigo numeric PRIMARY KEY, descricao varchar(60));
            INSERT INTO sd_produto VALUES
                (1, 'Carcaça bovina'), (2, 'Picanha'), (3, 'Contra-filé'), (4, 'Miúdos'),
                (5, 'Pé de moleque''s'), (6, 'Picanha maturada');
            DROP TABLE IF EXISTS sd_lote;
            CREATE TABLE sd_lote (codigo numeric PRIMARY KEY, fabricacao date, peso numeric(12,3));
            INSERT INTO sd_lote VALUES
                (1, '2025-02-01', 12.5), (2, '2025-01-02', 7), (3, '2025-02-11', 10);)");
        db_.attach(host_.get());
    }
    // Detaches while the connection is still open; host_ itself goes only when the fixture is
    // destroyed.
    void TearDown() override { db_.detach(); }

    // Types in the search field and presses Enter there.
    static void search(SearchDialogBase& d, const QString& text) {
        // Starting from the field lets the tests see afterwards whether the search moved the focus
        // to the grid or left it here.
        d.Word_Search->setFocus();
        d.Word_Search->setText(text);
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    }

    // Comes before db_ so that it is destroyed last and the attached Database does not outlive its
    // connection.
    pcp::test::PgConnPtr host_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
};

TEST_F(SearchDialogTest, AWordSearchFindingOneRowClosesAndReturnsIt) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        EXPECT_EQ(dialog.windowTitle(), "Pesquisa ");
        EXPECT_EQ(dialog.ComboBox1->currentText(), QString::fromUtf8("Descrição"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        // Nothing has been typed yet at this point.
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        search(dialog, "carcaça");
        EXPECT_FALSE(dialog.isVisible());  // one row: taken as OK at once
        return dialog.result();
    });
    // The numbers are the result column, the column first selected for searching and the operator.
    // Operator 3 is "Contendo" in this dialog, while TF_PesquisaGlobal2 has it as 1.
    const QVariant v = dialog.Open(kProdutos, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(v, QVariant(1.0));
    EXPECT_FALSE(dialog.Query.isActive());
}

TEST_F(SearchDialogTest, SearchesReplaceEachOtherAndKeepTheirQuotes) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog& d) {
        search(dialog, "picanha");  // two rows: the first is current, the dialog stays
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        EXPECT_EQ(dialog.Query.recNo(), 1);
        search(dialog, "maturada");
        int whereLines = 0;
        // The row found would not show a leftover condition, because 'Picanha maturada' matches
        // both "picanha" and "maturada". Counting the lines that start with WHERE does show it.
        for (const QString& line : dialog.Query.sql()) whereLines += line.startsWith("WHERE") ? 1 : 0;
        EXPECT_EQ(whereLines, 1) << dialog.Query.text().toStdString();
        EXPECT_EQ(dialog.Query.fieldByName(QString::fromUtf8("Código")).asFloat(), 6);
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearch), QVariant(6.0));

    // The same dialog object is opened a second time, so the search left from the first Open must
    // not narrow this one.
    modal.expect([&](QDialog&) {
        dialog.RadioIdentico->setChecked(true);
        search(dialog, "Pé de moleque's");  // a quote is searched as typed
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 1, pgWordSearch), QVariant(5.0));
}

TEST_F(SearchDialogTest, CancelEscAndClosingReturnNothing) {
    // One dialog goes through three ways of leaving without a choice; each must give null although
    // a row was current.
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        dialog.B_Cancela->click();
        return dialog.result();
    });
    EXPECT_TRUE(dialog.Open(kProdutos, 1, 2, 3, pgWordSearch).isNull());
    modal.expect([&](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return dialog.result();
    });
    EXPECT_TRUE(dialog.Open(kProdutos, 1, 2, 3, pgWordSearch).isNull());
    // Closing a visible QDialog by its window button ends in reject(), so this stands for that
    // case. It is also the one tried in the pgSingle style.
    modal.expect([&](QDialog& d) {
        d.reject();
        return dialog.result();
    });
    EXPECT_TRUE(dialog.Open(kProdutos, 1, 2, 3, pgSingle).isNull());
}

TEST_F(SearchDialogTest, OkReturnsTheChosenRowsColumn) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        // isVisibleTo asks whether the panel would show along with the dialog, so the answer
        // depends on the panel being hidden itself and not on the state of the window.
        EXPECT_FALSE(dialog.Panel1->isVisibleTo(&dialog));  // no search panel in the single style
        // Moves the query's cursor to code 3, the way a user would pick a row, so that OK has a
        // row other than the first to take.
        dialog.Query.locate("Código", 3.0);
        dialog.B_OK->click();
        return dialog.result();
    });
    // The result column is 2 here, so the description comes back and not the code used to find the
    // row.
    EXPECT_EQ(dialog.Open(kProdutos, 2, 1, 1, pgSingle), QVariant(QString::fromUtf8("Contra-filé")));
}

TEST_F(SearchDialogTest, TitleClickOrdersAndKeepsTheSearch) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        search(dialog, "pi");  // Picanha, Picanha maturada... and nothing else starts with PI
        // Called directly with the column's title, which is the alias from the statement; the new
        // ORDER BY has to quote it because of its capital and accents.
        dialog.DBGrid1TitleClick(QString::fromUtf8("Descrição"));
        EXPECT_TRUE(dialog.Query.text().contains(QString::fromUtf8("ORDER BY \"Descrição\"")));
        // Still two rows: had the reordering dropped the condition, all six would be back.
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        return int(SearchDialogBase::mrCancel);
    });
    // Opens ordered by Código, so the click on Descrição has an existing order to change.
    dialog.Open(kProdutos, 1, 2, 1, pgWordSearch, QString::fromUtf8("Código"));
}

TEST_F(SearchDialogTest, RowidColumnIsHiddenAndNotOffered) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog&) {
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden("rowid"));
        // Hiding the column in the grid is not enough: offered in the combo box, it could still be
        // searched by the user.
        for (int i = 0; i < dialog.ComboBox1->count(); ++i) EXPECT_NE(dialog.ComboBox1->itemText(i), "rowid");
        return int(SearchDialogBase::mrCancel);
    });
    dialog.Open("SELECT codigo AS rowid, descricao FROM sd_produto", 1, 1, 1, pgWordSearch);
}

TEST_F(SearchDialogTest, AFailingSearchShowsTheErrorAndKeepsTheRows) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    pcp::test::ScriptedMessages messages;
    // The search runs inside a Qt event handler, where an exception has no caller to reach, so the
    // error arrives at this handler instead. It is rethrown only to read its text, and only the
    // first line is shown, as the server adds further lines about the position.
    platform::ui::setExceptionHandler([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            platform::ui::error(QString::fromUtf8(ex.what()).section('\n', 0, 0));
        }
    });
    // This is the server's own wording, so it matches only while the server reports its messages
    // in English.
    messages.expect(platform::ui::MessageKind::Error,
                    "ERROR:  invalid input syntax for type numeric: \"abc\"");
    modal.expect([&](QDialog&) {
        dialog.ComboBox1->setCurrentIndex(0);  // the number column, compared as a number
        dialog.ComboBox2->setCurrentText("=");
        dialog.RadioIdentico->setChecked(true);
        // "abc" cannot be converted to a number, so the server rejects the statement rather than
        // finding nothing.
        search(dialog, "abc");
        // All six rows from opening are still there: a failed search must not leave the grid
        // empty.
        EXPECT_EQ(dialog.Query.recordCount(), 6);
        return int(SearchDialogBase::mrCancel);
    });
    dialog.Open(kProdutos, 1, 2, 1, pgWordSearch);
    // The handler is global to the program, so it is removed before other tests run.
    platform::ui::setExceptionHandler({});
}

TEST_F(SearchDialogTest, MultiSelectReturnsTheSelectedRowsInTheirOrder) {
    TF_PesquisaMultiplaSelecao5 dialog;
    pcp::test::ScriptedModal modal;
    // Rows are numbered from 0 and selected one by one in the order given. The Rows flag widens
    // each index to its whole row, so the column used to build it does not matter.
    auto select = [&](std::initializer_list<int> rows) {
        auto* sm = dialog.DBGrid1->selectionModel();
        sm->clearSelection();
        for (int r : rows)
            sm->select(dialog.DBGrid1->model()->index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    modal.expect([&](QDialog&) {
        // Grid rows 4, 1 and 2 are codes 5, 2 and 3. The result keeps this order of selection
        // instead of sorting by grid position.
        select({4, 1, 2});
        dialog.B_OK->click();
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao), (QStringList{"5", "2", "3"}));

    // One selected row gives that row, wherever the cursor stands.
    modal.expect([&](QDialog&) {
        select({3});
        dialog.QueryConsulta.first();
        // Selects again after the cursor has moved, leaving grid row 3 (code 4) as the only one
        // selected while the query stands on the first record. Returning "1" would mean that the
        // cursor had been used instead of the selection.
        dialog.DBGrid1->selectionModel()->select(dialog.DBGrid1->model()->index(3, 1),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dialog.B_OK->click();
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao), QStringList{"4"});

    modal.expect([&](QDialog&) {
        dialog.B_SelecionarTudo->click();
        dialog.B_OK->click();
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao)->size(), 6);

    modal.expect([&](QDialog&) {
        dialog.B_Cancela->click();
        return dialog.result();
    });
    // Cancel has no value at all, which differs from an empty list of rows.
    EXPECT_FALSE(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao).has_value());
}

TEST_F(SearchDialogTest, EnterSearchesAndGoesToTheRowsWhereTheNextEnterChooses) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    // Qt reports the main Enter and the keypad one as different keys, the latter with a keypad
    // modifier, so both are tried. The second round also reuses the dialog after it has been
    // closed with a search in place.
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "keypad Enter");
        // The two values are copied by name because structured bindings cannot be captured
        // directly before C++20.
        modal.expect([&, key = key, modifiers = modifiers](QDialog& d) {
            // A widget reports hasFocus only inside the active window, so without this the focus
            // check below could fail whatever the dialog did.
            QApplication::setActiveWindow(&d);
            dialog.Word_Search->setFocus();
            dialog.Word_Search->setText("picanha");
            QTest::keyClick(dialog.Word_Search, key, modifiers); // two rows: the dialog stays
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(dialog.Query.recordCount(), 2);
            EXPECT_TRUE(dialog.DBGrid1->hasFocus());
            // The first Enter searched and moved to the grid; this one arrives there and confirms
            // the current row.
            QTest::keyClick(dialog.DBGrid1, key, modifiers);
            EXPECT_FALSE(d.isVisible());
            return dialog.result();
        });
        // Ordering by Código puts code 2 before 6 among the rows found, which makes the first row,
        // and so the result, predictable.
        EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearch, QString::fromUtf8("Código")), QVariant(2.0));
    }
}

TEST_F(SearchDialogTest, EnterAndTheFieldsLocalizarWithNothingTypedGoToTheRowsWithoutSearching) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        // Kept to compare with later: an unchanged statement shows that no search ran, which the
        // row count alone would not prove.
        const QStringList opened = dialog.Query.sql();
        // value(0) gives a null pointer when the field has no action. The check and the early
        // return then replace a crash, as a gtest ASSERT cannot be used in a lambda that returns a
        // value.
        QAction* locate = dialog.Word_Search->actions().value(0);
        EXPECT_TRUE(locate && locate->text() == "Localizar");
        if (!locate) return int(SearchDialogBase::mrCancel);
        for (const char* how : {"menu", "Enter"}) {
            SCOPED_TRACE(how);
            dialog.Word_Search->setFocus();
            dialog.Word_Search->clear();
            // Comparing with a std::string compares the characters; two const char pointers would
            // compare addresses.
            if (how == std::string("menu"))
                locate->trigger();
            else
                QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(dialog.DBGrid1->hasFocus());
            EXPECT_EQ(dialog.Query.sql(), opened);
            EXPECT_EQ(dialog.Query.recordCount(), 6);
        }
        // With text the menu item searches as Enter does.
        dialog.Word_Search->setFocus();
        dialog.Word_Search->setText("picanha");
        // The previous round left the focus in the grid, so it was put back in the field first;
        // otherwise the check below would pass without the search moving it.
        locate->trigger();
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        EXPECT_TRUE(dialog.DBGrid1->hasFocus());
        return int(SearchDialogBase::mrCancel);
    });
    EXPECT_TRUE(dialog.Open(kProdutos, 1, 2, 3, pgWordSearch).isNull());
}

TEST_F(SearchDialogTest, ASearchFindingNothingLeavesTheFocusToTypeAgain) {
    TF_PesquisaGlobal5 dialog;
    pcp::test::ScriptedModal modal;
    modal.expect([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        // No description contains this word. An empty result is neither taken as a choice nor
        // given the focus, so the user can correct the text at once.
        search(dialog, "alcatra");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialog.Query.recordCount(), 0);
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        return int(SearchDialogBase::mrCancel);
    });
    dialog.Open(kProdutos, 1, 2, 3, pgWordSearch);
}

TEST_F(SearchDialogTest, DatesAndNumbersAreFoundAsTheGridShowsThem) {
    const QString lotes =
        QString::fromUtf8("SELECT codigo \"Código\", fabricacao \"Fabricação\", peso \"Peso\" FROM sd_lote");
    // field is the number of the column to search, op the operator's caption, and found the code
    // of the single row that must match.
    struct Case {
        int field;
        const char* op;
        const char* typed;
        double found;
    };
    // Dates are matched day first and numbers with a decimal comma. "01/02" starts only
    // 01/02/2025, since the others read 02/01/2025 and 11/02/2025; "2/1/2025" equals 2 January
    // even without its zeros. "2,5" lies within 12,500 but not in 7,000 or 10,000, and "7,000"
    // equals 7.
    const Case cases[] = {
        {2, "Iniciado", "01/02", 1}, // 01/02/2025, not 11/02 nor 02/01
        {2, "=", "2/1/2025", 2},     {2, "Contendo", "11/02", 3},
        {3, "Contendo", "2,5", 1},   {3, "=", "7,000", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.typed);
        TF_PesquisaGlobal5 dialog;
        pcp::test::ScriptedModal modal;
        modal.expect([&](QDialog& d) {
            // Open starts with operator 1, so the case's operator has to be set before the search
            // is sent.
            dialog.ComboBox2->setCurrentText(QString::fromUtf8(c.op));
            search(dialog, QString::fromUtf8(c.typed));
            EXPECT_FALSE(d.isVisible()) << dialog.Query.text().toStdString(); // one row: taken at once
            return dialog.result();
        });
        EXPECT_EQ(dialog.Open(lotes, 1, c.field, 1, pgWordSearch), QVariant(c.found));
    }
}

TEST_F(SearchDialogTest, MultiSelectSearchesTakeTheRowFound) {
    TF_PesquisaMultiplaSelecao5 dialog;
    pcp::test::ScriptedModal modal;
    // One row found is the choice at once.
    modal.expect([&](QDialog& d) {
        // No row is selected by hand here; the search alone closes the dialog, and its row is the
        // whole result.
        search(dialog, QString::fromUtf8("carcaça"));
        EXPECT_FALSE(d.isVisible());
        return dialog.result();
    });
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao), QStringList{"1"});

    // Several: Enter goes to them and the next Enter takes the row the grid stands on.
    modal.expect([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        search(dialog, "picanha");
        EXPECT_TRUE(dialog.DBGrid1->hasFocus());
        // Nothing has been selected by the test, so the result comes from the row on which the
        // grid stands after the search.
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
        return dialog.result();
    });
    // With the order by Código the first of the two rows found is code 2, which is the one Enter
    // takes.
    EXPECT_EQ(dialog.Open(kProdutos, 1, 2, 3, pgWordSearchMultiplaSelecao, QString::fromUtf8("Código")),
              QStringList{"2"});
}

} // namespace
