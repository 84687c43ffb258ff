// The screen's frame: its controls, commands, showing and the refresh of the list.
#include "programming/programacao_ordem_producao.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"
#include "platform/ui/planner.h"
#include "program_editor/programacao_ordem_producao_detalhe.h"
#include "session/u_telva.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

// Builds the screen in dependency order: the line source comes first because the top panel's
// look-up binds to it, then the queries, then the controls, and only then the captions, which
// retranslateUi writes into controls it expects to exist. The editor is created last and handed
// this screen. FormShow later reads the lines and settings and triggers the first refresh, so a
// built screen still has to be shown before it has a list.
TF_ProgramacaoOrdemProducao::TF_ProgramacaoOrdemProducao(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducao"));
    setWindowFlags(Qt::Window);
    DS_Linha = new db::DataSource(&Q_Empresa);
    defineQueries();
    buildUi();
    retranslateUi();
    F_ProgramacaoOrdemProducaoDetalhe = new TF_ProgramacaoOrdemProducaoDetalhe(this);
    F_ProgramacaoOrdemProducaoDetalhe->setProgramacao(this);
    // The same object under the interface that the header rules use. It is a plain pointer with no
    // ownership of its own, so the destructor only clears it before deleting the editor.
    headerEditor = F_ProgramacaoOrdemProducaoDetalhe;
}

TF_ProgramacaoOrdemProducao::~TF_ProgramacaoOrdemProducao() {
    // The views and the editor let go of the list before it closes.
    headerEditor = nullptr;
    delete F_ProgramacaoOrdemProducaoDetalhe;
    F_ProgramacaoOrdemProducaoDetalhe = nullptr;
    // The list belongs to the base class and outlives this part of the object. Its callbacks are
    // dropped before the close, so that no event reaches a handler once the editor is gone.
    MainTable.afterScroll = nullptr;
    MainTable.afterOpen = nullptr;
    MainTable.close();
    delete DS_Linha;
}

void TF_ProgramacaoOrdemProducao::buildUi() {
    resize(1100, 720);
    buildCommands();
    layout()->addWidget(buildTopPanel());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout()->addWidget(PageControl1);
    buildGenericTab();
    buildProgrammedTab();
    buildIndustrialisedTab();
    buildMadeToOrderTab();
    // Connected after the tabs are built: a tab widget reports a change when its first tab is
    // added, and a refresh at that moment would use controls that do not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this] { PageControl1Change(); }));
}

// The buttons are created without captions or tooltips; retranslateUi supplies them, so a change
// of language needs no rebuilding.
void TF_ProgramacaoOrdemProducao::buildCommands() {
    using ui::Command;
    const auto icon = ui::commandIcon;
    // Tags order the bar: the browse screen's own buttons, this screen's, "&Sair" last.
    B_Copiar = frame_->addButton(QStringLiteral("B_Copiar"), QString(), QString(), icon(Command::Copy));
    btnOPMae = frame_->addButton(QStringLiteral("btnOPMae"), QString(), QString(), icon(Command::NewGroup));
    B_Encerrar =
        frame_->addButton(QStringLiteral("B_Encerrar"), QString(), QString(), icon(Command::StartStop));
    B_Insumos =
        frame_->addButton(QStringLiteral("B_Insumos"), QString(), QString(), icon(Command::Materials));
    B_Fechar = frame_->addButton(QStringLiteral("B_Fechar"), QString(), QString(), icon(Command::Lock));
    SpeedButton1 =
        frame_->addButton(QStringLiteral("SpeedButton1"), QString(), QString(), icon(Command::Run));
    btnLiberarOP =
        frame_->addButton(QStringLiteral("btnLiberarOP"), QString(), QString(), icon(Command::Send));
    // A button's tag is its position in this list: B_Novo gets 0, B_Copiar 7 and B_Sair 14. A new
    // command has to be inserted here at its place, or it gets no tag from the loop below.
    const QList<QToolButton*> order{B_Novo,    B_Altera, B_Exclui,     B_Localiza,   B_Pesquisa_Principal,
                                    B_Filtro,  B_Print,  B_Copiar,     btnOPMae,     B_Encerrar,
                                    B_Insumos, B_Fechar, SpeedButton1, btnLiberarOP, B_Sair};
    for (int i = 0; i < order.size(); ++i)
        order[i]->setProperty("tag", i);
    Localiza1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Localiza1"), QString(),
                                    QKeySequence(Qt::Key_F9), B_Localiza);
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guard([this] { SpeedButton1Click(); }));
    connect(B_Encerrar, &QToolButton::clicked, this, ui::guard([this] { B_EncerrarClick(); }));
    connect(B_Fechar, &QToolButton::clicked, this, ui::guard([this] { b_fecharClick(); }));
}

// The labels and the group box are not kept as members. retranslateUi finds them by object name
// and uses the result unchecked, so a name changed here must be changed there too.
QWidget* TF_ProgramacaoOrdemProducao::buildTopPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);

    auto* lineLabel = new QLabel(panel);
    lineLabel->setObjectName(QStringLiteral("Label1"));
    // The refresh hangs on the activated signal, which Qt emits only for a choice made by the
    // user. Opening Q_Empresa or moving its row from code therefore does not list the programs a
    // second time.
    DBLookupComboBox1 = new ui::DBLookupComboBox(panel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DS_Linha);
    DBLookupComboBox1->setKeyField(QStringLiteral("id_linha_producao"));
    DBLookupComboBox1->setListField(QStringLiteral("descricao"));
    DBLookupComboBox1->setMinimumWidth(260);
    lineLabel->setBuddy(DBLookupComboBox1);
    // Choosing a line makes it Q_Empresa's current row and lists its programs.
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guard([this] { B_LocalizaClick(); }));

    auto dateEdit = [panel](const char* name) {
        auto* e = new QDateEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return e;
    };
    auto* baseLabel = new QLabel(panel);
    baseLabel->setObjectName(QStringLiteral("Label2"));
    cxDatePeriodo = dateEdit("cxDatePeriodo");
    auto* periodLabel = new QLabel(panel);
    periodLabel->setObjectName(QStringLiteral("Label3"));
    edtDataInicio = dateEdit("edtDataInicio");
    auto* toLabel = new QLabel(panel);
    toLabel->setObjectName(QStringLiteral("Label4"));
    edtDataFinal = dateEdit("edtDataFinal");

    auto* situacao = new QGroupBox(panel);
    situacao->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QHBoxLayout(situacao);
    radios->setContentsMargins(6, 0, 6, 0);
    // The three buttons share one parent, which is what makes Qt keep them mutually exclusive
    // without a button group.
    RadioAtiva = new QRadioButton(situacao);
    RadioConcluida = new QRadioButton(situacao);
    RadioPausa = new QRadioButton(situacao);
    RadioAtiva->setObjectName(QStringLiteral("RadioAtiva"));
    RadioConcluida->setObjectName(QStringLiteral("RadioConcluida"));
    RadioPausa->setObjectName(QStringLiteral("RadioPausa"));
    RadioAtiva->setChecked(true);
    for (QRadioButton* r : {RadioAtiva, RadioConcluida, RadioPausa}) {
        radios->addWidget(r);
        // The clicked signal is not emitted by setChecked, so the default above starts no refresh.
        // It is emitted when the user clicks the button already chosen, which simply reads the
        // list again.
        connect(r, &QRadioButton::clicked, this, ui::guard([this] { B_LocalizaClick(); }));
    }

    row->addWidget(lineLabel);
    row->addWidget(DBLookupComboBox1);
    row->addSpacing(12);
    row->addWidget(baseLabel);
    row->addWidget(cxDatePeriodo);
    row->addSpacing(12);
    row->addWidget(periodLabel);
    row->addWidget(edtDataInicio);
    row->addWidget(toLabel);
    row->addWidget(edtDataFinal);
    row->addSpacing(12);
    row->addWidget(situacao);
    row->addStretch(1);
    return panel;
}

void TF_ProgramacaoOrdemProducao::retranslateUi() {
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Programação de Produção"));
    if (!B_Copiar) return; // the base screen's own pass, before this screen's controls exist
    B_Copiar->setText(tr("C&opiar"));
    B_Copiar->setToolTip(tr("Copiar uma O.P."));
    btnOPMae->setText(tr("N&ova OP Mãe"));
    B_Encerrar->setText(tr("Encerrar"));
    B_Encerrar->setToolTip(tr("Encerrar/Reativar Produção"));
    B_Insumos->setText(tr("Insumos"));
    // Filled only while empty: setarCaptionBotaoFechar sets this caption to suit the current
    // program, and another pass here must not put the plain text back.
    if (B_Fechar->text().isEmpty()) B_Fechar->setText(tr("&Fechar"));
    B_Fechar->setToolTip(tr("Fechar Ordem de Produção"));
    SpeedButton1->setText(tr("&Gerar Consumo"));
    if (btnLiberarOP->text().isEmpty()) btnLiberarOP->setText(tr("&Liberar OP"));
    Localiza1->setText(tr("&Localiza"));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(tr("&Linha"));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(tr("Data Base"));
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(tr("Período"));
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(tr("a"));
    findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->setTitle(tr("Situação"));
    RadioAtiva->setText(tr("Ativa"));
    RadioConcluida->setText(tr("Concluída"));
    RadioPausa->setText(tr("Pausa"));
    PageControl1->setTabText(PageControl1->indexOf(TabGenerica), tr("Genéricas"));
    PageControl1->setTabText(PageControl1->indexOf(TabProgramada), tr("Programadas"));
    PageControl1->setTabText(PageControl1->indexOf(TabIndustrializados), tr("Industrializados"));
    PageControl1->setTabText(PageControl1->indexOf(TabProducaoEncomenda), tr("Produção por encomenda"));
    PageControl2->setTabText(PageControl2->indexOf(TabAProgramar), tr("a Programar"));
    PageControl2->setTabText(PageControl2->indexOf(TabEmProducao), tr("Em Produção"));
    PageControl2->setTabText(PageControl2->indexOf(TabLiberarExpedicao), tr("Liberar Expedição"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    retranslateGenericTab();
    retranslateIndustrialisedTab();
    DBPlanner2->refreshItems(); // the cards' texts
    // Comes last because the widths are measured from the captions set above.
    fitCommands();
}

void TF_ProgramacaoOrdemProducao::setCaption(QToolButton* button, const QString& text) {
    if (button->text() == text) return;
    button->setText(text);
    fitCommands();
}

void TF_ProgramacaoOrdemProducao::fitCommands() {
    // The bar's buttons keep their width unless a caption needs more.
    for (QToolButton* b : frame_->buttons()) {
        // The mnemonic mark is not drawn, so it is left out of the measurement, and 12 pixels are
        // added as margin. With a standard width of 80, for instance, a text of 60 gives 72 and
        // the button stays at 80, while a text of 90 widens it to 102.
        const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 12;
        b->setFixedWidth(std::max(platform::ui::FormFrame::kButtonSize.width(), text));
    }
    OrdenaBotoesBarra(frame_->toolBar());
}

// Prepares a showing in a fixed order: the common reads, the company parameters that need the
// first line, the tab that depends on those parameters, the dates, and then the refresh, which
// takes its filters from all of these. Moving the refresh earlier would list with the wrong tab or
// dates.
void TF_ProgramacaoOrdemProducao::FormShow() {
    TF_EntryGrid5::FormShow();
    // The lines, the settings, the employee, the shifts and the server's clock do not depend on
    // one another: they are read in one round trip.
    db::Query configuracao, relogio;
    configuracao.setSql(
        {QStringLiteral("SELECT estoque_on_line, GERAR_CONSUMO_TEORICO FROM TELVA.CONFIG_TELVA")});
    relogio.setSql({QStringLiteral("SELECT telva.sysdate() \"Data\"")});
    // Closed first so that each showing reads current rows instead of keeping those of the
    // previous one.
    for (db::Query* q : {&Q_Empresa, &Q_Funcionario, &Q_TurnoProducao})
        q->close();
    db::openTogether({&Q_Empresa, &configuracao, &Q_Funcionario, &Q_TurnoProducao, &relogio});
    // A setting is on only when its value is exactly 1; an empty configuration table counts as
    // off.
    const auto setting = [&configuracao](const char* name) {
        return !configuracao.isEmpty() && configuracao.fieldByName(QString::fromLatin1(name)).asFloat() == 1;
    };
    v_estoque_on_line = setting("estoque_on_line");

    // The parameters of the first line's company, kept while other lines are chosen.
    Q_Parametros.close();
    // Without a line the attribute is null and becomes 0 here, so the query still gets a value for
    // its parameter.
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setFloat(linha("codigo_empresa").toDouble());
    Q_Parametros.open();
    // The look-up shows Q_Empresa's current row: the first line.

    const bool generica =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("USA_ORDEM_PRODUCAO_GENERICA")).asFloat() == 1;
    {
        // The refresh below lists the chosen tab's rows; choosing it here lists nothing yet.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setTabVisible(PageControl1->indexOf(TabGenerica), generica);
        // Has to be settled before the refresh, which derives the TIPO parameter from the current
        // tab.
        PageControl1->setCurrentWidget(generica ? TabGenerica : TabProgramada);
    }

    // The day comes from the database server, not from the workstation's clock. All three dates
    // start on it, so the initial period covers a single day.
    const QDate today = relogio.fieldByName(QStringLiteral("Data")).asDateTime().date();
    cxDatePeriodo->setDate(today);
    edtDataInicio->setDate(today);
    edtDataFinal->setDate(today);

    // Also sets the closing button's caption for the listed program.
    B_LocalizaClick();
    // The refresh fills these two only for an industrialised line and DATA_BASE only for the
    // others. Setting them here gives the period a value whatever kind of line comes first.
    MainTable.paramByName(QStringLiteral("DATA_INICIO")).setDate(edtDataInicio->date());
    MainTable.paramByName(QStringLiteral("DATA_FINAL")).setDate(edtDataFinal->date());
    if (!linhaIndustrializada()) B_Fechar->hide();

    const bool consumo = setting("GERAR_CONSUMO_TEORICO");
    SpeedButton1->setVisible(consumo);
    // Disabled as well as hidden, because SpeedButton1Click tests the enabled state before doing
    // anything.
    SpeedButton1->setEnabled(consumo);

    AjustaQntdTurnos();
    AceitaMotivo = false;
}

// Reads the list for the chosen line, situation, tab and dates, then fits the tabs, the commands
// and the planner to the kind of line. The order matters: the parameters are set while the list is
// closed, and everything after the opening may rely on its current row.
void TF_ProgramacaoOrdemProducao::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    // While this is true, PageControl1Change ignores the tab changes made below, which would
    // otherwise start a refresh inside this one. The previous value returns on every way out,
    // including an exception.
    const QScopedValueRollback<bool> opening(vAbrindoQuery, true);
    MainTable.close();

    // Active is the fallback: it is used whenever neither of the other two buttons is checked.
    const QString situacao = RadioConcluida->isChecked() ? QStringLiteral("C")
                             : RadioPausa->isChecked()   ? QStringLiteral("P")
                                                         : QStringLiteral("A");
    MainTable.paramByName(QStringLiteral("SITUACAO")).setString(situacao);
    // Only the generic tab asks for G; every other tab, the made-to-order one included, asks for
    // P.
    const bool generica = PageControl1->currentWidget() == TabGenerica;
    MainTable.paramByName(QStringLiteral("TIPO"))
        .setString(generica ? QStringLiteral("G") : QStringLiteral("P"));
    // Read once, so that the date parameters and the tabs shown below follow the same answer.
    const bool industrializada = linhaIndustrializada();
    if (!industrializada) {
        MainTable.paramByName(QStringLiteral("DATA_BASE")).setDate(cxDatePeriodo->date());
    } else {
        MainTable.paramByName(QStringLiteral("DATA_INICIO")).setDate(edtDataInicio->date());
        MainTable.paramByName(QStringLiteral("DATA_FINAL")).setDate(edtDataFinal->date());
    }
    // No line (none assigned to the user) lists nothing rather than every line.
    const QVariant line = linha("id_linha_producao");
    // A null converted directly would give 0, and 0 selects every line, hence the explicit -1.
    MainTable.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setFloat(line.isNull() ? -1 : line.toDouble());
    try {
        MainTable.open();
    } catch (...) {
        // The list stays closed: no command on its rows stays on.
        Ativa_Desativa_Botoes();
        // Passed on so that the tabs and buttons below are not arranged for a list that did not
        // open; a caller such as FormShow stops as well.
        throw;
    }

    ReposicionarCalendario();
    setarCaptionBotaoFechar(B_Fechar);

    PageControl1->setTabVisible(PageControl1->indexOf(TabProducaoEncomenda),
                                linha("utiliza_producao_encomenda").toDouble() == 1);
    if (!industrializada) {
        // The tab is shown and chosen before the other is hidden, because Qt picks another tab by
        // itself when the current one is hidden. A user on the generic tab stays there; from any
        // other tab the refresh moves to this one.
        PageControl1->setTabVisible(PageControl1->indexOf(TabProgramada), true);
        if (!generica) PageControl1->setCurrentWidget(TabProgramada);
        PageControl1->setTabVisible(PageControl1->indexOf(TabIndustrializados), false);
        for (QToolButton* b : {B_Encerrar, B_Insumos, B_Fechar})
            b->hide();
        // Bound again at each refresh, since the list may previously have served an industrialised
        // line, for which the planner is detached.
        DBPlanner2->setDataSet(&MainTable,
                               {QStringLiteral("DATA_PROGRAMACAO"), QStringLiteral("ID_TABELA_PCP"),
                                QStringLiteral("CAMPO_RESOURCE"), QStringLiteral("NUMERO_DESCRICAO_OP")});
    } else {
        PageControl1->setTabVisible(PageControl1->indexOf(TabIndustrializados), true);
        if (!generica) PageControl1->setCurrentWidget(TabIndustrializados);
        PageControl1->setTabVisible(PageControl1->indexOf(TabProgramada), false);
        for (QToolButton* b : {B_Encerrar, B_Insumos, B_Fechar})
            b->show();
        // Shown only when the line's attribute is 1; a null attribute converts to 0 and hides the
        // band.
        cxGrid2DBBandedTableView1->setBandVisible(3, linha("UTILIZA_TURNO_PRODUCAO").toDouble() == 1);
        // The planner's tab is hidden for such a line, so the planner is released from the list
        // that the grid is about to edit.
        DBPlanner2->setDataSet(nullptr, {});
        cxGrid2DBBandedTableView1->expandAll();
        // The ticks and boxes of the grid are changed in place.
        if (!MainTable.isEmpty() && !currentIsMother()) MainTable.edit();
        enableRowCommands();
    }
    // Decided last because it depends on the tab the refresh ended on. An industrialised line
    // viewed on the generic tab shows the three commands above but not this one.
    btnLiberarOP->setVisible(PageControl1->currentWidget() == TabIndustrializados);
}

void TF_ProgramacaoOrdemProducao::PageControl1Change() {
    // The refresh shows and hides tabs itself; those changes are its own.
    if (vAbrindoQuery) return;
    if (PageControl1->currentWidget() == TabProducaoEncomenda) {
        PageControl2->setCurrentWidget(TabAProgramar);
        // Called directly because choosing a sub-tab that is already current emits no change
        // signal, and its query would not be read again.
        PageControl2Change();
        return;
    }
    // The generic tab lists the programs without a date, the others the programmed ones: each
    // tab shows its own rows, never those the previous one listed.
    B_LocalizaClick();
}

void TF_ProgramacaoOrdemProducao::PageControl2Change() {
    // The made-to-order views get their statements with made-to-order production; until
    // then their sub-tabs stay empty.
    db::Query* q = PageControl2->currentWidget() == TabEmProducao         ? &Q_PEEmProducao
                   : PageControl2->currentWidget() == TabLiberarExpedicao ? &Q_PELiberarExpedicao
                                                                          : &Q_PEAProgramar;
    if (q->sql().isEmpty()) return;
    // Closed first so that returning to a sub-tab reads its rows afresh.
    q->close();
    q->open();
}

void TF_ProgramacaoOrdemProducao::runAlteraIfEnabled() {
    // Goes through the button, so this path obeys the same enabled state and runs the same handler
    // as the command itself.
    if (B_Altera->isEnabled()) B_Altera->click();
}

// Runs a database function for the selected line's company and the base date on the panel, after
// the user confirms. The function is called through a SELECT but run with execSql inside a
// transaction, as its result is not read here.
void TF_ProgramacaoOrdemProducao::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled()) return;
    if (ui::confirm(tr("Deseja gerar o Consumo Teórico?")) != ui::mrYes) return;
    db::Query block;
    block.setSql(
        {QStringLiteral(
             "SELECT TELVA_PCP.PKG_FICHA_TECNICA__CONSUMO_TEORICO(P_CODIGO_EMPRESA => :P_CODIGO_EMPRESA,"),
         QStringLiteral("                                                   P_DATA_BASE => :P_DATA_BASE)")});
    block.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setFloat(linha("codigo_empresa").toDouble());
    // The parameter takes a date with time, so the chosen day is passed as its first moment.
    block.paramByName(QStringLiteral("P_DATA_BASE")).setDateTime(cxDatePeriodo->date().startOfDay());
    db::Database& database = block.database();
    const bool own = !database.inTransaction();
    if (own) database.startTransaction();
    try {
        block.execSql();
        database.commit();
    } catch (...) {
        if (database.inTransaction()) database.rollback();
        throw;
    }
    // Reached only after success: a failure is thrown again above, so neither the message nor the
    // new reading of the list follows it.
    ui::information(tr("Consumo Teórico gerado com sucesso!"));
    B_LocalizaClick();
}

} // namespace pcp
