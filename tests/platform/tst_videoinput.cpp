/*
 * Checks that VideoInput, installed on a plain QWidget, turns vertical wheel deltas into mpv
 * keypress commands, one for each whole notch of 120 units. Each row sends a series of wheel
 * events and compares the commands the callback receives, in order, with one keypress WHEEL_UP or
 * WHEEL_DOWN per expected key.
 */
#include "videoinput.h"

#include <QTest>
#include <QWheelEvent>
#include <QWidget>

// What a video surface's input becomes for mpv's on-screen controller.
class tst_VideoInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wheelSendsWholeNotches_data();
    void wheelSendsWholeNotches();
};

void tst_VideoInput::wheelSendsWholeNotches_data()
{
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QStringList>("keys");
    const QString up = QStringLiteral("WHEEL_UP");
    const QString down = QStringLiteral("WHEEL_DOWN");
    QTest::newRow("one notch up") << QList<int>{120} << QStringList{up};
    QTest::newRow("two halves") << QList<int>{60, 60} << QStringList{up};
    QTest::newRow("a third") << QList<int>{40} << QStringList{};
    QTest::newRow("one notch down") << QList<int>{-120} << QStringList{down};
    QTest::newRow("half up, half down") << QList<int>{60, -60} << QStringList{};
    // Turning back starts afresh: the half up is not owed before going down.
    QTest::newRow("half up, a notch down") << QList<int>{60, -120} << QStringList{down};
    QTest::newRow("two notches at once") << QList<int>{240} << QStringList{up, up};
    // 90 sends nothing; 180 makes one notch up with 60 left over; adding 60 completes a second
    // notch.
    QTest::newRow("rest kept") << QList<int>{90, 90, 60} << QStringList{up, up};
    // A zero vertical delta is paired with a horizontal 120 in the event below, so turning only
    // sideways sends nothing.
    QTest::newRow("sideways only") << QList<int>{0} << QStringList{};
}

void tst_VideoInput::wheelSendsWholeNotches()
{
    QFETCH(QList<int>, turns);
    QFETCH(QStringList, keys);
    QWidget surface;
    QList<QStringList> sent;
    // The surface parents the VideoInput and deletes it; the lambda records every command it
    // sends.
    new VideoInput([&sent](const QStringList &command) { sent.append(command); }, &surface);
    for (int turn : turns) {
        const QPointF at(10, 10);
        // The x of angleDelta is 120 only for a zero turn, so a sideways-only row still sends a
        // real wheel event.
        QWheelEvent wheel(at, surface.mapToGlobal(at), QPoint(), QPoint(turn == 0 ? 120 : 0, turn),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&surface, &wheel);
    }
    QList<QStringList> expected;
    for (const QString &key : keys)
        expected.append({QStringLiteral("keypress"), key});
    QCOMPARE(sent, expected);
}

QTEST_MAIN(tst_VideoInput)
#include "tst_videoinput.moc"
