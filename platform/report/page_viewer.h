#pragma once
// Shows the pages of a report one at a time, at a zoom, with scroll bars; tells of page
// changes and of a status text ("Página 2 de 5").
#include <QAbstractScrollArea>
#include <QImage>

namespace platform::report {

class Report;

class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };
    // Grey space around the page, in pixels.
    static constexpr int kSpace = 30;

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // The report to show (not owned; laid out now if it was not), from its first page. Null
    // shows nothing.
    void setReport(Report* report);
    Report* report() const { return report_; }

    // 1-based; 0 when there is no report.
    int currentPage() const { return page_; }
    int pageCount() const { return count_; }
    // Shows another page from its top (the page shown stays as it is scrolled); a number
    // outside 1..pageCount changes nothing and returns false.
    bool gotoPage(int page);
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

    void setZoomMode(ZoomMode mode);
    // Percentage of the page's real size on this screen; sets the Percentage mode.
    void setZoomPercentage(int percent);
    ZoomMode zoomMode() const { return mode_; }
    // The zoom in effect, whatever the mode, as a percentage of the real size.
    int zoomPercentage() const;
    // Where the page is drawn, in viewport coordinates.
    QRect pageRect() const;

    // Scrolling in steps of the scroll bars (one step = singleStep).
    void scrollSteps(int dx, int dy);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;

    QString statusText() const { return status_; }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerMm() const;
    QSize pageSizePixels() const;
    void updateScrollBars();
    void setStatus(const QString& text);

    Report* report_ = nullptr;
    int page_ = 0;
    int count_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    QString status_;
    // The page last drawn, kept while neither the page nor its size changes.
    QImage cache_;
    int cachePage_ = 0;
};

} // namespace platform::report
