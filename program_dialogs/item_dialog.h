#pragma once
// "Itens Ordem de Produção": the dialog in which one item of a production program is edited,
// the current row of the program editor's items (its MainTable). It fills the item's defaults
// from the product registry, checks each field as it is left and locks what the program's state
// forbids; the save and its checks are the editor's list's. One class; its handlers are spread
// over item_dialog.cpp (layout, set-up, commands), item_dialog_product.cpp (the product field),
// item_dialog_labels.cpp (language and label layouts) and item_dialog_sheet.cpp (the product's
// technical sheet). Each set-up reads its look-ups once: a handful of round trips per show.
#include "framework/detail_grid.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

class QCheckBox;
class QEvent;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform::ui {
class DataControl;
class DataGrid;
class DBCheckBox;
class DBComboBox;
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
class TF_ProgramacaoOrdemProducaoDetalhe;

// What a node of the technical-sheet tree stands for.
struct TOption {
    double IdFichaTecnicaItem = 0;
    double level = 0;
    QString descricao;
    double IdFichaTecnicaComponente = 0;
    QString Tipo; // 'C' component, 'G' group, 'M' raw material
    double IdFichaTecnica = 0;
    double Quantidade = 0;
    double ConsumoReal = 0;
    QString Cor;
    QString Unidade;
    // A component whose sheet is already on the way up to the root: shown once, not expanded.
    bool ciclo = false;
};

class TF_ProgramacaoOrdemProducaoDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Captions kept with their widgets, shown again in the language chosen.
    struct Legenda {
        QWidget* widget;
        const char* source;
    };
    explicit TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheItem() override;

    // The program editor whose items this dialog edits; the global one when none is given.
    void setEditor(TF_ProgramacaoOrdemProducaoDetalhe* editor) { editor_ = editor; }
    TF_ProgramacaoOrdemProducaoDetalhe* editor() const;

    // The dialog's own data sets.
    platform::db::Query Q_Produto;
    platform::db::Query Q_Parametros;
    platform::db::Query Q_Linha;
    platform::db::Query Q_Layout_Exp_OV;
    platform::db::Query Q_Idioma;
    platform::db::Query Q_Valida_Produto;
    // The traceability code of the item's SIF and slaughter date with the program's first
    // slaughter lot (codigo_empresa, sif, data_abate, id_tabela_pcp); the save checks read it
    // in their batch.
    platform::db::Query Q_Rastreabilidade;
    static QStringList rastreabilidadeSql();
    platform::db::Query qryFichaTecnica;
    platform::db::Query Q_Item;
    platform::db::Query Q_ItemComponente;
    platform::db::Query Q_Processo;
    platform::db::Query Q_Unidade;
    platform::db::DataSource DS_Item;
    platform::db::DataSource DS_FichaTecnica{&qryFichaTecnica};

    double vOldProduto = 0;
    double vOldSequencialPedido = 0;
    bool vDesabilitaTodosCamposParaEdicao = false;
    bool vAtivaCadProdutoSuprimento = false;
    QTreeWidgetItem* CurrentNode = nullptr;

    // Header.
    platform::ui::DBEdit* DBEdit4 = nullptr; // product
    QToolButton* b_produto = nullptr;
    platform::ui::DBText* DBTextProduto = nullptr;
    QLabel* Label5 = nullptr;
    platform::ui::DBEdit* DBEdit17 = nullptr; // sales order
    QToolButton* b_contrato = nullptr;
    platform::ui::DBText* DBTextOrdemVenda = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr; // lot
    QToolButton* b_lote = nullptr;
    platform::ui::DBText* DBTextLote = nullptr;
    platform::ui::DBRadioGroup* DBRadioSituacao = nullptr;
    QWidget* pnlProcesso = nullptr;
    platform::ui::DBEdit* edtProcesso = nullptr;
    QToolButton* btnProcesso = nullptr;
    platform::ui::DBText* DBTextProcesso = nullptr;
    QWidget* Panel7 = nullptr;
    QLabel* lblPrioridadeProducao = nullptr;
    platform::ui::DBEdit* edtPrioridadeProducao = nullptr;
    platform::ui::DBRadioGroup* AdrockDBRadioGroup2 = nullptr; // unit
    platform::ui::DBEdit* DBEdit12 = nullptr;                  // quantity
    platform::ui::DBText* DBTextProduzida = nullptr;
    platform::ui::DBText* DBTextEtiquetaInterna = nullptr;
    QWidget* pnlPedido = nullptr;
    platform::ui::DBEdit* edtPedido = nullptr;
    QToolButton* btnPedido = nullptr;
    platform::ui::DBText* DBTextCliente = nullptr;

    QTabWidget* PgControlDetalhes = nullptr;
    // "&Detalhes"
    QWidget* tabGeral = nullptr;
    QLabel* Label24 = nullptr;
    platform::ui::DBEdit* DBEdit5 = nullptr; // tolerance
    platform::ui::DBMemo* DBMemo1 = nullptr;
    platform::ui::DBEdit* DBEdit20 = nullptr; // SIF
    platform::ui::DBEdit* DBEdit21 = nullptr; // label registration
    platform::ui::DBEdit* DBEdit22 = nullptr; // logistics code
    QWidget* pnlDataAbate = nullptr;
    platform::ui::DBCheckBox* cbIMPRIME_RASTREABILIDADE = nullptr;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit4 = nullptr; // slaughter date
    platform::ui::DBEdit* DBEdit18 = nullptr;                  // traceability
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit1 = nullptr; // production date
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit3 = nullptr; // label date
    platform::ui::DBComboBox* DBComboBox1 = nullptr;           // date format
    platform::ui::DBCheckBox* DBCheckBox2 = nullptr;           // prints production date
    platform::ui::DBCheckBox* DBCheckBox1 = nullptr;           // prints validity
    QLabel* lblDiasValidade = nullptr;
    platform::ui::DBEdit* spnDiasValidade = nullptr;
    QLabel* lbNomeDataValidade = nullptr;
    QLabel* lbDataValidade = nullptr;
    QWidget* PnlImprimeDataAbate = nullptr;
    platform::ui::DBCheckBox* DBCheckDataAbateProducao = nullptr;
    // "&Parâmetros Adicionais"
    QWidget* tabParametrosAdicionais = nullptr;
    platform::ui::DBRadioGroup* AdrockDBRadioGroup3 = nullptr; // sex
    platform::ui::DBEdit* DBEdit7 = nullptr;                   // freezing days
    platform::ui::DBEdit* spnFatorRstDs = nullptr;
    QGroupBox* GroupBox1 = nullptr; // limits
    platform::ui::DBEdit* DBEdit9 = nullptr;
    platform::ui::DBEdit* DBEdit10 = nullptr;
    platform::ui::DBEdit* DBEdit14 = nullptr;
    platform::ui::DBEdit* DBEdit15 = nullptr;
    platform::ui::DBEdit* DBEditVariacao = nullptr;
    QGroupBox* GroupBox2 = nullptr; // storage
    platform::ui::DBEdit* DBEdit_Camara = nullptr;
    QToolButton* B_Camara = nullptr;
    platform::ui::DBText* DBTextCamara = nullptr;
    platform::ui::DBEdit* DBEdit_Endereco = nullptr;
    QToolButton* B_Endereco = nullptr;
    platform::ui::DBText* DBTextEndereco = nullptr;
    platform::ui::DBCheckBox* DBCheckEnderecar = nullptr;
    QGroupBox* GroupBox3 = nullptr; // destination
    platform::ui::DBCheckBox* ckbGeraConsumoAutomaticoOutraOP = nullptr;
    platform::ui::DBLookupComboBox* cmbLinhaProducaoDestino = nullptr;
    platform::ui::DBLookupComboBox* cmbProcessoDestino = nullptr;
    platform::ui::DBCheckBox* DBchkEtiquetaPallet = nullptr;
    QGroupBox* grpbxPallet = nullptr;
    platform::ui::DBRadioGroup* cxDBRdUnidadePallet = nullptr;
    platform::ui::DBEdit* DBEdt_QtdeProduzidaPallet = nullptr;
    platform::ui::DBCheckBox* chkPalletDistinto = nullptr;
    QGroupBox* GroupBox4 = nullptr; // default tare
    platform::ui::DBText* DBTextTaraPrimaria = nullptr;
    platform::ui::DBText* DBTextTaraSecundaria = nullptr;
    platform::ui::DBText* DBTextTaraTerciaria = nullptr;
    QGroupBox* GroupBoxModificarTara = nullptr;
    QCheckBox* chkModificarTara = nullptr;
    platform::ui::DBEdit* DBEdit11 = nullptr; // primary tare
    platform::ui::DBEdit* DBEdit13 = nullptr; // secondary tare
    // "&Layout Etiquetas"
    QWidget* tabEtiquetas = nullptr;
    platform::ui::DBEdit* DBEdit2 = nullptr; // language
    QToolButton* b_idioma = nullptr;
    platform::ui::DBText* DBTextIdioma = nullptr;
    QLabel* lbLayoutProducao = nullptr;
    platform::ui::DBEdit* DBEdit3 = nullptr;
    QToolButton* b_layoutP = nullptr;
    platform::ui::DBText* DBTextLayout = nullptr;
    QLabel* lbLayoutEtiquetaSecundaria = nullptr;
    platform::ui::DBEdit* edtLayoutEtiquetaSecundaria = nullptr;
    QToolButton* btnLayoutEtiquetaSecundaria = nullptr;
    platform::ui::DBText* DBTextLayoutSecundaria = nullptr;
    platform::ui::DBEdit* edtLayoutEtiquetaInterna = nullptr;
    QToolButton* btnLayoutEtiquetaInterna = nullptr;
    platform::ui::DBText* DBTextLayoutInterna = nullptr;
    platform::ui::DBEdit* EdtLayoutEtiquetaInternaSecundaria = nullptr;
    QToolButton* BtnEtiquetaInternaSecundaria = nullptr;
    platform::ui::DBText* DBTextLayoutInternaSecundaria = nullptr;
    QWidget* pnlEtiquetaReprocesso = nullptr;
    platform::ui::DBEdit* DBEdit19 = nullptr;
    QToolButton* b_layout_reprocesso = nullptr;
    platform::ui::DBText* DBTextLayoutReprocesso = nullptr;
    QWidget* pnlLayoutPallet = nullptr;
    platform::ui::DBEdit* edtLayoutEtiquetaPallet = nullptr;
    QToolButton* btnLayoutEtiquetaPallet = nullptr;
    platform::ui::DBText* DBTextLayoutPallet = nullptr;
    // "&Ficha Técnica"
    QWidget* tabFichaTecnica = nullptr;
    QTabWidget* PgFichaTecnica = nullptr;
    QWidget* tabItensFicha = nullptr;
    QTreeWidget* TreeList1 = nullptr;
    platform::ui::DataGrid* grdProcessos = nullptr;
    platform::ui::DataGrid* grdUnidades = nullptr;

    // Commands.
    void B_NovoClick() override;
    void B_GravaClick() override;

    // Product field.
    void DBEdit4Enter();
    void DBEdit4Exit();
    void b_produtoClick();
    // The product search; its values (family, sales order) are bound, never spliced in.
    QStringList montaSqlPesquisaProduto(QMap<QString, QVariant>& valores) const;
    bool validaOrigemProduto();
    void bloqueiaCamposCadastroProduto();
    void sincronizaEtiquetasProduto();

    // Label settings.
    void b_idiomaClick();
    // False when the value was refused (its message shown, the focus sent back).
    bool DBEdit2Exit();
    enum class Layout { Padrao, Secundario, Interna, InternaSecundaria, Reprocesso, Pallet };
    void layoutClick(Layout which);
    bool layoutExit(Layout which);

    // Technical sheet.
    void carregaFichaTecnica();
    void create_menu();
    void GeraSubComponentes();
    QTreeWidgetItem* create_node(QTreeWidget* TargetTreeView, QTreeWidgetItem* ParentNode, int NodeType,
                                 double IdFichaTecnicaItem, double level, const QString& Descricao,
                                 double IdFichaTecnicaComponente, const QString& Tipo, double IdFichaTecnica,
                                 double Quantidade, double ConsumoReal, const QString& Cor,
                                 const QString& Unidade);
    static TOption opcao(const QTreeWidgetItem* node);

    void AdrockDBRadioGroup2Click();

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildHeader();
    void buildGeral();
    void buildParametros();
    void buildEtiquetas();
    void buildFicha();
    void defineQueries();
    void bindTo(platform::db::Query* table);

    // The item's field (MainTable) and its value; null when empty.
    platform::db::Field& item(const char* field) const;
    QVariant valor(const char* field) const;
    double numero(const char* field) const;
    QString texto(const char* field) const;
    // Writes a value only when it differs, so a set-up that finds things right changes nothing.
    void define(const char* field, const QVariant& value);
    bool editando() const; // edit or insert
    bool inserindo() const;
    // The program record (the programming screen's current row).
    QVariant programa(const char* field) const;
    QString programaTexto(const char* field) const;
    // The selected production line of the programming screen.
    QVariant linhaSelecionada(const char* field) const;
    // The sales order in force for the item: its own, else the program's.
    double ordemVendaEfetiva() const;
    QVariant produto(const char* field) const; // Q_Produto
    double produtoNumero(const char* field) const;
    QVariant parametro(const char* field) const; // Q_Parametros

    TF_PesquisaGlobal5& pesquisa();
    QVariant pesquisar(const QStringList& sql, const QMap<QString, QVariant>& valores, int campo,
                       int operador);
    void reabreProduto();
    void reabreIdioma(const QVariant& sequencialProduto);
    void regraUnidade();
    void exibeValidade();
    void exibePedidoEncomenda();
    void habilita(QWidget* w, bool on);
    void habilitaPar(QWidget* field, QWidget* button, bool on);
    void travaEdicao();
    void travaPendentes();
    void expandeComponente(QTreeWidgetItem* node, QList<double> caminho);
    void defineFichaQueries();

    TF_ProgramacaoOrdemProducaoDetalhe* editor_ = nullptr;
    QList<Legenda> legendas_;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaPropria_;
    // Controls whose rules are not built yet: present and bound, taking no input.
    QList<QWidget*> pendentes_;
    // A component sheet's items read once per set-up, shared by every node that uses it.
    QMap<double, QList<QMap<QString, QVariant>>> componentes_;
};

// The one dialog, created with the program editor.
extern TF_ProgramacaoOrdemProducaoDetalheItem* F_ProgramacaoOrdemProducaoDetalheItem;

} // namespace pcp

Q_DECLARE_METATYPE(pcp::TOption)
