// The data-aware editors over a real query: showing and following the current record,
// AutoEdit, writing back on leaving, refusals with their messages, and the choices.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/controls_support.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::db;
using namespace platform::ui;
using pcp::test::execSql;
using pcp::test::showActive;

namespace {

// A click on a check box's or radio button's mark.
void click(QAbstractButton* b) {
    // mouseClick aims at the widget's centre by default. A check box stretched by its layout may
    // have only blank space there, which does not toggle it, so the point is set six pixels from
    // the left edge, where the mark is drawn.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Each test gets freshly built tables and two closed queries. The tests open the queries
// themselves, which leaves room to declare field formats, change the SQL or set read-only flags
// first. Editors reach the data through source_ and lookup lists through groupSource_.
class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // Both tables are dropped together because ui_item refers to ui_grupo, and ui_grupo is
        // created and filled first for the same reason. Row 10 has a value in each column, row 11
        // lacks a date and a memo, and row 12 is null except for its id, name and date.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS ui_item, ui_grupo;
            CREATE TABLE ui_grupo (id numeric PRIMARY KEY, nome varchar(30));
            CREATE TABLE ui_item (
                id numeric PRIMARY KEY,
                descricao varchar(10),
                quantidade numeric,
                dia timestamp(0),
                ativo numeric,
                tipo varchar(1),
                id_grupo numeric REFERENCES ui_grupo(id),
                obs text);
            INSERT INTO ui_grupo VALUES (1, 'Bovinos'), (2, 'Suínos'), (3, 'Aves');
            INSERT INTO ui_item VALUES
                (10, 'Carcaça', 1250.5, '2026-12-01 06:30:00', 1, 'P', 1, 'linha 1'),
                (11, 'Miúdos', 80, NULL, 0, 'I', 2, NULL),
                (12, 'Picanha', NULL, '2026-12-03', NULL, NULL, NULL, NULL);)");
        db_.attach(host_.get());
        // The order matters: tests rely on row 10 being current after opening, with 11 and 12
        // following.
        items_.sql()
            << "SELECT id, descricao, quantidade, dia, ativo, tipo, id_grupo, obs FROM ui_item ORDER BY id";
        // Cached, so that the editors may post; nothing is applied in these tests.
        items_.cachedUpdates = true;
        // Sorting by name gives Aves (3), Bovinos (1), Suínos (2), so list positions differ from
        // the keys. The lookup tests count on these positions.
        groups_.sql() << "SELECT id, nome FROM ui_grupo ORDER BY nome";
    }
    void TearDown() override {
        // The queries are closed while the database still has its connection; detaching comes
        // last.
        items_.close();
        groups_.close();
        db_.detach();
    }

    // A screen holding the editors under test, then one more edit to leave them for.
    QWidget* screen() {
        // Created on first use, because some tests build a local window for each case and never
        // need this one.
        if (!screen_) {
            screen_ = std::make_unique<QWidget>();
            new QVBoxLayout(screen_.get());
        }
        return screen_.get();
    }
    // Adding the control to the layout makes the screen its parent, so the screen deletes it and
    // tests pass a bare new. Tab follows the order in which the controls are added, which the
    // tests that press Tab depend on.
    template <typename T> T* add(T* control, const QString& field) {
        control->bind(&source_, field);
        screen()->layout()->addWidget(control);
        return control;
    }
    // A plain line edit with no field behind it, so giving it the focus leaves the editor under
    // test without entering another data-aware one.
    QLineEdit* elsewhere() {
        if (!elsewhere_) {
            elsewhere_ = new QLineEdit;
            screen()->layout()->addWidget(elsewhere_);
        }
        return elsewhere_;
    }
    // Calling elsewhere() first puts the spare edit after the editors already added, so a test
    // should add its editors before calling this.
    void show() {
        elsewhere();
        showActive(*screen());
    }

    // The order of declaration matters. Members are destroyed from last to first, so the screen
    // and its editors go before the data sources they are bound to, then the queries, the database
    // and finally the connection, which db_ holds only as a raw pointer.
    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    Query items_;
    Query groups_;
    DataSource source_{&items_};
    DataSource groupSource_{&groups_};
    std::unique_ptr<QWidget> screen_;
    // Owned by screen_ through its parent; this pointer only remembers it.
    QLineEdit* elsewhere_ = nullptr;
};

TEST_F(DBControlsTest, ShowTheCurrentRecordAndFollowTheQuery) {
    // Declared before opening, so the format is in place when the first record is shown.
    items_.declareField("quantidade").displayFormat = "#,##0.00";
    groups_.open();
    auto* descricao = add(new DBEdit, "DESCRICAO");
    auto* quantidade = add(new DBEdit, "quantidade");
    auto* dia = add(new DBDateEdit, "dia");
    auto* ativo = add(new DBCheckBox("Ativo"), "ativo");
    ativo->setValueChecked("1");
    ativo->setValueUnchecked("0");
    auto* tipo = add(new DBComboBox, "tipo");
    tipo->setItems({"P", "I", "E"});
    auto* grupo = add(new DBLookupComboBox, "id_grupo");
    grupo->setListSource(&groupSource_);
    grupo->setKeyField("ID");
    grupo->setListField("NOME");
    auto* obs = add(new DBMemo, "obs");
    // A second editor on the same field as the combo box: both must follow tipo independently.
    auto* origem = add(new DBRadioGroup(QString::fromUtf8("Espécie")), "tipo");
    origem->setItems({"Produção", "Insumo"});
    // Values pair with items by position: 'P' selects item 0, 'I' selects item 1, and a null
    // matches neither and gives -1.
    origem->setValues({"P", "I"});
    show();

    struct Row {
        const char* descricao;
        const char* quantidade;
        const char* dia;
        Qt::CheckState ativo;
        const char* tipo;
        const char* grupo;
        const char* obs;
        int origem;
    };
    // What each database row should look like on screen. 1250.5 under "#,##0.00" reads "1.250,50",
    // null numbers and dates are blank, and a null check box shows its third state instead of
    // unchecked.
    const Row rows[] = {
        {"Carcaça", "1.250,50", "01/12/2026", Qt::Checked, "P", "Bovinos", "linha 1", 0},
        {"Miúdos", "80,00", "", Qt::Unchecked, "I", "Suínos", "", 1},
        {"Picanha", "", "03/12/2026", Qt::PartiallyChecked, "", "", "", -1},
    };
    auto expectRow = [&](const Row& r) {
        EXPECT_EQ(descricao->text(), QString::fromUtf8(r.descricao));
        EXPECT_EQ(quantidade->text(), r.quantidade);
        EXPECT_EQ(dia->text(), r.dia);
        EXPECT_EQ(ativo->checkState(), r.ativo);
        EXPECT_EQ(tipo->currentText(), r.tipo);
        EXPECT_EQ(grupo->currentText(), QString::fromUtf8(r.grupo));
        EXPECT_EQ(obs->toPlainText(), r.obs);
        EXPECT_EQ(origem->itemIndex(), r.origem);
    };
    // The editors are already bound and visible, so what they show from here on must come from the
    // query telling them that it opened or moved.
    items_.open();
    EXPECT_EQ(grupo->count(), 3);
    // The next() after the third row runs past the end; first() below brings the cursor back to
    // row 10.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.descricao);
        expectRow(r);
        items_.next();
    }
    items_.first();
    expectRow(rows[0]);
    // alignment() also carries the vertical flags, so they are masked off before comparing.
    EXPECT_EQ(quantidade->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Editing shows the plain number and date; leaving shows the display format again.
    quantidade->setFocus();
    // The thousands separator and the padding zero are gone: "1.250,50" becomes "1250,5".
    EXPECT_EQ(quantidade->text(), "1250,5");
    // Moving here also leaves quantidade with nothing typed, which brings its display format back.
    dia->setFocus();
    EXPECT_EQ(quantidade->text(), "1.250,50");
    EXPECT_EQ(dia->text(), "01/12/2026") << "the date alone, without its time";

    elsewhere()->setFocus();
    items_.close();
    // A closed query is not the same as a null field: the check box is plainly unchecked here,
    // while the null in row 12 showed it partially checked.
    expectRow({"", "", "", Qt::Unchecked, "", "", "", -1});
}

TEST_F(DBControlsTest, TypingEditsTheQueryAndLeavingWritesTheField) {
    items_.open();
    auto* quantidade = add(new DBEdit, "quantidade");
    auto* descricao = add(new DBEdit, "descricao");
    QStringList exits;
    // The handler records the field as it stands when it runs. A handler called before the write
    // would record 1250.5 instead of 12.5.
    quantidade->onExit = [&] {
        exits << QString("quantidade=%1").arg(items_.fieldByName("quantidade").asFloat());
    };
    show();
    quantidade->setFocus();
    // Entering selects the whole text, so the digits typed below replace it instead of being added
    // to it.
    EXPECT_EQ(quantidade->selectedText(), "1250,5");
    EXPECT_EQ(items_.state(), DataSetState::Browse) << "entering changes nothing";
    QTest::keyClick(quantidade, Qt::Key_A); // not part of a number
    EXPECT_EQ(items_.state(), DataSetState::Browse);
    QTest::keyClicks(quantidade, "12,5");
    EXPECT_EQ(items_.state(), DataSetState::Edit) << "AutoEdit";
    EXPECT_EQ(quantidade->text(), "12,5");
    // The editor already shows "12,5", but the field keeps its old value until the focus moves.
    EXPECT_EQ(items_.fieldByName("quantidade").asFloat(), 1250.5) << "written when leaving";

    QTest::keyClick(quantidade, Qt::Key_Tab);
    EXPECT_TRUE(descricao->hasFocus());
    EXPECT_EQ(items_.fieldByName("quantidade").value(), QVariant(12.5));
    EXPECT_EQ(exits, QStringList{"quantidade=12.5"}) << "the exit handler runs after the value is written";

    // Text longer than the column cannot be typed.
    QTest::keyClicks(descricao, "Bife de chorizo");
    // The limit comes from the column, varchar(10): the first ten characters of the text fit and
    // the remaining five are dropped.
    EXPECT_EQ(descricao->text(), "Bife de ch");
    // Esc gives back the field's value.
    QTest::keyClick(descricao, Qt::Key_Escape);
    // The query is still in Edit because of the quantity, so Esc here undoes only this editor's
    // text; the 12.5 written earlier survives, as the check after post() shows.
    EXPECT_EQ(descricao->text(), QString::fromUtf8("Carcaça"));
    elsewhere()->setFocus();
    EXPECT_EQ(items_.fieldByName("descricao").asString(), QString::fromUtf8("Carcaça"));
    EXPECT_EQ(exits.size(), 1) << "only the quantity has an exit handler";

    items_.post();
    EXPECT_EQ(items_.fieldByName("quantidade").asFloat(), 12.5);
}

TEST_F(DBControlsTest, AutoEditOnAnEmptyQueryInserts) {
    // The condition returns no rows but still describes the columns, so the editor has a field to
    // bind to.
    items_.setSql({"SELECT id, descricao FROM ui_item WHERE false"});
    items_.open();
    ASSERT_TRUE(items_.isEmpty());
    auto* descricao = add(new DBEdit, "descricao");
    show();
    descricao->setFocus();
    QTest::keyClicks(descricao, "Bucho");
    // With no record to edit, the first key starts a new one, and leaving writes into that record.
    EXPECT_EQ(items_.state(), DataSetState::Insert);
    elsewhere()->setFocus();
    EXPECT_EQ(items_.fieldByName("descricao").asString(), "Bucho");
}

// A refused value shows the field's message once, keeps the focus in the editor with the text
// as typed, and leaves the field as it was.
TEST_F(DBControlsTest, ConversionErrorsKeepTheFocus) {
    struct Case {
        const char* field;
        bool date;
        const char* typed;
        const char* shown;
        const char* message;
    };
    // These inputs pass the check on each key and fail only as a whole, on leaving: two decimal
    // commas, a misplaced minus sign, a day February lacks, and a date without a year. In the last
    // case the editor adds the slashes itself, so "3112" is shown and reported as "31/12/".
    const Case cases[] = {
        {"quantidade", false, "1,2,3", "1,2,3", "'1,2,3' não é um valor numérico válido"},
        {"quantidade", false, "1-", "1-", "'1-' não é um valor numérico válido"},
        {"dia", true, "31/02/2026", "31/02/2026", "'31/02/2026' não é uma data válida"},
        {"dia", true, "3112", "31/12/", "'31/12/' não é uma data válida"},
    };
    items_.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, QString::fromUtf8(c.message));
        // A new window for each case, because the refused text stays in the editor. Being declared
        // after messages, it is destroyed before them.
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        // The date editor is handled through its base type, so both kinds go through the same
        // steps.
        DBEdit* edit = c.date ? new DBDateEdit : new DBEdit;
        edit->bind(&source_, c.field);
        auto* other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        int exits = 0;
        edit->onExit = [&] { ++exits; };
        const QVariant before = items_.fieldByName(c.field).value();
        showActive(screen);
        edit->setFocus();
        QTest::keyClicks(edit, c.typed);
        // The focus does move for a moment; the refusal has to bring it back to edit, which the
        // next check confirms.
        other->setFocus();
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(exits, 0) << "the exit handler runs only after the value was taken";
        EXPECT_EQ(items_.fieldByName(c.field).value(), before);
        EXPECT_EQ(messages.shown().size(), 1u);
        // Typing had put the query in Edit. Cancelling returns it to Browse, so the next case
        // starts from an unchanged record.
        items_.cancel();
    }
}

TEST_F(DBControlsTest, DatesAreTypedAsDayMonthYear) {
    items_.open();
    auto* dia = add(new DBDateEdit, "dia");
    show();
    struct Case {
        const char* typed;
        QVariant stored;
    };
    // Slashes may be typed, left out or mixed, and a two-digit year is completed: "0503/26" is 5
    // March 2026. Dates are stored at midnight, and an empty text stores a null.
    const Case cases[] = {
        {"31/12/2026", QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
        {"01022027", QDateTime(QDate(2027, 2, 1), QTime(0, 0))},
        {"0503/26", QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {"", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dia->setFocus();
        // For the empty case this key is the only change made, and it is what turns the earlier
        // date into a null.
        QTest::keyClick(dia, Qt::Key_Delete); // the whole text is selected on entering
        QTest::keyClicks(dia, c.typed);
        elsewhere()->setFocus();
        EXPECT_EQ(items_.fieldByName("dia").value(), c.stored);
    }
    EXPECT_EQ(dia->text(), "") << "an empty date shows no mask once left";
}

TEST_F(DBControlsTest, ExitHandlerRefusingKeepsTheFocusAndShowsTheErrorOnce) {
    items_.open();
    auto* descricao = add(new DBEdit, "descricao");
    int exits = 0;
    bool refuse = true;
    // refuse is captured by reference, so the test can later let the same handler succeed without
    // replacing it.
    descricao->onExit = [&] {
        ++exits;
        if (refuse) throw DbError(QString::fromUtf8("Produto não cadastrado."));
    };
    show();
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, QString::fromUtf8("Produto não cadastrado."));
        descricao->setFocus();
        QTest::keyClicks(descricao, "X");
        // Leaving goes in steps: "X" is written to the field, the handler throws, the message is
        // shown, and the focus returns with the text selected.
        QTest::keyClick(descricao, Qt::Key_Tab);
        EXPECT_TRUE(descricao->hasFocus());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(items_.fieldByName("descricao").asString(), "X") << "the value was written before";
        EXPECT_EQ(descricao->selectedText(), "X");
    }
    {
        // A handler that showed its own message stops silently.
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Warning, "Informe um produto ativo.");
        descricao->onExit = [&] {
            ++exits;
            warning("Informe um produto ativo.");
            // The abort stops the exit as an exception does but adds no message, so only the
            // warning above is counted.
            silentAbort();
        };
        // Nothing was typed since the last refusal, yet the handler runs again: it is tied to
        // leaving, not to a change.
        elsewhere()->setFocus();
        EXPECT_TRUE(descricao->hasFocus());
        EXPECT_EQ(messages.shown().size(), 1u);
    }
    // An OK button removes the focus: the handler runs once more and refuses again.
    descricao->onExit = [&] {
        ++exits;
        if (refuse) throw DbError(QString::fromUtf8("Produto não cadastrado."));
    };
    // Counted afresh from here: the refused commit makes 1, and the two accepted ones below make 2
    // and 3.
    exits = 0;
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, QString::fromUtf8("Produto não cadastrado."));
        // False tells the caller not to go on, and the editor keeps the focus so that the user can
        // correct it.
        EXPECT_FALSE(commitFocusedEditor(screen()));
        EXPECT_TRUE(descricao->hasFocus());
        EXPECT_EQ(exits, 1);
    }
    refuse = false;
    {
        // Nothing is expected in this block, as the handler no longer refuses.
        pcp::test::ScriptedMessages messages;
        QTest::keyClicks(descricao, "Y");
        // With the second argument true the value is written and the handler runs, but the focus
        // stays. Without it, as in the call below, the focus is taken away as well.
        EXPECT_TRUE(commitFocusedEditor(screen(), true)) << "ExecutaOnExit";
        EXPECT_TRUE(descricao->hasFocus());
        EXPECT_EQ(items_.fieldByName("descricao").asString(), "Y");
        EXPECT_EQ(exits, 2);
        EXPECT_TRUE(commitFocusedEditor(screen()));
        EXPECT_EQ(exits, 3);
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the focus was removed";
    }
}

// The editor the focus was going to never counts as entered, so it is not left either.
TEST_F(DBControlsTest, RefusalBeforeReachingAnotherEditorRunsOnlyTheFirstExit) {
    items_.declareField("quantidade").displayFormat = "#,##0.00";
    items_.open();
    auto* descricao = add(new DBEdit, "descricao");
    auto* quantidade = add(new DBEdit, "quantidade");
    int refusals = 0, quantidadeExits = 0;
    descricao->onExit = [&] {
        ++refusals;
        throw DbError(QString::fromUtf8("Produto não cadastrado."));
    };
    quantidade->onExit = [&] { ++quantidadeExits; };
    show();
    pcp::test::ScriptedMessages messages;
    // One message for each attempt to leave: the Tab and then the mouse click.
    messages.expect(MessageKind::Error, QString::fromUtf8("Produto não cadastrado."));
    messages.expect(MessageKind::Error, QString::fromUtf8("Produto não cadastrado."));
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Tab);
    QTest::mouseClick(quantidade, Qt::LeftButton);
    EXPECT_TRUE(descricao->hasFocus());
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(quantidadeExits, 0);
    // Entering this editor would have changed its text to the plain "1250,5", so the display
    // format shows that it was not treated as entered.
    EXPECT_EQ(quantidade->text(), "1.250,50") << "shown, never edited";
}

// A window switch or a popup is not leaving the editor.
TEST_F(DBControlsTest, SwitchingWindowsRunsNoExitHandler) {
    items_.open();
    auto* descricao = add(new DBEdit, "descricao");
    int exits = 0;
    descricao->onExit = [&] { ++exits; };
    show();
    descricao->setFocus();
    QTest::keyClicks(descricao, "Z");
    QWidget other;
    // Activating another window takes the focus from the editor too, but the editor remains its
    // own window's focus widget and gets the focus back when that window is active again.
    showActive(other);
    EXPECT_EQ(exits, 0);
    showActive(*screen());
    EXPECT_TRUE(descricao->hasFocus());
    EXPECT_EQ(descricao->text(), "Z");
    // Moving to another widget in the same window is a real exit, so the handler runs now, for the
    // first time.
    elsewhere()->setFocus();
    EXPECT_EQ(exits, 1);
}

TEST_F(DBControlsTest, EditorsAreReadOnlyWhenTheQueryOrFieldCannotChange) {
    struct Case {
        const char* what;
        bool cached;
        bool queryReadOnly;
        bool fieldReadOnly;
        bool editorReadOnly;
    };
    // Each case has a single cause. The last three keep cached updates on, since otherwise the
    // lack of a way to post would already block editing and hide the flag being tested.
    const Case cases[] = {
        {"no way to post", false, false, false, false},
        {"read-only query", true, true, false, false},
        {"read-only field", true, false, true, false},
        {"read-only editor", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed first, so that the new settings are in place when the query opens again.
        items_.close();
        items_.cachedUpdates = c.cached;
        items_.readOnly = c.queryReadOnly;
        items_.declareField("descricao").readOnly = c.fieldReadOnly;
        items_.declareField("ativo").readOnly = c.fieldReadOnly;
        items_.open();
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* descricao = new DBEdit;
        descricao->bind(&source_, "descricao");
        descricao->setReadOnly(c.editorReadOnly);
        auto* ativo = new DBCheckBox;
        ativo->bind(&source_, "ativo");
        ativo->setValueChecked("1");
        ativo->setValueUnchecked("0");
        ativo->setReadOnly(c.editorReadOnly);
        layout->addWidget(descricao);
        layout->addWidget(ativo);
        showActive(screen);
        descricao->setFocus();
        // Typing, erasing and clicking must all be ignored: the values stay, and the query does
        // not even enter Edit.
        QTest::keyClicks(descricao, "X");
        QTest::keyClick(descricao, Qt::Key_Backspace);
        click(ativo);
        EXPECT_FALSE(descricao->canModify());
        EXPECT_EQ(descricao->text(), QString::fromUtf8("Carcaça"));
        EXPECT_EQ(ativo->checkState(), Qt::Checked);
        EXPECT_EQ(items_.state(), DataSetState::Browse);
    }
    items_.declareField("descricao").readOnly = false;
    items_.declareField("ativo").readOnly = false;
    items_.readOnly = false;
}

TEST_F(DBControlsTest, CheckBoxStoresItsValues) {
    items_.sql().clear();
    // tipo, under the name marca, gives a text field to test beside the numeric ativo.
    items_.sql() << "SELECT id, ativo, tipo AS marca FROM ui_item ORDER BY id";
    items_.open();
    struct Case {
        const char* field;
        const char* checked;
        const char* unchecked;
        QVariant initial;
        Qt::CheckState shown;
        QVariant afterClick;
        QVariant afterSecondClick;
    };
    // A null or a value matching neither setting, such as 5, shows the third state, and the first
    // click then checks the box. Text is compared without regard to case, so "n" counts as "N". In
    // "S;Y" either value means checked but the first is the one written: "Y" becomes "N" and then
    // "S".
    const Case cases[] = {
        {"ativo", "1", "0", 1.0, Qt::Checked, 0.0, 1.0},
        {"ativo", "1", "0", 0.0, Qt::Unchecked, 1.0, 0.0},
        {"ativo", "1", "0", QVariant(), Qt::PartiallyChecked, 1.0, 0.0},
        {"ativo", "1", "0", 5.0, Qt::PartiallyChecked, 1.0, 0.0},
        {"marca", "S", "N", QString("n"), Qt::Unchecked, QString("S"), QString("N")},
        {"marca", "S;Y", "N", QString("Y"), Qt::Checked, QString("N"), QString("S")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.initial.toString().toStdString());
        // The starting value is posted, which leaves the query in Browse, so the click below has
        // to start the edit by itself.
        items_.edit();
        items_.fieldByName(c.field).setValue(c.initial);
        items_.post();
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* box = new DBCheckBox("Ativo");
        box->setValueChecked(c.checked);
        box->setValueUnchecked(c.unchecked);
        box->bind(&source_, c.field);
        layout->addWidget(box);
        showActive(screen);
        EXPECT_EQ(box->checkState(), c.shown);
        click(box);
        EXPECT_EQ(items_.state(), DataSetState::Edit);
        EXPECT_EQ(items_.fieldByName(c.field).value(), c.afterClick);
        box->setFocus();
        // Space toggles the box like a click, so this is the second change of the case.
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(items_.fieldByName(c.field).value(), c.afterSecondClick);
        // Drops both toggles and returns to Browse for the next case.
        items_.cancel();
    }
}

TEST_F(DBControlsTest, ComboBoxTakesOnlyItsItems) {
    items_.open();
    auto* tipo = add(new DBComboBox, "tipo");
    tipo->setItems({"P", "I", "E"});
    show();
    tipo->setFocus();
    ASSERT_EQ(tipo->currentText(), "P");
    // A letter picks the matching item whatever its case, and the item's own spelling, "E", is
    // what gets stored.
    QTest::keyClicks(tipo, "e");
    EXPECT_EQ(tipo->currentText(), "E");
    EXPECT_EQ(items_.fieldByName("tipo").asString(), "E") << "a choice is written at once";
    QTest::keyClicks(tipo, "Z");
    EXPECT_EQ(tipo->currentText(), "E");
    EXPECT_EQ(items_.fieldByName("tipo").asString(), "E") << "a value not in the list is refused";
    QTest::keyClick(tipo, Qt::Key_Up);
    // Up steps from "E" at index 2 to "I" at index 1, and that choice is written without leaving
    // the editor.
    EXPECT_EQ(items_.fieldByName("tipo").asString(), "I");

    // A value outside the list shows nothing chosen.
    items_.fieldByName("tipo").setValue("X");
    // The value set by code stays in the field; the box only has no item to show for it.
    EXPECT_EQ(tipo->currentIndex(), -1);
}

TEST_F(DBControlsTest, LookupComboBoxStoresTheKeyOfTheChosenName) {
    groups_.open();
    items_.open();
    auto* grupo = add(new DBLookupComboBox, "id_grupo");
    // Here the key and list fields are set before the list source, the reverse of the first test;
    // either order must fill the list.
    grupo->setKeyField("id");
    grupo->setListField("nome");
    grupo->setListSource(&groupSource_);
    show();
    EXPECT_EQ(grupo->currentText(), "Bovinos");
    EXPECT_EQ(grupo->keyValue(), QVariant(1.0));
    grupo->setFocus();
    QTest::keyClicks(grupo, "A");
    EXPECT_EQ(grupo->currentText(), "Aves");
    // The field receives the key, 3, and not the name on display. Numeric columns arrive as
    // doubles, hence 3.0.
    EXPECT_EQ(items_.fieldByName("id_grupo").value(), QVariant(3.0));
    EXPECT_EQ(groups_.recNo(), 1) << "the list query's cursor does not move";

    // The list follows its query.
    groups_.close();
    groups_.setSql({"SELECT id, nome FROM ui_grupo WHERE id <> 3 ORDER BY nome"});
    groups_.open();
    EXPECT_EQ(grupo->count(), 2);
    // The item's field still holds 3 from the choice above, but the refilled list has only keys 1
    // and 2.
    EXPECT_EQ(grupo->currentIndex(), -1) << "key 3 is no longer listed";
}

TEST_F(DBControlsTest, AnUnboundLookupChoosesTheListsCurrentRecord) {
    groups_.open();
    // Not passed through add(), which would bind it to a field. Without one, the box moves the
    // list query's cursor instead of writing a key.
    auto* grupo = new DBLookupComboBox;
    grupo->setKeyField("id");
    grupo->setListField("nome");
    grupo->setListSource(&groupSource_);
    screen()->layout()->addWidget(grupo);
    show();
    EXPECT_EQ(grupo->currentText(), "Aves");  // the first record
    // Qt emits activated for a user's choice and not when code changes the index, so it is emitted
    // by hand. Indexes count from 0 and recNo from 1, so item 2 is record 3.
    emit grupo->activated(2);                 // the user picks "Suínos"
    EXPECT_EQ(groups_.recNo(), 3);
    EXPECT_EQ(grupo->currentText(), QString::fromUtf8("Suínos"));
    ASSERT_TRUE(groups_.locate("id", 1));     // and the shown item follows the list
    EXPECT_EQ(grupo->currentText(), "Bovinos");
    groups_.close();
    groups_.open();
    // Reopening puts the cursor back on the first record, and the box follows it.
    EXPECT_EQ(grupo->currentText(), "Aves");
}

TEST_F(DBControlsTest, RadioGroupStoresTheValueOfTheChosenItem) {
    items_.open();
    auto* origem = add(new DBRadioGroup(QString::fromUtf8("Espécie")), "tipo");
    // Fewer values than items: the last item stores its caption.
    origem->setItems({"Produção", "Insumo", "E"});
    // "E" at index 2 has no value of its own, so choosing it writes the caption, which is the 'E'
    // checked below.
    origem->setValues({"P", "I"});
    origem->setColumns(2);
    show();
    EXPECT_EQ(origem->itemIndex(), 0);
    click(origem->button(2));
    EXPECT_EQ(items_.fieldByName("tipo").asString(), "E");
    EXPECT_EQ(origem->itemIndex(), 2);
    click(origem->button(1));
    EXPECT_EQ(items_.fieldByName("tipo").asString(), "I");
    items_.fieldByName("tipo").setValue("p");
    // The field holds "p" while the item's value is "P". The check box ignores case, but the radio
    // group does not.
    EXPECT_EQ(origem->itemIndex(), -1) << "values compare exactly";
}

TEST_F(DBControlsTest, MemoKeepsLinesAndWritesOnLeaving) {
    items_.open();
    auto* obs = add(new DBMemo, "obs");
    int exits = 0;
    obs->onExit = [&] { ++exits; };
    show();
    obs->setFocus();
    // Without this the new line would not be sure to go after "linha 1", since the caret may be
    // elsewhere in the text.
    obs->moveCursor(QTextCursor::End);
    QTest::keyClick(obs, Qt::Key_Return);
    QTest::keyClicks(obs, "linha 2");
    EXPECT_EQ(items_.state(), DataSetState::Edit);
    QTest::keyClick(obs, Qt::Key_Tab);
    EXPECT_FALSE(obs->hasFocus()) << "Tab leaves a memo";
    // Lines are joined by a single line feed in the field, with none added at the end.
    EXPECT_EQ(items_.fieldByName("obs").asString(), "linha 1\nlinha 2");
    EXPECT_EQ(exits, 1);
}

TEST_F(DBControlsTest, F3RunsTheLookup) {
    items_.open();
    auto* grupo = add(new DBEdit, "id_grupo");
    // The handler writes to the field and not to the editor, so it must put the query in Edit
    // itself, as no key was typed to do so.
    grupo->onLookup = [&] {
        items_.edit();
        items_.fieldByName("id_grupo").setValue(3.0);
    };
    show();
    grupo->setFocus();
    QTest::keyClick(grupo, Qt::Key_F3);
    // The editor still has the focus but has no typed text pending, so it takes up the new field
    // value at once.
    EXPECT_EQ(grupo->text(), "3");
}

} // namespace
