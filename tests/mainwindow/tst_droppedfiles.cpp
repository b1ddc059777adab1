/*
 * Checks that droppedFileNames, given a raw URI list, yields the listed local files in order, each
 * compared as bytes after fileNameToBytes. It also checks that, given mime data, only a
 * text/uri-list entry yields names. The rows cover CR LF and LF line ends, percent-encoding, names
 * that are not UTF-8, host names, other schemes, comments, NUL and empty input.
 */
#include "droppedfiles.h"
#include "filenames.h"

#include <QMimeData>
#include <QTest>

// The names a drop from a file manager carries, read from its URI list without a window.
class tst_DroppedFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data();
    void names();
    void dropWithoutList();
};

void tst_DroppedFiles::names_data()
{
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QByteArrayList>("names"); // as the file system's bytes
    QTest::newRow("one file") << QByteArray("file:///v/a.flv\r\n") << QByteArrayList{"/v/a.flv"};
    QTest::newRow("in the order given, CR LF or LF")
        << QByteArray("file:///v/b.flv\r\nfile:///v/a.flv\nfile:///v/folder\r\n")
        << QByteArrayList{"/v/b.flv", "/v/a.flv", "/v/folder"};
    QTest::newRow("percent-encoded blanks and signs")
        << QByteArray("file:///v/a%20b%25%23.flv") << QByteArrayList{"/v/a b%#.flv"};
    QTest::newRow("UTF-8") << QByteArray("file:///v/caf%C3%A9.flv") << QByteArrayList{"/v/caf\xc3\xa9.flv"};
    // %E9 on its own is not valid UTF-8; the expected name still holds that single byte.
    QTest::newRow("not UTF-8 keeps its byte") << QByteArray("file:///v/caf%E9.flv")
                                               << QByteArrayList{"/v/caf\xe9.flv"};
    QTest::newRow("this machine by name") << QByteArray("file://localhost/v/a.flv") << QByteArrayList{"/v/a.flv"};
    // Only an empty host or localhost names a file on this machine.
    QTest::newRow("another machine's file is left out") << QByteArray("file://nas/v/a.flv") << QByteArrayList{};
    QTest::newRow("other schemes and comments are left out")
        << QByteArray("# a comment\r\nhttp://example.com/a.flv\r\nfile:///v/a.flv\r\n")
        << QByteArrayList{"/v/a.flv"};
    QTest::newRow("a NUL names no file") << QByteArray("file:///v/a%00b.flv") << QByteArrayList{};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
}

void tst_DroppedFiles::names()
{
    QFETCH(QByteArray, uriList);
    QFETCH(QByteArrayList, names);
    QByteArrayList got;
    // Going back to bytes lets the comparison check names that Qt cannot spell.
    for (const QString &name : droppedFileNames(uriList))
        got << fileNameToBytes(name);
    QCOMPARE(got, names);
}

void tst_DroppedFiles::dropWithoutList()
{
    QMimeData text;
    text.setText(QStringLiteral("/v/a.flv"));
    // Plain text that holds a path does not count as a dropped file.
    QVERIFY(droppedFileNames(text).isEmpty());
    QMimeData files;
    files.setData(QStringLiteral("text/uri-list"), "file:///v/a.flv\r\n");
    QCOMPARE(droppedFileNames(files), QStringList{"/v/a.flv"});
}

QTEST_GUILESS_MAIN(tst_DroppedFiles)
#include "tst_droppedfiles.moc"
