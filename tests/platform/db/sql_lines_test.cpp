// Statement rewrites at the marker lines: title-click ordering, the criteria filter and the
// word search, with hostile typed text run through them and through the server's parser.
#include "platform/db/sql_lines.h"

#include "fuzz/shape.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Prints one statement line per row, so that expected and actual can be compared line by line. It
// stays in the global namespace because GoogleTest finds PrintTo by argument-dependent lookup, in
// the namespace of the Qt type.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "\n";
    for (const QString& s : l)
        *os << "    " << s.toStdString() << "\n";
}

using namespace platform::db;

namespace {

// The markers have to match character for character: a different case or one more space makes the
// line an ordinary one. Expected statements below are built from W and O, so their positions can
// be read as list indexes.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

// Decodes explicitly as UTF-8, so accented names and the byte escapes used further down become
// characters. It stops at the first NUL, which is why text containing one is built differently.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// ---------------------------------------------------------------------------------------------
// Finding markers

TEST(Markers, LastLineContainingTheMarkerWithAndWithoutTheFirstLine) {
    struct Case {
        QStringList lines;
        QString marker;
        int counted;  // LineZero::Counts
        int notFirst; // LineZero::NotFound
    };
    const Case cases[] = {
        {{"SELECT a", W, "WHERE a = 1", W + " AND", "x"}, W, 3, 3},
        {{W + " SELECT a FROM t", "FROM t"}, W, 0, -1},
        {{"SELECT a FROM t WHERE 1 = 1 " + O + " x", O, "ORDER BY 1"}, O, 1, 1},
        {{"SELECT a " + O, "FROM t"}, O, 0, -1},
        {{"SELECT a", "/* clausula where */"}, W, -1, -1},
        {{"SELECT a", "/* Clausula  WHERE */"}, W, -1, -1},
        {{}, W, -1, -1},
        // Typed text and quoted names are never taken for a marker.
        {{"SELECT a", W, "WHERE ", "  \"n\" = '" + W + "'", "OR  \"n\" = 'it''s " + W + "'"}, W, 1, 1},
        {{"SELECT a", O, "ORDER BY \"" + O + "\""}, O, 1, 1},
        {{"SELECT a", "WHERE \"n\" = 'x' " + W}, W, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lastLineContaining(c.lines, c.marker), c.counted) << c.lines.join(" | ").toStdString();
        EXPECT_EQ(lastLineContaining(c.lines, c.marker, LineZero::NotFound), c.notFirst)
            << c.lines.join(" | ").toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Title click of browse screens and editors

TEST(TitleClick, CutsTheOldOrderingAndAddsTheWhereMarkerByRule) {
    struct Case {
        const char* what;
        QStringList lines;
        QString field;
        WhereMarkerRule rule;
        SortDirection direction;
        QStringList expected;
    };
    // The two rules differ in what makes them add a WHERE marker. For a statement that holds W but
    // no O, browse adds just O, while editor, which looks at the ORDER BY marker, adds W again and
    // leaves two in a row.
    const auto browse = WhereMarkerRule::WhenNoWhereMarker;
    const auto editor = WhereMarkerRule::WhenNoOrderByMarker;
    const auto none = SortDirection::Unspecified;
    const Case cases[] = {
        {"no marker at all",
         {"SELECT a FROM t"},
         "DATA_PROGRAMACAO",
         browse,
         none,
         {"SELECT a FROM t", W, O, "ORDER BY \"DATA_PROGRAMACAO\""}},
        {"old ordering replaced, criteria kept",
         {"SELECT a FROM t", W, "WHERE ", "  \"a\" = 1", O, "ORDER BY \"a\"", "-- after"},
         "b",
         browse,
         none,
         {"SELECT a FROM t", W, "WHERE ", "  \"a\" = 1", O, "ORDER BY \"b\""}},
        {"browse: WHERE marker present, no ORDER BY marker",
         {"SELECT a FROM t", W},
         "b",
         browse,
         none,
         {"SELECT a FROM t", W, O, "ORDER BY \"b\""}},
        {"editor: WHERE marker present, no ORDER BY marker",
         {"SELECT a FROM t", W},
         "b",
         editor,
         none,
         {"SELECT a FROM t", W, W, O, "ORDER BY \"b\""}},
        {"editor: ORDER BY marker present",
         {"SELECT a FROM t", O, "ORDER BY \"a\""},
         "b",
         editor,
         none,
         {"SELECT a FROM t", O, "ORDER BY \"b\""}},
        {"browse: ORDER BY marker present but no WHERE marker",
         {"SELECT a FROM t", O, "ORDER BY 1"},
         "b",
         browse,
         none,
         {"SELECT a FROM t", W, O, "ORDER BY \"b\""}},
        {"ORDER BY marker on line 0 is not found",
         {O + " SELECT a", "FROM t"},
         "b",
         editor,
         none,
         {O + " SELECT a", "FROM t", W, O, "ORDER BY \"b\""}},
        {"browse: a WHERE marker anywhere, line 0 included, is enough",
         {W + " SELECT a", "FROM t"},
         "b",
         browse,
         none,
         {W + " SELECT a", "FROM t", O, "ORDER BY \"b\""}},
        {"server spelling kept, quotes doubled",
         {"SELECT 1"},
         u8("Descrição \"x\""),
         browse,
         none,
         {"SELECT 1", W, O, u8("ORDER BY \"Descrição \"\"x\"\"\"")}},
        {"descending",
         {"SELECT a FROM t", W, O, "ORDER BY \"a\" ASC"},
         "a",
         browse,
         SortDirection::Descending,
         {"SELECT a FROM t", W, O, "ORDER BY \"a\" DESC"}},
        {"ascending",
         {"SELECT a FROM t", W, O},
         "a",
         browse,
         SortDirection::Ascending,
         {"SELECT a FROM t", W, O, "ORDER BY \"a\" ASC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orderByTitle(c.lines, c.field, c.rule, c.direction), c.expected) << c.what;
}

TEST(TitleClick, TwoClicksInARowLeaveOneOrdering) {
    for (auto rule : {WhereMarkerRule::WhenNoWhereMarker, WhereMarkerRule::WhenNoOrderByMarker}) {
        const QStringList sql{"SELECT a, b FROM t"};
        // The first click leaves the lines SELECT, W, O, ORDER BY "a". The second cuts from O at
        // index 2 and finds both markers in place, so neither rule adds another WHERE marker.
        const QStringList twice = orderByTitle(orderByTitle(sql, "a", rule), "b", rule);
        EXPECT_EQ(twice, (QStringList{"SELECT a, b FROM t", W, O, "ORDER BY \"b\""}));
    }
}

// ---------------------------------------------------------------------------------------------
// Search dialogs

const QString kSearchSql = u8("SELECT codigo AS \"Código\", nome AS \"Descrição\" FROM t");

TEST(SearchDialog, WrapsTheStatementWithBothMarkersAndTheOpeningOrder) {
    // The caller's statement becomes a subquery, because SQL does not let a WHERE use a column
    // alias of its own SELECT. From outside, "Código" and "Descrição" are ordinary column names. W
    // and O stand next to each other, ready for a condition to go between them.
    EXPECT_EQ(searchStatement(kSearchSql), (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W, O}));
    // A blank opening column counts as none, so no ORDER BY line is written; in the next case the
    // blanks around a real name are trimmed before it is quoted.
    EXPECT_EQ(searchStatement(kSearchSql, "  "),
              (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W, O}));
    EXPECT_EQ(searchStatement(kSearchSql, u8(" Descrição ")),
              (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W, O, u8("ORDER BY \"Descrição\"")}));
}

TEST(SearchDialog, PredicateOfEachOperatorTrimsAndDoublesQuotes) {
    struct Case {
        const char* op;
        const char* expected;
    };
    // The typed text is trimmed and its quote doubled before the operator adds its wildcards.
    // ESCAPE '' switches off the backslash as an escape character, so a typed backslash matches
    // itself; typed % and _ still act as wildcards. The blank at the end belongs to the expected
    // text.
    const Case cases[] = {
        {"Contendo", "LIKE '%O''Brien%' ESCAPE '' "},
        {"Iniciado", "LIKE 'O''Brien%' ESCAPE '' "},
        {"Finalizado", "LIKE '%O''Brien' ESCAPE '' "},
        {"=", "= 'O''Brien' "},
        {"<", "< 'O''Brien' "},
        {"<=", "<= 'O''Brien' "},
        {">", "> 'O''Brien' "},
        {">=", ">= 'O''Brien' "},
        {"<>", "<> 'O''Brien' "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchPredicate(c.op, "  O'Brien \t"), QString(c.expected)) << c.op;
    EXPECT_EQ(searchOperators().size(), 9);
    // Operator names are compared exactly, so another case, a trailing blank or an SQL operator
    // that is not in the list gives an empty result instead of a predicate.
    for (const char* unknown : {"contendo", "LIKE", "", "= ", "!="})
        EXPECT_FALSE(searchPredicate(unknown, "x")) << unknown;
}

TEST(SearchDialog, ColumnExpressionReadsNumbersAndDatesAsShownWhereTextIsCompared) {
    struct Case {
        FieldType type;
        SearchCase mode;
        const char* op;
        const char* expected;
    };
    // Type, operator and case choice decide together. For a pattern a number such as 12.500 is
    // trimmed to 12.5 and shown as 12,5, and a midnight timestamp is shown as a date alone. For a
    // comparison, numbers and dates stay bare, so that they are ordered by value and not as text,
    // where '9' would come after '10'.
    const Case cases[] = {
        {FieldType::String, SearchCase::Upper, "=", "Upper(\"f\")"},
        {FieldType::String, SearchCase::Lower, "Contendo", "Lower(\"f\")"},
        {FieldType::String, SearchCase::Exact, "Iniciado", "\"f\""},
        // Patterns match numbers and dates in the form the grid shows them.
        {FieldType::Float, SearchCase::Lower, "Iniciado",
         "replace(trim_scale(\"f\"::numeric)::text, '.', ',')"},
        {FieldType::Float, SearchCase::Exact, "Contendo",
         "replace(trim_scale(\"f\"::numeric)::text, '.', ',')"},
        {FieldType::Date, SearchCase::Upper, "Iniciado", "to_char(\"f\", 'DD/MM/YYYY')"},
        {FieldType::DateTime, SearchCase::Exact, "Finalizado",
         "to_char(\"f\", CASE WHEN \"f\"::time = '00:00' THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' "
         "END)"},
        // Comparisons take numbers and dates by value, whatever the case choice.
        {FieldType::Float, SearchCase::Upper, ">=", "\"f\""},
        {FieldType::Float, SearchCase::Exact, "<=", "\"f\""},
        {FieldType::Date, SearchCase::Lower, "<>", "\"f\""},
        {FieldType::DateTime, SearchCase::Exact, "=", "\"f\""},
        // Other kinds are read as text, but bare in an exact comparison.
        {FieldType::Boolean, SearchCase::Upper, "=", "Upper(\"f\"::text)"},
        {FieldType::Unknown, SearchCase::Exact, "Contendo", "\"f\"::text"},
        {FieldType::Boolean, SearchCase::Exact, "=", "\"f\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchColumn("f", c.type, c.mode, c.op), QString(c.expected)) << c.expected;
}

TEST(SearchDialog, WordSearchPutsOneConditionBeforeTheOrdering) {
    const QStringList opened = searchStatement(kSearchSql);
    // The typed text loses its blanks and is uppercased to match Upper() on the column; the
    // cedilla has to change case too, or the two sides would not agree.
    const auto first =
        wordSearch(opened, u8("Descrição"), FieldType::String, SearchCase::Upper, "Iniciado", u8(" caça "));
    ASSERT_TRUE(first);
    // The condition goes between the markers W and O, so that an ordering added later still
    // follows it.
    EXPECT_EQ(*first, (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W,
                                   u8("WHERE Upper(\"Descrição\") LIKE 'CAÇA%' ESCAPE '' "), O}));

    // A second search replaces the first: never two WHERE lines.
    const auto second = wordSearch(*first, u8("Código"), FieldType::Float, SearchCase::Exact, ">", "10,5");
    ASSERT_TRUE(second);
    // The line between the markers was replaced as a whole, including its column and operator. The
    // decimal comma of 10,5 became a point, but the number stays inside a quoted literal and the
    // server converts it.
    EXPECT_EQ(*second, (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W,
                                    u8("WHERE \"Código\" > '10.5' "), O}));

    // After a title click the ordering stays last and survives the next search.
    const QStringList ordered = searchOrderByTitle(*second, u8("Descrição"));
    EXPECT_EQ(ordered, (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W,
                                    u8("WHERE \"Código\" > '10.5' "), O, u8("ORDER BY \"Descrição\"")}));
    const auto third =
        wordSearch(ordered, u8("Descrição"), FieldType::String, SearchCase::Lower, "Contendo", "D'Água");
    ASSERT_TRUE(third);
    // The quote in D'Água is doubled and the rest lowercased, with the ordering chosen before the
    // search still at the end.
    EXPECT_EQ(*third, (QStringList{"SELECT * FROM (", kSearchSql, ") pesquisa", W,
                                   u8("WHERE Lower(\"Descrição\") LIKE '%d''água%' ESCAPE '' "), O,
                                   u8("ORDER BY \"Descrição\"")}));

    // An unknown operator gives an empty result, so a caller has to test it before taking the new
    // statement.
    EXPECT_FALSE(wordSearch(opened, "f", FieldType::String, SearchCase::Upper, "LIKE", "x"));
}

TEST(SearchDialog, ExactSearchKeepsTheTypedCase) {
    const auto r =
        wordSearch(searchStatement("SELECT 1 AS f"), "f", FieldType::String, SearchCase::Exact, "=", "AbC");
    ASSERT_TRUE(r);
    // Index 4 is the condition: searchStatement writes three lines for the subquery, W follows at
    // 3 and the condition comes right after it.
    EXPECT_EQ(r->at(4), "WHERE \"f\" = 'AbC' ");
}

TEST(SearchDialog, ComparisonsReadNumbersAndDatesAsTheScreensWriteThem) {
    struct Case {
        FieldType type;
        const char* op;
        const char* typed;
        const char* condition;
    };
    // Dates are read day first, and a two-digit year is completed: 1/2/25 becomes 01/02/2025. A
    // DateTime typed without a time gets 00:00:00, and one without seconds gets :00. Text that
    // cannot be read keeps its own characters apart from the case choice, here Upper, so abc is
    // sent as 'ABC'. In the x') OR ('1 case the doubled quotes keep it all inside one literal.
    const Case cases[] = {
        {FieldType::Float, "=", " 12,5 ", "WHERE \"f\" = '12.5' "},
        {FieldType::Float, ">", "99999999999999999999", "WHERE \"f\" > '99999999999999999999' "},
        {FieldType::Float, "<", "-0,50", "WHERE \"f\" < '-0.50' "},
        {FieldType::Date, "=", "1/2/25", "WHERE \"f\" = TO_DATE('01/02/2025', 'DD/MM/YYYY') "},
        {FieldType::Date, ">=", "01/02/2025", "WHERE \"f\" >= TO_DATE('01/02/2025', 'DD/MM/YYYY') "},
        {FieldType::DateTime, "<=", "01/02/2025 8:30",
         "WHERE \"f\" <= TO_TIMESTAMP('01/02/2025 08:30:00', 'DD/MM/YYYY HH24:MI:SS') "},
        {FieldType::DateTime, "<>", "01/02/2025",
         "WHERE \"f\" <> TO_TIMESTAMP('01/02/2025 00:00:00', 'DD/MM/YYYY HH24:MI:SS') "},
        // What does not read so stays in its literal, as typed, for the server to refuse.
        {FieldType::Float, "=", "abc", "WHERE \"f\" = 'ABC' "},
        {FieldType::Float, "=", "1.234,5", "WHERE \"f\" = '1.234,5' "},
        {FieldType::Date, "=", "31/02/2025", "WHERE \"f\" = TO_DATE('31/02/2025', 'DD/MM/YYYY') "},
        {FieldType::DateTime, ">", "x') OR ('1",
         "WHERE \"f\" > TO_TIMESTAMP('X'') OR (''1', 'DD/MM/YYYY HH24:MI:SS') "},
        // Patterns take the text as typed.
        {FieldType::Date, "Iniciado", "01/02", "WHERE to_char(\"f\", 'DD/MM/YYYY') LIKE '01/02%' ESCAPE '' "},
        {FieldType::Float, "Contendo", "2,5",
         "WHERE replace(trim_scale(\"f\"::numeric)::text, '.', ',') LIKE '%2,5%' ESCAPE '' "},
    };
    for (const Case& c : cases) {
        const auto r =
            wordSearch(searchStatement("SELECT 1 AS f"), "f", c.type, SearchCase::Upper, c.op, c.typed);
        ASSERT_TRUE(r) << c.condition;
        // The condition is read at a fixed index, which works because the condition fills a single
        // line for each type and operator.
        EXPECT_EQ(r->at(4), u8(c.condition));
    }
}

TEST(SearchDialog, StatementWithoutMarkersGetsTheConditionBeforeTheOrderingOrAtTheEnd) {
    // With no marker to cut at, W and the condition go at the end of the statement. No ORDER BY
    // marker is added; a later title click brings its own.
    EXPECT_EQ(wordSearch({"SELECT f FROM t"}, "f", FieldType::String, SearchCase::Exact, "=", "x"),
              (QStringList{"SELECT f FROM t", W, "WHERE \"f\" = 'x' "}));
    // The condition has to come before O, since SQL does not accept a WHERE after the ORDER BY.
    EXPECT_EQ(
        wordSearch({"SELECT f FROM t", O, "ORDER BY 1"}, "f", FieldType::String, SearchCase::Exact, "=", "x"),
        (QStringList{"SELECT f FROM t", W, "WHERE \"f\" = 'x' ", O, "ORDER BY 1"}));
}

TEST(SearchDialog, TitleClickKeepsTheConditionAndReplacesTheOrdering) {
    const QStringList searched{
        "SELECT * FROM (", "SELECT 1 AS a, 2 AS b", ") pesquisa", W, "WHERE \"a\" = '1' ", O};
    // The starting statement ends in O with nothing after it, so after two clicks the whole
    // difference may be one ORDER BY line, for the column clicked last.
    const QStringList twice = searchOrderByTitle(searchOrderByTitle(searched, "a"), "b");
    EXPECT_EQ(twice, searched + QStringList({"ORDER BY \"b\""}));
}

// ---------------------------------------------------------------------------------------------
// Criteria filter

const QList<FieldDef> kFields{{"nome", FieldType::String},
                              {"codigo", FieldType::Float},
                              {"data_programacao", FieldType::DateTime},
                              {"dia", FieldType::Date},
                              {"ativo", FieldType::Boolean}};

// The arguments come in the order a case is read, with the connector last, while Criterion itself
// begins with the connector. It defaults to "E", which has no effect on a first criterion.
Criterion crit(const char* field, const char* op, const char* v1 = "", const char* v2 = "",
               const char* conn = "E") {
    return Criterion{u8(conn), u8(field), u8(op), u8(v1), u8(v2)};
}

TEST(CriteriaFilter, EachOperatorWritesItsConditionLine) {
    struct Case {
        Criterion c;
        const char* line;
    };
    // Unlike the word search, a numeric value is written here without quotes, so it has to be
    // checked as a number first. DENTRO splits at commas: "1, 2,3,5" is four numbers, and a
    // decimal inside a list therefore needs a point. Field names match without regard to case and
    // padding, and the SQL takes the spelling of the field list. NULO ignores both values.
    const Case cases[] = {
        {crit("NOME", "CONTENDO", "abc"), "  \"nome\" LIKE '%abc%' ESCAPE ''"},
        {crit("codigo", "CONTENDO", "12,5"),
         "  replace(trim_scale(\"codigo\"::numeric)::text, '.', ',') LIKE '%12,5%' ESCAPE ''"},
        {crit("dia", "INICIADO", "01/02"), "  to_char(\"dia\", 'DD/MM/YYYY') LIKE '01/02%' ESCAPE ''"},
        {crit("nome", "INICIADO", " ab "), "  \"nome\" LIKE 'ab%' ESCAPE ''"},
        {crit("data_programacao", "FINALIZADO", "2025"),
         "  to_char(\"data_programacao\", CASE WHEN \"data_programacao\"::time = '00:00' THEN 'DD/MM/YYYY' "
         "ELSE 'DD/MM/YYYY HH24:MI:SS' END) LIKE '%2025' ESCAPE ''"},
        {crit("ativo", "CONTENDO", "t"), "  \"ativo\"::text LIKE '%t%' ESCAPE ''"},
        {crit("codigo", "DENTRO", "1, 2,3,5"), "  \"codigo\" IN (1, 2, 3, 5)"},
        {crit("nome", "DENTRO", "a, b'c "), "  \"nome\" IN ('a', 'b''c')"},
        {crit("dia", "DENTRO", "01/01/2025,2/1/2025"),
         "  \"dia\" IN (TO_DATE('01/01/2025', 'DD-MM-YYYY'), TO_DATE('02/01/2025', 'DD-MM-YYYY'))"},
        {crit("nome", "DIFERENTE", "x"), "  \"nome\" <> 'x'"},
        {crit("dia", "ENTRE", "01/01/2025", "31/01/2025"),
         "  \"dia\" BETWEEN TO_DATE('01/01/2025', 'DD-MM-YYYY') AND TO_DATE('31/01/2025', 'DD-MM-YYYY')"},
        {crit("codigo", "ENTRE", "1,5", " 10 "), "  \"codigo\" BETWEEN 1.5 AND 10"},
        {crit("codigo", "IGUAL", "12,5"), "  \"codigo\" = 12.5"},
        {crit("codigo", "IGUAL", "12.5"), "  \"codigo\" = 12.5"},
        {crit("codigo", "IGUAL", "-3"), "  \"codigo\" = -3"},
        {crit("codigo", "IGUAL", "0,1"), "  \"codigo\" = 0.1"},
        {crit("nome", "IGUAL", "O'Brien"), "  \"nome\" = 'O''Brien'"},
        {crit("codigo", "MAIOR", " 10 "), "  \"codigo\" > 10"},
        {crit("data_programacao", "MAIOR IGUAL", "5/3/25"),
         "  \"data_programacao\" >= TO_DATE('05/03/2025', 'DD-MM-YYYY')"},
        {crit("nome", "MENOR", "m"), "  \"nome\" < 'm'"},
        {crit("codigo", "MENOR IGUAL", "0,25"), "  \"codigo\" <= 0.25"},
        {crit("nome", "NULO", "ignored", "ignored"), "  \"nome\" IS NULL "},
        {crit("ativo", "IGUAL", "true"), "  \"ativo\" = 'true'"},
        // Fixed-width columns arrive padded.
        {crit("NOME                          ", "IGUAL          ", "x   "), "  \"nome\" = 'x'"},
    };
    const QStringList sql{"SELECT nome, codigo FROM t"};
    for (const Case& c : cases) {
        // Each criterion is applied alone to a statement without markers, so the filter appends W,
        // a WHERE line and one condition line.
        const FilterResult r = applyCriteria(sql, kFields, {c.c});
        ASSERT_TRUE(r.ok()) << c.line << " " << r.error.toStdString();
        EXPECT_EQ(r.lines, sql + QStringList({W, "WHERE ", u8(c.line)}));
        // The test statement has the same condition in parentheses, followed by AND 1 = 0, so the
        // server checks the criteria without returning a row.
        EXPECT_EQ(r.testLines, sql + QStringList({W, "WHERE (", u8(c.line), ")", "AND 1 = 0"}));
    }
    // The list is compared in order as well as content, so an operator that is added or moved has
    // to be changed here too.
    EXPECT_EQ(criteriaOperators(),
              (QStringList{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO",
                           "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
}

TEST(CriteriaFilter, ConnectorsJoinTheLinesAndTheFirstHasNone) {
    // The connector is stored with the criterion it precedes: OU becomes OR and E becomes AND. The
    // first criterion's OU is dropped because nothing stands before it. The third has "E ", padded
    // as from a fixed-width column, and is still accepted.
    const FilterResult r =
        applyCriteria({"SELECT * FROM t"}, kFields,
                      {crit("nome", "IGUAL", "a", "", "OU"), crit("codigo", "MAIOR", "10", "", "OU"),
                       crit("dia", "NULO", "", "", "E ")});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lines, (QStringList{"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'a'", "OR  \"codigo\" > 10",
                                    "AND  \"dia\" IS NULL "}));
}

TEST(CriteriaFilter, NumbersAreWrittenWithTheDigitsAsTyped) {
    struct Case {
        const char* typed;
        const char* written; // nullptr: refused
    };
    // The digits are carried over as text. Twenty nines are more than a double can hold, and
    // passing through one would turn them into 100000000000000000000. Cleaning up is limited to
    // the sign and the separator: a leading + goes, ",5" gains a zero, "5," loses its comma and
    // "007" stays. A thousands separator, an exponent or digits outside ASCII make the value
    // refused.
    const Case cases[] = {
        {"99999999999999999999", "99999999999999999999"},
        {"12345678901234567890,123456789012", "12345678901234567890.123456789012"},
        {"0,1", "0.1"},
        {"-0,10", "-0.10"},
        {"+5", "5"},
        {",5", "0.5"},
        {"5,", "5"},
        {"007", "007"},
        {" 12.5 ", "12.5"},
        {"1e3", nullptr},
        {"1.234,5", nullptr},
        {"1,2.3", nullptr},
        {"--1", nullptr},
        {"-", nullptr},
        {",", nullptr},
        {"1 000", nullptr},
        {"0x1F", nullptr},
        {"1_000", nullptr},
        {"\xef\xbc\x91\xef\xbc\x92", nullptr}, // full-width digits
        {"NaN", nullptr},
    };
    for (const Case& c : cases) {
        const FilterResult r =
            applyCriteria({"SELECT codigo FROM t"}, kFields, {crit("codigo", "IGUAL", c.typed)});
        if (!c.written) {
            // A refused number is checked by its message alone, and the loop goes on, since there
            // is no condition line to look at.
            EXPECT_EQ(r.error, criteriaErrorMessage()) << c.typed;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.typed;
        EXPECT_EQ(r.lines.last(), "  \"codigo\" = " + u8(c.written)) << c.typed;
    }
    const FilterResult range =
        applyCriteria({"SELECT codigo FROM t"}, kFields,
                      {crit("codigo", "ENTRE", "-99999999999999999999", "99999999999999999999,5")});
    ASSERT_TRUE(range.ok());
    // Both bounds of ENTRE go through the same number rules, so the minus sign of the first and
    // the decimal comma of the second are handled separately.
    EXPECT_EQ(range.lines.last(), "  \"codigo\" BETWEEN -99999999999999999999 AND 99999999999999999999.5");
}

TEST(CriteriaFilter, TheTestStatementPutsTheCriteriaInParentheses) {
    const QStringList filtered{"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'a'", "OR  \"codigo\" > 10"};
    // AND binds more tightly than OR. Without the parentheses, nome = 'a' OR codigo > 10 AND 1 = 0
    // would still return the rows where nome is 'a'.
    EXPECT_EQ(criteriaTestLines(filtered, true),
              (QStringList{"SELECT * FROM t", W, "WHERE (", "  \"nome\" = 'a'", "OR  \"codigo\" > 10", ")",
                           "AND 1 = 0"}));
    // The second argument tells whether there is already a condition to join: when false the
    // impossible condition starts its own WHERE, when true it is added with AND.
    EXPECT_EQ(criteriaTestLines({"SELECT * FROM t"}, false), (QStringList{"SELECT * FROM t", "WHERE 1 = 0"}));
    // A statement the filter did not write keeps its own conditions as they are.
    EXPECT_EQ(criteriaTestLines({"SELECT * FROM t WHERE a = 1"}, true),
              (QStringList{"SELECT * FROM t WHERE a = 1", "AND 1 = 0"}));

    const FilterResult r =
        applyCriteria({"SELECT * FROM t", O, "ORDER BY 1"}, kFields,
                      {crit("nome", "IGUAL", "a"), crit("codigo", "MAIOR", "10", "", "OU")});
    ASSERT_TRUE(r.ok());
    // The test statement leaves the ordering out, so it equals the one built from the filtered
    // lines without O and ORDER BY.
    EXPECT_EQ(r.testLines, criteriaTestLines(filtered, true));
}

TEST(CriteriaFilter, OldCriteriaAreReplacedAndTheOrderingStaysLast) {
    const QStringList sql{
        "SELECT nome, codigo", "FROM t", W, "WHERE ", "  \"nome\" = 'old'", "OR  \"codigo\" = 1", O,
        "ORDER BY \"nome\""};
    const FilterResult r = applyCriteria(sql, kFields, {crit("codigo", "MENOR", "5")});
    ASSERT_TRUE(r.ok());
    // The old filter is cut from W up to O, both of its conditions included, and the new one is
    // put in the same place.
    EXPECT_EQ(r.lines, (QStringList{"SELECT nome, codigo", "FROM t", W, "WHERE ", "  \"codigo\" < 5", O,
                                    "ORDER BY \"nome\""}));
    EXPECT_EQ(r.testLines, (QStringList{"SELECT nome, codigo", "FROM t", W, "WHERE (", "  \"codigo\" < 5",
                                        ")", "AND 1 = 0"}));

    // With every criterion deleted the filter goes and the ordering stays.
    const FilterResult none = applyCriteria(r.lines, kFields, {});
    ASSERT_TRUE(none.ok());
    // An empty list takes away the marker W along with the WHERE line, so the statement is again
    // as it was before it had a filter.
    EXPECT_EQ(none.lines, (QStringList{"SELECT nome, codigo", "FROM t", O, "ORDER BY \"nome\""}));
    // With no criterion left there is nothing to join, so the impossible condition stands in a
    // WHERE of its own.
    EXPECT_EQ(none.testLines, (QStringList{"SELECT nome, codigo", "FROM t", "WHERE 1 = 0"}));
}

TEST(CriteriaFilter, MarkersOnTheFirstLineAreNotFound) {
    const QStringList sql{W + " SELECT nome FROM t " + O};
    const FilterResult r = applyCriteria(sql, kFields, {crit("nome", "IGUAL", "a")});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lines, sql + QStringList({W, "WHERE ", "  \"nome\" = 'a'"}));
}

TEST(CriteriaFilter, RefusedValuesGiveTheirMessageAndChangeNothing) {
    const QString bad = u8("Erro no Critério de Seleção!");
    const QString date = u8("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    struct Case {
        QList<Criterion> criteria;
        QString message;
    };
    // One bad criterion refuses the whole filter, even after a good one. The general message
    // covers unreadable numbers, empty list items, unknown fields, operators outside the list and
    // a connector other than E or OU. Dates have their own message, except that an empty item in a
    // date list gets the general one. In 1/13/2025 the 13 is read as a month, so it is refused.
    const Case cases[] = {
        {{crit("codigo", "IGUAL", "abc")}, bad},
        {{crit("codigo", "IGUAL", "")}, bad},
        {{crit("codigo", "IGUAL", "1.234,5")}, bad},
        {{crit("codigo", "IGUAL", "1 OR 1 = 1")}, bad},
        {{crit("codigo", "MAIOR", "1; DELETE FROM t")}, bad},
        {{crit("codigo", "ENTRE", "1", "x")}, bad},
        {{crit("codigo", "DENTRO", "1,,2")}, bad},
        {{crit("codigo", "DENTRO", "1,")}, bad},
        {{crit("codigo", "DENTRO", "")}, bad},
        {{crit("codigo", "DENTRO", "1) OR (1")}, bad},
        {{crit("nome", "DENTRO", "a, ,b")}, bad},
        {{crit("dia", "DENTRO", "01/01/2025,")}, bad},
        {{crit("outro", "IGUAL", "1")}, bad},
        {{crit("", "IGUAL", "1")}, bad},
        {{crit("nome\" = '' OR \"nome", "IGUAL", "1")}, bad},
        {{crit("nome", "LIKE", "1")}, bad},
        {{crit("nome", "IGUAL", "a"), crit("nome", "IGUAL", "b", "", "AND")}, bad},
        {{crit("nome", "IGUAL", "a"), crit("codigo", "IGUAL", "x")}, bad},
        {{crit("data_programacao", "IGUAL", "31/02/2025")}, date},
        {{crit("data_programacao", "IGUAL", "2025-01-01")}, date},
        {{crit("dia", "IGUAL", "")}, date},
        {{crit("dia", "MENOR", "01/01/2025 10:00")}, date},
        {{crit("dia", "ENTRE", "01/01/2025", "x")}, date},
        {{crit("dia", "DENTRO", "01/01/2025, 1/13/2025")}, date},
    };
    for (const Case& c : cases) {
        // The statement already carries a filter. On refusal both line lists come back empty, so a
        // caller has to check ok() and go on with the statement it has.
        const FilterResult r =
            applyCriteria({"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'old'"}, kFields, c.criteria);
        EXPECT_EQ(r.error, c.message)
            << c.criteria.last().field.toStdString() << " " << c.criteria.last().value1.toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.testLines.isEmpty());
    }
    EXPECT_EQ(criteriaErrorMessage(), bad);
    EXPECT_EQ(invalidDateMessage(), date);
}

// A NUL typed into a filter or a search is refused with its message instead of cutting the
// statement short on its way to the server.
TEST(CriteriaFilter, TextWithANulCharacterIsRefusedWithItsMessage) {
    // The length is given because without it the conversion would stop at the NUL and leave just
    // "ab".
    const QString nul = QString::fromUtf8("ab\0c", 4);
    // These criteria are built directly: crit() takes C strings, which would end at the NUL and
    // hide what is being tested. The NUL stands once in the first value, once in the second value
    // of ENTRE and once in a later criterion.
    const Criterion igual{u8("E"), u8("nome"), u8("IGUAL"), nul, {}};
    const Criterion entre{u8("E"), u8("nome"), u8("ENTRE"), u8("a"), nul};
    const Criterion ou{u8("OU"), u8("nome"), u8("CONTENDO"), nul, {}};
    for (const QList<Criterion>& criteria : {QList<Criterion>{igual}, QList<Criterion>{entre},
                                             QList<Criterion>{crit("nome", "IGUAL", "a"), ou}}) {
        const FilterResult r =
            applyCriteria({"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'old'"}, kFields, criteria);
        EXPECT_EQ(r.error, nulCharacterMessage());
        EXPECT_TRUE(r.lines.isEmpty());
    }
    for (const char* op : {"Iniciado", "Contendo", "="}) {
        SCOPED_TRACE(op);
        // The two ways in report the refusal differently: applyCriteria returns its message in the
        // result, while wordSearch throws a DbError with the same text.
        try {
            wordSearch({"SELECT * FROM t", W, O}, "nome", FieldType::String, SearchCase::Upper, op, nul);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), nulCharacterMessage());
        }
    }
}

TEST(CriteriaFilter, TypedMarkerTextDoesNotMoveTheNextCut) {
    const QStringList sql{"SELECT nome FROM t", O, "ORDER BY \"nome\""};
    for (const QString& typed : {W, O, "x' " + W + " '"}) {
        // The condition line now holds a marker inside its literal. If the next search for W or O
        // stopped there, the cut would start or end inside the old condition and leave part of it
        // behind.
        const FilterResult once = applyCriteria(sql, kFields, {Criterion{"E", "nome", "IGUAL", typed, {}}});
        ASSERT_TRUE(once.ok());
        const FilterResult again = applyCriteria(once.lines, kFields, {crit("nome", "IGUAL", "b")});
        // Filtering the already filtered statement has to give the same lines as filtering the
        // untouched one, which shows that nothing of the first criterion was left over.
        EXPECT_EQ(again.lines, applyCriteria(sql, kFields, {crit("nome", "IGUAL", "b")}).lines)
            << typed.toStdString();
    }
    const QStringList opened = searchStatement("SELECT nome FROM t");
    for (const QString& typed : {W, O}) {
        // Exact is needed here: in Upper mode the typed marker would change case and no longer be
        // a marker text. The title click between the two searches makes the ORDER BY cut meet the
        // typed text as well.
        const auto once = wordSearch(opened, "nome", FieldType::String, SearchCase::Exact, "=", typed);
        const auto again = wordSearch(searchOrderByTitle(*once, "nome"), "nome", FieldType::String,
                                      SearchCase::Exact, "=", "b");
        EXPECT_EQ(again, wordSearch(searchOrderByTitle(opened, "nome"), "nome", FieldType::String,
                                    SearchCase::Exact, "=", "b"))
            << typed.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Hostile typed text

QString longText() {
    const QString piece = u8("'-;/*\\%_ç漢\"*/--");
    // Whole pieces of 15 characters are added until the length is reached, and the rest is cut
    // off. 666 pieces give 9990, so the text ends ten characters into the next piece, with an
    // opened comment and without its closing characters. No character in the piece is a surrogate
    // pair that the cut could split.
    QString s;
    while (s.size() < 10000)
        s += piece;
    return s.left(10000);
}

// Built once and shared by the tests below. The texts cover quotes, backslashes, comment and
// statement marks, wildcards, text outside ASCII, control characters, parameter marks, numbers,
// dates, the markers and blank input. NUL is left out because u8 would stop at it; it has its own
// test.
const QStringList& hostile() {
    static const QStringList list = [] {
        QStringList l;
        for (const char* s : {"'",
                              "''",
                              "O'Brien",
                              "' OR '1'='1",
                              "x'; DROP TABLE t; --",
                              "\\",
                              "\\'",
                              "a\\' OR 1=1 --",
                              "--",
                              "x -- y",
                              "/*",
                              "*/",
                              "/* c */ 1",
                              ";",
                              "1; SELECT 1",
                              "%",
                              "_",
                              "%_%'",
                              "ç ã",
                              "漢字",
                              "😀",
                              "a\nb",
                              "a\r\nb'",
                              "\x01\x02\x1f\x7f",
                              "\t' \t",
                              "$$",
                              "$1",
                              ":NOME",
                              "\"",
                              "\"\"x\"\"",
                              "E'\\x41'",
                              ")",
                              "(",
                              ",",
                              "1,2",
                              "1, 2; --",
                              "12,5",
                              "-5",
                              "--5",
                              "1e3",
                              "01/01/2025",
                              "31/02/2025",
                              "01/01/2025') --",
                              "01/01/2025,02/01/2025",
                              "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */",
                              "",
                              "   "})
            l << u8(s);
        l << longText();
        return l;
    }();
    return list;
}

// Failure messages show the first 60 characters, or the long text would fill the output with
// 10000.
std::string show(const QString& s) {
    return s.left(60).toStdString();
}

// The filter on one field whose SQL keeps its shape whatever was typed.
const QList<FieldDef> kProbeFields{{"nome", FieldType::String},
                                   {"codigo", FieldType::Float},
                                   {"dia", FieldType::Date},
                                   {"data_programacao", FieldType::DateTime}};
// Both markers are in place, so a filter goes between them and the ordering has to stay behind it.
// The shape tests use just the text; the table itself is created by the ServerParse fixture.
const QStringList kProbeSql{"SELECT nome, codigo, dia, data_programacao", "FROM public.sql_lines_probe", W, O,
                            "ORDER BY \"nome\""};

// Compares a statement built from typed text with one built by the same code from a plain value.
// If the typed text stays inside its literals, the two have the same shape.
void expectSameShape(const QStringList& built, const QStringList& standIn, const std::string& what) {
    const auto shape = sqlshape::shapeOf(built);
    // An empty shape means a literal was left open. The assertion leaves this helper alone, so the
    // calling loop goes on to its other combinations.
    ASSERT_TRUE(shape) << "unterminated literal: " << what;
    EXPECT_EQ(shape, sqlshape::shapeOf(standIn)) << what;
    // Nothing typed can become a parameter of the statement either.
    EXPECT_TRUE(parseNamedParams(built.join(u'\n')).names.isEmpty()) << what;
}

TEST(HostileText, CriteriaKeepTheStatementShape) {
    for (const FieldDef& field : kProbeFields)
        for (const QString& op : criteriaOperators())
            for (const QString& typed : hostile()) {
                // The text is used for both values, so ENTRE is tested at each end. The criterion
                // is then given twice, so that one copy is written first and the other after a
                // connector.
                const Criterion c{"E", field.name, op, typed, typed};
                const std::string what =
                    field.name.toStdString() + " " + op.toStdString() + " " + show(typed);
                const FilterResult r = applyCriteria(kProbeSql, kProbeFields, {c, c});
                if (!r.ok()) {
                    // A refusal is a correct outcome only with one of the two known messages, and
                    // there is then no statement left to compare.
                    EXPECT_TRUE(r.error == criteriaErrorMessage() || r.error == invalidDateMessage()) << what;
                    // Any text fits in a text literal or a pattern; only lists may be refused there.
                    const bool textual = field.type == FieldType::String || op == "CONTENDO" ||
                                         op == "INICIADO" || op == "FINALIZADO" || op == "NULO";
                    // A DENTRO list on a text field may be refused because a typed comma splits
                    // it: "," gives two empty items.
                    EXPECT_FALSE(textual && op != "DENTRO") << what;
                    continue;
                }
                // The twin goes through the same applyCriteria with the same fields, so a
                // difference in shape can come only from the typed values.
                const FilterResult twin =
                    applyCriteria(kProbeSql, kProbeFields, sqlshape::standInCriteria({c, c}, kProbeFields));
                ASSERT_TRUE(twin.ok()) << what;
                expectSameShape(r.lines, twin.lines, what);
                expectSameShape(r.testLines, twin.testLines, what);
            }
}

TEST(HostileText, WordSearchKeepsTheStatementShape) {
    const QStringList opened = searchStatement("SELECT nome, codigo FROM public.sql_lines_probe", "codigo");
    for (const FieldDef& field : kProbeFields)
        for (SearchCase mode : {SearchCase::Upper, SearchCase::Lower, SearchCase::Exact})
            for (const QString& op : searchOperators())
                for (const QString& typed : hostile()) {
                    const std::string what =
                        field.name.toStdString() + " " + op.toStdString() + " " + show(typed);
                    const auto r = wordSearch(opened, field.name, field.type, mode, op, typed);
                    // A plain "x" serves as the twin for numbers and dates too, because a word
                    // search puts a value it cannot read into a quoted literal, just as it does
                    // one it can read.
                    const auto twin = wordSearch(opened, field.name, field.type, mode, op, "x");
                    // Both results have to exist: the operators come from searchOperators(), and
                    // the word search has no refusal for text that lacks a NUL.
                    ASSERT_TRUE(r && twin) << what;
                    expectSameShape(*r, *twin, what);
                }
}

TEST(HostileText, ShapeCheckSeesTextOutsideALiteral) {
    // The check itself: a statement that let typed text out must not pass it.
    const QStringList twin{"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'x'"};
    // The leaks differ in kind: added conditions, a second statement, a comment, a number where
    // the literal was, and a literal left open. The last has an empty shape, which also differs
    // from the twin's.
    for (const char* leaked : {"  \"nome\" = 'x' OR '1'='1'", "  \"nome\" = 'x'; DROP TABLE t",
                               "  \"nome\" = 'x' --", "  \"nome\" = 1", "  \"nome\" = 'x''"}) {
        const auto shape = sqlshape::shapeOf(QStringList{"SELECT * FROM t", W, "WHERE ", leaked});
        EXPECT_NE(shape, sqlshape::shapeOf(twin)) << leaked;
    }
}

// ---------------------------------------------------------------------------------------------
// The server's own parser

class ServerParse : public ::testing::Test {
protected:
    // The table is made anew for each test, so rows inserted by one are not counted by another.
    // With numeric(12,3) a stored 12.5 reads as 12.500, which makes the trimming of zeros in the
    // patterns matter.
    void SetUp() override {
        conn_ = pcp::test::connect();
        pcp::test::execSql(conn_.get(), R"(
            DROP TABLE IF EXISTS public.sql_lines_probe;
            CREATE TABLE public.sql_lines_probe (
                nome text, codigo numeric(12,3), dia date, data_programacao timestamp(0));)");
        // The literals under test double quotes and leave backslashes alone, which is correct only
        // while this setting is on.
        ASSERT_EQ(pcp::test::queryValue(conn_.get(), "SHOW standard_conforming_strings"), "on");
    }

    // SQLSTATE of PREPARE, "" when it succeeded.
    std::string prepare(const QStringList& lines) {
        // PREPARE parses the statement and resolves its types but fetches no row. A literal
        // compared with a numeric column is converted at this stage, so a word there already fails
        // here.
        const std::string sql = "PREPARE probe AS " + lines.join(u'\n').toStdString();
        PGresult* r = PQexec(conn_.get(), sql.c_str());
        std::string state;
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // libpq may have no SQLSTATE to give, for example when the connection is lost. The
            // made-up code keeps such a failure from being taken for success, which is the empty
            // string.
            state = s ? s : "?????";
        }
        PQclear(r);
        // The name has to be free for the next PREPARE. After a failure nothing was prepared, and
        // a DEALLOCATE would itself be an error.
        if (state.empty()) pcp::test::execSql(conn_.get(), "DEALLOCATE probe");
        return state;
    }

    // The statement is counted as a subquery, its ORDER BY included, so its own text does not have
    // to change.
    long long count(const QStringList& lines) {
        return std::stoll(pcp::test::queryValue(
            conn_.get(), "SELECT count(*) FROM (" + lines.join(u'\n').toStdString() + ") counted"));
    }

    // The names of the rows found, in order.
    std::string names(const QStringList& lines) {
        // The names are sorted here, whatever ordering the statement carries. string_agg gives
        // NULL when there are no rows, and coalesce turns it into an empty string.
        return pcp::test::queryValue(conn_.get(),
                                     "SELECT coalesce(string_agg(nome, ',' ORDER BY nome), '') FROM (" +
                                         lines.join(u'\n').toStdString() + ") found");
    }

    // The name travels as a bound parameter, so it is stored as typed without passing through the
    // quoting that the tests examine.
    void insertName(const QString& nome) {
        // The bytes need a variable of their own: the values array holds a pointer into them,
        // which has to stay valid during PQexecParams.
        const QByteArray v = nome.toUtf8();
        const char* values[] = {v.constData()};
        PGresult* r = PQexecParams(conn_.get(), "INSERT INTO public.sql_lines_probe (nome) VALUES ($1)", 1,
                                   nullptr, values, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        // The message belongs to the connection, not to the result, so it can still be read after
        // PQclear.
        ASSERT_TRUE(ok) << PQerrorMessage(conn_.get());
    }

    pcp::test::PgConnPtr conn_;
};

// Type errors are the server's verdict on a value (a word compared with a number column);
// anything else, a syntax error above all, would mean the typed text reached the grammar.
bool isTypeError(const std::string& state) {
    // Class 22 covers data exceptions, such as a word that is no number; 42804 is a type mismatch
    // and 42883 an operator or function missing for the given types. A syntax error, 42601, is not
    // among them, and neither is the empty state of success.
    return state.rfind("22", 0) == 0 || state == "42804" || state == "42883";
}

TEST_F(ServerParse, EveryAcceptedCriterionParses) {
    for (const FieldDef& field : kProbeFields)
        for (const QString& op : criteriaOperators())
            for (const QString& typed : hostile()) {
                const Criterion c{"OU", field.name, op, typed, typed};
                const FilterResult r = applyCriteria(kProbeSql, kProbeFields, {c, c});
                // Refused criteria have no statement to try; which refusals are acceptable is
                // settled by the shape test.
                if (!r.ok()) continue;
                const std::string what =
                    field.name.toStdString() + " " + op.toStdString() + " " + show(typed);
                // Not even a type error is allowed here, because the filter checks numbers and
                // dates before it writes them, unlike the word search.
                EXPECT_EQ(prepare(r.lines), "") << what;
                EXPECT_EQ(prepare(r.testLines), "") << what;
            }
}

TEST_F(ServerParse, EveryWordSearchParsesOrMeetsOnlyATypeError) {
    const QStringList opened =
        searchStatement("SELECT nome, codigo, dia, data_programacao FROM public.sql_lines_probe");
    for (const FieldDef& field : kProbeFields)
        for (SearchCase mode : {SearchCase::Upper, SearchCase::Lower, SearchCase::Exact})
            for (const QString& op : searchOperators())
                for (const QString& typed : hostile()) {
                    const auto r = wordSearch(opened, field.name, field.type, mode, op, typed);
                    ASSERT_TRUE(r);
                    const std::string state = prepare(*r);
                    const std::string what = field.name.toStdString() + " " + op.toStdString() + " " +
                                             show(typed) + " -> " + state;
                    // Numbers and dates are compared by value: a word there meets a type error.
                    const bool byValue = searchOperators().indexOf(op) >= 3;
                    // The first three operators are the patterns, which compare text whatever the
                    // column type, so they have to parse without an error. From index 3, the "="
                    // operator, a number column may meet a word such as 'X', and the server's type
                    // error is then accepted.
                    if (field.type == FieldType::String || !byValue)
                        EXPECT_EQ(state, "") << what;
                    else
                        EXPECT_TRUE(state.empty() || isTypeError(state)) << what;
                }
}

TEST_F(ServerParse, TypedTextIsFoundAsTyped) {
    QStringList typed;
    // Typed text is trimmed before use, so text with blanks or control characters at its ends
    // could not be found again as stored. The test for empty comes first because at(0) and back()
    // need at least one character.
    for (const QString& t : hostile())
        if (!t.isEmpty() && t == t.trimmed() && t.at(0).unicode() > 0x20 && t.back().unicode() > 0x20)
            typed << t;
    for (const QString& t : typed)
        insertName(t);
    // A row that none of the typed texts equals, so a condition that lets all rows through would
    // be seen in the counts.
    pcp::test::execSql(conn_.get(), "INSERT INTO public.sql_lines_probe (nome) VALUES ('other')");

    const QStringList opened = searchStatement("SELECT nome FROM public.sql_lines_probe");
    for (const QString& t : typed) {
        const FilterResult r =
            applyCriteria(kProbeSql, kProbeFields, {Criterion{"E", "NOME", "IGUAL", t, {}}});
        ASSERT_TRUE(r.ok()) << show(t);
        // The listed texts differ from each other, so equality has to find exactly the one row.
        EXPECT_EQ(count(r.lines), 1) << show(t);
        const auto exact = wordSearch(opened, "nome", FieldType::String, SearchCase::Exact, "=", t);
        EXPECT_EQ(count(*exact), 1) << show(t);
        // Backslashes, % and _ included: a pattern ending in a backslash is no error either.
        for (const char* op : {"CONTENDO", "FINALIZADO", "INICIADO"}) {
            const FilterResult like =
                applyCriteria(kProbeSql, kProbeFields, {Criterion{"E", "nome", op, t, {}}});
            // At least one row is asked for, since typed % and _ remain wildcards: the text "%"
            // alone matches all the rows.
            EXPECT_GE(count(like.lines), 1) << op << " " << show(t);
        }
        const auto upper = wordSearch(opened, "nome", FieldType::String, SearchCase::Upper, "Contendo", t);
        EXPECT_GE(count(*upper), 1) << show(t);
    }
}

TEST_F(ServerParse, FilterFindsNumbersAndDatesAsTyped) {
    // Row a has a time and row b is at midnight, so they show differently as text. Row c is NULL
    // throughout and may be found by NULO alone.
    pcp::test::execSql(conn_.get(), R"(
        INSERT INTO public.sql_lines_probe VALUES
            ('a', 12.5, '2025-01-15', '2025-01-15 08:30:00'),
            ('b', 10, '2025-02-01', '2025-02-01 00:00:00'),
            ('c', NULL, NULL, NULL);)");
    struct Case {
        Criterion c;
        long long rows;
    };
    // In "10, 12.5" the comma separates two numbers. MAIOR IGUAL with 15/01/2025 compares against
    // midnight, so row a at 08:30 that day counts along with row b. The pattern FINALIZADO finds b
    // alone, since the text of a ends in its time.
    const Case cases[] = {
        {crit("codigo", "IGUAL", "12,5"), 1},
        {crit("codigo", "DENTRO", "10, 12.5"), 2},
        {crit("codigo", "CONTENDO", "2,5"), 1},
        {crit("codigo", "CONTENDO", "2.5"), 0}, // the screens show 12,5
        {crit("dia", "INICIADO", "01/02"), 1},
        {crit("dia", "CONTENDO", "/01/"), 1},
        {crit("data_programacao", "CONTENDO", "15/01/2025 08:30"), 1},
        {crit("data_programacao", "FINALIZADO", "01/02/2025"), 1}, // midnight shows no time
        {crit("dia", "ENTRE", "01/01/2025", "31/01/2025"), 1},
        {crit("data_programacao", "MAIOR IGUAL", "15/01/2025"), 2},
        {crit("dia", "DENTRO", "15/01/2025,01/02/2025"), 2},
        {crit("codigo", "NULO"), 1},
    };
    for (const Case& c : cases) {
        const FilterResult r = applyCriteria(kProbeSql, kProbeFields, {c.c});
        ASSERT_TRUE(r.ok()) << c.c.field.toStdString();
        EXPECT_EQ(count(r.lines), c.rows) << r.lines.last(2).join(" ").toStdString();
        // This holds for criteria that find rows as well, so the zero comes from the added
        // condition and not from the data.
        EXPECT_EQ(count(r.testLines), 0);
    }
}

TEST_F(ServerParse, OuCriteriaTestFetchesNoRow) {
    pcp::test::execSql(conn_.get(), R"(
        INSERT INTO public.sql_lines_probe (nome, codigo) VALUES ('a', 1), ('b', 2), ('c', 3);)");
    const FilterResult r = applyCriteria(kProbeSql, kProbeFields,
                                         {crit("nome", "IGUAL", "a"), crit("codigo", "MAIOR", "1", "", "OU"),
                                          crit("nome", "IGUAL", "c", "", "OU")});
    ASSERT_TRUE(r.ok());
    // Row a matches by name, b and c by codigo above 1, and c again by name, so three rows are
    // found.
    EXPECT_EQ(count(r.lines), 3);
    // Without parentheses the impossible condition would apply to the last OR term alone, and the
    // first two would still return all three rows.
    EXPECT_EQ(count(r.testLines), 0) << r.testLines.join(" ").toStdString();
}

TEST_F(ServerParse, LongNumbersAreFoundExactly) {
    // The column loses its limit first, because numeric(12,3) has room for nine digits before the
    // point. The 'typed' and 'rounded' values differ by one and are the same number as a double,
    // so a lost digit would find the wrong row or both.
    pcp::test::execSql(conn_.get(), R"(
        ALTER TABLE public.sql_lines_probe ALTER COLUMN codigo TYPE numeric;
        INSERT INTO public.sql_lines_probe (nome, codigo) VALUES
            ('typed', 99999999999999999999), ('rounded', 100000000000000000000),
            ('fraction', 12345678901234567890.12345);)");
    struct Case {
        const char* typed;
        const char* found;
    };
    const Case cases[] = {
        {"99999999999999999999", "typed"},
        {"100000000000000000000", "rounded"},
        {"12345678901234567890,12345", "fraction"},
    };
    const QStringList opened = searchStatement("SELECT nome, codigo FROM public.sql_lines_probe");
    for (const Case& c : cases) {
        const FilterResult r = applyCriteria(kProbeSql, kProbeFields, {crit("codigo", "IGUAL", c.typed)});
        ASSERT_TRUE(r.ok()) << c.typed;
        // The names are compared, not a count, because finding the neighbouring row would also
        // give a count of one.
        EXPECT_EQ(names(r.lines), c.found) << c.typed;
        // The word search writes the number in a quoted literal and the filter writes it bare;
        // both have to reach the server with their digits intact.
        const auto searched = wordSearch(opened, "codigo", FieldType::Float, SearchCase::Upper, "=", c.typed);
        EXPECT_EQ(names(*searched), c.found) << c.typed;
    }
}

TEST_F(ServerParse, WordSearchFindsNumbersAndDatesAsShown) {
    // Row b is at midnight and row a is not, and row c has a negative fraction stored as -0.250
    // but shown as -0,25. Row d is NULL and may match none of the cases.
    pcp::test::execSql(conn_.get(), R"(
        INSERT INTO public.sql_lines_probe VALUES
            ('a', 12.5, '2025-02-01', '2025-02-01 08:30:00'),
            ('b', 10, '2025-01-15', '2025-01-15 00:00:00'),
            ('c', -0.25, '2024-12-31', '2024-12-31 23:59:59'),
            ('d', NULL, NULL, NULL);)");
    struct Case {
        const char* field;
        FieldType type;
        const char* op;
        const char* typed;
        long long rows;
    };
    // Patterns look at the shown text: 2,5 occurs in 12,5 but not in -0,25, and 2.5 occurs
    // nowhere. Comparisons go by value: below 01/01/25 is just 31 December 2024, and 15/01/2025
    // equals the timestamp of b because the missing time is taken as midnight.
    const Case cases[] = {
        {"dia", FieldType::Date, "Iniciado", "01/02", 1},
        {"dia", FieldType::Date, "Contendo", "/01/", 1},
        {"dia", FieldType::Date, "Finalizado", "2025", 2},
        {"dia", FieldType::Date, "=", "1/2/2025", 1},
        {"dia", FieldType::Date, ">=", "15/01/2025", 2},
        {"dia", FieldType::Date, "<", "01/01/25", 1},
        {"data_programacao", FieldType::DateTime, "Iniciado", "01/02/2025 08:3", 1},
        {"data_programacao", FieldType::DateTime, "Finalizado", "15/01/2025", 1}, // midnight: no time shown
        {"data_programacao", FieldType::DateTime, "=", "15/01/2025", 1},
        {"data_programacao", FieldType::DateTime, ">", "01/02/2025 08:29", 1},
        {"codigo", FieldType::Float, "Contendo", "2,5", 1},
        {"codigo", FieldType::Float, "Iniciado", "-0,2", 1},
        {"codigo", FieldType::Float, "Contendo", "2.5", 0},
        {"codigo", FieldType::Float, "=", "12,5", 1},
        {"codigo", FieldType::Float, ">=", "10", 2},
        {"codigo", FieldType::Float, "<", "-0,1", 1},
    };
    const QStringList opened =
        searchStatement("SELECT nome, codigo, dia, data_programacao FROM public.sql_lines_probe");
    for (const Case& c : cases)
        for (SearchCase mode : {SearchCase::Upper, SearchCase::Lower, SearchCase::Exact}) {
            const auto r = wordSearch(opened, c.field, c.type, mode, c.op, c.typed);
            ASSERT_TRUE(r);
            EXPECT_EQ(count(*r), c.rows) << r->at(4).toStdString();
        }
}

} // namespace
