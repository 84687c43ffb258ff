#include "platform/ui/enter_key.h"

#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace platform::ui {
namespace {

// Tab's own move, reached through a member pointer: focusNextPrevChild is protected.
struct FocusAccess : QWidget {
    using QWidget::focusNextPrevChild;
};

void focusNextControl(QWidget* form) {
    bool (QWidget::*next)(bool) = &FocusAccess::focusNextPrevChild;
    (form->*next)(true);
}

QHeaderView* columnHeader(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->header();
    return nullptr;
}

// Next visible column in the order the user sees them, wrapping to the first.
void moveToNextColumn(QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->model()) return;
    QHeaderView* header = columnHeader(view);
    const int count = view->model()->columnCount(current.parent());
    auto logicalAt = [header](int visual) { return header ? header->logicalIndex(visual) : visual; };
    auto shown = [header](int logical) {
        return logical >= 0 && !(header && header->isSectionHidden(logical));
    };
    const int from = header ? header->visualIndex(current.column()) : current.column();
    int target = -1;
    for (int v = from + 1; v < count && target < 0; ++v)
        if (shown(logicalAt(v))) target = logicalAt(v);
    for (int v = 0; v < count && target < 0; ++v)
        if (shown(logicalAt(v))) target = logicalAt(v);
    if (target < 0 || target == current.column()) return;
    const QModelIndex next = view->model()->index(current.row(), target, current.parent());
    view->setCurrentIndex(next);
    view->scrollTo(next);
}

QAbstractItemView* itemViewAround(QWidget* w, QWidget* form) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view;
        if (p == form) break;
    }
    return nullptr;
}

class EnterKeyRule : public QObject {
public:
    EnterKeyRule(QWidget* form, EnterVariant v) : QObject(form), variant(v), form_(form) {
        // Application-wide, so the screen sees the key before the focused control does.
        qApp->installEventFilter(this);
    }
    EnterVariant variant;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        auto* target = static_cast<QWidget*>(watched);
        QWidget* window = form_->window();
        if (target->window() != window) return false;
        QWidget* focus = window->focusWidget();
        if (!focus) {
            // Nobody has the focus: the key went to the screen itself.
            if (target != window || form_ != window || variant == EnterVariant::Filter) return false;
            moveOn();
            return true;
        }
        // Only the first delivery, to the focused control; not again as it climbs to parents.
        if (target != focus || !(focus == form_ || form_->isAncestorOf(focus))) return false;

        QAbstractItemView* view = itemViewAround(focus, form_);
        if (view && view->property(kDataGridProperty).toBool()) {
            moveToNextColumn(view);
            // An editor open in a cell was committed and closed by the move; the key is of no
            // use to it any more.
            return focus != view;
        }
        const bool memo = qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
        switch (variant) {
        case EnterVariant::SingleRecord:
            if (memo || view) return false;
            break;
        case EnterVariant::Detail:
            if (memo) return false;
            break;
        case EnterVariant::Browse:
        case EnterVariant::Filter:
            break;
        }
        moveOn();
        return true;
    }

private:
    void moveOn() {
        if (variant == EnterVariant::Filter) {
            ExitErrorsIgnored quiet;
            try {
                focusNextControl(form_);
            } catch (...) {
            }
            return;
        }
        guarded([this] { focusNextControl(form_); });
    }

    QWidget* form_;
};

} // namespace

void installEnterKeyRule(QWidget* form, EnterVariant variant) {
    for (QObject* child : form->children())
        if (auto* rule = dynamic_cast<EnterKeyRule*>(child)) {
            rule->variant = variant;
            return;
        }
    new EnterKeyRule(form, variant);
}

} // namespace platform::ui
