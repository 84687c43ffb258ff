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
    // How many times the save commits: statements are counted across the commits before the
    // last one (the snapshot then leaves out what those earlier steps keep by design).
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
