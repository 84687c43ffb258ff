// The production programming screen over a small plant: the lines of the user, the list of a
// line with its labels and planner slots, the planner move, the industrialised grid's rules,
// mother orders and the commands they disable.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/planner.h"
#include "programming/program_labels.h"
#include "programming/programacao_ordem_producao.h"
#include "programming/program_list_sql.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QDateEdit>
#include <QHelpEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

using namespace pcp;
using platform::ui::MessageKind;
using pcp::test::execSql;
using pcp::test::queryValue;

namespace {

// Two companies; line 101 deboning and 102 industrialised (with shifts) of company 1, line 201
// offal of company 2, whose parameters use generic programs and made-to-order production.
// Programs are placed around today; 900 and 901 are mother orders.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.historico_horas_tabela_pcp, telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp,
             telva_pcp.tabela_pcp_encerramento, telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae,
             telva_pcp.usuario_linha_producao, telva_pcp.linha_producao_processo, telva_pcp.linha_producao,
             telva_pcp.parametros, telva_pcp.turno_producao, telva.usuario_empresa, telva.direito_usuario CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um'), (2, 'Frigorifico Dois')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1), ('PLANEJADOR1', 2), ('PLANEJADOR2', 1);
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica, utiliza_producao_encomenda, finaliza_ordem_automatico)
        VALUES (1, 0, 0, 1), (2, 1, 1, 0);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, utiliza_turno_producao,
                                          permite_fechar_op_elaboracao)
        VALUES (101, 1, 'Desossa A', 1, 'D', 0, 0), (102, 1, 'Industrializados', 1, 'I', 1, 0),
               (201, 2, 'Miudos B', 1, 'M', 0, 0), (103, 1, 'Linha inativa', 0, 'D', 0, 0);
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 101), ('PLANEJADOR1', 102), ('PLANEJADOR1', 201),
                                                        ('PLANEJADOR1', 103);
    INSERT INTO telva_pcp.turno_producao VALUES (1, 'Manha'), (2, 'Tarde');
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total)
        VALUES (1, 11, 'Bovinos', 250, 70) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.processo (id_processo, descricao) VALUES (1, 'Cozimento') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia) VALUES (102, 1, 1);
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (7, 70, 'Terceiro') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao, data_programacao)
        VALUES (900, 1, 'Mae desossa', 101, current_date), (901, 1, 'Mae industrial', 102, current_date);
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao, prioridade,
                                      origem, descricao, id_familia, quantidade, liberado, turno1, turno3, id_entidade_terceira,
                                      lote_abate_etiqueta, data_encerramento, id_tabela_pcp_mae)
        VALUES (1002, 1, 101, current_date, 'A', 2, 'P', 'Segunda do dia', 1, 10, 1, 1, 1, 7, NULL, NULL, NULL),
               (1001, 1, 101, current_date, 'A', 1, 'P', 'Primeira do dia', 1, 0, 0, 0, 0, NULL, 1, NULL, NULL),
               (1003, 1, 101, current_date + 1, 'C', 1, 'P', 'Amanha', NULL, 5, 1, 0, 0, NULL, NULL, NULL, NULL),
               (1004, 1, 101, current_date + 45, 'A', 1, 'P', 'Fora do periodo', 1, 5, 1, 0, 0, NULL, NULL, NULL, NULL),
               (2001, 1, 102, current_date, 'C', 1, 'I', 'Encerrada', 1, 5, 1, 0, 0, NULL, NULL, current_date, NULL),
               (2002, 1, 102, current_date, 'A', 2, 'I', 'Em producao', 1, 5, 0, 1, 0, NULL, NULL, NULL, NULL),
               (2003, 1, 102, current_date, 'A', 3, 'I', 'Da mae', 1, 5, 1, 0, 0, NULL, NULL, NULL, 901),
               (3001, 2, 201, current_date, 'A', 1, 'M', 'Miudos', 1, 5, 1, 0, 0, NULL, NULL, NULL, NULL);
    INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, id_processo)
        SELECT 2002, p.sequencial_produto, 1 FROM telva_ven.produto p ORDER BY 1 LIMIT 1;
    INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)
        VALUES (2002, telva.sysdate(), 'A');
    -- Fixed, so that what a sweep compares does not follow the clock.
    UPDATE telva_pcp.tabela_pcp SET data_abertura = current_date;
)";

// Each test gets the plant loaded afresh over an administrator's connection, prepares further rows
// over another such connection, and then calls open(). The screen works on a session of its own,
// so what a test changes after open() shows only when the list is read again, and what the screen
// writes is checked from a third connection.
class ProgramacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto admin = pcp::test::connect();
        // The product must exist before the plant is loaded: the plant copies its item row from
        // the first product found, and with none there the insert would add nothing, leaving
        // program 2002 without an item and a process.
        ensureProduct(admin.get());
        execSql(admin.get(), kPlant);
    }
    void TearDown() override {
        // The screen goes first because its queries work through db_. Only then is the database
        // detached, while session_ still holds the connection.
        screen_.reset();
        // A test may already have detached the database itself, as the one that opens the screen
        // once per case does, so a second detach is avoided here.
        if (db_.connected()) db_.detach();
    }

    // The conflict clause makes this repeatable: the product is not among the tables the plant
    // empties by name, so the row of an earlier test may still be there.
    static void ensureProduct(PGconn* c) {
        execSql(c, "INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao) "
                   "VALUES (1, 1, 'Presunto') ON CONFLICT DO NOTHING");
    }

    // The library's session as the host hands it over for `user`, and the screen shown.
    TF_ProgramacaoOrdemProducao& open(const std::string& user = "planejador1") {
        // Assigning here closes the connection of an earlier open(), so a test that opens the
        // screen more than once must destroy the screen and detach db_ before calling again.
        session_ = pcp::test::connect(user);
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        // The constructor is not handed the database, so db_ must already be attached when the
        // screen is built.
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        return *screen_;
    }
    // Reads over a connection of its own, which sees committed data only. A value the screen has
    // written but not committed would come back here as the old one, so a match also proves the
    // commit.
    static std::string committed(const std::string& sql) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), sql);
    }
    // Acts as a user picking a line. A line missing from the lookup fails the assertion, but that
    // only leaves this helper: the calling test runs on with the line it had.
    void chooseLine(double id) {
        auto& s = *screen_;
        const int index = s.DBLookupComboBox1->findData(id);
        ASSERT_GE(index, 0);
        s.DBLookupComboBox1->setCurrentIndex(index);
        // Setting the index of a combo box from code does not emit activated, which Qt keeps for
        // choices of the user. It is emitted by hand so that whatever listens to it runs.
        emit s.DBLookupComboBox1->activated(index);
    }
    // Values of the list's rows, in order.
    QStringList column(const char* field) {
        // Values are read by row number and not by moving the cursor, so calling this between two
        // steps of a test does not change the current program or the state of the row commands.
        QStringList out;
        auto& q = screen_->MainTable;
        const int c = q.fieldByName(QString::fromLatin1(field)).index();
        for (int r = 0; r < q.recordCount(); ++r) out << q.valueAt(r, c).toString();
        return out;
    }
    // Drags the planner item of a row to another day; true when the planner reported the move.
    bool drag(int row, QDate day) {
        auto* p = screen_->DBPlanner2;
        QSignalSpy moved(p, &platform::ui::Planner::itemMoved);
        // Slot 5 lies below the slots the plant fills today, which are 0 to 2, so a drop on the
        // same day also lands at a different height from where the item was picked up.
        const QPoint from = p->itemRect(row).center(), to = p->slotRect(day, 5).center();
        // A row outside the period drawn would give an empty rectangle, and the press would then
        // hit some other point. This tells that case apart from a move that was refused.
        EXPECT_FALSE(p->itemRect(row).isEmpty());
        QTest::mousePress(p, Qt::LeftButton, {}, from);
        // The pointer travels in two steps, 30 pixels down and then to the target, so that the
        // gesture is a drag under way before it reaches the other day.
        QTest::mouseMove(p, from + QPoint(0, 30));
        QTest::mouseMove(p, to);
        QTest::mouseRelease(p, Qt::LeftButton, {}, to);
        // True says only that the planner reported the gesture once. It does not say that the new
        // date was saved: a write refused afterwards still gives true, as the test with two
        // planners relies on.
        return moved.size() == 1;
    }
    // A day of the week shown (Sunday to Saturday) other than today.
    static QDate otherDayOfThisWeek() {
        const QDate today = QDate::currentDate();
        // Qt counts Monday as 1 and Sunday as 7, so 6 is Saturday, the last day of the week shown,
        // and the day before is taken. On Sunday the 7 falls to the other branch and gives Monday,
        // which is in the same week.
        return today.dayOfWeek() == 6 ? today.addDays(-1) : today.addDays(1);
    }
    // A list value of the program (or mother order) with that id, as the list holds it.
    QString rowValue(double id, const char* field) {
        // Searches without touching the cursor, unlike gotoProgram. The text returned is the
        // stored value, not the translated one that a grid shows.
        auto& q = screen_->MainTable;
        const int key = q.fieldByName(QStringLiteral("ID_TABELA_PCP")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, key).toDouble() == id) return q.valueAt(r, q.fieldByName(QString::fromLatin1(field)).index()).toString();
        // A missing program is recorded as a failure and an empty text is returned, so the
        // comparison in the caller fails too instead of reading a wrong row.
        ADD_FAILURE() << "no row " << id;
        return {};
    }
    // Moves the cursor of the list, which the row commands and the planner steps of the tests
    // start from. As in chooseLine, a failed assertion leaves only this helper.
    void gotoProgram(double id) {
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), id));
    }

    // Any message not expected by a test fails it (and never waits for a click).
    pcp::test::ScriptedMessages unexpected_;
    // The order of these members matters: they are destroyed from the last to the first, so the
    // screen goes before the database and the database before the connection it was attached to.
    pcp::test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
};

// The user has four lines in the plant. 103 is inactive and drops out, and 201 belongs to company
// 2, so it comes after the two of company 1, which is the company of the session.
TEST_F(ProgramacaoTest, TheLinesOfTheUserComeFirstForTheSessionCompanyAndTheFirstIsSelected) {
    auto& s = open();
    // Active lines only, the session company's first, then by description.
    ASSERT_EQ(s.DBLookupComboBox1->count(), 3);
    EXPECT_EQ(s.DBLookupComboBox1->itemText(0), "Desossa A");
    EXPECT_EQ(s.DBLookupComboBox1->itemText(1), "Industrializados");
    EXPECT_EQ(s.DBLookupComboBox1->itemText(2), "Miudos B");
    EXPECT_EQ(s.DBLookupComboBox1->currentText(), "Desossa A");
    // The selection must also reach the screen's own record of the line, not just the text of the
    // lookup, since the list is filtered by it.
    EXPECT_EQ(s.linha("id_linha_producao").toDouble(), 101);
    EXPECT_EQ(s.PageControl1->currentWidget(), s.TabProgramada);
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabGenerica)));
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabIndustrializados)));
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabProducaoEncomenda)));
    EXPECT_TRUE(s.B_Fechar->isHidden());
    EXPECT_TRUE(s.B_Encerrar->isHidden());
    EXPECT_TRUE(s.SpeedButton1->isHidden());  // GERAR_CONSUMO_TEORICO is not 1
}

TEST_F(ProgramacaoTest, AUserWithoutLinesSeesAnEmptyLookupAndAnEmptyList) {
    auto admin = pcp::test::connect();
    // The program without a line is dated today and is active, so the missing line is the only
    // thing that can keep it out of the list. A filter that matched null with null would show it.
    execSql(admin.get(), "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, "
                         "situacao, prioridade, origem) VALUES (5000, 1, NULL, current_date, 'A', 1, 'P')");
    // PLANEJADOR2 belongs to company 1 but has no row in usuario_linha_producao, so no line can be
    // selected when the screen opens.
    auto& s = open("planejador2");
    EXPECT_EQ(s.DBLookupComboBox1->count(), 0);
    // The list must be open and empty, not closed: the checks on the row commands depend on a
    // dataset that can answer that it has no rows.
    ASSERT_TRUE(s.MainTable.isActive());
    EXPECT_TRUE(s.MainTable.isEmpty());  // not every line's programs, nor those without a line
    EXPECT_FALSE(s.B_Altera->isEnabled());
}

// The slot is a counter that starts again at 0 on each day. Today 900 takes 0, 1001 with priority
// 1 takes 1 and 1002 with priority 2 takes 2; 1003 is alone tomorrow and takes 0 again. 1004, 45
// days ahead, is outside the period listed.
TEST_F(ProgramacaoTest, ProgramsOfOneDayTakePlannerSlotsInTheListOrderMotherFirst) {
    auto& s = open();
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "1001", "1002", "1003"}));
    EXPECT_EQ(column("CAMPO_RESOURCE"), (QStringList{"0", "1", "2", "0"}));
    // The mother order comes from another table and is told apart by this column, which is 1 for
    // it and 0 for a program. An id alone does not say which table a row belongs to.
    EXPECT_EQ(column("TABELA_MAE"), (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(s.DBPlanner2->dataSet(), &s.MainTable);
    // Today holds the mother order 900 and the programs 1001 and 1002, so a mother order counts as
    // a planner item like the rest.
    EXPECT_EQ(s.DBPlanner2->itemCount(QDate::currentDate()), 3);
}

TEST_F(ProgramacaoTest, TheListDerivesLabelsWeightsAndTextsOfEachProgram) {
    auto& s = open();
    gotoProgram(1002);
    auto value = [&](const char* f) { return s.MainTable.fieldByName(QString::fromLatin1(f)).value(); };
    EXPECT_EQ(value("DESCRICAO_SITUACAO").toString(), "Ativa");
    EXPECT_EQ(value("DESCRICAO_ORIGEM").toString(), QString::fromUtf8("Produção"));
    EXPECT_EQ(value("DESC_TIPO_PROCESSO").toString(), "Desossa");
    // Ten animals at the family's average of 250 make 2500, and its total yield of 70 percent
    // leaves 1750 as the net weight.
    EXPECT_DOUBLE_EQ(value("PESO_TOTAL").toDouble(), 2500);
    EXPECT_DOUBLE_EQ(value("PESO_LIQUIDO").toDouble(), 1750);
    // The display uses the Brazilian separators, a point for thousands and a comma for decimals,
    // with three decimals. The value beneath stays the number 2500.
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("PESO_TOTAL")).displayText(), "2.500,000");
    // The card text is built by the statement with carriage return and line feed pairs; the empty
    // line separates the heading from the description.
    EXPECT_EQ(value("NUMERO_DESCRICAO_OP").toString(), "OP: 1002\r\nProcesso: Desossa\r\n\r\nSegunda do dia");
    EXPECT_EQ(value("LOTE_ABATE_ETIQUETA").toDouble(), 0);  // null reads as 0
    EXPECT_EQ(value("SITUACAO_TABELA_PCP").toString(), "Programada");
    gotoProgram(1001);
    // The family is known here and the quantity is 0, so the weight is a real 0. For 1003, which
    // has no family, there is no average to multiply by and the weight stays null.
    EXPECT_DOUBLE_EQ(value("PESO_TOTAL").toDouble(), 0);
    gotoProgram(1003);
    EXPECT_TRUE(value("PESO_TOTAL").isNull());  // no family
    EXPECT_EQ(value("DESCRICAO_SITUACAO").toString(), QString::fromUtf8("Concluída"));
    gotoProgram(900);
    EXPECT_TRUE(value("NUMERO_DESCRICAO_OP").toString().startsWith(QString::fromUtf8("OP Mãe: 900\r\n")));
    // A mother order has no history of its own to derive a state from, so this label stays null
    // instead of defaulting to one of a program's states.
    EXPECT_TRUE(value("SITUACAO_TABELA_PCP").isNull());
}

// The labels the statement writes in Portuguese show in the chosen language, switched while the
// screen is open, on every tab; the list keeps the Portuguese values the code compares.
TEST_F(ProgramacaoTest, TheListsLabelsShowInTheChosenLanguageAndTheirValuesStayPortuguese) {
    using platform::i18n::LanguageDispatcher;
    // One row of expected texts per language. The last row is Portuguese on purpose: after each
    // loop the screen is back in it, and the comparison of the cards with the statement's own text
    // depends on that.
    struct Case {
        int language;
        const char* card1002;
        const char* card900;
        const char* origem;        // generic tab, 4001's origin, and its title
        const char* origemTitle;
        const char* situacao1002;  // DESCRICAO_SITUACAO
        const char* estado1002;    // SITUACAO_TABELA_PCP of a non-industrialised program
        const char* estado2001;    // industrialised, ended
        const char* estado2002;    // industrialised, running
        const char* insumos2002;   // has inputs
        const char* mae901;        // the group row of the mother order
        const char* bandaAtivacao;
    } cases[] = {
        {2, "OP: 1002\nProceso: Deshuese\n\nSegunda do dia", "OP Madre: 900\nProceso: Deshuese\n\nMae desossa", "Producción",
         "Origen", "Activa", "Programada", "Finalizada", "Activa", "Tiene", "OP Madre: 901", "Activo"},
        {3, "Order: 1002\nProcess: Deboning\n\nSegunda do dia", "Mother Order: 900\nProcess: Deboning\n\nMae desossa",
         "Production", "Origin", "Active", "Programmed", "Ended", "Active", "Has", "Mother Order: 901", "Enabled"},
        {1, "OP: 1002\nProcesso: Desossa\n\nSegunda do dia", "OP Mãe: 900\nProcesso: Desossa\n\nMae desossa", "Produção",
         "Origem", "Ativa", "Programada", "Encerrada", "Ativa", "Possui", "OP Mãe: 901", "Ativação"},
    };
    auto admin = pcp::test::connect();
    execSql(admin.get(),
            "UPDATE telva_pcp.parametros SET usa_ordem_producao_generica = 1 WHERE codigo_empresa = 1;"
            "UPDATE telva_pcp.linha_producao SET utiliza_turno_producao = 0 WHERE id_linha_producao = 102;"
            "INSERT INTO telva_mat.unidade_medida VALUES ('KG', 'Quilo') ON CONFLICT DO NOTHING;"
            "INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES (1, 'Sal', 'KG') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material) VALUES (2002, 1);"
            "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, situacao, "
            "prioridade, origem) VALUES (4001, 1, 101, 'A', 1, 'P')");
    // The dispatcher exists before the screen is opened and lives through the whole test, so each
    // change of language below reaches a screen that is already built.
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(LanguageDispatcher::embeddedSource("pcp"));
    auto& s = open();
    auto rowOf = [&](double id) {
        const int c = s.MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).index();
        for (int r = 0; r < s.MainTable.recordCount(); ++r)
            if (s.MainTable.valueAt(r, c).toDouble() == id) return r;
        return -1;
    };
    // Reads what the grid displays. The list row is first turned into a view row because grouping
    // adds rows of its own, so the two numberings differ on the industrialised tab.
    auto cell = [&](platform::ui::DataGrid* grid, double id, const char* field) {
        return grid->model()->index(grid->viewRowOf(rowOf(id)), grid->columnOf(QString::fromLatin1(field))).data().toString();
    };
    auto title = [&](platform::ui::DataGrid* grid, const char* field) {
        return grid->model()->headerData(grid->columnOf(QString::fromLatin1(field)), Qt::Horizontal).toString();
    };
    // The card's text as the planner shows it, through its tooltip.
    auto card = [&](double id) {
        auto* p = s.DBPlanner2;
        const QPoint at = p->itemRect(rowOf(id)).center();
        // The help event is sent directly to the planner and handled before sendEvent returns, so
        // the tooltip can be read at once without waiting for the pointer to rest.
        QHelpEvent help(QEvent::ToolTip, at, p->mapToGlobal(at));
        QApplication::sendEvent(p, &help);
        return QToolTip::text();
    };
    // Asks the field for the display text of a given row's value, which gives the translated label
    // without moving the cursor to that row.
    auto shown = [&](double id, const char* field) {
        return s.MainTable.field(s.MainTable.fieldByName(QString::fromLatin1(field)).index()).displayText(
            s.MainTable.valueAt(rowOf(id), s.MainTable.fieldByName(QString::fromLatin1(field)).index()));
    };

    // The loop below reads the generic grid, so this stops the test if another tab is in front.
    // 4001 would then not be in the list and its row number would be -1.
    ASSERT_EQ(s.PageControl1->currentWidget(), s.TabGenerica);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(cell(s.cxGrid1DBTableView1, 4001, "DESCRICAO_ORIGEM"), QString::fromUtf8(c.origem));
        EXPECT_EQ(title(s.cxGrid1DBTableView1, "DESCRICAO_ORIGEM"), QString::fromUtf8(c.origemTitle));
    }

    s.PageControl1->setCurrentWidget(s.TabProgramada);
    // The tooltip is asked for at the centre of this item. An empty rectangle would mean that the
    // week shown does not include it, and the card would be read from the wrong place.
    ASSERT_FALSE(s.DBPlanner2->itemRect(rowOf(1002)).isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(card(1002), QString::fromUtf8(c.card1002));
        EXPECT_EQ(card(900), QString::fromUtf8(c.card900));
        EXPECT_EQ(shown(1002, "DESCRICAO_SITUACAO"), QString::fromUtf8(c.situacao1002));
        EXPECT_EQ(shown(1002, "SITUACAO_TABELA_PCP"), QString::fromUtf8(c.estado1002));
        // While the display changes with each language, the value held by the list must not:
        // searches and comparisons in the code use the Portuguese text.
        EXPECT_EQ(rowValue(1002, "DESC_TIPO_PROCESSO"), "Desossa");
        EXPECT_EQ(rowValue(1002, "DESCRICAO_SITUACAO"), "Ativa");
    }
    // In Portuguese a card is the statement's own text, line for line.
    for (double id : {900.0, 1001.0, 1002.0, 1003.0})
        EXPECT_EQ(card(id), rowValue(id, "NUMERO_DESCRICAO_OP").replace("\r\n", "\n")) << id;

    chooseLine(102);
    auto* grid = s.cxGrid2DBBandedTableView1;
    ASSERT_FALSE(grid->isBandVisible(3));  // the line works without shifts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(cell(grid, 2001, "SITUACAO_TABELA_PCP"), QString::fromUtf8(c.estado2001));
        EXPECT_EQ(cell(grid, 2002, "SITUACAO_TABELA_PCP"), QString::fromUtf8(c.estado2002));
        EXPECT_EQ(cell(grid, 2002, "DESC_POSSUI_INSUMOS"), QString::fromUtf8(c.insumos2002));
        // A program without inputs shows a dash, which is no label and therefore reads the same in
        // the three languages.
        EXPECT_EQ(cell(grid, 2001, "DESC_POSSUI_INSUMOS"), "-");
        // The captions of the group rows are collected from the first column of the view. 901 has
        // a group of its own because 2003 belongs to it.
        QStringList groups;
        for (int v = 0; v < grid->model()->rowCount(); ++v)
            if (grid->isGroupRow(v)) groups << grid->model()->index(v, 0).data().toString();
        EXPECT_TRUE(groups.contains(QString::fromUtf8(c.mae901))) << groups.join(" | ").toStdString();
        EXPECT_EQ(grid->bands()[1].caption, QString::fromUtf8(c.bandaAtivacao));
        EXPECT_FALSE(grid->isBandVisible(3));  // captions given again, the band stays hidden
        // The same rows whose cells were just read in translation still hold the Portuguese values
        // in the dataset.
        EXPECT_EQ(rowValue(2001, "SITUACAO_TABELA_PCP"), "Encerrada");
        EXPECT_EQ(rowValue(2002, "DESC_POSSUI_INSUMOS"), "Possui");
    }
    gotoProgram(2001);  // searches go by the stored labels
    // The rows are 901, 2001, 2002 and 2003. 901 has no state and 2001 is ended, so 2002 is the
    // first match and the cursor must land there.
    EXPECT_TRUE(s.MainTable.locate(QStringLiteral("SITUACAO_TABELA_PCP"), QStringLiteral("Ativa")));
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat(), 2002);
}

// Labels outside the list (a process type added to the plant later, an empty one) show as stored.
TEST(ProgramLabels, ATextThatIsNoLabelShowsAsItIs) {
    // The texts include an empty one, a dash and a blank, which must come back unchanged, neither
    // trimmed nor replaced by a default.
    for (const char* text : {"", "-", " ", "Defumados", "1 - Cozimento"})
        EXPECT_EQ(programLabel(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
    // With no id, process or description the fixed words and line breaks remain, so the card keeps
    // its four-line shape.
    EXPECT_EQ(programCardText(false, QVariant(), QString(), QString()), "OP: \nProcesso: \n\n");
    // Two limits in one card: an id of a million is written in full and not in exponent form, and
    // a description of 70 characters is cut to 60.
    EXPECT_EQ(programCardText(false, 1000000.0, QStringLiteral("Tendal"), QString(70, u'x')),
              "OP: 1000000\nProcesso: Tendal\n\n" + QString(60, u'x'));
}

TEST_F(ProgramacaoTest, SituationLabelsFollowTheHistoryOfEachKindOfProgram) {
    open();
    // Programs of the non-industrialised branch with history cases; 1001 has no history.
    auto admin = pcp::test::connect();
    // A history entry alone does not make a program started: with situation S it still reads as
    // programmed, and only the change to E below turns it into started.
    execSql(admin.get(), "INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao) VALUES "
                         "(1002, telva.sysdate(), 'S')");
    // The search command runs the list again. Without it the screen would keep the rows it read on
    // opening and miss what the administrator's connection committed.
    screen_->B_LocalizaClick();
    gotoProgram(1002);
    EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString(), "Programada");
    execSql(admin.get(), "UPDATE telva_pcp.historico_horas_tabela_pcp SET situacao = 'E' WHERE id_tabela_pcp = 1002");
    screen_->B_LocalizaClick();
    gotoProgram(1002);
    EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString(), "Iniciada");

    chooseLine(102);
    struct Case {
        // 2001 has a closing date and no history row, so its label comes from the program itself.
        // 2002 has an open history entry with situation A and no closing date.
        double id;
        const char* label;
    } cases[] = {{2001, "Encerrada"}, {2002, "Ativa"}};
    for (const auto& c : cases) {
        gotoProgram(c.id);
        EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString(), c.label) << c.id;
    }
    // The entry gets an end and the situation P, while the program itself is left alone. The label
    // then says deactivated, not ended, because 2002 still has no closing date.
    execSql(admin.get(), "UPDATE telva_pcp.historico_horas_tabela_pcp SET data_fim = telva.sysdate(), situacao = 'P' "
                         "WHERE id_tabela_pcp = 2002");
    screen_->B_LocalizaClick();
    gotoProgram(2002);
    EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).asString(), "Desativada");
}

// Dropping the item is the whole save: no other command follows before the stored date is read.
// 1002 is used because it has both shifts and an outside entity filled, which a write that left
// them out of its values could clear.
TEST_F(ProgramacaoTest, MovingAPlannerItemSavesTheNewDateAtOnceKeepingStoredShiftsAndEntity) {
    auto& s = open();
    gotoProgram(1002);
    const QDate target = otherDayOfThisWeek();
    // Records count from 1 and planner rows from 0. 1002 is the third row after 900 and 1001, so
    // record 3 becomes row 2.
    ASSERT_TRUE(drag(s.MainTable.recNo() - 1, target));
    EXPECT_EQ(committed("SELECT to_char(data_programacao, 'YYYY-MM-DD HH24:MI:SS') FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002"),
              target.toString(Qt::ISODate).toStdString() + " 00:00:00");
    // The list writes back what it selected: the stored shifts and outside entity stay.
    EXPECT_EQ(committed("SELECT concat_ws(',', turno1, turno3, id_entidade_terceira) FROM telva_pcp.tabela_pcp "
                        "WHERE id_tabela_pcp = 1002"),
              "1,1,7");
    // Nothing may stay cached, or the next write would send this change again, and no transaction
    // may stay open, which would hold the row against other planners.
    EXPECT_FALSE(s.MainTable.updatesPending());
    EXPECT_FALSE(s.MainTable.database().inTransaction());
}

TEST_F(ProgramacaoTest, WithoutTheRightToUpdateAPlannerItemDoesNotMove) {
    auto admin = pcp::test::connect();
    // The right is set before the screen is opened, since this user's rights must already be in
    // place when the planner is used.
    execSql(admin.get(), "INSERT INTO telva.direito_usuario (usuario, no_update) VALUES ('PLANEJADOR1', 1)");
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    gotoProgram(1002);
    const int row = s.MainTable.recNo() - 1;
    // A single warning is scripted for both attempts together. A second one would be unexpected
    // and fail the test, so the refused drag and the direct call may not each show it.
    messages.expect(MessageKind::Warning, QString::fromUtf8("Usuário sem permissão para alterar registros nesta tela."));
    // False means that the planner never reported a move, so the refusal comes before the date is
    // touched.
    EXPECT_FALSE(drag(row, otherDayOfThisWeek()));
    s.DBPlanner2ItemMove(row, otherDayOfThisWeek()); // called directly: refused as well
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(committed("SELECT (data_programacao = current_date)::text FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002"),
              "true");
}

// A mother order is listed next to the programs but lives in tabela_pcp_mae. The commands and the
// statements of the list act on tabela_pcp, so the row has to be refused at each way in: the
// buttons, the planner and an edit.
TEST_F(ProgramacaoTest, AMotherOrderRowDisablesTheProgramCommandsAndIsNeverWritten) {
    auto& s = open();
    gotoProgram(900);
    for (QToolButton* b : {s.B_Copiar, s.B_Print, s.B_Insumos, s.B_Encerrar, s.B_Fechar, s.btnLiberarOP})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The handler is called without a drag, and no message is scripted, so the mother order must
    // be passed over silently. The check below reads its own table, not that of the programs.
    s.DBPlanner2ItemMove(s.MainTable.recNo() - 1, QDate::currentDate().addDays(5));
    EXPECT_EQ(committed("SELECT (data_programacao = current_date)::text FROM telva_pcp.tabela_pcp_mae WHERE id_tabela_pcp_mae = 900"),
              "true");
    // Even a direct edit of the row stops before anything is written.
    s.MainTable.edit();
    s.MainTable.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("x"));
    // The refusal arrives as an exception from post, which leaves the row in edit. The cancel that
    // follows is needed before the cursor can go to another row without trying to save again.
    EXPECT_THROW(s.MainTable.post(), platform::db::DbError);
    s.MainTable.cancel();
    gotoProgram(1001);
    // Going back to an ordinary program must turn the commands on again, which shows that they
    // follow the current row and are not switched off for good.
    for (QToolButton* b : {s.B_Copiar, s.B_Print}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(ProgramacaoTest, TheIndustrialisedTabGroupsProgramsAndLocksTheBoxesOfEndedOnes) {
    auto& s = open();
    chooseLine(102);
    EXPECT_EQ(s.PageControl1->currentWidget(), s.TabIndustrializados);
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabProgramada)));
    EXPECT_FALSE(s.B_Encerrar->isHidden());
    EXPECT_FALSE(s.btnLiberarOP->isHidden());
    // The planner is disconnected while the industrialised tab is in front, so it does not follow
    // the rows of a list it is not showing.
    EXPECT_EQ(s.DBPlanner2->dataSet(), nullptr);
    // The mother order leads, and the programs follow by priority 1, 2 and 3 on the same day. The
    // ended program 2001 stays in the list.
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"901", "2001", "2002", "2003"}));

    auto* grid = s.cxGrid2DBBandedTableView1;
    auto rowOf = [&](double id) {
        const int c = s.MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).index();
        for (int r = 0; r < s.MainTable.recordCount(); ++r)
            if (s.MainTable.valueAt(r, c).toDouble() == id) return r;
        return -1;
    };
    // Being ended locks the boxes that would change the program, here the activation and the
    // shift, but not SELECIONADO, a tick that is not stored. 2002 is running and keeps its boxes
    // open.
    struct Case {
        double id;
        const char* field;
        bool editable;
    } cases[] = {
        {2001, "ATIVA_ENTRADA", false}, {2001, "TURNO1", false}, {2001, "SELECIONADO", true},
        {2002, "ATIVA_ENTRADA", true},  {2002, "ATIVA_SAIDA", true}, {2002, "TURNO2", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid->cellEditable(rowOf(c.id), QString::fromLatin1(c.field)), c.editable) << c.id << " " << c.field;
    // The lock is on the whole row for the mother order, while 2001 above is locked cell by cell.
    EXPECT_FALSE(grid->rowEditable(rowOf(901)));  // the mother order is never ticked
    EXPECT_TRUE(grid->rowEditable(rowOf(2003)));

    gotoProgram(2002);
    // The process text comes from the item of 2002, which the plant ties to process 1; the dash
    // below says that the plant gives it no inputs.
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("PROCESSO")).asString(), "1 - Cozimento");
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("DESC_POSSUI_INSUMOS")).asString(), "-");
    // The caption tells what the command would do next. 2002 is not released, so it offers the
    // release; 2001 is released and offers to undo it.
    EXPECT_EQ(s.btnLiberarOP->text(), "&Liberar OP");
    gotoProgram(2001);
    EXPECT_EQ(s.btnLiberarOP->text(), QString::fromUtf8("&Desfazer Liberação"));
    EXPECT_EQ(s.MainTable.fieldByName(QStringLiteral("SITUACAO_ENCERRADO")).asFloat(), 1);
}

// Company 1 has automatic finishing at 1 and company 2 at 0, so the two can be told apart. The
// parameters are read for the first line and are not read again when a line of another company is
// chosen.
TEST_F(ProgramacaoTest, TheCompanyParametersStayThoseOfTheFirstLine) {
    auto& s = open();
    EXPECT_EQ(s.Q_Parametros.fieldByName(QStringLiteral("FINALIZA_ORDEM_AUTOMATICO")).asFloat(), 1);
    chooseLine(201);
    EXPECT_EQ(s.linha("codigo_empresa").toDouble(), 2);
    EXPECT_EQ(s.Q_Parametros.fieldByName(QStringLiteral("FINALIZA_ORDEM_AUTOMATICO")).asFloat(), 1);
    // Company 2 does use generic programs, yet the tab stays hidden because that choice is taken
    // from the parameters kept from company 1.
    EXPECT_FALSE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabGenerica)));
    // The made-to-order tab follows the selected line's company.
    EXPECT_TRUE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TabProducaoEncomenda)));
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"3001"}));
}

// 4001 is active and 4002 paused, both without a date, so only the situation chosen decides which
// of them is listed. The dated programs of the same line do not appear here.
TEST_F(ProgramacaoTest, GenericProgramsAreListedBySituationWhenTheCompanyUsesThem) {
    auto admin = pcp::test::connect();
    execSql(admin.get(), "UPDATE telva_pcp.parametros SET usa_ordem_producao_generica = 1 WHERE codigo_empresa = 1;"
                         "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, situacao, "
                         "prioridade, origem) VALUES (4001, 1, 101, 'A', 1, 'P'), (4002, 1, 101, 'P', 2, 'P')");
    auto& s = open();
    EXPECT_EQ(s.PageControl1->currentWidget(), s.TabGenerica);
    // The mother order of the line is listed first, as on the other tabs.
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "4001"}));
    // The click alone must run the list again. 900 stays in both results because the situation
    // does not filter mother orders.
    s.RadioPausa->click();
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "4002"}));
}

TEST_F(ProgramacaoTest, GeneratingTheTheoreticalConsumptionAsksAndReports) {
    auto admin = pcp::test::connect();
    // The setting is changed before the screen opens, and the button it governs is then visible.
    execSql(admin.get(), "UPDATE telva.config_telva SET gerar_consumo_teorico = 1");
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    ASSERT_FALSE(s.SpeedButton1->isHidden());
    // After the answer No nothing else is scripted until the next click, and any further message
    // would be unexpected. This is how the test sees that a refusal stops before the success
    // report.
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja gerar o Consumo Teórico?"), platform::ui::mrNo);
    s.SpeedButton1->click();
    messages.expect(MessageKind::Confirmation, QString::fromUtf8("Deseja gerar o Consumo Teórico?"), platform::ui::mrYes);
    messages.expect(MessageKind::Information, QString::fromUtf8("Consumo Teórico gerado com sucesso!"));
    // Both answers are scripted before the click because the handler asks and reports within it,
    // and the messages must come in this order.
    s.SpeedButton1->click();
    EXPECT_TRUE(messages.allAnswered());
    // The generation must have finished its own transaction by the time it reports success, so the
    // screen does not hold one open.
    EXPECT_FALSE(s.MainTable.database().inTransaction());
}

// Checks the plan the server would choose and not a measured time, so the result does not depend
// on how fast the machine is.
TEST_F(ProgramacaoTest, TheListIsServedByIndexesNotByAScanOfThePrograms) {
    open();
    auto admin = pcp::test::connect();
    // Enough rows that a scan would cost more than the index.
    execSql(admin.get(), "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao, "
                         "prioridade, origem) SELECT 100000 + g, 1, 101 + (g % 2), current_date - (g % 900), 'A', g, "
                         "CASE WHEN g % 2 = 1 THEN 'I' ELSE 'P' END FROM generate_series(1, 20000) g; ANALYZE telva_pcp.tabela_pcp");
    // The very statement of the screen is used, so a change to it is checked here too.
    QString text = programListSql().join(u'\n');
    struct Param {
        const char* name;
        const char* value;
    } params[] = {{":TIPO", "'P'::varchar"},          {":SITUACAO", "'A'::varchar"},
                  {":ID_LINHA_PRODUCAO", "101::numeric"}, {":DATA_BASE", "current_date"},
                  {":DATA_INICIO", "current_date"},   {":DATA_FINAL", "current_date"}};
    // EXPLAIN needs values in place of the named parameters, with the types the statement expects.
    // None of these names is the start of another, so the order of the replacements does not
    // matter.
    for (const auto& p : params) text.replace(QString::fromLatin1(p.name), QString::fromLatin1(p.value));
    // EXPLAIN cannot stand inside a SELECT, and its plan comes as one row per line. The function
    // runs it and joins the lines into the single value that queryValue returns. It lives in the
    // temporary schema, so it must be called on the same connection.
    execSql(admin.get(), "CREATE FUNCTION pg_temp.plan(q text) RETURNS text LANGUAGE plpgsql AS $f$ DECLARE r record; "
                         "o text := ''; BEGIN FOR r IN EXECUTE 'EXPLAIN ' || q LOOP o := o || r.\"QUERY PLAN\" || chr(10); "
                         "END LOOP; RETURN o; END $f$");
    const std::string plan = queryValue(admin.get(), "SELECT pg_temp.plan($q$" + text.toStdString() + "$q$)");
    // The blank after the name matters: it keeps a scan of tabela_pcp_mae, whose name starts the
    // same way, from counting. The plan is printed when the check fails.
    EXPECT_EQ(plan.find("Seq Scan on tabela_pcp "), std::string::npos) << plan;
}

// The tabs share one dataset, so changing tabs must run the list again with the filter of the new
// tab. Going there and back shows that neither result is left over from the other.
TEST_F(ProgramacaoTest, ChangingTabsShowsTheRowsOfTheTabChosen) {
    auto admin = pcp::test::connect();
    execSql(admin.get(),
            "UPDATE telva_pcp.parametros SET usa_ordem_producao_generica = 1 WHERE codigo_empresa = 1;"
            "INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, situacao, "
            "prioridade, origem) VALUES (4001, 1, 101, 'A', 1, 'P')");
    auto& s = open();
    ASSERT_EQ(s.PageControl1->currentWidget(), s.TabGenerica);
    ASSERT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "4001"}));
    // 4001 has no date and disappears here, while 1001 to 1003, which the generic tab left out,
    // come in. The planner is filled again with the three items of today.
    s.PageControl1->setCurrentWidget(s.TabProgramada);
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "1001", "1002", "1003"}));
    EXPECT_EQ(s.DBPlanner2->itemCount(QDate::currentDate()), 3);
    s.PageControl1->setCurrentWidget(s.TabGenerica);
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "4001"}));
}

TEST_F(ProgramacaoTest, RowCommandsFollowTheCurrentRowAndGoOffWithAnEmptyList) {
    auto admin = pcp::test::connect();
    // The new line is of the industrialised type as well, so choosing it after 102 keeps the same
    // tab and commands in view. What changes is only that there is no current row.
    execSql(admin.get(), "INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, "
                         "descricao, ativa, tipo_processo) "
                         "VALUES (104, 1, 'Linha vazia', 1, 'I');"
                         "INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 104)");
    auto& s = open();
    chooseLine(102);
    gotoProgram(2003); // the last row, a released program
    // 2003 is released, so the caption is not the one used at the start. This makes the later
    // check meaningful: an empty list must also set the caption back.
    ASSERT_EQ(s.btnLiberarOP->text(), QString::fromUtf8("&Desfazer Liberação"));
    const QList<QToolButton*> rowCommands{s.B_Copiar, s.B_Print,      s.B_Insumos, s.B_Encerrar,
                                          s.B_Fechar, s.btnLiberarOP, s.B_Altera,  s.B_Exclui};
    for (QToolButton* b : rowCommands)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    chooseLine(104);
    ASSERT_TRUE(s.MainTable.isActive());
    ASSERT_TRUE(s.MainTable.isEmpty());
    // With no row there is nothing to copy, print, close or delete. A list that becomes empty has
    // no new current row to report, so commands that only followed row changes would stay as 2003
    // left them.
    for (QToolButton* b : rowCommands)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The menu entries lead to the same work as the buttons and must be switched off with them.
    for (QAction* a : {s.Altera1, s.Exclui1, s.Imprime1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(s.btnLiberarOP->text(), "&Liberar OP");
    // Creating a program needs a line and not a row, so this command stays available. Otherwise an
    // empty line could never get its first program from here.
    EXPECT_TRUE(s.B_Novo->isEnabled());
}

TEST_F(ProgramacaoTest, SlotsOfADayFollowTheListOrderTimesIncludedAndADropOnTheSameDayMovesNothing) {
    auto admin = pcp::test::connect();
    // By time 1002 comes before 1001, though its priority comes after.
    execSql(admin.get(), "UPDATE telva_pcp.tabela_pcp SET data_programacao = current_date + time '08:00' "
                         "WHERE id_tabela_pcp = 1002;"
                         "UPDATE telva_pcp.tabela_pcp SET data_programacao = current_date + time '10:00' "
                         "WHERE id_tabela_pcp = 1001");
    auto& s = open();
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "1002", "1001", "1003"}));
    EXPECT_EQ(column("CAMPO_RESOURCE"), (QStringList{"0", "1", "2", "0"}));
    auto* p = s.DBPlanner2;
    // Checks the drawing as well as the slot numbers: 900 on top, then 1002, then 1001.
    EXPECT_LT(p->itemRect(0).top(), p->itemRect(1).top());
    EXPECT_LT(p->itemRect(1).top(), p->itemRect(2).top());

    // Dropped lower on its own day: not a move, and its time stays.
    pcp::test::ScriptedMessages none;
    // Row 1 is 1002. It is let go in slot 5 of its own day, so the height changes and the day does
    // not, and the planner must not report a move.
    EXPECT_FALSE(drag(1, QDate::currentDate()));
    s.DBPlanner2ItemMove(1, QDate::currentDate()); // called directly: nothing either
    // Writing the day again would have set the time to midnight, as a real move does, and so
    // changed the order of the day without anybody asking for it.
    EXPECT_EQ(committed("SELECT to_char(data_programacao, 'HH24:MI') FROM telva_pcp.tabela_pcp WHERE "
                        "id_tabela_pcp = 1002"),
              "08:00");
    EXPECT_EQ(column("ID_TABELA_PCP"), (QStringList{"900", "1002", "1001", "1003"}));
    EXPECT_FALSE(s.MainTable.updatesPending());
}

// Covers three ways for a write to fail after the row was read. In each of them the list must drop
// the typed change, read the row again and be ready for the next write.
TEST_F(ProgramacaoTest, ARefusedWriteLeavesNothingCachedAndShowsTheRowAsItNowStands) {
    const QString lost = QString::fromUtf8(
        "Falha na atualização: o registro não foi encontrado ou foi alterado por outro usuário.");
    // The error and the texts differ by case because the reasons do: the server's own message for
    // the first, and for the other two the message for a row that no longer matches what was read.
    struct Case {
        const char* what;
        const char* meanwhile; // another planner's committed change
        const char* typed;
        QString error; // what the failed post reports
        QStringList listAfter;
        const char* shownAfter; // 1002's description after the failure ("" when gone)
    };
    const Case cases[] = {
        {"refused by the server", // after a change of a column the list does not write
         "UPDATE telva_pcp.tabela_pcp SET data_abertura = '2026-01-02 03:04:05' WHERE id_tabela_pcp = 1002",
         "Recusada",
         QString::fromUtf8("Descrição recusada"),
         {"900", "1001", "1002", "1003"},
         "Segunda do dia"},
        {"changed by another planner",
         "UPDATE telva_pcp.tabela_pcp SET descricao = 'Mudada por outro' WHERE id_tabela_pcp = 1002",
         "Outra",
         lost,
         {"900", "1001", "1002", "1003"},
         "Mudada por outro"},
        {"deleted by another planner",
         "DELETE FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002",
         "Apagada",
         lost,
         {"900", "1001", "1003"},
         ""},
    };
    auto admin = pcp::test::connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case changes or deletes 1002, so the plant is loaded again before each one.
        execSql(admin.get(), kPlant);
        // The trigger refuses one description only, so it acts in the first case and lets the
        // other two, and the later write to 1001, through. Dropping it first allows it to be
        // created again in each round.
        execSql(admin.get(), "DROP TRIGGER IF EXISTS recusa ON telva_pcp.tabela_pcp;"
                             "CREATE OR REPLACE FUNCTION public.pg_recusa_descricao() RETURNS trigger "
                             "LANGUAGE plpgsql AS $$ BEGIN"
                             "  IF NEW.descricao = 'Recusada' THEN RAISE EXCEPTION 'Descrição recusada'; END "
                             "IF; RETURN NEW; END $$;"
                             "CREATE TRIGGER recusa BEFORE UPDATE ON telva_pcp.tabela_pcp FOR EACH ROW "
                             "EXECUTE FUNCTION public.pg_recusa_descricao()");
        auto& s = open();
        auto& list = s.MainTable;
        gotoProgram(1002);
        // This is committed after the screen read 1002 and before it writes, so the screen still
        // holds the old row when it posts.
        execSql(admin.get(), c.meanwhile);
        list.edit();
        list.fieldByName(QStringLiteral("DESCRICAO")).setValue(QString::fromUtf8(c.typed));
        // On the screen post itself reaches the server, so the refusal comes out of this call.
        // Getting past it is a failure too, or a write that wrongly went through would be missed.
        try {
            list.post();
            ADD_FAILURE() << "the write should have been refused";
        } catch (const platform::db::DbError& e) {
            EXPECT_TRUE(e.message().contains(c.error)) << e.message().toStdString();
        }
        EXPECT_FALSE(list.updatesPending());
        // Back in browse the user can go on working; a list left in edit would try to save the
        // same refused change again on leaving the row.
        EXPECT_EQ(list.state(), platform::db::DataSetState::Browse);
        // The row deleted by the other planner must go from the list, while in the other two cases
        // all four rows are still there.
        EXPECT_EQ(column("ID_TABELA_PCP"), c.listAfter);
        // An empty text stands for the deleted program, for which there is no row left to look at.
        if (*c.shownAfter) {
            EXPECT_EQ(list.fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat(), 1002)
                << "the cursor stays on it";
            EXPECT_EQ(list.fieldByName(QStringLiteral("DESCRICAO")).asString(), c.shownAfter);
        }

        // The next write sends its own change only.
        gotoProgram(1001);
        // A different program is written next on purpose: had the refused change of 1002 stayed in
        // the cache, it would be sent along with this one.
        list.edit();
        list.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Primeira revista"));
        list.post();
        EXPECT_EQ(committed("SELECT descricao FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1001"),
                  "Primeira revista");
        // The aggregate gives one row even when 1002 is gone, and coalesce turns its null into the
        // empty text, so one query serves the three cases.
        EXPECT_EQ(
            committed(
                "SELECT coalesce(max(descricao), '') FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002"),
            *c.shownAfter ? c.shownAfter : "");
        EXPECT_FALSE(list.updatesPending());
        // The same order as in TearDown, done here because the next round calls open() again,
        // which replaces the connection.
        screen_.reset();
        db_.detach();
    }
    // The plant empties tables but does not remove triggers or functions, so these would stay in
    // the database for the tests that follow.
    execSql(admin.get(),
            "DROP TRIGGER recusa ON telva_pcp.tabela_pcp; DROP FUNCTION public.pg_recusa_descricao()");
}

} // namespace

namespace {

// A second planner at another desk: the same list and the same statements as the screen's,
// on a session of their own.
struct OtherPlanner {
    // Goes through the same steps as the screen's open(), with the same user, role and company, so
    // that differences between the two come from their timing and not from their rights. The list
    // is read once here, which is the state the first save starts from.
    OtherPlanner() {
        session = pcp::test::connect("planejador1");
        execSql(session.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                               "SELECT telva.pkg_telva__set_empresa(1)");
        db.attach(session.get());
        list.setSql(programListSql());
        // With cached updates post keeps the change in memory and applyUpdates sends it. The
        // update object supplies the statements for that, one for each kind of change.
        list.cachedUpdates = true;
        update.modifySql = programModifySql();
        update.insertSql = programInsertSql();
        update.deleteSql = programDeleteSql();
        list.updateObject = &update;
        reopen();
    }
    // The list is closed while the database is still attached, and the connection is freed only
    // afterwards, when the members are destroyed.
    ~OtherPlanner() {
        list.close();
        db.detach();
    }
    void reopen() {
        list.close();
        list.paramByName(QStringLiteral("TIPO")).setString(QStringLiteral("P"));
        list.paramByName(QStringLiteral("SITUACAO")).setString(QStringLiteral("A"));
        list.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setFloat(101);
        list.paramByName(QStringLiteral("DATA_BASE")).setDate(QDate::currentDate());
        list.paramByName(QStringLiteral("DATA_INICIO")).setDate(QDate::currentDate().addDays(-7));
        list.paramByName(QStringLiteral("DATA_FINAL")).setDate(QDate::currentDate().addDays(7));
        list.open();
    }
    // Edits one program and saves it as the screen does; the error text when refused.
    QString save(double id, const std::function<void(platform::db::Query&)>& change) {
        EXPECT_TRUE(list.locate(QStringLiteral("ID_TABELA_PCP"), id));
        list.edit();
        change(list);
        list.post();
        // Only the sending can meet another planner's change, so only this part is guarded. A
        // refusal empties the cache, so that the next save does not send the old change again, and
        // comes back as its text; an empty text means saved.
        try {
            list.applyUpdates();
            list.commitUpdates();
            return {};
        } catch (const platform::db::DbError& e) {
            list.cancelUpdates();
            return e.message();
        }
    }

    pcp::test::PgConnPtr session;
    // The query below carries the same name as this database, which ties it to the second
    // connection and not to the one of the screen.
    platform::db::Database db{QStringLiteral("Planejador2")};
    platform::db::Query list{QStringLiteral("Planejador2")};
    platform::db::UpdateSql update;
};

// Two planners work on one line at once, interleaved both ways: whatever either committed
// stays, and each save over a row the other changed since is refused and reported.
TEST_F(ProgramacaoTest, TwoPlannersAtOnceLoseNothingAndEveryConflictIsReported) {
    const QString conflict = platform::db::conflictMessage();
    pcp::test::ScriptedMessages messages;
    // A is opened before B, and both have read the same rows before either of them writes. The
    // conflicts that follow come from what each still holds in memory.
    auto& a = open();
    OtherPlanner b;
    auto& list = a.MainTable;
    const QDate target = otherDayOfThisWeek();

    // B ends 1002; A, still showing it active, ticks it (nothing stored), then moves it.
    EXPECT_EQ(b.save(1002, [](platform::db::Query& q) {
                  q.fieldByName(QStringLiteral("DATA_ENCERRAMENTO")).setValue(QStringLiteral("15/12/2026 10:00:00"));
                  q.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("C"));
              }),
              QString());
    gotoProgram(1002);
    // Counting the calls to the server proves more than reading the table would: the tick must not
    // even send a statement, or it would run into B's change and be refused for nothing.
    const quint64 before = list.database().roundTrips();
    list.edit();
    list.fieldByName(QStringLiteral("SELECIONADO")).setValue(1);
    list.post();
    EXPECT_EQ(list.database().roundTrips(), before) << "a tick that is never stored sends nothing";
    // The tick above did not refresh A's row, so the move still compares with the row from before
    // B ended the program and must be refused.
    messages.expect(MessageKind::Error, conflict);
    gotoProgram(1002);
    // True although the save fails: the planner reports the gesture, and the conflict arises only
    // when the handler writes the date.
    EXPECT_TRUE(drag(list.recNo() - 1, target));
    EXPECT_TRUE(messages.allAnswered());
    gotoProgram(1002);
    // After the refusal A has the row as B left it, so a second attempt would start from the ended
    // program and not from the active one.
    EXPECT_EQ(list.fieldByName(QStringLiteral("SITUACAO")).asString(), "C") << "shown as it now stands";

    // A moves 1001; B, still showing the old day, renames it.
    gotoProgram(1001);
    ASSERT_TRUE(drag(list.recNo() - 1, target));
    // Now the roles are reversed. B changes only the description and A changed only the date, yet
    // it is a conflict, because B's copy of the row is no longer what is stored.
    EXPECT_EQ(b.save(1001, [](platform::db::Query& q) {
                  q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Renomeada por B"));
              }),
              conflict);
    // Read again, B's rename goes through and keeps A's move.
    b.reopen();
    // The same change is accepted once B holds the current row, and the new date it has read is
    // what its update writes back, so A's move survives.
    EXPECT_EQ(b.save(1001, [](platform::db::Query& q) {
                  q.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Renomeada por B"));
              }),
              QString());

    // Both edit 1003's header: the first save wins, the second is refused.
    b.reopen();
    gotoProgram(1003);
    list.edit();
    list.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Amanha por A"));
    list.post();
    // A changed the description and B changes the priority, so the columns do not overlap, but the
    // save is refused all the same. The check below finds priority 1 still stored.
    EXPECT_EQ(b.save(1003, [](platform::db::Query& q) { q.fieldByName(QStringLiteral("PRIORIDADE")).setValue(9); }),
              conflict);

    // A third session sees every committed change.
    const std::string day = target.toString(Qt::ISODate).toStdString();
    // The final t says that 1002 is still on today: the refused move left no date behind, while
    // B's closing of the program stands in full.
    EXPECT_EQ(committed("SELECT concat_ws('|', situacao, data_encerramento, data_programacao::date = current_date) "
                        "FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002"),
              "C|2026-12-15 10:00:00|t");
    // Both planners' work on 1001 is there, the new name from B and the new day from A.
    EXPECT_EQ(committed("SELECT concat_ws('|', descricao, data_programacao::date) FROM telva_pcp.tabela_pcp "
                        "WHERE id_tabela_pcp = 1001"),
              "Renomeada por B|" + day);
    EXPECT_EQ(committed("SELECT concat_ws('|', descricao, prioridade) FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1003"),
              "Amanha por A|1");
    EXPECT_FALSE(list.updatesPending());
}

// The list's writes (a header field changed in the grid, a planner move): whichever statement
// fails, the program is as before and the user was told.
TEST_F(ProgramacaoTest, EveryStatementOfAListWriteMayFailWithoutATrace) {
    pcp::test::ScriptedMessages messages;
    // Errors are expected in nearly every round and their texts vary, so they are accepted and
    // counted instead of being scripted one by one.
    messages.acceptErrors(true);
    auto admin = pcp::test::connect();
    const QDate target = otherDayOfThisWeek();
    // Brings back the same starting point for each round: the old screen and its session are gone,
    // the plant is as loaded, and a newly opened list stands on 1002.
    const auto prepare = [&] {
        screen_.reset();
        if (db_.connected()) db_.detach();
        execSql(admin.get(), kPlant);
        open();
        gotoProgram(1002);
    };
    // The whole table is compared and not just 1002, so a write that hit another program would
    // show too. The plant sets the opening date to the current day so that the time of loading
    // does not make two snapshots differ.
    const auto snapshot = [] { return pcp::test::tableSnapshot({"telva_pcp.tabela_pcp"}); };
    // After a failure the screen must agree with the database: the stored description, the date
    // still on today and nothing left in the cache for a later write.
    const auto shownAsStored = [&] {
        gotoProgram(1002);
        EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                  QString::fromStdString(committed("SELECT descricao FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1002")));
        EXPECT_EQ(screen_->MainTable.fieldByName(QStringLiteral("DATA_PROGRAMACAO")).asDateTime().date(), QDate::currentDate());
        EXPECT_FALSE(screen_->MainTable.updatesPending());
    };

    pcp::test::SavePath header;
    header.prepare = prepare;
    header.snapshot = snapshot;
    header.save = [&] {
        // The count is taken before the attempt, so the difference tells whether this round showed
        // an error. That is the meaning of the result: true when the save failed and the user was
        // told.
        const int errors = messages.errorsShown();
        auto& list = screen_->MainTable;
        // The edit runs the way an event of the screen does, where an exception ends as a message
        // to the user and not as a failure of the test.
        platform::ui::guarded([&] {
            list.edit();
            list.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Segunda revista"));
            list.post();
        });
        const bool failed = messages.errorsShown() > errors;
        // A save refused before writing keeps the typed change in edit; the user drops it.
        if (failed && list.state() != platform::db::DataSetState::Browse) list.cancel();
        // Checked only after a failure, because a round that succeeds has changed the description
        // and has nothing to put back.
        if (failed) shownAsStored();
        return failed;
    };
    // The header's reads (family, line, planner slot, outside entity), then the update.
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, header), 5);

    // The move needs its own path because it ends with a commit of its own, one more statement
    // that can fail, after the update has already gone through.
    pcp::test::SavePath move;
    move.prepare = prepare;
    move.snapshot = snapshot;
    move.save = [&] {
        const int errors = messages.errorsShown();
        // What the drop runs; the press before it only selects (and reads the close caption).
        platform::ui::guarded([&] { screen_->DBPlanner2ItemMove(screen_->MainTable.recNo() - 1, target); });
        const bool failed = messages.errorsShown() > errors;
        // A failure while the header is being read can leave the new date in edit. It is dropped
        // here so that the comparison below starts from the stored row.
        if (failed && screen_->MainTable.state() != platform::db::DataSetState::Browse) screen_->MainTable.cancel();
        if (failed) shownAsStored();
        // Checked in every round, failed or not: whichever statement was hit, the handler must
        // have ended its transaction.
        EXPECT_FALSE(db_.inTransaction());
        return failed;
    };
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, move), 6);   // the header's reads, the update and the commit
}

} // namespace
