// Session-private tables: telva.telva_session, telva.clausula_in and the accounting
// inconsistencies behave as Oracle global temporary tables did, with the statements of the
// library unchanged.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;
using Rows = std::vector<std::string>;

namespace {

// The statements the library runs on these tables, as carried over.
const std::string kReadParams = "select * from telva.telva_session where name like '*BDE*%' order by n_value";
// Uses the same filter as kReadParams, so it removes exactly the rows that query lists. In LIKE
// only the percent sign is a wildcard here; the asterisks are plain characters of the name.
const std::string kConsumeParams = "delete from telva.telva_session where name like '*BDE*%'";
// Has no ORDER BY, so a test that expects more than one row must append one before comparing.
const std::string kReadList99 = "SELECT NUMERO FROM TELVA.CLAUSULA_IN WHERE CHAVE = 99";
// "i.*" is followed by a shortened copy of the description, so the result has one column more than
// the view. Callers find columns by name, not by position.
const std::string kReadInconsistencies = "select i.*,\n"
                                         "substr(i.descricao_erro, 1, 250) descricao\n"
                                         "from telva_fis.inconsistencia_contabilizacao i\n"
                                         "order by i.data,\n"
                                         "i.especie";

// Must be asked on the connection itself while it is open, since the server answers with the
// process that serves this very session.
std::string backendPid(PGconn* c) {
    return queryValue(c, "select pg_backend_pid()");
}

// The statements that let one test body run against each private table. They belong together:
// insert writes the marker, countMarked looks for it, and update must replace it with another
// value, so that a row changed by a foreign session would no longer be counted.
struct PrivateTable {
    const char* name;
    const char* insert;      // one row whose marker value is 'x' / 42
    const char* countMarked; // rows still carrying the marker
    const char* update;      // changes the marker of every visible row
    const char* deleteAll;
};

// A new private table needs an entry here to be covered by the visibility and the end-of-session
// tests.
const PrivateTable kTables[] = {
    {"telva.telva_session",
     "insert into telva.telva_session (name, n_value, c_value) values ('*BDE*USER NAME', 1, 'x')",
     "select count(*) from telva.telva_session where c_value = 'x'",
     "update telva.telva_session set c_value = 'y'", "delete from telva.telva_session"},
    {"telva.clausula_in", "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 42)",
     "select count(*) from telva.clausula_in where numero = 42", "update telva.clausula_in set numero = 0",
     "delete from telva.clausula_in"},
    {"telva_fis.inconsistencia_contabilizacao",
     "insert into telva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, "
     "descricao_erro) values (1, '2025-11-05', 'NF 10', 'NF', '10', 'x')",
     "select count(*) from telva_fis.inconsistencia_contabilizacao where descricao_erro = 'x'",
     "update telva_fis.inconsistencia_contabilizacao set descricao_erro = 'y'",
     "delete from telva_fis.inconsistencia_contabilizacao"},
};

} // namespace

// Goes through the hand-over of parameters in two sessions at once: both write, both read, and
// then each deletes with the same statement and must hit its own rows only.
TEST(SessionPrivateTables, HostParametersAreReadAndConsumedByTheirOwnSessionOnly) {
    auto host = connect();
    auto planner = plannerSession("planejador1");
    // The rows are inserted against the order of n_value, so the later read proves the sorting.
    // 'OUTRO' lies outside the '*BDE*' pattern and must be neither read nor consumed.
    execSql(host.get(), "insert into telva.telva_session (name, n_value, c_value) values "
                        "('*BDE*LANGUAGE', 2, '3'), ('*BDE*SERVER NAME', 1, 'X'), ('OUTRO', 0, 'z')");
    execSql(
        planner.get(),
        "insert into telva.telva_session (name, n_value, c_value) values ('*BDE*DEFAULT COMPANY', 1, '5')");

    // column() returns the first column, here name. SERVER NAME has n_value 1 and LANGUAGE has 2,
    // so they come back in that order.
    EXPECT_EQ(column(host.get(), kReadParams), (Rows{"*BDE*SERVER NAME", "*BDE*LANGUAGE"}));
    EXPECT_EQ(column(planner.get(), kReadParams), (Rows{"*BDE*DEFAULT COMPANY"}));

    // One row is deleted although three rows match the pattern across the two sessions.
    EXPECT_EQ(affected(planner.get(), kConsumeParams), 1);
    EXPECT_TRUE(column(planner.get(), kReadParams).empty());
    // The host's rows are read again after the planner's delete, as that is the moment at which a
    // shared table would have lost them.
    EXPECT_EQ(column(host.get(), kReadParams), (Rows{"*BDE*SERVER NAME", "*BDE*LANGUAGE"}));
    EXPECT_EQ(affected(host.get(), kConsumeParams), 2);
    // Three rows were inserted and two consumed; the one without the prefix remains.
    EXPECT_EQ(column(host.get(), "select name from telva.telva_session"), (Rows{"OUTRO"}));
}

// Both sessions use key 99 at the same time, as two running copies of the library would, so the
// key alone cannot keep their lists apart.
TEST(SessionPrivateTables, InListsOfOneKeyStayInTheirSession) {
    auto a = plannerSession("planejador1");
    auto b = plannerSession("planejador2");
    // The values go in as 7, 3 and are expected back as 3, 7 through the appended ORDER BY.
    for (const char* v : {"7", "3"})
        execSql(a.get(), std::string("INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, ") + v + ")");
    execSql(b.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 8)");
    // Key 11 is used by this session only, which lets the other one check that a foreign key value
    // is invisible as well.
    execSql(b.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (11, 9)");

    EXPECT_EQ(column(a.get(), kReadList99 + " ORDER BY NUMERO"), (Rows{"3", "7"}));
    EXPECT_EQ(column(b.get(), kReadList99), (Rows{"8"}));
    EXPECT_EQ(column(a.get(), "select count(*) from telva.clausula_in where chave = 11"), (Rows{"0"}));

    // Three rows with key 99 exist in the two sessions, and the delete must count only the two of
    // its own.
    EXPECT_EQ(affected(a.get(), "DELETE FROM TELVA.CLAUSULA_IN WHERE CHAVE = 99"), 2);
    EXPECT_EQ(column(b.get(), kReadList99), (Rows{"8"}));
}

// What "select *" returns is what the table had in the original: no bookkeeping column.
TEST(SessionPrivateTables, SelectStarShowsOnlyTheTablesOwnColumns) {
    // A table and its column names in the order in which the server must return them.
    struct Case {
        const char* table;
        Rows columns;
    };
    const Case cases[] = {
        {"telva.telva_session", {"name", "n_value", "c_value"}},
        {"telva.clausula_in", {"chave", "numero", "data", "caracter"}},
        {"telva_fis.inconsistencia_contabilizacao",
         {"codigo_empresa", "data", "chave", "especie", "documento", "conta_contabil", "valor",
          "descricao_erro"}},
    };
    auto c = plannerSession("planejador1");
    for (const auto& tc : cases) {
        // No row is inserted: a result without rows still carries its column names.
        auto r = run(c.get(), std::string("select * from ") + tc.table);
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        Rows names;
        for (int i = 0; i < PQnfields(r.get()); ++i)
            names.emplace_back(PQfname(r.get(), i));
        // Compares names, number and order, so an added column, such as the session mark of the
        // storage table, would fail.
        EXPECT_EQ(names, tc.columns) << tc.table;
    }
}

// Another session cannot see, change or delete the rows, not even the superuser, whose
// rights would allow anything: privacy does not come from rights.
TEST(SessionPrivateTables, NoOtherSessionSeesChangesOrDeletesTheRows) {
    for (const auto& t : kTables) {
        // Fresh connections for each table, so rows left from the previous round belong to other
        // sessions and cannot disturb the counts.
        SCOPED_TRACE(t.name);
        auto owner = connect();
        auto superuser = connect();
        auto planner = plannerSession("planejador2");
        execSql(owner.get(), t.insert);

        // The foreign statements must succeed and affect 0 rows, not fail with an error. After
        // each has been tried, the owner must still find its row with the marker unchanged.
        EXPECT_EQ(queryValue(superuser.get(), t.countMarked), "0");
        EXPECT_EQ(affected(superuser.get(), t.update), 0);
        EXPECT_EQ(affected(superuser.get(), t.deleteAll), 0);
        EXPECT_EQ(affected(planner.get(), t.deleteAll), 0);
        EXPECT_EQ(queryValue(owner.get(), t.countMarked), "1");

        // The owner's own statements come last and count 1 each. They show that the zeros above
        // come from the session and not from statements that never match.
        EXPECT_EQ(affected(owner.get(), t.update), 1);
        EXPECT_EQ(affected(owner.get(), t.deleteAll), 1);
    }
}

TEST(SessionPrivateTables, RowsDieWithTheirSession) {
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.name);
        auto owner = connect();
        execSql(owner.get(), t.insert);
        // Releasing the pointer closes the connection. The next session is a different one whether
        // or not the server has already finished with the old one, so no wait is needed.
        owner.reset(); // disconnect

        auto next = connect();
        EXPECT_EQ(queryValue(next.get(), t.countMarked), "0");
    }
}

// Rows of ended sessions are removed from storage by the next session that writes, and a
// row stamped with this backend's pid but another start time (a former backend that had
// the same pid) is not this session's.
TEST(SessionPrivateTables, RowsOfEndedSessionsAreReclaimedAndPidReuseIsNotTheSameSession) {
    auto admin = connect();
    auto ended = connect();
    execSql(ended.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 1001)");
    // Has to be read before the backend is terminated, because only the living session can tell
    // its own identity. It is used afterwards to find the row in storage.
    const std::string endedId = queryValue(ended.get(), "select telva_sessao.sessao_id()");
    // Wait until the backend is gone, as when a client connection ends.
    EXPECT_EQ(queryValue(admin.get(), "select pg_terminate_backend(" + backendPid(ended.get()) + ", 10000)"),
              "t");
    ended.reset();

    // Reading alone is not expected to clean up; the insert by this session is what must remove
    // row 1001.
    auto current = connect();
    execSql(current.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 1002)");
    // Goes to the storage table in telva_sessao, which shows the rows of all sessions with their
    // owner in the column sessao.
    EXPECT_EQ(queryValue(admin.get(),
                         "select count(*) from telva_sessao.clausula_in where sessao = '" + endedId + "'"),
              "0");

    // Builds a row that looks as if it came from an earlier backend: the pid is this session's
    // own, but the start time lies one hour back. It is written straight to storage, past the view
    // that would stamp it with the current identity.
    execSql(current.get(), "insert into telva_sessao.clausula_in (sessao, chave, numero) "
                           "select telva_sessao.identidade(pid, backend_start - interval '1 hour'), 99, 1003 "
                           "from pg_stat_activity where pid = pg_backend_pid()");
    EXPECT_EQ(column(current.get(), kReadList99), (Rows{"1002"}));

    // A third session writes and so triggers another clean-up. Row 1003 belongs to no living
    // session and goes, while 1002 stays because its session is still connected. Numbers above
    // 1000 keep the rows of other tests out of the check.
    auto later = connect();
    execSql(later.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 1004)");
    EXPECT_EQ(column(admin.get(),
                     "select numero from telva_sessao.clausula_in where numero > 1000 order by numero"),
              (Rows{"1002", "1004"}));
}

// The session stays the same session whatever it changes in its settings or role.
TEST(SessionPrivateTables, RowsStayVisibleAcrossRoleTimeZoneAndTransactions) {
    auto c = plannerSession("planejador1");
    execSql(c.get(), "INSERT INTO TELVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 5)");
    // Identity rests on the pid and the start time of the backend. Time zone and date style alter
    // how a time is printed, so they would expose an identity that depends on its printed form.
    // The order counts: the fourth entry leaves its transaction open, the row is read inside it,
    // and the last entry commits it.
    const char* changes[] = {"SET TimeZone = 'America/Sao_Paulo'", "SET DateStyle = 'SQL, DMY'",
                             "RESET ROLE; SET ROLE telva_user", "BEGIN; SET LOCAL TimeZone = 'Asia/Tokyo'",
                             "COMMIT"};
    for (const char* change : changes) {
        execSql(c.get(), change);
        EXPECT_EQ(column(c.get(), kReadList99), (Rows{"5"})) << change;
    }
}

TEST(SessionPrivateTables, AccountingInconsistenciesAreRecordedListedAndClearedPerSession) {
    auto a = plannerSession("planejador1");
    auto b = plannerSession("planejador2");
    // Parameters are the key, the kind and the description; company, date and document number stay
    // fixed for all entries.
    const std::string registra = "select telva_fis.pkg_inconsistencia_contabil__registra_inconsistencia"
                                 "(1, '2025-11-05 10:00', $1, $2, '100', $3)";
    const std::string grava = "select telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()";
    const std::string zera = "select telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia()";
    // Two entries with the same key but a different kind must both survive. The description has
    // 300 characters, more than the 250 the list query shows.
    for (const auto& [chave, especie] : {std::pair{"NF 100", "NFS"}, std::pair{"NF 100", "NFE"}}) {
        auto r = runParams(a.get(), registra, {chave, especie, std::string(300, 'e')});
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    }
    // Registered in the second session but not recorded until the end of the test, to show that
    // nothing the first session does touches it.
    auto rb = runParams(b.get(), registra, {"NF 200", "NFS", "outra"});
    ASSERT_EQ(PQresultStatus(rb.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(rb.get());

    EXPECT_TRUE(column(a.get(), kReadInconsistencies).empty())
        << "nothing is listed before grava_inconsistencia";
    execSql(a.get(), grava);
    execSql(a.get(), grava); // recording again does not duplicate
    auto listed = run(a.get(), kReadInconsistencies);
    // Two recordings of two entries would give 4 rows if they were duplicated. ASSERT stops here
    // on a wrong count, before row 1 is read.
    ASSERT_EQ(PQntuples(listed.get()), 2);
    const int especie = PQfnumber(listed.get(), "especie");
    const int descricao = PQfnumber(listed.get(), "descricao");
    // NFS was registered first, but the dates are equal and the list is then sorted by kind, so
    // NFE comes first.
    EXPECT_STREQ(PQgetvalue(listed.get(), 0, especie), "NFE");
    EXPECT_STREQ(PQgetvalue(listed.get(), 1, especie), "NFS");
    EXPECT_EQ(std::string(PQgetvalue(listed.get(), 0, descricao)).size(), 250u);
    EXPECT_TRUE(column(b.get(), kReadInconsistencies).empty());

    // The error dialog's clean-up: zera, then delete.
    execSql(a.get(), zera);
    // zera clears the registered entries and leaves the two recorded rows, which is why the delete
    // still finds them. Recording once more afterwards must add nothing.
    EXPECT_EQ(affected(a.get(), "delete from telva_fis.inconsistencia_contabilizacao"), 2);
    execSql(a.get(), grava);
    EXPECT_TRUE(column(a.get(), kReadInconsistencies).empty());

    // The second session's entry outlived the first one's recording and clearing, and is now
    // recorded alone.
    execSql(b.get(), grava);
    EXPECT_EQ(column(b.get(), "select chave from telva_fis.inconsistencia_contabilizacao"), (Rows{"NF 200"}));
}
