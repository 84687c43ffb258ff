#pragma once
// Banded reports drawn with QPainter: a page set-up, bands of elements placed in millimetres,
// a data set walked record by record, groups, sub-reports and page numbering. A report is laid
// out once into pages (so the page count is known before anything is drawn) and then rendered
// to a PDF, a printer or the screen, all from the same layout.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;

namespace platform::db {
class Query;
}

namespace platform::report {

class Band;
class Group;
class ReportBody;
class Report;
class SubReport;

enum class Align { Left, Center, Right };
enum class Orientation { Portrait, Landscape };

// A failure to produce the output, with a message for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The font elements start with: Arial at 8 points. Sizes are always in points. Reports print
// Arial in the Liberation Sans the library carries (Arial's widths), so a report lays out alike
// on every machine; a text given another family prints in it where the machine has it, else in
// the carried family. Screens keep the system's font.
QFont defaultFont();

// ---------------------------------------------------------------------------------------------
// Elements. Geometry is in millimetres from the top-left corner of the band.

class Element {
public:
    enum class Kind { Label, DataField, SystemValue, Computed, Aggregate, Shape, Image, CheckBox };
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    virtual Kind kind() const = 0;
    Band& band() const { return *band_; }

    QRectF geometry;
    bool visible = true;

    double left() const { return geometry.left(); }
    double right() const { return geometry.right(); }

protected:
    Element(Band& band, const QRectF& geometry);

private:
    Band* band_;
};

// Text on one line, cut at the width; with wordWrap it breaks into lines at the width and the
// band grows to hold them (elements below it move down by as much).
class TextElement : public Element {
public:
    QFont font;
    Align alignment = Align::Left;
    bool wordWrap = false;
    // Makes the font smaller, down to 4 points, until the text fits on one line.
    bool autoShrink = false;
    QColor color{Qt::black};
    // Filled behind the text when valid.
    QColor background;

protected:
    TextElement(Band& band, const QRectF& geometry, Align alignment);
};

class Label : public TextElement {
public:
    Label(Band& band, const QString& text, const QRectF& geometry, Align alignment);
    Kind kind() const override { return Kind::Label; }
    QString text;
};

// A field of a data set at its current record, as Field::displayText shows it; displayFormat,
// when set, replaces the field's own format (number or date mask).
class DataField : public TextElement {
public:
    DataField(Band& band, db::Query& dataSet, const QString& fieldName, const QRectF& geometry,
              Align alignment);
    Kind kind() const override { return Kind::DataField; }
    db::Query* dataSet;
    QString fieldName;
    QString displayFormat;
};

enum class SystemKind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };

// A value the report knows while printing. `format` is "%1" for the page number and the page
// count, "Página %1 de %2" for PageNofM, and a date mask for the others ("dd/mm/yyyy",
// "hh:nn:ss", "dd/mm/yyyy hh:nn:ss"); assign another to change the wording.
class SystemValue : public TextElement {
public:
    SystemValue(Band& band, SystemKind which, const QRectF& geometry, Align alignment);
    Kind kind() const override { return Kind::SystemValue; }
    SystemKind which;
    QString format;
};

// Text computed when the band prints.
class ComputedText : public TextElement {
public:
    ComputedText(Band& band, std::function<QString()> compute, const QRectF& geometry, Align alignment);
    Kind kind() const override { return Kind::Computed; }
    std::function<QString()> compute;
};

enum class AggregateKind { Count, Sum, Minimum, Maximum, Average };

// A count or a sum (...) of a field over the records printed so far in the data set of the band's
// report or sub-report, started again when `resetGroup` starts a new group (null: once per run
// of the report or sub-report). Count counts records; the others skip nulls. Shown through
// `displayFormat` (a number mask; empty shows the plain number). With no value to show
// (a minimum of no records) it prints nothing.
class Aggregate : public TextElement {
public:
    Aggregate(Band& band, AggregateKind which, const QString& fieldName, const QRectF& geometry,
              Align alignment);
    Kind kind() const override { return Kind::Aggregate; }
    AggregateKind which;
    QString fieldName;
    // Used instead of the field when set.
    std::function<QVariant()> expression;
    Group* resetGroup = nullptr;
    QString displayFormat;
};

// A horizontal line along the top of its geometry, a vertical line along its left side, or a
// rectangle. stretchWithBand makes it as much taller as the band grew.
class Shape : public Element {
public:
    enum class Form { HorizontalLine, VerticalLine, Rectangle };
    Shape(Band& band, Form form, const QRectF& geometry);
    Kind kind() const override { return Kind::Shape; }
    Form form;
    double penWidth = 0.25; // millimetres
    QColor color{Qt::black};
    QColor fill; // rectangles only, when valid
    bool stretchWithBand = false;
};

class ImageElement : public Element {
public:
    ImageElement(Band& band, const QImage& image, const QRectF& geometry);
    Kind kind() const override { return Kind::Image; }
    QImage image;
    // Stretched over the whole geometry, or at its own size (dots per metre of the image) from
    // the top-left corner, cut at the geometry.
    bool stretch = true;
    // With stretch, keeps the proportions and centres the picture in the geometry.
    bool keepAspectRatio = false;
};

// A box, ticked when the field's value is true (non-zero numbers count as true).
class CheckBox : public Element {
public:
    CheckBox(Band& band, db::Query& dataSet, const QString& fieldName, const QRectF& geometry);
    Kind kind() const override { return Kind::CheckBox; }
    db::Query* dataSet;
    QString fieldName;
};

// ---------------------------------------------------------------------------------------------
// Bands.

class Band {
public:
    enum class Kind {
        PageHeader,
        Title,
        ColumnHeader,
        Detail,
        GroupHeader,
        GroupFooter,
        Summary,
        PageFooter
    };
    Band(ReportBody& owner, Kind kind, double height);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Kind kind() const { return kind_; }
    ReportBody& owner() const { return *owner_; }

    // Millimetres; the printed height grows with word-wrapped text and sub-reports.
    double height;
    bool visible = true;
    // Filled behind the band's elements, over the printable width, when valid.
    QColor background;
    // Runs before the band is measured, each time it prints: the place to hide it, or to
    // change texts and visibility of its elements and sub-reports.
    std::function<void(Band&)> beforePrint;

    Label& addLabel(const QString& text, const QRectF& geometry, Align alignment = Align::Left);
    DataField& addField(db::Query& dataSet, const QString& fieldName, const QRectF& geometry,
                        Align alignment = Align::Left);
    SystemValue& addSystemValue(SystemKind which, const QRectF& geometry, Align alignment = Align::Left);
    ComputedText& addComputed(std::function<QString()> compute, const QRectF& geometry,
                              Align alignment = Align::Left);
    Aggregate& addAggregate(AggregateKind which, const QString& fieldName, const QRectF& geometry,
                            Align alignment = Align::Right);
    Shape& addHorizontalLine(double left, double top, double width);
    Shape& addVerticalLine(double left, double top, double height);
    Shape& addRectangle(const QRectF& geometry);
    ImageElement& addImage(const QImage& image, const QRectF& geometry);
    CheckBox& addCheckBox(db::Query& dataSet, const QString& fieldName, const QRectF& geometry);
    // A sub-report printed at `top` mm into the band, `left` mm from the band's left edge: the
    // band's elements above `top` print first, then the sub-report with all its records (over
    // as many pages as it needs), then the elements from `top` down, moved below it.
    SubReport& addSubReport(double top, double left = 0);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    const std::vector<std::unique_ptr<SubReport>>& subReports() const { return subReports_; }
    // Takes the element out of the band and destroys it.
    void remove(Element& element);
    // Right edge of the right-most element, 0 when the band has none.
    double contentRight() const;

private:
    template <class T, class... A> T& add(A&&... args);
    ReportBody* owner_;
    Kind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<SubReport>> subReports_;
};

// Records with the same key print together, between the group's header and footer. Groups of a
// report nest in the order they were added, the first outermost.
class Group {
public:
    Group(ReportBody& owner, std::function<QVariant()> key);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    Band& header() { return header_; }
    Band& footer() { return footer_; }
    // Each group after the first starts on a new page.
    bool newPage = false;
    std::function<QVariant()> key;

private:
    Band header_;
    Band footer_;
};

// What a report and a sub-report have in common: their data set and the bands printed once per
// run (title, column header, summary), per record (detail) and per group.
class ReportBody {
public:
    ReportBody();
    virtual ~ReportBody();
    ReportBody(const ReportBody&) = delete;
    ReportBody& operator=(const ReportBody&) = delete;

    // The records to print, walked from the first to the last; without one the detail band
    // prints once. A closed query is opened; an open one is left on the record it was on.
    db::Query* dataSet = nullptr;

    Band& title() { return title_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }

    // Grouped by a field of the data set (compared by value) or by any expression.
    Group& addGroup(const QString& fieldName);
    Group& addGroup(std::function<QVariant()> key);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Runs before each run of this report or sub-report, before its title.
    std::function<void()> beforePrint;

private:
    Band title_;
    Band columnHeader_;
    Band detail_;
    Band summary_;
    std::vector<std::unique_ptr<Group>> groups_;
};

// A report inside a band of another, run once each time that band prints (for example once per
// master record, over a detail query linked to the master through a DataSource). Its column
// header prints at its start and again at the top of each page it continues on.
class SubReport : public ReportBody {
public:
    SubReport(Band& parent, double top, double left);
    Band& parent() const { return *parent_; }
    double top;
    double left;
    bool visible = true;

private:
    Band* parent_;
};

// ---------------------------------------------------------------------------------------------

class Report : public ReportBody {
public:
    Report();
    ~Report() override;

    QPageSize pageSize{QPageSize::A4};
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // millimetres
    // PDF metadata and the printer's document name.
    QString documentTitle;
    QString creator;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    // The moment the print date and time show; when invalid, the moment prepare() starts.
    QDateTime printDateTime;
    // Runs at the start of each prepare(), before anything is laid out.
    std::function<void(Report&)> beforePrint;

    // Printed at the top of every page (the title comes after it on the first page) and at the
    // bottom of every page, whatever the page holds.
    Band& pageHeader() { return pageHeader_; }
    Band& pageFooter() { return pageFooter_; }

    // The page in millimetres, turned for landscape.
    QSizeF pageSizeMm() const;
    // The printable width between the side margins.
    double bandWidth() const;

    // Lays the report out into pages, walking the data. pageCount, renderPage, writePdf and
    // print do it the first time they need it; call it again after changing the report or its
    // data. Throws what the data or a handler throws, leaving no pages.
    void prepare();
    bool isPrepared() const;
    // The page being laid out (1-based), for computed texts; the page count once prepared.
    int currentPage() const;

    int pageCount();
    // Draws page `page` (1-based) scaled into `target` (device coordinates of the painter).
    // Throws std::out_of_range outside 1..pageCount().
    void renderPage(int page, QPainter& painter, const QRectF& target);
    // Writes every page to a PDF file, replacing it only when the whole file was written.
    // Throws ReportError "Não foi possível gravar o arquivo "<path>": <reason>.".
    void writePdf(const QString& path);
    // Prints to the printer in its page range (all pages when none is set), on the report's
    // paper and orientation. Throws ReportError "Não foi possível imprimir em "<printer>"."
    // when the printer cannot start.
    void print(QPrinter& printer);

    struct Layout;

private:
    Band pageHeader_;
    Band pageFooter_;
    std::unique_ptr<Layout> layout_;
    int currentPage_ = 0;
    friend struct LayoutBuilder;
};

} // namespace platform::report
