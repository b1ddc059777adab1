/*
 * Tests the parser that takes the value of a "state" report out of a call request, the conversion
 * of that value to a number, and that requests made by flashCallRequest parse back to the state
 * they carry. parse and stateValueOfField are data-driven: each row of their _data method feeds
 * one run. In the rows a value comes back when <string>state</string> is followed by a <number>,
 * and none when the string is missing, differently cased or has no number after it. stateValue
 * then gives a number only for numeric text.
 */
#include "callrequest.h"
#include "playercomponent.h"

#include <QTest>

class tst_CallRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void stateValueOfField_data();
    void stateValueOfField();
    void componentReportsParse();
};

void tst_CallRequest::parse_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("isState");
    QTest::addColumn<QString>("field");

    // wrap puts a row's arguments inside a full invoke element; the other rows pass bare
    // arguments, so the parser must find the report in both forms.
    const QString wrap = QStringLiteral("<invoke name=\"getUpdate\" returntype=\"xml\"><arguments>%1</arguments></invoke>");
    QTest::newRow("playing") << wrap.arg(QStringLiteral("<string>state</string><number>2</number>")) << true
                             << QStringLiteral("2");
    QTest::newRow("paused") << wrap.arg(QStringLiteral("<string>state</string><number>0</number>")) << true
                            << QStringLiteral("0");
    // Only the first <number> after the state string is taken: 3, not the 9 or the later string.
    QTest::newRow("further arguments do not matter")
        << QStringLiteral("<string>state</string><number>3</number><number>9</number><string>x</string>") << true
        << QStringLiteral("3");
    QTest::newRow("time report") << QStringLiteral("<string>time</string><number>12</number><number>95</number>")
                                 << false << QString();
    QTest::newRow("no <string> although </number>") << QStringLiteral("<number>2</number>") << false << QString();
    QTest::newRow("state without a number") << QStringLiteral("<string>state</string>") << false << QString();
    // The <number> must come after the state string; one placed before it does not count.
    QTest::newRow("</number> only before <string>")
        << QStringLiteral("<number>1</number><string>state</string>") << false << QString();
    QTest::newRow("case matters") << QStringLiteral("<string>State</string><number>2</number>") << false
                                  << QString();
    // Blanks survive parsing; they are only dropped when stateValue turns " 2 " into 2.0 in the
    // rows further down.
    QTest::newRow("blanks kept in the field") << QStringLiteral("<string>state</string><number> 1 </number>")
                                              << true << QStringLiteral(" 1 ");
    QTest::newRow("empty") << QString() << false << QString();
}

void tst_CallRequest::parse()
{
    QFETCH(QString, request);
    QFETCH(bool, isState);
    QFETCH(QString, field);
    const std::optional<QString> got = parseStateReport(request);
    QCOMPARE(got.has_value(), isState);
    // The field is read only when a value is expected, because dereferencing an empty optional is
    // undefined.
    if (isState)
        QCOMPARE(*got, field);
}

void tst_CallRequest::stateValueOfField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << QStringLiteral("0") << true << 0.0;
    // Surrounding blanks are accepted, but a word or an empty field gives no value at all rather
    // than 0.
    QTest::newRow("blanks around") << QStringLiteral(" 2 ") << true << 2.0;
    // Not a number: the request is dropped, so it neither starts nor ends anything.
    QTest::newRow("word") << QStringLiteral("two") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void tst_CallRequest::stateValueOfField()
{
    QFETCH(QString, field);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> got = stateValue(field);
    QCOMPARE(got.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*got, value);
}

void tst_CallRequest::componentReportsParse()
{
    // Each state from 0 to 3 goes through the builder and then the parser, so both must agree on
    // one format.
    for (int state : {0, 1, 2, 3}) {
        const QString request = flashCallRequest(QStringLiteral("state"), {QString::number(state)});
        QCOMPARE(parseStateReport(request), std::optional<QString>(QString::number(state)));
    }
}

QTEST_GUILESS_MAIN(tst_CallRequest)
#include "tst_callrequest.moc"
