/*
 * Tests that fileNameFromBytes and fileNameToBytes undo each other on every row. Valid UTF-8, a
 * byte order mark included, decodes as text. Each byte of an invalid sequence becomes a character
 * of its own, which fileNameToBytes turns back into that same byte.
 */
#include "filenames.h"

#include <QTest>

// File names as the system's bytes and back: every byte string survives the trip.
class tst_FileNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNameBytes_data();
    void fileNameBytes();
};

void tst_FileNames::fileNameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    // esc gives the character an undecodable byte becomes: byte b maps to 0xDC00 + b, so 0xE9
    // gives U+DCE9 and 0x80 gives U+DC80.
    const auto esc = [](uchar b) { return QChar(char16_t(0xDC00 + b)); };
    QTest::newRow("ascii") << QByteArray("a b&c%20.flv") << QStringLiteral("a b&c%20.flv");
    QTest::newRow("utf-8") << QByteArray("\xc3\x9cn\xc3\xaf" "c\xc3\xb8" "d\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80")
                           << QStringLiteral("Ünïcødé 日 😀");
    QTest::newRow("byte order mark kept") << QByteArray("\xef\xbb\xbfx") << QStringLiteral("\uFEFFx");
    QTest::newRow("latin-1") << QByteArray("caf\xe9.flv") << (QStringLiteral("caf") + esc(0xE9) + ".flv");
    QTest::newRow("cut sequence") << QByteArray("\xe6\x97") << (QString() + esc(0xE6) + esc(0x97));
    // Forms that UTF-8 forbids are escaped byte by byte, even though their bits could be read as a
    // character.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << (QString() + esc(0xC0) + esc(0xAF));
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xa0\x80") << (QString() + esc(0xED) + esc(0xA0) + esc(0x80));
    QTest::newRow("beyond unicode")
        << QByteArray("\xf4\x90\x80\x80") << (QString() + esc(0xF4) + esc(0x90) + esc(0x80) + esc(0x80));
    QTest::newRow("stray continuation") << QByteArray("a\x80" "b") << (QStringLiteral("a") + esc(0x80) + "b");
    // Decoding starts again right after a bad byte, so the valid two-byte sequence that follows
    // still becomes one character.
    QTest::newRow("valid after invalid")
        << QByteArray("\xff\xc3\xa9") << (QString() + esc(0xFF) + QStringLiteral("é"));
}

void tst_FileNames::fileNameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(fileNameFromBytes(bytes), name);
    QCOMPARE(fileNameToBytes(name), bytes);
}

QTEST_APPLESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
