#pragma once
// One column of a Query, read and written at the query's current record.
#include "platform/db/field_type.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::db {

class Query;

class Field {
public:
    Field(Query* owner, QString name);

    Query& dataSet() const { return *owner_; }
    // The name as the server reports it (unquoted aliases arrive in lower case).
    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    // Position in the current result, -1 while the query is closed.
    int index() const { return index_; }
    // Declared length of a character column, 0 when unknown.
    int size() const { return size_; }

    // Value at the current record (the edit buffer while editing or inserting).
    QVariant value() const;
    // Sets the value at the current record; the query must be editing or inserting.
    // Empty text becomes NULL, as the original database stored it.
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    bool isNull() const;

    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QDate asDate() const { return asDateTime().date(); }
    QByteArray asBytes() const;
    void setAsString(const QString& v);
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(double(v)); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

    // Value before the pending change: what the record held when it was last read or
    // committed; NULL for an inserted record.
    QVariant oldValue() const;

    // Text for display: onGetText's when set, else through displayFormat (numbers and dates)
    // when one is set. A null value shows as empty text.
    QString displayText() const;
    QString displayText(const QVariant& v) const;

    // Settings kept across reopening.
    QString displayFormat;
    QString displayLabel;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    // Called when the value changed through setValue (after the change).
    std::function<void(Field&)> onChange;
    // Called before a new value is stored; throw to refuse it.
    std::function<void(Field&, const QVariant& newValue)> onValidate;
    // Gives the display text of a value that is not null in place of the default one (e.g. a
    // stored label shown in the user's language); the value itself is unchanged.
    std::function<QString(const Field&, const QVariant& value)> onGetText;

    // Converts a value to this field's kind; throws DbError when it does not fit.
    QVariant convert(const QVariant& v) const;

private:
    friend class Query;
    Query* owner_;
    QString name_;
    FieldType type_ = FieldType::Unknown;
    int index_ = -1;
    int size_ = 0;
};

} // namespace platform::db
