/*
 * Sends modal dialogs either to a swappable, process-wide runner or, while none is set, to
 * QDialog's own loop.
 */
#include "platform/ui/modal.h"

#include <QDialog>

namespace platform::ui {
namespace {
ModalRunner* current = nullptr;
}

int execModal(QDialog& dialog) {
    if (current) return current->exec(dialog);
    return dialog.exec();
}

ModalRunner* setModalRunner(ModalRunner* runner) {
    ModalRunner* previous = current;
    current = runner;
    return previous;
}

} // namespace platform::ui
