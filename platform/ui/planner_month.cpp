// The planner's month view: whole weeks around the month, Sunday first, each day a cell listing
// its first items on one line each and "+N" for those that do not fit.
#include "platform/ui/planner.h"
#include "platform/ui/planner_p.h"

#include <QPainter>

namespace platform::ui {

using namespace planner_detail;

namespace {
const QColor kOtherMonth(245, 245, 247);
const QColor kCellLine(200, 204, 212);
} // namespace

// Qt numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 and lead becomes the count of cells
// before the 1st. Adding 6 rounds up to whole weeks: a 31-day month starting on a Saturday gives
// (6 + 31 + 6) / 7 = 6 rows, a 28-day one starting on a Sunday gives 4.
int Planner::monthWeeks() const {
    const QDate first(d_->base.year(), d_->base.month(), 1);
    const int lead = first.dayOfWeek() % 7;
    return (lead + first.daysInMonth() + 6) / 7;
}

QRect Planner::monthCellRect(int dayIndex, const Geometry& g) const {
    const int weeks = monthWeeks();
    const int row = dayIndex / 7, col = dayIndex % 7;
    // Both edges come from the full height rather than a fixed row height, so rounding leaves no
    // gap and each bottom is the next row's top. With height 502 and 5 weeks the edges fall at 0,
    // 100, 200, 301, 401 and 502.
    const int top = g.area.top() + row * g.area.height() / weeks;
    const int bottom = g.area.top() + (row + 1) * g.area.height() / weeks;
    return QRect(g.colLeft(col), top, g.colLeft(col + 1) - g.colLeft(col), bottom - top);
}

int Planner::monthLinesPerCell(const Geometry& g) const {
    // The shortest cell decides, so every day lists the same number of lines.
    const int cellH = g.area.height() / monthWeeks();
    return std::max(0, (cellH - g.dayNumberH - 2) / (g.lineH + 2));
}

int Planner::monthShown(int dayIndex, const Geometry& g) const {
    const int items = int(d_->days[size_t(dayIndex)].items.size());
    const int lines = monthLinesPerCell(g);
    // When something stays hidden, one line is given up for the "+N": 8 items on 5 lines show 4.
    // Unplaced items force this even if the placed ones would fit.
    const bool more = items > lines || d_->days[size_t(dayIndex)].unplaced > 0;
    return more ? std::max(0, std::min(items, lines - 1)) : items;
}

Planner::Hit Planner::hitMonth(const QPoint& pos, const Geometry& g) const {
    Hit h;
    if (!g.area.contains(pos)) return h;
    const int count = int(d_->days.size());
    for (int i = 0; i < count; ++i) {
        const QRect cell = monthCellRect(i, g);
        if (!cell.contains(pos)) continue;
        h.date = d_->days[size_t(i)].date;
        const int y = pos.y() - cell.top() - g.dayNumberH;
        if (y < 0) return h;
        const int line = y / (g.lineH + 2);
        const int shown = monthShown(i, g);
        const auto& items = d_->days[size_t(i)].items;
        if (line < shown)
            h.row = d_->placed[size_t(items[size_t(line)])].row;
        else if (line == shown && hiddenItemCount(h.date) > 0)
            h.more = true;
        return h;
    }
    return h;
}

void Planner::paintMonth(QPainter& p, const Geometry& g) const {
    const State& d = *d_;
    p.fillRect(g.header, kHeader);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 7; ++i) {
        const QRect cell(g.colLeft(i), g.header.top(), g.colLeft(i + 1) - g.colLeft(i), g.header.height());
        p.drawText(cell, Qt::AlignCenter, dayTitle(firstDate().addDays(i)).section(u'\n', 0, 0));
    }
    p.setPen(kCellLine);
    p.drawLine(0, g.header.bottom(), width(), g.header.bottom());

    const int month = d.base.month();
    for (int i = 0; i < int(d.days.size()); ++i) {
        const State::Day& day = d.days[size_t(i)];
        const QRect cell = monthCellRect(i, g);
        // The month number is enough here, as a few weeks around base cannot reach the same month
        // of another year.
        const bool inMonth = day.date.month() == month;
        p.fillRect(cell, inMonth ? palette().color(QPalette::Base) : kOtherMonth);
        p.setPen(kCellLine);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        QFont number = font();
        number.setBold(inMonth);
        p.setFont(number);
        p.setPen(inMonth ? palette().color(QPalette::WindowText)
                         : palette().color(QPalette::PlaceholderText));
        p.drawText(QRect(cell.left() + 4, cell.top() + 1, cell.width() - 8, g.dayNumberH),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(day.date.day()));
        const int shown = monthShown(i, g);
        // The clip keeps items and the "+N" inside their own cell, and the restore drops it before
        // the next cell.
        p.save();
        p.setClipRect(cell.adjusted(1, 1, -1, -1));
        for (int line = 0; line < shown; ++line) {
            const int index = day.items[size_t(line)];
            const int row = d.placed[size_t(index)].row;
            // The dragged item stays faded in its old place while paintDragGhost draws it at the
            // target.
            const bool lifted = d.dragging && row == d.pressRow;
            if (lifted) p.setOpacity(0.35);
            paintItem(p, placedRect(index, g), styleOf(index), true, row == d.selectedRow);
            if (lifted) p.setOpacity(1.0);
        }
        // Unplaced items count too: 2 unplaced and 8 placed with 4 shown give "+6".
        const int hidden = day.unplaced + int(day.items.size()) - shown;
        if (hidden > 0) {
            // This is the line numbered shown, where hitMonth looks for the "+N", so both must
            // keep the lineH + 2 step.
            const QRect more(cell.left() + 6, cell.top() + g.dayNumberH + shown * (g.lineH + 2),
                             cell.width() - 12, g.lineH);
            p.setFont(font());
            p.setPen(palette().color(QPalette::Link));
            p.drawText(more, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+%1").arg(hidden));
        }
        p.restore();
    }
}

} // namespace platform::ui
