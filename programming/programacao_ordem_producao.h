#pragma once
// "Programação de Produção": the production programs of one line, on four tabs (generic
// programs, the week planner of programmed ones, the grouped grid of industrialised ones and
// made-to-order production). One class; its handlers are spread over one source file per
// concern in this folder (program_list.cpp, programmed_tab.cpp, industrialised_tab.cpp, ...).
#include "framework/entry_grid.h"
#include "programming/closing_integration.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QDateTime;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform::db {
class DataSource;
}
namespace platform::ui {
class DataGrid;
class DBLookupComboBox;
class Planner;
} // namespace platform::ui

namespace pcp {

struct EstadoOP;
class ProgramHeaderEditor;
class TF_ProgramacaoOrdemProducaoDetalhe;

class TF_ProgramacaoOrdemProducao : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducao(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducao() override;

    // The lines the user may program; its current row is the selected line.
    platform::db::Query Q_Empresa;
    platform::db::DataSource* DS_Linha = nullptr;
    // Parameters of the first listed line's company, read once at show.
    platform::db::Query Q_Parametros;
    platform::db::Query Q_Funcionario;
    // The plant's production shifts: which shift columns the industrialised grid shows.
    platform::db::Query Q_TurnoProducao;
    // The latest partial closing of the current program (the closing button's caption).
    platform::db::Query Q_StatusEncerramentoParcial;
    platform::db::Query Q_PEAProgramar;
    platform::db::Query Q_PEEmProducao;
    platform::db::Query Q_PELiberarExpedicao;

    bool vAbrindoQuery = false;
    bool v_estoque_on_line = false;
    bool AceitaMotivo = false;
    // Programs ticked on the industrialised tab, and their texts; emptied whenever the list opens.
    std::vector<double> listaSelecionados;
    QStringList listaDescricaoSelecionados;

    // Top panel.
    platform::ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // line
    QDateEdit* cxDatePeriodo = nullptr;                          // base date
    QDateEdit* edtDataInicio = nullptr;                          // period
    QDateEdit* edtDataFinal = nullptr;
    QRadioButton* RadioAtiva = nullptr;
    QRadioButton* RadioConcluida = nullptr;
    QRadioButton* RadioPausa = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGenerica = nullptr;
    QWidget* TabProgramada = nullptr;
    QWidget* TabIndustrializados = nullptr;
    QWidget* TabProducaoEncomenda = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabAProgramar = nullptr;
    QWidget* TabEmProducao = nullptr;
    QWidget* TabLiberarExpedicao = nullptr;
    platform::ui::DataGrid* cxGrid1DBTableView1 = nullptr;       // generic programs
    platform::ui::Planner* DBPlanner2 = nullptr;                 // programmed programs
    platform::ui::DataGrid* cxGrid2DBBandedTableView1 = nullptr; // industrialised programs
    platform::ui::DataGrid* cxGridAProgramar = nullptr;
    platform::ui::DataGrid* cxGridEmProducao = nullptr;
    platform::ui::DataGrid* cxGridLiberarExpedicao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;

    // Commands of this screen besides the browse screen's.
    QToolButton* B_Copiar = nullptr;
    QToolButton* btnOPMae = nullptr;
    QToolButton* B_Encerrar = nullptr;
    QToolButton* B_Insumos = nullptr;
    QToolButton* B_Fechar = nullptr;
    QToolButton* SpeedButton1 = nullptr; // &Gerar Consumo
    QToolButton* btnLiberarOP = nullptr;
    QAction* Localiza1 = nullptr;        // F9

    // Whether a row of MainTable is a mother order rather than a program.
    bool isMotherRow(int row) const;
    // A value of a row of MainTable by field name; null when closed or without that field.
    QVariant rowValue(int row, const char* field) const;
    bool currentIsMother() const;
    // Whether a row of MainTable is programmed on that day.
    bool sameDay(int row, QDate date) const;
    // The selected line's attribute (Q_Empresa's current row); null without a line.
    QVariant linha(const char* field) const;
    bool linhaIndustrializada() const;

    void Ativa_Desativa_Botoes() override;
    void FormShow() override;
    void B_LocalizaClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    void MainTableAfterScroll();
    void DS_MainTableStateChange();
    // The header of a program (program_header.cpp): the defaults of a new one and the checks
    // and derived values of every save. A failed check shows its message and stops the post.
    void MainTableAfterInsert();
    void MainTableBeforePost();
    // The program editor, created with the screen and owned by it.
    TF_ProgramacaoOrdemProducaoDetalhe* F_ProgramacaoOrdemProducaoDetalhe = nullptr;
    // What the header rules ask of the editor: the editor itself (tests put a stand-in here).
    ProgramHeaderEditor* headerEditor = nullptr;
    // "&Novo" and "&Altera" (also the double click) open the program editor on the list's
    // record; "&Exclui" deletes a mother order with its programs detached, or a program
    // (program_header.cpp).
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // Runs an opening of the editor, then reads the list and the planner again.
    void abreEditor(const std::function<void()>& abre);
    // One mother order, for its deletion from the list (the mother-order editor's data set).
    platform::db::Query Q_TabelaMae;
    platform::db::UpdateSql updTabelaMae;
    // Detaches the programs of the mother order being deleted.
    void Q_TabelaMaeBeforeDelete();
    void ReposicionarCalendario();
    // What "&Fechar" does for the current program, from its stored state (never from the
    // caption, which is translated): close or reopen, the whole program or its latest partial
    // closing on lines that close in elaboration.
    enum class ModoFechar { Fechar, FecharParcial, Reabrir, ReabrirParcial };
    ModoFechar modoFechar();
    void setarCaptionBotaoFechar(QToolButton* button);
    void AjustaQntdTurnos();
    // Reads the list again, expands the groups and returns to the program that was current.
    void AtualizaGrid();
    void SpeedButton1Click();
    void PageControl1Change();
    void PageControl2Change();
    void DBPlanner2ItemMove(int row, QDate newDate);
    void DBPlanner2ItemDblClick();
    void DBPlanner2ItemSelect();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // Industrialised tab: ticks, shifts and production control (industrialised_tab*.cpp)
    // The production-control state of one program (:id_linha_producao, :id_tabela_pcp, :pecas)
    // and the checks of switching entry and exit; SQL in industrialised_tab_sql.cpp.
    platform::db::Query Q_ControleProducao;
    platform::db::Query Q_VerificaOPAtiva;
    platform::db::Query Q_BuscaProximoProcesso;
    platform::db::Query Q_BuscaMateriaPrimaProcesso;
    platform::db::Query Q_BuscaItensProduzir;
    platform::db::Query Q_VerificaOpDestino;
    platform::db::Query Q_VerificaMateriaPrimaOPDestino;
    // The grid's boxes, with the row of MainTable clicked and the box's new value. A tick is
    // posted first; the other boxes are never posted by the grid: each handler writes what its
    // rules allow and the list is read again with the ticks kept.
    void cxGrid2DBBandedTableView1SELECIONADOPropertiesEditValueChanged(int row);
    void turnoPropertiesEditValueChanged(int row, int turno, double valor); // "1o.".."4o."
    void cxGrid2DBBandedTableView1Column6PropertiesEditValueChanged(int row, double valor); // "Ent"
    void cxGrid2DBBandedTableView1Column7PropertiesEditValueChanged(int row, double valor); // "Saí"
    // Switch the entry or the exit of the current Q_ControleProducao program, each program in
    // one transaction; false when it was not switched. The exit links the program's items to
    // the raw materials of the destination program `idDestino` (0: none) in that transaction.
    bool AtivaDesativaEntrada(const QString& motivo, double valor);
    bool AtivaDesativaSaida(const QString& motivo, double valor, double idDestino = 0);
    // Tells that another session switched the program's entry (or exit) since the list was
    // read, so this command left it alone.
    void avisaAlteradoPorOutro(double id, bool entrada);
    void InverterSelecaoOP();
    // AtualizaGrid keeping the ticks (and their order) of the programs still listed, on the
    // program `idAtual`.
    void AtualizaGridMantendoSelecao(double idAtual);
    // Whether a row of MainTable is ticked.
    bool marcado(int row) const;
    // The row of a program (not a mother order) in MainTable; -1 when not listed.
    int linhaDoPrograma(double id) const;
    // Ending, final closing and reopening (closing.cpp, closing_final.cpp, closing_samples.cpp)
    // How one program's step ended: carried out, skipped (the command goes on with the next
    // ticked program) or abandoned (the command stops; programs already done stay done).
    enum class ResultadoOP { Feito, Ignorado, Abandonado };
    // "Encerrar": ends the ticked programs of the industrialised grid, each in its own
    // transaction, with the date asked in the end-date dialog.
    void B_EncerrarClick();
    // "&Fechar"/"&Reabrir" (also "... Parcial"): closes or reopens the ticked programs.
    void b_fecharClick();
    // Ends ("E") or reactivates (any other) the current program; the button's caption follows.
    // A refusal (no right, awaiting approval, consumption finished) shows its message, writes
    // nothing and gives Ignorado; pending lot samples give Abandonado. Throws on failure.
    ResultadoOP encerrarReatiavarOP(const QString& operacao, QToolButton* botao);
    // Ends one program on `data` (its row is made current).
    ResultadoOP EncerrarReabrirOP(const QDateTime& data, double id);
    // Final closing ("F") or reopening ("R") of the current program, then the external ERP.
    ResultadoOP FecharReabrirOP(const QString& operacao, QToolButton* botao);
    // The closing or reopening itself, in one transaction with its integration posting.
    ResultadoOP FecharReabrirOPOriginal(const QString& operacao, QToolButton* botao);
    // Whether the stored program is ended; a failed read throws rather than answer "no".
    bool OPEncerrada(double id);
    // Posts the program to the integration service ("I" include, "D" delete); throws
    // "Erro ao comunicar com o WebHooks" + CR + the reason on any failure. True when
    // something was posted.
    bool enviarIntegracaoOP(const QString& id, const QString& acao, const QString& operacao);
    // The integration service as the closing sees it (tests put fakes here).
    IntegracaoFechamento integracaoFechamento = integracaoFechamentoPadrao();
    // Pre-labels of a program subject to lot sampling (closing_samples.cpp).
    platform::db::Query Q_ValidaDestinoPreEtiqueta;
    // Lot sampling of the program's pre-labels at its ending; false when samples are pending
    // (the message was shown; the marks and lot situations written stay).
    bool amostragemPreEtiquetas(double id);

protected:
    void retranslateUi() override;

private:
    void buildUi();
    QWidget* buildTopPanel();
    void buildCommands();
    void buildGenericTab();
    void buildProgrammedTab();
    void buildIndustrialisedTab();
    void buildMadeToOrderTab();
    // Column titles, band captions and the texts of the list's labels in the active language.
    void retranslateGenericTab();
    void retranslateIndustrialisedTab();
    void defineQueries();
    void defineMotherOrderQuery();
    void excluiOPMae();
    void runAlteraIfEnabled();
    void fitCommands();
    // Sets a command's caption, refitting the bar only when it changed.
    void setCaption(QToolButton* button, const QString& text);
    void enableRowCommands();
    void SelecionarOP(int value);

    // Industrialised tab (industrialised_tab*.cpp)
    void defineProductionControlQueries();
    // Runs one program's switch in a transaction of its own (unless the host holds one).
    void emTransacao(const std::function<void()>& passos);
    void marcaLinha(int row, double valor);
    void acrescentaSelecionado(int row);
    void atualizaLegendaLiberar();
    void abreControleProducao(double id);
    QString controle(const char* field) const;
    // Asks the stop reason; returns whether it was confirmed.
    bool pedeMotivo(QString& motivo);
    // The first checks of "Ent" and "Saí"; false after showing the refusal.
    bool verificaAtivacao(int row, const char* campo, double valor, const QString& desativar, const QString& ativar);
    bool verificaProximoProcesso();
    // The destination checks of switching an exit on; the destination program, or 0 after
    // showing the refusal.
    double verificaOpDestino();
    // Ending, final closing and reopening (closing.cpp, closing_final.cpp)
    ResultadoOP encerrarReativar(const EstadoOP& estado, const QString& operacao, QToolButton* botao,
                                 const QDateTime& data);
    // Runs a command's programs one by one, then reads the list again on the program the user
    // was on (also after a failure) with the closing caption of that row.
    void percorreProgramas(const std::function<void()>& passos);
    // Tells of an external-ERP call whose undoing failed, and leaves it pending for the console.
    void registraDesacordoERP(double id, const QString& recurso, const QString& operacao, const QString& motivo);
};

} // namespace pcp
