// HTTPS to the integration service: the certificate chain and the host name are checked; a
// throwaway certificate is made for each case (nothing of it is kept in the tree).
#include "integration/conexao.h"
#include "tests/integration/integration_fixture.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace pcp;

namespace {

// Each case makes a certificate with openssl, starts an HTTPS service that presents it and sends
// one document through TConexao, so that the client's verdict on the certificate comes back as a
// plain string. certificate() has to run before exchange(), because the service is configured with
// the two files it writes into dir_. The service stays in tls_ after the exchange, which lets a
// test ask what arrived, and TearDown() stops it before the base fixture is taken down.
class TlsTest : public pcp::test::IntegrationTest {
protected:
    // A self-signed certificate and its key for the names given (subjectAltName entries).
    bool certificate(const QString& names) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=pcp-teste", "-addext", "subjectAltName=" + names, "-keyout",
                       dir_.filePath("key.pem"), "-out", dir_.filePath("cert.pem")});
        // A program that cannot be started also ends here as false, as does one still running
        // after 60 seconds, so a machine without openssl fails the caller's assertion.
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }
    std::string exchange() {
        tls_ = std::make_unique<integration_service::Service>([&] {
            integration_service::Config config;
            config.user = "pcp";
            config.password = kSenha;
            config.documents["ordemproducao"] = nlohmann::ordered_json();
            config.certFile = dir_.filePath("cert.pem").toStdString();
            config.keyFile = dir_.filePath("key.pem").toStdString();
            return config;
        }());
        tls_->start();
        // The URL needs the port the running service reports, so it is set only after start().
        setUrl("https://127.0.0.1:" + std::to_string(tls_->port()) + "/webhooks/");
        try {
            TConexao c;
            int status = 0;
            return c
                .RequestJson(QStringLiteral("BrevandoWebhooks"), QStringLiteral("I"),
                             QStringLiteral("ordemproducao"), QStringLiteral("9"), {{"id_integracao", 9}},
                             status, QStringLiteral("I"), QStringLiteral("N"))
                .toStdString();
        } catch (const std::exception& e) {
            // The error text takes the place of the reply, so one string covers both outcomes:
            // "OK" or the reason for the refusal.
            return e.what();
        }
    }
    void TearDown() override {
        if (tls_) tls_->stop();
        IntegrationTest::TearDown();
    }

    QTemporaryDir dir_;
    std::unique_ptr<integration_service::Service> tls_;
};

TEST_F(TlsTest, ACertificateNotTrustedOrForAnotherNameIsRefused) {
    struct Case {
        const char* nome;
        QString names;
        bool trusted;
    };
    // The order matters: the second case sets PCP_HTTP_CA_FILE and the loop does not unset it, so
    // the untrusted case has to come first.
    const Case cases[] = {
        {"self-signed", "IP:127.0.0.1", false},
        {"another host's", "DNS:outro.example", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(certificate(c.names));
        // With the certificate itself as the trusted authority, only the name is left to refuse:
        // it is made out to outro.example, while the URL says 127.0.0.1.
        if (c.trusted) qputenv("PCP_HTTP_CA_FILE", dir_.filePath("cert.pem").toUtf8());
        const std::string erro = exchange();
        const std::string esperado =
            "O certificado do serviço de integração (https://127.0.0.1:" + std::to_string(tls_->port()) +
            "/webhooks/ordemproducao) não foi aceito: ";
        EXPECT_EQ(erro.substr(0, esperado.size()), esperado);
        EXPECT_GT(erro.size(), esperado.size()) << "no reason given";
        EXPECT_TRUE(tls_->received().empty()) << "the document went to a server not proven";
        EXPECT_EQ(value("SELECT situacao || ' ' || resolve_integracao FROM telva_mat.integracao_log"
                        " ORDER BY id_integracao_log DESC LIMIT 1"),
                  "Integração Pendente (Cliente) 1");
        tls_->stop();
    }
}

TEST_F(TlsTest, ATrustedCertificateForTheHostIsAccepted) {
    ASSERT_TRUE(certificate(QStringLiteral("IP:127.0.0.1")));
    qputenv("PCP_HTTP_CA_FILE", dir_.filePath("cert.pem").toUtf8());
    EXPECT_EQ(exchange(), "OK");
    ASSERT_EQ(tls_->received().size(), 1u);
    EXPECT_EQ(tls_->received().front().user, "pcp");
}

} // namespace
