// Drawing laid-out pages: on any painter at any scale, to a PDF file and to a printer.
#include "platform/report/layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace platform::report {

using detail::kDotsPerMm;
using detail::PageItem;

namespace {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(platform::report)
};

QRectF dots(const QRectF& mm) {
    return QRectF(mm.left() * kDotsPerMm, mm.top() * kDotsPerMm, mm.width() * kDotsPerMm,
                  mm.height() * kDotsPerMm);
}

// The font sized so that the painter's device draws it at its layout size in dots: fonts
// scale with the device's resolution, not with the painter's transform.
QFont drawingFont(const QFont& font, const QPaintDevice* device) {
    QFont f = detail::layoutFont(font);
    const int dpi = device ? device->logicalDpiY() : 96;
    // Example: 10 pt on a 96 dpi device becomes 125 pt, or 166.7 pixels, just what 10 pt measures
    // at 1200 dpi; on a 1200 dpi device the size stays 10. The size is read in points, so the
    // item's font has to be set in points.
    f.setPointSizeF(font.pointSizeF() * detail::kDotsPerInch / dpi);
    return f;
}

// Draws a single line without wrapping or clipping. The y passed on is the baseline, hence the
// ascent added to the rectangle's top; a centred text of 20 mm in a 50 mm wide rectangle starts 15
// mm in.
void drawText(QPainter& p, const PageItem& it, const QString& text) {
    if (text.isEmpty()) return;
    const detail::TextMetrics m(it.font);
    const double width = m.width(text);
    double x = it.rect.left();
    if (it.alignment == Align::Right)
        x = it.rect.right() - width;
    else if (it.alignment == Align::Center)
        x = it.rect.left() + (it.rect.width() - width) / 2;
    p.setFont(drawingFont(it.font, p.device()));
    p.setPen(it.color);
    p.drawText(QPointF(x * kDotsPerMm, (it.rect.top() + m.ascent()) * kDotsPerMm), text);
}

void drawImage(QPainter& p, const PageItem& it) {
    QRectF target = dots(it.rect);
    if (!it.stretch) {
        // An image that states no resolution counts as 3780 dots per metre, so 378 pixels take 100
        // mm.
        const double dpmX = it.image.dotsPerMeterX() > 0 ? it.image.dotsPerMeterX() : 3780;
        const double dpmY = it.image.dotsPerMeterY() > 0 ? it.image.dotsPerMeterY() : 3780;
        const QSizeF natural(it.image.width() / dpmX * 1000 * kDotsPerMm,
                             it.image.height() / dpmY * 1000 * kDotsPerMm);
        // The clip cuts what exceeds the rectangle; without save and restore it would cut later
        // items too.
        p.save();
        p.setClipRect(target, Qt::IntersectClip);
        p.drawImage(QRectF(target.topLeft(), natural), it.image);
        p.restore();
        return;
    }
    if (it.keepAspectRatio) {
        // A 200 x 100 image in a 1000 x 1000 target becomes 1000 x 500 and, centred, starts 250
        // below its top.
        const QSizeF fitted = QSizeF(it.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    p.drawImage(target, it.image);
}

} // namespace

void Report::renderPage(int page, QPainter& painter, const QRectF& target) {
    // pageCount() lays the report out if that is still to be done, so it comes before layout_ is
    // dereferenced.
    const int count = pageCount();
    if (page < 1 || page > count)
        throw std::out_of_range(QStringLiteral("Page %1 outside 1..%2").arg(page).arg(count).toStdString());
    const Layout& layout = *layout_;
    const QSizeF sizeDots = layout.pageSizeMm * kDotsPerMm;

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    // These factors turn layout dots into target units: a 210 mm page is 9921 dots wide, so a
    // target 794 wide gives about 0.08.
    const double sx = target.width() / sizeDots.width();
    const double sy = target.height() / sizeDots.height();
    painter.scale(sx, sy);
    painter.setClipRect(QRectF(QPointF(0, 0), sizeDots), Qt::IntersectClip);
    // Lines stay visible however small the page is drawn: at least one device pixel.
    const double thinnest = 1.0 / std::max(1e-9, std::min(sx, sy));

    for (const PageItem& it : layout.pages[size_t(page - 1)].items) {
        switch (it.kind) {
        case PageItem::Kind::Text:
            // System text depends on the page and the page count, so it is made and cut to the
            // rectangle while drawing; other text is drawn as stored.
            if (it.isSystem)
                drawText(
                    painter, it,
                    detail::fitText(detail::systemText(it.system, it.format, page, count, layout.printed),
                                    it.font, it.rect.width()));
            else
                drawText(painter, it, it.text);
            break;
        case PageItem::Kind::Fill:
            painter.fillRect(dots(it.rect), it.fill);
            break;
        case PageItem::Kind::HorizontalLine:
        case PageItem::Kind::VerticalLine:
        case PageItem::Kind::Rectangle: {
            // At a scale of 0.08 thinnest is 12.5 dots, so a 0.2 mm line of 9.4 dots is widened to
            // that; a pen width of 0 gets it as well.
            QPen pen(it.color, std::max(it.penWidth * kDotsPerMm, thinnest));
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            const QRectF r = dots(it.rect);
            if (it.kind == PageItem::Kind::HorizontalLine)
                painter.drawLine(r.topLeft(), r.topRight());
            else if (it.kind == PageItem::Kind::VerticalLine)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            else {
                painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
                painter.setBrush(Qt::NoBrush);
            }
            break;
        }
        case PageItem::Kind::Image:
            drawImage(painter, it);
            break;
        case PageItem::Kind::CheckBox: {
            const QRectF r = dots(it.rect);
            // The box is a centred square on the shorter side: 10 x 4 mm gives a 4 mm box 3 mm
            // from the left.
            const double side = std::min(r.width(), r.height());
            const QRectF box(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
            painter.setPen(QPen(it.color, std::max(it.penWidth * kDotsPerMm, thinnest)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (it.checked) {
                QPainterPath tick;
                tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.55);
                tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
                tick.lineTo(box.left() + side * 0.82, box.top() + side * 0.22);
                painter.setPen(QPen(it.color, std::max(side * 0.12, thinnest), Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
                painter.drawPath(tick);
            }
            break;
        }
        }
    }
    // Gives the painter back with its own transform and clip, which lets writePdf and print reuse
    // it for each page.
    painter.restore();
}

namespace {

ReportError cannotWrite(const QString& path, const QString& reason) {
    // Both values go in through one arg() call, so a "%2" inside the path is not replaced.
    return ReportError(Texts::tr("Não foi possível gravar o arquivo \"%1\": %2.")
                           .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

void Report::writePdf(const QString& path) {
    const int count = pageCount();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw cannotWrite(path, Texts::tr("a pasta \"%1\" não existe").arg(QDir::toNativeSeparators(folder)));
    // Written beside the target and renamed over it at the end, so a failure leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw cannotWrite(path, file.errorString());
    {
        // The writer works on file and has to be gone before commit(), hence the block. A throw
        // inside it skips commit(), and QSaveFile then drops what was written.
        QPdfWriter writer(&file);
        writer.setResolution(int(detail::kDotsPerInch));
        writer.setTitle(documentTitle);
        writer.setCreator(creator);
        writer.setPageLayout(QPageLayout(
            pageSize, orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) throw cannotWrite(path, file.errorString());
        const QRectF target(QPointF(0, 0), writer.pageLayout().fullRectPixels(writer.resolution()).size());
        for (int page = 1; page <= count; ++page) {
            // The writer starts with a page open; a newPage() before page 1 would leave a blank
            // one.
            if (page > 1) writer.newPage();
            renderPage(page, painter, target);
        }
        painter.end();
    }
    // Also false when an earlier write failed, so errors met while drawing surface here.
    if (!file.commit()) throw cannotWrite(path, file.errorString());
}

void Report::print(QPrinter& printer) {
    const int count = pageCount();
    int from = 1, to = count;
    // A fromPage() of 0 means no range was set. With 5 pages, a range of 2 to 9 prints 2 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    // Name, paper and margins are set before begin(), as a print job under way no longer takes
    // such changes.
    printer.setDocName(documentTitle);
    printer.setCreator(creator);
    // Puts the origin at the corner of the paper rather than of the printable area, as target
    // assumes.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        pageSize, orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(Texts::tr("Não foi possível imprimir em \"%1\".").arg(printer.printerName()));
    const QRectF target(QPointF(0, 0), printer.pageLayout().fullRectPixels(printer.resolution()).size());
    for (int page = from; page <= to; ++page) {
        // Compared with from, not 1, as the first page printed may be a later one; renderPage
        // still gets the number within the whole report.
        if (page > from) printer.newPage();
        renderPage(page, painter, target);
    }
    painter.end();
}

} // namespace platform::report
