#include "platform/db/sql_lines.h"

#include "platform/db/sql_text.h"
#include "platform/db/value_format.h"

#include <QDate>

#include <variant>

namespace platform::db {
namespace {

// Trims as the screens always did: spaces and every control character at either end.
bool isTrimmed(QChar c) {
    return c.unicode() <= 0x20 || c.isSpace();
}

QString trimText(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The marker outside string literals and quoted names: a typed value that happens to hold a
// marker's text must not decide where the next rewrite cuts the statement.
bool holdsMarker(const QString& line, const QString& marker) {
    if (marker.isEmpty() || !line.contains(marker)) return false;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar(); // a doubled quote closes and reopens
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (QStringView(line).mid(i).startsWith(marker)) {
            return true;
        }
    }
    return false;
}

void truncateAt(QStringList& lines, qsizetype from) {
    if (from >= 0 && from < lines.size()) lines.erase(lines.begin() + from, lines.end());
}

bool isText(FieldType type) {
    return type == FieldType::String;
}

bool isNumberOrDate(FieldType type) {
    return type == FieldType::Float || type == FieldType::Date || type == FieldType::DateTime;
}

// A number, a date or a date-time as the screens show it: decimal comma without trailing
// zeros, dd/mm/yyyy, and the time only when it is not midnight. Patterns typed from what the
// grid shows then find it.
QString shownText(const QString& column, FieldType type) {
    switch (type) {
    case FieldType::Float:
        return QStringLiteral("replace(trim_scale(") + column + QStringLiteral("::numeric)::text, '.', ',')");
    case FieldType::Date:
        return QStringLiteral("to_char(") + column + QStringLiteral(", 'DD/MM/YYYY')");
    case FieldType::DateTime:
        return QStringLiteral("to_char(") + column + QStringLiteral(", CASE WHEN ") + column +
               QStringLiteral("::time = '00:00' THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END)");
    default:
        return column + QStringLiteral("::text");
    }
}

// A typed number checked for its form (sign, digits, at most one decimal comma or point) and
// written with the digits as typed and a decimal point. Never through a double: a key longer
// than a double holds must reach the server whole.
std::optional<QString> exactNumber(const QString& trimmed) {
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    bool negative = false;
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) negative = trimmed[i++] == u'-';
    QString whole, fraction;
    bool separator = false;
    for (; i < n; ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9')
            (separator ? fraction : whole) += c;
        else if ((c == u',' || c == u'.') && !separator)
            separator = true;
        else
            return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    return out;
}

// LIKE patterns were written for a database without a default escape character: a typed
// backslash is an ordinary character there, as ESCAPE '' makes it here.
QString noEscape() {
    return QStringLiteral(" ESCAPE ''");
}

// ----- criteria

struct CriteriaOperator {
    const char16_t* name;
    const char* sql;
    enum Kind { Value, Pattern, List, Range, Null } kind;
    const char16_t* before; // pattern signs around the value
    const char16_t* after;
};

constexpr CriteriaOperator kCriteriaOperators[] = {
    {u"CONTENDO", "LIKE", CriteriaOperator::Pattern, u"%", u"%"},
    {u"DENTRO", "IN", CriteriaOperator::List, u"", u""},
    {u"DIFERENTE", "<>", CriteriaOperator::Value, u"", u""},
    {u"ENTRE", "BETWEEN", CriteriaOperator::Range, u"", u""},
    {u"FINALIZADO", "LIKE", CriteriaOperator::Pattern, u"%", u""},
    {u"IGUAL", "=", CriteriaOperator::Value, u"", u""},
    {u"INICIADO", "LIKE", CriteriaOperator::Pattern, u"", u"%"},
    {u"MAIOR", ">", CriteriaOperator::Value, u"", u""},
    {u"MAIOR IGUAL", ">=", CriteriaOperator::Value, u"", u""},
    {u"MENOR", "<", CriteriaOperator::Value, u"", u""},
    {u"MENOR IGUAL", "<=", CriteriaOperator::Value, u"", u""},
    {u"NULO", "IS NULL", CriteriaOperator::Null, u"", u""},
};

const CriteriaOperator* findCriteriaOperator(const QString& name) {
    for (const CriteriaOperator& op : kCriteriaOperators)
        if (name == QStringView(op.name)) return &op;
    return nullptr;
}

// A written value, or the message that refuses it.
struct Refused {
    QString message;
};
using Literal = std::variant<QString, Refused>;

// A trimmed typed value as a literal of the field's kind.
Literal typedLiteral(const QString& trimmed, FieldType type) {
    switch (type) {
    case FieldType::Float: {
        // Typed the pt-BR way ("12,5") or the plain way ("12.5"); grouping is refused.
        auto number = exactNumber(trimmed);
        if (!number) return Refused{criteriaErrorMessage()};
        return *number;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const FormatSettings dayMonthYear; // dd/mm/yyyy whatever the process-wide setting says
        const auto d = strToDate(trimmed, dayMonthYear);
        if (!d) return Refused{invalidDateMessage()};
        return QStringLiteral("TO_DATE(") + quoteLiteral(d->toString(QStringLiteral("dd/MM/yyyy"))) +
               QStringLiteral(", 'DD-MM-YYYY')");
    }
    default:
        // Text, and kinds the filter has no notation for: an untyped literal, which the server
        // reads as the column's type.
        return quoteLiteral(trimmed);
    }
}

Literal listLiteral(const QString& typed, FieldType type) {
    QStringList written;
    for (const QString& element : typed.split(u',')) {
        const QString trimmed = trimText(element);
        if (trimmed.isEmpty()) return Refused{criteriaErrorMessage()};
        Literal lit = typedLiteral(trimmed, type);
        if (auto* refused = std::get_if<Refused>(&lit)) return *refused;
        written << std::get<QString>(lit);
    }
    return QStringLiteral("(") + written.join(QStringLiteral(", ")) + QStringLiteral(")");
}

Literal criterionLine(const Criterion& c, const QList<FieldDef>& fields, bool first) {
    QString connector;
    if (!first) {
        const QString t = trimText(c.connector);
        if (t == u"E")
            connector = QStringLiteral("AND");
        else if (t == u"OU")
            connector = QStringLiteral("OR");
        else
            return Refused{criteriaErrorMessage()};
    }

    const QString fieldName = trimText(c.field);
    const FieldDef* field = nullptr;
    for (const FieldDef& f : fields)
        if (!fieldName.isEmpty() && f.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            field = &f;
            break;
        }
    const CriteriaOperator* op = findCriteriaOperator(trimText(c.op));
    if (!field || !op) return Refused{criteriaErrorMessage()};

    QString column = quoteIdentifier(field->name);
    Literal value = QString();
    switch (op->kind) {
    case CriteriaOperator::Null:
        break;
    case CriteriaOperator::Pattern:
        // A pattern is text whatever the column holds, so the column is read as the text
        // the screens show.
        if (!isText(field->type)) column = shownText(column, field->type);
        value = quoteLiteral(QString::fromUtf16(op->before) + trimText(c.value1) +
                             QString::fromUtf16(op->after)) +
                noEscape();
        break;
    case CriteriaOperator::List:
        value = listLiteral(trimText(c.value1), field->type);
        break;
    case CriteriaOperator::Range: {
        value = typedLiteral(trimText(c.value1), field->type);
        if (std::holds_alternative<Refused>(value)) break;
        Literal upper = typedLiteral(trimText(c.value2), field->type);
        if (std::holds_alternative<Refused>(upper))
            value = upper;
        else
            value = std::get<QString>(value) + QStringLiteral(" AND ") + std::get<QString>(upper);
        break;
    }
    case CriteriaOperator::Value:
        value = typedLiteral(trimText(c.value1), field->type);
        break;
    }
    if (std::holds_alternative<Refused>(value)) return value;
    return connector + QStringLiteral("  ") + column + u' ' + QLatin1String(op->sql) + u' ' +
           std::get<QString>(value);
}

// ----- word search

bool isPatternSearch(const QString& op) {
    return op == u"Iniciado" || op == u"Finalizado" || op == u"Contendo";
}

} // namespace

QString whereMarker() {
    return QStringLiteral("/* Clausula WHERE */");
}
QString orderByMarker() {
    return QStringLiteral("/* Clausula ORDER BY */");
}

int lastLineContaining(const QStringList& lines, const QString& marker, LineZero lineZero) {
    const int first = lineZero == LineZero::NotFound ? 1 : 0;
    for (int i = int(lines.size()) - 1; i >= first; --i)
        if (holdsMarker(lines[i], marker)) return i;
    return -1;
}

QStringList orderByTitle(const QStringList& lines, const QString& fieldName, WhereMarkerRule rule,
                         SortDirection direction) {
    QStringList out = lines;
    const int o = lastLineContaining(out, orderByMarker(), LineZero::NotFound);
    const bool hadWhere = lastLineContaining(out, whereMarker()) >= 0;
    truncateAt(out, o);
    const bool addWhere = rule == WhereMarkerRule::WhenNoWhereMarker ? !hadWhere : o < 0;
    if (addWhere) out << whereMarker();
    QString orderBy = QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
    if (direction == SortDirection::Ascending) orderBy += QStringLiteral(" ASC");
    if (direction == SortDirection::Descending) orderBy += QStringLiteral(" DESC");
    out << orderByMarker() << orderBy;
    return out;
}

QStringList searchStatement(const QString& sql, const QString& orderField) {
    // PostgreSQL wants a name for a subquery in FROM.
    QStringList out{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") pesquisa"), whereMarker(),
                    orderByMarker()};
    const QString order = trimText(orderField);
    if (!order.isEmpty()) out << QStringLiteral("ORDER BY ") + quoteIdentifier(order);
    return out;
}

const QStringList& searchOperators() {
    static const QStringList ops{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return ops;
}

std::optional<QString> searchPredicate(const QString& op, const QString& value) {
    const QString v = trimText(value);
    QString literal;
    if (op == u"Contendo")
        literal = quoteLiteral(u'%' + v + u'%');
    else if (op == u"Iniciado")
        literal = quoteLiteral(v + u'%');
    else if (op == u"Finalizado")
        literal = quoteLiteral(u'%' + v);
    else if (searchOperators().indexOf(op) >= 3) // the six comparisons
        return op + u' ' + quoteLiteral(v) + u' ';
    else
        return std::nullopt;
    return QStringLiteral("LIKE ") + literal + noEscape() + u' ';
}

QString searchColumn(const QString& fieldName, FieldType type, SearchCase mode, const QString& op) {
    QString column = quoteIdentifier(fieldName);
    if (isNumberOrDate(type)) return isPatternSearch(op) ? shownText(column, type) : column;
    const bool cast = !isText(type) && (mode != SearchCase::Exact || isPatternSearch(op));
    if (cast) column += QStringLiteral("::text");
    if (mode == SearchCase::Upper) return QStringLiteral("Upper(") + column + u')';
    if (mode == SearchCase::Lower) return QStringLiteral("Lower(") + column + u')';
    return column;
}

namespace {

// The word search's predicate: numbers and dates are compared by value, the typed value read
// as the screens write it (decimal comma, dd/mm/yyyy) but always kept inside a literal.
std::optional<QString> searchComparison(const QString& op, FieldType type, const QString& value) {
    if (isPatternSearch(op) || !isNumberOrDate(type)) return searchPredicate(op, value);
    if (searchOperators().indexOf(op) < 3) return std::nullopt;
    // What does not read as the screens write it goes to the server as typed, which refuses it.
    const QString v = trimText(value);
    const FormatSettings dayMonthYear; // dd/mm/yyyy whatever the process-wide setting says
    QString operand;
    if (type == FieldType::Float) {
        operand = quoteLiteral(exactNumber(v).value_or(v));
    } else if (type == FieldType::Date) {
        const auto d = strToDate(v, dayMonthYear);
        operand = QStringLiteral("TO_DATE(") +
                  quoteLiteral(d ? d->toString(QStringLiteral("dd/MM/yyyy")) : v) +
                  QStringLiteral(", 'DD/MM/YYYY')");
    } else {
        const auto dt = strToDateTime(v, dayMonthYear);
        operand = QStringLiteral("TO_TIMESTAMP(") +
                  quoteLiteral(dt ? dt->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v) +
                  QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')");
    }
    return op + u' ' + operand + u' ';
}

} // namespace

std::optional<QStringList> wordSearch(const QStringList& lines, const QString& fieldName, FieldType type,
                                      SearchCase mode, const QString& op, const QString& value) {
    const QString cased = mode == SearchCase::Upper   ? value.toUpper()
                          : mode == SearchCase::Lower ? value.toLower()
                                                      : value;
    const auto predicate = searchComparison(op, type, cased);
    if (!predicate) return std::nullopt;

    QStringList out = lines;
    int w = lastLineContaining(out, whereMarker());
    const int o = lastLineContaining(out, orderByMarker());
    if (w >= 0 && o > w) out.remove(w, o - w);
    // The wrapper always has both markers; for a statement without them the condition goes
    // before the ordering, or at the end.
    if (w < 0) w = o >= 0 ? o : int(out.size());
    out.insert(w, whereMarker());
    out.insert(w + 1, QStringLiteral("WHERE ") + searchColumn(fieldName, type, mode, op) + u' ' + *predicate);
    return out;
}

QStringList searchOrderByTitle(const QStringList& lines, const QString& fieldName) {
    QStringList out = lines;
    truncateAt(out, lastLineContaining(out, orderByMarker()));
    out << orderByMarker() << QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
    return out;
}

const QStringList& criteriaOperators() {
    static const QStringList ops = [] {
        QStringList names;
        for (const CriteriaOperator& op : kCriteriaOperators)
            names << QString::fromUtf16(op.name);
        return names;
    }();
    return ops;
}

QString criteriaErrorMessage() {
    return QStringLiteral("Erro no Critério de Seleção!");
}

QString invalidDateMessage() {
    return QStringLiteral("Data Inválida!") + QStringLiteral("\n\r") +
           QStringLiteral("Formato válido : DD/MM/AAAA");
}

FilterResult applyCriteria(const QStringList& lines, const QList<FieldDef>& fields,
                           const QList<Criterion>& criteria) {
    QStringList working = lines;
    const int w = lastLineContaining(working, whereMarker(), LineZero::NotFound);
    const int o = lastLineContaining(working, orderByMarker(), LineZero::NotFound);
    QStringList ordering;
    if (o >= 0) {
        ordering = working.mid(o);
        truncateAt(working, o);
    }
    // A WHERE marker that stood after the ORDER BY one went with the ordering part.
    truncateAt(working, w);

    for (const Criterion& c : criteria)
        if (hasNulCharacter(c.value1) || hasNulCharacter(c.value2))
            return FilterResult{nulCharacterMessage(), {}, {}};
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        Literal line = criterionLine(criteria[i], fields, i == 0);
        if (auto* refused = std::get_if<Refused>(&line)) return FilterResult{refused->message, {}, {}};
        if (i == 0) working << whereMarker() << QStringLiteral("WHERE ");
        working << std::get<QString>(line);
    }

    FilterResult result;
    result.testLines = criteriaTestLines(working, !criteria.isEmpty());
    result.lines = working + ordering;
    return result;
}

QStringList criteriaTestLines(const QStringList& lines, bool hasCriteria) {
    QStringList out = lines;
    if (!hasCriteria) {
        out << QStringLiteral("WHERE 1 = 0");
        return out;
    }
    // "a OR b AND 1 = 0" would fetch every row of a: the criteria go in parentheses.
    const int w = lastLineContaining(out, whereMarker(), LineZero::NotFound);
    if (w >= 0 && w + 1 < out.size() && trimText(out[w + 1]) == u"WHERE") {
        out[w + 1] = QStringLiteral("WHERE (");
        out << QStringLiteral(")");
    }
    out << QStringLiteral("AND 1 = 0");
    return out;
}

} // namespace platform::db
