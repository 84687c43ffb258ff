#pragma once
// Helpers of the fuzz targets: typed text out of the fuzzer's bytes, and the abort that
// libFuzzer records as a finding.
#include "fuzz/shape.h"

#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace fuzzsql {

// Any bytes, read as UTF-8 the way typed text reaches the screens (bad sequences replaced).
inline QString typedText(FuzzedDataProvider& p, size_t maxBytes = 256) {
    const std::string s = p.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

[[noreturn]] inline void finding(const char* what, const QStringList& built = {},
                                 const QStringList& standIn = {}) {
    std::fprintf(stderr, "FINDING: %s\n--- built:\n%s\n--- stand-in:\n%s\n", what,
                 built.join(u'\n').toUtf8().constData(), standIn.join(u'\n').toUtf8().constData());
    std::abort();
}

// The statement built from typed text reads as the one built from stand-ins once literals
// are blanked, and holds no parameter the fixed text did not have.
inline void checkShape(const QStringList& built, const QStringList& standIn) {
    const auto shape = sqlshape::shapeOf(built);
    if (!shape) finding("a literal or quoted name is left open", built, standIn);
    if (shape != sqlshape::shapeOf(standIn))
        finding("typed text changed the statement's shape", built, standIn);
}

} // namespace fuzzsql
