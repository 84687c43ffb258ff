// The end-date dialog: "&Ok" (also through Esc) confirms only a date; "&Cancelar" confirms
// nothing.
#include "program_dialogs/end_date_dialog.h"
#include "tests/program_dialogs/screenshot.h"
#include "tests/support/scripted_ui.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pcp;
namespace ui = platform::ui;

namespace {

// Compared in full with the message the dialog shows, so a change to the dialog's wording must be
// repeated here.
const QString kNoDate =
    QString::fromUtf8("É Necessário Informar uma Data de Encerramento para a Ordem de Produção!");

TEST(EndDateDialog, CaptionsAndGlobal) {
    {
        // The inner block limits the dialog's lifetime, so the global pointer can be checked both
        // while the dialog exists and after it is destroyed.
        TF_ProgramacaoOrdemProducaoDetalheEncerramento d;
        EXPECT_EQ(F_ProgramacaoOrdemProducaoDetalheEncerramento, &d);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ordem Produção Data Encerramento"));
        EXPECT_EQ(d.B_Sair->text(), "&Ok");
        EXPECT_EQ(d.B_Sair->toolTip(), "Ok");
        EXPECT_EQ(d.b_cancelar->text(), "&Cancelar");
        EXPECT_EQ(d.b_cancelar->toolTip(), "Cancelar");
        EXPECT_EQ(d.Label1->text(), "Data Encerramento");
        EXPECT_EQ(d.Label2->text(), QString::fromUtf8("* Data última movimentação de produção desta O.P."));
    }
    // The destructor has run at the brace above and must have cleared the global, otherwise later
    // callers would see a pointer to a dead dialog.
    EXPECT_EQ(F_ProgramacaoOrdemProducaoDetalheEncerramento, nullptr);
}

enum class Press { OkButton, Esc };

struct OkCase {
    // Becomes the test's name suffix, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    Press press;
    QDate date; // invalid: the field left empty
};

class EndDateOk : public ::testing::TestWithParam<OkCase> {};

// Esc clicks "&Sair", which here is "&Ok": the same check as the button.
TEST_P(EndDateOk, ConfirmsADateAndWarnsWithoutOne) {
    const OkCase c = GetParam();
    const bool hasDate = c.date.isValid();
    test::ScriptedMessages messages;
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheEncerramento d;
    d.setDataEncerramento(c.date);
    d.vConfirma = true; // whatever a previous showing left
    // Registered before the dialog runs, because the warning comes up inside execModal.
    if (!hasDate) messages.expect(ui::MessageKind::Warning, kNoDate);
    // Only stored here; it runs once execModal below has shown the dialog, and it plays the user.
    modal.expect([&](QDialog&) {
        // Qt gives a widget keyboard focus only in the active window, so the window is activated
        // before setFocus.
        QApplication::setActiveWindow(&d);
        d.edtDataEncerramento->setFocus();
        // The flag was set to true before the showing, so false here can only come from the
        // showing itself.
        EXPECT_FALSE(d.vConfirma) << "FormShow clears it";
        if (c.press == Press::Esc)
            QTest::keyClick(d.edtDataEncerramento, Qt::Key_Escape);
        else
            d.B_Sair->click();
        EXPECT_EQ(d.isVisible(), !hasDate) << "without a date the dialog stays open";
        if (hasDate) return d.result();
        // Second half of the cases without a date: the first press warned and left the dialog
        // open, so a date is filled in and the same dialog is confirmed with the button, even when
        // the first press was Esc.
        d.setDataEncerramento(QDate(2026, 3, 14));
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ui::execModal(d);
    EXPECT_TRUE(messages.allAnswered());
    // The second press, with 14 March filled in, must add no warning, so the count stays at one.
    EXPECT_EQ(messages.shown().size(), hasDate ? 0u : 1u);
    EXPECT_TRUE(d.vConfirma);
    EXPECT_EQ(d.DataEncerramento(), hasDate ? c.date : QDate(2026, 3, 14));
}

// Both ways of confirming are crossed with a filled and an empty field; QDate() is invalid, which
// makes hasDate false.
INSTANTIATE_TEST_SUITE_P(Cases, EndDateOk,
                         ::testing::Values(OkCase{"OkWithDate", Press::OkButton, QDate(2026, 2, 27)},
                                           OkCase{"OkWithoutDate", Press::OkButton, QDate()},
                                           OkCase{"EscWithDate", Press::Esc, QDate(2026, 2, 27)},
                                           OkCase{"EscWithoutDate", Press::Esc, QDate()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndDateDialog, CancelConfirmsNothing) {
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheEncerramento d;
    d.setDataEncerramento(QDate(2026, 2, 27));
    d.edtDataEncerramento->setEnabled(false); // the caller may fix the date
    modal.expect([&](QDialog&) {
        test::screenshot(d, "end_date_dialog.png");
        d.b_cancelar->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    ui::execModal(d);
    EXPECT_FALSE(d.vConfirma);
    // Cancelling leaves the date in the field, so a caller has to read vConfirma and not the date
    // to know whether the user confirmed.
    EXPECT_EQ(d.DataEncerramento(), QDate(2026, 2, 27));
}

TEST(EndDateDialog, AnEmptyFieldShowsNoText) {
    TF_ProgramacaoOrdemProducaoDetalheEncerramento d;
    d.setDataEncerramento(QDate());
    // Trimmed so that blanks in the field count as empty; what matters is that no date is visible.
    EXPECT_EQ(d.edtDataEncerramento->text().trimmed(), "");
    EXPECT_FALSE(d.DataEncerramento().isValid());
    // A date set after an empty one must show again, day first: 5 January 2026 reads 05/01/2026.
    d.setDataEncerramento(QDate(2026, 1, 5));
    EXPECT_EQ(d.edtDataEncerramento->text(), "05/01/2026");
}

} // namespace
