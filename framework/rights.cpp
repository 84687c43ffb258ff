/*
 * Reads three prohibition flags from the database session in one query and turns each into a bool
 * that is true only for 1.
 */
#include "framework/rights.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace pcp {

ScreenRights readScreenRights(const QString& databaseName) {
    platform::db::Query q(databaseName);
    // COALESCE turns a null flag into 0, so it reads as not forbidden.
    q.setSql({QStringLiteral("SELECT COALESCE(telva.pkg_telva__get_NO_INSERT(),0) NO_INSERT, "
                             "COALESCE(telva.pkg_telva__get_NO_UPDATE(),0) NO_UPDATE, "
                             "COALESCE(telva.pkg_telva__get_NO_DELETE(),0) NO_DELETE")});
    q.open();
    return {q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1,
            q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1,
            q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1};
}

} // namespace pcp
