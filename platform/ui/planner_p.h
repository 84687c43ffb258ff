#pragma once
// The planner's inner state, shared by its week (planner.cpp) and month (planner_month.cpp) parts.
#include "platform/ui/planner.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include <limits>
#include <unordered_map>
#include <vector>

namespace platform::db {
class Field;
}

namespace platform::ui {

namespace planner_detail {

inline const char* const kDayNames[] = {QT_TRANSLATE_NOOP("platform::ui::Planner", "Domingo"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Segunda"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Terça"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Quarta"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Quinta"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Sexta"),
                                        QT_TRANSLATE_NOOP("platform::ui::Planner", "Sábado")};

inline const char* const kMonthNames[] = {QT_TRANSLATE_NOOP("platform::ui::Planner", "Janeiro"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Fevereiro"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Março"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Abril"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Maio"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Junho"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Julho"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Agosto"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Setembro"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Outubro"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Novembro"),
                                          QT_TRANSLATE_NOOP("platform::ui::Planner", "Dezembro")};

// Colours of the grid.
inline const QColor kWeekend(244, 244, 246);
inline const QColor kSlotLine(228, 228, 232);
inline const QColor kDayLine(178, 182, 190);
inline const QColor kGutter(238, 239, 242);
inline const QColor kHeader(226, 230, 238);
// Items the style hook leaves alone.
inline const QColor kDefaultItem(227, 235, 247);
inline const QColor kDefaultBorder(127, 147, 179);

} // namespace planner_detail

struct Planner::State {
    // The data set.
    db::Query* query = nullptr;
    int observer = 0;
    ItemFields fields;
    int dateCol = -1, keyCol = -1, slotCol = -1, textCol = -1;
    db::Field* textField = nullptr;

    // Rows by day, built once per reset of the data set: one read of the date per row.
    bool indexValid = false;
    std::vector<qint64> rowDay;                           // Julian day per row, kNoDay without a date
    std::unordered_map<qint64, std::vector<int>> dayRows; // rows of a day, in row order
    std::vector<int> changedRows;                         // records posted since the index was built
    quint64 generation = 0;                               // bumped whenever rows may have shifted

    // Items of the period shown; slots and styles are read only for these.
    struct Placed {
        int row = -1;
        int day = -1; // index into days
        int slot = -1;
        int line = -1; // order within the day (the month cell's line)
        bool styled = false;
        ItemStyle style;
    };
    struct Day {
        QDate date;
        std::vector<int> items; // indices into placed, by slot
        int unplaced = 0;       // more items than slots
    };
    bool layoutValid = false;
    bool stylerFailed = false; // reported once per layout, not once per item
    std::vector<Placed> placed;
    std::vector<Day> days;
    std::unordered_map<int, int> placedByRow;
    std::vector<int> grid; // week view: day * slotCount + slot -> placed index, -1 free

    // The view.
    ViewMode mode = ViewMode::Week;
    QDate base;
    int slotCount = 100;
    int slotHeight = 0;
    QFont itemFont;
    bool itemFontSet = false;
    bool movable = true;
    ItemStyler styler;
    MoveCheck canMove;

    // Selection and dragging.
    int selectedRow = -1;
    QVariant selectedKey; // with the day it was on, finds the item again after reopening
    qint64 selectedDay = kNoDay;
    bool restorePending = false;
    int pressRow = -1;
    quint64 pressGeneration = 0; // a reopened list ends the drag: its rows are other records
    QPoint pressPos;
    bool dragging = false;
    QPoint dragPos;
    QDate dragDate;
    int dragSlot = -1;

    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
};

struct Planner::Geometry {
    QRect nav; // title strip with the two arrows
    QRect prevButton;
    QRect nextButton;
    QRect header;   // day names (and dates in the week view)
    QRect area;     // the slots (week) or the day cells (month)
    int gutter = 0; // slot numbers left of the week's slots
    int slotH = 0;
    int lineH = 0;      // one compact item line of the month view
    int dayNumberH = 0; // the month cell's day number
    int scroll = 0;
    int colLeft(int i) const { return area.left() + int(qint64(i) * area.width() / 7); }
};

struct Planner::Hit {
    int row = -1;      // item under the point
    QDate date;        // day under the point
    int slot = -1;     // slot under the point (week view)
    bool more = false; // the month cell's "+N"
    bool prev = false;
    bool next = false;
};

} // namespace platform::ui
