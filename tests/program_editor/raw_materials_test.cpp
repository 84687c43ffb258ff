// The program's raw materials: the checks on save and delete, the items' slaughter date written
// only with an accepted raw material, the traced balance at its limits and a save that may fail
// at any statement.
#include "tests/program_editor/editor_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "program_dialogs/rastreio_origem.h"
#include "tests/support/fault_sweep.h"

#include <QDate>
#include <QDateTime>

using namespace pcp;
using pcp::test::kPlant;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Products 9401 (hindquarter, by piece) and 9402; origins 1 (own slaughter) and 2 (bought);
// lot 940; traced reception 940 whose item 940 received 1000 kg of 9401 in four lots (and a lot
// without a reception item, which does not count); item 9401 of program 1001.
const char* const kMateria = R"(
    DELETE FROM telva_pec.pesagem_desossa; DELETE FROM telva_pcp.lote_entrada;
    INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('PC', 'PECA'), ('KG', 'QUILO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (940, 940, 'Quartos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo,
                                   codigo_unidade_medida)
        VALUES (9401, 9401, 'QUARTO TRASEIRO', 940, 1, 'PC'), (9402, 9402, 'QUARTO DIANTEIRO', 940, 1, 'PC')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.procedencia (id_procedencia, descricao, metodo_custo_mp)
        VALUES (1, 'ABATE PROPRIO', 'AB'), (2, 'COMPRA', 'NF') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
        VALUES (940, 1, 940, 'LOTE MP') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (940, 940, 'FORNECEDOR RASTREADO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
                                            utiliza_rastreabilidade_abate, tipo_rastreabilidade)
        VALUES (940, 1, 940, '2026-01-10', 1, 'P')
        ON CONFLICT (id_recepcao_produto) DO UPDATE SET utiliza_rastreabilidade_abate = 1, tipo_rastreabilidade = 'P';
    INSERT INTO telva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sif, lote)
        VALUES (940, 940, 940, 'L940') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
                                                 id_recepcao_item_rastreado, peso, quantidade)
        VALUES (940, 940, 9401, 940, 1000, 4) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, sequencial_produto, producao, peso, quantidade,
                                        id_item_recepcao_produto, id_rastreio_origem)
        VALUES (1, 9401, 0, 250, 1, 940, 940), (1, 9401, 0, 250, 1, 940, 940), (1, 9401, 0, 250, 1, 940, 940),
               (1, 9401, 0, 250, 1, 940, 940), (1, 9401, 0, 300, 1, NULL, 940);
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           id_parametro_lote, situacao, tipo_unidade_medida, quantidade_produzir,
                                           qtd_minima_pecas, qtd_maxima_pecas)
        VALUES (9401, 1001, 1, 9401, 940, 'A', 'P', 100, 1, 10);
    UPDATE telva_pcp.parametros SET exige_produto_materia_prima_op = 1 WHERE codigo_empresa = 1;
)";

// Packs the state a save may touch into one string: the number of raw materials, a bar, then date,
// SIF and traceability code of each item in id order, with a dash for null. "0|-:-:-" is no raw
// material and one untouched item. The outer coalesce matters for a program without items, where
// string_agg gives null and would turn the whole string into null.
const char* const kMateriasEItens =
    "SELECT (SELECT count(*) FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = 1001) || '|' || "
    "(SELECT coalesce(string_agg(coalesce(to_char(data_abate, 'DD/MM/YYYY'), '-') || ':' || "
    "coalesce(sif::text, '-') "
    "|| ':' || coalesce(rastreabilidade, '-'), ',' ORDER BY id_item_tabela_pcp), '') "
    "FROM telva_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1001)";

class RawMaterialsTest : public ProgramEditorTest {
protected:
    // The base set-up goes first because kMateria adds an item to program 1001, which it does not
    // create itself. Tests that rebuild the data keep the same order, kPlant and then kMateria.
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kMateria);
    }
    // The editor on program 1001 as "&Altera" shows it (without its modal loop).
    TF_ProgramacaoOrdemProducaoDetalhe& abre() {
        // Drops the screen of an earlier call before opening a new one, so the editor starts from
        // the rows as they are now. Anything still pointing into the old screen is invalid from
        // here on.
        screen_.reset();
        openScreen(101);
        EXPECT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        auto& ed = editor();
        // The editor gets a pointer into screen_, placed on program 1001 by the locate above. It
        // has to be set before show(), and the screen must live as long as the editor uses it.
        ed.MainTable = &screen_->MainTable;
        ed.show();
        return ed;
    }
    // A new raw material of product 9401, origin 1, lot 940, 10 pieces; `muda` adjusts it.
    static Query& nova(TF_ProgramacaoOrdemProducaoDetalhe& ed, const std::function<void(Query&)>& muda = {}) {
        // The row stays an unposted draft in Q_MateriaPrima, and the returned reference is that
        // same dataset. The caller decides whether to post or cancel it.
        Query& mp = ed.Q_MateriaPrima;
        mp.append();
        set(mp, "CODIGO_PRODUTO", 9401.0);
        set(mp, "ID_PROCEDENCIA", 1.0);
        set(mp, "NUMERO_LOTE_PRODUCAO", 940.0);
        set(mp, "QUANTIDADE", 10.0);
        // Runs after the defaults, so a test can replace any of them or clear one with a null
        // QVariant. An empty function has to be skipped, as calling it would throw.
        if (muda) muda(mp);
        return mp;
    }
    // Assigns through the field, as an edit would. An empty QVariant stands for a field left
    // blank.
    static void set(Query& q, const char* name, const QVariant& v) {
        q.fieldByName(QString::fromLatin1(name)).setValue(v);
    }
    // Returns false when the post is broken off by a refusal and true when it goes through, so a
    // refusal can be asserted without letting the abort escape into the test.
    static bool posta(Query& q) {
        return platform::ui::guarded([&] { q.post(); });
    }
};

// One way to have a save refused: extra rows or settings in `sql`, a change to the draft in
// `muda`, and the message that must appear. Either of the first two may be empty, and the draft
// from nova() is then refused because of the data alone, or the data left alone because the draft
// is at fault.
struct Recusa {
    // More than a label: the test looks for "destino" in this text to decide whether the draft
    // gets a slaughter date, so renaming that case changes what it does.
    const char* caso;
    std::string sql;
    std::function<void(Query&)> muda;
    MessageKind kind;
    const char* text;
};

TEST_F(RawMaterialsTest, TheSaveRefusesWithItsMessageAndWritesNothing) {
    // Yesterday at midnight, a slaughter date already past, given to the draft so that a missing
    // date is not the reason for the refusal in the other cases.
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(0, 0));
    // Each row departs from an acceptable draft in one respect. Lot 999 is not among the rows
    // kMateria inserts, which has 940. Row 9490 already holds product 9401 of origin 1, the same
    // pair nova() fills in. Product 9402 was not received under traced item 940, so it has no
    // balance there. Three cases share the setting that makes the reception order obligatory and
    // differ in how much of the reception the draft names.
    const std::vector<Recusa> casos{
        {"sem procedência", "", [](Query& q) { set(q, "ID_PROCEDENCIA", QVariant()); },
         MessageKind::Information, "Operação não realizada! Procedência não foi informada."},
        {"sem produto", "", [](Query& q) { set(q, "CODIGO_PRODUTO", QVariant()); }, MessageKind::Warning,
         "É Necessário Informar o Produto!"},
        {"lote não cadastrado", "", [](Query& q) { set(q, "NUMERO_LOTE_PRODUCAO", 999.0); },
         MessageKind::Warning, "É Necessário Informar o Lote!"},
        {"produto repetido",
         "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
         "id_procedencia, "
         "quantidade) VALUES (9490, 1001, 9401, 1, 5)",
         {},
         MessageKind::Warning,
         "Produto Informado já Cadastrado para Esta O.P."},
        {"duas exceções", "",
         [](Query& q) {
             set(q, "IGNORA_PESAGEM_CONFERENCIA", 1.0);
             set(q, "IGNORA_LEITURA_ETIQUETA", 1.0);
         },
         MessageKind::Warning,
         "Operação não Permitida! É Necessário informar somente um dos campos \"Ignorar Pesagem "
         "Conferência\" ou "
         "\"Ignorar Leitura Etiqueta\"!"},
        {"destino exige data de abate",
         "INSERT INTO telva_pec.destino_abate (id_destino_abate, sigla, descricao, data_abate) VALUES (940, "
         "'CHN', "
         "'CHINA', 1) ON CONFLICT DO NOTHING; INSERT INTO telva_ven.ordem_venda (id_ordem_venda, "
         "codigo_empresa, "
         "descricao, id_destino_abate) VALUES (940, 1, 'CHINA', 940) ON CONFLICT DO NOTHING; UPDATE "
         "telva_pcp.item_tabela_pcp SET id_ordem_venda = 940",
         {},
         MessageKind::Information,
         "Operação não realizada! Data Abate não foi informada. Por favor Verifique!"},
        {"ordem de recebimento obrigatória",
         "UPDATE telva_pcp.linha_producao SET obriga_ordem_recebimento_op = 1 WHERE id_linha_producao = 101",
         {},
         MessageKind::Error,
         "Necessário informar o campo Ordem Recebimento!"},
        {"recepção rastreada sem ID",
         "UPDATE telva_pcp.linha_producao SET obriga_ordem_recebimento_op = 1 WHERE id_linha_producao = 101",
         [](Query& q) { set(q, "ID_RECEPCAO_PRODUTO", 940.0); }, MessageKind::Error,
         "Atenção é Obrigatório informar o ID Rastreamento para Ordens de Recebimento com Rastreabilidade "
         "Produto "
         "Acabado! Verifique."},
        {"rastreado sem saldo para o produto",
         "UPDATE telva_pcp.linha_producao SET obriga_ordem_recebimento_op = 1 WHERE id_linha_producao = 101",
         [](Query& q) {
             set(q, "CODIGO_PRODUTO", 9402.0);
             set(q, "ID_RECEPCAO_PRODUTO", 940.0);
             set(q, "ID_RECEPCAO_ITEM_RASTREADO", 940.0);
         },
         MessageKind::Error, "Atenção! O ID Rastreamento não possui saldo a produzir"},
        {"ativa no controle de produção",
         "UPDATE telva_pcp.parametros SET localiza_materia_prima_desossa = 1; INSERT INTO "
         "telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) VALUES (1001, now(), "
         "'A')",
         {},
         MessageKind::Error,
         "Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.caso);
        // Data and settings are rebuilt for each case, so that a flag set by one, such as the
        // obligatory reception order, does not refuse the next one for the wrong reason.
        admin(kPlant);
        admin(kMateria);
        if (!c.sql.empty()) admin(c.sql.c_str());
        // Read after the case's own SQL, because some cases insert a raw material or change items
        // themselves. In the repeated-product case the count is already 1 before the save.
        const std::string antes = committed(kMateriasEItens);
        auto& ed = abre();
        // The date goes in before the case's own change. The destination case is left without one,
        // since the missing date is exactly what it must be refused for.
        Query& mp = nova(ed, [&](Query& q) {
            set(q, "DATA_ABATE",
                c.kind == MessageKind::Information && std::string(c.caso).find("destino") != std::string::npos
                    ? QVariant()
                    : QVariant(ontem));
            if (c.muda) c.muda(q);
        });
        // The script holds one expected message, with its kind and full text. allAnswered() then
        // tells whether it really appeared, so a save refused silently fails as well.
        pcp::test::ScriptedMessages messages;
        messages.expect(c.kind, QString::fromUtf8(c.text));
        EXPECT_FALSE(posta(mp));
        EXPECT_TRUE(messages.allAnswered());
        // A refused post leaves the draft in insert state with its values, so the user can correct
        // it and post again.
        EXPECT_EQ(mp.state(), platform::db::DataSetState::Insert);
        // Neither the raw material nor the items' slaughter date.
        EXPECT_EQ(committed(kMateriasEItens), antes);
        // Discards the draft before the next round, where abre() destroys the screen.
        mp.cancel();
    }
}

TEST_F(RawMaterialsTest, AnAcceptedRawMaterialWritesTheItemsSlaughterDateAndARefusedOneLeavesThem) {
    const QDate ontem = QDate::currentDate().addDays(-1);
    // Written as day/month/year to match the to_char() format in kMateriasEItens.
    const std::string dia = ontem.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    auto& ed = abre();
    // Refused after the slaughter-date step: the items stay as they were.
    Query& recusada = nova(ed, [&](Query& q) {
        set(q, "DATA_ABATE", QDateTime(ontem, QTime(0, 0)));
        set(q, "SIF", 940.0);
        set(q, "NUMERO_LOTE_PRODUCAO", 999.0);
    });
    {
        // The script lives in its own block, so it has ended before the second, accepted post,
        // which must get by without a message.
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Warning, QString::fromUtf8("É Necessário Informar o Lote!"));
        EXPECT_FALSE(posta(recusada));
    }
    // No raw material, and the single item still without date, SIF or code, although the refused
    // draft carried both a date and a SIF.
    EXPECT_EQ(committed(kMateriasEItens), "0|-:-:-");

    set(recusada, "NUMERO_LOTE_PRODUCAO", 940.0);
    // The same draft is posted again with the one wrong field corrected. ASSERT stops here on
    // failure, because the checks below would mean nothing without the row.
    ASSERT_TRUE(posta(recusada));
    // The item's code is the SIF padded to four digits, the date as ddMMyy and four Ø characters.
    // SIF 940 slaughtered on 09/01/2026 gives 0940090126ØØØØ.
    EXPECT_EQ(committed(kMateriasEItens),
              "1|" + dia + ":940:0940" + ontem.toString(QStringLiteral("ddMMyy")).toStdString() + "ØØØØ");
    // The stored row holds values the draft did not set under these names: product 9401 from
    // CODIGO_PRODUTO, lot parameter 940 from NUMERO_LOTE_PRODUCAO, the leftover flag at 0 and the
    // user.
    EXPECT_EQ(
        committed("SELECT sequencial_produto || ':' || id_parametro_lote || ':' || sobra || ':' || usuario "
                  "FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = 1001"),
        "9401:940:0:PLANEJADOR1");
}

// Without a SIF the items' traceability code still carries the slaughter date.
TEST_F(RawMaterialsTest, WithoutASifTheItemsTraceabilityCodeKeepsTheSlaughterDate) {
    const QDate ontem = QDate::currentDate().addDays(-1);
    auto& ed = abre();
    Query& mp = nova(ed, [&](Query& q) {
        set(q, "DATA_ABATE", QDateTime(ontem, QTime(0, 0)));
        set(q, "SIF", QVariant());
    });
    // SIF is set to null in the draft, so the item's own SIF must stay empty, shown as a dash.
    ASSERT_TRUE(posta(mp));
    // The SIF part simply drops out, with no zeros in its place: a slaughter on 09/01/2026 gives
    // 090126ØØØØ. Were the null to spread through the code, the last field would read as a dash.
    EXPECT_EQ(committed(kMateriasEItens), "1|" + ontem.toString(QStringLiteral("dd/MM/yyyy")).toStdString() +
                                              ":-:" + ontem.toString(QStringLiteral("ddMMyy")).toStdString() +
                                              "ØØØØ");
}

TEST_F(RawMaterialsTest, AReclassificationTakesOneRawMaterial) {
    // Operation C makes the program a reclassification, and row 9490 already takes up the single
    // raw material it may have.
    admin("UPDATE telva_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 1001;"
          "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
          "id_procedencia,"
          " quantidade) VALUES (9490, 1001, 9402, 1, 5)");
    auto& ed = abre();
    pcp::test::ScriptedMessages messages;
    messages.expect(
        MessageKind::Error,
        QString::fromUtf8("Atenção! Para reclassificação de Produtos só é permitido um produto de origem "
                          "para cada Ordem de Produção!"));
    // The refusal comes at append(), before a field is filled, which is why nova() is not used
    // here. The dataset must be back in browse state, with no empty draft left behind.
    EXPECT_FALSE(platform::ui::guarded([&] { ed.Q_MateriaPrima.append(); }));
    EXPECT_EQ(ed.Q_MateriaPrima.state(), platform::db::DataSetState::Browse);
}

TEST_F(RawMaterialsTest, DeletingRefusesAWeighedRawMaterialAndOneOfARunningProgram) {
    struct Caso {
        const char* caso;
        const char* sql;
        MessageKind kind;
        const char* text;
    };
    // Both cases try to delete row 9490. The first has a deboning weighing against it. In the
    // second the program has an active entry in its hours history, together with the setting that
    // makes this count.
    const Caso casos[] = {
        {"pesada",
         "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento) "
         "VALUES (9490, 80, now())",
         MessageKind::Warning,
         "Atenção! Pesagem Matéria-Prima não pode ser excluída, existe pesagem da Desossa!"},
        {"ativa",
         "UPDATE telva_pcp.parametros SET localiza_materia_prima_desossa = 1; INSERT INTO "
         "telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) VALUES (1001, now(), "
         "'A')",
         MessageKind::Error, "Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The row with fixed id 9490 is inserted anew in each round, on top of reloaded data.
        // kMateria also empties the weighings, so the one from the first case cannot refuse the
        // second.
        admin(kPlant);
        admin(kMateria);
        admin("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto,"
              " id_procedencia, quantidade) VALUES (9490, 1001, 9401, 1, 5)");
        admin(c.sql);
        auto& ed = abre();
        pcp::test::ScriptedMessages messages;
        // Two messages in this order: the question, answered with yes, and then the refusal. The
        // checks therefore run after the user has confirmed, and the confirmation alone must not
        // delete anything.
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja excluir registro?"),
                        platform::ui::mrYes);
        messages.expect(c.kind, QString::fromUtf8(c.text));
        // The handler is called under guarded() because the refusal breaks it off. The false
        // result and the row still counted below have to go together.
        EXPECT_FALSE(platform::ui::guarded([&] { ed.b_excluiMateriaClick(); }));
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9490"),
                  "1");
    }
    // Without either, it goes.
    admin(kPlant);
    admin(kMateria);
    admin("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto,"
          " id_procedencia, quantidade) VALUES (9490, 1001, 9401, 1, 5)");
    auto& ed = abre();
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja excluir registro?"),
                    platform::ui::mrYes);
    // Called without guarded(): an accepted deletion must run to its end, and an abort here would
    // fail the test.
    ed.b_excluiMateriaClick();
    EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9490"), "0");
    // The row has to leave the editor's own list too, not just the table.
    EXPECT_TRUE(ed.Q_MateriaPrima.isEmpty());
}

// Received 1000 kg; 600 kg on another open program; 250 kg weighed on a finally closed program
// (whose own quantity no longer counts); a cancelled program's 30 kg still counts as programmed.
const char* const kSaldo = R"(
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado, data_fechamento)
        VALUES (1091, 1, 101, current_date, 'A', 2, 'P', 'P', 'ABERTA', 0, NULL),
               (1092, 1, 101, current_date, 'C', 3, 'P', 'P', 'FECHADA', 0, now()),
               (1093, 1, 101, current_date, 'X', 4, 'P', 'P', 'CANCELADA', 0, NULL);
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, id_procedencia,
                                          quantidade, id_recepcao_produto, id_recepcao_item_rastreado,
                                          id_parametro_lote)
        VALUES (9491, 1091, 9401, 1, 600, 940, 940, 940), (9492, 1092, 9401, 1, 999, 940, 940, 940),
               (9493, 1093, 9401, 1, 30, 940, 940, 940), (9494, 1001, 9401, 1, 500, 940, 940, 940);
    INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento)
        VALUES (9492, 100, now()), (9492, 150, now());
)";

TEST_F(RawMaterialsTest, TheTracedBalanceCountsOtherProgramsOnceAndTheLineItself) {
    // Loaded before the balance functions are called directly. The first half needs no editor, as
    // they take the product, the traced item and the raw material's own row id.
    admin(kSaldo);
    TRastreioOrigem peso;
    // The last argument names the row being edited, 9494. Its stored 500 kg must stay out of the
    // programmed weight, otherwise editing a row would count it twice, once as stored and once as
    // typed.
    CarregaRastreioOrigemPeso(QStringLiteral("9401"), peso, 940, 9494);
    EXPECT_EQ(peso.pesoRecepcionado, 1000);        // the lot without a reception item is left out
    // Row 9492 stands at 999 but belongs to a closed program, so its weighings of 100 and 150
    // replace it. That makes 880 with the 600 and the 30.
    EXPECT_EQ(peso.pesoProduzido, 600 + 30 + 250); // open, cancelled, and what the closed one weighed
    EXPECT_EQ(peso.idOrdemRecebimento, 940);
    EXPECT_EQ(peso.unidadeMedida, "PC");
    TRastreioOrigem pecas;
    CarregaRastreioOrigemQuantidade(QStringLiteral("9401"), pecas, 940, 9494);
    // Four lots of one piece each were received. The lot without a reception item is left out
    // again.
    EXPECT_EQ(pecas.pesoRecepcionado, 4);
    // Counted by quantity, the closed program contributes its two weighings instead of their 250
    // kg, which gives 632.
    EXPECT_EQ(pecas.pesoProduzido, 600 + 30 + 2); // the closed program counts its weighings
    TRastreioOrigem nenhum;
    // Product 9402 was not received under this traced item, so the result keeps zero and an empty
    // unit instead of borrowing figures from 9401.
    CarregaRastreioOrigemPeso(QStringLiteral("9402"), nenhum, 940, 9494);
    EXPECT_EQ(nenhum.pesoRecepcionado, 0);
    EXPECT_TRUE(nenhum.unidadeMedida.isEmpty());

    // Without the cancelled program the worked example: a line of 200 kg leaves -50.
    admin("DELETE FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9493;"
          "UPDATE telva_pcp.linha_producao SET utiliza_un_medida_insumo_cons = 1, "
          "obriga_ordem_recebimento_op = 1 "
          "WHERE id_linha_producao = 101");
    // Opened after the update, so that the editor loads the line with the obligatory reception
    // order and the unit setting already in force.
    auto& ed = abre();
    Query& mp = ed.Q_MateriaPrima;
    // The row under edit must be 9494, the same one left out of the sums above. Without it the
    // rest of the test has no meaning, hence ASSERT.
    ASSERT_TRUE(mp.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 9494.0));
    mp.edit();
    set(mp, "QUANTIDADE", 200.0);
    // 1000 received, less 600 on the open program and 250 weighed on the closed one, leaves 150.
    // The 200 typed here takes that to -50. The stored 500 of this same row plays no part.
    EXPECT_EQ(ed.ValidarSaldoRastreado(&mp), -50);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Error,
                    QString::fromUtf8("Atenção! O ID Rastreamento não possui saldo a produzir"));
    // A negative balance refuses the post. The row stays in edit, which lets the next quantity be
    // set without calling edit() again.
    EXPECT_FALSE(posta(mp));
    // At the limit it passes: 150 kg leaves exactly 0.
    set(mp, "QUANTIDADE", 150.0);
    // Zero is still allowed: the limit refuses what goes below it, so the whole remaining weight
    // can be used.
    EXPECT_EQ(ed.ValidarSaldoRastreado(&mp), 0);
    ASSERT_TRUE(posta(mp));
    // Read from the database and not from the dataset, to show that the accepted quantity replaced
    // the stored 500.
    EXPECT_EQ(committed("SELECT quantidade FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9494"),
              "150.000");
    // Without a product or traced item there is nothing to limit.
    mp.edit();
    set(mp, "ID_RECEPCAO_ITEM_RASTREADO", QVariant());
    // A positive answer stands for no limit, so that a test for a negative balance lets the row
    // pass.
    EXPECT_EQ(ed.ValidarSaldoRastreado(&mp), 1);
    // The cleared traced item was just for the question above and is not saved.
    mp.cancel();
}

TEST_F(RawMaterialsTest, EveryStatementOfARawMaterialsSaveMayFailWithoutATrace) {
    pcp::test::ScriptedMessages messages;
    // The failing statements raise errors whose texts are not fixed, so any error message is
    // accepted here and merely counted.
    messages.acceptErrors(true);
    // A pointer and not a reference, because each prepare opens a new editor and the save has to
    // act on the latest one.
    TF_ProgramacaoOrdemProducaoDetalhe* ed = nullptr;
    pcp::test::SavePath path;
    // Every attempt starts from the same rows and a fresh draft. The date and the SIF are filled
    // in so that the save also writes the items, which gives it more than the raw material's own
    // insert to undo.
    path.prepare = [&] {
        admin(kPlant);
        admin(kMateria);
        ed = &abre();
        nova(*ed, [](Query& q) {
            set(q, "DATA_ABATE", QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
            set(q, "SIF", 940.0);
        });
    };
    // The two tables an accepted raw material writes to. Comparing them shows a save that stored
    // one and not the other.
    path.snapshot = [] {
        return pcp::test::tableSnapshot({"telva_pcp.ordem_producao", "telva_pcp.item_tabela_pcp"});
    };
    // Reports a failed save through the messages: true when the count of errors shown went up
    // during this post. The counter runs on across attempts, so it is read just before each one.
    // The result of posta() is not used.
    path.save = [&] {
        const int errors = messages.errorsShown();
        posta(ed->Q_MateriaPrima);
        return messages.errorsShown() > errors;
    };
    // The callbacks refer to ed, messages and path by reference, so the sweep has to run while
    // these locals exist.
    EXPECT_GT(pcp::test::sweepSaveFaults(db_, path), 1);
}

TEST_F(RawMaterialsTest, TheGenerationFromTheTechnicalSheetsNamesTheProductsWithoutOne) {
    // This setting on the line is what turns on generating raw materials from the products'
    // technical sheets.
    admin("UPDATE telva_pcp.linha_producao SET gera_materia_prima_produto = 1 WHERE id_linha_producao = 101");
    auto& ed = abre();
    ed.PageControl1->setCurrentWidget(ed.TabMateriaPrima);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar as Matérias-Primas?"),
                    platform::ui::mrYes);
    // Product 9401, the single item of the program, has no sheet yet. The message lists such
    // products between carriage returns, which are part of the expected text.
    messages.expect(
        MessageKind::Warning,
        QString::fromUtf8("Não foi Possível gerar as Matérias-Primas pois o(s) Produto(s) \r9401\r não "
                          "possuem Ficha Técnica."));
    // The generation breaks off after the warning, so guarded() gives false.
    EXPECT_FALSE(platform::ui::guarded([&] { ed.B_AtualizaMateriaPrimaClick(); }));
    EXPECT_TRUE(messages.allAnswered());

    // With a sheet: 100 pieces of 9401 need 2 pieces of 9402 each (per 1), so 200.
    admin(
        "INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) VALUES "
        "(9402, 'QUARTO DIANTEIRO', 'PC', 'P') ON CONFLICT DO NOTHING;"
        "UPDATE telva_ven.produto SET codigo_material = 9402 WHERE sequencial_produto = 9402;"
        "INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, fator) VALUES (940, 'FICHA', 1);"
        "INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica, tipo, codigo_material, quantidade, "
        "especie) "
        "VALUES (940, 'M', 9402, 2, 'M');"
        "UPDATE telva_ven.produto SET id_ficha_tecnica = 940 WHERE sequencial_produto = 9401");
    // The same script takes a further expectation, and the same open editor is used. The sheet
    // added meanwhile must be found by the new run without reopening anything.
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar as Matérias-Primas?"),
                    platform::ui::mrYes);
    ed.B_AtualizaMateriaPrimaClick();
    // 100 pieces x 2 / factor 1 = 200 of product 9402, entered with origin 1.
    EXPECT_EQ(committed("SELECT sequencial_produto || ':' || quantidade || ':' || id_procedencia FROM "
                        "telva_pcp.ordem_producao WHERE id_tabela_pcp = 1001"),
              "9402:200.000:1");
    // The editor's list must already show the generated row, without the user refreshing it.
    EXPECT_EQ(ed.Q_MateriaPrima.recordCount(), 1);
}

// Sheets of the generation. Item 9401 (100 pieces, sheet 9440): 1 x 9402 and 2 x component
// sheet 9441, which describes 4 units of 2 x 9403 and comes back to 9440 (a cycle). Item 9404
// (40 pieces, sheet 9442): 0.5 x 9402, the same raw product again. Item 9405 at the open
// quantity (sheet 9443): 1 x 9406, whose need cannot be computed. Needs: 9402 100 + 20 = 120, 9403
// 100 x 2 / 1 x 2 / 4 = 100, 9406 unknown.
const char* const kFichas = R"(
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
        VALUES (9402, 'DIANTEIRO', 'PC', 'P'), (9403, 'PONTA', 'PC', 'P'), (9406, 'ACEM', 'PC', 'P')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo,
                                   codigo_unidade_medida, codigo_material)
        VALUES (9403, 9403, 'PONTA', 940, 1, 'PC', 9403), (9404, 9404, 'COSTELA', 940, 1, 'PC', NULL),
               (9405, 9405, 'CUPIM', 940, 1, 'PC', NULL), (9406, 9406, 'ACEM', 940, 1, 'PC', 9406)
        ON CONFLICT DO NOTHING;
    UPDATE telva_ven.produto SET codigo_material = 9402 WHERE sequencial_produto = 9402;
    INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, fator)
        VALUES (9440, 'TRASEIRO', 1), (9441, 'PONTA', 4), (9442, 'COSTELA', 1), (9443, 'CUPIM', 1)
        ON CONFLICT DO NOTHING;
    DELETE FROM telva_pcp.ficha_tecnica_item WHERE id_ficha_tecnica BETWEEN 9440 AND 9443;
    INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica, tipo, codigo_material, id_ficha_tecnica_componente,
                                              quantidade, especie)
        VALUES (9440, 'M', 9402, NULL, 1, 'M'), (9440, 'C', NULL, 9441, 2, NULL), (9441, 'M', 9403, NULL, 2, 'M'),
               (9441, 'C', NULL, 9440, 1, NULL), (9442, 'M', 9402, NULL, 0.5, 'M'),
               (9443, 'M', 9406, NULL, 1, 'M');
    UPDATE telva_ven.produto SET id_ficha_tecnica = 9440 WHERE sequencial_produto = 9401;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 9442 WHERE sequencial_produto = 9404;
    UPDATE telva_ven.produto SET id_ficha_tecnica = 9443 WHERE sequencial_produto = 9405;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           id_parametro_lote, situacao, tipo_unidade_medida, quantidade_produzir,
                                           qtd_minima_pecas, qtd_maxima_pecas)
        VALUES (9404, 1001, 1, 9404, 940, 'A', 'P', 40, 1, 10),
               (9405, 1001, 1, 9405, 940, 'A', 'P', 999999999, 1, 10);
    UPDATE telva_pcp.linha_producao SET gera_materia_prima_produto = 1 WHERE id_linha_producao = 101;
)";

// "&Atualizar Matéria-Prima" keeps the planner's split of a product over several rows, a weighed
// row's quantity and what an open-quantity item calls for, and a second run changes nothing.
TEST_F(RawMaterialsTest, TheGenerationKeepsThePlannersSplitAndWhatItCannotCompute) {
    // The sheets and the two extra items go in first, and the planner's rows are then laid over
    // them. The editor opens after both.
    admin(kFichas);
    // 9402 split 60 + 20 by the planner; 9403 weighed on 30, and 10 more on a row of its own;
    // 9406 entered by hand for the open item; 9402 also as a leftover, which is not touched.
    admin("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
          "id_procedencia, quantidade, sobra) VALUES (9481, 1001, 9402, 1, 60, 0), (9482, 1001, 9402, 2, 20, "
          "0), "
          "(9483, 1001, 9403, 1, 30, 0), (9484, 1001, 9403, 1, 10, 0), (9486, 1001, 9406, 1, 55, 0), "
          "(9487, 1001, 9402, 1, 7, 1);"
          "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento) VALUES (9483, 80, "
          "now())");
    // Lists each row with its own id, product and quantity, in id order, so a change in how a need
    // is split shows up even when the total per product stays the same.
    const char* const linhas =
        "SELECT string_agg(id_ordem_producao || ':' || sequencial_produto || '=' || quantidade, ' ' "
        "ORDER BY id_ordem_producao) FROM telva_pcp.ordem_producao WHERE id_tabela_pcp = 1001";
    // The need of 120 for 9402 keeps the planner's ratio of 60 to 20, giving 90 and 30. Of the 100
    // for 9403 the weighed row keeps its 30, and the other row takes the remaining 70. 9406 keeps
    // its 55 because its need is unknown, and the leftover row keeps its 7.
    const std::string esperado = "9481:9402=90.000 9482:9402=30.000 9483:9403=30.000 9484:9403=70.000 "
                                 "9486:9406=55.000 9487:9402=7.000";
    auto& ed = abre();
    ed.PageControl1->setCurrentWidget(ed.TabMateriaPrima);
    // isVisibleTo() asks whether the button would show within the editor. It matters because the
    // test presses the button itself, and click() does nothing on a disabled one.
    ASSERT_TRUE(ed.B_AtualizaMateriaPrima->isVisibleTo(&ed));
    // The second round must end on the same string. Quantities of 90 and 30 already add up to 120
    // in the ratio 3 to 1, so sharing the need out again leaves them alone, whereas adding it to
    // them would not.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar as Matérias-Primas?"),
                        platform::ui::mrYes);
        ed.B_AtualizaMateriaPrima->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(committed(linhas), esperado);
        // Five of the six stored rows: the leftover 9487 belongs to the program but is not listed
        // among the raw materials.
        EXPECT_EQ(ed.Q_MateriaPrima.recordCount(), 5);
    }
    // The need grows by half: the split grows with it, the weighed row stays; the open item's
    // raw material is still the planner's.
    admin("UPDATE telva_pcp.item_tabela_pcp SET quantidade_produzir = 150 WHERE id_item_tabela_pcp = 9401");
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar as Matérias-Primas?"),
                    platform::ui::mrYes);
    ed.B_AtualizaMateriaPrima->click();
    // With 150 pieces of item 9401, 9402 needs 150 + 20 = 170, split 3 to 1 into 127.5 and 42.5.
    // 9403 needs 150 x 2 x 2 / 4 = 150, of which 30 are weighed and 120 go to the other row.
    EXPECT_EQ(committed(linhas),
              "9481:9402=127.500 9482:9402=42.500 9483:9403=30.000 9484:9403=120.000 9486:9406=55.000 "
              "9487:9402=7.000");
    // A product no sheet asks for any more goes; a missing one comes with the whole need.
    admin("DELETE FROM telva_pcp.ordem_producao WHERE id_ordem_producao IN (9481, 9482);"
          "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
          "id_procedencia, quantidade) VALUES (9488, 1001, 9401, 1, 5)");
    // Both rows of 9402 are gone now, so there is no split left to follow, and 9488 holds a
    // product that none of the sheets uses as raw material.
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja Atualizar as Matérias-Primas?"),
                    platform::ui::mrYes);
    ed.B_AtualizaMateriaPrima->click();
    const std::string depois = committed(linhas);
    // Its id must have disappeared from the list, which shows that the row was deleted and not
    // just set to zero.
    EXPECT_EQ(depois.find("9488:"), std::string::npos) << depois;
    // The new row gets an id the test does not know, so the search leaves the id out. The leftover
    // of the same product cannot match, as it stands at 7.000.
    EXPECT_NE(depois.find(":9402=170.000"), std::string::npos) << depois;
}

} // namespace
