// The statement shapes the update objects rely on, and dates in every server style.
#include "platform/db/date_text.h"
#include "platform/db/sql_shape.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

// Stands in for the caller's test of which parameter names are fields. It refuses CALC in either
// letter case and accepts other names, so "a = :A" gains a check and "a = :CALC" does not.
bool anyField(const QString& name) {
    return name.compare(QLatin1String("CALC"), Qt::CaseInsensitive) != 0;
}

// The old condition goes into parentheses so that an OR inside it could not escape the added ANDs.
// Each compared column must still equal its :OLD_ value; IS NOT DISTINCT FROM makes two nulls
// match, and the second half of the OR lets an empty string in the column match a null that was
// read.
TEST(VersionCheck, EachWrittenColumnMustStillHoldWhatWasRead) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"UPDATE t SET a = :A, b = :B WHERE id = :OLD_ID",
         "UPDATE t SET a = :A, b = :B WHERE (id = :OLD_ID\n)   AND (a IS NOT DISTINCT FROM (:OLD_A) OR "
         "(a::text = '' AND "
         "(:OLD_A) IS NULL))\n   AND (b IS NOT DISTINCT FROM (:OLD_B) OR (b::text = '' AND (:OLD_B) IS "
         "NULL))"},
        // An expression of the value is compared as written; a column read or a clock is not.
        {"UPDATE t SET f = TO_TIMESTAMP(:F, 'DD/MM/YYYY')::timestamp(0), q = q + :D, h = telva.sysdate() "
         "WHERE id = 1",
         "UPDATE t SET f = TO_TIMESTAMP(:F, 'DD/MM/YYYY')::timestamp(0), q = q + :D, h = telva.sysdate() "
         "WHERE (id = 1\n)  "
         " AND (f IS NOT DISTINCT FROM (TO_TIMESTAMP(:OLD_F, 'DD/MM/YYYY')::timestamp(0)) OR (f::text = '' "
         "AND "
         "(TO_TIMESTAMP(:OLD_F, 'DD/MM/YYYY')::timestamp(0)) IS NULL))"},
        // A parameter that is no field, a joined update, no condition: left as written.
        {"UPDATE t SET a = :CALC WHERE id = 1", "UPDATE t SET a = :CALC WHERE id = 1"},
        {"UPDATE t SET a = :A FROM u WHERE u.id = t.id", "UPDATE t SET a = :A FROM u WHERE u.id = t.id"},
        {"UPDATE t SET a = :A", "UPDATE t SET a = :A"},
        {"DELETE FROM t WHERE id = :OLD_ID", "DELETE FROM t WHERE id = :OLD_ID"},
        // A trailing comment cannot swallow the added condition.
        {"UPDATE t SET a = :A WHERE id = 1 -- fim",
         "UPDATE t SET a = :A WHERE (id = 1 -- fim\n)   AND (a IS NOT "
         "DISTINCT FROM (:OLD_A) OR (a::text = '' AND (:OLD_A) IS NULL))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The whole text is compared, so the spaces and the line break before the closing
        // parenthesis count too.
        EXPECT_EQ(withVersionCheck(QString::fromUtf8(c.sql), anyField).toStdString(), c.expected);
    }
}

// RETURNING 1 gives one row per row written. A count of one yields NULL; any other count yields
// text such as 'pcp_rowcheck:0', whose cast to int makes the server fail the statement, and the
// write with it. The final semicolon has to go because it would end the statement inside the WITH.
TEST(RowCheck, WrapsPlainWritesOnly) {
    EXPECT_EQ(withRowCheck("DELETE FROM t WHERE id = 1;"),
              "WITH pcp_linhas AS (\nDELETE FROM t WHERE id = 1\n RETURNING 1)\nSELECT (CASE WHEN count(*) = "
              "1 THEN "
              "NULL ELSE 'pcp_rowcheck:' || count(*) END)::int FROM pcp_linhas");
    // A leading comment does not hide the verb, and a semicolon inside a literal does not count as
    // a second statement.
    EXPECT_TRUE(
        withRowCheck("/* tag */ INSERT INTO t VALUES (';')").startsWith("WITH pcp_linhas AS (\n/* tag */"));
    // An empty result means the statement was not wrapped: a read, a write with its own RETURNING
    // or WITH, two statements, or a call.
    for (const char* sql : {"SELECT 1", "UPDATE t SET a = 1 RETURNING a",
                            "WITH x AS (SELECT 1) DELETE FROM t", "DELETE FROM t; DELETE FROM u", "CALL p()"})
        EXPECT_TRUE(withRowCheck(sql).isEmpty()) << sql;
}

TEST(ServerDates, EveryDateStyleReadsBack) {
    // Day 15 cannot be a month, so reading day and month in the wrong order cannot give this date.
    // The .25 in the texts is a fraction of a second, 250 ms and not 25.
    const QDateTime when(QDate(2026, 12, 15), QTime(8, 30, 5, 250));
    const struct {
        const char* style;
        const char* timestamp;
        const char* date;
    } cases[] = {
        {"ISO, DMY", "2026-12-15 08:30:05.25", "2026-12-15"},
        {"SQL, DMY", "15/12/2026 08:30:05.25", "15/12/2026"},
        {"SQL, MDY", "12/15/2026 08:30:05.25", "12/15/2026"},
        {"Postgres, DMY", "Tue 15 Dec 08:30:05.25 2026", "15-12-2026"},
        {"Postgres, MDY", "Tue Dec 15 08:30:05.25 2026", "12-15-2026"},
        {"German, DMY", "15.12.2026 08:30:05.25", "15.12.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const DateStyle st = DateStyle::fromSetting(c.style);
        // The last argument is false for a timestamp and true for a plain date. In the Postgres
        // style the year comes after the time, so the date is not complete until the end of the
        // text.
        EXPECT_EQ(parseServerDate(c.timestamp, int(strlen(c.timestamp)), st, false).toDateTime(), when);
        EXPECT_EQ(parseServerDate(c.date, int(strlen(c.date)), st, true).toDate(), when.date());
    }
    // PostgreSQL dates can be infinite and QDate has no such value, so the result is an invalid
    // value and not some extreme date.
    EXPECT_FALSE(parseServerDate("infinity", 8, DateStyle::fromSetting("ISO, DMY"), true).isValid());
}

} // namespace
