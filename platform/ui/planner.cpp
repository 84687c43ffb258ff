// The planner's data and geometry: rows indexed by day once per reset, the period shown laid
// out into slots, and where each day, slot and item stands on the widget.
#include "platform/ui/planner.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/planner_p.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace platform::ui {

using namespace planner_detail;

namespace {

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Drops the time of a date-time value. Null gives an invalid QDate, which callers take as "on no
// day".
QDate toDate(const QVariant& v) {
    if (isNullValue(v)) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.toDate();
}

// Qt numbers Monday 1 to Sunday 7, so the remainder by 7 is the distance back to Sunday: a
// Wednesday goes back 3 days, a Sunday (7 % 7 = 0) stays.
QDate weekStart(const QDate& d) {
    return d.addDays(-(d.dayOfWeek() % 7));
}

} // namespace

Planner::Planner(QWidget* parent) : QWidget(parent), d_(std::make_unique<State>()) {
    d_->base = QDate::currentDate();
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so painting must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setFocusPolicy(Qt::NoFocus);
    connect(vbar_, &QScrollBar::valueChanged, this, [this] { update(); });
    updateScrollBar();
}

Planner::~Planner() {
    // The observer's lambda holds this, so it must be unregistered before the planner goes.
    detach();
}

// ---- data set -------------------------------------------------------------------------------

void Planner::detach() {
    if (d_->query && d_->observer) d_->query->removeObserver(d_->observer);
    d_->query = nullptr;
    d_->observer = 0;
}

void Planner::setDataSet(db::Query* query, const ItemFields& fields) {
    // Runs before anything is changed: when a name is missing and the lookup throws, the planner
    // still follows its former query.
    if (query && query->isActive()) {
        // A misspelt field is the screen's mistake: say so where it is made.
        for (const QString* name :
             {&fields.dateField, &fields.keyField, &fields.slotField, &fields.textField})
            if (!name->isEmpty()) query->fieldByName(*name);
    }
    detach();
    d_->query = query;
    d_->fields = fields;
    d_->selectedRow = -1;
    d_->selectedKey = {};
    d_->selectedDay = State::kNoDay;
    d_->restorePending = false;
    if (query) d_->observer = query->addObserver([this](const db::DataChange& c) { dataChanged(c); });
    resolveColumns();
    invalidateIndex();
}

db::Query* Planner::dataSet() const {
    return d_->query;
}
Planner::ItemFields Planner::itemFields() const {
    return d_->fields;
}

QVariant Planner::readValue(int row, int column) const {
    return d_->query ? d_->query->valueAt(row, column) : QVariant();
}

// A column of -1 means no such field, or no open query; readers test for it before using the
// column. Needed again on each open or reset, since field positions may differ.
void Planner::resolveColumns() {
    State& d = *d_;
    auto find = [&](const QString& name) -> db::Field* {
        if (!d.query || !d.query->isActive() || name.isEmpty()) return nullptr;
        return d.query->findField(name);
    };
    auto column = [](db::Field* f) { return f ? f->index() : -1; };
    d.dateCol = column(find(d.fields.dateField));
    d.keyCol = column(find(d.fields.keyField));
    d.slotCol = column(find(d.fields.slotField));
    d.textField = find(d.fields.textField);
    d.textCol = column(d.textField);
}

void Planner::dataChanged(const db::DataChange& c) {
    State& d = *d_;
    switch (c.kind) {
    case db::DataChange::Opened:
    case db::DataChange::Reset:
        resolveColumns();
        invalidateIndex();
        d.selectedRow = -1;
        // Rows may be numbered anew, so the selected row is forgotten but its key and day are
        // kept. The search for them waits until ensureIndex next rebuilds the index, and needs a
        // key column.
        d.restorePending = d.keyCol >= 0 && !isNullValue(d.selectedKey);
        break;
    case db::DataChange::Closed:
        // The key and day stay remembered, so closing and opening the query again can still
        // restore the selection.
        d.selectedRow = -1;
        invalidateIndex();
        break;
    case db::DataChange::Destroyed:
        // Forgets the query and its observer number without calling removeObserver, so a later
        // detach() does not touch the dying object.
        d.query = nullptr;
        d.observer = 0;
        d.textField = nullptr;
        d.selectedRow = -1;
        d.selectedKey = {};
        invalidateIndex();
        break;
    case db::DataChange::RowInserted:
        // A row inserted at or above the selected one pushes it down by one. With nothing selected
        // (-1) the test fails and the selection stays empty.
        if (d.selectedRow >= c.row) ++d.selectedRow;
        invalidateIndex();
        break;
    case db::DataChange::RowRemoved:
        if (d.selectedRow == c.row)
            rememberSelection(-1);
        else if (d.selectedRow > c.row)
            --d.selectedRow;
        invalidateIndex();
        break;
    case db::DataChange::RecordChanged:
        // One record posted or cancelled: only it may have changed day.
        if (d.indexValid) d.changedRows.push_back(c.row);
        if (c.row == d.selectedRow) rememberSelection(c.row);
        // Only the layout is dropped. The index and its generation stay, so row numbers held by a
        // pick or drag in progress remain good after a post.
        invalidateLayout();
        break;
    case db::DataChange::FieldChanged:
        // An edited field not yet posted changes only the item's look. Its day and slot are read
        // again when the record itself is reported changed.
        if (auto it = d.placedByRow.find(c.row); d.layoutValid && it != d.placedByRow.end())
            d.placed[size_t(it->second)].styled = false;
        break;
    case db::DataChange::Scrolled:
        if (c.row != d.selectedRow) rememberSelection(c.row);
        break;
    case db::DataChange::StateChanged:
        break;
    }
    update();
}

// Stores the row together with the key and day that can find it after a reopen. The old key and
// day are cleared first, so row -1 or a missing key column leaves nothing to restore, and a
// pending restore gives way to the newer selection.
void Planner::rememberSelection(int row) {
    State& d = *d_;
    d.selectedRow = row;
    d.selectedKey = {};
    d.selectedDay = State::kNoDay;
    d.restorePending = false;
    if (row < 0 || d.keyCol < 0) return;
    d.selectedKey = readValue(row, d.keyCol);
    const QDate day = d.dateCol >= 0 ? toDate(readValue(row, d.dateCol)) : QDate();
    if (day.isValid()) d.selectedDay = day.toJulianDay();
}

void Planner::invalidateIndex() {
    d_->indexValid = false;
    d_->changedRows.clear();
    // Row numbers taken before this point may now mean other records. The mouse code compares
    // generations to notice that and give up its press or drag.
    ++d_->generation;
    invalidateLayout();
}

// Marks the layout stale and asks for a paint; the work is done by the next ensureLayout(), so
// several changes in a row cost one rebuild.
void Planner::invalidateLayout() {
    d_->layoutValid = false;
    update();
}

// Works in two ways: a valid index is only patched with the rows posted since, while an invalid
// one is rebuilt by reading the date of every row. Either way dayRows lists rows in ascending
// order under their Julian day, and rowDay gives the day back for a row.
void Planner::ensureIndex() const {
    State& d = *d_;
    if (d.indexValid) {
        // Records posted since: move each to its new day, keeping row order within the day.
        for (int r : d.changedRows) {
            // Also covers an index built without a date column or open query: rowDay is then
            // empty, so no row passes.
            if (r < 0 || r >= int(d.rowDay.size())) continue;
            const QDate day = toDate(readValue(r, d.dateCol));
            const qint64 jd = day.isValid() ? day.toJulianDay() : State::kNoDay;
            qint64& old = d.rowDay[size_t(r)];
            if (jd == old) continue;
            if (old != State::kNoDay) {
                auto it = d.dayRows.find(old);
                if (it != d.dayRows.end()) {
                    auto& rows = it->second;
                    rows.erase(std::remove(rows.begin(), rows.end(), r), rows.end());
                    // Days without rows are removed, so finding a day in dayRows means it has at
                    // least one item.
                    if (rows.empty()) d.dayRows.erase(it);
                }
            }
            if (jd != State::kNoDay) {
                auto& rows = d.dayRows[jd];
                // Inserts at the sorted place: row 5 joining {2, 7} gives {2, 5, 7}. layoutDay
                // hands out slots in this order.
                rows.insert(std::lower_bound(rows.begin(), rows.end(), r), r);
            }
            old = jd;
        }
        d.changedRows.clear();
        return;
    }
    // Set before the early return below, so that a planner without data has a valid, empty index
    // instead of trying again on each call.
    d.indexValid = true;
    d.rowDay.clear();
    d.dayRows.clear();
    d.changedRows.clear();
    db::Query* q = d.query;
    if (!q || !q->isActive() || d.dateCol < 0) return;
    const int n = q->recordCount();
    // Rows whose date is null or invalid keep kNoDay and appear in no day's list, but can still be
    // moved to a day once posted with a date.
    d.rowDay.assign(size_t(n), State::kNoDay);
    for (int r = 0; r < n; ++r) {
        const QDate day = toDate(readValue(r, d.dateCol));
        if (!day.isValid()) continue;
        const qint64 jd = day.toJulianDay();
        d.rowDay[size_t(r)] = jd;
        d.dayRows[jd].push_back(r);
    }
    if (d.restorePending) {
        // The data set reopened: find the selected record again on the day it was on.
        d.restorePending = false;
        auto it = d.dayRows.find(d.selectedDay);
        if (it != d.dayRows.end())
            for (int r : it->second)
                if (readValue(r, d.keyCol) == d.selectedKey) {
                    d.selectedRow = r;
                    break;
                }
        // The key was not found on its former day, perhaps because the record moved to another
        // date; the selection is then given up.
        if (d.selectedRow < 0) d.selectedKey = {};
    }
}

// Rebuilds what the shown period needs: days in order, the placed items, and placedByRow leading
// from a row to its index in placed. The index comes first, as the posted rows waiting there
// decide which day each item belongs to.
void Planner::ensureLayout() const {
    ensureIndex();
    State& d = *d_;
    if (d.layoutValid) return;
    d.layoutValid = true;
    d.stylerFailed = false;
    d.placed.clear();
    d.days.clear();
    d.placedByRow.clear();
    const QDate first = firstDate();
    // Both ends count: Sunday to Saturday is 6 days apart, hence 7 entries.
    const int count = int(first.daysTo(lastDate())) + 1;
    d.days.resize(size_t(count));
    // One cell per day and slot, holding an index into placed or -1 when free. With 10 slots, day
    // 2 slot 3 is cell 2 * 10 + 3 = 23. The month view finds its items without it.
    if (d.mode == ViewMode::Week)
        d.grid.assign(size_t(count) * size_t(d.slotCount), -1);
    else
        d.grid.clear();
    for (int i = 0; i < count; ++i) {
        d.days[size_t(i)].date = first.addDays(i);
        auto it = d.dayRows.find(d.days[size_t(i)].date.toJulianDay());
        if (it != d.dayRows.end()) layoutDay(i, it->second);
    }
}

// Gives the day's rows their slots, then records each placed item in placed, placedByRow, the
// day's list and, in week view, the grid. No two items of a day share a slot, so rows beyond
// slotCount are only counted as unplaced.
void Planner::layoutDay(int dayIndex, const std::vector<int>& rows) const {
    State& d = *d_;
    const size_t n = rows.size();
    std::vector<int> slotOf(n, -1);
    std::vector<char> taken(size_t(d.slotCount), 0);
    if (d.slotCol < 0) {
        for (size_t k = 0; k < n && k < size_t(d.slotCount); ++k)
            slotOf[k] = int(k);
    } else {
        std::vector<int> wanted(n, -1);
        for (size_t k = 0; k < n; ++k) {
            const QVariant v = readValue(rows[k], d.slotCol);
            bool ok = false;
            // A null slot leaves ok false, so it counts as missing and not as slot 0.
            const double x = isNullValue(v) ? 0 : v.toDouble(&ok);
            // The range is tested before rounding, which keeps lround away from NaN and huge
            // numbers. Rounding can still reach the limit: with 10 slots, 9.6 becomes 10 and the
            // next line rejects it.
            if (ok && std::isfinite(x) && x >= 0 && x < d.slotCount) wanted[k] = int(std::lround(x));
            if (wanted[k] >= d.slotCount) wanted[k] = -1;
        }
        // Slots asked for are granted before any fallback, so a displaced item cannot take one a
        // later row names. With 5 slots and wishes 2, 2, 3, the first and third rows get 2 and 3;
        // the second then searches from 2 and lands on 4.
        for (size_t k = 0; k < n; ++k)
            if (wanted[k] >= 0 && !taken[size_t(wanted[k])]) taken[size_t(slotOf[k] = wanted[k])] = 1;
        // Taken, missing or out of range: the next free slot, in row order.
        for (size_t k = 0; k < n; ++k) {
            if (slotOf[k] >= 0) continue;
            const int start = std::max(0, wanted[k]);
            // Wraps past the last slot to 0, so each slot is tried once. If all are taken, slotOf
            // stays -1.
            for (int step = 0; step < d.slotCount; ++step) {
                const int s = (start + step) % d.slotCount;
                if (!taken[size_t(s)]) {
                    taken[size_t(slotOf[k] = s)] = 1;
                    break;
                }
            }
        }
    }
    State::Day& day = d.days[size_t(dayIndex)];
    for (size_t k = 0; k < n; ++k) {
        if (slotOf[k] < 0) {
            ++day.unplaced;
            continue;
        }
        const int index = int(d.placed.size());
        State::Placed p;
        p.row = rows[k];
        p.day = dayIndex;
        p.slot = slotOf[k];
        d.placed.push_back(std::move(p));
        d.placedByRow[rows[k]] = index;
        day.items.push_back(index);
        if (!d.grid.empty()) d.grid[size_t(dayIndex) * size_t(d.slotCount) + size_t(slotOf[k])] = index;
    }
    // Items were added in row order. Sorted by slot, their position becomes the line used in month
    // cells and by the up and down keys.
    std::sort(day.items.begin(), day.items.end(),
              [&](int a, int b) { return d.placed[size_t(a)].slot < d.placed[size_t(b)].slot; });
    for (size_t line = 0; line < day.items.size(); ++line)
        d.placed[size_t(day.items[line])].line = int(line);
}

// Builds the style on first use and caches it in the placed item. The returned reference lasts
// only until the next layout clears placed.
const Planner::ItemStyle& Planner::styleOf(int placedIndex) const {
    State& d = *d_;
    State::Placed& p = d.placed[size_t(placedIndex)];
    if (p.styled) return p.style;
    p.styled = true;
    ItemStyle s;
    s.background = kDefaultItem;
    s.textColor = palette().color(QPalette::Text);
    s.borderColor = kDefaultBorder;
    if (d.textField && d.textCol >= 0) s.text = d.textField->displayText(readValue(p.row, d.textCol));
    if (d.styler && !d.stylerFailed) {
        // A failing hook is reported once, not once per item and paint.
        if (!guarded([&] { d.styler(p.row, s); })) d.stylerFailed = true;
    }
    // The pair is replaced first; otherwise "\r\n" would turn into two line breaks.
    s.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.text.replace(u'\r', u'\n');
    // Done after the hook, so the tooltip follows a text the hook has changed.
    if (s.tooltip.isEmpty()) s.tooltip = s.text;
    p.style = std::move(s);
    return p.style;
}

void Planner::refreshItems() {
    for (auto& p : d_->placed)
        p.styled = false;
    d_->stylerFailed = false;
    update();
}

void Planner::setItemStyler(ItemStyler styler) {
    d_->styler = std::move(styler);
    refreshItems();
}

void Planner::setCanMove(MoveCheck check) {
    d_->canMove = std::move(check);
}
void Planner::setMovable(bool movable) {
    d_->movable = movable;
}
bool Planner::isMovable() const {
    return d_->movable;
}

// ---- period ---------------------------------------------------------------------------------

Planner::ViewMode Planner::viewMode() const {
    return d_->mode;
}
QDate Planner::baseDate() const {
    return d_->base;
}

void Planner::setViewMode(ViewMode mode) {
    setPeriod(d_->base, mode);
}

void Planner::setBaseDate(const QDate& date) {
    if (date.isValid()) setPeriod(date, d_->mode);
}

void Planner::reposition(const QDate& date) {
    setBaseDate(date);
    // setPeriod() returns early when the period stays the same, so the press, the drag and the
    // scroll position are reset here regardless.
    d_->pressRow = -1;
    d_->dragging = false;
    vbar_->setValue(0);
}

void Planner::setPeriod(const QDate& base, ViewMode mode) {
    // Taken before base and mode are overwritten, since both dates are computed from them.
    const QDate oldFirst = firstDate(), oldLast = lastDate();
    const ViewMode oldMode = d_->mode;
    d_->base = base;
    d_->mode = mode;
    // The new base is kept even when the same days are shown, but nothing is laid out again and
    // periodChanged is not emitted.
    if (firstDate() == oldFirst && lastDate() == oldLast && mode == oldMode) return;
    d_->dragging = false;
    d_->pressRow = -1;
    invalidateLayout();
    updateScrollBar();
    emit periodChanged(firstDate(), lastDate());
}

QDate Planner::firstDate() const {
    if (d_->mode == ViewMode::Week) return weekStart(d_->base);
    return weekStart(QDate(d_->base.year(), d_->base.month(), 1));
}

QDate Planner::lastDate() const {
    // A month of five weeks ends 5 * 7 - 1 = 34 days after its first Sunday.
    return firstDate().addDays(d_->mode == ViewMode::Week ? 6 : monthWeeks() * 7 - 1);
}

void Planner::previousPeriod() {
    // addMonths falls back to the last day of a shorter month: from 31 March it gives 28 or 29
    // February, and moving forward again gives that day in March, not the 31st.
    setBaseDate(d_->mode == ViewMode::Week ? d_->base.addDays(-7) : d_->base.addMonths(-1));
}

void Planner::nextPeriod() {
    setBaseDate(d_->mode == ViewMode::Week ? d_->base.addDays(7) : d_->base.addMonths(1));
}

int Planner::slotCount() const {
    return d_->slotCount;
}

void Planner::setSlotCount(int count) {
    // At least one slot must remain, as layoutDay takes a remainder by this count.
    count = std::max(1, count);
    if (count == d_->slotCount) return;
    d_->slotCount = count;
    invalidateLayout();
    updateScrollBar();
}

int Planner::slotHeight() const {
    if (d_->slotHeight > 0) return d_->slotHeight;
    return QFontMetrics(itemFont()).lineSpacing() * 3 + 8;
}

void Planner::setSlotHeight(int pixels) {
    // The layout stores slots, not pixels, so a new height needs only the scroll bar and a
    // repaint.
    d_->slotHeight = std::max(0, pixels);
    updateScrollBar();
    update();
}

QFont Planner::itemFont() const {
    return d_->itemFontSet ? d_->itemFont : font();
}

void Planner::setItemFont(const QFont& f) {
    d_->itemFont = f;
    d_->itemFontSet = true;
    updateScrollBar();
    update();
}

int Planner::selectedRow() const {
    // After a reopen the row is unknown until the index is rebuilt, so a waiting restore is
    // carried out before answering.
    if (d_->restorePending) ensureIndex();
    return d_->selectedRow;
}

// ---- geometry -------------------------------------------------------------------------------

Planner::Geometry Planner::geometry() const {
    // Computed afresh from the widget's size, fonts and scroll position at each call, so nothing
    // here can go stale. Only the fields of the current view mode are filled in.
    Geometry g;
    const QFontMetrics fm(font());
    const int w = width(), h = height();
    const int navH = fm.height() + 12;
    g.nav = QRect(0, 0, w, navH);
    g.prevButton = QRect(0, 0, navH + 10, navH);
    g.nextButton = QRect(w - navH - 10, 0, navH + 10, navH);
    if (d_->mode == ViewMode::Week) {
        const int headH = 2 * fm.lineSpacing() + 10;
        const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Wide enough for the highest slot count in digits, plus a margin.
        g.gutter = fm.horizontalAdvance(QString::number(d_->slotCount)) + 14;
        g.header = QRect(g.gutter, navH, std::max(0, w - g.gutter - sbw), headH);
        g.area = QRect(g.gutter, navH + headH, g.header.width(), std::max(0, h - navH - headH));
        g.slotH = slotHeight();
        g.scroll = vbar_->value();
    } else {
        const int headH = fm.lineSpacing() + 10;
        g.header = QRect(0, navH, w, headH);
        g.area = QRect(0, navH + headH, w, std::max(0, h - navH - headH));
        g.lineH = QFontMetrics(itemFont()).height() + 4;
        g.dayNumberH = fm.height() + 4;
    }
    return g;
}

void Planner::updateScrollBar() {
    if (d_->mode != ViewMode::Week) {
        vbar_->hide();
        return;
    }
    const Geometry g = geometry();
    const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    vbar_->setGeometry(width() - sbw, g.area.top(), sbw, g.area.height());
    // The range is the height that does not fit: 20 slots of 50 pixels in an area of 600 give 0 to
    // 400. When all slots fit it is 0.
    vbar_->setRange(0, std::max(0, d_->slotCount * g.slotH - g.area.height()));
    vbar_->setPageStep(std::max(1, g.area.height()));
    vbar_->setSingleStep(std::max(1, g.slotH));
    vbar_->show();
}

QRect Planner::placedRect(int placedIndex, const Geometry& g) const {
    const State::Placed& p = d_->placed[size_t(placedIndex)];
    if (d_->mode == ViewMode::Week) {
        const int x0 = g.colLeft(p.day) + 2, x1 = g.colLeft(p.day + 1) - 2;
        // Week items stand at their slot, shifted by the scroll position, and may lie outside the
        // area; itemRect does the clipping.
        const int y0 = g.area.top() + p.slot * g.slotH - g.scroll + 1;
        return QRect(x0, y0, x1 - x0, g.slotH - 2);
    }
    const QRect cell = monthCellRect(p.day, g);
    // Month items are stacked by line, without gaps for free slots: with lineH 18 they start 0, 20
    // and 40 pixels below the day number.
    return QRect(cell.left() + 3, cell.top() + g.dayNumberH + p.line * (g.lineH + 2), cell.width() - 6,
                 g.lineH);
}

QRect Planner::itemRect(int row) const {
    ensureLayout();
    auto it = d_->placedByRow.find(row);
    if (it == d_->placedByRow.end()) return {};
    const Geometry g = geometry();
    if (d_->mode == ViewMode::Week) return placedRect(it->second, g).intersected(g.area);
    const State::Placed& p = d_->placed[size_t(it->second)];
    if (p.line >= monthShown(p.day, g)) return {};
    return placedRect(it->second, g);
}

QRect Planner::dayRect(const QDate& date) const {
    const qint64 i = firstDate().daysTo(date);
    // The validity test is needed because daysTo() returns 0 for an invalid date, which would pass
    // as the first day.
    if (!date.isValid() || i < 0 || date > lastDate()) return {};
    const Geometry g = geometry();
    if (d_->mode == ViewMode::Month) return monthCellRect(int(i), g);
    // The width is the distance to the next column's left edge, so neighbouring columns meet
    // without a gap.
    return QRect(g.colLeft(int(i)), g.area.top(), g.colLeft(int(i) + 1) - g.colLeft(int(i)), g.area.height());
}

QRect Planner::slotRect(const QDate& date, int slot) const {
    if (d_->mode != ViewMode::Week || slot < 0 || slot >= d_->slotCount) return {};
    const QRect day = dayRect(date);
    if (day.isEmpty()) return {};
    const Geometry g = geometry();
    return QRect(day.left(), g.area.top() + slot * g.slotH - g.scroll, day.width(), g.slotH)
        .intersected(g.area);
}

QString Planner::dayTitle(const QDate& date) const {
    if (!date.isValid()) return {};
    return tr(kDayNames[date.dayOfWeek() % 7]) + u'\n' + date.toString(QStringLiteral("dd/MM"));
}

// Asks the index, not the layout, so it also answers for dates outside the period shown.
int Planner::itemCount(const QDate& date) const {
    if (!date.isValid()) return 0;
    ensureIndex();
    auto it = d_->dayRows.find(date.toJulianDay());
    return it == d_->dayRows.end() ? 0 : int(it->second.size());
}

int Planner::hiddenItemCount(const QDate& date) const {
    const qint64 i = firstDate().daysTo(date);
    if (!date.isValid() || i < 0 || date > lastDate()) return 0;
    ensureLayout();
    const State::Day& day = d_->days[size_t(i)];
    if (d_->mode == ViewMode::Week) return day.unplaced;
    // With 12 items, 10 slots and 3 lines shown, 2 are unplaced and 10 - 3 = 7 do not fit the
    // cell: 9 hidden.
    return day.unplaced + int(day.items.size()) - monthShown(int(i), geometry());
}

Planner::Hit Planner::hitTest(const QPoint& pos) const {
    Hit h;
    const Geometry g = geometry();
    if (g.prevButton.contains(pos)) {
        h.prev = true;
        return h;
    }
    if (g.nextButton.contains(pos)) {
        h.next = true;
        return h;
    }
    ensureLayout();
    if (d_->mode == ViewMode::Month) return hitMonth(pos, g);
    if (!g.area.contains(pos)) return h;
    // Stops at column 6, so a position at the far right still falls on Saturday.
    int col = 0;
    while (col < 6 && pos.x() >= g.colLeft(col + 1))
        ++col;
    h.date = firstDate().addDays(col);
    // Scrolled pixels count as well: 40 pixels below the top with a scroll of 120 and slots of 50
    // is 160 / 50 = slot 3.
    const int slot = (pos.y() - g.area.top() + g.scroll) / std::max(1, g.slotH);
    // Below the last slot the hit keeps its date but gets no slot or row.
    if (slot < 0 || slot >= d_->slotCount) return h;
    h.slot = slot;
    const int index = d_->grid[size_t(col) * size_t(d_->slotCount) + size_t(slot)];
    if (index >= 0) h.row = d_->placed[size_t(index)].row;
    return h;
}

} // namespace platform::ui
