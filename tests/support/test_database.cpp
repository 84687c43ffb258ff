#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace pcp::test {
namespace {

std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : fallback;
}

std::string quoteConn(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string baseConninfo(const std::string& user, const std::string& dbname) {
    std::string s = "host=" + quoteConn(env("PCP_PGHOST", "/tmp")) + " port=" + env("PCP_PGPORT", "5432") +
                    " dbname=" + quoteConn(dbname) + " user=" + quoteConn(user.empty() ? env("PCP_PGUSER", "postgres") : user) +
                    " connect_timeout=10";
    return s;
}

PgConnPtr connectTo(const std::string& info) {
    PgConnPtr c(PQconnectdb(info.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect (" + info + "): " + PQerrorMessage(c.get()));
    // Fixtures drop what may not exist; the server's notices about it are noise here.
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

class SuiteDatabase : public ::testing::Environment {
public:
    void create() {
        if (!name_.empty()) return;
        std::string suite = ::testing::UnitTest::GetInstance()->original_working_dir();
        const char* exe = std::getenv("PCP_TEST_SUITE");
        std::string base = exe && *exe ? exe : "suite";
        name_ = "t_" + base + "_" + std::to_string(getpid());
        for (char& ch : name_)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        auto admin = connectTo(baseConninfo({}, "postgres"));
        execSql(admin.get(), "DROP DATABASE IF EXISTS " + name_);
        execSql(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE " + env("PCP_TEMPLATE_DB", "pcp_template"));
    }
    void TearDown() override {
        if (name_.empty() || std::getenv("PCP_KEEP_TEST_DB")) return;
        try {
            auto admin = connectTo(baseConninfo({}, "postgres"));
            execSql(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception& e) {
            fprintf(stderr, "warning: %s\n", e.what());
        }
    }
    const std::string& name() {
        create();
        return name_;
    }

private:
    std::string name_;
};

SuiteDatabase* suiteEnv() {
    // Owned by googletest once registered.
    static SuiteDatabase* env = static_cast<SuiteDatabase*>(::testing::AddGlobalTestEnvironment(new SuiteDatabase));
    return env;
}

} // namespace

const std::string& suiteDatabaseName() { return suiteEnv()->name(); }

std::string conninfo(const std::string& user, const std::string& dbname) {
    return baseConninfo(user, dbname.empty() ? suiteDatabaseName() : dbname);
}

PgConnPtr connect(const std::string& user) { return connectTo(conninfo(user)); }

void execSql(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    auto st = PQresultStatus(r);
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

std::string queryValue(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) < 1) {
        std::string err = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("no value from: " + sql + " " + err);
    }
    std::string v = PQgetisnull(r, 0, 0) ? "" : PQgetvalue(r, 0, 0);
    PQclear(r);
    return v;
}

} // namespace pcp::test
