// The program editor over the programming screen's list: the tab order by origin and
// operation, the arrangement by the line's process type and stock-control version, the
// locking by situation and release, the situation band and the release caption.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/trip_log.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace pcp;
using pcp::test::execSql;
using platform::db::Query;

namespace {

// Company 1: deboning line 101 (weighed raw material, inputs), offal line 102, carcass line
// 103, external processing line 104, and cutting line 105 with cut mix; one program of each
// today.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.historico_horas_tabela_pcp, telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp,
             telva_pcp.tabela_pcp_encerramento, telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae,
             telva_pcp.usuario_linha_producao, telva_pcp.linha_producao_processo, telva_pcp.linha_producao,
             telva_pcp.parametros, telva.usuario_empresa, telva.direito_usuario CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1);
    INSERT INTO telva_pcp.parametros (codigo_empresa, certificado_recepcao_etiqueta) VALUES (1, 1);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, pesagem,
                                          controlar_insumo, operacao_producao, operacao_reprocesso,
                                          operacao_reclassificacao, utiliza_turno_producao, utiliza_mix_corte)
        VALUES (101, 1, 'Desossa', 'D', 1, 1, 1, 1, 1, 1, 0), (102, 1, 'Miudos', 'M', 0, 0, 1, 0, 0, 0, 0),
               (103, 1, 'Tendal', 'T', 0, 0, 1, 0, 0, 0, 0), (104, 1, 'Beneficiamento', 'B', 0, 0, 1, 0, 0, 0, 0),
               (105, 1, 'Corte com mix', 'D', 1, 0, 1, 0, 0, 0, 1);
    INSERT INTO telva_pcp.usuario_linha_producao SELECT 'PLANEJADOR1', id_linha_producao FROM telva_pcp.linha_producao;
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado)
        VALUES (1001, 1, 101, current_date, 'A', 1, 'P', 'P', 'DESOSSA DO DIA', 0),
               (1002, 1, 102, current_date, 'A', 1, 'M', 'P', 'MIUDOS DO DIA', 0),
               (1003, 1, 103, current_date, 'A', 1, 'T', 'P', 'TENDAL DO DIA', 0),
               (1004, 1, 104, current_date, 'A', 1, 'B', 'P', 'BENEFICIAMENTO DO DIA', 1),
               (1005, 1, 105, current_date, 'C', 1, 'P', 'P', 'CORTE DO DIA', 0);
    UPDATE telva.config_telva SET versao_controle_estoque = 2, utiliza_wf_producao = 0;
)";

class ProgramEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
        session_ = pcp::test::connect("planejador1");
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        editor_ = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhe>();
    }
    void TearDown() override {
        editor_.reset();
        screen_.reset();
        if (db_.connected()) db_.detach();
    }
    static void admin(const char* sql) {
        auto c = pcp::test::connect();
        execSql(c.get(), sql);
    }

    // The editor on a program record of plain values (the rules read only the record).
    Query& record(const QString& columns) {
        values_ = std::make_unique<Query>();
        values_->setSql({QStringLiteral("SELECT ") + columns});
        values_->open();
        editor_->MainTable = values_.get();
        return *values_;
    }
    void showAllPages() {
        auto* p = editor_->PageControl1;
        for (int i = 0; i < p->count(); ++i)
            p->setTabVisible(i, true);
    }

    // The programming screen on the line, with the program current, and the editor opened on it
    // for change; `look` runs while it shows.
    void openProgram(double line, double program,
                     const std::function<void(TF_ProgramacaoOrdemProducaoDetalhe&)>& look) {
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        auto* combo = screen_->DBLookupComboBox1;
        const int index = combo->findData(line);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), program));
        editor_->setProgramacao(screen_.get());
        bool shown = false;
        modal_.expect([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            shown = true;
            look(*editor_);
            return 0;
        });
        editor_->AlteraRegistro(screen_->MainTable);
        EXPECT_TRUE(shown);
    }
    static void picture(QWidget& w, const char* file) {
        // Controls added to a shown screen appear with the next events.
        QApplication::processEvents();
        if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(file)));
    }

    pcp::test::ScriptedMessages unexpected_;
    pcp::test::ScriptedModal modal_;
    pcp::test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
    std::unique_ptr<TF_ProgramacaoOrdemProducaoDetalhe> editor_;
    std::unique_ptr<Query> values_;
};

QStringList names(const QList<QWidget*>& pages) {
    QStringList out;
    for (QWidget* w : pages)
        out << w->objectName();
    return out;
}

struct TabOrderCase {
    const char* origem;
    const char* operacao;
    const char* active;
    QStringList order; // the shown pages, in order
};

TEST_F(ProgramEditorTest, OrganizaAbasOrdersThePagesAndPicksTheFirstByOriginAndOperation) {
    const TabOrderCase cases[] = {
        {"M",
         "P",
         "TabEscalaAbate",
         {"TabEscalaAbate", "TabSobra", "TabItensProduzir", "tbInsumos", "tbFechamento"}},
        {"T", "P", "TabMateriaPrima", {"TabMateriaPrima", "TabItensProduzir", "tbInsumos", "tbFechamento"}},
        {"P",
         "P",
         "TabMateriaPrima",
         {"TabMateriaPrima", "TabSobra", "TabItensProduzir", "tbInsumos", "tbFechamento"}},
        {"M",
         "R",
         "TabMateriaPrima",
         {"TabMateriaPrima", "TabSobra", "TabItensProduzir", "tbInsumos", "tbFechamento"}},
        {"I",
         "P",
         "TabItensProduzir",
         {"TabItensProduzir", "TabSobra", "TabMateriaPrima", "tbInsumos", "tbFechamento"}},
        {"B",
         "P",
         "TabItensProduzir",
         {"TabItensProduzir", "TabSobra", "tb_BeneficiamentoEx", "tbInsumos", "tbFechamento"}},
    };
    for (const TabOrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.origem) + c.operacao);
        editor_ = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhe>();
        record(QStringLiteral("'%1'::varchar ORIGEM, '%2'::varchar OPERACAO")
                   .arg(QLatin1String(c.origem), QLatin1String(c.operacao)));
        showAllPages();
        editor_->setTabVisivel(editor_->tbOutrosInsumosConjunto, false);
        editor_->organizaAbas();
        const QStringList shown = names(editor_->abasVisiveis());
        EXPECT_EQ(shown.mid(0, c.order.size()), c.order);
        EXPECT_EQ(editor_->PageControl1->currentWidget()->objectName(), QLatin1String(c.active));
        EXPECT_FALSE(shown.contains(QStringLiteral("TabMixCorte")));
    }
}

// The arrangement asks of the line what Q_Linha already holds when it holds the program's line;
// a program moved to another line has that line read afresh.
TEST_F(ProgramEditorTest, TheArrangementReadsTheLineFromQLinhaOnlyWhenItHoldsTheProgramsLine) {
    record(QStringLiteral("101::numeric ID_LINHA_PRODUCAO"));
    editor_->Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(101);
    editor_->Q_Linha.open();
    const quint64 before = db_.roundTrips();
    editor_->exibeAbasInsumos();
    editor_->ArrumaPorTipoProcesso();
    EXPECT_EQ(db_.roundTrips(), before);
    EXPECT_TRUE(editor_->tabVisivel(editor_->tbInsumos)); // line 101 controls its inputs
    EXPECT_FALSE(editor_->DBEdit5->isHidden());           // and is no carcass line

    record(QStringLiteral("103::numeric ID_LINHA_PRODUCAO"));
    const quint64 moved = db_.roundTrips();
    editor_->exibeAbasInsumos();
    editor_->ArrumaPorTipoProcesso();
    EXPECT_EQ(db_.roundTrips() - moved, 2u);
    EXPECT_FALSE(editor_->tabVisivel(editor_->tbInsumos));
    EXPECT_TRUE(editor_->DBEdit5->isHidden()); // the carcass line hides the priority
}

// The show reads the program's line once, with the rest of what it needs in the same trip.
TEST_F(ProgramEditorTest, TheShowReadsTheProgramsLineOnce) {
    platform::db::TripLog log;
    openProgram(103, 1003, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        db_.setTripLog(&log);
        ed.OnShow();
        db_.setTripLog(nullptr);
    });
    int lineReads = 0;
    for (const platform::db::Trip& trip : log.trips)
        for (const platform::db::SentStatement& st : trip.statements)
            if (st.sql.toLower().contains("from telva_pcp.linha_producao")) ++lineReads;
    EXPECT_EQ(lineReads, 1);
    EXPECT_EQ(editor_->Q_Linha.fieldByName(QStringLiteral("tipo_processo")).asString(), "T");
    EXPECT_TRUE(editor_->DBEdit5->isHidden());
    EXPECT_TRUE(editor_->Q_Status.isActive());
}

TEST_F(ProgramEditorTest, OrganizaAbasGivesTheJointInputsTheInputsPlaceAndPutsTheCutMixFirst) {
    record(QStringLiteral("'P'::varchar ORIGEM, 'P'::varchar OPERACAO"));
    showAllPages();
    editor_->setTabVisivel(editor_->tbInsumos, false);
    editor_->organizaAbas();
    EXPECT_EQ(names(editor_->abasVisiveis()).mid(0, 5),
              (QStringList{"TabMateriaPrima", "TabSobra", "TabItensProduzir", "tbOutrosInsumosConjunto",
                           "tbFechamento"}));

    // A line with cut mix: the mix first and current, the leftovers hidden.
    editor_->Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(105);
    editor_->Q_Linha.open();
    showAllPages();
    editor_->organizaAbas();
    EXPECT_EQ(
        names(editor_->abasVisiveis()).mid(0, 5),
        (QStringList{"TabMixCorte", "TabMateriaPrima", "TabItensProduzir", "tbInsumos", "tbFechamento"}));
    EXPECT_EQ(editor_->PageControl1->currentWidget(), editor_->TabMixCorte);
    EXPECT_FALSE(editor_->tabVisivel(editor_->TabSobra));
    for (QToolButton* b :
         {editor_->b_addItem, editor_->b_excluiItem, editor_->b_addMateria, editor_->b_excluiMateria})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

struct LockCase {
    const char* situacao;
    int liberado;
    bool open;
};

TEST_F(ProgramEditorTest, VerificaSituacaoLocksAProgramEndedCancelledOrReleased) {
    const LockCase cases[] = {{"A", 0, true},  {"P", 0, true},  {"W", 0, true},  {"C", 0, false},
                              {"X", 0, false}, {"A", 1, false}, {"P", 1, false}, {"W", 1, false}};
    for (const LockCase& c : cases) {
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.liberado));
        record(
            QStringLiteral("'%1'::varchar SITUACAO, %2 LIBERADO, 'P'::varchar ORIGEM, 'P'::varchar OPERACAO")
                .arg(QLatin1String(c.situacao))
                .arg(c.liberado));
        editor_->B_Pausar->setEnabled(true);
        editor_->b_EncerrarFechamento->setEnabled(true);
        editor_->VerificaSituacao();
        EXPECT_EQ(editor_->aberto(), c.open);
        EXPECT_EQ(editor_->Panel1->isEnabled(), c.open);
        EXPECT_EQ(editor_->B_Grava->isEnabled(), c.open);
        EXPECT_EQ(editor_->B_Novo->isEnabled(), c.open);
        EXPECT_TRUE(editor_->B_Sair->isEnabled());
        // A cancelled program also stops its production commands.
        EXPECT_EQ(editor_->b_EncerrarFechamento->isEnabled(), std::string(c.situacao) != "X");
    }
}

struct BandCase {
    const char* situacao;
    QColor band;
    QColor text;
};

TEST_F(ProgramEditorTest, TheSituationBandTakesTheSituationsColourAndOtherTextsLeaveItAsItWas) {
    const BandCase cases[] = {{"Programada", Qt::gray, Qt::white},   {"Desativada", Qt::gray, Qt::white},
                              {"Ativa", Qt::yellow, Qt::black},      {"Encerrada", Qt::darkGreen, Qt::white},
                              {"Fechada", Qt::darkGreen, Qt::white}, {"Iniciada", Qt::darkGreen, Qt::white},
                              {"", Qt::darkGreen, Qt::white}};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.situacao);
        record(QStringLiteral("'%1'::varchar SITUACAO_TABELA_PCP").arg(QLatin1String(c.situacao)));
        editor_->AjustaCorSituacao();
        EXPECT_EQ(editor_->lblCor->palette().color(QPalette::Window), c.band);
        EXPECT_EQ(editor_->DBText7->palette().color(QPalette::WindowText), c.text);
    }
}

TEST_F(ProgramEditorTest, TheReleaseCommandOffersToUndoAReleaseAndToReleaseOtherwise) {
    struct {
        int liberado;
        const char* caption;
        const char* hint;
    } const cases[] = {{1, "&Desfazer Liberação", "Voltar OP para Digitação"},
                       {0, "&Liberar OP", "Liberar a OP para a Produção"}};
    for (const auto& c : cases) {
        record(QStringLiteral("%1 LIBERADO").arg(c.liberado));
        editor_->AjustaLiberacao();
        EXPECT_EQ(editor_->B_LiberarProgramacao->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(editor_->B_LiberarProgramacao->toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST_F(ProgramEditorTest, ADeboningProgramShowsRawMaterialFirstWithPriorityShiftsAndReception) {
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        picture(ed, "editor_desossa.png");
        EXPECT_EQ(ed.windowTitle(), QString::fromUtf8("Detalhes Programação de Produção"));
        EXPECT_EQ(ed.DBEdit4->text(), "DESOSSA DO DIA");
        EXPECT_TRUE(ed.PageControl1->isVisible());
        EXPECT_EQ(ed.PageControl1->currentWidget(), ed.TabMateriaPrima);
        EXPECT_EQ(names(ed.abasVisiveis()), (QStringList{"TabMateriaPrima", "TabSobra", "TabItensProduzir",
                                                         "tbInsumos", "tbFechamento"}));
        EXPECT_TRUE(ed.DBEdit5->isVisible());
        EXPECT_TRUE(ed.pnlTurnoProducao->isVisible());
        EXPECT_TRUE(ed.pnlRecepcaoProdutos->isVisible());
        EXPECT_FALSE(ed.b_encerrarOpTendal->isVisible());
        EXPECT_EQ(ed.cxDBRadioGroup1->items(), (QStringList{QString::fromUtf8("Produção"), "Reprocesso",
                                                            QString::fromUtf8("Reclassificação")}));
        EXPECT_EQ(ed.cxDBRadioGroup1->itemIndex(), 0);
        EXPECT_FALSE(ed.DBMemo1->isVisible());
        EXPECT_TRUE(ed.aberto());
        // An active program in change may pause and end production.
        EXPECT_TRUE(ed.b_EncerrarFechamento->isEnabled());
        EXPECT_TRUE(ed.B_Pausar->isEnabled());
        EXPECT_FALSE(ed.DBEdit6->isEnabled());
    });
}

TEST_F(ProgramEditorTest, AnOffalProgramOpensOnTheSlaughterScheduleWithoutRawMaterial) {
    openProgram(102, 1002, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        picture(ed, "editor_miudos.png");
        EXPECT_EQ(ed.PageControl1->currentWidget(), ed.TabEscalaAbate);
        EXPECT_FALSE(ed.tabVisivel(ed.TabMateriaPrima));
        EXPECT_FALSE(ed.tabVisivel(ed.tbInsumos));
        EXPECT_FALSE(ed.pnlTurnoProducao->isVisible());
        EXPECT_EQ(ed.cxDBRadioGroup1->items(), QStringList{QString::fromUtf8("Produção")});
    });
}

TEST_F(ProgramEditorTest,
       AnExternalProcessingProgramPutsItsTabInTheRawMaterialsPlaceAndIsLockedOnceReleased) {
    openProgram(104, 1004, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        picture(ed, "editor_beneficiamento.png");
        EXPECT_FALSE(ed.cxDBRadioGroup1->isEnabled());
        EXPECT_FALSE(ed.tabVisivel(ed.TabMateriaPrima));
        EXPECT_EQ(names(ed.abasVisiveis()).mid(0, 3),
                  (QStringList{"TabItensProduzir", "TabSobra", "tb_BeneficiamentoEx"}));
        EXPECT_FALSE(ed.aberto());
        EXPECT_FALSE(ed.Panel1->isEnabled());
        EXPECT_FALSE(ed.B_Grava->isEnabled());
        EXPECT_EQ(ed.B_LiberarProgramacao->text(), QString::fromUtf8("&Desfazer Liberação"));
    });
}

TEST_F(ProgramEditorTest, ACarcassProgramHidesThePriorityAndWithVersionOneThePagesToo) {
    struct {
        int version;
        bool pages;
    } const cases[] = {{2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        admin(c.version == 1 ? "UPDATE telva.config_telva SET versao_controle_estoque = 1"
                             : "UPDATE telva.config_telva SET versao_controle_estoque = 2");
        openProgram(103, 1003, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            EXPECT_FALSE(ed.DBEdit5->isVisible());
            EXPECT_FALSE(ed.Label8->isVisible());
            EXPECT_EQ(ed.PageControl1->isVisible(), c.pages);
            // Without the pages the bar's command ends production.
            EXPECT_EQ(ed.b_encerrarOpTendal->isVisible(), !c.pages);
            if (c.pages) {
                EXPECT_TRUE(ed.tabVisivel(ed.TabMateriaPrima)) << "carcass line, version 2";
            }
        });
    }
}

TEST_F(ProgramEditorTest, AnEndedProgramCanOnlyReactivateItsProduction) {
    openProgram(105, 1005, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        EXPECT_FALSE(ed.aberto());
        EXPECT_EQ(ed.b_EncerrarFechamento->text(), QString::fromUtf8("&Reativar Produção"));
        EXPECT_EQ(ed.b_encerrarOpTendal->text(), QString::fromUtf8("&Reativar Produção"));
        EXPECT_TRUE(ed.b_EncerrarFechamento->isEnabled());
        EXPECT_FALSE(ed.B_Pausar->isEnabled());
    });
}

} // namespace
