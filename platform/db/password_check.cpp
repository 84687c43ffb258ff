/*
 * Tries a login by opening a separate libpq connection and reports how it went. The server name is
 * reduced to a list of permitted keyword and value pairs, the given login and password are added
 * to it, and the connection is closed before returning. The result depends both on the connection
 * succeeding and on the server having asked for the password.
 */
#include "platform/db/password_check.h"

#include <QByteArray>

#include <libpq-fe.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform::db {
namespace {

// Where to connect, never who: a user, password, password file or service file named in the
// server name would let something other than the typed password open the door.
constexpr const char* kPlaceKeywords[] = {
    "host",        "hostaddr", "port",        "dbname",          "sslmode",
    "sslrootcert", "sslcrl",   "requirepeer", "connect_timeout", "target_session_attrs"};

bool isPlaceKeyword(const char* k) {
    for (const char* p : kPlaceKeywords)
        if (std::strcmp(p, k) == 0) return true;
    return false;
}

} // namespace

PasswordCheck checkPassword(const QString& serverName, const QString& login, const QString& password) {
    if (serverName.trimmed().isEmpty() || login.isEmpty() || password.isEmpty())
        return PasswordCheck::Refused;

    std::vector<std::pair<QByteArray, QByteArray>> place;
    const QByteArray server = serverName.trimmed().toUtf8();
    // Anything without "=" or a URI prefix is taken as a bare database name.
    const bool isConnString =
        server.contains('=') || server.startsWith("postgresql://") || server.startsWith("postgres://");
    if (isConnString) {
        char* err = nullptr;
        std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> opts(
            PQconninfoParse(server.constData(), &err), PQconninfoFree);
        // libpq allocates the error text, so it is freed here even though it is not shown.
        if (err) PQfreemem(err);
        if (!opts) return PasswordCheck::Refused;
        // Empty settings and keywords outside the list are dropped without an error.
        for (const PQconninfoOption* o = opts.get(); o->keyword; ++o)
            if (o->val && *o->val && isPlaceKeyword(o->keyword)) place.emplace_back(o->keyword, o->val);
    } else {
        place.emplace_back("dbname", server);
    }
    bool timeout = false;
    for (const auto& kv : place)
        timeout = timeout || kv.first == "connect_timeout";
    // Without a limit in the server name, the attempt on each host is given up after 10 seconds.
    if (!timeout) place.emplace_back("connect_timeout", "10");

    const QByteArray user = login.toUtf8();
    QByteArray secret = password.toUtf8();
    std::vector<const char*> keys, values;
    // The arrays hold bare pointers, so `place`, `user` and `secret` must stay unchanged until the
    // connection attempt returns.
    for (const auto& kv : place) {
        keys.push_back(kv.first.constData());
        values.push_back(kv.second.constData());
    }
    keys.push_back("user");
    values.push_back(user.constData());
    keys.push_back("password");
    values.push_back(secret.constData());
    keys.push_back("application_name");
    values.push_back("pcp_password_check");
    // libpq finds the end of both arrays by the null keyword.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // No expansion: every value is taken as it is, none is read as a connection string.
    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    PasswordCheck result = PasswordCheck::Refused;
    if (c && PQstatus(c) == CONNECTION_OK)
        result = PQconnectionUsedPassword(c) ? PasswordCheck::Accepted : PasswordCheck::NotAsked;
    // Needed after a failed attempt too, as libpq hands back an object to release either way.
    PQfinish(c);
    secret.fill('\0');
    return result;
}

} // namespace platform::db
