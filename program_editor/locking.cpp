// What the program's situation and release leave open: the header, the commands, the
// justification of reprocessing, and the situation band and release caption that show them.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/field.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "session/u_telva.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;

void TF_ProgramacaoOrdemProducaoDetalhe::VerificaSituacao() {
    const QString situacao = programaTexto("SITUACAO");
    // A user without the right to alter sees the program as a closed one.
    aberto_ = situacao != QLatin1String("C") && programa("LIBERADO").toDouble() != 1 &&
              situacao != QLatin1String("X") && !somenteLeitura_;
    Panel1->setEnabled(aberto_);
    B_Novo->setEnabled(aberto_);
    B_Grava->setEnabled(aberto_);
    // The child lists' commands act with their lists; until then they take no input either way.
    for (QWidget* w : comandosFilhos_)
        w->setEnabled(false);
    for (QAction* a : menusFilhos_)
        a->setEnabled(false);
    for (QWidget* w : comandosItens_)
        w->setEnabled(aberto_);
    for (QWidget* w : comandosInsumos_)
        w->setEnabled(aberto_);
    if (MenuItem7) MenuItem7->setEnabled(aberto_);
    if (MenuItem9) MenuItem9->setEnabled(aberto_);
    if (aberto_) {
        organizaAbas();
    } else if (situacao == QLatin1String("X")) {
        B_Pausar->setEnabled(false);
        b_EncerrarFechamento->setEnabled(false);
    }
}

void TF_ProgramacaoOrdemProducaoDetalhe::VerificaReprocesso() {
    const bool reprocesso = programaTexto("OPERACAO") == QLatin1String("R");
    DBMemo1->setVisible(reprocesso);
    Label13->setVisible(reprocesso);
    if (!reprocesso) return;
    const QString situacao = programaTexto("SITUACAO");
    const bool emAprovacao = (situacao == QLatin1String("A") || situacao == QLatin1String("C") ||
                              situacao == QLatin1String("P")) &&
                             LeConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1;
    DBMemo1->setEnabled(!emAprovacao);
    // Reprocessing awaiting approval changes no item; otherwise the items follow the locking (a
    // released or closed program stays locked whatever its operation).
    for (QWidget* w : comandosItens_)
        w->setEnabled(!emAprovacao && aberto_);
    QPalette p = DBMemo1->palette();
    p.setColor(QPalette::Base, emAprovacao ? palette().color(QPalette::Window) : QColor(Qt::white));
    DBMemo1->setPalette(p);
}

void TF_ProgramacaoOrdemProducaoDetalhe::HabilitaBotoes() {
    bool pausar = false, encerrar = false;
    if (MainTable && MainTable->state() == db::DataSetState::Edit) {
        const QString situacao = programaTexto("SITUACAO");
        pausar = situacao == QLatin1String("A") || situacao == QLatin1String("P");
        encerrar = situacao == QLatin1String("A") || situacao == QLatin1String("C");
    }
    B_Pausar->setEnabled(pausar);
    b_EncerrarFechamento->setEnabled(encerrar);
}

TF_ProgramacaoOrdemProducaoDetalhe::CorSituacao
TF_ProgramacaoOrdemProducaoDetalhe::corDaSituacao(const QString& situacao) {
    if (situacao == QLatin1String("Programada") || situacao == QLatin1String("Desativada"))
        return {Qt::gray, Qt::white};
    if (situacao == QLatin1String("Ativa")) return {Qt::yellow, Qt::black};
    if (situacao == QLatin1String("Encerrada") || situacao == QLatin1String("Fechada"))
        return {Qt::darkGreen, Qt::white};
    return {};
}

void TF_ProgramacaoOrdemProducaoDetalhe::AjustaCorSituacao() {
    const CorSituacao cor = corDaSituacao(programaTexto("SITUACAO_TABELA_PCP"));
    if (!cor.fundo.isValid()) return;
    QPalette p = lblCor->palette();
    p.setColor(QPalette::Window, cor.fundo);
    lblCor->setPalette(p);
    p = DBText7->palette();
    p.setColor(QPalette::WindowText, cor.texto);
    DBText7->setPalette(p);
}

void TF_ProgramacaoOrdemProducaoDetalhe::AjustaLiberacao() {
    if (programa("LIBERADO").toDouble() != 0) {
        B_LiberarProgramacao->setText(tr("&Desfazer Liberação"));
        B_LiberarProgramacao->setToolTip(tr("Voltar OP para Digitação"));
    } else {
        B_LiberarProgramacao->setText(tr("&Liberar OP"));
        B_LiberarProgramacao->setToolTip(tr("Liberar a OP para a Produção"));
    }
}

} // namespace pcp
