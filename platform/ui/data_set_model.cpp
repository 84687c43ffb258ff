/*
 * Presents the records of a query as a Qt table model. It keeps its own row and column counts and
 * changes them between the begin and end calls Qt requires, so a view is told before the size it
 * sees changes. The query's notifications arrive in changed(), which turns them into row, cell or
 * reset signals and into cursorMoved. Reads go by row number through data(); writes pass from
 * setData() to applyChange(), which first brings the query to the target record. Settings changed
 * by field name are also kept in remembered_, so they outlast a closing of the query.
 */
#include "platform/ui/data_set_model.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"

namespace platform::ui {
namespace {

using db::DataChange;
using db::DataSetState;
using db::Field;
using db::FieldType;

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A new record counts as editing too, so applyChange() does not cancel an insert the screen had
// begun.
bool isEditing(const db::Query& q) {
    return q.state() == DataSetState::Edit || q.state() == DataSetState::Insert;
}

// A user hook that throws must not take the view down: its error is shown and the cell is
// treated as not editable.
bool askHook(const std::function<bool()>& hook) {
    // Starts as false, so a hook that throws before giving its answer leaves a refusal.
    bool answer = false;
    guarded([&] { answer = hook(); });
    return answer;
}

} // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The observer captures this model, so it must be taken off while the query still exists; after
// Destroyed query_ is null and there is nothing to remove.
DataSetModel::~DataSetModel() {
    if (query_) query_->removeObserver(observer_);
}

void DataSetModel::setDataSet(db::Query* query) {
    if (query == query_) return;
    if (query_) query_->removeObserver(observer_);
    query_ = query;
    observer_ = 0;
    if (query_) observer_ = query_->addObserver([this](const DataChange& c) { changed(c); });
    reset();
    emit cursorMoved(currentRow());
}

// The columns are replaced inside the reset, after views were warned. The cursor is reported
// afterwards because a reset makes views drop their current index.
void DataSetModel::setColumns(std::vector<GridColumn> columns) {
    reset([&] {
        allFields_ = false;
        columns_ = std::move(columns);
    });
    emit cursorMoved(currentRow());
}

void DataSetModel::useAllFields() {
    reset([&] { allFields_ = true; });
    emit cursorMoved(currentRow());
}

void DataSetModel::rebuildColumns() {
    if (allFields_) {
        columns_.clear();
        if (query_ && query_->isActive()) {
            columns_.reserve(size_t(query_->fieldCount()));
            for (int i = 0; i < query_->fieldCount(); ++i) {
                const QString& name = query_->field(i).name();
                GridColumn c;
                // columns_ was just emptied, so the settings come back from remembered_; the name
                // is then overwritten with the query's own spelling.
                if (auto it = remembered_.constFind(name.toLower()); it != remembered_.constEnd()) c = *it;
                c.fieldName = name;
                columns_.push_back(std::move(c));
            }
        }
    }
    // fields_ runs parallel to columns_ and must be refilled whenever either the columns or the
    // query change. Without a query all entries stay null.
    fields_.assign(columns_.size(), nullptr);
    if (!query_) return;
    for (size_t i = 0; i < columns_.size(); ++i)
        fields_[i] = query_->findField(columns_[i].fieldName);
}

// The optional change runs after beginResetModel() and before the columns are rebuilt, so it may
// replace columns_ or allFields_. The counts are taken last, from the rebuilt state, and a closed
// query counts as zero rows.
void DataSetModel::reset(const std::function<void()>& change) {
    ++changing_;
    beginResetModel();
    if (change) change();
    rebuildColumns();
    rows_ = query_ && query_->isActive() ? query_->recordCount() : 0;
    cols_ = int(columns_.size());
    pendingFrom_ = -1;
    endResetModel();
    --changing_;
}

void DataSetModel::changed(const DataChange& c) {
    switch (c.kind) {
    case DataChange::Destroyed:
        // The query is going away: never call it again.
        query_ = nullptr;
        observer_ = 0;
        reset();
        emit cursorMoved(-1);
        return;
    case DataChange::Opened:
    case DataChange::Closed:
    case DataChange::Reset:
        reset();
        emit cursorMoved(currentRow());
        return;
    case DataChange::RowInserted:
        // The query has already changed when this arrives, so its count must be exactly one above
        // ours. With 5 rows, an insert at row 5 (appended) and a count of 6 is announced as one
        // row; a count of 7 means the two are out of step, and everything is reset.
        if (c.row < 0 || c.row > rows_ || query_->recordCount() != rows_ + 1) {
            reset();
        } else {
            ++changing_;
            // beginInsertRows() may make views read cells while they still use the old numbering.
            // The shift is set before that call so queryRow() can translate, and cleared before
            // rows_ grows, when both numberings agree again.
            pendingFrom_ = c.row;
            pendingShift_ = 1;
            beginInsertRows({}, c.row, c.row);
            pendingFrom_ = -1;
            ++rows_;
            endInsertRows();
            --changing_;
        }
        emit cursorMoved(currentRow());
        return;
    case DataChange::RowRemoved:
        // Here the row must have existed before, so row 5 of 5 is refused, and the query must
        // already hold one record fewer.
        if (c.row < 0 || c.row >= rows_ || query_->recordCount() != rows_ - 1) {
            reset();
        } else {
            ++changing_;
            pendingFrom_ = c.row;
            pendingShift_ = -1;
            beginRemoveRows({}, c.row, c.row);
            pendingFrom_ = -1;
            --rows_;
            endRemoveRows();
            --changing_;
        }
        emit cursorMoved(currentRow());
        return;
    case DataChange::RecordChanged:
    case DataChange::FieldChanged:
        // The whole row is reported. Without columns there would be no valid last index to give.
        if (c.row >= 0 && c.row < rows_ && cols_ > 0)
            emit dataChanged(index(c.row, 0), index(c.row, cols_ - 1));
        return;
    case DataChange::Scrolled:
        emit cursorMoved(currentRow());
        return;
    case DataChange::StateChanged:
        return;
    }
}

// Translates a row in the view's old numbering to the query's new one while an insert or removal
// is being announced. Insert at 2: row 1 stays 1, row 2 becomes 3. Removal at 2: row 2 gives -1 as
// its record is gone, row 3 becomes 2.
int DataSetModel::queryRow(int row) const {
    if (pendingFrom_ < 0 || row < pendingFrom_) return row;
    if (pendingShift_ > 0) return row + pendingShift_;
    return row == pendingFrom_ ? -1 : row + pendingShift_;
}

// The query numbers records from 1, the model from 0; -1 stands for no current record.
int DataSetModel::currentRow() const {
    if (!query_ || !query_->isActive() || query_->isEmpty()) return -1;
    return query_->recNo() - 1;
}

int DataSetModel::columnOf(const QString& fieldName) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString DataSetModel::fieldNameAt(int column) const {
    if (column < 0 || column >= int(columns_.size())) return {};
    if (const Field* f = fieldAt(column)) return f->name();
    return columns_[size_t(column)].fieldName;
}

// Null for a column whose name matches no field, and also for a field with a negative index, since
// data() passes that index on to the query.
db::Field* DataSetModel::fieldAt(int column) const {
    if (column < 0 || column >= int(fields_.size())) return nullptr;
    Field* f = fields_[size_t(column)];
    return f && f->index() >= 0 ? f : nullptr;
}

// Both the column's setting and the field's own flag must allow it; a column without a field
// depends on its setting alone.
bool DataSetModel::isColumnVisible(int column) const {
    if (column < 0 || column >= int(columns_.size())) return false;
    if (!columns_[size_t(column)].visible) return false;
    const Field* f = fieldAt(column);
    return !f || f->visible;
}

// Starts from the column in use, else from the remembered settings, else from defaults, so
// changing one setting keeps the others. It works before the query is open: hiding "Price" then is
// stored under "price" and applied when rebuildColumns() lists all the fields.
void DataSetModel::changeColumn(const QString& fieldName, const std::function<void(GridColumn&)>& change) {
    const int col = columnOf(fieldName);
    GridColumn c;
    c.fieldName = fieldName;
    if (col >= 0)
        c = columns_[size_t(col)];
    else if (auto it = remembered_.constFind(fieldName.toLower()); it != remembered_.constEnd())
        c = *it;
    change(c);
    if (col >= 0) columns_[size_t(col)] = c;
    remembered_.insert(c.fieldName.toLower(), c);
}

void DataSetModel::setColumnVisible(const QString& fieldName, bool visible) {
    changeColumn(fieldName, [&](GridColumn& c) { c.visible = visible; });
    if (const int col = columnOf(fieldName); col >= 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

void DataSetModel::setColumnReadOnly(const QString& fieldName, bool readOnly) {
    changeColumn(fieldName, [&](GridColumn& c) { c.readOnly = readOnly; });
}

void DataSetModel::setColumnTitle(const QString& fieldName, const QString& title) {
    changeColumn(fieldName, [&](GridColumn& c) { c.title = title; });
    if (const int col = columnOf(fieldName); col >= 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

void DataSetModel::setCheckBoxColumn(const QString& fieldName, const QVariant& checkedValue,
                                     const QVariant& uncheckedValue) {
    changeColumn(fieldName, [&](GridColumn& c) {
        c.checkBox = true;
        c.checkedValue = checkedValue;
        c.uncheckedValue = uncheckedValue;
    });
    if (const int col = columnOf(fieldName); col >= 0 && rows_ > 0)
        emit dataChanged(index(0, col), index(rows_ - 1, col));
}

void DataSetModel::setReadOnly(bool on) {
    readOnly_ = on;
}

// The grid's side of the permission, which setData() asks by itself; the field's flag and
// canModify() are added in isEditable(). The hooks come last, so they are not called for a cell
// already ruled out and always get a row within range.
bool DataSetModel::allowedByGrid(const QModelIndex& index) const {
    if (!index.isValid() || !query_ || !query_->isActive() || readOnly_) return false;
    if (index.row() >= rows_ || index.column() >= cols_) return false;
    if (columns_[size_t(index.column())].readOnly) return false;
    const int row = index.row();
    if (rowEditable && !askHook([&] { return rowEditable(row); })) return false;
    if (cellEditable) {
        const QString name = fieldNameAt(index.column());
        if (!askHook([&] { return cellEditable(row, name); })) return false;
    }
    return true;
}

bool DataSetModel::isEditable(const QModelIndex& index) const {
    if (!allowedByGrid(index)) return false;
    const Field* f = fieldAt(index.column());
    return f && !f->readOnly && query_->canModify();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

// Null is never checked. Float and Boolean values are compared as numbers, because true as text is
// "true" and would not match a checkedValue of 1; a checkedValue that is no number then matches
// nothing. Other types compare as text, case included, so "y" does not match "Y".
bool DataSetModel::isChecked(int column, const QVariant& value) const {
    const GridColumn& gc = columns_[size_t(column)];
    if (isNullValue(value)) return false;
    const Field* f = fieldAt(column);
    if (f && (f->dataType() == FieldType::Float || f->dataType() == FieldType::Boolean)) {
        bool ok = false;
        const double want = gc.checkedValue.toDouble(&ok);
        if (!ok) return false;
        return (f->dataType() == FieldType::Boolean ? (value.toBool() ? 1.0 : 0.0) : value.toDouble()) ==
               want;
    }
    return value.toString() == gc.checkedValue.toString();
}

Qt::Alignment DataSetModel::alignmentOf(int column) const {
    const GridColumn& gc = columns_[size_t(column)];
    // A horizontal alignment set on the column wins over the field type. Vertical bits are
    // dropped, as data() adds its own centring.
    if (gc.alignment & Qt::AlignHorizontal_Mask) return gc.alignment & Qt::AlignHorizontal_Mask;
    const Field* f = fieldAt(column);
    if (!f) return Qt::AlignLeft;
    switch (f->dataType()) {
    case FieldType::Float:
        return Qt::AlignRight;
    case FieldType::Date:
    case FieldType::DateTime:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !query_ || index.row() >= rows_ || index.column() >= cols_) return {};
    const int col = index.column();
    const GridColumn& gc = columns_[size_t(col)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole: {
        // A check-box column shows no text and a plain column no box: an empty answer makes the
        // view leave that part out.
        if (role == Qt::CheckStateRole && !gc.checkBox) return {};
        if (role == Qt::DisplayRole && gc.checkBox) return {};
        const Field* f = fieldAt(col);
        const int row = queryRow(index.row());
        if (!f || row < 0) return {};
        const QVariant v = query_->valueAt(row, f->index());
        if (role == Qt::EditRole) return v;
        if (role == Qt::CheckStateRole) return int(isChecked(col, v) ? Qt::Checked : Qt::Unchecked);
        return f->displayText(v);
    }
    case Qt::TextAlignmentRole:
        return int(alignmentOf(col) | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Numbers and dates bypass displayText(), so the editor does not start from the column's display
// format. The default branch may use f unchecked, because data() gives an empty value when there
// is no field and the method has then already returned.
QString DataSetModel::editText(const QModelIndex& index) const {
    const QVariant v = data(index, Qt::EditRole);
    if (isNullValue(v)) return {};
    const Field* f = fieldAt(index.column());
    switch (f ? f->dataType() : FieldType::String) {
    case FieldType::Float:
        return db::floatToStr(v.toDouble());
    case FieldType::Date:
        return db::dateToStr(v.toDate());
    case FieldType::DateTime:
        return db::dateTimeToStr(v.toDateTime());
    default:
        return f->displayText(v);
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole || section < 0 || section >= cols_) return {};
    const GridColumn& gc = columns_[size_t(section)];
    // The column's title comes first, then the field's label, then the field's name.
    if (!gc.title.isEmpty()) return gc.title;
    if (const Field* f = fieldAt(section); f && !f->displayLabel.isEmpty()) return f->displayLabel;
    return fieldNameAt(section);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A check-box column is made checkable instead of editable, so no text editor opens on it.
    // Views ask for flags often, and the hooks run each time, so they should be quick.
    if (isEditable(index))
        f |= columns_[size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!allowedByGrid(index)) return false;
    const GridColumn& gc = columns_[size_t(index.column())];
    QVariant v = value;
    if (role == Qt::CheckStateRole) {
        if (!gc.checkBox) return false;
        // The state arrives as a number: 2 (Checked) stores checkedValue, while 0 and the partial
        // state 1 store uncheckedValue.
        v = value.toInt() == Qt::Checked ? gc.checkedValue : gc.uncheckedValue;
    } else if (role != Qt::EditRole) {
        return false;
    }
    // A check-box click is a finished change, as a click on a check box is everywhere else.
    return applyChange(index, v, gc.checkBox);
}

bool DataSetModel::applyChange(const QModelIndex& index, const QVariant& value, bool postAtOnce) {
    db::Query& q = *query_;
    Field* f = fieldAt(index.column());
    if (!f) return false;
    return guarded([&] {
        if (q.recNo() != index.row() + 1) {
            // Whatever was pending on another record is posted or cancelled first; a
            // cancelled insert takes its row away, so the target is followed.
            const QPersistentModelIndex target(index);
            q.checkBrowseMode();
            if (!target.isValid()) return;
            // With target row 4 and a cancelled insert at row 2, the removal shifts the persistent
            // index to 3 and record 4 is chosen. A model reset would invalidate the index, and
            // then nothing is written.
            q.setRecNo(target.row() + 1);
        }
        // Both are read after the move, so they describe the target record, and before edit(),
        // which changes the state.
        const bool wasEditing = isEditing(q);
        const QVariant before = f->value();
        bool changedField = false;
        try {
            q.edit();
            f->setValue(value);
            changedField = true;
            if (postAtOnce) q.post();
        } catch (...) {
            // The value stays as it was: an edit begun here is dropped, one the screen had
            // begun keeps its other changes.
            try {
                // If the screen was already editing and post() fails, this field goes back to its
                // earlier value and the record stays in editing. If setValue() itself threw,
                // changedField is still false and nothing is put back.
                if (!wasEditing)
                    q.cancel();
                else if (changedField)
                    f->setValue(before);
            } catch (...) {
            }
            // Errors of the undo were swallowed above, so the one passed on to guarded() is the
            // original failure.
            throw;
        }
    });
}

} // namespace platform::ui
