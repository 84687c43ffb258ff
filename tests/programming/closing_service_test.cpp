// "&Fechar" and "&Reabrir" through the library's own integration client against the stand-in
// integration service, started in this process and registered as the plant's endpoint: the
// documents the service keeps, the exchange log, and the program as another session sees it
// when the service takes, refuses or never answers the post.
#include "host_app/integration_service/service.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/integration/integration_fixture.h"
#include "tests/integration/json_schema_check.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace pcp;
using json = nlohmann::ordered_json;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;

namespace {

// Company 1, industrialised line 102 closing whole programs; program 2103 ended today with 30
// units of material 500, which the warehouse holds. Product 1 made by composition of material
// 500; product 2 is the material 501 that product 1 can also be made of.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp, telva_pcp.tabela_pcp_encerramento,
             telva_pcp.lote_entrada, telva_pec.pesagem_desossa, telva_pcp.ordem_producao, telva_pcp.tabela_pcp,
             telva_pcp.usuario_linha_producao, telva_pcp.linha_producao_processo, telva_pcp.linha_producao,
             telva_pcp.parametros, telva.usuario_empresa, telva_cst.custo_ordem_producao, telva_cst.industrial,
             telva_cst.base_custo, telva_mat.saldo_estoque, telva_mat.movimentacao_estoque, telva_ven.composicao,
             telva_mat.integracao_log, telva_mat.integracao_recurso, telva_mat.integracao_api CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1);
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica) VALUES (1, 0);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                          permite_fechar_op_elaboracao)
        VALUES (102, 1, 'A Industrializados', 1, 'I', 0);
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 102);
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado, data_encerramento, data_abertura)
        VALUES (2103, 1, 102, current_date, 'C', 3, 'I', 'P', 'Encerrada', 1, current_date, current_date);
    INSERT INTO telva_mat.unidade_medida VALUES ('UN', 'Unidade') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida)
        VALUES (500, 'Filme', 'UN'), (501, 'Pernil', 'UN') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
        VALUES (1, 1, 'Presunto', NULL), (2, 2, 'Pernil', 501)
        ON CONFLICT (sequencial_produto) DO UPDATE SET codigo_material = excluded.codigo_material;
    INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Insumos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.saldo_estoque VALUES (500, 10, 100);
    INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_almoxarifado, consumo_real)
        VALUES (2103, 500, 10, 30);
    INSERT INTO telva_cst.base_custo (id_unidade, data_inicial, data_final, criterio_data_op)
        VALUES (1, current_date - 30, current_date + 30, 'E');
)";

// The rows the closing writes, as text: equal texts mean the closing left nothing behind.
const char* const kClosingTables = R"(
    select string_agg(x, E'\n' order by x) from (
      select 'programa ' || row(t.id_tabela_pcp, t.situacao, t.data_fechamento, t.usuario_fechamento)::text x
        from telva_pcp.tabela_pcp t
      union all select 'custo ' || row(c.id_tabela_pcp, c.tipo, c.codigo_material, c.quantidade)::text
                  from telva_cst.custo_ordem_producao c
      union all select 'estoque ' || row(s.*)::text from telva_mat.saldo_estoque s) u)";

const QString kFechar = QStringLiteral("Deseja Fechar a(s) Ordem(ns) de Produção selecionada(s) ?");
const QString kReabrir = QStringLiteral("Deseja Reabrir a(s) Ordem(ns) de Produção selecionada(s) ?");
const QString kErroWebHooks = QStringLiteral("Erro ao comunicar com o WebHooks \r");

const std::string kConcluida = "Integração Concluida";

json readJson(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

class ClosingServiceTest : public ::testing::Test {
protected:
    static constexpr const char* kSenha = "S3nha:Fechamento-7";

    void SetUp() override {
        // The tests' own time limits and no settings file of whoever runs them.
        qputenv("PCP_CONFIG_FILE", "/nonexistent/pcp.conf");
        qunsetenv("PCP_HTTP_TIMEOUT");
        qunsetenv("PCP_HTTP_CONNECT_TIMEOUT");
        qunsetenv("PCP_HTTP_CA_FILE");
        admin_ = pcp::test::connect();
        execSql(admin_.get(), kPlant);

        integration_service::Config config;
        config.user = "pcp";
        config.password = kSenha;
        config.documents["ordemproducao"] = schema("ordem_producao");
        config.documents["reclassificacao"] = schema("reclassificacao");
        config.storeDir = store_.path().toStdString();
        service_ = std::make_unique<integration_service::Service>(config);
        service_->start();
        execSql(
            admin_.get(),
            "INSERT INTO telva_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES"
            " (1, 'BrevandoWebhooks', '" +
                serviceUrl() + "/', 'pcp', '" + kSenha +
                "');"
                "INSERT INTO telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                " nome_recurso, stored_procedure) VALUES"
                " (1, 1, 'OrdemProducao', 'ordemproducao'), (2, 1, 'Reclassificacao', 'reclassificacao')");

        // The shared session as DBSync leaves it: the integration client opens its own from these
        // parameters.
        session_ = pcp::test::connect("planejador1");
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters();"
                                " SELECT telva.pkg_telva__set_empresa(1)");
        db_.setParams(
            {QStringLiteral("SERVER NAME=") + QString::fromStdString(pcp::test::conninfo("planejador1")),
             QStringLiteral("USER NAME=planejador1"), QStringLiteral("DEFAULT COMPANY=1")});
        db_.attach(session_.get());
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        const int index = screen_->DBLookupComboBox1->findData(102.0);
        ASSERT_GE(index, 0);
        screen_->DBLookupComboBox1->setCurrentIndex(index);
        emit screen_->DBLookupComboBox1->activated(index);
    }
    void TearDown() override {
        screen_.reset();
        if (service_) service_->stop();
        if (db_.connected()) db_.detach();
        qunsetenv("PCP_HTTP_TIMEOUT");
    }

    static json schema(const std::string& name) {
        return readJson(std::string(PCP_SOURCE_DIR) + "/docs/integration/" + name + ".schema.json");
    }
    std::string serviceUrl() const {
        return "http://127.0.0.1:" + std::to_string(service_->port()) + "/webhooks";
    }
    void sql(const std::string& statements) { execSql(admin_.get(), statements); }
    static std::string committed(const std::string& query) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), query);
    }
    std::string program() {
        return committed("select row(data_fechamento is not null, usuario_fechamento)::text"
                         " from telva_pcp.tabela_pcp where id_tabela_pcp = 2103");
    }
    void answer(int status, const std::string& text, int delayMs = 0) {
        service_->setScriptedAnswer(integration_service::ScriptedAnswer{status, text, delayMs, {}});
    }
    // The exchange log as the console lists it: situation, operation, key, still to resolve.
    pcp::test::Rows log() {
        pcp::test::Rows out;
        PGresult* r =
            PQexec(admin_.get(), "SELECT r.nome_recurso, l.situacao, l.identificador, l.chave,"
                                 " l.resolve_integracao::text FROM telva_mat.integracao_log l"
                                 " JOIN telva_mat.integracao_recurso r USING (id_integracao_recurso)"
                                 " ORDER BY l.id_integracao_log");
        for (int i = 0; i < PQntuples(r); ++i) {
            out.emplace_back();
            for (int j = 0; j < PQnfields(r); ++j)
                out.back().push_back(PQgetvalue(r, i, j));
        }
        PQclear(r);
        return out;
    }
    // What the service answered each request, by path: "POST ordemproducao 200".
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& r : service_->received())
            out.push_back(r.method + " " + r.path.substr(r.path.rfind('/') + 1) + " " +
                          std::to_string(r.status));
        return out;
    }
    json body(size_t i) const { return json::parse(service_->received().at(i).body); }

    // Ticks 2103 on the grid and clicks "&Fechar" (or "&Reabrir"), answering Yes.
    void clickClose(const QString& question, const std::vector<QString>& errors = {}) {
        auto& q = screen_->MainTable;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_PCP"), 2103.0));
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONADO")).setValue(1);
        q.post();
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, question, platform::ui::mrYes);
        for (const QString& e : errors)
            messages.expect(MessageKind::Error, e);
        screen_->B_Fechar->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_FALSE(db_.inTransaction());
    }

    QTemporaryDir store_;
    pcp::test::PgConnPtr admin_;
    pcp::test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<integration_service::Service> service_;
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
};

TEST_F(ClosingServiceTest, ClosingAndReopeningPostTheProductionOrder) {
    const std::string before = committed(kClosingTables);
    clickClose(kFechar);
    EXPECT_EQ(program(), "(t,PLANEJADOR1)");
    ASSERT_EQ(requests(), std::vector<std::string>{"POST ordemproducao 200"});
    const json closing = body(0);
    EXPECT_EQ(pcp::test::schemaViolations(schema("ordem_producao"), closing), std::vector<std::string>{});
    EXPECT_EQ(closing["documento"], "OP");
    EXPECT_EQ(closing["operacao"], "insert");
    EXPECT_EQ(closing["id_integracao"], 2103);
    EXPECT_EQ(closing["dados"]["numero_op"], 2103);
    EXPECT_EQ(closing["dados"]["id_linha_producao"], 102);
    // The service keeps what it took, one file per request.
    const QStringList kept = QDir(store_.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].endsWith(QLatin1String("-ordemproducao-POST-200.json"))) << kept[0].toStdString();
    EXPECT_EQ(readJson(store_.filePath(kept[0]).toStdString()), closing);
    EXPECT_EQ(log(), (pcp::test::Rows{{"OrdemProducao", kConcluida, "INCLUSÃO", "2103", "0"}}));
    EXPECT_EQ(screen_->B_Fechar->text(), QStringLiteral("&Reabrir"));

    clickClose(kReabrir);
    EXPECT_EQ(program(), "(f,)");
    EXPECT_EQ(committed(kClosingTables), before);
    ASSERT_EQ(requests(), (std::vector<std::string>{"POST ordemproducao 200", "POST ordemproducao 200"}));
    const json reopening = body(1);
    EXPECT_EQ(reopening["operacao"], "delete");
    EXPECT_EQ(reopening["id_integracao"], 2103);
    EXPECT_EQ(reopening["dados"], closing["dados"]);
    EXPECT_EQ(log(), (pcp::test::Rows{{"OrdemProducao", kConcluida, "INCLUSÃO", "2103", "0"},
                                      {"OrdemProducao", kConcluida, "EXCLUSÃO", "2103", "0"}}));
    EXPECT_EQ(screen_->B_Fechar->text(), QStringLiteral("&Fechar"));
}

// Whatever keeps the service from taking the document, the program stays open, the user reads
// why, and the console has the exchange still to resolve.
TEST_F(ClosingServiceTest, APostNotTakenLeavesTheProgramOpen) {
    const int nobody = pcp::test::freePort();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message; // after "Erro ao comunicar com o WebHooks \r"; %1 the document's URL
        std::string situacao;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"refused",
         [&] { answer(200, R"({"status":"Erro","message":"Produto 1 sem cadastro no ERP"})"); },
         QStringLiteral("Produto 1 sem cadastro no ERP"),
         "Integração Pendente (Cliente)",
         {"POST ordemproducao 200"}},
        {"an HTTP error",
         [&] { answer(500, R"({"status":"Erro","message":"Banco indisponível"})"); },
         QStringLiteral(R"({"status":"Erro","message":"Banco indisponível"})"),
         "Integração Pendente (Servidor)",
         {"POST ordemproducao 500"}},
        {"stopped",
         [&] {
             sql("UPDATE telva_mat.integracao_api SET url = 'http://127.0.0.1:" + std::to_string(nobody) +
                 "/webhooks/'");
         },
         QStringLiteral("Conexão recusada: o serviço de integração (%1) não está no ar."),
         "Conexão Recusada (Servidor não está online)",
         {}},
        {"silent",
         [&] {
             qputenv("PCP_HTTP_TIMEOUT", "0.5");
             answer(200, R"({"status":"OK","message":"tarde"})", 30000);
         },
         QStringLiteral("Tempo esgotado: o serviço de integração (%1) não respondeu em 0.5 segundos."),
         "Tempo Esgotado (Servidor não respondeu)",
         {}}, // the service still holds the request when the client gives up

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string before = committed(kClosingTables);
        c.prepare();
        const std::string url = committed("select url from telva_mat.integracao_api") + "ordemproducao";
        clickClose(kFechar, {kErroWebHooks + (c.message.contains(QLatin1String("%1"))
                                                  ? c.message.arg(QString::fromStdString(url))
                                                  : c.message)});
        EXPECT_EQ(program(), "(f,)");
        EXPECT_EQ(committed(kClosingTables), before);
        EXPECT_EQ(log(), (pcp::test::Rows{{"OrdemProducao", c.situacao, "INCLUSÃO", "2103", "1"}}));
        EXPECT_EQ(screen_->B_Fechar->text(), QStringLiteral("&Fechar"));
        EXPECT_EQ(requests(), c.requests);
    }
}

// A program that weighed a product of a composition, as the composed product or as one of its
// materials, posts its reclassification before its production order.
TEST_F(ClosingServiceTest, CompositionsPostTheReclassificationFirst) {
    struct Case {
        const char* name;
        int weighed; // the product weighed in the program
        const char* composition;
        json item;
    };
    const Case cases[] = {
        {"the composed product", 1, "(1, 500)",
         json::parse(R"({"codigo_produto_origem":500,"codigo_almoxarifado_origem":10,"id_endereco_origem":" ",
                         "codigo_produto_destino":1,"codigo_almoxarifado_destino":10,"id_endereco_destino":" ",
                         "quantidade":1,"peso":12.5})")},
        {"a material of the composition", 2, "(1, 501)",
         json::parse(R"({"codigo_produto_origem":501,"codigo_almoxarifado_origem":10,"id_endereco_origem":" ",
                         "codigo_produto_destino":1,"codigo_almoxarifado_destino":10,"id_endereco_destino":" ",
                         "quantidade":1,"peso":12.5})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string weighed = std::to_string(c.weighed);
        sql("UPDATE telva_ven.produto SET codigo_almoxarifado = 10 WHERE sequencial_produto = 1;"
            "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto)"
            " VALUES (601, 2103, " +
            weighed +
            ");"
            "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento)"
            " VALUES (601, 12.5, current_date);"
            "INSERT INTO telva_ven.composicao (sequencial_produto, codigo_material) VALUES " +
            c.composition +
            ";"
            "INSERT INTO telva_mat.movimentacao_estoque (codigo_empresa, id_tabela_pcp, sequencial_produto,"
            " codigo_almoxarifado, classificacao, peso, data_movimento)"
            " VALUES (1, 2103, 1, 10, 'R', 12.5, current_date)");
        clickClose(kFechar);
        EXPECT_EQ(program(), "(t,PLANEJADOR1)");
        ASSERT_EQ(requests(),
                  (std::vector<std::string>{"POST reclassificacao 200", "POST ordemproducao 200"}));
        const json reclassificacao = body(0);
        EXPECT_EQ(pcp::test::schemaViolations(schema("reclassificacao"), reclassificacao),
                  std::vector<std::string>{});
        EXPECT_EQ(reclassificacao["operacao"], "insert");
        EXPECT_EQ(reclassificacao["id_integracao"], 2103);
        EXPECT_EQ(reclassificacao["dados"]["documento"], "EP2103");
        EXPECT_EQ(reclassificacao["dados"]["itens"], json::array({c.item}));
        EXPECT_EQ(log(), (pcp::test::Rows{{"Reclassificacao", kConcluida, "INCLUSÃO", "2103", "0"},
                                          {"OrdemProducao", kConcluida, "INCLUSÃO", "2103", "0"}}));
    }
}

// Answers every question Yes and counts the errors shown: a fault sweep cannot know at which
// step a failure stops the command.
class RespondeSim : public platform::ui::MessageService {
public:
    RespondeSim() : previous_(platform::ui::setMessageService(this)) {}
    ~RespondeSim() override { platform::ui::setMessageService(previous_); }
    int show(const platform::ui::Message& m) override {
        if (m.kind == MessageKind::Error)
            ++erros;
        else
            EXPECT_EQ(m.kind, MessageKind::Confirmation) << m.text.toStdString();
        return m.kind == MessageKind::Confirmation ? platform::ui::mrYes : platform::ui::mrOk;
    }
    int erros = 0;

private:
    platform::ui::MessageService* previous_;
};

// "&Fechar" through the library's own client, for a program that posts its reclassification
// and its production order, with each statement of the shared session failing in turn: the
// program is as before, the user is told, and the documents the service took net to nothing
// (a document taken is followed by its opposite).
TEST_F(ClosingServiceTest, EveryStatementOfTheClosingMayFailWithoutLeavingADocumentBehind) {
    const char* composicao =
        "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto)"
        " VALUES (601, 2103, 1);"
        "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento)"
        " VALUES (601, 12.5, current_date);"
        "INSERT INTO telva_ven.composicao (sequencial_produto, codigo_material) VALUES (1, 500);"
        "INSERT INTO telva_mat.movimentacao_estoque (codigo_empresa, id_tabela_pcp, sequencial_produto,"
        " codigo_almoxarifado, classificacao, peso, data_movimento)"
        " VALUES (1, 2103, 1, 10, 'R', 12.5, current_date);"
        "DELETE FROM telva.log_telva";
    RespondeSim respostas;
    pcp::test::SavePath path;
    path.prepare = [&] {
        TearDown();
        SetUp();
        sql(composicao);
        auto& q = screen_->MainTable;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_PCP"), 2103.0));
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONADO")).setValue(1);
        q.post();
    };
    path.snapshot = [&] {
        // Each kind of document the service took, inclusions less exclusions.
        std::map<std::string, int> liquido;
        for (const auto& r : service_->received()) {
            if (r.status != 200) continue;
            const json b = json::parse(r.body);
            liquido[r.path.substr(r.path.rfind('/') + 1)] += b["operacao"] == "insert" ? 1 : -1;
        }
        std::string documentos;
        for (const auto& [caminho, n] : liquido)
            if (n != 0) documentos += caminho + " " + std::to_string(n) + ";";
        // The closing's moment left out: a run that goes through without its audit entry closes
        // at another second than the counting run.
        return committed(
                   "select string_agg(x, E'\\n' order by x) from ("
                   "  select 'programa ' || row(t.id_tabela_pcp, t.situacao, t.data_fechamento is not null,"
                   "                            t.usuario_fechamento)::text x from telva_pcp.tabela_pcp t"
                   "  union all select 'custo ' || row(c.id_tabela_pcp, c.tipo, c.codigo_material,"
                   "                                   c.quantidade)::text from "
                   "telva_cst.custo_ordem_producao c"
                   "  union all select 'estoque ' || row(s.*)::text from telva_mat.saldo_estoque s) u") +
               "\n" + documentos + "\nauditoria " + committed("select count(*) from telva.log_telva");
    };
    // A failing audit insert is swallowed by design: the closing goes through without its entry.
    int semEntrada = 0;
    path.swallowed = [](const std::string& after, const std::string& saved) {
        const std::string com = "auditoria 1";
        return saved.size() > com.size() && saved.compare(saved.size() - com.size(), com.size(), com) == 0 &&
               after == saved.substr(0, saved.size() - com.size()) + "auditoria 0";
    };
    path.swallowedRuns = &semEntrada;
    path.save = [&] {
        const int erros = respostas.erros;
        screen_->B_Fechar->click();
        EXPECT_FALSE(db_.inTransaction());
        return respostas.erros > erros;
    };
    // Every statement of the shared session from the click to the commit: the caption's read,
    // the program's state, the audit entry, the routine, the inputs without stock, the resources
    // and the composition, what the posts read there, and the commit.
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), 15);
    EXPECT_EQ(semEntrada, 1) << "only the audit insert is swallowed";
}

// The reclassification was taken but the production order was not: the closing does not
// happen, so the service is sent the reclassification's undoing.
TEST_F(ClosingServiceTest, AProductionOrderNotTakenUndoesTheReclassification) {
    sql("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto)"
        " VALUES (601, 2103, 1);"
        "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento)"
        " VALUES (601, 12.5, current_date);"
        "INSERT INTO telva_ven.composicao (sequencial_produto, codigo_material) VALUES (1, 500);"
        "INSERT INTO telva_mat.movimentacao_estoque (codigo_empresa, id_tabela_pcp, sequencial_produto,"
        " codigo_almoxarifado, classificacao, peso, data_movimento)"
        " VALUES (1, 2103, 1, 10, 'R', 12.5, current_date);"
        // The service knows no such document.
        "UPDATE telva_mat.integracao_recurso SET stored_procedure = 'ordem_producao_v0'"
        " WHERE nome_recurso = 'OrdemProducao'");
    const std::string before = committed(kClosingTables);
    const std::string notFound =
        R"({"status":"Erro","message":"Recurso não encontrado: /webhooks/ordem_producao_v0."})";
    clickClose(kFechar, {kErroWebHooks + QString::fromStdString(notFound) + u'\r' +
                         QStringLiteral("O documento de estorno (D) foi enviado ao serviço de integração.")});
    EXPECT_EQ(program(), "(f,)");
    EXPECT_EQ(committed(kClosingTables), before);
    ASSERT_EQ(requests(), (std::vector<std::string>{"POST reclassificacao 200", "POST ordem_producao_v0 404",
                                                    "POST reclassificacao 200"}));
    EXPECT_EQ(body(2)["operacao"], "delete");
    EXPECT_EQ(body(2)["dados"], body(0)["dados"]);
}

} // namespace
