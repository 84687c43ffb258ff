// The item dialog over the program editor: a new item's defaults from the product registry, the
// product field's checks, the label settings' checks, a locked item left as it was, and the
// technical-sheet tree with a shared sub-assembly and sheets that contain themselves.
#include "tests/program_editor/editor_fixture.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "program_dialogs/item_dialog.h"
#include "session/u_telva.h"
#include "tests/program_dialogs/screenshot.h"

#include <QTreeWidget>

using namespace pcp;
using pcp::test::ProgramEditorTest;
using platform::db::Query;
using platform::ui::MessageKind;

namespace {

// Product 9401 (line of origin P, family 77) with its registry's label settings and a technical
// sheet 9400; 9402 of family 78; 9403 on a line of origin X; 9404 of material type I; 9405 on a
// line without origin. Layout 944 is inactive. Sheet 9410 is a sub-assembly used twice in 9400;
// sheet 9420 contains 9400 and itself.
const char* const kCadastro = R"(
    DELETE FROM telva_pcp.lote_entrada; DELETE FROM telva_pcp.item_tabela_pcp;
    DELETE FROM telva_pcp.ficha_tecnica_item WHERE id_ficha_tecnica IN (9400, 9410, 9420);
    DELETE FROM telva_ven.produto_pcp WHERE sequencial_produto BETWEEN 9401 AND 9405;
    DELETE FROM telva_ven.produto_registro_rotulo WHERE sequencial_produto BETWEEN 9401 AND 9405;
    DELETE FROM telva_ven.produto WHERE sequencial_produto BETWEEN 9401 AND 9405;
    DELETE FROM telva_pcp.ficha_tecnica WHERE id_ficha_tecnica IN (9400, 9410, 9420);
    DELETE FROM telva_mat.material WHERE codigo_material BETWEEN 9401 AND 9405;
    DELETE FROM telva_ven.linha WHERE sequencial_linha BETWEEN 940 AND 942;
    DELETE FROM telva_pcp.grupo WHERE id_grupo IN (77, 78);
    DELETE FROM telva_pcp.familia WHERE id_familia IN (77, 78);
    DELETE FROM telva_pcp.idioma WHERE id_idioma IN (941, 942, 999);
    DELETE FROM telva_ven.layout_exp WHERE id_layout_exp BETWEEN 941 AND 944;
    DELETE FROM telva_pcp.parametro_lote WHERE id_parametro_lote = 940;
    DELETE FROM telva_ven.ordem_venda WHERE id_ordem_venda = 71;
    INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilograma')
        ON CONFLICT DO NOTHING;
    INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
        (941, 'TESTEIRA PADRAO', 1), (942, 'INTERNA', 1), (943, 'PALLET', 1), (944, 'ANTIGO', 0);
    INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES (941, 'PORTUGUES'), (942, 'INGLES'), (999, 'RUSSO');
    INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao) VALUES (77, 77, 'BOVINOS'), (78, 78, 'SUINOS');
    INSERT INTO telva_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (77, 77, 'CORTES', 77),
        (78, 78, 'CORTES SUINOS', 78);
    INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao, origem) VALUES
        (940, '940', 'Cortes', 'P'), (941, '941', 'Revenda', 'X'), (942, '942', 'Sem origem', NULL);
    INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material, id_layout_exp) VALUES
        (9401, 'PICANHA', 'KG', 'P', 941), (9402, 'LOMBO', 'KG', 'P', NULL), (9403, 'REVENDA', 'KG', 'P', NULL),
        (9404, 'SAL', 'KG', 'I', NULL), (9405, 'SEM ORIGEM', 'KG', 'P', NULL);
    INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, codigo_unidade_medida, fator) VALUES
        (9400, 'PICANHA TEMPERADA', 'P', 'KG', 1), (9410, 'MOLHO', 'C', 'KG', 1), (9420, 'CIRCULAR', 'C', 'KG', 1);
    INSERT INTO telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo,
                                              codigo_material, id_ficha_tecnica_componente, descricao, quantidade,
                                              sequencia) VALUES
        (94001, 9400, NULL, 'G', NULL, NULL, 'EMBALAGEM', 0, 1),
        (94002, 9400, 94001, 'C', NULL, 9410, NULL, 2, 1),
        (94003, 9400, NULL, 'C', NULL, 9410, NULL, 1, 2),
        (94004, 9400, NULL, 'C', NULL, 9420, NULL, 1, 3),
        (94101, 9410, NULL, 'M', 9401, NULL, NULL, 0.5, 1),
        (94102, 9410, NULL, 'G', NULL, NULL, 'TEMPERO', 0, 2),
        (94103, 9410, 94102, 'M', 9404, NULL, NULL, 0.02, 1),
        (94201, 9420, NULL, 'C', NULL, 9400, NULL, 1, 1),
        (94202, 9420, NULL, 'C', NULL, 9420, NULL, 1, 2);
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, id_grupo,
                                   codigo_material, peso_bruto, dias_validade, registro_rotulo, formato_padrao_data,
                                   id_idioma_etiqueta, id_layout_test_padrao, id_layout_etq_interna,
                                   id_layout_etq_pallet, embalagem_individual, quantidade_embalagem,
                                   embalagem_coletiva, tara_gancheira, id_ficha_tecnica, ativo) VALUES
        (9401, 9401, 'PICANHA', 940, 77, 9401, 20, 30, 'RR-GERAL', 'MM/YYYY', 941, 941, 942, 943, 0.1, 10, 0.5, 2,
         9400, 1);
    INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, id_grupo,
                                   codigo_material, ativo) VALUES
        (9402, 9402, 'LOMBO', 940, 78, 9402, 1), (9403, 9403, 'REVENDA', 941, 77, 9403, 1),
        (9404, 9404, 'SAL', 940, 77, 9404, 1), (9405, 9405, 'SEM ORIGEM', 942, 77, 9405, 1);
    INSERT INTO telva_ven.produto_registro_rotulo (sequencial_produto, codigo_empresa, registro_rotulo)
        VALUES (9401, 1, 'RR-EMPRESA-1');
    INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES (9401, 942);
    INSERT INTO telva_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao)
        VALUES (940, 1, 940, 'LOTE PADRAO');
    UPDATE telva_pcp.parametros SET percentual_variacao_peso = 5, exibir_fator_ficha = 1, informar_layout_reprocesso = 0
     WHERE codigo_empresa = 1;
    UPDATE telva_pcp.tabela_pcp SET id_familia = 77 WHERE id_tabela_pcp = 1001;
    UPDATE telva.config_telva SET utiliza_rendimento = 1, ativa_cad_produto_suprimento = 0;
)";

// Puts the registry rows of kCadastro on top of the base fixture's data and keeps one item dialog
// per test. A test normally goes through newItem, which opens the editor on a program, attaches
// the dialog to it and runs the test's checks while the dialog shows; the locked-item test does
// these steps itself, because it edits an existing row.
class ItemDialogTest : public ProgramEditorTest {
protected:
    void SetUp() override {
        ProgramEditorTest::SetUp();
        // The script deletes the rows it is about to insert and sets the parameters the tests rely
        // on, so it can run before each test over whatever the previous one left. The dialog is
        // built after it, with the data in place.
        admin(kCadastro);
        dialog_ = std::make_unique<TF_ProgramacaoOrdemProducaoDetalheItem>();
    }
    void TearDown() override {
        // The dialog goes before the base fixture is torn down, the reverse of the order in SetUp.
        dialog_.reset();
        ProgramEditorTest::TearDown();
    }

    // The editor on the program, a new item in the dialog; `look` runs while the dialog shows.
    void newItem(double line, double program,
                 const std::function<void(TF_ProgramacaoOrdemProducaoDetalheItem&)>& look) {
        // The calls nest: openProgram hands over the editor, NovoRegistro shows the item dialog,
        // and the modal callback runs `look` inside both. A check in `look` therefore sees the
        // dialog after its set-up for a new item.
        openProgram(line, program, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
            dialog_->setEditor(&ed);
            // Names the button the insertion comes from. It must be set before NovoRegistro and is
            // cleared afterwards, so that closing the editor does not still find an insertion
            // marked.
            ed.sender_insert = QStringLiteral("b_addItem");
            // Queued before NovoRegistro, which shows the dialog and comes back only after this
            // callback has answered it. The 0 returned equals QDialog::Rejected.
            modal_.expect([&](QDialog&) {
                look(*dialog_);
                return 0;
            });
            dialog_->NovoRegistro(ed.Q_ItemTabelaPCP);
            ed.sender_insert.clear();
            // Closes the editor from within its own callback, once the item dialog has returned.
            ed.B_Sair->click();
        });
    }
    // The product typed into the dialog and left.
    static void typeProduct(TF_ProgramacaoOrdemProducaoDetalheItem& d, double code) {
        // Writing to the field moves no keyboard focus, so the control's exit handler has to be
        // called by hand on the next line.
        d.MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(code);
        // Goes through guarded so that a case in which the handler refuses the code still returns
        // here and reaches its checks.
        platform::ui::guarded([&] { d.DBEdit4Exit(); });
    }
    static QString text(TF_ProgramacaoOrdemProducaoDetalheItem& d, const char* field) {
        return d.MainTable->fieldByName(QString::fromLatin1(field)).asString();
    }
    // Ids and codes are read as doubles too; whole numbers of this size are exact in a double, so
    // EXPECT_EQ is enough.
    static double number(TF_ProgramacaoOrdemProducaoDetalheItem& d, const char* field) {
        return d.MainTable->fieldByName(QString::fromLatin1(field)).asFloat();
    }

    // Held by the fixture because the callbacks reach it through `this` while the editor and the
    // dialog are running.
    std::unique_ptr<TF_ProgramacaoOrdemProducaoDetalheItem> dialog_;
};

// Product 9401 is the one product in the script with a full registry, and its group belongs to
// family 77, the family the script gives program 1001. That is why it passes the exit checks and
// all the defaults below can be read from its rows.
TEST_F(ItemDialogTest, ANewItemTakesItsDefaultsFromTheProductRegistry) {
    newItem(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        EXPECT_EQ(d.windowTitle(), "Itens Ordem de Produção");
        typeProduct(d, 9401);
        EXPECT_EQ(text(d, "NOME_PRODUTO"), "PICANHA");
        EXPECT_EQ(number(d, "SEQUENCIAL_PRODUTO"), 9401);
        // Gross weight 20 and a variation of 5 %, the product giving no limits of its own.
        EXPECT_EQ(number(d, "LIMITE_MINIMO_PESO"), 19);
        // 20 x 1.05 = 21; the minimum above is 20 x 0.95 = 19.
        EXPECT_EQ(number(d, "LIMITE_MAXIMO_PESO"), 21);
        EXPECT_EQ(number(d, "PERCENTUAL_VARIACAO_EMBALAGEM"), 5);
        // The line does not ask for piece counts: both limits are 1.
        EXPECT_EQ(number(d, "QTD_MINIMA_PECAS"), 1);
        EXPECT_EQ(number(d, "QTD_MAXIMA_PECAS"), 1);
        // The product row itself says RR-GERAL; the row for company 1 in produto_registro_rotulo
        // takes precedence over it.
        EXPECT_EQ(text(d, "REGISTRO_ROTULO"), "RR-EMPRESA-1"); // the company's own registration
        EXPECT_EQ(text(d, "FORMATO_DATA_ETIQUETA"), "MM/YYYY");
        EXPECT_EQ(number(d, "DIAS_VALIDADE"), 30);
        // The product row gives 941 as its label language and produto_pcp gives 942; the default
        // follows the product row.
        EXPECT_EQ(number(d, "ID_IDIOMA"), 941);
        EXPECT_EQ(text(d, "DESCRICAO_IDIOMA"), "PORTUGUES");
        // Layout 941 is set both on the product and on its material, so this value holds whichever
        // of the two supplies it.
        EXPECT_EQ(number(d, "ID_LAYOUT_EXP"), 941);
        EXPECT_EQ(text(d, "DESCRICAO_LAYOUT"), "TESTEIRA PADRAO");
        EXPECT_EQ(number(d, "ID_LAYOUT_ETQ_INTERNA"), 942);
        EXPECT_EQ(text(d, "DESCRICAO_LAYOUT_INTERNA"), "INTERNA");
        EXPECT_EQ(number(d, "ID_LAYOUT_ETIQUETA_PALLET"), 943);
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("ID_LAYOUT_EXP_SECUNDARIO")).isNull());
        // A layout the registry sets is taken as it is; one it leaves empty is free.
        EXPECT_FALSE(d.DBEdit3->isEnabled());
        EXPECT_TRUE(d.edtLayoutEtiquetaSecundaria->isEnabled());
        EXPECT_EQ(number(d, "TARA_PRIMARIA"), 1.5); // 0.1 x 10 + 0.5
        // The product's tara_gancheira, taken over unchanged.
        EXPECT_EQ(number(d, "TARA_TERCIARIA"), 2);
        EXPECT_EQ(number(d, "PRIORIDADE_PRODUCAO"), 1);
        // Controls whose rules are not built yet take no input.
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit_Camara->isEnabled());
        EXPECT_TRUE(unexpected_.allAnswered());
        d.show();
        pcp::test::screenshot(d, "item_dialog.png");
    });
}

TEST_F(ItemDialogTest, ProductSearchBindsTheProgramsFamilyAndChoosingAProductRunsItsExit) {
    newItem(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        QStringList offered;
        // A second modal inside the first: the callback for the item dialog is already running, so
        // this one answers the search dialog that b_produtoClick opens.
        modal_.expect([&](QDialog& search) {
            // A cast to a reference throws std::bad_cast when some other dialog comes up, so the
            // test fails here and does not go on with a wrong object.
            auto& s = dynamic_cast<SearchDialogBase&>(search);
            // The family is a value of the statement, not part of its text.
            EXPECT_TRUE(s.query().text().contains(QLatin1String(":codigo_familia")));
            // Collects the first column of the rows offered. The loop leaves the query past its
            // last row.
            for (s.query().first(); !s.query().eof(); s.query().next())
                offered << s.query().field(0).asString();
            // Puts the cursor back on a row after the loop above; the row the query stands on is
            // the one OK chooses.
            EXPECT_TRUE(s.query().locate(s.query().field(0).name(), 9401.0));
            return SearchDialogBase::mrOk;
        });
        platform::ui::guarded([&] { d.b_produtoClick(); });
        // 9402 belongs to another family; the others are not produced on a line of these origins.
        EXPECT_EQ(offered, QStringList({"9401"}));
        // Nothing called DBEdit4Exit here, so the name and the layout show that choosing a product
        // fills in the item just as leaving the field does.
        EXPECT_EQ(text(d, "NOME_PRODUTO"), "PICANHA");
        EXPECT_EQ(number(d, "ID_LAYOUT_EXP"), 941);
    });
}

// One product code typed into a new item, with the message it must cause. None of the cases gets
// as far as filling in the product's name or sequence; they differ in whether the typed code
// stays.
struct ProductCase {
    const char* name;
    double line;
    double program;
    double code;
    // Used only when there is a message; the silent case carries a value that is not read.
    MessageKind kind;
    const char* message; // null: no message
    // Whether CODIGO_PRODUTO still holds the typed code after the exit, or was emptied by the
    // refusal.
    bool codeKept;
};

// Takes the parameter through WithParamInterface because ItemDialogTest already brings the gtest
// base class; TestWithParam would add it a second time.
class ProductExitTest : public ItemDialogTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductExitTest, TheProductFieldRefusesWhatItMay) {
    const ProductCase& c = GetParam();
    // Expected before the editor opens, so that it is waiting when the exit handler speaks.
    if (c.message) unexpected_.expect(c.kind, QString::fromUtf8(c.message));
    newItem(c.line, c.program, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        typeProduct(d, c.code);
        EXPECT_TRUE(unexpected_.allAnswered());
        // A refusal because of origin, family or material type empties the field, while a line
        // without origin and an unknown code leave it as typed.
        EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO")).isNull(), !c.codeKept);
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("NOME_PRODUTO")).isNull());
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).isNull());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductExitTest,
    ::testing::Values(
        ProductCase{"LineOfAnotherOrigin", 101, 1001, 9403, MessageKind::Error,
                    "Operação não permitida! \rA linha informada no cadastro do produto não é de origem "
                    "Miúdos, Tendal, "
                    "Embutidos e Industrializados.",
                    false},
        ProductCase{
            "AnotherFamily", 101, 1001, 9402, MessageKind::Error,
            "Produto não cadastrado para a familia de rendimento! Verifique o cadastro de produto ou linha.",
            false},
        ProductCase{
            "NotAProducedMaterial", 101, 1001, 9404, MessageKind::Error,
            "Produto não cadastrado para a familia de rendimento! Verifique o cadastro de produto ou linha.",
            false},
        ProductCase{"LineWithoutOrigin", 102, 1002, 9405, MessageKind::Error,
                    "Não existe origem linha cadastrado para linha: 942", true},
        ProductCase{"UnknownCodeSaysNothing", 102, 1002, 99999, MessageKind::Error, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One label setting given a value that its check must refuse. The field's name also decides which
// exit handler the test calls.
struct LabelCase {
    const char* name;
    const char* field;
    double value;
    // False leaves the item without a product, to reach the check that asks for one first.
    bool withProduct;
    MessageKind kind;
    const char* message;
    // A refusal does not always empty the field, so what stays in it is stated per case.
    bool valueKept;
};

class LabelCheckTest : public ItemDialogTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelCheckTest, ALabelSettingIsCheckedWhenLeft) {
    const LabelCase& c = GetParam();
    newItem(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        // The product goes in before the message is expected, so that the message is tied to the
        // check of the setting and not to the product's own exit.
        if (c.withProduct) typeProduct(d, 9401);
        unexpected_.expect(c.kind, QString::fromUtf8(c.message));
        // Set on the dataset and not through the control, because a layout that the registry fixes
        // has its control disabled.
        d.MainTable->fieldByName(QString::fromLatin1(c.field)).setValue(c.value);
        using L = TF_ProgramacaoOrdemProducaoDetalheItem::Layout;
        const QString f = QString::fromLatin1(c.field);
        bool accepted = true;
        // Picks the handler that belongs to the field. Anything not named here falls to the pallet
        // layout, so a case for a further field needs its own branch.
        if (f == QLatin1String("ID_IDIOMA"))
            accepted = d.DBEdit2Exit();
        else if (f == QLatin1String("ID_LAYOUT_EXP"))
            accepted = d.layoutExit(L::Padrao);
        else if (f == QLatin1String("ID_LAYOUT_ETQ_INTERNA"))
            accepted = d.layoutExit(L::Interna);
        else
            accepted = d.layoutExit(L::Pallet);
        // False means refused and says nothing about the value, which is why the field is checked
        // separately below.
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(unexpected_.allAnswered());
        EXPECT_EQ(d.MainTable->fieldByName(f).isNull(), !c.valueKept);
    });
}

// A value that does not belong is emptied: language 999 exists but is not one of the product's,
// and layout 99999 does not exist. An existing but inactive layout, 944, is reported and kept, and
// so is language 941 when there is no product to check it against.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelCheckTest,
    ::testing::Values(
        LabelCase{"LanguageNotOfTheProduct", "ID_IDIOMA", 999, true, MessageKind::Warning,
                  "Idioma não cadastrado para este Produto! Verifique o Cadastro de Produtos.", false},
        LabelCase{"LanguageWithoutProduct", "ID_IDIOMA", 941, false, MessageKind::Warning,
                  "É Necessário Informar o Produto!", true},
        LabelCase{"InactiveFrontLayoutStaysForTheSaveToRefuse", "ID_LAYOUT_EXP", 944, true,
                  MessageKind::Error, "O Layout (944) encontra-se inativo! Por favor, verifique! ", true},
        LabelCase{"UnknownInternalLayoutIsCleared", "ID_LAYOUT_ETQ_INTERNA", 99999, true,
                  MessageKind::Warning, "Layout de etiqueta Inválido!", false},
        LabelCase{"InactivePalletLayout", "ID_LAYOUT_ETIQUETA_PALLET", 944, true, MessageKind::Error,
                  "O Layout Etiqueta Pallet (944) encontra-se inativo! Por favor, verifique! ", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
    const char* name;
    double line;
    double program;
    // SQL run after the item exists, so it may refer to item 9501.
    const char* before; // what makes the item locked
};

// Works on an item that is already stored, so it does not use newItem and goes through
// AlteraRegistro.
class LockedItemTest : public ItemDialogTest, public ::testing::WithParamInterface<LockCase> {};

// Program 1005 is concluded; on 1001 the item was produced. The program's sales order and the
// company's parameters would have the set-up clear the internal and reprocessing layouts.
TEST_P(LockedItemTest, ALockedItemIsShownAndLeftAsItWas) {
    const LockCase& c = GetParam();
    // The sales order comes first, because the next statement points the program at it.
    admin(R"(
        INSERT INTO telva_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao) VALUES (71, 1, 'EUA 71');
    )");
    // Each %1 is replaced by the same program number, so the update and the inserted item refer to
    // one program. The item carries internal layout 942 and reprocessing layout 941, the two
    // values that must survive.
    admin(QStringLiteral(
              "UPDATE telva_pcp.tabela_pcp SET id_ordem_venda = 71 WHERE id_tabela_pcp = %1;"
              "INSERT INTO telva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
              " sequencial_produto, id_parametro_lote, id_idioma, situacao, tipo_unidade_medida, "
              "quantidade_produzir,"
              " id_layout_etq_interna, id_layout_exp_reprocesso)"
              " VALUES (9501, %1, 1, 9401, 940, 941, 'A', 'P', 100, 942, 941);")
              .arg(c.program)
              .toUtf8()
              .constData());
    // Runs last: the produced case inserts a production row for item 9501, which has to be there
    // already.
    admin(c.before);
    // In PostgreSQL `||` gives null as soon as one operand is null, so clearing either layout
    // would change the whole result and not just leave a gap in it.
    const std::string stored =
        "SELECT id_layout_etq_interna || '|' || id_layout_exp_reprocesso || '|' || "
        "quantidade_produzir FROM telva_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9501";
    openProgram(c.line, c.program, [&](TF_ProgramacaoOrdemProducaoDetalhe& ed) {
        dialog_->setEditor(&ed);
        // AlteraRegistro is given the dataset and no id, so the dataset must stand on item 9501
        // first.
        ASSERT_TRUE(ed.Q_ItemTabelaPCP.locate(QStringLiteral("ID_ITEM_TABELA_PCP"), 9501.0));
        modal_.expect([&](QDialog&) {
            TF_ProgramacaoOrdemProducaoDetalheItem& d = *dialog_;
            EXPECT_TRUE(d.vDesabilitaTodosCamposParaEdicao);
            EXPECT_FALSE(d.DBEdit4->isEnabled());
            EXPECT_FALSE(d.DBEdit2->isEnabled());
            // This field is locked by being read-only, whereas the product and language fields
            // around it are disabled.
            EXPECT_TRUE(d.DBEdit3->isReadOnly());
            EXPECT_FALSE(d.b_layoutP->isEnabled());
            EXPECT_FALSE(d.B_Novo->isEnabled());
            // Leaving must stay possible while everything that would change the item is off.
            EXPECT_TRUE(d.B_Sair->isEnabled());
            EXPECT_EQ(number(d, "ID_LAYOUT_ETQ_INTERNA"), 942);
            // Opening a locked item must not touch the dataset; a change made by the set-up would
            // count as an edit and have the dialog ask about it on leaving.
            EXPECT_FALSE(DataSetAlterado(d.MainTable));
            d.B_Sair->click(); // nothing to ask: nothing changed
            return 0;
        });
        dialog_->AlteraRegistro(ed.Q_ItemTabelaPCP);
        // Checked in the editor's own dataset as well, since a pending change there could still be
        // written later, even though the dialog itself was left without saving.
        EXPECT_FALSE(ed.Q_ItemTabelaPCP.updatesPending());
        ed.B_Sair->click();
    });
    // Read back from the database after the editor has closed. The quantity inserted as 100 comes
    // back with the column's three decimals.
    EXPECT_EQ(committed(stored), "942|941|100.000");
}

// The two reasons for a lock: the program has a closing date, or the item has a production row in
// lote_entrada. In the second case program 1001 itself stays open.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedItemTest,
    ::testing::Values(
        LockCase{"ConcludedProgram", 105, 1005,
                 "UPDATE telva_pcp.tabela_pcp SET data_encerramento = current_date"
                 " WHERE id_tabela_pcp = 1005"},
        LockCase{"ProducedItem", 101, 1001,
                 "INSERT INTO telva_pcp.lote_entrada (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp,"
                 " sequencial_produto, producao, peso) VALUES (1, 1001, 9501, 9401, 1, 12.5)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The children of a node as "item id" (a marked cycle as "item id*"), in order.
QStringList children(const QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) {
        // The option attached to the node carries the sheet item's id and the cycle mark, so the
        // comparison does not depend on the texts shown.
        const TOption o = TF_ProgramacaoOrdemProducaoDetalheItem::opcao(node->child(i));
        out << QString::number(qint64(o.IdFichaTecnicaItem)) + (o.ciclo ? QStringLiteral("*") : QString());
    }
    return out;
}

// Sheet 9400 uses 9410 twice, once inside the group 94001 and once at the top, and uses 9420 once.
// A repeated sheet must be expanded in both places, and only a sheet found again below itself may
// stop the expansion.
TEST_F(ItemDialogTest, TheSheetTreeShowsEachUseOfASubAssemblyAndStopsAtASheetThatContainsItself) {
    newItem(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        typeProduct(d, 9401);
        // The tab is there for this product because its registry row names technical sheet 9400.
        EXPECT_TRUE(d.PgControlDetalhes->isTabVisible(d.PgControlDetalhes->indexOf(d.tabFichaTecnica)));
        QTreeWidget& tree = *d.TreeList1;
        // Top-level ids in display order. The two C rows come first by sequence, 94003 (2) and
        // 94004 (3), then the G row 94001, although its sequence is 1.
        QStringList roots;
        // Holds top-level nodes only. Ids deeper down are not unique, since the rows of 9410
        // appear under both of its uses.
        QMap<QString, QTreeWidgetItem*> byId;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const TOption o = TF_ProgramacaoOrdemProducaoDetalheItem::opcao(tree.topLevelItem(i));
            roots << QString::number(qint64(o.IdFichaTecnicaItem));
            byId.insert(roots.last(), tree.topLevelItem(i));
        }
        // Level 1 by type (C, G), then sequence.
        EXPECT_EQ(roots, QStringList({"94003", "94004", "94001"}));
        const QTreeWidgetItem* grupo = byId.value(QStringLiteral("94001"));
        // ASSERT and not EXPECT, because the loop below takes child(0) of this node and would
        // follow a null pointer if it were missing.
        ASSERT_EQ(children(grupo), QStringList({"94002"}));
        // The sub-assembly under each of its two uses, each row under its own parent there.
        for (const QTreeWidgetItem* uso : {grupo->child(0), byId.value(QStringLiteral("94003"))}) {
            // Type sorts before sequence here too: the G row 94102 has sequence 2 and still
            // precedes the M row 94101 with sequence 1.
            ASSERT_EQ(children(uso), QStringList({"94102", "94101"}));
            // 94103 names 94102 as its parent, and it must hang from the copy of 94102 under this
            // same use, not from the other one.
            EXPECT_EQ(children(uso->child(0)), QStringList({"94103"}));
            // Row 94101 has no description of its own, so the node shows the name of its material,
            // 9401.
            EXPECT_EQ(uso->child(1)->text(0), "PICANHA");
        }
        // 9420 holds the product's own sheet and itself: both shown once, marked, not expanded.
        const QTreeWidgetItem* circular = byId.value(QStringLiteral("94004"));
        // On the way down from 9400 through 94004 into 9420, row 94201 leads back to 9400 and row
        // 94202 to 9420. Both sheets are already on that path, so both rows get the mark.
        ASSERT_EQ(children(circular), QStringList({"94201*", "94202*"}));
        // A marked node has to be a leaf; expanding it would start the same path again without
        // end.
        EXPECT_EQ(circular->child(0)->childCount(), 0);
        EXPECT_EQ(circular->child(1)->childCount(), 0);
    });
}

TEST_F(ItemDialogTest, AnExportProductCannotBeSavedWithoutASalesOrder) {
    admin("UPDATE telva_ven.linha SET produto_exportacao = 1 WHERE sequencial_linha = 940");
    newItem(101, 1001, [&](TF_ProgramacaoOrdemProducaoDetalheItem& d) {
        typeProduct(d, 9401);
        // Expected only after the product is in, so the warning is tied to the save and not to
        // leaving the product field.
        unexpected_.expect(
            MessageKind::Warning,
            QString::fromUtf8("O Produto 9401 pertence a uma linha de exportação, sendo obrigatório "
                              "informar a Ordem de Venda para produção!"));
        d.B_Grava->click();
        EXPECT_TRUE(unexpected_.allAnswered());
        // A refused save leaves the dialog open with the item still in it, so the user can correct
        // it.
        EXPECT_TRUE(d.isVisible());
    });
    // The whole table can be counted because the script empties it in SetUp and this test inserts
    // no item of its own. It is read after the editor has closed, so a late write would show too.
    EXPECT_EQ(committed("SELECT count(*) FROM telva_pcp.item_tabela_pcp"), "0");
}

} // namespace
