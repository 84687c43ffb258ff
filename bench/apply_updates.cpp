// Writing rows one at a time as screens do (append or edit, set fields, post, applyUpdates,
// commitUpdates) inside one transaction, against statements prepared once and executed per
// row with PQexecPrepared between one BEGIN and COMMIT.
#include "bench/bench_support.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/sql_shape.h"
#include "platform/db/sql_text.h"
#include "platform/db/update_sql.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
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

// The write statements of both sides.
QStringList insertSql() {
    return {
        QStringLiteral("INSERT INTO bench_upd (%1)").arg(QLatin1String(kColumns)),
        QStringLiteral("VALUES (:ID, :ID_ORDEM, :DESCRICAO, :QUANTIDADE, :PESO, :DATA_PROG, :OBSERVACAO)")};
}
QStringList modifySql() {
    return {QStringLiteral("UPDATE bench_upd SET descricao = :DESCRICAO, quantidade = :QUANTIDADE,"),
            QStringLiteral("       peso = :PESO, data_prog = :DATA_PROG"),
            QStringLiteral("WHERE id = :OLD_ID")};
}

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
    insertUpdate.insertSql = insertSql();
    mod.sql() << QStringLiteral("SELECT %1").arg(kColumns) << "FROM bench_upd"
              << "WHERE id <= 1000"
              << "ORDER BY id";
    mod.cachedUpdates = true;
    mod.updateObject = &modifyUpdate;
    modifyUpdate.modifySql = modifySql();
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
// rule the layer follows too), and the checks the layer has the server make, in the very
// statement text the layer sends: each statement writes exactly one row, and a modify only
// where the columns it writes still hold what the caller last read or wrote there.
// With `savepoints`, each statement also goes with the savepoint the layer sets around the
// statements of a transaction, in one pipeline: what statement-level rollback costs by itself.
class RawWriter {
public:
    RawWriter(PGconn* conn, bool savepoints) : conn_(conn), savepoints_(savepoints) {}

    // Once per session, before any timing.
    void prepare() {
        Shapes& s = shapes();
        if (s.prepared) return;
        check(PQprepare(conn_, "bench_raw_insert", s.insert.text.constData(), int(s.insert.names.size()),
                        nullptr));
        check(PQprepare(conn_, "bench_raw_update", s.update.text.constData(), int(s.update.names.size()),
                        nullptr));
        s.prepared = true;
    }
    // What the rows to modify hold now (ids 1 to kRows), before any timing.
    void load() {
        PGresult* r = PQexec(conn_, "SELECT id, descricao, quantidade, peso, "
                                    "to_char(data_prog, 'YYYY-MM-DD HH24:MI:SS') FROM bench_upd "
                                    "WHERE id <= 1000 ORDER BY id");
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != kRows) {
            PQclear(r);
            throw std::runtime_error("apply_updates: bench_upd lost its rows");
        }
        held_.assign(size_t(kRows), {});
        for (int i = 0; i < kRows; ++i)
            for (int c = 0; c < 4; ++c)
                held_[size_t(i)].v[c] = {PQgetvalue(r, i, c + 1), PQgetisnull(r, i, c + 1) != 0};
        PQclear(r);
    }
    void begin() {
        check(PQexec(conn_, "BEGIN"));
        savepointSet_ = false;
    }
    void commit() {
        PGresult* r = PQexec(conn_, "COMMIT");
        const bool ok = std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
        check(r);
        if (!ok) throw std::runtime_error("the server did not commit");
    }
    void insert(double id, const Values& v) {
        char idText[48], ordem[48], qtd[48], peso[48], stamp[32];
        const QByteArray desc = v.descricao.toUtf8(), obs = v.observacao.toUtf8();
        const std::map<QString, const char*> values{{QStringLiteral("ID"), number(id, idText)},
                                                    {QStringLiteral("ID_ORDEM"), number(v.ordem, ordem)},
                                                    {QStringLiteral("DESCRICAO"), text(v.descricao, desc)},
                                                    {QStringLiteral("QUANTIDADE"), number(v.quantidade, qtd)},
                                                    {QStringLiteral("PESO"), number(v.peso, peso)},
                                                    {QStringLiteral("DATA_PROG"), dateTime(v.data, stamp)},
                                                    {QStringLiteral("OBSERVACAO"), text(v.observacao, obs)}};
        const Shape& s = shapes().insert;
        const char* params[16];
        for (size_t i = 0; i < s.names.size(); ++i)
            params[i] = values.at(s.names[i]);
        execute("bench_raw_insert", int(s.names.size()), params);
    }
    void update(double id, const Values& v) {
        char idText[48], qtd[48], peso[48], stamp[32];
        const QByteArray desc = v.descricao.toUtf8();
        Row& row = held_[size_t(id) - 1];
        const Row now{{{text(v.descricao, desc) ? desc.constData() : "", v.descricao.isEmpty()},
                       {number(v.quantidade, qtd), false},
                       {number(v.peso, peso), false},
                       {dateTime(v.data, stamp) ? stamp : "", !v.data.isValid()}}};
        const Shape& s = shapes().update;
        const char* params[16];
        for (size_t i = 0; i < s.names.size(); ++i) {
            const QString& name = s.names[i];
            if (name == QLatin1String("OLD_ID")) {
                params[i] = number(id, idText);
                continue;
            }
            const bool old = name.startsWith(QLatin1String("OLD_"));
            const int c = column(old ? name.mid(4) : name);
            params[i] = (old ? row : now).v[c].value();
        }
        execute("bench_raw_update", int(s.names.size()), params);
        row = now;
    }

private:
    // A statement as the layer sends it: its text with $n and the name of each $n.
    struct Shape {
        QByteArray text;
        std::vector<QString> names;
    };
    struct Shapes {
        Shape insert, update;
        bool prepared = false;
    };
    static Shape shape(const QStringList& lines, bool modify) {
        QString sql = lines.join(u'\n');
        if (modify)
            // The fields of the layer's query: every column of the table.
            sql = platform::db::withVersionCheck(sql, [](const QString& name) {
                return QString::fromLatin1(kColumns)
                    .split(QStringLiteral(", "))
                    .contains(name, Qt::CaseInsensitive);
            });
        sql = platform::db::withRowCheck(sql);
        if (sql.isEmpty()) throw std::runtime_error("apply_updates: a statement the layer would not wrap");
        const platform::db::ParsedSql p = platform::db::parseNamedParams(sql);
        Shape out{p.text, {}};
        for (const QString& n : p.names)
            out.names.push_back(n.toUpper());
        if (out.names.size() > 16) throw std::runtime_error("apply_updates: too many parameters");
        return out;
    }
    static Shapes& shapes() {
        static Shapes s{shape(insertSql(), false), shape(modifySql(), true)};
        return s;
    }
    // The written columns of the modify, by name.
    static int column(const QString& name) {
        static const QString names[] = {QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
                                        QStringLiteral("PESO"), QStringLiteral("DATA_PROG")};
        for (int i = 0; i < 4; ++i)
            if (name.compare(names[i], Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    struct Text {
        std::string s;
        bool null = true;
        const char* value() const { return null ? nullptr : s.c_str(); }
    };
    // What a row to modify holds, as text: descricao, quantidade, peso, data_prog.
    struct Row {
        Text v[4];
    };

    void execute(const char* statement, int n, const char* const* params) {
        if (!savepoints_) {
            check(PQexecPrepared(conn_, statement, n, params, nullptr, nullptr, 0));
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
        for (PGresult* r : results) {
            try {
                check(r);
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
    // The server checks the rows written and the columns held (the statement fails otherwise).
    static void check(PGresult* r) {
        const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const std::string msg = r ? PQresultErrorMessage(r) : "";
            PQclear(r);
            throw std::runtime_error(msg.empty() ? "a statement failed" : msg);
        }
        PQclear(r);
    }
    PGconn* conn_;
    bool savepoints_;
    bool savepointSet_ = false;
    std::vector<Row> held_;
};

void writeRaw(benchmark::State& state, bool savepoints) {
    PGconn* conn = pcp::bench::connection();
    RawWriter w(conn, savepoints);
    const auto& vs = values();
    int64_t rows = 0;
    const double cpu = pcp::bench::serverCpuMs();
    try {
        w.prepare();
        w.load();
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
