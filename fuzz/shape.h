#pragma once
// The shape of a statement, shared by the fuzz targets and the tests of the SQL-line builders.
// Typed text may only ever live inside a string literal. So a statement built from hostile
// text must read, once its literals are blanked out, exactly as the statement built from a
// harmless stand-in for the same text: same tokens, same lines, same operators.
#include "platform/db/sql_lines.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sqlshape {

inline bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The statement with every string literal ('' escapes, backslashes plain, as with
// standard_conforming_strings on) written as '?', every quoted name as "?" and every number
// token as #. nullopt when a literal or a quoted name is left open.
inline std::optional<QString> shapeOf(const QString& sql) {
    QString out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) return std::nullopt;
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += c;
            out += u'?';
            out += c;
            i = j + 1;
            continue;
        }
        const bool tokenStart = i == 0 || !(isWordChar(sql[i - 1]) || sql[i - 1] == u'.');
        if (tokenStart) {
            qsizetype j = i;
            if (j < n && sql[j] == u'-') ++j;
            const qsizetype digits = j;
            while (j < n && sql[j].isDigit() && sql[j].unicode() < 128)
                ++j;
            if (j > digits) {
                if (j + 1 < n && sql[j] == u'.' && sql[j + 1].isDigit()) {
                    ++j;
                    while (j < n && sql[j].isDigit() && sql[j].unicode() < 128)
                        ++j;
                }
                if (j == n || !(isWordChar(sql[j]) || sql[j] == u'.')) {
                    out += u'#';
                    i = j;
                    continue;
                }
            }
        }
        if (isWordChar(c)) {
            // A whole word, so digits inside a name are never taken for a number.
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

inline std::optional<QString> shapeOf(const QStringList& lines) {
    return shapeOf(lines.join(u'\n'));
}

// Typed texts lose spaces and control characters at either end.
inline bool isBlankChar(QChar c) {
    return c.unicode() <= 0x20 || c.isSpace();
}

inline QString blankTrimmed(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlankChar(text[begin]))
        ++begin;
    while (end > begin && isBlankChar(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

inline bool isBlank(const QString& text) {
    return blankTrimmed(text).isEmpty();
}

// A harmless value the filter writes in the same form as `typed`: a pattern is always text;
// otherwise a number, a date or a text by the field's kind; a list keeps its element count.
inline QString standIn(const QString& op, platform::db::FieldType type, const QString& typed) {
    using platform::db::FieldType;
    const QString o = blankTrimmed(op);
    if (o == u"CONTENDO" || o == u"INICIADO" || o == u"FINALIZADO" || o == u"NULO")
        return QStringLiteral("x");
    QString one = QStringLiteral("x");
    if (type == FieldType::Float) one = QStringLiteral("1");
    if (type == FieldType::Date || type == FieldType::DateTime) one = QStringLiteral("01/01/2000");
    if (o != u"DENTRO") return one;
    QStringList list;
    for (qsizetype k = 0, count = typed.split(u',').size(); k < count; ++k)
        list << one;
    return list.join(u',');
}

inline platform::db::FieldType fieldType(const QList<platform::db::FieldDef>& fields, const QString& name) {
    for (const auto& f : fields)
        if (f.name.compare(blankTrimmed(name), Qt::CaseInsensitive) == 0) return f.type;
    return platform::db::FieldType::Unknown;
}

// The same criteria with every typed value replaced by its stand-in.
inline QList<platform::db::Criterion> standInCriteria(const QList<platform::db::Criterion>& criteria,
                                                      const QList<platform::db::FieldDef>& fields) {
    QList<platform::db::Criterion> out = criteria;
    for (auto& c : out) {
        const auto type = fieldType(fields, c.field);
        c.value1 = standIn(c.op, type, c.value1);
        c.value2 = standIn(c.op, type, c.value2);
    }
    return out;
}

} // namespace sqlshape
