#include "session/data_module.h"

#include "platform/db/query.h"

#include <QCoreApplication>

namespace pcp {

using platform::db::Query;

QString& TDataModule_Library::translationFolder() {
    static QString folder;
    return folder;
}

QString TDataModule_Library::semSessao() {
    return tr("A biblioteca não recebeu a sessão do banco de dados do sistema (DBSync); nenhuma conexão foi "
              "aberta.");
}

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.refuseOwnConnection = semSessao();
    Database1.afterConnect = [this](platform::db::Database& db) { Database1AfterConnect(db); };
    siLangDispatcher_Main.addTranslationSource(
        platform::i18n::LanguageDispatcher::embeddedSource(QStringLiteral("pcp")));
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Closing an adopted session only lets it go: the host's session stays open.
    try {
        Database1.close();
    } catch (...) {
    }
}

void TDataModule_Library::DataModuleCreate() {
    QString folder = translationFolder();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    cxLocalizer.load(folder); // a missing file leaves the grid's built-in texts
    cxLocalizer.makeCurrent();
}

void TDataModule_Library::Database1AfterConnect(platform::db::Database& db) {
    Query q(db.aliasName());
    // PostgreSQL enables a role by membership of the login; no secret travels. The secret
    // stays a setting (host/settings.h) for a database that asks for one.
    q.sql() << "SET ROLE TELVA_USER";
    q.execSql();
    q.sql().clear();
    q.sql() << "SELECT TELVA.SET_NLS_PARAMETERS()";
    q.execSql();
    q.sql().clear();
    q.sql() << "SELECT TELVA.PKG_TELVA__SET_EMPRESA(:empresa)";
    bool ok = false;
    double empresa = db.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok) empresa = 1;
    q.paramByName("empresa").setFloat(empresa);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    Query q(Database1.aliasName());
    q.sql() << "SELECT TELVA.PKG_TELVA__SET_EMPRESA(:empresa)";
    q.paramByName("empresa").setFloat(codigo_empresa);
    q.execSql();
}

} // namespace pcp
