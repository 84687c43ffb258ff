#include "platform/spreadsheet/export_table.h"

#include "platform/spreadsheet/spreadsheet.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace platform::spreadsheet::detail {

namespace {

// Excel's limit for the text of one cell, in UTF-16 units.
constexpr int kMaxCellText = 32767;
constexpr int kMaxSheetName = 31;
// Column widths in characters: never narrower than Excel's default, never so wide that one long
// remark pushes the other columns off the screen.
constexpr int kMinWidth = 8;
constexpr int kMaxWidth = 60;

// Cuts at n UTF-16 units without leaving half of a surrogate pair behind.
QString cut(const QString& text, int n) {
    if (text.size() <= n) return text;
    if (text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

QString sheetNameFrom(const QString& wanted) {
    QString name = wanted;
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c) || c.unicode() < 0x20) c = u'_';
    // Excel also refuses a name that starts or ends with an apostrophe.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    name = cut(name.trimmed(), kMaxSheetName).trimmed();
    return name.isEmpty() ? QStringLiteral("Planilha1") : name;
}

Cell textCell(const QString& text) {
    if (text.isEmpty()) return {};
    return {CellKind::Text, 0, cut(text, kMaxCellText)};
}

Cell dateCell(const QDate& date, const QTime& time, const std::function<QString()>& shown) {
    if (!date.isValid()) return {};
    // Before March 1900 Excel's day numbers are off by its 29 February 1900, and before 1900
    // there are none: keep such dates as the grid shows them.
    if (date < QDate(1900, 3, 1)) return textCell(shown());
    const bool midnight = time.msecsSinceStartOfDay() == 0;
    return {midnight ? CellKind::Date : CellKind::DateTime, excelSerial(date, time), {}};
}

Cell read(const QModelIndex& index) {
    const QVariant value = index.data(Qt::EditRole);
    if (!value.isValid() || value.isNull()) return {};
    const auto shown = [&] { return index.data(Qt::DisplayRole).toString(); };
    switch (value.typeId()) {
    case QMetaType::Bool:
        return {CellKind::Boolean, value.toBool() ? 1.0 : 0.0, {}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {CellKind::Integer, value.toDouble(), {}};
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v)) return {}; // Excel has no infinities or NaN
        return {v == std::trunc(v) ? CellKind::Integer : CellKind::Decimal, v, {}};
    }
    case QMetaType::QDate:
        return dateCell(value.toDate(), QTime(0, 0), shown);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dateCell(dt.date(), dt.time(), shown);
    }
    case QMetaType::QString:
        return textCell(value.toString());
    default:
        return textCell(shown());
    }
}

// Characters Excel will show for the cell, with the formats the writers give it.
int shownLength(const Cell& c) {
    switch (c.kind) {
    case CellKind::Empty:
        return 0;
    case CellKind::Integer:
        return int(QString::number(c.number, 'f', 0).size());
    case CellKind::Decimal: {
        const auto digits = int(QString::number(std::abs(c.number), 'f', 2).size()) - 3;
        return (c.number < 0) + digits + (digits - 1) / 3 + 3;
    }
    case CellKind::Date:
        return 10;
    case CellKind::DateTime:
        return 16;
    case CellKind::Boolean:
        return 10; // VERDADEIRO
    case CellKind::Text:
        break;
    }
    int longest = 0;
    for (const QStringView line : QStringView(c.text).split(u'\n'))
        longest = std::max(longest, int(line.size()));
    return longest;
}

} // namespace

double excelSerial(const QDate& date, const QTime& time) {
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return double(date.toJulianDay() - epoch) + time.msecsSinceStartOfDay() / 86400000.0;
}

ExportTable::ExportTable(const QAbstractItemModel& model, const ExportOptions& opts,
                         const FormatLimits& limits)
    : m_model(model), m_columns(opts.columns), m_rowCount(model.rowCount()),
      m_sheetName(sheetNameFrom(opts.sheetName)) {
    const int modelColumns = model.columnCount();
    if (m_columns.empty())
        for (int c = 0; c < modelColumns; ++c)
            m_columns.push_back(c);
    for (int c : m_columns)
        if (c < 0 || c >= modelColumns)
            throw std::invalid_argument(QStringLiteral("column %1 is not in the model (it has %2 columns)")
                                            .arg(c)
                                            .arg(modelColumns)
                                            .toStdString());
    const qint64 rows = qint64(m_rowCount) + 1;
    if (rows > limits.rows || columnCount() > limits.columns)
        throw std::runtime_error(
            Texts::tr("O formato %1 comporta no máximo %2 linhas e %3 colunas; a exportação "
                      "teria %4 linhas e %5 colunas.")
                .arg(limits.name)
                .arg(limits.rows)
                .arg(limits.columns)
                .arg(rows)
                .arg(columnCount())
                .toStdString());
    m_longest.assign(m_columns.size(), 0);
}

QString ExportTable::header(int column) {
    QString text = m_model.headerData(m_columns[column], Qt::Horizontal, Qt::DisplayRole).toString();
    text = cut(text, kMaxCellText);
    // Bold letters are wider.
    measure(column, shownLength({CellKind::Text, 0, text}) + 1);
    return text;
}

Cell ExportTable::cell(int row, int column) {
    const Cell c = read(m_model.index(row, m_columns[column]));
    measure(column, shownLength(c));
    return c;
}

void ExportTable::measure(int column, int length) {
    m_longest[column] = std::max(m_longest[column], length);
}

double ExportTable::widthOf(int column) const {
    return std::clamp(m_longest[column] + 2, kMinWidth, kMaxWidth);
}

std::runtime_error cannotWrite(const QString& path, const QString& reason) {
    // The context spelled out: after a std:: return type lupdate files Texts::tr under "Texts".
    return std::runtime_error(
        QCoreApplication::translate("platform::spreadsheet", "Não foi possível gravar o arquivo \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), reason)
            .toStdString());
}

void saveFile(const QString& path, const std::function<QByteArray()>& produce) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw cannotWrite(path, Texts::tr("a pasta \"%1\" não existe").arg(QDir::toNativeSeparators(folder)));
    // Writes to a temporary file beside the target and renames it over the target on commit;
    // destroyed without a commit, it removes the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw cannotWrite(path, file.errorString());
    const QByteArray bytes = produce();
    if (file.write(bytes) != bytes.size() || !file.commit()) throw cannotWrite(path, file.errorString());
}

} // namespace platform::spreadsheet::detail
