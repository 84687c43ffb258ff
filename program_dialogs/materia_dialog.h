#pragma once
// "Detalhes Matéria-Prima": the dialog in which one raw-material line of a production program
// is edited, the current row of the program editor's raw materials (its MainTable); the same
// dialog edits the program's leftovers. The save and its checks are the editor's list's.
//
// Three lists of the line are written while the dialog is open: its slaughter lots, weighing
// terminals and permitted origins. The line is saved first, so that it exists. Inside a
// transaction the caller holds (its save), the dialog never commits: the links of one command
// go as one statement, undone alone when it fails, and the caller's commit or rollback decides.
// Without one, each link is its own small transaction. One class; its handlers are spread over
// materia_dialog.cpp (layout, set-up, links), materia_dialog_fields.cpp (the fields' exits) and
// materia_dialog_searches.cpp (their searches). The show reads its lists in one round trip.
// Every value a search or an exit takes from a field goes into its statement bound.
#include "framework/detail_grid.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform::ui {
class DataGrid;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
} // namespace platform::ui

namespace pcp {

class TF_PesquisaGlobal5;
class TF_ProgramacaoOrdemProducaoDetalhe;

class TF_ProgramacaoOrdemProducaoDetalheMateria : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheMateria() override;

    // The program editor whose raw materials this dialog edits; the controls bind to its list.
    void setEditor(TF_ProgramacaoOrdemProducaoDetalhe* editor);
    TF_ProgramacaoOrdemProducaoDetalhe* editor() const { return editor_; }

    // Set by the editor before opening: opened from the leftover tab.
    bool vSobra = false;
    // The program already has produced labels (read at show).
    bool vProssuiProducao = false;

    platform::db::Query Q_DescricaoValorizacaoCusto;
    platform::db::Query Q_LoteAbate;
    platform::db::Query Q_Terminal;
    platform::db::Query Q_Procedencias;
    platform::db::DataSource DS_LoteAbate{&Q_LoteAbate};
    platform::db::DataSource DS_Terminal{&Q_Terminal};
    platform::db::DataSource DS_Procedencias{&Q_Procedencias};

    // Header (pnlContainer).
    QWidget* pnlContainer = nullptr;
    QLabel* lblProduto = nullptr;
    platform::ui::DBEdit* edtProduto = nullptr;
    QToolButton* btnProduto = nullptr;
    platform::ui::DBText* DBTextProduto = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr; // quantity
    platform::ui::DBText* txtUnidadeMedida = nullptr;
    platform::ui::DBEdit* edtLote = nullptr;
    QToolButton* b_lote = nullptr;
    platform::ui::DBText* DBTextLote = nullptr;
    platform::ui::DBEdit* DBEdit2 = nullptr; // origin
    QToolButton* b_procedencia = nullptr;
    platform::ui::DBText* DBTextProcedencia = nullptr;
    QLabel* lblValorizacao = nullptr;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit4 = nullptr; // slaughter date
    QWidget* pnlLoteAbate = nullptr;
    platform::ui::DBEdit* DBEditLoteAbate = nullptr;
    QToolButton* b_loteAbate = nullptr;
    platform::ui::DBText* DBTextLoteAbate = nullptr;
    platform::ui::DBEdit* DBEditLinhaProducaoAbate = nullptr;
    QToolButton* b_linhaProducaoAbate = nullptr;
    platform::ui::DBText* DBTextLinhaProducaoAbate = nullptr;
    QGroupBox* pnlRecepcaoProduto = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr; // reception
    QToolButton* b_pesquisarecepcao = nullptr;
    platform::ui::DBText* DBTextFornecedor = nullptr;
    platform::ui::DBText* DBTextPecuarista = nullptr;
    platform::ui::DBEdit* DBEdit3 = nullptr; // plate
    platform::ui::DBMemo* DBMemo1 = nullptr;
    QLabel* lblSif = nullptr;
    platform::ui::DBEdit* edtSif = nullptr;
    QLabel* lblTipoCertificado = nullptr;
    platform::ui::DBEdit* edtNumeroCertificado = nullptr;
    platform::ui::DBEdit* edtRastreamento = nullptr;
    QToolButton* btnRastreamento = nullptr;
    QWidget* pnlProcesso = nullptr;
    platform::ui::DBEdit* edtProcesso = nullptr;
    QToolButton* btnProcesso = nullptr;
    platform::ui::DBText* DBTextProcesso = nullptr;
    QTabWidget* PGC_Procedencias = nullptr;
    QGroupBox* gpbExcecao = nullptr;
    platform::ui::DBCheckBox* cbxSobra = nullptr;
    platform::ui::DBCheckBox* cbxIgnorar = nullptr;
    platform::ui::DBCheckBox* chkLeituraEtiqueta = nullptr;
    QWidget* TBS_Procedencias = nullptr;
    platform::ui::DataGrid* CXG_Procedencias = nullptr;
    QToolButton* B_SelecionarTodos = nullptr;
    QToolButton* B_DesmarcarTodos = nullptr;
    QToolButton* B_Inverter = nullptr;
    QGroupBox* grbProdutoRastreado = nullptr;
    QLabel* lblRastreadoRecepcionado = nullptr;
    QLabel* lblRastreadoProgramado = nullptr;
    QLabel* lblRastreadoSaldo = nullptr;
    QTabWidget* pgLoteAbate = nullptr;
    QWidget* TabLoteAbate = nullptr;
    QLineEdit* edtLinhaAbate = nullptr; // the slaughter-line filter of the lots tab
    QToolButton* btnLinhaAbate = nullptr;
    QLabel* txtLinhaAbate = nullptr;
    platform::ui::DataGrid* grdLoteAbate = nullptr;
    QToolButton* btnAdicionarLoteAbate = nullptr;
    QToolButton* btnExcluiLoteAbate = nullptr;
    QWidget* TabTerminal = nullptr;
    platform::ui::DataGrid* grdTerminal = nullptr;
    QToolButton* btnAdicionarTerminal = nullptr;
    QToolButton* btnExcluirTerminal = nullptr;

    // The line's slaughter lots and terminals read again, together.
    void abreListasDaLinha(const QVariant& idOrdemProducao);
    // Moves the focus to one of the dialog's fields by name (the editor's checks).
    void foca(const QString& name);
    // The traced balance's three labels.
    void mostraSaldoRastreado(double recepcionado, double programado, double saldo);

    // Field exits (materia_dialog_fields.cpp).
    void edtProdutoExit();
    void DBEdit1Exit();
    void edtLoteExit();
    void atualizaProcedencia();
    void AdrockDBDateTimeEdit4Exit();
    void DBEditLinhaProducaoAbateExit();
    void DBEditLoteAbateExit();
    void DBEdit6Exit();
    void edtRastreamentoExit();
    void edtProcessoExit();
    void edtLinhaAbateExit();
    void habilitaRecepcao(bool certificadoDaRecepcao);
    void cbxSobraClick();
    void habilitaControlesMateria(bool enable);

    // Searches (materia_dialog_searches.cpp): each writes its choice and runs the field's exit.
    void btnProdutoClick();
    void b_loteClick();
    void b_procedenciaClick();
    void b_linhaProducaoAbateClick();
    void b_loteAbateClick();
    void b_pesquisarecepcaoClick();
    void btnRastreamentoClick();
    void btnProcessoClick();
    void btnLinhaAbateClick();

    // Links written at once (materia_dialog.cpp). The search commands hand their choice on.
    void btnAdicionarLoteAbateClick();
    void incluiLotesAbate(const QStringList& ids);
    void btnExcluiLoteAbateClick();
    void btnAdicionarTerminalClick();
    void incluiTerminais(const QStringList& ids);
    void btnExcluirTerminalClick();
    void incluiProcedenciaPermitida(const QVariant& idDestinoAbate);
    void removeProcedenciaPermitida(const QVariant& idOrdemProducaoProcedencia);
    void marcaProcedencias(int alvo);
    void B_InverterClick();
    // A permitted origin ticked (linked) or unticked (unlinked) in the grid's check-box column.
    void CXG_ProcedenciasSelecionadoChanged(int row, bool selecionado);

    void B_NovoClick() override;

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void buildUi();
    void defineQueries();
    QVariant valor(const char* field) const;
    double numero(const char* field) const;
    QString texto(const char* field) const;
    void escreve(const char* field, const QVariant& v);
    QVariant programa(const char* field) const;
    QVariant parametro(const char* field) const;
    bool editando() const;
    // Saves the line before a link is written (in the caller's transaction when it holds one)
    // and puts it back in edit.
    void gravaLinha();
    // Runs a link statement for the chosen ids: one statement inside the caller's transaction,
    // one small transaction per id outside it.
    void gravaVinculos(const QStringList& sql, const QStringList& ids,
                       const std::function<void(platform::db::Query&)>& bind);
    void executa(const QStringList& sql, const std::function<void(platform::db::Query&)>& bind);
    TF_PesquisaGlobal5& pesquisa();
    QVariant pesquisar(const QStringList& sql, const QMap<QString, QVariant>& valores, int campo,
                       int operador);
    QString tipoLinha();
    // The products a raw material of this program may be: the search's list, or (validacao)
    // the exit's check of one code with its unit.
    QStringList produtosSql(bool tendal, bool validacao, QMap<QString, QVariant>& valores);
    void reabreProcedencias();

    TF_ProgramacaoOrdemProducaoDetalhe* editor_ = nullptr;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaPropria_;
    double filtroLinhaAbate_ = 0;
    bool abaTerminalRemovida_ = false;
};

} // namespace pcp
