#pragma once
// One blocking HTTP(S) exchange over libcurl: the request goes out, the call returns with the
// answer or with why there is none. Costs one connection per call (nothing is kept between
// calls) and one copy of each body.
//
// HTTPS always verifies the server's certificate chain and host name; redirects are never
// followed (a Location could send the credentials elsewhere); only http:// and https:// URLs
// are used. The password and the Authorization header are never put in any text returned.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace platform::http {

struct Request {
    QByteArray method = "GET";
    QString url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Basic authentication, sent with the first request when user is not empty.
    QString user;
    QString password;
    int connectTimeoutMs = 10000;
    // The whole exchange, connection included.
    int totalTimeoutMs = 60000;
    // Certificates trusted instead of the system's (PEM file: a private authority's); empty
    // for the system's.
    QString caFile;
    // A longer answer is not read (the exchange fails with TooLarge): a wrong address must not
    // fill memory.
    qsizetype maxAnswerBytes = 16 * 1024 * 1024;
};

enum class Failure {
    None,              // an answer came, whatever its status
    ConnectionRefused, // nothing listens at the address
    ConnectTimeout,    // no connection within connectTimeoutMs
    Timeout,           // no whole answer within totalTimeoutMs
    TooLarge,          // the answer is longer than maxAnswerBytes
    Certificate,       // the server's certificate or host name did not check out
    Other              // bad URL, name not resolved, connection dropped, ...
};

struct Response {
    Failure failure = Failure::None;
    // Why there is no answer (libcurl's words), empty when one came.
    QString error;
    int status = 0;
    QByteArray body;
    // Where a redirect (3xx) answer points; it is never followed.
    QString location;
    bool answered() const { return failure == Failure::None; }
};

// Never throws for a failed exchange; it reports it in the response.
Response send(const Request& request);

// The URL with any user and password it carries taken out, for messages.
QString displayUrl(const QString& url);

} // namespace platform::http
