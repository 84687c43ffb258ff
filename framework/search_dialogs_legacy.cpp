#include "framework/search_dialogs_legacy.h"

namespace pcp {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(tr("Pesquisa"));
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(tr("Pesquisa"));
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(tr("Pesquisa"));
}

} // namespace pcp
