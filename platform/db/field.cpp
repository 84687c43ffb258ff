/*
 * Gives one column typed reads and writes on top of the value its Query holds for the current
 * record. Reads try the server's raw cell text first where that saves building a QVariant, and
 * otherwise go through value(), which the query answers from its edit buffer, a changed record or
 * the result. Writes all end in setValue, and the query calls back into convert() to bring the
 * value to the column's kind before storing it. A field is tied to a column only while index_ is 0
 * or more; at -1 reads give null and writes throw.
 */
#include "platform/db/field.h"

#include "platform/db/query.h"
#include "platform/db/value_format.h"

#include <cstdlib>

namespace platform::db {
namespace {

bool isNullVariant(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

Field::Field(Query* owner, QString name) : owner_(owner), name_(std::move(name)) {}

QVariant Field::value() const { return index_ < 0 ? QVariant() : owner_->currentValue(index_); }

void Field::setValue(const QVariant& v) {
    if (index_ < 0) throw DbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    owner_->setCurrentValue(*this, v);
}

// Asks for the raw cell first, which tells null by a negative length without parsing anything.
// cellText gives a null pointer for an edited or changed record, and then the value itself
// decides.
bool Field::isNull() const {
    int len = 0;
    if (index_ >= 0 && owner_->cellText(index_, &len)) return len < 0;
    return isNullVariant(value());
}

// Brings a value to the column's kind before it is validated and stored. Null stays null, and
// empty text becomes null for numbers, dates and text alike; text that cannot be read as a number
// or date throws instead of turning into zero.
QVariant Field::convert(const QVariant& v) const {
    if (isNullVariant(v)) return {};
    const bool text = v.typeId() == QMetaType::QString;
    switch (type_) {
    case FieldType::Float: {
        if (text) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            // The user's number format is tried before the plain one, so it decides for text that
            // both would accept.
            if (auto d = strToFloat(s)) return *d;
            bool ok = false;
            const double d = s.toDouble(&ok);   // plain "1.5" as the database writes numbers
            if (ok) return d;
            throw DbError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) throw DbError(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
        return d;
    }
    case FieldType::DateTime:
    case FieldType::Date: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate) dt = v.toDate().startOfDay();
        else if (text) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            if (auto p = strToDateTime(s)) dt = *p;
            else throw DbError(QStringLiteral("'%1' não é uma data válida").arg(s));
        } else {
            throw DbError(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
        }
        // A Date column drops the time of day here, so that two moments of the same day are stored
        // as the same value.
        if (type_ == FieldType::Date) return dt.date();
        return dt;
    }
    case FieldType::Boolean: return v.toBool();
    case FieldType::Blob: return v.toByteArray();
    case FieldType::String:
    case FieldType::Unknown: {
        QString s = v.toString();
        if (s.isEmpty()) return {};
        return s;
    }
    }
    return v;
}

// An unchanged text cell is decoded straight from the result. Other kinds are formatted by type,
// without displayFormat or onGetText; null gives an empty string.
QString Field::asString() const {
    int len = 0;
    if (type_ == FieldType::String && index_ >= 0)
        if (const char* p = owner_->cellText(index_, &len)) return len < 0 ? QString() : owner_->decodeText(p, len);
    const QVariant v = value();
    if (isNullVariant(v)) return {};
    switch (type_) {
    case FieldType::Float: return floatToStr(v.toDouble());
    case FieldType::DateTime: return dateTimeToStr(v.toDateTime());
    case FieldType::Date: return dateToStr(v.toDate());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// Null reads as 0.0, so a caller that must tell null from zero has to ask isNull(). A text value
// goes through convert() and throws when it is not a number.
double Field::asFloat() const {
    int len = 0;
    if (type_ == FieldType::Float && index_ >= 0)
        if (const char* p = owner_->cellText(index_, &len)) return len < 0 ? 0.0 : std::strtod(p, nullptr);
    const QVariant v = value();
    if (isNullVariant(v)) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QVariant c = convert(v);
        return c.toDouble();
    }
    return v.toDouble();
}

// Rounds halves away from zero, since the cast alone would cut the fraction: 2.5 becomes 3.0 and
// gives 3, -2.5 becomes -3.0 and gives -3. Null gives 0.
qint64 Field::asInteger() const {
    const double d = asFloat();
    return qint64(d < 0 ? d - 0.5 : d + 0.5);
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (isNullVariant(v)) return false;
    if (type_ == FieldType::Float) return v.toDouble() != 0.0;
    return v.toBool();
}

// Text that is not a date gives an invalid QDateTime here, where convert() would throw.
QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (isNullVariant(v)) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (auto p = strToDateTime(v.toString())) return *p;
    return {};
}

QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (isNullVariant(v)) return {};
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// Empty text is turned into null before convert() sees it, so a Boolean column also gets null
// rather than false.
void Field::setAsString(const QString& v) { setValue(v.isEmpty() ? QVariant() : QVariant(v)); }

QVariant Field::oldValue() const { return index_ < 0 ? QVariant() : owner_->oldValueOf(index_); }

QString Field::displayText() const {
    // Plain text columns skip the QVariant; the result is the same as on the general path.
    if (type_ == FieldType::String && displayFormat.isEmpty() && !onGetText) return asString();
    return displayText(value());
}

// Null is settled first, so onGetText is not called for it; onGetText in turn wins over
// displayFormat. The value need not come from the current record, which is why dates are accepted
// as QDate or QDateTime whatever the column's kind.
QString Field::displayText(const QVariant& v) const {
    if (isNullVariant(v)) return {};
    if (onGetText) return onGetText(*this, v);
    switch (type_) {
    case FieldType::Float:
        return displayFormat.isEmpty() ? floatToStr(v.toDouble()) : formatFloat(displayFormat, v.toDouble());
    case FieldType::DateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return displayFormat.isEmpty() ? dateTimeToStr(dt) : formatDateTime(displayFormat, dt);
    }
    case FieldType::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return displayFormat.isEmpty() ? dateToStr(d) : formatDateTime(displayFormat, d.startOfDay());
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

} // namespace platform::db
