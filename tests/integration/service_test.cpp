// The stand-in integration service, spoken to through the library's HTTP client.
#include "host_app/integration_service/service.h"
#include "platform/http/http_client.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace pcp::integration_service;
using platform::http::Failure;
using json = nlohmann::ordered_json;

const json kSchema = json::parse(R"({"type":"object","required":["id_integracao"],
    "properties":{"id_integracao":{"type":"integer"},"dados":{"type":"object",
    "properties":{"peso":{"type":"number"}}}}})");

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config config;
        config.user = "pcp";
        config.password = "segredo";
        config.documents["op"] = kSchema;
        config.documents["livre"] = json();
        config.storeDir = dir_.path().toStdString();
        service_ = std::make_unique<Service>(config);
        service_->start();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(service_->port()) + path;
    }
    platform::http::Response send(const char* method, const std::string& path, const std::string& body,
                                  const char* user = "pcp", const char* password = "segredo") {
        platform::http::Request r;
        r.method = method;
        r.url = QString::fromStdString(url(path));
        r.body = QByteArray::fromStdString(body);
        r.user = QString::fromUtf8(user);
        r.password = QString::fromUtf8(password);
        r.headers = {{"Content-Type", "application/json"}};
        return platform::http::send(r);
    }

    QTemporaryDir dir_;
    std::unique_ptr<Service> service_;
};

TEST_F(ServiceTest, AnswersAsTheRealServiceDoes) {
    struct Case {
        const char* method;
        std::string path;
        std::string body;
        const char* user;
        const char* password;
        int status;
        std::string answer;
    };
    const std::string doc = R"({"id_integracao":5,"dados":{"peso":1.5}})";
    const Case cases[] = {
        {"POST", "/webhooks/op", doc, "pcp", "segredo", 200,
         R"({"status":"OK","message":"Documento op 5 recebido."})"},
        {"PUT", "/webhooks/livre", "{}", "pcp", "segredo", 200,
         R"({"status":"OK","message":"Documento livre recebido."})"},
        {"POST", "/webhooks/op", doc, "pcp", "outra", 401,
         R"({"status":"Erro","message":"Usuário ou senha inválidos."})"},
        {"POST", "/webhooks/op", doc, "", "", 401,
         R"({"status":"Erro","message":"Usuário ou senha inválidos."})"},
        {"POST", "/webhooks/outro", doc, "pcp", "segredo", 404,
         R"({"status":"Erro","message":"Recurso não encontrado: /webhooks/outro."})"},
        {"POST", "/op", doc, "pcp", "segredo", 404,
         R"({"status":"Erro","message":"Recurso não encontrado: /op."})"},
        {"GET", "/webhooks/op", "", "pcp", "segredo", 405,
         R"({"status":"Erro","message":"Método não aceito: GET."})"},
        {"POST", "/webhooks/op", "{\"id_integracao\":", "pcp", "segredo", 400,
         R"({"status":"Erro","message":"O documento não é um objeto JSON válido."})"},
        {"POST", "/webhooks/op", R"({"id_integracao":5,"dados":{"peso":"1,5"}})", "pcp", "segredo", 400,
         R"({"status":"Erro","message":"Documento fora do padrão: /dados/peso: deve ser do tipo number"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.password);
        const auto r = send(c.method, c.path, c.body, c.user, c.password);
        ASSERT_TRUE(r.answered()) << r.error.toStdString();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body.toStdString(), c.answer);
    }
}

TEST_F(ServiceTest, KeepsEachDocumentReceivedWithoutThePassword) {
    const std::string doc = R"({"id_integracao":5,"dados":{"peso":1.5}})";
    ASSERT_EQ(send("POST", "/webhooks/op", doc).status, 200);
    ASSERT_EQ(send("DELETE", "/webhooks/op", doc, "pcp", "errada").status, 401);

    const auto received = service_->received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].user, "pcp");
    EXPECT_EQ(received[0].body, doc);
    EXPECT_EQ(received[1].status, 401);

    const QStringList files = QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("-000001-op-POST-200.json")) << files[0].toStdString();
    EXPECT_TRUE(files[1].endsWith("-000002-op-DELETE-401.json")) << files[1].toStdString();
    QFile f(dir_.filePath(files[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), doc);
}

TEST_F(ServiceTest, AScriptedAnswerComesAfterTheCredentialsCheck) {
    service_->setScriptedAnswer(ScriptedAnswer{512, "quebrou", 0, {}});
    EXPECT_EQ(send("POST", "/webhooks/qualquer", "x").status, 512);
    EXPECT_EQ(send("POST", "/webhooks/qualquer", "x").body, "quebrou");
    EXPECT_EQ(send("POST", "/webhooks/qualquer", "x", "pcp", "errada").status, 401);
}

// The client never follows a redirect: the credentials would go wherever it points.
TEST_F(ServiceTest, TheClientFollowsNoRedirect) {
    Config other;
    other.documents["op"] = json();
    Service elsewhere(other);
    elsewhere.start();
    service_->setScriptedAnswer(ScriptedAnswer{
        302, "movido", 0, "http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/webhooks/op"});
    const auto r = send("POST", "/webhooks/op", "{}");
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.body, "movido");
    EXPECT_TRUE(elsewhere.received().empty());
}

// Each request is logged as one line: time, method, resource, the document's operation, status.
TEST(ServiceLog, OneLinePerRequest) {
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    Config config;
    config.user = "pcp";
    config.password = "segredo";
    config.documents["op"] = json();
    config.log = log;
    Service service(config);
    service.start();
    auto send = [&](const char* method, const char* body, const char* password) {
        platform::http::Request r;
        r.method = method;
        r.url = QStringLiteral("http://127.0.0.1:%1/webhooks/op").arg(service.port());
        r.body = body;
        r.user = QStringLiteral("pcp");
        r.password = QString::fromLatin1(password);
        r.headers = {{"Content-Type", "application/json"}};
        return platform::http::send(r).status;
    };
    EXPECT_EQ(send("POST", R"({"operacao":"insert","id_integracao":"7"})", "segredo"), 200);
    EXPECT_EQ(send("DELETE", R"({"operacao":"delete"})", "errada"), 401);
    EXPECT_EQ(send("PUT", "[1]", "segredo"), 400);
    service.stop();

    std::rewind(log);
    std::string text;
    for (int c; (c = std::fgetc(log)) != EOF;)
        text += char(c);
    std::fclose(log);
    const QStringList lines = QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected{"POST /webhooks/op insert 200", "DELETE /webhooks/op delete 401",
                               "PUT /webhooks/op - 400"};
    ASSERT_EQ(lines.size(), expected.size()) << text;
    const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(time.match(lines[i]).hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(20), expected[i]);
    }
    EXPECT_EQ(text.find("segredo"), std::string::npos);
}

// A port another server just used (its closed connection in TIME_WAIT) is taken again at once.
// The other server reuses addresses, as servers do; Linux asks it of both.
TEST(ServicePort, TakenAgainAtOnceAfterAnotherServerUsedIt) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    ASSERT_EQ(listen(listener, 1), 0);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const int served = accept(listener, nullptr, nullptr);
    ASSERT_GE(served, 0);
    // The server closes first: its side of the connection stays in TIME_WAIT.
    close(served);
    char byte;
    (void)read(client, &byte, 1);
    close(client);
    close(listener);

    Config config;
    config.port = ntohs(addr.sin_port);
    Service service(config);
    EXPECT_NO_THROW(service.start());
    EXPECT_EQ(service.port(), config.port);
    // A second service on the same port is told the port is taken.
    Service second(config);
    EXPECT_THROW(second.start(), std::runtime_error);
}

TEST(HttpClient, ReportsWhyThereIsNoAnswer) {
    // A loopback port where nothing listens.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len), 0);
    const int closed = ntohs(a.sin_port);
    ::close(s);

    Config slow;
    Service service(slow);
    service.start();
    service.setScriptedAnswer(ScriptedAnswer{200, "{}", 30000, {}});

    struct Case {
        QString url;
        int totalMs;
        Failure failure;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/x").arg(closed), 5000, Failure::ConnectionRefused},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(service.port()), 300, Failure::Timeout},
        {QStringLiteral("file:///etc/hostname"), 5000, Failure::Other},
        {QStringLiteral("ftp://127.0.0.1/x"), 5000, Failure::Other},
    };
    for (const Case& c : cases) {
        platform::http::Request r;
        r.method = "POST";
        r.url = c.url;
        r.body = "{}";
        r.totalTimeoutMs = c.totalMs;
        const auto answer = platform::http::send(r);
        EXPECT_EQ(answer.failure, c.failure) << c.url.toStdString() << ": " << answer.error.toStdString();
        EXPECT_FALSE(answer.error.isEmpty());
        EXPECT_TRUE(answer.body.isEmpty());
    }
    service.stop();
}

TEST(HttpClient, DisplayUrlLeavesTheCredentialsOut) {
    EXPECT_EQ(
        platform::http::displayUrl(QStringLiteral("https://pcp:segredo@servico.example:8443/webhooks/op")),
        QStringLiteral("https://servico.example:8443/webhooks/op"));
    EXPECT_EQ(platform::http::displayUrl(QStringLiteral("http://127.0.0.1:18080/webhooks/op")),
              QStringLiteral("http://127.0.0.1:18080/webhooks/op"));
}

} // namespace
