/*
 * Turns doubles and dates into display text under small mask languages, and parses typed text
 * back. A number goes through toDecimal once and stays decimal text from then on: formatFloat
 * picks a section, parseMask turns it into tokens and counts, and render rounds and fills the
 * tokens in. Dates go through appendDateTime, which walks the format letter by letter and calls
 * itself for formats held in the settings. The parsers return nullopt unless the whole text fits.
 * Separators and date order come from the FormatSettings passed in, so text written with one set
 * must be read with the same set.
 */
#include "platform/db/value_format.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace platform::db {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Numbers

// A non-negative value as decimal digits: 0.<digits> x 10^point. Working on the decimal text,
// not on the binary double, is what makes 2.675 round to 2.68 the way users count it.
struct Decimal {
    std::string digits; // no leading or trailing zeros; empty for zero
    // Where the decimal point falls relative to the first digit: 2.675 is "2675" with point 1,
    // 1200 is "12" with point 4, and 0.05 is "5" with point -1.
    int point = 0;

    bool isZero() const { return digits.empty(); }
    // Answers '0' outside the stored digits, so callers can read trimmed zeros on either side. For
    // 0.05 (point -1), two decimals are at(-1) and at(0), giving "05".
    char at(int index) const {
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    }
};

// Keeps the first `keep` digits, rounding half away from zero.
void roundKeep(Decimal& d, int keep) {
    if (d.isZero() || keep >= int(d.digits.size())) return;
    // The cut lies at least one place left of the first digit, so the value is under half a unit
    // there: 0.0004 to two decimals has keep -1 and becomes zero. With keep 0 the first digit
    // still decides, so 0.006 becomes 0.01.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // Carries leftwards through nines. When every kept digit was a nine (or none was kept), a
        // new leading 1 moves the point: 9.996 to two decimals goes from "999" to "1000" with
        // point 2, which trims to "1", that is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Converts a count of decimals into a count of digits: 2.675 has point 1, so two decimals keep 3
// digits and give 2.68.
void roundToDecimals(Decimal& d, int decimals) {
    if (!d.isZero()) roundKeep(d, d.point + decimals);
}

// |v| to 15 significant digits, the precision the screens always showed. 17 digits identify
// the double exactly; rounding those to 15 makes 2.6749999999999998 read as 2.675.
Decimal toDecimal(double v) {
    Decimal d;
    v = std::fabs(v);
    if (v == 0) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16);
    const std::string text(buf, res.ptr); // d.dddddddddddddddde[+-]xx
    const size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // The text has one digit before its point and Decimal has none, hence the + 1: 2.675 comes
    // with e+00 and gets point 1.
    d.point = std::stoi(text.substr(e + 1)) + 1;
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    roundKeep(d, 15);
    return d;
}

QString nonFiniteText(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

enum class TokenKind { Literal, Placeholder, Point, Exponent };

struct MaskToken {
    TokenKind kind;
    QString text;       // literal text; for an exponent, the 'E' as written
    bool zero = false;  // placeholder '0' (else '#')
    bool inInt = false; // placeholder left of the decimal point
    bool expPlus = false;
    int expDigits = 0;
};

// A parsed section. The counts are totals over the tokens, needed before the first token is
// printed because rounding and padding depend on the whole mask.
struct Mask {
    std::vector<MaskToken> tokens;
    int intPlaceholders = 0;
    int minInt = 0; // digits forced by '0' left of the point
    int decPlaceholders = 0;
    int minDec = 0; // decimals forced by '0' right of the point
    bool thousands = false;
    bool scientific = false;
};

Mask parseMask(const QString& s) {
    Mask m;
    bool afterPoint = false;
    int firstIntZero = -1;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            qsizetype j = s.indexOf(c, i + 1);
            if (j < 0) j = n;
            m.tokens.push_back({TokenKind::Literal, s.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == u'0' || c == u'#') {
            if (m.scientific) continue; // nothing can follow the exponent's digits
            MaskToken t{TokenKind::Placeholder, {}};
            t.zero = c == u'0';
            t.inInt = !afterPoint;
            if (afterPoint) {
                ++m.decPlaceholders;
                // A '0' forces its own place and those before it, so "0.0#0" always shows three
                // decimals and "0.0##" at least one.
                if (t.zero) m.minDec = m.decPlaceholders;
            } else {
                if (t.zero && firstIntZero < 0) firstIntZero = m.intPlaceholders;
                ++m.intPlaceholders;
            }
            m.tokens.push_back(t);
        } else if (c == u'.') {
            if (!afterPoint && !m.scientific) {
                afterPoint = true;
                m.tokens.push_back({TokenKind::Point, {}});
            }
        } else if (c == u',') {
            // Grouping is on/off: where the commas stand does not matter, and they never print.
            if (!afterPoint && !m.scientific) m.thousands = true;
        } else if ((c == u'E' || c == u'e') && !m.scientific && i + 1 < n &&
                   (s[i + 1] == u'+' || s[i + 1] == u'-')) {
            // An E is an exponent only with a sign right after it; otherwise it prints as a
            // letter. The zeros after the sign set the minimum width.
            MaskToken t{TokenKind::Exponent, QString(c)};
            t.expPlus = s[i + 1] == u'+';
            i += 2;
            while (i < n && s[i] == u'0') {
                ++t.expDigits;
                ++i;
            }
            --i;
            t.expDigits = std::min(t.expDigits, 4);
            m.scientific = true;
            m.tokens.push_back(t);
        } else {
            m.tokens.push_back({TokenKind::Literal, QString(c)});
        }
    }
    // The leftmost '0' forces every place to its right: "#,##0" has 4 placeholders with the first
    // zero at index 3, so minInt is 1; "0##" gives 3.
    if (firstIntZero >= 0) m.minInt = m.intPlaceholders - firstIntZero;
    return m;
}

// Expects the magnitude in value and the sign in minus. Rounds to the mask first, builds the
// integer and decimal digits, then prints the tokens, so a carry is settled before any digit is
// placed.
QString render(const Mask& m, const Decimal& value, bool minus, const FormatSettings& fs) {
    Decimal r = value;
    std::string intDigits, frac;
    int exponent = 0;
    if (m.scientific) {
        const int lead = std::max(1, m.intPlaceholders);
        roundKeep(r, lead + m.decPlaceholders);
        // Taken after rounding, since a carry moves the point. With "0.00E+00", 1234.5 keeps
        // "123", point 4, exponent 3, and prints 1,23E+03; 9.996 becomes "1" with point 2 and
        // prints 1,00E+01.
        exponent = r.isZero() ? 0 : r.point - lead;
        for (int i = 0; i < lead; ++i)
            intDigits += r.at(i);
        for (int i = 0; i < m.decPlaceholders; ++i)
            frac += r.at(lead + i);
    } else {
        roundToDecimals(r, m.decPlaceholders);
        // A value below 1 has no integer digits here; only minInt adds zeros, so 0.5 is ",50"
        // under "#.00" and "0,50" under "0.00".
        for (int i = 0; i < r.point; ++i)
            intDigits += r.at(i);
        if (int(intDigits.size()) < m.minInt) intDigits.insert(0, size_t(m.minInt) - intDigits.size(), '0');
        for (int i = 0; i < m.decPlaceholders; ++i)
            frac += r.at(r.point + i);
    }
    // Drops optional zeros back to the last forced decimal: 1.5 under "0.0##" starts as "500" and
    // ends as "5".
    while (int(frac.size()) > m.minDec && frac.back() == '0')
        frac.pop_back();

    const bool group = m.thousands && !m.scientific;
    const int n = int(intDigits.size());
    QString out;
    if (minus) out += u'-';
    // q counts positions left of the decimal point, 0 being the units.
    auto emitInt = [&](int q) {
        out += QChar::fromLatin1(intDigits[size_t(n - 1 - q)]);
        if (group && q > 0 && q % 3 == 0) out += fs.thousandSeparator;
    };
    int intIndex = 0;
    size_t decIndex = 0;
    for (const MaskToken& t : m.tokens) {
        switch (t.kind) {
        case TokenKind::Literal:
            out += t.text;
            break;
        case TokenKind::Placeholder:
            if (t.inInt) {
                // Place value of this placeholder. With "0-00", 12345 prints places 4 to 2 at the
                // first placeholder, then the literal, then 4 and 5, giving "123-45". Later
                // placeholders without a digit print nothing.
                const int q = m.intPlaceholders - 1 - intIndex;
                if (intIndex == 0) {
                    // Digits beyond the mask's placeholders all go where the first one stands.
                    for (int k = n - 1; k >= q; --k)
                        emitInt(k);
                } else if (q < n) {
                    emitInt(q);
                }
                ++intIndex;
            } else {
                if (decIndex < frac.size()) out += QChar::fromLatin1(frac[decIndex]);
                ++decIndex;
            }
            break;
        case TokenKind::Point:
            // A mask such as ".00" has no integer placeholder, so the integer digits go out just
            // before the separator: 12.5 gives "12,50".
            if (m.intPlaceholders == 0)
                for (int k = n - 1; k >= 0; --k)
                    emitInt(k);
            if (!frac.empty()) out += fs.decimalSeparator;
            break;
        case TokenKind::Exponent: {
            out += t.text;
            if (exponent < 0)
                out += u'-';
            else if (t.expPlus)
                out += u'+';
            out += QString::number(std::abs(exponent)).rightJustified(t.expDigits, u'0');
            break;
        }
        }
    }
    return out;
}

// Up to three sections, split at ';' outside quotes.
QStringList splitSections(const QString& format) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (quote.isNull()) {
            if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u';') {
                if (sections.size() == 3) break;
                sections.append(QString());
                continue;
            }
        } else if (c == quote) {
            quote = QChar();
        }
        sections.last() += c;
    }
    return sections;
}

// ---------------------------------------------------------------------------------------------
// Dates

constexpr std::array<QStringView, 7> kShortDayNames{u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
constexpr std::array<QStringView, 7> kLongDayNames{u"domingo",      u"segunda-feira", u"terça-feira",
                                                   u"quarta-feira", u"quinta-feira",  u"sexta-feira",
                                                   u"sábado"};
constexpr std::array<QStringView, 12> kShortMonthNames{u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                                       u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
constexpr std::array<QStringView, 12> kLongMonthNames{u"janeiro",  u"fevereiro", u"março",    u"abril",
                                                      u"maio",     u"junho",     u"julho",    u"agosto",
                                                      u"setembro", u"outubro",   u"novembro", u"dezembro"};
constexpr QStringView kShortTimeFormat = u"hh:nn";
// The quotes keep the d of "de" from being read as a day.
constexpr QStringView kLongDateFormat = u"dddd, d' de 'mmmm' de 'yyyy";

// Nested formats (c, ddddd, t, tt) expand at most this deep, so a format naming itself ends.
constexpr int kMaxNesting = 2;

QString padded(int v, int width) {
    return QString::number(v).rightJustified(width, u'0');
}

bool startsWithCi(QStringView s, qsizetype at, QStringView what) {
    return s.mid(at).startsWith(what, Qt::CaseInsensitive);
}

// An hour shows on the 12-hour clock when an am/pm marker follows it.
bool amPmAhead(QStringView fmt, qsizetype from) {
    // Looks only at the rest of this one format, skipping quoted text. A marker in an outer format
    // therefore does not change an hour inside a nested one.
    for (qsizetype i = from; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype j = fmt.indexOf(c, i + 1);
            if (j < 0) return false;
            i = j;
        } else if (startsWithCi(fmt, i, u"am/pm") || startsWithCi(fmt, i, u"a/p")) {
            return true;
        }
    }
    return false;
}

// Needs a valid date, because month and weekday index the name tables; the callers check it. Each
// pass handles one quoted run, separator, letter run or other character and moves i past it.
void appendDateTime(QString& out, QStringView fmt, const QDate& date, const QTime& time,
                    const FormatSettings& fs, int level) {
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    // Separators, quoted text and other literals leave it alone, so in "hh:mm dd/mm" the first mm
    // is minutes and the second, after dd, the month. Each nested format starts with none.
    QChar lastToken; // 'm' right after an hour means minutes
    while (i < n) {
        const QChar c = fmt[i];
        const QChar u = c.toUpper();
        auto take = [&] {
            qsizetype j = i;
            while (j < n && fmt[j].toUpper() == u)
                ++j;
            const int count = int(j - i);
            i = j;
            return count;
        };
        auto nested = [&](QStringView inner) {
            if (level < kMaxNesting) appendDateTime(out, inner, date, time, fs, level + 1);
        };

        if (c == u'"' || c == u'\'') {
            qsizetype j = fmt.indexOf(c, i + 1);
            if (j < 0) j = n;
            out += fmt.mid(i + 1, j - i - 1);
            i = std::min(j + 1, n);
            continue;
        }
        if (c == u'/') {
            out += fs.dateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out += fs.timeSeparator;
            ++i;
            continue;
        }

        if (u == u'Y') {
            const int count = take();
            out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (u == u'M') {
            const int count = take();
            if (count <= 2) {
                const int v = lastToken == u'H' ? time.minute() : date.month();
                out += count == 1 ? QString::number(v) : padded(v, 2);
            } else {
                out += (count == 3 ? kShortMonthNames : kLongMonthNames)[size_t(date.month() - 1)];
            }
        } else if (u == u'D') {
            const int count = take();
            const size_t weekday = size_t(date.dayOfWeek() % 7); // Qt: 7 is Sunday
            switch (count) {
            case 1:
                out += QString::number(date.day());
                break;
            case 2:
                out += padded(date.day(), 2);
                break;
            case 3:
                out += kShortDayNames[weekday];
                break;
            case 4:
                out += kLongDayNames[weekday];
                break;
            case 5:
                nested(fs.shortDateFormat);
                break;
            default:
                nested(kLongDateFormat);
                break;
            }
        } else if (u == u'H') {
            const int count = take();
            int h = time.hour();
            if (amPmAhead(fmt, i)) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += count == 1 ? QString::number(h) : padded(h, 2);
        } else if (u == u'N') {
            out += take() == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
        } else if (u == u'S') {
            out += take() == 1 ? QString::number(time.second()) : padded(time.second(), 2);
        } else if (u == u'Z') {
            out += take() == 1 ? QString::number(time.msec()) : padded(time.msec(), 3);
        } else if (u == u'T') {
            nested(take() == 1 ? kShortTimeFormat : QStringView(fs.longTimeFormat));
        } else if (u == u'C') {
            take();
            // Midnight is judged to the second: 00:00:00.500 still shows the date alone. Both
            // parts go through nested, so a date format containing c cannot recurse forever.
            nested(fs.shortDateFormat);
            if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
                out += u' ';
                nested(fs.longTimeFormat);
            }
        } else if (u == u'A' && startsWithCi(fmt, i, u"am/pm")) {
            // The marker prints in the letter case the format wrote it in.
            out += time.hour() >= 12 ? fmt.mid(i + 3, 2) : fmt.mid(i, 2);
            i += 5;
        } else if (u == u'A' && startsWithCi(fmt, i, u"a/p")) {
            out += time.hour() >= 12 ? fmt[i + 2] : fmt[i];
            i += 3;
        } else {
            out += c;
            ++i;
            continue;
        }
        lastToken = u;
    }
}

// Keeps signs, spaces and non-ASCII digits away from toInt, which with the length limits used here
// can then neither fail nor overflow. Empty text is refused.
bool isAsciiDigits(QStringView s, qsizetype maxLength) {
    if (s.isEmpty() || s.size() > maxLength) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Day, month and year positions as the short date format orders them.
QString dateOrder(const QString& format) {
    // Takes each letter at its first appearance: "dd/mm/yyyy" gives DMY, "yyyy-mm-dd" gives YMD. A
    // format lacking one of the three falls back to DMY, so strToDate can always index three
    // positions.
    QString order;
    for (qsizetype i = 0; i < format.size() && order.size() < 3; ++i) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype j = format.indexOf(c, i + 1);
            if (j < 0) break;
            i = j;
            continue;
        }
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u)) order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

std::optional<QTime> parseTime(QStringView text, const FormatSettings& fs) {
    // Splitting keeps empty parts, so "10:" yields an empty second part that isAsciiDigits
    // refuses. Seconds left out stay 0.
    const auto parts = text.split(fs.timeSeparator);
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (!isAsciiDigits(parts[k], 2)) return std::nullopt;
        v[k] = parts[k].toInt();
    }
    const QTime t(v[0], v[1], v[2]);
    if (!t.isValid()) return std::nullopt;
    return t;
}

} // namespace

QString floatToStr(double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    const Decimal d = toDecimal(value);
    if (d.isZero()) return QStringLiteral("0");
    QString out;
    if (value < 0) out += u'-';
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    // Fixed notation covers 0.0001 (point -3) up to 15 integer digits (point 15). Outside that
    // range the exponent is one less than point: 1.5E20 has point 21 and prints 1,5E20.
    if (d.point > 15 || d.point < -3) {
        out += digits[0];
        if (digits.size() > 1) out += fs.decimalSeparator + digits.mid(1);
        const int exponent = d.point - 1;
        out += u'E';
        if (exponent < 0) out += u'-';
        out += QString::number(std::abs(exponent));
    } else if (d.point <= 0) {
        out += u'0';
        out += fs.decimalSeparator;
        out += QString(-d.point, u'0') + digits;
    } else {
        out += digits.left(d.point).leftJustified(d.point, u'0');
        if (digits.size() > d.point) out += fs.decimalSeparator + digits.mid(d.point);
    }
    return out;
}

QString formatFloat(const QString& format, double value, const FormatSettings& fs) {
    if (format.isEmpty()) return floatToStr(value, fs);
    if (!std::isfinite(value)) return nonFiniteText(value);

    const QStringList sections = splitSections(format);
    const Decimal d = toDecimal(value);
    const Mask first = parseMask(sections[0]);

    // Zero is judged after rounding to the first section, so "-0,00" never shows.
    Decimal rounded = d;
    // -0.004 under "0.00" rounds to zero and prints 0,00 without a sign. Scientific masks skip
    // this step: they keep significant digits, so a non-zero value never rounds away.
    if (!first.scientific) roundToDecimals(rounded, first.decPlaceholders);
    if (rounded.isZero()) {
        if (sections.size() >= 3 && !sections[2].isEmpty())
            return render(parseMask(sections[2]), Decimal{}, false, fs);
        return render(first, Decimal{}, false, fs);
    }

    const bool negative = value < 0;
    // The negative section gets the magnitude and has to write its own sign: -5 under
    // "0.00;(0.00)" gives (5,00). Without that section the first is used and render adds the '-'.
    const bool ownNegative = negative && sections.size() >= 2 && !sections[1].isEmpty();
    const Mask mask = ownNegative ? parseMask(sections[1]) : first;
    // Beyond 18 integer digits the mask no longer applies.
    if (!mask.scientific && d.point > 18) return floatToStr(value, fs);
    // Passes d rather than rounded, so the value is rounded once, to the chosen section's own
    // decimals: -2.45 under "0.0;(0)" gives (2), where starting from 2.5 would give (3).
    return render(mask, d, negative && !ownNegative, fs);
}

QString formatDateTime(const QString& format, const QDateTime& dt, const FormatSettings& fs) {
    if (!dt.isValid()) return {};
    QString out;
    appendDateTime(out, format.isEmpty() ? QStringView(u"c") : QStringView(format), dt.date(), dt.time(), fs,
                   0);
    return out;
}

QString dateToStr(const QDate& date, const FormatSettings& fs) {
    if (!date.isValid()) return {};
    // Date and time go in apart: a local midnight may not exist on a DST change day.
    QString out;
    appendDateTime(out, fs.shortDateFormat, date, QTime(0, 0), fs, 0);
    return out;
}

QString dateTimeToStr(const QDateTime& dt, const FormatSettings& fs) {
    return formatDateTime(QString(), dt, fs);
}

std::optional<double> strToFloat(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    std::string ascii;
    ascii.reserve(size_t(t.size()) + 1);
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    // The sign is held back and applied at the end, since from_chars does not accept a leading
    // '+'.
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';

    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            ++mantissaDigits;
        } else if (c == fs.decimalSeparator && !point) {
            point = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    // Leaves the text with a digit on both sides of the point, or with no point: ",5" becomes 0.5
    // and "5," becomes 5.
    if (ascii.front() == '.') ascii.insert(ascii.begin(), '0');
    if (ascii.back() == '.') ascii.pop_back();

    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ascii += char(t[i++].unicode());
        int exponentDigits = 0;
        for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i, ++exponentDigits)
            ascii += char(t[i].unicode());
        if (exponentDigits == 0) return std::nullopt;
    }
    // Text left over means an unexpected character: with the default settings "1.234,5" stops at
    // the '.' and is refused.
    if (i != n) return std::nullopt;

    double v = 0;
    // from_chars ignores the locale and expects '.', which is why the separator was replaced. An
    // out-of-range number such as 1E999 returns an error and so nullopt.
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return negative ? -v : v;
}

std::optional<QDate> strToDate(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    const auto parts = QStringView(t).split(fs.dateSeparator);
    if (parts.size() != 3) return std::nullopt;
    const QString order = dateOrder(fs.shortDateFormat);
    int day = 0, month = 0, year = 0;
    for (qsizetype k = 0; k < 3; ++k) {
        const QStringView part = parts[k];
        const QChar which = order[k];
        if (!isAsciiDigits(part, which == u'Y' ? 4 : 2)) return std::nullopt;
        const int v = part.toInt();
        if (which == u'D') {
            day = v;
        } else if (which == u'M') {
            month = v;
        } else {
            year = v;
            // Only the typed length decides whether a century is added: "49" is 2049 and "50" is
            // 1950, while "049" stays year 49.
            if (part.size() <= 2) year += v < 50 ? 2000 : 1900;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDateTime> strToDateTime(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(u' ');
    const auto date = strToDate(space < 0 ? t : t.left(space), fs);
    if (!date) return std::nullopt;
    QTime time(0, 0);
    if (space >= 0) {
        // Trimming allows several spaces before the time; a time that does not parse fails the
        // whole text rather than giving the date alone.
        const auto parsed = parseTime(QStringView(t).mid(space).trimmed(), fs);
        if (!parsed) return std::nullopt;
        time = *parsed;
    }
    return QDateTime(*date, time);
}

} // namespace platform::db
