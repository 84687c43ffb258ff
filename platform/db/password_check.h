#pragma once
// Proves a login's password by opening a connection of its own with it, closed at once.
#include <QString>

namespace platform::db {

enum class PasswordCheck {
    Accepted, // the server asked for the password and took it
    Refused,  // no connection: wrong password, unknown login, server out of reach
    NotAsked, // the server let the login in without a password: nothing was proved
};

// Connects where `serverName` says (a libpq connection string, a URI or a database name, as
// the session's "SERVER NAME"): only its place (host, address, port, database, TLS and
// time-out settings) is taken; the login and password are the given ones, as values of their
// own. An empty login, password or server name is refused without connecting.
PasswordCheck checkPassword(const QString& serverName, const QString& login, const QString& password);

} // namespace platform::db
