#pragma once
// Verifies a user's password before the caller looks up that user's release rights.
#include "framework/base_forms.h"

namespace pcp {

// The server's login of a user as the system shows users (upper case).
QString loginDoUsuario(const QString& usuario);

class TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao() override;

    // True when the server asked for the password of the user in Edit1 and accepted it.
    bool Conectou = false;

    void SpeedButton2Click() override; // &OK: the check
    void SpeedButton1Click() override; // &Cancela
    void Edit1Exit();
    void Edit2Exit();

    // The password never outlives the showing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;

private:
    void FormShow();
    bool checking_ = false;
    bool closing_ = false;
};

// The dialog while it exists; null otherwise.
extern TF_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao*
    F_ProgramacaoOrdemProducaoDetalhePermissaoLiberacao;

} // namespace pcp
