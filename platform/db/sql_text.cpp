/*
 * Rewrites and builds statement text by scanning characters, without a full SQL parser.
 * parseNamedParams walks a statement once, letting skipInert jump over stretches where a colon
 * means nothing, and numbers the parameters it meets in the rest. isBlankStatement uses the same
 * skipper, but for comments alone. The quoting functions and numberText go the other way, from
 * values to SQL text, and quoteLiteral throws on a NUL before it builds anything.
 */
#include "platform/db/sql_text.h"

#include "platform/db/database.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>

namespace platform::db {
namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

qsizetype skipInert(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                // A doubled quote is one quote inside the token, so the scan steps over both. In
                // 'a''b' the pair at 2 and 3 is passed, the quote at 5 closes, and 6 is returned.
                if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }
                return j + 1;
            }
            ++j;
        }
        // Without a closing quote the rest of the text is inert; returning n still moves the
        // caller's loop to its end.
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        qsizetype j = s.indexOf(u'\n', i);
        return j < 0 ? n : j;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    if (c == u'$') {
        // Dollar quoting: $$...$$ or $tag$...$tag$ (a $n placeholder is not a tag).
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
        // For $body$x$body$ the tag is the six characters $body$, found again at 7, so 13 is
        // returned. A digit right after the dollar rules a tag out, which leaves $1 to be copied
        // as text.
        if (j < n && s[j] == u'$' && !(j > i + 1 && s[i + 1].isDigit())) {
            const QString tag = s.mid(i, j - i + 1);
            qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

ParsedSql parseNamedParams(const QString& sql) {
    ParsedSql out;
    QString text;
    text.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype after = skipInert(sql, i);
        if (after != i) {
            text += QStringView(sql).mid(i, after - i);
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == u':') {
            // Both characters are copied at once; otherwise the second colon of "x::int" would
            // start a parameter named int.
            if (i + 1 < n && (sql[i + 1] == u':' || sql[i + 1] == u'=')) {
                text += sql.mid(i, 2);
                i += 2;
                continue;
            }
            if (i + 1 < n && isNameStart(sql[i + 1])) {
                qsizetype j = i + 2;
                while (j < n && isNameChar(sql[j])) ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                qsizetype index = -1;
                // The number sent is the position in names plus one, so values must be bound in
                // that order. ":Id, :ID" becomes "$1, $1" with the single name "Id".
                for (qsizetype k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) { index = k; break; }
                if (index < 0) {
                    out.names.append(name);
                    index = out.names.size() - 1;
                }
                text += u'$';
                text += QString::number(index + 1);
                i = j;
                continue;
            }
        }
        // A colon that starts no name, as in the slice [1:2], also ends up here and is copied.
        text += c;
        ++i;
    }
    out.text = text.toUtf8();
    return out;
}

bool isBlankStatement(const QString& sql) {
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == u';') { ++i; continue; }
        // Comment openings are tested before calling skipInert because it would jump over literals
        // too, and those count as content: "; -- x" is blank, "''" is not.
        if ((c == u'-' && i + 1 < n && sql[i + 1] == u'-') || (c == u'/' && i + 1 < n && sql[i + 1] == u'*')) {
            i = skipInert(sql, i);
            continue;
        }
        return false;
    }
    return true;
}

bool hasNulCharacter(const QString& text) {
    return text.contains(QChar(u'\0'));
}

bool hasNulCharacter(const QByteArray& text) {
    return text.contains('\0');
}

QString nulCharacterMessage() {
    return QCoreApplication::translate(
        "platform::db", "O texto informado contém um caractere nulo, que não pode ser gravado nem "
                        "pesquisado. Retire-o e tente de novo.");
}

void refuseNulCharacter(const QString& text) {
    if (hasNulCharacter(text)) throw DbError(nulCharacterMessage());
}

QString quoteLiteral(const QString& text) {
    refuseNulCharacter(text);
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString quoteIdentifier(const QString& name) {
    QString out = QStringLiteral("\"");
    for (QChar c : name) {
        if (c == u'"') out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

QByteArray numberText(double value) {
    if (!std::isfinite(value)) return QByteArrayLiteral("NaN");
    // Fixed notation needs 309 digits for the largest double and under 330 characters for the
    // tiniest ones with their sign, so 400 holds them.
    char buf[400];
    // Shortest text that reads back as the same double, in plain decimal notation.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) return QByteArray::number(value, 'f', 17);
    return QByteArray(buf, res.ptr - buf);
}

} // namespace platform::db
