// Word search of the search dialogs: any field spelling, kind, case choice and typed value
// give one condition line, before the ordering, shaped as the one built from a stand-in.
#include "fuzz/common.h"

#include "platform/db/sql_text.h"

using namespace platform::db;

namespace {

// The draws below use the fixed ranges 0 to 6 here and 0 to 2 for the modes; they must follow the
// sizes of these tables.
constexpr FieldType kTypes[] = {FieldType::String,  FieldType::Float,   FieldType::Date, FieldType::DateTime,
                                FieldType::Boolean, FieldType::Unknown, FieldType::Blob};
constexpr SearchCase kModes[] = {SearchCase::Upper, SearchCase::Lower, SearchCase::Exact};

// Counts only lines that begin with exactly "WHERE ", so the word inside a line, or in another
// case, does not add to the count.
int whereLines(const QStringList& lines) {
    int n = 0;
    for (const QString& l : lines)
        if (l.startsWith(QStringLiteral("WHERE "))) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider p(data, size);
    const auto& ops = searchOperators();

    // The dialog as the user left it: opened (maybe ordered), searched, title clicked.
    QStringList lines = searchStatement(QStringLiteral("SELECT a AS \"Código\", b FROM t"),
                                        p.ConsumeBool() ? fuzzsql::typedText(p, 40) : QString());
    // An optional earlier search leaves its own condition in the lines, so the main search below
    // also runs on a statement that already has one.
    if (p.ConsumeBool()) {
        // The operator comes from the list alone here, which needs at least nine entries, and so a
        // refusal is always a finding.
        const auto before =
            wordSearch(lines, fuzzsql::typedText(p, 40), kTypes[p.ConsumeIntegralInRange(0, 6)],
                       kModes[p.ConsumeIntegralInRange(0, 2)], ops[p.ConsumeIntegralInRange(0, 8)],
                       fuzzsql::typedText(p));
        if (!before) fuzzsql::finding("a listed operator was refused", lines);
        lines = *before;
    }
    // Reordering after the search checks that the next search still finds its place before the
    // ordering.
    if (p.ConsumeBool()) lines = searchOrderByTitle(lines, fuzzsql::typedText(p, 40));

    const QString field = fuzzsql::typedText(p, 40);
    const FieldType type = kTypes[p.ConsumeIntegralInRange(0, 6)];
    const SearchCase mode = kModes[p.ConsumeIntegralInRange(0, 2)];
    // The upper end is one past the last operator on purpose: that index selects free text of up
    // to 4 bytes instead of a listed operator.
    const auto o = p.ConsumeIntegralInRange<qsizetype>(0, ops.size());
    const QString op = o < ops.size() ? ops[o] : fuzzsql::typedText(p, 4);
    // Taken last because it uses up the input; the value may thus be longer than the 256 bytes
    // typedText reads by default.
    const std::string rest = p.ConsumeRemainingBytesAsString();
    const QString value = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    const auto r = wordSearch(lines, field, type, mode, op, value);
    if (!r) {
        // Asked of the text, not of the drawn index, since free text can happen to spell a listed
        // operator.
        if (ops.contains(op)) fuzzsql::finding("a listed operator was refused", lines);
        return 0;
    }
    // Only the value differs between the two calls; field, kind, mode and operator are the same,
    // so a difference in shape can come only from the typed value.
    const auto twin = wordSearch(lines, field, type, mode, op, QStringLiteral("x"));
    if (!twin) fuzzsql::finding("the stand-in was refused", *r);
    fuzzsql::checkShape(*r, *twin);
    // Holds also when an earlier search had left a condition: the new one must replace it, not add
    // to it.
    if (whereLines(*r) != 1) fuzzsql::finding("not exactly one condition line", *r);
    if (lastLineContaining(*r, whereMarker()) > lastLineContaining(*r, orderByMarker()))
        fuzzsql::finding("the condition went after the ordering", *r);
    if (!parseNamedParams(r->join(u'\n')).names.isEmpty())
        fuzzsql::finding("typed text made a parameter", *r);
    return 0;
}
