#pragma once
// The data grid of the screens: a table view over a Query whose current row is the query's
// cursor, both ways. It never sorts by itself: a title click is reported and the screen
// rewrites its statement. Only the rows on screen are ever read, so large results open at once.
#include "platform/ui/data_set_model.h"

#include <QTableView>

#include <functional>
#include <vector>

class QStyleOptionViewItem;

namespace platform::db {
class DataSource;
class Query;
} // namespace platform::db

namespace platform::ui {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(db::Query* query);
    // The data source's query at the time of the call.
    void setDataSource(db::DataSource* source);
    db::Query* dataSet() const;
    DataSetModel* dataSetModel() const { return model_; }
    // Replaces the grid's own model, for one that extends it; the grid takes it over as a
    // child when it has no parent. The current query moves to it.
    void setDataSetModel(DataSetModel* model);

    // Columns; see DataSetModel. Without columns given, every field of the query.
    void setColumns(std::vector<GridColumn> columns);
    using QTableView::isColumnHidden;
    using QTableView::setColumnHidden;
    void setColumnHidden(const QString& fieldName, bool hide = true);
    bool isColumnHidden(const QString& fieldName) const;
    void setColumnReadOnly(const QString& fieldName, bool readOnly = true);
    void setCheckBoxColumn(const QString& fieldName, const QVariant& checkedValue = 1,
                           const QVariant& uncheckedValue = 0);
    // The column of a field, -1 when not shown at all.
    int columnOf(const QString& fieldName) const;
    QString fieldNameAt(int column) const;
    QString currentFieldName() const;

    void setReadOnly(bool on);
    bool isReadOnly() const;
    // Whether a row (or one cell of it) may be changed, asked on top of the read-only rules.
    std::function<bool(int row)> rowEditable;
    std::function<bool(int row, const QString& fieldName)> cellEditable;

    // Several rows selected at once (Ctrl and Shift clicks); the query follows the current row.
    void setMultiSelect(bool on);
    bool isMultiSelect() const;
    // Selected rows in the order the user selected them.
    std::vector<int> selectedRowsInSelectionOrder() const;

    // Called for every cell before it is painted, to change its colours or font: the option's
    // backgroundBrush, palette (QPalette::Text) and font.
    std::function<void(int row, const QString& fieldName, QStyleOptionViewItem& option)> paintCell;

    void setTitlesBold(bool on);

public slots:
    void selectAll() override;
    // Next visible column of the same row, back to the first after the last (Enter key rule).
    void moveToNextColumn();

signals:
    void titleClicked(int column, const QString& fieldName);
    void rowDoubleClicked(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectModel();
    void syncFromQuery();
    void modelWasReset();
    void applyColumnLayout();
    int autoWidth(int column, int sampleRows) const;
    void noteSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void shiftSelectionOrder(int first, int count);

    DataSetModel* model_ = nullptr;
    bool syncing_ = false;
    bool refused_ = false;
    bool moving_ = false;
    bool laying_ = false;
    QHash<QString, int> widths_; // by lower-case field name, kept across reopening
    std::vector<int> selectionOrder_;
    QList<QMetaObject::Connection> modelConnections_;
};

} // namespace platform::ui
