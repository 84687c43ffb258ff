#pragma once
// Helpers of the editor and frame tests.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <ostream>

namespace pcp::test {

// Shows a screen as the active window, so that focus moves send their events and window
// shortcuts apply, as they do for the user.
inline void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

// Everything QAbstractItemModelTester complains about, for the test to report: install
// collectModelTesterComplaints as the message handler while the tester runs.
inline QStringList& modelTesterComplaints() {
    static QStringList list;
    return list;
}

inline void collectModelTesterComplaints(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QByteArray(context.category) == "qt.modeltest")
        modelTesterComplaints() << text;
}

} // namespace pcp::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
