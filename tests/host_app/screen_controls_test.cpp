// Every control a user can click on the production programming screen has an object name, so
// --choose, --tab and --click (and the user guide's pictures) can reach it.
#include "host_app/screen_steps.h"
#include "platform/db/database.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

TEST(ScreenControls, EveryClickableControlHasAName) {
    // A user with a line, so the screen opens as a planner finds it.
    auto admin = pcp::test::connect();
    pcp::test::execSql(admin.get(), R"(
        INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
        INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1);
        INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo)
            VALUES (101, 1, 'Desossa A', 1, 'D');
        INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 101);
    )");
    pcp::test::ScriptedMessages unexpected;
    auto session = pcp::test::connect("planejador1");
    pcp::test::execSql(session.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                      "SELECT telva.pkg_telva__set_empresa(1)");
    platform::db::Database db{QStringLiteral("Data_Base")};
    db.attach(session.get());
    {
        pcp::TF_ProgramacaoOrdemProducao screen;
        screen.show();
        const QList<QObject*> controls = pcp::host_app::clickableControls(&screen);
        EXPECT_GT(controls.size(), 20);
        for (QObject* c : controls) {
            const QVariant text = c->property("text");
            EXPECT_FALSE(c->objectName().isEmpty())
                << c->metaObject()->className() << " \"" << qPrintable(text.toString()) << "\" under "
                << qPrintable(c->parent() ? c->parent()->objectName() : QString());
        }
    }
    db.detach();
}
