// Per-session company, per-login rights and permitted companies (telva.pkg_telva and
// telva.empresas_permitidas).
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;
using Rows = std::vector<std::string>;

namespace {

// While no company is set the function returns null, which queryValue() gives back as an empty
// string.
const std::string kGetEmpresa = "select TELVA.PKG_TELVA__GET_EMPRESA() EMPRESA";
// A flag of 1 takes a right away. COALESCE turns a missing value into 0, so a login without an
// entry is not restricted.
const std::string kRights = "SELECT COALESCE(telva.pkg_telva__get_no_insert(),0) NO_INSERT, "
                            "COALESCE(telva.pkg_telva__get_no_update(),0) NO_UPDATE, "
                            "COALESCE(telva.pkg_telva__get_no_delete(),0) NO_DELETE";

// Gives each test three known companies and empty tables of rights and permitted companies.
class SessionState : public ::testing::Test {
protected:
    // Runs before each test. The deletes remove what the previous test granted, so the tests can
    // run in any order, while companies that already exist are kept.
    void SetUp() override {
        admin_ = connect();
        execSql(admin_.get(), "insert into telva_fis.empresa (codigo_empresa, razao_social, logotipo) values"
                              " (1, 'Matriz', '\\x01'), (2, 'Filial', '\\x02'), (3, 'Outra', null)"
                              " on conflict do nothing;"
                              "delete from telva.usuario_empresa; delete from telva.direito_usuario");
    }
    // The administrator's connection, open for the whole test. Tests use it to enter rights and
    // permissions, which the application role may not even read.
    PgConnPtr admin_;
};

} // namespace

TEST_F(SessionState, CompanyIsKeptPerSession) {
    // Both sessions use the same login on purpose, so a company stored per user would show up as a
    // mix-up between them.
    auto a = plannerSession("planejador1");
    auto b = plannerSession("planejador1");
    EXPECT_EQ(queryValue(a.get(), kGetEmpresa), "") << "no company before set_empresa";

    execSql(a.get(), "select TELVA.PKG_TELVA__SET_EMPRESA(2)");
    // A setting made for the transaction only would be gone after COMMIT.
    execSql(b.get(), "BEGIN; select TELVA.PKG_TELVA__SET_EMPRESA(1); COMMIT");
    EXPECT_EQ(queryValue(a.get(), kGetEmpresa), "2");
    EXPECT_EQ(queryValue(b.get(), kGetEmpresa), "1") << "a company set inside a committed transaction stays";
    // The function is used inside a query, as the library does to fetch the logo. Company 2 was
    // inserted with the single byte 02, which encode() prints as "02".
    EXPECT_EQ(queryValue(a.get(), "SELECT encode(LOGOTIPO, 'hex') FROM TELVA_FIS.EMPRESA\n"
                                  " WHERE CODIGO_EMPRESA = TELVA.PKG_TELVA__GET_EMPRESA()"),
              "02");

    // PostgreSQL does not convert double precision to an integer or numeric argument by itself, so
    // the routine has to accept this type.
    execSql(a.get(), "select TELVA.PKG_TELVA__SET_EMPRESA(3::double precision)"); // a number bound as double
    EXPECT_EQ(queryValue(a.get(), kGetEmpresa), "3");

    // Setting null is the way back to "no company"; it must neither fail nor leave 3 in place.
    execSql(a.get(), "select TELVA.PKG_TELVA__SET_EMPRESA(NULL)");
    EXPECT_EQ(queryValue(a.get(), kGetEmpresa), "");
    // A new session of the same login starts without a company, whatever the others have set.
    EXPECT_EQ(queryValue(plannerSession("planejador1").get(), kGetEmpresa), "");
}

TEST_F(SessionState, RightsFollowTheLoginNotTheRole) {
    // Users are stored in upper case while the logins are lower case, so the lookup has to bridge
    // the difference.
    execSql(admin_.get(),
            "insert into telva.direito_usuario (usuario, no_insert, no_update, no_delete) values"
            " ('PLANEJADOR2', 1, 0, 1), ('SUPERVISOR1', 0, 1, 0)");
    struct Case {
        const char* login;
        Rows rights; // NO_INSERT, NO_UPDATE, NO_DELETE
    };
    const Case cases[] = {
        {"planejador1", {"0", "0", "0"}}, // no row: every right
        {"planejador2", {"1", "0", "1"}},
        {"supervisor1", {"0", "1", "0"}},
    };
    // All three sessions have switched to the same role. If the routines looked at the current
    // role instead of the login, they would give the same answer each time.
    for (const auto& tc : cases) {
        auto c = plannerSession(tc.login);
        auto r = run(c.get(), kRights);
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        Rows got;
        // Values are found by column name. The unquoted aliases in the query are folded to lower
        // case by the server, hence these spellings.
        for (const char* name : {"no_insert", "no_update", "no_delete"})
            got.emplace_back(PQgetvalue(r.get(), 0, PQfnumber(r.get(), name)));
        EXPECT_EQ(got, tc.rights) << tc.login;
    }
}

TEST_F(SessionState, PermittedCompaniesAreTheLoginsOwn) {
    // The three logins get two companies, one company and none, and no company is shared, so a row
    // that leaks to another login is noticed.
    execSql(admin_.get(), "insert into telva.usuario_empresa (usuario, codigo_empresa) values"
                          " ('PLANEJADOR1', 1), ('PLANEJADOR1', 3), ('PLANEJADOR2', 2)");
    struct Case {
        const char* login;
        Rows companies;
    };
    const Case cases[] = {
        {"planejador1", {"1", "3"}},
        {"planejador2", {"2"}},
        {"supervisor1", {}},
    };
    for (const auto& tc : cases) {
        auto c = plannerSession(tc.login);
        // The view is used as a filter on the companies, so a login without entries gets an empty
        // list and not all companies.
        EXPECT_EQ(column(c.get(), "select e.codigo_empresa from telva_fis.empresa e where e.codigo_empresa in"
                                  " (select codigo_empresa from telva.empresas_permitidas) order by 1"),
                  tc.companies)
            << tc.login;
    }
}
