#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Linux file names are byte strings that need not be valid UTF-8, while Qt's own conversion
// (QFile::decodeName/encodeName) turns every invalid byte into U+FFFD and cannot give the bytes
// back. fileNameFromBytes keeps such a byte as a lone low surrogate U+DC80..U+DCFF instead (a valid
// UTF-8 name never decodes to a lone surrogate), and fileNameToBytes turns it back into the byte,
// so any name survives the trip through the program's QStrings. Code that hands such a name to the
// system or to libmpv converts it with fileNameToBytes; QFile's own conversion would miss the file.

// A file name's bytes as a QString: valid UTF-8 decoded, every other byte kept as U+DC00 + byte.
QString fileNameFromBytes(QByteArrayView bytes);
// The inverse of fileNameFromBytes. A UTF-16 unit that fileNameFromBytes never produces (a lone
// surrogate outside U+DC80..U+DCFF) becomes U+FFFD's bytes, as in Qt's conversion.
QByteArray fileNameToBytes(QStringView name);
