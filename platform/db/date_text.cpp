/*
 * Turns the date and timestamp text of a PostgreSQL session into Qt values. The session's date
 * style setting is first reduced to a form and a day-first flag, and the parser uses these to
 * decide which number is day, month or year. The small readers share one cursor, which moves past
 * what they accept, so they must be called in the order of the text. Text whose date cannot be
 * read gives an invalid QVariant.
 */
#include "platform/db/date_text.h"

#include <QDate>
#include <QDateTime>

#include <cstring>

namespace platform::db {
namespace {

// Reads an unsigned number at p[i..]; -1 when there is none.
int number(const char* p, int len, int& i) {
    if (i >= len || p[i] < '0' || p[i] > '9') return -1;
    int v = 0;
    while (i < len && p[i] >= '0' && p[i] <= '9')
        v = v * 10 + (p[i++] - '0');
    return v;
}

// Matches English abbreviations with exact letter case and returns 1 to 12. On -1 the cursor has
// not moved.
int monthOf(const char* p, int len, int& i) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (i + 3 > len) return -1;
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(p + i, names[m], 3) == 0) {
            i += 3;
            return m + 1;
        }
    return -1;
}

void skipSpaces(const char* p, int len, int& i) {
    while (i < len && p[i] == ' ')
        ++i;
}

// "HH:MM:SS[.ffffff]"; false when absent or malformed.
bool timeAt(const char* p, int len, int& i, QTime& t) {
    const int h = number(p, len, i);
    if (h < 0 || i >= len || p[i++] != ':') return false;
    const int mi = number(p, len, i);
    if (mi < 0 || i >= len || p[i++] != ':') return false;
    const int s = number(p, len, i);
    if (s < 0) return false;
    int ms = 0;
    if (i < len && p[i] == '.') {
        ++i;
        int scale = 100;
        while (i < len && p[i] >= '0' && p[i] <= '9') {
            ms += (p[i] - '0') * scale;
            // After three digits the scale is 0, so further digits are consumed but add nothing:
            // ".123456" gives 100 + 20 + 3 = 123 ms, cut rather than rounded.
            scale /= 10;
            ++i;
        }
    }
    t = QTime(h, mi, s, ms);
    return t.isValid();
}

} // namespace

DateStyle DateStyle::fromSetting(const char* setting) {
    DateStyle st;
    if (!setting) return st;
    const QByteArray s = QByteArray(setting).toUpper();
    if (s.startsWith("SQL"))
        st.form = Form::Sql;
    else if (s.startsWith("POSTGRES"))
        st.form = Form::Postgres;
    else if (s.startsWith("GERMAN"))
        st.form = Form::German;
    // The order is looked up apart from the form: "SQL, DMY" gives Sql with dayFirst set.
    st.dayFirst = s.contains("DMY");
    return st;
}

QVariant parseServerDate(const char* p, int len, DateStyle style, bool dateOnly) {
    int i = 0;
    int y = -1, mo = -1, d = -1;
    QTime t(0, 0);
    bool timeRead = false;
    // A date alone has no weekday or month name in this style ("12-15-2026"), so it takes the
    // numeric branch.
    if (style.form == DateStyle::Form::Postgres && !dateOnly) {
        // "Tue Dec 15 08:30:00 2026" (MDY) or "Tue 15 Dec 08:30:00 2026" (DMY).
        while (i < len && p[i] != ' ')
            ++i;
        skipSpaces(p, len, i);
        if (style.dayFirst) {
            d = number(p, len, i);
            skipSpaces(p, len, i);
            mo = monthOf(p, len, i);
        } else {
            mo = monthOf(p, len, i);
            skipSpaces(p, len, i);
            d = number(p, len, i);
        }
        skipSpaces(p, len, i);
        if (!timeAt(p, len, i, t)) return {};
        timeRead = true;
        skipSpaces(p, len, i);
        y = number(p, len, i);
    } else {
        const int a = number(p, len, i);
        if (a < 0 || i >= len) return {};
        const char sep = p[i++];
        const int b = number(p, len, i);
        if (b < 0 || i >= len || p[i++] != sep) return {};
        const int c = number(p, len, i);
        if (c < 0) return {};
        if (sep == '-' && style.form == DateStyle::Form::Iso) {
            y = a;
            mo = b;
            d = c;
        } else if (sep == '-' && a > 31) {
            y = a;
            mo = b;
            d = c;
        } // ISO under any style
        else if (sep == '.' || style.dayFirst) {
            // A dot means day first whatever the flag says: "15.12.2026" is 15 December.
            d = a;
            mo = b;
            y = c;
        } else {
            mo = a;
            d = b;
            y = c;
        }
        if (i < len && p[i] == ' ') {
            skipSpaces(p, len, i);
            timeRead = timeAt(p, len, i, t);
        }
    }
    // A month or day left at -1 by a failed read is rejected here.
    const QDate date(y, mo, d);
    if (!date.isValid()) return {};
    if (dateOnly) return date;
    // A failed timeAt may have left an invalid time in t, so midnight is set again.
    if (!timeRead) t = QTime(0, 0);
    return QDateTime(date, t);
}

} // namespace platform::db
