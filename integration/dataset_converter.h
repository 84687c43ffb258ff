#pragma once
// Turns rows of a data set into the JSON the integration service reads: the current row as an
// object, every row as an array of objects, members in field order keyed by the field name in
// lower case. Reads the rows already fetched (no round trip, the cursor does not move).
//
// Our data-set layer reads every server number as a Float, while the documents' peer expects
// the forms the original field kinds gave: a decimal keeps null as null, a float or an integer
// turns null into 0. A caller declares each numeric column's kind (docs/integration.md lists
// the kinds of every document); an undeclared column takes the kind of its field type, numbers
// as decimals.
#include <nlohmann/json.hpp>

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class Query;
}

namespace pcp {

enum class JsonFieldKind {
    Text,           // string; null ""
    Integer,        // integer number; null 0
    Boolean,        // true/false; null false
    BooleanInteger, // a Boolean whose origin is an integer column: 0 or 1; null 0
    Float,          // number; null 0
    Currency,       // string "0.00##" with the process-wide decimal separator; null null
    Decimal,        // number; null null
    Date,           // "yyyy-mm-dd"; null null
    Time,           // "hh:nn:ss", the time of day; null null
    DateTime,       // "yyyy-mm-dd hh:nn:ss"; null null
    Blob,           // array of the byte values; null []
};

class TDataSetConverter {
public:
    TDataSetConverter() = default;
    explicit TDataSetConverter(platform::db::Query* dataSet) : fDataSet(dataSet) {}

    TDataSetConverter& Source(platform::db::Query* dataSet) {
        fDataSet = dataSet;
        return *this;
    }
    // The kind of a column, its name compared without regard to case.
    TDataSetConverter& Kind(const QString& fieldName, JsonFieldKind kind);
    TDataSetConverter& Kinds(std::initializer_list<std::pair<const char*, JsonFieldKind>> kinds);

    // The current row; none when the data set has no row. Throws "DataSet Uninformed." without
    // a data set, and "Cannot find type for field "<key>"" for a column whose kind cannot be
    // read from its field.
    std::optional<nlohmann::ordered_json> AsJSONObject() const;
    // Every row, first to last; none when the data set is empty.
    std::optional<nlohmann::ordered_json> AsJSONArray() const;
    // One row (0-based) as an object, for callers that walk the rows themselves.
    nlohmann::ordered_json RowObject(int row) const;

private:
    platform::db::Query& dataSet() const;
    JsonFieldKind kindOf(int column) const;

    platform::db::Query* fDataSet = nullptr; // not owned: the caller keeps its data set
    std::vector<std::pair<QString, JsonFieldKind>> kinds_;
};

} // namespace pcp
