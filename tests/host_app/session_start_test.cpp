// The company pcp-host starts the session in: the one asked for when the login may work in it,
// the login's first when none was asked for, and a refusal that names the login's companies.
#include "host_app/session_start.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace pcp::host_app;

TEST(ChooseCompany, TheOneAskedForTheLoginsFirstOrARefusal) {
    auto conn = pcp::test::connect();
    pcp::test::execSql(
        conn.get(),
        "INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Sete'), (8, 'Oito')"
        "  ON CONFLICT DO NOTHING;"
        "DELETE FROM telva.usuario_empresa WHERE usuario = telva.usuario();"
        "INSERT INTO telva.usuario_empresa (usuario, codigo_empresa)"
        "  VALUES (telva.usuario(), 8), (telva.usuario(), 7);");
    const QString user = QString::fromUtf8(PQuser(conn.get()));
    const struct {
        int company;
        bool given;
        int chosen;
        QString message;
    } cases[] = {
        {8, true, 8, {}},
        {1, false, 7, {}},
        {2, true, 2,
         QStringLiteral("--company 2: %1 may not work in company 2; its companies: 7, 8").arg(user)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        Options o;
        o.company = c.company;
        o.companyGiven = c.given;
        EXPECT_EQ(chooseCompany(conn.get(), o), c.message);
        EXPECT_EQ(o.company, c.chosen);
    }
    pcp::test::execSql(conn.get(), "DELETE FROM telva.usuario_empresa WHERE usuario = telva.usuario()");
    Options none;
    EXPECT_EQ(chooseCompany(conn.get(), none),
              QStringLiteral("--company 1: %1 may not work in company 1; its companies: none").arg(user));
}
