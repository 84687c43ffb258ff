#include "platform/db/fault_injector.h"

namespace platform::db {

void FaultInjector::count(bool acrossCommits) {
    active_ = true;
    fired_ = false;
    stopped_ = false;
    acrossCommits_ = acrossCommits;
    commits_.clear();
    seen_ = 0;
    failAt_ = 0;
}

void FaultInjector::failAt(int k, Fault fault, bool acrossCommits) {
    count(acrossCommits);
    failAt_ = k;
    fault_ = fault;
}

void FaultInjector::off() {
    *this = FaultInjector();
}

void FaultInjector::committed() {
    if (!active_ || stopped_) return;
    if (!acrossCommits_) {
        stopped_ = true;
        return;
    }
    commits_.push_back(seen_);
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
