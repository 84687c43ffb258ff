/*
 * Splits SQL text into tokens and uses their offsets to recognise and rewrite data-changing
 * statements for PostgreSQL; what the rewrites do not touch stays as written. withVersionCheck
 * narrows an UPDATE so that it matches only while the columns it can check still hold their old
 * values. withRowCheck makes the server fail a statement that does not affect exactly one row.
 * Where both are applied, withVersionCheck goes first: the result of withRowCheck starts with
 * WITH, which withVersionCheck returns unchanged.
 */
#include "platform/db/sql_shape.h"

#include "platform/db/sql_text.h"

#include <QStringList>

#include <vector>

namespace platform::db {
namespace {

struct Token {
    enum Kind { Word, Param, Literal, Quoted, Number, Punct, Comment } kind;
    qsizetype begin, end; // [begin, end) in the text
    // Both brackets of a pair carry the depth outside them: in "f(a)" the tokens f, ( and ) have
    // depth 0 and a has depth 1.
    int depth;            // parentheses around it
};

bool nameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool nameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// One pass that drops white space but keeps comments as tokens, so callers must skip those
// themselves. The order of the tests matters: inert text goes first, so that a colon, bracket or
// keyword inside a literal or comment never becomes a token of its own.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int depth = 0;
    while (i < n) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (const qsizetype after = skipInert(s, i); after != i) {
            const Token::Kind kind = c == u'"'                  ? Token::Quoted
                                     : (c == u'-' || c == u'/') ? Token::Comment
                                                                : Token::Literal;
            out.push_back({kind, start, after, depth});
            i = after;
            continue;
        }
        // The look behind keeps casts apart from parameters: in ":A::int" only ":A" is a Param,
        // followed by two ':' signs and the word int.
        if (c == u':' && i + 1 < n && nameStart(s[i + 1]) && !(i > 0 && s[i - 1] == u':')) {
            i += 2;
            while (i < n && nameChar(s[i]))
                ++i;
            out.push_back({Token::Param, start, i, depth});
            continue;
        }
        if (nameStart(c)) {
            while (i < n && nameChar(s[i]))
                ++i;
            out.push_back({Token::Word, start, i, depth});
            continue;
        }
        if (c.isDigit()) {
            while (i < n && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            out.push_back({Token::Number, start, i, depth});
            continue;
        }
        if (c == u')') --depth;
        out.push_back({Token::Punct, start, i + 1, depth});
        if (c == u'(') ++depth;
        ++i;
    }
    return out;
}

QString textOf(const QString& s, const Token& t) {
    return s.mid(t.begin, t.end - t.begin);
}

// Matches at depth 0 only, so a WHERE or FROM inside a subquery is not taken for the statement's
// own.
bool isWord(const QString& s, const Token& t, const char* upper) {
    return t.kind == Token::Word && t.depth == 0 &&
           s.mid(t.begin, t.end - t.begin).compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// Unlike isWord this ignores depth; a caller that needs the top level tests it separately.
bool isPunct(const QString& s, const Token& t, QChar c) {
    return t.kind == Token::Punct && s[t.begin] == c;
}

// Words an expression may hold that are neither columns nor functions.
bool isExpressionKeyword(const QString& w) {
    // A bare word outside this list counts as a column and costs the SET item its check. SELECT is
    // absent, so an item with a subquery gets none.
    static const QStringList words{QStringLiteral("AND"),  QStringLiteral("OR"),      QStringLiteral("NOT"),
                                   QStringLiteral("NULL"), QStringLiteral("IS"),      QStringLiteral("CASE"),
                                   QStringLiteral("WHEN"), QStringLiteral("THEN"),    QStringLiteral("ELSE"),
                                   QStringLiteral("END"),  QStringLiteral("TRUE"),    QStringLiteral("FALSE"),
                                   QStringLiteral("IN"),   QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),
                                   QStringLiteral("AS"),   QStringLiteral("INTERVAL")};
    for (const QString& k : words)
        if (w.compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Functions whose value changes by itself: an expression using them never reads back equal.
bool isVolatileFunction(const QString& w) {
    // Consulted only for a word followed by "(". The same names written bare fall under the column
    // test and stop the check there.
    static const QStringList words{QStringLiteral("sysdate"),
                                   QStringLiteral("now"),
                                   QStringLiteral("clock_timestamp"),
                                   QStringLiteral("nextval"),
                                   QStringLiteral("random"),
                                   QStringLiteral("uid"),
                                   QStringLiteral("usuario"),
                                   QStringLiteral("gen_random_uuid"),
                                   QStringLiteral("statement_timestamp"),
                                   QStringLiteral("timeofday")};
    for (const QString& k : words)
        if (w.compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QString leadingKeyword(const QString& sql) {
    for (const Token& t : tokenize(sql)) {
        if (t.kind == Token::Comment) continue;
        if (t.kind == Token::Word) return textOf(sql, t).toUpper();
        return {};
    }
    return {};
}

// Placed unescaped inside a string literal by withRowCheck, so it must hold no single quote. The
// server quotes the text of a failed cast in its error, which is where the marker and the row
// count can be read.
const char* rowCheckMarker() {
    return "pcp_rowcheck:";
}

// Runs the statement in a CTE and counts the rows it returns. One row yields NULL; with none,
// 'pcp_rowcheck:0' is cast to int, which raises an error and so undoes the change. Returns an
// empty string for anything but a single UPDATE, INSERT or DELETE without its own RETURNING.
QString withRowCheck(const QString& dml) {
    const std::vector<Token> toks = tokenize(dml);
    qsizetype end = -1; // where the statement's own text ends (before a final ';')
    bool first = true;
    for (size_t k = 0; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (t.kind == Token::Comment) continue;
        if (first) {
            const QString w = t.kind == Token::Word ? textOf(dml, t).toUpper() : QString();
            if (w != QLatin1String("UPDATE") && w != QLatin1String("INSERT") && w != QLatin1String("DELETE"))
                return {};
            first = false;
        }
        if (isWord(dml, t, "RETURNING")) return {};
        if (isPunct(dml, t, u';')) {
            // Only comments and further semicolons may follow the first one; a second statement
            // could not stand inside the CTE.
            for (size_t r = k + 1; r < toks.size(); ++r)
                if (toks[r].kind != Token::Comment && !isPunct(dml, toks[r], u';')) return {};
            end = t.begin;
            break;
        }
    }
    if (first) return {};
    // The body and the marker go in through one arg() call, which replaces in a single pass: a
    // "%2" inside the body, as in LIKE '%2', stays as it is.
    const QString body = end < 0 ? dml : dml.left(end);
    // The new line keeps RETURNING out of a trailing "--" comment.
    return QStringLiteral("WITH pcp_linhas AS (\n%1\n RETURNING 1)\nSELECT (CASE WHEN count(*) = 1 THEN NULL "
                          "ELSE '%2' || "
                          "count(*) END)::int FROM pcp_linhas")
        .arg(body, QLatin1String(rowCheckMarker()));
}

// "UPDATE t SET a = :A WHERE id = :ID" gains the condition that a still equals :OLD_A, provided
// isField accepts A. The caller must then bind the :OLD_ parameters. A statement that is no
// UPDATE, has no WHERE, joins through FROM or yields no check comes back as written.
QString withVersionCheck(const QString& sql, const std::function<bool(const QString&)>& isField) {
    const std::vector<Token> toks = tokenize(sql);
    std::vector<size_t> code; // indexes of tokens that are not comments
    for (size_t k = 0; k < toks.size(); ++k)
        if (toks[k].kind != Token::Comment) code.push_back(k);
    if (code.empty() || !isWord(sql, toks[code[0]], "UPDATE")) return sql;
    // Zero can mean "not found" because index 0 is the UPDATE word itself.
    size_t set = 0, where = 0, stop = code.size();
    for (size_t c = 1; c < code.size(); ++c) {
        const Token& t = toks[code[c]];
        if (!set && isWord(sql, t, "SET"))
            set = c;
        else if (set && !where && isWord(sql, t, "FROM"))
            return sql; // joined updates: left as written
        else if (set && !where && isWord(sql, t, "WHERE"))
            where = c;
        else if (where && (isWord(sql, t, "RETURNING") || isPunct(sql, t, u';'))) {
            stop = c;
            break;
        }
    }
    if (!set || !where) return sql;

    QStringList checks;
    size_t itemStart = set + 1;
    // Adds a check for one "column = expression" item, or silently none when the old value cannot
    // be rebuilt from field parameters. A qualified or multi-column target fails the '=' test.
    auto addItem = [&](size_t from, size_t to) { // code tokens [from, to)
        if (to - from < 3) return;
        const Token& col = toks[code[from]];
        if ((col.kind != Token::Word && col.kind != Token::Quoted) ||
            !isPunct(sql, toks[code[from + 1]], u'='))
            return;
        QString expr;
        qsizetype copied = toks[code[from + 2]].begin;
        // Ends at the last code token, so a trailing "--" comment is not copied, where it would
        // swallow the closing bracket.
        const qsizetype exprEnd = toks[code[to - 1]].end;
        bool readsField = false;
        for (size_t c = from + 2; c < to; ++c) {
            const Token& t = toks[code[c]];
            if (t.kind == Token::Word) {
                const QString w = textOf(sql, t);
                const bool call = c + 1 < to && isPunct(sql, toks[code[c + 1]], u'(');
                const bool qualified = c + 1 < to && isPunct(sql, toks[code[c + 1]], u'.');
                const bool typeName = c > from + 2 && isPunct(sql, toks[code[c - 1]], u':');
                const bool afterDot = c > from + 2 && isPunct(sql, toks[code[c - 1]], u'.');
                if (call && isVolatileFunction(w)) return;
                if (!call && !qualified && !typeName && !afterDot && !isExpressionKeyword(w))
                    return; // a column
                // The last part of a dotted name decides: "s.f(:A)" is a call and passes, "t.b" is
                // a column and ends the check.
                if (afterDot && !call) return;
            } else if (t.kind == Token::Param) {
                const QString name = sql.mid(t.begin + 1, t.end - t.begin - 1);
                if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) || !isField(name)) return;
                readsField = true;
                expr += QStringView(sql).mid(copied, t.begin - copied);
                expr += QStringLiteral(":OLD_") + name;
                copied = t.end;
            }
        }
        // A constant such as "a = 1" says nothing about the value the row had before.
        if (!readsField) return;
        expr += QStringView(sql).mid(copied, exprEnd - copied);
        const QString column = textOf(sql, col);
        // IS NOT DISTINCT FROM lets NULL match NULL, which "=" would not. The second branch
        // accepts a stored empty string when the old value is bound as NULL.
        checks << QStringLiteral("(%1 IS NOT DISTINCT FROM (%2) OR (%1::text = '' AND (%2) IS NULL))")
                      .arg(column, expr);
    };
    // Reaching WHERE closes the last item. The comma in "coalesce(:A, 0)" has depth 1 and does not
    // split.
    for (size_t c = set + 1; c <= where; ++c) {
        if (c == where || (isPunct(sql, toks[code[c]], u',') && toks[code[c]].depth == 0)) {
            addItem(itemStart, c);
            itemStart = c + 1;
        }
    }
    if (checks.isEmpty()) return sql;
    const qsizetype condBegin = toks[code[where]].end;
    const qsizetype condEnd = stop < code.size() ? toks[code[stop]].begin : sql.size();
    const QString cond = sql.mid(condBegin, condEnd - condBegin).trimmed();
    // A trailing "--" comment would swallow what follows on its line.
    const QString tail = stop < code.size() ? QStringLiteral("\n") + sql.mid(condEnd) : QString();
    // The original condition goes in brackets because AND binds tighter than OR: in "x = 1 OR y =
    // 2" the checks would otherwise apply to the second half only.
    return sql.left(condBegin) + QStringLiteral(" (") + cond + QStringLiteral("\n)   AND ") +
           checks.join(QStringLiteral("\n   AND ")) + tail;
}

} // namespace platform::db
