/*
 * Settles the session's company with one query over the login's permitted companies, keeping the
 * asked one, falling back to the lowest permitted code, or answering with the reason it cannot
 * start.
 */
#include "host_app/session_start.h"

namespace pcp::host_app {

QString chooseCompany(PGconn* conn, Options& options) {
    const QByteArray code = QByteArray::number(options.company);
    const char* values[] = {code.constData()};
    PGresult* r =
        PQexecParams(conn,
                     "SELECT coalesce(bool_or(codigo_empresa = $1::numeric), false),"
                     "       min(codigo_empresa)::int,"
                     "       coalesce(string_agg(codigo_empresa::text, ', ' ORDER BY codigo_empresa), 'none')"
                     "  FROM telva.empresas_permitidas",
                     1, nullptr, values, nullptr, nullptr, 0);
    QString why;
    // Aggregates without GROUP BY give one row even when no company is permitted, so row 0 can be
    // read without counting rows.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        why = QStringLiteral("cannot read the login's companies: %1")
                  .arg(QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
    } else if (qstrcmp(PQgetvalue(r, 0, 0), "t") != 0) {
        // A default of 1 with 3 and 5 permitted becomes 3; a company given explicitly is refused
        // instead.
        if (options.companyGiven || PQgetisnull(r, 0, 1))
            why = QStringLiteral("--company %1: %2 may not work in company %1; its companies: %3")
                      .arg(QString::fromLatin1(code), QString::fromUtf8(PQuser(conn)),
                           QString::fromUtf8(PQgetvalue(r, 0, 2)));
        else
            options.company = QByteArray(PQgetvalue(r, 0, 1)).toInt();
    }
    PQclear(r);
    return why;
}

} // namespace pcp::host_app
