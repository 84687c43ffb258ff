// The production-order and reclassification documents over the demo plant: each compared
// member by member with the document written out by hand, checked against its published
// schema and example, and posted through a scripted integration client (what is sent, what is
// logged, which text comes back).
#include "integration/canal_integracao.h"
#include "integration/conexao.h"
#include "integration/ordem_producao.h"
#include "integration/reclassificacao.h"
#include "platform/db/database.h"
#include "tests/integration/json_schema_check.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

using nlohmann::ordered_json;
using pcp::DocumentoOrdemProducao;
using pcp::DocumentoReclassificacao;

namespace {

namespace fs = std::filesystem;

// Throws with the path when the file can't be opened, so a missing schema or script is reported as
// such and not as a JSON or SQL error on empty text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built from the source directory fixed at compile time, so the tests find the documents whatever
// directory they are run from.
const fs::path kDocs = fs::path(PCP_SOURCE_DIR) / "docs" / "integration";

// The demo plant, loaded once into this suite's database.
void loadDemo(PGconn* conn) {
    std::vector<fs::path> files;
    // Takes just the scripts whose whole name is two digits, an underscore and a .sql ending;
    // other files in the directory are passed over.
    for (const auto& entry : fs::directory_iterator(fs::path(PCP_SOURCE_DIR) / "database" / "demo"))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"([0-9]{2}_.*\.sql)")))
            files.push_back(entry.path());
    // A directory is listed in no particular order. Sorting by path makes the two-digit prefix the
    // load order, so 02_ runs before 10_ and rows can refer to those of earlier scripts.
    std::sort(files.begin(), files.end());
    // One transaction around the scripts: current_date is fixed at its start, so rows dated
    // relative to it agree even if loading passes midnight, as long as no script commits by
    // itself.
    pcp::test::execSql(conn, "BEGIN");
    for (const auto& f : files)
        pcp::test::execSql(conn, readFile(f));
    pcp::test::execSql(conn, "COMMIT");
}

// An integration client that answers as scripted and records what it was asked.
class CanalRoteirizado : public pcp::CanalIntegracao {
public:
    explicit CanalRoteirizado(platform::db::Database& db) : db_(db) {}
    // Counts how often the code under test asks for the database, which lets a test show that it
    // was not asked for at all.
    platform::db::Database& Conexao() override {
        ++sessoes;
        return db_;
    }
    // The question is noted before it is answered, so it is on record even when the answer is no.
    bool RecursoHabilitado(const QString& api, const QString& recurso) override {
        consultas << api + QLatin1Char('/') + recurso;
        return habilitado;
    }
    // The service name is the resource in lower case: OrdemProducao becomes ordemproducao, the
    // name the tests expect in the posts and the logs.
    QString RetornaNomeServico(const QString&, const QString& recurso) override { return recurso.toLower(); }
    QString RequestJson(const QString& api, const QString& operacao, const QString& servico,
                        const QString& chave, const nlohmann::ordered_json& json, int& status,
                        const QString& metodoLog, const QString& retorno) override {
        // Recorded before the scripted failure, so a post that throws still counts as an attempt
        // and its document can be examined. In that case status is left as the caller set it.
        envios.push_back({api, operacao, servico, chave, metodoLog, retorno, json});
        if (!falha.empty()) throw std::runtime_error(falha);
        status = 200;
        return resposta;
    }
    void GravaLogIntegracao(const QString& servico, int operacao, int status, const QString& chave,
                            const QString& request, const QString& answer, const QString& identificador,
                            const QString& api, const QString& mensagem) override {
        logs.push_back({servico, operacao, status, chave, request, answer, identificador, api, mensagem});
    }

    // Filled by position in RequestJson, with json moved to the end. Six of the members are
    // strings, so a changed order would still compile and put values under the wrong names.
    struct Envio {
        QString api, operacao, servico, chave, metodoLog, retorno;
        ordered_json json;
    };
    // Filled by position in the order of GravaLogIntegracao's parameters; both have to change
    // together.
    struct Log {
        QString servico;
        int operacao, status;
        QString chave, request, answer, identificador, api, mensagem;
    };
    bool habilitado = true;
    QString resposta = QStringLiteral("OK");
    // Empty means the client answers with resposta and status 200; any other text is thrown as the
    // error of the exchange.
    std::string falha;
    int sessoes = 0;
    QStringList consultas;
    std::vector<Envio> envios;
    std::vector<Log> logs;

private:
    platform::db::Database& db_;
};

// The demo plant is loaded once per suite, and the tests share that one connection, each through a
// db_ of its own. The builders return an envelope that is compared with a handwritten one, with
// the schema and, for two documents, with the published example; the Post functions run against
// CanalRoteirizado, whose records are then examined. Tests that need further rows insert them
// after BEGIN and end with ROLLBACK, so the others still find the plain demo.
class DocumentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Ownership passes from the smart pointer to the static raw pointer, so the connection
        // outlives the single tests; TearDownTestSuite has to close it with PQfinish.
        conn_ = pcp::test::connect().release();
        loadDemo(conn_);
        // The day is asked of the server because the demo's dates come from its clock, which may
        // be on another date than the client's near midnight. It is read once, just after loading,
        // and stays the reference for the suite.
        hoje_ = QDate::fromString(QString::fromStdString(pcp::test::queryValue(conn_, "SELECT current_date")),
                                  Qt::ISODate);
    }
    static void TearDownTestSuite() {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    void SetUp() override { db_.attach(conn_); }
    void TearDown() override {
        // An ASSERT that fails leaves the test before its own ROLLBACK. The connection is shared,
        // so a transaction still open here has to be undone or its rows would be seen by the next
        // test.
        if (db_.inTransaction()) db_.rollback();
        db_.detach();
    }

    // A day of the demo, relative to the day it was loaded.
    static std::string dia(int dias, const char* hora = "00:00:00") {
        // The time is appended as plain text after the ISO date: if the demo was loaded on
        // 2025-11-05, dia(-2) is "2025-11-03 00:00:00" and dia(-2, "17:30:00") is "2025-11-03
        // 17:30:00".
        return hoje_.addDays(dias).toString(Qt::ISODate).toStdString() + " " + hora;
    }
    static ordered_json schema(const char* file) { return ordered_json::parse(readFile(kDocs / file)); }

    // Dates as days from the document's own reference date, so a document built on any day
    // compares with the published example.
    static ordered_json relativo(ordered_json doc, const std::string& referencia) {
        // The first ten characters are the date, so a reference with or without a time gives the
        // same base. With base 2025-11-05, "2025-11-03 17:30:00" turns into "D-2 17:30:00" and the
        // base day itself into "D0".
        const QDate base = QDate::fromString(QString::fromStdString(referencia.substr(0, 10)), Qt::ISODate);
        // Anchored at the start, so only strings that begin with a date are rewritten; a text such
        // as "EP810001" stays as it is. The time is kept as the second capture and still has to
        // match.
        static const QRegularExpression data(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(.*)$)"));
        // Held in a std::function so that it can call itself for nested members. It changes values
        // in place, which is harmless to the caller because doc was taken by value.
        std::function<void(ordered_json&)> walk = [&](ordered_json& v) {
            if (v.is_string()) {
                const auto m = data.match(QString::fromStdString(v.get<std::string>()));
                if (m.hasMatch())
                    v = "D" + std::to_string(base.daysTo(QDate::fromString(m.captured(1), Qt::ISODate))) +
                        m.captured(2).toStdString();
            }
            // Objects and arrays are walked alike, since iterating an object yields its values;
            // keys are never touched.
            if (v.is_structured())
                for (auto& child : v)
                    walk(child);
        };
        walk(doc);
        return doc;
    }

    // Compares the built example with the published one; PCP_UPDATE_EXAMPLES=1 rewrites it.
    static void confereExemplo(const ordered_json& documento, const char* file, const std::string& refBuilt,
                               const char* refMember) {
        const fs::path path = kDocs / file;
        // The presence of the variable decides, whatever its value. The file is then overwritten
        // with the document just built and nothing is compared in that run.
        if (std::getenv("PCP_UPDATE_EXAMPLES")) {
            std::ofstream(path) << documento.dump(2) << "\n";
            return;
        }
        const ordered_json exemplo = ordered_json::parse(readFile(path));
        // Each side is counted from its own reference date, the example's taken from its
        // refMember. An example written months ago therefore still matches, while a changed
        // distance between two dates does not.
        EXPECT_EQ(relativo(exemplo, exemplo["dados"][refMember].get<std::string>()).dump(2),
                  relativo(documento, refBuilt).dump(2))
            << file << " no longer shows what the demo program sends";
    }

    static void membroAMembro(const ordered_json& atual, const ordered_json& esperado) {
        // A failed ASSERT returns from this helper only, and the calling test goes on with its
        // next check.
        ASSERT_TRUE(atual.is_object() && atual.contains("dados"));
        // Members are compared one at a time first so that a failure names the member and prints a
        // short difference. A missing one shows up as "<absent>" and doesn't throw.
        const ordered_json& dados = atual.at("dados");
        for (auto it = esperado["dados"].begin(); it != esperado["dados"].end(); ++it)
            EXPECT_EQ(dados.value(it.key(), ordered_json("<absent>")).dump(2), it.value().dump(2))
                << "member " << it.key();
        // then the whole, members in order
        EXPECT_EQ(atual.dump(2), esperado.dump(2));
    }

    static PGconn* conn_;
    static QDate hoje_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
};

PGconn* DocumentsTest::conn_ = nullptr;
QDate DocumentsTest::hoje_;

TEST_F(DocumentsTest, ProductionOrderOfTheDemoDeboningProgram) {
    // Kept apart because its two entries appear twice in the document, as materia_prima and again
    // at the head of consumo_consolidado.
    const ordered_json mp = ordered_json::array({
        {{"codigo", 4001},
         {"quantidade", 2},
         {"peso", 534.6},
         {"almoxarifado", 101},
         {"tipo", "M"},
         {"id_processo", nullptr}},
        {{"codigo", 4002},
         {"quantidade", 1},
         {"peso", 352},
         {"almoxarifado", 103},
         {"tipo", "M"},
         {"id_processo", 1}},
    });
    const ordered_json esperado = {
        {"documento", "OP"},
        {"operacao", "update"},
        {"id_integracao", 810001},
        {"dados",
         {{"codigo_empresa", 1},
          {"id_linha_producao", 2},
          {"numero_op", 810001},
          {"data_programacao", dia(-2)},
          {"data_producao", dia(-2, "17:30:00")},
          {"origem", "D"},
          {"operacao", "P"},
          {"materia_prima", mp},
          {"insumos_gerais",
           {{{"codigo", 9001},
             {"quantidade", 40},
             {"almoxarifado", 104},
             {"tipo", "I"},
             {"id_processo", nullptr}},
            {{"codigo", 9002},
             {"quantidade", 50},
             {"almoxarifado", 104},
             {"tipo", "I"},
             {"id_processo", nullptr}}}},
          {"produtos",
           {{{"produto", 1001},
             {"quantidade", 5},
             {"peso", 100},
             {"almoxarifado", 101},
             {"id_processo", 1},
             {"insumos_produto",
              {{{"codigo", 9001}, {"quantidade", 12}, {"almoxarifado", 104}, {"tipo", "E"}},
               {{"codigo", 9004}, {"quantidade", 60}, {"almoxarifado", 104}, {"tipo", "E"}}}}},
            // the leftover trimmings weighed, then the manual deboning's complementary and
            // standard-yield products: (352 - 162.5 - 15.84) / 1 and 352 x 4.5 %
            {{"produto", 1020}, {"quantidade", 1}, {"peso", 12.5}, {"almoxarifado", 101}, {"id_processo", 1}},
            {{"produto", 1020},
             {"quantidade", 1},
             {"peso", 173.66},
             {"almoxarifado", 101},
             {"id_processo", nullptr}},
            {{"produto", 8101},
             {"quantidade", 1},
             {"peso", 15.84},
             {"almoxarifado", 101},
             {"id_processo", nullptr}},
            {{"produto", 1002},
             {"quantidade", 3},
             {"peso", 56},
             {"almoxarifado", 103},
             {"id_processo", 2},
             {"insumos_produto",
              {{{"codigo", 9002}, {"quantidade", 30}, {"almoxarifado", 104}, {"tipo", "E"}}}}}}},
          {"consumo_consolidado",
           {mp[0],
            mp[1],
            {{"codigo", 9001},
             {"quantidade", 40},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "I"},
             {"id_processo", nullptr}},
            {{"codigo", 9002},
             {"quantidade", 50},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "I"},
             {"id_processo", nullptr}},
            {{"codigo", 9001},
             {"quantidade", 12},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "E"},
             {"id_processo", nullptr}},
            {{"codigo", 9002},
             {"quantidade", 30},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "E"},
             {"id_processo", nullptr}},
            // discarded: not among the product's inputs, but consumed
            {{"codigo", 9003},
             {"quantidade", 1.5},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "E"},
             {"id_processo", nullptr}},
            {{"codigo", 9004},
             {"quantidade", 60},
             {"peso", nullptr},
             {"almoxarifado", 104},
             {"tipo", "E"},
             {"id_processo", nullptr}}}}}},
    };

    // The counter keeps running for the database object, so only the difference around the call
    // says what building the document cost.
    const quint64 antes = db_.roundTrips();
    const DocumentoOrdemProducao doc = pcp::MontaOrdemProducao(db_, 810001, QStringLiteral("update"));
    EXPECT_EQ(db_.roundTrips() - antes, 1u) << "the whole document in one round trip";
    ASSERT_EQ(doc.situacao, DocumentoOrdemProducao::Situacao::Pronto);
    membroAMembro(doc.envelope, esperado);
    // Compared with an empty list, not tested for emptiness, so that a failure prints the
    // violations themselves.
    EXPECT_EQ(pcp::test::schemaViolations(schema("ordem_producao.schema.json"), doc.envelope),
              std::vector<std::string>{});
    // The program's scheduled day is the reference on both sides, so data_programacao reads as D0
    // and data_producao as D0 with its time.
    confereExemplo(doc.envelope, "ordem_producao.example.json", dia(-2), "data_programacao");
}

TEST_F(DocumentsTest, RawMaterialOfSlaughterAndOfExternalProcessing) {
    pcp::test::execSql(conn_, "BEGIN");
    // Sent over the same connection that db_ uses, so the builder sees these rows although they
    // are never committed. The slaughter program has no column naming its lots; the common date,
    // 100 days ahead, ties them together. Heads add up per species: 30 + 25 = 55 for the first, 10
    // for the second. Remittance items add up per material: 9001 has two items weighing 100 + 20 =
    // 120.
    pcp::test::execSql(
        conn_,
        // a slaughter program: the heads penned for its day's lots, by species (no weight)
        "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
        "data_programacao,"
        " situacao, origem, operacao) VALUES (819010, 1, 1, current_date + 100, 'A', 'M', 'P');"
        "INSERT INTO telva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_especie_gado)"
        " VALUES (819010, 1, 1), (819011, 1, 2);"
        "INSERT INTO telva_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate,"
        " id_ordem_compra_gado)"
        " VALUES (819010, 1, 9901, current_date + 100, 819010), (819011, 1, 9902, current_date + 100, "
        "819011);"
        "INSERT INTO telva_pec.curral (id_curral, codigo_empresa, numero)"
        " VALUES (819001, 1, '91'), (819002, 1, '92'), (819003, 1, '93');"
        "INSERT INTO telva_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)"
        " VALUES (819010, 819001, 30), (819010, 819002, 25), (819011, 819003, 10);"
        // an external-processing program: its remittance's items, and what came back
        "INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)"
        " VALUES (819, 1, 'Beneficiamento externo', 'B');"
        "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
        "data_programacao,"
        " situacao, origem, operacao) VALUES (819011, 1, 819, current_date, 'C', 'B', 'P');"
        "INSERT INTO telva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, data_emissao)"
        " VALUES (819011, 1, 7001, current_date);"
        "INSERT INTO telva_mat.item_nota_saida (sequencial_nota_saida, codigo_material, quantidade)"
        " VALUES (819011, 9001, 100), (819011, 9001, 20), (819011, 1020, 50.5);"
        "INSERT INTO telva_pcp.tabela_pcp_rem_beneficiamento (id_tabela_pcp, sequencial_nota_saida)"
        " VALUES (819011, 819011);"
        "INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, codigo_empresa, sequencial_produto,"
        " quantidade_produzida, id_idioma) VALUES (819011, 1, 10, 80, 1)");
    // Type M and a null id_processo are common to these raw materials. The weight is passed as
    // JSON so that it can be null for the slaughter case.
    auto mp = [](int codigo, int quantidade, const ordered_json& peso, int almoxarifado) {
        return ordered_json{{"codigo", codigo}, {"quantidade", quantidade},
                            {"peso", peso},     {"almoxarifado", almoxarifado},
                            {"tipo", "M"},      {"id_processo", nullptr}};
    };
    struct Case {
        qint64 id;
        // nullptr in produtos stands for a document without that member, as in the slaughter
        // program.
        ordered_json materiaPrima, produtos;
    };
    const Case cases[] = {
        {819010, {mp(4001, 55, nullptr, 101), mp(4004, 10, nullptr, 101)}, nullptr},
        {819011,
         {mp(1020, 1, 50.5, 101), mp(9001, 2, 120, 104)},
         {{{"produto", 1020},
           {"quantidade", 1},
           {"peso", 80},
           {"almoxarifado", 101},
           {"id_processo", nullptr}}}},
    };
    for (const Case& c : cases) {
        const DocumentoOrdemProducao doc = pcp::MontaOrdemProducao(db_, c.id, QStringLiteral("insert"));
        ASSERT_EQ(doc.situacao, DocumentoOrdemProducao::Situacao::Pronto) << c.id;
        const ordered_json& dados = doc.envelope["dados"];
        EXPECT_EQ(dados.value("materia_prima", ordered_json()).dump(2), c.materiaPrima.dump(2)) << c.id;
        // value() puts null in place of a missing member, which is how the slaughter program's
        // absent products meet the expected nullptr.
        EXPECT_EQ(dados.value("produtos", ordered_json()).dump(2), c.produtos.dump(2)) << c.id;
        EXPECT_EQ(pcp::test::schemaViolations(schema("ordem_producao.schema.json"), doc.envelope),
                  std::vector<std::string>{});
    }
    // Takes back the inserted rows, so later tests may reuse the 819 range of ids and find the
    // demo's own programs unchanged.
    pcp::test::execSql(conn_, "ROLLBACK");
}

TEST_F(DocumentsTest, ReclassificationOfEachKind) {
    // Origin and destination share one warehouse argument because these cases change the product
    // and not the place. The address members hold a single space, which is neither null nor an
    // empty string.
    auto item = [](int origem, int almox, int destino, const ordered_json& quantidade,
                   const ordered_json& peso) {
        return ordered_json{{"codigo_produto_origem", origem},
                            {"codigo_almoxarifado_origem", almox},
                            {"id_endereco_origem", " "},
                            {"codigo_produto_destino", destino},
                            {"codigo_almoxarifado_destino", almox},
                            {"id_endereco_destino", " "},
                            {"quantidade", quantidade},
                            {"peso", peso}};
    };
    struct Case {
        const char* tipo;
        qint64 id;
        std::string data, documento;
        ordered_json itens;
    };
    // What an id refers to depends on the kind: 810001 is used by three of them for different
    // records. The document text differs as well: EP and OP are put before the id, NF gives NE and
    // the id, and FAT gives ROM with a number that is not the id. The FAT date carries midnight,
    // the others a time of day.
    const Case cases[] = {
        // the deboning program's picanha, cut from the quarters it weighed
        {"EP", 810001, dia(-5, "08:15:00"), "EP810001", {item(4002, 101, 1001, 2, 100)}},
        // trimmings reclassified from rump steak; the lot that stayed rump steak is no item
        {"OP", 810002, dia(-1, "07:40:00"), "OP810002", {item(1004, 101, 1020, 3, 46)}},
        // barbecue kits received: from each material of the composition
        {"NF",
         810001,
         dia(-3, "09:30:00"),
         "NE810001",
         {item(1001, 101, 8102, 0.5, 25), item(1020, 101, 8102, 1.5, 25)}},
        // sirloin shipped from the rump steak's stock
        {"FAT", 810001, dia(-5), "ROM3120", {item(1002, 103, 1003, 2, 37.5)}},
    };
    for (const Case& c : cases) {
        // Adds the kind to failure messages, including those raised inside membroAMembro, where
        // the line alone would not tell which case failed.
        SCOPED_TRACE(c.tipo);
        const DocumentoReclassificacao doc =
            pcp::MontaReclassificacao(db_, c.id, QString::fromLatin1(c.tipo), QStringLiteral("insert"));
        ASSERT_EQ(doc.situacao, DocumentoReclassificacao::Situacao::Pronto);
        const ordered_json esperado = {
            {"documento", "Reclassificacao"},
            {"operacao", "insert"},
            {"id_integracao", c.id},
            {"dados",
             {{"codigo_empresa", 1}, {"data", c.data}, {"documento", c.documento}, {"itens", c.itens}}},
        };
        membroAMembro(doc.envelope, esperado);
        EXPECT_EQ(pcp::test::schemaViolations(schema("reclassificacao.schema.json"), doc.envelope),
                  std::vector<std::string>{});
        // The published example is that of a goods receipt, so only this case may compare with it
        // or, when updating, rewrite it.
        if (std::string(c.tipo) == "NF")
            confereExemplo(doc.envelope, "reclassificacao.example.json", c.data, "data");
    }
}

TEST_F(DocumentsTest, SchemasRefuseWhatTheDocumentsNeverHold) {
    const DocumentoOrdemProducao doc = pcp::MontaOrdemProducao(db_, 810001, QStringLiteral("insert"));
    // Three copies of one built document, each spoiled in a single way, so that every reported
    // violation can be traced to its change.
    ordered_json semId = doc.envelope, extra = doc.envelope, origem = doc.envelope;
    semId.erase("id_integracao");
    extra["dados"]["produtos"][0]["lote"] = 1;
    // E is the process type of the sausage line, whose programs are not sent as production orders,
    // so the schema has no place for it as origem.
    origem["dados"]["origem"] = "E";
    const ordered_json s = schema("ordem_producao.schema.json");
    // A violation starts with the path of the place at fault: "/" is the root, and array elements
    // are given by index from 0, as in produtos/0.
    EXPECT_EQ(pcp::test::schemaViolations(s, semId),
              std::vector<std::string>{"/: falta o campo \"id_integracao\""});
    EXPECT_EQ(pcp::test::schemaViolations(s, extra),
              std::vector<std::string>{"/dados/produtos/0/lote: campo não previsto"});
    // Only the number of violations is fixed here, which leaves the wording for a refused value
    // free to change.
    EXPECT_EQ(pcp::test::schemaViolations(s, origem).size(), 1u);
}

TEST_F(DocumentsTest, PostSendsTheDocumentAndAnswersWhatTheServiceSaid) {
    CanalRoteirizado canal(db_);
    // The U reaches the client as metodoLog and turns into "update" in the document, while the
    // client's own operation stays I. The three are checked apart below because they are easily
    // confused.
    EXPECT_EQ(pcp::TOrdem_Producao::Post_Ordem_Producao(canal, QStringLiteral("810001"), QStringLiteral("U"),
                                                        QStringLiteral("N")),
              "OK");
    ASSERT_EQ(canal.envios.size(), 1u);
    // Valid only until the next post: that one appends to envios and may move its elements, so the
    // second exchange is reached by index further down.
    const auto& envio = canal.envios[0];
    EXPECT_EQ(envio.api, "BrevandoWebhooks");
    EXPECT_EQ(envio.operacao, "I") << "always a POST";
    EXPECT_EQ(envio.servico, "ordemproducao");
    EXPECT_EQ(envio.chave, "810001");
    EXPECT_EQ(envio.metodoLog, "U");
    EXPECT_EQ(envio.retorno, "N");
    EXPECT_EQ(envio.json["operacao"], "update");
    EXPECT_TRUE(canal.logs.empty()) << "the client logs the exchange itself";

    // From here on the client throws. The error must not leave the Post function; its text comes
    // back as the result, where the caller would otherwise find the service's answer.
    canal.falha = "Conexão recusada";
    EXPECT_EQ(pcp::TReclassificacao::Post_Reclassificacao(canal, db_, QStringLiteral("810001"),
                                                          QStringLiteral("I"), QStringLiteral("EP"),
                                                          QStringLiteral("N")),
              "Conexão recusada");
    // Two entries, since the failed attempt was recorded before the client threw.
    ASSERT_EQ(canal.envios.size(), 2u);
    EXPECT_EQ(canal.envios[1].servico, "reclassificacao");
    EXPECT_EQ(canal.envios[1].json["documento"], "Reclassificacao");
}

TEST_F(DocumentsTest, IneligibleProgramIsOkWithNothingSentAndTheReasonLogged) {
    // a program of the sausage line (process type E), ended today
    pcp::test::execSql(conn_, "BEGIN");
    pcp::test::execSql(conn_,
                       "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao,"
                       " data_programacao, situacao, origem, operacao) VALUES"
                       " (819001, 1, 6, current_date, 'C', 'E', 'P')");
    struct Case {
        const char* id;
        const char* motivo;
    };
    // The two programs are refused for different reasons, the first for its operation and the
    // second for the process type of its line. The reason is compared in full, with the id in it.
    const Case cases[] = {
        {"810002",
         "Ordem de Produção 810002 não enviada: programa de reclassificação (operação \"C\"), que segue "
         "como reclassificação."},
        {"819001", "Ordem de Produção 819001 não enviada: linha de tipo de processo \"E\" (embutidos)."},
    };
    for (const Case& c : cases) {
        // A new client per case, so the single log entry expected below can't come from the case
        // before.
        CanalRoteirizado canal(db_);
        // The caller gets the same "OK" as after a successful post; only the log entry tells that
        // nothing went out. D is passed so that the logged operation, 3, shows the code was taken
        // from this argument.
        EXPECT_EQ(pcp::TOrdem_Producao::Post_Ordem_Producao(canal, QString::fromLatin1(c.id),
                                                            QStringLiteral("D"), QStringLiteral("N")),
                  "OK")
            << c.id;
        EXPECT_TRUE(canal.envios.empty()) << c.id;
        ASSERT_EQ(canal.logs.size(), 1u) << c.id;
        const auto& log = canal.logs[0];
        EXPECT_EQ(log.servico, "ordemproducao");
        EXPECT_EQ(log.operacao, 3) << "the operation of the closing (D)";
        EXPECT_EQ(log.status, pcp::TConexao::StatusNaoEnviado) << "nothing was sent: no exchange to conclude";
        EXPECT_EQ(log.chave, QString::fromLatin1(c.id));
        EXPECT_EQ(log.api, "BrevandoWebhooks");
        EXPECT_EQ(log.mensagem, QString::fromUtf8(c.motivo));
    }
    pcp::test::execSql(conn_, "ROLLBACK");
}

TEST_F(DocumentsTest, MissingProgramKeepsTheNotFoundMessage) {
    // An unknown number, a text that is no number and an empty id take the same path. The message
    // repeats the id as given, so for the empty one it ends in a space.
    const char* ids[] = {"999999999", "abc", ""};
    for (const char* id : ids) {
        CanalRoteirizado canal(db_);
        EXPECT_EQ(pcp::TOrdem_Producao::Post_Ordem_Producao(canal, QString::fromLatin1(id),
                                                            QStringLiteral("I"), QStringLiteral("N")),
                  QStringLiteral("Não foi localizado a Ordem de Produção ") + QString::fromLatin1(id));
        EXPECT_TRUE(canal.envios.empty());
        // Unlike a program that exists but is not eligible, one that isn't found leaves no log
        // entry; the returned message is the only trace.
        EXPECT_TRUE(canal.logs.empty());
    }
}

TEST_F(DocumentsTest, ReclassificationWithoutItemsOrWithoutDocument) {
    // a reclassification program whose only lot stays in the production order's product
    pcp::test::execSql(conn_, "BEGIN");
    // The order and its lot both name product 4, so nothing changes product and the program yields
    // no item.
    pcp::test::execSql(
        conn_,
        "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
        "data_programacao,"
        " situacao, origem, operacao) VALUES (819002, 1, 2, current_date, 'A', 'P', 'C');"
        "INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade)"
        " VALUES (819002, 1, 4, 10);"
        "INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, sequencial_produto, peso,"
        " codigo_almoxarifado) VALUES (1, 819002, 4, 10, 101)");
    struct Case {
        const char* id;
        const char* tipo;
        QString resultado;
    };
    // Two outcomes are kept apart: a reclassification program that exists but has no item returns
    // a message, while an id for which the kind has no document returns "OK". An id that is not a
    // number, such as x, belongs to the second group, whereas a production order would answer that
    // it was not found.
    const Case cases[] = {
        {"819002", "OP",
         QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: 819002")},
        {"810001", "OP", QStringLiteral("OK")}, // not a reclassification program: nothing to post
        {"810002", "EP", QStringLiteral("OK")}, // no weighing of a product in a composition
        {"x", "NF", QStringLiteral("OK")},
    };
    for (const Case& c : cases) {
        CanalRoteirizado canal(db_);
        EXPECT_EQ(pcp::TReclassificacao::Post_Reclassificacao(
                      canal, db_, QString::fromLatin1(c.id), QStringLiteral("I"), QString::fromLatin1(c.tipo),
                      QStringLiteral("N")),
                  c.resultado)
            << c.tipo << " " << c.id;
        // Holds for both outcomes: neither the message nor the "OK" is the answer of a service.
        EXPECT_TRUE(canal.envios.empty());
    }
    pcp::test::execSql(conn_, "ROLLBACK");
}

TEST_F(DocumentsTest, ResourceNotRegisteredIsOkWithNothingReadSentOrLogged) {
    CanalRoteirizado canal(db_);
    // With the resource switched off the id no longer matters; 810001 would otherwise be posted,
    // as the test of the posts shows.
    canal.habilitado = false;
    EXPECT_EQ(pcp::TOrdem_Producao::Post_Ordem_Producao(canal, QStringLiteral("810001"), QStringLiteral("I"),
                                                        QStringLiteral("N")),
              "OK");
    EXPECT_EQ(pcp::TReclassificacao::Post_Reclassificacao(canal, db_, QStringLiteral("810001"),
                                                          QStringLiteral("I"), QStringLiteral("EP"),
                                                          QStringLiteral("N")),
              "OK");
    // Each Post asks exactly once, under the same API name and with its own resource, and in the
    // order of the calls above.
    EXPECT_EQ(canal.consultas, QStringList({QStringLiteral("BrevandoWebhooks/OrdemProducao"),
                                            QStringLiteral("BrevandoWebhooks/Reclassificacao")}));
    // The check of the resource comes before the client's database is asked for, so a plant
    // without the integration pays for no session.
    EXPECT_EQ(canal.sessoes, 0);
    EXPECT_TRUE(canal.envios.empty());
    EXPECT_TRUE(canal.logs.empty());
}

} // namespace
