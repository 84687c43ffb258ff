#pragma once
// The library's public interface: the three exports the host calls, in this order:
// load the library, DBSync once, Ex_F_ProgramacaoOrdemProducao any number of times,
// LibExit once, then unload.
#include <libpq-fe.h>

#define PCP_EXPORT extern "C" __attribute__((visibility("default")))

// Attaches the library to the host's open session (conn) and adopts the connection
// parameters and language the host left in telva.telva_session. The first and third
// arguments are not used.
PCP_EXPORT void DBSync(void* unused1, PGconn* conn, void* unused3);

// Opens the production programming screen; modal != 0 waits until it closes.
PCP_EXPORT void Ex_F_ProgramacaoOrdemProducao(void* unused, unsigned char modal);

// Destroys the library-wide objects; call before unloading.
PCP_EXPORT void LibExit();
