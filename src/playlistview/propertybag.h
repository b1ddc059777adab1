#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QIODevice;

// Named saved values of a control, in the order they were written. Colours are 32-bit integers,
// switches booleans, pictures images. A value is read with the default that stands for it when it
// is missing.
//
// The container is text in UTF-8, one value per line as Name=Value: a colour as its decimal
// number, a switch as True or False, a picture as its PNG bytes in base64 (nothing for an empty
// picture).
//
// Errors: read() returns nothing for a line that is not Name=Value or for a device that cannot be
// read; write() returns false when the device takes less than all of it. A value whose text does
// not convert reads as its default.
class PropertyBag
{
public:
    quint32 readColor(const QString &name, quint32 defaultValue) const;
    bool readBool(const QString &name, bool defaultValue) const;
    QImage readPicture(const QString &name) const;

    // Written only when different from the default.
    void writeColor(const QString &name, quint32 value, quint32 defaultValue);
    void writeBool(const QString &name, bool value, bool defaultValue);
    // Always written: a picture has no default to be equal to.
    void writePicture(const QString &name, const QImage &value);

    QStringList names() const;
    std::optional<QString> text(const QString &name) const;

    [[nodiscard]] bool write(QIODevice &device) const;
    static std::optional<PropertyBag> read(QIODevice &device);

private:
    void set(const QString &name, const QString &text);

    QList<QPair<QString, QString>> m_values;
};
