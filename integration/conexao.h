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
    // AJsonRetorno "N" answers "OK" for an accepted document. Throws after logging on failures
    // other than a rejected HTTP status (see the implementation).
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                        int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno);
    // {"errorCode": "404", "status": "Erro", "message": Mensagem}
    static nlohmann::ordered_json ErroJson(const QString& Mensagem);
    void GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                            const QString& request, const QString& answer,
                            const QString& Identificador, const QString& ANomeApi,
                            const QString& Mensagem);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace pcp
