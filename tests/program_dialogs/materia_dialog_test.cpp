// The raw-material dialog over the program editor: what it shows of a traced raw material, the
// links it writes at once (each committed on its own, or inside the caller's transaction as one
// statement the caller decides on) and the refusals of the slaughter-lot command.
#include "tests/program_editor/editor_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "program_dialogs/materia_dialog.h"
#include "tests/program_dialogs/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Raw material 9498 of program 1001 (product 9481, origin 1), traced reception item 948 of 1000
// kg with another program taking 600; terminals 941 and 942; slaughter lots 941, 942 of line 102
// yesterday.
const char* const kMateria = R"(
    INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('PC', 'PECA')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (948, 948, 'Quartos')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo,
                                   codigo_unidade_medida)
        VALUES (9481, 9481, 'QUARTO TRASEIRO', 948, 1, 'PC') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.procedencia (id_procedencia, descricao, metodo_custo_mp)
        VALUES (1, 'ABATE PROPRIO', 'AB') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (948, 948, 'FORNECEDOR RASTREADO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
                                            utiliza_rastreabilidade_abate, tipo_rastreabilidade)
        VALUES (948, 1, 948, '2026-01-10', 1, 'P') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sif, lote)
        VALUES (948, 948, 948, 'L940') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
                                                 id_recepcao_item_rastreado, peso, quantidade)
        VALUES (948, 948, 9481, 948, 1000, 4) ON CONFLICT DO NOTHING;
    DELETE FROM telva_pcp.lote_entrada;
    INSERT INTO telva_pcp.lote_entrada (codigo_empresa, sequencial_produto, producao, peso, quantidade,
                                        id_item_recepcao_produto, id_rastreio_origem)
        VALUES (1, 9481, 0, 1000, 4, 948, 948);
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
        VALUES (948, 1, 948, 'LOTE MP') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, situacao,
                                      prioridade, origem, operacao, descricao, liberado)
        VALUES (1091, 1, 101, current_date, 'A', 2, 'P', 'P', 'OUTRA', 0);
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, id_procedencia,
                                          quantidade, id_recepcao_produto, id_recepcao_item_rastreado, data_abate,
                                          sif, id_parametro_lote)
        VALUES (9498, 1001, 9481, 1, 500, 948, 948, current_date - 1, 948, 948),
               (9499, 1091, 9481, 1, 600, 948, 948, NULL, 948, 948);
    INSERT INTO telva_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, nome_alias, utiliza_terminal_desossa)
        VALUES (941, 1, 'DESOSSA-01', 1), (942, 1, 'DESOSSA-02', 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao)
        VALUES (948, 1, 102) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data_abate, sequencia,
                                      id_ordem_compra_gado)
        VALUES (941, 1, 1, current_date - 1, 1, 948), (942, 1, 2, current_date - 1, 2, 948) ON CONFLICT DO NOTHING;
    UPDATE telva_pcp.parametros SET controla_producao_terminal = 1, relaciona_recepcao_com_op = 1;
    UPDATE telva.config_telva SET utiliza_rendimento = 0;
    UPDATE telva_pcp.linha_producao SET utiliza_un_medida_insumo_cons = 1, lote_abate_etiqueta = 1
     WHERE id_linha_producao = 101;
)";

const char* const kVinculos =
    "SELECT (SELECT count(*) FROM telva_pcp.ordem_producao_lote WHERE id_ordem_producao = 9498) || '|' || "
    "(SELECT count(*) FROM telva_pcp.ordem_producao_terminal WHERE id_ordem_producao = 9498)";

class MateriaDialogTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kMateria);
    }
    // The editor on program 1001, the dialog opened for change on raw material 9498; `look`
    // runs while it shows.
    void abre(const std::function<void(TF_ProgramacaoOrdemProducaoDetalheMateria&)>& look) {
        openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            ed.PageControl1->setCurrentWidget(ed.TabMateriaPrima);
            ASSERT_TRUE(ed.Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 9498.0));
            bool shown = false;
            modal_.expect([&](QDialog& d) {
                shown = true;
                look(static_cast<TF_ProgramacaoOrdemProducaoDetalheMateria&>(d));
                return 0;
            });
            ed.b_modificaMateria->click();
            EXPECT_TRUE(shown);
            // The line's slaughter-lot rule ticked the program's box on show; it is not kept.
            pcp::test::ScriptedMessages messages;
            messages.expect(MessageKind::Confirmation,
                            QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                            platform::ui::mrNo);
            ed.B_Sair->click();
        });
    }
};

TEST_F(MateriaDialogTest, ATracedRawMaterialShowsItsBalanceAndLinksAreCommittedOneByOne) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        EXPECT_TRUE(d.grbProdutoRastreado->isVisibleTo(&d));
        EXPECT_FALSE(d.edtSif->isEnabled());
        // 1000 received; 600 elsewhere plus this line's 500.
        EXPECT_EQ(d.lblRastreadoRecepcionado->text(), "1.000,000");
        EXPECT_EQ(d.lblRastreadoProgramado->text(), "1.100,000");
        EXPECT_EQ(d.lblRastreadoSaldo->text(), "-100,000");
        EXPECT_EQ(d.lblRastreadoSaldo->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(d.TabLoteAbate->isVisibleTo(&d));
        pcp::test::screenshot(d, "materia_dialog.png");
        // No caller transaction: each link is its own, committed at once.
        d.incluiTerminais({QStringLiteral("941"), QStringLiteral("942")});
        EXPECT_EQ(committed(kVinculos), "0|2");
        EXPECT_EQ(d.Q_Terminal.recordCount(), 2);
    });
}

TEST_F(MateriaDialogTest, InsideTheCallersTransactionLinksWaitForItsDecisionAndAFailureUndoesOnlyThem) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        auto& base = d.MainTable->database();
        // The caller's save is under way.
        d.edtLinhaAbate->setText(QStringLiteral("102"));
        emit d.edtLinhaAbate->editingFinished();
        base.startTransaction();
        d.incluiLotesAbate({QStringLiteral("941"), QStringLiteral("942")});
        EXPECT_TRUE(base.inTransaction());
        EXPECT_EQ(committed(kVinculos), "0|0");
        // One of the terminals does not exist: the statement fails, none of its rows stays and
        // the caller's transaction goes on with the lots.
        pcp::test::ScriptedMessages messages;
        messages.acceptErrors(true);
        EXPECT_FALSE(platform::ui::guarded([&] {
            d.incluiTerminais({QStringLiteral("941"), QStringLiteral("999")});
        }));
        EXPECT_EQ(messages.errorsShown(), 1);
        EXPECT_TRUE(base.inTransaction());
        EXPECT_EQ(d.Q_LoteAbate.recordCount(), 2);
        EXPECT_EQ(d.Q_Terminal.recordCount(), 0);
        // The caller's save fails: the dialog's links go with it.
        base.rollback();
        EXPECT_EQ(committed(kVinculos), "0|0");
    });
}

TEST_F(MateriaDialogTest, AddingSlaughterLotsNeedsALineAndADate) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        pcp::test::ScriptedMessages messages;
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("É Necessário Informar a Linha de Abate para Selecionar os Lotes"));
        EXPECT_FALSE(platform::ui::guarded([&] { d.btnAdicionarLoteAbateClick(); }));
        d.edtLinhaAbate->setText(QStringLiteral("102"));
        emit d.edtLinhaAbate->editingFinished();
        d.MainTable->fieldByName(QStringLiteral("DATA_ABATE")).clear();
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("É Necessário Informar a Data de Abate para Selecionar os Lotes"));
        EXPECT_FALSE(platform::ui::guarded([&] { d.btnAdicionarLoteAbateClick(); }));
        EXPECT_TRUE(messages.allAnswered());
        d.MainTable->cancel();
        EXPECT_EQ(committed(kVinculos), "0|0");
    });
}

} // namespace
