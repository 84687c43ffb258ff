#include "platform/i18n/grid_localizer.h"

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

// The grid's own texts when no translation is active.
constexpr BuiltIn kBuiltIns[] = {
    {gridtext::GroupByBox, "Drag a column header here to group by that column"},
    {gridtext::NoDataToDisplay, "<No data to display>"},
    {gridtext::SortAscending, "Sort Ascending"},
    {gridtext::SortDescending, "Sort Descending"},
    {gridtext::ClearSorting, "Clear Sorting"},
    {gridtext::GroupByThisColumn, "Group By This Column"},
    {gridtext::UngroupColumn, "Ungroup"},
    {gridtext::ExpandAll, "Expand All"},
    {gridtext::CollapseAll, "Collapse All"},
    {gridtext::FilterAll, "(All)"},
    {gridtext::FilterEmpty, "(Blanks)"},
    {gridtext::FilterNonEmpty, "(Non blanks)"},
    {gridtext::ClearFilter, "Clear Filter"},
    {gridtext::FooterCount, "Count=%1"},
    {gridtext::FooterSum, "Sum=%1"},
    {gridtext::FooterMin, "Min=%1"},
    {gridtext::FooterMax, "Max=%1"},
    {gridtext::FooterAverage, "Avg=%1"},
};

const GridLocalizer* g_current = nullptr;

// Keys are ids typed by hand into the file: letter case does not matter.
QString normalizedKey(const QString& key) {
    return key.trimmed().toLower();
}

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
    const QStringList found =
        dir.entryList({QString::fromLatin1(GridLocalizer::kFileName)}, QDir::Files | QDir::Hidden);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

GridLocalizer::~GridLocalizer() {
    if (g_current == this) g_current = nullptr;
}

bool GridLocalizer::load(const QString& folder) {
    const QString path = findFile(folder);
    if (path.isEmpty()) {
        clear();
        return false;
    }
    return loadFile(path);
}

bool GridLocalizer::loadFile(const QString& filePath) {
    clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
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
        if (translations_.empty() || eq <= 0) continue;
        const QString key = normalizedKey(t.left(eq));
        if (key.isEmpty() || hasSpace(key)) continue;
        const QString value = t.mid(eq + 1).trimmed();
        auto& texts = translations_.back().texts;
        if (value.isEmpty())
            texts.remove(key); // no text: the built-in one shows
        else
            texts.insert(key, value);
    }

    if (translations_.empty()) return false;
    selected_ = std::min<int>(kPreferredIndex, int(translations_.size()) - 1);
    return true;
}

QString GridLocalizer::text(const QString& key) const {
    if (isActive()) {
        const auto& texts = translations_[size_t(selected_)].texts;
        const auto it = texts.constFind(normalizedKey(key));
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
    const QString wanted = normalizedKey(key);
    for (const auto& b : kBuiltIns)
        if (QString::fromLatin1(b.key).toLower() == wanted) return QString::fromLatin1(b.text);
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

void GridLocalizer::clear() {
    translations_.clear();
    selected_ = -1;
}

} // namespace platform::i18n
