#pragma once
// A week (or month) planner over a data set: one item per row, placed by its date and a slot
// (a position in the day, not a time), painted by the widget itself so that thousands of rows
// cost nothing but the visible ones. The screen decides each item's texts and colours and
// whether an item may move; the planner only reports the move and shows what the data says.
#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollBar;

namespace platform::db {
class Query;
struct DataChange;
} // namespace platform::db

namespace platform::ui {

class Planner : public QWidget {
    Q_OBJECT
public:
    enum class ViewMode { Week, Month };

    // Columns of the data set the items come from (names found without regard to case).
    // Without a slot field the items of one day take slots 0, 1, ... in the data set's row order;
    // with one, an item whose slot is taken, missing or out of range gets the next free slot.
    struct ItemFields {
        QString dateField;
        QString keyField; // keeps the selection on the same record when the data set reopens
        QString slotField;
        QString textField;
    };

    // How one item is painted. Filled with the defaults (text: the text field's display text;
    // tooltip: the text) before the style hook runs.
    struct ItemStyle {
        QColor background;
        QColor textColor;
        QColor borderColor;
        bool bold = false;
        QString text;
        QString tooltip;
    };
    using ItemStyler = std::function<void(int row, ItemStyle& style)>;
    using MoveCheck = std::function<bool(int row, QDate newDate)>;

    explicit Planner(QWidget* parent = nullptr);
    ~Planner() override;

    // The query is not owned; the planner follows it through an observer until it is replaced,
    // the query is destroyed or the planner is. Throws DbError when the query is open and a
    // named field is missing.
    void setDataSet(db::Query* query, const ItemFields& fields);
    db::Query* dataSet() const;
    ItemFields itemFields() const;

    // Runs for each item the first time it is shown after the data changed (not on every paint).
    void setItemStyler(ItemStyler styler);
    // Asked when an item is dropped on another day; false puts it back, nothing emitted. A drop
    // on the item's own day is no move: it is not asked and nothing is emitted.
    void setCanMove(MoveCheck check);
    void setMovable(bool movable);
    bool isMovable() const;
    // Runs the style hook again for the items shown (for state the hook reads outside the data).
    void refreshItems();

    ViewMode viewMode() const;
    void setViewMode(ViewMode mode);
    // Shows the week (or month) containing date.
    QDate baseDate() const;
    void setBaseDate(const QDate& date);
    // Shows the period of date from its first slot, as after reopening the list.
    void reposition(const QDate& date);
    // First and last day shown (Sunday to Saturday; whole weeks around the month in month view).
    QDate firstDate() const;
    QDate lastDate() const;

    int slotCount() const;
    void setSlotCount(int count);
    int slotHeight() const;
    // 0 picks a height for three lines of the item font.
    void setSlotHeight(int pixels);
    QFont itemFont() const;
    void setItemFont(const QFont& font);

    // Row of the selected item; follows the data set's cursor, -1 when nothing is selected.
    int selectedRow() const;

    // Geometry in widget coordinates, empty when not shown (outside the period or scrolled away).
    QRect itemRect(int row) const;
    // A day's column below the header (week view) or its cell (month view).
    QRect dayRect(const QDate& date) const;
    // One slot of a day in the week view.
    QRect slotRect(const QDate& date, int slot) const;
    // Header text of a day: its name and "dd/mm" on a second line.
    QString dayTitle(const QDate& date) const;
    // Items of a date in the data set, and those of them the view cannot show (the month cell's
    // "+N", or a day with more items than slots).
    int itemCount(const QDate& date) const;
    int hiddenItemCount(const QDate& date) const;

public slots:
    void previousPeriod();
    void nextPeriod();

signals:
    // The user picked an item (click or arrow keys); the data set's cursor is already on it.
    void itemSelected(int row);
    void itemDoubleClicked(int row);
    void emptyDayDoubleClicked(QDate date);
    // An item was dropped on another day (newSlot: the slot aimed at, or the day's first free
    // one in the month view) and the move check allowed it. The cursor is on the row; the
    // planner moves the item only when the data changes.
    void itemMoved(int row, QDate newDate, int newSlot);
    void periodChanged(QDate first, QDate last);

protected:
    // Every value the planner reads goes through here.
    virtual QVariant readValue(int row, int column) const;

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    QSize sizeHint() const override;

private:
    struct State;
    struct Geometry;
    struct Hit;

    void detach();
    void resolveColumns();
    void dataChanged(const db::DataChange& change);
    void invalidateIndex();
    void invalidateLayout();
    void ensureIndex() const;
    void ensureLayout() const;
    void layoutDay(int dayIndex, const std::vector<int>& rows) const;
    const ItemStyle& styleOf(int placedIndex) const;
    void setPeriod(const QDate& base, ViewMode mode);
    void rememberSelection(int row);

    Geometry geometry() const;
    void updateScrollBar();
    QRect placedRect(int placedIndex, const Geometry& g) const;
    Hit hitTest(const QPoint& pos) const;
    bool pick(int row, const QPoint* pos);
    void moveSelection(int key);
    void ensureVisible(int row);
    void finishDrag(int row, const QPoint& pos);

    void paintNavigation(QPainter& p, const Geometry& g) const;
    void paintWeek(QPainter& p, const Geometry& g) const;
    void paintMonth(QPainter& p, const Geometry& g) const;
    void paintItem(QPainter& p, const QRect& r, const ItemStyle& s, bool compact, bool selected) const;
    void paintDragGhost(QPainter& p, const Geometry& g) const;

    // Month view (planner_month.cpp).
    int monthWeeks() const;
    QRect monthCellRect(int dayIndex, const Geometry& g) const;
    int monthLinesPerCell(const Geometry& g) const;
    int monthShown(int dayIndex, const Geometry& g) const;
    Hit hitMonth(const QPoint& pos, const Geometry& g) const;

    std::unique_ptr<State> d_;
    QScrollBar* vbar_ = nullptr;
};

} // namespace platform::ui
