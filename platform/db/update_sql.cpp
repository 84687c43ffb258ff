#include "platform/db/update_sql.h"

#include "platform/db/sql_text.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

namespace platform::db {

const UpdateSql::Compiled& UpdateSql::compiled(Query& q, UpdateStatus kind) {
    // Bindings depend on the query's field order; rebuild them when that changes.
    const QStringList fields = q.fieldNames();
    if (compiledFor_ != &q || compiledFields_ != fields) {
        modify_ = insert_ = delete_ = Compiled();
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
    c.text = text;
    c.blank = isBlankStatement(text);
    if (c.blank) return c;
    c.parsed = parseNamedParams(text);
    for (const QString& name : c.parsed.names) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field* f = q.findField(old ? name.mid(4) : name);
        // A parameter that names no field stays NULL.
        c.binding.emplace_back(f ? f->index() : -1, old);
    }
    return c;
}

void UpdateSql::addStatement(Query& q, int id, UpdateStatus kind, const std::vector<QVariant>* newValues,
                             std::vector<Statement>& out) {
    const Compiled& c = compiled(q, kind);
    if (c.blank) return;
    Statement st;
    st.sql = c.parsed.text;
    for (const auto& [col, old] : c.binding) {
        if (col < 0) {
            st.params.addNull();
            continue;
        }
        const FieldType t = q.field(col).dataType();
        QVariant v;
        if (old || kind == UpdateStatus::Deleted) v = q.recordOriginal(id, col);
        else v = newValues ? (*newValues)[size_t(col)] : q.storedValue(id, col);
        st.params.add(v, t);
    }
    out.push_back(std::move(st));
}

namespace {
// Only plain data changes are held to one row; calls and blocks report their own way.
bool writesRows(const char* status) {
    return std::strncmp(status, "UPDATE", 6) == 0 || std::strncmp(status, "DELETE", 6) == 0 ||
           std::strncmp(status, "INSERT", 6) == 0;
}
} // namespace

void UpdateSql::run(Query& q, const std::vector<Statement>& statements) {
    if (statements.empty()) return;
    Database::ResultCheck check;
    if (checkRowsAffected) {
        check = [](size_t, PGresult* r) {
            if (writesRows(PQcmdStatus(r)) && std::atoi(PQcmdTuples(r)) != 1)
                throw DbError(QStringLiteral("Falha na atualização: o registro não foi encontrado ou foi "
                                             "alterado por outro usuário."));
        };
    }
    q.database().runAll(statements, check);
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
