#pragma once
// Settings of the library kept outside the repository and outside the code.
#include <QString>

namespace pcp {

// The application role's secret: PCP_ROLE_PASSWORD, or the line "role_password=..." of the
// file named by PCP_CONFIG_FILE (default ~/.config/pcp_programacao/pcp.conf). Empty when
// not configured. Never logged or shown.
QString rolePassword();

// The integration service's time limits, in milliseconds: how long to wait for the connection
// (PCP_HTTP_CONNECT_TIMEOUT or "http_connect_timeout=", seconds, default 10) and for the whole
// exchange (PCP_HTTP_TIMEOUT or "http_timeout=", seconds, default 60). A value that is not a
// positive number keeps the default.
int httpConnectTimeoutMs();
int httpTimeoutMs();
// Certificates to trust for the integration service instead of the system's (a private
// authority's PEM file): PCP_HTTP_CA_FILE or "http_ca_file="; empty for the system's.
QString httpCaFile();

} // namespace pcp
