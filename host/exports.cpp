// The three exports and the start-up block that runs when the library is loaded.
#include "host/library.h"
#include "host/pcp_programacao.h"

namespace {
__attribute__((constructor)) void libraryLoaded() { pcp::LibraryStartUp(); }
} // namespace

void DBSync(void*, PGconn* conn, void*) { pcp::LibraryDBSync(conn); }

void Ex_F_ProgramacaoOrdemProducao(void*, unsigned char modal) { pcp::LibraryOpenScreen(modal != 0); }

void LibExit() { pcp::LibraryExit(); }
