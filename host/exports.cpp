// The three exports. None lets an exception reach the host: a failure is shown and the
// export returns (see AtExport).
#include "host/library.h"
#include "host/pcp_programacao.h"

void DBSync(void*, PGconn* conn, void*) {
    pcp::AtExport([conn] { pcp::LibraryDBSync(conn); });
}

void Ex_F_ProgramacaoOrdemProducao(void*, unsigned char modal) {
    pcp::AtExport([modal] { pcp::LibraryOpenScreen(modal != 0); });
}

void LibExit() {
    pcp::AtExport([] { pcp::LibraryExit(); });
}
