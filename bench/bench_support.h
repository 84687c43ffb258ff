#pragma once
// What every benchmark shares: the bench database and its one session, setup steps run
// before any timing, and the figures printed at the end of the run.
//
// A benchmark file registers a pair "<name>/ours" and "<name>/raw" with addPair; the run
// then ends with "ratio <name> <ours / raw> target <target>": the median over the rounds of
// the run of the ratio of both sides' real times in that round (see runAll).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::db {
class Database;
}

namespace pcp::bench {

// Connection string for a database of the cluster named by PCP_PGHOST/PCP_PGPORT/PCP_PGUSER.
std::string conninfo(const std::string& dbname);
// Name of the throwaway database the run creates (PCP_BENCH_DB, default pcp_bench).
const std::string& databaseName();

// The one session of the run, shared by both sides so that they meet the same server
// backend; platform::db::Database "Data_Base" is attached to it.
PGconn* connection();
platform::db::Database& database();

// CPU time, in milliseconds, that the server process of the session has used so far (from
// /proc, so only for a server on this machine; 0 when it cannot be read). Round trips hide
// the server's share of the work from the client's CPU time; a benchmark reports it with
// reportServerCpu as the counter "server_cpu_ms" per iteration.
double serverCpuMs();
void reportServerCpu(benchmark::State& state, double startMs);

// Runs statements through the simple protocol; throws std::runtime_error with the server's text.
void exec(PGconn* conn, const std::string& sql);
// The first value of a statement's first row as text; empty when it returns none or fails.
std::string firstValue(PGconn* conn, const std::string& sql);
// Runs a prepared statement with text values and reads every value of every row as text, as a
// grid showing them would; returns the row count, throws std::runtime_error on failure.
int readPreparedAsText(PGconn* conn, const char* statement, const std::vector<std::string>& values);

// Fills what a benchmark reads; runs once after the database exists, before any timing.
void addSetup(std::function<void(PGconn*)> step);
// Lets go of what a setup kept (screens, data sets) while the session and the application
// object still exist; runs once at the end of the run, whatever happened.
void addTeardown(std::function<void()> step);

// Registers "<name>/ours" and "<name>/raw" with the run's common settings (real time,
// milliseconds) and the ratio line that compares them.
void addPair(const std::string& name, double target, void (*ours)(benchmark::State&),
             void (*raw)(benchmark::State&));
// Registers a benchmark shown in the table but not compared.
void addExtra(const std::string& name, void (*fn)(benchmark::State&));
// Prints "<label> <pair name> <median of the counter over the rounds>" at the end, from the
// counter of "<pair name>/ours", followed by " target <target>" when a target is given.
void addFigure(const std::string& label, const std::string& pairName, const std::string& counter,
               int decimals, const std::string& target = {});

// Runs the setup steps, then every benchmark once per round (--rounds=N, default 25), then
// prints a summary table and the figure lines; returns the exit code.
int runAll(int argc, char** argv);

} // namespace pcp::bench
