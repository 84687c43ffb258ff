#pragma once
// The reclassification document: products moved from one product's stock to another's by a
// reclassification program ("OP"), an entry invoice of a product composition ("NF"), a shipment
// served from another product's stock ("FAT") or a production program whose weighed products
// have a composition ("EP"). Posted to the integration service with the program's closing.
//
// MontaReclassificacao reads the document and its items in one round trip through the session
// it is given: the shared session, so the caller's pending changes are part of it.
#include <nlohmann/json.hpp>

#include <QString>

namespace platform::db {
class Database;
}

namespace pcp {

class CanalIntegracao;

struct DocumentoReclassificacao {
    enum class Situacao {
        Pronto,       // envelope holds the document
        SemDocumento, // nothing of that kind and id to reclassify
        SemItens,     // a document whose every item stays in its own product
    };
    Situacao situacao = Situacao::SemDocumento;
    nlohmann::ordered_json envelope;
};

// The envelope {"documento": "Reclassificacao", "operacao", "id_integracao", "dados"};
// `tipo` is "OP", "NF", "FAT" or "EP", `operacao` the operation word.
DocumentoReclassificacao MontaReclassificacao(platform::db::Database& db, qint64 idReclassificacao,
                                              const QString& tipo, const QString& operacao);

class TReclassificacao {
public:
    // Posts the document through a client of its own, reading it through the shared session
    // ("Data_Base"). "OK" when the service accepted it, when the resource is not registered or
    // when there is nothing to reclassify; otherwise the message to show. Never throws.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno);
    // The same through a given client, reading through `sessao`.
    static QString Post_Reclassificacao(CanalIntegracao& canal, platform::db::Database& sessao,
                                        const QString& AId_Reclassificacao, const QString& AOperacao,
                                        const QString& ATipoReclassificacao, const QString& AJsonRetorno);
};

} // namespace pcp
