#pragma once
// Library-wide state shared by the host routines and the screens: the objects the library
// makes at load and destroys at LibExit (the host's start-up fills them), and what the common
// routines need to know of the screens.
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
    QWidget* applicationWindow = nullptr; // hidden owner of the library's screens
};
LibraryObjects& library();

// Set when any browse screen is created; never reset while the library is loaded.
bool browseScreenCreated();
void setBrowseScreenCreated();

} // namespace pcp
