// The library's .ts files against its code, as a build check: lupdate scans the code into copies
// of the files, and every text must then carry a finished Spanish and English translation.
// A text added or changed without running the update shows up here as unfinished, a text gone
// from the code as vanished.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <set>

namespace {

const char kHowToFix[] = "Run `cmake --build build --target update_translations`, translate the "
                         "entries marked unfinished and commit the .ts files (docs/translations.md).";

// Lists are compared and printed as one block of text, one entry per line.
QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// %1..%99 of a text, each once, in order of number.
std::set<int> placeholders(const QString& text) {
    // At least one digit must follow the percent sign, so the %n of a plural text is not counted:
    // "%n item(s)" gives an empty set. At most two digits are read, as QString::arg does.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2})"));
    // A set forgets order and repetition: "%1 a %2" and "%2 – %1" both give {1, 2}, since a
    // translation may reorder its values but not drop one.
    std::set<int> found;
    for (const auto& m : marker.globalMatch(text))
        found.insert(m.captured(1).toInt());
    return found;
}

// What keeps each entry of a .ts file from showing its translation, one line per entry:
// still unfinished, empty, gone from the code, or with other placeholders than its source.
QStringList incompleteEntries(const QString& tsPath) {
    QFile file(tsPath);
    // An empty list means the file is complete, so a file that cannot be opened has to come back
    // as a problem of its own.
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read %1").arg(tsPath)};
    QStringList problems;
    QXmlStreamReader xml(&file);
    QString context, source, type;
    QStringList forms; // the translation, or each of its plural forms
    bool plural = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A view into the reader's data: each branch compares it before readElementText moves
            // the reader on.
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                // Stays in force for the messages that follow, until the next context brings its
                // name.
                context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == QLatin1String("message")) {
                // Everything a message collects is cleared at its start. One without a translation
                // element then ends with no forms and counts as empty, instead of inheriting those
                // of the message before.
                plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                source.clear();
                type.clear();
                forms.clear();
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == QLatin1String("translation")) {
                // The attributes belong to the start tag, so they are taken before readElementText
                // leaves it. A plural's text is left unread here: reading it would swallow the
                // numerusform children, which the loop must meet one by one.
                type = xml.attributes().value(QLatin1String("type")).toString();
                if (!plural) forms.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            } else if (name == QLatin1String("numerusform")) {
                forms.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Judged at the end tag, when all the parts are known. The type goes first, so an
            // unfinished entry is reported even if it already carries text.
            const QString where = QStringLiteral("%1: \"%2\"").arg(context, source);
            if (type == QLatin1String("unfinished")) {
                problems.append(where + QStringLiteral(" is not translated yet (unfinished)"));
            } else if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) {
                // arg fills only the ending, before it is joined to where, which may hold a %1 of
                // the source text that must stay as it is.
                problems.append(where + QStringLiteral(" is no longer in the code (%1)").arg(type));
            } else if (forms.isEmpty() || forms.contains(QString())) {
                problems.append(where + QStringLiteral(" has an empty translation"));
            } else {
                for (const QString& form : forms)
                    if (placeholders(form) != placeholders(source))
                        problems.append(where +
                                        QStringLiteral(" has other placeholders in \"%1\"").arg(form));
            }
        }
    }
    // Malformed XML also ends the loop. The problems found up to there are kept and the parser's
    // error is added, so a truncated file cannot pass as complete.
    if (xml.hasError())
        problems.append(
            QStringLiteral("%1: line %2: %3").arg(tsPath).arg(xml.lineNumber()).arg(xml.errorString()));
    return problems;
}

// An empty list gives no items, and a stray bar adds no empty argument to the lupdate call.
QStringList split(const char* list) {
    return QString::fromUtf8(list).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// lupdate run once over the library's code into copies of its .ts files.
class LibraryTranslations : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Nothing is asserted here: the outcome is kept
    // in the static members and each test checks finished_ first.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QStringList args = split(PCP_LUPDATE_OPTIONS);
        // lupdate takes the names after -ts as the files to update, so the copies must come last.
        // The @ makes it read the list of sources from a file.
        args << QStringLiteral("-I") << QStringLiteral(PCP_SOURCE_DIR)
             << QLatin1Char('@') + QStringLiteral(PCP_LUPDATE_SOURCES) << QStringLiteral("-ts");
        for (const QString& ts : split(PCP_TS_FILES)) {
            const QString copy = dir_->filePath(QFileInfo(ts).fileName());
            // A file that is missing, or whose name is already taken in the folder, is left out
            // here. The first test notices it by the number of copies.
            if (!QFile::copy(ts, copy)) continue;
            // QFile::copy carries the permissions over, and lupdate could not update the copy of a
            // read-only file.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            copies_.append(copy);
            args << copy;
        }
        QProcess lupdate;
        lupdate.start(QStringLiteral(PCP_LUPDATE), args);
        // Waits without a time limit. waitForFinished is also false when the program could not be
        // started.
        finished_ = lupdate.waitForFinished(-1) && lupdate.exitStatus() == QProcess::NormalExit &&
                    lupdate.exitCode() == 0;
        output_ = QString::fromLocal8Bit(lupdate.readAllStandardError() + lupdate.readAllStandardOutput());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QStringList copies_;
    static inline bool finished_ = false;
    static inline QString output_;
};

TEST_F(LibraryTranslations, EveryTextOfTheCodeHasAFinishedSpanishAndEnglishTranslation) {
    ASSERT_TRUE(finished_) << "lupdate failed:\n" << output_.toStdString();
    // Without this check a file that was never copied would go unexamined and the test would still
    // pass.
    ASSERT_EQ(copies_.size(), split(PCP_TS_FILES).size()) << "a .ts file is missing";
    for (const QString& copy : copies_) {
        const QStringList problems = incompleteEntries(copy);
        EXPECT_TRUE(problems.isEmpty()) << QFileInfo(copy).fileName().toStdString() << ":\n"
                                        << joined(problems).toStdString() << "\n"
                                        << kHowToFix;
    }
}

// A context lupdate cannot work out (it reports it) is filed under a name the running program
// never asks for: its text would stay Portuguese though translated.
TEST_F(LibraryTranslations, LupdateReadsEveryTextUnderTheContextTheCodeUses) {
    ASSERT_TRUE(finished_) << "lupdate failed:\n" << output_.toStdString();
    // With the multiline option ^ and $ match at each line, so only lines shaped like
    // "tela.cpp:42: text" are taken, not lupdate's indented progress lines.
    static const QRegularExpression warning(QStringLiteral("^\\S+:\\d+: .*$"),
                                            QRegularExpression::MultilineOption);
    QStringList warnings;
    for (const auto& m : warning.globalMatch(output_))
        warnings.append(m.captured(0));
    EXPECT_TRUE(warnings.isEmpty()) << joined(warnings).toStdString();
}

// The check itself, on a file holding each fault it must report.
TEST(IncompleteEntries, ReportsEachEntryThatWouldNotShowItsTranslation) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample_es.ts"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Tela</name>
    <message><source>Fechar</source><translation>Cerrar</translation></message>
    <message><source>Novo</source><translation type="unfinished"></translation></message>
    <message><source>Abrir</source><translation type="unfinished">Abrir</translation></message>
    <message><source>Salvar</source><translation></translation></message>
    <message><source>Pesquisa</source><translation type="vanished">Búsqueda</translation></message>
    <message><source>Antigo</source><translation type="obsolete">Viejo</translation></message>
    <message><source>Página %1 de %2</source><translation>Página %1</translation></message>
    <message><source>%1 a %2</source><translation>%2 – %1</translation></message>
    <message><source>Linha &amp;%1</source><translation>Línea &amp;%1</translation></message>
    <message numerus="yes"><source>%n item(s)</source>
        <translation><numerusform>%n elemento</numerusform><numerusform></numerusform></translation>
    </message>
    <message numerus="yes"><source>%n linha(s)</source>
        <translation><numerusform>%n línea</numerusform><numerusform>%n líneas</numerusform></translation>
    </message>
</context>
</TS>
)");
    // Closing flushes the text to disk before incompleteEntries opens the same path.
    file.close();

    // In the order of the file, since the entries are reported as they are read. Four of the
    // eleven messages must stay silent: the plain one, the one with swapped placeholders, the one
    // with an escaped ampersand and the complete plural.
    const QStringList expected = {
        R"x(Tela: "Novo" is not translated yet (unfinished))x",
        R"x(Tela: "Abrir" is not translated yet (unfinished))x",
        R"x(Tela: "Salvar" has an empty translation)x",
        R"x(Tela: "Pesquisa" is no longer in the code (vanished))x",
        R"x(Tela: "Antigo" is no longer in the code (obsolete))x",
        R"x(Tela: "Página %1 de %2" has other placeholders in "Página %1")x",
        R"x(Tela: "%n item(s)" has an empty translation)x",
    };
    EXPECT_EQ(joined(incompleteEntries(path)).toStdString(), joined(expected).toStdString());
}

} // namespace
