// The detail editor over a caller's query of a real table: the order of a new record's steps,
// saving and deleting in a transaction with their failures, the closing question, the
// read-only view and its saved states, the view mode, the rights refusals and the title click.
#include "framework/detail_grid.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/tool_button.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace platform::db;
using pcp::TF_DetailGrid5;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;
using Log = std::vector<std::string>;

namespace ui = platform::ui;

namespace {

// The server's messages reach the user as the server words them.
QString raised(const char* text) {
    // PostgreSQL words a raised error this way, with the function and line in its context. The
    // line is 1 because the body of dg_recusa() is sent as one piece of text with no line breaks.
    return QString::fromUtf8("ERROR:  %1\nCONTEXT:  PL/pgSQL function dg_recusa() line 1 at RAISE")
        .arg(QString::fromUtf8(text));
}

// A grid of a class of its own: the read-only view leaves it alone.
class OtherGrid : public ui::DataGrid {
public:
    using ui::DataGrid::DataGrid;
};

// A small item editor as a derived screen builds one.
class ItemEditor : public TF_DetailGrid5 {
public:
    // The log is held by reference and must outlive the editor, so the tests declare it first. The
    // fields are bound to the query here, before a record command is called with it.
    ItemEditor(Query& q, Log& log) : source(&q), log_(log) {
        setWindowTitle(QStringLiteral("Item"));
        auto* body = new QWidget(this);
        auto* column = new QVBoxLayout(body);
        edtId = new ui::DBEdit(body);
        edtId->setObjectName(QStringLiteral("edtId"));
        edtId->bind(&source, QStringLiteral("id"));
        edtNome = new ui::DBEdit(body);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->bind(&source, QStringLiteral("nome"));
        edtNome->onExit = [this] { log_.push_back("exit"); };
        Memo = new QPlainTextEdit(body);
        Lookup = new ui::ToolButton(body);
        Lookup->setText(QStringLiteral("..."));
        PlainButton = new QToolButton(body);
        Grade = new ui::DataGrid(body);
        Outra = new OtherGrid(body);
        for (QWidget* w :
             std::initializer_list<QWidget*>{edtId, edtNome, Memo, Lookup, PlainButton, Grade, Outra})
            column->addWidget(w);
        layout()->addWidget(body);
        // The id comes first in the layout, so the focus on the name at opening shows that this
        // setting was followed.
        FirstTabField = edtNome;
    }

    DataSource source;
    ui::DBEdit* edtId;
    ui::DBEdit* edtNome;
    QPlainTextEdit* Memo;
    // Lookup is of the class that the read-only view switches off, while PlainButton is a bare
    // QToolButton that it leaves alone. Grade and Outra make the same pair for grids.
    ui::ToolButton* Lookup;
    QToolButton* PlainButton;
    ui::DataGrid* Grade;
    OtherGrid* Outra;

protected:
    // Each override calls the base first, so a log entry means that the base step is already done.
    // For FormClose() the entry tells what the base decided.
    void FormShow() override {
        TF_DetailGrid5::FormShow();
        log_.push_back("FormShow");
    }
    void FormActivate() override {
        TF_DetailGrid5::FormActivate();
        log_.push_back("FormActivate");
    }
    void FormClose(bool& CanClose) override {
        TF_DetailGrid5::FormClose(CanClose);
        log_.push_back(CanClose ? "close" : "stays open");
    }

private:
    Log& log_;
};

// Two sessions work on one database: the editor uses host_, while admin_ sets up the data and sees
// just what host_ has committed. That difference lets the tests tell a statement that ran from one
// that was committed.
class DetailGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        admin_ = pcp::test::connect();
        host_ = pcp::test::connect();
        // Rights are stored by login, so the name is asked of the session under test.
        usuario_ = queryValue(host_.get(), "SELECT telva.usuario()");
        // The trigger gives the tests failures on the server when they want them: the name
        // 'Recusado' is refused on insert and update, and the record 'Fixo' on delete. Emptying
        // the rights table lets each test start without restrictions.
        execSql(admin_.get(),
                "DROP TABLE IF EXISTS dg_item; DROP TABLE IF EXISTS dg_log;"
                "CREATE TABLE dg_item (id numeric PRIMARY KEY, nome varchar(30));"
                "CREATE TABLE dg_log (texto varchar(30));"
                "INSERT INTO dg_item VALUES (1, 'Beta'), (2, 'Alfa'), (3, 'Fixo');"
                "CREATE OR REPLACE FUNCTION dg_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                "  IF TG_OP = 'DELETE' THEN"
                "    IF OLD.nome = 'Fixo' THEN RAISE EXCEPTION 'Item fixo não pode ser excluído'; END IF;"
                "    RETURN OLD;"
                "  END IF;"
                "  IF NEW.nome = 'Recusado' THEN RAISE EXCEPTION 'Nome recusado pelo servidor'; END IF;"
                "  RETURN NEW;"
                " END $$;"
                "CREATE TRIGGER dg_item_recusa BEFORE INSERT OR UPDATE OR DELETE ON dg_item"
                " FOR EACH ROW EXECUTE FUNCTION dg_recusa();"
                "DELETE FROM telva.direito_usuario");
        db_.attach(host_.get());
        q_.setSql({"SELECT id, nome FROM dg_item", "ORDER BY id"});
        // A post stays in the query's cache until the updates are applied, so posted, applied and
        // committed are three separate states, and the tests tell them apart.
        q_.cachedUpdates = true;
        u_.insertSql = {"INSERT INTO dg_item (id, nome) VALUES (:ID, :NOME)"};
        // OLD_ID carries the id from before the edit, so the statement matches the row as it is
        // stored.
        u_.modifySql = {"UPDATE dg_item SET nome = :NOME WHERE id = :OLD_ID"};
        u_.deleteSql = {"DELETE FROM dg_item WHERE id = :OLD_ID"};
        q_.updateObject = &u_;
        q_.open();
    }
    // A test that failed half way may leave a transaction open; it is undone before the database
    // is detached.
    void TearDown() override {
        q_.close();
        if (db_.inTransaction()) db_.rollback();
        db_.detach();
    }

    // Rights of the session's login, as pkg_telva reads them.
    void setRights(int noInsert, int noUpdate, int noDelete) {
        // A 1 takes the right away. The row is inserted or, on a later call for the same login,
        // overwritten, so a test may change the rights between two openings. It is written through
        // admin_, outside any transaction the editor's session has open.
        execSql(admin_.get(), "INSERT INTO telva.direito_usuario (usuario, no_insert, no_update, no_delete) "
                              "VALUES ('" +
                                  usuario_ + "', " + std::to_string(noInsert) + ", " +
                                  std::to_string(noUpdate) + ", " + std::to_string(noDelete) +
                                  ") ON CONFLICT (usuario) DO UPDATE SET no_insert = EXCLUDED.no_insert, "
                                  "no_update = EXCLUDED.no_update, no_delete = EXCLUDED.no_delete");
    }
    // What another session sees: only committed data.
    std::string committed(const std::string& sql) { return queryValue(admin_.get(), sql); }
    std::string nomeCommitted(int id) {
        return committed("SELECT coalesce(max(nome), '<none>') FROM dg_item WHERE id = " +
                         std::to_string(id));
    }
    // What this session sees, its open transaction included.
    QString inSession(const QString& sql) {
        // A query of its own leaves q_ with its state and cache untouched, even when this is
        // called in the middle of a post.
        Query q;
        q.setSql({sql});
        q.open();
        return q.field(0).asString();
    }

    static void activate(QDialog& d) { QApplication::setActiveWindow(&d); }
    // Replaces the whole text but does not leave the field, so the value is still in the editor
    // when the test clicks a button next.
    static void type(ui::DBEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    pcp::test::PgConnPtr admin_;
    pcp::test::PgConnPtr host_;
    std::string usuario_;
    Database db_{QStringLiteral("Data_Base")};
    Query q_;
    UpdateSql u_;
    pcp::test::ScriptedMessages messages_;
    pcp::test::ScriptedModal modal_;
};

TEST_F(DetailGridTest, NewRecordRunsInTheOrderDerivedScreensRelyOn) {
    // Just deleting is refused. That does not stop the insert, and it gives afterInsert a flag
    // that shows whether the rights were read by then.
    setRights(0, 0, 1);
    Log log;
    ItemEditor ed(q_, log);
    q_.afterInsert = [&](Query& q) {
        log.push_back("afterInsert");
        EXPECT_TRUE(ed.NO_Delete) << "rights are read before the record is inserted";
        EXPECT_EQ(q.state(), DataSetState::Insert);
        // The id has to be filled in here, because the user script types the name alone and the
        // primary key may not be null.
        q.fieldByName("id").setValue(7);
    };
    q_.beforePost = [&](Query&) {
        log.push_back("beforePost");
        // At this point the record has not reached even the session's own transaction.
        EXPECT_EQ(inSession("SELECT count(*) FROM dg_item WHERE id = 7"), "0");
    };
    ed.OnCommit = [&](bool deleting) {
        log.push_back(deleting ? "OnCommit(true)" : "OnCommit(false)");
        EXPECT_EQ(inSession("SELECT nome FROM dg_item WHERE id = 7"), "Gama")
            << "the insert statement ran first";
        EXPECT_EQ(nomeCommitted(7), "<none>") << "not committed yet";
    };
    modal_.expect([&](QDialog& d) {
        activate(d);
        log.push_back("user");
        if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
            d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("detail_grid.png"));
        EXPECT_EQ(QApplication::focusWidget(), ed.edtNome) << "FormShow focuses FirstTabField";
        QTest::keyClicks(ed.edtNome, "Gama");
        ed.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(nomeCommitted(7), "Gama") << "committed before the screen closed";
        return d.result();
    });
    ed.NovoRegistro(q_);
    log.push_back("caller");

    // The record is inserted before the screen shows, the field is left before the post, and
    // OnCommit comes after the insert statement but before the commit. The caller goes on once the
    // screen has closed. Code hung on any of these points depends on the others having run, so a
    // change of order has to fail here.
    EXPECT_EQ(log, (Log{"afterInsert", "FormShow", "FormActivate", "user", "exit", "beforePost",
                        "OnCommit(false)", "close", "caller"}));
    EXPECT_EQ(q_.state(), DataSetState::Browse);
    EXPECT_FALSE(q_.updatesPending());
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_EQ(q_.fieldByName("nome").asString(), "Gama");
}

TEST_F(DetailGridTest, FailedSaveKeepsTheScreenOpenAndRollsBackTheWholeTransaction) {
    Log log;
    ItemEditor ed(q_, log);
    q_.afterInsert = [](Query& q) { q.fieldByName("id").setValue(8); };
    bool rejectInBeforePost = true;
    // Refuses a missing name before the post, so at this stage no statement for the record has
    // been sent.
    q_.beforePost = [&](Query& q) {
        if (rejectInBeforePost && q.fieldByName("nome").isNull())
            throw DbError(QString::fromUtf8("Informe o nome!"));
    };
    // The caller's own pending write shares the session's transaction.
    db_.startTransaction();
    Query callerWrite;
    callerWrite.setSql({"INSERT INTO dg_log VALUES ('do chamador')"});
    // Goes out in the transaction opened just above, so it stands for work the caller has not
    // committed yet.
    callerWrite.execSql();

    modal_.expect([&](QDialog& d) {
        activate(d);
        // A before-post refusal: still inserting, nothing written, transaction undone.
        messages_.expect(MessageKind::Error, QString::fromUtf8("Informe o nome!"));
        ed.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(q_.state(), DataSetState::Insert);
        EXPECT_FALSE(db_.inTransaction());
        EXPECT_EQ(committed("SELECT count(*) FROM dg_log"), "0")
            << "the caller's write went with the rollback";

        // The insert statement fails on the server: the record goes back to what the save began
        // with, a new record being typed, nothing of it cached.
        db_.startTransaction();
        // The rollback took the first write, so it is repeated in a new transaction to test the
        // second kind of failure.
        callerWrite.execSql();
        type(ed.edtNome, "Recusado");
        messages_.expect(MessageKind::Error, raised("Nome recusado pelo servidor"));
        ed.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(q_.state(), DataSetState::Insert);
        EXPECT_FALSE(q_.updatesPending());
        // The typed name survives the failure, so the user can correct it and need not start the
        // record again.
        EXPECT_EQ(q_.fieldByName("nome").asString(), "Recusado");
        EXPECT_FALSE(db_.inTransaction());
        EXPECT_EQ(nomeCommitted(8), "<none>");
        EXPECT_EQ(committed("SELECT count(*) FROM dg_log"), "0");

        // Corrected, the same record is inserted.
        type(ed.edtNome, "Delta");
        ed.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.NovoRegistro(q_);
    EXPECT_EQ(nomeCommitted(8), "Delta");
    // Three records from the setup and the new one: the two failed tries left no extra copy in the
    // list.
    EXPECT_EQ(q_.recordCount(), 4);
    EXPECT_FALSE(q_.updatesPending());
}

TEST_F(DetailGridTest, ARecordLeftUnsavedIsDiscardedAndNoLaterSaveCommitsIt) {
    Log log;
    ItemEditor ed(q_, log);
    q_.afterInsert = [](Query& q) { q.fieldByName("id").setValue(8); };
    // Without the right to update "&Sair" asks nothing: the refused record was left posted in
    // the list's cache.
    setRights(0, 1, 0);
    modal_.expect([&](QDialog& d) {
        activate(d);
        type(ed.edtNome, "Recusado");
        messages_.expect(MessageKind::Error, raised("Nome recusado pelo servidor"));
        ed.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        ed.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.NovoRegistro(q_);
    EXPECT_TRUE(messages_.allAnswered());
    // Leaving the screen drops the refused record from the cache as well; otherwise the next save
    // of the list would send it again.
    EXPECT_FALSE(q_.updatesPending());
    EXPECT_EQ(q_.recordCount(), 3);
    EXPECT_EQ(q_.state(), DataSetState::Browse);

    // The next save of the list writes its own record only.
    setRights(0, 0, 0);
    // AlteraRegistro() works on the current record, so after a failed locate() the test would
    // change another one; hence the fatal check.
    ASSERT_TRUE(q_.locate("id", 1));
    modal_.expect([&](QDialog& d) {
        activate(d);
        type(ed.edtNome, "Beta 2");
        ed.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.AlteraRegistro(q_);
    EXPECT_EQ(nomeCommitted(1), "Beta 2");
    EXPECT_EQ(nomeCommitted(8), "<none>");
    EXPECT_FALSE(q_.updatesPending());
}

TEST_F(DetailGridTest, AnOpeningThatCachesNothingLeavesTheCallersChangesAlone) {
    Log log;
    ItemEditor ed(q_, log);
    ASSERT_TRUE(q_.locate("id", 2));
    q_.edit();
    q_.fieldByName("nome").setValue("Alfa do chamador");
    // Posted but not applied: the caller's change waits in the cache while the editor opens for a
    // new record.
    q_.post();
    setRights(0, 1, 0);
    q_.afterInsert = [](Query& q) { q.fieldByName("id").setValue(9); };
    modal_.expect([&](QDialog& d) {
        type(ed.edtNome, "Nunca gravado");
        ed.B_Sair->click();
        return d.result();
    });
    ed.NovoRegistro(q_);
    EXPECT_EQ(q_.recordCount(), 3);
    // Dropping the new record must not be done by clearing the whole cache, or the caller's change
    // to record 2 would be lost with it.
    EXPECT_TRUE(q_.updatesPending());
    ASSERT_TRUE(q_.locate("id", 2));
    EXPECT_EQ(q_.fieldByName("nome").asString(), "Alfa do chamador");
}

TEST_F(DetailGridTest, ACallerThatTakesARefusedChangeBackGetsTheRecordBackAsTypedAndNoOtherInEditing) {
    Log log;
    ItemEditor ed(q_, log);
    // A caller that writes each post at once and drops what the server refused.
    q_.afterPost = [](Query& q) {
        // On success the cached change is marked as written. On a refusal it is taken back, and
        // throwing again lets the save know that the post failed.
        try {
            q.applyUpdates();
        } catch (...) {
            q.cancelUpdates();
            throw;
        }
        q.commitUpdates();
    };
    q_.afterInsert = [](Query& q) { q.fieldByName("id").setValue(8); };
    modal_.expect([&](QDialog& d) {
        activate(d);
        type(ed.edtNome, "Recusado");
        messages_.expect(MessageKind::Error, raised("Nome recusado pelo servidor"));
        ed.B_Grava->click();
        // Whatever the caller's after-post did, the save puts the new record back as typed.
        EXPECT_EQ(q_.state(), DataSetState::Insert);
        EXPECT_EQ(q_.fieldByName("nome").asString(), "Recusado");
        // Three stored records and the one being typed. After the answer No the typed one goes and
        // three are left.
        EXPECT_EQ(q_.recordCount(), 4);
        messages_.expect(MessageKind::Confirmation,
                         QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        ed.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(q_.recordCount(), 3);
        return d.result();
    });
    ed.NovoRegistro(q_);
    // The caller's cancel moves the query off the refused record, so this makes sure no stored
    // record took the typed text: each still reads as the database has it.
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(q_.locate("id", id));
        EXPECT_EQ(q_.fieldByName("nome").asString(), QString::fromStdString(nomeCommitted(id)));
    }
    EXPECT_EQ(nomeCommitted(8), "<none>");
}

TEST_F(DetailGridTest, SavingCommitsTheTransactionTheCallerHadOpen) {
    Log log;
    ItemEditor ed(q_, log);
    db_.startTransaction();
    Query callerWrite;
    callerWrite.setSql({"INSERT INTO dg_log VALUES ('do chamador')"});
    callerWrite.execSql();
    q_.first();
    modal_.expect([&](QDialog& d) {
        type(ed.edtNome, "Beta 2");
        ed.B_Grava->click();
        return d.result();
    });
    ed.AlteraRegistro(q_);
    EXPECT_EQ(nomeCommitted(1), "Beta 2");
    // The commit covers the whole transaction, so the caller's row in dg_log becomes permanent
    // together with the record.
    EXPECT_EQ(committed("SELECT count(*) FROM dg_log"), "1");
    EXPECT_FALSE(db_.inTransaction());
}

TEST_F(DetailGridTest, DeleteAsksOrTakesTheGivenAnswer) {
    struct Case {
        const char* name;
        bool pergunta;
        int retorno;
        int answer; // to the question, when asked
        bool deleted;
    };
    // retorno is the answer used when nothing is asked. In the asked cases it is the opposite of
    // the user's answer, which shows that the user's answer wins.
    const Case cases[] = {
        {"not asked, yes", false, ui::mrYes, 0, true},
        {"not asked, no", false, ui::mrNo, 0, false},
        {"asked, yes", true, ui::mrNo, ui::mrYes, true},
        {"asked, no", true, ui::mrYes, ui::mrNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Record 9 is deleted first because the cases that end in No leave it in the table, and
        // its key would clash.
        execSql(admin_.get(), "DELETE FROM dg_item WHERE id = 9; INSERT INTO dg_item VALUES (9, 'Nove')");
        q_.close();
        q_.open();
        ASSERT_TRUE(q_.locate("id", 9));
        Log log;
        ItemEditor ed(q_, log);
        std::vector<bool> commits;
        ed.OnCommit = [&](bool deleting) {
            commits.push_back(deleting);
            EXPECT_EQ(nomeCommitted(9), "Nove") << "OnCommit runs before the commit";
        };
        if (c.pergunta)
            messages_.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja excluir registro?"),
                             c.answer);
        ed.ExcluiRegistro(q_, c.pergunta, c.retorno);
        EXPECT_TRUE(messages_.allAnswered());
        EXPECT_EQ(nomeCommitted(9), c.deleted ? "<none>" : "Nove");
        EXPECT_EQ(q_.recordCount(), c.deleted ? 3 : 4);
        // OnCommit runs once, with true, for a delete that goes through, and not at all for a
        // declined one.
        EXPECT_EQ(commits, c.deleted ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(q_.updatesPending());
        EXPECT_FALSE(db_.inTransaction());
        EXPECT_EQ(modal_.count(), 0) << "deleting shows no screen";
    }
}

TEST_F(DetailGridTest, FailedDeleteDiscardsEveryCachedChange) {
    Log log;
    ItemEditor ed(q_, log);
    ASSERT_TRUE(q_.locate("id", 1));
    q_.edit();
    q_.fieldByName("nome").setValue("Beta alterado");
    q_.post();
    ASSERT_TRUE(q_.locate("id", 3)); // "Fixo": the server refuses to delete it
    // A try block instead of EXPECT_THROW, since the message is checked too. ADD_FAILURE() covers
    // the case where nothing is thrown.
    try {
        ed.ExcluiRegistro(q_, false, ui::mrYes);
        ADD_FAILURE() << "the delete should have failed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), raised("Item fixo não pode ser excluído"));
    }
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_FALSE(q_.updatesPending());
    EXPECT_EQ(q_.recordCount(), 3);
    ASSERT_TRUE(q_.locate("id", 1));
    EXPECT_EQ(q_.fieldByName("nome").asString(), "Beta") << "the other cached change was discarded too";
    EXPECT_EQ(nomeCommitted(1), "Beta");
    EXPECT_EQ(nomeCommitted(3), "Fixo");
}

// Saving a changed record and deleting one: whichever statement fails, the database is as
// before and the user was told.
TEST_F(DetailGridTest, EveryStatementOfASaveOrADeleteMayFailWithoutATrace) {
    // Gives every run the same start, placed on id 1 because both commands act on the current
    // record. TRUNCATE fires no row triggers, so 'Fixo' goes too although the trigger refuses to
    // delete it. A failed ASSERT_TRUE leaves just this lambda, not the test.
    const auto reset = [&] {
        q_.close();
        execSql(admin_.get(), "TRUNCATE dg_item; INSERT INTO dg_item VALUES (1, 'Beta'), (2, 'Alfa'), (3, 'Fixo')");
        q_.open();
        ASSERT_TRUE(q_.locate("id", 1));
    };
    // The sweep brings up errors that no script announces one by one, so they are accepted and
    // counted instead.
    messages_.acceptErrors(true);
    const auto snapshot = [] { return pcp::test::tableSnapshot({"dg_item"}); };
    Log log;
    ItemEditor ed(q_, log);

    pcp::test::SavePath save;
    save.prepare = reset;
    save.snapshot = snapshot;
    bool editorScripted = false;   // a failure before the editor shows leaves its script for the next run
    // Returns whether the user was told: the number of errors shown must have grown during this
    // run.
    save.save = [&] {
        const int errors = messages_.errorsShown();
        if (!editorScripted) modal_.expect([&](QDialog& d) {
            editorScripted = false;
            activate(d);
            type(ed.edtNome, "Beta 2");
            ed.B_Grava->click();
            // A save that failed leaves the screen open with the typed name, so closing brings up
            // the question and the run answers No.
            if (d.isVisible()) {   // refused: leave without saving
                messages_.expect(MessageKind::Confirmation, QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                                 ui::mrNo);
                ed.B_Sair->click();
            }
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        editorScripted = true;
        // The command may also fail before the screen opens, while the rights are read. guarded()
        // keeps that exception from ending the test, and the failure is counted as a shown error.
        ui::guarded([&] { ed.AlteraRegistro(q_); });   // as its command runs it
        EXPECT_FALSE(db_.inTransaction());
        EXPECT_FALSE(q_.updatesPending());
        return messages_.errorsShown() > errors;
    };
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, save), 3);   // the rights, the update and the commit

    pcp::test::SavePath remove;
    remove.prepare = reset;
    remove.snapshot = snapshot;
    remove.save = [&] {
        const int errors = messages_.errorsShown();
        // Called directly, a failed delete throws to its caller. Inside guarded() it has to end as
        // an error shown to the user.
        ui::guarded([&] { ed.ExcluiRegistro(q_, false, ui::mrYes); });   // as its command runs it
        EXPECT_FALSE(db_.inTransaction());
        EXPECT_FALSE(q_.updatesPending());
        return messages_.errorsShown() > errors;
    };
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, remove), 3);   // the rights, the delete and the commit
}

TEST_F(DetailGridTest, ClosingAsksOnlyWhenSomethingChanged) {
    const QString question = QString::fromUtf8("Dados alterados. Deseja gravar o registro?");
    struct Case {
        const char* name;
        const char* typed; // nullptr: nothing changed
        int answer;        // to the question
        bool staysOpen;
        const char* stored; // what the table holds afterwards
    };
    // Each case types a different name, so the stored value tells which save, if any, reached the
    // table.
    const Case cases[] = {
        {"no change", nullptr, 0, false, "Alfa"},
        {"cancel", "Alfa 2", ui::mrCancel, true, "Alfa"},
        {"no", "Alfa 3", ui::mrNo, false, "Alfa"},
        {"yes", "Alfa 4", ui::mrYes, false, "Alfa 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(admin_.get(), "UPDATE dg_item SET nome = 'Alfa' WHERE id = 2");
        q_.close();
        q_.open();
        ASSERT_TRUE(q_.locate("id", 2));
        Log log;
        ItemEditor ed(q_, log);
        modal_.expect([&](QDialog& d) {
            activate(d);
            if (c.typed) {
                type(ed.edtNome, QString::fromUtf8(c.typed));
                messages_.expect(MessageKind::Confirmation, question, c.answer);
            }
            // The text still in the editor counts: closing completes its edit first.
            ed.B_Sair->click();
            EXPECT_EQ(d.isVisible(), c.staysOpen);
            EXPECT_EQ(log.back(), c.staysOpen ? "stays open" : "close");
            return d.result();
        });
        ed.AlteraRegistro(q_);
        EXPECT_TRUE(messages_.allAnswered());
        EXPECT_EQ(nomeCommitted(2), c.stored);
        // In the cancel case the script returns while the screen is still visible, so
        // AlteraRegistro() itself has to end the edit.
        EXPECT_EQ(q_.state(), DataSetState::Browse) << "the caller finds no edit left open";
        EXPECT_EQ(q_.fieldByName("nome").asString(), QString::fromUtf8(c.stored));
        EXPECT_FALSE(q_.updatesPending());
    }
}

// Every command of the screen except "&Sair" is off and the grid read-only; other classes,
// subclasses included, are left alone.
void expectReadOnlyView(ItemEditor& ed, bool readOnly) {
    for (QToolButton* b : {ed.B_Novo, ed.B_Grava, static_cast<QToolButton*>(ed.Lookup)})
        EXPECT_EQ(b->isEnabled(), !readOnly) << b->objectName().toStdString();
    for (QAction* a : {ed.Novo1, ed.Grava1, ed.N1, ed.Adiciona1, ed.Modifica1, ed.Exclui1})
        EXPECT_EQ(a->isEnabled(), !readOnly) << a->objectName().toStdString();
    EXPECT_EQ(ed.Grade->isReadOnly(), readOnly);
    EXPECT_TRUE(ed.B_Sair->isEnabled());
    EXPECT_TRUE(ed.Sair1->isEnabled());
    EXPECT_TRUE(ed.PlainButton->isEnabled());
    EXPECT_FALSE(ed.Outra->isReadOnly());
    // The show handler is among the things taken away: the view empties OnShow and keeps the
    // handler with the saved states.
    EXPECT_EQ(bool(ed.OnShow), !readOnly);
}

TEST_F(DetailGridTest, ReadOnlyViewDisablesCommandsUntilTheNextNewRecord) {
    Log log;
    ItemEditor ed(q_, log);
    // Designed off: the states from before the first read-only opening come back.
    ed.Exclui1->setEnabled(false);
    setRights(0, 1, 0);
    ASSERT_TRUE(q_.locate("id", 2));

    // The second opening finds the controls already off. If those states were saved as the
    // originals, nothing would come back on later.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        modal_.expect([&](QDialog& d) {
            activate(d);
            EXPECT_TRUE(ed.NO_Update);
            expectReadOnlyView(ed, true);
            // Eleven entries: the show handler, the buttons B_Novo, B_Grava and Lookup, the six
            // menu actions, and Grade. Entry 0 has no object and holds the handler.
            EXPECT_EQ(ed.SavedObjectsCount, 11);
            EXPECT_TRUE(ed.SavedObjects[0].SavedObject.isNull());
            EXPECT_TRUE(bool(ed.SavedObjects[0].OnShow));
            EXPECT_EQ(ed.SavedObjects[1].SavedObject.data(), static_cast<QObject*>(ed.B_Novo));
            EXPECT_EQ(ed.SavedObjects[1].SavedClass, "TSpeedButton");
            type(ed.edtNome, "Sem direito");
            // No question: the edit is dropped when the screen closes.
            ed.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        ed.AlteraRegistro(q_);
        EXPECT_EQ(q_.state(), DataSetState::Browse);
        EXPECT_EQ(q_.fieldByName("nome").asString(), "Alfa");
        EXPECT_EQ(nomeCommitted(2), "Alfa");
    }
    // Each opening for change gives the show handler back before the view takes it again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "FormShow"), 2);

    setRights(0, 0, 0);
    // This handler checks the moment and gives no id, as the empty record is not meant to be
    // saved.
    q_.afterInsert = [&](Query&) {
        EXPECT_TRUE(ed.B_Grava->isEnabled()) << "states are given back before the record is inserted";
    };
    modal_.expect([&](QDialog& d) {
        EXPECT_EQ(ed.SavedObjectsCount, 0);
        EXPECT_FALSE(ed.SaveObjectsNow);
        for (QToolButton* b : {ed.B_Novo, ed.B_Grava, static_cast<QToolButton*>(ed.Lookup)})
            EXPECT_TRUE(b->isEnabled());
        for (QAction* a : {ed.Novo1, ed.Grava1, ed.N1, ed.Adiciona1, ed.Modifica1})
            EXPECT_TRUE(a->isEnabled());
        EXPECT_FALSE(ed.Exclui1->isEnabled()) << "off by design before the first read-only opening";
        EXPECT_FALSE(ed.Grade->isReadOnly());
        EXPECT_EQ(log.back(), "FormActivate");
        // The third opening runs the show handler too, so it was given back along with the other
        // states.
        EXPECT_EQ(std::count(log.begin(), log.end(), "FormShow"), 3);
        ed.B_Sair->click();
        return d.result();
    });
    ed.NovoRegistro(q_);
    EXPECT_EQ(q_.state(), DataSetState::Browse);
    EXPECT_EQ(q_.recordCount(), 3) << "the empty new record was cancelled";
}

TEST_F(DetailGridTest, SavedStatesNeverOverflowTheirTable) {
    Log log;
    ItemEditor ed(q_, log);
    auto* many = new QMenu(&ed);
    std::vector<QAction*> items;
    // Six hundred actions are more than the table of saved states can hold next to the editor's
    // own buttons, actions and grid.
    for (int i = 0; i < 600; ++i)
        items.push_back(many->addAction(QString::number(i)));
    setRights(0, 1, 0);
    modal_.expect([&](QDialog& d) {
        EXPECT_EQ(ed.SavedObjectsCount, int(ed.SavedObjects.size()));
        EXPECT_FALSE(items.front()->isEnabled());
        // Switching off an action whose state could not be saved would leave it off, with nothing
        // to restore it from.
        EXPECT_TRUE(items.back()->isEnabled()) << "what does not fit is not touched";
        ed.B_Sair->click();
        return d.result();
    });
    ed.AlteraRegistro(q_);
    setRights(0, 0, 0);
    modal_.expect([&](QDialog& d) {
        // Those beyond the end of the table were not switched off; the others come back from their
        // saved states.
        for (QAction* a : items)
            EXPECT_TRUE(a->isEnabled());
        ed.B_Sair->click();
        return d.result();
    });
    ed.NovoRegistro(q_);
}

TEST_F(DetailGridTest, ViewModeHidesSaveAndNewAndGivesThemBack) {
    Log log;
    ItemEditor ed(q_, log);
    ed.B_Novo->setEnabled(false); // remembered through Novo1, which follows its button
    ASSERT_TRUE(q_.locate("id", 1));
    modal_.expect([&](QDialog& d) {
        EXPECT_EQ(q_.state(), DataSetState::Browse) << "viewing does not edit";
        for (QToolButton* b : {ed.B_Grava, ed.B_Novo})
            EXPECT_FALSE(b->isEnabled());
        for (QAction* a : {ed.Grava1, ed.Novo1})
            EXPECT_FALSE(a->isEnabled());
        ed.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.ConsultaRegistro(q_);
    // Saving comes back on, but B_Novo stays off because it was off before the view: giving back
    // means the former state, not simply enabled.
    EXPECT_TRUE(ed.B_Grava->isEnabled());
    EXPECT_TRUE(ed.Grava1->isEnabled());
    EXPECT_FALSE(ed.B_Novo->isEnabled());
    EXPECT_FALSE(ed.Novo1->isEnabled());
    EXPECT_EQ(q_.fieldByName("nome").asString(), "Beta");
}

TEST_F(DetailGridTest, AViewChangesNothingWhateverIsTyped) {
    Log log;
    ItemEditor ed(q_, log);
    // The right to update is there, so it is the view itself that keeps the record from changing.
    setRights(1, 0, 1);
    ASSERT_TRUE(q_.locate("id", 1));
    modal_.expect([&](QDialog& d) {
        activate(d);
        EXPECT_TRUE(ed.NO_Insert) << "the rights are read for the view too";
        EXPECT_TRUE(ed.NO_Delete);
        EXPECT_TRUE(ed.Grade->isReadOnly());
        // The read-only view for a missing right leaves Outra alone; viewing a record makes it
        // read-only as well.
        EXPECT_TRUE(ed.Outra->isReadOnly());
        type(ed.edtNome, "Mudado");
        EXPECT_EQ(ed.edtNome->text(), "Beta");
        // The typed keys neither change the text nor put the query into editing.
        EXPECT_EQ(q_.state(), DataSetState::Browse);
        // No question: there is nothing to save.
        ed.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.ConsultaRegistro(q_);
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(q_.state(), DataSetState::Browse);
    EXPECT_FALSE(q_.updatesPending());
    EXPECT_EQ(q_.fieldByName("nome").asString(), "Beta");
    EXPECT_EQ(nomeCommitted(1), "Beta");
    // The list and the grids are editable again for the next opening.
    EXPECT_TRUE(q_.canModify());
    EXPECT_FALSE(ed.Grade->isReadOnly());
    EXPECT_FALSE(ed.Outra->isReadOnly());
}

TEST_F(DetailGridTest, UsersWithoutTheRightAreRefusedAndNothingChanges) {
    Log log;
    ItemEditor ed(q_, log);
    const QString noInsert = QString::fromUtf8("Usuário sem permissão para incluir registros nesta tela.");
    const QString noDelete = QString::fromUtf8("Usuário sem permissão para excluir registros nesta tela.");

    setRights(1, 0, 1);
    messages_.expect(MessageKind::Warning, noInsert);
    ed.NovoRegistro(q_);
    // No screen was shown: the refusal comes before a record is inserted or a dialog opens.
    EXPECT_EQ(modal_.count(), 0);
    EXPECT_EQ(q_.state(), DataSetState::Browse);
    EXPECT_EQ(q_.recordCount(), 3);

    ASSERT_TRUE(q_.locate("id", 2));
    messages_.expect(MessageKind::Warning, noDelete); // refused before anything is asked
    ed.ExcluiRegistro(q_, true, ui::mrYes);
    EXPECT_EQ(q_.recordCount(), 3);
    EXPECT_EQ(nomeCommitted(2), "Alfa");
    EXPECT_FALSE(db_.inTransaction());

    // "&Novo" saves the record being changed, then refuses the next one.
    modal_.expect([&](QDialog& d) {
        activate(d);
        type(ed.edtNome, "Alfa salvo");
        messages_.expect(MessageKind::Warning, noInsert);
        ed.B_Novo->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(nomeCommitted(2), "Alfa salvo");
        // The save succeeded and no insert followed, so the screen stays open on a record that is
        // no longer being edited, and closing it asks nothing.
        EXPECT_EQ(q_.state(), DataSetState::Browse);
        ed.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ed.AlteraRegistro(q_);
    EXPECT_EQ(q_.recordCount(), 3);
    EXPECT_TRUE(messages_.allAnswered());
}

TEST_F(DetailGridTest, NovoSavesAndStartsTheNextRecordAsOnOpening) {
    Log log;
    ItemEditor ed(q_, log);
    // Each new record takes the next number: the opening gets 20 and "&Novo" gets 21.
    int nextId = 20;
    q_.afterInsert = [&](Query& q) { q.fieldByName("id").setValue(nextId++); };
    modal_.expect([&](QDialog& d) {
        activate(d);
        QTest::keyClicks(ed.edtNome, "Primeiro");
        // Drops the entries of the opening, so that the next check sees just what "&Novo" causes.
        log.clear();
        ed.B_Novo->click();
        EXPECT_TRUE(d.isVisible());
        // The show handler runs again for the next record, but FormActivate() does not, as the
        // window has been active all along.
        EXPECT_EQ(log, (Log{"exit", "FormShow"}));
        EXPECT_EQ(q_.state(), DataSetState::Insert);
        EXPECT_EQ(q_.fieldByName("id").asFloat(), 21);
        EXPECT_EQ(QApplication::focusWidget(), ed.edtNome);
        QTest::keyClicks(ed.edtNome, "Segundo");
        ed.B_Grava->click();
        return d.result();
    });
    ed.NovoRegistro(q_);
    EXPECT_EQ(nomeCommitted(20), "Primeiro");
    EXPECT_EQ(nomeCommitted(21), "Segundo");
}

TEST_F(DetailGridTest, ExitHandlerRefusalStopsTheSave) {
    Log log;
    ItemEditor ed(q_, log);
    // Replaces the logging handler that the editor's constructor set; this one refuses the value
    // X.
    ed.edtNome->onExit = [&] {
        if (ed.edtNome->text() == "X") throw DbError(QString::fromUtf8("Nome inválido!"));
    };
    ASSERT_TRUE(q_.locate("id", 2));
    modal_.expect([&](QDialog& d) {
        activate(d);
        type(ed.edtNome, "X");
        messages_.expect(MessageKind::Error, QString::fromUtf8("Nome inválido!"));
        // click() moves no focus by itself, so the save has to run the exit handler. Its exception
        // ends the save before a transaction starts, and the focus stays in the field.
        ed.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(db_.inTransaction()) << "nothing was started";
        EXPECT_EQ(QApplication::focusWidget(), ed.edtNome);
        type(ed.edtNome, "Alfa ok");
        ed.B_Grava->click();
        return d.result();
    });
    ed.AlteraRegistro(q_);
    EXPECT_EQ(nomeCommitted(2), "Alfa ok");
}

TEST_F(DetailGridTest, TitleClickOrdersTheGridsQueryAscending) {
    Query lista; // outlives the grid that shows it
    lista.setSql({"SELECT id, nome FROM dg_item", "/* Clausula WHERE */", "WHERE id < 10"});
    lista.open();
    Log log;
    ItemEditor ed(q_, log);
    ed.Grade->setDataSet(&lista);
    // The editors' rule: the WHERE marker is added whenever no ORDER BY marker was found.
    ed.CliqueTitulo(ed.Grade, ed.Grade->columnOf("nome"));
    // A marker is an SQL comment, so the second one behind the old condition changes nothing in
    // what the server reads.
    EXPECT_EQ(lista.sql(),
              (QStringList{"SELECT id, nome FROM dg_item", "/* Clausula WHERE */", "WHERE id < 10",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    ASSERT_TRUE(lista.isActive());
    EXPECT_EQ(lista.fieldByName("nome").asString(), "Alfa");

    ed.CliqueTitulo(ed.Grade, ed.Grade->columnOf("id"));
    // This time the ORDER BY marker is found, so the ordering after it is replaced and no further
    // WHERE marker is added. mid(3) skips the three lines the test wrote itself.
    EXPECT_EQ(lista.sql().mid(3),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"id\""}));
    // By id the first record is Beta with id 1; by name it was Alfa.
    EXPECT_EQ(lista.fieldByName("nome").asString(), "Beta");
    // The reopening may leave no override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DetailGridTest, GridMenuShortcutsWinInTheGridAndEnterStaysInMemos) {
    Log log;
    ItemEditor ed(q_, log);
    ed.offerPopupMenu2(ed.Grade);
    int adiciona = 0, modifica = 0, novo = 0;
    QObject::connect(ed.Adiciona1, &QAction::triggered, [&] { ++adiciona; });
    QObject::connect(ed.Modifica1, &QAction::triggered, [&] { ++modifica; });
    QObject::connect(ed.Novo1, &QAction::triggered, [&] { ++novo; });
    // Shown directly and not through a record command, so there is no modal loop and the test can
    // send the keys itself.
    ed.show();
    activate(ed);

    ed.Grade->setFocus();
    // Ins belongs both to Adiciona1 in the grid's menu and to Novo1 of the screen. With the focus
    // in the grid the menu's action has to win, so novo stays 0.
    QTest::keyClick(ed.Grade, Qt::Key_Insert);
    QTest::keyClick(ed.Grade, Qt::Key_Return);
    EXPECT_EQ(adiciona, 1);
    EXPECT_EQ(modifica, 1);
    EXPECT_EQ(novo, 0);

    // Elsewhere Ins is the screen's "&Novo"; without a query it has nothing to save.
    ed.Memo->setFocus();
    QTest::keyClick(ed.Memo, Qt::Key_Insert);
    EXPECT_EQ(novo, 1);
    EXPECT_EQ(adiciona, 1);
    ed.Memo->setFocus(); // "&Novo" ran the show handler, which focused the first field
    // The detail variant of the Enter key: memos keep it, other editors pass to the next.
    QTest::keyClick(ed.Memo, Qt::Key_Return);
    // An empty memo that received one Return holds a single line break.
    EXPECT_EQ(ed.Memo->toPlainText(), "\n");
    EXPECT_EQ(QApplication::focusWidget(), ed.Memo);
    ed.edtId->setFocus();
    QTest::keyClick(ed.edtId, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ed.edtNome);
    ed.hide();
}

TEST_F(DetailGridTest, SpeaksTheUsersLanguage) {
    using platform::i18n::LanguageDispatcher;
    struct Case {
        int language;
        const char* novo;
        const char* gravaHint;
        const char* ids0;
        const char* ids1;
        const char* noInsert;
    };
    const Case cases[] = {
        {2, "&Nuevo", "Grabar y cerrar la pantalla", "Desea borrar el registro?", "Desea gravar el registro?",
         "Usuario sin permiso para incluir registros en esta pantalla."},
        {3, "&New", "Save and close the screen", "Do you delete record?", "Do you save record?",
         "User not allowed to insert records in this screen."},
        {1, "&Novo", "Gravar e fechar a tela", "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?",
         "Usuário sem permissão para incluir registros nesta tela."},
    };
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(LanguageDispatcher::embeddedSource("pcp"));
    Log log;
    // The editor is made before the first change of language, so its texts have to follow while it
    // exists.
    ItemEditor ed(q_, log);
    // Without the right to insert, NovoRegistro() ends in its warning and opens no screen, so the
    // message can be checked in each language without scripting a dialog.
    setRights(1, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(ed.B_Novo->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(ed.Novo1->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(ed.B_Grava->toolTip(), QString::fromUtf8(c.gravaHint));
        // IDS_0() is the question before a delete and IDS_1() the one at closing; both have to
        // follow the active language.
        EXPECT_EQ(ed.IDS_0(), QString::fromUtf8(c.ids0));
        EXPECT_EQ(ed.IDS_1(), QString::fromUtf8(c.ids1));
        messages_.expect(MessageKind::Warning, QString::fromUtf8(c.noInsert));
        ed.NovoRegistro(q_);
    }
}

} // namespace
