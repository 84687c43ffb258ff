/*
 * Checks the helpers that turn :name parameters into numbered ones, tell statements with nothing
 * to run, quote literals and identifiers, and write doubles as text. The parameter cases form a
 * table run through one parameterised test; the other tests call their helper directly. No state
 * passes between tests.
 */
#include "platform/db/sql_text.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

struct ParamCase {
    const char* sql;
    const char* expected;
    // In order of number, so the first name belongs to $1. Names match without regard to case and
    // keep their first spelling: :Id, :ID and :id all become $1, listed once as "Id".
    QStringList names;
};

class NamedParams : public ::testing::TestWithParam<ParamCase> {};

// Quoted text, quoted identifiers, comments and $$ bodies pass through unchanged, and an
// unterminated literal runs to the end. A colon that belongs to :: or := starts no parameter, so
// ":x::numeric" becomes "$1::numeric".
TEST_P(NamedParams, TurnsNamesIntoNumbersOnlyOutsideLiteralsAndComments) {
    const ParamCase& c = GetParam();
    const ParsedSql p = parseNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text.toStdString(), c.expected);
    EXPECT_EQ(p.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParams,
    ::testing::Values(
        ParamCase{"SELECT * FROM t WHERE a = :A AND b = :b", "SELECT * FROM t WHERE a = $1 AND b = $2", {"A", "b"}},
        ParamCase{"WHERE a = :Id OR b = :ID OR c = :id", "WHERE a = $1 OR b = $1 OR c = $1", {"Id"}},
        ParamCase{"SELECT :x::numeric, a::text FROM t", "SELECT $1::numeric, a::text FROM t", {"x"}},
        ParamCase{"SELECT 'a:b :c' || :d", "SELECT 'a:b :c' || $1", {"d"}},
        ParamCase{"SELECT 'it''s :no' , :yes", "SELECT 'it''s :no' , $1", {"yes"}},
        ParamCase{"SELECT \"col:x\" FROM t WHERE a = :P", "SELECT \"col:x\" FROM t WHERE a = $1", {"P"}},
        ParamCase{"SELECT a /* Clausula WHERE */ FROM t /* :not */ WHERE b = :B",
                  "SELECT a /* Clausula WHERE */ FROM t /* :not */ WHERE b = $1", {"B"}},
        ParamCase{"UPDATE /*PRG# 7173*/ t SET a = :A -- :comment\nWHERE id = :OLD_ID",
                  "UPDATE /*PRG# 7173*/ t SET a = $1 -- :comment\nWHERE id = $2", {"A", "OLD_ID"}},
        ParamCase{"DO $$ BEGIN x := :y; END $$", "DO $$ BEGIN x := :y; END $$", {}},
        ParamCase{"BEGIN v := 1; END", "BEGIN v := 1; END", {}},
        ParamCase{"SELECT :NOME_2$X# FROM t", "SELECT $1 FROM t", {"NOME_2$X#"}},
        ParamCase{"SELECT 'unterminated :x", "SELECT 'unterminated :x", {}},
        ParamCase{"SELECT :ação", "SELECT $1", {QString::fromUtf8("ação")}}));

// A lone semicolon after comments is still blank, but a comment in front of real SQL does not make
// it so.
TEST(BlankStatement, OnlyCommentsAndSpaceAreBlank) {
    EXPECT_TRUE(isBlankStatement(""));
    EXPECT_TRUE(isBlankStatement("  \n\t"));
    EXPECT_TRUE(isBlankStatement("/* nada */"));
    EXPECT_TRUE(isBlankStatement("-- nada\n/* x */ ;"));
    EXPECT_FALSE(isBlankStatement("/* x */ select 1"));
    EXPECT_FALSE(isBlankStatement("update t set a = 1"));
}

// A backslash is kept as an ordinary character, so a\'b becomes 'a\''b' with just the quote
// doubled. Identifiers double the double quote instead.
TEST(Literals, QuotesAreDoubledAndNothingElseChanges) {
    EXPECT_EQ(quoteLiteral("abc"), "'abc'");
    EXPECT_EQ(quoteLiteral("O'Brien"), "'O''Brien'");
    EXPECT_EQ(quoteLiteral("a\\'b"), "'a\\''b'");
    EXPECT_EQ(quoteLiteral(""), "''");
    EXPECT_EQ(quoteIdentifier("Nome \"x\""), "\"Nome \"\"x\"\"\"");
}

TEST(Numbers, FullPrecisionWithoutExponentOrLocale) {
    struct C { double v; const char* text; };
    const C cases[] = {{1234567.0, "1234567"},        {1.5, "1.5"},
                       {-0.25, "-0.25"},              {123456789012345.0, "123456789012345"},
                       {0.1, "0.1"},                  {1e-7, "0.0000001"},
                       {1234567.891, "1234567.891"},  {9007199254740993.0, "9007199254740992"}};
    for (const C& c : cases) EXPECT_EQ(numberText(c.v).toStdString(), c.text) << c.v;
}

} // namespace
