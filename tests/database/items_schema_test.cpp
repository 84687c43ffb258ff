// The program items as the item list, the item dialog and the save checks use them: the
// quantity already allocated on a sales order, the advance and traceability routines, what the
// application role may read and write around an item, and the keys that protect printed labels.
#include "tests/database/pq.h"

#include <gtest/gtest.h>

using namespace pcp::test;
using namespace pcp::test::db;
using Rows = std::vector<std::string>;

namespace {

// Companies 91 and 92, keys from 9101 on: clear of the other suites' rows in this database.
const char* const kCadastros = R"sql(
insert into telva_fis.empresa (codigo_empresa, razao_social, uf, sif) values
    (91, 'Frigorífico Teste Itens', 'RS', 917), (92, 'Frigorífico Teste Itens Filial', 'SC', null)
    on conflict do nothing;
insert into telva_mat.unidade_medida values ('KG', 'Quilograma') on conflict do nothing;
insert into telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values
    (9101, 91, 'Produção teste itens') on conflict do nothing;
insert into telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo,
                                      codigo_almoxarifado_producao) values
    (9101, 91, 'Desossa Itens Teste', 'D', 9101), (9102, 92, 'Desossa Itens Filial', 'D', null)
    on conflict do nothing;
insert into telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) values
    (9101, 'Pernil itens teste', 'KG', 'P'), (9102, 'Paleta itens teste', 'KG', 'P') on conflict do nothing;
insert into telva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material) values
    (9101, 910001, 'Pernil itens teste', 9101), (9102, 910002, 'Paleta itens teste', 9102)
    on conflict do nothing;
insert into telva_pcp.idioma (id_idioma, descricao) values (9101, 'Idioma teste') on conflict do nothing;
insert into telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) values
    (9101, 91, 1, 'Produção itens teste') on conflict do nothing;
insert into telva_ven.forma_pagamento_exportacao (id_forma_pagamento_exportacao, descricao, percentual_adiantamento)
    values (9101, 'Sem adiantamento teste', 0), (9102, '30% antecipado teste', 30) on conflict do nothing;
insert into telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_forma_pagamento_exportacao) values
    (9101, 91, 'Contrato itens teste', 9102), (9102, 91, 'Outro contrato teste', 9101),
    (9103, 92, 'Contrato sem forma teste', null) on conflict do nothing;
insert into telva_mat.camara (id_camara, codigo_camara, descricao) values (9101, 91, 'Câmara teste')
    on conflict do nothing;
insert into telva_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, busca) values
    (9101, 9101, 9101, 'T-01') on conflict do nothing;
)sql";

// Allocation fixture: programs 9101.. with their items (program, company, situation, program's
// sales order; items: product, quantity to produce, unit, item's sales order, typed production).
const char* const kAlocacao = R"sql(
delete from telva_pcp.lote_entrada where id_tabela_pcp between 9101 and 9199;
delete from telva_pcp.tabela_pcp where id_tabela_pcp between 9101 and 9199;
insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, situacao, id_ordem_venda) values
    (9101, 91, 9101, 'A', 9101),  -- made for the order: its items without an order of their own serve it
    (9102, 91, 9101, 'A', null),
    (9103, 91, 9101, 'X', null),  -- cancelled
    (9104, 92, 9102, 'A', null),  -- the branch
    (9105, 91, 9101, 'C', null),  -- concluded: still allocated
    (9106, 91, 9101, 'A', 9102);  -- made for another order
insert into telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir,
                                       tipo_unidade_medida, id_ordem_venda, quantidade_produzida) values
    (910101, 9101, 9101, 100, 'P', null, null),
    (910102, 9101, 9102, 70, 'P', null, null),
    (910201, 9102, 9101, 40, 'P', 9101, null),
    (910202, 9102, 9101, 999, 'P', null, null),       -- no order at all
    (910203, 9102, 9101, 999999999, 'P', 9101, null), -- unlimited, weighed: 12.5 + 7.5 (one cancelled)
    (910204, 9102, 9101, 999999999, 'U', 9101, null), -- unlimited, in boxes: 2 (one cancelled)
    (910205, 9102, 9101, 1000000000, 'P', 9101, 33),  -- unlimited, produced quantity typed by hand
    (910206, 9102, 9101, null, 'P', 9101, null),      -- nothing to produce yet
    (910301, 9103, 9101, 500, 'P', 9101, null),
    (910401, 9104, 9101, 25, 'P', 9101, null),
    (910501, 9105, 9101, 10, 'P', 9101, null),
    (910601, 9106, 9101, 5, 'P', 9101, null),         -- names the order itself
    (910602, 9106, 9101, 8, 'P', null, null);         -- serves its program's order
insert into telva_pcp.lote_entrada (id_tabela_pcp, id_item_tabela_pcp, producao, peso, cancelado) values
    (9102, 910203, 1, 12.5, 0), (9102, 910203, 1, 7.5, null), (9102, 910203, 1, 100, 1),
    (9102, 910203, 0, 50, 0),
    (9102, 910204, 1, 20, 0), (9102, 910204, 1, 20, 0), (9102, 910204, 1, 20, 1),
    (9102, 910205, 1, 99, 0);
)sql";

// The registry rows are inserted once for the suite and shared by its tests, while each test
// creates the programs and items it needs. Preparation runs on the admin connection, and what the
// application may do is checked through planner sessions.
class ItemsSchema : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto admin = connect();
        // Rows already present are kept as they are, so a value edited in kCadastros does not
        // reach a database where an earlier run inserted the old one.
        execSql(admin.get(), kCadastros);
    }
    void SetUp() override { admin_ = connect(); }
    PgConnPtr admin_;
};

} // namespace

// Checks how much of a product is already allocated to a sales order. An item counts for the order
// it names, or for its program's order when it names none. What it adds is the quantity to produce
// or, for an unlimited item, what has been produced.
TEST_F(ItemsSchema, AllocatedQuantityOfASalesOrder) {
    // Clears and rebuilds the programs, so that leftovers cannot change the sums. Production
    // entries go first, then the programs, which must take their items along because the same item
    // keys are inserted again.
    execSql(admin_.get(), kAlocacao);
    struct Case {
        const char* ordem;
        const char* produto;
        const char* empresa;
        const char* expected;
        const char* why;
    };
    // In the first total 100 comes from item 910101 through its program's order, and 40 from
    // 910201, which names the order. Item 910203 is unlimited and adds the weights 12.5 and 7.5:
    // the cancelled entry and the one with producao 0 are left out, and a null cancelado counts as
    // not cancelled. Item 910204 adds its two valid boxes, not their weight. For 910205 the typed
    // 33 wins over the 99 weighed. A null quantity adds 0.
    const Case cases[] = {
        // 100 + 40 + 20 + 2 + 33 + 0 + 25 + 10 + 5
        {"9101", "9101", "0", "235",
         "every company; cancelled programs and items without the order left out"},
        {"9101", "9101", "91", "210", "the company's programs only"},
        {"9101", "9101", "92", "25", "the branch's share"},
        {"9101", "9101", "93", "0", "a company without programs for it"},
        {"9101", "9101", "null", "235", "no company reads as every company"},
        {"9101", "9102", "0", "70", "another product of the same programs"},
        {"9102", "9101", "0", "8", "an item naming another order does not serve its program's"},
        {"null", "9101", "0", "0", "no sales order"},
        {"9101", "null", "0", "0", "no product"},
        {"9999", "9101", "0", "0", "an unknown order"},
    };
    // Runs as a planner, so the test also fails if that role may not execute the function.
    auto planner = plannerSession("planejador1");
    for (const auto& tc : cases) {
        // Bound as the screen binds them (numbers as numeric, a missing value as null).
        auto r = runParams(
            planner.get(),
            "select trim_scale(telva_ven.pkg_ordem_venda__total_alocado($1::numeric, $2::numeric, "
            "$3::numeric))",
            {tc.ordem == std::string("null") ? std::nullopt : std::optional<std::string>(tc.ordem),
             tc.produto == std::string("null") ? std::nullopt : std::optional<std::string>(tc.produto),
             tc.empresa == std::string("null") ? std::nullopt : std::optional<std::string>(tc.empresa)});
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        // The comparison is on text. trim_scale drops trailing zeros in the query, so a sum
        // holding 12.5 and 7.5 still reads 235 and not 235.0.
        EXPECT_EQ(PQgetvalue(r.get(), 0, 0), std::string(tc.expected)) << tc.why;
    }

    // The item list's balance: what the order asks for minus what is allocated, per product.
    execSql(admin_.get(),
            "delete from telva_ven.ordem_venda_item where id_ordem_venda = 9101;"
            "insert into telva_ven.ordem_venda_item (id_ordem_venda, sequencial_produto, quantidade)"
            " values (9101, 9101, 300), (9101, 9102, 50)");
    // The first product has 300 ordered and 235 allocated, which leaves 65. The second has 50
    // ordered and 70 allocated, which gives -20: an excess shows as a negative balance and is not
    // cut to zero. Company 0 takes in every company, and coalesce turns a product without order
    // lines into 0 instead of null.
    EXPECT_EQ(column(planner.get(), R"sql(
select p.codigo_produto || ' ' || trim_scale(telva_ven.pkg_ordem_venda__total_alocado(9101, p.sequencial_produto, 0))
       || ' ' || trim_scale(coalesce((select sum(i.quantidade) from telva_ven.ordem_venda_item i
                                      where i.id_ordem_venda = 9101 and i.sequencial_produto = p.sequencial_produto), 0)
                            - telva_ven.pkg_ordem_venda__total_alocado(9101, p.sequencial_produto, 0))
  from telva_ven.produto p where p.sequencial_produto in (9101, 9102) order by 1)sql"),
              (Rows{"910001 235 65", "910002 70 -20"}));
}

// Two separate routines: one tells whether an order's payment form asks for an advance, the other
// builds the traceability code from SIF, slaughter date and lot.
TEST_F(ItemsSchema, AdvanceAndTraceabilityRoutines) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The payment form keys run opposite to the order keys: order 9101 uses form 9102 with 30
    // percent, and order 9102 uses form 9101 with 0. A missing form, order or argument answers 0,
    // never null. In the code 1234, 141126 and 07 join to 123414112607. A SIF of 56 is padded to
    // 0056, while 123456 keeps its six digits. A null SIF falls back to the company's 917, written
    // 0917. Without any SIF, or without a date, the whole result is null.
    const Case cases[] = {
        {"telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(9101)", "1"}, // 30 % in advance
        {"telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(9102)", "0"}, // no advance
        {"telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(9103)", "0"}, // no payment form
        {"telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(9999)", "0"},
        {"telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(null)", "0"},
        // SIF in four digits, slaughter date DDMMYY, the lot as passed
        {"telva_pcp.pkg_parametros__formata_cod_rastreabilidade(91, 1234, '2026-11-14 08:30', '07')",
         "123414112607"},
        {"telva_pcp.pkg_parametros__formata_cod_rastreabilidade(91, 56, '2026-11-14', '')", "0056141126"},
        {"telva_pcp.pkg_parametros__formata_cod_rastreabilidade(91, 123456, '2026-11-14', '12')",
         "12345614112612"},
        {"telva_pcp.pkg_parametros__formata_cod_rastreabilidade(91, null, '2026-11-14', '03')",
         "091714112603"}, // the company's SIF
        {"coalesce(telva_pcp.pkg_parametros__formata_cod_rastreabilidade(92, null, '2026-11-14', '03'), "
         "'null')",
         "null"}, // no SIF anywhere
        {"coalesce(telva_pcp.pkg_parametros__formata_cod_rastreabilidade(91, 1234, null, '03'), 'null')",
         "null"},
    };
    // One planner session serves all the cases and the typed call below.
    auto planner = plannerSession("planejador1");
    for (const auto& tc : cases)
        EXPECT_EQ(queryValue(planner.get(), std::string("select ") + tc.sql), tc.expected) << tc.sql;

    // The item dialog binds the date and the lot as the data-set layer does: a timestamp and
    // untyped text.
    const Oid types[] = {1700, 1700, 1114, 0};
    // In the type list 1700 is numeric, 1114 is timestamp without time zone, and 0 leaves the type
    // for the server to infer. The call has to find the function with exactly this mix, which the
    // literals in the cases above do not prove.
    const char* values[] = {"91", "1234", "2026-11-14 00:00:00", "07"};
    // The null lengths and formats mean that every value is sent as text, and the final 0 asks for
    // text back.
    PgResultPtr r(PQexecParams(planner.get(),
                               "SELECT telva_pcp.pkg_parametros__formata_cod_rastreabilidade($1, $2, $3, $4) "
                               "rastreabilidade",
                               4, types, values, nullptr, nullptr, 0));
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    // Same result as the first traceability case, where the date carried a time of 08:30: only the
    // day enters the code.
    EXPECT_EQ(PQgetvalue(r.get(), 0, 0), std::string("123414112607"));
}

// The item's write-back, the audit row of a label registration change and the item commands
// run as the application role; the registry they read stays read only.
TEST_F(ItemsSchema, ApplicationRoleWritesItemsAndOnlyReadsTheirRegistry) {
    // Starts from a program without items, whatever an earlier run left under this key.
    execSql(admin_.get(),
            "delete from telva_pcp.tabela_pcp where id_tabela_pcp = 9150;"
            "insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao)"
            " values (9150, 91, 9101)");
    auto planner = plannerSession("planejador1");
    // The statement has the form ProximoSequencial builds, so the planner's right to use the
    // sequence is tested too. The number becomes the key of the item written below.
    const std::string id =
        queryValue(planner.get(), "SELECT nextval('telva_pcp.sq_item_tabela_pcp') SEQUENCIAL");
    // The order matters: the insert creates the item, the updates work on that row and the last
    // statement deletes it. The update of TURNO2 goes by program instead of by item. Dates are
    // given as 14/11/2026, which is valid only in a session that reads the day first. Several
    // values are required by the keys: the lot parameter, language, order and address named here
    // are rows of kCadastros.
    const std::string writes[] = {
        "insert /*PRG# 7174*/ into TELVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "CODIGO_EMPRESA,"
        " ID_PARAMETRO_LOTE, ID_IDIOMA, ID_LAYOUT_EXP, SEQUENCIAL_PRODUTO, CONTRA_MARCA, SITUACAO, "
        "DATA_PRODUCAO,"
        " DIAS_CONGELAMENTO, LIMITE_MINIMO_PESO, LIMITE_MAXIMO_PESO, TARA_EMBALAGEM, "
        "PERCENTUAL_VARIACAO_EMBALAGEM,"
        " TARA_ORDEM_PRODUCAO, QTD_MINIMA_PECAS, QTD_MAXIMA_PECAS, QUANTIDADE_CAIXAS_PA, QUANTIDADE_PRODUZIR,"
        " TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_DOLAR, ESPECIFICACAO_PRODUTO, INICIO_PRODUCAO, TOLERANCIA,"
        " RASTREABILIDADE, DATA_ETIQUETA, FORMATO_DATA_ETIQUETA, IMPRIME_VALIDADE, IMPRIME_DATA_PRODUCAO,"
        " ID_LAYOUT_EXP_REPROCESSO, DATA_ABATE, SEXO, ID_ORDEM_VENDA, PERCENTUAL_DESOSSA, OBSERVACAO,"
        " IMPRIME_RASTREABILIDADE, SIF, REGISTRO_ROTULO, FATOR_RASTREABILIDADE_DESOSSA, CODIGO_LOGISTICA,"
        " IMPRIMIR_DATA_ABATE_REPROCESSO, ID_LAYOUT_ETQ_INTERNA, PRIORIDADE_PRODUCAO, "
        "ID_LAYOUT_EXP_SECUNDARIO,"
        " ID_LAYOUT_ETQ_INTERNA_SEC, IMPRIME_ETIQUETA_PALLET, QUANTIDADE_PRODUZIDA_PALLET, "
        "UNIDADE_PRODUZIDA_PALLET,"
        " ENDERECAR_AUTOMATICAMENTE, ID_ENDERECO_ALMOXARIFADO, ID_PROCESSO, ID_LAYOUT_ETIQUETA_PALLET,"
        " GERA_CONSUMO_AUTO_OP_DESTINO, ID_LINHA_PRODUCAO_DESTINO, ID_PROCESSO_DESTINO, TURNO1, TURNO2, "
        "TURNO3,"
        " TURNO4, PALLET_DISTINTO, DIAS_VALIDADE, ID_OV_CONTRA_MARCA_ITEM, SEQUENCIAL_PEDIDO)"
        " values ($1, 9150, 91, 9101, 9101, null, 9101, 'KAUFHOF', 'A', '14/11/2026', 0, 19.5, 20.5, 0.02,"
        " 2.5, null, 1, 999999999, null, 999999999, 'P', 4.9, null, null, 0, '0917141126', '14/11/2026',"
        " 'DD/MM/YYYY', 1, 1, null, '13/11/2026', 'M', 9101, 0, 'teste', 1, 917, 'SIF 917', coalesce(null, "
        "0), 7,"
        " 0, null, 1, null, null, 1, 991.2, 'K', 1, 9101, null, null, 0, null, null, 1, 0, 0, 0, 0, 30, null,"
        " null)",
        "update /*PRG# 7174*/ TELVA_PCP.ITEM_TABELA_PCP set QUANTIDADE_PRODUZIR = 400, TIPO_UNIDADE_MEDIDA = "
        "'U',"
        " REGISTRO_ROTULO = 'SIF 917/2', CODIGO_LOGISTICA = 9 where ID_ITEM_TABELA_PCP = $1",
        "UPDATE TELVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = NULL WHERE ID_ITEM_TABELA_PCP = $1",
        "UPDATE TELVA_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = 1.25 WHERE ID_ITEM_TABELA_PCP = $1",
        "UPDATE TELVA_PCP.ITEM_TABELA_PCP SET TURNO2 = 1 WHERE ID_TABELA_PCP = 9150",
        "insert into TELVA.LOG_TELVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO, VALOR_ANTERIOR, "
        "VALOR_ATUAL)"
        " values (telva.usuario(), telva.sysdate(), substr('F_ProgramacaoOrdemProducaoDetalhe', 1, 50),"
        " substr('UPDATE', 1, 50), 'Ordem de Produção: 9150; Produto: 910001 - Pernil itens teste',"
        " 'REGISTRO_ROTULO', 'SIF 917', 'SIF 917/2')",
        "DELETE FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO WHERE ID_TABELA_PCP = 9150 AND SEQUENCIAL_PRODUTO = "
        "9101"
        " AND ORIGEM = 'M'",
        "delete /*PRG# 7174*/ from TELVA_PCP.ITEM_TABELA_PCP where ID_ITEM_TABELA_PCP = $1",
    };
    // Taken by value, because the array is const and the placeholder is replaced in the copy.
    for (std::string sql : writes) {
        // The key is pasted in as text, since failure runs a statement without parameters. The
        // loop replaces every occurrence and ends because a sequence number never contains the
        // placeholder.
        for (size_t p; (p = sql.find("$1")) != std::string::npos;)
            sql.replace(p, 2, id);
        // Empty text means success. It shows that the role may run the statement and that the row
        // passes its constraints, not how many rows were changed.
        EXPECT_EQ(failure(planner.get(), sql), "") << sql;
    }

    // Columns are named one by one, so a missing column fails here just like a missing right. The
    // tables may be empty, as only the absence of an error is checked.
    const char* const reads[] = {
        "select distribui_producao_encomendada from telva_ven.parametro_exportacao",
        "select quantidade from telva_ven.item_distribuicao_producao",
        "select layout_testeira, layout_interna, tipo_unidade, valor_unitario from "
        "telva_ven.ordem_venda_item",
        "select pre_pagamento, id_forma_pagamento_exportacao from telva_ven.ordem_venda",
        "select percentual_adiantamento from telva_ven.forma_pagamento_exportacao",
        "select cm.contra_marca, cmi.quantidade_contra_marca from telva_ven.ordem_venda_contra_marca cm,"
        " telva_ven.ordem_venda_contra_marca_item cmi where cmi.id_ordem_venda_contra_marca = "
        "cm.id_ordem_venda_contra_marca",
        "select i.id_invoice, p.tipo, p.valor_vinculado from telva_ven.invoice i"
        " left join telva_fin.ordem_pagamento_item p on p.id_invoice = i.id_invoice",
        "select peso from telva_ven.embalagem",
        "select id_idioma from telva_ven.produto_pcp",
        "select registro_rotulo from telva_ven.produto_registro_rotulo",
        "select c.codigo_camara, c.numero_camara, e.busca, e.situacao from telva_mat.camara c"
        " join telva_mat.endereco_almoxarifado e on e.id_camara = c.id_camara",
        "select h.tipo, m.descricao from telva_mat.historico_bloqueio_endereco h"
        " join telva_mat.motivo_bloqueio_endereco m using (id_motivo_bloqueio_endereco)",
        "select tipo from telva_mat.historico_bloqueio_material",
        "select tipo_material, id_layout_exp from telva_mat.material",
        "select count(*) from telva_pcp.impressao_etiqueta_interna",
        "select c.descricao, f.id_cor, fi.consumo_real from telva_pcp.ficha_tecnica f"
        " join telva_pcp.ficha_tecnica_item fi using (id_ficha_tecnica) left join telva_pcp.cor c on "
        "c.id_cor = f.id_cor",
        "select ordem from telva_pcp.ficha_tecnica_processo",
        "select fator from telva_pcp.ficha_tecnica_unidade",
    };
    for (const char* sql : reads)
        EXPECT_EQ(failure(planner.get(), sql), "") << sql;

    // The table is given without its schema because that is how the server names it in the
    // refusal.
    struct Refused {
        const char* sql;
        const char* table;
    };
    // Each statement is refused on the table's rights before any row is touched. The updates and
    // deletes can therefore go without a condition, and the inserted values need not satisfy the
    // keys. A right granted by mistake would let the statement run against real rows of the test
    // database.
    const Refused refused[] = {
        {"update telva_ven.parametro_exportacao set distribui_producao_encomendada = 1",
         "parametro_exportacao"},
        {"update telva_ven.item_distribuicao_producao set quantidade = 1", "item_distribuicao_producao"},
        {"update telva_ven.ordem_venda_item set quantidade = 1", "ordem_venda_item"},
        {"update telva_ven.ordem_venda set situacao_conclusao_expedicao = 0", "ordem_venda"},
        {"delete from telva_ven.ordem_venda_contra_marca_item", "ordem_venda_contra_marca_item"},
        {"insert into telva_fin.ordem_pagamento_item (id_ordem_pagamento, tipo, id_ordem_venda) values (1, "
         "'A', 9101)",
         "ordem_pagamento_item"},
        {"update telva_ven.embalagem set peso = 0", "embalagem"},
        {"delete from telva_ven.produto_pcp", "produto_pcp"},
        {"update telva_ven.produto_registro_rotulo set registro_rotulo = 'x'", "produto_registro_rotulo"},
        {"update telva_mat.endereco_almoxarifado set situacao = 'L'", "endereco_almoxarifado"},
        {"update telva_mat.camara set ativo = 1", "camara"},
        {"delete from telva_mat.historico_bloqueio_endereco", "historico_bloqueio_endereco"},
        {"delete from telva_mat.historico_bloqueio_material", "historico_bloqueio_material"},
        {"insert into telva_pcp.impressao_etiqueta_interna (id_item_tabela_pcp) values (1)",
         "impressao_etiqueta_interna"},
        {"delete from telva_pcp.ficha_tecnica_unidade", "ficha_tecnica_unidade"},
        {"update telva_ven.layout_exp set ativo = 1", "layout_exp"},
    };
    for (const auto& tc : refused) {
        const std::string error = failure(planner.get(), tc.sql);
        // Only the first line is compared, since the report may continue with further lines. The
        // prefix has two spaces, as libpq writes it. A statement that went through returns empty
        // text and fails here as well. The expected wording is English, so the server has to
        // report in that language.
        EXPECT_EQ(error.substr(0, error.find('\n')),
                  std::string("ERROR:  permission denied for table ") + tc.table)
            << tc.sql;
    }
}

// Printed internal labels keep their item; an item names only registered rows and valid codes.
TEST_F(ItemsSchema, KeysAndChecksProtectTheItem) {
    // The printed label goes first, because its key blocks the deletion of the item it belongs to
    // and with it that of the program. Program, item and label are then created anew, with the
    // item left at its defaults apart from the company and the product.
    execSql(admin_.get(),
            "delete from telva_pcp.impressao_etiqueta_interna where id_item_tabela_pcp = 916001;"
            "delete from telva_pcp.tabela_pcp where id_tabela_pcp = 9160;"
            "insert into telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao)"
            " values (9160, 91, 9101);"
            "insert into telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
            " sequencial_produto) values (916001, 9160, 91, 9101);"
            "insert into telva_pcp.impressao_etiqueta_interna (id_item_tabela_pcp, usuario)"
            " values (916001, 'PLANEJADOR1')");
    // The planner may delete items, as the write test shows, so a refusal here comes from the key
    // and not from missing rights.
    auto planner = plannerSession("planejador1");
    const std::string error =
        failure(planner.get(), "delete from telva_pcp.item_tabela_pcp where id_item_tabela_pcp = 916001");
    // The report contains quotes, so it is placed between dollar signs instead of being escaped.
    // The message has to name the table that holds the label, which tells the user what keeps the
    // item in use.
    EXPECT_EQ(
        queryValue(planner.get(), "select telva.pkg_erro__mensagem_erro($$" + error + "$$)"),
        "Registro não pode ser excluído nem alterado: está sendo utilizado em IMPRESSAO_ETIQUETA_INTERNA.");

    // The first member is the assignment pasted into the update, the second the constraint that
    // must refuse it.
    struct Case {
        const char* set;
        const char* constraint;
    };
    // Each case changes one column, so only the named constraint can be the cause. The large keys
    // belong to no registered row. The codes depend on the column: situation X is accepted for a
    // program, as in kAlocacao, but not for an item, and P is a valid unit for the quantity but
    // not for the pallet, where the write test uses K. The flags and shifts refuse 2, while 0 and
    // 1 pass in the write test.
    const Case cases[] = {
        {"id_endereco_almoxarifado = 9999999", "fk_item_tabela_pcp_endereco"},
        {"id_ov_contra_marca_item = 9999999", "fk_item_tabela_pcp_contra_marca"},
        {"id_layout_etiqueta_pallet = 9999999", "fk_item_tabela_pcp_layout_pal"},
        {"codigo_empresa = 9999", "fk_item_tabela_pcp_empresa"},
        {"situacao = 'X'", "ck_item_tabela_pcp_situacao"},
        {"unidade_produzida_pallet = 'P'", "ck_item_tabela_pcp_un_pallet"},
        {"sexo = 'X'", "ck_item_tabela_pcp_sexo"},
        {"imprime_etiqueta_pallet = 2", "ck_item_tabela_pcp_flags"},
        {"turno4 = 2", "ck_item_tabela_pcp_turnos"},
    };
    // A refused update leaves the row as it was, so every case starts from the same valid item.
    for (const auto& tc : cases) {
        const std::string e = failure(planner.get(), std::string("update telva_pcp.item_tabela_pcp set ") +
                                                         tc.set + " where id_item_tabela_pcp = 916001");
        // Foreign key and check violations both end in the word constraint and the quoted name, so
        // one search serves both. The closing quote keeps a longer name with the same beginning
        // from matching. An update that was accepted gives empty text, and the search then fails
        // the test.
        EXPECT_NE(e.find(std::string("constraint \"") + tc.constraint + "\""), std::string::npos)
            << tc.set << "\n"
            << e;
    }
}
