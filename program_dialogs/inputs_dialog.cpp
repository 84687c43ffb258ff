/*
 * Edits one input of a production program, a product with a material it uses, in the editor's data
 * set. Leaving a code field runs its exit handler, which checks the code with the editor and
 * writes the dependent columns through define; the material search ends in the same handler. The
 * product has to be settled first, because the material check and the search both read the
 * SEQUENCIAL_PRODUTO its handler stores. setEditor must come before use: it binds the controls,
 * and without an editor the product check refuses the codes entered.
 */
#include "program_dialogs/inputs_dialog.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_button.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/library_state.h"
#include "session/u_telva.h"

#include <QGridLayout>
#include <QLabel>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

TF_ProgramacaoOrdemProducaoDetalheInsumos::TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheInsumos"));
    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    // retranslateUi finds these labels again by object name, so the names here and there must
    // match.
    auto label = [body](const char* name) {
        auto* l = new QLabel(body);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    edtCodigoProduto = new ui::DBEdit(body);
    edtCodigoProduto->setObjectName(QStringLiteral("edtCodigoProduto"));
    edtCodigoProduto->setDataField(QStringLiteral("CODIGO_PRODUTO"));
    txtProduto = new ui::DBText(body);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setDataField(QStringLiteral("PRODUTO"));
    edtCodigoMaterial = new ui::DBEdit(body);
    edtCodigoMaterial->setObjectName(QStringLiteral("edtCodigoMaterial"));
    edtCodigoMaterial->setDataField(QStringLiteral("CODIGO_MATERIAL"));
    btnMaterial = new ui::ToolButton(body);
    btnMaterial->setObjectName(QStringLiteral("btnMaterial"));
    btnMaterial->setIcon(ui::commandIcon(ui::Command::Search));
    txtMaterial = new ui::DBText(body);
    txtMaterial->setObjectName(QStringLiteral("txtMaterial"));
    txtMaterial->setDataField(QStringLiteral("MATERIAL"));
    g->addWidget(label("lblProduto"), 0, 0);
    g->addWidget(edtCodigoProduto, 0, 1);
    g->addWidget(txtProduto, 0, 3);
    g->addWidget(label("lblMaterial"), 1, 0);
    g->addWidget(edtCodigoMaterial, 1, 1);
    g->addWidget(btnMaterial, 1, 2);
    g->addWidget(txtMaterial, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    layout()->addWidget(body);
    resize(560, 160);
    FirstTabField = edtCodigoProduto;
    edtCodigoProduto->onExit = [this] { edtCodigoProdutoExit(); };
    edtCodigoMaterial->onExit = [this] { edtCodigoMaterialExit(); };
    // The edit's own look-up and the button share one handler, so both offer the same list.
    edtCodigoMaterial->onLookup = [this] { btnMaterialClick(); };
    connect(btnMaterial, &QToolButton::clicked, this, ui::guard([this] { btnMaterialClick(); }));
    TF_ProgramacaoOrdemProducaoDetalheInsumos::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalheInsumos::~TF_ProgramacaoOrdemProducaoDetalheInsumos() = default;

void TF_ProgramacaoOrdemProducaoDetalheInsumos::setEditor(TF_ProgramacaoOrdemProducaoDetalhe* editor) {
    editor_ = editor;
    // The list type is spelled out because the controls are of two classes and a bare braced list
    // would not deduce a common one. A null editor detaches all four.
    for (ui::DataControl* c : std::initializer_list<ui::DataControl*>{edtCodigoProduto, txtProduto,
                                                                      edtCodigoMaterial, txtMaterial})
        c->setDataSource(editor ? &editor->ds_insumos : nullptr);
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    // The fields and labels exist only once the constructor has built them; before that just the
    // inherited captions are set.
    if (!edtCodigoProduto) return;
    setWindowTitle(tr("Programação Ordem Produção Detalhe Insumos"));
    findChild<QLabel*>(QStringLiteral("lblProduto"))->setText(tr("Produto"));
    findChild<QLabel*>(QStringLiteral("lblMaterial"))->setText(tr("Material"));
}

// A missing table, an unknown field and a null value all give an invalid QVariant, so callers can
// convert at once and get an empty text or 0.
QVariant TF_ProgramacaoOrdemProducaoDetalheInsumos::valor(const char* field) const {
    const db::Field* f = MainTable ? MainTable->findField(QString::fromLatin1(field)) : nullptr;
    return f && !f->isNull() ? f->value() : QVariant();
}

// Writes only when the value differs, so leaving a field unchanged does not touch the record
// again. A null field compares as an invalid QVariant, which makes clearing an empty field do
// nothing.
void TF_ProgramacaoOrdemProducaoDetalheInsumos::define(const char* field, const QVariant& value) {
    if (!MainTable) return;
    db::Field& f = MainTable->fieldByName(QString::fromLatin1(field));
    if ((f.isNull() ? QVariant() : f.value()) != value) f.setValue(value);
}

// Prefers the search form shared through library(). If there is none, it makes one of its own on
// first use and keeps it for later searches.
TF_PesquisaGlobal5& TF_ProgramacaoOrdemProducaoDetalheInsumos::pesquisa() {
    if (TF_PesquisaGlobal5* shared = library().F_PesquisaGlobal5) return *shared;
    if (!pesquisaPropria_) pesquisaPropria_ = std::make_unique<TF_PesquisaGlobal5>();
    return *pesquisaPropria_;
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::FormShow() {
    TF_DetailGrid5::FormShow();
    // The new input starts with the product of the input that was current.
    if (MainTable && MainTable->state() == db::DataSetState::Insert && !codigo_produto.trimmed().isEmpty()) {
        // Setting the field from code does not count as leaving the edit, so the handler is called
        // by hand to fill SEQUENCIAL_PRODUTO and PRODUTO. The editor's check applies to this
        // product too.
        define("CODIGO_PRODUTO", codigo_produto.trimmed());
        edtCodigoProdutoExit();
    }
}

// Returns 0 both for an empty code and for one not in the table, so callers treat 0 as "not
// found". The code is passed as text and cast to numeric by the database, so it has to be a
// number; the exit handler tests that first.
double TF_ProgramacaoOrdemProducaoDetalheInsumos::retornaSequencialProduto(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return 0;
    db::Query q;
    q.setSql({QStringLiteral("select sequencial_produto from telva_ven.produto"),
              QStringLiteral(" where codigo_produto = cast(:produto as numeric)")});
    q.paramByName(QStringLiteral("produto")).setString(codigo.trimmed());
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::edtCodigoProdutoExit() {
    const QString codigo = valor("CODIGO_PRODUTO").toString().trimmed();
    // An empty code passes without the check, so the user can leave the field blank and move on.
    if (codigo.isEmpty()) {
        define("PRODUTO", QVariant());
        return;
    }
    bool numero = false;
    codigo.toDouble(&numero);
    const double sequencial = numero ? retornaSequencialProduto(codigo) : 0;
    // A code that is not a number or not found stores null rather than 0. For "12a" no query is
    // run, sequencial stays 0 and the editor is asked about product "0".
    define("SEQUENCIAL_PRODUTO", sequencial == 0 ? QVariant() : QVariant(sequencial));
    // Having no editor counts as "not in the list", and an editor without a table is asked about
    // program 0.
    if (!editor_ ||
        !editor_->verificaProdutoExisteFicha(
            QString::fromLatin1(db::numberText(sequencial)),
            editor_->MainTable ? editor_->MainTable->fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat()
                               : 0)) {
        ui::information(
            tr("ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\"."));
        ui::silentAbort();
    }
    define("PRODUTO", BuscaValor(QStringLiteral("TELVA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_PRODUTO"), codigo.toDouble()));
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::edtCodigoMaterialExit() {
    // A null or non-numeric code converts to 0, so it takes the same way out as zero and negative
    // codes: the name is cleared and no check is made.
    const double material = valor("CODIGO_MATERIAL").toDouble();
    if (material <= 0) {
        define("MATERIAL", QVariant());
        return;
    }
    const double programa = editor_ && editor_->MainTable
                                ? editor_->MainTable->fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat()
                                : 0;
    // The material is checked together with the program and the product, so the product's handler
    // must have stored SEQUENCIAL_PRODUTO before. Unlike the product check, this one is skipped
    // when there is no editor.
    if (editor_ &&
        editor_->verificaMaterialExisteFicha(valor("SEQUENCIAL_PRODUTO").toDouble(), programa, material)) {
        ui::information(tr("ATENÇÃO! Material já relacionado como insumo para o produto ") +
                        valor("CODIGO_PRODUTO").toString() + QLatin1Char('-') + valor("PRODUTO").toString());
        ui::silentAbort();
    }
    // One read fetches the name and the unit, which are both copied into the input below.
    const auto registro =
        BuscaRegistro(QStringLiteral("TELVA_MAT.MATERIAL"), QStringLiteral("NOME, CODIGO_UNIDADE_MEDIDA"),
                      QStringLiteral("CODIGO_MATERIAL"), material);
    // An unknown code gives no message; the blank name shows the user that nothing was found.
    if (!registro) {
        define("MATERIAL", QVariant());
        return;
    }
    define("MATERIAL", registro->byName(QStringLiteral("nome")).value());
    define("CODIGO_UNIDADE_MEDIDA", registro->byName(QStringLiteral("codigo_unidade_medida")).value());
}

// Offers the materials whose newest history row is not of type 'B' and that the program does not
// list yet. The newest row alone decides: a 'B' followed by another type is offered again, and a
// material without history counts as 'D' and is offered as well.
void TF_ProgramacaoOrdemProducaoDetalheInsumos::btnMaterialClick() {
    // The button takes no focus, so the product edit may still be the active one. Moving the focus
    // here lets its exit handler run before SEQUENCIAL_PRODUTO is read below.
    if (edtCodigoMaterial->isEnabled()) edtCodigoMaterial->setFocus();
    const QString programa = QString::fromLatin1(
        db::numberText(editor_ && editor_->MainTable
                           ? editor_->MainTable->fieldByName(QStringLiteral("ID_TABELA_PCP")).asFloat()
                           : 0));
    const double produto = valor("SEQUENCIAL_PRODUTO").toDouble();
    // Program and product are numbers read from the database.
    QString sql =
        QStringLiteral(
            "SELECT m.codigo_material \"%1\", m.nome \"%2\", m.codigo_unidade_medida \"%3\"\n"
            "  FROM telva_mat.material m\n"
            " WHERE coalesce((SELECT h.tipo FROM telva_mat.historico_bloqueio_material h\n"
            "                  WHERE h.codigo_material = m.codigo_material\n"
            "                  ORDER BY h.id_historico_bloqueio_material DESC LIMIT 1), 'D') <> 'B'\n"
            "   AND NOT EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp_insumo i\n"
            "                    WHERE i.codigo_material = m.codigo_material\n"
            "                      AND i.id_tabela_pcp = %4")
            .arg(tr("Código"), tr("Descrição"), tr("Und"), programa);
    // With a product set, only the materials listed for that product are left out; without one,
    // those listed for any product of the program are.
    if (produto != 0)
        sql += QStringLiteral("\n                      AND i.sequencial_produto = %1")
                   .arg(QString::fromLatin1(db::numberText(produto)));
    // Closes the NOT EXISTS opened above, so it is needed with or without the product condition.
    sql += QStringLiteral(")");
    const QVariant escolhido = pesquisa().Open(sql, 1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen, and the input stays as it was.
    if (escolhido.isNull() || !MainTable) return;
    define("CODIGO_UNIDADE_MEDIDA",
           BuscaValor(QStringLiteral("TELVA_MAT.MATERIAL"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                      QStringLiteral("CODIGO_MATERIAL"), escolhido));
    // The code must be in the field before the handler runs, since the handler reads it from
    // there. It then makes the same duplicate check as for a typed code and fills in the name.
    define("CODIGO_MATERIAL", escolhido);
    edtCodigoMaterialExit();
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::B_GravaClick() {
    // The editor's write of a new input regenerates the program's inputs in its transaction.
    TF_DetailGrid5::B_GravaClick();
}

} // namespace pcp
