// pcp-host: the host stand-in. Opens its own database session, hands its connection
// parameters to the library through telva.telva_session, loads libpcp_programacao.so and
// calls its exports in the order the library expects.
//
//   pcp-host [CONNINFO] [--language N] [--company N] [--modal] [--screenshot FILE]
//            [--library PATH] [--choose COMBO=ITEM] [--tab TABS=PAGE] [--click BUTTON]...
// The last three act on the shown screen's widgets by object name, in the order given, before
// the screenshot is taken (pictures of a given line or tab for the user guide).
// CONNINFO (or PCP_DATABASE_URL) is a libpq connection string or URI.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using DBSyncFn = void (*)(void*, PGconn*, void*);
using OpenFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

struct Options {
    std::string conninfo;
    int language = 1;
    int company = 1;
    bool modal = false;
    QString screenshot;
    QString library;
    QList<QPair<QString, QString>> steps; // (--choose|--tab|--click, argument)
};

[[noreturn]] void fail(const std::string& msg) {
    std::fprintf(stderr, "pcp-host: %s\n", msg.c_str());
    std::exit(1);
}

bool exec(PGconn* c, const char* sql, int n = 0, const char* const* values = nullptr) {
    PGresult* r = PQexecParams(c, sql, n, nullptr, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "pcp-host: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The session parameters the library adopts: where the database is and who is connected.
// They are written inside a transaction that is rolled back after DBSync read them, so
// they never reach the disk.
bool handOverParameters(PGconn* c, const Options& o) {
    std::string server = std::string("host=") + PQhost(c) + " port=" + PQport(c) + " dbname=" + PQdb(c);
    const std::string rows[][2] = {
        {"*BDE*SERVER NAME", server},
        {"*BDE*USER NAME", PQuser(c)},
        {"*BDE*PASSWORD", PQpass(c) ? PQpass(c) : ""},
        {"*BDE*LANGUAGE", std::to_string(o.language)},
        {"*BDE*DEFAULT COMPANY", std::to_string(o.company)},
    };
    if (!exec(c, "BEGIN")) return false;
    int n = 0;
    for (const auto& row : rows) {
        const std::string order = std::to_string(++n);
        const char* values[] = {row[0].c_str(), order.c_str(), row[1].c_str()};
        if (!exec(c, "INSERT INTO telva.telva_session (name, n_value, c_value) VALUES ($1, $2::numeric, $3)", 3,
                  values))
            return false;
    }
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    if (const char* url = std::getenv("PCP_DATABASE_URL")) o.conninfo = url;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--language") o.language = std::atoi(next().c_str());
        else if (a == "--company") o.company = std::atoi(next().c_str());
        else if (a == "--modal") o.modal = true;
        else if (a == "--screenshot") o.screenshot = QString::fromStdString(next());
        else if (a == "--library") o.library = QString::fromStdString(next());
        else if (a == "--choose" || a == "--tab" || a == "--click")
            o.steps.append({QString::fromStdString(a), QString::fromStdString(next())});
        else if (a == "--help" || a == "-h") {
            std::puts("pcp-host [CONNINFO] [--language N] [--company N] [--modal] [--screenshot FILE] [--library PATH]\n"
                      "         [--choose COMBO=ITEM] [--tab TABS=PAGE] [--click BUTTON]...");
            std::exit(0);
        } else if (!a.empty() && a[0] != '-') o.conninfo = a;
        else fail("unknown option " + a);
    }
    if (o.conninfo.empty()) fail("no database: give a connection string or set PCP_DATABASE_URL");
    return o;
}

QWidget* shownScreen() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) return w;
    return nullptr;
}

// Runs the --choose/--tab/--click steps on the screen; false when a widget or item is missing.
bool runSteps(QWidget* screen, const QList<QPair<QString, QString>>& steps) {
    for (const auto& [kind, arg] : steps) {
        const QString name = arg.section(u'=', 0, 0), value = arg.section(u'=', 1);
        bool done = false;
        if (kind == QLatin1String("--choose")) {
            if (auto* combo = screen->findChild<QComboBox*>(name)) {
                const int index = combo->findText(value);
                if (index >= 0) {
                    combo->setCurrentIndex(index);
                    emit combo->activated(index);
                    done = true;
                }
            }
        } else if (kind == QLatin1String("--tab")) {
            auto* tabs = screen->findChild<QTabWidget*>(name);
            QWidget* page = tabs ? tabs->findChild<QWidget*>(value) : nullptr;
            if (page && tabs->indexOf(page) >= 0) {
                tabs->setCurrentWidget(page);
                done = true;
            }
        } else if (auto* button = screen->findChild<QAbstractButton*>(name)) {
            button->click();
            done = true;
        }
        if (!done) {
            std::fprintf(stderr, "pcp-host: %s %s: no such widget or item\n", qPrintable(kind), qPrintable(arg));
            return false;
        }
        QApplication::processEvents();
    }
    return true;
}

bool saveScreenshot(const QString& file, const QList<QPair<QString, QString>>& steps) {
    QWidget* w = shownScreen();
    if (!w) {
        std::fprintf(stderr, "pcp-host: no screen is shown\n");
        return false;
    }
    if (!runSteps(w, steps)) return false;
    QApplication::processEvents();
    if (!w->grab().save(file, "PNG")) {
        std::fprintf(stderr, "pcp-host: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("screenshot written to %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Without TZ the C library re-reads /etc/localtime on every local-time conversion.
    setenv("TZ", ":/etc/localtime", 0);
    Options o = parse(argc, argv);
    if (!o.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Telva ERP"));

    PGconn* conn = PQconnectdb(o.conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) fail(std::string("cannot connect: ") + PQerrorMessage(conn));
    // The host works under the application role, as the ERP does after its login.
    if (!exec(conn, "SET ROLE telva_user")) fail("cannot enable the application role");

    if (o.library.isEmpty())
        o.library = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libpcp_programacao.so"));
    void* lib = dlopen(o.library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) fail(std::string("cannot load the library: ") + dlerror());
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(lib, "Ex_F_ProgramacaoOrdemProducao"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !open || !libExit) fail("the library lacks one of its exports");

    int rc = 0;
    try {
        if (!handOverParameters(conn, o)) fail("cannot hand over the session parameters");
        dbSync(nullptr, conn, nullptr);
        exec(conn, "ROLLBACK");
        if (o.modal) {
            if (!o.screenshot.isEmpty()) {
                QTimer::singleShot(300, [&] {
                    if (!saveScreenshot(o.screenshot, o.steps)) rc = 1;
                    if (QWidget* m = QApplication::activeModalWidget()) m->close();
                });
            }
            open(nullptr, 1);
        } else {
            open(nullptr, 0);
            if (!o.screenshot.isEmpty()) {
                QTimer::singleShot(300, [&] {
                    if (!saveScreenshot(o.screenshot, o.steps)) rc = 1;
                    app.quit();
                });
            }
            app.setQuitOnLastWindowClosed(true);
            app.exec();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pcp-host: %s\n", e.what());
        rc = 1;
    }
    libExit();
    dlclose(lib);
    PQfinish(conn);
    return rc;
}
