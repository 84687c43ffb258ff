/*
 * Keeps the named parameters of a statement and turns their values into the parallel arrays that
 * libpq takes. A Param holds a value, its kind and whether it was set explicitly; Params finds
 * them by name and carries them over when the statement text changes. BoundParams::add then picks
 * a type number and a text or binary form for each value and push() appends it to all the arrays
 * at once. Its pointer array refers into its own byte arrays, so whatever replaces those must set
 * the pointers again.
 */
#include "platform/db/params.h"

#include "platform/db/database.h"
#include "platform/db/sql_text.h"

#include <QDate>
#include <QDateTime>

namespace platform::db {
namespace {

// Type numbers of the server's built-in types. A parameter sent with type 0 is left for the server
// to infer.
constexpr Oid kUnknownOid = 705;
constexpr Oid kTextOid = 25;
constexpr Oid kNumericOid = 1700;
constexpr Oid kBoolOid = 16;
constexpr Oid kDateOid = 1082;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kByteaOid = 17;

} // namespace

// Integers of every width listed count as Float. Unknown tells the callers to fall back on a type
// declared elsewhere.
FieldType fieldTypeOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar: return FieldType::Float;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::QString:
    case QMetaType::QChar: return FieldType::String;
    default: return FieldType::Unknown;
    }
}

namespace {

// Used for nulls, which have no value to take a type from; 0 leaves the type to the server.
Oid oidOf(FieldType t) {
    switch (t) {
    case FieldType::Float: return kNumericOid;
    case FieldType::Boolean: return kBoolOid;
    case FieldType::Date: return kDateOid;
    case FieldType::DateTime: return kTimestampOid;
    case FieldType::Blob: return kByteaOid;
    case FieldType::String:
    case FieldType::Unknown: return 0;
    }
    return 0;
}

// Carries no time zone, and adds milliseconds only when there are some: 9:05:07 and 40 ms ends in
// "09:05:07.040", the full second in "09:05:07".
QByteArray dateTimeText(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[40];
    const int ms = t.msec();
    int n = ms ? snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                          t.hour(), t.minute(), t.second(), ms)
               : snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                          t.minute(), t.second());
    return QByteArray(buf, n);
}

} // namespace

void Param::setValue(const QVariant& v) {
    bound_ = true;
    if (!v.isValid() || v.isNull()) {
        // A null QVariant can still have a type, and that type is kept so the NULL is sent with
        // it. Without one the earlier type stays.
        const FieldType t = fieldTypeOf(v);
        if (t != FieldType::Unknown) type_ = t;
        value_ = QVariant();
        return;
    }
    const FieldType t = fieldTypeOf(v);
    if (t != FieldType::Unknown) type_ = t;
    value_ = v;
}

void Param::setString(const QString& v) { bound_ = true; type_ = FieldType::String; value_ = v; }
void Param::setFloat(double v) { bound_ = true; type_ = FieldType::Float; value_ = v; }
void Param::setBoolean(bool v) { bound_ = true; type_ = FieldType::Boolean; value_ = v; }
// An invalid date becomes NULL while the type stays Date.
void Param::setDate(const QDate& v) { bound_ = true; type_ = FieldType::Date; value_ = v.isValid() ? QVariant(v) : QVariant(); }
void Param::setDateTime(const QDateTime& v) { bound_ = true; type_ = FieldType::DateTime; value_ = v.isValid() ? QVariant(v) : QVariant(); }
void Param::setBlob(const QByteArray& v) { bound_ = true; type_ = FieldType::Blob; value_ = v; }

// Empty text counts as null, in line with BoundParams::add, which sends it as NULL.
bool Param::isNull() const {
    if (!value_.isValid() || value_.isNull()) return true;
    return value_.typeId() == QMetaType::QString && value_.toString().isEmpty();
}

// The pointer goes into items_, so it is good only until the next rebuild() or clear().
Param* Params::find(const QString& name) {
    for (auto& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Params::byName(const QString& name) {
    if (Param* p = find(name)) return *p;
    throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Builds the new list from the old one before replacing it, so a parameter keeps its value, type
// and bound flag when the new text still names it. Names that are gone lose theirs.
void Params::rebuild(const QStringList& names) {
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString& n : names) {
        if (Param* old = find(n)) {
            Param p(n);
            p.setDataType(old->dataType());
            p.setValue(old->value());
            // setValue took the type from the value and marked the parameter bound, so both are
            // put back. A Date parameter holding a QDateTime would otherwise come out as DateTime,
            // and an unbound one would stop following its master.
            p.setDataType(old->dataType());
            p.setBound(old->isBound());
            next.push_back(std::move(p));
        } else {
            next.emplace_back(n);
        }
    }
    items_ = std::move(next);
}

BoundParams& BoundParams::operator=(const BoundParams& o) {
    types_ = o.types_;
    data_ = o.data_;
    lengths_ = o.lengths_;
    formats_ = o.formats_;
    // The pointers are rebuilt on this object's own data_, as the other object's could dangle once
    // it is gone. Only the nulls are carried over as they are, since a null pointer is what marks
    // a NULL.
    ptrs_.assign(o.ptrs_.size(), nullptr);
    for (size_t i = 0; i < ptrs_.size(); ++i)
        if (o.ptrs_[i]) ptrs_[i] = data_[i].constData();
    return *this;
}

// Every array grows by one entry, nulls included, so the same index means the same parameter in
// all of them.
void BoundParams::push(Oid type, QByteArray data, bool null, int format) {
    types_.push_back(type);
    lengths_.push_back(int(data.size()));
    formats_.push_back(format);
    data_.push_back(std::move(data));
    ptrs_.push_back(nullptr);
    if (!null) ptrs_.back() = data_.back().constData();
    // data_ may have reallocated; QByteArray keeps its buffer when moved, so earlier
    // pointers stay valid.
}

void BoundParams::addNull(FieldType declared) { push(oidOf(declared), {}, true, 0); }

void BoundParams::add(const QVariant& v, FieldType declared) {
    // The value's own kind wins over the declared one: text "12" for a parameter declared Float
    // still goes as untyped text.
    FieldType t = fieldTypeOf(v);
    if (t == FieldType::Unknown) t = declared;
    if (!v.isValid() || v.isNull()) {
        addNull(t == FieldType::Unknown ? declared : t);
        return;
    }
    switch (t) {
    case FieldType::Float: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) throw DbError(QStringLiteral("'%1' is not a valid number").arg(v.toString()));
        push(kNumericOid, numberText(d), false, 0);
        return;
    }
    case FieldType::Boolean: push(kBoolOid, v.toBool() ? "t" : "f", false, 0); return;
    case FieldType::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        push(kDateOid, d.toString(Qt::ISODate).toLatin1(), false, 0);
        return;
    }
    case FieldType::DateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        push(kTimestampOid, dateTimeText(dt), false, 0);
        return;
    }
    // Format 1 is binary, so the bytes need no escaping and the length array says where they end.
    case FieldType::Blob: push(kByteaOid, v.toByteArray(), false, 1); return;
    case FieldType::String:
    case FieldType::Unknown: {
        const QString s = v.toString();
        // A text-format value ends at its first NUL, so one inside the string would cut it short;
        // the check comes before the conversion.
        refuseNulCharacter(s);
        if (s.isEmpty()) addNull(FieldType::Unknown);
        else push(0, s.toUtf8(), false, 0);
        return;
    }
    }
}

// Type 0 and the server's "unknown" are treated alike. Returns false when there was nothing to
// retype, as on a second call.
bool BoundParams::resolveUnknownAsText() {
    bool changed = false;
    for (auto& t : types_)
        if (t == 0 || t == kUnknownOid) { t = kTextOid; changed = true; }
    return changed;
}

} // namespace platform::db
