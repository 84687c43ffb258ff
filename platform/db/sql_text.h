#pragma once
// Text-level helpers for statements: named parameters, literals, empty statements.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::db {

// A statement with its ":NAME" parameters turned into "$n". Names are matched without
// regard to letter case; a repeated name reuses its number. Colons inside string literals,
// quoted identifiers, comments, dollar-quoted bodies, "::" casts and ":=" are left alone.
struct ParsedSql {
    QByteArray text;        // UTF-8, ready for libpq
    QStringList names;      // one per $n, in order, as first written
};
ParsedSql parseNamedParams(const QString& sql);

// Skips a token that cannot hold parameters starting at i (a string literal, a quoted name, a
// comment or a dollar-quoted body); returns the index after it, or i when none starts there.
qsizetype skipInert(const QString& sql, qsizetype i);

// The statement holds nothing but comments and white space (the no-op statements of
// in-memory update objects).
bool isBlankStatement(const QString& sql);

// Text as an SQL string literal with embedded quotes doubled. Relies on
// standard_conforming_strings being on, which Database checks on connect. Text holding a NUL
// character throws DbError(nulCharacterMessage()).
QString quoteLiteral(const QString& text);

// A NUL character cannot reach the server: libpq ends a text at it, so "abc\0def" would be
// stored as "abc" and a statement would be cut short. Such text is refused with this message,
// before anything is sent.
bool hasNulCharacter(const QString& text);
bool hasNulCharacter(const QByteArray& text);
QString nulCharacterMessage();
// Throws DbError(nulCharacterMessage()) for text holding a NUL character.
void refuseNulCharacter(const QString& text);

// A name as a quoted SQL identifier ("a""b").
QString quoteIdentifier(const QString& name);

// A double as SQL numeric text in full precision: never in exponent or locale form.
QByteArray numberText(double value);

} // namespace platform::db
