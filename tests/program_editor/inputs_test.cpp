// The program's inputs: what the database generates from the technical sheets (whole program
// and partial closings), what the editor's inputs tab lists, adds, refuses and writes, and that
// every save leaves all or nothing.
#include "tests/program_editor/editor_fixture.h"
#include "tests/support/fault_sweep.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "program_dialogs/end_date_dialog.h"
#include "program_dialogs/inputs_dialog.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Line 101 controls its inputs (warehouse 940, cost object 940, no consumption account of its
// own). Program 1001 produces:
//   LINGUICA 9411: 200 kg planned, 50 kg weighed 15 days ago and 30 kg 5 days ago; its sheet 941
//     (per 100 kg) takes 5 boxes 9401 (may change), 2 kg of film 9403 (may not change, no
//     ledger account) and 20 kg of the seasoning 943, whose sheet (per 10 kg) takes 3 kg of
//     salt 9402;
//   SALSICHA 9412: 10 boxes planned, 3 weighed; its sheet 942 (per 50 kg, a box is 12 kg)
//     takes 4 boxes 9401.
// Program 1003 (line 103) makes SALSICHA with no sheet of its own: product 9413 has none.
const char* const kInsumos = R"(
    DELETE FROM telva_pcp.lote_entrada; DELETE FROM telva_pcp.item_tabela_pcp;
    INSERT INTO telva_mat.unidade_medida VALUES ('KG', 'Quilo'), ('UN', 'Unidade'), ('CX', 'Caixa')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, ativo) VALUES (940, 1, 'INSUMOS', 1)
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa, ativo)
        VALUES (940, 'EMBUTIDOS', 1, 1), (941, 'OUTRO', 1, 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) VALUES
        (9401, 'CAIXA', 'UN', 'E'), (9402, 'SAL', 'KG', 'I'), (9403, 'FILME', 'KG', 'E'), (9404, 'ETIQUETA', 'UN', 'E'),
        (9411, 'LINGUICA', 'KG', 'P'), (9412, 'SALSICHA', 'KG', 'P') ON CONFLICT DO NOTHING;
    DELETE FROM telva_mat.material_conta_contabil;
    INSERT INTO telva_mat.material_conta_contabil (codigo_material, codigo_empresa, codigo_objeto_custo,
                                                   codigo_conta_contabil)
        VALUES (9401, 1, NULL, 3001), (9402, 1, NULL, 3002), (9402, 1, 940, 3012), (9411, 1, NULL, 3011);
    UPDATE telva_ven.produto SET id_ficha_tecnica = NULL WHERE id_ficha_tecnica IN (941, 942, 943);
    DELETE FROM telva_ven.ordem_venda WHERE id_ordem_venda IN (9701, 9702);
    DELETE FROM telva_pcp.ficha_tecnica_item WHERE id_ficha_tecnica IN (941, 942, 943);
    DELETE FROM telva_pcp.ficha_tecnica_unidade WHERE id_ficha_tecnica IN (941, 942, 943);
    DELETE FROM telva_pcp.ficha_tecnica WHERE id_ficha_tecnica IN (941, 942, 943);
    INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, codigo_unidade_medida, fator) VALUES
        (941, 'LINGUICA', 'P', 'KG', 100), (942, 'SALSICHA', 'P', 'KG', 50), (943, 'TEMPERO', 'C', 'KG', 10);
    INSERT INTO telva_pcp.ficha_tecnica_unidade (id_ficha_tecnica, codigo_unidade_medida, fator) VALUES (942, 'CX', 12);
    INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, codigo_material,
                                              id_ficha_tecnica_componente, quantidade, especie, codigo_unidade_medida,
                                              permite_alteracao, requisicao) VALUES
        (94101, 941, 'M', 9401, NULL, 5, 'E', 'UN', 1, 1), (94102, 941, 'C', NULL, 943, 20, NULL, 'KG', 0, 1),
        (94103, 941, 'M', 9403, NULL, 2, 'E', 'KG', 0, 0), (94301, 943, 'M', 9402, NULL, 3, 'I', 'KG', 0, 1),
        (94201, 942, 'M', 9401, NULL, 4, 'E', 'UN', 1, 1);
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (940, 940, 'Embutidos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo)
        VALUES (9411, 9411, 'LINGUICA', 940, 1), (9412, 9412, 'SALSICHA', 940, 1), (9413, 9413, 'SEM FICHA', 940, 1)
        ON CONFLICT DO NOTHING;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 941, codigo_material = 9411 WHERE sequencial_produto = 9411;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 942, codigo_material = 9412 WHERE sequencial_produto = 9412;
    UPDATE telva_ven.produto SET id_ficha_tecnica = NULL WHERE sequencial_produto = 9413;
    UPDATE telva_pcp.linha_producao SET codigo_almoxarifado_insumo = 940, codigo_objeto_custo = 940,
                                        codigo_conta_contabil_consumo = NULL, controlar_insumo = 1
     WHERE id_linha_producao IN (101, 103);
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
        VALUES (940, 1, 940, 'LOTE PADRAO') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES (940, 'PORTUGUES') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (9411, 940), (9412, 940), (9413, 940)
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           situacao, tipo_unidade_medida, quantidade_produzir, id_parametro_lote,
                                           id_idioma, qtd_minima_pecas, qtd_maxima_pecas, limite_minimo_peso,
                                           limite_maximo_peso, prioridade_producao)
        VALUES (9411, 1001, 1, 9411, 'A', 'P', 200, 940, 940, 1, 10, 1, 30, 1),
               (9412, 1001, 1, 9412, 'A', 'U', 10, 940, 940, 1, 10, 1, 30, 1),
               (9413, 1003, 1, 9413, 'A', 'P', 100, 940, 940, 1, 10, 1, 30, 1);
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                        producao, peso, data_producao)
        VALUES (1, 1001, 9411, 9411, 1, 50, current_date - 15), (1, 1001, 9411, 9411, 1, 30, current_date - 5),
               (1, 1001, 9412, 9412, 1, 12, current_date), (1, 1001, 9412, 9412, 1, 12, current_date),
               (1, 1001, 9412, 9412, 1, 12, current_date), (1, 1001, 9412, 9412, 1, 9, current_date);
    UPDATE telva_pcp.lote_entrada SET cancelado = 1 WHERE peso = 9;
)";

// The inputs of a program as "product|material|planned|theoretical|real|origin|closing" rows.
const char* const kLinhas =
    "SELECT coalesce(string_agg(concat_ws('|', coalesce(sequencial_produto::text, '-'), codigo_material, "
    "consumo_previsto::float8, consumo_teorico::float8, consumo_real::float8, origem, "
    "coalesce(id_tabela_pcp_encerramento::text, '-')), ';' ORDER BY id_tabela_pcp_encerramento NULLS FIRST, "
    "sequencial_produto, codigo_material), '') FROM telva_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = ";

class InputsTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kInsumos);
    }
    static std::string linhas(int programa) { return committed(kLinhas + std::to_string(programa)); }
    // A new input, as the inputs dialog leaves it before its save.
    static void novo(Query& q, const QVariant& produto, double material) {
        q.append();
        auto set = [&q](const char* f, const QVariant& v) {
            q.fieldByName(QString::fromLatin1(f)).setValue(v);
        };
        set("CODIGO_PRODUTO", produto);
        set("SEQUENCIAL_PRODUTO", produto);
        set("PRODUTO",
            produto.isNull() ? QVariant() : QVariant(produto.toInt() == 9411 ? "LINGUICA" : "SALSICHA"));
        set("CODIGO_MATERIAL", material);
    }
    static bool locate(Query& q, double produto, double material) {
        return q.locate(QStringLiteral("SEQUENCIAL_PRODUTO;CODIGO_MATERIAL"), {produto, material});
    }
};

// ---------------------------------------------------------------------------------------------
// The database routines

TEST_F(InputsTest, TheWholeProgramsInputsAreTheSheetsFiguresThroughComponentsAndUnits) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    // Planned from the quantity to produce, theoretical from what was weighed (cancelled lots
    // left out): LINGUICA 200 / 80 kg, SALSICHA 10 / 3 boxes of 12 kg.
    EXPECT_EQ(linhas(1001), "9411|9401|10|4|0|A|-;"      // 5 per 100 kg
                            "9411|9402|12|4.8|0|A|-;"    // 20 kg of seasoning per 100, 3 per 10 of it
                            "9411|9403|4|1.6|0|A|-;"     // 2 per 100 kg
                            "9412|9401|9.6|2.88|0|A|-"); // 4 per 50 kg, a box 12 kg
    EXPECT_EQ(
        committed(
            "SELECT string_agg(concat_ws('|', codigo_material, codigo_unidade_medida, especie, requisicao, "
            "permite_alteracao, codigo_almoxarifado, codigo_objeto_custo, "
            "coalesce(codigo_conta_contabil::text, '-')), ';' ORDER BY sequencial_produto, codigo_material) "
            "FROM telva_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 1001"),
        "9401|UN|E|1|1|940|940|3001;9402|KG|I|1|0|940|940|3012;9403|KG|E|0|0|940|940|-;"
        "9401|UN|E|1|1|940|940|3001");

    // Again, after the planner discarded the film and the sausage left the program: the same
    // figures, the discard kept, the sausage's inputs gone.
    admin("UPDATE telva_pcp.item_tabela_pcp_insumo SET descartar = 1 WHERE codigo_material = 9403;"
          "DELETE FROM telva_pcp.lote_entrada WHERE id_item_tabela_pcp = 9412;"
          "DELETE FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9412;"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    EXPECT_EQ(linhas(1001), "9411|9401|10|4|0|A|-;9411|9402|12|4.8|0|A|-;9411|9403|4|1.6|0|A|-");
    EXPECT_EQ(
        committed("SELECT descartar FROM telva_pcp.item_tabela_pcp_insumo WHERE codigo_material = 9403"),
        "1");

    // At the end of production the input nobody requisitions (the film) is consumed as the
    // sheet says, unless discarded.
    admin("UPDATE telva_pcp.item_tabela_pcp_insumo SET descartar = 0;"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 1)");
    EXPECT_EQ(linhas(1001), "9411|9401|10|4|0|A|-;9411|9402|12|4.8|0|A|-;9411|9403|4|1.6|1.6|A|-");
}

TEST_F(InputsTest, APartialClosingTakesWhatWasWeighedSinceTheClosingBeforeIt) {
    admin("INSERT INTO telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, "
          "data_encerramento,"
          "                                             tipo_encerramento, data_fechamento)"
          " VALUES (9501, 1001, current_date - 10, 'E', current_date - 9), (9502, 1001, current_date - 1, "
          "'E', NULL);"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1001, 0, 9502);"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1001, 0, 9501)");
    // 9502: the 30 kg of 5 days ago; 9501 is closed finally and keeps what it had (nothing).
    EXPECT_EQ(linhas(1001),
              "9411|9401|1.5|1.5|0|A|9502;9411|9402|1.8|1.8|0|A|9502;9411|9403|0.6|0.6|0|A|9502");

    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1002, 0, 9502)",
         "Encerramento parcial 9502 não pertence à Ordem de Produção 1002."},
        {"SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1001, 0, NULL)",
         "Encerramento parcial 0 não cadastrado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        auto conn = pcp::test::connect();
        PGresult* r = PQexec(conn.get(), c.call);
        EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
        EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY), c.message);
        PQclear(r);
    }
}

TEST_F(InputsTest, TheLedgerAccountOfAnInputIsTheCostObjectsElseTheMaterialsElseNone) {
    struct Case {
        const char* args;
        const char* conta;
    } cases[] = {{"9402, 940, 1", "3012"},
                 {"9402, 941, 1", "3002"},
                 {"9402, NULL, 1", "3002"},
                 {"9403, 940, 1", "-"},
                 {"9401, 940, 2", "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(committed(std::string("SELECT coalesce(telva_pcp.pkg_tabela_pcp__conta_contabil_insumo(") +
                            c.args + ")::text, '-')"),
                  c.conta);
    }
}

// SALAME 9415 in program 1001: 100 kg planned and produced. Its sheet 951 (per 10 kg) takes 1 kg
// of pepper 9405 and 2 kg of the mass 952, whose sheet (per 10 kg) takes 0.25 kg of pepper and 3
// boxes of the seasoning 953 (a box is 6 kg), whose sheet (per kg) takes 100 g of pepper. A
// kilogram is registered as 1000 grams for every material. By hand, per 100 kg of salame:
//   10 × 1 kg + 10 × 2 / 10 × 0.25 kg + 2 × 3 × 6 × 100 g = 10 + 0.5 + 3.6 = 14.1 kg.
const char* const kSalame = R"(
    INSERT INTO telva_mat.unidade_medida VALUES ('G', 'Grama') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) VALUES
        (9405, 'PIMENTA', 'KG', 'I'), (9415, 'SALAME', 'KG', 'P') ON CONFLICT DO NOTHING;
    DELETE FROM telva_mat.conversao_unidade_medida;
    INSERT INTO telva_mat.conversao_unidade_medida (codigo_unidade_medida, codigo_unidade_medida_destino, fator)
        VALUES ('KG', 'G', 1000);
    UPDATE telva_ven.produto SET id_ficha_tecnica = NULL WHERE id_ficha_tecnica IN (951, 952, 953);
    DELETE FROM telva_pcp.ficha_tecnica WHERE id_ficha_tecnica IN (951, 952, 953);
    INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, codigo_unidade_medida, fator) VALUES
        (951, 'SALAME', 'P', 'KG', 10), (952, 'MASSA', 'C', 'KG', 10), (953, 'CONDIMENTO', 'C', 'KG', 1);
    INSERT INTO telva_pcp.ficha_tecnica_unidade (id_ficha_tecnica, codigo_unidade_medida, fator) VALUES (953, 'CX', 6);
    INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, codigo_material,
                                              id_ficha_tecnica_componente, quantidade, especie,
                                              codigo_unidade_medida) VALUES
        (95101, 951, 'M', 9405, NULL, 1, 'I', 'KG'), (95102, 951, 'C', NULL, 952, 2, NULL, 'KG'),
        (95201, 952, 'M', 9405, NULL, 0.25, 'I', 'KG'), (95202, 952, 'C', NULL, 953, 3, NULL, 'CX'),
        (95301, 953, 'M', 9405, NULL, 100, 'I', 'G');
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo)
        VALUES (9415, 9415, 'SALAME', 940, 1) ON CONFLICT DO NOTHING;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 951, codigo_material = 9415 WHERE sequencial_produto = 9415;
    INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (9415, 940) ON CONFLICT DO NOTHING;
    DELETE FROM telva_pcp.lote_entrada WHERE id_item_tabela_pcp IN (9411, 9412);
    DELETE FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp IN (9411, 9412);
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           situacao, tipo_unidade_medida, quantidade_produzir,
                                           quantidade_produzida, id_parametro_lote, id_idioma, qtd_minima_pecas,
                                           qtd_maxima_pecas, limite_minimo_peso, limite_maximo_peso,
                                           prioridade_producao)
        VALUES (9415, 1001, 1, 9415, 'A', 'P', 100, 100, 940, 940, 1, 10, 1, 30, 1);
)";

TEST_F(InputsTest, AMaterialInSeveralUnitsIsSummedInItsOwnUnitAndAMissingConversionIsNamed) {
    admin(kSalame);
    // The program's inputs, and the theoretical consumption of the company's day ("&Gerar
    // Consumo"), which reads the sheets the same way.
    for (const char* rotina : {"telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)",
                               "telva_pcp.pkg_ficha_tecnica__consumo_teorico(1, current_date)"}) {
        SCOPED_TRACE(rotina);
        admin((std::string("DELETE FROM telva_pcp.item_tabela_pcp_insumo; SELECT ") + rotina).c_str());
        EXPECT_EQ(linhas(1001), "9415|9405|14.1|14.1|0|A|-");
        EXPECT_EQ(committed("SELECT codigo_unidade_medida FROM telva_pcp.item_tabela_pcp_insumo WHERE "
                            "id_tabela_pcp = 1001"),
                  "KG");
    }

    // Each case runs in a transaction of its own that is rolled back.
    struct Case {
        const char* change;
        const char* consumo; // the row written, or empty when the routine refused
        const char* message;
    } cases[] = {
        // The material's own conversion comes before the one for every material.
        {"INSERT INTO telva_mat.conversao_unidade_medida (codigo_unidade_medida, "
         "codigo_unidade_medida_destino,"
         " codigo_material, fator) VALUES ('G', 'KG', 9405, 0.002)",
         "9415|9405|17.7|17.7|0|A|-", ""},
        {"DELETE FROM telva_mat.conversao_unidade_medida", "",
         "Produto 9415 - SALAME: não há conversão de G para KG para o material 9405 - PIMENTA. Cadastre a "
         "conversão de unidades."},
        {"DELETE FROM telva_pcp.ficha_tecnica_unidade WHERE id_ficha_tecnica = 953", "",
         "Produto 9415 - SALAME: não há conversão de CX para KG na Ficha Técnica 953 - CONDIMENTO. Cadastre "
         "a "
         "conversão de unidades."},
        // An item in boxes needs its sheet's box.
        {"UPDATE telva_pcp.item_tabela_pcp SET tipo_unidade_medida = 'U' WHERE id_item_tabela_pcp = 9415", "",
         "Produto 9415 - SALAME: não há conversão de CX para KG na Ficha Técnica 951 - SALAME. Cadastre a "
         "conversão de unidades."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto conn = pcp::test::connect();
        pcp::test::execSql(conn.get(), "BEGIN; DELETE FROM telva_pcp.item_tabela_pcp_insumo;");
        pcp::test::execSql(conn.get(), c.change);
        PGresult* r =
            PQexec(conn.get(), "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
        if (*c.message) {
            EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
            EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY), c.message);
        } else {
            EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
            PQclear(r);
            r = PQexec(conn.get(), (kLinhas + std::string("1001")).c_str());
            EXPECT_STREQ(PQgetvalue(r, 0, 0), c.consumo);
        }
        PQclear(r);
        PQclear(PQexec(conn.get(), "ROLLBACK"));
    }

    // In the editor the refusal reaches the planner, and the list keeps what is stored.
    admin("DELETE FROM telva_mat.conversao_unidade_medida");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                        platform::ui::mrYes);
        messages.acceptErrors(true);
        ed.b_AtualizaInsumos->click();
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1].kind, MessageKind::Error);
        // The error dialog shows the server's message as the database translates it.
        const std::string mostrada = committed("SELECT telva.pkg_erro__mensagem_erro($m$" +
                                               messages.shown()[1].text.toStdString() + "$m$)");
        EXPECT_EQ(mostrada, "Produto 9415 - SALAME: não há conversão de G para KG para o material 9405 - "
                            "PIMENTA. Cadastre a conversão de unidades.");
        EXPECT_EQ(ed.Q_Insumos.recordCount(), 1);
        EXPECT_EQ(linhas(1001), "9415|9405|14.1|14.1|0|A|-");
        ed.B_Sair->click();
    });
}

// ---------------------------------------------------------------------------------------------
// The editor

TEST_F(InputsTest, TheTabListsTheGeneratedInputsAndAReclassificationIsOnlyReadAgain) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        ASSERT_TRUE(ed.tabVisivel(ed.tbInsumos));
        EXPECT_FALSE(ed.tabVisivel(ed.tbOutrosInsumosConjunto));
        EXPECT_EQ(ed.Q_Insumos.recordCount(), 0);
        ASSERT_TRUE(ed.b_AtualizaInsumos->isEnabled());
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                        platform::ui::mrYes);
        ed.b_AtualizaInsumos->click();
        ASSERT_EQ(ed.Q_Insumos.recordCount(), 4);
        ASSERT_TRUE(locate(ed.Q_Insumos, 9411, 9402));
        EXPECT_EQ(ed.Q_Insumos.fieldByName(QStringLiteral("CONSUMO_TEORICO")).displayText(), "4,80000");
        EXPECT_EQ(ed.Q_Insumos.fieldByName(QStringLiteral("DESCRICAO_MATERIAL")).asString(), "9402 - SAL");
        EXPECT_EQ(ed.Q_Insumos.fieldByName(QStringLiteral("ESPECIE")).displayText(), "Insumo");
        ed.PageControl1->setCurrentWidget(ed.tbInsumos);
        picture(ed, "editor_insumos.png");

        // A reclassification runs no routine: the sheets' new figures do not come, the list is read.
        admin(
            "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 400 WHERE id_item_tabela_pcp = 9411;"
            "UPDATE telva_pcp.item_tabela_pcp_insumo SET consumo_real = 7 WHERE codigo_material = 9402");
        ed.MainTable->fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("C"));
        ed.atualizaInsumos(0);
        EXPECT_EQ(linhas(1001), "9411|9401|10|4|0|A|-;9411|9402|12|4.8|7|A|-;9411|9403|4|1.6|0|A|-;"
                                "9412|9401|9.6|2.88|0|A|-");
        ASSERT_TRUE(locate(ed.Q_Insumos, 9411, 9402));
        EXPECT_EQ(ed.Q_Insumos.fieldByName(QStringLiteral("CONSUMO_REAL")).asFloat(), 7);
        ed.MainTable->cancel();
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, AReclassificationGetsItsInputsAtItsEndingAndNotFromTheEditor) {
    admin("UPDATE telva_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 1001;"
          "INSERT INTO telva_rh.funcionario (nome, username, encerrar_ordem_producao)"
          " VALUES ('Planejador', 'PLANEJADOR1', 1)");
    // The editor's regeneration leaves a reclassification alone.
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                        platform::ui::mrYes);
        ed.b_AtualizaInsumos->click();
        EXPECT_EQ(linhas(1001), "");
        ed.B_Sair->click();
    });

    // Its ending runs the routine: the inputs are the sheets' (what nobody requisitions is
    // consumed only with the end of production's flag, which the ending does not give).
    Query& lista = screen_->MainTable;
    ASSERT_TRUE(lista.locate(QStringLiteral("ID_TABELA_PCP"), 1001));
    lista.edit();
    lista.fieldByName(QStringLiteral("SELECIONADO")).setValue(1);
    lista.post();
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation,
                    QString::fromUtf8("Deseja Encerrar a(s) Ordem(ns) de Produção? "), platform::ui::mrYes);
    modal_.expect([](QDialog& d) {
        dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento&>(d).B_SairClick();
        return 1;
    });
    screen_->B_EncerrarClick();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(committed("SELECT situacao FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1001"), "C");
    EXPECT_EQ(linhas(1001), "9411|9401|10|4|0|A|-;9411|9402|12|4.8|0|A|-;9411|9403|4|1.6|0|A|-;"
                            "9412|9401|9.6|2.88|0|A|-");
}

TEST_F(InputsTest, AProductWithoutSheetIsNamedAndNothingIsGenerated) {
    admin("INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, "
          "sequencial_produto,"
          " situacao, tipo_unidade_medida, quantidade_produzir) VALUES (9414, 1001, 1, 9413, 'A', 'P', 5)");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                        platform::ui::mrYes);
        ed.b_AtualizaInsumos->click();
        EXPECT_EQ(
            ed.lblMensagem->text(),
            QString::fromUtf8("Não foi Possível gerar os Insumos pois o(s) Produto(s) \n9413\n não possuem "
                              "Ficha Técnica."));
        EXPECT_TRUE(ed.grdInsumos->isHidden());
        EXPECT_TRUE(ed.Panel8->isHidden());
        EXPECT_EQ(linhas(1001), "");
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, TheSheetCheckTakesTheSheetTheRoutineTakes) {
    // Product 9413 has no sheet of its own. The item's own sales order names none on its first
    // line for the product and sheet 941 on a later one; the program's order names sheet 942.
    admin("INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao) VALUES"
          " (9701, 1, 'PEDIDO DO ITEM'), (9702, 1, 'PEDIDO DO PROGRAMA');"
          "INSERT INTO telva_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto,"
          " id_ficha_tecnica) VALUES (97011, 9701, 9413, NULL), (97012, 9701, 9413, 941),"
          " (97021, 9702, 9413, 942);"
          "UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = 9702 WHERE id_tabela_pcp = 1001;"
          "DELETE FROM telva_pcp.lote_entrada WHERE id_tabela_pcp = 1001;"
          "DELETE FROM telva_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1001;"
          "INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
          " sequencial_produto, situacao, tipo_unidade_medida, quantidade_produzir, id_ordem_venda)"
          " VALUES (9414, 1001, 1, 9413, 'A', 'P', 100, 9701)");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                        platform::ui::mrYes);
        ed.b_AtualizaInsumos->click();
        EXPECT_EQ(ed.lblMensagem->text(), QString());
        EXPECT_FALSE(ed.grdInsumos->isHidden());
        // Sheet 941 for 100 kg planned, nothing produced.
        EXPECT_EQ(linhas(1001), "9413|9401|5|0|0|A|-;9413|9402|6|0|0|A|-;9413|9403|2|0|0|A|-");
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, TheInputsAreListedByRealConsumptionDescending) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0);"
          "UPDATE telva_pcp.item_tabela_pcp_insumo SET consumo_real = CASE"
          " WHEN sequencial_produto = 9412 THEN 5 WHEN codigo_material = 9401 THEN 1"
          " WHEN codigo_material = 9402 THEN 7 ELSE 3 END WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& q = ed.Q_Insumos;
        QStringList ordem;
        for (int r = 0; r < q.recordCount(); ++r)
            ordem << q.valueAt(r, q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index()).toString() +
                         QLatin1Char('/') +
                         q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index()).toString();
        EXPECT_EQ(ordem, (QStringList{"9411/9402", "9412/9401", "9411/9403", "9411/9401"}));
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, ALineEndedByPartialClosingsRegeneratesOnlyTheLatestClosing) {
    admin(
        "UPDATE telva_pcp.linha_producao SET permite_fechar_op_elaboracao = 1 WHERE id_linha_producao = 101");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // No partial closing: nothing runs.
        ed.atualizaInsumos(0);
        EXPECT_EQ(linhas(1001), "");
        admin("INSERT INTO telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp,"
              " data_encerramento, tipo_encerramento) VALUES (9501, 1001, current_date - 10, 'E'),"
              " (9502, 1001, current_date - 1, 'E')");
        ed.atualizaInsumos(0);
        EXPECT_EQ(linhas(1001),
                  "9411|9401|1.5|1.5|0|A|9502;9411|9402|1.8|1.8|0|A|9502;9411|9403|0.6|0.6|0|A|9502");
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, EveryClosingShowsTheSumsOfAllAndOneClosingOnlyItsOwn) {
    admin("INSERT INTO telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, "
          "data_encerramento,"
          " tipo_encerramento) VALUES (9501, 1001, current_date - 10, 'E'), (9502, 1001, current_date - 1, "
          "'F');"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1001, 0, 9501);"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(1001, 0, 9502);"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    const QString material = QStringLiteral("CODIGO_MATERIAL");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& q = ed.Q_Insumos;
        // Key 0: the closings' rows of the salt, 50 kg and 30 kg summed, beside the open row.
        auto sal = [&] {
            QStringList rows;
            for (int r = 0; r < q.recordCount(); ++r)
                if (q.valueAt(r, q.fieldByName(material).index()).toDouble() == 9402 &&
                    q.valueAt(r, q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index()).toDouble() ==
                        9411)
                    rows << q.valueAt(r, q.fieldByName(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO")).index())
                                    .toString() +
                                QLatin1Char('=') +
                                q.valueAt(r, q.fieldByName(QStringLiteral("CONSUMO_TEORICO")).index())
                                    .toString();
            rows.sort();
            return rows.join(QLatin1Char(' '));
        };
        const QString aberto = QString::fromStdString(committed(
            "SELECT id_item_tabela_pcp_insumo FROM telva_pcp.item_tabela_pcp_insumo WHERE codigo_material = "
            "9402 AND id_tabela_pcp_encerramento IS NULL"));
        EXPECT_EQ(sal(), QStringLiteral("0=4.8 %1=4.8").arg(aberto));
        auto* selector = ed.cmbSituacaoParcial;
        ASSERT_EQ(selector->count(), 3);
        EXPECT_EQ(selector->currentText(), "<Todos>");
        const int segundo = selector->findData(9502.0);
        ASSERT_GE(segundo, 0);
        EXPECT_EQ(selector->itemText(segundo),
                  QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) +
                      QString::fromUtf8(" - Produção Finalizada"));
        selector->setCurrentIndex(segundo);
        emit selector->activated(segundo);
        EXPECT_EQ(sal(), QStringLiteral("0=1.8 %1=4.8").arg(aberto));
        // The summed row takes no change, and nothing looks saved.
        ASSERT_TRUE(q.locate(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO;CODIGO_MATERIAL"), {0.0, 9402.0}));
        EXPECT_FALSE(ed.grdInsumos->rowEditable(q.recNo() - 1));
        pcp::test::ScriptedMessages messages;
        const QString soma = QString::fromUtf8(
            "Este insumo soma os insumos dos encerramentos parciais e não pode ser alterado.");
        messages.expect(MessageKind::Warning, soma);
        platform::ui::guarded([&] { q.edit(); });
        EXPECT_EQ(q.state(), platform::db::DataSetState::Browse);
        EXPECT_TRUE(messages.allAnswered());
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, AnInputAddedByHandIsCheckedThenWrittenAndDuplicatesAreRefused) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& q = ed.Q_Insumos;
        pcp::test::ScriptedMessages messages;
        struct Case {
            const char* what;
            QVariant produto;
            double material;
            MessageKind kind;
            const char* message;
        } cases[] = {
            {"no product", QVariant(), 9402, MessageKind::Information,
             "ATENÇÃO! É necessário informar um produto."},
            {"no material", 9411, 0, MessageKind::Information, "ATENÇÃO! É necessário informar um material."},
            {"not produced", 9413, 9402, MessageKind::Information,
             "ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\"."},
            {"already an input", 9411, 9401, MessageKind::Information,
             "ATENÇÃO! Material já relacionado como insumo para o produto 9411-LINGUICA"},
            {"no ledger account", 9411, 9412, MessageKind::Warning,
             "Conta Contábil não Cadastrada! Verifique o Cadastro de Linha de Produção."},
            // The product's own material, weighed in the program.
            {"weighed", 9412, 9411, MessageKind::Warning,
             "\"Operação não permitida! Já existe pesagem registrada para este produto nesta Ordem de "
             "Produção!"},
        };
        const std::string antes = linhas(1001);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ed.novoInsumo = [&](Query& insumos) {
                novo(insumos, c.produto, c.material);
                insumos.post();
            };
            messages.expect(c.kind, QString::fromUtf8(c.message));
            ed.b_adicionarInsumo->click();
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_NE(q.state(), platform::db::DataSetState::Insert);
            EXPECT_EQ(q.recordCount(), 4);
            EXPECT_EQ(linhas(1001), antes);
        }
        // Discarded, the weighed product's material is taken; the new row is the planner's.
        ed.novoInsumo = [&](Query& insumos) {
            novo(insumos, 9412, 9411);
            insumos.fieldByName(QStringLiteral("DESCARTAR")).setValue(1.0);
            insumos.post();
        };
        ed.b_adicionarInsumo->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(
            committed(
                "SELECT concat_ws('|', sequencial_produto, codigo_material, descartar, origem, especie, "
                "permite_alteracao, requisicao, codigo_almoxarifado, codigo_objeto_custo, "
                "codigo_conta_contabil, usuario, id_tabela_pcp_encerramento IS NULL) "
                "FROM telva_pcp.item_tabela_pcp_insumo WHERE origem = 'M'"),
            "9412|9411|1|M|I|1|0|940|940|3011|PLANEJADOR1|t");
        EXPECT_EQ(q.recordCount(), 5);
        ASSERT_TRUE(locate(q, 9412, 9411));
        // Clearing its discard mark meets the weighing: refused, the row as stored.
        messages.expect(
            MessageKind::Warning,
            QString::fromUtf8("\"Operação não permitida! Já existe pesagem registrada para este produto "
                              "nesta Ordem de Produção!"));
        auto* model = ed.grdInsumos->dataSetModel();
        const int descartar = model->columnOf(QStringLiteral("DESCARTAR"));
        model->setData(model->index(q.recNo() - 1, descartar), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCARTAR")).asFloat(), 1);
        EXPECT_EQ(committed("SELECT descartar FROM telva_pcp.item_tabela_pcp_insumo WHERE origem = 'M'"),
                  "1");

        // A hand-added input is deleted; a generated one is not.
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        ed.b_excluirInsumo->click();
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp_insumo WHERE origem = 'M'"), "0");
        ASSERT_TRUE(locate(q, 9411, 9401));
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                        platform::ui::mrYes);
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("Não é permitido excluir um insumo inserido pela Ficha Técnica!"));
        ed.b_excluirInsumo->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(linhas(1001), antes);
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, AJointProductionTakesInputsWithoutProductButNotTheSameMaterialTwice) {
    admin("UPDATE telva_pcp.linha_producao SET producao_conjunta = 1 WHERE id_linha_producao = 101;"
          "UPDATE telva_pcp.tabela_pcp SET producao_conjunta = 1 WHERE id_tabela_pcp = 1001;"
          "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    // The sheets' figures of both products summed per material.
    EXPECT_EQ(linhas(1001), "-|9401|19.6|6.88|0|A|-;-|9402|12|4.8|0|A|-;-|9403|4|1.6|0|A|-");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        EXPECT_FALSE(ed.tabVisivel(ed.tbInsumos));
        ASSERT_TRUE(ed.tabVisivel(ed.tbOutrosInsumosConjunto));
        EXPECT_EQ(ed.Q_Insumos.recordCount(), 3);
        ed.PageControl1->setCurrentWidget(ed.tbOutrosInsumosConjunto);
        picture(ed, "editor_insumos_conjunta.png");
        // The joint-production tab took the inputs tab's place among hidden ones: every tab shown
        // has a place of its own on the bar, the items and raw materials included.
        QTabBar* bar = ed.PageControl1->tabBar();
        std::vector<int> shown;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i)) shown.push_back(i);
        for (QWidget* page : {ed.TabItensProduzir, ed.TabMateriaPrima, ed.tbOutrosInsumosConjunto})
            EXPECT_TRUE(bar->isTabVisible(ed.PageControl1->indexOf(page)));
        for (size_t a = 0; a < shown.size(); ++a) {
            EXPECT_FALSE(bar->tabRect(shown[a]).isEmpty()) << bar->tabText(shown[a]).toStdString();
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(bar->tabRect(shown[a]).intersects(bar->tabRect(shown[b])))
                    << bar->tabText(shown[a]).toStdString() << " / " << bar->tabText(shown[b]).toStdString();
        }
        pcp::test::ScriptedMessages messages;
        ed.novoInsumo = [&](Query& insumos) {
            novo(insumos, QVariant(), 9402);
            insumos.post();
        };
        messages.expect(MessageKind::Information,
                        QString::fromUtf8("ATENÇÃO! Material já relacionado como insumo para o produto -"));
        ed.btnAddInsumosProdConjunta->click();
        EXPECT_TRUE(messages.allAnswered());
        admin("INSERT INTO telva_mat.material_conta_contabil (codigo_material, codigo_empresa, "
              "codigo_conta_contabil)"
              " VALUES (9404, 1, 3014)");
        ed.novoInsumo = [&](Query& insumos) {
            novo(insumos, QVariant(), 9404);
            insumos.post();
        };
        ed.btnAddInsumosProdConjunta->click();
        EXPECT_EQ(
            committed("SELECT concat_ws('|', coalesce(sequencial_produto::text, '-'), codigo_material, "
                      "codigo_conta_contabil) FROM telva_pcp.item_tabela_pcp_insumo WHERE origem = 'M'"),
            "-|9404|3014");
        EXPECT_EQ(ed.Q_Insumos.recordCount(), 4);
        ed.B_Sair->click();
    });
}

TEST_F(InputsTest, KindAndDiscardChangeOnlyWhereTheSheetAllowsAndPackagingIsNeverRequisitioned) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        Query& q = ed.Q_Insumos;
        auto* grid = ed.grdInsumos;
        auto* model = grid->dataSetModel();
        const int descartar = model->columnOf(QStringLiteral("DESCARTAR"));
        const int especie = model->columnOf(QStringLiteral("ESPECIE"));
        pcp::test::ScriptedMessages messages;
        const QString proibido =
            QString::fromUtf8("Operação não permitida! Este item não possui permissão para sofrer "
                              "alteração na produção no seu cadastro da ficha técnica.");
        // The film (may not change): both refused, nothing written.
        ASSERT_TRUE(locate(q, 9411, 9403));
        for (int coluna : {descartar, especie}) {
            messages.expect(MessageKind::Warning, proibido);
            if (coluna == descartar)
                model->setData(model->index(q.recNo() - 1, coluna), Qt::Checked, Qt::CheckStateRole);
            else
                model->setData(model->index(q.recNo() - 1, coluna), QStringLiteral("I"), Qt::EditRole);
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_EQ(q.state(), platform::db::DataSetState::Browse);
        }
        EXPECT_EQ(q.fieldByName(QStringLiteral("ESPECIE")).asString(), "E");
        EXPECT_EQ(committed("SELECT concat(descartar, especie) FROM telva_pcp.item_tabela_pcp_insumo WHERE "
                            "codigo_material = "
                            "9403"),
                  "0E");
        // The boxes of the sausage (may change): discarded and written at once.
        ASSERT_TRUE(locate(q, 9412, 9401));
        model->setData(model->index(q.recNo() - 1, descartar), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(
            committed(
                "SELECT concat(descartar, codigo_conta_contabil) FROM telva_pcp.item_tabela_pcp_insumo WHERE "
                "sequencial_produto = 9412"),
            "13001");
        // Requisition: packaging never, an input yes.
        const int requisicao = model->columnOf(QStringLiteral("REQUISICAO"));
        ASSERT_TRUE(locate(q, 9411, 9401));
        EXPECT_FALSE(model->flags(model->index(q.recNo() - 1, requisicao)) & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(locate(q, 9411, 9402));
        EXPECT_TRUE(model->flags(model->index(q.recNo() - 1, requisicao)) & Qt::ItemIsUserCheckable);
        ed.B_Sair->click();
    });
}

// Leaving the inputs dialog without saving still generates the inputs again, from what the
// sheets and the items say now.
TEST_F(InputsTest, TheInputsAreGeneratedAgainAlsoWhenTheInputsDialogIsCancelled) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    const char* caixas =
        "SELECT consumo_previsto::float8 FROM telva_pcp.item_tabela_pcp_insumo"
        " WHERE id_tabela_pcp = 1001 AND sequencial_produto = 9411 AND codigo_material = 9401";
    ASSERT_EQ(committed(caixas), "10");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // Another planner doubled the sausage to produce since the inputs were generated.
        admin(
            "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 400 WHERE id_item_tabela_pcp = 9411");
        bool mostrado = false;
        modal_.expect([&](QDialog& d) {
            mostrado = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheInsumos*>(&d) != nullptr;
            return 0; // left without saving
        });
        ed.b_adicionarInsumo->click();
        EXPECT_TRUE(mostrado);
        EXPECT_EQ(committed(caixas), "20");
        EXPECT_EQ(ed.Q_Insumos.recordCount(), 4);
        EXPECT_NE(ed.Q_Insumos.state(), platform::db::DataSetState::Insert);
        ed.B_Sair->click();
    });
}

// Released, ended or closed, or opened by a user without the right to alter: no command, menu
// item or grid edit changes an input, not even one added by hand.
TEST_F(InputsTest, ALockedProgramChangesNoInput) {
    const struct {
        const char* caso;
        const char* sql;
    } casos[] = {
        {"released", "UPDATE telva_pcp.tabela_pcp SET liberado = 1 WHERE id_tabela_pcp = 1001"},
        {"ended", "UPDATE telva_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1001"},
        {"closed", "UPDATE telva_pcp.tabela_pcp SET situacao = 'C', data_fechamento = current_date,"
                   " usuario_fechamento = 'X' WHERE id_tabela_pcp = 1001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0);"
              "INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp,"
              " sequencial_produto, codigo_material, origem, codigo_almoxarifado)"
              " VALUES (99001, 1001, 9412, 9402, 'M', 940)");
        admin(c.sql);
        const std::string antes = linhas(1001);
        openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            EXPECT_EQ(ed.Q_Insumos.recordCount(), 5);
            for (QToolButton* b : {ed.b_adicionarInsumo, ed.b_excluirInsumo, ed.b_AtualizaInsumos})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            // The grid's menu: "Adiciona" and "Exclui".
            for (const char* menu : {"MenuItem7", "MenuItem9"}) {
                auto* item = ed.findChild<QAction*>(QString::fromLatin1(menu));
                ASSERT_NE(item, nullptr) << menu;
                EXPECT_FALSE(item->isEnabled()) << menu;
            }
            EXPECT_FALSE(ed.grdInsumos->rowEditable(0));
            // The delete's handler itself refuses, however it is reached.
            ASSERT_TRUE(ed.Q_Insumos.locate(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"), 99001.0));
            pcp::test::ScriptedMessages messages;
            messages.expect(
                MessageKind::Warning,
                QString::fromUtf8("Operação não permitida! A Ordem de Produção não pode ser alterada."));
            platform::ui::guarded([&] { ed.b_excluirInsumoClick(); });
            EXPECT_TRUE(messages.allAnswered());
        });
        EXPECT_EQ(linhas(1001), antes);
    }
}

// Every way an input is written leaves all or nothing, whichever statement fails.
TEST_F(InputsTest, EverySaveOfAnInputIsAllOrNothing) {
    admin("SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0)");
    openScreen(101);
    ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
    auto& ed = editor();
    // The editor as "&Altera" shows it, without its modal loop.
    ed.MainTable = &screen_->MainTable;
    screen_->MainTable.edit();
    ed.OnShow();
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    auto reported = [&](const std::function<void()>& save) {
        const int errors = messages.errorsShown();
        platform::ui::guarded(save);
        return messages.errorsShown() > errors;
    };
    auto snapshot = [] {
        return pcp::test::tableSnapshot({"telva_pcp.item_tabela_pcp_insumo", "telva_pcp.item_tabela_pcp"});
    };
    const std::string inicial = snapshot();
    auto prepare = [&](const char* sql) {
        return [&, sql] {
            // Rows as the save starts from: the sheets' inputs of the plan and one added by hand.
            admin(("DELETE FROM telva_pcp.item_tabela_pcp_insumo WHERE origem = 'M';"
                   "INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp,"
                   " sequencial_produto, codigo_material, origem, codigo_almoxarifado, data_criacao)"
                   " VALUES (99001, 1001, 9412, 9402, 'M', 940, '2024-01-02');"
                   "UPDATE telva_pcp.item_tabela_pcp_insumo SET descartar = 0;"
                   "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 200 WHERE id_item_tabela_pcp "
                   "= 9411;"
                   "SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(1001, 0);" +
                   std::string(sql))
                      .c_str());
            ed.Q_Insumos.cancelUpdates();
            ed.Q_Insumos.close();
            ed.Q_Insumos.open();
            ed.abreItens();
        };
    };
    struct Path {
        const char* what;
        const char* prepare;
        std::function<void()> save;
    } paths[] = {
        {"discard in the grid", "",
         [&] {
             ASSERT_TRUE(locate(ed.Q_Insumos, 9412, 9401));
             auto* model = ed.grdInsumos->dataSetModel();
             model->setData(
                 model->index(ed.Q_Insumos.recNo() - 1, model->columnOf(QStringLiteral("DESCARTAR"))),
                 Qt::Checked, Qt::CheckStateRole);
         }},
        {"add", "",
         [&] {
             ed.novoInsumo = [&](Query& q) {
                 novo(q, 9411, 9411);
                 q.fieldByName(QStringLiteral("DESCARTAR")).setValue(1.0);
                 q.post();
             };
             ed.b_adicionarInsumo->click();
         }},
        {"delete", "",
         [&] {
             ASSERT_TRUE(locate(ed.Q_Insumos, 9412, 9402));
             messages.expect(MessageKind::Confirmation,
                             QString::fromUtf8("Deseja excluir o(s) registro(s) selecionado(s)?"),
                             platform::ui::mrYes);
             ed.b_excluirInsumo->click();
         }},
        {"update",
         "UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 300 WHERE id_item_tabela_pcp = 9411;",
         [&] {
             messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar os Insumos?"),
                             platform::ui::mrYes);
             ed.b_AtualizaInsumos->click();
         }},
        {"item save", "",
         [&] {
             Query& itens = ed.Q_ItemTabelaPCP;
             ASSERT_TRUE(itens.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9411.0));
             itens.edit();
             itens.fieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).setValue(300.0);
             itens.post();
         }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        pcp::test::SavePath path;
        path.prepare = prepare(p.prepare);
        path.snapshot = snapshot;
        path.save = [&] {
            const bool r = reported(p.save);
            if (ed.Q_ItemTabelaPCP.state() != platform::db::DataSetState::Browse) ed.Q_ItemTabelaPCP.cancel();
            ed.Q_ItemTabelaPCP.cancelUpdates();
            return r;
        };
        // Once before counting, so that what a first save reads once (the configuration) is read.
        path.prepare();
        path.save();
        EXPECT_GT(pcp::test::sweepSaveFaults(db_, path), 0);
    }
    EXPECT_NE(snapshot(), inicial);
    screen_->MainTable.cancel();
}

} // namespace
