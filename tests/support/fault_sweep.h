#pragma once
// Proves a save path all-or-nothing: runs it once counting its statements, then once for each
// statement with that one failing as the server would, and checks after each run, from another
// session, that the database is exactly as before and that the failure was reported.
#include "platform/db/database.h"

#include <functional>
#include <string>
#include <vector>

namespace pcp::test {

struct SavePath {
    // Puts the rows the save touches and the screen (or data sets) back in the state the save
    // starts from; runs before every run of the save.
    std::function<void()> prepare;
    // Runs the save as a user would; returns true when it reported a failure to the user.
    std::function<bool()> save;
    // The rows the save may touch, read from another session (see tableSnapshot).
    std::function<std::string()> snapshot;
    // Reconnects after a dropped connection (only for FaultInjector::Fault::DropConnection).
    std::function<void()> reconnect;

    // A path that commits more than once (or reads again after its commit): every statement
    // it sends until it returns is failed in turn, not only those before its first commit.
    // A failure in the n-th unit of work (the statements up to its commit) leaves the tables
    // as the counting run left them after unit n-1, unless `expected` says otherwise (a path
    // that goes on after a failing unit); after the last commit, as saved.
    bool acrossCommits = false;
    // The tables expected after a failure in unit `unit` (1-based; 0 after the last commit).
    std::function<std::string(int unit)> expected;
    // What the user sees after the failure of statement k, in unit `unit` (0 after the last
    // commit): the record back in editing with the typed values, no cache holding a change
    // the database lacks, the next save writing what is shown. Records gtest failures.
    std::function<void(int k, int unit)> check;
    // How many times the save commits, when its earlier steps keep what they did by design:
    // statements are counted across the commits before the last one, and a failure anywhere
    // must leave the snapshot as before (the snapshot leaves out what those steps keep).
    // Ignored with `acrossCommits`.
    int commits = 1;
    // A statement whose failure the save swallows by design (the audit entry never stops the
    // user's work): the save then goes through without it and reports nothing. Given the
    // snapshot after such a run and after the counting run, true when the outcome is exactly
    // that one; each run it accepts is counted in `swallowedRuns`.
    std::function<bool(const std::string& after, const std::string& saved)> swallowed;
    int* swallowedRuns = nullptr;
};

// The rows of the given tables as text, sorted, from a fresh connection of the suite.
std::string tableSnapshot(const std::vector<std::string>& tables);

// Returns the number of statements the save sent before its (last) commit; records gtest failures
// for each statement whose failure left a trace or went unreported.
int sweepSaveFaults(
    platform::db::Database& db, const SavePath& path,
    platform::db::FaultInjector::Fault fault = platform::db::FaultInjector::Fault::ServerError);

} // namespace pcp::test
