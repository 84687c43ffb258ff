#pragma once
// A table model over a Query. Rows are read on demand with valueAt: the query already holds
// every row, so nothing is copied or built per row, and a view asks only for what it shows.
// The model follows the query through its observer and keeps its own row count, because the
// query reports a change after it happened while views must be told before.
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform::db {
class Field;
class Query;
struct DataChange;
} // namespace platform::db

namespace platform::ui {

struct GridColumn {
    QString fieldName;
    QString title; // empty: the field's displayLabel, else its name
    int width = 0; // 0: sized from the title and the first rows shown
    bool visible = true;
    bool readOnly = false;
    bool checkBox = false; // shown and edited as a check box, posted at once
    QVariant checkedValue = 1;
    QVariant uncheckedValue = 0;
    Qt::Alignment alignment = {}; // empty: numbers right, dates centred, the rest left
};

// A column shown only (read-only), the way most list grids declare theirs.
inline GridColumn shownColumn(const char* field, int width, bool visible = true) {
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.width = width;
    c.visible = visible;
    c.readOnly = true;
    return c;
}

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    // The query shown (not owned); nullptr shows nothing.
    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return query_; }

    // Columns shown. With none given, every field of the query in result order, rebuilt at
    // each open; settings made by field name survive the rebuild.
    void setColumns(std::vector<GridColumn> columns);
    void useAllFields();
    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int column) const { return columns_.at(size_t(column)); }
    // -1 when no column shows that field (names compared without regard to case).
    int columnOf(const QString& fieldName) const;
    QString fieldNameAt(int column) const;
    // The bound field of a column; nullptr while closed or when the query has no such field.
    db::Field* fieldAt(int column) const;
    // Shown unless the column or its field says otherwise.
    bool isColumnVisible(int column) const;
    // By field name; remembered for a field that the query does not have yet.
    void setColumnVisible(const QString& fieldName, bool visible);
    void setColumnReadOnly(const QString& fieldName, bool readOnly);
    void setColumnTitle(const QString& fieldName, const QString& title);
    void setCheckBoxColumn(const QString& fieldName, const QVariant& checkedValue = 1,
                           const QVariant& uncheckedValue = 0);

    // Editing rules besides the query's and the fields' own.
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    std::function<bool(int row)> rowEditable;
    std::function<bool(int row, const QString& fieldName)> cellEditable;
    bool isEditable(const QModelIndex& index) const;

    // Text a cell is edited as: the value without its display format.
    QString editText(const QModelIndex& index) const;

    // True while views are being told of a change the query made; a view must not move the
    // query's cursor from what it hears then.
    bool isChanging() const { return changing_ > 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the query to the row, edits and sets the field; a check-box change is posted at
    // once. A refused change leaves the value as it was and goes to the exception handler.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The query's current row (-1 when none), after the model took in whatever moved it.
    void cursorMoved(int row);

private:
    void changed(const db::DataChange& c);
    void reset(const std::function<void()>& change = {});
    void rebuildColumns();
    void changeColumn(const QString& fieldName, const std::function<void(GridColumn&)>& change);
    bool allowedByGrid(const QModelIndex& index) const;
    int queryRow(int row) const;
    int currentRow() const;
    bool isChecked(int column, const QVariant& value) const;
    Qt::Alignment alignmentOf(int column) const;
    bool applyChange(const QModelIndex& index, const QVariant& value, bool postAtOnce);

    db::Query* query_ = nullptr;
    int observer_ = 0;
    std::vector<GridColumn> columns_;
    std::vector<db::Field*> fields_; // per column, stable objects of the query
    bool allFields_ = true;
    QHash<QString, GridColumn> remembered_; // settings by lower-case field name
    int rows_ = 0;
    int cols_ = 0;
    // While a view is told of an insert or removal the query already made, rows from
    // pendingFrom_ on are read pendingShift_ further so the view sees the old rows.
    int pendingFrom_ = -1;
    int pendingShift_ = 0;
    bool readOnly_ = false;
    int changing_ = 0;
};

} // namespace platform::ui
