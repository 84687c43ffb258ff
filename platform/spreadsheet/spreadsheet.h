#pragma once
// Exporting what a data grid shows to Excel files: XLSX through libxlsxwriter, and the binary
// Excel 97-2003 XLS that older installations at the plants still ask for.
#include <QString>

#include <vector>

class QAbstractItemModel;

namespace platform::spreadsheet {

struct ExportOptions {
    // Model columns to export, in the order given. Empty means every column of the model; a grid
    // passes the columns it shows, in the order it shows them.
    std::vector<int> columns;
    // Characters Excel refuses in a sheet name become '_' and it is cut at 31 characters.
    QString sheetName{QStringLiteral("Planilha1")};
};

// Both write a bold header row from the horizontal header texts and then one row per top-level
// model row, reading Qt::EditRole: numbers stay numbers ("#,##0.00" when the value has decimals,
// "0" otherwise), dates become Excel dates ("dd/mm/yyyy", or "dd/mm/yyyy hh:mm" when the time is
// not midnight), bool becomes a boolean, text stays text (cut at Excel's 32767 characters), null
// and empty text leave the cell empty. Values of other types are written as their Qt::DisplayRole
// text. Column widths follow the longest value as Excel will show it, within limits.
//
// The file is replaced only when the whole workbook was written: on any failure the previous
// file, if any, is left untouched and nothing new remains. Failures throw std::runtime_error
// with a message for the user (a missing folder, a path that cannot be written, more rows or
// columns than the format holds); a column index outside the model throws std::invalid_argument.
void writeXlsx(const QAbstractItemModel& model, const QString& path, const ExportOptions& opts = {});
void writeXls(const QAbstractItemModel& model, const QString& path, const ExportOptions& opts = {});

} // namespace platform::spreadsheet
