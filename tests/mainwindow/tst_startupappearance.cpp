/*
 * Checks the look a freshly built playlist control gets from applyStartupAppearance. It compares
 * twelve colour getters with fixed values and checks the background-picture flags and the scroller
 * settings. It then checks that setScrollerForResize turns DrsnikScale off while bDrsnikMiniViBuna
 * stays 41, and reads the property names hostSavedState gives, in order.
 */
#include "ctlPlayList.h"
#include "propertybag.h"
#include "startupappearance.h"

#include <QTest>

// What the main window hands its playlist control at start-up: the colours, the saved state and
// the scroll bar's thumb.
class tst_StartupAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupAppearance();
};

void tst_StartupAppearance::startupAppearance()
{
    ctlPlayList list;
    applyStartupAppearance(list);
    // Each pair holds a getter's result and the value it must have. On a mismatch the failure
    // message is the pair's index, so "6" points at SelectedTimeBackColor.
    const QList<QPair<quint32, quint32>> colours = {
        {list.BackgroundColor(), 0xEFEFEF},        {list.BackgroundTimeColor(), 0xC0C0C0},
        {list.PlayedBorderColor(), 0xFF8080},      {list.PlayedTimeTextColor(), 0xFFFFFF},
        {list.PlayedTitleTextColor(), 0xFF8080},   {list.SelectedBorderColor(), 0xC0C0C0},
        {list.SelectedTimeBackColor(), 0x400040},  {list.SelectedTimeTextColor(), 0xFEF5E9},
        {list.SelectedTitleBackColor(), 0x400040}, {list.SelectedTitleTextColor(), 0xFFFFFF},
        {list.TimeTextColor(), 0xFFFFFF},          {list.TitleTextColor(), 0x000000},
    };
    for (int i = 0; i < colours.size(); ++i)
        QVERIFY2(colours[i].first == colours[i].second, qPrintable(QString::number(i)));
    // From the main window's saved state.
    QVERIFY(list.BackgroundPicture().isNull());
    QVERIFY(!list.CenterBackgroundPicture());
    QVERIFY(!list.StretchBackgroundPicture());
    QVERIFY(!list.LockBackgroundPicture());
    QVERIFY(list.AShowScroller());
    QVERIFY(list.DrsnikScale());
    QCOMPARE(list.bDrsnikMiniViBuna(), 41);

    // Only DrsnikScale may change here; 41 is checked again to show the call leaves it alone.
    setScrollerForResize(list);
    QVERIFY(!list.DrsnikScale());
    QCOMPARE(list.bDrsnikMiniViBuna(), 41);

    PropertyBag host = hostSavedState();
    // The list is compared whole, so order counts and any extra or missing name fails.
    QCOMPARE(host.names(), (QStringList{"BackgroundColor", "BackgroundTimeColor",
                                        "PlayedTimeTextColor", "PlayedTitleTextColor",
                                        "PlayedBorderColor", "BackgroundPicture",
                                        "CenterBackgroundPicture"}));
}

QTEST_MAIN(tst_StartupAppearance)
#include "tst_startupappearance.moc"
