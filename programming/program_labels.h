#pragma once
// The labels the program list's statement writes in Portuguese (situations, origins, process
// types, the planner card's text), shown in the user's language. The list keeps the Portuguese
// values, which the screen's code and the database compare; only what is shown changes.
#include <QString>
#include <QVariant>

namespace platform::db {
class Query;
}

namespace pcp {

// A label of the list in the active language; any other text comes back as it is.
QString programLabel(const QString& label);

// A planner card: "OP: n" (or "OP Mãe: n" for a mother order), "Processo: <process type>",
// an empty line and the first 60 characters of the description, one per line.
QString programCardText(bool mother, const QVariant& id, const QString& processType,
                        const QString& description);

// Makes the list's label fields display in the active language (kept across reopening).
void showProgramLabelsTranslated(platform::db::Query& list);

} // namespace pcp
