#pragma once
// Writes a dialog's picture to $PCP_SCREENSHOT_DIR/<name> when that variable is set.
#include <QDialog>
#include <QDir>

namespace pcp::test {

inline void screenshot(QDialog& d, const char* name) {
    if (const QByteArray dir = qgetenv("PCP_SCREENSHOT_DIR"); !dir.isEmpty())
        d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

} // namespace pcp::test
