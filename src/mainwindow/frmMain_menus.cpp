// The menu tree of the main window and the commands that only arrange windows or open pages.
#include "frmMain.h"

#include "movieplacement.h"
#include "playlistcommands.h"
#include "producttext.h"
#include "shell.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// Adds a captioned action to `menu` and returns it; the menu owns it. The default empty key
// sequence leaves the action without a shortcut.
QAction *addItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// Items the window carries for its layout but that are never shown and have no command.
void addHidden(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    // A caption of "-" makes a separator instead of an item. Either way the action is hidden and
    // nothing is connected to it.
    QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : addItem(menu, caption, shortcut);
    action->setVisible(false);
}

// Joins the three build numbers with dots: for example, major 2, minor 1 and patch 0 give "2.1.0".
QString versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VIDORRA_VERSION_MAJOR)
        .arg(VIDORRA_VERSION_MINOR)
        .arg(VIDORRA_VERSION_PATCH);
}

} // namespace

// The maker site, the about page's path, and the version as the `ver` query value, so the page can
// tell which build asked.
QString frmMain::aboutAddress()
{
    return kMakerSite + QStringLiteral("/vidorra/about.htm?ver=") + versionText();
}

// Builds the bar in the order File, Playlist, View, Control, Movie, Help, and connects every
// command. It reads m_playlistCommands, so it must run after the constructor has created that
// object. Called earlier, the Playlist menu's connections would go to an unset pointer.
void frmMain::createMenus()
{
    Menus &m = m_menus;
    QMenuBar *bar = menuBar();

    m.mnuFile = bar->addMenu(QStringLiteral("&File"));
    m.mnuFileOpen = addItem(m.mnuFile, QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    m.mnuOpenUrl = addItem(m.mnuFile, QStringLiteral("Open Url..."));
    m.mnuFileClose = addItem(m.mnuFile, QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
    addHidden(m.mnuFile, QStringLiteral("-"));
    addHidden(m.mnuFile, QStringLiteral("Save &as..."));
    m.mnuFile->addSeparator();
    // Three hidden items with empty captions, one after the other.
    for (int i = 0; i < 3; ++i)
        addHidden(m.mnuFile, QString());
    addHidden(m.mnuFile, QStringLiteral("-"));
    m.mnuFileExit = addItem(m.mnuFile, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    m.mnuList = bar->addMenu(QStringLiteral("&Playlist"));
    // Checked from the start, so items play until the user turns it off.
    m.mnuListPlayPause = addItem(m.mnuList, QStringLiteral("Enable play"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m.mnuListPlayPause->setCheckable(true);
    m.mnuListPlayPause->setChecked(true);
    m.mnuList->addSeparator();
    m.mnuListAdd = addItem(m.mnuList, QStringLiteral("&Add files ..."), QKeySequence(Qt::CTRL | Qt::Key_F1));
    m.mnuListAddFolder = addItem(m.mnuList, QStringLiteral("Add &folder ..."), QKeySequence(Qt::CTRL | Qt::Key_F2));
    m.mnuListAddurl = addItem(m.mnuList, QStringLiteral("Add &URL ..."), QKeySequence(Qt::CTRL | Qt::Key_F3));
    m.mnuList->addSeparator();
    m.mnuListDelSel = addItem(m.mnuList, QStringLiteral("&Remove selected item"), QKeySequence(Qt::Key_Delete));
    addHidden(m.mnuList, QStringLiteral("Remove &unselected items"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    m.mnuListClear = addItem(m.mnuList, QStringLiteral("&Clear playlist"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    addHidden(m.mnuList, QStringLiteral("-"));
    addHidden(m.mnuList, QStringLiteral("Move current &up"), QKeySequence(Qt::CTRL | Qt::Key_U));
    addHidden(m.mnuList, QStringLiteral("Move current &down"), QKeySequence(Qt::CTRL | Qt::Key_D));
    m.mnuList->addSeparator();
    m.mnuAddlist = addItem(m.mnuList, QStringLiteral("&Load playlist ..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    m.mnuSavelist = addItem(m.mnuList, QStringLiteral("&Save playlist ..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    m.mnuList->addSeparator();
    // Index k here is also the PlayMode value: 0 normal, 1 repeat, 2 randomize.
    const QString modeCaptions[3] = {QStringLiteral("Normal play"), QStringLiteral("Repeat play"),
                                     QStringLiteral("Randomize play")};
    const Qt::Key modeKeys[3] = {Qt::Key_N, Qt::Key_T, Qt::Key_H};
    for (int k = 0; k < 3; ++k) {
        m.mnuListplaymode[k] = addItem(m.mnuList, modeCaptions[k], QKeySequence(Qt::CTRL | modeKeys[k]));
        m.mnuListplaymode[k]->setCheckable(true);
        // k is captured by value, so each action reports its own index rather than the loop's last
        // one.
        connect(m.mnuListplaymode[k], &QAction::triggered, this, [this, k] { mnuListplaymode_Click(k); });
    }
    // Repeat is checked to match PlayMode's starting value of 1.
    m.mnuListplaymode[1]->setChecked(true);

    m.mnuView = bar->addMenu(QStringLiteral("&View"));
    m.mnuViewList = addItem(m.mnuView, QStringLiteral("Play&list"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    m.mnuViewList->setCheckable(true);
    // Starts checked, but Form_Load later calls setPlaylistVisible(false), which clears the mark
    // and hides the pane.
    m.mnuViewList->setChecked(true);
    m.mnuViewRefresh = addItem(m.mnuView, QStringLiteral("Full &Screen"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m.mnuViewRefresh->setCheckable(true);

    m.mnuControl = bar->addMenu(QStringLiteral("&Control"));
    for (const char *caption : {"&Play", "&Rewind", "-", "Step &Forward", "Step &Back", "-", "&Loop"})
        addHidden(m.mnuControl, QString::fromLatin1(caption));
    // The whole Control menu is hidden, not only its items. SetMenusVisible leaves mnuControl out,
    // so it stays hidden when the other menus come back.
    m.mnuControl->menuAction()->setVisible(false);

    m.mnuWindow = bar->addMenu(QStringLiteral("&Movie"));
    m.mnuWindowCascade = addItem(m.mnuWindow, QStringLiteral("&Cascade"));
    m.mnuWindowTileHorizontal = addItem(m.mnuWindow, QStringLiteral("Tile &Horizontal"));
    m.mnuWindowTileVertical = addItem(m.mnuWindow, QStringLiteral("Tile &Vertical"));
    m.mnuWindowArrangeIcons = addItem(m.mnuWindow, QStringLiteral("&Arrange Icons"));
    const QAction *arrangements[4] = {m.mnuWindowCascade, m.mnuWindowTileHorizontal, m.mnuWindowTileVertical,
                                      m.mnuWindowArrangeIcons};
    // The codes 0 to 3 follow the array order: cascade, rows, columns and minimized line. They
    // select the branches of mnuWindow_Arrange.
    for (int code = 0; code < 4; ++code)
        connect(arrangements[code], &QAction::triggered, this, [this, code] { mnuWindow_Arrange(code); });
    // The list of open movie windows is rebuilt each time the menu is about to open.
    connect(m.mnuWindow, &QMenu::aboutToShow, this, &frmMain::mnuWindow_AboutToShow);

    m.mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    m.mnuGetFlash = addItem(m.mnuHelp, QStringLiteral("*** &Get Adobe Flash Player first ***"), QKeySequence(Qt::Key_F9));
    // Hidden until Form_Load finds the player older than kRequiredFlashVersion.
    m.mnuGetFlash->setVisible(false);
    m.mnuHelpContents = addItem(m.mnuHelp, QStringLiteral("How to &play flash video offline"), QKeySequence(Qt::Key_F1));
    m.mnuHelpdown = addItem(m.mnuHelp, QStringLiteral("How to &download video from Youtube"));
    m.mnuHelpConvert = addItem(m.mnuHelp, QStringLiteral("How to &convert flash video to VCD or MP3"));
    m.mnuHelp->addSeparator();
    m.mnuHelpAbout = addItem(m.mnuHelp, QStringLiteral("&About Plenx Vidorra"));

    PlaylistCommands *cmds = m_playlistCommands;
    connect(m.mnuListAdd, &QAction::triggered, cmds, &PlaylistCommands::addFiles);
    connect(m.mnuListAddFolder, &QAction::triggered, cmds, &PlaylistCommands::addFolder);
    connect(m.mnuListAddurl, &QAction::triggered, cmds, &PlaylistCommands::addUrl);
    connect(m.mnuListDelSel, &QAction::triggered, cmds, &PlaylistCommands::removeSelected);
    connect(m.mnuListClear, &QAction::triggered, cmds, &PlaylistCommands::clearPlaylist);
    connect(m.mnuAddlist, &QAction::triggered, cmds, &PlaylistCommands::loadPlaylistCommand);
    connect(m.mnuSavelist, &QAction::triggered, cmds, &PlaylistCommands::savePlaylistCommand);
    connect(m.mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(m.mnuOpenUrl, &QAction::triggered, this, &frmMain::mnuOpenUrl_Click);
    connect(m.mnuFileClose, &QAction::triggered, this, &frmMain::mnuFileClose_Click);
    // Closing the window runs closeEvent, which stops files on their way into the playlist and
    // closes the movie windows.
    connect(m.mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m.mnuViewList, &QAction::triggered, this, &frmMain::mnuViewList_Click);
    connect(m.mnuViewRefresh, &QAction::triggered, this, &frmMain::mnuViewRefresh_Click);
    connect(m.mnuGetFlash, &QAction::triggered, this, &frmMain::showInstallPrompt);
    const std::pair<QAction *, const char *> pages[] = {
        {m.mnuHelpContents, "/vidorra"}, {m.mnuHelpdown, "/flvdownload"}, {m.mnuHelpConvert, "/flvconvert"}};
    // Clang 14 does not yet let a lambda capture a structured binding (new in C++20), so each
    // page is taken apart by name.
    for (const auto &page : pages) {
        // The pointer refers to a string literal, which has static storage. Capturing the pointer
        // therefore stays valid after the loop ends.
        const char *path = page.second;
        connect(page.first, &QAction::triggered, this, [this, path] { openWebPage(kMakerSite + QLatin1String(path)); });
    }
    connect(m.mnuHelpAbout, &QAction::triggered, this, [this] { openWebPage(aboutAddress()); });
}

void frmMain::openWebPage(const QString &address)
{
    openProductPage(this, address);
}

void frmMain::showInstallPrompt()
{
    ShowInstallPrompt(this);
}

void frmMain::setPlayModeChecks(int k)
{
    // The play-mode actions are checkable but are not grouped, so exclusivity is kept by hand:
    // only item k ends up checked. A k outside 0 to 2 unchecks all three, and the value is still
    // stored in PlayMode.
    for (int i = 0; i < 3; ++i)
        m_menus.mnuListplaymode[i]->setChecked(i == k);
    PlayMode = qint16(k);
}

void frmMain::mnuFileClose_Click()
{
    // Does nothing when no movie window is active.
    if (QMdiSubWindow *active = m_mdiArea->activeSubWindow())
        active->close();
}

void frmMain::mnuWindow_Arrange(int code)
{
    if (code == 0) {
        m_mdiArea->cascadeSubWindows();
        return;
    }
    // Qt tiles in a grid only: rows (1), columns (2) and the minimized windows' line (3) are ours.
    const QRect area = m_mdiArea->viewport()->rect();
    QList<QMdiSubWindow *> open, minimized;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList())
        (w->isMinimized() ? minimized : open).append(w);
    // Minimized windows are lined up along the area's bottom edge, left to right, in one row
    // without wrapping. For example, two windows 160 wide go to x = 0 and x = 160.
    if (code == 3) {
        int x = 0;
        for (QMdiSubWindow *w : minimized) {
            const QSize size = w->size();
            w->move(x, area.height() - size.height());
            x += size.width();
        }
        return;
    }
    // Each window keeps room for a small video; where the shares are smaller, tiles overlap.
    const QSize minimum = open.isEmpty() ? QSize() : open.first()->sizeHint();
    // A code of 1 asks for rows and a code of 2 for columns.
    const QList<QRect> tiles = tileRects(int(open.size()), area.size(), code == 1, minimum);
    for (int i = 0; i < open.size(); ++i) {
        QMdiSubWindow *w = open.at(i);
        // A maximized window is made normal first, so that the tile geometry applies to its normal
        // state.
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(tiles.at(i));
    }
}

void frmMain::mnuWindow_AboutToShow()
{
    // The list of open movie windows below the arrangements, the active one checked.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_menus.mnuWindow->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *w = windows.at(i);
        // Entries are numbered from 1 with an ampersand, so "&1 Title" lets the digit choose the
        // entry.
        QAction *a = m_menus.mnuWindow->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(w->windowTitle()));
        a->setCheckable(true);
        // The mark is set again on every rebuild, so toggling it by choosing the entry has no
        // lasting effect.
        a->setChecked(w == m_mdiArea->activeSubWindow());
        // The window may close while the menu is open (its video ended).
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            // The guarded pointer becomes null if the window closes while the menu is open, and
            // the choice then does nothing.
            if (w)
                m_mdiArea->setActiveSubWindow(w);
        });
        m_windowListActions.append(a);
    }
}
