// The item dialog's layout, its data sets, the set-up on show and its save and new commands.
#include "program_dialogs/item_dialog.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_button.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "programming/programacao_ordem_producao.h"
#include "session/library_state.h"
#include "session/u_telva.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

// The dialog built last, for code that has no pointer of its own to it. The constructor sets it
// and the destructor clears it, so it is null while no dialog exists.
TF_ProgramacaoOrdemProducaoDetalheItem* F_ProgramacaoOrdemProducaoDetalheItem = nullptr;

namespace {

// Sets the object name and hands back the pointer with its own type, so a control is made, named
// and stored in one expression. Some names matter beyond display: FormShow and travaEdicao find
// the body by "Corpo".
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The steps depend on their order: the texts come last because retranslateUi walks legendas_,
// which buildUi fills, and reaches into tabs and radio groups that buildUi creates. Nothing is
// read from the database here; MainTable is bound when the dialog is shown.
TF_ProgramacaoOrdemProducaoDetalheItem::TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheItem"));
    F_ProgramacaoOrdemProducaoDetalheItem = this;
    defineQueries();
    buildUi();
    TF_ProgramacaoOrdemProducaoDetalheItem::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalheItem::~TF_ProgramacaoOrdemProducaoDetalheItem() {
    // A dialog created after this one has taken over the pointer; it must keep it when this one
    // goes, hence the comparison.
    if (F_ProgramacaoOrdemProducaoDetalheItem == this) F_ProgramacaoOrdemProducaoDetalheItem = nullptr;
}

// The editor handed to this dialog wins, and the global one serves when none was given. Both can
// be null, so callers test the result before using it.
TF_ProgramacaoOrdemProducaoDetalhe* TF_ProgramacaoOrdemProducaoDetalheItem::editor() const {
    return editor_ ? editor_ : F_ProgramacaoOrdemProducaoDetalhe;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// Makes the controls of the pages: each gets its object name and, if it shows data, the name of
// its field, but no data source, which buildUi sets for all of them at the end. Captions are not
// set either. They are collected in caps, a reference to the dialog's legendas_, and retranslateUi
// writes them, so a change of language needs no second list.
struct Builder {
    QWidget* owner;
    QList<TF_ProgramacaoOrdemProducaoDetalheItem::Legenda>& caps;
    // Callers wrap the text in QT_TR_NOOP, which marks it for the translation tools and leaves it
    // untranslated; retranslateUi passes it through tr later. A text without the mark would not be
    // picked up for translation.
    QLabel* label(QWidget* parent, const char* name, const char* text) {
        auto* l = named(new QLabel(parent), name);
        caps.append({l, text});
        return l;
    }
    ui::DBEdit* edit(QWidget* parent, const char* name, const char* field) {
        auto* e = named(new ui::DBEdit(parent), name);
        e->setDataField(QString::fromLatin1(field));
        return e;
    }
    ui::DBText* text(QWidget* parent, const char* name, const char* field) {
        auto* t = named(new ui::DBText(parent), name);
        t->setDataField(QString::fromLatin1(field));
        t->setMinimumWidth(160);
        t->setFrameShape(QFrame::StyledPanel);
        // As tall as the edit beside it.
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A temporary line edit is measured instead of using a fixed number, so the height follows
        // the style and font in use.
        t->setFixedHeight(QLineEdit().sizeHint().height());
        return t;
    }
    ui::DBDateEdit* date(QWidget* parent, const char* name, const char* field) {
        auto* e = named(new ui::DBDateEdit(parent), name);
        e->setDataField(QString::fromLatin1(field));
        return e;
    }
    ui::DBCheckBox* check(QWidget* parent, const char* name, const char* field, const char* text) {
        auto* c = named(new ui::DBCheckBox(parent), name);
        c->setDataField(QString::fromLatin1(field));
        // The flags are stored as 1 and 0, which is also how the rest of the dialog compares such
        // fields; a check box with other values would not match those tests.
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
        caps.append({c, text});
        return c;
    }
    // Makes just the button with its search icon. The caller connects the click, because each
    // look-up has its own handler.
    QToolButton* lookup(QWidget* parent, const char* name) {
        auto* b = named(new ui::ToolButton(parent), name);
        b->setIcon(ui::commandIcon(ui::Command::Search));
        return b;
    }
    QGroupBox* group(QWidget* parent, const char* name, const char* text) {
        auto* g = named(new QGroupBox(parent), name);
        caps.append({g, text});
        return g;
    }
    // A look-up row: caption, code, search button, description.
    void row(QGridLayout* g, int r, QLabel* caption, QWidget* code, QWidget* button, QWidget* description) {
        // Columns 0 to 3 hold caption, code, button and description in each look-up row, so rows
        // placed in the same grid line up. The grids that stretch column 3 give the spare width to
        // the description.
        g->addWidget(caption, r, 0);
        g->addWidget(code, r, 1);
        if (button) g->addWidget(button, r, 2);
        if (description) g->addWidget(description, r, 3);
    }
};

} // namespace

// Builds the header, then the tab pages, then binds and locks. The order counts twice: binding
// searches the existing child widgets, so a control made after it would stay without a data
// source, and pendentes_ copies member pointers, which are null until their page has been built.
// buildGeral runs first, so its page has index 0, the one FormShow brings to the front.
void TF_ProgramacaoOrdemProducaoDetalheItem::buildUi() {
    auto* body = named(new QWidget(this), "Corpo");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(buildHeader());
    PgControlDetalhes = named(new QTabWidget(body), "PgControlDetalhes");
    column->addWidget(PgControlDetalhes, 1);
    buildGeral();
    buildParametros();
    buildEtiquetas();
    buildFicha();
    layout()->addWidget(body);
    resize(820, 640);
    // DBEdit4 is created by buildHeader, so this has to stay after that call.
    FirstTabField = DBEdit4;

    // Every editor not bound elsewhere (the sheet's) shows the item.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<ui::DataControl*>(w); c && c->dataSource() == nullptr)
            c->setDataSource(&DS_Item);

    // The lot, dates, orders, storage, destination, pallet and tare keep their place and values;
    // their rules come later, and until then they take no input.
    pendentes_ = {DBEdit1,
                  b_lote,
                  DBEdit17,
                  b_contrato,
                  edtPedido,
                  btnPedido,
                  edtProcesso,
                  btnProcesso,
                  cbIMPRIME_RASTREABILIDADE,
                  AdrockDBDateTimeEdit4,
                  DBEdit18,
                  AdrockDBDateTimeEdit3,
                  spnDiasValidade,
                  DBCheckDataAbateProducao,
                  DBEdit_Camara,
                  B_Camara,
                  DBEdit_Endereco,
                  B_Endereco,
                  DBCheckEnderecar,
                  ckbGeraConsumoAutomaticoOutraOP,
                  cmbLinhaProducaoDestino,
                  cmbProcessoDestino,
                  DBchkEtiquetaPallet,
                  grpbxPallet,
                  chkModificarTara,
                  DBEdit11,
                  DBEdit13,
                  DBEdit19,
                  b_layout_reprocesso};
    // This covers the time before the first show. FormShow enables the body as a whole and repeats
    // the lock as its last step.
    travaPendentes();
}

// Lays out the part above the tabs as one grid: product, sales order and lot in rows 0 to 2, then
// the process, quantity and customer order panels in rows 3 to 5. Process and customer order sit
// in panels of their own so that each can be hidden as a unit, caption and button included; a
// hidden panel takes no room in the grid.
QWidget* TF_ProgramacaoOrdemProducaoDetalheItem::buildHeader() {
    Builder b{this, legendas_};
    auto* head = named(new QWidget(this), "Cabecalho");
    auto* g = new QGridLayout(head);
    g->setContentsMargins(0, 0, 0, 0);

    DBEdit4 = b.edit(head, "DBEdit4", "CODIGO_PRODUTO");
    b_produto = b.lookup(head, "b_produto");
    DBTextProduto = b.text(head, "DBTextProduto", "NOME_PRODUTO");
    b.row(g, 0, b.label(head, "LabelProduto", QT_TR_NOOP("Produto")), DBEdit4, b_produto, DBTextProduto);
    // The look-up from the field goes through the button and respects its enabled state. When
    // FormShow locks b_produto, the search is thereby closed from the field too, without a second
    // test.
    DBEdit4->onLookup = [this] {
        if (b_produto->isEnabled()) b_produto->click();
    };
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit4->installEventFilter(this);
    connect(b_produto, &QToolButton::clicked, this, ui::guard([this] { b_produtoClick(); }));

    DBEdit17 = b.edit(head, "DBEdit17", "ID_ORDEM_VENDA");
    b_contrato = b.lookup(head, "b_contrato");
    DBTextOrdemVenda = b.text(head, "DBTextOrdemVenda", "DESCRICAO_ORDEM_VENDA");
    Label5 = b.label(head, "Label5", QT_TR_NOOP("Ordem de Venda"));
    b.row(g, 1, Label5, DBEdit17, b_contrato, DBTextOrdemVenda);

    DBEdit1 = b.edit(head, "DBEdit1", "NUMERO_LOTE");
    b_lote = b.lookup(head, "b_lote");
    DBTextLote = b.text(head, "DBTextLote", "DESCRICAO_LOTE");
    b.row(g, 2, b.label(head, "LabelLote", QT_TR_NOOP("Lote")), DBEdit1, b_lote, DBTextLote);

    DBRadioSituacao = named(new ui::DBRadioGroup(head), "DBRadioSituacao");
    DBRadioSituacao->setDataField(QStringLiteral("SITUACAO"));
    // Values and captions are paired by position: A, C and P here go with Ativa, Concluída and
    // Pausa in retranslateUi. Adding or moving one means changing both lists, or the screen would
    // name a different status than the one stored.
    DBRadioSituacao->setValues({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("P")});
    DBRadioSituacao->setColumns(3);
    g->addWidget(DBRadioSituacao, 0, 4, 2, 1);

    pnlProcesso = named(new QWidget(head), "pnlProcesso");
    auto* gp = new QGridLayout(pnlProcesso);
    gp->setContentsMargins(0, 0, 0, 0);
    edtProcesso = b.edit(pnlProcesso, "edtProcesso", "ID_PROCESSO");
    btnProcesso = b.lookup(pnlProcesso, "btnProcesso");
    DBTextProcesso = b.text(pnlProcesso, "DBTextProcesso", "DESCRICAO_PROCESSO");
    b.row(gp, 0, b.label(pnlProcesso, "LabelProcesso", QT_TR_NOOP("Processo")), edtProcesso, btnProcesso,
          DBTextProcesso);
    g->addWidget(pnlProcesso, 3, 0, 1, 4);

    Panel7 = named(new QWidget(head), "Panel7");
    auto* h7 = new QHBoxLayout(Panel7);
    h7->setContentsMargins(0, 0, 0, 0);
    lblPrioridadeProducao = b.label(Panel7, "lblPrioridadeProducao", QT_TR_NOOP("Prioridade"));
    edtPrioridadeProducao = b.edit(Panel7, "edtPrioridadeProducao", "PRIORIDADE_PRODUCAO");
    AdrockDBRadioGroup2 = named(new ui::DBRadioGroup(Panel7), "AdrockDBRadioGroup2");
    AdrockDBRadioGroup2->setDataField(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    // Position 1 is "P", kilos. AdrockDBRadioGroup2Click tests that index while FormShow tests the
    // stored "P", so the order of these two values must hold for both to agree.
    AdrockDBRadioGroup2->setValues({QStringLiteral("U"), QStringLiteral("P")});
    AdrockDBRadioGroup2->setColumns(2);
    DBEdit12 = b.edit(Panel7, "DBEdit12", "QUANTIDADE_PRODUZIR");
    DBTextProduzida = b.text(Panel7, "DBTextProduzida", "QUANTIDADE_PRODUZIDA");
    DBTextEtiquetaInterna = b.text(Panel7, "DBTextEtiquetaInterna", "QTDE_ETIQUETA_INTERNA");
    DBEdit12->setMinimumWidth(120);
    DBTextProduzida->setMinimumWidth(80);
    DBTextEtiquetaInterna->setMinimumWidth(50);
    h7->addWidget(lblPrioridadeProducao);
    h7->addWidget(edtPrioridadeProducao);
    h7->addWidget(AdrockDBRadioGroup2);
    h7->addWidget(b.label(Panel7, "LabelQuantidade", QT_TR_NOOP("Quantidade")));
    h7->addWidget(DBEdit12);
    h7->addWidget(b.label(Panel7, "LabelProduzida", QT_TR_NOOP("Produzida")));
    h7->addWidget(DBTextProduzida);
    h7->addWidget(b.label(Panel7, "LabelEtiquetaInterna", QT_TR_NOOP("Etiquetas Internas")));
    h7->addWidget(DBTextEtiquetaInterna);
    h7->addStretch(1);
    g->addWidget(Panel7, 4, 0, 1, 5);

    pnlPedido = named(new QWidget(head), "pnlPedido");
    auto* gpe = new QGridLayout(pnlPedido);
    gpe->setContentsMargins(0, 0, 0, 0);
    edtPedido = b.edit(pnlPedido, "edtPedido", "SEQUENCIAL_PEDIDO");
    btnPedido = b.lookup(pnlPedido, "btnPedido");
    DBTextCliente = b.text(pnlPedido, "DBTextCliente", "RAZAO_SOCIAL_CLIENTE");
    b.row(gpe, 0, b.label(pnlPedido, "LabelPedido", QT_TR_NOOP("Pedido")), edtPedido, btnPedido,
          DBTextCliente);
    g->addWidget(pnlPedido, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    return head;
}

// Builds the first page. Label24 and DBEdit5, the tolerance, are kept as members because they are
// shown for items in kilos and hidden for items in units. The slaughter date block and the
// reprocessing check box have panels of their own, and the empty row 7 takes the spare height so
// that the rows above stay together.
void TF_ProgramacaoOrdemProducaoDetalheItem::buildGeral() {
    Builder b{this, legendas_};
    tabGeral = named(new QWidget(PgControlDetalhes), "tabGeral");
    PgControlDetalhes->addTab(tabGeral, QString());
    auto* g = new QGridLayout(tabGeral);
    Label24 = b.label(tabGeral, "Label24", QT_TR_NOOP("Tolerância"));
    DBEdit5 = b.edit(tabGeral, "DBEdit5", "TOLERANCIA");
    g->addWidget(Label24, 0, 0);
    g->addWidget(DBEdit5, 0, 1);
    DBMemo1 = named(new ui::DBMemo(tabGeral), "DBMemo1");
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setMaximumHeight(60);
    g->addWidget(b.label(tabGeral, "LabelObservacao", QT_TR_NOOP("Observação")), 1, 0);
    g->addWidget(DBMemo1, 1, 1, 1, 3);
    DBEdit20 = b.edit(tabGeral, "DBEdit20", "SIF");
    DBEdit21 = b.edit(tabGeral, "DBEdit21", "REGISTRO_ROTULO");
    // The registration is looked up with the product and not typed. FormShow sets the same again
    // after it has enabled the whole body.
    DBEdit21->setReadOnly(true);
    DBEdit22 = b.edit(tabGeral, "DBEdit22", "CODIGO_LOGISTICA");
    g->addWidget(b.label(tabGeral, "LabelSif", QT_TR_NOOP("SIF")), 2, 0);
    g->addWidget(DBEdit20, 2, 1);
    g->addWidget(b.label(tabGeral, "LabelRegistroRotulo", QT_TR_NOOP("Registro Rótulo")), 2, 2);
    g->addWidget(DBEdit21, 2, 3);
    g->addWidget(b.label(tabGeral, "LabelLogistica", QT_TR_NOOP("Código Logística")), 3, 0);
    g->addWidget(DBEdit22, 3, 1);

    pnlDataAbate = named(new QWidget(tabGeral), "pnlDataAbate");
    auto* gd = new QGridLayout(pnlDataAbate);
    gd->setContentsMargins(0, 0, 0, 0);
    cbIMPRIME_RASTREABILIDADE = b.check(pnlDataAbate, "cbIMPRIME_RASTREABILIDADE", "IMPRIME_RASTREABILIDADE",
                                        QT_TR_NOOP("Imprime Rastreabilidade"));
    AdrockDBDateTimeEdit4 = b.date(pnlDataAbate, "AdrockDBDateTimeEdit4", "DATA_ABATE");
    DBEdit18 = b.edit(pnlDataAbate, "DBEdit18", "RASTREABILIDADE");
    gd->addWidget(cbIMPRIME_RASTREABILIDADE, 0, 0, 1, 2);
    gd->addWidget(b.label(pnlDataAbate, "LabelDataAbate", QT_TR_NOOP("Data Abate")), 1, 0);
    gd->addWidget(AdrockDBDateTimeEdit4, 1, 1);
    gd->addWidget(b.label(pnlDataAbate, "LabelRastreabilidade", QT_TR_NOOP("Rastreabilidade")), 1, 2);
    gd->addWidget(DBEdit18, 1, 3);
    g->addWidget(pnlDataAbate, 4, 0, 1, 4);

    auto* datas = named(new QWidget(tabGeral), "pnlDatas");
    auto* gv = new QGridLayout(datas);
    gv->setContentsMargins(0, 0, 0, 0);
    AdrockDBDateTimeEdit1 = b.date(datas, "AdrockDBDateTimeEdit1", "DATA_PRODUCAO");
    AdrockDBDateTimeEdit3 = b.date(datas, "AdrockDBDateTimeEdit3", "DATA_ETIQUETA");
    DBComboBox1 = named(new ui::DBComboBox(datas), "DBComboBox1");
    DBComboBox1->setDataField(QStringLiteral("FORMATO_DATA_ETIQUETA"));
    // The entries are date patterns and not captions, so they are not passed through tr and stay
    // the same in each language.
    DBComboBox1->setItems({QStringLiteral("DD/MM/YYYY"), QStringLiteral("DD/MM/YY"),
                           QStringLiteral("MM/DD/YYYY"), QStringLiteral("MM/YYYY"), QStringLiteral("YYYY/MM"),
                           QStringLiteral("YYYY/MM/DD")});
    DBCheckBox2 = b.check(datas, "DBCheckBox2", "IMPRIME_DATA_PRODUCAO", QT_TR_NOOP("Imprime Data Produção"));
    DBCheckBox1 = b.check(datas, "DBCheckBox1", "IMPRIME_VALIDADE", QT_TR_NOOP("Imprime Validade"));
    lblDiasValidade = b.label(datas, "lblDiasValidade", QT_TR_NOOP("Dias Validade"));
    spnDiasValidade = b.edit(datas, "spnDiasValidade", "DIAS_VALIDADE");
    lbNomeDataValidade = b.label(datas, "lbNomeDataValidade", QT_TR_NOOP("Data Validade"));
    // A plain label without a field: the expiry date is not stored but worked out by exibeValidade
    // from a base date and the number of days.
    lbDataValidade = named(new QLabel(datas), "lbDataValidade");
    gv->addWidget(b.label(datas, "LabelDataProducao", QT_TR_NOOP("Data Produção")), 0, 0);
    gv->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    gv->addWidget(b.label(datas, "LabelDataEtiqueta", QT_TR_NOOP("Data Etiqueta")), 0, 2);
    gv->addWidget(AdrockDBDateTimeEdit3, 0, 3);
    gv->addWidget(b.label(datas, "LabelFormatoData", QT_TR_NOOP("Formato Data")), 1, 0);
    gv->addWidget(DBComboBox1, 1, 1);
    gv->addWidget(DBCheckBox2, 1, 2);
    gv->addWidget(DBCheckBox1, 1, 3);
    gv->addWidget(lblDiasValidade, 2, 0);
    gv->addWidget(spnDiasValidade, 2, 1);
    gv->addWidget(lbNomeDataValidade, 2, 2);
    gv->addWidget(lbDataValidade, 2, 3);
    g->addWidget(datas, 5, 0, 1, 4);

    PnlImprimeDataAbate = named(new QWidget(tabGeral), "PnlImprimeDataAbate");
    auto* hp = new QHBoxLayout(PnlImprimeDataAbate);
    hp->setContentsMargins(0, 0, 0, 0);
    DBCheckDataAbateProducao =
        b.check(PnlImprimeDataAbate, "DBCheckDataAbateProducao", "IMPRIMIR_DATA_ABATE_REPROCESSO",
                QT_TR_NOOP("Imprime data abate na saída da produção para ordens de reprocesso"));
    hp->addWidget(DBCheckDataAbateProducao);
    g->addWidget(PnlImprimeDataAbate, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(3, 1);
}

// Builds the second page out of group boxes. The grouping is also what the rules work on: FormShow
// opens or closes the whole of GroupBox1, the weight and piece limits, with one call, so a field
// put into that box falls under the same rule. Controls for storage, destination and pallet are
// listed in pendentes_ and take no input.
void TF_ProgramacaoOrdemProducaoDetalheItem::buildParametros() {
    Builder b{this, legendas_};
    tabParametrosAdicionais = named(new QWidget(PgControlDetalhes), "tabParametrosAdicionais");
    PgControlDetalhes->addTab(tabParametrosAdicionais, QString());
    auto* g = new QGridLayout(tabParametrosAdicionais);

    AdrockDBRadioGroup3 = named(new ui::DBRadioGroup(tabParametrosAdicionais), "AdrockDBRadioGroup3");
    AdrockDBRadioGroup3->setDataField(QStringLiteral("SEXO"));
    // Paired by position with Macho and Fêmea in retranslateUi.
    AdrockDBRadioGroup3->setValues({QStringLiteral("M"), QStringLiteral("F")});
    AdrockDBRadioGroup3->setColumns(2);
    g->addWidget(AdrockDBRadioGroup3, 0, 0, 2, 1);
    DBEdit7 = b.edit(tabParametrosAdicionais, "DBEdit7", "DIAS_CONGELAMENTO");
    spnFatorRstDs = b.edit(tabParametrosAdicionais, "spnFatorRstDs", "FATOR_RASTREABILIDADE_DESOSSA");
    g->addWidget(b.label(tabParametrosAdicionais, "LabelCongelamento", QT_TR_NOOP("Dias Congelamento")), 0,
                 1);
    g->addWidget(DBEdit7, 0, 2);
    g->addWidget(b.label(tabParametrosAdicionais, "LabelFator", QT_TR_NOOP("Fator Rastreabilidade Desossa")),
                 1, 1);
    g->addWidget(spnFatorRstDs, 1, 2);

    GroupBox1 = b.group(tabParametrosAdicionais, "GroupBox1", QT_TR_NOOP("Limites"));
    auto* gl = new QGridLayout(GroupBox1);
    DBEdit9 = b.edit(GroupBox1, "DBEdit9", "LIMITE_MINIMO_PESO");
    DBEdit10 = b.edit(GroupBox1, "DBEdit10", "LIMITE_MAXIMO_PESO");
    DBEdit14 = b.edit(GroupBox1, "DBEdit14", "QTD_MINIMA_PECAS");
    DBEdit15 = b.edit(GroupBox1, "DBEdit15", "QTD_MAXIMA_PECAS");
    DBEditVariacao = b.edit(GroupBox1, "DBEditVariacao", "PERCENTUAL_VARIACAO_EMBALAGEM");
    gl->addWidget(b.label(GroupBox1, "LabelPesoMinimo", QT_TR_NOOP("Peso Mínimo")), 0, 0);
    gl->addWidget(DBEdit9, 0, 1);
    gl->addWidget(b.label(GroupBox1, "LabelPesoMaximo", QT_TR_NOOP("Peso Máximo")), 0, 2);
    gl->addWidget(DBEdit10, 0, 3);
    gl->addWidget(b.label(GroupBox1, "LabelPecasMinimo", QT_TR_NOOP("Peças Mínimo")), 1, 0);
    gl->addWidget(DBEdit14, 1, 1);
    gl->addWidget(b.label(GroupBox1, "LabelPecasMaximo", QT_TR_NOOP("Peças Máximo")), 1, 2);
    gl->addWidget(DBEdit15, 1, 3);
    gl->addWidget(b.label(GroupBox1, "LabelVariacao", QT_TR_NOOP("% Variação")), 2, 0);
    gl->addWidget(DBEditVariacao, 2, 1);
    g->addWidget(GroupBox1, 2, 0, 1, 3);

    GroupBox2 = b.group(tabParametrosAdicionais, "GroupBox2", QT_TR_NOOP("Armazenagem"));
    auto* ga = new QGridLayout(GroupBox2);
    DBEdit_Camara = b.edit(GroupBox2, "DBEdit_Camara", "CODIGO_CAMARA");
    B_Camara = b.lookup(GroupBox2, "B_Camara");
    DBTextCamara = b.text(GroupBox2, "DBTextCamara", "DESCRICAO_CAMARA");
    b.row(ga, 0, b.label(GroupBox2, "LabelCamara", QT_TR_NOOP("Câmara")), DBEdit_Camara, B_Camara,
          DBTextCamara);
    DBEdit_Endereco = b.edit(GroupBox2, "DBEdit_Endereco", "CODIGO_ENDERECO");
    B_Endereco = b.lookup(GroupBox2, "B_Endereco");
    DBTextEndereco = b.text(GroupBox2, "DBTextEndereco", "DESCRICAO_ENDERECO");
    b.row(ga, 1, b.label(GroupBox2, "LabelEndereco", QT_TR_NOOP("Endereço")), DBEdit_Endereco, B_Endereco,
          DBTextEndereco);
    DBCheckEnderecar = b.check(GroupBox2, "DBCheckEnderecar", "ENDERECAR_AUTOMATICAMENTE",
                               QT_TR_NOOP("Endereçar Automaticamente"));
    ga->addWidget(DBCheckEnderecar, 2, 1, 1, 3);
    g->addWidget(GroupBox2, 0, 3, 3, 1);

    GroupBox3 = b.group(tabParametrosAdicionais, "GroupBox3", QT_TR_NOOP("Destino"));
    auto* gdst = new QGridLayout(GroupBox3);
    ckbGeraConsumoAutomaticoOutraOP =
        b.check(GroupBox3, "ckbGeraConsumoAutomaticoOutraOP", "GERA_CONSUMO_AUTO_OP_DESTINO",
                QT_TR_NOOP("Gerar consumo automático em outra Ordem Produção"));
    cmbLinhaProducaoDestino = named(new ui::DBLookupComboBox(GroupBox3), "cmbLinhaProducaoDestino");
    cmbLinhaProducaoDestino->setDataField(QStringLiteral("ID_LINHA_PRODUCAO_DESTINO"));
    cmbProcessoDestino = named(new ui::DBLookupComboBox(GroupBox3), "cmbProcessoDestino");
    cmbProcessoDestino->setDataField(QStringLiteral("ID_PROCESSO_DESTINO"));
    gdst->addWidget(ckbGeraConsumoAutomaticoOutraOP, 0, 0, 1, 2);
    gdst->addWidget(b.label(GroupBox3, "LabelLinhaDestino", QT_TR_NOOP("Linha")), 1, 0);
    gdst->addWidget(cmbLinhaProducaoDestino, 1, 1);
    gdst->addWidget(b.label(GroupBox3, "LabelProcessoDestino", QT_TR_NOOP("Processo")), 2, 0);
    gdst->addWidget(cmbProcessoDestino, 2, 1);
    g->addWidget(GroupBox3, 3, 0, 1, 3);

    auto* pallet = named(new QWidget(tabParametrosAdicionais), "pnlPallet");
    auto* vp = new QVBoxLayout(pallet);
    vp->setContentsMargins(0, 0, 0, 0);
    DBchkEtiquetaPallet = b.check(pallet, "DBchkEtiquetaPallet", "IMPRIME_ETIQUETA_PALLET",
                                  QT_TR_NOOP("Gerar etiqueta Pallet"));
    grpbxPallet = b.group(pallet, "grpbxPallet", QT_TR_NOOP("Pallet"));
    auto* gpl = new QGridLayout(grpbxPallet);
    cxDBRdUnidadePallet = named(new ui::DBRadioGroup(grpbxPallet), "cxDBRdUnidadePallet");
    cxDBRdUnidadePallet->setDataField(QStringLiteral("UNIDADE_PRODUZIDA_PALLET"));
    // C goes with the caption for boxes and K with the one for kilos, by position, as
    // retranslateUi sets them.
    cxDBRdUnidadePallet->setValues({QStringLiteral("C"), QStringLiteral("K")});
    DBEdt_QtdeProduzidaPallet =
        b.edit(grpbxPallet, "DBEdt_QtdeProduzidaPallet", "QUANTIDADE_PRODUZIDA_PALLET");
    chkPalletDistinto = b.check(grpbxPallet, "chkPalletDistinto", "PALLET_DISTINTO",
                                QT_TR_NOOP("Gerar Pallet distinto nos casos de produção simultânea"));
    gpl->addWidget(cxDBRdUnidadePallet, 0, 0, 2, 1);
    gpl->addWidget(b.label(grpbxPallet, "LabelQtdePallet", QT_TR_NOOP("Quantidade")), 0, 1);
    gpl->addWidget(DBEdt_QtdeProduzidaPallet, 0, 2);
    gpl->addWidget(chkPalletDistinto, 2, 0, 1, 3);
    vp->addWidget(DBchkEtiquetaPallet);
    vp->addWidget(grpbxPallet);
    g->addWidget(pallet, 3, 3, 2, 1);

    GroupBox4 = b.group(tabParametrosAdicionais, "GroupBox4", QT_TR_NOOP("Tara Padrão"));
    auto* gt = new QGridLayout(GroupBox4);
    DBTextTaraPrimaria = b.text(GroupBox4, "DBTextTaraPrimaria", "TARA_PRIMARIA");
    DBTextTaraSecundaria = b.text(GroupBox4, "DBTextTaraSecundaria", "TARA_SECUNDARIA");
    DBTextTaraTerciaria = b.text(GroupBox4, "DBTextTaraTerciaria", "TARA_TERCIARIA");
    for (ui::DBText* t : {DBTextTaraPrimaria, DBTextTaraSecundaria, DBTextTaraTerciaria})
        t->setMinimumWidth(70);
    gt->addWidget(b.label(GroupBox4, "LabelTaraPrimaria", QT_TR_NOOP("Primária")), 0, 0);
    gt->addWidget(DBTextTaraPrimaria, 0, 1);
    gt->addWidget(b.label(GroupBox4, "LabelTaraSecundaria", QT_TR_NOOP("Secundária")), 0, 2);
    gt->addWidget(DBTextTaraSecundaria, 0, 3);
    gt->addWidget(b.label(GroupBox4, "LabelTaraTerciaria", QT_TR_NOOP("Terciária")), 0, 4);
    gt->addWidget(DBTextTaraTerciaria, 0, 5);
    g->addWidget(GroupBox4, 4, 0, 1, 3);

    GroupBoxModificarTara = b.group(tabParametrosAdicionais, "GroupBoxModificarTara", QT_TR_NOOP("Tara"));
    auto* gm = new QGridLayout(GroupBoxModificarTara);
    // Not bound to a field, so it is made without the Builder, whose check boxes carry one, and
    // its caption is added to legendas_ by hand. FormShow derives its state from the two tare
    // fields.
    chkModificarTara = named(new QCheckBox(GroupBoxModificarTara), "chkModificarTara");
    legendas_.append({chkModificarTara, QT_TR_NOOP("Modificar Tara")});
    DBEdit11 = b.edit(GroupBoxModificarTara, "DBEdit11", "TARA_EMBALAGEM");
    DBEdit13 = b.edit(GroupBoxModificarTara, "DBEdit13", "TARA_ORDEM_PRODUCAO");
    gm->addWidget(chkModificarTara, 0, 0, 1, 4);
    gm->addWidget(b.label(GroupBoxModificarTara, "LabelTaraEmbalagem", QT_TR_NOOP("Primária")), 1, 0);
    gm->addWidget(DBEdit11, 1, 1);
    gm->addWidget(b.label(GroupBoxModificarTara, "LabelTaraOrdem", QT_TR_NOOP("Secundária")), 1, 2);
    gm->addWidget(DBEdit13, 1, 3);
    g->addWidget(GroupBoxModificarTara, 5, 0, 1, 3);
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);
}

// Builds the label page in two passes: first the rows, one for the language and one for each
// layout, then the handlers. The reprocessing row has a panel of its own because a company
// parameter decides whether it is seen.
void TF_ProgramacaoOrdemProducaoDetalheItem::buildEtiquetas() {
    Builder b{this, legendas_};
    tabEtiquetas = named(new QWidget(PgControlDetalhes), "tabEtiquetas");
    PgControlDetalhes->addTab(tabEtiquetas, QString());
    auto* g = new QGridLayout(tabEtiquetas);
    // Makes one look-up row and stores its three controls through the reference parameters, so the
    // members are set as the row is built. The grid is passed separately from the parent because
    // the reprocessing and pallet rows live in panels with their own grid. The caption is returned
    // for the two rows whose label is later enabled and disabled with its field.
    auto linha = [&](int r, QWidget* parent, QGridLayout* grid, const char* labelName, const char* caption,
                     ui::DBEdit*& field, const char* fieldName, const char* column, QToolButton*& button,
                     const char* buttonName, ui::DBText*& description, const char* descriptionName,
                     const char* descriptionColumn) {
        QLabel* l = b.label(parent, labelName, caption);
        field = b.edit(parent, fieldName, column);
        button = b.lookup(parent, buttonName);
        description = b.text(parent, descriptionName, descriptionColumn);
        b.row(grid, r, l, field, button, description);
        return l;
    };
    linha(0, tabEtiquetas, g, "LabelIdioma", QT_TR_NOOP("Idioma"), DBEdit2, "DBEdit2", "ID_IDIOMA", b_idioma,
          "b_idioma", DBTextIdioma, "DBTextIdioma", "DESCRICAO_IDIOMA");
    lbLayoutProducao = linha(1, tabEtiquetas, g, "lbLayoutProducao", QT_TR_NOOP("Layout Testeira Padrão"),
                             DBEdit3, "DBEdit3", "ID_LAYOUT_EXP", b_layoutP, "b_layoutP", DBTextLayout,
                             "DBTextLayout", "DESCRICAO_LAYOUT");
    lbLayoutEtiquetaSecundaria =
        linha(2, tabEtiquetas, g, "lbLayoutEtiquetaSecundaria", QT_TR_NOOP("Layout Testeira Secundário"),
              edtLayoutEtiquetaSecundaria, "edtLayoutEtiquetaSecundaria", "ID_LAYOUT_EXP_SECUNDARIO",
              btnLayoutEtiquetaSecundaria, "btnLayoutEtiquetaSecundaria", DBTextLayoutSecundaria,
              "DBTextLayoutSecundaria", "DESCRICAO_LAYOUT_SECUNDARIO");
    linha(3, tabEtiquetas, g, "LabelLayoutInterna", QT_TR_NOOP("Layout Etiqueta Interna"),
          edtLayoutEtiquetaInterna, "edtLayoutEtiquetaInterna", "ID_LAYOUT_ETQ_INTERNA",
          btnLayoutEtiquetaInterna, "btnLayoutEtiquetaInterna", DBTextLayoutInterna, "DBTextLayoutInterna",
          "DESCRICAO_LAYOUT_INTERNA");
    linha(4, tabEtiquetas, g, "LabelLayoutInternaSec", QT_TR_NOOP("Layout Etiq. Interna Secundária"),
          EdtLayoutEtiquetaInternaSecundaria, "EdtLayoutEtiquetaInternaSecundaria",
          "ID_LAYOUT_ETQ_INTERNA_SEC", BtnEtiquetaInternaSecundaria, "BtnEtiquetaInternaSecundaria",
          DBTextLayoutInternaSecundaria, "DBTextLayoutInternaSecundaria", "DESC_LAYOUT_ETQ_INTERNA_SEC");

    pnlEtiquetaReprocesso = named(new QWidget(tabEtiquetas), "pnlEtiquetaReprocesso");
    auto* gr = new QGridLayout(pnlEtiquetaReprocesso);
    gr->setContentsMargins(0, 0, 0, 0);
    linha(0, pnlEtiquetaReprocesso, gr, "LabelLayoutReprocesso", QT_TR_NOOP("Layout Reprocesso"), DBEdit19,
          "DBEdit19", "id_layout_exp_reprocesso", b_layout_reprocesso, "b_layout_reprocesso",
          DBTextLayoutReprocesso, "DBTextLayoutReprocesso", "descricao_layout_reprocesso");
    gr->setColumnStretch(3, 1);
    g->addWidget(pnlEtiquetaReprocesso, 5, 0, 1, 4);

    pnlLayoutPallet = named(new QWidget(tabEtiquetas), "pnlLayoutPallet");
    auto* gpl = new QGridLayout(pnlLayoutPallet);
    gpl->setContentsMargins(0, 0, 0, 0);
    linha(0, pnlLayoutPallet, gpl, "LabelLayoutPallet", QT_TR_NOOP("Layout Etiqueta Pallet"),
          edtLayoutEtiquetaPallet, "edtLayoutEtiquetaPallet", "ID_LAYOUT_ETIQUETA_PALLET",
          btnLayoutEtiquetaPallet, "btnLayoutEtiquetaPallet", DBTextLayoutPallet, "DBTextLayoutPallet",
          "DESC_LAYOUT_ETQ_PALLET");
    gpl->setColumnStretch(3, 1);
    g->addWidget(pnlLayoutPallet, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(3, 1);

    // The exit handler reports by its result; on false the exit is aborted here. The layout fields
    // below follow the same pattern.
    DBEdit2->onExit = [this] {
        if (!DBEdit2Exit()) ui::silentAbort();
    };
    DBEdit2->onLookup = [this] {
        if (b_idioma->isEnabled()) b_idioma->click();
    };
    connect(b_idioma, &QToolButton::clicked, this, ui::guard([this] { b_idiomaClick(); }));
    // Ties each kind of layout to its edit and its button. The loop gives all six the same
    // handlers and passes the kind, so a new layout needs a row in this table and a case in the
    // handlers, but no wiring of its own.
    const std::pair<Layout, std::pair<ui::DBEdit*, QToolButton*>> layouts[] = {
        {Layout::Padrao, {DBEdit3, b_layoutP}},
        {Layout::Secundario, {edtLayoutEtiquetaSecundaria, btnLayoutEtiquetaSecundaria}},
        {Layout::Interna, {edtLayoutEtiquetaInterna, btnLayoutEtiquetaInterna}},
        {Layout::InternaSecundaria, {EdtLayoutEtiquetaInternaSecundaria, BtnEtiquetaInternaSecundaria}},
        {Layout::Reprocesso, {DBEdit19, b_layout_reprocesso}},
        {Layout::Pallet, {edtLayoutEtiquetaPallet, btnLayoutEtiquetaPallet}}};
    for (const auto& [which, pair] : layouts) {
        // The kind and the button are copied into plain locals because the lambdas capture them by
        // value: they run long after the loop has ended, and structured bindings cannot be
        // captured before C++20.
        const Layout w = which;
        QToolButton* button = pair.second;
        pair.first->onExit = [this, w] {
            if (!layoutExit(w)) ui::silentAbort();
        };
        pair.first->onLookup = [button] {
            if (button->isEnabled()) button->click();
        };
        connect(button, &QToolButton::clicked, this, ui::guard([this, w] { layoutClick(w); }));
    }
}

// Writes all texts again and can be called any number of times. The collected captions go through
// one loop; tabs, radio groups and tree headers are set one by one, since their texts belong to
// positions and not to a widget.
void TF_ProgramacaoOrdemProducaoDetalheItem::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Itens Ordem de Produção"));
    // The tab control is null until buildUi has made it; a call before that stops after the window
    // title, as none of the controls used below would exist yet.
    if (!PgControlDetalhes) return;
    // The kind of widget decides which setter takes the text: a label and a button have setText, a
    // group box has setTitle. A widget of another kind in legendas_ would be passed over without a
    // caption.
    for (const Legenda& c : legendas_) {
        const QString t = tr(c.source);
        if (auto* l = qobject_cast<QLabel*>(c.widget))
            l->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(c.widget))
            g->setTitle(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
            b->setText(t);
    }
    // The page is looked up by its widget and not by a number, so the captions stay right if the
    // pages are put in another order.
    PgControlDetalhes->setTabText(PgControlDetalhes->indexOf(tabGeral), tr("&Detalhes"));
    PgControlDetalhes->setTabText(PgControlDetalhes->indexOf(tabParametrosAdicionais),
                                  tr("&Parâmetros Adicionais"));
    PgControlDetalhes->setTabText(PgControlDetalhes->indexOf(tabEtiquetas), tr("&Layout Etiquetas"));
    PgControlDetalhes->setTabText(PgControlDetalhes->indexOf(tabFichaTecnica), tr("&Ficha Técnica"));
    DBRadioSituacao->setTitle(tr("Situação"));
    // Same order as the values A, C and P given in buildHeader.
    DBRadioSituacao->setItems({tr("Ativa"), tr("Concluída"), tr("Pausa")});
    AdrockDBRadioGroup2->setTitle(tr("Unidade"));
    AdrockDBRadioGroup2->setItems({tr("Unidade"), tr("Quilos")});
    // The buttons are made anew with their captions.
    for (int i = 0; i < 2; ++i)
        connect(AdrockDBRadioGroup2->button(i), &QAbstractButton::clicked, this,
                ui::guard([this] { AdrockDBRadioGroup2Click(); }));
    AdrockDBRadioGroup3->setTitle(tr("Sexo"));
    AdrockDBRadioGroup3->setItems({tr("Macho"), tr("Fêmea")});
    cxDBRdUnidadePallet->setItems({tr("Caixas Produzidas"), tr("Quilos Produzidos")});
    PgFichaTecnica->setTabText(PgFichaTecnica->indexOf(tabItensFicha), tr("Itens"));
    PgFichaTecnica->setTabText(PgFichaTecnica->indexOf(grdProcessos), tr("Processos"));
    PgFichaTecnica->setTabText(PgFichaTecnica->indexOf(grdUnidades), tr("Unidades"));
    TreeList1->setHeaderLabels(
        {tr("Item"), tr("Consumo Previsto"), tr("Consumo Real"), tr("Und"), tr("Cor")});
}

// ---------------------------------------------------------------------------------------------
// Data sets

QStringList TF_ProgramacaoOrdemProducaoDetalheItem::rastreabilidadeSql() {
    // Builds the call that formats the traceability code from company, SIF, slaughter date and
    // slaughter lot. The lot number is padded to two digits, so lot 7 is passed as 07. A program
    // can have several production orders; LIMIT 1 over the lowest id_ordem_producao keeps the
    // subquery to a single value, and coalesce keeps the argument from being null when there is no
    // lot.
    return {
        QStringLiteral("SELECT /*PRG# 7180*/ telva_pcp.pkg_parametros__formata_cod_rastreabilidade("),
        QStringLiteral("         :codigo_empresa, :sif, :data_abate,"),
        QStringLiteral("         coalesce((SELECT lpad(l.numero_lote::text, 2, '0')"),
        QStringLiteral("                     FROM telva_pcp.ordem_producao o"),
        QStringLiteral(
            "                     JOIN telva_pec.lote_abate l ON l.id_lote_abate = o.id_lote_abate"),
        QStringLiteral("                    WHERE o.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("                    ORDER BY o.id_ordem_producao LIMIT 1), '')) rastreabilidade")};
}

// Sets the statements and opens nothing. Parameters are filled where a query is opened, except for
// Q_Valida_Produto, which fetches its own.
void TF_ProgramacaoOrdemProducaoDetalheItem::defineQueries() {
    Q_Rastreabilidade.setSql(rastreabilidadeSql());
    // The inner joins mean that a product without a line or a material is not found at all, while
    // layouts, chamber, address and packaging are optional. TARA_EMBALAGEM counts nulls as zero:
    // 0.02 for each of 10 inner packs plus 0.5 for the outer one gives 0.7. The registration kept
    // for the company comes before the product's own. CALCULA_VALIDADE_SOBRE falls back to 'E', so
    // the validity then does not count from the slaughter date.
    Q_Produto.setSql(
        {QStringLiteral(
             "SELECT /*PRG# 7180*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.DIAS_VALIDADE,"),
         QStringLiteral(
             "       (COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) * COALESCE(P.QUANTIDADE_EMBALAGEM, 0)) + "
             "COALESCE(P.EMBALAGEM_COLETIVA, 0) TARA_EMBALAGEM,"),
         QStringLiteral(
             "       M.ID_LAYOUT_EXP, P.PESO_BRUTO, P.QUANTIDADE_CAIXA_PALLET, L.SEQUENCIAL_LINHA,"),
         QStringLiteral("       L.CODIGO_LINHA, P.RENDIMENTO_PADRAO, LA.DESCRICAO DESC_LAYOUT, LA.ATIVO,"),
         QStringLiteral("       COALESCE((SELECT R.REGISTRO_ROTULO FROM TELVA_VEN.PRODUTO_REGISTRO_ROTULO R"),
         QStringLiteral("                  WHERE R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
         QStringLiteral("                    AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA), P.REGISTRO_ROTULO) "
                        "REGISTRO_ROTULO,"),
         QStringLiteral("       P.FATOR_RASTREABILIDADE_DESOSSA, M.SITUACAO, P.LIMITE_PESO_MINIMO, "
                        "P.LIMITE_PESO_MAXIMO,"),
         QStringLiteral("       P.QUANTIDADE_MINIMA_PECAS, P.QUANTIDADE_MAXIMA_PECAS, P.ID_FICHA_TECNICA, "
                        "P.FORMA_MOVIMENTACAO,"),
         QStringLiteral(
             "       P.ENDERECAR_AUTOMATICAMENTE, P.ID_ENDERECO_ALMOXARIFADO, P.ID_CAMARA, C.CODIGO_CAMARA,"),
         QStringLiteral(
             "       C.DESCRICAO DESCRICAO_CAMARA, E.BUSCA CODIGO_ENDERECO, E.DESCRICAO DESCRICAO_ENDERECO,"),
         QStringLiteral("       P.FORMATO_PADRAO_DATA, P.ID_LAYOUT_ETQ_INTERNA, EB.PESO TARA_CAIXA,"),
         QStringLiteral("       COALESCE(P.TARA_GANCHEIRA,0) + COALESCE(P.TARA_CARRETILHA,0) + "
                        "COALESCE(P.TARA_VARA,0) TARA_TERCIARIA,"),
         QStringLiteral("       P.ID_IDIOMA_ETIQUETA, P.ID_LAYOUT_TEST_PADRAO, P.ID_LAYOUT_TEST_SECUNDARIO,"),
         QStringLiteral("       P.ID_LAYOUT_ETQ_INTERNA_SEC, P.ID_LAYOUT_ETQ_PALLET,"),
         QStringLiteral("       COALESCE(P.CALCULA_VALIDADE_SOBRE, 'E') CALCULA_VALIDADE_SOBRE,"),
         QStringLiteral("       COALESCE(P.PERMITE_PRODUCAO_ENCOMENDA, 0) PERMITE_PRODUCAO_ENCOMENDA"),
         QStringLiteral("  FROM TELVA_VEN.PRODUTO P"),
         QStringLiteral("  JOIN TELVA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
         QStringLiteral("  JOIN TELVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.LAYOUT_EXP LA ON LA.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.LAYOUT_EXP LI ON LI.ID_LAYOUT_EXP = P.ID_LAYOUT_ETQ_INTERNA"),
         QStringLiteral("  LEFT JOIN TELVA_MAT.CAMARA C ON C.ID_CAMARA = P.ID_CAMARA"),
         QStringLiteral("  LEFT JOIN TELVA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = "
                        "P.ID_ENDERECO_ALMOXARIFADO"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.EMBALAGEM EB ON EB.ID_EMBALAGEM = P.ID_EMBALAGEM"),
         QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")});
    Q_Parametros.setSql({QStringLiteral("SELECT /*PRG# 7180*/ lote_producao, percentual_variacao_peso, "
                                        "informar_layout_reprocesso,"),
                         QStringLiteral("       filtrar_ordem_venda_linha, exibir_fator_ficha"),
                         QStringLiteral("  FROM telva_pcp.parametros"),
                         QStringLiteral(" WHERE codigo_empresa = :codigo_empresa")});
    Q_Linha.setSql({QStringLiteral("SELECT /*PRG# 7180*/ CODIGO_EMPRESA, INFORMAR_QTDE_PECAS, "
                                   "PERMITE_INFORMAR_DIAS_VALIDADE"),
                    QStringLiteral("  FROM TELVA_PCP.LINHA_PRODUCAO"),
                    QStringLiteral(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO")});
    // The inner join drops an order item without a header layout, so an empty result covers both
    // an unknown item and one without a layout. FormShow leaves the layout fields open in either
    // case.
    Q_Layout_Exp_OV.setSql(
        {QStringLiteral("SELECT /*PRG# 7180*/ i.layout_testeira, l.descricao descricao_layout, l.ativo"),
         QStringLiteral("  FROM telva_ven.ordem_venda_item i"),
         QStringLiteral("  JOIN telva_ven.layout_exp l ON l.id_layout_exp = i.layout_testeira"),
         QStringLiteral(" WHERE i.id_ordem_venda = :id_ordem_venda"),
         QStringLiteral("   AND i.sequencial_produto = :sequencial_produto")});
    // Brings together the languages registered for the product and the product's own label
    // language; UNION drops a language found in both. SEQUENCIAL_PRODUTO stands in both halves and
    // has to carry the same product.
    Q_Idioma.setSql({QStringLiteral("SELECT /*PRG# 7180*/ I.ID_IDIOMA, I.DESCRICAO"),
                     QStringLiteral("  FROM TELVA_PCP.IDIOMA I"),
                     QStringLiteral("  JOIN TELVA_VEN.PRODUTO_PCP PP ON PP.ID_IDIOMA = I.ID_IDIOMA"),
                     QStringLiteral(" WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                     QStringLiteral("UNION"), QStringLiteral("SELECT I.ID_IDIOMA, I.DESCRICAO"),
                     QStringLiteral("  FROM TELVA_PCP.IDIOMA I"),
                     QStringLiteral("  JOIN TELVA_VEN.PRODUTO PP ON PP.ID_IDIOMA_ETIQUETA = I.ID_IDIOMA"),
                     QStringLiteral(" WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO")});
    Q_Valida_Produto.setSql(
        {QStringLiteral("SELECT /*PRG# 7180*/ L.PRODUTO_EXPORTACAO"),
         QStringLiteral("  FROM TELVA_VEN.LINHA L"),
         QStringLiteral("  JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA"),
         QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")});
    // The code is taken from the current item at each open. Callers just close and open the query,
    // and cannot check a product other than the one on screen.
    Q_Valida_Produto.beforeOpen = [this](db::Query& q) {
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(valor("CODIGO_PRODUTO"));
    };
    defineFichaQueries();
}

// Points DS_Item at another table and then sets it again on the editors that use it. Controls with
// a source of their own, such as those of the sheet, are left alone by the comparison. Nothing
// happens when the table is already the bound one, so a repeated show costs no rebinding.
void TF_ProgramacaoOrdemProducaoDetalheItem::bindTo(db::Query* table) {
    if (DS_Item.dataSet() == table) return;
    DS_Item.setDataSet(table);
    // The editors take the query from the source when it is set.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<ui::DataControl*>(w); c && c->dataSource() == &DS_Item)
            c->setDataSource(&DS_Item);
}

// ---------------------------------------------------------------------------------------------
// Helpers

db::Field& TF_ProgramacaoOrdemProducaoDetalheItem::item(const char* field) const {
    // For fields known to exist on a table known to be there: MainTable is dereferenced without a
    // test. texto and AdrockDBRadioGroup2Click come here after valor or numero has found a value,
    // which proves both.
    return MainTable->fieldByName(QString::fromLatin1(field));
}

// Gives one answer, a null value, for no table, a closed table, an unknown field and a null field.
// The rules can therefore read fields in any state of the dialog without tests of their own.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::valor(const char* field) const {
    if (!MainTable || !MainTable->isActive()) return {};
    const db::Field* f = MainTable->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

// A null counts as 0, which suits flags and quantities. Where no value and zero must be told
// apart, valor has to be used, as exibeValidade does for the days.
double TF_ProgramacaoOrdemProducaoDetalheItem::numero(const char* field) const {
    return valor(field).toDouble();
}

// The text comes from the field's own conversion and not from the variant's; the null test first
// makes sure the field is there before item is called.
QString TF_ProgramacaoOrdemProducaoDetalheItem::texto(const char* field) const {
    const QVariant v = valor(field);
    return v.isNull() ? QString() : item(field).asString();
}

// Writes a field of the item only if that changes it, so setting up the dialog does not touch a
// row with values it already has. Unknown fields are ignored. The state of the table is not
// checked here: callers make sure that the row is being edited, as FormShow does with its escreve
// flag.
void TF_ProgramacaoOrdemProducaoDetalheItem::define(const char* field, const QVariant& value) {
    db::Field* f = MainTable ? MainTable->findField(QString::fromLatin1(field)) : nullptr;
    if (!f) return;
    // An empty text is treated as null, so clearing a field that is already null writes nothing
    // and a blank is stored as null.
    const bool vazio = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (vazio && f->isNull()) return;
    if (!vazio && !f->isNull() && f->value() == value) return;
    // Numbers may arrive in another type than the field holds; they are compared as doubles, so an
    // integer 2 against a stored 2.0 is no change. Texts are left out of this, because a code is
    // not equal to another just for having the same numeric value.
    if (!vazio && !f->isNull() && value.canConvert<double>() && f->value().canConvert<double>() &&
        value.typeId() != QMetaType::QString && f->asFloat() == value.toDouble())
        return;
    f->setValue(vazio ? QVariant() : value);
}

// True for a changed row as well as a new one; FormShow uses the Edit state alone where an
// existing item must be told from a new one.
bool TF_ProgramacaoOrdemProducaoDetalheItem::editando() const {
    return MainTable &&
           (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

bool TF_ProgramacaoOrdemProducaoDetalheItem::inserindo() const {
    return MainTable && MainTable->state() == db::DataSetState::Insert;
}

// Reads from the program's record: the table of the programacao window when the editor has one,
// otherwise the editor's MainTable. Without an editor, or with a closed or empty table, the result
// is null, and rules that turn it into a number see 0.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::programa(const char* field) const {
    TF_ProgramacaoOrdemProducaoDetalhe* ed = editor();
    db::Query* record = nullptr;
    if (ed && ed->programacao())
        record = &ed->programacao()->MainTable;
    else if (ed)
        record = ed->MainTable;
    if (!record || !record->isActive() || record->isEmpty()) return {};
    const db::Field* f = record->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

QString TF_ProgramacaoOrdemProducaoDetalheItem::programaTexto(const char* field) const {
    const QVariant v = programa(field);
    return v.isNull() ? QString() : v.toString();
}

// Null when there is no programacao window to ask; the made-to-order rules then read 0 and treat
// the line as not using that kind of production.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::linhaSelecionada(const char* field) const {
    TF_ProgramacaoOrdemProducaoDetalhe* ed = editor();
    return ed && ed->programacao() ? ed->programacao()->linha(field) : QVariant();
}

// Reads the product last loaded into Q_Produto. FormShow closes that query for an item without a
// product, so null here means that none is loaded or that the column has no value.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::produto(const char* field) const {
    if (!Q_Produto.isActive() || Q_Produto.isEmpty()) return {};
    const db::Field* f = Q_Produto.findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

double TF_ProgramacaoOrdemProducaoDetalheItem::produtoNumero(const char* field) const {
    return produto(field).toDouble();
}

// A company without a parameter row gives null, which the callers read as 0, the option being off.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::parametro(const char* field) const {
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty()) return {};
    const db::Field* f = Q_Parametros.findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Uses the application's shared search window if there is one. Otherwise a private one is made at
// the first search and kept for later ones; it is owned by the dialog and goes with it, so the
// reference must not be kept longer than that.
TF_PesquisaGlobal5& TF_ProgramacaoOrdemProducaoDetalheItem::pesquisa() {
    if (TF_PesquisaGlobal5* shared = library().F_PesquisaGlobal5) return *shared;
    if (!pesquisaPropria_) pesquisaPropria_ = std::make_unique<TF_PesquisaGlobal5>();
    return *pesquisaPropria_;
}

// Runs a search over the given statement and returns what the search window returns. Values travel
// as named parameters and are not written into the SQL text, so quotes in a typed code cannot
// change the statement.
QVariant TF_ProgramacaoOrdemProducaoDetalheItem::pesquisar(const QStringList& sql,
                                                           const QMap<QString, QVariant>& valores, int campo,
                                                           int operador) {
    TF_PesquisaGlobal5& s = pesquisa();
    // The values go in as parameters of the search's own query; they keep their values while
    // the search narrows or reorders its statement.
    s.Query.close();
    // The statement has to be set before the values, since the parameters are looked up by name in
    // it. Open then gets the same text, joined into one string.
    s.Query.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        s.Query.paramByName(it.key()).setValue(it.value());
    return s.Open(sql.join(u'\n'), 1, campo, operador, pgWordSearch);
}

// Accepts a null widget, so a rule can name a control that has not been built.
void TF_ProgramacaoOrdemProducaoDetalheItem::habilita(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

// Switches a code field together with its search button, so that a locked field cannot still be
// changed through the button.
void TF_ProgramacaoOrdemProducaoDetalheItem::habilitaPar(QWidget* field, QWidget* button, bool on) {
    habilita(field, on);
    habilita(button, on);
}

// Shuts the controls of pendentes_ whatever the rules decided before. It has to be the last step
// wherever controls are enabled. The entries are not tested for null, so a control added to the
// list must have been created by then.
void TF_ProgramacaoOrdemProducaoDetalheItem::travaPendentes() {
    for (QWidget* w : pendentes_)
        w->setEnabled(false);
}

// The item's own sales order comes first and the program's fills in: an item with 7 under a
// program with 50 gives 7, an item with none gives 50. Null and 0 both mean no order, and 0 comes
// back when neither has one.
double TF_ProgramacaoOrdemProducaoDetalheItem::ordemVendaEfetiva() const {
    const double propria = numero("ID_ORDEM_VENDA");
    return propria != 0 ? propria : programa("ID_ORDEM_VENDA").toDouble();
}

// Decides whether the unit can be chosen. It is fixed once a sales order is in force, or once the
// item has a customer order and both line and product allow made-to-order production. An item
// without an order under a program with order 120 is thus locked; customer order 5 on a line
// without that option leaves the choice open.
void TF_ProgramacaoOrdemProducaoDetalheItem::regraUnidade() {
    const bool encomenda = linhaSelecionada("UTILIZA_PRODUCAO_ENCOMENDA").toDouble() == 1 &&
                           numero("PERMITE_PRODUCAO_ENCOMENDA") == 1;
    // The order in force: the program's counts for an item without one of its own.
    AdrockDBRadioGroup2->setEnabled(ordemVendaEfetiva() <= 0 &&
                                    !(numero("SEQUENCIAL_PEDIDO") > 0 && encomenda));
}

// Works out the expiry date shown beside the days. It counts from the slaughter date when
// CALCULA_VALIDADE_SOBRE is "A" and otherwise from the label date: a label date of 10 March with
// 30 days gives 9 April. The result is just displayed and no field is written.
void TF_ProgramacaoOrdemProducaoDetalheItem::exibeValidade() {
    const QVariant base =
        valor(texto("CALCULA_VALIDADE_SOBRE") == QLatin1String("A") ? "DATA_ABATE" : "DATA_ETIQUETA");
    const QVariant dias = valor("DIAS_VALIDADE");
    // Without a base date or a number of days there is nothing to calculate, and all four controls
    // disappear, the days field included. Zero days is a value and is shown, since the test is for
    // null.
    const bool mostra = !base.isNull() && !dias.isNull();
    for (QWidget* w : {static_cast<QWidget*>(lbNomeDataValidade), static_cast<QWidget*>(lbDataValidade),
                       static_cast<QWidget*>(lblDiasValidade), static_cast<QWidget*>(spnDiasValidade)})
        w->setVisible(mostra);
    // The time of day is dropped before adding, and a fraction of a day is cut off. The text
    // follows the short date format of the default locale.
    lbDataValidade->setText(
        mostra ? QLocale().toString(base.toDateTime().date().addDays(qint64(dias.toDouble())),
                                    QLocale::ShortFormat)
               : QString());
}

// The customer order is shown if the line works to order and the product permits it; one flag
// alone is not enough. Both are read again at each call, so it can be repeated after the product
// changes.
void TF_ProgramacaoOrdemProducaoDetalheItem::exibePedidoEncomenda() {
    pnlPedido->setVisible(linhaSelecionada("UTILIZA_PRODUCAO_ENCOMENDA").toDouble() == 1 &&
                          numero("PERMITE_PRODUCAO_ENCOMENDA") == 1);
}

// Runs on a click on either unit button. The tolerance belongs to kilos: on a change to units it
// is hidden and also set to 0, so that no unseen value is saved. Going back to kilos starts from
// 0. The write needs a row in edit or insert state and is skipped when the tolerance is 0 already.
void TF_ProgramacaoOrdemProducaoDetalheItem::AdrockDBRadioGroup2Click() {
    const bool quilos = AdrockDBRadioGroup2->itemIndex() == 1;
    Label24->setVisible(quilos);
    DBEdit5->setVisible(quilos);
    if (!quilos && editando() && numero("TOLERANCIA") != 0) item("TOLERANCIA").setValue(0.0);
}

// ---------------------------------------------------------------------------------------------
// Set-up on show

void TF_ProgramacaoOrdemProducaoDetalheItem::FormShow() {
    // The set-up first opens the whole body and then narrows it rule by rule, so a later step
    // overrides an earlier one on the same control. A new rule must be placed with that in mind:
    // before the general lock if a locked item is to stay locked, and before travaPendentes in any
    // case.
    TF_DetailGrid5::FormShow();
    if (!MainTable) return;
    // The table can differ from the one of the last show, so the editors are bound before any step
    // reads or enables them.
    bindTo(MainTable);
    TF_ProgramacaoOrdemProducaoDetalhe* ed = editor();
    // When this setting is 1, the steps below leave the layout fields as they are instead of
    // deciding on them.
    vAtivaCadProdutoSuprimento =
        LeConfiguracao(QStringLiteral("ativa_cad_produto_suprimento")).toDouble() == 1;
    DBCheckEnderecar->setEnabled(true);

    // Whether the item may change is known before anything else: a locked item is shown as it
    // is, and no step of the set-up writes to it.
    const QString situacaoPrograma = programaTexto("SITUACAO");
    // A new row is in the Insert state and so does not count as editado; the locks for items
    // already produced apply to existing ones.
    const bool editado = MainTable->state() == db::DataSetState::Edit;
    // Three things lock the item: a concluded program, a released one, or an existing item with
    // production or internal labels behind it. An item being edited with nothing produced but 3
    // internal labels printed is locked. The flag is a member because the lock is also needed
    // outside this method's first steps.
    vDesabilitaTodosCamposParaEdicao =
        situacaoPrograma == QLatin1String("C") || programa("LIBERADO").toDouble() == 1 ||
        (editado && (numero("QUANTIDADE_PRODUZIDA") > 0 || numero("QTDE_ETIQUETA_INTERNA") > 0));
    // Guards the define calls of the set-up. Without it, opening a locked item, or one that is
    // merely being viewed, would try to clear fields in a row that must not change.
    const bool escreve = editando() && !vDesabilitaTodosCamposParaEdicao;

    // The line belongs to the program and not to the item, so its key comes from programa. The
    // query is reopened at each show, since the program may have changed in between.
    Q_Linha.close();
    Q_Linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(programa("ID_LINHA_PRODUCAO"));
    Q_Linha.open();
    // A program without a known line gives null for each column, so a permission read through it
    // counts as not given.
    auto linha = [this](const char* f) {
        return Q_Linha.isEmpty() ? QVariant() : Q_Linha.fieldByName(QString::fromLatin1(f)).value();
    };

    auto* corpo = findChild<QWidget*>(QStringLiteral("Corpo"));
    // Everything is opened here and the rules below close what does not apply. A concluded program
    // skips the opening because travaEdicao shuts the body further down anyway. regraUnidade must
    // follow HabilitaControles, which would otherwise undo its decision on the unit.
    if (situacaoPrograma != QLatin1String("C")) {
        HabilitaControles(corpo, true);
        DBCheckBox2->setEnabled(true);
        DBCheckBox1->setEnabled(true);
        regraUnidade();
        DBComboBox1->setEnabled(true);
    }
    // Set again after the body was enabled, so that the registration remains a field to read.
    DBEdit21->setReadOnly(true);
    spnDiasValidade->setEnabled(linha("PERMITE_INFORMAR_DIAS_VALIDADE").toDouble() == 1);
    exibeValidade();

    // The parameters are those of the item's company. They are read before the steps that ask
    // parametro, such as the reprocessing layout below.
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(valor("CODIGO_EMPRESA"));
    Q_Parametros.open();
    // Without a product code the query is closed, so that produto does not answer with the values
    // of the item shown before.
    if (!valor("CODIGO_PRODUTO").isNull())
        reabreProduto();
    else
        Q_Produto.close();

    if (inserindo()) {
        const bool temItens = ed && ed->Q_Verifica_Item.isActive() && !ed->Q_Verifica_Item.isEmpty();
        QWidget* foco = temItens ? static_cast<QWidget*>(DBEdit4) : static_cast<QWidget*>(DBEdit1);
        if (foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    }

    PgControlDetalhes->setCurrentIndex(0);
    // The same display rule as in AdrockDBRadioGroup2Click, but taken from the stored unit and
    // without resetting the tolerance, since showing an item must not change it.
    const bool quilos = texto("TIPO_UNIDADE_MEDIDA") == QLatin1String("P");
    Label24->setVisible(quilos);
    DBEdit5->setVisible(quilos);

    // An item already produced keeps its product, lot, unit and label date.
    const bool produzido = editado && numero("QUANTIDADE_PRODUZIDA") > 0;
    for (QWidget* w : {static_cast<QWidget*>(AdrockDBDateTimeEdit3), static_cast<QWidget*>(DBComboBox1),
                       static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit4),
                       static_cast<QWidget*>(AdrockDBRadioGroup2), static_cast<QWidget*>(b_lote),
                       static_cast<QWidget*>(b_produto), static_cast<QWidget*>(B_Novo)})
        w->setEnabled(!produzido);
    // The loop above has just enabled the unit group along with the others, without regard to
    // sales orders, so the rule for the unit is applied once more.
    if (!produzido) regraUnidade();

    // True for a program with OPERACAO "R" that is active or paused, when the production workflow
    // is switched on. Product, lot and the New button are then not available.
    const bool workflow =
        programaTexto("OPERACAO") == QLatin1String("R") &&
        (situacaoPrograma == QLatin1String("A") || situacaoPrograma == QLatin1String("P")) &&
        LeConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1;
    // The condition keeps the lock set above: an item with 5 produced and no workflow is skipped
    // here, as the loop would enable its product again. With nothing produced the controls simply
    // follow the workflow flag.
    if (workflow || numero("QUANTIDADE_PRODUZIDA") == 0)
        for (QWidget* w :
             {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(b_lote),
              static_cast<QWidget*>(b_produto), static_cast<QWidget*>(DBEdit4)})
            w->setEnabled(!workflow);

    // When the company does not use the reprocessing layout, its row is hidden and, on a writable
    // item, key and description are cleared together, so no layout remains that the user cannot
    // see.
    const bool reprocesso = parametro("informar_layout_reprocesso").toDouble() != 0;
    pnlEtiquetaReprocesso->setVisible(reprocesso);
    if (!reprocesso && escreve) {
        define("id_layout_exp_reprocesso", {});
        define("descricao_layout_reprocesso", {});
    }

    // Splits the rules by whether the program itself carries a sales order; null and 0 both count
    // as none. A program order takes away the search button for the item's own order and the
    // choice of the internal label layout.
    const bool programaComOrdem = programa("ID_ORDEM_VENDA").toDouble() != 0;
    if (!programaComOrdem) {
        DBEdit17->setEnabled(true);
        b_contrato->setEnabled(true);
        Label5->setEnabled(true);
        // The description stays with an order of the item's own.
        if (escreve && valor("ID_ORDEM_VENDA").isNull()) define("DESCRICAO_ORDEM_VENDA", {});
        if (!vAtivaCadProdutoSuprimento)
            habilitaPar(edtLayoutEtiquetaInterna, btnLayoutEtiquetaInterna, true);
    } else {
        DBEdit17->setEnabled(true);
        b_contrato->setEnabled(false);
        Label5->setEnabled(false);
        if (!vAtivaCadProdutoSuprimento) {
            habilitaPar(edtLayoutEtiquetaInterna, btnLayoutEtiquetaInterna, false);
            // Key and description are cleared as a pair: one left behind would show a layout that
            // is no longer chosen.
            if (escreve) {
                define("ID_LAYOUT_ETQ_INTERNA", {});
                define("DESCRICAO_LAYOUT_INTERNA", {});
            }
        }
    }

    if (!vAtivaCadProdutoSuprimento) {
        // The lookup needs order and product together. The program's order is used if it has one,
        // and the item's own order otherwise, so this differs from ordemVendaEfetiva, where the
        // item's comes first.
        Q_Layout_Exp_OV.close();
        Q_Layout_Exp_OV.paramByName(QStringLiteral("id_ordem_venda"))
            .setValue(programaComOrdem ? programa("ID_ORDEM_VENDA") : valor("ID_ORDEM_VENDA"));
        Q_Layout_Exp_OV.paramByName(QStringLiteral("sequencial_produto"))
            .setValue(valor("SEQUENCIAL_PRODUTO"));
        Q_Layout_Exp_OV.open();
        // The sales order dictates the layout when it names one for this product. Both header
        // layouts, with captions and buttons, are then locked; otherwise the same loop opens them.
        const bool daOrdem = !Q_Layout_Exp_OV.isEmpty() &&
                             !Q_Layout_Exp_OV.fieldByName(QStringLiteral("layout_testeira")).isNull();
        for (QWidget* w :
             {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(b_layoutP),
              static_cast<QWidget*>(lbLayoutProducao), static_cast<QWidget*>(edtLayoutEtiquetaSecundaria),
              static_cast<QWidget*>(btnLayoutEtiquetaSecundaria),
              static_cast<QWidget*>(lbLayoutEtiquetaSecundaria)})
            w->setEnabled(!daOrdem);
    }

    // The editor gets the quantity and the label registration as they stand on opening. They have
    // to be taken here, before the user can change the fields.
    if (ed) {
        ed->quantidade_anterior = numero("QUANTIDADE_PRODUZIR");
        ed->Registro_Rotulo_Anterior = texto("REGISTRO_ROTULO");
    }
    // The SIF comes from the raw material on slaughter-plant lines: then it is not typed here.
    const QString tipoProcesso = programaTexto("TIPO_PROCESSO");
    // Each part protects the next: the raw material query is asked for rows only when it is open,
    // and for its SIF only when it has a row. With any condition missing, or a null SIF, the field
    // stays open for typing.
    const bool sifDaMateria = ed && ed->habilitadoUE &&
                              (tipoProcesso == QLatin1String("T") || tipoProcesso == QLatin1String("D")) &&
                              ed->Q_MateriaPrima.isActive() && !ed->Q_MateriaPrima.isEmpty() &&
                              !ed->Q_MateriaPrima.fieldByName(QStringLiteral("SIF")).isNull();
    cbIMPRIME_RASTREABILIDADE->setEnabled(!sifDaMateria);
    DBEdit20->setEnabled(!sifDaMateria);

    // Shown if the setting allows it and the program has OPERACAO "R"; both are needed.
    PnlImprimeDataAbate->setVisible(
        LeConfiguracao(QStringLiteral("PERMITE_DATA_ABATE_IMPRES_ETQ")).toDouble() == 1 &&
        programaTexto("OPERACAO") == QLatin1String("R"));

    carregaFichaTecnica();
    lblPrioridadeProducao->setVisible(true);
    edtPrioridadeProducao->setVisible(true);
    edtPrioridadeProducao->setFocusPolicy(Qt::StrongFocus);
    PgControlDetalhes->setCurrentIndex(0);

    // When the program says that the production date follows its own, the item's date cannot be
    // edited. A flag that is null counts as 0 and leaves the date open.
    AdrockDBDateTimeEdit1->setEnabled(programa("DATA_PRODUCAO_IGUAL_PROGRAM").toDouble() == 0);
    // The process panel is for lines with production stages. The short circuit keeps the field
    // from being read without an editor or from a closed or empty line query.
    pnlProcesso->setVisible(ed && ed->Q_Linha.isActive() && !ed->Q_Linha.isEmpty() &&
                            ed->Q_Linha.fieldByName(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).asFloat() == 1);
    if (produtoNumero("ENDERECAR_AUTOMATICAMENTE") == 1 && DBCheckEnderecar->isEnabled())
        DBCheckEnderecar->setEnabled(false);
    reabreIdioma(valor("SEQUENCIAL_PRODUTO"));

    // The general lock comes after the steps above because several of them enable controls without
    // looking at the flag, the sales order field and the unit group among them. Done earlier, the
    // lock would be partly undone.
    if (vDesabilitaTodosCamposParaEdicao)
        travaEdicao();
    else
        bloqueiaCamposCadastroProduto();

    // Besides the general lock, an item that is itself concluded keeps its limits and its
    // traceability factor closed, even under an active program. An item without a status counts as
    // open.
    const bool aberto = texto("SITUACAO") != QLatin1String("C") && !vDesabilitaTodosCamposParaEdicao;
    HabilitaControles(GroupBox1, aberto);
    spnFatorRstDs->setReadOnly(!aberto);
    // Skipped for a locked item, because setEnabled with a status other than C would reopen the
    // date format that the lock has just closed.
    if (!vDesabilitaTodosCamposParaEdicao) DBComboBox1->setEnabled(texto("SITUACAO") != QLatin1String("C"));

    // The check box has no field, so its state is read off the tares: 0.35 in one and 0 in the
    // other ticks it, while 0 or null in both leaves it empty.
    chkModificarTara->setChecked(numero("TARA_EMBALAGEM") > 0 || numero("TARA_ORDEM_PRODUCAO") > 0);
    const bool liberado = programa("LIBERADO").toDouble() != 0;
    // Status and quantity are settled once the program is released, and also under the general
    // lock. These lines run after travaEdicao and therefore repeat its flag, or they would open
    // both fields again.
    DBRadioSituacao->setEnabled(!liberado && !vDesabilitaTodosCamposParaEdicao);
    DBEdit12->setEnabled(!liberado && !vDesabilitaTodosCamposParaEdicao);
    DBEdit12->setReadOnly(liberado);
    // Prepares the export check that B_GravaClick reads. The query takes the product code itself
    // when opened; for a blank code it is closed, so the answer for an earlier product is not used
    // when saving.
    if (!texto("CODIGO_PRODUTO").trimmed().isEmpty()) {
        Q_Valida_Produto.close();
        Q_Valida_Produto.open();
    } else {
        Q_Valida_Produto.close();
    }
    exibePedidoEncomenda();
    // Last on purpose: the steps above have enabled several controls of this list, singly or with
    // the whole body.
    travaPendentes();
}

// Shuts the item for editing but leaves the dialog usable for reading and closing. FormShow calls
// it once the other rules have run, and the few steps after it check the lock flag themselves.
void TF_ProgramacaoOrdemProducaoDetalheItem::travaEdicao() {
    // The save button's state is remembered and put back below, so the lock leaves it as it found
    // it.
    const bool grava = B_Grava->isEnabled();
    // The sheet's page lies inside the body, so the body has to be shut first and the page opened
    // afterwards; the other way round the sheet would end up closed too.
    HabilitaControles(findChild<QWidget*>(QStringLiteral("Corpo")), false);
    // The sheet stays readable: it only shows.
    HabilitaControles(tabFichaTecnica, true);
    B_Novo->setEnabled(false);
    // Set explicitly so that the user can leave a locked item.
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(grava);
    // These are switched off by name as well, so their lock does not depend on what
    // HabilitaControles does with each kind of control.
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBox2), static_cast<QWidget*>(DBCheckBox1),
                       static_cast<QWidget*>(AdrockDBRadioGroup2), static_cast<QWidget*>(AdrockDBRadioGroup3),
                       static_cast<QWidget*>(AdrockDBDateTimeEdit1), static_cast<QWidget*>(spnFatorRstDs),
                       static_cast<QWidget*>(chkModificarTara), static_cast<QWidget*>(DBEdit4),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit12),
                       static_cast<QWidget*>(DBRadioSituacao)})
        w->setEnabled(false);
    HabilitaControles(tabEtiquetas, false);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TF_ProgramacaoOrdemProducaoDetalheItem::B_NovoClick() {
    // The mark is set before the base command runs, so that code called during the insert already
    // finds where it came from. Without an editor the new command still works, just without the
    // mark.
    if (TF_ProgramacaoOrdemProducaoDetalhe* ed = editor()) ed->sender_insert = QStringLiteral("b_addItem");
    TF_DetailGrid5::B_NovoClick();
}

// Adds one check ahead of the base class's save: a product of an export line needs a sales order,
// either its own or the program's. It relies on Q_Valida_Produto having been opened for the
// current product, which FormShow does when the dialog is shown.
void TF_ProgramacaoOrdemProducaoDetalheItem::B_GravaClick() {
    // Without a product the check has nothing to read: such a product is not for export.
    const bool exportacao = Q_Valida_Produto.isActive() && !Q_Valida_Produto.isEmpty() &&
                            Q_Valida_Produto.fieldByName(QStringLiteral("PRODUTO_EXPORTACAO")).asFloat() == 1;
    // The order in force: the program's serves an item without one of its own.
    if (exportacao && ordemVendaEfetiva() == 0) {
        ui::warning(
            tr("O Produto %1 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de "
               "Venda para produção!")
                .arg(texto("CODIGO_PRODUTO")));
        // The cursor goes to the sales order field if it can take input; a disabled field could
        // not receive the focus.
        if (DBEdit17->isEnabled()) DBEdit17->setFocus(Qt::OtherFocusReason);
        // Leaves the method here, so the base save below is not reached and the row stays open
        // with what was typed.
        ui::silentAbort();
    }
    TF_DetailGrid5::B_GravaClick();
}

} // namespace pcp
