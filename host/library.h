#pragma once
// The library's lifecycle: the start-up block run at load, DBSync, opening the screen,
// and LibExit. The exports in exports.cpp only forward here.
#include <QDateTime>

#include <exception>
#include <functional>

struct pg_conn;
class QWidget;

namespace pcp {

class TDataModule_Library;
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The library-wide objects, alive from load to LibExit.
struct LibraryObjects {
    TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
    TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
    TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
    TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
    TF_Erro* F_Erro = nullptr;
    TDataModule_Library* DataModule_Library = nullptr;
    QWidget* applicationWindow = nullptr;   // hidden owner of the library's screens
};
LibraryObjects& library();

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
