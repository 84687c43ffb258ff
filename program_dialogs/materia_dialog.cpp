// The raw-material dialog's layout, its lists, the set-up on show and the links written while it
// is open (slaughter lots, terminals, permitted origins).
#include "program_dialogs/materia_dialog.h"

#include "framework/search_dialogs.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_set_model.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_button.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/library_state.h"
#include "session/u_telva.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Names a new widget and hands it back, so creation and naming fit in one expression. The names
// matter: retranslateUi and foca find widgets by them.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

ui::GridColumn coluna(const char* field, int width, bool visible = true) {
    return ui::shownColumn(field, width, visible);
}

// F3 in a plain field runs its search.
class TeclaF3 : public QObject {
public:
    // The field passed as parent owns the filter, which is therefore deleted with it.
    TeclaF3(QObject* parent, std::function<void()> search) : QObject(parent), search_(std::move(search)) {}

protected:
    // Takes F3 only when no modifier is held, and returns true so that the field does not see the
    // key as well. Other events go on to the base class. The search runs inside ui::guarded, as
    // the button slots run inside ui::guard.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3 &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            ui::guarded(search_);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> search_;
};

// The plate, typed as "ABC-1D23" (three letters, a digit, a letter or digit, two digits), in
// upper case. The mask is on only while typing, so a stored plate shows as it is; a mask left
// blank stores nothing.
class PlacaEdit : public ui::DBEdit {
public:
    using ui::DBEdit::DBEdit;

protected:
    // In the mask, > turns what follows into upper case, a allows a letter, 0 a digit and n
    // either; none of them is required, so a half-typed plate can leave the field. The underscore
    // marks the empty places.
    void setEditing(bool on) override { setInputMask(on ? QStringLiteral(">aaa-0n00;_") : QString()); }
    // An untouched mask still yields its hyphen, so emptiness is judged by the absence of letters
    // and digits: "-" gives an invalid value, while " abc-1d23 " is passed to the base class as
    // "ABC-1D23".
    QVariant valueOf(const QString& text, const db::Field& f) const override {
        const QString placa = text.trimmed().toUpper();
        if (!std::any_of(placa.begin(), placa.end(), [](QChar c) { return c.isLetterOrNumber(); })) return {};
        return ui::DBEdit::valueOf(placa, f);
    }
};

// The permitted origins' grid: a tick in "SELECIONADO" is handed to the dialog, which links or
// unlinks the origin in the database and reads the list again; the row itself is not edited.
class ProcedenciasModel : public ui::DataSetModel {
public:
    using ui::DataSetModel::DataSetModel;
    // Must be set before the grid can be ticked, since setData calls it without testing it;
    // buildUi does so before handing the model to the grid.
    std::function<void(int row, bool selecionado)> onTick;

    // Only a check-state change in the SELECIONADO column is handled here; any other edit goes to
    // the base class. The tick is not stored in the row: it shows once onTick has written the link
    // and the list has been read again.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || !index.isValid() ||
            fieldNameAt(index.column()).compare(QLatin1String("SELECIONADO"), Qt::CaseInsensitive) != 0)
            return DataSetModel::setData(index, value, role);
        if (!(flags(index) & Qt::ItemIsUserCheckable)) return false;
        // Row and state are copied out of the index first, because onTick reopens the list and the
        // index may not outlive that.
        const int row = index.row();
        const bool selecionado = value.toInt() == Qt::Checked;
        return ui::guarded([&] { onTick(row, selecionado); });
    }
};

} // namespace

// The order counts: retranslateUi sets texts on widgets that buildUi makes. It is called by its
// qualified name because a virtual call from a constructor would not reach a further derived class
// anyway.
TF_ProgramacaoOrdemProducaoDetalheMateria::TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheMateria"));
    defineQueries();
    buildUi();
    TF_ProgramacaoOrdemProducaoDetalheMateria::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalheMateria::~TF_ProgramacaoOrdemProducaoDetalheMateria() = default;

// Gives each query its SQL and opens none. The lists take the production order as a parameter,
// bound in FormShow and again whenever a list is reread after a change.
void TF_ProgramacaoOrdemProducaoDetalheMateria::defineQueries() {
    // Turns the origin's costing code into words: 'AB' gives 'ABATE DO DIA SELECIONADO', and a
    // code not listed is shown as it stands.
    Q_DescricaoValorizacaoCusto.setSql(
        {QStringLiteral("SELECT CASE p.metodo_custo_mp WHEN 'NF' THEN 'NOTA FISCAL DE COMPRA'"),
         QStringLiteral("                              WHEN 'AB' THEN 'ABATE DO DIA SELECIONADO'"),
         QStringLiteral("                              WHEN 'ANT' THEN 'ABATE DO DIA ANTERIOR'"),
         QString::fromUtf8("                              WHEN 'MAN' THEN 'VALORIZAÇÃO MANUAL'"),
         QString::fromUtf8("                              WHEN 'CMP' THEN 'CUSTO MÉDIO PONDERADO'"),
         QStringLiteral(
             "                              ELSE p.metodo_custo_mp END DESCRITIVO_VALORIZACAO_CUSTO"),
         QStringLiteral("  FROM TELVA_PCP.PROCEDENCIA p WHERE p.ID_PROCEDENCIA = :ID_PROCEDENCIA")});
    // The slaughter lot itself must exist, but line, cattle purchase order and entity are left
    // joins, so a lot lacking one of them is still listed, with that column empty.
    Q_LoteAbate.setSql(
        {QStringLiteral("SELECT OPL.ID_ORDEM_PRODUCAO_LOTE, L.NUMERO_LOTE, L.ID_LOTE_ABATE, L.SEQUENCIA,"),
         QStringLiteral("       LP.DESCRICAO DESCRICAO_LINHA, E.NOME_FANTASIA"),
         QStringLiteral("  FROM TELVA_PCP.ORDEM_PRODUCAO_LOTE OPL"),
         QStringLiteral("  JOIN TELVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = OPL.ID_LOTE_ABATE"),
         QStringLiteral(
             "  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OPL.ID_LINHA_PRODUCAO"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = "
                        "L.ID_ORDEM_COMPRA_GADO"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = OC.ID_ENTIDADE"),
         QStringLiteral(" WHERE OPL.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
         QStringLiteral(" ORDER BY L.SEQUENCIA, L.NUMERO_LOTE")});
    Q_Terminal.setSql(
        {QStringLiteral("SELECT T.ID_ORDEM_PRODUCAO_TERMINAL, B.NOME_ALIAS NOME_TERMINAL"),
         QStringLiteral("  FROM TELVA_PCP.ORDEM_PRODUCAO_TERMINAL T"),
         QStringLiteral(
             "  JOIN TELVA_PCP.PARAMETRO_BALANCA B ON B.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA"),
         QStringLiteral(" WHERE T.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"),
         QStringLiteral(" ORDER BY B.NOME_ALIAS")});
    // Lists every active origin of type 'P', linked to the order or not. The order is tested in
    // the join and not in WHERE, which would drop the unlinked ones. An origin without a link
    // comes with SELECIONADO 0 and link id 0; a linked one with 1 and the id that
    // removeProcedenciaPermitida deletes by.
    Q_Procedencias.setSql(
        {QStringLiteral(
             "SELECT CASE WHEN OPP.ID_ORDEM_PRODUCAO_PROCEDENCIA IS NULL THEN 0 ELSE 1 END SELECIONADO,"),
         QStringLiteral("       D.SIGLA, D.DESCRICAO, D.ID_DESTINO_ABATE,"),
         QStringLiteral(
             "       COALESCE(OPP.ID_ORDEM_PRODUCAO_PROCEDENCIA, 0) ID_ORDEM_PRODUCAO_PROCEDENCIA,"),
         QStringLiteral("       :ID_ORDEM_PRODUCAO::numeric ID_ORDEM_PRODUCAO"),
         QStringLiteral("  FROM TELVA_PEC.DESTINO_ABATE D"),
         QStringLiteral("  LEFT JOIN TELVA_PCP.ORDEM_PRODUCAO_PROCEDENCIA OPP ON OPP.ID_DESTINO_ABATE = "
                        "D.ID_DESTINO_ABATE"),
         QStringLiteral("                                                  AND OPP.ID_ORDEM_PRODUCAO = "
                        ":ID_ORDEM_PRODUCAO"),
         QStringLiteral(" WHERE D.ATIVO = 1 AND D.TIPO_DESTINO = 'P'"),
         QStringLiteral(" ORDER BY D.PRIORIDADE, D.ID_DESTINO_ABATE")});
    // Ticks are taken by the grid and written as links; the list itself is never applied.
    Q_Procedencias.cachedUpdates = true;
}

// Lays out the dialog from top to bottom and then wires its events. Widgets are made without
// texts, which retranslateUi sets, and the bound fields get only a field name here; setEditor
// gives them their data source. Whether a panel shows or is enabled is decided in FormShow, at
// each opening.
void TF_ProgramacaoOrdemProducaoDetalheMateria::buildUi() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    // The field name is what setEditor later looks for: a control left without one is not joined
    // to the raw-material line.
    auto edit = [](QWidget* parent, const char* name, const char* field) {
        auto* e = named(new ui::DBEdit(parent), name);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    auto text = [](QWidget* parent, const char* name, const char* field) {
        auto* t = named(new ui::DBText(parent), name);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    auto lookup = [](QWidget* parent, const char* name) {
        auto* b = named(new ui::ToolButton(parent), name);
        b->setIcon(ui::commandIcon(ui::Command::Search));
        return b;
    };
    // A label's name is its key in the table of retranslateUi. A name missing there leaves the
    // label blank.
    auto label = [](QWidget* parent, const char* name) { return named(new QLabel(parent), name); };
    auto command = [](QWidget* parent, const char* name, ui::Command icon) {
        auto* b = named(new ui::ToolButton(parent), name);
        b->setIcon(ui::commandIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };

    pnlContainer = named(new QWidget(body), "pnlContainer");
    auto* g = new QGridLayout(pnlContainer);
    g->setContentsMargins(0, 0, 0, 0);
    lblProduto = label(pnlContainer, "lblProduto");
    edtProduto = edit(pnlContainer, "edtProduto", "CODIGO_PRODUTO");
    btnProduto = lookup(pnlContainer, "btnProduto");
    DBTextProduto = text(pnlContainer, "DBTextProduto", "DESCRICAO_PRODUTO");
    DBEdit1 = edit(pnlContainer, "DBEdit1", "QUANTIDADE");
    // habilitaControlesMateria skips controls tagged 1 when it enables the others.
    DBEdit1->setProperty("tag", 1);
    txtUnidadeMedida = text(pnlContainer, "txtUnidadeMedida", "CODIGO_UNIDADE_MEDIDA");
    edtLote = edit(pnlContainer, "edtLote", "NUMERO_LOTE_PRODUCAO");
    b_lote = lookup(pnlContainer, "b_lote");
    DBTextLote = text(pnlContainer, "DBTextLote", "DESCRICAO_LOTE");
    DBEdit2 = edit(pnlContainer, "DBEdit2", "ID_PROCEDENCIA");
    b_procedencia = lookup(pnlContainer, "b_procedencia");
    DBTextProcedencia = text(pnlContainer, "DBTextProcedencia", "DESCRICAO_PROCEDENCIA");
    lblValorizacao = label(pnlContainer, "lblValorizacao");
    AdrockDBDateTimeEdit4 = named(new ui::DBDateEdit(pnlContainer), "AdrockDBDateTimeEdit4");
    AdrockDBDateTimeEdit4->setDataField(QStringLiteral("DATA_ABATE"));
    int r = 0;
    // Codes, quantity and date in fields of one width; descriptions take the rest of the row.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtProduto, DBEdit1, edtLote, DBEdit2, AdrockDBDateTimeEdit4})
        w->setFixedWidth(124);
    // Adds one row to the grid. The caption argument is the label's object name, not its text. r
    // is captured by reference and moves on with each call, so rows appear in the order of the
    // calls below.
    auto row = [&](const char* caption, std::initializer_list<QWidget*> ws) {
        g->addWidget(label(pnlContainer, caption), r, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        // The stretch takes the space left over, so that the fields stay together at the left.
        h->addStretch(1);
        g->addLayout(h, r, 1);
        ++r;
    };
    row("lblCaptionProduto", {edtProduto, btnProduto, DBTextProduto});
    row("lblQuantidade", {DBEdit1, txtUnidadeMedida});
    row("lblLote", {edtLote, b_lote, DBTextLote});
    row("lblProcedencia", {DBEdit2, b_procedencia, DBTextProcedencia, lblValorizacao});
    row("lblDataAbate", {AdrockDBDateTimeEdit4});
    g->setColumnStretch(1, 1);
    column->addWidget(pnlContainer);

    // A single slaughter lot, held in the line itself. FormShow hides this panel when the program
    // works with the list of lots in TabLoteAbate instead.
    pnlLoteAbate = named(new QWidget(body), "pnlLoteAbate");
    auto* la = new QHBoxLayout(pnlLoteAbate);
    la->setContentsMargins(0, 0, 0, 0);
    DBEditLoteAbate = edit(pnlLoteAbate, "DBEditLoteAbate", "NUMERO_LOTE");
    b_loteAbate = lookup(pnlLoteAbate, "b_loteAbate");
    DBTextLoteAbate = text(pnlLoteAbate, "DBTextLoteAbate", "DESCRICAO_LOTE_ABATE");
    DBEditLinhaProducaoAbate = edit(pnlLoteAbate, "DBEditLinhaProducaoAbate", "ID_LINHA_PRODUCAO_ABATE");
    b_linhaProducaoAbate = lookup(pnlLoteAbate, "b_linhaProducaoAbate");
    DBTextLinhaProducaoAbate =
        text(pnlLoteAbate, "DBTextLinhaProducaoAbate", "DESCRICAO_LINHA_PRODUCAO_ABATE");
    la->addWidget(label(pnlLoteAbate, "lblLoteAbate"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditLoteAbate, b_loteAbate, DBTextLoteAbate})
        la->addWidget(w);
    la->addWidget(label(pnlLoteAbate, "lblLinhaAbate"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditLinhaProducaoAbate, b_linhaProducaoAbate,
                                                      DBTextLinhaProducaoAbate})
        la->addWidget(w);
    column->addWidget(pnlLoteAbate);

    pnlRecepcaoProduto = named(new QGroupBox(body), "pnlRecepcaoProduto");
    auto* rc = new QHBoxLayout(pnlRecepcaoProduto);
    DBEdit6 = edit(pnlRecepcaoProduto, "DBEdit6", "ID_RECEPCAO_PRODUTO");
    b_pesquisarecepcao = lookup(pnlRecepcaoProduto, "b_pesquisarecepcao");
    DBTextFornecedor = text(pnlRecepcaoProduto, "DBTextFornecedor", "NOME_FORNECEDOR");
    DBTextPecuarista = text(pnlRecepcaoProduto, "DBTextPecuarista", "PECUARISTA");
    rc->addWidget(DBEdit6);
    rc->addWidget(b_pesquisarecepcao);
    rc->addWidget(DBTextFornecedor, 1);
    rc->addWidget(DBTextPecuarista, 1);
    column->addWidget(pnlRecepcaoProduto);

    auto* panel2 = named(new QWidget(body), "Panel2");
    auto* p2 = new QGridLayout(panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    // The one field of its own kind: PlacaEdit puts the plate mask on while the field is being
    // edited.
    DBEdit3 = named(new PlacaEdit(panel2), "DBEdit3");
    DBEdit3->setDataField(QStringLiteral("PLACA"));
    DBMemo1 = named(new ui::DBMemo(panel2), "DBMemo1");
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setFixedHeight(44);
    lblSif = label(panel2, "lblSif");
    edtSif = edit(panel2, "edtSif", "SIF");
    lblTipoCertificado = label(panel2, "lblTipoCertificado");
    edtNumeroCertificado = edit(panel2, "edtNumeroCertificado", "NUMERO_CERTIFICADO");
    edtRastreamento = edit(panel2, "edtRastreamento", "ID_RECEPCAO_ITEM_RASTREADO");
    btnRastreamento = lookup(panel2, "btnRastreamento");
    p2->addWidget(label(panel2, "lblPlaca"), 0, 0);
    p2->addWidget(DBEdit3, 0, 1);
    p2->addWidget(lblSif, 0, 2);
    p2->addWidget(edtSif, 0, 3);
    p2->addWidget(lblTipoCertificado, 0, 4);
    p2->addWidget(edtNumeroCertificado, 0, 5);
    p2->addWidget(label(panel2, "lblRastreamento"), 0, 6);
    auto* rs = new QHBoxLayout;
    rs->addWidget(edtRastreamento);
    rs->addWidget(btnRastreamento);
    p2->addLayout(rs, 0, 7);
    p2->addWidget(label(panel2, "lblObservacao"), 1, 0);
    // The memo runs under all the fields of the row above, from column 1 to 7.
    p2->addWidget(DBMemo1, 1, 1, 1, 7);
    column->addWidget(panel2);

    pnlProcesso = named(new QWidget(body), "pnlProcesso");
    auto* pr = new QHBoxLayout(pnlProcesso);
    pr->setContentsMargins(0, 0, 0, 0);
    edtProcesso = edit(pnlProcesso, "edtProcesso", "ID_PROCESSO");
    btnProcesso = lookup(pnlProcesso, "btnProcesso");
    DBTextProcesso = text(pnlProcesso, "DBTextProcesso", "DESCRICAO_PROCESSO");
    pr->addWidget(label(pnlProcesso, "lblProcesso"));
    pr->addWidget(edtProcesso);
    pr->addWidget(btnProcesso);
    pr->addWidget(DBTextProcesso, 1);
    column->addWidget(pnlProcesso);

    auto* middle = new QHBoxLayout;
    PGC_Procedencias = named(new QTabWidget(body), "PGC_Procedencias");
    gpbExcecao = named(new QGroupBox(PGC_Procedencias), "gpbExcecao");
    auto* ex = new QVBoxLayout(gpbExcecao);
    // The flags are stored as 1 and 0, hence the checked and unchecked values. The box is parented
    // to gpbExcecao, which must therefore exist before the first call.
    auto caixa = [this](const char* name, const char* field) {
        auto* c = named(new ui::DBCheckBox(gpbExcecao), name);
        c->setDataField(QString::fromLatin1(field));
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
        return c;
    };
    cbxSobra = caixa("cbxSobra", "SOBRA");
    cbxIgnorar = caixa("cbxIgnorar", "IGNORA_PESAGEM_CONFERENCIA");
    chkLeituraEtiqueta = caixa("chkLeituraEtiqueta", "IGNORA_LEITURA_ETIQUETA");
    for (QWidget* w : std::initializer_list<QWidget*>{cbxSobra, cbxIgnorar, chkLeituraEtiqueta})
        ex->addWidget(w);
    ex->addStretch(1);
    PGC_Procedencias->addTab(gpbExcecao, QString());
    TBS_Procedencias = named(new QWidget(PGC_Procedencias), "TBS_Procedencias");
    auto* tp = new QVBoxLayout(TBS_Procedencias);
    CXG_Procedencias = named(new ui::DataGrid(TBS_Procedencias), "CXG_Procedencias");
    auto* procedencias = new ProcedenciasModel(CXG_Procedencias);
    // The model only passes the tick on; CXG_ProcedenciasSelecionadoChanged compares it with the
    // stored state and writes the link.
    procedencias->onTick = [this](int row, bool selecionado) {
        CXG_ProcedenciasSelecionadoChanged(row, selecionado);
    };
    CXG_Procedencias->setDataSetModel(procedencias);
    // The tick is the one column opened for editing; code and description keep the settings of
    // coluna.
    ui::GridColumn sel = coluna("SELECIONADO", 30);
    sel.checkBox = true;
    sel.readOnly = false;
    sel.alignment = Qt::AlignCenter;
    CXG_Procedencias->setColumns({sel, coluna("SIGLA", 60), coluna("DESCRICAO", 200)});
    CXG_Procedencias->setDataSource(&DS_Procedencias);
    tp->addWidget(CXG_Procedencias);
    auto* bp = new QHBoxLayout;
    B_SelecionarTodos = command(TBS_Procedencias, "B_SelecionarTodos", ui::Command::Add);
    B_DesmarcarTodos = command(TBS_Procedencias, "B_DesmarcarTodos", ui::Command::Remove);
    B_Inverter = command(TBS_Procedencias, "B_Inverter", ui::Command::Edit);
    for (QWidget* w : std::initializer_list<QWidget*>{B_SelecionarTodos, B_DesmarcarTodos, B_Inverter})
        bp->addWidget(w);
    bp->addStretch(1);
    tp->addLayout(bp);
    PGC_Procedencias->addTab(TBS_Procedencias, QString());
    middle->addWidget(PGC_Procedencias, 1);

    grbProdutoRastreado = named(new QGroupBox(body), "grbProdutoRastreado");
    auto* gr = new QGridLayout(grbProdutoRastreado);
    // These three are plain labels, not bound to fields: mostraSaldoRastreado writes them. The lot
    // and the two dates in the same box are bound.
    lblRastreadoRecepcionado = label(grbProdutoRastreado, "lblRastreadoRecepcionado");
    lblRastreadoProgramado = label(grbProdutoRastreado, "lblRastreadoProgramado");
    lblRastreadoSaldo = label(grbProdutoRastreado, "lblRastreadoSaldo");
    gr->addWidget(text(grbProdutoRastreado, "DBTextLoteRastreado", "LOTE_RASTREADO"), 0, 0, 1, 2);
    gr->addWidget(text(grbProdutoRastreado, "DBTextProducaoRastreado", "DATA_PRODUCAO_RASTREADO"), 1, 0);
    gr->addWidget(text(grbProdutoRastreado, "DBTextValidadeRastreado", "DATA_VALIDADE_RASTREADO"), 1, 1);
    gr->addWidget(label(grbProdutoRastreado, "lblRecepcionado"), 2, 0);
    gr->addWidget(lblRastreadoRecepcionado, 2, 1);
    gr->addWidget(label(grbProdutoRastreado, "lblProgramado"), 3, 0);
    gr->addWidget(lblRastreadoProgramado, 3, 1);
    gr->addWidget(label(grbProdutoRastreado, "lblSaldo"), 4, 0);
    gr->addWidget(lblRastreadoSaldo, 4, 1);
    for (QLabel* l : {lblRastreadoRecepcionado, lblRastreadoProgramado, lblRastreadoSaldo}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
    }
    middle->addWidget(grbProdutoRastreado);
    // The lists below take the height the dialog has to spare.
    PGC_Procedencias->setMaximumHeight(180);
    grbProdutoRastreado->setMaximumHeight(180);
    column->addLayout(middle);

    pgLoteAbate = named(new QTabWidget(body), "pgLoteAbate");
    TabLoteAbate = named(new QWidget(pgLoteAbate), "TabLoteAbate");
    auto* tl = new QVBoxLayout(TabLoteAbate);
    auto* filtro = new QHBoxLayout;
    // A filter and not a field of the line, so it is a plain QLineEdit. It picks the slaughter
    // line whose lots can be added; its value takes effect through filtroLinhaAbate_.
    edtLinhaAbate = named(new QLineEdit(TabLoteAbate), "edtLinhaAbate");
    edtLinhaAbate->setMaximumWidth(80);
    btnLinhaAbate = lookup(TabLoteAbate, "btnLinhaAbate");
    txtLinhaAbate = label(TabLoteAbate, "txtLinhaAbate");
    btnAdicionarLoteAbate = command(TabLoteAbate, "btnAdicionarLoteAbate", ui::Command::Add);
    btnExcluiLoteAbate = command(TabLoteAbate, "btnExcluiLoteAbate", ui::Command::Remove);
    filtro->addWidget(label(TabLoteAbate, "lblFiltroLinha"));
    filtro->addWidget(edtLinhaAbate);
    filtro->addWidget(btnLinhaAbate);
    filtro->addWidget(txtLinhaAbate, 1);
    filtro->addWidget(btnAdicionarLoteAbate);
    filtro->addWidget(btnExcluiLoteAbate);
    tl->addLayout(filtro);
    grdLoteAbate = named(new ui::DataGrid(TabLoteAbate), "grdLoteAbate");
    grdLoteAbate->setColumns({coluna("DESCRICAO_LINHA", 200), coluna("NUMERO_LOTE", 70),
                              coluna("SEQUENCIA", 70), coluna("NOME_FANTASIA", 200)});
    grdLoteAbate->setDataSource(&DS_LoteAbate);
    // Lots are added and removed by the buttons, which write to the database and reread the list;
    // nothing is typed into the grid.
    grdLoteAbate->setReadOnly(true);
    tl->addWidget(grdLoteAbate);
    pgLoteAbate->addTab(TabLoteAbate, QString());
    TabTerminal = named(new QWidget(pgLoteAbate), "TabTerminal");
    auto* tt = new QVBoxLayout(TabTerminal);
    auto* bt = new QHBoxLayout;
    btnAdicionarTerminal = command(TabTerminal, "btnAdicionarTerminal", ui::Command::Add);
    btnExcluirTerminal = command(TabTerminal, "btnExcluirTerminal", ui::Command::Remove);
    bt->addWidget(btnAdicionarTerminal);
    bt->addWidget(btnExcluirTerminal);
    bt->addStretch(1);
    tt->addLayout(bt);
    grdTerminal = named(new ui::DataGrid(TabTerminal), "grdTerminal");
    grdTerminal->setColumns({coluna("NOME_TERMINAL", 240)});
    grdTerminal->setDataSource(&DS_Terminal);
    grdTerminal->setReadOnly(true);
    tt->addWidget(grdTerminal);
    pgLoteAbate->addTab(TabTerminal, QString());
    // The stretch gives this tab the height that the panels above do not need.
    column->addWidget(pgLoteAbate, 1);
    layout()->addWidget(body);
    resize(900, 699);
    FirstTabField = edtProduto;

    // From here on, each bound field gets an exit, which handles what was typed, and where there
    // is a search, a lookup that calls the same method as its button. Key and button therefore
    // cannot drift apart.
    edtProduto->onExit = [this] { edtProdutoExit(); };
    edtProduto->onLookup = [this] { btnProdutoClick(); };
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    edtLote->onExit = [this] { edtLoteExit(); };
    // The lookup obeys its button: with b_lote disabled, as in a line already weighed, the field's
    // shortcut does nothing either. The same holds for the origin below.
    edtLote->onLookup = [this] {
        if (b_lote->isEnabled()) b_loteClick();
    };
    DBEdit2->onExit = [this] { atualizaProcedencia(); };
    DBEdit2->onLookup = [this] {
        if (b_procedencia->isEnabled()) b_procedenciaClick();
    };
    AdrockDBDateTimeEdit4->onExit = [this] { AdrockDBDateTimeEdit4Exit(); };
    DBEditLinhaProducaoAbate->onExit = [this] { DBEditLinhaProducaoAbateExit(); };
    DBEditLinhaProducaoAbate->onLookup = [this] { b_linhaProducaoAbateClick(); };
    DBEditLoteAbate->onExit = [this] { DBEditLoteAbateExit(); };
    DBEditLoteAbate->onLookup = [this] { b_loteAbateClick(); };
    DBEdit6->onExit = [this] { DBEdit6Exit(); };
    DBEdit6->onLookup = [this] { b_pesquisarecepcaoClick(); };
    edtRastreamento->onExit = [this] { edtRastreamentoExit(); };
    edtRastreamento->onLookup = [this] { btnRastreamentoClick(); };
    edtProcesso->onExit = [this] { edtProcessoExit(); };
    edtProcesso->onLookup = [this] { btnProcessoClick(); };
    // Each slot goes through ui::guard, since handlers such as btnAdicionarLoteAbateClick stop
    // themselves with ui::silentAbort and Qt does not support exceptions leaving a slot.
    connect(btnProduto, &QToolButton::clicked, this, ui::guard([this] { btnProdutoClick(); }));
    connect(b_lote, &QToolButton::clicked, this, ui::guard([this] { b_loteClick(); }));
    connect(b_procedencia, &QToolButton::clicked, this, ui::guard([this] { b_procedenciaClick(); }));
    connect(b_linhaProducaoAbate, &QToolButton::clicked, this,
            ui::guard([this] { b_linhaProducaoAbateClick(); }));
    connect(b_loteAbate, &QToolButton::clicked, this, ui::guard([this] { b_loteAbateClick(); }));
    connect(b_pesquisarecepcao, &QToolButton::clicked, this,
            ui::guard([this] { b_pesquisarecepcaoClick(); }));
    connect(btnRastreamento, &QToolButton::clicked, this, ui::guard([this] { btnRastreamentoClick(); }));
    connect(btnProcesso, &QToolButton::clicked, this, ui::guard([this] { btnProcessoClick(); }));
    connect(btnLinhaAbate, &QToolButton::clicked, this, ui::guard([this] { btnLinhaAbateClick(); }));
    // A plain line edit has no onLookup, so the event filter gives it the same F3 search;
    // editingFinished, connected at the end, stands in for onExit.
    edtLinhaAbate->installEventFilter(new TeclaF3(edtLinhaAbate, [this] { btnLinhaAbateClick(); }));
    connect(cbxSobra, &QCheckBox::clicked, this, ui::guard([this] { cbxSobraClick(); }));
    connect(btnAdicionarLoteAbate, &QToolButton::clicked, this,
            ui::guard([this] { btnAdicionarLoteAbateClick(); }));
    connect(btnExcluiLoteAbate, &QToolButton::clicked, this,
            ui::guard([this] { btnExcluiLoteAbateClick(); }));
    connect(btnAdicionarTerminal, &QToolButton::clicked, this,
            ui::guard([this] { btnAdicionarTerminalClick(); }));
    connect(btnExcluirTerminal, &QToolButton::clicked, this,
            ui::guard([this] { btnExcluirTerminalClick(); }));
    // The argument is the state wanted for every row: 1 links all origins, 0 unlinks them.
    connect(B_SelecionarTodos, &QToolButton::clicked, this, ui::guard([this] { marcaProcedencias(1); }));
    connect(B_DesmarcarTodos, &QToolButton::clicked, this, ui::guard([this] { marcaProcedencias(0); }));
    connect(B_Inverter, &QToolButton::clicked, this, ui::guard([this] { B_InverterClick(); }));
    // editingFinished comes on Enter as well as on leaving the field, so the handler has to bear
    // being run twice for one value.
    connect(edtLinhaAbate, &QLineEdit::editingFinished, this, ui::guard([this] { edtLinhaAbateExit(); }));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    // A call that comes before buildUi has made the widgets stops here, since everything below
    // uses them.
    if (!pnlContainer) return;
    setWindowTitle(tr("Detalhes Matéria-Prima"));
    // Labels without a member variable are reached by object name. The names must match those
    // given in buildUi, and the loop below passes over one it does not find.
    const std::pair<const char*, QString> labels[] = {{"lblCaptionProduto", tr("Produto")},
                                                      {"lblQuantidade", tr("Quantidade")},
                                                      {"lblLote", tr("Lote")},
                                                      {"lblProcedencia", tr("Procedência")},
                                                      {"lblDataAbate", tr("Data Abate")},
                                                      {"lblLoteAbate", tr("Lote Abate")},
                                                      {"lblLinhaAbate", tr("Linha Produção Abate")},
                                                      {"lblPlaca", tr("Placa")},
                                                      {"lblRastreamento", tr("ID Rastreamento")},
                                                      {"lblObservacao", tr("Observação")},
                                                      {"lblProcesso", tr("Processo")},
                                                      {"lblRecepcionado", tr("Recepcionado")},
                                                      {"lblProgramado", tr("Programado")},
                                                      {"lblSaldo", tr("Saldo")},
                                                      {"lblFiltroLinha", tr("Linha de Abate")}};
    for (const auto& [name, caption] : labels)
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) l->setText(caption);
    lblSif->setText(tr("SIF"));
    lblTipoCertificado->setText(tr("Número Certificado"));
    pnlRecepcaoProduto->setTitle(tr("Ordem Recebimento"));
    cbxSobra->setText(tr("Sobra"));
    cbxIgnorar->setText(tr("Ignorar Pesagem de Conferência"));
    chkLeituraEtiqueta->setText(tr("Ignorar Leitura Etiqueta"));
    // Fixed positions will do here: FormShow hides the second tab but does not remove it, so the
    // numbers stay the same.
    PGC_Procedencias->setTabText(0, tr("Exceção"));
    PGC_Procedencias->setTabText(1, tr("Procedências Permitidas"));
    B_SelecionarTodos->setText(tr("Selecionar Todos"));
    B_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    B_Inverter->setText(tr("Inverter Seleção"));
    grbProdutoRastreado->setTitle(tr("Produto Rastreado"));
    pgLoteAbate->setTabText(pgLoteAbate->indexOf(TabLoteAbate), tr("Lote Abate"));
    // FormShow may have removed this tab for good, and indexOf is then -1. That is also why these
    // two tabs are found by page and not by number.
    if (pgLoteAbate->indexOf(TabTerminal) >= 0)
        pgLoteAbate->setTabText(pgLoteAbate->indexOf(TabTerminal), tr("Maquina Terminal"));
    btnAdicionarLoteAbate->setToolTip(tr("Inclui Matéria-Prima"));
    for (auto* b : {btnAdicionarLoteAbate, btnAdicionarTerminal})
        b->setText(tr("&Adiciona"));
    for (auto* b : {btnExcluiLoteAbate, btnExcluirTerminal})
        b->setText(tr("&Exclui"));
    // Titles are set on the model by field name, so they do not depend on the order of the
    // columns.
    auto titulos = [](ui::DataGrid* g, std::initializer_list<std::pair<const char*, QString>> ts) {
        for (const auto& [f, t] : ts)
            g->dataSetModel()->setColumnTitle(QString::fromLatin1(f), t);
    };
    titulos(grdLoteAbate, {{"DESCRICAO_LINHA", tr("Linha de Produção Abate")},
                           {"NUMERO_LOTE", tr("Lote")},
                           {"SEQUENCIA", tr("Sequência")},
                           {"NOME_FANTASIA", tr("Pecuárista")}});
    titulos(grdTerminal, {{"NOME_TERMINAL", tr("Terminal")}});
    titulos(CXG_Procedencias,
            {{"SELECIONADO", QString()}, {"SIGLA", tr("Sigla")}, {"DESCRICAO", tr("Descricao")}});
    // Written only while no line is chosen and the text is empty, so that a change of language
    // does not wipe out the name of a chosen line.
    if (txtLinhaAbate->text().isEmpty() && filtroLinhaAbate_ == 0) txtLinhaAbate->setText(tr("<Todas>"));
}

// Joins the dialog to the editor it works for. Every control below this dialog that names a data
// field is tied to the editor's raw-material source, or released when editor is null. The editor
// is not owned, so it has to be cleared here before it goes away.
void TF_ProgramacaoOrdemProducaoDetalheMateria::setEditor(TF_ProgramacaoOrdemProducaoDetalhe* editor) {
    editor_ = editor;
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<ui::DataControl*>(w); c && !c->dataField().isEmpty())
            c->setDataSource(editor ? &editor->DS_MateriaPrima : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Values

QVariant TF_ProgramacaoOrdemProducaoDetalheMateria::valor(const char* field) const {
    // A missing or closed table, an unknown field and a null value all give an invalid QVariant.
    // Callers can test isNull() without looking at the table first.
    if (!MainTable || !MainTable->isActive()) return {};
    const db::Field* f = MainTable->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}
double TF_ProgramacaoOrdemProducaoDetalheMateria::numero(const char* field) const {
    // Null and absent values count as 0, so a flag that is not set reads as off.
    return valor(field).toDouble();
}
QString TF_ProgramacaoOrdemProducaoDetalheMateria::texto(const char* field) const {
    return valor(field).toString();
}
void TF_ProgramacaoOrdemProducaoDetalheMateria::escreve(const char* field, const QVariant& v) {
    // Outside editing the write is dropped without a word. FormShow relies on this: it forces
    // flags without asking whether the line is open for change.
    if (!editando()) return;
    db::Field& f = MainTable->fieldByName(QString::fromLatin1(field));
    const QVariant atual = f.isNull() ? QVariant() : f.value();
    if (atual.isNull() && v.isNull()) return;
    // Compared as text, so that a stored integer 1 and a new 1.0 count as equal and the field is
    // left alone. Without this, showing a line would reassign values that had not changed.
    if (!atual.isNull() && !v.isNull() && atual.toString() == v.toString()) return;
    f.setValue(v);
}
QVariant TF_ProgramacaoOrdemProducaoDetalheMateria::programa(const char* field) const {
    // Reads from the editor's main table, the program to which this line belongs, while valor
    // reads the line itself. The rule for absent values is the same.
    const db::Query* t = editor_ ? editor_->MainTable : nullptr;
    if (!t || !t->isActive()) return {};
    const db::Field* f = t->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}
QVariant TF_ProgramacaoOrdemProducaoDetalheMateria::parametro(const char* field) const {
    // An unopened or empty parameter set gives an invalid value, which the callers read as 0; a
    // parameter that cannot be found therefore counts as switched off.
    if (!editor_ || !editor_->Q_Parametros.isActive() || editor_->Q_Parametros.isEmpty()) return {};
    const db::Field* f = editor_->Q_Parametros.findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}
bool TF_ProgramacaoOrdemProducaoDetalheMateria::editando() const {
    // Both states count: a new line being entered and a stored one being changed.
    return MainTable &&
           (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::foca(const QString& name) {
    // A widget that is hidden, disabled or not found is passed over, and the focus stays where it
    // was.
    if (auto* w = findChild<QWidget*>(name); w && w->isEnabled() && w->isVisible()) w->setFocus();
}

// Shows the three figures as given, without working out the balance. With 1000 received, 1200
// planned and -200 left, the last one turns red; at zero or above it is navy.
void TF_ProgramacaoOrdemProducaoDetalheMateria::mostraSaldoRastreado(double recepcionado, double programado,
                                                                     double saldo) {
    const QString mascara = QStringLiteral("#,##0.000");
    lblRastreadoRecepcionado->setText(db::formatFloat(mascara, recepcionado));
    lblRastreadoProgramado->setText(db::formatFloat(mascara, programado));
    lblRastreadoSaldo->setText(db::formatFloat(mascara, saldo));
    // palette() cannot be changed in place, so a copy is altered and set back.
    QPalette p = lblRastreadoSaldo->palette();
    p.setColor(QPalette::WindowText, saldo < 0 ? QColor(Qt::red) : QColor(0, 0, 128));
    lblRastreadoSaldo->setPalette(p);
}

// ---------------------------------------------------------------------------------------------
// Show

void TF_ProgramacaoOrdemProducaoDetalheMateria::abreListasDaLinha(const QVariant& idOrdemProducao) {
    // Rereads lots and terminals for one order; the add and delete handlers call it after writing.
    // Both queries are closed and bound before they are opened together. The permitted origins are
    // reread separately, by reabreProcedencias.
    for (db::Query* q : {&Q_LoteAbate, &Q_Terminal}) {
        q->close();
        q->paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(idOrdemProducao);
    }
    db::openTogether({&Q_LoteAbate, &Q_Terminal});
}

// Prepares the dialog for the current line at each opening. It runs in layers: first all the
// reading, then panels and flags from the program, the parameters and the line, then leftover
// mode, which overrides part of that, and last the focus. A state set by an earlier opening must
// be undone here, so most settings are written both ways.
void TF_ProgramacaoOrdemProducaoDetalheMateria::FormShow() {
    TF_DetailGrid5::FormShow();
    if (!MainTable || !editor_) return;
    TF_ProgramacaoOrdemProducaoDetalhe& ed = *editor_;
    const QVariant idOp = valor("ID_ORDEM_PRODUCAO");
    // What the set-up reads, in one round trip: the line's lists, whether the program has
    // produced labels, whether it validates origins, and whether the line was weighed.
    db::Query producao, linha, pesagem;
    // Only existence matters here, hence the limit of one row: an entry that is marked as
    // production, is not cancelled and belongs to this program.
    producao.setSql(
        {QStringLiteral("select i.id_item_tabela_pcp from telva_pcp.lote_entrada l"),
         QStringLiteral("  join telva_pcp.item_tabela_pcp i on i.id_item_tabela_pcp = l.id_item_tabela_pcp"),
         QStringLiteral("  join telva_pcp.tabela_pcp t on t.id_tabela_pcp = i.id_tabela_pcp"),
         QStringLiteral(" where l.producao = 1 and l.cancelado = 0 and t.id_tabela_pcp = :id limit 1")});
    producao.paramByName(QStringLiteral("id")).setValue(programa("ID_TABELA_PCP"));
    linha.setSql({QStringLiteral("SELECT ATIVAR_VALIDACAO_PROCEDENCIA FROM TELVA_PCP.LINHA_PRODUCAO"),
                  QStringLiteral(" WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO")});
    linha.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(programa("ID_LINHA_PRODUCAO"));
    pesagem.setSql(
        {QStringLiteral("SELECT 1 FROM telva_pec.pesagem_desossa WHERE id_ordem_producao = :id LIMIT 1")});
    // A line without an id is looked up as 0, both here and in the lists below.
    pesagem.paramByName(QStringLiteral("id")).setValue(idOp.isNull() ? QVariant(0.0) : idOp);
    for (db::Query* q : {&Q_LoteAbate, &Q_Terminal, &Q_Procedencias}) {
        q->close();
        q->paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(idOp.isNull() ? QVariant(0.0) : idOp);
    }
    // The editor's latest item of the program, read again for the checks of this line.
    ed.Q_Verifica_Item.close();
    // This query belongs to the editor; reopening it here replaces the rows that the editor holds
    // too.
    ed.Q_Verifica_Item.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    db::openTogether(
        {&producao, &linha, &pesagem, &Q_LoteAbate, &Q_Terminal, &Q_Procedencias, &ed.Q_Verifica_Item});

    const bool controlaRecepcao = parametro("RELACIONA_RECEPCAO_COM_OP").toDouble() == 1 ||
                                  programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 1;
    // Either the general parameter or the program itself can ask for a reception; one of them is
    // enough.
    pnlRecepcaoProduto->setVisible(controlaRecepcao);
    pnlRecepcaoProduto->setEnabled(controlaRecepcao);
    // Enabled first, so that a block left by an earlier opening is lifted before the test below
    // may set it again.
    B_Novo->setEnabled(true);
    B_Grava->setEnabled(true);
    const QString situacao = programa("SITUACAO").toString();
    // New lines are blocked when the operation is 'R', the situation is A, C or P, and the
    // workflow setting is on. The setting comes last, so it is read only if the program's own
    // values already match.
    if (programa("OPERACAO").toString() == QLatin1String("R") &&
        (situacao == QLatin1String("A") || situacao == QLatin1String("C") ||
         situacao == QLatin1String("P")) &&
        LeConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1)
        B_Novo->setEnabled(false);
    vProssuiProducao = !producao.isEmpty();
    // Once the program has produced labels the SIF can no longer be changed.
    edtSif->setEnabled(!vProssuiProducao);
    atualizaProcedencia();
    // A line that has been weighed has its fields locked, apart from the quantity.
    habilitaControlesMateria(pesagem.isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdicionarLoteAbate, edtLinhaAbate, btnLinhaAbate})
        w->setEnabled(true);
    // Product field.
    const bool mostraProduto =
        ed.v_versao_controle_estoque != 1 || parametro("EXIGE_PRODUTO_MATERIA_PRIMA_OP").toDouble() == 1;
    // The product is hidden only when the editor's stock-control version is 1 and the parameter
    // does not demand a product.
    for (QWidget* w : std::initializer_list<QWidget*>{lblProduto, edtProduto, btnProduto, DBTextProduto})
        w->setVisible(mostraProduto);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblCaptionProduto"))) l->setVisible(mostraProduto);
    // Exceptions.
    if (programa("ORIGEM").toString() != QLatin1String("T")) {
        // For origin 'T' the two flags are cleared and locked in the other branch. For the rest
        // they are open, and cbxSobraClick is run as if the box had been clicked.
        cbxSobra->setEnabled(true);
        cbxIgnorar->setEnabled(true);
        cbxSobraClick();
    } else {
        escreve("SOBRA", 0.0);
        escreve("IGNORA_PESAGEM_CONFERENCIA", 0.0);
        cbxSobra->setEnabled(false);
        cbxIgnorar->setEnabled(false);
    }
    if (programa("OPERACAO").toString() != QLatin1String("P")) {
        chkLeituraEtiqueta->setEnabled(true);
    } else {
        // With operation 'P' the flag may not stay set from before, so it is cleared as well as
        // locked.
        escreve("IGNORA_LEITURA_ETIQUETA", 0.0);
        chkLeituraEtiqueta->setEnabled(false);
    }
    DBTextPecuarista->setVisible(MainTable->state() == db::DataSetState::Edit &&
                                 !valor("PECUARISTA").isNull());
    // Slaughter lots and terminals.
    const bool abaLote = programa("LOTE_ABATE_ETIQUETA").toDouble() != 0;
    // The tab with several lots and the panel with a single one exclude each other, by the
    // program's LOTE_ABATE_ETIQUETA.
    pgLoteAbate->setTabVisible(pgLoteAbate->indexOf(TabLoteAbate), abaLote);
    pnlLoteAbate->setVisible(!abaLote);
    if (parametro("CONTROLA_PRODUCAO_TERMINAL").toDouble() == 0 && !abaTerminalRemovida_) {
        // removeTab takes the page out without deleting it, so TabTerminal and its grid stay valid
        // for the code that uses them; the page is hidden because it no longer has a place. The
        // flag keeps a later opening from removing it again.
        pgLoteAbate->removeTab(pgLoteAbate->indexOf(TabTerminal));
        TabTerminal->hide();
        abaTerminalRemovida_ = true;
    }
    const bool terminal = !abaTerminalRemovida_;
    if (abaLote)
        pgLoteAbate->setCurrentWidget(TabLoteAbate);
    else if (terminal)
        pgLoteAbate->setCurrentWidget(TabTerminal);
    pgLoteAbate->setVisible(abaLote || terminal);
    // The dialog is taller when the lists are shown and returns to the height set in buildUi when
    // they are not. The width is left as the user has it.
    resize(width(), abaLote || terminal ? 830 : 699);
    if (abaLote) {
        // A filter from the previous line must not carry over. 0 means no line chosen, and
        // btnAdicionarLoteAbateClick then refuses to add.
        filtroLinhaAbate_ = 0;
        edtLinhaAbate->setText(QStringLiteral("0"));
        txtLinhaAbate->clear();
    }
    // Reads a number from the production line held by the editor. A closed or empty query, an
    // unknown field and a null all give 0, which hides the two controls that depend on it.
    auto daLinha = [&ed](const char* f) {
        const db::Field* c = ed.Q_Linha.isActive() && !ed.Q_Linha.isEmpty()
                                 ? ed.Q_Linha.findField(QString::fromLatin1(f))
                                 : nullptr;
        return c && !c->isNull() ? c->asFloat() : 0.0;
    };
    pnlProcesso->setVisible(daLinha("POSSUI_ETAPAS_PRODUCAO") == 1);
    txtUnidadeMedida->setVisible(daLinha("UTILIZA_UN_MEDIDA_INSUMO_CONS") == 1);
    // Leftover mode.
    if (vSobra) {
        // Leftover mode comes after the general set-up because it overrules it: these panels go,
        // whatever was decided above, and the three flags get fixed values that the user cannot
        // change.
        for (QWidget* w : std::initializer_list<QWidget*>{pnlProcesso, pnlRecepcaoProduto, pnlLoteAbate})
            w->setVisible(false);
        // The box is shown to tell the user that this is a leftover, but it cannot be cleared.
        cbxSobra->setVisible(true);
        cbxSobra->setEnabled(false);
        escreve("SOBRA", 1.0);
        escreve("IGNORA_PESAGEM_CONFERENCIA", 1.0);
        escreve("IGNORA_LEITURA_ETIQUETA", 0.0);
        for (QWidget* w : std::initializer_list<QWidget*>{gpbExcecao, cbxIgnorar, chkLeituraEtiqueta})
            w->setEnabled(false);
    } else {
        // In a normal line the flag is set back to 0 and its box hidden, so leftovers are entered
        // through leftover mode only.
        escreve("SOBRA", 0.0);
        cbxSobra->setVisible(false);
        // Undoes the lock that an earlier opening in leftover mode may have left.
        gpbExcecao->setEnabled(true);
    }
    PGC_Procedencias->setCurrentIndex(0);
    // The permitted origins appear only if the production line validates them. The exceptions tab
    // was made current first, so the tab being hidden is not the one in front.
    PGC_Procedencias->setTabVisible(1, !linha.isEmpty() && linha.field(0).asFloat() == 1);
    // A stored reception the exit refuses is said, and the show goes on.
    ui::guarded([this] { DBEdit6Exit(); });
    // The process, when the line produces in steps, else the product (or the quantity).
    if (pnlProcesso->isVisibleTo(this) && edtProcesso->isEnabled())
        edtProcesso->setFocus();
    else if (mostraProduto && edtProduto->isEnabled())
        edtProduto->setFocus();
    else
        DBEdit1->setFocus();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    // The product and the other fields come first on the form, but after a new line is started the
    // focus goes to the quantity, if it can take it.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::habilitaControlesMateria(bool enable) {
    // Goes through everything inside pnlContainer, at any depth. The other panels are not touched,
    // so a weighed line can still change its plate, notes and lists.
    for (QWidget* w : pnlContainer->findChildren<QWidget*>()) {
        // Captions are left alone. DBText has to be tested apart because it passes the QLabel
        // cast, yet it shows data and should grey out with its field.
        if (qobject_cast<QLabel*>(w) && !qobject_cast<ui::DBText*>(w)) continue;
        if (enable && w->property("tag").toInt() == 1) continue;
        w->setEnabled(enable);
    }
    // The quantity stays open in both cases, which is what lets a weighed line have its quantity
    // corrected.
    DBEdit1->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Links

void TF_ProgramacaoOrdemProducaoDetalheMateria::gravaLinha() {
    // Stores the line before links are written, since these refer to it by its order id and a new
    // line must be in the database first. Outside editing there is nothing to store.
    if (!editando()) return;
    db::Database& base = MainTable->database();
    if (base.inTransaction())
        MainTable->post(); // its write joins the caller's transaction; the caller commits
    else
        Grava();
    // Runs after either way of saving, so that the caller carries on with the line in the same
    // state.
    Altera();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::executa(const QStringList& sql,
                                                        const std::function<void(db::Query&)>& bind) {
    // Runs one statement in a query of its own, leaving the dialog's lists as they are. bind comes
    // after setSql because the parameters it fills are those named in the text.
    db::Query q;
    q.setSql(sql);
    bind(q);
    q.execSql();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::gravaVinculos(const QStringList& sql, const QStringList& ids,
                                                              const std::function<void(db::Query&)>& bind) {
    // Writes one link per id. sql has to name :ids and split it into rows itself; bind fills the
    // other parameters. With ids 12, 15 and 18, an open transaction gets one statement with
    // "12,15,18"; otherwise three statements run, each with a single id.
    if (ids.isEmpty()) return;
    if (MainTable->database().inTransaction()) {
        // One statement for all: a failure undoes only it, and nothing is committed here.
        executa(sql, [&](db::Query& q) {
            bind(q);
            q.paramByName(QStringLiteral("ids")).setString(ids.join(u','));
        });
        return;
    }
    // With no transaction around them the statements stand alone: if the second of three fails,
    // the first link remains and the third is not tried.
    for (const QString& id : ids)
        executa(sql, [&](db::Query& q) {
            bind(q);
            q.paramByName(QStringLiteral("ids")).setString(id);
        });
}

// Adds slaughter lots chosen from a list. Line and day are checked before anything is saved; then
// the line is stored, the lots are offered, and the chosen ones go to incluiLotesAbate.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionarLoteAbateClick() {
    if (filtroLinhaAbate_ == 0) {
        ui::warning(tr("É Necessário Informar a Linha de Abate para Selecionar os Lotes"));
        edtLinhaAbate->setFocus();
        // Leaves the handler, so the code below can count on a chosen line. The date is checked
        // the same way.
        ui::silentAbort();
    }
    if (valor("DATA_ABATE").isNull()) {
        ui::warning(tr("É Necessário Informar a Data de Abate para Selecionar os Lotes"));
        AdrockDBDateTimeEdit4->setFocus();
        ui::silentAbort();
    }
    gravaLinha();
    // The day and the line go in bound.
    auto busca = std::make_unique<TF_PesquisaMultiplaSelecao5>(this);
    // Offers the lots whose purchase order is for the chosen line and whose slaughter falls on the
    // day of the raw material. Both dates are cut to the day, so a lot at 07:30 matches a date
    // stored with 15:00.
    const QStringList sql{
        QString::fromUtf8(
            "SELECT lo.id_lote_abate \"Código\", lo.numero_lote \"Número Lote\", lo.sequencia \"Sequência\""),
        QStringLiteral("  FROM telva_pec.lote_abate lo"),
        QStringLiteral(
            "  JOIN telva_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = lo.id_ordem_compra_gado"),
        QStringLiteral(" WHERE oc.id_linha_producao = :id_linha_producao"),
        QStringLiteral("   AND date_trunc('day', lo.data_abate) = date_trunc('day', :data_abate::timestamp)"),
        QStringLiteral(" ORDER BY lo.data_abate DESC, lo.numero_lote")};
    // The text is set and its parameters bound before Open, which receives the same SQL.
    busca->QueryConsulta.setSql(sql);
    busca->QueryConsulta.paramByName(QStringLiteral("id_linha_producao")).setFloat(filtroLinhaAbate_);
    busca->QueryConsulta.paramByName(QStringLiteral("data_abate")).setValue(valor("DATA_ABATE"));
    const std::optional<QStringList> ids = busca->Open(sql.join(u'\n'), 1, 1, 1, pgWordSearchMultiplaSelecao);
    // The search window is destroyed before the links are written.
    busca.reset();
    // No value means that no choice came back, and nothing is written; the line saved above stays
    // saved.
    if (ids) incluiLotesAbate(*ids);
}

// Links the given lots to the order under the line in the filter, then rereads the lists. It
// stores the line itself, so it can also be called without the button's handler.
void TF_ProgramacaoOrdemProducaoDetalheMateria::incluiLotesAbate(const QStringList& ids) {
    gravaLinha();
    // The ids arrive as one text and are split by the database. WITH ORDINALITY numbers the parts:
    // "40,38" gives (40, 1) and (38, 2), and ordering by n inserts them in the order in which they
    // were chosen.
    gravaVinculos(
        {QStringLiteral(
             "INSERT INTO telva_pcp.ordem_producao_lote (id_ordem_producao_lote, id_ordem_producao,"),
         QStringLiteral("                                          id_linha_producao, id_lote_abate)"),
         QStringLiteral(
             "SELECT nextval('telva_pcp.sq_ordem_producao_lote'), :id_ordem_producao, :id_linha_producao,"),
         QStringLiteral(
             "       x::numeric FROM unnest(string_to_array(:ids, ',')) WITH ORDINALITY AS u(x, n)"),
         QStringLiteral(" ORDER BY n")},
        ids, [this](db::Query& q) {
            q.paramByName(QStringLiteral("id_ordem_producao")).setValue(valor("ID_ORDEM_PRODUCAO"));
            q.paramByName(QStringLiteral("id_linha_producao")).setFloat(filtroLinhaAbate_);
        });
    abreListasDaLinha(valor("ID_ORDEM_PRODUCAO"));
}

// Removes the lot on the current row from the order, after a confirmation. Only the link is
// deleted; the slaughter lot itself stays.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluiLoteAbateClick() {
    if (!Q_LoteAbate.isActive() || Q_LoteAbate.isEmpty()) return;
    if (ui::confirm(tr("Deseja excluir o(s) registro(s) selecionado(s)?")) != ui::mrYes) return;
    db::Query etiquetas;
    // A lot that already has labels in this program may not be unlinked. One row is enough to
    // know, and labels of the same lot in other programs do not count.
    etiquetas.setSql(
        {QStringLiteral("SELECT 1 FROM telva_pcp.lote_entrada_lote_abate la"),
         QStringLiteral("  JOIN telva_pcp.lote_entrada l ON l.id_lote_entrada = la.id_lote_entrada"),
         QStringLiteral(" WHERE la.id_lote_abate = :id_lote_abate AND l.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(" LIMIT 1")});
    etiquetas.paramByName(QStringLiteral("id_lote_abate"))
        .setValue(Q_LoteAbate.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value());
    etiquetas.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    etiquetas.open();
    if (!etiquetas.isEmpty()) {
        ui::warning(
            tr("Operação não permitida! Exitem etiquetas produzidas com este Lote Abate nesta Ordem de "
               "Produção!"));
        return;
    }
    executa({QStringLiteral("DELETE FROM telva_pcp.ordem_producao_lote WHERE id_ordem_producao_lote = :id")},
            [this](db::Query& q) {
                // The key is the link's own id and not the lot's, so the same lot linked elsewhere
                // is not affected.
                q.paramByName(QStringLiteral("id"))
                    .setValue(Q_LoteAbate.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO_LOTE")).value());
            });
    // The lists are read again, since the grid shows the rows of the last opening and not the
    // deletion.
    abreListasDaLinha(valor("ID_ORDEM_PRODUCAO"));
}

// The same course as for the lots, without a filter to check first: store the line, let the user
// choose, write the links.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnAdicionarTerminalClick() {
    gravaLinha();
    auto busca = std::make_unique<TF_PesquisaMultiplaSelecao5>(this);
    // Only scales marked as deboning terminals are offered. The ids chosen become
    // id_parametro_balanca in the link.
    const QString sql =
        QString::fromUtf8("SELECT PL.ID_PARAMETRO_BALANCA \"Código\", PL.NOME_ALIAS \"Terminal\"\n"
                          "  FROM TELVA_PCP.PARAMETRO_BALANCA PL\n"
                          " WHERE PL.UTILIZA_TERMINAL_DESOSSA = 1");
    const std::optional<QStringList> ids = busca->Open(sql, 1, 2, 1, pgWordSearchMultiplaSelecao);
    busca.reset();
    if (ids) incluiTerminais(*ids);
}

// The counterpart of incluiLotesAbate for terminals. The link needs no production line, so the
// order is the one value to bind besides the ids.
void TF_ProgramacaoOrdemProducaoDetalheMateria::incluiTerminais(const QStringList& ids) {
    gravaLinha();
    gravaVinculos(
        {QStringLiteral(
             "INSERT INTO telva_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao,"),
         QStringLiteral("                                              id_parametro_balanca)"),
         QStringLiteral(
             "SELECT nextval('telva_pcp.sq_ordem_producao_terminal'), :id_ordem_producao, x::numeric"),
         QStringLiteral("  FROM unnest(string_to_array(:ids, ',')) WITH ORDINALITY AS u(x, n)"),
         QStringLiteral(" ORDER BY n")},
        ids, [this](db::Query& q) {
            q.paramByName(QStringLiteral("id_ordem_producao")).setValue(valor("ID_ORDEM_PRODUCAO"));
        });
    abreListasDaLinha(valor("ID_ORDEM_PRODUCAO"));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnExcluirTerminalClick() {
    if (!Q_Terminal.isActive() || Q_Terminal.isEmpty()) return;
    if (ui::confirm(tr("Deseja excluir o(s) registro(s) selecionado(s)?")) != ui::mrYes) return;
    // As with lots, the link of the current row is deleted by its own id; here there is no check
    // for labels already produced.
    executa({QStringLiteral(
                "DELETE FROM telva_pcp.ordem_producao_terminal WHERE id_ordem_producao_terminal = :id")},
            [this](db::Query& q) {
                q.paramByName(QStringLiteral("id"))
                    .setValue(Q_Terminal.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO_TERMINAL")).value());
            });
    abreListasDaLinha(valor("ID_ORDEM_PRODUCAO"));
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::incluiProcedenciaPermitida(const QVariant& idDestinoAbate) {
    // Links one origin to the order. It does not reread the list: its callers do so when they are
    // done, which saves a reading per origin when many are ticked.
    gravaLinha();
    gravaVinculos(
        {QStringLiteral("INSERT INTO telva_pcp.ordem_producao_procedencia"),
         QStringLiteral("       (id_ordem_producao_procedencia, id_ordem_producao, id_destino_abate)"),
         QStringLiteral("SELECT nextval('telva_pcp.sq_ordem_producao_procedencia'), :id_ordem_producao,"),
         QStringLiteral("       x::numeric FROM unnest(string_to_array(:ids, ',')) AS u(x)")},
        {db::floatToStr(idDestinoAbate.toDouble())}, [this](db::Query& q) {
            q.paramByName(QStringLiteral("id_ordem_producao")).setValue(valor("ID_ORDEM_PRODUCAO"));
        });
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::removeProcedenciaPermitida(
    const QVariant& idOrdemProducaoProcedencia) {
    // Takes the id of the link, which the list gives beside each origin; an origin without a link
    // has 0 there. Rereading is left to the callers here too.
    gravaLinha();
    executa({QStringLiteral("DELETE FROM telva_pcp.ordem_producao_procedencia"),
             QStringLiteral(" WHERE id_ordem_producao_procedencia = :ID")},
            [&](db::Query& q) { q.paramByName(QStringLiteral("ID")).setValue(idOrdemProducaoProcedencia); });
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::reabreProcedencias() {
    // Rereads the origins and keeps the user's place. Record numbers count from 1, so 0 can stand
    // for a list that was not open.
    const int linha = Q_Procedencias.isActive() ? Q_Procedencias.recNo() : 0;
    Q_Procedencias.close();
    Q_Procedencias.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(valor("ID_ORDEM_PRODUCAO"));
    Q_Procedencias.open();
    // The old position is used only if the new list is long enough for it.
    if (linha > 0 && linha <= Q_Procedencias.recordCount()) Q_Procedencias.setRecNo(linha);
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::CXG_ProcedenciasSelecionadoChanged(int row,
                                                                                   bool selecionado) {
    // The list may have changed since the grid was drawn, so the row is checked against what is
    // open now.
    if (!Q_Procedencias.isActive() || row < 0 || row >= Q_Procedencias.recordCount()) return;
    const auto col = [this](const char* f) {
        return Q_Procedencias.fieldByName(QString::fromLatin1(f)).index();
    };
    // Compared with the stored state so that a tick changes something only when the two differ:
    // ticking a linked origin again would otherwise insert a second link.
    const bool ligado = Q_Procedencias.valueAt(row, col("SELECIONADO")).toDouble() == 1;
    // Rows count from 0 and records from 1. Moving there makes reabreProcedencias return to the
    // row that was ticked.
    Q_Procedencias.setRecNo(row + 1);
    // The list is read again whatever happens, so that it shows what the database holds.
    const auto reabre = qScopeGuard([this] { ui::guarded([this] { reabreProcedencias(); }); });
    if (selecionado && !ligado)
        incluiProcedenciaPermitida(Q_Procedencias.valueAt(row, col("ID_DESTINO_ABATE")));
    else if (!selecionado && ligado)
        removeProcedenciaPermitida(Q_Procedencias.valueAt(row, col("ID_ORDEM_PRODUCAO_PROCEDENCIA")));
}

// Brings all origins to one state, 1 linked or 0 not linked. The list is reread first so that the
// comparison is with the database and not with an old display.
void TF_ProgramacaoOrdemProducaoDetalheMateria::marcaProcedencias(int alvo) {
    Q_Procedencias.close();
    Q_Procedencias.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(valor("ID_ORDEM_PRODUCAO"));
    Q_Procedencias.open();
    const int sel = Q_Procedencias.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int destino = Q_Procedencias.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).index();
    const int link = Q_Procedencias.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO_PROCEDENCIA")).index();
    // Rows to change are collected before the first write, so the loop that writes does not depend
    // on the open list. With alvo 1 and states 1, 0, 0, two pairs are kept and two links inserted.
    std::vector<std::pair<QVariant, QVariant>> mudar;
    for (int r = 0; r < Q_Procedencias.recordCount(); ++r)
        if (Q_Procedencias.valueAt(r, sel).toInt() != alvo)
            mudar.emplace_back(Q_Procedencias.valueAt(r, destino), Q_Procedencias.valueAt(r, link));
    // Each pair has the origin's id and the link's: inserting needs the first, deleting the
    // second.
    for (const auto& [d, l] : mudar)
        alvo == 1 ? incluiProcedenciaPermitida(d) : removeProcedenciaPermitida(l);
    // Shows the new links; the order bound above still applies, so the query is only closed and
    // opened.
    Q_Procedencias.close();
    Q_Procedencias.open();
}

// Swaps the state of every origin, so 1, 0, 1 becomes 0, 1, 0. As in marcaProcedencias, the list
// is reread before and after.
void TF_ProgramacaoOrdemProducaoDetalheMateria::B_InverterClick() {
    Q_Procedencias.close();
    Q_Procedencias.paramByName(QStringLiteral("ID_ORDEM_PRODUCAO")).setValue(valor("ID_ORDEM_PRODUCAO"));
    Q_Procedencias.open();
    const int sel = Q_Procedencias.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int destino = Q_Procedencias.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).index();
    const int link = Q_Procedencias.fieldByName(QStringLiteral("ID_ORDEM_PRODUCAO_PROCEDENCIA")).index();
    // Each row is kept with the state it had at the start, and exactly one change follows from it.
    // Every row is written here, while marcaProcedencias skips those already right.
    std::vector<std::tuple<bool, QVariant, QVariant>> linhas;
    for (int r = 0; r < Q_Procedencias.recordCount(); ++r)
        linhas.emplace_back(Q_Procedencias.valueAt(r, sel).toInt() == 1, Q_Procedencias.valueAt(r, destino),
                            Q_Procedencias.valueAt(r, link));
    for (const auto& [marcada, d, l] : linhas)
        marcada ? removeProcedenciaPermitida(l) : incluiProcedenciaPermitida(d);
    Q_Procedencias.close();
    Q_Procedencias.open();
}

} // namespace pcp
