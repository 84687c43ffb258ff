#include "host_app/screen_steps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace pcp::host_app {

namespace {

void collect(QWidget* parent, QList<QObject*>& out);

// Object names of the `T`s a user can click on `screen`, in creation order, each once.
template <class T> QString namesOf(QWidget* screen) {
    QList<QObject*> controls;
    collect(screen, controls);
    QStringList names;
    for (QObject* c : controls)
        if (qobject_cast<T*>(c) && !c->objectName().isEmpty() && !names.contains(c->objectName()))
            names << c->objectName();
    return names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "));
}

QString quoted(const QStringList& items) {
    QStringList out;
    for (const QString& s : items)
        out << u'"' + s + u'"';
    return out.isEmpty() ? QStringLiteral("(none)") : out.join(QStringLiteral(", "));
}

// Why a user could not act on `w` now; empty when they could.
QString unusable(QWidget* screen, QWidget* w) {
    if (!w->isVisibleTo(screen)) return QStringLiteral("is not shown now");
    if (!w->isEnabled()) return QStringLiteral("is disabled");
    return {};
}

QString choose(QWidget* screen, const QString& what, const QString& name, const QString& item) {
    auto* combo = screen->findChild<QComboBox*>(name);
    if (!combo)
        return QStringLiteral("%1: no combo box %2; the combo boxes are: %3")
            .arg(what, name, namesOf<QComboBox>(screen));
    const int index = combo->findText(item, Qt::MatchExactly);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return QStringLiteral("%1: no item \"%2\" in %3; the items are: %4")
            .arg(what, item, name, quoted(items));
    }
    if (const QString why = unusable(screen, combo); !why.isEmpty())
        return QStringLiteral("%1: %2 %3").arg(what, name, why);
    combo->setCurrentIndex(index);
    // As a choice made by hand: the screen reacts to activated, not to a changed index.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    return {};
}

QString showTab(QWidget* screen, const QString& what, const QString& name, const QString& page) {
    auto* tabs = screen->findChild<QTabWidget*>(name);
    if (!tabs)
        return QStringLiteral("%1: no tab widget %2; the tab widgets are: %3")
            .arg(what, name, namesOf<QTabWidget>(screen));
    QStringList shown;
    int found = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == page) found = i;
        if (tabs->isTabVisible(i)) shown << tabs->widget(i)->objectName();
    }
    const QString pages = shown.isEmpty() ? QStringLiteral("(none)") : shown.join(QStringLiteral(", "));
    if (found < 0)
        return QStringLiteral("%1: no page %2 in %3; the pages shown are: %4").arg(what, page, name, pages);
    if (!tabs->isTabVisible(found))
        return QStringLiteral("%1: page %2 is not shown now; the pages shown are: %3").arg(what, page, pages);
    if (!tabs->isTabEnabled(found)) return QStringLiteral("%1: page %2 is disabled").arg(what, page);
    if (const QString why = unusable(screen, tabs); !why.isEmpty())
        return QStringLiteral("%1: %2 %3").arg(what, name, why);
    tabs->setCurrentIndex(found);
    return {};
}

QString click(QWidget* screen, const QString& what, const QString& name) {
    auto* button = screen->findChild<QAbstractButton*>(name);
    if (!button)
        return QStringLiteral("%1: no button %2; the buttons are: %3")
            .arg(what, name, namesOf<QAbstractButton>(screen));
    if (const QString why = unusable(screen, button); !why.isEmpty())
        return QStringLiteral("%1: %2 %3").arg(what, name, why);
    button->click();
    return {};
}

QString tick(QWidget* screen, const QString& what, const QString& name, const QString& place) {
    auto* view = screen->findChild<QAbstractItemView*>(name);
    if (!view)
        return QStringLiteral("%1: no grid %2; the grids are: %3")
            .arg(what, name, namesOf<QAbstractItemView>(screen));
    if (const QString why = unusable(screen, view); !why.isEmpty())
        return QStringLiteral("%1: %2 %3").arg(what, name, why);
    QAbstractItemModel* model = view->model();
    bool ok = false;
    const int row = place.section(u',', 0, 0).toInt(&ok) - 1;
    const QString title = place.section(u',', 1);
    if (!ok || row < 0 || row >= model->rowCount())
        return QStringLiteral("%1: no row %2 in %3; it shows %4 rows")
            .arg(what, place.section(u',', 0, 0), name)
            .arg(model->rowCount());
    // "#N": the N-th column shown, the same in every language.
    bool porPosicao = false;
    const int posicao = title.startsWith(u'#') ? title.mid(1).toInt(&porPosicao) : 0;
    QStringList titles;
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString t = model->headerData(c, Qt::Horizontal).toString();
        if (auto* table = qobject_cast<QTableView*>(view); table && table->isColumnHidden(c)) continue;
        titles << t;
        if (column < 0 && (porPosicao ? titles.size() == posicao : t == title)) column = c;
    }
    // No title: the row's first check box.
    for (int c = 0; title.isEmpty() && column < 0 && c < model->columnCount(); ++c)
        if (model->flags(model->index(row, c)) & Qt::ItemIsUserCheckable) column = c;
    if (column < 0)
        return QStringLiteral("%1: no column \"%2\" in %3; the columns are: %4")
            .arg(what, title, name, quoted(titles));
    const QModelIndex index = model->index(row, column);
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return QStringLiteral("%1: the box in row %2 under \"%3\" takes no click now")
            .arg(what)
            .arg(row + 1)
            .arg(title);
    view->setCurrentIndex(index);
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // As the user's click: the model hears the new state (the screen may answer with a dialog).
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return {};
}

// The roles a message box gives its buttons, by the names --answer takes.
QMessageBox::ButtonRole roleOf(const QString& answer) {
    static const QList<QPair<QString, QMessageBox::ButtonRole>> roles{
        {QStringLiteral("Yes"), QMessageBox::YesRole},
        {QStringLiteral("No"), QMessageBox::NoRole},
        {QStringLiteral("Ok"), QMessageBox::AcceptRole},
        {QStringLiteral("Cancel"), QMessageBox::RejectRole}};
    for (const auto& [name, role] : roles)
        if (name.compare(answer, Qt::CaseInsensitive) == 0) return role;
    return QMessageBox::InvalidRole;
}

QString answerName(QMessageBox::ButtonRole role) {
    for (const QString& name : answerNames())
        if (roleOf(name) == role) return name;
    return QStringLiteral("(other)");
}

// The library's own dialogs that answer as a message box does, by object name: where their text
// is and which button gives each answer.
struct AnsweringDialog {
    const char* dialog;
    const char* text;
    QList<QPair<const char*, const char*>> buttons; // answer, button
};

const QList<AnsweringDialog>& answeringDialogs() {
    // The error dialog: its text, and "OK" as its only answer.
    static const QList<AnsweringDialog> dialogs{{"F_Erro", "Memo1", {{"Ok", "SpeedButton1"}}}};
    return dialogs;
}

QString noAnswerHere(const QString& what, QWidget* screen) {
    return QStringLiteral("%1: no message is shown; the window shown is \"%2\" (%3)")
        .arg(what, screen->windowTitle(), QString::fromLatin1(screen->metaObject()->className()));
}

// Clicks the button of the shown message box by its role, or of one of the library's answering
// dialogs by its name, so that the answer does not depend on the language of the captions.
QString answer(QWidget* screen, const QString& what, const QString& name) {
    QStringList answers;
    QAbstractButton* chosen = nullptr;
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(screen)) {
        text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(b);
            answers << answerName(role);
            if (!chosen && role == roleOf(name)) chosen = b;
        }
    } else {
        const auto known =
            std::find_if(answeringDialogs().begin(), answeringDialogs().end(), [&](const AnsweringDialog& d) {
                return screen->objectName() == QLatin1String(d.dialog);
            });
        if (known == answeringDialogs().end()) return noAnswerHere(what, screen);
        if (auto* shown = screen->findChild<QPlainTextEdit*>(QLatin1String(known->text)))
            text = shown->toPlainText();
        else if (auto* label = screen->findChild<QLabel*>(QLatin1String(known->text)))
            text = label->text();
        for (const auto& [answerText, buttonName] : known->buttons) {
            auto* b = screen->findChild<QAbstractButton*>(QLatin1String(buttonName));
            if (!b || !b->isVisibleTo(screen) || !b->isEnabled()) continue;
            answers << QString::fromLatin1(answerText);
            if (!chosen && name.compare(QLatin1String(answerText), Qt::CaseInsensitive) == 0) chosen = b;
        }
    }
    if (!chosen)
        return QStringLiteral("%1: the message \"%2\" takes no %3; it takes: %4")
            .arg(what, text, name,
                 answers.isEmpty() ? QStringLiteral("(none)") : answers.join(QStringLiteral(", ")));
    // Said, so that a walk through the screen shows what was asked.
    std::printf("%s: \"%s\"\n", qPrintable(what), qPrintable(text));
    std::fflush(stdout);
    chosen->click();
    return {};
}

bool isControl(QWidget* w) {
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->isCheckable();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QTabWidget*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// Controls whose children are Qt's own parts of them.
bool isComposite(QWidget* w) {
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QLineEdit*>(w);
}

void collect(QWidget* parent, QList<QObject*>& out) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        // The pages sit in Qt's own stack; the bar is Qt's part of the tab widget.
        // A page may itself be a control (a grid as a whole page).
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (isControl(page)) out << page;
            if (!isComposite(page)) collect(page, out);
        }
        return;
    }
    for (QObject* child : parent->children()) {
        if (auto* menu = qobject_cast<QMenu*>(child)) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) out << a;
            continue;
        }
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (isControl(w)) out << w;
        if (!isComposite(w)) collect(w, out);
    }
}

} // namespace

QString runStep(QWidget* screen, const Step& step) {
    const QString what = step.option + u' ' + step.argument;
    // A user acts on the window in front: the messages a click raises belong to it.
    if (!screen->isActiveWindow()) {
        screen->activateWindow();
        QApplication::processEvents();
    }
    QString result;
    if (step.option == QLatin1String("--choose"))
        result = choose(screen, what, step.argument.section(u'=', 0, 0), step.argument.section(u'=', 1));
    else if (step.option == QLatin1String("--tab"))
        result = showTab(screen, what, step.argument.section(u'=', 0, 0), step.argument.section(u'=', 1));
    else if (step.option == QLatin1String("--click"))
        result = click(screen, what, step.argument);
    else if (step.option == QLatin1String("--tick"))
        result = tick(screen, what, step.argument.section(u'=', 0, 0), step.argument.section(u'=', 1));
    else if (step.option == QLatin1String("--answer"))
        result = answer(screen, what, step.argument);
    else
        result = QStringLiteral("%1: not a step").arg(step.option);
    QApplication::processEvents();
    // A window system gives the focus back to the window below a dialog that closed; the
    // platforms without a display do not, and a message raised next would have no parent.
    if (!QApplication::activeWindow())
        if (QWidget* below = shownWindow()) below->activateWindow();
    QApplication::processEvents();
    return result;
}

QList<QObject*> clickableControls(QWidget* screen) {
    QList<QObject*> out;
    collect(screen, out);
    return out;
}

QWidget* shownWindow() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) return w;
    return nullptr;
}

StepRunner::StepRunner(QList<Step> steps, std::function<void(bool)> done)
    : steps_(std::move(steps)), done_(std::move(done)) {
    // Time for what a step started to show and settle (a dialog's data, the screen's refresh).
    timer_.setInterval(300);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { next(); });
}

void StepRunner::start() {
    timer_.start();
}

QString StepRunner::stop() {
    timer_.stop();
    if (ended_) return {};
    ended_ = true;
    const auto named = [this](int i) {
        return QStringLiteral("step %1 (%2 %3)").arg(i + 1).arg(steps_[i].option, steps_[i].argument);
    };
    if (!runningSteps_.isEmpty())
        return QStringLiteral("the screen closed while %1 was running").arg(named(runningSteps_.last()));
    if (next_ < steps_.size()) return QStringLiteral("the screen closed before %1 ran").arg(named(next_));
    return steps_.isEmpty() ? QStringLiteral("the screen closed before it was shown")
                            : QStringLiteral("the screen closed after %1").arg(named(steps_.size() - 1));
}

void StepRunner::next() {
    if (ended_) return;
    // A step still running goes on only in a dialog it opened; otherwise it is left to finish.
    if (!running_.isEmpty() && QApplication::activeModalWidget() == running_.last().data()) {
        timer_.start();
        return;
    }
    if (next_ >= steps_.size()) {
        // After the last step, or inside the dialog it opened.
        ended_ = true;
        done_(true);
        return;
    }
    QWidget* screen = shownWindow();
    if (!screen) {
        ended_ = true;
        std::fprintf(stderr, "pcp-host: no screen is shown\n");
        done_(false);
        return;
    }
    const int i = next_++;
    running_ << QPointer<QWidget>(QApplication::activeModalWidget());
    runningSteps_ << i;
    // The next step may have to run inside a dialog this one opens.
    timer_.start();
    const QString problem = runStep(screen, steps_[i]);
    running_.removeLast();
    runningSteps_.removeLast();
    if (ended_) return;
    if (!problem.isEmpty()) {
        ended_ = true;
        timer_.stop();
        std::fprintf(stderr, "pcp-host: %s\n", qPrintable(problem));
        done_(false);
        return;
    }
    if (!timer_.isActive()) timer_.start();
}

} // namespace pcp::host_app
