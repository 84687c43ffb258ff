#include "host_app/run_end.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pcp::host_app {

namespace {

// Watches windows hiding; the check runs once the hiding is over (a dialog's close may show
// another window right after).
class WindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (!anyWindowShown()) QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool pending_ = false;
};

} // namespace

bool anyWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) return true;
    return false;
}

void quitWhenNoWindowIsShown(QApplication& app) {
    app.setQuitOnLastWindowClosed(false);
    app.installEventFilter(new WindowWatch(&app));
}

} // namespace pcp::host_app
