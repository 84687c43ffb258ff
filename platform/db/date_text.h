#pragma once
// Dates and times as the server writes them under the session's DateStyle. The host chooses
// the style of its session; the library reads every form instead of changing it. Values are
// always sent in ISO form, which the server reads the same under any style.
#include <QVariant>

namespace platform::db {

struct DateStyle {
    enum class Form { Iso, Sql, Postgres, German };
    Form form = Form::Iso;
    bool dayFirst = false; // DMY rather than MDY (SQL and Postgres forms)

    // From the reported setting, e.g. "ISO, DMY" or "SQL, MDY".
    static DateStyle fromSetting(const char* setting);
};

// A QDate (dateOnly) or QDateTime; invalid when the text is not a date in that style.
QVariant parseServerDate(const char* text, int length, DateStyle style, bool dateOnly);

} // namespace platform::db
