#pragma once
// The silent abort and the guard around everything Qt calls.
#include <exception>
#include <functional>
#include <type_traits>

namespace platform::ui {

// Stops a command after its message was shown; never shown again by the error handler.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void silentAbort() { throw Abort(); }

// The application-wide handler of exceptions that reach an event handler (the error dialog
// once installed). Without one, the exception's text goes to a plain error message.
using ExceptionHandler = std::function<void(std::exception_ptr)>;
void setExceptionHandler(ExceptionHandler handler);
// Hands an exception to the handler; Abort is swallowed silently.
void handleException(std::exception_ptr e);

// Runs fn so that no exception crosses Qt's event loop: every exception goes to the handler.
// Returns false when fn threw.
bool guarded(const std::function<void()>& fn);

// A slot wrapper: connect(button, &QPushButton::clicked, guard([this] { ... })).
// A handler that takes no arguments ignores the signal's (clicked(bool) and the like); one
// that takes fewer than the signal gives is matched by Qt on the leading ones.
template <typename F>
auto guard(F fn) {
    return [fn = std::move(fn)](auto&&... args) -> void requires(
                                                    std::is_invocable_v<const F&, decltype(args)...> ||
                                                    std::is_invocable_v<const F&>) {
        guarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>) fn(args...);
            else fn();
        });
    };
}

} // namespace platform::ui
