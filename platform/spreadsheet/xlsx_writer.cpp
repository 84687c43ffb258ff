// XLSX through libxlsxwriter. The library writes only to a named file, so the workbook goes to a
// temporary file first and its bytes are then saved all-or-nothing like the XLS ones.
#include "platform/spreadsheet/export_table.h"
#include "platform/spreadsheet/spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <memory>

namespace platform::spreadsheet {

namespace {

// Covers each exit by exception between workbook_new and workbook_close: freeing discards the
// workbook, its worksheets and formats without writing a file.
struct WorkbookFree {
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The format belongs to the workbook and is freed with it, so callers only borrow the pointer.
lxw_format* numberFormat(lxw_workbook* wb, const char* mask) {
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format(f, mask);
    return f;
}

// Here path serves the error messages alone; the workbook is built under the temporary name and
// handed back as bytes.
QByteArray xlsxBytes(detail::ExportTable& table, const QString& path) {
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/planilha-XXXXXX.xlsx"));
    if (!temp.open()) throw detail::cannotWrite(path, temp.errorString());
    temp.close(); // keeps the name reserved; libxlsxwriter reopens it by name

    const QByteArray tempName = QFile::encodeName(temp.fileName());
    Workbook wb(workbook_new(tempName.constData()));
    if (!wb) throw detail::cannotWrite(path, detail::Texts::tr("memória insuficiente"));
    const QByteArray sheetName = table.sheetName().toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), sheetName.constData());
    if (!ws) throw detail::cannotWrite(path, detail::Texts::tr("nome de planilha inválido"));

    lxw_format* bold = workbook_add_format(wb.get());
    format_set_bold(bold);
    lxw_format* integer = numberFormat(wb.get(), "0");
    lxw_format* decimal = numberFormat(wb.get(), "#,##0.00");
    lxw_format* date = numberFormat(wb.get(), "dd/mm/yyyy");
    lxw_format* dateTime = numberFormat(wb.get(), "dd/mm/yyyy hh:mm");

    // Turns a library error code into an exception. Unwinding frees the workbook and removes the
    // temporary file, and since saveFile has not committed yet, the target stays as it was.
    auto check = [&](lxw_error err) {
        if (err != LXW_NO_ERROR) throw detail::cannotWrite(path, QString::fromUtf8(lxw_strerror(err)));
    };
    // header() is called even when the text turns out empty, because it also measures the column
    // for widthOf().
    for (int c = 0; c < table.columnCount(); ++c) {
        const QByteArray text = table.header(c).toUtf8();
        if (!text.isEmpty()) check(worksheet_write_string(ws, 0, lxw_col_t(c), text.constData(), bold));
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        // Sheet row 0 holds the header, so model row 0 lands on sheet row 1.
        const auto row = lxw_row_t(r + 1);
        for (int c = 0; c < table.columnCount(); ++c) {
            const auto col = lxw_col_t(c);
            const detail::Cell cell = table.cell(r, c);
            switch (cell.kind) {
            case detail::CellKind::Empty:
                break;
            case detail::CellKind::Integer:
                check(worksheet_write_number(ws, row, col, cell.number, integer));
                break;
            case detail::CellKind::Decimal:
                check(worksheet_write_number(ws, row, col, cell.number, decimal));
                break;
            case detail::CellKind::Date:
                // A date is stored as a plain serial number and only the format makes it one: 61
                // shows as 01/03/1900. With a time, noon adds 0.5.
                check(worksheet_write_number(ws, row, col, cell.number, date));
                break;
            case detail::CellKind::DateTime:
                check(worksheet_write_number(ws, row, col, cell.number, dateTime));
                break;
            case detail::CellKind::Boolean:
                check(worksheet_write_boolean(ws, row, col, cell.number != 0, nullptr));
                break;
            case detail::CellKind::Text:
                check(worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), nullptr));
                break;
            }
        }
    }
    // Must come after the loops above, which measure the texts: a longest value of 10 characters
    // gives a width of 12.
    for (int c = 0; c < table.columnCount(); ++c)
        check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), table.widthOf(c), nullptr));

    // Closing is what writes the file. The pointer is released first, or an error thrown by check
    // would free the workbook twice.
    check(workbook_close(wb.release())); // frees the workbook whatever it returns

    if (!temp.open()) throw detail::cannotWrite(path, temp.errorString());
    return temp.readAll();
}

} // namespace

void writeXlsx(const QAbstractItemModel& model, const QString& path, const ExportOptions& opts) {
    // Built before saveFile, so a bad column or too many rows throws before the target is opened.
    detail::ExportTable table(model, opts, {QStringLiteral("XLSX"), LXW_ROW_MAX, LXW_COL_MAX});
    detail::saveFile(path, [&] { return xlsxBytes(table, path); });
}

} // namespace platform::spreadsheet
