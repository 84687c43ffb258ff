/*
 * Draws a horizontal header whose upper half holds captions that span several columns. setBands()
 * turns the bands into a lookup from section to band, which tells painting and mouse handling
 * whether a column has a caption above it. The base class paints the titles first, a banded one
 * squeezed into the lower half, and paintEvent() then lays the captions over the upper half. A
 * press on a caption is remembered until the release, so the base class sees neither.
 */
#include "platform/ui/band_header.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <climits>

namespace platform::ui {

BandHeader::BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A band's caption is centred over all its columns: any change of one repaints it whole.
    const auto repaint = [this] { viewport()->update(); };
    connect(this, &QHeaderView::sectionResized, this, repaint);
    connect(this, &QHeaderView::sectionMoved, this, repaint);
    connect(this, &QHeaderView::sectionCountChanged, this, repaint);
    connect(this, &QHeaderView::geometriesChanged, this, repaint);
}

void BandHeader::setBands(std::vector<Band> bands) {
    bands_ = std::move(bands);
    bandOfSection_.clear();
    for (size_t b = 0; b < bands_.size(); ++b)
        for (int s : bands_[b].sections) {
            if (s < 0) continue;
            // The table grows only as far as the highest section named, and gaps hold -1: a single
            // band over sections 1 and 3 gives -1, 0, -1, 0. A section listed in two bands belongs
            // to the later one.
            if (size_t(s) >= bandOfSection_.size()) bandOfSection_.resize(size_t(s) + 1, -1);
            bandOfSection_[size_t(s)] = int(b);
        }
    updateGeometry();
    // The size hint depends on whether there are bands, and a table view lays its header out anew
    // on this signal.
    emit geometriesChanged();
    viewport()->update();
}

int BandHeader::bandOf(int section) const {
    return section >= 0 && size_t(section) < bandOfSection_.size() ? bandOfSection_[size_t(section)] : -1;
}

int BandHeader::captionHeight() const {
    return bands_.empty() ? 0 : height() / 2;
}

QRect BandHeader::bandRect(int band) const {
    if (band < 0 || size_t(band) >= bands_.size()) return {};
    // These start values stay crossed when no section is visible, which the test below turns into
    // an empty rectangle. Sections at 100 and 150, 50 and 70 wide, give left 100, right 220 and a
    // width of 120.
    int left = INT_MAX;
    int right = INT_MIN;
    for (int s : bands_[size_t(band)].sections) {
        if (s < 0 || s >= count() || isSectionHidden(s)) continue;
        const int x = sectionViewportPosition(s);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(s));
    }
    if (left >= right) return {};
    return QRect(left, 0, right - left, captionHeight());
}

QSize BandHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (!bands_.empty()) size.setHeight(size.height() * 2);
    return size;
}

void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (bandOf(logicalIndex) < 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QHeaderView::paintSection(painter, rect.adjusted(0, captionHeight(), 0, 0), logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (bands_.empty()) return;
    QPainter painter(viewport());
    for (size_t b = 0; b < bands_.size(); ++b) {
        const QRect r = bandRect(int(b));
        if (r.isEmpty() || !r.intersects(event->rect())) continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        // bandRect() was not empty, so the band has at least one section here.
        opt.section = bands_[b].sections.front();
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
        opt.text = fontMetrics().elidedText(bands_[b].caption, Qt::ElideRight, r.width() - 2 * margin);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        opt.sortIndicator = QStyleOptionHeader::None;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

bool BandHeader::inCaptions(const QPoint& pos) const {
    return !bands_.empty() && pos.y() < captionHeight() && bandOf(logicalIndexAt(pos.x())) >= 0;
}

void BandHeader::mousePressEvent(QMouseEvent* event) {
    pressedOnCaption_ = inCaptions(event->position().toPoint());
    if (pressedOnCaption_) {
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void BandHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (pressedOnCaption_) {
        pressedOnCaption_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void BandHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    if (inCaptions(event->position().toPoint())) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void BandHeader::mouseMoveEvent(QMouseEvent* event) {
    if (pressedOnCaption_ || (event->buttons() == Qt::NoButton && inCaptions(event->position().toPoint()))) {
        // The base class would offer its resize cursor over a caption too; this drops one left
        // over from the titles below.
        unsetCursor();
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

} // namespace platform::ui
