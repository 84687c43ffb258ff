#pragma once
// The --choose, --tab, --click, --tick and --answer of pcp-host: act on a shown screen's
// controls by object name (a message box's buttons by their answer), as its user would, and say
// what there is when a name or item is not there.
#include "host_app/options.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace pcp::host_app {

// Empty when the step was done; otherwise one line saying what is missing or why it cannot
// be done, with the names or items there are.
QString runStep(QWidget* screen, const Step& step);

// The controls of `screen` a user can click: buttons, combo and spin boxes, edits, tab
// widgets, lists and grids, checkable group boxes and menu items. Qt's own parts of
// composite controls (a combo box's edit, a tab widget's bar, scroll bars) are not listed.
QList<QObject*> clickableControls(QWidget* screen);

// The window a user would act on now: the modal dialog shown, else the first window shown.
QWidget* shownWindow();

// Runs steps one after another, each on the window shown when it runs, and calls done(true)
// after the last, done(false) after saying why one could not be done. A step that opens a modal
// dialog returns only when the dialog closes: the next step then runs inside the dialog's loop,
// on that dialog; otherwise it runs once the step before has returned, never in the middle of
// the work a click started.
class StepRunner : public QObject {
public:
    StepRunner(QList<Step> steps, std::function<void(bool)> done);

    void start();
    // Stops it; returns why the steps had not all run (empty when they had, or when one failed
    // and said so), for a run whose screen closed before its steps were done.
    QString stop();

private:
    void next();

    QList<Step> steps_;
    std::function<void(bool)> done_;
    QTimer timer_;
    int next_ = 0;
    bool ended_ = false;
    // The modal dialog shown when each step still running began, innermost last.
    QList<QPointer<QWidget>> running_;
    QList<int> runningSteps_;
};

} // namespace pcp::host_app
