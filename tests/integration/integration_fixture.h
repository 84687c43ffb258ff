#pragma once
// A test of the integration client: the library's shared session handed over as DBSync
// leaves it (a planner's login with the application role and the parameters), the registry
// pointing at a stand-in integration service started on loopback in this process.
#include "host_app/integration_service/service.h"
#include "platform/db/database.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace pcp::test {

// A loopback port where nothing listens: taken from the system and given back.
inline int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

using Rows = std::vector<std::vector<std::string>>;

class IntegrationTest : public ::testing::Test {
protected:
    static constexpr const char* kSenha = "S3nha:Secreta-91";

    void SetUp() override {
        // Nobody's own settings file: the time limits and trusted certificates are the tests'.
        qputenv("PCP_CONFIG_FILE", "/nonexistent/pcp.conf");
        qunsetenv("PCP_HTTP_TIMEOUT");
        qunsetenv("PCP_HTTP_CONNECT_TIMEOUT");
        qunsetenv("PCP_HTTP_CA_FILE");
        admin_ = connect();
        shared_ = connect("planejador1");
        execSql(shared_.get(), "SET ROLE telva_user");
        db_.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(conninfo("planejador1")),
                       QStringLiteral("USER NAME=planejador1"), QStringLiteral("DEFAULT COMPANY=1")});
        db_.attach(shared_.get());

        integration_service::Config config;
        config.user = "pcp";
        config.password = kSenha;
        config.documents["ordemproducao"] = nlohmann::ordered_json();
        service_ = std::make_unique<integration_service::Service>(config);
        service_->start();

        exec("DELETE FROM telva_mat.integracao_log;"
             "DELETE FROM telva_mat.integracao_recurso;"
             "DELETE FROM telva_mat.integracao_api;"
             "INSERT INTO telva_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES"
             " (1, 'BrevandoWebhooks', '" +
             serviceUrl() + "/', ' pcp ', '" + kSenha +
             "'),"
             " (2, 'Protheus', NULL, NULL, NULL);"
             "INSERT INTO telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
             "nome_recurso,"
             "                                          stored_procedure) VALUES"
             " (1, 1, 'OrdemProducao', 'ordemproducao'),"
             " (2, 1, 'Reclassificacao', 'reclassificacao'),"
             " (3, 2, 'DESOSSA', 'telva_mat.prc_protheus_desossa');");
    }

    void TearDown() override {
        service_->stop();
        db_.detach();
    }

    std::string serviceUrl() const {
        return "http://127.0.0.1:" + std::to_string(service_->port()) + "/webhooks";
    }
    void setUrl(const std::string& url) {
        exec("UPDATE telva_mat.integracao_api SET url = " + (url.empty() ? "NULL" : "'" + url + "'") +
             " WHERE id_integracao_api = 1");
    }
    void answer(int status, const std::string& body, int delayMs = 0) {
        service_->setScriptedAnswer(integration_service::ScriptedAnswer{status, body, delayMs, {}});
    }

    void exec(const std::string& sql) { execSql(admin_.get(), sql); }
    std::string value(const std::string& sql) { return queryValue(admin_.get(), sql); }
    Rows rows(const std::string& sql) {
        PGresult* r = PQexec(admin_.get(), sql.c_str());
        Rows out;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string error = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(error);
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            out.emplace_back();
            for (int j = 0; j < PQnfields(r); ++j)
                out.back().push_back(PQgetisnull(r, i, j) ? "NULL" : PQgetvalue(r, i, j));
        }
        PQclear(r);
        return out;
    }

    PgConnPtr admin_;
    PgConnPtr shared_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<integration_service::Service> service_;
};

} // namespace pcp::test
