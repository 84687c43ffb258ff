#pragma once
// "Programação Ordem Produção Detalhe Insumos": the dialog in which an input is added by hand to
// a production program, the new row of the program editor's Q_Insumos (its MainTable): the
// product among the program's items and the material. The editor's checks run when it is saved;
// each field is checked as it is left (a read or two).
#include "framework/detail_grid.h"

#include <QString>

#include <memory>

class QToolButton;

namespace platform::ui {
class DBEdit;
class DBText;
} // namespace platform::ui

namespace pcp {

class TF_PesquisaGlobal5;
class TF_ProgramacaoOrdemProducaoDetalhe;

class TF_ProgramacaoOrdemProducaoDetalheInsumos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheInsumos() override;

    void setEditor(TF_ProgramacaoOrdemProducaoDetalhe* editor);
    // The product the new input starts with (the editor's current input's).
    QString codigo_produto;

    platform::ui::DBEdit* edtCodigoProduto = nullptr;
    platform::ui::DBText* txtProduto = nullptr;
    platform::ui::DBEdit* edtCodigoMaterial = nullptr;
    QToolButton* btnMaterial = nullptr;
    platform::ui::DBText* txtMaterial = nullptr;

    // The product key of a product code; 0 when blank or unknown.
    double retornaSequencialProduto(const QString& codigo);
    void edtCodigoProdutoExit();
    void edtCodigoMaterialExit();
    void btnMaterialClick();
    void B_GravaClick() override;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    QVariant valor(const char* field) const;
    void define(const char* field, const QVariant& value);
    TF_PesquisaGlobal5& pesquisa();
    TF_ProgramacaoOrdemProducaoDetalhe* editor_ = nullptr;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaPropria_;
};

} // namespace pcp
