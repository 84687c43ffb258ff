#include "framework/report_default.h"

#include "framework/preview.h"
#include "platform/report/page_viewer.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/modal.h"
#include "session/u_telva.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QShowEvent>
#include <QToolButton>

namespace pcp {

using namespace platform::report;

namespace {

// The report's texts, under the context of its translations (declared so that lupdate sees them).
class ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(pcp::TF_Relatorio_Default5)
};

// Header and footer design, in layout pixels.
constexpr double kHeaderHeight = 56;
constexpr double kFooterHeight = 22;
constexpr double kTitleLeft = 160;

// The library's preview with what the reports want on top of it: the whole page in view and a
// button that saves the pages as a PDF file.
class ReportPreview : public TF_Preview {
public:
    ReportPreview(Report& report, QWidget* parent) : TF_Preview(parent), report_(report) {
        auto* save = new QToolButton(this);
        save->setObjectName(QStringLiteral("B_SalvaPDF"));
        save->setText(ReportTexts::tr("Salvar &PDF"));
        save->setToolTip(ReportTexts::tr("Salvar o relatório em arquivo PDF"));
        save->setIcon(platform::ui::commandIcon(platform::ui::Command::Save));
        save->setIconSize(QSize(platform::ui::kCommandIconSide, platform::ui::kCommandIconSide));
        save->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        save->setAutoRaise(true);
        // Next to printing, in the preview's own tool bar.
        for (QObject* child : layout()->children())
            if (auto* bar = qobject_cast<QBoxLayout*>(child); bar && bar->indexOf(B_Imprime) >= 0) {
                bar->insertWidget(bar->indexOf(B_Imprime) + 1, save);
                break;
            }
        connect(save, &QToolButton::clicked, this, platform::ui::guard([this] { savePdf(); }));
    }

protected:
    void showEvent(QShowEvent* event) override {
        TF_Preview::showEvent(event);
        if (event->spontaneous()) return;
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(1);
        ppViewer1->setZoomMode(PageViewer::ZoomMode::WholePage);
    }

private:
    void savePdf() {
        QFileDialog dialog(this, ReportTexts::tr("Salvar relatório em PDF"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(ReportTexts::tr("Arquivo PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // Qt's own dialog applies the suffix the same way everywhere.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (platform::ui::execModal(dialog) != QDialog::Accepted) return;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return;
        report_.writePdf(files.first());
    }

    Report& report_;
};

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() : logoLoader(&LogotipoEmpresa) {
    pageSize = QPageSize(QPageSize::A4);
    orientation = Orientation::Portrait;
    // The engine always prints the header on the first page, the footer on the last and a
    // page when there is no record.
    pageHeaderOnFirstPage = true;
    pageFooterOnLastPage = true;
    documentTitle = ReportTexts::tr("Visualização");

    Band& header = pageHeader();
    header.height = mm(kHeaderHeight);
    QRImage1 = &header.addImage(QImage(), mmRect(1, 3, 150, 50));
    QRImage1->stretch = true;
    QRLabel1 = &header.addLabel(ReportTexts::tr("Título do Relatório"),
                                mmRect(kTitleLeft, 18, bandWidthPixels() - kTitleLeft - 1, 22), Align::Right);
    QRLabel1->font.setPointSizeF(12);
    QRLabel1->font.setBold(true);
    header.beforePrint = [this](Band&) {
        loadLogo();
        // Right-aligned to the band, in portrait and in landscape alike.
        QRLabel1->geometry.setRight(bandWidth() - mm(1));
    };

    Band& footer = pageFooter();
    footer.height = mm(kFooterHeight);
    QRLabel2 = &footer.addLabel(ReportTexts::tr(" TELVA - Sistemas Corporativos"), mmRect(1, 4, 220, 15));
    QRLabel3 = &footer.addLabel(ReportTexts::tr("Emissão:"), mmRect(410, 4, 48, 15));
    QRSysData1 = &footer.addSystemValue(SystemKind::PrintDateTime, mmRect(460, 4, 120, 15));
    QRLabel4 = &footer.addLabel(ReportTexts::tr("Página:"), mmRect(600, 4, 42, 15));
    QRSysData2 = &footer.addSystemValue(SystemKind::PageNumber, mmRect(644, 4, 60, 15));

    beforePrint = [this](Report&) { loadLogo(); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::loadLogo() {
    if (!QRImage1->visible || logoLoaded_) return;
    // Marked first: a logo that cannot be read is not tried again on every page.
    logoLoaded_ = true;
    try {
        QRImage1->image = logoLoader ? logoLoader() : QImage();
    } catch (...) {
        // A report without a logo is better than no report, and it says nothing about it.
        QRImage1->image = QImage();
    }
}

void TF_Relatorio_Default5::preview(QWidget* parent) {
    ReportPreview window(*this, parent);
    window.Execute(*this);
}

} // namespace pcp
