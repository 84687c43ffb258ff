/*
 * Sends recorded trips again over a libpq connection, keeping the grouping of statements into
 * trips. prepare() gives each distinct prepared statement a name on the server and remembers it in
 * names_; run() looks up the same key and executes by name, or sends text and types when there is
 * none. Prepared statements belong to one session, so both calls need the same connection,
 * prepare() first.
 */
#include "bench/trip_replay.h"

#include <atomic>
#include <stdexcept>
#include <vector>

namespace pcp::bench {
namespace {

using platform::db::SentStatement;

// The type bytes are part of the key because the same text with other parameter types is another
// prepared statement. The zero byte ends the text, which cannot contain one itself.
QByteArray keyOf(const SentStatement& s) {
    QByteArray k = s.sql;
    k.append('\0');
    k.append(reinterpret_cast<const char*>(s.types.data()), qsizetype(s.types.size() * sizeof(unsigned int)));
    return k;
}

// Shared by all replays, so several of them can prepare on one connection: if one ends at raw_5,
// the next starts at raw_6.
std::atomic<int> counter{0};

// Takes ownership of the result and clears it on both paths; the message is copied first because
// it lives inside the result. A null result counts as PGRES_FATAL_ERROR in libpq and so throws
// too.
void check(PGresult* r) {
    const auto status = PQresultStatus(r);
    if (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_PIPELINE_ABORTED) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg.empty() ? "a replayed statement failed" : msg);
    }
    PQclear(r);
}

// Values as libpq takes them; pointers into the recorded statement.
struct Bound {
    explicit Bound(const SentStatement& s) {
        for (const auto& v : s.values) {
            // A null pointer is how libpq takes SQL NULL; its length is then ignored.
            values.push_back(v ? v->constData() : nullptr);
            lengths.push_back(v ? int(v->size()) : 0);
        }
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
};

} // namespace

void TripReplay::prepare(PGconn* conn) {
    for (const platform::db::Trip& t : log_.trips) {
        for (const SentStatement& s : t.statements) {
            if (!s.prepared || t.simple) continue;
            const QByteArray key = keyOf(s);
            if (names_.contains(key)) continue;
            const QByteArray name = "raw_" + QByteArray::number(++counter);
            check(PQprepare(conn, name.constData(), s.sql.constData(), int(s.types.size()),
                            reinterpret_cast<const Oid*>(s.types.data())));
            names_.insert(key, name);
        }
    }
}

void TripReplay::run(PGconn* conn) const {
    for (const platform::db::Trip& t : log_.trips) {
        // PQexec is not allowed in pipeline mode, so simple trips are finished before it is
        // entered.
        if (t.simple) {
            for (const SentStatement& s : t.statements)
                check(PQexec(conn, s.sql.constData()));
            continue;
        }
        if (!PQenterPipelineMode(conn)) throw std::runtime_error(PQerrorMessage(conn));
        for (const SentStatement& s : t.statements) {
            const Bound b(s);
            const int n = int(s.values.size());
            const auto name = names_.constFind(keyOf(s));
            const int ok = name != names_.constEnd()
                               ? PQsendQueryPrepared(conn, name->constData(), n, b.values.data(),
                                                     b.lengths.data(), s.formats.data(), 0)
                               : PQsendQueryParams(conn, s.sql.constData(), n,
                                                   reinterpret_cast<const Oid*>(s.types.data()),
                                                   b.values.data(), b.lengths.data(), s.formats.data(), 0);
            if (!ok) throw std::runtime_error(PQerrorMessage(conn));
        }
        PQpipelineSync(conn);
        std::string error;
        // PQgetResult ends each statement's results with a null, hence one inner loop per
        // statement. An error does not stop the reading, since pipeline mode can only be left once
        // everything is consumed. The first message is kept: statements after a failure merely
        // report that the pipeline was aborted.
        for (size_t i = 0; i < t.statements.size(); ++i) {
            while (PGresult* r = PQgetResult(conn)) {
                try {
                    check(r);
                } catch (const std::exception& e) {
                    if (error.empty()) error = e.what();
                }
            }
        }
        PQclear(PQgetResult(conn)); // the sync point
        PQexitPipelineMode(conn);
        if (!error.empty()) throw std::runtime_error(error);
    }
}

std::string TripReplay::describe() const {
    std::string out;
    int n = 0;
    for (const platform::db::Trip& t : log_.trips) {
        out += "trip " + std::to_string(++n) + (t.simple ? " (simple)" : "") + "\n";
        for (const SentStatement& s : t.statements) {
            QByteArray first = s.sql.simplified().left(150);
            out += std::string("  ") + (s.prepared ? "[p] " : "    ") + first.toStdString();
            if (!s.values.empty()) {
                out += "  (";
                for (size_t i = 0; i < s.values.size(); ++i)
                    out += (i ? ", " : "") +
                           (s.values[i] ? s.values[i]->left(30).toStdString() : std::string("NULL"));
                out += ")";
            }
            out += "\n";
        }
    }
    return out;
}

} // namespace pcp::bench
