#pragma once
// Helpers of the editor, frame and grid tests.
#include "platform/ui/data_set_model.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <set>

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

// A grid model that counts the rows its view reads.
class CountingModel : public platform::ui::DataSetModel {
public:
    using platform::ui::DataSetModel::DataSetModel;
    QVariant data(const QModelIndex& index, int role) const override {
        rowsRead.insert(index.row());
        return platform::ui::DataSetModel::data(index, role);
    }
    mutable std::set<int> rowsRead;
};

} // namespace pcp::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
