#include "showplaylist.h"

#include "playlistscroller.h"
#include "skinsurface.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <iterator>

// The playlist in a real X window: a current row, a block of marked rows, a playing row and a
// scroll bar, as the X server shows them. The screenshot is saved beside the test; the reference
// kept with the test's source was looked at and found right. Only points on shapes are compared,
// never text, so a change of font does not break the test.
class tst_PlaylistX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenshot();
};

namespace {

quint32 bgr(const QImage &image, QPoint p)
{
    const QColor c = image.pixelColor(p);
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

} // namespace

void tst_PlaylistX11::screenshot()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ctlPlayList list;
    fillScreenshotPlaylist(list);
    list.move(0, 0);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const auto mid = [&](int row) {
        const RowGeometry g = list.rowGeometry(row);
        return g.overlay.top() + g.overlay.height() / 2 + int(list.Offset());
    };
    const int gap = list.rowGeometry(1).time.left() - 8;
    const int time = list.paneWidth() - 3;
    const PlaylistScroller &s = list.scroller();
    const QPoint strip = s.PicScroll()->pos();
    struct Point
    {
        const char *what;
        QPoint at;
        quint32 colour;
    };
    // The start-up colours: pane 0xEFEFEF, time column 0xC0C0C0, selection 0x400040 with a
    // 0xC0C0C0 border, playing frame 0xFF8080.
    const Point points[] = {
        {"normal row", QPoint(gap, mid(1)), 0xEFEFEF},
        {"normal time column", QPoint(time, mid(1)), 0xC0C0C0},
        {"playing frame", QPoint(0, mid(3)), 0xFF8080},
        {"current row", QPoint(gap, mid(5)), 0x400040},
        {"current row's border", QPoint(0, mid(5)), 0xC0C0C0},
        {"current time column", QPoint(time, mid(5)), 0x400040},
        {"marked block, joined", QPoint(gap, mid(9) - list.rowGeometry(9).overlay.height() / 2 - 1),
         0x400040},
        {"under the marked block", QPoint(gap, list.rowGeometry(11).selectionBackground.bottom()),
         0xC0C0C0},
        {"up arrow", strip + QPoint(6, 8), 
         bgr(list.scrollerSkin().PictureData, QPoint(6, 8))},
        {"thumb", strip + s.PicPoljeDrsnika()->pos() + s.PicDrsnik()->pos() + QPoint(6, 20),
         bgr(list.scrollerSkin().PictureData, QPoint(39 + 6, 20))},
        {"track", strip + s.PicPoljeDrsnika()->pos() + QPoint(6, 150),
         bgr(list.scrollerSkin().PictureData, QPoint(26 + 6, 150 % 40))},
    };
    // Exposed is not yet drawn: the X server shows the list once its first paint has reached it.
    // A wait that runs out is reported by the checks below, which name the point still wrong.
    QImage image;
    (void)QTest::qWaitFor(
        [&] {
            image = list.screen()->grabWindow(list.winId()).toImage();
            return std::all_of(std::begin(points), std::end(points),
                               [&](const Point &p) { return bgr(image, p.at) == p.colour; });
        },
        10000);
    QVERIFY(image.save(QStringLiteral(VIDORRA_X11_OUTPUT)));
    const QImage reference(QStringLiteral(VIDORRA_X11_REFERENCE));
    QVERIFY2(!reference.isNull(), "no reference screenshot");
    QCOMPARE(image.size(), reference.size());
    for (const Point &p : points) {
        QVERIFY2(bgr(image, p.at) == p.colour, p.what);
        QVERIFY2(bgr(image, p.at) == bgr(reference, p.at), p.what);
    }
}

QTEST_MAIN(tst_PlaylistX11)
#include "tst_playlist_x11.moc"
