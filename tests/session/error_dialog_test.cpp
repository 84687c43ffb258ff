// The error dialog as the library's exception handler: ordinary errors translated by the
// database, errors of the online accounting listed on their own screen and cleared, and a
// handler that never raises whatever fails under it.
#include "framework/accounting_inconsistencies.h"
#include "platform/db/query.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "session/error_dialog.h"
#include "tests/session/u_telva_fixture.h"
#include "tests/support/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>

using namespace pcp;
using pcp::test::ScriptedMessages;
using pcp::test::ScriptedModal;
using platform::db::DbError;
using platform::db::Query;

namespace {

// Sent to the database through raising(), this text comes back with the "ERROR:  " prefix that
// PostgreSQL's client library adds. Tests that build a DbError by hand must therefore put the
// prefix on themselves.
const QString kCtbError = QStringLiteral("CTB_ONLINE: lote 12 sem conta contábil");

// The fixture makes dialog_ the installed exception handler. A test first queues on modal_ what
// the next dialog must show and how to close it, then provokes an error. The dialog opens and
// closes inside that failing call, so state is checked afterwards. An expectation queued after the
// failing call would come too late.
class ErrorDialogTest : public pcp::test::UTelvaTest {
protected:
    // The base set-up comes first because exec() needs its session. Company 7 is inserted outside
    // a test transaction, so it is committed and may survive from an earlier run, which is why the
    // insert tolerates a conflict.
    void SetUp() override {
        UTelvaTest::SetUp();
        pcp::registerAccountingInconsistencies();
        platform::ui::setExceptionHandler([this](std::exception_ptr e) { dialog_.Translate(e); });
        exec("INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Frigorífico Vale do "
             "Taquari')"
             " ON CONFLICT (codigo_empresa) DO NOTHING;"
             "SELECT telva.pkg_telva__set_empresa(7)");
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is removed before the base tears down
        // the session and before dialog_ is destroyed.
        platform::ui::setExceptionHandler({});
        UTelvaTest::TearDown();
    }

    // A statement of a screen that fails: its error reaches the installed handler.
    static void failingStatement(const QString& sql) {
        // guarded() swallows the exception after passing it to the handler and returns false, so a
        // true result would mean that the statement had succeeded.
        EXPECT_FALSE(platform::ui::guarded([&] {
            Query q;
            q.sql() << sql;
            q.execSql();
        }));
    }
    // The text lands inside a quoted literal that is also RAISE's format string. A single quote
    // would end the literal and a percent sign would ask for an argument, so neither may appear in
    // it.
    static QString raising(const QString& text) {
        return QStringLiteral("DO $$BEGIN RAISE EXCEPTION '%1'; END$$").arg(text);
    }
    // An inconsistency in the session's pending list, as the accounting records it.
    void registra(const std::string& data, const std::string& chave, const std::string& especie,
                  const std::string& descricao) {
        // Values are joined into the SQL unescaped, so they must contain no single quotes. The
        // document number is built from the key: "B-2" becomes "NF B-2", which the report test
        // looks for.
        exec("SELECT telva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(7, '" + data + "', '" +
             chave + "', '" + especie + "', 'NF " + chave + "', '" + descricao + "')");
    }
    // Counts the whole table, whatever the session, whereas pendingRows() is limited to the
    // current session.
    std::string listedRows() { return value("SELECT count(*) FROM telva_fis.inconsistencia_contabilizacao"); }
    std::string pendingRows() {
        return value("SELECT count(*) FROM telva_sessao.inconsistencia_pendente WHERE sessao = "
                     "telva_sessao.sessao_id()");
    }
    // Taken from the server's clock so that it agrees with the period the screen shows even if the
    // client's date differs.
    std::string today() { return value("SELECT to_char(telva.sysdate(), 'DD/MM/YYYY')"); }

    // The next modal dialog must be the error dialog showing `shown`; it is closed with OK.
    void expectErrorDialog(const QString& shown, const QString& technical) {
        // The strings are captured by value because the callback runs after this method has
        // returned, when the caller's temporaries may be gone.
        modal_.expect([this, shown, technical](QDialog& d) {
            // Comparing addresses tells the error dialog apart from the inconsistencies screen,
            // which is also a QDialog and would reach the same callback.
            EXPECT_EQ(&d, &dialog_);
            EXPECT_EQ(dialog_.Memo1->toPlainText(), shown);
            EXPECT_EQ(dialog_.sMensagemTecnica, technical);
            QTest::mouseClick(dialog_.SpeedButton1, Qt::LeftButton);
            return d.result();
        });
    }

    // One dialog serves every error of a test, so text left by an earlier error would be noticed
    // in the next.
    TF_Erro dialog_;
    ScriptedModal modal_;
    ScriptedMessages messages_;
};

TEST_F(ErrorDialogTest, IsABorderlessModalMessageWithItsMenu) {
    EXPECT_TRUE(dialog_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog_.isModal());
    EXPECT_EQ(dialog_.windowTitle(), "Mensagem");
    EXPECT_TRUE(dialog_.Memo1->isReadOnly());
    EXPECT_EQ(dialog_.Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(dialog_.SpeedButton1->text(), "&OK");
    // The comparison is by pointer and position, so it fixes the order of the menu as well as its
    // contents.
    EXPECT_EQ(dialog_.PopupMenu1->actions(),
              (QList<QAction*>{dialog_.Copiarinformaestcnicas1, dialog_.Fechar1}));
    EXPECT_EQ(dialog_.Copiarinformaestcnicas1->text(), QString::fromUtf8("Copiar informações técnicas"));
    EXPECT_EQ(dialog_.Fechar1->text(), "Fechar");
    EXPECT_EQ(dialog_.Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_FALSE(dialog_.Image1->pixmap().isNull());
    // rect() starts at 0,0, so equality means that the picture covers the dialog from corner to
    // corner.
    EXPECT_EQ(dialog_.Image1->geometry(), dialog_.rect());
    EXPECT_FALSE(dialog_.Image2->pixmap().isNull());
}

TEST_F(ErrorDialogTest, TwoOrdinaryErrorsInARowShowOnlyTheSecondTranslatedMessage) {
    const QString first = QStringLiteral("ERROR:  division by zero");
    expectErrorDialog(QString::fromUtf8("Divisão por zero."), first);
    failingStatement(QStringLiteral("SELECT 1/0"));

    // Closed with Enter this time; the new message and technical text replace the old ones.
    modal_.expect([this](QDialog& d) {
        // Qt matches a shortcut against the active window, and Enter works here as the shortcut of
        // Fechar1, so the dialog must be active before the key is sent.
        QApplication::setActiveWindow(&d);
        // Integer centres round when a width is even, hence the tolerance of one pixel.
        EXPECT_LE(std::abs(d.geometry().center().x() - d.screen()->availableGeometry().center().x()), 1);
        EXPECT_EQ(dialog_.Memo1->toPlainText(), QString::fromUtf8("Quantidade inválida no item 3"));
        // An error from RAISE carries a CONTEXT line after the message, so only the beginning can
        // be compared. The division error has no such line and is compared whole.
        EXPECT_TRUE(
            dialog_.sMensagemTecnica.startsWith(QString::fromUtf8("ERROR:  Quantidade inválida no item 3")));
        EXPECT_FALSE(dialog_.sMensagemTecnica.contains(QLatin1String("division")));
        QTest::keyClick(dialog_.Memo1, Qt::Key_Return);
        // Checked before the callback returns, so it is the key press that closed the dialog.
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    failingStatement(raising(QString::fromUtf8("Quantidade inválida no item 3")));
    EXPECT_EQ(modal_.count(), 2);
    // Closing with Enter must give the same result code as the OK button.
    EXPECT_EQ(dialog_.result(), TF_Erro::mrOk);
}

TEST_F(ErrorDialogTest, CopiedTechnicalInformationHasItsFiveParts) {
    struct Case {
        QString raw;
        QString shown;
    };
    // For the first case the clipboard holds the first heading, "Divisão por zero.", a blank line,
    // the second heading and the raw text. For the second case nothing stands between the first
    // heading and the blank line, but the layout is the same.
    const Case cases[] = {
        {QStringLiteral("ERROR:  division by zero"), QString::fromUtf8("Divisão por zero.")},
        // The database makes nothing of it: the second part is empty, the five parts remain.
        {QStringLiteral("ERROR:  \nDETAIL:  sem texto"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        // Emptied for each case so that text copied by the previous one cannot satisfy the check.
        QApplication::clipboard()->clear();
        modal_.expect([&](QDialog& d) {
            EXPECT_EQ(dialog_.Memo1->toPlainText(), c.shown);
            dialog_.Copiarinformaestcnicas1->trigger();
            dialog_.Fechar1->trigger();
            return d.result();
        });
        // Calling Translate directly keeps the raw text exactly as written, with no context lines
        // from the server.
        dialog_.Translate(std::make_exception_ptr(DbError(c.raw)));
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QString::fromUtf8("****** Mensagem Exibida ******\n") + c.shown +
                      QString::fromUtf8("\n\n****** Mensagem Técnica ******\n") + c.raw + "\n");
    }
}

TEST_F(ErrorDialogTest, AccountingErrorListsTheInconsistenciesAndClearsThem) {
    exec("BEGIN"); // the caller's transaction, opened on the session as the host does
    // This uncommitted name serves as a marker: only a reader on the caller's own session can see
    // it, and it disappears if the transaction is lost.
    exec("UPDATE telva_fis.empresa SET razao_social = 'Frigorífico Nova Razão' WHERE codigo_empresa = 7");
    // Longer than the 250 characters that the grid is expected to show.
    const std::string longo(300, 'x');
    // Registered out of order on purpose. A-1 is a day earlier and comes first; C-3 and B-2 share
    // a date, so CTE goes before NFE.
    registra("2025-11-05 10:00:00", "B-2", "NFE", "Conta contábil não informada");
    registra("2025-11-04 08:30:00", "A-1", "NFS", longo);
    registra("2025-11-05 10:00:00", "C-3", "CTE", "Centro de custo inativo");
    // A marker to show that the accounting path leaves the technical text of the previous error
    // alone.
    dialog_.sMensagemTecnica = QStringLiteral("anterior");

    modal_.expect([&](QDialog& d) {
        auto* screen = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(&d);
        EXPECT_NE(screen, nullptr);
        // An EXPECT does not stop the callback, and an ASSERT cannot be used in a function that
        // returns a value, so the null case leaves here by hand.
        if (!screen) return 0;
        EXPECT_FALSE(dialog_.isVisible());
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
        EXPECT_EQ(screen->B_Imprime->text(), "&Imprime");
        EXPECT_EQ(screen->B_Imprime->toolTip(), QString::fromUtf8("Imprimir o relatório"));
        EXPECT_EQ(screen->B_Sair->text(), "&Sair");
        // The new name proves that the screen reads inside the caller's transaction, and the
        // capital Ã that upper-casing covers accented letters.
        EXPECT_EQ(screen->sEmpresaContabil, QString::fromUtf8("FRIGORÍFICO NOVA RAZÃO"));
        // The rows are dated November 2025, yet both ends of the period are today: it comes from
        // the server clock, not from the data.
        EXPECT_EQ(screen->sPeriodoContabil.toStdString(), today() + " a " + today());

        platform::ui::DataGrid* grid = screen->DBGrid1;
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titles, QString::fromUtf8("Empresa,Data,Chave,Espécie,Documento,Descrição").split(','));
        EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        QStringList chaves;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            chaves << grid->model()->index(r, 2).data().toString();
        EXPECT_EQ(chaves, (QStringList{"A-1", "C-3", "B-2"})); // by date, then species
        // Row 0 is A-1, whose 300 characters are cut to 250 in the grid.
        EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QString(250, 'x'));
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "7");

        EXPECT_EQ(screen->FooterEmpresa->text(), "Total:3");
        // Both positions are converted to the screen's coordinates, since the footer and the
        // grid's viewport have different origins. Equality means that the total sits exactly under
        // the first column.
        const int footerX = screen->FooterEmpresa->mapTo(screen, QPoint(0, 0)).x();
        const int columnX = grid->viewport()->mapTo(screen, QPoint(grid->columnViewportPosition(0), 0)).x();
        EXPECT_EQ(footerX, columnX);
        QTest::mouseClick(screen->B_Sair, Qt::LeftButton);
        return d.result();
    });
    // An error normally leaves a PostgreSQL transaction refusing every statement until a rollback.
    // The queries below therefore also show that the failure did not cost the caller its
    // transaction.
    failingStatement(raising(kCtbError));

    EXPECT_EQ(modal_.count(), 1);
    EXPECT_EQ(dialog_.sMensagemTecnica, "anterior");
    EXPECT_EQ(listedRows(), "0");
    EXPECT_EQ(pendingRows(), "0");
    // In the caller's transaction, which stays open and usable; nothing of it committed.
    EXPECT_TRUE(db_.inTransaction());
    EXPECT_EQ(value("SELECT razao_social FROM telva_fis.empresa WHERE codigo_empresa = 7"),
              "Frigorífico Nova Razão");
    // Still the old name here, so neither the failed statement nor the handler committed the
    // caller's work.
    EXPECT_EQ(committed("SELECT razao_social FROM telva_fis.empresa WHERE codigo_empresa = 7"),
              "Frigorífico Vale do Taquari");
    db_.rollback();
}

TEST_F(ErrorDialogTest, FooterCountsWithThousandsSeparators) {
    struct Case {
        int rows;
        const char* footer;
    };
    // 1234 is the case that needs a separator, a dot as in Portuguese; 1 shows that small totals
    // get none.
    for (const Case& c : {Case{1, "Total:1"}, Case{1234, "Total:1.234"}}) {
        // One statement calls the routine once per generated number, and the number serves as the
        // key, so the keys are distinct.
        exec("SELECT telva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(7, telva.sysdate(), "
             "g::text,"
             " 'NFE', 'NF', 'Sem conta') FROM generate_series(1, " +
             std::to_string(c.rows) + ") g");
        modal_.expect([&](QDialog& d) {
            auto* screen = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(&d);
            // If another dialog opens, the empty string fails the comparison instead of a null
            // pointer being followed.
            EXPECT_EQ(screen ? screen->FooterEmpresa->text() : QString(), c.footer);
            return 0;
        });
        dialog_.Translate(std::make_exception_ptr(DbError("ERROR:  " + kCtbError)));
        // Also a condition for the next round: a row left behind would make its total 1.235.
        EXPECT_EQ(pendingRows(), "0");
    }
}

TEST_F(ErrorDialogTest, AccountingErrorWithNothingRecordedIsShownAsAnOrdinaryError) {
    // A stand-in for the clearing routine tells whether the clearing block ran, and when.
    exec("BEGIN"); // the caller's transaction, opened on the session as the host does
    // The rename, the replacement function and the temporary table all belong to the open
    // transaction, so the final rollback restores the original routine.
    exec(
        "CREATE TEMP TABLE chamadas (rotina text);"
        "ALTER FUNCTION telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RENAME TO zera_original;"
        "CREATE FUNCTION telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void"
        " LANGUAGE sql AS $$INSERT INTO pg_temp.chamadas VALUES ('zera')$$");
    modal_.expect([this](QDialog& d) {
        EXPECT_EQ(&d, &dialog_);
        EXPECT_EQ(dialog_.Memo1->toPlainText(), kCtbError);
        EXPECT_EQ(dialog_.sMensagemTecnica.section('\n', 0, 0), "ERROR:  " + kCtbError);
        // Queried while the dialog is open, so clearing came before showing. Exactly one "zera"
        // means one call: two would give "zera,zera", and none would give null.
        EXPECT_EQ(value("SELECT string_agg(rotina, ',') FROM pg_temp.chamadas"), "zera");
        return TF_Erro::mrOk;
    });
    failingStatement(raising(kCtbError));
    EXPECT_EQ(modal_.count(), 1);
    db_.rollback();
}

TEST_F(ErrorDialogTest, FailuresUnderTheHandlerShowTheRawMessageAndNeverEscape) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString raw;
    };
    const QString ordinary = QStringLiteral("ERROR:  division by zero");
    const QString accounting = "ERROR:  " + kCtbError;
    // The pending row matters: without it, a failure could not be told from the case where nothing
    // was recorded.
    const auto gravaFails = [this] {
        exec("BEGIN"); // the caller's transaction, opened on the session as the host does
        registra("2025-11-05 10:00:00", "A-1", "NFE", "Sem conta");
        exec("ALTER FUNCTION telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RENAME TO "
             "grava_original");
    };
    // exec() runs the failing statement directly on the session, which leaves the transaction
    // aborted, so any query made by the handler is refused.
    const auto abortedTransaction = [this] {
        exec("BEGIN");
        EXPECT_THROW(exec("SELECT 1/0"), std::runtime_error);
    };
    // A second connection ends the first one's server process. The session is not told and finds
    // out on its next use.
    const auto lostConnection = [this] {
        auto other = pcp::test::connect();
        pcp::test::execSql(other.get(),
                           "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host_.get())) + ")");
    };
    const Case cases[] = {
        {"accounting block fails", gravaFails, accounting},
        {"aborted transaction, ordinary error", abortedTransaction, ordinary},
        {"aborted transaction, accounting error", abortedTransaction, accounting},
        {"lost connection, ordinary error", lostConnection, ordinary},
        {"lost connection, accounting error", lostConnection, accounting},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output, as the checks are shared by all five.
        SCOPED_TRACE(c.name);
        // A session of its own for each case.
        db_.detach();
        host_ = pcp::test::connect();
        db_.attach(host_.get());
        c.setUp();
        // Local to the round, so its count starts at zero and must be exactly one for each case.
        ScriptedModal modal;
        modal.expect([&](QDialog& d) {
            EXPECT_EQ(&d, &dialog_);
            // With a working session the division error would read "Divisão por zero."; here the
            // raw text with its prefix is the fallback for a translation that cannot be obtained.
            EXPECT_EQ(dialog_.Memo1->toPlainText(), c.raw);
            EXPECT_EQ(dialog_.sMensagemTecnica, c.raw);
            return TF_Erro::mrOk;
        });
        EXPECT_NO_THROW(dialog_.Translate(std::make_exception_ptr(DbError(c.raw))));
        EXPECT_EQ(modal.count(), 1);
    }
}

TEST_F(ErrorDialogTest, ClearingRunsWhenRecordingOrTheScreenFails) {
    const char* breakers[] = {
        // The recording block fails.
        "ALTER FUNCTION telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RENAME TO "
        "grava_original",
        // The screen fails while it is being created (its period needs the server clock).
        "ALTER FUNCTION telva.sysdate() RENAME TO sysdate_original",
    };
    for (const char* breaker : breakers) {
        SCOPED_TRACE(breaker);
        exec("BEGIN"); // the caller's transaction, opened on the session as the host does
        // Registered before the break, so there is a pending row for the clearing to remove.
        registra("2025-11-05 10:00:00", "A-1", "NFE", "Sem conta");
        exec(breaker);
        modal_.expect([this](QDialog& d) {
            EXPECT_EQ(&d, &dialog_);
            // The prefix shows that this is the raw message, unlike the case with nothing
            // recorded, where the text appears without it. Context lines after the first are
            // ignored.
            EXPECT_EQ(dialog_.Memo1->toPlainText().section('\n', 0, 0), "ERROR:  " + kCtbError);
            return TF_Erro::mrOk;
        });
        failingStatement(raising(kCtbError));
        EXPECT_EQ(pendingRows(), "0");
        EXPECT_EQ(listedRows(), "0");
        EXPECT_TRUE(db_.inTransaction());
        // Restores the renamed function, so the next round breaks one thing alone.
        db_.rollback();
    }
}

TEST_F(ErrorDialogTest, TheSilentAbortIsNeverShown) {
    // guarded() still reports false, so the caller knows that the action stopped although nothing
    // was displayed.
    EXPECT_FALSE(platform::ui::guarded([] { platform::ui::silentAbort(); }));
    dialog_.Translate(std::make_exception_ptr(platform::ui::Abort()));
    EXPECT_EQ(modal_.count(), 0);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ErrorDialogTest, ReportPrintsTheHeaderEveryRowAndTheWholeDescription) {
    QStringList words;
    // Padding to two digits keeps the words distinct under a substring search: "palavra1" would
    // also be found inside "palavra10". Together they make 599 characters, far beyond the grid's
    // 250.
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("palavra%1").arg(i, 2, 10, QLatin1Char('0'));
    registra("2025-11-04 08:30:00", "A-1", "NFS", words.join(' ').toStdString());
    registra("2025-11-05 10:00:00", "B-2", "NFE", "Conta contábil não informada");
    // No error passes through the handler here, so the test does the recording step itself before
    // creating the screen.
    exec("SELECT telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");

    TF_ProcessarContabilizacaoInconsistencia screen;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    screen.writeReportPdf(pdf);
    QProcess pdftotext;
    // The tool must be installed on the machine. -layout keeps the columns side by side, which the
    // heading check relies on, and "-" sends the text to standard output.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());

    const QString hoje = QString::fromStdString(today());
    for (const QString& expected :
         {QString::fromUtf8("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("FRIGORÍFICO VALE DO TAQUARI"), QString::fromUtf8("Período:"), hoje + " a " + hoje,
          QStringLiteral("NF B-2"), QString::fromUtf8("Conta contábil não informada"),
          QStringLiteral("Telva - Sistemas Corporativos - RB"), QString::fromUtf8("Emissão:"),
          QStringLiteral("Pag.:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Catches a label that was printed with a dash in place of its value.
    EXPECT_FALSE(text.contains(QRegularExpression(QString::fromUtf8("(Empresa|Período):\\s+-"))));
    // Every word of the long description, in order, over as many lines as it took.
    qsizetype at = 0;
    for (const QString& w : words) {
        // The search resumes at the previous word, so a word out of order is not found and gives
        // -1, which the assertion stops before it is used as a start. Line breaks between words do
        // not matter.
        at = text.indexOf(w, at);
        ASSERT_GE(at, 0) << w.toStdString();
    }
    EXPECT_TRUE(text.contains(QRegularExpression(
        QString::fromUtf8("Empresa\\s+Data\\s+Chave\\s+Espécie\\s+Documento\\s+Descrição"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8("Emissão:\\s+") + hoje)));
    // The word boundary keeps page 10 or above from passing as page 1.
    EXPECT_TRUE(text.contains(QRegularExpression("Pag\\.:\\s+1\\b")));
}

TEST_F(ErrorDialogTest, TextsFollowTheLanguage) {
    // Created before the language changes, as dialog_ was, so the test shows that existing windows
    // are retranslated without being rebuilt.
    TF_ProcessarContabilizacaoInconsistencia screen;
    platform::i18n::LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(platform::i18n::LanguageDispatcher::embeddedSource("pcp"));
    struct Case {
        int language;
        const char* copy;
        const char* caption;
        const char* firstTitle;
    };
    // Language 1 comes last to show that the Portuguese texts return after a translation.
    // "Empresa" is the same in Spanish, so it is the English case that proves the column titles
    // change.
    const Case cases[] = {{2, "Copiar información técnica", "Inconsistencias Contables", "Empresa"},
                          {3, "Copy technical information", "Accounting Inconsistencies", "Company"},
                          {1, "Copiar informações técnicas", "Inconsistências Contábeis", "Empresa"}};
    for (const Case& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(dialog_.Copiarinformaestcnicas1->text(), QString::fromUtf8(c.copy));
        EXPECT_EQ(screen.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(screen.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), c.firstTitle);
    }
}

} // namespace
