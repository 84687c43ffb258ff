#include "platform/i18n/language_dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::i18n::LanguageDispatcher;

namespace {

// The .qm files of this suite, embedded by pcp_add_translations.
const QString kBase = LanguageDispatcher::embeddedSource(QStringLiteral("dispatcher_test"));
const QString kExtra = LanguageDispatcher::embeddedSource(QStringLiteral("dispatcher_extra"));

class CountingLabel : public QLabel {
public:
    using QLabel::QLabel;
    int languageChanges = 0;

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) ++languageChanges;
        QLabel::changeEvent(e);
    }
};

} // namespace

// A screen as the library builds them: texts applied in retranslateUi, again on LanguageChange.
class ScreenStub : public QWidget {
    Q_OBJECT
public:
    ScreenStub() {
        auto* layout = new QVBoxLayout(this);
        for (auto** label : {&caption, &order, &closing, &note}) {
            *label = new CountingLabel(this);
            layout->addWidget(*label);
        }
        retranslateUi();
    }
    void retranslateUi() {
        caption->setText(tr("Programação da produção"));
        order->setText(tr("Ordem de produção"));
        closing->setText(tr("Fechar programação"));
        note->setText(tr("Observação"));
    }
    std::vector<std::string> texts() const {
        return {caption->text().toStdString(), order->text().toStdString(), closing->text().toStdString(),
                note->text().toStdString()};
    }

    CountingLabel* caption = nullptr;
    CountingLabel* order = nullptr;
    CountingLabel* closing = nullptr;
    CountingLabel* note = nullptr;
    int languageChanges = 0;

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) {
            ++languageChanges;
            retranslateUi();
        }
        QWidget::changeEvent(e);
    }
};

namespace {

const std::vector<std::string> kPortuguese = {"Programação da produção", "Ordem de produção",
                                              "Fechar programação", "Observação"};
// Only the caption is translated and finished; the order has no entry, the closing text is
// unfinished and the note's translation is empty: those three stay Portuguese.
const std::vector<std::string> kEnglish = {"Production programming", "Ordem de produção",
                                           "Fechar programação", "Observação"};
// The note's translation is unfinished and empty.
const std::vector<std::string> kSpanish = {"Programación de la producción", "Orden de producción",
                                           "Cerrar programación", "Observação"};

TEST(LanguageDispatcher, StartsInPortugueseWithTheThreeLanguagesInOrder) {
    LanguageDispatcher dispatcher;
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    struct Case {
        int index;
        const char* name;
        const char* code;
    };
    for (const Case& c : {Case{1, "Portuguese", "pt"}, Case{2, "Spanish", "es"}, Case{3, "English", "en"},
                          Case{0, "", ""}, Case{4, "", ""}, Case{-1, "", ""}}) {
        EXPECT_EQ(LanguageDispatcher::languageName(c.index).toStdString(), c.name) << c.index;
        EXPECT_EQ(LanguageDispatcher::languageCode(c.index).toStdString(), c.code) << c.index;
    }
}

TEST(LanguageDispatcher, SwitchesEveryTextAndFallsBackToPortuguesePerText) {
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(kBase);
    ScreenStub screen;
    screen.show();
    ASSERT_EQ(screen.texts(), kPortuguese);

    struct Step {
        int requested;
        int active;
        const std::vector<std::string>& texts;
    };
    const Step steps[] = {
        {3, 3, kEnglish},     // from Portuguese
        {2, 2, kSpanish},     // straight from English
        {1, 1, kPortuguese},  // back to the source texts
        {3, 3, kEnglish},     // again, after a round trip
        {0, 1, kPortuguese},  // below the range
        {2, 2, kSpanish},     // from Portuguese
        {4, 1, kPortuguese},  // above the range, from Spanish
        {3, 3, kEnglish},     // from Portuguese
        {-1, 1, kPortuguese}, // negative, from English
    };
    int from = 1;
    for (const Step& s : steps) {
        dispatcher.setActiveLanguage(s.requested);
        EXPECT_EQ(dispatcher.activeLanguage(), s.active) << from << " -> " << s.requested;
        EXPECT_EQ(screen.texts(), s.texts) << from << " -> " << s.requested;
        from = s.active;
    }
}

TEST(LanguageDispatcher, EveryWidgetHandlesOneLanguageChangePerSwitchBeforeTheCallReturns) {
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(kBase);
    dispatcher.addTranslationSource(kExtra); // two translators replaced in one switch
    ScreenStub shown;
    shown.show();
    ScreenStub hidden; // a screen not on view yet is retranslated too
    const auto counts = [&] {
        return std::vector<int>{shown.languageChanges, shown.caption->languageChanges, hidden.languageChanges,
                                hidden.note->languageChanges};
    };

    struct Case {
        int requested;
        int expectedEach;
    };
    // Choosing the active language again changes nothing.
    for (const Case& c : {Case{3, 1}, Case{2, 2}, Case{2, 2}, Case{1, 3}, Case{1, 3}, Case{9, 3}}) {
        dispatcher.setActiveLanguage(c.requested);
        EXPECT_EQ(counts(), std::vector<int>(4, c.expectedEach)) << "after " << c.requested;
    }
}

TEST(LanguageDispatcher, SignalsTheNewLanguageOnlyWhenItChangesAfterScreensAreRetranslated) {
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(kBase);
    ScreenStub screen;
    std::vector<int> signalled;
    std::vector<std::string> captionsSeen;
    QObject::connect(&dispatcher, &LanguageDispatcher::languageChanged, [&](int index) {
        signalled.push_back(index);
        captionsSeen.push_back(screen.caption->text().toStdString());
    });

    for (int index : {3, 3, 2, 7, 1, 1})
        dispatcher.setActiveLanguage(index);

    EXPECT_EQ(signalled, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(captionsSeen, (std::vector<std::string>{kEnglish[0], kSpanish[0], kPortuguese[0]}));
}

TEST(LanguageDispatcher, ASourceAddedLaterAppliesAtOnceAndWinsWhereItTranslates) {
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(kBase);
    ScreenStub screen;
    dispatcher.setActiveLanguage(2);
    ASSERT_EQ(screen.texts(), kSpanish);

    dispatcher.addTranslationSource(kExtra);
    auto expected = kSpanish;
    expected[1] = "Orden de fabricación";
    EXPECT_EQ(screen.texts(), expected);

    // The extra source has no English file: its texts simply stay with the other sources.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(screen.texts(), kEnglish);
    EXPECT_EQ(dispatcher.translationSources(), (QStringList{kBase, kExtra}));
}

TEST(LanguageDispatcher, DestroyingItTakesItsTranslatorsAway) {
    const auto translated = [] {
        return QCoreApplication::translate("ScreenStub", "Programação da produção").toStdString();
    };
    {
        LanguageDispatcher dispatcher;
        dispatcher.addTranslationSource(kBase);
        dispatcher.setActiveLanguage(3);
        ASSERT_EQ(translated(), kEnglish[0]);
    }
    EXPECT_EQ(translated(), kPortuguese[0]);
}

} // namespace

#include "language_dispatcher_test.moc"
