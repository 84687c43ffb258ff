// Opening a query and reading every value of 100,000 rows of 12 mixed columns, against the
// same statement through PQexecParams read into the same C++ types with the same NULL checks.
#include "bench/bench_support.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <stdexcept>

using platform::db::Field;
using platform::db::Query;

namespace {

// Has to equal the upper bound of generate_series in kFill, where 100000 is written out again. If
// one changes without the other, fill() throws because the row counts no longer match.
constexpr int kRows = 100000;

// Keys, quantities, texts, timestamps and a date, with NULLs spread over the nullable ones.
const char* const kFill = R"(
CREATE TABLE bench_read (
    id numeric PRIMARY KEY,
    id_ordem numeric NOT NULL,
    id_produto numeric,
    quantidade numeric(15,3),
    peso numeric(15,3),
    preco numeric(15,4),
    descricao varchar(60),
    observacao varchar(200),
    unidade varchar(4),
    data_prog timestamp(0),
    dia date,
    data_alteracao timestamp(0));
INSERT INTO bench_read
SELECT g,
       g / 40 + 1,
       CASE WHEN g % 17 = 0 THEN NULL ELSE 1000 + g % 997 END,
       round((g % 9973) * 1.237, 3),
       CASE WHEN g % 11 = 0 THEN NULL ELSE round((g % 4999) * 0.731, 3) END,
       round((g % 503) * 3.1415, 4),
       'Corte ' || (g % 997) || ' - peça nº ' || g,
       CASE WHEN g % 3 = 0 THEN NULL ELSE 'Observação da programação ' || g || repeat(' ação', g % 20) END,
       (ARRAY['KG', 'UN', 'CX', 'PC'])[g % 4 + 1],
       timestamp '2026-01-01 06:00:00' + g * interval '7 minutes',
       CASE WHEN g % 5 = 0 THEN NULL ELSE date '2026-01-01' + g % 365 END,
       CASE WHEN g % 4 = 0 THEN NULL ELSE timestamp '2025-06-01 00:00:00' + g * interval '13 minutes 7 seconds' END
FROM generate_series(1, 100000) g;
)";

// The column order here is repeated by position in kKinds and by name in readOursByName, so a
// column added or moved has to change in all three, along with the literal 12 of the loops. ORDER
// BY id gives both sides the same row sequence, which the order-dependent sums in Checksum rely
// on.
const QStringList& statement() {
    static const QStringList lines{
        QStringLiteral("SELECT id, id_ordem, id_produto, quantidade, peso, preco,"),
        QStringLiteral("       descricao, observacao, unidade, data_prog, dia, data_alteracao"),
        QStringLiteral("FROM bench_read"),
        QStringLiteral("ORDER BY id"),
    };
    return lines;
}

// Column layout of the statement: which accessor reads which column.
enum Kind { Number, Text, Stamp, Day };
// Indexed by column position: 0 to 5 are the numerics, 6 to 8 the texts, 9 and 11 the timestamps,
// 10 the date.
constexpr Kind kKinds[12] = {Number, Number, Number, Number, Number, Number,
                             Text,   Text,   Text,   Stamp,  Day,    Stamp};

// Discards each value where the compiler cannot see it go.
struct Discard {
    void operator()(double v) { benchmark::DoNotOptimize(v); }
    void operator()(const QString& v) { benchmark::DoNotOptimize(v); }
    void operator()(const QDateTime& v) { benchmark::DoNotOptimize(v); }
};

// Sums up what was read, to check once that both sides read the same values.
struct Checksum {
    // Compared exactly although it is a double: both sides add the same values in the same order,
    // so even the rounding agrees.
    double numbers = 0;
    size_t texts = 0;
    qint64 stamps = 0;
    // Counts null texts and invalid dates only. A NULL number arrives as 0.0, adds nothing to the
    // sum and is not counted.
    int nulls = 0;
    void operator()(double v) { numbers += v; }
    void operator()(const QString& v) {
        if (v.isNull()) ++nulls;
        // Multiplying by 31 before adding makes the result depend on order, so two swapped texts
        // are noticed; the unsigned arithmetic simply wraps. Nulls are counted apart, so that a
        // NULL read as an empty text still shows.
        texts = texts * 31 + qHash(v);
    }
    void operator()(const QDateTime& v) {
        if (!v.isValid())
            ++nulls;
        else
            stamps += v.toMSecsSinceEpoch() / 1000;
    }
    bool operator==(const Checksum&) const = default;
};

// The twelve fields are looked up once, after the open, and the same pointers then give the values
// of whichever row is current. The row loop therefore pays for conversion but not for lookup.
// Closing at the end makes the next call open the statement again.
template <class Sink> int readOurs(Query& q, Sink& sink) {
    q.open();
    Field* fields[12];
    for (int c = 0; c < 12; ++c)
        fields[c] = &q.field(c);
    int rows = 0;
    while (!q.eof()) {
        for (int c = 0; c < 12; ++c) {
            switch (kKinds[c]) {
            case Number:
                sink(fields[c]->asFloat());
                break;
            case Text:
                sink(fields[c]->asString());
                break;
            case Stamp:
            case Day:
                sink(fields[c]->asDateTime());
                break;
            }
        }
        ++rows;
        q.next();
    }
    q.close();
    return rows;
}

// As screens write it: each value looked up by name.
int readOursByName(Query& q) {
    // Static, so the strings are built on the first call only and later runs time the lookup
    // alone.
    static const QString names[12] = {"ID",      "ID_ORDEM",  "ID_PRODUTO", "QUANTIDADE",
                                      "PESO",    "PRECO",     "DESCRICAO",  "OBSERVACAO",
                                      "UNIDADE", "DATA_PROG", "DIA",        "DATA_ALTERACAO"};
    Discard sink;
    q.open();
    int rows = 0;
    while (!q.eof()) {
        for (int c = 0; c < 12; ++c) {
            switch (kKinds[c]) {
            case Number:
                sink(q.fieldByName(names[c]).asFloat());
                break;
            case Text:
                sink(q.fieldByName(names[c]).asString());
                break;
            case Stamp:
            case Day:
                sink(q.fieldByName(names[c]).asDateTime());
                break;
            }
        }
        ++rows;
        q.next();
    }
    q.close();
    return rows;
}

// Reads n characters without checking them, so the caller must point at ASCII digits: "2026" goes
// 2, 20, 202, 2026.
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" as the server writes them with DateStyle ISO.
QDate isoDate(const char* p) {
    // The offsets step over the hyphens: in "2026-01-13" the year starts at 0, the month at 5 and
    // the day at 8.
    return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
}
QDateTime isoDateTime(const char* p, int len) {
    const QDate d = isoDate(p);
    // A full "2026-01-01 06:07:00" has 19 characters; anything shorter is taken as a date alone
    // and becomes the start of that day.
    if (len < 19) return d.startOfDay();
    return QDateTime(d, QTime(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2)));
}

// Takes the same sinks as readOurs and feeds them in the same order, row by row and column by
// column, so the two checksums can be compared.
template <class Sink> int readRaw(PGconn* conn, const QByteArray& sql, Sink& sink) {
    // The final 0 asks for results in text format, which the strtod, UTF-8 and ISO date
    // conversions below depend on.
    PGresult* r = PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg);
    }
    const int n = PQntuples(r);
    for (int row = 0; row < n; ++row) {
        for (int c = 0; c < 12; ++c) {
            // libpq returns an empty string for a NULL value, so only this flag tells a NULL from
            // an empty text.
            const bool null = PQgetisnull(r, row, c);
            const char* p = PQgetvalue(r, row, c);
            switch (kKinds[c]) {
            case Number:
                sink(null ? 0.0 : std::strtod(p, nullptr));
                break;
            case Text:
                sink(null ? QString() : QString::fromUtf8(p, PQgetlength(r, row, c)));
                break;
            case Stamp:
                sink(null ? QDateTime() : isoDateTime(p, PQgetlength(r, row, c)));
                break;
            case Day:
                // A plain date becomes the start of its day because our side reads Day columns
                // through asDateTime too.
                sink(null ? QDateTime() : isoDate(p).startOfDay());
                break;
            }
        }
    }
    PQclear(r);
    return n;
}

QByteArray rawSql() {
    return statement().join(u'\n').toUtf8();
}

// Creates the table, then reads it once through each side outside the timed loops, throwing if
// they disagree.
void fill(PGconn* conn) {
    pcp::bench::exec(conn, kFill);
    // Both sides must read the same values, or the comparison means nothing.
    Query q;
    q.setSql(statement());
    Checksum ours, raw;
    const int a = readOurs(q, ours);
    const int b = readRaw(conn, rawSql(), raw);
    // Requiring nulls proves that the NULL paths were exercised. The data gives 33,333 in
    // observacao, 20,000 in dia and 25,000 in data_alteracao, 78,333 in all.
    if (a != kRows || b != kRows || !(ours == raw) || ours.nulls == 0)
        throw std::runtime_error("dataset_read: the two sides read different values");
}

// Times `read` (one open and read of the whole statement) and reports rows per second.
template <class Read> void measure(benchmark::State& state, Read read) {
    int64_t rows = 0;
    // Taken before the loop and handed to reportServerCpu after it, so the loop lies between the
    // two.
    const double cpu = pcp::bench::serverCpuMs();
    try {
        for (auto _ : state)
            rows += read();
    } catch (const std::exception& e) {
        // A failed read ends the benchmark with its error and reports no rate for the rows read so
        // far.
        state.SkipWithError(e.what());
        return;
    }
    state.SetItemsProcessed(rows);
    pcp::bench::reportServerCpu(state, cpu);
}

void ours(benchmark::State& state) {
    // The query and its text are set up outside the timed loop, which then covers only open, read
    // and close.
    Query q;
    q.setSql(statement());
    Discard sink;
    measure(state, [&] { return readOurs(q, sink); });
}

void oursByName(benchmark::State& state) {
    Query q;
    q.setSql(statement());
    measure(state, [&] { return readOursByName(q); });
}

void raw(benchmark::State& state) {
    const QByteArray sql = rawSql();
    Discard sink;
    measure(state, [&] { return readRaw(pcp::bench::connection(), sql, sink); });
}

// Runs during static initialization, so it only hands over function pointers; the table does not
// exist until fill() is called. The by-name reader is an extra beside the pair, and fill() does
// not compare its values.
const bool registered = [] {
    pcp::bench::addSetup(fill);
    pcp::bench::addPair("dataset_read", 1.15, ours, raw);
    pcp::bench::addExtra("dataset_read/ours_by_name", oursByName);
    return true;
}();

} // namespace
