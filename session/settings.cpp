/*
 * Reads each setting afresh on every call, from the environment first and then from a key=value
 * file, and turns time limits from seconds into milliseconds.
 */
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace pcp {
namespace {

// The environment variable, else the "key=" line of the configuration file; empty if neither.
QString setting(const char* environment, const QString& key) {
    const QByteArray env = qgetenv(environment);
    // A variable that is set but empty counts as absent, so the file is still tried.
    if (!env.isEmpty()) return QString::fromUtf8(env);
    QString path = qEnvironmentVariable("PCP_CONFIG_FILE");
    if (path.isEmpty()) path = QDir::homePath() + QStringLiteral("/.config/pcp_programacao/pcp.conf");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&f);
    const QString prefix = key + u'=';
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // The first matching line wins, and the equals sign must follow the key directly:
        // "http_timeout = 5" is not found.
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

int seconds(const char* environment, const QString& key, int fallbackMs) {
    bool ok = false;
    const double s = setting(environment, key).trimmed().toDouble(&ok);
    // The negated test also rejects NaN, and the one-day cap keeps the product within an int, at
    // most 86,400,000.
    if (!ok || !(s > 0) || s > 24 * 3600) return fallbackMs;
    // Fractions work, so 2.5 gives 2500; 0.0004 truncates to 0 and is raised to 1.
    return qMax(1, int(s * 1000));
}

} // namespace

QString rolePassword() {
    return setting("PCP_ROLE_PASSWORD", QStringLiteral("role_password"));
}

int httpConnectTimeoutMs() {
    return seconds("PCP_HTTP_CONNECT_TIMEOUT", QStringLiteral("http_connect_timeout"), 10000);
}

int httpTimeoutMs() {
    return seconds("PCP_HTTP_TIMEOUT", QStringLiteral("http_timeout"), 60000);
}

QString httpCaFile() {
    return setting("PCP_HTTP_CA_FILE", QStringLiteral("http_ca_file")).trimmed();
}

} // namespace pcp
