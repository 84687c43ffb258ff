#pragma once
// Text between Qt and a session's client encoding. The library works over the host's
// session as the host keeps it, so it converts on its side instead of setting the
// session's encoding. UTF-8 (and SQL_ASCII, which converts nothing) cost nothing extra;
// LATIN1 is converted by hand; other encodings go through iconv.
#include <QByteArray>
#include <QString>

#include <memory>

struct pg_conn;

namespace platform::db {

class TextCodec {
public:
    // The codec of libpq's encoding id (PQclientEncoding); throws DbError for an encoding
    // the library cannot convert.
    static const TextCodec& forEncoding(int pgEncoding);
    static const TextCodec& utf8();
    // The codec of a session's current client encoding (libpq reports it without a round
    // trip); UTF-8 for no session or a lost one, whose messages are libpq's own, in ASCII.
    static const TextCodec& ofSession(const pg_conn* conn);

    const QByteArray& name() const { return name_; }
    bool isUtf8() const { return kind_ == Kind::Utf8; }

    QString decode(const char* data, qsizetype length) const;
    // UTF-8 text (statements and parameters are built in UTF-8) in this encoding. A character
    // the encoding cannot hold throws DbError rather than becoming '?' in the database.
    QByteArray fromUtf8(const QByteArray& utf8) const;

    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

private:
    enum class Kind { Utf8, Latin1, Iconv };
    TextCodec(Kind kind, QByteArray name, QByteArray iconvName);
    Kind kind_;
    QByteArray name_; // the server's spelling
    QByteArray iconvName_;
};

} // namespace platform::db
