#include "platform/ui/abort.h"

#include "platform/ui/messages.h"

#include <QString>

#include <cstdio>

namespace platform::ui {
namespace {
ExceptionHandler& handlerSlot() {
    static ExceptionHandler h;
    return h;
}
} // namespace

void setExceptionHandler(ExceptionHandler handler) { handlerSlot() = std::move(handler); }

void handleException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const Abort&) {
        return;
    } catch (...) {
    }
    if (handlerSlot()) {
        try {
            handlerSlot()(e);
            return;
        } catch (...) {
            // A failing handler must not take the application down; fall back below.
        }
    }
    QString text;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text = QString::fromUtf8(ex.what());
    } catch (...) {
        text = QStringLiteral("Erro desconhecido.");
    }
    try {
        error(text);
    } catch (...) {
        // Not even a message box: nothing may reach the event loop, so the text goes to stderr.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

bool guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

} // namespace platform::ui
