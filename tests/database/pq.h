#pragma once
// Thin libpq helpers for the database stand-in tests: results as RAII objects, the failure
// text of a statement, and a planner session that has taken the application role.
#include "tests/support/test_database.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pcp::test::db {

struct PgResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

// Runs one statement; the caller looks at the status.
PgResultPtr run(PGconn* conn, const std::string& sql);

// Runs one statement with text parameters ($1, $2, ...; nullopt binds NULL).
PgResultPtr runParams(PGconn* conn, const std::string& sql,
                      const std::vector<std::optional<std::string>>& params);

// Number of rows a successful INSERT/UPDATE/DELETE touched; throws with the server's message on failure.
int affected(PGconn* conn, const std::string& sql);

// Every row of the first column ("" for NULL); throws on failure.
std::vector<std::string> column(PGconn* conn, const std::string& sql);

// The error text libpq reports for a statement that must fail; "" when it succeeded.
std::string failure(PGconn* conn, const std::string& sql);

// A login session of `login` (a planner) that has run SET ROLE telva_user.
PgConnPtr plannerSession(const std::string& login);

} // namespace pcp::test::db
