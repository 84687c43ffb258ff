// pcp-host: the host stand-in. Opens its own database session, hands its connection
// parameters to the library through telva.telva_session, loads libpcp_programacao.so and
// calls its exports in the order the library expects. Its options: pcp-host --help
// (host_app/options.cpp).
#include "host_app/loopback_bind.h"
#include "host_app/options.h"
#include "host_app/run_end.h"
#include "host_app/screen_steps.h"
#include "host_app/session_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QWidget>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using pcp::host_app::Options;

using DBSyncFn = void (*)(void*, PGconn*, void*);
using OpenFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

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
        if (!exec(c, "INSERT INTO telva.telva_session (name, n_value, c_value) VALUES ($1, $2::numeric, $3)",
                  3, values))
            return false;
    }
    return true;
}

QWidget* shownScreen() {
    return pcp::host_app::shownWindow();
}

bool saveScreenshot(const QString& file) {
    QWidget* w = shownScreen();
    if (!w) {
        std::fprintf(stderr, "pcp-host: no screen is shown\n");
        return false;
    }
    QApplication::processEvents();
    if (!w->grab().save(file, "PNG")) {
        std::fprintf(stderr, "pcp-host: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("screenshot written to %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
    return true;
}

QStringList g_platformWarnings;
QtMessageHandler g_previousHandler = nullptr;

// Known, harmless notes of the platforms without a display, kept off the first run's output
// (the VNC server's own is said in our words).
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        message.contains(QLatin1String("does not support propagateSizeHints")) ||
        message.startsWith(QLatin1String("QVncServer created on port")))
        return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

// While the platform starts: a platform that cannot start ends the run with one line of ours
// instead of Qt's advice to reinstall; its warnings before that give the reason.
void platformStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString reason = g_platformWarnings.isEmpty()
                                   ? QStringLiteral("the platform plugin cannot start")
                                   : g_platformWarnings.first();
        std::fprintf(
            stderr,
            "pcp-host: no display found (%s): use --screenshot FILE for a picture, --vnc PORT to see the "
            "screen in a VNC viewer, or run under xvfb-run\n",
            qPrintable(reason));
        std::_Exit(1);
    }
    if (QLatin1String(context.category ? context.category : "").startsWith(QLatin1String("qt.qpa"))) {
        g_platformWarnings << message;
        return;
    }
    quietMessages(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    // Without TZ the C library re-reads /etc/localtime on every local-time conversion.
    setenv("TZ", ":/etc/localtime", 0);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const pcp::host_app::ParseResult parsed =
        pcp::host_app::parseOptions(args, qEnvironmentVariable("PCP_DATABASE_URL"));
    if (parsed.options.help) {
        std::fputs(qPrintable(pcp::host_app::usage()), stdout);
        return 0;
    }
    if (!parsed.error.isEmpty()) fail(parsed.error.toStdString());
    Options o = parsed.options;
    if (const QString none = pcp::host_app::noDisplayMessage(o, QProcessEnvironment::systemEnvironment());
        !none.isEmpty())
        fail(none.toStdString());
    if (o.vncPort) {
        qputenv("QT_QPA_PLATFORM", QStringLiteral("vnc:size=1280x800:port=%1").arg(o.vncPort).toLatin1());
        pcp::host_app::keepOnLoopback(o.vncPort);
    } else if (!o.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
               qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    g_previousHandler = qInstallMessageHandler(platformStartMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    for (const QString& w : g_platformWarnings)
        std::fprintf(stderr, "%s\n", qPrintable(w));
    app.setApplicationDisplayName(QStringLiteral("Telva ERP"));
    if (o.vncPort) {
        // The framebuffer platforms have no desktop theme: the look of the other platforms.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        std::printf("The screen is served over VNC on 127.0.0.1:%d (this machine only); connect a VNC viewer "
                    "to it, e.g. through ssh -L %d:127.0.0.1:%d from another machine.\n",
                    o.vncPort, o.vncPort, o.vncPort);
        std::fflush(stdout);
    }

    PGconn* conn = PQconnectdb(o.conninfo.toLocal8Bit().constData());
    if (PQstatus(conn) != CONNECTION_OK) fail(std::string("cannot connect: ") + PQerrorMessage(conn));
    // The host works under the application role, as the ERP does after its login.
    if (!exec(conn, "SET ROLE telva_user")) fail("cannot enable the application role");
    // ... and in the company it was started in, which the screens' company parameters follow.
    if (const QString why = pcp::host_app::chooseCompany(conn, o); !why.isEmpty()) fail(why.toStdString());
    const std::string company = std::to_string(o.company);
    const char* companyValue[] = {company.c_str()};
    if (!exec(conn, "SELECT telva.pkg_telva__set_empresa($1::numeric)", 1, companyValue))
        fail("cannot enter the company");

    if (o.library.isEmpty())
        o.library =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libpcp_programacao.so"));
    void* lib = dlopen(o.library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) fail(std::string("cannot load the library: ") + dlerror());
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(lib, "Ex_F_ProgramacaoOrdemProducao"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !open || !libExit) fail("the library lacks one of its exports");

    int rc = 0;
    // Once the screen is shown: the steps, then the picture when one is asked for; a step that
    // cannot be done ends the run.
    std::unique_ptr<pcp::host_app::StepRunner> steps;
    auto afterShown = [&](auto finish) {
        steps = std::make_unique<pcp::host_app::StepRunner>(o.steps, [&, finish](bool stepsDone) {
            if (!stepsDone) rc = 1;
            if (!o.screenshot.isEmpty() && stepsDone && !saveScreenshot(o.screenshot)) rc = 1;
            if (!stepsDone || !o.screenshot.isEmpty()) finish();
        });
        steps->start();
    };
    // A run whose screen closed before its steps or its picture were done says so.
    auto endedEarly = [&] {
        const QString why = steps ? steps->stop() : QString();
        if (why.isEmpty() || (o.steps.isEmpty() && o.screenshot.isEmpty())) return;
        std::fprintf(stderr, "pcp-host: %s%s\n", qPrintable(why),
                     o.screenshot.isEmpty() ? "" : "; no picture was written");
        rc = 1;
    };
    try {
        if (!handOverParameters(conn, o)) fail("cannot hand over the session parameters");
        dbSync(nullptr, conn, nullptr);
        exec(conn, "ROLLBACK");
        if (o.modal) {
            // Every loop ends, those of dialogs opened by a click too.
            afterShown([] { QCoreApplication::exit(0); });
            open(nullptr, 1);
            endedEarly();
        } else {
            open(nullptr, 0);
            // Every loop ends, without closing the windows (which could ask about unsaved work).
            afterShown([] { QCoreApplication::exit(0); });
            // The run ends when no window of the library is left; a dialog closing (the
            // library's error dialog, say) while its screen is open is not the end. A screen that
            // could not open leaves nothing to wait for.
            pcp::host_app::quitWhenNoWindowIsShown(app);
            if (pcp::host_app::anyWindowShown()) {
                app.exec();
                endedEarly();
            } else {
                std::fprintf(stderr, "pcp-host: the screen did not open\n");
                rc = 1;
            }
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
