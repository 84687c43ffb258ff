// U_TELVA: exporting what a grid shows to an Excel file.
#include "platform/spreadsheet/spreadsheet.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "session/u_telva.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <stdexcept>

namespace pcp {

namespace {

// The grid's columns as the user sees them: in their shown order, hidden ones left out.
std::vector<int> shownColumns(QAbstractItemView* grid) {
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(grid))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(grid))
        header = tree->header();
    std::vector<int> columns;
    if (!header) return columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) columns.push_back(logical);
    }
    return columns;
}

} // namespace

QString EscolheArquivoExportacao() {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Exportar dados do grid"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Excel XLSX (*.xlsx)"), QStringLiteral("Excel XLS (*.xls)")});
    // A name typed without an extension gets ".Null", which the export then refuses.
    dialog.setDefaultSuffix(QStringLiteral("Null"));
    // The replacement question is ours, asked below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog applies the default suffix the same way everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (platform::ui::execModal(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    const QString file = files.first();
    if (QFileInfo::exists(file) && platform::ui::confirm(QStringLiteral(
                                       "Arquivo já existe. Deseja substituí-lo?")) != platform::ui::mrYes)
        return {};
    return file;
}

void ExportaGridExcel(QAbstractItemView* Grid) {
    if (!Grid || !Grid->model()) return;
    const QString file = EscolheArquivoExportacao();
    if (file.isEmpty()) return;
    const QString suffix = QFileInfo(file).suffix().toUpper();
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    platform::spreadsheet::ExportOptions options;
    options.columns = shownColumns(Grid);
    if (extension == QLatin1String(".XLS"))
        platform::spreadsheet::writeXls(*Grid->model(), file, options);
    else if (extension == QLatin1String(".XLSX"))
        platform::spreadsheet::writeXlsx(*Grid->model(), file, options);
    else
        throw std::runtime_error("Extensão de arquivo não suportada!");
    platform::ui::information(QStringLiteral("Exportação do grid concluída."));
}

} // namespace pcp
