// Loads the built libpcp_programacao.so exactly as pcp-host does and drives its exports
// against a real session.
#include "tests/support/test_database.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using pcp::test::execSql;
using pcp::test::queryValue;

TEST(SharedLibrary, ExportsDriveTheScreenInTheHostsSession) {
    auto host = pcp::test::connect("planejador1");
    execSql(host.get(), "SET ROLE telva_user");
    execSql(host.get(), "BEGIN");
    execSql(host.get(), "INSERT INTO telva.telva_session (name, n_value, c_value) VALUES "
                        "('*BDE*LANGUAGE', 1, '3'), ('*BDE*DEFAULT COMPANY', 2, '1')");

    void* lib = dlopen(PCP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using DBSyncFn = void (*)(void*, PGconn*, void*);
    using OpenFn = void (*)(void*, unsigned char);
    using ExitFn = void (*)();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(lib, "Ex_F_ProgramacaoOrdemProducao"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);
    EXPECT_EQ(dlsym(lib, "_ZN3pcp7libraryEv"), nullptr);  // nothing but the exports is visible

    dbSync(nullptr, host.get(), nullptr);
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM telva.telva_session"), "0");
    execSql(host.get(), "ROLLBACK");

    open(nullptr, 0);
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "F_ProgramacaoOrdemProducao") screen = w;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Production Programming");

    // Modal: the clocks agree, the screen shows until closed and is gone afterwards.
    // A timer, not a posted call: the screen's show handles the pending posted events before
    // its modal loop starts.
    QString modalTitle;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            modalTitle = m->windowTitle();
            closer.stop();
            m->close();
        }
    });
    closer.start(10);
    open(nullptr, 1);
    EXPECT_EQ(modalTitle, "Production Programming");

    libExit();
    EXPECT_EQ(dlclose(lib), 0);
    EXPECT_EQ(queryValue(host.get(), "SELECT 7"), "7");  // the host's session stays open
}

} // namespace
