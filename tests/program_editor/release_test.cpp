// Releasing a program to production and returning it to typing: each refusal with its message
// and nothing written, the release and its undoing with their history rows, certificate and
// customer orders, a declined question, and a failure at any statement leaving no trace.
#include "tests/program_editor/editor_fixture.h"
#include "tests/support/fault_sweep.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/release_permission_dialog.h"
#include "program_editor/release.h"
#include "session/u_telva.h"

#include <QLineEdit>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::ui::MessageKind;

namespace {

// Program 1001 (line 101, company 1, which produces to order and labels with the reception's
// certificate): item 9401, an export cut (product 9471) on sales order 80 (China: slaughter date required),
// for customer order 940 (planned); item 9402, a plain cut for order 941 (finished) and item
// 9403 for order 942 (planned, production already entered). One raw material from reception
// 9470, whose certificate was reissued since it was typed.
// Program 1004 (line 104) is released. Rights: SUPERVISOR1 both, PLANEJADOR1 release only,
// PLANEJADOR2 none.
const char* const kLiberacao = R"(
    DELETE FROM telva_pcp.lote_entrada; DELETE FROM telva_pcp.item_tabela_pcp;
    DELETE FROM telva_pcp.ordem_producao; DELETE FROM telva_pcp.tabela_pcp_liberacao;
    DELETE FROM telva_pcp.parametro_usuario_liberacao;
    INSERT INTO telva_pcp.parametro_usuario_liberacao VALUES ('SUPERVISOR1', 'A'), ('PLANEJADOR1', 'L');
    UPDATE telva_pcp.parametros SET utiliza_producao_encomenda = 1, certificado_recepcao_etiqueta = 1;
    UPDATE telva_pcp.linha_producao SET obriga_ordem_recebimento_op = 0;
    UPDATE telva_pcp.tabela_pcp SET liberado = 0, data_liberado = NULL, usuario_liberado = NULL,
                                    id_ordem_venda = NULL WHERE id_tabela_pcp = 1001;
    UPDATE telva_pcp.tabela_pcp SET liberado = 1, data_liberado = '2026-03-01 08:00', usuario_liberado = 'SUPERVISOR1',
                                    situacao = 'A', data_fechamento = NULL
     WHERE id_tabela_pcp = 1004;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao, produto_exportacao)
        VALUES (9470, 9470, 'Cortes exportacao', 1), (9471, 9471, 'Cortes', 0) ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo)
        VALUES (9471, 9471, 'FILE MIGNON', 9470, 1), (9472, 9472, 'ACEM', 9471, 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pec.destino_abate (id_destino_abate, sigla, descricao, data_abate, controle_lote_por_op,
                                         qtde_maxima_kg_lote)
        VALUES (940, 'CHN', 'China', 1, 0, NULL), (941, 'UE', 'Uniao Europeia', 0, 1, 50)
        ON CONFLICT (id_destino_abate) DO UPDATE SET data_abate = excluded.data_abate,
            controle_lote_por_op = excluded.controle_lote_por_op, qtde_maxima_kg_lote = excluded.qtde_maxima_kg_lote;
    INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao, id_destino_abate)
        VALUES (80, 1, 'CHINA 80', 940), (81, 1, 'UE 81', 941) ON CONFLICT DO NOTHING;
    INSERT INTO telva_fin.cliente (codigo_cliente, razao_social) VALUES (940, 'CLIENTE') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao, situacao_producao)
        VALUES (940, 1, 940, '2026-03-01', 'PL'), (941, 1, 940, '2026-03-01', 'FI'), (942, 1, 940, '2026-03-01', 'PL')
        ON CONFLICT (sequencial_pedido) DO UPDATE SET situacao_producao = excluded.situacao_producao;
    INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto,
                                           situacao, tipo_unidade_medida, quantidade_produzir, id_ordem_venda,
                                           sequencial_pedido, prioridade_producao)
        VALUES (9401, 1001, 1, 9471, 'A', 'P', 100, 80, 940, 1), (9402, 1001, 1, 9472, 'A', 'P', 40, NULL, 941, 1),
               (9403, 1001, 1, 9472, 'A', 'P', 10, NULL, 942, 2);
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                        producao, peso, sequencial_pedido)
        VALUES (1, 1001, 9403, 9472, 1, 12.5, 942);
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (9470, 9470, 'FRIGORIFICO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, certificado_sanitario)
        VALUES (9470, 1, 9470, 'CSN-2') ON CONFLICT (id_recepcao_produto) DO UPDATE SET certificado_sanitario = 'CSN-2';
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade,
                                          id_recepcao_produto, numero_certificado, data_abate)
        VALUES (9401, 1001, 1, 500, 9470, 'CSN-1', '2026-03-01');
)";

// What a release changes, as another session sees it.
const char* const kEstado =
    "SELECT (SELECT liberado || ':' || coalesce(usuario_liberado, '-') || ':' || (data_liberado IS NOT NULL)"
    "          FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 1001)"
    "    || ' ' || (SELECT coalesce(string_agg(liberado || ':' || usuario, ',' ORDER BY "
    "id_tabela_pcp_liberacao), '-')"
    "                 FROM telva_pcp.tabela_pcp_liberacao WHERE id_tabela_pcp = 1001)"
    "    || ' ' || (SELECT numero_certificado FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9401)"
    "    || ' ' || (SELECT string_agg(sequencial_pedido || ':' || situacao_producao, ',' ORDER BY "
    "sequencial_pedido)"
    "                 FROM telva_ven.pedido WHERE sequencial_pedido IN (940, 941, 942))";
// What kEstado returns right after kLiberacao: not released, no user, no date; "-" for an empty
// history; the certificate as typed; the three orders. The "-" comes from coalesce, since in SQL
// one NULL joined with || would turn the whole string into NULL.
const char* const kAntes = "0:-:false - CSN-1 940:PL,941:FI,942:PL";

// The button asks one of two questions by direction. The tests pass the exact wording to the
// scripted messages, so a change of text in the editor must be repeated here.
const QString kPergunta = QString::fromUtf8(
    "Confirma a liberação da Programação dessa Ordem Produção para iniciar os processos de produção?");
const QString kPerguntaDesfazer = QString::fromUtf8("Confirma Desabilitar Programação dessa Ordem Produção?");

// Answers the permission dialog as if the user proved this login's password (or failed to);
// counts the dialogs shown. The password check itself is the dialog's own test. Without
// `mostra` the dialog's show (which reads the session's user) is skipped.
class Permissao : public platform::ui::ModalRunner {
public:
    // Installs itself as the modal runner on construction. previous_ is declared last and
    // therefore initialised last, so the scripted answers are already in place when the runner is
    // registered.
    explicit Permissao(const char* usuario, bool conectou = true, bool mostra = true)
        : usuario_(QString::fromLatin1(usuario)), conectou_(conectou), mostra_(mostra),
          previous_(platform::ui::setModalRunner(this)) {}
    // Gives back the runner that was there before. Nested instances must therefore be destroyed in
    // the reverse order of their construction, which block scopes guarantee.
    ~Permissao() override { platform::ui::setModalRunner(previous_); }
    // The login and Conectou are filled in after show, so nothing that show puts in those fields
    // can replace the scripted answer. Another dialog is recorded as a test failure and answered
    // 0, without touching fields it does not have.
    int exec(QDialog& d) override {
        ++mostrados;
        auto* p = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao*>(&d);
        EXPECT_NE(p, nullptr) << "only the permission dialog is shown";
        if (!p) return 0;
        if (mostra_) p->show();
        p->Edit1->setText(usuario_);
        p->Conectou = conectou_;
        p->hide();
        return conectou_ ? TFilter5::mrOk : TFilter5::mrCancel;
    }
    // Counted before the dialog's type is checked, so an unexpected dialog also raises it. Zero
    // proves that the command stopped or finished without opening any dialog through this runner.
    int mostrados = 0;

private:
    QString usuario_;
    bool conectou_;
    bool mostra_;
    platform::ui::ModalRunner* previous_;
};

// Answers every question Yes and counts the errors shown: a fault sweep cannot know at which
// step a failure stops the command, nor each failure's wording.
class RespondeSim : public platform::ui::MessageService {
public:
    // Replaces the message service for the lifetime of the object and keeps the former one for the
    // destructor, in the same way as Permissao does with the modal runner.
    RespondeSim() : previous_(platform::ui::setMessageService(this)) {}
    ~RespondeSim() override { platform::ui::setMessageService(previous_); }
    // An error is only counted, because the sweep causes errors on purpose. Any other kind has to
    // be a confirmation: a warning, which is how many refusals show, fails the test with its text,
    // as the prepared data should not be refused. It is still answered Ok so that the run goes on.
    int show(const platform::ui::Message& m) override {
        if (m.kind == MessageKind::Error)
            ++erros;
        else
            EXPECT_EQ(m.kind, MessageKind::Confirmation) << m.text.toStdString();
        return m.kind == MessageKind::Confirmation ? platform::ui::mrYes : platform::ui::mrOk;
    }
    // Grows over the whole life of the object and is not reset between attempts; a caller compares
    // the value before and after a click.
    int erros = 0;

private:
    platform::ui::MessageService* previous_;
};

// Common ground of the tests: known data for programs 1001 and 1004, an editor opened on one of
// them, a click on the release button and a one-line summary of the committed result for 1001.
class ReleaseTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        // The script can run again at any point of a test: it deletes its own items, lots, raw
        // materials, rights and history and inserts them anew. Rows under ON CONFLICT DO NOTHING,
        // such as products and sales orders, keep their present values, so a test that changes one
        // of those would have to restore it itself.
        admin(kLiberacao);
    }
    // The editor on the program as "&Altera" shows it (without its modal loop).
    TF_ProgramacaoOrdemProducaoDetalhe& abre(double linha, double programa) {
        // Drops the screen of an earlier call first. The editor's MainTable points into screen_,
        // so an editor reference from a previous abre must not be used after this.
        screen_.reset();
        openScreen(linha);
        EXPECT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), programa));
        auto& ed = editor();
        // The editor works on the screen's own dataset, not on a copy. That is why a test can read
        // the outcome of a release through screen_->MainTable without reloading it.
        ed.MainTable = &screen_->MainTable;
        screen_->MainTable.edit();
        ed.show();
        return ed;
    }
    // Passes on what guarded reports about the handler. The tests expect true for a release, for a
    // refusal with its message and for a declined question, and false when the write conflicts
    // with another session, so true alone does not mean that something was released.
    static bool clica(TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        return platform::ui::guarded([&] { ed.B_LiberarProgramacaoClick(ed.B_LiberarProgramacao); });
    }
    static std::string estado() { return committed(kEstado); }
};

// One refusal: the change that provokes it, the program to click on, how the permission dialog is
// answered and the message that must follow.
struct Recusa {
    const char* caso;
    // May hold several statements separated by semicolons; empty when the standard data already
    // leads to the refusal, as with a wrong password or a missing right.
    std::string sql; // besides kLiberacao
    double linha, programa;
    const char* usuario; // who proves the password; nullptr: the dialog is not reached
    // Counts only when usuario is set; the cases that stop before the dialog give true, which
    // nothing reads.
    bool conectou;
    MessageKind kind;
    std::string texto;
};

// Each case starts from fresh data, so the order of the cases does not matter and a change made
// for one cannot cause the refusal of the next.
TEST_F(ReleaseTest, EachRefusalShowsItsMessageAndWritesNothing) {
    // The cases cover three moments: before the question (ended or closed program), after the
    // question but before the dialog (null usuario on 1001), and after the dialog. Values sit
    // close to the limit where there is one: 50.001 against the destination's 50 is refused for
    // quantity, while the case by unit keeps the quantity 40, so only the unit can refuse it. A
    // program both ended and closed must get the message for closed.
    const std::vector<Recusa> casos{
        {"undo of an ended program",
         "UPDATE telva_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1004", 104, 1004, nullptr,
         true, MessageKind::Warning, "Atenção! Operação não permitida a Ordem de Produção está Encerrada"},
        {"undo of a closed program, also ended",
         "UPDATE telva_pcp.tabela_pcp SET situacao = 'C', data_fechamento = '2026-03-02' WHERE id_tabela_pcp "
         "= 1004",
         104, 1004, nullptr, true, MessageKind::Warning,
         "Atenção! Operação não permitida a Ordem de Produção está Fechada"},
        {"destination counted by unit",
         "UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 81, "
         "tipo_unidade_medida = 'U' WHERE id_item_tabela_pcp = 9402",
         101, 1001, nullptr, true, MessageKind::Error,
         "Para esse Destino da Ordem de Venda, é necessário informar a quantidade a produzir por KG"},
        {"destination's lot exceeded",
         "UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 81, quantidade_produzir = 50.001 "
         "WHERE id_item_tabela_pcp = 9402",
         101, 1001, nullptr, true, MessageKind::Error,
         "Atenção! A Quantidade a Produzir não pode ser maior que a quantidade do Destino da Ordem de "
         "Venda!"},
        {"reception required",
         "UPDATE telva_pcp.linha_producao SET obriga_ordem_recebimento_op = 1;"
         "UPDATE telva_pcp.ordem_producao SET id_recepcao_produto = NULL",
         101, 1001, nullptr, true, MessageKind::Warning,
         "Operação não Permitida! É Necessário informar o campo Ordem de Recebimento para a Matéria-Prima!"},
        {"password not proved", "", 101, 1001, "SUPERVISOR1", false, MessageKind::Warning,
         "ATENÇÃO! Informe usuário e senha corretamente!"},
        {"no right to release", "", 101, 1001, "PLANEJADOR2", true, MessageKind::Warning,
         "Usuário sem permissão para realizar a Liberação da Programação!"},
        {"release right only, undoing", "", 104, 1004, "PLANEJADOR1", true, MessageKind::Warning,
         "Usuário sem permissão para Desabilitar a Programação!"},
        {"slaughter date missing", "UPDATE telva_pcp.ordem_producao SET data_abate = NULL", 101, 1001,
         "PLANEJADOR1", true, MessageKind::Warning,
         "Operação não realizada! Data Abate não foi informada na Matéria Prima. Por favor Verifique!"},
        {"export item without sales order",
         "UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_item_tabela_pcp = 9401", 101,
         1001, "PLANEJADOR1", true, MessageKind::Warning,
         "O Produto 9471 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda "
         "para "
         "produção!"},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.caso);
        // SetUp ran this too, but the previous case has changed the data since. It must come
        // before the case's own SQL, which alters the rows inserted here.
        admin(kLiberacao);
        if (!c.sql.empty()) admin(c.sql.c_str());
        // Taken after the case's change and before the editor opens, so the comparison below also
        // covers anything that opening the editor might write.
        const std::string antes =
            pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_liberacao",
                                      "telva_pcp.ordem_producao", "telva_ven.pedido"});
        auto& ed = abre(c.linha, c.programa);
        // The same button releases or undoes according to the program's state: kLiberacao leaves
        // 1004 released and 1001 typed, so the program number decides the direction.
        const bool desfazer = c.programa == 1004;
        pcp::test::ScriptedMessages messages;
        // An ended or closed program is refused before the question.
        if (!desfazer || c.usuario)
            messages.expect(MessageKind::Confirmation, desfazer ? kPerguntaDesfazer : kPergunta,
                            platform::ui::mrYes);
        messages.expect(c.kind, QString::fromStdString(c.texto));
        // The runner is installed even when no dialog is expected. If one did open, it would be
        // answered and counted, and the count below would fail instead of the test waiting for a
        // user.
        Permissao permissao(c.usuario ? c.usuario : "SUPERVISOR1", c.conectou);
        // A refusal ends the handler normally after its message, hence true here.
        EXPECT_TRUE(clica(ed));
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(permissao.mostrados, c.usuario ? 1 : 0);
        EXPECT_EQ(pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_liberacao",
                                            "telva_pcp.ordem_producao", "telva_ven.pedido"}),
                  antes);
        // The caption tells the direction of the next click, so a refused undoing must still offer
        // to undo and a refused release must still offer to release.
        EXPECT_EQ(ed.B_LiberarProgramacao->text(),
                  desfazer ? QString::fromUtf8("&Desfazer Liberação") : "&Liberar OP");
    }
}

// Follows program 1001 through a full cycle in one editor, so the undoing starts from the state
// the release itself left, both in the database and in the open dataset.
TEST_F(ReleaseTest, ReleaseAndUndoRecordTheirHistoryCertificateAndOrders) {
    auto& ed = abre(101, 1001);
    EXPECT_TRUE(ed.aberto());
    EXPECT_TRUE(ed.B_LiberarProgramacao->isEnabled());
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kPergunta, platform::ui::mrYes);
        // Holds only the right 'L', which is enough to release; the undoing further down needs
        // SUPERVISOR1, who has 'A'.
        Permissao permissao("PLANEJADOR1");
        // Counts trips to the database from just before the click. The limit of nine is one for
        // each step listed below, so an additional query on this path breaks the test even when
        // the result is right.
        const quint64 antes = db_.roundTrips();
        EXPECT_TRUE(clica(ed));
        // The header's save checks (run on every save of the editor), the checks' reads together,
        // the dialog's user, the right, the change, its history row, the certificate, the orders
        // and the commit.
        EXPECT_LE(db_.roundTrips() - antes, 9u);
    }
    // Released by the session's user; the reissued certificate and the planned order follow.
    EXPECT_EQ(estado(), "1:PLANEJADOR1:true 1:PLANEJADOR1 CSN-2 940:PR,941:FI,942:PR");
    // The history row must carry the very same moment as the program's data_liberado. Two separate
    // readings of the clock could differ and give "false" after the workstation's name.
    EXPECT_EQ(
        committed("SELECT estacao_trabalho || ' ' || (data = (SELECT data_liberado FROM telva_pcp.tabela_pcp"
                  " WHERE id_tabela_pcp = 1001)) FROM telva_pcp.tabela_pcp_liberacao"),
        NomeEstacao().toStdString() + " true");
    EXPECT_EQ(ed.B_LiberarProgramacao->text(), QString::fromUtf8("&Desfazer Liberação"));
    EXPECT_EQ(ed.B_LiberarProgramacao->toolTip(), QString::fromUtf8("Voltar OP para Digitação"));
    EXPECT_FALSE(ed.aberto()) << "a released program is locked";
    EXPECT_FALSE(ed.B_Grava->isEnabled());
    // Bound to the dataset itself, so the same reference shows the values after the release and
    // again after the undoing.
    auto& registro = screen_->MainTable;
    EXPECT_EQ(registro.fieldByName(QStringLiteral("LIBERADO")).asFloat(), 1);
    EXPECT_EQ(registro.fieldByName(QStringLiteral("USUARIO_LIBERADO")).asString(), "PLANEJADOR1");
    // The release puts its values in the open record, yet they must not count as edits the user
    // still has to save.
    EXPECT_FALSE(DataSetAlterado(&registro)) << "closing the editor asks nothing";

    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kPerguntaDesfazer, platform::ui::mrYes);
        // SUPERVISOR1 proves the right, but the history row for the undoing names PLANEJADOR1, the
        // user of the session. The dialog's login decides whether the command may run, not who is
        // recorded.
        Permissao permissao("SUPERVISOR1");
        // The undoing sends order 940 from PR back to PL, but leaves the certificate at CSN-2: it
        // does not bring back the number typed before the release.
        EXPECT_TRUE(clica(ed));
    }
    // Order 942 had production entered: it stays in production; the finished one stays finished.
    EXPECT_EQ(estado(), "0:-:false 1:PLANEJADOR1,0:PLANEJADOR1 CSN-2 940:PL,941:FI,942:PR");
    EXPECT_EQ(ed.B_LiberarProgramacao->text(), "&Liberar OP");
    EXPECT_EQ(ed.B_LiberarProgramacao->toolTip(), QString::fromUtf8("Liberar a OP para a Produção"));
    EXPECT_TRUE(ed.aberto());
    EXPECT_TRUE(registro.fieldByName(QStringLiteral("DATA_LIBERADO")).isNull());
}

// Another planner released the program while this editor showed it typed: the release is not
// made a second time over theirs (no second history row), and the user is told.
TEST_F(ReleaseTest, AReleaseAnotherSessionMadeMeanwhileIsNotMadeAgain) {
    // Must come before the other session's change: the editor has to hold the record as not
    // released, or the click would ask to undo instead.
    auto& ed = abre(101, 1001);
    admin(
        "UPDATE telva_pcp.tabela_pcp SET liberado = 1, data_liberado = '2026-03-02 09:00', "
        "usuario_liberado = 'SUPERVISOR1' WHERE id_tabela_pcp = 1001;"
        "INSERT INTO telva_pcp.tabela_pcp_liberacao (id_tabela_pcp_liberacao, id_tabela_pcp, data, usuario, "
        "estacao_trabalho, liberado) VALUES (nextval('telva_pcp.sq_tabela_pcp_liberacao'), 1001, "
        "'2026-03-02 09:00', 'SUPERVISOR1', 'OUTRA', 1)");
    // Holds "1:SUPERVISOR1:true 1:SUPERVISOR1 CSN-1 940:PL,941:FI,942:PL". The certificate and
    // orders are left untouched by the simulated release, so a partial second release would show
    // in them as well as in a second history row.
    const std::string deles = estado();
    {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kPergunta, platform::ui::mrYes);
        messages.expect(MessageKind::Error, platform::db::conflictMessage());
        // This user may release, so the right cannot be what stops the command; the conflict has
        // to come from the write itself.
        Permissao permissao("PLANEJADOR1");
        EXPECT_FALSE(clica(ed));
        EXPECT_TRUE(messages.allAnswered());
    }
    EXPECT_EQ(estado(), deles);
}

// Another session ends or closes the released program while the user answers the question and
// proves the permission: the undoing requires the situation the user saw, so the program is not
// sent back to typing and the refusal for an ended or closed program shows.
TEST_F(ReleaseTest, AnUndoingOfAProgramEndedOrClosedMeanwhileIsRefused) {
    // Ends the program from another session while the permission dialog shows.
    class OutraSessao : public Permissao {
    public:
        // SUPERVISOR1 may undo, which leaves the changed situation of the program as the only
        // ground for refusal.
        explicit OutraSessao(const char* sql) : Permissao("SUPERVISOR1"), sql_(sql) {}
        int exec(QDialog& d) override {
            // Runs when the question is already answered and the check before it has passed. A
            // refusal after this point shows that the situation is tested again when the change is
            // made.
            admin(sql_);
            return Permissao::exec(d);
        }

    private:
        const char* sql_;
    };
    // Ending sets only situacao; closing also sets data_fechamento. The last field is the word
    // that completes the otherwise identical message.
    const struct {
        const char* caso;
        const char* sql;
        const char* estado;
    } casos[] = {
        {"ended", "UPDATE telva_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1004", "Encerrada"},
        {"closed",
         "UPDATE telva_pcp.tabela_pcp SET situacao = 'C', data_fechamento = current_date,"
         " usuario_fechamento = 'SUPERVISOR1' WHERE id_tabela_pcp = 1004",
         "Fechada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Besides the release data this puts 1004 back to situacao 'A' without a closing date,
        // undoing what the previous case did to it.
        admin(kLiberacao);
        auto& ed = abre(104, 1004);
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, kPerguntaDesfazer, platform::ui::mrYes);
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("Atenção! Operação não permitida a Ordem de Produção está ") +
                            QString::fromLatin1(c.estado));
        {
            OutraSessao outra(c.sql);
            EXPECT_TRUE(clica(ed));
            EXPECT_EQ(outra.mostrados, 1);
        }
        EXPECT_TRUE(messages.allAnswered());
        // Still the release made by kLiberacao. estado() cannot serve here because it reads
        // program 1001.
        EXPECT_EQ(committed("SELECT liberado || ':' || usuario_liberado FROM telva_pcp.tabela_pcp"
                            " WHERE id_tabela_pcp = 1004"),
                  "1:SUPERVISOR1");
        // kLiberacao empties the history and adds no row for 1004, so even a single row would come
        // from the refused undoing.
        EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.tabela_pcp_liberacao WHERE id_tabela_pcp = 1004"),
                  "0");
        // The refusal comes late in the command, so it must also close any transaction it had
        // begun; one left open could keep locks and swallow the next command's work.
        EXPECT_FALSE(db_.inTransaction());
    }
}

TEST_F(ReleaseTest, ADeclinedQuestionChangesNothing) {
    // No reset of the data between the two passes: they use different programs, and a declined
    // question is expected to write nothing.
    for (const bool desfazer : {false, true}) {
        SCOPED_TRACE(desfazer ? "undo" : "release");
        auto& ed = abre(desfazer ? 104 : 101, desfazer ? 1004 : 1001);
        const std::string antes =
            pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_liberacao",
                                      "telva_pcp.ordem_producao", "telva_ven.pedido"});
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Confirmation, desfazer ? kPerguntaDesfazer : kPergunta,
                        platform::ui::mrNo);
        Permissao permissao("SUPERVISOR1");
        EXPECT_TRUE(clica(ed));
        // The question comes before the permission dialog, so a user who answers No is never asked
        // for a password.
        EXPECT_EQ(permissao.mostrados, 0);
        EXPECT_EQ(pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_liberacao",
                                            "telva_pcp.ordem_producao", "telva_ven.pedido"}),
                  antes);
        // Each program keeps the state it was opened in: 1001 can be edited, 1004 stays locked
        // because it is released.
        EXPECT_EQ(ed.aberto(), !desfazer);
    }
}

// Releases by two ways that bypass the question: the click handler with another sender, then
// liberaProgramacao called directly. Both must leave the same rows as the release through the
// editor's own button.
TEST_F(ReleaseTest, TheBatchAsksNothingAndTheFunctionNeedsNoEditor) {
    // The programming screen's batch: its own button as sender, no question, no dialog.
    auto& ed = abre(101, 1001);
    {
        // Nothing is scripted, so a message shown by the batch would be listed in shown() and fail
        // the check below.
        pcp::test::ScriptedMessages messages;
        Permissao permissao("SUPERVISOR1");
        // The sender alone makes the difference: the same handler called with the editor's own
        // button would ask the question and open the dialog.
        EXPECT_TRUE(platform::ui::guarded([&] { ed.B_LiberarProgramacaoClick(screen_->btnLiberarOP); }));
        EXPECT_EQ(permissao.mostrados, 0);
        EXPECT_TRUE(messages.shown().empty());
    }
    EXPECT_EQ(estado(), "1:PLANEJADOR1:true 1:PLANEJADOR1 CSN-2 940:PR,941:FI,942:PR");
    EXPECT_EQ(ed.B_LiberarProgramacao->text(), QString::fromUtf8("&Desfazer Liberação"));

    // Without the editor: the refusal is thrown, nothing shown or written.
    screen_.reset();
    // The batch has just released 1001, so the data is put back before the next release.
    admin(kLiberacao);
    admin("UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_item_tabela_pcp = 9401");
    pcp::test::ScriptedMessages messages;
    try {
        // The second argument gives the direction: true releases, false returns the program to
        // typing.
        liberaProgramacao(1001, true);
        ADD_FAILURE() << "the export item without sales order was released";
    } catch (const LiberacaoRecusada& e) {
        // The refusal travels in the exception with the same text the editor shows, so a caller
        // can present it or collect it as it likes.
        EXPECT_EQ(
            e.recusa().mensagem.toStdString(),
            "O Produto 9471 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda "
            "para produção!");
    }
    EXPECT_EQ(estado(), kAntes);
    // Only the sales order is restored. The refused call left the rest as it was, so the next
    // release starts from the same data.
    admin("UPDATE telva_pcp.item_tabela_pcp SET id_ordem_venda = 80 WHERE id_item_tabela_pcp = 9401");
    // Returns the values that were written, which lets a caller update its own record without
    // reading the program again.
    const LiberacaoGravada g = liberaProgramacao(1001, true);
    EXPECT_EQ(g.liberado, 1);
    EXPECT_EQ(g.usuario.toString(), "PLANEJADOR1");
    // No password or right is asked at this level: the recorded user, PLANEJADOR1, has the right
    // to release only and the undoing still goes through. Checking the right is up to the caller.
    EXPECT_EQ(liberaProgramacao(1001, false).liberado, 0);
    EXPECT_EQ(estado(), "0:-:false 1:PLANEJADOR1,0:PLANEJADOR1 CSN-2 940:PL,941:FI,942:PR");
    EXPECT_TRUE(messages.shown().empty());
}

// Hands the sweep three steps: prepare the start, take a snapshot, save and report whether an
// error showed. Undoing has one step fewer than releasing because it leaves the certificate alone.
TEST_F(ReleaseTest, AFailureAtAnyStatementLeavesProgramHistoryAndOrdersAsTheyWere) {
    for (const bool desfazer : {false, true}) {
        SCOPED_TRACE(desfazer ? "undo" : "release");
        RespondeSim messages;
        // The last argument skips the dialog's show, so its reading of the session's user is not
        // among the statements the sweep can make fail.
        Permissao permissao("SUPERVISOR1", true, false);
        pcp::test::SavePath path;
        // Rebuilds the data and reopens the editor, because after a failed attempt the open
        // dataset may no longer match the database.
        path.prepare = [&] {
            admin(kLiberacao);
            // The undoing is swept on 1001 and not on 1004, since the items, raw material and
            // customer orders belong to 1001. Order 940 is put in PR so that the undoing has an
            // order to send back to PL.
            if (desfazer)
                admin("UPDATE telva_pcp.tabela_pcp SET liberado = 1, data_liberado = '2026-03-01 08:00', "
                      "usuario_liberado = 'SUPERVISOR1' WHERE id_tabela_pcp = 1001;"
                      "UPDATE telva_ven.pedido SET situacao_producao = 'PR' WHERE sequencial_pedido = 940");
            abre(101, 1001);
        };
        path.snapshot = [] {
            return pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_liberacao",
                                             "telva_pcp.ordem_producao", "telva_ven.pedido"});
        };
        path.save = [&] {
            const int erros = messages.erros;
            // Asks for the editor at each attempt because prepare opens a new one. The result of
            // clica is ignored; the errors counted tell whether the save failed.
            clica(editor());
            return messages.erros > erros;
        };
        // The reads, the right, the change, the history row, the certificate (release only), the
        // orders and the commit.
        EXPECT_GE(pcp::test::sweepSaveFaults(db_, path), desfazer ? 6 : 7);
    }
}

} // namespace
