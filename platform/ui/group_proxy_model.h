#pragma once
// Groups the rows of a DataSetModel by the values of some fields, level by level: each group
// shows a header row ("<title>: <value>") and, when expanded, its subgroups or its records.
// Groups come in ascending order of their value (nulls first), records inside a group in the
// query's order. The view model of a grouped DataGrid; a flat table, so a QTableView shows it.
#include <QAbstractProxyModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform::db {
class Field;
} // namespace platform::db

namespace platform::ui {

class DataSetModel;

class GroupProxyModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    enum Role {
        // Level of a group row (0 outermost); no value for a record row.
        GroupLevelRole = Qt::UserRole + 100,
        GroupExpandedRole,
    };

    explicit GroupProxyModel(QObject* parent = nullptr);
    ~GroupProxyModel() override;

    // Only a DataSetModel is taken: the values are read from its query.
    void setSourceModel(QAbstractItemModel* model) override;
    DataSetModel* dataSetModel() const { return source_; }

    // Fields grouped, outermost first; fields the query lacks are left out. Empty: no groups.
    void setGroupFields(const QStringList& fields);
    const QStringList& groupFields() const { return fields_; }

    bool isGroupRow(int row) const;
    // -1 for a record row.
    int groupLevel(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    // Every group, and those that appear later until the other call.
    void expandAll();
    void collapseAll();

    // Query row shown at a row; -1 for a group row.
    int sourceRowAt(int row) const;
    // Row showing a query row; -1 when a group around it is collapsed.
    int rowOfSource(int sourceRow) const;
    // First query row (in query order) of a group row's group; -1 for a record row.
    int firstSourceRowOf(int row) const;
    bool groupContains(int row, int sourceRow) const;
    // The query row's own row, or the row of its outermost collapsed group.
    int shownRowFor(int sourceRow) const;
    // Expands the groups around a query row; returns its row.
    int expandTo(int sourceRow);

    // True while views are being told of a change of the rows shown.
    bool isChanging() const { return changing_ > 0; }
    // Rows of the groups shown.
    std::vector<int> groupRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex buddy(const QModelIndex& index) const override;

private:
    struct Group {
        int level = 0;
        int parent = -1;
        int subtreeEnd = 0; // index after the last group nested in this one
        int begin = 0;      // records: order_[begin, end)
        int end = 0;
        int row = -1; // row shown at, -1 when hidden
        bool expanded = false;
        QVariant key;
        QString text;
        QString path; // key values from the outermost level: the group across rebuilds
    };
    struct Level {
        const db::Field* field;
        int fieldIndex;
        QString title;
    };

    void disconnectSource();
    void sourceAboutToChange();
    void sourceRowsChanged(int first, int count);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void resetAll();
    // Changes the rows shown as one layout change; rows kept keep their persistent indexes
    // (a query row through remapSource, -1 when it went away; a group by its path).
    void relayout(const std::function<void()>& change, const std::function<int(int)>& remapSource);
    void rebuild();
    void buildRows();
    void appendShown(int group);
    int contentSize(int group) const;
    int groupAt(int row) const;
    int ancestorAt(int sourceRow, int level) const;
    std::vector<Level> resolveLevels() const;

    DataSetModel* source_ = nullptr;
    QList<QMetaObject::Connection> connections_;
    QStringList fields_;
    std::vector<Level> levels_;
    std::vector<Group> groups_;           // outermost first, each followed by its subgroups
    std::vector<int> order_;              // query rows by group, query order inside each
    std::vector<int> shown_;              // per row: a query row, or -(group + 1)
    std::vector<int> rowOfSource_;        // per query row
    std::vector<int> leafOfSource_;       // per query row: its innermost group
    QHash<QString, bool> expandedByPath_; // groups seen, by path
    bool newExpanded_ = false;
    bool layoutPending_ = false;
    int changing_ = 0;
};

} // namespace platform::ui
