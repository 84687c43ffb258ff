// The shared frame of the base screens: its parts, the tool bar buttons with their access
// keys, and the context menu items that only click their buttons.
#include "platform/ui/command_icons.h"
#include "platform/ui/form_frame.h"
#include "tests/platform/ui/controls_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::ui;
using pcp::test::showActive;

namespace {

TEST(FormFrame, BuildsThePanelAndPlacesButtonsLeftToRight) {
    // Both button sizes go through the same checks, so positions are computed from the size and
    // not written as pixels.
    for (const QSize size : {FormFrame::kButtonSize, FormFrame::kFilterButtonSize}) {
        SCOPED_TRACE(size.width());
        QDialog form;
        auto* content = new QLineEdit;
        auto* frame = new FormFrame(&form, size);
        // A new QDialog has no layout. The frame sets one up when it is built, so it has to exist
        // before the content can be added below it.
        form.layout()->addWidget(content);
        EXPECT_EQ(form.findChild<QWidget*>("Panel_ToolBar"), frame);
        EXPECT_EQ(frame->topStrip()->objectName(), "Panel_TopToolBar");
        EXPECT_EQ(frame->toolBar()->objectName(), "ToolBar1");
        EXPECT_EQ(frame->bevel()->objectName(), "Bevel_Panel");
        EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(frame->topStrip()->palette().color(QPalette::Window), QColor(Qt::white));

        const QIcon picture = commandIcon(Command::New);
        QToolButton* novo = frame->addButton("B_Novo", "&Novo", "Cria um novo registro", picture);
        QToolButton* altera =
            frame->addButton("B_Altera", "&Altera", "Altera o registro corrente", picture, 7);
        QToolButton* sair = frame->addButton("B_Sair", "&Sair", "Fechar a janela");
        form.resize(600, 300);
        // Geometry is settled only once the form is shown, so the checks on positions and sizes
        // have to come after this.
        showActive(form);

        EXPECT_LT(frame->geometry().bottom(), content->geometry().top()) << "the frame is on top";
        const QList<QToolButton*> expected{novo, altera, sair};
        EXPECT_EQ(frame->buttons(), expected);
        for (int i = 0; i < expected.size(); ++i) {
            QToolButton* b = expected[i];
            EXPECT_EQ(b->parentWidget(), frame->toolBar());
            EXPECT_EQ(b->width(), size.width());
            EXPECT_EQ(b->size(), frame->buttonSize());
            // The buttons stand edge to edge from the left border of the tool bar: for a width w
            // they start at 0, w and 2w. These short captions do not widen them.
            EXPECT_EQ(b->x(), i * size.width()) << b->objectName().toStdString();
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            EXPECT_TRUE(b->autoRaise());
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "pressing it leaves the focus in the edit";
        }
        EXPECT_EQ(altera->toolTip(), "Altera o registro corrente");
        // A button added without a tag gets its position, 0 for the first and 2 for the third. The
        // 7 given to the second is kept and does not shift the numbering after it.
        EXPECT_EQ(novo->property("tag").toInt(), 0);
        EXPECT_EQ(altera->property("tag").toInt(), 7);
        EXPECT_EQ(sair->property("tag").toInt(), 2);

        // Hiding a button closes its gap; showing it again puts it back in its place.
        altera->hide();
        // The positions are read straight after hide() and show(), with no event processing
        // between, so the tool bar has to be laid out at once.
        EXPECT_EQ(sair->x(), size.width());
        altera->show();
        EXPECT_EQ(altera->x(), size.width());
        EXPECT_EQ(sair->x(), 2 * size.width());
    }
}

// A picture of a legible size and one line of caption fit in every button in the font in use;
// a caption wider than the button widens it rather than being cut.
TEST(FormFrame, ButtonsHoldALegiblePictureAndTheirWholeCaption) {
    // The size is what the frame is asked for and acts as a minimum; the font and the caption may
    // make the real button larger.
    struct Case {
        QSize size;
        int pointSize;
        const char* caption;
    };
    const Case cases[] = {
        {FormFrame::kButtonSize, 9, "&Novo"},
        {FormFrame::kFilterButtonSize, 9, "&OK"},
        {FormFrame::kButtonSize, 16, "&Sair"},
        {FormFrame::kButtonSize, 9, "&Inverter Seleção"},
        {FormFrame::kFilterButtonSize, 14, "Selecionar &Todos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " at " + std::to_string(c.pointSize) + "pt");
        QDialog form;
        QFont font = form.font();
        // The font is set on the form before the frame exists, so the buttons are created with it
        // and measured in it.
        font.setPointSize(c.pointSize);
        form.setFont(font);
        // The frame is a local with the form as its parent. Declared after the form, it is
        // destroyed first and takes itself off the parent; in the opposite order the form would
        // delete an object on the stack.
        FormFrame frame(&form, c.size);
        QToolButton* b = frame.addButton("B_Um", c.caption, QString(), commandIcon(Command::Exit));
        showActive(form);

        EXPECT_EQ(b->iconSize(), QSize(kCommandIconSide, kCommandIconSide));
        EXPECT_GE(kCommandIconSide, 24);
        // QIcon does not enlarge a picture beyond its source, so a picture too small for the
        // requested size would come back smaller here.
        const QSize picture = b->icon().actualSize(b->iconSize());
        EXPECT_EQ(picture, b->iconSize()) << "the picture is drawn at its full size";
        EXPECT_GE(b->height(), c.size.height());
        EXPECT_LE(b->sizeHint().height(), b->height()) << "picture and caption fit the height";
        // The ampersand only marks the access key and is not drawn, so "&Sair" is measured as
        // "Sair".
        const QString caption = QString::fromUtf8(c.caption).remove(u'&');
        EXPECT_GE(b->width(), std::max(c.size.width(), b->fontMetrics().horizontalAdvance(caption)));
        // The size hint also counts the margins of the style around the caption, so this asks for
        // more than the text width checked above.
        EXPECT_LE(b->sizeHint().width(), b->width()) << "the caption is not cut";
        EXPECT_GE(frame.toolBar()->height(), b->height());
    }
}

// Every command has its own picture, at both sizes the library carries.
TEST(CommandIcons, EveryCommandHasItsOwnPicture) {
    // The list is generated from the same .def file that names the pictures, so a command added
    // there is tested without touching this code.
    const Command commands[] = {
#define COMMAND_ICON(command, file) Command::command,
#include "platform/ui/command_icons.def"
#undef COMMAND_ICON
    };
    // Collects the names seen so far; a name met a second time means two commands share one
    // picture.
    QSet<QString> names;
    for (const Command command : commands) {
        const QString name = commandIconName(command);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name)) << "two commands would look alike";
        names.insert(name);
        const QIcon icon = commandIcon(command);
        ASSERT_FALSE(icon.isNull());
        // Both sizes have to be in the icon itself, since a pixmap scaled down from the larger one
        // would hide a missing small one.
        for (const int side : {24, 48}) {
            EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
            // Something is drawn: not a transparent square.
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            // Counts pixels more than half opaque. Over a twentieth of the square must be drawn,
            // so with one image pixel per unit the count must exceed 28 of 576 at side 24 and 115
            // of 2304 at side 48.
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128;
            EXPECT_GT(opaque, side * side / 20) << side;
        }
    }
}

// The access key ("&" of the caption) clicks the button at once, and only while enabled.
TEST(FormFrame, AccessKeyClicksItsButton) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        QDialog form;
        FormFrame frame(&form);
        auto* edit = new QLineEdit(&form);
        form.layout()->addWidget(edit);
        QToolButton* novo = frame.addButton("B_Novo", "&Novo", "Cria um novo registro");
        QToolButton* grava = frame.addButton("B_Grava", "&Grava", "Gravar e fechar a tela");
        int novoClicks = 0, gravaClicks = 0;
        QObject::connect(novo, &QToolButton::clicked, [&] { ++novoClicks; });
        QObject::connect(grava, &QToolButton::clicked, [&] { ++gravaClicks; });
        novo->setEnabled(enabled);
        showActive(form);
        edit->setFocus();

        // The key is sent to the edit, as when a user is typing there, and has to reach the button
        // as a shortcut. The other button must stay unclicked and the edit must keep the focus.
        QTest::keyClick(edit, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(novoClicks, enabled ? 1 : 0);
        EXPECT_EQ(gravaClicks, 0);
        EXPECT_TRUE(edit->hasFocus());
    }
}

// Esc of "Sair1" closes the screen through "&Sair"; while that button is disabled Esc does
// nothing, and the QDialog does not close on Esc by itself either.
TEST(FormFrame, MenuItemsOnlyClickTheirButtons) {
    for (const bool sairEnabled : {true, false}) {
        SCOPED_TRACE(sairEnabled ? "enabled Sair" : "disabled Sair");
        QDialog form;
        FormFrame frame(&form);
        auto* edit = new QLineEdit(&form);
        form.layout()->addWidget(edit);
        QToolButton* sair = frame.addButton("B_Sair", "&Sair", "Fechar a tela");
        int closes = 0;
        // Closing only hides the form, which is a local of this test, so its visibility can still
        // be read afterwards.
        QObject::connect(sair, &QToolButton::clicked, &form, [&] {
            ++closes;
            form.close();
        });
        QMenu* menu = frame.addContextMenu("PopupMenu3");
        QAction* sair1 = frame.addMenuItem(menu, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape), sair);
        EXPECT_EQ(menu->actions(), QList<QAction*>{sair1});
        EXPECT_EQ(sair1->objectName(), "Sair1");
        EXPECT_EQ(sair1->shortcut(), QKeySequence(Qt::Key_Escape));

        // The button changes state after the item was made, so the item has to follow it later and
        // not just copy its state at creation.
        sair->setEnabled(sairEnabled);
        EXPECT_EQ(sair1->isEnabled(), sairEnabled) << "the item follows its button";
        showActive(form);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(closes, sairEnabled ? 1 : 0);
        // With the button disabled the form must still be visible, which also shows that the Esc
        // handling built into QDialog did not close it.
        EXPECT_EQ(form.isVisible(), !sairEnabled);
        // With the button enabled this adds a second click to the one from Esc, although the form
        // is already hidden. A disabled action ignores trigger(), so the count stays at 0.
        sair1->trigger();
        EXPECT_EQ(closes, sairEnabled ? 2 : 0) << "the item does nothing but click";
    }
}

TEST(FormFrame, MenuShortcutsWorkAnywhereInTheScreenAndFollowTheButtons) {
    QDialog form;
    FormFrame frame(&form);
    // The edit sits inside a panel and not directly on the form, so the shortcuts have to work
    // from a nested control.
    auto* panel = new QWidget;
    auto* edit = new QLineEdit(panel);
    form.layout()->addWidget(panel);
    QToolButton* novo = frame.addButton("B_Novo", "&Novo", "Cria um novo registro");
    QToolButton* exclui = frame.addButton("B_Exclui", "&Exclui", "Exclui o registro corrente");
    int novoClicks = 0, excluiClicks = 0;
    QObject::connect(novo, &QToolButton::clicked, [&] { ++novoClicks; });
    QObject::connect(exclui, &QToolButton::clicked, [&] { ++excluiClicks; });
    QMenu* menu = frame.addContextMenu("PopupMenu1");
    QAction* novo1 = frame.addMenuItem(menu, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert), novo);
    QAction* exclui1 =
        frame.addMenuItem(menu, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), exclui);
    showActive(form);
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Insert);
    // Ctrl+Delete is also an editing key of QLineEdit, deleting the word to the right. Here it
    // must click the button even though the edit has the focus.
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(novoClicks, 1);
    EXPECT_EQ(excluiClicks, 1);

    // A screen switches buttons only; the items go along, and so do their shortcuts.
    exclui->setEnabled(false);
    EXPECT_FALSE(exclui1->isEnabled());
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(excluiClicks, 1);
    exclui->setEnabled(true);
    EXPECT_TRUE(exclui1->isEnabled());
    // Disabling the whole screen and enabling it again leaves the items as their buttons.
    form.setEnabled(false);
    // The button was not switched off itself; it is disabled because its form is. The item has to
    // follow this effective state and come back when the form is enabled again.
    EXPECT_FALSE(novo1->isEnabled());
    form.setEnabled(true);
    EXPECT_TRUE(novo1->isEnabled());
    novo1->trigger();
    // One click came from Insert and one from trigger(); disabling and enabling the form must not
    // click anything.
    EXPECT_EQ(novoClicks, 2);
}

} // namespace
