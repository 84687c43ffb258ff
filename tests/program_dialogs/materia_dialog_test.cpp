// The raw-material dialog over the program editor: what it shows of a traced raw material, the
// links it writes at once (each committed on its own, or inside the caller's transaction as one
// statement the caller decides on) and the refusals of the slaughter-lot command.
#include "tests/program_editor/editor_fixture.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_set_model.h"
#include "platform/ui/messages.h"
#include "program_dialogs/materia_dialog.h"
#include "session/u_telva.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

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

// What the fields look up. Products: 9481 of a production line's origin, 9482 raw material of
// program 1001's family 948 (line of another origin), 9483 an input, 9484 without material,
// 9485 of a production line's origin in a group of family 948. Lots 948 (production) and 949
// (leftover); process 948 on line 101; receptions 946 (supplier inspected by SIE, a GTA
// certificate), 947 (plain) and 949 (another company); permitted origins PRP and TER, validated
// on line 101. Leftover 9496 on program 1001 and raw material 9497 on the carcass program 1003.
const char* const kCampos = R"(
    INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'QUILO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
        VALUES (9481, 'QUARTO TRASEIRO', 'PC', 'P'), (9482, 'CARCACA', 'PC', 'P'), (9483, 'SAL', 'KG', 'I'),
               (9485, 'RECORTE', 'KG', 'P') ON CONFLICT DO NOTHING;
    UPDATE telva_ven.linha SET origem = 'P' WHERE sequencial_linha = 948;
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao, origem) VALUES (949, 949, 'Diversos', 'X')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao) VALUES (948, 948, 'TRASEIRO')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (948, 948, 'RECORTES', 948)
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (948, 9482)
        ON CONFLICT DO NOTHING;
    UPDATE telva_ven.produto SET codigo_material = 9481 WHERE sequencial_produto = 9481;
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, ativo,
                                   codigo_unidade_medida, codigo_material, id_grupo)
        VALUES (9482, 9482, 'CARCACA', 949, 1, 'KG', 9482, NULL), (9483, 9483, 'SAL', 949, 1, 'KG', 9483, NULL),
               (9484, 9484, 'SEM MATERIAL', 948, 1, 'PC', NULL, NULL),
               (9485, 9485, 'RECORTE', 948, 1, 'KG', 9485, 948) ON CONFLICT DO NOTHING;
    UPDATE telva_pcp.tabela_pcp SET id_familia = 948 WHERE id_tabela_pcp = 1001;
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, sobra_producao)
        VALUES (949, 1, 949, 'LOTE SOBRA', 1) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.processo (id_processo, descricao) VALUES (948, 'DESOSSA TRASEIRO') ON CONFLICT DO NOTHING;
    INSERT INTO telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia) VALUES (101, 948, 1);
    INSERT INTO telva_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorifico Dois') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome)
        VALUES (946, 946, 'FRIGORIFICO INSPECIONADO'), (947, 947, 'FORNECEDOR SIMPLES') ON CONFLICT DO NOTHING;
    INSERT INTO telva_mat.fornecedor (id_entidade, sif, orgao_sanitario) VALUES (946, 77, 'SIE') ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
                                            tipo_certificado, certificado_sanitario)
        VALUES (946, 1, 946, '2026-01-08', 'GTA', 'G-1'), (947, 1, 947, '2026-01-09', NULL, NULL),
               (949, 2, 947, '2026-01-09', NULL, NULL) ON CONFLICT DO NOTHING;
    INSERT INTO telva_pec.destino_abate (id_destino_abate, sigla, descricao, ativo, tipo_destino, prioridade)
        VALUES (948, 'PRP', 'PROPRIA', 1, 'P', 1), (949, 'TER', 'TERCEIROS', 1, 'P', 2) ON CONFLICT DO NOTHING;
    UPDATE telva_pcp.linha_producao SET ativar_validacao_procedencia = 1 WHERE id_linha_producao = 101;
    INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, id_procedencia,
                                          quantidade, sobra, id_parametro_lote)
        VALUES (9496, 1001, 9481, 1, 50, 1, 949), (9497, 1003, 9481, 1, 10, 0, NULL);
)";

// Reads as lots, then terminals, both linked to raw material 9498: "0|2" means no slaughter lot
// and two terminals. The tests pass it to committed(), so rows still waiting in the dialog's open
// transaction do not count.
const char* const kVinculos =
    "SELECT (SELECT count(*) FROM telva_pcp.ordem_producao_lote WHERE id_ordem_producao = 9498) || '|' || "
    "(SELECT count(*) FROM telva_pcp.ordem_producao_terminal WHERE id_ordem_producao = 9498)";

// Opens the dialog the way a user does, from the editor's tabs and buttons, and scripts the modal
// windows beforehand. A test hands abre() its body, which runs while the dialog is showing; a body
// that opens a search registers it with search() before pressing the button. valor() and escreve()
// reach the line's fields directly, past the edit widgets.
class MateriaDialogTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        admin(kMateria);
        admin(kCampos);
    }
    using Look = std::function<void(TF_ProgramacaoOrdemProducaoDetalheMateria&)>;
    // The editor on program 1001, the dialog opened for change on raw material 9498; `look`
    // runs while it shows.
    void abre(const Look& look) { abre(101, 1001, 9498, false, look); }
    // The dialog on raw material `op` of `program` (on `line`), from the leftover tab when
    // `sobra`.
    void abre(double line, double program, double op, bool sobra, const Look& look) {
        // The work on the editor sits in this callback, from choosing the row to leaving with
        // B_Sair, because the editor reference is handed to the callback.
        openProgram(line, program, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            ed.PageControl1->setCurrentWidget(sobra ? ed.TabSobra : ed.TabMateriaPrima);
            // A failed ASSERT leaves just this lambda, so the dialog is not opened on the wrong
            // row; the calling test itself carries on after openProgram returns.
            ASSERT_TRUE(ed.Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), op));
            bool shown = false;
            // Registered before the click further down, because the dialog is modal: the click
            // does not come back until the dialog has closed, and the handler has to be waiting by
            // then. `shown` and `look` are still alive at that point, so capturing them by
            // reference holds.
            modal_.expect([&](QDialog& d) {
                shown = true;
                look(static_cast<TF_ProgramacaoOrdemProducaoDetalheMateria&>(d));
                return 0;
            });
            (sobra ? ed.btnAlteraSobra : ed.b_modificaMateria)->click();
            // Without this, a button that opened nothing would let the test pass, since none of
            // the expectations inside `look` would have run.
            EXPECT_TRUE(shown);
            // The line's slaughter-lot rule ticked the program's box on show; it is not kept.
            pcp::test::ScriptedMessages messages;
            // The question is scripted just when the program's row really has changes. A message
            // expected but not asked, or asked but not expected, would otherwise disturb the cases
            // where the box was not ticked.
            if (DataSetAlterado(ed.MainTable))
                messages.expect(MessageKind::Confirmation,
                                QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                                platform::ui::mrNo);
            // `messages` must still be in scope here, as the question comes up during this click.
            ed.B_Sair->click();
        });
    }
    // The next search shows: its first column's values are kept in `offered`, and the row whose
    // first column is `choose` is chosen (nothing is chosen when it is null).
    void search(QStringList& offered, const QVariant& choose = {}) {
        // `offered` is held by reference and filled later, when the search shows, so the caller's
        // list has to outlive the click. `choose` is copied, because the default argument is a
        // temporary that is gone by then.
        modal_.expect([&offered, choose](QDialog& dialog) {
            auto& s = static_cast<SearchDialogBase&>(dialog);
            Query& q = s.query();
            offered.clear();
            // Record numbers start at 1 while valueAt() counts rows from 0, which leaves 0 free to
            // mean "not found". With 9481, 9482, 9483 offered and 9483 to choose, the match is at
            // r = 2 and found becomes 3. The loop goes on after a match, since `offered` needs the
            // remaining rows too; if a value came twice, the last row would win.
            int found = 0;
            for (int r = 0; r < q.recordCount(); ++r) {
                offered << q.valueAt(r, 0).toString();
                if (!choose.isNull() && q.valueAt(r, 0).toString() == choose.toString()) found = r + 1;
            }
            // A value that was to be chosen but is not offered also ends here as a cancel; the
            // test then notices it by the field that stayed unfilled.
            if (found == 0) return SearchDialogBase::mrCancel;
            q.setRecNo(found);
            return SearchDialogBase::mrOk;
        });
    }
    // The line's value (null as an invalid QVariant).
    static QVariant valor(TF_ProgramacaoOrdemProducaoDetalheMateria& d, const char* field) {
        // Fields are named by their column; the reference is to the dataset's own field, so the
        // value read is that of the current row, including changes not yet saved.
        const platform::db::Field& f = d.MainTable->fieldByName(QString::fromLatin1(field));
        // Turning null into an invalid QVariant lets the tests ask isValid() for "was cleared" and
        // compare an expected QVariant() directly, without confusing an empty field with 0 or an
        // empty text.
        return f.isNull() ? QVariant() : f.value();
    }
    // Puts the value into the field without going through the edit widget, so the widget's check
    // has not run yet; the tests start it afterwards with commitEdit(), an exit handler or the
    // save button. An invalid QVariant is passed to empty the field.
    static void escreve(TF_ProgramacaoOrdemProducaoDetalheMateria& d, const char* field, const QVariant& v) {
        d.MainTable->fieldByName(QString::fromLatin1(field)).setValue(v);
    }
};

// Of the values offered, those of this test's rows.
QStringList deste(const QStringList& offered, const QStringList& mine) {
    // Searches may also offer rows that come from the shared plant data, so whole lists cannot be
    // compared. Offered 1, 9481, 9482 with 9481 and 9482 in `mine` gives 9481, 9482. The order of
    // the offer is kept, so comparing the result also checks the order of the rows.
    QStringList out;
    for (const QString& v : offered)
        if (mine.contains(v)) out << v;
    return out;
}

// The balance is received minus programmed: 1000 - (600 + 500) = -100. The 600 belong to order
// 9499 of program 1091, so other programs drawing on the same traced item count as well.
TEST_F(MateriaDialogTest, ATracedRawMaterialShowsItsBalanceAndLinksAreCommittedOneByOne) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        EXPECT_TRUE(d.grbProdutoRastreado->isVisibleTo(&d));
        // The line's reception is traced, and then the SIF comes from the traced item and cannot
        // be typed.
        EXPECT_FALSE(d.edtSif->isEnabled());
        // 1000 received; 600 elsewhere plus this line's 500.
        EXPECT_EQ(d.lblRastreadoRecepcionado->text(), "1.000,000");
        // The texts carry three decimals, with a point for thousands and a comma for decimals, so
        // these comparisons check the format along with the sum.
        EXPECT_EQ(d.lblRastreadoProgramado->text(), "1.100,000");
        EXPECT_EQ(d.lblRastreadoSaldo->text(), "-100,000");
        // A negative balance is marked by colour as well as by sign; more has been programmed than
        // was received.
        EXPECT_EQ(d.lblRastreadoSaldo->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(d.TabLoteAbate->isVisibleTo(&d));
        // No caller transaction: each link is its own, committed at once.
        d.incluiTerminais({QStringLiteral("941"), QStringLiteral("942")});
        // Nothing has been saved in the dialog at this point, yet both links are already visible
        // outside it, and the lot count stays 0 because the two kinds of link are written
        // separately.
        EXPECT_EQ(committed(kVinculos), "0|2");
        // The dialog's own list was read again after the insert, so it shows the two terminals
        // without being reopened.
        EXPECT_EQ(d.Q_Terminal.recordCount(), 2);
    });
}

// The dialog has to notice that a transaction is already open and leave both commit and rollback
// to whoever started it. A failing statement may undo its own rows but must not take the lots
// linked before it.
TEST_F(MateriaDialogTest, InsideTheCallersTransactionLinksWaitForItsDecisionAndAFailureUndoesOnlyThem) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        // The same database object the dialog writes through, so a transaction started here is the
        // one the dialog finds open.
        auto& base = d.MainTable->database();
        // The caller's save is under way.
        d.edtLinhaAbate->setText(QStringLiteral("102"));
        emit d.edtLinhaAbate->editingFinished();
        // Started after the line has been set, so that nothing but the two batches of links falls
        // inside it.
        base.startTransaction();
        d.incluiLotesAbate({QStringLiteral("941"), QStringLiteral("942")});
        // Still open after the lots: had the dialog committed here, the rollback at the end could
        // no longer remove them.
        EXPECT_TRUE(base.inTransaction());
        // The two lots are written but not committed, so a reader outside the transaction finds
        // neither; that they do exist inside it is checked further down through Q_LoteAbate.
        EXPECT_EQ(committed(kVinculos), "0|0");
        // One of the terminals does not exist: the statement fails, none of its rows stays and
        // the caller's transaction goes on with the lots.
        pcp::test::ScriptedMessages messages;
        // Lets the database error be shown and counted instead of requiring its exact wording.
        messages.acceptErrors(true);
        // guarded() gives false when the action was broken off by an error or an abort, and keeps
        // the exception from leaving the test body.
        EXPECT_FALSE(platform::ui::guarded([&] {
            d.incluiTerminais({QStringLiteral("941"), QStringLiteral("999")});
        }));
        // One message for the whole batch, not one for each terminal.
        EXPECT_EQ(messages.errorsShown(), 1);
        // In PostgreSQL a failed statement normally blocks its transaction until a rollback. That
        // the transaction is usable afterwards, as the next two reads show, means the failure was
        // confined to the terminals' part.
        EXPECT_TRUE(base.inTransaction());
        // The lots written before the failure are still there.
        EXPECT_EQ(d.Q_LoteAbate.recordCount(), 2);
        // Terminal 941 exists and could have been linked, but it was sent together with 999, so it
        // is undone with it.
        EXPECT_EQ(d.Q_Terminal.recordCount(), 0);
        // The caller's save fails: the dialog's links go with it.
        base.rollback();
        // Zero lots as well: the rollback reaches rows the dialog had reported as linked, which is
        // the price of leaving the decision to the caller.
        EXPECT_EQ(committed(kVinculos), "0|0");
    });
}

// The row already has a slaughter day (yesterday) but no line is filled in, so the first click can
// stumble over the line alone. Then the line is given and the day removed, which isolates the
// second refusal.
TEST_F(MateriaDialogTest, AddingSlaughterLotsNeedsALineAndADate) {
    abre([&](TF_ProgramacaoOrdemProducaoDetalheMateria& d) {
        pcp::test::ScriptedMessages messages;
        // Scripted before the click, because the warning comes up while the handler is running.
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("É Necessário Informar a Linha de Abate para Selecionar os Lotes"));
        // The refusal ends in an abort, not a plain return; guarded() turns it into false. The
        // handler is called directly so that the abort reaches guarded() instead of passing
        // through the button's signal.
        EXPECT_FALSE(platform::ui::guarded([&] { d.btnAdicionarLoteAbateClick(); }));
        d.edtLinhaAbate->setText(QStringLiteral("102"));
        emit d.edtLinhaAbate->editingFinished();
        // Clearing the day changes the row in memory, which is why the change has to be cancelled
        // at the end.
        d.MainTable->fieldByName(QStringLiteral("DATA_ABATE")).clear();
        messages.expect(MessageKind::Warning,
                        QString::fromUtf8("É Necessário Informar a Data de Abate para Selecionar os Lotes"));
        EXPECT_FALSE(platform::ui::guarded([&] { d.btnAdicionarLoteAbateClick(); }));
        // Both warnings were really shown, in the order in which they were scripted.
        EXPECT_TRUE(messages.allAnswered());
        // Drops the cleared day, so that closing the dialog has no unsaved change to deal with.
        d.MainTable->cancel();
        // Neither refused click left a link behind.
        EXPECT_EQ(committed(kVinculos), "0|0");
    });
}

using Materia = TF_ProgramacaoOrdemProducaoDetalheMateria;
using Campo = platform::ui::DBEdit* Materia::*;

// Leaving a field with a value it refuses: the message, whether the focus is kept, what is
// cleared and what stays.
TEST_F(MateriaDialogTest, EachFieldRefusesWhatItCannotTakeWithItsMessage) {
    // `valores` are written first, `campo` is the field then left, and `recusa` says whether
    // leaving is refused, that is, whether commitEdit() gives false. Fields in `limpos` must be
    // null afterwards and those in `mantidos` must hold what they held just before. A message and
    // a refusal are separate things, so they have separate members.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, QVariant>> valores;
        Campo campo;
        MessageKind tipo;
        const char* mensagem;
        bool recusa;
        std::vector<const char*> limpos;
        std::vector<const char*> mantidos;
    };
    // Six of the eight cases keep the focus. The last two, the unknown traced item and the unknown
    // process, show their message but let the user leave: the typed number stays and just the
    // descriptions belonging to it are cleared. In the two slaughter-lot cases nothing is cleared,
    // since what is wrong is a missing neighbour and not the lot number itself.
    const Caso casos[] = {
        {"product of no yield family",
         {{"CODIGO_PRODUTO", 9484.0}},
         &Materia::edtProduto,
         MessageKind::Error,
         "Produto não cadastrado para a familia de rendimento! Verifique os Parâmetros do "
         "Rendimento(Matéria-Prima).",
         true,
         {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA"},
         {}},
        {"lot of no parameter",
         {{"NUMERO_LOTE_PRODUCAO", 9999.0}},
         &Materia::edtLote,
         MessageKind::Warning,
         "Lote não Cadastrado!",
         true,
         {"NUMERO_LOTE_PRODUCAO", "DESCRICAO_LOTE", "ID_PARAMETRO_LOTE"},
         {}},
        {"slaughter lot without a day",
         {{"NUMERO_LOTE", 1.0}, {"DATA_ABATE", QVariant()}, {"ID_LINHA_PRODUCAO_ABATE", 102.0}},
         &Materia::DBEditLoteAbate,
         MessageKind::Warning,
         "Atenção, informe a data do Abate!",
         true,
         {},
         {"NUMERO_LOTE", "ID_LINHA_PRODUCAO_ABATE"}},
        {"slaughter lot without a slaughter line",
         {{"NUMERO_LOTE", 1.0}, {"ID_LINHA_PRODUCAO_ABATE", QVariant()}},
         &Materia::DBEditLoteAbate,
         MessageKind::Warning,
         "Atenção, informe a Linha Produção Abate!",
         true,
         {},
         {"NUMERO_LOTE", "DATA_ABATE"}},
        {"another company's reception",
         {{"ID_RECEPCAO_PRODUTO", 949.0}, {"NOME_FORNECEDOR", QStringLiteral("X")}},
         &Materia::DBEdit6,
         MessageKind::Warning,
         "Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!",
         true,
         {"NOME_FORNECEDOR", "PECUARISTA_GRID"},
         {"ID_RECEPCAO_PRODUTO"}},
        {"traced item without a product",
         {{"CODIGO_PRODUTO", QVariant()}},
         &Materia::edtRastreamento,
         MessageKind::Warning,
         "Atenção! Informe o produto.",
         true,
         {},
         {"ID_RECEPCAO_ITEM_RASTREADO", "LOTE_RASTREADO"}},
        {"traced item not of the reception and product",
         {{"ID_RECEPCAO_ITEM_RASTREADO", 9999.0}},
         &Materia::edtRastreamento,
         MessageKind::Error,
         "ID Rastreamento não encontrado no Sistema para essa Recepção e Produto informado! Verifique.",
         false,
         {"CODIGO_PRODUTO_RASTREADO", "DESCRICAO_PRODUTO_RASTREADO", "SIF_RASTREADO", "LOTE_RASTREADO",
          "DATA_PRODUCAO_RASTREADO", "DATA_VALIDADE_RASTREADO", "NUMERO_CERTIFICADO"},
         {"ID_RECEPCAO_ITEM_RASTREADO"}},
        {"process not of the program's line",
         {{"ID_PROCESSO", 9999.0}, {"DESCRICAO_PROCESSO", QStringLiteral("X")}},
         &Materia::edtProcesso,
         MessageKind::Warning,
         "ATENÇÃO! Processo não localizado. Por favor verifique.",
         false,
         {"DESCRICAO_PROCESSO"},
         {"ID_PROCESSO"}},
    };
    // One dialog serves all the cases, so each has to start from the stored row again.
    abre([&](Materia& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // cancel() throws away what the previous case wrote and edit() opens the stored row
            // afresh. Without the pair, the product emptied in the traced-item case would still be
            // missing in the next one and bring up the wrong message.
            d.MainTable->cancel();
            d.MainTable->edit();
            // What a traced line shows before the change, so that clearing is seen.
            escreve(d, "LOTE_RASTREADO", QStringLiteral("L940"));
            // Written before the case's own values, so a case may override them.
            escreve(d, "CODIGO_PRODUTO_RASTREADO", 9481.0);
            escreve(d, "NUMERO_CERTIFICADO", QStringLiteral("C-1"));
            // The order inside `valores` is the order of writing. An entry of QVariant() empties a
            // field the stored row has, such as DATA_ABATE in the case without a day.
            for (const auto& [campo, v] : c.valores)
                escreve(d, campo, v);
            // Keyed by std::string because a map of const char* would compare addresses and not
            // names. The values are taken after the case's writes and before the field is left, so
            // "kept" means unchanged by the check.
            std::map<std::string, QVariant> antes;
            for (const char* f : c.mantidos)
                antes[f] = valor(d, f);
            // A new script for each case, so a message left over from one cannot satisfy the next.
            pcp::test::ScriptedMessages messages;
            messages.expect(c.tipo, QString::fromUtf8(c.mensagem));
            // `campo` is a pointer to a member that is itself a pointer, hence (d.*c.campo)->.
            // commitEdit() runs the same check as leaving the field, without depending on real
            // focus changes.
            EXPECT_EQ((d.*c.campo)->commitEdit(), !c.recusa);
            EXPECT_TRUE(messages.allAnswered());
            for (const char* f : c.limpos)
                EXPECT_FALSE(valor(d, f).isValid()) << f;
            // A field that was null before must still be null; the comparison covers that too, as
            // both sides are then invalid.
            for (const char* f : c.mantidos)
                EXPECT_EQ(valor(d, f), antes[f]) << f;
            // The reception's warning has a title of its own, so the title is looked at for this
            // field alone.
            if (c.campo == &Materia::DBEdit6) {
                EXPECT_EQ(messages.shown().back().title, QString::fromUtf8("Atenção"));
            }
        }
        d.MainTable->cancel();
    });
    // None of the cases was saved, so the stored order still has its reception 948 and its 500 kg.
    EXPECT_EQ(committed("SELECT id_recepcao_produto || '|' || quantidade::int FROM telva_pcp.ordem_producao "
                        "WHERE id_ordem_producao = 9498"),
              "948|500");
}

// The product search offers, for a carcass line, every product with a material; for other
// lines the raw materials of the program's family and the products of the production lines'
// origins, those only of the family's groups when yield is used. The choice is checked and
// described at once.
TEST_F(MateriaDialogTest, TheProductSearchOffersWhatTheProgramsLineMayConsume) {
    // Product 9484 is listed so that its absence from the offers is really checked: it has no
    // material, and deste() would hide it if it were not named here.
    const QStringList nossos{"9481", "9482", "9483", "9484", "9485"};
    // `linha` and `programa` choose the editor to open and `materia` the row to change.
    // `rendimento` is the yield setting, `oferecidos` the products expected in order, and
    // `escolha` the one picked, whose description must follow.
    struct Caso {
        const char* nome;
        double linha, programa, materia;
        int rendimento;
        QStringList oferecidos;
        const char* escolha;
        const char* descricao;
    };
    const Caso casos[] = {
        {"carcass line", 103, 1003, 9497, 0, {"9481", "9482", "9483", "9485"}, "9483", "SAL"},
        {"deboning line", 101, 1001, 9498, 0, {"9481", "9482", "9485"}, "9482", "CARCACA"},
        {"deboning line with yield", 101, 1001, 9498, 1, {"9482", "9485"}, "9485", "RECORTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written for both values, not just when yield is on, so a case does not depend on the one
        // before it, and done before the editor opens.
        admin(c.rendimento ? "UPDATE telva.config_telva SET utiliza_rendimento = 1"
                           : "UPDATE telva.config_telva SET utiliza_rendimento = 0");
        abre(c.linha, c.programa, c.materia, false, [&](Materia& d) {
            QStringList oferecidos;
            // Has to come before the click, which opens the search and waits for it.
            search(oferecidos, QString::fromLatin1(c.escolha));
            d.btnProduto->click();
            EXPECT_EQ(deste(oferecidos, nossos), c.oferecidos);
            // Compared as numbers, since the search gives the code as text and the field holds a
            // number.
            EXPECT_EQ(valor(d, "CODIGO_PRODUTO").toDouble(), QString::fromLatin1(c.escolha).toDouble());
            EXPECT_EQ(valor(d, "DESCRICAO_PRODUTO").toString(), QString::fromLatin1(c.descricao));
            // The three products picked are all measured in KG, while the row's own product 9481
            // is in PC, so this shows that the unit was replaced along with the code.
            EXPECT_EQ(valor(d, "CODIGO_UNIDADE_MEDIDA").toString(), QStringLiteral("KG"));
            // The choice has changed the row; cancelling keeps the order as seeded for the next
            // case, which opens 9498 again.
            d.MainTable->cancel();
        });
    }
}

// Leftovers take leftover lots only, in the search and in the field; a raw material takes the
// others only.
TEST_F(MateriaDialogTest, LeftoversTakeLeftoverLotsOnly) {
    // `materia` and `sobra` choose the row and the tab it is opened from. `oferecido` is the one
    // lot the search may show, `aceito` and `recusado` are the lot numbers typed into the field.
    struct Caso {
        const char* nome;
        double materia;
        bool sobra;
        const char* oferecido;
        double aceito, recusado;
        const char* descricao;
    };
    // The two rows mirror each other: the lot one kind accepts is the lot the other refuses, so a
    // filter that let everything through, or nothing, would fail in both.
    const Caso casos[] = {
        {"leftover", 9496, true, "949", 949, 948, "LOTE SOBRA"},
        {"raw material", 9498, false, "948", 948, 949, "LOTE MP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(101, 1001, c.materia, c.sobra, [&](Materia& d) {
            // A null SOBRA would read as 0 here as well, because an invalid QVariant converts to
            // 0.
            EXPECT_EQ(valor(d, "SOBRA").toDouble(), c.sobra ? 1 : 0);
            // A leftover does not come from a reception, so the panel for it is hidden.
            EXPECT_EQ(d.pnlRecepcaoProduto->isVisibleTo(&d), !c.sobra);
            QStringList oferecidos;
            // No value to choose, so the search is cancelled and the lot field stays as it was for
            // the steps that follow.
            search(oferecidos);
            d.b_lote->click();
            EXPECT_EQ(deste(oferecidos, {"948", "949"}), QStringList{QString::fromLatin1(c.oferecido)});
            pcp::test::ScriptedMessages messages;
            // Writing the refused lot shows no message by itself; the warning is scripted after it
            // and comes when the field is left.
            escreve(d, "NUMERO_LOTE_PRODUCAO", c.recusado);
            messages.expect(MessageKind::Warning, QString::fromUtf8("Lote não Cadastrado!"));
            // Lot 949 does exist, but for a raw material it is reported with the same message as
            // an unknown one, and the number is cleared.
            EXPECT_FALSE(d.edtLote->commitEdit());
            EXPECT_FALSE(valor(d, "NUMERO_LOTE_PRODUCAO").isValid());
            // Tried right after the refusal, to show that the field recovers and fills in the
            // description and the id again.
            escreve(d, "NUMERO_LOTE_PRODUCAO", c.aceito);
            EXPECT_TRUE(d.edtLote->commitEdit());
            EXPECT_EQ(valor(d, "DESCRICAO_LOTE").toString(), QString::fromLatin1(c.descricao));
            // The accepted number can be compared with the id because these lots were seeded with
            // the same value for both: 948 and 948, 949 and 949.
            EXPECT_EQ(valor(d, "ID_PARAMETRO_LOTE").toDouble(), c.aceito);
            EXPECT_TRUE(messages.allAnswered());
            d.MainTable->cancel();
        });
    }
}

// What a reception locks: a traced one takes SIF and certificate from the traced item and asks
// for it; one whose supplier is inspected takes its SIF and still offers traceability; a plain
// one leaves SIF open and drops the traced item.
TEST_F(MateriaDialogTest, AReceptionLocksWhatItsInspectionAndTraceabilityDecide) {
    // `recepcao` and `rastreado` are what is written before leaving the field. The labels and the
    // four flags are the state expected of the controls; `rastreadoDepois` is the traced item that
    // remains and `certificado` the certificate, which is compared just for the receptions without
    // a traced group.
    struct Caso {
        const char* nome;
        double recepcao;
        QVariant rastreado;
        const char* rotuloSif;
        const char* rotuloCertificado;
        bool sifLivre, certificadoLivre, rastreioLivre, grupoRastreado;
        QVariant rastreadoDepois;
        QVariant certificado;
    };
    // The labels follow the reception: supplier 946 is inspected by SIE and its reception carries
    // a GTA, so both names replace the defaults. The plain reception starts with traced item 948
    // still on the row, left from another reception, and must lose it. The order matters too:
    // plain comes after the locked ones, so fields that stayed locked would show.
    const Caso casos[] = {
        {"traced", 948, 948.0, "SIF", "Número Certificado", false, false, true, true, 948.0, QVariant()},
        {"inspected supplier", 946, QVariant(), "SIE", "GTA", false, false, true, false, QVariant(), "G-1"},
        {"plain", 947, 948.0, "SIF", "Número Certificado", true, true, false, false, QVariant(), QVariant()},
    };
    abre([&](Materia& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Back to the stored row, so the fields written for the previous reception do not
            // carry over.
            d.MainTable->cancel();
            d.MainTable->edit();
            escreve(d, "ID_RECEPCAO_PRODUTO", c.recepcao);
            escreve(d, "ID_RECEPCAO_ITEM_RASTREADO", c.rastreado);
            // Emptied first, so that "G-1" afterwards can have come from reception 946 alone.
            escreve(d, "NUMERO_CERTIFICADO", QVariant());
            // Leaving the reception field is what looks up the reception and sets labels, locks
            // and traced item together.
            EXPECT_TRUE(d.DBEdit6->commitEdit());
            EXPECT_EQ(d.lblSif->text(), QString::fromLatin1(c.rotuloSif));
            EXPECT_EQ(d.lblTipoCertificado->text(), QString::fromUtf8(c.rotuloCertificado));
            EXPECT_EQ(d.edtSif->isEnabled(), c.sifLivre);
            EXPECT_EQ(d.edtNumeroCertificado->isEnabled(), c.certificadoLivre);
            EXPECT_EQ(d.edtRastreamento->isEnabled(), c.rastreioLivre);
            // The field and its search button must agree; a live button beside a locked field
            // would still let an item be picked.
            EXPECT_EQ(d.btnRastreamento->isEnabled(), c.rastreioLivre);
            EXPECT_EQ(d.grbProdutoRastreado->isVisibleTo(&d), c.grupoRastreado);
            EXPECT_EQ(valor(d, "ID_RECEPCAO_ITEM_RASTREADO"), c.rastreadoDepois);
            if (c.grupoRastreado) {
                // The traced item's SIF and lot, and its balance.
                EXPECT_EQ(valor(d, "SIF").toDouble(), 948);
                EXPECT_EQ(valor(d, "LOTE_RASTREADO").toString(), QStringLiteral("L940"));
                EXPECT_EQ(d.lblRastreadoSaldo->text(), QStringLiteral("-100,000"));
            } else {
                // For the plain reception the certificate stays empty but can be typed, as its
                // field is open.
                EXPECT_EQ(valor(d, "NUMERO_CERTIFICADO"), c.certificado);
            }
        }
        // The traced items offered: those of the reception and product with a balance left.
        d.MainTable->cancel();
        d.MainTable->edit();
        // The last case left the traced item's button disabled for the plain reception. Leaving
        // the reception field on the stored row, which has 948, enables it again; otherwise the
        // click below would do nothing.
        EXPECT_TRUE(d.DBEdit6->commitEdit());
        QStringList oferecidos;
        search(oferecidos, QStringLiteral("948"));
        d.btnRastreamento->click();
        // Compared without deste(), so this is the complete offer: one item. It is offered
        // although the dialog showed -100,000 for it, so that label is not a measure of what the
        // search will list.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("948")});
        EXPECT_EQ(valor(d, "ID_RECEPCAO_ITEM_RASTREADO").toDouble(), 948);
        d.MainTable->cancel();
    });
}

// A permitted origin ticked in the grid is linked at once, unticked unlinked at once, as
// another session sees; the line is saved first, and cancelling the dialog afterwards undoes
// neither.
TEST_F(MateriaDialogTest, APermittedOriginTickedInTheGridIsLinkedAtOnceAndStaysAfterCancel) {
    // Gives the linked origins in alphabetical order, as in "PRP,TER". string_agg over no rows is
    // null, which COALESCE turns into "-".
    const char* links = "SELECT COALESCE(string_agg(d.sigla, ',' ORDER BY d.sigla), '-') "
                        "FROM telva_pcp.ordem_producao_procedencia p "
                        "JOIN telva_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                        "WHERE p.id_ordem_producao = 9498";
    abre([&](Materia& d) {
        ASSERT_TRUE(d.PGC_Procedencias->isTabVisible(1));
        auto* model = d.CXG_Procedencias->dataSetModel();
        // Ticks through the grid's model, as a click on the box would, and not through the query,
        // so the dialog's reaction to the grid is what gets exercised.
        const auto tick = [&](const char* sigla, bool on) {
            ASSERT_TRUE(d.Q_Procedencias.locate(QStringLiteral("SIGLA"), QString::fromLatin1(sigla)));
            // recNo() counts from 1 and model rows from 0: the second origin has record number 2
            // and row 1. Column 0 holds the box.
            const QModelIndex cell = model->index(d.Q_Procedencias.recNo() - 1, 0);
            // setData() on a model does not look at the flags by itself, so a box the user could
            // not click is ruled out here first.
            ASSERT_TRUE(model->flags(cell) & Qt::ItemIsUserCheckable);
            EXPECT_TRUE(model->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
        };
        // Locates the origin anew, as the current row may have moved after a tick. EXPECT is used
        // because this lambda returns a value and ASSERT needs one returning void.
        const auto shown = [&](const char* sigla) {
            EXPECT_TRUE(d.Q_Procedencias.locate(QStringLiteral("SIGLA"), QString::fromLatin1(sigla)));
            return d.Q_Procedencias.fieldByName(QStringLiteral("SELECIONADO")).asFloat() == 1;
        };
        d.MainTable->edit();
        // Left unsaved on purpose: the first tick has to save it before it can link anything.
        escreve(d, "QUANTIDADE", 450.0);
        tick("PRP", true);
        EXPECT_EQ(committed(links), "PRP");
        // The grid must show the tick as well; the link in the database alone would leave the user
        // looking at an empty box.
        EXPECT_TRUE(shown("PRP"));
        tick("TER", true);
        EXPECT_EQ(committed(links), "PRP,TER");
        // Removes one link and must leave the other, so an unlink that went by the order alone
        // would show up as "-".
        tick("PRP", false);
        EXPECT_EQ(committed(links), "TER");
        EXPECT_FALSE(shown("PRP"));
        // The line was saved before the first link.
        EXPECT_EQ(
            committed("SELECT quantidade::int FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9498"),
            "450");
        // Leaving without saving a later change.
        escreve(d, "QUANTIDADE", 999.0);
        pcp::test::ScriptedMessages messages;
        // The later change to 999 makes the dialog ask on leaving, and the answer is no. The
        // question must not be missing, hence the check that it was answered.
        messages.expect(MessageKind::Confirmation,
                        QString::fromUtf8("Dados alterados. Deseja gravar o registro?"), platform::ui::mrNo);
        d.B_Sair->click();
        EXPECT_TRUE(messages.allAnswered());
    });
    // Read after both dialog and editor have closed, so a rollback on the way out would be
    // noticed.
    EXPECT_EQ(committed(links), "TER");
    EXPECT_EQ(
        committed("SELECT quantidade::int FROM telva_pcp.ordem_producao WHERE id_ordem_producao = 9498"),
        "450");
}

// F3 in a look-up field opens its search.
// "Same product, same slaughter lot": the duplicate is judged on the lot being written, through
// the dialog's "&Grava". Raw material 9495 of the same product holds lot 2 (942) of line 102.
TEST_F(MateriaDialogTest, TheSameProductIsRefusedOnTheSlaughterLotBeingWritten) {
    // With `porLote` at 1 the same product may appear twice in a program provided the slaughter
    // lots differ; at 0 the product alone decides.
    struct Caso {
        const char* nome;
        double porLote;     // IMPRIME_LOTE_ABATE_TESTEIRA
        double op;          // the row changed, 0 for a new one
        QVariant loteAntes; // the row's stored lot
        double loteNovo;    // the lot number typed
        bool recusa;
    };
    // Lot number 1 is id 941 and number 2 is 942, the lot held by row 9495. In the second case
    // 9498 starts on 942, already a duplicate, and moves to 941: judged on the stored lot it would
    // be refused, judged on the new one it passes. The first case is the reverse. In the last case
    // lot 1 is free, yet the row is refused because lots do not count.
    const Caso casos[] = {
        {"changed to the other row's lot", 1, 9498, 941.0, 2, true},
        {"changed from a duplicate to a lot of its own", 1, 9498, 942.0, 1, false},
        {"new row with the other row's lot", 1, 0, {}, 2, true},
        {"new row with a lot of its own", 1, 0, {}, 1, false},
        {"by product only, a new row of the same product", 0, 0, {}, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Earlier cases may have saved a row or moved 9498 to another lot, so the data is laid
        // down again for each case, plant first, then the two scripts in the order SetUp uses.
        admin(pcp::test::kPlant);
        admin(kMateria);
        admin(kCampos);
        // The line's slaughter-lot label rule, switched on by kMateria, is turned off here. Row
        // 9495 comes after the scripts because it refers to their product, slaughter lot and
        // production lot.
        admin("UPDATE telva_pcp.linha_producao SET lote_abate_etiqueta = 0 WHERE id_linha_producao = 101;"
              "INSERT INTO telva_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, "
              "id_procedencia, quantidade, data_abate, id_linha_producao_abate, id_lote_abate, "
              "id_parametro_lote) VALUES (9495, 1001, 9481, 1, 100, current_date - 1, 102, 942, 948)");
        // Becomes part of the SQL text, so a missing lot has to be the word NULL; 941.0 turns into
        // 941.
        const std::string lote = c.loteAntes.isNull() ? "NULL" : c.loteAntes.toString().toStdString();
        admin(("UPDATE telva_pcp.parametros SET imprime_lote_abate_testeira = " +
               std::to_string(int(c.porLote)) +
               "; UPDATE telva_pcp.ordem_producao SET id_linha_producao_abate = 102, id_lote_abate = " +
               lote + " WHERE id_ordem_producao = 9498")
                  .c_str());
        // Gives the number of rows and their lots by order id, 9495 before 9498. string_agg leaves
        // nulls out, so coalesce puts "-" for a row without a lot and keeps it visible. A new row
        // changes the count, a changed lot the list.
        const char* const conta = "SELECT count(*) || ':' || string_agg(coalesce(id_lote_abate::text, '-'), "
                                  "',' ORDER BY id_ordem_producao) FROM telva_pcp.ordem_producao "
                                  "WHERE id_tabela_pcp = 1001 AND sobra = 0";
        const std::string antes = committed(conta);
        openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            ed.PageControl1->setCurrentWidget(ed.TabMateriaPrima);
            // A new row is not located; the add button makes its own.
            if (c.op != 0) {
                ASSERT_TRUE(ed.Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), c.op));
            }
            modal_.expect([&](QDialog& dialog) {
                auto& d = static_cast<Materia&>(dialog);
                if (c.op == 0) {
                    // The least the new row needs to reach the duplicate check: product, origin,
                    // production lot, quantity, and the day and line under which the slaughter lot
                    // number is looked up. The day is yesterday at midnight, as in the seeded
                    // lots.
                    escreve(d, "CODIGO_PRODUTO", 9481.0);
                    escreve(d, "ID_PROCEDENCIA", 1.0);
                    escreve(d, "NUMERO_LOTE_PRODUCAO", 948.0);
                    escreve(d, "QUANTIDADE", 20.0);
                    escreve(d, "DATA_ABATE", QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
                    escreve(d, "ID_LINHA_PRODUCAO_ABATE", 102.0);
                } else {
                    // Needed for an existing row; the one opened by the add button is already
                    // being inserted.
                    d.MainTable->edit();
                }
                // Just the number is written, and the lot field is not left, so the id of the
                // stored lot is still on the row when saving starts. The save itself has to work
                // with the new number.
                escreve(d, "NUMERO_LOTE", c.loteNovo);
                pcp::test::ScriptedMessages messages;
                if (c.recusa) {
                    messages.expect(MessageKind::Warning,
                                    QString::fromUtf8("Produto Informado já Cadastrado para Esta O.P."));
                    d.B_Grava->click();
                    EXPECT_TRUE(messages.allAnswered());
                    // A refused save leaves the row in edit or insert, with what was typed still
                    // there to be corrected.
                    EXPECT_TRUE(d.MainTable->state() != platform::db::DataSetState::Browse);
                    // Gives up the refused row, so closing the dialog has nothing left to ask
                    // about.
                    d.MainTable->cancel();
                } else {
                    d.B_Grava->click();
                    // Back to Browse means that the row was posted; no message is scripted here,
                    // as none is due.
                    EXPECT_EQ(d.MainTable->state(), platform::db::DataSetState::Browse);
                }
                return 0;
            });
            (c.op == 0 ? ed.b_addMateria : ed.b_modificaMateria)->click();
            pcp::test::ScriptedMessages messages;
            if (DataSetAlterado(ed.MainTable))
                messages.expect(MessageKind::Confirmation,
                                QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                                platform::ui::mrNo);
            ed.B_Sair->click();
        });
        // Read once the editor is closed, so it also shows that leaving without saving the program
        // did not undo the raw material.
        const std::string depois = committed(conta);
        if (c.recusa) {
            EXPECT_EQ(depois, antes);
        } else {
            EXPECT_NE(depois, antes);
            // The accepted cases both type lot 1, and 941 was on neither row beforehand, so
            // finding it proves that the number was turned into the right id.
            EXPECT_NE(depois.find(c.loteNovo == 1 ? "941" : "942"), std::string::npos) << depois;
        }
    }
}

// On show the dialog reads the program's latest item again (an item added meanwhile counts),
// and on a line producing in steps it starts on the process.
TEST_F(MateriaDialogTest, TheShowReadsTheLatestItemAndStartsOnTheProcessOfALineInSteps) {
    // The setting is written for both values on the same data, which is why the item inserted
    // below is deleted first: the second round finds it already there.
    for (int etapas : {1, 0}) {
        SCOPED_TRACE(etapas);
        admin(("UPDATE telva_pcp.linha_producao SET possui_etapas_producao = " + std::to_string(etapas) +
               " WHERE id_linha_producao = 101")
                  .c_str());
        openProgram(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            ed.PageControl1->setCurrentWidget(ed.TabMateriaPrima);
            ASSERT_TRUE(ed.Q_MateriaPrima.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 9498.0));
            // Inserted while the editor is open and has already read its data, as if from another
            // station.
            admin(
                "DELETE FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9480;"
                "INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, "
                "sequencial_produto, id_parametro_lote, situacao, tipo_unidade_medida, quantidade_produzir, "
                "qtd_minima_pecas, qtd_maxima_pecas) VALUES (9480, 1001, 1, 9481, 948, 'A', 'P', 10, 1, 10)");
            // Closed by hand, so that if the query is active in the dialog, it was the dialog's
            // show that opened it.
            ed.Q_Verifica_Item.close();
            modal_.expect([&](QDialog& dialog) {
                auto& d = static_cast<Materia&>(dialog);
                // Active proves it was opened again, not empty proves that it found the program's
                // items, with 9480 among those stored.
                EXPECT_TRUE(ed.Q_Verifica_Item.isActive());
                EXPECT_FALSE(ed.Q_Verifica_Item.isEmpty());
                EXPECT_EQ(d.pnlProcesso->isVisibleTo(&d), etapas == 1);
                // focusWidget() tells which child of the dialog holds its focus, even when the
                // window is not the active one. The casts bring both choices to the type it
                // returns.
                EXPECT_EQ(d.focusWidget(), etapas == 1 ? static_cast<QWidget*>(d.edtProcesso)
                                                       : static_cast<QWidget*>(d.edtProduto));
                return 0;
            });
            ed.b_modificaMateria->click();
            pcp::test::ScriptedMessages messages;
            if (DataSetAlterado(ed.MainTable))
                messages.expect(MessageKind::Confirmation,
                                QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                                platform::ui::mrNo);
            ed.B_Sair->click();
        });
    }
}

// Texts built of several parts keep the parts there are: a slaughter lot without destination
// still names its supplier, a raw material without process still shows its group.
TEST_F(MateriaDialogTest, TextsOfSeveralPartsKeepThePartsThereAre) {
    // Both slaughter lots belong to purchase order 948, so giving that order a supplier names him
    // for either lot. The destinations are emptied and 9498 is put on lot 941 without a process,
    // which leaves one part missing in each text.
    admin("INSERT INTO telva_pec.pecuarista (id_pecuarista, id_entidade) VALUES (948, 948) ON CONFLICT DO "
          "NOTHING;"
          "UPDATE telva_ven.recepcao_produto SET id_pecuarista = 948 WHERE id_recepcao_produto = 948;"
          "UPDATE telva_pec.ordem_compra_gado SET id_entidade = 948 WHERE id_ordem_compra_gado = 948;"
          "UPDATE telva_pec.lote_abate SET id_destino_abate = NULL WHERE id_lote_abate IN (941, 942);"
          "UPDATE telva_pcp.ordem_producao SET id_lote_abate = 941, id_linha_producao_abate = 102, "
          "id_processo = NULL WHERE id_ordem_producao = 9498");
    abre([&](Materia& d) {
        // The editor's list, as read.
        EXPECT_EQ(valor(d, "DESCRICAO_LOTE_ABATE").toString(),
                  QString::fromUtf8(" Fornecedor: 948-FORNECEDOR RASTREADO"));
        // A missing process reads as number 0 with an empty description; the separator stays.
        EXPECT_EQ(valor(d, "DESCRICAO_PROCESSO").toString(), QString::fromUtf8("0 - "));
        // The slaughter lot typed in the dialog.
        d.MainTable->edit();
        // Lot 2 has the same supplier and no destination either, so the lookup in the dialog must
        // build the same text as the editor's list, down to the leading blank where the
        // destination would stand.
        escreve(d, "NUMERO_LOTE", 2.0);
        // Writing the field does not look the lot up; the exit handler does, and is called
        // directly in place of a change of focus.
        d.DBEditLoteAbateExit();
        EXPECT_EQ(valor(d, "DESCRICAO_LOTE_ABATE").toString(),
                  QString::fromUtf8(" Fornecedor: 948-FORNECEDOR RASTREADO"));
        d.MainTable->cancel();
    });
}

TEST_F(MateriaDialogTest, F3InALookupFieldOpensItsSearch) {
    // `campo` is a function and not a pointer to a member, because the slaughter-line filter is a
    // field of another kind than the data-bound ones; returning QWidget* covers both. Lambdas
    // without captures convert to it. `tabela` is the table the search's SQL has to mention.
    struct Caso {
        const char* nome;
        QWidget* (*campo)(Materia&);
        const char* tabela;
    };
    const Caso casos[] = {
        {"product", [](Materia& d) -> QWidget* { return d.edtProduto; }, "telva_ven.produto"},
        {"lot", [](Materia& d) -> QWidget* { return d.edtLote; }, "telva_pcp.parametro_lote"},
        {"origin", [](Materia& d) -> QWidget* { return d.DBEdit2; }, "TELVA_PCP.PROCEDENCIA"},
        {"slaughter line", [](Materia& d) -> QWidget* { return d.DBEditLinhaProducaoAbate; },
         "TELVA_PCP.LINHA_PRODUCAO"},
        {"slaughter lot", [](Materia& d) -> QWidget* { return d.DBEditLoteAbate; }, "TELVA_PEC.LOTE_ABATE"},
        {"reception", [](Materia& d) -> QWidget* { return d.DBEdit6; }, "telva_ven.recepcao_produto"},
        {"traced item", [](Materia& d) -> QWidget* { return d.edtRastreamento; },
         "telva_pcp.recepcao_item_rastreado"},
        {"process", [](Materia& d) -> QWidget* { return d.edtProcesso; }, "TELVA_PCP.PROCESSO"},
        {"slaughter-line filter", [](Materia& d) -> QWidget* { return d.edtLinhaAbate; },
         "TELVA_PCP.LINHA_PRODUCAO"},
    };
    abre([&](Materia& d) {
        // The stored row has a slaughter day but no slaughter line. Both belong to the slaughter
        // lot, whose field refuses to work without them, so the line is filled in before that
        // search is tried.
        d.MainTable->edit();
        escreve(d, "ID_LINHA_PRODUCAO_ABATE", 102.0);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            QString sql;
            // Takes the SQL while the search is showing, since the dialog and its query are gone
            // afterwards, and cancels so that no field is changed. `sql` starts empty for each
            // field, so a text from the field before cannot pass for this one.
            modal_.expect([&sql](QDialog& dialog) {
                sql = static_cast<SearchDialogBase&>(dialog).query().sql().join(u'\n');
                return SearchDialogBase::mrCancel;
            });
            // The search runs inside the key press, so `sql` is filled by the time this returns.
            QTest::keyClick(c.campo(d), Qt::Key_F3);
            // Letter case is ignored because the searches do not spell their table names alike. An
            // empty `sql`, from a search that did not open, fails here too.
            EXPECT_TRUE(sql.contains(QString::fromLatin1(c.tabela), Qt::CaseInsensitive))
                << sql.toStdString();
        }
        d.MainTable->cancel();
    });
}

} // namespace
