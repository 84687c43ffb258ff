// The tare dialog: the confirmation question, the value handed back, and "Limpar Conteúdo".
#include "program_dialogs/tare_dialog.h"
#include "tests/program_dialogs/screenshot.h"
#include "tests/support/scripted_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pcp;
namespace ui = platform::ui;

namespace {

// The two tests that press B_Confirmar share this text, and ScriptedMessages is given it in full,
// so a change of wording in the dialog has to be made here too.
const QString kQuestion = QString::fromUtf8("Atenção! Esta operação irá alterar a tara da caixa de todos os "
                                            "registros selecionados! Deseja continuar?");

// The inner block is part of the test: the global pointer must name the dialog while it lives and
// be null once the block has destroyed it.
TEST(TareDialog, CaptionsAndGlobal) {
    {
        TF_ProgramacaoOrdemProducaoDetalheTara d;
        EXPECT_EQ(F_ProgramacaoOrdemProducaoDetalheTara, &d);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Detalhes Programação de Produção - Tara"));
        EXPECT_EQ(d.B_Confirmar->text(), "C&onfirmar");
        EXPECT_EQ(d.B_Confirmar->toolTip(), QString::fromUtf8("Confirmar Alteração Tara"));
        EXPECT_EQ(d.B_Sair->text(), "&Cancelar");
        EXPECT_EQ(d.B_Sair->toolTip(), QString::fromUtf8("Cancelar Alteração Tara"));
        EXPECT_EQ(d.ckbLimparConteudo->text(), QString::fromUtf8("Limpar Conteúdo"));
        EXPECT_LT(d.B_Confirmar->x(), d.B_Sair->x()) << "C&onfirmar comes first";
    }
    EXPECT_EQ(F_ProgramacaoOrdemProducaoDetalheTara, nullptr);
}

// One answer to the question and what it should do to the dialog; closes is true when the answer
// ends it.
struct ConfirmCase {
    const char* name;
    int answer;
    bool closes;
};

class TareConfirm : public ::testing::TestWithParam<ConfirmCase> {};

// The modal script runs inside execModal, types a tare with a decimal comma and presses the
// button, which brings up the scripted question. "1250,5" must come back as 1250.5 under either
// answer.
TEST_P(TareConfirm, AsksTheQuestionAndOnlyOkEndsTheDialog) {
    const ConfirmCase c = GetParam();
    test::ScriptedMessages messages;
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheTara d;
    messages.expect(ui::MessageKind::Confirmation, kQuestion, c.answer);
    modal.expect([&](QDialog&) {
        // Qt gives keyboard focus within the active window, so the dialog is activated before the
        // field asks for focus.
        QApplication::setActiveWindow(&d);
        d.edtTara->setFocus();
        QTest::keyClicks(d.edtTara, "1250,5");
        d.B_Confirmar->click();
        EXPECT_EQ(d.isVisible(), !c.closes);
        // After a refused question nothing has ended the dialog, so its result is still 0; that is
        // why the check after execModal expects 0 and not mrCancel.
        return d.result();
    });
    const int result = ui::execModal(d);
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(result, c.closes ? TFilter5::mrOk : 0);
    // Refusing the question does not discard the typed tare, so both cases expect a value.
    ASSERT_TRUE(d.Tara().has_value());
    EXPECT_DOUBLE_EQ(*d.Tara(), 1250.5);
    EXPECT_FALSE(d.ckbLimparConteudo->isChecked());
}

// The name of each case becomes the end of its test name, so names must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, TareConfirm,
                         ::testing::Values(ConfirmCase{"Ok", ui::mrOk, true},
                                           ConfirmCase{"Cancel", ui::mrCancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TareDialog, ValueShownWithThousandsAndThreeDecimalsAfterLeavingTheField) {
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheTara d;
    modal.expect([&](QDialog&) {
        QApplication::setActiveWindow(&d);
        d.edtTara->setFocus();
        QTest::keyClicks(d.edtTara, "1234,5");
        // Moving the focus to the check box makes the field lose it, and that is when the text is
        // rewritten: "1234,5" becomes "1.234,500".
        d.ckbLimparConteudo->setFocus();
        EXPECT_EQ(d.edtTara->text(), "1.234,500");
        test::screenshot(d, "tare_dialog.png");
        d.B_Sair->click();
        return d.result();
    });
    EXPECT_EQ(ui::execModal(d), TFilter5::mrCancel);
    // Leaving by B_Sair still keeps the typed number. With value_or(-1) a missing tare shows up as
    // a failed comparison instead of reading an empty optional.
    EXPECT_DOUBLE_EQ(d.Tara().value_or(-1), 1234.5);
}

TEST(TareDialog, ClearEmptiesAndLocksTheFieldAndUncheckingUnlocksIt) {
    test::ScriptedMessages messages;
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheTara d;
    // Both colours are taken before the box is touched, as references for the unlocked field
    // (Base) and the locked one (Button).
    const QColor window = d.palette().color(QPalette::Base);
    const QColor buttonFace = d.palette().color(QPalette::Button);
    messages.expect(ui::MessageKind::Confirmation, kQuestion, ui::mrOk);
    modal.expect([&](QDialog&) {
        EXPECT_FALSE(d.edtTara->isReadOnly());
        // A value is put in first, so that the empty text after the click proves it was cleared.
        d.setTara(0.75);
        QTest::mouseClick(d.ckbLimparConteudo, Qt::LeftButton);
        EXPECT_TRUE(d.ckbLimparConteudo->isChecked());
        EXPECT_EQ(d.edtTara->text(), "");
        EXPECT_TRUE(d.edtTara->isReadOnly());
        EXPECT_EQ(d.edtTara->palette().color(QPalette::Base), buttonFace);
        // keyClicks sends the key straight to the field, so it is the read-only state that has to
        // turn it away.
        QTest::keyClicks(d.edtTara, "9");
        EXPECT_EQ(d.edtTara->text(), "") << "locked";

        QTest::mouseClick(d.ckbLimparConteudo, Qt::LeftButton);
        EXPECT_FALSE(d.edtTara->isReadOnly());
        EXPECT_EQ(d.edtTara->palette().color(QPalette::Base), window);

        // Ticked again, since the previous click unticked it and the dialog must be confirmed with
        // the box on.
        QTest::mouseClick(d.ckbLimparConteudo, Qt::LeftButton);
        d.B_Confirmar->click();
        return d.result();
    });
    EXPECT_EQ(ui::execModal(d), TFilter5::mrOk);
    EXPECT_TRUE(d.ckbLimparConteudo->isChecked());
    EXPECT_FALSE(d.Tara().has_value()) << "the caller stores no tare";
}

TEST(TareDialog, ShowingAgainStartsUncheckedAndEditable) {
    test::ScriptedModal modal;
    TF_ProgramacaoOrdemProducaoDetalheTara d;
    // The first showing goes through show(), outside the modal script, and leaves the box ticked;
    // execModal below is the second showing, which must start afresh.
    d.show();
    d.ckbLimparConteudo->click();
    d.hide();
    modal.expect([&](QDialog&) {
        EXPECT_FALSE(d.ckbLimparConteudo->isChecked());
        EXPECT_FALSE(d.edtTara->isReadOnly());
        return 0;
    });
    ui::execModal(d);
}

} // namespace
