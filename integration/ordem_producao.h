#pragma once
// The production-order document of a program, posted to the integration service when the
// program is closed or reopened: its header, the raw materials consumed, the general inputs,
// the products made with their own inputs and the consolidated consumption.
//
// MontaOrdemProducao reads the whole document in one round trip (its six statements opened
// together; the inputs of every product come in one statement and are grouped here), through
// the session it is given: the integration session, so only committed data is sent.
#include <nlohmann/json.hpp>

#include <QString>

namespace platform::db {
class Database;
}

namespace pcp {

class CanalIntegracao;

struct DocumentoOrdemProducao {
    enum class Situacao {
        Pronto,        // envelope holds the document
        NaoEncontrado, // no program of that id (or without a line)
        NaoElegivel,   // a reclassification program or a line of process type "E": nothing to send
    };
    Situacao situacao = Situacao::NaoEncontrado;
    QString motivo; // why an ineligible program is not sent
    nlohmann::ordered_json envelope;
};

// The envelope {"documento": "OP", "operacao", "id_integracao", "dados"} of the program;
// `operacao` is the operation word ("insert", "update", "delete").
DocumentoOrdemProducao MontaOrdemProducao(platform::db::Database& db, qint64 idTabelaPcp,
                                          const QString& operacao);

class TOrdem_Producao {
public:
    // Posts the program's document through a client of its own (created and destroyed here).
    // "OK" when the service accepted it, when the resource is not registered, or when the
    // program is not one that has a production order (logged with the reason); otherwise the
    // message to show. Never throws.
    QString Post_Ordem_Producao(const QString& AId_tabela_pcp, const QString& AOperacao,
                                const QString& AJsonRetorno);
    // The same through a given client.
    static QString Post_Ordem_Producao(CanalIntegracao& canal, const QString& AId_tabela_pcp,
                                       const QString& AOperacao, const QString& AJsonRetorno);
};

} // namespace pcp
