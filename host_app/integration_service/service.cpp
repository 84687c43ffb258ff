#include "host_app/integration_service/service.h"

#include "host_app/integration_service/json_schema.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pcp::integration_service {
namespace {

using json = nlohmann::ordered_json;

std::string answer(const char* status, const std::string& message) {
    return json{{"status", status}, {"message", message}}.dump();
}

std::string decodeBase64(const std::string& in) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0;
    unsigned buffer = 0;
    for (char c : in) {
        if (c == '=') break;
        const auto i = alphabet.find(c);
        if (i == std::string::npos) return {};
        buffer = (buffer << 6) | unsigned(i);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Compares without stopping at the first difference, so timing tells nothing of the secret.
bool sameSecret(const std::string& a, const std::string& b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return diff == 0;
}

} // namespace

Service::Service(Config config) : config_(std::move(config)) {
    while (config_.base.size() > 1 && config_.base.back() == '/')
        config_.base.pop_back();
}

Service::~Service() {
    stop();
}

void Service::start() {
    if (!config_.certFile.empty() || !config_.keyFile.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
        if (!tls->is_valid()) throw std::runtime_error("cannot load the certificate " + config_.certFile);
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->set_payload_max_length(16 * 1024 * 1024);
    // The port may be taken again at once after another server used it (its connections in
    // TIME_WAIT). Not SO_REUSEPORT, httplib's choice: with it a second service started on the
    // same port would share it silently instead of saying the port is taken.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
        const Answer a = handle(req.method, req.path, req.get_header_value("Authorization"),
                                req.get_header_value("Content-Type"), req.body);
        res.status = a.status;
        if (a.status == 401) res.set_header("WWW-Authenticate", "Basic realm=\"integracao\"");
        if (!a.location.empty()) res.set_header("Location", a.location);
        res.set_content(a.body, "application/json; charset=UTF-8");
    };
    for (auto add : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put,
                     &httplib::Server::Delete, &httplib::Server::Patch})
        (server_.get()->*add)(".*", route);

    if (config_.port == 0) {
        port_ = server_->bind_to_any_port(config_.host);
        if (port_ <= 0) throw std::runtime_error("cannot listen on " + config_.host);
    } else {
        if (!server_->bind_to_port(config_.host, config_.port))
            throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
        port_ = config_.port;
    }
    {
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // A stop before the thread listens would be lost (the server only stops a running loop) and
    // the join would wait for ever: start returns once the server listens, or gave up.
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Service::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void Service::setScriptedAnswer(std::optional<ScriptedAnswer> answer) {
    std::lock_guard lock(mutex_);
    scripted_ = std::move(answer);
}

std::vector<Received> Service::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool Service::waitScripted(int delayMs) {
    std::unique_lock lock(mutex_);
    return !stopping_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopped_; });
}

Service::Answer Service::handle(const std::string& method, const std::string& path,
                                const std::string& authorization, const std::string& contentType,
                                const std::string& body) {
    Received r{method, path, {}, contentType, body, 0};
    std::string password;
    if (authorization.rfind("Basic ", 0) == 0) {
        const std::string pair = decodeBase64(authorization.substr(6));
        const auto colon = pair.find(':');
        if (colon != std::string::npos) {
            r.user = pair.substr(0, colon);
            password = pair.substr(colon + 1);
        }
    }
    const bool authorised = (config_.user.empty() && config_.password.empty()) ||
                            (sameSecret(r.user, config_.user) && sameSecret(password, config_.password));

    Answer a{0, {}, {}};
    std::optional<ScriptedAnswer> scripted;
    {
        std::lock_guard lock(mutex_);
        scripted = scripted_;
    }
    if (!authorised) {
        a = {401, answer("Erro", "Usuário ou senha inválidos."), {}};
    } else if (scripted) {
        if (scripted->delayMs > 0 && !waitScripted(scripted->delayMs)) return {503, {}, {}};
        a = {scripted->status, scripted->body, scripted->location};
    } else if (method != "POST" && method != "PUT" && method != "DELETE") {
        a = {405, answer("Erro", "Método não aceito: " + method + "."), {}};
    } else {
        a = judge(path, body);
    }
    r.status = a.status;
    keep(r);
    logRequest(r);
    return a;
}

Service::Answer Service::judge(const std::string& path, const std::string& body) const {
    const std::string prefix = config_.base + "/";
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string();
    const auto document = config_.documents.find(name);
    if (name.empty() || document == config_.documents.end())
        return {404, answer("Erro", "Recurso não encontrado: " + path + "."), {}};
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return {400, answer("Erro", "O documento não é um objeto JSON válido."), {}};
    if (!document->second.is_null()) {
        const std::string problem = checkSchema(document->second, doc);
        if (!problem.empty()) return {400, answer("Erro", "Documento fora do padrão: " + problem), {}};
    }
    std::string id;
    if (auto i = doc.find("id_integracao"); i != doc.end())
        id = i->is_string() ? i->get<std::string>() : i->dump();
    return {200, answer("OK", "Documento " + name + (id.empty() ? "" : " " + id) + " recebido."), {}};
}

void Service::keep(const Received& r) {
    int n = 0;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(r);
        n = ++sequence_;
    }
    if (config_.storeDir.empty()) return;
    // One file per request, written whole before it takes its name.
    std::string name = r.path.substr(r.path.rfind('/') + 1);
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    // The time first: a folder kept from an earlier run keeps its files.
    char prefix[40];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const size_t len = std::strftime(prefix, sizeof prefix, "%Y%m%d-%H%M%S", &local);
    std::snprintf(prefix + len, sizeof prefix - len, "-%06d", n);
    const std::filesystem::path dir(config_.storeDir);
    const std::string file = std::string(prefix) + "-" + (name.empty() ? "raiz" : name) + "-" + r.method +
                             "-" + std::to_string(r.status) + ".json";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto partial = dir / (file + ".part");
    {
        std::ofstream out(partial, std::ios::binary);
        out << r.body;
        if (!out) return;
    }
    std::filesystem::rename(partial, dir / file, ec);
}

void Service::logRequest(const Received& r) const {
    if (!config_.log) return;
    std::string operacao = "-";
    const json doc = json::parse(r.body, nullptr, false);
    if (doc.is_object())
        if (auto o = doc.find("operacao"); o != doc.end() && o->is_string()) operacao = o->get<std::string>();
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(mutex_);
    std::fprintf(config_.log, "%s %s %s %s %d\n", when, r.method.c_str(), r.path.c_str(), operacao.c_str(),
                 r.status);
    std::fflush(config_.log);
}

} // namespace pcp::integration_service
