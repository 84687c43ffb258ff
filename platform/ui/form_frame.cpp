/*
 * Builds the tool bar panel at the top of a screen and keeps its buttons and menu items in step.
 * Buttons stand at absolute positions: addButton puts a new one after those shown, and
 * arrangeButtons closes the gaps when one is hidden or shown. A single event filter does the later
 * work, watching the form for Esc, bar buttons for showing and hiding, and the buttons behind menu
 * items for changes of enabled state. Both are held by QPointer, so one deleted elsewhere drops
 * out.
 */
#include "platform/ui/form_frame.h"

#include "platform/ui/command_icons.h"
#include "platform/ui/tool_button.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace platform::ui {
namespace {

// A button tall enough for a legible picture over one line of caption in the font in use; never
// lower than the height asked for.
int buttonHeight(QWidget* toolBar, int asked) {
    // The probe is a real button measured under the tool bar, so style and font count. Its text
    // has an accent above and a tail below, to take the full height of a line. Asked for 26 with a
    // hint of 44, the result is 44.
    ToolButton probe(toolBar);
    probe.setIconSize(QSize(kCommandIconSide, kCommandIconSide));
    probe.setIcon(commandIcon(Command::New));
    probe.setText(QStringLiteral("Ág"));
    return std::max(asked, probe.sizeHint().height());
}

void paintWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    // Without this a child widget would not paint its own Window colour.
    w->setAutoFillBackground(true);
}

} // namespace

// buttonHeight measures inside toolBar_, so buttonSize_ must stay declared after toolBar_ in the
// class: members are initialised in that order.
FormFrame::FormFrame(QWidget* form, QSize buttonSize)
    : QWidget(form), form_(form), topStrip_(new QWidget(this)), toolBar_(new QWidget(this)),
      bevel_(new QFrame(this)), buttonSize_(buttonSize.width(), buttonHeight(toolBar_, buttonSize.height())) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    topStrip_->setObjectName(QStringLiteral("Panel_TopToolBar"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
    paintWhite(this);
    paintWhite(topStrip_);
    topStrip_->setFixedHeight(3);
    // Buttons sit by absolute position, so that OrdenaBotoesBarra can place them by tag.
    toolBar_->setFixedHeight(buttonSize_.height() + 4);
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setFixedHeight(2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topStrip_);
    column->addWidget(toolBar_);
    column->addWidget(bevel_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    if (auto* box = qobject_cast<QBoxLayout*>(form->layout())) {
        box->insertWidget(0, this);
    } else if (!form->layout()) {
        auto* layout = new QVBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(this);
    }
    form->installEventFilter(this);
}

QToolButton* FormFrame::addButton(const QString& objectName, const QString& caption, const QString& hint) {
    return addButton(objectName, caption, hint, QIcon());
}

QToolButton* FormFrame::addButton(const QString& objectName, const QString& caption, const QString& hint,
                                  const QIcon& icon, int tag) {
    int x = 0;
    // isHidden, unlike isVisible, is false for buttons merely waiting for the screen to show, so
    // they take up room already. right() is x + width - 1: after a button 70 wide at 0, the next
    // starts at 69 + 1 = 70.
    for (QToolButton* b : buttons())
        if (!b->isHidden()) x = std::max(x, b->geometry().right() + 1);
    auto* b = new ToolButton(toolBar_);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(kCommandIconSide, kCommandIconSide));
    // A caption wider than the button widens it rather than being cut.
    b->setFixedSize(std::max(buttonSize_.width(), b->sizeHint().width()), buttonSize_.height());
    // The bar is 4 higher than a button, so 2 above leaves 2 below.
    b->move(x, 2);
    b->setProperty("tag", tag < 0 ? int(buttons_.size()) : tag);
    buttons_ << b;
    b->installEventFilter(this);
    if (toolBar_->isVisible()) b->show();
    return b;
}

QList<QToolButton*> FormFrame::buttons() const {
    QList<QToolButton*> list;
    for (const QPointer<QToolButton>& b : buttons_)
        if (b) list << b;
    return list;
}

void FormFrame::arrangeButtons() {
    QList<QToolButton*> shown;
    for (QToolButton* b : buttons())
        if (!b->isHidden()) shown << b;
    // Three buttons 70 wide stand at 0, 70 and 140. Hiding the second moves the third to 70; when
    // the second returns, both are at 70, and the stable sort keeps them in the order added,
    // giving 0, 70 and 140 again.
    std::stable_sort(shown.begin(), shown.end(),
                     [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    int x = 0;
    for (QToolButton* b : shown) {
        b->move(x, b->y());
        x += b->width();
    }
}

QMenu* FormFrame::addContextMenu(const QString& objectName, QWidget* target) {
    if (!target) target = form_;
    auto* menu = new QMenu(target);
    menu->setObjectName(objectName);
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, menu,
            [menu, target](const QPoint& pos) { menu->popup(target->mapToGlobal(pos)); });
    return menu;
}

QAction* FormFrame::addMenuItem(QMenu* menu, const QString& objectName, const QString& caption,
                                const QKeySequence& shortcut, QAbstractButton* clicks) {
    auto* item = new QAction(caption, menu);
    item->setObjectName(objectName);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    menu->addAction(item);
    // The menu's own widget only shows the item; the shortcut lives on the widget the menu
    // belongs to, so that it works wherever the focus is inside it.
    QWidget* target = menu->parentWidget() ? menu->parentWidget() : form_;
    target->addAction(item);
    if (clicks) {
        // With the button as receiver, the connection goes when it is destroyed and the lambda is
        // not left with a dead pointer.
        connect(item, &QAction::triggered, clicks, [clicks] { clicks->click(); });
        // The event filter reports only later changes, so the state at this moment is copied here.
        item->setEnabled(clicks->isEnabled());
        followers_ << qMakePair(QPointer<QAbstractButton>(clicks), QPointer<QAction>(item));
        clicks->installEventFilter(this);
    }
    return item;
}

bool FormFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key nobody took reaches the screen; QDialog would reject on Esc, which the original
        // screens never did: Esc closes only through an enabled menu item.
        if (watched == form_ && qobject_cast<QDialog*>(form_)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                key->accept();
                return true;
            }
        }
        break;
    // These come for an explicit show or hide even while the screen itself is not visible, so the
    // bar is packed before it appears.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (auto* b = qobject_cast<QToolButton*>(watched); b && buttons().contains(b)) arrangeButtons();
        break;
    case QEvent::EnabledChange:
        // No early exit, as several items may click the same button.
        for (const auto& [button, item] : followers_)
            if (button == watched && item) item->setEnabled(button->isEnabled());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform::ui
