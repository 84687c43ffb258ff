#pragma once
// A database of one's own for each test suite: cloned from the template that scripts/test
// builds from database/, dropped when the suite ends. Connection settings come from the
// PCP_PG* variables that scripts/test exports.
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace pcp::test {

struct PgConnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;

// Name of this suite's database (created on first use).
const std::string& suiteDatabaseName();

// libpq connection string for the suite database; `user` empty means the cluster's superuser.
std::string conninfo(const std::string& user = {}, const std::string& dbname = {});

// A new connection to the suite database; the test fails (throws) when it cannot connect.
PgConnPtr connect(const std::string& user = {});

// Runs one or more statements through the simple protocol; throws std::runtime_error with
// the server's message on failure. For fixture rows written next to a test.
void execSql(PGconn* conn, const std::string& sql);

// First column of the first row as text ("" for NULL); throws on error or no row.
std::string queryValue(PGconn* conn, const std::string& sql);

} // namespace pcp::test
