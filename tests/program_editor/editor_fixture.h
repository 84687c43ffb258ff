/*
 * Sets up a database, a planner's session and the forms on top of them for tests of the editor.
 * SetUp loads the plant, opens the session for company 1 and attaches it as the application's
 * database before a form is built. Tests then take one of two ways: record() feeds made-up values
 * to the standalone editor_, or openProgram() goes through the screen, which has its own editor
 * reached by editor(). The modal script must be queued before the click that opens the dialog,
 * because the click does not return until the dialog is done. Results are read back through a
 * separate connection.
 */
#pragma once
// The program editor over a small plant: the programming screen on a line, a program current,
// the editor opened on it.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// GoogleTest finds this overload through the type's namespace, so it stays in the global one,
// where QString lives; failed comparisons then print the text itself.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace pcp::test {

using platform::db::Query;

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

// Members are destroyed in reverse order of declaration, so session_, declared before db_,
// outlives the Database that was given its raw connection.
class ProgramEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Here admin is a local connection and hides the static admin() below; the plant is in
        // place before the planner's session is opened.
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
        session_ = pcp::test::connect("planejador1");
        // The role is taken before the settings and the company are chosen, so those calls already
        // run as telva_user. Company 1 is the one kPlant grants to PLANEJADOR1.
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        // This editor stands apart from the one the screen owns; editor() without the underscore
        // returns the latter and needs screen_ to exist.
        editor_ = std::make_unique<TF_ProgramacaoOrdemProducaoDetalhe>();
    }
    // The forms go while the database is still attached, and the connection is let go of last.
    void TearDown() override {
        editor_.reset();
        screen_.reset();
        if (db_.connected()) db_.detach();
    }
    // A connection of its own lets a test change data as if from elsewhere, even while the
    // planner's screen is open.
    static void admin(const char* sql) {
        auto c = pcp::test::connect();
        execSql(c.get(), sql);
    }

    // The editor on a program record of plain values (the rules read only the record).
    Query& record(const QString& columns) {
        // A new call destroys the previous Query, so a reference kept from an earlier call is
        // dead. The columns follow a bare SELECT with no FROM and must be expressions with
        // aliases, such as "101 AS ID_LINHA_PRODUCAO".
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

    // The programming screen on the line, shown.
    TF_ProgramacaoOrdemProducao& openScreen(double line) {
        // The new screen is built before the assignment destroys the old one, so a second call has
        // two screens alive for a moment.
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        chooseLine(line);
        return *screen_;
    }
    // ASSERT_GE returns from this helper alone; openScreen goes on after such a failure.
    void chooseLine(double line) {
        auto* combo = screen_->DBLookupComboBox1;
        const int index = combo->findData(line);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal Qt keeps for a choice made by the
        // user, so it is raised by hand.
        emit combo->activated(index);
    }
    // The screen's own editor.
    TF_ProgramacaoOrdemProducaoDetalhe& editor() { return *screen_->F_ProgramacaoOrdemProducaoDetalhe; }

    // The programming screen on the line, with the program current, and its editor opened on
    // the program for change; `look` runs while it shows.
    void openProgram(double line, double program,
                     const std::function<void(TF_ProgramacaoOrdemProducaoDetalhe&)>& look) {
        openScreen(line);
        // B_Altera works on the current record, so the program has to be located before the click.
        // ASSERT_TRUE also requires a function returning void, which is why results are examined
        // in look.
        ASSERT_TRUE(screen_->MainTable.locate(QStringLiteral("ID_TABELA_PCP"), program));
        bool shown = false;
        modal_.expect([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            shown = true;
            look(editor());
            return 0;
        });
        screen_->B_Altera->click();
        // Without this check, a button that opened nothing would let a test pass with look never
        // run.
        EXPECT_TRUE(shown);
    }
    // What another session sees: only committed data.
    static std::string committed(const std::string& sql) {
        auto c = pcp::test::connect();
        return pcp::test::queryValue(c.get(), sql);
    }
    static void picture(QWidget& w, const char* file) {
        // Controls added to a shown screen appear with the next events.
        QApplication::processEvents();
        if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(file)));
    }

    // Lives for the whole test with no message scripted on it here; tests that await a message
    // build their own ScriptedMessages.
    pcp::test::ScriptedMessages unexpected_;
    // Shared by openProgram and the tests; a test may queue a further dialog from inside look, as
    // a search opened from the editor needs.
    pcp::test::ScriptedModal modal_;
    pcp::test::PgConnPtr session_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
    std::unique_ptr<TF_ProgramacaoOrdemProducaoDetalhe> editor_;
    // Owns the record that editor_->MainTable points to after record().
    std::unique_ptr<Query> values_;
};

} // namespace pcp::test
