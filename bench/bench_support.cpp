#include "bench/bench_support.h"

#include "platform/db/database.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace pcp::bench {
namespace {

std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : fallback;
}

std::string quoteConn(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

struct Ratio {
    std::string name;
    double target;
};
struct Figure {
    std::string label, pairName, counter;
    int decimals;
};

using ConnPtr = std::unique_ptr<PGconn, void (*)(PGconn*)>;

struct Registry {
    std::vector<std::function<void(PGconn*)>> setups;
    std::vector<Ratio> ratios;
    std::vector<Figure> figures;
    ConnPtr conn{nullptr, PQfinish};
    std::unique_ptr<platform::db::Database> db;
};

Registry& registry() {
    static Registry r;
    return r;
}

ConnPtr connectTo(const std::string& dbname) {
    ConnPtr c(PQconnectdb(conninfo(dbname).c_str()), PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect to " + dbname + ": " + PQerrorMessage(c.get()));
    // DROP ... IF EXISTS and the like talk; it is noise in the table.
    PQsetNoticeProcessor(
        c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The usual table, showing the median and spread of each benchmark's repetitions rather than
// every repetition, plus each repetition's real time and counters kept for the figure lines.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median" || r.aggregate_name == "cv") shown.push_back(r);
                continue;
            }
            if (r.repetitions <= 1 || r.error_occurred) shown.push_back(r);
            const std::string& name = r.run_name.function_name;
            if (r.error_occurred) {
                failed.insert(name);
                continue;
            }
            times[name].push_back(r.GetAdjustedRealTime());
            for (const auto& [counter, value] : r.counters)
                counters[name][counter].push_back(value.value);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    std::set<std::string> failed;
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;
};

benchmark::internal::Benchmark* common(benchmark::internal::Benchmark* b) {
    // Both sides wait on the server; CPU time alone would hide that wait.
    return b->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

std::string conninfo(const std::string& dbname) {
    return "host=" + quoteConn(env("PCP_PGHOST", "/tmp")) + " port=" + env("PCP_PGPORT", "5432") +
           " user=" + quoteConn(env("PCP_PGUSER", "postgres")) + " dbname=" + quoteConn(dbname) +
           " connect_timeout=10";
}

const std::string& databaseName() {
    static const std::string name = env("PCP_BENCH_DB", "pcp_bench");
    return name;
}

PGconn* connection() {
    return registry().conn.get();
}

platform::db::Database& database() {
    return *registry().db;
}

void exec(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg + "in: " + sql.substr(0, 200));
    }
    PQclear(r);
}

void addSetup(std::function<void(PGconn*)> step) {
    registry().setups.push_back(std::move(step));
}

void addPair(const std::string& name, double target, void (*ours)(benchmark::State&),
             void (*raw)(benchmark::State&)) {
    common(benchmark::RegisterBenchmark((name + "/ours").c_str(), ours));
    common(benchmark::RegisterBenchmark((name + "/raw").c_str(), raw));
    registry().ratios.push_back({name, target});
}

void addExtra(const std::string& name, void (*fn)(benchmark::State&)) {
    common(benchmark::RegisterBenchmark(name.c_str(), fn));
}

void addFigure(const std::string& label, const std::string& pairName, const std::string& counter,
               int decimals) {
    registry().figures.push_back({label, pairName, counter, decimals});
}

int runAll(int argc, char** argv) {
    // With TZ unset, glibc re-reads the zone file at every local-time conversion (one per
    // QDateTime read). Both sides would pay it alike and it would hide the layer's own cost.
    if (!std::getenv("TZ")) setenv("TZ", ":/etc/localtime", 1);
    // Defaults for a run of under a minute on two cores; later arguments override them.
    // Interleaving the repetitions of both sides spreads any drift of the machine over both.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=15", "--benchmark_min_time=0.3",
                              "--benchmark_enable_random_interleaving=true"};
    for (auto& d : defaults)
        args.push_back(d.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

    Registry& reg = registry();
    const std::string& dbname = databaseName();
    CollectingReporter reporter;
    auto dropDatabase = [&] {
        exec(connectTo("postgres").get(), "DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)");
    };
    auto finish = [&] {
        reg.db.reset();
        reg.conn.reset();
        if (!std::getenv("PCP_BENCH_KEEP_DB")) dropDatabase();
    };
    try {
        dropDatabase();
        exec(connectTo("postgres").get(), "CREATE DATABASE " + dbname);
        reg.conn = connectTo(dbname);
        reg.db = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
        reg.db->attach(reg.conn.get());
        for (auto& step : reg.setups)
            step(reg.conn.get());
        exec(reg.conn.get(), "VACUUM ANALYZE");
        benchmark::RunSpecifiedBenchmarks(&reporter);
        finish();
    } catch (const std::exception& e) {
        std::cerr << "bench: " << e.what() << "\n";
        try {
            finish();
        } catch (...) {
        }
        return 1;
    }

    // A pair left out by --benchmark_filter prints nothing; a failed one makes the run fail.
    int rc = 0;
    auto failed = [&](const std::string& name, const char* what) {
        if (!reporter.failed.count(name)) return false;
        std::fprintf(stderr, "bench: %s failed, no %s figure\n", name.c_str(), what);
        rc = 1;
        return true;
    };
    std::cout.flush();
    for (const Ratio& r : reg.ratios) {
        const bool a = failed(r.name + "/ours", "ratio"), b = failed(r.name + "/raw", "ratio");
        const auto ours = reporter.times.find(r.name + "/ours"), raw = reporter.times.find(r.name + "/raw");
        if (a || b || ours == reporter.times.end() || raw == reporter.times.end()) continue;
        std::printf("ratio %s %.2f target %g\n", r.name.c_str(), median(ours->second) / median(raw->second),
                    r.target);
    }
    for (const Figure& f : reg.figures) {
        if (failed(f.pairName + "/ours", f.label.c_str())) continue;
        const auto b = reporter.counters.find(f.pairName + "/ours");
        if (b == reporter.counters.end() || !b->second.count(f.counter)) continue;
        std::printf("%s %s %.*f\n", f.label.c_str(), f.pairName.c_str(), f.decimals,
                    median(b->second.at(f.counter)));
    }
    std::fflush(stdout);
    return rc;
}

} // namespace pcp::bench
