// --choose, --tab, --click, --tick and --answer on a small screen, a grid and a message box: what
// each does, and the line that says what there is when a name or item is not there or cannot be
// used now.
#include "host_app/screen_steps.h"
#include "session/error_dialog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

using namespace pcp::host_app;

namespace {

// A line combo, two tabs (the second hidden) and a button on each tab.
class ScreenStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* row = new QHBoxLayout(&screen_);
        combo_ = new QComboBox(&screen_);
        combo_->setObjectName(QStringLiteral("Lines"));
        combo_->addItems({QStringLiteral("Desossa"), QStringLiteral("Presuntaria, fatiados")});
        row->addWidget(combo_);
        tabs_ = new QTabWidget(&screen_);
        tabs_->setObjectName(QStringLiteral("Pages"));
        row->addWidget(tabs_);
        for (const char* name : {"First", "Second", "Hidden"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            auto* button = new QToolButton(page);
            button->setObjectName(QStringLiteral("Button") + QString::fromLatin1(name));
            tabs_->addTab(page, QString::fromLatin1(name));
        }
        tabs_->setTabVisible(2, false);
        screen_.show();
    }

    QWidget screen_;
    QComboBox* combo_ = nullptr;
    QTabWidget* tabs_ = nullptr;
};

} // namespace

TEST_F(ScreenStepsTest, ChooseSelectsTheItemAsAUserWould) {
    QSignalSpy activated(combo_, &QComboBox::activated);
    EXPECT_EQ(runStep(&screen_, {"--choose", "Lines=Presuntaria, fatiados"}), "");
    EXPECT_EQ(combo_->currentIndex(), 1);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 1);
}

TEST_F(ScreenStepsTest, TabShowsThePageAndClickClicks) {
    EXPECT_EQ(runStep(&screen_, {"--tab", "Pages=Second"}), "");
    EXPECT_EQ(tabs_->currentIndex(), 1);
    auto* button = screen_.findChild<QToolButton*>(QStringLiteral("ButtonSecond"));
    QSignalSpy clicked(button, &QToolButton::clicked);
    EXPECT_EQ(runStep(&screen_, {"--click", "ButtonSecond"}), "");
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(ScreenStepsTest, WhatIsMissingOrOutOfReachIsSaidWithWhatThereIs) {
    screen_.findChild<QToolButton*>(QStringLiteral("ButtonFirst"))->setEnabled(false);
    const struct {
        Step step;
        const char* message;
    } cases[] = {
        {{"--choose", "Lines=Presunto"},
         "--choose Lines=Presunto: no item \"Presunto\" in Lines; the items are: \"Desossa\", \"Presuntaria, "
         "fatiados\""},
        {{"--choose", "Line=Desossa"},
         "--choose Line=Desossa: no combo box Line; the combo boxes are: Lines"},
        {{"--tab", "Pages=Third"},
         "--tab Pages=Third: no page Third in Pages; the pages shown are: First, Second"},
        {{"--tab", "Pages=Hidden"},
         "--tab Pages=Hidden: page Hidden is not shown now; the pages shown are: First, Second"},
        {{"--tab", "Tabs=First"}, "--tab Tabs=First: no tab widget Tabs; the tab widgets are: Pages"},
        {{"--click", "ButtonNone"},
         "--click ButtonNone: no button ButtonNone; the buttons are: ButtonFirst, ButtonSecond, "
         "ButtonHidden"},
        {{"--click", "ButtonFirst"}, "--click ButtonFirst: ButtonFirst is disabled"},
        {{"--click", "ButtonSecond"}, "--click ButtonSecond: ButtonSecond is not shown now"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runStep(&screen_, c.step), c.message) << qPrintable(c.step.argument);
    EXPECT_EQ(combo_->currentIndex(), 0);
    EXPECT_EQ(tabs_->currentIndex(), 0);
}

TEST_F(ScreenStepsTest, ClickableControlsLeaveOutQtsOwnParts) {
    auto* edit = new QLineEdit(&screen_);
    auto* menu = new QMenu(&screen_);
    QAction* item = menu->addAction(QStringLiteral("Localiza"));
    menu->addSeparator();
    QStringList found;
    for (QObject* c : clickableControls(&screen_))
        found << (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                            : c->objectName());
    // The unnamed edit and menu item are listed (by class), the tab bar, its scroll buttons
    // and the combo box's parts are not.
    EXPECT_EQ(found, (QStringList{"Lines", "Pages", "ButtonFirst", "ButtonSecond", "ButtonHidden",
                                  "QLineEdit", "QAction"}));
    (void)edit;
    (void)item;
}

// A question as the library asks it: buttons of its own captions, told apart by their roles.
TEST(AnswerStep, ClicksTheButtonOfTheAnswerWhateverItsCaption) {
    const struct {
        const char* answer;
        const char* clicked; // the caption clicked, or nullptr
        const char* message;
    } cases[] = {
        {"Yes", "&Sí", ""},
        {"no", "&No", ""},
        {"Ok", nullptr, "--answer Ok: the message \"¿Cerrar la orden?\" takes no Ok; it takes: Yes, No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QMessageBox box;
        box.setText(QStringLiteral("¿Cerrar la orden?"));
        box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.show();
        EXPECT_EQ(runStep(&box, {"--answer", QString::fromLatin1(c.answer)}), QString::fromUtf8(c.message));
        EXPECT_EQ(box.clickedButton() ? box.clickedButton()->text() : QString(),
                  c.clicked ? QString::fromUtf8(c.clicked) : QString());
    }
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Programação"));
    screen.show();
    EXPECT_EQ(runStep(&screen, {"--answer", "Yes"}),
              QStringLiteral("--answer Yes: no message is shown; the window shown is \"Programação\" "
                             "(QWidget)"));
}

// The error dialog is no message box: its "OK" is found by name, whatever its caption.
TEST(AnswerStep, AnswersTheErrorDialog) {
    for (const auto& [given, message] :
         {std::pair{
              "Yes",
              "--answer Yes: the message \"O programa não está encerrado.\" takes no Yes; it takes: Ok"},
          std::pair{"ok", ""}}) {
        SCOPED_TRACE(given);
        pcp::TF_Erro dialog;
        dialog.Memo1->setPlainText(QStringLiteral("O programa não está encerrado."));
        dialog.SpeedButton1->setText(QStringLiteral("&Aceptar"));
        dialog.show();
        EXPECT_EQ(runStep(&dialog, {"--answer", QString::fromLatin1(given)}), QString::fromUtf8(message));
        EXPECT_EQ(dialog.result(), *message ? 0 : pcp::TF_Erro::mrOk);
        EXPECT_EQ(dialog.isVisible(), bool(*message));
    }
}

// A click that asks a question goes on with its work after the answer, letting events through:
// the step after it waits until that work is done, and never runs in the middle of it.
TEST(StepRunner, GoesOnInTheDialogAClickOpensThenAfterTheClickReturned) {
    QWidget screen;
    auto* ask = new QPushButton(QStringLiteral("Ask"), &screen);
    ask->setObjectName(QStringLiteral("Ask"));
    auto* after = new QPushButton(QStringLiteral("After"), &screen);
    after->setObjectName(QStringLiteral("After"));
    after->move(0, 40);
    QStringList events;
    QObject::connect(ask, &QPushButton::clicked, [&] {
        QMessageBox box(&screen);
        box.setText(QStringLiteral("Fechar?"));
        box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.exec();
        events << QStringLiteral("answered ") +
                      (box.clickedButton() ? box.clickedButton()->text() : QString());
        QElapsedTimer work;
        work.start();
        while (work.elapsed() < 800) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        events << QStringLiteral("work done");
    });
    QObject::connect(after, &QPushButton::clicked, [&] { events << QStringLiteral("after"); });
    screen.show();

    QEventLoop loop;
    std::optional<bool> done;
    StepRunner runner({{"--click", "Ask"}, {"--answer", "Yes"}, {"--click", "After"}}, [&](bool ok) {
        done = ok;
        loop.quit();
    });
    runner.start();
    loop.exec();
    EXPECT_EQ(done, std::optional<bool>(true));
    EXPECT_EQ(events, (QStringList{"answered &Sim", "work done", "after"}));
    EXPECT_EQ(runner.stop(), "");
}

// The screen may close under the steps (the host's loop ends): the run says which step did not run,
// and done is never called.
TEST(StepRunner, SaysWhichStepDidNotRunWhenTheScreenClosedFirst) {
    QWidget screen;
    auto* close = new QPushButton(QStringLiteral("Close"), &screen);
    close->setObjectName(QStringLiteral("Close"));
    QEventLoop loop;
    QObject::connect(close, &QPushButton::clicked, &loop, &QEventLoop::quit);
    screen.show();
    bool called = false;
    StepRunner runner({{"--click", "Close"}, {"--click", "After"}}, [&](bool) { called = true; });
    runner.start();
    loop.exec();
    EXPECT_FALSE(called);
    EXPECT_EQ(runner.stop(), "the screen closed before step 2 (--click After) ran");
    EXPECT_EQ(runner.stop(), "") << "said once";
}

// A grid's check box is named by its column's title or by its place among the columns shown,
// which is the same in every language.
TEST(TickStep, ByTitleOrByPlaceAmongTheColumnsShown) {
    QWidget screen;
    auto* view = new QTableView(&screen);
    view->setObjectName(QStringLiteral("Grid"));
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Hidden"), QStringLiteral("Ent"), QStringLiteral("Saí")});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QStandardItem;
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
            model.setItem(r, c, item);
        }
    view->setModel(&model);
    view->setColumnHidden(0, true);
    screen.show();

    EXPECT_EQ(runStep(&screen, {"--tick", "Grid=1,Saí"}), "");
    EXPECT_EQ(model.item(0, 2)->checkState(), Qt::Checked);
    EXPECT_EQ(runStep(&screen, {"--tick", "Grid=2,#1"}), "");
    EXPECT_EQ(model.item(1, 1)->checkState(), Qt::Checked) << "the first column shown, not the hidden one";
    EXPECT_EQ(model.item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(runStep(&screen, {"--tick", "Grid=1,#3"}),
              "--tick Grid=1,#3: no column \"#3\" in Grid; the columns are: \"Ent\", \"Saí\"");
}
