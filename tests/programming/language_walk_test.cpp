// The programming screen's commands walked in each language the screens speak (1 Portuguese,
// 2 Spanish, 3 English), through their real buttons and grid boxes: switching production entry
// and exit on and off, ending, closing and reopening, and the program editor's input deletion,
// release and undoing. Each step must have the same effect in the database in every language: a
// command that decides from a translated caption silently does nothing in some language.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "program_dialogs/end_date_dialog.h"
#include "program_dialogs/motivo_dialog.h"
#include "program_dialogs/release_permission_dialog.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pcp;
using pcp::test::execSql;
using pcp::test::queryValue;
using platform::i18n::LanguageDispatcher;
using platform::ui::MessageKind;

namespace {

// Company 1, industrialised line 102 that controls its inputs. 3101 is released and never
// started; 3102 is in typing with an input added by hand. SUPERVISOR1 may release and undo.
const char* const kPlant = R"(
    TRUNCATE telva_pcp.historico_horas_tabela_pcp, telva_pcp.item_tabela_pcp_insumo, telva_pcp.item_tabela_pcp,
             telva_pcp.tabela_pcp_encerramento, telva_pcp.producao_automatica, telva_pcp.pre_etiqueta,
             telva_pcp.lote_entrada, telva_pcp.ordem_producao, telva_pcp.tabela_pcp, telva_pcp.tabela_pcp_mae,
             telva_pcp.tabela_pcp_liberacao, telva_pcp.parametro_usuario_liberacao,
             telva_pcp.usuario_linha_producao, telva_pcp.linha_producao_processo, telva_pcp.linha_producao,
             telva_pcp.parametros, telva_rh.funcionario, telva.usuario_empresa, telva_cst.custo_ordem_producao,
             telva_cst.industrial, telva_cst.abate, telva_cst.base_custo, telva_mat.integracao_log,
             telva_mat.integracao_recurso, telva_mat.integracao_api CASCADE;
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorifico Um') ON CONFLICT DO NOTHING;
    INSERT INTO telva.usuario_empresa VALUES ('PLANEJADOR1', 1);
    INSERT INTO telva_pcp.parametros (codigo_empresa, usa_ordem_producao_generica, localiza_materia_prima_desossa)
        VALUES (1, 0, 0);
    INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Insumos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                          permite_fechar_op_elaboracao, valida_data_encerramento_op,
                                          controlar_insumo, codigo_almoxarifado_insumo)
        VALUES (102, 1, 'Industrializados', 1, 'I', 0, 'M', 1, 10);
    INSERT INTO telva_pcp.usuario_linha_producao VALUES ('PLANEJADOR1', 102);
    INSERT INTO telva_rh.funcionario (nome, username, encerrar_ordem_producao) VALUES ('Planejador', 'PLANEJADOR1', 1);
    INSERT INTO telva_pcp.parametro_usuario_liberacao VALUES ('SUPERVISOR1', 'A');
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (1, 1, 'Presunto')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.unidade_medida VALUES ('UN', 'Unidade') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES (500, 'Filme', 'UN')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado, ativa_entrada, ativa_saida,
                                      data_abertura)
        VALUES (3101, 1, 102, current_date, 'A', 1, 'I', 'P', 'Presunto', 1, 0, 0, current_date),
               (3102, 1, 102, current_date, 'A', 2, 'I', 'P', 'Apresuntado', 0, 0, 0, current_date);
    INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, situacao)
        VALUES (3101, 1, 'A'), (3102, 1, 'A');
    INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto,
                                                  codigo_material, origem, codigo_almoxarifado)
        VALUES (99101, 3102, 1, 500, 'M', 10);
)";

// Answers every question Yes; any other message is a failure of the step that showed it.
class Respostas : public platform::ui::MessageService {
public:
    // Registers itself while being constructed and keeps the service it replaced, so a local
    // variable is enough to take over the messages. Such locals must end in the reverse order of
    // their creation, or an outdated service would be put back.
    Respostas() : previous_(platform::ui::setMessageService(this)) {}
    ~Respostas() override { platform::ui::setMessageService(previous_); }
    // A question is recognised by its kind and not by its text, so the answer is the same in the
    // three languages. A warning or an error fails the test but still gets mrOk, which lets the
    // step run to its end.
    int show(const platform::ui::Message& m) override {
        if (m.kind == MessageKind::Confirmation) return platform::ui::mrYes;
        ADD_FAILURE() << "message shown: " << m.text.toStdString();
        return platform::ui::mrOk;
    }

private:
    // Not owned, only put back by the destructor.
    platform::ui::MessageService* previous_;
};

// The dialogs the walk meets: the end date (today), the stop reason (the first one), the
// release permission (SUPERVISOR1, password proved) and the program editor (its steps).
class Dialogos : public platform::ui::ModalRunner {
public:
    // Takes over modal dialogs in the same way as Respostas takes over messages, for as long as
    // the object lives.
    Dialogos() : previous_(platform::ui::setModalRunner(this)) {}
    ~Dialogos() override { platform::ui::setModalRunner(previous_); }
    // Stands in for the modal loop: the dialog is shown without blocking, driven here according to
    // its class, hidden, and its result handed to the caller. The result stays 0 for the program
    // editor and for an unexpected dialog.
    int exec(QDialog& d) override {
        d.show();
        int r = 0;
        if (auto* data = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalheEncerramento*>(&d)) {
            // The date goes in before the exit handler runs. The 1 returned afterwards is fixed
            // here and not read from the dialog.
            data->setDataEncerramento(QDate::currentDate());
            data->B_SairClick();
            r = 1;
        } else if (auto* motivo = dynamic_cast<TF_ControleProducaoMotivo*>(&d)) {
            // Here the confirm button is really clicked and the result read back, so the dialog's
            // own handler decides whether the reason was accepted.
            motivo->cbMotivo->setCurrentIndex(0);
            motivo->B_Confirmar2->click();
            r = motivo->result();
        } else if (auto* permissao =
                       dynamic_cast<TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao*>(&d)) {
            // The name matches the row planted in parametro_usuario_liberacao. Conectou is set
            // directly in place of a login, so no password is needed.
            permissao->Edit1->setText(QStringLiteral("SUPERVISOR1"));
            permissao->Conectou = true;
            r = TFilter5::mrOk;
        } else if (auto* editor = dynamic_cast<TF_ProgramacaoOrdemProducaoDetalhe*>(&d)) {
            // Without a callback the editor just opens and closes. The callback runs while the
            // caller is still waiting inside its click.
            if (noEditor) noEditor(*editor);
        } else {
            ADD_FAILURE() << "unexpected dialog: " << d.metaObject()->className();
        }
        // The callback or a handler may already have closed the dialog, as B_Sair does in the
        // editor, so hiding depends on what is still visible.
        if (d.isVisible()) d.hide();
        return r;
    }
    // Set by the test before it opens the editor. It may capture the test's locals by reference
    // because it runs within the click that opens the editor.
    std::function<void(TF_ProgramacaoOrdemProducaoDetalhe&)> noEditor;

private:
    platform::ui::ModalRunner* previous_;
};

// The parameter is the language number, so the whole fixture, plant included, is built anew for
// each language.
class LanguageWalkTest : public ::testing::TestWithParam<int> {
protected:
    // The order matters: the rows are planted first, the language is in force before the screen is
    // constructed, and the session has its role and company before the screen reads through it.
    void SetUp() override {
        auto admin = pcp::test::connect();
        execSql(admin.get(), kPlant);
        language_.addTranslationSource(LanguageDispatcher::embeddedSource(QStringLiteral("pcp")));
        language_.setActiveLanguage(GetParam());
        // The screen works under the planner's login, apart from the admin connection that planted
        // the rows, so rights and the company filter apply as they do for a user.
        session_ = pcp::test::connect("planejador1");
        execSql(session_.get(), "SET ROLE telva_user; SELECT telva.set_nls_parameters(); "
                                "SELECT telva.pkg_telva__set_empresa(1)");
        db_.attach(session_.get());
        screen_ = std::make_unique<TF_ProgramacaoOrdemProducao>();
        screen_->show();
        // The key is looked up as a double, 102.0. If the line is not offered, the fatal failure
        // in SetUp keeps the test body from running.
        const int index = screen_->DBLookupComboBox1->findData(102.0);
        ASSERT_GE(index, 0);
        screen_->DBLookupComboBox1->setCurrentIndex(index);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand to make the screen load the line.
        emit screen_->DBLookupComboBox1->activated(index);
        // The integration service takes every document.
        auto& i = screen_->integracaoFechamento;
        // Any resource other than OrdemProducao is reported as missing.
        i.recursoExiste = [](const QString&, const QString& recurso) {
            return recurso == QLatin1String("OrdemProducao");
        };
        // Each call leaves one line such as "OP 3101 I", which the test later compares in order.
        // The content of the document is ignored.
        i.postaOrdemProducao = [this](const QString& id, const QString& acao, const QString&) {
            posts_ << QStringLiteral("OP %1 %2").arg(id, acao);
            return QStringLiteral("OK");
        };
        i.postaReclassificacao = [this](const QString& id, const QString& acao, const QString& tipo,
                                        const QString&) {
            posts_ << QStringLiteral("RC %1 %2 %3").arg(id, acao, tipo);
            return QStringLiteral("OK");
        };
    }
    // The screen goes before the connection it reads through. The detach has to be explicit
    // because session_ is declared after db_ and would otherwise be released while db_ still
    // pointed to it. Portuguese is restored for whatever test follows in the process.
    void TearDown() override {
        screen_.reset();
        if (db_.connected()) db_.detach();
        language_.setActiveLanguage(1);
    }

    // A new connection sees only committed rows, so an expectation built on it also proves that
    // the command committed its work.
    static std::string committed(const std::string& sql) {
        auto other = pcp::test::connect();
        return queryValue(other.get(), sql);
    }
    // The columns come back as PostgreSQL's text for a row: 1 and 0 give "(1,0)", a boolean prints
    // as t or f, and a null leaves its place blank, as in "(f,)".
    static std::string program(const char* columns) {
        return committed(std::string("SELECT row(") + columns +
                         ")::text FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 3101");
    }
    // The row is looked up by program number at each call, so a reload or a new order of the grid
    // does not point it at another program.
    QModelIndex cell(double id, const char* field) const {
        auto* grid = screen_->cxGrid2DBBandedTableView1;
        return grid->dataSetModel()->index(screen_->linhaDoPrograma(id),
                                           grid->columnOf(QString::fromLatin1(field)));
    }
    // A click on a box of the industrialised grid, as the grid hands it over.
    void click(double id, const char* field) {
        // The state is read first and its opposite written, so a second click undoes the first.
        // setData must return true, or the click counts as refused.
        const QModelIndex c = cell(id, field);
        ASSERT_TRUE(c.isValid()) << field;
        const bool on = c.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        ASSERT_TRUE(screen_->cxGrid2DBBandedTableView1->dataSetModel()->setData(
            c, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    }
    // The program ticked and current, as the user leaves it before a command.
    void pick(double id) {
        // A pending edit is posted before the dataset moves. The tick is clicked only when
        // missing, because click toggles and a second pick of the same program would untick it.
        auto& q = screen_->MainTable;
        if (q.state() != platform::db::DataSetState::Browse) q.post();
        if (!screen_->marcado(screen_->linhaDoPrograma(id))) click(id, "SELECIONADO");
        ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_PCP"), id));
    }

    LanguageDispatcher language_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    pcp::test::PgConnPtr session_;
    std::unique_ptr<TF_ProgramacaoOrdemProducao> screen_;
    QStringList posts_;
};

// The steps form one chain on program 3101: each starts from the state the one before left in the
// database, so they cannot be reordered or cut out singly. Program 3102 serves the editor part
// alone.
TEST_P(LanguageWalkTest, EveryCommandHasTheSameEffectInEveryLanguage) {
    auto& s = *screen_;
    Respostas respostas;
    Dialogos dialogos;
    // The screen speaks the language: its closing command is captioned in it.
    const QString fechar = QCoreApplication::translate("pcp::TF_ProgramacaoOrdemProducao", "&Fechar");
    EXPECT_EQ(s.B_Fechar->text(), fechar);
    // Portuguese is the source language, so its caption equals the key. For Spanish and English it
    // must differ; with a translation that failed to load, the walk would run in Portuguese three
    // times and prove nothing.
    if (GetParam() != 1) {
        EXPECT_NE(fechar, QStringLiteral("&Fechar"));
    }

    // Production entry and exit, on and off; switching the last one off asks the stop reason.
    const struct {
        const char* box;
        const char* after; // ativa_entrada, ativa_saida
    } switches[] = {{"ATIVA_ENTRADA", "(1,0)"},
                    {"ATIVA_SAIDA", "(1,1)"},
                    {"ATIVA_ENTRADA", "(0,1)"},
                    {"ATIVA_SAIDA", "(0,0)"}};
    // Starting from (0,0), each click flips one flag: (1,0), (1,1), then (0,1) and (0,0). The
    // third still leaves exit on, so the fourth is the one that stops the program.
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.box);
        pick(3101);
        click(3101, sw.box);
        EXPECT_EQ(program("ativa_entrada, ativa_saida"), sw.after);
    }
    // A period of hours still running has no data_fim, so zero means that switching off left none
    // open.
    EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 3101"
                        " AND data_fim IS NULL"),
              "0");

    // Ending, closing, reopening.
    pick(3101);
    // The click opens the end date dialog, where Dialogos enters today. The cast to date in the
    // check drops a time of day.
    s.B_Encerrar->click();
    EXPECT_EQ(program("situacao, data_encerramento::date = current_date"), "(C,t)");
    pick(3101);
    s.B_Fechar->click();
    EXPECT_EQ(program("data_fechamento IS NOT NULL, usuario_fechamento"), "(t,PLANEJADOR1)");
    pick(3101);
    // The same button reopens a closed program: the closing date and the user both return to null,
    // which prints as "(f,)".
    s.B_Fechar->click();
    EXPECT_EQ(program("data_fechamento IS NOT NULL, usuario_fechamento"), "(f,)");
    // The whole list is compared, so an extra post from the switches or the ending, a missing one
    // or a wrong order fails as well.
    EXPECT_EQ(posts_, (QStringList{QStringLiteral("OP 3101 I"), QStringLiteral("OP 3101 D")}));

    // The program editor: an input added by hand deleted, the release and its undoing.
    bool editorShown = false;
    // A failed ASSERT in here leaves just this lambda. The dialog is then still hidden by Dialogos
    // and the test goes on.
    dialogos.noEditor = [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        editorShown = true;
        ASSERT_TRUE(ed.Q_Insumos.locate(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"), 99101.0));
        // The row is counted from another connection while the editor is still open, so the
        // deletion must be committed at once and not on leaving the editor.
        ed.b_excluirInsumo->click();
        EXPECT_EQ(
            committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 3102"),
            "0");
        ed.B_LiberarProgramacao->click();
        EXPECT_EQ(committed("SELECT liberado FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 3102"), "1");
        // The button that released the program now undoes the release, taking liberado from 1 back
        // to 0.
        ed.B_LiberarProgramacao->click();
        EXPECT_EQ(committed("SELECT liberado FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = 3102"), "0");
        // Ordered by its key, the history must read "1,0": one row for the release and one for its
        // undoing, with neither overwritten.
        EXPECT_EQ(committed("SELECT string_agg(liberado::text, ',' ORDER BY id_tabela_pcp_liberacao)"
                            " FROM telva_pcp.tabela_pcp_liberacao WHERE id_tabela_pcp = 3102"),
                  "1,0");
        ed.B_Sair->click();
    };
    ASSERT_TRUE(s.MainTable.locate(QStringLiteral("ID_TABELA_PCP"), 3102.0));
    // Returns after Dialogos has run the callback. The flag is checked because the expectations
    // inside it would be skipped silently if no editor opened.
    s.B_Altera->click();
    EXPECT_TRUE(editorShown);
}

// The function supplies the last part of the test's name, such as Spanish. GoogleTest needs these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalkTest, ::testing::Values(1, 2, 3), [](const auto& info) {
    return std::string(info.param == 1 ? "Portuguese" : info.param == 2 ? "Spanish" : "English");
});

} // namespace
