#pragma once
// "Insumos Sem Estoque": the inputs a final closing found without enough stock, as the closing
// routine left them in the session's telva_pcp.temp_item_consumo_sem_estoque. Opening the list
// is one round trip; the grid can be exported to a spreadsheet.
#include "framework/base_forms.h"
#include "platform/db/query.h"

namespace platform::ui {
class DataGrid;
}

namespace pcp {

class TF_ProgramacaoOrdemProducaoInsumosSemEstoque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoInsumosSemEstoque(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoInsumosSemEstoque() override;

    platform::db::Query Q_InsumosSemEstoque;
    platform::ui::DataGrid* cxGrid1DBTableView1 = nullptr;
    QToolButton* b_ExportarExcel = nullptr; // "Exportar Dados para o Excel"

    // (Re)reads the list; true when it has inputs.
    bool AbreInsumos();
    // Exports the grid when it has rows; nothing otherwise.
    void b_ExportarExcelClick();

protected:
    void retranslateUi() override;
};

} // namespace pcp
