/*
 * Table-driven test of parseFlashVars: each row gives a variables string, a name to look up and
 * the value expected for it. A null expected value means the name must be absent from the parsed
 * hash, while an empty one means it is present with an empty value. values() runs every row
 * through the same two checks.
 */
#include "filenames.h"
#include "flashvars.h"

#include <QTest>

// Reading a player's variables text: "&name=value&...", each value URL-encoded.
class tst_FlashVars : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void values_data();
    void values();
};

void tst_FlashVars::values_data()
{
    QTest::addColumn<QString>("vars");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "&autostart=true&file=a.flv" << "file" << "a.flv";
    QTest::newRow("escapes") << "&file=%2Fv%2Fa%26b%3Dc.flv" << "file" << "/v/a&b=c.flv";
    QTest::newRow("plus is a space") << "&file=a+b%2Bc" << "file" << "a b+c";
    QTest::newRow("escapes are UTF-8 bytes") << "&file=%C4%8D%E6%97%A5" << "file" << "č日";
    // The escape decodes to a lone byte that is not valid UTF-8, so the expectation is built by
    // fileNameFromBytes from the raw bytes rather than written as text.
    QTest::newRow("bytes that are not UTF-8 kept")
        << "&file=caf%E9.flv" << "file" << fileNameFromBytes("caf\xe9.flv");
    QTest::newRow("later value wins") << "&file=a&file=b" << "file" << "b";
    QTest::newRow("empty value") << "&file=&width=3" << "file" << "";
    QTest::newRow("no leading ampersand") << "file=a.flv" << "file" << "a.flv";
    QTest::newRow("equals inside the value") << "&file=a=b" << "file" << "a=b";
    QTest::newRow("pair without equals skipped") << "&file&width=3" << "file" << QString();
    QTest::newRow("empty name skipped") << "&=x&width=3" << "" << QString();
    QTest::newRow("missing name") << "&width=3" << "file" << QString();
}

void tst_FlashVars::values()
{
    QFETCH(QString, vars);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QHash<QString, QString> parsed = parseFlashVars(vars);
    // Presence must match non-nullness: the QString() rows demand that the key was not stored,
    // while the "" row demands that it was.
    QCOMPARE(parsed.contains(name), !value.isNull());
    // QHash::value gives a default QString for a missing key, so the absent rows also compare
    // equal to their null expectation here.
    QCOMPARE(parsed.value(name), value);
}

QTEST_APPLESS_MAIN(tst_FlashVars)
#include "tst_flashvars.moc"
