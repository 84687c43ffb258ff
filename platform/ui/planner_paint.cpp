// The planner's painting: the title strip, the week's header, slots and items, and the item
// being dragged.
#include "platform/ui/card_text.h"
#include "platform/ui/planner.h"
#include "platform/ui/planner_p.h"

#include <QPainter>

#include <algorithm>

namespace platform::ui {

using namespace planner_detail;

void Planner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Geometry g = geometry();
    // The painters below read days, placed and grid as they stand, so the layout has to be brought
    // up to date first.
    ensureLayout();
    p.fillRect(rect(), palette().color(QPalette::Base));
    paintNavigation(p, g);
    if (d_->mode == ViewMode::Week)
        paintWeek(p, g);
    else
        paintMonth(p, g);
    // The ghost comes last so that it lies over the cells and items.
    if (d_->dragging) paintDragGhost(p, g);
}

void Planner::paintNavigation(QPainter& p, const Geometry& g) const {
    p.fillRect(g.nav, kHeader);
    p.setPen(kDayLine);
    p.drawLine(g.nav.bottomLeft(), g.nav.bottomRight());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::ButtonText));
    // The arrow reaches a quarter of the strip's height from the button's centre each way: a strip
    // 24 high gives a triangle 12 wide and 12 high. dir puts the tip on the left for the previous
    // button and on the right for the next one.
    const int a = g.nav.height() / 4;
    for (const QRect* button : {&g.prevButton, &g.nextButton}) {
        const QPoint c = button->center();
        const int dir = button == &g.prevButton ? -1 : 1;
        const QPoint triangle[] = {QPoint(c.x() + dir * a, c.y()), QPoint(c.x() - dir * a, c.y() - a),
                                   QPoint(c.x() - dir * a, c.y() + a)};
        p.drawPolygon(triangle, 3);
    }
    // Drops the smoothing, the empty pen and the brush, which would otherwise carry over into the
    // grid drawn next.
    p.restore();
    QString title;
    if (d_->mode == ViewMode::Week) {
        const QString f = QStringLiteral("dd/MM/yyyy");
        title = tr("%1 a %2").arg(firstDate().toString(f), lastDate().toString(f));
    } else {
        // kMonthNames starts at 0 and month() at 1, so base must hold a valid date here.
        title = tr("%1 de %2").arg(tr(kMonthNames[d_->base.month() - 1])).arg(d_->base.year());
    }
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(g.nav, Qt::AlignCenter, title);
    p.setFont(font());
}

void Planner::paintWeek(QPainter& p, const Geometry& g) const {
    const State& d = *d_;
    const QFontMetrics fm(font());
    // Header: day name over the date, weekend days tinted like their columns.
    p.fillRect(QRect(0, g.header.top(), width(), g.header.height()), kHeader);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 7; ++i) {
        const QDate date = firstDate().addDays(i);
        const QRect cell(g.colLeft(i), g.header.top(), g.colLeft(i + 1) - g.colLeft(i), g.header.height());
        const QRect text = cell.adjusted(2, 4, -2, -4);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(bold);
        // The remainder turns Qt's Sunday, 7, into 0, where kDayNames has "Domingo"; Monday to
        // Saturday keep 1 to 6.
        p.drawText(QRect(text.left(), text.top(), text.width(), fm.lineSpacing()), Qt::AlignCenter,
                   tr(kDayNames[date.dayOfWeek() % 7]));
        p.setFont(font());
        p.drawText(QRect(text.left(), text.top() + fm.lineSpacing(), text.width(), fm.lineSpacing()),
                   Qt::AlignCenter, date.toString(QStringLiteral("dd/MM")));
        // Items beyond the day's slots have no place in the grid, so the header is where the week
        // view tells of them.
        if (const int hidden = d.days.empty() ? 0 : d.days[size_t(i)].unplaced) {
            p.setPen(Qt::darkRed);
            p.drawText(text, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("+%1").arg(hidden));
        }
        p.setPen(kDayLine);
        p.drawLine(cell.left(), cell.top() + 3, cell.left(), cell.bottom() - 3);
    }
    p.setPen(kDayLine);
    p.drawLine(0, g.header.bottom(), width(), g.header.bottom());

    // Slots: only those in view are drawn.
    p.save();
    // The clip starts at x = 0 to take in the gutter with the columns. It cuts slots that are
    // partly scrolled out, which would otherwise run over the header. The + 1 is there because
    // QRect::right() is the last pixel inside.
    p.setClipRect(QRect(0, g.area.top(), g.area.right() + 1, g.area.height()));
    p.fillRect(QRect(0, g.area.top(), g.gutter, g.area.height()), kGutter);
    for (int i = 0; i < 7; ++i) {
        const QRect column(g.colLeft(i), g.area.top(), g.colLeft(i + 1) - g.colLeft(i), g.area.height());
        const int dow = firstDate().addDays(i).dayOfWeek();
        p.fillRect(column, dow == 6 || dow == 7 ? kWeekend : palette().color(QPalette::Base));
    }
    // Slots count from 0 here and are labelled from 1. With a scroll of 130, slots 40 high and an
    // area of 300, slots 3 to 10 are drawn; slot 3 starts 10 pixels above the area and is clipped.
    // The max with 1 avoids a division by zero when the slot height is 0.
    const int firstSlot = std::max(0, g.scroll / std::max(1, g.slotH));
    const int lastSlot = std::min(d.slotCount - 1, (g.scroll + g.area.height()) / std::max(1, g.slotH));
    p.setFont(font());
    for (int s = firstSlot; s <= lastSlot; ++s) {
        const int y = g.area.top() + s * g.slotH - g.scroll;
        p.setPen(kSlotLine);
        p.drawLine(g.area.left(), y + g.slotH - 1, g.area.right(), y + g.slotH - 1);
        p.setPen(kDayLine);
        p.drawLine(0, y + g.slotH - 1, g.gutter - 1, y + g.slotH - 1);
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(QRect(0, y, g.gutter - 6, fm.lineSpacing() + 4), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(s + 1));
    }
    p.setPen(kDayLine);
    // Eight lines for seven days: the last one closes the right edge.
    for (int i = 0; i <= 7; ++i)
        p.drawLine(g.colLeft(i), g.area.top(), g.colLeft(i), g.area.bottom());
    // The grid holds the days one after another, so with 100 slots, slot 5 of day 2 is entry 205.
    // The test for empty days keeps the loops from indexing a grid that has not been filled.
    for (int i = 0; i < 7 && !d.days.empty(); ++i)
        for (int s = firstSlot; s <= lastSlot; ++s) {
            const int index = d.grid[size_t(i) * size_t(d.slotCount) + size_t(s)];
            if (index < 0) continue;
            const int row = d.placed[size_t(index)].row;
            const bool lifted = d.dragging && row == d.pressRow;
            if (lifted) p.setOpacity(0.35);
            paintItem(p, placedRect(index, g), styleOf(index), false, row == d.selectedRow);
            if (lifted) p.setOpacity(1.0);
        }
    p.restore();
}

// Draws one item for both views and for the drag ghost. Colours the style leaves invalid fall back
// to the defaults, one by one, so a style may set just the background. The painter's state is put
// back before returning, which lets callers set an opacity or a clip around the call.
void Planner::paintItem(QPainter& p, const QRect& r, const ItemStyle& s, bool compact, bool selected) const {
    p.save();
    p.setPen(QPen(s.borderColor.isValid() ? s.borderColor : kDefaultBorder, 1));
    p.setBrush(s.background.isValid() ? s.background : kDefaultItem);
    // A one-pixel outline drawn by drawRect reaches one pixel past the width and height, hence the
    // shrink to stay within r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont f = itemFont();
    f.setBold(s.bold);
    p.setFont(f);
    p.setPen(s.textColor.isValid() ? s.textColor : palette().color(QPalette::Text));
    const QRect text = cardTextRect(r);
    // Intersecting keeps the caller's clip in force; replacing it would let a half-scrolled item
    // write its text over the header.
    p.setClipRect(text, Qt::IntersectClip);
    if (compact) {
        // One line: the text's lines side by side, cut where the cell ends.
        const QString line = fitCardText(s.text, f, QSize()).text;
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(line, Qt::ElideRight, text.width()));
    } else {
        // All of the text, the description included: the card's width and a smaller font are
        // used before anything is cut.
        const CardText laid = fitCardText(s.text, f, text.size());
        p.setFont(laid.font);
        p.drawText(text, cardTextFlags(), laid.text);
    }
    p.restore();
    // Drawn after the restore, so the text clip no longer cuts it. The two-pixel pen is centred
    // one pixel inside the edge and so stays within the item.
    if (selected) {
        // The focus frame sits on the item's edge, clear of its text.
        p.save();
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        p.restore();
    }
}

void Planner::paintDragGhost(QPainter& p, const Geometry& g) const {
    const State& d = *d_;
    // Without a valid day under the pointer there is no target to mark.
    if (!d.dragDate.isValid()) return;
    QRect target = d.mode == ViewMode::Week ? slotRect(d.dragDate, d.dragSlot) : dayRect(d.dragDate);
    if (target.isEmpty()) return;
    // The dragged row may have no place in the period shown; then the dashed frame alone marks the
    // target.
    auto it = d.placedByRow.find(d.pressRow);
    p.save();
    if (d.mode == ViewMode::Week) p.setClipRect(g.area);
    if (it != d.placedByRow.end()) {
        p.setOpacity(0.75);
        // In the week view the ghost fills the target slot with a small margin. In the month view
        // it takes the first line under the day number, whatever line the item would get after the
        // drop.
        const QRect r = d.mode == ViewMode::Week ? target.adjusted(2, 1, -2, -1)
                                                 : QRect(target.left() + 3, target.top() + g.dayNumberH,
                                                         target.width() - 6, g.lineH);
        paintItem(p, r, styleOf(it->second), d.mode == ViewMode::Month, false);
        p.setOpacity(1.0);
    }
    // The opacity is back at 1.0 by now, so the frame is solid while the ghost stays translucent.
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(target).adjusted(1, 1, -1, -1));
    p.restore();
}

} // namespace platform::ui
