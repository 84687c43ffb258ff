// A planner card's text: all of it inside the card, as written when it fits, else run
// together along the width, else smaller down to a floor; told when even that is not enough.
#include "platform/ui/card_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// The words of a text, whatever lines or separators stand between them.
QStringList words(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral(" · "), QStringLiteral(" "));
    return t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QFont itemFont(qreal points) {
    QFont f = QApplication::font();
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

TEST(CardText, TheWholeTextFitsTheCardWhileItCan) {
    const QString program = QStringLiteral("OP: 1234\r\nProcesso: Desossa\r\n\r\n"
                                           "PROGRAMA DE DESOSSA DE DIANTEIRO BOVINO COM OSSO PARA CORTES");
    const QString stacked = QStringLiteral("OP: 1234\nProcesso: Desossa\n"
                                           "PROGRAMA DE DESOSSA DE DIANTEIRO BOVINO COM OSSO PARA CORTES");
    const QString runTogether = QString(stacked).replace(u'\n', QStringLiteral(" · "));
    const QFont font = itemFont(7);
    const QFontMetrics fm(font);
    // The room a text takes at a width, in a font.
    const auto room = [](const QString& text, const QFont& f, int width) {
        return QFontMetrics(f).boundingRect(QRect(0, 0, width, 1 << 20), cardTextFlags(), text).size();
    };
    const int wide = fm.horizontalAdvance(runTogether);
    const QSize roomy = room(stacked, font, wide);
    const QSize half = room(runTogether, font, wide / 2);
    const QSize quarter = room(runTogether, itemFont(kCardMinPointSize), wide / 4);
    // The cases hold only if the card's own font needs more than each box.
    ASSERT_GT(room(stacked, font, half.width()).height(), half.height());
    ASSERT_GT(room(runTogether, font, quarter.width()).height(), quarter.height());

    struct Case {
        const char* name;
        QString text;
        QSize box;
        QString laid;  // empty: either layout
        bool fullSize; // in the card's own font
    };
    const Case cases[] = {
        {"roomy card: lines as written, the empty one dropped", program, roomy, stacked, true},
        {"lower card: the lines run together", program, half, runTogether, true},
        {"narrow and low: a smaller font", program, quarter, QString(), false},
        {"one short line", QStringLiteral("OP: 7"), room(QStringLiteral("OP: 7"), font, 200),
         QStringLiteral("OP: 7"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardText laid = fitCardText(c.text, font, c.box);
        ASSERT_TRUE(laid.complete);
        if (!c.laid.isEmpty()) EXPECT_EQ(laid.text, c.laid);
        const QSize needed = room(laid.text, laid.font, c.box.width());
        EXPECT_LE(needed.width(), c.box.width());
        EXPECT_LE(needed.height(), c.box.height());
        EXPECT_EQ(words(laid.text), words(c.text)) << "no word left out";
        EXPECT_EQ(laid.font.pointSizeF() == font.pointSizeF(), c.fullSize);
        EXPECT_GE(laid.font.pointSizeF(), kCardMinPointSize);
        EXPECT_TRUE(laid.font.bold());
    }
}

TEST(CardText, ATextTooLongForTheSmallestFontIsReportedIncomplete) {
    const QString text = QString(QStringLiteral("palavra ")).repeated(200);
    const CardText laid = fitCardText(text, itemFont(9), QSize(60, 20));
    EXPECT_FALSE(laid.complete);
    EXPECT_EQ(laid.font.pointSizeF(), kCardMinPointSize) << "the smallest legible size, not smaller";
}

TEST(CardText, AOneLineCardGetsTheLinesRunTogether) {
    EXPECT_EQ(fitCardText(QStringLiteral("OP: 1\r\nProcesso: x\r\n\r\nCorte"), itemFont(7), QSize()).text,
              QStringLiteral("OP: 1 · Processo: x · Corte"));
}

} // namespace
