// The data grid and its model over real queries: the model follows every change of the
// query, the grid's current row and the query's cursor follow each other, and only the rows
// on screen are read.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_set_model.h"
#include "tests/support/scripted_ui.h"
#include "tests/platform/ui/controls_support.h"
#include "tests/support/test_database.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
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

// Drives the grid from both sides over a real ten-row table. A test opens a query through one of
// the open helpers or with SQL of its own, shows a grid on it, changes one side and checks the
// other. SetUp rebuilds the table before each test, so no test depends on another's writes. Rows
// of the model count from 0 and records of the query from 1, so row 2 is record 3. A query that is
// local to a test body dies before TearDown drops the grid, so the grid has to outlive its query.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // Values are chosen to be told apart by id: id 1 holds 1250.5 and 2 December 2026, id 10
        // holds 10250.5. Only odd ids get a date, so row 0 has one and row 1 has a null; several
        // tests rely on that.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS grid_item;
            CREATE TABLE grid_item (
                id numeric PRIMARY KEY,
                descricao varchar(40),
                quantidade numeric,
                dia date,
                marcado numeric,
                ativo varchar(1));
            INSERT INTO grid_item
            SELECT g, 'Item ' || g, g * 1000 + 250.5,
                   CASE WHEN g % 2 = 1 THEN date '2026-12-01' + g END, 0, 'N'
            FROM generate_series(1, 10) g;)");
        db_.attach(host_.get());
        // The list of complaints is shared between tests, so whatever an earlier test left there
        // must not count against this one.
        modelTesterComplaints().clear();
    }
    void TearDown() override {
        // The grid goes while the database is still attached to its connection; detaching comes
        // after.
        grid_.reset();
        db_.detach();
    }

    // Reads through a connection of its own, so it sees what has been committed and not what the
    // query merely holds in memory.
    std::string other(const std::string& sql) {
        auto c = pcp::test::connect();
        return queryValue(c.get(), sql);
    }

    // Cached, as the screens keep their lists.
    void openCached(Query& q, UpdateSql& u, const QString& where = {}) {
        q.sql() << "SELECT id, descricao, quantidade, dia, marcado, ativo FROM grid_item" << where
                << "ORDER BY id";
        q.cachedUpdates = true;
        u.modifySql
            << "UPDATE grid_item SET descricao = :DESCRICAO, quantidade = :QUANTIDADE WHERE id = :OLD_ID";
        u.insertSql
            << "INSERT INTO grid_item (id, descricao, quantidade) VALUES (:ID, :DESCRICAO, :QUANTIDADE)";
        u.deleteSql << "DELETE FROM grid_item WHERE id = :OLD_ID";
        q.updateObject = &u;
        q.open();
    }

    // Written through on each post.
    void openWriteThrough(Query& q, UpdateSql& u) {
        q.sql() << "SELECT id, descricao, quantidade, dia, marcado, ativo FROM grid_item ORDER BY id";
        // Unlike the cached variant, this statement also writes marcado and ativo, which the check
        // box tests change. There is no insert or delete statement, so use this helper for edits
        // only.
        u.modifySql << "UPDATE grid_item SET descricao = :DESCRICAO, quantidade = :QUANTIDADE,"
                    << "marcado = :MARCADO, ativo = :ATIVO WHERE id = :OLD_ID";
        q.updateObject = &u;
        q.open();
    }

    // Replaces any grid shown before, so a reference from an earlier call is dead afterwards. A
    // null query gives a grid without data.
    DataGrid& showGrid(Query* q) {
        grid_ = std::make_unique<DataGrid>();
        grid_->resize(700, 400);
        grid_->setDataSet(q);
        grid_->show();
        // Lets the show and layout events run, so that the cell rectangles used for clicks are the
        // final ones.
        QApplication::processEvents();
        return *grid_;
    }

    // Looks the column up by field name on each call, so tests do not depend on column positions
    // and do not hold an index that a reopened query would invalidate.
    QModelIndex cell(int row, const QString& field) const {
        return grid_->model()->index(row, grid_->columnOf(field));
    }

    void click(int row, const QString& field = "descricao", Qt::KeyboardModifiers mods = {}) {
        // The click goes to the viewport because visualRect answers in viewport coordinates and an
        // item view takes its mouse events there. The row must be scrolled into view.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, mods,
                          grid_->visualRect(cell(row, field)).center());
    }

    // A click in the middle of the cell could miss the box, so the style is asked where it draws
    // it. The option must carry HasCheckIndicator, or the style reserves no place for a box.
    void clickCheckBox(int row, const QString& field) {
        QStyleOptionViewItem opt;
        opt.initFrom(grid_.get());
        opt.rect = grid_->visualRect(cell(row, field));
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            grid_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid_.get());
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, box.center());
    }

    // The image must be a grab of the viewport, since the cell rectangle is in viewport
    // coordinates.
    QColor pixelIn(const QImage& image, int row, const QString& field) const {
        // Right end of the cell: clear of the text and of the grid lines.
        const QRect r = grid_->visualRect(cell(row, field));
        return image.pixelColor(r.right() - 4, r.center().y());
    }

    // Members are destroyed from last to first: the grid, then the database, then the connection
    // they work over. Keep this order.
    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<DataGrid> grid_;
};

// The model shown row by row must be the query, whatever happened to it.
void expectModelShowsQuery(const DataGrid& grid, const Query& q, const std::string& step) {
    const QAbstractItemModel& m = *grid.model();
    // A wrong count stops the helper here, because reading the rows below would run past the
    // shorter side. It ends only the helper; the calling test goes on with its next step.
    ASSERT_EQ(m.rowCount(), q.recordCount()) << step;
    const int col = grid.columnOf("descricao");
    const int desc = q.fieldByName("descricao").index();
    for (int r = 0; r < q.recordCount(); ++r)
        EXPECT_EQ(m.index(r, col).data().toString(), q.valueAt(r, desc).toString()) << step << ", row " << r;
    // An empty query has no record for the current row to match. Otherwise record 1 must be row 0.
    if (!q.isEmpty()) {
        EXPECT_EQ(grid.currentIndex().row(), q.recNo() - 1) << step;
    }
}

TEST_F(DataGridTest, ModelStaysConsistentThroughEveryChangeOfTheQuery) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    // Installs the collecting handler and puts the previous one back on every way out of the test.
    // It is declared before the tester, so it is destroyed after it and catches what the tester
    // says to the end.
    struct Handler {
        QtMessageHandler previous = qInstallMessageHandler(collectModelTesterComplaints);
        ~Handler() { qInstallMessageHandler(previous); }
    } handler;
    // The tester checks the model's signals and indexes as it changes. In Warning mode a broken
    // rule becomes a logged message instead of ending the program, which is why the message
    // handler is needed.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Warning);

    // The steps build on each other and their order matters: each starts from the rows and the
    // record the one before left. For example, the delete works on the list with the inserted
    // record still in it, and cancelling the updates then undoes the posted insert, delete and
    // edit together.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"insert in the middle and post",
         [&] {
             q.setRecNo(3);
             q.insert();
             q.fieldByName("id").setValue(100);
             q.fieldByName("descricao").setValue("Novo no meio");
             q.post();
         }},
        {"append and cancel",
         [&] {
             q.append();
             q.fieldByName("descricao").setValue("Desistido");
             q.cancel();
         }},
        {"delete a record",
         [&] {
             q.setRecNo(6);
             q.deleteRecord();
         }},
        {"edit and cancel",
         [&] {
             q.edit();
             q.fieldByName("descricao").setValue("Alterado");
             q.cancel();
         }},
        {"edit and post",
         [&] {
             q.first();
             q.edit();
             q.fieldByName("descricao").setValue("Primeiro alterado");
             q.post();
         }},
        {"cancel the cached updates", [&] { q.cancelUpdates(); }},
        {"delete the last with controls disabled",
         [&] {
             // The move and the delete both happen while controls are disabled, so the grid has to
             // be right again once enableControls returns, without a check in between.
             q.disableControls();
             q.last();
             q.deleteRecord();
             q.enableControls();
         }},
        {"reopen with fewer rows",
         [&] {
             q.close();
             q.sql().replace(1, "WHERE id <= 4");
             q.open();
         }},
        {"reopen empty",
         [&] {
             q.close();
             q.sql().replace(1, "WHERE id < 0");
             q.open();
         }},
        {"first insert into the empty set",
         [&] {
             // Going from no rows to one is an edge of its own: the grid had no current row and
             // must now take row 0.
             q.append();
             q.fieldByName("id").setValue(200);
             q.fieldByName("descricao").setValue("Sozinho");
             q.post();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        expectModelShowsQuery(grid, q, name);
        EXPECT_TRUE(modelTesterComplaints().isEmpty())
            << name << ": " << modelTesterComplaints().join("; ").toStdString();
        // Cleared after each step so that a complaint is reported under the step that caused it
        // and not again under later ones.
        modelTesterComplaints().clear();
    }
}

// A footer sum shows under its column, over every row of the query, and follows the rows as
// they change; it takes room of its own below the rows.
TEST_F(DataGridTest, AFooterSumShowsUnderItsColumnAndFollowsTheRows) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    EXPECT_FALSE(grid.hasFooter());
    EXPECT_EQ(grid.footer(), nullptr);
    const QRect before = grid.viewport()->geometry();
    // The field is named in capitals here and in small letters below: the lookup of footer columns
    // must ignore case.
    grid.setFooterSum("QUANTIDADE", ",0.00");
    QApplication::processEvents();
    ASSERT_TRUE(grid.hasFooter());
    ASSERT_NE(grid.footer(), nullptr);
    EXPECT_TRUE(grid.footer()->isVisible());
    // 1000 x (1 + ... + 10) + 10 x 250.5
    EXPECT_EQ(grid.footerText("quantidade"), QString::fromUtf8("57.505,00"));
    EXPECT_TRUE(grid.footerText("descricao").isEmpty());
    EXPECT_LT(grid.viewport()->height(), before.height());
    // The footer must lie below the viewport and not over it, or it would cover the last rows
    // shown.
    EXPECT_GE(grid.footer()->geometry().top(), grid.viewport()->geometry().bottom());
    EXPECT_FALSE(grid.footer()->geometry().intersects(grid.viewport()->geometry()));

    // The sum follows posted changes that are still only cached: 57505 - 1250.5 = 56254.5, and the
    // record appended next adds 0.25 to give 56254.75. It is therefore taken from the query's rows
    // and not from the table.
    q.edit();
    q.fieldByName("quantidade").setValue(0.0); // row 1: 1250.5 less
    q.post();
    EXPECT_EQ(grid.footerText("quantidade"), QString::fromUtf8("56.254,50"));
    q.append();
    q.fieldByName("id").setValue(11);
    q.fieldByName("quantidade").setValue(0.25);
    q.post();
    EXPECT_EQ(grid.footerText("QUANTIDADE"), QString::fromUtf8("56.254,75"));
    q.cancelUpdates();
    q.close();
    // With the query closed the footer stays and shows a formatted zero, not an empty text.
    EXPECT_EQ(grid.footerText("quantidade"), QString::fromUtf8("0,00"));

    // An empty format takes the sum away. The footer widget itself still exists and is only
    // hidden, so footer() can be used on the next lines.
    grid.setFooterSum("quantidade", QString());
    EXPECT_FALSE(grid.hasFooter());
    EXPECT_FALSE(grid.footer()->isVisible());
}

TEST_F(DataGridTest, CellsShowDisplayFormatsAndAlignByType) {
    Query q;
    // The settings are declared before the query is open and so before it has any fields; opening
    // must apply them to the real ones.
    q.declareField("quantidade").displayFormat = "#,##0.00";
    q.declareField("descricao").displayLabel = QString::fromUtf8("Descrição");
    q.sql() << "SELECT id, descricao, quantidade, dia FROM grid_item ORDER BY id";
    q.open();
    DataGrid& grid = showGrid(&q);
    const QAbstractItemModel& m = *grid.model();

    // Each case compares the two faces of a cell: the formatted text of the display role and the
    // untouched value of the edit role.
    struct Case {
        const char* field;
        QString shown;
        QVariant raw;
        Qt::Alignment align;
        QString title;
    };
    // Row 0 is id 1. In the pattern of quantidade the comma groups and the point separates
    // decimals, but the text comes out in Brazilian form: 1250.5 is shown as 1.250,50. A date is
    // shown day first.
    const Case cases[] = {
        {"quantidade", "1.250,50", 1250.5, Qt::AlignRight, "quantidade"},
        {"dia", "02/12/2026", QDate(2026, 12, 2), Qt::AlignHCenter, "dia"},
        {"descricao", "Item 1", "Item 1", Qt::AlignLeft, QString::fromUtf8("Descrição")},
        {"id", "1", 1.0, Qt::AlignRight, "id"},
    };
    for (const Case& c : cases) {
        const QModelIndex i = cell(0, c.field);
        EXPECT_EQ(i.data(Qt::DisplayRole).toString(), c.shown) << c.field;
        EXPECT_EQ(i.data(Qt::EditRole), c.raw) << c.field;
        EXPECT_EQ(Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()), c.align | Qt::AlignVCenter)
            << c.field;
        EXPECT_EQ(m.headerData(i.column(), Qt::Horizontal).toString(), c.title) << c.field;
    }
    // A null shows as nothing, not as a zero date.
    EXPECT_EQ(cell(1, "dia").data().toString(), "");
    // A larger number keeps its grouping.
    EXPECT_EQ(cell(9, "quantidade").data().toString(), "10.250,50");
}

TEST_F(DataGridTest, CurrentRowAndQueryCursorFollowEachOther) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    click(2);
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2));

    // The opposite direction: the query moves to record 7 and the grid must bring both its current
    // row and its selection to row 6, letting go of row 2.
    ASSERT_TRUE(q.locate("id", 7));
    EXPECT_EQ(grid.currentIndex().row(), 6);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(6));
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(2));

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(q.recNo(), 8);

    // Leaving a changed record posts it first.
    q.edit();
    q.fieldByName("descricao").setValue("Mudou");
    click(0);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    // Takes a row counted from 0, so 7 is the record 8 just left. Updates are cached here, so the
    // post leaves it marked as modified.
    EXPECT_EQ(q.updateStatusAt(7), UpdateStatus::Modified);
    EXPECT_EQ(cell(7, "descricao").data().toString(), "Mudou");

    // Leaving an untouched insert drops its row: the record clicked is still the one reached.
    q.setRecNo(3);
    // The new record takes the place of record 3 and pushes the later ones down, so Item 5 moves
    // from row 4 to row 5. Clicking it drops the blank record and moves Item 5 back to row 4. A
    // grid that went to row 5 by number would land on Item 6.
    q.insert();
    ASSERT_EQ(cell(5, "descricao").data().toString(), "Item 5");
    click(5);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(q.recordCount(), 10);
    EXPECT_EQ(q.fieldByName("descricao").asString(), "Item 5");
    EXPECT_EQ(grid.currentIndex().row(), 4);

    // Esc drops a pending edit.
    q.edit();
    q.fieldByName("descricao").setValue("Desistido");
    // The key goes to the grid with no cell editor open, so it cancels the edit of the whole
    // record and not just a text being typed.
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(cell(4, "descricao").data().toString(), "Item 5");
}

TEST_F(DataGridTest, ARefusedPostKeepsTheGridOnTheQueryRecord) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    // Stands for any rule that refuses a record. Leaving the row has to post first, so the
    // exception comes up in the middle of the grid's move and must end as a message, not escape
    // from the mouse event.
    q.beforePost = [](Query&) { throw DbError(QString::fromUtf8("Descrição obrigatória")); };
    q.setRecNo(2);
    q.edit();
    q.fieldByName("descricao").setValue("Pendente");

    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Error, QString::fromUtf8("Descrição obrigatória"));
    click(5);
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    // Both the current row and the selection must return to row 1. Otherwise the grid would point
    // at one record while typing went into another.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1));
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(5));
}

TEST_F(DataGridTest, TypedTextIsEditedIntoTheRecordAndPostedOnLeavingIt) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    const QModelIndex i = cell(3, "quantidade");
    // Makes row 3 current first, which takes the query to record 4, so that the text typed goes
    // into that record.
    grid.setCurrentIndex(i);
    grid.edit(i);
    // While a cell is being edited, indexWidget returns its open editor.
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(i));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "4250,5"); // the value without its display format
    editor->setText("1234,75");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(q.recNo(), 4);
    // Return hands the text to the field but does not post: the record stays in Edit until the row
    // is left by the click below.
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("quantidade").asFloat(), 1234.75);

    click(0);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(q.updateStatusAt(3), UpdateStatus::Modified);
    // The index taken at the start can still be used, since editing and posting this record
    // neither move rows nor reset the model.
    EXPECT_EQ(i.data(Qt::EditRole).toDouble(), 1234.75);
}

TEST_F(DataGridTest, HiddenColumnsAndTheNextColumnRule) {
    Query q;
    q.declareField("id").visible = false;
    // The quoted alias keeps its capitals in PostgreSQL, where an unquoted one becomes small
    // letters. Hiding it as rowid below shows that column names are matched without regard to
    // case.
    q.sql() << "SELECT id::text AS \"ROWID\", id, descricao, quantidade, dia FROM grid_item ORDER BY id";
    DataGrid& grid = showGrid(&q);
    // The grid has no such column yet, so it must remember the setting by name and apply it once
    // the query opens.
    grid.setColumnHidden("rowid"); // before the query has the field
    q.open();
    grid.setColumnHidden("QUANTIDADE");

    EXPECT_TRUE(grid.isColumnHidden("ROWID"));
    EXPECT_TRUE(grid.isColumnHidden("id")); // the field says so
    EXPECT_TRUE(grid.isColumnHidden("quantidade"));
    EXPECT_FALSE(grid.isColumnHidden("descricao"));
    EXPECT_FALSE(grid.isColumnHidden("dia"));

    // Enter walks the visible columns of the same row and wraps to the first.
    q.setRecNo(4);
    grid.setCurrentIndex(cell(3, "descricao"));
    // Only descricao and dia are visible. Starting on descricao, the walk reaches dia, wraps to
    // descricao and reaches dia again, without changing row or record.
    const char* walk[] = {"dia", "descricao", "dia"};
    for (const char* expected : walk) {
        grid.moveToNextColumn();
        EXPECT_EQ(grid.currentFieldName(), expected);
        EXPECT_EQ(grid.currentIndex().row(), 3);
        EXPECT_EQ(q.recNo(), 4);
    }

    // Settings by name survive reopening; showing again brings the column back.
    q.close();
    q.open();
    EXPECT_TRUE(grid.isColumnHidden("rowid"));
    EXPECT_TRUE(grid.isColumnHidden("quantidade"));
    grid.setColumnHidden("quantidade", false);
    EXPECT_FALSE(grid.isColumnHidden("quantidade"));
}

// The text rectangle the style gives a cell, less the margins it keeps inside it: a text wider
// than this is drawn cut, with an ellipsis.
int roomForText(const DataGrid& grid, const QModelIndex& index) {
    // The option needs both the text and HasDisplay, or the style works out no text rectangle for
    // it.
    QStyleOptionViewItem opt;
    opt.initFrom(grid.viewport());
    opt.rect = grid.visualRect(index);
    opt.font = grid.font();
    opt.text = index.data().toString();
    opt.features = QStyleOptionViewItem::HasDisplay;
    const QRect text = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &grid);
    // Qt's common style keeps the focus frame margin plus one pixel free on each side of the text,
    // so twice that is taken off the rectangle.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return text.width() - 2 * margin;
}

// Meant to be set against the viewport's width: equal means the columns fill the grid exactly,
// larger means it has to scroll.
int shownWidth(const DataGrid& grid) {
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c)) total += grid.columnWidth(c);
    return total;
}

// Widths given by the screen are a least: no date or description is cut in the font in use.
// The description (the widest text column, or the one the screen names) takes the room the
// other columns leave.
TEST_F(DataGridTest, ColumnsFitTheirTextsAndTheDescriptionTakesTheSpareWidth) {
    execSql(host_.get(), R"(
        DROP TABLE IF EXISTS grid_program;
        CREATE TABLE grid_program (id numeric, abertura varchar(19), descricao varchar(60), origem varchar(12));
        INSERT INTO grid_program VALUES
            (1, '12/11/2026 08:30:00', 'DESOSSA DE DIANTEIRO BOVINO', 'Produção'),
            (22, '01/02/2026 17:45:59', 'PROGRAMA DE CORTES ESPECIAIS DE TRASEIRO PARA EXPORTAÇÃO', 'Miúdos'),
            (333, NULL, 'X', 'Embutidos');)");
    auto column = [](const char* field, int width) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        return c;
    };
    // Two font sizes, because widths in pixels that suit a small font would cut the same texts in
    // a larger one.
    for (const int points : {9, 15}) {
        SCOPED_TRACE(std::to_string(points) + "pt");
        Query q;
        q.sql() << "SELECT id, abertura, descricao, origem FROM grid_program ORDER BY id";
        // Built by hand and not with showGrid, because the font, size and columns must be set
        // before the data arrives. The query opens only after the grid is shown, so the widths
        // have to be worked out again then.
        grid_ = std::make_unique<DataGrid>();
        DataGrid& grid = *grid_;
        QFont font = grid.font();
        font.setPointSize(points);
        grid.setFont(font);
        grid.resize(1200, 300);
        // Widths narrower than the texts on purpose: 19 characters of date and time do not fit in
        // 60 pixels, so the grid must widen that column itself.
        grid.setColumns(
            {column("id", 20), column("abertura", 60), column("descricao", 120), column("origem", 30)});
        grid.setDataSet(&q);
        grid.show();
        q.open();
        QApplication::processEvents();

        const QFontMetrics fm(grid.font());
        for (int row = 0; row < 3; ++row)
            for (const char* field : {"id", "abertura", "descricao", "origem"}) {
                const QModelIndex index = cell(row, field);
                EXPECT_LE(fm.horizontalAdvance(index.data().toString()), roomForText(grid, index))
                    << field << ", row " << row;
            }
        EXPECT_EQ(shownWidth(grid), grid.viewport()->width()) << "no empty room right of the columns";
        const int abertura = grid.columnWidth(grid.columnOf("abertura"));
        const int origem = grid.columnWidth(grid.columnOf("origem"));
        const int descricao = grid.columnWidth(grid.columnOf("descricao"));
        // More than 40 pixels beyond its longest text shows that the description really took the
        // spare width and was not merely fitted.
        EXPECT_GT(descricao, fm.horizontalAdvance(cell(1, "descricao").data().toString()) + 40);

        // A wider grid widens the description only; a printout of the grid takes the width
        // the description needs, whatever the window's size.
        const int needed = grid.naturalColumnWidth(grid.columnOf("descricao"));
        EXPECT_LT(needed, descricao);
        grid.resize(1400, 300);
        QApplication::processEvents();
        EXPECT_EQ(grid.columnWidth(grid.columnOf("abertura")), abertura);
        // The grid grew from 1200 to 1400 pixels, and all 200 must go to the description.
        EXPECT_EQ(grid.columnWidth(grid.columnOf("descricao")), descricao + 200);
        EXPECT_EQ(grid.naturalColumnWidth(grid.columnOf("descricao")), needed);
        EXPECT_EQ(shownWidth(grid), grid.viewport()->width());

        // The screen may name the column that stretches; hidden, the widest text column does.
        grid.setStretchColumn("ORIGEM");
        // At 1400 pixels the spare room now goes to origem, so the description falls back below
        // the width it had at 1200.
        EXPECT_GT(grid.columnWidth(grid.columnOf("origem")), origem + 200);
        EXPECT_LT(grid.columnWidth(grid.columnOf("descricao")), descricao);
        EXPECT_EQ(shownWidth(grid), grid.viewport()->width());
        grid.setColumnHidden("origem");
        // With origem hidden the description stretches again and also gains the room origem held,
        // so it ends up wider than the extra 200 pixels alone would make it.
        EXPECT_GT(grid.columnWidth(grid.columnOf("descricao")), descricao + 200);
        EXPECT_EQ(shownWidth(grid), grid.viewport()->width());

        // A grid too narrow for its columns keeps its dates and codes whole and scrolls instead.
        grid.setColumnHidden("origem", false);
        grid.setStretchColumn(QString());
        grid.resize(200, 300);
        QApplication::processEvents();
        // The description is left out of this check: it is the stretching column again, and no
        // promise is made here that its text stays whole in a narrow grid.
        for (const char* field : {"id", "abertura", "origem"})
            EXPECT_LE(fm.horizontalAdvance(cell(1, field).data().toString()),
                      roomForText(grid, cell(1, field)))
                << field;
        EXPECT_GT(shownWidth(grid), grid.viewport()->width());
    }
}

TEST_F(DataGridTest, TitleClickReportsTheFieldAndLeavesTheOrderAlone) {
    Query q;
    // Descending order puts id 10 in row 0, so a grid that sorted by itself on the click would be
    // noticed below.
    q.sql() << "SELECT id, descricao, quantidade FROM grid_item ORDER BY id DESC";
    q.open();
    DataGrid& grid = showGrid(&q);
    q.setRecNo(4);
    QSignalSpy spy(&grid, &DataGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    const int col = grid.columnOf("quantidade");
    // Aims at the middle of the section in the header's own viewport, away from the edges, where a
    // press would begin a resize.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), col);
    EXPECT_EQ(spy.at(0).at(1).toString(), "quantidade");
    EXPECT_EQ(cell(0, "id").data().toString(), "10");
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

TEST_F(DataGridTest, CheckBoxClickIsWrittenAtOnce) {
    Query q;
    UpdateSql u;
    openWriteThrough(q, u);
    DataGrid& grid = showGrid(&q);
    // Without values given, the column stores 1 for checked and 0 for unchecked; ativo names its
    // own pair, S and N.
    grid.setCheckBoxColumn("marcado");
    grid.setCheckBoxColumn("ativo", "S", "N");

    struct Case {
        const char* field;
        std::string checked;
        std::string unchecked;
    };
    const Case cases[] = {{"marcado", "1", "0"}, {"ativo", "S", "N"}};
    for (const Case& c : cases) {
        const std::string read = std::string("SELECT ") + c.field + " FROM grid_item WHERE id = 2";
        // The cell must give no text, or the stored 0 or N would be drawn beside the box.
        EXPECT_EQ(cell(1, c.field).data(Qt::DisplayRole).toString(), "") << c.field;
        EXPECT_EQ(cell(1, c.field).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << c.field;
        // One click does it all: it moves the query from its current record to record 2, changes
        // the field and posts. The state is back to Browse and the other connection already reads
        // the new value.
        clickCheckBox(1, c.field);
        EXPECT_EQ(q.recNo(), 2) << c.field;
        EXPECT_EQ(q.state(), DataSetState::Browse) << c.field;
        EXPECT_EQ(other(read), c.checked) << c.field;
        EXPECT_EQ(cell(1, c.field).data(Qt::CheckStateRole).toInt(), Qt::Checked) << c.field;
        clickCheckBox(1, c.field);
        EXPECT_EQ(other(read), c.unchecked) << c.field;
        EXPECT_EQ(cell(1, c.field).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << c.field;
    }
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(DataGridTest, EditabilityRulesRefuseChangesQuietly) {
    Query q;
    UpdateSql u;
    openWriteThrough(q, u);
    DataGrid& grid = showGrid(&q);
    grid.setCheckBoxColumn("marcado");

    struct Case {
        const char* what;
        std::function<void()> setUp;
        int row;
        const char* field;
        bool editable;
    };
    const Case cases[] = {
        {"an ordinary cell", [] {}, 0, "descricao", true},
        {"an ordinary check box", [] {}, 0, "marcado", true},
        {"a read-only grid", [&] { grid.setReadOnly(true); }, 0, "descricao", false},
        {"a read-only column", [&] { grid.setColumnReadOnly("descricao"); }, 0, "descricao", false},
        {"another column beside a read-only one", [&] { grid.setColumnReadOnly("descricao"); }, 0,
         "quantidade", true},
        {"a read-only field", [&] { q.fieldByName("quantidade").readOnly = true; }, 0, "quantidade", false},
        {"a refused row", [&] { grid.rowEditable = [](int row) { return row != 2; }; }, 2, "marcado", false},
        {"a row the hook accepts", [&] { grid.rowEditable = [](int row) { return row != 2; }; }, 3, "marcado",
         true},
        {"a refused cell",
         [&] {
             // Editable only while the row has no date, as closed records are.
             grid.cellEditable = [&](int row, const QString& field) {
                 // Row 0 is id 1 and has a date, so its quantidade is refused. The next case asks
                 // the same of row 1, whose date is null, and is accepted. Other fields are not
                 // affected by this hook.
                 return field != "quantidade" || q.valueAt(row, q.fieldByName("dia").index()).isNull();
             };
         },
         0, "quantidade", false},
        {"a cell the hook accepts",
         [&] {
             grid.cellEditable = [&](int row, const QString& field) {
                 return field != "quantidade" || q.valueAt(row, q.fieldByName("dia").index()).isNull();
             };
         },
         1, "quantidade", true},
        {"a query without update statements", [&] { q.updateObject = nullptr; }, 0, "descricao", false},
    };
    pcp::test::ScriptedMessages messages; // a quiet refusal shows nothing
    for (const Case& c : cases) {
        // Takes every rule back before the case sets its own, so that a refusal can come only from
        // the rule being tested and not from an earlier case.
        grid.setReadOnly(false);
        grid.setColumnReadOnly("descricao", false);
        q.fieldByName("quantidade").readOnly = false;
        grid.rowEditable = nullptr;
        grid.cellEditable = nullptr;
        q.updateObject = &u;
        c.setUp();

        const QModelIndex i = cell(c.row, c.field);
        const Qt::ItemFlags flags = i.flags();
        const bool checkBox = std::string(c.field) == "marcado";
        // A check box column announces that it can be changed through ItemIsUserCheckable, other
        // columns through ItemIsEditable, so the flag to look at depends on the column.
        EXPECT_EQ(flags.testFlag(checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable), c.editable)
            << c.what;
        // Cells that can be edited are judged by their flag alone and not changed, which is why
        // the count at the end must find no marked row.
        if (c.editable) continue;
        const QVariant before = i.data(Qt::EditRole);
        if (checkBox)
            clickCheckBox(c.row, c.field);
        else {
            grid.setCurrentIndex(i);
            grid.edit(i);
            EXPECT_EQ(grid.indexWidget(i), nullptr) << c.what;
        }
        EXPECT_EQ(i.data(Qt::EditRole), before) << c.what;
        EXPECT_EQ(q.state(), DataSetState::Browse) << c.what;
    }
    EXPECT_EQ(other("SELECT count(*) FROM grid_item WHERE marcado <> 0"), "0");
}

TEST_F(DataGridTest, ARefusedValueStaysAsItWasAndIsReported) {
    Query q;
    UpdateSql u;
    openWriteThrough(q, u);
    DataGrid& grid = showGrid(&q);
    grid.setCheckBoxColumn("marcado");
    // Set on the field itself, so the rule runs inside the assignment, before anything is posted.
    q.fieldByName("quantidade").onValidate = [](Field&, const QVariant& v) {
        if (v.toDouble() < 0) throw DbError("Quantidade deve ser positiva");
    };
    // The case passes Qt::Checked, which is 2, yet the rule compares with 1: the model must turn
    // the check state into the column's stored value before assigning it.
    q.fieldByName("marcado").onValidate = [](Field&, const QVariant& v) {
        if (v.toDouble() == 1) throw DbError(QString::fromUtf8("Registro não pode ser marcado"));
    };
    q.declareField("descricao").readOnly = true;

    struct Case {
        const char* field;
        QVariant value;
        int role;
        QString message;
    };
    const Case cases[] = {
        {"quantidade", "-5", Qt::EditRole, "Quantidade deve ser positiva"},
        {"quantidade", "abc", Qt::EditRole, QString::fromUtf8("'abc' não é um valor numérico válido")},
        {"descricao", "Outro", Qt::EditRole, "Field 'descricao' cannot be modified"},
        {"marcado", int(Qt::Checked), Qt::CheckStateRole, QString::fromUtf8("Registro não pode ser marcado")},
    };
    for (const Case& c : cases) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, c.message);
        const QModelIndex i = cell(4, c.field);
        const QVariant before = i.data(Qt::EditRole);
        // Calls the model directly, past the item flags and the editor, so the refusal has to come
        // from setData itself. It must report the error, return false and leave no edit open on
        // the record.
        EXPECT_FALSE(grid.model()->setData(i, c.value, c.role)) << c.field;
        EXPECT_EQ(i.data(Qt::EditRole), before) << c.field;
        EXPECT_EQ(q.state(), DataSetState::Browse) << c.field;
        // The query started on record 1, so a refused change still moves it to the row it was
        // meant for: row 4, record 5.
        EXPECT_EQ(q.recNo(), 5) << c.field;
    }
    // Id 5 still holds 5 x 1000 + 250.5 and an unmarked 0 in the table.
    EXPECT_EQ(other("SELECT quantidade || ' ' || marcado FROM grid_item WHERE id = 5"), "5250.5 0");
}

TEST_F(DataGridTest, MultiSelectionKeepsTheOrderOfSelection) {
    Query q;
    UpdateSql u;
    openCached(q, u);
    DataGrid& grid = showGrid(&q);
    grid.setMultiSelect(true);

    click(5);
    click(2, "descricao", Qt::ControlModifier);
    click(7, "descricao", Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{5, 2, 7}));
    // The query follows the row clicked last, row 7, and not the first one selected.
    EXPECT_EQ(q.recNo(), 8);

    struct Step {
        int ctrlClick;
        std::vector<int> order;
    };
    // From 5, 2, 7: a ctrl-click on 2 takes it out, a second one adds it again at the end, and one
    // on 5 leaves 7, 2. A row selected again does not get its old place back.
    const Step steps[] = {{2, {5, 7}}, {2, {5, 7, 2}}, {5, {7, 2}}};
    for (const Step& s : steps) {
        click(s.ctrlClick, "descricao", Qt::ControlModifier);
        EXPECT_EQ(grid.selectedRowsInSelectionOrder(), s.order) << "after ctrl-click on " << s.ctrlClick;
    }

    // Moving the query keeps the selection; removing a row renumbers the ones after it.
    q.first();
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{7, 2}));
    // The query is on record 1, so row 0 goes and the selected rows 7 and 2 become 6 and 1, still
    // in the order they were picked.
    q.deleteRecord();
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{6, 1}));

    grid.selectAll();
    // Nine rows are left. Those already selected keep their places at the front and the others
    // follow from top to bottom.
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{6, 1, 0, 2, 3, 4, 5, 7, 8}));

    // A plain click starts over.
    click(3);
    EXPECT_EQ(grid.selectedRowsInSelectionOrder(), (std::vector<int>{3}));
}

TEST_F(DataGridTest, PaintingHookColoursRowsAndTheSelectedRowStaysNavy) {
    Query q;
    q.sql() << "SELECT id, descricao FROM grid_item ORDER BY id";
    q.open();
    DataGrid& grid = showGrid(&q);
    const QColor yellow(255, 255, 128);
    std::set<int> seenSelected;
    // The hook sees each cell's option before it is drawn and may change it. It also notes which
    // rows are painted as selected, to check that against the current row.
    grid.paintCell = [&](int row, const QString& field, QStyleOptionViewItem& option) {
        if (option.state & QStyle::State_Selected) seenSelected.insert(row);
        if (field == "descricao" && row % 2 == 1) option.backgroundBrush = yellow;
    };
    // Wide enough that the short texts stay clear of the pixel sampled at the right end of the
    // cell.
    grid.setColumnWidth(grid.columnOf("descricao"), 200);

    struct Case {
        int current;
        int row;
        QColor colour;
    };
    const QColor navy(10, 36, 106);
    const QColor base = grid.palette().color(QPalette::Base);
    // Row 1 is the telling one: the hook makes it yellow, but while current it must be navy, and
    // it must turn yellow again once row 4 is current. Even rows keep the base colour.
    const Case cases[] = {
        {1, 0, base},   {1, 1, navy},   {1, 3, yellow}, {1, 4, base},
        {4, 1, yellow}, {4, 3, yellow}, {4, 4, navy},
    };
    for (const Case& c : cases) {
        q.setRecNo(c.current + 1);
        // Cleared after the move and just before the grab, so only this painting is counted.
        seenSelected.clear();
        const QImage image = grid.viewport()->grab().toImage();
        EXPECT_EQ(pixelIn(image, c.row, "descricao"), c.colour)
            << "row " << c.row << " with row " << c.current << " current";
        EXPECT_EQ(seenSelected, std::set<int>{c.current});
    }
}

TEST_F(DataGridTest, AHundredThousandRowsOpenReadingOnlyTheRowsShown) {
    Query q;
    q.sql() << "SELECT g AS id, 'Item ' || g AS descricao, g * 1.5 AS quantidade"
            << "FROM generate_series(1, 100000) g ORDER BY g";
    q.open();
    grid_ = std::make_unique<DataGrid>();
    auto* model = new CountingModel(grid_.get());
    // The counting model goes in before the query and before the grid is shown, so that rows read
    // while fitting the column widths are counted as well as those read for painting.
    grid_->setDataSetModel(model);
    grid_->resize(700, 400);
    grid_->setDataSet(&q);
    grid_->show();
    grid_->viewport()->grab();

    EXPECT_EQ(grid_->model()->rowCount(), 100000);
    ASSERT_FALSE(model->rowsRead.empty());
    EXPECT_EQ(*model->rowsRead.begin(), 0);
    // The rows read are kept in order, so the last is the highest. At 400 pixels the grid shows
    // far fewer than 60 rows; the limit leaves room for a few read beyond the edge.
    EXPECT_LT(*model->rowsRead.rbegin(), 60);

    // Forgets the first screen, so the checks below judge only the jump to the end, which must not
    // read the rows it passes over.
    model->rowsRead.clear();
    q.last();
    grid_->viewport()->grab();
    EXPECT_EQ(grid_->currentIndex().row(), 99999);
    ASSERT_FALSE(model->rowsRead.empty());
    EXPECT_EQ(*model->rowsRead.rbegin(), 99999);
    EXPECT_GT(*model->rowsRead.begin(), 99999 - 60);
    // Bounding the first and last row is not enough to show how much was read; the number of
    // different rows must be small too.
    EXPECT_LT(model->rowsRead.size(), 60u);
}

TEST_F(DataGridTest, QueryAndGridMayGoInEitherOrder) {
    {
        auto q = std::make_unique<Query>();
        q->sql() << "SELECT id, descricao FROM grid_item ORDER BY id";
        q->open();
        DataSource ds(q.get());
        DataGrid& grid = showGrid(nullptr);
        grid.setDataSource(&ds);
        EXPECT_EQ(grid.model()->rowCount(), 10);
        // The query dies while the data source and the grid still refer to it. The grid must drop
        // it and become an empty model, and the grab then makes it paint in that state.
        q.reset();
        EXPECT_EQ(grid.dataSet(), nullptr);
        EXPECT_EQ(grid.model()->rowCount(), 0);
        EXPECT_EQ(grid.model()->columnCount(), 0);
        grid.viewport()->grab();
    }
    Query q;
    q.sql() << "SELECT id, descricao FROM grid_item ORDER BY id";
    q.open();
    showGrid(&q);
    // Now the grid goes first. Moving, closing and reopening the query afterwards must not reach
    // the grid that is gone.
    grid_.reset();
    q.next();
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 10);
}

} // namespace
