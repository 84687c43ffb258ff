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

const QString kLiberation = QStringLiteral("Liberation Sans");
// Of the same length, so that the name records are rewritten in place.
const QString kRegistered = QStringLiteral("PCP Report Sans");
static_assert(sizeof("Liberation Sans") == sizeof("PCP Report Sans"));

quint32 bigEndian(const QByteArray& data, qsizetype at, int bytes) {
    if (at < 0 || at + bytes > data.size()) return 0;
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(data[at + i]);
    return value;
}

QByteArray encoded(const QString& name, bool utf16) {
    if (!utf16) return name.toLatin1();
    QByteArray bytes;
    for (const QChar c : name)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

// The face under a family name of its own, in memory only: a machine's own Liberation Sans
// (another version, whose widths differ in places) would otherwise stand in for it, as Qt picks
// either copy of a face with the same name. Family and full names are rewritten in place
// (name table records 1, 4 and 16); the PostScript name, which a PDF shows, stays.
QByteArray withOwnFamilyName(QByteArray font) {
    const quint32 tables = bigEndian(font, 4, 2);
    for (quint32 t = 0; t < tables; ++t) {
        const qsizetype entry = 12 + 16 * qsizetype(t);
        if (font.mid(entry, 4) != "name") continue;
        const qsizetype table = bigEndian(font, entry + 8, 4);
        const quint32 count = bigEndian(font, table + 2, 2);
        const qsizetype strings = table + bigEndian(font, table + 4, 2);
        for (quint32 r = 0; r < count; ++r) {
            const qsizetype record = table + 6 + 12 * qsizetype(r);
            const quint32 platform = bigEndian(font, record, 2);
            const quint32 nameId = bigEndian(font, record + 6, 2);
            if (nameId != 1 && nameId != 4 && nameId != 16) continue;
            const bool utf16 = platform == 0 || platform == 3;
            const QByteArray from = encoded(kLiberation, utf16);
            const qsizetype at = strings + bigEndian(font, record + 10, 2);
            if (bigEndian(font, record + 8, 2) < quint32(from.size()) || at + from.size() > font.size())
                continue;
            if (font.mid(at, from.size()) == from) font.replace(at, from.size(), encoded(kRegistered, utf16));
        }
    }
    return font;
}

QString registerCarriedFonts() {
    initReportFonts();
    QString family;
    for (const char* path :
         {":/report-fonts/LiberationSans-Regular.ttf", ":/report-fonts/LiberationSans-Bold.ttf"}) {
        QFile file(QString::fromLatin1(path));
        const int id = file.open(QIODevice::ReadOnly)
                           ? QFontDatabase::addApplicationFontFromData(withOwnFamilyName(file.readAll()))
                           : -1;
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
        qWarning("Report: the font family \"%s\" is not on this machine; reports print it in the "
                 "library's Liberation Sans",
                 qUtf8Printable(asked));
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
        asked.compare(kLiberation, Qt::CaseInsensitive) == 0 ||
        asked.compare(carried, Qt::CaseInsensitive) == 0)
        f.setFamily(carried);
    else
        f.setFamily(familyFor(asked, carried));
    return f;
}

} // namespace platform::report::detail
