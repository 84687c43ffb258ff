// The criteria filter over a real main query: the conditions each operator writes, the
// rewrite at the markers, refused values and statements with their messages, parameters,
// and the editing on the repeating panels as a user does it.
#include "framework/criteria_filter.h"
#include "platform/db/database.h"
#include "platform/db/sql_lines.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// GoogleTest finds PrintTo through argument-dependent lookup, so these helpers stand outside the
// unnamed namespace, beside the global Qt types they print. Each entry goes on a line of its own,
// so two long statements in a failure can be compared line by line.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "\n";
    for (const QString& s : l)
        *os << "    " << s.toStdString() << "\n";
}

using namespace platform::db;
using pcp::TF_FiltroGlobal2;
using pcp::test::execSql;
using platform::ui::MessageKind;

namespace {

// Tests count lines from the end of this list: with criteria written, index 2 is the marker, 3 is
// "WHERE " and 4 the first condition. The id has to stay the first column because ids() reads
// column 0.
const QStringList kBase{"SELECT id, nome, peso, data_producao, liberado", "FROM filtro_produto"};
const QStringList kOrdering{"/* Clausula ORDER BY */", "ORDER BY id"};
const QString kWhere = "/* Clausula WHERE */";

// One criterion as the criteria table holds it. A value left out stays a null pointer, which
// textOrNull() stores as a null field and not as an empty text.
struct Row {
    const char* conector;
    const char* campo;
    const char* operador;
    const char* valor1 = nullptr;
    const char* valor2 = nullptr;
};

QVariant textOrNull(const char* s) {
    return s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

// Needs an open query. The record is appended and posted at once, so criteria keep the order of
// the calls and none is left half entered.
void addCriterion(Query& q, const Row& r) {
    q.append();
    q.fieldByName("CONECTOR").setValue(textOrNull(r.conector));
    q.fieldByName("CAMPO").setValue(textOrNull(r.campo));
    q.fieldByName("OPERADOR").setValue(textOrNull(r.operador));
    q.fieldByName("VALOR1").setValue(textOrNull(r.valor1));
    q.fieldByName("VALOR2").setValue(textOrNull(r.valor2));
    q.post();
}

// A closed query gives an empty list, so a statement that failed to reopen shows up as a mismatch
// instead of an access to missing rows. The numeric id is read as a double and then cut to int,
// which is exact for the small ids used here.
std::vector<int> ids(Query& q) {
    std::vector<int> out;
    if (!q.isActive()) return out;
    for (int row = 0; row < q.recordCount(); ++row)
        out.push_back(int(q.valueAt(row, 0).toDouble()));
    return out;
}

QString criterion(Query& q, int row, const char* field) {
    return q.valueAt(row, q.fieldByName(field).index()).toString();
}

// Picks an item of a drop-down list by typing it, as a user does.
void choose(QComboBox* box, const QString& item) {
    box->setFocus(Qt::OtherFocusReason);
    box->view()->keyboardSearch(QString()); // the user's pause since the last typing there
    QTest::keyClicks(box, item);
    // A fatal assertion leaves this helper, not the calling test, so after a wrong choice the test
    // goes on and may report more failures. The first one is the one to read.
    ASSERT_EQ(box->currentText(), item);
}

void clickAt(QWidget* w, QPoint pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
}

class CriteriaFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // The rows are picked for their edges: row 2 falls late on the last day of January, row 3
        // has a quote in its name, a zero weight, a midnight date and a null flag, row 4 has
        // neither weight nor date, and row 5 lies one minute before 2025.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS filtro_produto;
            CREATE TABLE filtro_produto (
                id numeric PRIMARY KEY,
                nome varchar(40),
                peso numeric,
                data_producao timestamp(0),
                liberado boolean);
            INSERT INTO filtro_produto VALUES
                (1, 'Alcatra', 10.5, '2025-01-05 08:00', true),
                (2, 'Picanha', 20, '2025-01-31 17:30', false),
                (3, 'Costela D''Ouro', 0, '2025-02-01', NULL),
                (4, 'Fraldinha', NULL, NULL, true),
                (5, 'Cupim', 7.25, '2024-12-31 23:59', false);)");
        // execSql() on host_ and the queries through db_ share one connection, so a raw statement
        // run on host_ falls inside a transaction started on db_.
        db_.attach(host_.get());
        main_.setSql(kBase + QStringList{kWhere} + kOrdering);
    }
    void TearDown() override {
        main_.close();
        db_.detach();
    }

    // Runs the filter on main_: `inDialog` acts on the shown dialog, whose result is returned
    // to the filter.
    void filter(TF_FiltroGlobal2& f, const std::function<void(TF_FiltroGlobal2&)>& inDialog) {
        // Opens the query only when the test has not done so. Tests that set parameters or count
        // reopenings open it themselves first.
        if (!main_.isActive()) main_.open();
        // The script must be queued before Filtro() runs, since that call does not come back until
        // the dialog is done. The lambda may hold references to f and inDialog because it runs
        // inside this call.
        modal_.expect([&](QDialog& d) {
            // Qt gives the keyboard focus to widgets of the active window, and the scripts check
            // hasFocus() and type into the editors.
            QApplication::setActiveWindow(&d);
            inDialog(f);
            return d.result();
        });
        f.Filtro(main_);
    }
    // The criteria entered straight into the criteria table, then OK.
    void filter(TF_FiltroGlobal2& f, const std::vector<Row>& rows) {
        // Goes through the other overload, so both ways of entering criteria take the same path
        // through Filtro(). The rows are added after whatever the criteria table already holds.
        filter(f, [&](TF_FiltroGlobal2& d) {
            for (const Row& r : rows)
                addCriterion(d.Q_Criterio, r);
            d.B_OK->click();
        });
    }

    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    Query main_;
    pcp::test::ScriptedModal modal_;
    pcp::test::ScriptedMessages messages_;
};

TEST_F(CriteriaFilterTest, EachOperatorWritesItsConditionAndTheQueryReopensWithIt) {
    struct Case {
        Row row;
        const char* line;
        std::vector<int> ids;
    };
    // "7,25" and "10.5" are both read as decimals and written with a point; BETWEEN includes its
    // ends, so weights 10.5 (id 1) and 7.25 (id 5) stay. A null weight fails every comparison, so
    // among the conditions on peso row 4 is found by NULO alone. ESCAPE '' switches off the escape
    // character of LIKE, which leaves a backslash as plain text.
    const Case cases[] = {
        {{"E", "nome", "CONTENDO", "ca"}, R"(  "nome" LIKE '%ca%' ESCAPE '')", {1, 2}},
        {{"E", "id", "DENTRO", "1, 3"}, R"(  "id" IN (1, 3))", {1, 3}},
        {{"E", "nome", "DIFERENTE", "Picanha"}, R"(  "nome" <> 'Picanha')", {1, 3, 4, 5}},
        {{"E", "peso", "ENTRE", "7,25", "10.5"}, R"(  "peso" BETWEEN 7.25 AND 10.5)", {1, 5}},
        {{"E", "nome", "FINALIZADO", "nha"}, R"(  "nome" LIKE '%nha' ESCAPE '')", {2, 4}},
        {{"E", "peso", "IGUAL", " 20 "}, R"(  "peso" = 20)", {2}},
        {{"E", "nome", "INICIADO", "C"}, R"(  "nome" LIKE 'C%' ESCAPE '')", {3, 5}},
        {{"E", "peso", "MAIOR", "7,25"}, R"(  "peso" > 7.25)", {1, 2}},
        {{"E", "peso", "MAIOR IGUAL", "7,25"}, R"(  "peso" >= 7.25)", {1, 2, 5}},
        {{"E", "data_producao", "MENOR", "01/01/2025"},
         R"(  "data_producao" < TO_DATE('01/01/2025', 'DD-MM-YYYY'))",
         {5}},
        {{"E", "peso", "MENOR IGUAL", "0"}, R"(  "peso" <= 0)", {3}},
        {{"E", "peso", "NULO", "ignorado"}, R"(  "peso" IS NULL )", {4}},
        // Patterns read numbers and dates as the screens show them.
        {{"E", "peso", "INICIADO", "7,2"},
         R"(  replace(trim_scale("peso"::numeric)::text, '.', ',') LIKE '7,2%' ESCAPE '')",
         {5}},
        {{"E", "data_producao", "INICIADO", "01/02"},
         R"(  to_char("data_producao", CASE WHEN "data_producao"::time = '00:00' THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END) LIKE '01/02%' ESCAPE '')",
         {3}},
        {{"E", "data_producao", "CONTENDO", "/01/2025 17:30"},
         R"(  to_char("data_producao", CASE WHEN "data_producao"::time = '00:00' THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END) LIKE '%/01/2025 17:30%' ESCAPE '')",
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        main_.close();
        main_.setSql(kBase + QStringList{kWhere} + kOrdering);
        TF_FiltroGlobal2 f;
        filter(f, {c.row});
        EXPECT_TRUE(f.OK);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        EXPECT_EQ(main_.sql(), (kBase + QStringList{kWhere, "WHERE ", c.line} + kOrdering));
        EXPECT_EQ(ids(main_), c.ids);
    }
}

TEST_F(CriteriaFilterTest, TheStatementIsRewrittenAtItsMarkers) {
    struct Case {
        const char* what;
        QStringList before;
        std::vector<Row> rows;
        QStringList after;
        std::vector<int> ids;
    };
    // In the first case PostgreSQL puts nulls first under DESC, so Fraldinha without a weight
    // leads, followed by 20, 10.5 and 7.25: ids 4, 2, 1, 5. The connector of the first criterion
    // is not written; that of the second becomes OR or AND. In the last case the WHERE marker goes
    // away together with the old condition.
    const Case cases[] = {
        {"old criteria give way and the ordering stays last",
         kBase + QStringList{kWhere, "WHERE ", R"(  "nome" = 'Picanha')", "/* Clausula ORDER BY */",
                             R"(ORDER BY "peso" DESC)"},
         {{"E", "peso", "MAIOR", "5"}, {"OU", "nome", "IGUAL", "Fraldinha"}},
         kBase + QStringList{kWhere, "WHERE ", R"(  "peso" > 5)", R"(OR  "nome" = 'Fraldinha')",
                             "/* Clausula ORDER BY */", R"(ORDER BY "peso" DESC)"},
         {4, 2, 1, 5}},
        {"without markers the criteria go at the end",
         kBase,
         {{"E", "peso", "MENOR", "10"}, {"E", "nome", "INICIADO", "C"}},
         kBase + QStringList{kWhere, "WHERE ", R"(  "peso" < 10)", R"(AND  "nome" LIKE 'C%' ESCAPE '')"},
         {3, 5}},
        {"no criteria remove the filter and keep the ordering",
         kBase + QStringList{kWhere, "WHERE ", R"(  "nome" = 'Picanha')"} + kOrdering,
         {},
         kBase + kOrdering,
         {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main_.close();
        main_.setSql(c.before);
        TF_FiltroGlobal2 f;
        filter(f, c.rows);
        EXPECT_TRUE(f.OK);
        EXPECT_EQ(main_.sql(), c.after);
        auto got = ids(main_);
        if (c.before == kBase) std::sort(got.begin(), got.end()); // no ordering there
        EXPECT_EQ(got, c.ids);
    }
}

TEST_F(CriteriaFilterTest, AQuoteInAValueIsFoundAsTyped) {
    struct Case {
        Row row;
        const char* line;
    };
    // In the last case the list is split at its commas and the typed quotes stay part of the
    // values: Picanha', then 'Alcatra, then Costela D'Ouro. The first two match no row, so just id
    // 3 is found.
    const Case cases[] = {
        {{"E", "nome", "IGUAL", "Costela D'Ouro"}, R"(  "nome" = 'Costela D''Ouro')"},
        {{"E", "nome", "CONTENDO", "D'O"}, R"(  "nome" LIKE '%D''O%' ESCAPE '')"},
        {{"E", "nome", "DENTRO", "Picanha', 'Alcatra, Costela D'Ouro"},
         R"(  "nome" IN ('Picanha''', '''Alcatra', 'Costela D''Ouro'))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // main_ is not reset between these cases, so each new filter has to replace the condition
        // the one before it wrote.
        TF_FiltroGlobal2 f;
        filter(f, {c.row});
        // Index 4 is the line after the marker and "WHERE ". mid() gives a shorter list when that
        // line is missing, so the check fails with a readable message instead of reading past the
        // end.
        EXPECT_EQ(main_.sql().mid(kBase.size() + 2, 1), QStringList{c.line});
        EXPECT_EQ(ids(main_), std::vector<int>{3});
    }
}

TEST_F(CriteriaFilterTest, DatesBetweenTwoDaysCompareWithMidnight) {
    TF_FiltroGlobal2 f;
    filter(f, {{"E", "data_producao", "ENTRE", "01/01/2025", " 31/01/2025"}});
    EXPECT_EQ(
        main_.sql()[kBase.size() + 2],
        R"(  "data_producao" BETWEEN TO_DATE('01/01/2025', 'DD-MM-YYYY') AND TO_DATE('31/01/2025', 'DD-MM-YYYY'))");
    // 31/01 at 17:30 is after the last day's midnight, as the original database compared it.
    EXPECT_EQ(ids(main_), std::vector<int>{1});
}

TEST_F(CriteriaFilterTest, RefusedValuesShowTheErrorAndLeaveTheQueryAsItWas) {
    // The refusals are text that is no number, a number followed by more text, a list with a bad
    // or an empty item, a bad second bound, and a connector other than E and OU. The last two sets
    // begin with a good criterion: one refused criterion refuses the whole set.
    const std::vector<Row> cases[] = {
        {{"E", "peso", "IGUAL", "abc"}},
        {{"E", "peso", "IGUAL", "1 OR 1=1"}},
        {{"E", "id", "DENTRO", "1, 2) OR (1=1"}},
        {{"E", "id", "DENTRO", "1,,2"}},
        {{"E", "nome", "IGUAL", "Alcatra"}, {"E", "peso", "ENTRE", "1", "dez"}},
        {{"E", "nome", "IGUAL", "Alcatra"}, {"X", "nome", "IGUAL", "Picanha"}},
    };
    const QStringList before = main_.sql();
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows.back().valor1);
        main_.open();
        TF_FiltroGlobal2 f;
        int reopened = 0;
        // Set after main_.open(), so it counts just the openings done by the filter.
        main_.afterOpen = [&](Query&) { ++reopened; };
        messages_.expect(MessageKind::Error, QString::fromUtf8("Erro no Critério de Seleção!"));
        filter(f, rows);
        // The handler refers to a counter that lives for one pass of the loop, while main_ lives
        // on, so it is removed before the counter goes.
        main_.afterOpen = nullptr;
        EXPECT_FALSE(f.OK);
        EXPECT_TRUE(f.ParametersValues.isEmpty());
        EXPECT_EQ(main_.sql(), before);
        EXPECT_EQ(reopened, 0);
        EXPECT_EQ(ids(main_), (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

TEST_F(CriteriaFilterTest, AnInvalidDateShowsTheFormatAndStopsTheCommand) {
    // A day the calendar does not have, a second bound in another date form, and a bad item behind
    // a good one in a list.
    const Row cases[] = {
        {"E", "data_producao", "IGUAL", "31/02/2025"},
        {"E", "data_producao", "ENTRE", "01/01/2025", "2025-01-31"},
        {"E", "data_producao", "DENTRO", "01/01/2025, ontem"},
    };
    const QStringList before = main_.sql();
    for (const Row& row : cases) {
        SCOPED_TRACE(row.operador);
        TF_FiltroGlobal2 f;
        messages_.expect(MessageKind::Error,
                         QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        // A bad number makes Filtro() return with OK false, but a bad date leaves it through the
        // Abort exception, which a caller has to let pass or handle.
        EXPECT_THROW(filter(f, {row}), platform::ui::Abort);
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(main_.sql(), before);
        EXPECT_EQ(ids(main_), (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

TEST_F(CriteriaFilterTest, AStatementTheServerRefusesLeavesTheQueryAndTheTransactionAsTheyWere) {
    main_.open();
    db_.startTransaction();
    // Runs on the session's own connection, so it belongs to the transaction just started. main_
    // was opened earlier and has not read the new name, which is why a refresh comes before the
    // name is checked.
    execSql(host_.get(), "UPDATE filtro_produto SET nome = 'Alcatra completa' WHERE id = 1");
    const QStringList before = main_.sql();
    TF_FiltroGlobal2 f;
    messages_.expect(MessageKind::Error, QString::fromUtf8("Erro no Critério de Seleção!"));
    // A boolean column takes no such text: the server refuses the statement.
    filter(f, {{"E", "liberado", "IGUAL", "talvez"}});
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(main_.sql(), before);
    EXPECT_EQ(ids(main_), (std::vector<int>{1, 2, 3, 4, 5}));
    // Only the failed statement was undone: the transaction and its change go on.
    main_.refresh();
    // Had the refused statement broken the transaction, PostgreSQL would reject the refresh; had
    // it been rolled back, the old name would be here.
    EXPECT_EQ(main_.fieldByName("nome").asString(), "Alcatra completa");
    db_.rollback();
}

TEST_F(CriteriaFilterTest, AFailureWhileReopeningPutsTheQueryBackAndReportsIt) {
    // Ordering that divides by the weight: fine while the zero weight is filtered out.
    const QStringList before = kBase + QStringList{kWhere, "WHERE ", R"(  "peso" <> 0)",
                                                   "/* Clausula ORDER BY */", "ORDER BY 1 / peso"};
    main_.setSql(before);
    main_.open();
    TF_FiltroGlobal2 f;
    // The vector is spelled out because a bare {} would fit both overloads of filter(). Without
    // criteria the condition goes away, row 3 with weight 0 comes back and its 1 / peso fails on
    // the server. Here the error leaves Filtro() as a DbError, with no message scripted.
    EXPECT_THROW(filter(f, std::vector<Row>{}), DbError);
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(main_.sql(), before);
    // 1 / peso gives 0.05 for id 2, about 0.095 for id 1 and about 0.138 for id 5, so this order
    // shows the former statement running again, with its condition and its ordering.
    EXPECT_EQ(ids(main_), (std::vector<int>{2, 1, 5}));
}

TEST_F(CriteriaFilterTest, CancelChangesNothing) {
    main_.open();
    const QStringList before = main_.sql();
    int reopened = 0;
    main_.afterOpen = [&](Query&) { ++reopened; };
    TF_FiltroGlobal2 f;
    filter(f, [](TF_FiltroGlobal2& d) {
        // OK would refuse this value. No error message is scripted, so Cancel has to leave without
        // checking the criteria.
        addCriterion(d.Q_Criterio, {"E", "peso", "IGUAL", "abc"});
        d.B_Cancela->click();
    });
    main_.afterOpen = nullptr;
    EXPECT_EQ(f.result(), TF_FiltroGlobal2::mrCancel);
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(main_.sql(), before);
    EXPECT_EQ(reopened, 0);
    EXPECT_EQ(ids(main_), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CriteriaFilterTest, TheMainQueryKeepsItsParameterValues) {
    // The parameters sit in an inner select, so the criteria are added outside it and see the
    // columns of p.
    main_.setSql({"SELECT * FROM (SELECT id, nome, peso FROM filtro_produto WHERE id >= :MIN_ID",
                  "                AND nome <> :EXCLUIDO) p", kWhere, "/* Clausula ORDER BY */",
                  "ORDER BY id"});
    main_.paramByName("MIN_ID").setFloat(2);
    main_.paramByName("EXCLUIDO").setString("Cupim");
    main_.open();
    ASSERT_EQ(ids(main_), (std::vector<int>{2, 3, 4}));
    TF_FiltroGlobal2 f;
    filter(f, [](TF_FiltroGlobal2& d) {
        // While the dialog is up the filter holds the parameter values, in the order of the
        // parameters in the statement. After Filtro() the list is empty again and the query still
        // has its values.
        EXPECT_EQ(d.ParametersValues, (QVariantList{2.0, QString("Cupim")}));
        addCriterion(d.Q_Criterio, {"E", "peso", "MENOR", "15"});
        d.B_OK->click();
    });
    EXPECT_TRUE(f.OK);
    EXPECT_TRUE(f.ParametersValues.isEmpty());
    EXPECT_EQ(main_.params()[0].value(), QVariant(2.0));
    EXPECT_EQ(main_.params()[1].value(), QVariant("Cupim"));
    EXPECT_EQ(ids(main_), std::vector<int>{3});
}

TEST_F(CriteriaFilterTest, TestaCriterioAnswersWhetherTheStatementOpens) {
    TF_FiltroGlobal2 f;
    f.Q_Criterio.open();
    struct Case {
        QStringList sql;
        // Whether the criteria table gets a record, in step with a condition in the statement.
        // With criteria the added line is "AND 1 = 0", without them it is "WHERE 1 = 0".
        bool criteria;
        bool opens;
    };
    const Case cases[] = {
        {kBase + QStringList{kWhere}, false, true},
        {kBase + QStringList{kWhere, "WHERE ", R"(  "peso" > 1)"}, true, true},
        {kBase + QStringList{kWhere, "WHERE ", R"(  "pesoo" > 1)"}, true, false},
        {{"SELECT nada FROM filtro_inexistente"}, false, false},
        // "OU" criteria fetch nothing either.
        {kBase + QStringList{kWhere, "WHERE ", R"(  "peso" > 1)", R"(OR  "nome" = 'Fraldinha')"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.join(' ').toStdString());
        f.Q_Criterio.close();
        f.Q_Criterio.open();
        if (c.criteria) addCriterion(f.Q_Criterio, {"E", "peso", "MAIOR", "1"});
        Query q;
        q.setSql(c.sql);
        // Stays -1 if the statement does not open, so 0 means that it opened and gave no rows.
        int fetched = -1;
        q.afterOpen = [&](Query& opened) { fetched = opened.recordCount(); };
        EXPECT_EQ(f.TestaCriterio(q), c.opens);
        EXPECT_EQ(q.sql().last(), c.criteria ? "AND 1 = 0" : "WHERE 1 = 0");
        // SQL binds AND tighter than OR. In the last case "AND 1 = 0" put behind the conditions,
        // with nothing more, would still let ids 1, 2 and 5 through by peso > 1. Zero rows shows
        // that the OU criteria are cut off as a whole.
        if (c.opens) EXPECT_EQ(fetched, 0);
        EXPECT_FALSE(q.isActive());
    }
}

// ----- editing on the panels

TEST_F(CriteriaFilterTest, CriteriaTypedOnThePanelsFilterTheQuery) {
    TF_FiltroGlobal2 f;
    filter(f, [](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.windowTitle(), "Filtro");
        EXPECT_EQ(d.DBComboBox1->count(), 5);
        // A first criterion: the contents of the name.
        d.NavInsert->click();
        choose(d.DBComboBox1, "nome");
        choose(d.DBComboBox2, "CONTENDO");
        clickAt(d.DBEdit1, {5, 5});
        QTest::keyClicks(d.DBEdit1, "c");
        // The navigator inserts at the current criterion: the new one comes first.
        d.NavInsert->click();
        EXPECT_EQ(d.Q_Criterio.recNo(), 1);
        choose(d.DBComboBox1, "peso");
        choose(d.DBComboBox2, "MAIOR");
        clickAt(d.DBEdit1, {5, 5});
        QTest::keyClicks(d.DBEdit1, "15");
        // Back on the name's panel through its connector.
        clickAt(d.DBCtrlGrid1, d.DBCtrlGrid1->cellRect(1, 0).center());
        EXPECT_EQ(d.Q_Criterio.recNo(), 2);
        EXPECT_TRUE(d.DBComboBox3->hasFocus());
        choose(d.DBComboBox3, "OU");
        clickAt(d.DBEdit1, {40, 5});
        // The click decides where the text cursor lands, so End makes sure the "a" goes behind the
        // "c" already there and gives "ca".
        QTest::keyClick(d.DBEdit1, Qt::Key_End);
        QTest::keyClicks(d.DBEdit1, "a");
        // OK while the value is still being typed.
        d.B_OK->click();
    });
    EXPECT_TRUE(f.OK);
    EXPECT_EQ(main_.sql(),
              (kBase +
               QStringList{kWhere, "WHERE ", R"(  "peso" > 15)", R"(OR  "nome" LIKE '%ca%' ESCAPE '')"} +
               kOrdering));
    EXPECT_EQ(ids(main_), (std::vector<int>{1, 2}));
    // What the browse screen keeps for the next time.
    Query& q = f.Q_Criterio;
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(criterion(q, 0, "CONECTOR") + criterion(q, 0, "CAMPO") + criterion(q, 0, "OPERADOR") +
                  criterion(q, 0, "VALOR1"),
              "EpesoMAIOR15");
    EXPECT_EQ(criterion(q, 1, "CONECTOR") + criterion(q, 1, "CAMPO") + criterion(q, 1, "OPERADOR") +
                  criterion(q, 1, "VALOR1"),
              "OUnomeCONTENDOca");
}

TEST_F(CriteriaFilterTest, DeletingEveryCriterionOnTheNavigatorRemovesTheFilter) {
    main_.setSql(kBase + QStringList{kWhere, "WHERE ", R"(  "peso" > 15)", R"(OR  "nome" = 'Cupim')"} +
                 kOrdering);
    TF_FiltroGlobal2 f;
    // The criteria the browse screen kept from the last time.
    f.Q_Criterio.open();
    // These records match the condition already in main_, as after an earlier filter. Filtro()
    // keeps them and starts on the first.
    addCriterion(f.Q_Criterio, {"E", "peso", "MAIOR", "15"});
    addCriterion(f.Q_Criterio, {"OU", "nome", "IGUAL", "Cupim"});
    filter(f, [](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.Q_Criterio.recNo(), 1);
        d.NavDelete->click(); // no confirmation asked
        EXPECT_EQ(d.Q_Criterio.recordCount(), 1);
        d.NavDelete->click();
        EXPECT_TRUE(d.Q_Criterio.isEmpty());
        d.NavDelete->click(); // nothing left: nothing happens
        d.B_OK->click();
    });
    EXPECT_TRUE(f.OK);
    EXPECT_EQ(main_.sql(), kBase + kOrdering);
    EXPECT_EQ(ids(main_), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(CriteriaFilterTest, ANewCriterionStartsWithAndEqualsAndTheFirstField) {
    // The name comes first here, not the id, so the test shows that the default field follows the
    // select list.
    main_.setSql({"SELECT nome, id, peso FROM filtro_produto", kWhere});
    TF_FiltroGlobal2 f;
    filter(f, [](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.CampoDefault, "nome");
        d.NavInsert->click();
        EXPECT_EQ(d.Q_Criterio.state(), DataSetState::Insert);
        EXPECT_EQ(d.DBComboBox3->currentText(), "E");
        EXPECT_EQ(d.DBComboBox1->currentText(), "nome");
        EXPECT_EQ(d.DBComboBox2->currentText(), "IGUAL");
        EXPECT_EQ(d.DBEdit1->text(), "");
        // Typing into the first panel of an empty table starts a criterion too.
        d.NavDelete->click();
        EXPECT_TRUE(d.Q_Criterio.isEmpty());
        choose(d.DBComboBox2, "INICIADO");
        EXPECT_EQ(d.Q_Criterio.recordCount(), 1);
        EXPECT_EQ(d.DBComboBox1->currentText(), "nome");
        clickAt(d.DBEdit1, {5, 5});
        QTest::keyClicks(d.DBEdit1, "Pic");
        d.B_OK->click();
    });
    EXPECT_EQ(main_.sql(), (QStringList{"SELECT nome, id, peso FROM filtro_produto", kWhere, "WHERE ",
                                        R"(  "nome" LIKE 'Pic%' ESCAPE '')"}));
}

TEST_F(CriteriaFilterTest, ChoosingAnOperatorClearsTheValuesItDoesNotUse) {
    struct Case {
        const char* op;
        const char* valor1;
        const char* valor2;
    };
    // Each case begins as MAIOR with the values 1 and 9, and the expected texts are what is left
    // of them. ENTRE uses both, NULO neither, and the other two just the first, so the 9 is
    // cleared.
    const Case cases[] = {
        {"NULO", "", ""},
        {"ENTRE", "1", "9"},
        {"IGUAL", "1", ""},
        {"DENTRO", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        TF_FiltroGlobal2 f;
        f.Q_Criterio.open();
        addCriterion(f.Q_Criterio, {"E", "peso", "MAIOR", "1", "9"});
        filter(f, [&](TF_FiltroGlobal2& d) {
            choose(d.DBComboBox2, c.op);
            EXPECT_EQ(d.DBEdit1->text(), c.valor1);
            EXPECT_EQ(d.DBEdit2->text(), c.valor2);
            d.B_Cancela->click();
        });
        // Cancel leaves the main query alone but does not take back edits of the criteria: the
        // table still has the new operator and the cleared values.
        EXPECT_EQ(f.Q_Criterio.fieldByName("OPERADOR").asString(), c.op);
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR1").asString(), c.valor1);
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR2").asString(), c.valor2);
    }
}

TEST_F(CriteriaFilterTest, TheValueFieldsTakeTypingOnlyWhenTheOperatorUsesThem) {
    struct Case {
        const char* op;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {"NULO", false, false},
        {"ENTRE", true, true},
        {"IGUAL", true, false},
        {"CONTENDO", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        TF_FiltroGlobal2 f;
        f.Q_Criterio.open();
        addCriterion(f.Q_Criterio, {"E", "nome", c.op});
        filter(f, [&](TF_FiltroGlobal2& d) {
            clickAt(d.DBEdit1, {5, 5});
            EXPECT_EQ(d.DBEdit1->isReadOnly(), !c.first);
            EXPECT_EQ(d.DBEdit1->cursor().shape(), c.first ? Qt::IBeamCursor : Qt::ForbiddenCursor);
            QTest::keyClicks(d.DBEdit1, "x");
            // Entering the second value by Tab counts as well as a click.
            QTest::keyClick(d.DBEdit1, Qt::Key_Tab);
            EXPECT_TRUE(d.DBEdit2->hasFocus());
            EXPECT_EQ(d.DBEdit2->isReadOnly(), !c.second);
            EXPECT_EQ(d.DBEdit2->cursor().shape(), c.second ? Qt::IBeamCursor : Qt::ForbiddenCursor);
            QTest::keyClicks(d.DBEdit2, "y");
            QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
            d.B_Cancela->click();
        });
        // The typed "x" reaches the record just where the field takes typing; elsewhere the value
        // stays null, which asString() gives as "".
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR1").asString(), c.first ? "x" : "");
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR2").asString(), c.second ? "y" : "");
    }
}

TEST_F(CriteriaFilterTest, ThePanelsShowEightCriteriaAndFollowTheCurrentOne) {
    TF_FiltroGlobal2 f;
    f.Q_Criterio.open();
    for (int i = 1; i <= 10; ++i) {
        // Row holds a bare pointer, so the bytes need a variable that stays alive until
        // addCriterion() has turned them into a QString.
        const QByteArray v = QByteArray::number(i);
        addCriterion(f.Q_Criterio, {i % 2 ? "E" : "OU", "id", "IGUAL", v.constData()});
    }
    filter(f, [](TF_FiltroGlobal2& d) {
        pcp::CriteriaPanels& panels = *d.DBCtrlGrid1;
        const auto shown = [&] {
            QStringList values;
            for (int p = 0; p < pcp::CriteriaPanels::kPanelCount; ++p)
                values << panels.shownText(p, 3);
            return values.join(' ');
        };
        // The filter starts on the first criterion.
        EXPECT_EQ(panels.currentPanel(), 0);
        EXPECT_EQ(shown(), "1 2 3 4 5 6 7 8");
        EXPECT_EQ(panels.shownText(1, 0), "OU");
        EXPECT_EQ(panels.shownText(1, 1), "id");
        EXPECT_TRUE(panels.scrollBar()->isEnabled());

        d.Q_Criterio.last();
        // Ten criteria on eight panels: the last one needs the top row at 2, counted from 0, which
        // puts it on panel 7.
        EXPECT_EQ(panels.topRow(), 2);
        EXPECT_EQ(panels.currentPanel(), 7);
        EXPECT_EQ(shown(), "3 4 5 6 7 8 9 10");
        // The editors are a single set that is placed over the current panel, so they have moved
        // along with it.
        EXPECT_EQ(d.DBEdit1->geometry(), panels.cellRect(7, 3));

        // A click on another panel's value makes its criterion current, ready to type.
        clickAt(&panels, panels.cellRect(2, 3).center());
        // Panel 2 under top row 2 is row 4 counted from 0, and recNo() counts from 1, which gives
        // 5.
        EXPECT_EQ(d.Q_Criterio.recNo(), 5);
        EXPECT_TRUE(d.DBEdit1->hasFocus());
        QTest::keyClick(d.DBEdit1, Qt::Key_End);
        QTest::keyClicks(d.DBEdit1, "0");

        // Scrolling keeps the current criterion on a shown panel, moving it only when it
        // would leave them; the typed value stays with its criterion.
        panels.scrollBar()->setValue(0);
        EXPECT_EQ(panels.topRow(), 0);
        EXPECT_EQ(d.Q_Criterio.recNo(), 5);
        clickAt(&panels, panels.cellRect(0, 3).center());
        EXPECT_EQ(d.Q_Criterio.recNo(), 1);
        panels.scrollBar()->setValue(2);
        // Criteria 3 to 10 are on show now. The first one would fall outside, so the nearest shown
        // criterion becomes current.
        EXPECT_EQ(d.Q_Criterio.recNo(), 3);
        EXPECT_EQ(shown(), "3 4 50 6 7 8 9 10");
        d.B_Cancela->click();
    });
}

TEST_F(CriteriaFilterTest, TheDialogLaysOutItsColumnsUnderTheirTitles) {
    TF_FiltroGlobal2 f;
    f.Q_Criterio.open();
    addCriterion(f.Q_Criterio, {"E", "nome", "CONTENDO", "Pic"});
    addCriterion(f.Q_Criterio, {"OU", "data_producao", "ENTRE", "01/01/2025", "31/01/2025"});
    filter(f, [](TF_FiltroGlobal2& d) {
        pcp::CriteriaPanels& panels = *d.DBCtrlGrid1;
        // Maps into the dialog's coordinates, because positions of widgets with different parents
        // could not be compared directly.
        const auto left = [&](QWidget* w) { return w->mapTo(&d, QPoint(0, 0)); };
        // Tool bar on top, then the header, then the titles over the panels.
        EXPECT_LT(left(d.B_OK).y() + d.B_OK->height(), left(d.Label1).y());
        EXPECT_LT(left(d.Label1).y(), left(d.Label2).y());
        EXPECT_LE(left(d.Label2).y() + d.Label2->height(), left(&panels).y() + panels.panelRect(0).top());
        // Each title starts over its column.
        const std::pair<QLabel*, int> titles[] = {{d.Label2, 1}, {d.Label3, 2}, {d.Label4, 3}};
        for (auto [title, column] : titles) {
            const QRect cell = panels.cellRect(0, column);
            EXPECT_GE(title->x(), cell.left());
            EXPECT_LT(title->x(), cell.left() + 8);
        }
        // Every column is wide enough for what it lists, and the editors sit on the current panel.
        for (QComboBox* box :
             {static_cast<QComboBox*>(d.DBComboBox3), static_cast<QComboBox*>(d.DBComboBox2)})
            EXPECT_GE(box->width(), box->sizeHint().width());
        for (QWidget* editor : std::initializer_list<QWidget*>{d.DBComboBox3, d.DBComboBox1, d.DBComboBox2,
                                                               d.DBEdit1, d.DBEdit2})
            EXPECT_TRUE(panels.panelRect(0).contains(editor->geometry()));
        EXPECT_EQ(panels.shownText(1, 4), "31/01/2025");
        // The whole grid is inside the dialog.
        EXPECT_TRUE(d.rect().contains(QRect(left(&panels), panels.size())));

        const QImage shot = d.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // The picture is saved just when the environment variable names a folder, so an ordinary
        // run leaves no file behind.
        if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("criteria_filter.png"));
        d.B_Cancela->click();
    });
}

TEST_F(CriteriaFilterTest, SpeaksTheUsersLanguage) {
    using platform::i18n::LanguageDispatcher;
    struct Case {
        int language;
        const char* title;
        const char* header;
        const char* cancel;
        const char* refused;
        const char* badDate;
    };
    const Case cases[] = {
        {2, "Filtro", "Criterio de Selección", "&Cancelar", "¡Error en el Criterio de Selección!",
         "¡Fecha Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {3, "Filter", "Selection Criteria", "&Cancel", "Error in the Selection Criteria!",
         "Invalid Date!\n\rValid format : DD/MM/YYYY"},
        {1, "Filtro", "Critério de Seleção", "&Cancela", "Erro no Critério de Seleção!",
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
    };
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(LanguageDispatcher::embeddedSource("pcp"));
    TF_FiltroGlobal2 shownBefore; // a screen already open follows the change too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(shownBefore.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(shownBefore.Label1->text(), QString::fromUtf8(c.header));
        EXPECT_EQ(shownBefore.B_Cancela->text(), QString::fromUtf8(c.cancel));
        TF_FiltroGlobal2 refused, badDate;
        messages_.expect(MessageKind::Error, QString::fromUtf8(c.refused));
        filter(refused, {{"E", "peso", "IGUAL", "abc"}});
        messages_.expect(MessageKind::Error, QString::fromUtf8(c.badDate));
        EXPECT_THROW(filter(badDate, {{"E", "data_producao", "IGUAL", "ontem"}}), platform::ui::Abort);
    }
}

} // namespace
