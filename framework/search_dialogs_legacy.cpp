/*
 * Runs three modal look-up dialogs over a query: Open prepares or opens the statement, shows the
 * dialog and turns the chosen row into a value or a list of texts. While the dialog is up, the
 * search, title and filter handlers rewrite the statement or its parameter and open the same Query
 * again, so the grid, the field list and the result all depend on that one object. The result has
 * to be read before Open returns, because the query is closed on the way out. The helpers at the
 * top find clauses in SQL text for reordering and recognise the Enter key for the event filters.
 */
#include "framework/search_dialogs_legacy.h"

#include "platform/db/sql_lines.h"
#include "platform/db/sql_text.h"
#include "platform/ui/abort.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

namespace {

// Closes the query on every way out of Open, an exception included. A return expression is
// evaluated before locals are destroyed, so Open can still read fields in its return statement.
struct CloseAfter {
    platform::db::Query& q;
    ~CloseAfter() { q.close(); }
};

// Qt offers a key as ShortcutOverride before it lets a shortcut take it. Both event types are
// recognised so that a filter can claim Enter at that first stage and then act on the KeyPress
// that follows.
bool isEnterKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Position of the first `word` (case-insensitive, as a whole word) outside string literals,
// quoted names and comments; -1 when absent. A column alias such as "Data where" is no clause.
qsizetype findKeyword(const QString& text, const QString& word) {
    // Scans once from left to right and jumps over quoted parts and comments as a whole. In
    // "SELECT 'where' FROM T WHERE A = 1" the quote at 7 moves i to 13, and the result is 22, the
    // real clause.
    const qsizetype n = text.size();
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote or block comment swallows the rest of the text, so no keyword can
            // follow.
            if (end < 0) return -1;
            i = end;   // a doubled quote just reopens at the next character
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) return -1;
            // Stops on the closing slash; the loop's own increment then moves past it.
            i = end + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // A line comment ends at the line break, so line breaks in the statement must survive
            // until this scan. A comment on the last line ends the search.
            const qsizetype end = text.indexOf(u'\n', i);
            if (end < 0) return -1;
            i = end;
            continue;
        }
        if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0) continue;
        // Both neighbours must be no word characters: "nowhere" fails here, "where_id" fails at
        // the check after it because the underscore counts as part of a word.
        if (i > 0 && isWordChar(text[i - 1])) continue;
        if (i + word.size() < n && isWordChar(text[i + word.size()])) continue;
        return i;
    }
    return -1;
}

// "order by" with any spacing between the two words.
qsizetype findOrderBy(const QString& text, qsizetype* length) {
    // Anchored at the start, since it is matched against the text from the found "order" onwards.
    // The final \b rejects words that merely begin with "by".
    static const QRegularExpression by(QStringLiteral("^order\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    qsizetype from = 0;
    while (true) {
        // The position found is relative to the shortened text, hence from + at in the lines
        // below.
        const qsizetype at = findKeyword(text.mid(from), QStringLiteral("order"));
        if (at < 0) return -1;
        const auto m = by.match(QStringView(text).mid(from + at));
        if (m.hasMatch()) {
            *length = m.capturedLength();
            return from + at;
        }
        // An "order" without "by" is passed over by its 5 letters. It was found outside quotes and
        // comments, so the next scan cannot start in the middle of one.
        from += at + 5;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal2

const QStringList& TF_PesquisaGlobal2::operators() {
    // The order is part of the interface: Open's DefaultOperator is a position in this list
    // counted from 1, so 1 selects "Contendo" and 4 selects "=". Inserting an entry would shift
    // what callers select.
    static const QStringList ops{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                 QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                 QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return ops;
}

// The base receives the address of a member that is not constructed yet and may only keep the
// pointer. Work that needs a living Query, such as attaching the grid, is therefore done in this
// body.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : SearchDialogBase(&Query, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    ComboBox2->clear();
    ComboBox2->addItems(operators());
    // Both names point to the same button from here on, so hiding, renaming or disconnecting one
    // affects the other.
    B_Pesquisa = B_Localiza;
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    DBGrid1->setDataSet(&Query);
    // Every way of searching goes to this dialog's own search, which never takes a single row
    // as the choice.
    disconnect(B_Localiza, nullptr, this, nullptr);
    disconnect(Pesquisar1, nullptr, this, nullptr);
    disconnect(searchFieldLocate_, nullptr, this, nullptr);
    using platform::ui::guard;
    // The connections must follow the disconnects above, which drop every connection from these
    // senders to this dialog and would take the new ones along.
    connect(B_Pesquisa, &QToolButton::clicked, this, guard([this] { B_PesquisaClick(); }));
    // Unlike the button, the menu entry does nothing on an empty search text, and it moves the
    // focus to the grid so that the next Enter chooses a row.
    connect(Pesquisar1, &QAction::triggered, this, guard([this] {
                if (Word_Search->text().isEmpty()) return;
                B_PesquisaClick();
                DBGrid1->setFocus();
            }));
    connect(searchFieldLocate_, &QAction::triggered, this, guard([this] {
                B_PesquisaClick();
                DBGrid1->setFocus();
            }));
    DBGrid1->installEventFilter(this);
    // A virtual call made while the base is being constructed reaches only the base's version, so
    // this dialog's own caption has to be set here.
    retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi() {
    SearchDialogBase::retranslateUi();
    B_Localiza->setText(tr("&Pesquisar"));
}

// Enter means different things by place: in the grid it chooses the row, in the search field it
// searches. Anything else goes straight to QDialog's filter, bypassing SearchDialogBase's, so the
// base's own Enter handling does not apply to this dialog.
bool TF_PesquisaGlobal2::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Word_Search || watched == DBGrid1) && isEnterKey(event)) {
        event->accept();
        // The ShortcutOverride stage is only claimed, not acted on; otherwise one key stroke would
        // run the action twice. Enter on an empty search field is swallowed without effect.
        if (event->type() == QEvent::KeyPress) {
            if (watched == DBGrid1) platform::ui::guarded([this] { B_OKClick(); });
            else if (!Word_Search->text().isEmpty()) platform::ui::guarded([this] { B_PesquisaClick(); });
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* e) {
    // The base goes first so that the focus chosen below is the one that stays.
    SearchDialogBase::showEvent(e);
    // isVisibleTo asks whether the panel would show together with the dialog, so the answer does
    // not depend on the dialog being on screen already.
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    // With no column matching the selected field name there is nothing to search, and the rows
    // shown stay as they are.
    platform::db::Field* f = Query.findField(ComboBox1->currentText());
    if (!f) return;
    const platform::db::SearchCase mode = RadioMaiuscula->isChecked()   ? platform::db::SearchCase::Upper
                                          : RadioMinuscula->isChecked() ? platform::db::SearchCase::Lower
                                                                        : platform::db::SearchCase::Exact;
    // The new statement is derived from the query's current lines, not from the text passed to
    // Open. No result means no search, and the query is left untouched.
    const auto lines = platform::db::wordSearch(Query.sql(), f->name(), f->dataType(), mode, ComboBox2->currentText(),
                                                Word_Search->text());
    if (!lines) return;
    reopen(*lines);
    if (!Query.isEmpty()) Query.first();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // Declared before anything is opened, so a statement that fails to open also leaves Query
    // closed, and the dialog is not shown then.
    CloseAfter closeAfter{Query};
    Query.close();
    Query.setSql(platform::db::searchStatement(SQL));
    Query.open();
    const bool words = Style == pgWordSearch;
    B_Pesquisa->setVisible(words);
    Panel1->setVisible(words);
    Pesquisar1->setEnabled(words);
    if (words) {
        ComboBox1->clear();
        // The field list comes from the opened result, so this has to follow open().
        ComboBox1->addItems(Query.fieldNames());
        // Callers count from 1 and the combo box from 0. A default of 0 becomes -1, which leaves
        // no entry selected.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    setProperty("tag", words ? 1 : 0);
    if (platform::ui::execModal(*this) != mrOk) return {};
    // OK on an empty result gives the same null value as cancelling; so does a ResultField outside
    // 1 to the column count.
    if (Query.isEmpty() || ResultField < 1 || ResultField > Query.fieldCount()) return {};
    return Query.field(ResultField - 1).value();
}

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(640, 440);
    // Has to come first: this constructor never sets a layout itself, yet layout() is used below
    // to add the panel and the grid.
    frame_ = new platform::ui::FormFrame(this);
    B_OK = frame_->addButton(QStringLiteral("B_OK"), tr("&OK"), QString(),
                             platform::ui::commandIcon(platform::ui::Command::Ok));
    B_Cancela = frame_->addButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(),
                                  platform::ui::commandIcon(platform::ui::Command::Cancel));
    B_Localiza = frame_->addButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"),
                                   platform::ui::commandIcon(platform::ui::Command::Find));
    // Matches the empty search field at the start; the textChanged handler below takes over from
    // there.
    B_Localiza->setEnabled(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* modes = new QHBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton3 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addWidget(RadioButton3);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(GroupBox1);
    layout()->addWidget(Panel1);

    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesBold(true);
    DBGrid1->setDataSet(&Query);
    layout()->addWidget(DBGrid1);

    PopupMenu1 = frame_->addContextMenu(QStringLiteral("PopupMenu1"));
    Pesquisar1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), tr("&Localizar"), QKeySequence(Qt::Key_F3), B_Localiza);
    // Return is a shortcut for OK here, which is why the event filter must claim Enter in the
    // search field before the shortcut sees it.
    OK1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("OK1"), tr("OK"), QKeySequence(Qt::Key_Return), B_OK);
    Cancela1 = frame_->addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), tr("Cancela"), QKeySequence(Qt::Key_Escape), B_Cancela);

    using platform::ui::guard;
    connect(B_OK, &QToolButton::clicked, this, guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, guard([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, guard([this] { B_LocalizaClick(); }));
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this] { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); });
    connect(DBGrid1, &platform::ui::DataGrid::rowDoubleClicked, this, guard([this](int) { B_OKClick(); }));
    connect(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
            guard([this](int, const QString& field) { OrdenaPorTitulo(field); }));
    Word_Search->installEventFilter(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi() {
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    GroupBox1->setTitle(tr("Modo de Pesquisa:"));
    // The captions must agree with the patterns B_LocalizaClick builds: the first button means
    // text anywhere, the second at the start, the third at the end.
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton3->setText(tr("Finalizado por"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

// Texts are set again when the application's language changes, so a dialog that lives long follows
// the new translation.
void TF_PesquisaGlobal::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the search field searches instead of taking the row.
    if (watched == Word_Search && isEnterKey(event)) {
        // Accepting the ShortcutOverride keeps Return from triggering OK1; the key then arrives as
        // a KeyPress, and only that one starts the search.
        event->accept();
        if (event->type() == QEvent::KeyPress && !Word_Search->text().isEmpty())
            platform::ui::guarded([this] { B_LocalizaClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (WordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

QVariant TF_PesquisaGlobal::Open() {
    CloseAfter closeAfter{Query};
    // Emptied before the dialog shows, so that GetResults gives null after a cancelled Open
    // instead of the row chosen the time before.
    results_.clear();
    // A query the caller has already opened is used as it stands, with its rows and parameter
    // values.
    if (!Query.isActive()) Query.open();
    Panel1->setVisible(WordSearch);
    B_Localiza->setVisible(WordSearch);
    if (platform::ui::execModal(*this) != mrOk || Query.isEmpty()) return {};
    // The whole row is copied because the query is closed when Open returns, while GetResults may
    // be asked for other columns later.
    for (int i = 0; i < Query.fieldCount(); ++i) results_ << Query.field(i).value();
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // Counted from 1: index 1 reads the first column, while 0 or a number past the last column
    // gives null. Before any successful Open the list is empty and every index gives null.
    if (index < 1 || index > results_.size()) return {};
    return results_.at(index - 1);
}

void TF_PesquisaGlobal::B_LocalizaClick() {
    // Typing " ana " gives %ANA%, ANA% or %ANA, depending on the mode. The pattern is always upper
    // case, so a caller's statement that compares case-sensitively must bring the column to upper
    // case as well.
    const QString value = Word_Search->text().trimmed().toUpper();
    const QString pattern = RadioButton2->isChecked()   ? value + u'%'
                            : RadioButton3->isChecked() ? u'%' + value
                                                        : u'%' + value + u'%';
    platform::ui::BusyCursor busy;
    Query.close();
    // Typed text only ever travels as the parameter's value.
    Query.paramByName(QStringLiteral("WordSearch")).setString(pattern);
    Query.open();
    // A single hit is taken as the choice and closes the dialog with OK, without a further key
    // press.
    if (Query.recordCount() == 1) B_OKClick();
    else if (!Query.isEmpty()) Query.first();
}

// Open accepts only mrOk. Closing the window ends a QDialog with 0, which is neither of the two
// codes here and therefore counts as cancelled.
void TF_PesquisaGlobal::B_OKClick() { done(mrOk); }
void TF_PesquisaGlobal::B_CancelaClick() { done(mrCancel); }

// Takes the statement apart into head, conditions and ordering, then joins it again with the new
// ordering. The parameter values are saved first and put back after each change of statement, so a
// search already made keeps its pattern.
void TF_PesquisaGlobal::OrdenaPorTitulo(const QString& fieldName) {
    const QString old = Query.text();
    const platform::db::Params params = Query.params();
    const QString quoted = platform::db::quoteIdentifier(fieldName);

    qsizetype orderLength = 0;
    const qsizetype w = findKeyword(old, QStringLiteral("where"));
    qsizetype o = findOrderBy(old, &orderLength);
    if (o >= 0 && w > o) o = -1;   // an ORDER BY inside the conditions' subquery is theirs
    // The head ends at the first clause found: WHERE if there is one, else ORDER BY, else the end
    // of the text.
    const qsizetype headEnd = w >= 0 ? w : (o >= 0 ? o : old.size());
    QString conditions;
    // The 5 is the length of "where". From "SELECT * FROM T where A = 1 order by B" this takes "A
    // = 1", the text between position 21 and the ordering at 28.
    if (w >= 0) conditions = old.mid(w + 5, (o >= 0 ? o : old.size()) - (w + 5)).trimmed();
    const QString ordering = o >= 0 ? old.mid(o + orderLength).trimmed() : QString();

    // Trailing blanks of the first part dropped, so that repeated clicks do not pile them up.
    QString text = old.left(headEnd);
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (!conditions.isEmpty()) text += QStringLiteral(" where ") + conditions;
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // The statement itself remembers the direction: the comment after ASC marks an ordering
    // written by this method. The first click on a column finds no such text and writes ASC, the
    // second finds it and writes DESC, the third finds only DESC and writes ASC again. Another
    // column starts with ASC.
    const QString direction = old.contains(QStringLiteral(" order by ") + quoted + ascending, Qt::CaseInsensitive)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (ordering != quoted) text += QStringLiteral(" order by ") + quoted + direction;

    platform::ui::BusyCursor busy;
    Query.close();
    Query.setSql(text.split(u'\n'));
    Query.params() = params;
    try {
        Query.open();
    } catch (const platform::ui::Abort&) {
        // An Abort is passed on as it is, without the message and without going back to the old
        // statement.
        throw;
    } catch (...) {
        platform::ui::error(tr("Erro no filtro!"));
        // Puts back the statement and parameters from before the click and opens them, so the user
        // keeps a filled grid; the closing silentAbort then ends the action, as the message has
        // already been given.
        Query.close();
        Query.setSql(old.split(u'\n'));
        Query.params() = params;
        Query.open();
        platform::ui::silentAbort();
    }
}

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal5Report

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : SearchDialogBase(&Query, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // Marks are changed with edit and post like any other field. Cached updates and the
    // comment-only statements keep those posts from becoming changes to a table.
    Query.cachedUpdates = true;
    UpdateQuery.modifySql << "/* somente seleção */";
    UpdateQuery.insertSql << "/* somente seleção */";
    UpdateQuery.deleteSql << "/* somente seleção */";
    Query.updateObject = &UpdateQuery;
    // Set as a hook on the query so that the grid's rights are worked out again after a reopening
    // and not just after the first one. The column check of Open passes here too; without a SEL
    // column it leaves the grid read-only.
    Query.afterOpen = [this](platform::db::Query& q) {
        QueryAfterOpen(q);
        // Only the SEL marks can be changed, and only when rows are chosen by them.
        const bool marks = parametrosPesquisa.utilizaMultiplasSelecao && q.findField(QStringLiteral("SEL"));
        DBGrid1->setReadOnly(!marks);
        if (marks) {
            for (const QString& name : q.fieldNames())
                DBGrid1->setColumnReadOnly(name, name.compare(QLatin1String("SEL"), Qt::CaseInsensitive) != 0);
            // 1 is checked and 0 unchecked, the same values that markAll writes and Open looks
            // for.
            DBGrid1->setCheckBoxColumn(QStringLiteral("SEL"), 1, 0);
        }
    };
    DBGrid1->setDataSet(&Query);

    filterPanel_ = new QWidget(this);
    auto* filter = new QHBoxLayout(filterPanel_);
    chkAtivos = new QCheckBox(filterPanel_);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(filterPanel_);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkAtivos->setChecked(true);
    filter->addWidget(chkAtivos);
    filter->addWidget(chkInativos);
    filter->addStretch();
    // Placed at the grid's index, so the check boxes come directly before the grid. The cast
    // requires the frame's layout to be a QBoxLayout.
    static_cast<QBoxLayout*>(layout())->insertWidget(layout()->indexOf(DBGrid1), filterPanel_);

    B_SelecionarTodos =
        frame_->addButton(QStringLiteral("B_SelecionarTodos"), tr("Selecionar &Todos"), QString(),
                          platform::ui::commandIcon(platform::ui::Command::SelectAll));
    B_DesmarcarTodos =
        frame_->addButton(QStringLiteral("B_DesmarcarTodos"), tr("&Desmarcar Todos"), QString(),
                          platform::ui::commandIcon(platform::ui::Command::SelectNone));
    B_InverterSelecao =
        frame_->addButton(QStringLiteral("B_InverterSelecao"), tr("&Inverter Seleção"), QString(),
                          platform::ui::commandIcon(platform::ui::Command::InvertSelection));
    using platform::ui::guard;
    connect(B_SelecionarTodos, &QToolButton::clicked, this, guard([this] { B_SelecionarTodosClick(); }));
    connect(B_DesmarcarTodos, &QToolButton::clicked, this, guard([this] { B_DesmarcarTodosClick(); }));
    connect(B_InverterSelecao, &QToolButton::clicked, this, guard([this] { B_InverterSelecaoClick(); }));
    // clicked is emitted for the user's action but not for setChecked, so setting a box from code
    // does not reopen the query.
    connect(chkAtivos, &QCheckBox::clicked, this, guard([this] { chkAtivoInativoClick(); }));
    connect(chkInativos, &QCheckBox::clicked, this, guard([this] { chkAtivoInativoClick(); }));
    retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi() {
    SearchDialogBase::retranslateUi();
    // Without the check boxes there is nothing of this class to translate yet.
    if (!chkAtivos) return;
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    B_SelecionarTodos->setText(tr("Selecionar &Todos"));
    B_DesmarcarTodos->setText(tr("&Desmarcar Todos"));
    B_InverterSelecao->setText(tr("&Inverter Seleção"));
}

// Wraps the caller's statement as a subquery, so the filter and the SEL column can be added
// without parsing it. With marks and only "Ativos" checked, the result is SELECT filtro.*, 0 AS
// "SEL" FROM (...) filtro WHERE the filter column = 1.
QString TF_PesquisaGlobal5Report::filteredSql() const {
    const QString sel = parametrosPesquisa.utilizaMultiplasSelecao ? QStringLiteral(", 0 AS \"SEL\"") : QString();
    QString sql = QStringLiteral("SELECT filtro.*") + sel + QStringLiteral(" FROM (") + parametrosPesquisa.Sql +
                  QStringLiteral(") filtro");
    if (campoAtivo_.isEmpty()) return sql;
    const QString column = platform::db::quoteIdentifier(campoAtivo_);
    if (chkAtivos->isChecked() && chkInativos->isChecked()) return sql;
    if (chkAtivos->isChecked()) return sql + QStringLiteral(" WHERE ") + column + QStringLiteral(" = 1");
    // NULL counts as inactive: COALESCE turns it into 0, and 0 <> 1 holds. A plain NULL <> 1 would
    // be unknown and would drop those rows.
    if (chkInativos->isChecked())
        return sql + QStringLiteral(" WHERE COALESCE(") + column + QStringLiteral(", 0) <> 1");
    // With neither box checked the grid is empty, but the statement still delivers its columns.
    return sql + QStringLiteral(" WHERE 1 = 0");
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    CloseAfter closeAfter{Query};
    Query.close();

    // The filter column as the server spells it, learnt without fetching a row.
    campoAtivo_.clear();
    QString wanted = p.nomeCampoAtivo.trimmed();
    static const QRegularExpression ativo(QStringLiteral("\\bATIVO\\b"), QRegularExpression::CaseInsensitiveOption);
    // Finding the word is only a hint, since it may stand anywhere in the statement. The word
    // boundaries let "T.ATIVO" through but not "INATIVO" or "ATIVO_EM".
    if (wanted.isEmpty() && ativo.match(p.Sql).hasMatch()) wanted = QStringLiteral("ATIVO");
    if (!p.EscondeCheckAtivoInativo && !wanted.isEmpty()) {
        Query.setSql({QStringLiteral("SELECT * FROM ("), p.Sql, QStringLiteral(") campos WHERE 1 = 0")});
        Query.open();
        // A name that is no column of the result leaves campoAtivo_ empty, which hides the filter
        // panel and makes filteredSql add no condition.
        if (platform::db::Field* f = Query.findField(wanted)) campoAtivo_ = f->name();
        Query.close();
    }
    filterPanel_->setVisible(!campoAtivo_.isEmpty());
    B_SelecionarTodos->setVisible(p.utilizaMultiplasSelecao);
    B_DesmarcarTodos->setVisible(p.utilizaMultiplasSelecao);
    B_InverterSelecao->setVisible(p.utilizaMultiplasSelecao);

    // Needs campoAtivo_ settled above. The check boxes are not reset by Open, so a second use
    // starts with the filter the user left.
    Query.setSql(platform::db::searchStatement(filteredSql()));
    Query.open();
    const bool words = p.Style == pgWordSearch;
    B_Localiza->setVisible(words);
    Panel1->setVisible(words);
    Pesquisar1->setEnabled(words);
    if (words) {
        ComboBox1->clear();
        ComboBox1->addItems(Query.fieldNames());
        // Selected before entries are removed, so DefaultField counts the statement's real
        // columns. With ROWID, NOME and SEL, a default of 2 selects NOME, and it stays selected
        // when the other two go.
        ComboBox1->setCurrentIndex(p.DefaultField - 1);
        // Runs backwards so that removing an entry does not shift those still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            const QString item = ComboBox1->itemText(i);
            if (item.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0 ||
                (p.utilizaMultiplasSelecao && item == QLatin1String("SEL")))
                ComboBox1->removeItem(i);
        }
        ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
    }
    setProperty("tag", words ? 1 : 0);
    // nullopt is reserved for cancelling; OK without any rows gives an empty list, so callers can
    // tell the two apart.
    if (platform::ui::execModal(*this) != mrOk) return std::nullopt;

    QStringList out;
    if (Query.isEmpty()) return out;
    if (!p.utilizaMultiplasSelecao) {
        for (int i = 0; i < Query.fieldCount(); ++i) out << Query.field(i).displayText();
        return out;
    }
    if (p.ResultField < 1 || p.ResultField > Query.fieldCount()) return out;
    const int column = p.ResultField - 1;
    const int sel = Query.fieldByName(QStringLiteral("SEL")).index();
    // Rows are read by number. The current row must stay where the user left it, because the
    // fallback after the loop returns its value.
    for (int row = 0; row < Query.recordCount(); ++row)
        if (Query.valueAt(row, sel).toInt() == 1) out << Query.field(column).displayText(Query.valueAt(row, column));
    if (out.isEmpty()) out << Query.field(column).displayText();
    return out;
}

// Walks all rows and lets the callback turn the present mark into the wanted one. Does nothing
// when the query is closed or was opened without the SEL column.
void TF_PesquisaGlobal5Report::markAll(const std::function<int(int)>& mark) {
    platform::db::Field* sel = Query.findField(QStringLiteral("SEL"));
    if (!sel || !Query.isActive()) return;
    Query.checkBrowseMode();
    const int current = Query.recNo();
    Query.disableControls();
    // Puts the position back and then enables the controls again, in that order, also when edit or
    // post throws halfway. Without it a failure would leave the grid cut off from the query.
    struct Restore {
        platform::db::Query& q;
        int recNo;
        ~Restore() {
            if (recNo > 0) q.setRecNo(recNo);
            q.enableControls();
        }
    } restore{Query, current};
    for (Query.first(); !Query.eof(); Query.next()) {
        const int now = sel->value().toInt();
        const int wanted = mark(now);
        // Rows that already carry the wanted mark are not edited at all.
        if (now == wanted) continue;
        Query.edit();
        sel->setValue(wanted);
        Query.post();
    }
}

void TF_PesquisaGlobal5Report::B_SelecionarTodosClick() { markAll([](int) { return 1; }); }
void TF_PesquisaGlobal5Report::B_DesmarcarTodosClick() { markAll([](int) { return 0; }); }
// Anything other than 1 counts as unmarked and becomes 1.
void TF_PesquisaGlobal5Report::B_InverterSelecaoClick() { markAll([](int now) { return now == 1 ? 0 : 1; }); }

void TF_PesquisaGlobal5Report::chkAtivoInativoClick() {
    // Without a filter column the boxes have no meaning, and on a closed query there is no search
    // statement whose second line could be replaced.
    if (campoAtivo_.isEmpty() || !Query.isActive()) return;
    QStringList lines = Query.sql();
    // The caller's statement is the second line of the search statement; the search
    // condition and the ordering after it stay.
    lines[1] = filteredSql();
    reopen(lines);
}

} // namespace pcp
