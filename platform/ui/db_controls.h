#pragma once
// Editors bound to a field of a query through a data source and a field name.
//
// Each shows the field's value at the query's current record and follows the query as it
// scrolls, reopens or changes. When the user starts changing the value the query goes into
// editing (edit(); on an empty query that inserts). When the query cannot be modified, is
// closed, or the field is read-only, the editor is read-only.
//
// Text editors (DBEdit, DBDateEdit, DBMemo) write their text into the field when the focus
// leaves them; choices (DBCheckBox, DBComboBox, DBLookupComboBox, DBRadioGroup) write the
// chosen value at once. Whenever the focus leaves an editor for another control of the
// window, the pending text is written and then the screen's exit handler `onExit` runs. A
// refusal (the field's conversion error, or any exception of the exit handler) goes to
// handleException, once, and the focus returns to the editor with its text as typed.
// Switching to another window or opening a popup is not leaving.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>

class QButtonGroup;
class QRadioButton;

namespace platform::db {
class DataSource;
class Field;
class Query;
struct DataChange;
} // namespace platform::db

namespace platform::ui {

// What the editors share; not a QObject (each editor is one through its widget class).
class DataControl {
public:
    virtual ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    // The query is taken from the source when it is set: set the source again after pointing
    // it at another query.
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    const QString& dataField() const { return fieldName_; }
    void bind(db::DataSource* source, const QString& fieldName);

    db::Query* dataSet() const { return query_; }
    // The bound field while the query is open and has it; nullptr otherwise.
    db::Field* field() const;
    // Whether the user may change the value now (not read-only, query open and modifiable,
    // field not read-only).
    bool canModify() const;

    // The screen's exit handler (edtProdutoExit); throw to refuse leaving.
    std::function<void()> onExit;
    // F3 in the editor: look-up fields open their search.
    std::function<void()> onLookup;

    // Writes a pending edit into the field and runs the exit handler, as leaving does, but
    // the focus stays. Returns false after a refusal (shown through handleException).
    bool commitEdit();

    QWidget* widget() const { return self_; }

protected:
    explicit DataControl(QWidget* self);

    // Shows the field's value (or nothing without a field).
    virtual void showFieldValue() = 0;
    virtual bool hasPendingEdit() const { return false; }
    // Writes the pending edit into the field; throws on refusal.
    virtual void writePendingEdit() {}
    // Read-only as the screen set it.
    virtual bool userReadOnly() const = 0;
    virtual void afterRefusal() {}

    void refresh();
    bool loading() const { return loading_; }
    // AutoEdit: puts the query into editing. False (error shown) when it cannot.
    bool startEditing();
    // Writes a chosen value at once; a refusal is shown and the editor shows the field again.
    void writeValue(const QVariant& value);
    // F3: true when taken.
    bool handleLookupKey(QKeyEvent* e);
    // From focusOutEvent: writes and runs the exit handler when the focus went to another
    // control. Returns true when the editor was left; after a refusal the focus is given back
    // to `back` (the editor when null).
    bool leaving(QFocusEvent* e, QWidget* back = nullptr);

private:
    friend bool commitFocusedEditor(QWidget*, bool);
    std::exception_ptr runExit();
    void attach(db::Query* q);
    void dataChanged(const db::DataChange& c);

    QWidget* self_;
    db::DataSource* source_ = nullptr;
    db::Query* query_ = nullptr;
    int observer_ = 0;
    QString fieldName_;
    bool loading_ = false;
};

// Completes the edit of the focused control of `form` as if the focus left it: a data-aware
// editor writes its pending text and runs its exit handler. Then the focus is removed from it
// (OK buttons), or with keepFocus stays (ExecutaOnExit). Returns false when the editor refused;
// its error was shown once and the focus stays in it.
bool commitFocusedEditor(QWidget* form, bool keepFocus = false);

// While alive, editors' refusals while the focus moves are not shown (the focus still stays):
// the filter dialogs' Enter key ignores them.
class ExitErrorsIgnored {
public:
    ExitErrorsIgnored();
    ~ExitErrorsIgnored();
    ExitErrorsIgnored(const ExitErrorsIgnored&) = delete;
    ExitErrorsIgnored& operator=(const ExitErrorsIgnored&) = delete;
    static bool active();
};

// Text field. Numbers and dates show the field's display text while the editor does not have
// the focus and the plain text while it does ("1.250,50" / "1250,5"); typed text is converted
// by the field ("12,5" is 12.5). A number field takes only digits, signs, exponent and the
// decimal separator from the keyboard. setReadOnly() is the screen's own setting (kept apart
// from the query's: keys that would change the text do nothing while canModify() is false).
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    void showFieldValue() override;
    bool hasPendingEdit() const override { return modified_; }
    void writePendingEdit() override;
    bool userReadOnly() const override { return isReadOnly(); }
    void afterRefusal() override { selectAll(); }

    // The text shown while not editing, while editing, and the value stored for a typed text.
    virtual QString viewText(const db::Field& f) const;
    virtual QString editText(const db::Field& f) const;
    virtual QVariant valueOf(const QString& text, const db::Field& f) const;
    // Called as the editor starts and stops editing (gains the focus, is left).
    virtual void setEditing(bool on) { (void)on; }

private:
    void userEdited();
    bool editing_ = false;
    bool modified_ = false;
};

// Date typed as dd/mm/yyyy (a mask while editing; two-digit years 00-49 are 20xx). An
// impossible date is refused with "'31/02/2026' não é uma data válida". Empty is NULL.
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

protected:
    QString viewText(const db::Field& f) const override;
    QString editText(const db::Field& f) const override;
    QVariant valueOf(const QString& text, const db::Field& f) const override;
    void setEditing(bool on) override;

private:
    bool masked_ = false;
};

// Multi-line text; Tab leaves it (Enter stays in it on the screens whose Enter rule says so).
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showFieldValue() override;
    bool hasPendingEdit() const override { return modified_; }
    void writePendingEdit() override;
    bool userReadOnly() const override { return isReadOnly(); }

private:
    void userEdited();
    bool modified_ = false;
};

// Check box storing one of two values ("1"/"0", "S"/"N"; default "True"/"False"). A value
// may list alternatives separated by ';' (all read as that state, the first is stored),
// compared without regard to case. NULL or another value shows the third, grayed state.
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setValueChecked(const QString& v);
    const QString& valueChecked() const { return checked_; }
    void setValueUnchecked(const QString& v);
    const QString& valueUnchecked() const { return unchecked_; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

protected:
    void nextCheckState() override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showFieldValue() override;
    bool userReadOnly() const override { return readOnly_; }

private:
    QString checked_ = QStringLiteral("True");
    QString unchecked_ = QStringLiteral("False");
    bool readOnly_ = false;
};

// A drop-down list the user picks from and cannot type into: typing selects the item that
// starts with the typed text, and text that starts no item changes nothing. A value not in
// the list shows nothing selected.
class DBChoiceBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    void showPopup() override;

protected:
    explicit DBChoiceBox(QWidget* parent);
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showFieldValue() override;
    bool userReadOnly() const override { return readOnly_; }

    // Value stored for an item, and the item showing the field's value (-1 none).
    virtual QVariant valueAt(int index) const = 0;
    virtual int indexOfValue(const db::Field& f) const = 0;

private:
    bool readOnly_ = false;
};

// Stores the chosen item's text (Delphi's TDBComboBox as a drop-down list).
class DBComboBox : public DBChoiceBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setItems(const QStringList& items);

protected:
    QVariant valueAt(int index) const override;
    int indexOfValue(const db::Field& f) const override;
};

// The list comes from another query: shows its list field, stores its key field. The list
// follows that query as it reopens or changes (the list query's cursor is not moved).
class DBLookupComboBox : public DBChoiceBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name);
    const QString& keyField() const { return keyField_; }
    void setListField(const QString& name);
    const QString& listField() const { return listField_; }
    // Key of the item shown (invalid when none). Without a data field the choice is the list
    // source's current record: choosing an item moves the list there and the shown item
    // follows the list's moves.
    QVariant keyValue() const { return currentData(); }

protected:
    QVariant valueAt(int index) const override;
    int indexOfValue(const db::Field& f) const override;
    // Unbound (no data field): shows the list's current record.
    void showFieldValue() override;

private:
    void reloadList();
    void listChanged(const db::DataChange& c);
    db::DataSource* listSource_ = nullptr;
    db::Query* listQuery_ = nullptr;
    int listObserver_ = 0;
    QString keyField_;
    QString listField_;
};

// Radio buttons under a caption; item i stores values[i], or its caption when the values
// are fewer than the items. Compared exactly with the field's text; none checked when no
// item has the value. Only the checked button is a Tab stop, as in a Windows group.
class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& caption, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    const QStringList& items() const { return items_; }
    void setValues(const QStringList& values);
    const QStringList& values() const { return values_; }
    void setColumns(int columns);
    int columns() const { return columns_; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    QRadioButton* button(int index) const;
    // The checked item, -1 when none.
    int itemIndex() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showFieldValue() override;
    bool userReadOnly() const override { return readOnly_; }

private:
    QString valueAt(int index) const;
    void rebuild();
    void nameButtons();
    void check(int index);
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    bool readOnly_ = false;
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

} // namespace platform::ui
