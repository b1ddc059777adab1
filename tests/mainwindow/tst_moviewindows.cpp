/*
 * Exercises the movie sub-windows of a real, shown main window whose players run headless.
 * initTestCase copies the fixture videos into a temporary folder once. init builds and shows a
 * fresh 900x700 main window for every test, and cleanup destroys it and flushes deferred deletes
 * so nothing from one test reaches the next. The pure geometry helpers fitInside and tileRects are
 * checked against a fixed 600x400 area. The other tests drive the window through its playlist,
 * menus, keys, drag-and-drop events and the player's full-screen signal.
 */
#include "ctlPlayList.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "movieplacement.h"
#include "playercomponent.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Movie windows in the document area: where they open, how the list's next window takes the place
// of the one before, arranging them, closing one by key and full screen asked for by the video.
class tst_MovieWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fitInsideArea_data();
    void fitInsideArea();
    void tilesKeepRoomForVideo_data();
    void tilesKeepRoomForVideo();
    void newWindowsLieInsideTheArea();
    void nextItemTakesPlaceAndState_data();
    void nextItemTakesPlaceAndState();
    void playRequestOpensWhereTheListPlayed();
    void cascadeGivesUsableSizes();
    void ctrlWClosesActiveWindowWithFocusInside();
    void windowListEntryOfAClosedWindowDoesNothing();
    void droppedFiles_data();
    void droppedFiles();
    void videoAsksForFullScreenAndEscapeEndsIt();
    void secondRequestEndsFullScreen();

private:
    // Resolves a name inside the temporary folder, which lasts for the whole run.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // The viewport rect starts at 0,0, so sub-window geometry, which is in viewport coordinates,
    // can be tested with contains().
    QRect area() const { return m_window->mdiArea()->viewport()->rect(); }
    // Returns null if opening fails; otherwise returns frmDoc(), which the tests rely on being the
    // window just opened.
    frmDocument *openFile(const QString &name);

    // Created before any main window. Being declared before m_window, it is destroyed after it.
    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<frmMain> m_window;
    // The folder and the copied videos are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_MovieWindows::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
    // 1.flv and 2.flv are the same short clip under two names; long.flv comes from the silent
    // fixture.
    QVERIFY(QFile::copy(fixture(QStringLiteral("short.flv")), file(QStringLiteral("1.flv"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("short.flv")), file(QStringLiteral("2.flv"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("flv1_silent.flv")), file(QStringLiteral("long.flv"))));
}

void tst_MovieWindows::init()
{
    m_window = std::make_unique<frmMain>();
    m_window->resize(900, 700);
    m_window->show();
    // Geometry and focus checks need the window really shown, so the test waits until it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_MovieWindows::cleanup()
{
    m_window.reset();
    // Windows closed with deleteLater are destroyed here, before the next init builds a new main
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmDocument *tst_MovieWindows::openFile(const QString &name)
{
    if (!m_window->openInNewDocument(file(name)))
        return nullptr;
    return m_window->frmDoc();
}

void tst_MovieWindows::fitInsideArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    // 450+300 = 750 passes the width of 600, so x moves back to 300; 300+200 = 500 passes 400, so
    // y becomes 200. The size is kept.
    QTest::newRow("past the right and bottom moves back") << QRect(450, 300, 300, 200) << QRect(300, 200, 300, 200);
    QTest::newRow("above and left moves in") << QRect(-40, -10, 300, 200) << QRect(0, 0, 300, 200);
    // A 900x700 request cannot fit in 600x400, so it is cut to the area and placed at the origin.
    QTest::newRow("larger than the area shrinks") << QRect(50, 50, 900, 700) << QRect(0, 0, 600, 400);
}

void tst_MovieWindows::fitInsideArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    QCOMPARE(fitInside(wanted, QSize(600, 400)), placed);
}

void tst_MovieWindows::tilesKeepRoomForVideo_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QList<QRect>>("tiles");
    QTest::newRow("two rows share the height")
        << 2 << true << QList<QRect>{QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)};
    QTest::newRow("two columns share the width")
        << 2 << false << QList<QRect>{QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)};
    // Four rows of 100 would be too low for a video: they keep 150 and overlap, all inside.
    QTest::newRow("too many rows overlap")
        << 4 << true
        << QList<QRect>{QRect(0, 0, 600, 150), QRect(0, 100, 600, 150), QRect(0, 200, 600, 150),
                        QRect(0, 250, 600, 150)};
}

void tst_MovieWindows::tilesKeepRoomForVideo()
{
    QFETCH(int, count);
    QFETCH(bool, rows);
    QFETCH(QList<QRect>, tiles);
    // The last argument, 200x150, is the smallest tile. In the four-row case the tops step by 100,
    // except the last one, which is pulled up from 300 to 250 so that 250+150 ends at the bottom
    // edge of 400.
    QCOMPARE(tileRects(count, QSize(600, 400), rows, QSize(200, 150)), tiles);
}

void tst_MovieWindows::newWindowsLieInsideTheArea()
{
    QList<frmDocument *> windows;
    // Six windows of at least 320x240 must each still lie wholly inside the viewport.
    for (int i = 0; i < 6; ++i) {
        frmDocument *W = openFile(QStringLiteral("long.flv"));
        QVERIFY(W);
        windows.append(W);
        // On failure, the message gives the window's index and where it was placed.
        QVERIFY2(area().contains(W->geometry()), qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5")
                                                                .arg(i)
                                                                .arg(W->x())
                                                                .arg(W->y())
                                                                .arg(W->width())
                                                                .arg(W->height())));
        QVERIFY(W->width() >= 320 && W->height() >= 240);
        // The newest window is the active one.
        QCOMPARE(m_window->mdiArea()->activeSubWindow(), W);
    }
}

void tst_MovieWindows::nextItemTakesPlaceAndState_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("moved and enlarged") << false;
    QTest::newRow("maximized") << true;
}

void tst_MovieWindows::nextItemTakesPlaceAndState()
{
    QFETCH(bool, maximized);
    ctlPlayList *list = m_window->flvPlayList();
    // Items are numbered from 1, so SelectIndex(1) picks long.flv and flvPlayList_RePlay opens it.
    QVERIFY(list->AddItem(file("long.flv"), QString(), QStringLiteral("long"), QStringLiteral("1"), 0));
    QVERIFY(list->AddItem(file("2.flv"), QString(), QStringLiteral("2"), QStringLiteral("1"), 0));
    m_window->setPlayModeChecks(0);
    QVERIFY(list->SelectIndex(1));
    m_window->flvPlayList_RePlay();
    // A QPointer, because the first window may be deleted when the next item's window replaces it;
    // the later comparison still works once it is null.
    QPointer<frmDocument> first = m_window->frmDoc();
    const QRect chosen(40, 30, 500, 400);
    first->setGeometry(chosen);
    if (maximized)
        first->showMaximized();
    // The user's place and state carry over to the next item's window.
    m_window->menus().mnuListplaymode[1]->trigger();
    // Triggering that menu entry must bring in a different window, as the next line checks.
    frmDocument *next = m_window->frmDoc();
    QVERIFY(next != first);
    QCOMPARE(next->isMaximized(), maximized);
    // A maximized sub-window fills the area, so its kept normal geometry can only be compared
    // after showNormal.
    if (maximized) {
        next->showNormal();
        QCOMPARE(next->geometry(), chosen);
    } else {
        QCOMPARE(next->geometry(), chosen);
    }
    QCOMPARE(m_window->mdiArea()->activeSubWindow(), next);
}

void tst_MovieWindows::playRequestOpensWhereTheListPlayed()
{
    ctlPlayList *list = m_window->flvPlayList();
    QVERIFY(list->AddItem(file("long.flv"), QString(), QStringLiteral("long"), QStringLiteral("1"), 0));
    QVERIFY(list->SelectIndex(1));
    m_window->flvPlayList_RePlay();
    const QRect chosen(60, 50, 420, 330);
    m_window->frmDoc()->setGeometry(chosen);
    // A double click on the row again: every window closes, the new one opens in the same place.
    m_window->flvPlayList_RePlay();
    // Replaying the same row must reopen the window at the geometry the user gave the one it
    // replaces.
    QCOMPARE(m_window->frmDoc()->geometry(), chosen);
}

void tst_MovieWindows::cascadeGivesUsableSizes()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(openFile(QStringLiteral("long.flv")));
    // Cascade is applied to three equal windows opened one after another.
    m_window->menus().mnuWindowCascade->trigger();
    const QList<QMdiSubWindow *> windows = m_window->mdiArea()->subWindowList();
    for (QMdiSubWindow *w : windows) {
        auto *doc = qobject_cast<frmDocument *>(w);
        // The checks use the inner widget, so the frame and title bar do not count towards the
        // 320x240 minimum.
        QVERIFY(doc->widget()->width() >= 320);
        QVERIFY2(doc->widget()->height() >= 240, qPrintable(QString::number(doc->widget()->height())));
    }
    // Cascaded, each lies below and right of the one before.
    QVERIFY(windows.at(1)->y() > windows.at(0)->y());
    QVERIFY(windows.at(2)->x() > windows.at(1)->x());
}

void tst_MovieWindows::ctrlWClosesActiveWindowWithFocusInside()
{
    QVERIFY(openFile(QStringLiteral("long.flv")));
    frmDocument *active = openFile(QStringLiteral("long.flv"));
    QVERIFY(active);
    // Focus is only given inside the active top-level window, and the key event goes to the focus
    // widget.
    QApplication::setActiveWindow(m_window.get());
    // The inner widget takes focus, so Ctrl+W is tested from inside the movie window rather than
    // on its frame.
    active->widget()->setFocusPolicy(Qt::StrongFocus);
    active->widget()->setFocus();
    // Focus changes arrive through events, so the check retries until focus lands inside the
    // active window.
    QTRY_VERIFY(active->isAncestorOf(QApplication::focusWidget()));
    QPointer<frmDocument> closing = active;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    // The close finishes with a deferred delete; flushing it lets the QPointer show whether the
    // window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
}

// The Movie menu lists the open windows; one may close (its video ended) while the menu is open.
void tst_MovieWindows::windowListEntryOfAClosedWindowDoesNothing()
{
    frmDocument *first = openFile(QStringLiteral("long.flv"));
    frmDocument *second = openFile(QStringLiteral("long.flv"));
    QVERIFY(first && second);
    QMenu *menu = m_window->menus().mnuWindow;
    // Emitting aboutToShow makes the menu fill in its window entries as if it were opened; the
    // entry starting with "&1 " is the first window.
    Q_EMIT menu->aboutToShow();
    QAction *entry = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text().startsWith(QLatin1String("&1 ")))
            entry = a;
    }
    // The second window is active, so the first window's entry must start unchecked.
    QVERIFY(entry && !entry->isChecked());
    // The window is deleted while its menu entry still exists. Triggering the entry afterwards
    // must leave the second window active and the count at one.
    delete first;
    entry->trigger();
    QCOMPARE(m_window->mdiArea()->activeSubWindow(), second);
    QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
}

void tst_MovieWindows::droppedFiles_data()
{
    QTest::addColumn<bool>("onList");
    QTest::newRow("on the playlist") << true;
    QTest::newRow("on the document area") << false;
}

// A drop from a file manager, as Qt delivers it: on the list the files join it, on the document
// area they open in movie windows of their own.
void tst_MovieWindows::droppedFiles()
{
    QFETCH(bool, onList);
    m_window->setPlaylistVisible(true);
    QMimeData data;
    // A text/uri-list payload of encoded file URLs, each ended by CRLF.
    data.setData(QStringLiteral("text/uri-list"),
                 QUrl::fromLocalFile(file(QStringLiteral("1.flv"))).toEncoded() + "\r\n"
                     + QUrl::fromLocalFile(file(QStringLiteral("long.flv"))).toEncoded() + "\r\n");
    QWidget *target = onList ? static_cast<QWidget *>(m_window->flvPlayList()) : m_window->mdiArea()->viewport();
    const QPoint at(20, 20);
    // The target must accept the drag enter before the drop, as Qt requires for a real drop.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // The drop must be taken as a copy, so the source files are not moved.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    if (onList) {
        ctlPlayList *list = m_window->flvPlayList();
        // Waits until both items are in the list; ListCount returns qint16, so the expected value
        // has that type.
        QTRY_COMPARE(list->ListCount(), qint16(2));
        // GetData loads item n, and gFileName then reads that item's file name.
        QVERIFY(list->GetData(1));
        QCOMPARE(list->gFileName(), file(QStringLiteral("1.flv")));
        QVERIFY(list->GetData(2));
        QCOMPARE(list->gFileName(), file(QStringLiteral("long.flv")));
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    } else {
        QStringList opened;
        // Each window's rtfText holds its file path, and creation order matches the order of the
        // dropped URLs.
        for (QMdiSubWindow *w : m_window->mdiArea()->subWindowList())
            opened << qobject_cast<frmDocument *>(w)->rtfText()->text();
        QCOMPARE(opened, (QStringList{file(QStringLiteral("1.flv")), file(QStringLiteral("long.flv"))}));
        QCOMPARE(m_window->flvPlayList()->ListCount(), qint16(0));
    }
}

void tst_MovieWindows::videoAsksForFullScreenAndEscapeEndsIt()
{
    frmDocument *other = openFile(QStringLiteral("long.flv"));
    frmDocument *W = openFile(QStringLiteral("long.flv"));
    QVERIFY(other && W);
    // Activates the other window first, so the test shows the requesting window is brought to the
    // front.
    m_window->mdiArea()->setActiveSubWindow(other);
    // Kept to check that leaving full screen restores the window's earlier place and size.
    const QRect before = W->geometry();
    // Emitted as the window's player would emit it when the video asks for full screen.
    Q_EMIT W->instance(1)->fullScreenRequested();
    QVERIFY(W->isMaximized());
    QCOMPARE(m_window->mdiArea()->activeSubWindow(), W);
    QVERIFY(m_window->isFullScreen());
    QVERIFY(!m_window->menuBar()->isVisible());

    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // The test waits up to two seconds for TmrFullScr to stop before checking the restored state.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->TmrFullScr()->isActive(), 2000);
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(!W->isMaximized());
    QCOMPARE(W->geometry(), before);
    QVERIFY(m_window->menuBar()->isVisible());
}

void tst_MovieWindows::secondRequestEndsFullScreen()
{
    frmDocument *W = openFile(QStringLiteral("long.flv"));
    QVERIFY(W);
    Q_EMIT W->instance(1)->fullScreenRequested();
    QVERIFY(m_window->isFullScreen());
    // A second request toggles full screen off without Escape, and the timer must not be left
    // running.
    Q_EMIT W->instance(1)->fullScreenRequested();
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(!W->isMaximized());
    QVERIFY(!m_window->TmrFullScr()->isActive());
}

QTEST_MAIN(tst_MovieWindows)
#include "tst_moviewindows.moc"
