// The planner's mouse and keyboard: picking an item moves the data set's cursor, dragging it
// to another day asks the screen, the arrows walk the items shown.
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/planner.h"
#include "platform/ui/planner_p.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform::ui {

bool Planner::pick(int row, const QPoint* pos) {
    State& d = *d_;
    db::Query* q = d.query;
    if (!q || !q->isActive() || row < 0 || row >= q->recordCount()) return false;
    quint64 generation = d.generation;
    if (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert) {
        // A pending edit is settled first, as any scroll does; it may take rows away.
        q->checkBrowseMode();
        if (d.generation != generation) {
            if (!pos) return false;
            row = hitTest(*pos).row;
            if (row < 0) return false;
            generation = d.generation;
        }
    }
    if (q->recNo() != row + 1) q->setRecNo(row + 1);
    // The scroll handlers reopened the data set: what was under the mouse is gone.
    if (d.generation != generation || d.query != q) return false;
    if (d.selectedRow != row) rememberSelection(row);
    update();
    emit itemSelected(row);
    return true;
}

void Planner::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const Hit h = hitTest(pos);
    guarded([&] {
        if (h.prev)
            previousPeriod();
        else if (h.next)
            nextPeriod();
        else if (h.more) {
            // The month cell cannot list them all: show that day's week.
            setViewMode(ViewMode::Week);
            setBaseDate(h.date);
        } else if (h.row >= 0 && pick(h.row, &pos)) {
            d_->pressRow = d_->selectedRow;
            d_->pressPos = pos;
            d_->pressGeneration = d_->generation;
        }
    });
}

void Planner::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    State& d = *d_;
    if (d.pressRow < 0 || !d.movable) return;
    if (d.generation != d.pressGeneration) {
        d.pressRow = -1;
        d.dragging = false;
        update();
        return;
    }
    const QPoint pos = e->position().toPoint();
    if (!d.dragging && (pos - d.pressPos).manhattanLength() < QApplication::startDragDistance()) return;
    d.dragging = true;
    if (d.mode == ViewMode::Week) {
        // Near the top or bottom edge the slots scroll along with the drag.
        const Geometry g = geometry();
        if (pos.y() < g.area.top() + g.slotH / 3)
            vbar_->setValue(vbar_->value() - g.slotH / 2);
        else if (pos.y() > g.area.bottom() - g.slotH / 3)
            vbar_->setValue(vbar_->value() + g.slotH / 2);
    }
    const Hit h = hitTest(pos);
    d.dragPos = pos;
    d.dragDate = h.date;
    d.dragSlot = h.slot;
    update();
}

void Planner::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    State& d = *d_;
    const bool dragged = d.dragging && d.generation == d.pressGeneration;
    const int row = d.pressRow;
    d.pressRow = -1;
    d.dragging = false;
    update();
    if (dragged) {
        const QPoint pos = e->position().toPoint();
        guarded([&] { finishDrag(row, pos); });
    }
}

void Planner::finishDrag(int row, const QPoint& pos) {
    State& d = *d_;
    const Hit h = hitTest(pos);
    auto it = d.placedByRow.find(row);
    if (!h.date.isValid() || it == d.placedByRow.end()) return;
    const State::Placed& p = d.placed[size_t(it->second)];
    const QDate from = d.days[size_t(p.day)].date;
    int slot = h.slot;
    if (d.mode == ViewMode::Month) {
        // A month cell has no slots to aim at: the first free one of the day.
        slot = p.slot;
        if (h.date != from) {
            const State::Day& target = d.days[size_t(firstDate().daysTo(h.date))];
            std::vector<char> taken(size_t(d.slotCount), 0);
            for (int i : target.items)
                taken[size_t(d.placed[size_t(i)].slot)] = 1;
            slot = int(std::find(taken.begin(), taken.end(), 0) - taken.begin());
            if (slot >= d.slotCount) return;
        }
    }
    // An item's place within its day comes from the data (its slot field or the row order), so
    // a drop on its own day moves nothing.
    if (slot < 0 || h.date == from) return;
    if (d.canMove && !d.canMove(row, h.date)) return;
    db::Query* q = d.query;
    const quint64 generation = d.generation;
    if (q && q->isActive() && q->recNo() != row + 1) q->setRecNo(row + 1);
    if (d.generation != generation) return;
    emit itemMoved(row, h.date, slot);
}

void Planner::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const Hit h = hitTest(pos);
    guarded([&] {
        if (h.row >= 0) {
            // The cursor must be on the item before the screen acts on it.
            if (pick(h.row, &pos)) emit itemDoubleClicked(d_->selectedRow);
        } else if (h.date.isValid() && !h.more) {
            emit emptyDayDoubleClicked(h.date);
        }
    });
}

void Planner::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        guarded([&] { moveSelection(e->key()); });
        break;
    case Qt::Key_PageUp:
        guarded([&] { previousPeriod(); });
        break;
    case Qt::Key_PageDown:
        guarded([&] { nextPeriod(); });
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void Planner::moveSelection(int key) {
    ensureLayout();
    State& d = *d_;
    if (d.placed.empty()) return;
    int target = -1;
    auto current = d.placedByRow.find(d.selectedRow);
    if (current == d.placedByRow.end()) {
        // Nothing selected in this period: start at its first item.
        for (const State::Day& day : d.days)
            if (!day.items.empty()) {
                target = day.items.front();
                break;
            }
    } else {
        const State::Placed& p = d.placed[size_t(current->second)];
        const State::Day& day = d.days[size_t(p.day)];
        if (key == Qt::Key_Up && p.line > 0)
            target = day.items[size_t(p.line - 1)];
        else if (key == Qt::Key_Down && p.line + 1 < int(day.items.size()))
            target = day.items[size_t(p.line + 1)];
        else if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // The nearest day that way with items, at the slot closest to this one.
            const int step = key == Qt::Key_Left ? -1 : 1;
            for (int k = p.day + step; k >= 0 && k < int(d.days.size()) && target < 0; k += step) {
                int best = std::numeric_limits<int>::max();
                for (int i : d.days[size_t(k)].items) {
                    const int distance = std::abs(d.placed[size_t(i)].slot - p.slot);
                    if (distance < best) {
                        best = distance;
                        target = i;
                    }
                }
            }
        }
    }
    if (target < 0) return;
    const int row = d.placed[size_t(target)].row;
    if (pick(row, nullptr)) ensureVisible(row);
}

void Planner::ensureVisible(int row) {
    if (d_->mode != ViewMode::Week) return;
    ensureLayout();
    auto it = d_->placedByRow.find(row);
    if (it == d_->placedByRow.end()) return;
    const Geometry g = geometry();
    const int top = d_->placed[size_t(it->second)].slot * g.slotH;
    if (top < g.scroll)
        vbar_->setValue(top);
    else if (top + g.slotH > g.scroll + g.area.height())
        vbar_->setValue(top + g.slotH - g.area.height());
}

void Planner::wheelEvent(QWheelEvent* e) {
    if (d_->mode != ViewMode::Week) {
        e->ignore();
        return;
    }
    const int notches = e->angleDelta().y() / 120;
    vbar_->setValue(vbar_->value() - notches * slotHeight());
    e->accept();
}

bool Planner::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const Hit h = hitTest(help->pos());
        auto it = d_->placedByRow.find(h.row);
        if (h.row >= 0 && it != d_->placedByRow.end())
            QToolTip::showText(help->globalPos(), styleOf(it->second).tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void Planner::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    updateScrollBar();
}

void Planner::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) updateScrollBar();
}

QSize Planner::sizeHint() const {
    return QSize(7 * 130 + 60, 560);
}

} // namespace platform::ui
