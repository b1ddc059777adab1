/*
 * Tests buildFlashVars, which turns a file, a display height, a width and a height into an
 * ampersand-joined variables text. One test parses the result back with parseFlashVars for awkward
 * names, and the other compares one result in full. Each name must come back unchanged.
 */
#include "flashvars.h"
#include "playervariables.h"

#include <QTest>

// The variables text a movie window hands its player instance.
class tst_PlayerVariables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void variablesCarryNamesWhole_data();
    void variablesCarryNamesWhole();
    void variablesText();
};

void tst_PlayerVariables::variablesCarryNamesWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ampersand and equals") << QStringLiteral("/v/a&b=c.flv");
    // The %25 in this name is plain text, not an escape, so it must come back as those three
    // characters.
    QTest::newRow("percent") << QStringLiteral("/v/100%25 sure %.flv");
    QTest::newRow("plus and spaces") << QStringLiteral("/v/a + b  c.flv");
    QTest::newRow("non-ASCII") << QStringLiteral("/v/čšž ünï 日本.flv");
    QTest::newRow("address with query") << QStringLiteral("http://host/v.flv?a=1&b=2");
}

void tst_PlayerVariables::variablesCarryNamesWhole()
{
    QFETCH(QString, file);
    // The arguments after the file are display height, width and height, so 320 is the width here.
    const QHash<QString, QString> vars = parseFlashVars(buildFlashVars(file, 700, 320, 240));
    QCOMPARE(vars.value(QStringLiteral("file")), file);
    QCOMPARE(vars.value(QStringLiteral("width")), QStringLiteral("320"));
    QCOMPARE(vars.value(QStringLiteral("enablejs")), QStringLiteral("true"));
}

void tst_PlayerVariables::variablesText()
{
    // The exact text fixes the order of the fields, the leading '&' and '/' written as %2F.
    QCOMPARE(buildFlashVars(QStringLiteral("/a.flv"), 1040, 300, 200),
             QStringLiteral("&autostart=true&usefullscreen=false&displayheight=1040&file=%2Fa.flv"
                            "&width=300&height=200&enablejs=true"));
}

QTEST_APPLESS_MAIN(tst_PlayerVariables)
#include "tst_playervariables.moc"
