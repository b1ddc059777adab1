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

private:
    QTemporaryDir m_dir;
    QString write(const QString &name, const QByteArray &bytes);
};

QString tst_Files::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void tst_Files::isFlvFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("flv");
    QTest::newRow("signature and more") << QByteArray("FLV\x01\x05 anything", 15) << true;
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
    QCOMPARE(IsFlvFile(write(QString::fromLatin1(QTest::currentDataTag()), content)), flv);
}

void tst_Files::readFileHead_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("less than the file") << 3 << QByteArray("abc");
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
    QCOMPARE(errno, ENXIO);
    QCOMPARE(ReadFileHead(QFile::decodeName(fifo), 3), QByteArray());
}

void tst_Files::getFullPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("full");
    const QString cwd = QDir::currentPath();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("relative") << QStringLiteral("a.flv") << cwd + QStringLiteral("/a.flv");
    QTest::newRow("dots cleaned") << QStringLiteral("/x/./y/../Z.FLV") << QStringLiteral("/x/Z.FLV");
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
