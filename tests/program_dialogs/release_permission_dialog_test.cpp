// The permission dialog: a user and password are accepted only when the server asked for the
// password and took it, over a connection of the dialog's own, placed where the host's session
// is. The cluster asks planners for their password on pcp_password_check (scripts/pg).
#include "platform/db/database.h"
#include "program_dialogs/release_permission_dialog.h"
#include "tests/program_dialogs/screenshot.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace pcp;
namespace ui = platform::ui;

namespace {

const char* const kCheckDb = "pcp_password_check";
// The planners' passwords of database/roles.sql.
const char* const kPlan1 = "Plan1.Senha";
const char* const kSuper1 = "Super1.Senha";
const QString kMismatch = QString::fromUtf8("Senha e usuário não combinam !");

// The result stays a space-separated keyword list after the SERVER NAME= prefix, which lets a case
// below append further settings such as user= and passfile= to it.
QString serverName(const std::string& dbname) {
    // The host hands over a connection string; the superuser it names must not be who is checked.
    return QStringLiteral("SERVER NAME=") + QString::fromStdString(test::conninfo({}, dbname));
}

// Throws when the login fails, so a caller never receives a broken connection. The exception
// copies libpq's message before the connection that owns the text is released.
test::PgConnPtr connectWithPassword(const std::string& user, const std::string& dbname,
                                    const char* password) {
    const std::string info = test::conninfo(user, dbname);
    // The final argument 1 makes libpq expand the dbname value as a whole connection string. The
    // password comes after it, so it overrides one found in that string, and it needs no quoting.
    const char* keys[] = {"dbname", "password", nullptr};
    const char* values[] = {info.c_str(), password, nullptr};
    test::PgConnPtr c(PQconnectdbParams(keys, values, 1));
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

class PermissionDialog : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so the derived suites recreate the database
    // too. The drop comes first because an aborted run may have left the database behind, and
    // FORCE ends sessions still open on it.
    static void SetUpTestSuite() {
        auto admin = adminConnection();
        const char* tmpl = std::getenv("PCP_TEMPLATE_DB");
        test::execSql(admin.get(), std::string("DROP DATABASE IF EXISTS ") + kCheckDb + " WITH (FORCE)");
        // An unset and an empty PCP_TEMPLATE_DB both fall back to pcp_template.
        test::execSql(admin.get(), std::string("CREATE DATABASE ") + kCheckDb + " TEMPLATE " +
                                       (tmpl && *tmpl ? tmpl : "pcp_template"));
    }
    static void TearDownTestSuite() {
        auto admin = adminConnection();
        test::execSql(admin.get(), std::string("DROP DATABASE IF EXISTS ") + kCheckDb + " WITH (FORCE)");
    }
    // Connects to the postgres database because PostgreSQL refuses to drop the database a session
    // is connected to. The empty notice processor silences notices such as the one DROP IF EXISTS
    // gives for an absent database.
    static test::PgConnPtr adminConnection() {
        test::PgConnPtr c(PQconnectdb(test::conninfo({}, "postgres").c_str()));
        if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
        PQsetNoticeProcessor(
            c.get(), [](void*, const char*) {}, nullptr);
        return c;
    }

    void SetUp() override {
        session_ = connectWithPassword("planejador1", kCheckDb, kPlan1);
        // If the server let this user in without a password, a wrong password would be accepted as
        // well and the refusal cases would mean nothing.
        ASSERT_TRUE(PQconnectionUsedPassword(session_.get()))
            << "the stand-in asks planners for their password";
        // SET ROLE changes the current user but leaves the session user as planejador1, and that
        // is the name the dialog is expected to show.
        test::execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters()");
        useServer(kCheckDb);
    }
    // Detaches while the session is still open; session_ is released only when the fixture is
    // destroyed.
    void TearDown() override { db_.detach(); }

    void useServer(const std::string& dbname) { useParams({serverName(dbname)}); }
    // Detaching first allows a second call within one test: SetUp attaches with the usual server
    // name, then PermissionServer swaps in its own parameters over the same session.
    void useParams(const QStringList& params) {
        db_.detach();
        db_.setParams(params);
        db_.attach(session_.get());
    }

    // Sends real key events, so the field's own input handling applies: supervisor1 typed into
    // Edit1 ends up as SUPERVISOR1. Selecting everything first makes the text replace the old
    // content. Empty text yields no key clicks, hence the Delete key to clear the field.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    test::ScriptedMessages messages_;
    test::ScriptedModal modal_;
};

TEST_F(PermissionDialog, ShowsTheSessionUserAndWaitsForThePassword) {
    TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao d;
    EXPECT_EQ(F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao, &d);
    // Set to true beforehand so that finding it false inside the modal proves that opening the
    // dialog resets it.
    d.Conectou = true;
    // The script is registered before execModal, which runs it while the dialog is open.
    modal_.expect([&](QDialog&) {
        // Qt reports a focus widget only for the active window, so the focus checks depend on
        // this.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Permissão Usuário"));
        EXPECT_EQ(d.Edit1->text(), "PLANEJADOR1");
        EXPECT_EQ(QApplication::focusWidget(), d.Edit2);
        EXPECT_FALSE(d.Conectou);
        QTest::keyClicks(d.Edit2, "x");
        test::screenshot(d, "release_permission_dialog.png");
        d.SpeedButton1->click();
        return d.result();
    });
    EXPECT_EQ(ui::execModal(d), TFilter5::mrCancel);
}

// The two ways to start the check: clicking SpeedButton2, or moving the focus out of Edit2 with
// Tab.
enum class Trigger { OkButton, LeavePassword };

struct CheckCase {
    const char* name;
    const char* user;     // typed over the session's user; nullptr keeps it
    const char* password; // typed as it is
    Trigger trigger;
    bool accepted;
    const char* shownUser; // Edit1 afterwards
};

class PermissionCheck : public PermissionDialog, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PermissionCheck, AcceptsOnlyTheRightPasswordAsTyped) {
    const CheckCase c = GetParam();
    TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao d;
    if (!c.accepted) messages_.expect(ui::MessageKind::Error, kMismatch);
    modal_.expect([&](QDialog&) {
        QApplication::setActiveWindow(&d);
        // The user goes in before the password because leaving Edit2 can itself start the check,
        // which needs both values in place.
        if (c.user) typeInto(d.Edit1, QString::fromUtf8(c.user));
        typeInto(d.Edit2, QString::fromUtf8(c.password));
        EXPECT_EQ(d.Edit2->text(), QString::fromUtf8(c.password))
            << "the password field keeps the case typed";
        if (c.trigger == Trigger::LeavePassword)
            QTest::keyClick(d.Edit2, Qt::Key_Tab);
        else
            d.SpeedButton2->click();
        // An accepted check closes the dialog by itself. A refused one leaves it open, so the
        // script must cancel it below, which gives mrCancel.
        EXPECT_EQ(d.isVisible(), !c.accepted);
        EXPECT_EQ(d.Conectou, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(QApplication::focusWidget(), d.Edit2) << "the user tries the password again";
            EXPECT_EQ(d.Edit2->text(), QString::fromUtf8(c.password));
            d.SpeedButton1->click();
        }
        return d.result();
    });
    const int result = ui::execModal(d);
    EXPECT_TRUE(messages_.allAnswered());
    // Exactly one message per refusal shows that returning the focus to Edit2 and then cancelling
    // do not run the check again.
    EXPECT_EQ(messages_.shown().size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(result, c.accepted ? TFilter5::mrOk : TFilter5::mrCancel);
    EXPECT_EQ(d.Conectou, c.accepted);
    EXPECT_EQ(d.Edit1->text(), QString::fromUtf8(c.shownUser));
    EXPECT_EQ(d.Edit2->text(), "") << "the password does not outlive the dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionCheck,
    ::testing::Values(
        CheckCase{"RightPassword", nullptr, kPlan1, Trigger::OkButton, true, "PLANEJADOR1"},
        CheckCase{"RightPasswordOnLeavingTheField", nullptr, kPlan1, Trigger::LeavePassword, true,
                  "PLANEJADOR1"},
        CheckCase{"AnotherUserTypedInLowerCase", "supervisor1", kSuper1, Trigger::OkButton, true,
                  "SUPERVISOR1"},
        CheckCase{"PasswordLowerCased", nullptr, "plan1.senha", Trigger::OkButton, false, "PLANEJADOR1"},
        CheckCase{"WrongPassword", nullptr, "errada", Trigger::OkButton, false, "PLANEJADOR1"},
        CheckCase{"WrongPasswordOnLeavingTheField", nullptr, "errada", Trigger::LeavePassword, false,
                  "PLANEJADOR1"},
        CheckCase{"AnotherUsersPassword", "supervisor1", kPlan1, Trigger::OkButton, false, "SUPERVISOR1"},
        CheckCase{"UnknownUser", "ninguem", kPlan1, Trigger::OkButton, false, "NINGUEM"},
        CheckCase{"EmptyPassword", nullptr, "", Trigger::OkButton, false, "PLANEJADOR1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the server lets the login in without a password, or the place is unknown, the right
// password proves nothing; credentials named in the server name are not the ones checked.
struct ServerCase {
    const char* name;
    // A function, so the parameters are built inside the test body rather than when the cases are
    // registered.
    std::function<QStringList()> params;
};

class PermissionServer : public PermissionDialog, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(PermissionServer, RefusesWhatDoesNotProveThePassword) {
    useParams(GetParam().params());
    TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao d;
    messages_.expect(ui::MessageKind::Error, kMismatch);
    modal_.expect([&](QDialog&) {
        QApplication::setActiveWindow(&d);
        // With credentials in the server name a wrong password is typed, so acceptance could only
        // come from those credentials. The other cases type the right one, so the refusal comes
        // from the place alone.
        typeInto(d.Edit2, QString::fromLatin1(
                              GetParam().name == std::string("CredentialsInServerName") ? "errada" : kPlan1));
        d.SpeedButton2->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Conectou);
        d.SpeedButton1->click();
        return d.result();
    });
    ui::execModal(d);
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_FALSE(d.Conectou);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionServer,
    ::testing::Values(ServerCase{"TrustedPath",
                                 [] { return QStringList{serverName(test::suiteDatabaseName())}; }},
                      ServerCase{"CredentialsInServerName",
                                 [] {
                                     // The passfile names a missing file so that libpq cannot pick
                                     // up a password from the user's own password file.
                                     return QStringList{serverName(kCheckDb) + " user=planejador1 password=" +
                                                        kPlan1 + " passfile=/nonexistent"};
                                 }},
                      ServerCase{"NoServerName", [] { return QStringList{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancelling takes the focus from Edit2 while it holds a valid password. That must not count as
// leaving the field, or Conectou would become true.
TEST_F(PermissionDialog, CancelGrantsNothingEvenWithTheRightPasswordTyped) {
    TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao d;
    modal_.expect([&](QDialog&) {
        QApplication::setActiveWindow(&d);
        typeInto(d.Edit2, QString::fromLatin1(kPlan1));
        d.SpeedButton1->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_EQ(ui::execModal(d), TFilter5::mrCancel);
    EXPECT_FALSE(d.Conectou);
    EXPECT_EQ(d.Edit2->text(), "");
    EXPECT_TRUE(messages_.shown().empty());
}

// PostgreSQL does not fold the case of a user name given in connection parameters, so the
// upper-case name on screen has to be lowered before login. Surrounding spaces are dropped too.
TEST(LoginName, TheSystemsUpperCaseUserIsTheServersLowerCaseLogin) {
    EXPECT_EQ(loginDoUsuario("PLANEJADOR1"), "planejador1");
    EXPECT_EQ(loginDoUsuario(" Supervisor1 "), "supervisor1");
}

} // namespace
