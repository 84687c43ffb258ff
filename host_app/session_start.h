#pragma once
// What pcp-host settles on its own session before it hands it to the library.
#include "host_app/options.h"

#include <libpq-fe.h>

namespace pcp::host_app {

// The company the session starts in: the one --company asked for, which the login must be
// allowed (the screens would list another company's lines without a word), else the login's
// first (options.company is set to it). Returns why the session cannot start; empty when it can.
QString chooseCompany(PGconn* conn, Options& options);

} // namespace pcp::host_app
