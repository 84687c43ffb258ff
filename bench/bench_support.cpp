/*
 * Runs the registered benchmarks against a throwaway PostgreSQL database and turns their timings
 * into a table, ratio lines and an exit code. Benchmark files register themselves during static
 * initialisation, so setups, ratios and figures already wait in one shared registry when main
 * calls runAll. That function creates the database, opens the session both sides share, runs the
 * setups and then repeats the benchmarks round by round. The reporter files each time under the
 * current round, which lets the two sides of a pair be compared within a round. The session and
 * the Database object exist only between their creation in runAll and its closing step.
 */
#include "bench/bench_support.h"

#include "platform/db/database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace pcp::bench {
namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : fallback;
}

// Quotes a value for a libpq connection string, where a quote or backslash inside quotes needs a
// backslash before it: it's becomes 'it\'s'.
std::string quoteConn(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// The target is only printed beside the measured ratio; missing it does not change the exit code.
struct Ratio {
    std::string name;
    double target;
};
struct Figure {
    std::string label, pairName, counter;
    int decimals;
    std::string target;
};

using ConnPtr = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// Members are destroyed in reverse order, so db goes before the connection it is attached to. Keep
// conn declared above db.
struct Registry {
    std::vector<std::function<void(PGconn*)>> setups;
    std::vector<std::function<void()>> teardowns;
    std::vector<Ratio> ratios;
    std::vector<Figure> figures;
    ConnPtr conn{nullptr, PQfinish};
    std::unique_ptr<platform::db::Database> db;
};

// A function-local static is built on first use, so registrations from static initialisers in
// other source files work whatever order those files are initialised in.
Registry& registry() {
    static Registry r;
    return r;
}

ConnPtr connectTo(const std::string& dbname) {
    // The pointer owns the connection before its status is checked, because libpq wants PQfinish
    // even after a failed connect; the throw below then frees it.
    ConnPtr c(PQconnectdb(conninfo(dbname).c_str()), PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect to " + dbname + ": " + PQerrorMessage(c.get()));
    // DROP ... IF EXISTS and the like talk; it is noise in the table.
    PQsetNoticeProcessor(
        c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 10, 1, 3, 2 sorts
// to 1, 2, 3, 10 and gives 2.5. The input must hold at least one value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Keeps, per benchmark and per round, the real time and counters of its repetitions.
class RoundReporter : public benchmark::BenchmarkReporter {
public:
    // Only the times are kept by round; cpu and counters pool their values from all rounds, so
    // their medians cannot be paired round by round.
    struct Result {
        std::vector<std::vector<double>> times; // [round][repetition]
        std::vector<double> cpu;
        std::map<std::string, std::vector<double>> counters;
    };

    bool ReportContext(const Context& context) override {
        // The library reports its context on each run call, that is once per round; the machine
        // details are wanted once.
        if (round == 0) PrintBasicContext(&GetErrorStream(), context);
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Aggregate rows (mean, stddev) would otherwise be counted as further measurements.
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string& name = r.run_name.function_name;
            if (r.error_occurred) {
                // A benchmark that fails in every round is reported once, with its first message.
                if (failed.insert(name).second)
                    GetErrorStream() << "bench: " << name << " failed: " << r.error_message << "\n";
                continue;
            }
            Result& res = results[name];
            // Rounds that left no time stay as empty lists, so the index remains the round number:
            // a first success in round 2 gives three entries, the first two empty.
            res.times.resize(size_t(round) + 1);
            res.times[size_t(round)].push_back(r.GetAdjustedRealTime());
            res.cpu.push_back(r.GetAdjustedCPUTime());
            for (const auto& [counter, value] : r.counters)
                res.counters[counter].push_back(value.value);
        }
    }

    // Median real time of each round in which the benchmark ran.
    std::vector<double> roundTimes(const std::string& name) const {
        std::vector<double> out;
        auto it = results.find(name);
        if (it == results.end()) return out;
        // The -1 holds the place of a round without times. Dropping it would shift later rounds
        // and pair ours with raw from a different round.
        for (const auto& reps : it->second.times)
            out.push_back(reps.empty() ? -1 : median(reps));
        return out;
    }

    void printTable(std::ostream& out) const {
        size_t width = 10;
        for (const auto& [name, result] : results)
            width = std::max(width, name.size());
        char line[512];
        std::snprintf(line, sizeof line, "%-*s %10s %10s %7s %7s %14s   %s\n", int(width), "benchmark",
                      "median ms", "min ms", "cv", "rounds", "client cpu ms", "counters (median)");
        out << line << std::string(width + 74, '-') << "\n";
        for (const auto& [name, result] : results) {
            std::vector<double> t;
            for (double v : roundTimes(name))
                if (v >= 0) t.push_back(v);
            // The cv column is the population standard deviation over the mean of the round
            // medians: 10, 12 and 14 ms have mean 12 and variance 2.67, so 13.6%.
            double mean = 0, var = 0;
            for (double v : t)
                mean += v / double(t.size());
            for (double v : t)
                var += (v - mean) * (v - mean) / double(t.size());
            std::string counters;
            for (const auto& [counter, values] : result.counters) {
                char c[96];
                std::snprintf(c, sizeof c, "%s%s=%.4g", counters.empty() ? "" : " ", counter.c_str(),
                              median(values));
                counters += c;
            }
            // The median and minimum need a non-empty t. That holds because ReportRuns creates a
            // result only when it also stores a time.
            std::snprintf(line, sizeof line, "%-*s %10.2f %10.2f %6.1f%% %7zu %14.2f   %s\n", int(width),
                          name.c_str(), median(t), *std::min_element(t.begin(), t.end()),
                          100 * std::sqrt(var) / mean, t.size(), median(result.cpu), counters.c_str());
            out << line;
        }
    }

    int round = 0;
    std::set<std::string> failed;
    std::map<std::string, Result> results;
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
    // Read once, so creating, connecting to and dropping the database use the same name for the
    // whole run.
    static const std::string name = env("PCP_BENCH_DB", "pcp_bench");
    return name;
}

PGconn* connection() {
    return registry().conn.get();
}

// Valid only from the setup steps to the teardown steps; outside that span the pointer behind it
// is null.
platform::db::Database& database() {
    return *registry().db;
}

double serverCpuMs() {
    PGconn* conn = connection();
    if (!conn) return 0;
    const std::string path = "/proc/" + std::to_string(PQbackendPID(conn)) + "/schedstat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    // The first number in schedstat is the time spent on the CPU in nanoseconds: 2500000 becomes
    // 2.5 ms.
    unsigned long long ns = 0;
    const int got = std::fscanf(f, "%llu", &ns);
    std::fclose(f);
    return got == 1 ? double(ns) / 1e6 : 0;
}

void reportServerCpu(benchmark::State& state, double startMs) {
    // kAvgIterations divides the difference by the iteration count: 500 ms over 10 iterations
    // shows as 50. Server work done between taking startMs and the loop is included.
    state.counters["server_cpu_ms"] =
        benchmark::Counter(serverCpuMs() - startMs, benchmark::Counter::kAvgIterations);
}

void exec(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg + "in: " + sql.substr(0, 200));
    }
    PQclear(r);
}

void addSetup(std::function<void(PGconn*)> step) {
    registry().setups.push_back(std::move(step));
}

void addTeardown(std::function<void()> step) {
    registry().teardowns.push_back(std::move(step));
}

void addPair(const std::string& name, double target, void (*ours)(benchmark::State&),
             void (*raw)(benchmark::State&)) {
    // runAll looks results up by these exact suffixes; change them in both places or the ratio and
    // figure lines disappear.
    common(benchmark::RegisterBenchmark((name + "/ours").c_str(), ours));
    common(benchmark::RegisterBenchmark((name + "/raw").c_str(), raw));
    registry().ratios.push_back({name, target});
}

void addExtra(const std::string& name, void (*fn)(benchmark::State&)) {
    common(benchmark::RegisterBenchmark(name.c_str(), fn));
}

void addFigure(const std::string& label, const std::string& pairName, const std::string& counter,
               int decimals, const std::string& target) {
    registry().figures.push_back({label, pairName, counter, decimals, target});
}

// Returns 2 for unrecognised arguments, before any database is touched, 1 when the run throws or a
// compared benchmark failed, and 0 otherwise. Results are printed only after the database work has
// ended.
int runAll(int argc, char** argv) {
    // With TZ unset, glibc re-reads the zone file at every local-time conversion (one per
    // QDateTime read). Both sides would pay it alike and it would hide the layer's own cost.
    if (!std::getenv("TZ")) setenv("TZ", ":/etc/localtime", 1);

    // The run is made of rounds; each round runs every benchmark once, in random order. A
    // ratio is taken within each round, where both sides met the same machine load, and the
    // figure is the median of those ratios: load from elsewhere moves it far less than it
    // moves a ratio of overall medians. Later arguments override these defaults.
    int rounds = 25;
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_min_time=0.2", "--benchmark_enable_random_interleaving=true"};
    for (auto& d : defaults)
        args.push_back(d.data());
    for (int i = 1; i < argc; ++i) {
        // Taken out here because the library would reject it as unrecognised. Zero, negative or
        // non-numeric values become one round.
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            args.push_back(argv[i]);
    }
    // Counted before the closing null is added, since argc does not include it.
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

    Registry& reg = registry();
    const std::string& dbname = databaseName();
    RoundReporter reporter;
    const bool progress = isatty(STDERR_FILENO);
    auto dropDatabase = [&] {
        // Goes through the postgres database because a session cannot drop the database it is
        // connected to; FORCE ends sessions still open there.
        exec(connectTo("postgres").get(), "DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)");
    };
    // The order matters: teardown steps may still use the session, db lets go before its
    // connection closes, and the drop comes last. Also called after a failure, when db or conn may
    // still be null.
    auto finish = [&] {
        for (auto& step : reg.teardowns)
            step();
        reg.db.reset();
        reg.conn.reset();
        if (!std::getenv("PCP_BENCH_KEEP_DB")) dropDatabase();
    };
    try {
        // Clears what an interrupted run, or one with PCP_BENCH_KEEP_DB set, left behind; CREATE
        // DATABASE would fail on an existing name.
        dropDatabase();
        // A template (the volume plant, built by scripts/bench) gives the run its schema and rows.
        const std::string from = env("PCP_BENCH_TEMPLATE", "");
        exec(connectTo("postgres").get(),
             "CREATE DATABASE " + dbname + (from.empty() ? "" : " TEMPLATE " + from));
        reg.conn = connectTo(dbname);
        reg.db = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
        reg.db->attach(reg.conn.get());
        for (auto& step : reg.setups)
            step(reg.conn.get());
        // Gives the planner statistics on the rows just loaded. VACUUM cannot run inside a
        // transaction block, so a setup step must not leave one open.
        exec(reg.conn.get(), "VACUUM ANALYZE");
        // The loop counter is the reporter's own field, because ReportRuns uses it to file each
        // time under its round.
        for (reporter.round = 0; reporter.round < rounds; ++reporter.round) {
            if (progress) std::cerr << "round " << reporter.round + 1 << "/" << rounds << "\r" << std::flush;
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        if (progress) std::cerr << "\n";
        finish();
    } catch (const std::exception& e) {
        std::cerr << "bench: " << e.what() << "\n";
        // A second failure while cleaning up is swallowed so that the error already printed
        // decides the outcome.
        try {
            finish();
        } catch (...) {
        }
        return 1;
    }

    reporter.printTable(std::cout);
    std::cout.flush();

    // A pair left out by --benchmark_filter prints nothing; a failed one makes the run fail.
    int rc = 0;
    for (const Ratio& r : reg.ratios) {
        if (reporter.failed.count(r.name + "/ours") || reporter.failed.count(r.name + "/raw")) {
            rc = 1;
            continue;
        }
        const std::vector<double> ours = reporter.roundTimes(r.name + "/ours"),
                                  raw = reporter.roundTimes(r.name + "/raw");
        std::vector<double> ratios;
        // Only rounds where both sides have a time count: ours 12, -1, 15 against raw 10, 10, 10
        // gives 1.2 and 1.5, printed as 1.35.
        for (size_t i = 0; i < std::min(ours.size(), raw.size()); ++i)
            if (ours[i] >= 0 && raw[i] > 0) ratios.push_back(ours[i] / raw[i]);
        if (ratios.empty()) continue;
        std::printf("ratio %s %.2f target %g\n", r.name.c_str(), median(ratios), r.target);
        // Where both sides make the same round trips, the same ratio with each trip costing what
        // a plant's link to a central database costs (30 ms): the time a planner waits there.
        const auto b = reporter.results.find(r.name + "/ours");
        if (b == reporter.results.end() || !b->second.counters.count("round_trips")) continue;
        // Times are in milliseconds, so 4 trips add 120 to both sides: 12 against 10 ms, a ratio
        // of 1.2, becomes 132 / 130, printed as 1.02.
        const double wan = median(b->second.counters.at("round_trips")) * 30.0;
        std::vector<double> overWan;
        for (size_t i = 0; i < std::min(ours.size(), raw.size()); ++i)
            if (ours[i] >= 0 && raw[i] > 0) overWan.push_back((ours[i] + wan) / (raw[i] + wan));
        std::printf("ratio_at_30ms_per_trip %s %.2f\n", r.name.c_str(), median(overWan));
    }
    for (const Figure& f : reg.figures) {
        const std::string name = f.pairName + "/ours";
        if (reporter.failed.count(name)) {
            rc = 1;
            continue;
        }
        const auto b = reporter.results.find(name);
        // A benchmark that was filtered out or never set this counter prints no line and does not
        // fail the run.
        if (b == reporter.results.end() || !b->second.counters.count(f.counter)) continue;
        std::printf("%s %s %.*f%s\n", f.label.c_str(), f.pairName.c_str(), f.decimals,
                    median(b->second.counters.at(f.counter)),
                    f.target.empty() ? "" : (" target " + f.target).c_str());
    }
    std::fflush(stdout);
    return rc;
}

std::string firstValue(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    std::string v;
    // A NULL value also reads as an empty string, so callers cannot tell it from no row or a
    // failed statement.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
    PQclear(r);
    return v;
}

int readPreparedAsText(PGconn* conn, const char* statement, const std::vector<std::string>& values) {
    // These point into the caller's strings, which outlive the call. No entry is null, so a
    // parameter cannot be sent as SQL NULL this way.
    std::vector<const char*> pointers;
    for (const std::string& v : values)
        pointers.push_back(v.c_str());
    PGresult* r = PQexecPrepared(conn, statement, int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg);
    }
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c)
            if (!PQgetisnull(r, row, c))
                benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)));
    PQclear(r);
    return rows;
}

} // namespace pcp::bench
