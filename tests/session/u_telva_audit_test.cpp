// GravaLogAuditoria: when it writes, and that its row lives and dies with the caller's
// transaction. The browse-screen flag is never reset, so the test of its unset state comes
// first in this file and nothing else in the suite sets it before.
#include "session/library_state.h"
#include "session/u_telva.h"
#include "tests/session/u_telva_fixture.h"

using namespace pcp;

namespace {

// Fixture on the suite's own connection. Every test starts with the audit log switched on and its
// table empty, so whatever logRows() returns was written by the calls of that test.
class UTelvaAuditTest : public pcp::test::UTelvaTest {
protected:
    void SetUp() override {
        UTelvaTest::SetUp();
        resetRows();
    }
    // The log on, no rows yet.
    void resetRows() {
        // The switch works in reverse: 0 turns the log on and 1 turns it off. The insert comes
        // first so that the update has a row to change, even after a case that deleted the
        // configuration.
        exec("INSERT INTO telva.config_telva (id_config_telva) VALUES (1) ON CONFLICT DO NOTHING;"
             "UPDATE telva.config_telva SET ativa_log_auditoria = 0;"
             "DELETE FROM telva.log_telva");
    }
    // One line per row in id order, as usuario|form|action|observacao. With no rows string_agg
    // yields null, which coalesce turns into "". A null in one of the four columns would make its
    // whole line null and drop it from the result.
    static std::string logRows() {
        return committed(
            "SELECT coalesce(string_agg(usuario || '|' || form || '|' || action || '|' || observacao,"
            " E'\\n' ORDER BY id_log_telva), '') FROM telva.log_telva");
    }
};

TEST_F(UTelvaAuditTest, WritesOnlyWhenOnForAnotherLoginOnceABrowseScreenExists) {
    ASSERT_FALSE(browseScreenCreated()) << "must run before anything creates a browse screen";
    GravaLogAuditoria("Programa 5 alterado", "UPDATE", "F_ProgramacaoOrdemProducao");
    EXPECT_EQ(logRows(), "") << "no browse screen yet";

    setBrowseScreenCreated();
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        bool written;
    };
    // Each case breaks one condition and leaves the others met. The positive case stands last
    // because the date check after the loop reads the row it leaves behind.
    const Case cases[] = {
        {"log switched off", "UPDATE telva.config_telva SET ativa_log_auditoria = 1", "", false},
        {"switch unset", "UPDATE telva.config_telva SET ativa_log_auditoria = NULL", "", false},
        {"no configuration row", "DELETE FROM telva.config_telva", "", false},
        {"schema owner", "SET SESSION AUTHORIZATION telva", "RESET SESSION AUTHORIZATION", false},
        {"a planner's change", "", "", true},
    };
    for (const Case& c : cases) {
        // Undoes the previous case's change to the configuration, including a deleted row.
        resetRows();
        if (*c.before) exec(c.before);
        GravaLogAuditoria("Programa 5 alterado", "UPDATE", "F_ProgramacaoOrdemProducao");
        // The login has to be restored before the next resetRows(), or the following cases would
        // also run as the schema owner.
        if (*c.after) exec(c.after);
        EXPECT_EQ(logRows(), c.written ? value("SELECT upper(session_user)") +
                                             "|F_ProgramacaoOrdemProducao|UPDATE|Programa 5 alterado"
                                       : "")
            << c.what;
    }
    // Compares the row's date with the server's own clock, so the test machine's clock plays no
    // part; the five seconds allow for the time between insert and query.
    EXPECT_EQ(committed("SELECT abs(extract(epoch FROM data - telva.sysdate())) < 5 FROM telva.log_telva"),
              "t");
}

// The application's own login: a planner under the application role, whose rights must be
// enough for the audit row.
class UTelvaAuditPlannerTest : public UTelvaAuditTest {
protected:
    // The base set-up runs first, while db_ still has the suite's connection. SET ROLE changes the
    // current user but not the session user, which is why the rows below carry PLANEJADOR1.
    void SetUp() override {
        UTelvaAuditTest::SetUp();
        setBrowseScreenCreated();
        db_.detach();
        planner_ = pcp::test::connect("planejador1");
        pcp::test::execSql(planner_.get(), "SET ROLE telva_user");
        db_.attach(planner_.get());
    }
    // db_ lets go of the connection before planner_ closes it.
    void TearDown() override {
        db_.detach();
        planner_.reset();
    }
    // Asked over the planner's own connection, since each session sees just its own clausula_in
    // rows.
    std::string plannerList() {
        return pcp::test::queryValue(planner_.get(),
                                     "SELECT count(*) FROM telva.clausula_in WHERE chave = 11");
    }
    pcp::test::PgConnPtr planner_;
};

TEST_F(UTelvaAuditPlannerTest, TheRowJoinsTheCallersTransaction) {
    for (const bool keep : {false, true}) {
        exec("DELETE FROM telva.log_telva");
        LimpaClausulaIn(11);
        db_.startTransaction();
        InsereClausulaIn(11, 5); // the caller's own pending change
        GravaLogAuditoria("Programa 5 alterado", "UPDATE", "F_ProgramacaoOrdemProducao");
        EXPECT_TRUE(db_.inTransaction());
        EXPECT_EQ(logRows(), "") << "the routine committed the caller's transaction";
        keep ? db_.commit() : db_.rollback();
        EXPECT_EQ(logRows(), keep ? "PLANEJADOR1|F_ProgramacaoOrdemProducao|UPDATE|Programa 5 alterado" : "")
            << (keep ? "commit" : "rollback");
        // The list entry must share the fate of the audit row: both gone after the rollback, both
        // there after the commit.
        EXPECT_EQ(plannerList(), keep ? "1" : "0") << (keep ? "commit" : "rollback");
    }
}

TEST_F(UTelvaAuditPlannerTest, AFailingInsertIsSwallowedAndTheCallersWorkGoesOn) {
    const QString tooLong(5000, u'x'); // observacao holds 4000 characters
    db_.startTransaction();
    InsereClausulaIn(11, 5);
    // In PostgreSQL a failed statement normally leaves its transaction unusable, so the entry 5
    // surviving the commit shows that the failure was contained.
    EXPECT_NO_THROW(GravaLogAuditoria(tooLong, "UPDATE", "F_ProgramacaoOrdemProducao"));
    EXPECT_NO_THROW(db_.commit());
    EXPECT_EQ(plannerList(), "1");
    EXPECT_EQ(logRows(), "");

    EXPECT_NO_THROW(GravaLogAuditoria(tooLong, "UPDATE", "F_ProgramacaoOrdemProducao"))
        << "outside a transaction";
    GravaLogAuditoria("Programa 6 alterado", "INSERT", "F_ProgramacaoOrdemProducao");
    EXPECT_EQ(logRows(), "PLANEJADOR1|F_ProgramacaoOrdemProducao|INSERT|Programa 6 alterado")
        << "outside a transaction the row commits on its own";
}

} // namespace
