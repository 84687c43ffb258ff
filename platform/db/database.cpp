#include "platform/db/database.h"

#include "platform/db/query.h"

#include <QHash>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <optional>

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

ResultPtr wrap(PGresult* r) { return ResultPtr(r, PQclear); }

// Names of server-side prepared statements, unique in the process so that a session we
// adopt again never meets a name we used before.
std::atomic<int> statementCounter{0};

DbError errorFrom(const PGresult* r, PGconn* conn) {
    QString msg = r ? QString::fromUtf8(PQresultErrorMessage(r)) : QString();
    if (msg.isEmpty() && conn) msg = QString::fromUtf8(PQerrorMessage(conn));
    while (msg.endsWith(u'\n')) msg.chop(1);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return DbError(msg.isEmpty() ? QStringLiteral("unknown database error") : msg,
                   state ? QString::fromLatin1(state) : QString());
}

bool failed(const PGresult* r) {
    const auto s = PQresultStatus(r);
    return s == PGRES_FATAL_ERROR || s == PGRES_BAD_RESPONSE || s == PGRES_NONFATAL_ERROR;
}

} // namespace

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

void Database::checkSession() {
    if (PQstatus(conn_) != CONNECTION_OK) throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    const char* enc = pg_encoding_to_char(PQclientEncoding(conn_));
    if (qstrcmp(enc, "UTF8") != 0 && PQsetClientEncoding(conn_, "UTF8") != 0)
        throw DbError(QStringLiteral("cannot set the client encoding to UTF8"));
    // Literals quoted by the library double their quotes only; backslashes must stay plain.
    const char* scs = PQparameterStatus(conn_, "standard_conforming_strings");
    if (!scs || qstrcmp(scs, "on") != 0)
        throw DbError(QStringLiteral("standard_conforming_strings must be on for this session"));
    // Dates are read in ISO form.
    const char* ds = PQparameterStatus(conn_, "DateStyle");
    if (!ds || qstrncmp(ds, "ISO", 3) != 0) simple("SET DateStyle TO ISO, DMY");
}

void Database::attach(PGconn* conn) {
    if (!conn) throw DbError(QStringLiteral("no database handle"));
    if (conn_) close();
    conn_ = conn;
    adopted_ = true;
    pendingRelease_ = false;
    try {
        checkSession();
    } catch (...) {
        conn_ = nullptr;
        adopted_ = false;
        throw;
    }
}

void Database::detach() {
    if (!conn_) return;
    closeDataSets();
    forgetPrepared();
    conn_ = nullptr;
    adopted_ = false;
    pendingRelease_ = false;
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
        QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw DbError(msg);
    }
    conn_ = c;
    adopted_ = false;
    pendingRelease_ = false;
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
    if (!conn_) return;
    if (adopted_) {
        detach();
        return;
    }
    closeDataSets();
    PQfinish(conn_);
    conn_ = nullptr;
    prepared_ = std::make_unique<Prepared>();
    pendingRelease_ = false;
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
    ResultPtr r = wrap(PQexec(conn_, sql));
    ++roundTrips_;
    if (failed(r.get())) throw errorFrom(r.get(), conn_);
    return r;
}

bool Database::inTransaction() const {
    if (!conn_) return false;
    const auto s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction() {
    ensureConnected();
    if (inTransaction()) throw DbError(QStringLiteral("Cannot perform this operation with an active transaction"));
    simple("BEGIN");
    pendingRelease_ = false;
}

void Database::commit() {
    if (!conn_) throw DbError(QStringLiteral("Database is not connected"));
    pendingRelease_ = false;
    ResultPtr r = simple("COMMIT");
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("A transação foi desfeita pelo servidor porque um comando dela falhou; "
                                     "nada foi gravado."),
                      QStringLiteral("40000"));
}

void Database::rollback() {
    if (!conn_) throw DbError(QStringLiteral("Database is not connected"));
    pendingRelease_ = false;
    simple("ROLLBACK");
}

ResultPtr Database::exec(const QString& sql) {
    Statement st;
    st.sql = sql.toUtf8();
    return run(st);
}

ResultPtr Database::run(const Statement& st) {
    return pipeline({st}, {}, false).front();
}

std::vector<ResultPtr> Database::runAll(const std::vector<Statement>& statements, const ResultCheck& check) {
    if (statements.empty()) return {};
    return pipeline(statements, check, true);
}

std::vector<ResultPtr> Database::pipeline(const std::vector<Statement>& input, const ResultCheck& check, bool unit) {
    ensureConnected();
    if (PQstatus(conn_) != CONNECTION_OK) throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());

    // Statements whose untyped parameters the server could not type before go as text.
    std::vector<Statement> retyped;
    const std::vector<Statement>* sts = &input;
    auto retype = [&](bool all) {
        retyped = input;
        for (auto& s : retyped)
            if (all || prepared_->needsText.contains(s.sql)) s.params.resolveUnknownAsText();
        sts = &retyped;
    };
    for (const auto& s : input)
        if (prepared_->needsText.contains(s.sql)) { retype(false); break; }

    for (int attempt = 0;; ++attempt) {
        const auto tx = PQtransactionStatus(conn_);
        if (tx == PQTRANS_IDLE) pendingRelease_ = false;
        const bool inTx = tx != PQTRANS_IDLE;
        const bool ownTx = !inTx && unit && (sts->size() > 1 || check);

        enum Kind { Release, Savepoint, Begin, Prepare, Stmt, Utility };
        struct Sent {
            Kind kind;
            size_t index;
        };
        std::vector<ResultPtr> results(sts->size());
        std::optional<DbError> error;
        bool undoable = false;     // the failure can be undone to the point before the unit
        bool savepointSet = false;
        std::vector<QByteArray> preparedNow;
        bool preparedUtility = false;

        if (PQenterPipelineMode(conn_) != 1) throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        size_t next = 0;
        bool first = true;
        while (next < sts->size() && !error) {
            std::vector<Sent> sent;
            auto sendPlain = [&](const char* sql, Kind k) {
                if (!PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0))
                    throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
                sent.push_back({k, 0});
            };
            // Sends SAVEPOINT or RELEASE through a statement prepared on first use.
            auto sendUtility = [&](QByteArray& name, const char* sql, Kind k) {
                if (name.isEmpty()) {
                    const QByteArray fresh = "pcp_" + QByteArray::number(++statementCounter);
                    if (!PQsendPrepare(conn_, fresh.constData(), sql, 0, nullptr))
                        throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
                    sent.push_back({Utility, 0});
                    name = fresh;
                    preparedUtility = true;
                }
                if (!PQsendQueryPrepared(conn_, name.constData(), 0, nullptr, nullptr, nullptr, 0))
                    throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
                sent.push_back({k, 0});
            };
            if (first) {
                if (inTx) {
                    if (pendingRelease_) sendUtility(prepared_->release, kRelease, Release);
                    sendUtility(prepared_->savepoint, kSavepoint, Savepoint);
                } else if (ownTx) {
                    sendPlain("BEGIN", Begin);
                }
                first = false;
            }
            const size_t end = std::min(sts->size(), next + kChunk);
            for (size_t i = next; i < end; ++i) {
                const Statement& st = (*sts)[i];
                const BoundParams& p = st.params;
                const QByteArray key = Prepared::key(st);
                auto it = prepared_->entries.find(key);
                if (it == prepared_->entries.end() && prepared_->count < kMaxPrepared) {
                    it = prepared_->entries.insert(key, {});
                    ++prepared_->count;
                }
                int ok;
                if (it != prepared_->entries.end() && !it->name.isEmpty()) {
                    ok = PQsendQueryPrepared(conn_, it->name.constData(), p.size(), p.values(), p.lengths(),
                                             p.formats(), 0);
                } else if (it != prepared_->entries.end() && ++it->runs >= 2) {
                    const QByteArray name = "pcp_" + QByteArray::number(++statementCounter);
                    if (!PQsendPrepare(conn_, name.constData(), st.sql.constData(), p.size(), p.types()))
                        throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
                    sent.push_back({Prepare, i});
                    preparedNow.push_back(key);
                    it->name = name;
                    ok = PQsendQueryPrepared(conn_, name.constData(), p.size(), p.values(), p.lengths(), p.formats(),
                                             0);
                } else {
                    ok = PQsendQueryParams(conn_, st.sql.constData(), p.size(), p.types(), p.values(), p.lengths(),
                                           p.formats(), 0);
                }
                if (!ok) throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
                sent.push_back({Stmt, i});
            }
            next = end;
            if (!PQpipelineSync(conn_)) throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
            ++roundTrips_;

            for (const Sent& s : sent) {
                ResultPtr kept;
                while (PGresult* raw = PQgetResult(conn_)) {
                    ResultPtr r = wrap(raw);
                    if (failed(r.get())) {
                        if (!error) {
                            error = errorFrom(r.get(), conn_);
                            undoable = (s.kind == Stmt || s.kind == Prepare) && (savepointSet || !inTx);
                        }
                    } else if (PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED && !kept) {
                        kept = r;
                    }
                }
                if (s.kind == Savepoint && kept) savepointSet = true;
                if (s.kind == Stmt) results[s.index] = kept;
            }
            // The sync point.
            ResultPtr sync = wrap(PQgetResult(conn_));
            if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) {
                PQexitPipelineMode(conn_);
                throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
            }
            if (PQstatus(conn_) != CONNECTION_OK && !error)
                error = DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        }
        PQexitPipelineMode(conn_);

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
        if (!error && check) {
            try {
                for (size_t i = 0; i < results.size(); ++i) check(i, results[i].get());
            } catch (const DbError& e) {
                error = e;
                undoable = true;
            }
        }
        if (!error) {
            if (inTx) pendingRelease_ = true;
            if (ownTx) {
                ResultPtr r = simple("COMMIT");
                if (qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
                    throw DbError(QStringLiteral("the server did not commit the statements"));
            }
            return results;
        }

        // Put the session back where it was before the unit.
        if (PQstatus(conn_) == CONNECTION_OK) {
            if (inTx && savepointSet) {
                pendingRelease_ = false;
                PQclear(PQexec(conn_, kUndo));
                ++roundTrips_;
            } else if (ownTx) {
                PQclear(PQexec(conn_, "ROLLBACK"));
                ++roundTrips_;
            }
        }
        const QString state = error->sqlState();
        if (state == QLatin1String("26000") && !undoable) prepared_ = std::make_unique<Prepared>();
        if (attempt == 0 && undoable) {
            if (state == QLatin1String("42P18")) {       // could not determine a parameter's type
                for (const auto& s : input) prepared_->needsText.insert(s.sql, true);
                retype(true);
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
