/*
 * Posts JSON documents to a registered HTTP service and records the exchanges in the database.
 * Construction copies the shared session's parameters into a session of its own, so log rows are
 * committed apart from the caller's work. RequestJson finds the endpoint, sends the body, judges
 * the HTTP status and then the answer's shape and status field. Its outcomes pass through
 * classifica into Private::gravaLog, which GravaLogIntegracao uses too. That step writes the row,
 * resolves earlier pending rows and updates the resource in one transaction.
 */
#include "integration/conexao.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/http/http_client.h"
#include "platform/ui/busy_cursor.h"
#include "session/data_module.h"
#include "session/settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>

#include <atomic>
#include <optional>
#include <stdexcept>

namespace pcp {

using platform::db::Database;
using platform::db::DbError;
using platform::db::Query;
using json = nlohmann::ordered_json;

namespace {

// Each client needs its own alias, because queries reach a session by that name. The atomic
// counter keeps aliases distinct when clients are made on several threads; the first is
// Conexao_Integracao_1.
QString aliasNovo() {
    static std::atomic<int> n{0};
    return QStringLiteral("Conexao_Integracao_%1").arg(++n);
}

// The operation letter's index: the HTTP method and the log's operation word.
int indiceOperacao(const QString& letra) {
    // Only the first letter is looked at, in upper case. Empty text takes the 0 branch of the
    // conditional, matches no case and gives 4.
    switch (letra.isEmpty() ? 0 : letra.at(0).unicode()) {
    case 'I':
        return 0;
    case 'U':
        return 1;
    case 'G':
        return 2;
    case 'D':
        return 3;
    default:
        return 4;
    }
}

// The word becomes part of the log's identificador, which later exchanges compare to find the rows
// they resolve. Changing a word would cut new exchanges off from pending rows already stored.
QString palavraOperacao(int operacao) {
    switch (operacao) {
    case 0:
        return QStringLiteral("INCLUSÃO");
    case 1:
        return QStringLiteral("ALTERAÇÃO");
    case 2:
        return QStringLiteral("CONSULTA");
    case 3:
        return QStringLiteral("EXCLUSÃO");
    default:
        return QStringLiteral("PATCH");
    }
}

// What a status means for the log. A resolve of 1 marks the row as pending, and an empty
// ultimaMensagem also tells gravaLog that no exchange took place, so neither earlier rows nor the
// resource are touched.
struct Classificacao {
    QString situacao;
    QString ultimaMensagem; // empty: the resource's outcome stays as it was
    int resolve;
};

// The first matching test wins. For example 201 is concluded, 404 is pending on the client's side
// and 503 on the server's. A status in no range, such as 422, falls through to the last line and
// is pending as well.
Classificacao classifica(int status) {
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status == TConexao::StatusNaoEnviado) return {QStringLiteral("Documento Não Enviado"), QString(), 0};
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == TConexao::StatusConexaoRecusada)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), 1};
    if (status == TConexao::StatusTempoEsgotado)
        return {QStringLiteral("Tempo Esgotado (Servidor não respondeu)"),
                QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

// Compact text with accented letters kept as they are. The replace handler puts a substitution
// character where a string holds invalid UTF-8; the library's default would throw instead.
QString texto(const json& j) {
    return QString::fromStdString(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A JSON value as the text a user reads: a string without its quotes.
QString valorTexto(const json& v) {
    // Dumping a string would keep its quotes and escapes, so it is taken raw. Anything else is
    // shown as JSON, so the number 5 reads 5 and an object keeps its braces.
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : texto(v);
}

// An exchange that ends in error: the message raised to the caller and the status it is
// classified by in the log.
struct Falha {
    QString mensagem;
    int status;
};

// Builds the user's text from the request that was really sent, so the limits quoted are the ones
// that applied. Dividing by a floating value keeps fractions: 2500 ms reads as 2.5 seconds, and
// 1572864 bytes as 1.5 MB.
QString mensagemSemResposta(const platform::http::Response& r, const platform::http::Request& pedido) {
    const QString onde = platform::http::displayUrl(pedido.url);
    switch (r.failure) {
    case platform::http::Failure::ConnectionRefused:
        return QCoreApplication::translate("TConexao",
                                           "Conexão recusada: o serviço de integração (%1) não está no ar.")
            .arg(onde);
    case platform::http::Failure::ConnectTimeout:
        return QCoreApplication::translate(
                   "TConexao",
                   "Tempo esgotado: o serviço de integração (%1) não aceitou a conexão em %2 segundos.")
            .arg(onde)
            .arg(pedido.connectTimeoutMs / 1000.0);
    case platform::http::Failure::Timeout:
        return QCoreApplication::translate(
                   "TConexao", "Tempo esgotado: o serviço de integração (%1) não respondeu em %2 segundos.")
            .arg(onde)
            .arg(pedido.totalTimeoutMs / 1000.0);
    case platform::http::Failure::TooLarge:
        return QCoreApplication::translate(
                   "TConexao", "A resposta do serviço de integração (%1) passa de %2 MB e não foi lida.")
            .arg(onde)
            .arg(pedido.maxAnswerBytes / (1024.0 * 1024.0));
    case platform::http::Failure::Certificate:
        // The two-argument arg() fills both places in one pass, so a percent sequence inside the
        // address is not taken for the second placeholder.
        return QCoreApplication::translate("TConexao",
                                           "O certificado do serviço de integração (%1) não foi aceito: %2")
            .arg(onde, r.error);
    default:
        return QCoreApplication::translate("TConexao",
                                           "Falha na comunicação com o serviço de integração (%1): %2")
            .arg(onde, r.error);
    }
}

// Both kinds of timeout share one status, although their messages differ. Certificate, size and
// other failures become StatusFalha.
int statusSemResposta(platform::http::Failure f) {
    if (f == platform::http::Failure::ConnectionRefused) return TConexao::StatusConexaoRecusada;
    if (f == platform::http::Failure::Timeout || f == platform::http::Failure::ConnectTimeout)
        return TConexao::StatusTempoEsgotado;
    return TConexao::StatusFalha;
}

} // namespace

// The session gets its alias as soon as this object exists, before it has parameters or is open.
// The queries of the client are then built from that alias.
struct TConexao::Private {
    Database conexao{aliasNovo()};

    // Writes one log row and its side effects in a transaction of its own. It returns silently
    // when the endpoint has no registered resource, and rethrows any database error after rolling
    // back.
    void gravaLog(const QString& servico, int operacao, const Classificacao& c, const QString& chave,
                  const QString& envio, const QString& retorno, const QString& identificador,
                  const QString& nomeApi, const QString& mensagem);
};

TConexao::TConexao() : d(std::make_unique<Private>()) {
    // The shared session's place and credentials; never a session of its own without DBSync.
    Database* compartilhada = Database::find(QStringLiteral("Data_Base"));
    // Checked before anything is copied, so a missing or closed shared session ends construction
    // with an error instead of a half-configured client.
    if (!compartilhada || !compartilhada->connected()) throw DbError(TDataModule_Library::semSessao());
    QStringList params;
    // Each value is passed on as a NAME=value entry. Empty ones are left out, which for the
    // company leads to the fallback in the hook below.
    for (const char* nome : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
        const QString valor = compartilhada->paramValue(QString::fromLatin1(nome));
        if (!valor.isEmpty()) params << QString::fromLatin1(nome) + u'=' + valor;
    }
    d->conexao.setParams(params);
    // The hook has to be in place before open() is called at the end of the constructor. It takes
    // the role first, so the company is then set under that role.
    d->conexao.afterConnect = [](Database& db) {
        // As the shared session's own connection: PostgreSQL enables the role by membership of
        // the login, with no secret (host/settings.h keeps it for a database that asks for one).
        Query q(db.aliasName());
        q.sql() << "SET ROLE TELVA_USER";
        q.execSql();
        // The same query object is used twice; without clearing, the second statement would be
        // appended to the first.
        q.sql().clear();
        q.sql() << "SELECT TELVA.PKG_TELVA__SET_EMPRESA(:empresa)";
        bool ok = false;
        // The company travels as text: " 7 " gives 7, while empty or non-numeric text clears ok
        // and the session starts in company 1.
        double empresa = db.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
        if (!ok) empresa = 1;
        q.paramByName(QStringLiteral("empresa")).setFloat(empresa);
        q.execSql();
    };
    d->conexao.open();
}

// Defined here, where Private is a complete type, because unique_ptr needs that to delete it.
TConexao::~TConexao() = default;

platform::db::Database& TConexao::Conexao() {
    return d->conexao;
}

// A resource counts as enabled when at least one row matches, whatever the row holds. The resource
// name must match in full, ignoring case, but the API name only has to be contained: "erp" finds
// an API called "ERP_SUL". An API without an address does not count.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    Query q;
    q.sql() << "select 1                                                     "
            << " from telva_mat.integracao_recurso ir                        "
            << " ,    telva_mat.integracao_api     ia                        "
            << "where upper(ir.nome_recurso) = upper(:NomeRecurso)           "
            << "  and ir.id_integracao_api   = ia.id_integracao_api          "
            << "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')"
            << "  and ia.url                 is not null                     ";
    q.paramByName(QStringLiteral("NomeRecurso")).setString(ANomeRecurso);
    q.paramByName(QStringLiteral("nomeApi")).setString(ANomeApi);
    q.open();
    return !q.isEmpty();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    Query q(d->conexao.aliasName());
    q.sql() << "select ir.stored_procedure Servico                           "
            << " from telva_mat.integracao_recurso ir                        "
            << " ,    telva_mat.integracao_api     ia                        "
            << "where upper(ir.nome_recurso) = upper(:NomeRecurso)           "
            << "  and ir.id_integracao_api   = ia.id_integracao_api          "
            << "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')"
            << "  and ia.url                 is not null                     ";
    q.paramByName(QStringLiteral("NomeRecurso")).setString(ANomeRecurso);
    q.paramByName(QStringLiteral("nomeApi")).setString(ANomeApi);
    q.open();
    // An unregistered resource is taken to be its own service name, so the caller gets a name to
    // post to either way.
    if (q.isEmpty()) return ANomeRecurso;
    return q.fieldByName(QStringLiteral("Servico")).asString();
}

// The reverse of RetornaNomeServico: it searches by stored_procedure under the same API
// conditions, and gives the service name back when nothing matches.
QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico) {
    Query q(d->conexao.aliasName());
    q.sql() << "select ir.nome_recurso Recurso                               "
            << " from telva_mat.integracao_recurso ir                        "
            << " ,    telva_mat.integracao_api     ia                        "
            << "where upper(ir.stored_procedure) = upper(:NomeServico)       "
            << "  and ir.id_integracao_api   = ia.id_integracao_api          "
            << "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')"
            << "  and ia.url                 is not null                     ";
    q.paramByName(QStringLiteral("NomeServico")).setString(ANomeServico);
    q.paramByName(QStringLiteral("nomeApi")).setString(ANomeApi);
    q.open();
    if (q.isEmpty()) return ANomeServico;
    return q.fieldByName(QStringLiteral("Recurso")).asString();
}

QString TConexao::RetornaOperacao(const QString& AOperacao) {
    if (AOperacao.startsWith(QLatin1Char('D'))) return QStringLiteral("delete");
    if (AOperacao.startsWith(QLatin1Char('I'))) return QStringLiteral("insert");
    return QStringLiteral("update");
}

// A braced list made only of name and value pairs becomes a JSON object, and ordered_json keeps
// the keys in this order. The errorCode is text, not a number.
nlohmann::ordered_json TConexao::ErroJson(const QString& Mensagem) {
    return {{"errorCode", "404"}, {"status", "Erro"}, {"message", Mensagem.toStdString()}};
}

QString TConexao::MensagemForaDoPadrao() {
    return QStringLiteral(
        "Atenção Json fora do padrão esperado pelo Brevando ERP! Campos esperados: status e "
        "message, por favor verifique!");
}

// Returns the answer's text, or plain "OK" on success when AJsonRetorno is "N". HTTP errors come
// back as text, so the caller must look at AStatusCode; a missing answer or one of the wrong shape
// raises runtime_error. A refusal raises only with "N". AStatusCode is written only once the
// service has answered, and otherwise keeps the caller's value.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                              int& AStatusCode, const QString& AMetodoLog, const QString& AJsonRetorno) {
    // The body is the JSON library's own text: nothing is pasted into it.
    const QString envio = texto(AJson);

    QString url, usuario, senha;
    {
        // Here the API name must match in full, unlike the containment used by the resource
        // lookups. One trailing slash is dropped because the service is joined with its own:
        // "base/" and "pedido" give "base/pedido". The block ends the query before the wait on the
        // network.
        Query api(d->conexao.aliasName());
        api.sql() << "SELECT api.id_integracao_api,"
                  << "       api.nome,"
                  << "       CASE WHEN substr(api.url, length(api.url), 1) = '/' THEN substr(api.url, 1, "
                     "length(api.url) - 1)"
                  << "       ELSE api.url END url,"
                  << "       trim(api.usuario) usuario,"
                  << "       trim(api.senha) senha"
                  << "  FROM telva_mat.integracao_api api"
                  << " WHERE UPPER(nome) = :nome_api";
        api.paramByName(QStringLiteral("nome_api")).setString(ANomeApi.toUpper());
        api.open();
        if (!api.isEmpty()) {
            url = api.fieldByName(QStringLiteral("url")).asString();
            usuario = api.fieldByName(QStringLiteral("usuario")).asString();
            senha = api.fieldByName(QStringLiteral("senha")).asString();
        }
    }
    // An unknown API and a blank address end alike: the error is returned as JSON, not raised, and
    // no log row is written.
    if (url.trimmed().isEmpty()) return texto(ErroJson(QStringLiteral("URL API não informado.")));

    platform::http::Request pedido;
    pedido.url = url + u'/' + AServico;
    pedido.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                      {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    pedido.body = envio.toUtf8();
    pedido.user = usuario;
    pedido.password = senha;
    pedido.connectTimeoutMs = httpConnectTimeoutMs();
    pedido.totalTimeoutMs = httpTimeoutMs();
    pedido.caFile = httpCaFile();
    senha.fill(u'\0');

    const int operacaoLog = indiceOperacao(AMetodoLog);
    // Ties the log row to this document, leaving only the outcome to vary. The identifier is
    // empty, so identificador holds just the operation word and the document is told apart by
    // Aid_integracao.
    auto grava = [&](int status, const QString& retorno, const QString& mensagem) {
        d->gravaLog(AServico, operacaoLog, classifica(status), Aid_integracao, envio, retorno, {}, ANomeApi,
                    mensagem);
    };

    // Declared outside the try so that the handler at the end can still read it.
    std::optional<QString> guardada; // an answer out of the expected shape, kept for the result
    try {
        platform::http::Response resposta;
        bool enviado = true;
        switch (indiceOperacao(AOperacao)) {
        case 0:
            pedido.method = "POST";
            break;
        case 1:
            pedido.method = "PUT";
            break;
        case 3:
            pedido.method = "DELETE";
            break;
        // With no answer body the shape test below fails, so G or an unknown letter ends in the
        // handler: one row is logged and the out-of-shape message is raised.
        default:
            // Queries and patches are not sent: the empty answer is out of the expected shape.
            enviado = false;
        }
        if (enviado) {
            // The screen waits for the service; the time limits keep that wait bounded.
            std::optional<platform::ui::BusyCursor> ocupado;
            // A wait cursor needs a GUI application, so a console run goes without. The optional
            // restores it when the block is left, by return or exception too.
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) ocupado.emplace();
            resposta = platform::http::send(pedido);
            pedido.password.fill(u'\0');
            // Thrown to the handler below, which logs the failure once and turns it into the
            // caller's error.
            if (!resposta.answered())
                throw Falha{mensagemSemResposta(resposta, pedido), statusSemResposta(resposta.failure)};
            AStatusCode = resposta.status;
            // An HTTP error is logged under its own status and its body returned as received, even
            // with "N". A 403 with a blank body gets a made-up one, so that the log and the caller
            // have a reason to show.
            if (resposta.status < 200 || resposta.status > 299) {
                QString retorno = QString::fromUtf8(resposta.body);
                if (resposta.status == 403 && retorno.trimmed().isEmpty())
                    retorno = texto(ErroJson(QStringLiteral("403 : Permissão negada")));
                grava(resposta.status, retorno, {});
                return retorno;
            }
        }

        QString retorno = QString::fromUtf8(resposta.body);
        // The key with its quotes is 10 characters long. Only its first occurrence is renamed, and
        // the renamed text is what gets logged and returned.
        const qsizetype chave = retorno.indexOf(QLatin1String("\"mensagem\""));
        if (chave >= 0) retorno.replace(chave, 10, QStringLiteral("\"message\""));
        // A plain text search, which the words would also pass inside a value; the parse and the
        // key lookups below do the exact work. The raw answer is kept so the log shows what really
        // came.
        if (!retorno.contains(QLatin1String("status")) || !retorno.contains(QLatin1String("message"))) {
            guardada = retorno;
            throw Falha{MensagemForaDoPadrao(), StatusFalha};
        }
        // The false argument turns parse errors into a discarded value instead of an exception. An
        // array or a bare number parses but has no named fields, so it is rejected too.
        const json corpo = json::parse(retorno.toStdString(), nullptr, false);
        if (corpo.is_discarded() || !corpo.is_object()) {
            guardada = retorno;
            throw Falha{MensagemForaDoPadrao(), StatusFalha};
        }
        const auto status = corpo.find("status");
        // Only the exact string "OK" is acceptance: "ok", 200 or null all count as refusals. An
        // object without a top-level status is not a refusal and goes on as a success.
        if (status != corpo.end() && !(status->is_string() && status->get<std::string>() == "OK")) {
            // The service answered but refused the document: one row, still to resolve.
            const auto mensagem = corpo.find("message");
            const QString motivo = mensagem != corpo.end() ? valorTexto(*mensagem) : retorno;
            // Logged as StatusFalha because the HTTP status is a 2xx here, which classifica would
            // record as concluded. AStatusCode still holds that 2xx.
            grava(StatusFalha, retorno, motivo);
            // This type is not Falha, so the handler below does not catch it and no second row is
            // written for the same exchange.
            if (AJsonRetorno == QLatin1String("N")) throw std::runtime_error(motivo.toStdString());
            return retorno;
        }
        // Statuses outside 2xx have already returned, so this row is recorded as concluded and may
        // resolve earlier ones.
        grava(resposta.status, retorno, {});
        if (AJsonRetorno != QLatin1String("N")) return retorno;
        return status != corpo.end() ? QStringLiteral("OK") : retorno;
    } catch (const Falha& f) {
        // An answer of the wrong shape is logged as it came, with the explanation in the message
        // column. Without an answer the error JSON stands in for it, and the empty message makes
        // gravaLog repeat that JSON there.
        const QString retorno = guardada ? *guardada : texto(ErroJson(f.mensagem));
        grava(f.status, retorno, guardada ? f.mensagem : QString());
        // Raised after the row is written; a database error while logging would leave the method
        // in its place.
        throw std::runtime_error(f.mensagem.toStdString());
    }
}

void TConexao::GravaLogIntegracao(const QString& AServico, int operacao, int status, const QString& Chave,
                                  const QString& request, const QString& answer, const QString& Identificador,
                                  const QString& ANomeApi, const QString& Mensagem) {
    // The caller gives the operation as an index, as IndiceOperacao returns it; any value outside
    // 0 to 3 is logged as PATCH.
    d->gravaLog(AServico, operacao, classifica(status), Chave, request, answer, Identificador, ANomeApi,
                Mensagem);
}

void TConexao::Private::gravaLog(const QString& servico, int operacao, const Classificacao& c,
                                 const QString& chave, const QString& envio, const QString& retorno,
                                 const QString& identificador, const QString& nomeApi,
                                 const QString& mensagem) {
    // "PEDIDO" with operation 0 gives "PEDIDO INCLUSÃO", and no identifier gives "INCLUSÃO". The
    // update below compares this text exactly, so a concluded insertion never resolves a pending
    // alteration.
    const QString ident =
        (identificador.isEmpty() ? QString() : identificador + u' ') + palavraOperacao(operacao);
    const QString mensagemRetorno = mensagem.isEmpty() ? retorno : mensagem;
    const QString alias = conexao.aliasName();

    double idRecurso = 0;
    {
        // The resource of the endpoint the exchange went to, by its exact path: the same name
        // (or a path containing this one) on another endpoint, the external ERP's, is another
        // resource, and the pending rows of one are never resolved by the other's exchanges.
        Query recurso(alias);
        recurso.sql() << "select r.id_integracao_recurso"
                      << "  from telva_mat.integracao_recurso r"
                      << "  join telva_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api"
                      << " where upper(a.nome) = upper( :nome_api )"
                      << "   and upper(r.stored_procedure) = upper( :stored_procedure )"
                      << " order by r.id_integracao_recurso"
                      << " limit 1";
        recurso.paramByName(QStringLiteral("nome_api")).setString(nomeApi);
        recurso.paramByName(QStringLiteral("stored_procedure")).setString(servico);
        recurso.open();
        // Leaving here is possible without a rollback because the transaction has not been started
        // yet.
        if (recurso.isEmpty()) return; // a resource not registered for logging
        idRecurso = recurso.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat();
    }

    // The row, the earlier rows it resolves and the resource's outcome go together or not at all.
    conexao.startTransaction();
    // From here on any exception must reach the outer handler, or the session would stay inside an
    // open transaction.
    try {
        double novo = 0;
        // Any failure to draw the number is replaced by a message naming the sequence, and the new
        // error still passes through the rollback. Numbers drawn by a transaction that rolls back
        // are not reused, so gaps in the log ids are normal.
        try {
            Query seq(alias);
            seq.sql() << "SELECT nextval('telva_mat.sq_integracao_log') SEQUENCIAL";
            seq.open();
            novo = seq.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
        } catch (const std::exception&) {
            throw DbError(QStringLiteral("Sequence telva_mat.sq_integracao_log não existe!"));
        }
        // Read once, so the log row and the resource's ponteiro_integracao carry the same moment.
        const QDateTime agora = QDateTime::currentDateTime();

        Query log(alias);
        log.sql()
            << "insert into telva_mat.integracao_log"
            << "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,"
            << "   json_envio, json_retorno, mensagem_retorno, resolve_integracao)"
            << "values (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,"
            << "        :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)";
        log.paramByName(QStringLiteral("id_integracao_log")).setFloat(novo);
        log.paramByName(QStringLiteral("id_integracao_recurso")).setFloat(idRecurso);
        log.paramByName(QStringLiteral("timestamp_log")).setDateTime(agora);
        log.paramByName(QStringLiteral("identificador")).setString(ident);
        log.paramByName(QStringLiteral("chave")).setString(chave);
        log.paramByName(QStringLiteral("situacao")).setString(c.situacao);
        log.paramByName(QStringLiteral("json_envio")).setString(envio);
        log.paramByName(QStringLiteral("json_retorno")).setString(retorno);
        log.paramByName(QStringLiteral("mensagem_retorno")).setString(mensagemRetorno);
        log.paramByName(QStringLiteral("resolve_integracao")).setInteger(c.resolve);
        log.execSql();

        // Covers older pending rows of the same resource, document and operation; the "less than"
        // keeps the new row out. If rows 10 and 12 are pending for one chave and row 15 concludes
        // it, both get id_resolve_integracao 15 and stop being pending.
        Query anteriores(alias);
        anteriores.sql() << "update telva_mat.integracao_log il"
                         << "   set id_resolve_integracao = :id_integracao_log,"
                         << "       resolve_integracao    = 0"
                         << " where il.id_integracao_recurso = :id_integracao_recurso"
                         << "   and il.id_integracao_log     < :id_integracao_log"
                         << "   and il.identificador         = :identificador"
                         << "   and il.resolve_integracao    = 1"
                         << "   and il.chave                 = :chave";
        anteriores.paramByName(QStringLiteral("id_integracao_log")).setFloat(novo);
        anteriores.paramByName(QStringLiteral("id_integracao_recurso")).setFloat(idRecurso);
        anteriores.paramByName(QStringLiteral("identificador")).setString(ident);
        anteriores.paramByName(QStringLiteral("chave")).setString(chave);
        // Only a concluded exchange resolves the document's pending ones: a failure after a
        // failure leaves both to be resolved, by the exchange that finally goes through; a
        // document not sent went nowhere and resolves nothing. The new row is written first, as
        // the earlier ones point to it.
        const bool trocou = !c.ultimaMensagem.isEmpty();
        // The statement prepared above runs only for a concluded exchange. Its row count decides
        // the next step, and stays 0 for failures and unsent documents.
        const int resolvidas = trocou && c.resolve == 0 ? anteriores.execSql() : 0;

        // Reached by a failure, or by a success that had nothing earlier to resolve. A 503
        // therefore stores "Integração com pendências", while a success that resolved rows leaves
        // the resource's outcome alone.
        if (trocou && resolvidas == 0) {
            Query recurso(alias);
            recurso.sql() << "update telva_mat.integracao_recurso"
                          << "   set ponteiro_integracao = :ponteiro_integracao,"
                          << "       ultima_mensagem     = :ultima_mensagem"
                          << " where id_integracao_recurso = :id_integracao_recurso";
            recurso.paramByName(QStringLiteral("ponteiro_integracao")).setDateTime(agora);
            recurso.paramByName(QStringLiteral("ultima_mensagem")).setString(c.ultimaMensagem);
            recurso.paramByName(QStringLiteral("id_integracao_recurso")).setFloat(idRecurso);
            recurso.execSql();
        }
        conexao.commit();
    } catch (...) {
        // A rollback that fails, as on a lost connection, is swallowed so that the rethrow below
        // still carries the first error, the one that explains what went wrong.
        try {
            conexao.rollback();
        } catch (...) {
        }
        throw;
    }
}

} // namespace pcp
