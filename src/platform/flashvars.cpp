#include "flashvars.h"

#include <QUrl>

QHash<QString, QString> ParseFlashVars(const QString &vars)
{
    QHash<QString, QString> values;
    const QStringList pairs = vars.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QByteArray encoded = pair.mid(eq + 1).toUtf8();
        encoded.replace('+', ' ');
        values.insert(pair.left(eq), QUrl::fromPercentEncoding(encoded));
    }
    return values;
}
