/*
 * Keeps named values as text pairs in the order they were first set, and turns each typed read or
 * write into a lookup or update of that list; read and write move the whole list to and from a
 * device as UTF-8 lines. Lookups are linear scans, and setting a name that exists replaces its
 * text in place, so each name appears once and keeps its first position.
 */
#include "propertybag.h"

#include <QBuffer>
#include <QIODevice>

quint32 PropertyBag::readColor(const QString &name, quint32 defaultValue) const
{
    const auto t = text(name);
    if (!t)
        return defaultValue;
    bool ok = false;
    const quint32 value = t->toUInt(&ok);
    // toUInt parses decimal only, so a negative, fractional or too-large text fails and falls
    // back: "-1" reads as the default, not as 4294967295.
    return ok ? value : defaultValue;
}

bool PropertyBag::readBool(const QString &name, bool defaultValue) const
{
    const auto t = text(name);
    // A missing name gives an empty optional, which equals neither word; the match is
    // case-sensitive, so "true" also gives the default.
    if (t == QLatin1String("True"))
        return true;
    if (t == QLatin1String("False"))
        return false;
    return defaultValue;
}

QImage PropertyBag::readPicture(const QString &name) const
{
    const auto t = text(name);
    // An empty text is what writePicture stores for a null image, so it reads back as a null image
    // without a decode.
    if (!t || t->isEmpty())
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(t->toLatin1()), "PNG");
}

void PropertyBag::writeColor(const QString &name, quint32 value, quint32 defaultValue)
{
    if (value != defaultValue)
        set(name, QString::number(value));
}

void PropertyBag::writeBool(const QString &name, bool value, bool defaultValue)
{
    if (value != defaultValue)
        set(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void PropertyBag::writePicture(const QString &name, const QImage &value)
{
    QByteArray png;
    if (!value.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        value.save(&buffer, "PNG");
    }
    set(name, QString::fromLatin1(png.toBase64()));
}

QStringList PropertyBag::names() const
{
    QStringList names;
    for (const auto &v : m_values)
        names << v.first;
    return names;
}

std::optional<QString> PropertyBag::text(const QString &name) const
{
    for (const auto &v : m_values) {
        if (v.first == name)
            return v.second;
    }
    return std::nullopt;
}

void PropertyBag::set(const QString &name, const QString &text)
{
    for (auto &v : m_values) {
        if (v.first == name) {
            v.second = text;
            return;
        }
    }
    m_values.append({name, text});
}

bool PropertyBag::write(QIODevice &device) const
{
    QByteArray data;
    for (const auto &v : m_values)
        data += v.first.toUtf8() + '=' + v.second.toUtf8() + '\n';
    return device.write(data) == data.size();
}

std::optional<PropertyBag> PropertyBag::read(QIODevice &device)
{
    if (!device.isReadable())
        return std::nullopt;
    PropertyBag bag;
    const QList<QByteArray> lines = device.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        // No '=' gives -1 and a leading one gives 0, an empty name; either one rejects the whole
        // device.
        if (eq <= 0)
            return std::nullopt;
        bag.set(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return bag;
}
