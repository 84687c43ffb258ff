// The program editor over the programming screen's list: the tab order by origin and
// operation, the arrangement by the line's process type and stock-control version, the
// locking by situation and release, the situation band and the release caption.
#include "tests/program_editor/editor_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/trip_log.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace pcp;
using pcp::test::execSql;
using platform::db::Query;
using pcp::test::ProgramEditorTest;

namespace {

// Checks how the program editor arranges itself for a given program: which tabs show and in what
// order, which commands are enabled, and which colours, captions and grid columns appear. Some
// tests hand the editor a made-up row through record() and call one arranging method directly,
// then read the widgets back. Others go through openProgram() with a line id and a program id,
// after admin() has changed the database rows where a case needs it. Tab order is compared through
// the pages' object names, in the order abasVisiveis() gives them, so renaming a page widget
// breaks the expected lists.
QStringList names(const QList<QWidget*>& pages) {
    QStringList out;
    for (QWidget* w : pages)
        out << w->objectName();
    return out;
}

// One pair of origin and operation with the tabs it must give. The list in `order` is compared as
// a prefix, so further pages may follow it on the bar. `active` is the page that must be current,
// which in each row below is also the first of `order`.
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
        // A fresh editor for each pair, so that neither the tab visibility nor the current page
        // left by the previous pair can satisfy the expectations.
        editor_ = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhe>();
        record(QStringLiteral("'%1'::varchar ORIGEM, '%2'::varchar OPERACAO")
                   .arg(QLatin1String(c.origem), QLatin1String(c.operacao)));
        showAllPages();
        // With the joint inputs hidden, tbInsumos is the page expected in the inputs' place. The
        // opposite choice has its own test further down.
        editor_->setTabVisivel(editor_->tbOutrosInsumosConjunto, false);
        editor_->organizaAbas();
        const QStringList shown = names(editor_->abasVisiveis());
        // Cutting the shown list to the expected length checks the leading pages and their order,
        // and says nothing about pages that come after them.
        EXPECT_EQ(shown.mid(0, c.order.size()), c.order);
        EXPECT_EQ(editor_->PageControl1->currentWidget()->objectName(), QLatin1String(c.active));
        // Q_Linha is not opened in this loop, so no line with a cut mix is known and the mix page
        // must be absent even after showAllPages().
        EXPECT_FALSE(shown.contains(QStringLiteral("TabMixCorte")));
    }
}

// The arrangement asks of the line what Q_Linha already holds when it holds the program's line;
// a program moved to another line has that line read afresh.
TEST_F(ProgramEditorTest, TheArrangementReadsTheLineFromQLinhaOnlyWhenItHoldsTheProgramsLine) {
    // The record carries just the line id, and Q_Linha is opened for the same id, which is the
    // condition for reusing it.
    record(QStringLiteral("101::numeric ID_LINHA_PRODUCAO"));
    editor_->Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(101);
    editor_->Q_Linha.open();
    // Taken after Q_Linha.open(), so that the trip of the open itself is not counted against the
    // two arranging calls.
    const quint64 before = db_.roundTrips();
    editor_->exibeAbasInsumos();
    editor_->ArrumaPorTipoProcesso();
    EXPECT_EQ(db_.roundTrips(), before);
    EXPECT_TRUE(editor_->tabVisivel(editor_->tbInsumos)); // line 101 controls its inputs
    // isHidden() reads the widget's own flag, so it answers without the window being on screen.
    // isVisible() would also need every parent to be shown.
    EXPECT_FALSE(editor_->DBEdit5->isHidden());           // and is no carcass line

    record(QStringLiteral("103::numeric ID_LINHA_PRODUCAO"));
    const quint64 moved = db_.roundTrips();
    editor_->exibeAbasInsumos();
    editor_->ArrumaPorTipoProcesso();
    EXPECT_EQ(db_.roundTrips() - moved, 2u);
    EXPECT_FALSE(editor_->tabVisivel(editor_->tbInsumos));
    EXPECT_TRUE(editor_->DBEdit5->isHidden()); // the carcass line hides the priority
}

// The show reads the program's line, its settings and its link to the user, in one trip.
TEST_F(ProgramEditorTest, TheShowReadsTheProgramsLineInOneTrip) {
    platform::db::TripLog log;
    openProgram(103, 1003, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // The log is attached around OnShow() alone, so the trips made by opening the screen and
        // the editor stay out of the count. It is detached again before the checks.
        db_.setTripLog(&log);
        ed.OnShow();
        db_.setTripLog(nullptr);
        EXPECT_EQ(ed.Q_Linha.fieldByName(QStringLiteral("tipo_processo")).asString(), "T");
        EXPECT_TRUE(ed.DBEdit5->isHidden());
        EXPECT_TRUE(ed.Q_Status.isActive());
    });
    // Counts trips, not statements: several statements sent together that read the line table add
    // one, while the same statements sent separately would add one each and fail the test.
    int tripsReadingLines = 0;
    for (const platform::db::Trip& trip : log.trips) {
        // The SQL is lowered before matching, and the pattern ends at a word boundary, so a table
        // whose name merely begins with linha_producao_ does not count as the line table.
        bool reads = false;
        for (const platform::db::SentStatement& st : trip.statements)
            reads = reads || QString::fromUtf8(st.sql).toLower().contains(QRegularExpression("from telva_pcp\\.linha_producao\\b(?!_)"));
        tripsReadingLines += reads ? 1 : 0;
    }
    EXPECT_EQ(tripsReadingLines, 1);
}

TEST_F(ProgramEditorTest, OrganizaAbasGivesTheJointInputsTheInputsPlaceAndPutsTheCutMixFirst) {
    record(QStringLiteral("'P'::varchar ORIGEM, 'P'::varchar OPERACAO"));
    showAllPages();
    // Hiding tbInsumos leaves the joint inputs as the page to put in the inputs' place, fourth in
    // the list expected for origin P.
    editor_->setTabVisivel(editor_->tbInsumos, false);
    editor_->organizaAbas();
    EXPECT_EQ(names(editor_->abasVisiveis()).mid(0, 5),
              (QStringList{"TabMateriaPrima", "TabSobra", "TabItensProduzir", "tbOutrosInsumosConjunto",
                           "tbFechamento"}));

    // A line with cut mix: the mix first and current, the leftovers hidden.
    editor_->Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(105);
    editor_->Q_Linha.open();
    // Brings back tbInsumos, hidden above, and the leftovers, so that the missing leftovers tab
    // below is the work of organizaAbas() on a line with cut mix.
    showAllPages();
    editor_->organizaAbas();
    EXPECT_EQ(
        names(editor_->abasVisiveis()).mid(0, 5),
        (QStringList{"TabMixCorte", "TabMateriaPrima", "TabItensProduzir", "tbInsumos", "tbFechamento"}));
    EXPECT_EQ(editor_->PageControl1->currentWidget(), editor_->TabMixCorte);
    EXPECT_FALSE(editor_->tabVisivel(editor_->TabSobra));
    // With a cut mix, items and raw materials may not be added or removed by hand, so all four
    // commands must be off after the arrangement.
    for (QToolButton* b :
         {editor_->b_addItem, editor_->b_excluiItem, editor_->b_addMateria, editor_->b_excluiMateria})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// A situation and release flag with the lock they must produce. In the rows below the program is
// open for A, P and W while `liberado` is 0. C and X lock it without a release, and a release
// locks the other three.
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
        // Both commands are switched on first because the editor is reused across cases. Otherwise
        // the button turned off for X would still be off for the next case, and the check on
        // b_EncerrarFechamento would fail there.
        editor_->B_Pausar->setEnabled(true);
        editor_->b_EncerrarFechamento->setEnabled(true);
        editor_->VerificaSituacao();
        // aberto() and the three widgets must agree, since the panel, the save and the new command
        // follow the same lock. Leaving the editor stays possible in every case.
        EXPECT_EQ(editor_->aberto(), c.open);
        EXPECT_EQ(editor_->Panel1->isEnabled(), c.open);
        EXPECT_EQ(editor_->B_Grava->isEnabled(), c.open);
        EXPECT_EQ(editor_->B_Novo->isEnabled(), c.open);
        EXPECT_TRUE(editor_->B_Sair->isEnabled());
        // A cancelled program also stops its production commands.
        EXPECT_EQ(editor_->b_EncerrarFechamento->isEnabled(), std::string(c.situacao) != "X");
    }
}

// A situation text with the background expected on lblCor and the text colour expected on DBText7.
struct BandCase {
    const char* situacao;
    QColor band;
    QColor text;
};

TEST_F(ProgramEditorTest, TheSituationBandTakesTheSituationsColourAndOtherTextsLeaveItAsItWas) {
    // The order of the rows matters, because one editor serves them all. Encerrada follows the
    // yellow of Ativa, so its dark green cannot be a leftover, and the empty text expects the dark
    // green and white that Iniciada left. Moved behind Ativa, the empty row would have to expect
    // yellow and black.
    const BandCase cases[] = {{"Programada", Qt::gray, Qt::white},   {"Desativada", Qt::gray, Qt::white},
                              {"Ativa", Qt::yellow, Qt::black},      {"Encerrada", Qt::darkGreen, Qt::white},
                              {"Fechada", Qt::darkGreen, Qt::white}, {"Iniciada", Qt::darkGreen, Qt::white},
                              {"", Qt::darkGreen, Qt::white}};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.situacao);
        record(QStringLiteral("'%1'::varchar SITUACAO_TABELA_PCP").arg(QLatin1String(c.situacao)));
        editor_->AjustaCorSituacao();
        // The band is read from the palette's Window role, which is the label's background, and
        // the text colour from WindowText.
        EXPECT_EQ(editor_->lblCor->palette().color(QPalette::Window), c.band);
        EXPECT_EQ(editor_->DBText7->palette().color(QPalette::WindowText), c.text);
    }
}

TEST_F(ProgramEditorTest, TheReleaseCommandOffersToUndoAReleaseAndToReleaseOtherwise) {
    // The ampersand belongs to the expected caption: Qt marks the shortcut letter with it and
    // text() returns it unchanged. The accented texts are UTF-8 literals, hence fromUtf8() in the
    // comparisons.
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
        // Here the whole list is compared, so one extra tab on the bar fails the test, unlike the
        // prefix checks above.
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
        // tabVisivel() is asked instead of the page's isVisible(), because a tab widget keeps
        // every page but the current one hidden, even when its tab can be clicked.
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
        // tb_BeneficiamentoEx comes third, as in the B and P row of the tab order table.
        EXPECT_EQ(names(ed.abasVisiveis()).mid(0, 3),
                  (QStringList{"TabItensProduzir", "TabSobra", "tb_BeneficiamentoEx"}));
        EXPECT_FALSE(ed.aberto());
        EXPECT_FALSE(ed.Panel1->isEnabled());
        EXPECT_FALSE(ed.B_Grava->isEnabled());
        // The caption offering to undo the release shows that the lock checked above comes with a
        // released program.
        EXPECT_EQ(ed.B_LiberarProgramacao->text(), QString::fromUtf8("&Desfazer Liberação"));
    });
}

TEST_F(ProgramEditorTest, ACarcassProgramHidesThePriorityAndWithVersionOneThePagesToo) {
    struct {
        int version;
        bool pages;
    } const cases[] = {{2, true}, {1, false}};
    // Each case sets the version explicitly, 2 first and then 1, before the editor is opened,
    // because the opening is what reads it.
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
            // The tab is looked at just for version 2, since with version 1 the whole page control
            // is hidden.
            if (c.pages) {
                EXPECT_TRUE(ed.tabVisivel(ed.TabMateriaPrima)) << "carcass line, version 2";
            }
        });
    }
}

// Both commands that end production, the one on the closing page and the one on the bar, must turn
// into the reactivation, and pausing is off.
TEST_F(ProgramEditorTest, AnEndedProgramCanOnlyReactivateItsProduction) {
    openProgram(105, 1005, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        EXPECT_FALSE(ed.aberto());
        EXPECT_EQ(ed.b_EncerrarFechamento->text(), QString::fromUtf8("&Reativar Produção"));
        EXPECT_EQ(ed.b_encerrarOpTendal->text(), QString::fromUtf8("&Reativar Produção"));
        EXPECT_TRUE(ed.b_EncerrarFechamento->isEnabled());
        EXPECT_FALSE(ed.B_Pausar->isEnabled());
    });
}

// A joint-production program keeps the order its origin gives the tabs, the joint inputs taking
// the inputs' place among hidden ones: every tab shown has a place of its own on the bar.
TEST_F(ProgramEditorTest, AJointProductionShowsEveryTabInAPlaceOfItsOwn) {
    // Line and program are both switched to joint production and origin E before the editor opens,
    // so the opening itself has to arrange the tabs.
    admin("UPDATE telva_pcp.linha_producao SET producao_conjunta = 1, tipo_processo = 'E', "
          "possui_etapas_producao = 1,"
          " gera_materia_prima_produto = 1 WHERE id_linha_producao = 101;"
          "UPDATE telva_pcp.tabela_pcp SET origem = 'E', producao_conjunta = 1 WHERE id_tabela_pcp = 1001");
    openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        // As wide as the host shows it; the joint inputs chosen once shown, as a user does.
        ed.resize(980, ed.height());
        // Lets Qt deliver the resize and the layout before tab positions are read. Without it the
        // rectangles could still be those of the old width.
        QApplication::processEvents();
        ed.PageControl1->setCurrentWidget(ed.tbOutrosInsumosConjunto);
        picture(ed, "editor_conjunta_abas.png");
        QTabBar* bar = ed.PageControl1->tabBar();
        for (QWidget* page : {ed.TabItensProduzir, ed.TabMateriaPrima, ed.tbOutrosInsumosConjunto})
            EXPECT_TRUE(bar->isTabVisible(ed.PageControl1->indexOf(page)));
        // A hidden tab keeps its index on the bar but has no place there, so the geometry is
        // checked over the visible indexes alone.
        std::vector<int> shown;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i)) shown.push_back(i);
        // Starts left of the bar so that the first tab, at 0 or further right, passes the order
        // check.
        int right = -1;
        for (int i : shown) {
            const QRect r = bar->tabRect(i);
            EXPECT_GE(r.left(), 0) << bar->tabText(i).toStdString();
            EXPECT_FALSE(r.isEmpty()) << bar->tabText(i).toStdString();
            // Left to right in their order, each where a click finds it.
            EXPECT_GE(r.left(), right) << bar->tabText(i).toStdString();
            EXPECT_EQ(bar->tabAt(r.center()), i) << bar->tabText(i).toStdString();
            // QRect::right() is the last pixel inside the tab: one covering 0 to 99 gives 99, and
            // its neighbour starting at 100 passes.
            right = r.right();
        }
    });
}

// What the line and the stock-control version decide of the grids: grouping by process only on
// a line with production steps, the raw material's unit where the line keeps it, its product
// where the stock is controlled by product or the company asks for one; the sums under the cut
// mix and the slaughter schedule.
TEST_F(ProgramEditorTest, TheLineDecidesTheGridsGroupingAndColumns) {
    // Each case combines four settings and the three answers expected from them. Grouping follows
    // `etapas` and the unit column follows `unidade`. The product columns show with `versao` 2, or
    // with `versao` 1 when `exigeProduto` is 1, which is what sets the last two rows apart.
    struct Caso {
        const char* nome;
        int etapas, unidade, versao, exigeProduto;
        bool agrupa, mostraUnidade, mostraProduto;
    };
    const Caso casos[] = {
        {"plain line, version 2", 0, 0, 2, 0, false, false, true},
        {"steps and units", 1, 1, 2, 0, true, true, true},
        {"version 1 without product", 0, 0, 1, 0, false, false, false},
        {"version 1 asking for the product", 1, 0, 1, 1, true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The plant data is loaded before the case's own updates. In the other order it could
        // overwrite the settings under test.
        admin(pcp::test::kPlant);
        // The statement is built in a temporary string that lives until the end of the full call,
        // so the pointer from c_str() is valid while admin() runs.
        admin(("UPDATE telva_pcp.linha_producao SET possui_etapas_producao = " + std::to_string(c.etapas) +
               ", utiliza_un_medida_insumo_cons = " + std::to_string(c.unidade) +
               " WHERE id_linha_producao = 101; UPDATE telva.config_telva SET versao_controle_estoque = " +
               std::to_string(c.versao) +
               "; UPDATE telva_pcp.parametros SET exige_produto_materia_prima_op = " +
               std::to_string(c.exigeProduto))
                  .c_str());
        openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            // An empty list means no grouping at all, and the three grids must agree on it.
            const QStringList grupo = c.agrupa ? QStringList{"DESCRICAO_PROCESSO"} : QStringList{};
            EXPECT_EQ(ed.grdItens->groupFields(), grupo);
            EXPECT_EQ(ed.grdMateriaPrima->groupFields(), grupo);
            EXPECT_EQ(ed.grdSobras->groupFields(), grupo);
            for (platform::ui::DataGrid* g : {ed.grdMateriaPrima, ed.grdSobras}) {
                EXPECT_EQ(g->isColumnHidden(QStringLiteral("CODIGO_UNIDADE_MEDIDA")), !c.mostraUnidade);
                EXPECT_EQ(g->isColumnHidden(QStringLiteral("CODIGO_PRODUTO")), !c.mostraProduto);
                EXPECT_EQ(g->isColumnHidden(QStringLiteral("DESCRICAO_PRODUTO")), !c.mostraProduto);
            }
            EXPECT_EQ(ed.gbMateriaPrimaManual->title(), QString::fromUtf8("Matéria-Prima"));
            // The sums must be there in all four cases, whatever the settings. The check is that a
            // footer text exists, not what it amounts to.
            EXPECT_FALSE(ed.grdMixCorte->footerText(QStringLiteral("QUANTIDADE_PROGRAMADA")).isEmpty());
            EXPECT_FALSE(ed.grdEscalaAbate->footerText(QStringLiteral("QUANTIDADE")).isEmpty());
        });
    }
}

} // namespace
