#pragma once
// How a planner card's text is laid out so that all of it shows in the card: its lines as
// written when they fit, else run together along the card's width, else in a smaller font down
// to a legible floor. Empty lines are dropped: a card has no room for spacing. Costs a few text
// measurements per card and font size tried.
#include <QFont>
#include <QRect>
#include <QString>

namespace platform::ui {

struct CardText {
    QFont font;
    QString text;          // lines separated by '\n', drawn word-wrapped from the top left
    bool complete = false; // false: even the smallest font leaves some text out
};

// The smallest point size a card's text shrinks to.
inline constexpr qreal kCardMinPointSize = 6.0;

// The part of a card the text may use, inside its border.
QRect cardTextRect(const QRect& card);
// An empty box gives the lines run together, for a card of one line.
CardText fitCardText(const QString& text, const QFont& font, const QSize& box);
// Flags to draw a CardText with (and measure it by).
int cardTextFlags();

} // namespace platform::ui
