#pragma once
// The raw side of a round-trip pair: replays, through plain libpq, the trips our layer made
// (recorded by Database's trip log) at their best: each statement our side ran prepared is
// prepared once beforehand and executed by name, the others go with their text; each trip is
// one pipeline and one sync, as ours was. Results are received and checked, not read.
#include <libpq-fe.h>

#include "platform/db/trip_log.h"

#include <QByteArray>
#include <QHash>

#include <string>

namespace pcp::bench {

class TripReplay {
public:
    explicit TripReplay(platform::db::TripLog log = {}) : log_(std::move(log)) {}

    const platform::db::TripLog& log() const { return log_; }
    // Prepares on `conn` what our side ran prepared (once per session, outside any timing).
    void prepare(PGconn* conn);
    // Sends every trip; throws std::runtime_error with the server's message on a failure.
    void run(PGconn* conn) const;
    // The trips as text: "trip N" then one line per statement (for reading while measuring).
    std::string describe() const;

private:
    platform::db::TripLog log_;
    QHash<QByteArray, QByteArray> names_; // statement key -> prepared name
};

} // namespace pcp::bench
