#pragma once
// One database session: adopted from the host (attach/detach) or opened from a parameter
// list. Every statement of the library goes through Database::run, which gives statements
// inside a transaction the statement-level rollback the original database had.
#include "platform/db/date_text.h"
#include "platform/db/fault_injector.h"
#include "platform/db/params.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct pg_conn;
struct pg_result;
using PGconn = pg_conn;
using PGresult = pg_result;

namespace platform::db {

class Query;
struct TripLog;

// An error with the server's message text unchanged (or the layer's own message).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {});
    QString message() const { return message_; }
    QString sqlState() const { return sqlState_; }

private:
    QString message_;
    QString sqlState_;
};

using ResultPtr = std::shared_ptr<PGresult>;

class TextCodec;

// One statement ready to run: text with $n placeholders (UTF-8) and its bound values.
struct Statement {
    QByteArray sql;
    BoundParams params;
    // How the statement proves it wrote exactly one row, else the unit fails with
    // conflictMessage(): Server, wrapped by withRowCheck (the server fails it, so a unit stays
    // one round trip); Client, by the row count the server reports (the savepoint's release
    // or the commit then waits for that check, one more round trip).
    enum class RowCheck { None, Server, Client };
    RowCheck rowCheck = RowCheck::None;
};

// "Falha na atualização: o registro não foi encontrado ou foi alterado por outro usuário."
QString conflictMessage();

class Database {
public:
    explicit Database(const QString& aliasName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The connection registered under this alias, letter case ignored; nullptr if none.
    static Database* find(const QString& aliasName);
    const QString& aliasName() const { return alias_; }

    // name=value lines. Changing them while connected fails as the original layer did.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines);
    // Value of a name=value line (name compared without regard to case); empty if absent.
    QString paramValue(const QString& name) const;

    // Adopts a session that someone else owns. Not a connection of our own: the
    // after-connect actions do not run and detach/close leave the session open.
    void attach(PGconn* conn);
    void detach();
    // Opens a session of our own from the parameter list ("SERVER NAME" is a libpq
    // connection string; "USER NAME" and "PASSWORD" the credentials) and runs afterConnect.
    void open();
    // Closes every open data set, then the session (an adopted one is only let go).
    void close();
    bool connected() const { return conn_ != nullptr; }
    bool adopted() const { return adopted_; }
    PGconn* handle() const { return conn_; }
    // Connects from the parameters when not connected yet.
    void ensureConnected();

    std::function<void(Database&)> afterConnect;
    // When not empty, open() connects nowhere and fails with this text: a library that was
    // never handed a session must not fall back on libpq's environment defaults.
    QString refuseOwnConnection;

    // Sends nothing: BEGIN goes out in the round trip of the transaction's first statements
    // (inTransaction() is true from here). A transaction that sent nothing commits or rolls
    // back without a trip.
    void startTransaction();
    // A COMMIT that the server answers with ROLLBACK (the transaction had failed) throws.
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement. Inside a transaction a failure undoes only this statement.
    ResultPtr run(const Statement& st);
    // Runs statements as one unit: all or none. Inside a transaction the unit sits under a
    // savepoint released in the same round trip; outside one it is its own transaction.
    std::vector<ResultPtr> runAll(const std::vector<Statement>& statements);
    // Runs independent statements (reads, mostly) in one round trip, each as it would run
    // alone: same preparation, typing and error text. All or none: the first failure is
    // thrown and nothing any of them did stays; inside a transaction they sit under one
    // savepoint released in the same trip, so a failure never aborts the caller's transaction.
    std::vector<ResultPtr> runTogether(const std::vector<Statement>& statements);
    // Plain statement text without parameters.
    ResultPtr exec(const QString& sql);

    // Data sets opened on this connection, closed before the connection goes.
    void registerDataSet(Query* q);
    void unregisterDataSet(Query* q);
    void closeDataSets();

    // Number of round trips to the server since creation (for tests and benchmarks).
    quint64 roundTrips() const { return roundTrips_; }

    // How the session currently writes text and dates; read from libpq without a round trip,
    // so a host that changes them between two statements is followed.
    const TextCodec& codec() const;
    DateStyle dateStyle() const;

    // Test-only fault injection (see fault_injector.h).
    FaultInjector& faults() { return faults_; }
    // Test and benchmark only: records every round trip into `log` (not owned) until set to null.
    void setTripLog(TripLog* log) { tripLog_ = log; }

private:
    enum class Batch { Single, Unit, Together };
    std::vector<ResultPtr> pipeline(const std::vector<Statement>& statements, Batch batch);
    void checkSession();
    void requireUsable();
    void refuseUnsafeLiterals(const std::vector<Statement>& statements) const;
    void forgetPrepared();
    ResultPtr simple(const char* sql);
    DbError connectionError() const;

    QString alias_;
    QStringList params_;
    PGconn* conn_ = nullptr;
    bool adopted_ = false;
    FaultInjector faults_;
    quint64 roundTrips_ = 0;
    // startTransaction ran and BEGIN waits to go out with the next statements.
    bool beginPending_ = false;
    TripLog* tripLog_ = nullptr;
    std::vector<Query*> dataSets_;
    struct Prepared;
    std::unique_ptr<Prepared> prepared_;
};

} // namespace platform::db
