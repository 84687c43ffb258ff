#pragma once
// Rewrites of a statement held as a list of lines, at its marker lines "/* Clausula WHERE */"
// and "/* Clausula ORDER BY */": ordering by a clicked column title, the criteria filter and
// the word search of the search dialogs. Pure text work; the screens open the result.
//
// What a user types reaches the statement only as a string literal with its quotes doubled,
// as a number whose form was checked, or as a date validated and written anew. Field
// names come only from the query's own fields and are written quoted, as the server spells
// them. Literal quoting relies on standard_conforming_strings, which Database checks.
#include "platform/db/field_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {

QString whereMarker();   // "/* Clausula WHERE */"
QString orderByMarker(); // "/* Clausula ORDER BY */"

// Whether a marker found on the first line counts. The filter and the screens' title click
// treat it as not found; the search dialogs count every line.
enum class LineZero { Counts, NotFound };

// Index of the last line that contains `marker`, or -1. Text inside a string literal or a
// quoted name is not looked at: typed text is never taken for a marker.
int lastLineContaining(const QStringList& lines, const QString& marker, LineZero lineZero = LineZero::Counts);

// ---------------------------------------------------------------------------------------------
// Ordering by a clicked column title

enum class SortDirection { Unspecified, Ascending, Descending };

// When the title click adds a "/* Clausula WHERE */" line before its ordering:
// WhenNoWhereMarker: only when the statement has none anywhere (browse screens);
// WhenNoOrderByMarker: whenever no ORDER BY marker was found, WHERE marker or not (editors).
enum class WhereMarkerRule { WhenNoWhereMarker, WhenNoOrderByMarker };

// Cuts from the last ORDER BY marker (not on line 0) to the end, adds the WHERE marker by
// `rule`, then the ORDER BY marker and "ORDER BY " + the quoted field name (+ " ASC"/" DESC").
QStringList orderByTitle(const QStringList& lines, const QString& fieldName,
                         WhereMarkerRule rule = WhereMarkerRule::WhenNoWhereMarker,
                         SortDirection direction = SortDirection::Unspecified);

// ---------------------------------------------------------------------------------------------
// Search dialogs

// The caller's SELECT wrapped so that a search condition and an ordering can be put after
// it: "SELECT * FROM (", sql, ") pesquisa", the two markers and, when `orderField` is not
// blank, "ORDER BY " + the quoted, trimmed name.
QStringList searchStatement(const QString& sql, const QString& orderField = {});

// The nine word-search operators in the order the dialog lists them:
// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList& searchOperators();

enum class SearchCase { Upper, Lower, Exact };

// Comparison text for a word search: the value trimmed, as a quoted literal, after the
// operator, with a trailing space; the first three are LIKE patterns written with ESCAPE ''
// (a typed backslash is an ordinary character, as it was where these statements come from).
// nullopt for an operator outside the nine.
std::optional<QString> searchPredicate(const QString& op, const QString& value);

// Column side of a word search: Upper("f") / Lower("f") / "f". A number or date field is
// matched by a LIKE operator against the text the screens show (decimal comma, dd/mm/yyyy)
// and compared bare otherwise, whatever the case choice. Another non-text field is cast to
// text under Upper/Lower and under the LIKE operators; an exact comparison leaves it bare so
// that the server reads the literal as the column's type.
QString searchColumn(const QString& fieldName, FieldType type, SearchCase mode, const QString& op);

// Replaces the search condition: drops the WHERE marker and the old condition when the ORDER
// BY marker follows them, then puts the WHERE marker and "WHERE " + column + " " + predicate
// where the old marker stood. The value is upper- or lower-cased by `mode`. A comparison with
// a number or date field reads the value as the screens write it: a number's digits as typed
// with a decimal point ('12.5'), a date as TO_DATE('dd/mm/yyyy', 'DD/MM/YYYY') or
// TO_TIMESTAMP('dd/mm/yyyy hh:mm:ss', 'DD/MM/YYYY HH24:MI:SS'); a value that does not read so
// goes into the same literal as typed, for the server to refuse. nullopt for an unknown
// operator (nothing to change).
std::optional<QStringList> wordSearch(const QStringList& lines, const QString& fieldName, FieldType type,
                                      SearchCase mode, const QString& op, const QString& value);

// Title click of a search dialog: replaces everything from the last ORDER BY marker with that
// marker and "ORDER BY " + the quoted field name; the search condition stays.
QStringList searchOrderByTitle(const QStringList& lines, const QString& fieldName);

// ---------------------------------------------------------------------------------------------
// Criteria filter

// One row of the filter: connector "E"/"OU" (ignored on the first), a field of the query, one
// of the twelve operators, the typed values ("ENTRE" uses both). Texts may carry the padding
// of their fixed-width columns; they are trimmed.
struct Criterion {
    QString connector;
    QString field;
    QString op;
    QString value1;
    QString value2;
};

// A field of the query being filtered: the name as the server reports it, and its kind.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
};

// The twelve operators, sorted as the filter offers them.
const QStringList& criteriaOperators();

QString criteriaErrorMessage(); // "Erro no Critério de Seleção!"
QString invalidDateMessage();   // "Data Inválida!" "\n\r" "Formato válido : DD/MM/AAAA"

struct FilterResult {
    // Empty when the criteria were accepted; else the message to show, and nothing changes.
    QString error;
    // The statement to open: the old criteria replaced, the ordering part kept last.
    QStringList lines;
    // The statement to try on the server first: criteriaTestLines of the new criteria
    // without the ordering part.
    QStringList testLines;
    bool ok() const { return error.isEmpty(); }
};

// Rewrites `lines` by the criteria. Texts are literals; numbers must read as numbers (sign,
// digits, at most one decimal comma or point: "12,5" or "12.5") and are written with their
// digits as typed and a decimal point ("12.5"); dates must read as dd/mm/yyyy and are
// written as TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'); a "DENTRO" list is split at commas, each
// element a literal of the field's kind (no empty element); LIKE operators take a text
// pattern (with ESCAPE '') and match a number or date field by the text the screens show
// (decimal comma, dd/mm/yyyy), another non-text field cast to text. A field not among
// `fields`, an unknown operator or connector, a bad number or list give
// criteriaErrorMessage(); a bad date gives invalidDateMessage().
FilterResult applyCriteria(const QStringList& lines, const QList<FieldDef>& fields,
                           const QList<Criterion>& criteria);

// The filtered statement (no ordering part) made to fetch no row: "WHERE 1 = 0" appended
// when there are no criteria; else the criteria after the WHERE marker's "WHERE " line put in
// parentheses and "AND 1 = 0" appended, so that no "OU" criterion escapes the test.
QStringList criteriaTestLines(const QStringList& lines, bool hasCriteria);

} // namespace platform::db
