/*
 * Builds the tree a report is made of, works out its printable size, and measures and breaks text
 * for the layout. A body holds its bands and groups, a band owns its elements and sub-reports
 * through unique_ptr, and the add functions hand back references for further set-up. Back pointers
 * run from element to band and from band to body, so none of these objects can be copied. Page
 * counts come from layout_, which pageCount() has prepare() create when it is absent. The text
 * helpers measure with layoutFont() on one fixed device and work in millimetres.
 */
#include "platform/report/report.h"

#include "platform/db/query.h"
#include "platform/db/value_format.h"
#include "platform/report/layout.h"

#include <QImage>
#include <QTextLayout>

#include <algorithm>

namespace platform::report {

// The base class gets the text as UTF-8 for what(), while message_ keeps the QString for display.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QFont defaultFont() {
    // Printed in the family the library carries for it (detail::reportFont).
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8);
    return f;
}

// ---------------------------------------------------------------------------------------------

Element::Element(Band& band, const QRectF& geometry) : geometry(geometry), band_(&band) {}
Element::~Element() = default;

TextElement::TextElement(Band& band, const QRectF& geometry, Align alignment)
    : Element(band, geometry), font(defaultFont()), alignment(alignment) {}

Label::Label(Band& band, const QString& text, const QRectF& geometry, Align alignment)
    : TextElement(band, geometry, alignment), text(text) {}

// The query is kept by address, not owned, so it must outlive each printing of this element.
DataField::DataField(Band& band, db::Query& dataSet, const QString& fieldName, const QRectF& geometry,
                     Align alignment)
    : TextElement(band, geometry, alignment), dataSet(&dataSet), fieldName(fieldName) {}

// The default format has to carry the markers systemText() fills for the same kind: one number,
// two numbers, or a date mask.
SystemValue::SystemValue(Band& band, SystemKind which, const QRectF& geometry, Align alignment)
    : TextElement(band, geometry, alignment), which(which) {
    switch (which) {
    case SystemKind::PageNumber:
    case SystemKind::PageCount:
        format = QStringLiteral("%1");
        break;
    case SystemKind::PageNofM:
        format = QStringLiteral("Página %1 de %2");
        break;
    case SystemKind::PrintDate:
        format = QStringLiteral("dd/mm/yyyy");
        break;
    case SystemKind::PrintTime:
        format = QStringLiteral("hh:nn:ss");
        break;
    case SystemKind::PrintDateTime:
        format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        break;
    }
}

ComputedText::ComputedText(Band& band, std::function<QString()> compute, const QRectF& geometry,
                           Align alignment)
    : TextElement(band, geometry, alignment), compute(std::move(compute)) {}

Aggregate::Aggregate(Band& band, AggregateKind which, const QString& fieldName, const QRectF& geometry,
                     Align alignment)
    : TextElement(band, geometry, alignment), which(which), fieldName(fieldName) {}

Shape::Shape(Band& band, Form form, const QRectF& geometry) : Element(band, geometry), form(form) {}

ImageElement::ImageElement(Band& band, const QImage& image, const QRectF& geometry)
    : Element(band, geometry), image(image) {}

CheckBox::CheckBox(Band& band, db::Query& dataSet, const QString& fieldName, const QRectF& geometry)
    : Element(band, geometry), dataSet(&dataSet), fieldName(fieldName) {}

// ---------------------------------------------------------------------------------------------

Band::Band(ReportBody& owner, Kind kind, double height) : height(height), owner_(&owner), kind_(kind) {}
Band::~Band() = default;

// Each element sits in its own heap block, so the returned reference stays valid when elements_
// grows and moves its pointers. It ends with the band or with remove().
template <class T, class... A> T& Band::add(A&&... args) {
    auto e = std::make_unique<T>(*this, std::forward<A>(args)...);
    T& ref = *e;
    elements_.push_back(std::move(e));
    return ref;
}

Label& Band::addLabel(const QString& text, const QRectF& geometry, Align alignment) {
    return add<Label>(text, geometry, alignment);
}

DataField& Band::addField(db::Query& dataSet, const QString& fieldName, const QRectF& geometry,
                          Align alignment) {
    return add<DataField>(dataSet, fieldName, geometry, alignment);
}

SystemValue& Band::addSystemValue(SystemKind which, const QRectF& geometry, Align alignment) {
    return add<SystemValue>(which, geometry, alignment);
}

ComputedText& Band::addComputed(std::function<QString()> compute, const QRectF& geometry, Align alignment) {
    return add<ComputedText>(std::move(compute), geometry, alignment);
}

Aggregate& Band::addAggregate(AggregateKind which, const QString& fieldName, const QRectF& geometry,
                              Align alignment) {
    return add<Aggregate>(which, fieldName, geometry, alignment);
}

// A line is a rectangle with no height, yet its right edge still counts in contentRight(): left 10
// and width 50 give 60.
Shape& Band::addHorizontalLine(double left, double top, double width) {
    return add<Shape>(Shape::Form::HorizontalLine, QRectF(left, top, width, 0));
}

Shape& Band::addVerticalLine(double left, double top, double height) {
    return add<Shape>(Shape::Form::VerticalLine, QRectF(left, top, 0, height));
}

Shape& Band::addRectangle(const QRectF& geometry) {
    return add<Shape>(Shape::Form::Rectangle, geometry);
}

ImageElement& Band::addImage(const QImage& image, const QRectF& geometry) {
    return add<ImageElement>(image, geometry);
}

CheckBox& Band::addCheckBox(db::Query& dataSet, const QString& fieldName, const QRectF& geometry) {
    return add<CheckBox>(dataSet, fieldName, geometry);
}

// Sub-reports live in their own list, so remove() and contentRight() do not see them.
SubReport& Band::addSubReport(double top, double left) {
    subReports_.push_back(std::make_unique<SubReport>(*this, top, left));
    return *subReports_.back();
}

// Matches by address, so an element of another band leaves this one unchanged. References to the
// removed element dangle afterwards.
void Band::remove(Element& element) {
    std::erase_if(elements_, [&](const std::unique_ptr<Element>& e) { return e.get() == &element; });
}

// Hidden elements count too, and the result never drops below 0, even when an element ends left of
// the band's edge.
double Band::contentRight() const {
    double right = 0;
    for (const auto& e : elements_)
        right = std::max(right, e->right());
    return right;
}

// ---------------------------------------------------------------------------------------------

Group::Group(ReportBody& owner, std::function<QVariant()> key)
    : key(std::move(key)), header_(owner, Band::Kind::GroupHeader, 0),
      footer_(owner, Band::Kind::GroupFooter, 0) {}

// The bands receive *this while the body is still being built, which works because Band's
// constructor only stores the address.
ReportBody::ReportBody()
    : title_(*this, Band::Kind::Title, 0), columnHeader_(*this, Band::Kind::ColumnHeader, 0),
      detail_(*this, Band::Kind::Detail, 0), summary_(*this, Band::Kind::Summary, 0) {}

ReportBody::~ReportBody() = default;

// The key reads dataSet when it is called, not now, so the data set may be assigned or changed
// after the group is added. Without one the key is a null QVariant.
Group& ReportBody::addGroup(const QString& fieldName) {
    return addGroup([this, fieldName]() -> QVariant {
        if (!dataSet) return {};
        return dataSet->fieldByName(fieldName).value();
    });
}

// Groups are held by pointer so that their addresses stay fixed as more are added;
// Aggregate::resetGroup can point at one.
Group& ReportBody::addGroup(std::function<QVariant()> key) {
    groups_.push_back(std::make_unique<Group>(*this, std::move(key)));
    return *groups_.back();
}

SubReport::SubReport(Band& parent, double top, double left) : top(top), left(left), parent_(&parent) {}

Report::Report()
    : pageHeader_(*this, Band::Kind::PageHeader, 0), pageFooter_(*this, Band::Kind::PageFooter, 0) {
    // The engine's start-up: its fonts are registered before the first report is measured.
    detail::carriedFamily();
}

Report::~Report() = default;

QSizeF Report::pageSizeMm() const {
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

// A4 with the default margins of 10 gives 210 - 10 - 10 = 190 upright and 297 - 20 = 277 in
// landscape. Margins wider than the page give a negative width.
double Report::bandWidth() const {
    return pageSizeMm().width() - margins.left() - margins.right();
}

bool Report::isPrepared() const {
    return layout_ != nullptr;
}

int Report::currentPage() const {
    return layout_ ? int(layout_->pages.size()) : currentPage_;
}

// Not const, as it may run the whole layout; whatever prepare() throws passes through to the
// caller.
int Report::pageCount() {
    if (!layout_) prepare();
    return int(layout_->pages.size());
}

// ---------------------------------------------------------------------------------------------

namespace detail {

namespace {

// A one-pixel image that serves only to give fonts a resolution. Measuring against it instead of
// the screen keeps line breaks the same whatever display is attached.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = qRound(kDotsPerInch / 0.0254);
        img.setDotsPerMeterX(dotsPerMetre);
        img.setDotsPerMeterY(dotsPerMetre);
        return img;
    }();
    return device;
}

} // namespace

QFont layoutFont(const QFont& font) {
    QFont f = reportFont(font);
    // Hinting fits glyph widths to the pixel grid, so widths measured at one resolution would not
    // hold when the page is drawn at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters, so a PDF reader finds and copies the words typed.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

// The metrics come out in dots of the reference device; the methods below divide by kDotsPerMm to
// return millimetres.
TextMetrics::TextMetrics(const QFont& font) : metrics(layoutFont(font), &referenceDevice()) {}

double TextMetrics::width(const QString& text) const {
    return metrics.horizontalAdvance(text) / kDotsPerMm;
}
double TextMetrics::ascent() const {
    return metrics.ascent() / kDotsPerMm;
}
double TextMetrics::lineSpacing() const {
    return metrics.lineSpacing() / kDotsPerMm;
}

// Lays out each paragraph separately and returns its lines in order. "a\r\n\r\nb\n" gives "a", an
// empty line and "b"; empty text gives one empty line, so the result is never an empty list.
QStringList wrapText(const QString& text, const QFont& font, double width) {
    QStringList lines;
    QString normal = text;
    // The pair must be replaced before the lone carriage return, or each "\r\n" would count as two
    // breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    const QStringList paragraphs = normal.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, layoutFont(font), &referenceDevice());
        QTextOption option;
        // A word wider than the line is broken inside instead of running past the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // The width decides how much text the line takes, so it is set before textLength() is
            // read. The minimum of one dot keeps it positive for a zero or negative width.
            line.setLineWidth(std::max(1.0, width * kDotsPerMm));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The line's range includes the spaces it broke at; dropping them leaves them out when
            // the piece is measured.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    // A trailing line break adds no printed line.
    while (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Finds by bisection the longest beginning that fits, taking width to grow with length. Returns an
// empty string when not even the first character fits. The 1e-6 mm allowance keeps rounding from
// cutting text that fits exactly.
QString fitText(const QString& text, const QFont& font, double width) {
    const TextMetrics m(font);
    if (m.width(text) <= width + 1e-6) return text;
    int low = 0, high = int(text.size());
    while (low < high) {
        // Rounds up so that the range always shrinks: with low 3 and high 4, mid is 4, while
        // rounding down would give 3 and loop forever whenever 3 characters fit.
        const int mid = (low + high + 1) / 2;
        if (m.width(text.left(mid)) <= width + 1e-6)
            low = mid;
        else
            high = mid - 1;
    }
    // A character outside the basic plane takes two code units; stepping back avoids leaving half
    // of one at the end.
    if (low > 0 && text.at(low - 1).isHighSurrogate()) --low;
    return text.left(low);
}

QString systemText(SystemKind which, const QString& format, int page, int pageCount,
                   const QDateTime& printed) {
    switch (which) {
    case SystemKind::PageNumber:
        return format.arg(page);
    case SystemKind::PageCount:
        return format.arg(pageCount);
    case SystemKind::PageNofM:
        // Each arg() fills the lowest-numbered marker left, so page 3 of 12 gives "Página 3 de
        // 12". A custom format may put %2 before %1 and still get the right numbers.
        return format.arg(page).arg(pageCount);
    case SystemKind::PrintDate:
    case SystemKind::PrintTime:
    case SystemKind::PrintDateTime:
        return db::formatDateTime(format, printed);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace detail

} // namespace platform::report
