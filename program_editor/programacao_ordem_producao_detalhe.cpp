/*
 * Builds the detail form of a production program, captions it and ties it to the program screen
 * that opens it. The constructor makes the widgets first, then the queries and grids that rely on
 * them, and sets the captions last. Header controls are created knowing just their field names;
 * they show data once setProgramacao hands them the screen's data source. Commands are sorted into
 * lists while the pages are built, and the locking methods later switch whole lists on or off. The
 * small readers at the end give the rest of the class null-tolerant access to the program, the
 * selected row and the line.
 */
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "framework/search_dialogs.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_text.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/tool_button.h"
#include "programming/programacao_ordem_producao.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Returns the widget with its own type, so creating, naming and storing fit in one expression. The
// names are more than labels: retranslateUi and the selection buttons find widgets by them.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The button gets an icon but no text; captions are left to retranslateUi so that they follow the
// language.
ui::ToolButton* command(QWidget* parent, const char* name, ui::Command icon) {
    auto* b = named(new ui::ToolButton(parent), name);
    b->setIcon(ui::commandIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace

// Points to the form constructed last, or is null once that one is gone.
TF_ProgramacaoOrdemProducaoDetalhe* F_ProgramacaoOrdemProducaoDetalhe = nullptr;

TF_ProgramacaoOrdemProducaoDetalhe::TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalhe"));
    F_ProgramacaoOrdemProducaoDetalhe = this;
    // Has to come before the other steps: the grids, buttons and command lists they work on are
    // created in it.
    buildUi();
    defineQueries();
    defineItemQueries();
    definePermissaoUsuario();
    buildItemGrid();
    retranslateItemGrid();
    defineInsumos();
    defineMateriaPrimaQueries();
    defineListasMateriaPrima();
    buildMateriaPrimaGrids();
    // Inside the save's transaction, after the header was written.
    OnCommit = [this](bool exclusao) {
        // A deletion has no shifts to hand down, so they are applied only for a save. The pending
        // ones are cleared in both cases, after being applied, so that they do not leak into the
        // next record. If the save still fails later, the observer set in setProgramacao collects
        // them again from the restored record.
        if (!exclusao) aplicaTurnosPendentes();
        turnosPendentes_.clear();
    };
    // Runs last because it captions widgets made by all the steps above. The qualified name states
    // outright that this class's version is meant, which is also what a virtual call inside a
    // constructor would reach.
    TF_ProgramacaoOrdemProducaoDetalhe::retranslateUi();
}

TF_ProgramacaoOrdemProducaoDetalhe::~TF_ProgramacaoOrdemProducaoDetalhe() {
    // The comparison matters when a second form was built before this one is destroyed: the
    // pointer then belongs to the newer form and must be left alone.
    if (F_ProgramacaoOrdemProducaoDetalhe == this) F_ProgramacaoOrdemProducaoDetalhe = nullptr;
}

// The order inside follows from what each step uses: the pages are parented to PageControl1, so it
// must exist before buildPages, and FirstTabField needs the description edit made by buildHeader.
void TF_ProgramacaoOrdemProducaoDetalhe::buildUi() {
    buildCommands();
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(buildHeader());
    PageControl1 = named(new QTabWidget(body), "PageControl1");
    // The bar never scrolls: with hidden tabs among the shown ones the tab bar measures their
    // old places when it scrolls a current tab into view, and covers the tabs before it.
    PageControl1->setUsesScrollButtons(false);
    column->addWidget(PageControl1, 1);
    buildPages();
    layout()->addWidget(body);
    resize(980, 640);
    FirstTabField = DBEdit4;
}

void TF_ProgramacaoOrdemProducaoDetalhe::buildCommands() {
    // Laid out by their tags; invisible ones take no room.
    B_Novo->setProperty("tag", 1);
    // The numbers fix the order of the buttons: save and exit follow the new command, and the
    // commands added below continue from 6. They are created with empty texts. retranslateUi fills
    // in most of these, while the release command gets its caption from AjustaLiberacao, since it
    // depends on the program's state.
    B_Grava->setProperty("tag", 2);
    B_Sair->setProperty("tag", 3);
    B_Pausar = frame_->addButton(QStringLiteral("B_Pausar"), QString(), QString(),
                                 ui::commandIcon(ui::Command::StartStop), 6);
    B_Pausar->hide();
    B_Fechar = frame_->addButton(QStringLiteral("B_Fechar"), QString(), QString(),
                                 ui::commandIcon(ui::Command::Lock), 7);
    b_encerrarOpTendal = frame_->addButton(QStringLiteral("b_encerrarOpTendal"), QString(), QString(),
                                           ui::commandIcon(ui::Command::StartStop), 8);
    B_LiberarProgramacao = frame_->addButton(QStringLiteral("B_LiberarProgramacao"), QString(), QString(),
                                             ui::commandIcon(ui::Command::Send), 9);
    // Their actions belong to the closing work: present, taking no input yet.
    for (QToolButton* b : {B_Fechar, b_encerrarOpTendal})
        comandosFilhos_ << b;
    connect(B_LiberarProgramacao, &QToolButton::clicked, this,
            ui::guard([this] { B_LiberarProgramacaoClick(B_LiberarProgramacao); }));
}

// All header fields sit on Panel1, so VerificaSituacao can lock the whole header by disabling that
// one widget. A data control added here must also enter the list in setProgramacao, or that method
// will not give it a data source.
QWidget* TF_ProgramacaoOrdemProducaoDetalhe::buildHeader() {
    Panel1 = named(new QWidget(this), "Panel1");
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const char* name) { return named(new QLabel(Panel1), name); };
    auto text = [this](const char* name, const char* field) {
        auto* t = named(new ui::DBText(Panel1), name);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    auto edit = [this](const char* name, const char* field) {
        auto* e = named(new ui::DBEdit(Panel1), name);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    auto lookup = [this](const char* name) {
        auto* b = named(new ui::ToolButton(Panel1), name);
        b->setIcon(ui::commandIcon(ui::Command::Search));
        return b;
    };

    DBText4 = text("DBText4", "ID_TABELA_PCP");
    DBText4->setStyleSheet(QStringLiteral("font-weight: bold"));
    DBText6 = text("DBText6", "DATA_ABERTURA");
    DBEdit4 = edit("DBEdit4", "DESCRICAO");
    DBEdit4->setValidator(nullptr);
    connect(DBEdit4, &QLineEdit::textEdited, DBEdit4, [this](const QString& t) {
        // Typed in upper case, as the program's descriptions are kept.
        if (t == t.toUpper()) return;
        // setText moves the cursor to the end, so the position is kept and restored: typing "a"
        // into "CONE" after "CO" gives "COANE" with the cursor still at 3. The handler does not
        // call itself again, because textEdited is emitted for typing and not for setText.
        const int pos = DBEdit4->cursorPosition();
        DBEdit4->setText(t.toUpper());
        DBEdit4->setCursorPosition(pos);
    });
    DBEdit5 = edit("DBEdit5", "PRIORIDADE");
    Label8 = label("Label8");
    AdrockDBDateTimeEdit1 = named(new ui::DBDateEdit(Panel1), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataField(QStringLiteral("DATA_PROGRAMACAO"));
    AdrockDBDateTimeEdit1->onExit = [this] { AdrockDBDateTimeEdit1Exit(); };
    DBEdit6 = edit("DBEdit6", "ID_LINHA_PRODUCAO");
    b_linha = lookup("b_linha");
    DBText8 = text("DBText8", "DESCRICAO_LINHA");
    DBEdit1 = edit("DBEdit1", "CODIGO_FAMILIA");
    b_familia = lookup("b_familia");
    DBText1 = text("DBText1", "DESCRICAO_FAMILIA");
    cxDBRadioGroup1 = named(new ui::DBRadioGroup(Panel1), "cxDBRadioGroup1");
    cxDBRadioGroup1->setDataField(QStringLiteral("OPERACAO"));
    cxDBRadioGroup1->setColumns(3);
    cxDBRadioGroup1->onExit = [this] { cxDBRadioGroup1Exit(); };
    DBMemo1 = named(new ui::DBMemo(Panel1), "DBMemo1");
    DBMemo1->setDataField(QStringLiteral("JUSTIFICATIVA_REPROCESSO"));
    DBMemo1->setFixedHeight(48);
    Label13 = label("Label13");

    // A plain widget paints its palette's Window colour only with auto-fill on; without it the
    // band would stay colourless whatever AjustaCorSituacao sets.
    lblCor = named(new QWidget(Panel1), "lblCor");
    lblCor->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(lblCor);
    band->setContentsMargins(8, 2, 8, 2);
    DBText7 = named(new ui::DBText(lblCor), "DBText7");
    DBText7->setDataField(QStringLiteral("SITUACAO_TABELA_PCP"));
    DBText7->setAlignment(Qt::AlignCenter);
    DBText7->setStyleSheet(QStringLiteral("font-weight: bold"));
    band->addWidget(DBText7);
    // Starting colours, the same grey and white that corDaSituacao gives a programmed or
    // deactivated program. They matter because AjustaCorSituacao returns without repainting when
    // the situation has no colour of its own.
    QPalette p = lblCor->palette();
    p.setColor(QPalette::Window, Qt::gray);
    lblCor->setPalette(p);
    p = DBText7->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    DBText7->setPalette(p);

    dbtEncerramento = named(new ui::DBText(Panel1), "dbtEncerramento");
    dbtEncerramento->setDataField(QStringLiteral("DATA_ENCERRAMENTO"));
    dbtFechamento = named(new ui::DBText(Panel1), "dbtFechamento");
    dbtFechamento->setDataField(QStringLiteral("DATA_FECHAMENTO"));
    dbtUserFechamento = named(new ui::DBText(Panel1), "dbtUserFechamento");
    dbtUserFechamento->setDataField(QStringLiteral("USUARIO_FECHAMENTO"));

    pnlLoteAbateEtiqueta = named(new QWidget(Panel1), "pnlLoteAbateEtiqueta");
    DBCheckBoxObrigatorioLoteAbate =
        named(new ui::DBCheckBox(pnlLoteAbateEtiqueta), "DBCheckBoxObrigatorioLoteAbate");
    DBCheckBoxObrigatorioLoteAbate->setDataField(QStringLiteral("LOTE_ABATE_ETIQUETA"));
    // The field holds "1" or "0", so these two texts are what the box compares with and writes.
    // The shift boxes below follow the same rule, and the code reading shifts relies on 1 meaning
    // on.
    DBCheckBoxObrigatorioLoteAbate->setValueChecked(QStringLiteral("1"));
    DBCheckBoxObrigatorioLoteAbate->setValueUnchecked(QStringLiteral("0"));
    (new QHBoxLayout(pnlLoteAbateEtiqueta))->addWidget(DBCheckBoxObrigatorioLoteAbate);
    pnlLoteAbateEtiqueta->layout()->setContentsMargins(0, 0, 0, 0);

    pnlTurnoProducao = named(new QGroupBox(Panel1), "pnlTurnoProducao");
    auto* shifts = new QHBoxLayout(pnlTurnoProducao);
    // Addresses of the four members, so the loop can create each box and store it in its place.
    // Index 0 gives chkTurno1, bound to TURNO1 and reporting shift 1.
    ui::DBCheckBox** boxes[] = {&chkTurno1, &chkTurno2, &chkTurno3, &chkTurno4};
    for (int i = 0; i < 4; ++i) {
        auto* c = new ui::DBCheckBox(pnlTurnoProducao);
        c->setObjectName(QStringLiteral("chkTurno%1").arg(i + 1));
        c->setDataField(QStringLiteral("TURNO%1").arg(i + 1));
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
        // The index is captured by value because the loop variable is gone when the click comes.
        // clicked is used since Qt emits it for the user's action and not when code calls
        // setChecked, so a programmatic change is not taken for a choice of shift.
        connect(c, &QCheckBox::clicked, this, ui::guard([this, i] { chkTurnoClick(i + 1); }));
        shifts->addWidget(c);
        *boxes[i] = c;
    }

    pnlRecepcaoProdutos = named(new QGroupBox(Panel1), "pnlRecepcaoProdutos");
    auto* reception = new QHBoxLayout(pnlRecepcaoProdutos);
    DBEditRecepcaoProdiuto = named(new ui::DBEdit(pnlRecepcaoProdutos), "DBEditRecepcaoProdiuto");
    DBEditRecepcaoProdiuto->setDataField(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    b_pesquisarecepcao = named(new ui::ToolButton(pnlRecepcaoProdutos), "b_pesquisarecepcao");
    b_pesquisarecepcao->setIcon(ui::commandIcon(ui::Command::Search));
    DBTextRecepcaoProdutos = named(new ui::DBText(pnlRecepcaoProdutos), "DBTextRecepcaoProdutos");
    DBTextRecepcaoProdutos->setDataField(QStringLiteral("NOME_FORNECEDOR"));
    reception->addWidget(DBEditRecepcaoProdiuto);
    reception->addWidget(b_pesquisarecepcao);
    reception->addWidget(DBTextRecepcaoProdutos, 1);

    DBEdit6->onExit = [this] { DBEdit6Exit(); };
    // The lookup request of the edit and the click on the button beside it end in the same method,
    // so both ways of searching behave alike. The family and the reception are wired in the same
    // pairs.
    DBEdit6->onLookup = [this] { b_linhaClick(); };
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit1->onLookup = [this] { b_familiaClick(); };
    DBEditRecepcaoProdiuto->onExit = [this] { DBEditRecepcaoProdiutoExit(); };
    DBEditRecepcaoProdiuto->onLookup = [this] { b_pesquisarecepcaoClick(); };
    connect(b_linha, &QToolButton::clicked, this, ui::guard([this] { b_linhaClick(); }));
    connect(b_familia, &QToolButton::clicked, this, ui::guard([this] { b_familiaClick(); }));
    connect(b_pesquisarecepcao, &QToolButton::clicked, this, ui::guard([this] { b_pesquisarecepcaoClick(); }));

    // Row 0: number, opening, situation band; row 1: description, priority; row 2: date, line;
    // row 3: family; row 4: operation, closing dates; row 5: justification; row 6: panels.
    int r = 0;
    // These labels have no member to hold them. retranslateUi finds them by object name and uses
    // the result without a null check, so a name changed here must be changed there too.
    auto* lblNumero = label("lblNumero");
    auto* lblAbertura = label("lblAbertura");
    auto* lblDescricao = label("lblDescricao");
    auto* lblData = label("lblData");
    auto* lblLinha = label("lblLinha");
    auto* lblFamilia = label("lblFamilia");
    auto* lblEncerramento = label("lblEncerramento");
    auto* lblFechamento = label("lblFechamento");
    auto* lblUsuarioFechamento = label("lblUsuarioFechamento");
    g->addWidget(lblNumero, r, 0);
    g->addWidget(DBText4, r, 1);
    g->addWidget(lblAbertura, r, 2);
    g->addWidget(DBText6, r, 3);
    g->addWidget(lblCor, r, 4, 1, 3);
    ++r;
    g->addWidget(lblDescricao, r, 0);
    g->addWidget(DBEdit4, r, 1, 1, 3);
    g->addWidget(Label8, r, 4);
    g->addWidget(DBEdit5, r, 5);
    ++r;
    g->addWidget(lblData, r, 0);
    g->addWidget(AdrockDBDateTimeEdit1, r, 1);
    g->addWidget(lblLinha, r, 2);
    auto* line = new QHBoxLayout;
    line->addWidget(DBEdit6);
    line->addWidget(b_linha);
    line->addWidget(DBText8, 1);
    g->addLayout(line, r, 3, 1, 4);
    ++r;
    g->addWidget(lblFamilia, r, 0);
    auto* family = new QHBoxLayout;
    family->addWidget(DBEdit1);
    family->addWidget(b_familia);
    family->addWidget(DBText1, 1);
    g->addLayout(family, r, 1, 1, 3);
    g->addWidget(pnlLoteAbateEtiqueta, r, 4, 1, 3);
    ++r;
    // Takes rows 4 and 5 over columns 0 to 3, which is why the ending date and the closing date
    // can stand beside it in two separate rows. The justification then falls in row 6 and the
    // panels in row 7.
    g->addWidget(cxDBRadioGroup1, r, 0, 2, 4);
    g->addWidget(lblEncerramento, r, 4);
    g->addWidget(dbtEncerramento, r, 5);
    ++r;
    g->addWidget(lblFechamento, r, 4);
    g->addWidget(dbtFechamento, r, 5);
    g->addWidget(lblUsuarioFechamento, r, 6);
    g->addWidget(dbtUserFechamento, r, 7);
    ++r;
    g->addWidget(Label13, r, 0);
    g->addWidget(DBMemo1, r, 1, 1, 7);
    ++r;
    g->addWidget(pnlTurnoProducao, r, 0, 1, 3);
    g->addWidget(pnlRecepcaoProdutos, r, 3, 1, 5);
    // Column 3 takes the spare width, so the description and the line's name widen with the window
    // while the labels keep their size.
    g->setColumnStretch(3, 1);
    return Panel1;
}

void TF_ProgramacaoOrdemProducaoDetalhe::buildPages() {
    // Each page gets a vertical layout at once, because bar and grid append to it; the order of
    // the calls is therefore the order from top to bottom on the page.
    auto page = [this](const char* name) {
        auto* w = named(new QWidget(PageControl1), name);
        new QVBoxLayout(w);
        PageControl1->addTab(w, QString());
        return w;
    };
    // Creates a row of commands and stores each through the address of its member. The cast in it
    // requires the page to have a QVBoxLayout already, which is why the manual raw-material box is
    // given one before its bar is made.
    auto bar =
        [this](QWidget* page,
               std::initializer_list<std::pair<QToolButton**, std::pair<const char*, ui::Command>>> cmds) {
            auto* row = new QHBoxLayout;
            for (const auto& [slot, def] : cmds) {
                *slot = command(page, def.first, def.second);
                row->addWidget(*slot);
                // Every command starts among those kept disabled. One that is ready for use has to
                // be taken out of this list explicitly, as the loops further down do.
                comandosFilhos_ << *slot;
            }
            row->addStretch(1);
            static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
        };
    auto grid = [this](QWidget* page, const char* name) {
        auto* g = named(new ui::DataGrid(page), name);
        page->layout()->addWidget(g);
        return g;
    };

    TabMixCorte = page("TabMixCorte");
    bar(TabMixCorte, {{&SpeedButton4, {"SpeedButton4", ui::Command::Add}},
                      {&SpeedButton6, {"SpeedButton6", ui::Command::Remove}}});
    grdMixCorte = grid(TabMixCorte, "grdMixCorte");
    TabItensProduzir = page("TabItensProduzir");
    bar(TabItensProduzir, {{&b_addItem, {"b_addItem", ui::Command::Add}},
                           {&b_modificaItem, {"b_modificaItem", ui::Command::Edit}},
                           {&btnAlterarTara, {"btnAlterarTara", ui::Command::Edit}},
                           {&b_excluiItem, {"b_excluiItem", ui::Command::Remove}},
                           {&b_imprime_etiqueta, {"b_imprime_etiqueta", ui::Command::Print}}});
    grdItens = grid(TabItensProduzir, "grdItens");
    // The item commands built so far follow the locking rules; the rest wait for the item dialog.
    for (QToolButton* b : {b_addItem, b_excluiItem, btnAlterarTara}) {
        // Moving the button, rather than listing it twice, leaves one rule in charge of it:
        // VerificaSituacao disables comandosFilhos_ in any case and gives comandosItens_ the value
        // of aberto_.
        comandosFilhos_.removeOne(b);
        comandosItens_ << b;
    }
    // Altering an item is always offered: the dialog shows a locked item without changing it.
    comandosFilhos_.removeOne(b_modificaItem);
    // Being in neither list, this button is passed over when the locking methods switch their
    // lists.
    b_modificaItem->setEnabled(true);
    connect(b_addItem, &QToolButton::clicked, this, ui::guard([this] { b_addItemClick(); }));
    connect(b_modificaItem, &QToolButton::clicked, this, ui::guard([this] { b_modificaItemClick(); }));
    connect(b_excluiItem, &QToolButton::clicked, this, ui::guard([this] { b_excluiItemClick(); }));
    connect(btnAlterarTara, &QToolButton::clicked, this, ui::guard([this] { btnAlterarTaraClick(); }));
    TabMateriaPrima = page("TabMateriaPrima");
    bar(TabMateriaPrima, {{&b_addMateria, {"b_addMateria", ui::Command::Add}},
                          {&b_modificaMateria, {"b_modificaMateria", ui::Command::Edit}},
                          {&b_excluiMateria, {"b_excluiMateria", ui::Command::Remove}},
                          {&B_AtualizaMateriaPrima, {"B_AtualizaMateriaPrima", ui::Command::Run}}});
    grdMateriaPrima = grid(TabMateriaPrima, "grdMateriaPrima");
    gbMateriaPrimaManual = named(new QGroupBox(TabMateriaPrima), "gbMateriaPrimaManual");
    new QVBoxLayout(gbMateriaPrimaManual);
    bar(gbMateriaPrimaManual,
        {{&btnAdicionaMateriaPrimaManual, {"btnAdicionaMateriaPrimaManual", ui::Command::Add}},
         {&btnExcluiMateriaPrimaManual, {"btnExcluiMateriaPrimaManual", ui::Command::Remove}}});
    grdMateriaPrimaManual = grid(gbMateriaPrimaManual, "grdMateriaPrimaManual");
    TabMateriaPrima->layout()->addWidget(gbMateriaPrimaManual);
    TabEscalaAbate = page("TabEscalaAbate");
    grdEscalaAbate = grid(TabEscalaAbate, "grdEscalaAbate");
    tbInsumos = page("tbInsumos");
    // Added to the layout before the command bar, so the panel stands above the commands and the
    // grid.
    pnlEncerramentoInsumos = named(new QWidget(tbInsumos), "pnlEncerramentoInsumos");
    tbInsumos->layout()->addWidget(pnlEncerramentoInsumos);
    bar(tbInsumos, {{&b_adicionarInsumo, {"b_adicionarInsumo", ui::Command::Add}},
                    {&b_AtualizaInsumos, {"b_AtualizaInsumos", ui::Command::Run}},
                    {&b_excluirInsumo, {"b_excluirInsumo", ui::Command::Remove}}});
    grdInsumos = grid(tbInsumos, "grdInsumos");
    tbOutrosInsumosConjunto = page("tbOutrosInsumosConjunto");
    pnlEncerramentoInsumosConjunta =
        named(new QWidget(tbOutrosInsumosConjunto), "pnlEncerramentoInsumosConjunta");
    tbOutrosInsumosConjunto->layout()->addWidget(pnlEncerramentoInsumosConjunta);
    grdInsumosConjunto = grid(tbOutrosInsumosConjunto, "grdInsumosConjunto");
    tbFechamento = page("tbFechamento");
    {
        auto* row = new QHBoxLayout;
        // Made without bar so that it does not enter comandosFilhos_. Its state depends on the
        // program's situation and is set by HabilitaBotoes, and VerificaSituacao turns it off for
        // situation 'X'.
        b_EncerrarFechamento = command(tbFechamento, "b_EncerrarFechamento", ui::Command::StartStop);
        row->addWidget(b_EncerrarFechamento);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(tbFechamento->layout())->addLayout(row);
    }
    grdFechamentoAutomatico = grid(tbFechamento, "grdFechamentoAutomatico");
    grdFechamentoManual = grid(tbFechamento, "grdFechamentoManual");
    tb_BeneficiamentoEx = page("tb_BeneficiamentoEx");
    bar(tb_BeneficiamentoEx, {{&SpeedButton1, {"SpeedButton1", ui::Command::Add}},
                              {&SpeedButton3, {"SpeedButton3", ui::Command::Remove}},
                              {&SpeedButton5, {"SpeedButton5", ui::Command::Add}},
                              {&SpeedButton7, {"SpeedButton7", ui::Command::Remove}}});
    grdBeneficiamento = grid(tb_BeneficiamentoEx, "grdBeneficiamento");
    TabSobra = page("TabSobra");
    bar(TabSobra, {{&btnAdicionaSobra, {"btnAdicionaSobra", ui::Command::Add}},
                   {&btnAlteraSobra, {"btnAlteraSobra", ui::Command::Edit}},
                   {&btnExcluiSobra, {"btnExcluiSobra", ui::Command::Remove}}});
    grdSobras = grid(TabSobra, "grdSobras");
    // The raw-material commands built so far follow the locking rules; adding a manual weighing
    // or a mix row waits for their dialogs.
    for (QToolButton* b : {b_addMateria, b_modificaMateria, b_excluiMateria, B_AtualizaMateriaPrima,
                           btnExcluiMateriaPrimaManual, btnAdicionaSobra, btnAlteraSobra, btnExcluiSobra,
                           SpeedButton6}) {
        comandosFilhos_.removeOne(b);
        comandosItens_ << b;
    }
    // Connected after the last page was added: the first addTab already changes the current tab,
    // and an earlier connection would run PageControl1Change on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this] { PageControl1Change(); }));

    auto* inputsMenu = new QMenu(this);
    MenuItem7 = inputsMenu->addAction(QString());
    MenuItem7->setObjectName(QStringLiteral("MenuItem7"));
    MenuItem9 = inputsMenu->addAction(QString());
    MenuItem9->setObjectName(QStringLiteral("MenuItem9"));
    // Both actions start disabled with the list below; VerificaSituacao then enables them while
    // the program is open.
    menusFilhos_ << MenuItem7 << MenuItem9;

    // Menus and buttons that only forward to the commands, each while the command is on.
    const auto seHabilitado = [](QToolButton* b) {
        // The button's state is read when the menu entry is chosen, not when the menu is built.
        // The entries therefore follow the locking of their buttons without standing in any list
        // themselves.
        return ui::guard([b] {
            if (b->isEnabled()) b->click();
        });
    };
    auto menuDe = [this](ui::DataGrid* g) {
        auto* menu = new QMenu(g);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // Scroll areas report the requested point in viewport coordinates, so it is mapped through
        // the viewport; mapping through the grid would shift the menu by the header's size. The
        // menu is a child of the grid and goes away with it.
        connect(g, &QWidget::customContextMenuRequested, menu,
                [menu, g](const QPoint& at) { menu->popup(g->viewport()->mapToGlobal(at)); });
        return menu;
    };
    auto item = [this, seHabilitado](QMenu* menu, const char* name, QToolButton* alvo) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, seHabilitado(alvo));
    };
    QMenu* materias = menuDe(grdMateriaPrima);
    item(materias, "MenuItem1", b_addMateria);
    item(materias, "MenuItem2", b_modificaMateria);
    item(materias, "MenuItem3", b_excluiMateria);
    QMenu* manual = menuDe(grdMateriaPrimaManual);
    item(manual, "MenuItem10", btnAdicionaMateriaPrimaManual);
    item(manual, "MenuItem12", btnExcluiMateriaPrimaManual);
    QAction* imprimir = PopupMenu2->addAction(QString());
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    connect(imprimir, &QAction::triggered, this, seHabilitado(b_imprime_etiqueta));
    // Selecting the item rows: all, none, the others.
    auto* selecao = new QHBoxLayout;
    // These three act on the selection and change no data, so they enter none of the command lists
    // and stay available in a locked program. They have no members either, hence the search by
    // name below.
    for (const char* name : {"b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao"}) {
        auto* b = named(new ui::ToolButton(TabItensProduzir), name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        selecao->addWidget(b);
    }
    selecao->addStretch(1);
    static_cast<QVBoxLayout*>(TabItensProduzir->layout())->addLayout(selecao);
    auto* todos = TabItensProduzir->findChild<QToolButton*>(QStringLiteral("b_SelecionarTodos"));
    auto* nenhum = TabItensProduzir->findChild<QToolButton*>(QStringLiteral("b_DesmarcarTodos"));
    auto* inverte = TabItensProduzir->findChild<QToolButton*>(QStringLiteral("b_InverterSelecao"));
    connect(todos, &QToolButton::clicked, this, [this] { grdItens->selectAll(); });
    connect(nenhum, &QToolButton::clicked, this, [this] { grdItens->clearSelection(); });
    connect(inverte, &QToolButton::clicked, this, [this] {
        QItemSelectionModel* sel = grdItens->selectionModel();
        QAbstractItemModel* m = grdItens->model();
        // Without a row or a column the last index would be computed from -1 and there is nothing
        // to invert.
        if (!sel || !m || m->rowCount() == 0 || m->columnCount() == 0) return;
        // One range over all cells, toggled by whole rows: with rows 1 and 3 of 0 to 4 selected,
        // the result is 0, 2 and 4.
        sel->select(QItemSelection(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1)),
                    QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    });

    // Has to stay at the end, once the lists are final: the commands moved out above are spared,
    // while the two closing commands put in by buildCommands are covered as well.
    for (QWidget* w : comandosFilhos_)
        w->setEnabled(false);
    for (QAction* a : menusFilhos_)
        a->setEnabled(false);
}

void TF_ProgramacaoOrdemProducaoDetalhe::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    // Before buildUi has made the tabs there is nothing of this form to caption, and the lines
    // below would use widgets that do not exist.
    if (!PageControl1) return;
    setWindowTitle(tr("Detalhes Programação de Produção"));
    const std::pair<const char*, QString> menus[] = {
        {"MenuItem1", tr("Adiciona")},  {"MenuItem2", tr("Modifica")}, {"MenuItem3", tr("Exclui")},
        {"MenuItem10", tr("Adiciona")}, {"MenuItem12", tr("Exclui")},  {"Imprimir1", tr("Imprimir")}};
    // An action is captioned only if it is found, so a name missing from the form is skipped
    // without notice.
    for (const auto& [name, text] : menus)
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setText(text);
    const std::pair<const char*, QString> selecao[] = {{"b_SelecionarTodos", tr("Selecionar Todos")},
                                                       {"b_DesmarcarTodos", tr("Desmarcar Todos")},
                                                       {"b_InverterSelecao", tr("Inverter Seleção")}};
    for (const auto& [name, text] : selecao)
        if (auto* b = findChild<QToolButton*>(QString::fromLatin1(name))) b->setText(text);
    B_Fechar->setText(tr("&Fechar"));
    B_Fechar->setToolTip(tr("Fechar Ordem de Produção"));
    B_Pausar->setText(tr("&Pausar"));
    b_EncerrarFechamento->setText(tr("&Encerrar Produção"));
    // Copies the caption set on the line above, so it must stay after it.
    b_encerrarOpTendal->setText(b_EncerrarFechamento->text());
    b_encerrarOpTendal->setToolTip(tr("Encerrar Produção"));
    // Looks the tab up by its page instead of a fixed index, so reordering the pages does not mix
    // up the captions.
    const auto tab = [this](QWidget* page, const QString& caption) {
        PageControl1->setTabText(PageControl1->indexOf(page), caption);
    };
    tab(TabMixCorte, tr("Mix Corte "));
    tab(TabItensProduzir, tr("I&tens a Produzir"));
    tab(TabMateriaPrima, tr("&Matéria-Prima"));
    tab(TabEscalaAbate, tr("Esc&ala Abate"));
    tab(tbInsumos, tr("&Outros Insumos"));
    tab(tbOutrosInsumosConjunto, tr("Outros Insumos (Prod. Conjunta)"));
    tab(tbFechamento, tr("Fe&chamento"));
    tab(tb_BeneficiamentoEx, tr("Beneficiamento Externo"));
    tab(TabSobra, tr("Sobras"));
    // Replaces two of the captions just set, so it must follow them. The operation is read at the
    // moment of the call: after it changes, the tabs keep their old names until this method runs
    // again. With no open program the text is empty and the general captions stand.
    if (programaTexto("OPERACAO") == QLatin1String("C")) {
        tab(TabMateriaPrima, tr("Origem"));
        tab(TabItensProduzir, tr("Destino"));
    }
    Label8->setText(tr("Prioridade"));
    Label13->setText(tr("Justificativa"));
    cxDBRadioGroup1->setTitle(tr("Operação"));
    DBCheckBoxObrigatorioLoteAbate->setText(tr("Obrigatório Lote Abate nas Etiquetas produzidas"));
    // The cast holds because buildHeader creates this panel, like the reception one, as a
    // QGroupBox; another widget type there would make it invalid.
    static_cast<QGroupBox*>(pnlTurnoProducao)->setTitle(tr("Turnos"));
    chkTurno1->setText(tr("1o."));
    chkTurno2->setText(tr("2o."));
    chkTurno3->setText(tr("3o."));
    chkTurno4->setText(tr("4o."));
    static_cast<QGroupBox*>(pnlRecepcaoProdutos)->setTitle(tr("Recepção Produto"));
    gbMateriaPrimaManual->setTitle(tr("Matéria-Prima"));
    findChild<QLabel*>(QStringLiteral("lblNumero"))->setText(tr("Nº OP"));
    findChild<QLabel*>(QStringLiteral("lblAbertura"))->setText(tr("Abertura"));
    findChild<QLabel*>(QStringLiteral("lblDescricao"))->setText(tr("Descrição"));
    findChild<QLabel*>(QStringLiteral("lblData"))->setText(tr("Data"));
    findChild<QLabel*>(QStringLiteral("lblLinha"))->setText(tr("Linha"));
    findChild<QLabel*>(QStringLiteral("lblFamilia"))->setText(tr("Família"));
    findChild<QLabel*>(QStringLiteral("lblEncerramento"))->setText(tr("Encerramento"));
    findChild<QLabel*>(QStringLiteral("lblFechamento"))->setText(tr("Fechamento"));
    findChild<QLabel*>(QStringLiteral("lblUsuarioFechamento"))->setText(tr("Usuário"));
    b_addItem->setText(tr("&Adiciona"));
    b_modificaItem->setText(tr("&Modifica"));
    btnAlterarTara->setText(tr("Alterar Tara"));
    b_excluiItem->setText(tr("&Exclui"));
    b_imprime_etiqueta->setText(tr("Imprimir"));
    b_addMateria->setText(tr("&Adiciona"));
    b_modificaMateria->setText(tr("&Modifica"));
    b_excluiMateria->setText(tr("&Exclui"));
    B_AtualizaMateriaPrima->setText(tr("&Atualizar Matéria-Prima"));
    btnAdicionaMateriaPrimaManual->setText(tr("&Adiciona"));
    btnExcluiMateriaPrimaManual->setText(tr("&Exclui"));
    b_adicionarInsumo->setText(tr("&Adiciona"));
    b_AtualizaInsumos->setText(tr("Atualizar"));
    b_excluirInsumo->setText(tr("&Exclui"));
    SpeedButton1->setText(tr("Remessa"));
    SpeedButton3->setText(tr("Excluir Remessa"));
    SpeedButton5->setText(tr("Retorno"));
    SpeedButton7->setText(tr("Excluir Retorno"));
    btnAdicionaSobra->setText(tr("&Adiciona"));
    btnAlteraSobra->setText(tr("&Modifica"));
    btnExcluiSobra->setText(tr("&Exclui"));
    SpeedButton4->setToolTip(tr("Inclui Mix Corte"));
    SpeedButton6->setToolTip(tr("Exclui Mix Corte"));
    b_addMateria->setToolTip(tr("Inclui Matéria-Prima"));
    b_modificaMateria->setToolTip(tr("Altera Matéria-Prima"));
    b_excluiMateria->setToolTip(tr("Exclui Matéria-Prima"));
    MenuItem7->setText(tr("Adiciona"));
    MenuItem9->setText(tr("Exclui"));
    // The item grid has no bands, and the conjoint-production button does not exist, until their
    // building steps have run; the two checks let this method be called before that.
    if (!grdItens->bands().empty()) retranslateItemGrid();
    if (btnAddInsumosProdConjunta) retranslateInsumos();
    // The release caption depends on the program's LIBERADO and not on the language alone, so it
    // is worked out again here.
    AjustaLiberacao();
}

// Takes the screen whose program is to be edited. A null screen detaches the header controls from
// their data and leaves nothing to observe.
void TF_ProgramacaoOrdemProducaoDetalhe::setProgramacao(TF_ProgramacaoOrdemProducao* screen) {
    F_Programacao = screen;
    db::DataSource* source = screen ? &screen->DS_MainTable : nullptr;
    // The list names its element type because the controls are of different classes and share just
    // the DataControl base.
    for (ui::DataControl* c : std::initializer_list<ui::DataControl*>{
             DBText4, DBText6, DBEdit4, DBEdit5, AdrockDBDateTimeEdit1, DBEdit6, DBText8, DBEdit1, DBText1,
             cxDBRadioGroup1, DBMemo1, DBText7, DBCheckBoxObrigatorioLoteAbate, chkTurno1, chkTurno2,
             chkTurno3, chkTurno4, DBEditRecepcaoProdiuto, DBTextRecepcaoProdutos})
        c->setDataSource(source);
    if (!screen) return;
    // A save that fails puts the record back as typed (after its commit may have settled the
    // shifts): the shifts still to hand down are then again those typed and not stored.
    QPointer<TF_ProgramacaoOrdemProducaoDetalhe> self(this);
    // The observer is held by the screen's dataset and may outlast this form. The guarded pointer
    // turns null when the form is destroyed, and the comparison with MainTable ignores a dataset
    // the form no longer works on.
    db::Query* lista = &screen->MainTable;
    lista->addObserver([self, lista](const db::DataChange& c) {
        if (c.kind != db::DataChange::Reset || !self || self->MainTable != lista || !self->editandoPrograma())
            return;
        // Shifts are compared as numbers, with null counting as 0, so null against 0 is no change.
        // A stored 0 with 1 typed becomes pending as 1; a stored 1 now null becomes pending as 0.
        for (int n = 1; n <= 4; ++n) {
            const QString coluna = QStringLiteral("TURNO%1").arg(n);
            const db::Field* f = lista->findField(coluna);
            if (!f) continue;
            const QVariant antes = f->oldValue();
            const QVariant agora = f->isNull() ? QVariant() : f->value();
            if (antes.toDouble() != agora.toDouble())
                self->turnosPendentes_[coluna] = agora.toDouble() == 1 ? 1 : 0;
        }
    });
}

QVariant TF_ProgramacaoOrdemProducaoDetalhe::programa(const char* field) const {
    if (!MainTable || !MainTable->isActive()) return {};
    const db::Field* f = MainTable->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

QString TF_ProgramacaoOrdemProducaoDetalhe::programaTexto(const char* field) const {
    const QVariant v = programa(field);
    return v.isNull() ? QString() : v.toString();
}

// Reads from the program screen, not from the record under edit, which programa reads; without a
// screen the value is invalid.
QVariant TF_ProgramacaoOrdemProducaoDetalhe::linhaSelecionada(const char* field) const {
    return F_Programacao ? F_Programacao->linha(field) : QVariant();
}

// Also tests for an empty result, since Q_Linha can be open without having found a line.
QVariant TF_ProgramacaoOrdemProducaoDetalhe::linha(const char* field) const {
    if (!Q_Linha.isActive() || Q_Linha.isEmpty()) return {};
    const db::Field* f = Q_Linha.findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Covers a new program as well as an altered one, unlike HabilitaBotoes, which accepts the Edit
// state alone.
bool TF_ProgramacaoOrdemProducaoDetalhe::editandoPrograma() const {
    return MainTable &&
           (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

} // namespace pcp
