// Excel 97-2003 workbooks: BIFF8 records in the "Workbook" stream of a compound file. One
// worksheet; texts go to the shared string table, numbers and dates are NUMBER records.
#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/export_table.h"
#include "platform/spreadsheet/spreadsheet.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <vector>

namespace platform::spreadsheet {

namespace {

// Longer record bodies go on in CONTINUE records.
constexpr qsizetype kMaxRecordData = 8224;

enum RecordType : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    CodePage = 0x0042,
    Window1 = 0x003D,
    Date1904 = 0x0022,
    Font = 0x0031,
    Format = 0x041E,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    ExtSst = 0x00FF,
    Continue = 0x003C,
    DefColWidth = 0x0055,
    ColInfo = 0x007D,
    Dimensions = 0x0200,
    Window2 = 0x023E,
    Number = 0x0203,
    LabelSst = 0x00FD,
    BoolErr = 0x0205,
};

// XF 0-14 are the style XFs and XF 15 the default cell XF every workbook carries; ours follow.
enum XfIndex : quint16 { XfGeneral = 15, XfHeader, XfInteger, XfDecimal, XfDate, XfDateTime };
constexpr int kStyleXfs = 15;

// Number formats: 1 and 4 are built in ("0", "#,##0.00"), custom ones start at 164.
constexpr quint16 kFmtGeneral = 0, kFmtInteger = 1, kFmtDecimal = 4, kFmtDate = 164, kFmtDateTime = 165;

// Font 4 does not exist in BIFF: the fifth FONT record is font 5.
constexpr quint16 kFontNormal = 0, kFontBold = 1;

// A little-endian record body.
class Bytes {
public:
    Bytes& u8(quint8 v) {
        m_data.append(char(v));
        return *this;
    }
    Bytes& u16(quint16 v) { return put(v); }
    Bytes& u32(quint32 v) { return put(v); }
    Bytes& f64(double v) { return put(std::bit_cast<quint64>(v)); }
    Bytes& utf16(QStringView s) {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // XLUnicodeString, always with 16-bit characters.
    Bytes& string16(const QString& s) { return u16(quint16(s.size())).u8(0x01).utf16(s); }
    // ShortXLUnicodeString: an 8-bit count.
    Bytes& string8(const QString& s) { return u8(quint8(s.size())).u8(0x01).utf16(s); }
    qsizetype size() const { return m_data.size(); }
    const QByteArray& data() const { return m_data; }

private:
    template <typename T> Bytes& put(T v) {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        m_data.append(b, sizeof(T));
        return *this;
    }
    QByteArray m_data;
};

class Stream {
public:
    void record(quint16 type, const Bytes& body) {
        Q_ASSERT(body.size() <= kMaxRecordData);
        Bytes header;
        header.u16(type).u16(quint16(body.size()));
        m_data.append(header.data()).append(body.data());
    }
    qsizetype pos() const { return m_data.size(); }
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }
    QByteArray& data() { return m_data; }

private:
    QByteArray m_data;
};

Bytes bof(quint16 substream) {
    // BIFF8, build and year of Excel 97, no flags, lowest version BIFF8.
    return std::move(Bytes().u16(0x0600).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06));
}

Bytes font(bool bold) {
    Bytes b;
    // 10 points; bit 0 repeats the weight for readers of older BIFF versions.
    b.u16(200).u16(bold ? 0x0001 : 0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    return std::move(b.string8(QStringLiteral("Arial")));
}

Bytes xf(quint16 font, quint16 format, bool style, quint8 usedAttributes) {
    Bytes b;
    b.u16(font).u16(format);
    b.u16(style ? 0xFFF5 : 0x0001); // locked; a style has no parent, a cell's parent is Normal
    b.u8(0x20);                     // general horizontal, bottom vertical alignment
    b.u8(0).u8(0).u8(usedAttributes);
    b.u32(0).u32(0);         // no borders, no pattern
    b.u16(0x40 | 0x41 << 7); // system foreground and background colours
    return b;
}

// Every string once, in order of first use; cells refer to them by index.
class SharedStrings {
public:
    quint32 add(const QString& s) {
        ++m_references;
        const auto found = m_index.constFind(s);
        if (found != m_index.cend()) return *found;
        const auto index = quint32(m_strings.size());
        m_index.insert(s, index);
        m_strings.push_back(s);
        return index;
    }

    // SST, its CONTINUE records and EXTSST, which tells Excel where every n-th string starts.
    void write(Stream& out) const {
        const auto unique = quint32(m_strings.size());
        const quint32 perBucket = std::max<quint32>(8, (unique + 127) / 128); // at most 128 buckets
        struct Bucket {
            quint32 streamPos;
            quint16 recordOffset;
        };
        std::vector<Bucket> buckets;

        Bytes rec;
        quint16 type = Sst;
        rec.u32(m_references).u32(unique);
        auto flush = [&] {
            out.record(type, rec);
            rec = Bytes();
            type = Continue;
        };
        for (quint32 i = 0; i < unique; ++i) {
            const QString& s = m_strings[i];
            // A string's count and flags stay in one record with its first character.
            if (rec.size() + 3 + 2 > kMaxRecordData) flush();
            if (i % perBucket == 0) {
                const qsizetype offset = 4 + rec.size(); // from the start of the record header
                buckets.push_back({quint32(out.pos() + offset), quint16(offset)});
            }
            rec.u16(quint16(s.size())).u8(0x01);
            qsizetype done = 0;
            for (;;) {
                const qsizetype take = std::min((kMaxRecordData - rec.size()) / 2, s.size() - done);
                rec.utf16(QStringView(s).mid(done, take));
                done += take;
                if (done == s.size()) break;
                flush();
                rec.u8(0x01); // the rest of a string restates its character width
            }
        }
        flush();

        Bytes ext;
        ext.u16(quint16(perBucket));
        for (const Bucket& b : buckets)
            ext.u32(b.streamPos).u16(b.recordOffset).u16(0);
        out.record(ExtSst, ext);
    }

private:
    QHash<QString, quint32> m_index;
    std::vector<QString> m_strings;
    quint32 m_references = 0;
};

Bytes cellHeader(int row, int column, quint16 xfIndex) {
    return std::move(Bytes().u16(quint16(row)).u16(quint16(column)).u16(xfIndex));
}

// The sheet's records, from its BOF to its EOF. Reading the cells also fills the strings.
QByteArray worksheet(detail::ExportTable& table, SharedStrings& strings) {
    Stream cells;
    for (int c = 0; c < table.columnCount(); ++c) {
        const QString text = table.header(c);
        if (!text.isEmpty()) cells.record(LabelSst, cellHeader(0, c, XfHeader).u32(strings.add(text)));
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const detail::Cell cell = table.cell(r, c);
            const int row = r + 1;
            switch (cell.kind) {
            case detail::CellKind::Empty:
                break;
            case detail::CellKind::Integer:
                cells.record(Number, cellHeader(row, c, XfInteger).f64(cell.number));
                break;
            case detail::CellKind::Decimal:
                cells.record(Number, cellHeader(row, c, XfDecimal).f64(cell.number));
                break;
            case detail::CellKind::Date:
                cells.record(Number, cellHeader(row, c, XfDate).f64(cell.number));
                break;
            case detail::CellKind::DateTime:
                cells.record(Number, cellHeader(row, c, XfDateTime).f64(cell.number));
                break;
            case detail::CellKind::Boolean:
                cells.record(BoolErr, cellHeader(row, c, XfGeneral).u8(cell.number != 0).u8(0));
                break;
            case detail::CellKind::Text:
                cells.record(LabelSst, cellHeader(row, c, XfGeneral).u32(strings.add(cell.text)));
                break;
            }
        }
    }

    Stream sheet;
    sheet.record(Bof, bof(0x0010));
    sheet.record(DefColWidth, Bytes().u16(8));
    for (int c = 0; c < table.columnCount(); ++c) {
        const auto width = quint16(table.widthOf(c) * 256); // in 1/256 of a character
        sheet.record(ColInfo,
                     Bytes().u16(quint16(c)).u16(quint16(c)).u16(width).u16(XfGeneral).u16(0).u16(0));
    }
    sheet.record(
        Dimensions,
        Bytes().u32(0).u32(quint32(table.rowCount() + 1)).u16(0).u16(quint16(table.columnCount())).u16(0));
    sheet.data().append(cells.data());
    // Grid lines, headings, zeros and outline symbols shown; the sheet selected and active.
    sheet.record(Window2, Bytes().u16(0x06B6).u16(0).u16(0).u32(0x40).u16(0).u16(0).u16(0).u16(0));
    sheet.record(Eof, Bytes());
    return std::move(sheet.data());
}

QByteArray workbookStream(detail::ExportTable& table) {
    SharedStrings strings;
    const QByteArray sheet = worksheet(table, strings);

    Stream book;
    book.record(Bof, bof(0x0005));
    book.record(CodePage, Bytes().u16(1200)); // UTF-16
    book.record(Window1,
                Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600));
    book.record(Date1904, Bytes().u16(0));
    for (bool bold : {false, true, false, false, false})
        book.record(Font, font(bold));
    book.record(Format, Bytes().u16(kFmtDate).string16(QStringLiteral("dd/mm/yyyy")));
    book.record(Format, Bytes().u16(kFmtDateTime).string16(QStringLiteral("dd/mm/yyyy hh:mm")));
    book.record(Xf, xf(kFontNormal, kFmtGeneral, true, 0x00));
    for (int i = 1; i < kStyleXfs; ++i)
        book.record(Xf, xf(kFontNormal, kFmtGeneral, true, 0xF4));
    // Cell XFs; their set bits name what they change from the Normal style.
    constexpr quint8 number = 0x04, fontChanged = 0x08;
    book.record(Xf, xf(kFontNormal, kFmtGeneral, false, 0));
    book.record(Xf, xf(kFontBold, kFmtGeneral, false, fontChanged));
    book.record(Xf, xf(kFontNormal, kFmtInteger, false, number));
    book.record(Xf, xf(kFontNormal, kFmtDecimal, false, number));
    book.record(Xf, xf(kFontNormal, kFmtDate, false, number));
    book.record(Xf, xf(kFontNormal, kFmtDateTime, false, number));
    book.record(Style, Bytes().u16(0x8000).u8(0).u8(0xFF)); // built-in Normal on XF 0

    const qsizetype sheetPosField = book.pos() + 4;
    book.record(BoundSheet, Bytes().u32(0).u8(0).u8(0).string8(table.sheetName()));
    strings.write(book);
    book.record(Eof, Bytes());

    book.patch32(sheetPosField, quint32(book.pos()));
    return std::move(book.data().append(sheet));
}

} // namespace

void writeXls(const QAbstractItemModel& model, const QString& path, const ExportOptions& opts) {
    detail::ExportTable table(model, opts, {QStringLiteral("XLS (Excel 97-2003)"), 65536, 256});
    detail::saveFile(path,
                     [&] { return detail::compoundFile(QStringLiteral("Workbook"), workbookStream(table)); });
}

} // namespace platform::spreadsheet
