#pragma once
// Helpers of the editor and frame tests.
#include <QApplication>
#include <QString>
#include <QWidget>

#include <ostream>

namespace pcp::test {

// Shows a screen as the active window, so that focus moves send their events and window
// shortcuts apply, as they do for the user.
inline void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

} // namespace pcp::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
