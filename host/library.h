#pragma once
// The library's lifecycle: the start-up block run at load, DBSync, opening the screen,
// and LibExit. The exports in exports.cpp only forward here.
#include "session/library_state.h"

#include <QDateTime>

#include <exception>
#include <functional>

struct pg_conn;

namespace pcp {

void LibraryStartUp();
void LibraryDBSync(pg_conn* conn);
void LibraryOpenScreen(bool modal);
void LibraryExit();

// Runs the work of an export so that nothing crosses into the host: a failure is shown and
// the export returns.
void AtExport(const std::function<void()>& work) noexcept;
// Shows a failure through the error dialog; its raw text in a plain message when the dialog
// cannot be built or fails, and on stderr when no widget can be shown at all. Never throws.
void ReportFailure(std::exception_ptr e) noexcept;

// True when the server's and the local clock differ by at most 0.125 day (3 hours),
// both ends included.
bool ClocksAgree(const QDateTime& server, const QDateTime& local);
// Day count with the time as a fraction, as the original date type counted it.
double DayCount(const QDateTime& dt);

// The local clock the modal opening compares with (tests replace it).
std::function<QDateTime()>& localClock();

} // namespace pcp
