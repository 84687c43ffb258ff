// Writing rows one at a time as screens do (append or edit, set fields, post, applyUpdates,
// commitUpdates) inside one transaction, against statements prepared once and executed per
// row with PQexecPrepared between one BEGIN and COMMIT.
#include "bench/bench_support.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

using platform::db::Database;
using platform::db::Query;
using platform::db::UpdateSql;

namespace {

constexpr int kRows = 1000; // inserted, and as many modified, per iteration
qint64 nextId = 1'000'000;  // inserted keys, never reused by either side

const char* const kFill = R"(
CREATE TABLE bench_upd (
    id numeric PRIMARY KEY,
    id_ordem numeric NOT NULL,
    descricao varchar(60),
    quantidade numeric(15,3),
    peso numeric(15,3),
    data_prog timestamp(0),
    observacao varchar(200));
INSERT INTO bench_upd
SELECT g, g / 10 + 1, 'Item ' || g, g * 1.5, g * 0.25, timestamp '2026-01-01 00:00:00' + g * interval '1 hour', NULL
FROM generate_series(1, 1000) g;
)";

const char* const kColumns = "id, id_ordem, descricao, quantidade, peso, data_prog, observacao";

struct Values {
    double ordem, quantidade, peso;
    QString descricao, observacao;
    QDateTime data;
};

// Built before timing so both sides start from the same C++ values.
const std::vector<Values>& values() {
    static const std::vector<Values> v = [] {
        std::vector<Values> out;
        for (int i = 0; i < kRows; ++i) {
            out.push_back({double(i / 10 + 1), (i % 977) * 1.125, (i % 331) * 0.375,
                           QStringLiteral("Peça %1 - lote %2").arg(i).arg(i % 37),
                           i % 4 == 0 ? QString() : QStringLiteral("Observação %1").arg(i),
                           QDateTime(QDate(2026, 3, 1).addDays(i % 90), QTime(i % 24, (i * 7) % 60))});
        }
        return out;
    }();
    return v;
}

// Both sides write the same rows: every iteration of either takes the next values, so no
// modify repeats what the row already holds (ours would rightly send nothing for it).
int nextRound() {
    static int round = 0;
    return round++;
}

void ours(benchmark::State& state) {
    Database& db = pcp::bench::database();
    Query ins, mod;
    UpdateSql insertUpdate, modifyUpdate;
    ins.sql() << QStringLiteral("SELECT %1").arg(kColumns) << "FROM bench_upd"
              << "WHERE id = -1";
    ins.cachedUpdates = true;
    ins.updateObject = &insertUpdate;
    insertUpdate.insertSql
        << QStringLiteral("INSERT INTO bench_upd (%1)").arg(kColumns)
        << "VALUES (:ID, :ID_ORDEM, :DESCRICAO, :QUANTIDADE, :PESO, :DATA_PROG, :OBSERVACAO)";
    mod.sql() << QStringLiteral("SELECT %1").arg(kColumns) << "FROM bench_upd"
              << "WHERE id <= 1000"
              << "ORDER BY id";
    mod.cachedUpdates = true;
    mod.updateObject = &modifyUpdate;
    modifyUpdate.modifySql << "UPDATE bench_upd SET descricao = :DESCRICAO, quantidade = :QUANTIDADE,"
                           << "       peso = :PESO, data_prog = :DATA_PROG"
                           << "WHERE id = :OLD_ID";
    const auto& vs = values();
    quint64 trips = 0, rows = 0;
    const double cpu = pcp::bench::serverCpuMs();
    try {
        mod.open();
        if (mod.recordCount() != kRows) throw std::runtime_error("apply_updates: bench_upd lost its rows");
        for (auto _ : state) {
            // Each iteration starts from the same empty data set, as a screen opening anew.
            state.PauseTiming();
            ins.close();
            ins.open();
            mod.first();
            state.ResumeTiming();

            const int round = nextRound();
            db.startTransaction();
            const quint64 before = db.roundTrips();
            for (int i = 0; i < kRows; ++i) {
                const Values& v = vs[size_t((i + round) % kRows)];
                ins.append();
                ins.fieldByName("ID").setAsFloat(double(nextId++));
                ins.fieldByName("ID_ORDEM").setAsFloat(v.ordem);
                ins.fieldByName("DESCRICAO").setAsString(v.descricao);
                ins.fieldByName("QUANTIDADE").setAsFloat(v.quantidade);
                ins.fieldByName("PESO").setAsFloat(v.peso);
                ins.fieldByName("DATA_PROG").setAsDateTime(v.data);
                ins.fieldByName("OBSERVACAO").setAsString(v.observacao);
                ins.post();
                ins.applyUpdates();
                ins.commitUpdates();
            }
            for (int i = 0; i < kRows; ++i) {
                const Values& v = vs[size_t((i + round + 1) % kRows)];
                mod.edit();
                mod.fieldByName("DESCRICAO").setAsString(v.descricao);
                mod.fieldByName("QUANTIDADE").setAsFloat(v.quantidade);
                mod.fieldByName("PESO").setAsFloat(v.peso);
                mod.fieldByName("DATA_PROG").setAsDateTime(v.data);
                mod.post();
                mod.applyUpdates();
                mod.commitUpdates();
                mod.next();
            }
            // BEGIN and COMMIT belong to the transaction, not to its rows.
            trips += db.roundTrips() - before;
            rows += 2 * kRows;
            db.commit();
        }
    } catch (const std::exception& e) {
        try {
            if (db.inTransaction()) db.rollback();
        } catch (...) {
        }
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(int64_t(rows));
    state.counters["round_trips_per_row"] = rows ? double(trips) / double(rows) : 0.0;
    pcp::bench::reportServerCpu(state, cpu);
}

// What a careful hand-written caller does: text for each value, NULL for empty text (the
// rule the layer follows too), and a check that each statement wrote exactly one row.
// With `savepoints`, each statement also goes with the savepoint the layer sets around the
// statements of a transaction, in one pipeline: what statement-level rollback costs by itself.
class RawWriter {
public:
    RawWriter(PGconn* conn, bool savepoints) : conn_(conn), savepoints_(savepoints) {}

    // Once per session, before any timing.
    void prepare() {
        static bool done = false;
        if (done) return;
        check(PQprepare(
                  conn_, "bench_raw_insert",
                  "INSERT INTO bench_upd (id, id_ordem, descricao, quantidade, peso, data_prog, observacao)\n"
                  "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                  7, nullptr),
              false);
        check(PQprepare(conn_, "bench_raw_update",
                        "UPDATE bench_upd SET descricao = $1, quantidade = $2,\n"
                        "       peso = $3, data_prog = $4\n"
                        "WHERE id = $5",
                        5, nullptr),
              false);
        done = true;
    }
    void begin() {
        check(PQexec(conn_, "BEGIN"), false);
        savepointSet_ = false;
    }
    void commit() {
        PGresult* r = PQexec(conn_, "COMMIT");
        const bool ok = std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
        check(r, false);
        if (!ok) throw std::runtime_error("the server did not commit");
    }
    void insert(double id, const Values& v) {
        char idText[48], ordem[48], qtd[48], peso[48], stamp[32];
        const QByteArray desc = v.descricao.toUtf8(), obs = v.observacao.toUtf8();
        const char* params[7] = {number(id, idText),        number(v.ordem, ordem), text(v.descricao, desc),
                                 number(v.quantidade, qtd), number(v.peso, peso),   dateTime(v.data, stamp),
                                 text(v.observacao, obs)};
        execute("bench_raw_insert", 7, params);
    }
    void update(double id, const Values& v) {
        char idText[48], qtd[48], peso[48], stamp[32];
        const QByteArray desc = v.descricao.toUtf8();
        const char* params[5] = {text(v.descricao, desc), number(v.quantidade, qtd), number(v.peso, peso),
                                 dateTime(v.data, stamp), number(id, idText)};
        execute("bench_raw_update", 5, params);
    }

private:
    void execute(const char* statement, int n, const char* const* params) {
        if (!savepoints_) {
            check(PQexecPrepared(conn_, statement, n, params, nullptr, nullptr, 0), true);
            return;
        }
        PQenterPipelineMode(conn_);
        int sent = 0;
        if (savepointSet_)
            sent += PQsendQueryParams(conn_, "RELEASE SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
        sent += PQsendQueryParams(conn_, "SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
        sent += PQsendQueryPrepared(conn_, statement, n, params, nullptr, nullptr, 0);
        PQpipelineSync(conn_);
        std::vector<PGresult*> results;
        for (int i = 0; i < sent; ++i) {
            PGresult* kept = nullptr;
            while (PGresult* r = PQgetResult(conn_)) {
                if (kept) PQclear(kept);
                kept = r;
            }
            results.push_back(kept);
        }
        PQclear(PQgetResult(conn_)); // the sync point
        PQexitPipelineMode(conn_);
        savepointSet_ = true;
        std::string error;
        for (size_t i = 0; i < results.size(); ++i) {
            try {
                check(results[i], i + 1 == results.size());
            } catch (const std::exception& e) {
                if (error.empty()) error = e.what();
            }
        }
        if (!error.empty()) throw std::runtime_error(error);
    }
    static const char* number(double d, char* out) {
        *std::to_chars(out, out + 47, d, std::chars_format::fixed).ptr = '\0';
        return out;
    }
    static const char* text(const QString& s, const QByteArray& utf8) {
        return s.isEmpty() ? nullptr : utf8.constData();
    }
    static const char* dateTime(const QDateTime& dt, char* out) {
        if (!dt.isValid()) return nullptr;
        const QDate d = dt.date();
        const QTime t = dt.time();
        std::snprintf(out, 32, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                      t.minute(), t.second());
        return out;
    }
    static void check(PGresult* r, bool oneRow) {
        const bool ok =
            r && PQresultStatus(r) == PGRES_COMMAND_OK && (!oneRow || std::atoi(PQcmdTuples(r)) == 1);
        if (!ok) {
            const std::string msg = r ? PQresultErrorMessage(r) : "";
            PQclear(r);
            throw std::runtime_error(msg.empty() ? "a statement did not write exactly one row" : msg);
        }
        PQclear(r);
    }
    PGconn* conn_;
    bool savepoints_;
    bool savepointSet_ = false;
};

void writeRaw(benchmark::State& state, bool savepoints) {
    PGconn* conn = pcp::bench::connection();
    RawWriter w(conn, savepoints);
    const auto& vs = values();
    int64_t rows = 0;
    const double cpu = pcp::bench::serverCpuMs();
    try {
        w.prepare();
        for (auto _ : state) {
            const int round = nextRound();
            w.begin();
            for (int i = 0; i < kRows; ++i)
                w.insert(double(nextId++), vs[size_t((i + round) % kRows)]);
            for (int i = 0; i < kRows; ++i)
                w.update(double(i + 1), vs[size_t((i + round + 1) % kRows)]);
            w.commit();
            rows += 2 * kRows;
        }
    } catch (const std::exception& e) {
        PQclear(PQexec(conn, "ROLLBACK"));
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(rows);
    pcp::bench::reportServerCpu(state, cpu);
}

void raw(benchmark::State& state) {
    writeRaw(state, false);
}
void rawSavepoint(benchmark::State& state) {
    writeRaw(state, true);
}

void fill(PGconn* conn) {
    pcp::bench::exec(conn, kFill);
}

const bool registered = [] {
    pcp::bench::addSetup(fill);
    pcp::bench::addPair("apply_updates", 1.3, ours, raw);
    pcp::bench::addExtra("apply_updates/raw_savepoint", rawSavepoint);
    pcp::bench::addFigure("round_trips_per_row", "apply_updates", "round_trips_per_row", 2);
    return true;
}();

} // namespace
