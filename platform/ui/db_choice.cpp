// The choices: DBCheckBox, DBComboBox, DBLookupComboBox, DBRadioGroup. They write the chosen
// value at once.
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWheelEvent>

namespace platform::ui {
namespace {

// Turns clicks, keys and list picks into field values, and field values back into a checked state
// or a selected item. Input first passes startEditing(), which puts the query into editing or
// refuses, and then writeValue() stores the value. The other way, refresh() calls each control's
// showFieldValue(), which finds the state or item matching the field. The lookup list also
// observes a second query, and reloads its items or follows that query's record as its notices
// arrive. Rebuilding items disturbs the selection, so the code that rebuilds them ends with
// refresh().
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// True when the value equals one whole part of the ';' list, ignoring case: with "S;1", both "s"
// and "1" match, but "S;1" itself does not.
bool matchesAny(const QString& value, const QString& alternatives) {
    const QStringList parts = alternatives.split(u';');
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& p) { return p.compare(value, Qt::CaseInsensitive) == 0; });
}

bool isNumber(const QVariant& v) { return db::fieldTypeOf(v) == db::FieldType::Float; }

// Keys arrive as doubles from the database; a text key may stand for a number.
bool sameKey(const QVariant& a, const QVariant& b) {
    // A null key equals nothing, not even another null, so a NULL field selects no item.
    if (isNull(a) || isNull(b)) return false;
    // One numeric side is enough to compare both as numbers: 5.0 matches the text "5" and also
    // "05". Text that does not convert matches no number. Two texts are compared exactly, so there
    // "05" and "5" differ.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA), db = b.toDouble(&okB);
        return okA && okB && da == db;
    }
    return a.toString() == b.toString();
}

// Tells whether a key could change the selected item of a closed list, so that only such keys put
// the query into editing. Navigation keys count with or without modifiers. Other keys count when
// they type a printable character, which the combo box uses to search its items, and not when
// Ctrl, Meta or Alt makes them a shortcut.
bool movesChoice(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

} // namespace

// ---- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), DataControl(this) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), DataControl(this) {}

void DBCheckBox::setValueChecked(const QString& v) {
    checked_ = v;
    refresh();
}

void DBCheckBox::setValueUnchecked(const QString& v) {
    unchecked_ = v;
    refresh();
}

void DBCheckBox::setReadOnly(bool on) {
    readOnly_ = on;
}

// The checked list is tried first, so a value present in both lists shows as checked. Without a
// field the box is plainly unchecked, while a NULL field gives the grayed state.
void DBCheckBox::showFieldValue() {
    const db::Field* f = field();
    Qt::CheckState state = Qt::Unchecked;
    if (f) {
        const QString v = f->asString();
        state = f->isNull()                 ? Qt::PartiallyChecked
                : matchesAny(v, checked_)   ? Qt::Checked
                : matchesAny(v, unchecked_) ? Qt::Unchecked
                                            : Qt::PartiallyChecked;
    }
    // Setting the partial state makes Qt turn the box into a tristate one. Clicks still do not
    // cycle through three states, because nextCheckState() is replaced below.
    setCheckState(state);
}

void DBCheckBox::nextCheckState() {
    // The box shows the field: it changes through it, or not at all.
    if (!startEditing()) return;
    // Read after startEditing(), because entering editing may insert a record and refresh the box.
    // Both the grayed and the unchecked state go to checked: with "1;S" as the checked value, a
    // click on a NULL field writes "1".
    const bool on = checkState() != Qt::Checked;
    writeValue((on ? checked_ : unchecked_).section(u';', 0, 0));
}

// This control has no pending edit to write, so leaving it comes down to running onExit and
// handling its refusal.
void DBCheckBox::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    leaving(e);
}

void DBCheckBox::keyPressEvent(QKeyEvent* e) {
    if (!handleLookupKey(e)) QCheckBox::keyPressEvent(e);
}

// ---- DBChoiceBox

DBChoiceBox::DBChoiceBox(QWidget* parent) : QComboBox(parent), DataControl(this) {
    setEditable(false);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex(), so showing the
    // field's value does not write it back.
    connect(this, &QComboBox::activated, this, guard([this](int index) {
                if (!loading()) writeValue(valueAt(index));
            }));
}

void DBChoiceBox::setReadOnly(bool on) {
    readOnly_ = on;
}

// Editing starts before the list opens, so a read-only field or a refused edit() shows no list at
// all.
void DBChoiceBox::showPopup() {
    if (startEditing()) QComboBox::showPopup();
}

void DBChoiceBox::showFieldValue() {
    const db::Field* f = field();
    setCurrentIndex(f ? indexOfValue(*f) : -1);
}

void DBChoiceBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    leaving(e);
}

// The key is classified before startEditing() is called, so Tab or Ctrl+C does not put the query
// into editing. A refused key is accepted here, which keeps it from both the combo box and the
// parent widget.
void DBChoiceBox::keyPressEvent(QKeyEvent* e) {
    if (handleLookupKey(e)) return;
    if (movesChoice(e) && !startEditing()) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DBChoiceBox::wheelEvent(QWheelEvent* e) {
    // The wheel over a list the user is not in scrolls the screen, not the value.
    if (!hasFocus() || !startEditing()) {
        // Ignoring the event lets Qt pass it on to the parent, such as a scroll area.
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : DBChoiceBox(parent) {}

// Adding items to an empty combo box makes Qt select the first one; the refresh puts back the item
// that matches the field.
void DBComboBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
    refresh();
}

QVariant DBComboBox::valueAt(int index) const {
    return itemText(index);
}

int DBComboBox::indexOfValue(const db::Field& f) const {
    if (f.isNull()) return -1;
    // MatchFixedString compares the whole text without regard to case, so a field holding "abc"
    // selects the item "ABC".
    return findText(f.asString(), Qt::MatchFixedString);
}

// ---- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : DBChoiceBox(parent) {
    // Without a field of its own the list's current record is the choice, both ways.
    connect(this, &QComboBox::activated, this, guard([this](int index) {
                if (!dataField().isEmpty() || !listQuery_ || !listQuery_->isActive() || index < 0) return;
                // Items count from 0 and records from 1: choosing item 2 moves the list query to
                // record 3.
                if (index < listQuery_->recordCount()) listQuery_->setRecNo(index + 1);
                setCurrentIndex(index);
            }));
}

void DBLookupComboBox::showFieldValue() {
    if (!dataField().isEmpty()) {
        DBChoiceBox::showFieldValue();
        return;
    }
    const bool rows = listQuery_ && listQuery_->isActive() && !listQuery_->isEmpty();
    // Record 3 shows item 2. A record number beyond the loaded items shows nothing, as happens
    // when the key or list field was not found and the list stayed empty.
    setCurrentIndex(rows && listQuery_->recNo() <= count() ? listQuery_->recNo() - 1 : -1);
}

DBLookupComboBox::~DBLookupComboBox() {
    // The observer captures this object, so it must be removed before the object goes. If the
    // query went first, listChanged() has already cleared the pointer.
    if (listQuery_) listQuery_->removeObserver(listObserver_);
}

// Takes the source's query as it is now, so a source pointed at another query later has to be set
// again. The observer number belongs to the query that gave it, hence the removal from the old
// query before the pointer changes.
void DBLookupComboBox::setListSource(db::DataSource* source) {
    listSource_ = source;
    db::Query* q = source ? source->dataSet() : nullptr;
    if (q != listQuery_) {
        if (listQuery_) listQuery_->removeObserver(listObserver_);
        listQuery_ = q;
        listObserver_ = q ? q->addObserver([this](const db::DataChange& c) { listChanged(c); }) : 0;
    }
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    reloadList();
}

void DBLookupComboBox::listChanged(const db::DataChange& c) {
    switch (c.kind) {
    case db::DataChange::Destroyed:
        // The pointer is dropped before the reload below, which then finds no query and only
        // empties the list.
        listQuery_ = nullptr;
        listObserver_ = 0;
        break;
    // Moving through the list or typing into one of its records changes no item; without a
    // field the shown item follows the list's record.
    case db::DataChange::Scrolled:
        if (dataField().isEmpty()) refresh();
        return;
    case db::DataChange::StateChanged:
    case db::DataChange::FieldChanged:
        return;
    default:
        break;
    }
    reloadList();
}

// Reads every record by row number, which leaves the list query's cursor alone, and keeps the key
// as item data beside the shown text. Item i is therefore record i + 1, which the code for an
// unbound list relies on. A closed query or a missing field gives an empty list.
void DBLookupComboBox::reloadList() {
    clear();
    if (listQuery_ && listQuery_->isActive()) {
        // Of several list fields ("NOME;SIGLA") the first is shown.
        const QString shown = listField_.isEmpty() ? keyField_ : listField_.section(u';', 0, 0);
        const db::Field* key = listQuery_->findField(keyField_);
        const db::Field* text = listQuery_->findField(shown);
        if (key && text && key->index() >= 0 && text->index() >= 0)
            for (int row = 0, n = listQuery_->recordCount(); row < n; ++row)
                addItem(text->displayText(listQuery_->valueAt(row, text->index())),
                        listQuery_->valueAt(row, key->index()));
    }
    refresh();
}

QVariant DBLookupComboBox::valueAt(int index) const {
    return itemData(index);
}

// With duplicate keys the first item wins. The search uses sameKey() instead of Qt's findData() so
// that numeric and text keys can match.
int DBLookupComboBox::indexOfValue(const db::Field& f) const {
    const QVariant v = f.value();
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), v)) return i;
    return -1;
}

// ---- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), DataControl(this), group_(new QButtonGroup(this)) {
    // The grid becomes the group's layout, and rebuild() casts layout() back to QGridLayout, so no
    // other kind of layout may replace it.
    new QGridLayout(this);
    // Qt has already checked the clicked button when this runs. A click on the value the field
    // already holds writes nothing and only refreshes.
    connect(group_, &QButtonGroup::idClicked, this, guard([this](int id) {
                const db::Field* f = field();
                if (loading() || !f) return;
                if (f->isNull() || f->asString() != valueAt(id))
                    writeValue(valueAt(id));
                else
                    refresh();
            }));
    // Each button is named after its group, so that what reaches controls by name (tests, the
    // host stand-in's steps) finds it; a group named later renames them.
    connect(this, &QObject::objectNameChanged, this, [this] { nameButtons(); });
}

// Buttons are numbered by item: a group named "rgKind" has "rgKind_0", "rgKind_1" and so on.
// Rebuilding calls this again because it creates new buttons.
void DBRadioGroup::nameButtons() {
    const QString group = objectName().isEmpty() ? QStringLiteral("DBRadioGroup") : objectName();
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setObjectName(group + QLatin1Char('_') + QString::number(i));
}

void DBRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    refresh();
}

void DBRadioGroup::setColumns(int columns) {
    // At least one column is kept because rebuild() divides by this number.
    columns_ = std::max(1, columns);
    rebuild();
}

void DBRadioGroup::setReadOnly(bool on) {
    readOnly_ = on;
}

QRadioButton* DBRadioGroup::button(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

int DBRadioGroup::itemIndex() const {
    // Gives the item index directly, because rebuild() registers each button under its index as
    // id; Qt returns -1 when none is checked.
    return group_->checkedId();
}

// The index must be that of an existing item. With three items and the values "A" and "B", item 2
// stores its own caption.
QString DBRadioGroup::valueAt(int index) const {
    return index < values_.size() ? values_[index] : items_[index];
}

// Deletes the old buttons, which also takes them out of the button group and the layout, and
// creates new ones. The row count is rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3
// rows, so items 0 to 2 fill the first column and 3 and 4 the second. Pointers obtained from
// button() do not outlive this call.
void DBRadioGroup::rebuild() {
    qDeleteAll(buttons_);
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    // Items fill the columns top to bottom, as the original group did.
    const int rows = std::max<int>(1, (int(items_.size()) + columns_ - 1) / columns_);
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
        // The buttons receive the mouse, key and focus events, not the group box, so the group has
        // to watch each of them.
        b->installEventFilter(this);
        buttons_ << b;
    }
    nameButtons();
    refresh();
}

void DBRadioGroup::check(int index) {
    if (index < 0) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all are cleared.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    // With nothing checked the first button becomes the Tab stop, otherwise the keyboard could not
    // reach the group.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFocusPolicy(i == std::max(0, index) ? Qt::StrongFocus : Qt::ClickFocus);
}

// Takes the first item whose stored value equals the field's text exactly, case included; a NULL
// field leaves all buttons unchecked.
void DBRadioGroup::showFieldValue() {
    const db::Field* f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString v = f->asString();
        for (int i = 0; i < items_.size() && index < 0; ++i)
            if (valueAt(i) == v) index = i;
    }
    check(index);
}

// Returning true swallows an event before the button acts on it, so a refused edit leaves the
// checked button as it was. Only keys that can check a button or move the choice start editing;
// Tab and the rest pass through. Events that are let through still reach the base class.
bool DBRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QRadioButton*>(watched);
    if (!b || !buttons_.contains(b)) return QGroupBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!startEditing()) return true;
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleLookupKey(key)) return true;
        switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!startEditing()) return true;
            break;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Moving between the group's own buttons is not leaving it.
        QWidget* now = QApplication::focusWidget();
        if (now && isAncestorOf(now)) break;
        // The button is passed as the place to return to, so a refusal puts the focus back on it
        // and not on the group box.
        leaving(static_cast<QFocusEvent*>(event), b);
        break;
    }
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace platform::ui
