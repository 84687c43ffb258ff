#pragma once
// Test-only: counts the statements a session sends and makes the k-th of them fail as the
// server would (an error, or the connection dropping), so a test can prove that every save
// path leaves the database as it was whichever of its statements fails.
#include <QString>

#include <functional>
#include <vector>

namespace platform::db {

class FaultInjector {
public:
    enum class Fault { ServerError, DropConnection };

    // Starts counting from zero; nothing fails. Counting stops once the session has committed
    // `commits` times (a path that saves in steps commits more than once); with `commits` 0
    // (kEveryCommit) it goes on until off(), and commits() says after which statement each
    // commit came.
    static constexpr int kEveryCommit = 0;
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
    // stops; each commit counted is recorded and `onCommit` told.
    void committed();
    // The statement count at each commit counted, in order.
    const std::vector<int>& commits() const { return commitPositions_; }
    // Runs after each commit counted (a test reads the tables there).
    std::function<void()> onCommit;
    Fault fault() const { return fault_; }
    // The text of the failing statement's error, as the server sends an application error.
    QString message() const;

private:
    bool active_ = false;
    bool fired_ = false;
    bool stopped_ = false;
    std::vector<int> commitPositions_;
    int seen_ = 0;
    int failAt_ = 0;
    int commits_ = 1;
    int commitsSeen_ = 0;
    Fault fault_ = Fault::ServerError;
};

} // namespace platform::db
