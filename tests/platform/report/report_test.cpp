// The report engine against real data: PDFs written by it are read back with poppler's
// pdftotext (words with their boxes, and the text laid out), pdfinfo and pdffonts, as a reader
// would. The suite also runs as platform_report_no_fonts, on a fontconfig that finds no fonts at
// all: the same expectations hold there, since reports print in the fonts the library carries.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Declared in the global namespace, where Qt's types live: googletest finds PrintTo by
// argument-dependent lookup and would miss it inside the unnamed namespace below.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(" | ").toStdString();
}

using namespace platform::report;
using platform::db::Database;
using platform::db::DataSource;
using platform::db::DbError;
using platform::db::Query;

namespace {

// Boxes are laid out in millimetres while poppler measures in points, 72 to the inch: 210 mm is
// 595.28 points.
double pt(double mm) {
    return mm * 72.0 / 25.4;
}

// Gives the standard output of a tool that ended well within 60 seconds. Otherwise the test is
// marked as failed but goes on with an empty string, which the readers below turn into zero pages,
// no fonts or no words.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The defaults stand when pdfinfo fails or leaves a line out, so a page count of 0 means nothing
// was read.
struct PdfInfo {
    int pages = 0;
    QString title, creator, pageSize;
};

PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    for (const QString& line : run("pdfinfo", {path}).split(u'\n')) {
        // Cut at the first colon only, as a value may hold others. "Page size: 595 x 842 pts (A4)"
        // gives the key "Page size" and the value "595 x 842 pts (A4)".
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) continue;
        const QString key = line.left(colon), value = line.mid(colon + 1).trimmed();
        if (key == "Pages") info.pages = value.toInt();
        if (key == "Title") info.title = value;
        if (key == "Creator") info.creator = value;
        if (key == "Page size") info.pageSize = value;
    }
    return info;
}

struct PdfFont {
    QString name; // without the subset's prefix ("ABCDEF+")
    bool embedded = false;
};

std::vector<PdfFont> pdfFonts(const QString& path) {
    std::vector<PdfFont> fonts;
    // Two heading lines, then "name type encoding emb sub uni object-number generation".
    const QStringList lines = run("pdffonts", {path}).split(u'\n', Qt::SkipEmptyParts);
    // Starts after the two heading lines; a PDF without fonts gives an empty list.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (cells.size() < 6) continue;
        QString name = cells.front();
        // The prefix is six letters and a plus sign, so the plus stands at index 6 and the name
        // proper starts at 7.
        if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
        // Counted from the end, because the type may be two words: in "LiberationSans CID TrueType
        // Identity-H yes yes yes 12 0" there are nine cells, and the fifth from the end is the
        // first yes, the emb column.
        fonts.push_back({name, cells[cells.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

// The box is in points, with y growing downwards from the top of the page: a smaller yMin is
// higher up.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The same page read in two ways: words with their places for measuring, and laid-out text for
// checking what stands on one line.
struct PdfPage {
    double width = 0, height = 0;
    std::vector<Word> words;
    QString text; // laid out as on the page

    std::vector<Word> all(const QString& text) const {
        std::vector<Word> found;
        for (const Word& w : words)
            if (w.text == text) found.push_back(w);
        return found;
    }
    // For a text expected exactly once. Absence and repetition both fail the test, so that a
    // position is never taken from the wrong occurrence; where repeats are expected, all() is the
    // one to use.
    std::optional<Word> word(const QString& text) const {
        const auto found = all(text);
        if (found.size() != 1) {
            ADD_FAILURE() << "\"" << text.toStdString() << "\" found " << found.size() << " times";
            return std::nullopt;
        }
        return found.front();
    }
    bool has(const QString& text) const { return !all(text).empty(); }
    // Lines of the laid-out text, blanks squeezed.
    QStringList lines() const {
        QStringList out;
        for (QString l : text.split(u'\n')) {
            // The width of the gaps in pdftotext's layout depends on the distance between columns.
            // Squeezed, a row can be compared as a sentence: "120 Total geral: 10.890,00".
            l = l.simplified();
            if (!l.isEmpty()) out << l;
        }
        return out;
    }
};

QString unescape(QString s) {
    // The ampersand comes last: done first, a printed "&lt;", which arrives as "&amp;lt;", would
    // be unescaped twice and end as "<".
    return s.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

// Pages count from 1. The final "-" makes pdftotext write to standard output, where run() picks
// the text up.
PdfPage readPage(const QString& path, int page) {
    PdfPage out;
    const QStringList range{"-f", QString::number(page), "-l", QString::number(page)};
    const QString html = run("pdftotext", QStringList{"-bbox"} + range + QStringList{path, "-"});
    static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    // The text of a word can be matched up to the next "<", because pdftotext escapes that
    // character within words.
    static const QRegularExpression wordRe(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    if (auto m = pageRe.match(html); m.hasMatch()) {
        out.width = m.captured(1).toDouble();
        out.height = m.captured(2).toDouble();
    }
    for (auto it = wordRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.words.push_back({unescape(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    out.text = run("pdftotext", QStringList{"-layout"} + range + QStringList{path, "-"});
    return out;
}

// Index of the first line at or after `from` containing `text`, -1 when none.
int lineOf(const QStringList& lines, const QString& text, int from = 0) {
    // Lets a caller pass on the -1 of an earlier search as the start.
    for (int i = std::max(0, from); i < lines.size(); ++i)
        if (lines[i].contains(text)) return i;
    return -1;
}

// Every text must be found, in this order, each on a later line than the one before.
void expectInOrder(const QStringList& lines, const QStringList& texts) {
    int at = -1;
    for (const QString& t : texts) {
        const int found = lineOf(lines, t, at + 1);
        // A fatal assertion leaves only this helper: the test that called it carries on with its
        // next check.
        ASSERT_GE(found, 0) << "missing after line " << at << ": " << t.toStdString() << "\n"
                            << lines.join('\n').toStdString();
        at = found;
    }
}

Label& boldLabel(Band& band, const QString& text, const QRectF& g, Align a = Align::Left) {
    Label& l = band.addLabel(text, g, a);
    l.font.setBold(true);
    return l;
}

// A fixed moment, so that the issue date in the footer can be compared as text.
const QDateTime kPrinted(QDate(2025, 11, 5), QTime(14, 30, 0));

// A listing as the screens print them: title, logo and rule on top of every page, column titles
// on a silver band, one line per record, totals at the end, issue date and page numbers below.
void buildListing(Report& r, Query& q) {
    // The report keeps the address of the query, which therefore has to outlive its use.
    r.dataSet = &q;
    r.documentTitle = QStringLiteral("Relação de itens");
    r.creator = QStringLiteral("pcp tests");
    r.printDateTime = kPrinted;
    // 190 mm on portrait A4 with margins of 10 mm. Boxes are measured from the left edge of the
    // band, so the tests add 10 to get a place on the paper.
    const double w = r.bandWidth();

    Band& h = r.pageHeader();
    // The heights of this band, the column titles and the footer decide where pages break: what
    // they leave holds 48 detail lines of 5 mm but not 49. Changing one of them shifts the records
    // the first test expects on each page.
    h.height = 18;
    // 120 by 48 pixels have the same 2.5 to 1 proportion as the box of 30 by 12 mm.
    QImage logo(120, 48, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 150));
    h.addImage(logo, {0, 0, 30, 12});
    // The box runs from 40 mm to the right edge of the band, where the text ends.
    Label& title = h.addLabel(QStringLiteral("Relação de Itens"), {40, 2, w - 40, 8}, Align::Right);
    title.font.setPointSizeF(14);
    title.font.setBold(true);
    h.addHorizontalLine(0, 14, w).penWidth = 0.4;

    Band& c = r.columnHeader();
    c.height = 7;
    c.background = QColor(192, 192, 192);
    // The three columns span 1 to 21, 31 to 91 and 101 to 131 mm. Detail and summary repeat these
    // numbers, which is what keeps titles, values and totals aligned.
    boldLabel(c, QStringLiteral("Código"), {1, 1, 20, 5}, Align::Right);
    boldLabel(c, QStringLiteral("Descrição"), {31, 1, 60, 5});
    boldLabel(c, QStringLiteral("Quantidade"), {101, 1, 30, 5}, Align::Right);

    Band& d = r.detail();
    d.height = 5;
    d.addField(q, "id", {1, 0.5, 20, 4.5}, Align::Right).displayFormat = "0";
    d.addField(q, "descricao", {31, 0.5, 60, 4.5});
    // Two decimals with grouped thousands, in the Brazilian notation: 10890 prints as 10.890,00.
    d.addField(q, "quantidade", {101, 0.5, 30, 4.5}, Align::Right).displayFormat = "#,0.00";

    Band& s = r.summary();
    s.height = 8;
    s.addHorizontalLine(101, 1, 30);
    // Count needs no field. With no resetGroup set, both totals run over the whole report.
    s.addAggregate(AggregateKind::Count, {}, {1, 2, 20, 5}).displayFormat = "0";
    boldLabel(s, QStringLiteral("Total geral:"), {31, 2, 60, 5});
    s.addAggregate(AggregateKind::Sum, "quantidade", {101, 2, 30, 5}).displayFormat = "#,0.00";

    Band& f = r.pageFooter();
    f.height = 10;
    f.addHorizontalLine(0, 0.5, w);
    f.addLabel(QStringLiteral("Sistema de teste"), {0, 2, 60, 5});
    f.addLabel(QStringLiteral("Emissão:"), {70, 2, 15, 5});
    f.addSystemValue(SystemKind::PrintDateTime, {85, 2, 40, 5});
    // Needs the number of pages, which is known only once the whole report has been laid out.
    f.addSystemValue(SystemKind::PageNofM, {w - 40, 2, 40, 5}, Align::Right);
}

// Gives each test a database connection and a folder of its own. The tests build a report, write
// it with writePdf and measure the file through the poppler helpers above.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = pcp::test::connect();
        // Only lends the connection: host_ goes on owning it, and TearDown detaches before it is
        // closed.
        db_.attach(host_.get());
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(dir_.isValid());
        // PCP_KEEP_TEST_FILES keeps the PDFs to look at.
        if (qEnvironmentVariableIsSet("PCP_KEEP_TEST_FILES")) {
            dir_.setAutoRemove(false);
            std::printf("test files in %s\n", qPrintable(dir_.path()));
        }
    }
    void TearDown() override { db_.detach(); }

    // Returns the full path, ready for the poppler helpers. Names must differ within a test, or
    // the second PDF takes the place of the first.
    QString writePdf(Report& r, const QString& name) {
        const QString path = dir_.filePath(name);
        r.writePdf(path);
        return path;
    }

    // Gives records 1 to count, with quantities of 1.5 times the number; 0 gives an open query
    // without records. Above 999 lpad would cut the number to three digits and the names would
    // repeat.
    static void items(Query& q, int count) {
        q.sql()
            << "SELECT n::numeric AS id, 'Item-' || lpad(n::text, 3, '0') AS descricao, n * 1.5 AS quantidade"
            << "FROM generate_series(1, " + QString::number(count) + ") n ORDER BY n";
    }

    // Declared before db_, so the connection is destroyed after the Database that was attached to
    // it.
    pcp::test::PgConnPtr host_;
    Database db_{QStringLiteral("Data_Base")};
    QTemporaryDir dir_;
};

TEST_F(ReportTest, ListingRunsOverThreePagesWithItsFrameOnEachPage) {
    Query q;
    items(q, 120);
    q.open();
    // Any record but the first will do: it shows that printing puts the data set back where it
    // was.
    q.setRecNo(7);
    Report r;
    buildListing(r, q);

    ASSERT_EQ(r.pageCount(), 3);
    // The screen showing the data set stays where it was.
    EXPECT_EQ(q.recNo(), 7);
    const QString path = writePdf(r, "listagem.pdf");
    const PdfInfo info = pdfInfo(path);
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(info.title, "Relação de itens");
    EXPECT_EQ(info.creator, "pcp tests");
    EXPECT_TRUE(info.pageSize.startsWith("595 x 842")) << info.pageSize.toStdString();

    // 241 mm between the column titles and the footer hold 48 lines of 5 mm.
    const int firstOnPage[] = {1, 49, 97};
    const int lastOnPage[] = {48, 96, 120};
    // Filled from the first page and then compared on the others, so the test asks for the same
    // place everywhere without fixing the place itself.
    std::optional<double> headerTop, footerTop;
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const PdfPage page = readPage(path, p);
        EXPECT_TRUE(page.text.contains(QStringLiteral("Relação de Itens")));
        EXPECT_TRUE(page.text.contains(QStringLiteral("Página %1 de 3").arg(p)));
        // Two elements side by side: blanks between them squeezed, as a reader sees them.
        EXPECT_TRUE(page.lines().join(u'\n').contains(QStringLiteral("Emissão: 05/11/2025 14:30:00")));
        // Padded to three digits with zeros: 49 becomes Item-049.
        const auto first = page.word(QStringLiteral("Item-%1").arg(firstOnPage[p - 1], 3, 10, QChar('0')));
        const auto last = page.word(QStringLiteral("Item-%1").arg(lastOnPage[p - 1], 3, 10, QChar('0')));
        ASSERT_TRUE(first && last);
        // The neighbours belong to the pages before and after. At the two ends of the report they
        // are Item-000 and Item-121, which do not exist, so there the check holds by itself.
        EXPECT_FALSE(page.has(QStringLiteral("Item-%1").arg(firstOnPage[p - 1] - 1, 3, 10, QChar('0'))));
        EXPECT_FALSE(page.has(QStringLiteral("Item-%1").arg(lastOnPage[p - 1] + 1, 3, 10, QChar('0'))));

        // Column titles at the same place on every page, above the first line.
        const auto title = page.word(QStringLiteral("Descrição"));
        ASSERT_TRUE(title);
        if (!headerTop) headerTop = title->yMin;
        EXPECT_NEAR(title->yMin, *headerTop, 0.05);
        EXPECT_LT(title->yMax, first->yMin);

        // The footer sits at the foot of the page, the last one included.
        const auto footer = page.word(QStringLiteral("Sistema"));
        ASSERT_TRUE(footer);
        if (!footerTop) footerTop = footer->yMin;
        EXPECT_NEAR(footer->yMin, *footerTop, 0.05);
        // The footer band is 10 mm high and stands on the 10 mm margin, so it covers 277 to 287 mm
        // of the 297. The upper limit leaves 1 mm of tolerance.
        EXPECT_GT(footer->yMin, pt(297 - 10 - 10));
        EXPECT_LT(footer->yMax, pt(297 - 10 + 1));
        EXPECT_GT(footer->yMin, last->yMax);

        // Numbers end on the column's right edge, texts start on its left edge.
        std::vector<Word> amounts, names;
        for (const Word& w : page.words) {
            if (w.text.startsWith("Item-")) names.push_back(w);
            // The comma tells amounts from the other words between titles and footer. On the last
            // page this takes in the grand total, which is thus checked against the same edge.
            if (w.text.contains(u',') && w.yMin > title->yMax && w.yMax < footer->yMin) amounts.push_back(w);
        }
        // Without amounts the loop below would check nothing and pass.
        ASSERT_FALSE(amounts.empty());
        for (const Word& w : amounts)
            EXPECT_NEAR(w.xMax, pt(10 + 101 + 30), 0.6) << w.text.toStdString();
        for (const Word& w : names)
            EXPECT_NEAR(w.xMin, pt(10 + 31), 0.6) << w.text.toStdString();
    }

    // The summary closes the last page only: 1.5 × (1 + ... + 120) = 10 890.
    EXPECT_FALSE(readPage(path, 2).text.contains(QStringLiteral("Total geral")));
    const QStringList last = readPage(path, 3).lines();
    const int total = lineOf(last, QStringLiteral("Total geral:"));
    ASSERT_GE(total, 0);
    EXPECT_EQ(last[total], QStringLiteral("120 Total geral: 10.890,00"));
    EXPECT_GT(total, lineOf(last, QStringLiteral("Item-120")));
}

TEST_F(ReportTest, GroupsPrintHeadersFootersAndTheirOwnTotals) {
    Query q;
    // Groups break where the value changes from one record to the next, so the records of a group
    // must be adjacent; ord sees to that and keeps Carnes ahead of Aves.
    q.sql() << "SELECT setor, grupo, item, qtd FROM (VALUES"
            << "  (1, 'Carnes', 'Bovinos', 'Picanha', 2.0), (2, 'Carnes', 'Bovinos', 'Alcatra', 3.0),"
            << "  (3, 'Carnes', 'Suinos', 'Lombo', 1.5), (4, 'Aves', 'Frango', 'Peito', 4.0),"
            << "  (5, 'Aves', 'Frango', 'Coxa', 2.5), (6, 'Aves', 'Peru', 'Peru-inteiro', 7.0)"
            << ") v(ord, setor, grupo, item, qtd) ORDER BY ord";
    Report r;
    r.dataSet = &q;
    // The group added first is the outer one.
    Group& sector = r.addGroup(QStringLiteral("setor"));
    // A group can be keyed by a function instead of a field name. It looks the field up at each
    // call, so the query need not be open yet.
    Group& group = r.addGroup([&q] { return q.fieldByName("grupo").value(); });
    sector.header().height = 6;
    sector.header().addLabel("Setor:", {0, 0, 15, 5});
    sector.header().addField(q, "setor", {15, 0, 40, 5});
    group.header().height = 6;
    group.header().addLabel("Grupo:", {5, 0, 15, 5});
    group.header().addField(q, "grupo", {20, 0, 40, 5});
    r.detail().height = 5;
    r.detail().addField(q, "item", {10, 0, 40, 5});
    r.detail().addField(q, "qtd", {60, 0, 20, 5}, Align::Right).displayFormat = "#,0.00";
    // Footers show the group that ends, with totals started again for each group.
    auto footer = [&](Group& g, const QString& caption, const QString& field) {
        Band& b = g.footer();
        b.height = 6;
        b.addLabel(caption, {5, 0, 25, 5});
        b.addField(q, field, {30, 0, 30, 5});
        // Starts the total again with each group of g. Without it the sum would run on, and the
        // sector Aves would end with 20,00 instead of 4 + 2.5 + 7 = 13,50.
        b.addAggregate(AggregateKind::Count, {}, {60, 0, 10, 5}).resetGroup = &g;
        Aggregate& sum = b.addAggregate(AggregateKind::Sum, "qtd", {70, 0, 20, 5});
        sum.resetGroup = &g;
        sum.displayFormat = "#,0.00";
    };
    footer(group, "Fim do grupo", "grupo");
    footer(sector, "Fim do setor", "setor");
    r.summary().height = 6;
    r.summary().addLabel("Total geral", {5, 0, 25, 5});
    r.summary().addAggregate(AggregateKind::Count, {}, {60, 0, 10, 5});
    r.summary().addAggregate(AggregateKind::Sum, "qtd", {70, 0, 20, 5}).displayFormat = "#,0.00";
    Aggregate& biggest = r.summary().addAggregate(AggregateKind::Maximum, "qtd", {90, 0, 20, 5});
    biggest.displayFormat = "0.0";

    const QString path = writePdf(r, "grupos.pdf");
    ASSERT_EQ(pdfInfo(path).pages, 1);
    const QStringList lines = readPage(path, 1).lines();
    // A group's end shows only in the record after it, yet the footers must name the group that
    // ended: "Fim do grupo Bovinos" comes after Alcatra, when Lombo is next. The inner footer
    // closes before the outer one.
    expectInOrder(lines,
                  {"Setor: Carnes", "Grupo: Bovinos", "Picanha 2,00", "Alcatra 3,00",
                   "Fim do grupo Bovinos 2 5,00", "Grupo: Suinos", "Lombo 1,50", "Fim do grupo Suinos 1 1,50",
                   "Fim do setor Carnes 3 6,50", "Setor: Aves", "Grupo: Frango", "Peito 4,00", "Coxa 2,50",
                   "Fim do grupo Frango 2 6,50", "Grupo: Peru", "Peru-inteiro 7,00",
                   "Fim do grupo Peru 1 7,00", "Fim do setor Aves 3 13,50", "Total geral 6 20,00 7,0"});
    // A change of the inner group alone does not close the outer one.
    EXPECT_EQ(lines.filter("Setor:").size(), 2);
    EXPECT_EQ(lines.filter("Fim do setor").size(), 2);
}

TEST_F(ReportTest, GroupsCanStartOnANewPageEach) {
    struct Case {
        bool newPage;
        int pages;
    };
    for (const Case c : {Case{false, 1}, Case{true, 3}}) {
        SCOPED_TRACE(c.newPage ? "new page per group" : "groups follow on");
        Query q;
        q.sql() << "SELECT g, n FROM (VALUES ('A', 1), ('A', 2), ('B', 3), ('C', 4), ('C', 5)) v(g, n) ORDER "
                   "BY n";
        Report r;
        r.dataSet = &q;
        r.pageFooter().height = 8;
        r.pageFooter().addSystemValue(SystemKind::PageNofM, {0, 1, 60, 5});
        Group& g = r.addGroup(QStringLiteral("g"));
        // Three groups give three pages, not four: the first one must not leave a blank page in
        // front of it.
        g.newPage = c.newPage;
        g.header().height = 6;
        g.header().addLabel("Grupo", {0, 0, 15, 5});
        g.header().addField(q, "g", {15, 0, 20, 5});
        r.detail().height = 5;
        r.detail().addField(q, "n", {5, 0, 20, 5});

        // The flag is written as 0 or 1, which gives each case its own file.
        const QString path = writePdf(r, QStringLiteral("quebra%1.pdf").arg(c.newPage));
        ASSERT_EQ(pdfInfo(path).pages, c.pages);
        if (c.newPage) {
            const char* groups[] = {"A", "B", "C"};
            for (int p = 1; p <= 3; ++p) {
                const QStringList lines = readPage(path, p).lines();
                ASSERT_FALSE(lines.isEmpty());
                // There is no page header in this report, so a page begins with the header of its
                // group.
                EXPECT_EQ(lines.first(), QStringLiteral("Grupo %1").arg(groups[p - 1]));
                EXPECT_EQ(lines.filter("Grupo").size(), 1);
                EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de 3").arg(p));
            }
        }
    }
}

TEST_F(ReportTest, WrappedTextGrowsTheLineAndPushesTheNextDown) {
    const QString remark = QStringLiteral(
        "Carcaças recebidas com temperatura acima do limite; conferir o laudo do SIF, separar as peças "
        "com hematoma e registrar a ocorrência antes de liberar a desossa do lote");
    Query q;
    q.sql() << "SELECT n, descricao, obs FROM (VALUES (1, 'Primeiro', 'curta'), (2, 'Segundo', :OBS),"
            << "(3, 'Terceiro', 'curta')) v(n, descricao, obs) ORDER BY n";
    q.paramByName("OBS").setString(remark);
    Report r;
    r.dataSet = &q;
    Band& d = r.detail();
    // The remark has the upper 5 mm and the label the lower 4, so any growth of the remark has to
    // move the label.
    d.height = 9;
    d.addField(q, "descricao", {0, 0, 30, 5});
    // Wrapping lets the element grow beyond its 5 mm; the band grows with it.
    d.addField(q, "obs", {40, 0, 50, 5}).wordWrap = true;
    // Below the remark: moves down as the remark grows.
    d.addLabel("fim", {40, 5, 20, 4});

    const QString path = writePdf(r, "memo.pdf");
    const PdfPage page = readPage(path, 1);
    const auto second = page.word("Segundo");
    const auto third = page.word("Terceiro");
    ASSERT_TRUE(second && third);
    double remarkTop = 1e9, remarkBottom = 0;
    QStringList printed;
    for (const Word& w : page.words) {
        // Keeps what lies between the tops of the second and third records, within half a point,
        // and right of 49 mm. The remark starts at 50 mm, so the description is left out.
        if (w.yMin < second->yMin - 0.5 || w.yMin > third->yMin - 0.5 || w.xMin < pt(10 + 39)) continue;
        if (w.text == "fim") continue;
        printed << w.text;
        remarkTop = std::min(remarkTop, w.yMin);
        remarkBottom = std::max(remarkBottom, w.yMax);
        EXPECT_LE(w.xMax, pt(10 + 40 + 50) + 0.5) << w.text.toStdString();
    }
    // Every word, in order, over several lines within the 50 mm.
    EXPECT_EQ(printed.join(' '), remark);
    EXPECT_NEAR(remarkTop, second->yMin, 0.5);
    // Taller than three lines of 4 mm, so the text has really wrapped.
    EXPECT_GT(remarkBottom - remarkTop, pt(4 * 3));
    // The label under the remark and the next record come after the last line.
    const auto ends = page.all("fim");
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_GE(ends[1].yMin, remarkBottom - 0.05);
    EXPECT_GT(third->yMin, ends[1].yMax);
    // The records with a short remark keep their designed spacing: growth in the second one must
    // not leak into the third.
    EXPECT_NEAR(ends[0].yMin - page.word("Primeiro")->yMin, ends[2].yMin - third->yMin, 0.05);
}

TEST_F(ReportTest, TextLongerThanAPageContinuesOnTheNextWithoutLosingLines) {
    QStringList rows;
    // Numbered lines, so that one lost, doubled or out of place at a page break can be told from
    // the others.
    for (int i = 1; i <= 250; ++i)
        rows << QStringLiteral("linha-%1").arg(i, 3, 10, QChar('0'));
    Report r;
    r.pageHeader().height = 10;
    r.pageHeader().addLabel("Cabeçalho", {0, 0, 50, 5});
    r.pageFooter().height = 10;
    r.pageFooter().addSystemValue(SystemKind::PageNumber, {0, 2, 20, 5});
    // No data set is given, so the detail prints once, and this single label alone has to run over
    // the pages.
    Label& memo = r.detail().addLabel(rows.join('\n'), {0, 0, 60, 5});
    memo.wordWrap = true;

    const QString path = writePdf(r, "longo.pdf");
    const int pages = pdfInfo(path).pages;
    EXPECT_EQ(pages, r.pageCount());
    ASSERT_GE(pages, 3);
    QStringList printed;
    for (int p = 1; p <= pages; ++p) {
        const PdfPage page = readPage(path, p);
        const auto header = page.word("Cabeçalho");
        ASSERT_TRUE(header);
        for (const Word& w : page.words) {
            if (!w.text.startsWith("linha-")) continue;
            printed << w.text;
            EXPECT_GT(w.yMin, header->yMax);
            // The footer band begins 20 mm above the foot of the paper, at 277 mm.
            EXPECT_LT(w.yMax, pt(297 - 10 - 10) + 0.5) << "over the footer on page " << p;
        }
    }
    // Comparing the complete lists catches missing, repeated and misplaced lines at once.
    EXPECT_EQ(printed, rows);
}

TEST_F(ReportTest, LandscapeTurnsThePageAndWidensTheBands) {
    struct Case {
        Orientation orientation;
        const char* pageSize;
        double width;
    };
    for (const Case c :
         {Case{Orientation::Portrait, "595 x 842", 210}, Case{Orientation::Landscape, "842 x 595", 297}}) {
        SCOPED_TRACE(c.pageSize);
        Report r;
        // Set before the boxes are made, since they take their width from bandWidth(): 190 mm
        // upright, 277 mm lying.
        r.orientation = c.orientation;
        EXPECT_DOUBLE_EQ(r.bandWidth(), c.width - 20);
        r.title().height = 10;
        // Both texts share one box over the whole band and are short enough not to touch.
        r.title().addLabel("direita", {0, 0, r.bandWidth(), 6}, Align::Right);
        r.title().addLabel("meio", {0, 0, r.bandWidth(), 6}, Align::Center);
        const QString path = writePdf(r, QStringLiteral("orientacao%1.pdf").arg(int(c.orientation)));
        EXPECT_TRUE(pdfInfo(path).pageSize.startsWith(c.pageSize)) << pdfInfo(path).pageSize.toStdString();
        const PdfPage page = readPage(path, 1);
        const auto right = page.word("direita");
        const auto middle = page.word("meio");
        ASSERT_TRUE(right && middle);
        EXPECT_NEAR(right->xMax, pt(c.width - 10), 0.6);
        // The two margins are equal, so the middle of the band is also the middle of the paper.
        EXPECT_NEAR((middle->xMin + middle->xMax) / 2, pt(c.width / 2), 0.6);
    }
}

// Adds a master and a detail query to the fixture. build() arranges them as a report within a
// report, in which the detail's records depend on the current order.
class SubReportTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Through this link the detail takes :ID and :ITENS from the current master record; the
        // tests never set them.
        detail_.setDataSource(&source_);
    }

    // Orders and, per order, as many items as it says.
    void build(Report& r, const QString& orders) {
        // The rows are spliced in as SQL text. A cast in the first one, such as 1::numeric,
        // settles the type of the whole column.
        master_.sql() << "SELECT id, cliente, itens FROM (VALUES " + orders +
                             ") v(id, cliente, itens) ORDER BY id";
        // Product k of an order has the quantity 10 × k, so an order of three items adds up to 60.
        detail_.sql() << "SELECT k::numeric AS item, 'Produto-' || :ID || '.' || k AS produto, k * "
                         "10::numeric AS quantidade"
                      << "FROM generate_series(1, :ITENS::int) k ORDER BY k";
        r.dataSet = &master_;
        r.pageHeader().height = 10;
        r.pageHeader().addLabel("Pedidos", {0, 0, 40, 6});
        r.pageFooter().height = 8;
        r.pageFooter().addSystemValue(SystemKind::PageNofM, {0, 1, 60, 5});
        Band& d = r.detail();
        d.height = 14;
        d.addLabel("Pedido", {0, 0, 15, 5});
        d.addField(master_, "id", {15, 0, 10, 5});
        d.addField(master_, "cliente", {30, 0, 60, 5});
        // Placed 6 mm below the top of the band and 10 mm to the right. Boxes inside it are
        // measured from there, which is why its column edges are checked with one more 10.
        sub_ = &d.addSubReport(6, 10);
        // Designed at 8 mm, below the start of the sub-report, so it moves down by as much as the
        // sub-report takes.
        d.addLabel("Fim do pedido", {0, 8, 25, 5});
        d.addField(master_, "id", {25, 8, 10, 5});

        SubReport& s = *sub_;
        s.dataSet = &detail_;
        s.columnHeader().height = 6;
        boldLabel(s.columnHeader(), "Produto", {0, 0, 40, 5});
        boldLabel(s.columnHeader(), "Quantidade", {45, 0, 30, 5}, Align::Right);
        s.detail().height = 5;
        s.detail().addField(detail_, "produto", {0, 0, 40, 5});
        s.detail().addField(detail_, "quantidade", {45, 0, 30, 5}, Align::Right).displayFormat = "#,0";
        s.summary().height = 6;
        s.summary().addLabel("Total do pedido:", {0, 0, 40, 5});
        // Restarts with each run of the sub-report, without a resetGroup: orders of 1, 2 and 3
        // items end with 10, 30 and 60.
        s.summary().addAggregate(AggregateKind::Sum, "quantidade", {45, 0, 30, 5}).displayFormat = "#,0";
    }

    Query master_;
    Query detail_;
    DataSource source_{&master_};
    // Points into the report given to build(), so it may be used only while that report exists.
    SubReport* sub_ = nullptr;
};

TEST_F(SubReportTest, EachMasterRecordPrintsItsDetailsBetweenItsOwnLines) {
    Report r;
    build(r, "(1::numeric, 'Frigorifico-Norte', 1), (2, 'Mercado-Sul', 2), (3, 'Atacado-Leste', 3)");
    master_.open();
    detail_.open();
    // Moving the master must move the detail along. The next line confirms this before printing,
    // so that the same check afterwards means something.
    master_.setRecNo(2);
    ASSERT_EQ(detail_.fieldByName("produto").asString(), "Produto-2.1");

    const QString path = writePdf(r, "subrelatorio.pdf");
    ASSERT_EQ(pdfInfo(path).pages, 1);
    expectInOrder(readPage(path, 1).lines(),
                  {"Pedido 1 Frigorifico-Norte", "Produto Quantidade", "Produto-1.1 10",
                   "Total do pedido: 10", "Fim do pedido 1", "Pedido 2 Mercado-Sul", "Produto Quantidade",
                   "Produto-2.1 10", "Produto-2.2 20", "Total do pedido: 30", "Fim do pedido 2",
                   "Pedido 3 Atacado-Leste", "Produto-3.3 30", "Total do pedido: 60", "Fim do pedido 3"});
    // Master and detail are back where the screen had them.
    EXPECT_EQ(master_.recNo(), 2);
    EXPECT_EQ(detail_.fieldByName("produto").asString(), "Produto-2.1");
}

TEST_F(SubReportTest, AHiddenSubReportLeavesItsBandWhole) {
    Report r;
    build(r, "(1::numeric, 'Norte', 1), (2, 'Sul', 2)");
    // Called for each order before its band is laid out. The flag is set both ways, as a false
    // left from one record would also hide the sub-report of the next.
    r.detail().beforePrint = [this](Band&) { sub_->visible = master_.fieldByName("id").asInteger() != 2; };

    const QString path = writePdf(r, "oculto.pdf");
    const QStringList lines = readPage(path, 1).lines();
    expectInOrder(lines,
                  {"Pedido 1 Norte", "Produto-1.1 10", "Fim do pedido 1", "Pedido 2 Sul", "Fim do pedido 2"});
    EXPECT_EQ(lines.filter("Produto-2.").size(), 0);
    EXPECT_EQ(lines.filter("Total do pedido").size(), 1);
    // Closed before, opened by the report and left open on its first record.
    EXPECT_TRUE(master_.isActive());
}

TEST_F(SubReportTest, ASubReportOverPagesRepeatsItsColumnTitles) {
    Report r;
    // The first order is short enough for both to start on page 1, which then carries the titles
    // twice, once per order. Each later page repeats them once.
    build(r, "(1::numeric, 'Norte', 3), (2, 'Sul', 120)");
    const QString path = writePdf(r, "continua.pdf");
    const int pages = pdfInfo(path).pages;
    ASSERT_GE(pages, 3);
    QStringList products;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const PdfPage page = readPage(path, p);
        const auto titles = page.all("Quantidade");
        ASSERT_EQ(titles.size(), p == 1 ? 2u : 1u);
        std::optional<double> firstProduct;
        for (const Word& w : page.words)
            if (w.text.startsWith("Produto-2.")) {
                products << w.text;
                if (!firstProduct) firstProduct = w.yMin;
            }
        if (p > 1) {
            // A page after the first without a product would mean that titles were repeated over
            // nothing.
            ASSERT_TRUE(firstProduct);
            // Under the page header, the sub-report's titles, then its records.
            EXPECT_LT(page.word("Pedidos")->yMax, titles.front().yMin);
            EXPECT_LT(titles.front().yMax, *firstProduct);
            // Page margin, indent of the sub-report and right edge of the column: 10 + 10 + 45 +
            // 30 = 95 mm.
            EXPECT_NEAR(titles.front().xMax, pt(10 + 10 + 45 + 30), 0.6);
        }
        EXPECT_TRUE(page.text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages)));
    }
    ASSERT_EQ(products.size(), 120);
    EXPECT_EQ(products.front(), "Produto-2.1");
    EXPECT_EQ(products.back(), "Produto-2.120");
    const QStringList last = readPage(path, pages).lines();
    // 10 × (1 + ... + 120) = 72 600. The total and the order's closing line come after the last
    // product, on the same page.
    expectInOrder(last, {"Produto-2.120", "Total do pedido: 72.600", "Fim do pedido 2"});
}

TEST_F(ReportTest, TextWiderThanItsBoxIsCutUnlessItMayShrink) {
    const QString text = QStringLiteral("Frigorifico Central de Abate e Desossa");
    struct Case {
        bool autoShrink;
        bool whole;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.autoShrink ? "shrinks" : "cut");
        Report r;
        // The text needs more than these 35 mm in the default font.
        Label& l = r.title().addLabel(text, {20, 0, 35, 5});
        l.autoShrink = c.autoShrink;
        const QString path = writePdf(r, QStringLiteral("corte%1.pdf").arg(c.autoShrink));
        const PdfPage page = readPage(path, 1);
        QStringList printed;
        for (const Word& w : page.words) {
            printed << w.text;
            EXPECT_LE(w.xMax, pt(10 + 20 + 35) + 0.5) << w.text.toStdString();
        }
        const QString shown = printed.join(' ');
        // The whole text appears exactly in the case that may shrink. Cut, it must still be the
        // beginning of the text, and the minimum length keeps an empty box from passing as one.
        EXPECT_EQ(shown == text, c.whole) << shown.toStdString();
        EXPECT_TRUE(text.startsWith(shown)) << shown.toStdString();
        EXPECT_GT(shown.size(), 10);
    }
}

TEST_F(ReportTest, EmptyDataPrintsTheFrameAndZeroTotals) {
    Query q;
    // An open query without records is not the same as a report without a data set, whose detail
    // prints once.
    items(q, 0);
    Report r;
    buildListing(r, q);
    const QString path = writePdf(r, "vazio.pdf");
    ASSERT_EQ(pdfInfo(path).pages, 1);
    const QStringList lines = readPage(path, 1).lines();
    // Frame, column titles and summary still print, with a count of 0 and a sum of 0,00.
    expectInOrder(lines, {"Relação de Itens", "Código Descrição Quantidade", "0 Total geral: 0,00",
                          "Sistema de teste Emissão: 05/11/2025 14:30:00 Página 1 de 1"});
    EXPECT_EQ(lines.filter("Item-").size(), 0);
}

TEST_F(ReportTest, WithoutDataTheDetailPrintsOnce) {
    Report r;
    r.detail().height = 6;
    r.detail().addLabel("Uma vez", {0, 0, 40, 5});
    r.detail().addComputed([] { return QStringLiteral("calculado"); }, {50, 0, 40, 5});
    const QString path = writePdf(r, "sem_dados.pdf");
    const QStringList lines = readPage(path, 1).lines();
    ASSERT_EQ(lines, QStringList{"Uma vez calculado"});
}

TEST_F(ReportTest, ErrorsLeaveNoPagesAndNoFile) {
    Query q;
    items(q, 5);
    q.open();
    q.setRecNo(2);
    Report r;
    buildListing(r, q);
    // Adding the field raises nothing: the name is looked up when the pages are prepared, so the
    // error is expected from prepare().
    r.detail().addField(q, "inexistente", {140, 0, 20, 5});
    try {
        r.prepare();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Field 'inexistente' not found");
    }
    EXPECT_FALSE(r.isPrepared());
    // The position is restored after a failure as well.
    EXPECT_EQ(q.recNo(), 2);

    // A report that can be laid out, so that the errors below come from the folder and the page
    // number alone.
    Report ok;
    ok.title().addLabel("x", {0, 0, 10, 5});
    const QString missing = dir_.filePath("nada/x.pdf");
    try {
        ok.writePdf(missing);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
                      .arg(missing, dir_.filePath("nada")));
    }
    EXPECT_FALSE(QFile::exists(missing));

    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The numbers just outside the only page, one on each side.
    for (int page : {0, 2}) {
        try {
            ok.renderPage(page, painter, QRectF(0, 0, 10, 10));
            FAIL() << "no error for page " << page;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Page " + std::to_string(page) + " outside 1..1");
        }
    }
}

TEST_F(ReportTest, PrintingFollowsThePrintersPageRange) {
    Query q;
    items(q, 120);
    Report r;
    buildListing(r, q);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir_.filePath("impresso.pdf");
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // Pages 2 and 3 of the report become pages 1 and 2 of the file but keep their printed numbers:
    // the first one reads "Página 2 de 3".
    printer.setFromTo(2, 3);
    r.print(printer);
    const PdfInfo info = pdfInfo(path);
    EXPECT_EQ(info.pages, 2);
    EXPECT_TRUE(info.pageSize.startsWith("595 x 842")) << info.pageSize.toStdString();
    const PdfPage first = readPage(path, 1);
    EXPECT_TRUE(first.text.contains("Página 2 de 3"));
    ASSERT_TRUE(first.word("Item-049"));
    // The same places as in the PDF written directly.
    EXPECT_NEAR(first.word("Item-049")->xMin, pt(10 + 31), 0.6);
}

// Messages logged while it lives.
class LogCapture {
public:
    // Takes over the program's message handler and remembers the old one. Only one may live at a
    // time: a second would replace current_ and, when it ends, leave the first without messages.
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handle)) { current_ = this; }
    ~LogCapture() {
        // Cleared before the old handler returns, so that handle() cannot reach an object being
        // destroyed.
        current_ = nullptr;
        qInstallMessageHandler(previous_);
    }
    QStringList messages;

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        // Messages are kept here and not passed on, so they do not appear in the test's output.
        if (current_) current_->messages << message;
    }
    // Qt takes a plain function as handler, so the object it writes to has to be found through a
    // static member.
    static inline LogCapture* current_ = nullptr;
    QtMessageHandler previous_;
};

// Reports print Arial in the Liberation Sans the library carries: Arial's advance widths, here in
// 2048ths of the size, on every machine. The machine's own faces differ (DejaVu Sans, which
// fontconfig gives for Arial on a machine without Liberation: 1303, 569, 569 and 979).
TEST_F(ReportTest, TextIsMeasuredWithArialsWidthsWhateverFontsTheMachineHas) {
    struct Case {
        QString text;
        bool bold;
        bool named; // false: a font that names no family
        // Advance of one character: ten zeros at 10 points measure 10 × 1139 / 2048 × 10 = 55.6
        // points.
        int units;
    };
    const Case cases[] = {{"0000000000", false, true, 1139},
                          {"iiiiiiiiii", false, true, 455},
                          {"llllllllll", true, true, 569},
                          {"tttttttttt", true, true, 682},
                          {"00000", false, false, 1139}};
    Report r;
    r.title().height = 60;
    double top = 0;
    for (const Case& c : cases) {
        Label& l = r.title().addLabel(c.text, {20, top, 150, 8});
        // Replaced before size and weight are set, as the new font would wipe them out.
        if (!c.named) l.font = QFont();
        l.font.setPointSizeF(10);
        l.font.setBold(c.bold);
        top += 10;
    }
    // Either word fits the 20 mm (56.7 points) at this size, but not both together, so the text
    // breaks once and the distance between the two lines can be measured.
    Label& wrapped = r.title().addLabel("primeira segunda", {20, top, 20, 20});
    wrapped.font.setPointSizeF(10);
    wrapped.wordWrap = true;

    const QString path = writePdf(r, "larguras.pdf");
    const PdfPage page = readPage(path, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto word = page.word(c.text);
        ASSERT_TRUE(word);
        EXPECT_NEAR(word->xMin, pt(10 + 20), 0.05);
        const double width = c.text.size() * c.units / 2048.0 * 10;
        // A tolerance of 0.4 %, far below the 14 % by which the zeros of DejaVu Sans are wider.
        EXPECT_NEAR(word->xMax - word->xMin, width, width * 0.004);
    }
    // Lines 1.15 sizes apart (ascent, descent and gap: 2355/2048).
    const auto first = page.word("primeira"), second = page.word("segunda");
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(second->yMin - first->yMin, 2355 / 2048.0 * 10, 0.05);

    // The PDF carries the faces it prints in, and no other.
    std::set<QString> names;
    for (const PdfFont& f : pdfFonts(path)) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
        // A set, since only the names count, not how many font objects the PDF has.
        names.insert(f.name);
    }
    EXPECT_EQ(names, (std::set<QString>{"LiberationSans", "LiberationSans-Bold"}));

    // The faces laid out measure as the library's copies, every letter of Latin-1, also where the
    // machine has a Liberation Sans of its own, another version of which differs in places (the
    // bold middle dot of fonts-liberation 1.07).
    QString latin1;
    // Leaves out the control characters 0x7f to 0x9f, which have no letter to measure.
    for (char16_t c = 0x20; c <= 0xff; ++c)
        if (c < 0x7f || c >= 0xa0) latin1 += QChar(c);
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        QFile file(bold ? ":/report-fonts/LiberationSans-Bold.ttf"
                        : ":/report-fonts/LiberationSans-Regular.ttf");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Loaded straight from the library's resources, past the font database, and without
        // hinting, which could round the advances to whole pixels.
        const QRawFont carried(file.readAll(), 100, QFont::PreferNoHinting);
        QFont asked = defaultFont();
        asked.setBold(bold);
        // The face Qt really picks for the font that layouts use. It is brought to the same 100
        // pixels, or the figures could not be compared.
        QRawFont used = QRawFont::fromFont(platform::report::detail::layoutFont(asked));
        used.setPixelSize(100);
        EXPECT_EQ(used.familyName(), platform::report::detail::carriedFamily());
        EXPECT_DOUBLE_EQ(used.ascent(), carried.ascent());
        EXPECT_DOUBLE_EQ(used.descent(), carried.descent());
        EXPECT_DOUBLE_EQ(used.leading(), carried.leading());
        const auto usedAdvances = used.advancesForGlyphIndexes(used.glyphIndexesForString(latin1));
        const auto carriedAdvances = carried.advancesForGlyphIndexes(carried.glyphIndexesForString(latin1));
        // One glyph per character on both sides, which the index of the loop below relies on.
        ASSERT_EQ(usedAdvances.size(), latin1.size());
        ASSERT_EQ(carriedAdvances.size(), latin1.size());
        for (qsizetype i = 0; i < latin1.size(); ++i)
            EXPECT_NEAR(usedAdvances[i].x(), carriedAdvances[i].x(), 1e-3)
                << QString(latin1[i]).toStdString();
    }
    // In the run without the machine's fonts, the carried family is all there is (beside the
    // three generic names Qt always lists).
    if (qEnvironmentVariableIsSet("PCP_TEST_NO_SYSTEM_FONTS")) {
        QStringList families = QFontDatabase::families();
        families.removeIf(
            [](const QString& f) { return f == "Monospace" || f == "Sans Serif" || f == "Serif"; });
        EXPECT_EQ(families, QStringList{platform::report::detail::carriedFamily()});
    }
}

TEST_F(ReportTest, AFamilyTheMachineLacksPrintsInTheCarriedOneAndIsLoggedOnce) {
    LogCapture log;
    // Two reports in one capture: the message must appear once for both. The family's name must
    // not be used by another test, which could already have spent that one message.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Report r;
        r.title().height = 20;
        Label& missing = r.title().addLabel("0000000000", {0, 0, 100, 6});
        missing.font.setFamily("Fonte Inexistente");
        missing.font.setPointSizeF(10);
        // A label in the default font; both then share one face, so the PDF holds a single font.
        r.title().addLabel("Arial", {0, 8, 100, 6});
        const QString path = writePdf(r, QStringLiteral("ausente%1.pdf").arg(run));
        const PdfPage page = readPage(path, 1);
        const auto word = page.word("0000000000");
        ASSERT_TRUE(word);
        EXPECT_NEAR(word->xMax - word->xMin, 10 * 1139 / 2048.0 * 10, 0.25);
        const auto fonts = pdfFonts(path);
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].name, "LiberationSans");
    }
    EXPECT_EQ(log.messages,
              QStringList{"Report: the font family \"Fonte Inexistente\" is not on this machine; "
                          "reports print it in the library's Liberation Sans"});
}

TEST_F(ReportTest, AFamilyTheMachineHasPrintsInIt) {
    // Depends on the machine: in the run without system fonts the test is skipped.
    if (!QFontDatabase::hasFamily("DejaVu Sans")) GTEST_SKIP() << "this machine has no DejaVu Sans";
    LogCapture log;
    Report r;
    r.title().height = 10;
    Label& own = r.title().addLabel("0000000000", {0, 0, 100, 6});
    own.font.setFamily("DejaVu Sans");
    own.font.setPointSizeF(10);
    const QString path = writePdf(r, "dejavu.pdf");
    const auto word = readPage(path, 1).word("0000000000");
    ASSERT_TRUE(word);
    // 63.6 points, against 55.6 in the carried family, so the tolerance of 0.25 tells the two
    // faces apart.
    EXPECT_NEAR(word->xMax - word->xMin, 10 * 1303 / 2048.0 * 10, 0.25);
    const auto fonts = pdfFonts(path);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].name, "DejaVuSans");
    EXPECT_TRUE(fonts[0].embedded);
    EXPECT_EQ(log.messages,
              QStringList{"Report: the font family \"DejaVu Sans\" is this machine's; reports in "
                          "it are measured with this machine's copy"});
}

// Only reports pin their fonts: a screen shows the face fontconfig gives for the desktop's font.
TEST_F(ReportTest, ScreensKeepTheSystemsFont) {
    const Report started; // the engine's fonts are registered
    const QString desktop = QApplication::font().family();
    const QString fcMatch = QStandardPaths::findExecutable("fc-match");
    if (fcMatch.isEmpty()) GTEST_SKIP() << "no fc-match on this machine";
    // Asks fontconfig itself, outside Qt, which face it gives for the desktop's font; only the
    // first of its names is wanted.
    const QString system = run(fcMatch, {"-f", "%{family[0]}", desktop}).trimmed();
    if (system.isEmpty() || !QFontDatabase::hasFamily(system)) GTEST_SKIP() << "this machine has no fonts";
    QWidget screen;
    // QFontInfo tells the face in use, where QFont would only repeat the name asked for.
    EXPECT_EQ(QFontInfo(screen.font()).family(), system);
}

// Pixels darker than the paper inside a rectangle of the image.
int ink(const QImage& img, const QRect& r) {
    // The rectangle is clipped to the image, so callers may pass one that reaches beyond it. Grey
    // values from 160 up count as paper, which leaves out the faint edges of smoothed letters.
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (qGray(img.pixel(x, y)) < 160) ++n;
    return n;
}

// Right-most column holding ink inside the rectangle, -1 when none.
int rightmostInk(const QImage& img, const QRect& r) {
    // Goes from the right, so the first hit is the answer. Nothing is clipped here: the rectangle
    // must lie inside the image.
    for (int x = r.right(); x >= r.left(); --x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 160) return x;
    return -1;
}

TEST_F(ReportTest, PagesRenderAtAnyZoomWithTheSameLayout) {
    Report r;
    r.title().height = 40;
    Label& big = r.title().addLabel("MMMM", {40, 90, 60, 12});
    big.font.setPointSizeF(24);
    Label& number = r.title().addLabel("1.234.567,89", {40, 110, 60, 6}, Align::Right);
    number.font.setPointSizeF(10);

    for (double scale : {2.0, 4.0, 8.0}) {
        SCOPED_TRACE("pixels per mm " + std::to_string(scale));
        // Away from the corner, to show that a page is drawn where the target rectangle says and
        // not at the origin.
        const QPointF offset(25, 15);
        // Larger than the page by at least the offset on each side; at 2 pixels per mm it is 470
        // by 624.
        QImage img(int(210 * scale + 50), int(297 * scale + 30), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        r.renderPage(1, p, QRectF(offset, QSizeF(210 * scale, 297 * scale)));
        // Ends the painting before the pixels are read.
        p.end();
        // From millimetres on the paper to pixels of the image: at 2 pixels per mm, (50, 100)
        // becomes (125, 215).
        auto px = [&](double x, double y, double w, double h) {
            return QRectF(offset.x() + x * scale, offset.y() + y * scale, w * scale, h * scale).toRect();
        };
        // The label in its place (plus the page margins) and nothing above it.
        EXPECT_GT(ink(img, px(50, 100, 60, 12)), int(20 * scale * scale));
        EXPECT_EQ(ink(img, px(0, 0, 210, 95)), 0);
        EXPECT_EQ(ink(img, px(0, 130, 210, 160)), 0);
        // The number ends on the right edge of its box whatever the zoom.
        EXPECT_NEAR(rightmostInk(img, px(50, 120, 62, 6)), px(50, 120, 60, 6).right(), 0.6 * scale + 1);
    }
}

} // namespace
