#pragma once
// The older search dialogs: created at load and destroyed at exit; no screen of this library
// opens them, but a screen carried over from elsewhere may.
#include "framework/search_dialogs.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace pcp {

// The second generation: TF_PesquisaGlobal5 without the ordering argument and without ROWID
// handling; a search never closes the dialog by itself.
class TF_PesquisaGlobal2 : public SearchDialogBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    platform::db::Query Query;
    QToolButton* B_Pesquisa = nullptr;   // the base's search button, under its old name

    // DefaultOperator counts in this dialog's own operator order ("Contendo" first).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    void B_PesquisaClick();

    // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    static const QStringList& operators();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;
};

// The first generation: the caller prepares Query (with a text parameter "WordSearch") and
// sets ResultField and WordSearch before Open.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    platform::db::Query Query;
    int ResultField = 1;      // column returned by Open, from 1
    bool WordSearch = false;  // show the search panel

    platform::ui::DataGrid* DBGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Modo de Pesquisa:"
    QRadioButton* RadioButton1 = nullptr;   // Conteúdo
    QRadioButton* RadioButton2 = nullptr;   // Iniciado por
    QRadioButton* RadioButton3 = nullptr;   // Finalizado por
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;

    // Opens Query when the caller has not; the value of column ResultField of the chosen row,
    // or a null QVariant when the user cancelled.
    QVariant Open();
    // A column (from 1) of the row chosen by the last Open; null when out of range or cancelled.
    QVariant GetResults(int index) const;

    // Puts the pattern of the typed text into "WordSearch" and opens Query again.
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    // Orders Query by the column, ascending on the first click and descending on the next.
    // On a statement the server refuses: "Erro no filtro!", the old statement back, Abort.
    void OrdenaPorTitulo(const QString& fieldName);

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslateUi();
    platform::ui::FormFrame* frame_ = nullptr;
    QVariantList results_;
};

// What TF_PesquisaGlobal5Report shows and how.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 1;
    int DefaultOperator = 1;
    // Column that tells active rows (1) from inactive ones; empty: ATIVO when the statement
    // names it.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;   // a check column SEL marks the rows to return
    bool EscondeCheckAtivoInativo = false;  // no active/inactive filter at all
};

class TF_PesquisaGlobal5Report : public SearchDialogBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    platform::db::Query Query;
    platform::db::UpdateSql UpdateQuery;   // never writes: SEL is only marked in memory
    TParametrosPesquisa parametrosPesquisa;

    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QToolButton* B_SelecionarTodos = nullptr;
    QToolButton* B_DesmarcarTodos = nullptr;
    QToolButton* B_InverterSelecao = nullptr;

    // On OK: without multiple selection, every column of the current row as text; with it,
    // the ResultField value of each marked row in row order (of the current row when none is
    // marked). nullopt when the user cancelled.
    std::optional<QStringList> Open();

    void B_SelecionarTodosClick();
    void B_DesmarcarTodosClick();
    void B_InverterSelecaoClick();
    // Rebuilds the active/inactive condition from the check boxes; the search and the
    // ordering stay.
    void chkAtivoInativoClick();

    // The column the filter uses, as the server spells it; empty when there is no filter.
    const QString& campoAtivo() const { return campoAtivo_; }

protected:
    void retranslateUi() override;

private:
    QString filteredSql() const;
    void markAll(const std::function<int(int)>& mark);
    QString campoAtivo_;
    QWidget* filterPanel_ = nullptr;
};

} // namespace pcp
