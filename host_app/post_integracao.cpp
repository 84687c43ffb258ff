// pcp-post-integracao: posts to the integration service through the library's integration
// client, as the closing of a program does, and prints the answer:
//   pcp-post-integracao [--api NAME] [--operacao I|U|D] CONNINFO RESOURCE FILE
//     one JSON document from a file;
//   pcp-post-integracao [--operacao I|U|D] CONNINFO --ordem-producao ID
//   pcp-post-integracao [--operacao I|U|D] CONNINFO --reclassificacao OP|NF|FAT|EP ID
//     the document the library builds from the database for a program or a reclassification.
// CONNINFO is a libpq connection string (as pcp-host takes); the session hands its place and
// login to the client the way DBSync does. Exit status 0 when the service accepted it.
#include "integration/canal_integracao.h"
#include "integration/conexao.h"
#include "integration/ordem_producao.h"
#include "integration/reclassificacao.h"
#include "platform/db/database.h"

#include <QCoreApplication>
#include <QFile>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace {

// Returns 1 so that main can report and leave in one statement; the same status stands for a post
// that was not answered with "OK".
int fail(const QString& message) {
    std::fprintf(stderr, "pcp-post-integracao: %s\n", qPrintable(message));
    return 1;
}

// The library's client, watched: whether a document went out and the HTTP status it got.
class CanalObservado final : public pcp::CanalIntegracao {
public:
    // Each call is forwarded to the wrapped client, and RequestJson also notes what happened. Main
    // needs this because the library's post functions return only the answer text and not the HTTP
    // status.
    explicit CanalObservado(pcp::TConexao& conexao) : canal_(conexao) {}
    platform::db::Database& Conexao() override { return canal_.Conexao(); }
    bool RecursoHabilitado(const QString& api, const QString& recurso) override {
        return canal_.RecursoHabilitado(api, recurso);
    }
    QString RetornaNomeServico(const QString& api, const QString& recurso) override {
        return canal_.RetornaNomeServico(api, recurso);
    }
    QString RequestJson(const QString& api, const QString& operacao, const QString& servico,
                        const QString& id, const nlohmann::ordered_json& json, int& status,
                        const QString& metodoLog, const QString& retorno) override {
        // Set before the call, so a request that ends in an exception still counts as sent.
        enviado = true;
        // Starts from 0 so that a call that throws before it has a status does not leave an older
        // one behind.
        status = 0;
        try {
            const QString resposta =
                canal_.RequestJson(api, operacao, servico, id, json, status, metodoLog, retorno);
            // The parameter hides the member of the same name, hence this->. With several requests
            // the member keeps the status of the last one.
            this->status = status;
            return resposta;
        } catch (...) {
            // Records whatever status was reached, then rethrows the same exception so the
            // library's own handling is not changed.
            this->status = status;
            throw;
        }
    }
    void GravaLogIntegracao(const QString& servico, int operacao, int status, const QString& chave,
                            const QString& request, const QString& answer, const QString& identificador,
                            const QString& api, const QString& mensagem) override {
        canal_.GravaLogIntegracao(servico, operacao, status, chave, request, answer, identificador, api,
                                  mensagem);
    }

    bool enviado = false;
    int status = 0;

private:
    pcp::CanalConexao canal_;
};

} // namespace

// Runs in a fixed order: options, form of the call, JSON file if any, connection, shared database,
// then the post. A bad argument or file therefore ends the program before a connection is opened.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // For a document the library builds, this name is used only in the registration check after
    // the post; the post itself does not receive it.
    QString api = QStringLiteral("BrevandoWebhooks");
    QString operacao = QStringLiteral("I");
    // Options are read only before CONNINFO. The size test guarantees that an argument is left for
    // takeFirst to use as the option's value.
    while (args.size() > 1 && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--api"))
            api = args.takeFirst();
        else if (option == QLatin1String("--operacao"))
            operacao = args.takeFirst();
        else
            return fail(QStringLiteral("unknown option %1").arg(option));
    }
    // The file form and --ordem-producao both leave three arguments, so the middle one tells them
    // apart; --reclassificacao leaves four.
    const bool ordem = args.size() == 3 && args.at(1) == QLatin1String("--ordem-producao");
    const bool reclassificacao = args.size() == 4 && args.at(1) == QLatin1String("--reclassificacao");
    if (args.size() != 3 && !reclassificacao)
        return fail(QStringLiteral(
            "usage: pcp-post-integracao [--api NAME] [--operacao I|U|D] CONNINFO RESOURCE FILE\n"
            "       pcp-post-integracao [--operacao I|U|D] CONNINFO --ordem-producao ID\n"
            "       pcp-post-integracao [--operacao I|U|D] CONNINFO --reclassificacao OP|NF|FAT|EP ID"));
    const QString recurso = args.at(1);
    nlohmann::ordered_json documento;
    if (!ordem && !reclassificacao) {
        QFile file(args.at(2));
        if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(args.at(2)));
        // The last argument turns exceptions off, so a syntax error gives a discarded value.
        // Arrays and plain values are refused too, since id_integracao is looked up by key later.
        documento = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
        if (documento.is_discarded() || !documento.is_object())
            return fail(QStringLiteral("%1 is not a JSON object").arg(args.at(2)));
    }

    // PQconnectdb returns an object even when connecting fails, and it must still be finished; the
    // unique_ptr does that on every return from here on.
    std::unique_ptr<PGconn, void (*)(PGconn*)> conn(PQconnectdb(args.at(0).toUtf8().constData()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        return fail(QString::fromLocal8Bit(PQerrorMessage(conn.get())).trimmed());
    // The role lasts for the whole session, so later statements on this connection run as
    // telva_user, while PQuser still gives the login.
    PQclear(PQexec(conn.get(), "SET ROLE telva_user"));

    platform::db::Database shared(QStringLiteral("Data_Base"));
    // Read back from the open connection and not from the argument, so values libpq took from a
    // URI, the environment or its defaults are included.
    const QString server =
        QStringLiteral("host=%1 port=%2 dbname=%3")
            .arg(QString::fromUtf8(PQhost(conn.get())), QString::fromUtf8(PQport(conn.get())),
                 QString::fromUtf8(PQdb(conn.get())));
    shared.setParams(
        {QStringLiteral("SERVER NAME=") + server,
         QStringLiteral("USER NAME=") + QString::fromUtf8(PQuser(conn.get())),
         QStringLiteral("PASSWORD=") + QString::fromUtf8(PQpass(conn.get()) ? PQpass(conn.get()) : ""),
         QStringLiteral("DEFAULT COMPANY=1")});
    // Only the raw pointer is handed over; conn stays the owner and, being declared before shared,
    // is destroyed after it.
    shared.attach(conn.get());
    if (ordem || reclassificacao) {
        // The library's own posts answer "OK" also when nothing was sent (the resource not
        // registered, a program without a production order): the HTTP status says which.
        const QString nome = ordem ? QStringLiteral("OrdemProducao") : QStringLiteral("Reclassificacao");
        // These outlive the try block so that the result can be printed after conexao and canal
        // are gone and shared is detached.
        QString resposta;
        bool enviado = false;
        int status = 0;
        bool registrado = false;
        try {
            pcp::TConexao conexao;
            CanalObservado canal(conexao);
            // The two posts order their arguments differently: for "--reclassificacao NF 12",
            // args.at(3) is the ID 12 and goes before the kind NF in args.at(2).
            resposta = ordem ? pcp::TOrdem_Producao::Post_Ordem_Producao(canal, args.at(2), operacao,
                                                                         QStringLiteral("N"))
                             : pcp::TReclassificacao::Post_Reclassificacao(
                                   canal, shared, args.at(3), operacao, args.at(2), QStringLiteral("N"));
            enviado = canal.enviado;
            status = canal.status;
            registrado = canal.RecursoHabilitado(api, nome);
        } catch (const std::exception& e) {
            shared.detach();
            return fail(QString::fromUtf8(e.what()));
        }
        shared.detach();
        if (enviado)
            std::printf("HTTP %d: %s\n", status, qPrintable(resposta));
        else if (!registrado)
            std::printf("%s (%s is not registered: nothing sent)\n", qPrintable(resposta), qPrintable(nome));
        else
            std::printf("%s (nothing sent)\n", qPrintable(resposta));
        // The answer text alone decides the exit status, so "OK" with nothing sent also gives 0;
        // the line printed above tells the cases apart.
        return resposta == QLatin1String("OK") ? 0 : 1;
    }
    try {
        pcp::TConexao conexao;
        if (!conexao.RecursoHabilitado(api, recurso))
            return fail(QStringLiteral("the resource %1 of %2 is not registered").arg(recurso, api));
        const QString servico = conexao.RetornaNomeServico(api, recurso);
        // The key is "0" without an id_integracao. A string is used without its JSON quotes, and
        // other values as their JSON text, so both "42" and 42 give 42.
        QString chave = QStringLiteral("0");
        if (auto id = documento.find("id_integracao"); id != documento.end())
            chave = QString::fromStdString(id->is_string() ? id->get<std::string>() : id->dump());
        int status = 0;
        const QString resposta = conexao.RequestJson(api, QStringLiteral("I"), servico, chave, documento,
                                                     status, operacao, QStringLiteral("N"));
        std::printf("HTTP %d: %s\n", status, qPrintable(resposta));
        shared.detach();
        return resposta == QLatin1String("OK") ? 0 : 1;
    } catch (const std::exception& e) {
        shared.detach();
        return fail(QString::fromUtf8(e.what()));
    }
}
