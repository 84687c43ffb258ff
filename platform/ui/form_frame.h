#pragma once
// The frame every base screen shares: a white top panel with a thin strip, the tool bar of
// flat buttons (picture above caption, "&" marks the access key, hint as tool tip) and a rule
// under it; plus the screen's context menus, whose items only click their buttons.
#include <QPointer>
#include <QSize>
#include <QWidget>

class QAbstractButton;
class QAction;
class QFrame;
class QIcon;
class QKeySequence;
class QMenu;
class QToolButton;

namespace platform::ui {

class FormFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kButtonSize{70, 26};
    static constexpr QSize kFilterButtonSize{67, 25}; // the filter dialogs' buttons

    // Builds the frame (Panel_ToolBar) at the top of `form`: into the form's box layout when
    // it has one, into a new vertical layout without margins otherwise; the screen adds its
    // own contents to form->layout() after it. On a QDialog, Esc no longer rejects by itself:
    // only a menu item with that shortcut closes the screen, as the original screens did.
    // Buttons take buttonSize's width (more when their caption needs it) and at least its
    // height: as much as a legible picture (kCommandIconSide) over a caption in the form's font.
    explicit FormFrame(QWidget* form, QSize buttonSize = kButtonSize);

    QWidget* form() const { return form_; }
    QWidget* topStrip() const { return topStrip_; } // Panel_TopToolBar
    QWidget* toolBar() const { return toolBar_; }   // ToolBar1
    QFrame* bevel() const { return bevel_; }        // Bevel_Panel
    QSize buttonSize() const { return buttonSize_; }

    // Adds a button after the last one. `tag` is the "tag" property that OrdenaBotoesBarra
    // orders by; a negative tag gives the button its position in the bar (0, 1, ...).
    QToolButton* addButton(const QString& objectName, const QString& caption, const QString& hint,
                           const QIcon& icon, int tag = -1);
    QToolButton* addButton(const QString& objectName, const QString& caption, const QString& hint);
    // The bar's buttons in the order they were added.
    QList<QToolButton*> buttons() const;

    // Packs the visible buttons from the left, keeping their left-to-right order. Runs by
    // itself whenever a button is shown or hidden.
    void arrangeButtons();

    // A context menu popped up on `target` (the form when null) by a right click.
    QMenu* addContextMenu(const QString& objectName, QWidget* target = nullptr);
    // An item of `menu` that only clicks `clicks` (when given): a click on a disabled button
    // does nothing, so its shortcut does nothing either. The item's enabled state follows the
    // button's. The shortcut works while the focus is anywhere in the menu's target.
    QAction* addMenuItem(QMenu* menu, const QString& objectName, const QString& caption,
                         const QKeySequence& shortcut, QAbstractButton* clicks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    QWidget* topStrip_;
    QWidget* toolBar_;
    QFrame* bevel_;
    QSize buttonSize_;
    QList<QPointer<QToolButton>> buttons_;
    QList<QPair<QPointer<QAbstractButton>, QPointer<QAction>>> followers_;
};

} // namespace platform::ui
