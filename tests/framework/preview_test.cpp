// TF_Preview driven as a user would: through its buttons, its page-number field and its keys,
// over a report of three pages.
#include "framework/preview.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "tests/support/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::report;
using pcp::TF_Preview;
using pcp::test::ScriptedModal;

namespace {

using ZoomMode = PageViewer::ZoomMode;

// Every test gets a fresh fixture, and with it a newly built report. A test passes its checks to
// show() as a callback, because Execute() hands back control only once the preview is done.
class PreviewTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can write the page count
    // 3 as a literal.
    void SetUp() override {
        report_.pageFooter().height = 8;
        report_.pageFooter().addSystemValue(SystemKind::PageNofM, {0, 1, 60, 5});
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("linha %1").arg(i);
        // All 200 lines go into a single label only 5 high, so the report reaches its three pages
        // only if that label grows and is split across pages.
        report_.detail().addLabel(lines.join('\n'), {0, 0, 100, 5}).wordWrap = true;
        ASSERT_EQ(report_.pageCount(), 3);
    }

    // Runs the preview; `body` acts on it while it is shown, as the active window.
    void show(const std::function<void(TF_Preview&)>& body) {
        // The preview lives for one call of show(), so zoom, page and focus never carry over from
        // one call to the next.
        TF_Preview preview;
        // The handler has to be registered before Execute(), which blocks while it runs. A failed
        // ASSERT in `body` leaves only `body`: the handler still returns its result and the test
        // goes on after show().
        modal_.expect([&](QDialog&) {
            // Qt reports keyboard focus only for widgets in the active window, so the hasFocus()
            // checks and the shortcuts depend on this.
            QApplication::setActiveWindow(&preview);
            body(preview);
            return int(QDialog::Rejected);
        });
        preview.Execute(report_);
    }

    // Selecting the old text first makes the keys replace it: typing "2" over "1" gives "2", not
    // "12". An empty string would send no key at all, so that case deletes the selection with
    // Backspace instead. Nothing is confirmed here; the caller presses Enter or moves the focus.
    static void typeInField(TF_Preview& f, const QString& keys) {
        f.NumEdit1->setFocus();
        f.NumEdit1->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(f.NumEdit1, Qt::Key_Backspace);
        else
            QTest::keyClicks(f.NumEdit1, keys);
    }

    // Viewer, field and status text must agree. A refused entry such as "4" therefore has to be
    // replaced in the field by the current page number, not merely ignored.
    static void expectPage(TF_Preview& f, int page) {
        EXPECT_EQ(f.ppViewer1->currentPage(), page);
        EXPECT_EQ(f.NumEdit1->text(), QString::number(page));
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página %1 de 3").arg(page));
    }

    Report report_;
    ScriptedModal modal_;
};

TEST_F(PreviewTest, OpensMaximisedOnTheFirstPageAtPageWidth) {
    show([](TF_Preview& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(f.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(f.ppViewer1->zoomMode(), ZoomMode::PageWidth);
        // The page leaves a margin of kSpace on the left and on the right, hence twice the
        // constant.
        EXPECT_EQ(f.ppViewer1->pageRect().width(), f.ppViewer1->viewport()->width() - 2 * PageViewer::kSpace);
        EXPECT_EQ(f.ppViewer1->pageRect().top(), PageViewer::kSpace);
        expectPage(f, 1);
        EXPECT_FALSE(f.Executed);
    });
}

TEST_F(PreviewTest, ElementsCarryTheirTexts) {
    show([](TF_Preview& f) {
        const std::pair<QToolButton*, const char*> hints[] = {
            {f.B_Sair, "Fechar a janela"},       {f.B_Imprime, "Imprimir o relatório"},
            {f.SpeedButton3, "Primeira página"}, {f.SpeedButton4, "Página anterior"},
            {f.SpeedButton5, "Próxima página"},  {f.SpeedButton6, "Última página"}};
        for (const auto& [button, hint] : hints)
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
        EXPECT_EQ(f.B_Sair->text(), QStringLiteral("&Sair"));
        EXPECT_EQ(f.B_Imprime->text(), QStringLiteral("&Imprime"));
        EXPECT_EQ(f.NumEdit1->toolTip(), QStringLiteral("Ir para a página ..."));
        EXPECT_EQ(f.AdrockComboBox1->toolTip(), QStringLiteral("Zoom"));
        QStringList zooms;
        for (int i = 0; i < f.AdrockComboBox1->count(); ++i)
            zooms << f.AdrockComboBox1->itemText(i);
        // The inner parentheses keep the commas of the braced list from being read as separate
        // macro arguments. The order of the entries is checked as well as their texts.
        EXPECT_EQ(zooms, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                                      "50%", "75%", "100%", "150%"}));
        const std::tuple<QAction*, const char*, QKeySequence> items[] = {
            {f.Imprime1, "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {f.Irparapgina1, "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {f.Zoom1, "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {f.Sair1, "Sair", QKeySequence(Qt::Key_Escape)}};
        for (const auto& [action, text, key] : items) {
            EXPECT_EQ(action->text(), QString::fromUtf8(text));
            EXPECT_EQ(action->shortcut(), key);
            EXPECT_TRUE(f.PopupMenu1->actions().contains(action));
        }
    });
}

TEST_F(PreviewTest, PageButtonsMoveAndStopAtTheEnds) {
    struct Case {
        int from;
        // A pointer to member lets the table be built before any preview exists; it is applied to
        // the live window with f.*c.button.
        QToolButton* TF_Preview::*button;
        int to;
    };
    const Case cases[] = {
        {1, &TF_Preview::SpeedButton4, 1}, {1, &TF_Preview::SpeedButton5, 2},
        {2, &TF_Preview::SpeedButton4, 1}, {3, &TF_Preview::SpeedButton5, 3},
        {3, &TF_Preview::SpeedButton3, 1}, {1, &TF_Preview::SpeedButton6, 3},
    };
    show([&](TF_Preview& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE("from page " + std::to_string(c.from) + " with " +
                         (f.*c.button)->objectName().toStdString());
            // One window serves all the cases, so each sets its own starting page. gotoPage() must
            // also return true for the page already shown, as in the first case, which starts on
            // page 1.
            ASSERT_TRUE(f.ppViewer1->gotoPage(c.from));
            QTest::mouseClick(f.*c.button, Qt::LeftButton);
            expectPage(f, c.to);
        }
    });
}

TEST_F(PreviewTest, CtrlGThenANumberAndEnterShowsThatPage) {
    show([](TF_Preview& f) {
        QTest::keyClick(&f, Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(f.NumEdit1->hasFocus());
        // Entering the field generated every page.
        EXPECT_TRUE(f.Executed);
        // Without the selection the 3 would be added to the number already in the field.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "3");
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        expectPage(f, 3);
    });
}

TEST_F(PreviewTest, ThePageNumberFieldTakesOnlyPagesOfTheReport) {
    struct Case {
        const char* typed;
        int page;
    };
    // A number that is no page of the report leaves the page shown and its number in the field;
    // letters never get in.
    const Case cases[] = {{"2", 2}, {"3", 3}, {"0", 1}, {"4", 1}, {"", 1}, {"abc", 1}, {"1a", 1}};
    show([&](TF_Preview& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
            // Starting from page 1 makes an expected 1 mean that the entry changed nothing.
            f.ppViewer1->gotoPage(1);
            typeInField(f, QString::fromUtf8(c.typed));
            QTest::keyClick(f.NumEdit1, Qt::Key_Enter);
            expectPage(f, c.page);
        }
        // Leaving the field goes to the page typed, as Enter does.
        typeInField(f, "2");
        // The loop ended on page 1 and Enter is not pressed here, so only the loss of focus can
        // bring up page 2.
        f.AdrockComboBox1->setFocus();
        ASSERT_FALSE(f.NumEdit1->hasFocus());
        expectPage(f, 2);
    });
}

TEST_F(PreviewTest, ZoomListSetsTheScaleAndReturnsToThePageField) {
    show([](TF_Preview& f) {
        PageViewer& v = *f.ppViewer1;
        // 210 is the page width in millimetres and 25.4 the millimetres in an inch. At 96 dpi this
        // gives 793.7, rounded to 794 pixels.
        const int realWidth = qRound(210 * v.logicalDpiX() / 25.4);
        f.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        const QRect whole = v.pageRect();
        // The inset is 29 rather than 30, which leaves one pixel for rounding when the page is
        // centred.
        EXPECT_TRUE(v.viewport()->rect().adjusted(29, 29, -29, -29).contains(whole));
        // Only the tighter dimension fills the space between the margins; which one that is
        // depends on the shape of the viewport.
        EXPECT_TRUE(whole.height() == v.viewport()->height() - 60 ||
                    whole.width() == v.viewport()->width() - 60);
        EXPECT_TRUE(f.NumEdit1->hasFocus());

        // The page field already has the focus from the previous choice, so it is moved away
        // first; otherwise the check below would prove nothing.
        f.AdrockComboBox1->setFocus();
        f.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
        EXPECT_EQ(v.zoomPercentage(), 100);
        EXPECT_EQ(v.pageRect().width(), realWidth);
        EXPECT_TRUE(f.NumEdit1->hasFocus());

        for (int percent : {10, 25, 50, 75, 100, 150}) {
            f.AdrockComboBox1->setCurrentText(QStringLiteral("%1%").arg(percent));
            EXPECT_EQ(v.zoomPercentage(), percent);
            // Scaled widths are rounded to whole pixels, hence the tolerance of 1: with a real
            // width of 794, 75% is 595.5.
            EXPECT_NEAR(v.pageRect().width(), realWidth * percent / 100.0, 1);
        }
        f.AdrockComboBox1->setCurrentText(QStringLiteral("Largura da Página"));
        EXPECT_EQ(v.pageRect().width(), v.viewport()->width() - 60);
        // The page shown stays.
        expectPage(f, 1);

        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(f.AdrockComboBox1->hasFocus());
    });
}

TEST_F(PreviewTest, KeysOfThePageFieldScrollAndTurnPages) {
    show([](TF_Preview& f) {
        PageViewer& v = *f.ppViewer1;
        QScrollBar& vbar = *v.verticalScrollBar();
        QScrollBar& hbar = *v.horizontalScrollBar();
        f.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        // At 150% the page must overflow the viewport both ways. With less than ten steps of
        // travel, Page Down would be cut short at the bottom and the exact values below would not
        // hold.
        ASSERT_GT(vbar.maximum(), 10 * vbar.singleStep());
        ASSERT_GT(hbar.maximum(), hbar.singleStep());
        // The keys go to the field, not to the viewer. Left, Right, Home and End normally move the
        // cursor in a line edit, so the field has to pass them on.
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(f.NumEdit1, k, m);
        };

        key(Qt::Key_PageDown);
        // Page Down moves ten single steps; the expected distance does not depend on the scroll
        // bar's page step.
        EXPECT_EQ(vbar.value(), 10 * vbar.singleStep());
        key(Qt::Key_PageUp);
        EXPECT_EQ(vbar.value(), 0);
        key(Qt::Key_Down);
        EXPECT_EQ(vbar.value(), vbar.singleStep());
        key(Qt::Key_Up);
        EXPECT_EQ(vbar.value(), 0);
        key(Qt::Key_Right);
        EXPECT_EQ(hbar.value(), hbar.singleStep());
        key(Qt::Key_Left);
        EXPECT_EQ(hbar.value(), 0);

        // At the top of the first page there is nothing before.
        key(Qt::Key_PageUp);
        expectPage(f, 1);
        key(Qt::Key_End);
        EXPECT_TRUE(v.atBottom());
        expectPage(f, 1);
        // At the bottom, Page Down shows the next page from its top...
        key(Qt::Key_PageDown);
        expectPage(f, 2);
        EXPECT_TRUE(v.atTop());
        // ... and at the top Page Up shows the previous one from its bottom.
        key(Qt::Key_PageUp);
        expectPage(f, 1);
        EXPECT_TRUE(v.atBottom());
        key(Qt::Key_Home);
        EXPECT_TRUE(v.atTop());

        key(Qt::Key_End, Qt::ControlModifier);
        expectPage(f, 3);
        // Ctrl+End is checked only for reaching the last page, so a plain End makes sure of the
        // bottom before Page Down is tried there.
        key(Qt::Key_End);
        key(Qt::Key_PageDown);
        // Page Down at the bottom of the last page stays there.
        expectPage(f, 3);
        EXPECT_TRUE(v.atBottom());
        key(Qt::Key_Home, Qt::ControlModifier);
        expectPage(f, 1);
        EXPECT_TRUE(v.atTop());
        // The keys moved the view, never the text of the field.
        EXPECT_EQ(f.NumEdit1->text(), "1");
    });
}

// The temporary directory is removed with the fixture, along with the PDF files printed into it.
class PreviewPrintTest : public PreviewTest {
protected:
    QTemporaryDir dir_;
};

TEST_F(PreviewPrintTest, PrintsThroughThePrintDialog) {
    struct Case {
        const char* how;
        std::function<void(TF_Preview&)> start;
        bool accept;
    };
    const Case cases[] = {
        {"button", [](TF_Preview& f) { QTest::mouseClick(f.B_Imprime, Qt::LeftButton); }, true},
        {"Ctrl+P", [](TF_Preview& f) { QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier); }, true},
        {"cancelled", [](TF_Preview& f) { f.B_Imprime->click(); }, false},
    };
    ASSERT_TRUE(dir_.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The replacement is made on the file name alone, before the directory is added, so
        // "Ctrl+P" becomes Ctrl_P.pdf. A separate name for each case keeps an earlier file from
        // satisfying the existence check.
        const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(c.how).replace('+', '_'));
        show([&](TF_Preview& f) {
            // This second handler is registered while the preview's own is still running, and
            // before c.start(), which opens the print dialog on top of the preview.
            modal_.expect([&](QDialog& d) {
                auto* dialog = qobject_cast<QPrintDialog*>(&d);
                // ASSERT macros return without a value and cannot be used in a lambda that returns
                // int, so the null case is checked and left by hand.
                EXPECT_NE(dialog, nullptr);
                if (!dialog) return int(QDialog::Rejected);
                EXPECT_EQ(dialog->minPage(), 1);
                EXPECT_EQ(dialog->maxPage(), 3);
                // Output is sent to a PDF file before the dialog is accepted, so the test needs no
                // real printer.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(path);
                return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
            });
            c.start(f);
            // The preview stays open on its page.
            EXPECT_TRUE(f.isVisible());
            expectPage(f, 1);
        });
        // This works both ways: a cancelled dialog must leave no file behind.
        ASSERT_EQ(QFile::exists(path), c.accept);
        if (c.accept) {
            QProcess info;
            // pdfinfo is an external program that must be on the path; if it cannot start,
            // waitForFinished() returns false and the test fails.
            info.start("pdfinfo", {path});
            ASSERT_TRUE(info.waitForFinished(60000));
            // The newline in the pattern ends the number, so a count such as 30 does not match.
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QRegularExpression("Pages:\\s+3\\n")));
        }
    }
}

TEST_F(PreviewTest, SairEscAndTheMenuCloseTheWindow) {
    const std::pair<const char*, std::function<void(TF_Preview&)>> ways[] = {
        {"&Sair", [](TF_Preview& f) { QTest::mouseClick(f.B_Sair, Qt::LeftButton); }},
        {"Esc", [](TF_Preview& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"menu", [](TF_Preview& f) { f.Sair1->trigger(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // Each way of closing needs a window that is still open, hence a new preview for each
        // pass.
        show([&](TF_Preview& f) {
            ASSERT_TRUE(f.isVisible());
            close(f);
            // Closing only hides the dialog; the object belongs to show() and can still be queried
            // here.
            EXPECT_FALSE(f.isVisible());
        });
    }
}

} // namespace
