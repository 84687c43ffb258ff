#pragma once
// The laid-out pages of a report: what to draw where, in millimetres from the page's top-left
// corner. Text is measured here and drawn later with the same metrics, so every output shows
// the same lines at the same places.
#include "platform/report/report.h"

#include <QFontMetricsF>

#include <vector>

namespace platform::report::detail {

// Layout and drawing share one resolution, whatever the output: 1200 dots per inch (that of
// the PDF writer), fine enough that glyph advances scale linearly.
constexpr double kDotsPerInch = 1200;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;

// The family the library carries for Arial: Liberation Sans, registered with Qt's font database
// on the first call under a name of its own ("PCP Report Sans"); empty when it could not be
// loaded.
QString carriedFamily();
// The font with the family a report prints it in: the carried one for Arial and for a font that
// names no family; another family when this machine has it, else the carried one.
QFont reportFont(const QFont& font);
// The font as laid out: the report's family (reportFont), no hinting, so advances do not depend
// on the output's pixel grid.
QFont layoutFont(const QFont& font);
// Metrics of the font at the layout resolution, in millimetres.
struct TextMetrics {
    explicit TextMetrics(const QFont& font);
    double width(const QString& text) const;
    double ascent() const;
    double lineSpacing() const;
    QFontMetricsF metrics;
};
// Lines of `text` broken at `width` mm, at word boundaries where possible; '\n' starts a line.
QStringList wrapText(const QString& text, const QFont& font, double width);
// The longest start of `text` that fits in `width` mm.
QString fitText(const QString& text, const QFont& font, double width);

struct PageItem {
    enum class Kind { Text, Fill, HorizontalLine, VerticalLine, Rectangle, Image, CheckBox };
    Kind kind = Kind::Text;
    QRectF rect;  // millimetres on the page
    QString text; // Text: the text, unless `system` says what to show
    QFont font;
    Align alignment = Align::Left;
    QColor color{Qt::black};
    QColor fill;
    double penWidth = 0;
    QImage image;
    bool stretch = true;
    bool keepAspectRatio = false;
    bool checked = false;
    bool isSystem = false;
    SystemKind system = SystemKind::PageNumber;
    QString format;

    void moveBy(double dx, double dy) { rect.translate(dx, dy); }
};

struct Page {
    std::vector<PageItem> items;
};

// Text of a system value on a page.
QString systemText(SystemKind which, const QString& format, int page, int pageCount,
                   const QDateTime& printed);

} // namespace platform::report::detail

namespace platform::report {

struct Report::Layout {
    std::vector<detail::Page> pages;
    QSizeF pageSizeMm;
    QDateTime printed;
};

} // namespace platform::report
