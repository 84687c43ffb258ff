// U_TELVA: export layouts and the integration console (the Protheus follow-up procedures and
// the resources of the integration service).
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/ui/messages.h"
#include "session/u_telva.h"

#include <QRegularExpression>

#include <array>

namespace pcp {

using platform::db::DbError;
using platform::db::Query;

namespace {

// Resource names as registered in TELVA_MAT.INTEGRACAO_RECURSO: the members without "ri".
constexpr std::array<const char*, 14> kRecursos = {
    "GRUPO",      "FAMILIA",           "PRODUTO",         "RECEBIMENTOANIMAIS", "ACERTOPECUARISTA",
    "ABATE",      "QUARTEIO",          "DESOSSA",         "RECLASSIFICACAO",    "REPROCESSO",
    "INVENTARIO", "ROMANEIOEXPEDICAO", "DEVOLUCAOFISICA", "RECEPCAOPRODUTO"};

QString nomeRecurso(TRecursoIntegracaoProtheus recurso) {
    // The enum value is used directly as an index, so kRecursos has to stay in the order of
    // TRecursoIntegracaoProtheus. A value past the end gives an empty name instead of reading
    // outside the array.
    const auto i = size_t(recurso);
    return i < kRecursos.size() ? QString::fromLatin1(kRecursos[i]) : QString();
}

// The procedure name is put into the statement as it is, so it must be nothing but a
// (schema-)qualified name: anything else in the registry could change the statement.
bool nomeProcedimentoValido(const QString& nome) {
    // One to three parts joined by dots, each starting with a letter or underscore, so
    // esquema.pacote.rotina passes while a fourth part, a space, a quote or a parenthesis fails.
    // The pattern is anchored at both ends, so a valid name followed by more text is refused, and
    // so is an empty name.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*){0,2}")));
    return pattern.match(nome).hasMatch();
}

// An argument as a literal. Empty text goes as NULL, which is what '' meant to the
// procedures when they were written.
QString argumento(const QString& valor) {
    return valor.isEmpty() ? QStringLiteral("NULL") : platform::db::quoteLiteral(valor);
}

// The message the procedure raised, without the client library's severity prefix and the
// DETAIL/CONTEXT lines meant for a technician.
QString mensagemServidor(const QString& texto) {
    static const QRegularExpression prefixo(QStringLiteral("^(ERROR|FATAL|PANIC): {1,2}"));
    // The dot also matches line breaks here, so the first such line is cut together with
    // everything after it, and further lines of the message itself survive.
    static const QRegularExpression detalhes(
        QStringLiteral("\\n(DETAIL|HINT|CONTEXT|QUERY|STATEMENT|LOCATION|LINE [0-9]+):.*$"),
        QRegularExpression::DotMatchesEverythingOption);
    // Without the severity prefix the text did not come from the server and is shown whole.
    if (!prefixo.match(texto).hasMatch()) return texto;
    QString m = texto;
    m.remove(prefixo);
    m.remove(detalhes);
    while (m.endsWith(u'\n'))
        m.chop(1);
    return m;
}

} // namespace

double LayoutAtivo(double IdLayoutExp) {
    Query q;
    q.sql() << "SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp";
    q.paramByName(QStringLiteral("id_layout_exp")).setFloat(IdLayoutExp);
    q.open();
    // An unknown layout gives 0, the same answer as a row whose ativo is 0.
    if (q.isEmpty()) return 0;
    return q.fieldByName(QStringLiteral("ativo")).asFloat();
}

// One matching row is enough. ExecutaRecursoProtheus puts the same two conditions on the API, so
// change them together.
bool IntegracaoProtheusAtiva() {
    Query q;
    q.sql() << " SELECT 1 "
            << "   FROM TELVA_MAT.INTEGRACAO_API I "
            << "  WHERE UPPER(I.NOME) LIKE '%PROTHEUS%'  "
            << "    AND I.URL IS NOT NULL ";
    q.open();
    return !q.isEmpty();
}

// Looks up the procedure registered for the resource, checks its name and calls it. Every false
// return has already shown the user a message, so the caller need not add one. A failure of the
// lookup itself is outside the try block and reaches the caller as an exception.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus Recurso, const QString& Chave, int Operacao,
                            const QString& Complemento) {
    const QString recurso = nomeRecurso(Recurso);
    bool registrado = false;
    QString procedimento;
    {
        // This block destroys the lookup query before a message waits for the user or the CALL
        // runs.
        Query q;
        q.sql() << " SELECT IR.STORED_PROCEDURE "
                << "   FROM TELVA_MAT.INTEGRACAO_RECURSO IR, TELVA_MAT.INTEGRACAO_API IA "
                << "  WHERE IR.NOME_RECURSO = :NOME_RECURSO "
                << "    AND IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
                << "    AND UPPER(IA.NOME) LIKE '%PROTHEUS%' "
                << "    AND IA.URL IS NOT NULL ";
        q.paramByName(QStringLiteral("NOME_RECURSO")).setString(recurso);
        q.open();
        // Kept apart from the name, so that a missing resource and a registered one with a blank
        // procedure get different messages.
        registrado = !q.isEmpty();
        if (registrado) procedimento = q.fieldByName(QStringLiteral("STORED_PROCEDURE")).asString().trimmed();
    }
    if (!registrado) {
        platform::ui::information("Recurso (" + recurso +
                                  ") não lozalizado no Console de Integração. Por favor verifique.");
        return false;
    }
    if (!nomeProcedimentoValido(procedimento)) {
        platform::ui::information("Procedimento inválido (" + procedimento + ") no Console de Integração.");
        return false;
    }

    QString operacao;
    // Any other code leaves the operation empty, and argumento then sends NULL.
    switch (Operacao) {
    case 0:
        operacao = QStringLiteral("I");
        break;
    case 1:
        operacao = QStringLiteral("U");
        break;
    case 2:
        operacao = QStringLiteral("D");
        break;
    default:
        break;
    }
    QString argumentos = argumento(Chave) + u',' + argumento(operacao);
    // Only this resource passes a third argument, and an empty Complemento still fills its place
    // as NULL. For the others Complemento is ignored, so Operacao 1 yields just the key and 'U'.
    if (Recurso == riRECLASSIFICACAO) argumentos += u',' + argumento(Complemento);
    argumentos += QStringLiteral(");");

    try {
        Query q;
        q.sql() << "   CALL " + procedimento + "(" << argumentos;
        q.execSql();
    } catch (const DbError& e) {
        // DbError is caught ahead of std::exception because its message is a server report that
        // mensagemServidor can shorten.
        platform::ui::information(mensagemServidor(e.message()));
        return false;
    } catch (const std::exception& e) {
        platform::ui::information(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Ignores case in both names and accepts any part of the API's name, whereas
// ExecutaRecursoProtheus compares the resource name exactly.
bool RecursoIntegracaoExiste(const QString& NomeApi, const QString& NomeRecurso) {
    Query q;
    q.sql() << "select 1                                                     "
            << " from telva_mat.integracao_api     ia                        "
            << " ,    telva_mat.integracao_recurso ir                        "
            << "where upper(ir.nome_recurso) = upper(:NomeRecurso)           "
            << "  and ir.id_integracao_api   = ia.id_integracao_api          "
            << "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')"
            << "  and ia.url                 is not null                     ";
    q.paramByName(QStringLiteral("NomeRecurso")).setString(NomeRecurso);
    q.paramByName(QStringLiteral("nomeApi")).setString(NomeApi);
    q.open();
    return !q.isEmpty();
}

} // namespace pcp
