// A program's header on the programming screen: the defaults of a new program per line, the
// checks of every save with their messages, the derived values another session sees, and the
// save path failing at each statement without a trace.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "programming/program_header_editor.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::ui::MessageKind;

namespace {

// Company 1: lines 101 deboning, 104 Tendal, 105 sausages, 103 inactive; company 2: line 201
// offal. Mother order 900 (no family) holds program 1003. Program 1001 requires the slaughter lot on its
// labels; reception 50 belongs to company 1, 60 to company 2.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.ordem_producao_lote, telva_pcp.ordem_producao, telva_pcp.historico_horas_tabela_pcp,
             telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp, telva_pcp.tabela_pcp_encerramento,
             telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae, telva_pcp.usuario_linha_producao,
             telva_pcp.linha_producao_processo, telva_pcp.linha_producao, telva_pcp.parametros,
             telva.usuario_empresa, telva.direito_usuario CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um'), (2, 'Frigorifico Dois')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1), ('PLANEJADOR1', 2);
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica, finaliza_ordem_automatico)
        VALUES (1, 0, 1), (2, 1, 0);
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo)
        VALUES (101, 1, 'Desossa A', 1, 'D'), (104, 1, 'Tendal A', 1, 'T'), (105, 1, 'Embutidos A', 1, 'E'),
               (103, 1, 'Linha inativa', 0, 'D'), (201, 2, 'Miudos B', 1, 'M');
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 101), ('PLANEJADOR1', 104), ('PLANEJADOR1', 105),
                                                        ('PLANEJADOR1', 201);
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total)
        VALUES (1, 11, 'Bovinos', 250, 70) ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (7, 70, 'Terceiro'), (8, 80, 'Fornecedor')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao, data_programacao,
                                          data_criacao)
        VALUES (900, 1, 'Mae sem familia', 101, current_date, current_date);
    DELETE FROM telva_ven.recepcao_produto WHERE id_recepcao_produto IN (50, 60);
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, certificado_sanitario)
        VALUES (50, 1, 8, 'CSI-50'), (60, 2, 8, 'CSI-60');
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao, prioridade,
                                      origem, descricao, id_familia, quantidade, liberado, lote_abate_etiqueta, data_abertura)
        VALUES (1001, 1, 101, current_date, 'A', 1, 'P', 'Primeira do dia', 1, 0, 0, 1, current_date),
               (1002, 1, 101, current_date, 'A', 4, 'P', 'Segunda do dia', NULL, 10, 1, 0, current_date),
               (3001, 2, 201, current_date, 'A', 1, 'M', 'Miudos', 1, 5, 1, 0, current_date),
               (4001, 1, 104, current_date, 'A', 1, 'T', 'Tendal sem familia', NULL, 5, 1, 0, current_date);
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao, prioridade,
                                      origem, descricao, id_familia, quantidade, liberado, data_abertura, id_tabela_pcp_mae)
        VALUES (1003, 1, 101, current_date, 'A', 2, 'P', 'Da mae', 1, 5, 1, current_date, 900);
)";

// Answers Yes to every question and counts the errors shown (a fault sweep cannot script
// questions a failing statement may keep from being asked).
class YesToAll : public platform::ui::MessageService {
public:
    // Takes over the messages for its own lifetime and keeps the service it replaced for the
    // destructor to put back.
    YesToAll() : previous_(platform::ui::setMessageService(this)) {}
    ~YesToAll() override { platform::ui::setMessageService(previous_); }
    // Warnings are answered with OK like errors but are not counted, so a save stopped by a mere
    // warning does not pass for a reported failure.
    int show(const platform::ui::Message& m) override {
        if (m.kind == MessageKind::Error) ++errors;
        return m.kind == MessageKind::Confirmation ? platform::ui::mrYes : platform::ui::mrOk;
    }
    // Runs on over the object's life and is not reset, so callers compare it before and after a
    // step.
    int errors = 0;

private:
    // Not owned.
    platform::ui::MessageService* previous_;
};

// The program editor as far as the header's rules see it.
class FakeEditor : public ProgramHeaderEditor {
public:
    // Set by the tests, while the three fields below record what the screen last told the editor.
    // The screen's family check depends on it: some saves are refused only while the editor shows.
    bool showing = false;
    QString situacao;
    bool operacao = false;
    bool linhaLocked = false;
    bool isShowing() const override { return showing; }
    void setSituacaoAtual(const QString& s) override { situacao = s; }
    void setOperacaoEnabled(bool on) override { operacao = on; }
    void setLinhaLocked(bool locked) override { linhaLocked = locked; }
};

// SetUp only plants the rows. Opening the screen is a separate step, so that a test can open it
// again after replanting, as the two fault sweeps do.
class ProgramHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
    }
    // Also called by hand between the cases of the table test, the first time with no screen open
    // and no connection attached, so both steps must cope with that.
    void TearDown() override {
        screen_.reset();
        if (db_.connected()) db_.detach();
    }

    // The session gets its role and company before the screen is built. On a second call db_ must
    // have been detached beforehand, because assigning session_ releases the connection db_ was
    // using.
    TF_ProgramacaoOrdemProducao& open() {
        session_ = pcp::test::connect("planejador1");
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        // The editor is handed over before show, so it is in place for whatever the screen does on
        // opening. The screen holds a plain pointer to a member of the fixture.
        screen_->headerEditor = &editor_;
        screen_->show();
        return *screen_;
    }
    // setCurrentIndex alone does not send activated, which Qt keeps for a user's choice, so the
    // signal is emitted by hand. A failed ASSERT leaves this helper, not the calling test.
    void chooseLine(double id) {
        auto& s = *screen_;
        const int index = s.DBLookupComboBox1->findData(id);
        ASSERT_GE(index, 0);
        s.DBLookupComboBox1->setCurrentIndex(index);
        emit s.DBLookupComboBox1->activated(index);
    }
    // Reads the row that is current at the time of the call. After a locate or an insert the same
    // name stands for another program's value.
    platform::db::Field& field(const char* name) {
        return screen_->MainTable.fieldByName(QString::fromLatin1(name));
    }
    // Posts the current row as the editor's save does; false when the save was refused.
    bool post() {
        // The refusal is caught by guarded, so the test can go on to look at the row and the
        // messages afterwards.
        return platform::ui::guarded([&] { screen_->MainTable.post(); });
    }
    // Reads over a fresh connection, which does not see uncommitted work of the screen's session.
    static std::string committed(const std::string& sql) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), sql);
    }
    // The key passes through qint64 because to_string of the double 1001 would give "1001.000000".
    // The columns may be any SQL expression; with count(*) a deleted program still answers, with
    // "0".
    static std::string stored(double id, const char* columns) {
        return committed("SELECT " + std::string(columns) +
                         " FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = " + std::to_string(qint64(id)));
    }

    // Members are destroyed from the last up, so the screen goes before the database, the
    // connection and the editor it points to.
    FakeEditor editor_;
    pcp::test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
};

// One screen serves the four cases in turn, so each also meets the programs saved by those before
// it.
TEST_F(ProgramHeaderTest, ANewProgramTakesItsLinesDefaultsAndIsSavedWithTheOriginOfItsProcessType) {
    pcp::test::ScriptedMessages messages;
    struct Case {
        double line;
        const char* empresa;
        const char* prioridade; // one above the line's last
        const char* origem;     // as saved
        const char* processo;
    };
    const Case cases[] = {
        {101, "1", "5", "P", "Desossa"}, // deboning saves as production
        {201, "2", "2", "M", "Miúdos"},
        {104, "1", "2", "T", "Tendal"},
        {105, "1", "1", "E", "Embutidos"}, // a line without programs starts at 1
    };
    auto& s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        chooseLine(c.line);
        // Counted again for each case and over both companies, since the day's slots are shared.
        // The plant has five programs today, so the first case expects 5 and the last, after three
        // saves, 8.
        const int hoje = std::stoi(
            committed("SELECT count(*) FROM telva_pcp.tabela_pcp WHERE data_programacao = current_date"));
        editor_.showing = true;
        // Reset so that the true seen after the insert comes from this insert and not from an
        // earlier case.
        editor_.operacao = false;
        s.MainTable.insert();
        EXPECT_TRUE(editor_.operacao);
        EXPECT_FALSE(editor_.linhaLocked); // a new program chooses its line
        // The key is already there before the save, so the stored row can be found by it later.
        const double id = field("ID_TABELA_PCP").asFloat();
        EXPECT_GT(id, 0);
        EXPECT_EQ(field("CODIGO_EMPRESA").asString(), c.empresa);
        EXPECT_EQ(field("ID_LINHA_PRODUCAO").asFloat(), c.line);
        EXPECT_EQ(field("SITUACAO").asString(), "A");
        // The programmed date carries no time of day: it starts at midnight.
        EXPECT_EQ(field("DATA_PROGRAMACAO").asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_EQ(field("OPERACAO").asString(), "P");
        EXPECT_EQ(field("LIBERADO").asFloat(), 0);
        EXPECT_EQ(field("PRIORIDADE").asString(), c.prioridade);
        EXPECT_EQ(field("ORIGEM").asString(), "P");
        EXPECT_EQ(field("FINALIZA_ORDEM_AUTOMATICO").asFloat(), 1); // the first line's company
        EXPECT_EQ(field("QUANTIDADE").asFloat(), 0);
        EXPECT_FALSE(field("DATA_ABERTURA").asString().isEmpty());
        for (const char* t : {"TURNO1", "TURNO2", "TURNO3", "TURNO4"})
            EXPECT_EQ(field(t).asFloat(), 0) << t;
        // The slot counts from zero, so it equals the number of programs the day already has.
        EXPECT_EQ(field("CAMPO_RESOURCE").asFloat(), hoje);

        // The user types the family's code, 11. The save looks up its key, which is why the stored
        // row below ends with id_familia 1.
        field("CODIGO_FAMILIA").setValue(11.0);
        field("DESCRICAO").setValue(QStringLiteral("Nova do dia"));
        ASSERT_TRUE(post());
        EXPECT_FALSE(editor_.operacao); // off once saved
        EXPECT_EQ(editor_.situacao, "A");
        // These texts are derived for the screen from the codes in the row, and have to be filled
        // in by the save without a reload.
        EXPECT_EQ(field("DESC_TIPO_PROCESSO").asString(), c.processo);
        EXPECT_EQ(field("DESCRICAO_SITUACAO").asString(), "Ativa");
        EXPECT_EQ(field("NUMERO_DESCRICAO_OP").asString(),
                  QStringLiteral("OP: %1\r\nProcesso: %2\r\n\r\nNova do dia")
                      .arg(qint64(id))
                      .arg(QString::fromUtf8(c.processo)));
        EXPECT_EQ(
            stored(
                id,
                "codigo_empresa||'|'||id_linha_producao||'|'||situacao||'|'||prioridade||'|'||origem||'|'||"
                "operacao||'|'||liberado||'|'||ativa_entrada||'|'||ativa_saida||'|'||id_familia||'|'||"
                "to_char(data_programacao, 'YYYY-MM-DD HH24:MI')"),
            std::string(c.empresa) + "|" + std::to_string(int(c.line)) + "|A|" + c.prioridade + "|" +
                c.origem + "|P|0|0|0|1|" + QDate::currentDate().toString(Qt::ISODate).toStdString() +
                " 00:00");
    }
    // Four good saves must pass without a single message.
    EXPECT_TRUE(messages.shown().empty());
}

// Each case makes one change to a program that could otherwise be saved, then checks the message,
// the state of the row and the untouched table.
TEST_F(ProgramHeaderTest, EachCheckOfASaveShowsItsMessageAndKeepsTheRowInEdit) {
    const QString familia = QStringLiteral("ATENÇÃO: É necessário informar a família !");
    const QString linha = QStringLiteral("ATENÇÃO: A linha de produção informada está desativada !");
    struct Case {
        const char* name;
        double line; // the line chosen
        bool editorShown;
        std::function<void(TF_ProgramacaoOrdemProducao&)> change;
        MessageKind kind;
        QString message; // empty: the save goes through
        QString title;
        double program = 0; // the program altered; 0 saves a new one
    };
    // Builds a change that can be kept in the table and applied later, when the row is in edit.
    // The value is captured by copy; an invalid QVariant empties the field.
    auto set = [](const char* name, QVariant v) {
        return [name, v](TF_ProgramacaoOrdemProducao& s) {
            s.MainTable.fieldByName(QString::fromLatin1(name)).setValue(v);
        };
    };
    // The family cases come in pairs: the same change is refused with the editor showing and goes
    // through without it. The Tendal line refuses even without the editor. An inactive line and an
    // unknown one share a message, as do a reception of company 2 and one that does not exist.
    const Case cases[] = {
        {"new without family in the editor",
         101,
         true,
         set("CODIGO_FAMILIA", QVariant()),
         MessageKind::Error,
         familia,
         {}},
        {"new without family, no editor",
         101,
         false,
         set("CODIGO_FAMILIA", QVariant()),
         MessageKind::Error,
         {},
         {}},
        {"family removed in the editor",
         101,
         true,
         set("CODIGO_FAMILIA", QVariant()),
         MessageKind::Error,
         familia,
         {},
         1001},
        {"family removed, no editor",
         101,
         false,
         set("CODIGO_FAMILIA", QVariant()),
         MessageKind::Error,
         {},
         {},
         1001},
        // A new row learns its line's type on its first save; a Tendal program is refused from then on.
        {"Tendal without family",
         104,
         false,
         set("DESCRICAO", QStringLiteral("Revista")),
         MessageKind::Error,
         familia,
         {},
         4001},
        {"inactive line", 101, false, set("ID_LINHA_PRODUCAO", 103.0), MessageKind::Error, linha, {}},
        {"unknown line", 101, false, set("ID_LINHA_PRODUCAO", 999.0), MessageKind::Error, linha, {}},
        {"no programmed date",
         101,
         false,
         set("DATA_PROGRAMACAO", QVariant()),
         MessageKind::Error,
         QStringLiteral("ATENÇÃO: É necessário informar a data de programação !"),
         {}},
        {"unknown outside entity",
         101,
         false,
         set("CODIGO_ENTIDADE_TERC", 99.0),
         MessageKind::Error,
         QStringLiteral("ATENÇÃO: A entidade terceira informada não está cadastrada !"),
         {}},
        {"reception of another company", 101, false, set("ID_RECEPCAO_PRODUTO", 60.0), MessageKind::Warning,
         QStringLiteral("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
         QStringLiteral("Atenção")},
        {"unknown reception", 101, false, set("ID_RECEPCAO_PRODUTO", 61.0), MessageKind::Warning,
         QStringLiteral("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!"),
         QStringLiteral("Atenção")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from freshly planted rows and a new screen, so a save that goes through
        // cannot disturb the next. The old session is let go before SetUp truncates the tables it
        // was using.
        TearDown();
        SetUp();
        pcp::test::ScriptedMessages messages;
        auto& s = open();
        // Taken after the planting and before any change, as the measure for a refused save.
        const std::string before = pcp::test::tableSnapshot({"telva_pcp.tabela_pcp"});
        chooseLine(c.line);
        editor_.showing = c.editorShown;
        if (!c.program) {
            s.MainTable.insert();
            // A new program starts with a valid family, so that the case's own change is the only
            // thing to refuse.
            field("CODIGO_FAMILIA").setValue(11.0);
        } else {
            EXPECT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), c.program));
            s.MainTable.edit();
        }
        c.change(s);
        // Scripted before the save, because the message is answered while post runs.
        if (!c.message.isEmpty()) messages.expect(c.kind, c.message);
        const bool saved = post();
        EXPECT_TRUE(messages.allAnswered());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(saved);
            continue;
        }
        // Exactly one message: the first check that fails ends the save and no second one reports.
        // The ASSERT also guards the call to back below.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown().back().title, c.title);
        // Insert and edit both count here, since some cases save a new row and others alter one.
        EXPECT_NE(s.MainTable.state(), platform::db::DataSetState::Browse); // still in edit
        EXPECT_EQ(pcp::test::tableSnapshot({"telva_pcp.tabela_pcp"}), before);
        // Gives up the refused row before the screen is closed.
        s.MainTable.cancel();
    }
}

// The counterpart of the case that removes the family of 1001. With the same line and the editor
// showing, 1002 is accepted because its family was null before the edit as well.
TEST_F(ProgramHeaderTest, AProgramThatNeverHadAFamilyIsAlteredWithoutOne) {
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    editor_.showing = true;
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1002.0));
    s.MainTable.edit();
    // Entering edit on a stored program locks the line, where an insert leaves it open. The save
    // lifts the lock again.
    EXPECT_TRUE(editor_.linhaLocked); // a program keeps its line
    field("DESCRICAO").setValue(QStringLiteral("Revista"));
    ASSERT_TRUE(post());
    EXPECT_FALSE(editor_.linhaLocked);
    // The coalesce keeps the null family from turning the whole text into null, so its absence
    // shows as "-".
    EXPECT_EQ(stored(1002, "descricao || '|' || coalesce(id_familia::text, '-')"), "Revista|-");
}

// The date is changed between the insert and the save, so the slot given for today no longer fits
// and has to be worked out again when saving.
TEST_F(ProgramHeaderTest, TheFirstProgramOfADayTakesSlotZeroAndTheThirdSlotTwo) {
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    // Three days ahead the plant has no programs, so the count starts from zero.
    const QDateTime dia(QDate::currentDate().addDays(3), QTime(0, 0));
    std::vector<double> planner;
    for (int i = 0; i < 3; ++i) {
        s.MainTable.insert();
        field("CODIGO_FAMILIA").setValue(11.0);
        field("DATA_PROGRAMACAO").setValue(dia);
        ASSERT_TRUE(post());
        // Read after the save. Before it the field still held the slot counted for today, at least
        // 5, since the plant has five programs today.
        planner.push_back(field("CAMPO_RESOURCE").asFloat());
    }
    EXPECT_EQ(planner, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(
        committed("SELECT count(*) FROM telva_pcp.tabela_pcp WHERE data_programacao = current_date + 3"),
        "3");
}

TEST_F(ProgramHeaderTest, TheSlaughterLotFlagStaysOnOnceALotIsWeighed) {
    auto admin = pcp::test::connect();
    auto& s = open();
    // Leaves the row in edit with the flag off but unsaved, so that both halves of the test make
    // the same change and differ only in the lots present.
    auto switchOff = [&] {
        ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
        s.MainTable.edit();
        field("LOTE_ABATE_ETIQUETA").setValue(0.0);
    };
    {
        // No lot weighed yet: the flag may go off.
        pcp::test::ScriptedMessages messages;
        switchOff();
        ASSERT_TRUE(post());
        EXPECT_EQ(stored(1001, "lote_abate_etiqueta"), "0");
        // The flag is switched on again and saved, because the second half needs a stored 1 to
        // switch off. The inner block ends the first message script before the next one takes
        // over.
        s.MainTable.edit();
        field("LOTE_ABATE_ETIQUETA").setValue(1.0);
        ASSERT_TRUE(post());
    }
    // Links lot 7001 to program 1001 through order 8001. The rows come from another connection
    // while the screen stays open, so the refusal below has to rest on a lookup made at the save
    // and not on data loaded earlier.
    execSql(admin.get(), R"(
        INSERT INTO telva_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate)
            VALUES (7001, 1, 7001, current_date) ON CONFLICT DO NOTHING;
        INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, quantidade) VALUES (8001, 1001, 10);
        INSERT INTO telva_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES (8001, 7001);
    )");
    pcp::test::ScriptedMessages messages;
    messages.expect(
        MessageKind::Warning,
        QStringLiteral(
            "Não é permitido alterar o parâmetro \"Obrigatório Lote Abate nas Etiquetas produzidas\", "
            "existem Lotes de Abate informados na aba \"Pesagem Matéria-Prima\""));
    switchOff();
    EXPECT_FALSE(post());
    EXPECT_TRUE(messages.allAnswered());
    // switchOff had set 0, so the refused save itself has put the 1 back in the row. The row stays
    // in edit with the user's other changes.
    EXPECT_EQ(field("LOTE_ABATE_ETIQUETA").asFloat(), 1); // the box is back on
    EXPECT_EQ(s.MainTable.state(), platform::db::DataSetState::Edit);
    EXPECT_EQ(stored(1001, "lote_abate_etiqueta"), "1");
}

TEST_F(ProgramHeaderTest, AReceptionOfTheCompanyBringsItsSupplierAndRemovingItClearsThem) {
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
    s.MainTable.edit();
    // Reception 50 belongs to the program's company and names entity 8 as supplier, which brings
    // the name and the certificate. The outside entity is typed as code 70 and stored as key 7.
    field("ID_RECEPCAO_PRODUTO").setValue(50.0);
    field("CODIGO_ENTIDADE_TERC").setValue(70.0);
    ASSERT_TRUE(post());
    EXPECT_EQ(field("NOME_FORNECEDOR").asString(), "Fornecedor");
    EXPECT_EQ(field("CERTIFICADO_SANITARIO").asString(), "CSI-50");
    EXPECT_EQ(stored(1001, "id_recepcao_produto || '|' || id_entidade_terceira"), "50|7");

    s.MainTable.edit();
    // Clearing the reception must also empty the two texts derived from it, or the screen would go
    // on showing a supplier the program no longer has.
    field("ID_RECEPCAO_PRODUTO").clear();
    field("CODIGO_ENTIDADE_TERC").setValue(0.0); // a zero code leaves the entity as it is
    ASSERT_TRUE(post());
    EXPECT_TRUE(field("NOME_FORNECEDOR").isNull());
    EXPECT_TRUE(field("CERTIFICADO_SANITARIO").isNull());
    // The reception is null in the database, shown as "-", while entity 7 has survived the zero
    // code.
    EXPECT_EQ(stored(1001, "coalesce(id_recepcao_produto::text, '-') || '|' || id_entidade_terceira"), "-|7");
}

// The sweep prepares the same unsaved program again and again, lets a statement of its save fail,
// and compares the table with its state before.
TEST_F(ProgramHeaderTest, EveryStatementOfANewProgramsSaveMayFailWithoutATrace) {
    pcp::test::ScriptedMessages messages;
    // The failures are provoked, so the error messages they bring are let through instead of being
    // scripted one by one.
    messages.acceptErrors(true);
    auto admin = pcp::test::connect();
    pcp::test::SavePath path;
    // The order is that of a full restart: the screen and its connection go first, then the tables
    // are planted again, then a new screen opens. It ends with a filled but unsaved program.
    path.prepare = [&] {
        screen_.reset();
        if (db_.connected()) db_.detach();
        execSql(admin.get(), kPlant);
        open();
        screen_->MainTable.insert();
        field("CODIGO_FAMILIA").setValue(11.0);
        // The entity and the reception are filled in so that their lookups belong to the save and
        // are swept too.
        field("CODIGO_ENTIDADE_TERC").setValue(70.0);
        field("ID_RECEPCAO_PRODUTO").setValue(50.0);
        field("DESCRICAO").setValue(QStringLiteral("Nova"));
    };
    path.snapshot = [] { return pcp::test::tableSnapshot({"telva_pcp.tabela_pcp"}); };
    // The result tells whether the failure reached the user. It comes from the running count of
    // errors, compared before and after, and not from what post returns.
    path.save = [&] {
        const int errors = messages.errorsShown();
        post();
        return messages.errorsShown() > errors;
    };
    // Family, line, slot, situation label, entity and reception are read; then the insert.
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), 7);
}

// The same deletion is tried twice, first answered No and then Yes, to show that the answer
// decides.
TEST_F(ProgramHeaderTest, DeletingAProgramAsksFirstAndAnotherSessionNoLongerSeesIt) {
    pcp::test::ScriptedMessages messages;
    auto& s = open();
    // Programs and mother orders share this dataset and TABELA_MAE tells them apart, 0 for a
    // program, so the number alone could name either.
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), {1001.0, 0.0}));
    messages.expect(MessageKind::Confirmation, QStringLiteral("Deseja excluir registro?"),
                    platform::ui::mrNo);
    s.B_ExcluiClick();
    // After No the row is still in the database, and it is still current, so the second try needs
    // no new locate.
    EXPECT_EQ(stored(1001, "count(*)"), "1");
    messages.expect(MessageKind::Confirmation, QStringLiteral("Deseja excluir registro?"),
                    platform::ui::mrYes);
    s.B_ExcluiClick();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(stored(1001, "count(*)"), "0");
    // The row must also have left the screen's own dataset, not just the table.
    EXPECT_FALSE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1001.0));
}

TEST_F(ProgramHeaderTest, DeletingAMotherOrderNeedsTheRightToDeleteAndDetachesItsPrograms) {
    pcp::test::ScriptedMessages messages;
    auto admin = pcp::test::connect();
    auto& s = open();
    // TABELA_MAE 1 picks the mother order. It is used again at the end to show that the row is
    // gone.
    const auto mother = [&] {
        return s.MainTable.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), {900.0, 1.0});
    };
    const auto mothers = [] {
        return committed("SELECT count(*) FROM telva_pcp.tabela_pcp_mae WHERE id_tabela_pcp_mae = 900");
    };
    ASSERT_TRUE(mother());
    // The right taken away while the screen is open.
    execSql(admin.get(), "INSERT INTO telva.direito_usuario (usuario, no_delete) VALUES ('PLANEJADOR1', 1)");
    messages.expect(MessageKind::Warning,
                    QStringLiteral("Usuário sem permissão para excluir registros nesta tela."));
    // Only a warning is scripted, so the right is checked before the question is asked. The row
    // that takes it away was added after opening, so it must be read at the click.
    s.B_ExcluiClick();
    EXPECT_EQ(mothers(), "1");

    // No row in direito_usuario means that nothing is forbidden, so deleting it gives the right
    // back.
    execSql(admin.get(), "DELETE FROM telva.direito_usuario");
    messages.expect(MessageKind::Confirmation, QStringLiteral("Deseja excluir a OP Mãe 900?"),
                    platform::ui::mrNo);
    // With the right restored the question comes, and No leaves the mother order in place.
    s.B_ExcluiClick();
    EXPECT_EQ(mothers(), "1");

    messages.expect(MessageKind::Confirmation, QStringLiteral("Deseja excluir a OP Mãe 900?"),
                    platform::ui::mrYes);
    s.B_ExcluiClick();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(mothers(), "0");
    // Were the program deleted along with its mother, the query would find no row; "none" shows
    // that it is there with an empty link.
    EXPECT_EQ(stored(1003, "coalesce(id_tabela_pcp_mae::text, 'none')"), "none"); // kept, detached
    EXPECT_FALSE(mother());
    // The former child can still be found in the screen's list after the deletion.
    EXPECT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 1003.0));
}

// Sweeps the deletion like the save above, except that two tables change here and have to succeed
// or fail together.
TEST_F(ProgramHeaderTest, EveryStatementOfAMotherOrdersDeletionMayFailWithoutATrace) {
    YesToAll answers;
    auto admin = pcp::test::connect();
    pcp::test::SavePath path;
    // Ends with mother order 900 as the current row, because the delete command acts on that. The
    // screen and its session are let go before the tables are planted again.
    path.prepare = [&] {
        screen_.reset();
        if (db_.connected()) db_.detach();
        execSql(admin.get(), kPlant);
        open();
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), {900.0, 1.0}));
    };
    // Both tables are compared: a failure between the detaching and the delete would otherwise
    // leave program 1003 without its link while the mother order still exists.
    path.snapshot = [] {
        return pcp::test::tableSnapshot({"telva_pcp.tabela_pcp", "telva_pcp.tabela_pcp_mae"});
    };
    path.save = [&] {
        const int errors = answers.errors;
        // The failing statement may abort the command, so guarded catches that and the checks
        // after it still run.
        platform::ui::guarded([&] { screen_->B_ExcluiClick(); });
        // Whatever statement failed, the transaction must have ended, or the screen's next command
        // would run inside it.
        EXPECT_FALSE(db_.inTransaction());
        return answers.errors > errors;
    };
    // The rights, the mother order, the transaction, the detaching and the delete.
    EXPECT_EQ(pcp::test::sweepSaveFaults(db_, path), 5);
}

} // namespace
