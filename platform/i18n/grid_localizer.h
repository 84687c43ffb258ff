#pragma once
// Translation of the data grid's own texts (group box, sort and filter menus, footers),
// read from "traducaodevexpress.ini" in the host's program folder. The file format is ours
// and described in docs/translations.md. What the file does not give, the grid shows in its
// built-in texts, in the language of the screens (Portuguese, or the active translators').
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::i18n {

// Ids of the grid's texts, as the file's keys spell them. "%1" stands for the summary value.
namespace gridtext {
inline constexpr char GroupByBox[] = "GroupByBox";
inline constexpr char NoDataToDisplay[] = "NoDataToDisplay";
inline constexpr char SortAscending[] = "SortAscending";
inline constexpr char SortDescending[] = "SortDescending";
inline constexpr char ClearSorting[] = "ClearSorting";
inline constexpr char GroupByThisColumn[] = "GroupByThisColumn";
inline constexpr char UngroupColumn[] = "UngroupColumn";
inline constexpr char ExpandAll[] = "ExpandAll";
inline constexpr char CollapseAll[] = "CollapseAll";
inline constexpr char FilterAll[] = "FilterAll";
inline constexpr char FilterEmpty[] = "FilterEmpty";
inline constexpr char FilterNonEmpty[] = "FilterNonEmpty";
inline constexpr char ClearFilter[] = "ClearFilter";
inline constexpr char FooterCount[] = "Footer.Count";
inline constexpr char FooterSum[] = "Footer.Sum";
inline constexpr char FooterMin[] = "Footer.Min";
inline constexpr char FooterMax[] = "Footer.Max";
inline constexpr char FooterAverage[] = "Footer.Average";
} // namespace gridtext

class GridLocalizer {
public:
    static constexpr char kFileName[] = "traducaodevexpress.ini";
    // The translation chosen from the file (counting from 0); the last one if there are fewer.
    static constexpr int kPreferredIndex = 1;

    GridLocalizer() = default;
    ~GridLocalizer();
    GridLocalizer(const GridLocalizer&) = delete;
    GridLocalizer& operator=(const GridLocalizer&) = delete;

    // Reads kFileName from folder (normally QCoreApplication::applicationDirPath()), selects
    // the preferred translation and activates. Returns whether a translation is active now;
    // false with no file, an unreadable file or a file holding no translation, none of which
    // is an error to report: the grid then shows its built-in texts.
    bool load(const QString& folder);
    // Same, from a file path; for callers that keep the file elsewhere.
    bool loadFile(const QString& filePath);

    bool isActive() const { return selected_ >= 0; }
    // The selected translation's text for key; otherwise the built-in text; otherwise key.
    QString text(const QString& key) const;
    // Names of the file's translations in file order (empty when nothing was loaded).
    QStringList translationNames() const;
    // Index of the selected translation; -1 while inactive.
    int selectedIndex() const { return selected_; }

    static QStringList builtInKeys();
    // The built-in text of key in the language of the screens; empty for an unknown key.
    static QString defaultText(const QString& key);

    // The localizer the grids read from (the data module's); nullptr when there is none.
    static const GridLocalizer* current();
    void makeCurrent() const;
    // The current localizer's text, or the built-in one when there is no current localizer.
    static QString currentText(const QString& key);

private:
    struct Translation {
        QString name;
        QHash<QString, QString> texts;
    };
    void clear();

    std::vector<Translation> translations_;
    int selected_ = -1;
};

} // namespace platform::i18n
