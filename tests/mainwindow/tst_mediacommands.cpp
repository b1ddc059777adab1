/*
 * Table-driven checks of the free functions that turn a desktop media command plus the movie
 * window's state into an action, pick the item that "previous" plays, and derive a title and a URL
 * from a path or address. Each test reads its rows from the matching _data function with QFETCH.
 * The previous test also records, through the playable callback, which indexes previousItem asks
 * about and in what order.
 */
#include "mediacommands.h"
#include "nextitem.h"

#include <QDir>
#include <QTest>

// QTest columns and QFETCH need these enums registered with the meta-type system, or the table
// cannot hold them.
Q_DECLARE_METATYPE(MediaCommand)
Q_DECLARE_METATYPE(MovieState)
Q_DECLARE_METATYPE(MediaAction)

// The mapping of the desktop's media commands onto the program's own, without a window: what
// play, pause and play-pause do in each state of the movie window, which item "previous" plays,
// and how a file or address is shown.
class tst_MediaCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void actionFor_data();
    void actionFor();
    void previous_data();
    void previous();
    void titleAndUrl_data();
    void titleAndUrl();
};

void tst_MediaCommands::actionFor_data()
{
    QTest::addColumn<MediaCommand>("command");
    QTest::addColumn<MovieState>("state");
    QTest::addColumn<MediaAction>("action");

    using C = MediaCommand;
    using S = MovieState;
    using A = MediaAction;
    // With nothing open, Play and PlayPause start the list, while Pause does nothing.
    QTest::newRow("play, nothing open: the list plays") << C::Play << S::None << A::StartList;
    QTest::newRow("play while playing: nothing") << C::Play << S::Playing << A::None;
    QTest::newRow("play while paused: resumes") << C::Play << S::Paused << A::Resume;
    QTest::newRow("pause, nothing open: nothing") << C::Pause << S::None << A::None;
    QTest::newRow("pause while playing: pauses") << C::Pause << S::Playing << A::Pause;
    QTest::newRow("pause while paused: nothing") << C::Pause << S::Paused << A::None;
    QTest::newRow("play-pause, nothing open: the list plays") << C::PlayPause << S::None << A::StartList;
    QTest::newRow("play-pause while playing: pauses") << C::PlayPause << S::Playing << A::Pause;
    QTest::newRow("play-pause while paused: resumes") << C::PlayPause << S::Paused << A::Resume;
}

void tst_MediaCommands::actionFor()
{
    QFETCH(MediaCommand, command);
    QFETCH(MovieState, state);
    QFETCH(MediaAction, action);
    QCOMPARE(mediaActionFor(command, state), action);
}

void tst_MediaCommands::previous_data()
{
    // Items are numbered from 1, and 0 stands for "none": as the current value it means nothing
    // played yet, and as the result it means nothing to go back to.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("unplayable");
    QTest::addColumn<int>("previous");
    QTest::addColumn<QList<int>>("looked"); // the items looked at, in order

    const int normal = NextItemRule::Normal, repeat = NextItemRule::Repeat, random = NextItemRule::Randomize;
    QTest::newRow("normal: the one before") << normal << 3 << 4 << QList<int>{} << 2 << QList<int>{2};
    // Random mode does not draw here; it steps back in list order as normal mode does.
    QTest::newRow("random: list order too") << random << 3 << 4 << QList<int>{} << 2 << QList<int>{2};
    QTest::newRow("normal: none before the first") << normal << 1 << 4 << QList<int>{} << 0 << QList<int>{};
    QTest::newRow("repeat: the first goes round to the last") << repeat << 1 << 4 << QList<int>{} << 4 << QList<int>{4};
    QTest::newRow("nothing played yet, normal") << normal << 0 << 4 << QList<int>{} << 0 << QList<int>{};
    QTest::newRow("nothing played yet, repeat: the last") << repeat << 0 << 4 << QList<int>{} << 4 << QList<int>{4};
    QTest::newRow("skips items that cannot play") << normal << 4 << 4 << QList<int>{3, 2} << 1 << QList<int>{3, 2, 1};
    QTest::newRow("normal: nothing playable before") << normal << 3 << 4 << QList<int>{1, 2} << 0 << QList<int>{2, 1};
    // A current of 7 in a 3-item list is treated as past the end, so the last item, 3, is the one
    // tried.
    QTest::newRow("current beyond a shortened list: the last")
        << normal << 7 << 3 << QList<int>{} << 3 << QList<int>{3};
    // Starting at 2, the walk goes to 1, wraps to 4, then 3, and ends on 2 itself, so each item is
    // asked exactly once before the result becomes 0.
    QTest::newRow("repeat: nothing playable, each item looked at once")
        << repeat << 2 << 4 << QList<int>{1, 2, 3, 4} << 0 << QList<int>{1, 4, 3, 2};
    // Same walk as above, but item 2 answers playable, so the current item is returned only after
    // all others failed.
    QTest::newRow("repeat: only the current item plays")
        << repeat << 2 << 4 << QList<int>{1, 3, 4} << 2 << QList<int>{1, 4, 3, 2};
    QTest::newRow("empty list") << repeat << 0 << 0 << QList<int>{} << 0 << QList<int>{};
}

void tst_MediaCommands::previous()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QList<int>, unplayable);
    QFETCH(int, previous);
    QFETCH(QList<int>, looked);
    QList<int> seen;
    // The callback logs every index it is asked about and reports it playable unless it is listed
    // in unplayable.
    QCOMPARE(previousItem(current, count, mode, [&](int i) {
        seen.append(i);
        return !unplayable.contains(i);
    }),
             previous);
    QCOMPARE(seen, looked);
}

void tst_MediaCommands::titleAndUrl_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");

    // The title is the file name without its last extension; "a.b.flv" keeps "a.b".
    QTest::newRow("file") << "/videos/holiday.flv" << "holiday" << "file:///videos/holiday.flv";
    QTest::newRow("file with two dots") << "/v/a.b.flv" << "a.b" << "file:///v/a.b.flv";
    QTest::newRow("file without extension") << "/v/clip" << "clip" << "file:///v/clip";
    QTest::newRow("spaces and accents are encoded") << "/v/my clip é.flv" << "my clip é"
                                                    << "file:///v/my%20clip%20%C3%A9.flv";
    // A relative path is resolved against the folder the test runs in, so the expected URL is
    // built at run time.
    QTest::newRow("relative to the current folder")
        << "clip.flv" << "clip" << QUrl::fromLocalFile(QDir::currentPath() + "/clip.flv").toString();
    QTest::newRow("address") << "http://example.com/show/ep1.flv?x=1" << "ep1"
                             << "http://example.com/show/ep1.flv?x=1";
    // With no file name in the address, the title falls back to the whole address.
    QTest::newRow("address of a folder") << "http://example.com/" << "http://example.com/"
                                         << "http://example.com/";
}

void tst_MediaCommands::titleAndUrl()
{
    QFETCH(QString, given);
    QFETCH(QString, title);
    QFETCH(QString, url);
    QCOMPARE(mediaTitleOf(given), title);
    QCOMPARE(mediaUrlOf(given), url);
}

QTEST_GUILESS_MAIN(tst_MediaCommands)
#include "tst_mediacommands.moc"
