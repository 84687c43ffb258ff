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

std::optional<double> readNumber(const QString& text) {
    // Typed the pt-BR way ("12,5") or the plain way ("12.5"); grouping is refused either way.
    FormatSettings comma;
    if (auto v = strToFloat(text, comma)) return v;
    FormatSettings point;
    point.decimalSeparator = u'.';
    point.thousandSeparator = u',';
    return strToFloat(text, point);
}

// A trimmed typed value as a literal of the field's kind.
Literal typedLiteral(const QString& trimmed, FieldType type) {
    switch (type) {
    case FieldType::Float: {
        const auto v = readNumber(trimmed);
        if (!v) return Refused{criteriaErrorMessage()};
        return QString::fromLatin1(numberText(*v));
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
        // A pattern is text whatever the column holds, so the column is read as text too.
        if (!isText(field->type)) column += QStringLiteral("::text");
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
    const bool cast = !isText(type) && (mode != SearchCase::Exact || isPatternSearch(op));
    if (cast) column += QStringLiteral("::text");
    if (mode == SearchCase::Upper) return QStringLiteral("Upper(") + column + u')';
    if (mode == SearchCase::Lower) return QStringLiteral("Lower(") + column + u')';
    return column;
}

std::optional<QStringList> wordSearch(const QStringList& lines, const QString& fieldName, FieldType type,
                                      SearchCase mode, const QString& op, const QString& value) {
    const QString cased = mode == SearchCase::Upper   ? value.toUpper()
                          : mode == SearchCase::Lower ? value.toLower()
                                                      : value;
    const auto predicate = searchPredicate(op, cased);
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

    for (qsizetype i = 0; i < criteria.size(); ++i) {
        Literal line = criterionLine(criteria[i], fields, i == 0);
        if (auto* refused = std::get_if<Refused>(&line)) return FilterResult{refused->message, {}, {}};
        if (i == 0) working << whereMarker() << QStringLiteral("WHERE ");
        working << std::get<QString>(line);
    }

    FilterResult result;
    result.testLines = working;
    result.testLines << (criteria.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    result.lines = working + ordering;
    return result;
}

} // namespace platform::db
