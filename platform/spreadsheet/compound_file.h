#pragma once
// The OLE2 compound file container that holds the workbook stream of an Excel 97-2003 file.
#include <QByteArray>
#include <QString>

namespace platform::spreadsheet::detail {

// A version 3 compound file (512-byte sectors) whose root holds one stream. The stream is padded
// with zero bytes to at least 4096 bytes: shorter streams would have to live in the mini stream,
// which this writer leaves out. The stream's format must therefore ignore trailing zeros.
QByteArray compoundFile(const QString& streamName, QByteArray stream);

} // namespace platform::spreadsheet::detail
