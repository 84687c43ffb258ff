#pragma once
// Named statement parameters and their binding to libpq.
#include "platform/db/field_type.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

using Oid = unsigned int;

namespace platform::db {

// The kind of value a QVariant holds (every number is a Float); Unknown for other types.
FieldType fieldTypeOf(const QVariant& v);

class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }

    const QVariant& value() const { return value_; }
    // Takes its type from the value; an invalid QVariant (or a null one) makes the
    // parameter NULL and keeps its type.
    void setValue(const QVariant& v);
    void setString(const QString& v);
    void setFloat(double v);
    void setInteger(qint64 v) { setFloat(double(v)); }
    void setBoolean(bool v);
    void setDate(const QDate& v);
    void setDateTime(const QDateTime& v);
    void setBlob(const QByteArray& v);
    void clear() { value_ = QVariant(); bound_ = true; }

    bool isNull() const;
    // Set explicitly since creation; a detail query takes unbound values from its master.
    bool isBound() const { return bound_; }
    void setBound(bool b) { bound_ = b; }
    QString asString() const { return value_.toString(); }
    double asFloat() const { return value_.toDouble(); }

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

class Params {
public:
    int count() const { return int(items_.size()); }
    Param& operator[](int i) { return items_[size_t(i)]; }
    const Param& operator[](int i) const { return items_[size_t(i)]; }
    Param* find(const QString& name);
    // Throws DbError "Parameter 'X' not found" when missing.
    Param& byName(const QString& name);
    // Replaces the list by these names, keeping the type and value of names already present.
    void rebuild(const QStringList& names);
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<Param> items_;
};

// Parameter values laid out for PQexecParams-style calls.
class BoundParams {
public:
    BoundParams() = default;
    BoundParams(const BoundParams& o) { *this = o; }
    BoundParams& operator=(const BoundParams& o);

    // Appends one value. Text goes as "unknown" so the server infers its type from the
    // statement, as the original database converted text implicitly; empty text is NULL.
    void add(const QVariant& v, FieldType declared = FieldType::Unknown);
    void addNull(FieldType declared = FieldType::Unknown);
    int size() const { return int(types_.size()); }
    // Retypes every "unknown" parameter as text (for statements where the server cannot
    // infer a type, such as ":X IS NULL").
    bool resolveUnknownAsText();
    // Passes every non-null text-format value through `recode` (to the session's encoding).
    template <typename Fn>
    void recodeText(Fn recode) {
        for (size_t i = 0; i < data_.size(); ++i) {
            if (!ptrs_[i] || formats_[i] != 0) continue;
            data_[i] = recode(data_[i]);
            lengths_[i] = int(data_[i].size());
            ptrs_[i] = data_[i].constData();
        }
    }

    const Oid* types() const { return types_.data(); }
    const char* const* values() const { return ptrs_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }
    const QByteArray& text(int i) const { return data_[size_t(i)]; }
    bool isNull(int i) const { return ptrs_[size_t(i)] == nullptr; }

private:
    void push(Oid type, QByteArray data, bool null, int format);
    void repoint();
    std::vector<Oid> types_;
    std::vector<QByteArray> data_;
    std::vector<const char*> ptrs_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

} // namespace platform::db
