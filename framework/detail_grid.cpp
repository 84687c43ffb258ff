#include "framework/detail_grid.h"

#include "framework/rights.h"

#include "platform/db/query.h"
#include "platform/db/sql_lines.h"
#include "platform/ui/abort.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_button.h"
#include "session/u_telva.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

#include <typeinfo>
#include <utility>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;
using db::DataSetState;

namespace {

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

bool editing(const db::Query* q) {
    return q && (q->state() == DataSetState::Edit || q->state() == DataSetState::Insert);
}

// Each row's cached change, in row order: enough to tell whether an opening added to the cache.
std::vector<db::UpdateStatus> cacheState(const db::Query& q) {
    std::vector<db::UpdateStatus> out;
    if (!q.isActive()) return out;
    out.reserve(size_t(q.recordCount()));
    for (int row = 0; row < q.recordCount(); ++row)
        out.push_back(q.updateStatusAt(row));
    return out;
}

// The enabled flag the button itself carries, whatever its parents' state.
bool ownEnabled(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// The action standing for a screen's own context menu; it belongs to the menu, not to the
// screen's commands. A submenu's action is an item of its parent menu and counts.
bool isRootMenuAction(const QObject* o) {
    auto* menu = qobject_cast<QMenu*>(o->parent());
    return menu && menu->menuAction() == o && !qobject_cast<QMenu*>(menu->parent());
}

// Shortcuts of a grid's own menu: they win over the screen's while the grid has the focus, as
// a control's menu did over its form's (Qt would call two equal shortcuts ambiguous and run
// neither).
class GridMenuKeys : public QObject {
public:
    GridMenuKeys(QWidget* grid, QMenu* menu) : QObject(grid), menu_(menu) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t != QEvent::ShortcutOverride && t != QEvent::KeyPress) || !menu_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* item : menu_->actions()) {
            if (!item->isEnabled() || !item->isVisible() || item->shortcut().isEmpty()) continue;
            if (item->shortcut().matches(pressed) != QKeySequence::ExactMatch) continue;
            key->accept();
            if (t == QEvent::KeyPress) item->trigger();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMenu> menu_;
};

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    // Single border: no resizing; system menu and minimise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    B_Novo = frame_->addButton(QStringLiteral("B_Novo"), tr("&Novo"), tr("Gravar e inserir um registro"),
                               ui::commandIcon(ui::Command::New));
    B_Grava = frame_->addButton(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar e fechar a tela"),
                                ui::commandIcon(ui::Command::Save));
    B_Sair = frame_->addButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"),
                               ui::commandIcon(ui::Command::Exit));
    connect(B_Novo, &QToolButton::clicked, this, ui::guard([this] { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, ui::guard([this] { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, ui::guard([this] { B_SairClick(); }));

    PopupMenu1 = frame_->addContextMenu(QStringLiteral("PopupMenu1"));
    Novo1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"),
                                QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Grava1"), tr("&Grava"),
                                 QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"),
                                QKeySequence(Qt::Key_Escape), B_Sair);

    // Not on the screen: a derived screen offers it to its grids (offerPopupMenu2).
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this](const char* name, const QString& caption, const QKeySequence& shortcut) {
        auto* a = new QAction(caption, PopupMenu2);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        PopupMenu2->addAction(a);
        return a;
    };
    Adiciona1 = item("Adiciona1", tr("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = item("Modifica1", tr("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = item("Exclui1", tr("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // FormKeyPress: Enter moves to the next control except in memos.
    ui::installEnterKeyRule(this, ui::EnterVariant::Detail);
    OnShow = [this] { FormShow(); };
    FormCreate();
    TF_DetailGrid5::retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

QString TF_DetailGrid5::IDS_0() const {
    return tr("Deseja excluir registro?");
}
QString TF_DetailGrid5::IDS_1() const {
    return tr("Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::retranslateUi() {
    TF_Global_Form5::retranslateUi();
    if (!B_Novo) return;
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::FormCreate() {
    OnCommit = [](bool) {};
    FirstTabField = nullptr; // the base designs no active control
}

void TF_DetailGrid5::offerPopupMenu2(QWidget* grid) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = PopupMenu2;
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [menu, grid](const QPoint& pos) { menu->popup(grid->mapToGlobal(pos)); });
    new GridMenuKeys(grid, menu);
}

// ---------------------------------------------------------------------------------------------
// Rights and saved states

void TF_DetailGrid5::LeDireitos(const QString& databaseName) {
    const ScreenRights rights = readScreenRights(databaseName);
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void TF_DetailGrid5::RestauraEstados() {
    if (SavedObjectsCount <= 0) return;
    OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& s = SavedObjects[size_t(i)];
        if (!s.SavedObject) continue;
        if (s.SavedClass == kSpeedButton)
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == kMenuItem)
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == kDBGrid)
            static_cast<ui::DataGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
}

void TF_DetailGrid5::SalvaEstados() {
    // A second read-only opening finds the commands already disabled: the states saved by the
    // first are the ones the next new record must give back, so they are kept.
    if (SavedObjectsCount == 0) {
        SavedObjects[0] = TSavedObject{};
        SavedObjects[0].OnShow = OnShow;
        SavedObjectsCount = 1;
        // Every state is read before anything is disabled: a menu item follows its button, and
        // would otherwise be saved as already disabled.
        for (QObject* o : findChildren<QObject*>()) {
            if (SavedObjectsCount >= int(SavedObjects.size())) break; // what does not fit stays as it is
            // The exact class: a subclass (with or without a meta-object of its own) is not one.
            const std::type_info& kind = typeid(*o);
            TSavedObject s;
            s.SavedObject = o;
            if (kind == typeid(ui::ToolButton) && o != B_Sair) {
                s.SavedClass = kSpeedButton;
                s.Enabled = ownEnabled(static_cast<QWidget*>(o));
            } else if (kind == typeid(QAction) && o != Sair1 && !isRootMenuAction(o)) {
                s.SavedClass = kMenuItem;
                s.Enabled = static_cast<QAction*>(o)->isEnabled();
            } else if (kind == typeid(ui::DataGrid)) {
                s.SavedClass = kDBGrid;
                s.ReadOnly = static_cast<ui::DataGrid*>(o)->isReadOnly();
            } else {
                continue;
            }
            SavedObjects[size_t(SavedObjectsCount++)] = std::move(s);
        }
    }
    OnShow = nullptr;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& s = SavedObjects[size_t(i)];
        if (!s.SavedObject) continue;
        if (s.SavedClass == kSpeedButton)
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(false);
        else if (s.SavedClass == kMenuItem)
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(false);
        else if (s.SavedClass == kDBGrid)
            static_cast<ui::DataGrid*>(s.SavedObject.data())->setReadOnly(true);
    }
}

// ---------------------------------------------------------------------------------------------
// The caller's operations

void TF_DetailGrid5::showModal() {
    ui::execModal(*this);
}

void TF_DetailGrid5::cancelPendingEdit() {
    if (editing(MainTable)) MainTable->cancel();
}

void TF_DetailGrid5::beginOpening(db::Query& MTable) {
    pendingAtOpening_ = MTable.updatesPending();
    cacheAtOpening_ = pendingAtOpening_ ? cacheState(MTable) : std::vector<db::UpdateStatus>{};
}

void TF_DetailGrid5::endOpening() {
    cancelPendingEdit();
    if (!MainTable || !MainTable->updatesPending()) return;
    // A record posted by a save that failed, left with "&Sair" (no question without the right
    // to update): it would go out with the caller's next save. Cancela is the editor's one
    // way to drop cached changes, so changes the caller had left unsaved go with it.
    if (!pendingAtOpening_ || cacheState(*MainTable) != cacheAtOpening_) Cancela();
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos(MTable.databaseName());
    if (NO_Insert) {
        ui::warning(tr("Usuário sem permissão para incluir registros nesta tela."));
        return;
    }
    RestauraEstados();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    beginOpening(MTable);
    try {
        Novo();
        showModal();
    } catch (...) {
        endOpening();
        throw;
    }
    endOpening();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos(MTable.databaseName());
    if (!OnShow) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    beginOpening(MTable);
    try {
        Altera();
        showModal();
    } catch (...) {
        endOpening();
        throw;
    }
    endOpening();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    // Rights of this session, read before anything is asked or changed.
    LeDireitos(MTable.databaseName());
    if (NO_Delete) {
        ui::warning(tr("Usuário sem permissão para excluir registros nesta tela."));
        return;
    }
    if (Pergunta) Retorno = ui::confirm(IDS_0(), ui::MessageButtons::YesNo);
    if (Retorno != ui::mrYes) return;
    MainTable = &MTable;
    db::Database& base = MainTable->database();
    if (!base.inTransaction()) base.startTransaction();
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(true);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos(MTable.databaseName());
    // A view changes nothing, whatever is typed: the record cannot go into editing, the grids
    // are read-only and closing asks nothing. Everything comes back as it was, also on failure.
    struct View {
        TF_DetailGrid5& screen;
        db::Query& table;
        bool grava = screen.Grava1->isEnabled();
        bool novo = screen.Novo1->isEnabled();
        bool tableReadOnly = table.readOnly;
        std::vector<std::pair<QPointer<ui::DataGrid>, bool>> grids;
        View(TF_DetailGrid5& s, db::Query& t) : screen(s), table(t) {
            screen.B_Grava->setEnabled(false);
            screen.B_Novo->setEnabled(false);
            screen.Grava1->setEnabled(false);
            screen.Novo1->setEnabled(false);
            table.readOnly = true;
            for (ui::DataGrid* g : screen.findChildren<ui::DataGrid*>()) {
                grids.emplace_back(g, g->isReadOnly());
                g->setReadOnly(true);
            }
            screen.viewing_ = true;
        }
        ~View() {
            screen.viewing_ = false;
            for (auto& [g, readOnly] : grids)
                if (g) g->setReadOnly(readOnly);
            table.readOnly = tableReadOnly;
            screen.B_Grava->setEnabled(grava);
            screen.Grava1->setEnabled(grava);
            screen.B_Novo->setEnabled(novo);
            screen.Novo1->setEnabled(novo);
        }
    } view(*this, MTable);
    showModal();
}

// ---------------------------------------------------------------------------------------------
// Derived screens' operations

void TF_DetailGrid5::Novo() {
    if (MainTable) MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    if (MainTable && !editing(MainTable)) MainTable->edit();
}

void TF_DetailGrid5::Grava() {
    if (!MainTable) return;
    db::Database& base = MainTable->database();
    // The caller's after-post may write and settle the record before the commit: whatever
    // fails, the record goes back to what the user typed, with the cache as it was, so that
    // nothing shows as saved that the database lacks and the next save writes it.
    const db::Query::Mark antes = MainTable->mark();
    if (!base.inTransaction()) base.startTransaction();
    try {
        MainTable->post();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(false);
        // Also commits whatever the caller had pending in the session's transaction.
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        // Back into editing, so that the user can correct the record; when the list was read
        // again meanwhile, unless the caller's after-post took the refused change back.
        if (!MainTable->restore(antes) &&
            (editing(MainTable) || MainTable->updateStatus() != db::UpdateStatus::Unmodified))
            Altera();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela() {
    if (MainTable) MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    // The focused editor writes its pending text and runs its exit handler; the focus stays.
    // A refusal was shown once already: only the command stops.
    if (!ui::commitFocusedEditor(this, true)) ui::silentAbort();
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid* Grid, int Column) {
    platform::ui::BusyCursor busy;
    if (!Grid) return;
    db::Query* q = Grid->dataSet();
    if (!q) return;
    const QStringList lines =
        db::orderByTitle(q->sql(), Grid->fieldNameAt(Column), db::WhereMarkerRule::WhenNoOrderByMarker);
    q->close();
    q->setSql(lines);
    q->open();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    // The record just saved stays saved; only the next one is refused.
    if (NO_Insert) {
        ui::warning(tr("Usuário sem permissão para incluir registros nesta tela."));
        return;
    }
    Novo();
    if (OnShow) OnShow();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick() {
    close();
}

void TF_DetailGrid5::FormShow() {
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled() &&
        FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate() {
    if (!SaveObjectsNow) return;
    if (!isVisible()) show();
    SalvaEstados();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(bool& CanClose) {
    if (!MainTable || NO_Update || viewing_) return;
    if (editing(MainTable)) ExecutaOnExit();
    if (!MainTable->cachedUpdates || !(MainTable->updatesPending() || DataSetAlterado(MainTable))) return;
    switch (ui::confirm(IDS_1(), ui::MessageButtons::YesNoCancel)) {
    case ui::mrYes:
        Grava(); // a failure keeps the screen open
        break;
    case ui::mrNo:
        Cancela();
        break;
    default:
        CanClose = false;
        break;
    }
}

void TF_DetailGrid5::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    if (e->spontaneous()) return; // a window restored from the task bar is not shown anew
    ui::guarded([this] {
        if (OnShow) OnShow();
    });
    // Activation follows the show at once, so derived screens see FormShow then FormActivate;
    // the window system's own activation of this showing is then not a second one.
    activatedOnShow_ = true;
    ui::guarded([this] { FormActivate(); });
}

void TF_DetailGrid5::hideEvent(QHideEvent* e) {
    activatedOnShow_ = false;
    TF_Global_Form5::hideEvent(e);
}

bool TF_DetailGrid5::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        if (activatedOnShow_)
            activatedOnShow_ = false;
        else
            ui::guarded([this] { FormActivate(); });
    }
    return TF_Global_Form5::event(e);
}

void TF_DetailGrid5::done(int r) {
    if (isVisible()) {
        bool canClose = true;
        if (!ui::guarded([&] { FormClose(canClose); }) || !canClose) return;
    }
    TF_Global_Form5::done(r);
}

} // namespace pcp
