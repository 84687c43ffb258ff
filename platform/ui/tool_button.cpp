/*
 * Sets up a flat tool button that leaves the focus alone and turns its own shortcut directly into
 * a click.
 */
#include "platform/ui/tool_button.h"

#include <QShortcutEvent>

namespace platform::ui {

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);
}

bool ToolButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        if (!shortcut().isEmpty() && se->key() == shortcut()) {
            if (isEnabled()) click();
            // A matching key is consumed even while disabled, so QToolButton does not handle it.
            return true;
        }
    }
    return QToolButton::event(e);
}

} // namespace platform::ui
