#include "platform/i18n/language_dispatcher.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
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

// What a date picker's calendar shows: the month's name and the weekday heading its first column.
struct CalendarFace {
    std::string month;
    std::string firstColumn;
    Qt::DayOfWeek firstDay;
    bool operator==(const CalendarFace&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CalendarFace& f) {
    return os << f.month << " / " << f.firstColumn << " / day " << int(f.firstDay);
}

CalendarFace faceOf(QCalendarWidget* calendar) {
    calendar->setSelectedDate(QDate(2026, 1, 15));
    const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    const auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // Row 0 holds the weekday names, after the week numbers' column where it is shown.
    const int first = calendar->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers ? 1 : 0;
    const QAbstractItemModel* model = view->model();
    return {month->text().toStdString(), model->data(model->index(0, first)).toString().toStdString(),
            calendar->firstDayOfWeek()};
}

struct LocaleCase {
    int language;
    const char* locale;
    CalendarFace face;
};

// The date picker of each language as the planner shows its weeks: Brazil's and the United
// States' from Sunday, Spain's from Monday.
const LocaleCase kLocales[] = {
    {2, "es_ES", {"enero", "lun", Qt::Monday}},
    {3, "en_US", {"January", "Sun", Qt::Sunday}},
    {1, "pt_BR", {"janeiro", "dom.", Qt::Sunday}},
};

TEST(LanguageDispatcher, EachLanguageSetsItsLocaleOnOpenAndNewDatePickers) {
    QWidget screen; // open before the library chose any language
    auto* picker = new QDateEdit(&screen);
    picker->setCalendarPopup(true);
    auto* ownLocale = new QCalendarWidget(&screen);
    ownLocale->setLocale(QLocale(QLocale::German, QLocale::Germany)); // a choice of its own stays
    screen.show();

    LanguageDispatcher dispatcher; // Portuguese from its creation
    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR");
    EXPECT_EQ(faceOf(picker->calendarWidget()), kLocales[2].face);

    for (const LocaleCase& c : kLocales) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(QLocale().name().toStdString(), c.locale) << c.language;
        EXPECT_EQ(picker->locale().name().toStdString(), c.locale) << c.language;
        EXPECT_EQ(faceOf(picker->calendarWidget()), c.face) << "open picker, language " << c.language;
        QDateEdit fresh;
        fresh.setCalendarPopup(true);
        EXPECT_EQ(faceOf(fresh.calendarWidget()), c.face) << "new picker, language " << c.language;
        EXPECT_EQ(ownLocale->locale().name().toStdString(), "de_DE") << c.language;
    }
}

// Texts Qt draws itself, from its own catalogues.
struct QtTexts {
    std::string cancel;
    std::string save;
    std::string undo; // first entry of a text field's context menu
    bool operator==(const QtTexts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const QtTexts& t) {
    return os << t.cancel << " / " << t.save << " / " << t.undo;
}

QtTexts qtTextsOf(QDialogButtonBox& buttons, QLineEdit& field) {
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    return {buttons.button(QDialogButtonBox::Cancel)->text().toStdString(),
            buttons.button(QDialogButtonBox::Save)->text().toStdString(),
            menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0).toStdString()};
}

TEST(LanguageDispatcher, QtsOwnTextsComeInTheChosenLanguage) {
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QLineEdit field;
    const QtTexts english = qtTextsOf(buttons, field);
    ASSERT_EQ(english, (QtTexts{"Cancel", "Save", "&Undo"}));

    const QtTexts portuguese{"Cancelar", "Salvar", "&Desfazer"};
    const QtTexts spanish{"Cancelar", "Guardar", "&Deshacer"};
    {
        LanguageDispatcher dispatcher;
        EXPECT_EQ(qtTextsOf(buttons, field), portuguese) << "at creation";
        struct Case {
            int language;
            const QtTexts& texts;
        };
        for (const Case& c : {Case{2, spanish}, Case{3, english}, Case{1, portuguese}, Case{2, spanish}}) {
            dispatcher.setActiveLanguage(c.language);
            EXPECT_EQ(qtTextsOf(buttons, field), c.texts) << c.language;
        }
    }
    // Gone with the dispatcher: Qt's texts and the locale are as it found them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(qtTextsOf(buttons, field), english);
}

TEST(LanguageDispatcher, DestroyingItGivesTheDefaultLocaleBack) {
    const QLocale before;
    QWidget screen;
    {
        LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(2);
        ASSERT_EQ(screen.locale().name().toStdString(), "es_ES");
    }
    EXPECT_EQ(QLocale(), before);
    EXPECT_EQ(screen.locale(), before);
}

} // namespace

#include "language_dispatcher_test.moc"
