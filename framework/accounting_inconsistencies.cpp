/*
 * Shows the accounting inconsistencies in a read-only grid with a row count below it, and prints
 * the same rows as an A4 report. One query, Q_Inconsistencia, feeds both the grid and the report's
 * detail band. The constructor builds widgets and report with blank captions, retranslateUi()
 * fills them in, and company and period reach the page header only through the report's
 * beforePrint callback. registerAccountingInconsistencies() hooks the screen into TF_Erro, where
 * it opens only if the query returns rows.
 */
#include "framework/accounting_inconsistencies.h"

#include "platform/db/value_format.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/modal.h"
#include "session/error_dialog.h"
#include "session/u_telva.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace pcp {

using namespace platform::report;
using platform::ui::DataGrid;
using platform::ui::GridColumn;

namespace {

// A footer row under a grid holding one summary, kept under the grid's first column as the
// columns are resized or scrolled.
class GridFooter : public QWidget {
public:
    // The label's place depends on the grid's header, scroll position and geometry, so each of
    // these triggers placeText(). Header and scroll bar report by signal; the grid's own resize,
    // move and show are caught by the event filter.
    GridFooter(DataGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid), text_(new QLabel(this)) {
        setFixedHeight(grid->verticalHeader()->defaultSectionSize() + 4);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
        text_->setObjectName(QStringLiteral("FooterEmpresa"));
        text_->setFrameShape(QFrame::Panel);
        text_->setFrameShadow(QFrame::Sunken);
        text_->setIndent(3);
        const auto place = [this] { placeText(); };
        QHeaderView* header = grid->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, place);
        connect(header, &QHeaderView::sectionMoved, this, place);
        connect(header, &QHeaderView::geometriesChanged, this, place);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
        grid->installEventFilter(this);
    }

    QLabel* text() const { return text_; }

    // Visual position 0 is turned into a logical column, so the text follows whichever column the
    // user has dragged to the front. With no columns the index is -1 and the label is hidden.
    void placeText() {
        const int column = grid_->horizontalHeader()->logicalIndex(0);
        if (column < 0) {
            text_->hide();
            return;
        }
        // Converts from grid to footer coordinates; both are children of the same form. With both
        // at x = 6, a frame of 1 and the grid scrolled by 40, left is 6 - 6 + 1 - 40 = -39, and
        // the label slides out of view with its column.
        const int left = grid_->x() - x() + grid_->frameWidth() + grid_->columnViewportPosition(column);
        // A column narrower than the text does not cut the total; the label then reaches past the
        // column's edge.
        const int width = std::max(grid_->columnWidth(column), text_->sizeHint().width());
        text_->setGeometry(left, 2, width, height() - 4);
        text_->show();
    }

protected:
    // Only observes: the event is passed on, so the grid still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                 event->type() == QEvent::Show))
            placeText();
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeText();
    }

private:
    DataGrid* grid_;
    QLabel* text_;
};

QFont bold(double points = 8) {
    QFont f = defaultFont();
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Left edge and width (mm) of the report's columns, shared by the titles and the detail.
struct ReportColumn {
    const char* field;
    double left;
    double width;
    Align align;
};
// Each column starts 1 mm after the previous one ends (0 + 14, then 15; 15 + 30, then 46), and the
// last ends at 119 + 71 = 190. Widening one means shifting those to its right. The order must
// match the titles array in retranslateUi(), which is paired with this table by index.
constexpr ReportColumn kColumns[] = {
    {"CODIGO_EMPRESA", 0, 14, Align::Center}, {"DATA", 15, 30, Align::Left},
    {"CHAVE", 46, 27, Align::Left},           {"ESPECIE", 74, 18, Align::Left},
    {"DOCUMENTO", 93, 25, Align::Left},       {"DESCRICAO_ERRO", 119, 71, Align::Left},
};

} // namespace

// Labels whose wording depends on the language. buildReport() creates them empty and stores their
// addresses here; retranslateUi() writes the texts, so it must run after buildReport().
struct TF_ProcessarContabilizacaoInconsistencia::ReportTexts {
    Label* title = nullptr;
    Label* empresa = nullptr;
    Label* periodo = nullptr;
    Label* columns[std::size(kColumns)] = {};
    Label* telva = nullptr;
    Label* emissao = nullptr;
    Label* pagina = nullptr;
};

// The order matters: retranslateUi() writes into the widgets and labels made by the two build
// steps, and the query is opened once the grid has its columns.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Relatorio(std::make_unique<Report>()),
      reportTexts_(std::make_unique<ReportTexts>()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    // The grid shows descricao, cut to 250 characters, while the report prints the full
    // descricao_erro that comes with i.*.
    Q_Inconsistencia.sql() << "select i.*,"
                           << "       substr(i.descricao_erro, 1, 250) descricao"
                           << "  from telva_fis.inconsistencia_contabilizacao i"
                           << " order by i.data,"
                           << "          i.especie";
    buildUi();
    buildReport();
    retranslateUi();
    Q_Inconsistencia.open();
    FormCreate();
}

// Members are destroyed before the QWidget base deletes its children, so without this the grid
// would outlive the query it points to.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The grid lets go of the query before the query goes.
    DBGrid1->setDataSet(nullptr);
    Q_Inconsistencia.close();
}

void TF_ProcessarContabilizacaoInconsistencia::buildUi() {
    resize(780, 420);
    B_Imprime = frame_->addButton(QStringLiteral("B_Imprime"), QString(), QString(),
                                  platform::ui::commandIcon(platform::ui::Command::Print));
    connect(B_Imprime, &QToolButton::clicked, this, platform::ui::guard([this] { B_ImprimeClick(); }));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->setDataSet(&Q_Inconsistencia);
    auto* footer = new GridFooter(DBGrid1, this);
    FooterEmpresa = footer->text();
    // The new text can change the label's size hint, and with it the width, so the label is placed
    // again after each count.
    const auto count = platform::ui::guard([this, footer] {
        FooterEmpresa->setText(
            platform::db::formatFloat(QStringLiteral("Total:,0"), DBGrid1->dataSetModel()->rowCount()));
        footer->placeText();
    });
    platform::ui::DataSetModel* model = DBGrid1->dataSetModel();
    connect(model, &QAbstractItemModel::modelReset, footer, count);
    connect(model, &QAbstractItemModel::rowsInserted, footer, count);
    connect(model, &QAbstractItemModel::rowsRemoved, footer, count);
    // The signals only tell of later changes; this call sets the first total.
    count();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(0);
    body->addWidget(DBGrid1, 1);
    body->addWidget(footer);
    // The cast is unchecked: it relies on the base form having installed a box layout.
    static_cast<QBoxLayout*>(layout())->addLayout(body, 1);
}

// Positions and sizes are in millimetres, given as left, top, width, height. Titles and detail
// fields are both generated from kColumns, which keeps them aligned.
void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
    Report& r = *Relatorio;
    ReportTexts& t = *reportTexts_;
    r.pageSize = QPageSize(QPageSize::A4);
    r.orientation = Orientation::Portrait;
    // Company and period are set by FormCreate(), after the report is built, so they are fetched
    // at printing time; until then their labels hold a dash.
    r.beforePrint = [this](Report&) { RelatorioBeforePrint(); };
    r.dataSet = &Q_Inconsistencia;

    Band& header = r.pageHeader();
    header.height = 27;
    t.title = &header.addLabel(QString(), {0, 0, r.bandWidth(), 7}, Align::Center);
    t.title->font = bold(12);
    t.empresa = &header.addLabel(QString(), {0, 9, 16, 5});
    t.empresa->font = bold();
    pplbEmpresa = &header.addLabel(QStringLiteral("-"), {17, 9, 150, 5});
    t.periodo = &header.addLabel(QString(), {0, 14, 16, 5});
    t.periodo->font = bold();
    pplbPeriodo = &header.addLabel(QStringLiteral("-"), {17, 14, 150, 5});
    header.addHorizontalLine(0, 20, r.bandWidth());
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        const ReportColumn& c = kColumns[i];
        t.columns[i] = &header.addLabel(QString(), {c.left, 21, c.width, 5}, c.align);
        t.columns[i]->font = bold();
    }
    header.addHorizontalLine(0, 26.5, r.bandWidth());

    Band& detail = r.detail();
    detail.height = 5;
    for (const ReportColumn& c : kColumns) {
        DataField& f = detail.addField(Q_Inconsistencia, QString::fromLatin1(c.field),
                                       {c.left, 0.5, c.width, 4}, c.align);
        // The description is printed whole, however many lines it takes.
        f.wordWrap = QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO");
    }

    Band& footer = r.pageFooter();
    footer.height = 8;
    footer.addHorizontalLine(0, 0.5, r.bandWidth());
    t.telva = &footer.addLabel(QString(), {0, 2, 90, 5});
    t.emissao = &footer.addLabel(QString(), {100, 2, 14, 5});
    footer.addSystemValue(SystemKind::PrintDateTime, {114, 2, 40, 5});
    t.pagina = &footer.addLabel(QString(), {176, 2, 8, 5});
    footer.addSystemValue(SystemKind::PageNumber, {184, 2, 6, 5}, Align::Right);
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    // Without the button buildUi() has not run, so there is no grid or label to fill and only the
    // window title is set.
    if (!B_Imprime) return;
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    // Used for both grid and report. The last title heads DESCRICAO in the grid but DESCRICAO_ERRO
    // in the report.
    const QString titles[] = {tr("Empresa"), tr("Data"),      tr("Chave"),
                              tr("Espécie"), tr("Documento"), tr("Descrição")};
    DBGrid1->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), titles[0]},
        {QStringLiteral("DATA"), titles[1]},
        {QStringLiteral("CHAVE"), titles[2]},
        {QStringLiteral("ESPECIE"), titles[3]},
        {QStringLiteral("DOCUMENTO"), titles[4]},
        {QStringLiteral("DESCRICAO"), titles[5], 420},
    });
    ReportTexts& t = *reportTexts_;
    t.title->text = tr("Relação Inconsistências Contabilização");
    Relatorio->documentTitle = t.title->text;
    t.empresa->text = tr("Empresa:");
    t.periodo->text = tr("Período:");
    for (size_t i = 0; i < std::size(kColumns); ++i)
        t.columns[i]->text = titles[i];
    t.telva->text = tr("Telva - Sistemas Corporativos - RB");
    t.emissao->text = tr("Emissão:");
    t.pagina->text = tr("Pag.:");
}

// Both ends of the period are the server's current day, so the workstation's clock has no
// influence on the heading.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = platform::db::formatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->text = sEmpresaContabil;
    pplbPeriodo->text = sPeriodoContabil;
}

// Prints straight to the default printer, with no dialog. prepare() comes first here and in
// writeReportPdf(), as the output is made from the prepared report.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    QPrinter printer(QPrinter::HighResolution);
    Relatorio->prepare();
    Relatorio->print(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::writeReportPdf(const QString& path) {
    Relatorio->prepare();
    Relatorio->writePdf(path);
}

// The hook returns false when there is nothing to show, without displaying the form, and true once
// the user has closed it. The emptiness test looks at the rows of the reopened query, not at those
// read by the constructor.
void registerAccountingInconsistencies() {
    TF_Erro::inconsistencyScreen() = [] {
        // Released when the call ends, whatever happens in it.
        TF_ProcessarContabilizacaoInconsistencia screen;
        screen.Q_Inconsistencia.close();
        screen.Q_Inconsistencia.open();
        if (screen.Q_Inconsistencia.isEmpty()) return false;
        platform::ui::execModal(screen);
        return true;
    };
}

} // namespace pcp
