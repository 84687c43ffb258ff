/*
 * Puts the bound field's display text in a label, or nothing without a field.
 */
#include "platform/ui/db_text.h"

#include "platform/db/field.h"

namespace platform::ui {

DBText::DBText(QWidget* parent) : QLabel(parent), DataControl(this) {}

void DBText::showFieldValue() {
    const db::Field* f = field();
    setText(f ? f->displayText() : QString());
}

} // namespace platform::ui
