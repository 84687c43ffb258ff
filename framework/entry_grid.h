#pragma once
// The browse screen every list of the library derives from: one main query with its update
// statements, the toolbar of record commands under the user's rights, the criteria filter with
// the criteria kept while the screen is shown, ordering by a clicked title and a listing of the
// grid for printing. A derived screen supplies the SQL, the grid and the command handlers, and
// runs the base handler first when it replaces one.
#include "framework/base_forms.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QPointer>

class QAction;
class QMenu;
class QToolButton;

namespace platform::ui {
class DataGrid;
}

namespace pcp {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    platform::db::Query MainTable;
    platform::db::DataSource DS_MainTable{&MainTable};
    platform::db::UpdateSql UPD_MainTable;
    // Saved criteria of the filter: an in-memory table that never reaches the database.
    platform::db::Query Q_Criterio_Filtro2;
    platform::db::UpdateSql Upd_Criterio;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid the listing prints, by kind; a derived screen sets one of them.
    platform::ui::DataGrid* Grid = nullptr;
    platform::ui::DataGrid* cxGridTV = nullptr;
    platform::ui::DataGrid* cxGridBandTV = nullptr;

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Pesquisa_Principal = nullptr;
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    // "Listagem " in the screen's language: the listing's title is this plus the caption.
    QString IDS_0() const;

    virtual void Ativa_Desativa_Botoes();
    // Orders the grid's data set by the clicked column's field.
    void CliqueTitulo(platform::ui::DataGrid* grid, const QString& fieldName);
    // The same for a toolkit view: the focused column, flipping ascending and descending.
    void CliqueTituloCxGrid(platform::ui::DataGrid* pGrid, const QString& column = {});

    virtual void FormShow();
    virtual void FormClose();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void retranslateUi() override;
    // Reads the three rights of the session into NO_Insert, NO_Update and NO_Delete.
    void readRights();

private:
    void buildFrame();
    int resetObserver_ = 0;
};

} // namespace pcp
