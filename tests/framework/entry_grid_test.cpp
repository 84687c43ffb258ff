// The browse screen over a real table, as a derived screen builds it with its grid, its update
// statements and the detail editor its commands open: the commands under the session's rights,
// showing, ordering by a title click, the criteria kept between filters, the printed listing,
// and records created, changed and deleted through the editor, checked from another session.
#include "framework/criteria_filter.h"
#include "framework/detail_grid.h"
#include "framework/entry_grid.h"
#include "framework/listing_report.h"
#include "framework/preview.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/page_viewer.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "session/library_state.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// QString lives in the global namespace, and googletest finds PrintTo by looking in the namespace
// of the argument's type. Inside the unnamed namespace below it would not be found, and a failed
// comparison would not print its text this way.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Each string goes on its own indented line after a leading break, so two SQL lists in a failed
// comparison can be read against each other line by line.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "\n";
    for (const QString& s : l)
        *os << "    " << s.toStdString() << "\n";
}

using namespace platform::db;
using pcp::TF_DetailGrid5;
using pcp::TF_EntryGrid5;
using pcp::TF_FiltroGlobal2;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;

namespace ui = platform::ui;

namespace {

// Both markers are SQL comments, so the server ignores them and a list runs the same with or
// without them. The expected SQL in the tests compares them as whole lines, so a changed letter or
// space breaks the match.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// Tests rely on the shape of this list: entry 0 is the bare SELECT, nome is the second column, as
// nomes() reads it, and ordering by id gives Picanha, Alcatra, Cupim.
const QStringList kSql{"SELECT id, nome, peso, validade FROM eg_item", kWhere, kOrderBy, "ORDER BY id"};

// The server's messages reach the user as the server words them.
QString raised(const char* text, const char* function, int line) {
    return QString::fromUtf8("ERROR:  %1\nCONTEXT:  PL/pgSQL function %2() line %3 at RAISE")
        .arg(QString::fromUtf8(text), QString::fromLatin1(function))
        .arg(line);
}

// The editor of one item, bound to the browse screen's data source as derived editors are.
class ItemEditor : public TF_DetailGrid5 {
public:
    // The edit is bound to the source it is given, not to a query of its own, so what is typed
    // here goes into the record the browse screen's grid is showing.
    ItemEditor(DataSource& source, QWidget* parent) : TF_DetailGrid5(parent) {
        setWindowTitle(QStringLiteral("Item"));
        edtNome = new ui::DBEdit(this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->bind(&source, QStringLiteral("nome"));
        layout()->addWidget(edtNome);
        // The test of a new record expects the keyboard focus on this edit as soon as the editor
        // opens, before anything is clicked.
        FirstTabField = edtNome;
    }
    ui::DBEdit* edtNome;
};

// A small list of items with the commands a derived screen gives it.
class ItemBrowse : public TF_EntryGrid5 {
public:
    // Nothing is read from the server here: the query gets its text and stays closed until the
    // screen is shown. That lets a test set rights, hide buttons or queue messages between
    // construction and showing.
    explicit ItemBrowse(const QStringList& sql = kSql) {
        setWindowTitle(QStringLiteral("Itens"));
        resize(900, 400);
        MainTable.setSql(sql);
        // The three statements leave validade out, so saving through the editor cannot change it.
        // Update and delete find their row by :OLD_ID, the key, and not by the edited values.
        UPD_MainTable.insertSql = {"INSERT INTO eg_item (id, nome, peso) VALUES (:ID, :NOME, :PESO)"};
        UPD_MainTable.modifySql = {"UPDATE eg_item SET nome = :NOME, peso = :PESO WHERE id = :OLD_ID"};
        UPD_MainTable.deleteSql = {"DELETE FROM eg_item WHERE id = :OLD_ID"};
        // A new item takes the next number of its sequence.
        MainTable.afterInsert = [](Query& q) {
            // A query of its own fetches the number, as q is in the middle of its insert.
            // PostgreSQL does not take a sequence number back on rollback, so a new record that is
            // given up leaves a gap in the ids.
            Query next;
            next.setSql({"SELECT nextval('eg_item_seq')"});
            next.open();
            q.fieldByName("id").setValue(next.field(0).value());
        };
        // The pointer belongs to the base class, which uses it for printing, but the widget is a
        // child of the screen and Qt deletes it with the screen. A test may therefore set the
        // pointer to null without leaking the grid.
        Grid = new ui::DataGrid(this);
        Grid->setObjectName(QStringLiteral("Grid"));
        Grid->setDataSource(&DS_MainTable);
        layout()->addWidget(Grid);
        // The column's position is dropped and the field name passed on, because the name is what
        // ends up quoted after ORDER BY.
        connect(Grid, &ui::DataGrid::titleClicked, this,
                ui::guard([this](int, const QString& fieldName) { CliqueTitulo(Grid, fieldName); }));
        // One editor serves every command of the screen and shares its data source. It is made
        // once, so the tests can compare the dialog that opens with this pointer.
        Editor = new ItemEditor(DS_MainTable, this);
    }

    // The base class does the work and the count tells how often it was asked to. Showing the
    // screen also counts, so tests note the value before a step and compare the difference.
    void Ativa_Desativa_Botoes() override {
        TF_EntryGrid5::Ativa_Desativa_Botoes();
        ++ativacoes;
    }
    // The editor is handed MainTable itself, so the record it inserts is already a row of the grid
    // when the dialog closes and no reload is needed to see it.
    void B_NovoClick() override {
        TF_EntryGrid5::B_NovoClick();
        Editor->NovoRegistro(MainTable);
    }
    void B_AlteraClick() override {
        TF_EntryGrid5::B_AlteraClick();
        Editor->AlteraRegistro(MainTable);
    }
    // Called this way the editor asks for confirmation in a message and deletes without showing
    // its dialog; the last test step of the editor's life cycle counts the dialogs to prove it.
    void B_ExcluiClick() override {
        TF_EntryGrid5::B_ExcluiClick();
        Editor->ExcluiRegistro(MainTable, true, 0);
    }

    ItemEditor* Editor;
    int ativacoes = 0;
};

// The names of the query's rows, in its order.
QStringList nomes(const Query& q) {
    QStringList out;
    // A closed query and an open one without rows both give an empty list, so a test that cares
    // about the difference also checks isActive().
    if (!q.isActive()) return out;
    // Rows are read by number and the loop makes no call to move the current record, so looking at
    // the names between two steps leaves the screen where it was.
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, 1).toString();
    return out;
}

// The criteria rows as "CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2".
QStringList criteria(const Query& q) {
    QStringList out;
    if (!q.isActive()) return out;
    for (int row = 0; row < q.recordCount(); ++row) {
        // A null cell becomes an empty string but keeps its bar. A criterion with no second value
        // reads "E|nome|INICIADO|C|", with the bar at the end.
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.valueAt(row, c).toString();
        out << cells.join(u'|');
    }
    return out;
}

void addCriterion(Query& q, const char* conector, const char* campo, const char* operador,
                  const char* valor1) {
    // The row counts as a criterion once it is posted. VALOR2 is left unset, since the operators
    // used in these tests take one value.
    q.append();
    q.fieldByName("CONECTOR").setValue(QString::fromUtf8(conector));
    q.fieldByName("CAMPO").setValue(QString::fromUtf8(campo));
    q.fieldByName("OPERADOR").setValue(QString::fromUtf8(operador));
    q.fieldByName("VALOR1").setValue(QString::fromUtf8(valor1));
    q.post();
}

// Sends a real mouse click through the header, so the grid's own signal and the screen's
// connection to it are tested too, instead of calling the handler directly.
void clickTitle(ui::DataGrid* grid, const QString& fieldName) {
    const int column = grid->columnOf(fieldName);
    // A fatal assertion in a helper leaves the helper and not the test that called it. For an
    // unknown field no click is sent, the failure is recorded and the test goes on.
    ASSERT_GE(column, 0) << fieldName.toStdString();
    QHeaderView* header = grid->horizontalHeader();
    // The middle of the section is used because a press near its edge would take hold of the
    // resize handle. The viewport position allows for a grid that is scrolled sideways.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void focusColumn(ui::DataGrid* grid, const QString& fieldName) {
    // The cell is taken in row 0, so the list needs at least one record; the check after it
    // catches a grid that did not accept the index.
    grid->setCurrentIndex(grid->model()->index(0, grid->columnOf(fieldName)));
    ASSERT_EQ(grid->currentFieldName(), fieldName);
}

// Runs poppler's pdftotext and joins all white space, so the cells of a printed row can be matched
// as "1 Picanha 20". If the tool is missing, fails or takes over a minute the result is empty, and
// the searches in it fail.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Two sessions are at work. admin_ creates the data, sets the rights and checks results from
// outside, while host_ carries the application role and is the one the screens use through db_.
class EntryGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        admin_ = pcp::test::connect();
        // Leftovers of an earlier run are dropped first. The sequence starts at 10, clear of the
        // fixed ids 1 to 3, so a new record cannot collide with them. The trigger refuses two
        // names on purpose: deleting 'Fixo' and saving 'Recusado'.
        execSql(admin_.get(), R"sql(
            DROP TABLE IF EXISTS eg_item;
            DROP SEQUENCE IF EXISTS eg_item_seq;
            CREATE TABLE eg_item (id numeric PRIMARY KEY, nome varchar(30), peso numeric,
                                  validade timestamp(0));
            CREATE SEQUENCE eg_item_seq START 10;
            GRANT SELECT, INSERT, UPDATE, DELETE ON eg_item TO telva_user;
            GRANT USAGE ON SEQUENCE eg_item_seq TO telva_user;
            INSERT INTO eg_item VALUES (1, 'Picanha', 20, '2025-01-10'), (2, 'Alcatra', 35.5, NULL),
                                       (3, 'Cupim', 7.25, '2025-02-01');
            CREATE OR REPLACE FUNCTION eg_recusa() RETURNS numeric LANGUAGE plpgsql AS $$ BEGIN
              RAISE EXCEPTION 'Consulta recusada pelo servidor'; END $$;
            CREATE OR REPLACE FUNCTION eg_recusa_item() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
              IF TG_OP = 'DELETE' THEN IF OLD.nome = 'Fixo' THEN RAISE EXCEPTION 'Item fixo não pode ser excluído'; END IF; RETURN OLD; END IF;
              IF NEW.nome = 'Recusado' THEN RAISE EXCEPTION 'Nome recusado pelo servidor'; END IF; RETURN NEW; END $$;
            CREATE TRIGGER eg_item_recusa BEFORE INSERT OR UPDATE OR DELETE ON eg_item
              FOR EACH ROW EXECUTE FUNCTION eg_recusa_item();)sql");
        // The planner's own session, with the application role, as the host hands it over.
        host_ = pcp::test::connect("planejador1");
        // From here on the session has the role's rights, which is why the table and the sequence
        // were granted to it above. The user's name is asked for in this same session, since it is
        // the key of the rights row.
        execSql(host_.get(), "SET ROLE telva_user");
        usuario_ = queryValue(host_.get(), "SELECT telva.usuario()");
        // Without a rights row nothing is forbidden: the tests that skip setRights() expect every
        // command to follow the data alone. A row left by another test would turn commands off.
        execSql(admin_.get(), "DELETE FROM telva.direito_usuario WHERE usuario = '" + usuario_ + "'");
        db_.attach(host_.get());
    }
    // A test that stopped halfway may have left a transaction open. It is rolled back while the
    // connection is still attached, and only then is the connection given up.
    void TearDown() override {
        if (db_.inTransaction()) db_.rollback();
        db_.detach();
    }

    // A 1 takes the right away. The statement inserts or updates, so a test can call it again in a
    // loop and the new flags replace the old ones. It must run before the screen shows, which is
    // when the flags are read.
    void setRights(int noInsert, int noUpdate, int noDelete) {
        execSql(admin_.get(),
                "INSERT INTO telva.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('" +
                    usuario_ + "', " + std::to_string(noInsert) + ", " + std::to_string(noUpdate) + ", " +
                    std::to_string(noDelete) +
                    ") ON CONFLICT (usuario) DO UPDATE SET no_insert = EXCLUDED.no_insert, "
                    "no_update = EXCLUDED.no_update, no_delete = EXCLUDED.no_delete");
    }
    // What another session sees: only committed rows.
    std::string committed() {
        return queryValue(admin_.get(),
                          "SELECT coalesce(string_agg(id || ':' || nome, ', ' ORDER BY id), '<none>') "
                          "FROM eg_item");
    }
    // Qt gives the keyboard focus to a widget in the active window, so a test that types or looks
    // at the focus has to activate the dialog first.
    static void activate(QWidget& w) { QApplication::setActiveWindow(&w); }
    // Selecting the old text first makes the typed text replace it; without that, the new name
    // would be added to the one already there.
    static void type(ui::DBEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The connections stand before db_, and members are destroyed in reverse order, so both
    // outlive the Database that uses one of them.
    pcp::test::PgConnPtr admin_;
    pcp::test::PgConnPtr host_;
    std::string usuario_;
    Database db_{QStringLiteral("Data_Base")};
    // Messages and dialogs are answered by what was queued here beforehand. An expectation
    // therefore has to come before the click or the show that raises it, as that call does not
    // return until the dialog has ended.
    pcp::test::ScriptedMessages messages_;
    pcp::test::ScriptedModal modal_;
};

// For visible buttons, Novo needs an open list and the right, Altera and Imprime need records, and
// Exclui needs both. Altera does not depend on the right to update. The hidden cases show where
// the earlier state wins over these conditions.
TEST_F(EntryGridTest, RightsAndDataEnableTheRecordCommandsAndTheirMenuItems) {
    using Button = QToolButton* TF_EntryGrid5::*;
    struct Case {
        const char* name;
        int noInsert;
        int noDelete;
        bool rows;
        Button hidden; // hidden with the state hiddenEnabled before the screen shows
        bool hiddenEnabled;
        bool novo, altera, exclui, imprime;
    };
    // A hidden Exclui or Imprime keeps the state it had: "hidden Exclui stays on without the
    // right" expects it enabled although no_delete is 1. A hidden Novo still loses its state to a
    // missing right, and a hidden Altera to an empty list.
    const Case cases[] = {
        {"every right, records", 0, 0, true, nullptr, false, true, true, true, true},
        {"NO_INSERT, records", 1, 0, true, nullptr, false, false, true, true, true},
        {"NO_INSERT, empty", 1, 0, false, nullptr, false, false, false, false, false},
        {"NO_DELETE, records", 0, 1, true, nullptr, false, true, true, false, true},
        {"empty query", 0, 0, false, nullptr, false, true, false, false, false},
        {"hidden Exclui stays off", 0, 0, true, &TF_EntryGrid5::B_Exclui, false, true, true, false, true},
        {"hidden Exclui stays on without the right", 0, 1, true, &TF_EntryGrid5::B_Exclui, true, true, true,
         true, true},
        // Its menu item and Ins would still insert: hidden or not, it follows the right.
        {"hidden Novo follows NO_INSERT", 1, 0, false, &TF_EntryGrid5::B_Novo, true, false, false, false,
         false},
        {"hidden Altera goes off without records", 0, 0, false, &TF_EntryGrid5::B_Altera, true, true, false,
         false, false},
        {"hidden Imprime stays off with records", 0, 0, true, &TF_EntryGrid5::B_Print, false, true, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are written before the screen is made and shown, since the case is about what
        // it finds when it reads them.
        setRights(c.noInsert, 0, c.noDelete);
        // No id is below zero, so this list opens and has no rows. That differs from a list that
        // fails to open, where even Novo goes off.
        ItemBrowse s(c.rows ? kSql : QStringList{"SELECT id, nome, peso FROM eg_item WHERE id < 0"});
        // State and visibility are set before show(), because showing is what computes the
        // buttons; set afterwards they would hide the result under test.
        if (c.hidden) {
            (s.*c.hidden)->setEnabled(c.hiddenEnabled);
            (s.*c.hidden)->hide();
        }
        s.show();
        EXPECT_EQ(s.NO_Insert, c.noInsert == 1);
        EXPECT_FALSE(s.NO_Update);
        EXPECT_EQ(s.NO_Delete, c.noDelete == 1);
        EXPECT_EQ(s.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(s.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(s.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(s.B_Print->isEnabled(), c.imprime);
        // A disabled button also takes its command away from the menu.
        EXPECT_EQ(s.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(s.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(s.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(s.Imprime1->isEnabled(), c.imprime);
        // Filtering and leaving do not depend on rights or on records, so these two stay on in
        // every case of the table.
        EXPECT_TRUE(s.B_Filtro->isEnabled());
        EXPECT_TRUE(s.B_Sair->isEnabled());
        s.hide();
    }
}

// Uses a screen twice without making a new one, to show that the criteria are opened by showing
// and dropped by closing, not tied to the object's creation.
TEST_F(EntryGridTest, ShowingStartsWithoutCriteriaReadsTheRightsAndOpensTheList) {
    setRights(1, 1, 0);
    ItemBrowse s;
    EXPECT_TRUE(pcp::browseScreenCreated());
    // Criteria left over from an earlier showing.
    s.Q_Criterio_Filtro2.open();
    // If this row outlived the showing, the count of criteria checked below would be 1 instead of
    // 0.
    addCriterion(s.Q_Criterio_Filtro2, "E", "nome", "IGUAL", "Cupim");
    ASSERT_EQ(s.Q_Criterio_Filtro2.recordCount(), 1);
    EXPECT_FALSE(s.MainTable.isActive());

    s.show();
    activate(s);
    // A picture is written when PCP_SCREENSHOT_DIR names a folder. The result of saving is not
    // looked at, so a folder that cannot be written does not fail the test.
    if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
        s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("entry_grid.png"));
    EXPECT_TRUE(s.Q_Criterio_Filtro2.isActive());
    EXPECT_EQ(s.Q_Criterio_Filtro2.recordCount(), 0);
    EXPECT_TRUE(s.NO_Insert);
    EXPECT_TRUE(s.NO_Update);
    EXPECT_FALSE(s.NO_Delete);
    // All three names in id order also show that the left-over criterion for Cupim did not narrow
    // the list.
    EXPECT_EQ(nomes(s.MainTable), (QStringList{"Picanha", "Alcatra", "Cupim"}));
    EXPECT_EQ(s.Grid->model()->rowCount(), 3);
    EXPECT_FALSE(s.B_Novo->isEnabled());
    EXPECT_TRUE(s.B_Altera->isEnabled())
        << "without the right to update the editor shows the record read-only";
    EXPECT_TRUE(s.B_Exclui->isEnabled());
    EXPECT_TRUE(s.B_Print->isEnabled());
    EXPECT_FALSE(s.B_Pesquisa_Principal->isVisible());

    // Closing discards the criteria; showing again starts from none.
    s.B_Sair->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(s.Q_Criterio_Filtro2.isActive());
    // The same object is shown again, so this checks that its criteria come back open and empty
    // after a close.
    s.show();
    EXPECT_TRUE(s.Q_Criterio_Filtro2.isActive());
    EXPECT_EQ(s.Q_Criterio_Filtro2.recordCount(), 0);
}

TEST_F(EntryGridTest, AFailingListIsReportedAndTheScreenStillShows) {
    // The function raises as soon as it is evaluated, which happens for the first row; the table
    // must have rows for this list to fail.
    ItemBrowse s({"SELECT id, nome, peso FROM eg_item", kWhere, "WHERE eg_recusa() = 0"});
    messages_.expect(MessageKind::Error, raised("Consulta recusada pelo servidor", "eg_recusa", 2));
    s.show();
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.MainTable.isActive());
    // A list that could not be opened shows as an empty grid, and the screen stays usable enough
    // to try another filter.
    EXPECT_EQ(s.Grid->model()->rowCount(), 0);
    EXPECT_TRUE(s.Q_Criterio_Filtro2.isActive());
    // Nothing to add to, change, delete or print without a list.
    for (QToolButton* b : {s.B_Novo, s.B_Altera, s.B_Exclui, s.B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction* a : {s.Novo1, s.Altera1, s.Exclui1, s.Imprime1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(s.B_Filtro->isEnabled());
}

// The whole SQL is compared after each click: a missing marker is added, conditions already there
// stay in place, and the last line is the single ordering. Ordering by weight gives Cupim 7.25,
// Picanha 20, Alcatra 35.5.
TEST_F(EntryGridTest, ATitleClickLeavesOneOrderingAtTheEnd) {
    // The server folds an unquoted alias to small letters and keeps a quoted one, so PesoLiquido
    // arrives as pesoliquido and "Nome_Item" unchanged. As the ordering quotes the name, it must
    // use the server's spelling or the column is not found.
    const QString select =
        QStringLiteral("SELECT id, nome AS \"Nome_Item\", peso AS PesoLiquido FROM eg_item");
    struct Case {
        const char* what;
        QStringList sql;
        const char* clicked; // as the server spells it
        QStringList after;
        QStringList nomes;
    };
    const Case cases[] = {
        {"both markers",
         {select, kWhere, "WHERE peso > 1", kOrderBy, "ORDER BY id"},
         "Nome_Item",
         {select, kWhere, "WHERE peso > 1", kOrderBy, "ORDER BY \"Nome_Item\""},
         {"Alcatra", "Cupim", "Picanha"}},
        {"no marker",
         {select},
         "pesoliquido",
         {select, kWhere, kOrderBy, "ORDER BY \"pesoliquido\""},
         {"Cupim", "Picanha", "Alcatra"}},
        {"only the WHERE marker",
         {select, kWhere, "WHERE peso > 1"},
         "pesoliquido",
         {select, kWhere, "WHERE peso > 1", kOrderBy, "ORDER BY \"pesoliquido\""},
         {"Cupim", "Picanha", "Alcatra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemBrowse s(c.sql);
        s.show();
        clickTitle(s.Grid, QString::fromUtf8(c.clicked));
        EXPECT_EQ(s.MainTable.sql(), c.after);
        EXPECT_EQ(nomes(s.MainTable), c.nomes);
        // Counted after the first click, so the next comparison sees the refreshes of the second
        // click alone.
        const int shown = s.ativacoes;

        // Another title replaces the ordering: still one marker and one ORDER BY line.
        clickTitle(s.Grid, QStringLiteral("id"));
        EXPECT_EQ(s.ativacoes, shown + 1) << "after the reopening";
        // What is expected is the earlier SQL without its last line plus the new ordering: five
        // lines lose the fifth and gain another, and so stay five.
        EXPECT_EQ(s.MainTable.sql(), c.after.mid(0, c.after.size() - 1) + QStringList{"ORDER BY \"id\""});
        EXPECT_EQ(nomes(s.MainTable), (QStringList{"Picanha", "Alcatra", "Cupim"}));
        // An override cursor still set here would mean that the reopening left the waiting cursor
        // on.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        s.hide();
    }
}

TEST_F(EntryGridTest, AnOrderingTheServerRefusesIsReportedAndTheCursorComesBack) {
    // Two result columns are named id. The list opens without an ordering, but ORDER BY "id"
    // cannot tell them apart, so the error comes with the click and not with the showing.
    ItemBrowse s({"SELECT a.id, b.id, a.nome FROM eg_item a JOIN eg_item b ON b.id = a.id", kWhere});
    s.show();
    messages_.expect(MessageKind::Error,
                     "ERROR:  ORDER BY \"id\" is ambiguous\nLINE 4: ORDER BY \"id\"\n                 ^");
    // Checks that the commands were on before the click; otherwise finding them off afterwards
    // would prove nothing.
    ASSERT_TRUE(s.B_Altera->isEnabled());
    clickTitle(s.Grid, QStringLiteral("id"));
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(s.isVisible());
    // The list stayed closed: no command that needs it is left on, nor its menu item.
    EXPECT_FALSE(s.MainTable.isActive());
    for (QToolButton* b : {s.B_Novo, s.B_Altera, s.B_Exclui, s.B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction* a : {s.Novo1, s.Altera1, s.Exclui1, s.Imprime1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(EntryGridTest, AToolkitTitleClickFlipsTheFocusedColumnsDirection) {
    ItemBrowse s;
    s.show();
    struct Step {
        const char* focused;
        const char* line;
        QStringList nomes;
    };
    // The steps build on each other, as each starts from the SQL the one before left. The same
    // column again turns ASC into DESC and back, while another column starts at ASC. The first
    // step starts from "ORDER BY id", so nome begins ascending.
    const Step steps[] = {
        {"nome", R"(ORDER BY "nome" ASC)", {"Alcatra", "Cupim", "Picanha"}},
        {"nome", R"(ORDER BY "nome" DESC)", {"Picanha", "Cupim", "Alcatra"}},
        {"nome", R"(ORDER BY "nome" ASC)", {"Alcatra", "Cupim", "Picanha"}},
        {"peso", R"(ORDER BY "peso" ASC)", {"Cupim", "Picanha", "Alcatra"}},
        {"peso", R"(ORDER BY "peso" DESC)", {"Alcatra", "Picanha", "Cupim"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // The column is focused anew in every step because the list was reopened by the step
        // before.
        focusColumn(s.Grid, QString::fromUtf8(step.focused));
        // The column given is not the one used: the focused column is.
        s.CliqueTituloCxGrid(s.Grid, QStringLiteral("id"));
        EXPECT_EQ(s.MainTable.sql(), (QStringList{kSql[0], kWhere, kOrderBy, step.line}));
        EXPECT_EQ(nomes(s.MainTable), step.nomes);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(EntryGridTest, FilterCriteriaAreGivenBackUntilTheScreenCloses) {
    ItemBrowse s;
    s.show();
    // The last field, VALOR2, has no value, which leaves the bar at the end.
    const QStringList saved{"E|nome|INICIADO|C|"};
    // Opens the filter and acts in it; the dialog's result ends it.
    const auto filter = [&](const std::function<void(TF_FiltroGlobal2&)>& inDialog) {
        // The dialog's part is queued first, then the button is clicked. The click runs the
        // dialog, calls this function while it is open, and comes back after it has ended, so the
        // checks behind the click see the screen without a filter.
        modal_.expect([&](QDialog& d) {
            // A cast to a reference throws when some other dialog opened, which fails the test at
            // once instead of going on with a wrong object.
            auto& f = dynamic_cast<TF_FiltroGlobal2&>(d);
            EXPECT_EQ(s.F_FiltroGlobal2.data(), &f);
            EXPECT_EQ(f.parent(), &s);
            activate(f);
            inDialog(f);
            // The button clicked inside has already set the result, so it is handed on unchanged
            // and decides whether the screen takes the criteria.
            return d.result();
        });
        s.B_Filtro->click();
        EXPECT_TRUE(s.F_FiltroGlobal2.isNull()) << "released";
        EXPECT_TRUE(s.findChildren<TF_FiltroGlobal2*>().isEmpty());
    };

    filter([](TF_FiltroGlobal2& f) {
        EXPECT_EQ(criteria(f.Q_Criterio), QStringList{});
        addCriterion(f.Q_Criterio, "E", "nome", "INICIADO", "C");
        f.B_OK->click();
    });
    EXPECT_EQ(criteria(s.Q_Criterio_Filtro2), saved);
    EXPECT_EQ(nomes(s.MainTable), QStringList{"Cupim"});
    // The condition goes between the two markers and the ordering after them stays as it was.
    // INICIADO with the value C becomes a LIKE on 'C%', which of the three names fits Cupim.
    EXPECT_EQ(s.MainTable.sql(), (QStringList{kSql[0], kWhere, "WHERE ", R"(  "nome" LIKE 'C%' ESCAPE '')",
                                              kOrderBy, "ORDER BY id"}));

    // A cancelled filter keeps the saved criteria, whatever was changed in it.
    filter([&](TF_FiltroGlobal2& f) {
        EXPECT_EQ(criteria(f.Q_Criterio), saved);
        addCriterion(f.Q_Criterio, "OU", "nome", "IGUAL", "Picanha");
        f.B_Cancela->click();
    });
    EXPECT_EQ(criteria(s.Q_Criterio_Filtro2), saved);
    EXPECT_EQ(nomes(s.MainTable), QStringList{"Cupim"});

    // So does a refused criterion, whether the filter goes on or stops after its message.
    struct Refused {
        const char* campo;
        const char* valor;
        const char* message;
    };
    // One value is not a number for a numeric column and the other is a day February does not
    // have. Each takes its own path to its own message, and both must leave the saved criteria and
    // the list alone.
    const Refused refused[] = {
        {"peso", "muito", "Erro no Critério de Seleção!"},
        {"validade", "31/02/2025", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.campo);
        filter([&](TF_FiltroGlobal2& f) {
            EXPECT_EQ(criteria(f.Q_Criterio), saved);
            addCriterion(f.Q_Criterio, "E", r.campo, "IGUAL", r.valor);
            // The message is queued before OK is clicked, because it is raised while the click is
            // still being handled.
            messages_.expect(MessageKind::Error, QString::fromUtf8(r.message));
            f.B_OK->click();
        });
        EXPECT_TRUE(messages_.allAnswered());
        EXPECT_EQ(criteria(s.Q_Criterio_Filtro2), saved);
        EXPECT_EQ(nomes(s.MainTable), QStringList{"Cupim"});
    }

    filter([&](TF_FiltroGlobal2& f) {
        EXPECT_EQ(criteria(f.Q_Criterio), saved);
        // The filter is moved to its last row first, so the new criterion follows the saved one;
        // the order matters because OU joins it to what stands before.
        f.Q_Criterio.last();
        addCriterion(f.Q_Criterio, "OU", "nome", "IGUAL", "Picanha");
        f.B_OK->click();
    });
    EXPECT_EQ(criteria(s.Q_Criterio_Filtro2), (QStringList{"E|nome|INICIADO|C|", "OU|nome|IGUAL|Picanha|"}));
    // The list keeps its own order: Picanha has id 1 and comes before Cupim with id 3, although
    // its criterion was added second.
    EXPECT_EQ(nomes(s.MainTable), (QStringList{"Picanha", "Cupim"}));

    // Closed, the screen forgets them; the next filter starts without criteria.
    s.B_Sair->click();
    EXPECT_FALSE(s.Q_Criterio_Filtro2.isActive());
    s.show();
    filter([](TF_FiltroGlobal2& f) {
        EXPECT_EQ(criteria(f.Q_Criterio), QStringList{});
        f.B_Cancela->click();
    });
    EXPECT_EQ(criteria(s.Q_Criterio_Filtro2), QStringList{});
}

TEST_F(EntryGridTest, PrintPreviewsTheGridsColumnsUnderTheScreensCaption) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ItemBrowse s;
    auto column = [](const char* field, const char* title, int width) {
        ui::GridColumn c;
        c.fieldName = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    // The titles differ from the field names, so the listing can show that it takes its headings
    // from the grid and not from the query.
    s.Grid->setColumns(
        {column("id", "Código", 60), column("nome", "Descrição", 180), column("peso", "Peso", 80)});
    s.show();
    const QString pdf = dir.filePath("listagem.pdf");
    modal_.expect([&](QDialog& d) {
        auto& preview = dynamic_cast<pcp::TF_Preview&>(d);
        auto* listing = dynamic_cast<pcp::TF_Listagem5*>(preview.ppViewer1->report());
        EXPECT_NE(listing, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // listing is recorded above and the dialog is ended here before the pointer is used.
        if (!listing) return int(QDialog::Rejected);
        // The heading is "Listagem " followed by the screen's window title, here Itens.
        EXPECT_EQ(listing->QRLabel1->text, "Listagem Itens");
        // The listing reads the screen's own query and not a copy, so what is printed has the
        // filter and the ordering the user sees.
        EXPECT_EQ(listing->dataSet, &s.MainTable);
        QStringList columns;
        for (const auto& c : listing->columns())
            columns << c.fieldName + "=" + c.title;
        EXPECT_EQ(columns, (QStringList{"id=Código", "nome=Descrição", "peso=Peso"}));
        // The file is written while the preview is open, as the listing is reached through its
        // viewer and is not kept by the test.
        listing->writePdf(pdf);
        return int(QDialog::Rejected);
    });
    // The menu item clicks the button.
    s.Imprime1->trigger();
    // Stops here if no preview opened, since there would be no file to read back.
    ASSERT_EQ(modal_.count(), 1);
    const QString text = pdfText(pdf);
    for (const char* shown :
         {"Listagem Itens", "Código Descrição Peso", "1 Picanha 20", "2 Alcatra 35,5", "3 Cupim 7,25"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // A screen without a grid to print prints nothing.
    s.Grid = nullptr;
    // The grid still exists as a child of the screen; with the pointer empty the click returns
    // without a dialog, so the count stays at 1.
    s.B_Print->click();
    EXPECT_EQ(modal_.count(), 1);
}

TEST_F(EntryGridTest, NewChangedAndDeletedThroughTheEditor) {
    // Emptied from the other session before the screen is shown, so the list starts without
    // records and the first commands checked are those of an empty list.
    execSql(admin_.get(), "DELETE FROM eg_item");
    ItemBrowse s;
    s.show();
    activate(s);
    const auto commands = [&] {
        return std::vector<bool>{s.B_Novo->isEnabled(), s.B_Altera->isEnabled(), s.B_Exclui->isEnabled(),
                                 s.B_Print->isEnabled()};
    };
    // The order is Novo, Altera, Exclui, Imprime. An empty list leaves the first one on; a single
    // record turns on the rest.
    const std::vector<bool> empty{true, false, false, false}, filled{true, true, true, true};
    EXPECT_EQ(commands(), empty);

    // "&Novo": a new record typed in the editor and saved.
    int before = s.ativacoes;
    modal_.expect([&](QDialog& d) {
        EXPECT_EQ(&d, s.Editor);
        activate(d);
        // The record is already being inserted when the dialog appears, so the typing goes into
        // the new row.
        EXPECT_EQ(s.MainTable.state(), DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), s.Editor->edtNome);
        // The keys go to the edit without focusing it first, because the check before has shown
        // that the editor did so itself.
        QTest::keyClicks(s.Editor->edtNome, "Picanha");
        s.Editor->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    s.B_Novo->click();
    // The sequence starts at 10. Seen from the other session, the row also proves that saving
    // committed it.
    EXPECT_EQ(committed(), "10:Picanha");
    EXPECT_EQ(s.MainTable.state(), DataSetState::Browse);
    EXPECT_EQ(s.Grid->model()->rowCount(), 1);
    // One refresh for the whole insert. More would mean the buttons are computed at steps in
    // between, and none would leave Altera off with a record in the list.
    EXPECT_EQ(s.ativacoes, before + 1) << "after the post";
    EXPECT_EQ(commands(), filled);
    EXPECT_TRUE(s.Altera1->isEnabled());

    // "&Altera": the same record changed.
    before = s.ativacoes;
    modal_.expect([&](QDialog& d) {
        activate(d);
        EXPECT_EQ(s.MainTable.state(), DataSetState::Edit);
        EXPECT_EQ(s.Editor->edtNome->text(), "Picanha");
        type(s.Editor->edtNome, "Picanha maturada");
        s.Editor->B_Grava->click();
        return d.result();
    });
    s.B_Altera->click();
    EXPECT_EQ(committed(), "10:Picanha maturada");
    EXPECT_EQ(nomes(s.MainTable), QStringList{"Picanha maturada"});
    EXPECT_EQ(s.ativacoes, before + 1);
    EXPECT_EQ(commands(), filled);

    // "&Exclui": nothing without a yes, then deleted.
    const QString question = QString::fromUtf8("Deseja excluir registro?");
    // The No comes first, so the same record is still there for the Yes that follows.
    messages_.expect(MessageKind::Confirmation, question, ui::mrNo);
    s.B_Exclui->click();
    EXPECT_EQ(committed(), "10:Picanha maturada");
    EXPECT_EQ(commands(), filled);
    before = s.ativacoes;
    messages_.expect(MessageKind::Confirmation, question, ui::mrYes);
    s.B_Exclui->click();
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(committed(), "<none>");
    EXPECT_TRUE(s.MainTable.isEmpty());
    EXPECT_EQ(s.ativacoes, before + 1) << "after the delete";
    EXPECT_EQ(commands(), empty);
    EXPECT_FALSE(s.Exclui1->isEnabled());
    // The changes are all committed and no transaction stays open that would hold locks against
    // other sessions.
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_EQ(modal_.count(), 2) << "deleting shows no editor";
}

// The list's changes are reverted when the server refuses them: the commands follow what is
// left, the last record back or the new one gone.
TEST_F(EntryGridTest, CommandsFollowTheListWhenTheServerRefusesAChange) {
    // The row can be inserted because the trigger refuses 'Fixo' on deletion and not on insertion.
    execSql(admin_.get(), "DELETE FROM eg_item; INSERT INTO eg_item (id, nome) VALUES (5, 'Fixo')");
    ItemBrowse s;
    s.show();
    activate(s);
    // The messages are queued in the order they come: the question, then the server's refusal
    // after the Yes.
    messages_.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja excluir registro?"), ui::mrYes);
    messages_.expect(MessageKind::Error, raised("Item fixo não pode ser excluído", "eg_recusa_item", 2));
    s.B_Exclui->click();
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(committed(), "5:Fixo");
    // The row had left the list when the deletion was tried; it is back, and with it the commands
    // that need a record.
    EXPECT_EQ(nomes(s.MainTable), QStringList{"Fixo"});
    for (QToolButton* b : {s.B_Altera, s.B_Exclui, s.B_Print})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // TRUNCATE needs the table to itself, so it would wait here if the refused deletion had left
    // the screen's transaction open.
    execSql(admin_.get(), "TRUNCATE eg_item"); // the trigger would keep the fixed item
    // The screen cannot know what another session removed until its query is opened again. Opening
    // it is enough to refresh the commands, with no new showing.
    s.MainTable.close();
    s.MainTable.open();
    ASSERT_FALSE(s.B_Altera->isEnabled());
    modal_.expect([&](QDialog& d) {
        activate(d);
        QTest::keyClicks(s.Editor->edtNome, "Recusado");
        messages_.expect(MessageKind::Error, raised("Nome recusado pelo servidor", "eg_recusa_item", 3));
        s.Editor->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        // Given up: the new record goes.
        messages_.expect(MessageKind::Confirmation,
                         QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        // Leaving with unsaved data asks first. The No cancels the insert, so the row disappears
        // from the list and nothing reaches the table.
        s.Editor->B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    s.B_Novo->click();
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(committed(), "<none>");
    EXPECT_TRUE(s.MainTable.isEmpty());
    for (QToolButton* b : {s.B_Altera, s.B_Exclui, s.B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The list is open though empty, and the right to insert is there, so a new attempt can be
    // made.
    EXPECT_TRUE(s.B_Novo->isEnabled());
}

} // namespace
