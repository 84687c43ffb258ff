/*
 * Checks which text a grid shows for a key: the built-in one of the active language, or the one
 * that a translation file in the program folder puts in its place. The tests write such a file
 * into a temporary Folder, load it into a GridLocalizer and read texts back by key, from the
 * object itself or, after makeCurrent, through the static currentText. A LanguageDispatcher is
 * never handed to the localizer; the language it sets reaches the texts through state shared by
 * the whole process. Tests that create no dispatcher expect the built-in texts in Portuguese.
 */
#include "platform/i18n/grid_localizer.h"
#include "platform/i18n/language_dispatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using platform::i18n::GridLocalizer;
using platform::i18n::LanguageDispatcher;
namespace gridtext = platform::i18n::gridtext;

namespace {

// Gives UTF-8, so results compare directly with the accented literals and print readably when a
// test fails.
std::string s(const QString& text) {
    return text.toStdString();
}

// A folder standing in for the host's program folder, holding the given file content.
class Folder {
public:
    // A null QByteArray means a folder without the file, while an empty but non-null one would
    // still create a file of no bytes. The test for isNull, not isEmpty, keeps the two apart.
    explicit Folder(const QByteArray& content, const char* fileName = GridLocalizer::kFileName) {
        if (!content.isNull()) {
            // f closes at the end of this block, so the content is on disk before a test calls
            // load.
            QFile f(dir_.filePath(QString::fromUtf8(fileName)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }
    QString path() const { return dir_.path(); }

private:
    // Deletes the directory and its file on destruction, so a Folder has to live at least until
    // load has returned.
    QTemporaryDir dir_;
};

// The library's translations, as the data module registers them.
const QString kLibrary = LanguageDispatcher::embeddedSource(QStringLiteral("pcp"));

// Collects the text of every key in builtInKeys(). Comparing whole maps makes a missing key fail
// as well as an extra one, so a new built-in key needs its text in all three tables below.
std::map<std::string, std::string> allTexts(const GridLocalizer& localizer) {
    std::map<std::string, std::string> shown;
    for (const QString& key : GridLocalizer::builtInKeys())
        shown[s(key)] = s(localizer.text(key));
    return shown;
}

TEST(GridLocalizer, WithoutTheFileShowsItsBuiltInTextsInTheLanguageOfTheScreens) {
    Folder folder(QByteArray{});
    GridLocalizer localizer;
    EXPECT_FALSE(localizer.load(folder.path()));
    EXPECT_FALSE(localizer.isActive());
    // -1 stands for no translation selected; 0 would be the first one in a file.
    EXPECT_EQ(localizer.selectedIndex(), -1);
    EXPECT_TRUE(localizer.translationNames().isEmpty());

    struct Case {
        int language;
        std::map<std::string, std::string> texts;
    };
    // Languages go by the dispatcher's numbers: 1 Portuguese, 2 Spanish, 3 English. Footer texts
    // are compared with their %1 still in place, because text() does not fill in the value.
    const Case cases[] = {
        {3,
         {{"GroupByBox", "Drag a column header here to group by that column"},
          {"NoDataToDisplay", "<No data to display>"},
          {"SortAscending", "Sort Ascending"},
          {"SortDescending", "Sort Descending"},
          {"ClearSorting", "Clear Sorting"},
          {"GroupByThisColumn", "Group By This Column"},
          {"UngroupColumn", "Ungroup"},
          {"ExpandAll", "Expand All"},
          {"CollapseAll", "Collapse All"},
          {"FilterAll", "(All)"},
          {"FilterEmpty", "(Blanks)"},
          {"FilterNonEmpty", "(Non blanks)"},
          {"ClearFilter", "Clear Filter"},
          {"Footer.Count", "Count=%1"},
          {"Footer.Sum", "Sum=%1"},
          {"Footer.Min", "Min=%1"},
          {"Footer.Max", "Max=%1"},
          {"Footer.Average", "Avg=%1"}}},
        {2,
         {{"GroupByBox", "Arrastre el encabezado de una columna aquí para agrupar por ella"},
          {"NoDataToDisplay", "<Sin datos para mostrar>"},
          {"SortAscending", "Orden ascendente"},
          {"SortDescending", "Orden descendente"},
          {"ClearSorting", "Quitar orden"},
          {"GroupByThisColumn", "Agrupar por esta columna"},
          {"UngroupColumn", "Desagrupar"},
          {"ExpandAll", "Expandir todo"},
          {"CollapseAll", "Contraer todo"},
          {"FilterAll", "(Todos)"},
          {"FilterEmpty", "(Vacíos)"},
          {"FilterNonEmpty", "(No vacíos)"},
          {"ClearFilter", "Quitar filtro"},
          {"Footer.Count", "Cant.=%1"},
          {"Footer.Sum", "Suma=%1"},
          {"Footer.Min", "Mín=%1"},
          {"Footer.Max", "Máx=%1"},
          {"Footer.Average", "Prom.=%1"}}},
        {1,
         {{"GroupByBox", "Arraste o título de uma coluna para cá para agrupar por ela"},
          {"NoDataToDisplay", "<Sem dados para exibir>"},
          {"SortAscending", "Ordem crescente"},
          {"SortDescending", "Ordem decrescente"},
          {"ClearSorting", "Remover ordenação"},
          {"GroupByThisColumn", "Agrupar por esta coluna"},
          {"UngroupColumn", "Desagrupar"},
          {"ExpandAll", "Expandir tudo"},
          {"CollapseAll", "Recolher tudo"},
          {"FilterAll", "(Todos)"},
          {"FilterEmpty", "(Vazios)"},
          {"FilterNonEmpty", "(Não vazios)"},
          {"ClearFilter", "Limpar filtro"},
          {"Footer.Count", "Qtde=%1"},
          {"Footer.Sum", "Soma=%1"},
          {"Footer.Min", "Mín=%1"},
          {"Footer.Max", "Máx=%1"},
          {"Footer.Average", "Média=%1"}}},
    };
    LanguageDispatcher dispatcher;
    // Registered before the first switch, so that the Spanish and English texts are there to be
    // found.
    dispatcher.addTranslationSource(kLibrary);
    for (const Case& c : cases) {
        // The same localizer serves all three languages, so a text has to be looked up when it is
        // asked for and not kept from an earlier call.
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(allTexts(localizer), c.texts) << "language " << c.language;
        // An unknown key comes back as its own name, not as an empty text.
        EXPECT_EQ(s(localizer.text(QStringLiteral("NoSuchText"))), "NoSuchText");
    }
}

TEST(GridLocalizer, TheFileOverridesTheBuiltInTextsInEveryLanguage) {
    // The second section is the selected one, whatever the language of the screens. With Spanish
    // active the grid therefore shows <Nenhum registro>, not the <Nada> of the section named
    // Spanish.
    Folder folder("[Spanish]\nNoDataToDisplay=<Nada>\n"
                  "[Portuguese (Brazil)]\nNoDataToDisplay=<Nenhum registro>\nFooter.Count=Registros: %1\n");
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(folder.path()));
    // currentText is static and reads from the localizer made current; without this call the
    // file's texts would not reach it.
    localizer.makeCurrent();
    LanguageDispatcher dispatcher;
    dispatcher.addTranslationSource(kLibrary);

    struct Case {
        int language;
        const char* sortAscending; // not in the file: the built-in text of the language
    };
    for (const Case& c :
         {Case{2, "Orden ascendente"}, Case{3, "Sort Ascending"}, Case{1, "Ordem crescente"}}) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(s(GridLocalizer::currentText(gridtext::NoDataToDisplay)), "<Nenhum registro>")
            << c.language;
        EXPECT_EQ(s(GridLocalizer::currentText(gridtext::FooterCount)), "Registros: %1") << c.language;
        // The fallback goes key by key: a file that translates two texts leaves the others
        // following the active language.
        EXPECT_EQ(s(GridLocalizer::currentText(gridtext::SortAscending)), c.sortAscending) << c.language;
    }
}

// One file content and what loading it must give. Only the keys listed in texts are checked, so a
// case names just those that prove its point.
struct FileCase {
    const char* what;
    QByteArray content;
    // In the order of the file, sections without any text included.
    std::vector<std::string> names;
    // Counted from zero: the second translation is 1.
    int selected;
    std::map<std::string, std::string> texts; // key -> text shown
};

// The index is 1 when the file has two or more sections and 0 when it has one: three names give 1,
// a single name gives 0. The section's name plays no part in the choice.
TEST(GridLocalizer, SelectsTheSecondTranslationOrTheLastOfFewer) {
    const FileCase cases[] = {
        {"one translation: the last one",
         "[Portuguese (Brazil)]\nGroupByBox=Arraste aqui o título de uma coluna para agrupar\n",
         {"Portuguese (Brazil)"},
         0,
         {{gridtext::GroupByBox, "Arraste aqui o título de uma coluna para agrupar"},
          {gridtext::ExpandAll, "Expandir tudo"}}},
        {"two translations: the second",
         "[English]\nExpandAll=Open all\n[Portuguese (Brazil)]\nExpandAll=Abrir tudo\n",
         {"English", "Portuguese (Brazil)"},
         1,
         {{gridtext::ExpandAll, "Abrir tudo"}}},
        {"three translations: the second",
         "[Spanish]\nExpandAll=Expandir todo\nCollapseAll=Contraer todo\n"
         "[Portuguese (Brazil)]\nExpandAll=Abrir tudo\n"
         "[English]\nExpandAll=Expand everything\n",
         {"Spanish", "Portuguese (Brazil)", "English"},
         1,
         // what the second lacks is the built-in text, never another translation's
         {{gridtext::ExpandAll, "Abrir tudo"}, {gridtext::CollapseAll, "Recolher tudo"}}},
        {"an empty section still counts",
         "[Vazia]\n[Portuguese (Brazil)]\nSortAscending=Crescente\n[English]\n",
         {"Vazia", "Portuguese (Brazil)", "English"},
         1,
         {{gridtext::SortAscending, "Crescente"}}},
    };
    for (const FileCase& c : cases) {
        Folder folder(c.content);
        // A new localizer for each case, so nothing loaded by the one before can show through.
        GridLocalizer localizer;
        EXPECT_TRUE(localizer.load(folder.path())) << c.what;
        EXPECT_TRUE(localizer.isActive()) << c.what;
        std::vector<std::string> names;
        for (const QString& n : localizer.translationNames())
            names.push_back(s(n));
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(localizer.selectedIndex(), c.selected) << c.what;
        for (const auto& [key, text] : c.texts)
            EXPECT_EQ(s(localizer.text(QString::fromStdString(key))), text) << c.what << ": " << key;
    }
}

TEST(GridLocalizer, SkipsCommentsAndMalformedLines) {
    // Lines end in CRLF except the last. "[Unclosed header" and "[]" neither open a section nor
    // close the current one, so CollapseAll, which follows them, still belongs to Portuguese
    // (Brazil). The SortAscending line before the first header has no section to go to and is
    // dropped.
    const QByteArray content = "\xEF\xBB\xBF" // a byte-order mark
                               "; written by hand\r\n"
                               "SortAscending=before any section\r\n"
                               "# English first\r\n"
                               "[English]\r\n"
                               "\r\n"
                               "[Portuguese (Brazil)]\r\n"
                               "   ; an indented comment\r\n"
                               "ExpandAll\r\n"
                               "=no key\r\n"
                               "Sort Ascending=a key with a space\r\n"
                               "[Unclosed header\r\n"
                               "[]\r\n"
                               "  CollapseAll  =  Fechar tudo  \r\n"
                               "Footer.Count=Qtde=%1\r\n"
                               "footer.sum=Soma: %1 ; not a comment\r\n"
                               "ClearFilter=Limpar\r\n"
                               "ClearFilter=Limpar filtro\r\n"
                               "ClearSorting=Limpar ordem\r\n"
                               "ClearSorting=\r\n"
                               "SortDescending=Decrescente";
    Folder folder(content);
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(folder.path()));
    // Exactly two names: a malformed header taken as a section would add a third. English has no
    // texts but still counts, which makes Portuguese (Brazil) the second.
    EXPECT_EQ(localizer.translationNames(), (QStringList{"English", "Portuguese (Brazil)"}));
    EXPECT_EQ(localizer.selectedIndex(), 1);

    // The keys are asked for in their built-in spelling, whatever the file wrote. For ClearSorting
    // the later empty line also cancels the "Limpar ordem" before it.
    const std::map<std::string, std::string> expected = {
        {gridtext::SortAscending, "Ordem crescente"},      // only malformed lines carried it
        {gridtext::ExpandAll, "Expandir tudo"},            // no '='
        {gridtext::CollapseAll, "Fechar tudo"},            // spaces around key and text trimmed
        {gridtext::FooterCount, "Qtde=%1"},                // split at the first '='
        {gridtext::FooterSum, "Soma: %1 ; not a comment"}, // key in any case; ';' inside a text stays
        {gridtext::ClearFilter, "Limpar filtro"},          // a repeated key: the last line wins
        {gridtext::ClearSorting, "Remover ordenação"},     // an empty text gives the built-in one back
        {gridtext::SortDescending, "Decrescente"},         // last line without its line break
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(s(localizer.text(QString::fromStdString(key))), text) << key;
}

// Accents are tried in section names as well as in texts, and the dash in FilterEmpty is a
// character of three bytes in UTF-8.
TEST(GridLocalizer, ReadsUtf8Accents) {
    Folder folder("[Español]\n"
                  "GroupByBox=Arrastre aquí el encabezado de una columna para agrupar\n"
                  "[Português (Brasil)]\n"
                  "GroupByBox=Arraste aqui o título de uma coluna para agrupar\n"
                  "NoDataToDisplay=<Sem dados para exibir>\n"
                  "FilterEmpty=(Vazios – sem informação)\n");
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(folder.path()));
    // A QString made from a plain literal decodes it as UTF-8, so names read in another encoding
    // would differ here.
    EXPECT_EQ(localizer.translationNames(), (QStringList{"Español", "Português (Brasil)"}));
    EXPECT_EQ(s(localizer.text(gridtext::GroupByBox)), "Arraste aqui o título de uma coluna para agrupar");
    EXPECT_EQ(s(localizer.text(gridtext::NoDataToDisplay)), "<Sem dados para exibir>");
    EXPECT_EQ(s(localizer.text(gridtext::FilterEmpty)), "(Vazios – sem informação)");
}

// A file that exists but has no section counts as no file at all: load returns false and its
// GroupByBox line is ignored.
TEST(GridLocalizer, AFileWithoutTranslationsLeavesItInactive) {
    Folder folder("; nothing here yet\nGroupByBox=no section\n");
    GridLocalizer localizer;
    EXPECT_FALSE(localizer.load(folder.path()));
    EXPECT_FALSE(localizer.isActive());
    EXPECT_EQ(s(localizer.text(gridtext::GroupByBox)),
              "Arraste o título de uma coluna para cá para agrupar por ela");
}

TEST(GridLocalizer, FindsTheFileWhateverTheLetterCaseOfItsName) {
    // Replaces the default kFileName. Where file names are case-sensitive, as on Linux, opening
    // the default name alone would miss a file spelled in other letter case.
    Folder folder("[Portuguese (Brazil)]\nExpandAll=Abrir tudo\n", "TraducaoDevExpress.INI");
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(folder.path()));
    EXPECT_EQ(s(localizer.text(gridtext::ExpandAll)), "Abrir tudo");
}

// A load that finds nothing still clears the earlier one. ExpandAll goes from "Abrir tudo", in the
// second section [B], back to the built-in "Expandir tudo".
TEST(GridLocalizer, LoadingAgainReplacesWhatWasLoaded) {
    Folder withFile("[A]\n[B]\nExpandAll=Abrir tudo\n");
    Folder without(QByteArray{});
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(withFile.path()));
    EXPECT_FALSE(localizer.load(without.path()));
    EXPECT_FALSE(localizer.isActive());
    EXPECT_TRUE(localizer.translationNames().isEmpty());
    EXPECT_EQ(s(localizer.text(gridtext::ExpandAll)), "Expandir tudo");
}

TEST(GridLocalizer, GridsReadTheCurrentLocalizerUntilItIsGone) {
    Folder folder("[Portuguese (Brazil)]\nExpandAll=Abrir tudo\n");
    // An earlier test makes its own localizer current; this holds because that one withdrew when
    // it was destroyed.
    ASSERT_EQ(GridLocalizer::current(), nullptr);
    {
        // Lives in a block of its own so that its destructor runs before the last two checks.
        GridLocalizer localizer;
        localizer.load(folder.path());
        localizer.makeCurrent();
        EXPECT_EQ(GridLocalizer::current(), &localizer);
        EXPECT_EQ(s(GridLocalizer::currentText(gridtext::ExpandAll)), "Abrir tudo");
    }
    // The destructor has to clear the pointer, or grids would read a dead object. With none
    // current, currentText still answers, with the built-in text.
    EXPECT_EQ(GridLocalizer::current(), nullptr);
    EXPECT_EQ(s(GridLocalizer::currentText(gridtext::ExpandAll)), "Expandir tudo");
}

} // namespace
