#pragma once
// A data set over one statement: rows fetched at once and kept in the server's result,
// a cursor, edit states, cached updates and events in the order screens rely on.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform::db {

class DataSource;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What changed, for views and data sources.
struct DataChange {
    enum Kind { Opened, Closed, Reset, RecordChanged, RowInserted, RowRemoved, Scrolled, StateChanged, FieldChanged, Destroyed };
    Kind kind;
    int row = -1;          // row concerned (0-based), where it applies
    Field* field = nullptr;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class Query {
public:
    explicit Query(const QString& databaseName = QStringLiteral("Data_Base"));
    virtual ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The statement, as lines. Changing it closes nothing; it takes effect at the next open
    // or exec (parameters keep the values of names still present).
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    QString text() const { return sql_.join(u'\n'); }

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    Database& database() const;

    Params& params();
    Param& paramByName(const QString& name) { return params().byName(name); }

    void open();
    void close();
    bool isActive() const { return state_ != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Close and open again, keeping the cursor on the same record number where possible.
    void refresh();
    // Runs the statement without keeping rows; returns the rows affected.
    int execSql();
    int rowsAffected() const { return rowsAffected_; }

    // Cursor.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    // 1-based position of the current record; 0 when empty.
    int recNo() const { return isEmpty() ? 0 : cur_ + 1; }
    void setRecNo(int n);
    // Moves to the first record whose fields ("A;B") hold these values.
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& keyField, const QVariant& value, LocateOptions options = {}) {
        return locate(keyField, QVariantList{value}, options);
    }
    // A stable reference to the current record, valid until the query closes.
    int bookmark() const;
    bool gotoBookmark(int bookmark);

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const;
    Field* findField(const QString& name) const;
    // Throws DbError "Field 'X' not found" when missing.
    Field& fieldByName(const QString& name) const;
    QStringList fieldNames() const;
    // A field object that exists before opening, so its settings and events can be set up
    // in advance; it binds to the column of that name at each open.
    Field& declareField(const QString& name);

    // Values of any row, for views (0-based; the edit buffer for the current row while
    // editing or inserting).
    QVariant valueAt(int row, int column) const;
    UpdateStatus updateStatusAt(int row) const;

    // Editing.
    DataSetState state() const { return state_; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit when something changed, cancels it otherwise.
    void checkBrowseMode();
    bool modified() const { return modified_; }
    bool canModify() const;
    bool readOnly = false;

    // Cached updates: post and delete record the change; applyUpdates runs the update
    // object's statements for every recorded change as one unit; commitUpdates forgets them;
    // cancelUpdates puts the records back as they were.
    bool cachedUpdates = false;
    UpdateSql* updateObject = nullptr;
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

private:
    struct Store;

public:
    // The cache, the cursor and an edit in progress as they stand, for a save that must be
    // able to put them back when its transaction is undone: handlers of the save may have
    // written and settled the records before the commit failed. restore() gives everything
    // back as marked (without events; views are told of a reset) and returns false, changing
    // nothing, when the query was closed or reopened since.
    class Mark {
    public:
        Mark() = default;

    private:
        friend class Query;
        std::shared_ptr<const Store> store;
        const Store* origin = nullptr;
        DataSetState state = DataSetState::Inactive;
        int cur = 0, editId = -1, insertReturnRow = 0;
        bool eof = true, bof = true, modified = false;
        std::vector<QVariant> editBuffer;
    };
    Mark mark() const;
    bool restore(const Mark& m);

    // Views stop receiving changes until the matching enableControls.
    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }
    int addObserver(std::function<void(const DataChange&)> observer);
    void removeObserver(int id);

    // Detail link: unbound parameters take the values of the master's fields of the same
    // name, and the query reopens when the master moves to another record.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return masterSource_; }

    // Events, run in the order of the original data-set layer. A handler throws to stop.
    std::function<void(Query&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Query&)> beforeInsert, afterInsert, onNewRecord;
    std::function<void(Query&)> beforeEdit, afterEdit;
    std::function<void(Query&)> beforePost, afterPost;
    std::function<void(Query&)> beforeCancel, afterCancel;
    std::function<void(Query&)> beforeDelete, afterDelete;
    std::function<void(Query&)> beforeScroll, afterScroll;

    // Used by fields.
    QVariant currentValue(int column) const;
    void setCurrentValue(Field& f, const QVariant& v);
    QVariant oldValueOf(int column) const;
    const char* cellText(int column, int* length) const;  // current row, straight from the result; nullptr when not there
    QString decodeText(const char* data, int length) const;  // text of a cell, in the session's encoding
    void masterChanged();

private:
    friend class UpdateSql;
    friend void openTogether(const std::vector<Query*>& queries);
    // open() in two halves around the statement's round trip: the before-open handler and the
    // bound statement, then the rows taken in and the after-open handlers.
    Statement openingStatement();
    void takeRows(const ResultPtr& r, Database& db);
    void ensureParsed();
    void bindParams(Statement& st);
    void notify(DataChange::Kind kind, int row = -1, Field* field = nullptr);
    void landOn(int row);
    void beginInsert(bool atEnd);
    void setState(DataSetState s);
    void checkActive() const;
    void requireEditing() const;
    void refreshMasterParams();
    void recordChange(int id, UpdateStatus kind);
    int currentId() const;
    QVariant storedValue(int id, int column) const;
    QVariant recordOriginal(int id, int column) const;

    QString databaseName_;
    QStringList sql_;
    QString parsedText_;
    QByteArray parsedSql_;
    QStringList paramNames_;
    Params params_;

    std::unique_ptr<Store> store_;
    std::vector<Field*> fields_;                  // active, in result order
    QHash<QString, int> fieldIndex_;              // names as sent, lower and upper case
    std::vector<std::unique_ptr<Field>> owned_;   // every field object ever made, stable
    DataSetState state_ = DataSetState::Inactive;
    int cur_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    int rowsAffected_ = 0;
    std::vector<QVariant> editBuffer_;
    int editId_ = -1;              // record being edited or inserted
    int insertReturnRow_ = 0;      // where a cancelled insert puts the cursor back
    int controlsDisabled_ = 0;
    bool pendingReset_ = false;
    std::vector<std::pair<int, std::function<void(const DataChange&)>>> observers_;
    int nextObserver_ = 1;
    DataSource* masterSource_ = nullptr;
    Database* registeredWith_ = nullptr;
};

// Opens the queries that are closed in one round trip, each afterwards as if open() had been
// called on it in the order given (handlers, fields, detail links). Queries of another
// connection than the first's open one by one after it. A statement that fails opens none of
// them and throws its error, as its own open() would; inside a transaction the caller's
// transaction stays usable. An after-open handler that throws stops the openings after it.
void openTogether(const std::vector<Query*>& queries);
inline void openTogether(std::initializer_list<Query*> queries) {
    openTogether(std::vector<Query*>(queries));
}

} // namespace platform::db
