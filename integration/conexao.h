#pragma once
// The integration service's client: a database session of its own for the service registry and
// the exchange log, the look-up of endpoint and resource, one blocking HTTP exchange with a JSON
// body, and the log row that lets the host's integration console show and resolve it. One object
// per exchange: created (session opened, role enabled), used, destroyed.
#include <nlohmann/json.hpp>

#include <QString>

#include <memory>

namespace platform::db {
class Database;
}

namespace pcp {

class TConexao {
public:
    // Opens the integration session from the shared session's parameters; throws when it cannot.
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // The integration session: sees only what the shared session has committed.
    platform::db::Database& Conexao();

    // The resource is registered for an endpoint whose name contains ANomeApi and has a URL.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    // The resource's service path, or ANomeRecurso when it is not registered; and the inverse.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico);
    // "delete", "insert" or "update" for an operation letter.
    static QString RetornaOperacao(const QString& AOperacao);

    // One exchange: AOperacao's letter chooses the method, AMetodoLog's the log's operation;
    // AJsonRetorno "N" answers "OK" for an accepted document. An HTTP status outside 2xx answers
    // the error body (logged, not thrown). No answer, an answer out of the expected shape, or
    // (with "N") a document the service refused throws std::runtime_error, its what() the
    // message in UTF-8, after logging. Each exchange leaves exactly one log row.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);
    // {"errorCode": "404", "status": "Erro", "message": Mensagem}
    static nlohmann::ordered_json ErroJson(const QString& Mensagem);
    // Writes the log row of an exchange, classified by `status`; a concluded one marks the earlier
    // rows of the same document still to resolve as resolved by it (a document not sent,
    // StatusNaoEnviado, resolves nothing and leaves the resource's outcome alone); all in one
    // transaction of the integration session, so it stays whatever the shared session does.
    void GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                            const QString& request, const QString& answer, const QString& Identificador,
                            const QString& ANomeApi, const QString& Mensagem);

    // Statuses of exchanges without an HTTP answer to classify, as the log knows them.
    static constexpr int StatusConexaoRecusada = 10061;
    static constexpr int StatusTempoEsgotado = 10060;
    // An exchange that failed otherwise, or a document the service refused.
    static constexpr int StatusFalha = 404;
    // No exchange: the document was not sent (nothing of the program goes as a production
    // order). Its row says so, is nothing to resolve, and resolves nothing.
    static constexpr int StatusNaoEnviado = 0;
    // The message of an answer without "status" and "message".
    static QString MensagemForaDoPadrao();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace pcp
