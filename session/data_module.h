#pragma once
// The library's one shared, non-visual module: the database connection every data set uses
// ("Data_Base"), the language dispatcher and the grid toolkit's translation.
#include "platform/db/database.h"
#include "platform/i18n/grid_localizer.h"
#include "platform/i18n/language_dispatcher.h"

#include <QObject>

namespace pcp {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    platform::db::Database Database1{QStringLiteral("Data_Base")};
    platform::i18n::LanguageDispatcher siLangDispatcher_Main;
    platform::i18n::GridLocalizer cxLocalizer;

    // What the library says when it has no session of the host: it never opens one by itself
    // (libpq's environment defaults could be anyone, a superuser included).
    static QString semSessao();

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The folder where the grid toolkit's translation file is looked for (the host's
    // executable folder); tests point it elsewhere before creating the module.
    static QString& translationFolder();

private:
    void DataModuleCreate();
    void Database1AfterConnect(platform::db::Database& db);
};

} // namespace pcp
