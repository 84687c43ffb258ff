// The data-set layer against the real database: parameters, types, cursor and events,
// cached updates, master-detail and transactions with statement-level rollback.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/db/update_sql.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>

using namespace platform::db;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

// Runs the data-set classes against a real PostgreSQL session and checks cursor, events, cached
// changes and stored rows. SetUp() rebuilds two small tables and lends the session in host_ to
// db_, on which the queries made without a name then run. Most write tests change records through
// a Query and its UpdateSql, apply them, and read the outcome with other(), which uses a second
// session and so sees committed rows alone. The two tests at the end use a Database of their own,
// one connecting from parameters and one joining a transaction its host has begun.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // The tables are rebuilt for each test because tests commit changes to them, and one even
        // adds a column. Both go in one DROP since ds_item refers to ds_order. Order 1 owns items
        // 10 and 11, order 2 owns item 12, whose NULLs serve the type checks.
        execSql(host_.get(), R"(
            DROP TABLE IF EXISTS ds_item, ds_order;
            CREATE TABLE ds_order (id numeric PRIMARY KEY, nome varchar(40) NOT NULL);
            CREATE TABLE ds_item (
                id numeric PRIMARY KEY,
                id_order numeric REFERENCES ds_order(id),
                descricao varchar(60),
                quantidade numeric,
                data_prog timestamp(0),
                dia date,
                foto bytea,
                ativo boolean);
            INSERT INTO ds_order VALUES (1, 'Abate'), (2, 'Desossa');
            INSERT INTO ds_item VALUES
                (10, 1, 'Carcaça', 1250.5, '2026-12-01 06:30:00', '2026-12-01', '\x00ff10', true),
                (11, 1, 'Miúdos', 80, '2026-12-02 00:00:00', NULL, NULL, false),
                (12, 2, 'Picanha', 12.25, NULL, NULL, NULL, NULL);)");
        db_.attach(host_.get());
    }
    void TearDown() override { db_.detach(); }

    // Each call opens a new session, so a write still waiting in an open transaction does not show
    // here. That is how the tests tell a pending write from a stored one.
    std::string other(const std::string& sql) {
        auto c = pcp::test::connect();
        return queryValue(c.get(), sql);
    }

    // A cached, updatable query over ds_item with its update object.
    void setUpItems(Query& q, UpdateSql& u) {
        q.sql() << "SELECT id, id_order, descricao, quantidade FROM ds_item" << "/* Clausula ORDER BY */"
                << "ORDER BY id";
        q.cachedUpdates = true;
        // The plain names bind the record's current values and OLD_ID the key as it was read, so
        // the row is found even if the id was edited. id_order is not in this statement: changing
        // it on an existing record would store nothing.
        u.modifySql << "UPDATE ds_item SET descricao = :DESCRICAO, quantidade = :QUANTIDADE"
                    << "WHERE id = :OLD_ID";
        u.insertSql << "INSERT INTO ds_item (id, id_order, descricao, quantidade)"
                    << "VALUES (:ID, :ID_ORDER, :DESCRICAO, :QUANTIDADE)";
        u.deleteSql << "DELETE FROM ds_item WHERE id = :OLD_ID";
        q.updateObject = &u;
        q.open();
    }

    // Declared before db_ and therefore destroyed after it: db_ only borrows this session and must
    // not outlive it.
    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
};

TEST_F(DataSetTest, ConnectionIsFoundByAliasInAnyCase) {
    EXPECT_EQ(Database::find("data_base"), &db_);
    EXPECT_EQ(Database::find("DATA_BASE"), &db_);
    // An unknown alias gives nullptr, not an exception.
    EXPECT_EQ(Database::find("other"), nullptr);
    Query q("DATA_base");
    q.sql() << "SELECT 1 AS um";
    q.open();
    EXPECT_EQ(q.fieldByName("UM").asInteger(), 1);
}

TEST_F(DataSetTest, NamedParametersBindByNameWhateverTheirSpelling) {
    Query q;
    // Each piece added becomes a line of its own, which is what ends the "-- :outro" comment; on a
    // single line it would swallow the AND condition.
    q.sql() << "SELECT id, 'texto com :dois pontos' AS lit, :Valor::numeric * 2 AS dobro"
            << "FROM ds_item /* :comentario */ WHERE id_order = :ORDEM -- :outro"
            << "AND id >= :ordem * 10 ORDER BY id";
    // Only :Valor and :ORDEM count. The colons inside the quoted text, both comments and the ::
    // cast are no parameters, and :ordem is :ORDEM again. With 1 bound, the filter reads id_order
    // = 1 AND id >= 10, which leaves items 10 and 11.
    EXPECT_EQ(q.params().count(), 2);
    q.paramByName("valor").setFloat(21);
    q.paramByName("Ordem").setFloat(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("lit").asString(), "texto com :dois pontos");
    EXPECT_EQ(q.fieldByName("dobro").asFloat(), 42.0);
}

TEST_F(DataSetTest, MissingAndEmptyParametersAreNull) {
    Query q;
    // :A is never given a value and :B gets an empty text; the server must see NULL for both.
    q.sql() << "SELECT :A IS NULL AS a_nulo, :B IS NULL AS b_nulo, :C AS c";
    q.paramByName("B").setString("");
    q.paramByName("C").setString("x");
    q.open();
    EXPECT_TRUE(q.fieldByName("a_nulo").asBoolean());
    EXPECT_TRUE(q.fieldByName("b_nulo").asBoolean());
    EXPECT_EQ(q.fieldByName("c").asString(), "x");
    // Text compared with a number column is converted by the server, as before.
    Query t;
    t.sql() << "SELECT count(*) AS n FROM ds_item WHERE id_order = :O";
    t.paramByName("O").setString("2");
    t.open();
    EXPECT_EQ(t.field(0).asInteger(), 1);
}

TEST_F(DataSetTest, ValuesComeBackInTheirTypes) {
    Query q;
    q.sql() << "SELECT id, descricao, quantidade, data_prog, dia, foto, ativo FROM ds_item ORDER BY id";
    q.open();
    ASSERT_EQ(q.fieldCount(), 7);
    EXPECT_EQ(q.field(0).dataType(), FieldType::Float);
    EXPECT_EQ(q.field(1).dataType(), FieldType::String);
    // The size is the declared length of varchar(60), not the length of the value.
    EXPECT_EQ(q.field(1).size(), 60);
    EXPECT_EQ(q.field(3).dataType(), FieldType::DateTime);
    EXPECT_EQ(q.field(4).dataType(), FieldType::Date);
    EXPECT_EQ(q.field(5).dataType(), FieldType::Blob);
    EXPECT_EQ(q.field(6).dataType(), FieldType::Boolean);

    // A numeric column arrives as a double even when it holds a whole number, hence 10.0 and not
    // 10.
    EXPECT_EQ(q.fieldByName("ID").value(), QVariant(10.0));
    EXPECT_EQ(q.fieldByName("Descricao").asString(), QString::fromUtf8("Carcaça"));
    EXPECT_EQ(q.field(2).asFloat(), 1250.5);
    EXPECT_EQ(q.field(3).asDateTime(), QDateTime(QDate(2026, 12, 1), QTime(6, 30)));
    EXPECT_EQ(q.field(4).value(), QVariant(QDate(2026, 12, 1)));
    // The length is given because the first byte is zero; without it the expected array would be
    // built empty.
    EXPECT_EQ(q.field(5).asBytes(), QByteArray("\x00\xff\x10", 3));
    EXPECT_TRUE(q.field(6).asBoolean());

    // Item 12 has no date and no picture. A null field gives an invalid QVariant from value() but
    // an empty string from asString(), so only isNull() or value() tells it from an empty text.
    q.last();
    EXPECT_TRUE(q.field(3).isNull());
    EXPECT_TRUE(q.field(5).isNull());
    EXPECT_FALSE(q.field(3).value().isValid());
    EXPECT_EQ(q.field(3).asString(), "");
    EXPECT_THROW(q.fieldByName("nao_existe"), DbError);
}

// A label kept in the data shown another way: only the text changes, never the value, and the
// hook stays with the field when the query opens again.
TEST_F(DataSetTest, AGetTextHookChangesTheDisplayTextAndNothingElse) {
    Query q;
    // The hooks are set on declared fields before the first opening, and the loop below opens
    // twice to see that they are still in place when the fields are filled again.
    q.declareField("descricao").onGetText = [](const Field&, const QVariant& v) { return "<" + v.toString() + ">"; };
    q.declareField("quantidade").displayFormat = "#,##0.00";
    q.declareField("quantidade").onGetText = [](const Field& f, const QVariant& v) {
        return f.name() + "=" + QString::number(v.toDouble());
    };
    q.sql() << "SELECT id, descricao, quantidade FROM ds_item ORDER BY id";
    for (int opening = 0; opening < 2; ++opening) {
        q.close();
        q.open();
        const Field& descricao = q.fieldByName("DESCRICAO");
        EXPECT_EQ(descricao.displayText(), QString::fromUtf8("<Carcaça>"));
        EXPECT_EQ(descricao.asString(), QString::fromUtf8("Carcaça"));
        EXPECT_EQ(descricao.value(), QVariant(QString::fromUtf8("Carcaça")));
        // Given a value, displayText() formats that value instead of the record's own, so a caller
        // can show a text the record does not hold.
        EXPECT_EQ(descricao.displayText(QStringLiteral("Picanha")), "<Picanha>");
        EXPECT_EQ(q.fieldByName("quantidade").displayText(), "quantidade=1250.5");  // in place of the format
        EXPECT_EQ(q.fieldByName("id").displayText(), "10");                          // other fields as they were
        // A null value shows empty, the hook not asked.
        EXPECT_EQ(descricao.displayText(QVariant()), "");
        EXPECT_EQ(q.fieldByName("quantidade").displayText(QVariant()), "");
    }
    // The record is shown as <Miúdos>, yet it is found by the stored Miúdos.
    EXPECT_TRUE(q.locate("DESCRICAO", QString::fromUtf8("Miúdos")));  // searches go by the value
}

TEST_F(DataSetTest, ValuesRoundTripThroughParametersUnchanged) {
    Query q;
    q.sql() << "SELECT :N AS n, :T AS t, :D AS d, :DT AS dt, :B AS b, :BIG AS big, :SMALL AS small";
    q.paramByName("N").setFloat(1234567.891);
    // Quotes, a backslash and a semicolon would break a statement put together as text; as a bound
    // value they have to come back untouched.
    q.paramByName("T").setString(QString::fromUtf8("aço 'inox' \\ ;"));
    q.paramByName("D").setDate(QDate(2026, 2, 3));
    q.paramByName("DT").setDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    q.paramByName("B").setBlob(QByteArray("\x00\x01\x02", 3));
    // Qt's default number formatting keeps six significant digits: this value would become
    // 9.87654e+13 and the small one 1e-06. These two, and 1234567 further down, fail if parameters
    // are ever written that way.
    q.paramByName("BIG").setFloat(98765432109876.0);
    q.paramByName("SMALL").setFloat(0.000001);
    q.open();
    EXPECT_EQ(q.field(0).asFloat(), 1234567.891);
    EXPECT_EQ(q.field(1).asString(), QString::fromUtf8("aço 'inox' \\ ;"));
    EXPECT_EQ(q.field(2).asDate(), QDate(2026, 2, 3));  // 3 February, never 2 March
    EXPECT_EQ(q.field(3).asDateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(q.field(4).asBytes(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(q.field(5).asFloat(), 98765432109876.0);
    EXPECT_EQ(q.field(6).asFloat(), 0.000001);
    // What the server received, as text: no exponent, no lost digits.
    Query t;
    t.sql() << "SELECT (:N)::text AS n";
    t.paramByName("N").setFloat(1234567.0);
    t.open();
    EXPECT_EQ(t.field(0).asString(), "1234567");
}

TEST_F(DataSetTest, CursorWalksWithEofBofAndRecordNumbers) {
    Query q;
    q.sql() << "SELECT id FROM ds_item ORDER BY id";
    q.open();
    EXPECT_FALSE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    std::vector<double> ids;
    while (!q.eof()) {
        ids.push_back(q.field(0).asFloat());
        q.next();
    }
    EXPECT_EQ(ids, (std::vector<double>{10, 11, 12}));
    // The next() that ran past the end set eof() but left the cursor on row 3, so a single prior()
    // leads to row 2.
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    q.setRecNo(3);
    EXPECT_EQ(q.field(0).asFloat(), 12);
    q.first();
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_TRUE(q.locate("ID", 11.0));
    EXPECT_EQ(q.recNo(), 2);
    // A search that finds nothing leaves the cursor where it was.
    EXPECT_FALSE(q.locate("ID", 99.0));
    EXPECT_EQ(q.recNo(), 2);

    Query e;
    e.sql() << "SELECT id FROM ds_item WHERE id < 0";
    e.open();
    // With no rows both ends are true at once, the record number is 0, and a field can still be
    // read: it is null, with no exception.
    EXPECT_TRUE(e.isEmpty());
    EXPECT_TRUE(e.eof());
    EXPECT_TRUE(e.bof());
    EXPECT_EQ(e.recNo(), 0);
    EXPECT_TRUE(e.field(0).isNull());
}

TEST_F(DataSetTest, LocateMatchesSeveralFieldsCaseAndPrefix) {
    Query q;
    q.sql() << "SELECT id, id_order, descricao FROM ds_item ORDER BY id";
    q.open();
    // Several fields are named in one text, separated by semicolons, and the values follow in the
    // same order; all must match on the same record.
    EXPECT_TRUE(q.locate("id_order;DESCRICAO", {1.0, QString::fromUtf8("Miúdos")}));
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.locate("descricao", QString("picanha")));
    // The first option ignores case and the second accepts a prefix. Without them the line above
    // finds nothing, as the stored text is Picanha.
    EXPECT_TRUE(q.locate("descricao", QString("picanha"), {true, false}));
    EXPECT_EQ(q.recNo(), 3);
    // The cursor stands on row 3 and the match is row 1, so the search covers the whole set and
    // not just the rows ahead.
    EXPECT_TRUE(q.locate("descricao", QString("carc"), {true, true}));
    EXPECT_EQ(q.recNo(), 1);
    // A text is compared with a numeric field by its value: "12" finds 12.0.
    EXPECT_TRUE(q.locate("id", QString("12")));
    EXPECT_EQ(q.recNo(), 3);
}

TEST_F(DataSetTest, EventsRunInTheOrderScreensRelyOn) {
    Query q;
    UpdateSql u;
    std::vector<std::string> log;
    // Makes a handler that logs its own name. The name is captured by value, because the parameter
    // is gone once rec() returns, and the log by reference, so that all handlers write to the same
    // one.
    auto rec = [&](const char* name) { return [&log, name](Query&) { log.push_back(name); }; };
    q.beforeOpen = rec("beforeOpen");
    q.afterOpen = rec("afterOpen");
    q.beforeInsert = rec("beforeInsert");
    q.onNewRecord = rec("onNewRecord");
    q.afterInsert = rec("afterInsert");
    q.beforeEdit = rec("beforeEdit");
    q.afterEdit = rec("afterEdit");
    q.beforePost = rec("beforePost");
    q.afterPost = rec("afterPost");
    q.beforeCancel = rec("beforeCancel");
    q.afterCancel = rec("afterCancel");
    q.beforeDelete = rec("beforeDelete");
    q.afterDelete = rec("afterDelete");
    q.beforeScroll = rec("beforeScroll");
    q.afterScroll = rec("afterScroll");
    q.declareField("descricao").onChange = [&](Field& f) { log.push_back("change:" + f.asString().toStdString()); };
    // The query is opened only now, with the handlers already set, so the log includes the opening
    // itself. No beforeScroll comes with it, as there is no record to leave yet.
    setUpItems(q, u);
    EXPECT_EQ(log, (std::vector<std::string>{"beforeOpen", "afterOpen", "afterScroll"}));

    log.clear();
    q.next();
    q.edit();
    q.fieldByName("DESCRICAO").setValue("x");
    q.post();
    // Only next() scrolls: editing and posting stay on the record. The change is reported while
    // the value is set, before beforePost, so a post handler already sees its effects.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeScroll", "afterScroll", "beforeEdit", "afterEdit", "change:x",
                                             "beforePost", "afterPost"}));

    log.clear();
    q.append();
    q.fieldByName("id").setValue(20);
    q.cancel();
    // Setting the id logs nothing because only descricao has an onChange handler. Cancelling goes
    // back to record 2 without a scroll event, so a screen that follows scroll events alone would
    // miss that move.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert",
                                             "afterScroll", "beforeCancel", "afterCancel"}));
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 2);  // back on the record before the cancelled insert

    log.clear();
    q.edit();
    q.fieldByName("descricao").setValue("y");
    q.next();  // a pending change is posted before moving
    EXPECT_EQ(log, (std::vector<std::string>{"beforeEdit", "afterEdit", "change:y", "beforePost", "afterPost",
                                             "beforeScroll", "afterScroll"}));

    log.clear();
    q.deleteRecord();
    // The scroll events enclose afterDelete: that handler runs before the cursor is reported on
    // its new record.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));

    log.clear();
    q.edit();
    q.next();  // nothing changed: the edit is cancelled, not posted
    EXPECT_EQ(log, (std::vector<std::string>{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel",
                                             "beforeScroll", "afterScroll"}));
}

TEST_F(DataSetTest, RefusalsLeaveTheRecordAsItWas) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    // An exception from beforePost stops the post with the record still in Edit, so the user can
    // correct the value or cancel. After the cancel nothing is pending.
    q.beforePost = [](Query& self) {
        if (self.fieldByName("quantidade").asFloat() < 0) throw DbError("Quantidade negativa!");
    };
    q.edit();
    q.fieldByName("quantidade").setValue(-1);
    EXPECT_THROW(q.post(), DbError);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    q.cancel();
    EXPECT_EQ(q.fieldByName("quantidade").asFloat(), 1250.5);
    EXPECT_FALSE(q.updatesPending());

    q.fieldByName("quantidade").onValidate = [](Field&, const QVariant& v) {
        if (v.toDouble() > 1e6) throw DbError("Quantidade alta demais!");
    };
    q.edit();
    // onValidate runs before the value is taken: 2e6 is over the limit of 1e6, so the field still
    // holds 1250.5 afterwards.
    EXPECT_THROW(q.fieldByName("quantidade").setValue(2e6), DbError);
    EXPECT_EQ(q.fieldByName("quantidade").asFloat(), 1250.5);
    EXPECT_THROW(q.fieldByName("quantidade").setValue("abc"), DbError);
    q.cancel();

    Query ro;
    ro.sql() << "SELECT id FROM ds_item";
    ro.open();
    // This query has neither an update object nor cached updates, so there is nowhere for an edit
    // to go and edit() refuses it.
    EXPECT_THROW(ro.edit(), DbError);
    EXPECT_THROW(ro.field(0).setValue(1), DbError);  // not in edit mode
}

// libpq ends a text at a NUL: "abc\0def" would be stored as "abc" and "\0xyz" as empty. Such
// text is refused with its message before anything is sent, through every way text is bound.
TEST_F(DataSetTest, TextWithANulCharacterIsRefusedBeforeAnythingIsSent) {
    const QString message = nulCharacterMessage();
    EXPECT_TRUE(message.contains(QString::fromUtf8("caractere nulo")));
    // The lengths count the NUL: abc, NUL and def make 7 characters. Without them the literals
    // would end at the NUL and the cases would test "abc" and an empty text.
    const QString cases[] = {QString::fromUtf8("abc\0def", 7), QString::fromUtf8("\0xyz", 4),
                             QString(QChar(u'\0'))};
    for (const QString& text : cases) {
        SCOPED_TRACE(text.size());
        auto refused = [&](const std::function<void()>& f) {
            // The trip count is taken just before the call and compared after it, which shows that
            // the refusal came before anything was sent. Whatever a case needs from the server,
            // such as opening its query, has to happen outside the function passed in.
            const quint64 trips = db_.roundTrips();
            try {
                f();
                ADD_FAILURE() << "accepted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), message);
            }
            EXPECT_EQ(db_.roundTrips(), trips);
        };
        // A statement's parameter.
        Query ins;
        ins.sql() << "INSERT INTO ds_item (id, descricao) VALUES (20, :descricao)";
        ins.paramByName("descricao").setString(text);
        refused([&] { ins.execSql(); });
        Query sel;
        sel.sql() << "SELECT id FROM ds_item WHERE descricao = :descricao";
        sel.paramByName("descricao").setValue(text);
        refused([&] { sel.open(); });
        EXPECT_FALSE(sel.isActive());
        // A field written through the update object.
        Query q;
        UpdateSql u;
        setUpItems(q, u);
        q.edit();
        q.fieldByName("descricao").setValue(text);
        // The cache accepts the text; it is refused only when it would be bound in applyUpdates().
        // The change then stays pending until cancelUpdates() restores the original.
        q.post();
        refused([&] { q.applyUpdates(); });
        EXPECT_TRUE(q.updatesPending());
        q.cancelUpdates();
        EXPECT_EQ(q.fieldByName("descricao").asString(), QString::fromUtf8("Carcaça"));
        // A literal put into a statement's text.
        refused([&] { quoteLiteral(text); });
        Query lit;
        lit.sql() << QStringLiteral("SELECT id FROM ds_item WHERE descricao = '") + text +
                         QStringLiteral("'");
        refused([&] { lit.open(); });
    }
    // Still three rows with their first texts: item 20 was never inserted, not even with its text
    // cut short.
    EXPECT_EQ(other("SELECT count(*) || ':' || string_agg(descricao, ',' ORDER BY id) FROM ds_item"),
              "3:Carcaça,Miúdos,Picanha");
    // The session goes on.
    Query ok;
    ok.sql() << "SELECT count(*) FROM ds_item";
    ok.open();
    EXPECT_EQ(ok.field(0).asFloat(), 3);
}

TEST_F(DataSetTest, CachedUpdatesApplyNewAndOldValuesThenCommit) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    q.edit();  // first record: id 10
    q.fieldByName("descricao").setValue("Carcaça inteira");
    q.post();
    q.append();
    q.fieldByName("id").setValue(13);
    q.fieldByName("id_order").setValue(2);
    q.fieldByName("descricao").setValue("Fraldinha");
    q.fieldByName("quantidade").setValue(3.75);
    q.post();
    // The cursor is on the appended record, so item 11 has to be found again before the delete.
    q.locate("id", 11.0);
    q.deleteRecord();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(other("SELECT count(*) FROM ds_item"), "3");  // nothing written yet

    q.locate("id", 10.0);
    // post() keeps the value that was read beside the new one. The OLD_ parameters and the check
    // against other users' changes depend on it until commitUpdates().
    EXPECT_EQ(q.fieldByName("descricao").oldValue().toString(), QString::fromUtf8("Carcaça"));
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);

    // No transaction is open, so the three writes are committed as one unit here and the other
    // session sees them at once. The cache itself is settled separately, by commitUpdates().
    q.applyUpdates();
    EXPECT_EQ(other("SELECT string_agg(id || ':' || descricao || ':' || quantidade, ',' ORDER BY id) FROM ds_item"),
              "10:Carcaça inteira:1250.5,12:Picanha:12.25,13:Fraldinha:3.75");
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Unmodified);
    // After commit the written values are the new originals.
    EXPECT_EQ(q.fieldByName("descricao").oldValue().toString(), "Carcaça inteira");

    // A second save of the same record works only if the first one became its new original;
    // compared with the old Carcaça, the row would look changed by another user.
    q.edit();
    q.fieldByName("quantidade").setValue(1);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(other("SELECT quantidade FROM ds_item WHERE id = 10"), "1");
}

TEST_F(DataSetTest, CancelUpdatesPutsEveryRecordBack) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    q.edit();
    q.fieldByName("descricao").setValue("mudou");
    q.post();
    q.next();
    q.deleteRecord();
    q.append();
    q.fieldByName("id").setValue(99);
    q.post();
    // One record deleted and one added make three again, so the count alone proves nothing after
    // the cancel. That is why the texts are compared below, in their order.
    EXPECT_EQ(q.recordCount(), 3);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    ASSERT_EQ(q.recordCount(), 3);
    std::vector<QString> rows;
    for (q.first(); !q.eof(); q.next()) rows.push_back(q.fieldByName("descricao").asString());
    EXPECT_EQ(rows, (std::vector<QString>{QString::fromUtf8("Carcaça"), QString::fromUtf8("Miúdos"), "Picanha"}));
}

TEST_F(DataSetTest, InsertedThenDeletedRecordAppliesNothing) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    q.append();
    q.fieldByName("id").setValue(50);
    q.post();
    // The server never knew this record, so deleting it drops the insert from the cache instead of
    // adding a delete, and applyUpdates() makes no trip.
    q.deleteRecord();
    EXPECT_FALSE(q.updatesPending());
    const quint64 before = db_.roundTrips();
    q.applyUpdates();
    EXPECT_EQ(db_.roundTrips(), before);
}

TEST_F(DataSetTest, CommentOnlyUpdateStatementsApplyNothing) {
    Query q;
    UpdateSql u;
    q.sql() << "SELECT id, descricao FROM ds_item ORDER BY id";
    q.cachedUpdates = true;
    // A statement holding nothing but a comment means that the change lives on the screen alone.
    // It counts as applied without being sent, and the records stay changed in memory: 3 - 1 + 1 =
    // 3.
    u.modifySql << "/* somente em memória */";
    u.insertSql << "-- somente em memória";
    u.deleteSql << "/* */";
    q.updateObject = &u;
    q.open();
    q.edit();
    q.fieldByName("descricao").setValue("só na tela");
    q.post();
    q.deleteRecord();
    q.append();
    q.fieldByName("id").setValue(77);
    q.post();
    const quint64 before = db_.roundTrips();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(db_.roundTrips(), before);
    EXPECT_EQ(other("SELECT string_agg(descricao, ',' ORDER BY id) FROM ds_item"), "Carcaça,Miúdos,Picanha");
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(DataSetTest, UpdateOfAVanishedRecordFailsAndWritesNothing) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    q.edit();
    q.fieldByName("descricao").setValue("nova");
    q.post();
    q.next();
    q.edit();
    q.fieldByName("descricao").setValue("outra");
    q.post();
    // Another session removes item 11 after it was read. The update of item 10 is good by itself,
    // which makes this a test of the unit: it must not be stored when the second update finds no
    // row.
    execSql(pcp::test::connect().get(), "DELETE FROM ds_item WHERE id = 11");
    try {
        q.applyUpdates();
        FAIL() << "expected a failure";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Falha na atualização: o registro não foi encontrado ou foi "
                                                 "alterado por outro usuário."));
    }
    // The whole unit was undone: the first record kept its old text, the cache is intact.
    EXPECT_EQ(other("SELECT descricao FROM ds_item WHERE id = 10"), "Carcaça");
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(DataSetTest, WriteThroughWithoutCacheStaysEditingOnFailure) {
    Query q;
    UpdateSql u;
    q.sql() << "SELECT id, id_order, descricao, quantidade FROM ds_item ORDER BY id";
    // cachedUpdates is left off here, so post() sends this statement at once and a server error
    // comes out of post() itself.
    u.modifySql << "UPDATE ds_item SET id_order = :ID_ORDER WHERE id = :OLD_ID";
    q.updateObject = &u;
    q.open();
    q.edit();
    q.fieldByName("id_order").setValue(999);  // no such order: foreign key
    try {
        q.post();
        FAIL() << "expected the foreign key to refuse";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("ERROR:  insert or update on table \"ds_item\" violates foreign key"))
            << e.message().toStdString();
        EXPECT_EQ(e.sqlState(), "23503");
    }
    EXPECT_EQ(q.state(), DataSetState::Edit);
    // The record never left Edit, so the value can be corrected and posted again without another
    // edit().
    q.fieldByName("id_order").setValue(2);
    q.post();
    EXPECT_EQ(other("SELECT id_order FROM ds_item WHERE id = 10"), "2");
}

TEST_F(DataSetTest, DetailFollowsItsMaster) {
    Query master, detail;
    master.sql() << "SELECT id, nome FROM ds_order ORDER BY id";
    // Nobody sets :ID by hand: the data source fills it from the master's field of that name and
    // reopens the detail when the master moves. Order 1 gives two items, order 2 gives one.
    detail.sql() << "SELECT id FROM ds_item WHERE id_order = :ID ORDER BY id";
    DataSource ds(&master);
    detail.setDataSource(&ds);
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.field(0).asFloat(), 12);
    int reopened = 0;
    detail.afterOpen = [&](Query&) { ++reopened; };
    master.last();  // same record: no reopening
    EXPECT_EQ(reopened, 0);
    master.first();
    EXPECT_EQ(reopened, 1);
    // Without a master record there is no value for :ID, so the detail closes too.
    master.close();
    EXPECT_FALSE(detail.isActive());
}

TEST_F(DataSetTest, DataSourceReportsStateAndDataChanges) {
    Query q;
    UpdateSql u;
    DataSource ds;
    std::vector<std::string> log;
    ds.onStateChange = [&](DataSource& s) {
        log.push_back(s.dataSet()->state() == DataSetState::Edit ? "state:edit" : "state:other");
    };
    // A null field means that the record as a whole changed; otherwise it is the one field that
    // was set.
    ds.onDataChange = [&](DataSource&, Field* f) { log.push_back(f ? "field:" + f->name().toStdString() : "data"); };
    setUpItems(q, u);
    // The query is already open when it is linked. The log is never cleared, so the expected list
    // also shows that linking calls neither handler.
    ds.setDataSet(&q);
    q.edit();
    q.fieldByName("descricao").setValue("z");
    EXPECT_EQ(log, (std::vector<std::string>{"state:edit", "field:descricao"}));
}

TEST_F(DataSetTest, AdoptedSessionStaysOpenAfterDetach) {
    Query q;
    q.sql() << "SELECT 1";
    q.open();
    // detach() closes the queries but leaves the session alone, as it belongs to the host, which
    // can go on using it and lend it again.
    db_.detach();
    EXPECT_FALSE(q.isActive());  // data sets close with the connection
    EXPECT_EQ(PQstatus(host_.get()), CONNECTION_OK);
    EXPECT_EQ(queryValue(host_.get(), "SELECT 5"), "5");
    db_.attach(host_.get());
    EXPECT_THROW(db_.setParams({"A=1"}), DbError);  // not while connected
}

TEST_F(DataSetTest, OutsideATransactionEachStatementCommitsItself) {
    EXPECT_FALSE(db_.inTransaction());
    Query ins;
    ins.sql() << "INSERT INTO ds_order VALUES (:ID, :NOME)";
    ins.paramByName("ID").setFloat(3);
    ins.paramByName("NOME").setString("Miúdos");
    // The result is the number of rows the statement touched.
    EXPECT_EQ(ins.execSql(), 1);
    EXPECT_EQ(other("SELECT nome FROM ds_order WHERE id = 3"), "Miúdos");
}

TEST_F(DataSetTest, InsideATransactionAFailingStatementUndoesOnlyItself) {
    db_.startTransaction();
    EXPECT_TRUE(db_.inTransaction());
    Query ins;
    ins.sql() << "INSERT INTO ds_order VALUES (:ID, :NOME)";
    ins.paramByName("ID").setFloat(3);
    ins.paramByName("NOME").setString("Embutidos");
    ins.execSql();
    ins.paramByName("ID").setFloat(1);  // duplicate key
    try {
        // In PostgreSQL an error blocks the whole transaction until it is rolled back, at least to
        // a savepoint. The failing insert therefore has to be undone by itself, or order 3 would
        // be lost and order 4 refused.
        ins.execSql();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().startsWith("ERROR:  duplicate key value violates unique constraint \"ds_order_pkey\""));
    }
    EXPECT_TRUE(db_.inTransaction());
    ins.paramByName("ID").setFloat(4);
    ins.execSql();
    EXPECT_EQ(other("SELECT count(*) FROM ds_order"), "2");  // not visible before commit
    db_.commit();
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_EQ(other("SELECT string_agg(id::text, ',' ORDER BY id) FROM ds_order"), "1,2,3,4");
}

TEST_F(DataSetTest, AFailingApplyInsideATransactionLeavesTheRestStanding) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    db_.startTransaction();
    Query ins;
    ins.sql() << "INSERT INTO ds_order VALUES (5, 'Salsicharia')";
    ins.execSql();
    q.append();
    q.fieldByName("id").setValue(30);
    q.fieldByName("id_order").setValue(5);
    q.post();
    q.append();
    q.fieldByName("id").setValue(10);  // duplicate: the whole apply fails
    q.fieldByName("id_order").setValue(5);
    q.post();
    // Item 30 was good but is undone together with the duplicate 10, while order 5, written before
    // the apply, stays. If item 30 had remained, the second apply would fail on its key; if order
    // 5 had gone, on the foreign key.
    EXPECT_THROW(q.applyUpdates(), DbError);
    EXPECT_TRUE(db_.inTransaction());
    q.edit();  // still on the bad record
    q.fieldByName("id").setValue(31);
    q.post();
    q.applyUpdates();  // the same cache, now good, applies in the same transaction
    q.commitUpdates();
    db_.commit();
    EXPECT_EQ(other("SELECT string_agg(id::text, ',' ORDER BY id) FROM ds_item WHERE id_order = 5"), "30,31");
}

TEST_F(DataSetTest, RollbackTakesBackEverything) {
    db_.startTransaction();
    db_.exec("INSERT INTO ds_order VALUES (8, 'x')");
    db_.rollback();
    EXPECT_EQ(other("SELECT count(*) FROM ds_order WHERE id = 8"), "0");
}

TEST_F(DataSetTest, CommitOfAnAbortedTransactionIsAFailure) {
    db_.startTransaction();
    db_.exec("INSERT INTO ds_order VALUES (9, 'x')");
    // The host's own statement fails on the shared session and aborts the transaction.
    PGresult* r = PQexec(host_.get(), "SELECT 1/0");
    PQclear(r);
    try {
        // PostgreSQL answers the COMMIT of an aborted transaction with ROLLBACK and reports no
        // error. A commit() that looked only for errors would call this a success with nothing
        // stored.
        db_.commit();
        FAIL() << "a commit answered with ROLLBACK must fail";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("A transação foi desfeita pelo servidor porque um comando dela "
                                                 "falhou; nada foi gravado."));
    }
    // The transaction is over although commit() threw, so the caller has nothing left to roll
    // back.
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_EQ(other("SELECT count(*) FROM ds_order WHERE id = 9"), "0");
}

TEST_F(DataSetTest, ServerErrorTextReachesTheCallerUnchanged) {
    // CREATE OR REPLACE, because SetUp() drops only the tables and the function is still there on
    // the next run.
    execSql(host_.get(), "CREATE OR REPLACE FUNCTION ds_falha() RETURNS numeric LANGUAGE plpgsql AS "
                         "$$ BEGIN RAISE EXCEPTION 'Programa já encerrado!'; END $$");
    Query q;
    q.sql() << "SELECT ds_falha()";
    try {
        q.open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("ERROR:  Programa já encerrado!\nCONTEXT:  PL/pgSQL")))
            << e.message().toStdString();
        // P0001 is the code PostgreSQL gives a RAISE EXCEPTION that names none.
        EXPECT_EQ(e.sqlState(), "P0001");
    }
}

TEST_F(DataSetTest, ApplyInsideATransactionCostsOneRoundTripPerRow) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    db_.startTransaction();
    // The open() in setUpItems() is not counted. Each of the 20 applies has to carry its savepoint
    // and its write in the same trip, and the first one the BEGIN as well; any of these sent alone
    // would raise the total.
    const quint64 start = db_.roundTrips();
    for (int i = 0; i < 20; ++i) {
        q.append();
        q.fieldByName("id").setValue(100 + i);
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    }
    EXPECT_EQ(db_.roundTrips() - start, 20u);
    db_.commit();
    EXPECT_EQ(other("SELECT count(*) FROM ds_item"), "23");
}

TEST_F(DataSetTest, ATransactionBeginsWithItsFirstStatementsAndOneThatSentNothingCostsNoTrip) {
    Query q;
    UpdateSql u;
    setUpItems(q, u);
    const quint64 start = db_.roundTrips();
    db_.startTransaction();
    EXPECT_TRUE(db_.inTransaction());
    // db_ already counts itself in a transaction while libpq still reports the session idle: the
    // BEGIN waits for the first statement.
    EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_IDLE); // nothing sent yet
    db_.commit();
    db_.startTransaction();
    db_.rollback();
    // Two transactions were begun and ended with no work in them, and neither the commit nor the
    // rollback was sent.
    EXPECT_EQ(db_.roundTrips(), start);
    EXPECT_FALSE(db_.inTransaction());

    // BEGIN, the write and its savepoint in one trip; the commit in a second.
    db_.startTransaction();
    q.append();
    q.fieldByName("id").setValue(100);
    q.post();
    q.applyUpdates();
    EXPECT_EQ(db_.roundTrips() - start, 1u);
    // The row is written but not committed, so the other session does not see it.
    EXPECT_EQ(other("SELECT count(*) FROM ds_item WHERE id = 100"), "0");
    db_.rollback();
    // commitUpdates() was never called, so the cache still holds record 100; it is given up along
    // with the transaction.
    q.cancelUpdates();
    EXPECT_EQ(other("SELECT count(*) FROM ds_item WHERE id = 100"), "0");
    EXPECT_EQ(PQtransactionStatus(host_.get()), PQTRANS_IDLE);
}

TEST_F(DataSetTest, StatementsSurviveTheSchemaChangingUnderThem) {
    Query q;
    q.sql() << "SELECT * FROM ds_order WHERE id = :ID";
    for (int i = 0; i < 3; ++i) {  // prepared on the second run
        q.paramByName("ID").setFloat(1);
        q.open();
        q.close();
    }
    // The new column changes what SELECT * returns, and PostgreSQL refuses to run a prepared
    // statement whose result type has changed. The next open() must get past that by itself and
    // show three columns.
    execSql(host_.get(), "ALTER TABLE ds_order ADD COLUMN extra numeric");
    q.open();
    EXPECT_EQ(q.fieldCount(), 3);
}

TEST_F(DataSetTest, RefreshKeepsThePosition) {
    Query q;
    q.sql() << "SELECT id, nome FROM ds_order ORDER BY id";
    q.open();
    q.next();
    execSql(pcp::test::connect().get(), "UPDATE ds_order SET nome = 'Desossa B' WHERE id = 2");
    q.refresh();
    // Reading again would normally start at row 1; refresh() returns to the record it was on, now
    // with the text the other session committed.
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Desossa B");
}

} // namespace

namespace {

TEST(OwnConnection, OpensFromTheParameterListAndRunsAfterConnect) {
    pcp::test::suiteDatabaseName();
    Database db(QStringLiteral("Propria"));
    db.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(pcp::test::conninfo("planejador1")),
                  QStringLiteral("DEFAULT COMPANY=1")});
    std::vector<QString> ran;
    db.afterConnect = [&](Database& d) {
        // The hook runs a statement of its own, so it must be called once the session can be used,
        // and before the statement that caused the connection: the query below already runs as
        // telva_user.
        d.exec("SET ROLE telva_user");
        ran.push_back(d.paramValue("default company"));
    };
    Query q(QStringLiteral("PROPRIA"));
    q.sql() << "SELECT telva.usuario() AS u, current_user AS r";
    q.open();  // connects by itself from the parameters
    // A single entry shows that the hook ran once for the connection. The value was found under a
    // lower-case name, though it was given in capitals.
    EXPECT_EQ(ran, std::vector<QString>{"1"});
    // telva.usuario() still names the user who logged in, although SET ROLE has changed
    // current_user.
    EXPECT_EQ(q.fieldByName("u").asString(), "PLANEJADOR1");
    EXPECT_EQ(q.fieldByName("r").asString(), "telva_user");
    EXPECT_FALSE(db.adopted());
    db.close();
    EXPECT_FALSE(q.isActive());
    EXPECT_FALSE(db.connected());
}

TEST(AdoptedConnection, JoinsTheTransactionTheHostAlreadyOpened) {
    auto host = pcp::test::connect();
    // Created before the BEGIN, so the rollback at the end leaves the table in place to be
    // counted. What the test inserts is rolled back each time, so the next run finds it empty
    // again.
    execSql(host.get(), "CREATE TABLE IF NOT EXISTS ds_host (id numeric PRIMARY KEY)");
    execSql(host.get(), "BEGIN; INSERT INTO ds_host VALUES (1)");
    Database db(QStringLiteral("Hospede"));
    db.attach(host.get());
    // attach() takes the transaction state from the session itself; startTransaction() was never
    // called here.
    EXPECT_TRUE(db.inTransaction());
    Query q(QStringLiteral("Hospede"));
    q.sql() << "INSERT INTO ds_host VALUES (:ID)";
    q.paramByName("ID").setFloat(1);
    EXPECT_THROW(q.execSql(), DbError);  // duplicate, undone alone
    q.paramByName("ID").setFloat(2);
    q.execSql();
    // detach() must neither commit nor roll back the host's transaction. Had it committed, rows 1
    // and 2 would survive the ROLLBACK and the count would be 2.
    db.detach();
    execSql(host.get(), "ROLLBACK");  // the host's decision covers our statements too
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM ds_host"), "0");
}

} // namespace
