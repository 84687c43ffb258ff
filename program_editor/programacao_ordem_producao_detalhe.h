#pragma once
// "Detalhes Programação de Produção": the editor of one production program, the current row of
// the programming screen's list. The header above a page of tabs holding the program's child
// lists. One class; its handlers are spread over one source file per concern in this folder
// (header.cpp, show.cpp, arrangement.cpp, locking.cpp).
#include "framework/detail_grid.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "programming/program_header_editor.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform::ui {
class DataGrid;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
} // namespace platform::ui

namespace platform::db {
class Field;
}

namespace pcp {

class TF_PesquisaGlobal5;
class TF_ProgramacaoOrdemProducao;
class TF_ProgramacaoOrdemProducaoDetalheItem;
class TF_ProgramacaoOrdemProducaoDetalheMateria;

class TF_ProgramacaoOrdemProducaoDetalhe : public TF_DetailGrid5, public ProgramHeaderEditor {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalhe() override;

    // The programming screen: its list is the program record the header is bound to, its
    // selected line (Q_Empresa) offers the operations, shifts and closing panels.
    void setProgramacao(TF_ProgramacaoOrdemProducao* screen);
    TF_ProgramacaoOrdemProducao* programacao() const { return F_Programacao; }

    platform::db::Query Q_Linha;
    platform::db::Query Q_Parametros;
    platform::db::Query Q_ParametroMateriais;
    platform::db::Query Q_Status;
    platform::db::Query Q_TurnoProducao;
    platform::db::Query Q_EspecieEmbalagem;
    platform::db::Query Q_TipoRetorno;
    platform::db::Query Q_TipoCusto;
    platform::db::DataSource DS_Status{&Q_Status};
    // The program's line as the user may use it (DBEdit6Exit); read once per use.
    platform::db::Query Q_LinhaUsuario;

    // The program's items (items.cpp, items_sql.cpp). The item's own sales order is
    // ID_ORDEM_VENDA; ORDEM_VENDA_EFETIVA is it or else the program's, for showing and allocating.
    platform::db::Query Q_ItemTabelaPCP;
    platform::db::UpdateSql Upd_ItemTabelaPCP;
    platform::db::DataSource DS_ItemTabelaPCP{&Q_ItemTabelaPCP};
    platform::db::Query Q_Verifica_Item; // the program's latest item first
    platform::db::Query Q_qtdProduzida;  // a product's production in the program

    double v_versao_controle_estoque = 0;
    bool habilitadoUE = false;
    QVariant vFormaEntradaPadrao;
    double vid_linha_producao = 0;
    QString sender_insert;
    bool inserindo = false;
    double quantidade_anterior = 0;
    QString Registro_Rotulo_Anterior;
    double vIdOrdemVenda = 0;
    QString vEmpresaOrdemVenda;
    QVariant distribuiProducaoOrdemVenda;
    QString SQL_LayOut, TempSQL;
    // The program's situation as the last save left it.
    QString situacao_atual;

    // Header (Panel1).
    QWidget* Panel1 = nullptr;
    platform::ui::DBText* DBText4 = nullptr; // program number
    platform::ui::DBText* DBText6 = nullptr; // opening
    platform::ui::DBEdit* DBEdit4 = nullptr; // description
    platform::ui::DBEdit* DBEdit5 = nullptr; // priority
    QLabel* Label8 = nullptr;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr; // line
    QToolButton* b_linha = nullptr;
    platform::ui::DBText* DBText8 = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr; // family
    QToolButton* b_familia = nullptr;
    platform::ui::DBText* DBText1 = nullptr;
    platform::ui::DBRadioGroup* cxDBRadioGroup1 = nullptr; // operation
    platform::ui::DBMemo* DBMemo1 = nullptr;               // justification of reprocessing
    QLabel* Label13 = nullptr;
    platform::ui::DBText* DBText7 = nullptr; // situation
    QWidget* lblCor = nullptr;               // its coloured band
    platform::ui::DBText* dbtEncerramento = nullptr;
    platform::ui::DBText* dbtFechamento = nullptr;
    platform::ui::DBText* dbtUserFechamento = nullptr;
    QWidget* pnlLoteAbateEtiqueta = nullptr;
    platform::ui::DBCheckBox* DBCheckBoxObrigatorioLoteAbate = nullptr;
    QWidget* pnlTurnoProducao = nullptr;
    platform::ui::DBCheckBox* chkTurno1 = nullptr;
    platform::ui::DBCheckBox* chkTurno2 = nullptr;
    platform::ui::DBCheckBox* chkTurno3 = nullptr;
    platform::ui::DBCheckBox* chkTurno4 = nullptr;
    QWidget* pnlRecepcaoProdutos = nullptr;
    platform::ui::DBEdit* DBEditRecepcaoProdiuto = nullptr;
    QToolButton* b_pesquisarecepcao = nullptr;
    platform::ui::DBText* DBTextRecepcaoProdutos = nullptr;

    // Tool bar besides the base's.
    QToolButton* B_Pausar = nullptr;
    QToolButton* B_Fechar = nullptr;
    QToolButton* b_encerrarOpTendal = nullptr;
    QToolButton* B_LiberarProgramacao = nullptr;
    // The closing tab's end-of-production command; b_encerrarOpTendal copies its caption.
    QToolButton* b_EncerrarFechamento = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabMixCorte = nullptr;
    QWidget* TabItensProduzir = nullptr;
    QWidget* TabMateriaPrima = nullptr;
    QWidget* TabEscalaAbate = nullptr;
    QWidget* tbInsumos = nullptr;
    QWidget* tbOutrosInsumosConjunto = nullptr;
    QWidget* tbFechamento = nullptr;
    QWidget* tb_BeneficiamentoEx = nullptr;
    QWidget* TabSobra = nullptr;
    QGroupBox* gbMateriaPrimaManual = nullptr;
    QWidget* pnlEncerramentoInsumos = nullptr;
    QWidget* pnlEncerramentoInsumosConjunta = nullptr;

    // Commands of the child lists.
    QToolButton* b_addItem = nullptr;
    QToolButton* b_modificaItem = nullptr;
    QToolButton* btnAlterarTara = nullptr;
    QToolButton* b_excluiItem = nullptr;
    QToolButton* b_imprime_etiqueta = nullptr;
    QToolButton* b_addMateria = nullptr;
    QToolButton* b_modificaMateria = nullptr;
    QToolButton* b_excluiMateria = nullptr;
    QToolButton* B_AtualizaMateriaPrima = nullptr;
    QToolButton* btnAdicionaMateriaPrimaManual = nullptr;
    QToolButton* btnExcluiMateriaPrimaManual = nullptr;
    QToolButton* b_adicionarInsumo = nullptr;
    QToolButton* b_AtualizaInsumos = nullptr;
    QToolButton* b_excluirInsumo = nullptr;
    QToolButton* SpeedButton1 = nullptr; // remittance
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr; // return
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* btnAdicionaSobra = nullptr;
    QToolButton* btnAlteraSobra = nullptr;
    QToolButton* btnExcluiSobra = nullptr;
    platform::ui::DataGrid* grdItens = nullptr;
    platform::ui::DataGrid* grdMateriaPrima = nullptr;
    platform::ui::DataGrid* grdMateriaPrimaManual = nullptr;
    platform::ui::DataGrid* grdEscalaAbate = nullptr;
    platform::ui::DataGrid* grdInsumos = nullptr;
    platform::ui::DataGrid* grdInsumosConjunto = nullptr;
    platform::ui::DataGrid* grdFechamentoAutomatico = nullptr;
    platform::ui::DataGrid* grdFechamentoManual = nullptr;
    platform::ui::DataGrid* grdBeneficiamento = nullptr;
    platform::ui::DataGrid* grdSobras = nullptr;
    platform::ui::DataGrid* grdMixCorte = nullptr;

    // Whether the situation and release leave the program open for change (VerificaSituacao).
    bool aberto() const { return aberto_; }

    // The situation band's colour and text colour for a situation text; invalid colour when the
    // text leaves the band as it was.
    struct CorSituacao {
        QColor fundo;
        QColor texto;
    };
    static CorSituacao corDaSituacao(const QString& situacao);

    // Page helpers: a tab is shown, or hidden, and the pages in an order from the first.
    bool tabVisivel(QWidget* page) const;
    void setTabVisivel(QWidget* page, bool visible);
    void ordenaAbas(const QList<QWidget*>& order);
    // The shown pages in their order.
    QList<QWidget*> abasVisiveis() const;

    void ExibeOperacao();
    void organizaAbas();
    void HabilitaTabMateriaPrima();
    void HabilitaTabEscala();
    void exibeAbasInsumos();
    void configuraLoteAbateEtiqueta();
    void exibeRecepcaoProduto();
    void ExibeTurnoProducao();
    void VerificaSituacao();
    void VerificaReprocesso();
    void HabilitaBotoes();
    void AjustaCorSituacao();
    void AjustaLiberacao();
    void ArrumaPorTipoProcesso();
    void cxDBRadioGroup1Exit();
    void DBEdit6Exit();
    void AdrockDBDateTimeEdit1Exit();
    void Q_LinhaAfterOpen();
    // The raw-material grids' product columns, by the stock-control version (on show).
    void exibeProdutoMateriaPrima();

    // Look-up fields of the header: the search (F3) and the check on leaving.
    void b_linhaClick();
    void DBEdit1Exit();
    void b_familiaClick();
    void AtualizaTotalPeso();
    void DBEditRecepcaoProdiutoExit();
    void b_pesquisarecepcaoClick();

    // Sets one shift column (TURNO1..TURNO4, nothing else) of every item and raw material of a
    // program.
    void AtualizaTurnoItens(const QString& vTurno, double vValor, double vOP);
    // The next production priority of a product within a program.
    int geraPrioridadeProducao(double idTabelaPcp, double idItemTabelaPcp, double sequencialProduto);
    void AjustaQntdTurnos();
    // The stored columns the items' write-back writes: what a delete or the tare change checks
    // still holds the values read.
    static QStringList colunasGravadasItem();
    void b_excluiItemClick();
    // "Alterar Tara": the box tare of the selected items, or none.
    void btnAlterarTaraClick();
    // "&Adiciona" / "&Modifica": the item dialog on a new item or the current one.
    void b_addItemClick();
    void b_modificaItemClick();
    // With the slaughter lot required on labels: every raw material needs one first.
    bool validaLoteAbateMateriaPrima();
    TF_ProgramacaoOrdemProducaoDetalheItem* itemDialog();
    // F3 on the item grid's sales order: the open orders of the item's product.
    void pesquisaOrdemVendaItem();
    void Q_ItemTabelaPCPBeforeOpen();
    void Q_ItemTabelaPCPAfterOpen();
    void Q_ItemTabelaPCPAfterInsert();
    void Q_ItemTabelaPCPBeforeEdit();
    void Q_ItemTabelaPCPAfterPost();
    void Q_ItemTabelaPCPAfterDelete();
    // The program's items read again (for the program record's id, line and kind).
    void abreItens();
    void reabreItensMantendoPosicao();
    void chkTurnoClick(int turno);

    void B_GravaClick() override;
    void B_NovoClick() override;
    void B_SairClick() override;

    // What the programming screen's header rules ask of the editor.
    bool isShowing() const override;
    void setSituacaoAtual(const QString& situacao) override;
    void setOperacaoEnabled(bool on) override;
    void setLinhaLocked(bool locked) override;

    // Item checks on save (item_checks.cpp).
    // The checks and adjustments run before an item is written; the first failure shows its
    // message and aborts the post. They only read (one batch of reads, plus what a failing
    // check needs): whatever the save writes goes out after they passed, in one transaction
    // with the item's write and what its after-post writes.
    void Q_ItemTabelaPCPBeforePost();
    // Hooks the checks before the post and the save's transaction around the after-post.
    void instalaVerificacoesItem();
    // Allocation of the current item against the sales order in force: TOTAL_ALOCADO and
    // SALDO_CONTRATO. One read.
    void AtualizaValoresItem();
    // The slaughter destination's limits: for this order against the current item, or with 0
    // for every item of the program against its own order. Aborts after its message.
    void validaDestinoOP(double pIdOrdemVenda);
    // Another item of the program with the same product and priority is refused.
    void validaPrioridadeProducao();
    // A process of another group than the one the program's items (or raw materials) already
    // use is refused: the items' and the raw materials' saves alike.
    void recusaGrupoProcesso(const QString& agrupar, const QString& agruparItem, const QString& agruparOp);
    platform::db::Query Q_Lote;
    platform::db::Query Q_ValidaFormaPgtoOvDestino;
    platform::db::Query Q_ValidaValorAdiantamento;
    platform::db::Query Q_ValidaValorAdPago;
    // Whether the item dialog is showing this editor's items: the checks that read its fields
    // run only then, and a refusal moves the focus to its field of that name (when it can
    // take it).
    bool itemDialogShowing() const;
    void focaCampoItem(const QString& name);
    // True when an item of the program has a sales order whose slaughter destination requires
    // the slaughter date (slaughter_destination.cpp).
    bool ExigeDataAbate(double idTabelaPcp);
    // A product change passed the checks: the save clears the produced quantity recorded for
    // the old product, in its transaction.
    bool limparQuantidadeProduzida = false;

    // Inputs (inputs.cpp, inputs_sql.cpp): the program's other inputs on "&Outros Insumos" and
    // "Outros Insumos (Prod. Conjunta)", one data set shown by both tabs.
    platform::db::Query Q_Insumos;
    platform::db::UpdateSql upd_Insumos;
    platform::db::DataSource ds_insumos{&Q_Insumos};
    platform::db::Query Q_VerificaFichaTecnica; // the program's products without technical sheet
    platform::db::Query Q_TabelaPcpEncerramento; // the closing selectors' list, "<Todos>" first
    platform::db::DataSource dsTabelaPCPEncerramento{&Q_TabelaPcpEncerramento};
    QWidget* Panel8 = nullptr; // the main inputs tab's commands
    QLabel* lblMensagem = nullptr;
    QWidget* pnlLegendaInsumos = nullptr;
    platform::ui::DBLookupComboBox* cmbSituacaoParcial = nullptr;
    platform::ui::DBLookupComboBox* cmbEncerramentoProdConjunta = nullptr;
    QToolButton* btnAddInsumosProdConjunta = nullptr;
    QToolButton* btnExcluirInsumosProdConjunta = nullptr;
    QToolButton* btnAtualizarInsumosProdConjunta = nullptr;
    // Regenerates the program's inputs in the database (unless it is a reclassification) and
    // reads them again: one round trip, inside the caller's transaction when there is one.
    void atualizaInsumos(int encerrando);
    bool verificaProdutoExisteFicha(const QString& sequencialProduto, double idFicha);
    bool verificaMaterialExisteFicha(double sequencialProduto, double idFicha, double codigoMaterial);
    void b_AtualizaInsumosClick();
    void b_adicionarInsumoClick();
    void b_excluirInsumoClick();
    // A closing chosen in either selector lists its inputs (0: every closing's).
    void cmbSituacaoParcialCloseUp();
    // Both selectors back on "<Todos>", the list of closings read again.
    void reabreEncerramentosInsumos();
    void Q_InsumosAfterOpen();
    void Q_InsumosAfterInsert();
    void Q_InsumosBeforePost();
    void Q_InsumosAfterPost();
    // The inputs and the closings' list, ready to be read (by the show, with the other lists);
    // abreInsumos reads them when they are not open and sets their tabs up.
    std::vector<platform::db::Query*> preparaInsumos();
    void abreInsumos();
    // The inputs dialog, created on first use; tests put their answer here instead.
    std::function<void(platform::db::Query&)> novoInsumo;
    // Release (release.cpp, release_command.cpp).
    // "&Liberar OP" releases the program, "&Desfazer Liberação" returns it to typing: the
    // caption says which. Any other sender than B_LiberarProgramacao is the programming
    // screen's batch release: then nothing is asked and the record is not saved here.
    void B_LiberarProgramacaoClick(QObject* Sender);
    // Rights of release ("L"), undoing ("D") or both ("A") of a user.
    platform::db::Query Q_PermissaoUsuario;
    // The release's checks as statements for its one batch of reads: every item against its own
    // order's slaughter destination (validaDestinoOP with 0) and its first refusal (empty when
    // all pass), in item_checks.cpp; ExigeDataAbate's, in slaughter_destination.cpp.
    static QStringList destinoOPSql();
    static QString recusaDestinoOP(platform::db::Query& itens);
    static QStringList exigeDataAbateSql();
    // Raw materials (raw_materials.cpp: lists, grids and commands; raw_material_checks.cpp: the
    // checks on save and delete and the traced balance; raw_material_lists.cpp: manual
    // weighings, cut mix and slaughter schedule).
    platform::db::Query Q_MateriaPrima; // leftover flag 0 on the raw-material tab, 1 on leftovers
    platform::db::UpdateSql Upd_MateriaPrima;
    platform::db::DataSource DS_MateriaPrima{&Q_MateriaPrima};
    platform::db::Query Q_MateriaPrimaManual;
    platform::db::UpdateSql Upd_MateriaPrimaManual;
    platform::db::Query Q_QtdePesada;
    platform::db::Query Q_MixCorte;
    platform::db::UpdateSql UpdateSQLMixCorte;
    platform::db::Query Q_EscalaAbate;
    platform::db::Query Q_DataAbateItem;
    // Whether a raw material has deboning weighings.
    bool existePesagemDesossa(double idOrdemProducao);
    // The traced balance of the data set's current raw material: received minus what the other
    // programs take and its own quantity; 1 when it has no product or traced item. Shown on the
    // raw-material dialog while it is showing.
    double ValidarSaldoRastreado(platform::db::Query* vDataSet);
    // Add and alter open the raw-material dialog, in leftover mode from the leftover tab.
    void b_addMateriaClick(bool sobra = false);
    void b_modificaMateriaClick(bool sobra = false);
    void b_excluiMateriaClick();
    void B_AtualizaMateriaPrimaClick();
    void btnExcluiMateriaPrimaManualClick();
    void SpeedButton6Click();
    void Q_MateriaPrimaBeforeInsert();
    void Q_MateriaPrimaAfterInsert();
    void Q_MateriaPrimaAfterOpen();
    // Checks in their order; the first failing one shows its message and aborts the post. Reads
    // only (one batch); the items' slaughter date is rewritten after the post, in its transaction.
    void Q_MateriaPrimaBeforePost();
    void Q_MateriaPrimaBeforeDelete();
    void abreMateriaPrima(int sobra);
    void reabreMateriaPrimaMantendoPosicao();
    void abreMixCorte();
    // The show opens the items, raw materials, cut mix and inputs of the program in one round trip.
    void abreListasDoPrograma();
    // The leftover tab lists leftovers, every other page the raw materials.
    void PageControl1Change();
    void abreEscalaAbate();
    TF_ProgramacaoOrdemProducaoDetalheMateria* materiaDialog();

protected:
    void FormShow() override;
    void FormClose(bool& CanClose) override;
    void retranslateUi() override;

private:
    void buildUi();
    QWidget* buildHeader();
    void buildPages();
    void buildCommands();
    void defineQueries();
    void defineLinhaUsuario();
    void defineItemQueries();
    void buildItemGrid();
    void retranslateItemGrid();
    // The program record's value by field name; null when closed or without that field.
    QVariant programa(const char* field) const;
    QString programaTexto(const char* field) const;
    // The selected line of the programming screen.
    QVariant linhaSelecionada(const char* field) const;
    QVariant linha(const char* field) const; // Q_Linha
    bool editandoPrograma() const;           // edit or insert
    QString tipoProcessoLinha() const;
    void reabreStatus();
    platform::db::Field& campo(const char* field);
    TF_PesquisaGlobal5& pesquisa();
    bool temItens() const;
    // Whether a save may write: not in a view of a user without the right to alter.
    bool podeGravar() const;
    void gravaSeAlterado();
    // Posts every child list in editing (the items, raw materials, manual weighings, cut mix
    // and inputs); the first refusal or failure stops with its message.
    void postaListasEmEdicao();
    void aplicaTurnosPendentes();

    TF_ProgramacaoOrdemProducao* F_Programacao = nullptr;
    bool aberto_ = false;
    // Opened for change by a user without the right to alter: shown, never changed.
    bool somenteLeitura_ = false;
    // Shifts ticked since the show, handed down to the items by the save.
    QMap<QString, double> turnosPendentes_;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaPropria_;
    bool copiandoOrdem_ = false; // between the item's own and the shown sales order
    // Created on first use (the programming screen opens faster), owned.
    TF_ProgramacaoOrdemProducaoDetalheItem* itemDialog_ = nullptr;
    void preparaDialogoItem();
    // Writes the item's cached change (and, after a post, the label registration's audit row).
    void gravaItem(bool postado);
    void registraAuditoriaRotulo();
    // Child commands whose actions are not built yet take no input, whatever the rules say.
    QList<QWidget*> comandosFilhos_;
    // Item commands that act already: on while the program is open for change.
    QList<QWidget*> comandosItens_;
    QList<QAction*> menusFilhos_;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem9 = nullptr;
    // Inputs (inputs.cpp).
    void defineInsumos();
    void buildInsumosTabs();
    void retranslateInsumos();
    bool inputsTabAvailable();
    // The inputs commands: on while the program is open for change.
    QList<QWidget*> comandosInsumos_;
    QWidget* inputsDialog_ = nullptr;

    // Release (release_command.cpp).
    void definePermissaoUsuario();
    // The permission dialog, then the user's right of this kind; false after its warning.
    bool confirmaPermissao(const QString& tipo, const QString& semPermissao);
    // The record takes the release columns as written; the editor's own command settles them
    // so that closing asks nothing.
    void aplicaLiberacao(double liberado, const QVariant& data, const QVariant& usuario, bool lote);
    // Raw materials (raw_materials.cpp, raw_material_checks.cpp, raw_material_lists.cpp).
    void defineMateriaPrimaQueries();
    void defineListasMateriaPrima();
    QToolButton* SpeedButton4 = nullptr; // "Inclui Mix Corte"
    QToolButton* SpeedButton6 = nullptr; // "Exclui Mix Corte"
    void buildMateriaPrimaGrids();
    void instalaVerificacoesMateriaPrima();
    void gravaMateriaPrima(bool postado);
    void reescreveDataAbateItens();
    void executaRotina(const QString& sql);
    bool ativaControleProducao();
    int sobraAtual_ = 0;
    // Set by a passed check: the items take the raw material's slaughter date and SIF on save.
    bool reescreverItens_ = false;
    TF_ProgramacaoOrdemProducaoDetalheMateria* materiaDialog_ = nullptr;

};

// The one editor, created with the programming screen.
extern TF_ProgramacaoOrdemProducaoDetalhe* F_ProgramacaoOrdemProducaoDetalhe;

} // namespace pcp
