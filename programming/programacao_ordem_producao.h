#pragma once
// The production programming screen the host opens.
#include <QDialog>

class QLabel;

namespace pcp {

class TF_ProgramacaoOrdemProducao : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducao(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void buildUi();
    void retranslateUi();
    QLabel* title_ = nullptr;
};

} // namespace pcp
