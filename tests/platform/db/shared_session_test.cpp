// The data-set layer over a session that belongs to the host: whatever the host does between
// two of our statements, its transaction, settings and pipeline state survive us, and we read
// and write correctly in the encoding and date style the host keeps.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/db/text_codec.h"
#include "platform/db/update_sql.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace platform::db;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

// The fixture's own connection, host_, plays the host. Calls through execSql or PQexec are the
// host's and calls through a Query are the library's, and both run in one server session. The
// Query objects name no database; db_ is the one the fixture creates.
class SharedSessionTest : public ::testing::Test {
protected:
    // Tables are rebuilt for each test, so rows committed by an earlier one cannot alter a count.
    // In row 1 'quando' has day 15, which cannot be a month, while 'dia' is 1 February, which
    // turns into 2 January if day and month are swapped.
    void SetUp() override {
        host_ = pcp::test::connect();
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS ss_item, ss_host;
            CREATE TABLE ss_item (id numeric PRIMARY KEY, nome varchar(40), quando timestamp(0), dia date);
            CREATE TABLE ss_host (id numeric PRIMARY KEY);
            INSERT INTO ss_item VALUES (1, 'Suínos', '2026-12-15 08:30:05', '2026-02-01'),
                                       (2, 'Bovinos', NULL, NULL);)");
        db_.attach(host_.get());
    }
    // Detaching comes before the members are destroyed, while the raw pointer given to attach
    // still refers to an open connection owned by host_.
    void TearDown() override { db_.detach(); }

    // Reads through a second connection, which sees only committed rows, so it tells whether the
    // host's COMMIT really took effect.
    std::string other(const std::string& sql) {
        auto c = pcp::test::connect();
        return queryValue(c.get(), sql);
    }
    int libraryCount() {
        Query q;
        q.sql() << "SELECT count(*) AS n FROM ss_item";
        q.open();
        return q.fieldByName("n").asInteger();
    }

    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
};

// The host commits, begins again or rolls back to its own savepoint between two of our
// statements; nothing of ours is left pending for that to break.
TEST_F(SharedSessionTest, WhateverTheHostDoesBetweenOurStatementsItsTransactionSurvives) {
    // Each step leaves a transaction open, so the later INSERT and COMMIT still belong to one: the
    // first ends it and begins another, the second undoes row 1 but keeps the savepoint, the third
    // drops the savepoint and keeps the row.
    const char* between[] = {"COMMIT; BEGIN", "ROLLBACK TO SAVEPOINT host_sp", "RELEASE SAVEPOINT host_sp"};
    for (const char* hostStep : between) {
        SCOPED_TRACE(hostStep);
        // The DELETE clears what the previous pass committed; without it the primary key would
        // refuse row 1 on the second pass.
        execSql(host_.get(), "DELETE FROM ss_host; BEGIN; SAVEPOINT host_sp; INSERT INTO ss_host VALUES (1)");
        EXPECT_EQ(libraryCount(), 2);
        execSql(host_.get(), hostStep);
        EXPECT_EQ(libraryCount(), 2);
        EXPECT_EQ(libraryCount(), 2);
        execSql(host_.get(), "INSERT INTO ss_host VALUES (2)");
        // PQexec is used here because the command tag matters: PostgreSQL answers COMMIT in a
        // failed transaction with the tag ROLLBACK and no error.
        PGresult* r = PQexec(host_.get(), "COMMIT");
        EXPECT_STREQ(PQcmdStatus(r), "COMMIT");
        PQclear(r);
        // Row 1 was inserted after host_sp, so rolling back to it leaves just row 2, a count of 1;
        // the other steps keep both rows.
        const std::string expected = std::string(hostStep).rfind("ROLLBACK", 0) == 0 ? "1" : "2";
        EXPECT_EQ(other("SELECT count(*) FROM ss_host"), expected);
    }
}

TEST_F(SharedSessionTest, InsideATransactionAStatementAndItsSavepointCostOneRoundTrip) {
    execSql(host_.get(), "BEGIN");
    Query q;
    q.sql() << "SELECT nome FROM ss_item WHERE id = :ID";
    for (int i = 0; i < 3; ++i) {
        q.paramByName("ID").setFloat(1);
        // The counter is read after the parameter is set and before the open, so the difference
        // covers the open alone: the savepoint has to travel with the statement, not ahead of it.
        const quint64 before = db_.roundTrips();
        q.open();
        EXPECT_EQ(db_.roundTrips() - before, 1u);
        q.close();
    }
    Query bad;
    bad.sql() << "INSERT INTO ss_item VALUES (1, 'repetido', NULL, NULL)";
    EXPECT_THROW(bad.execSql(), DbError); // undone alone: the host's transaction goes on
    // A plain failed INSERT would leave the transaction in PQTRANS_INERROR, and the host's next
    // INSERT would be refused.
    EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_INTRANS);
    execSql(host_.get(), "INSERT INTO ss_host VALUES (7); COMMIT");
    EXPECT_EQ(other("SELECT count(*) FROM ss_host"), "1");
}

TEST_F(SharedSessionTest, AFailureInsidePipelineModeLeavesTheHandleOutOfItAndDrained) {
    FaultInjector& f = db_.faults();
    for (auto fault : {FaultInjector::Fault::ServerError, FaultInjector::Fault::DropConnection}) {
        SCOPED_TRACE(int(fault));
        if (fault == FaultInjector::Fault::DropConnection) {
            // Replacing host_ closes the old connection, so db_ lets go of it first and attaches
            // to the new one afterwards.
            db_.detach();
            host_ = pcp::test::connect();
            db_.attach(host_.get());
        }
        Query q;
        q.sql() << "SELECT nome FROM ss_item ORDER BY id";
        f.failAt(1, fault);
        EXPECT_THROW(q.open(), DbError);
        f.off();
        // libpq refuses PQexec while a handle is in pipeline mode, so the host could not use its
        // connection if this were still on.
        EXPECT_EQ(PQpipelineStatus(host_.get()), PQ_PIPELINE_OFF);
        if (fault == FaultInjector::Fault::ServerError) {
            PGresult* r = PQexec(host_.get(), "SELECT 1"); // the host's next call works
            EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
            PQclear(r);
        } else {
            EXPECT_NE(PQstatus(host_.get()), CONNECTION_OK);
            // PQreset reconnects on the same PGconn, which shows that the handle itself is still
            // usable by its owner after the drop.
            PQreset(host_.get());
            EXPECT_EQ(PQstatus(host_.get()), CONNECTION_OK);
        }
    }
}

TEST_F(SharedSessionTest, TypedTextCannotInjectWhenTheHostTurnsStandardStringsOff) {
    Query q;
    // The typed text is x\' OR 1=1 --, and its quote is doubled. With the setting on, the
    // backslash is an ordinary character and all of it stays in one literal. With it off, \' is an
    // escaped quote, the next quote closes the literal and OR 1=1 becomes SQL.
    q.sql() << "SELECT count(*) AS n FROM ss_item WHERE nome = " + quoteLiteral("x\\' OR 1=1 --");
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 0);
    q.close();
    execSql(host_.get(), "SET standard_conforming_strings = off");
    try {
        // The same Query is opened again after the setting changed, so what held at its first open
        // cannot be relied on.
        q.open();
        ADD_FAILURE() << "the statement ran";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  "A sessão do banco de dados está com standard_conforming_strings desligado: o comando, "
                  "que contém uma barra invertida num texto, não foi executado.");
    }
    EXPECT_EQ(libraryCount(), 2); // statements without a backslash still run
    execSql(host_.get(), "SET standard_conforming_strings = on");
}

// The host keeps LATIN1 and "SQL, MDY" inside its own transaction; we read and write in them
// and change neither.
TEST_F(SharedSessionTest, WorksInTheEncodingAndDateStyleTheHostKeeps) {
    execSql(host_.get(), "BEGIN; SET client_encoding = 'LATIN1'; SET DateStyle = 'SQL, MDY'");
    Query q;
    q.sql() << "SELECT id, nome, quando, dia FROM ss_item WHERE nome LIKE :NOME ORDER BY id";
    // The accented letter is one byte in LATIN1 and two in UTF-8, so the pattern matches only if
    // the parameter is sent in the session's encoding.
    q.paramByName("NOME").setString(QStringLiteral("Suí%"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("nome").asString(), QStringLiteral("Suínos"));
    EXPECT_EQ(q.fieldByName("nome").value().toString(), QStringLiteral("Suínos"));
    EXPECT_EQ(q.fieldByName("quando").asDateTime(), QDateTime(QDate(2026, 12, 15), QTime(8, 30, 5)));
    EXPECT_EQ(q.fieldByName("dia").asDateTime().date(), QDate(2026, 2, 1));

    Query w;
    w.sql() << "UPDATE ss_item SET nome = :NOME, quando = :QUANDO WHERE id = 2";
    w.paramByName("NOME").setString(QStringLiteral("Aves à céu"));
    w.paramByName("QUANDO").setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    w.execSql();
    // Nothing the encoding cannot hold is sent as '?'.
    w.paramByName("NOME").setString(QStringLiteral("Peso → 10 kg"));
    try {
        w.execSql();
        ADD_FAILURE() << "sent";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  "O texto contém caracteres que a codificação da sessão do banco de dados (LATIN1) não "
                  "representa; nada foi enviado.");
    }
    // The refusal came before anything was sent, so the transaction is not in error and the first
    // update can still be committed.
    EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_INTRANS);
    execSql(host_.get(), "COMMIT");
    // Read through another connection, which the host's LATIN1 setting does not touch, so text
    // stored from wrongly encoded bytes would show here.
    EXPECT_EQ(
        other("SELECT nome || ' ' || to_char(quando, 'YYYY-MM-DD HH24:MI:SS') FROM ss_item WHERE id = 2"),
        "Aves à céu 2026-03-04 05:06:07");
    EXPECT_EQ(queryValue(host_.get(), "SHOW client_encoding"), "LATIN1");
    EXPECT_EQ(queryValue(host_.get(), "SHOW DateStyle"), "SQL, MDY");
}

TEST_F(SharedSessionTest, DatesReadBackInEveryStyleTheHostMayChoose) {
    for (const char* style : {"ISO, DMY", "ISO, MDY", "SQL, DMY", "SQL, MDY", "Postgres, DMY",
                              "Postgres, MDY", "German, DMY", "ISO, YMD"}) {
        SCOPED_TRACE(style);
        execSql(host_.get(), std::string("SET DateStyle = '") + style + "'");
        Query q;
        q.sql() << "SELECT quando, dia, quando::date AS so_dia FROM ss_item WHERE id = 1";
        q.open();
        // The same instant arrives in different layouts: 1 February is 01/02/2026 in "SQL, DMY",
        // 02/01/2026 in "SQL, MDY" and 01.02.2026 in German, so the reader has to follow the
        // session's current style.
        EXPECT_EQ(q.fieldByName("quando").asDateTime(), QDateTime(QDate(2026, 12, 15), QTime(8, 30, 5)));
        EXPECT_EQ(q.fieldByName("dia").value().toDate(), QDate(2026, 2, 1));
        EXPECT_EQ(q.fieldByName("so_dia").value().toDate(), QDate(2026, 12, 15));
    }
}

TEST_F(SharedSessionTest, AttachingChangesNoSetting) {
    execSql(host_.get(), "SET client_encoding = 'WIN1252'; SET DateStyle = 'German, DMY'");
    // The settings are changed first and db_ attached again afterwards, so attach meets values
    // that differ from those it found in SetUp.
    db_.detach();
    db_.attach(host_.get());
    Query q;
    q.sql() << "SELECT nome FROM ss_item WHERE id = 1";
    q.open();
    EXPECT_EQ(q.fieldByName("nome").asString(), QStringLiteral("Suínos"));
    EXPECT_EQ(queryValue(host_.get(), "SHOW client_encoding"), "WIN1252");
    EXPECT_EQ(queryValue(host_.get(), "SHOW DateStyle"), "German, DMY");
}

} // namespace

namespace {

TEST(SessionEncoding, OneTheLibraryCannotConvertIsRefusedByName) {
    try {
        // No connection is needed: libpq turns the name into its encoding number, and the refusal
        // has to turn that number back into a name for its message.
        TextCodec::forEncoding(pg_char_to_encoding("MULE_INTERNAL"));
        ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "A codificação da sessão do banco de dados (MULE_INTERNAL) não é suportada pela biblioteca.");
    }
}

} // namespace
