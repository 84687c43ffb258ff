// U_TELVA routines over controls and data sets, the workstation name and Se.
#include "platform/db/query.h"
#include "session/u_telva.h"
#include "tests/session/u_telva_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSysInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <optional>

using namespace pcp;

namespace {

// Line edits are switched through their read-only flag, the other inputs through their enabled
// flag. The tree mixes direct children, a nested panel and a tab page to show that the walk goes
// down through containers.
TEST(HabilitaControles, SwitchesEveryInputOfTheTreeAndLeavesTheRest) {
    QWidget screen;
    auto* edit = new QLineEdit(&screen);
    auto* button = new QPushButton(&screen);
    auto* label = new QLabel(&screen);
    auto* memo = new QPlainTextEdit(&screen);
    auto* grid = new QTableView(&screen);
    auto* panel = new QFrame(&screen);
    auto* innerEdit = new QLineEdit(panel);
    auto* check = new QCheckBox(panel);
    auto* group = new QGroupBox(panel);
    auto* radio = new QRadioButton(group);
    auto* tabs = new QTabWidget(&screen);
    // Created without a parent; addTab() puts it under the tab widget, so it belongs to the
    // screen's tree and is destroyed with it.
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Dados"));
    auto* pageDate = new QDateEdit(page);
    auto* pageSpin = new QSpinBox(page);
    auto* pageCombo = new QComboBox(page);
    auto* pageTool = new QToolButton(page);

    const QList<QWidget*> switched = {button,   memo,     grid,      check,   radio,
                                      pageDate, pageSpin, pageCombo, pageTool};
    // Containers have to stay enabled because Qt disables the children of a disabled widget.
    // Switching off the panel, for instance, would also disable innerEdit, which should merely
    // become read-only.
    const QList<QWidget*> containers = {panel, group, tabs, page, tabs->tabBar()};
    // Disabling comes first because new widgets start enabled; the second pass then has something
    // to switch back on.
    for (const bool habilita : {false, true}) {
        label->setEnabled(!habilita); // whatever it was, a label keeps it
        HabilitaControles(&screen, habilita);
        SCOPED_TRACE(habilita ? "enabling" : "disabling");
        EXPECT_EQ(edit->isReadOnly(), !habilita);
        EXPECT_EQ(innerEdit->isReadOnly(), !habilita);
        EXPECT_TRUE(edit->isEnabled() && innerEdit->isEnabled()) << "edits stay enabled, only read-only";
        for (QWidget* w : switched)
            EXPECT_EQ(w->isEnabled(), habilita) << w->metaObject()->className();
        for (QWidget* w : containers)
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_EQ(label->isEnabled(), !habilita);
    }
    // A spin box's own line edit is part of it, not a control of the screen.
    HabilitaControles(&screen, false);
    // The spin box itself is disabled here, yet the walk must not have gone inside it and marked
    // its editor read-only.
    for (QLineEdit* inner : pageSpin->findChildren<QLineEdit*>())
        EXPECT_FALSE(inner->isReadOnly());
}

TEST(OrdenaBotoesBarra, PlacesControlsLeftToRightByTag) {
    QWidget bar;
    struct Control {
        const char* name;
        std::optional<int> tag;
        int width;
        bool hidden;
        int startX;
        int expectedX;
    };
    // Positions add up the widths in tag order: tag 0 goes to 0, tag 1 to 70 (after a width of 70)
    // and tag 2 to 70 + 90 = 160. The other three keep their starting x; tag 9 lies beyond the six
    // buttons of the bar.
    const Control controls[] = {
        {"tag 0", 0, 70, false, 400, 0},
        {"tag 2", 2, 80, false, 10, 160},
        {"tag 1", 1, 90, false, 20, 70},
        {"hidden tag 3", 3, 50, true, 500, 500},
        {"second tag 1", 1, 40, false, 600, 600}, // only the first of a tag moves
        {"tag beyond the count", 9, 40, false, 700, 700},
    };
    std::vector<QToolButton*> buttons;
    for (const Control& c : controls) {
        auto* b = new QToolButton(&bar);
        if (c.tag) b->setProperty("tag", *c.tag);
        b->setGeometry(c.startX, 4, c.width, 30);
        // The bar is not shown, so isVisible() is false for all its buttons; the explicit hidden
        // flag is what tells this one apart.
        b->setHidden(c.hidden);
        buttons.push_back(b);
    }
    OrdenaBotoesBarra(&bar);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->x(), controls[i].expectedX) << controls[i].name;
        EXPECT_EQ(buttons[i]->y(), 4) << controls[i].name;
    }
}

// Fixture with a one-row table holding a number, a text and a blob. The query is prepared but left
// closed, so that the test can check the closed state before opening it.
class DataSetAlteradoTest : public pcp::test::UTelvaTest {
protected:
    void SetUp() override {
        UTelvaTest::SetUp();
        exec("DROP TABLE IF EXISTS public.u_telva_registro;"
             "CREATE TABLE public.u_telva_registro (id numeric, quantidade numeric, descricao varchar(40),"
             " foto bytea);"
             "INSERT INTO public.u_telva_registro VALUES (1, 1, 'Carcaça', '\\x0102')");
        q_.sql() << "SELECT id, quantidade, descricao, foto FROM public.u_telva_registro";
        q_.cachedUpdates = true;
    }
    platform::db::Query q_;
};

TEST_F(DataSetAlteradoTest, CountsOnlyRealChangesOfTheCurrentRecord) {
    EXPECT_FALSE(DataSetAlterado(nullptr));
    EXPECT_FALSE(DataSetAlterado(&q_)) << "closed";
    q_.open();
    EXPECT_FALSE(DataSetAlterado(&q_)) << "browsing";

    struct Case {
        const char* what;
        bool insert;
        const char* field;
        QVariant value;
        bool changed;
    };
    // An insert counts as changed once a field holds a value; an edit is compared with the stored
    // row (1, 'Carcaça', bytes 01 02). Comparison is by value, so 1 against 1.0 is no change. The
    // edited blob has the same length as the stored one and differs in its second byte.
    const Case cases[] = {
        {"insert, all null", true, nullptr, {}, false},
        {"insert, one value", true, "descricao", QString("Picanha"), true},
        {"insert, a blob", true, "foto", QByteArray("\x05", 1), true},
        {"edit, nothing set", false, nullptr, {}, false},
        {"edit, 1 becomes 1.0", false, "quantidade", 1.0, false},
        {"edit, same text", false, "descricao", QString("Carcaça"), false},
        {"edit, text changed", false, "descricao", QString("Carcaça B"), true},
        {"edit, number changed", false, "quantidade", 1.5, true},
        {"edit, blob changed", false, "foto", QByteArray("\x01\x03", 2), true},
    };
    for (const Case& c : cases) {
        c.insert ? q_.append() : q_.edit();
        if (c.field) q_.fieldByName(c.field).setValue(c.value);
        EXPECT_EQ(DataSetAlterado(&q_), c.changed) << c.what;
        // Drops the edit or the new record, so each case starts again from the stored row in
        // browse state.
        q_.cancel();
    }
    EXPECT_FALSE(DataSetAlterado(&q_)) << "browsing again";

    // Open but without rows, which is a different state from the closed query above.
    platform::db::Query empty;
    empty.sql() << "SELECT id FROM public.u_telva_registro WHERE false";
    empty.open();
    EXPECT_FALSE(DataSetAlterado(&empty)) << "no current record";
}

TEST(NomeEstacao, TakesTheRemoteClientsNameOnlyWhenItNamesSomething) {
    const QString host = QSysInfo::machineHostName().left(15).toUpper();
    // The value and whether it was set are kept apart, because qgetenv() returns an empty array
    // for an unset variable too.
    const QByteArray saved = qgetenv("ClientName");
    const bool wasSet = qEnvironmentVariableIsSet("ClientName");
    struct Case {
        std::optional<QString> clientName;
        QString expected;
    };
    // Falling back to the host name: unset, blank, three characters or fewer ("abc" fails, "abcd"
    // passes), the two fixed texts, and names containing ? or ÿ.
    const Case cases[] = {
        {std::nullopt, host},
        {QString("abc"), host},
        {QString("   "), host},
        {QString("Console"), host},
        {QString("MS Sans Serif"), host},
        {QString("pc?042"), host},
        {QString::fromUtf8("pcÿ042"), host},
        {QString("pc-042"), "PC-042"},
        {QString("abcd"), "ABCD"},
        {QString(" pc-042 "), " PC-042 "}, // accepted as it came, only upper-cased
    };
    for (const Case& c : cases) {
        if (c.clientName)
            qputenv("ClientName", c.clientName->toUtf8());
        else
            qunsetenv("ClientName");
        EXPECT_EQ(NomeEstacao(), c.expected) << (c.clientName ? c.clientName->toStdString() : "(unset)");
    }
    // The environment belongs to the whole process, so it must be put back for later tests. The
    // loop uses EXPECT and not ASSERT, so a mismatch does not skip this line.
    wasSet ? qputenv("ClientName", saved) : qunsetenv("ClientName");
    EXPECT_LE(host.size(), 15);
}

TEST(Se, ChoosesByTheConditionAsABoolean) {
    struct Case {
        QVariant condicao;
        int expected;
    };
    // Numbers count as true unless zero, 2.5 included, and a null condition picks the second
    // value.
    const Case cases[] = {{true, 1}, {false, 2}, {1, 1}, {0, 2}, {2.5, 1}, {QVariant(), 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Se(c.condicao, 1, 2), QVariant(c.expected)) << c.condicao.toString().toStdString();
    // The two choices may differ in type; the chosen one comes back with its own.
    EXPECT_EQ(Se(true, QString("sim"), 0), QVariant(QString("sim")));
}

} // namespace
