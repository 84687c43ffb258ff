/*
 * Runs a list window around one main query. The constructor wires the query's events to the
 * routine that enables commands, showing the window reads the rights and opens the list, and
 * toolbar clicks reach virtual handlers a derived screen can replace. The rights flags and the
 * state of MainTable (open, empty) are shared, and Ativa_Desativa_Botoes turns them into enabled
 * buttons and menu items, so it has to run after either changes. A failed open while showing,
 * filtering or reordering also runs it before the exception travels on.
 */
#include "framework/entry_grid.h"

#include "framework/criteria_filter.h"
#include "framework/rights.h"
#include "platform/db/field.h"
#include "platform/db/sql_lines.h"
#include "platform/ui/abort.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/form_frame.h"
#include "session/library_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>

#include <functional>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Which way a toolkit view's column is ordered now, kept on the view between clicks.
constexpr char kSortField[] = "sortField";
// On a view not ordered yet both properties are unset and read as an empty string and false, so
// its first click orders ascending.
constexpr char kSortAscending[] = "sortAscending";

// Swaps the statement of a data set and reopens it. The callback covers failure only: on success
// MainTable's own afterOpen refreshes the commands.
void reorder(db::Query& data, const QStringList& lines, const std::function<void()>& refused) {
    data.close();
    data.setSql(lines);
    try {
        data.open();
    } catch (...) {
        // The list stays closed: nothing that needs it may stay enabled.
        refused();
        throw;
    }
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TF_Global_Form5(parent) {
    setBrowseScreenCreated();
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    MainTable.cachedUpdates = true;
    MainTable.updateObject = &UPD_MainTable;
    // These lambdas call virtual methods, so a derived screen's override takes effect without
    // being connected again.
    MainTable.afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable.afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable.afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    // Reverted changes (a refused delete or save) bring records back or take them away, with
    // no after-post or after-delete to follow them: the commands must not stay as they were.
    resetObserver_ = MainTable.addObserver([this](const db::DataChange& c) {
        if (c.kind == db::DataChange::Reset) Ativa_Desativa_Botoes();
    });

    // Columns and widths only: the statement never returns a row.
    Q_Criterio_Filtro2.setSql(
        {QStringLiteral("select  rpad(' ',2) conector, "), QStringLiteral("rpad(' ',30) campo,"),
         QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
         QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("where 1 = 0")});
    // The three statements hold nothing but an SQL comment: the criteria rows have something to
    // apply for each kind of change, and no table is written.
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2.cachedUpdates = true;
    Q_Criterio_Filtro2.updateObject = &Upd_Criterio;

    // Has to precede retranslateUi, which uses the buttons and actions without a null check.
    buildFrame();
    ui::installEnterKeyRule(this, ui::EnterVariant::Browse);
    // A virtual call in a constructor reaches this class's version, so texts of a derived screen
    // are not set here.
    retranslateUi();
}

// The derived part is already gone here, so a callback would reach only the base handlers.
TF_EntryGrid5::~TF_EntryGrid5() {
    // FormDestroy: the main query closes before the grids and editors watching it go.
    MainTable.afterOpen = nullptr;
    // Uses the id kept by the constructor, and comes before close so that a change reported while
    // closing does not update buttons.
    MainTable.removeObserver(resetObserver_);
    MainTable.close();
}

// Creates the buttons, then the context menu, then the click connections. Texts and hints are
// passed empty because retranslateUi fills them.
void TF_EntryGrid5::buildFrame() {
    using ui::Command;
    const auto icon = ui::commandIcon;
    B_Novo = frame_->addButton(QStringLiteral("B_Novo"), QString(), QString(), icon(Command::New));
    B_Altera = frame_->addButton(QStringLiteral("B_Altera"), QString(), QString(), icon(Command::Edit));
    B_Exclui = frame_->addButton(QStringLiteral("B_Exclui"), QString(), QString(), icon(Command::Delete));
    B_Localiza = frame_->addButton(QStringLiteral("B_Localiza"), QString(), QString(), icon(Command::Find));
    B_Pesquisa_Principal = frame_->addButton(QStringLiteral("B_Pesquisa_Principal"), QString(), QString(),
                                             icon(Command::Search));
    B_Pesquisa_Principal->hide();
    B_Filtro = frame_->addButton(QStringLiteral("B_Filtro"), QString(), QString(), icon(Command::Filter));
    B_Print = frame_->addButton(QStringLiteral("B_Print"), QString(), QString(), icon(Command::Print));
    B_Sair = frame_->addButton(QStringLiteral("B_Sair"), QString(), QString(), icon(Command::Exit));

    // Each item below is given the button of the same command, so the buttons must exist first.
    PopupMenu1 = frame_->addContextMenu(QStringLiteral("PopupMenu1"));
    Novo1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QString(), QKeySequence(Qt::Key_Insert),
                                B_Novo);
    Altera1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QString(),
                                  QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    Filtro1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QString(),
                                   QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QString(),
                                QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);

    // The handlers are called through this, so overrides run without a new connection.
    connect(B_Novo, &QToolButton::clicked, this, ui::guard([this] { B_NovoClick(); }));
    connect(B_Altera, &QToolButton::clicked, this, ui::guard([this] { B_AlteraClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this, ui::guard([this] { B_ExcluiClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, ui::guard([this] { B_LocalizaClick(); }));
    connect(B_Filtro, &QToolButton::clicked, this, ui::guard([this] { B_FiltroClick(); }));
    connect(B_Print, &QToolButton::clicked, this, ui::guard([this] { B_PrintClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, ui::guard([this] { B_SairClick(); }));
}

// Sets only texts and hints, so it can be repeated without touching enabled states or connections.
void TF_EntryGrid5::retranslateUi() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

// The trailing space separates the word from the caption: a window titled "Clientes" gives
// "Listagem Clientes". A translation has to keep it.
QString TF_EntryGrid5::IDS_0() const {
    return tr("Listagem ");
}

// A spontaneous show comes from the window system, such as a restore after minimising; skipping it
// keeps the saved criteria and avoids reading the rights again.
void TF_EntryGrid5::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    if (!e->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent* e) {
    ui::guarded([this] { FormClose(); });
    TF_Global_Form5::closeEvent(e);
}

// The flags are negative: true forbids the operation. The database name comes from MainTable, so
// it must be set before the screen is shown.
void TF_EntryGrid5::readRights() {
    const ScreenRights rights = readScreenRights(MainTable.databaseName());
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void TF_EntryGrid5::FormShow() {
    // The statement returns no rows, so closing and reopening discards the criteria of an earlier
    // show.
    Q_Criterio_Filtro2.close();
    Q_Criterio_Filtro2.open();
    // Pending window messages only: a timer or input run here could close the screen before
    // a modal loop starts.
    QCoreApplication::sendPostedEvents();
    try {
        // Rights come first because opening the list runs Ativa_Desativa_Botoes through afterOpen,
        // and that reads the flags.
        readRights();
        MainTable.open();
    } catch (...) {
        // The screen shows without a list: nothing there to change, delete or print.
        Ativa_Desativa_Botoes();
        throw;
    }
    // Needed even after a plain open: FormClose leaves MainTable open, so on a later show the
    // rights may have changed while the list was already there.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() {
    Q_Criterio_Filtro2.close();
}

// Works out the buttons first and then copies them to the menu. For an open, empty list with
// inserting allowed, B_Novo is on while B_Altera, B_Print and B_Exclui are off.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    // Hidden or not: its menu item and shortcut follow it. A new record needs an open list.
    B_Novo->setEnabled(!NO_Insert && MainTable.isActive());
    const bool hasRecord = MainTable.isActive() && !MainTable.isEmpty();
    // A hidden button keeps the state its screen gave it while there is a record; a command on
    // the current record never stays on without one (its menu item and shortcut would act).
    const auto set = [hasRecord](QToolButton* b, bool enabled) {
        // Without a record, enabled is false in all three calls below, so for a hidden button this
        // can only switch it off.
        if (!b->isHidden() || !hasRecord) b->setEnabled(enabled);
    };
    set(B_Altera, hasRecord);
    set(B_Print, hasRecord);
    set(B_Exclui, hasRecord && !NO_Delete);
    // Copied from the buttons rather than worked out again, so a state kept by a hidden button
    // also reaches its menu item.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen() {
    Ativa_Desativa_Botoes();
}

// The first record posted into an empty list turns the record commands on.
void TF_EntryGrid5::MainTableAfterPost() {
    Ativa_Desativa_Botoes();
}

// Deleting the last record turns them off again.
void TF_EntryGrid5::MainTableAfterDelete() {
    Ativa_Desativa_Botoes();
}

// Makes the focused editor lose focus before a derived handler, which runs this one first, starts
// its search.
void TF_EntryGrid5::B_LocalizaClick() {
    if (QWidget* w = focusWidget()) w->clearFocus();
}

void TF_EntryGrid5::B_SairClick() {
    close();
}

// Lends the saved criteria to the dialog, lets it filter MainTable, and takes the criteria back
// only when the dialog ends with OK.
void TF_EntryGrid5::B_FiltroClick() {
    // Owned by the screen but released here whatever happens inside.
    std::unique_ptr<TF_FiltroGlobal2> dialog(new TF_FiltroGlobal2(this));
    // A QPointer, so it becomes null by itself when the dialog is deleted at the end of this
    // method.
    F_FiltroGlobal2 = dialog.get();
    // Replaces the rows of one query with those of another. Fields are matched by position, up to
    // the shorter field count, so both queries must list their columns in the same order. The
    // target is reopened even when the source is closed.
    const auto copyRows = [](db::Query& from, db::Query& to) {
        to.close();
        to.open();
        if (!from.isActive()) return;
        from.first();
        while (!from.eof()) {
            to.append();
            for (int i = 0; i < from.fieldCount() && i < to.fieldCount(); ++i)
                to.field(i).setValue(from.field(i).value());
            to.post();
            from.next();
        }
    };
    // FormClose may have closed it, and copying back needs it open as well.
    if (!Q_Criterio_Filtro2.isActive()) Q_Criterio_Filtro2.open();
    copyRows(Q_Criterio_Filtro2, dialog->Q_Criterio);
    try {
        dialog->Filtro(MainTable);
    } catch (...) {
        // A filtered list the server refused stays closed: its commands go with it.
        Ativa_Desativa_Botoes();
        throw;
    }
    if (dialog->OK) {
        // Settles a row still being edited before the rows are walked, so its last entry is among
        // those copied.
        dialog->Q_Criterio.checkBrowseMode();
        copyRows(dialog->Q_Criterio, Q_Criterio_Filtro2);
    }
}

// Rewrites the data set's current SQL to order by the field and reopens it; without a grid, a data
// set or a field name nothing happens.
void TF_EntryGrid5::CliqueTitulo(ui::DataGrid* grid, const QString& fieldName) {
    platform::ui::BusyCursor busy;
    db::Query* data = grid ? grid->dataSet() : nullptr;
    if (!data || fieldName.isEmpty()) return;
    reorder(*data, db::orderByTitle(data->sql(), fieldName, db::WhereMarkerRule::WhenNoWhereMarker),
            [this] { Ativa_Desativa_Botoes(); });
}

// The field comes from the view's focused column; the second argument is not used.
void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid* pGrid, const QString&) {
    platform::ui::BusyCursor busy;
    if (!pGrid) return;
    const QString field = pGrid->currentFieldName();
    if (field.isEmpty()) return;
    // Clicking one column repeatedly gives ascending, descending, ascending; moving to another
    // column starts at ascending, because the stored field no longer matches.
    const bool wasAscending =
        pGrid->property(kSortField).toString().compare(field, Qt::CaseInsensitive) == 0 &&
        pGrid->property(kSortAscending).toBool();
    // A named view is looked up again among this screen's children, and when none has that name
    // the click does nothing. An unnamed one is used directly.
    auto* view = pGrid->objectName().isEmpty() ? pGrid : findChild<ui::DataGrid*>(pGrid->objectName());
    db::Query* data = view ? view->dataSet() : nullptr;
    if (!data) return;
    const auto direction = wasAscending ? db::SortDirection::Descending : db::SortDirection::Ascending;
    reorder(*data, db::orderByTitle(data->sql(), field, db::WhereMarkerRule::WhenNoWhereMarker, direction),
            [this] { Ativa_Desativa_Botoes(); });
    // Stored only after the reopen succeeded: if it throws, the old marks stay and the next click
    // tries the same direction again.
    pGrid->setProperty(kSortField, field);
    pGrid->setProperty(kSortAscending, !wasAscending);
}

} // namespace pcp
