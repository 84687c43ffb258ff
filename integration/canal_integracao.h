#pragma once
// What posting a document needs of the integration client (TConexao): its session, the resource
// registry, the exchange and the log. The documents post through this view so that their rules
// (what is sent, what is logged, which text comes back) are tested with a scripted client.
#include <nlohmann/json.hpp>

#include <QString>

#include <exception>

namespace platform::db {
class Database;
}

namespace pcp {

class TConexao;

class CanalIntegracao {
public:
    virtual ~CanalIntegracao() = default;
    // The integration session (sees only what the shared session has committed).
    virtual platform::db::Database& Conexao() = 0;
    virtual bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) = 0;
    virtual QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) = 0;
    virtual QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                                const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                                int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno) = 0;
    virtual void GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                                    const QString& request, const QString& answer,
                                    const QString& Identificador, const QString& ANomeApi,
                                    const QString& Mensagem) = 0;
};

// The client itself.
class CanalConexao final : public CanalIntegracao {
public:
    explicit CanalConexao(TConexao& conexao) : conexao_(conexao) {}
    platform::db::Database& Conexao() override;
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) override;
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) override;
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno) override;
    void GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                            const QString& request, const QString& answer, const QString& Identificador,
                            const QString& ANomeApi, const QString& Mensagem) override;

private:
    TConexao& conexao_;
};

// Index of an operation letter as the log records it: I 0, U 1, G 2, D 3, any other 4.
int IndiceOperacao(const QString& AOperacao);

// The message of whatever a post caught, for the result text (no error leaves a post).
QString MensagemDaFalha(std::exception_ptr failure);

} // namespace pcp
