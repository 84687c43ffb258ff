#pragma once
// Asks the box tare to give every selected item, or to clear it.
#include "framework/base_forms.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pcp {

class TF_ProgramacaoOrdemProducaoDetalheTara : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheTara(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheTara() override;

    QLabel* Label1 = nullptr; // "Tara da Caixa"
    QLineEdit* edtTara = nullptr;
    QCheckBox* ckbLimparConteudo = nullptr;
    QToolButton* B_Confirmar = nullptr;

    // The typed tare; nullopt when the field is empty or holds no number.
    std::optional<double> Tara() const;
    void setTara(std::optional<double> value);

    void B_ConfirmarClick();
    void B_SairClick() override;
    void ckbLimparConteudoClick();

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void showTara();
};

// The dialog while it exists; null otherwise.
extern TF_ProgramacaoOrdemProducaoDetalheTara* F_ProgramacaoOrdemProducaoDetalheTara;

} // namespace pcp
