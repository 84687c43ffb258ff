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

    // Starts counting from zero; nothing fails. Counting stops at the first commit, unless
    // `acrossCommits` (a path that commits more than once): then it goes on until off(), and
    // commits() says after which statement each commit came.
    void count(bool acrossCommits = false);
    // Starts counting from zero; the k-th statement (1-based) fails with `fault`.
    void failAt(int k, Fault fault, bool acrossCommits = false);
    // Stops counting and failing.
    void off();

    bool active() const { return active_; }
    int seen() const { return seen_; }
    bool fired() const { return fired_; }

    // Called by Database for each statement it is about to send: true when this one must fail.
    bool next();
    // Called by Database when the session commits: what follows (reading the saved rows
    // back) is no longer part of the unit of work, so counting stops; across commits the
    // commit is recorded and `onCommit` told.
    void committed();
    // The statement count at each commit, in order (across commits only).
    const std::vector<int>& commits() const { return commits_; }
    // Runs after each commit while counting across commits (a test reads the tables there).
    std::function<void()> onCommit;
    Fault fault() const { return fault_; }
    // The text of the failing statement's error, as the server sends an application error.
    QString message() const;

private:
    bool active_ = false;
    bool fired_ = false;
    bool stopped_ = false;
    bool acrossCommits_ = false;
    std::vector<int> commits_;
    int seen_ = 0;
    int failAt_ = 0;
    Fault fault_ = Fault::ServerError;
};

} // namespace platform::db
