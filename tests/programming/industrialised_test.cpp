// The industrialised tab's production control: ticks and the two selection lists, select all,
// the shift boxes handing the shift down to items and raw materials, and "Ent"/"Saí" switching
// the time history with their checks, the stop reason and one transaction per program.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "program_dialogs/motivo_dialog.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/program_dialogs/screenshot.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QDate>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;

namespace {

// Line 102 (industrialised, with shifts) works in three processes: 1 injection and 2 cooking,
// both weighed automatically at the entry, then 3 packing. Today:
//   5001, 5002  released, never started, producing ham (1) in process 1 from brine mass (2);
//               their ham goes on to line 102 process 2, consumed automatically;
//   5003        not released;            5004  ended;
//   5005        released, entry on ("Ativa"), cooking: takes ham (1) as raw material in process 2;
//   901         a mother order, with 5006 (released, never started) under it.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.historico_horas_tabela_pcp, telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp,
             telva_pcp.ordem_producao, telva_pcp.tabela_pcp_encerramento, telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae,
             telva_pcp.usuario_linha_producao, telva_pcp.linha_producao_processo, telva_pcp.linha_producao,
             telva_pcp.parametros, telva_pcp.turno_producao CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica, localiza_materia_prima_desossa) VALUES (1, 0, 0);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, utiliza_turno_producao,
                                          permite_fechar_op_elaboracao)
        VALUES (102, 1, 'Presuntaria', 1, 'I', 1, 0);
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 102);
    INSERT INTO telva_pcp.turno_producao VALUES (1, 'Manha'), (2, 'Tarde'), (3, 'Noite');
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total)
        VALUES (1, 11, 'Presuntos', 9, 88) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.processo (id_processo, descricao) VALUES (1, 'Injeção'), (2, 'Cozimento'), (3, 'Embalagem')
        ON CONFLICT (id_processo) DO UPDATE SET descricao = EXCLUDED.descricao;
    INSERT INTO telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia, pesagem_entrada)
        VALUES (102, 1, 1, 'A'), (102, 2, 2, 'A'), (102, 3, 3, 'M');
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao)
        VALUES (1, 101, 'Presunto cozido'), (2, 102, 'Massa de presunto')
        ON CONFLICT (sequencial_produto) DO UPDATE SET codigo_produto = EXCLUDED.codigo_produto, descricao = EXCLUDED.descricao;
    INSERT INTO telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao, data_programacao)
        VALUES (901, 1, 'Mae presuntaria', 102, current_date);
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao, prioridade,
                                      origem, descricao, id_familia, quantidade, liberado, turno1, data_encerramento,
                                      id_tabela_pcp_mae, ativa_entrada, ativa_saida, data_abertura)
        VALUES (5001, 1, 102, current_date, 'A', 1, 'I', 'Injeção A', 1, 10, 1, 0, NULL, NULL, 0, 0, current_date),
               (5002, 1, 102, current_date, 'A', 2, 'I', 'Injeção B', 1, 10, 1, 0, NULL, NULL, 0, 0, current_date),
               (5003, 1, 102, current_date, 'A', 3, 'I', 'Não liberada', 1, 10, 0, 0, NULL, NULL, 0, 0, current_date),
               (5004, 1, 102, current_date, 'C', 4, 'I', 'Encerrada', 1, 10, 1, 0, current_date, NULL, 0, 0, current_date),
               (5005, 1, 102, current_date, 'A', 5, 'I', 'Cozimento', 1, 10, 1, 1, NULL, NULL, 1, 0, current_date),
               (5006, 1, 102, current_date, 'A', 6, 'I', 'Da mae', 1, 10, 1, 0, NULL, 901, 0, 0, current_date);
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_processo,
                                           id_linha_producao_destino, id_processo_destino, gera_consumo_auto_op_destino)
        VALUES (60011, 5001, 1, 1, 102, 2, 1), (60021, 5002, 1, 1, 102, 2, 1), (60031, 5003, 1, 1, NULL, NULL, 0),
               (60041, 5004, 1, 1, NULL, NULL, 0), (60051, 5005, 1, 2, NULL, NULL, 0), (60061, 5006, 1, 1, NULL, NULL, 0);
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, id_processo, quantidade, data)
        VALUES (70011, 5001, 2, 1, 100, current_date), (70021, 5002, 2, 1, 100, current_date),
               (70051, 5005, 1, 2, 90, current_date);
    INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, usuario_inicio, situacao)
        VALUES (5005, current_date, 'SUPERVISOR1', 'E');
)";

const std::string kHistory5001 =
    "SELECT coalesce(string_agg(situacao || '|' || (data_fim IS NULL) || '|' || coalesce(motivo_parada, ''), "
    "';' "
    "ORDER BY id_historico_horas_tabela_pcp), '') FROM telva_pcp.historico_horas_tabela_pcp "
    "WHERE id_tabela_pcp = ";

class IndustrialisedTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
    }
    void TearDown() override {
        screen_.reset();
        if (db_.connected()) db_.detach();
    }

    TF_ProgramacaoOrdemProducao& open() {
        screen_.reset();
        if (db_.connected()) db_.detach();
        session_ = pcp::test::connect("planejador1");
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        return *screen_;
    }
    static std::string committed(const std::string& sql) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), sql);
    }
    static void admin(const std::string& sql) {
        auto c = pcp::test::connect();
        execSql(c.get(), sql);
    }
    int rowOf(double id) const { return screen_->linhaDoPrograma(id); }
    QModelIndex cell(double id, const char* field) const {
        auto* grid = screen_->cxGrid2DBBandedTableView1;
        return grid->dataSetModel()->index(rowOf(id), grid->columnOf(QString::fromLatin1(field)));
    }
    // A click on a box of a program's row, as the grid hands it over.
    bool click(double id, const char* field) {
        const QModelIndex c = cell(id, field);
        EXPECT_TRUE(c.isValid()) << id << " " << field;
        const bool on = c.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return screen_->cxGrid2DBBandedTableView1->dataSetModel()->setData(
            c, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    bool shown(double id, const char* field) const {
        return cell(id, field).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    void tick(const std::vector<double>& ids) {
        for (double id : ids) {
            ASSERT_FALSE(screen_->marcado(rowOf(id))) << id;
            ASSERT_TRUE(click(id, "SELECIONADO")) << id;
        }
    }
    std::vector<double> ticked() const {
        std::vector<double> out;
        for (int r = 0; r < screen_->MainTable.recordCount(); ++r)
            if (screen_->marcado(r)) out.push_back(screen_->rowValue(r, "ID_TABELA_PCP").toDouble());
        return out;
    }
    QString label(double id) const { return screen_->rowValue(rowOf(id), "SITUACAO_TABELA_PCP").toString(); }
    // The reason dialog: picks `motivo`, or leaves by "&Sair" when empty.
    void answerReason(pcp::test::ScriptedModal& modal, const QString& motivo) {
        modal.expect([motivo](QDialog& d) {
            auto& dialog = dynamic_cast<TF_ControleProducaoMotivo&>(d);
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Controle Produção Motivo"));
            pcp::test::screenshot(dialog, "motivo.png");
            if (motivo.isEmpty()) {
                dialog.B_Sair->click();
            } else {
                dialog.cbMotivo->setCurrentIndex(dialog.cbMotivo->findText(motivo));
                dialog.B_Confirmar2->click();
            }
            return dialog.result();
        });
    }

    pcp::test::ScriptedMessages messages_;
    pcp::test::PgConnPtr session_;
    platform::db::Database db_;
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
};

TEST_F(IndustrialisedTest, TicksFillBothListsInOrderAndSurviveTheScreensOwnRereadsButNotARefresh) {
    auto& s = open();
    ASSERT_EQ(s.PageControl1->currentWidget(), s.TabIndustrializados);
    s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 5003);
    tick({5005, 5003, 5001});
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5005, 5003, 5001}));
    EXPECT_EQ(s.listaDescricaoSelecionados,
              (QStringList{QString::fromUtf8("&Desfazer Liberação"), "&Liberar OP",
                           QString::fromUtf8("&Desfazer Liberação")}));
    EXPECT_EQ(s.btnLiberarOP->text(), QString::fromUtf8("&Desfazer Liberação"))
        << "the first ticked program's caption";

    // Unticking takes the id and its caption out at the same place.
    ASSERT_TRUE(click(5005, "SELECIONADO"));
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5003, 5001}));
    EXPECT_EQ(s.listaDescricaoSelecionados,
              (QStringList{"&Liberar OP", QString::fromUtf8("&Desfazer Liberação")}));
    EXPECT_EQ(s.btnLiberarOP->text(), "&Liberar OP");
    EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.tabela_pcp WHERE turno2 = 1"), "0")
        << "a tick stores nothing";

    // A shift switch reads the list again: the ticks and their order stay.
    ASSERT_TRUE(click(5001, "TURNO2"));
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5003, 5001}));
    EXPECT_EQ(ticked(), (std::vector<double>{5001, 5003}));
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat(), 5001)
        << "back on the clicked program";

    // The user's refresh lists afresh: nothing ticked, both lists empty.
    s.B_LocalizaClick();
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(s.listaSelecionados.empty());
    EXPECT_TRUE(s.listaDescricaoSelecionados.empty());

    // Unticking the last one renews both lists and the caption follows the current row.
    tick({5003});
    ASSERT_TRUE(click(5003, "SELECIONADO"));
    EXPECT_TRUE(s.listaSelecionados.empty());
    EXPECT_TRUE(s.listaDescricaoSelecionados.empty());
}

TEST_F(IndustrialisedTest, SelectAllTicksEveryProgramInGridOrderAndNeverAMotherOrder) {
    auto& s = open();
    auto* grid = s.cxGrid2DBBandedTableView1;
    grid->collapseAll(); // select all expands the groups first
    for (QToolButton* b : {s.b_SelecionarTodos, s.b_DesmarcarTodos})
        EXPECT_TRUE(b->isEnabled());
    s.b_SelecionarTodos->click();

    std::vector<double> inGridOrder;
    for (int v = 0; v < grid->model()->rowCount(); ++v) {
        const int row = grid->queryRowAt(v);
        if (row >= 0 && !s.isMotherRow(row))
            inGridOrder.push_back(s.rowValue(row, "ID_TABELA_PCP").toDouble());
    }
    ASSERT_EQ(inGridOrder.size(), 6u);
    EXPECT_EQ(s.listaSelecionados, inGridOrder);
    EXPECT_EQ(s.listaDescricaoSelecionados.size(), 6);
    for (int r = 0; r < s.MainTable.recordCount(); ++r)
        EXPECT_EQ(s.marcado(r), !s.isMotherRow(r)) << s.rowValue(r, "ID_TABELA_PCP").toDouble();
    ASSERT_GE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), QVariantList{901, 1}), true);
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("SELECIONADO")).asFloat(), 0) << "the mother order";

    // Inverting flips the programs and the lists follow.
    s.InverterSelecaoOP();
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(s.listaSelecionados.empty());

    s.b_SelecionarTodos->click();
    s.b_DesmarcarTodos->click();
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(s.listaSelecionados.empty());
    EXPECT_TRUE(s.listaDescricaoSelecionados.empty());
}

TEST_F(IndustrialisedTest,
       AShiftClickedOnATickedRowGoesToEveryTickedProgramNotEndedWithItsItemsAndRawMaterials) {
    auto& s = open();
    tick({5001, 5002, 5004});
    ASSERT_TRUE(click(5002, "TURNO2"));
    const std::string shifts =
        "SELECT string_agg(concat_ws(':', id_tabela_pcp, turno2), ',' ORDER BY id_tabela_pcp) FROM ";
    EXPECT_EQ(committed(shifts + "telva_pcp.tabela_pcp"), "5001:1,5002:1,5003:0,5004:0,5005:0,5006:0");
    EXPECT_EQ(committed(shifts + "telva_pcp.item_tabela_pcp"), "5001:1,5002:1,5003:0,5004:0,5005:0,5006:0");
    EXPECT_EQ(committed(shifts + "telva_pcp.ordem_producao"), "5001:1,5002:1,5005:0");
    EXPECT_TRUE(shown(5001, "TURNO2"));
    EXPECT_FALSE(shown(5004, "TURNO2"));

    // Off again, the same way.
    ASSERT_TRUE(click(5001, "TURNO2"));
    EXPECT_EQ(committed(shifts + "telva_pcp.item_tabela_pcp WHERE turno2 = 1"), "");
    EXPECT_EQ(committed(shifts + "telva_pcp.ordem_producao WHERE turno2 = 1"), "");
}

TEST_F(IndustrialisedTest, AShiftClickedOnARowNotTickedChangesNothingAndShowsWhatIsStored) {
    auto& s = open();
    tick({5001});
    admin("UPDATE telva_pcp.tabela_pcp SET turno3 = 1 WHERE id_tabela_pcp = 5002"); // another session
    const std::string before = pcp::test::tableSnapshot(
        {"telva_pcp.tabela_pcp", "telva_pcp.item_tabela_pcp", "telva_pcp.ordem_producao"});
    EXPECT_FALSE(shown(5002, "TURNO3"));
    ASSERT_TRUE(click(5002, "TURNO1"));
    EXPECT_EQ(pcp::test::tableSnapshot(
                  {"telva_pcp.tabela_pcp", "telva_pcp.item_tabela_pcp", "telva_pcp.ordem_producao"}),
              before);
    EXPECT_FALSE(shown(5002, "TURNO1"));
    EXPECT_FALSE(shown(5001, "TURNO1")) << "the ticked program was not switched either";
    EXPECT_TRUE(shown(5002, "TURNO3")) << "the grid shows what is stored";
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5001}));
}

TEST_F(IndustrialisedTest, EndedProgramsTakeNoClickOnTheirProductionBoxes) {
    auto& s = open();
    auto* model = s.cxGrid2DBBandedTableView1->dataSetModel();
    for (const char* f : {"ATIVA_ENTRADA", "ATIVA_SAIDA", "TURNO1"})
        EXPECT_FALSE(model->flags(cell(5004, f)) & Qt::ItemIsUserCheckable) << f;
    EXPECT_TRUE(model->flags(cell(5004, "SELECIONADO")) & Qt::ItemIsUserCheckable);
}

TEST_F(IndustrialisedTest, SwitchingEntryOnWritesTheHistoryOfEveryTickedProgramInFewTripsEach) {
    auto& s = open();
    tick({5001});
    auto& db = s.MainTable.database();
    quint64 before = db.roundTrips();
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    const quint64 one = db.roundTrips() - before;
    EXPECT_EQ(committed(kHistory5001 + "5001"), "E|true|");
    EXPECT_EQ(committed("SELECT concat_ws(',', ativa_entrada, ativa_saida) FROM telva_pcp.tabela_pcp WHERE "
                        "id_tabela_pcp = 5001"),
              "1,0");
    EXPECT_EQ(label(5001), "Ativa");
    EXPECT_TRUE(shown(5001, "ATIVA_ENTRADA"));

    // Two more programs, one of them with many items: the same trips per program.
    admin("INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, id_processo) "
          "SELECT 5006, 1, 1 FROM generate_series(1, 40)");
    s.B_LocalizaClick();
    tick({5002, 5006});
    before = db.roundTrips();
    ASSERT_TRUE(click(5002, "ATIVA_ENTRADA"));
    const quint64 two = db.roundTrips() - before;
    EXPECT_EQ(committed("SELECT string_agg(id_tabela_pcp || situacao, ',' ORDER BY id_tabela_pcp) FROM "
                        "telva_pcp.historico_horas_tabela_pcp WHERE data_fim IS NULL"),
              "5001E,5002E,5005E,5006E");
    EXPECT_LE(two - one, one) << "one program more costs what one program costs, whatever its items";
}

TEST_F(IndustrialisedTest, SwitchingEntryOffAsksTheReasonOnceAndRecordsIt) {
    admin("INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
          "VALUES (5001, current_date, 'E'), (5002, current_date, 'E');"
          "UPDATE telva_pcp.tabela_pcp SET ativa_entrada = 1 WHERE id_tabela_pcp IN (5001, 5002)");
    auto& s = open();
    pcp::test::ScriptedModal modal;
    tick({5001, 5002});
    answerReason(modal, QString::fromUtf8("Parada para Manutenção"));
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    EXPECT_EQ(modal.count(), 1);
    for (const char* id : {"5001", "5002"}) {
        EXPECT_EQ(committed(kHistory5001 + id),
                  QString::fromUtf8("E|false|Parada para Manutenção").toStdString())
            << id;
        EXPECT_EQ(
            committed(std::string("SELECT telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(") +
                      id + ")"),
            "P");
        EXPECT_EQ(
            committed(std::string("SELECT ativa_entrada FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = ") +
                      id),
            "0");
    }
    EXPECT_EQ(label(5001), "Desativada");
    EXPECT_FALSE(shown(5002, "ATIVA_ENTRADA"));
}

TEST_F(IndustrialisedTest, LeavingTheReasonDialogSwitchesNothing) {
    admin("INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
          "VALUES (5001, current_date, 'E'), (5002, current_date, 'E');"
          "UPDATE telva_pcp.tabela_pcp SET ativa_entrada = 1 WHERE id_tabela_pcp IN (5001, 5002)");
    auto& s = open();
    pcp::test::ScriptedModal modal;
    tick({5002, 5001});
    const std::string before =
        pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.historico_horas_tabela_pcp"});
    answerReason(modal, QString());
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    EXPECT_EQ(modal.count(), 1) << "asked once; the following program is put back without asking";
    EXPECT_EQ(pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.historico_horas_tabela_pcp"}),
              before);
    EXPECT_TRUE(shown(5001, "ATIVA_ENTRADA"));
    EXPECT_TRUE(shown(5002, "ATIVA_ENTRADA"));
    EXPECT_FALSE(s.AceitaMotivo);
}

TEST_F(IndustrialisedTest, SwitchingExitOnLinksTheItemsToTheDestinationsRawMaterial) {
    auto& s = open();
    tick({5001});
    ASSERT_TRUE(click(5001, "ATIVA_SAIDA"));
    EXPECT_EQ(committed(kHistory5001 + "5001"), "S|true|");
    EXPECT_EQ(committed("SELECT id_ordem_producao_processo FROM telva_pcp.item_tabela_pcp WHERE "
                        "id_item_tabela_pcp = 60011"),
              "70051");
    EXPECT_EQ(committed("SELECT ativa_saida FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 5001"), "1");
    EXPECT_EQ(label(5001), "Ativa");

    // Then the entry too, and the exit off: no reason is asked while the entry stays on.
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    ASSERT_TRUE(click(5001, "ATIVA_SAIDA"));
    EXPECT_EQ(committed(kHistory5001 + "5001"), "S|false|;A|false|;E|true|");
}

// The reason dialog refuses to confirm without a reason; the reason chosen then is recorded.
TEST_F(IndustrialisedTest, TheReasonMustBeChosenBeforeItIsConfirmed) {
    admin("INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
          "VALUES (5001, current_date, 'E');"
          "UPDATE telva_pcp.tabela_pcp SET ativa_entrada = 1 WHERE id_tabela_pcp = 5001");
    open();
    pcp::test::ScriptedModal modal;
    tick({5001});
    modal.expect([&](QDialog& d) {
        auto& dialog = dynamic_cast<TF_ControleProducaoMotivo&>(d);
        messages_.expect(MessageKind::Information, QString::fromUtf8("O Motivo precisa ser informado!"));
        dialog.B_Confirmar2->click();
        EXPECT_TRUE(messages_.allAnswered());
        EXPECT_FALSE(dialog.Confirma);
        dialog.cbMotivo->setCurrentIndex(dialog.cbMotivo->findText(QString::fromUtf8("Parada de Controle")));
        dialog.B_Confirmar2->click();
        return dialog.result();
    });
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    EXPECT_EQ(modal.count(), 1);
    EXPECT_EQ(committed(kHistory5001 + "5001"), "E|false|Parada de Controle");
}

// A program of origin "T" (carcass hanging) switches its entry and its exit together, each way.
// The industrialised grid lists programs of origin "I" only, so the switch is called as the
// screen's walk calls it, on the program's production-control row.
TEST_F(IndustrialisedTest, AHangingProgramSwitchesEntryAndExitTogether) {
    admin("UPDATE telva_pcp.tabela_pcp SET origem = 'T' WHERE id_tabela_pcp = 5001");
    auto& s = open();
    const auto liga = [&](double valor) {
        s.Q_ControleProducao.close();
        s.Q_ControleProducao.paramByName(QStringLiteral("id_linha_producao")).setFloat(102);
        s.Q_ControleProducao.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(5001);
        s.Q_ControleProducao.paramByName(QStringLiteral("pecas")).setFloat(0);
        s.Q_ControleProducao.open();
        ASSERT_FALSE(s.Q_ControleProducao.isEmpty());
        s.AceitaMotivo = true;
        EXPECT_TRUE(s.AtivaDesativaEntrada(QString::fromUtf8("Produção Finalizada"), valor));
    };
    const std::string estado = "SELECT concat_ws(',', ativa_entrada, ativa_saida) FROM telva_pcp.tabela_pcp "
                               "WHERE id_tabela_pcp = 5001";
    liga(1);
    EXPECT_EQ(committed(kHistory5001 + "5001"), "E|false|;A|true|");
    EXPECT_EQ(committed(estado), "1,1");
    liga(0);
    EXPECT_EQ(committed(kHistory5001 + "5001"),
              QString::fromUtf8("E|false|;A|false|;S|false|Produção Finalizada").toStdString());
    EXPECT_EQ(committed(estado), "0,0");
}

// Where the company locates the deboning raw material, the entry of a program is not switched
// on while another program of the line with its entry on takes the same raw material that day.
TEST_F(IndustrialisedTest, AnotherActiveProgramOfTheSameRawMaterialStopsTheEntry) {
    admin("UPDATE telva_pcp.parametros SET localiza_materia_prima_desossa = 1;"
          "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
          "data_programacao,"
          " situacao, prioridade, origem, descricao, liberado, data_abertura)"
          " VALUES (5007, 1, 102, current_date, 'A', 7, 'P', 'Desossa ativa', 1, current_date);"
          "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
          "id_processo,"
          " quantidade, data) VALUES (70071, 5007, 2, 1, 50, current_date);"
          "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)"
          " VALUES (5007, current_date, 'E')");
    auto& s = open();
    tick({5001, 5002});
    const std::string before = committed(kHistory5001 + "5001") + committed(kHistory5001 + "5002");
    messages_.expect(
        MessageKind::Warning,
        QString::fromUtf8("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima "
                          "\nO.P: 5007 - Desossa ativa, Matéria-Prima: Massa de presunto\n"));
    ASSERT_TRUE(click(5001, "ATIVA_ENTRADA"));
    EXPECT_TRUE(messages_.allAnswered());
    // The walk stopped at the first program: neither was switched.
    EXPECT_EQ(committed(kHistory5001 + "5001") + committed(kHistory5001 + "5002"), before);
    EXPECT_FALSE(shown(5001, "ATIVA_ENTRADA"));
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5001, 5002}));
}

// With the plant's shifts 1 and 3 only, "2o." and "4o." stay hidden.
TEST_F(IndustrialisedTest, OnlyTheShiftsThatExistAreShown) {
    admin("DELETE FROM telva_pcp.turno_producao WHERE id_turno_producao = 2");
    auto& s = open();
    auto* grid = s.cxGrid2DBBandedTableView1;
    for (const auto& [turno, visivel] : {std::pair{"TURNO1", true}, std::pair{"TURNO2", false},
                                         std::pair{"TURNO3", true}, std::pair{"TURNO4", false}})
        EXPECT_EQ(grid->isColumnHidden(QString::fromLatin1(turno)), !visivel) << turno;
}

// Another planner switched the entry off after this list was read: the click asks the same and
// finds it done, so the program is left off (never switched on again) and the user is told.
TEST_F(IndustrialisedTest, ASwitchAnotherSessionMadeSinceTheListWasReadIsLeftAlone) {
    auto& s = open();
    ASSERT_TRUE(shown(5005, "ATIVA_ENTRADA"));
    admin("SELECT telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa(5005, 'Parada de Controle', 'E', "
          "0)");
    const std::string history = committed(kHistory5001 + "5005");
    tick({5005});
    messages_.expect(
        MessageKind::Information,
        QString::fromUtf8("Atenção! A Entrada da Produção da Ordem de Produção 5005 foi alterada por "
                          "outro usuário depois que a lista foi lida; nada foi alterado nela."));
    ASSERT_TRUE(click(5005, "ATIVA_ENTRADA"));
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(committed(kHistory5001 + "5005"), history);
    EXPECT_EQ(committed("SELECT ativa_entrada FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 5005"), "0");
    EXPECT_FALSE(shown(5005, "ATIVA_ENTRADA"));
    EXPECT_EQ(s.listaSelecionados, (std::vector<double>{5005}));
}

// Two sessions switch the same program's entry off at the same moment: the second waits for
// the first's row lock, then finds the entry off and leaves it so, answering that nothing
// changed (a toggle switched it on again).
TEST_F(IndustrialisedTest, TwoSessionsSwitchingTheSameProgramOffLeaveItOff) {
    auto first = pcp::test::connect("planejador1");
    auto second = pcp::test::connect("planejador1");
    for (PGconn* c : {first.get(), second.get()})
        execSql(c, "SET ROLE telva_user");
    const char* off =
        "SELECT telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa(5005, 'Parada de Controle', "
        "'E', 0)";
    execSql(first.get(), "BEGIN");
    EXPECT_EQ(queryValue(first.get(), off), "t");
    ASSERT_EQ(PQsendQuery(second.get(), off), 1);
    // The second session waits on the program's row.
    const std::string pid = std::to_string(PQbackendPID(second.get()));
    std::string waiting;
    for (int i = 0; i < 200 && waiting != "Lock"; ++i) {
        QThread::msleep(25);
        waiting = committed("SELECT coalesce(wait_event_type, '') FROM pg_stat_activity WHERE pid = " + pid);
    }
    ASSERT_EQ(waiting, "Lock");
    execSql(first.get(), "COMMIT");
    PGresult* r = PQgetResult(second.get());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "f");
    PQclear(r);
    while ((r = PQgetResult(second.get())))
        PQclear(r);
    EXPECT_EQ(committed(kHistory5001 + "5005"), "E|false|Parada de Controle");
    EXPECT_EQ(committed("SELECT ativa_entrada FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 5005"), "0");
    // Asked on, it goes on once.
    EXPECT_EQ(committed("SELECT telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa(5005, '', 'E', 1)"),
              "t");
    EXPECT_EQ(committed("SELECT telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa(5005, '', 'E', 1)"),
              "f");
    EXPECT_EQ(committed("SELECT ativa_entrada FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 5005"), "1");
}

struct Refusal {
    const char* name;
    const char* setup; // run by another session before the screen opens
    std::vector<double> ticks;
    double clicked;
    const char* box;
    const char* message;
};

class IndustrialisedRefusal : public IndustrialisedTest, public ::testing::WithParamInterface<Refusal> {};

// Each refusal shows its message, switches nothing and leaves the grid as stored.
TEST_P(IndustrialisedRefusal, ShowsItsMessageAndSwitchesNothing) {
    const Refusal& c = GetParam();
    if (*c.setup) admin(c.setup);
    auto& s = open();
    tick(c.ticks);
    const std::vector<std::string> tables{"telva_pcp.tabela_pcp", "telva_pcp.historico_horas_tabela_pcp",
                                          "telva_pcp.item_tabela_pcp"};
    const std::string before = pcp::test::tableSnapshot(tables);
    const bool was = shown(c.clicked, c.box);
    messages_.expect(MessageKind::Error, QString::fromUtf8(c.message).replace(
                                             QStringLiteral("%TODAY%"),
                                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    ASSERT_TRUE(click(c.clicked, c.box));
    EXPECT_TRUE(messages_.allAnswered());
    EXPECT_EQ(pcp::test::tableSnapshot(tables), before);
    EXPECT_EQ(shown(c.clicked, c.box), was);
    EXPECT_EQ(s.listaSelecionados, c.ticks) << "the ticks stay";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndustrialisedRefusal,
    ::testing::Values(
        Refusal{"NotReleased",
                "",
                {5003},
                5003,
                "ATIVA_ENTRADA",
                "Atenção! Não foi possível ativar, essa Ordem de Produção ainda não foi liberada!"},
        Refusal{"NotTicked",
                "",
                {5001},
                5002,
                "ATIVA_SAIDA",
                "Atenção! Está OP não esta selecionada. Por favor, verifique!"},
        Refusal{"EntryOnWithAnActiveOneTicked",
                "",
                {5001, 5005},
                5001,
                "ATIVA_ENTRADA",
                "Atenção! Somente é possivel ativar a Entrada da Produção das OPs que estejam Programadas ou "
                "Desativadas!"},
        Refusal{"EntryOffWithAProgrammedOneTicked",
                "",
                {5005, 5001},
                5005,
                "ATIVA_ENTRADA",
                "Atenção! Somente é possivel desativar a Entrada da Produção das OPs que estejam Ativas!"},
        Refusal{"ExitOnWithAnActiveOneTicked",
                "",
                {5001, 5005},
                5001,
                "ATIVA_SAIDA",
                "Atenção! Somente é possivel ativar a Saída da Produção das OPs que estejam Programadas ou "
                "Desativadas!"},
        Refusal{"ExitOffOfDifferentStates",
                "UPDATE telva_pcp.tabela_pcp SET ativa_saida = 1 WHERE id_tabela_pcp = 5005",
                {5005, 5001},
                5005,
                "ATIVA_SAIDA",
                "Atenção! Somente é possivel desativar a Saída da Produção das OPs que estejam Ativas!"},
        Refusal{"NoActiveProgramInTheNextProcess",
                "UPDATE telva_pcp.historico_horas_tabela_pcp SET data_fim = data_inicio WHERE id_tabela_pcp "
                "= 5005",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção!  Não possui uma O.P ativa de entrada da produção com o processo: Cozimento com a "
                "data de "
                "Programação maior ou igual: %TODAY%!"},
        Refusal{"TwoActiveProgramsTakeTheProduct",
                "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
                "VALUES (5002, current_date, 'E');"
                "INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, sequencial_produto, id_processo, data) "
                "VALUES (5002, 1, 2, current_date)",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção! A Produção de 101 - Presunto cozido gera consumo automático no processo de "
                "Cozimento, e foram "
                "localizados mais de uma O.P ativa (OP 5002, OP 5005)!"},
        Refusal{"NoActiveProgramTakesTheProduct",
                "UPDATE telva_pcp.ordem_producao SET sequencial_produto = 2 WHERE id_ordem_producao = 70051",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção! A Produção de 101 - Presunto cozido gera consumo automático no processo de "
                "Cozimento, não foi "
                "localizado este produto cadastrado como Matéria-Prima!"},
        Refusal{"NoDestinationProgramWithEntryOn",
                "UPDATE telva_pcp.item_tabela_pcp SET id_processo_destino = 3 WHERE id_tabela_pcp = 5001",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção! É preciso existir OP com Entrada ativada para a Linha de Produção: Presuntaria e "
                "Processo: "
                "Embalagem na Data de Programação: %TODAY%!"},
        Refusal{"TwoDestinationProgramsWithEntryOn",
                "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
                "VALUES (5006, current_date, 'E');"
                "UPDATE telva_pcp.item_tabela_pcp SET id_processo = 2 WHERE id_tabela_pcp = 5006;"
                "UPDATE telva_pcp.linha_producao_processo SET pesagem_entrada = 'M' WHERE id_processo = 2",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção! Existe mais de uma OP com Entrada ativada para a Linha de Produção: Presuntaria e "
                "Processo: "
                "Cozimento na Data de Programação: %TODAY%!"},
        Refusal{"DestinationLacksTheRawMaterial",
                "UPDATE telva_pcp.linha_producao_processo SET pesagem_entrada = 'M' WHERE id_processo = 2;"
                "UPDATE telva_pcp.ordem_producao SET sequencial_produto = 2 WHERE id_ordem_producao = 70051",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Atenção! O Produto 101 - Presunto cozido não está cadastrado como Matéria-Prima na OP 5005 "
                "da Linha de "
                "Produção Presuntaria e Processo Cozimento"},
        Refusal{"AnEarlierProgramStillProducesTheProduct",
                "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
                "data_programacao, situacao,"
                " origem, descricao, liberado) VALUES (4999, 1, 102, current_date - 1, 'A', 'I', 'Ontem', 1);"
                "INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, id_processo) "
                "VALUES (4999, 1, 1);"
                "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) "
                "VALUES (4999, current_date - 1, 'S')",
                {5001},
                5001,
                "ATIVA_SAIDA",
                "Não é possível ativar a OP pois existem OPs não finalizadas: OP 4999."}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch of one program is one transaction: whichever statement fails, the program, its
// items, raw materials and history are as before and the user was told.
TEST_F(IndustrialisedTest, EveryStatementOfASwitchMayFailWithoutATrace) {
    pcp::test::ScriptedMessages messages;
    messages.acceptErrors(true);
    const auto snapshot = [] {
        return pcp::test::tableSnapshot(
            {"telva_pcp.tabela_pcp", "telva_pcp.item_tabela_pcp", "telva_pcp.ordem_producao",
             "(SELECT id_tabela_pcp, situacao, data_fim IS NULL aberto, motivo_parada "
             "FROM telva_pcp.historico_horas_tabela_pcp)"});
    };
    // Statements up to the commit: the shift's program row, items and raw materials, commit;
    // the entry's state and raw-material check, whether it is ended, the switch, commit; the
    // exit's checks (state, next process, its raw materials and items together, state, open
    // programs, destination, its raw materials), the link, the switch, commit.
    struct Switch {
        const char* name;
        const char* box;
        int statements;
    } switches[] = {
        {"shift", "TURNO3", 3}, {"entry", "ATIVA_ENTRADA", 5}, {"exit with its link", "ATIVA_SAIDA", 11}};
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.name);
        pcp::test::SavePath path;
        path.prepare = [&] {
            screen_.reset();
            if (db_.connected()) db_.detach();
            admin(kPlant);
            open();
            tick({5001});
        };
        path.snapshot = snapshot;
        path.save = [&] {
            const int errors = messages.errorsShown();
            click(5001, sw.box);
            const bool failed = messages.errorsShown() > errors;
            EXPECT_FALSE(db_.inTransaction());
            if (failed)
                EXPECT_EQ(screen_->listaSelecionados, (std::vector<double>{5001})) << "the ticks stay";
            return failed;
        };
        EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), sw.statements);
    }
}

} // namespace
