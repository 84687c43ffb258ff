/*
 * Shows a report page by page in a scrolling viewport. Page changes go through gotoPage and zoom
 * changes through setZoomMode; both recompute the scroll ranges and ask for a repaint. The scale
 * is not stored: pixelsPerMm derives it from the mode and the viewport size, and the page's size,
 * position and scroll ranges follow from it. paintEvent renders the page into cache_ and then
 * copies that image, so scrolling does not draw the report again.
 */
#include "platform/report/page_viewer.h"

#include "platform/report/report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(platform::report)
};

} // namespace

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("PageViewer"));
    // Always there, so that "page width" does not change as the bar comes and goes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

PageViewer::~PageViewer() = default;

void PageViewer::setReport(Report* report) {
    report_ = report;
    // Zero keeps gotoPage(1) below from taking the new report's first page for the one already
    // shown and returning early.
    page_ = 0;
    count_ = report_ ? report_->pageCount() : 0;
    // paintEvent compares only page number and size, so without this the old image would pass for
    // page 1 of another report on the same paper.
    cache_ = QImage();
    if (count_ > 0)
        gotoPage(1);
    else {
        updateScrollBars();
        viewport()->update();
        setStatus(QString());
    }
}

bool PageViewer::gotoPage(int page) {
    if (!report_ || page < 1 || page > count_) return false;
    if (page == page_) return true;
    page_ = page;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(page_);
    setStatus(Texts::tr("Página %1 de %2").arg(page_).arg(count_));
    return true;
}

void PageViewer::firstPage() {
    gotoPage(1);
}
void PageViewer::priorPage() {
    gotoPage(page_ - 1);
}
void PageViewer::nextPage() {
    gotoPage(page_ + 1);
}
void PageViewer::lastPage() {
    gotoPage(count_);
}

void PageViewer::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    updateScrollBars();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percent) {
    percent_ = std::max(1, percent);
    setZoomMode(ZoomMode::Percentage);
}

double PageViewer::pixelsPerMm() const {
    if (!report_) return 1;
    const QSizeF page = report_->pageSizeMm();
    const double realSize = logicalDpiX() / 25.4;
    const QSize view = viewport()->size();
    switch (mode_) {
    case ZoomMode::PageWidth:
        // The floor of 1 pixel keeps the scale positive when the view is narrower than both
        // margins. Example: a view of 854 pixels and a 210 mm page give 794 / 210 = 3.78 pixels
        // per mm, about 100 % at 96 dpi.
        return std::max(1.0, view.width() - 2.0 * kSpace) / page.width();
    case ZoomMode::WholePage:
        return std::min(std::max(1.0, view.width() - 2.0 * kSpace) / page.width(),
                        std::max(1.0, view.height() - 2.0 * kSpace) / page.height());
    case ZoomMode::Percentage:
        break;
    }
    return realSize * percent_ / 100.0;
}

int PageViewer::zoomPercentage() const {
    return int(std::lround(pixelsPerMm() * 25.4 / logicalDpiX() * 100));
}

QSize PageViewer::pageSizePixels() const {
    if (!report_) return {};
    const QSizeF page = report_->pageSizeMm() * pixelsPerMm();
    return QSize(int(std::lround(page.width())), int(std::lround(page.height())));
}

QRect PageViewer::pageRect() const {
    const QSize size = pageSizePixels();
    const QSize view = viewport()->size();
    // A page narrower than the window stands in its middle.
    int x = kSpace - horizontalScrollBar()->value();
    // The scroll range is 0 in this case. When page and margins fill the view exactly, both
    // formulas give kSpace, so the page does not jump between them.
    if (size.width() + 2 * kSpace < view.width()) x = (view.width() - size.width()) / 2;
    int y = kSpace - verticalScrollBar()->value();
    if (size.height() + 2 * kSpace < view.height()) y = (view.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

// Has to run after a change of report, zoom or viewport size. The range ends where kSpace pixels
// show beyond the page: 1123 pixels of page in a view of 800 scroll to 1123 + 60 - 800 = 383.
void PageViewer::updateScrollBars() {
    const QSize size = pageSizePixels();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * kSpace - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() + 2 * kSpace - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void PageViewer::scrollSteps(int dx, int dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    dx * horizontalScrollBar()->singleStep());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy * verticalScrollBar()->singleStep());
}

void PageViewer::scrollToTop() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
void PageViewer::scrollToBottom() {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
bool PageViewer::atTop() const {
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}
bool PageViewer::atBottom() const {
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void PageViewer::setStatus(const QString& text) {
    if (text == status_) return;
    status_ = text;
    emit statusChanged(status_);
}

void PageViewer::paintEvent(QPaintEvent*) {
    if (!report_ || page_ < 1) return;
    const QRect rect = pageRect();
    const qreal ratio = devicePixelRatioF();
    // Both sizes are in device pixels: at a ratio of 2 a 794 x 1123 page needs a 1588 x 2246
    // image.
    if (cache_.isNull() || cachePage_ != page_ || cache_.size() != rect.size() * ratio) {
        cache_ = QImage(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that renderPage gets its target in logical pixels.
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::white);
        QPainter p(&cache_);
        report_->renderPage(page_, p, QRectF(QPointF(0, 0), QSizeF(rect.size())));
        cachePage_ = page_;
    }
    QPainter painter(viewport());
    painter.fillRect(rect.translated(3, 3), palette().color(QPalette::Shadow));
    painter.drawImage(rect.topLeft(), cache_);
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel outline reaches a pixel past its rectangle, hence the -1 to keep it on the page.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void PageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageViewer::scrollContentsBy(int, int) {
    // Nothing is shifted: pageRect reads the bars' new values when the viewport is painted.
    viewport()->update();
}

} // namespace platform::report
