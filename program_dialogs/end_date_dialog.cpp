/*
 * Lets the user enter one date and records whether it was confirmed. setDataEncerramento fills the
 * field, FormShow resets vConfirma, and then either B_SairClick accepts a date or b_cancelarClick
 * gives up; both close the form. A caller should look at vConfirma before using DataEncerramento,
 * since the date stays in the field after a cancel. "No date" is kept as the field's minimum, and
 * the getter and setter translate it to and from an invalid QDate.
 */
#include "program_dialogs/end_date_dialog.h"

#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

namespace pcp {

namespace ui = platform::ui;

TF_ProgramacaoOrdemProducaoDetalheEncerramento* F_ProgramacaoOrdemProducaoDetalheEncerramento = nullptr;

namespace {
// The field's lowest date stands for "no date" and is shown blank.
const QDate kNoDate(1900, 1, 1);
} // namespace

TF_ProgramacaoOrdemProducaoDetalheEncerramento::TF_ProgramacaoOrdemProducaoDetalheEncerramento(
    QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheEncerramento"));
    F_ProgramacaoOrdemProducaoDetalheEncerramento = this;

    B_Sair->setIcon(ui::commandIcon(ui::Command::Ok));
    b_cancelar = frame_->addButton(QStringLiteral("b_cancelar"), QString(), QString(),
                                   ui::commandIcon(ui::Command::Cancel));
    connect(b_cancelar, &QToolButton::clicked, this, ui::guard([this] { b_cancelarClick(); }));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtDataEncerramento = new QDateEdit(body);
    edtDataEncerramento->setObjectName(QStringLiteral("edtDataEncerramento"));
    edtDataEncerramento->setCalendarPopup(true);
    edtDataEncerramento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataEncerramento->setMinimumDate(kNoDate);
    // Qt shows this text in place of the date when the field is at its minimum, so the minimum and
    // the "no date" value must stay the same. It is a space because an empty text would switch the
    // feature off.
    edtDataEncerramento->setSpecialValueText(QStringLiteral(" "));
    edtDataEncerramento->setDate(kNoDate);
    Label1->setBuddy(edtDataEncerramento);
    Label2 = new QLabel(body);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont small = Label2->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label2->setFont(small);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtDataEncerramento, 1, 0);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    layout()->addWidget(body);
    resize(330, 150);
    TF_ProgramacaoOrdemProducaoDetalheEncerramento::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalheEncerramento::~TF_ProgramacaoOrdemProducaoDetalheEncerramento() {
    // A newer dialog may have taken over the pointer; it is cleared only if it still refers to
    // this one.
    if (F_ProgramacaoOrdemProducaoDetalheEncerramento == this)
        F_ProgramacaoOrdemProducaoDetalheEncerramento = nullptr;
}

void TF_ProgramacaoOrdemProducaoDetalheEncerramento::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Ordem Produção Data Encerramento"));
    B_Sair->setText(tr("&Ok"));
    B_Sair->setToolTip(tr("Ok"));
    Sair1->setText(tr("&Ok"));
    // Until the constructor has made the button, there are no captions of this class's own to set.
    if (!b_cancelar) return;
    b_cancelar->setText(tr("&Cancelar"));
    b_cancelar->setToolTip(tr("Cancelar"));
    Label1->setText(tr("Data Encerramento"));
    Label2->setText(tr("* Data última movimentação de produção desta O.P."));
}

QDate TF_ProgramacaoOrdemProducaoDetalheEncerramento::DataEncerramento() const {
    const QDate d = edtDataEncerramento->date();
    return d == kNoDate ? QDate() : d;
}

void TF_ProgramacaoOrdemProducaoDetalheEncerramento::setDataEncerramento(const QDate& date) {
    // Dates up to 01/01/1900 also empty the field; 02/01/1900 is the first that is kept.
    edtDataEncerramento->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
}

void TF_ProgramacaoOrdemProducaoDetalheEncerramento::FormShow() {
    // A dialog shown again must not carry over the previous confirmation.
    vConfirma = false;
}

void TF_ProgramacaoOrdemProducaoDetalheEncerramento::B_SairClick() {
    // Rejects both the "no date" value and a blank text; on rejection the form stays open after
    // the warning.
    if (DataEncerramento().isValid() && !edtDataEncerramento->text().trimmed().isEmpty()) {
        vConfirma = true;
        close();
        return;
    }
    ui::warning(tr("É Necessário Informar uma Data de Encerramento para a Ordem de Produção!"));
}

void TF_ProgramacaoOrdemProducaoDetalheEncerramento::b_cancelarClick() {
    vConfirma = false;
    close();
}

} // namespace pcp
