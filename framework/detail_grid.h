#pragma once
// The detail editor: the base of every screen that edits one record of a query belonging to
// its caller. The caller hands over its own query; the editor puts it into insert or edit
// mode, shows itself modally and writes the record in a transaction on "&Grava", or asks on
// closing whether unsaved changes should be saved. It also deletes with a confirmation, shows
// a record without the save commands, and turns an opening for change into a read-only view
// when the user may not update, saving the states of its commands for the next new record.
#include "framework/base_forms.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace platform::db {
class Query;
enum class UpdateStatus;
} // namespace platform::db
namespace platform::ui {
class DataGrid;
}

namespace pcp {

// One saved state of a read-only view. Entry 0 holds the screen's show handler, the others a
// button, menu item or data grid with the state it had before it was disabled.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    // Reserved; never filled.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void(QKeyEvent*)> OnKeyDown;
};
using TSavedObjects = std::array<TSavedObject, 513>;

class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    // The caller's query; not owned.
    platform::db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Focused when the screen shows; derived screens set it.
    QWidget* FirstTabField = nullptr;
    // Runs inside the transaction after the record was written, before the commit: true for
    // a deletion, false for a save.
    std::function<void(bool)> OnCommit;
    // The screen's show handler (FormShow); a read-only view takes it away until new record.
    std::function<void()> OnShow;

    bool SaveObjectsNow = false;
    int SavedObjectsCount = 0;
    TSavedObjects SavedObjects;

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* N1 = nullptr; // separator
    QAction* Sair1 = nullptr;
    // For derived screens' grids (offerPopupMenu2); no handlers here.
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    QString IDS_0() const; // "Deseja excluir registro?"
    QString IDS_1() const; // "Dados alterados. Deseja gravar o registro?"

    // Operations of the caller.
    void NovoRegistro(platform::db::Query& MTable);
    void AlteraRegistro(platform::db::Query& MTable);
    // Retorno is the answer assumed without asking (6 = Yes).
    void ExcluiRegistro(platform::db::Query& MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(platform::db::Query& MTable);

    // Operations of derived screens.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Orders the grid's data set by the clicked column's field.
    void CliqueTitulo(platform::ui::DataGrid* Grid, int Column);
    // Pops PopupMenu2 up on the grid and makes its shortcuts work there, ahead of the
    // screen's own (Ins adds to the grid rather than saving the record and starting another).
    void offerPopupMenu2(QWidget* grid);

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // Every way of closing (close, reject, done) passes here, so FormClose can keep it open.
    void done(int r) override;

protected:
    virtual void FormShow();
    // Runs on every activation; acts only when SaveObjectsNow is set (read-only view).
    virtual void FormActivate();
    // Set CanClose false to keep the screen open.
    virtual void FormClose(bool& CanClose);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;
    void retranslateUi() override;

private:
    void FormCreate();
    void LeDireitos(const QString& databaseName);
    void RestauraEstados();
    void SalvaEstados();
    void showModal();
    // One opening for a new record or a change: what it cached and did not save is discarded
    // when it closes, so no later save of the caller's list commits it.
    void beginOpening(platform::db::Query& MTable);
    void endOpening();
    void cancelPendingEdit();

    bool activatedOnShow_ = false;
    // Set while ConsultaRegistro shows a record: nothing may change it.
    bool viewing_ = false;
    // The caller's cache as the opening found it.
    bool pendingAtOpening_ = false;
    std::vector<platform::db::UpdateStatus> cacheAtOpening_;
};

} // namespace pcp
