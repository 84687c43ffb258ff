#pragma once
// What the update objects need to know of a statement's shape, read at its top level
// (outside literals, quoted names, comments and parentheses).
#include <QString>

#include <functional>

namespace platform::db {

// The statement's first word, upper-cased ("UPDATE", "INSERT", "SELECT", ...); empty if none.
QString leadingKeyword(const QString& sql);

// An UPDATE whose condition also requires every written column to hold the value the record
// had when it was read: "col = expr" adds "col IS NOT DISTINCT FROM expr" with each field
// parameter :X of expr read as :OLD_X (stored '' counts as the NULL that empty text binds as).
// Items whose expression reads other columns or changes by itself (clocks, sequences) are
// left out. Returns the text unchanged when it is not such an UPDATE.
QString withVersionCheck(const QString& updateSql, const std::function<bool(const QString&)>& isField);

// A plain UPDATE, INSERT or DELETE wrapped so that the server itself fails it unless it wrote
// exactly one row (the error's text holds rowCheckMarker()); empty when the statement cannot
// be wrapped (it has its own WITH or RETURNING, or several statements).
QString withRowCheck(const QString& dml);
const char* rowCheckMarker();

} // namespace platform::db
