#pragma once
// The user's rights in the screen being shown, as the host's session states them: each flag
// is true when the user may NOT do it. Read when a browse screen shows and at every opening of
// a detail editor.
#include <QString>

namespace pcp {

struct ScreenRights {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};

// Runs the rights query on the named connection.
ScreenRights readScreenRights(const QString& databaseName = QStringLiteral("Data_Base"));

} // namespace pcp
