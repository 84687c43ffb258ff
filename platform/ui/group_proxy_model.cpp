/*
 * Turns the records of a query into one flat list of group headers and records. rebuild() sorts
 * the source rows by their key values and cuts them into groups; buildRows() then flattens the
 * expanded ones into shown_, with rowOfSource_ as its inverse. Source resets rebuild inside a
 * model reset, while inserts, removals and changed keys go through relayout(), which carries
 * persistent indexes over. Expanding or collapsing leaves order and groups alone and only flattens
 * again. expandedByPath_ takes the expanded state from one rebuild to the next, and changing_ is
 * above zero while rows are being replaced.
 */
#include "platform/ui/group_proxy_model.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_set_model.h"

#include <algorithm>
#include <numeric>

namespace platform::ui {
namespace {

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Nulls first; texts in the user's collation, ties broken by code points so that distinct
// texts never fall into one group.
int compareKeys(const QVariant& a, const QVariant& b) {
    const bool aNull = isNullValue(a);
    const bool bNull = isNullValue(b);
    // Two nulls are equal, so all records without a value share one group; a null against a value
    // gives -1 and comes first.
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString sa = a.toString();
        const QString sb = b.toString();
        if (const int c = QString::localeAwareCompare(sa, sb); c != 0) return c < 0 ? -1 : 1;
        const int c = sa.compare(sb);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less) return -1;
    if (o == QPartialOrdering::Greater) return 1;
    if (o == QPartialOrdering::Equivalent) return 0;
    // Reached when QVariant finds no order, as with NaN or types it can't compare. The texts
    // decide then, so the sort still gets an answer.
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Text form of one key for a group's path. The type id in front keeps equal texts of different
// types apart, "N" stands for null, and 17 significant digits tell any two finite doubles apart.
QString keyText(const QVariant& v) {
    if (isNullValue(v)) return QStringLiteral("N");
    if (v.typeId() == QMetaType::Double) return u'D' + QString::number(v.toDouble(), 'g', 17);
    return QString::number(v.typeId()) + u':' + v.toString();
}

} // namespace

GroupProxyModel::GroupProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

GroupProxyModel::~GroupProxyModel() = default;

void GroupProxyModel::disconnectSource() {
    // The slots are lambdas, so the stored handles are what cuts these links one by one.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
}

void GroupProxyModel::setSourceModel(QAbstractItemModel* model) {
    // Any model that isn't a DataSetModel becomes nullptr here and detaches the current source,
    // leaving an empty list.
    auto* dataSetModel = qobject_cast<DataSetModel*>(model);
    if (dataSetModel == source_) return;
    // A counter, not a flag: a change started inside another must not end the outer one early.
    ++changing_;
    beginResetModel();
    disconnectSource();
    QAbstractProxyModel::setSourceModel(dataSetModel);
    source_ = dataSetModel;
    if (source_) {
        // The model goes first only when the owner of both is being destroyed, its views
        // with it: nothing is told, only nothing is read any more.
        connections_ << connect(source_, &QObject::destroyed, this, guard([this] {
                                    // When destroyed is emitted only the QObject part of the
                                    // source is left. source_ must be null before rebuild(), which
                                    // then finds no rows and calls nothing on it.
                                    disconnectSource();
                                    source_ = nullptr;
                                    rebuild();
                                }));
        // A source reset spans two signals. The reset and the count opened here are closed by the
        // modelReset slot below, so the two must come in pairs.
        connections_ << connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            ++changing_;
            beginResetModel();
        });
        connections_ << connect(source_, &QAbstractItemModel::modelReset, this, [this] {
            // The reset ends whatever the rebuild met.
            guarded([this] { rebuild(); });
            endResetModel();
            --changing_;
        });
        connections_ << connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                guard([this] { sourceAboutToChange(); }));
        connections_ << connect(source_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                guard([this] { sourceAboutToChange(); }));
        connections_ << connect(source_, &QAbstractItemModel::rowsInserted, this,
                                guard([this](const QModelIndex&, int first, int last) {
                                    sourceRowsChanged(first, last - first + 1);
                                }));
        connections_ << connect(source_, &QAbstractItemModel::rowsRemoved, this,
                                guard([this](const QModelIndex&, int first, int last) {
                                    // A removal is passed as a negative count: rows 3 to 5 give 3
                                    // - 5 - 1 = -3.
                                    sourceRowsChanged(first, first - last - 1);
                                }));
        connections_ << connect(
            source_, &QAbstractItemModel::dataChanged, this,
            guard([this](const QModelIndex& tl, const QModelIndex& br) { sourceDataChanged(tl, br); }));
        connections_ << connect(
            source_, &QAbstractItemModel::headerDataChanged, this,
            guard([this](Qt::Orientation o, int first, int last) {
                if (o != Qt::Horizontal) return;
                emit headerDataChanged(o, first, last);
                // Group rows carry the titles of their fields.
                if (groups_.empty()) return;
                // Titles touch neither keys nor order, so the texts are remade in place without a
                // rebuild.
                levels_ = resolveLevels();
                for (Group& g : groups_)
                    if (size_t(g.level) < levels_.size()) {
                        const Level& l = levels_[size_t(g.level)];
                        g.text = l.title + QStringLiteral(": ") +
                                 (isNullValue(g.key) ? QString() : l.field->displayText(g.key));
                    }
                // Group text is shown in column 0 only, so one signal over that column reaches
                // every header.
                if (!shown_.empty() && columnCount() > 0)
                    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
            }));
    }
    // Also runs without a source, to drop the rows of the old one before the reset ends.
    rebuild();
    endResetModel();
    --changing_;
}

void GroupProxyModel::setGroupFields(const QStringList& fields) {
    fields_ = fields;
    resetAll();
}

// For changes that leave no use in mapping old rows to new ones: views drop their indexes and read
// everything again.
void GroupProxyModel::resetAll() {
    ++changing_;
    beginResetModel();
    rebuild();
    endResetModel();
    --changing_;
}

// DataSetModel tells of an insert or removal before and after the query made it; views are
// kept on the old rows until the new ones are laid out.
void GroupProxyModel::sourceAboutToChange() {
    // A layout change already announced stays open until relayout() closes it; announcing it twice
    // would raise changing_ twice for one decrement.
    if (layoutPending_) return;
    ++changing_;
    layoutPending_ = true;
    emit layoutAboutToBeChanged();
}

void GroupProxyModel::sourceRowsChanged(int first, int count) {
    // The remapping turns old query rows into new ones. With rows 3 to 5 removed (first 3, count
    // -3), row 2 stays, row 4 gives -1 and row 6 becomes 3. With two rows inserted at 3, row 4
    // becomes 6.
    relayout([this] { rebuild(); },
             [first, count](int row) {
                 if (row < first) return row;
                 if (count > 0) return row + count;
                 return row < first - count ? -1 : row + count;
             });
}

void GroupProxyModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    const int top = topLeft.row();
    // Limited to the rows known since the last rebuild, since rowOfSource_ and leafOfSource_ are
    // indexed with it.
    const int bottom = std::min(bottomRight.row(), int(rowOfSource_.size()) - 1);
    const db::Query* q = source_ ? source_->dataSet() : nullptr;
    // A changed value of a grouped field moves the record to another group.
    if (q && !levels_.empty() && !leafOfSource_.empty()) {
        // Each changed row is compared with the key of its group at every level. One difference is
        // enough to regroup everything; query rows keep their numbers, so the remapping is the
        // identity, and layoutChanged makes further signals needless.
        for (int r = top; r <= bottom; ++r)
            for (size_t l = 0; l < levels_.size(); ++l)
                if (compareKeys(q->valueAt(r, levels_[l].fieldIndex),
                                groups_[size_t(ancestorAt(r, int(l)))].key) != 0) {
                    relayout([this] { rebuild(); }, [](int row) { return row; });
                    return;
                }
    }
    if (bottom < top || shown_.empty()) return;
    // Neighbours in the query can be far apart here, so up to 64 rows are told one by one,
    // skipping those in collapsed groups. A longer range gets a single signal over all shown rows.
    if (bottom - top < 64) {
        for (int r = top; r <= bottom; ++r)
            if (const int row = rowOfSource_[size_t(r)]; row >= 0)
                emit dataChanged(index(row, topLeft.column()), index(row, bottomRight.column()));
    } else {
        emit dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()));
    }
}

void GroupProxyModel::relayout(const std::function<void()>& change,
                               const std::function<int(int)>& remapSource) {
    // For a source insert or removal sourceAboutToChange() has already opened the layout change;
    // other callers open it here.
    if (!layoutPending_) {
        ++changing_;
        emit layoutAboutToBeChanged();
    }
    layoutPending_ = false;
    // Old positions must be turned into query rows and paths before change() runs, because it
    // overwrites shown_ and may replace groups_.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sources(size_t(before.size()), -1);
    QStringList paths;
    paths.resize(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // A negative entry is a header: -3 means group 2, as -(-3) - 1 = 2.
        const int entry = shown_[size_t(before[i].row())];
        if (entry >= 0)
            sources[size_t(i)] = remapSource(entry);
        else
            paths[i] = groups_[size_t(-entry - 1)].path;
    }
    change();
    QHash<QString, int> byPath;
    // Group numbers can change in a rebuild, so headers are found again by path. The table is
    // built only when a persistent index points at a header.
    if (std::any_of(paths.cbegin(), paths.cend(), [](const QString& p) { return !p.isEmpty(); }))
        for (size_t g = 0; g < groups_.size(); ++g)
            byPath.insert(groups_[g].path, int(g));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        int row = -1;
        // A record that went away, or now lies in a collapsed group, ends with row -1, and its
        // persistent index becomes invalid.
        if (const int s = sources[size_t(i)]; s >= 0 && s < int(rowOfSource_.size()))
            row = rowOfSource_[size_t(s)];
        else if (!paths[i].isEmpty())
            if (const int g = byPath.value(paths[i], -1); g >= 0) row = groups_[size_t(g)].row;
        after << (row >= 0 ? index(row, before[i].column()) : QModelIndex());
    }
    // Both lists run in parallel, entry i to entry i. This has to come before layoutChanged, when
    // views use their persistent indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged();
    --changing_;
}

std::vector<GroupProxyModel::Level> GroupProxyModel::resolveLevels() const {
    std::vector<Level> levels;
    const db::Query* q = source_ ? source_->dataSet() : nullptr;
    // Without an active query there are no levels, and the rows are shown ungrouped.
    if (!q || !q->isActive()) return levels;
    for (const QString& name : fields_) {
        const db::Field* f = q->findField(name);
        // Skipped fields leave no gap, so a group's level counts positions in levels_, not in
        // fields_.
        if (!f || f->index() < 0) continue;
        QString title;
        if (const int col = source_->columnOf(name); col >= 0)
            title = source_->headerData(col, Qt::Horizontal).toString();
        else
            title = f->displayLabel.isEmpty() ? f->name() : f->displayLabel;
        levels.push_back({f, f->index(), title});
    }
    return levels;
}

// Emits nothing itself: callers must wrap it in a reset or a layout change.
void GroupProxyModel::rebuild() {
    levels_ = resolveLevels();
    groups_.clear();
    const int n = source_ ? source_->rowCount() : 0;
    order_.resize(size_t(n));
    // Starts as 0, 1, 2 and so on; without levels it stays so and is shown as it is.
    std::iota(order_.begin(), order_.end(), 0);
    leafOfSource_.clear();
    const size_t depth = levels_.size();
    if (depth > 0 && n > 0) {
        // Every grouped value is read once.
        const db::Query* q = source_->dataSet();
        // One flat array, row by row: with depth 3, row 2 at level 1 is at 2 * 3 + 1 = 7.
        std::vector<QVariant> keys(size_t(n) * depth);
        for (int r = 0; r < n; ++r)
            for (size_t l = 0; l < depth; ++l)
                keys[size_t(r) * depth + l] = q->valueAt(r, levels_[l].fieldIndex);
        const auto key = [&](int row, size_t level) -> const QVariant& {
            return keys[size_t(row) * depth + level];
        };
        // Stable, so records with equal keys at all levels keep the query's order.
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            for (size_t l = 0; l < depth; ++l)
                if (const int c = compareKeys(key(a, l), key(b, l)); c != 0) return c < 0;
            return false;
        });

        leafOfSource_.assign(size_t(n), -1);
        // The group still being filled at each level, -1 for none.
        std::vector<int> open(depth, -1);
        // Ends the open groups from the innermost out to fromLevel. Subgroups are appended right
        // behind their parent, so the current size of groups_ is where the subtree ends.
        const auto close = [&](size_t fromLevel, int end) {
            for (size_t l = depth; l-- > fromLevel;)
                if (open[l] >= 0) {
                    groups_[size_t(open[l])].end = end;
                    groups_[size_t(open[l])].subtreeEnd = int(groups_.size());
                    open[l] = -1;
                }
        };
        for (int pos = 0; pos < n; ++pos) {
            const int row = order_[size_t(pos)];
            size_t first = 0;
            if (pos > 0) {
                const int prev = order_[size_t(pos - 1)];
                // Finds the outermost level where this record differs from the one before. Keys
                // (A,1), (A,2), (B,2) give 1 for the second, which opens a new inner group only,
                // and 0 for the third, which opens B and a separate 2 inside it.
                while (first < depth && compareKeys(key(prev, first), key(row, first)) == 0)
                    ++first;
            }
            if (pos == 0 || first < depth) {
                close(first, pos);
                for (size_t l = first; l < depth; ++l) {
                    Group g;
                    g.level = int(l);
                    // Levels open from the outside in, so the parent is already in groups_ and its
                    // path can be extended below.
                    g.parent = l > 0 ? open[l - 1] : -1;
                    g.begin = pos;
                    g.key = key(row, l);
                    const Level& level = levels_[l];
                    g.text = level.title + QStringLiteral(": ") +
                             (isNullValue(g.key) ? QString() : level.field->displayText(g.key));
                    g.path = (g.parent >= 0 ? groups_[size_t(g.parent)].path : QString()) + u'\x1f' +
                             keyText(g.key);
                    // A path met before keeps its state; a new one follows the last expandAll() or
                    // collapseAll().
                    g.expanded = expandedByPath_.value(g.path, newExpanded_);
                    open[l] = int(groups_.size());
                    groups_.push_back(std::move(g));
                }
            }
            leafOfSource_[size_t(row)] = open[depth - 1];
        }
        // The last groups have no following record to close them.
        close(0, n);
    }
    // Only the groups there are now are remembered.
    expandedByPath_.clear();
    for (const Group& g : groups_)
        expandedByPath_.insert(g.path, g.expanded);
    buildRows();
}

void GroupProxyModel::buildRows() {
    shown_.clear();
    // Records not reached below keep -1, which is how a row hidden in a collapsed group is told.
    rowOfSource_.assign(order_.size(), -1);
    for (Group& g : groups_)
        g.row = -1;
    if (groups_.empty()) {
        shown_ = order_;
    } else {
        shown_.reserve(order_.size() + groups_.size());
        // Jumps over nested groups, which appendShown() handles. For the groups A, A/1, A/2, B,
        // B/2 it visits 0 and 3 and stops at 5.
        for (int g = 0; g < int(groups_.size()); g = groups_[size_t(g)].subtreeEnd)
            appendShown(g);
    }
    for (size_t row = 0; row < shown_.size(); ++row)
        if (const int entry = shown_[row]; entry >= 0) rowOfSource_[size_t(entry)] = int(row);
}

void GroupProxyModel::appendShown(int group) {
    Group& g = groups_[size_t(group)];
    g.row = int(shown_.size());
    // The extra 1 keeps group 0 apart from query row 0: it is stored as -1.
    shown_.push_back(-group - 1);
    if (!g.expanded) return;
    // No nested group follows, so this is an innermost one and its records come next.
    if (g.subtreeEnd == group + 1) {
        shown_.insert(shown_.end(), order_.begin() + g.begin, order_.begin() + g.end);
        return;
    }
    for (int c = group + 1; c < g.subtreeEnd; c = groups_[size_t(c)].subtreeEnd)
        appendShown(c);
}

// Rows under a group when it is expanded, its subgroups as they stand.
int GroupProxyModel::contentSize(int group) const {
    const Group& g = groups_[size_t(group)];
    // The group's own state is ignored, so the size is known before expanding as well as before
    // collapsing. Two subgroups, one of them expanded with 3 records, give 1 + 3 + 1 = 5.
    if (g.subtreeEnd == group + 1) return g.end - g.begin;
    int size = 0;
    for (int c = group + 1; c < g.subtreeEnd; c = groups_[size_t(c)].subtreeEnd)
        size += 1 + (groups_[size_t(c)].expanded ? contentSize(c) : 0);
    return size;
}

int GroupProxyModel::groupAt(int row) const {
    if (row < 0 || row >= int(shown_.size())) return -1;
    const int entry = shown_[size_t(row)];
    return entry < 0 ? -entry - 1 : -1;
}

// Climbs from the innermost group. The row must be in range and groups must exist, since
// leafOfSource_ is read unchecked.
int GroupProxyModel::ancestorAt(int sourceRow, int level) const {
    int g = leafOfSource_[size_t(sourceRow)];
    while (g >= 0 && groups_[size_t(g)].level > level)
        g = groups_[size_t(g)].parent;
    return g;
}

bool GroupProxyModel::isGroupRow(int row) const {
    return groupAt(row) >= 0;
}

int GroupProxyModel::groupLevel(int row) const {
    const int g = groupAt(row);
    return g < 0 ? -1 : groups_[size_t(g)].level;
}

bool GroupProxyModel::isExpanded(int row) const {
    const int g = groupAt(row);
    return g >= 0 && groups_[size_t(g)].expanded;
}

void GroupProxyModel::setExpanded(int row, bool expanded) {
    const int g = groupAt(row);
    if (g < 0 || groups_[size_t(g)].expanded == expanded) return;
    Group& group = groups_[size_t(g)];
    const int count = contentSize(g);
    // With no rows the range below would end before it starts, so only the state is stored.
    if (count == 0) {
        group.expanded = expanded;
        expandedByPath_.insert(group.path, expanded);
        return;
    }
    ++changing_;
    // The rows come or go right below the header, which stays put: header 4 with 3 rows gives 5 to
    // 7. The range must be announced before buildRows() changes shown_.
    if (expanded)
        beginInsertRows({}, row + 1, row + count);
    else
        beginRemoveRows({}, row + 1, row + count);
    group.expanded = expanded;
    expandedByPath_.insert(group.path, expanded);
    buildRows();
    if (expanded)
        endInsertRows();
    else
        endRemoveRows();
    --changing_;
    // The header's own look depends on its state, and the row signals don't cover it.
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {GroupExpandedRole});
}

void GroupProxyModel::expandAll() {
    newExpanded_ = true;
    // One layout change for all groups instead of an insertion for each. order_ is untouched, so
    // query rows map to themselves.
    relayout(
        [this] {
            for (Group& g : groups_) {
                g.expanded = true;
                expandedByPath_.insert(g.path, true);
            }
            buildRows();
        },
        [](int row) { return row; });
}

void GroupProxyModel::collapseAll() {
    newExpanded_ = false;
    // Persistent indexes of records and nested headers become invalid here, as their rows are now
    // hidden.
    relayout(
        [this] {
            for (Group& g : groups_) {
                g.expanded = false;
                expandedByPath_.insert(g.path, false);
            }
            buildRows();
        },
        [](int row) { return row; });
}

int GroupProxyModel::sourceRowAt(int row) const {
    if (row < 0 || row >= int(shown_.size())) return -1;
    // Headers are stored as -1, -2 and so on; all of them are reported as -1.
    return std::max(shown_[size_t(row)], -1);
}

int GroupProxyModel::rowOfSource(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= int(rowOfSource_.size())) return -1;
    return rowOfSource_[size_t(sourceRow)];
}

int GroupProxyModel::firstSourceRowOf(int row) const {
    const int g = groupAt(row);
    return g < 0 ? -1 : order_[size_t(groups_[size_t(g)].begin)];
}

bool GroupProxyModel::groupContains(int row, int sourceRow) const {
    const int g = groupAt(row);
    if (g < 0 || sourceRow < 0 || sourceRow >= int(leafOfSource_.size())) return false;
    // Compares the record's ancestor at the same level, so no records are searched.
    return ancestorAt(sourceRow, groups_[size_t(g)].level) == g;
}

int GroupProxyModel::shownRowFor(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= int(rowOfSource_.size())) return -1;
    if (rowOfSource_[size_t(sourceRow)] >= 0 || leafOfSource_.empty()) return rowOfSource_[size_t(sourceRow)];
    // From the outside in, the first collapsed group has only expanded ones around it, so its
    // header is sure to be shown.
    for (int level = 0; level < int(levels_.size()); ++level) {
        const Group& g = groups_[size_t(ancestorAt(sourceRow, level))];
        if (!g.expanded) return g.row;
    }
    return -1;
}

int GroupProxyModel::expandTo(int sourceRow) {
    if (sourceRow < 0 || sourceRow >= int(rowOfSource_.size())) return -1;
    if (!leafOfSource_.empty())
        for (int level = 0; level < int(levels_.size()); ++level) {
            const Group& g = groups_[size_t(ancestorAt(sourceRow, level))];
            // Outermost first: expanding one group gives the next its row, which setExpanded()
            // needs.
            if (!g.expanded) setExpanded(g.row, true);
        }
    return rowOfSource_[size_t(sourceRow)];
}

std::vector<int> GroupProxyModel::groupRows() const {
    std::vector<int> rows;
    for (const Group& g : groups_)
        if (g.row >= 0) rows.push_back(g.row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QModelIndex GroupProxyModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex GroupProxyModel::parent(const QModelIndex&) const {
    return {};
}

QModelIndex GroupProxyModel::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int GroupProxyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int GroupProxyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !source_ ? 0 : source_->columnCount();
}

bool GroupProxyModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex GroupProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
    // Headers have no source cell and map to an invalid index, which setData() relies on to refuse
    // them. Columns are the same on both sides.
    if (!source_ || !proxyIndex.isValid() || proxyIndex.model() != this) return {};
    const int row = sourceRowAt(proxyIndex.row());
    return row < 0 ? QModelIndex() : source_->index(row, proxyIndex.column());
}

QModelIndex GroupProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != source_) return {};
    const int row = rowOfSource(sourceIndex.row());
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QVariant GroupProxyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int g = groupAt(index.row());
    if (g < 0) {
        // The group roles are answered here and not passed on, so a record gives no value whatever
        // the source uses those numbers for.
        if (role == GroupLevelRole || role == GroupExpandedRole || !source_) return {};
        return source_->data(mapToSource(index), role);
    }
    const Group& group = groups_[size_t(g)];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(group.text) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case GroupLevelRole:
        return group.level;
    case GroupExpandedRole:
        return group.expanded;
    default:
        return {};
    }
}

QMap<int, QVariant> GroupProxyModel::itemData(const QModelIndex& index) const {
    // The QAbstractItemModel version asks this model's data() role by role, which suits a header
    // with no source row.
    if (isGroupRow(index.row())) return QAbstractItemModel::itemData(index);
    return QAbstractProxyModel::itemData(index);
}

Qt::ItemFlags GroupProxyModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without the editable flag no editor opens on a header.
    if (isGroupRow(index.row())) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return source_ ? source_->flags(mapToSource(index)) : Qt::NoItemFlags;
}

bool GroupProxyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const QModelIndex s = mapToSource(index);
    // A valid index implies a source, because mapToSource() returns an invalid one without it.
    return s.isValid() && source_->setData(s, value, role);
}

QVariant GroupProxyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        return source_ ? source_->headerData(section, orientation, role) : QVariant();
    // Row headers don't come from the source, since its row numbers differ from the rows shown
    // here.
    return QAbstractItemModel::headerData(section, orientation, role);
}

QModelIndex GroupProxyModel::buddy(const QModelIndex& index) const {
    // Each cell is its own buddy, so editing starts in the cell itself.
    return index;
}

} // namespace platform::ui
