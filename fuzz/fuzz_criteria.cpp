// Criteria filter: any criteria over any field kind either are refused with one of the two
// messages and change nothing, or give a statement shaped as the one built from stand-ins.
#include "fuzz/common.h"

#include "platform/db/sql_text.h"

using namespace platform::db;

namespace {

const QString W = whereMarker();
const QString O = orderByMarker();

const QList<FieldDef> kFields{{"nome", FieldType::String},   {QString::fromUtf8("Código"), FieldType::Float},
                              {"dia", FieldType::Date},      {"data_hora", FieldType::DateTime},
                              {"ativo", FieldType::Boolean}, {"outro", FieldType::Unknown}};

// Statements as screens hold them, markers in the usual and in odd places. The first four
// are well formed: filtering their result again replaces the criteria.
constexpr size_t kWellFormed = 4;
const QStringList kLayouts[] = {
    {"SELECT * FROM t"},
    {"SELECT * FROM t", W, "WHERE ", "  \"nome\" = 'old'", "OR  \"dia\" IS NULL ", O, "ORDER BY \"nome\""},
    {W + " SELECT * FROM t " + O},
    {"SELECT * FROM t", W},
    {"SELECT * FROM t", O, "ORDER BY 1", W, "WHERE x"},
    {},
};

bool isPatternOrNull(const QString& op) {
    return op == u"CONTENDO" || op == u"INICIADO" || op == u"FINALIZADO" || op == u"NULO";
}

struct Drawn {
    QList<Criterion> criteria;
    bool mustAccept = true; // every fixed part valid and every value fits a text literal
};

Drawn drawCriteria(FuzzedDataProvider& p) {
    const auto& ops = criteriaOperators();
    Drawn d;
    const int count = p.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i) {
        Criterion c;
        switch (p.ConsumeIntegralInRange(0, 3)) {
        case 0:
            c.connector = "E";
            break;
        case 1:
            c.connector = "OU ";
            break;
        case 2:
            c.connector = " e";
            d.mustAccept = d.mustAccept && i == 0;
            break;
        default:
            c.connector = fuzzsql::typedText(p, 4);
            d.mustAccept = d.mustAccept && i == 0;
            break;
        }
        const auto f = p.ConsumeIntegralInRange<qsizetype>(0, kFields.size());
        const FieldDef* field = f < kFields.size() ? &kFields[f] : nullptr;
        c.field = field ? (p.ConsumeBool() ? field->name.toUpper() + "   " : field->name)
                        : fuzzsql::typedText(p, 40);
        const auto o = p.ConsumeIntegralInRange<qsizetype>(0, ops.size());
        c.op = o < ops.size() ? ops[o] : fuzzsql::typedText(p, 16);
        c.value1 = fuzzsql::typedText(p);
        c.value2 = fuzzsql::typedText(p);
        const bool textual =
            field && (field->type == FieldType::String || field->type == FieldType::Boolean ||
                      field->type == FieldType::Unknown);
        const bool fits = o < ops.size() && (isPatternOrNull(ops[o]) || (textual && ops[o] != u"DENTRO"));
        if (!field || !fits) d.mustAccept = false;
        d.criteria << c;
    }
    return d;
}

// Filters `lines` and the stand-in statement `twinLines` alike; false when refused.
bool filterBoth(const QStringList& lines, const QStringList& twinLines, const Drawn& d, FilterResult& r,
                FilterResult& twin) {
    r = applyCriteria(lines, kFields, d.criteria);
    if (!r.ok()) {
        if (r.error != criteriaErrorMessage() && r.error != invalidDateMessage())
            fuzzsql::finding("unknown message");
        if (!r.lines.isEmpty() || !r.testLines.isEmpty())
            fuzzsql::finding("a refused filter left lines", r.lines);
        if (d.mustAccept) fuzzsql::finding("a criterion every text fits was refused");
        return false;
    }
    twin = applyCriteria(twinLines, kFields, sqlshape::standInCriteria(d.criteria, kFields));
    if (!twin.ok()) fuzzsql::finding("the stand-ins were refused", r.lines);
    fuzzsql::checkShape(r.lines, twin.lines);
    fuzzsql::checkShape(r.testLines, twin.testLines);
    if (!parseNamedParams(r.lines.join(u'\n')).names.isEmpty())
        fuzzsql::finding("typed text made a parameter", r.lines);
    return true;
}

int conditionHeads(const QStringList& lines) {
    return int(lines.count(QStringLiteral("WHERE ")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider p(data, size);
    const size_t layout = p.ConsumeIntegralInRange<size_t>(0, std::size(kLayouts) - 1);
    const QStringList& lines = kLayouts[layout];

    FilterResult first, firstTwin;
    if (!filterBoth(lines, lines, drawCriteria(p), first, firstTwin)) return 0;

    // Filtering again replaces the criteria, whatever the first ones held.
    FilterResult second, secondTwin;
    if (!filterBoth(first.lines, firstTwin.lines, drawCriteria(p), second, secondTwin)) return 0;
    if (layout < kWellFormed && conditionHeads(second.lines) > 1)
        fuzzsql::finding("two WHERE lines after filtering twice", second.lines);
    return 0;
}
