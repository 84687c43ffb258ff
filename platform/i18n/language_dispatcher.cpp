#include "platform/i18n/language_dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace platform::i18n {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() {
    // Leave no dangling translator installed in the application behind us.
    removeTranslators();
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

void LanguageDispatcher::setActiveLanguage(int index) {
    if (index != Spanish && index != English) index = Portuguese;
    if (index == active_) return;

    removeTranslators();
    active_ = index;
    if (active_ != Portuguese)
        for (const QString& source : sources_)
            installTranslator(source);
    deliverLanguageChange();
    emit languageChanged(active_);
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

// Qt posts the LanguageChange events; handling them now means every screen shows the new
// language before the caller goes on (and before languageChanged is emitted).
void LanguageDispatcher::deliverLanguageChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace platform::i18n
