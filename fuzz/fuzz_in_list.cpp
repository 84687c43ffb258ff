// "DENTRO" lists: every element becomes one literal of the field's kind, or the list is
// refused; a blank element always refuses it.
#include "fuzz/common.h"

using namespace platform::db;

namespace {

// The draw of an index into this table is written as 0 to 4, both ends included, so a kind added
// here is never picked until that range grows with it.
constexpr FieldType kTypes[] = {FieldType::String, FieldType::Float, FieldType::Date, FieldType::DateTime,
                                FieldType::Boolean};

// Elements near the edge of valid, so lists get past the first element often.
const char* const kNearValid[] = {"1",          "12,5", "-3.25",   " 7 ", "01/01/2025", "1/2/25",
                                  "31/02/2025", "",     "  ",      "x",   "'",          "1e3",
                                  "0,",         ",5",   "1.234,5", "\t",  "--1"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider p(data, size);
    // One kind per run, since the whole list is checked against a single field.
    const FieldType type = kTypes[p.ConsumeIntegralInRange(0, 4)];
    QString list;
    // Either a list joined from up to eight drawn elements, or raw text whose commas fall where
    // the input puts them.
    if (p.ConsumeBool()) {
        QStringList elements;
        // The final list can hold more than n elements, because an element may carry commas
        // itself: "12,5" counts as "12" and "5", and "0," leaves an empty one after it.
        const int n = p.ConsumeIntegralInRange(1, 8);
        for (int i = 0; i < n; ++i)
            elements << (p.ConsumeBool()
                             ? QString::fromUtf8(
                                   kNearValid[p.ConsumeIntegralInRange<size_t>(0, std::size(kNearValid) - 1)])
                             : fuzzsql::typedText(p, 24));
        list = elements.join(u',');
    } else {
        list = fuzzsql::typedText(p, 1024);
    }

    const QList<FieldDef> fields{{"f", type}};
    const QList<Criterion> criteria{{"E", "f", "DENTRO", list, {}}};
    const FilterResult r = applyCriteria({"SELECT f FROM t"}, fields, criteria);

    // Counted on the finished text, not on the drawn elements, so inner commas are seen. An empty
    // list splits into one empty element and therefore counts as blank.
    bool blankElement = false;
    for (const QString& e : list.split(u','))
        if (sqlshape::isBlank(e)) blankElement = true;
    if (!r.ok()) {
        if (r.error != criteriaErrorMessage() && r.error != invalidDateMessage())
            fuzzsql::finding("unknown message");
        // Any non-blank text fits a text literal, so these two kinds have no other ground for
        // refusal. Numbers and dates may also be refused for their content, such as "x" or
        // "31/02/2025".
        const bool textual = type == FieldType::String || type == FieldType::Boolean;
        if (textual && !blankElement) fuzzsql::finding("a list of texts without a blank element was refused");
        return 0;
    }
    if (blankElement) fuzzsql::finding("a list with a blank element was accepted", r.lines);
    const FilterResult twin =
        applyCriteria({"SELECT f FROM t"}, fields, sqlshape::standInCriteria(criteria, fields));
    if (!twin.ok()) fuzzsql::finding("the stand-ins were refused", r.lines);
    fuzzsql::checkShape(r.lines, twin.lines);
    return 0;
}
