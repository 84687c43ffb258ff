#pragma once
// Asks why the production of a program stops ("Controle Produção Motivo"). The caller reads
// the reason chosen (Motivo) and whether it was confirmed (Confirma).
#include "framework/base_forms.h"

class QComboBox;
class QLabel;

namespace pcp {

class TF_ControleProducaoMotivo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ControleProducaoMotivo(QWidget* parent = nullptr);
    ~TF_ControleProducaoMotivo() override;

    QLabel* Label1 = nullptr; // "Motivo"
    QComboBox* cbMotivo = nullptr;
    QToolButton* B_Confirmar2 = nullptr;

    // True once a reason was confirmed; false when the dialog was left by "&Sair".
    bool Confirma = false;
    // The reason chosen; empty while none is.
    QString Motivo() const;

    void B_Confirmar2Click();
    void B_SairClick() override;

protected:
    void FormShow() override;
    void retranslateUi() override;
};

} // namespace pcp
