// The production program tables as the screens use them: who may write them, the opening date
// the database stamps, the keys that keep rows consistent, the time-history routines the list
// calls per row, the theoretical consumption from the technical sheets, and the demo plant.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

using namespace pcp::test;
using namespace pcp::test::db;
using Rows = std::vector<std::string>;

namespace {

// Companies 81 and 82 and keys from 8101 on keep clear of the rows of the other tests in this database.
const char* const kCadastros = R"sql(
insert into telva_fis.empresa (codigo_empresa, razao_social, uf, sif) values
    (81, 'Frigorífico Teste Programação', 'RS', 8181), (82, 'Frigorífico Teste Filial', 'SC', 8282)
    on conflict do nothing;
insert into telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica, utiliza_producao_encomenda,
                                  finaliza_ordem_automatico, dias_limite_prod_retroativa) values
    (81, 1, 0, 1, 5), (82, 0, 1, 0, 3) on conflict do nothing;
insert into telva_mat.unidade_medida values ('KG', 'Quilograma'), ('UN', 'Unidade') on conflict do nothing;
insert into telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values
    (8102, 81, 'Insumos teste') on conflict do nothing;
insert into telva_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa) values
    (8107, 'Presuntaria teste', 81) on conflict do nothing;
insert into telva_pcp.processo (id_processo, descricao) values (8101, 'Cozimento'), (8102, 'Embalagem')
    on conflict do nothing;
insert into telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                      codigo_almoxarifado_insumo, codigo_objeto_custo, controlar_insumo) values
    (8101, 81, 'Desossa Teste', 1, 'D', null, null, 0),
    (8102, 81, 'Presuntaria Teste', 1, 'I', 8102, 8107, 1),
    (8103, 82, 'Tendal Teste', 1, 'T', null, null, 0),
    (8104, 81, 'Linha Desativada Teste', 0, 'E', null, null, 0),
    (8105, 81, 'Desossa Lista Teste', 1, 'D', null, null, 0)
    on conflict do nothing;
insert into telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia) values
    (8102, 8101, 1), (8102, 8102, 2) on conflict do nothing;
insert into telva_pcp.usuario_linha_producao (usuario, id_linha_producao) values
    ('PLANEJADOR1', 8101), ('PLANEJADOR1', 8102), ('PLANEJADOR1', 8103), ('PLANEJADOR1', 8104), ('PLANEJADOR1', 8105),
    ('PLANEJADOR2', 8103) on conflict do nothing;
insert into telva_rh.funcionario (id_funcionario, nome, codigo_empresa, username, encerrar_ordem_producao) values
    (8101, 'Planejador Um', 81, 'PLANEJADOR1', 1), (8102, 'Planejador Dois', 82, 'PLANEJADOR2', 0)
    on conflict do nothing;
insert into telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total, tipo_processo) values
    (8101, 8101, 'Traseiro teste', 95, 70, 'D'), (8102, 8102, 'Presunto teste', 10, 90, 'I')
    on conflict do nothing;
insert into telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) values
    (8101, 'Pernil teste', 'KG', 'P'), (8102, 'Presunto teste', 'KG', 'P'), (8103, 'Salsicha teste', 'KG', 'P'),
    (8111, 'Sal teste', 'KG', 'I'), (8112, 'Caixa teste', 'UN', 'E'), (8113, 'Fosfato teste', 'KG', 'I'),
    (8119, 'Insumo antigo teste', 'KG', 'I') on conflict do nothing;
insert into telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, fator) values
    (8101, 'Salmoura teste', 'C', 50), (8102, 'Presunto teste', 'P', 100), (8103, 'Presunto exportação teste', 'P', 100)
    on conflict do nothing;
-- per 100 kg of ham: 110 kg of raw material (not an input), 2 kg of salt (1 + 1 more under a
-- group), 10 boxes, 20 kg of brine taking 5 kg of phosphate per 50 kg
insert into telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo,
                                          codigo_material, id_ficha_tecnica_componente, quantidade, especie) values
    (81011, 8101, null, 'M', 8113, null, 5, 'I'),
    (81021, 8102, null, 'M', 8101, null, 110, 'M'),
    (81022, 8102, null, 'M', 8111, null, 1, 'I'),
    (81023, 8102, null, 'G', null, null, 0, null),
    (81024, 8102, 81023, 'M', 8111, null, 1, 'I'),
    (81025, 8102, 81023, 'M', 8112, null, 10, 'E'),
    (81026, 8102, null, 'C', null, 8101, 20, null),
    (81031, 8103, null, 'M', 8111, null, 4, 'I')
    on conflict do nothing;
insert into telva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida,
                               id_ficha_tecnica, peso_liquido) values
    (8101, 810001, 'Pernil teste', 8101, 'KG', null, 20),
    (8102, 810002, 'Presunto teste', 8102, 'KG', 8102, 10),
    (8103, 810003, 'Salsicha teste', 8103, 'KG', null, 5)
    on conflict do nothing;
insert into telva_pec.destino_abate (id_destino_abate, sigla, descricao) values (8101, 'TST', 'Destino teste')
    on conflict do nothing;
insert into telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_destino_abate) values
    (8101, 81, 'Contrato teste', 8101) on conflict do nothing;
insert into telva_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade,
                                        id_ficha_tecnica) values
    (8101, 8101, 8102, 1000, 8103) on conflict do nothing;
)sql";

// The browse screen's write statements for a program, as carried over; :name parameters become
// the values of the case.
const char* const kInsertPrograma = R"sql(
insert /*PRG# 7173*/ into TELVA_PCP.TABELA_PCP
  (ID_TABELA_PCP, SITUACAO, PRIORIDADE, ORIGEM, DESCRICAO, OPERACAO, JUSTIFICATIVA_REPROCESSO,
   DATA_ENCERRAMENTO, FINALIZA_ORDEM_AUTOMATICO, DATA_PROGRAMACAO, ID_FAMILIA, QUANTIDADE,
   ID_LINHA_PRODUCAO, CODIGO_EMPRESA, LOTE_ABATE_ETIQUETA, TURNO1, TURNO2, TURNO3, TURNO4,
   ID_ENTIDADE_TERCEIRA, ID_RECEPCAO_PRODUTO, PRODUCAO_CONJUNTA, ATIVA_ENTRADA, ATIVA_SAIDA, LIBERADO)
values
  ($1, 'A', 1, 'P', 'Desossa de traseiros', 'P', null,
   to_timestamp(null, 'DD/MM/YYYY HH24:MI:SS'), 1, '15/12/2026', 8101, 0,
   8101, 81, 0, 0, 0, 0, 0,
   null, null, 0, 0, 0, 0)
)sql";

// Common ground of the schema tests: registry rows loaded once per suite, an administrator
// connection per test, and program ids from the database sequence. The tests send no BEGIN, so
// what they write stays in the database. Running them again works because the registry inserts
// skip existing rows, the sequence moves on, and the tests with fixed program ids (8101 to 8112,
// 8201 to 8208, 8301 to 8306) first delete the programs of their range. A new test with fixed ids
// needs a range of its own.
class ProductionSchema : public ::testing::Test {
protected:
    // Because of "on conflict do nothing", an edited value in kCadastros does not reach a database
    // that already holds the row; the change shows only where the row is inserted anew. Within
    // kCadastros, parents such as companies, lines and materials come before the rows that name
    // them. Keep that order when adding rows, so that a foreign key finds its parent.
    static void SetUpTestSuite() {
        auto admin = connect();
        execSql(admin.get(), kCadastros);
    }
    // GoogleTest builds a new fixture object for each test, so admin_ is not shared between tests.
    // The company permissions are written here, before a test opens its planner session;
    // PlannerReadsTheProgramList depends on them, because its line query keeps only companies
    // found in telva.empresas_permitidas.
    void SetUp() override {
        admin_ = connect();
        // Other suites of this database rewrite the permitted companies before each of their tests.
        execSql(admin_.get(), "insert into telva.usuario_empresa (usuario, codigo_empresa) values"
                              " ('PLANEJADOR1', 81), ('PLANEJADOR1', 82), ('PLANEJADOR2', 82)"
                              " on conflict do nothing");
    }
    // A fresh program id from the sequence, as the screen takes it.
    std::string novoPrograma(PGconn* c) {
        // The caller's own session draws the number, so the planner tests also need the
        // application role's right to use the sequence. The id stays text because it is spliced
        // into SQL. A later failure does not give the number back: a refused insert leaves a gap,
        // and the same id can still be used by the next statement.
        return queryValue(c, "SELECT nextval('telva_pcp.sq_tabela_pcp') SEQUENCIAL");
    }
    PgConnPtr admin_;
};

// A superuser connection to another database of the cluster.
PgConnPtr connectDb(const std::string& dbname) {
    // PQconnectdb returns an object even when the connection fails, so the pointer is owned before
    // the status is looked at. The error message is read from that same object, and the owner then
    // releases it while the exception leaves the function.
    PgConnPtr c(PQconnectdb(conninfo({}, dbname).c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    // libpq prints server notices to stderr by default. DROP DATABASE IF EXISTS raises one
    // whenever the database is not there, which is the normal case for the demo test, so the
    // processor swallows them. Errors are not affected, since they arrive through the result
    // status.
    PQsetNoticeProcessor(
        c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

// Puts the program id into the statement text, because failure() takes plain SQL without
// parameters. With id 42, "where ID_TABELA_PCP = $1" becomes "where ID_TABELA_PCP = 42", and SQL
// without $1 comes back unchanged. The statement is taken by value, so the shared text of
// kInsertPrograma can serve several tests.
std::string comId(std::string sql, const std::string& id) {
    // The search starts from the beginning after each replacement, so the loop ends only if id
    // does not itself contain $1; the ids passed here are sequence numbers. A placeholder such as
    // $10 would also match on its first two characters, so the statements keep to $1 alone.
    for (size_t p; (p = sql.find("$1")) != std::string::npos;)
        sql.replace(p, 2, id);
    return sql;
}

} // namespace

// kInsertPrograma does not name DATA_ABERTURA, so a value found there afterwards can only come
// from the database. The test brackets the insert between two readings of telva.sysdate() in the
// same session and expects the stamp to lie between them.
TEST_F(ProductionSchema, OpeningDateIsStampedByTheDatabaseOnInsert) {
    auto planner = plannerSession("planejador1");
    const std::string id = novoPrograma(planner.get());
    const std::string antes = queryValue(planner.get(), "select telva.sysdate()");
    // An assertion that ends the test: without the row, the checks below would have no opening
    // date to cut into pieces or to compare.
    ASSERT_EQ(failure(planner.get(), comId(kInsertPrograma, id)), "");
    const std::string depois = queryValue(planner.get(), "select telva.sysdate()");

    // The text is expected in ISO form, such as 2026-12-15 17:30:00. The last check of this test
    // rebuilds the day-first form from its positions: substr(8, 2) gives 15, substr(5, 2) gives
    // 12, substr(0, 4) gives 2026 and substr(10) gives the blank and the time, together 15/12/2026
    // 17:30:00.
    const std::string abertura = queryValue(
        planner.get(), "select data_abertura from telva_pcp.tabela_pcp where id_tabela_pcp = " + id);
    // Ten characters of date, one blank and eight of time make 19; a fraction of a second would
    // make the text longer.
    EXPECT_EQ(abertura.size(), 19u) << "whole seconds: " << abertura;
    // The server compares, so the values are ordered as timestamps and not as text. BETWEEN
    // includes both ends, which matters when all three readings fall in the same second. The
    // bounds need the same whole-second resolution as the stamp: a fraction in antes could place
    // it after a stamp of the same second. The text format of a true boolean is "t".
    EXPECT_EQ(queryValue(planner.get(),
                         "select '" + abertura + "'::timestamp between '" + antes + "' and '" + depois + "'"),
              "t")
        << antes << " <= " << abertura << " <= " << depois;
    // The list shows it as text, day first.
    EXPECT_EQ(queryValue(planner.get(), "select to_char(data_abertura, 'DD/MM/YYYY HH24:MI:SS') from "
                                        "telva_pcp.tabela_pcp where id_tabela_pcp = " +
                                            id),
              abertura.substr(8, 2) + "/" + abertura.substr(5, 2) + "/" + abertura.substr(0, 4) +
                  abertura.substr(10));
}

// Uses two sessions of the same login, one of which has not run SET ROLE, so the difference in
// outcome comes from the role and not from the user. The session with the role then takes one
// program through its whole life, and the administrator checks what is left after the deletion.
TEST_F(ProductionSchema, PlannerWritesProgramsOnlyAfterSetRole) {
    auto withoutRole = connect("planejador1");
    auto planner = plannerSession("planejador1");
    // One id serves both sessions. The insert refused below stores nothing, so the first statement
    // of the list can still use the number.
    const std::string id = novoPrograma(planner.get());
    // Only "permission denied" is looked for, without the kind of object, so a refusal at the
    // schema counts as well as one at the table. The match needs the server's messages in English.
    EXPECT_NE(failure(withoutRole.get(), comId(kInsertPrograma, id)).find("permission denied"),
              std::string::npos);

    // The program's life as the screens write it, from creation to deletion.
    const std::string statements[] = {
        comId(kInsertPrograma, id),
        "update /*PRG# 7173*/ TELVA_PCP.TABELA_PCP set SITUACAO = 'A', PRIORIDADE = 2, DESCRICAO = 'Desossa "
        "alterada',"
        " DATA_ENCERRAMENTO = to_timestamp('15/12/2026 17:30:00', 'DD/MM/YYYY HH24:MI:SS'), QUANTIDADE = 120,"
        " TURNO1 = 1 where ID_TABELA_PCP = $1",
        "insert into telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, "
        "sequencial_produto,"
        " situacao, quantidade_produzir, tipo_unidade_medida, id_processo)"
        " values (nextval('telva_pcp.sq_item_tabela_pcp'), $1, 81, 8101, 'A', 999999999, 'P', 8101)",
        "update telva_pcp.item_tabela_pcp set situacao = 'C' where id_tabela_pcp = $1 and situacao <> 'C'",
        "insert into telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade, "
        "data, usuario)"
        " values (nextval('telva_pcp.sq_ordem_producao'), $1, 81, 120, '15/12/2026', telva.usuario())",
        "insert into telva_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, "
        "sequencial_produto,"
        " codigo_material, origem, especie, codigo_almoxarifado)"
        " values (nextval('telva_pcp.sq_item_tabela_pcp_insumo'), $1, 8101, 8112, 'M', 'E', 8102)",
        "insert into telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)"
        " values ($1, telva.sysdate(), 'A')",
        "update telva_pcp.historico_horas_tabela_pcp set data_fim = telva.sysdate(), usuario_fim = "
        "trim(telva.usuario()),"
        " situacao = 'P' where id_tabela_pcp = $1 and data_fim is null and usuario_fim is null",
        "insert into telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, "
        "data_encerramento,"
        " usuario_encerramento, tipo_encerramento)"
        " values (nextval('telva_pcp.sq_tabela_pcp_encerramento'), $1, telva.sysdate(), telva.usuario(), "
        "'F')",
        "UPDATE TELVA_PCP.TABELA_PCP SET DATA_FINALIZACAO_CONSUMO = telva.sysdate()::date,"
        " USUARIO_FINALIZACAO_CONSUMO = telva.usuario() WHERE ID_TABELA_PCP = $1",
        "UPDATE TELVA_PCP.TABELA_PCP SET LIBERADO = 1, DATA_LIBERADO = telva.sysdate(), USUARIO_LIBERADO = "
        "telva.usuario()"
        " WHERE ID_TABELA_PCP = $1",
        "insert into telva_pcp.tabela_pcp_liberacao (id_tabela_pcp_liberacao, id_tabela_pcp, data, usuario,"
        " estacao_trabalho, liberado)"
        " values (nextval('telva_pcp.sq_tabela_pcp_liberacao'), $1, telva.sysdate(), telva.usuario(), "
        "'ESTACAO', 1)",
        "insert into telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, "
        "id_linha_producao,"
        " data_programacao, id_familia, data_criacao, usuario_criacao)"
        " values (nextval('telva_pcp.sq_tabela_pcp_mae'), 81, 'OP Mãe teste', 8101, '15/12/2026', 8101,"
        " telva.sysdate(), telva.usuario())",
        "UPDATE TELVA_PCP.TABELA_PCP SET ID_TABELA_PCP_MAE = currval('telva_pcp.sq_tabela_pcp_mae')"
        " WHERE ID_TABELA_PCP = $1",
        "UPDATE TELVA_PCP.TABELA_PCP SET ID_TABELA_PCP_MAE = null WHERE ID_TABELA_PCP = $1",
        "delete from telva_pcp.tabela_pcp_mae where id_tabela_pcp_mae = "
        "currval('telva_pcp.sq_tabela_pcp_mae')",
        "delete /*PRG# 7173*/ from TELVA_PCP.TABELA_PCP where ID_TABELA_PCP = $1",
    };
    // The order is part of the test. Each statement builds on earlier ones: the history row is
    // opened before it is closed, and the program lets go of its mother order before that order is
    // deleted. All must run in the planner's session, because currval only knows a number drawn by
    // nextval in the same session. An empty failure() means that the server accepted the
    // statement; an UPDATE that matches no row gives the same result.
    for (const auto& sql : statements)
        EXPECT_EQ(failure(planner.get(), comId(sql, id)), "") << sql;

    // The program took what only describes it along; nothing of it is left.
    for (const char* table :
         {"item_tabela_pcp", "ordem_producao", "item_tabela_pcp_insumo", "historico_horas_tabela_pcp",
          "tabela_pcp_encerramento", "tabela_pcp_liberacao"})
        EXPECT_EQ(queryValue(admin_.get(), std::string("select count(*) from telva_pcp.") + table +
                                               " where id_tabela_pcp = " + id),
                  "0")
            << table;
}

// The application role reads the registry but may not change it.
TEST_F(ProductionSchema, ApplicationRoleCannotChangeTheRegistry) {
    // Some of these have no WHERE clause and would hit every row of the shared registry if the
    // right were ever granted to the role. As long as it is not, the server refuses them before it
    // touches a row. The same holds for the lote_entrada insert: the missing privilege is reported
    // before a constraint on the null program could be.
    const Rows statements = {
        "insert into telva_pcp.linha_producao (codigo_empresa, descricao, tipo_processo) values (81, 'x', "
        "'D')",
        "update telva_pcp.familia set peso_medio = 1",
        "update telva_pcp.parametros set usa_ordem_producao_generica = 1",
        "delete from telva_pcp.usuario_linha_producao",
        "update telva_rh.funcionario set encerrar_ordem_producao = 1",
        "insert into telva_pcp.lote_entrada (id_tabela_pcp, peso) values (null, 1)",
        "delete from telva_pcp.ficha_tecnica_item",
        "update telva_ven.produto set descricao = 'x'",
    };
    // The session has taken the application role, so the refusals speak of that role's rights. A
    // bare login would be a different test, as the one above shows.
    auto planner = plannerSession("planejador1");
    // "for table" is part of the match on purpose: a role without access to the schema would be
    // told "permission denied for schema", and the test would then no longer show that the role
    // can see the table but not write it. libpq puts two blanks after the severity, so both belong
    // to the text.
    for (const auto& sql : statements)
        EXPECT_NE(failure(planner.get(), sql).find("ERROR:  permission denied for table"), std::string::npos)
            << sql;
}

// Breaks one key or check at a time and identifies it by the constraint name in the server's
// message. It then passes two of the messages to telva.pkg_erro__mensagem_erro to compare the
// sentence the user gets, once for a missing parent and once for a row still in use.
TEST_F(ProductionSchema, KeysRefuseRowsWithoutTheirRelatedRow) {
    auto planner = plannerSession("planejador1");
    // A real program is needed so that the cases with $1 fail on the one reference they break and
    // not on the program itself.
    const std::string id = novoPrograma(planner.get());
    ASSERT_EQ(failure(planner.get(), comId(kInsertPrograma, id)), "");
    // One refused statement and the constraint that has to refuse it. The name alone is stored;
    // the quotes around it are added when the message is searched.
    struct Case {
        std::string sql;
        const char* constraint;
    };
    // 9999999 and company 9999 must stay unused as keys, otherwise a case would succeed. The last
    // two cases break check constraints instead of foreign keys, with situacao 'Z' and liberado 2.
    // A new case has to fill the columns its table requires: not-null and check errors are raised
    // before foreign keys are looked at and would hide the constraint under test.
    const Case cases[] = {
        {"insert into telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto) values (9999999, 8101)",
         "fk_item_tabela_pcp_tabela_pcp"},
        {"insert into telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto) values ($1, 9999999)",
         "fk_item_tabela_pcp_produto"},
        {"insert into telva_pcp.ordem_producao (id_tabela_pcp, id_procedencia) values ($1, 9999999)",
         "fk_ordem_producao_procedencia"},
        {"insert into telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material) values ($1, 9999999)",
         "fk_item_tabela_pcp_insumo_mat"},
        {"insert into telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)"
         " values (9999999, telva.sysdate(), 'A')",
         "fk_historico_horas_tabela_pcp"},
        {"insert into telva_pcp.tabela_pcp_encerramento (id_tabela_pcp, data_encerramento, tipo_encerramento)"
         " values (9999999, telva.sysdate(), 'E')",
         "fk_tabela_pcp_encerramento_pcp"},
        {"update telva_pcp.tabela_pcp set id_linha_producao = 9999999 where id_tabela_pcp = $1",
         "fk_tabela_pcp_linha"},
        {"update telva_pcp.tabela_pcp set codigo_empresa = 9999 where id_tabela_pcp = $1",
         "fk_tabela_pcp_empresa"},
        {"update telva_pcp.tabela_pcp set id_tabela_pcp_mae = 9999999 where id_tabela_pcp = $1",
         "fk_tabela_pcp_mae"},
        {"update telva_pcp.tabela_pcp set id_ordem_venda = 9999999 where id_tabela_pcp = $1",
         "fk_tabela_pcp_ordem_venda"},
        {"update telva_pcp.tabela_pcp set situacao = 'Z' where id_tabela_pcp = $1", "ck_tabela_pcp_situacao"},
        {"update telva_pcp.tabela_pcp set liberado = 2 where id_tabela_pcp = $1", "ck_tabela_pcp_liberado"},
    };
    // Each statement runs in a transaction of its own, so a refusal undoes only itself. The
    // program keeps its valid values, and the next case starts from the same row.
    for (const auto& tc : cases) {
        const std::string error = failure(planner.get(), comId(tc.sql, id));
        // The search includes both quotes, so a longer constraint name that merely begins or ends
        // with the expected one does not match. A statement that succeeds returns an empty text,
        // in which nothing is found, so that fails the case too.
        EXPECT_NE(error.find(std::string("constraint \"") + tc.constraint + "\""), std::string::npos)
            << tc.sql << "\n"
            << error;
    }
    // What the user reads for an orphan item.
    const std::string error = failure(
        planner.get(),
        "insert into telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto) values (9999999, 8101)");
    // The error text is handed back to the server between $$ marks, so the quotes it contains need
    // no escaping; this works as long as the text itself contains no $$. The expected sentence
    // names the parent table and the key value, both taken from this one message.
    EXPECT_EQ(queryValue(planner.get(), "select telva.pkg_erro__mensagem_erro($$" + error + "$$)"),
              "Registro relacionado não encontrado em TABELA_PCP (ID_TABELA_PCP = 9999999).");
    // Production already weighed keeps its program from being deleted.
    execSql(admin_.get(), "insert into telva_pcp.lote_entrada (id_tabela_pcp, peso) values (" + id + ", 20)");
    // The inner failure() runs first, while the outer query is being put together, and its text
    // becomes the argument. The production entry was written through admin_ because the
    // application role may not insert into lote_entrada. Unlike the items, orders and history of
    // the previous life-cycle test, such an entry does not go along with its program but blocks
    // the deletion, so program and entry both remain in the database.
    EXPECT_EQ(queryValue(
                  planner.get(),
                  "select telva.pkg_erro__mensagem_erro($$" +
                      failure(planner.get(), "delete from telva_pcp.tabela_pcp where id_tabela_pcp = " + id) +
                      "$$)"),
              "Registro não pode ser excluído nem alterado: está sendo utilizado em LOTE_ENTRADA.");
}

// The history situation and the production situation of a program, for each shape of its
// time history. Fixture: programs 8100 + n of the industrialised test line.
TEST_F(ProductionSchema, HistoryRoutinesReadTheTimeHistory) {
    // A case is spliced into SQL as text: programa supplies three values of the program row, while
    // historico and lotes are complete VALUES lists. An empty list means that no row of that kind
    // is inserted at all.
    struct Case {
        int n;
        const char* programa;  // situacao, data_encerramento, data_fechamento
        const char* historico; // rows (data_inicio, data_fim, situacao) or empty
        const char* lotes;     // production entries (cancelado) or empty
        // Empty stands for no situation. libpq returns an empty string for NULL, so the comparison
        // below accepts a null as well as an empty text.
        const char* situacaoHistorico;
        const char* situacaoTabelaPcp;
        // Printed with a mismatch, since the number of a case alone says little.
        const char* why;
    };
    // Neighbouring cases differ in one point. Cases 2 and 3 have the same program with one entry,
    // and only cancelado 0 or 1 moves the result from Iniciada to Programada. In case 7 both
    // intervals are closed, so the history reads P although the last row says E. In case 8
    // intervals from 05:00 and 06:00 are both open, and the later one gives S. Cases 9 and 11
    // differ in the closing date, which turns Encerrada into Fechada.
    const Case cases[] = {
        {1, "'A', null, null", "", "", "", "Programada", "nothing happened yet"},
        {2, "'A', null, null", "", "(0)", "", "Iniciada",
         "production weighed without switching entry and exit"},
        {3, "'A', null, null", "", "(1)", "", "Programada", "a cancelled entry is no production"},
        {4, "'A', null, null", "('2026-12-15 05:00', null, 'A')", "", "A", "Iniciada", "entry and exit on"},
        {5, "'A', null, null",
         "('2026-12-15 05:00', '2026-12-15 09:00', 'A'), ('2026-12-15 10:00', null, 'E')", "", "E",
         "Iniciada", "entry on after a pause"},
        {6, "'A', null, null", "('2026-12-15 05:00', null, 'S')", "(0)", "S", "Iniciada", "exit on"},
        {7, "'A', null, null",
         "('2026-12-15 05:00', '2026-12-15 09:00', 'A'), ('2026-12-15 10:00', '2026-12-15 11:00', 'E')",
         "(0)", "P", "Finalizada", "every interval closed"},
        {8, "'A', null, null", "('2026-12-15 05:00', null, 'A'), ('2026-12-15 06:00', null, 'S')", "", "S",
         "Iniciada", "the latest open interval counts"},
        {9, "'C', '2026-12-15 17:00', null", "('2026-12-15 05:00', '2026-12-15 17:00', 'P')", "(0)", "P",
         "Encerrada", "ended"},
        {10, "'C', null, null", "", "", "", "Encerrada", "concluded without an end date"},
        {11, "'C', '2026-12-14 17:00', '2026-12-15 09:00'", "('2026-12-14 05:00', '2026-12-14 17:00', 'P')",
         "", "P", "Fechada", "finally closed"},
        {12, "'X', null, null", "", "", "", "Cancelada", "cancelled"},
    };
    // The whole fixture is written before anything is read, through admin_, because the
    // application role may not write lote_entrada.
    for (const auto& tc : cases) {
        const std::string id = std::to_string(8100 + tc.n);
        // Makes the test repeatable with fixed ids; case 4, for instance, always uses program
        // 8104. The production entries go first, since they would keep the program from being
        // deleted. The old history rows need no statement of their own because they go with the
        // program.
        std::string sql =
            "delete from telva_pcp.lote_entrada where id_tabela_pcp = " + id +
            "; delete from telva_pcp.tabela_pcp where id_tabela_pcp = " + id +
            "; insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao,"
            " origem, data_programacao, situacao, data_encerramento, data_fechamento) values (" +
            id + ", 81, 8102, 'I', '2026-12-15', " + tc.programa + ");";
        // Without the test for an empty text, the statement would end in "values )" and fail to
        // parse. The casts are needed because the dates in a VALUES list are plain text, and a
        // column holding nothing but null, as in case 4, is taken for text too.
        if (*tc.historico)
            sql += "insert into telva_pcp.historico_horas_tabela_pcp (data_inicio, data_fim, situacao, "
                   "id_tabela_pcp)"
                   " select h.i::timestamp, h.f::timestamp, h.s, " +
                   id + " from (values " + tc.historico + ") h(i, f, s);";
        // "(0)" becomes one entry of weight 20 that is not cancelled, and "(1)" the same entry
        // cancelled.
        if (*tc.lotes)
            sql += "insert into telva_pcp.lote_entrada (id_tabela_pcp, producao, peso, cancelado) select " +
                   id + ", 1, 20, c from (values " + tc.lotes + ") l(c);";
        execSql(admin_.get(), sql);
    }

    // From here on the planner reads, so the test also covers the application role's right to call
    // both routines and what they need to read.
    auto planner = plannerSession("planejador1");
    for (const auto& tc : cases) {
        const std::string id = std::to_string(8100 + tc.n);
        // Both routines are called in one statement and cut to 1 and 30 characters, exactly as the
        // list query further down does. run() is used instead of column() because two columns are
        // needed.
        auto r = run(planner.get(),
                     "select substr(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(" + id +
                         "), 1, 1), substr(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(" +
                         id + "), 1, 30)");
        // Stops before the values are read: a failed result has no row 0 to take them from.
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        // The expectation is wrapped in std::string so that the contents are compared; two char
        // pointers would be compared by address.
        EXPECT_EQ(PQgetvalue(r.get(), 0, 0), std::string(tc.situacaoHistorico)) << tc.why;
        EXPECT_EQ(PQgetvalue(r.get(), 0, 1), std::string(tc.situacaoTabelaPcp)) << tc.why;
    }
    // coalesce turns a null into the word null, so here, unlike in the cases above, a null can be
    // told from an empty text. Without it, a single null would also make the whole concatenation
    // null.
    EXPECT_EQ(queryValue(planner.get(),
                         "select coalesce(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico("
                         "9999999), 'null') || '|' || coalesce(telva_pcp."
                         "pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(9999999), 'null')"),
              "null|null")
        << "an unknown program has neither";
}

// Theoretical consumption of company 81's day 15/12/2026. Programs (items: product, quantity to
// produce, what was produced) on the input-controlled line 8102 unless said otherwise:
//   8201  ham: 1000 to produce, three 100 kg entries and a cancelled one; ham: unlimited, 50
//         typed by hand; sausage without sheet. Holds a hand-added box input (real consumption
//         7) and an input the sheet no longer gives (theoretical 99).
//   8202  ham of the sales order whose line names the export sheet (4 kg of salt per 100): 200 typed
//   8203..8208  same ham (60 typed) but excluded: deboning line that does not control inputs,
//         finally closed, consumption finished, reclassification, another day, another company.
TEST_F(ProductionSchema, TheoreticalConsumptionFollowsTheTechnicalSheets) {
    // Rebuilds the eight programs on each run, production entries first because they block the
    // deletion of their program. The second item insert gives the excluded programs 8203 to 8208
    // the same ham item, 60 kg typed. If one of them were wrongly included, 60 x 2/100 = 1.2 kg of
    // salt would appear as an extra row. One entry of program 8201 has a null cancelado and is
    // expected to count as not cancelled.
    execSql(admin_.get(), R"sql(
delete from telva_pcp.lote_entrada where id_tabela_pcp between 8201 and 8208;
delete from telva_pcp.tabela_pcp where id_tabela_pcp between 8201 and 8208;
insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, origem,
                                  operacao, id_ordem_venda, data_fechamento, data_finalizacao_consumo) values
    (8201, 81, 8102, '2026-12-15', 'I', 'P', null, null, null),
    (8202, 81, 8102, '2026-12-15', 'I', 'P', 8101, null, null),
    (8203, 81, 8101, '2026-12-15', 'P', 'P', null, null, null),
    (8204, 81, 8102, '2026-12-15', 'I', 'P', null, '2026-12-15 18:00', null),
    (8205, 81, 8102, '2026-12-15', 'I', 'P', null, null, '2026-12-15'),
    (8206, 81, 8102, '2026-12-15', 'I', 'C', null, null, null),
    (8207, 81, 8102, '2026-12-16', 'I', 'P', null, null, null),
    (8208, 82, 8102, '2026-12-15', 'I', 'P', null, null, null);
insert into telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir,
                                       tipo_unidade_medida, quantidade_produzida) values
    (82011, 8201, 8102, 1000, 'P', null),
    (82012, 8201, 8102, 999999999, 'P', 50),
    (82013, 8201, 8103, 500, 'P', 40),
    (82021, 8202, 8102, 300, 'P', 200);
insert into telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade_produzir, tipo_unidade_medida,
                                       quantidade_produzida)
select t, 8102, 100, 'P', 60 from generate_series(8203, 8208) t;
insert into telva_pcp.lote_entrada (id_tabela_pcp, id_item_tabela_pcp, producao, peso, cancelado) values
    (8201, 82011, 1, 100, 0), (8201, 82011, 1, 100, 0), (8201, 82011, 1, 100, null), (8201, 82011, 1, 100, 1);
insert into telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, sequencial_produto, codigo_material, consumo_teorico,
                                              consumo_real, origem, especie) values
    (8201, 8102, 8112, 0, 7, 'M', 'E'),
    (8201, 8102, 8119, 99, 0, 'A', 'I');
)sql");
    // The argument carries a time of day, while the programs are dated without one. The expected
    // rows therefore need the routine to select by day, not by the exact moment.
    const std::string consumo =
        "select telva_pcp.pkg_ficha_tecnica__consumo_teorico(81, '15/12/2026 14:30:00')";
    // Folds each row into one line of text, so a mismatch shows the complete row. trim_scale drops
    // trailing zeros, which makes 7.000 read as 7. The nullable warehouse and cost object need
    // coalesce, since one null would make the line null. The sort by program and material fixes
    // the positions that expected and again rely on, and the id range takes in the excluded
    // programs as well.
    const std::string inputs =
        "select i.id_tabela_pcp || ' ' || i.sequencial_produto || ' ' || i.codigo_material || ' ' || "
        "i.origem || ' '"
        " || trim_scale(i.consumo_teorico) || ' ' || trim_scale(i.consumo_previsto) || ' ' || "
        "trim_scale(i.consumo_real)"
        " || ' ' || i.especie || ' ' || i.requisicao || ' ' || coalesce(i.codigo_almoxarifado::text, '-') || "
        "' '"
        " || coalesce(i.codigo_objeto_custo::text, '-') from telva_pcp.item_tabela_pcp_insumo i"
        " where i.id_tabela_pcp between 8201 and 8208 order by i.id_tabela_pcp, i.codigo_material";
    // program product material origin theoretical planned real kind requisition warehouse cost-object
    const Rows expected = {
        "8201 8102 8111 A 7 20 0 I 1 8102 8107", // 350 kg x 2/100 salt
        "8201 8102 8112 M 35 0 7 E 0 - -",       // 350 x 10/100 boxes; the hand-added row keeps its real 7
        "8201 8102 8113 A 7 20 0 I 1 8102 8107", // 350 x 20/100 brine x 5/50 phosphate
        "8201 8102 8119 A 0 0 0 I 0 - -",        // the sheet no longer gives it
        "8202 8102 8111 A 8 12 0 I 1 8102 8107", // 200 x 4/100 by the sales order's sheet
    };

    auto planner = plannerSession("planejador1");
    // The routine is called for its effect, so only its success is looked at. It must have
    // finished before the rows are read.
    ASSERT_EQ(failure(planner.get(), consumo), "");
    // Compares the full list, so a missing row, an additional one and a duplicate all fail, not
    // just a wrong amount.
    EXPECT_EQ(column(planner.get(), inputs), expected);
    // Generated rows must carry the login that ran the routine, not the role it has taken. The
    // distinct aggregate collapses the rows to one name, and a second user would show up after a
    // comma. Material 8119 is left out because the administrator inserted that row. The name is
    // expected in upper case although the session logs in as planejador1.
    EXPECT_EQ(queryValue(planner.get(),
                         "select string_agg(distinct usuario, ',') from telva_pcp.item_tabela_pcp_insumo"
                         " where id_tabela_pcp = 8201 and origem = 'A' and codigo_material <> 8119"),
              "PLANEJADOR1");

    // Generating again after more production updates the same rows.
    execSql(
        admin_.get(),
        "update telva_pcp.item_tabela_pcp set quantidade_produzida = 150 where id_item_tabela_pcp = 82012");
    // The second run finds the rows of the first one in place, which is the situation under test.
    ASSERT_EQ(failure(planner.get(), consumo), "");
    // The typed quantity rises from 50 to 150, so 300 + 150 = 450 kg are produced: 9 kg of salt,
    // 45 boxes and 9 kg of phosphate (450 x 20/100 x 5/50). The planned amounts stay at 20 because
    // they follow the quantity to produce. The row of the old input and that of program 8202 do
    // not change.
    Rows again = expected;
    again[0] = "8201 8102 8111 A 9 20 0 I 1 8102 8107";
    again[1] = "8201 8102 8112 M 45 0 7 E 0 - -";
    again[2] = "8201 8102 8113 A 9 20 0 I 1 8102 8107";
    // Had the routine inserted instead of updated, the list would be longer than before; had it
    // added to the old amounts, the salt would read 16 instead of 9.
    EXPECT_EQ(column(planner.get(), inputs), again);
}

// The list of the programming screen as it reads the database: the lines of the user, the
// company parameters, the employee's right to end production, and the programs of a line from
// its three row sources, with the routines per row.
TEST_F(ProductionSchema, PlannerReadsTheProgramList) {
    execSql(admin_.get(), R"sql(
delete from telva_pcp.tabela_pcp where id_tabela_pcp between 8301 and 8309;
delete from telva_pcp.tabela_pcp_mae where id_tabela_pcp_mae between 8301 and 8309;
insert into telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao,
                                      data_programacao, id_familia) values
    (8301, 81, 'OP Mãe teste', 8105, '2026-12-15', 8101);
insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                  prioridade, origem, descricao, id_familia, quantidade, id_tabela_pcp_mae) values
    (8301, 81, 8105, '2026-12-15', 'A', 2, 'P', 'Desossa da manhã', 8101, 100, 8301),
    (8302, 81, 8105, '2026-12-15', 'A', 3, 'P', 'Desossa da tarde', 8101, 50, 8301),
    (8303, 81, 8105, '2026-12-20', 'C', 4, 'P', 'Desossa encerrada', null, 10, null),
    (8304, 81, 8105, '2027-02-15', 'A', 5, 'P', 'Fora do período', 8101, 10, null),
    (8305, 81, 8105, null, 'A', 1, 'P', 'Genérica', 8101, 10, null),
    (8306, 81, 8102, '2026-12-15', 'A', 1, 'I', 'Presunto', 8102, 10, null);
)sql");
    auto planner = plannerSession("planejador1");
    execSql(planner.get(), "select telva.pkg_telva__set_empresa(81)");

    // Q_Empresa: active lines of the login in permitted companies, the session's company first.
    EXPECT_EQ(column(planner.get(), R"sql(
select l.id_linha_producao || ' ' || decode_ordem || ' ' || coalesce(p.utiliza_producao_encomenda, 0)
       || ' ' || e.uf || ' ' || e.sif
  from (select l.*, case l.codigo_empresa when telva.pkg_telva__get_empresa() then 1 else 2 end decode_ordem
          from telva_pcp.linha_producao l) l
  join telva_fis.empresa e on e.codigo_empresa = l.codigo_empresa
  join telva_pcp.usuario_linha_producao u on u.id_linha_producao = l.id_linha_producao
  left join telva_pcp.parametros p on p.codigo_empresa = l.codigo_empresa
 where u.usuario = trim(telva.usuario())
   and l.codigo_empresa in (select codigo_empresa from telva.empresas_permitidas)
   and l.ativa = 1
 order by decode_ordem, l.descricao)sql"),
              (Rows{"8105 1 0 RS 8181", "8101 1 0 RS 8181", "8102 1 0 RS 8181", "8103 2 1 SC 8282"}));
    // kCadastros does not set the third and fourth columns, so their zeros come from the table
    // itself. If one of them were null, the whole concatenated text would be null, so the check
    // also shows that they are filled.
    EXPECT_EQ(
        queryValue(planner.get(),
                   "select usa_ordem_producao_generica || ' ' || finaliza_ordem_automatico || ' '"
                   " || filtrar_ordem_venda_linha || ' ' || localiza_materia_prima_desossa || ' '"
                   " || dias_limite_prod_retroativa from telva_pcp.parametros where codigo_empresa = 81"),
        "1 1 0 0 5");
    // The employee is found by the name telva.usuario() returns, so the session must report
    // PLANEJADOR1 exactly as the registry spells it. The other planner has 0 in this column, which
    // tells a wrong match from a right one.
    EXPECT_EQ(queryValue(planner.get(),
                         "select /*PRG# 7173*/ encerrar_ordem_producao from telva_rh.funcionario"
                         " where username = telva.usuario()"),
              "1");

    // MainTable of line 8105 around 15/12/2026: programmed programs with the routines per row and
    // the mother order, plus the industrialised branch's columns for the other line.
    const std::string lista = R"sql(
select tmp.id_tabela_pcp || ' ' || tmp.tabela_mae || ' ' || tmp.campo_resource || ' '
       || coalesce(trim_scale(tmp.peso_total)::text, '-')
       || ' ' || tmp.processado || ' ' || coalesce(tmp.d_situacao_tabela_pcp, '-') || ' ' || tmp.possui_insumos
  from (select v.*, row_number() over (partition by v.data_programacao order by v.data_programacao, v.tabela_mae desc,
                                       v.prioridade) - 1 campo_resource
          from (select 'P' tipo, t.operacao, t.justificativa_reprocesso, t.id_tabela_pcp, t.codigo_empresa,
                       t.id_ordem_venda, ov.descricao descricao_ordem_venda, t.situacao,
                       to_char(t.data_abertura, 'DD/MM/YYYY HH24:MI:SS') data_abertura,
                       to_char(t.data_encerramento, 'DD/MM/YYYY HH24:MI:SS') data_encerramento, t.prioridade,
                       t.origem, t.descricao, t.finaliza_ordem_automatico, t.data_programacao, t.id_familia,
                       t.quantidade, f.codigo_familia, f.descricao descricao_familia, f.peso_medio,
                       f.rendimento_total, t.quantidade * f.peso_medio peso_total,
                       t.quantidade * f.peso_medio * f.rendimento_total / 100 peso_liquido,
                       coalesce((select max(nb.processado) from telva_pcp.item_tabela_pcp i
                                   join telva_pcp.necessidade_bruta nb on nb.id_item_tabela_pcp = i.id_item_tabela_pcp
                                  where i.id_tabela_pcp = t.id_tabela_pcp), 0) processado,
                       l.id_linha_producao, l.descricao descricao_linha, l.tipo_processo,
                       l.codigo_empresa codigo_empresa_linha, l.pesagem, l.gera_requisicao_automatica,
                       t.data_fechamento, t.usuario_fechamento, t.data_encerramento dt_enc_exibicao,
                       t.data_finalizacao_consumo, l.codigo_almoxarifado_insumo, l.codigo_objeto_custo,
                       l.forma_entrada_padrao, coalesce(t.lote_abate_etiqueta, 0) lote_abate_etiqueta,
                       substr(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(t.id_tabela_pcp), 1, 30)
                           d_situacao_tabela_pcp,
                       substr(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(t.id_tabela_pcp), 1, 1)
                           situacao_historico,
                       l.data_producao_igual_program, l.valida_data_encerramento_op,
                       (select lpp.sequencia || ' - ' || p.descricao from telva_pcp.item_tabela_pcp i
                          join telva_pcp.linha_producao_processo lpp
                            on lpp.id_processo = i.id_processo and lpp.id_linha_producao = t.id_linha_producao
                          join telva_pcp.processo p on p.id_processo = i.id_processo
                         where i.id_tabela_pcp = t.id_tabela_pcp order by i.id_item_tabela_pcp limit 1) processo,
                       t.turno1, t.turno2, t.turno3, t.turno4, t.ativa_entrada, t.ativa_saida,
                       case when exists (select 1 from telva_pcp.item_tabela_pcp_insumo ii
                                          where ii.id_tabela_pcp = t.id_tabela_pcp) then 1 else 0 end possui_insumos,
                       e.codigo_entidade codigo_entidade_terc, e.nome nome_fantasia, t.id_entidade_terceira,
                       t.liberado, t.data_liberado, t.usuario_liberado, t.id_recepcao_produto,
                       fo.nome nome_fornecedor, r.certificado_sanitario, l.dias_limite_data_abate,
                       t.id_tabela_pcp_mae, t.producao_conjunta, l.obriga_ordem_recebimento_op, 0 tabela_mae
                  from telva_pcp.tabela_pcp t
                  left join telva_ven.ordem_venda ov on ov.id_ordem_venda = t.id_ordem_venda
                  left join telva_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao
                  left join telva_pcp.familia f on f.id_familia = t.id_familia
                  left join telva_ven.entidade e on e.id_entidade = t.id_entidade_terceira
                  left join telva_ven.recepcao_produto r on r.id_recepcao_produto = t.id_recepcao_produto
                  left join telva_ven.entidade fo on fo.id_entidade = r.id_entidade
                 where coalesce(t.id_linha_producao, 0) = case 8105 when 0 then coalesce(t.id_linha_producao, 0) else 8105 end
                   and t.origem <> 'I'
                   and t.data_programacao is not null
                   and t.data_programacao between '2026-12-15'::timestamp - interval '1 month'
                                              and '2026-12-15'::timestamp + interval '1 month'
                union all
                select 'P', null, null, m.id_tabela_pcp_mae, m.codigo_empresa, null, null, null, null, null, 0,
                       null, m.descricao, null, m.data_programacao, m.id_familia, null, f.codigo_familia,
                       f.descricao, f.peso_medio, f.rendimento_total, null, null, 0,
                       l.id_linha_producao, l.descricao, l.tipo_processo, l.codigo_empresa,
                       null, null, null, null, null, null, null, null, null, 0, -- pesagem .. lote_abate_etiqueta
                       null, null, null, null, null,                             -- situations .. processo
                       0, 0, 0, 0, 0, 0, 0,                                      -- turno1 .. possui_insumos
                       null, null, null, 0, null, null, null, null, null, null,  -- entidade .. dias_limite
                       m.id_tabela_pcp_mae, 0, null, 1
                  from telva_pcp.tabela_pcp_mae m
                  left join telva_pcp.linha_producao l on l.id_linha_producao = m.id_linha_producao
                  left join telva_pcp.familia f on f.id_familia = m.id_familia
                 where coalesce(m.id_linha_producao, 0) = 8105
                   and m.data_programacao between '2026-12-15'::timestamp - interval '1 month'
                                              and '2026-12-15'::timestamp + interval '1 month') v) tmp
 order by tmp.data_programacao, tmp.tabela_mae desc, tmp.prioridade)sql";
    // The window runs from 15/11/2026 to 15/01/2027. On 15/12 the mother order sorts first and
    // takes slot 0, followed by the programs by priority in slots 1 and 2. The numbering restarts
    // for each date, so 8303 on 20/12 has slot 0 again. Weights are quantity times the family's
    // mean weight: 100 x 95 = 9500 and 50 x 95 = 4750. Without a family the product is null and
    // shows as a dash. The parentheses around Rows keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(column(planner.get(), lista), (Rows{
                                                "8301 1 0 - 0 - 0",
                                                "8301 0 1 9500 0 Programada 0",
                                                "8302 0 2 4750 0 Programada 0",
                                                "8303 0 0 - 0 Encerrada 0",
                                            }));
    // A program without a date can never satisfy the date window above, because a comparison with
    // null is not true. It therefore needs this query of its own.
    EXPECT_EQ(column(planner.get(), "select id_tabela_pcp from telva_pcp.tabela_pcp"
                                    " where coalesce(id_linha_producao, 0) = 8105 and situacao = 'A'"
                                    " and data_programacao is null"),
              Rows{"8305"})
        << "the generic list";
}

// The demo plant loads into a clone of the template and shows every view of the screen.
TEST(ProductionDemo, LoadsAndShowsEveryViewOfTheScreen) {
    namespace fs = std::filesystem;
    // PCP_SOURCE_DIR has to be defined by the build, so the test finds the demo files whatever
    // directory it is started from.
    const fs::path demo = fs::path(PCP_SOURCE_DIR) / "database" / "demo";
    std::vector<fs::path> files;
    // The whole file name has to match: two digits, an underscore, then anything ending in .sql.
    // Other files in the directory are not loaded.
    for (const auto& entry : fs::directory_iterator(demo))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"([0-9]{2}_.*\.sql)")))
            files.push_back(entry.path());
    // Directory iteration has no defined order. The two-digit prefix makes the order by name the
    // order of loading, so a file that needs rows of another must have the higher number.
    std::sort(files.begin(), files.end());
    // Keeps an empty or misplaced directory from ending in a long list of failed views. The
    // minimum has to go down if the demo is ever split into fewer than four files.
    ASSERT_GE(files.size(), 4u) << demo;

    // The name goes into SQL without quotes, where PostgreSQL folds it to lower case, but
    // connectDb passes it on unchanged. It must therefore be a plain lower-case identifier, or the
    // database created and the one connected to would differ.
    const std::string db = suiteDatabaseName() + "_demo";
    // An unset variable and an empty one are treated alike below: both fall back to pcp_template.
    const char* tpl = std::getenv("PCP_TEMPLATE_DB");
    // A session cannot drop the database it is connected to, so dropping and creating go through
    // the postgres database.
    auto admin = connectDb("postgres");
    // Clears what an interrupted run may have left; FORCE also ends sessions still connected to
    // it. The drop and the create are sent separately because neither is allowed inside a
    // transaction block, and several statements in one string would form one.
    execSql(admin.get(), "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
    // The clone brings the schema along, so the demo files only have to fill it. PostgreSQL
    // refuses to copy a template that other sessions are connected to, so nothing may hold a
    // connection to it at this point.
    execSql(admin.get(), "CREATE DATABASE " + db + " TEMPLATE " + (tpl && *tpl ? tpl : "pcp_template"));
    // Removes the clone however the test ends, including the early return of a failed ASSERT.
    // Locals are destroyed in reverse order: the connection to the clone declared further down
    // closes first, then this runs, and admin, which it borrows, is still open. It keeps the
    // connection and the name as members because a local struct cannot use the variables of the
    // function around it.
    struct Drop {
        PGconn* admin;
        std::string db;
        // Calls PQexec directly and ignores the outcome. An exception leaving a destructor would
        // end the whole test program, so a failed drop must not be reported by throwing.
        ~Drop() { PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + db + " WITH (FORCE)").c_str())); }
    } drop{admin.get(), db};

    {
        // The inner block closes the loading connection before the checks start, so settings made
        // in that session cannot influence them.
        auto c = connectDb(db);
        // One transaction around all files means that the plant is loaded completely or not at
        // all. It also freezes current_date, so files that date rows from today agree even if the
        // load runs past midnight. This holds only while the files contain no COMMIT of their own.
        execSql(c.get(), "BEGIN");
        // A file that fails ends the test with its path. Its connection is then closed without
        // COMMIT, and the rows of the files before it are discarded as well.
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream sql;
            sql << in.rdbuf();
            ASSERT_NO_THROW(execSql(c.get(), sql.str())) << f;
        }
        execSql(c.get(), "COMMIT");
    }

    // One view of the screen and a query that returns a single boolean for it.
    struct Case {
        const char* what;
        const char* sql; // true when the plant shows it
    };
    // bool_and over no rows gives null instead of true, so the cases built on it fail when their
    // rows are missing, and several add a count as well. count(distinct) skips nulls, which is why
    // the history case turns "no situation" into a dash to count it as the fifth value. Cases with
    // current_date need the demo to date its programs from the day it is loaded. The recursive
    // case stops at level 5, so sheets that contain each other cannot keep it running.
    const Case cases[] = {
        {"an active line of each process type for planejador1",
         "select count(distinct l.tipo_processo) = 5 from telva_pcp.linha_producao l join"
         " telva_pcp.usuario_linha_producao u using (id_linha_producao) where u.usuario = 'PLANEJADOR1' and "
         "l.ativa = 1"},
        {"every planner login has lines, companies and an employee record",
         "select bool_and(exists (select 1 from telva_pcp.usuario_linha_producao u where u.usuario = x.u)"
         " and exists (select 1 from telva.usuario_empresa e where e.usuario = x.u)"
         " and exists (select 1 from telva_rh.funcionario f where f.username = x.u))"
         " from (values ('PLANEJADOR1'), ('PLANEJADOR2'), ('SUPERVISOR1'), ('POSTGRES')) x(u)"},
        {"programs in every situation", "select count(distinct situacao) = 5 from telva_pcp.tabela_pcp"},
        {"released and typed programs in the two months around today",
         "select count(distinct liberado) = 2 from telva_pcp.tabela_pcp"
         " where data_programacao between current_date - 30 and current_date + 30"},
        {"two programs of a line on one day (planner slots)",
         "select exists (select 1 from telva_pcp.tabela_pcp where origem <> 'I' and data_programacao is not "
         "null"
         " group by id_linha_producao, data_programacao having count(*) > 1)"},
        {"processed and unprocessed gross requirement",
         "select count(distinct processado) = 2 from telva_pcp.necessidade_bruta"},
        {"closed programs and finished consumption entries",
         "select count(data_fechamento) > 0 and count(data_finalizacao_consumo) > 0 from "
         "telva_pcp.tabela_pcp"},
        {"generic programs of the company that uses them, active, concluded and paused",
         "select count(distinct t.situacao) = 3 from telva_pcp.tabela_pcp t join telva_pcp.parametros p"
         " using (codigo_empresa) where t.data_programacao is null and p.usa_ordem_producao_generica = 1"},
        {"a company producing to order, with customer orders in production",
         "select exists (select 1 from telva_pcp.parametros p join telva_ven.pedido d using (codigo_empresa)"
         " where p.utiliza_producao_encomenda = 1 and d.situacao_producao = 'PR')"},
        {"mother orders gathering programs of their line, date and family",
         "select count(distinct m.id_tabela_pcp_mae) = 2 and bool_and(t.id_linha_producao = "
         "m.id_linha_producao"
         " and t.data_programacao = m.data_programacao and t.id_familia = m.id_familia)"
         " from telva_pcp.tabela_pcp_mae m join telva_pcp.tabela_pcp t using (id_tabela_pcp_mae)"},
        {"partial closings in elaboration and finished",
         "select count(distinct tipo_encerramento) = 2 from telva_pcp.tabela_pcp_encerramento"},
        {"today's industrialised programs in every history situation",
         "select count(distinct "
         "coalesce(telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(id_tabela_pcp),"
         " '-')) = 5 from telva_pcp.tabela_pcp where origem = 'I' and data_programacao = current_date"},
        {"today's industrialised programs in every production situation",
         "select count(distinct "
         "telva_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(id_tabela_pcp)) = 5"
         " from telva_pcp.tabela_pcp where origem = 'I' and data_programacao = current_date"},
        {"industrialised programs with shifts and production switched on",
         "select exists (select 1 from telva_pcp.tabela_pcp where origem = 'I' and ativa_entrada = 1 and "
         "turno1 = 1)"},
        {"theoretical consumption of today's industrialised programs",
         "select sum(i.consumo_teorico) > 0 from telva_pcp.item_tabela_pcp_insumo i join "
         "telva_pcp.tabela_pcp t"
         " using (id_tabela_pcp) where t.origem = 'I' and t.data_programacao = current_date"},
        {"items of every program",
         "select not exists (select 1 from telva_pcp.tabela_pcp t where not exists"
         " (select 1 from telva_pcp.item_tabela_pcp i where i.id_tabela_pcp = t.id_tabela_pcp))"},
        {"items printing each of the six label layouts, and an inactive layout registered",
         "select count(i.id_layout_exp) > 0 and count(i.id_layout_exp_reprocesso) > 0 and "
         "count(i.id_layout_etq_interna) > 0"
         " and count(i.id_layout_etq_interna_sec) > 0 and count(i.id_layout_exp_secundario) > 0"
         " and count(i.id_layout_etiqueta_pallet) > 0 and exists (select 1 from telva_ven.layout_exp where "
         "ativo = 0)"
         " from telva_pcp.item_tabela_pcp i"},
        {"every item's language is registered for its product",
         "select not exists (select 1 from telva_pcp.item_tabela_pcp i join telva_ven.produto p using "
         "(sequencial_produto)"
         " where i.id_idioma is distinct from p.id_idioma_etiqueta and not exists (select 1 from "
         "telva_ven.produto_pcp pp"
         " where pp.sequencial_produto = i.sequencial_produto and pp.id_idioma = i.id_idioma))"},
        {"a sales order fully allocated and one partly",
         "select bool_or(v.q = v.a) and bool_or(v.q > v.a and v.a > 0) from (select ovi.quantidade q,"
         " telva_ven.pkg_ordem_venda__total_alocado(ovi.id_ordem_venda, ovi.sequencial_produto, 0) a"
         " from telva_ven.ordem_venda_item ovi join telva_ven.ordem_venda ov using (id_ordem_venda)"
         " join telva_ven.parametro_exportacao pe using (codigo_empresa) where "
         "pe.distribui_producao_encomendada = 0) v"},
        {"an order distributed between both plants, each programming within its share",
         "select count(distinct d.codigo_empresa) = 2 and bool_and(telva_ven.pkg_ordem_venda__total_alocado("
         "d.id_ordem_venda, d.sequencial_produto, d.codigo_empresa) <= d.quantidade)"
         " and bool_or(telva_ven.pkg_ordem_venda__total_alocado(d.id_ordem_venda, d.sequencial_produto, "
         "d.codigo_empresa) > 0)"
         " from telva_ven.item_distribuicao_producao d join telva_ven.ordem_venda ov using (id_ordem_venda)"
         " join telva_ven.parametro_exportacao pe on pe.codigo_empresa = ov.codigo_empresa"
         " where pe.distribui_producao_encomendada = 1"},
        {"items of a destination asking for counter-marks carry one of their order and product",
         "select count(*) > 0 and bool_and(cmi.id_ov_contra_marca_item is not null and ovi.id_ordem_venda = "
         "i.id_ordem_venda"
         " and ovi.sequencial_produto = i.sequencial_produto) from telva_pcp.item_tabela_pcp i"
         " join telva_ven.ordem_venda ov using (id_ordem_venda) join telva_pec.destino_abate da using "
         "(id_destino_abate)"
         " left join telva_ven.ordem_venda_contra_marca_item cmi using (id_ov_contra_marca_item)"
         " left join telva_ven.ordem_venda_item ovi on ovi.id_ordem_venda_item = cmi.id_ordem_venda_item"
         " where da.exige_controle_contra_marca = 1"},
        {"customer orders with their customers served by items",
         "select count(distinct c.codigo_cliente) > 1 from telva_pcp.item_tabela_pcp i"
         " join telva_ven.pedido p using (sequencial_pedido) join telva_fin.cliente c using "
         "(codigo_cliente)"},
        {"items stored by an active address of their line's production warehouse, and a blocked address",
         "select count(*) > 0 and bool_and(e.ativo = 1 and e.codigo_almoxarifado = "
         "l.codigo_almoxarifado_producao)"
         " and exists (select 1 from telva_mat.endereco_almoxarifado where situacao = 'B')"
         " from telva_pcp.item_tabela_pcp i join telva_pcp.tabela_pcp t using (id_tabela_pcp)"
         " join telva_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao"
         " join telva_mat.endereco_almoxarifado e using (id_endereco_almoxarifado)"},
        {"internal labels printed for produced items",
         "select count(*) > 0 from telva_pcp.impressao_etiqueta_interna"},
        {"a product sheet three levels deep through a component shared by two product sheets",
         "with recursive d(raiz, ficha, nivel) as (select f.id_ficha_tecnica, f.id_ficha_tecnica, 1"
         " from telva_pcp.ficha_tecnica f where f.tipo = 'P' union all select d.raiz, "
         "fi.id_ficha_tecnica_componente,"
         " d.nivel + 1 from d join telva_pcp.ficha_tecnica_item fi on fi.id_ficha_tecnica = d.ficha and "
         "fi.tipo = 'C'"
         " where d.nivel < 5) select exists (select 1 from d where d.nivel = 3 and exists"
         " (select 1 from telva_pcp.ficha_tecnica_item fi where fi.id_ficha_tecnica_componente = (select "
         "d2.ficha from d d2"
         " where d2.raiz = d.raiz and d2.nivel = 2 limit 1) group by fi.id_ficha_tecnica_componente"
         " having count(distinct fi.id_ficha_tecnica) = 2) and exists (select 1 from "
         "telva_pcp.ficha_tecnica_processo p"
         " where p.id_ficha_tecnica = d.raiz) and exists (select 1 from telva_pcp.ficha_tecnica_unidade u"
         " where u.id_ficha_tecnica = d.raiz))"},
        {"the sequences continue after the demo's keys",
         "select nextval('telva_pcp.sq_tabela_pcp') > (select max(id_tabela_pcp) from telva_pcp.tabela_pcp)"
         " and nextval('telva_pcp.sq_tabela_pcp_mae') > (select max(id_tabela_pcp_mae) from "
         "telva_pcp.tabela_pcp_mae)"},
    };
    // A new connection sees only what the load has committed. The checks run with the
    // administrator's rights, so they say nothing about what a planner may read.
    auto c = connectDb(db);
    // Each view is checked even if an earlier one is missing, so one run lists all the gaps. The
    // last case draws from two sequences and so uses up a number in each, which has no effect
    // outside the clone.
    for (const auto& tc : cases)
        EXPECT_EQ(queryValue(c.get(), tc.sql), "t") << tc.what;
}
