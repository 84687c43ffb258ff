#pragma once
// The data grid of the screens: a table view over a Query whose current row is the query's
// cursor, both ways. It never sorts by itself: a title click is reported and the screen
// rewrites its statement. Only the rows on screen are ever read, so large results open at once.
// Rows may be grouped by field values (a GroupProxyModel then stands between the view and the
// model; the rows given to and by the grid's hooks and signals are always the query's), and
// the titles may sit under band captions.
#include "platform/ui/data_set_model.h"

#include <QSet>
#include <QTableView>

#include <functional>
#include <vector>

class QStyleOptionViewItem;

namespace platform::db {
class DataSource;
class Query;
} // namespace platform::db

namespace platform::ui {

class BandHeader;
class GroupProxyModel;

// Columns under one caption above their titles.
struct GridBand {
    QString caption; // empty: an empty cell
    QStringList fieldNames;
};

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

    // Columns; see DataSetModel. Without columns given, every field of the query. A column is
    // never narrower than its title and the texts of the first rows in the grid's font (up to
    // 60 characters), whatever width it was given; one the user resized keeps the user's width.
    void setColumns(std::vector<GridColumn> columns);
    // The column that takes the width the others leave empty; without one (or while it is
    // hidden), the widest text column shown does. It keeps at least the width it was given;
    // its text gets the room there is, so it may be cut only when no room is left empty.
    void setStretchColumn(const QString& fieldName);
    QString stretchColumn() const { return stretchField_; }
    // A column's width before the spare room is handed out, for a printout that should not
    // depend on the window's size: the user's width, else the stretching column's given
    // width, else the given or fitted one, the wider; 0 when hidden.
    int naturalColumnWidth(int column) const;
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
    // Colours of the current (and every selected) row, focused or not.
    void setSelectionColors(const QColor& text, const QColor& background);
    QColor selectionTextColor() const { return selectionText_; }
    QColor selectionBackgroundColor() const { return selectionBackground_; }

    // Groups the rows by these fields, outermost first; empty: no groups, the rows as the
    // query has them. A group row shows "<title>: <value>"; a click on it or the + and - keys
    // expand and collapse it. The query stays on, or moves to, a record of the group whose
    // row is current.
    void setGroupFields(const QStringList& fields);
    QStringList groupFields() const;
    GroupProxyModel* groupModel() const { return proxy_; }
    bool isGroupRow(int viewRow) const;
    bool isGroupExpanded(int viewRow) const;
    void setGroupExpanded(int viewRow, bool expanded);
    void expandAll();
    void collapseAll();
    // Query row shown at a row of the view (-1 for a group row) and back (-1 when hidden in a
    // collapsed group); the same number without groups.
    int queryRowAt(int viewRow) const;
    int viewRowOf(int queryRow) const;

    // Band captions over the titles; a band's hidden columns are left out and a band with no
    // column shown is not drawn.
    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const { return bands_; }
    // New captions for the bands in their order (a language change); each band keeps its columns
    // and whether it is shown.
    void setBandCaptions(const QStringList& captions);
    // Hides or shows every column of a band, on top of each column's own setting.
    void setBandVisible(int band, bool visible);
    bool isBandVisible(int band) const;
    BandHeader* bandHeader() const { return header_; }

    // A footer row under the rows: under each column named here, the sum of the field over all
    // the query's rows, in the display format given (",0.00"). The footer shows while one
    // column has a sum; an empty format takes the sum away.
    void setFooterSum(const QString& fieldName, const QString& displayFormat);
    bool hasFooter() const { return !footerSums_.isEmpty(); }
    // The text the footer shows under a field's column; empty without a sum there.
    QString footerText(const QString& fieldName) const;
    QWidget* footer() const { return footer_; }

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
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void connectModel();
    void installViewModel();
    void syncFromQuery();
    void modelWasReset();
    void groupLayoutChanged();
    void applyGroupSpans();
    void applyBands();
    bool isColumnShown(int column) const;
    void keepCurrentColumnShown();
    void applyColumnLayout();
    // The query row a view row stands for: its record, or for a group row the query's current
    // record when inside the group, else the group's first.
    int recordRowFor(int viewRow, int currentQueryRow) const;
    bool isQueryRowSelected(int queryRow) const;
    int autoWidth(int column, int sampleRows) const;
    int stretchingColumn() const;
    void fillSpareWidth();
    void noteSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void placeFooter();
    void shiftSelectionOrder(int first, int count);

    DataSetModel* model_ = nullptr;
    GroupProxyModel* proxy_ = nullptr;
    BandHeader* header_ = nullptr;
    std::vector<GridBand> bands_;
    std::vector<char> bandHidden_;
    QColor selectionText_;
    QColor selectionBackground_;
    int syncedRow_ = -1; // the query row the view last followed
    bool syncing_ = false;
    bool refused_ = false;
    bool moving_ = false;
    bool laying_ = false;
    // By lower-case field name, kept across reopening: widths the user gave, and those the
    // texts shown so far needed (they only grow, so columns do not jump at each reopening).
    QHash<QString, int> userWidths_;
    QHash<QString, int> fittedWidths_;
    std::vector<int> fitWidths_; // by column: the width given or what the texts need, the more
    QString stretchField_;
    QSet<QString> textFields_;        // lower-case names of the text fields shown
    std::vector<int> selectionOrder_; // query rows
    QHash<QString, QString> footerSums_; // lower-case field name -> display format
    QWidget* footer_ = nullptr;
    QList<QMetaObject::Connection> modelConnections_;
    QList<QMetaObject::Connection> viewConnections_;
};

} // namespace platform::ui
