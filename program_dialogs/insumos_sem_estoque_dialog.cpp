/*
 * Lists the rows of TEMP_ITEM_CONSUMO_SEM_ESTOQUE with the quantity asked for, the stock and the
 * gap between them, in a read-only grid that can be exported. The constructor sets the statement,
 * the number formats and the columns but reads nothing. AbreInsumos runs the query and its result
 * tells the caller whether there is a list worth showing. Grid and export share the one query, so
 * both are empty until AbreInsumos has run.
 */
#include "program_dialogs/insumos_sem_estoque_dialog.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_frame.h"
#include "session/u_telva.h"

#include <QLayout>

#include <QToolButton>
#include <algorithm>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

TF_ProgramacaoOrdemProducaoInsumosSemEstoque::TF_ProgramacaoOrdemProducaoInsumosSemEstoque(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoInsumosSemEstoque"));
    // DIFERENCA is a distance without a sign: 10 asked for against 4 in stock gives 6, and against
    // a stock of -2 it gives 12.
    Q_InsumosSemEstoque.setSql(
        {QStringLiteral("select CODIGO_MATERIAL, DESCRICAO, QTDE, QTDE_ESTOQUE, CODIGO_ALMOXARIFADO,"),
         QStringLiteral("       abs(QTDE - QTDE_ESTOQUE) DIFERENCA, CODIGO_UNIDADE_MEDIDA"),
         QStringLiteral("  from TELVA_PCP.TEMP_ITEM_CONSUMO_SEM_ESTOQUE"),
         QStringLiteral(" order by CODIGO_MATERIAL, CODIGO_ALMOXARIFADO")});
    // The formats are set after each open because the fields are looked up by name in the opened
    // result.
    Q_InsumosSemEstoque.afterOpen = [](db::Query& q) {
        for (const char* name : {"QTDE", "QTDE_ESTOQUE", "DIFERENCA"})
            q.fieldByName(QString::fromLatin1(name)).displayFormat = QStringLiteral(",0.00000");
    };

    b_ExportarExcel = frame_->addButton(QStringLiteral("b_ExportarExcel"), QString(), QString(),
                                        ui::commandIcon(ui::Command::Save));
    connect(b_ExportarExcel, &QToolButton::clicked, this, ui::guard([this] { b_ExportarExcelClick(); }));

    cxGrid1DBTableView1 = new ui::DataGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setTitlesBold(true);
    cxGrid1DBTableView1->setColumns(
        {ui::shownColumn("CODIGO_MATERIAL", 70), ui::shownColumn("DESCRICAO", 260),
         ui::shownColumn("CODIGO_ALMOXARIFADO", 90), ui::shownColumn("CODIGO_UNIDADE_MEDIDA", 45),
         ui::shownColumn("QTDE", 100), ui::shownColumn("QTDE_ESTOQUE", 100),
         ui::shownColumn("DIFERENCA", 100)});
    cxGrid1DBTableView1->setStretchColumn(QStringLiteral("DESCRICAO"));
    cxGrid1DBTableView1->setDataSet(&Q_InsumosSemEstoque);
    layout()->addWidget(cxGrid1DBTableView1);
    resize(820, 360);
    TF_ProgramacaoOrdemProducaoInsumosSemEstoque::retranslateUi();
}

TF_ProgramacaoOrdemProducaoInsumosSemEstoque::~TF_ProgramacaoOrdemProducaoInsumosSemEstoque() {
    // Members are destroyed before the base class deletes the child widgets, so the query goes
    // before the grid that reads it; it is closed here while both still exist.
    Q_InsumosSemEstoque.close();
}

void TF_ProgramacaoOrdemProducaoInsumosSemEstoque::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Insumos Sem Estoque"));
    // The button is null until the constructor makes it; a call before that sets just the base
    // texts and the window title.
    if (!b_ExportarExcel) return;
    b_ExportarExcel->setText(tr("Exportar Dados para o Excel"));
    b_ExportarExcel->setToolTip(tr("Exportar Dados para o Excel"));
    // The caption is longer than a bar button: the button takes its width.
    b_ExportarExcel->setFixedWidth(
        std::max(ui::FormFrame::kButtonSize.width(),
                 b_ExportarExcel->fontMetrics().horizontalAdvance(tr("Exportar Dados para o Excel")) + 12));
    OrdenaBotoesBarra(frame_->toolBar());
    const std::pair<const char*, QString> titles[] = {
        {"CODIGO_MATERIAL", tr("Código")},
        {"DESCRICAO", tr("Material")},
        {"CODIGO_ALMOXARIFADO", tr("Almoxarifado")},
        {"CODIGO_UNIDADE_MEDIDA", tr("UND")},
        {"QTDE", tr("Requisitado")},
        {"QTDE_ESTOQUE", tr("Estoque (Hoje)")},
        {"DIFERENCA", tr("Diferença")},
    };
    for (const auto& [field, title] : titles)
        cxGrid1DBTableView1->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
    cxGrid1DBTableView1->viewport()->update();
}

bool TF_ProgramacaoOrdemProducaoInsumosSemEstoque::AbreInsumos() {
    // Closing first makes the open run the statement again, so a second call shows the table as it
    // is now.
    Q_InsumosSemEstoque.close();
    Q_InsumosSemEstoque.open();
    return !Q_InsumosSemEstoque.isEmpty();
}

void TF_ProgramacaoOrdemProducaoInsumosSemEstoque::b_ExportarExcelClick() {
    // isActive is tested first, so isEmpty is not asked of a query that was never opened.
    if (!Q_InsumosSemEstoque.isActive() || Q_InsumosSemEstoque.isEmpty()) return;
    ExportaGridExcel(cxGrid1DBTableView1);
}

} // namespace pcp
