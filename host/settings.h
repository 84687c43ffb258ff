#pragma once
// Settings of the library kept outside the repository and outside the code.
#include <QString>

namespace pcp {

// The application role's secret: PCP_ROLE_PASSWORD, or the line "role_password=..." of the
// file named by PCP_CONFIG_FILE (default ~/.config/pcp_programacao/pcp.conf). Empty when
// not configured. Never logged or shown.
QString rolePassword();

} // namespace pcp
