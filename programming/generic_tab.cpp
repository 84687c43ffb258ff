// "Genéricas" (programs without a programmed date) and "Produção por encomenda" (the
// made-to-order views, filled by their own statements).
#include "programming/programacao_ordem_producao.h"

#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"

#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

// Creates the page and its read-only grid over MainTable with an empty tab caption. It has to run
// before retranslateGenericTab, which uses the grid pointer set here.
void TF_ProgramacaoOrdemProducao::buildGenericTab() {
    TabGenerica = new QWidget(PageControl1);
    TabGenerica->setObjectName(QStringLiteral("TabGenerica"));
    auto* layout = new QVBoxLayout(TabGenerica);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* grid = cxGrid1DBTableView1 = new ui::DataGrid(TabGenerica);
    grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid->setReadOnly(true);
    grid->setTitlesBold(true);
    // Titles are set by retranslateGenericTab.
    const auto col = [](const char* field, int width, bool visible = true) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        c.visible = visible;
        return c;
    };
    // SITUACAO has no visible column; the user sees it as the text colour chosen in paintCell.
    grid->setColumns({col("ID_TABELA_PCP", 60), col("DATA_ABERTURA", 120), col("DESCRICAO", 260),
                      col("DESCRICAO_FAMILIA", 140), col("QUANTIDADE", 80), col("PRIORIDADE", 70),
                      col("DESCRICAO_ORIGEM", 90), col("DATA_ENCERRAMENTO", 120), col("SITUACAO", 0, false)});
    grid->setDataSet(&MainTable);
    // Colours the whole row alike, whatever the cell: blue for "A", black for "C" and red for
    // anything else, an empty value included.
    grid->paintCell = [this](int row, const QString&, QStyleOptionViewItem& option) {
        const QString situacao = rowValue(row, "SITUACAO").toString();
        option.palette.setColor(QPalette::Text, situacao == QLatin1String("A")   ? QColor(Qt::blue)
                                                : situacao == QLatin1String("C") ? QColor(Qt::black)
                                                                                 : QColor(Qt::red));
    };
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, ui::guard([this] { runAlteraIfEnabled(); }));
    layout->addWidget(grid);
    PageControl1->addTab(TabGenerica, QString());
}

void TF_ProgramacaoOrdemProducao::retranslateGenericTab() {
    // Titles are matched by field name, so their order is free, but a column added to the grid
    // needs an entry here too. The array is built on each call because tr() answers in the
    // language of the moment; a static one would keep the first language.
    const std::pair<const char*, QString> titles[] = {
        {"ID_TABELA_PCP", tr("O.P.")},         {"DATA_ABERTURA", tr("Data Abertura")},
        {"DESCRICAO", tr("Descrição")},        {"DESCRICAO_FAMILIA", tr("Família")},
        {"QUANTIDADE", tr("Quantidade")},      {"PRIORIDADE", tr("Prioridade")},
        {"DESCRICAO_ORIGEM", tr("Origem")},    {"DATA_ENCERRAMENTO", tr("Data Fechamento")},
    };
    for (const auto& [field, title] : titles)
        cxGrid1DBTableView1->dataSetModel()->setColumnTitle(QString::fromLatin1(field), title);
    cxGrid1DBTableView1->viewport()->update();
}

// Builds a second tab control inside the page, with one grid per made-to-order query. The captions
// are left empty and no columns are set at this point.
void TF_ProgramacaoOrdemProducao::buildMadeToOrderTab() {
    TabProducaoEncomenda = new QWidget(PageControl1);
    TabProducaoEncomenda->setObjectName(QStringLiteral("TabProducaoEncomenda"));
    auto* layout = new QVBoxLayout(TabProducaoEncomenda);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl2 = new QTabWidget(TabProducaoEncomenda);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(PageControl2);
    // The query comes by reference because its address is handed to the grid; a copy would be gone
    // when the lambda returns. The grid parameter is a reference to the member pointer, so the new
    // grid is stored in the form itself.
    const auto subTab = [this](const char* name, const char* gridName, db::Query& query, ui::DataGrid*& grid) {
        auto* tab = new QWidget(PageControl2);
        tab->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(tab);
        l->setContentsMargins(2, 2, 2, 2);
        grid = new ui::DataGrid(tab);
        grid->setObjectName(QString::fromLatin1(gridName));
        grid->setReadOnly(true);
        grid->setDataSet(&query);
        l->addWidget(grid);
        PageControl2->addTab(tab, QString());
        return tab;
    };
    // The order of these calls is the order of the tabs, so PageControl2 has this page at index 0.
    TabAProgramar = subTab("TabAProgramar", "cxGridAProgramar", Q_PEAProgramar, cxGridAProgramar);
    TabEmProducao = subTab("TabEmProducao", "cxGridEmProducao", Q_PEEmProducao, cxGridEmProducao);
    TabLiberarExpedicao = subTab("TabLiberarExpedicao", "cxGridLiberarExpedicao", Q_PELiberarExpedicao, cxGridLiberarExpedicao);
    // Connected after the pages are in place: adding the first page to an empty QTabWidget emits
    // currentChanged, and the handler would then run while the other two grids do not exist yet.
    connect(PageControl2, &QTabWidget::currentChanged, this, ui::guard([this] { PageControl2Change(); }));
    PageControl1->addTab(TabProducaoEncomenda, QString());
}

} // namespace pcp
