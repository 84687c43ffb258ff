#pragma once
// Display formats of numbers and dates as the screens were designed with them: the
// FormatFloat / FormatDateTime mask language, with a pt-BR machine's separators and names.
#include <QChar>
#include <QString>

#include <optional>

class QDate;
class QDateTime;

namespace platform::db {

struct FormatSettings {
    QChar decimalSeparator{','};
    QChar thousandSeparator{'.'};
    QString shortDateFormat{"dd/mm/yyyy"};
    QString longTimeFormat{"hh:nn:ss"};
    QChar dateSeparator{'/'};
    QChar timeSeparator{':'};
};

// The process-wide settings, set once when the library is loaded.
FormatSettings& formatSettings();

// Number masks: '0' and '#' digit placeholders, '.' decimal point, ',' thousands grouping,
// quoted literals, "pos;neg;zero" sections, E+/E- exponents. Rounds half away from zero on
// the value's 15 significant decimal digits. An empty mask behaves as floatToStr.
QString formatFloat(const QString& format, double value, const FormatSettings& fs = formatSettings());

// Up to 15 significant digits, no grouping; exponent form below 1E-4 and from 1E15 up.
QString floatToStr(double value, const FormatSettings& fs = formatSettings());

// Date/time masks (d..dddddd, m..mmmm, yy, yyyy, h, n, s, z, t, tt, c, am/pm, a/p, '/', ':'),
// letters in any case. An empty mask means "c"; an invalid date-time gives "".
QString formatDateTime(const QString& format, const QDateTime& dt,
                       const FormatSettings& fs = formatSettings());

// Short date; an invalid date gives "".
QString dateToStr(const QDate& date, const FormatSettings& fs = formatSettings());
// Short date plus long time, the time left out at midnight.
QString dateTimeToStr(const QDateTime& dt, const FormatSettings& fs = formatSettings());

// Sign, digits, at most one decimal separator, optional exponent; surrounding spaces
// ignored. Anything else (thousands separators included) gives nullopt.
std::optional<double> strToFloat(const QString& text, const FormatSettings& fs = formatSettings());

// Day, month and year in the order of the short date format, split by the date separator.
// One- or two-digit years: 00-49 are 20xx, 50-99 are 19xx. Impossible dates give nullopt.
std::optional<QDate> strToDate(const QString& text, const FormatSettings& fs = formatSettings());
// A date as strToDate, optionally followed by spaces and "h:n" or "h:n:s".
std::optional<QDateTime> strToDateTime(const QString& text, const FormatSettings& fs = formatSettings());

} // namespace platform::db
