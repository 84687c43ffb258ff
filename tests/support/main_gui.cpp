// Test main for suites with screens: a QApplication (run with QT_QPA_PLATFORM=offscreen).
// PCP_SCREENSHOT_LANGUAGE=2 or 3 runs the suite in Spanish or English, to look at the pictures
// its tests write to PCP_SCREENSHOT_DIR (tests that check Portuguese texts then fail).
#include "platform/i18n/language_dispatcher.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::unique_ptr<platform::i18n::LanguageDispatcher> language;
    if (const int index = qEnvironmentVariableIntValue("PCP_SCREENSHOT_LANGUAGE"); index > 1) {
        language = std::make_unique<platform::i18n::LanguageDispatcher>();
        language->addTranslationSource(platform::i18n::LanguageDispatcher::embeddedSource(QStringLiteral("pcp")));
        language->setActiveLanguage(index);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
