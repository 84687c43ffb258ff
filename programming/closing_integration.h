#pragma once
// What the final closing asks of the integration service: post a program's production order
// or reclassification ("I" on closing, "D" on reopening) and whether a resource is registered.
// Each post answers "OK" or the service's message; tests put fakes in its place.
#include <QString>

#include <functional>

namespace pcp {

struct IntegracaoFechamento {
    // Production order: program id, action ("I"/"D"), "N" (no answer document wanted).
    std::function<QString(const QString& id, const QString& acao, const QString& jsonRetorno)>
        postaOrdemProducao;
    // Reclassification: document id, action, type ("EP" a program's compositions, "OP" a
    // reclassification program), "N".
    std::function<QString(const QString& id, const QString& acao, const QString& tipo,
                          const QString& jsonRetorno)>
        postaReclassificacao;
    // The resource is registered for the endpoint whose name contains nomeApi and has a URL.
    std::function<bool(const QString& nomeApi, const QString& nomeRecurso)> recursoExiste;
};

// The integration modules' posts; resources are looked up in the console's registry.
IntegracaoFechamento integracaoFechamentoPadrao();

} // namespace pcp
