#include "tests/support/fault_sweep.h"

#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace pcp::test {

std::string tableSnapshot(const std::vector<std::string>& tables) {
    auto c = connect();
    std::string out;
    for (const std::string& t : tables) {
        out += t + ":\n";
        out += queryValue(c.get(), "SELECT coalesce(string_agg(x::text, E'\\n' ORDER BY x::text), '') FROM " +
                                       t + " x");
        out += "\n";
    }
    return out;
}

int sweepSaveFaults(platform::db::Database& db, const SavePath& path,
                    platform::db::FaultInjector::Fault fault) {
    using platform::db::FaultInjector;
    path.prepare();
    const std::string before = path.snapshot();
    // Counting run: the save succeeds and changes something, or there is nothing to prove.
    // Across commits, the tables are read after each commit: what a later failure must leave.
    std::vector<std::string> afterUnit{before};
    const int counted = path.acrossCommits ? FaultInjector::kEveryCommit : path.commits;
    db.faults().count(counted);
    if (path.acrossCommits) db.faults().onCommit = [&] { afterUnit.push_back(path.snapshot()); };
    const bool countFailed = path.save();
    const int statements = db.faults().seen();
    const std::vector<int> commits = db.faults().commits();
    db.faults().off();
    EXPECT_FALSE(countFailed) << "the save failed without a fault";
    EXPECT_GT(statements, 0) << "the save sent nothing";
    const std::string saved = path.snapshot();
    EXPECT_NE(saved, before) << "the save changed nothing";
    for (int k = 1; k <= statements; ++k) {
        // The unit of work statement k belongs to: 1 + the commits before it; 0 after the last.
        int unit = 1;
        for (int c : commits)
            if (c < k) ++unit;
        if (path.acrossCommits && !commits.empty() && k > commits.back()) unit = 0;
        SCOPED_TRACE("statement " + std::to_string(k) + " of " + std::to_string(statements) + " failing" +
                     (path.acrossCommits ? ", unit " + std::to_string(unit) : std::string()));
        path.prepare(); // rows and screen as before the save
        db.faults().failAt(k, fault, counted);
        const bool reported = path.save();
        const bool fired = db.faults().fired();
        db.faults().off();
        if (fault == FaultInjector::Fault::DropConnection && path.reconnect) path.reconnect();
        EXPECT_TRUE(fired) << "the save sent fewer statements this time";
        const std::string after = path.snapshot();
        if (!reported && path.swallowed && path.swallowed(after, saved)) {
            if (path.swallowedRuns) ++*path.swallowedRuns;
            continue;
        }
        EXPECT_TRUE(reported) << "the failure was not reported";
        std::string expected = before;
        if (path.acrossCommits) {
            if (path.expected)
                expected = path.expected(unit);
            else if (unit == 0)
                expected = saved;
            else if (size_t(unit - 1) < afterUnit.size())
                expected = afterUnit[size_t(unit - 1)];
        }
        EXPECT_EQ(after, expected) << "the failed save left the tables otherwise than it should";
        if (path.check) path.check(k, unit);
    }
    return statements;
}

} // namespace pcp::test
