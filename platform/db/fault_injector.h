#pragma once
// Test-only: counts the statements a session sends and makes the k-th of them fail as the
// server would (an error, or the connection dropping), so a test can prove that every save
// path leaves the database as it was whichever of its statements fails.
#include <QString>

namespace platform::db {

class FaultInjector {
public:
    enum class Fault { ServerError, DropConnection };

    // Starts counting from zero; nothing fails. Counting goes on until the session has
    // committed `commits` times (a path that saves in steps commits more than once).
    void count(int commits = 1);
    // Starts counting from zero; the k-th statement (1-based) fails with `fault`.
    void failAt(int k, Fault fault, int commits = 1);
    // Stops counting and failing.
    void off();

    bool active() const { return active_; }
    int seen() const { return seen_; }
    bool fired() const { return fired_; }

    // Called by Database for each statement it is about to send: true when this one must fail.
    bool next();
    // Called by Database when the session commits: after the last commit counted, what
    // follows (reading the saved rows back) is no longer part of the unit of work, so counting
    // stops.
    void committed() {
        if (active_ && ++commitsSeen_ >= commits_) stopped_ = true;
    }
    Fault fault() const { return fault_; }
    // The text of the failing statement's error, as the server sends an application error.
    QString message() const;

private:
    bool active_ = false;
    bool fired_ = false;
    bool stopped_ = false;
    int seen_ = 0;
    int failAt_ = 0;
    int commits_ = 1;
    int commitsSeen_ = 0;
    Fault fault_ = Fault::ServerError;
};

} // namespace platform::db
