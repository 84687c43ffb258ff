/*
 * Shows a report page by page in a modal window that opens maximised. Execute hands the report to
 * the viewer and runs the dialog, and showing it resets the zoom to page width. Buttons, shortcuts
 * and the zoom list drive the viewer, whose signals write the current page and status back to the
 * form. The page field doubles as the keyboard control: an event filter on it turns navigation
 * keys into scrolling and page changes, and generates all pages when it first gets the focus.
 */
#include "framework/preview.h"

#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/modal.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp {

using platform::report::PageViewer;
using platform::ui::guard;

namespace {

// The zoom list, in its order: the fitting modes, then real size and the percentages.
constexpr int kPercentages[] = {10, 25, 50, 75, 100, 150};

// Makes an icon-only button owned by its parent; the hint is the only text that tells the user
// what it does.
QToolButton* pageButton(QWidget* parent, const char* name, platform::ui::Command icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(platform::ui::commandIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    buildUi();
}

TF_Preview::~TF_Preview() = default;

// Creates the widgets first and connects them last, so no handler runs while a widget it uses is
// still missing.
void TF_Preview::buildUi() {
    setWindowTitle(tr("Visualização"));
    // The size it takes when the user restores it; resizing after maximising would undo that.
    resize(1000, 760);
    setWindowState(windowState() | Qt::WindowMaximized);

    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Sair->setIcon(platform::ui::commandIcon(platform::ui::Command::Exit));
    B_Sair->setIconSize(QSize(platform::ui::kCommandIconSide, platform::ui::kCommandIconSide));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Sair->setAutoRaise(true);

    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Imprime->setIcon(platform::ui::commandIcon(platform::ui::Command::Print));
    B_Imprime->setIconSize(QSize(platform::ui::kCommandIconSide, platform::ui::kCommandIconSide));
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Imprime->setAutoRaise(true);

    auto* paging = new QGroupBox(tr("Paginação"), this);
    SpeedButton3 =
        pageButton(paging, "SpeedButton3", platform::ui::Command::FirstPage, tr("Primeira página"));
    SpeedButton4 =
        pageButton(paging, "SpeedButton4", platform::ui::Command::PreviousPage, tr("Página anterior"));
    NumEdit1 = new QLineEdit(paging);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    // Only restricts typing to digits within this range; whether the number is a page of the
    // report is settled in goToTypedPage.
    NumEdit1->setValidator(new QIntValidator(0, 99999, NumEdit1));
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(60);
    SpeedButton5 = pageButton(paging, "SpeedButton5", platform::ui::Command::NextPage, tr("Próxima página"));
    SpeedButton6 = pageButton(paging, "SpeedButton6", platform::ui::Command::LastPage, tr("Última página"));
    auto* pagingRow = new QHBoxLayout(paging);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        pagingRow->addWidget(w);

    auto* zoom = new QGroupBox(tr("Zoom"), this);
    AdrockComboBox1 = new QComboBox(zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // The order matters: AdrockComboBox1Change reads positions 0, 1 and 2 as these three entries
    // and takes the percentages from position 3 on.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal")});
    for (int percent : kPercentages)
        AdrockComboBox1->addItem(QStringLiteral("%1%").arg(percent));
    (new QHBoxLayout(zoom))->addWidget(AdrockComboBox1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(B_Sair);
    bar->addWidget(B_Imprime);
    bar->addWidget(paging);
    bar->addWidget(zoom);
    bar->addStretch();

    ppViewer1 = new PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));

    auto* main = new QVBoxLayout(this);
    main->addLayout(bar);
    // The stretch factor gives the viewer all spare height; the bar and the status line keep their
    // own.
    main->addWidget(ppViewer1, 1);
    main->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the dialog as well as to the menu, because the shortcut has to work while the
        // popup is closed.
        addAction(a);
        return a;
    };
    Imprime1 = action("Imprime1", tr("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Irparapgina1 = action("Irparapgina1", tr("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = action("Zoom1", tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // As a window shortcut, Escape goes through B_Sair and close() like the button does.
    Sair1 = action("Sair1", tr("Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The viewer needs its own connection: the position arrives in the coordinates of the widget
    // that was clicked, and here it is mapped from the viewer.
    ppViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ppViewer1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ppViewer1->mapToGlobal(at)); });

    // The generic parameter lists swallow whatever the signals carry, such as the checked flag or
    // the new index.
    connect(B_Sair, &QToolButton::clicked, this, guard([this](auto&&...) { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, guard([this](auto&&...) { B_ImprimeClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, guard([this](auto&&...) { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guard([this](auto&&...) { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, guard([this](auto&&...) { SpeedButton5Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, guard([this](auto&&...) { SpeedButton6Click(); }));
    // Connected after the list was filled: adding the first entry to an empty combo box selects it
    // and emits this signal.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            guard([this](auto&&...) { AdrockComboBox1Change(); }));
    connect(Imprime1, &QAction::triggered, this, guard([this](auto&&...) { Imprime1Click(); }));
    connect(Irparapgina1, &QAction::triggered, this, guard([this](auto&&...) { Irparapgina1Click(); }));
    connect(Zoom1, &QAction::triggered, this, guard([this](auto&&...) { Zoom1Click(); }));
    connect(Sair1, &QAction::triggered, this, guard([this](auto&&...) { Sair1Click(); }));
    connect(ppViewer1, &PageViewer::pageChanged, this,
            guard([this](int page) { ppViewer1PageChange(page); }));
    connect(ppViewer1, &PageViewer::statusChanged, this,
            guard([this](const QString& text) { ppViewer1StatusChange(text); }));
    // Sends the field's focus and key events through eventFilter before the field itself sees
    // them.
    NumEdit1->installEventFilter(this);
}

// The report is only pointed to, not owned, and must stay alive while the dialog can use it. It is
// set before the modal loop because showing the window and focusing the page field both rely on
// it.
int TF_Preview::Execute(platform::report::Report& report) {
    report_ = &report;
    ppViewer1->setReport(&report);
    return platform::ui::execModal(*this);
}

// Only a show requested by the program counts; restoring a minimised window must not undo the zoom
// the user picked.
void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) platform::ui::guarded([this] { FormShow(); });
}

void TF_Preview::FormShow() {
    // Lets the next focus on the page field generate the pages again, for the report now shown.
    Executed = false;
    {
        // Without the block, moving back to entry 0 would run AdrockComboBox1Change, which also
        // moves the focus to the page field.
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    // Set directly, since the signal is blocked and would not be emitted anyway when entry 0 is
    // already selected.
    ppViewer1->setZoomMode(PageViewer::ZoomMode::PageWidth);
}

void TF_Preview::B_SairClick() {
    close();
}

// Asks for printer and page range, then prints; cancelling leaves without printing, and without a
// report there is nothing to ask.
void TF_Preview::B_ImprimeClick() {
    if (!report_) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Limits the range the user can enter to the pages the report has.
    dialog.setMinMax(1, report_->pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (platform::ui::execModal(dialog) != QDialog::Accepted) return;
    // The dialog wrote the user's choices into this same printer object, so they reach the report
    // with it.
    report_->print(printer);
}

// This and the next three handlers leave the page field alone: the viewer's pageChanged signal
// updates it.
void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}
void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}
void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}
void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

// Entry 3 gives 3 - 3 = 0, the first percentage, 10; entry 8 gives 150. With no selection the
// index is -1, no branch matches and the zoom stays.
void TF_Preview::AdrockComboBox1Change() {
    const int index = AdrockComboBox1->currentIndex();
    if (index == 0)
        ppViewer1->setZoomMode(PageViewer::ZoomMode::PageWidth);
    else if (index == 1)
        ppViewer1->setZoomMode(PageViewer::ZoomMode::WholePage);
    else if (index == 2)
        ppViewer1->setZoomPercentage(100);
    else if (index >= 3 && index - 3 < int(std::size(kPercentages)))
        ppViewer1->setZoomPercentage(kPercentages[index - 3]);
    // Returns the focus to the field that handles the scrolling keys, so they move the page
    // instead of the zoom list.
    NumEdit1->setFocus();
}

// Runs on each focus, but does its work once per show.
void TF_Preview::NumEdit1Enter() {
    if (Executed || !report_) return;
    // Every page is generated before a number can be typed, so that any of them can be reached.
    report_->pageCount();
    // Set only after the count succeeded, so a failure is tried again on the next focus.
    Executed = true;
}

// Leaving the field counts as confirming the number, as Enter does.
void TF_Preview::NumEdit1Exit() {
    goToTypedPage();
}

// Text that is no number never reaches gotoPage. With page 3 shown and the field left blank, the
// field goes back to 3.
void TF_Preview::goToTypedPage() {
    bool ok = false;
    const int page = NumEdit1->text().trimmed().toInt(&ok);
    // A number that is no page of the report puts the page shown back in the field.
    if (!ok || !ppViewer1->gotoPage(page)) NumEdit1->setText(QString::number(ppViewer1->currentPage()));
}

// Returns true when the key was used up. The arrows, Home and End therefore move the page, not the
// caret in the field.
bool TF_Preview::NumEdit1KeyDown(QKeyEvent& key) {
    PageViewer& v = *ppViewer1;
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToTypedPage();
        return true;
    case Qt::Key_PageUp:
        // Scrolls within the page first. At the top of page 4 it moves to the bottom of page 3, so
        // reading continues backwards; at the top of page 1 nothing moves, but the key is still
        // taken.
        if (!v.atTop())
            v.scrollSteps(0, -10);
        else if (v.currentPage() > 1) {
            v.priorPage();
            v.scrollToBottom();
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror case: at the bottom of page 2 of 5 it shows the top of page 3, and at the
        // bottom of page 5 it stays.
        if (!v.atBottom())
            v.scrollSteps(0, 10);
        else if (v.currentPage() < v.pageCount()) {
            v.nextPage();
            v.scrollToTop();
        }
        return true;
    case Qt::Key_End:
        // With Ctrl the key jumps to the last page; alone it goes to the bottom of the current
        // one. Home mirrors this.
        ctrl ? v.lastPage() : v.scrollToBottom();
        return true;
    case Qt::Key_Home:
        ctrl ? v.firstPage() : v.scrollToTop();
        return true;
    case Qt::Key_Left:
        // The first argument is horizontal and the second vertical, negative towards left and top;
        // arrows move one step where the page keys move ten.
        v.scrollSteps(-1, 0);
        return true;
    case Qt::Key_Right:
        v.scrollSteps(1, 0);
        return true;
    case Qt::Key_Up:
        v.scrollSteps(0, -1);
        return true;
    case Qt::Key_Down:
        v.scrollSteps(0, 1);
        return true;
    default:
        // Digits, Backspace and other keys go on to the field for normal editing.
        return false;
    }
}

// Focus events are only observed and still reach the field, which needs them for its caret and
// selection; only a key press that was used up is stopped here.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            platform::ui::guarded([this] { NumEdit1Enter(); });
            break;
        case QEvent::FocusOut:
            platform::ui::guarded([this] { NumEdit1Exit(); });
            break;
        case QEvent::KeyPress: {
            // Starts as false, so a key whose handler did not finish is passed on to the field.
            bool taken = false;
            platform::ui::guarded([&] { taken = NumEdit1KeyDown(*static_cast<QKeyEvent*>(event)); });
            if (taken) return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Writing the text does not jump again, since only Enter or leaving the field reads it, so signal
// and field cannot chase each other.
void TF_Preview::ppViewer1PageChange(int page) {
    NumEdit1->setText(QString::number(page));
}

void TF_Preview::ppViewer1StatusChange(const QString& text) {
    L_Status->setText(text);
}

// Clicks the button instead of calling the handler, so the shortcut does nothing while the button
// is disabled.
void TF_Preview::Imprime1Click() {
    B_Imprime->click();
}
// Focusing the field also triggers NumEdit1Enter through the event filter, so the pages are
// generated before a number is typed.
void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus();
}
// Only moves the focus to the list; the zoom changes when an entry is chosen.
void TF_Preview::Zoom1Click() {
    AdrockComboBox1->setFocus();
}
void TF_Preview::Sair1Click() {
    B_Sair->click();
}

} // namespace pcp
