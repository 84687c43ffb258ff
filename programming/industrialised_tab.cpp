// "Industrializados": the industrialised programs grouped by mother order and process, with the
// tick, the entry/exit activation and the shifts changed in place.
#include "programming/programacao_ordem_producao.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"

#include <QHBoxLayout>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Titles and band captions are set by retranslateIndustrialisedTab.
ui::GridColumn column(const char* field, int width, bool visible = true) {
    return ui::shownColumn(field, width, visible);
}

ui::GridColumn box(const char* field, bool readOnly = false, int width = 34) {
    ui::GridColumn c = column(field, width);
    c.checkBox = true;
    c.readOnly = readOnly;
    c.alignment = Qt::AlignCenter;
    return c;
}

// The boxes that change a running program; an ended one keeps them as they are.
bool isProductionBox(const QString& field) {
    static const QStringList boxes{QStringLiteral("ATIVA_ENTRADA"), QStringLiteral("ATIVA_SAIDA"), QStringLiteral("TURNO1"),
                                   QStringLiteral("TURNO2"),        QStringLiteral("TURNO3"),      QStringLiteral("TURNO4")};
    return boxes.contains(field, Qt::CaseInsensitive);
}

} // namespace

void TF_ProgramacaoOrdemProducao::buildIndustrialisedTab() {
    TabIndustrializados = new QWidget(PageControl1);
    TabIndustrializados->setObjectName(QStringLiteral("TabIndustrializados"));
    auto* layout = new QVBoxLayout(TabIndustrializados);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* grid = cxGrid2DBBandedTableView1 = new ui::DataGrid(TabIndustrializados);
    grid->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    grid->setTitlesBold(true);
    grid->setColumns({
        box("SELECIONADO", false, 24),
        column("ID_TABELA_PCP_MAE", 60, false),
        column("ID_TABELA_PCP", 60),
        column("DATA_PROGRAMACAO", 96),
        column("DESCRICAO", 260),
        column("PROCESSO", 120, false),
        // Switching entry, exit and shifts belongs to the production control of the ticked
        // programs; until it is built the boxes only show what is stored.
        box("ATIVA_ENTRADA", true),
        box("ATIVA_SAIDA", true),
        column("SITUACAO_TABELA_PCP", 90),
        box("TURNO1", true),
        box("TURNO2", true),
        box("TURNO3", true),
        box("TURNO4", true),
        column("DESC_POSSUI_INSUMOS", 60),
        box("SITUACAO_ENCERRADO", true, 74),
        box("SITUACAO_INSUMOS", true, 60),
        box("SITUACAO_FECHAMENTO", true, 60),
        column("LIBERADO", 0, false),
        column("TABELA_MAE", 0, false),
    });
    grid->setGroupFields({QStringLiteral("ID_TABELA_PCP_MAE"), QStringLiteral("PROCESSO")});
    grid->setBands({
        {QString(), {QStringLiteral("SELECIONADO"), QStringLiteral("ID_TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"), QStringLiteral("DESCRICAO")}},
        {QString(), {QStringLiteral("ATIVA_ENTRADA"), QStringLiteral("ATIVA_SAIDA")}},
        {QString(), {QStringLiteral("SITUACAO_TABELA_PCP")}},
        {QString(), {QStringLiteral("TURNO1"), QStringLiteral("TURNO2"), QStringLiteral("TURNO3"), QStringLiteral("TURNO4")}},
        {QString(), {QStringLiteral("DESC_POSSUI_INSUMOS")}},
        {QString(), {QStringLiteral("SITUACAO_ENCERRADO"), QStringLiteral("SITUACAO_INSUMOS"), QStringLiteral("SITUACAO_FECHAMENTO")}},
    });
    grid->setSelectionColors(Qt::white, QColor(10, 36, 106));
    grid->setDataSet(&MainTable);
    // A mother order is not a program: nothing of its row is ticked or changed.
    grid->rowEditable = [this](int row) { return !isMotherRow(row); };
    grid->cellEditable = [this](int row, const QString& field) {
        if (!isProductionBox(field)) return true;
        return rowValue(row, "DATA_ENCERRAMENTO").isNull();
    };
    grid->paintCell = [this](int row, const QString&, QStyleOptionViewItem& option) {
        if (isMotherRow(row)) {
            option.palette.setColor(QPalette::Text, QColor(255, 143, 32));
            return;
        }
        if (rowValue(row, "LIBERADO").toDouble() == 0)
            option.palette.setColor(QPalette::Text, Qt::gray);
    };
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, ui::guard([this] { runAlteraIfEnabled(); }));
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
        // Ticking many programs at once comes with the production control; until then the
        // buttons take no clicks rather than seem to do something.
        b->setEnabled(false);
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
        {"SELECIONADO", QStringLiteral(" ")},    {"ID_TABELA_PCP_MAE", tr("OP Mãe")},   {"ID_TABELA_PCP", tr("O. P.")},
        {"DATA_PROGRAMACAO", tr("Programação")}, {"DESCRICAO", tr("Descrição")},        {"PROCESSO", tr("Processo")},
        {"ATIVA_ENTRADA", tr("Ent")},            {"ATIVA_SAIDA", tr("Saí")},            {"SITUACAO_TABELA_PCP", tr("Situação")},
        {"TURNO1", tr("1o.")},                   {"TURNO2", tr("2o.")},                 {"TURNO3", tr("3o.")},
        {"TURNO4", tr("4o.")},                   {"DESC_POSSUI_INSUMOS", tr("Insumos")}, {"SITUACAO_ENCERRADO", tr("Encerrada")},
        {"SITUACAO_INSUMOS", tr("Insumos")},     {"SITUACAO_FECHAMENTO", tr("Fechada")},
    };
    // The group rows carry these titles too ("OP Mãe: n") and follow them.
    for (const auto& [field, title] : titles) grid->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
    grid->setBandCaptions({QString(), tr("Ativação"), QString(), tr("Turno"), QString(), tr("Controle Produção")});
}

void TF_ProgramacaoOrdemProducao::AjustaQntdTurnos() {
    auto* grid = cxGrid2DBBandedTableView1;
    for (int n = 1; n <= 4; ++n) grid->setColumnHidden(QStringLiteral("TURNO%1").arg(n), true);
    // The show reads the shifts with its other settings; otherwise they are read here.
    db::Query& turnos = Q_TurnoProducao;
    turnos.open();
    for (turnos.first(); !turnos.eof(); turnos.next()) {
        const double id = turnos.field(0).asFloat();
        for (int n = 1; n <= 4; ++n)
            if (id == n) grid->setColumnHidden(QStringLiteral("TURNO%1").arg(n), false);
    }
}

// Ticking many programs at once belongs to the production control of the ticked programs
// (the buttons stay disabled until then).
void TF_ProgramacaoOrdemProducao::b_SelecionarTodosClick() {}
void TF_ProgramacaoOrdemProducao::b_DesmarcarTodosClick() {}
void TF_ProgramacaoOrdemProducao::b_InverterSelecaoClick() {}
void TF_ProgramacaoOrdemProducao::SelecionarOP(int) {}

} // namespace pcp
