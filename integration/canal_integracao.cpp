/*
 * Forwards the posting interface to the real integration client and holds two helpers for code
 * that posts and logs documents. CanalConexao keeps only a reference, so the TConexao must outlive
 * it, and errors from the client pass through unchanged.
 */
#include "integration/canal_integracao.h"

#include "integration/conexao.h"
#include "platform/db/database.h"

namespace pcp {

platform::db::Database& CanalConexao::Conexao() {
    return conexao_.Conexao();
}

bool CanalConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    return conexao_.RecursoHabilitado(ANomeApi, ANomeRecurso);
}

QString CanalConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    return conexao_.RetornaNomeServico(ANomeApi, ANomeRecurso);
}

QString CanalConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                                  const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                                  int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno) {
    return conexao_.RequestJson(ANomeApi, AOperacao, AServico, Aid_integracao, AJson, AStatusCode, AMetodoLog,
                                AJsonRetorno);
}

void CanalConexao::GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                                      const QString& request, const QString& answer,
                                      const QString& Identificador, const QString& ANomeApi,
                                      const QString& Mensagem) {
    conexao_.GravaLogIntegracao(AServico, operacao, status, Chave, request, answer, Identificador, ANomeApi,
                                Mensagem);
}

// Only the first character counts, and case matters: "INSERT" gives 0, while "i" gives 4. Empty
// text becomes the null character and also gives 4, without reading at(0).
int IndiceOperacao(const QString& AOperacao) {
    const char16_t letra = AOperacao.isEmpty() ? u'\0' : AOperacao.at(0).unicode();
    switch (letra) {
    case u'I':
        return 0;
    case u'U':
        return 1;
    case u'G':
        return 2;
    case u'D':
        return 3;
    default:
        return 4;
    }
}

// Rethrowing inside the try lets the handlers choose by the exception's real type. The pointer
// must hold an exception, since rethrowing a null one is undefined. DbError comes first so its
// QString is used directly; other standard exceptions have what() read as UTF-8.
QString MensagemDaFalha(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::db::DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido na integração.");
    }
}

} // namespace pcp
