// The integration service's time limits and trusted certificates are settings outside the
// code: the environment first, then the configuration file, else the defaults.
#include "session/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(IntegrationSettings, EnvironmentThenFileThenDefault) {
    QTemporaryDir dir;
    const QString file = dir.filePath("pcp.conf");
    qputenv("PCP_CONFIG_FILE", file.toUtf8());
    struct Case {
        const char* env;      // PCP_HTTP_TIMEOUT, nullptr for none
        const char* fileLine; // the configuration file's line, nullptr for no file
        int timeoutMs;
    };
    const Case cases[] = {
        {nullptr, nullptr, 60000},
        {"15", "http_timeout=5", 15000},
        {nullptr, "http_timeout=5", 5000},
        {nullptr, "  http_timeout=2.5  ", 2500},
        {"0", nullptr, 60000},
        {"-3", nullptr, 60000},
        {"dez", "http_timeout=5", 60000}, // a bad value keeps the default, it does not fall through
        {nullptr, "http_timeout=", 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env ? c.env : "-") + " / " + (c.fileLine ? c.fileLine : "-"));
        QFile::remove(file);
        if (c.fileLine) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("role_password=x\n") + c.fileLine + "\nhttp_connect_timeout=3\n");
        }
        if (c.env)
            qputenv("PCP_HTTP_TIMEOUT", c.env);
        else
            qunsetenv("PCP_HTTP_TIMEOUT");
        EXPECT_EQ(pcp::httpTimeoutMs(), c.timeoutMs);
        EXPECT_EQ(pcp::httpConnectTimeoutMs(), c.fileLine ? 3000 : 10000);
    }
    qunsetenv("PCP_HTTP_TIMEOUT");
    qunsetenv("PCP_CONFIG_FILE");
}

} // namespace
