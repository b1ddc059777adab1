/*
 * Tests ctlPlayList's appearance: twelve colours, reached through a table of getter and setter
 * member pointers, plus the background picture and its centre, stretch and lock switches.
 * Data-driven tests pick a table entry by name through colour(). Drawing tests show the control,
 * grab it with shot(), and look for an exact colour inside a pane rectangle that has been shifted
 * into control coordinates by the list's offset. Placement tests call surfacePictureRect and
 * panePictureRect directly. Saved-state tests write and read a PropertyBag, checking names, their
 * order, text values and the round trip.
 */
#include "drawingtest.h"
#include "playlisttest.h"
#include "propertybag.h"

#include <QBuffer>

// The sixteen appearance properties: defaults, reading back, their effect on the rows shown, the
// placement of the background picture, the saved state and what the main window gives at start.
class tst_ctlPlayListAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults_data();
    void defaults();
    void colourReadsBack_data();
    void colourReadsBack();
    void colourReachesTheRowsShown_data();
    void colourReachesTheRowsShown();
    void markedPlayingRowKeepsPlayingText();
    void markedPlayingRowBackdrop();
    void picturePlacement_data();
    void picturePlacement();
    void lockedPictureStaysInTheView();
    void switchesWithoutAPicture();
    void savedStateOfDefaultsHoldsOnlyThePicture();
    void savedStateOrderAndRoundTrip();
    void savedStateMissingValuesAreDefaults();
    void savedStateRejectsGarbage();
};

namespace {

using Getter = quint32 (ctlPlayList::*)() const;
using Setter = void (ctlPlayList::*)(quint32);

// One entry of the colour table: the property name, which serves as both data tag and lookup key,
// its member getter and setter, and the value a new control reports.
struct Colour
{
    const char *name;
    Getter get;
    Setter set;
    quint32 defaultValue;
};

// The order of this table drives the rows of defaults_data and the value sequence in
// savedStateOrderAndRoundTrip; the saved-state order checked there is a different one.
const Colour Colours[] = {
    {"BackgroundColor", &ctlPlayList::BackgroundColor, &ctlPlayList::setBackgroundColor, 0xFEF5E9},
    {"TitleTextColor", &ctlPlayList::TitleTextColor, &ctlPlayList::setTitleTextColor, 0xA76D46},
    {"TimeTextColor", &ctlPlayList::TimeTextColor, &ctlPlayList::setTimeTextColor, 0xA76D46},
    {"BackgroundTimeColor", &ctlPlayList::BackgroundTimeColor, &ctlPlayList::setBackgroundTimeColor,
     0xFAE2B7},
    {"SelectedTitleTextColor", &ctlPlayList::SelectedTitleTextColor,
     &ctlPlayList::setSelectedTitleTextColor, 0xFAE2B7},
    {"SelectedTimeTextColor", &ctlPlayList::SelectedTimeTextColor,
     &ctlPlayList::setSelectedTimeTextColor, 0xFEF5E9},
    {"SelectedTitleBackColor", &ctlPlayList::SelectedTitleBackColor,
     &ctlPlayList::setSelectedTitleBackColor, 0xC89248},
    {"SelectedTimeBackColor", &ctlPlayList::SelectedTimeBackColor,
     &ctlPlayList::setSelectedTimeBackColor, 0xA76D46},
    {"SelectedBorderColor", &ctlPlayList::SelectedBorderColor, &ctlPlayList::setSelectedBorderColor,
     0x8A6544},
    {"PlayedTitleTextColor", &ctlPlayList::PlayedTitleTextColor,
     &ctlPlayList::setPlayedTitleTextColor, 0x0040C0},
    {"PlayedTimeTextColor", &ctlPlayList::PlayedTimeTextColor, &ctlPlayList::setPlayedTimeTextColor,
     0x0040C0},
    {"PlayedBorderColor", &ctlPlayList::PlayedBorderColor, &ctlPlayList::setPlayedBorderColor,
     0x0040C0},
};

// Looks the name up one entry at a time; an unknown name stops the run through qFatal, so a
// mistyped data tag cannot pass silently.
const Colour &colour(const QString &name)
{
    for (const Colour &c : Colours) {
        if (name == QLatin1String(c.name))
            return c;
    }
    qFatal("no colour %s", qPrintable(name));
}

// Whether any pixel in the rectangle (control coordinates) has exactly this colour.
bool showsColour(const QImage &image, const QRect &r, quint32 bgr)
{
    // Both bounds are inclusive, because QRect's right() and bottom() are the last pixel inside
    // it; r is expected to lie within the image.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (colourAt(image, QPoint(x, y)) == bgr)
                return true;
        }
    }
    return false;
}

// Converts pane coordinates to control coordinates by adding the offset, which is negative when
// scrolled: pane y 100 with offset -40 becomes control y 60.
QRect inView(const ctlPlayList &list, QRect paneRect)
{
    return paneRect.translated(0, int(list.Offset()));
}

// A picture of one solid colour, 20 pixels square unless told otherwise, so any of its pixels can
// be checked exactly.
QImage square(QColor c, int size = 20)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

} // namespace

void tst_ctlPlayListAppearance::defaults_data()
{
    QTest::addColumn<QString>("name");
    for (const Colour &c : Colours)
        QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

void tst_ctlPlayListAppearance::defaults()
{
    QFETCH(QString, name);
    ctlPlayList list;
    const Colour &c = colour(name);
    // Every row also checks the picture defaults, which are the same in each row.
    QCOMPARE((list.*c.get)(), c.defaultValue);
    QVERIFY(list.BackgroundPicture().isNull());
    QVERIFY(list.CenterBackgroundPicture());
    QVERIFY(!list.StretchBackgroundPicture());
    QVERIFY(!list.LockBackgroundPicture());
}

void tst_ctlPlayListAppearance::colourReadsBack_data()
{
    // The same rows as defaults: one for each colour name.
    defaults_data();
}

void tst_ctlPlayListAppearance::colourReadsBack()
{
    QFETCH(QString, name);
    // With an empty list only the templates change; they answer the read.
    ctlPlayList list;
    const Colour &c = colour(name);
    (list.*c.set)(0x123456);
    QCOMPARE((list.*c.get)(), quint32(0x123456));
}

void tst_ctlPlayListAppearance::colourReachesTheRowsShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    // Rows 1 normal, 2 current, 3 playing, 4 normal with a title cut off.
    QTest::newRow("pane") << "BackgroundColor" << 1 << "gap";
    QTest::newRow("behind the ellipsis of a normal row") << "BackgroundColor" << 4 << "ellipsis";
    QTest::newRow("time backdrop") << "BackgroundTimeColor" << 1 << "time";
    QTest::newRow("selection") << "SelectedTitleBackColor" << 2 << "gap";
    QTest::newRow("selection border") << "SelectedBorderColor" << 2 << "left edge";
    QTest::newRow("current time backdrop") << "SelectedTimeBackColor" << 2 << "time";
    QTest::newRow("playing frame") << "PlayedBorderColor" << 3 << "left edge";
    QTest::newRow("normal title") << "TitleTextColor" << 1 << "title";
    QTest::newRow("current title") << "SelectedTitleTextColor" << 2 << "title";
    QTest::newRow("playing title") << "PlayedTitleTextColor" << 3 << "title";
    QTest::newRow("normal time") << "TimeTextColor" << 1 << "time text";
    QTest::newRow("current time") << "SelectedTimeTextColor" << 2 << "time text";
    QTest::newRow("playing time") << "PlayedTimeTextColor" << 3 << "time text";
}

void tst_ctlPlayListAppearance::colourReachesTheRowsShown()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(QString, where);
    ctlPlayList list;
    showAt(list, 200, 300);
    list.AddItem("a", {}, "Harbour", "HHH", 0);
    list.AddItem("b", {}, "Market", "HHH", 0);
    list.AddItem("c", {}, "Bridge", "HHH", 0);
    list.AddItem("d", {}, "A title far too long to fit into this narrow row", "HHH", 0);
    list.SelectIndex(2);
    // setNePredvajaj(true) comes before Play here, as in every test in this file that plays a row.
    list.setNePredvajaj(true);
    list.Play(3);

    // This colour matches none of the defaults, so finding it proves the setter reached the
    // drawing.
    const quint32 c = 0x10E020;
    (list.*colour(name).set)(c);
    const RowGeometry g = list.rowGeometry(row);
    // The ellipsis probe only means something if row 4's title really was cut; this line fails
    // first if the 200-pixel width let the title fit.
    QVERIFY(where != "ellipsis" || g.ellipsisShown);
    const int mid = g.overlay.top() + g.overlay.height() / 2;
    // The probes are single pixels at the row's vertical middle: "gap" is 10 pixels left of the
    // time column, "time" is 3 pixels in from the pane's right edge, and "left edge" is at x 0.
    // Title and time text use their whole rectangles, since glyph pixels can fall anywhere inside
    // them.
    const QRect r = where == "gap"         ? QRect(g.time.left() - 10, mid, 1, 1)
                    : where == "time"      ? QRect(list.paneWidth() - 3, mid, 1, 1)
                    : where == "left edge" ? QRect(0, mid, 1, 1)
                    : where == "ellipsis"  ? QRect(g.ellipsis.topLeft(), QSize(1, 1))
                    : where == "title"     ? g.title
                                           : g.time;
    QVERIFY(showsColour(shot(list), inView(list, r), c));
}

void tst_ctlPlayListAppearance::markedPlayingRowKeepsPlayingText()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    fill(list, 3);
    list.setNePredvajaj(true);
    list.Play(2);
    list.SelectIndex(2);
    list.setSelectedTitleTextColor(0x10E020);
    list.setPlayedTitleTextColor(0xE01020);
    const QImage image = shot(list);
    const QRect title = inView(list, list.rowGeometry(2).title);
    // A row that is both current and playing draws its title only in the playing colour.
    QVERIFY(showsColour(image, title, 0xE01020));
    QVERIFY(!showsColour(image, title, 0x10E020));
}

void tst_ctlPlayListAppearance::markedPlayingRowBackdrop()
{
    ctlPlayList list;
    showAt(list, 200, 300);
    fill(list, 3);
    list.setNePredvajaj(true);
    list.Play(2);
    list.SelectIndex(2);
    list.setBackgroundTimeColor(0x10E020);
    list.setSelectedTimeBackColor(0xE01020);
    const QImage image = shot(list);
    const auto backdrop = [&](int row) {
        const RowGeometry g = list.rowGeometry(row);
        return colourAt(image, QPoint(list.paneWidth() - 3,
                                      viewY(list, g.overlay.top() + g.overlay.height() / 2)));
    };
    // The current playing row takes the selected time backdrop, while a plain row keeps
    // BackgroundTimeColor.
    QCOMPARE(backdrop(2), quint32(0xE01020));
    QCOMPARE(backdrop(1), quint32(0x10E020));
}

void tst_ctlPlayListAppearance::picturePlacement_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QRect>("surface");
    QTest::addColumn<QRect>("pane");
    // A 40 × 20 picture in a 200 × 100 view scrolled down by 40 pixels.
    QTest::newRow("top left") << false << false << false << QRect(0, 0, 40, 20) << QRect(0, 0, 40, 20);
    // Worked example: centred in 200 × 100 gives ((200-40)/2, (100-20)/2) = (80, 40).
    QTest::newRow("centred") << true << false << false << QRect(80, 40, 40, 20)
                             << QRect(80, 40, 40, 20);
    QTest::newRow("stretch wins over centre") << true << true << false << QRect(0, 0, 200, 100)
                                              << QRect(0, 0, 200, 100);
    // When locked, the pane rectangle is the surface rectangle moved down 40, which cancels the
    // -40 scroll so the picture stays still in the view.
    QTest::newRow("locked") << false << false << true << QRect(0, 0, 40, 20)
                            << QRect(0, 40, 40, 20);
    QTest::newRow("locked and centred") << true << false << true << QRect(80, 40, 40, 20)
                                        << QRect(80, 80, 40, 20);
    QTest::newRow("locked and stretched") << false << true << true << QRect(0, 0, 200, 100)
                                          << QRect(0, 40, 200, 100);
}

void tst_ctlPlayListAppearance::picturePlacement()
{
    QFETCH(bool, center);
    QFETCH(bool, stretch);
    QFETCH(bool, lock);
    // No control is made here; the placement functions work from this value alone.
    const BackgroundPlacement p{QImage(40, 20, QImage::Format_RGB32), center, stretch, lock};
    QTEST(surfacePictureRect(p, QSize(200, 100)), "surface");
    // -40 is the scroll offset, matching the "scrolled down by 40" view described for the rows.
    QTEST(panePictureRect(p, QSize(200, 100), -40), "pane");
}

void tst_ctlPlayListAppearance::lockedPictureStaysInTheView()
{
    ctlPlayList list;
    showAt(list, 200, 100);
    fill(list, 30);
    list.setCenterBackgroundPicture(false);
    list.setBackgroundPicture(square(QColor(0x20, 0xE0, 0x10)));
    list.setLockBackgroundPicture(true);
    // Scrolls 40 pixels down; locked at the view's top left, the 20-pixel square covers control y
    // 0 to 19.
    list.setOffset(-40);
    // At the view's top left corner, under row 1's number column, which is scrolled away.
    const QImage image = shot(list);
    QCOMPARE(colourAt(image, QPoint(1, 5)), quint32(0x10E020));
    // At y 45 the picture has ended, so the default BackgroundColor shows.
    QCOMPARE(colourAt(image, QPoint(1, 45)), quint32(0xFEF5E9));

    list.setLockBackgroundPicture(false);
    // Unlocked, the picture moves with the pane to control y -40 to -21, out of view, so the same
    // point shows the background.
    QCOMPARE(colourAt(shot(list), QPoint(1, 5)), quint32(0xFEF5E9));
}

void tst_ctlPlayListAppearance::switchesWithoutAPicture()
{
    ctlPlayList list;
    showAt(list, 200, 100);
    fill(list, 3);
    const QImage before = shot(list);
    list.setStretchBackgroundPicture(true);
    list.setLockBackgroundPicture(true);
    list.setCenterBackgroundPicture(false);
    // Without a picture, the three switches change nothing that is drawn; the two grabs are equal
    // pixel for pixel.
    QCOMPARE(shot(list), before);
}

void tst_ctlPlayListAppearance::savedStateOfDefaultsHoldsOnlyThePicture()
{
    ctlPlayList list;
    PropertyBag bag;
    list.writeSavedState(bag);
    // Colours and switches left at their defaults are not written, but the picture is, as an empty
    // value even when it is null.
    QCOMPARE(bag.names(), QStringList{"BackgroundPicture"});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(bag.write(buffer));
    QCOMPARE(buffer.data(), QByteArray("BackgroundPicture=\n"));
}

void tst_ctlPlayListAppearance::savedStateOrderAndRoundTrip()
{
    ctlPlayList list;
    // Each colour gets a different value (0x020304, 0x030507 and so on), so two swapped properties
    // would show up in the round trip.
    quint32 value = 0x010101;
    for (const Colour &c : Colours)
        (list.*c.set)(value += 0x010203);
    list.setBackgroundPicture(square(Qt::red, 3));
    list.setCenterBackgroundPicture(false);
    list.setStretchBackgroundPicture(true);
    list.setLockBackgroundPicture(true);

    PropertyBag bag;
    list.writeSavedState(bag);
    QCOMPARE(bag.names(),
             (QStringList{"BackgroundColor", "SelectedBorderColor", "SelectedTitleBackColor",
                          "SelectedTimeBackColor", "BackgroundTimeColor", "TimeTextColor",
                          "TitleTextColor", "SelectedTitleTextColor", "SelectedTimeTextColor",
                          "PlayedTimeTextColor", "PlayedTitleTextColor", "PlayedBorderColor",
                          "BackgroundPicture", "CenterBackgroundPicture",
                          "StretchBackgroundPicture", "LockBackgroundPicture"}));
    // Switches are saved as the text True, and colours as decimal numbers.
    QCOMPARE(bag.text("StretchBackgroundPicture"), QStringLiteral("True"));
    QCOMPARE(bag.text("BackgroundColor"), QString::number(list.BackgroundColor()));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(bag.write(buffer));
    // Rewinds the buffer so read() starts at the first line written.
    buffer.seek(0);
    const auto read = PropertyBag::read(buffer);
    QVERIFY(read);
    ctlPlayList copy;
    copy.readSavedState(*read);
    for (const Colour &c : Colours)
        QCOMPARE((copy.*c.get)(), (list.*c.get)());
    // The 3 × 3 red picture survives the write and the read.
    QCOMPARE(copy.BackgroundPicture().size(), QSize(3, 3));
    QCOMPARE(copy.BackgroundPicture().pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(!copy.CenterBackgroundPicture());
    QVERIFY(copy.StretchBackgroundPicture());
    QVERIFY(copy.LockBackgroundPicture());
}

void tst_ctlPlayListAppearance::savedStateMissingValuesAreDefaults()
{
    ctlPlayList list;
    list.setTitleTextColor(0x123456);
    list.setBackgroundPicture(square(Qt::red));
    list.setLockBackgroundPicture(true);
    // An empty bag resets every property it lacks to the default, rather than keeping the earlier
    // value.
    list.readSavedState(PropertyBag());
    QCOMPARE(list.TitleTextColor(), quint32(0xA76D46));
    QVERIFY(list.BackgroundPicture().isNull());
    QVERIFY(!list.LockBackgroundPicture());
}

void tst_ctlPlayListAppearance::savedStateRejectsGarbage()
{
    QBuffer buffer;
    buffer.setData("BackgroundColor=1\nnot a value\n");
    buffer.open(QIODevice::ReadOnly);
    // One line without "=" makes the whole read fail, even though a valid line comes before it.
    QVERIFY(!PropertyBag::read(buffer));
}

QTEST_MAIN(tst_ctlPlayListAppearance)
#include "tst_ctlplaylist_appearance.moc"
