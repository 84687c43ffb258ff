/*
 * Runs a caller's SELECT, shows its rows in a modal grid and hands back values of the chosen row
 * or rows. A shared base holds the widgets and the search; two subclasses supply the query and
 * shape the result. Open calls run, which opens the statement and shows the dialog; while it is
 * up, searches and title clicks rewrite the SQL and go through reopen. Each rewrite starts from
 * the text the query holds at that moment. OK or Cancel ends the modal loop, and Open reads its
 * result before its local guard closes the query.
 */
#include "framework/search_dialogs.h"

#include "platform/db/sql_lines.h"
#include "platform/ui/abort.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

using platform::db::SearchCase;

// Only stores the query pointer: subclasses pass the address of their own member, which is not
// constructed until this constructor has returned. Using query_ here would touch an object that
// does not exist yet, so hooking its afterOpen and binding it to the grid are left to the subclass
// constructors.
SearchDialogBase::SearchDialogBase(platform::db::Query* query, QWidget* parent) : QDialog(parent), query_(query) {
    resize(640, 440);
    frame_ = new platform::ui::FormFrame(this);
    B_OK = frame_->addButton(QStringLiteral("B_OK"), tr("&OK"), QString(),
                             platform::ui::commandIcon(platform::ui::Command::Ok));
    B_Cancela = frame_->addButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(),
                                  platform::ui::commandIcon(platform::ui::Command::Cancel));
    B_Localiza = frame_->addButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"),
                                   platform::ui::commandIcon(platform::ui::Command::Find));
    B_Tabela = frame_->addButton(QStringLiteral("B_Tabela"), tr("&Tabela"), QString(),
                                 platform::ui::commandIcon(platform::ui::Command::Open));
    B_Tabela->hide();
    // The search field starts empty and sends no textChanged for that, so the button must start
    // disabled; Word_SearchChange takes over from the first edit.
    B_Localiza->setEnabled(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setContextMenuPolicy(Qt::ActionsContextMenu);
    searchFieldLocate_ = new QAction(Word_Search);
    Word_Search->addAction(searchFieldLocate_);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(platform::db::searchOperators());
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioIdentico = new QRadioButton(Panel1);
    // The radio buttons share a parent, so Qt keeps them mutually exclusive. B_LocalizaClick tests
    // the first two and takes anything else as an exact search.
    RadioMaiuscula->setChecked(true);
    panel->addWidget(Word_Search, 3);
    panel->addWidget(ComboBox1, 2);
    panel->addWidget(ComboBox2, 1);
    panel->addWidget(RadioMaiuscula);
    panel->addWidget(RadioMinuscula);
    panel->addWidget(RadioIdentico);
    layout()->addWidget(Panel1);

    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesBold(true);
    layout()->addWidget(DBGrid1);

    PopupMenu1 = frame_->addContextMenu(QStringLiteral("PopupMenu1"));
    Pesquisar1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), tr("&Localizar"), QKeySequence(Qt::Key_F3), nullptr);
    OK1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("OK1"), tr("OK"), QKeySequence(Qt::Key_Return), B_OK);
    // The keypad's Enter is Enter too.
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), tr("Cancela"), QKeySequence(Qt::Key_Escape), B_Cancela);

    using platform::ui::guard;
    connect(B_OK, &QToolButton::clicked, this, guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, guard([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, guard([this] { B_LocalizaClick(); }));
    // The shortcut tests for empty text itself instead of relying on the button's enabled state. A
    // search that finds exactly one row closes the dialog, so focus moves to the grid only while
    // the window is still visible.
    connect(Pesquisar1, &QAction::triggered, this, guard([this] {
                if (Word_Search->text().isEmpty()) return;
                B_LocalizaClick();
                if (isVisible()) DBGrid1->setFocus();
            }));
    connect(searchFieldLocate_, &QAction::triggered, this, guard([this] { searchFromField(); }));
    connect(Word_Search, &QLineEdit::textChanged, this, guard([this] { Word_SearchChange(); }));
    connect(DBGrid1, &platform::ui::DataGrid::rowDoubleClicked, this, guard([this](int) { B_OKClick(); }));
    connect(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
            guard([this](int, const QString& field) { DBGrid1TitleClick(field); }));
    // Enter in the search field searches; elsewhere it is OK.
    Word_Search->installEventFilter(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// The radio buttons and the search field's action get their texts only here, so each subclass
// constructor has to call this once. Later calls come from changeEvent when the language changes.
void SearchDialogBase::retranslateUi() {
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    searchFieldLocate_->setText(tr("Localizar"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

void SearchDialogBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

bool SearchDialogBase::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key arrive as an ordinary KeyPress instead of firing OK1, and only that second event
    // searches, so one Enter gives one search.
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The field's own "Localizar" (Enter) wins over the screen's OK (Enter).
            event->accept();
            if (event->type() == QEvent::KeyPress) platform::ui::guarded([this] { searchFromField(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// When no predicate can be built from the operator and the value, the result is an empty string.
QString SearchDialogBase::Predicado(const QString& operador, const QString& valor) {
    return platform::db::searchPredicate(operador, valor).value_or(QString());
}

// Runs after every successful open, so the row identifier column is hidden again after a search or
// a sort. The field itself stays in the query and still counts in the positions given as
// ResultField.
void SearchDialogBase::QueryAfterOpen(platform::db::Query& q) {
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.field(i).name().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            DBGrid1->setColumnHidden(q.field(i).name(), true);
}

void SearchDialogBase::reopen(const QStringList& lines) {
    platform::ui::BusyCursor busy;
    const QStringList previous = query_->sql();
    query_->close();
    query_->setSql(lines);
    try {
        query_->open();
    } catch (...) {
        // The dialog keeps showing its previous rows; the error goes on to be shown.
        query_->setSql(previous);
        // A failure of this second open is swallowed, so that the throw below passes on the first
        // error, the one that says why the new statement was refused.
        try {
            query_->open();
        } catch (...) {
        }
        throw;
    }
}

// The statement is opened before the dialog is shown, so an SQL error reaches the caller without a
// window appearing. defaultField and defaultOperator count from 1 and matter only when wordSearch
// is true. The result is true only when the dialog ended with mrOk.
bool SearchDialogBase::run(const QString& sql, int defaultField, int defaultOperator, bool wordSearch,
                           const QString& orderField) {
    query_->close();
    query_->setSql(platform::db::searchStatement(sql, orderField));
    query_->open();
    if (wordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(query_->fieldNames());
        // The index is set before ROWID is removed because defaultField counts all fields of the
        // query. With ROWID, NOME, CODIGO and defaultField 2, index 1 selects NOME; removing item
        // 0 then shifts NOME to index 0 and it stays current.
        ComboBox1->setCurrentIndex(defaultField - 1);
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
                ComboBox1->removeItem(i);
                break;
            }
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        // FormShow reads this property to decide where the focus goes, so it must be set before
        // execModal shows the window.
        setProperty("tag", 1);
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        setProperty("tag", 0);
    }
    const int result = platform::ui::execModal(*this);
    return result == mrOk;
}

void SearchDialogBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    platform::ui::guarded([this] { FormShow(); });
}

void SearchDialogBase::FormShow() {
    if (property("tag").toInt() == 1) {
        Word_Search->setFocus();
        // The text of an earlier run is not cleared; selecting it lets the user keep it or type
        // over it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// An unknown field, or a search for which no statement comes back, leaves the SQL and the rows as
// they were. Otherwise the row count decides: one row accepts the dialog, several put the cursor
// on the first, and none leaves an empty grid with the dialog open. Callers must therefore check
// isVisible before going on.
void SearchDialogBase::B_LocalizaClick() {
    using platform::db::FieldType;
    const QString field = ComboBox1->currentText();
    platform::db::Field* f = query_->findField(field);
    if (!f) return;
    const SearchCase mode = RadioMaiuscula->isChecked()   ? SearchCase::Upper
                            : RadioMinuscula->isChecked() ? SearchCase::Lower
                                                          : SearchCase::Exact;
    auto lines = platform::db::wordSearch(query_->sql(), f->name(), f->dataType(), mode, ComboBox2->currentText(),
                                          Word_Search->text());
    if (!lines) return;
    reopen(*lines);
    if (query_->recordCount() == 1) {
        // The one row found is the choice, in a multi-select grid as its selection.
        if (DBGrid1->isMultiSelect()) DBGrid1->selectAll();
        B_OKClick();
    } else if (query_->recordCount() > 1) {
        query_->first();
    }
}

// With empty text no search runs and the focus goes straight to the grid, where the next Enter
// reaches OK1. In a multi-select grid the result is built from the selection alone, so without the
// selection made at the end that Enter would return an empty list.
void SearchDialogBase::searchFromField() {
    if (!Word_Search->text().isEmpty()) {
        B_LocalizaClick();
        // One row was taken at once; with none found the user types again.
        if (!isVisible() || query_->isEmpty()) return;
    }
    DBGrid1->setFocus();
    // The row the grid stands on is the one the next Enter chooses, in a multi-select grid too.
    QItemSelectionModel* selection = DBGrid1->selectionModel();
    if (DBGrid1->isMultiSelect() && selection && !selection->hasSelection() &&
        DBGrid1->currentIndex().isValid())
        selection->select(DBGrid1->currentIndex(),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Ends the modal loop that run is waiting in.
void SearchDialogBase::B_OKClick() { done(mrOk); }
void SearchDialogBase::B_CancelaClick() { done(mrCancel); }

// Sorting goes through reopen, so if the database refuses the new order the previous statement is
// restored.
void SearchDialogBase::DBGrid1TitleClick(const QString& fieldName) {
    reopen(platform::db::searchOrderByTitle(query_->sql(), fieldName));
}

void SearchDialogBase::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : SearchDialogBase(&Query, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    Query.afterOpen = [this](platform::db::Query& q) { QueryAfterOpen(q); };
    DBGrid1->setDataSet(&Query);
    retranslateUi();
}

// Returns an invalid QVariant when the dialog is cancelled, the query has no rows or ResultField
// is out of range. ResultField counts from 1: 2 reads field(1), and with three fields both 0 and 4
// are refused.
QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    // The destructor closes the query on every way out, exceptions included. The return value is
    // built before locals are destroyed, so the field is still read from an open query.
    struct CloseAfter {
        platform::db::Query& q;
        ~CloseAfter() { q.close(); }
    } closeAfter{Query};
    if (!run(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, OrderField)) return {};
    if (Query.isEmpty() || ResultField < 1 || ResultField > Query.fieldCount()) return {};
    return Query.field(ResultField - 1).value();
}

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget* parent) : SearchDialogBase(&QueryConsulta, parent) {
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    QueryConsulta.cachedUpdates = true;
    // Each statement is nothing but an SQL comment, so executing one changes no table.
    UpdateConsulta.modifySql << "/* somente seleção */";
    UpdateConsulta.insertSql << "/* somente seleção */";
    UpdateConsulta.deleteSql << "/* somente seleção */";
    QueryConsulta.updateObject = &UpdateConsulta;
    QueryConsulta.afterOpen = [this](platform::db::Query& q) { QueryAfterOpen(q); };
    DBGrid1->setDataSet(&QueryConsulta);
    DBGrid1->setMultiSelect(true);
    B_SelecionarTudo =
        frame_->addButton(QStringLiteral("B_SelecionarTudo"), tr("Selecionar &Tudo"), QString(),
                          platform::ui::commandIcon(platform::ui::Command::SelectAll));
    connect(B_SelecionarTudo, &QToolButton::clicked, this, platform::ui::guard([this] { B_SelecionarTudoClick(); }));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    retranslateUi();
}

void TF_PesquisaMultiplaSelecao5::retranslateUi() {
    SearchDialogBase::retranslateUi();
    if (B_SelecionarTudo) B_SelecionarTudo->setText(tr("Selecionar &Tudo"));
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick() { DBGrid1->selectAll(); }

// Cancel gives nullopt, while OK with no row selected, or with ResultField out of range, gives an
// empty list; callers can tell the two apart. The values are display texts, not raw values.
std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString& SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                             const QString& OrderField) {
    struct CloseAfter {
        platform::db::Query& q;
        ~CloseAfter() { q.close(); }
    } closeAfter{QueryConsulta};
    if (!run(SQL, DefaultField, DefaultOperator, Style == pgWordSearchMultiplaSelecao, OrderField)) return std::nullopt;
    QStringList out;
    if (ResultField < 1 || ResultField > QueryConsulta.fieldCount()) return out;
    const int column = ResultField - 1;
    // Every selected row gives its own value, in the order the user selected them; with one
    // row selected that row's value, even when the cursor stands elsewhere.
    for (int row : DBGrid1->selectedRowsInSelectionOrder()) {
        // The field supplies the formatting and valueAt the value of the given row, so the cursor
        // does not have to move.
        const platform::db::Field& f = QueryConsulta.field(column);
        out << f.displayText(QueryConsulta.valueAt(row, column));
    }
    return out;
}

} // namespace pcp
