#include "framework/listing_report.h"

#include "platform/db/field.h"
#include "platform/ui/data_grid.h"

#include <QHeaderView>

#include <cmath>

namespace pcp {

using namespace platform::report;
using platform::db::FieldType;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
// Band heights and element rows, in layout pixels.
constexpr double kColumnHeaderHeight = 20;
constexpr double kDetailHeight = 17;

// Right edge of the right-most element of a band in whole layout pixels; elements are placed
// on whole pixels, so rounding only takes off the millimetre conversion's dust.
int rightMost(const Band& band) {
    return int(std::lround(TF_Relatorio_Default5::pixels(band.contentRight())));
}

int nextLeft(const Band& band) {
    return band.elements().empty() ? TF_Listagem5::kFirstLeft : rightMost(band) + TF_Listagem5::kGap;
}

// A grid column's width on screen, without the room a stretching column takes from a wide
// window; a hidden column keeps the width it was given, or the header's default.
int columnWidth(const platform::ui::DataGrid& grid, int column) {
    if (const int shown = grid.naturalColumnWidth(column); shown > 0) return shown;
    if (const int given = grid.dataSetModel()->column(column).width; given > 0) return given;
    return grid.horizontalHeader()->defaultSectionSize();
}

} // namespace

TF_Listagem5::TF_Listagem5() {
    columnHeader().height = mm(kColumnHeaderHeight);
    columnHeader().background = kSilver;
    detail().height = mm(kDetailHeight);
}

TF_Listagem5::~TF_Listagem5() = default;

// Every number of the data layer is a Float (the grids' 2- and 4-byte integers, the unsigned
// word, floats, currency, BCD and 64-bit integers alike). The toolkit's views add text and
// date-time; dates without a time count as date-time, as every date of the original database
// was. Booleans, binary data and unknown fields stay left-aligned.
bool TF_Listagem5::rightAligned(FieldType type, ListingGridKind kind) {
    switch (type) {
    case FieldType::Float:
        return true;
    case FieldType::String:
    case FieldType::Date:
    case FieldType::DateTime:
        return kind != ListingGridKind::DataGrid;
    default:
        return false;
    }
}

bool TF_Listagem5::addColumn(platform::db::Query& dataSet, const QString& fieldName, const QString& title,
                             int width, Align alignment) {
    Band& header = columnHeader();
    Band& body = detail();
    const int captionLeft = nextLeft(header);
    Label& caption = header.addLabel(title, mmRect(captionLeft, 3, width, 14), alignment);
    caption.font.setBold(true);
    // No background: the band's silver shows through.
    caption.background = QColor();
    // The data text takes the caption's left and width.
    DataField& data = body.addField(dataSet, fieldName, mmRect(captionLeft, 1, width, 15), alignment);

    if (captionLeft + width > bandWidthPixels() && orientation == Orientation::Portrait) {
        orientation = Orientation::Landscape;
        switchedToLandscape_ = true;
        for (Element* e : {static_cast<Element*>(QRLabel3), static_cast<Element*>(QRSysData1),
                           static_cast<Element*>(QRLabel4), static_cast<Element*>(QRSysData2)})
            e->geometry.translate(mm(kLandscapeShift), 0);
    }
    if (captionLeft + width > bandWidthPixels()) {
        header.remove(caption);
        body.remove(data);
        return false;
    }
    columns_.push_back({fieldName, title, captionLeft, width, alignment, &caption, &data});
    return true;
}

std::unique_ptr<TF_Listagem5> TF_Listagem5::fromGrid(platform::ui::DataGrid& grid, ListingGridKind kind,
                                                     const QString& title) {
    auto listing = std::make_unique<TF_Listagem5>();
    listing->QRLabel1->text = title;
    platform::db::Query* query = grid.dataSet();
    listing->dataSet = query;
    if (!query) return listing;
    const platform::ui::DataSetModel& model = *grid.dataSetModel();
    const QHeaderView& header = *grid.horizontalHeader();
    // In the order the grid shows them.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (column < 0 || column >= model.columnCount()) continue;
        if (kind == ListingGridKind::BandedView &&
            (grid.isColumnHidden(column) || !model.isColumnVisible(column)))
            continue;
        const platform::db::Field* field = model.fieldAt(column);
        const FieldType type = field ? field->dataType() : FieldType::Unknown;
        listing->addColumn(*query, model.fieldNameAt(column),
                           model.headerData(column, Qt::Horizontal).toString(), columnWidth(grid, column),
                           rightAligned(type, kind) ? Align::Right : Align::Left);
    }
    return listing;
}

} // namespace pcp
