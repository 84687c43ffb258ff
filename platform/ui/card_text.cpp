/*
 * Chooses the font and the line layout with which a card's text fits a box. fitCardText() makes
 * two versions of the text, stacked and run together, and tries both at each font size before
 * going smaller; fits() measures with the flags the text is to be drawn with.
 */
#include "platform/ui/card_text.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace platform::ui {
namespace {

bool fits(const QString& text, const QFont& font, const QSize& box) {
    // The height is left practically open so that wrapping alone decides it; a single word wider
    // than the box shows up as excess width.
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), 1 << 20), cardTextFlags(), text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

QRect cardTextRect(const QRect& card) {
    return card.adjusted(4, 2, -4, -2);
}

int cardTextFlags() {
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

CardText fitCardText(const QString& text, const QFont& font, const QSize& box) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines;
    for (const QString& line : text.split(lineBreak))
        if (const QString t = line.trimmed(); !t.isEmpty()) lines << t;
    const QString stacked = lines.join(u'\n');
    const QString runTogether = lines.join(QStringLiteral(" · "));

    CardText out{font, runTogether, false};
    if (box.isEmpty()) return out;
    // Point sizes from the card's own down to the floor, half a point at a time; a font given
    // in pixels shrinks a pixel at a time.
    const bool points = font.pointSizeF() > 0;
    const qreal start = points ? font.pointSizeF() : font.pixelSize();
    const qreal floor = points ? std::min(start, kCardMinPointSize) : std::min<qreal>(start, 8);
    const qreal step = points ? 0.5 : 1;
    // From 7.25 points the sizes are 7.25, 6.75 and 6.25; a font already under the floor is tried
    // once.
    for (qreal size = start; size >= floor - 1e-6; size -= step) {
        QFont f = font;
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(int(size));
        for (const QString& candidate : {stacked, runTogether})
            if (fits(candidate, f, box)) return {f, candidate, true};
        out.font = f;
    }
    return out;
}

} // namespace platform::ui
