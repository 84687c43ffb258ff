// TConexao against the stand-in integration service: what each kind of answer gives the
// caller, the one log row it leaves and the earlier rows it resolves.
#include "integration/conexao.h"
#include "integration/ordem_producao.h"
#include "platform/db/query.h"
#include "tests/integration/integration_fixture.h"

#include <functional>
#include <optional>

using namespace pcp;
using json = nlohmann::ordered_json;

namespace {

// The description holds a quote, a slash, accented letters and a backslash followed by the letter
// n, so the text needs JSON escapes on its way out and in the log. The json type here is
// ordered_json, which keeps the keys in the order written, so a dump can be compared as text.
const json kDocumento = {{"documento", "OP"},
                         {"operacao", "insert"},
                         {"id_integracao", 77},
                         {"dados", {{"descricao", "Lote \"A\" / ração ç\\n"}, {"peso", 12.5}}}};
// Raised when a 2xx answer cannot be read as an object with both status and message. The same text
// is then expected as the log row's message, so both checks use this constant.
const std::string kNaoPadrao =
    "Atenção Json fora do padrão esperado pelo Brevando ERP! Campos esperados: status "
    "e message, por favor verifique!";

// What one call gave: resultado is set when it returned, erro when it threw, so one of the two
// stays empty. The status starts at -1, which lets a test see that no exchange took place.
struct Troca {
    std::optional<std::string> resultado;
    std::optional<std::string> erro;
    int status = -1;
};

class ConexaoTest : public pcp::test::IntegrationTest {
protected:
    Troca troca(const char* retorno = "N", const QString& operacao = QStringLiteral("I"),
                const QString& metodoLog = QStringLiteral("I"), const QString& chave = QStringLiteral("77")) {
        Troca t;
        try {
            TConexao c;
            // The status goes straight into t, not through the return value, so it survives an
            // exception: a refusal under a 200 still leaves 200 in t.status.
            t.resultado =
                c.RequestJson(QStringLiteral("BrevandoWebhooks"), operacao, QStringLiteral("ordemproducao"),
                              chave, kDocumento, t.status, metodoLog, QString::fromLatin1(retorno))
                    .toStdString();
        } catch (const std::exception& e) {
            t.erro = e.what();
        }
        return t;
    }
    // The log as the console reads it: situation, answer, message, still to resolve, resolved by.
    pcp::test::Rows log() {
        // NULL is turned into the word 'NULL' so that a missing answer can be told from an empty
        // one. Ordering by id gives the rows in the order the exchanges logged them, which the
        // comparisons rely on.
        return rows("SELECT situacao, coalesce(json_retorno, 'NULL'), coalesce(mensagem_retorno, 'NULL'),"
                    " resolve_integracao, coalesce(id_resolve_integracao::text, '-'), identificador, chave"
                    " FROM telva_mat.integracao_log ORDER BY id_integracao_log");
    }
    std::string ultimaMensagem() {
        return value("SELECT coalesce(ultima_mensagem, 'NULL') FROM telva_mat.integracao_recurso"
                     " WHERE id_integracao_recurso = 1");
    }
    void limpaLog() {
        // Clears the outcome of every resource along with the rows. Loops call it before each
        // case, because they compare the whole log with a single expected row and would otherwise
        // see the rows of earlier cases.
        exec("DELETE FROM telva_mat.integracao_log;"
             "UPDATE telva_mat.integracao_recurso SET ultima_mensagem = NULL, ponteiro_integracao = NULL");
    }
};

// Builds the answer TConexao makes up itself when there is none to pass on. The errorCode is "404"
// whatever went wrong: a blank 403 is expected as errorCode 404 with "403 : Permissão negada" as
// its message. The key order matters, since the result is compared as text.
std::string erroJson(const std::string& mensagem) {
    return json{{"errorCode", "404"}, {"status", "Erro"}, {"message", mensagem}}.dump();
}

// The first four are values of a log row's situacao. In the table below, 302, 404 and 414 are the
// client's, 500 and 511 the server's, and 415 and 512, just past those, are unknown.
const std::string kConcluida = "Integração Concluida";
const std::string kCliente = "Integração Pendente (Cliente)";
const std::string kServidor = "Integração Pendente (Servidor)";
const std::string kDesconhecido = "ERRO DESCONHECIDO";
// This and the next are not row situations but the resource's ultima_mensagem, which sums up the
// last exchange.
const std::string kOk = "Integração OK";
const std::string kPendencias = "Integração com pendências";

TEST_F(ConexaoTest, EachAnswerLeavesOneClassifiedLogRow) {
    struct Case {
        int status;
        std::string body;
        const char* retorno;
        // An empty value says the call must throw, and erro then holds the text. In the table {}
        // stands for it.
        std::optional<std::string> resultado; // else the error raised
        std::string erro;
        std::string situacao;
        std::string jsonRetorno;
        std::string mensagem;
        std::string resolve;
        std::string ultima;
    };
    const std::string ok = R"({"status":"OK","message":"Recebido"})";
    const std::string recusado = R"({"status":"Erro","message":"Produto 7 sem cadastro"})";
    const std::string html = "<html><body>Não encontrado</body></html>";
    const std::string proibido = erroJson("403 : Permissão negada");
    // The same body appears with "N" and "S" to show that retorno changes what the caller gets,
    // not what is logged. The message column differs by outcome: a success and a rejected status
    // record the whole body, a refusal under a 2xx just its message field. The statuses 414 and
    // 415, and 511 and 512, sit on either side of a change of situation.
    const Case cases[] = {
        {200, ok, "N", "OK", {}, kConcluida, ok, ok, "0", kOk},
        {201, ok, "S", ok, {}, kConcluida, ok, ok, "0", kOk},
        // Refused by the service under a 2xx: one row, pending, never "Concluida".
        {200,
         recusado,
         "N",
         {},
         "Produto 7 sem cadastro",
         kCliente,
         recusado,
         "Produto 7 sem cadastro",
         "1",
         kPendencias},
        {200, recusado, "S", recusado, {}, kCliente, recusado, "Produto 7 sem cadastro", "1", kPendencias},
        // Only the first "mensagem" key is renamed.
        {200,
         R"({"status":"OK","mensagem":"feito","detalhe":{"mensagem":"x"}})",
         "N",
         "OK",
         {},
         kConcluida,
         R"({"status":"OK","message":"feito","detalhe":{"mensagem":"x"}})",
         R"({"status":"OK","message":"feito","detalhe":{"mensagem":"x"}})",
         "0",
         kOk},
        // Out of the expected shape: kept as the answer, failure's message as the row's message.
        {200, html, "N", {}, kNaoPadrao, kCliente, html, kNaoPadrao, "1", kPendencias},
        {200,
         R"({"status":"OK"})",
         "N",
         {},
         kNaoPadrao,
         kCliente,
         R"({"status":"OK"})",
         kNaoPadrao,
         "1",
         kPendencias},
        {200,
         "status message",
         "N",
         {},
         kNaoPadrao,
         kCliente,
         "status message",
         kNaoPadrao,
         "1",
         kPendencias},
        // Rejected statuses answer their body, which the row records.
        {302, html, "N", html, {}, kCliente, html, html, "1", kPendencias},
        {404, recusado, "N", recusado, {}, kCliente, recusado, recusado, "1", kPendencias},
        {414, html, "N", html, {}, kCliente, html, html, "1", kPendencias},
        {415, html, "N", html, {}, kDesconhecido, html, html, "1", kPendencias},
        {403, "", "N", proibido, {}, kCliente, proibido, proibido, "1", kPendencias},
        {403, " \r\n ", "N", proibido, {}, kCliente, proibido, proibido, "1", kPendencias},
        {403, html, "N", html, {}, kCliente, html, html, "1", kPendencias},
        {500, html, "N", html, {}, kServidor, html, html, "1", kPendencias},
        {511, html, "N", html, {}, kServidor, html, html, "1", kPendencias},
        {512, html, "N", html, {}, kDesconhecido, html, html, "1", kPendencias},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body + " " + c.retorno);
        limpaLog();
        answer(c.status, c.body);
        const Troca t = troca(c.retorno);
        EXPECT_EQ(t.resultado, c.resultado);
        // A call that did not throw compares as an empty text here; the check of resultado above
        // is what tells a return from an exception.
        EXPECT_EQ(t.erro.value_or(""), c.erro);
        EXPECT_EQ(t.status, c.status);
        EXPECT_EQ(log(), (pcp::test::Rows{
                             {c.situacao, c.jsonRetorno, c.mensagem, c.resolve, "-", "INCLUSÃO", "77"}}));
        EXPECT_EQ(ultimaMensagem(), c.ultima);
    }
}

TEST_F(ConexaoTest, NoAnswerRaisesAClearMessageAndIsLoggedAsNotIntegrated) {
    // The port for the refused case: no one listens on it, so the connection fails at once instead
    // of running into a time limit.
    const int livre = pcp::test::freePort();
    // A listener whose queue of connections is full: a connection to it is never made.
    const int cheia = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind lets the system pick a free one. The
    // getsockname call below writes the chosen port back into a, and must come before the connects
    // that use it.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(cheia, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // A queue of 0 still takes a connection on Linux, which is why the loop below opens several:
    // the first fills the queue and the others wait unanswered.
    ASSERT_EQ(::listen(cheia, 0), 0);
    ASSERT_EQ(::getsockname(cheia, reinterpret_cast<sockaddr*>(&a), &len), 0);
    std::vector<int> fila;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even when the queue is full; a blocking
        // one would hang the test here. Its result is ignored because a connection still in
        // progress is expected. The sockets stay in fila to keep the queue full.
        fila.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fila.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    const std::string portaCheia = std::to_string(ntohs(a.sin_port));

    struct Case {
        std::string nome;
        // Run inside the loop, after the log is cleared. The cases build on each other: the
        // environment and address set by one stay in force until a later one changes them, so
        // their order matters.
        std::function<void()> prepara;
        std::string erro;
        std::string situacao;
        // The outcome when no answer arrived. The oversized answer overrides it, because there the
        // service did respond and the exchange counts as pending.
        std::string ultima = "Não Houve Integração";
    };
    const std::string ondeServico = serviceUrl() + "/ordemproducao";
    const std::string ondeLivre = "http://127.0.0.1:" + std::to_string(livre) + "/webhooks/ordemproducao";
    const Case cases[] = {
        {"refused", [&] { setUrl("http://127.0.0.1:" + std::to_string(livre) + "/webhooks/"); },
         "Conexão recusada: o serviço de integração (" + ondeLivre + ") não está no ar.",
         "Conexão Recusada (Servidor não está online)"},
        {"timeout",
         [&] {
             setUrl(serviceUrl() + "/");
             // This limit is still set when the next case runs, so there 0.3 seconds for the
             // connection stands against 0.5 for the whole exchange, and the message must name
             // 0.3.
             qputenv("PCP_HTTP_TIMEOUT", "0.5");
             answer(200, R"({"status":"OK","message":"tarde"})", 30000);
         },
         "Tempo esgotado: o serviço de integração (" + ondeServico + ") não respondeu em 0.5 segundos.",
         "Tempo Esgotado (Servidor não respondeu)"},
        // The connection's own limit, shorter than the whole exchange's, is the one named.
        {"connect timeout",
         [&] {
             setUrl("http://127.0.0.1:" + portaCheia + "/webhooks");
             qputenv("PCP_HTTP_CONNECT_TIMEOUT", "0.3");
         },
         "Tempo esgotado: o serviço de integração (http://127.0.0.1:" + portaCheia +
             "/webhooks/ordemproducao) não aceitou a conexão em 0.3 segundos.",
         "Tempo Esgotado (Servidor não respondeu)"},
        {"too large",
         [&] {
             setUrl(serviceUrl() + "/");
             // Without this the 0.5 second limit of the earlier case would still hold, and the
             // large body could end as a timeout instead of reaching the size check.
             qunsetenv("PCP_HTTP_TIMEOUT");
             // The filler alone is 17 * 1024 * 1024 = 17,825,792 bytes, above the 16 MB limit
             // (16,777,216). The body is otherwise well formed, so its size is the one reason to
             // turn it down.
             answer(200, R"({"status":"OK","message":")" + std::string(17 * 1024 * 1024, 'x') + "\"}");
         },
         "A resposta do serviço de integração (" + ondeServico + ") passa de 16 MB e não foi lida.", kCliente,
         kPendencias},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        limpaLog();
        c.prepara();
        const Troca t = troca();
        EXPECT_EQ(t.erro.value_or("(no error)"), c.erro);
        // The made-up answer is logged twice, as the answer and as the message, and the row waits
        // to be resolved ("1").
        EXPECT_EQ(log(), (pcp::test::Rows{
                             {c.situacao, erroJson(c.erro), erroJson(c.erro), "1", "-", "INCLUSÃO", "77"}}));
        EXPECT_EQ(ultimaMensagem(), c.ultima);
    }
    // Closed after the loop, since the connect timeout case needs the queue full while it runs.
    for (int f : fila)
        ::close(f);
    ::close(cheia);
}

// Leaves five rows: document 78 concluded, then for 77 a failed insert, a failed update, a refused
// insert and a concluded insert. The fifth must resolve rows 2 and 4, which share its document and
// identificador, and leave 1 and 3 alone.
TEST_F(ConexaoTest, AConcludedExchangeResolvesTheDocumentsPendingRows) {
    troca("N", QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("78")); // another document
    answer(500, "falhou");
    troca();
    // Only the log's letter changes; the request itself still goes out as an insert. A scripted
    // answer stays in force until it is replaced, so this one gets the 500 as well.
    troca("N", QStringLiteral("I"), QStringLiteral("U")); // the same document, another operation
    answer(200, R"({"status":"Erro","message":"ainda não"})");
    troca();
    // Taken before the success, so that the checks at the end can show the success did not touch
    // the resource.
    const std::string primeiraMensagem = ultimaMensagem();
    const std::string ponteiro = value("SELECT ponteiro_integracao::text FROM telva_mat.integracao_recurso"
                                       " WHERE id_integracao_recurso = 1");
    answer(200, R"({"status":"OK","message":"enfim"})");
    const Troca t = troca();
    EXPECT_EQ(t.resultado, "OK") << t.erro.value_or("");

    // Ids differ from run to run, so the resolving row is given by its place in the log: with a
    // lowest id of 41, a resolving id of 45 reads as 45 - 41 + 1 = 5. A row nobody resolved has a
    // NULL id, which makes the whole text NULL and so '-'.
    const pcp::test::Rows r =
        rows("SELECT chave, identificador, situacao, resolve_integracao,"
             " coalesce((SELECT 'resolvida pela ' || (l.id_resolve_integracao - min_id + 1)"
             "            FROM (SELECT min(id_integracao_log) min_id FROM telva_mat.integracao_log) m),"
             "          '-')"
             " FROM telva_mat.integracao_log l ORDER BY id_integracao_log");
    // The first exchange (document 78) had no answer scripted: the service took the document.
    EXPECT_EQ(r, (pcp::test::Rows{{"78", "INCLUSÃO", kConcluida, "0", "-"},
                                  {"77", "INCLUSÃO", kServidor, "0", "resolvida pela 5"},
                                  {"77", "ALTERAÇÃO", kServidor, "1", "-"},
                                  {"77", "INCLUSÃO", kCliente, "0", "resolvida pela 5"},
                                  {"77", "INCLUSÃO", kConcluida, "0", "-"}}));
    // The resource keeps the outcome of the exchanges that resolved nothing.
    EXPECT_EQ(primeiraMensagem, kPendencias);
    // Compare the table test, where a success with nothing pending writes "Integração OK"; here it
    // resolved two rows and the earlier outcome stays.
    EXPECT_EQ(ultimaMensagem(), kPendencias);
    EXPECT_EQ(value("SELECT ponteiro_integracao::text FROM telva_mat.integracao_recurso WHERE "
                    "id_integracao_recurso = 1"),
              ponteiro);
}

TEST_F(ConexaoTest, TheLogTakesTheResourceOfTheEndpointAndPathOfTheExchange) {
    // The external ERP's endpoint holds a resource of the same name whose path contains the
    // service's, registered before the service's own; and the service has a longer path too.
    exec(
        "DELETE FROM telva_mat.integracao_recurso WHERE id_integracao_recurso = 2;"
        "UPDATE telva_mat.integracao_api SET url = 'http://127.0.0.1:1/protheus' WHERE id_integracao_api = 2;"
        "INSERT INTO telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
        " stored_procedure) VALUES (4, 2, 'Reclassificacao', 'telva_mat.prc_protheus_reclassificacao'),"
        " (5, 1, 'ReclassificacaoEstorno', 'reclassificacao_estorno'),"
        " (2, 1, 'Reclassificacao', 'reclassificacao')");
    // Sends the same document to the given path and drops both the answer and any error, since the
    // test looks at nothing but which resource each row was logged under.
    auto envia = [&](const char* servico) {
        TConexao c;
        int status = 0;
        try {
            c.RequestJson(QStringLiteral("BrevandoWebhooks"), QStringLiteral("I"),
                          QString::fromLatin1(servico), QStringLiteral("77"), kDocumento, status,
                          QStringLiteral("I"), QStringLiteral("N"));
        } catch (const std::exception&) {
        }
    };
    // Two failures first, so that the success has more than one row to resolve. The path
    // "reclassificacao" is also the start of "reclassificacao_estorno" and the end of the other
    // endpoint's path, so matching on part of a path could pick the wrong resource.
    answer(500, "falhou");
    envia("reclassificacao");
    envia("reclassificacao");
    answer(200, R"({"status":"OK","message":"enfim"})");
    envia("reclassificacao");
    envia("reclassificacao_estorno");
    // Every exchange of the path is on the service's resource, and the success resolves both
    // failures; the other resources keep no row and no outcome.
    EXPECT_EQ(rows("SELECT id_integracao_recurso, situacao, resolve_integracao,"
                   " coalesce((id_resolve_integracao - (SELECT min(id_integracao_log) FROM"
                   " telva_mat.integracao_log) + 1)::text, '-')"
                   " FROM telva_mat.integracao_log ORDER BY id_integracao_log"),
              (pcp::test::Rows{{"2", kServidor, "0", "3"},
                               {"2", kServidor, "0", "3"},
                               {"2", kConcluida, "0", "-"},
                               {"5", kConcluida, "0", "-"}}));
    EXPECT_EQ(value("SELECT coalesce(ultima_mensagem, '-') FROM telva_mat.integracao_recurso"
                    " WHERE id_integracao_recurso = 4"),
              "-");
}

TEST_F(ConexaoTest, AProgramWithNothingToSendIsOkAndItsRowSaysSoAndResolvesNothing) {
    // A reclassification program goes as a reclassification, never as a production order.
    exec("INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um')"
         " ON CONFLICT DO NOTHING;"
         "INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)"
         " VALUES (9601, 1, 'Desossa', 'D');"
         "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
         "data_programacao,"
         " situacao, origem, operacao) VALUES (9601, 1, 9601, current_date, 'C', 'P', 'C')");
    // Leaves a pending row under the same document number, so there is something that the unsent
    // program could wrongly resolve.
    answer(500, "falhou");
    troca("N", QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("9601"));
    const std::string ultima = ultimaMensagem();
    const std::string ponteiro = value("SELECT ponteiro_integracao::text FROM telva_mat.integracao_recurso"
                                       " WHERE id_integracao_recurso = 1");
    // Drops the scripted 500, so the service would answer by itself if a request did arrive; the
    // count taken next shows whether one does.
    service_->setScriptedAnswer(std::nullopt);
    const std::size_t recebidos = service_->received().size();

    TOrdem_Producao ordem;
    EXPECT_EQ(ordem.Post_Ordem_Producao(QStringLiteral("9601"), QStringLiteral("I"), QStringLiteral("N")),
              QStringLiteral("OK"));
    EXPECT_EQ(service_->received().size(), recebidos) << "nothing is sent";
    // The first row must still be pending and unresolved. The second has no answer (NULL), gives
    // its reason as the message and is not itself left to resolve ("0").
    EXPECT_EQ(log(), (pcp::test::Rows{{kServidor, "falhou", "falhou", "1", "-", "INCLUSÃO", "9601"},
                                      {"Documento Não Enviado", "NULL",
                                       "Ordem de Produção 9601 não enviada: programa de "
                                       "reclassificação (operação \"C\"), que segue como reclassificação.",
                                       "0", "-", "INCLUSÃO", "9601"}}));
    EXPECT_EQ(ultimaMensagem(), ultima);
    EXPECT_EQ(value("SELECT ponteiro_integracao::text FROM telva_mat.integracao_recurso WHERE "
                    "id_integracao_recurso = 1"),
              ponteiro);
}

TEST_F(ConexaoTest, TheRequestGoesToOnePathWithTheMethodOfItsOperation) {
    struct Case {
        std::string url;
        QString operacao;
        std::string metodo;
    };
    // The base address comes with and without a final slash, and both must lead to the same path
    // with a single slash.
    const Case cases[] = {
        {serviceUrl() + "/", QStringLiteral("I"), "POST"},
        {serviceUrl(), QStringLiteral("U"), "PUT"},
        {serviceUrl() + "/", QStringLiteral("D"), "DELETE"},
    };
    size_t vistos = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + c.metodo);
        setUrl(c.url);
        const Troca t = troca("N", c.operacao);
        EXPECT_EQ(t.resultado, "OK");
        const auto recebidos = service_->received();
        // The counter goes up by one per case, so a request sent twice fails here as well as one
        // not sent. It is an assertion because back() below needs a list that is not empty.
        ASSERT_EQ(recebidos.size(), ++vistos);
        const auto& r = recebidos.back();
        EXPECT_EQ(r.method, c.metodo);
        EXPECT_EQ(r.path, "/webhooks/ordemproducao");
        EXPECT_EQ(r.user, "pcp");
        EXPECT_EQ(r.contentType, "application/json; charset=UTF-8");
        EXPECT_EQ(json::parse(r.body), kDocumento);
        // Compares the bytes, so a change of spacing, key order or escapes shows up even where the
        // parsed document is equal.
        EXPECT_EQ(r.body, kDocumento.dump());
    }
    // Queries and patches are not sent; their empty answer is out of the expected shape.
    for (const QString& operacao : {QStringLiteral("G"), QStringLiteral("P")}) {
        const Troca t = troca("N", operacao);
        EXPECT_EQ(t.erro, kNaoPadrao);
    }
    EXPECT_EQ(service_->received().size(), vistos);
}

TEST_F(ConexaoTest, AnEndpointWithoutURLAnswersSoAndSendsAndLogsNothing) {
    // An address of blanks counts as none. The error comes back as the answer, not as an
    // exception, even with retorno "N".
    for (const std::string& url : {std::string(), std::string("  ")}) {
        setUrl(url);
        const Troca t = troca();
        EXPECT_EQ(t.resultado, erroJson("URL API não informado."));
        EXPECT_EQ(t.status, -1);
    }
    TConexao c;
    int status = -1;
    // An endpoint name that is not registered gives the same answer as one without an address.
    EXPECT_EQ(c.RequestJson(QStringLiteral("Outra"), QStringLiteral("I"), QStringLiteral("ordemproducao"),
                            QStringLiteral("1"), kDocumento, status, QStringLiteral("I"),
                            QStringLiteral("N")),
              QString::fromStdString(erroJson("URL API não informado.")));
    EXPECT_TRUE(service_->received().empty());
    EXPECT_EQ(value("SELECT count(*) FROM telva_mat.integracao_log"), "0");
}

TEST_F(ConexaoTest, AnExchangeOfAServicePathNotRegisteredIsNotLogged) {
    TConexao c;
    int status = 0;
    const QString resposta =
        c.RequestJson(QStringLiteral("BrevandoWebhooks"), QStringLiteral("I"), QStringLiteral("outro"),
                      QStringLiteral("1"), kDocumento, status, QStringLiteral("I"), QStringLiteral("N"));
    EXPECT_EQ(status, 404); // the service takes no "outro" either
    EXPECT_EQ(resposta,
              QString::fromUtf8(R"({"status":"Erro","message":"Recurso não encontrado: /webhooks/outro."})"));
    // The request did go out and was answered, but without a resource for the path there is
    // nothing to log it under.
    EXPECT_EQ(value("SELECT count(*) FROM telva_mat.integracao_log"), "0");
}

TEST_F(ConexaoTest, TheLogStaysWhenTheSharedSessionRollsBack) {
    // Opened before TConexao exists, so that its look-up, exchange and log row all happen while
    // the shared session has a transaction pending.
    db_.startTransaction();
    {
        TConexao c;
        EXPECT_TRUE(c.RecursoHabilitado(QStringLiteral("brevando"), QStringLiteral("ordemproducao")));
        int status = 0;
        EXPECT_EQ(c.RequestJson(QStringLiteral("BrevandoWebhooks"), QStringLiteral("I"),
                                QStringLiteral("ordemproducao"), QStringLiteral("77"), kDocumento, status,
                                QStringLiteral("I"), QStringLiteral("N")),
                  QStringLiteral("OK"));
    }
    // Checked after c is gone: neither its work nor its end may commit or roll back the caller's
    // transaction.
    EXPECT_TRUE(db_.inTransaction());
    db_.rollback();
    EXPECT_EQ(value("SELECT situacao FROM telva_mat.integracao_log"), kConcluida);
    EXPECT_EQ(
        value("SELECT ultima_mensagem FROM telva_mat.integracao_recurso WHERE id_integracao_recurso = 1"),
        kOk);
}

TEST_F(ConexaoTest, TheIntegrationSessionIsAnotherSessionWithTheApplicationRole) {
    TConexao c;
    platform::db::Query q(c.Conexao().aliasName());
    // After SET ROLE, current_user is the role taken on while session_user stays the login, so
    // reading both shows who connected and with which rights.
    q.sql() << "SELECT current_user papel, session_user login, pg_backend_pid() pid,"
            << "       telva.pkg_telva__get_empresa() empresa";
    q.open();
    EXPECT_EQ(q.fieldByName("papel").asString(), "telva_user");
    EXPECT_EQ(q.fieldByName("login").asString(), "planejador1");
    // Each PostgreSQL session has a server process of its own, so a different pid proves that this
    // is not the shared connection. The company check below shows that the new session still works
    // in company 1.
    EXPECT_NE(q.fieldByName("pid").asInteger(), PQbackendPID(shared_.get()));
    EXPECT_EQ(q.fieldByName("empresa").asString(), "1");
}

TEST_F(ConexaoTest, ThePasswordIsNeitherLoggedNorShown) {
    std::vector<std::string> mensagens;
    // Collects whatever a caller could see, whether returned or thrown, for the search at the end.
    auto registra = [&](const Troca& t) {
        if (t.resultado) mensagens.push_back(*t.resultado);
        if (t.erro) mensagens.push_back(*t.erro);
    };
    registra(troca());
    answer(200, "<html/>");
    registra(troca());
    answer(500, "");
    registra(troca());
    // A wrong password is refused by the service, and shown nowhere either.
    service_->setScriptedAnswer(std::nullopt);
    exec("UPDATE telva_mat.integracao_api SET senha = 'Outra:Senha-17' WHERE id_integracao_api = 1");
    const Troca recusada = troca();
    registra(recusada);
    EXPECT_NE(recusada.resultado.value_or("").find("Usuário ou senha inválidos."), std::string::npos);
    // Puts the right password back and also writes it into the address, because the messages for a
    // failed connection quote the address and must leave that part out.
    exec(std::string("UPDATE telva_mat.integracao_api SET senha = '") + kSenha +
         "',"
         " url = 'http://pcp:" +
         kSenha + "@127.0.0.1:1/webhooks' WHERE id_integracao_api = 1");
    registra(troca());

    // The search below expects to find nothing, which an empty log would satisfy too; this makes
    // sure all five exchanges left a row.
    ASSERT_EQ(value("SELECT count(*) FROM telva_mat.integracao_log"), "5");
    for (const char* senha : {kSenha, "Outra:Senha-17"}) {
        // concat_ws skips NULL columns, where a plain || would turn the whole text NULL and hide a
        // match in the others.
        EXPECT_EQ(
            value(std::string(
                      "SELECT count(*) FROM telva_mat.integracao_log WHERE concat_ws('|', identificador,"
                      " chave, situacao, json_envio, json_retorno, mensagem_retorno) LIKE '%") +
                  senha + "%'"),
            "0");
        for (const std::string& m : mensagens)
            EXPECT_EQ(m.find(senha), std::string::npos) << m;
    }
}

TEST_F(ConexaoTest, RegistryLookUps) {
    TConexao c;
    struct Case {
        QString api, recurso;
        bool habilitado;
        QString servico;
    };
    // Names are found whatever their case, and "brevando" reaches the same endpoint as
    // "BrevandoWebhooks". Where no service is found the name asked for comes back unchanged, as
    // with "Inexistente".
    const Case cases[] = {
        {"brevando", "ORDEMPRODUCAO", true, "ordemproducao"},
        {"BrevandoWebhooks", "Reclassificacao", true, "reclassificacao"},
        {"Protheus", "DESOSSA", false, "DESOSSA"}, // the endpoint has no URL
        {"BrevandoWebhooks", "Inexistente", false, "Inexistente"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.RecursoHabilitado(k.api, k.recurso), k.habilitado) << k.recurso.toStdString();
        EXPECT_EQ(c.RetornaNomeServico(k.api, k.recurso), k.servico);
    }
    // The look-up the other way, from the service's path to the resource's name, which comes back
    // in the registry's spelling and not the caller's.
    EXPECT_EQ(c.RetornaNomeRecurso(QStringLiteral("brevando"), QStringLiteral("ORDEMproducao")),
              QStringLiteral("OrdemProducao"));
    EXPECT_EQ(c.RetornaNomeRecurso(QStringLiteral("brevando"), QStringLiteral("outro")),
              QStringLiteral("outro"));
}

TEST_F(ConexaoTest, WithoutTheSharedSessionNoConnectionOpens) {
    db_.detach();
    try {
        TConexao c;
        // Reached when the constructor did not throw; without it the test would pass with no check
        // made.
        ADD_FAILURE() << "a session opened";
    } catch (const platform::db::DbError& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("A biblioteca não recebeu a sessão do banco de dados do sistema "
                                    "(DBSync); nenhuma conexão foi aberta."));
    }
    // Gives the shared session back to db_, so the fixture ends with it attached as in the other
    // tests.
    db_.attach(shared_.get());
}

} // namespace
