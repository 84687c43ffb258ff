// The Enter key of the base screens, per variant and focused control.
#include "platform/db/database.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/enter_key.h"
#include "tests/platform/ui/controls_support.h"
#include "tests/support/scripted_ui.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::ui;
using pcp::test::showActive;

namespace {

// These are the focused controls the table test puts on a screen. A data grid is not among them:
// it is marked by a property rather than by its class and has its own tests below.
enum class Kind { LineEdit, Memo, RichMemo, ItemView };

const char* variantName(EnterVariant v) {
    // The switch has no default, so a compiler can warn when a variant is added without a name;
    // the "?" after it only serves a value outside the enumeration.
    switch (v) {
    case EnterVariant::SingleRecord:
        return "single-record";
    case EnterVariant::Detail:
        return "detail";
    case EnterVariant::Browse:
        return "browse";
    case EnterVariant::Filter:
        return "filter";
    }
    return "?";
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::LineEdit:
        return "line edit";
    case Kind::Memo:
        return "memo";
    case Kind::RichMemo:
        return "rich memo";
    case Kind::ItemView:
        return "other item view";
    }
    return "?";
}

// A screen of three controls in tab order: before, the one under test, after.
struct Screen {
    // The rule is installed while the form holds only the two outer edits. The control under test
    // arrives later through put(), so the tests also need the rule to reach controls added after
    // it was installed.
    explicit Screen(EnterVariant variant) {
        auto* layout = new QVBoxLayout(&form);
        before = new QLineEdit(&form);
        after = new QLineEdit(&form);
        layout->addWidget(before);
        layout->addWidget(after);
        installEnterKeyRule(&form, variant);
    }
    QWidget* put(QWidget* w) {
        // Index 1 is the place between the two edits. The layout also makes the form the parent of
        // the control, which has to happen first because setTabOrder needs both widgets in the
        // same window.
        static_cast<QVBoxLayout*>(form.layout())->insertWidget(1, w);
        // The control joined the form last and would come after both edits in the focus chain, so
        // the two calls spell out the order before, control, after.
        QWidget::setTabOrder(before, w);
        QWidget::setTabOrder(w, after);
        return w;
    }
    // The form owns the edits and whatever put() adds, so the two pointers below stay valid as
    // long as the screen and are not deleted separately.
    QDialog form;
    QLineEdit* before;
    QLineEdit* after;
};

TEST(EnterKeyRule, KeepsEnterOrMovesOnPerVariant) {
    struct Case {
        EnterVariant variant;
        Kind kind;
        // True when the focus must stay on the control, false when Enter must carry it on to the
        // edit after it.
        bool keeps;
    };
    const Case cases[] = {
        {EnterVariant::SingleRecord, Kind::LineEdit, false},
        {EnterVariant::SingleRecord, Kind::Memo, true},
        {EnterVariant::SingleRecord, Kind::RichMemo, true},
        {EnterVariant::SingleRecord, Kind::ItemView, true},
        {EnterVariant::Detail, Kind::LineEdit, false},
        {EnterVariant::Detail, Kind::Memo, true},
        {EnterVariant::Detail, Kind::RichMemo, true},
        {EnterVariant::Detail, Kind::ItemView, false},
        {EnterVariant::Browse, Kind::LineEdit, false},
        {EnterVariant::Browse, Kind::Memo, false},
        {EnterVariant::Browse, Kind::ItemView, false},
        {EnterVariant::Filter, Kind::LineEdit, false},
        {EnterVariant::Filter, Kind::Memo, false},
        {EnterVariant::Filter, Kind::ItemView, false},
    };
    // Each row runs with the main Return key and with the keypad Enter, so the 14 rows give 28
    // runs. Each run builds a new screen, so neither focus nor text carries over.
    for (const Case& c : cases)
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(variantName(c.variant)) + ", " + kindName(c.kind) +
                         (key == Qt::Key_Enter ? ", keypad Enter" : ", Return"));
            Screen s(c.variant);
            QWidget* subject = nullptr;
            switch (c.kind) {
            case Kind::LineEdit:
                subject = s.put(new QLineEdit);
                break;
            case Kind::Memo:
                subject = s.put(new QPlainTextEdit);
                break;
            case Kind::RichMemo:
                subject = s.put(new QTextEdit);
                break;
            // The list gets rows and a current one, so Enter meets a list with an item it could
            // act on.
            case Kind::ItemView: {
                auto* list = new QListWidget;
                list->addItems({"um", "dois"});
                list->setCurrentRow(0);
                subject = s.put(list);
                break;
            }
            }
            // The window has to be active before the focus is set, because
            // QApplication::focusWidget() reports only a widget of the active window.
            showActive(s.form);
            subject->setFocus();
            QTest::keyClick(subject, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), c.keeps ? subject : static_cast<QWidget*>(s.after));
            QString text;
            // At most one of the two casts succeeds; for other controls the text stays empty and
            // is not checked. A new memo is empty, so a kept Enter leaves exactly one line break
            // and a moved one must leave nothing behind.
            if (auto* memo = qobject_cast<QPlainTextEdit*>(subject)) text = memo->toPlainText();
            if (auto* memo = qobject_cast<QTextEdit*>(subject)) text = memo->toPlainText();
            if (c.kind == Kind::Memo || c.kind == Kind::RichMemo) {
                EXPECT_EQ(text, c.keeps ? "\n" : "") << "a kept Enter is a line break";
            }
        }
}

// Enter in a data grid selects the next visible column of the same row, the first after the
// last; the focus stays and the grid still gets the key.
TEST(EnterKeyRule, DataGridMovesToTheNextVisibleColumn) {
    // Unlike the other item view above, a data grid is expected to behave the same under all four
    // variants.
    for (const EnterVariant variant :
         {EnterVariant::SingleRecord, EnterVariant::Detail, EnterVariant::Browse, EnterVariant::Filter}) {
        SCOPED_TRACE(variantName(variant));
        Screen s(variant);
        QStandardItemModel model(3, 4);
        auto* grid = new QTableView;
        grid->setModel(&model);
        // This property is what sets a data grid apart from a plain table view in these tests.
        grid->setProperty(kDataGridProperty, true);
        grid->setColumnHidden(2, true);
        grid->horizontalHeader()->moveSection(3, 0); // shown as 3, 0, 1, (2)
        s.put(grid);
        showActive(s.form);
        grid->setFocus();
        // Row 1 is the middle of three, so a slip to the row above or below would show in the row
        // check.
        grid->setCurrentIndex(model.index(1, 3));
        QSignalSpy activated(grid, &QAbstractItemView::activated);

        // These are model columns, not positions on screen. From column 3, the leftmost, Enter
        // goes to 0, then 1, then past the hidden 2 and round to 3, then to 0 again.
        const int expected[] = {0, 1, 3, 0};
        for (const int column : expected) {
            QTest::keyClick(grid, Qt::Key_Return);
            EXPECT_EQ(grid->currentIndex().column(), column);
            EXPECT_EQ(grid->currentIndex().row(), 1);
            EXPECT_TRUE(grid->hasFocus());
        }
        EXPECT_EQ(activated.count(), 4) << "the grid got every Enter too";
    }
}

TEST(EnterKeyRule, CellEditorOfADataGridIsCommittedAndTheColumnMoves) {
    Screen s(EnterVariant::Detail);
    QStandardItemModel model(2, 3);
    auto* grid = new QTableView;
    grid->setModel(&model);
    grid->setProperty(kDataGridProperty, true);
    s.put(grid);
    showActive(s.form);
    grid->setFocus();
    // The edit starts in the last of three columns, so the move after the commit has to wrap round
    // to column 0 of the same row.
    grid->setCurrentIndex(model.index(0, 2));
    grid->edit(model.index(0, 2));
    // Opening the editor gives it the focus, which is how the test gets hold of it. The assertion
    // stops the test if no line edit took the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Picanha");
    // The key goes to the editor, which is itself a line edit. Treated as an ordinary one it would
    // pass the focus on to the next control, instead of committing the text and moving the column.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model.item(0, 2)->text(), "Picanha");
    EXPECT_EQ(grid->currentIndex(), model.index(0, 0));
    EXPECT_TRUE(grid->hasFocus());
}

TEST(EnterKeyRule, WithNothingFocusedOnlyTheFilterVariantStaysPut) {
    for (const EnterVariant variant : {EnterVariant::Browse, EnterVariant::Filter}) {
        SCOPED_TRACE(variantName(variant));
        Screen s(variant);
        showActive(s.form);
        // Giving the edit the focus and taking it away again leaves the form with no focus widget
        // at all, which the assertion confirms before the key is sent.
        s.before->setFocus();
        s.before->clearFocus();
        ASSERT_EQ(s.form.focusWidget(), nullptr);
        QTest::keyClick(&s.form, Qt::Key_Return);
        // Browse starts from the first control in tab order, while Filter leaves the form without
        // a focus.
        EXPECT_EQ(s.form.focusWidget(), variant == EnterVariant::Filter ? nullptr : s.before);
    }
}

// An exit handler refusing the move keeps the focus; a filter dialog does not show the error.
TEST(EnterKeyRule, RefusedMoveShowsItsErrorExceptOnFilterDialogs) {
    for (const EnterVariant variant : {EnterVariant::SingleRecord, EnterVariant::Filter}) {
        SCOPED_TRACE(variantName(variant));
        pcp::test::ScriptedMessages messages;
        // Nothing is scripted for the filter dialog, since no message is expected there; the count
        // at the end checks that for both variants.
        if (variant != EnterVariant::Filter)
            messages.expect(MessageKind::Error, QString::fromUtf8("Informe o usuário."));
        Screen s(variant);
        auto* user = new DBEdit;
        // The count shows that one Enter runs the exit handler once; two would mean that the
        // refused move was tried again.
        int exits = 0;
        user->onExit = [&] {
            ++exits;
            throw platform::db::DbError(QString::fromUtf8("Informe o usuário."));
        };
        s.put(user);
        showActive(s.form);
        user->setFocus();
        QTest::keyClick(user, Qt::Key_Return);
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(user->hasFocus());
        EXPECT_EQ(messages.shown().size(), variant == EnterVariant::Filter ? 0u : 1u);
    }
}

} // namespace
