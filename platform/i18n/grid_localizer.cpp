/*
 * Reads translated grid texts from an ini-like file and looks them up by key. Loading empties the
 * object first, collects the file's named sections in order and selects one; a lookup tries that
 * section, then the built-in table through Qt's translators, and at last gives back the key
 * itself. Keys are folded to lower case both when stored and when looked up. One object can be
 * published through a process-wide pointer, which its destructor clears; the static lookup goes
 * through that pointer, or straight to the built-in table when it is null.
 */
#include "platform/i18n/grid_localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace platform::i18n {

namespace {

struct BuiltIn {
    const char* key;
    const char* text;
};

// Must equal the context literal repeated in the table: the .ts entries are filed under that
// literal, while translate() searches under this constant. If the two differ, the Portuguese
// source text shows in every language.
constexpr char kContext[] = "platform::i18n::GridLocalizer";

// The grid's own texts where the file gives none: Portuguese here, Spanish and English from the
// library's translations, so that they follow the language of the screens.
constexpr BuiltIn kBuiltIns[] = {
    {gridtext::GroupByBox, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer",
                                             "Arraste o título de uma coluna para cá para agrupar por ela")},
    {gridtext::NoDataToDisplay,
     QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "<Sem dados para exibir>")},
    {gridtext::SortAscending, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Ordem crescente")},
    {gridtext::SortDescending, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Ordem decrescente")},
    {gridtext::ClearSorting, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Remover ordenação")},
    {gridtext::GroupByThisColumn,
     QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Agrupar por esta coluna")},
    {gridtext::UngroupColumn, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Desagrupar")},
    {gridtext::ExpandAll, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Expandir tudo")},
    {gridtext::CollapseAll, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Recolher tudo")},
    {gridtext::FilterAll, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "(Todos)")},
    {gridtext::FilterEmpty, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "(Vazios)")},
    {gridtext::FilterNonEmpty, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "(Não vazios)")},
    {gridtext::ClearFilter, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Limpar filtro")},
    {gridtext::FooterCount, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Qtde=%1")},
    {gridtext::FooterSum, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Soma=%1")},
    {gridtext::FooterMin, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Mín=%1")},
    {gridtext::FooterMax, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Máx=%1")},
    {gridtext::FooterAverage, QT_TRANSLATE_NOOP("platform::i18n::GridLocalizer", "Média=%1")},
};

// Not owned: it points at a localizer that lives elsewhere and is reset when that one is
// destroyed.
const GridLocalizer* g_current = nullptr;

// Keys are ids typed by hand into the file: letter case does not matter.
QString normalizedKey(const QString& key) {
    return key.trimmed().toLower();
}

// Called on a trimmed key, so it finds blanks inside it: "Sort Ascending=x" is dropped, while
// "Footer.Sum = x" is kept.
bool hasSpace(const QString& s) {
    for (QChar c : s)
        if (c.isSpace()) return true;
    return false;
}

// The file in folder, letter case of its name ignored (files copied from Windows machines).
QString findFile(const QString& folder) {
    const QDir dir(folder);
    const QString exact = dir.filePath(QString::fromLatin1(GridLocalizer::kFileName));
    if (QFileInfo(exact).isFile()) return exact;
    // QDir compares name filters without regard to case by default, which finds other spellings on
    // a case-sensitive file system. An exactly spelled file has already won above; among several
    // others the first in QDir's order is taken.
    const QStringList found =
        dir.entryList({QString::fromLatin1(GridLocalizer::kFileName)}, QDir::Files | QDir::Hidden);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

GridLocalizer::~GridLocalizer() {
    // The check matters when another localizer was made current later: destroying this one must
    // leave that one in place.
    if (g_current == this) g_current = nullptr;
}

bool GridLocalizer::load(const QString& folder) {
    const QString path = findFile(folder);
    if (path.isEmpty()) {
        // loadFile() does its own clearing but is not reached here; without this, a translation
        // from an earlier load would stay active.
        clear();
        return false;
    }
    return loadFile(path);
}

bool GridLocalizer::loadFile(const QString& filePath) {
    clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A missing file is an ordinary case and stays silent; one that exists but cannot be
        // opened is logged.
        if (file.exists())
            qWarning("GridLocalizer: cannot read %s: %s", qUtf8Printable(filePath),
                     qUtf8Printable(file.errorString()));
        return false;
    }

    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8); // a BOM is skipped
    QString line;
    while (in.readLineInto(&line)) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;

        if (t.startsWith(QLatin1Char('['))) {
            const QString name = t.endsWith(QLatin1Char(']')) ? t.mid(1, t.size() - 2).trimmed() : QString();
            if (!name.isEmpty()) translations_.push_back({name, {}});
            continue; // a header without its ']' or its name is skipped
        }

        // key=text; a line before any header, without '=' or with a bad key is skipped.
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // eq is -1 without '=' and 0 with nothing before it. The first '=' separates, so a text
        // may hold more of them: "Footer.Sum=Total=%1" gives the key footer.sum and the text
        // "Total=%1".
        if (translations_.empty() || eq <= 0) continue;
        const QString key = normalizedKey(t.left(eq));
        if (key.isEmpty() || hasSpace(key)) continue;
        const QString value = t.mid(eq + 1).trimmed();
        auto& texts = translations_.back().texts;
        // Within a section the last line for a key counts: a second text replaces the first, and
        // an empty one drops it.
        if (value.isEmpty())
            texts.remove(key); // no text: the built-in one shows
        else
            texts.insert(key, value);
    }

    if (translations_.empty()) return false;
    // With three sections this takes index 1, the second; with a single one, min(1, 0) gives 0.
    selected_ = std::min<int>(kPreferredIndex, int(translations_.size()) - 1);
    return true;
}

QString GridLocalizer::text(const QString& key) const {
    if (isActive()) {
        const auto& texts = translations_[size_t(selected_)].texts;
        const auto it = texts.constFind(normalizedKey(key));
        // A key the built-in table does not know still gets its text here if the file has it.
        if (it != texts.cend()) return *it;
    }
    const QString builtIn = defaultText(key);
    return builtIn.isEmpty() ? key : builtIn;
}

QStringList GridLocalizer::translationNames() const {
    QStringList names;
    names.reserve(qsizetype(translations_.size()));
    for (const auto& t : translations_)
        names.append(t.name);
    return names;
}

QStringList GridLocalizer::builtInKeys() {
    QStringList keys;
    for (const auto& b : kBuiltIns)
        keys.append(QString::fromLatin1(b.key));
    return keys;
}

QString GridLocalizer::defaultText(const QString& key) {
    // The table spells its keys in mixed case, so both sides are lowered. The translation is
    // looked up at each call and not kept, so the result follows a change of language.
    const QString wanted = normalizedKey(key);
    for (const auto& b : kBuiltIns)
        if (QString::fromLatin1(b.key).toLower() == wanted)
            return QCoreApplication::translate(kContext, b.text);
    return {};
}

const GridLocalizer* GridLocalizer::current() {
    return g_current;
}

void GridLocalizer::makeCurrent() const {
    g_current = this;
}

QString GridLocalizer::currentText(const QString& key) {
    if (g_current) return g_current->text(key);
    const QString builtIn = defaultText(key);
    return builtIn.isEmpty() ? key : builtIn;
}

// Both members go together: text() indexes translations_ by selected_ with no bounds check, so an
// emptied vector needs -1.
void GridLocalizer::clear() {
    translations_.clear();
    selected_ = -1;
}

} // namespace platform::i18n
