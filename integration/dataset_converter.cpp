/*
 * Turns fetched rows into ordered JSON, giving each column a kind that fixes both its JSON form
 * and what null becomes. Callers declare kinds first; AsJSONObject and AsJSONArray then pass row
 * numbers to RowObject, which resolves each column through kindOf and lets valueOf check that kind
 * against the field type before converting. A mismatch throws with the field's name instead of
 * sending a guessed form. The converter holds a bare pointer to the data set, which must outlive
 * it.
 */
#include "integration/dataset_converter.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/value_format.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace pcp {
namespace {

using nlohmann::ordered_json;
using platform::db::FieldType;

// Whole numbers go out without a fraction ("12", not "12.0"), as the decimal fields wrote them.
ordered_json number(double v) {
    // Below 2^53 a double holds each whole number exactly, so the cast loses nothing: 12.0 becomes
    // 12, while 12.5 stays a double. Infinity and NaN, which no integer can hold, keep the double
    // form.
    if (std::isfinite(v) && std::nearbyint(v) == v && std::fabs(v) < 9007199254740992.0)
        return static_cast<std::int64_t>(v);
    return v;
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

[[noreturn]] void noType(const QString& key) {
    throw std::runtime_error(QStringLiteral("Cannot find type for field \"%1\"").arg(key).toStdString());
}

bool numeric(FieldType t) {
    return t == FieldType::Float;
}
bool temporal(FieldType t) {
    return t == FieldType::Date || t == FieldType::DateTime;
}

QDateTime asDateTime(const QVariant& v) {
    // A plain date takes the start of its day, so a Date column can still be written as Time or
    // DateTime.
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

// The field type is tested before null, so a wrongly declared column fails on its first row even
// when the value there is null.
ordered_json valueOf(JsonFieldKind kind, FieldType type, const QVariant& v, const QString& key) {
    switch (kind) {
    case JsonFieldKind::Text:
        if (type != FieldType::String) noType(key);
        return isNull(v) ? std::string() : v.toString().toStdString();
    case JsonFieldKind::Integer:
        if (!numeric(type)) noType(key);
        // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return isNull(v) ? std::int64_t(0) : static_cast<std::int64_t>(std::llround(v.toDouble()));
    case JsonFieldKind::Float:
        if (!numeric(type)) noType(key);
        return isNull(v) ? ordered_json(0) : number(v.toDouble());
    case JsonFieldKind::Decimal:
        if (!numeric(type)) noType(key);
        return isNull(v) ? ordered_json() : number(v.toDouble());
    case JsonFieldKind::Currency:
        if (!numeric(type)) noType(key);
        // Empty braces build JSON null here, not an empty object.
        if (isNull(v)) return {};
        return platform::db::formatFloat(QStringLiteral("0.00##"), v.toDouble()).toStdString();
    case JsonFieldKind::Boolean:
        if (type != FieldType::Boolean && !numeric(type)) noType(key);
        return isNull(v) ? false : v.toBool();
    case JsonFieldKind::BooleanInteger:
        if (type != FieldType::Boolean && !numeric(type)) noType(key);
        if (isNull(v)) return 0;
        return v.toBool() ? 1 : 0;
    case JsonFieldKind::Date:
        if (!temporal(type)) noType(key);
        if (isNull(v)) return {};
        return asDateTime(v).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    case JsonFieldKind::Time:
        if (!temporal(type)) noType(key);
        if (isNull(v)) return {};
        return asDateTime(v).toString(QStringLiteral("HH:mm:ss")).toStdString();
    case JsonFieldKind::DateTime:
        if (!temporal(type)) noType(key);
        if (isNull(v)) return {};
        return asDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    case JsonFieldKind::Blob: {
        if (type != FieldType::Blob) noType(key);
        ordered_json bytes = ordered_json::array();
        // Where char is signed, the byte 0xFF would go out as -1 without the cast; with it the
        // array holds 255.
        for (const char c : v.toByteArray())
            bytes.push_back(static_cast<unsigned char>(c));
        return bytes;
    }
    }
    noType(key);
}

} // namespace

TDataSetConverter& TDataSetConverter::Kind(const QString& fieldName, JsonFieldKind kind) {
    // A second declaration of the same column replaces the first, so the list keeps one entry per
    // name.
    for (auto& k : kinds_)
        if (k.first.compare(fieldName, Qt::CaseInsensitive) == 0) {
            k.second = kind;
            return *this;
        }
    kinds_.emplace_back(fieldName, kind);
    return *this;
}

TDataSetConverter&
TDataSetConverter::Kinds(std::initializer_list<std::pair<const char*, JsonFieldKind>> kinds) {
    for (const auto& [name, kind] : kinds)
        Kind(QString::fromUtf8(name), kind);
    return *this;
}

platform::db::Query& TDataSetConverter::dataSet() const {
    if (!fDataSet) throw std::runtime_error("DataSet Uninformed.");
    return *fDataSet;
}

// A declared kind wins over the field type. It uses fDataSet unchecked, so callers go through
// dataSet() first, as RowObject does.
JsonFieldKind TDataSetConverter::kindOf(int column) const {
    const platform::db::Field& f = fDataSet->field(column);
    for (const auto& k : kinds_)
        if (k.first.compare(f.name(), Qt::CaseInsensitive) == 0) return k.second;
    switch (f.dataType()) {
    case FieldType::String:
        return JsonFieldKind::Text;
    case FieldType::Float:
        return JsonFieldKind::Decimal;
    case FieldType::Boolean:
        return JsonFieldKind::Boolean;
    case FieldType::Date:
        return JsonFieldKind::Date;
    case FieldType::DateTime:
        return JsonFieldKind::DateTime;
    case FieldType::Blob:
        return JsonFieldKind::Blob;
    case FieldType::Unknown:
        break;
    }
    noType(QLocale().toLower(f.name()));
}

nlohmann::ordered_json TDataSetConverter::RowObject(int row) const {
    const platform::db::Query& q = dataSet();
    ordered_json object = ordered_json::object();
    for (int c = 0; c < q.fieldCount(); ++c) {
        const platform::db::Field& f = q.field(c);
        const QString key = QLocale().toLower(f.name());
        // Two columns whose names match in lower case share one member: the later value replaces
        // the earlier one in its place.
        object[key.toStdString()] = valueOf(kindOf(c), f.dataType(), q.valueAt(row, c), key);
    }
    return object;
}

std::optional<nlohmann::ordered_json> TDataSetConverter::AsJSONObject() const {
    const platform::db::Query& q = dataSet();
    if (!q.isActive() || q.isEmpty()) return std::nullopt;
    // recNo counts from 1 and RowObject from 0: record 1 is row 0.
    return RowObject(q.recNo() - 1);
}

std::optional<nlohmann::ordered_json> TDataSetConverter::AsJSONArray() const {
    const platform::db::Query& q = dataSet();
    // No rows gives nullopt rather than [], which lets the caller leave the member out.
    if (!q.isActive() || q.isEmpty()) return std::nullopt;
    ordered_json rows = ordered_json::array();
    for (int r = 0; r < q.recordCount(); ++r)
        rows.push_back(RowObject(r));
    return rows;
}

} // namespace pcp
