/*
 * Shows a query's records in a table and keeps the table's current row and the query's cursor
 * together. Rows have two numberings, the view's and the query's, which differ once a grouping
 * proxy stands between the model and the view; queryRowAt() and viewRowOf() translate. A cursor
 * move reaches the view through syncFromQuery(), a move by the user reaches the query through
 * currentChanged(), and the flags syncing_ and moving_ stop each from answering the other. A model
 * reset runs modelWasReset(), which lays out bands, column widths and group spans in that order.
 */
#include "platform/ui/data_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value_format.h"
#include "platform/i18n/grid_localizer.h"
#include "platform/ui/abort.h"
#include "platform/ui/band_header.h"
#include "platform/ui/group_proxy_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <qdrawutil.h>

#include <algorithm>

namespace platform::ui {
namespace {

const QColor kSelectedBackground(10, 36, 106);
const QColor kSelectedText(Qt::white);
const QColor kGroupBackground(232, 232, 232);
constexpr int kMaxAutoChars = 60;
constexpr int kMaxSampleRows = 50;
constexpr int kGroupIndent = 16;
constexpr int kGroupBox = 9;

// The footer row: a sunken cell under each column that has a sum, the rest in the button colour.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("footer"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Column positions count from the viewport's left edge, the painter's from the footer's:
        // with the viewport at x 3 and the footer at 1, each cell moves 2 to the right.
        const int left = grid_->viewport()->x() - x();
        for (int c = 0; c < grid_->model()->columnCount(); ++c) {
            if (grid_->isColumnHidden(c)) continue;
            const QString text = grid_->footerText(grid_->fieldNameAt(c));
            if (text.isEmpty()) continue;
            const QRect cell(left + grid_->columnViewportPosition(c), 1, grid_->columnWidth(c), height() - 2);
            qDrawShadePanel(&painter, cell, palette(), true, 1);
            painter.drawText(cell.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    DataGrid* grid_;
};

void setSelectionColours(QPalette& p, const QColor& text, const QColor& background) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, background);
        p.setColor(group, QPalette::HighlightedText, text);
    }
}

// Paints through the screen's hook and edits cells as plain text, the way the field reads
// and converts it.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (grid_->groupModel() && grid_->isGroupRow(index.row())) {
            paintGroupRow(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The selected row looks the same whether or not the grid has the focus.
        if (opt.state & QStyle::State_Selected)
            setSelectionColours(opt.palette, grid_->selectionTextColor(), grid_->selectionBackgroundColor());
        // The hook comes last, so what it sets in the option wins over the defaults and the
        // selection colours. It gets the query's row, not the view's.
        if (grid_->paintCell) {
            const QString name = grid_->fieldNameAt(index.column());
            const int row = grid_->queryRowAt(index.row());
            guarded([&] { grid_->paintCell(row, name, opt); });
        }
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        if (const db::Field* f = grid_->dataSetModel()->fieldAt(index.column()); f && f->size() > 0)
            edit->setMaxLength(f->size());
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        DataSetModel* m = grid_->dataSetModel();
        const QString text = m->editText(m->index(grid_->queryRowAt(index.row()), index.column()));
        edit->setText(text);
        // setModelData() compares against this text to tell whether the user changed something.
        edit->setProperty("originalText", text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        // Leaving a cell untouched must not put the record in editing.
        if (edit->text() == edit->property("originalText").toString()) return;
        model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    // A group row: a box with + or - at its level's indent, then its text in bold.
    void paintGroupRow(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
        const bool selected = option.state & QStyle::State_Selected;
        const int level = index.data(GroupProxyModel::GroupLevelRole).toInt();
        const bool expanded = index.data(GroupProxyModel::GroupExpandedRole).toBool();
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, selected ? grid_->selectionBackgroundColor() : kGroupBackground);
        const QColor ink = selected ? grid_->selectionTextColor() : option.palette.color(QPalette::Text);
        // At level 1 in a row starting at 0 the box covers x 20 to 28, and the text begins at 34,
        // 6 past the box's right edge.
        const QRect box(r.left() + 4 + level * kGroupIndent, r.center().y() - kGroupBox / 2, kGroupBox,
                        kGroupBox);
        painter->setPen(ink);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const QPoint c = box.center();
        painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        if (!expanded) painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        QFont font = option.font;
        font.setBold(true);
        painter->setFont(font);
        const QRect textRect = r.adjusted(box.right() + 6 - r.left(), 0, -4, 0);
        const QString text = index.data().toString();
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

    DataGrid* grid_;
};

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), selectionText_(kSelectedText), selectionBackground_(kSelectedBackground) {
    // The Enter-key rule recognises grids by this property.
    setProperty("dataGrid", true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    setItemDelegate(new GridDelegate(this));
    QPalette p = palette();
    setSelectionColours(p, selectionText_, selectionBackground_);
    setPalette(p);
    // Replaces the table's own header, so it must come before the settings and connections below,
    // which go to whatever horizontalHeader() returns.
    header_ = new BandHeader(this);
    setHorizontalHeader(header_);

    // Fixed row heights: the view then never measures rows it does not show.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A header created by hand does not report clicks until this is on, and titleClicked depends
    // on them.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            guard([this](int column) { emit titleClicked(column, fieldNameAt(column)); }));
    // A section coming back from hidden is resized from 0: that is no width the user chose.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            guard([this](int column, int old, int width) {
                // fillSpareWidth() sets laying_ while it resizes, which keeps its widths from
                // being stored as the user's.
                if (laying_ || old <= 0 || width <= 0) return;
                userWidths_.insert(fieldNameAt(column).toLower(), width);
                // The stretching column is not refilled while it is dragged, or it would jump back
                // out to the spare width under the mouse.
                if (column != stretchingColumn()) fillSpareWidth();
            }));
    connect(this, &QAbstractItemView::doubleClicked, this, guard([this](const QModelIndex& index) {
                if (!index.isValid()) return;
                if (const int row = queryRowAt(index.row()); row >= 0) emit rowDoubleClicked(row);
            }));

    // Last, because installing the model already lays out columns and bands and needs the header
    // in place.
    setDataSetModel(new DataSetModel(this));
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSetModel(DataSetModel* model) {
    if (!model || model == model_) return;
    // The query moves to the new model: it is remembered here, taken from the old model once the
    // view no longer shows that one, and attached at the end.
    db::Query* query = model_ ? model_->dataSet() : nullptr;
    for (const auto& c : modelConnections_)
        disconnect(c);
    modelConnections_.clear();
    DataSetModel* old = model_;
    model_ = model;
    // A model without a parent becomes the grid's own, and a later swap deletes it; one with
    // another parent is only detached from the query.
    if (!model_->parent()) model_->setParent(this);
    // The hooks are looked up at each call, so a screen may set or replace the grid's own later.
    // An unset hook allows editing.
    model_->rowEditable = [this](int row) { return !rowEditable || rowEditable(row); };
    model_->cellEditable = [this](int row, const QString& field) {
        return !cellEditable || cellEditable(row, field);
    };
    if (old) model_->setReadOnly(old->isReadOnly());
    if (proxy_) proxy_->setSourceModel(model_);
    installViewModel();
    connectModel();
    if (old) {
        old->setDataSet(nullptr);
        if (old->parent() == this) delete old;
    }
    if (query)
        model_->setDataSet(query);
    else
        modelWasReset();
}

void DataGrid::connectModel() {
    modelConnections_ << connect(model_, &DataSetModel::cursorMoved, this,
                                 guard([this] { syncFromQuery(); }));
    modelConnections_ << connect(model_, &QAbstractItemModel::rowsInserted, this,
                                 guard([this](const QModelIndex&, int first, int last) {
                                     shiftSelectionOrder(first, last - first + 1);
                                 }));
    modelConnections_ << connect(model_, &QAbstractItemModel::rowsRemoved, this,
                                 guard([this](const QModelIndex&, int first, int last) {
                                     // A removal passes a negative count: rows 3 to 4 give 3 - 4 -
                                     // 1 = -2.
                                     shiftSelectionOrder(first, first - last - 1);
                                 }));
}

// The view shows the model itself, or the groups in front of it.
void DataGrid::installViewModel() {
    for (const auto& c : viewConnections_)
        disconnect(c);
    viewConnections_.clear();
    QAbstractItemModel* shown = proxy_ ? static_cast<QAbstractItemModel*>(proxy_) : model_;
    // setModel() makes a new selection model and leaves the old one alive, so the grid deletes it
    // if it is its own. When the model shown has not changed, both pointers are the same and
    // nothing is deleted.
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(shown);
    if (oldSelection && oldSelection != selectionModel() && oldSelection->parent() == this)
        delete oldSelection;
    viewConnections_ << connect(
        selectionModel(), &QItemSelectionModel::selectionChanged, this,
        guard([this](const QItemSelection& s, const QItemSelection& d) { noteSelection(s, d); }));
    // Connected after setModel(), so the view has dealt with the reset before the layout is
    // redone.
    viewConnections_ << connect(shown, &QAbstractItemModel::modelReset, this,
                                guard([this] { modelWasReset(); }));
    if (proxy_) {
        viewConnections_ << connect(proxy_, &QAbstractItemModel::layoutChanged, this,
                                    guard([this] { groupLayoutChanged(); }));
        viewConnections_ << connect(proxy_, &QAbstractItemModel::rowsInserted, this,
                                    guard([this] { applyGroupSpans(); }));
        viewConnections_ << connect(proxy_, &QAbstractItemModel::rowsRemoved, this,
                                    guard([this] { applyGroupSpans(); }));
    }
    modelWasReset();
}

void DataGrid::setDataSet(db::Query* query) {
    model_->setDataSet(query);
}

void DataGrid::setDataSource(db::DataSource* source) {
    setDataSet(source ? source->dataSet() : nullptr);
}

db::Query* DataGrid::dataSet() const {
    return model_->dataSet();
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    model_->setColumns(std::move(columns));
}

void DataGrid::setStretchColumn(const QString& fieldName) {
    stretchField_ = fieldName;
    applyColumnLayout();
}

void DataGrid::setColumnHidden(const QString& fieldName, bool hide) {
    model_->setColumnVisible(fieldName, !hide);
    // The model holds the column's own setting, but the band can still hide it: showing a column
    // of a hidden band takes effect when the band returns.
    if (const int c = columnOf(fieldName); c >= 0) QTableView::setColumnHidden(c, !isColumnShown(c));
    keepCurrentColumnShown();
    fillSpareWidth();
}

// The keys move nowhere from a hidden cell: the current cell goes to a column shown.
void DataGrid::keepCurrentColumnShown() {
    if (const QModelIndex cur = currentIndex(); cur.isValid() && QTableView::isColumnHidden(cur.column()))
        syncFromQuery();
}

bool DataGrid::isColumnShown(int column) const {
    if (!model_->isColumnVisible(column)) return false;
    if (const int band = header_->bandOf(column); band >= 0 && size_t(band) < bandHidden_.size())
        return !bandHidden_[size_t(band)];
    return true;
}

bool DataGrid::isColumnHidden(const QString& fieldName) const {
    const int c = columnOf(fieldName);
    return c < 0 || QTableView::isColumnHidden(c);
}

void DataGrid::setColumnReadOnly(const QString& fieldName, bool readOnly) {
    model_->setColumnReadOnly(fieldName, readOnly);
}

void DataGrid::setCheckBoxColumn(const QString& fieldName, const QVariant& checkedValue,
                                 const QVariant& uncheckedValue) {
    model_->setCheckBoxColumn(fieldName, checkedValue, uncheckedValue);
}

int DataGrid::columnOf(const QString& fieldName) const {
    return model_->columnOf(fieldName);
}

QString DataGrid::fieldNameAt(int column) const {
    return model_->fieldNameAt(column);
}

QString DataGrid::currentFieldName() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? fieldNameAt(i.column()) : QString();
}

void DataGrid::setReadOnly(bool on) {
    model_->setReadOnly(on);
}

bool DataGrid::isReadOnly() const {
    return model_->isReadOnly();
}

void DataGrid::setMultiSelect(bool on) {
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    // Both modes start with nothing selected. The sync then selects the query's row in single
    // selection; in multi-selection it only makes that row current.
    selectionOrder_.clear();
    clearSelection();
    syncFromQuery();
}

bool DataGrid::isMultiSelect() const {
    return selectionMode() == ExtendedSelection || selectionMode() == MultiSelection;
}

void DataGrid::setTitlesBold(bool on) {
    QFont f = horizontalHeader()->font();
    f.setBold(on);
    horizontalHeader()->setFont(f);
}

void DataGrid::setSelectionColors(const QColor& text, const QColor& background) {
    selectionText_ = text;
    selectionBackground_ = background;
    QPalette p = palette();
    setSelectionColours(p, text, background);
    setPalette(p);
    viewport()->update();
}

void DataGrid::setGroupFields(const QStringList& fields) {
    if (fields.isEmpty()) {
        if (!proxy_) return;
        GroupProxyModel* old = proxy_;
        // Cleared first so that installViewModel() shows the plain model; the proxy is deleted
        // only when the view has let go of it.
        proxy_ = nullptr;
        installViewModel();
        delete old;
    } else if (!proxy_) {
        proxy_ = new GroupProxyModel(this);
        proxy_->setGroupFields(fields);
        proxy_->setSourceModel(model_);
        installViewModel();
    } else {
        proxy_->setGroupFields(fields);
    }
    syncFromQuery();
}

QStringList DataGrid::groupFields() const {
    return proxy_ ? proxy_->groupFields() : QStringList();
}

bool DataGrid::isGroupRow(int viewRow) const {
    return proxy_ && proxy_->isGroupRow(viewRow);
}

bool DataGrid::isGroupExpanded(int viewRow) const {
    return proxy_ && proxy_->isExpanded(viewRow);
}

void DataGrid::setGroupExpanded(int viewRow, bool expanded) {
    if (!proxy_) return;
    proxy_->setExpanded(viewRow, expanded);
    // Collapsing can take away the row of the query's record; the sync then moves the current cell
    // to the group row shown for it.
    syncFromQuery();
}

void DataGrid::expandAll() {
    if (proxy_) proxy_->expandAll();
}

void DataGrid::collapseAll() {
    if (proxy_) proxy_->collapseAll();
}

int DataGrid::queryRowAt(int viewRow) const {
    return proxy_ ? proxy_->sourceRowAt(viewRow) : viewRow;
}

// With groups the result is negative for a record inside a collapsed group, and callers have to
// test for that.
int DataGrid::viewRowOf(int queryRow) const {
    return proxy_ ? proxy_->rowOfSource(queryRow) : queryRow;
}

// Gives the record a view row stands for when the user goes there. A group row that holds the
// query's record gives that same record, so the query stays put; another group gives its first
// record. With the query on row 6, a group of rows 5 to 8 gives 6, and a group starting with row 9
// gives 9.
int DataGrid::recordRowFor(int viewRow, int currentQueryRow) const {
    if (!proxy_ || !proxy_->isGroupRow(viewRow)) return queryRowAt(viewRow);
    return proxy_->groupContains(viewRow, currentQueryRow) ? currentQueryRow
                                                           : proxy_->firstSourceRowOf(viewRow);
}

void DataGrid::groupLayoutChanged() {
    applyGroupSpans();
    // While the query changes, its cursor report comes after.
    if (!model_->isChanging()) syncFromQuery();
}

// A group row is one cell across the grid.
void DataGrid::applyGroupSpans() {
    // A former group row may now hold a record, so all spans are set anew. A single column needs
    // none.
    clearSpans();
    if (!proxy_ || proxy_->columnCount() < 2) return;
    const int columns = proxy_->columnCount();
    for (int row : proxy_->groupRows())
        setSpan(row, 0, 1, columns);
}

void DataGrid::setBands(std::vector<GridBand> bands) {
    bands_ = std::move(bands);
    bandHidden_.assign(bands_.size(), 0);
    applyBands();
}

void DataGrid::setBandCaptions(const QStringList& captions) {
    for (size_t i = 0; i < bands_.size() && i < size_t(captions.size()); ++i)
        bands_[i].caption = captions[int(i)];
    applyBands();
    viewport()->update();
}

void DataGrid::setBandVisible(int band, bool visible) {
    if (band < 0 || size_t(band) >= bands_.size()) return;
    // Set before the loop, because isColumnShown() reads it. A column hidden by its own setting
    // stays hidden when the band comes back.
    bandHidden_[size_t(band)] = !visible;
    for (const QString& name : bands_[size_t(band)].fieldNames)
        if (const int c = columnOf(name); c >= 0) QTableView::setColumnHidden(c, !isColumnShown(c));
    header_->viewport()->update();
    keepCurrentColumnShown();
    fillSpareWidth();
}

bool DataGrid::isBandVisible(int band) const {
    return band >= 0 && size_t(band) < bands_.size() && !bandHidden_[size_t(band)];
}

// Bands name fields; the header knows columns, which change when the query reopens.
void DataGrid::applyBands() {
    std::vector<BandHeader::Band> bands;
    bands.reserve(bands_.size());
    for (const GridBand& b : bands_) {
        BandHeader::Band band{b.caption, {}};
        for (const QString& name : b.fieldNames)
            if (const int c = columnOf(name); c >= 0) band.sections.push_back(c);
        // A band whose fields are all unknown is still added, without sections: leaving it out
        // would shift the numbers of the later bands against bands_ and bandHidden_.
        bands.push_back(std::move(band));
    }
    header_->setBands(std::move(bands));
    // After setBands(), because isColumnShown() asks the header which band a column is in.
    for (int c = 0; c < model_->columnCount(); ++c)
        QTableView::setColumnHidden(c, !isColumnShown(c));
}

void DataGrid::selectAll() {
    QTableView::selectAll();
}

void DataGrid::moveToNextColumn() {
    const int cols = model_->columnCount();
    if (cols == 0) return;
    const QModelIndex cur = currentIndex();
    // Without a current cell the query's record gives the row; recNo() counts from 1. The row is
    // negative when a collapsed group hides the record, and then nothing moves.
    const int row = cur.isValid()
                        ? cur.row()
                        : (dataSet() && dataSet()->isActive() ? viewRowOf(dataSet()->recNo() - 1) : -1);
    if (row < 0 || row >= model()->rowCount()) return;
    const int start = cur.isValid() ? cur.column() : -1;
    for (int step = 1; step <= cols; ++step) {
        // Wraps round to the first column of the same row: from column 3 of 5 the order is 4, 0,
        // 1, 2, 3. With no current cell the start of -1 makes column 0 the first tried.
        const int c = (start + step) % cols;
        if (QTableView::isColumnHidden(c)) continue;
        const QModelIndex target = model()->index(row, c);
        // Same row: the selection (several rows in multi-selection) stays as it is.
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        scrollTo(target);
        return;
    }
}

// Puts the current cell, and in single selection the selected row, on the query's record, keeping
// the column where it can. Returns without effect while currentChanged() is settling a pending
// edit, since that method syncs at its end.
void DataGrid::syncFromQuery() {
    if (moving_) return;
    db::Query* q = dataSet();
    const int queryRow = q && q->isActive() && !q->isEmpty() ? q->recNo() - 1 : -1;
    if (queryRow < 0 || queryRow >= model_->rowCount() || !selectionModel()) return;
    const QModelIndex cur = currentIndex();
    int row = queryRow;
    if (proxy_) {
        // A group row stands for the record it holds until the query moves; a record moved to
        // inside a collapsed group opens it, one left there shows its group row.
        const bool moved = queryRow != syncedRow_;
        // With query row 7 in a collapsed group, a cursor coming from row 3 opens the group
        // through expandTo(); if syncedRow_ is already 7, shownRowFor() finds the group row and
        // the group stays closed.
        if (cur.isValid() && !moved && proxy_->groupContains(cur.row(), queryRow))
            row = cur.row();
        else if ((row = proxy_->rowOfSource(queryRow)) < 0)
            row = moved ? proxy_->expandTo(queryRow) : proxy_->shownRowFor(queryRow);
        if (row < 0) return;
    }
    syncedRow_ = queryRow;
    int col = cur.isValid() ? cur.column() : -1;
    if (col < 0 || QTableView::isColumnHidden(col)) {
        col = 0;
        for (int c = 0; c < model_->columnCount(); ++c)
            if (!QTableView::isColumnHidden(c)) {
                col = c;
                break;
            }
    }
    if (col >= model_->columnCount()) return;
    const QModelIndex target = model()->index(row, col);
    const bool multi = isMultiSelect();
    // In single selection the row must also be selected: clearing the selection or a refused click
    // can leave the right cell current with no row, or another row, selected.
    if (cur == target && (multi || selectionModel()->isRowSelected(row))) return;
    // setCurrentIndex() calls currentChanged(), which would otherwise take this for a move by the
    // user and send it to the query.
    syncing_ = true;
    selectionModel()->setCurrentIndex(target, multi ? QItemSelectionModel::NoUpdate
                                                    : QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    syncing_ = false;
    scrollTo(target);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base commits an editor still open on the previous cell, on the query's record.
    QTableView::currentChanged(current, previous);
    // Changes made by the sync or by a model rebuilding its rows are not the user's and must not
    // move the query.
    if (syncing_ || model_->isChanging() || (proxy_ && proxy_->isChanging()) || !current.isValid()) return;
    db::Query* q = dataSet();
    if (!q || !q->isActive() || q->isEmpty()) return;
    const int wanted = recordRowFor(current.row(), q->recNo() - 1);
    // Moving along the columns of one row ends here, so a pending edit stays open until the row is
    // left.
    if (wanted < 0 || wanted == q->recNo() - 1) return;
    // A pending edit is posted or cancelled first; cancelling an insert removes its row, so
    // the clicked record is followed by a persistent index. When that fails the grid goes back.
    const QPersistentModelIndex target(current);
    const bool moved = guarded([&] {
        // checkBrowseMode() can bring cursor reports of its own, and a sync at that moment would
        // pull the current cell off the clicked row. The flag has to fall on failure too, or
        // syncFromQuery() would stay off for good.
        moving_ = true;
        try {
            q->checkBrowseMode();
        } catch (...) {
            moving_ = false;
            throw;
        }
        moving_ = false;
        if (!target.isValid()) return;
        // Worked out again, since rows may have shifted: with an insert at row 2 and a click on
        // row 5, cancelling leaves the target at row 4, record number 5.
        const int row = recordRowFor(target.row(), q->recNo() - 1);
        if (row < 0 || row == q->recNo() - 1) return;
        // Noted before the cursor moves, so that the report of this very move does not look like a
        // fresh one and open a group the user only stepped onto.
        syncedRow_ = row;
        q->setRecNo(row + 1);
    });
    // The view still goes on to select the row it was heading for, so the mouse and key handlers
    // read this flag afterwards and sync once more.
    if (!moved) refused_ = true;
    syncFromQuery();
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
    const QPersistentModelIndex pressed(indexAt(event->position().toPoint()));
    QTableView::mousePressEvent(event);
    // A refused move was undone before the click selected its row: select the query's again.
    if (refused_) {
        refused_ = false;
        guarded([this] { syncFromQuery(); });
        return;
    }
    // Only a plain left click opens or closes a group; with Ctrl or Shift it belongs to the
    // selection. The current row is compared so that the group stays as it is if the click did not
    // get there.
    if (proxy_ && pressed.isValid() && event->button() == Qt::LeftButton &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
        proxy_->isGroupRow(pressed.row()) && currentIndex().row() == pressed.row())
        setGroupExpanded(pressed.row(), !proxy_->isExpanded(pressed.row()));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    db::Query* q = dataSet();
    // With no cell editor open, Escape gives up the whole pending record; during cell editing the
    // key is left to the base.
    if (event->key() == Qt::Key_Escape && state() != EditingState && q &&
        (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert)) {
        guarded([&] { q->cancel(); });
        event->accept();
        return;
    }
    // Handled before the base, which could take the typed sign as the start of an edit or a
    // search.
    if (proxy_ && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) &&
        proxy_->isGroupRow(currentIndex().row())) {
        setGroupExpanded(currentIndex().row(), event->key() == Qt::Key_Plus);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    if (refused_) {
        refused_ = false;
        guarded([this] { syncFromQuery(); });
    }
}

void DataGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    db::Query* q = dataSet();
    if (!q || !q->isActive() || model_->rowCount() > 0 || model_->columnCount() == 0) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               i18n::GridLocalizer::currentText(QString::fromLatin1(i18n::gridtext::NoDataToDisplay)));
}

void DataGrid::modelWasReset() {
    selectionOrder_.clear();
    // Reopening or regrouping is no move of the query: collapsed groups stay so.
    if (db::Query* q = dataSet(); q && q->isActive() && !q->isEmpty()) syncedRow_ = q->recNo() - 1;
    // The bands come first, since applyColumnLayout() hides columns by them.
    applyBands();
    applyColumnLayout();
    applyGroupSpans();
}

void DataGrid::applyColumnLayout() {
    // The first rows stand for the rest: a column fits them whether they are in view yet or not.
    const int sample = std::min(model_->rowCount(), kMaxSampleRows);
    fitWidths_.assign(size_t(model_->columnCount()), 0);
    for (int c = 0; c < model_->columnCount(); ++c) {
        QTableView::setColumnHidden(c, !isColumnShown(c));
        const QString key = fieldNameAt(c).toLower();
        // The remembered width only grows: a field fitted at 120 keeps 120 when the reopened query
        // needs 80, so columns do not jump at each refresh. The key is the field name, so the
        // width follows the field to another position.
        const int fitted = std::max(fittedWidths_.value(key, 0), autoWidth(c, sample));
        // A width taken from rows is kept; one from the title alone waits for rows.
        if (sample > 0) fittedWidths_.insert(key, fitted);
        fitWidths_[size_t(c)] = std::max(model_->column(c).width, fitted);
        // Known while the query is open; kept for when it is not.
        if (const db::Field* f = model_->fieldAt(c)) {
            if (f->dataType() == db::FieldType::String && !model_->column(c).checkBox)
                textFields_.insert(key);
            else
                textFields_.remove(key);
        }
    }
    fillSpareWidth();
}

// The first rule that applies decides: 0 for a hidden column, then the width the user dragged,
// then the given width for the stretching column, then the fitted one. A stretching column given
// 100 with texts needing 400 counts as 100 here, so long texts alone do not make the grid scroll
// sideways.
int DataGrid::naturalColumnWidth(int column) const {
    if (column < 0 || column >= int(fitWidths_.size()) || QTableView::isColumnHidden(column)) return 0;
    if (const int user = userWidths_.value(fieldNameAt(column).toLower()); user > 0) return user;
    // The stretching column needs no more than it was given: the spare room is for its text.
    if (const int given = model_->column(column).width; given > 0 && column == stretchingColumn())
        return given;
    return fitWidths_[size_t(column)];
}

int DataGrid::stretchingColumn() const {
    const int count = std::min(model_->columnCount(), int(fitWidths_.size()));
    if (!stretchField_.isEmpty())
        if (const int c = columnOf(stretchField_); c >= 0 && c < count && !QTableView::isColumnHidden(c))
            return c;
    int widest = -1;
    for (int c = 0; c < count; ++c) {
        if (QTableView::isColumnHidden(c) || !textFields_.contains(fieldNameAt(c).toLower())) continue;
        // Strictly greater, so the leftmost of equally wide columns wins; -1 is returned when no
        // text column is shown.
        if (widest < 0 || fitWidths_[size_t(c)] > fitWidths_[size_t(widest)]) widest = c;
    }
    return widest;
}

// Every column at its natural width, and the stretching column also takes what the viewport
// has beyond the others.
void DataGrid::fillSpareWidth() {
    // Setting a width can make a scroll bar appear, which resizes the viewport and leads back
    // here; the outer run finishes the work.
    if (laying_) return;
    laying_ = true;
    const int stretch = stretchingColumn();
    int others = 0;
    for (int c = 0; c < int(fitWidths_.size()) && c < model_->columnCount(); ++c) {
        if (c == stretch || QTableView::isColumnHidden(c)) continue;
        const int w = naturalColumnWidth(c);
        if (columnWidth(c) != w) setColumnWidth(c, w);
        others += columnWidth(c); // the header keeps a least width of its own
    }
    if (stretch >= 0) {
        // In a viewport of 800 with others taking 620 and a natural width of 150 the column gets
        // 180; with others at 700 it keeps 150 and the grid scrolls.
        const int w = std::max(naturalColumnWidth(stretch), viewport()->width() - others);
        if (columnWidth(stretch) != w) setColumnWidth(stretch, w);
    }
    laying_ = false;
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fillSpareWidth();
    placeFooter();
}

void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The table view sets the margins of its headers; the footer's room goes below them.
    const int footer = hasFooter() ? verticalHeader()->defaultSectionSize() + 4 : 0;
    const QMargins m = viewportMargins();
    if (m.bottom() != footer) setViewportMargins(m.left(), m.top(), m.right(), footer);
    placeFooter();
}

void DataGrid::setFooterSum(const QString& fieldName, const QString& displayFormat) {
    if (displayFormat.isEmpty())
        footerSums_.remove(fieldName.toLower());
    else
        footerSums_.insert(fieldName.toLower(), displayFormat);
    // Made with the first sum and from then on only shown or hidden, so the connections are made
    // once.
    if (!footer_ && hasFooter()) {
        footer_ = new GridFooter(this);
        // Sums follow the rows and the columns as they change.
        const auto repaint = [this] {
            if (footer_) footer_->update();
        };
        connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, repaint);
        connect(horizontalHeader(), &QHeaderView::sectionMoved, footer_, repaint);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaint);
        connect(model_, &QAbstractItemModel::modelReset, footer_, repaint);
        connect(model_, &QAbstractItemModel::dataChanged, footer_, repaint);
        connect(model_, &QAbstractItemModel::rowsInserted, footer_, repaint);
        connect(model_, &QAbstractItemModel::rowsRemoved, footer_, repaint);
    }
    if (footer_) footer_->setVisible(hasFooter());
    updateGeometries();
    if (footer_) footer_->update();
}

QString DataGrid::footerText(const QString& fieldName) const {
    const auto format = footerSums_.constFind(fieldName.toLower());
    if (format == footerSums_.constEnd()) return {};
    const db::Query* q = dataSet();
    double sum = 0;
    // Adds up the query's records, not the view's rows, so those in collapsed groups count as
    // well. With the query closed the sum is 0 and is still formatted.
    if (q && q->isActive()) {
        if (const db::Field* f = q->findField(fieldName)) {
            const int column = f->index();
            for (int r = 0; r < q->recordCount(); ++r)
                sum += q->valueAt(r, column).toDouble();
        }
    }
    return db::formatFloat(*format, sum);
}

void DataGrid::placeFooter() {
    if (!footer_ || !hasFooter()) return;
    const QRect v = viewport()->geometry();
    // The height matches the bottom margin set in updateGeometries(), a row plus 4: rows of 20
    // give 24. Change both together.
    footer_->setGeometry(frameWidth(), v.bottom() + 1, width() - 2 * frameWidth(),
                         verticalHeader()->defaultSectionSize() + 4);
    footer_->raise();
}

// Takes the widest of the title and the sampled cells, each with padding, up to a limit that also
// cuts the title. With an average character of 7 pixels the limit is 420. Cells are measured in
// the grid's font; fonts set by paintCell do not count.
int DataGrid::autoWidth(int column, int sampleRows) const {
    const QFontMetrics header(horizontalHeader()->font());
    int w = header.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) + 16;
    if (model_->column(column).checkBox)
        w = std::max(w, style()->pixelMetric(QStyle::PM_IndicatorWidth) + 12);
    const QFontMetrics cell(font());
    for (int r = 0; r < sampleRows; ++r)
        w = std::max(w, cell.horizontalAdvance(model_->index(r, column).data().toString()) + 12);
    // A long text (a note, a memo) does not take the whole grid: the column stops at about
    // this many characters of the font in use.
    return std::min(w, cell.averageCharWidth() * kMaxAutoChars);
}

bool DataGrid::isQueryRowSelected(int queryRow) const {
    const int row = viewRowOf(queryRow);
    // A record in a collapsed group has no row in the view and counts as not selected.
    return row >= 0 && selectionModel()->isRowSelected(row);
}

void DataGrid::noteSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    // With groups the list is checked at every change, since a record can lose its row in the view
    // as groups close.
    if (!deselected.isEmpty() || proxy_) {
        selectionOrder_.erase(std::remove_if(selectionOrder_.begin(), selectionOrder_.end(),
                                             [&](int r) { return !isQueryRowSelected(r); }),
                              selectionOrder_.end());
    }
    if (selected.isEmpty()) return;
    std::vector<char> listed(size_t(model_->rowCount()), 0);
    for (int r : selectionOrder_)
        if (r >= 0 && r < int(listed.size())) listed[size_t(r)] = 1;
    // Rows selected together (a Shift range, select all) come in row order, whatever
    // pieces the selection was split into; group rows are no records.
    std::vector<int> added;
    for (const QItemSelectionRange& range : selected)
        for (int v = range.top(); v <= range.bottom(); ++v) {
            const int r = queryRowAt(v);
            if (r >= 0 && r < int(listed.size()) && !listed[size_t(r)]) {
                listed[size_t(r)] = 1;
                added.push_back(r);
            }
        }
    // A Shift range reported as 6 to 8 and 3 to 4 is appended as 3, 4, 6, 7, 8 after the rows
    // selected earlier.
    std::sort(added.begin(), added.end());
    selectionOrder_.insert(selectionOrder_.end(), added.begin(), added.end());
}

// Keeps the recorded row numbers true when rows come or go; a negative count means removal. With
// 2, 4, 6 listed and rows 3 to 4 removed, count is -2 and last is 4: 4 is dropped and 6 becomes 4.
// Dropping comes first, or the removed rows would be shifted onto rows that remain.
void DataGrid::shiftSelectionOrder(int first, int count) {
    if (count < 0) {
        const int last = first - count - 1;
        selectionOrder_.erase(std::remove_if(selectionOrder_.begin(), selectionOrder_.end(),
                                             [&](int r) { return r >= first && r <= last; }),
                              selectionOrder_.end());
    }
    for (int& r : selectionOrder_)
        if (r >= first) r += count;
}

std::vector<int> DataGrid::selectedRowsInSelectionOrder() const {
    std::vector<int> out;
    QItemSelectionModel* sm = selectionModel();
    if (!sm) return out;
    const int n = model_->rowCount();
    std::vector<char> taken(size_t(n), 0);
    for (int r : selectionOrder_) {
        // Checked against the view again: the order is a record of past changes, and the selection
        // model has the last word.
        if (r < 0 || r >= n || taken[size_t(r)] || !isQueryRowSelected(r)) continue;
        taken[size_t(r)] = 1;
        out.push_back(r);
    }
    // Rows selected before the grid listened (or by code) follow in row order.
    std::vector<int> rest;
    for (const QModelIndex& i : sm->selectedRows())
        if (const int r = queryRowAt(i.row()); r >= 0 && r < n && !taken[size_t(r)]) {
            taken[size_t(r)] = 1;
            rest.push_back(r);
        }
    // With 5, 2 in the recorded order and 9 and 8 selected besides, the result is 5, 2, 8, 9.
    std::sort(rest.begin(), rest.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace platform::ui
