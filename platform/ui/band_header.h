#pragma once
// Column titles with a row of band captions above them: each band stands over its visible
// columns, side by side. Columns outside every band take both rows for their title. Without
// bands it is a plain header.
#include <QHeaderView>

#include <vector>

namespace platform::ui {

class BandHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        QString caption; // empty: an empty cell
        std::vector<int> sections;
    };

    explicit BandHeader(QWidget* parent = nullptr);

    void setBands(std::vector<Band> bands);
    const std::vector<Band>& bands() const { return bands_; }
    // The band a section belongs to, -1 when none.
    int bandOf(int section) const;
    // Where a band's caption is drawn, in viewport coordinates: over exactly its visible
    // sections. Empty when none of them is visible.
    QRect bandRect(int band) const;
    // Height of the caption row; 0 without bands.
    int captionHeight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // A caption is neither a title to click nor an edge to drag.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool inCaptions(const QPoint& pos) const;

    std::vector<Band> bands_;
    std::vector<int> bandOfSection_;
    bool pressedOnCaption_ = false;
};

} // namespace platform::ui
