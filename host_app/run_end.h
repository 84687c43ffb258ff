#pragma once
// When pcp-host's run ends without steps to run: when the library's last window is gone, not
// when some window closes and Qt counts no other "primary" one (the library's windows belong to
// its hidden application window, and a dialog of its own may close while its screen is open).
class QApplication;

namespace pcp::host_app {

// Whether any top-level window is shown.
bool anyWindowShown();

// Makes `app` quit once no top-level window is shown after a window was hidden or closed, and
// never because Qt found the last primary window closed.
void quitWhenNoWindowIsShown(QApplication& app);

} // namespace pcp::host_app
