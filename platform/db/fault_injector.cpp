/*
 * Counts statements from a fresh start and fails the k-th: next() advances the count, committed()
 * notes it at each commit and ends counting once the wanted number is reached, after which both do
 * nothing until count() or failAt() starts again.
 */
#include "platform/db/fault_injector.h"

namespace platform::db {

void FaultInjector::count(int commits) {
    active_ = true;
    fired_ = false;
    stopped_ = false;
    commitPositions_.clear();
    seen_ = 0;
    failAt_ = 0;
    commits_ = commits < 0 ? 1 : commits;
    commitsSeen_ = 0;
}

void FaultInjector::failAt(int k, Fault fault, int commits) {
    // Must come before failAt_ is set, because count() zeroes it.
    count(commits);
    failAt_ = k;
    fault_ = fault;
}

void FaultInjector::off() {
    *this = FaultInjector();
}

void FaultInjector::committed() {
    if (!active_ || stopped_) return;
    commitPositions_.push_back(seen_);
    if (commits_ != kEveryCommit && ++commitsSeen_ >= commits_) {
        stopped_ = true;
        return;
    }
    if (onCommit) onCommit();
}

bool FaultInjector::next() {
    if (!active_ || stopped_) return false;
    ++seen_;
    if (failAt_ > 0 && seen_ == failAt_) {
        fired_ = true;
        return true;
    }
    return false;
}

QString FaultInjector::message() const {
    return QStringLiteral("falha simulada no comando %1").arg(failAt_);
}

} // namespace platform::db
