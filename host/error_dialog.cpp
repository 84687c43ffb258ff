/*
 * Turns a caught exception into one error message: Translate rethrows it to learn its type, takes
 * the text from the matching handler and shows it once.
 */
#include "host/error_dialog.h"

#include "platform/db/database.h"
#include "platform/ui/messages.h"

namespace pcp {

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Erro"));
}

void TF_Erro::Translate(std::exception_ptr e) {
    QString text;
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(e);
    } catch (const platform::db::DbError& ex) {
        text = ex.message();
    } catch (const std::exception& ex) {
        text = QString::fromUtf8(ex.what());
    } catch (...) {
        text = tr("Erro desconhecido.");
    }
    platform::ui::error(text);
}

} // namespace pcp
