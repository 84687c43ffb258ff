/*
 * Builds a small dialog with a fixed list of stop reasons and a confirm button, and leaves the
 * answer in Confirma and Motivo for the caller. Each showing clears both the flag and the
 * selection, so they must be read after the dialog closes and before it is shown again. Confirming
 * demands a selection; leaving by the exit button clears the flag but keeps the selection, so
 * Motivo alone doesn't prove a confirmation.
 */
#include "program_dialogs/motivo_dialog.h"

#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace pcp {

namespace ui = platform::ui;

namespace {
// The reasons are texts the time history keeps: they stay in Portuguese in every language.
const char* const kMotivos[] = {"Produção Finalizada", "Parada para Intervalo (Almoço)",
                                "Parada para Manutenção", "Parada de Controle"};
} // namespace

TF_ControleProducaoMotivo::TF_ControleProducaoMotivo(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ControleProducaoMotivo"));

    B_Confirmar2 = frame_->addButton(QStringLiteral("B_Confirmar2"), QString(), QString(),
                                     ui::commandIcon(ui::Command::Ok));
    // "&Confirmar" comes before "&Sair".
    const int x = B_Sair->x();
    // Confirm takes the place the exit button had, read before either moves. With that button at
    // 100 and confirm 40 wide, they end at 100 and 140.
    B_Confirmar2->move(x, B_Confirmar2->y());
    B_Sair->move(x + B_Confirmar2->width(), B_Sair->y());
    frame_->arrangeButtons();
    connect(B_Confirmar2, &QToolButton::clicked, this, ui::guard([this] { B_Confirmar2Click(); }));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbMotivo = new QComboBox(body);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    for (const char* m : kMotivos)
        cbMotivo->addItem(QString::fromUtf8(m));
    // Qt selects the first item added to an empty combo box, so the selection is removed here.
    cbMotivo->setCurrentIndex(-1);
    cbMotivo->setMinimumWidth(260);
    Label1->setBuddy(cbMotivo);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cbMotivo, 1, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    layout()->addWidget(body);
    resize(360, 140);
    TF_ControleProducaoMotivo::retranslateUi();
}

TF_ControleProducaoMotivo::~TF_ControleProducaoMotivo() = default;

void TF_ControleProducaoMotivo::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Controle Produção Motivo"));
    // The texts below need the button and Label1, which exist only once the constructor has made
    // them.
    if (!B_Confirmar2) return;
    B_Confirmar2->setText(tr("&Confirmar"));
    B_Confirmar2->setToolTip(tr("Confirmar o motivo"));
    Label1->setText(tr("Motivo"));
}

QString TF_ControleProducaoMotivo::Motivo() const {
    return cbMotivo->currentIndex() < 0 ? QString() : cbMotivo->currentText();
}

void TF_ControleProducaoMotivo::FormShow() {
    // Each showing asks afresh.
    Confirma = false;
    cbMotivo->setCurrentIndex(-1);
    cbMotivo->setFocus();
}

void TF_ControleProducaoMotivo::B_Confirmar2Click() {
    // No selection gives an empty reason: the dialog stays open and the flag stays false.
    if (Motivo().isEmpty()) {
        ui::information(tr("O Motivo precisa ser informado!"));
        cbMotivo->setFocus();
        return;
    }
    // Set before done, so the flag is ready when the caller regains control.
    Confirma = true;
    done(TFilter5::mrOk);
}

void TF_ControleProducaoMotivo::B_SairClick() {
    Confirma = false;
    done(TFilter5::mrCancel);
}

} // namespace pcp
