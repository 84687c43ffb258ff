#include "host/library.h"

#include "framework/accounting_inconsistencies.h"
#include "framework/search_dialogs.h"
#include "framework/search_dialogs_legacy.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "programming/programacao_ordem_producao.h"
#include "session/data_module.h"
#include "session/error_dialog.h"
#include "session/u_telva.h"

#include <QApplication>
#include <QPointer>

#include <cmath>
#include <cstdio>
#include <memory>

namespace pcp {
namespace {

// A QApplication of the library's own, made only when the host has none.
std::unique_ptr<QApplication>& ownApplication() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// Screens opened without waiting; LibExit destroys those still open.
QList<QPointer<QWidget>>& openScreens() {
    static QList<QPointer<QWidget>> screens;
    return screens;
}

// The library's session; fails when there is none (no DBSync, or it failed) instead of
// letting a statement connect anywhere by itself.
platform::db::Database& session() {
    TDataModule_Library* module = library().DataModule_Library;
    if (!module) throw platform::db::DbError(TDataModule_Library::semSessao());
    if (!module->Database1.connected()) throw platform::db::DbError(module->Database1.refuseOwnConnection);
    return module->Database1;
}

QString rawText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const platform::db::DbError& ex) {
        return ex.message();
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

bool isAbort(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const platform::ui::Abort&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool widgetsPossible() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void ReportFailure(std::exception_ptr e) noexcept {
    try {
        if (!e || isAbort(e)) return;
        if (widgetsPossible()) {
            if (TF_Erro* dialog = library().F_Erro) {
                if (dialog->Translate(e)) return;
            } else {
                TF_Erro own;
                if (own.Translate(e)) return;
            }
        }
    } catch (...) {
        // The dialog could not even be built: the raw text below.
    }
    try {
        const QString text = rawText(e);
        try {
            if (widgetsPossible()) {
                platform::ui::error(text);
                return;
            }
        } catch (...) {
        }
        std::fprintf(stderr, "pcp_programacao: %s\n", text.toLocal8Bit().constData());
    } catch (...) {
    }
}

void AtExport(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}

std::function<QDateTime()>& localClock() {
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

double DayCount(const QDateTime& dt) {
    static const QDate epoch(1899, 12, 30);
    const QTime t = dt.time();
    return double(epoch.daysTo(dt.date())) + (t.msecsSinceStartOfDay() / 86400000.0);
}

bool ClocksAgree(const QDateTime& server, const QDateTime& local) {
    const double s = DayCount(server), l = DayCount(local);
    // Compare in whole milliseconds so that exactly three hours is not lost to rounding.
    const auto ms = [](double days) { return std::llround(days * 86400000.0); };
    const long long tolerance = 3LL * 3600 * 1000;
    return !(ms(s) - tolerance > ms(l) || ms(s) + tolerance < ms(l));
}

void LibraryStartUp() {
    // Per-library initialisation: screens need an application object; use the host's when
    // it has one.
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "pcp_programacao";
        static char* argv[] = {name, nullptr};
        ownApplication() = std::make_unique<QApplication>(argc, argv);
    }
    registerAccountingInconsistencies();
    LibraryObjects& l = library();
    l.F_PesquisaGlobal = new TF_PesquisaGlobal();
    l.F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    l.F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    l.F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
    l.F_Erro = new TF_Erro();
    l.DataModule_Library = new TDataModule_Library();
    platform::db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void LibraryDBSync(pg_conn* conn) {
    LibraryObjects& l = library();
    if (!l.DataModule_Library) throw platform::db::DbError(TDataModule_Library::semSessao());
    if (!l.applicationWindow) {
        l.applicationWindow = new QWidget();
        l.applicationWindow->setObjectName(QStringLiteral("LibraryApplication"));
        l.applicationWindow->setAttribute(Qt::WA_QuitOnClose, false);
        // The library-wide dialogs are the application window's, like its screens: secondary
        // windows of the host, whose closing never ends the host's application.
        for (QWidget* d : std::initializer_list<QWidget*>{l.F_Erro, l.F_PesquisaGlobal, l.F_PesquisaGlobal2,
                                                          l.F_PesquisaGlobal5, l.F_PesquisaGlobal5Report}) {
            if (!d) continue;
            d->setParent(l.applicationWindow, d->windowFlags());
            d->setAttribute(Qt::WA_QuitOnClose, false);
        }
    }
    platform::ui::setExceptionHandler([](std::exception_ptr e) { ReportFailure(e); });
    platform::db::Database& db = l.DataModule_Library->Database1;
    db.closeDataSets();
    db.close();
    try {
        db.attach(conn);
        const QString parameters = LeParametrosSessao();
        db.detach();
        db.setParams(parameters.split(u'\n', Qt::SkipEmptyParts));
        db.attach(conn);
    } catch (...) {
        // A session that could not be taken over is not used half-adopted: the library stays
        // without one and says so when a screen is opened.
        try {
            db.close();
        } catch (...) {
        }
        throw;
    }
    bool ok = false;
    int language = db.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok) language = 1;
    l.DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
}

void LibraryOpenScreen(bool modal) {
    LibraryObjects& l = library();
    session();
    auto* screen = new TF_ProgramacaoOrdemProducao(l.applicationWindow);
    if (!modal) {
        screen->setAttribute(Qt::WA_DeleteOnClose);
        openScreens().append(screen);
        screen->show();
        return;
    }
    std::unique_ptr<TF_ProgramacaoOrdemProducao> owned(screen);
    const QDateTime server = DataHoraServidor();
    if (!ClocksAgree(server, localClock()())) {
        platform::ui::warning(QObject::tr("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    platform::ui::execModal(*screen);
}

void LibraryExit() {
    LibraryObjects& l = library();
    auto destroy = [](auto*& p) {
        auto* victim = p;
        p = nullptr;
        delete victim;
    };
    destroy(l.F_PesquisaGlobal);
    destroy(l.F_PesquisaGlobal2);
    destroy(l.F_PesquisaGlobal5);
    destroy(l.F_PesquisaGlobal5Report);
    destroy(l.F_Erro);
    destroy(l.DataModule_Library);
    platform::ui::setExceptionHandler({});
    for (const QPointer<QWidget>& s : openScreens())
        if (s) delete s.data();
    openScreens().clear();
    destroy(l.applicationWindow);
    // Per-library finalisation: only what the library made itself.
    ownApplication().reset();
}

} // namespace pcp
