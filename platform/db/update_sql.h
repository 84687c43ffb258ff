#pragma once
// The modify, insert and delete statements that write a query's changes back.
// ":NAME" takes the record's new value of field NAME, ":OLD_NAME" its value before the change.
#include "platform/db/query.h"
#include "platform/db/sql_text.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace platform::db {

class UpdateSql {
public:
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    // Each written statement must touch exactly one row, or the change fails with
    // "Falha na atualização..." (the record changed or vanished meanwhile). With it, the
    // modify statement also requires every column it writes to still hold the value read,
    // so a save never overwrites what another session committed since; a record whose
    // written fields did not change sends no modify statement at all. A column the modify
    // statement writes must therefore be selected as stored: NVL(X, 0) X would read a stored
    // NULL as a change nobody made.
    bool checkRowsAffected = true;

    // Writes the given changed records as one unit (all or none).
    void applyRecords(Query& q, const std::vector<std::pair<int, UpdateStatus>>& records);
    // Writes one record; newValues replaces the stored current values when given.
    void applyRecord(Query& q, int id, UpdateStatus kind, const std::vector<QVariant>* newValues);

private:
    struct Compiled {
        QString text;
        ParsedSql parsed;
        bool blank = true;
        Statement::RowCheck rowCheck = Statement::RowCheck::None;
        std::vector<std::pair<int, bool>> binding;   // per $n: field index (-1 none), old value?
        std::vector<int> written;                    // fields whose new values the statement takes
    };
    const Compiled& compiled(Query& q, UpdateStatus kind);
    void run(Query& q, const std::vector<Statement>& statements);
    void addStatement(Query& q, int id, UpdateStatus kind, const std::vector<QVariant>* newValues,
                      std::vector<Statement>& out);
    Compiled modify_, insert_, delete_;
    const Query* compiledFor_ = nullptr;
    QStringList compiledFields_;
};

} // namespace platform::db
