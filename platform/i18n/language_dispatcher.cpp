#include "platform/i18n/language_dispatcher.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace platform::i18n {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent), previousLocale_(QLocale()) {
    applyActiveLanguage();
    deliverLanguageChange();
}

LanguageDispatcher::~LanguageDispatcher() {
    // Leave no dangling translator installed in the application behind us.
    removeTranslators();
    applyDefaultLocale(previousLocale_);
}

QString LanguageDispatcher::languageName(int index) {
    switch (index) {
    case Portuguese:
        return QStringLiteral("Portuguese");
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    default:
        return {};
    }
}

QString LanguageDispatcher::languageCode(int index) {
    switch (index) {
    case Portuguese:
        return QStringLiteral("pt");
    case Spanish:
        return QStringLiteral("es");
    case English:
        return QStringLiteral("en");
    default:
        return {};
    }
}

QString LanguageDispatcher::embeddedSource(const QString& baseName) {
    return QStringLiteral(":/i18n/") + baseName;
}

QLocale LanguageDispatcher::locale(int index) {
    switch (index) {
    case Spanish:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void LanguageDispatcher::setActiveLanguage(int index) {
    if (index != Spanish && index != English) index = Portuguese;
    if (index == active_) return;

    active_ = index;
    applyActiveLanguage();
    deliverLanguageChange();
    emit languageChanged(active_);
}

void LanguageDispatcher::applyActiveLanguage() {
    removeTranslators();
    applyDefaultLocale(locale(active_));
    installQtCatalogue();
    if (active_ != Portuguese)
        for (const QString& source : sources_)
            installTranslator(source);
}

// Qt's own texts come from its catalogue "qtbase_<locale>.qm" where Qt is installed (Debian's
// qt6-translations-l10n). Installed before our translators, so ours win where both translate.
void LanguageDispatcher::installQtCatalogue() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale(active_), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // Qt's source texts are English: only the other languages miss their catalogue.
        if (active_ != English)
            qWarning("LanguageDispatcher: no Qt catalogue qtbase_%s.qm in %s; Qt's own texts stay in English",
                     qUtf8Printable(locale(active_).name()), qUtf8Printable(folder));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
}

void LanguageDispatcher::addTranslationSource(const QString& pathPrefix) {
    if (sources_.contains(pathPrefix)) return;
    sources_.append(pathPrefix);
    if (active_ == Portuguese) return;
    installTranslator(pathPrefix);
    deliverLanguageChange();
}

void LanguageDispatcher::installTranslator(const QString& pathPrefix) {
    const QString file = pathPrefix + QLatin1Char('_') + languageCode(active_) + QStringLiteral(".qm");
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) {
        qWarning("LanguageDispatcher: no translation file %s", qUtf8Printable(file));
        return;
    }
    // Qt searches the most recently installed translator first: later sources win.
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
}

void LanguageDispatcher::removeTranslators() {
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
    translators_.clear();
}

// Widgets take the default locale when they are created; the open ones follow it here, except
// those given a locale of their own. A top-level widget passes it on to its children.
void LanguageDispatcher::applyDefaultLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->testAttribute(Qt::WA_SetLocale)) widget->unsetLocale();
}

// Qt posts the LanguageChange events; handling them now means every screen shows the new
// language before the caller goes on (and before languageChanged is emitted).
void LanguageDispatcher::deliverLanguageChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace platform::i18n
