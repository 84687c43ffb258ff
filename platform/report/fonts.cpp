// The fonts reports print in. The library carries Liberation Sans (report/fonts/), which has
// Arial's widths: a report that asks for Arial measures alike on every machine, whatever fonts
// the machine has, so its lines, pages and totals stay where they were laid out.
#include "platform/report/layout.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

// The resource lives in the static platform library: without this call the linker would leave
// it out of the programs that use it.
static void initReportFonts() {
    Q_INIT_RESOURCE(report_fonts);
}

namespace platform::report::detail {

namespace {

QString registerCarriedFonts() {
    initReportFonts();
    QString family;
    for (const char* path :
         {":/report-fonts/LiberationSans-Regular.ttf", ":/report-fonts/LiberationSans-Bold.ttf"}) {
        QFile file(QString::fromLatin1(path));
        const int id =
            file.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(file.readAll()) : -1;
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qWarning("Report: cannot load the font %s; reports print in this machine's fonts", path);
            continue;
        }
        family = families.front();
    }
    return family;
}

// A family other than Arial: the machine's own when it has it, else the carried one. Decided
// once per family, and said once, since the report's layout then depends on this machine.
QString familyFor(const QString& asked, const QString& carried) {
    static QMutex mutex;
    static QHash<QString, QString> chosen;
    const QString key = asked.toCaseFolded();
    const QMutexLocker lock(&mutex);
    if (const auto it = chosen.constFind(key); it != chosen.cend()) return *it;
    const bool here = QFontDatabase::hasFamily(asked);
    if (here)
        qInfo("Report: the font family \"%s\" is this machine's; reports in it are measured with this "
              "machine's copy",
              qUtf8Printable(asked));
    else
        qWarning("Report: the font family \"%s\" is not on this machine; reports print it in %s",
                 qUtf8Printable(asked), qUtf8Printable(carried));
    return *chosen.insert(key, here ? asked : carried);
}

} // namespace

QString carriedFamily() {
    static const QString family = registerCarriedFonts();
    return family;
}

QFont reportFont(const QFont& font) {
    const QString carried = carriedFamily();
    if (carried.isEmpty()) return font;
    const bool named = font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    const QString asked = named ? font.family() : QString();
    QFont f(font);
    if (asked.isEmpty() || asked.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        asked.compare(carried, Qt::CaseInsensitive) == 0)
        f.setFamily(carried);
    else
        f.setFamily(familyFor(asked, carried));
    return f;
}

} // namespace platform::report::detail
