// Placeholder until the integration client is built: every exchange fails with a clear message.
#include "integration/conexao.h"

#include "platform/db/database.h"

#include <stdexcept>

namespace pcp {

struct TConexao::Private {};

namespace {
[[noreturn]] void naoDisponivel() { throw std::runtime_error("Integração não disponível."); }
} // namespace

TConexao::TConexao() : d(std::make_unique<Private>()) {}
TConexao::~TConexao() = default;
platform::db::Database& TConexao::Conexao() { naoDisponivel(); }
bool TConexao::RecursoHabilitado(const QString&, const QString&) { return false; }
QString TConexao::RetornaNomeServico(const QString&, const QString& ANomeRecurso) { return ANomeRecurso; }
QString TConexao::RetornaNomeRecurso(const QString&, const QString& ANomeServico) { return ANomeServico; }
QString TConexao::RetornaOperacao(const QString& AOperacao) {
    if (AOperacao.startsWith(QLatin1Char('D'))) return QStringLiteral("delete");
    if (AOperacao.startsWith(QLatin1Char('I'))) return QStringLiteral("insert");
    return QStringLiteral("update");
}
QString TConexao::RequestJson(const QString&, const QString&, const QString&, const QString&,
                              const nlohmann::ordered_json&, int&, const QString&, const QString&) {
    naoDisponivel();
}
nlohmann::ordered_json TConexao::ErroJson(const QString& Mensagem) {
    return {{"errorCode", "404"}, {"status", "Erro"}, {"message", Mensagem.toStdString()}};
}
void TConexao::GravaLogIntegracao(const QString&, int, int, const QString&, const QString&,
                                  const QString&, const QString&, const QString&, const QString&) {}

} // namespace pcp
