#pragma once
// The stand-in integration service: takes JSON documents on <base>/<document> under basic
// authentication, checks each against the document's JSON Schema, keeps what it received
// (in memory and, when given a folder, one file per document) and answers as the real
// service does: {"status": "OK", "message": ...}, or an error with an HTTP status. For tests
// it can answer every request with a chosen status, body and delay instead.
// Serves on a thread of its own; HTTPS when given a certificate and key.
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace pcp::integration_service {

struct Config {
    std::string host = "127.0.0.1";
    int port = 0; // 0: any free port (port() tells which)
    std::string base = "/webhooks";
    std::string user;
    std::string password;
    // The documents taken, by name (the last part of the path); a null schema takes any object.
    std::map<std::string, nlohmann::ordered_json> documents;
    // Where to keep each document received; nothing is written when empty.
    std::string storeDir;
    // PEM files: HTTPS when both are given.
    std::string certFile;
    std::string keyFile;
    // Where each request is logged as a line (time, method, resource, operation, status); none
    // when null.
    std::FILE* log = nullptr;
};

struct ScriptedAnswer {
    int status = 200;
    std::string body;
    int delayMs = 0;
    std::string location; // a Location header, for redirects
};

struct Received {
    std::string method;
    std::string path;
    std::string user; // the basic-authentication user; the password is never kept
    std::string contentType;
    std::string body;
    int status = 0; // what it was answered
};

class Service {
public:
    explicit Service(Config config);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds and starts serving; throws std::runtime_error when it cannot bind or load the
    // certificate.
    void start();
    // Stops serving, cutting any scripted delay short.
    void stop();
    int port() const { return port_; }

    // Every request from now on is answered so (after the credentials check), until cleared.
    void setScriptedAnswer(std::optional<ScriptedAnswer> answer);
    std::vector<Received> received() const;

private:
    struct Answer {
        int status;
        std::string body;
        std::string location;
    };
    Answer handle(const std::string& method, const std::string& path, const std::string& authorization,
                  const std::string& contentType, const std::string& body);
    Answer judge(const std::string& path, const std::string& body) const;
    void keep(const Received& r);
    void logRequest(const Received& r) const;
    bool waitScripted(int delayMs);

    Config config_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    // The listening thread has returned (stopped, or could not listen).
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::optional<ScriptedAnswer> scripted_;
    std::vector<Received> received_;
    int sequence_ = 0;
};

} // namespace pcp::integration_service
