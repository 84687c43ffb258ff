// What every data-aware editor shares: following the query, AutoEdit, writing back, and the
// exit handler with its refusal.
#include "platform/ui/db_controls.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace platform::ui {

using db::DataChange;
using db::DataSetState;

namespace {

// Connects an editor widget to one field of a query: notices from the query refresh the editor,
// and user changes put the query into editing and are written to the field. Leaving an editor
// first writes its pending edit and then runs onExit; an exception from either is held until the
// focus is settled, and only then shown. The variables below are shared by all editors, so that
// focus moves made by this code are not taken for the user leaving a control.
int ignoredExitErrors = 0;
// While the focus is given back to a refusing editor, the control it had reached loses it
// again without having been entered: that is no leaving.
bool givingFocusBack = false;
// The editor whose leaving commitFocusedEditor already did.
DataControl* alreadyLeft = nullptr;

// Focus moves that leave a control; a window switch or a popup only interrupts it.
bool leavesControl(Qt::FocusReason reason) {
    // Reasons not listed, such as window activation, popups and the menu bar, leave the edit
    // pending.
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// Sets a variable for the length of a scope and restores the earlier value, also when an exception
// passes. Because it restores and does not reset, a refresh() nested in another leaves loading_
// true until the outer one ends.
template <typename T> struct Setting {
    Setting(T& slot, T value) : slot_(slot), saved_(slot) { slot_ = value; }
    ~Setting() { slot_ = saved_; }
    T& slot_;
    T saved_;
};

} // namespace

// A counter and not a flag, so that nested objects keep errors hidden until the last one is gone.
ExitErrorsIgnored::ExitErrorsIgnored() {
    ++ignoredExitErrors;
}
ExitErrorsIgnored::~ExitErrorsIgnored() {
    --ignoredExitErrors;
}
bool ExitErrorsIgnored::active() {
    return ignoredExitErrors > 0;
}

DataControl::DataControl(QWidget* self) : self_(self) {}

DataControl::~DataControl() {
    if (query_) query_->removeObserver(observer_);
    // Keeps the shared pointer from naming a dead editor when one is destroyed while
    // commitFocusedEditor() takes its focus away.
    if (alreadyLeft == this) alreadyLeft = nullptr;
}

void DataControl::setDataSource(db::DataSource* source) {
    source_ = source;
    attach(source ? source->dataSet() : nullptr);
}

void DataControl::setDataField(const QString& name) {
    fieldName_ = name;
    refresh();
}

void DataControl::bind(db::DataSource* source, const QString& fieldName) {
    // The name is set before the source, so the refresh made by attach() already uses the new
    // pair.
    fieldName_ = fieldName;
    setDataSource(source);
}

// The refresh runs even when the query is unchanged, because bind() may have changed only the
// field name.
void DataControl::attach(db::Query* q) {
    if (query_ != q) {
        if (query_) query_->removeObserver(observer_);
        query_ = q;
        observer_ = q ? q->addObserver([this](const DataChange& c) { dataChanged(c); }) : 0;
    }
    refresh();
}

void DataControl::dataChanged(const DataChange& c) {
    switch (c.kind) {
    case DataChange::Destroyed:
        // Forgetting the query here also stops the destructor from calling removeObserver() on a
        // query that is gone.
        query_ = nullptr;
        observer_ = 0;
        refresh();
        return;
    case DataChange::StateChanged:
        return;
    case DataChange::FieldChanged:
        // Changes to other fields of the record are ignored, so they do not redraw this editor.
        if (c.field && c.field == field()) refresh();
        return;
    default:
        refresh();
        return;
    }
}

db::Field* DataControl::field() const {
    if (!query_ || fieldName_.isEmpty() || !query_->isActive()) return nullptr;
    db::Field* f = query_->findField(fieldName_);
    // A field object may exist without a column in the current result; its negative index makes it
    // count as absent.
    return f && f->index() >= 0 ? f : nullptr;
}

bool DataControl::canModify() const {
    if (userReadOnly()) return false;
    const db::Field* f = field();
    // A field is returned only while query_ is set and open, so query_ can be used here without
    // another check.
    return f && !f->readOnly && query_->canModify();
}

void DataControl::refresh() {
    Setting<bool> busy(loading_, true);
    showFieldValue();
}

// Does nothing more when the query is already in Edit or Insert. An exception from edit() is shown
// here and not passed on, so callers only test the result.
bool DataControl::startEditing() {
    if (!canModify()) return false;
    const DataSetState state = query_->state();
    if (state == DataSetState::Edit || state == DataSetState::Insert) return true;
    try {
        query_->edit();
        return true;
    } catch (...) {
        handleException(std::current_exception());
    }
    refresh();
    return false;
}

void DataControl::writeValue(const QVariant& value) {
    if (!startEditing()) {
        refresh();
        return;
    }
    try {
        // The field is looked up again after editing has started. A successful write does not
        // redraw the editor here; that comes with the FieldChanged notice.
        if (db::Field* f = field()) f->setValue(value);
        return;
    } catch (...) {
        handleException(std::current_exception());
    }
    refresh();
}

bool DataControl::handleLookupKey(QKeyEvent* e) {
    // Without an onLookup handler, or with any modifier held, F3 is left to the widget's normal
    // key handling.
    if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier || !onLookup) return false;
    e->accept();
    guarded(onLookup);
    return true;
}

// Returns the exception instead of showing it, so that leaving() can move the focus first. It
// calls edit() directly, because startEditing() would show the error itself. If writing the
// pending edit throws, onExit does not run.
std::exception_ptr DataControl::runExit() {
    try {
        if (hasPendingEdit()) {
            if (query_ && query_->state() == DataSetState::Browse) query_->edit();
            writePendingEdit();
        }
        if (onExit) onExit();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

bool DataControl::commitEdit() {
    std::exception_ptr refusal = runExit();
    if (!refusal) return true;
    afterRefusal();
    if (!ExitErrorsIgnored::active()) handleException(refusal);
    return false;
}

// An editor already committed by commitFocusedEditor() counts as left, without a second run of
// onExit. A false result means either that the focus move was no leaving or that the edit was
// refused.
bool DataControl::leaving(QFocusEvent* e, QWidget* back) {
    if (alreadyLeft == this) return true;
    if (givingFocusBack || !leavesControl(e->reason())) return false;
    std::exception_ptr refusal = runExit();
    if (!refusal) return true;
    // The focus goes back before the error shows, so the message box returns it there.
    if (!back) back = self_;
    if (back->isVisible() && back->isEnabled()) {
        // Returning the focus makes the control that had just received it lose it again; the flag
        // keeps that control from running its own exit handler.
        Setting<bool> quiet(givingFocusBack, true);
        back->setFocus(Qt::OtherFocusReason);
    }
    afterRefusal();
    if (!ExitErrorsIgnored::active()) handleException(refusal);
    return false;
}

// Nothing has to be completed, and the result is true, when the focus is outside the form or
// nowhere.
bool commitFocusedEditor(QWidget* form, bool keepFocus) {
    if (!form) return true;
    QWidget* focus = form->window()->focusWidget();
    if (!focus || !(focus == form || form->isAncestorOf(focus))) return true;
    DataControl* control = nullptr;
    // Climbs from the focused widget up to the form itself, since the focus may be on an inner
    // part: a radio button leads to its DBRadioGroup.
    for (QWidget* w = focus; w && !control; w = w == form ? nullptr : w->parentWidget())
        control = dynamic_cast<DataControl*>(w);
    if (control) {
        if (!control->commitEdit()) return false;
        if (!keepFocus) {
            // Clearing the focus sends a focus-out event that would run the exit handler again;
            // the mark makes leaving() return at once.
            Setting<DataControl*> done(alreadyLeft, control);
            focus->clearFocus();
        }
        return true;
    }
    // Any other control (a grid's cell editor) completes its edit as the focus leaves it.
    QPointer<QWidget> was = focus;
    focus->clearFocus();
    if (keepFocus && was) {
        // A closed cell editor hides: its grid takes the focus instead.
        for (QWidget* w = was; w; w = w == form ? nullptr : w->parentWidget())
            if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
    return true;
}

} // namespace platform::ui
