// Opening several independent queries in one round trip: each ends as its own open() would
// leave it, and a failure of any one opens none, keeps the host's transaction and leaves the
// session out of pipeline mode.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace platform::db;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

class OpenTogetherTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS ot_item, ot_host;
            CREATE TABLE ot_item (id numeric PRIMARY KEY, nome varchar(40), dia date);
            CREATE TABLE ot_host (id numeric PRIMARY KEY);
            INSERT INTO ot_item VALUES (1, 'Suínos', '2026-02-01'), (2, 'Bovinos', NULL), (3, 'Aves', '2026-03-31');)");
        db_.attach(host_.get());
        items_.sql() << "SELECT id, nome, dia FROM ot_item WHERE id >= :DESDE ORDER BY id";
        items_.paramByName("DESDE").setFloat(2);
        count_.sql() << "SELECT count(*) AS n FROM ot_item";
        name_.sql() << "SELECT nome FROM ot_item WHERE id = :ID";
        name_.paramByName("ID").setFloat(1);
    }
    void TearDown() override {
        db_.faults().off();
        if (db_.connected()) db_.detach();
    }
    std::string other(const std::string& sql) {
        auto c = pcp::test::connect();
        return queryValue(c.get(), sql);
    }
    bool noneActive() const { return !items_.isActive() && !count_.isActive() && !name_.isActive(); }
    // The session answers the host's next call and the library's next statement.
    void expectUsable() {
        EXPECT_EQ(PQpipelineStatus(host_.get()), PQ_PIPELINE_OFF);
        Query q;
        q.sql() << "SELECT 1 AS um";
        q.open();
        EXPECT_EQ(q.fieldByName("um").asInteger(), 1);
    }

    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    Query items_, count_, name_;
};

// Read in the host's encoding and date style, in its transaction or outside one; the second
// opening goes through the statements prepared on the server, in one trip again.
TEST_F(OpenTogetherTest, OpensEachQueryAsItsOwnOpenWouldInOneRoundTrip) {
    const char* hostSettings[] = {"", "BEGIN; SET client_encoding = 'LATIN1'; SET DateStyle = 'German'",
                                  "BEGIN; SET DateStyle = 'SQL, MDY'"};
    for (const char* host : hostSettings) {
        SCOPED_TRACE(host);
        if (*host) execSql(host_.get(), host);
        QStringList events;
        items_.afterOpen = [&](Query& q) { events << QStringLiteral("items %1").arg(q.recordCount()); };
        name_.beforeOpen = [&](Query&) { events << QStringLiteral("before name"); };
        name_.afterOpen = [&](Query& q) {
            events << QStringLiteral("name ") + q.fieldByName("NOME").asString();
        };
        for (int round = 0; round < 2; ++round) {
            events.clear();
            const quint64 before = db_.roundTrips();
            openTogether({&items_, &count_, &name_});
            EXPECT_EQ(db_.roundTrips() - before, 1u);
            EXPECT_EQ(events, (QStringList{"before name", "items 2", QString::fromUtf8("name Suínos")}));
            ASSERT_EQ(items_.recordCount(), 2);
            EXPECT_EQ(items_.fieldNames(), (QStringList{"id", "nome", "dia"}));
            EXPECT_TRUE(items_.fieldByName("DIA").isNull());
            items_.next();
            EXPECT_EQ(items_.fieldByName("DIA").asDateTime().date(), QDate(2026, 3, 31));
            EXPECT_EQ(items_.fieldByName("NOME").asString(), "Aves");
            EXPECT_EQ(count_.fieldByName("N").asInteger(), 3);
            for (Query* q : {&items_, &count_, &name_})
                q->close();
        }
        EXPECT_EQ(PQpipelineStatus(host_.get()), PQ_PIPELINE_OFF);
        if (*host) execSql(host_.get(), "ROLLBACK");
    }
}

TEST_F(OpenTogetherTest, OpenQueriesAreLeftAsTheyAreAndASingleOneOpensAlone) {
    count_.open();
    execSql(host_.get(), "INSERT INTO ot_item VALUES (4, 'Peixes', NULL)");
    const quint64 before = db_.roundTrips();
    openTogether({&count_, &name_, &name_});
    EXPECT_EQ(db_.roundTrips() - before, 1u);
    EXPECT_EQ(count_.fieldByName("n").asInteger(), 3); // not read again
    EXPECT_TRUE(name_.isActive());
    openTogether({&count_, &name_});
    EXPECT_EQ(db_.roundTrips() - before, 1u);
}

// A member the server refuses: its own open() would throw that message; here none opens, and
// the host's transaction (with its own row) goes on to commit.
TEST_F(OpenTogetherTest, AFailingMemberOpensNoneAndKeepsTheHostTransaction) {
    Query bad;
    bad.sql() << "SELECT 1 / (id - id) AS x FROM ot_item";
    std::string alone;
    try {
        bad.open();
    } catch (const DbError& e) {
        alone = e.what();
    }
    ASSERT_NE(alone.find("division by zero"), std::string::npos);

    for (bool hostTransaction : {false, true}) {
        SCOPED_TRACE(hostTransaction);
        execSql(host_.get(), "DELETE FROM ot_host");
        if (hostTransaction) execSql(host_.get(), "BEGIN; INSERT INTO ot_host VALUES (1)");
        try {
            openTogether({&items_, &bad, &name_});
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(std::string(e.what()), alone);
            EXPECT_EQ(e.sqlState(), "22012");
        }
        EXPECT_TRUE(noneActive());
        EXPECT_FALSE(bad.isActive());
        expectUsable();
        if (hostTransaction) {
            EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_INTRANS);
            execSql(host_.get(), "INSERT INTO ot_host VALUES (2); COMMIT");
            EXPECT_EQ(other("SELECT count(*) FROM ot_host"), "2");
        }
    }
}

TEST_F(OpenTogetherTest, AStatementThatReturnsNoRowsOpensNone) {
    Query notRows;
    notRows.sql() << "DO $$BEGIN END$$";
    try {
        openTogether({&count_, &notRows});
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "The statement returned no rows to open: DO $$BEGIN END$$");
    }
    EXPECT_FALSE(count_.isActive());
    EXPECT_FALSE(notRows.isActive());
}

// Whichever statement of the trip fails (an error in its place, or the connection dropping),
// nothing opens, the failure is reported and the handle is out of pipeline mode.
TEST_F(OpenTogetherTest, AFaultAtAnyStatementOfTheTripOpensNone) {
    for (auto fault : {FaultInjector::Fault::ServerError, FaultInjector::Fault::DropConnection}) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(testing::Message() << int(fault) << " at " << k);
            if (fault == FaultInjector::Fault::ServerError)
                execSql(host_.get(), "BEGIN; INSERT INTO ot_host VALUES (9)");
            db_.faults().failAt(k, fault);
            try {
                openTogether({&items_, &count_, &name_});
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                if (fault == FaultInjector::Fault::ServerError) {
                    EXPECT_NE(e.message().indexOf(QStringLiteral("falha simulada no comando %1").arg(k)), -1)
                        << e.what();
                }
            }
            EXPECT_TRUE(db_.faults().fired());
            db_.faults().off();
            EXPECT_TRUE(noneActive());
            EXPECT_EQ(PQpipelineStatus(host_.get()), PQ_PIPELINE_OFF);
            if (fault == FaultInjector::Fault::ServerError) {
                EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_INTRANS);
                expectUsable();
                execSql(host_.get(), "ROLLBACK");
            } else {
                EXPECT_NE(PQstatus(host_.get()), CONNECTION_OK);
                db_.detach();
                PQreset(host_.get());
                db_.attach(host_.get());
                expectUsable();
            }
        }
    }
}

// A parameter whose type the server cannot infer is retried as text for its own statement
// only: the other members keep binding text that the server converts to a number.
TEST_F(OpenTogetherTest, OnlyTheStatementThatNeedsTextParametersIsRetyped) {
    Query byFlag;
    byFlag.sql() << "SELECT count(*) AS n FROM ot_item WHERE :TODOS IS NOT NULL OR id > 2";
    byFlag.paramByName("TODOS").setString(QStringLiteral("S"));
    Query byId;
    byId.sql() << "SELECT nome FROM ot_item WHERE id = :ID";
    byId.paramByName("ID").setString(QStringLiteral("2"));
    openTogether({&byFlag, &byId});
    EXPECT_EQ(byFlag.fieldByName("n").asInteger(), 3);
    EXPECT_EQ(byId.fieldByName("nome").asString(), "Bovinos");
    byFlag.close();
    byId.close();
    const quint64 before = db_.roundTrips();
    openTogether({&byId, &byFlag});
    EXPECT_EQ(db_.roundTrips() - before, 1u);
    EXPECT_EQ(byId.fieldByName("nome").asString(), "Bovinos");
}

} // namespace

// The same in a unit of writes: the other statements keep binding text the server converts.
TEST_F(OpenTogetherTest, AUnitOfWritesRetypesOnlyTheStatementThatNeedsText) {
    Statement flagged, byId;
    flagged.sql = "UPDATE ot_item SET dia = NULL WHERE $1 IS NULL AND id = 3";
    flagged.params.add(QStringLiteral("S"));
    byId.sql = "UPDATE ot_item SET nome = 'Perus' WHERE id = $1";
    byId.params.add(QStringLiteral("2"));
    db_.runAll({flagged, byId});
    EXPECT_EQ(other("SELECT nome FROM ot_item WHERE id = 2"), "Perus");
    EXPECT_EQ(other("SELECT dia FROM ot_item WHERE id = 3"), "2026-03-31");
}
