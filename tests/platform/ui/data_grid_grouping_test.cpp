// The data grid grouped by field values and with band captions over its titles: group rows in
// value order, records in query order, expanding and collapsing, and everything the grid does
// for a plain list done through the groups with the query's own rows.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/band_header.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/group_proxy_model.h"
#include "tests/support/scripted_ui.h"
#include "tests/platform/ui/controls_support.h"
#include "tests/support/test_database.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace platform::db;
using namespace platform::ui;
using pcp::test::execSql;
using pcp::test::collectModelTesterComplaints;
using pcp::test::CountingModel;
using pcp::test::modelTesterComplaints;
using pcp::test::queryValue;

namespace {

// Query order is by id descending, so records inside a group read 8 before 3, 7 before 2.
class DataGridGroupingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // Mothers 9 and 2000 tell number order from text order: as text "2000" would come before
        // "9", while the tests expect group 9 first. The NULLs give groups without a value on both
        // levels, and record 8 is NULL on both.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS grp_item;
            CREATE TABLE grp_item (
                id numeric PRIMARY KEY,
                mae numeric,
                processo varchar(10),
                descricao varchar(40),
                marcado numeric);
            INSERT INTO grp_item VALUES
                (1, 2000, 'B', 'Item 1', 0), (2, 9, 'A', 'Item 2', 0), (3, NULL, 'A', 'Item 3', 0),
                (4, 2000, NULL, 'Item 4', 0), (5, 9, 'B', 'Item 5', 0), (6, 2000, 'B', 'Item 6', 0),
                (7, 9, 'A', 'Item 7', 0), (8, NULL, NULL, 'Item 8', 0);)");
        db_.attach(host_.get());
        // The complaint list is a static shared by the whole program, so leftovers of an earlier
        // test would be charged to this one.
        modelTesterComplaints().clear();
    }
    // The grid goes before the connection is detached. The queries are locals of the test bodies,
    // so they are already gone when this runs.
    void TearDown() override {
        grid_.reset();
        db_.detach();
    }

    void prepare(Query& q, const QString& where = {}) {
        q.declareField("mae").displayLabel = QString::fromUtf8("OP Mãe");
        // Group rows show the formatted value, so mother 2000 reads "OP Mãe: 2.000" in the
        // expected lists.
        q.declareField("mae").displayFormat = "#,##0";
        q.declareField("processo").displayLabel = "Processo";
        // The condition takes a line of its own, index 1, even when there is none. Tests rely on
        // that to swap it with sql().replace(1, ...) between close and open; a line added before
        // it would break them.
        q.sql() << "SELECT marcado, id, mae, processo, descricao FROM grp_item" << where
                << "ORDER BY id DESC";
    }

    // With cached updates, posted changes stay in the query: updateStatusAt can report them and
    // cancelUpdates can take them back, while the table keeps the rows SetUp inserted.
    void openCached(Query& q, UpdateSql& u) {
        prepare(q);
        q.cachedUpdates = true;
        u.modifySql << "UPDATE grp_item SET processo = :PROCESSO, descricao = :DESCRICAO WHERE id = :OLD_ID";
        u.insertSql << "INSERT INTO grp_item (id, mae, processo) VALUES (:ID, :MAE, :PROCESSO)";
        u.deleteSql << "DELETE FROM grp_item WHERE id = :OLD_ID";
        q.updateObject = &u;
        q.open();
    }

    // cachedUpdates is left alone here, so a post runs the UPDATE on the table at once and other()
    // can check the result. Only modifySql is given: tests opened this way change records but
    // neither insert nor delete.
    void openWriteThrough(Query& q, UpdateSql& u) {
        prepare(q);
        u.modifySql << "UPDATE grp_item SET marcado = :MARCADO, descricao = :DESCRICAO WHERE id = :OLD_ID";
        q.updateObject = &u;
        q.open();
    }

    // Grouped as the screens group: by the mother order, then the process, both hidden.
    DataGrid& showGrouped(Query* q, bool expandAll = true) {
        // The new grid replaces any earlier one, and the reference returned is good only until
        // grid_ is set again or reset.
        grid_ = std::make_unique<DataGrid>();
        grid_->resize(700, 480);
        grid_->setDataSet(q);
        grid_->setColumnHidden("mae");
        grid_->setColumnHidden("processo");
        // The field is declared as "mae" and named "MAE" here on purpose: group fields are found
        // whatever the case of their names.
        grid_->setGroupFields({"MAE", "processo"});
        if (expandAll) grid_->expandAll();
        grid_->show();
        // Lets the show and layout events run, so that visualRect gives final positions before a
        // test aims the mouse with them.
        QApplication::processEvents();
        return *grid_;
    }

    // One line per row of the view: "<level>:<text>" for a group row, "#<id>" for a record.
    QStringList rows() const {
        // Rows inside a collapsed group are not in the model at all, so the list has 17 entries
        // with everything open and 3 with everything closed. A record's id is read from the query
        // through queryRowAt, which makes every comparison a check of the row mapping as well.
        QStringList out;
        const QAbstractItemModel& m = *grid_->model();
        Query& q = *grid_->dataSet();
        for (int r = 0; r < m.rowCount(); ++r) {
            if (grid_->isGroupRow(r))
                out << QString::number(m.index(r, 0).data(GroupProxyModel::GroupLevelRole).toInt()) + ':' +
                           m.index(r, 0).data().toString();
            else
                out << '#' + q.valueAt(grid_->queryRowAt(r), q.fieldByName("id").index()).toString();
        }
        return out;
    }

    // Goes from id to query row to view row. With all groups open, id 5 is query row 3 and view
    // row 10. The result holds only until a group opens or closes, so look it up again after each
    // such change; -1 means that no record has the id.
    int rowOfId(int id) const {
        Query& q = *grid_->dataSet();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, q.fieldByName("id").index()).toInt() == id) return grid_->viewRowOf(r);
        return -1;
    }

    // Reads the query's own current record, not the grid's, so that tests can compare the two. It
    // needs a current record: on an empty set there is none to read.
    int currentId() const { return grid_->dataSet()->fieldByName("id").asFloat(); }

    QModelIndex cell(int viewRow, const QString& field) const {
        return grid_->model()->index(viewRow, grid_->columnOf(field));
    }

    void click(int viewRow, Qt::KeyboardModifiers mods = {}) {
        // A group row is one cell spanning from column 0, so its rectangle is asked for there. A
        // record is clicked in descricao, clear of the check box in marcado, which would write to
        // the record.
        const QModelIndex i =
            grid_->isGroupRow(viewRow) ? grid_->model()->index(viewRow, 0) : cell(viewRow, "descricao");
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, mods, grid_->visualRect(i).center());
    }

    void clickCheckBox(int viewRow, const QString& field) {
        // Asks the style where it draws the indicator instead of assuming a place, so the click
        // hits the box under any style. Without HasCheckIndicator the style would set no room
        // aside for it.
        QStyleOptionViewItem opt;
        opt.initFrom(grid_.get());
        opt.rect = grid_->visualRect(cell(viewRow, field));
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            grid_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid_.get());
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, box.center());
    }

    // A new connection sees only committed data, so a value found here was really written and is
    // not just pending in the grid's own connection.
    std::string other(const std::string& sql) {
        auto c = pcp::test::connect();
        return queryValue(c.get(), sql);
    }

    // Declared before db_, which is attached to its raw pointer, and so destroyed after it.
    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<DataGrid> grid_;
};

// Start of every outer group row as rows() prints it; alone it is the group of records without a
// mother. It must stay above kAllExpanded, which copies it during static initialization, done in
// order of definition within a file.
const QString kMae = QString::fromUtf8("0:OP Mãe: ");
// The view row numbers in the tests are positions in this list. Outer groups stand at 0, 5 and 11;
// the records 8, 3, 7, 2, 5, 4, 6, 1 stand at 2, 4, 7, 8, 10, 13, 15, 16. Changing the rows
// inserted in SetUp shifts them all.
const QStringList kAllExpanded = {
    kMae, "1:Processo: ",  "#8", "1:Processo: A", "#3",           kMae + "9", "1:Processo: A", "#7",
    "#2", "1:Processo: B", "#5", kMae + "2.000",  "1:Processo: ", "#4",       "1:Processo: B", "#6",
    "#1",
};

TEST_F(DataGridGroupingTest, GroupsInValueOrderWithNullsFirstAndRecordsInQueryOrder) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrouped(&q, false);

    // Groups start collapsed; the first record's group row stands for it.
    EXPECT_EQ(rows(), (QStringList{kMae, kMae + "9", kMae + "2.000"}));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(currentId(), 8);

    grid.expandAll();
    EXPECT_EQ(rows(), kAllExpanded);
    // A group row is one cell over the whole row; a record row has its cells.
    EXPECT_EQ(grid.columnSpan(0, 0), grid.model()->columnCount());
    // Row 2 is record 8, under the two group rows without a value.
    EXPECT_EQ(grid.columnSpan(2, 0), 1);
    // The caption belongs to column 0 alone; the cells under the span have no text of their own.
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "");

    // Without groups the grid is the query again.
    grid.setGroupFields({});
    // With no group fields the grid shows the data set model directly, without a proxy between
    // them, so view rows and query rows are the same numbers. The span of row 0 has to go too, or
    // record 8 would show as a single cell.
    EXPECT_EQ(grid.model(), grid.dataSetModel());
    EXPECT_EQ(rows(), (QStringList{"#8", "#7", "#6", "#5", "#4", "#3", "#2", "#1"}));
    EXPECT_EQ(grid.columnSpan(0, 0), 1);
}

TEST_F(DataGridGroupingTest, GroupRowsExpandAndCollapseByClickKeysAndCalls) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrouped(&q, false);

    click(1); // "OP Mãe: 9": opens, and the query goes to the group's first record
    EXPECT_EQ(rows(), (QStringList{kMae, kMae + "9", "1:Processo: A", "1:Processo: B", kMae + "2.000"}));
    EXPECT_EQ(currentId(), 7);
    EXPECT_EQ(grid.currentIndex().row(), 1);

    // Opening the inner group keeps the query where it is, as record 7 is the first of this group
    // as well.
    click(2); // "Processo: A"
    EXPECT_EQ(rows(),
              (QStringList{kMae, kMae + "9", "1:Processo: A", "#7", "#2", "1:Processo: B", kMae + "2.000"}));
    EXPECT_EQ(currentId(), 7);
    // The keys act on the current row, which the click left on group row 2. Minus takes records 7
    // and 2 out of the view, plus brings them back.
    QTest::keyClick(&grid, Qt::Key_Minus);
    EXPECT_EQ(rows(), (QStringList{kMae, kMae + "9", "1:Processo: A", "1:Processo: B", kMae + "2.000"}));
    QTest::keyClick(&grid, Qt::Key_Plus);
    EXPECT_EQ(rows().size(), 7);
    EXPECT_TRUE(grid.isGroupExpanded(2));

    // Collapsing the group of the current record hides its rows and leaves the query on it.
    click(4);
    EXPECT_EQ(currentId(), 2);
    // This click closes the group. Unlike the one that opened it, it does not take the query to
    // the group's first record, 7: record 2 stays current, and the closed group row stands for it.
    click(1);
    EXPECT_EQ(rows(), (QStringList{kMae, kMae + "9", kMae + "2.000"}));
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1));

    // Reopened groups keep their state; the inner one stayed expanded.
    click(1);
    // Seven rows are the three outer groups, the two processes of mother 9 and the records 7 and
    // 2. A forgotten inner state would give five.
    EXPECT_EQ(rows().size(), 7);

    grid.collapseAll();
    EXPECT_EQ(rows(), (QStringList{kMae, kMae + "9", kMae + "2.000"}));
    grid.expandAll();
    EXPECT_EQ(rows(), kAllExpanded);

    // After reopening, groups are rebuilt from the new rows and expanded at the screen's call.
    grid.collapseAll();
    q.close();
    // Leaves the records 5, 4 and 1 in query order. None of them lacks a mother, so the first
    // outer group disappears and the view rows start at mother 9.
    q.sql().replace(1, "WHERE id IN (1, 4, 5)");
    q.open();
    EXPECT_EQ(rows(), (QStringList{kMae + "9", kMae + "2.000"}));
    grid.expandAll();
    EXPECT_EQ(rows(), (QStringList{kMae + "9", "1:Processo: B", "#5", kMae + "2.000", "1:Processo: ", "#4",
                                   "1:Processo: B", "#1"}));
    // The group row that stood for the first record still does.
    EXPECT_EQ(currentId(), 5);
    // Expanding does not move the current row down to record 5 itself, which is now at row 2.
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DataGridGroupingTest, CurrentRowAndQueryFollowEachOtherAcrossGroupRows) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrouped(&q);
    ASSERT_EQ(rows(), kAllExpanded);

    click(rowOfId(2));
    EXPECT_EQ(currentId(), 2);
    // recNo counts from 1: record 2 is query row 6, so its number is 7.
    EXPECT_EQ(q.recNo(), 7);

    ASSERT_TRUE(q.locate("id", 4));
    // Record 4 is query row 4 but view row 13, under the group rows 11 and 12. The key steps below
    // start from here.
    EXPECT_EQ(grid.currentIndex().row(), 13);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(13));

    // Onto a group row: the query goes to the group's first record; then on, row by row.
    struct Step {
        int viewRow;
        int id;
    };
    // Row 14 is the group row of process B, whose first record is 6; row 15 is record 6 itself.
    // The second step therefore moves the grid's row and leaves the query where it is.
    const Step down[] = {{14, 6}, {15, 6}, {16, 1}};
    for (const Step& s : down) {
        QTest::keyClick(&grid, Qt::Key_Down);
        EXPECT_EQ(grid.currentIndex().row(), s.viewRow);
        EXPECT_EQ(currentId(), s.id) << "at row " << s.viewRow;
    }

    // A record located inside a collapsed group opens it.
    click(11); // "OP Mãe: 2.000" holds the current record: collapsed, the query stays
    EXPECT_EQ(currentId(), 1);
    // The 17 rows less the five under mother 2.000, rows 12 to 16.
    EXPECT_EQ(rows().size(), 12);
    ASSERT_TRUE(q.locate("id", 6));
    EXPECT_EQ(rows(), kAllExpanded);
    EXPECT_EQ(grid.currentIndex().row(), 15);

    // Collapsing everything leaves the query where it was, on its outermost group's row.
    grid.collapseAll();
    EXPECT_EQ(currentId(), 6);
    // Record 6 belongs to the third outer group, and with all groups closed that one is at row 2.
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.expandAll();

    // Leaving a changed record posts it before the query moves.
    ASSERT_TRUE(q.locate("id", 5));
    q.edit();
    q.fieldByName("descricao").setValue("Mudou");
    click(0);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(currentId(), 8);
    // Query row 3 is record 5. The status is read by row because the query has already moved on to
    // record 8.
    EXPECT_EQ(q.updateStatusAt(3), UpdateStatus::Modified);
    // The row is looked up again, since the click on group row 0 also toggles that group and
    // shifts the rows below it.
    EXPECT_EQ(cell(rowOfId(5), "descricao").data().toString(), "Mudou");
}

TEST_F(DataGridGroupingTest, ARefusedPostKeepsTheGroupedGridOnTheQueryRecord) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrouped(&q);
    // Every post of this query now fails, so no move that has to post the edited record first can
    // succeed.
    q.beforePost = [](Query&) { throw DbError(QString::fromUtf8("Descrição obrigatória")); };
    ASSERT_TRUE(q.locate("id", 7));
    q.edit();
    q.fieldByName("descricao").setValue("Pendente");

    pcp::test::ScriptedMessages messages;
    // Set before the click, because the refused post reports its error while the click is being
    // handled.
    messages.expect(MessageKind::Error, QString::fromUtf8("Descrição obrigatória"));
    // Row 11 is the group row of mother 2.000. The click would both move the query and toggle the
    // group; the refusal has to stop both and leave record 7 in edit with its pending text.
    click(11);
    EXPECT_EQ(currentId(), 7);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(grid.currentIndex().row(), rowOfId(7));
    EXPECT_EQ(rows(), kAllExpanded); // the refused click opened or closed nothing
}

TEST_F(DataGridGroupingTest, CheckBoxInAGroupedRowWritesItsOwnRecordAtOnce) {
    Query q;
    UpdateSql u;
    openWriteThrough(q, u);
    DataGrid& grid = showGrouped(&q);
    grid.setCheckBoxColumn("marcado");
    // Makes another record current first: a check box that wrote to the current record instead of
    // the clicked one would mark 8, not 5.
    ASSERT_TRUE(q.locate("id", 8));

    clickCheckBox(rowOfId(5), "marcado");
    EXPECT_EQ(currentId(), 5);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(other("SELECT string_agg(id::text, ',' ORDER BY id) FROM grp_item WHERE marcado = 1"), "5");
    EXPECT_EQ(cell(rowOfId(5), "marcado").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid.currentIndex().row(), rowOfId(5));

    // A group row has no check box to click.
    EXPECT_FALSE(grid.model()->flags(cell(0, "marcado")).testFlag(Qt::ItemIsUserCheckable));
    // Calls the model directly, past the mouse and the delegate, so the refusal has to come from
    // the model. The count of 1 below is still record 5 from the click above.
    EXPECT_FALSE(grid.model()->setData(cell(0, "marcado"), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(other("SELECT count(*) FROM grp_item WHERE marcado = 1"), "1");
}

TEST_F(DataGridGroupingTest, HooksSignalsAndSelectionSeeTheQueryRows) {
    Query q;
    UpdateSql u;
    openWriteThrough(q, u);
    DataGrid& grid = showGrouped(&q);
    const int idColumn = q.fieldByName("id").index();
    // The hooks receive query rows. Handed a view row by mistake, they would test the wrong
    // record: view row 7 is record 7, but query row 7 is record 1.
    const auto idAt = [&](int queryRow) { return q.valueAt(queryRow, idColumn).toInt(); };

    // Editing rules: record 5 is locked, and the description of record 7.
    grid.rowEditable = [&](int row) { return idAt(row) != 5; };
    grid.cellEditable = [&](int row, const QString& field) { return field != "descricao" || idAt(row) != 7; };
    struct Case {
        int id;
        const char* field;
        bool editable;
    };
    // A cell can be edited only if both hooks allow it. Record 5 fails by the row rule, the
    // description of 7 by the cell rule, and marcado of 7 passes both.
    const Case cases[] = {{5, "descricao", false},
                          {2, "descricao", true},
                          {7, "descricao", false},
                          {7, "marcado", true},
                          {1, "descricao", true}};
    for (const Case& c : cases)
        EXPECT_EQ(cell(rowOfId(c.id), c.field).flags().testFlag(Qt::ItemIsEditable), c.editable)
            << "record " << c.id << ", " << c.field;

    // Painting: the hook hears query rows, and its colour lands on that record's row.
    const QColor yellow(255, 255, 128);
    std::set<int> painted;
    grid.paintCell = [&](int row, const QString& field, QStyleOptionViewItem& option) {
        painted.insert(row);
        if (field == "descricao" && idAt(row) == 2) option.backgroundBrush = yellow;
    };
    // Wide enough for the pixel sampled near the right edge to fall on the background, past the
    // text "Item 2".
    grid.setColumnWidth(grid.columnOf("descricao"), 200);
    // Keeps the selection off record 2, whose row must show the hook's colour and not that of the
    // current row.
    ASSERT_TRUE(q.locate("id", 8));
    const QImage image = grid.viewport()->grab().toImage();
    // All eight query rows and no others: the group rows do not reach the hook, and no view row
    // number, which would go up to 16, gets through. The grid has to be tall enough to show all 17
    // rows.
    EXPECT_EQ(painted, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const QRect r = grid.visualRect(cell(rowOfId(2), "descricao"));
    EXPECT_EQ(image.pixelColor(r.right() - 4, r.center().y()), yellow);

    // Double click reports the record's query row, and nothing on a group row.
    QSignalSpy doubled(&grid, &DataGrid::rowDoubleClicked);
    grid.setReadOnly(true); // no cell editor in the way
    // A record's cell, then the group row of mother 9, which must not emit the signal.
    for (const QModelIndex& i : {cell(rowOfId(2), "id"), grid.model()->index(5, 0)}) {
        // A real double click: the first press, then the second as a double click.
        const QPoint at = grid.visualRect(i).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    grid.setReadOnly(false);
    ASSERT_EQ(doubled.count(), 1);
    // Record 2 is at view row 8, but the signal carries its query row, 6.
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 6);

    // Enter's next-column rule stays on the record's row.
    grid.expandAll();
    ASSERT_TRUE(q.locate("id", 7));
    grid.setCurrentIndex(cell(rowOfId(7), "marcado"));
    // The columns follow the SELECT: marcado, id, mae, processo, descricao. The two hidden ones
    // are skipped, and after the last the move wraps to marcado in the same row.
    for (const char* expected : {"id", "descricao", "marcado"}) {
        grid.moveToNextColumn();
        EXPECT_EQ(grid.currentFieldName(), expected);
        EXPECT_EQ(grid.currentIndex().row(), rowOfId(7));
        EXPECT_EQ(currentId(), 7);
    }

    // Title clicks are reported with their field.
    QSignalSpy titles(&grid, &DataGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    const int col = grid.columnOf("descricao");
    // Ten pixels in from the left keeps off the section's border, where a press can start a resize
    // instead of a click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + 10, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(1).toString(), "descricao");

    // Several rows: query rows in the order selected; group rows are no records.
    grid.setMultiSelect(true);
    click(rowOfId(5));
    click(rowOfId(1), Qt::ControlModifier);
    click(11, Qt::ControlModifier);
    click(rowOfId(8), Qt::ControlModifier);
    // Records 5, 1 and 8 are query rows 3, 7 and 0. The Ctrl click on group row 11, made between
    // them, adds nothing.
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{3, 7, 0}));
    grid.selectAll();
    // The three rows already selected keep their places and the rest follow in query order. View
    // order would have given 5, 1, 6, 4, 2 instead.
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{3, 7, 0, 1, 2, 4, 5, 6}));
}

TEST_F(DataGridGroupingTest, RecordsRegroupWhenTheQueryChanges) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrouped(&q);
    // Installs the collecting handler when created and puts the previous one back when destroyed,
    // also when an ASSERT leaves the test early. Declared before the tester, it is still in place
    // while the tester is destroyed.
    struct Handler {
        QtMessageHandler previous = qInstallMessageHandler(collectModelTesterComplaints);
        ~Handler() { qInstallMessageHandler(previous); }
    } handler;
    // Warning mode makes the tester log what it finds, which is the form the collecting handler
    // can catch; the loop below then reports it by step.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Warning);

    struct Step {
        std::string name;
        std::function<void()> change;
        QStringList rows;
        int currentId; // 0: no record
    };
    // The steps run in this order, each on the state the one before left, so one moved or removed
    // changes the expected rows of those after it.
    const std::vector<Step> steps = {
        {"a record's process changes",
         [&] {
             // The record moves from group A to B under the same mother. It lands before 5 because
             // records keep query order inside a group: 7 is query row 1 and 5 is row 3.
             ASSERT_TRUE(q.locate("id", 7));
             q.edit();
             q.fieldByName("processo").setValue("B");
             q.post();
         },
         {kMae, "1:Processo: ", "#8", "1:Processo: A", "#3", kMae + "9", "1:Processo: A", "#2",
          "1:Processo: B", "#7", "#5", kMae + "2.000", "1:Processo: ", "#4", "1:Processo: B", "#6", "#1"},
         7},
        {"a record is inserted into a new group",
         [&] {
             // Mother 9 already has a group, so only the inner row "Processo: C" is new. The
             // record itself goes to the end of the query, after id 1.
             q.append();
             q.fieldByName("id").setValue(9);
             q.fieldByName("mae").setValue(9);
             q.fieldByName("processo").setValue("C");
             q.post();
         },
         {kMae, "1:Processo: ", "#8", "1:Processo: A", "#3", kMae + "9", "1:Processo: A", "#2",
          "1:Processo: B", "#7", "#5", "1:Processo: C", "#9", kMae + "2.000", "1:Processo: ", "#4",
          "1:Processo: B", "#6", "#1"},
         9},
        {"the last record of a group is deleted",
         [&] {
             // Record 3 was alone in process A of the group without a mother, so that inner group
             // row goes with it. The query moves on to the next record in its own order, 2, though
             // the view shows 9 after the deleted row.
             ASSERT_TRUE(q.locate("id", 3));
             q.deleteRecord();
         },
         {kMae, "1:Processo: ", "#8", kMae + "9", "1:Processo: A", "#2", "1:Processo: B", "#7", "#5",
          "1:Processo: C", "#9", kMae + "2.000", "1:Processo: ", "#4", "1:Processo: B", "#6", "#1"},
         2},
        {"an insert is given up",
         [&] {
             // The record given up has no values, so it belongs with the NULL groups; no trace of
             // it may stay there.
             q.append();
             q.cancel();
         },
         {kMae, "1:Processo: ", "#8", kMae + "9", "1:Processo: A", "#2", "1:Processo: B", "#7", "#5",
          "1:Processo: C", "#9", kMae + "2.000", "1:Processo: ", "#4", "1:Processo: B", "#6", "#1"},
         0},
        {"the changes are cancelled", [&] { q.cancelUpdates(); }, kAllExpanded, 0},
        {"a group is collapsed",
         [&] { grid.setGroupExpanded(5, false); },
         {kMae, "1:Processo: ", "#8", "1:Processo: A", "#3", kMae + "9", kMae + "2.000", "1:Processo: ", "#4",
          "1:Processo: B", "#6", "#1"},
         0},
        {"every group expanded again", [&] { grid.expandAll(); }, kAllExpanded, 0},
        {"reopened with fewer rows",
         [&] {
             // No expandAll follows, yet the groups are expected open, whereas a collapseAll
             // before reopening leaves them closed.
             q.close();
             q.sql().replace(1, "WHERE mae = 9");
             q.open();
         },
         {kMae + "9", "1:Processo: A", "#7", "#2", "1:Processo: B", "#5"},
         7},
        {"reopened empty",
         [&] {
             q.close();
             q.sql().replace(1, "WHERE id < 0");
             q.open();
         },
         {},
         0},
        {"the first record of an empty set",
         [&] {
             // Mother and process are left unset, so the first record brings both group rows
             // without a value along with it.
             q.append();
             q.fieldByName("id").setValue(10);
             q.post();
         },
         {kMae, "1:Processo: ", "#10"},
         10},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(rows(), s.rows) << s.name;
        if (s.currentId != 0) {
            EXPECT_EQ(currentId(), s.currentId) << s.name;
        }
        // An empty set has no current record, so currentId() must not be called for it.
        if (!q.isEmpty()) {
            EXPECT_EQ(grid.currentIndex().row(), rowOfId(currentId())) << s.name;
        }
        EXPECT_TRUE(modelTesterComplaints().isEmpty())
            << s.name << ": " << modelTesterComplaints().join("; ").toStdString();
        // Emptied after each step, so that a complaint is reported under the step that caused it.
        modelTesterComplaints().clear();
        // Both ways the mapping agrees with itself.
        for (int r = 0; r < grid.model()->rowCount(); ++r) {
            if (!grid.isGroupRow(r)) {
                EXPECT_EQ(grid.viewRowOf(grid.queryRowAt(r)), r) << s.name;
            }
        }
    }
}

TEST_F(DataGridGroupingTest, AHundredThousandGroupedRowsReadOnlyTheRowsShown) {
    Query q;
    q.sql() << "SELECT g AS id, g % 3 AS resto, 'Item ' || g AS descricao"
            << "FROM generate_series(1, 100000) g ORDER BY g";
    q.open();
    grid_ = std::make_unique<DataGrid>();
    // The grid is the parent and deletes the model. It is set before the data set, so that all
    // reads go through the counting model.
    auto* model = new CountingModel(grid_.get());
    grid_->setDataSetModel(model);
    grid_->resize(700, 400);
    grid_->setDataSet(&q);
    grid_->setGroupFields({"resto"});
    grid_->expandAll();
    grid_->show();
    // Drops the reads made while setting up and showing, so that only those of the grab below are
    // counted.
    model->rowsRead.clear();
    grid_->viewport()->grab();

    // 100000 records and the three group rows for the remainders 0, 1 and 2.
    EXPECT_EQ(grid_->model()->rowCount(), 100003);
    EXPECT_EQ(grid_->model()->index(0, 0).data().toString(), "resto: 0");
    // The first group holds 3, 6, 9...: query rows 2, 5, 8...
    EXPECT_EQ(grid_->queryRowAt(1), 2);
    // The grid stands on the current record's group row, the first record being in group 1.
    const int top = grid_->rowAt(0);
    const int bottom = grid_->rowAt(grid_->viewport()->height() - 1);
    // Group 0 takes row 0 and its 33333 records rows 1 to 33333, so the row of group 1 is 33334.
    EXPECT_EQ(grid_->currentIndex().row(), 33334);
    EXPECT_LE(top, 33334);
    EXPECT_GE(bottom, 33334);
    ASSERT_FALSE(model->rowsRead.empty());
    // The limit is set by what fits in a grid 400 pixels high, with room to spare; a paint that
    // walked through a whole group would read over 33000 rows.
    EXPECT_LT(model->rowsRead.size(), 60u);
    for (int row : model->rowsRead) {
        // The counting model lies beneath the groups and records query rows, so each is mapped to
        // its view row before it is compared with the rows on screen.
        EXPECT_GE(grid_->viewRowOf(row), top) << "query row " << row;
        EXPECT_LE(grid_->viewRowOf(row), bottom) << "query row " << row;
    }
}

// Adds band captions to the grouped grid. It uses the base fixture for its connection and helpers;
// the records come from a VALUES list in the query, not from grp_item.
class DataGridBandsTest : public DataGridGroupingTest {
protected:
    void openBanded(Query& q) {
        q.declareField("mae").displayLabel = QString::fromUtf8("OP Mãe");
        q.declareField("processo").displayLabel = "Processo";
        q.sql() << "SELECT * FROM (VALUES"
                << "  (0, 1, 101, 'Corte', 'Desossa', 1, 0, 1, 0, 1),"
                << "  (1, 1, 102, 'Moagem', 'Desossa', 0, 1, 0, 1, 0),"
                << "  (0, 2, 201, 'Embalagem', 'Embala', 1, 1, 0, 0, 0),"
                << "  (0, 2, 202, 'Congelamento', 'Embala', 0, 0, 1, 1, 1))"
                << "AS v(selecionado, mae, op, descricao, processo, ent, sai, turno1, turno2, encerrada)";
        q.open();
    }

    // With everything expanded, rows 0 and 1 are the groups of mother 1, rows 2 and 3 its orders
    // 101 and 102, rows 4 and 5 the groups of mother 2, and rows 6 and 7 its orders 201 and 202.
    DataGrid& showBanded(Query& q) {
        grid_ = std::make_unique<DataGrid>();
        grid_->resize(760, 300);
        grid_->setDataSet(&q);
        for (const char* f : {"selecionado", "ent", "sai", "turno1", "turno2", "encerrada"})
            grid_->setCheckBoxColumn(f);
        grid_->setColumnHidden("mae");
        grid_->setColumnHidden("processo");
        grid_->setBands({{"", {"selecionado", "mae", "op", "descricao", "processo"}},
                         {QString::fromUtf8("Ativação"), {"ent", "sai"}},
                         {QString::fromUtf8("Turno"), {"turno1", "turno2"}},
                         {QString::fromUtf8("Controle Produção"), {"encerrada"}}});
        grid_->setGroupFields({"mae", "processo"});
        grid_->expandAll();
        grid_->show();
        QApplication::processEvents();
        return *grid_;
    }

    // The titles of these fields, side by side, in the header's viewport.
    QRect titlesOf(std::initializer_list<const char*> fields) const {
        // Starts as a null rectangle, which a union ignores, so the result begins at the first
        // title. Only left and width mean anything, the height being a dummy 1, and the fields
        // must be neighbours, as a gap between them would be counted in.
        QRect r;
        const QHeaderView* h = grid_->horizontalHeader();
        for (const char* f : fields) {
            const int c = grid_->columnOf(f);
            r |= QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), 1);
        }
        return r;
    }
};

TEST_F(DataGridBandsTest, CaptionsStandOverExactlyTheirVisibleColumns) {
    Query q;
    openBanded(q);
    DataGrid& grid = showBanded(q);
    BandHeader* header = grid.bandHeader();
    ASSERT_EQ(static_cast<QHeaderView*>(header), grid.horizontalHeader());
    EXPECT_GT(header->captionHeight(), 0);
    // One row of captions over one row of titles of the same height; the click positions further
    // down depend on it.
    EXPECT_EQ(header->height(), 2 * header->captionHeight());

    struct Case {
        int band;
        std::initializer_list<const char*> shown;
    };
    // Band 0 was given five fields, but mae and processo are hidden and must add nothing to its
    // width.
    const Case cases[] = {{0, {"selecionado", "op", "descricao"}},
                          {1, {"ent", "sai"}},
                          {2, {"turno1", "turno2"}},
                          {3, {"encerrada"}}};
    for (const Case& c : cases) {
        const QRect want = titlesOf(c.shown);
        const QRect got = header->bandRect(c.band);
        EXPECT_EQ(got.left(), want.left()) << "band " << c.band;
        EXPECT_EQ(got.width(), want.width()) << "band " << c.band;
        EXPECT_EQ(got.top(), 0) << "band " << c.band;
        EXPECT_EQ(got.height(), header->captionHeight()) << "band " << c.band;
    }

    // Hiding a band hides its columns; showing it again leaves a column hidden on its own so.
    grid.setColumnHidden("turno2");
    EXPECT_EQ(header->bandRect(2).width(), titlesOf({"turno1"}).width());
    grid.setBandVisible(2, false);
    EXPECT_FALSE(grid.isBandVisible(2));
    EXPECT_TRUE(grid.isColumnHidden("turno1"));
    EXPECT_TRUE(header->bandRect(2).isEmpty());
    // With band 2 gone, band 3 starts right after sai. QRect::right() is the last pixel inside the
    // rectangle, hence the 1 added.
    EXPECT_EQ(header->bandRect(3).left(), titlesOf({"sai"}).right() + 1);
    grid.setBandVisible(2, true);
    EXPECT_FALSE(grid.isColumnHidden("turno1"));
    EXPECT_TRUE(grid.isColumnHidden("turno2"));
    // Clears the column's own hidden setting, so that after reopening only the band can be what
    // hides turno2.
    grid.setColumnHidden("turno2", false);

    // Settings survive reopening: the band stays hidden over the new columns.
    grid.setBandVisible(2, false);
    q.close();
    q.open();
    EXPECT_TRUE(grid.isColumnHidden("turno1"));
    EXPECT_TRUE(grid.isColumnHidden("turno2"));
    EXPECT_TRUE(header->bandRect(2).isEmpty());
    EXPECT_EQ(header->bandRect(1).width(), titlesOf({"ent", "sai"}).width());

    // A caption is not a title: clicking it reports nothing; the title under it does.
    QSignalSpy titles(&grid, &DataGrid::titleClicked);
    const QRect ativacao = header->bandRect(1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ativacao.center());
    EXPECT_EQ(titles.count(), 0);
    // One and a half caption heights down is the middle of the title row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(ativacao.left() + 5, header->captionHeight() + header->captionHeight() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(1).toString(), "ent");
}

TEST_F(DataGridBandsTest, GroupedBandedGridPaintsGroupRowsAndTheChosenSelectionColours) {
    Query q;
    openBanded(q);
    DataGrid& grid = showBanded(q);
    const QColor green(0, 128, 0);
    grid.setSelectionColors(Qt::white, green);
    ASSERT_TRUE(q.locate("op", 102));
    const QImage shot = grid.grab().toImage();
    if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("grouped_banded_grid.png"));

    // Taken from the viewport alone because visualRect uses its coordinates; in the shot of the
    // whole grid the header would shift every row down.
    const QImage image = grid.viewport()->grab().toImage();
    const auto colourAt = [&](int viewRow) {
        const QRect r = grid.visualRect(grid.model()->index(viewRow, grid.columnOf("descricao")));
        return image.pixelColor(r.right() - 4, r.center().y());
    };
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QString::fromUtf8("OP Mãe: 1"));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), "Processo: Desossa");
    const QColor base = grid.palette().color(QPalette::Base);
    const QColor groupRow = colourAt(0);
    EXPECT_NE(groupRow, base);
    EXPECT_EQ(colourAt(1), groupRow);
    EXPECT_EQ(colourAt(2), base);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    // Row 3 is order 102, the record located above, so it takes the second of the selection
    // colours, the background.
    EXPECT_EQ(colourAt(3), green);

    // Hiding the current cell's column (the one group rows start at) moves the cell to a
    // column shown, from where the keys go on; a current group row takes the selection colours.
    ASSERT_EQ(grid.currentIndex().column(), 0);
    grid.setColumnHidden("selecionado");
    // The next column, mae, is hidden too, so the cell goes on to op.
    EXPECT_EQ(grid.currentFieldName(), "op");
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.currentIndex().row(), 4);
    ASSERT_TRUE(grid.isGroupRow(4));
    const QRect groupRect = grid.visualRect(grid.model()->index(4, 0));
    // The spanning cell belongs to column 0, which is now hidden, yet it must still cover the row
    // from the left edge.
    EXPECT_EQ(groupRect.left(), 0);
    EXPECT_EQ(grid.viewport()->grab().toImage().pixelColor(groupRect.right() - 4, groupRect.center().y()),
              green);
    EXPECT_EQ(q.fieldByName("op").asFloat(), 201); // the group's first record
}

} // namespace
