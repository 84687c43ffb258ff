/*
 * Opens a statement, moves a cursor over its rows and lets them be edited, with cached changes and
 * master-detail links. open() fills the parameters, runs the statement and hands the result to
 * takeRows, which builds the Store and ties the fields to columns. Reads look in the edit buffer,
 * then in the record's changed buffer, then in the server's result. post() either writes an edit
 * through updateObject or keeps it for applyUpdates, after which commitUpdates or cancelUpdates
 * settles the Store. Cursor moves go through checkBrowseMode first, so no edit is left behind on
 * another record.
 */
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/sql_text.h"
#include "platform/db/text_codec.h"
#include "platform/db/update_sql.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace platform::db {
namespace {

// Decides from the column's type number how its cells are parsed. A type not listed is carried as
// text in the server's spelling, so another numeric or date type has to be added here to be read
// as one.
FieldType typeOfOid(Oid oid) {
    switch (oid) {
    case 1700: case 20: case 21: case 23: case 700: case 701: case 26: return FieldType::Float;
    case 16: return FieldType::Boolean;
    case 1082: return FieldType::Date;
    case 1114: case 1184: return FieldType::DateTime;
    case 17: return FieldType::Blob;
    default: return FieldType::String;
    }
}

// How the result's text was written: the session's encoding and DateStyle when it was read.
struct CellFormat {
    // Points to a codec owned elsewhere, which must outlive the rows: cells are decoded when they
    // are read, not when they are fetched.
    const TextCodec* codec = &TextCodec::utf8();
    DateStyle dates;
};

// Parses one cell at each call and keeps nothing, so opening a large result costs no conversion.
// NULL gives an invalid QVariant.
QVariant parseCell(const PGresult* r, int row, int col, FieldType t, const CellFormat& f) {
    if (PQgetisnull(r, row, col)) return {};
    const char* p = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (t) {
    case FieldType::Float: return std::strtod(p, nullptr);
    case FieldType::Boolean: return p[0] == 't';
    case FieldType::Date: return parseServerDate(p, len, f.dates, true);
    case FieldType::DateTime: return parseServerDate(p, len, f.dates, false);
    case FieldType::Blob: {
        size_t n = 0;
        // libpq allocates the decoded bytes; they are copied with their length, since a blob may
        // contain zero bytes, and then released.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &n);
        QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
        PQfreemem(raw);
        return out;
    }
    case FieldType::String:
    case FieldType::Unknown: return f.codec->decode(p, len);
    }
    return {};
}

// Two nulls match, and a null does not match a value. The options matter only for kinds compared
// as text, while numbers must be exactly equal. With partialKey the order of the arguments counts:
// a record's "Santos" matches the key "San", not the reverse.
bool sameValue(const QVariant& a, const QVariant& b, FieldType t, LocateOptions o) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn) return an && bn;
    switch (t) {
    case FieldType::Float: return a.toDouble() == b.toDouble();
    case FieldType::Date:
    case FieldType::DateTime: return a.toDateTime() == b.toDateTime();
    default: {
        const QString x = a.toString(), y = b.toString();
        const auto cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return o.partialKey ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
    }
    }
}

} // namespace

// Rows as the server sent them, plus buffers for records changed or added since.
struct Query::Store {
    // Ids 0 to resultRows - 1 are row numbers in this result; ids from resultRows up belong to
    // records inserted here. The result itself is not altered by edits.
    ResultPtr result;
    CellFormat format;
    int resultRows = 0;
    std::vector<FieldType> types;
    std::vector<std::vector<QVariant>> buffers;
    // Released entries of `buffers`, reused instead of erased so that the indexes held in cur and
    // orig do not shift.
    std::vector<int> freeBuffers;
    // Per record id, allocated on the first change: current and original value buffers
    // (-1: the server's row; -2: none, for records inserted here) and the pending change.
    std::vector<int> cur, orig;
    std::vector<UpdateStatus> status;
    std::vector<int> order;        // visible row -> record id, once rows moved
    // While true, row n is record n and `order` is not used. materialize() ends this before the
    // first insertion or removal.
    bool identity = true;
    // Ids count upwards and are not given back when a record is deleted, so an id in `removed`,
    // `changes` or a bookmark does not come to mean another record.
    int nextId = 0;
    std::vector<int> changes;      // record ids in the order first changed
    struct Removed {
        int id;
        int before;                // id of the record that followed it, -1 at the end
    };
    std::vector<Removed> removed;  // deleted while caching, newest last

    int rowCount() const { return identity ? resultRows : int(order.size()); }
    int idAt(int row) const { return identity ? row : order[size_t(row)]; }
    // Searches the whole order once rows have moved. A record that has been deleted, or an id that
    // is unknown, gives -1.
    int rowOf(int id) const {
        if (identity) return id < resultRows ? id : -1;
        auto it = std::find(order.begin(), order.end(), id);
        return it == order.end() ? -1 : int(it - order.begin());
    }
    // Fills `order` with 0, 1, 2 and so on, the arrangement that identity stood for. It must run
    // before `order` is changed; a second call does nothing.
    void materialize() {
        if (!identity) return;
        order.resize(size_t(resultRows));
        std::iota(order.begin(), order.end(), 0);
        identity = false;
    }
    // Grows the per-record vectors to cover every id handed out, with entries that mean "as the
    // server sent it". value(), original() and statusOf() read an id past the end in the same way,
    // so a query that is only read does without them.
    void ensureMeta() {
        if (cur.size() >= size_t(nextId)) return;
        cur.resize(size_t(nextId), -1);
        orig.resize(size_t(nextId), -1);
        status.resize(size_t(nextId), UpdateStatus::Unmodified);
    }
    int allocBuffer(std::vector<QVariant> values) {
        if (!freeBuffers.empty()) {
            const int b = freeBuffers.back();
            freeBuffers.pop_back();
            buffers[size_t(b)] = std::move(values);
            return b;
        }
        buffers.push_back(std::move(values));
        return int(buffers.size()) - 1;
    }
    void freeBuffer(int b) {
        // The negative markers own no buffer. A real index must be released only once, or two
        // records would later be given the same buffer.
        if (b < 0) return;
        buffers[size_t(b)].clear();
        freeBuffers.push_back(b);
    }
    // Falls back on the server's row, so the id needs either a buffer or a place in the result. An
    // inserted record has neither until it is posted, and is read from editBuffer_ until then.
    QVariant value(int id, int col) const {
        const int b = size_t(id) < cur.size() ? cur[size_t(id)] : -1;
        if (b >= 0) return buffers[size_t(b)][size_t(col)];
        return parseCell(result.get(), id, col, types[size_t(col)], format);
    }
    QVariant original(int id, int col) const {
        const int o = size_t(id) < orig.size() ? orig[size_t(id)] : -1;
        if (o == -2) return {};
        if (o >= 0) return buffers[size_t(o)][size_t(col)];
        return parseCell(result.get(), id, col, types[size_t(col)], format);
    }
    std::vector<QVariant> row(int id) const {
        std::vector<QVariant> v(types.size());
        for (size_t c = 0; c < types.size(); ++c) v[c] = value(id, int(c));
        return v;
    }
    UpdateStatus statusOf(int id) const {
        return size_t(id) < status.size() ? status[size_t(id)] : UpdateStatus::Unmodified;
    }
    // Stores new values as the record's current ones, keeping its original ones apart.
    void write(int id, std::vector<QVariant> values) {
        ensureMeta();
        int& c = cur[size_t(id)];
        // The current buffer is overwritten only when it is not also the original. For a server
        // row the first write takes cur from -1 to, say, 0, and a second write reuses buffer 0.
        // After settle() both are 0, so the next write allocates buffer 1 and leaves 0 as the
        // original.
        if (c >= 0 && c != orig[size_t(id)]) buffers[size_t(c)] = std::move(values);
        else c = allocBuffer(std::move(values));
    }
    // The current values become the original ones (after they reached the database).
    void settle(int id) {
        ensureMeta();
        const int o = orig[size_t(id)], c = cur[size_t(id)];
        // Releases the previous original unless it is the very buffer that stays current. From
        // here on cur and orig share one index, which is how write() knows to allocate.
        if (o >= 0 && o != c) freeBuffer(o);
        orig[size_t(id)] = c;
        status[size_t(id)] = UpdateStatus::Unmodified;
    }
    void noteChange(int id) {
        // A record is listed once, at the place of its first change, so editing it again does not
        // apply it twice.
        if (std::find(changes.begin(), changes.end(), id) == changes.end()) changes.push_back(id);
    }
};

Query::Query(const QString& databaseName) : databaseName_(databaseName) {}

Query::~Query() {
    // With the counter above zero, notify() would only note a reset, and observers would go on
    // holding a query that no longer exists.
    controlsDisabled_ = 0;
    notify(DataChange::Destroyed);
    if (masterSource_) masterSource_->removeDetail(this);
    // The database may have gone first. The stored pointer is followed only if a fresh lookup by
    // name still gives the same one.
    if (registeredWith_ && Database::find(databaseName_) == registeredWith_) registeredWith_->unregisterDataSet(this);
}

// Refused while open, because close() and the destructor look the database up by this name to
// unregister the query.
void Query::setDatabaseName(const QString& name) {
    if (isActive()) throw DbError(QStringLiteral("Cannot perform this operation on an open dataset"));
    databaseName_ = name;
}

Database& Query::database() const {
    Database* db = Database::find(databaseName_);
    if (!db) throw DbError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    return *db;
}

// Parses only when the text has changed, so values set through params() last from one opening to
// the next. After a change, rebuild() keeps the parameters whose names are still there.
void Query::ensureParsed() {
    const QString t = text();
    if (t == parsedText_ && !parsedSql_.isEmpty()) return;
    ParsedSql p = parseNamedParams(t);
    parsedText_ = t;
    parsedSql_ = p.text;
    paramNames_ = p.names;
    params_.rebuild(paramNames_);
}

Params& Query::params() {
    ensureParsed();
    return params_;
}

// Gives each unbound parameter the value of the master's field of the same name, or NULL when the
// master is closed, empty or has no such field. Parameters set explicitly are left alone.
void Query::refreshMasterParams() {
    if (!masterSource_ || !masterSource_->dataSet()) return;
    Query& master = *masterSource_->dataSet();
    for (Param& p : params_) {
        if (p.isBound()) continue;
        Field* f = master.isActive() ? master.findField(p.name()) : nullptr;
        const bool keep = p.isBound();
        p.setValue(f && !master.isEmpty() ? f->value() : QVariant());
        // Set after the value, which would otherwise choose the type; with the field's type a NULL
        // key is still sent typed.
        if (f) p.setDataType(f->dataType());
        // setValue marked the parameter as bound. Left so, it would be skipped from the next
        // refresh on and the detail would stay on the first master record.
        p.setBound(keep);
    }
}

// Values are appended in the order of params_, which rebuild() took from the parser's list of
// names, so the n-th value belongs to the n-th name.
void Query::bindParams(Statement& st) {
    st.sql = parsedSql_;
    for (const Param& p : params_) st.params.add(p.value(), p.dataType());
}

void Query::checkActive() const {
    if (!isActive()) throw DbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::requireEditing() const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DbError(QStringLiteral("Dataset not in edit or insert mode"));
}

void Query::notify(DataChange::Kind kind, int row, Field* field) {
    // What happens while controls are disabled is not queued; enableControls makes up for it with
    // one Reset.
    if (controlsDisabled_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (observers_.empty()) return;
    const DataChange c{kind, row, field};
    // Observers may remove themselves while being told.
    const auto copy = observers_;
    for (const auto& o : copy) o.second(c);
}

void Query::enableControls() {
    // The counter lets calls nest: at 2, the first call only lowers it to 1 and the second sends
    // the Reset, if anything was held back. A surplus call does nothing.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0 && pendingReset_) {
        pendingReset_ = false;
        notify(DataChange::Reset, cur_);
    }
}

// The id returned is the handle for removeObserver, as function objects cannot be compared with
// each other.
int Query::addObserver(std::function<void(const DataChange&)> observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void Query::removeObserver(int id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [&](auto& o) { return o.first == id; }),
                     observers_.end());
}

// Only moves the link from one source to the other. The parameters follow at the next opening or
// masterChanged().
void Query::setDataSource(DataSource* source) {
    if (masterSource_ == source) return;
    if (masterSource_) masterSource_->removeDetail(this);
    masterSource_ = source;
    if (masterSource_) masterSource_->addDetail(this);
}

// Closes the detail along with its master, but does not open a detail that is closed.
void Query::masterChanged() {
    if (!masterSource_) return;
    Query* master = masterSource_->dataSet();
    if (!master || !master->isActive()) {
        close();
        return;
    }
    if (!isActive()) return;
    // Reopen only when a linked value really changed.
    ensureParsed();
    bool changed = false;
    for (Param& p : params_) {
        if (p.isBound()) continue;
        Field* f = master->findField(p.name());
        const QVariant v = f && !master->isEmpty() ? f->value() : QVariant();
        // Nullness is compared on its own, so a change between null and a value counts whatever
        // the comparison of the two says. One difference is enough to reopen.
        if (v != p.value() || v.isNull() != p.value().isNull()) { changed = true; break; }
    }
    if (changed) {
        close();
        open();
    }
}

// Order matters: beforeOpen may change the text or the parameters, parsing must then see the new
// text, and the master's values can only be filled in once the parameters exist.
Statement Query::openingStatement() {
    if (beforeOpen) beforeOpen(*this);
    ensureParsed();
    refreshMasterParams();
    Statement st;
    bindParams(st);
    return st;
}

namespace {

// Stops a statement that gives no result set, such as an UPDATE, from being opened; execSql() is
// the way to run one. By then the statement has already run.
void requireRows(const ResultPtr& r, const QString& text) {
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw DbError(QStringLiteral("The statement returned no rows to open: %1").arg(text.left(200)));
}

} // namespace

// Does nothing when already open. If the statement fails or gives no result set, the exception
// leaves before takeRows, so the query stays closed.
void Query::open() {
    if (isActive()) return;
    Database& db = database();
    const Statement st = openingStatement();
    ResultPtr r = db.run(st);
    requireRows(r, parsedText_);
    takeRows(r, db);
}

// Opens several queries, sending the statements of those on the first one's database in a single
// call. Null pointers, open queries and repeats are passed over; queries on another database are
// opened one by one afterwards.
void openTogether(const std::vector<Query*>& queries) {
    std::vector<Query*> batch, later;
    Database* db = nullptr;
    for (Query* q : queries) {
        if (!q || q->isActive() || std::find(batch.begin(), batch.end(), q) != batch.end() ||
            std::find(later.begin(), later.end(), q) != later.end())
            continue;
        Database& own = q->database();
        if (!db) db = &own;
        (&own == db ? batch : later).push_back(q);
    }
    if (batch.size() == 1) batch.front()->open();
    if (batch.size() > 1) {
        std::vector<Statement> statements;
        statements.reserve(batch.size());
        // All the statements are built before any of them runs, so a parameter cannot depend on
        // rows that another query of the batch is about to fetch.
        for (Query* q : batch)
            statements.push_back(q->openingStatement());
        const std::vector<ResultPtr> results = db->runTogether(statements);
        // Every result is checked before the first is taken, so one bad statement leaves the whole
        // batch unopened.
        for (size_t i = 0; i < batch.size(); ++i)
            requireRows(results[i], batch[i]->parsedText_);
        // Handlers run inside takeRows and may open a later query of the batch themselves; such a
        // query keeps the rows it has.
        for (size_t i = 0; i < batch.size(); ++i)
            if (!batch[i]->isActive()) batch[i]->takeRows(results[i], *db);
    }
    for (Query* q : later)
        q->open();
}

// Turns a result into the open state: builds the Store, ties fields to columns, puts the cursor on
// the first row and only then tells observers and handlers, who may already read values.
void Query::takeRows(const ResultPtr& r, Database& db) {

    auto store = std::make_unique<Store>();
    store->result = r;
    // Encoding and date style are noted as they are now, because cells are parsed later, when the
    // session may have other settings.
    store->format.codec = &db.codec();
    store->format.dates = db.dateStyle();
    store->resultRows = PQntuples(r.get());
    store->nextId = store->resultRows;
    const int nf = PQnfields(r.get());
    store->types.resize(size_t(nf));
    std::vector<Field*> active;
    active.reserve(size_t(nf));
    // An index of -1 marks a field as free to be matched in the loop below.
    for (Field* f : fields_) f->index_ = -1;
    for (int c = 0; c < nf; ++c) {
        const QString name = store->format.codec->decode(PQfname(r.get(), c), -1);
        const FieldType t = typeOfOid(PQftype(r.get(), c));
        store->types[size_t(c)] = t;
        // Field objects are reused by name, so pointers, formats and handlers held by callers last
        // across openings. Since a taken field no longer has index -1, two columns with the same
        // name get two separate fields.
        Field* f = nullptr;
        for (auto& o : owned_)
            if (o->index_ < 0 && o->name_.compare(name, Qt::CaseInsensitive) == 0) { f = o.get(); break; }
        if (!f) {
            owned_.push_back(std::make_unique<Field>(this, name));
            f = owned_.back().get();
        }
        f->name_ = name;
        f->type_ = t;
        f->index_ = c;
        const int mod = PQfmod(r.get(), c);
        // The modifier of a character column is its declared length plus 4, so 24 gives size 20.
        // Without a declared length the size is 0.
        f->size_ = (t == FieldType::String && mod > 4) ? mod - 4 : 0;
        active.push_back(f);
    }
    fields_ = std::move(active);
    fieldIndex_.clear();
    for (int c = 0; c < nf; ++c) {
        const QString& n = fields_[size_t(c)]->name();
        // Indexes the name as sent and in lower and upper case. The first of several columns with
        // the same name wins.
        for (const QString& k : {n, n.toLower(), n.toUpper()})
            if (!fieldIndex_.contains(k)) fieldIndex_.insert(k, c);
    }
    store_ = std::move(store);
    cur_ = 0;
    bof_ = true;
    eof_ = store_->rowCount() == 0;
    modified_ = false;
    editId_ = -1;
    // Registers once per opening; close() resets registeredWith_, so the next opening registers
    // again.
    if (registeredWith_ != &db) {
        db.registerDataSet(this);
        registeredWith_ = &db;
    }
    setState(DataSetState::Browse);
    notify(DataChange::Opened, cur_);
    if (afterOpen) afterOpen(*this);
    if (!isEmpty() && afterScroll) afterScroll(*this);
}

// Drops a pending edit and any cached changes without applying them; a caller that wants them kept
// must post and apply first. The Field objects stay in owned_ for the next opening.
void Query::close() {
    if (!isActive()) return;
    if (beforeClose) beforeClose(*this);
    // Observers hear of the state change while the rows are still there, and of Closed once they
    // are gone.
    setState(DataSetState::Inactive);
    store_.reset();
    editBuffer_.clear();
    editId_ = -1;
    modified_ = false;
    for (Field* f : fields_) f->index_ = -1;
    fields_.clear();
    fieldIndex_.clear();
    cur_ = 0;
    eof_ = bof_ = true;
    if (registeredWith_ && Database::find(databaseName_) == registeredWith_) registeredWith_->unregisterDataSet(this);
    registeredWith_ = nullptr;
    notify(DataChange::Closed);
    if (afterClose) afterClose(*this);
}

// Posts or drops the pending edit, then reads everything again. It returns to the same position,
// not the same record: from record 8, with 5 rows left, it lands on 5. Cached changes are lost
// with the old Store.
void Query::refresh() {
    checkActive();
    checkBrowseMode();
    const int rec = recNo();
    close();
    open();
    if (rec > 1 && !isEmpty()) setRecNo(std::min(rec, recordCount()));
}

// Runs the statement without opening the query, so rows already open stay as they are.
int Query::execSql() {
    Database& db = database();
    ensureParsed();
    refreshMasterParams();
    Statement st;
    bindParams(st);
    ResultPtr r = db.run(st);
    // The server's count arrives as text; for a statement that reports none it is empty, which
    // atoi reads as 0.
    rowsAffected_ = std::atoi(PQcmdTuples(r.get()));
    return rowsAffected_;
}

int Query::recordCount() const { return store_ ? store_->rowCount() : 0; }

// Gives the record's lasting id rather than its row, or -1 when there is no record.
int Query::currentId() const {
    if (!store_ || store_->rowCount() == 0) return -1;
    return store_->idAt(cur_);
}

void Query::setState(DataSetState s) {
    if (state_ == s) return;
    state_ = s;
    notify(DataChange::StateChanged, cur_);
}

// Ends a move started by the caller's beforeScroll: the cursor on `row`, views and the
// after-scroll handler told.
void Query::landOn(int row) {
    // The row must exist; callers check or clamp it first. Landing on row 0 also sets bof_, while
    // eof_ is cleared even on the last row, so a loop over next() still visits it.
    cur_ = row;
    bof_ = row == 0;
    eof_ = false;
    notify(DataChange::Scrolled, cur_);
    if (afterScroll) afterScroll(*this);
}

void Query::first() {
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = 0;
    bof_ = true;
    eof_ = isEmpty();
    notify(DataChange::Scrolled, cur_);
    if (afterScroll) afterScroll(*this);
}

// Sets eof_ although the cursor stands on a real record, so next() from here does not move.
void Query::last() {
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = std::max(0, recordCount() - 1);
    eof_ = true;
    bof_ = isEmpty();
    notify(DataChange::Scrolled, cur_);
    if (afterScroll) afterScroll(*this);
}

// Returns how far the cursor really went. With 5 rows and the cursor on row 3, moveBy(4) aims at
// row 7, stops on row 4, sets eof_ and returns 1.
int Query::moveBy(int distance) {
    checkActive();
    checkBrowseMode();
    int moved = 0;
    if (beforeScroll) beforeScroll(*this);
    // At an end already reported, a further step that way changes nothing, yet both scroll
    // handlers still run. This also covers an empty result, where both flags are set.
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        const int n = recordCount();
        const int target = cur_ + distance;
        bof_ = eof_ = false;
        // Stepping past the last row is what sets eof_; arriving on it does not. A loop on next()
        // therefore handles the last row before it ends.
        if (target >= n) {
            moved = n - 1 - cur_;
            cur_ = n - 1;
            eof_ = true;
        } else if (target < 0) {
            moved = -cur_;
            cur_ = 0;
            bof_ = true;
        } else {
            moved = distance;
            cur_ = target;
        }
        notify(DataChange::Scrolled, cur_);
    }
    if (afterScroll) afterScroll(*this);
    return moved;
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

// Counts from 1 and clamps: with 5 rows, 0 goes to the first and 9 to the last.
void Query::setRecNo(int n) {
    checkActive();
    checkBrowseMode();
    if (isEmpty()) return;
    if (beforeScroll) beforeScroll(*this);
    landOn(std::clamp(n, 1, recordCount()) - 1);
}

// Scans from the first row, whatever the cursor's position, and stops at the first match. Without
// a match the cursor stays where it was, though beforeScroll has run. Field names are separated by
// semicolons, one value for each.
bool Query::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    checkActive();
    checkBrowseMode();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbError(QStringLiteral("Locate needs one value per field (%1)").arg(keyFields));
    std::vector<Field*> fs;
    std::vector<QVariant> want;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Field& f = fieldByName(names[i].trimmed());
        fs.push_back(&f);
        // Converted once before the scan, so that text given for a number or date column is
        // compared as one; a value that does not fit throws before any handler runs.
        want.push_back(f.dataType() == FieldType::String ? values[i] : f.convert(values[i]));
    }
    if (beforeScroll) beforeScroll(*this);
    const int n = recordCount();
    for (int row = 0; row < n; ++row) {
        bool match = true;
        for (size_t k = 0; k < fs.size() && match; ++k)
            match = sameValue(valueAt(row, fs[k]->index()), want[k], fs[k]->dataType(), options);
        if (match) {
            landOn(row);
            return true;
        }
    }
    return false;
}

// An id, so rows inserted or deleted above the record do not disturb it. Ids start again from 0 at
// each opening, so a bookmark must not be kept past a close.
int Query::bookmark() const { return currentId(); }

bool Query::gotoBookmark(int bookmark) {
    checkActive();
    const int row = store_->rowOf(bookmark);
    if (row < 0) return false;
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    landOn(row);
    return true;
}

Field& Query::field(int index) const {
    if (index < 0 || index >= fieldCount()) throw DbError(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[size_t(index)];
}

Field* Query::findField(const QString& name) const {
    // Screens look fields up by name constantly: the usual spellings hit the index.
    if (auto it = fieldIndex_.constFind(name); it != fieldIndex_.constEnd()) return fields_[size_t(*it)];
    for (Field* f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f;
    // On a closed query, fields that were declared or seen in an earlier opening can still be
    // found, so they can be set up before it opens.
    if (!isActive())
        for (const auto& o : owned_)
            if (o->name().compare(name, Qt::CaseInsensitive) == 0) return o.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw DbError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const {
    QStringList out;
    for (Field* f : fields_) out << f->name();
    return out;
}

// Creates a field ahead of the first opening. takeRows picks it up by name, so a format or handler
// set now is in force when the rows arrive.
Field& Query::declareField(const QString& name) {
    for (const auto& o : owned_)
        if (o->name().compare(name, Qt::CaseInsensitive) == 0) return *o;
    owned_.push_back(std::make_unique<Field>(this, name));
    Field* f = owned_.back().get();
    if (isActive())
        for (Field* a : fields_)
            if (a->name().compare(name, Qt::CaseInsensitive) == 0) return *a;
    return *f;
}

QVariant Query::storedValue(int id, int column) const { return store_->value(id, column); }
QVariant Query::recordOriginal(int id, int column) const { return store_->original(id, column); }

QVariant Query::valueAt(int row, int column) const {
    if (!store_ || row < 0 || row >= store_->rowCount() || column < 0 || column >= fieldCount()) return {};
    // The record being edited shows its unsaved values, so a grid and the fields agree.
    if (row == cur_ && editId_ >= 0) return editBuffer_[size_t(column)];
    return store_->value(store_->idAt(row), column);
}

UpdateStatus Query::updateStatusAt(int row) const {
    if (!store_ || row < 0 || row >= store_->rowCount()) return UpdateStatus::Unmodified;
    return store_->statusOf(store_->idAt(row));
}

QVariant Query::currentValue(int column) const {
    if (!store_ || column < 0 || column >= fieldCount()) return {};
    // While editing, the buffer stands in for the record; an inserted record has no other values
    // yet.
    if (editId_ >= 0) return editBuffer_[size_t(column)];
    const int id = currentId();
    return id < 0 ? QVariant() : store_->value(id, column);
}

// Gives the server's bytes only where they are still the record's value: not while editing, nor
// for an inserted or changed record. A null pointer means "use value() instead". The bytes belong
// to the result and last no longer than it does.
const char* Query::cellText(int column, int* length) const {
    if (!store_ || editId_ >= 0 || column < 0 || column >= fieldCount()) return nullptr;
    const int id = currentId();
    if (id < 0 || id >= store_->resultRows) return nullptr;
    if (size_t(id) < store_->cur.size() && store_->cur[size_t(id)] >= 0) return nullptr;
    const PGresult* r = store_->result.get();
    // NULL is told by a length of -1 with a pointer that is not null, to keep it apart from the
    // case where no raw text is available.
    if (PQgetisnull(r, id, column)) {
        *length = -1;
        return "";
    }
    *length = PQgetlength(r, id, column);
    return PQgetvalue(r, id, column);
}

QString Query::decodeText(const char* data, int length) const {
    return store_ ? store_->format.codec->decode(data, length) : QString::fromUtf8(data, length);
}

// For a record being inserted the original marker is -2, which gives null in every column.
QVariant Query::oldValueOf(int column) const {
    const int id = editId_ >= 0 ? editId_ : currentId();
    if (!store_ || id < 0) return {};
    return store_->original(id, column);
}

// Converts, validates and only then stores, so an exception from either of the first two leaves
// the buffer as it was. onChange comes last and may read the new value or set other fields.
void Query::setCurrentValue(Field& f, const QVariant& v) {
    requireEditing();
    if (f.readOnly) throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f.name()));
    const QVariant value = f.convert(v);
    if (f.onValidate) f.onValidate(f, value);
    editBuffer_[size_t(f.index())] = value;
    modified_ = true;
    notify(DataChange::FieldChanged, cur_, &f);
    if (f.onChange) f.onChange(f);
}

// Edits need somewhere to go: the cache, or an update object that writes them at once.
bool Query::canModify() const { return !readOnly && (cachedUpdates || updateObject != nullptr); }

// Ends an edit before the cursor moves or the rows change. A modified record is posted, and if
// that throws the caller goes no further; an untouched one is cancelled, which removes a new
// record nobody filled in.
void Query::checkBrowseMode() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        if (modified_) post();
        else cancel();
    }
}

// Puts a new record into the order and opens an edit buffer of nulls for it. The record belongs to
// the Store's rows at once, but its values stay in editBuffer_ until post().
void Query::beginInsert(bool atEnd) {
    checkActive();
    checkBrowseMode();
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    Store& s = *store_;
    // The id is taken first and the vectors grown after it, so orig has an entry to mark with -2,
    // meaning that nothing came from the server.
    s.materialize();
    const int id = s.nextId++;
    s.ensureMeta();
    s.orig[size_t(id)] = -2;
    // insert() takes the cursor's place and pushes that record down: from row 2, the new record is
    // row 2 and the old one row 3. append() goes after the last row.
    const int row = atEnd || s.order.empty() ? int(s.order.size()) : cur_;
    s.order.insert(s.order.begin() + row, id);
    const int previous = cur_;
    // Kept for cancel(), which brings the cursor back to where the insertion started.
    insertReturnRow_ = previous;
    cur_ = row;
    bof_ = eof_ = false;
    editId_ = id;
    editBuffer_.assign(size_t(fieldCount()), QVariant());
    state_ = DataSetState::Insert;
    notify(DataChange::RowInserted, cur_);
    notify(DataChange::StateChanged, cur_);
    // Defaults are set here through the fields, with the state already Insert so that
    // setCurrentValue allows it. If the handler throws, the new row is taken out again before the
    // exception goes on.
    try {
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        s.order.erase(s.order.begin() + row);
        editId_ = -1;
        editBuffer_.clear();
        cur_ = std::min(previous, std::max(0, s.rowCount() - 1));
        eof_ = s.rowCount() == 0;
        state_ = DataSetState::Browse;
        notify(DataChange::RowRemoved, row);
        notify(DataChange::StateChanged, cur_);
        throw;
    }
    // Defaults do not count as changes, so checkBrowseMode drops a record that the user has not
    // touched.
    modified_ = false;
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

void Query::append() { beginInsert(true); }
void Query::insert() { beginInsert(false); }

// Does nothing when an edit is already under way. On an empty result it starts an insertion
// instead.
void Query::edit() {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    checkActive();
    if (isEmpty()) {
        insert();
        return;
    }
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    if (beforeEdit) beforeEdit(*this);
    editId_ = currentId();
    // Works on a copy of the whole row, so cancelling only has to throw the copy away.
    editBuffer_ = store_->row(editId_);
    modified_ = false;
    setState(DataSetState::Edit);
    if (afterEdit) afterEdit(*this);
}

// Saves the edit buffer, to the database at once or to the cache. beforePost runs ahead of the
// required-field check and can still fill values in; until the buffer is stored, an exception
// leaves the record in editing.
void Query::post() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (beforePost) beforePost(*this);
    for (Field* f : fields_) {
        const QVariant& v = editBuffer_[size_t(f->index())];
        if (f->required && (!v.isValid() || v.isNull()))
            throw DbError(QStringLiteral("Field '%1' must have a value").arg(f->name()));
    }
    const bool inserting = state_ == DataSetState::Insert;
    const int id = editId_;
    Store& s = *store_;
    if (!cachedUpdates && updateObject) {
        // Written through at once; on failure the record stays in editing.
        updateObject->applyRecord(*this, id, inserting ? UpdateStatus::Inserted : UpdateStatus::Modified,
                                  &editBuffer_);
        // Reached only once applyRecord has returned. settle() then makes the written values the
        // original ones, which the next change is measured against.
        s.write(id, std::move(editBuffer_));
        s.settle(id);
    } else {
        s.write(id, std::move(editBuffer_));
        if (cachedUpdates) {
            // The first status is kept: a record inserted and then edited again stays Inserted,
            // since the database has no row yet that could be updated.
            if (s.statusOf(id) == UpdateStatus::Unmodified)
                s.status[size_t(id)] = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
            s.noteChange(id);
        }
    }
    editBuffer_.clear();
    editId_ = -1;
    modified_ = false;
    state_ = DataSetState::Browse;
    notify(DataChange::RecordChanged, cur_);
    notify(DataChange::StateChanged, cur_);
    if (afterPost) afterPost(*this);
}

// Throws the edit buffer away. An edited record shows its stored values again, and an inserted one
// leaves the order.
void Query::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (beforeCancel) beforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    editBuffer_.clear();
    editId_ = -1;
    modified_ = false;
    state_ = DataSetState::Browse;
    if (inserting) {
        Store& s = *store_;
        const int row = cur_;
        s.order.erase(s.order.begin() + row);
        const int n = s.rowCount();
        // With 5 rows and the cursor on row 1, append() goes to row 5 and cancelling returns to
        // row 1. The clamp keeps the cursor at 0 when no row is left.
        cur_ = std::clamp(insertReturnRow_, 0, std::max(0, n - 1));
        bof_ = cur_ == 0;
        eof_ = n == 0;
        notify(DataChange::RowRemoved, row);
    } else {
        notify(DataChange::RecordChanged, cur_);
    }
    notify(DataChange::StateChanged, cur_);
    if (afterCancel) afterCancel(*this);
}

// Removes the current record, from the database at once or as a cached deletion. For a record
// still being inserted this is the same as cancel().
void Query::deleteRecord() {
    checkActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    if (state_ == DataSetState::Edit) {
        // The pending edit goes with the record.
        editBuffer_.clear();
        editId_ = -1;
        modified_ = false;
        state_ = DataSetState::Browse;
    }
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    Store& s = *store_;
    const int id = currentId();
    // Comes before the order is touched, so a failure in the database leaves the record in place.
    if (!cachedUpdates && updateObject) updateObject->applyRecord(*this, id, UpdateStatus::Deleted, nullptr);
    s.materialize();
    const int row = cur_;
    // The following record's id is noted rather than a row number, which later insertions and
    // deletions would make wrong; cancelUpdates uses it to find the place again.
    const int following = row + 1 < int(s.order.size()) ? s.order[size_t(row + 1)] : -1;
    s.order.erase(s.order.begin() + row);
    if (cachedUpdates) {
        s.ensureMeta();
        // A cached insertion that is deleted leaves no trace: its status, its entry in `changes`
        // and its buffer all go.
        if (s.status[size_t(id)] == UpdateStatus::Inserted) {
            // Never reached the database: nothing to apply.
            s.status[size_t(id)] = UpdateStatus::Unmodified;
            s.changes.erase(std::remove(s.changes.begin(), s.changes.end(), id), s.changes.end());
            s.freeBuffer(s.cur[size_t(id)]);
            s.cur[size_t(id)] = -1;
        } else {
            s.status[size_t(id)] = UpdateStatus::Deleted;
            s.noteChange(id);
            s.removed.push_back({id, following});
        }
    }
    const int n = s.rowCount();
    cur_ = std::min(row, std::max(0, n - 1));
    bof_ = cur_ == 0;
    // Deleting the last row counts as reaching the end: of 3 rows, removing row 2 leaves the
    // cursor on row 1 with eof_ set.
    eof_ = n == 0 || row >= n;
    notify(DataChange::RowRemoved, row);
    notify(DataChange::StateChanged, cur_);
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

bool Query::updatesPending() const {
    if (!store_) return false;
    for (int id : store_->changes)
        if (store_->statusOf(id) != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    // A record being inserted has no status in the Store before post(), so the state answers for
    // it.
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    const int id = currentId();
    return id < 0 ? UpdateStatus::Unmodified : store_->statusOf(id);
}

// Posts the pending edit, then hands over the changed records in the order they were first
// changed. Statuses and lists are not cleared here, so that after a rollback they can be applied
// again; commitUpdates() is to follow once the transaction has succeeded.
void Query::applyUpdates() {
    checkActive();
    checkBrowseMode();
    if (!updateObject) throw DbError(QStringLiteral("No update object to apply the cached updates"));
    std::vector<std::pair<int, UpdateStatus>> work;
    for (int id : store_->changes) {
        const UpdateStatus st = store_->statusOf(id);
        if (st != UpdateStatus::Unmodified) work.emplace_back(id, st);
    }
    if (!work.empty()) updateObject->applyRecords(*this, work);
}

// Makes the cached values the new baseline and forgets what was pending. It sends nothing to the
// database.
void Query::commitUpdates() {
    if (!store_) return;
    Store& s = *store_;
    for (int id : s.changes) {
        if (s.statusOf(id) == UpdateStatus::Deleted) {
            s.freeBuffer(s.cur[size_t(id)]);
            // cur and orig may be the same buffer after an earlier settle(); releasing it twice
            // would put it on the free list twice.
            if (s.orig[size_t(id)] != s.cur[size_t(id)]) s.freeBuffer(s.orig[size_t(id)]);
            s.cur[size_t(id)] = -1;
            s.orig[size_t(id)] = -1;
            s.status[size_t(id)] = UpdateStatus::Unmodified;
        } else {
            s.settle(id);
        }
    }
    s.changes.clear();
    s.removed.clear();
}

// Takes the rows back to the last baseline: the edit under way is cancelled, deleted records
// return, inserted ones go and modified ones get their original values.
void Query::cancelUpdates() {
    if (!store_) return;
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) cancel();
    Store& s = *store_;
    // Deleted records come back where they stood, newest deletion undone first.
    for (auto it = s.removed.rbegin(); it != s.removed.rend(); ++it) {
        if (s.statusOf(it->id) != UpdateStatus::Deleted) continue;
        s.materialize();
        auto pos = it->before < 0 ? s.order.end() : std::find(s.order.begin(), s.order.end(), it->before);
        s.order.insert(pos, it->id);
    }
    for (int id : s.changes) {
        const UpdateStatus st = s.statusOf(id);
        if (st == UpdateStatus::Inserted) {
            s.order.erase(std::remove(s.order.begin(), s.order.end(), id), s.order.end());
            s.freeBuffer(s.cur[size_t(id)]);
            s.cur[size_t(id)] = -1;
        } else if (st != UpdateStatus::Unmodified) {
            // The changed buffer is released unless it is the original too. Deleted records come
            // this way as well, so an edit made before the deletion is undone with it.
            if (s.cur[size_t(id)] != s.orig[size_t(id)]) s.freeBuffer(s.cur[size_t(id)]);
            s.cur[size_t(id)] = s.orig[size_t(id)];
        }
        s.status[size_t(id)] = UpdateStatus::Unmodified;
    }
    s.changes.clear();
    s.removed.clear();
    const int n = s.rowCount();
    cur_ = std::clamp(cur_, 0, std::max(0, n - 1));
    bof_ = cur_ == 0;
    eof_ = n == 0;
    notify(DataChange::Reset, cur_);
}

// Takes a copy of the rows' bookkeeping, cursor and edit buffer for restore() to put back. A
// closed query gives an empty mark, which restore() refuses.
Query::Mark Query::mark() const {
    Mark m;
    if (!store_) return m;
    m.store = std::make_shared<const Store>(*store_);
    // Only compared with the open Store's address, not followed.
    m.origin = store_.get();
    m.state = state_;
    m.cur = cur_;
    m.editId = editId_;
    m.insertReturnRow = insertReturnRow_;
    m.eof = eof_;
    m.bof = bof_;
    m.modified = modified_;
    m.editBuffer = editBuffer_;
    return m;
}

// Puts back what mark() saved, in memory only: the database is not touched and no scroll or edit
// handler runs. Returns false, changing nothing, when the query has been closed or reopened since.
bool Query::restore(const Mark& m) {
    // The same rows as marked: the mark holds the result, so a reopened query cannot have it.
    if (!m.store || !store_ || store_.get() != m.origin || store_->result != m.store->result || !isActive())
        return false;
    *store_ = *m.store;
    // The copy above went into the existing Store, so its address still matches the mark and the
    // same mark can be restored more than once.
    state_ = m.state;
    cur_ = m.cur;
    editId_ = m.editId;
    insertReturnRow_ = m.insertReturnRow;
    eof_ = m.eof;
    bof_ = m.bof;
    modified_ = m.modified;
    editBuffer_ = m.editBuffer;
    // Sent after all members are back, so observers that read the query see one consistent state.
    notify(DataChange::Reset, cur_);
    notify(DataChange::StateChanged, cur_);
    return true;
}

} // namespace platform::db
