// The program's other inputs on "&Outros Insumos" and "Outros Insumos (Prod. Conjunta)": one
// data set shown by both tabs, the closing selectors, the checks of an input before it is
// written, and the regeneration of the inputs from the technical sheets (atualizaInsumos).
//
// Writes go out at once: an input posted in the grid is checked (one batch of reads), then
// written in its own transaction, or the caller's; a refused or failed write takes the row back
// to what is stored. Rows of the partial closings are sums of several rows: they take no change.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "program_dialogs/inputs_dialog.h"
#include "program_editor/inputs_sql.h"
#include "programming/programacao_ordem_producao.h"
#include "session/u_telva.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QColor kCinza(109, 109, 109); // the system's grey text
// These three colours paint the rows in paintCell and the captions of the legend below the grid,
// so a change here keeps the two in step.
const QColor kManual(Qt::blue);
const QColor kPermite(0, 128, 0);

QVariant valor(const db::Query& q, const char* name) {
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Reads a field of a given row and not of the current record, which painting and the edit rules
// need, as the grid asks about rows other than the selected one.
QVariant naLinha(const db::Query& q, int row, const char* name) {
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f && f->index() >= 0 ? q.valueAt(row, f->index()) : QVariant();
}

db::Field& campoDe(db::Query& q, const char* name) {
    return q.fieldByName(QString::fromLatin1(name));
}

// Tells whether the row has a change not yet posted, be it an alteration or a new input.
bool editando(const db::Query& q) {
    return q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert;
}

// Columns are read-only unless asked otherwise, so a column added to the grids without that
// argument cannot be typed into.
ui::GridColumn coluna(const char* field, int width, bool visible = true, bool readOnly = true) {
    ui::GridColumn c = ui::shownColumn(field, width, visible);
    c.readOnly = readOnly;
    return c;
}

// A check box column stores 1 when ticked and 0 when not, the values the tests on DESCARTAR and
// REQUISICAO compare with.
ui::GridColumn caixa(const char* field, bool readOnly) {
    ui::GridColumn c = coluna(field, 70, true, readOnly);
    c.checkBox = true;
    c.checkedValue = 1;
    c.uncheckedValue = 0;
    c.alignment = Qt::AlignCenter;
    return c;
}

// The kind column: chosen from Q_EspecieEmbalagem by key, showing its description; a choice is
// posted at once, as the check boxes are. Painting stays the grid's own.
class EspecieDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and deletes it with itself. This matters because
    // setItemDelegateForColumn does not take ownership.
    EspecieDelegate(ui::DataGrid* grid, db::Query* especies)
        : QStyledItemDelegate(grid), grid_(grid), especies_(especies) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // itemDelegate() is the grid's general delegate and not the one set for this column, so
        // the call does not come back here, and the row colours are painted in this column as in
        // the others.
        grid_->itemDelegate()->paint(painter, option, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        // Column 0 of the kinds query is the key stored with each entry and column 1 the
        // description shown. If the query is closed the combo stays empty, and setModelData then
        // changes nothing.
        if (especies_->isActive())
            for (int r = 0; r < especies_->recordCount(); ++r)
                combo->addItem(especies_->valueAt(r, 1).toString(), especies_->valueAt(r, 0));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex&) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        db::Query* q = grid_->dataSet();
        // The key is read from the field of the current record, because the text the grid shows
        // for this column is the description given by onGetText. A key not in the list selects no
        // entry (-1).
        combo->setCurrentIndex(combo->findData(valor(*q, "ESPECIE").toString()));
        // The starting position is kept on the editor itself so that setModelData can tell a real
        // choice from a mere opening and closing of the list.
        combo->setProperty("original", combo->currentIndex());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // No entry, or the same entry as before, leaves the row alone. Otherwise just looking at
        // the list would put the row in edit and write it to the database.
        if (combo->currentIndex() < 0 || combo->currentIndex() == combo->property("original").toInt()) return;
        if (!model->setData(index, combo->currentData(), Qt::EditRole)) return;
        db::Query* q = grid_->dataSet();
        ui::guarded([q] {
            try {
                // The post runs the checks of Q_InsumosBeforePost and then the write of
                // Q_InsumosAfterPost.
                if (editando(*q)) q->post();
            } catch (...) {
                // A refusal may have cancelled the row already, so the state is tested again
                // before cancelling. The error then goes on to the surrounding guard.
                if (editando(*q)) q->cancel();
                throw;
            }
        });
    }

private:
    ui::DataGrid* grid_;
    db::Query* especies_;
};

} // namespace

// Sets up the inputs' data set, its rules and the queries around it, then builds the two tabs that
// show it. The rules sit on the data set and not on a grid, so they hold for both grids, the kind
// list and the inputs dialog alike.
void TF_ProgramacaoOrdemProducaoDetalhe::defineInsumos() {
    Q_Insumos.setSql(inputs_sql::lista());
    upd_Insumos.modifySql = inputs_sql::modifica();
    upd_Insumos.insertSql = inputs_sql::insere();
    // With cached updates a post stays in memory; the row reaches the table when
    // Q_InsumosAfterPost calls applyUpdates, which uses the insert and modify statements of
    // upd_Insumos.
    Q_Insumos.cachedUpdates = true;
    Q_Insumos.updateObject = &upd_Insumos;
    // Closing 0 stands for every closing. It is the value the screen starts with and comes back
    // to.
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).setFloat(0);
    Q_Insumos.afterOpen = [this](db::Query&) { Q_InsumosAfterOpen(); };
    Q_Insumos.afterInsert = [this](db::Query&) { Q_InsumosAfterInsert(); };
    Q_Insumos.beforePost = [this](db::Query&) { Q_InsumosBeforePost(); };
    Q_Insumos.afterPost = [this](db::Query&) { Q_InsumosAfterPost(); };
    // A row of the partial closings stands for several rows of the table: nothing to write to.
    Q_Insumos.beforeEdit = [this](db::Query& q) {
        // Summed rows carry no key of their own, so 0 or null here marks them. The abort stops the
        // edit before the row changes state.
        if (valor(q, "ID_ITEM_TABELA_PCP_INSUMO").toDouble() != 0) return;
        ui::warning(tr("Este insumo soma os insumos dos encerramentos parciais e não pode ser alterado."));
        ui::silentAbort();
    };
    // Kind and discard of an input the technical sheet does not let change in production.
    for (const char* name : {"DESCARTAR", "ESPECIE"})
        Q_Insumos.declareField(QString::fromLatin1(name)).onValidate = [this](db::Field&, const QVariant&) {
            // A null permission lets the change through; an explicit 0 is what refuses it.
            const QVariant permite = valor(Q_Insumos, "PERMITE_ALTERACAO");
            if (permite.isNull() || permite.toDouble() != 0) return;
            ui::warning(tr("Operação não permitida! Este item não possui permissão para sofrer alteração na "
                           "produção no seu cadastro da ficha técnica."));
            ui::silentAbort();
        };
    // The kind shows its description.
    Q_Insumos.declareField(QStringLiteral("ESPECIE")).onGetText = [this](const db::Field&,
                                                                         const QVariant& v) {
        // Looks the key up in the kinds already read, without a query for each cell. With the
        // kinds closed, or a key not among them, the key itself is shown.
        if (Q_EspecieEmbalagem.isActive())
            for (int r = 0; r < Q_EspecieEmbalagem.recordCount(); ++r)
                if (Q_EspecieEmbalagem.valueAt(r, 0).toString() == v.toString())
                    return Q_EspecieEmbalagem.valueAt(r, 1).toString();
        return v.toString();
    };
    Q_VerificaFichaTecnica.setSql(inputs_sql::verificaFichaTecnica());
    Q_TabelaPcpEncerramento.setSql(inputs_sql::encerramentos());
    buildInsumosTabs();
}

void TF_ProgramacaoOrdemProducaoDetalhe::buildInsumosTabs() {
    // Both selectors list the same data source, so a choice in either one moves the same current
    // closing. That is why cmbSituacaoParcialCloseUp reads the data set and need not know which
    // combo was used.
    auto selector = [this](QWidget* panel, const char* name) {
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(panel);
        // retranslateInsumos finds the label by this name, so the prefix and the combo's name must
        // stay as they are there.
        label->setObjectName(QStringLiteral("lbl_%1").arg(QLatin1String(name)));
        auto* combo = new ui::DBLookupComboBox(panel);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setListSource(&dsTabelaPCPEncerramento);
        combo->setKeyField(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"));
        combo->setListField(QStringLiteral("DESCRICAO"));
        combo->setMinimumContentsLength(32);
        row->addWidget(label);
        row->addWidget(combo);
        row->addStretch(1);
        // QComboBox sends activated when the user chooses, not when code changes the selection.
        // The locate() calls that set the selector back to closing 0 therefore do not read the
        // inputs again through here.
        connect(combo, &QComboBox::activated, this, ui::guard([this](int) { cmbSituacaoParcialCloseUp(); }));
        return combo;
    };
    cmbSituacaoParcial = selector(pnlEncerramentoInsumos, "cmbSituacaoParcial");
    cmbEncerramentoProdConjunta = selector(pnlEncerramentoInsumosConjunta, "cmbEncerramentoProdConjunta");

    // The main tab's commands on their own panel, hidden with the grid when sheets are missing.
    Panel8 = new QWidget(tbInsumos);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* bar = new QHBoxLayout(Panel8);
    bar->setContentsMargins(0, 0, 0, 0);
    // Adding the buttons to this layout makes Panel8 their parent, so hiding the panel hides both
    // of them.
    for (QToolButton* b : {b_adicionarInsumo, b_excluirInsumo})
        bar->addWidget(b);
    bar->addStretch(1);
    // The cast is not checked: the tab's layout has to be a vertical box, and the same goes for
    // the joint production tab further down.
    auto* pagina = static_cast<QVBoxLayout*>(tbInsumos->layout());
    // Inserted at the grid's own position, which puts the commands directly above it.
    pagina->insertWidget(pagina->indexOf(grdInsumos), Panel8);
    // "&Atualizar Insumos" stays in its own row, reachable when the grid is hidden.
    lblMensagem = new QLabel(tbInsumos);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pagina->addWidget(lblMensagem);
    pnlLegendaInsumos = new QWidget(tbInsumos);
    pnlLegendaInsumos->setObjectName(QStringLiteral("pnlLegendaInsumos"));
    auto* legenda = new QHBoxLayout(pnlLegendaInsumos);
    legenda->setContentsMargins(0, 0, 0, 0);
    // Each object name is paired with its row colour; the captions are set by name in
    // retranslateInsumos.
    for (const auto& [name, cor] : {std::pair<const char*, QColor>{"lblDescartado", kCinza},
                                    {"lblInseridoManualmente", kManual},
                                    {"lblPermiteAlteracao", kPermite}}) {
        auto* l = new QLabel(pnlLegendaInsumos);
        l->setObjectName(QString::fromLatin1(name));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
        legenda->addWidget(l);
    }
    legenda->addStretch(1);
    pagina->addWidget(pnlLegendaInsumos);

    auto* conjunta = static_cast<QVBoxLayout*>(tbOutrosInsumosConjunto->layout());
    auto* barra = new QHBoxLayout;
    // Each new button is stored through the address of its member, so the icons, the locking list
    // and the connections below can use the members. This loop has to run before them.
    for (auto [slot, name] :
         {std::pair<QToolButton**, const char*>{&btnAddInsumosProdConjunta, "btnAddInsumosProdConjunta"},
          {&btnExcluirInsumosProdConjunta, "btnExcluirInsumosProdConjunta"},
          {&btnAtualizarInsumosProdConjunta, "btnAtualizarInsumosProdConjunta"}}) {
        auto* b = new QToolButton(tbOutrosInsumosConjunto);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        *slot = b;
        barra->addWidget(b);
    }
    // The second tab borrows the main tab's icons, so the same command looks the same on both.
    btnAddInsumosProdConjunta->setIcon(b_adicionarInsumo->icon());
    btnExcluirInsumosProdConjunta->setIcon(b_excluirInsumo->icon());
    btnAtualizarInsumosProdConjunta->setIcon(b_AtualizaInsumos->icon());
    barra->addStretch(1);
    conjunta->insertLayout(conjunta->indexOf(grdInsumosConjunto), barra);

    // The commands follow the program's locking (VerificaSituacao), not the child lists' rule.
    comandosInsumos_ = {b_adicionarInsumo,
                        b_AtualizaInsumos,
                        b_excluirInsumo,
                        btnAddInsumosProdConjunta,
                        btnExcluirInsumosProdConjunta,
                        btnAtualizarInsumosProdConjunta};
    // Taken off the child lists' set so that a single rule enables these buttons; left in both,
    // the two rules would overwrite each other's result.
    for (QWidget* w : comandosInsumos_)
        comandosFilhos_.removeOne(w);
    // The buttons of both tabs lead to the same handlers, since both tabs show one data set.
    for (QToolButton* b : {b_adicionarInsumo, btnAddInsumosProdConjunta})
        connect(b, &QToolButton::clicked, this, ui::guard([this] { b_adicionarInsumoClick(); }));
    for (QToolButton* b : {b_excluirInsumo, btnExcluirInsumosProdConjunta})
        connect(b, &QToolButton::clicked, this, ui::guard([this] { b_excluirInsumoClick(); }));
    for (QToolButton* b : {b_AtualizaInsumos, btnAtualizarInsumosProdConjunta})
        connect(b, &QToolButton::clicked, this, ui::guard([this] { b_AtualizaInsumosClick(); }));
    // The inputs menu follows the program's locking like the commands (VerificaSituacao).
    menusFilhos_.removeOne(MenuItem7);
    menusFilhos_.removeOne(MenuItem9);
    // Goes through the button so that the menu obeys its enabled state. The delete below calls its
    // handler directly, as that one tests aberto_ itself.
    connect(MenuItem7, &QAction::triggered, this, ui::guard([this] {
                if (b_adicionarInsumo->isEnabled()) b_adicionarInsumo->click();
            }));
    connect(MenuItem9, &QAction::triggered, this, ui::guard([this] { b_excluirInsumoClick(); }));

    // Both grids get the same columns, colours and rules over the same source, so they also share
    // the current record. Grouping and the context menu are added afterwards for the main grid
    // alone.
    for (ui::DataGrid* g : {grdInsumos, grdInsumosConjunto}) {
        g->setTitlesBold(true);
        // The columns of width 0 are hidden. PROCESSO and DESCRICAO_PRODUTO supply the main grid's
        // groups, while the row colours read ORIGEM and PERMITE_ALTERACAO from the data set.
        g->setColumns(
            {coluna("PROCESSO", 0, false), coluna("DESCRICAO_PRODUTO", 0, false),
             coluna("DESCRICAO_MATERIAL", 300), coluna("CODIGO_UNIDADE_MEDIDA", 40),
             coluna("ESPECIE", 90, true, false), caixa("DESCARTAR", false), caixa("REQUISICAO", false),
             caixa("INSUMO_RASTREADO", true), coluna("CONSUMO_PREVISTO", 110), coluna("CONSUMO_TEORICO", 110),
             coluna("CONSUMO_REAL", 110), coluna("PERMITE_ALTERACAO", 0, false), coluna("ORIGEM", 0, false)});
        g->setStretchColumn(QStringLiteral("DESCRICAO_MATERIAL"));
        g->setSelectionColors(Qt::white, QColor(10, 36, 106));
        // The first match decides the colour, so the order is a priority: a manual input that is
        // also discarded is grey, and a manual input that permits changes is blue.
        g->paintCell = [this](int row, const QString&, QStyleOptionViewItem& option) {
            if (naLinha(Q_Insumos, row, "DESCARTAR").toDouble() == 1)
                option.palette.setColor(QPalette::Text, kCinza);
            else if (naLinha(Q_Insumos, row, "ORIGEM").toString() == QLatin1String("M"))
                option.palette.setColor(QPalette::Text, kManual);
            else if (naLinha(Q_Insumos, row, "PERMITE_ALTERACAO").toDouble() == 1)
                option.palette.setColor(QPalette::Text, kPermite);
            else
                option.palette.setColor(QPalette::Text, Qt::black);
        };
        // Changed only while the program is open, never on a summed row; packaging is never
        // requisitioned.
        g->rowEditable = [this](int row) {
            // The same key test as in beforeEdit, made earlier, so that a summed row does not open
            // for editing in the grid at all.
            return aberto_ && naLinha(Q_Insumos, row, "ID_ITEM_TABELA_PCP_INSUMO").toDouble() != 0;
        };
        g->cellEditable = [this](int row, const QString& field) {
            // REQUISICAO is the one column whose editing depends on the row: kind E closes it. The
            // other columns follow their own readOnly setting.
            if (field.compare(QLatin1String("REQUISICAO"), Qt::CaseInsensitive) == 0)
                return naLinha(Q_Insumos, row, "ESPECIE").toString() != QLatin1String("E");
            return true;
        };
        g->setDataSource(&ds_insumos);
        // The position is looked up by name after setColumns, so reordering the columns above does
        // not put the kind list on the wrong one.
        const int especie = g->columnOf(QStringLiteral("ESPECIE"));
        g->setItemDelegateForColumn(especie, new EspecieDelegate(g, &Q_EspecieEmbalagem));
    }
    grdInsumos->setGroupFields({QStringLiteral("PROCESSO"), QStringLiteral("DESCRICAO_PRODUTO")});
    grdInsumos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the parent of MenuItem7. If that parent is not a QMenu, the grid simply gets no
    // context menu.
    if (auto* menu = qobject_cast<QMenu*>(MenuItem7->parent()))
        connect(grdInsumos, &QWidget::customContextMenuRequested, menu,
                [menu, this](const QPoint& at) { menu->popup(grdInsumos->viewport()->mapToGlobal(at)); });
    // Entering an inputs tab shows every closing again.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) {
                // A tab whose closing selector is hidden has nothing to reset. The list must also
                // have been read once, so entering a tab does not open it ahead of abreInsumos.
                QWidget* page = PageControl1->currentWidget();
                if ((page == tbInsumos && pnlEncerramentoInsumos->isVisibleTo(tbInsumos)) ||
                    (page == tbOutrosInsumosConjunto &&
                     pnlEncerramentoInsumosConjunta->isVisibleTo(tbOutrosInsumosConjunto)))
                    if (Q_Insumos.isActive()) reabreEncerramentosInsumos();
            }));
    retranslateInsumos();
}

// Sets the captions apart from the building of the widgets, so they can be set again for another
// language. The legend's labels are used without a test, so buildInsumosTabs must have run before.
void TF_ProgramacaoOrdemProducaoDetalhe::retranslateInsumos() {
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("lbl_cmbSituacaoParcial")),
                      findChild<QLabel*>(QStringLiteral("lbl_cmbEncerramentoProdConjunta"))})
        if (l) l->setText(tr("Encerramento"));
    b_AtualizaInsumos->setText(tr("&Atualizar Insumos"));
    btnAddInsumosProdConjunta->setText(tr("&Adiciona"));
    btnExcluirInsumosProdConjunta->setText(tr("&Exclui"));
    btnAtualizarInsumosProdConjunta->setText(tr("&Atualizar Insumos"));
    findChild<QLabel*>(QStringLiteral("lblDescartado"))->setText(tr("Descartado"));
    findChild<QLabel*>(QStringLiteral("lblInseridoManualmente"))->setText(tr("Inseridos Manualmente"));
    findChild<QLabel*>(QStringLiteral("lblPermiteAlteracao"))->setText(tr("Permite Alteração"));
    const std::pair<const char*, QString> titles[] = {{"PROCESSO", tr("Processo")},
                                                      {"DESCRICAO_PRODUTO", tr("Produto")},
                                                      {"DESCRICAO_MATERIAL", tr("Descrição")},
                                                      {"CODIGO_UNIDADE_MEDIDA", tr("Und")},
                                                      {"ESPECIE", tr("Espécie")},
                                                      {"DESCARTAR", tr("Descartar")},
                                                      {"REQUISICAO", tr("Requisição")},
                                                      {"INSUMO_RASTREADO", tr("Rastreado")},
                                                      {"CONSUMO_PREVISTO", tr("Consumo Previsto")},
                                                      {"CONSUMO_TEORICO", tr("Consumo Teórico")},
                                                      {"CONSUMO_REAL", tr("Consumo Real")},
                                                      {"PERMITE_ALTERACAO", tr("Permite Alteração")},
                                                      {"ORIGEM", tr("Origem")}};
    // Titles are attached by field name and not by position, so the order of this table need not
    // follow the grids' columns.
    for (ui::DataGrid* g : {grdInsumos, grdInsumosConjunto})
        for (const auto& [field, title] : titles)
            g->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
}

// ---------------------------------------------------------------------------------------------
// Reading

std::vector<db::Query*> TF_ProgramacaoOrdemProducaoDetalhe::preparaInsumos() {
    // Both data sets are closed, given their parameters and handed back unopened, so the caller
    // can read them in one round trip, alone or together with other lists.
    for (db::Query* q : {&Q_Insumos, &Q_TabelaPcpEncerramento})
        q->close();
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    // A closing chosen for an earlier program must not filter this one's inputs.
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).setFloat(0);
    Q_TabelaPcpEncerramento.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    return {&Q_TabelaPcpEncerramento, &Q_Insumos};
}

void TF_ProgramacaoOrdemProducaoDetalhe::abreInsumos() {
    // The show reads them with the program's other lists (abreListasDoPrograma).
    if (!Q_Insumos.isActive() || !Q_TabelaPcpEncerramento.isActive()) db::openTogether(preparaInsumos());
    // Entry 0 is the one for every closing, matching the parameter set by preparaInsumos, so the
    // selector and the list agree.
    Q_TabelaPcpEncerramento.locate(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"), 0);
    // Undoes what b_AtualizaInsumosClick left when sheets were missing: the hidden grid and
    // commands and the message in their place.
    grdInsumos->show();
    Panel8->show();
    lblMensagem->clear();
    const bool brc = Q_ParametroMateriais.isActive() && !Q_ParametroMateriais.isEmpty() &&
                     valor(Q_ParametroMateriais, "utiliza_normativa_brc").toDouble() == 1;
    // The tracked column needs the materials parameter at 1 and its tab visible. With the
    // parameter at 1 and just the joint tab visible, the column is hidden here and shown in the
    // other grid.
    grdInsumos->setColumnHidden(QStringLiteral("INSUMO_RASTREADO"), !(brc && tabVisivel(tbInsumos)));
    grdInsumosConjunto->setColumnHidden(QStringLiteral("INSUMO_RASTREADO"),
                                        !(brc && tabVisivel(tbOutrosInsumosConjunto)));
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosAfterOpen() {
    // Runs after each opening of the list. The lookup tolerates a missing column, which then goes
    // without a format.
    for (const char* f : {"CONSUMO_PREVISTO", "CONSUMO_TEORICO", "CONSUMO_REAL"})
        if (db::Field* field = Q_Insumos.findField(QString::fromLatin1(f)))
            field->displayFormat = QStringLiteral(",0.00000");
    // The groups are opened again after each reading, so the inputs are in view without a click.
    grdInsumos->expandAll();
}

// Sets the selectors back to every closing and reads the closings again. The inputs are read again
// only if they were filtered by one closing; when they already show everything, the open list
// stays as it is.
void TF_ProgramacaoOrdemProducaoDetalhe::reabreEncerramentosInsumos() {
    Q_TabelaPcpEncerramento.close();
    Q_TabelaPcpEncerramento.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    std::vector<db::Query*> leituras{&Q_TabelaPcpEncerramento};
    // The list follows the selectors back to every closing.
    if (Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).value().toDouble() != 0) {
        Q_Insumos.checkBrowseMode();
        Q_Insumos.close();
        // The parameter is changed between the close and the opening below, so the reading uses
        // the new value.
        Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).setFloat(0);
        leituras.push_back(&Q_Insumos);
    }
    db::openTogether(leituras);
    Q_TabelaPcpEncerramento.locate(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO"), 0);
    grdInsumos->expandAll();
}

void TF_ProgramacaoOrdemProducaoDetalhe::cmbSituacaoParcialCloseUp() {
    // Reads the closing on which the shared data set now stands. Without any closing it falls back
    // to 0, which shows the inputs of the whole program.
    const QVariant encerramento = Q_TabelaPcpEncerramento.isActive() && !Q_TabelaPcpEncerramento.isEmpty()
                                      ? valor(Q_TabelaPcpEncerramento, "ID_TABELA_PCP_ENCERRAMENTO")
                                      : QVariant(0.0);
    Q_Insumos.checkBrowseMode();
    Q_Insumos.close();
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    // A null key also becomes 0 here, so the parameter is given a number in each case.
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP_ENCERRAMENTO")).setFloat(encerramento.toDouble());
    Q_Insumos.open();
    grdInsumos->expandAll();
}

// Has the database calculate the program's inputs again and reads the list after it, in one batch.
// The closing chosen in the selector stays in force, since that parameter is not touched. The
// value of encerrando goes unchanged to the routine; the calls in this code pass 0.
void TF_ProgramacaoOrdemProducaoDetalhe::atualizaInsumos(int encerrando) {
    // A row still in edit is posted first, with its checks, or closing the list below would lose
    // what was typed.
    if (editando(Q_Insumos)) Q_Insumos.post();
    // The key and not the row number is remembered, because the calculation can add, remove or
    // reorder rows.
    const QVariant atual = Q_Insumos.isActive() && !Q_Insumos.isEmpty()
                               ? valor(Q_Insumos, "ID_ITEM_TABELA_PCP_INSUMO")
                               : QVariant();
    // The routine and the reading go together: one round trip, all or nothing.
    db::Query calculo;
    // The order of the batch counts: the partial-closing status where it applies, then the
    // calculation, then the list, which has to come last to show what the calculation wrote.
    std::vector<db::Query*> lote;
    // For operation C nothing is calculated; the stored inputs are just read again.
    if (programaTexto("OPERACAO") != QLatin1String("C")) {
        // The partial routine needs the programming screen with its company query open and the
        // selected line's permission at 1. The tests stop at the first that fails, so a null
        // F_Programacao is not followed.
        const bool parcial = F_Programacao && F_Programacao->Q_Empresa.isActive() &&
                             linhaSelecionada("permite_fechar_op_elaboracao").toDouble() == 1;
        calculo.setSql(parcial ? inputs_sql::calculaParcial() : inputs_sql::calculaConsumido());
        calculo.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
        calculo.paramByName(QStringLiteral("encerrando")).setInteger(encerrando);
        if (parcial) {
            // The screen's status query is pointed at this program, which is the condition
            // Q_InsumosAfterInsert tests before it attaches a new input to a closing.
            db::Query& status = F_Programacao->Q_StatusEncerramentoParcial;
            status.close();
            status.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
            lote.push_back(&status);
        }
        lote.push_back(&calculo);
    }
    Q_Insumos.close();
    Q_Insumos.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    lote.push_back(&Q_Insumos);
    try {
        db::openTogether(lote);
    } catch (...) {
        // The list shows what is stored, whatever failed.
        ui::guarded([this] {
            // The list was closed before the batch, so after a failure it is opened alone;
            // otherwise the grids would stay empty. The first error still goes on to the caller.
            if (!Q_Insumos.isActive()) Q_Insumos.open();
        });
        throw;
    }
    // Goes back to the input that was selected before the list was read again.
    if (!atual.isNull()) Q_Insumos.locate(QStringLiteral("ID_ITEM_TABELA_PCP_INSUMO"), atual);
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TF_ProgramacaoOrdemProducaoDetalhe::inputsTabAvailable() {
    // Moving the focus makes the line field's exit check run first. A line just typed is thus
    // checked, and the input tabs adjusted by exibeAbasInsumos, before their visibility is tested
    // below.
    if (DBEdit6->hasFocus()) DBEdit4->setFocus();
    return tabVisivel(tbInsumos) || tabVisivel(tbOutrosInsumosConjunto);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_AtualizaInsumosClick() {
    if (!inputsTabAvailable()) return;
    if (ui::confirm(tr("Deseja Atualizar os Insumos?")) != ui::mrYes) return;
    Q_VerificaFichaTecnica.close();
    Q_VerificaFichaTecnica.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    // The query returns the products that have no technical sheet, so an empty result means the
    // inputs can be generated.
    Q_VerificaFichaTecnica.open();
    if (!Q_VerificaFichaTecnica.isEmpty()) {
        QStringList codigos;
        for (int r = 0; r < Q_VerificaFichaTecnica.recordCount(); ++r)
            codigos << Q_VerificaFichaTecnica.valueAt(r, 0).toString();
        // Nothing is generated while a sheet is missing: the list gives way to a message naming
        // the products. A later attempt with the sheets complete shows it again, as does
        // abreInsumos.
        grdInsumos->hide();
        Panel8->hide();
        lblMensagem->setText(tr("Não foi Possível gerar os Insumos pois o(s) Produto(s) ") +
                             QLatin1Char('\n') + codigos.join(QStringLiteral(", ")) + QLatin1Char('\n') +
                             tr(" não possuem Ficha Técnica."));
        return;
    }
    grdInsumos->show();
    Panel8->show();
    lblMensagem->clear();
    atualizaInsumos(0);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_adicionarInsumoClick() {
    if (!inputsTabAvailable()) return;
    // The program is stored first, so that its inputs hang on a saved program.
    if (editandoPrograma() && DataSetAlterado(MainTable)) {
        Grava();
        Altera();
    }
    // The product of the selected input is taken now and handed to the dialog. With no input in
    // the list it is an empty text.
    const QString produto = Q_Insumos.isActive() && !Q_Insumos.isEmpty()
                                ? valor(Q_Insumos, "CODIGO_PRODUTO").toString()
                                : QString();
    try {
        // When novoInsumo is set it takes the place of the dialog and receives the same data set.
        // The error handling and the regeneration below apply to either way.
        if (novoInsumo) {
            novoInsumo(Q_Insumos);
        } else {
            // The dialog is built at the first use and kept, with the editor as its parent and
            // owner. The cast further down relies on inputsDialog_ holding no other type.
            if (!inputsDialog_) {
                auto* d = new TF_ProgramacaoOrdemProducaoDetalheInsumos(this);
                d->setEditor(this);
                inputsDialog_ = d;
            }
            auto* d = static_cast<TF_ProgramacaoOrdemProducaoDetalheInsumos*>(inputsDialog_);
            d->codigo_produto = produto;
            d->NovoRegistro(Q_Insumos);
        }
    } catch (...) {
        // What is stored is shown, whatever the add left behind.
        Q_Insumos.cancelUpdates();
        Q_Insumos.close();
        Q_Insumos.open();
        throw;
    }
    // However the dialog was left (saved or cancelled), the inputs are generated again from
    // what the sheets and the items now say.
    atualizaInsumos(0);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_excluirInsumoClick() {
    // A released, ended or closed program, or a user without the right to alter, keeps its
    // inputs, whichever way the command was reached.
    if (!aberto_) {
        ui::warning(tr("Operação não permitida! A Ordem de Produção não pode ser alterada."));
        ui::silentAbort();
    }
    // The joint production grid counts only when it is the one tab visible; with both tabs visible
    // the main grid is used.
    ui::DataGrid* grid =
        tabVisivel(tbOutrosInsumosConjunto) && !tabVisivel(tbInsumos) ? grdInsumosConjunto : grdInsumos;
    // recNo() counts from 1 and the grid's rows from 0, so the first record is row 0. With no list
    // or an empty one, -1 stands for no selection.
    const int linha = Q_Insumos.isActive() && !Q_Insumos.isEmpty() ? Q_Insumos.recNo() - 1 : -1;
    if (linha < 0 || grid->viewRowOf(linha) < 0) {
        ui::information(tr("É necessário selecionar o(s) insumo(s) a ser(em) excluído(s)!"));
        ui::silentAbort();
    }
    if (ui::confirm(tr("Deseja excluir o(s) registro(s) selecionado(s)?")) != ui::mrYes) return;
    // Just inputs of origin M, the mark Q_InsumosAfterInsert puts on added rows, can be deleted.
    // An input of the technical sheet can be marked as discarded instead, where its permission
    // allows.
    if (valor(Q_Insumos, "ORIGEM").toString() != QLatin1String("M")) {
        ui::warning(tr("Não é permitido excluir um insumo inserido pela Ficha Técnica!"));
        ui::silentAbort();
    }
    if (valor(Q_Insumos, "ID_ITEM_TABELA_PCP_INSUMO").toDouble() == 0) {
        ui::warning(tr("Este insumo soma os insumos dos encerramentos parciais e não pode ser alterado."));
        ui::silentAbort();
    }
    // The delete and the reading again in one round trip, all or nothing.
    db::Query apaga;
    // The returning clause makes the delete yield a result, so it can be opened in a batch like a
    // query.
    apaga.setSql(
        {QStringLiteral("delete from telva_pcp.item_tabela_pcp_insumo where id_item_tabela_pcp_insumo = "
                        ":id_item_tabela_pcp_insumo"),
         QStringLiteral("returning id_item_tabela_pcp_insumo")});
    // The key is copied before the list is closed, since afterwards there is no current record to
    // read it from.
    apaga.paramByName(QStringLiteral("id_item_tabela_pcp_insumo"))
        .setValue(valor(Q_Insumos, "ID_ITEM_TABELA_PCP_INSUMO"));
    Q_Insumos.close();
    // The delete stands before the list, so the reading no longer finds the deleted input.
    db::openTogether({&apaga, &Q_Insumos});
}

// ---------------------------------------------------------------------------------------------
// A new input and its checks

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosAfterInsert() {
    // Fills a new input with its key, its origin and the values taken from the program, after
    // finding the partial closing it belongs to.
    db::Query& q = Q_Insumos;
    // An input added while the program is ended by partial closings belongs to the latest.
    // (The screen's latest-closing query counts only when it was read for this program.)
    QVariant encerramento;
    db::Query* status = F_Programacao ? &F_Programacao->Q_StatusEncerramentoParcial : nullptr;
    if (status && status->isActive() && !status->isEmpty() &&
        status->paramByName(QStringLiteral("id_tabela_pcp")).value().toDouble() ==
            programa("ID_TABELA_PCP").toDouble()) {
        encerramento = valor(*status, "ID_TABELA_PCP_ENCERRAMENTO");
        // A status row without a closing number leaves nothing to attach the input to. The new row
        // is cancelled before the abort, so the list does not stay in insert.
        if (encerramento.toDouble() == 0) {
            ui::warning(tr("Operação não permitida! Informe o Encerramento!"));
            q.cancel();
            ui::silentAbort();
        }
    }
    campoDe(q, "PERMITE_ALTERACAO").setValue(1.0);
    // The key comes from the sequence at once and not at the time of writing. A row without one
    // would pass for a summed row and could not be edited.
    campoDe(q, "ID_ITEM_TABELA_PCP_INSUMO")
        .setValue(ProximoSequencial(QStringLiteral("TELVA_PCP.SQ_ITEM_TABELA_PCP_INSUMO")));
    for (const char* zero :
         {"DESCARTAR", "CONSUMO_PREVISTO", "CONSUMO_TEORICO", "CONSUMO_REAL", "REQUISICAO"})
        campoDe(q, zero).setValue(0.0);
    // Origin M paints the row blue, lets it be deleted, and makes Q_InsumosBeforePost test for
    // weighings already registered.
    campoDe(q, "ORIGEM").setValue(QStringLiteral("M"));
    campoDe(q, "ESPECIE").setValue(QStringLiteral("I"));
    campoDe(q, "ID_TABELA_PCP").setValue(programa("ID_TABELA_PCP"));
    // Cost object and warehouse come from the program, where DBEdit6Exit copied them from the
    // production line. A line without a warehouse shows up when the input is posted, and the post
    // is then refused.
    campoDe(q, "CODIGO_OBJETO_CUSTO").setValue(programa("CODIGO_OBJETO_CUSTO"));
    campoDe(q, "CODIGO_ALMOXARIFADO").setValue(programa("CODIGO_ALMOXARIFADO_INSUMO"));
    // Stays null when the program has no partial closing read for it.
    campoDe(q, "ID_TABELA_PCP_ENCERRAMENTO").setValue(encerramento);
}

// Tells whether the product is among the program's items. The parameter idFicha is compared with
// id_tabela_pcp, so the caller passes the program's number. The product arrives as text and is
// cast in the statement, so it has to hold a number.
bool TF_ProgramacaoOrdemProducaoDetalhe::verificaProdutoExisteFicha(const QString& sequencialProduto,
                                                                    double idFicha) {
    db::Query q;
    q.setSql({QStringLiteral("select sequencial_produto from telva_pcp.item_tabela_pcp"),
              QStringLiteral(" where id_tabela_pcp = :tabela_pcp"),
              QStringLiteral("   and sequencial_produto = cast(:sequencial_produto as numeric)")});
    q.paramByName(QStringLiteral("tabela_pcp")).setFloat(idFicha);
    q.paramByName(QStringLiteral("sequencial_produto")).setString(sequencialProduto.trimmed());
    q.open();
    return !q.isEmpty();
}

// Tells whether the program already has this material as an input of the same product. Product 0
// is sent as null, and the coalesce on both sides makes null and 0 equal, so inputs without a
// product are compared with one another.
bool TF_ProgramacaoOrdemProducaoDetalhe::verificaMaterialExisteFicha(double sequencialProduto, double idFicha,
                                                                     double codigoMaterial) {
    db::Query q;
    q.setSql(
        {QStringLiteral("select m.codigo_material from telva_mat.material m"),
         QStringLiteral(" where exists (select 1 from telva_pcp.item_tabela_pcp_insumo i"),
         QStringLiteral("                where i.codigo_material = m.codigo_material"),
         QStringLiteral("                  and i.id_tabela_pcp =:idTabela"),
         QStringLiteral(
             "                  and coalesce(i.sequencial_produto,0) = coalesce(:sequencial_produto,0 )"),
         QStringLiteral("                  and i.codigo_material =:codigo_material)")});
    q.paramByName(QStringLiteral("idTabela")).setFloat(idFicha);
    db::Param& produto = q.paramByName(QStringLiteral("sequencial_produto"));
    // The type is stated because the value may be null, and a null alone does not say that the
    // parameter is a number.
    produto.setDataType(db::FieldType::Float);
    produto.setValue(sequencialProduto == 0 ? QVariant() : QVariant(sequencialProduto));
    q.paramByName(QStringLiteral("codigo_material")).setFloat(codigoMaterial);
    q.open();
    return !q.isEmpty();
}

// Checks an input before it is posted and completes its account. The tests that need no reading
// come first, then one query answers the rest. An abort here keeps the post, and with it the write
// in Q_InsumosAfterPost, from happening.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosBeforePost() {
    db::Query& q = Q_Insumos;
    const bool inserindo = q.state() == db::DataSetState::Insert;
    const bool conjunta = programa("PRODUCAO_CONJUNTA").toDouble() != 0;
    // Stops the post but leaves the row in edit, so the user can correct what was typed. The
    // refusals through recusa below are for causes that lie outside the row.
    auto informa = [](const QString& text) {
        ui::information(text);
        ui::silentAbort();
    };
    // The row's changes are taken back with the refusal.
    auto recusa = [&q](const QString& text) {
        ui::warning(text);
        q.cancel();
        ui::silentAbort();
    };
    // In joint production an input may go without a product, so neither this test nor the one
    // against the program's items applies there.
    if (valor(q, "CODIGO_PRODUTO").toString().trimmed().isEmpty() && !conjunta)
        informa(tr("ATENÇÃO! É necessário informar um produto."));
    // A null material reads as 0 and is refused here too, before the database is asked.
    if (valor(q, "CODIGO_MATERIAL").toDouble() <= 0)
        informa(tr("ATENÇÃO! É necessário informar um material."));

    // What the checks below ask of the database, in one round trip.
    db::Query leitura;
    leitura.setSql(inputs_sql::verificacoes());
    leitura.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    db::Param& produto = leitura.paramByName(QStringLiteral("sequencial_produto"));
    // The product may be null in joint production, so the parameter's type is given explicitly.
    produto.setDataType(db::FieldType::Float);
    produto.setValue(valor(q, "SEQUENCIAL_PRODUTO"));
    leitura.paramByName(QStringLiteral("codigo_material")).setValue(valor(q, "CODIGO_MATERIAL"));
    leitura.paramByName(QStringLiteral("id_linha_producao")).setValue(programa("ID_LINHA_PRODUCAO"));
    leitura.open();

    if (!conjunta && !leitura.fieldByName(QStringLiteral("produto_existe")).asBoolean())
        informa(tr("ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\"."));
    // Tested for new rows only: an input already stored would find itself and could no longer be
    // altered.
    if (inserindo && leitura.fieldByName(QStringLiteral("material_existe")).asBoolean())
        informa(tr("ATENÇÃO! Material já relacionado como insumo para o produto ") +
                valor(q, "CODIGO_PRODUTO").toString() + QLatin1Char('-') + valor(q, "PRODUTO").toString());
    const QVariant conta = valor(leitura, "codigo_conta_contabil_consumo");
    if (conta.isNull() || conta.toDouble() == 0)
        recusa(tr("Conta Contábil não Cadastrada! Verifique o Cadastro de Linha de Produção."));
    // Written only when it differs, so a row that already has the right account gets no extra
    // change.
    if (valor(q, "CODIGO_CONTA_CONTABIL") != conta) campoDe(q, "CODIGO_CONTA_CONTABIL").setValue(conta);
    // Once the product has weighings, a manual input can no longer be added or altered while it is
    // in use. Marking it as discarded still passes, because the test wants DESCARTAR at 0.
    if (valor(q, "ORIGEM").toString() == QLatin1String("M") && valor(q, "DESCARTAR").toDouble() == 0 &&
        leitura.fieldByName(QStringLiteral("pesado")).asBoolean())
        recusa(QLatin1Char('"') + tr("Operação não permitida! Já existe pesagem registrada para este produto "
                                     "nesta Ordem de Produção!"));
    // A 0 in the cost object means none and is stored as null.
    if (!valor(q, "CODIGO_OBJETO_CUSTO").isNull() && valor(q, "CODIGO_OBJETO_CUSTO").toDouble() == 0)
        campoDe(q, "CODIGO_OBJETO_CUSTO").clear();
    // Both null and 0 count as no warehouse. The message names the program's line, as that is
    // where the value is filled in.
    if (valor(q, "CODIGO_ALMOXARIFADO").toDouble() == 0)
        recusa(tr("Almoxarifado de Insumos não preenchido na Linha Produção: ") +
               programaTexto("ID_LINHA_PRODUCAO") + QStringLiteral(" - ") + programaTexto("DESCRICAO_LINHA") +
               tr(". Por favor Verifique!"));
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_InsumosAfterPost() {
    // Written at once, in a transaction of its own unless a caller (the inputs dialog's save)
    // holds one; a failed write takes the row back to what is stored. A new input regenerates
    // the program's inputs in the same transaction, so the sheets' rows meet it.
    db::Database& base = Q_Insumos.database();
    // Decides who ends the transaction. If a caller has one open, this method neither commits nor
    // rolls back, and an error goes up to that caller.
    const bool propria = !base.inTransaction();
    // Read before the write and the regeneration, because atualizaInsumos closes and reads the
    // list again and the posted row's status would be gone.
    const bool novo = Q_Insumos.updateStatus() == db::UpdateStatus::Inserted;
    if (propria) base.startTransaction();
    try {
        Q_Insumos.applyUpdates();
        // An altered input is just written. Regenerating is kept for new rows, and a failure in it
        // undoes the insert as well when the transaction is this method's own.
        if (novo) atualizaInsumos(0);
        if (propria) base.commit();
    } catch (...) {
        // The second test covers a failed commit that has already ended the transaction.
        if (propria && base.inTransaction()) base.rollback();
        Q_Insumos.cancelUpdates();
        throw;
    }
    // Reached only after a successful write: the cached changes are now marked as stored, so a
    // later applyUpdates does not send them again.
    Q_Insumos.commitUpdates();
}

} // namespace pcp
