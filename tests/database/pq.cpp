/*
 * Sends SQL through libpq and hands back owned results, row counts, first columns or error text.
 * run() and runParams() leave the status to their caller; affected() and column() build on run()
 * and throw through check() when the server refuses. failure() turns a refusal into a return value
 * instead, and plannerSession() switches a new connection to the application role.
 */
#include "tests/database/pq.h"

#include <stdexcept>

namespace pcp::test::db {

PgResultPtr run(PGconn* conn, const std::string& sql) {
    return PgResultPtr(PQexec(conn, sql.c_str()));
}

PgResultPtr runParams(PGconn* conn, const std::string& sql,
                      const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow the strings in params, so values must not outlive them; an engaged but
    // empty string is sent as '', not as NULL.
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    return PgResultPtr(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0));
}

static void check(PGresult* r, const std::string& sql) {
    auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(r));
}

int affected(PGconn* conn, const std::string& sql) {
    auto r = run(conn, sql);
    check(r.get(), sql);
    // PQcmdTuples is empty for commands without a row count, such as SET, and stoi then throws.
    return std::stoi(PQcmdTuples(r.get()));
}

std::vector<std::string> column(PGconn* conn, const std::string& sql) {
    auto r = run(conn, sql);
    check(r.get(), sql);
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.emplace_back(PQgetisnull(r.get(), i, 0) ? "" : PQgetvalue(r.get(), i, 0));
    return out;
}

std::string failure(PGconn* conn, const std::string& sql) {
    auto r = run(conn, sql);
    auto st = PQresultStatus(r.get());
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return {};
    return PQresultErrorMessage(r.get());
}

PgConnPtr plannerSession(const std::string& login) {
    auto c = connect(login);
    execSql(c.get(), "SET ROLE telva_user");
    return c;
}

} // namespace pcp::test::db
