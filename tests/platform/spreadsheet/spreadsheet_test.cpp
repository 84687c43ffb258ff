// The exported files are read back by the readers our users' other tools rely on (openpyxl for
// XLSX, xlrd for XLS), through tests/platform/spreadsheet/read_back.py.
#include "platform/spreadsheet/spreadsheet.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace platform::spreadsheet;

namespace {

using Writer = void (*)(const QAbstractItemModel&, const QString&, const ExportOptions&);

// One parameter of the suite. The writer and extension decide what a test exports, and the name
// becomes the suffix of the generated test names.
struct Format {
    const char* name;
    const char* extension;
    Writer write;
};

const Format kXlsx{"xlsx", ".xlsx", writeXlsx};
const Format kXls{"xls", ".xls", writeXls};

// One sheet as the Python reader reports it. Each entry of rows is an array of cells, header row
// first. A cell is a [value, number format, bold] triple in a full read and a bare value in a
// values-only read, so the expected rows must be built to match the mode.
struct ReadBack {
    QString sheet;
    QJsonArray rows;
    QJsonArray widths;
};

// Fails the test, and returns nothing, when the reader complains in any way.
std::optional<ReadBack> readBack(const QString& file, bool valuesOnly = false) {
    QProcess reader;
    QStringList args{QStringLiteral(PCP_READ_BACK_SCRIPT), file};
    // With this argument the script reports bare values, so expectations are then written without
    // cell().
    if (valuesOnly) args << QStringLiteral("values");
    reader.start(QStringLiteral(PCP_PYTHON3), args);
    // The limit is five minutes, in milliseconds. A false result also covers a reader that could
    // not be started, which is why the error string is reported.
    if (!reader.waitForFinished(300000)) {
        ADD_FAILURE() << "reader did not finish: " << reader.errorString().toStdString();
        return std::nullopt;
    }
    const QByteArray err = reader.readAllStandardError();
    // Anything on standard error counts as a failure, even with exit code 0, so a mere warning
    // from the reader fails the test too.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !err.isEmpty()) {
        ADD_FAILURE() << "reader failed on " << file.toStdString() << ":\n" << err.toStdString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    // On malformed output the document is null and object() gives an empty object, so nothing from
    // it may be used until the parse error below has been checked.
    const QJsonObject out = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "reader output is not JSON: " << parseError.errorString().toStdString();
        return std::nullopt;
    }
    return ReadBack{out["sheet"].toString(), out["rows"].toArray(), out["widths"].toArray()};
}

// A QJsonDocument holds only an array or object at its top, hence the wrapping: 42 becomes "[42]".
// An undefined value turns into null once inside an array, and expectRows relies on that.
std::string json(const QJsonValue& v) {
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

// A date comes back as an object rather than a string, so a cell exported as text with the same
// characters does not compare equal to a real date.
QJsonValue date(const char* iso) {
    return QJsonObject{{"date", iso}};
}

// A cell as read back in full: [value, number format, bold], or null when empty.
QJsonValue cell(const QJsonValue& value, const char* format, bool bold = false) {
    // The null test comes first because the cases for empty cells pass nullptr as their format.
    if (value.isNull()) return QJsonValue::Null;
    return QJsonArray{value, format, bold};
}

// Compares cell by cell through json(), so a mismatch prints both values with their position. A
// wrong row count ends only this helper, and the calling test carries on.
void expectRows(const QJsonArray& actual, const std::vector<QJsonArray>& expected) {
    ASSERT_EQ(actual.size(), qsizetype(expected.size()));
    for (size_t r = 0; r < expected.size(); ++r) {
        // The loop runs to the longer of the two rows. Past the end of a row at() gives an
        // undefined value, which json() prints as "[null]". A cell the reader left out therefore
        // equals an expected null, while an unexpected extra cell still fails.
        const QJsonArray row = actual[r].toArray();
        // Readers leave out empty cells at the end of a row.
        for (qsizetype c = 0; c < std::max(row.size(), expected[r].size()); ++c)
            EXPECT_EQ(json(row.at(c)), json(expected[r].at(c))) << "row " << r << ", column " << c;
    }
}

QStandardItem* item(const QVariant& value) {
    auto* it = new QStandardItem; // owned by the model once set
    // QStandardItem keeps edit and display data as one, so the typed QVariant (number, date, bool)
    // stays available to the writer instead of being reduced to text.
    it->setData(value, Qt::EditRole);
    return it;
}

// A model of any size that keeps nothing: cells come from a function of row and column.
class GeneratedModel : public QAbstractTableModel {
public:
    // The function is called anew for each value read and nothing is cached, so it must return the
    // same result for the same cell, and whatever it captures by reference must outlive the model.
    GeneratedModel(int rows, int columns, std::function<QVariant(int, int)> value)
        : m_rows(rows), m_columns(columns), m_value(std::move(value)) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Other roles are answered before the function is called, so a counter inside it sees only
        // reads of cell values.
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        const QVariant v = m_value(index.row(), index.column());
        // The display role gives text and the edit role the typed value, so a writer that took the
        // display text would export numbers as strings.
        return role == Qt::DisplayRole ? QVariant(v.toString()) : v;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Sections count from 0 but titles from 1: section 0 is "Coluna 1". The full-sheet test
        // expects exactly these titles.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QStringLiteral("Coluna %1").arg(section + 1);
    }

private:
    int m_rows;
    int m_columns;
    std::function<QVariant(int, int)> m_value;
};

// Lists names recursively, with a folder's content in braces: an empty "pasta" gives "pasta/{}".
// Hidden entries are included so that a leftover temporary file shows up. Only names are compared,
// not contents.
QStringList filesUnder(const QString& dir) {
    QStringList files;
    for (const QFileInfo& fi :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        files << fi.fileName() + (fi.isDir() ? "/{" + filesUnder(fi.filePath()).join(u',') + "}" : QString());
    return files;
}

// Runs each test once per format. Every test gets its own fixture object and so its own temporary
// folder, which is removed with the fixture.
class SpreadsheetExport : public ::testing::TestWithParam<Format> {
protected:
    QString pathFor(const QString& name) const { return m_dir.filePath(name + GetParam().extension); }
    void write(const QAbstractItemModel& model, const QString& path, const ExportOptions& opts = {}) const {
        GetParam().write(model, path, opts);
    }
    QTemporaryDir m_dir;
};

// A value for the second column and what should be read back for it. The label goes into the first
// column, so a failing row can be recognised in the exported file.
struct ValueCase {
    const char* label;
    QVariant value;
    QJsonValue expected;
    const char* format; // as the reader reports it
};

TEST_P(SpreadsheetExport, KeepsTypesFormatsAndTextsOfEveryCell) {
    // The sentence has 41 characters, so this is 8200. The dash is outside Latin-1, which means
    // two bytes per character in XLS: 16400 bytes against a record limit of 8224. It is still
    // below Excel's 32767 characters per cell.
    const QString longText =
        QStringLiteral("Carcaça bovina — miúdos e cortes nobres; ").repeated(200); // beyond one XLS record
    // The format follows the value, not the C++ type: 10.0 is shown as a whole number with "0",
    // while 1234.5 gets "#,##0.00". Likewise a QDateTime at midnight is shown as a plain date.
    // Null, empty text and NaN all become empty cells.
    const std::vector<ValueCase> cases = {
        {"Carcaça", 1234.5, 1234.5, "#,##0.00"},
        {"Miúdos", -0.75, -0.75, "#,##0.00"},
        {"Inteiro", 42, 42, "0"},
        {"Negativo", -3, -3, "0"},
        {"Real sem decimais", 10.0, 10, "0"},
        {"Inteiro longo", qlonglong(1234567890123), 1234567890123.0, "0"},
        {"Data", QDate(2026, 3, 7), date("2026-03-07T00:00:00"), "dd/mm/yyyy"},
        {"Data e hora", QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), date("2026-03-07T14:05:09"),
         "dd/mm/yyyy hh:mm"},
        {"Meia-noite", QDateTime(QDate(2026, 3, 8), QTime(0, 0)), date("2026-03-08T00:00:00"), "dd/mm/yyyy"},
        {"Aspas", QStringLiteral("Corte \"nobre\" d'água"), QStringLiteral("Corte \"nobre\" d'água"),
         "General"},
        {"Marcação", QStringLiteral("<b>&amp; 5 > 3</b>"), QStringLiteral("<b>&amp; 5 > 3</b>"), "General"},
        {"Linhas", QStringLiteral("linha 1\nlinha 2"), QStringLiteral("linha 1\nlinha 2"), "General"},
        {"Espaços", QStringLiteral("  recuo "), QStringLiteral("  recuo "), "General"},
        {"Emoji", QStringLiteral("Boi 🐂"), QStringLiteral("Boi 🐂"), "General"},
        {"Longo", longText, longText, "General"},
        {"Nulo", QVariant(), QJsonValue::Null, nullptr},
        {"Texto vazio", QStringLiteral(""), QJsonValue::Null, nullptr},
        {"Não é número", qQNaN(), QJsonValue::Null, nullptr},
        {"Verdadeiro", true, true, "General"},
        {"Falso", false, false, "General"},
        // Excel has no day numbers before 1900: the date stays as the grid shows it.
        {"Antes de 1900", QDate(1899, 12, 31), QStringLiteral("1899-12-31"), "General"},
    };
    // More rows than cases: rows 0 to 20 hold the cases above and rows 21 to 299 hold generated
    // filler.
    constexpr int kRows = 300;

    QStandardItemModel model(kRows, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    // The header is the only bold row. With it, expected ends up one entry longer than the model
    // has rows.
    std::vector<QJsonArray> expected{{cell(QStringLiteral("Descrição"), "General", true),
                                      cell(QStringLiteral("Valor"), "General", true),
                                      cell(QStringLiteral("Vencimento"), "General", true)}};
    for (int r = 0; r < kRows; ++r) {
        // Each row has its own date, from 1 January to 27 October 2026, so a shifted or repeated
        // row is noticed.
        const QDate due = QDate(2026, 1, 1).addDays(r);
        QString label;
        QJsonValue value;
        const char* format;
        if (r < int(cases.size())) {
            label = QString::fromUtf8(cases[r].label);
            model.setItem(r, 1, item(cases[r].value));
            value = cases[r].expected;
            format = cases[r].format;
        } else {
            // The number is padded to three digits. Row 21 is "Lote 021" with the value 21.5, and
            // the half makes every filler value use the decimal format.
            label = QStringLiteral("Lote %1").arg(r, 3, 10, QChar(u'0'));
            model.setItem(r, 1, item(r + 0.5));
            value = r + 0.5;
            format = "#,##0.00";
        }
        model.setItem(r, 0, item(label));
        model.setItem(r, 2, item(due));
        expected.push_back({cell(label, "General"), cell(value, format),
                            cell(date(qPrintable(due.toString(Qt::ISODate) + "T00:00:00")), "dd/mm/yyyy")});
    }

    const QString path = pathFor(QStringLiteral("abates"));
    write(model, path);
    const auto back = readBack(path);
    ASSERT_TRUE(back);
    // No name was given in the options, so this is the default sheet name.
    EXPECT_EQ(back->sheet, QStringLiteral("Planilha1"));
    expectRows(back->rows, expected);

    // Widths follow what Excel shows: a column is at least as wide as its header and its values,
    // and the long remark widens its column only up to a limit.
    ASSERT_EQ(back->widths.size(), 3);
    const double description = back->widths[0].toDouble(), valueWidth = back->widths[1].toDouble(),
                 due = back->widths[2].toDouble();
    // At 17 characters this label is longer than the header "Descrição", so a width taken from the
    // header alone would fail.
    EXPECT_GE(description, double(QStringLiteral("Real sem decimais").size()));
    EXPECT_GE(due, double(QStringLiteral("Vencimento").size()));
    // The 8200-character text sits in the value column and must make it the wider one, while the
    // next check keeps it from growing with the full length.
    EXPECT_GT(valueWidth, description);
    EXPECT_LE(valueWidth, 61.0);
}

TEST_P(SpreadsheetExport, ExportsTheChosenColumnsUnderTheGivenSheetName) {
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"A", "B", "C"});
    model.setItem(0, 0, item(QStringLiteral("primeira")));
    model.setItem(0, 1, item(2.5));
    model.setItem(0, 2, item(QDate(2026, 3, 7)));
    const QJsonValue a = QStringLiteral("primeira"), b = 2.5, c = date("2026-03-07T00:00:00");

    struct Case {
        std::vector<int> columns;
        QString sheetName;
        QString expectedSheet;
        QJsonArray header;
        QJsonArray row;
    };
    // Columns come out in the order given, may repeat, and an empty list means all of them.
    // Characters Excel forbids in sheet names become underscores, one for one. In the last case
    // the leading apostrophe goes before the cut to 31 characters: cutting first would leave only
    // "Programação da semana 12 de 20".
    const std::vector<Case> cases = {
        {{2, 0}, QStringLiteral("Abates"), QStringLiteral("Abates"), {"C", "A"}, {c, a}},
        {{},
         QStringLiteral("Produção 03/2026 [semana]: *?\\"),
         QStringLiteral("Produção 03_2026 _semana__ ___"),
         {"A", "B", "C"},
         {a, b, c}},
        {{1, 1}, QString(), QStringLiteral("Planilha1"), {"B", "B"}, {b, b}},
        {{0},
         QStringLiteral("'Programação da semana 12 de 2026 — abate'"),
         QStringLiteral("Programação da semana 12 de 202"),
         {"A"},
         {a}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].sheetName.toStdString());
        const QString path = pathFor(QStringLiteral("colunas%1").arg(i));
        write(model, path, {cases[i].columns, cases[i].sheetName});
        // Only values are read here, so the expected rows hold bare values.
        const auto back = readBack(path, true);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->sheet.toStdString(), cases[i].expectedSheet.toStdString());
        expectRows(back->rows, {cases[i].header, cases[i].row});
    }
}

TEST_P(SpreadsheetExport, UnwritablePathThrowsAndLeavesNothingBehind) {
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, item(1.5));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("pasta"));
    // A plain file that one of the cases below uses as if it were a folder.
    QFile plain(m_dir.filePath("arquivo.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("conteúdo") > 0);
    plain.close();
    // Taken after the setup, so that any difference later comes from a failed export.
    const QStringList before = filesUnder(m_dir.path());

    const QString ext = GetParam().extension;
    struct Case {
        QString path;
        QString message;
        bool reasonFollows; // the system's own words come after ours
    };
    const auto cannotWrite = [&](const QString& path) {
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path);
    };
    const auto noFolder = [&](const QString& path, const char* folder) {
        return cannotWrite(path) + QStringLiteral("a pasta \"%1\" não existe.").arg(m_dir.filePath(folder));
    };
    const QString missing = m_dir.filePath("nao_existe/planilha" + ext);
    const QString underFile = m_dir.filePath("arquivo.txt/planilha" + ext);
    const QString folder = m_dir.filePath("pasta");
    // The first two fail because the parent is not a folder, and a plain file in its place is
    // reported like a missing one. In the third the parent exists but the target itself is a
    // folder, so the message ends with the system's reason.
    const std::vector<Case> cases = {
        {missing, noFolder(missing, "nao_existe"), false},
        {underFile, noFolder(underFile, "arquivo.txt"), false},
        {folder, cannotWrite(folder), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            write(model, c.path);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            // The wording after our prefix depends on the system, so it is only required to have
            // at least one character before the closing full stop.
            if (c.reasonFollows)
                EXPECT_TRUE(message.startsWith(c.message) && message.size() > c.message.size() + 1 &&
                            message.endsWith(u'.'))
                    << e.what();
            else
                EXPECT_EQ(message.toStdString(), c.message.toStdString());
        }
        EXPECT_EQ(filesUnder(m_dir.path()), before);
    }
}

// The format's name labels each instance, for example Formats/SpreadsheetExport.<test>/xls.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetExport, ::testing::Values(kXlsx, kXls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpreadsheetLimits, RefusesWhatTheFormatCannotHoldBeforeTouchingTheFile) {
    QTemporaryDir dir;
    struct Case {
        Format format;
        int rows;
        int columns;
        std::vector<int> chosen;
        const char* message;
    };
    // The header takes a row of its own, so 65536 model rows make 65537 in the sheet, one too many
    // for XLS, and 1048576 make 1048577 for XLSX. Column numbers start at 0, so with 3 columns the
    // number 3 is already outside.
    const std::vector<Case> cases = {
        {kXls,
         65536,
         2,
         {},
         "O formato XLS (Excel 97-2003) comporta no máximo 65536 linhas e 256 colunas; a exportação teria "
         "65537 linhas e 2 colunas."},
        {kXls,
         1,
         257,
         {},
         "O formato XLS (Excel 97-2003) comporta no máximo 65536 linhas e 256 colunas; a exportação teria "
         "2 linhas e 257 colunas."},
        {kXlsx,
         1048576,
         2,
         {},
         "O formato XLSX comporta no máximo 1048576 linhas e 16384 colunas; a exportação teria "
         "1048577 linhas e 2 colunas."},
        {kXlsx,
         1,
         16385,
         {},
         "O formato XLSX comporta no máximo 1048576 linhas e 16384 colunas; a exportação teria 2 linhas e "
         "16385 colunas."},
        {kXls, 1, 3, {0, 3}, "column 3 is not in the model (it has 3 columns)"},
        {kXlsx, 1, 3, {-1}, "column -1 is not in the model (it has 3 columns)"},
    };
    // Shared by all cases and raised on each value read. It must still be 0 at the end, which
    // shows that a refusal comes before any cell is fetched, however large the model.
    int cellsRead = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GeneratedModel model(c.rows, c.columns, [&](int, int) {
            ++cellsRead;
            return QVariant(1.0);
        });
        // An earlier export must survive a refused one.
        const QString path = dir.filePath(QStringLiteral("anterior") + c.format.extension);
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly) && previous.write("anterior") == 8);
        previous.close();
        try {
            c.format.write(model, path, {c.chosen});
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), QByteArray("anterior"));
        previous.close();
    }
    EXPECT_EQ(cellsRead, 0);
    // The cases reuse one path per extension, so only anterior.xls and anterior.xlsx may exist.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// libxlsxwriter builds the workbook in the temporary folder; when that fails after the target was
// opened, the earlier export stays as it was and nothing is left beside it.
TEST(SpreadsheetFailure, AFailedExportKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("abates.xlsx");
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly) && previous.write("anterior") == 8);
    previous.close();
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, item(1.5));

    // A temporary folder that is a plain file.
    QFile notAFolder(dir.filePath("arquivo.txt"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // The variable belongs to the whole process, so its value is kept to be put back after the
    // export.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Set only now because the QTemporaryDir above needed a working temporary folder itself.
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    try {
        writeXlsx(model, path);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)))
            << e.what();
    }
    // A null array means the variable was not set at all, which differs from set but empty.
    // Without this step, later tests in the same process could not create their temporary folders.
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);

    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("anterior"));
    // Hidden entries are listed too, so a partial file with a leading dot would be caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"abates.xlsx", "arquivo.txt"}));
}

// A full XLS sheet: about 10 MB, more than the 109 FAT sectors the compound file header can
// list, and a string table spread over hundreds of CONTINUE records.
TEST(SpreadsheetLimits, XlsHoldsAFullSheet) {
    // With the header this makes 65536 rows, exactly the most XLS can hold.
    constexpr int kRows = 65535, kColumns = 8;
    // Every text differs, so the string table cannot shrink by sharing entries. Every number
    // differs too, as the column stays below 8: row 2, column 3 gives 16 + 3 + 0.25 = 19.25.
    // Quarters are exact in binary, so the values can be compared for equality after the round
    // trip.
    const auto value = [](int r, int c) -> QVariant {
        if (c == 0) return QStringLiteral("Lote %1 — carcaça").arg(r);
        return r * 8.0 + c + 0.25;
    };
    GeneratedModel model(kRows, kColumns, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("cheia.xls");
    writeXls(model, path);
    // Each FAT sector has 128 entries and each entry stands for a 512-byte sector, so 109 of them
    // cover 7143424 bytes. A smaller file would not exercise the case this test is for.
    EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);

    const auto back = readBack(path, true);
    ASSERT_TRUE(back);
    // Must hold before the loop below, which reads one row for each model row plus the header.
    ASSERT_EQ(back->rows.size(), kRows + 1);
    EXPECT_EQ(json(back->rows[0]), json(QJsonArray{"Coluna 1", "Coluna 2", "Coluna 3", "Coluna 4", "Coluna 5",
                                                   "Coluna 6", "Coluna 7", "Coluna 8"}));
    int mismatches = 0;
    for (int r = 0; r < kRows; ++r) {
        const QJsonArray row = back->rows[r + 1].toArray();
        for (int c = 0; c < kColumns; ++c) {
            const QVariant v = value(r, c);
            const QJsonValue want = c == 0 ? QJsonValue(v.toString()) : QJsonValue(v.toDouble());
            // The counter rises only on a mismatch. The first five are reported in detail, and the
            // rest only add to the total checked at the end, so a broadly wrong file does not
            // flood the log.
            if (row.at(c) != want && ++mismatches <= 5)
                ADD_FAILURE() << "row " << r + 1 << ", column " << c << ": " << json(row.at(c))
                              << " != " << json(want);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
