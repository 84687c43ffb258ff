#pragma once
// Showing a dialog modally. Production runs QDialog::exec(); tests install a runner that
// fills the dialog and presses its buttons without a nested event loop.
#include <functional>

class QDialog;

namespace platform::ui {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the dialog modally and returns its result code.
    virtual int exec(QDialog& dialog) = 0;
};

// Runs the dialog through the installed runner (QDialog::exec by default).
int execModal(QDialog& dialog);
// Installs a runner (not owned); nullptr restores QDialog::exec. Returns the previous one.
ModalRunner* setModalRunner(ModalRunner* runner);

} // namespace platform::ui
