#pragma once
// Asks the date on which the production of a program ended.
#include "framework/base_forms.h"

#include <QDate>

class QDateEdit;
class QLabel;

namespace pcp {

class TF_ProgramacaoOrdemProducaoDetalheEncerramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheEncerramento(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheEncerramento() override;

    QLabel* Label1 = nullptr; // "Data Encerramento"
    QLabel* Label2 = nullptr; // the note under the date
    QDateEdit* edtDataEncerramento = nullptr;
    QToolButton* b_cancelar = nullptr;

    // True once the user confirmed a date.
    bool vConfirma = false;

    // The date shown; an invalid date empties the field and is what an empty field gives.
    QDate DataEncerramento() const;
    void setDataEncerramento(const QDate& date);

    void B_SairClick() override; // "&Ok"
    void b_cancelarClick();

protected:
    void FormShow() override;
    void retranslateUi() override;
};

// The dialog while it exists; null otherwise.
extern TF_ProgramacaoOrdemProducaoDetalheEncerramento* F_ProgramacaoOrdemProducaoDetalheEncerramento;

} // namespace pcp
