#include "callrequest.h"

#include <QLocale>
#include <QStringList>

std::optional<QString> parseStateReport(const QString &request)
{
    static const QString openString = QStringLiteral("<string>");
    static const QString closeNumber = QStringLiteral("</number>");
    static const QString separator = QStringLiteral("</string><number>");

    // 1-based positions as in the rule above; indexOf gives 0-based ones.
    const qsizetype p1 = request.indexOf(openString) + 1;
    const qsizetype p2 = request.indexOf(closeNumber, p1 > 0 ? p1 : 0) + 1;
    if (p2 <= p1 || p1 == 0)
        return std::nullopt;
    QString part = request.mid(p1 - 1, p2 - p1);
    part.remove(openString);
    const QStringList fields = part.split(separator);
    if (fields.size() < 2 || fields.at(0) != QLatin1String("state"))
        return std::nullopt;
    return fields.at(1);
}

std::optional<double> stateValue(const QString &field)
{
    bool ok = false;
    const double value = QLocale::system().toDouble(field.trimmed(), &ok);
    if (!ok) {
        // The player sends plain numbers; a locale with other digits must not lose them.
        const double c = QLocale::c().toDouble(field.trimmed(), &ok);
        if (!ok)
            return std::nullopt;
        return c;
    }
    return value;
}
