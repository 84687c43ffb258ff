// pcp-integration-service: the stand-in integration service that scripts/run starts for the
// demo plant. pcp-integration-service --help.
#include "host_app/integration_service/service.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <pthread.h>
#include <sstream>
#include <string>

namespace {

using pcp::integration_service::Config;
using pcp::integration_service::ScriptedAnswer;

const char* kHelp = R"(usage: pcp-integration-service [options]
Takes JSON documents on http://HOST:PORT/BASE/NAME under basic authentication and answers
{"status": "OK", "message": ...}, or an error with its HTTP status. Logs each request on the
standard output: time, method, path, the document's "operacao" and the status answered.
  --host ADDR            address to listen on (default 127.0.0.1)
  --port N               port (default 18080; 0 for any free port)
  --base PATH            path before the document names (default /webhooks)
  --user NAME            the basic-authentication user
  --password-file FILE   the user's password: the file's first line
  --document NAME[=SCHEMA]
                         take documents NAME, checked against the JSON Schema file SCHEMA
                         (type, properties, required, items, enum, additionalProperties)
  --store DIR            keep each document received as a file in DIR
  --cert FILE --key FILE serve HTTPS with this certificate and key (PEM)
  --answer STATUS        answer every request with this status (after the credentials check)
  --body TEXT            ... and this body
  --delay MS             ... after this many milliseconds
Stops on SIGINT or SIGTERM.
)";

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "pcp-integration-service: %s (see --help)\n", problem.c_str());
    std::exit(2);
}

nlohmann::ordered_json readSchema(const std::string& file) {
    std::ifstream in(file);
    if (!in) usage("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    const auto schema = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (schema.is_discarded()) usage(file + " is not JSON");
    return schema;
}

int number(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used == text.size() && n >= 0) return n;
    } catch (const std::exception&) {
    }
    usage(option + " needs a number");
}

} // namespace

int main(int argc, char** argv) {
    Config config;
    config.port = 18080;
    config.log = stdout;
    std::optional<ScriptedAnswer> scripted;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (i + 1 >= argc)
            usage(option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument " + option);
        const std::string value = argv[++i];
        if (option == "--host") {
            config.host = value;
        } else if (option == "--port") {
            config.port = number(option, value);
        } else if (option == "--base") {
            config.base = value;
        } else if (option == "--user") {
            config.user = value;
        } else if (option == "--password-file") {
            std::ifstream in(value);
            if (!in || !std::getline(in, config.password)) usage("cannot read " + value);
        } else if (option == "--document") {
            const auto eq = value.find('=');
            const std::string name = value.substr(0, eq);
            config.documents[name] =
                eq == std::string::npos ? nlohmann::ordered_json() : readSchema(value.substr(eq + 1));
        } else if (option == "--store") {
            config.storeDir = value;
        } else if (option == "--cert") {
            config.certFile = value;
        } else if (option == "--key") {
            config.keyFile = value;
        } else if (option == "--answer") {
            if (!scripted) scripted.emplace();
            scripted->status = number(option, value);
        } else if (option == "--body") {
            if (!scripted) scripted.emplace();
            scripted->body = value;
        } else if (option == "--delay") {
            if (!scripted) scripted.emplace();
            scripted->delayMs = number(option, value);
        } else {
            usage("unknown option " + option);
        }
    }
    if (config.certFile.empty() != config.keyFile.empty()) usage("--cert and --key go together");

    // Signals are taken by this thread only, after the server's threads are started with them
    // blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    pcp::integration_service::Service service(config);
    service.setScriptedAnswer(scripted);
    try {
        service.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pcp-integration-service: %s\n", e.what());
        return 1;
    }
    std::printf("pcp-integration-service: listening on %s://%s:%d%s/\n",
                config.certFile.empty() ? "http" : "https", config.host.c_str(), service.port(),
                config.base.c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    service.stop();
    return 0;
}
