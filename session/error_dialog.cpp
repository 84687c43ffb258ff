/*
 * Turns a caught exception into a modal message, with one text for the user and a raw one that can
 * be copied. Translate sorts the exception by type, then either asks the database for a wording
 * or, for online accounting errors, has the recorded inconsistencies listed. When a text must be
 * shown, showMessage stores the raw one, fills the memo and runs the dialog until it is closed.
 * The copy command reads that stored text, so it serves the error shown last.
 */
#include "session/error_dialog.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/command_icons.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_button.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

namespace pcp {

using platform::db::Query;

namespace {

// The memo and the button are placed from this size: the memo comes out 342 by 120 and the button
// starts at x 336, so both end at x 422, 18 from the right edge.
constexpr QSize kSize{440, 190};

// The dialog has no frame of its own: a soft gradient with a thin rule around it.
QPixmap background(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
    g.setColorAt(1, QColor(0xdc, 0xe4, 0xef));
    p.fillRect(pm.rect(), g);
    p.fillRect(QRect(0, 0, size.width(), 4), QColor(0x3d, 0x5a, 0x80));
    p.setPen(QColor(0x3d, 0x5a, 0x80));
    // The pen draws an outline one pixel past the rectangle's width and height, so without the
    // shrink the right and bottom lines would fall outside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // Telling of a failure never ends the host's application, whatever windows it has open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("F_Erro"));
    // The widgets must exist first, because retranslateUi writes through their pointers.
    buildUi();
    retranslateUi();
}

void TF_Erro::buildUi() {
    setModal(true);
    setFixedSize(kSize);

    // Created first, so it lies beneath its later siblings, which paint over it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(background(kSize));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(18, 22, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = Memo1->font();
    f.setPointSizeF(f.pointSizeF() + 1);
    Memo1->setFont(f);
    Memo1->setGeometry(80, 20, kSize.width() - 98, kSize.height() - 70);

    SpeedButton1 = new platform::ui::ToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setIcon(platform::ui::commandIcon(platform::ui::Command::Ok));
    SpeedButton1->setGeometry(kSize.width() - 104, kSize.height() - 42, 86, 28);
    connect(SpeedButton1, &QToolButton::clicked, this, platform::ui::guard([this] { SpeedButton1Click(); }));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // The shortcut lives on the dialog, so Enter closes it wherever the focus is.
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            platform::ui::guard([this] { Copiarinformaestcnicas1Click(); }));
    connect(Fechar1, &QAction::triggered, this, platform::ui::guard([this] { SpeedButton1Click(); }));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// Qt sends LanguageChange when a translator is installed or removed; the fixed captions are
// rewritten then, while the message in the memo keeps its language.
void TF_Erro::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

void TF_Erro::keyPressEvent(QKeyEvent* e) {
    // Only OK, Enter and the menu close it; Esc is not a way out here.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Stopping here keeps the key from QDialog, whose own handler would reject the dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TF_Erro::SpeedButton1Click() {
    done(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QStringList lines{tr("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            tr("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

QString TF_Erro::translated(const QString& raw) {
    Query q;
    q.sql() << "select telva.pkg_erro__mensagem_erro(:MENSAGEM) mensagem";
    // Bound as a parameter, so quotes in the error text can't break the statement.
    q.paramByName(QStringLiteral("MENSAGEM")).setString(raw);
    q.open();
    return q.fieldByName(QStringLiteral("mensagem")).asString();
}

void TF_Erro::showMessage(const QString& raw, const QString& shown) {
    sMensagemTecnica = raw;
    Memo1->setPlainText(shown);
    Memo1->moveCursor(QTextCursor::Start);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The size is fixed, so it is known before the dialog is shown: with 1920 by 1040
        // available from the origin, the centre (959, 519) gives a top-left corner at (739, 424).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    Memo1->setFocus();
    platform::ui::execModal(*this);
}

std::function<bool()>& TF_Erro::inconsistencyScreen() {
    // Handed out by reference so that other code can assign it; while it is empty it tests false
    // and listInconsistencies returns false.
    static std::function<bool()> screen;
    return screen;
}

// Records the rows, shows them, then clears them. A failure in the first two steps is kept aside
// so that the clearing still runs, and is rethrown after it; if the clearing fails too, its own
// exception leaves instead.
bool TF_Erro::listInconsistencies() {
    bool shown = false;
    std::exception_ptr failure;
    try {
        {
            Query grava;
            grava.sql() << "SELECT telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()";
            grava.execSql();
        }
        if (const std::function<bool()>& screen = inconsistencyScreen()) shown = screen();
    } catch (...) {
        failure = std::current_exception();
    }
    Query zera;
    zera.sql() << "DO $$BEGIN  PERFORM telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia();  "
                  "DELETE FROM telva_fis.inconsistencia_contabilizacao;END$$";
    zera.execSql();
    if (failure) std::rethrow_exception(failure);
    return shown;
}

bool TF_Erro::Translate(std::exception_ptr e) {
    if (!e) return true;
    QString message;
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr. Handlers are tried in
        // order, so the general std::exception one stands after the specific ones.
        std::rethrow_exception(e);
    } catch (const platform::ui::Abort&) {
        return true;
    } catch (const platform::db::DbError& ex) {
        message = ex.message();
    } catch (const std::exception& ex) {
        message = QString::fromUtf8(ex.what());
    } catch (...) {
        // Not an exception object: a plain message, as the toolkit would show it.
        try {
            platform::ui::error(tr("Erro desconhecido."));
            return true;
        } catch (...) {
            return false;
        }
    }
    // The handler itself must never raise: whatever fails below ends in the raw message.
    auto showTranslated = [&] {
        QString shown;
        // Only the translation is guarded here; a failure of showMessage passes to the outer
        // handler and makes Translate return false.
        try {
            shown = translated(message);
        } catch (...) {
            shown = message;
        }
        showMessage(message, shown);
    };
    try {
        if (!message.contains(QLatin1String("CTB_ONLINE"))) {
            showTranslated();
            return true;
        }
        bool listed = false;
        try {
            listed = listInconsistencies();
        } catch (...) {
            // When an accounting statement or the screen fails, the raw text serves as both
            // message and technical information, and the database is not asked for a wording.
            showMessage(message, message);
            return true;
        }
        // Nothing was recorded: the failed command must not look successful.
        if (!listed) showTranslated();
        return true;
    } catch (...) {
        // The dialog itself failed: the caller shows the raw text some other way.
        return false;
    }
}

} // namespace pcp
