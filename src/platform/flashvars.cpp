/*
 * Splits the text at each '&', percent-decodes every value to bytes and turns those bytes into
 * text through fileNameFromBytes.
 */
#include "flashvars.h"

#include "filenames.h"

QHash<QString, QString> parseFlashVars(const QString &vars)
{
    QHash<QString, QString> values;
    const QStringList pairs = vars.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QByteArray encoded = pair.mid(eq + 1).toUtf8();
        // Done before decoding, so an escaped "%2B" stays a plus instead of becoming a space.
        encoded.replace('+', ' ');
        values.insert(pair.left(eq), fileNameFromBytes(QByteArray::fromPercentEncoding(encoded)));
    }
    return values;
}
