#pragma once
// Selects the language of every screen: its texts, its locale and Qt's own texts. Portuguese
// is the source language of every tr() text, so choosing it removes our translators; Spanish
// and English install the translators compiled from the registered sources (.qm files embedded
// by pcp_add_translations). Each language also sets the default locale (month and day names,
// first day of the week of the date pickers) and loads Qt's catalogue of that language for the
// texts Qt draws itself (context menus, file dialogs, standard buttons). Qt then sends
// QEvent::LanguageChange to every widget, and each screen's changeEvent re-applies its texts;
// a text with no translation stays in Portuguese.
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace platform::i18n {

// Language indexes as the host passes them ("LANGUAGE" parameter).
enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

class LanguageDispatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int kLanguageCount = 3;

    // Applies Portuguese, the active language at creation: its locale and Qt's catalogue.
    explicit LanguageDispatcher(QObject* parent = nullptr);
    // Removes its translators and gives the default locale back as it found it.
    ~LanguageDispatcher() override;

    // "Portuguese", "Spanish", "English" for 1..3; empty for any other index.
    static QString languageName(int index);
    // Suffix of the .qm files of a language: "pt", "es", "en"; empty for any other index.
    static QString languageCode(int index);
    // Where pcp_add_translations embeds a .ts file named <baseName>_<code>.ts.
    static QString embeddedSource(const QString& baseName);
    // The locale of a language: Portuguese (Brazil), Spanish (Spain), English (United States);
    // Portuguese for any other index.
    static QLocale locale(int index);

    int activeLanguage() const { return active_; }
    // Any index other than 2 or 3 selects Portuguese. When the call returns, every widget has
    // handled its LanguageChange; languageChanged is emitted only when the language changed.
    void setActiveLanguage(int index);

    // Registers "<pathPrefix>_<code>.qm" files (e.g. embeddedSource("pcp") for
    // ":/i18n/pcp_es.qm"). A language without its file keeps that source's texts in Portuguese.
    // When two sources translate the same text, the one registered last wins.
    void addTranslationSource(const QString& pathPrefix);
    QStringList translationSources() const { return sources_; }

signals:
    void languageChanged(int index);

private:
    void applyActiveLanguage();
    void installQtCatalogue();
    void installTranslator(const QString& pathPrefix);
    void removeTranslators();
    static void applyDefaultLocale(const QLocale& locale);
    static void deliverLanguageChange();

    int active_ = Portuguese;
    QLocale previousLocale_;
    QStringList sources_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace platform::i18n
