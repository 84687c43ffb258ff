#pragma once
// What the XLSX and XLS writers share: the grid's cells read in the form a spreadsheet stores
// them, the column widths, the sheet name, and the all-or-nothing save.
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class QAbstractItemModel;
class QByteArray;

namespace platform::spreadsheet {
struct ExportOptions;
}

namespace platform::spreadsheet::detail {

enum class CellKind { Empty, Integer, Decimal, Date, DateTime, Boolean, Text };

struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0; // the value; Excel's serial day for dates; 0 or 1 for booleans
    QString text;      // Text only
};

struct FormatLimits {
    QString name; // as the user knows the format, for messages
    int rows;     // header row included
    int columns;
};

// The exported part of a model. Checks the column indexes and the format's limits on
// construction, before anything is read or written.
class ExportTable {
public:
    ExportTable(const QAbstractItemModel& model, const ExportOptions& opts, const FormatLimits& limits);

    int rowCount() const { return m_rowCount; } // data rows, header not counted
    int columnCount() const { return int(m_columns.size()); }
    QString sheetName() const { return m_sheetName; }

    QString header(int column);
    // Also measures what Excel will show for the column width, so read every cell before widthOf().
    Cell cell(int row, int column);
    // In characters of the default font.
    double widthOf(int column) const;

private:
    void measure(int column, int length);

    const QAbstractItemModel& m_model;
    std::vector<int> m_columns;
    std::vector<int> m_longest;
    int m_rowCount;
    QString m_sheetName;
};

// Days since 1899-12-30 plus the fraction of the day, as Excel stores dates from 1900-03-01 on.
double excelSerial(const QDate& date, const QTime& time);

// Opens the target first so that a bad path fails before the work; the file appears, or
// replaces the old one, only once all bytes are written.
void saveFile(const QString& path, const std::function<QByteArray()>& produce);

// Texts shown to the user, translated under the context "platform::spreadsheet".
class Texts {
    Q_DECLARE_TR_FUNCTIONS(platform::spreadsheet)
};

// "Não foi possível gravar o arquivo ...": the message of every failure to produce the file.
std::runtime_error cannotWrite(const QString& path, const QString& reason);

} // namespace platform::spreadsheet::detail
