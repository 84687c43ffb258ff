#pragma once
// The search dialogs: every look-up of the business screens shows the rows of a SELECT the
// caller composes, lets the user narrow them by a word search on one column and reorder them
// by a column title, and gives back the chosen value (or values).
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace platform::ui {
class DataGrid;
class FormFrame;
} // namespace platform::ui

namespace pcp {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };
enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao = 0, pgWordSearchMultiplaSelecao = 1 };

// What the two current search dialogs share: the query, the grid, the word-search panel, the
// toolbar and the context menu.
class SearchDialogBase : public QDialog {
    Q_OBJECT
public:
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;   // field
    QComboBox* ComboBox2 = nullptr;   // operator
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Tabela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;

    platform::db::Query& query() { return *query_; }
    // The comparison text of a word search (trimmed value, quoted, after the operator).
    static QString Predicado(const QString& operador, const QString& valor);

    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1TitleClick(const QString& fieldName);
    void Word_SearchChange();

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

protected:
    SearchDialogBase(platform::db::Query* query, QWidget* parent);
    // Open's common part: statement, opening, panel; returns whether the dialog ended with OK.
    bool run(const QString& sql, int defaultField, int defaultOperator, bool wordSearch, const QString& orderField);
    void QueryAfterOpen(platform::db::Query& q);
    void FormShow();
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void retranslateUi();
    void reopen(const QStringList& lines);
    // Enter in the search field and the field's "Localizar": searches when text was typed and
    // goes to the rows found, so that the next Enter chooses one.
    void searchFromField();

    platform::db::Query* query_;
    platform::ui::FormFrame* frame_ = nullptr;
    QAction* searchFieldLocate_ = nullptr;
};

// The look-up dialog of every business screen (one library-wide instance).
class TF_PesquisaGlobal5 : public SearchDialogBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    platform::db::Query Query;

    // The value of column ResultField (from 1) of the chosen row, or a null QVariant when the
    // user cancelled. A SELECT that fails propagates; the dialog is not shown then.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});
};

// The multi-select variant, created by its caller for each use.
class TF_PesquisaMultiplaSelecao5 : public SearchDialogBase {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget* parent = nullptr);

    platform::db::Query QueryConsulta;
    platform::db::UpdateSql UpdateConsulta;   // never writes: the rows are only chosen
    QToolButton* B_SelecionarTudo = nullptr;

    // On OK the ResultField values (as text) of the selected rows in the order they were
    // selected (an empty list when none is); nullopt when the user cancelled.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyleMultiplaSelecao Style, const QString& OrderField = {});
    void B_SelecionarTudoClick();

protected:
    void retranslateUi() override;
};

} // namespace pcp
