// The library's lifecycle in process: start-up, DBSync's parameter handover and language,
// the clock check of the modal opening, and LibExit.
#include "framework/search_dialogs.h"
#include "framework/search_dialogs_legacy.h"
#include "host/library.h"
#include "platform/db/query.h"
#include "programming/programacao_ordem_producao.h"
#include "session/data_module.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include "platform/ui/abort.h"
#include "session/error_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;

namespace {

// Each test runs between one LibraryStartUp and one LibraryExit, with a host session that the
// fixture owns and the library borrows through LibraryDBSync. The library's objects, localClock()
// and translationFolder() are shared by the whole process, so a test that calls LibraryExit itself
// has to start the library again before TearDown exits it.
class LibraryTest : public ::testing::Test {
protected:
    // The translation folder is set before LibraryStartUp because the data module looks there when
    // it is constructed; an empty directory keeps files on the developer's machine out of the
    // results.
    void SetUp() override {
        host_ = pcp::test::connect();
        TDataModule_Library::translationFolder() = noFile_.path();
        LibraryStartUp();
    }
    // LibraryExit comes first, while host_ is still open, so that the status check can tell
    // whether the library closed a session it does not own. The real clock is put back because a
    // test may have replaced it for the whole process.
    void TearDown() override {
        LibraryExit();
        localClock() = [] { return QDateTime::currentDateTime(); };
        EXPECT_EQ(PQstatus(host_.get()), CONNECTION_OK); // the host's session survives
    }
    // Adds one row for LibraryDBSync to read; n_value carries the order. The texts go into the
    // statement as they are, so neither name nor value may contain a single quote.
    void sessionRow(const char* name, int order, const char* value) {
        execSql(host_.get(),
                std::string("INSERT INTO telva.telva_session (name, n_value, c_value) VALUES ('") + name +
                    "', " + std::to_string(order) + ", '" + value + "')");
    }
    platform::db::Database& db() { return library().DataModule_Library->Database1; }
    int language() { return library().DataModule_Library->siLangDispatcher_Main.activeLanguage(); }
    QWidget* openWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TF_ProgramacaoOrdemProducao*>(w) && w->isVisible()) return w;
        return nullptr;
    }

    QTemporaryDir noFile_;
    pcp::test::PgConnPtr host_;
};

TEST_F(LibraryTest, StartUpCreatesTheLibraryWideObjectsAndTheDateFormat) {
    const LibraryObjects& l = library();
    EXPECT_NE(l.F_PesquisaGlobal, nullptr);
    EXPECT_NE(l.F_PesquisaGlobal2, nullptr);
    EXPECT_NE(l.F_PesquisaGlobal5, nullptr);
    EXPECT_NE(l.F_PesquisaGlobal5Report, nullptr);
    EXPECT_NE(l.F_Erro, nullptr);
    ASSERT_NE(l.DataModule_Library, nullptr);
    EXPECT_FALSE(l.DataModule_Library->cxLocalizer.isActive()); // no translation file: no error
    EXPECT_EQ(platform::db::Database::find("data_base"), &db());
    EXPECT_FALSE(db().connected());
}

TEST_F(LibraryTest, DBSyncAdoptsTheParametersInOrderAndConsumesThem) {
    // The rows go in as 3, 1, 2, and the expected order is neither that nor the alphabetical one,
    // so only sorting by n_value gives SERVER NAME, LANGUAGE, DEFAULT COMPANY.
    sessionRow("*BDE*DEFAULT COMPANY", 3, "5");
    sessionRow("*BDE*SERVER NAME", 1, "X");
    sessionRow("*BDE*LANGUAGE", 2, "3");
    sessionRow("OUTRO", 0, "fica");
    LibraryDBSync(host_.get());
    EXPECT_EQ(db().params(), (QStringList{"SERVER NAME=X", "LANGUAGE=3", "DEFAULT COMPANY=5"}));
    EXPECT_EQ(language(), 3);
    EXPECT_TRUE(db().adopted());
    EXPECT_EQ(queryValue(host_.get(), "SELECT count(*) FROM telva.telva_session WHERE name LIKE '*BDE*%'"),
              "0");
    EXPECT_EQ(queryValue(host_.get(), "SELECT count(*) FROM telva.telva_session"), "1");

    // Statements of the library now run in the host's own session.
    execSql(host_.get(), "SET application_name = 'host-session'");
    // The query names no connection. application_name belongs to one session, so reading back the
    // value set through host_ proves that both use the same one.
    platform::db::Query q;
    q.sql() << "SELECT current_setting('application_name') AS app";
    q.open();
    EXPECT_EQ(q.field(0).asString(), "host-session");

    // A second DBSync without new rows leaves no parameters and Portuguese.
    LibraryDBSync(host_.get());
    // The first call deleted the marked rows, so this one finds only OUTRO: the list is emptied
    // rather than kept, and the language drops from 3 to 1.
    EXPECT_TRUE(db().params().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_F(LibraryTest, ParameterNamesLoseEveryMarkerAndBadLanguagesFallBack) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> rows;
        QStringList params;
        int language;
    };
    // Both markers go from the first name, which leaves AB. The languages abc and 9 stay in the
    // parameters as written but select 1; the 9 follows a round that set 2, so the fallback has to
    // replace the earlier language.
    const Case cases[] = {
        {{{"*BDE*A*BDE*B", "1"}}, {"AB=1"}, 1},
        {{{"*BDE*LANGUAGE", "abc"}}, {"LANGUAGE=abc"}, 1},
        {{{"*BDE*LANGUAGE", "2"}}, {"LANGUAGE=2"}, 2},
        {{{"*BDE*LANGUAGE", "9"}}, {"LANGUAGE=9"}, 1},
        {{}, {}, 1},
    };
    for (const Case& c : cases) {
        int order = 0;
        for (const auto& [name, value] : c.rows)
            sessionRow(name, ++order, value);
        LibraryDBSync(host_.get());
        EXPECT_EQ(db().params(), c.params);
        EXPECT_EQ(language(), c.language) << c.params.join(',').toStdString();
    }
}

TEST_F(LibraryTest, ChangingTheLanguageRetranslatesOpenScreens) {
    LibraryDBSync(host_.get());
    pcp::test::ScriptedMessages messages;
    LibraryOpenScreen(false);
    QWidget* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Programação de Produção"));
    auto& dispatcher = library().DataModule_Library->siLangDispatcher_Main;
    // The same window is kept across all three changes: its title has to change in place, without
    // the screen being opened again.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(w->windowTitle(), "Production Programming");
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Programación de Producción"));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Programação de Produção"));
}

TEST(ClockCheck, ToleranceOfThreeHoursIncludesItsEnds) {
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0));
    struct Case {
        qint64 serverAheadSecs;
        bool agree;
    };
    // The limit is 3 * 3600 = 10800 seconds either way: 10800 agrees and 10860 does not, while the
    // seconds between are left untested. The last case is the same time of day one day later,
    // which must fail because the date counts too.
    const Case cases[] = {
        {0, true},     {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 60, false}, {-(3 * 3600 + 60), false},
        {86400, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ClocksAgree(local.addSecs(c.serverAheadSecs), local), c.agree) << c.serverAheadSecs;
}

TEST_F(LibraryTest, ModalOpeningWithClocksApartWarnsAndShowsNothing) {
    LibraryDBSync(host_.get());
    // Moves only the local side: the server still gives the real time, so the two are about 86400
    // seconds apart against the 10800 allowed.
    localClock() = [] { return QDateTime::currentDateTime().addDays(1); };
    pcp::test::ScriptedMessages messages;
    pcp::test::ScriptedModal modal;
    messages.expect(MessageKind::Warning,
                    QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."));
    LibraryOpenScreen(true);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(openWindow(), nullptr);
}

TEST_F(LibraryTest, ModalOpeningWithClocksCloseShowsTheScreenAndDestroysIt) {
    LibraryDBSync(host_.get());
    pcp::test::ScriptedModal modal;
    // Clears itself when the dialog is destroyed, which lets the test ask about the dialog after
    // LibraryOpenScreen has returned; a plain pointer could not tell.
    QPointer<QDialog> shown;
    modal.expect([&](QDialog& d) {
        shown = &d;
        EXPECT_TRUE(qobject_cast<TF_ProgramacaoOrdemProducao*>(&d));
        return int(QDialog::Accepted);
    });
    LibraryOpenScreen(true);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_TRUE(shown.isNull()); // destroyed before returning
}

TEST_F(LibraryTest, NonModalOpeningMakesNoClockCheck) {
    LibraryDBSync(host_.get());
    localClock() = [] { return QDateTime::currentDateTime().addDays(1); };
    pcp::test::ScriptedMessages messages; // any message would fail the test
    LibraryOpenScreen(false);
    QPointer<QWidget> w = openWindow();
    ASSERT_FALSE(w.isNull());
    LibraryExit();
    EXPECT_TRUE(w.isNull()); // LibExit destroys screens still open
    LibraryStartUp();        // TearDown exits again
}

TEST_F(LibraryTest, OwnConnectionTakesTheDefaultCompanyOrOne) {
    struct Case {
        QString company;
        QString expected;
    };
    const Case cases[] = {{"5", "5"}, {"abc", "1"}, {"", "1"}};
    for (const Case& c : cases) {
        platform::db::Database& d = db();
        // The after-connect actions belong to a new connection, so the previous round's is closed
        // first; otherwise the new company would not be applied.
        d.close();
        // The library itself never opens a session: these are the after-connect actions of a
        // module allowed to.
        d.refuseOwnConnection.clear();
        QStringList params{QStringLiteral("SERVER NAME=") +
                           QString::fromStdString(pcp::test::conninfo("planejador1"))};
        if (!c.company.isEmpty()) params << QStringLiteral("DEFAULT COMPANY=") + c.company;
        d.setParams(params);
        platform::db::Query q;
        // current_user follows SET ROLE, unlike session_user, so it shows telva_user once the role
        // is enabled although the login is planejador1.
        q.sql() << "SELECT telva.pkg_telva__get_empresa() AS empresa, current_user AS papel";
        q.open(); // opens the connection by itself and runs the after-connect actions
        EXPECT_EQ(q.fieldByName("empresa").asString(), c.expected) << c.company.toStdString();
        EXPECT_EQ(q.fieldByName("papel").asString(), "telva_user");
        q.close();
    }
}

const QString kNoSession = QString::fromUtf8(
    "A biblioteca não recebeu a sessão do banco de dados do sistema (DBSync); nenhuma conexão foi aberta.");

// Not even a usable connection string in the parameters makes the library open a session of
// its own; without DBSync, opening the screen fails with the reason and shows nothing.
TEST_F(LibraryTest, WithoutDBSyncNothingConnects) {
    // The same form of connection string does connect in the test above, so what stops the query
    // here is the refusal and not a bad address.
    db().setParams(
        {QStringLiteral("SERVER NAME=") + QString::fromStdString(pcp::test::conninfo("planejador1"))});
    platform::db::Query q;
    q.sql() << "SELECT 1";
    try {
        q.open();
        ADD_FAILURE() << "the statement ran";
    } catch (const platform::db::DbError& e) {
        EXPECT_EQ(e.message(), kNoSession);
    }
    EXPECT_FALSE(db().connected());
    // Both ways of opening let the DbError out of LibraryOpenScreen; turning it into a dialog is
    // AtExport's work.
    for (bool modal : {false, true}) {
        try {
            LibraryOpenScreen(modal);
            ADD_FAILURE() << "the screen opened";
        } catch (const platform::db::DbError& e) {
            EXPECT_EQ(e.message(), kNoSession);
        }
        EXPECT_EQ(openWindow(), nullptr);
    }
}

// A DBSync that fails keeps no half-adopted session: the library is left without one.
TEST_F(LibraryTest, AFailedDBSyncLeavesTheLibraryWithoutASession) {
    // Adopts a good session first, so that the failure has one to drop: afterwards the library
    // must hold neither this one nor the new one.
    LibraryDBSync(host_.get());
    // Logs in without enabling telva_user, and so lacks the right to read the parameters. It is
    // closed when the test ends, before TearDown calls LibraryExit, so the library must not be
    // holding it by then.
    auto withoutRole = pcp::test::connect("planejador1");
    EXPECT_THROW(LibraryDBSync(withoutRole.get()), platform::db::DbError);
    EXPECT_FALSE(db().connected());
    EXPECT_EQ(PQtransactionStatus(withoutRole.get()), PQTRANS_IDLE);
}

// Whatever fails under an export is shown, through the error dialog or else as raw text, and
// never leaves it.
TEST_F(LibraryTest, AFailureAtAnExportIsShownAndNeverLeavesIt) {
    const QString raw = QStringLiteral("ERROR:  division by zero");
    // How the error dialog behaves in a case: it is shown and answered, it throws while being
    // shown, or it has been deleted beforehand.
    enum class Dialog { Shows, Fails, Missing };
    struct Case {
        const char* name;
        std::function<void()> work;
        Dialog dialog;
        QString dialogText; // what the error dialog shows, when it is reached
        QString plainText;  // the raw text of a plain message, when one is expected
    };
    // An empty dialogText or plainText means that nothing of that kind is expected. In the second
    // case both are raw: the dialog is reached, throws, and the plain message must then carry the
    // first error, not the dialog's own. The thrown 42 carries no message for the dialog, so a
    // fixed text is shown plainly.
    const Case cases[] = {
        {"the error dialog shows it", [&] { throw platform::db::DbError(raw); }, Dialog::Shows, raw, {}},
        {"the dialog fails: the raw text", [&] { throw platform::db::DbError(raw); }, Dialog::Fails, raw,
         raw},
        {"no error dialog: one is built",
         [&] { throw std::runtime_error("falhou"); },
         Dialog::Missing,
         "falhou",
         {}},
        {"not an exception object",
         [] { throw 42; },
         Dialog::Shows,
         {},
         QString::fromUtf8("Erro desconhecido.")},
        {"the silent abort shows nothing", [] { platform::ui::silentAbort(); }, Dialog::Shows, {}, {}},
        {"nothing fails", [] {}, Dialog::Shows, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pcp::test::ScriptedMessages messages;
        pcp::test::ScriptedModal modal;
        // exchange sets the global to null before the delete, so AtExport finds no dialog rather
        // than a pointer to a destroyed one.
        if (c.dialog == Dialog::Missing) delete std::exchange(library().F_Erro, nullptr);
        if (!c.dialogText.isEmpty()) {
            modal.expect([&](QDialog& d) -> int {
                EXPECT_EQ(d.objectName(), "F_Erro");
                EXPECT_EQ(d.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), c.dialogText);
                if (c.dialog == Dialog::Fails) throw std::runtime_error("the dialog cannot be shown");
                return TF_Erro::mrOk;
            });
        }
        if (!c.plainText.isEmpty()) messages.expect(MessageKind::Error, c.plainText);
        AtExport(c.work);
        if (c.dialog == Dialog::Missing) library().F_Erro = new TF_Erro();
    }
}

// The error dialog, like the library's screens and search dialogs, belongs to the library's
// application window: closing it, while a screen is open, never ends the host's application,
// even for a host that quits on its last window closed.
TEST_F(LibraryTest, ClosingTheErrorDialogNeverEndsTheHostsApplication) {
    LibraryDBSync(host_.get());
    const LibraryObjects& l = library();
    ASSERT_NE(l.applicationWindow, nullptr);
    // Each dialog has a parent yet remains a window of its own; with WA_QuitOnClose off, Qt leaves
    // it out when deciding whether the last window has closed.
    for (QWidget* d : std::initializer_list<QWidget*>{l.F_Erro, l.F_PesquisaGlobal, l.F_PesquisaGlobal2,
                                                      l.F_PesquisaGlobal5, l.F_PesquisaGlobal5Report}) {
        EXPECT_EQ(d->parentWidget(), l.applicationWindow) << d->metaObject()->className();
        EXPECT_TRUE(d->isWindow());
        EXPECT_FALSE(d->testAttribute(Qt::WA_QuitOnClose));
    }
    LibraryOpenScreen(false);
    ASSERT_NE(openWindow(), nullptr);
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);
    pcp::test::ScriptedModal modal;
    QString shown;
    modal.expect([&](QDialog& d) {
        shown = d.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        d.close(); // the user closes it
        return TF_Erro::mrOk;
    });
    // Quitting on the last window only matters inside exec(), so the failure is raised from a
    // timer once the loop runs. If closing the dialog ended the loop, exec() would return 0; if
    // not, the second timer ends it at 300 ms with 7.
    QTimer fail, end;
    fail.setSingleShot(true);
    end.setSingleShot(true);
    QObject::connect(&fail, &QTimer::timeout,
                     [] { AtExport([] { throw platform::db::DbError(QStringLiteral("falhou")); }); });
    QObject::connect(&end, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    fail.start(0);
    end.start(300);
    EXPECT_EQ(QApplication::exec(), 7); // ended here, not by the dialog's closing
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    EXPECT_EQ(shown, "falhou");
    EXPECT_NE(openWindow(), nullptr);
}

TEST_F(LibraryTest, SetEmpresaChangesTheSessionCompany) {
    LibraryDBSync(host_.get());
    library().DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(queryValue(host_.get(), "SELECT telva.pkg_telva__get_empresa()"), "2");
}

TEST_F(LibraryTest, TheGridTranslationFileBesideTheHostIsLoaded) {
    QTemporaryDir dir;
    QFile f(dir.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two sections give the same key different texts, so the result shows that the Portuguese one
    // is chosen, although it comes second.
    f.write("[English]\nExpandAll=Expand all\n[Portuguese (Brazil)]\nExpandAll=Expandir tudo\n");
    f.close();
    TDataModule_Library::translationFolder() = dir.path();
    // A second data module is built because the library's own looked for the file during SetUp,
    // when the folder was empty.
    TDataModule_Library module;
    EXPECT_TRUE(module.cxLocalizer.isActive());
    EXPECT_EQ(module.cxLocalizer.text("ExpandAll"), "Expandir tudo");
}

} // namespace
