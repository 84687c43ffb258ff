// The text editors: DBEdit, DBDateEdit, DBMemo.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace platform::ui {
namespace {

// Keys that change an editor's text: AutoEdit puts the query into editing before them.
bool changesText(const QKeyEvent* e, bool multiLine) {
    // These are tested ahead of the modifier check below, which would turn Ctrl+V or Ctrl+X down
    // as no text.
    for (QKeySequence::StandardKey k :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine})
        if (e->matches(k)) return true;
    // Both keys carry control characters as their text, so the isPrint test at the end would miss
    // them.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    if (multiLine && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Alt with a letter is an access key, never text, even when no button took it.
bool isAccessKey(const QKeyEvent* e) {
    // Ctrl+Alt is left out because Windows reports AltGr that way, and AltGr types characters.
    return (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) &&
           !e->text().isEmpty() && e->text().at(0).isPrint();
}

// Judges one character, not the whole number: with a comma as separator, 1,5e-3 passes key by key
// and a dot is turned down.
bool isNumberChar(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'e' || c == u'E' ||
           c == db::formatSettings().decimalSeparator;
}

bool isDateKind(const db::Field& f) {
    return f.dataType() == db::FieldType::Date || f.dataType() == db::FieldType::DateTime;
}

} // namespace

// ---- DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataControl(this) {
    // textEdited reports only the user's changes, so the setText calls in showFieldValue and
    // userEdited do not come back here.
    connect(this, &QLineEdit::textEdited, this, guard([this] { userEdited(); }));
}

void DBEdit::userEdited() {
    if (loading()) return;
    // Keys went through AutoEdit already; this catches a paste or a drop by mouse.
    if (!canModify()) {
        refresh();
        return;
    }
    const db::DataSetState state = dataSet()->state();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) {
        // Opening the edit can reload the control from the field and lose what was just typed, so
        // text and cursor are kept to be put back.
        const QString typed = text();
        const int cursor = cursorPosition();
        if (!startEditing()) return;
        if (text() != typed) {
            setText(typed);
            setCursorPosition(cursor);
        }
    }
    // Set last, because showFieldValue clears it if startEditing reloads the control.
    modified_ = true;
}

QString DBEdit::viewText(const db::Field& f) const {
    return f.displayText();
}

QString DBEdit::editText(const db::Field& f) const {
    return f.asString();
}

QVariant DBEdit::valueOf(const QString& text, const db::Field& f) const {
    (void)f;
    return text;
}

void DBEdit::showFieldValue() {
    const db::Field* f = field();
    const bool number = f && f->dataType() == db::FieldType::Float;
    // The limit comes before the text because setText cuts to the limit in force: after a field of
    // size 5, a 20-character value would come out as 5. Non-strings and strings without a size get
    // 32767.
    setMaxLength(f && f->dataType() == db::FieldType::String && f->size() > 0 ? f->size() : 32767);
    setText(!f ? QString() : editing_ ? editText(*f) : viewText(*f));
    setAlignment(Qt::AlignVCenter | (number && !editing_ ? Qt::AlignRight : Qt::AlignLeft));
    modified_ = false;
}

void DBEdit::writePendingEdit() {
    // When valueOf or setValue throws, modified_ stays true and the typed text is still pending.
    if (db::Field* f = field()) f->setValue(valueOf(text(), *f));
    modified_ = false;
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    // Coming back from another window or a refusal is no new entering.
    const bool entering = !editing_;
    if (entering) {
        editing_ = true;
        // Goes before refresh, since a date's mask must be on before its text is set.
        setEditing(true);
        // Text still waiting to be written is kept, not replaced by the field's value.
        if (!modified_) refresh();
    }
    QLineEdit::focusInEvent(e);
    if (entering && e->reason() != Qt::MouseFocusReason) selectAll();
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // hasFocus is read after leaving has run, since the focus may be back here by then; editing_
    // then stays true.
    if (!leaving(e) || hasFocus()) return;
    // Cleared before refresh, so that showFieldValue picks viewText and the display alignment.
    editing_ = false;
    setEditing(false);
    if (!modified_) refresh();
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    if (handleLookupKey(e)) return;
    if (isAccessKey(e)) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && field()) {
        // Esc gives the field's value back, as it was before typing.
        refresh();
        selectAll();
        e->accept();
        return;
    }
    if (!isReadOnly() && changesText(e, false)) {
        const db::Field* f = field();
        const QString t = e->text();
        // Checked before startEditing, so a letter typed in a number field beeps without putting
        // the query into editing.
        if (f && f->dataType() == db::FieldType::Float && t.size() == 1 && t.at(0).isPrint() &&
            !isNumberChar(t.at(0))) {
            QApplication::beep();
            e->accept();
            return;
        }
        if (!startEditing()) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// ---- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent) {}

// A field's own displayFormat wins; without one, a DateTime shows its date only.
QString DBDateEdit::viewText(const db::Field& f) const {
    return isDateKind(f) && f.displayFormat.isEmpty() ? db::dateToStr(f.asDate()) : f.displayText();
}

QString DBDateEdit::editText(const db::Field& f) const {
    return isDateKind(f) ? db::dateToStr(f.asDate()) : f.asString();
}

// An untouched mask reads as two slashes, has no digit and gives an empty QVariant. A readable
// date gives a QDate or, for a field of another type, its text. Anything else throws, and
// writePendingEdit leaves the edit pending.
QVariant DBDateEdit::valueOf(const QString& text, const db::Field& f) const {
    const QString typed = text.trimmed();
    // The mask leaves its separators in an empty date.
    if (!std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) return {};
    const std::optional<QDate> date = db::strToDate(typed);
    if (!date) throw db::DbError(QStringLiteral("'%1' não é uma data válida").arg(typed));
    if (isDateKind(f)) return *date;
    return db::dateToStr(*date);
}

void DBDateEdit::setEditing(bool on) {
    // Changing the mask resets the text, so it is done only when the mode really changes.
    if (masked_ == on) return;
    masked_ = on;
    setInputMask(on ? QStringLiteral("99/99/9999;_") : QString());
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataControl(this) {
    setTabChangesFocus(true);
    // Unlike textEdited, textChanged also fires for setPlainText, so userEdited has to tell
    // loading from typing.
    connect(this, &QPlainTextEdit::textChanged, this, guard([this] { userEdited(); }));
}

void DBMemo::userEdited() {
    if (loading()) return;
    if (!canModify()) {
        refresh();
        return;
    }
    const db::DataSetState state = dataSet()->state();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) {
        const QString typed = toPlainText();
        if (!startEditing()) return;
        if (toPlainText() != typed) {
            // Without the blocker, putting the text back would fire textChanged and run userEdited
            // again.
            const QSignalBlocker quiet(this);
            setPlainText(typed);
        }
    }
    modified_ = true;
}

void DBMemo::showFieldValue() {
    const db::Field* f = field();
    setPlainText(f ? f->asString() : QString());
    modified_ = false;
}

void DBMemo::writePendingEdit() {
    if (db::Field* f = field()) f->setValue(toPlainText());
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    leaving(e);
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    if (handleLookupKey(e)) return;
    if (isAccessKey(e)) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && field()) {
        refresh();
        e->accept();
        return;
    }
    // Enter counts as text here, since it adds a line.
    if (!isReadOnly() && changesText(e, true) && !startEditing()) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

} // namespace platform::ui
