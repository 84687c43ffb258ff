// The generated grid listing over real rows: where its columns land, how they align, the turn
// to landscape and the columns left out, the logo read once per report, the preview, and PDFs
// read back with poppler's pdftotext and pdfinfo as a reader would.
#include "framework/listing_report.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/page_viewer.h"
#include "platform/ui/data_grid.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::report;
using pcp::ListingGridKind;
using pcp::TF_Listagem5;
using pcp::TF_Relatorio_Default5;
using platform::ui::GridColumn;

// Kept outside the unnamed namespace so that googletest, which searches the namespace of QString,
// can find it and print readable text in a failed comparison.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString run(const QString& program, const QStringList& args) {
    // A tool that is missing, fails or runs over a minute ends the test with an exception carrying
    // its own error text. Without that, an empty output would look like an empty page.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + p.readAllStandardError()).toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page laid out as printed, with runs of spaces made one.
QString pageText(const QString& pdf, int page) {
    // First and last page are the same number, which limits the output to that page. Joined white
    // space lets a whole printed row be matched as one string, whatever the distance between its
    // columns.
    const QString text =
        run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    return text.simplified();
}

QString pdfInfo(const QString& pdf, const QString& key) {
    // With the multiline option ^ and $ stand for the ends of each line, so "Pages:   1" gives
    // "1". The key goes into the pattern as it is and must be a plain word; one that is not found
    // gives an empty string.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                QRegularExpression::MultilineOption);
    return re.match(run("pdfinfo", {pdf})).captured(1).trimmed();
}

int px(double mm) {
    // The engine keeps millimetres, so a place given in pixels comes back with a small remainder.
    // Rounding removes it and lets the tests compare whole pixels.
    return int(std::lround(TF_Relatorio_Default5::pixels(mm)));
}

// Each test builds a grid over the one open query q_ and makes its listing from that, so they
// share the rows and vary the columns.
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        host_ = pcp::test::connect();
        // There is a column for each kind of field whose alignment is tested. The last row has
        // nulls in most of them, so empty cells are printed as well.
        pcp::test::execSql(host_.get(), R"sql(
            DROP TABLE IF EXISTS lr_item;
            CREATE TABLE lr_item (codigo integer, descricao varchar(40), preco numeric(12,2),
                                  peso double precision, quantidade bigint, lote smallint,
                                  observacao text, validade timestamp(0), fabricacao date,
                                  ativo boolean, foto bytea);
            INSERT INTO lr_item VALUES
              (101, 'Picanha maturada', 89.9, 1.25, 40, 7, 'resfriada', '2024-03-20 08:00', '2024-03-01', true, NULL),
              (102, 'Alcatra', 54.5, 2.5, 12, 7, NULL, '2024-03-22 08:00', '2024-03-02', false, NULL),
              (103, 'Contrafilé', 61, 3, 8, 8, 'congelada', NULL, NULL, NULL, NULL);)sql");
        // The query uses the attached connection, so this has to come before it is opened;
        // TearDown() undoes the two in the opposite order.
        db_.attach(host_.get());
        q_.sql() << "SELECT * FROM lr_item ORDER BY codigo";
        q_.open();
    }
    void TearDown() override {
        q_.close();
        db_.detach();
    }

    // A grid over the query showing these columns.
    std::unique_ptr<platform::ui::DataGrid> grid(std::vector<GridColumn> columns) {
        // The grid points to q_ and does not own it. The caller keeps the grid, which must not be
        // used after the fixture has closed the query.
        auto g = std::make_unique<platform::ui::DataGrid>();
        // Columns first: widths the grid measured from rows would be kept over the given ones.
        g->setColumns(std::move(columns));
        g->setDataSet(&q_);
        return g;
    }
    static GridColumn column(const QString& field, const QString& title, int width, bool visible = true) {
        GridColumn c;
        c.fieldName = field;
        c.title = title;
        c.width = width;
        c.visible = visible;
        return c;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    static QStringList titles(const TF_Listagem5& listing) {
        QStringList out;
        for (const auto& c : listing.columns())
            out << c.title;
        return out;
    }

    // Declared so that the query is destroyed first, then the database and then the connection,
    // each before what it depends on. The folder goes last, with the files written into it.
    QTemporaryDir dir_;
    pcp::test::PgConnPtr host_;
    platform::db::Database db_{QStringLiteral("Data_Base")};
    platform::db::Query q_;
};

// The footer's moment and page number, in layout pixels.
std::vector<int> footerLefts(const TF_Relatorio_Default5& r) {
    // These four stand at the right side of the footer and move together when the page turns. The
    // system's name at the left is not among them.
    return {px(r.QRLabel3->left()), px(r.QRSysData1->left()), px(r.QRLabel4->left()),
            px(r.QRSysData2->left())};
}

// Checks the plain report that listings are built on, without data. The later tests take its
// footer as the measure for one that has moved or stayed.
TEST(ReportDefault, BaseDesign) {
    TF_Relatorio_Default5 r;
    EXPECT_EQ(r.pageSize.id(), QPageSize::A4);
    EXPECT_EQ(r.orientation, Orientation::Portrait);
    EXPECT_TRUE(r.pageHeaderOnFirstPage);
    EXPECT_TRUE(r.pageFooterOnLastPage);
    EXPECT_EQ(r.documentTitle, QString::fromUtf8("Visualização"));
    EXPECT_EQ(r.QRLabel1->text, QString::fromUtf8("Título do Relatório"));
    EXPECT_EQ(r.QRLabel1->alignment, Align::Right);
    EXPECT_TRUE(r.QRImage1->stretch);
    EXPECT_EQ(r.QRLabel2->text, " TELVA - Sistemas Corporativos");
    EXPECT_EQ(r.QRLabel3->text, QString::fromUtf8("Emissão:"));
    EXPECT_EQ(r.QRSysData1->which, SystemKind::PrintDateTime);
    EXPECT_EQ(r.QRLabel4->text, QString::fromUtf8("Página:"));
    EXPECT_EQ(r.QRSysData2->which, SystemKind::PageNumber);
    // Everything of the footer fits a portrait page.
    EXPECT_LE(r.QRSysData2->right(), r.bandWidth());
    // 96 pixels are one inch, or 25.4 mm, which is the scale used for every pixel figure in these
    // tests.
    EXPECT_NEAR(TF_Relatorio_Default5::mm(96), 25.4, 1e-12);
}

TEST_F(ListingTest, ColumnsInGridOrderTenPixelsApartFromOne) {
    // Widths wide enough for the rows: a narrower one would grow to fit them.
    auto g = grid({column("codigo", QString::fromUtf8("Código"), 80), column("descricao", "Produto", 140),
                   column("preco", QString::fromUtf8("Preço"), 60)});
    // An untouched report, to compare the footer with: on a portrait page the listing must leave
    // it where the design put it.
    const TF_Relatorio_Default5 plain;
    auto listing = TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, "Listagem Produtos");
    EXPECT_EQ(listing->QRLabel1->text, "Listagem Produtos");
    EXPECT_EQ(listing->dataSet, &q_);
    EXPECT_EQ(listing->columnHeader().background, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(listing->switchedToLandscape());
    EXPECT_EQ(listing->orientation, Orientation::Portrait);
    EXPECT_EQ(footerLefts(*listing), footerLefts(plain));

    struct Expected {
        const char* field;
        const char* title;
        int left, width;
    };
    // Each column starts where the last one ended plus 10: 1 + 80 + 10 = 91, then 91 + 140 + 10 =
    // 241.
    const Expected expected[] = {
        {"codigo", "Código", 1, 80}, {"descricao", "Produto", 91, 140}, {"preco", "Preço", 241, 60}};
    // The three sizes are checked before the loop reads by index. Every column must have one
    // caption in the header and one field in the detail band.
    ASSERT_EQ(listing->columns().size(), std::size(expected));
    ASSERT_EQ(listing->columnHeader().elements().size(), std::size(expected));
    ASSERT_EQ(listing->detail().elements().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = listing->columns()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.field);
        EXPECT_EQ(c.fieldName, e.field);
        EXPECT_EQ(c.title, QString::fromUtf8(e.title));
        EXPECT_EQ(c.left, e.left);
        EXPECT_EQ(c.width, e.width);
        // The elements themselves, in the engine's millimetres.
        EXPECT_EQ(c.caption->text, QString::fromUtf8(e.title));
        EXPECT_TRUE(c.caption->font.bold());
        EXPECT_FALSE(c.caption->background.isValid()) << "transparent";
        EXPECT_FALSE(c.caption->wordWrap || c.caption->autoShrink);
        EXPECT_EQ(px(c.caption->left()), e.left);
        EXPECT_EQ(px(c.caption->geometry.width()), e.width);
        EXPECT_EQ(c.data->fieldName, e.field);
        EXPECT_EQ(c.data->dataSet, &q_);
        EXPECT_FALSE(c.data->wordWrap || c.data->autoShrink);
        // Compared in millimetres without rounding, because a caption and its data must start and
        // end at exactly the same place.
        EXPECT_EQ(c.data->geometry.left(), c.caption->geometry.left());
        EXPECT_EQ(c.data->geometry.width(), c.caption->geometry.width());
    }
}

TEST_F(ListingTest, AlignmentByFieldTypeAndGridKind) {
    struct Case {
        const char* field;
        Align dataGrid;
        Align toolkit;
    };
    // For a DataGrid numbers go right and everything else left. The other two kinds also put text
    // and dates at the right, which leaves the boolean and the binary column at the left.
    const Case cases[] = {
        {"codigo", Align::Right, Align::Right},     {"lote", Align::Right, Align::Right},
        {"quantidade", Align::Right, Align::Right}, {"preco", Align::Right, Align::Right},
        {"peso", Align::Right, Align::Right},       {"descricao", Align::Left, Align::Right},
        {"observacao", Align::Left, Align::Right},  {"validade", Align::Left, Align::Right},
        {"fabricacao", Align::Left, Align::Right},  {"ativo", Align::Left, Align::Left},
        {"foto", Align::Left, Align::Left},
    };
    std::vector<GridColumn> columns;
    // At 40 pixels the eleven columns end at 1 + 11 × 40 + 10 × 10 = 541. Rows that need more room
    // widen them, so the size check below also shows that none was left out for lack of space.
    for (const Case& c : cases)
        columns.push_back(column(c.field, c.field, 40));
    auto g = grid(columns);
    for (ListingGridKind kind :
         {ListingGridKind::DataGrid, ListingGridKind::TableView, ListingGridKind::BandedView}) {
        auto listing = TF_Listagem5::fromGrid(*g, kind, "Listagem");
        ASSERT_EQ(listing->columns().size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            // TableView and BandedView share one expectation, and the caption must follow its
            // data, or headings would stand apart from their figures.
            const Align expected = kind == ListingGridKind::DataGrid ? c.dataGrid : c.toolkit;
            const auto& col = listing->columns()[i];
            EXPECT_EQ(col.alignment, expected) << c.field << " kind " << int(kind);
            EXPECT_EQ(col.caption->alignment, expected) << c.field;
            EXPECT_EQ(col.data->alignment, expected) << c.field;
        }
    }
}

TEST_F(ListingTest, TooWideTurnsLandscapeMovesTheFooterAndLeavesOutWhatStillDoesNotFit) {
    // 1..301, 311..611, then 621..1121 beyond portrait (718) and landscape (1047): left out;
    // the last one goes where the left-out one would have started, and fits.
    auto g = grid({column("codigo", "Coluna A", 300), column("descricao", "Coluna B", 300),
                   column("observacao", "Coluna C", 500), column("preco", "Coluna D", 100)});
    const TF_Relatorio_Default5 plain;
    auto listing = TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, "Listagem Larga");
    EXPECT_TRUE(listing->switchedToLandscape());
    EXPECT_EQ(listing->orientation, Orientation::Landscape);
    // An A4 page is 87 mm wider on its side, which is 328.8 pixels, and the footer moves by the
    // whole 328. The right end of the page number is checked afterwards, so the move must not push
    // it off the band.
    std::vector<int> moved = footerLefts(plain);
    for (int& left : moved)
        left += 328;
    EXPECT_EQ(footerLefts(*listing), moved);
    EXPECT_EQ(px(listing->QRLabel2->left()), px(plain.QRLabel2->left())) << "the system's name stays";
    EXPECT_LE(listing->QRSysData2->right(), listing->bandWidth());

    EXPECT_EQ(titles(*listing), QStringList({"Coluna A", "Coluna B", "Coluna D"}));
    ASSERT_EQ(listing->columns().size(), 3u);
    // The column left out takes up no room: the next one starts at 621, the place it would have
    // had, and ends at 721. That is still too wide for portrait but fits in landscape.
    EXPECT_EQ(listing->columns()[2].left, 621);
    EXPECT_EQ(listing->columnHeader().elements().size(), 3u);
    EXPECT_EQ(listing->detail().elements().size(), 3u);

    const QString pdf = path("larga.pdf");
    listing->writePdf(pdf);
    // The turn has to reach the file too: A4 is 595 by 842 points upright, and here the longer
    // side comes first.
    EXPECT_EQ(pdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
    const QString text = pageText(pdf, 1);
    for (const char* shown : {"Coluna A", "Coluna B", "Coluna D", "Picanha maturada", "89,9", "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // Neither the heading nor the values may appear; "resfriada" is a value of the column left
    // out.
    EXPECT_FALSE(text.contains("Coluna C"));
    EXPECT_FALSE(text.contains("resfriada"));
}

TEST_F(ListingTest, PageEdgesDecideOrientationAndWhatIsKept) {
    // One column from 1: its right edge against 718.1 (portrait) and 1046.9 (landscape).
    struct Case {
        int width;
        bool landscape;
        bool kept;
    };
    // The right edge is 1 plus the width. 717 ends at 718 and fits portrait, 718 ends at 719 and
    // turns the page, 1045 ends at 1046 and still fits, 1046 ends at 1047 and is left out. In the
    // last case the page stays turned although nothing is left to print.
    const Case cases[] = {{717, false, true}, {718, true, true}, {1045, true, true}, {1046, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto g = grid({column("descricao", "Produto", c.width)});
        auto listing = TF_Listagem5::fromGrid(*g, ListingGridKind::TableView, "Listagem");
        EXPECT_EQ(listing->switchedToLandscape(), c.landscape);
        EXPECT_EQ(listing->columns().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(listing->detail().elements().size(), c.kept ? 1u : 0u);
    }
}

TEST_F(ListingTest, BandedViewListsOnlyVisibleColumns) {
    auto g = grid({column("codigo", QString::fromUtf8("Código"), 80), column("lote", "Lote", 50, false),
                   column("descricao", "Produto", 120)});
    struct Case {
        ListingGridKind kind;
        QStringList titles;
        int lastLeft;
    };
    // With all three columns Produto starts at 1 + 80 + 10 + 50 + 10 = 151. Without Lote it moves
    // up to 1 + 80 + 10 = 91, so a column left out leaves no gap.
    const Case cases[] = {{ListingGridKind::DataGrid, {"Código", "Lote", "Produto"}, 151},
                          {ListingGridKind::TableView, {"Código", "Lote", "Produto"}, 151},
                          {ListingGridKind::BandedView, {"Código", "Produto"}, 91}};
    for (const Case& c : cases) {
        auto listing = TF_Listagem5::fromGrid(*g, c.kind, "Listagem");
        EXPECT_EQ(titles(*listing), c.titles) << int(c.kind);
        EXPECT_EQ(listing->columns().back().left, c.lastLeft) << int(c.kind);
    }
    // Hiding a column on the grid itself, or the band it is under, counts the same.
    g->setColumnHidden(QStringLiteral("codigo"), true);
    EXPECT_EQ(titles(*TF_Listagem5::fromGrid(*g, ListingGridKind::BandedView, "Listagem")),
              QStringList{"Produto"});
    // Qt gives a hidden section the size 0, so the listing must get the width from elsewhere to
    // print this column at 80.
    EXPECT_EQ(TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, "Listagem")->columns().front().width, 80)
        << "a hidden column keeps its width";
    // Shown again first, so that the next result comes from the bands alone.
    g->setColumnHidden(QStringLiteral("codigo"), false);
    g->setBands({{"Item", {"codigo"}}, {"Descrição", {"descricao"}}});
    // Band 1 is the second one, "Descrição", and takes the product column with it. Lote is in no
    // band and was invisible from the start, which leaves Código.
    g->setBandVisible(1, false);
    EXPECT_EQ(titles(*TF_Listagem5::fromGrid(*g, ListingGridKind::BandedView, "Listagem")),
              QStringList{QString::fromUtf8("Código")});
}

class LogoTest : public ListingTest {
protected:
    // The grid is gone when this returns, so the report must work from its own columns and the
    // query. The counter is held by reference and has to outlive the report.
    std::unique_ptr<TF_Listagem5> listing(int& loads, const QImage& logo) {
        auto g = grid({column("codigo", QString::fromUtf8("Código"), 80)});
        auto l = TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, "Listagem");
        l->logoLoader = [&loads, logo] {
            ++loads;
            return logo;
        };
        // Several pages: the header asks for the logo on each.
        l->detail().height = 100;
        return l;
    }
    static QImage red() {
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
};

TEST_F(LogoTest, ReadOnceForTheReportAndStretchedOverItsPlace) {
    int loads = 0;
    auto first = listing(loads, red());
    // Counting the pages lays the report out, and the logo is read during that. With one page
    // alone, a single load would not show that the picture is kept for the next.
    ASSERT_GE(first->pageCount(), 2);
    EXPECT_EQ(loads, 1);
    // A second layout and the writing of a file must use the picture already read.
    first->prepare();
    first->writePdf(path("logo.pdf"));
    EXPECT_EQ(loads, 1) << "once per report, not per page or per run";
    EXPECT_TRUE(first->logoLoaded());

    // Drawn over the whole of its place on a page of 96 dots per inch.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // The second page is drawn, so the logo must be there as well and not just on the page
        // that read it.
        first->renderPage(2, painter, QRectF(0, 0, page.width(), page.height()));
    }
    // The element's place is counted from the margins and the image from the edge of the paper, so
    // the margins are added before looking up the pixel.
    const QRectF logo = first->QRImage1->geometry.translated(first->margins.left(), first->margins.top());
    // A point nine tenths of the way across and down has to be red, so the small picture must
    // cover its place almost to the far corner.
    const QPointF inside = logo.topLeft() + QPointF(logo.width() * 0.9, logo.height() * 0.9);
    EXPECT_EQ(
        page.pixelColor(TF_Relatorio_Default5::pixels(inside.x()), TF_Relatorio_Default5::pixels(inside.y())),
        QColor(Qt::red));

    // A separate counter shows that the second report calls its own loader and does not take the
    // picture from the first.
    int otherLoads = 0;
    auto second = listing(otherLoads, red());
    second->pageCount();
    EXPECT_EQ(otherLoads, 1) << "each report reads its own";
}

TEST_F(LogoTest, AFailingOrDisabledLogoLeavesItEmptyWithoutAMessage) {
    pcp::test::ScriptedMessages messages; // any message fails the test
    int loads = 0;
    auto failing = listing(loads, {});
    // The loader is replaced before the pages are counted, as the first layout is what calls it.
    // It counts before it throws, so a second attempt would be seen.
    failing->logoLoader = [&loads]() -> QImage {
        ++loads;
        throw std::runtime_error("sem logotipo");
    };
    // The report still gets its pages: a logo that cannot be read costs the picture and nothing
    // else.
    EXPECT_GE(failing->pageCount(), 2);
    EXPECT_EQ(loads, 1) << "not tried again on the next pages";
    EXPECT_TRUE(failing->QRImage1->image.isNull());

    int disabledLoads = 0;
    auto disabled = listing(disabledLoads, red());
    // Hidden before the first layout, the image is not needed, so its loader must not be called at
    // all.
    disabled->QRImage1->visible = false;
    disabled->pageCount();
    EXPECT_EQ(disabledLoads, 0);
    EXPECT_FALSE(disabled->logoLoaded());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ListingTest, PdfShowsTitleCaptionsRowsAndFooter) {
    auto g = grid({column("codigo", QString::fromUtf8("Código"), 60), column("descricao", "Produto", 160),
                   column("preco", QString::fromUtf8("Preço"), 70), column("validade", "Validade", 130)});
    auto listing =
        TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, QString::fromUtf8("Listagem Programação"));
    // An empty picture leaves the title as the first thing on the page and keeps the test away
    // from any real logo.
    listing->logoLoader = [] { return QImage(); };
    // The moment of printing is fixed so the footer can be compared to the second; otherwise it
    // would change with each run.
    listing->printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QString pdf = path("listagem.pdf");
    listing->writePdf(pdf);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(pdfInfo(pdf, "Title"), QString::fromUtf8("Visualização"));
    const QString text = pageText(pdf, 1);
    // The numbers show their decimals with a comma and without closing zeros, so 54.5 is "54,5"
    // and 61 stays "61" in a column with two decimals. The last row stops after its price because
    // its date is null.
    const char* inOrder[] = {"Listagem Programação",
                             "Código Produto Preço Validade",
                             "101 Picanha maturada 89,9 20/03/2024 08:00:00",
                             "102 Alcatra 54,5 22/03/2024 08:00:00",
                             "103 Contrafilé 61",
                             "TELVA - Sistemas Corporativos Emissão: 05/03/2024 14:07:09 Página: 1"};
    // Each search starts where the last text was found, so the texts must come in this order and
    // not just somewhere on the page.
    qsizetype at = 0;
    for (const char* expected : inOrder) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << "\n" << text.toStdString();
        at = found;
    }
    // Printing walks through all the rows of the query the grid is showing and has to put it back
    // on the row it was on.
    EXPECT_EQ(q_.recNo(), 1) << "the grid's row stays";
}

TEST_F(ListingTest, ManyRowsRunOverPagesWithHeadingsAndNumbersOnEach) {
    // The codes start at 1001, so the condition on codigo keeps out the three rows of the fixture
    // and a row's code can be checked against its number.
    pcp::test::execSql(host_.get(), "INSERT INTO lr_item (codigo, descricao) "
                                    "SELECT 1000 + n, 'Item ' || n FROM generate_series(1, 150) n");
    // The query is closed before its text is changed, and the old lines are cleared because <<
    // adds to them.
    q_.close();
    q_.sql().clear();
    q_.sql() << "SELECT codigo, descricao FROM lr_item WHERE codigo > 1000 ORDER BY codigo";
    q_.open();
    auto g = grid({column("codigo", QString::fromUtf8("Código"), 60), column("descricao", "Produto", 160)});
    auto listing = TF_Listagem5::fromGrid(*g, ListingGridKind::TableView, "Listagem Itens");
    listing->logoLoader = [] { return QImage(); };
    const QString pdf = path("itens.pdf");
    listing->writePdf(pdf);
    const int pages = listing->pageCount();
    // Three pages give at least one with a page both before and after it, where a lost or repeated
    // row would show at either end.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), QString::number(pages));
    // Kept across the pages, so the first row of a page must carry on from the last row of the one
    // before.
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(pdf, page);
        SCOPED_TRACE(page);
        // The title is the first text of the page and the number the last, so nothing of the rows
        // may run over the header or the footer.
        EXPECT_TRUE(text.startsWith("Listagem Itens")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("Código Produto")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("Página: %1").arg(page))) << text.toStdString();
        // The rows continue where the page before stopped, each once.
        static const QRegularExpression row(QStringLiteral("\\b(\\d{4}) Item (\\d+)\\b"));
        // Both numbers of a row are checked: the one in its text against the running count and its
        // code against 1000 more, as in "1001 Item 1".
        for (auto it = row.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            EXPECT_EQ(m.captured(2).toInt(), next);
            EXPECT_EQ(m.captured(1).toInt(), 1000 + next);
            ++next;
        }
    }
    // After 150 rows the count stands at 151. Without this check, rows missing at the end would go
    // unnoticed, since the loop looks at what it finds.
    EXPECT_EQ(next, 151);
}

TEST_F(ListingTest, EmptyDataSetStillPrintsItsPage) {
    q_.close();
    q_.sql().clear();
    // The condition is false for every row, so the query opens with its fields and no records. One
    // page with title, headings and footer is still expected.
    q_.sql() << "SELECT codigo, descricao FROM lr_item WHERE 1 = 0";
    q_.open();
    auto g = grid({column("codigo", QString::fromUtf8("Código"), 60), column("descricao", "Produto", 160)});
    auto listing = TF_Listagem5::fromGrid(*g, ListingGridKind::DataGrid, "Listagem Vazia");
    listing->logoLoader = [] { return QImage(); };
    const QString pdf = path("vazia.pdf");
    listing->writePdf(pdf);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    const QString text = pageText(pdf, 1);
    for (const char* shown : {"Listagem Vazia", "Código Produto", "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << text.toStdString();
}

class PreviewTest : public ListingTest {
protected:
    std::unique_ptr<TF_Listagem5> listing() {
        // The grid is kept in the fixture for as long as the test runs, as a screen would keep it
        // while its preview is open.
        grid_ =
            grid({column("codigo", QString::fromUtf8("Código"), 60), column("descricao", "Produto", 160)});
        auto l = TF_Listagem5::fromGrid(*grid_, ListingGridKind::DataGrid, "Listagem Produtos");
        l->logoLoader = [] { return QImage(); };
        return l;
    }
    // Shows the preview and clicks "Salvar &PDF" in it.
    void saveFromPreview(TF_Listagem5& l, const std::function<int(QFileDialog&)>& inDialog) {
        // Two dialogs open one inside the other: the click here raises the file dialog before this
        // function returns. The second expectation is therefore queued before the preview is
        // shown, and the two are used in this order.
        modal_.expect([](QDialog& d) {
            auto* save = d.findChild<QToolButton*>("B_SalvaPDF");
            // The failure is recorded and the click skipped, because a fatal assertion cannot be
            // used in a function that returns a value.
            EXPECT_NE(save, nullptr);
            if (save) save->click();
            return int(QDialog::Rejected);
        });
        // The file dialog is checked by the cast, which throws for any other one. The caller's
        // function says which file is chosen and how the dialog ends.
        modal_.expect([inDialog](QDialog& d) { return inDialog(dynamic_cast<QFileDialog&>(d)); });
        l.preview(nullptr);
    }
    std::unique_ptr<platform::ui::DataGrid> grid_;
    pcp::test::ScriptedModal modal_;
    pcp::test::ScriptedMessages messages_;
};

TEST_F(PreviewTest, OpensMaximisedOnTheWholePage) {
    auto l = listing();
    modal_.expect([&](QDialog& d) {
        auto& preview = dynamic_cast<pcp::TF_Preview&>(d);
        EXPECT_EQ(preview.windowTitle(), QString::fromUtf8("Visualização"));
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), QString::fromUtf8("Página Inteira"));
        EXPECT_EQ(preview.ppViewer1->zoomMode(), PageViewer::ZoomMode::WholePage);
        // The viewer works on the report it was opened for and not on a copy, so what is saved
        // from it is what was laid out here.
        EXPECT_EQ(preview.ppViewer1->report(), l.get());
        auto* save = preview.findChild<QToolButton*>("B_SalvaPDF");
        EXPECT_NE(save, nullptr);
        if (save) {
            EXPECT_EQ(save->text(), "Salvar &PDF");
            EXPECT_EQ(save->toolTip(), QString::fromUtf8("Salvar o relatório em arquivo PDF"));
        }
        // The dialog is ended from here; nothing is saved, so this test needs no file.
        return int(QDialog::Rejected);
    });
    l->preview(nullptr);
}

TEST_F(PreviewTest, SavesThePagesAsPdf) {
    auto l = listing();
    // The name has no suffix on purpose: the dialog has to add it, and the file is then looked for
    // with ".pdf".
    const QString pdf = path("salvo");
    saveFromPreview(*l, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Salvar relatório em PDF"));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Arquivo PDF (*.pdf)"});
        dialog.selectFile(pdf);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(pageText(pdf + ".pdf", 1).contains("Listagem Produtos")) << "the suffix comes by default";
}

TEST_F(PreviewTest, ASaveThatFailsSaysWhyAndWritesNothing) {
    auto l = listing();
    // The folder "falta" is not created in the temporary folder, so the file has nowhere to go.
    // The message must name both the file and the missing folder.
    const QString pdf = path("falta/salvo.pdf");
    messages_.expect(platform::ui::MessageKind::Error,
                     QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
                         .arg(pdf, path("falta")));
    saveFromPreview(*l, [&](QFileDialog& dialog) {
        // The user accepts the dialog as usual; the refusal comes afterwards, when the file is to
        // be written.
        dialog.selectFile(pdf);
        return int(QDialog::Accepted);
    });
    // The missing folder must not be created to make the save succeed, and no part of a file may
    // be left behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
