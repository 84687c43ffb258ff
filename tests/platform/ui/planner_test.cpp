// The planner over real queries: items on their days and slots, selection and the query's
// cursor, double clicks, dragging to another day (accepted or refused), painting through the
// style hook, the week and month periods, and reading only what the period shown needs.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/abort.h"
#include "platform/ui/card_text.h"
#include "platform/ui/planner.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace platform::db;
using namespace platform::ui;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

// The week on screen in most tests: Sunday 01/03/2026 to Saturday 07/03/2026.
const QDate kSunday(2026, 3, 1);
// Offsets 0 to 6 are the days of the week on screen. The tests also pass values outside that
// range, such as -1, 7 and -7, to name dates in the neighbouring weeks.
QDate weekDay(int offset) {
    return kSunday.addDays(offset);
}

std::string s(const QString& text) {
    return text.toStdString();
}

// Counts every value the planner reads, per row.
class CountingPlanner : public Planner {
public:
    // Keyed by zero-based row. It is mutable because the counting happens inside a const method.
    mutable std::map<int, int> reads;
    int total() const {
        int n = 0;
        for (const auto& [row, count] : reads)
            n += count;
        return n;
    }

protected:
    // Counts the read and then hands on to the base class, so the planner behaves the same with
    // the counter in place. A row read for three columns counts three times.
    QVariant readValue(int row, int column) const override {
        ++reads[row];
        return Planner::readValue(row, column);
    }
};

// Each test fills its own table, opens a query on it and shows a planner over that query. The
// query is usually a local of the test, so it is gone before TearDown runs and the planner has to
// survive that.
class PlannerTest : public ::testing::Test {
protected:
    // The table is dropped and created again for each test, so no rows are left from an earlier
    // one. The helper statements and the attached database use the same connection.
    void SetUp() override {
        host_ = pcp::test::connect();
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS planner_item;
            CREATE TABLE planner_item (
                id numeric PRIMARY KEY,
                dia timestamp(0),
                posicao numeric,
                texto varchar(80),
                cor varchar(20));)");
        db_.attach(host_.get());
    }
    // The order matters: the planner goes first, then the database lets go of the connection, and
    // only after that does the fixture release the connection itself.
    void TearDown() override {
        planner_.reset();
        db_.detach();
    }

    // Takes the rows as SQL text, one parenthesised group each, in the column order of the
    // statement. NULL is written as such.
    void rows(const std::string& values) {
        execSql(host_.get(), "INSERT INTO planner_item (id, dia, posicao, texto, cor) VALUES " + values);
    }

    // The list as screens keep it: cached, so edits stay in memory until applied.
    std::unique_ptr<Query> openList(const QString& orderBy = QStringLiteral("ORDER BY id")) {
        auto q = std::make_unique<Query>();
        // The ORDER BY text goes in as the last entry of the statement, which lets a test replace
        // just that entry and reopen the list in another order.
        q->sql() << "SELECT id, dia, posicao, texto, cor FROM planner_item" << orderBy;
        q->cachedUpdates = true;
        q->open();
        return q;
    }

    // A planner passed in is owned by the fixture from here on, so a caller must create it with
    // new and not delete it. Without one a plain Planner is made, replacing any earlier one.
    Planner& show(Query& q, bool withSlots = true, Planner* planner = nullptr) {
        if (planner)
            planner_.reset(planner);
        else
            planner_ = std::make_unique<Planner>();
        // Fixed measures make it predictable what is in view: with slots of 40 pixels in a height
        // of 640, only the first slots of a day show until the planner is scrolled.
        planner_->resize(1000, 640);
        planner_->setSlotHeight(40);
        // A Wednesday is given on purpose: the week shown must still begin on the Sunday before
        // it.
        planner_->setBaseDate(kSunday.addDays(3));
        // The names stand for date, key, slot and text. They are in capitals while the statement
        // selects lower-case columns, so fields are found regardless of case. An empty slot name
        // means that there is no slot field.
        planner_->setDataSet(&q,
                             {QStringLiteral("DIA"), QStringLiteral("ID"),
                              withSlots ? QStringLiteral("POSICAO") : QString(), QStringLiteral("TEXTO")});
        planner_->show();
        return *planner_;
    }

    // Returns the zero-based row in the current order, or -1 when the id is absent. Column 0 is
    // the id in the lists of these tests.
    static int rowOf(const Query& q, double id) {
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, 0).toDouble() == id) return r;
        return -1;
    }

    // Where the planner shows an item: the slot whose cell holds its rectangle, or -1.
    static int shownSlot(const Planner& p, int row, const QDate& date) {
        // An item that is not on screen has an empty rectangle, and so has a slot out of view. The
        // whole rectangle of the item must lie inside the cell, so an item straddling two slots
        // gives -1.
        const QRect r = p.itemRect(row);
        if (r.isEmpty()) return -1;
        for (int slot = 0; slot < p.slotCount(); ++slot) {
            const QRect cell = p.slotRect(date, slot);
            if (!cell.isEmpty() && cell.contains(r)) return slot;
        }
        return -1;
    }

    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<Planner> planner_;
};

TEST_F(PlannerTest, ItemsStandOnTheirDayAndSlot) {
    // The times vary on purpose: 10:00 and 23:59 must not change the day, and the slot comes from
    // the position column and not from the hour.
    rows("(1, '2026-03-02 10:00', 0, 'Seg 0', NULL),"
         "(2, '2026-03-02 00:00', 3, 'Seg 3', NULL),"
         "(3, '2026-03-04 00:00', 1, 'Qua 1', NULL),"
         "(4, '2026-03-07 23:59', 0, 'Sab 0', NULL),"
         "(5, '2026-02-28 00:00', 0, 'semana anterior', NULL),"
         "(6, NULL, 0, 'sem data', NULL),"
         "(7, '2026-03-04 00:00', 1, 'Qua repetido', NULL),"
         "(8, '2026-03-04 00:00', NULL, 'Qua sem posicao', NULL),"
         "(9, '2026-03-04 00:00', 250, 'Qua fora', NULL)");
    auto q = openList();
    Planner& p = show(*q);

    struct Case {
        double id;
        QDate date; // invalid: not shown this week
        int slot;
    };
    // On Wednesday id 3 holds slot 1. Id 7 also wants 1 and goes on to 2, id 8 has no position and
    // takes 0, and id 9 asks for 250 and ends up in 3, the first slot left.
    const Case cases[] = {
        {1, weekDay(1), 0},
        {2, weekDay(1), 3},
        {3, weekDay(3), 1},
        {4, weekDay(6), 0},
        {5, {}, -1},
        {6, {}, -1},
        // Taken, missing or out of range: the next free slot, in row order.
        {7, weekDay(3), 2},
        {8, weekDay(3), 0},
        {9, weekDay(3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int row = rowOf(*q, c.id);
        if (!c.date.isValid()) {
            EXPECT_TRUE(p.itemRect(row).isEmpty());
            continue;
        }
        EXPECT_EQ(shownSlot(p, row, c.date), c.slot);
        EXPECT_TRUE(p.dayRect(c.date).contains(p.itemRect(row)));
    }
    // The count includes the three items that did not get a slot of their own choosing.
    EXPECT_EQ(p.itemCount(weekDay(3)), 4);
    EXPECT_EQ(p.itemCount(weekDay(2)), 0);
}

TEST_F(PlannerTest, WithoutASlotFieldTheItemsOfADayFollowTheRowOrder) {
    // The position values are there to be ignored. Id 4 says 9 but must stand in slot 0 as the
    // only item of its day.
    rows("(1, '2026-03-03 08:00', 5, 'primeiro id', NULL),"
         "(2, '2026-03-03 07:00', 0, 'segundo id', NULL),"
         "(3, '2026-03-03 09:00', 0, 'terceiro id', NULL),"
         "(4, '2026-03-05 00:00', 9, 'outro dia', NULL)");
    for (const QString& orderBy : {QStringLiteral("ORDER BY id"), QStringLiteral("ORDER BY id DESC"),
                                   QStringLiteral("ORDER BY dia, id")}) {
        SCOPED_TRACE(s(orderBy));
        auto q = openList(orderBy);
        Planner& p = show(*q, false);
        int expected = 0;
        // Takes the rows of Tuesday in query order and expects slots 0, 1, 2. Ordered by id
        // descending these are ids 3, 2, 1; ordered by date they are 2, 1, 3, because of their
        // times.
        for (int row = 0; row < q->recordCount(); ++row) {
            if (q->valueAt(row, 0).toDouble() == 4) continue;
            EXPECT_EQ(shownSlot(p, row, weekDay(2)), expected++) << "row " << row;
        }
        EXPECT_EQ(shownSlot(p, rowOf(*q, 4), weekDay(4)), 0);
    }
}

TEST_F(PlannerTest, TheWeekRunsFromSundayWithTheDayNamesAndDates) {
    // The table is empty here, so the titles and columns must not depend on there being any items.
    auto q = openList();
    Planner& p = show(*q);
    const char* names[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    ASSERT_EQ(p.firstDate(), kSunday);
    ASSERT_EQ(p.lastDate(), weekDay(6));
    for (int i = 0; i < 7; ++i) {
        const QDate date = weekDay(i);
        // The title has two lines, the name of the day and the date without its year, such as
        // "Domingo" above "01/03".
        EXPECT_EQ(s(p.dayTitle(date)), std::string(names[i]) + "\n" + s(date.toString("dd/MM")));
        // Columns left to right, side by side, below the header.
        const QRect day = p.dayRect(date);
        EXPECT_FALSE(day.isEmpty());
        if (i > 0) {
            // QRect::right() is the last pixel inside the rectangle, so the next column starting
            // one further on leaves neither a gap nor an overlap.
            EXPECT_EQ(day.left(), p.dayRect(weekDay(i - 1)).right() + 1);
        }
    }
    // A date outside the period has an empty rectangle, both just after the last day and just
    // before the first.
    EXPECT_TRUE(p.dayRect(weekDay(7)).isEmpty());
    EXPECT_TRUE(p.dayRect(weekDay(-1)).isEmpty());
}

TEST_F(PlannerTest, TheBaseDateShowsTheWeekContainingIt) {
    rows("(1, '2026-03-03 00:00', 0, 'esta semana', NULL), (2, '2026-03-10 00:00', 0, 'seguinte', NULL),"
         "(3, '2025-12-30 00:00', 0, 'virada do ano', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QSignalSpy periods(&p, &Planner::periodChanged);

    struct Case {
        QDate base, first;
        double shownId;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 1), 1}, // a Sunday opens its own week
        {QDate(2026, 3, 7), QDate(2026, 3, 1), 1}, // a Saturday closes it
        {QDate(2026, 3, 8), QDate(2026, 3, 8), 2},
        {QDate(2026, 1, 1), QDate(2025, 12, 28), 3}, // across the turn of the year
    };
    // Each base date must show exactly one of the three items. 01/01/2026 is a Thursday, so its
    // week begins on Sunday 28/12/2025 and holds the item of 30/12.
    for (const Case& c : cases) {
        SCOPED_TRACE(s(c.base.toString(Qt::ISODate)));
        p.setBaseDate(c.base);
        EXPECT_EQ(p.firstDate(), c.first);
        EXPECT_EQ(p.lastDate(), c.first.addDays(6));
        for (double id : {1.0, 2.0, 3.0})
            EXPECT_EQ(p.itemRect(rowOf(*q, id)).isEmpty(), id != c.shownId) << "id " << id;
    }
    ASSERT_FALSE(periods.isEmpty());
    // The signal carries the first date of the new period, not the base date that was asked for.
    EXPECT_EQ(periods.last().at(0).toDate(), QDate(2025, 12, 28));

    p.setBaseDate(kSunday);
    periods.clear();
    p.setBaseDate(kSunday.addDays(4)); // same week: nothing changes
    EXPECT_TRUE(periods.isEmpty());
    p.nextPeriod();
    EXPECT_EQ(p.firstDate(), weekDay(7));
    p.previousPeriod();
    p.previousPeriod();
    EXPECT_EQ(p.firstDate(), weekDay(-7));
    // One step forward and two back, each reported once, end in the week before the starting one.
    EXPECT_EQ(periods.size(), 3);
}

TEST_F(PlannerTest, RepositionShowsTheDatesWeekFromTheFirstSlot) {
    rows("(1, '2026-03-03 00:00', 0, 'topo', NULL), (2, '2026-03-03 00:00', 90, 'fundo', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    const int top = rowOf(*q, 1);
    ASSERT_FALSE(p.itemRect(top).isEmpty());
    EXPECT_TRUE(p.itemRect(rowOf(*q, 2)).isEmpty()); // slot 90 is far below

    // A hundred notches of 120 downwards, far more than the slots need, so the scroll has to stop
    // at the end of the range with slot 90 in view.
    QWheelEvent down(QPointF(500, 300), p.mapToGlobal(QPointF(500, 300)), QPoint(), QPoint(0, -120 * 100),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&p, &down);
    EXPECT_TRUE(p.itemRect(top).isEmpty());
    EXPECT_FALSE(p.itemRect(rowOf(*q, 2)).isEmpty());

    // Two calls are needed to see both effects: the first goes to another week, and the second
    // comes back to the original one, where the item in slot 0 must be visible again although the
    // planner had been scrolled down.
    p.reposition(QDate(2026, 3, 12));
    EXPECT_EQ(p.firstDate(), QDate(2026, 3, 8));
    p.reposition(QDate(2026, 3, 5));
    EXPECT_EQ(p.firstDate(), kSunday);
    EXPECT_FALSE(p.itemRect(top).isEmpty());
}

TEST_F(PlannerTest, ClickingAnItemSelectsItAndMovesTheCursor) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-04 00:00', 2, 'dois', NULL),"
         "(3, '2026-03-06 00:00', 1, 'tres', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QSignalSpy selected(&p, &Planner::itemSelected);
    // Rows count from 0 while recNo counts from 1, hence the + 1 in the checks on the cursor.
    const int two = rowOf(*q, 2), three = rowOf(*q, 3);

    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(two).center());
    EXPECT_EQ(q->recNo(), two + 1);
    EXPECT_EQ(p.selectedRow(), two);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), two);

    // An empty slot selects nothing and leaves the cursor.
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.slotRect(weekDay(5), 6).center());
    EXPECT_EQ(q->recNo(), two + 1);
    EXPECT_EQ(p.selectedRow(), two);

    // A pending edit is posted before the cursor moves, as any scroll does.
    q->edit();
    q->fieldByName("texto").setValue(QStringLiteral("dois alterado"));
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(three).center());
    EXPECT_EQ(q->state(), DataSetState::Browse);
    // The list keeps its updates cached, so the posted edit is marked as modified in memory and
    // not yet written to the table.
    EXPECT_EQ(q->updateStatusAt(two), UpdateStatus::Modified);
    EXPECT_EQ(q->valueAt(two, 3).toString(), "dois alterado");
    EXPECT_EQ(q->recNo(), three + 1);
    EXPECT_EQ(p.selectedRow(), three);

    // A new record left blank goes away first, and the rows after it move back up.
    q->setRecNo(1);
    // The blank record goes in before the first one, so each item moves one row down: id 2 is
    // drawn as row 2 until the click.
    q->insert();
    ASSERT_EQ(q->recordCount(), 4);
    // The row under the mouse is 2 when the button goes down, but dropping the blank record turns
    // it back into row 1. The click must end on id 2 and not on whatever row 2 has become, which
    // would be id 3.
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(two + 1).center());
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_EQ(q->valueAt(q->recNo() - 1, 0).toDouble(), 2.0);
    EXPECT_EQ(p.selectedRow(), two);

    // The cursor moved by the screen carries the selection along.
    q->first();
    EXPECT_EQ(p.selectedRow(), 0);
}

TEST_F(PlannerTest, ARefusedScrollKeepsTheCursorAndTheSelection) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-04 00:00', 0, 'dois', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    // Selects the first item before the spies exist and before scrolling is refused, so that
    // whatever is counted afterwards comes from the refused attempt.
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(0).center());
    ASSERT_EQ(p.selectedRow(), 0);
    QSignalSpy selected(&p, &Planner::itemSelected);
    QSignalSpy moved(&p, &Planner::itemMoved);

    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Error, "Registro bloqueado");
    // Throwing from this hook is how a screen refuses to leave the current record. The planner has
    // to show the error, as scripted, and keep the exception from leaving the mouse event.
    q->beforeScroll = [](Query&) { throw std::runtime_error("Registro bloqueado"); };
    const QPoint from = p.itemRect(1).center(), to = p.slotRect(weekDay(5), 0).center();
    QTest::mousePress(&p, Qt::LeftButton, {}, from);
    QTest::mouseMove(&p, to);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, to);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(p.selectedRow(), 0);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(moved.isEmpty()); // an item that could not be picked cannot be dragged
}

TEST_F(PlannerTest, DoubleClickReportsTheItemOrTheEmptyDay) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-02 00:00', 1, 'dois', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QSignalSpy items(&p, &Planner::itemDoubleClicked);
    QSignalSpy empty(&p, &Planner::emptyDayDoubleClicked);

    // The double click also has to bring the cursor to the item, so the screen finds the right
    // record when the signal arrives.
    QTest::mouseDClick(&p, Qt::LeftButton, {}, p.itemRect(1).center());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0][0].toInt(), 1);
    EXPECT_EQ(q->recNo(), 2); // the screen acts on the record under the cursor
    EXPECT_TRUE(empty.isEmpty());

    QTest::mouseDClick(&p, Qt::LeftButton, {}, p.slotRect(weekDay(4), 3).center());
    // Monday has items in slots 0 and 1, but the click lands on slot 2. A free slot in a day with
    // items is reported in the same way as one in an empty day.
    QTest::mouseDClick(&p, Qt::LeftButton, {}, p.slotRect(weekDay(1), 2).center());
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty[0][0].toDate(), weekDay(4));
    EXPECT_EQ(empty[1][0].toDate(), weekDay(1));
    EXPECT_EQ(items.size(), 1);
}

TEST_F(PlannerTest, DraggingToAnotherDayReportsTheMoveAndTheSavedDateMovesTheItem) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-06 00:00', 0, 'sexta', NULL)");
    // This list is not cached: with an update statement attached, post() writes to the table at
    // once. In the statement :DIA is the new value and :OLD_ID the id before the edit.
    Query q;
    q.sql() << "SELECT id, dia, posicao, texto, cor FROM planner_item ORDER BY id";
    UpdateSql update;
    update.modifySql << "UPDATE planner_item SET dia = :DIA WHERE id = :OLD_ID";
    q.updateObject = &update;
    q.open();
    Planner& p = show(q, false);
    QSignalSpy moved(&p, &Planner::itemMoved);
    // The screen saves the new date at once.
    QObject::connect(&p, &Planner::itemMoved, &p, guard([&q](int row, QDate date, int) {
        // The press that began the drag has already put the cursor on the dragged record, so the
        // handler can edit the current record without searching for it.
        ASSERT_EQ(q.recNo(), row + 1);
        q.edit();
        q.fieldByName("dia").setValue(date.startOfDay());
        q.post();
    }));

    const QPoint from = p.itemRect(0).center(), to = p.slotRect(weekDay(5), 4).center();
    QTest::mousePress(&p, Qt::LeftButton, {}, from);
    // A short move first starts the drag while the mouse is still in the same day; the next one
    // carries the item to Friday.
    QTest::mouseMove(&p, from + QPoint(0, 30));
    QTest::mouseMove(&p, to);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, to);

    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 0);
    EXPECT_EQ(moved[0][1].toDate(), weekDay(5));
    // The slot under the mouse is reported even though this planner has no slot field. The handler
    // leaves it out, so it has no effect on where the item ends up.
    EXPECT_EQ(moved[0][2].toInt(), 4);
    EXPECT_EQ(queryValue(host_.get(), "SELECT dia::date FROM planner_item WHERE id = 1"), "2026-03-06");
    // From the data: Friday's items in row order, the moved one first.
    EXPECT_EQ(shownSlot(p, 0, weekDay(5)), 0);
    EXPECT_EQ(shownSlot(p, 1, weekDay(5)), 1);
    EXPECT_EQ(p.itemCount(weekDay(1)), 0);
}

TEST_F(PlannerTest, ARefusedOrEmptyDropLeavesTheItemWhereItWas) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QSignalSpy moved(&p, &Planner::itemMoved);
    std::vector<std::pair<int, QDate>> asked;
    // Records each question and refuses only Wednesday, so the test can tell a refusal from a drop
    // for which the hook was not asked at all.
    p.setCanMove([&](int row, QDate date) {
        asked.emplace_back(row, date);
        return date != weekDay(3);
    });
    const QRect before = p.itemRect(0);

    struct Case {
        const char* what;
        QPoint to;
        bool asks;
    };
    const Case cases[] = {
        {"refused by the screen", p.slotRect(weekDay(3), 2).center(), true},
        {"back on its own slot", before.center() + QPoint(0, 5), false},
        // Its place in the day follows the data: no slot of its own day is a move.
        {"on another slot of its own day", p.slotRect(weekDay(1), 4).center(), false},
        {"on the header", QPoint(p.dayRect(weekDay(4)).center().x(), p.dayRect(weekDay(4)).top() - 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        QTest::mousePress(&p, Qt::LeftButton, {}, before.center());
        // The step of 40 pixels to the side makes each case a real drag, including the one that
        // ends on the item's own slot.
        QTest::mouseMove(&p, before.center() + QPoint(40, 0));
        QTest::mouseMove(&p, c.to);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, c.to);
        EXPECT_TRUE(moved.isEmpty());
        EXPECT_EQ(p.itemRect(0), before);
        // One drag to another day asks once, although several mouse events take part in it. Where
        // the drop would not change the day, the hook is not asked.
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
        if (c.asks && !asked.empty()) {
            EXPECT_EQ(asked[0], std::make_pair(0, weekDay(3)));
        }
    }
    EXPECT_EQ(q->state(), DataSetState::Browse);
    // The planner only reports moves and does not touch the data itself, so after four drops
    // without a move nothing is waiting to be saved.
    EXPECT_FALSE(q->updatesPending());

    // Not movable: a drag is only a click.
    p.setMovable(false);
    QTest::mousePress(&p, Qt::LeftButton, {}, before.center());
    QTest::mouseMove(&p, p.slotRect(weekDay(5), 0).center());
    QTest::mouseRelease(&p, Qt::LeftButton, {}, p.slotRect(weekDay(5), 0).center());
    EXPECT_TRUE(moved.isEmpty());
}

TEST_F(PlannerTest, AListReopenedWhileAnItemIsHeldDropsNothing) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-03 00:00', 0, 'dois', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QSignalSpy moved(&p, &Planner::itemMoved);
    const QPoint from = p.itemRect(1).center(), to = p.slotRect(weekDay(5), 0).center();
    QTest::mousePress(&p, Qt::LeftButton, {}, from);
    // From here a drag of row 1, which is id 2, is under way.
    QTest::mouseMove(&p, from + QPoint(30, 0));
    // Someone else's program arrives first: row 1 is now another record.
    rows("(0, '2026-03-02 00:00', 1, 'novo', NULL)");
    // The order is by id, so rows 1, 2 become 0, 1, 2 and row 1 now stands for id 1. Completing
    // the drag by row number would move the wrong record, so it has to be dropped.
    q->refresh();
    QTest::mouseMove(&p, to);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, to);
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_EQ(p.itemCount(weekDay(5)), 0);
}

TEST_F(PlannerTest, TheStyleHookColoursTheItemOnScreen) {
    rows("(1, '2026-03-02 00:00', 0, 'amarelo', '#ffff80'), (2, '2026-03-03 00:00', 1, 'verde', '#cffdc8'),"
         "(3, '2026-03-03 00:00', 2, 'sem cor', NULL), (4, '2026-04-20 00:00', 0, 'fora', '#ff0000')");
    auto q = openList();
    Planner& p = show(*q);
    // Collects the rows the hook is called for. It is a set, so painting an item more than once
    // does not matter.
    std::set<int> styled;
    // The hook changes the style in place. On entry it already holds the default text, which is
    // why the new text can be built around it.
    p.setItemStyler([&](int row, Planner::ItemStyle& style) {
        styled.insert(row);
        const QString colour = q->valueAt(row, 4).toString();
        if (!colour.isEmpty()) style.background = QColor(colour);
        style.bold = true;
        style.text = QStringLiteral("OP: %1\r\n%2").arg(q->valueAt(row, 0).toInt()).arg(style.text);
    });

    // Painting into an image is what runs the hook, so the set of styled rows can be checked only
    // after this.
    const QImage shot = p.grab().toImage();
    // A point three pixels in from the lower right corner, where the samples below expect plain
    // background and not text or border.
    auto inside = [](const QRect& r) { return r.bottomRight() - QPoint(3, 3); };
    struct Case {
        int row;
        QColor colour;
    };
    // The third item has no colour in its record, so it must keep the default background, given
    // here by its RGB values.
    const Case cases[] = {{0, QColor("#ffff80")}, {1, QColor("#cffdc8")}, {2, QColor(227, 235, 247)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QRect r = p.itemRect(c.row);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(shot.pixelColor(inside(r)), c.colour);
    }
    // Only the items of the week shown were styled.
    EXPECT_EQ(styled, (std::set<int>{0, 1, 2}));

    // The selected item gets a focus frame on its edge.
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(1).center());
    const QImage selected = p.grab().toImage();
    const QRect r = p.itemRect(1);
    // Sampled one pixel in from the left edge at half height. The frame takes the highlight colour
    // while the inside keeps the colour set by the hook.
    EXPECT_EQ(selected.pixelColor(r.left() + 1, r.center().y()), p.palette().color(QPalette::Highlight));
    EXPECT_EQ(selected.pixelColor(inside(r)), QColor("#cffdc8"));
}

// A program's card shows its whole text, a description of the longest kind (60 letters, upper
// case) below the number and the process included, in a week as wide as the screen's with
// slots of four lines of the item font: two cards whose texts differ only in their last word
// look different.
TEST_F(PlannerTest, ACardShowsItsWholeTextDescriptionIncluded) {
    // The two descriptions differ only in their last two letters, SP against RS, so a text cut
    // short would make the cards look alike.
    rows("(1, '2026-03-02 00:00', 0, 'DESOSSA DE DIANTEIRO BOVINO COM OSSO PARA MERCADO INTERNO SP', "
         "'#ffff80'),"
         "(2, '2026-03-03 00:00', 0, 'DESOSSA DE DIANTEIRO BOVINO COM OSSO PARA MERCADO INTERNO RS', "
         "'#ffff80')");
    auto q = openList();
    Planner& p = show(*q);
    p.resize(1090, 560);
    QFont font = p.itemFont();
    font.setPointSize(7);
    p.setItemFont(font);
    // Four lines of the item font plus 8 pixels. The font is set first, because the height is
    // derived from its line spacing.
    p.setSlotHeight(QFontMetrics(font).lineSpacing() * 4 + 8);
    p.setItemStyler([&](int row, Planner::ItemStyle& style) {
        style.background = QColor(q->valueAt(row, 4).toString());
        style.textColor = Qt::black;
        style.bold = true;
        style.text = QStringLiteral("OP: 1\r\nProcesso: Desossa\r\n\r\n%1").arg(style.text);
    });
    // The hook asks for bold, which runs wider, so the text is measured in the bold font and not
    // in the plain item font.
    QFont bold = font;
    bold.setBold(true);

    const QImage shot = p.grab().toImage();
    QImage text[2];
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const QRect card = p.itemRect(row);
        ASSERT_FALSE(card.isEmpty());
        const QRect room = cardTextRect(card);
        const QString written =
            QStringLiteral("OP: 1\r\nProcesso: Desossa\r\n\r\n%1").arg(q->valueAt(row, 3).toString());
        const CardText laid = fitCardText(written, bold, room.size());
        // This checks the fitting of the text by itself, without painting. The pixel checks that
        // follow show that the text also reaches the screen.
        EXPECT_TRUE(laid.complete) << "the card holds all of its text";
        // The comparison is case-sensitive, so "Desossa" in the process line does not pass for the
        // first word of the description, which is in capitals.
        EXPECT_TRUE(laid.text.contains(q->valueAt(row, 3).toString().section(u' ', 0, 0)));
        text[row] = shot.copy(room);
        // The lowest third of the card is written on: the description is not cut away.
        int ink = 0;
        // Black text on a light yellow card makes a simple grey threshold enough to tell writing
        // from background.
        for (int y = room.height() * 2 / 3; y < room.height(); ++y)
            for (int x = 0; x < room.width(); ++x)
                ink += qGray(text[row].pixel(x, y)) < 128;
        EXPECT_GT(ink, 10);
    }
    // Both images are cut to the size they share, so a card one pixel larger than the other would
    // not count as a difference in the text.
    const QSize common = text[0].size().boundedTo(text[1].size());
    EXPECT_TRUE(text[0].copy(QRect(QPoint(), common)) != text[1].copy(QRect(QPoint(), common)))
        << "the last word is on the card";
}

TEST_F(PlannerTest, AFailingStyleHookIsReportedOnceAndTheItemsKeepTheirDefaults) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-03 00:00', 0, 'dois', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Error, "cor desconhecida");
    int calls = 0;
    p.setItemStyler([&](int, Planner::ItemStyle&) {
        ++calls;
        throw std::runtime_error("cor desconhecida");
    });
    const QImage shot = p.grab().toImage();
    // The second painting must not report the error again, since only one message is scripted.
    p.grab();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(messages.shown().size(), 1u);
    // There are two items and two paintings but a single call: after its first failure the hook is
    // not tried again, not even for the other item.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shot.pixelColor(p.itemRect(1).bottomRight() - QPoint(3, 3)), QColor(227, 235, 247));
}

TEST_F(PlannerTest, TheMonthViewListsTheFirstItemsOfEachDayAndCountsTheRest) {
    std::string values;
    // Ids 1 to 12 all fall on 10/03 in slots 0 to 11. They come first in the order by id, so they
    // are rows 0 to 11.
    for (int i = 1; i <= 12; ++i)
        values += "(" + std::to_string(i) + ", '2026-03-10 00:00', " + std::to_string(i - 1) + ", 'item " +
                  std::to_string(i) + "', NULL),";
    values += "(20, '2026-03-11 00:00', 0, 'sozinho', NULL), (21, '2026-04-02 00:00', 0, 'abril', NULL),"
              "(22, '2026-04-06 00:00', 0, 'fora da grade', NULL)";
    rows(values);
    auto q = openList();
    Planner& p = show(*q);
    p.setBaseDate(QDate(2026, 3, 15));
    p.setViewMode(Planner::ViewMode::Month);

    struct Period {
        QDate base, first, last;
    };
    // Whole weeks around the month, Sunday first.
    const Period periods[] = {{QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 2, 28)},
                              {QDate(2025, 11, 5), QDate(2025, 10, 26), QDate(2025, 12, 6)},
                              {QDate(2026, 3, 15), QDate(2026, 3, 1), QDate(2026, 4, 4)}};
    // February 2026 begins on a Sunday and fills four weeks exactly, November 2025 needs six and
    // March 2026 needs five. March comes last so that the checks that follow start from its grid.
    for (const Period& c : periods) {
        p.setBaseDate(c.base);
        EXPECT_EQ(p.firstDate(), c.first) << s(c.base.toString(Qt::ISODate));
        EXPECT_EQ(p.lastDate(), c.last) << s(c.base.toString(Qt::ISODate));
    }

    const QDate busy(2026, 3, 10);
    const QRect cell = p.dayRect(busy);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(p.itemCount(busy), 12);
    // How many items fit depends on the height of the cell, so the test asks for the number and
    // only requires that some are shown and some hidden.
    const int hidden = p.hiddenItemCount(busy);
    ASSERT_GT(hidden, 0);
    ASSERT_LT(hidden, 12);
    const int shown = 12 - hidden;
    // The visible ones must be the first rows, from top to bottom, and each hidden one must have
    // an empty rectangle.
    for (int row = 0; row < 12; ++row) {
        const QRect r = p.itemRect(row);
        if (row < shown) {
            EXPECT_TRUE(cell.contains(r)) << row;
            if (row > 0) {
                EXPECT_GT(r.top(), p.itemRect(row - 1).top()) << row;
            }
        } else {
            EXPECT_TRUE(r.isEmpty()) << row;
        }
    }
    const QDate single(2026, 3, 11);
    EXPECT_EQ(p.hiddenItemCount(single), 0);
    EXPECT_TRUE(p.dayRect(single).contains(p.itemRect(rowOf(*q, 20))));
    // The March grid runs to 04/04 to complete its last week, so an item of 02/04 is shown, while
    // one of 06/04 is not.
    EXPECT_TRUE(p.dayRect(QDate(2026, 4, 2)).contains(p.itemRect(rowOf(*q, 21))));
    EXPECT_TRUE(p.itemRect(rowOf(*q, 22)).isEmpty());

    // Double click on an empty part of a day, and "+N" opening that day's week.
    QSignalSpy empty(&p, &Planner::emptyDayDoubleClicked);
    QTest::mouseDClick(&p, Qt::LeftButton, {}, p.dayRect(QDate(2026, 3, 18)).center());
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0][0].toDate(), QDate(2026, 3, 18));
    const QRect lastShown = p.itemRect(shown - 1);
    // The "+N" line stands just below the last item shown, so the click goes half an item's height
    // and two pixels under it. The week opened is that of 10/03, beginning on 08/03.
    QTest::mouseClick(&p, Qt::LeftButton, {},
                      QPoint(lastShown.left() + 8, lastShown.bottom() + lastShown.height() / 2 + 2));
    EXPECT_EQ(p.viewMode(), Planner::ViewMode::Week);
    EXPECT_EQ(p.firstDate(), QDate(2026, 3, 8));

    p.setViewMode(Planner::ViewMode::Month);
    // The next period from March is April, whose whole weeks run from 29/03 to 02/05. That grid
    // includes 06/04, so the item left out before now appears.
    p.nextPeriod();
    EXPECT_EQ(p.firstDate(), QDate(2026, 3, 29));
    EXPECT_EQ(p.lastDate(), QDate(2026, 5, 2));
    EXPECT_FALSE(p.itemRect(rowOf(*q, 22)).isEmpty());
}

TEST_F(PlannerTest, DroppingOnAMonthCellReportsTheDayAndItsFirstFreeSlot) {
    rows("(1, '2026-03-10 00:00', 0, 'move', NULL), (2, '2026-03-12 00:00', 0, 'ocupado', NULL),"
         "(3, '2026-03-12 00:00', 2, 'ocupado', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    p.setBaseDate(QDate(2026, 3, 15));
    p.setViewMode(Planner::ViewMode::Month);
    QSignalSpy moved(&p, &Planner::itemMoved);
    // A month cell stands for a whole day, so the point of the drop picks only the date and not a
    // slot.
    const QPoint from = p.itemRect(0).center(), to = p.dayRect(QDate(2026, 3, 12)).center();
    QTest::mousePress(&p, Qt::LeftButton, {}, from);
    QTest::mouseMove(&p, to);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, to);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][1].toDate(), QDate(2026, 3, 12));
    // Slots 0 and 2 of that day are taken, so the first free one is 1, the gap between them.
    EXPECT_EQ(moved[0][2].toInt(), 1);
}

TEST_F(PlannerTest, ArrowKeysMoveTheSelectionAndTheCursor) {
    rows("(1, '2026-03-02 00:00', 0, 'A', NULL), (2, '2026-03-02 00:00', 2, 'B', NULL),"
         "(3, '2026-03-04 00:00', 1, 'C', NULL), (4, '2026-03-06 00:00', 7, 'D', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    // The steps below need a starting point: the click selects A and puts the cursor on it.
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(0).center());
    struct Step {
        Qt::Key key;
        double id; // selected afterwards
    };
    // Empty places are skipped: Down from A passes slot 1 to reach B in slot 2, and Right passes
    // Tuesday and Thursday, which have no items. At the end of the way the selection stays where
    // it is.
    const Step steps[] = {
        {Qt::Key_Down, 2},  {Qt::Key_Down, 2},  // no item below B
        {Qt::Key_Up, 1},    {Qt::Key_Right, 3}, // the nearest slot of the next day with items
        {Qt::Key_Right, 4}, {Qt::Key_Right, 4}, // nothing further right this week
        {Qt::Key_Left, 3},  {Qt::Key_Left, 1},  // A and B are as near to slot 1: the upper one
    };
    int i = 0;
    for (const Step& step : steps) {
        QTest::keyClick(&p, step.key);
        // The cursor is checked by id and the selection by row, so a key that moved only one of
        // the two would fail.
        EXPECT_EQ(q->valueAt(q->recNo() - 1, 0).toDouble(), step.id) << "step " << i;
        EXPECT_EQ(p.selectedRow(), q->recNo() - 1) << "step " << i;
        ++i;
    }
}

TEST_F(PlannerTest, TheItemsFollowTheDataSet) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-03 00:00', 0, 'dois', NULL)");
    auto q = openList();
    Planner& p = show(*q);

    q->append();
    q->fieldByName("id").setValue(3);
    q->fieldByName("dia").setValue(QDateTime(weekDay(4), QTime(6, 0)));
    q->fieldByName("posicao").setValue(5);
    q->post();
    // The new record is row 2, and it must appear as soon as it is posted, without reopening the
    // list.
    EXPECT_EQ(shownSlot(p, 2, weekDay(4)), 5);

    // A record posted with another date changes day without the others being read again.
    q->first();
    q->edit();
    q->fieldByName("dia").setValue(QDateTime(weekDay(6), QTime()));
    q->post();
    EXPECT_EQ(shownSlot(p, 0, weekDay(6)), 0);
    EXPECT_EQ(p.itemCount(weekDay(1)), 0);

    // Deletes id 2, the only item of Tuesday. The appended record goes from row 2 to row 1 and
    // must keep its day and slot under the new row number.
    q->setRecNo(2);
    q->deleteRecord();
    EXPECT_EQ(p.itemCount(weekDay(2)), 0);
    EXPECT_EQ(shownSlot(p, 1, weekDay(4)), 5); // the rows after it moved up

    // The append, the changed date and the deletion were all only cached, so cancelling undoes the
    // three at once: Monday and Tuesday get their items back and Thursday is empty.
    q->cancelUpdates();
    EXPECT_EQ(p.itemCount(weekDay(1)), 1);
    EXPECT_EQ(p.itemCount(weekDay(2)), 1);
    EXPECT_EQ(p.itemCount(weekDay(4)), 0);

    q->close();
    // Closing the query empties the planner but does not detach it, so opening it again brings the
    // items back without another setDataSet().
    EXPECT_TRUE(p.itemRect(0).isEmpty());
    EXPECT_EQ(p.itemCount(weekDay(1)), 0);
    q->open();
    EXPECT_FALSE(p.itemRect(0).isEmpty());
    q.reset(); // the planner outlives its query
    EXPECT_EQ(p.dataSet(), nullptr);
    EXPECT_TRUE(p.itemRect(0).isEmpty());
    // Painting with no data set left must work as well; there is nothing to compare, only that it
    // gets through.
    p.grab();
}

TEST_F(PlannerTest, TheSelectionStaysOnItsRecordWhenTheListReopens) {
    rows("(1, '2026-03-02 00:00', 0, 'um', NULL), (2, '2026-03-02 00:00', 1, 'dois', NULL),"
         "(3, '2026-03-05 00:00', 0, 'tres', NULL)");
    auto q = openList();
    Planner& p = show(*q);
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.itemRect(rowOf(*q, 2)).center());
    ASSERT_EQ(p.selectedRow(), 1);

    q->close();
    // Replaces the ORDER BY entry that openList() put last. The statement is changed while the
    // query is closed and takes effect when it opens again.
    q->sql().last() = "ORDER BY id DESC";
    q->open();
    EXPECT_EQ(p.selectedRow(), rowOf(*q, 2));
    EXPECT_EQ(rowOf(*q, 2), 1); // same row, so check a move as well

    q->close();
    q->sql().last() = "ORDER BY texto"; // dois, tres, um
    q->open();
    // Sorted by text, id 2 comes first, so the selection has to move from row 1 to row 0 to stay
    // on its record.
    EXPECT_EQ(p.selectedRow(), 0);

    execSql(host_.get(), "DELETE FROM planner_item WHERE id = 2");
    // The selected record no longer exists after this, and the selection must become empty instead
    // of passing to whatever record now has its row.
    q->refresh();
    EXPECT_EQ(p.selectedRow(), -1);
}

TEST_F(PlannerTest, AMisspeltFieldIsReportedWhenTheDataSetIsSet) {
    auto q = openList();
    Planner p;
    try {
        p.setDataSet(q.get(), {QStringLiteral("DATA"), QStringLiteral("ID"), {}, QStringLiteral("TEXTO")});
        // Reached only if setDataSet() accepted the wrong name; without this the test would pass
        // when no error is raised.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(s(e.message()), "Field 'DATA' not found");
    }
    // A failed call must not leave the planner half attached to the query.
    EXPECT_EQ(p.dataSet(), nullptr);
}

TEST_F(PlannerTest, ThousandsOfRowsAreReadOncePerResetAndOnlyTheWeekShownBeyondThat) {
    // 5,000 programs spread over 2026, about fourteen a day.
    execSql(host_.get(), R"(
        INSERT INTO planner_item (id, dia, posicao, texto)
        SELECT g, timestamp '2026-01-01' + ((g * 7) % 365) * interval '1 day', NULL, 'OP ' || g
        FROM generate_series(1, 5000) g;)");
    // Since 7 and 365 have no common factor, the days are visited evenly: 5000 rows over 365 days
    // make 13 or 14 a day.
    auto q = openList();
    auto* counting = new CountingPlanner;
    int styled = 0;
    // The hook is installed before the planner is shown, so the first painting is counted too.
    counting->setItemStyler([&](int, Planner::ItemStyle&) { ++styled; });
    // show() hands the planner to the fixture; the raw pointer remains usable because nothing
    // replaces it during this test.
    show(*q, true, counting);
    CountingPlanner& p = *counting;
    p.grab();

    int inWeek = 0;
    for (int i = 0; i < 7; ++i)
        inWeek += p.itemCount(weekDay(i));
    // At 13 or 14 items a day a week holds over 90, so this only makes sure that the data is dense
    // enough for the later comparisons to mean something.
    ASSERT_GT(inWeek, 50);
    // Works out the rows of a week from the query itself. These reads do not pass through the
    // planner, so they do not disturb its counts.
    auto weekRows = [&](const QDate& first) {
        std::set<int> rows;
        for (int r = 0; r < q->recordCount(); ++r) {
            const QDate d = q->valueAt(r, 1).toDateTime().date();
            if (d >= first && d <= first.addDays(6)) rows.insert(r);
        }
        return rows;
    };
    const std::set<int> week = weekRows(kSunday);
    ASSERT_EQ(int(week.size()), inWeek);
    for (const auto& [row, count] : p.reads) {
        if (!week.count(row)) {
            // A row outside the week may be read for one value only, enough to place it on its
            // day. Rows of the week may be read more often, so they are not held to that limit.
            EXPECT_EQ(count, 1) << "row " << row;
        }
    }
    EXPECT_EQ(int(p.reads.size()), 5000);
    // Only the items in view were styled, not the whole week's hundred slots.
    EXPECT_GT(styled, 0);
    EXPECT_LE(styled, inWeek);

    // Another week: nothing outside it is read again.
    p.reads.clear();
    p.nextPeriod();
    p.grab();
    const std::set<int> next = weekRows(weekDay(7));
    // The dates are known from the first pass, so changing the week must read values only from
    // rows of the new week.
    for (const auto& [row, count] : p.reads)
        EXPECT_TRUE(next.count(row)) << "row " << row;

    // A posted record: itself and what is shown, not the index again.
    p.reads.clear();
    // The first row of the week now shown, turned from a zero-based row into a record number.
    q->setRecNo(*next.begin() + 1);
    q->edit();
    q->fieldByName("texto").setValue(QStringLiteral("alterado"));
    q->post();
    p.grab();
    // Allows about three reads for each row of the week plus ten, around 300 in all. Indexing the
    // list again would take at least 5000 and fail clearly.
    EXPECT_LT(p.total(), 3 * int(next.size()) + 10);

    // Reopening is a reset: every row once more.
    p.reads.clear();
    q->close();
    q->open();
    p.grab();
    for (const auto& [row, count] : p.reads) {
        if (!next.count(row)) {
            EXPECT_EQ(count, 1) << "row " << row;
        }
    }
    // The size proves that no row was left out, and the loop above that none outside the week
    // shown was read twice.
    EXPECT_EQ(int(p.reads.size()), 5000);
}

} // namespace
