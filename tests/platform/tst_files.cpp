/*
 * Tests the file helpers on real entries in a temporary folder. IsFlvFile checks a file's first
 * bytes and ReadFileHead returns at most the count it is asked for. Missing files, folders,
 * addresses, names with a NUL and pipes must all read as absent, with nothing created and nothing
 * blocked on. GetFullPath must give absolute, cleaned paths. recoverDecodedName must map a name
 * decoded by Qt back to the entry actually on disk. write puts each fixture in m_dir under a name
 * chosen by the caller.
 */
#include "filenames.h"
#include "files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

class tst_Files : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isFlvFile_data();
    void isFlvFile();
    void readFileHead_data();
    void readFileHead();
    void missingFileIsNeverCreated();
    void nameWithNulNamesNoFile();
    void pipeIsNeverOpened();
    void getFullPath_data();
    void getFullPath();
    void namesFromQtDialogsFindTheirFiles_data();
    void namesFromQtDialogsFindTheirFiles();

private:
    // Shared by every test of the object and removed with it.
    QTemporaryDir m_dir;
    QString write(const QString &name, const QByteArray &bytes);
};

QString tst_Files::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A fixture that cannot be written ends the run, since any result after that would describe
    // the wrong file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void tst_Files::isFlvFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("flv");
    QTest::newRow("signature and more") << QByteArray("FLV\x01\x05 anything", 15) << true;
    // Three matching bytes are enough; two are not, and lower case does not match.
    QTest::newRow("signature only") << QByteArray("FLV") << true;
    QTest::newRow("two bytes") << QByteArray("FL") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("lower case") << QByteArray("flv\x01") << false;
    QTest::newRow("other file") << QByteArray("RIFF....AVI ") << false;
}

void tst_Files::isFlvFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, flv);
    // The row's tag names the file, so each row writes a file of its own.
    QCOMPARE(IsFlvFile(write(QString::fromLatin1(QTest::currentDataTag()), content)), flv);
}

void tst_Files::readFileHead_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("less than the file") << 3 << QByteArray("abc");
    // More than the file holds gives what there is, all six bytes; zero and negative counts give
    // an empty result.
    QTest::newRow("more than the file") << 100 << QByteArray("abcdef");
    QTest::newRow("zero") << 0 << QByteArray();
    QTest::newRow("negative") << -5 << QByteArray();
}

void tst_Files::readFileHead()
{
    QFETCH(int, n);
    QFETCH(QByteArray, head);
    QCOMPARE(ReadFileHead(write(QStringLiteral("six"), "abcdef"), n), head);
}

void tst_Files::missingFileIsNeverCreated()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.flv"));
    // After these probes the name must still not exist, so none of them may create it.
    QCOMPARE(ReadFileHead(missing, 3), QByteArray());
    QVERIFY(!IsFlvFile(missing));
    QVERIFY(!IsFlvFile(QStringLiteral("http://127.0.0.1:9/a.flv")));
    QVERIFY(!IsFlvFile(m_dir.path())); // a folder
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!fileExists(missing));
    QVERIFY(!fileExists(m_dir.path()));
}

void tst_Files::nameWithNulNamesNoFile()
{
    const QString file = write(QStringLiteral("real.flv"), "FLV1");
    QVERIFY(fileExists(file));
    // Cut at the NUL, the name would reach real.flv.
    const QString cut = file + QLatin1Char('\0') + QStringLiteral(".txt");
    // With the NUL kept in the name, no helper may reach real.flv.
    QVERIFY(!fileExists(cut));
    QVERIFY(!IsFlvFile(cut));
    QCOMPARE(ReadFileHead(cut, 4), QByteArray());
}

// A pipe named in a playlist or typed as an address: opening it for reading would wait for a writer
// for ever.
void tst_Files::pipeIsNeverOpened()
{
    const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.flv")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // Run on another thread so that a blocking open cannot stall the test; qWaitFor polls for up
    // to its default five seconds.
    std::future<bool> looked = std::async(std::launch::async, [&] { return IsFlvFile(QFile::decodeName(fifo)); });
    const bool answered = QTest::qWaitFor([&] { return looked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!answered) {
        // Let the waiting open go, so the test ends with its failure rather than hangs.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    QVERIFY2(answered, "IsFlvFile waited on a pipe");
    QVERIFY(!looked.get());
    // Nobody holds the pipe open for reading: a writer is not released.
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    QCOMPARE(writer, -1);
    // ENXIO is what a non-blocking write open of a FIFO gives when no reader has it open, so
    // IsFlvFile left no reader behind.
    QCOMPARE(errno, ENXIO);
    // ReadFileHead must return empty at once as well; a blocking open would hang the test here.
    QCOMPARE(ReadFileHead(QFile::decodeName(fifo), 3), QByteArray());
}

void tst_Files::getFullPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("full");
    // Relative names resolve against the working directory at the time the rows are built.
    const QString cwd = QDir::currentPath();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("relative") << QStringLiteral("a.flv") << cwd + QStringLiteral("/a.flv");
    // The folders need not exist; "." and ".." are resolved and the case of Z.FLV is kept.
    QTest::newRow("dots cleaned") << QStringLiteral("/x/./y/../Z.FLV") << QStringLiteral("/x/Z.FLV");
    // A 301-character path must come back whole, without being cut.
    QTest::newRow("long path kept whole") << QStringLiteral("/") + QString(300, QLatin1Char('n'))
                                          << QStringLiteral("/") + QString(300, QLatin1Char('n'));
}

void tst_Files::getFullPath()
{
    QFETCH(QString, path);
    QFETCH(QString, full);
    QCOMPARE(GetFullPath(path), full);
}

QTEST_GUILESS_MAIN(tst_Files)
#include "tst_files.moc"

void tst_Files::namesFromQtDialogsFindTheirFiles_data()
{
    // Made in a fresh folder: folders end in '/', files do not. `chosen` is what a dialog lists
    // and hands back (through Qt's conversion); `found` the name the program must end up with,
    // or empty when the dialog's name is to stay as it is.
    QTest::addColumn<QList<QByteArray>>("made");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("found");
    QTest::newRow("Latin-1 file name") << QList<QByteArray>{"caf\xe9.flv"} << QByteArray("caf\xe9.flv")
                                       << QByteArray("caf\xe9.flv");
    QTest::newRow("file in a Latin-1 folder") << QList<QByteArray>{"d\xe9j\xe0/", "d\xe9j\xe0/clip.flv"}
                                              << QByteArray("d\xe9j\xe0/clip.flv")
                                              << QByteArray("d\xe9j\xe0/clip.flv");
    QTest::newRow("both") << QList<QByteArray>{"\xff/", "\xff/\xfe.fpl"} << QByteArray("\xff/\xfe.fpl")
                          << QByteArray("\xff/\xfe.fpl");
    // The file is never made, yet the name must still come back in the form fileNameFromBytes
    // gives for its bytes.
    QTest::newRow("new file in a Latin-1 folder")
        << QList<QByteArray>{"d\xe9j\xe0/"} << QByteArray("d\xe9j\xe0/new.fpl") << QByteArray("d\xe9j\xe0/new.fpl");
    // Two entries that read alike once decoded leave the match open, so found is empty and the
    // dialog's name must come back unchanged.
    QTest::newRow("two names read alike") << QList<QByteArray>{"a\xe9.flv", "a\xe8.flv"}
                                          << QByteArray("a\xe9.flv") << QByteArray();
    // With nothing on disk to match, the name also stays as it is.
    QTest::newRow("gone since") << QList<QByteArray>{} << QByteArray("x\xff.flv") << QByteArray();
    QTest::newRow("UTF-8 name") << QList<QByteArray>{"caf\xc3\xa9.flv"} << QByteArray("caf\xc3\xa9.flv")
                                << QByteArray("caf\xc3\xa9.flv");
}

void tst_Files::namesFromQtDialogsFindTheirFiles()
{
    QFETCH(QList<QByteArray>, made);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, found);
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    for (const QByteArray &entry : made) {
        const QByteArray path = base + entry;
        if (entry.endsWith('/')) {
            // Entries are made from raw bytes, so a folder must be listed in made before the files
            // inside it.
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
        } else {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
    }
    // Base plus chosen, passed through QFile::decodeName as a dialog's name has been.
    const QString fromDialog = QFile::decodeName(base + chosen);
    const QString expected = found.isEmpty() ? fromDialog : fileNameFromBytes(base + found);
    QCOMPARE(recoverDecodedName(fromDialog), expected);
}
