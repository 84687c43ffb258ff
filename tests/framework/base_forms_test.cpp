// The base screens: Esc through "&Sair", OK and Cancel completing the focused edit first,
// and the login dialog's password field.
#include "framework/base_forms.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_controls.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pcp;

namespace {

TEST(BaseForms, EscClosesASingleRecordScreenThroughSair) {
    TF_Single_Form5 screen;
    auto* edit = new QLineEdit(&screen);
    screen.layout()->addWidget(edit);
    // Counts the clicks, because the closed screen alone would not show that Esc went through the
    // button and its handler.
    int sair = 0;
    QObject::connect(screen.B_Sair, &QToolButton::clicked, [&] { ++sair; });
    screen.show();
    // Qt delivers shortcuts only within the active window, and a test run has no user to activate
    // it.
    QApplication::setActiveWindow(&screen);
    edit->setFocus();
    // The key goes to the edit, not to the button, as it does when a user is typing.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(sair, 1);
    EXPECT_FALSE(screen.isVisible());

    // The first Esc closed the screen, so it is shown, activated and focused again before the
    // second check.
    screen.show();
    QApplication::setActiveWindow(&screen);
    edit->setFocus();
    screen.B_Sair->setEnabled(false);  // a disabled button takes its shortcut with it
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
}

// text() returns a button's caption with its ampersand, so the shortcut letters are checked along
// with the words.
TEST(BaseForms, CaptionsOfTheBases) {
    TF_Global_Form5 global;
    EXPECT_EQ(global.windowTitle(), QString::fromUtf8("<Inserir um Título>"));
    TFilter5 filter;
    EXPECT_EQ(filter.windowTitle(), "Filter5");
    EXPECT_EQ(filter.SpeedButton2->text(), "&OK");
    EXPECT_EQ(filter.SpeedButton1->text(), "&Cancela");
}

// Provides an open one-row query on a real table, so that a test can follow typed text from the
// control into the record.
class FilterDialogTest : public ::testing::Test {
protected:
    // The table is dropped and created anew, so v is 1 at the start of each test. The update
    // object is assigned before open(), and its statement is only an SQL comment, which changes
    // nothing in the table.
    void SetUp() override {
        host_ = pcp::test::connect();
        pcp::test::execSql(host_.get(), "DROP TABLE IF EXISTS bf_valor; CREATE TABLE bf_valor (v numeric);"
                                        "INSERT INTO bf_valor VALUES (1)");
        db_.attach(host_.get());
        q_.sql() << "SELECT v FROM bf_valor";
        q_.cachedUpdates = true;
        u_.modifySql << "/* */";
        q_.updateObject = &u_;
        q_.open();
    }
    // The database object only borrows the connection, so it lets go while host_ still keeps it
    // open.
    void TearDown() override { db_.detach(); }
    // Declared first and therefore destroyed last, after the objects that work over it.
    pcp::test::PgConnPtr host_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    platform::db::Query q_;
    platform::db::UpdateSql u_;
};

// Clicks OK twice on the same edit: the handler refuses the first time and accepts the second.
TEST_F(FilterDialogTest, OkRunsTheExitHandlerFirstAndStaysOpenWhenItRefuses) {
    TFilter5 dialog;
    platform::db::DataSource ds(&q_);
    auto* edit = new platform::ui::DBEdit(&dialog);
    edit->bind(&ds, "v");
    dialog.layout()->addWidget(edit);
    bool refuse = true;
    int exits = 0;
    // Throwing is how an exit handler refuses. The dialog must then show the message, stay open
    // and set no result.
    edit->onExit = [&] {
        ++exits;
        if (refuse) throw platform::db::DbError("Valor inválido!");
    };
    pcp::test::ScriptedMessages messages;
    // The expected message has to be registered before the click that raises it.
    messages.expect(platform::ui::MessageKind::Error, QString::fromUtf8("Valor inválido!"));
    dialog.show();
    edit->setFocus();
    QTest::keyClicks(edit, "5");
    // click() does not move the focus, so the edit does not lose it by itself. The handler runs
    // here only because OK completes the focused edit first.
    dialog.SpeedButton2->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(exits, 1);
    refuse = false;
    dialog.SpeedButton2->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), TFilter5::mrOk);
    // The edit showed 1 and the key 5 was added to it, giving 15. The refused first attempt must
    // not have discarded the text.
    EXPECT_EQ(q_.fieldByName("v").asFloat(), 15);  // the typed text reached the record
}

TEST(BaseForms, LoginPasswordIsMaskedAndLowerCase) {
    TCF_Login login;
    EXPECT_EQ(login.windowTitle(), "CF_Login");
    EXPECT_EQ(login.Label1->text(), QString::fromUtf8("Digite o nome e a Senha do Usuário"));
    EXPECT_EQ(login.Edit2->echoMode(), QLineEdit::Password);
    login.show();
    login.Edit2->setFocus();
    // Typed with mixed case: letters arrive in lower case and the digit is unchanged. text()
    // returns the real characters even though the field displays a mask.
    QTest::keyClicks(login.Edit2, "SeNhA1");
    EXPECT_EQ(login.Edit2->text(), "senha1");
    EXPECT_EQ(login.Database_Login.aliasName(), "Database_Login");
}

} // namespace
