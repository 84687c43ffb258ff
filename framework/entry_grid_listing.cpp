// The browse screen's printed listing: the columns of the grid the derived screen chose.
#include "framework/entry_grid.h"

#include "framework/listing_report.h"

namespace pcp {

void TF_EntryGrid5::B_PrintClick() {
    platform::ui::DataGrid* grid = nullptr;
    ListingGridKind kind = ListingGridKind::DataGrid;
    if (Grid) {
        grid = Grid;
    } else if (cxGridTV) {
        grid = cxGridTV;
        kind = ListingGridKind::TableView;
    } else if (cxGridBandTV) {
        grid = cxGridBandTV;
        kind = ListingGridKind::BandedView;
    }
    if (!grid) return;
    // Destroyed when the preview closes, also when it fails.
    const auto listing = TF_Listagem5::fromGrid(*grid, kind, IDS_0() + windowTitle());
    listing->preview(this);
}

} // namespace pcp
