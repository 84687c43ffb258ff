// Two planners at once: a save never overwrites what another session committed after the
// row was read, a post that changes nothing written sends nothing, and every statement of an
// apply may fail without leaving a trace.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/test_database.h"

#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace platform::db;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

const char* const kFixture = R"(
    DROP TABLE IF EXISTS lu_item;
    CREATE TABLE lu_item (id numeric PRIMARY KEY, nome varchar(40), peso numeric(12,3),
                          fim timestamp(0), marca varchar(1));
    INSERT INTO lu_item VALUES (1, 'Carcaça', 250.5, '2026-12-01 06:30:00', 'S'),
                               (2, '', 80, NULL, NULL),
                               (3, 'Miúdos', 12.125, NULL, 'N');)";

class LostUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        execSql(host_.get(), kFixture);
        db_.attach(host_.get());
    }
    void TearDown() override { db_.detach(); }

    // The list as a screen keeps it: the end date travels as text, "sel" is never stored.
    void openList() {
        q_.close();
        q_.sql() = {"SELECT id, nome, peso, to_char(fim, 'DD/MM/YYYY HH24:MI:SS') AS fim, marca, 0 AS sel",
                    "  FROM lu_item ORDER BY id"};
        q_.cachedUpdates = true;
        u_.modifySql = {
            "UPDATE lu_item SET nome = :NOME, peso = :PESO,",
            "       fim = TO_TIMESTAMP(:FIM, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), marca = :MARCA",
            " WHERE id = :OLD_ID"};
        u_.insertSql = {"INSERT INTO lu_item (id, nome, peso) VALUES (:ID, :NOME, :PESO)"};
        u_.deleteSql = {"DELETE FROM lu_item WHERE id = :OLD_ID"};
        q_.updateObject = &u_;
        q_.open();
    }
    void set(int id, const char* field, const QVariant& v) {
        ASSERT_TRUE(q_.locate("id", id));
        q_.edit();
        q_.fieldByName(field).setValue(v);
        q_.post();
    }
    std::string other(const std::string& sql) { return queryValue(pcp::test::connect().get(), sql); }
    void otherExec(const std::string& sql) { execSql(pcp::test::connect().get(), sql); }

    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    Query q_;
    UpdateSql u_;
};

// What another session changed in a column the statement writes, whether or not we changed it.
TEST_F(LostUpdateTest, ASaveOverARowChangedSinceItWasReadFailsAndWritesNothing) {
    const struct {
        const char* theirs;
        const char* field;
        QVariant ours;
    } cases[] = {
        {"UPDATE lu_item SET marca = 'E' WHERE id = 1", "peso", 300}, // column we did not touch
        {"UPDATE lu_item SET peso = 251 WHERE id = 1", "peso", 300},  // the same column
        {"UPDATE lu_item SET fim = '2026-12-02 07:00:00' WHERE id = 1", "nome",
         "Carcaça B"}, // through an expression
        {"DELETE FROM lu_item WHERE id = 1", "nome", "Carcaça B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theirs);
        execSql(host_.get(), kFixture);
        openList();
        set(3, "nome", "Miúdos B"); // a second record of the same unit
        set(1, c.field, c.ours);
        otherExec(c.theirs);
        const std::string theirs =
            other("SELECT coalesce(string_agg(x::text, ';' ORDER BY id), '') FROM lu_item x");
        try {
            q_.applyUpdates();
            ADD_FAILURE() << "the save overwrote the other session's change";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), conflictMessage());
        }
        EXPECT_EQ(other("SELECT coalesce(string_agg(x::text, ';' ORDER BY id), '') FROM lu_item x"), theirs);
        q_.cancelUpdates();
    }
}

TEST_F(LostUpdateTest, ChangesOfColumnsWeDoNotWriteDoNotConflict) {
    execSql(host_.get(), "ALTER TABLE lu_item ADD COLUMN obs text");
    openList();
    otherExec("UPDATE lu_item SET obs = 'outra sessão' WHERE id = 1");
    set(1, "peso", 260);
    q_.applyUpdates();
    q_.commitUpdates();
    EXPECT_EQ(other("SELECT peso || ' ' || obs FROM lu_item WHERE id = 1"), "260.000 outra sessão");
    // Our own saved values are what we compare against next time.
    set(1, "peso", 270);
    q_.applyUpdates();
    q_.commitUpdates();
    EXPECT_EQ(other("SELECT peso FROM lu_item WHERE id = 1"), "270.000");
}

TEST_F(LostUpdateTest, APostThatChangesNoWrittenColumnSendsNothing) {
    openList();
    otherExec("UPDATE lu_item SET marca = 'E' WHERE id = 1"); // another planner ended it
    const quint64 before = db_.roundTrips();
    set(1, "sel", 1);
    q_.applyUpdates();
    q_.commitUpdates();
    EXPECT_EQ(db_.roundTrips(), before);
    EXPECT_EQ(other("SELECT marca FROM lu_item WHERE id = 1"), "E");
}

TEST_F(LostUpdateTest, StoredEmptyTextReadsAsTheNullWeWouldWrite) {
    openList();
    set(2, "peso", 81);
    q_.applyUpdates();
    EXPECT_EQ(other("SELECT peso FROM lu_item WHERE id = 2"), "81.000");
}

TEST_F(LostUpdateTest, EveryStatementOfAnApplyMayFailWithoutATrace) {
    for (bool inTransaction : {false, true}) {
        for (auto fault : {FaultInjector::Fault::ServerError, FaultInjector::Fault::DropConnection}) {
            SCOPED_TRACE(std::string(inTransaction ? "inside" : "outside") + " a transaction, fault " +
                         std::to_string(int(fault)));
            pcp::test::SavePath path;
            path.prepare = [&] {
                execSql(pcp::test::connect().get(), kFixture);
                openList();
                set(1, "peso", 300);
                ASSERT_TRUE(q_.locate("id", 3));
                q_.deleteRecord();
                q_.append();
                q_.fieldByName("id").setValue(4);
                q_.fieldByName("nome").setValue("Bucho");
                q_.post();
            };
            path.save = [&] {
                try {
                    if (inTransaction) db_.startTransaction();
                    q_.applyUpdates();
                    if (inTransaction) db_.commit();
                    q_.commitUpdates();
                    return false;
                } catch (const DbError&) {
                    if (db_.connected() && PQstatus(host_.get()) == CONNECTION_OK && db_.inTransaction())
                        db_.rollback();
                    return true;
                }
            };
            path.snapshot = [] { return pcp::test::tableSnapshot({"lu_item"}); };
            path.reconnect = [&] {
                // The server undoes the dropped session's work once it sees the socket close.
                const std::string pid = std::to_string(PQbackendPID(host_.get()));
                q_.close();
                db_.detach();
                host_ = pcp::test::connect();
                db_.attach(host_.get());
                for (int i = 0;
                     i < 500 && queryValue(host_.get(),
                                           "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0";
                     ++i)
                    QThread::msleep(10);
            };
            const int statements = pcp::test::sweepSaveFaults(db_, path, fault);
            EXPECT_EQ(statements, inTransaction ? 4 : 3); // three writes (and the commit)
        }
    }
}

} // namespace

namespace {

// A write the server cannot check by itself (it has its own RETURNING) is checked by its row
// count once it ran; inside the host's transaction a refusal undoes only it.
TEST_F(LostUpdateTest, AWriteWithItsOwnReturningIsCheckedAfterItRuns) {
    openList();
    u_.modifySql << "RETURNING id";
    execSql(host_.get(), "BEGIN");
    set(3, "nome", "Miúdos B");
    q_.applyUpdates();
    q_.commitUpdates();
    set(1, "peso", 300);
    otherExec("DELETE FROM lu_item WHERE id = 1");
    try {
        q_.applyUpdates();
        ADD_FAILURE() << "a write that touched no row was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), conflictMessage());
    }
    q_.cancelUpdates();
    EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_INTRANS);
    execSql(host_.get(), "COMMIT");
    EXPECT_EQ(other("SELECT nome FROM lu_item WHERE id = 3"), "Miúdos B");
}

} // namespace
