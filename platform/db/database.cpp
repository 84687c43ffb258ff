#include "platform/db/database.h"

#include "platform/db/query.h"
#include "platform/db/sql_shape.h"
#include "platform/db/sql_text.h"
#include "platform/db/text_codec.h"
#include "platform/db/trip_log.h"

#include <QHash>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include <sys/socket.h>

namespace platform::db {
namespace {

QHash<QString, Database*>& registry() {
    static QHash<QString, Database*> r;
    return r;
}

constexpr size_t kChunk = 128;           // statements per sync: keeps both socket buffers small
constexpr int kMaxPrepared = 512;        // statements kept prepared per session
const char* const kSavepoint = "SAVEPOINT pcp_stmt";
const char* const kRelease = "RELEASE SAVEPOINT pcp_stmt";
const char* const kUndo = "ROLLBACK TO SAVEPOINT pcp_stmt; RELEASE SAVEPOINT pcp_stmt";

// Leaves the handle out of pipeline mode with nothing queued, whatever happened while it was
// in it: the session is shared with the host, whose next PQexec would fail otherwise.
class PipelineScope {
public:
    explicit PipelineScope(PGconn* c) : conn_(c) {}
    ~PipelineScope() { leave(); }
    PipelineScope(const PipelineScope&) = delete;
    PipelineScope& operator=(const PipelineScope&) = delete;

    bool enter() { return PQenterPipelineMode(conn_) == 1; }
    void sent() { unsynced_ = true; }
    bool sync() {
        if (!PQpipelineSync(conn_)) return false;
        unsynced_ = false;
        ++syncs_;
        return true;
    }
    void synced() { --syncs_; }
    void leave() {
        if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF) return;
        if (unsynced_ && PQstatus(conn_) == CONNECTION_OK && PQpipelineSync(conn_)) ++syncs_;
        unsynced_ = false;
        // Collect what is still due; a broken connection has nothing more to give.
        int idle = 0;
        while (syncs_ > 0 && idle < 2) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                if (PQstatus(conn_) != CONNECTION_OK) ++idle;
                continue;
            }
            idle = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) --syncs_;
            PQclear(r);
        }
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
        PQexitPipelineMode(conn_);
    }

private:
    PGconn* conn_;
    bool unsynced_ = false;
    int syncs_ = 0;
};

ResultPtr wrap(PGresult* r) { return ResultPtr(r, PQclear); }

// Names of server-side prepared statements, unique in the process so that a session we
// adopt again never meets a name we used before.
std::atomic<int> statementCounter{0};

DbError errorFrom(const PGresult* r, PGconn* conn) {
    const TextCodec& codec = TextCodec::ofSession(conn);
    QString msg = r ? codec.decode(PQresultErrorMessage(r), -1) : QString();
    if (msg.isEmpty() && conn) msg = codec.decode(PQerrorMessage(conn), -1);
    while (msg.endsWith(u'\n')) msg.chop(1);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return DbError(msg.isEmpty() ? QStringLiteral("unknown database error") : msg,
                   state ? QString::fromLatin1(state) : QString());
}

SentStatement sentOf(const char* sql, const BoundParams* p, bool prepared) {
    SentStatement s;
    s.sql = sql;
    s.prepared = prepared;
    for (int i = 0; p && i < p->size(); ++i) {
        s.types.push_back(p->types()[i]);
        s.formats.push_back(p->formats()[i]);
        if (p->values()[i])
            s.values.emplace_back(QByteArray(p->values()[i], p->lengths()[i]));
        else
            s.values.emplace_back(std::nullopt);
    }
    return s;
}

// Whether a batch only reads (what follows a commit is no longer part of its unit of work).
bool onlyReads(const std::vector<Statement>& statements) {
    for (const Statement& s : statements)
        if (leadingKeyword(QString::fromUtf8(s.sql)) != QLatin1String("SELECT")) return false;
    return true;
}

bool failed(const PGresult* r) {
    const auto s = PQresultStatus(r);
    return s == PGRES_FATAL_ERROR || s == PGRES_BAD_RESPONSE || s == PGRES_NONFATAL_ERROR;
}

} // namespace

QString conflictMessage() {
    return QStringLiteral("Falha na atualização: o registro não foi encontrado ou foi alterado por outro usuário.");
}

DbError::DbError(const QString& message, const QString& sqlState)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState) {}

// Statements run more than once are prepared on the server on their second run.
struct Database::Prepared {
    struct Entry {
        int runs = 0;
        QByteArray name;
    };
    QHash<QByteArray, Entry> entries;
    QHash<QByteArray, bool> needsText;   // statements whose untyped parameters must go as text
    int count = 0;
    // SAVEPOINT and RELEASE are sent with nearly every statement in a transaction: parsed once.
    QByteArray savepoint, release;

    static QByteArray key(const Statement& st) {
        QByteArray k = st.sql;
        k.append('\0');
        k.append(reinterpret_cast<const char*>(st.params.types()), st.params.size() * int(sizeof(Oid)));
        return k;
    }
};

Database::Database(const QString& aliasName) : alias_(aliasName), prepared_(std::make_unique<Prepared>()) {
    registry().insert(alias_.toLower(), this);
}

Database::~Database() {
    try {
        close();
    } catch (...) {
    }
    auto it = registry().find(alias_.toLower());
    if (it != registry().end() && it.value() == this) registry().erase(it);
}

Database* Database::find(const QString& aliasName) { return registry().value(aliasName.toLower(), nullptr); }

void Database::setParams(const QStringList& lines) {
    if (conn_) throw DbError(QStringLiteral("Cannot perform this operation on an open database"));
    params_ = lines;
}

QString Database::paramValue(const QString& name) const {
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

DbError Database::connectionError() const {
    QString msg = conn_ ? codec().decode(PQerrorMessage(conn_), -1).trimmed() : QString();
    return DbError(msg.isEmpty() ? QStringLiteral("Database is not connected") : msg);
}

const TextCodec& Database::codec() const { return TextCodec::ofSession(conn_); }

DateStyle Database::dateStyle() const {
    return DateStyle::fromSetting(conn_ ? PQparameterStatus(conn_, "DateStyle") : nullptr);
}

// The session is taken as its owner keeps it: nothing is set, only checked.
void Database::checkSession() {
    if (PQstatus(conn_) != CONNECTION_OK) throw connectionError();
    codec();   // throws for an encoding the library cannot convert
}

void Database::requireUsable() {
    if (PQstatus(conn_) != CONNECTION_OK) throw connectionError();
    if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF)
        throw DbError(QStringLiteral("A sessão do banco de dados está em modo pipeline; o comando não foi executado."));
}

// Literals quoted by the library double their quotes only. With standard_conforming_strings
// off a backslash in one would escape the closing quote and let typed text change the
// statement, so such a statement is refused (libpq reports the setting without a round trip).
void Database::refuseUnsafeLiterals(const std::vector<Statement>& statements) const {
    // libpq would end the statement or a text value at a NUL: refused before anything is sent.
    for (const Statement& st : statements) {
        if (hasNulCharacter(st.sql)) throw DbError(nulCharacterMessage());
        for (int i = 0; i < st.params.size(); ++i)
            if (!st.params.isNull(i) && st.params.formats()[i] == 0 && hasNulCharacter(st.params.text(i)))
                throw DbError(nulCharacterMessage());
    }
    const char* scs = PQparameterStatus(conn_, "standard_conforming_strings");
    if (scs && qstrcmp(scs, "on") == 0) return;
    for (const Statement& st : statements)
        if (st.sql.contains('\\'))
            throw DbError(QStringLiteral("A sessão do banco de dados está com standard_conforming_strings desligado: "
                                         "o comando, que contém uma barra invertida num texto, não foi executado."));
}

void Database::attach(PGconn* conn) {
    if (!conn) throw DbError(QStringLiteral("no database handle"));
    if (conn_) close();
    conn_ = conn;
    adopted_ = true;
    try {
        checkSession();
    } catch (...) {
        conn_ = nullptr;
        adopted_ = false;
        throw;
    }
}

void Database::detach() {
    beginPending_ = false;
    if (!conn_) return;
    closeDataSets();
    forgetPrepared();
    conn_ = nullptr;
    adopted_ = false;
}

void Database::open() {
    if (conn_) return;
    if (!refuseOwnConnection.isEmpty()) throw DbError(refuseOwnConnection);
    std::vector<QByteArray> keys, values;
    auto add = [&](const char* k, const QString& v) {
        if (v.isEmpty()) return;
        keys.emplace_back(k);
        values.push_back(v.toUtf8());
    };
    add("dbname", paramValue(QStringLiteral("SERVER NAME")));
    add("user", paramValue(QStringLiteral("USER NAME")));
    add("password", paramValue(QStringLiteral("PASSWORD")));
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("pcp_programacao"));
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // expand_dbname lets "SERVER NAME" carry a whole connection string or URI.
    PGconn* c = PQconnectdbParams(k.data(), v.data(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        QString msg = QString::fromLocal8Bit(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw DbError(msg);
    }
    conn_ = c;
    adopted_ = false;
    try {
        checkSession();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
    if (afterConnect) afterConnect(*this);
}

void Database::ensureConnected() {
    if (!conn_) open();
}

void Database::close() {
    beginPending_ = false;
    if (!conn_) return;
    if (adopted_) {
        detach();
        return;
    }
    closeDataSets();
    PQfinish(conn_);
    conn_ = nullptr;
    prepared_ = std::make_unique<Prepared>();
}

void Database::forgetPrepared() {
    if (conn_ && (!prepared_->entries.isEmpty() || !prepared_->savepoint.isEmpty()) &&
        PQtransactionStatus(conn_) != PQTRANS_INERROR) {
        QByteArray sql;
        for (const auto& e : std::as_const(prepared_->entries))
            if (!e.name.isEmpty()) sql += "DEALLOCATE " + e.name + ";";
        for (const QByteArray& name : {prepared_->savepoint, prepared_->release})
            if (!name.isEmpty()) sql += "DEALLOCATE " + name + ";";
        if (!sql.isEmpty()) PQclear(PQexec(conn_, sql.constData()));
    }
    prepared_ = std::make_unique<Prepared>();
}

ResultPtr Database::simple(const char* sql) {
    if (beginPending_) {
        // A transaction opened with nothing sent yet begins before whatever comes first.
        beginPending_ = false;
        ResultPtr begin = wrap(PQexec(conn_, "BEGIN"));
        ++roundTrips_;
        if (tripLog_) tripLog_->trips.push_back({true, {sentOf("BEGIN", nullptr, false)}});
        if (failed(begin.get())) throw errorFrom(begin.get(), conn_);
    }
    ResultPtr r = wrap(PQexec(conn_, sql));
    ++roundTrips_;
    if (tripLog_) tripLog_->trips.push_back({true, {sentOf(sql, nullptr, false)}});
    if (failed(r.get())) throw errorFrom(r.get(), conn_);
    return r;
}

bool Database::inTransaction() const {
    if (!conn_) return false;
    if (beginPending_) return true;
    const auto s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction() {
    ensureConnected();
    if (inTransaction()) throw DbError(QStringLiteral("Cannot perform this operation with an active transaction"));
    // BEGIN goes out with the transaction's first statements, in their round trip.
    beginPending_ = true;
}

void Database::commit() {
    if (!conn_) throw DbError(QStringLiteral("Database is not connected"));
    if (beginPending_) {
        // Nothing was sent: nothing to commit.
        beginPending_ = false;
        faults_.committed();
        return;
    }
    if (faults_.next()) {
        if (faults_.fault() == FaultInjector::Fault::DropConnection) {
            ::shutdown(PQsocket(conn_), SHUT_RDWR);
        } else {
            // As a server whose COMMIT fails: the transaction is gone.
            simple("ROLLBACK");
            throw DbError(faults_.message(), QStringLiteral("P0001"));
        }
    }
    ResultPtr r = simple("COMMIT");
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("A transação foi desfeita pelo servidor porque um comando dela falhou; "
                                     "nada foi gravado."),
                      QStringLiteral("40000"));
    faults_.committed();
}

void Database::rollback() {
    if (!conn_) throw DbError(QStringLiteral("Database is not connected"));
    if (beginPending_) {
        beginPending_ = false;
        return;
    }
    simple("ROLLBACK");
}

ResultPtr Database::exec(const QString& sql) {
    Statement st;
    st.sql = sql.toUtf8();
    return run(st);
}

ResultPtr Database::run(const Statement& st) {
    return pipeline({st}, Batch::Single).front();
}

std::vector<ResultPtr> Database::runAll(const std::vector<Statement>& statements) {
    if (statements.empty()) return {};
    return pipeline(statements, Batch::Unit);
}

std::vector<ResultPtr> Database::runTogether(const std::vector<Statement>& statements) {
    if (statements.empty()) return {};
    return pipeline(statements, Batch::Together);
}

// One round trip on the path that succeeds:
//   inside a transaction   SAVEPOINT, statements, RELEASE, sync
//   outside, one sync      statements, sync (the server's implicit transaction covers them)
//   outside, larger units  BEGIN, statements in chunks, COMMIT
// A failure costs one more trip to undo what the unit did (ROLLBACK TO / ROLLBACK). Nothing is
// left pending between two calls, so whatever the host does in between (COMMIT, BEGIN,
// ROLLBACK TO its own savepoint) never meets a savepoint of ours.
std::vector<ResultPtr> Database::pipeline(const std::vector<Statement>& input, Batch batch) {
    const bool unit = batch != Batch::Single;
    ensureConnected();
    requireUsable();
    refuseUnsafeLiterals(input);

    // What goes on the wire: the session's encoding, and text for statements whose untyped
    // parameters the server could not type before. Converted before entering pipeline mode,
    // so a character the encoding cannot hold fails with nothing sent.
    const TextCodec& wireCodec = codec();
    // The statements go as given unless their parameters need retyping or recoding (no copy
    // on the common path).
    std::vector<Statement> wire;
    const std::vector<Statement>* onWire = &input;
    auto buildWire = [&](bool allAsText) {
        wire = input;
        for (Statement& s : wire) {
            if (allAsText || prepared_->needsText.contains(s.sql)) s.params.resolveUnknownAsText();
            if (!wireCodec.isUtf8()) s.params.recodeText([&](const QByteArray& v) { return wireCodec.fromUtf8(v); });
        }
        onWire = &wire;
    };
    bool retype = !wireCodec.isUtf8();
    for (const Statement& s : input)
        if (prepared_->needsText.contains(s.sql)) retype = true;
    if (retype) buildWire(false);
    std::vector<QByteArray> wireSql(input.size());
    for (size_t i = 0; i < input.size(); ++i) wireSql[i] = wireCodec.fromUtf8(input[i].sql);

    bool clientCheck = false;
    for (const Statement& s : input)
        if (s.rowCheck == Statement::RowCheck::Client) clientCheck = true;

    for (int attempt = 0;; ++attempt) {
        const auto tx = PQtransactionStatus(conn_);
        const bool begins = beginPending_;
        const bool inTx = begins || tx != PQTRANS_IDLE;
        const bool ownTx = !inTx && unit && (input.size() > kChunk || clientCheck);
        const bool closeInPipeline = !clientCheck;

        enum Kind { Savepoint, Release, Begin, Commit, Prepare, Stmt, Utility };
        struct Sent {
            Kind kind;
            size_t index;
        };
        std::vector<ResultPtr> results(input.size());
        std::optional<DbError> error;
        size_t failedIndex = size_t(-1);
        bool undoable = false;     // the failure can be undone to the point before the unit
        bool savepointSet = false;
        bool closed = false;       // RELEASE or COMMIT ran
        std::vector<QByteArray> preparedNow;
        bool preparedUtility = false;
        bool faulted = false;

        {
            PipelineScope scope(conn_);
            if (!scope.enter()) throw connectionError();
            size_t next = 0;
            bool first = true;
            while (next < input.size() && !error) {
                std::vector<Sent> sent;
                Trip trip;
                auto note = [&](const char* sql, const BoundParams* p, bool prepared) {
                    if (tripLog_) trip.statements.push_back(sentOf(sql, p, prepared));
                };
                auto sendPlain = [&](const char* sql, Kind k) {
                    if (!PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)) throw connectionError();
                    scope.sent();
                    sent.push_back({k, 0});
                    note(sql, nullptr, false);
                };
                // Sends SAVEPOINT or RELEASE through a statement prepared on first use.
                auto sendUtility = [&](QByteArray& name, const char* sql, Kind k) {
                    if (name.isEmpty()) {
                        const QByteArray fresh = "pcp_" + QByteArray::number(++statementCounter);
                        if (!PQsendPrepare(conn_, fresh.constData(), sql, 0, nullptr)) throw connectionError();
                        scope.sent();
                        sent.push_back({Utility, 0});
                        name = fresh;
                        preparedUtility = true;
                    }
                    if (!PQsendQueryPrepared(conn_, name.constData(), 0, nullptr, nullptr, nullptr, 0)) throw connectionError();
                    scope.sent();
                    sent.push_back({k, 0});
                    note(sql, nullptr, true);
                };
                if (first) {
                    if (begins) {
                        sendPlain("BEGIN", Begin);
                        beginPending_ = false;
                    }
                    if (inTx) sendUtility(prepared_->savepoint, kSavepoint, Savepoint);
                    else if (ownTx) sendPlain("BEGIN", Begin);
                    first = false;
                }
                const size_t end = std::min(input.size(), next + kChunk);
                for (size_t i = next; i < end; ++i) {
                    const Statement& st = (*onWire)[i];
                    const BoundParams& p = st.params;
                    if (faults_.next()) {
                        faulted = true;
                        if (faults_.fault() == FaultInjector::Fault::DropConnection) {
                            ::shutdown(PQsocket(conn_), SHUT_RDWR);
                        } else {
                            const QByteArray fail = "DO $pcp$BEGIN RAISE EXCEPTION '" + faults_.message().toUtf8() +
                                                    "'; END$pcp$";
                            if (!PQsendQueryParams(conn_, fail.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
                                throw connectionError();
                            scope.sent();
                            sent.push_back({Stmt, i});
                            continue;
                        }
                    }
                    const QByteArray key = Prepared::key(input[i]);
                    auto it = prepared_->entries.find(key);
                    if (it == prepared_->entries.end() && prepared_->count < kMaxPrepared) {
                        it = prepared_->entries.insert(key, {});
                        ++prepared_->count;
                    }
                    int ok;
                    note(wireSql[i].constData(), &p,
                         it != prepared_->entries.end() && (!it->name.isEmpty() || it->runs >= 1));
                    if (it != prepared_->entries.end() && !it->name.isEmpty()) {
                        ok = PQsendQueryPrepared(conn_, it->name.constData(), p.size(), p.values(), p.lengths(),
                                                 p.formats(), 0);
                    } else if (it != prepared_->entries.end() && ++it->runs >= 2) {
                        const QByteArray name = "pcp_" + QByteArray::number(++statementCounter);
                        if (!PQsendPrepare(conn_, name.constData(), wireSql[i].constData(), p.size(), p.types()))
                            throw connectionError();
                        scope.sent();
                        sent.push_back({Prepare, i});
                        preparedNow.push_back(key);
                        it->name = name;
                        ok = PQsendQueryPrepared(conn_, name.constData(), p.size(), p.values(), p.lengths(),
                                                 p.formats(), 0);
                    } else {
                        ok = PQsendQueryParams(conn_, wireSql[i].constData(), p.size(), p.types(), p.values(),
                                               p.lengths(), p.formats(), 0);
                    }
                    if (!ok) throw connectionError();
                    scope.sent();
                    sent.push_back({Stmt, i});
                }
                next = end;
                if (next == input.size() && closeInPipeline) {
                    if (inTx) sendUtility(prepared_->release, kRelease, Release);
                    else if (ownTx) sendPlain("COMMIT", Commit);
                }
                if (!scope.sync()) throw connectionError();
                ++roundTrips_;
                if (tripLog_) tripLog_->trips.push_back(std::move(trip));

                for (const Sent& s : sent) {
                    ResultPtr kept;
                    while (PGresult* raw = PQgetResult(conn_)) {
                        ResultPtr r = wrap(raw);
                        if (failed(r.get())) {
                            if (!error) {
                                error = errorFrom(r.get(), conn_);
                                undoable = (s.kind == Stmt || s.kind == Prepare) && (savepointSet || !inTx);
                                if (s.kind == Stmt || s.kind == Prepare) failedIndex = s.index;
                            }
                        } else if (PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED && !kept) {
                            kept = r;
                        }
                        if (PQstatus(conn_) != CONNECTION_OK) break;
                    }
                    if (s.kind == Savepoint && kept) savepointSet = true;
                    if (s.kind == Release && kept) closed = true;
                    if (s.kind == Commit && kept) {
                        closed = true;
                        if (qstrcmp(PQcmdStatus(kept.get()), "COMMIT") != 0 && !error)
                            error = DbError(QStringLiteral("the server did not commit the statements"));
                    }
                    if (s.kind == Stmt) results[s.index] = kept;
                    if (PQstatus(conn_) != CONNECTION_OK) break;
                }
                if (PQstatus(conn_) != CONNECTION_OK) {
                    if (!error) error = connectionError();
                    break;
                }
                // The sync point.
                ResultPtr sync = wrap(PQgetResult(conn_));
                if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
                    if (!error) error = connectionError();
                    break;
                }
                scope.synced();
            }
        }   // out of pipeline mode, drained

        if (error && preparedUtility) {
            prepared_->savepoint.clear();
            prepared_->release.clear();
        }
        if (error) {
            // Prepared statements that failed to prepare are not there.
            for (const QByteArray& key : preparedNow) {
                auto it = prepared_->entries.find(key);
                if (it != prepared_->entries.end()) it->name.clear();
            }
        }
        // The server's own row check speaks through a cast error carrying its marker.
        if (error && failedIndex < input.size() && input[failedIndex].rowCheck == Statement::RowCheck::Server &&
            error->message().contains(QLatin1String(rowCheckMarker())))
            error = DbError(conflictMessage(), QStringLiteral("40001"));
        if (!error && clientCheck) {
            for (size_t i = 0; i < input.size(); ++i) {
                if (input[i].rowCheck != Statement::RowCheck::Client) continue;
                const char* status = PQcmdStatus(results[i].get());
                const bool writes = qstrncmp(status, "UPDATE", 6) == 0 || qstrncmp(status, "DELETE", 6) == 0 ||
                                    qstrncmp(status, "INSERT", 6) == 0;
                if (writes && std::atoi(PQcmdTuples(results[i].get())) != 1) {
                    error = DbError(conflictMessage(), QStringLiteral("40001"));
                    undoable = true;
                    break;
                }
            }
            if (!error) {
                if (inTx) simple(kRelease);
                else if (ownTx) {
                    ResultPtr r = simple("COMMIT");
                    if (qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
                        throw DbError(QStringLiteral("the server did not commit the statements"));
                }
            }
        }
        if (!error) {
            // Counting stops once a unit of work commits (only while a test counts: reading the
            // statement's first word costs a pass over its text).
            if (faults_.active() && !inTx && (batch == Batch::Unit || !onlyReads(input))) faults_.committed();
            return results;
        }

        // Put the session back where it was before the unit.
        if (PQstatus(conn_) == CONNECTION_OK && !closed) {
            if (inTx && savepointSet) {
                PQclear(PQexec(conn_, kUndo));
                ++roundTrips_;
                if (tripLog_) tripLog_->trips.push_back({true, {sentOf(kUndo, nullptr, false)}});
            } else if (ownTx && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
                PQclear(PQexec(conn_, "ROLLBACK"));
                ++roundTrips_;
                if (tripLog_) tripLog_->trips.push_back({true, {sentOf("ROLLBACK", nullptr, false)}});
            }
        }
        const QString state = error->sqlState();
        if (state == QLatin1String("26000") && !undoable) prepared_ = std::make_unique<Prepared>();
        // In a batch each statement whose parameters need text is found by one retry of its own.
        const bool retypeOne = batch != Batch::Single && failedIndex < input.size() &&
                               !prepared_->needsText.contains(input[failedIndex].sql);
        if ((attempt == 0 || (retypeOne && state == QLatin1String("42P18"))) && undoable && !faulted) {
            if (state == QLatin1String("42P18")) {       // could not determine a parameter's type
                if (batch != Batch::Single && failedIndex < input.size()) {
                    // Only the statement that failed: the others keep their typing.
                    prepared_->needsText.insert(input[failedIndex].sql, true);
                    buildWire(false);
                } else {
                    for (const auto& s : input)
                        prepared_->needsText.insert(s.sql, true);
                    buildWire(true);
                }
                continue;
            }
            if (state == QLatin1String("26000") ||
                (state == QLatin1String("0A000") && error->message().contains(QLatin1String("cached plan")))) {
                prepared_ = std::make_unique<Prepared>();  // the server dropped or outdated our statements
                continue;
            }
        }
        throw *error;
    }
}

void Database::registerDataSet(Query* q) {
    if (std::find(dataSets_.begin(), dataSets_.end(), q) == dataSets_.end()) dataSets_.push_back(q);
}

void Database::unregisterDataSet(Query* q) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), q), dataSets_.end());
}

void Database::closeDataSets() {
    // Closing unregisters, so walk a copy.
    const auto copy = dataSets_;
    for (Query* q : copy) q->close();
    dataSets_.clear();
}

} // namespace platform::db
