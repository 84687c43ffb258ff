/*
 * Lets the user narrow a query by criteria typed into a short scrolling list, then reopens the
 * query with the changed SQL. One set of real editors stands on the panel of the current criterion
 * while plain copies show the others, and sync rearranges them when the data or the scroll
 * position changes. Filtro drives the whole run: it saves the statement and parameters, shows the
 * dialog, turns the rows of Q_Criterio into SQL, tries that on QryTeste and only then touches the
 * caller's query. It leaves the rows in Q_Criterio, so the next run starts from them.
 */
#include "framework/criteria_filter.h"

#include "platform/db/sql_lines.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/form_frame.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_button.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pcp {

using platform::db::DataChange;
using platform::db::Query;
namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Copies of an editor for the panels of the other records: they look the same but take
// neither focus nor clicks (the panels do).
QWidget* lookAlike(QWidget* editor, QWidget* parent) {
    QWidget* copy = nullptr;
    if (qobject_cast<QComboBox*>(editor)) {
        auto* box = new QComboBox(parent);
        // One item is enough, because showInCopy rewrites its text for each record instead of
        // keeping the editor's whole list.
        box->addItem(QString());
        copy = box;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        copy = edit;
    }
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until sync finds a record for its panel and gives it a place.
    copy->hide();
    return copy;
}

void showInCopy(QWidget* copy, QWidget* editor, const QString& text) {
    if (auto* box = qobject_cast<QComboBox*>(copy)) {
        // A value outside the editor's list shows nothing there, so nothing here either.
        const bool listed = !text.isEmpty() && static_cast<QComboBox*>(editor)->findText(text) >= 0;
        // findText compares the whole text and its case, so with the items E and OU a stored "e"
        // leaves the copy blank at index -1.
        box->setItemText(0, listed ? text : QString());
        box->setCurrentIndex(listed ? 0 : -1);
    } else {
        auto* edit = static_cast<QLineEdit*>(copy);
        edit->setText(text);
        // setText leaves the cursor at the end; moving it back shows a long value from its
        // beginning.
        edit->setCursorPosition(0);
    }
}

QString textOf(QWidget* w) {
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

constexpr int kGap = 4;     // between columns and at the panel's edges
constexpr int kPadding = 3; // above and below the editors of a panel

} // namespace

// ---------------------------------------------------------------------------------------------
// CriteriaPanels

CriteriaPanels::CriteriaPanels(QWidget* parent) : QWidget(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
    setFocusPolicy(Qt::NoFocus);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setSingleStep(1);
    bar_->setPageStep(kPanelCount);
    connect(bar_, &QScrollBar::valueChanged, this, ui::guard([this](int value) {
                if (!syncing_) scrolled(value);
            }));
    // Gives the widget a usable size before the first column is added.
    measure();
}

CriteriaPanels::~CriteriaPanels() {
    // The observer captures this object, so it must not stay registered in a query that lives
    // longer.
    if (query_) query_->removeObserver(observer_);
}

void CriteriaPanels::addColumn(QWidget* editor, const QString& fieldName, int width) {
    editor->setParent(this);
    Column c{editor, fieldName, width, 0, {}};
    // There is a copy for every panel, the current one included, so the editor can move to any
    // panel and leave a copy behind.
    for (int p = 0; p < kPanelCount; ++p)
        c.copies.push_back(lookAlike(editor, this));
    columns_.push_back(std::move(c));
    // sync places the widgets by the positions measure works out, so this order matters.
    measure();
    sync();
}

// The column number is an index in the order of the addColumn calls. A title set before its column
// exists stands at the left edge until measure runs again.
void CriteriaPanels::setTitle(QLabel* title, int column) {
    title->setParent(this);
    titles_.emplace_back(title, column);
    measure();
}

void CriteriaPanels::setDataSet(Query* query) {
    if (query_ == query) return;
    if (query_) query_->removeObserver(observer_);
    query_ = query;
    observer_ = query ? query->addObserver([this](const DataChange& c) {
        // The pointer is dropped at once, so neither the destructor nor a later setDataSet calls
        // into a query that is gone. The sync that follows then finds no rows and hides the
        // copies.
        if (c.kind == DataChange::Destroyed) {
            query_ = nullptr;
            observer_ = 0;
        }
        if (c.kind != DataChange::StateChanged) sync();
    })
                      : 0;
    // The old scroll position belonged to the previous query's rows.
    top_ = 0;
    sync();
}

// Gives 0 for a missing or closed query as well, so a positive count also proves that query_ may
// be used.
int CriteriaPanels::rowCount() const {
    return query_ && query_->isActive() ? query_->recordCount() : 0;
}

int CriteriaPanels::currentRow() const {
    // recNo counts from 1 and rows count from 0: record 1 is row 0, and -1 means there is no
    // record.
    return rowCount() > 0 ? query_->recNo() - 1 : -1;
}

// The result is a shown panel once sync has adjusted top_. Before that, as in the middle of a
// scroll, it can lie outside the panels, and paintEvent tests for this.
int CriteriaPanels::currentPanel() const {
    // Without records the editors stand on the first panel: typing there adds the first one.
    const int row = currentRow();
    return row < 0 ? 0 : row - top_;
}

QRect CriteriaPanels::panelRect(int panel) const {
    // The added 1 on each axis leaves room for the border. With a title of 20 pixels and panels of
    // 29, panel 2 starts at 20 + 1 + 58 = 79.
    return QRect(1, titleHeight_ + 1 + panel * panelHeight_, contentWidth_, panelHeight_);
}

QRect CriteriaPanels::cellRect(int panel, int column) const {
    const Column& c = columns_[size_t(column)];
    return QRect(panelRect(panel).left() + c.x, panelRect(panel).top() + kPadding, c.width, editorHeight_);
}

QString CriteriaPanels::shownText(int panel, int column) const {
    const Column& c = columns_[size_t(column)];
    // The current panel answers from the live editor, so text not yet stored in the record counts.
    // For the others isVisibleTo is used, because it also works while the window itself is not
    // shown.
    if (panel == currentPanel()) return textOf(c.editor);
    QWidget* copy = c.copies[size_t(panel)];
    return copy->isVisibleTo(this) ? textOf(copy) : QString();
}

// Derives every position from the editors' size hints and the column widths. Widths of 50 and 170
// give x positions 4 and 58 and a content width of 232; an editor height of 22 gives panels of 29.
// It must run again whenever columns, titles, font or style change.
void CriteriaPanels::measure() {
    editorHeight_ = 0;
    for (const Column& c : columns_)
        editorHeight_ = std::max(editorHeight_, c.editor->sizeHint().height());
    // Without columns a temporary line edit supplies the height, so that the panels do not
    // collapse.
    if (editorHeight_ == 0) editorHeight_ = QLineEdit().sizeHint().height();
    panelHeight_ = editorHeight_ + 2 * kPadding + 1; // one more for the rule between panels
    int x = kGap;
    for (Column& c : columns_) {
        c.x = x;
        x += c.width + kGap;
    }
    contentWidth_ = x;
    titleHeight_ = fontMetrics().height() + 6;
    for (auto& [title, column] : titles_) {
        // Up to the right edge, so that a longer translation never needs placing again.
        const int left = (column < int(columns_.size()) ? columns_[size_t(column)].x : kGap) + 3;
        title->setGeometry(left, 0, contentWidth_ - left, titleHeight_);
    }
    const int barWidth = bar_->sizeHint().width();
    bar_->setGeometry(1 + contentWidth_, titleHeight_ + 1, barWidth, kPanelCount * panelHeight_);
    // Tells the surrounding layout that sizeHint may have changed; the dialog's fixed size follows
    // from it.
    updateGeometry();
    update();
}

QSize CriteriaPanels::sizeHint() const {
    // The 2 in each direction is the border, one pixel on either side.
    return QSize(contentWidth_ + bar_->sizeHint().width() + 2, titleHeight_ + kPanelCount * panelHeight_ + 2);
}

// Brings scroll position, bar, copies and editors into line with the query. top_ moves only as far
// as the current row needs: with three panels, ten rows, top_ at 2 and current row 7, top_ becomes
// 5 and the editors go to panel 2.
void CriteriaPanels::sync() {
    // A call that arrives during the arranging is dropped. The same flag keeps the valueChanged
    // signals set off by setRange and setValue below from being taken for the user's scrolling.
    if (syncing_) return;
    syncing_ = true;
    const int rows = rowCount();
    const int cur = currentRow();
    const int maxTop = std::max(0, rows - kPanelCount);
    if (cur >= 0 && cur < top_) top_ = cur;
    if (cur >= top_ + kPanelCount) top_ = cur - kPanelCount + 1;
    // Deleting rows can leave top_ too large: with three panels and top_ at 7, going from ten rows
    // to nine pulls it back to 6, so no panel is left empty needlessly.
    top_ = std::clamp(top_, 0, maxTop);
    bar_->setRange(0, maxTop);
    bar_->setValue(top_);
    bar_->setEnabled(maxTop > 0);

    const int editorsOn = currentPanel();
    for (size_t col = 0; col < columns_.size(); ++col) {
        Column& c = columns_[col];
        // A query without this field is tolerated: the copies in the column then stay blank.
        const db::Field* f = rows > 0 ? query_->findField(c.fieldName) : nullptr;
        for (int p = 0; p < kPanelCount; ++p) {
            QWidget* copy = c.copies[size_t(p)];
            const int row = top_ + p;
            // Panels past the last row stay empty, and the panel with the real editors needs no
            // copy beneath them.
            if (row >= rows || p == editorsOn) {
                copy->hide();
                continue;
            }
            // valueAt reads by row number, so the other records are shown without moving the
            // current one.
            const QVariant v = f && f->index() >= 0 ? query_->valueAt(row, f->index()) : QVariant();
            showInCopy(copy, c.editor, v.isNull() ? QString() : v.toString());
            copy->setGeometry(cellRect(p, int(col)));
            copy->show();
        }
        c.editor->setGeometry(cellRect(editorsOn, int(col)));
        c.editor->show();
        c.editor->raise();
    }
    syncing_ = false;
    update();
}

void CriteriaPanels::scrolled(int top) {
    const int previous = top_;
    // Set before goToRow, whose record change can run sync through the observer. With the old
    // value sync would pick its own scroll position and throw the bar back.
    top_ = top;
    const int cur = currentRow();
    if (cur >= 0 && (cur < top || cur >= top + kPanelCount)) {
        // As in a record grid, the current record is always on a shown panel.
        if (!goToRow(std::clamp(cur, top, top + kPanelCount - 1))) top_ = previous;
    }
    sync();
}

// False means the record was not left, because the focused editor refused its text or the move
// failed. Having no query, or being on the row already, counts as success.
bool CriteriaPanels::goToRow(int row) {
    if (!query_ || row == currentRow()) return true;
    // The text being typed belongs to the record it was typed on.
    if (!ui::commitFocusedEditor(window(), true)) return false;
    return ui::guarded([&] { query_->setRecNo(row + 1); });
}

// Clicks on the copies arrive here too, since those let the mouse through. A click on another
// record's panel makes that record current first and then reports the column.
void CriteriaPanels::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    for (int p = 0; p < kPanelCount; ++p) {
        if (!panelRect(p).contains(pos) || p == currentPanel()) continue;
        const int row = top_ + p;
        bool moved = false;
        // moved stays false if an exception ends the move inside guarded, so no click is reported
        // for a record that was not reached.
        ui::guarded([&] { moved = row < rowCount() && goToRow(row); });
        if (!moved) return;
        // Stays -1 for a click between cells: the record still changes, but panelClicked then
        // gives no editor the focus.
        int column = -1;
        for (int c = 0; c < columnCount(); ++c)
            if (cellRect(p, c).contains(pos)) column = c;
        emit cellClicked(column);
        return;
    }
}

void CriteriaPanels::wheelEvent(QWheelEvent* e) {
    // Handing the wheel to the bar sends it through valueChanged and scrolled, the same path as
    // dragging the bar.
    QApplication::sendEvent(bar_, e);
}

void CriteriaPanels::changeEvent(QEvent* e) {
    // Both changes can alter the editors' size hints, so everything is measured and placed again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        measure();
        sync();
    }
    QWidget::changeEvent(e);
}

void CriteriaPanels::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect area(0, titleHeight_, width(), kPanelCount * panelHeight_ + 2);
    p.fillRect(area.adjusted(1, 1, -1, -1), pal.color(QPalette::Window));
    // Without records nothing is highlighted, although the editors stand on the first panel.
    const int cur = rowCount() > 0 ? currentPanel() : -1;
    if (cur >= 0 && cur < kPanelCount) {
        QColor selected = pal.color(QPalette::Highlight);
        selected.setAlpha(40);
        p.fillRect(panelRect(cur), selected);
    }
    p.setPen(pal.color(QPalette::Midlight).darker(110));
    for (int i = 1; i < kPanelCount; ++i) {
        // This is the last pixel row of the panel above, the one measure adds to each panel's
        // height for the rule.
        const int y = panelRect(i).top() - 1;
        p.drawLine(1, y, contentWidth_, y);
    }
    p.setPen(pal.color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle given, hence the
    // reduction by one.
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// TF_FiltroGlobal2

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    // An in-memory table: the statement only fixes the columns and their widths.
    Q_Criterio.setSql({QStringLiteral("select  rpad(' ',2) conector, "),
                       QStringLiteral("rpad(' ',30) campo,"), QStringLiteral("rpad(' ',15) operador,"),
                       QStringLiteral("rpad(' ',40) valor1,"), QStringLiteral("rpad(' ',40) valor2"),
                       QStringLiteral("where 1 = 0")});
    // The three statements are bare SQL comments, so they change no table. Together with
    // cachedUpdates they let the rows be edited in memory, and Filtro only reads them from there.
    Upd_Criterio.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio.cachedUpdates = true;
    Q_Criterio.updateObject = &Upd_Criterio;
    Q_Criterio.afterInsert = [this](Query& q) { Q_CriterioAfterInsert(q); };
    buildUi();
    retranslateUi();
}

// Left to QDialog, the child widgets would be deleted only after the members, Q_Criterio among
// them.
TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The editors stop following the criteria before the table goes.
    delete DBCtrlGrid1;
    DBCtrlGrid1 = nullptr;
}

void TF_FiltroGlobal2::buildUi() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The dialog keeps to its size hint: the user cannot resize it, and it follows when the panels
    // are measured again.
    column->setSizeConstraint(QLayout::SetFixedSize);
    frame = new ui::FormFrame(this, ui::FormFrame::kFilterButtonSize);
    B_OK = frame->addButton(QStringLiteral("B_OK"), tr("&OK"), QString(), ui::commandIcon(ui::Command::Ok));
    B_Cancela = frame->addButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(),
                                 ui::commandIcon(ui::Command::Cancel));
    connect(B_OK, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_OK1Click(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_Cancela1Click(); }); });

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Panel2"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(8, 6, 8, 8);
    bodyColumn->setSpacing(4);
    column->addWidget(body);

    // Header: the title on the left, the navigator on the right.
    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    header->addWidget(Label1, 0, Qt::AlignVCenter);
    header->addStretch(1);
    DBNavigator1 = new QWidget(body);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    for (auto [button, plus, name] :
         {std::tuple{&NavInsert, true, "NavInsert"}, {&NavDelete, false, "NavDelete"}}) {
        auto* b = new ui::ToolButton(DBNavigator1);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(false);
        b->setIcon(ui::commandIcon(plus ? ui::Command::Add : ui::Command::Remove));
        b->setFixedSize(25, 23);
        nav->addWidget(b);
        *button = b;
    }
    connect(NavInsert, &QToolButton::clicked, this, [this] { ui::guarded([this] { navigatorInsert(); }); });
    connect(NavDelete, &QToolButton::clicked, this, [this] { ui::guarded([this] { navigatorDelete(); }); });
    header->addWidget(DBNavigator1, 0, Qt::AlignVCenter);
    bodyColumn->addLayout(header);

    DBCtrlGrid1 = new CriteriaPanels(body);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    bodyColumn->addWidget(DBCtrlGrid1);

    auto makeCombo = [&](const char* name, const char* field, const QStringList& items) {
        auto* box = new ui::DBComboBox(DBCtrlGrid1);
        box->setObjectName(QString::fromLatin1(name));
        box->setItems(items);
        box->bind(&DS_Criterio, QString::fromLatin1(field));
        return box;
    };
    auto makeEdit = [&](const char* name, const char* field) {
        auto* edit = new ui::DBEdit(DBCtrlGrid1);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(40); // VALOR1 and VALOR2 hold 40 characters
        edit->bind(&DS_Criterio, QString::fromLatin1(field));
        return edit;
    };
    DBComboBox3 = makeCombo("DBComboBox3", "CONECTOR", {QStringLiteral("E"), QStringLiteral("OU")});
    // The list starts empty because the field names depend on the query; Filtro fills it on each
    // run.
    DBComboBox1 = makeCombo("DBComboBox1", "CAMPO", {});
    DBComboBox2 = makeCombo("DBComboBox2", "OPERADOR", db::criteriaOperators());
    DBEdit1 = makeEdit("DBEdit1", "VALOR1");
    DBEdit2 = makeEdit("DBEdit2", "VALOR2");

    const int chars = DBEdit1->fontMetrics().averageCharWidth();
    // The connector and operator lists as wide as their longest item; the field list and the
    // values wide enough for what is usually typed there.
    DBCtrlGrid1->addColumn(DBComboBox3, QStringLiteral("CONECTOR"), DBComboBox3->sizeHint().width());
    DBCtrlGrid1->addColumn(DBComboBox1, QStringLiteral("CAMPO"), std::max(26 * chars, 170));
    DBCtrlGrid1->addColumn(DBComboBox2, QStringLiteral("OPERADOR"), DBComboBox2->sizeHint().width());
    DBCtrlGrid1->addColumn(DBEdit1, QStringLiteral("VALOR1"), std::max(22 * chars, 140));
    DBCtrlGrid1->addColumn(DBEdit2, QStringLiteral("VALOR2"), std::max(22 * chars, 140));
    Label2 = new QLabel(DBCtrlGrid1);
    Label3 = new QLabel(DBCtrlGrid1);
    Label4 = new QLabel(DBCtrlGrid1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    // The connector in column 0 has no title. The title over column 3 reaches the right edge and
    // so serves both value columns.
    DBCtrlGrid1->setTitle(Label2, 1);
    DBCtrlGrid1->setTitle(Label3, 2);
    DBCtrlGrid1->setTitle(Label4, 3);
    DBCtrlGrid1->setDataSet(&Q_Criterio);
    connect(DBCtrlGrid1, &CriteriaPanels::cellClicked, this, ui::guard([this](int c) { panelClicked(c); }));

    setTabOrder(DBComboBox3, DBComboBox1);
    setTabOrder(DBComboBox1, DBComboBox2);
    setTabOrder(DBComboBox2, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);

    // Runs after the combo box has stored the chosen operator.
    connect(DBComboBox2, &QComboBox::activated, this,
            [this] { ui::guarded([this] { DBComboBox2Change(); }); });
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);

    ui::installEnterKeyRule(this, ui::EnterVariant::Filter);
}

void TF_FiltroGlobal2::retranslateUi() {
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Critério de Seleção"));
    Label2->setText(tr("Campo"));
    Label3->setText(tr("Operador"));
    Label4->setText(tr("Valor"));
    NavInsert->setToolTip(tr("Inserir"));
    NavDelete->setToolTip(tr("Excluir"));
}

void TF_FiltroGlobal2::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

QString TF_FiltroGlobal2::translated(const QString& message) const {
    // The platform's messages this screen shows, marked so that lupdate keeps their translations.
    [[maybe_unused]] static constexpr const char* kPlatformMessages[] = {
        QT_TRANSLATE_NOOP("pcp::TF_FiltroGlobal2", "Erro no Critério de Seleção!"),
        QT_TRANSLATE_NOOP("pcp::TF_FiltroGlobal2", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
    };
    // The message is looked up by its source text at run time, and one without a translation comes
    // back unchanged. A further platform message shown here needs an entry in the list above to be
    // picked up by lupdate.
    return tr(message.toUtf8().constData());
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == DBEdit1 && t == QEvent::MouseButtonRelease) {
        ui::guarded([this] { DBEdit1Click(); });
    } else if (watched == DBEdit2 && (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
                                      t == QEvent::FocusIn)) {
        ui::guarded([this] { DBEdit2Click(); });
    }
    // The event goes on in every case, so the editor handles the click itself after its read-only
    // state has been set.
    return QDialog::eventFilter(watched, event);
}

void TF_FiltroGlobal2::navigatorInsert() {
    if (!Q_Criterio.isActive()) return;
    // What is being typed belongs to the criterion it was typed on.
    if (!ui::commitFocusedEditor(this, true)) return;
    // The insert sets off Q_CriterioAfterInsert, which fills in the starting values.
    Q_Criterio.insert();
}

void TF_FiltroGlobal2::navigatorDelete() {
    if (!Q_Criterio.isActive() || Q_Criterio.isEmpty()) return;
    Q_Criterio.deleteRecord(); // no confirmation
}

void TF_FiltroGlobal2::panelClicked(int column) {
    // Keep this in the order of the addColumn calls in buildUi, since the column number is used as
    // the index.
    QWidget* editors[] = {DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2};
    if (column < 0 || column >= int(std::size(editors))) return;
    editors[column]->setFocus(Qt::MouseFocusReason);
    // The press landed on the panel, so DBEdit1 gets no mouse release for the event filter to act
    // on. DBEdit2 needs no such call, because the filter also reacts to its focus.
    if (editors[column] == DBEdit1) DBEdit1Click();
}

void TF_FiltroGlobal2::B_OK1Click() {
    // The value being typed goes into its criterion first; a refusal keeps the dialog open.
    if (!ui::commitFocusedEditor(this)) return;
    done(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    // Unlike B_OK1Click this commits nothing, so a refused value cannot keep the dialog open.
    // Criteria already entered stay in Q_Criterio for the next run.
    done(mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(Query& DataSet) {
    DataSet.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    DataSet.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    // The field is filled only if the list shows no choice. CampoDefault is the first field of the
    // query given to Filtro.
    if (DBComboBox1->currentIndex() < 0) DataSet.fieldByName(QStringLiteral("CAMPO")).setValue(CampoDefault);
}

// Runs on the user's choice, not when the list follows another record, so moving about clears
// nothing. ENTRE keeps both values, NULO clears both, and the rest clear the second: going from
// ENTRE with 10 and 20 to IGUAL leaves 10.
void TF_FiltroGlobal2::DBComboBox2Change() {
    if (!Q_Criterio.isActive() || Q_Criterio.isEmpty()) return;
    const QString op = DBComboBox2->currentText();
    if (op == QStringLiteral("ENTRE")) return;
    // Fields can be written only in an editing state; a record still being inserted is in one
    // already.
    if (Q_Criterio.state() == db::DataSetState::Browse) Q_Criterio.edit();
    if (op == QStringLiteral("NULO")) Q_Criterio.fieldByName(QStringLiteral("VALOR1")).clear();
    Q_Criterio.fieldByName(QStringLiteral("VALOR2")).clear();
}

// The operator is read at the moment of the click, so the one editor suits whichever criterion it
// now stands on. NULO takes no value.
void TF_FiltroGlobal2::DBEdit1Click() {
    const bool none = DBComboBox2->currentText() == QStringLiteral("NULO");
    DBEdit1->setReadOnly(none);
    DBEdit1->setCursor(none ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// Only ENTRE has a second value; for other operators the field is locked and the cursor shows it.
void TF_FiltroGlobal2::DBEdit2Click() {
    const bool range = DBComboBox2->currentText() == QStringLiteral("ENTRE");
    DBEdit2->setReadOnly(!range);
    DBEdit2->setCursor(range ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Values go back by position, so the new SQL must keep the original parameters in their order. The
// smaller count is the limit: three saved values and two parameters set two.
void TF_FiltroGlobal2::giveParametersBack(Query& query) const {
    db::Params& params = query.params();
    const int n = std::min(params.count(), int(ParametersValues.size()));
    for (int i = 0; i < n; ++i)
        params[i].setValue(ParametersValues[i]);
}

// Inside this function Query means the parameter, which hides the type of that name. Its SQL is
// replaced by the test form and it ends up closed, whatever the answer.
bool TF_FiltroGlobal2::TestaCriterio(Query& Query) {
    const bool criteria = Q_Criterio.isActive() && !Q_Criterio.isEmpty();
    Query.setSql(db::criteriaTestLines(Query.sql(), criteria));
    giveParametersBack(Query);
    try {
        Query.open();
    } catch (...) {
        // The answer is whether it opened; why it did not is not the user's business here.
    }
    // Has to be read before close, which would make the answer false every time.
    const bool opened = Query.isActive();
    Query.close();
    return opened;
}

// OK ends up true only when MTable has opened with the new criteria. Cancelling, a refused value
// or a failed test returns before MTable is changed, so it keeps its statement and rows.
void TF_FiltroGlobal2::Filtro(Query& MTable) {
    // Empties the saved values on every way out, exceptions included, so one query's parameters
    // are not handed to the next.
    struct ClearParameters {
        QVariantList& values;
        ~ClearParameters() { values.clear(); }
    } clearParameters{ParametersValues};

    QList<db::FieldDef> fields;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        fields.append({MTable.field(i).name(), MTable.field(i).dataType()});
    DBComboBox1->setItems(MTable.fieldNames());
    CampoDefault = fields.isEmpty() ? QString() : fields.first().name;

    ParametersValues.clear();
    for (const db::Param& p : MTable.params())
        ParametersValues.append(p.value());

    const QStringList lines = MTable.sql();

    if (!Q_Criterio.isActive()) Q_Criterio.open();
    // The dialog opens on the first criterion even when rows remain from an earlier run.
    Q_Criterio.first();
    OK = false;
    if (ui::execModal(*this) != mrOk) return;

    // Ends a pending insert or edit before the rows are read by number below.
    Q_Criterio.checkBrowseMode();
    QList<db::Criterion> criteria;
    const auto column = [this](const char* name) {
        return Q_Criterio.fieldByName(QString::fromLatin1(name)).index();
    };
    const int conector = column("CONECTOR"), campo = column("CAMPO"), operador = column("OPERADOR"),
              valor1 = column("VALOR1"), valor2 = column("VALOR2");
    for (int row = 0; row < Q_Criterio.recordCount(); ++row) {
        // Reading by row leaves the current record alone, and a null value becomes an empty
        // string.
        const auto text = [&](int c) { return Q_Criterio.valueAt(row, c).toString(); };
        criteria.append({text(conector), text(campo), text(operador), text(valor1), text(valor2)});
    }

    const db::FilterResult result = db::applyCriteria(lines, fields, criteria);
    if (!result.ok()) {
        ui::error(translated(result.error));
        // A bad date stops the command; a refused value only leaves the query as it was.
        if (result.error == db::invalidDateMessage()) ui::silentAbort();
        return;
    }

    // The test runs the new criteria without the ordering part.
    const int ordering = [&] {
        // Counts the lines from the last ordering marker to the end: a marker at index 5 of 7
        // lines gives 2, and no marker gives 0.
        const int o = db::lastLineContaining(lines, db::orderByMarker(), db::LineZero::NotFound);
        return o < 0 ? 0 : int(lines.size()) - o;
    }();
    // Counting from the end still fits after criteria were added before the ordering: of 9
    // resulting lines with 2 for ordering, the first 7 are tested.
    QryTeste.setSql(result.lines.mid(0, result.lines.size() - ordering));
    if (!TestaCriterio(QryTeste)) {
        ui::error(translated(db::criteriaErrorMessage()));
        return;
    }

    MTable.close();
    MTable.setSql(result.lines);
    // The parameters must have their values again before the query opens with its new statement.
    giveParametersBack(MTable);
    try {
        MTable.open();
    } catch (...) {
        // It passed the test but failed on its rows: the screen goes on with what it showed.
        const std::exception_ptr failure = std::current_exception();
        MTable.setSql(lines);
        giveParametersBack(MTable);
        try {
            MTable.open();
        } catch (...) {
        }
        // The caller gets the first failure, even if reopening the old statement failed as well,
        // and OK stays false.
        std::rethrow_exception(failure);
    }
    OK = true;
}

} // namespace pcp
