/*
 * Pins down how numbers and dates become text through format masks, and how text is read back,
 * under a given FormatSettings. Most tests pass settings explicitly; default-built ones mean a
 * decimal comma, dots between thousands and dd/mm/yyyy dates. Results are compared as UTF-8 bytes,
 * which matters for names such as "março". One test changes the process-wide settings, which calls
 * without a settings argument read, and must restore them because later tests in the same process
 * would see the change.
 */
#include "platform/db/value_format.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace platform::db;

namespace {

struct FloatCase {
    const char* format;
    double value;
    const char* expected; // UTF-8
};

// Cases run against explicit settings so they never depend on the process-wide ones.
void expectFormats(const std::vector<FloatCase>& cases, const FormatSettings& fs = FormatSettings{}) {
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value, fs).toStdString(), c.expected)
            << "format '" << c.format << "', value " << c.value;
}

// Saturday, 7 March 2026, 14:05:09.042
const QDateTime kAfternoon(QDate(2026, 3, 7), QTime(14, 5, 9, 42));

// Uses default-built settings unless told otherwise, not the process-wide ones. The default moment
// has a different number in each field (day 7, month 3, hour 14, minute 5, second 9), so a token
// that reads the wrong field shows up in the result.
std::string dt(const char* format, const QDateTime& value = kAfternoon, const FormatSettings& fs = {}) {
    return formatDateTime(QString::fromUtf8(format), value, fs).toStdString();
}

} // namespace

// Rounding has to work on the decimal digits, not on the stored binary value. 2.675 is stored
// slightly low, but at fifteen digits it reads 2.67500000000000, and the half then goes up to
// 2,68. The sign plays no part in the direction: -2.5 gives -3.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    expectFormats({
        {"0.00", 2.675, "2,68"}, // binary 2.67499999999999982...
        {"0.00", 1.005, "1,01"}, // binary 1.00499999999999989...
        {"0.0", 0.05, "0,1"},
        {"0.0", 1.15 * 3, "3,5"}, // computed as 3.4499999999999997
        {"0.00", 0.125, "0,13"},  // exact tie in binary too
        {"0", 0.5, "1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", -1.005, "-1,01"},
        {"0.00", 2.674, "2,67"},
    });
}

// Grouping must follow rounding. 999999.995 needs one dot before it is rounded, but becomes
// 1000000.00, which has one more digit and needs two.
TEST(FormatFloat, CarriesIntoNewIntegerDigitsAndGroups) {
    expectFormats({
        {"0.00", 9.999, "10,00"},
        {"#,##0.00", 999999.995, "1.000.000,00"},
        {"0", 99.5, "100"},
    });
}

// Places past the fifteenth digit are filled with zeros, on either side of the point: a third
// shows fifteen threes and then five zeros under a mask of twenty decimals.
TEST(FormatFloat, ShowsAtMostFifteenSignificantDigits) {
    expectFormats({
        {"0.00000000000000000000", 1.0 / 3, "0,33333333333333300000"},
        {"0.000", 0.1 + 0.2, "0,300"},
        {"0", 123456789012345678.0, "123456789012346000"},
    });
}

// Groups are counted leftwards from the decimal point over the digits written, so 1234 under six
// forced places is first 001234 and then 001.234.
TEST(FormatFloat, GroupsThousandsWhenACommaStandsBeforeThePoint) {
    expectFormats({
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0", 999, "999"},
        {"#,##0", 1000, "1.000"},
        {"#,##0", 1234567890123.0, "1.234.567.890.123"},
        {"#,##0.00", 0.5, "0,50"},
        {"0,", 1234567, "1.234.567"}, // where the comma stands does not matter
        {"000,000", 1234, "001.234"}, // forced zeros count as digits
        {"0.00", 1234567.5, "1234567,50"},
        {"0.0,0", 1234.5, "1234,50"}, // a comma after the point groups nothing
    });
}

// In a mask the point and the comma only mark roles; the characters written come from the
// settings. The same "#,##0.00" that gives 1.234,50 by default gives 1,234.50 here.
TEST(FormatFloat, UsesTheSettingsSeparatorsNotTheMaskCharacters) {
    FormatSettings fs;
    fs.decimalSeparator = '.';
    fs.thousandSeparator = ',';
    expectFormats({{"#,##0.00", 1234.5, "1,234.50"}, {"0.0", 0.25, "0.3"}}, fs);
}

// A 0 forces a digit, while # leaves out a leading or trailing zero: 0.25 under "#.##" loses its
// integer zero and gives ",25". With no decimals left the separator goes too, so 2 under "0.##" is
// "2". Digits fill the integer places from the right, which is how 12345 under "000-000" becomes
// 012-345.
TEST(FormatFloat, PlaceholdersForceOrDropDigits) {
    expectFormats({
        {"#", 0, ""},
        {"#.##", 0, ""},
        {"#.##", 1.5, "1,5"},
        {"#.##", 0.25, ",25"},
        {".00", 0.5, ",50"},
        {"0.##", 2, "2"},
        {"0.0#", 1.234, "1,23"},
        {"0.0#", 1.2, "1,2"},
        {"0.0#", 1, "1,0"},
        {"00000", 42, "00042"},
        {"0", 12345, "12345"},         // extra digits go before the first placeholder
        {"000-000", 12345, "012-345"}, // literals between placeholders stay in place
        {"0.0", 1234.56, "1234,6"},
    });
}

// Single and double quotes both work, and an unclosed one runs to the end of the mask, so the 0
// after "unterminated" is text and the value is not shown. A percent sign is copied without
// scaling the number.
TEST(FormatFloat, CopiesQuotedAndOtherLiterals) {
    expectFormats({
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"0.00' kg'", 3.1, "3,10 kg"},
        {"0\" #0.;E+\"", 7, "7 #0.;E+"}, // mask characters inside quotes are text
        {"0.0 %", 12.34, "12,3 %"},
        {"'unterminated 0", 5, "unterminated 0"},
    });
}

// The sections serve positive, negative and zero values in that order, but the choice depends on
// the rounded value: -0.004 at two decimals is 0.00 and takes the third section, not the second.
// With its own negative section a number shows a minus only if the mask spells one, as in
// "-#,##0.00".
TEST(FormatFloat, PicksPositiveNegativeAndZeroSections) {
    expectFormats({
        {"0.00;(0.00)", 3.456, "3,46"},
        {"0.00;(0.00)", -3.456, "(3,46)"}, // own negative section: no minus added
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", 5, "5,00"},
        {"0.00;(0.00);\"zero\"", 0.001, "zero"}, // zero once rounded
        {"0.00;(0.00);\"zero\"", -0.004, "zero"},
        {"0.00;;\"zero\"", -3, "-3,00"}, // empty negative section: the positive one, signed
        {"0.00;(0.00);", 0, "0,00"},     // empty zero section: the positive one
        {"#,##0.00;-#,##0.00;\"-\"", -1234.5, "-1.234,50"},
        {"\"a;\"0;\"b\"0", -2, "b2"}, // a quoted ';' splits nothing
    });
}

// The sign is dropped once the rounded digits are all zero. That also keeps -0.004 out of the
// parentheses of a negative section.
TEST(FormatFloat, NeverShowsNegativeZero) {
    expectFormats({
        {"0.00", -0.001, "0,00"},
        {"0", -0.4, "0"},
        {"0.00", -0.0, "0,00"},
        {"#,##0.00;(#,##0.00)", -0.004, "0,00"},
        {"#", -0.2, ""},
    });
}

// Rounding the mantissa can raise the exponent: 9.999e9 at two decimals would be 10.00, so it is
// written 1,00E+10. E+ shows the sign of the exponent in both directions, E- only a minus. The
// zeros after it set a minimum width, so 120 keeps its three digits.
TEST(FormatFloat, WritesScientificNotation) {
    expectFormats({
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.00E+00", -12345, "-1,23E+04"},
        {"0.00E+00", 0, "0,00E+00"},
        {"0.00E+00", 9.999e9, "1,00E+10"},
        {"0.00E-00", 12345, "1,23E04"},
        {"0.00E-00", 0.00123, "1,23E-03"},
        {"0.###e+0", 1500, "1,5e+3"},
        {"0.00E+00", 1.5e120, "1,50E+120"},
    });
}

// 1e20 ignores its fixed-point mask, although 123456789012345678 still follows "0" in an earlier
// test. Scientific masks are not cut off this way, as 1.5e120 shows.
TEST(FormatFloat, EmptyMaskAndHugeValuesFallBackToGeneralFormat) {
    expectFormats({
        {"", 1.5, "1,5"},
        {"", -1234.5, "-1234,5"},
        {"", 1e15, "1E15"},
        {"#,##0", 1e20, "1E20"},
    });
}

// Plain digits are used while the integer part fits in fifteen places, so 1e14 is written out and
// 1e15 becomes 1E15. On the small side 0.0001 stays plain and 0.00001 turns into 1E-5. The
// exponent has no plus sign and no padding.
TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1,5"},
        {-1234.5, "-1234,5"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1.5e15, "1,5E15"},
        {1234567890123456789.0, "1,23456789012346E18"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1,25E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    // Comparing texts lets the NaN row work, although NaN does not equal even itself.
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(floatToStr(value, FormatSettings{}).toStdString(), expected) << value;

    FormatSettings dot;
    dot.decimalSeparator = '.';
    EXPECT_EQ(floatToStr(1234.5, dot).toStdString(), "1234.5");
}

TEST(FormatSettingsGlobal, DefaultsArePtBrAndDefaultArgumentsFollowChanges) {
    // A reference to the process-wide object, so the assignments below take effect for the whole
    // process.
    FormatSettings& global = formatSettings();
    // This must be a copy; a second reference would change along with the settings and leave
    // nothing to restore. The checks before the restore use EXPECT because a failing ASSERT would
    // leave the test early and skip it.
    const FormatSettings saved = global;
    EXPECT_EQ(global.decimalSeparator, QChar(','));
    EXPECT_EQ(global.thousandSeparator, QChar('.'));
    EXPECT_EQ(global.shortDateFormat, QString("dd/mm/yyyy"));
    EXPECT_EQ(global.longTimeFormat, QString("hh:nn:ss"));

    global.decimalSeparator = '.';
    global.dateSeparator = '-';
    // These calls pass no settings, so they read the process-wide ones at the time of the call.
    // The short date format still says dd/mm/yyyy; its slashes are written as the new date
    // separator.
    EXPECT_EQ(formatFloat("0.0", 1.25).toStdString(), "1.3");
    EXPECT_EQ(dateToStr(QDate(2026, 3, 7)).toStdString(), "07-03-2026");
    EXPECT_EQ(strToFloat("1.5"), 1.5);
    global = saved;
    EXPECT_EQ(formatFloat("0.0", 1.25).toStdString(), "1,3");
}

// A single letter writes the number as it is and a doubled one pads it to two places. Milliseconds
// pad to three with zzz, so 42 gives 042.
TEST(FormatDateTime, NumericDateAndTimeTokens) {
    EXPECT_EQ(dt("dd/mm/yyyy"), "07/03/2026");
    EXPECT_EQ(dt("d/m/yy"), "7/3/26");
    EXPECT_EQ(dt("hh:nn:ss"), "14:05:09");
    EXPECT_EQ(dt("h:n:s"), "14:5:9");
    EXPECT_EQ(dt("zzz"), "042");
    EXPECT_EQ(dt("z"), "42");
    EXPECT_EQ(dt("yy", QDateTime(QDate(2005, 1, 2), QTime(0, 0))), "05");
    EXPECT_EQ(dt("yyyy", QDateTime(QDate(987, 1, 2), QTime(0, 0))), "0987");
}

// Letter case matters for neither finding a token nor writing it: MMMM still gives the month name
// in small letters.
TEST(FormatDateTime, TokensIgnoreLetterCase) {
    EXPECT_EQ(dt("DD/MM/YYYY HH:NN:SS"), "07/03/2026 14:05:09");
    EXPECT_EQ(dt("Dd/mM/yYyY"), "07/03/2026");
    EXPECT_EQ(dt("MMMM"), "março");
}

TEST(FormatDateTime, PortugueseDayNames) {
    const char* shortNames[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    const char* longNames[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                               "quinta-feira", "sexta-feira",   "sábado"};
    // 1 March 2026 is a Sunday, so index i fits name tables that start on Sunday. Qt numbers
    // Sunday as 7, not 0, which makes the first step of the loop the one most easily got wrong.
    const QDate sunday(2026, 3, 1);
    for (int i = 0; i < 7; ++i) {
        const QDateTime day(sunday.addDays(i), QTime(12, 0));
        EXPECT_EQ(dt("ddd", day), shortNames[i]);
        EXPECT_EQ(dt("dddd", day), longNames[i]);
    }
}

TEST(FormatDateTime, PortugueseMonthNames) {
    const char* shortNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                "jul", "ago", "set", "out", "nov", "dez"};
    const char* longNames[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    for (int m = 1; m <= 12; ++m) {
        // Day 15 exists in every month, so each date is valid.
        const QDateTime day(QDate(2026, m, 15), QTime(12, 0));
        EXPECT_EQ(dt("mmm", day), shortNames[m - 1]);
        EXPECT_EQ(dt("mmmm", day), longNames[m - 1]);
    }
}

// An m or mm takes its meaning from the token before it, and quoted text or separators in between
// do not break the link. In "dd/mm/yyyy hh:mm" the first mm follows a day and gives 03, the second
// follows an hour and gives 05.
TEST(FormatDateTime, MAfterAnHourMeansMinutes) {
    EXPECT_EQ(dt("hh:mm"), "14:05");
    EXPECT_EQ(dt("h:m"), "14:5");
    EXPECT_EQ(dt("dd/mm/yyyy hh:mm"), "07/03/2026 14:05");
    EXPECT_EQ(dt("hh dd mm"), "14 07 03"); // a day in between: month again
    EXPECT_EQ(dt("mm hh"), "03 14");
    EXPECT_EQ(dt("hh mmm"), "14 mar"); // names are always the month
    EXPECT_EQ(dt("hh'h'mm"), "14h05");
}

// These tokens expand to whole formats held in the settings. c joins the short date and the long
// time and drops the time at midnight; an empty mask acts like c.
TEST(FormatDateTime, CompositeTokensUseTheSettings) {
    EXPECT_EQ(dt("ddddd"), "07/03/2026");
    EXPECT_EQ(dt("t"), "14:05");
    EXPECT_EQ(dt("tt"), "14:05:09");
    EXPECT_EQ(dt("c"), "07/03/2026 14:05:09");
    EXPECT_EQ(dt(""), "07/03/2026 14:05:09");
    EXPECT_EQ(dt("c", QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07/03/2026");

    FormatSettings iso;
    iso.shortDateFormat = "yyyy-mm-dd";
    iso.longTimeFormat = "hh'h'nn";
    EXPECT_EQ(dt("c", kAfternoon, iso), "2026-03-07 14h05");
    EXPECT_EQ(dt("ddddd", kAfternoon, iso), "2026-03-07");

    // ddddd expands to the short date format, which here is ddddd again. Without a stop the
    // expansion would never end; the expected result is empty text.
    FormatSettings looping;
    looping.shortDateFormat = "ddddd";
    EXPECT_EQ(dt("ddddd", kAfternoon, looping), ""); // a format naming itself ends
}

// The slash and the colon in a mask stand for the configured separators, also inside the formats
// that c expands to.
TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    FormatSettings fs;
    fs.dateSeparator = '-';
    fs.timeSeparator = '.';
    EXPECT_EQ(dt("dd/mm/yyyy hh:nn", kAfternoon, fs), "07-03-2026 14.05");
    EXPECT_EQ(dt("c", kAfternoon, fs), "07-03-2026 14.05.09");
}

// The marker stands after the hour token yet changes it, so the mask has to be searched for a
// marker before the hour is written. Hours 0 and 12 both show as 12, told apart by am and pm. The
// marker's own spelling decides between "pm", "PM", "p" and "P".
TEST(FormatDateTime, TwelveHourClock) {
    const auto at = [](int h, int m) { return QDateTime(QDate(2026, 3, 7), QTime(h, m)); };
    EXPECT_EQ(dt("hh:nn am/pm"), "02:05 pm");
    EXPECT_EQ(dt("h AM/PM"), "2 PM");
    EXPECT_EQ(dt("h a/p"), "2 p");
    EXPECT_EQ(dt("h A/P", at(9, 0)), "9 A");
    EXPECT_EQ(dt("h:nn am/pm", at(0, 30)), "12:30 am");
    EXPECT_EQ(dt("h:nn am/pm", at(12, 0)), "12:00 pm");
    EXPECT_EQ(dt("hh \"am/pm\""), "14 am/pm"); // a quoted marker is only text
}

TEST(FormatDateTime, QuotedLiteralsAndPlainCharacters) {
    EXPECT_EQ(dt("dd 'de' mmmm 'de' yyyy"), "07 de março de 2026");
    EXPECT_EQ(dt("\"dia\" d"), "dia 7");
    // The lone a stays as it is because it is not part of a marker such as a/p.
    EXPECT_EQ(dt("dia d"), "7ia 7"); // unquoted letters are tokens where they are ones
    EXPECT_EQ(dt("[dd]"), "[07]");
}

// The result is wholly empty; not even the slashes of the mask are written.
TEST(FormatDateTime, InvalidDateTimeGivesEmptyText) {
    EXPECT_EQ(dt("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(dateTimeToStr(QDateTime(), FormatSettings{}).toStdString(), "");
    EXPECT_EQ(dateToStr(QDate(), FormatSettings{}).toStdString(), "");
}

TEST(DateToStr, ShortDateAndTimeLeftOutAtMidnight) {
    const FormatSettings fs;
    EXPECT_EQ(dateToStr(QDate(2026, 1, 5), fs).toStdString(), "05/01/2026");
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 5), QTime(0, 0)), fs).toStdString(), "05/01/2026");
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 5), QTime(8, 30)), fs).toStdString(),
              "05/01/2026 08:30:00");
    // One second past midnight is enough to bring the time back.
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2026, 1, 5), QTime(0, 0, 1)), fs).toStdString(),
              "05/01/2026 00:00:01");
}

// Spaces around the number are accepted, and digits may be missing on one side of the separator
// but not on both: ",5" and "5," are read, while "," is refused in the next test.
TEST(StrToFloat, AcceptsSignDigitsOneSeparatorAndExponent) {
    const FormatSettings fs;
    const std::vector<std::pair<const char*, double>> cases{
        {"1234,56", 1234.56}, {"-1,5", -1.5}, {"+2", 2},       {"  3,25  ", 3.25}, {"0", 0},
        {",5", 0.5},          {"5,", 5},      {"1,5E3", 1500}, {"1e-2", 0.01},     {"-2,5e+1", -25},
    };
    for (const auto& [text, expected] : cases) {
        // The result is an optional, so the ASSERT below must stop the test before an empty one is
        // dereferenced.
        const auto v = strToFloat(QString::fromUtf8(text), fs);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_DOUBLE_EQ(*v, expected) << text;
    }
}

// Thousand separators are refused, so text grouped by formatFloat, such as 1.234,56, does not read
// back. 1e999 is well formed but too large for a double. The words inf and nan and hexadecimal are
// refused too, although C's strtod would take them.
TEST(StrToFloat, RejectsAnythingElse) {
    const FormatSettings fs;
    for (const char* text : {"", "   ", "1.234,56", "1.5", "1,2,3", "abc", "1,5x", "--1", "+-1", "1e", "e5",
                             ",", "-", "1 000", "1e999", "1,5 e3", "0x10", "inf", "nan"})
        EXPECT_FALSE(strToFloat(QString::fromUtf8(text), fs).has_value()) << "'" << text << "'";

    FormatSettings dot;
    dot.decimalSeparator = '.';
    EXPECT_EQ(strToFloat("1.5", dot), 1.5);
    EXPECT_FALSE(strToFloat("1,5", dot).has_value());
}

TEST(StrToDate, ParsesDayMonthYear) {
    const FormatSettings fs;
    EXPECT_EQ(strToDate("07/03/2026", fs), QDate(2026, 3, 7));
    EXPECT_EQ(strToDate("7/3/2026", fs), QDate(2026, 3, 7));
    EXPECT_EQ(strToDate(" 29/02/2024 ", fs), QDate(2024, 2, 29));
    EXPECT_EQ(strToDate("31/12/9999", fs), QDate(9999, 12, 31));
}

// Years 00 to 49 fall in the 2000s and 50 to 99 in the 1900s. The split is fixed and does not move
// with the current date; a single digit counts as a short year too.
TEST(StrToDate, TwoDigitYearsSplitAtFifty) {
    const FormatSettings fs;
    EXPECT_EQ(strToDate("1/1/00", fs), QDate(2000, 1, 1));
    EXPECT_EQ(strToDate("1/1/49", fs), QDate(2049, 1, 1));
    EXPECT_EQ(strToDate("1/1/50", fs), QDate(1950, 1, 1));
    EXPECT_EQ(strToDate("1/1/99", fs), QDate(1999, 1, 1));
    EXPECT_EQ(strToDate("1/1/5", fs), QDate(2005, 1, 1));
}

// 29/02 fails here because 2026 is no leap year, while the same day in 2024 is accepted above.
// Field widths are limited, so 007 and 20260 fail, and so do signs, inner spaces and a time after
// the date.
TEST(StrToDate, RejectsImpossibleDatesAndOtherShapes) {
    const FormatSettings fs;
    for (const char* text :
         {"31/02/2026", "29/02/2026", "31/04/2026", "00/01/2026", "01/13/2026", "01/00/2026", "01/01/0000",
          "", "07-03-2026", "07/03", "07/03/2026/1", "a/03/2026", "07/03/20260", "007/03/2026", "07/+3/2026",
          "07/ 3/2026", "07/03/2026 10:00"})
        EXPECT_FALSE(strToDate(QString::fromUtf8(text), fs).has_value()) << "'" << text << "'";
}

// The field order comes from the short date format. In "07-03-2026" the separators are right, but
// read as year, month and day it would need day 2026.
TEST(StrToDate, FollowsTheShortDateFormatOrder) {
    FormatSettings iso;
    iso.shortDateFormat = "yyyy-mm-dd";
    iso.dateSeparator = '-';
    EXPECT_EQ(strToDate("2026-03-07", iso), QDate(2026, 3, 7));
    EXPECT_FALSE(strToDate("07-03-2026", iso).has_value());
}

TEST(StrToDateTime, ParsesAnOptionalTime) {
    const FormatSettings fs;
    EXPECT_EQ(strToDateTime("07/03/2026 14:05:09", fs), QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    EXPECT_EQ(strToDateTime("07/03/2026 14:05", fs), QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
    EXPECT_EQ(strToDateTime("7/3/26   8:5", fs), QDateTime(QDate(2026, 3, 7), QTime(8, 5)));
    EXPECT_EQ(strToDateTime("07/03/2026", fs), QDateTime(QDate(2026, 3, 7), QTime(0, 0)));

    // A time needs at least hours and minutes, and at most seconds after them. 24:00 and second 60
    // are out of range, and a time without a date is refused.
    for (const char* text :
         {"07/03/2026 24:00", "07/03/2026 14:60", "07/03/2026 14:05:60", "07/03/2026 14",
          "07/03/2026 14:05:09:01", "07/03/2026 14:5x", "31/02/2026 10:00", "07/03/2026 x", "14:05"})
        EXPECT_FALSE(strToDateTime(QString::fromUtf8(text), fs).has_value()) << "'" << text << "'";
}

// The round trip holds for whole seconds, since the default long time format writes no
// milliseconds. The midnight value is written as a bare date and still returns, because a missing
// time reads as 00:00.
TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites) {
    const FormatSettings fs;
    for (const QDateTime& value :
         {QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), QDateTime(QDate(1999, 12, 31), QTime(0, 0)),
          QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))})
        EXPECT_EQ(strToDateTime(dateTimeToStr(value, fs), fs), value)
            << dateTimeToStr(value, fs).toStdString();
}
