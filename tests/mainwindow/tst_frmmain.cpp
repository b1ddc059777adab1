/*
 * Tests the main window: its start state, the prompt shown when the media player is too old or
 * missing, the visible menu tree with shortcuts, the help addresses shown when no browser opens,
 * commands on the movie windows (close, window list, arrange icons, tile) and stopping a playlist
 * load that runs in the background. A HeadlessPlayers object is made once, in initTestCase, and
 * kept for the whole run. MessageRecorder captures message requests and answers them from the
 * test, while onNextModal handles a real QMessageBox as it comes up.
 */
#include "backgroundpool.h"
#include "ctlPlayList.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "modal.h"
#include "playercomponent.h"
#include "playlistcommands.h"
#include "producttext.h"
#include "shell.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The main window's load, its menu tree and the commands that exist without a playlist.
class tst_frmMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsInItsStartState();
    void oldOrMissingPlayerPrompts_data();
    void oldOrMissingPlayerPrompts();
    void menuTree_data();
    void menuTree();
    void hiddenItemsStayHidden();
    void aboutAddressCarriesVersion();
    void helpPageWithoutBrowserShowsAddress_data();
    void helpPageWithoutBrowserShowsAddress();
    void closeClosesActiveMovieWindow();
    void closingMainWindowStopsMovieWindows();
    void escapeOrClosingStopsALoad_data();
    void escapeOrClosingStopsALoad();
    void showMenuPopsUpPlaylistMenu();
    void movieMenuListsWindows();
    void arrangeIconsLinesUpMinimized();
    void tileRowsAndColumns_data();
    void tileRowsAndColumns();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
};

void tst_frmMain::initTestCase()
{
    // Kept in a member, so it lives until the test object is destroyed, across every test.
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_frmMain::loadsInItsStartState()
{
    MessageRecorder messages;
    frmMain w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Plenx Vidorra"));
    QVERIFY(messages.requests.isEmpty());
    // The playlist pane starts hidden, and View > Playlist starts unchecked to match.
    QVERIFY(!w.Picture1()->isVisibleTo(&w));
    QVERIFY(!w.menus().mnuViewList->isChecked());
    QCOMPARE(w.PlayMode, qint16(1));
    // PlayMode 1 and item 1 of the play-mode group must agree.
    QVERIFY(w.menus().mnuListplaymode[1]->isChecked());
    QVERIFY(w.menus().mnuListPlayPause->isChecked());
    // The Get Flash item stays hidden because the installed player version passes the check on the
    // next lines.
    QVERIFY(!w.menus().mnuGetFlash->isVisible());
    QVERIFY(w.menus().mnuFile->isEnabled());
    QVERIFY(w.PlayerVersion() >= kRequiredFlashVersion);
    QVERIFY(!w.windowIcon().isNull());
}

void tst_frmMain::oldOrMissingPlayerPrompts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    QTest::newRow("too old, cancel") << int(OldPlayers::Kind::TooOld) << false;
    QTest::newRow("too old, OK") << int(OldPlayers::Kind::TooOld) << true;
    QTest::newRow("missing") << int(OldPlayers::Kind::Missing) << false;
}

void tst_frmMain::oldOrMissingPlayerPrompts()
{
    QFETCH(int, kind);
    QFETCH(bool, answer);
    // Makes the player look too old or missing while this object exists. It must be constructed
    // before the window, whose load runs the check.
    OldPlayers old{OldPlayers::Kind(kind)};
    // Every prompt is answered with answer: true means OK, false means Cancel.
    MessageRecorder messages(answer);
    frmMain w;
    // OK asks the desktop for the download page, which the offscreen platform never opens: the
    // address is shown instead.
    const int perPrompt = answer ? 2 : 1;
    QCOMPARE(messages.requests.size(), perPrompt);
    const MessageRequest &m = messages.requests.first();
    QCOMPARE(m.text, QStringLiteral("You will need to install or upgrade your Flash Player to run this, Continue? "));
    QCOMPARE(m.title, QStringLiteral("Plenx Vidorra"));
    QCOMPARE(m.icon, MessageRequest::Icon::Question);
    QCOMPARE(m.buttons, MessageRequest::Buttons::OkCancel);
    if (answer) {
        const MessageRequest &page = messages.requests.at(1);
        QVERIFY2(page.text.endsWith(QLatin1String("\n") + kPlayerVendorSite + QLatin1String("/go/getflashplayer")),
                 qPrintable(page.text));
        QCOMPARE(page.title, QStringLiteral("Plenx Vidorra"));
        // The address box lets the text be selected, so it can be copied.
        QVERIFY(page.selectableText);
    }
    QVERIFY(w.menus().mnuGetFlash->isVisible());
    // No document is opened while the player check has failed.
    QVERIFY(w.NewDocument() == nullptr);
    // The program runs on; the Help item asks again.
    w.menus().mnuGetFlash->trigger();
    QCOMPARE(messages.requests.size(), 2 * perPrompt);
}

void tst_frmMain::menuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("visibleItems");
    QTest::newRow("File") << QStringLiteral("&File")
                          << QStringList{"Open...\tCtrl+O", "Open Url...", "&Close\tCtrl+W", "-", "E&xit\tCtrl+Q"};
    QTest::newRow("Playlist") << QStringLiteral("&Playlist")
                              << QStringList{"Enable play\tCtrl+P",
                                             "-",
                                             "&Add files ...\tCtrl+F1",
                                             "Add &folder ...\tCtrl+F2",
                                             "Add &URL ...\tCtrl+F3",
                                             "-",
                                             "&Remove selected item\tDel",
                                             "&Clear playlist\tAlt+Backspace",
                                             "-",
                                             "&Load playlist ...\tCtrl+L",
                                             "&Save playlist ...\tCtrl+S",
                                             "-",
                                             "Normal play\tCtrl+N",
                                             "Repeat play\tCtrl+T",
                                             "Randomize play\tCtrl+H"};
    QTest::newRow("View") << QStringLiteral("&View") << QStringList{"Play&list\tCtrl+Y", "Full &Screen\tCtrl+F"};
    QTest::newRow("Movie") << QStringLiteral("&Movie")
                           << QStringList{"&Cascade", "Tile &Horizontal", "Tile &Vertical", "&Arrange Icons"};
    QTest::newRow("Help") << QStringLiteral("&Help")
                          << QStringList{"How to &play flash video offline\tF1",
                                         "How to &download video from Youtube",
                                         "How to &convert flash video to VCD or MP3", "-",
                                         "&About Plenx Vidorra"};
}

void tst_frmMain::menuTree()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, visibleItems);
    frmMain w;
    QMenu *found = nullptr;
    for (QAction *top : w.menuBar()->actions()) {
        if (top->text() == menu && top->isVisible())
            found = top->menu();
    }
    QVERIFY(found);
    QStringList items;
    for (QAction *a : found->actions()) {
        if (!a->isVisible())
            continue;
        // The portable text keeps names like "Ctrl+O" the same on every platform. Items without a
        // shortcut get no tab.
        const QString shortcut = a->shortcut().toString(QKeySequence::PortableText);
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + (shortcut.isEmpty() ? QString() : QLatin1Char('\t') + shortcut));
    }
    QCOMPARE(items, visibleItems);
}

void tst_frmMain::hiddenItemsStayHidden()
{
    frmMain w;
    QStringList visibleTop;
    for (QAction *top : w.menuBar()->actions()) {
        if (top->isVisible())
            visibleTop << top->text();
    }
    // Exactly these five top-level menus are visible, in this order; any other top-level menus
    // exist but must stay hidden.
    QCOMPARE(visibleTop, (QStringList{"&File", "&Playlist", "&View", "&Movie", "&Help"}));
}

void tst_frmMain::aboutAddressCarriesVersion()
{
    // Built from the same version macros as the program, so the test keeps passing when the
    // version changes.
    const QString expected = QStringLiteral("/vidorra/about.htm?ver=%1.%2.%3")
                                 .arg(VIDORRA_VERSION_MAJOR)
                                 .arg(VIDORRA_VERSION_MINOR)
                                 .arg(VIDORRA_VERSION_PATCH);
    QVERIFY2(frmMain::aboutAddress().endsWith(expected), qPrintable(frmMain::aboutAddress()));
    QVERIFY(frmMain::aboutAddress().startsWith(QLatin1String("https://")));
}

void tst_frmMain::helpPageWithoutBrowserShowsAddress_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("address");
    const QString site = kMakerSite;
    QTest::newRow("contents") << 0 << site + QStringLiteral("/vidorra");
    QTest::newRow("download") << 1 << site + QStringLiteral("/flvdownload");
    QTest::newRow("convert") << 2 << site + QStringLiteral("/flvconvert");
    QTest::newRow("about") << 3 << frmMain::aboutAddress();
}

void tst_frmMain::helpPageWithoutBrowserShowsAddress()
{
    QFETCH(int, item);
    QFETCH(QString, address);
    frmMain w;
    w.show();
    const frmMain::Menus &m = w.menus();
    // In the same order as the item column of the data rows: 0 is contents and 3 is about.
    QAction *const items[] = {m.mnuHelpContents, m.mnuHelpdown, m.mnuHelpConvert, m.mnuHelpAbout};
    // The offscreen platform opens no address at all (Qt answers false, as it does on a desktop
    // without xdg-open or a known browser), so the real message box comes up.
    QString title, text;
    bool selectable = false;
    // The handler runs when the message box opens. It records the box's contents and clicks OK so
    // the modal loop ends.
    onNextModal([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        box->button(QMessageBox::Ok)->click();
    });
    items[item]->trigger();
    QCOMPARE(title, QStringLiteral("Plenx Vidorra"));
    QVERIFY2(text.endsWith(QLatin1String("\n") + address), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("web browser")));
    QVERIFY(selectable);
    // No modal dialog is left open after the item has been handled.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_frmMain::closeClosesActiveMovieWindow()
{
    frmMain w;
    w.show();
    QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_audio.flv"))));
    QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_silent.flv"))));
    QMdiArea *area = w.mdiArea();
    // The first window opened is made active, so closing must remove it and not the most recent
    // one.
    area->setActiveSubWindow(area->subWindowList().first());
    w.menus().mnuFileClose->trigger();
    // The closed window is deleted later; sending the deferred deletes now takes it out of the
    // list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(area->subWindowList().size(), 1);
    // The window that remains shows the path of the second video.
    QCOMPARE(qobject_cast<frmDocument *>(area->subWindowList().first())->rtfText()->text(),
             fixture(QStringLiteral("flv1_silent.flv")));
}

void tst_frmMain::closingMainWindowStopsMovieWindows()
{
    frmMain w;
    w.show();
    QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_audio.flv"))));
    QPointer<frmDocument> doc = w.frmDoc();
    QSignalSpy status(doc.data(), &frmDocument::PlayStatusChange);
    QSignalSpy complete(doc.data(), &frmDocument::PlayComplete);
    // Waits until the first video has reported a change of play status, so it is playing before
    // the window closes.
    QVERIFY(status.wait(5000));
    w.menus().mnuFileExit->trigger();
    QVERIFY(!w.isVisible());
    // The movie windows are deleted later; sending the deferred deletes now lets the guarded
    // pointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(doc.isNull());
    // Until the same video, started only now, has played to its end.
    QVERIFY(playWitnessToTheEnd(fixture(QStringLiteral("flv1_audio.flv"))));
    // Zero means the closed window never reported reaching the end during that time.
    QCOMPARE(complete.size(), 0);
}

void tst_frmMain::escapeOrClosingStopsALoad_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("Escape") << false;
    QTest::newRow("File > Exit") << true;
}

// A long playlist is loading in the background when the user presses Escape or closes the
// window: what is in stays, and nothing more arrives.
void tst_frmMain::escapeOrClosingStopsALoad()
{
    QFETCH(bool, close);
    QTemporaryDir dir;
    QFile playlist(dir.filePath(QStringLiteral("long.fpl")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    const QByteArray line = QFile::encodeName(fixture(QStringLiteral("short.flv"))) + "\r\n";
    // 20000 copies of one path, one per line with CR LF, so the load takes far longer than a
    // single slice.
    for (int i = 0; i < 20000; ++i)
        playlist.write(line);
    playlist.close();

    frmMain w;
    w.show();
    PlaylistCommands &commands = w.playlistCommands();
    QSignalSpy finished(&commands.feed(), &PlaylistFeed::finished);
    commands.loadPlaylistFile(playlist.fileName());
    // One pass of the event loop at a time, until the first slice of items is in.
    while (w.flvPlayList()->ListCount() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (close)
        w.menus().mnuFileExit->trigger();
    else
        QTest::keyClick(&w, Qt::Key_Escape);
    // Checked right away, before any more events run: stopping takes effect at once.
    QVERIFY(!commands.feed().busy());
    QVERIFY(!QApplication::overrideCursor());
    const qint16 count = w.flvPlayList()->ListCount();
    // Some items are already in, but far from all of them.
    QVERIFY(count > 0 && count < 20000);
    // Waits up to 30 seconds for background work to end, and then handles any result that was
    // posted late.
    QVERIFY(backgroundPoolDone(std::chrono::seconds(30)));
    QCoreApplication::processEvents();
    // Nothing arrived after the stop, and the feed never reported that the load had finished.
    QCOMPARE(w.flvPlayList()->ListCount(), count);
    QCOMPARE(finished.size(), 0);
}

void tst_frmMain::showMenuPopsUpPlaylistMenu()
{
    frmMain w;
    w.show();
    // The playlist's request alone must pop up the playlist menu as the active popup.
    Q_EMIT w.flvPlayList()->ShowMenu();
    QTRY_VERIFY(w.menus().mnuList->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), w.menus().mnuList);
    // Closed here, so the popup does not stay open after this test.
    w.menus().mnuList->close();
}

void tst_frmMain::movieMenuListsWindows()
{
    frmMain w;
    w.show();
    QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_audio.flv"))));
    QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_silent.flv"))));
    QMdiArea *area = w.mdiArea();
    area->setActiveSubWindow(area->subWindowList().first());
    QMenu *menu = w.menus().mnuWindow;
    for (int shown = 0; shown < 2; ++shown) { // the list is rebuilt, not appended, each time
        // Emitting aboutToShow is what rebuilds the window list. Showing it twice proves that the
        // second build does not add entries on top of the first.
        Q_EMIT menu->aboutToShow();
        QStringList titles;
        QString checked;
        for (QAction *a : menu->actions()) {
            // Only the checkable window entries are collected; the fixed commands above them are
            // not.
            if (a->isSeparator() || !a->isCheckable())
                continue;
            titles << a->text();
            if (a->isChecked())
                checked = a->text();
        }
        // Each entry is numbered with its shortcut digit and titled with the video's path.
        QCOMPARE(titles, (QStringList{QStringLiteral("&1 ") + fixture(QStringLiteral("flv1_audio.flv")),
                                      QStringLiteral("&2 ") + fixture(QStringLiteral("flv1_silent.flv"))}));
        // The check mark follows the active window, which was set to the first one.
        QCOMPARE(checked, titles.first());
    }
}

void tst_frmMain::arrangeIconsLinesUpMinimized()
{
    frmMain w;
    w.resize(800, 600);
    w.show();
    for (int i = 0; i < 3; ++i)
        QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_silent.flv"))));
    const QList<QMdiSubWindow *> windows = w.mdiArea()->subWindowList();
    windows.at(0)->showMinimized();
    windows.at(2)->showMinimized();
    w.menus().mnuWindowArrangeIcons->trigger();
    const int bottom = w.mdiArea()->viewport()->height();
    // geometry().bottom() is one less than the bottom edge, so adding 1 puts both minimized
    // windows on the viewport's lower edge.
    QCOMPARE(windows.at(0)->geometry().bottom() + 1, bottom);
    QCOMPARE(windows.at(2)->geometry().bottom() + 1, bottom);
    QCOMPARE(windows.at(0)->x(), 0);
    // The minimized windows are lined up left to right: the first at x 0 and the next right after
    // it. The window that is not minimized stays as it was.
    QCOMPARE(windows.at(2)->x(), windows.at(0)->width());
    QVERIFY(!windows.at(1)->isMinimized());
}

void tst_frmMain::tileRowsAndColumns_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal: one above the other") << true;
    QTest::newRow("vertical: side by side") << false;
}

void tst_frmMain::tileRowsAndColumns()
{
    QFETCH(bool, horizontal);
    frmMain w;
    // Large enough that three shares each hold a small video: smaller shares overlap.
    w.resize(1400, 1100);
    w.show();
    for (int i = 0; i < 3; ++i)
        QVERIFY(w.openInNewDocument(fixture(QStringLiteral("flv1_silent.flv"))));
    (horizontal ? w.menus().mnuWindowTileHorizontal : w.menus().mnuWindowTileVertical)->trigger();
    const QRect area = w.mdiArea()->viewport()->rect();
    int covered = 0;
    for (QMdiSubWindow *s : w.mdiArea()->subWindowList()) {
        const QRect g = s->geometry();
        // Horizontal tiling stacks the windows, so each one spans the full width; vertical tiling
        // puts them side by side, so each one spans the full height.
        QCOMPARE(horizontal ? g.width() : g.height(), horizontal ? area.width() : area.height());
        covered += horizontal ? g.height() : g.width();
    }
    // The other dimension is shared with no gaps or overlap. For example, with horizontal tiling
    // the three heights add up exactly to the viewport's height.
    QCOMPARE(covered, horizontal ? area.height() : area.width());
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
