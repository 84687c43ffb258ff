/*
 * Translates between Qt's text and the bytes of a libpq session. A session's encoding id is
 * resolved to a codec that is built on first use, kept for the life of the process and handed out
 * by reference. Decoding and encoding then take one of three routes by the codec's kind: straight
 * UTF-8, Latin-1 by code point, or iconv through convert. The two directions treat failure
 * differently: encoding throws when a character has no place in the target, while decoding through
 * iconv returns the part that converted.
 */
#include "platform/db/text_codec.h"

#include "platform/db/database.h"

#include <libpq-fe.h>

#include <QHash>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform::db {
namespace {

// The server's encoding names and iconv's for the same tables.
QByteArray iconvNameOf(const QByteArray& pg) {
    static const QHash<QByteArray, QByteArray> names{
        {"LATIN2", "ISO-8859-2"},
        {"LATIN3", "ISO-8859-3"},
        {"LATIN4", "ISO-8859-4"},
        {"LATIN5", "ISO-8859-9"},
        {"LATIN6", "ISO-8859-10"},
        {"LATIN7", "ISO-8859-13"},
        {"LATIN8", "ISO-8859-14"},
        {"LATIN9", "ISO-8859-15"},
        {"LATIN10", "ISO-8859-16"},
        {"ISO_8859_5", "ISO-8859-5"},
        {"ISO_8859_6", "ISO-8859-6"},
        {"ISO_8859_7", "ISO-8859-7"},
        {"ISO_8859_8", "ISO-8859-8"},
        {"KOI8R", "KOI8-R"},
        {"KOI8U", "KOI8-U"},
        {"EUC_JP", "EUC-JP"},
        {"EUC_CN", "EUC-CN"},
        {"EUC_KR", "EUC-KR"},
        {"EUC_TW", "EUC-TW"},
        {"SJIS", "SHIFT_JIS"},
        {"BIG5", "BIG5"},
        {"GBK", "GBK"},
        {"UHC", "CP949"},
        {"GB18030", "GB18030"},
        {"JOHAB", "JOHAB"},
        {"EUC_JIS_2004", "EUC-JISX0213"},
        {"SHIFT_JIS_2004", "SHIFT_JISX0213"},
    };
    // WIN1252 becomes CP1252. A name that neither this rule nor the table knows gives an empty
    // result, which forEncoding reports as unsupported.
    if (pg.startsWith("WIN")) return "CP" + pg.mid(3);
    return names.value(pg);
}

// Converts with iconv; returns false when a character has no counterpart.
bool convert(const QByteArray& from, const QByteArray& to, const QByteArray& in, QByteArray& out) {
    // iconv_open takes the target first, the reverse of this function's parameter order.
    iconv_t cd = iconv_open(to.constData(), from.constData());
    if (cd == iconv_t(-1)) return false;
    // Only a first guess: the loop doubles the buffer when it fills. The extra 16 bytes leave room
    // for the closing call even when the input is empty.
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    bool ok = true;
    while (srcLeft > 0) {
        // iconv itself advances both pointers and lowers both counters, so success leaves srcLeft
        // at zero, and a call after E2BIG resumes exactly where the last one stopped.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) continue;
        if (errno == E2BIG) {
            // resize may move the buffer, so the write position is kept as an offset. One input
            // byte gives 20 bytes of output room; if all 20 are used, the buffer grows to 40 and
            // 20 are left.
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        // Any other error, such as an invalid or cut-off sequence, ends the conversion; what was
        // written before it stays in out.
        ok = false;
        break;
    }
    // A call without input writes whatever returns a stateful encoding to its initial state. It
    // runs only after all input was taken.
    if (ok && iconv(cd, nullptr, nullptr, &dst, &dstLeft) == size_t(-1)) ok = false;
    // Trims to the bytes written on failure as well, because decode uses that partial result.
    out.resize(dst - out.data());
    iconv_close(cd);
    return ok;
}

DbError unrepresentable(const QByteArray& encoding) {
    return DbError(
        QStringLiteral("O texto contém caracteres que a codificação da sessão do banco de dados (%1) "
                       "não representa; nada foi enviado.")
            .arg(QString::fromLatin1(encoding)));
}

} // namespace

TextCodec::TextCodec(Kind kind, QByteArray name, QByteArray iconvName)
    : kind_(kind), name_(std::move(name)), iconvName_(std::move(iconvName)) {}

TextCodec::~TextCodec() = default;

const TextCodec& TextCodec::utf8() {
    // This object is separate from the one forEncoding makes for the UTF-8 id, so test with
    // isUtf8() rather than by comparing addresses.
    static const TextCodec codec(Kind::Utf8, "UTF8", {});
    return codec;
}

const TextCodec& TextCodec::ofSession(const pg_conn* conn) {
    // PQclientEncoding gives -1 for a broken connection, so a null and a lost session take the
    // same path.
    const int encoding = conn ? PQclientEncoding(conn) : -1;
    return encoding < 0 ? utf8() : forEncoding(encoding);
}

const TextCodec& TextCodec::forEncoding(int pgEncoding) {
    // The codecs live on the heap behind the pointers, so references already handed out stay valid
    // when the hash grows and moves its entries.
    static QHash<int, std::shared_ptr<TextCodec>> made;
    if (auto it = made.constFind(pgEncoding); it != made.constEnd()) return **it;
    const QByteArray name = pg_encoding_to_char(pgEncoding);
    std::shared_ptr<TextCodec> codec;
    // SQL_ASCII converts nothing: the bytes are the server's, which for this system is UTF-8.
    if (name == "UTF8" || name == "SQL_ASCII")
        codec.reset(new TextCodec(Kind::Utf8, name, {}));
    else if (name == "LATIN1")
        codec.reset(new TextCodec(Kind::Latin1, name, {}));
    else {
        const QByteArray iconvName = iconvNameOf(name);
        // Opening a converter once here makes an unsupported encoding fail when the codec is
        // requested, not halfway through a statement. Nothing is cached on failure, so a later
        // call probes again.
        iconv_t probe = iconvName.isEmpty() ? iconv_t(-1) : iconv_open("UTF-8", iconvName.constData());
        if (probe == iconv_t(-1))
            throw DbError(
                QStringLiteral("A codificação da sessão do banco de dados (%1) não é suportada pela "
                               "biblioteca.")
                    .arg(QString::fromLatin1(name)));
        iconv_close(probe);
        codec.reset(new TextCodec(Kind::Iconv, name, iconvName));
    }
    made.insert(pgEncoding, codec);
    return *codec;
}

QString TextCodec::decode(const char* data, qsizetype length) const {
    // A negative length means the data ends at its first NUL.
    if (length < 0) length = qsizetype(std::strlen(data));
    switch (kind_) {
    case Kind::Utf8:
        return QString::fromUtf8(data, length);
    case Kind::Latin1:
        return QString::fromLatin1(data, length);
    case Kind::Iconv: {
        QByteArray out;
        // The server sends only what the encoding holds; a failure keeps what converted.
        convert(iconvName_, "UTF-8", QByteArray::fromRawData(data, length), out);
        return QString::fromUtf8(out);
    }
    }
    return {};
}

QByteArray TextCodec::fromUtf8(const QByteArray& utf8) const {
    switch (kind_) {
    case Kind::Utf8:
        return utf8;
    case Kind::Latin1: {
        // ASCII bytes are the same in UTF-8 and Latin-1, so such text is returned without
        // conversion.
        bool ascii = true;
        for (char c : utf8)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) return utf8;
        const QString text = QString::fromUtf8(utf8);
        QByteArray out;
        out.reserve(text.size());
        for (QChar c : text) {
            // Latin-1 bytes equal the first 256 code points: é (U+00E9) becomes the byte E9, while
            // € (U+20AC) throws. Characters outside the BMP arrive as surrogates, which are above
            // FF and throw too.
            if (c.unicode() > 0xFF) throw unrepresentable(name_);
            out.append(char(c.unicode()));
        }
        return out;
    }
    case Kind::Iconv: {
        QByteArray out;
        if (!convert("UTF-8", iconvName_, utf8, out)) throw unrepresentable(name_);
        return out;
    }
    }
    return utf8;
}

} // namespace platform::db
