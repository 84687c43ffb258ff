// The helpers that stand in for Oracle's SYSDATE, USER, UID and date arithmetic, and the
// session formats.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;
using Rows = std::vector<std::string>;

TEST(Dialect, SysdateIsTheClockWhenCalledNotTheTransactionStart) {
    auto c = connect();
    // Inside one transaction now() stays at the start, so a telva.sysdate() built on it would fail
    // the comparisons below.
    execSql(c.get(), "begin");
    const std::string first = queryValue(c.get(), "select telva.sysdate()");
    // The result has whole seconds, so the pause must exceed one second for the value to move. A
    // start at 10:00:00.90 is followed by a reading at 10:00:01.95, which even cut to 10:00:01 is
    // later than the start.
    execSql(c.get(), "select pg_sleep(1.05)");
    auto r = run(c.get(), "SELECT telva.sysdate() \"Data\", telva.sysdate() > now()::timestamp, "
                          "telva.sysdate() > '" +
                              first + "'");
    execSql(c.get(), "commit");
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    EXPECT_EQ(PQftype(r.get(), 0), 1114u) << "timestamp without time zone";
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)).size(), 19u)
        << "whole seconds: " << PQgetvalue(r.get(), 0, 0);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "t");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 2), "t");
}

TEST(Dialect, DiasEntreGivesDaysWithFractionsLikeOracleDateSubtraction) {
    struct Case {
        const char* expr;
        const char* days;
    };
    // Results are compared as text, so trailing zeros count as a difference: a day and a half must
    // read 1.5. One second is 1/86400 of a day, about 0.00001157, hence 0.0000116 at seven places.
    // A null argument gives null, which is read here as empty text.
    const Case cases[] = {
        {"telva.dias_entre('2025-03-02 12:00:00', '2025-03-01 00:00:00')", "1.5"},
        {"telva.dias_entre('2025-03-01 00:00:00', '2025-03-02 12:00:00')", "-1.5"},
        {"telva.dias_entre('2025-03-01 06:00:00', '2025-03-01 00:00:00')", "0.25"},
        {"telva.dias_entre('2025-03-01 10:00:00', '2025-03-01 10:00:00')", "0"},
        {"telva.dias_entre('2024-03-01', '2024-02-28')", "2"},                    // leap year
        {"telva.dias_entre('2025-11-03 12:00:00', '2025-10-03 12:00:00')", "31"}, // across a month end
        {"round(telva.dias_entre('2025-01-01 00:00:01', '2025-01-01'), 7)", "0.0000116"}, // one second
        {"telva.dias_entre(telva.sysdate()::date, telva.sysdate()::date - 3)", "3"}, // TRUNC(SYSDATE) - 3
        {"telva.dias_entre(null, '2025-01-01')", ""},
    };
    auto c = plannerSession("planejador1");
    for (const auto& tc : cases)
        EXPECT_EQ(queryValue(c.get(), std::string("select ") + tc.expr), tc.days) << tc.expr;
}

TEST(Dialect, UserAndUidAreTheLoginsEvenAfterSetRole) {
    auto admin = connect();
    Rows uids;
    for (const char* login : {"planejador1", "planejador2"}) {
        auto c = plannerSession(login);
        auto r = run(c.get(), "select telva.usuario() \"USER\", telva.uid() \"CODIGO_USER\", current_user");
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        // Shows that the session really runs under the shared role, without which the checks on
        // the login below would prove nothing.
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 2), "telva_user");
        EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)),
                  queryValue(admin.get(), std::string("select upper('") + login + "')"));
        // The number is the oid of the login's own role, read from the catalog through the admin
        // connection.
        EXPECT_EQ(
            std::string(PQgetvalue(r.get(), 0, 1)),
            queryValue(admin.get(), std::string("select oid from pg_roles where rolname = '") + login + "'"));
        uids.emplace_back(PQgetvalue(r.get(), 0, 1));
    }
    // A number taken from the shared role would be the same for both logins.
    EXPECT_NE(uids[0], uids[1]);
}

// Dates typed as dd/mm/yyyy text are read day first once set_nls_parameters has run, and by
// planner logins from the start (the integration connection never calls it); output stays ISO.
TEST(Dialect, DatesAreReadDayFirstAndWrittenIso) {
    // 05/11 is a valid date in either order, so a wrong setting gives 11 May instead of an error.
    const std::string probe = "select '05/11/2025 14:30:00'::timestamp(0), '05/11/2025'::date";
    auto admin = connect();
    // Has to come before the call below, which changes how this same session reads dates.
    EXPECT_EQ(column(admin.get(), "select '05/11/2025'::date"), (Rows{"2025-05-11"})) << "cluster default";
    execSql(admin.get(), "select telva.set_nls_parameters()");
    // This session never calls set_nls_parameters, so its day-first reading must come with the
    // login.
    auto planner = connect("planejador2");
    for (PGconn* c : {admin.get(), planner.get()}) {
        auto r = run(c, probe);
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "2025-11-05 14:30:00");
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "2025-11-05");
    }
}
