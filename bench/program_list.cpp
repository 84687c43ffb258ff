// Opening the production program list of one line and base date over the volume plant
// (500,000 programs), through the screen's own statement on our Query (which runs it prepared
// from its second opening on), against the same statement prepared once and run with the same
// values through PQexecPrepared. Both sides then read every value of every row as
// text, as a grid showing them would. Needs the bench database cloned from the volume template
// (scripts/bench builds it); without it the pair is skipped with a message.
#include "bench/bench_support.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "programming/program_list_sql.h"

#include <QDate>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

using platform::db::Query;

namespace {

struct Setup {
    bool ready = false;
    std::string missing;
    double line = 0;
    QDate base;
    QByteArray rawSql;
    std::vector<std::string> names;
    int rows = 0;
};

Setup& setup() {
    static Setup s;
    return s;
}

// The parameters of the list as the screen binds them, by name.
std::string paramText(const std::string& name) {
    const Setup& s = setup();
    if (name == "TIPO") return "P";
    if (name == "SITUACAO") return "A";
    if (name == "ID_LINHA_PRODUCAO") return std::to_string(qint64(s.line));
    return s.base.toString(Qt::ISODate).toStdString(); // DATA_BASE, DATA_INICIO, DATA_FINAL
}
Oid paramOid(const std::string& name) {
    if (name == "TIPO" || name == "SITUACAO") return 25;
    if (name == "ID_LINHA_PRODUCAO") return 1700;
    return 1082;
}

void bindOurs(Query& q) {
    const Setup& s = setup();
    q.paramByName(QStringLiteral("TIPO")).setString(QStringLiteral("P"));
    q.paramByName(QStringLiteral("SITUACAO")).setString(QStringLiteral("A"));
    q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setFloat(s.line);
    for (const char* p : {"DATA_BASE", "DATA_INICIO", "DATA_FINAL"})
        q.paramByName(QString::fromLatin1(p)).setDate(s.base);
}

// Both sides return the row count; every value is read and discarded.
int readOurs(Query& q) {
    q.close();
    q.open();
    const int cols = q.fieldCount();
    for (int r = 0; r < q.recordCount(); ++r)
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(q.valueAt(r, c));
    return q.recordCount();
}

const char* const kRawStatement = "bench_program_list";

int readRaw(PGconn* conn) {
    std::vector<std::string> texts;
    for (const std::string& n : setup().names)
        texts.push_back(paramText(n));
    return pcp::bench::readPreparedAsText(conn, kRawStatement, texts);
}

void prepare(PGconn* conn) {
    Setup& s = setup();
    if (pcp::bench::firstValue(conn, "SELECT count(*) FROM pg_class WHERE relname = 'tabela_pcp'") != "1" ||
        pcp::bench::firstValue(conn, "SELECT count(*) > 100000 FROM telva_pcp.tabela_pcp") != "t") {
        s.missing = "program_list: the bench database has no volume plant (run scripts/bench)";
        return;
    }
    // The busiest programmed (not industrialised) line of the volume plant, around today.
    s.line = std::stod(pcp::bench::firstValue(
        conn, "SELECT l.id_linha_producao FROM telva_pcp.linha_producao l "
              "WHERE l.id_linha_producao BETWEEN 9001 AND 9050 AND l.tipo_processo <> 'I' "
              "ORDER BY l.id_linha_producao LIMIT 1"));
    s.base = QDate::fromString(
        QString::fromStdString(pcp::bench::firstValue(conn, "SELECT current_date::text")), Qt::ISODate);
    const platform::db::ParsedSql parsed = platform::db::parseNamedParams(pcp::programListSql().join(u'\n'));
    s.rawSql = parsed.text;
    for (const QString& n : parsed.names)
        s.names.push_back(n.toUpper().toStdString());
    std::vector<Oid> types;
    for (const std::string& n : s.names)
        types.push_back(paramOid(n));
    PGresult* prepared =
        PQprepare(conn, kRawStatement, s.rawSql.constData(), int(types.size()), types.data());
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    const std::string error = PQresultErrorMessage(prepared);
    PQclear(prepared);
    if (!ok) throw std::runtime_error("program_list: " + error);

    // Both sides must read the same rows, and the plan must be the index's.
    Query q;
    q.setSql(pcp::programListSql());
    bindOurs(q);
    const int a = readOurs(q), b = readRaw(conn);
    s.rows = a;
    if (a != b || s.rows < 50) throw std::runtime_error("program_list: the two sides read different rows");
    // The figure only means something for the index's plan.
    std::string text = s.rawSql.toStdString();
    for (size_t i = s.names.size(); i >= 1; --i) {
        const std::string n = s.names[i - 1];
        const std::string literal = paramOid(n) == 25     ? "'" + paramText(n) + "'::text"
                                    : paramOid(n) == 1700 ? paramText(n) + "::numeric"
                                                          : "'" + paramText(n) + "'::date";
        const std::string placeholder = "$" + std::to_string(i);
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), literal);
    }
    PGresult* plan = PQexec(conn, ("EXPLAIN " + text).c_str());
    std::string lines;
    for (int i = 0; PQresultStatus(plan) == PGRES_TUPLES_OK && i < PQntuples(plan); ++i)
        lines += std::string(PQgetvalue(plan, i, 0)) + "\n";
    PQclear(plan);
    if (lines.empty() || lines.find("Seq Scan on tabela_pcp ") != std::string::npos)
        throw std::runtime_error("program_list: the list is not served by its indexes:\n" + lines);
    s.ready = true;
}

template <class Read> void measure(benchmark::State& state, Read read) {
    const Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError(s.missing.empty() ? "program_list: not prepared" : s.missing.c_str());
        return;
    }
    const double cpu = pcp::bench::serverCpuMs();
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(read());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["rows"] = s.rows;
    pcp::bench::reportServerCpu(state, cpu);
}

void ProgramListOurs(benchmark::State& state) {
    Query q;
    q.setSql(pcp::programListSql());
    bindOurs(q);
    measure(state, [&] { return readOurs(q); });
}

void ProgramListRaw(benchmark::State& state) {
    measure(state, [] { return readRaw(pcp::bench::connection()); });
}

const bool registered = [] {
    pcp::bench::addSetup(prepare);
    pcp::bench::addPair("program_list", 1.2, ProgramListOurs, ProgramListRaw);
    return true;
}();

} // namespace
