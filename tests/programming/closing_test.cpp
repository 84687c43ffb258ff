// Ending, final closing and reopening of the ticked programs of the industrialised grid: the
// checks and their messages, what another session sees after each program's transaction, the
// lot sampling of pre-labels, the integration service answering or failing, partial closings,
// and the closing routine and its reopening leaving the database as it was.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "program_dialogs/end_date_dialog.h"
#include "program_dialogs/insumos_sem_estoque_dialog.h"
#include "programming/closing_samples.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/program_dialogs/screenshot.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <utility>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;
using Resultado = TF_ProgramacaoOrdemProducao::ResultadoOP;

namespace {

// Company 1; industrialised line 102 closes whole programs, 104 closes in elaboration. The
// planner may end programs. 2101 and 2102 run today (2101 with its entry switched on), 2103 is
// ended with an input of material 500 that the warehouse holds, 2104 awaits approval, 2105
// has its consumption finished. 4101 on line 104 has an open partial closing in elaboration.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.historico_horas_tabela_pcp, telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp,
             telva_pcp.tabela_pcp_encerramento, telva_pcp.producao_automatica, telva_pcp.pre_etiqueta,
             telva_pcp.lote_separacao, telva_pcp.lote_entrada, telva_pec.pesagem_desossa, telva_pcp.ordem_producao,
             telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae, telva_pcp.usuario_linha_producao,
             telva_pcp.linha_producao_processo, telva_pcp.linha_producao, telva_pcp.parametros, telva_rh.funcionario,
             telva.usuario_empresa, telva_cst.custo_ordem_producao, telva_cst.industrial, telva_cst.abate,
             telva_cst.base_custo, telva_mat.saldo_estoque, telva_mat.integracao_log, telva_mat.integracao_recurso,
             telva_mat.integracao_api CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1);
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica) VALUES (1, 0);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                          permite_fechar_op_elaboracao, valida_data_encerramento_op, reabertura_producao)
        VALUES (102, 1, 'A Industrializados', 1, 'I', 0, 'M', NULL), (104, 1, 'B Elaboracao', 1, 'I', 1, NULL, 5);
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 102), ('PLANEJADOR1', 104);
    INSERT INTO telva_rh.funcionario (nome, username, encerrar_ordem_producao) VALUES ('Planejador', 'PLANEJADOR1', 1);
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (1, 1, 'Presunto')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado, data_encerramento,
                                      data_finalizacao_consumo, usuario_finalizacao_consumo, ativa_entrada, data_abertura)
        VALUES (2101, 1, 102, current_date, 'A', 1, 'I', 'P', 'Presunto', 1, NULL, NULL, NULL, 1, current_date),
               (2102, 1, 102, current_date, 'A', 2, 'I', 'P', 'Apresuntado', 1, NULL, NULL, NULL, 0, current_date),
               (2103, 1, 102, current_date, 'C', 3, 'I', 'P', 'Encerrada', 1, current_date, NULL, NULL, 0, current_date),
               (2104, 1, 102, current_date, 'W', 4, 'I', 'R', 'Aguardando', 0, NULL, NULL, NULL, 0, current_date),
               (2105, 1, 102, current_date, 'A', 5, 'I', 'P', 'Consumida', 1, NULL, current_date, 'PLANEJADOR1', 0,
                current_date),
               (4101, 1, 104, current_date, 'A', 1, 'I', 'P', 'Elaboracao', 1, NULL, NULL, NULL, 0, current_date);
    INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, situacao)
        VALUES (2101, 1, 'A'), (2102, 1, 'A'), (2102, 1, 'C');
    INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, situacao)
        VALUES (2101, telva.sysdate() - interval '2 hours', 'E');
    INSERT INTO telva_mat.unidade_medida VALUES ('UN', 'Unidade') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida)
        VALUES (500, 'Filme', 'UN'), (501, 'Etiqueta', 'UN') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Insumos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.saldo_estoque VALUES (500, 10, 100), (501, 10, 3);
    INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_almoxarifado, consumo_real)
        VALUES (2103, 500, 10, 30);
    INSERT INTO telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento,
                                                   usuario_encerramento, tipo_encerramento)
        VALUES (7001, 4101, current_date, 'PLANEJADOR1', 'E');
    INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_almoxarifado, consumo_real,
                                                  id_tabela_pcp_encerramento)
        VALUES (4101, 500, 10, 7, 7001), (4101, 500, 10, 11, NULL);
    INSERT INTO telva_cst.base_custo (id_unidade, data_inicial, data_final, criterio_data_op)
        VALUES (1, current_date - 30, current_date + 30, 'E');
)";

// Every row the closing routines touch, as text: equal texts mean equal tables.
const char* const kClosingTables = R"(
    select string_agg(x, E'\n' order by x) from (
      select 'programa ' || row(t.id_tabela_pcp, t.situacao, t.data_encerramento, t.data_fechamento,
                                t.usuario_fechamento)::text x from telva_pcp.tabela_pcp t
      union all select 'parcial ' || row(e.*)::text from telva_pcp.tabela_pcp_encerramento e
      union all select 'custo ' || row(c.id_tabela_pcp, c.tipo, c.codigo_material, c.quantidade)::text
                  from telva_cst.custo_ordem_producao c
      union all select 'estoque ' || row(s.*)::text from telva_mat.saldo_estoque s
      union all select 'insumo ' || row(i.id_tabela_pcp, i.codigo_material, i.consumo_real)::text
                  from telva_pcp.item_tabela_pcp_insumo i) u)";

// Shared ground of the tests that drive the real screen. SetUp() plants the rows over its own
// connection, open() builds the screen on a planner session, and the checks read back through
// further connections, so they see what was committed and not what the screen believes. Tests that
// loop over cases call SetUp() and TearDown() by hand, once per case, on top of the calls the
// framework makes around the test.
class ClosingTest : public ::testing::Test {
protected:
    // May run many times within one test: the plant truncates the tables it fills and inserts
    // shared rows with ON CONFLICT DO NOTHING. It does not touch the members, so `posts`,
    // `resposta` and `recursos` carry over from one case to the next unless the test resets them.
    void SetUp() override {
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
    }
    // The screen goes first because its datasets work through `db_`, which must still be attached
    // while they are destroyed. The connected() test makes a second call harmless: a test that
    // already tore down its last case gets this call again from the framework. `session_` stays
    // until the next open() replaces it, by then no longer attached.
    void TearDown() override {
        screen_.reset();
        if (db_.connected()) db_.detach();
    }

    // Builds the screen as the planner sees it, already on the given line, and returns it so a
    // test can press its buttons. The session must be prepared and attached before the constructor
    // and show() run. Rows a test adds through sql() before this call are there when the list is
    // first read; the screen stays owned by the fixture until TearDown().
    TF_ProgramacaoOrdemProducao& open(double line = 102) {
        session_ = pcp::test::connect("planejador1");
        // Role and company belong to the session, so each new connection has to set them again.
        // From here on the statements run with the rights of telva_user instead of those of the
        // login, and for company 1, the one the planted rows belong to.
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        chooseLine(line);
        // The service answers OK to every post unless a test says otherwise.
        auto& i = screen_->integracaoFechamento;
        // The callbacks capture the fixture and read its members at the moment of the call. A test
        // may therefore change `recursos` or `resposta` after open() and the next post follows the
        // new value.
        i.recursoExiste = [this](const QString&, const QString& recurso) {
            return recursos.contains(recurso);
        };
        // The post is noted before the answer is given, so a refused or timed-out document shows
        // in `posts` as well. Closing 2103 leaves "OP 2103 I" and reopening it "OP 2103 D"; the
        // last argument is not recorded.
        i.postaOrdemProducao = [this](const QString& id, const QString& acao, const QString&) {
            posts << QStringLiteral("OP %1 %2").arg(id, acao);
            return resposta;
        };
        // Same record for reclassifications, with the type added at the end: "RC 2103 I EP". Both
        // callbacks append to one list, so the order between the two kinds of document can be
        // checked too.
        i.postaReclassificacao = [this](const QString& id, const QString& acao, const QString& tipo,
                                        const QString&) {
            posts << QStringLiteral("RC %1 %2 %3").arg(id, acao, tipo);
            return resposta;
        };
        return *screen_;
    }
    // ASSERT_GE stops this helper alone, not the test that called it: findData() gives -1 for a
    // line missing from the planner's list, and the failure is recorded while the caller goes on.
    void chooseLine(double id) {
        auto& s = *screen_;
        const int index = s.DBLookupComboBox1->findData(id);
        ASSERT_GE(index, 0);
        s.DBLookupComboBox1->setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user. Without this emit the screen would not react as it does when the planner
        // picks the line.
        emit s.DBLookupComboBox1->activated(index);
    }
    // Ticks programs the way the grid does, by editing SELECIONADO in the dataset. An edit still
    // open is posted before the cursor moves. The cursor is left on the last program ticked, so a
    // test that needs another one current calls current() afterwards; an id missing from the list
    // ends the loop there.
    void tick(std::initializer_list<double> ids) {
        auto& q = screen_->MainTable;
        for (double id : ids) {
            if (q.state() != platform::db::DataSetState::Browse) q.post();
            ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_PCP"), id)) << id;
            q.edit();
            q.fieldByName(QStringLiteral("SELECIONADO")).setValue(1);
            q.post();
        }
    }
    // Moves the cursor without ticking. FecharReabrirOP() takes no program id and works on the
    // current row, and the caption of B_Fechar follows that row as well, so tests place the cursor
    // before either.
    void current(double id) {
        auto& q = screen_->MainTable;
        if (q.state() != platform::db::DataSetState::Browse) q.post();
        ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_PCP"), id)) << id;
    }
    // A fresh connection on each call is what makes this a check of committed data: a change still
    // inside the screen's transaction is invisible here. A test that read through `session_` would
    // pass even if the commit were missing.
    static std::string committed(const std::string& sql) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), sql);
    }
    // The chosen columns come back as the text of one row, where a NULL prints as nothing: "(A,)"
    // is a situation without end date, "()" a single NULL column. The id goes through long because
    // std::to_string of a double would write 2103.000000.
    static std::string program(double id, const char* columns) {
        return committed(
            "select row(" + std::string(columns) +
            ")::text from telva_pcp.tabela_pcp where id_tabela_pcp = " + std::to_string(long(id)));
    }
    // Changes data from outside the screen, over a connection that ends with the call, so a SET
    // ROLE inside the statement cannot leak into later ones. Called before open() it shapes what
    // the list loads; called later, it acts like another user's change under an open screen.
    static void sql(const std::string& statement) {
        auto admin = pcp::test::connect();
        execSql(admin.get(), statement);
    }
    // The end-date dialog confirms `date`.
    static pcp::test::ScriptedModal::Step endDate(QDate date) {
        // `date` is captured by value since the step runs later, when the command opens the
        // dialog. The cast to a reference throws std::bad_cast if another dialog comes up, so a
        // wrong dialog cannot be confirmed by mistake. The 1 returned is the modal result handed
        // to the screen.
        return [date](QDialog& d) {
            auto& dialog = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento&>(d);
            dialog.setDataEncerramento(date);
            dialog.B_SairClick();
            return 1;
        };
    }

    // Members are destroyed in reverse order, so `screen_` goes before the session and the
    // database it uses even when TearDown() did not get to run.
    platform::db::Database db_{QStringLiteral("Data_Base")};
    pcp::test::PgConnPtr session_;
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
    // Resources the integration service is said to have. Reclassificacao is left out by default,
    // and the test about reclassifications adds it.
    QStringList recursos{QStringLiteral("OrdemProducao")};
    QStringList posts;
    // What the service answers to the next posts. "OK" is taken as acceptance; the refusal and
    // time-out cases put other text here and expect it back inside the error.
    QString resposta = QStringLiteral("OK");
};

// The same button, B_Fechar, asks kFechar or kReabrir depending on the state of the program, so
// scripting one of these questions also checks which way the command is going.
const QString kEncerrar = QStringLiteral("Deseja Encerrar a(s) Ordem(ns) de Produção? ");
const QString kFechar = QStringLiteral("Deseja Fechar a(s) Ordem(ns) de Produção selecionada(s) ?");
const QString kReabrir = QStringLiteral("Deseja Reabrir a(s) Ordem(ns) de Produção selecionada(s) ?");

// These checks look at the whole set of ticks. The script holds a single error and no question, so
// a confirmation shown before the refusal would be unexpected.
TEST_F(ClosingTest, EndingTicksAreCheckedBeforeAnything) {
    struct Case {
        const char* name;
        std::vector<double> ticked;
        const char* setup;
        QString message;
    };
    // In the second case 2101 could be ended, yet 2103 blocks the set and is the one named. In the
    // third case 2102 is closed and 2103 ended, so either check would refuse; the message about
    // 2102 shows that closed programs are looked for before ended ones.
    const Case cases[] = {
        {"nothing ticked",
         {},
         "",
         QStringLiteral("Atenção! É necessário selecionar ao menos uma O.P. para Encerrar!")},
        {"an ended one",
         {2101, 2103},
         "",
         QStringLiteral(
             "Atenção! A(s) Ordem(ns) de Produção 2103 já esta(ão) encerrada(s). Por favor, verifique!")},
        {"a closed one",
         {2102, 2103},
         "UPDATE telva_pcp.tabela_pcp SET data_fechamento = current_date, usuario_fechamento = 'X' WHERE "
         "id_tabela_pcp = 2102",
         QStringLiteral(
             "Atenção! A(s) Ordem(ns) de Produção 2102 já esta(ão) fechada(s). Por favor, verifique!")},
    };
    // Each case gets a new plant and a new screen, since ticks and changed rows of one case would
    // otherwise decide the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (*c.setup) sql(c.setup);
        auto& s = open();
        // tick() takes a braced list and the ids come from a vector, so they are handed over one
        // by one; an empty vector leaves nothing ticked.
        for (double id : c.ticked)
            tick({id});
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Error, c.message);
        s.B_EncerrarClick();
        EXPECT_TRUE(messages.allAnswered());
        // The plant has one ended program, 2103. A count of 1 therefore means that no ticked
        // program was ended before the refusal.
        EXPECT_EQ(committed("select count(*) from telva_pcp.tabela_pcp where situacao = 'C'"), "1");
        TearDown();
    }
}

// Each program is ended in its own transaction; another session sees the end date, the items
// concluded, the time history closed and the activation switched off.
TEST_F(ClosingTest, EndingEndsEachTickedProgram) {
    // 2101 is the program with something to switch off: its entry is active and its time history
    // is still open. 2102 brings two items, one of them concluded beforehand.
    auto& s = open();
    tick({2101, 2102});
    pcp::test::ScriptedMessages messages;
    pcp::test::ScriptedModal modal;
    messages.expect(MessageKind::Confirmation, kEncerrar, platform::ui::mrYes);
    const QDate today = QDate::currentDate();
    // One step is scripted for two programs: the date is asked once per command and then applied
    // to each ticked program.
    modal.expect([today](QDialog& d) {
        auto& dialog = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento&>(d);
        // No production: today, and the line's rule M lets the planner change it.
        EXPECT_EQ(dialog.DataEncerramento(), today);
        EXPECT_TRUE(dialog.edtDataEncerramento->isEnabled());
        pcp::test::screenshot(dialog, "encerrar.png");
        dialog.B_SairClick();
        return 1;
    });
    s.B_EncerrarClick();
    EXPECT_TRUE(messages.allAnswered());
    // For 2101 the first 0 is a real change, as its entry was planted switched on. For 2102 it
    // checks that the ending leaves the flag at 0.
    for (double id : {2101.0, 2102.0})
        EXPECT_EQ(program(id, "situacao, data_encerramento::date = current_date, ativa_entrada, ativa_saida"),
                  "(C,t,0,0)");
    EXPECT_EQ(
        committed(
            "select string_agg(situacao, ',' order by id_item_tabela_pcp) from telva_pcp.item_tabela_pcp"),
        "C,C,C");
    // The history row was planted in situation 'E' without an end. Ending the program turns it to
    // 'P' and stamps the moment and the planner, so the two hours already running are closed and
    // not left counting.
    EXPECT_EQ(committed("select row(situacao, data_fim is not null, usuario_fim)::text from "
                        "telva_pcp.historico_horas_tabela_pcp where id_tabela_pcp = 2101"),
              "(P,t,PLANEJADOR1)");
    EXPECT_EQ(s.B_Encerrar->text(), QStringLiteral("Encerrar"));
    // The answer goes by the ending and by nothing near it: 2105 has its consumption finished and
    // still counts as not ended. An id that does not exist gives false instead of an error.
    EXPECT_TRUE(s.OPEncerrada(2101));
    EXPECT_FALSE(s.OPEncerrada(2105));
    EXPECT_FALSE(s.OPEncerrada(9999));
}

// The end date against the last production, by the line's rule. A refusal abandons the
// command: programs ended before it stay ended, those after it are not touched.
TEST_F(ClosingTest, EndDateFollowsTheLinesRule) {
    // `rule` is written to the line before the screen opens. `daysAfterProduction` may be
    // negative, and `ended` tells whether 2102 should end.
    struct Case {
        const char* name;
        const char* rule;
        int daysAfterProduction; // the end date, counted from the last production day
        bool ended;
    };
    const Case cases[] = {
        {"M, before the last production", "M", -1, false},
        {"M, on it", "M", 0, true},
        {"M, after it", "M", 2, true},
        {"I, another day", "I", 1, false},
        {"I, the same day", "I", 0, true},
    };
    const QDate production = QDate::currentDate().addDays(-3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // 2102 gets three entries: three days ago, nine days ago, and one today that is cancelled.
        // The last production is then three days ago. Counting the cancelled entry would give
        // today, and taking the first or oldest entry could give the ninth day back.
        sql(std::string("UPDATE telva_pcp.linha_producao SET valida_data_encerramento_op = '") + c.rule +
            "' WHERE id_linha_producao = 102;"
            "INSERT INTO telva_pcp.lote_entrada (id_tabela_pcp, data_producao, especie_movimento, cancelado) "
            "VALUES "
            "(2102, current_date - 3, 'PRD', 0), (2102, current_date - 9, 'PRD', 0), (2102, current_date, "
            "'PRD', 1)");
        auto& s = open();
        // The three programs show the whole run of the command: 2101 passes before the program
        // under test, 2102 is tested, and 2105 comes after it and is refused for its own reason,
        // which shows whether the loop got that far.
        tick({2101, 2102, 2105});
        pcp::test::ScriptedMessages messages;
        pcp::test::ScriptedModal modal;
        messages.expect(MessageKind::Confirmation, kEncerrar, platform::ui::mrYes);
        // Capturing by reference is sound here because the step runs inside B_EncerrarClick(),
        // while `c` and `production` are still alive.
        modal.expect([&](QDialog& d) {
            auto& dialog = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento&>(d);
            // The latest production day of the ticked programs, not the first one found.
            EXPECT_EQ(dialog.DataEncerramento(), production);
            dialog.setDataEncerramento(production.addDays(c.daysAfterProduction));
            dialog.B_SairClick();
            return 1;
        });
        const QString dia = production.toString(QStringLiteral("dd/MM/yyyy"));
        // A refused date yields the error with the production day and nothing more, as the command
        // stops at 2102. An accepted date lets it go on to 2105, whose finished consumption brings
        // the information message instead. Each outcome has exactly one message after the
        // question.
        if (!c.ended)
            messages.expect(
                MessageKind::Error,
                QString::fromUtf8(*c.rule == 'M'
                                      ? "A Data de Encerramento não pode ser Menor que a Última Produção "
                                        "desta Ordem de Produção --> "
                                      : "A Data de Encerramento não pode ser Diferente da Última Produção "
                                        "desta Ordem de Produção --> ") +
                    dia);
        else
            messages.expect(
                MessageKind::Information,
                QStringLiteral("Não é possivel Encerrar/Reativar esta Ordem de Produção!\rÉ Necessário "
                               "Reabrir a Digitação dos Consumos!"));
        s.B_EncerrarClick();
        EXPECT_TRUE(messages.allAnswered());
        // 2101 has no production: any day passes for it.
        EXPECT_EQ(program(2101, "situacao"), "(C)");
        // The refusal must leave both columns alone: "(A,f)" means still active and with no end
        // date stored, not merely a situation put back.
        EXPECT_EQ(program(2102, "situacao, data_encerramento is not null"), c.ended ? "(C,t)" : "(A,f)");
        // Stays active in all the cases, though for two reasons: in the refused ones the command
        // never reaches it, in the others its own check turns it down.
        EXPECT_EQ(program(2105, "situacao"), "(A)");
        TearDown();
    }
}

// Refusals write nothing, and a refused ending leaves no end date behind.
TEST_F(ClosingTest, RefusedEndingsStoreNothing) {
    struct Case {
        const char* name;
        double id;
        const char* setup;
        MessageKind kind;
        QString message;
    };
    // The first case takes the right from every employee row, so it does not depend on which one
    // the screen looks up. The other three use programs whose planted state is enough to be
    // refused.
    const Case cases[] = {
        {"no right", 2101, "UPDATE telva_rh.funcionario SET encerrar_ordem_producao = 0",
         MessageKind::Warning,
         QStringLiteral(
             "Não é possivel Encerrar/Reativar esta Ordem de Produção! Funcionário sem permissão, verifique "
             "o Cadastro do Funcionário.")},
        {"awaiting approval", 2104, "", MessageKind::Warning,
         QStringLiteral(
             "Não é possivel Encerrar/Reativar esta Ordem de Produção!\rO.P 2104 aguardando aprovação!")},
        {"consumption finished", 2105, "", MessageKind::Information,
         QStringLiteral(
             "Não é possivel Encerrar/Reativar esta Ordem de Produção!\rÉ Necessário Reabrir a Digitação "
             "dos Consumos!")},
        {"already ended", 2103, "", MessageKind::Information,
         QStringLiteral(
             "Operação não permitida! A Ordem de Produção >> 2103 << ja está encerrada. Por favor, "
             "verifique!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (*c.setup) sql(c.setup);
        auto& s = open();
        // Read before the call and compared afterwards, because 2103 starts out ended with a date
        // while the others have none; one fixed expected text would not serve all the cases.
        const std::string before = program(c.id, "situacao, data_encerramento");
        pcp::test::ScriptedMessages messages;
        messages.expect(c.kind, c.message);
        // Calling the routine directly skips the check over the ticks, so 2103 reaches the check
        // made per program and gets its own message. Ignorado tells the caller that nothing was
        // done with this program, in contrast to Abandonado, which the tests expect where the
        // command is given up.
        EXPECT_EQ(s.EncerrarReabrirOP(QDate::currentDate().startOfDay(), c.id), Resultado::Ignorado);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(program(c.id, "situacao, data_encerramento"), before);
        // This looks at the screen's own connection. A transaction left open would not show
        // through the other session, but would hold its locks and swallow the next command's
        // commit.
        EXPECT_FALSE(db_.inTransaction());
        TearDown();
    }
}

// A read that fails must surface as DbError. Returning false would claim that 2103 is not ended,
// and the screen could act on that. The second call, with the faults off, shows that the answer is
// true and that the connection still works after the error.
TEST_F(ClosingTest, AFailedReadIsNotAnAnswer) {
    auto& s = open();
    db_.faults().failAt(1, platform::db::FaultInjector::Fault::ServerError);
    EXPECT_THROW(s.OPEncerrada(2103), platform::db::DbError);
    db_.faults().off();
    EXPECT_TRUE(s.OPEncerrada(2103));
}

// Pre-labels of a destination that samples lots, all in one lot of program 2101.
struct Label {
    // Position of the label in its lot. The running weight is added up in this order, so it
    // decides which label reaches a threshold first.
    double sequence;
    // Text, so that a case can write NULL for a label that was not weighed.
    const char* weight; // SQL literal
    // Any text that is not empty is stored as 'S', an empty one as NULL.
    const char* sample; // AMOSTRA
    // Decides whether the label gets a collection date. A sample without one is pending and stops
    // the ending.
    bool collected;
};

// Adds what makes the ending of 2101 sample its labels. The path is item of 2101, sales order 801,
// destination 801, and the destination's settings say which boxes to take. plant() relies on the
// rows of SetUp() and must come before open().
class LotSamplingTest : public ClosingTest {
protected:
    // `first`, `random` and `last` are 0 or 1 switches, `boxes` is the number of boxes the
    // destination asks per lot, and `limit` is the lot's weight limit as an SQL literal, so "NULL"
    // stands for no limit. `lastLabel` is written on every label of the lot: with 5, the last-box
    // case expects label 5 to be taken.
    void plant(int first, int random, int last, int boxes, const char* limit,
               const std::vector<Label>& labels, double lastLabel) {
        // The destination and the sales order are not among the tables the plant truncates by
        // name, so they may still be there from an earlier case. The upsert overwrites their
        // settings with those of this case; DO NOTHING would keep the old ones. Lot 901 needs no
        // such care, as its table is emptied each time.
        std::string s =
            "INSERT INTO telva_pec.destino_abate (id_destino_abate, sigla, descricao, utiliza_coleta_lote,"
            " coleta_primeira_caixa_lote, coleta_aleatoria_caixa_lote, coleta_ultima_caixa_lote,"
            " qtde_caixa_coleta_lote) VALUES (801, 'UE', 'Europa', 1, " +
            std::to_string(first) + ", " + std::to_string(random) + ", " + std::to_string(last) + ", " +
            std::to_string(boxes) +
            ") ON CONFLICT (id_destino_abate) DO UPDATE SET coleta_primeira_caixa_lote = "
            "excluded.coleta_primeira_caixa_lote,"
            " coleta_aleatoria_caixa_lote = excluded.coleta_aleatoria_caixa_lote,"
            " coleta_ultima_caixa_lote = excluded.coleta_ultima_caixa_lote,"
            " qtde_caixa_coleta_lote = excluded.qtde_caixa_coleta_lote;"
            "INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_destino_abate)"
            " VALUES (801, 1, 'UE', 801)"
            " ON CONFLICT (id_ordem_venda) DO UPDATE SET id_destino_abate = 801;"
            "UPDATE telva_ven.produto SET utiliza_pre_pesagem = 1 WHERE sequencial_produto = 1;"
            "UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 801 WHERE id_tabela_pcp = 2101;"
            "INSERT INTO telva_pcp.lote_separacao (id_lote_separacao, situacao, peso_limite_lote) VALUES "
            "(901, 'A', " +
            std::string(limit) + ");";
        for (const Label& l : labels)
            s += "INSERT INTO telva_pcp.pre_etiqueta (id_tabela_pcp, sequencial_produto, id_lote_separacao, "
                 "sequencia_etiqueta, peso_liquido, amostra, data_coleta_amostra, ultima_etiqueta_lote) "
                 "VALUES (2101, 1, 901, " +
                 std::to_string(int(l.sequence)) + ", " + l.weight + ", " + (*l.sample ? "'S'" : "NULL") +
                 ", " + (l.collected ? "current_date" : "NULL") + ", " + std::to_string(int(lastLabel)) +
                 ");";
        sql(s);
    }
    // Sequences of the labels that are samples, in order.
    static std::string samples() {
        // Without the coalesce, string_agg over no rows would give NULL. The cases that expect no
        // sample compare with an empty string.
        return committed(
            "select coalesce(string_agg(sequencia_etiqueta::text, ',' order by sequencia_etiqueta), '') "
            "from telva_pcp.pre_etiqueta where amostra = 'S'");
    }
};

TEST_F(LotSamplingTest, SamplesAreTakenAsTheDestinationAsks) {
    // `marked` lists the sequences expected to be samples after the ending, separated by commas in
    // ascending order, as samples() returns them.
    struct Case {
        const char* name;
        int first, random, last, boxes;
        const char* limit;
        std::vector<Label> labels;
        std::string marked;
    };
    // Rounded with halves to even, each label counts 10: 10.5 goes down to 10 and 9.5 goes up to
    // 10. The running totals are 10, 20, 30, 40 and 50.
    const std::vector<Label> five = {{1, "10", "", true},
                                     {2, "10", "", true},
                                     {3, "10.5", "", true},
                                     {4, "9.5", "", true},
                                     {5, "10", "", true}};
    // After each sample the threshold moves on by one step. In the random case with step 20,
    // samples fall at 20 and 40; the next would need 60 and the five labels end at 50, so label 5
    // is not taken. In the rounding case the weights count 2, 2, 0 and 2, with totals 2, 4, 4 and
    // 6. Rounding halves up would reach 6 already at label 2.
    const Case cases[] = {
        {"first box", 1, 0, 0, 0, "100", five, "1"},
        {"last box", 0, 0, 1, 0, "100", five, "5"},
        // Step round(40 / 2) = 20: the running total reaches 20 at label 2, 40 at label 4.
        {"random boxes by weight", 0, 1, 0, 3, "40", five, "2,4"},
        // The first box counts as a sample: the random ones follow at 20 and at 2 x 20 = 40
        // (10.5 and 9.5 round to 10 each).
        {"first and random", 1, 1, 0, 2, "40", five, "1,2,4"},
        // Halves to even: 2.5 counts 2, so the step round(12 / 2) = 6 is reached at label 4.
        {"rounding",
         0,
         1,
         0,
         3,
         "12",
         {{1, "2.5", "", true}, {2, "2.5", "", true}, {3, "0.4", "", true}, {4, "2", "", true}},
         "4"},
        {"no weight limit", 0, 1, 0, 3, "NULL", five, ""},
        {"a zero weight limit", 0, 1, 0, 3, "0", five, ""},
        // A positive limit whose step rounds to 0 (round(1 / 2)): every label reaches it.
        {"a step that rounds to 0", 0, 1, 0, 3, "1", five, "1,2,3,4,5"},
        {"no random boxes left", 0, 1, 0, 1, "40", five, ""},
        {"labels without weight", 0, 1, 0, 3, "40", {{1, "NULL", "", true}, {2, "NULL", "", true}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Must follow SetUp(), whose truncation would remove the labels, and precede open().
        plant(c.first, c.random, c.last, c.boxes, c.limit, c.labels, 5);
        // Labels already collected: nothing is pending, whatever gets marked.
        sql("UPDATE telva_pcp.pre_etiqueta SET data_coleta_amostra = current_date");
        auto& s = open();
        current(2101);
        pcp::test::ScriptedMessages messages;
        // No message is scripted, since the routine called directly asks nothing and the ending
        // should go through in silence, marks or no marks.
        EXPECT_EQ(s.EncerrarReabrirOP(QDate::currentDate().startOfDay(), 2101), Resultado::Feito);
        EXPECT_EQ(samples(), c.marked);
        EXPECT_EQ(program(2101, "situacao"), "(C)");
        // With no sample pending the lot ends up as 'F'. Pending samples would leave it as 'I',
        // which the next test checks.
        EXPECT_EQ(committed("select situacao from telva_pcp.lote_separacao"), "F");
        // Guarded because a case without samples has no such row to read. The flags tell marks set
        // by the ending apart from those made elsewhere, and the user is the one who ended the
        // program.
        if (!c.marked.empty())
            EXPECT_EQ(
                committed(
                    "select row(amostra_automatica, amostra_setada_enc_op, user_separacao_amostra)::text "
                    "from telva_pcp.pre_etiqueta where amostra = 'S' limit 1"),
                "(1,1,PLANEJADOR1)");
        TearDown();
    }
}

// Pending samples stop the ending: no end date is stored, while the marks and the lot's
// situation are kept for the lots screen.
TEST_F(LotSamplingTest, PendingSamplesStopTheEndingButKeepTheMarks) {
    // First-box sampling marks label 1, and label 1 has no collection date: one pending sample is
    // enough to refuse the ending. Label 2 is not collected either, but it is no sample and does
    // not matter.
    plant(1, 0, 0, 0, "100", {{1, "10", "", false}, {2, "10", "", false}}, 2);
    auto& s = open();
    // 2102 has no pre-labels and would end without trouble. It is ticked to show that the refusal
    // of 2101 stops the whole command.
    tick({2101, 2102});
    pcp::test::ScriptedMessages messages;
    pcp::test::ScriptedModal modal;
    messages.expect(MessageKind::Confirmation, kEncerrar, platform::ui::mrYes);
    modal.expect(endDate(QDate::currentDate()));
    messages.expect(MessageKind::Error,
                    QStringLiteral("ATENÇÃO! Operação não permitida! Coleta de Amostras pendentes, "
                                   "verifique o cadastro de Lotes de Separação"));
    s.B_EncerrarClick();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(program(2101, "situacao, data_encerramento"), "(A,)");
    EXPECT_EQ(program(2102, "situacao"), "(A)"); // the command stopped there
    // The mark survives although the ending was refused, so it cannot have been part of a
    // transaction that was rolled back with the ending.
    EXPECT_EQ(samples(), "1");
    EXPECT_EQ(committed("select row(situacao)::text from telva_pcp.lote_separacao"), "(I)");
    // The last label of the lot is no longer marked as last.
    EXPECT_EQ(
        committed("select ultima_etiqueta_lote from telva_pcp.pre_etiqueta where sequencia_etiqueta = 2"),
        "1");
}

// Goes through both directions on one screen. The text taken first is the yardstick for the end:
// closing changes the program, the stock and the costs, and reopening has to bring back every one
// of those rows.
TEST_F(ClosingTest, ClosingAndReopeningFromTheList) {
    const std::string before = committed(kClosingTables);
    auto& s = open();
    // The caption belongs to the current row, so the cursor is placed before it is read. 2103 is
    // ended and not closed, hence "&Fechar".
    current(2103);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar"));
    tick({2103});
    {
        // Each command has a script in a block of its own, so that allAnswered() speaks for this
        // command alone.
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kFechar, platform::ui::mrYes);
        s.b_fecharClick();
        EXPECT_TRUE(messages.allAnswered());
    }
    EXPECT_EQ(program(2103, "data_fechamento is not null, usuario_fechamento"), "(t,PLANEJADOR1)");
    // The cost row takes its quantity from the input consumed, 30 of material 500. Its date is
    // today because the planted cost base uses criterion 'E' and the program ended today.
    EXPECT_EQ(
        committed("select row(tipo, codigo_material, quantidade, data_custo::date = current_date)::text "
                  "from telva_cst.custo_ordem_producao"),
        "(I,500,30.00000,t)");
    // 100 in stock less the 30 consumed. Material 501 is not an input of 2103 in this test.
    EXPECT_EQ(committed("select quantidade from telva_mat.saldo_estoque where codigo_material = 500"),
              "70.00000");
    EXPECT_EQ(posts, QStringList{QStringLiteral("OP 2103 I")});
    // The audit table is not part of kClosingTables, so the comparison at the end does not expect
    // this entry to vanish with the reopening.
    EXPECT_EQ(committed("select observacao from telva.log_telva order by data desc limit 1"),
              "(Fechamento) - Ordem de Produção: 2103");
    // After the command the cursor is placed again before the caption is read; the same program
    // now offers the opposite action.
    current(2103);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Reabrir"));

    tick({2103});
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kReabrir, platform::ui::mrYes);
        s.b_fecharClick();
        EXPECT_TRUE(messages.allAnswered());
    }
    // The reopening sends a document of its own, D after I, so the service ends up without the
    // closing just as the database does.
    EXPECT_EQ(posts, (QStringList{QStringLiteral("OP 2103 I"), QStringLiteral("OP 2103 D")}));
    // Equal texts mean the 30 units are back in stock, the cost row is gone, and both the closing
    // date and the user are cleared on the program.
    EXPECT_EQ(committed(kClosingTables), before);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar"));
}

TEST_F(ClosingTest, ClosingChecks) {
    // `question` separates two stages. Where it is empty, the set of ticks is refused before
    // anything is asked; where it is given, the planner answers Yes and a check on the single
    // program refuses.
    struct Case {
        const char* name;
        std::vector<double> ticked;
        const char* setup;
        QString question; // empty: refused before asking
        MessageKind kind;
        QString message;
        std::string closed; // which programs are closed afterwards
    };
    // In the slaughter case criterion 'P' makes the programmed day, today, the one that counts,
    // while the end date is moved five days back. The slaughter cost is closed for today, and the
    // industrial row of five days ago has no closing date or user. The message must name today;
    // the end date would give the wrong day. In the last case the end date stays and just the
    // situation goes back to 'A': the ticks pass, the program itself is refused.
    const Case cases[] = {
        {"not ended",
         {2101, 2103},
         "",
         {},
         MessageKind::Error,
         QStringLiteral(
             "Atenção! A(s) Ordem(ns) de Produção 2101 não esta(ão) encerrada(s). Por favor, verifique!"),
         ""},
        {"nothing ticked",
         {},
         "",
         {},
         MessageKind::Error,
         QStringLiteral("Atenção! É necessário selecionar ao menos uma O.P. para Fechar!"),
         ""},
        {"cost closed",
         {2103},
         "INSERT INTO telva_cst.industrial VALUES (1, current_date, current_date, 'CUSTOS')",
         kFechar,
         MessageKind::Error,
         QStringLiteral("A Ordem de Produção não pode ser finalizada pois o custo do dia %1 foi fechado. "
                        "Entre em contato "
                        "com a área de custos!")
             .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
         ""},
        {"cost of the slaughter closed on the programmed day",
         {2103},
         "UPDATE telva_cst.base_custo SET criterio_data_op = 'P';"
         "UPDATE telva_pcp.tabela_pcp SET data_encerramento = current_date - 5 WHERE id_tabela_pcp = 2103;"
         "INSERT INTO telva_cst.abate VALUES (1, current_date, current_date, 'CUSTOS');"
         "INSERT INTO telva_cst.industrial VALUES (1, current_date - 5, NULL, NULL)",
         kFechar,
         MessageKind::Error,
         QStringLiteral("A Ordem de Produção não pode ser finalizada pois o custo do dia %1 foi fechado. "
                        "Entre em contato "
                        "com a área de custos!")
             .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
         ""},
        {"ended in the list, not stored",
         {2103},
         "UPDATE telva_pcp.tabela_pcp SET situacao = 'A' WHERE id_tabela_pcp = 2103",
         kFechar,
         MessageKind::Warning,
         QStringLiteral("É Necessário Encerrar a Ordem de Produção!"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (*c.setup) sql(c.setup);
        auto& s = open();
        for (double id : c.ticked)
            tick({id});
        // Also done where nothing is ticked: there 2103 is current and could be closed, yet the
        // command asks for a tick and does not fall back on the current row.
        current(2103);
        pcp::test::ScriptedMessages messages;
        if (!c.question.isEmpty())
            messages.expect(MessageKind::Confirmation, c.question, platform::ui::mrYes);
        messages.expect(c.kind, c.message);
        s.b_fecharClick();
        EXPECT_TRUE(messages.allAnswered());
        // Read over all programs, so closing the wrong one would show up as well, not just closing
        // the one under test.
        EXPECT_EQ(
            committed("select coalesce(string_agg(id_tabela_pcp::text, ','), '') from telva_pcp.tabela_pcp "
                      "where data_fechamento is not null"),
            c.closed);
        EXPECT_EQ(committed("select count(*) from telva_cst.custo_ordem_producao"), "0");
        // The checks come before the service is called. A document posted for a closing that is
        // then refused would have to be taken back.
        EXPECT_TRUE(posts.isEmpty());
        TearDown();
    }
}

// A program closed the day before yesterday on a line that allows no reopening days.
TEST_F(ClosingTest, ReopeningIsLimitedToTheLinesDays) {
    sql("UPDATE telva_pcp.tabela_pcp SET data_fechamento = current_date - 2, usuario_fechamento = 'X'"
        " WHERE id_tabela_pcp = 2103");
    auto& s = open();
    current(2103);
    pcp::test::ScriptedMessages messages;
    messages.expect(
        MessageKind::Error,
        QStringLiteral(
            "Não é possível Reativar a Produção, pois só é permitido reativar produções encerradas a "
            "menos de 0 dias! Verifique no cadastro de Linha de Produção!"));
    // The action is passed in directly, so no question comes first. "R" asks for the reopening
    // whatever the button says at that moment.
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("R"), s.B_Fechar), Resultado::Abandonado);
    // The user planted with the closing is still there, so the refusal cleared nothing.
    EXPECT_EQ(program(2103, "usuario_fechamento"), "(X)");
}

// Inputs short of stock: the closing is undone, the inputs are listed, the command goes on.
TEST_F(ClosingTest, InputsWithoutStockUndoTheClosing) {
    // Material 501 has 3 in stock and is consumed twice, 4 and 1.5. The shortage has to be worked
    // out over the sum, 5.5, since the second row alone would fit. Material 500 needs 30 of 100
    // and must not be listed.
    sql("INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_almoxarifado, "
        "consumo_real)"
        " VALUES (2103, 501, 10, 4), (2103, 501, 10, 1.5)");
    // Taken after the extra inputs were added, so the comparison at the end covers the closing
    // alone.
    const std::string before = committed(kClosingTables);
    auto& s = open();
    current(2103);
    pcp::test::ScriptedMessages messages;
    pcp::test::ScriptedModal modal;
    messages.expect(
        MessageKind::Error,
        QStringLiteral(
            "Não possui estoque disponível para alguns insumos consumidos! Por favor, verifique!"));
    QStringList listed;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("insumos.xlsx"));
    // The step works while the dialog is up, since its dataset can be read at that time. It also
    // scripts the next dialog and message itself, because they appear in the middle of this one.
    modal.expect([&](QDialog& d) {
        auto& dialog = dynamic_cast<TF_ProgramacaoOrdemProducaoInsumosSemEstoque&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insumos Sem Estoque"));
        auto& q = dialog.Q_InsumosSemEstoque;
        for (q.first(); !q.eof(); q.next())
            listed << QStringList{q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).displayText(),
                                  q.fieldByName(QStringLiteral("DESCRICAO")).displayText(),
                                  q.fieldByName(QStringLiteral("QTDE")).displayText(),
                                  q.fieldByName(QStringLiteral("QTDE_ESTOQUE")).displayText(),
                                  q.fieldByName(QStringLiteral("DIFERENCA")).displayText()}
                          .join(QLatin1Char(';'));
        pcp::test::screenshot(dialog, "insumos_sem_estoque.png");
        // The list goes to a spreadsheet.
        modal.expect([&file](QDialog& save) {
            // Stands in for the user choosing a name in the save dialog. The folder is temporary
            // and goes away with `dir` at the end of the test.
            dynamic_cast<QFileDialog&>(save).selectFile(file);
            return int(QDialog::Accepted);
        });
        messages.expect(MessageKind::Information, QStringLiteral("Exportação do grid concluída."));
        // Both the save dialog and the final message have to be scripted before this click, which
        // runs the whole export before it returns.
        dialog.b_ExportarExcel->click();
        return 0;
    });
    // Ignorado and not Abandonado: this program was not closed, but the command may carry on with
    // the next one.
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Ignorado);
    EXPECT_TRUE(messages.allAnswered());
    // One line per material: 4 + 1.5 = 5.5 consumed, 3 in stock, 2.5 missing. The decimal comma
    // shows that the fields are formatted for display.
    EXPECT_EQ(listed, QStringList{QStringLiteral("501;Etiqueta;5,50000;3,00000;2,50000")});
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.read(2) == "PK"); // an XLSX package
    // The closing had already been carried out when the shortage was found, so equality here means
    // that its stock movement and its costs were rolled back in full.
    EXPECT_EQ(committed(kClosingTables), before);
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar"));
    EXPECT_FALSE(db_.inTransaction());
}

// The integration service refusing or not answering undoes the closing; a commit that fails
// after the service accepted the closing sends it the reopening's document.
TEST_F(ClosingTest, IntegrationServiceAnswers) {
    // `failCommit` makes the database fail after the service accepted. `error` may hold a %1 for
    // the number of the failing statement, which is known only at run time.
    struct Case {
        const char* name;
        QString answer;
        bool failCommit;
        QString error; // empty: closed
        QStringList posts;
    };
    const Case cases[] = {
        {"accepted", QStringLiteral("OK"), false, {}, {QStringLiteral("OP 2103 I")}},
        {"refused",
         QStringLiteral("Produto 1 sem cadastro no ERP"),
         false,
         QStringLiteral("Erro ao comunicar com o WebHooks \rProduto 1 sem cadastro no ERP"),
         {QStringLiteral("OP 2103 I")}},
        {"timed out",
         QStringLiteral("Tempo limite esgotado (timeout) ao comunicar com o serviço"),
         false,
         QStringLiteral(
             "Erro ao comunicar com o WebHooks \rTempo limite esgotado (timeout) ao comunicar com o serviço"),
         {QStringLiteral("OP 2103 I")}},
        {"commit fails after the post",
         QStringLiteral("OK"),
         true,
         QStringLiteral("Não foi possível gravar o fechamento da Ordem de Produção 2103: falha simulada no "
                        "comando %1\rO "
                        "documento de estorno (D) foi enviado ao serviço de integração."),
         {QStringLiteral("OP 2103 I"), QStringLiteral("OP 2103 D")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string before = committed(kClosingTables);
        auto& s = open();
        // Fixture members outlive SetUp(), so the posts and the answer of the previous case are
        // cleared by hand.
        posts.clear();
        resposta = QStringLiteral("OK");
        int commitAt = 0;
        // To fail exactly the COMMIT, its number must be known. A trial closing counts the
        // statements and its last one is the commit; the trial is then reopened so that the real
        // run starts from the same rows. The number holds as long as both routines issue the same
        // statements up to the commit.
        if (c.failCommit) {
            // The closing's statements up to its COMMIT, counted on a twin (2103 reopened after).
            current(2103);
            db_.faults().count();
            ASSERT_EQ(s.FecharReabrirOPOriginal(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
            commitAt = db_.faults().seen();
            db_.faults().off();
            ASSERT_EQ(s.FecharReabrirOPOriginal(QStringLiteral("R"), s.B_Fechar), Resultado::Feito);
            posts.clear();
            db_.faults().failAt(commitAt, platform::db::FaultInjector::Fault::ServerError);
        }
        // Set after the trial, which needs an "OK" to go through.
        resposta = c.answer;
        current(2103);
        pcp::test::ScriptedMessages messages;
        if (c.error.isEmpty()) {
            EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
            EXPECT_EQ(program(2103, "usuario_fechamento"), "(PLANEJADOR1)");
        } else {
            // The failure reaches the caller as an exception and not as a message box, so
            // `messages` has nothing scripted. ADD_FAILURE() covers a call that returns normally.
            try {
                s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar);
                ADD_FAILURE() << "no error";
            } catch (const platform::db::DbError& e) {
                // The %1 is filled in only for the commit case. The other errors have no
                // placeholder and are compared as they stand.
                EXPECT_EQ(e.message(), c.failCommit ? c.error.arg(commitAt) : c.error);
            }
            // Guards against a count that has drifted: if the planned fault never fired, the run
            // would not have tested the commit at all.
            EXPECT_TRUE(db_.faults().fired() || !c.failCommit);
            db_.faults().off();
            // Holds for the commit case too, because the trial closing was undone by its own
            // reopening before the fault was set.
            EXPECT_EQ(committed(kClosingTables), before);
            EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar"));
            EXPECT_FALSE(db_.inTransaction());
        }
        // Checked for success and failure alike: the documents and their order matter as much as
        // the state of the tables.
        EXPECT_EQ(posts, c.posts);
        TearDown();
    }
}

// Reclassification programs and programs that weighed composed products are posted as
// reclassifications too.
TEST_F(ClosingTest, WhatIsPostedForEachKindOfProgram) {
    // The callback looks this list up at each call, and without the entry the service would be
    // said not to have the resource.
    recursos << QStringLiteral("Reclassificacao");
    // 2103 gets a production order with 12.5 weighed of product 1, and product 1 gets a
    // composition: together they make it a program that weighed a composed product. 2102 is turned
    // into operation 'C' and ended, so that it can be closed as a reclassification.
    sql("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) VALUES "
        "(601, 2103, 1);"
        "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento) VALUES (601, 12.5, "
        "current_date);"
        "INSERT INTO telva_ven.composicao (sequencial_produto, codigo_material) VALUES (1, 500);"
        "UPDATE telva_pcp.tabela_pcp SET operacao = 'C', situacao = 'C', data_encerramento = current_date"
        " WHERE id_tabela_pcp = 2102");
    auto& s = open();
    current(2103);
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
    current(2102);
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
    // 2103 needs both documents, the reclassification (EP) before the order itself. 2102 is a
    // reclassification as a whole and sends just one, with type OP.
    EXPECT_EQ(posts, (QStringList{QStringLiteral("RC 2103 I EP"), QStringLiteral("OP 2103 I"),
                                  QStringLiteral("RC 2102 I OP")}));
    // The raw material weighed into 2103 went to costing with its inputs.
    EXPECT_EQ(committed("select string_agg(row(tipo, coalesce(codigo_material, sequencial_produto), "
                        "quantidade)::text, ','"
                        " order by tipo) from telva_cst.custo_ordem_producao where id_tabela_pcp = 2103"),
              "(I,500,30.00000),(M,1,12.50000)");
}

// On a line that closes in elaboration the commands work on the latest partial closing.
TEST_F(ClosingTest, PartialClosings) {
    // Includes the rows of the partial closings, so the comparison further down also proves that
    // the closing 7001 was put back.
    const std::string before = committed(kClosingTables);
    auto& s = open(104);
    current(4101);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar Parcial"));
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Reabrir Parcial"));
    EXPECT_EQ(committed("select row(usuario_fechamento)::text from telva_pcp.tabela_pcp_encerramento"),
              "(PLANEJADOR1)");
    // The program stays open: only its closing in elaboration was handed to costing, with
    // the inputs of that closing.
    EXPECT_EQ(program(4101, "data_fechamento"), "()");
    // 4101 has two inputs of material 500: 7 tied to closing 7001 and 11 tied to none. The cost
    // takes the 7; the 11 wait for a later closing.
    EXPECT_EQ(
        committed(
            "select row(id_tabela_pcp_encerramento, quantidade)::text from telva_cst.custo_ordem_producao"),
        "(7001,7.00000)");
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("R"), s.B_Fechar), Resultado::Feito);
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Fechar Parcial"));
    EXPECT_EQ(committed(kClosingTables), before);

    // A finished partial closing closes the program with it.
    sql("UPDATE telva_pcp.tabela_pcp_encerramento SET tipo_encerramento = 'F'");
    // The type was changed from outside while the screen was open, so the cursor is placed again
    // before the command.
    current(4101);
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
    // The caption no longer says "Parcial": with type 'F' the program itself is closed, and
    // reopening would now concern the whole of it.
    EXPECT_EQ(s.B_Fechar->text(), QStringLiteral("&Reabrir"));
    EXPECT_EQ(program(4101, "usuario_fechamento"), "(PLANEJADOR1)");
}

// The routines themselves, called as the library calls them: a closing and its reopening
// leave every table as it was; a second closing or a reopening of an open program is refused.
TEST_F(ClosingTest, RoutinesUndoEachOther) {
    // The weighing gives the closing a second kind of cost row beside the inputs, so the reopening
    // has more than one kind to take away.
    sql("INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto) VALUES "
        "(601, 2103, 1);"
        "INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, peso, data_movimento) VALUES (601, 12.5, "
        "current_date)");
    const std::string before = committed(kClosingTables);
    auto c = pcp::test::connect("planejador1");
    // A bare connection with the role and nothing else: no screen is involved, and a call outside
    // a transaction block commits by itself, which lets committed() see its result.
    execSql(c.get(), "SET ROLE telva_user");
    // The second argument is the partial closing, and 0 means the whole program.
    execSql(c.get(), "SELECT telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(2103, 0)");
    // Proves that the snapshot notices a closing. Without it, the final comparison would also pass
    // if the routine had done nothing.
    EXPECT_NE(committed(kClosingTables), before);
    // The third call pairs 2101 with closing 7001, which belongs to 4101. The last one writes to
    // the cost table directly: the role that may close through the routine is not allowed to
    // insert there on its own.
    const struct {
        const char* call;
        const char* error;
    } refusals[] = {
        {"SELECT telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(2103, 0)",
         "A Ordem de Produção 2103 já está fechada."},
        {"SELECT telva_pcp.pkg_tabela_pcp__reabrir_ordem_producao(2101, 0)",
         "A Ordem de Produção 2101 não está fechada."},
        {"SELECT telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(2101, 7001)",
         "O encerramento parcial 7001 não pertence à Ordem de Produção 2101."},
        {"INSERT INTO telva_cst.custo_ordem_producao (id_tabela_pcp, codigo_empresa, tipo, codigo_material, "
         "quantidade,"
         " data_custo, data_lancamento, usuario_lancamento) VALUES (2101, 1, 'I', 500, 1, now(), now(), 'X')",
         "permission denied for table custo_ordem_producao"},
    };
    for (const auto& r : refusals) {
        try {
            execSql(c.get(), r.call);
            ADD_FAILURE() << r.call;
        } catch (const std::runtime_error& e) {
            // The server's text may carry more around the message, so the expected part is
            // searched for and not compared whole.
            EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos) << e.what();
        }
    }
    // The refusals left both the session and the closed program as they were, so the reopening
    // still finds 2103 closed.
    execSql(c.get(), "SELECT telva_pcp.pkg_tabela_pcp__reabrir_ordem_producao(2103, 0)");
    EXPECT_EQ(committed(kClosingTables), before);
}

// The external ERP refusing the closing undoes it; when the undoing fails too, the user is
// told that both disagree and the console gets a pending entry.
TEST_F(ClosingTest, ExternalErpRefusal) {
    // Registers a resource ABATE whose procedure fails on every call, which plays the part of an
    // external ERP that is down. Procedure and rows are kept for both halves of the test, as the
    // plant is not repeated in between.
    sql("INSERT INTO telva_mat.integracao_api (id_integracao_api, nome, url) VALUES (2, 'Protheus', "
        "'http://erp');"
        "INSERT INTO telva_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
        "stored_procedure)"
        " VALUES (3, 2, 'ABATE', 'telva_mat.prc_erp_fora');"
        "SET ROLE telva;"
        "CREATE OR REPLACE PROCEDURE telva_mat.prc_erp_fora(k varchar, o varchar) LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'ERP fora do ar'; END $$;"
        "RESET ROLE;");
    {
        auto& s = open();
        current(2103);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Information, QStringLiteral("ERP fora do ar"));
        // Feito although the program ends up open: the closing was committed, refused by the ERP
        // and then undone by a reopening. The result does not tell this apart from a normal
        // closing, so the check is on the closing date.
        EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Feito);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(program(2103, "data_fechamento"), "()");
        // The integration service had accepted the closing before the ERP refused it, so undoing
        // it also sends the D.
        EXPECT_EQ(posts, (QStringList{QStringLiteral("OP 2103 I"), QStringLiteral("OP 2103 D")}));
        // Closes the first screen so that the second open() can attach a new session to the same
        // database object.
        TearDown();
    }
    // The reopening that would undo it fails.
    sql("CREATE FUNCTION pg_temp.x() RETURNS void LANGUAGE sql AS 'SELECT 1';"
        "SET ROLE telva;"
        "CREATE FUNCTION telva_pcp.teste_bloqueia_reabertura() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'reabertura bloqueada'; END $$;"
        "CREATE TRIGGER teste_bloqueia_reabertura BEFORE UPDATE OF data_fechamento ON telva_pcp.tabela_pcp "
        "FOR EACH ROW"
        " WHEN (OLD.data_fechamento IS NOT NULL AND NEW.data_fechamento IS NULL)"
        " EXECUTE FUNCTION telva_pcp.teste_bloqueia_reabertura();"
        "RESET ROLE;");
    posts.clear();
    auto& s = open();
    current(2103);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Information, QStringLiteral("ERP fora do ar"));
    // The text inside is the error raised by the trigger, so the user learns why the undoing
    // failed and not merely that it did.
    const QString disagreement = QStringLiteral("Atenção! A Ordem de Produção 2103 foi fechada, o ERP "
                                                "externo recusou o recurso ABATE e o fechamento não pôde "
                                                "ser desfeito: reabertura bloqueada. O sistema e o ERP "
                                                "externo estão em desacordo; a pendência foi registrada no "
                                                "Console de Integração.");
    messages.expect(MessageKind::Error, disagreement);
    // Unlike the first half, the command is given up here, as program and ERP disagree and going
    // on to other programs would hide it.
    EXPECT_EQ(s.FecharReabrirOP(QStringLiteral("F"), s.B_Fechar), Resultado::Abandonado);
    EXPECT_TRUE(messages.allAnswered());
    // The program is still closed: the reopening failed as a whole and left the committed closing
    // in place.
    EXPECT_EQ(program(2103, "usuario_fechamento"), "(PLANEJADOR1)");
    // The long message is compared inside the query and comes back as a plain t, which keeps the
    // expected row short. The key 2103 and the identifier "ABATE F" tell the console which program
    // and action are pending.
    EXPECT_EQ(committed("select row(id_integracao_recurso, identificador, chave, resolve_integracao, "
                        "mensagem_retorno = '" +
                        disagreement.toStdString() + "')::text from telva_mat.integracao_log"),
              "(3,\"ABATE F\",2103,1,t)");
    // The plant empties tables but does not remove triggers or procedures. Left behind, this
    // trigger would block the reopening of programs in the tests that follow.
    sql("DROP TRIGGER teste_bloqueia_reabertura ON telva_pcp.tabela_pcp;"
        "DROP FUNCTION telva_pcp.teste_bloqueia_reabertura(); DROP PROCEDURE telva_mat.prc_erp_fora");
}

// Answers every question Yes, confirms today in the end-date dialog, and counts the errors
// shown: a fault sweep cannot know at which step a failure stops the command.
class RespondeSim : public platform::ui::MessageService, public platform::ui::ModalRunner {
public:
    // Puts itself in place of the current message service and modal runner and remembers both. It
    // must live as long as commands are run, since the screen calls back into it.
    RespondeSim()
        : previousMessages_(platform::ui::setMessageService(this)),
          previousModal_(platform::ui::setModalRunner(this)) {}
    // Gives back the services found at construction, so objects of this kind have to be destroyed
    // in the reverse order of their creation.
    ~RespondeSim() override {
        platform::ui::setMessageService(previousMessages_);
        platform::ui::setModalRunner(previousModal_);
    }
    // Errors are counted and do not fail the test, since a sweep provokes them on purpose. A
    // warning or information message does fail it: in these runs none is expected, and it would
    // mean that the command took another path.
    int show(const platform::ui::Message& m) override {
        if (m.kind == MessageKind::Error)
            ++erros;
        else
            EXPECT_EQ(m.kind, MessageKind::Confirmation) << m.text.toStdString();
        return m.kind == MessageKind::Confirmation ? platform::ui::mrYes : platform::ui::mrOk;
    }
    int exec(QDialog& d) override {
        auto* dialog = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento*>(&d);
        EXPECT_NE(dialog, nullptr) << "only the end-date dialog is shown";
        // The method returns a value, so a fatal ASSERT cannot be used here. The explicit return
        // keeps a wrong dialog from being used through a null pointer.
        if (!dialog) return 0;
        dialog->setDataEncerramento(QDate::currentDate());
        dialog->B_SairClick();
        return 1;
    }
    // Grows over all the runs of a sweep. Callers keep the value from before the click and
    // compare, without ever setting it back.
    int erros = 0;

private:
    platform::ui::MessageService* previousMessages_;
    platform::ui::ModalRunner* previousModal_;
};

// Pre-labels of 2103 on a line that deletes them at the closing: 8701 without automatic
// production, 8702 produced into entry lot 8801, 8703 with an automatic production of 2103
// without lot, 8704 with one of program 2101 without lot.
const char* const kPreEtiquetas =
    "UPDATE telva_pcp.linha_producao SET pre_etiqueta_id_tabela_pcp = 1 WHERE id_linha_producao = 102;"
    "INSERT INTO telva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, data_producao, cancelado)"
    " VALUES (8801, 2103, current_date, 0);"
    "INSERT INTO telva_pcp.pre_etiqueta (id_pre_etiqueta, id_tabela_pcp, sequencial_produto, "
    "sequencia_etiqueta)"
    " VALUES (8701, 2103, 1, 1), (8702, 2103, 1, 2), (8703, 2103, 1, 3), (8704, 2103, 1, 4);"
    "INSERT INTO telva_pcp.producao_automatica (id_producao_automatica, id_tabela_pcp, id_pre_etiqueta,"
    " id_lote_entrada) VALUES (8902, 2103, 8702, 8801), (8903, 2103, 8703, NULL), (8904, 2101, 8704, NULL)";

// The audit entries written, last in a sweep's snapshot: a failing audit insert is swallowed
// by design, and the save goes through without its entry.
std::string auditoria() {
    // Counts the whole audit table, so the sweeps empty it before each run; otherwise entries of
    // earlier runs would change the number.
    auto c = pcp::test::connect();
    return "auditoria " + queryValue(c.get(), "select count(*) from telva.log_telva");
}
// Tells whether a run did everything the good run did except for one audit entry. If `saved` ends
// in "auditoria 1", then `after` must be the same text ending in "auditoria 0". Any other
// difference gives false, as does a good run with no entry to lose.
bool semAuditoria(const std::string& after, const std::string& saved) {
    const std::string marca = "auditoria ";
    // Searched from the end, because the count is the last part of the snapshot and the same word
    // might occur in the table text before it.
    const size_t at = saved.rfind(marca);
    if (at == std::string::npos) return false;
    const int entradas = std::stoi(saved.substr(at + marca.size()));
    return entradas > 0 && after == saved.substr(0, at) + marca + std::to_string(entradas - 1);
}

// The closing deletes the program's automatic productions without lot and the pre-labels no
// automatic production still refers to: a label another program's production refers to stays,
// so the closing goes through.
TEST_F(ClosingTest, TheClosingKeepsThePreLabelsAnAutomaticProductionRefersTo) {
    sql(kPreEtiquetas);
    auto& s = open();
    current(2103);
    tick({2103});
    // tick() already leaves the cursor there; the call makes sure that the row is current and its
    // edit posted before the button is pressed.
    current(2103);
    pcp::test::ScriptedMessages messages;
    messages.expect(MessageKind::Confirmation, kFechar, platform::ui::mrYes);
    s.B_Fechar->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(program(2103, "usuario_fechamento"), "(PLANEJADOR1)");
    // 8701 goes because nothing refers to it. 8703 goes because its production had no lot and was
    // deleted first, which frees the label. 8702 is held by a production that has lot 8801, and
    // 8704 by one of program 2101.
    EXPECT_EQ(committed("select string_agg(id_pre_etiqueta::text, ',' order by id_pre_etiqueta)"
                        " from telva_pcp.pre_etiqueta"),
              "8702,8704");
    EXPECT_EQ(committed("select string_agg(row(id_tabela_pcp, id_pre_etiqueta, id_lote_entrada)::text, ','"
                        " order by id_pre_etiqueta) from telva_pcp.producao_automatica"),
              "(2103,8702,8801),(2101,8704,)");
}

// "&Fechar" and "&Reabrir" from the grid with each statement of the program's step failing in
// turn: the tables are as before, the failure is told, and the integration service holds no
// document the database lacks (a document it took is followed by its opposite).
TEST_F(ClosingTest, EveryStatementOfAClosingOrReopeningMayFail) {
    // Both directions start from the same plant but need different preparation and issue a
    // different number of statements, so each has its own sweep.
    for (const bool reabrir : {false, true}) {
        SCOPED_TRACE(reabrir ? "reopening" : "closing");
        RespondeSim respostas;
        pcp::test::SavePath path;
        // Puts every run of the sweep on the same footing. TearDown() comes first because the
        // screen of the run before is still attached, and the audit table is emptied here because
        // the plant leaves it alone.
        path.prepare = [&] {
            TearDown();
            SetUp();
            sql(kPreEtiquetas);
            sql("DELETE FROM telva.log_telva");
            open();
            if (reabrir) {
                // A reopening needs a closed program, so one is closed first by direct call. The
                // list is then refreshed, or the grid would still hold 2103 as open when it is
                // ticked.
                current(2103);
                ASSERT_EQ(screen_->FecharReabrirOP(QStringLiteral("F"), screen_->B_Fechar), Resultado::Feito);
                screen_->AtualizaGrid();
            }
            // Removes the post of the preparatory closing, which would otherwise be counted in the
            // balance of the reopening.
            posts.clear();
            tick({2103});
            current(2103);
        };
        path.snapshot = [&] {
            // What the service keeps: documents taken less their opposites.
            int liquido = 0;
            // A closing that goes through counts +1 and a reopening -1. If the database fails
            // after the service accepted, the opposite document follows and the balance is 0, the
            // same as if nothing had been sent.
            for (const QString& p : posts)
                liquido += p.endsWith(QLatin1String(" I")) ? 1 : -1;
            // The closing's moment left out: a run that goes through without its audit entry
            // closes at another second than the counting run.
            return std::regex_replace(committed(kClosingTables), std::regex("\"[0-9: -]+\",PLANEJADOR1"),
                                      "fechada,PLANEJADOR1") +
                   "\n" +
                   pcp::test::tableSnapshot({"telva_pcp.pre_etiqueta", "telva_pcp.producao_automatica"}) +
                   "servico " + std::to_string(liquido) + "\n" + auditoria();
        };
        int semEntrada = 0;
        path.swallowed = semAuditoria;
        path.swallowedRuns = &semEntrada;
        // Tells the sweep whether this click reported an error, by the rise in the count. The
        // transaction is checked in every run, because each failing statement could leave one open
        // in its own way.
        path.save = [&] {
            const int erros = respostas.erros;
            screen_->B_Fechar->click();
            EXPECT_FALSE(db_.inTransaction());
            return respostas.erros > erros;
        };
        // The caption's read, the program's state, the audit entry (its switch, the user, the
        // insert), the routine, the inputs without stock (closing) and the pre-labels (closing),
        // then the post and the commit.
        EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), reabrir ? 7 : 9);
        // Writing an audit entry takes three statements. Failing the insert lets the command go
        // through without its entry; failing one of the two reads before it stops the command like
        // any other fault.
        EXPECT_EQ(semEntrada, 1) << "only the audit insert is swallowed";
    }
}

// "Encerrar" on a program whose pre-labels are sampled: the sampling marks are written and
// committed first, then the ending in its own transaction; every statement of both may fail.
// The ending's tables are then as before (the marks, kept by design, are left out).
TEST_F(LotSamplingTest, EveryStatementOfAnEndingMayFail) {
    RespondeSim respostas;
    pcp::test::SavePath path;
    // Each run needs unmarked labels, since marks committed by one run would change what the next
    // has to write. The labels are all collected, so no sample is pending and the ending is not
    // refused for that reason.
    path.prepare = [&] {
        TearDown();
        SetUp();
        plant(1, 1, 0, 3, "20", {{1, "10", "", true}, {2, "10", "", true}, {3, "10", "", true}}, 3);
        sql("DELETE FROM telva.log_telva");
        open();
        tick({2101});
        current(2101);
    };
    // Labels and lot are missing on purpose, because their changes stay even when the ending
    // fails. Of the time history it takes whether the end is empty and not the moment itself,
    // which would differ from run to run.
    path.snapshot = [] {
        return pcp::test::tableSnapshot(
                   {"(select id_tabela_pcp, situacao, data_encerramento, ativa_entrada, ativa_saida"
                    " from telva_pcp.tabela_pcp)",
                    "(select id_tabela_pcp, situacao from telva_pcp.item_tabela_pcp)",
                    "(select id_tabela_pcp, situacao, data_fim is null from "
                    "telva_pcp.historico_horas_tabela_pcp)"}) +
               auditoria();
    };
    int semEntrada = 0;
    path.swallowed = semAuditoria;
    path.swallowedRuns = &semEntrada;
    // Works as in the closing's sweep. The button goes through the question and the date dialog
    // too, both answered by `respostas`.
    path.save = [&] {
        const int erros = respostas.erros;
        screen_->B_Encerrar->click();
        EXPECT_FALSE(db_.inTransaction());
        return respostas.erros > erros;
    };
    // The sampling's write commits on its own, the ending afterwards: both are counted.
    path.commits = 2;
    // The last production day, the program's state, the labels, their marks (committed), the
    // audit entry (its switch, the user, the insert), the items, the time history, the program
    // and the commit.
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), 11);
    EXPECT_EQ(semEntrada, 1) << "only the audit insert is swallowed";
    // The marks are there at the end of the sweep, which confirms that the runs really went
    // through the sampling and not around it.
    EXPECT_EQ(samples(), "1,2,3");
}

// Needs no database: it feeds the marking routine with plain records, which shows the rule for
// thresholds apart from the queries around it.
TEST(LotSampling, MarksFollowTheRunningWeightOfEachLot) {
    // Two lots: the running total and the sample count start again with the second.
    std::vector<EtiquetaAmostragem> labels;
    for (double lot : {1.0, 2.0})
        for (int seq = 1; seq <= 4; ++seq) {
            EtiquetaAmostragem e;
            // The lot is the first digit and the sequence the second, so 24 in the expected list
            // is label 4 of lot 2.
            e.idPreEtiqueta = lot * 10 + seq;
            e.idLoteSeparacao = lot;
            e.sequenciaEtiqueta = seq;
            e.pesoLiquido = 10;
            e.pesoLimiteLote = 40;
            e.coletaAleatoria = 1;
            e.qtdeCaixaColeta = 3; // step 20
            // Only label 21 enters as a sample. The two lots are otherwise equal, so any
            // difference in the result comes from it.
            e.amostra = lot == 2 && seq == 1;
            labels.push_back(e);
        }
    // Marks the records in place. `marcada` stands for labels newly chosen in this call, so 21, a
    // sample beforehand, is not in the list that is checked.
    marcaAmostras(labels);
    std::vector<double> marked;
    for (const auto& e : labels)
        if (e.marcada) marked.push_back(e.idPreEtiqueta);
    // Lot 1: 20 at label 2, 40 at label 4. Lot 2: label 1 was a sample already, so the next
    // threshold is 2 x 20 = 40, at label 4.
    EXPECT_EQ(marked, (std::vector<double>{12, 14, 24}));
    // The chosen labels were given no collection date, which is what makes them pending.
    EXPECT_TRUE(amostrasPendentes(labels));

    // A limit whose step rounds to 0 takes every label; no limit, none.
    for (const auto& [limite, todas] :
         {std::pair{std::optional<double>(0.4), true}, std::pair{std::optional<double>(), false}}) {
        // The old samples are cleared as well as the marks, because a sample already in the lot
        // counts and would move the thresholds of the second round.
        for (auto& e : labels) {
            e.pesoLimiteLote = limite;
            e.amostra = false;
            e.marcada = false;
        }
        // With limit 0.4 the step is round(0.4 / 2) = 0, so any running total reaches it. Without
        // a limit there is no step to reach, and no label may be taken.
        marcaAmostras(labels);
        for (const auto& e : labels)
            EXPECT_EQ(e.marcada, todas) << e.idPreEtiqueta;
    }
}

} // namespace
