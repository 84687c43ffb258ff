#include "platform/spreadsheet/compound_file.h"

#include <QtEndian>

#include <stdexcept>
#include <vector>

namespace platform::spreadsheet::detail {

namespace {

constexpr int kSector = 512;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderFatIds = 109; // FAT sector numbers the header itself holds
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

int sectorsFor(qint64 bytes) {
    return int((bytes + kSector - 1) / kSector);
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    e.reserve(128);
    for (QChar c : name)
        put16(e, c.unicode());
    e.append(64 - e.size(), '\0');
    put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2)); // with the terminating zero
    e.append(char(type));
    // Black, as a tree this small needs no balancing; unused entries stay all zero.
    e.append(char(type == 0 ? 0 : 1));
    put32(e, kNoStream); // left sibling
    put32(e, kNoStream); // right sibling
    put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, creation and modification times
    put32(e, start);
    put32(e, size);
    put32(e, 0); // high half of the size, zero in version 3
    return e;
}

} // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream) {
    if (streamName.size() > 31)
        throw std::invalid_argument("compound file stream names have at most 31 characters");
    if (stream.size() < kMiniStreamCutoff) stream.append(kMiniStreamCutoff - stream.size(), '\0');
    // Version 3 sizes are 32-bit; an Excel 97-2003 sheet stays far below that.
    if (stream.size() >= qsizetype(1) << 31) throw std::length_error("stream too large for a compound file");

    // Sectors: the stream, one directory sector, the FAT, then DIFAT sectors listing the FAT
    // sectors the header has no room for. The FAT covers all of them, itself included.
    const int streamSectors = sectorsFor(stream.size());
    int fatSectors = 1;
    int difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > kHeaderFatIds
                           ? (fatSectors - kHeaderFatIds + kIdsPerSector - 2) / (kIdsPerSector - 1)
                           : 0;
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        if (total <= fatSectors * kIdsPerSector) break;
        ++fatSectors;
    }
    const quint32 dirSector = quint32(streamSectors);
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + quint32(fatSectors);

    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFreeSect);
    for (int s = 0; s < streamSectors; ++s)
        fat[s] = s + 1 < streamSectors ? quint32(s + 1) : kEndOfChain;
    fat[dirSector] = kEndOfChain;
    for (int s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = kFatSect;
    for (int s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = kDifSect;

    QByteArray out;
    out.reserve(qsizetype(kSector) * (1 + streamSectors + 1 + fatSectors + difatSectors));

    // Header.
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0'); // class id
    put16(out, 0x003E);   // minor version
    put16(out, 0x0003);   // major version: 512-byte sectors
    put16(out, 0xFFFE);   // little-endian
    put16(out, 9);        // sector size 2^9
    put16(out, 6);        // mini sector size 2^6
    out.append(6, '\0');
    put32(out, 0); // directory sector count, always 0 in version 3
    put32(out, quint32(fatSectors));
    put32(out, dirSector);
    put32(out, 0); // transaction signature
    put32(out, kMiniStreamCutoff);
    put32(out, kEndOfChain); // no mini FAT
    put32(out, 0);
    put32(out, difatSectors ? firstDifat : kEndOfChain);
    put32(out, quint32(difatSectors));
    for (int i = 0; i < kHeaderFatIds; ++i)
        put32(out, i < fatSectors ? firstFat + i : kFreeSect);

    // Stream, padded to whole sectors.
    out.append(stream);
    out.append(qsizetype(streamSectors) * kSector - stream.size(), '\0');

    // Directory: the root (no mini stream, so no start sector) with the stream as its only child.
    out.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
    out.append(directoryEntry(streamName, 2, kNoStream, 0, quint32(stream.size())));
    out.append(directoryEntry({}, 0, kNoStream, 0, 0));
    out.append(directoryEntry({}, 0, kNoStream, 0, 0));

    for (quint32 id : fat)
        put32(out, id);

    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
    int listed = kHeaderFatIds;
    for (int s = 0; s < difatSectors; ++s) {
        for (int i = 0; i < kIdsPerSector - 1; ++i, ++listed)
            put32(out, listed < fatSectors ? firstFat + quint32(listed) : kFreeSect);
        put32(out, s + 1 < difatSectors ? firstDifat + quint32(s + 1) : kEndOfChain);
    }
    return out;
}

} // namespace platform::spreadsheet::detail
