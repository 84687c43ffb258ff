#pragma once
// The --choose, --tab, --click, --tick and --answer of pcp-host: act on a shown screen's
// controls by object name (a message box's buttons by their answer), as its user would, and say
// what there is when a name or item is not there.
#include "host_app/options.h"

#include <QList>

class QObject;
class QWidget;

namespace pcp::host_app {

// Empty when the step was done; otherwise one line saying what is missing or why it cannot
// be done, with the names or items there are.
QString runStep(QWidget* screen, const Step& step);

// The controls of `screen` a user can click: buttons, combo and spin boxes, edits, tab
// widgets, lists and grids, checkable group boxes and menu items. Qt's own parts of
// composite controls (a combo box's edit, a tab widget's bar, scroll bars) are not listed.
QList<QObject*> clickableControls(QWidget* screen);

} // namespace pcp::host_app
