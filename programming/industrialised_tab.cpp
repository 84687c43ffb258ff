// "Industrializados": the industrialised programs grouped by mother order and process, with the
// tick, the entry/exit activation and the shifts changed in place.
#include "programming/programacao_ordem_producao.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include <QHBoxLayout>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Titles and band captions are set by retranslateIndustrialisedTab.
ui::GridColumn column(const char* field, int width, bool visible = true) {
    return ui::shownColumn(field, width, visible);
}

// With readOnly the box just displays a state, as the three SITUACAO_ columns do. The others can
// be clicked, within what rowEditable and cellEditable allow for the row.
ui::GridColumn box(const char* field, bool readOnly = false, int width = 34) {
    ui::GridColumn c = column(field, width);
    c.checkBox = true;
    c.readOnly = readOnly;
    c.alignment = Qt::AlignCenter;
    return c;
}

// The boxes that change a running program; an ended one keeps them as they are.
bool isProductionBox(const QString& field) {
    // This list decides two things: which boxes IndustrialisedModel reports without posting, and
    // which ones cellEditable locks once the program has ended. A new shift box left out of it
    // would be posted by the grid like an ordinary check box.
    static const QStringList boxes{QStringLiteral("ATIVA_ENTRADA"), QStringLiteral("ATIVA_SAIDA"),
                                   QStringLiteral("TURNO1"),        QStringLiteral("TURNO2"),
                                   QStringLiteral("TURNO3"),        QStringLiteral("TURNO4")};
    return boxes.contains(field, Qt::CaseInsensitive);
}

// The grid's model: a tick is posted as any check box and then reported; "Ent", "Saí" and the
// shift boxes are never posted by the grid, only reported, so that their handlers write what
// their rules allow and nothing else.
class IndustrialisedModel : public ui::DataSetModel {
public:
    using ui::DataSetModel::DataSetModel;
    // Called after the tick is posted, so the handler reads the new value from the row. Both
    // callbacks must be set before the user can click, as calling an empty std::function throws.
    std::function<void(int row)> onTick;
    // Here the row still holds the old value, so the wanted one is passed along as 1 or 0.
    std::function<void(int row, const QString& field, double value)> onBox;

    // Check-state changes of the production boxes stop here; other edits go to the base class, and
    // a tick does so before it is reported.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || !index.isValid()) return DataSetModel::setData(index, value, role);
        const QString field = fieldNameAt(index.column());
        const int row = index.row();
        if (isProductionBox(field)) {
            // The base class is bypassed for these boxes, so whether the cell may be clicked has
            // to be asked here; otherwise a click on an ended program's box would reach the
            // handler.
            if (!(flags(index) & Qt::ItemIsUserCheckable)) return false;
            const double v = value.toInt() == Qt::Checked ? 1 : 0;
            // Row and field were copied out of the index beforehand because a handler may reload
            // the grid, after which the index need not point at the same cell.
            ui::guarded([&] { onBox(row, field, v); });
            return true;
        }
        // A tick that the base class refuses is not reported, so the selection lists do not take
        // in a program whose box stayed as it was.
        const bool posted = DataSetModel::setData(index, value, role);
        if (posted && field.compare(QLatin1String("SELECIONADO"), Qt::CaseInsensitive) == 0)
            ui::guarded([&] { onTick(row); });
        return posted;
    }
};

double flag(const QVariant& v) {
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

void TF_ProgramacaoOrdemProducao::buildIndustrialisedTab() {
    TabIndustrializados = new QWidget(PageControl1);
    TabIndustrializados->setObjectName(QStringLiteral("TabIndustrializados"));
    auto* layout = new QVBoxLayout(TabIndustrializados);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* grid = cxGrid2DBBandedTableView1 = new ui::DataGrid(TabIndustrializados);
    grid->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    auto* model = new IndustrialisedModel(grid);
    model->onTick = [this](int row) { cxGrid2DBBandedTableView1SELECIONADOPropertiesEditValueChanged(row); };
    // isProductionBox lets six names through, so whatever is neither entry nor exit is a shift and
    // its last character is the number: "TURNO3" gives 3.
    model->onBox = [this](int row, const QString& field, double value) {
        const QString f = field.toUpper();
        if (f == QLatin1String("ATIVA_ENTRADA"))
            cxGrid2DBBandedTableView1Column6PropertiesEditValueChanged(row, value);
        else if (f == QLatin1String("ATIVA_SAIDA"))
            cxGrid2DBBandedTableView1Column7PropertiesEditValueChanged(row, value);
        else
            turnoPropertiesEditValueChanged(row, f.right(1).toInt(), value);
    };
    // Installed before the columns, the data and the dataChanged connection below: a connection
    // made to a model replaced later would not hear the edits made through this one.
    grid->setDataSetModel(model);
    grid->setTitlesBold(true);
    // All four shift boxes are created here; AjustaQntdTurnos then hides the ones without a shift.
    // The two grouping fields are hidden as columns because the group rows show them.
    grid->setColumns({
        box("SELECIONADO", false, 24),
        column("ID_TABELA_PCP_MAE", 60, false),
        column("ID_TABELA_PCP", 60),
        column("DATA_PROGRAMACAO", 96),
        column("DESCRICAO", 260),
        column("PROCESSO", 120, false),
        box("ATIVA_ENTRADA"),
        box("ATIVA_SAIDA"),
        column("SITUACAO_TABELA_PCP", 90),
        box("TURNO1"),
        box("TURNO2"),
        box("TURNO3"),
        box("TURNO4"),
        column("DESC_POSSUI_INSUMOS", 60),
        box("SITUACAO_ENCERRADO", true, 74),
        box("SITUACAO_INSUMOS", true, 60),
        box("SITUACAO_FECHAMENTO", true, 60),
        column("LIBERADO", 0, false),
        column("TABELA_MAE", 0, false),
    });
    grid->setGroupFields({QStringLiteral("ID_TABELA_PCP_MAE"), QStringLiteral("PROCESSO")});
    // Captions are given later by position, so adding, removing or moving a band means changing
    // the list in retranslateIndustrialisedTab as well.
    grid->setBands({
        {QString(),
         {QStringLiteral("SELECIONADO"), QStringLiteral("ID_TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"),
          QStringLiteral("DESCRICAO")}},
        {QString(), {QStringLiteral("ATIVA_ENTRADA"), QStringLiteral("ATIVA_SAIDA")}},
        {QString(), {QStringLiteral("SITUACAO_TABELA_PCP")}},
        {QString(),
         {QStringLiteral("TURNO1"), QStringLiteral("TURNO2"), QStringLiteral("TURNO3"),
          QStringLiteral("TURNO4")}},
        {QString(), {QStringLiteral("DESC_POSSUI_INSUMOS")}},
        {QString(),
         {QStringLiteral("SITUACAO_ENCERRADO"), QStringLiteral("SITUACAO_INSUMOS"),
          QStringLiteral("SITUACAO_FECHAMENTO")}},
    });
    grid->setSelectionColors(Qt::white, QColor(10, 36, 106));
    grid->setDataSet(&MainTable);
    // A mother order is not a program: nothing of its row is ticked or changed.
    grid->rowEditable = [this](int row) { return !isMotherRow(row); };
    // An end date locks the entry, exit and shift boxes but not the tick, so an ended program can
    // still be selected.
    grid->cellEditable = [this](int row, const QString& field) {
        if (!isProductionBox(field)) return true;
        return rowValue(row, "DATA_ENCERRAMENTO").isNull();
    };
    // The mother order's orange comes first and ends the choice. For a program, LIBERADO at 0 or
    // null gives grey text; otherwise the colour is left as it was.
    grid->paintCell = [this](int row, const QString&, QStyleOptionViewItem& option) {
        if (isMotherRow(row)) {
            option.palette.setColor(QPalette::Text, QColor(255, 143, 32));
            return;
        }
        if (rowValue(row, "LIBERADO").toDouble() == 0) option.palette.setColor(QPalette::Text, Qt::gray);
    };
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, ui::guard([this] { runAlteraIfEnabled(); }));
    // Changing a box does not move to another record, so what depends on the current row is
    // refreshed here. The data set may be closed when the model signals, hence the test.
    connect(grid->dataSetModel(), &QAbstractItemModel::dataChanged, this, ui::guard([this] {
                if (MainTable.isActive()) MainTableAfterScroll();
            }));
    layout->addWidget(grid);

    auto* buttons = new QHBoxLayout;
    b_SelecionarTodos = new QToolButton(TabIndustrializados);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = new QToolButton(TabIndustrializados);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = new QToolButton(TabIndustrializados);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    b_InverterSelecao->hide();
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(b_SelecionarTodos, &QToolButton::clicked, this, ui::guard([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, ui::guard([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this, ui::guard([this] { b_InverterSelecaoClick(); }));

    PageControl1->addTab(TabIndustrializados, QString());
}

void TF_ProgramacaoOrdemProducao::retranslateIndustrialisedTab() {
    auto* grid = cxGrid2DBBandedTableView1;
    const std::pair<const char*, QString> titles[] = {
        {"SELECIONADO", QStringLiteral(" ")},
        {"ID_TABELA_PCP_MAE", tr("OP Mãe")},
        {"ID_TABELA_PCP", tr("O. P.")},
        {"DATA_PROGRAMACAO", tr("Programação")},
        {"DESCRICAO", tr("Descrição")},
        {"PROCESSO", tr("Processo")},
        {"ATIVA_ENTRADA", tr("Ent")},
        {"ATIVA_SAIDA", tr("Saí")},
        {"SITUACAO_TABELA_PCP", tr("Situação")},
        {"TURNO1", tr("1o.")},
        {"TURNO2", tr("2o.")},
        {"TURNO3", tr("3o.")},
        {"TURNO4", tr("4o.")},
        {"DESC_POSSUI_INSUMOS", tr("Insumos")},
        {"SITUACAO_ENCERRADO", tr("Encerrada")},
        {"SITUACAO_INSUMOS", tr("Insumos")},
        {"SITUACAO_FECHAMENTO", tr("Fechada")},
    };
    // The group rows carry these titles too ("OP Mãe: n") and follow them.
    for (const auto& [field, title] : titles)
        grid->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
    // Six captions for the six bands of buildIndustrialisedTab, in the same order; the empty ones
    // keep the others in place.
    grid->setBandCaptions(
        {QString(), tr("Ativação"), QString(), tr("Turno"), QString(), tr("Controle Produção")});
}

// Hides the four shift columns and then shows those whose number appears in the query, so it can
// be repeated after the shifts change. With shifts 1 and 2 registered, TURNO3 and TURNO4 stay
// hidden; a number outside 1 to 4 has no column and is passed over.
void TF_ProgramacaoOrdemProducao::AjustaQntdTurnos() {
    auto* grid = cxGrid2DBBandedTableView1;
    for (int n = 1; n <= 4; ++n)
        grid->setColumnHidden(QStringLiteral("TURNO%1").arg(n), true);
    // The show reads the shifts with its other settings; otherwise they are read here.
    db::Query& turnos = Q_TurnoProducao;
    turnos.open();
    for (turnos.first(); !turnos.eof(); turnos.next()) {
        const double id = turnos.field(0).asFloat();
        for (int n = 1; n <= 4; ++n)
            if (id == n) grid->setColumnHidden(QStringLiteral("TURNO%1").arg(n), false);
    }
}

// ---------------------------------------------------------------------------------------------
// Ticks and the two selection lists

bool TF_ProgramacaoOrdemProducao::marcado(int row) const {
    return rowValue(row, "SELECIONADO").toDouble() == 1;
}

// Finds a program's row, counted from 0, without moving the current record. Gives -1 when the data
// set is closed or the program is not listed, which callers have to test. Mother orders are
// skipped, so an id cannot lead to one of them.
int TF_ProgramacaoOrdemProducao::linhaDoPrograma(double id) const {
    if (!MainTable.isActive()) return -1;
    const int c = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).index();
    for (int r = 0; r < MainTable.recordCount(); ++r)
        if (!isMotherRow(r) && MainTable.valueAt(r, c).toDouble() == id) return r;
    return -1;
}

// Rows count from 0 and records from 1, so row 4 is record 5. The data set is left on that record
// and the selection lists are untouched: callers that walk the grid restore the position and keep
// the lists in step themselves.
void TF_ProgramacaoOrdemProducao::marcaLinha(int row, double valor) {
    if (MainTable.recNo() != row + 1) MainTable.setRecNo(row + 1);
    MainTable.edit();
    MainTable.fieldByName(QStringLiteral("SELECIONADO")).setValue(valor);
    MainTable.post(); // a tick is never stored: nothing is sent
}

// The two lists run in parallel: the caption at a position belongs to the id at the same position,
// so they must grow and shrink together. An id already present is not added again, and its caption
// stays as it was when it entered.
void TF_ProgramacaoOrdemProducao::acrescentaSelecionado(int row) {
    const double id = rowValue(row, "ID_TABELA_PCP").toDouble();
    if (std::find(listaSelecionados.begin(), listaSelecionados.end(), id) != listaSelecionados.end()) return;
    listaSelecionados.push_back(id);
    listaDescricaoSelecionados << (flag(rowValue(row, "LIBERADO")) != 0 ? tr("&Desfazer Liberação")
                                                                        : tr("&Liberar OP"));
}

// The button shows the action of the program that was selected first, even if later ones call for
// the opposite. With no selection it goes back to the current row.
void TF_ProgramacaoOrdemProducao::atualizaLegendaLiberar() {
    if (!listaSelecionados.empty()) {
        setCaption(btnLiberarOP, listaDescricaoSelecionados.front());
        return;
    }
    listaSelecionados = {};
    listaDescricaoSelecionados = {};
    MainTableAfterScroll(); // the caption follows the current row again
}

void TF_ProgramacaoOrdemProducao::cxGrid2DBBandedTableView1SELECIONADOPropertiesEditValueChanged(int row) {
    const double id = rowValue(row, "ID_TABELA_PCP").toDouble();
    if (marcado(row)) {
        acrescentaSelecionado(row);
    } else {
        const auto it = std::find(listaSelecionados.begin(), listaSelecionados.end(), id);
        if (it != listaSelecionados.end()) {
            // The caption goes first because its position is worked out from the iterator, which
            // the erase on the next line invalidates.
            listaDescricaoSelecionados.removeAt(qsizetype(it - listaSelecionados.begin()));
            listaSelecionados.erase(it);
        }
    }
    atualizaLegendaLiberar();
}

void TF_ProgramacaoOrdemProducao::b_SelecionarTodosClick() {
    SelecionarOP(1);
}

void TF_ProgramacaoOrdemProducao::b_DesmarcarTodosClick() {
    SelecionarOP(0);
}

void TF_ProgramacaoOrdemProducao::b_InverterSelecaoClick() {
    InverterSelecaoOP();
}

// Ticks (1) or unticks (0) the programs the grid shows and rebuilds or empties the lists to match.
// It does nothing when the data set is closed or empty.
void TF_ProgramacaoOrdemProducao::SelecionarOP(int value) {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    auto* grid = cxGrid2DBBandedTableView1;
    const bool industrializados = PageControl1->currentWidget() == TabIndustrializados;
    const int atual = MainTable.recNo();
    // Emptied before ticking so that the lists end up in the order of the grid, not in the order
    // of earlier clicks.
    if (value == 1) {
        listaSelecionados = {};
        listaDescricaoSelecionados = {};
    }
    // The walk goes through the rows of the view, so programs inside a collapsed group would be
    // missed.
    grid->expandAll();
    // In the order the grid shows them; a mother order is no program and is never ticked.
    for (int v = 0; v < grid->model()->rowCount(); ++v) {
        // Group rows are part of the view but answer with a negative row.
        const int row = grid->queryRowAt(v);
        if (row < 0 || isMotherRow(row)) continue;
        if (flag(rowValue(row, "SELECIONADO")) != value) marcaLinha(row, value);
        // Rows that were ticked already are added too, since the lists were emptied above. On
        // other tabs the ticks change but the lists stay empty.
        if (value == 1 && industrializados) acrescentaSelecionado(row);
    }
    if (value != 1) {
        listaSelecionados = {};
        listaDescricaoSelecionados = {};
    }
    // Ticking moved the current record. It is restored before the caption is refreshed because,
    // with empty lists, the caption comes from the current row.
    MainTable.setRecNo(atual);
    atualizaLegendaLiberar();
}

void TF_ProgramacaoOrdemProducao::InverterSelecaoOP() {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    auto* grid = cxGrid2DBBandedTableView1;
    const int atual = MainTable.recNo();
    grid->expandAll();
    for (int v = 0; v < grid->model()->rowCount(); ++v) {
        const int row = grid->queryRowAt(v);
        if (row < 0 || isMotherRow(row)) continue;
        // Read before marcaLinha, after which the row tells the opposite; the rest of the step
        // needs the former state.
        const bool era = marcado(row);
        marcaLinha(row, era ? 0 : 1);
        // The lists follow the ticks, so that a switch acts on what is ticked.
        const double id = rowValue(row, "ID_TABELA_PCP").toDouble();
        const auto it = std::find(listaSelecionados.begin(), listaSelecionados.end(), id);
        // With program 10 ticked and 11 not, 10 leaves both lists and 11 enters them, so the lists
        // again hold what is ticked.
        if (era && it != listaSelecionados.end()) {
            listaDescricaoSelecionados.removeAt(qsizetype(it - listaSelecionados.begin()));
            listaSelecionados.erase(it);
        } else if (!era) {
            acrescentaSelecionado(row);
        }
    }
    MainTable.setRecNo(atual);
    atualizaLegendaLiberar();
}

// Reloads the grid and ticks the same programs again, in the order they were selected. The ids are
// copied first because the reload empties the list. Rows are looked up anew since positions may
// have changed, and a program no longer listed drops out of the selection.
void TF_ProgramacaoOrdemProducao::AtualizaGridMantendoSelecao(double idAtual) {
    const std::vector<double> marcados = listaSelecionados;
    AtualizaGrid(); // empties the lists
    for (double id : marcados) {
        const int row = linhaDoPrograma(id);
        if (row < 0) continue;
        marcaLinha(row, 1);
        acrescentaSelecionado(row);
    }
    // Goes back to the given program if it is still listed; otherwise the record stays where the
    // ticking left it.
    if (const int row = linhaDoPrograma(idAtual); row >= 0) MainTable.setRecNo(row + 1);
    atualizaLegendaLiberar();
}

// Runs the steps inside the transaction already open, or in one of its own. Whoever opened the
// transaction ends it: inside an outer one nothing is committed or rolled back here, and a failure
// is passed on for the outer caller to deal with.
void TF_ProgramacaoOrdemProducao::emTransacao(const std::function<void()>& passos) {
    db::Database& base = MainTable.database();
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        passos();
        if (propria) base.commit();
    } catch (...) {
        // Asked again because a failed commit may already have ended the transaction.
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Shifts

void TF_ProgramacaoOrdemProducao::turnoPropertiesEditValueChanged(int row, int turno, double valor) {
    // The id is kept instead of the row, since the reload at the end can move the program to
    // another position.
    const double clicado = rowValue(row, "ID_TABELA_PCP").toDouble();
    // A failure is held back so that the grid is still reloaded, and is thrown again at the end.
    std::exception_ptr falha;
    // A box clicked on a row that is not ticked changes nothing.
    if (marcado(row) && turno >= 1 && turno <= 4) {
        // A column name cannot be a bound parameter, so it goes into the text of the statement;
        // the test above limits it to TURNO1 to TURNO4.
        const QString coluna = QStringLiteral("TURNO%1").arg(turno);
        try {
            // Each program with its items and raw materials in one transaction; a failure
            // leaves that program as it was, stops the walk and keeps the programs done before.
            for (const double id : std::vector<double>(listaSelecionados)) {
                // The click applies to all the ticked programs, not just the clicked one. Programs
                // that are not listed or have ended are passed over, and the walk goes on.
                const int r = linhaDoPrograma(id);
                if (r < 0 || !rowValue(r, "DATA_ENCERRAMENTO").isNull()) continue;
                // The return inside leaves the lambda, not the loop: when no row was updated the
                // transaction ends with nothing changed and the next program follows.
                emTransacao([&] {
                    db::Query programa;
                    programa.setSql(
                        {QStringLiteral("UPDATE /*PRG# 7173*/ TELVA_PCP.TABELA_PCP SET %1 = :VALOR")
                             .arg(coluna),
                         QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP"),
                         QStringLiteral("   AND DATA_ENCERRAMENTO IS NULL")});
                    programa.paramByName(QStringLiteral("VALOR")).setFloat(valor == 1 ? 1 : 0);
                    programa.paramByName(QStringLiteral("ID_TABELA_PCP")).setFloat(id);
                    // Ended since the list was read: nothing of it changes.
                    if (programa.execSql() == 0) return;
                    // Runs in the same transaction as the program's own update, so if it throws,
                    // the program's shift is undone along with it.
                    F_ProgramacaoOrdemProducaoDetalhe->AtualizaTurnoItens(coluna, valor == 1 ? 1 : 0, id);
                });
            }
        } catch (...) {
            falha = std::current_exception();
        }
    }
    // The grid shows what is stored, with the ticks kept.
    try {
        // Also needed when nothing was written, as for a row that is not ticked: the box then goes
        // back to its stored value.
        AtualizaGridMantendoSelecao(clicado);
    } catch (...) {
        // If the walk failed as well, its error is the one reported and that of the reload is
        // dropped.
        if (!falha) throw;
    }
    if (falha) std::rethrow_exception(falha);
}

} // namespace pcp
