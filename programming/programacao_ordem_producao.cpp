#include "programming/programacao_ordem_producao.h"

#include "host/library_state.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace pcp {

TF_ProgramacaoOrdemProducao::TF_ProgramacaoOrdemProducao(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducao"));
    setBrowseScreenCreated();
    buildUi();
    retranslateUi();
}

void TF_ProgramacaoOrdemProducao::buildUi() {
    resize(1024, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setAutoFillBackground(true);
    QPalette pal = top->palette();
    pal.setColor(QPalette::Window, Qt::white);
    top->setPalette(pal);
    top->setFixedHeight(48);
    auto* topLayout = new QVBoxLayout(top);
    title_ = new QLabel(top);
    QFont f = title_->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title_->setFont(f);
    topLayout->addWidget(title_);
    layout->addWidget(top);
    layout->addStretch(1);
}

void TF_ProgramacaoOrdemProducao::retranslateUi() {
    setWindowTitle(tr("Programação de Produção"));
    title_->setText(tr("Programação de Produção"));
}

void TF_ProgramacaoOrdemProducao::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

} // namespace pcp
