/*
 * Performs one blocking HTTP exchange per send call on a fresh libcurl handle and reports the
 * outcome in a Response. send sets the options, picks the verb, builds the header list and runs
 * the transfer; libcurl then hands body chunks to collect, which appends them through a Sink to
 * the response until the limit. A failed transfer is sorted by failureOf, and send then refines
 * that into TooLarge or ConnectTimeout from what it knows itself. Everything the handle points at,
 * such as the error buffer, header list, Sink and request body, must stay alive until
 * curl_easy_perform returns.
 */
#include "platform/http/http_client.h"

#include <QUrl>

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace platform::http {
namespace {

// send calls this each time; call_once makes concurrent first calls wait until the single
// initialisation is done.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What collect sees of the exchange. overflow tells its own refusal apart from other write errors,
// which send could not do from the libcurl code alone.
struct Sink {
    QByteArray* body;
    qsizetype limit;
    bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Checked before appending, so body never grows past limit; a body of exactly limit bytes is
    // accepted.
    if (sink->body->size() + qsizetype(n) > sink->limit) {
        sink->overflow = true;
        return 0; // libcurl stops with a write error
    }
    sink->body->append(data, qsizetype(n));
    return n;
}

Failure failureOf(CURLcode code, long osErrno) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return osErrno == ECONNREFUSED ? Failure::ConnectionRefused : Failure::Other;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return Failure::Certificate;
    default:
        return Failure::Other;
    }
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

QString displayUrl(const QString& url) {
    const QUrl u(url);
    // Nothing of an unparsable URL is shown, because its user and password cannot be picked out.
    if (!u.isValid()) return QStringLiteral("(endereço inválido)");
    return u.adjusted(QUrl::RemoveUserInfo).toString();
}

Response send(const Request& request) {
    globalInit();
    Response response;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        response.failure = Failure::Other;
        response.error = QStringLiteral("libcurl could not start a request");
        return response;
    }
    CURL* c = easy.get();
    char errorText[CURL_ERROR_SIZE] = {};

    // libcurl copies every string option it is given, so these may go at the end of the call.
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    QByteArray password = request.password.toUtf8();
    const QByteArray caFile = request.caFile.toUtf8();

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    // An announced length over the limit is refused before the body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, ""); // cookies kept for this exchange only

    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray method = request.method.toUpper();
    // A GET with a body goes to the last branch, which sends it as a POST renamed by
    // CURLOPT_CUSTOMREQUEST; PUT and DELETE take the same way.
    if (method == "GET" && request.body.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. CURLOPT_POSTFIELDS does not copy, so
        // libcurl reads request.body in place during the transfer.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        if (method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    curl_slist* raw = nullptr;
    // libcurl would otherwise ask for "100-continue" and wait before sending a larger body.
    raw = curl_slist_append(raw, "Expect:");
    for (const auto& [name, value] : request.headers)
        raw = curl_slist_append(raw, QByteArray(name + ": " + value).constData());
    // libcurl keeps only the pointer to the list, so the owner has to outlive curl_easy_perform.
    std::unique_ptr<curl_slist, ListDeleter> headers(raw);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    Sink sink{&response.body, request.maxAnswerBytes};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(c);
    password.fill('\0');
    // CURLE_OK covers every HTTP status, 404 and 500 included, so callers must look at status as
    // well as answered().
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
        // The string belongs to the handle, so it is copied before easy goes out of scope.
        char* location = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            response.location = QString::fromUtf8(location);
        return response;
    }
    long osErrno = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osErrno);
    response.failure = failureOf(code, osErrno);
    // Drops a partial body, so a failed response never carries half an answer.
    response.body.clear();
    // Two routes lead here: collect stopped a body that grew too long, or libcurl refused an
    // announced length.
    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        response.failure = Failure::TooLarge;
        response.error = QStringLiteral("answer longer than %1 bytes").arg(request.maxAnswerBytes);
        return response;
    }
    if (response.failure == Failure::Timeout && request.connectTimeoutMs <= request.totalTimeoutMs) {
        // Which limit ran out: the connection's while it was not made (TLS included), else the
        // whole exchange's.
        curl_off_t connect = 0, tls = 0;
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connect);
        curl_easy_getinfo(c, CURLINFO_APPCONNECT_TIME_T, &tls);
        const bool https = request.url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
        if (connect == 0 || (https && tls == 0)) response.failure = Failure::ConnectTimeout;
    }
    response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)).trimmed();
    return response;
}

} // namespace platform::http
