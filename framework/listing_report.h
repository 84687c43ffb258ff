#pragma once
// The listing a browse screen prints: one column per grid column, its title over its values,
// side by side from the left; a page too narrow for them turns to landscape, and columns that
// do not fit even then are left out.
#include "framework/report_default.h"
#include "platform/db/field_type.h"

#include <memory>
#include <vector>

namespace platform::ui {
class DataGrid;
}

namespace pcp {

// What kind of grid the columns come from: the plain data grid, or the toolkit's table view or
// banded table view (which lists only its visible columns and right-aligns more field types).
enum class ListingGridKind { DataGrid, TableView, BandedView };

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // Right of the right-most element already in a band, the first at kFirstLeft.
    static constexpr int kFirstLeft = 1;
    static constexpr int kGap = 10;
    // How far the footer's moment and page number move when the page turns to landscape.
    static constexpr int kLandscapeShift = 328;

    // A column that made it into the listing; geometry in layout pixels.
    struct Column {
        QString fieldName;
        QString title;
        int left = 0;
        int width = 0;
        platform::report::Align alignment = platform::report::Align::Left;
        platform::report::Label* caption = nullptr;
        platform::report::DataField* data = nullptr;
    };

    TF_Listagem5();
    ~TF_Listagem5() override;

    // The listing of a grid's columns over the grid's data set, titled `title`.
    static std::unique_ptr<TF_Listagem5> fromGrid(platform::ui::DataGrid& grid, ListingGridKind kind,
                                                  const QString& title);

    // Adds one column: its caption to the column header, its field to the detail; false when it
    // does not fit the page and was left out.
    bool addColumn(platform::db::Query& dataSet, const QString& fieldName, const QString& title, int width,
                   platform::report::Align alignment);

    const std::vector<Column>& columns() const { return columns_; }
    bool switchedToLandscape() const { return switchedToLandscape_; }

    // Whether a field of this type prints right-aligned in a listing of this kind of grid.
    static bool rightAligned(platform::db::FieldType type, ListingGridKind kind);

private:
    std::vector<Column> columns_;
    bool switchedToLandscape_ = false;
};

} // namespace pcp
