/*
 * Takes one box tare from the user, or an emptied field when the clear box is ticked, and hands it
 * to the caller through the dialog result and Tara(). The field's text is where the value lives:
 * setTara() writes it in screen format, Tara() parses it back, and showTara() runs the two in turn
 * after an edit. Confirming asks a warning question first and closes with mrOk when it is
 * accepted; nothing here writes the tare to the selected items.
 */
#include "program_dialogs/tare_dialog.h"

#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace pcp {

namespace ui = platform::ui;
namespace db = platform::db;

TF_ProgramacaoOrdemProducaoDetalheTara* F_ProgramacaoOrdemProducaoDetalheTara = nullptr;

namespace {
const QString kTareMask = QStringLiteral("#,##0.000");
}

TF_ProgramacaoOrdemProducaoDetalheTara::TF_ProgramacaoOrdemProducaoDetalheTara(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheTara"));
    F_ProgramacaoOrdemProducaoDetalheTara = this;

    B_Sair->setIcon(ui::commandIcon(ui::Command::Cancel));
    B_Confirmar = frame_->addButton(QStringLiteral("B_Confirmar"), QString(), QString(),
                                    ui::commandIcon(ui::Command::Ok));
    // "C&onfirmar" comes before "&Cancelar".
    const int x = B_Sair->x();
    B_Confirmar->move(x, B_Confirmar->y());
    // B_Confirmar takes the old x of B_Sair, which moves right by the new button's width: with x
    // 100 and width 80, B_Sair lands at 180. Hence x is read before either button moves.
    B_Sair->move(x + B_Confirmar->width(), B_Sair->y());
    frame_->arrangeButtons();
    connect(B_Confirmar, &QToolButton::clicked, this, ui::guard([this] { B_ConfirmarClick(); }));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtTara = new QLineEdit(body);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setAlignment(Qt::AlignRight);
    // Digits with the thousands and decimal separators of the screens; read by Tara().
    const db::FormatSettings& fs = db::formatSettings();
    const QString sep = QRegularExpression::escape(QString(fs.thousandSeparator));
    const QString dec = QRegularExpression::escape(QString(fs.decimalSeparator));
    // Up to 12 characters before the decimal separator, thousands separators counted among them,
    // then up to three decimals, as many as kTareMask shows. A minus sign cannot be typed; an
    // empty field is accepted.
    edtTara->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1]{0,12}(%2[0-9]{0,3})?").arg(sep, dec)), edtTara));
    connect(edtTara, &QLineEdit::editingFinished, this, [this] { showTara(); });
    Label1->setBuddy(edtTara);
    ckbLimparConteudo = new QCheckBox(body);
    ckbLimparConteudo->setObjectName(QStringLiteral("ckbLimparConteudo"));
    connect(ckbLimparConteudo, &QCheckBox::clicked, this, ui::guard([this] { ckbLimparConteudoClick(); }));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtTara, 1, 0);
    grid->addWidget(ckbLimparConteudo, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    layout()->addWidget(body);
    resize(330, 150);
    TF_ProgramacaoOrdemProducaoDetalheTara::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalheTara::~TF_ProgramacaoOrdemProducaoDetalheTara() {
    // A dialog created later has taken the pointer over, so only the one it still names may clear
    // it.
    if (F_ProgramacaoOrdemProducaoDetalheTara == this) F_ProgramacaoOrdemProducaoDetalheTara = nullptr;
}

void TF_ProgramacaoOrdemProducaoDetalheTara::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Detalhes Programação de Produção - Tara"));
    // Until the constructor has made the button there is nothing below to name, so a call that
    // early stops at the title.
    if (!B_Confirmar) return;
    B_Confirmar->setText(tr("C&onfirmar"));
    B_Confirmar->setToolTip(tr("Confirmar Alteração Tara"));
    B_Sair->setText(tr("&Cancelar"));
    B_Sair->setToolTip(tr("Cancelar Alteração Tara"));
    Label1->setText(tr("Tara da Caixa"));
    ckbLimparConteudo->setText(tr("Limpar Conteúdo"));
}

std::optional<double> TF_ProgramacaoOrdemProducaoDetalheTara::Tara() const {
    QString text = edtTara->text().trimmed();
    // Grouping goes before the conversion: with a dot for thousands and a comma for decimals,
    // "1.234,500" is converted as "1234,500".
    text.remove(db::formatSettings().thousandSeparator);
    if (text.isEmpty()) return std::nullopt;
    return db::strToFloat(text);
}

void TF_ProgramacaoOrdemProducaoDetalheTara::setTara(std::optional<double> value) {
    edtTara->setText(value ? db::formatFloat(kTareMask, *value) : QString());
}

void TF_ProgramacaoOrdemProducaoDetalheTara::showTara() {
    // An empty field stays empty instead of turning into a zero tare. setText does not emit
    // editingFinished, so the rewrite does not call this again.
    if (const auto value = Tara()) setTara(value);
}

void TF_ProgramacaoOrdemProducaoDetalheTara::FormShow() {
    ckbLimparConteudo->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to unlock the field and
    // restore its colour. Unticked, it leaves the text alone.
    ckbLimparConteudoClick();
}

void TF_ProgramacaoOrdemProducaoDetalheTara::ckbLimparConteudoClick() {
    const bool clear = ckbLimparConteudo->isChecked();
    if (clear) edtTara->clear();
    edtTara->setReadOnly(clear);
    QPalette p = edtTara->palette();
    // The colour comes from the dialog's own palette, not the field's, so unticking finds the
    // normal Base again. The text cleared by ticking does not come back.
    p.setColor(QPalette::Base, palette().color(clear ? QPalette::Button : QPalette::Base));
    edtTara->setPalette(p);
}

void TF_ProgramacaoOrdemProducaoDetalheTara::B_ConfirmarClick() {
    const int answer = ui::confirm(
        tr("Atenção! Esta operação irá alterar a tara da caixa de todos os registros selecionados! "
           "Deseja continuar?"),
        ui::MessageButtons::OkCancel);
    // Any other answer leaves the dialog open with the field as it was.
    if (answer == ui::mrOk) done(TFilter5::mrOk);
}

void TF_ProgramacaoOrdemProducaoDetalheTara::B_SairClick() {
    done(TFilter5::mrCancel);
}

} // namespace pcp
