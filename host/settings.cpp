/*
 * Looks the secret up anew on each call, first in the environment and then in a configuration
 * file, where the first matching line wins.
 */
#include "host/settings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace pcp {

QString rolePassword() {
    const QByteArray env = qgetenv("PCP_ROLE_PASSWORD");
    // A variable set but empty counts as not set.
    if (!env.isEmpty()) return QString::fromUtf8(env);
    QString path = qEnvironmentVariable("PCP_CONFIG_FILE");
    if (path.isEmpty()) path = QDir::homePath() + QStringLiteral("/.config/pcp_programacao/pcp.conf");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // 14 is the length of "role_password=", so "role_password=ab" gives "ab".
        if (line.startsWith(QLatin1String("role_password="))) return line.mid(14);
    }
    return {};
}

} // namespace pcp
