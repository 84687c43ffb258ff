#pragma once
// Test and benchmark only: what each round trip of a session carried, so a measurement can
// show which statements travel together and replay the same trips through plain libpq.
// Recording copies every statement text and value sent; sessions without a log pay one
// pointer test per statement.
#include <QByteArray>

#include <optional>
#include <vector>

namespace platform::db {

struct SentStatement {
    QByteArray sql;                                // as sent, in the session's encoding
    std::vector<unsigned int> types;               // parameter type oids (0: left to the server)
    std::vector<std::optional<QByteArray>> values; // nullopt for NULL
    std::vector<int> formats;                      // 0 text, 1 binary
    bool prepared = false;                         // ran through a statement prepared on the server
};

struct Trip {
    // Sent with PQexec (the simple protocol) rather than in a pipeline.
    bool simple = false;
    std::vector<SentStatement> statements;
};

struct TripLog {
    std::vector<Trip> trips;
};

} // namespace platform::db
