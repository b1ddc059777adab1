#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a whole file in one go, by the bytes of its name (see fileNameToBytes), so that a name
// that is not UTF-8 is written where it says.
//
// A regular file, new or existing, is written into a temporary file beside it that takes its place
// only at commit(), so a failure leaves the old file whole. Where the folder refuses new files but
// the existing file may be written, the file itself is written in place: the user asked for that
// file and may write it. A pipe or a device is written to as it is (never replaced), and opening
// one never waits for a reader. A symbolic link is followed; the file it names is written.
class FileWriter
{
public:
    FileWriter() = default;
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;
    // Without a commit, whatever was written goes: the temporary file is removed.
    ~FileWriter();

    // The system's reason on failure, empty on success. Writes through device() are unbuffered, so
    // a failing write reports at once.
    QString open(const QString &path);
    QFile &device() { return m_file; }
    // Makes the written content the file's; the system's reason on failure.
    QString commit();
    // Whether the file is written in place (no temporary file), known after open().
    bool inPlace() const { return m_temporary.isEmpty(); }

private:
    QString openDirect(int flags);
    void discard();

    QByteArray m_target;
    QByteArray m_temporary;
    QFile m_file;
};
