// When pcp-host's run ends: once no window is left, never because a dialog closed while the
// library's screen is open.
#include "host_app/run_end.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RunEnd, ADialogClosingLeavesTheRunGoingAndTheLastWindowEndsIt) {
    QApplication& app = *qApp;
    pcp::host_app::quitWhenNoWindowIsShown(app);
    EXPECT_FALSE(app.quitOnLastWindowClosed());
    // The library's screen belongs to its hidden application window; its error dialog had no
    // parent at all.
    QWidget owner;
    auto* screen = new QWidget(&owner, Qt::Window);
    screen->show();
    QDialog error;
    std::vector<std::string> seen;
    QTimer show, close, look, watchdog;
    for (QTimer* t : {&show, &close, &look, &watchdog})
        t->setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, [&] { error.show(); });
    QObject::connect(&close, &QTimer::timeout, [&] { error.close(); });
    QObject::connect(&look, &QTimer::timeout, [&] {
        seen.push_back(screen->isVisible() ? "screen open" : "screen gone");
        screen->close();
    });
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        seen.push_back("still running");
        QCoreApplication::exit(2);
    });
    show.start(20);
    close.start(60);
    look.start(200);
    watchdog.start(5000);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"screen open"}));
    EXPECT_FALSE(pcp::host_app::anyWindowShown());
}

} // namespace
