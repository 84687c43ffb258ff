// The layout pass: walks the data and places the bands on pages. Nothing is drawn here; the
// pages keep what to draw, so the page count is known before the first page is shown.
#include "platform/report/layout.h"

#include "platform/db/query.h"
#include "platform/db/value_format.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

namespace platform::report {

using detail::PageItem;

namespace {

// Tolerance in millimetres for comparing positions. Sums of doubles drift (0.1 + 0.2 is slightly
// above 0.3), and without it a band that exactly fills the page would be pushed to the next one.
constexpr double kEps = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kSmallestFont = 4;

// Two nulls are the same key, so consecutive records without a value form one group; a null and a
// value differ.
bool sameKey(const QVariant& a, const QVariant& b) {
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

QString fieldText(const db::Query& q, const QString& name, const QString& format) {
    // A closed or empty data set prints blanks, as an empty page of a listing does.
    if (!q.isActive() || q.isEmpty()) return {};
    const db::Field& f = q.fieldByName(name);
    // A null leaves before the switch, so no format is applied to a missing value.
    if (format.isEmpty() || f.isNull()) return f.displayText();
    switch (f.dataType()) {
    case db::FieldType::Float:
        return db::formatFloat(format, f.asFloat());
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return db::formatDateTime(format, f.asDateTime());
    default:
        return f.displayText();
    }
}

// Items that are not cut in two: a page break is placed at the top of one of them. Lines, boxes
// and fills can be divided at any height.
bool isSplitAnchor(const PageItem& item) {
    return item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Image ||
           item.kind == PageItem::Kind::CheckBox;
}

struct Measured {
    std::vector<PageItem> items;
    double height = 0;
};

// count takes in every record, valueCount just those with a value. The values 10, null, 20 give
// count 3, valueCount 2 and sum 30, hence an average of 15.
struct Running {
    double count = 0;
    double valueCount = 0;
    double sum = 0;
    std::optional<double> minimum, maximum;
};

} // namespace

// State of one layout run. Bands are first measured into items relative to their own top, then
// placed at y on the last page of out, with a new page started when they do not fit. runBody()
// walks a data set and prints its bands through printBand(), which calls runBody() again for the
// sub-reports inside a band. All of them share y, limit and the page list, so a break deep in a
// sub-report also moves the outer report on.
struct LayoutBuilder {
    Report& report;
    Report::Layout& out;
    QSizeF page;
    // Distance from the top edge of the page, in mm, at which the next band goes.
    double y = 0;
    // Lowest y that content may reach: the page less its bottom margin and the room kept for the
    // page footer.
    double limit = 0;
    double contentTop = 0;
    struct Continuing {
        SubReport* sub;
        double left;
    };
    // Sub-reports now running, outermost first; startPage() repeats their column headers in this
    // order.
    std::vector<Continuing> continuing;
    std::unordered_map<const Aggregate*, Running> running;
    // Aggregates by the body whose records feed them. Those of a sub-report are filed under the
    // sub-report and not under the body around it.
    std::unordered_map<const ReportBody*, std::vector<Aggregate*>> aggregatesOf;

    LayoutBuilder(Report& r, Report::Layout& layout) : report(r), out(layout), page(layout.pageSizeMm) {}

    // --- aggregates --------------------------------------------------------------------------

    void collect(ReportBody& body, Band& band) {
        for (const auto& e : band.elements())
            if (e->kind() == Element::Kind::Aggregate)
                aggregatesOf[&body].push_back(static_cast<Aggregate*>(e.get()));
        for (const auto& sub : band.subReports())
            collectBody(*sub);
    }

    // Goes down through the sub-reports of each band, so a single call on the report reaches
    // nested bodies too. The bare lookup makes an entry even for a body without aggregates.
    void collectBody(ReportBody& body) {
        aggregatesOf[&body];
        collect(body, body.title());
        collect(body, body.columnHeader());
        collect(body, body.detail());
        collect(body, body.summary());
        for (const auto& g : body.groups()) {
            collect(body, g->header());
            collect(body, g->footer());
        }
    }

    // With all set, everything of the body restarts and group is ignored; otherwise just the
    // aggregates tied to that group do. Those with a null resetGroup thus run on over the whole
    // body.
    void resetAggregates(const ReportBody& body, const Group* group, bool all) {
        for (Aggregate* a : aggregatesOf[&body])
            if (all || a->resetGroup == group) running[a] = Running{};
    }

    // Called once per record, before its detail band prints, so an aggregate in the detail already
    // includes the current record.
    void accumulate(const ReportBody& body) {
        for (Aggregate* a : aggregatesOf[&body]) {
            Running& r = running[a];
            r.count += 1;
            if (a->which == AggregateKind::Count) continue;
            QVariant v;
            if (a->expression)
                v = a->expression();
            else if (body.dataSet && !a->fieldName.isEmpty())
                v = body.dataSet->fieldByName(a->fieldName).value();
            // A null leaves sum, minimum, maximum and valueCount alone; it has been counted above.
            if (v.isNull() || !v.isValid()) continue;
            const double d = v.toDouble();
            r.valueCount += 1;
            r.sum += d;
            r.minimum = r.minimum ? std::min(*r.minimum, d) : d;
            r.maximum = r.maximum ? std::max(*r.maximum, d) : d;
        }
    }

    // With no values at all, count and sum print as numbers, while minimum, maximum and average
    // have nothing to show and print blank. The test on valueCount also avoids dividing by zero.
    QString aggregateText(const Aggregate& a) {
        const Running& r = running[&a];
        std::optional<double> value;
        switch (a.which) {
        case AggregateKind::Count:
            value = r.count;
            break;
        case AggregateKind::Sum:
            value = r.sum;
            break;
        case AggregateKind::Minimum:
            value = r.minimum;
            break;
        case AggregateKind::Maximum:
            value = r.maximum;
            break;
        case AggregateKind::Average:
            if (r.valueCount > 0) value = r.sum / r.valueCount;
            break;
        }
        if (!value) return {};
        return a.displayFormat.isEmpty() ? db::floatToStr(*value) : db::formatFloat(a.displayFormat, *value);
    }

    // --- measuring ---------------------------------------------------------------------------

    QString textOf(const TextElement& e) {
        switch (e.kind()) {
        case Element::Kind::Label:
            return static_cast<const Label&>(e).text;
        case Element::Kind::DataField: {
            const auto& f = static_cast<const DataField&>(e);
            return f.dataSet ? fieldText(*f.dataSet, f.fieldName, f.displayFormat) : QString();
        }
        case Element::Kind::Computed: {
            const auto& c = static_cast<const ComputedText&>(e);
            return c.compute ? c.compute() : QString();
        }
        case Element::Kind::Aggregate:
            return aggregateText(static_cast<const Aggregate&>(e));
        default:
            return {};
        }
    }

    // Items of one element, at its place in the band; returns how much taller it printed.
    double itemsOf(const Element& e, std::vector<PageItem>& items) {
        const QRectF g = e.geometry;
        switch (e.kind()) {
        case Element::Kind::Shape: {
            const auto& s = static_cast<const Shape&>(e);
            PageItem it;
            it.kind = s.form == Shape::Form::HorizontalLine ? PageItem::Kind::HorizontalLine
                      : s.form == Shape::Form::VerticalLine ? PageItem::Kind::VerticalLine
                                                            : PageItem::Kind::Rectangle;
            it.rect = g;
            it.color = s.color;
            it.fill = s.fill;
            it.penWidth = s.penWidth;
            items.push_back(it);
            return 0;
        }
        case Element::Kind::Image: {
            const auto& im = static_cast<const ImageElement&>(e);
            if (im.image.isNull()) return 0;
            PageItem it;
            it.kind = PageItem::Kind::Image;
            it.rect = g;
            it.image = im.image;
            it.stretch = im.stretch;
            it.keepAspectRatio = im.keepAspectRatio;
            items.push_back(it);
            return 0;
        }
        case Element::Kind::CheckBox: {
            const auto& c = static_cast<const CheckBox&>(e);
            PageItem it;
            it.kind = PageItem::Kind::CheckBox;
            it.rect = g;
            it.penWidth = 0.2;
            const db::Query* q = c.dataSet;
            // A closed or empty data set prints an unchecked box; the tests must come before the
            // field is read.
            it.checked = q && q->isActive() && !q->isEmpty() && q->fieldByName(c.fieldName).asBoolean();
            items.push_back(it);
            return 0;
        }
        default:
            break;
        }

        const auto& t = static_cast<const TextElement&>(e);
        PageItem base;
        base.kind = PageItem::Kind::Text;
        base.font = t.font;
        base.alignment = t.alignment;
        base.color = t.color;
        if (e.kind() == Element::Kind::SystemValue) {
            // Its text is known only when the page count is: drawn from the pages.
            const auto& s = static_cast<const SystemValue&>(e);
            if (t.background.isValid()) items.push_back(fillItem(g, t.background));
            base.rect = g;
            base.isSystem = true;
            base.system = s.which;
            base.format = s.format;
            items.push_back(base);
            return 0;
        }

        const QString text = textOf(t);
        QStringList lines;
        if (t.wordWrap) {
            lines = detail::wrapText(text, base.font, g.width());
        } else {
            if (t.autoShrink) {
                // Steps down by half a point until the text fits or the next step would go below
                // 4: a 10 point text that fits at 8.5 stops there after three steps. What is still
                // too wide is left to fitText().
                double size = base.font.pointSizeF();
                while (size - 0.5 >= kSmallestFont &&
                       detail::TextMetrics(base.font).width(text) > g.width() + kEps) {
                    size -= 0.5;
                    base.font.setPointSizeF(size);
                }
            }
            lines << detail::fitText(text, base.font, g.width());
        }
        const double spacing = detail::TextMetrics(base.font).lineSpacing();
        // Wrapped text can outgrow its box: three lines of 4 mm in a 5 mm box use 12 mm, and the
        // element returns a growth of 7. Unwrapped text keeps the box's height.
        const double used = t.wordWrap ? lines.size() * spacing : g.height();
        const double height = std::max(g.height(), used);
        if (t.background.isValid())
            items.push_back(fillItem(QRectF(g.left(), g.top(), g.width(), height), t.background));
        for (int i = 0; i < lines.size(); ++i) {
            // A blank line yields no item but still counts in i, so the lines after it keep their
            // distance.
            if (lines[i].isEmpty()) continue;
            PageItem it = base;
            it.rect = QRectF(g.left(), g.top() + i * spacing, g.width(), spacing);
            it.text = lines[i];
            items.push_back(it);
        }
        return height - g.height();
    }

    static PageItem fillItem(const QRectF& r, const QColor& c) {
        PageItem it;
        it.kind = PageItem::Kind::Fill;
        it.rect = r;
        it.fill = c;
        return it;
    }

    // The part of the band from `from` to `to` mm (its elements whose top lies there), moved up
    // to start at 0. Elements below a grown one move down by its growth.
    Measured measure(Band& band, double from, double to, double declared) {
        struct Piece {
            const Element* element;
            std::vector<PageItem> items;
            double growth;
            double shift = 0;
        };
        std::vector<Piece> pieces;
        for (const auto& e : band.elements()) {
            if (!e->visible) continue;
            const double top = e->geometry.top();
            // The range includes from and excludes to: an element whose top is exactly at a cut
            // belongs to the part below it, so adjoining parts print it once.
            if (top < from - kEps || top >= to - kEps) continue;
            Piece p{e.get(), {}, 0};
            p.growth = itemsOf(*e, p.items);
            pieces.push_back(std::move(p));
        }
        // The shifts below need this order: whatever lies above an element comes before it and has
        // its own shift settled. Being stable, the sort leaves elements with equal tops in the
        // band's order, which is also the order their items are drawn in.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return a.element->geometry.top() < b.element->geometry.top();
        });
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                // Elements that end above this one push it down; neighbours at its side do not. If
                // A grows by 7 and B under it by 3, B moves 7 and an element under both moves
                // max(7, 7 + 3) = 10.
                const Piece& above = pieces[j];
                if (above.element->geometry.bottom() <= pieces[i].element->geometry.top() + kEps)
                    pieces[i].shift = std::max(pieces[i].shift, above.shift + above.growth);
            }

        // base is the height before growth: the declared one, or more if an element reaches lower.
        // declared can be negative, when a sub-report sits below the band's own height, and then
        // counts as 0.
        double base = std::max(0.0, declared);
        for (const Piece& p : pieces)
            base = std::max(base, p.element->geometry.bottom() - from);
        double height = base;
        for (const Piece& p : pieces)
            height = std::max(height, p.element->geometry.bottom() - from + p.shift + p.growth);

        Measured m;
        m.height = height;
        if (band.background.isValid())
            m.items.push_back(fillItem(QRectF(0, 0, report.bandWidth(), height), band.background));
        for (Piece& p : pieces) {
            // Such a shape takes up the band's growth: with a base of 12 and a final height of 19,
            // a vertical line of 12 becomes 19.
            const bool stretch = p.element->kind() == Element::Kind::Shape &&
                                 static_cast<const Shape*>(p.element)->stretchWithBand;
            for (PageItem& it : p.items) {
                it.moveBy(0, p.shift - from);
                if (stretch) it.rect.setHeight(it.rect.height() + height - base);
                m.items.push_back(std::move(it));
            }
        }
        return m;
    }

    // --- placing -----------------------------------------------------------------------------

    void put(std::vector<PageItem>& items, double left, double top) {
        auto& target = out.pages.back().items;
        for (PageItem& it : items) {
            it.moveBy(left, top);
            target.push_back(std::move(it));
        }
    }

    // True while the page holds nothing below its repeated headings. Callers test it before
    // breaking, since another page would offer no more room and leave this one without content.
    bool pageIsFresh() const { return y <= contentTop + kEps; }

    // Places a measured band at the current position, on the next page when it does not fit;
    // a band taller than a whole page is cut between its lines of text.
    void place(Measured m, double left) {
        if (y + m.height > limit + kEps && !pageIsFresh()) newPage();
        while (y + m.height > limit + kEps) {
            const double room = limit - y;
            // The break goes to the highest top among the items that would cross the end of the
            // page. With 100 mm of room and a line of text from 98 to 103, cut is 98 and that line
            // opens the next page.
            double cut = kInfinity;
            for (const PageItem& it : m.items)
                if (isSplitAnchor(it) && it.rect.bottom() > room + kEps) cut = std::min(cut, it.rect.top());
            // A cut at 0 would move the whole band on again without end, and an infinite one means
            // nothing here can be a break point. The rest is then printed past the limit as it is.
            if (cut <= kEps || cut == kInfinity) break;
            std::vector<PageItem> now, later;
            for (PageItem& it : m.items) {
                if (it.rect.top() >= cut - kEps) {
                    // An item of text, image or check box that spans the cut still ends within the
                    // room, or the cut would have been at its own top or higher; it therefore
                    // stays here whole.
                    later.push_back(std::move(it));
                } else if (it.rect.bottom() <= cut + kEps || isSplitAnchor(it)) {
                    now.push_back(std::move(it));
                } else {
                    // Lines, boxes and fills that span the cut continue on the next page.
                    PageItem rest = it;
                    it.rect.setBottom(cut);
                    rest.rect.setTop(cut);
                    now.push_back(std::move(it));
                    later.push_back(std::move(rest));
                }
            }
            put(now, left, y);
            newPage();
            for (PageItem& it : later)
                it.moveBy(0, -cut);
            m.items = std::move(later);
            m.height -= cut;
        }
        put(m.items, left, y);
        y += m.height;
    }

    void startPage() {
        out.pages.emplace_back();
        // Set before the header bands print, so that their callbacks already see the new page's
        // number.
        report.currentPage_ = int(out.pages.size());
        const bool first = out.pages.size() == 1;
        const QMarginsF& mg = report.margins;
        y = mg.top();
        Band& footer = report.pageFooter();
        // Elements may reach below the footer's declared height; the room kept is the larger of
        // the two. It is kept on each page, as the last one is not known to be the last until the
        // data ends.
        double footerHeight = footer.height;
        for (const auto& e : footer.elements())
            footerHeight = std::max(footerHeight, e->geometry.bottom());
        limit = page.height() - mg.bottom() - (footer.visible ? footerHeight : 0);
        contentTop = y;
        if (!first || report.pageHeaderOnFirstPage) placeFixed(report.pageHeader(), mg.left());
        if (!first) {
            // On the first page the run prints the title first and then the column header.
            placeFixed(report.columnHeader(), mg.left());
            for (const Continuing& c : continuing)
                placeFixed(c.sub->columnHeader(), c.left);
        }
        // Content begins below the headings just printed. Without this second assignment a page
        // holding headings alone would not count as fresh.
        contentTop = y;
    }

    void endPage(bool last) {
        Band& footer = report.pageFooter();
        if (last && !report.pageFooterOnLastPage) return;
        if (footer.beforePrint) footer.beforePrint(footer);
        if (!footer.visible) return;
        Measured m = measure(footer, 0, kInfinity, footer.height);
        // Set against the bottom margin by its measured height, whatever y is, so the footer of a
        // half-filled page stays at the foot. Its texts are worked out now, at the end of the
        // page.
        put(m.items, report.margins.left(), page.height() - report.margins.bottom() - m.height);
    }

    void newPage() {
        endPage(false);
        startPage();
    }

    // Page bands never break a page: they are the page's frame.
    void placeFixed(Band& band, double left) {
        if (band.beforePrint) band.beforePrint(band);
        if (!band.visible) return;
        Measured m = measure(band, 0, kInfinity, band.height);
        put(m.items, left, y);
        y += m.height;
    }

    // Sub-reports split the band into strips. With a band of 40 mm and a sub-report at 25, the
    // strip from 0 to 25 is placed, the sub-report runs, and then the strip from 25 to 40 follows
    // beneath it, however long it was. beforePrint comes first because it may change what is
    // visible.
    void printBand(Band& band, double left) {
        if (band.beforePrint) band.beforePrint(band);
        if (!band.visible) return;
        std::vector<SubReport*> subs;
        for (const auto& s : band.subReports())
            if (s->visible) subs.push_back(s.get());
        std::stable_sort(subs.begin(), subs.end(),
                         [](const SubReport* a, const SubReport* b) { return a->top < b->top; });
        double from = 0;
        for (SubReport* sub : subs) {
            // Two sub-reports with the same top give a strip of height 0 between them, and the
            // second follows directly after the first.
            const double at = std::max(from, sub->top);
            Measured m = measure(band, from, at, at - from);
            if (m.height > kEps || !m.items.empty()) place(std::move(m), left);
            runBody(*sub, left + sub->left, sub);
            from = at;
        }
        // Measured after the sub-reports have run, so a computed text below them can use what they
        // produced.
        place(measure(band, from, kInfinity, band.height - from), left);
    }

    // --- walking the data --------------------------------------------------------------------

    std::vector<QVariant> keysOf(const ReportBody& body) {
        // One key per group, outermost first. A group without a key function gets an invalid value
        // that equals itself at each record, so it does not break by itself.
        std::vector<QVariant> keys;
        for (const auto& g : body.groups())
            keys.push_back(g->key ? g->key() : QVariant());
        return keys;
    }

    // Opens the groups from level from inwards, outermost first. Their totals restart before the
    // headers print; the outer groups, which go on, keep theirs.
    void openGroups(ReportBody& body, size_t from, bool firstRecord, double left) {
        const auto& groups = body.groups();
        for (size_t i = from; i < groups.size(); ++i)
            resetAggregates(body, groups[i].get(), false);
        // Several groups that open together and ask for a new page get one between them.
        bool broke = false;
        for (size_t i = from; i < groups.size() && !broke; ++i)
            if (groups[i]->newPage && !firstRecord && !pageIsFresh()) {
                newPage();
                broke = true;
            }
        // A group header never stays alone at the foot of a page.
        double needed = body.detail().visible ? body.detail().height : 0;
        for (size_t i = from; i < groups.size(); ++i)
            if (groups[i]->header().visible) needed += groups[i]->header().height;
        // needed adds declared heights: headers of 8 and 7 with a detail of 6 need 21 mm, so with
        // 15 left they go to the next page together.
        if (y + needed > limit + kEps && !pageIsFresh()) newPage();
        for (size_t i = from; i < groups.size(); ++i)
            printBand(groups[i]->header(), left);
    }

    // Innermost first, the reverse of openGroups(): with three groups and downTo 1, footers 2 and
    // 1 print and group 0 stays open.
    void closeGroups(ReportBody& body, size_t downTo, double left) {
        const auto& groups = body.groups();
        for (size_t i = groups.size(); i-- > downTo;)
            printBand(groups[i]->footer(), left);
    }

    // Puts the data set back on the record the screen showed, whatever happened.
    struct CursorKeeper {
        db::Query* q;
        int record = 0;
        // Built before runBody() opens the data set. If it was closed then, record stays 0 and the
        // destructor leaves the cursor where the run ended.
        explicit CursorKeeper(db::Query* query) : q(query) {
            if (q && q->isActive()) record = q->recNo();
        }
        ~CursorKeeper() {
            if (!q || record <= 0 || !q->isActive()) return;
            try {
                if (q->recNo() != record) q->setRecNo(record);
            } catch (...) {
                // A failure to move back must not hide the error that brought us here.
            }
        }
    };

    // Takes the sub-report off the list when its run ends, also by an exception; later pages would
    // otherwise repeat the column header of a finished sub-report.
    struct ContinuingScope {
        std::vector<Continuing>& list;
        bool pushed;
        ~ContinuingScope() {
            if (pushed) list.pop_back();
        }
    };

    void runBody(ReportBody& body, double left, SubReport* sub) {
        if (body.beforePrint) body.beforePrint();
        // A sub-report runs anew for each outer record that prints its band, so its totals start
        // from zero each time.
        resetAggregates(body, nullptr, true);
        if (sub) {
            // A sub-report's headings start where its first record can follow them.
            double needed = 0;
            for (Band* b : {&body.title(), &body.columnHeader(), &body.detail()})
                if (b->visible) needed += b->height;
            if (y + needed > limit + kEps && !pageIsFresh()) newPage();
        }
        printBand(body.title(), left);
        printBand(body.columnHeader(), left);
        // Listed after its own column header has printed: earlier, a page break just before that
        // header would print it twice.
        if (sub) continuing.push_back({sub, left});
        ContinuingScope scope{continuing, sub != nullptr};

        if (db::Query* q = body.dataSet) {
            CursorKeeper keeper(q);
            if (!q->isActive()) q->open();
            q->first();
            // An empty data set skips groups and details, yet the title, column header and summary
            // still print.
            if (!q->isEmpty()) {
                std::vector<QVariant> keys = keysOf(body);
                openGroups(body, 0, true, left);
                for (;;) {
                    accumulate(body);
                    printBand(body.detail(), left);
                    if (q->moveBy(1) == 0) break;
                    std::vector<QVariant> next = keysOf(body);
                    size_t level = 0;
                    // Finds the outermost group whose key changed. From (A, 1) to (A, 2) level is
                    // 1 and just the inner group breaks; from (A, 1) to (B, 1) it is 0, and the
                    // inner group ends too although its key is equal.
                    while (level < keys.size() && sameKey(keys[level], next[level]))
                        ++level;
                    if (level < keys.size()) {
                        // Footers show the group that ends: its last record.
                        q->moveBy(-1);
                        closeGroups(body, level, left);
                        q->moveBy(1);
                        // openGroups() must come after the cursor has moved forward again, as its
                        // headers show the first record of the new group.
                        keys = std::move(next);
                        openGroups(body, level, false, left);
                    }
                }
                closeGroups(body, 0, left);
            }
        } else {
            // Without a data set the detail prints once, which suits a fixed page or a frame for
            // sub-reports.
            printBand(body.detail(), left);
        }
        printBand(body.summary(), left);
    }

    void run() {
        // The aggregates are gathered before startPage(), and those in the page header and footer
        // are filed under the report: its records feed them.
        collectBody(report);
        collect(report, report.pageHeader());
        collect(report, report.pageFooter());
        startPage();
        runBody(report, report.margins.left(), nullptr);
        endPage(true);
    }
};

void Report::prepare() {
    // The old layout goes first and the new one is stored at the very end, so if a callback or the
    // data throws, the report holds no layout and not half of one.
    layout_.reset();
    auto layout = std::make_unique<Layout>();
    layout->pageSizeMm = pageSizeMm();
    layout->printed = printDateTime.isValid() ? printDateTime : QDateTime::currentDateTime();
    currentPage_ = 0;
    if (beforePrint) beforePrint(*this);
    try {
        LayoutBuilder builder(*this, *layout);
        builder.run();
    } catch (...) {
        // Otherwise the number of the page being built when the error came would remain.
        currentPage_ = 0;
        throw;
    }
    layout_ = std::move(layout);
}

} // namespace platform::report
