// The variables text between a movie window and its player, on arbitrary input: the first twelve
// bytes are the three sizes, the rest is the file name's bytes.
//
// Properties: any file name's bytes survive the program's QString form; the text the movie window
// builds parses back into exactly the values it was built from; and any text at all parses into
// names that are not empty and hold neither "&" nor "=".

#include "fuzzcheck.h"

#include "filenames.h"
#include "flashvars.h"
#include "playervariables.h"

#include <cstring>

namespace {

int intAt(const uint8_t *data)
{
    qint32 v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const QHash<QString, QString> any = parseFlashVars(QString::fromUtf8(input));
    for (auto it = any.cbegin(); it != any.cend(); ++it)
        FUZZ_CHECK(!it.key().isEmpty() && !it.key().contains(QLatin1Char('&')) && !it.key().contains(QLatin1Char('=')));

    if (size < 12)
        return 0;
    const int displayHeight = intAt(data);
    const int width = intAt(data + 4);
    const int height = intAt(data + 8);
    const QByteArray fileBytes = input.mid(12);
    const QString file = fileNameFromBytes(fileBytes);
    FUZZ_CHECK(fileNameToBytes(file) == fileBytes);

    const QString built = buildFlashVars(file, displayHeight, width, height);
    const QHash<QString, QString> vars = parseFlashVars(built);
    const QHash<QString, QString> expected{
        {QStringLiteral("autostart"), QStringLiteral("true")},
        {QStringLiteral("usefullscreen"), QStringLiteral("false")},
        {QStringLiteral("displayheight"), QString::number(displayHeight)},
        {QStringLiteral("file"), file},
        {QStringLiteral("width"), QString::number(width)},
        {QStringLiteral("height"), QString::number(height)},
        {QStringLiteral("enablejs"), QStringLiteral("true")},
    };
    FUZZ_CHECK(vars == expected);
    return 0;
}
