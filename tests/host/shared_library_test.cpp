// Loads the built libpcp_programacao.so exactly as pcp-host does and drives its exports
// against a real session: the normal path, and the host sessions that must never take the host
// down or be left changed (no rights, a dead backend, no session at all, LATIN1 with its own
// DateStyle inside a host transaction).
#include "tests/support/test_database.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

namespace {

using pcp::test::execSql;
using pcp::test::queryValue;

const QString kNoSession = QString::fromUtf8(
    "A biblioteca não recebeu a sessão do banco de dados do sistema (DBSync); nenhuma conexão foi aberta.");

// The library's own copy of the message and modal services is hidden inside it (only the
// exports are visible), so its real dialogs are answered from a timer inside their modal
// loops, as a user would: what each showed is recorded, then it is closed.
class DialogAnswerer {
public:
    struct Shown {
        QString name; // object name of the dialog ("F_Erro", the screen's) or "QMessageBox"
        QString text; // the message shown, or the window title of a screen
    };

    DialogAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    const std::vector<Shown>& shown() const { return shown_; }
    // The texts the error dialog showed, in order.
    QStringList errors() const {
        QStringList l;
        for (const Shown& s : shown_)
            if (s.name == QLatin1String("F_Erro")) l << s.text;
        return l;
    }

private:
    void answer() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            shown_.push_back({QStringLiteral("QMessageBox"), box->text()});
            box->done(0);
        } else if (m->objectName() == QLatin1String("F_Erro")) {
            auto* memo = m->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            shown_.push_back({m->objectName(), memo ? memo->toPlainText() : QString()});
            if (auto* ok = m->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))) ok->click();
        } else {
            shown_.push_back({m->objectName(), m->windowTitle()});
            m->close();
        }
    }

    QTimer timer_;
    std::vector<Shown> shown_;
};

// The functions of the init array of an ELF shared object, in the order the loader calls them.
std::vector<std::string> initArrayFunctions(const char* path) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray file = f.readAll();
    const char* base = file.constData();
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(base);
    const auto* sh = reinterpret_cast<const Elf64_Shdr*>(base + eh->e_shoff);
    const char* names = base + sh[eh->e_shstrndx].sh_offset;
    const Elf64_Shdr *init = nullptr, *symtab = nullptr;
    std::vector<const Elf64_Shdr*> relas;
    for (int i = 0; i < eh->e_shnum; ++i) {
        const char* name = names + sh[i].sh_name;
        if (std::strcmp(name, ".init_array") == 0) init = &sh[i];
        if (sh[i].sh_type == SHT_SYMTAB) symtab = &sh[i];
        if (sh[i].sh_type == SHT_RELA) relas.push_back(&sh[i]);
    }
    if (!init || !symtab) return {};
    const auto* syms = reinterpret_cast<const Elf64_Sym*>(base + symtab->sh_offset);
    const size_t symCount = symtab->sh_size / sizeof(Elf64_Sym);
    const char* symNames = base + sh[symtab->sh_link].sh_offset;
    std::vector<std::string> functions;
    for (Elf64_Addr slot = init->sh_addr; slot < init->sh_addr + init->sh_size; slot += 8) {
        // A shared object's init array is filled by relative relocations; their addend is the
        // function's address.
        Elf64_Addr target = 0;
        for (const Elf64_Shdr* r : relas) {
            const auto* rela = reinterpret_cast<const Elf64_Rela*>(base + r->sh_offset);
            for (size_t k = 0; k < r->sh_size / sizeof(Elf64_Rela); ++k)
                if (rela[k].r_offset == slot) target = Elf64_Addr(rela[k].r_addend);
        }
        std::string name = "?";
        for (size_t k = 0; k < symCount; ++k)
            if (syms[k].st_value == target && ELF64_ST_TYPE(syms[k].st_info) == STT_FUNC)
                name = symNames + syms[k].st_name;
        functions.push_back(name);
    }
    return functions;
}

class SharedLibrary : public ::testing::Test {
protected:
    using DBSyncFn = void (*)(void*, PGconn*, void*);
    using OpenFn = void (*)(void*, unsigned char);
    using ExitFn = void (*)();

    void SetUp() override {
        lib_ = dlopen(PCP_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib_, "DBSync"));
        open = reinterpret_cast<OpenFn>(dlsym(lib_, "Ex_F_ProgramacaoOrdemProducao"));
        libExit = reinterpret_cast<ExitFn>(dlsym(lib_, "LibExit"));
        ASSERT_TRUE(dbSync && open && libExit);
    }
    void TearDown() override {
        if (lib_) {
            if (!exited_) libExit();
            EXPECT_EQ(dlclose(lib_), 0);
        }
    }
    void exitLibrary() {
        libExit();
        exited_ = true;
    }
    // A planner's session as the host keeps it, with the application role enabled and the
    // host's parameters waiting in the session table.
    pcp::test::PgConnPtr hostSession(const char* setUp = "") {
        auto host = pcp::test::connect("planejador1");
        if (*setUp) execSql(host.get(), setUp);
        execSql(host.get(), "SET ROLE telva_user");
        execSql(host.get(), "INSERT INTO telva.telva_session (name, n_value, c_value) VALUES "
                            "('*BDE*LANGUAGE', 1, '1'), ('*BDE*DEFAULT COMPANY', 2, '1')");
        return host;
    }
    static QWidget* visibleScreen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "F_ProgramacaoOrdemProducao") return w;
        return nullptr;
    }
    static std::string backendPid(PGconn* c) { return std::to_string(PQbackendPID(c)); }

    void* lib_ = nullptr;
    bool exited_ = false;
    DBSyncFn dbSync = nullptr;
    OpenFn open = nullptr;
    ExitFn libExit = nullptr;
};

TEST_F(SharedLibrary, ExportsDriveTheScreenInTheHostsSession) {
    auto host = pcp::test::connect("planejador1");
    execSql(host.get(), "SET ROLE telva_user");
    execSql(host.get(), "BEGIN");
    execSql(host.get(), "INSERT INTO telva.telva_session (name, n_value, c_value) VALUES "
                        "('*BDE*LANGUAGE', 1, '3'), ('*BDE*DEFAULT COMPANY', 2, '1')");
    EXPECT_EQ(dlsym(lib_, "_ZN3pcp7libraryEv"), nullptr); // nothing but the exports is visible

    dbSync(nullptr, host.get(), nullptr);
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM telva.telva_session"), "0");
    execSql(host.get(), "ROLLBACK");

    open(nullptr, 0);
    QWidget* screen = visibleScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Production Programming");

    // Modal: the clocks agree, the screen shows until closed and is gone afterwards.
    DialogAnswerer answers;
    open(nullptr, 1);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].text, "Production Programming");

    exitLibrary();
    EXPECT_EQ(queryValue(host.get(), "SELECT 7"), "7"); // the host's session stays open
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM pg_prepared_statements"), "0");
    EXPECT_EQ(PQpipelineStatus(host.get()), PQ_PIPELINE_OFF);
}

// Objects built at load read the library's globals: the start-up is the last function of the
// init array, and the search dialogs' grids select in white on navy.
TEST_F(SharedLibrary, StartUpRunsAfterEveryStaticInitialiserOfTheLibrary) {
    const std::vector<std::string> init = initArrayFunctions(PCP_LIBRARY_PATH);
    ASSERT_GE(init.size(), 2u);
    EXPECT_NE(init.back().find("libraryLoaded"), std::string::npos) << init.back();

    int grids = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->objectName().startsWith(QLatin1String("F_Pesquisa"))) continue;
        for (auto* grid : top->findChildren<QAbstractItemView*>()) {
            if (!grid->property("dataGrid").toBool()) continue;
            ++grids;
            EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white))
                << top->objectName().toStdString();
            EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
        }
    }
    EXPECT_GT(grids, 0);
}

// A session that has not enabled the application role cannot read the parameters: the error
// dialog shows why, DBSync returns, the host's session and transaction go on, and the library
// keeps no half-adopted session.
TEST_F(SharedLibrary, ASessionWithoutTheRightsIsReportedAndTheHostGoesOn) {
    auto host = pcp::test::connect("planejador1");
    execSql(host.get(), "BEGIN; CREATE TEMP TABLE host_rows (n int); INSERT INTO host_rows VALUES (1)");
    ASSERT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);

    DialogAnswerer answers;
    dbSync(nullptr, host.get(), nullptr);
    ASSERT_EQ(answers.errors().size(), 1);
    EXPECT_TRUE(answers.errors()[0].contains(QLatin1String("permission denied")))
        << answers.errors()[0].toStdString();
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    EXPECT_EQ(PQpipelineStatus(host.get()), PQ_PIPELINE_OFF);
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM host_rows"), "1");

    open(nullptr, 0);
    EXPECT_EQ(visibleScreen(), nullptr);
    EXPECT_EQ(answers.errors().value(1), kNoSession);
    exitLibrary();
    execSql(host.get(), "COMMIT");
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM host_rows"), "1");
}

// Without DBSync the library connects nowhere, not even where libpq's environment points (here
// the cluster's superuser).
TEST_F(SharedLibrary, WithoutDBSyncTheScreenShowsWhyAndConnectsNowhere) {
    auto admin = pcp::test::connect();
    const std::string pid = backendPid(admin.get());
    const std::string db = queryValue(admin.get(), "SELECT current_database()");
    const char* vars[][2] = {{"PGHOST", std::getenv("PCP_PGHOST")},
                             {"PGPORT", std::getenv("PCP_PGPORT")},
                             {"PGUSER", std::getenv("PCP_PGUSER")},
                             {"PGDATABASE", db.c_str()}};
    for (const auto& v : vars)
        if (v[1]) setenv(v[0], v[1], 1);

    DialogAnswerer answers;
    open(nullptr, 0);
    open(nullptr, 1);
    for (const auto& v : vars)
        unsetenv(v[0]);

    EXPECT_EQ(answers.errors(), (QStringList{kNoSession, kNoSession}));
    EXPECT_EQ(visibleScreen(), nullptr);
    EXPECT_EQ(
        queryValue(admin.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid <> " + pid +
                                    " AND backend_type = 'client backend' AND datname = current_database()"),
        "0");
}

// A backend terminated by the server before DBSync or before the screen opens: the failure is
// shown, every export returns, and the process goes on.
TEST_F(SharedLibrary, ATerminatedBackendIsReportedAndEveryExportReturns) {
    // libpq reports the server's own notice when it got it, else the closed socket.
    const auto lost = [](const QString& e) {
        return e.contains(QLatin1String("terminating connection due to administrator command")) ||
               e.contains(QLatin1String("server closed the connection unexpectedly"));
    };
    auto admin = pcp::test::connect();
    {
        auto host = hostSession();
        execSql(admin.get(), "SELECT pg_terminate_backend(" + backendPid(host.get()) + ")");
        DialogAnswerer answers;
        dbSync(nullptr, host.get(), nullptr);
        ASSERT_EQ(answers.errors().size(), 1);
        EXPECT_TRUE(lost(answers.errors()[0])) << answers.errors()[0].toStdString();
        open(nullptr, 0);
        EXPECT_EQ(answers.errors().value(1), kNoSession);
    }
    {
        auto host = hostSession();
        DialogAnswerer answers;
        dbSync(nullptr, host.get(), nullptr);
        EXPECT_TRUE(answers.shown().empty());
        execSql(admin.get(), "SELECT pg_terminate_backend(" + backendPid(host.get()) + ")");
        open(nullptr, 0);
        open(nullptr, 1);
        // The screen's first statement and the modal opening's clock check each report it.
        EXPECT_EQ(answers.errors().size(), 2);
        for (const QString& e : answers.errors())
            EXPECT_TRUE(lost(e)) << e.toStdString();
        exitLibrary();
    }
    EXPECT_EQ(queryValue(admin.get(), "SELECT 7"), "7");
}

// The host keeps its session in LATIN1 with DateStyle SQL, MDY, inside its own transaction.
// The library works over it as it is and leaves it as it found it.
TEST_F(SharedLibrary, AHostSessionInLatin1AndSqlMdyIsLeftAsFound) {
    auto host = hostSession("SET client_encoding TO 'LATIN1'; SET DateStyle TO 'SQL, MDY'");
    execSql(host.get(), "BEGIN; CREATE TEMP TABLE host_rows (n int); INSERT INTO host_rows VALUES (1)");
    const auto asFound = [&] {
        EXPECT_EQ(queryValue(host.get(), "SHOW client_encoding"), "LATIN1");
        EXPECT_EQ(queryValue(host.get(), "SHOW DateStyle"), "SQL, MDY");
        EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
        EXPECT_EQ(PQpipelineStatus(host.get()), PQ_PIPELINE_OFF);
    };

    DialogAnswerer answers;
    dbSync(nullptr, host.get(), nullptr);
    asFound();
    open(nullptr, 0);
    asFound();
    ASSERT_NE(visibleScreen(), nullptr);
    open(nullptr, 1);
    asFound();
    exitLibrary();
    asFound();
    EXPECT_TRUE(answers.errors().isEmpty()) << answers.errors().join('\n').toStdString();
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM pg_prepared_statements"), "0");
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM host_rows"), "1");
    PGresult* commit = PQexec(host.get(), "COMMIT");
    EXPECT_STREQ(PQcmdStatus(commit), "COMMIT");
    PQclear(commit);
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM host_rows"), "1");
}

} // namespace
