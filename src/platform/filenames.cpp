/*
 * Converts file names between bytes and QString without losing bytes that are not UTF-8. Each such
 * byte becomes the lone low surrogate 0xDC00 plus the byte, and fileNameToBytes turns
 * 0xDC80–0xDCFF back into that byte. Well-formed UTF-8 decodes normally, and input that is all
 * ASCII takes a Latin-1 shortcut both ways. A QString surrogate that is neither part of a pair nor
 * in that range is written as U+FFFD.
 */
#include "filenames.h"

namespace {

// The length of the well-formed UTF-8 sequence at p[0..n), with its code point; 0 when the bytes
// there are not one (overlong forms and encoded surrogates included, which are not UTF-8).
int utf8Sequence(const uchar *p, qsizetype n, char32_t &cp)
{
    const uchar b = p[0];
    int len;
    char32_t least;
    // 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is not one.
    if (n < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong; ED A0 80 gives
    // 0xD800, a surrogate, and is rejected too.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}


// cp is at most 0x10FFFF and never a lone surrogate: callers pass a combined pair, a non-surrogate
// unit or U+FFFD.
void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // The ASCII prefix is copied in one step, and an all-ASCII name returns straight away.
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n)
        return QString::fromLatin1(bytes);

    QString out;
    out.reserve(n);
    out.append(QLatin1StringView(bytes.data(), i));
    while (i < n) {
        char32_t cp = p[i];
        const int len = cp < 0x80 ? 1 : utf8Sequence(p + i, n - i, cp);
        if (len == 0) {
            // Example: a lone byte 0xE9 becomes U+DCE9, which fileNameToBytes turns back into
            // 0xE9.
            out.append(QChar(char16_t(0xDC00 + p[i])));
            ++i;
            continue;
        }
        // Code points above U+FFFF need a surrogate pair in QString.
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QByteArray fileNameToBytes(QStringView name)
{
    qsizetype ascii = 0;
    while (ascii < name.size() && name[ascii].unicode() < 0x80)
        ++ascii;
    if (ascii == name.size())
        return name.toLatin1();

    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else if (QChar::isHighSurrogate(u) && i + 1 < name.size()
                   && QChar::isLowSurrogate(name[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out.append(char(u - 0xDC00));
        } else {
            appendUtf8(out, QChar::isSurrogate(u) ? char32_t(0xFFFD) : char32_t(u));
        }
    }
    return out;
}
