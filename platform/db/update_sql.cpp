/*
 * Turns changed records into parameterised statements and hands them to the database in one runAll
 * call. For each record, compiled supplies the parsed statement for that kind of change, with the
 * version and row checks worked in, and reuses it while the text, the query and its field list
 * stay the same. addStatement then fills the parameters from the record's original or current
 * values, or skips the record. The whole list is built before run is reached, so an exception
 * while building sends nothing.
 */
#include "platform/db/update_sql.h"

#include "platform/db/sql_text.h"

#include "platform/db/sql_shape.h"

namespace platform::db {
namespace {

// Equal as the database would store them; empty text is the NULL it binds as.
bool sameStoredValue(const QVariant& a, const QVariant& b) {
    auto isNull = [](const QVariant& v) {
        return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    const bool an = isNull(a), bn = isNull(b);
    // Null matches only null, so an empty string against an invalid variant is no change, while an
    // empty string against "a" is.
    if (an || bn) return an && bn;
    // One double is enough to compare as numbers, so integer 5 equals 5.0. If either side does not
    // convert, the later comparisons decide.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x == y;
    }
    // A bare date converts to midnight, so it equals a date and time of 00:00 on the same day.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime ||
        a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDateTime() == b.toDateTime();
    return a == b;
}

} // namespace

const UpdateSql::Compiled& UpdateSql::compiled(Query& q, UpdateStatus kind) {
    // Bindings depend on the query's field order; rebuild them when that changes.
    const QStringList fields = q.fieldNames();
    if (compiledFor_ != &q || compiledFields_ != fields) {
        modify_ = insert_ = delete_ = Compiled();
        // A default Compiled has empty text, which would match an empty statement; this marker
        // differs from ordinary statement text, so each kind is compiled on its next use.
        modify_.text = insert_.text = delete_.text = QStringLiteral("\x01");
        compiledFor_ = &q;
        compiledFields_ = fields;
    }
    Compiled& c = kind == UpdateStatus::Modified ? modify_ : kind == UpdateStatus::Inserted ? insert_ : delete_;
    const QStringList& lines = kind == UpdateStatus::Modified ? modifySql
                               : kind == UpdateStatus::Inserted ? insertSql
                                                                : deleteSql;
    const QString text = lines.join(u'\n');
    if (c.text == text) return c;
    c = Compiled();
    // Keeps the source text, not the rewritten one, since the comparison above is made against the
    // source.
    c.text = text;
    c.blank = isBlankStatement(text);
    if (c.blank) return c;
    QString sent = text;
    if (checkRowsAffected) {
        const QString verb = leadingKeyword(text);
        if (verb == QLatin1String("UPDATE") || verb == QLatin1String("INSERT") || verb == QLatin1String("DELETE")) {
            // The version check goes in before the row check, because it works on a plain UPDATE
            // and the next step wraps the statement.
            if (kind == UpdateStatus::Modified)
                sent = withVersionCheck(sent, [&q](const QString& name) { return q.findField(name) != nullptr; });
            const QString wrapped = withRowCheck(sent);
            // An empty result means the statement could not be wrapped; it is then sent unwrapped
            // and marked for the client-side check.
            c.rowCheck = wrapped.isEmpty() ? Statement::RowCheck::Client : Statement::RowCheck::Server;
            if (!wrapped.isEmpty()) sent = wrapped;
        }
    }
    // Parsing comes after both rewrites, since the version check adds :OLD_ parameters that need
    // their own numbers and bindings.
    c.parsed = parseNamedParams(sent);
    for (const QString& name : c.parsed.names) {
        // ":OLD_NAME" looks up field NAME and binds its original value; the four characters
        // dropped are the prefix.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field* f = q.findField(old ? name.mid(4) : name);
        // A parameter that names no field stays NULL.
        c.binding.emplace_back(f ? f->index() : -1, old);
        // With "SET NAME = :NAME WHERE ID = :OLD_ID" only NAME is listed, and addStatement
        // compares just the listed fields to decide whether to send the update.
        if (f && !old) c.written.push_back(f->index());
    }
    return c;
}

void UpdateSql::addStatement(Query& q, int id, UpdateStatus kind, const std::vector<QVariant>* newValues,
                             std::vector<Statement>& out) {
    const Compiled& c = compiled(q, kind);
    if (c.blank) return;
    if (kind == UpdateStatus::Modified && checkRowsAffected) {
        // Nothing the statement writes changed (a box that is never stored, say): send nothing.
        bool changed = false;
        for (int col : c.written) {
            // newValues is indexed by field index, so it must reach at least the highest index the
            // statement uses.
            const QVariant now = newValues ? (*newValues)[size_t(col)] : q.storedValue(id, col);
            if (!sameStoredValue(now, q.recordOriginal(id, col))) { changed = true; break; }
        }
        if (!changed) return;
    }
    Statement st;
    st.sql = c.parsed.text;
    st.rowCheck = c.rowCheck;
    // binding follows the $n order, so each pass must add exactly one parameter; an unknown name
    // adds a null to keep later values in place.
    for (const auto& [col, old] : c.binding) {
        if (col < 0) {
            st.params.addNull();
            continue;
        }
        const FieldType t = q.field(col).dataType();
        QVariant v;
        // A delete binds original values even for a plain :NAME, so edits made before deleting do
        // not change which row it addresses.
        if (old || kind == UpdateStatus::Deleted) v = q.recordOriginal(id, col);
        else v = newValues ? (*newValues)[size_t(col)] : q.storedValue(id, col);
        st.params.add(v, t);
    }
    out.push_back(std::move(st));
}

void UpdateSql::run(Query& q, const std::vector<Statement>& statements) {
    // The list is empty when every record was skipped as blank or unchanged; the database is then
    // not called.
    if (statements.empty()) return;
    q.database().runAll(statements);
}

void UpdateSql::applyRecords(Query& q, const std::vector<std::pair<int, UpdateStatus>>& records) {
    std::vector<Statement> statements;
    statements.reserve(records.size());
    for (const auto& [id, kind] : records) addStatement(q, id, kind, nullptr, statements);
    run(q, statements);
}

void UpdateSql::applyRecord(Query& q, int id, UpdateStatus kind, const std::vector<QVariant>* newValues) {
    std::vector<Statement> statements;
    addStatement(q, id, kind, newValues, statements);
    run(q, statements);
}

} // namespace platform::db
