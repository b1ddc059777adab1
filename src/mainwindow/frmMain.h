#pragma once

#include "filedialog.h"
#include "frmDocument.h"
#include "playbacksequence.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class ctlPlayList;
class PlaylistCommands;
class PlayerComponent;
class QAction;
class QMdiArea;
class QFrame;
class QMenu;
class QTimer;
class QWidget;
class ScreenSaverInhibitor;
class SplitterBar;

// The main window: a menu bar, the playlist pane with its splitter on the left, and the document
// area where movie windows live.
//
// Errors: the window's event handlers and menu commands skip a failed step and go on; operations
// other parts call report failure by their return value.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Playback state. PlayMode: 0 normal, 1 repeat, 2 randomize. CurrentIndex: the playlist item
    // last started from the list, 0 for none yet.
    qint16 PlayMode = 1;
    qint32 CurrentIndex() const { return m_sequence.currentIndex(); }
    bool CommandLineDone = false;

    // The movie window whose events drive the playlist, and a finished one that is closed as soon
    // as its successor reports.
    frmDocument *frmDoc() const { return m_frmDoc; }
    frmDocument *PreviousDoc() const { return qobject_cast<frmDocument *>(m_sequence.previousWindow()); }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QFrame *Picture1() const { return m_picture1; }
    SplitterBar *Picture2() const { return m_picture2; }
    ctlPlayList *flvPlayList() const { return m_flvPlayList; }
    // The Playlist menu's commands on flvPlayList.
    PlaylistCommands &playlistCommands() const { return *m_playlistCommands; }

    // The player version read through the window's own hidden instance; 0 when it has none.
    qint32 PlayerVersion() const;
    // A new, empty-captioned movie window in the document area, or nullptr when the player is too
    // old or missing.
    frmDocument *NewDocument();
    // Where a movie window was: the next item of the list opens in the same place and state.
    struct MoviePlace {
        QRect normalGeometry;
        bool maximized = false;
    };
    static std::optional<MoviePlace> placeOf(const frmDocument *W);
    // Gives W the file or address, appends it to W's caption and shows W, active, in the document
    // area: in the place and state of `follows`, or at a free spot, wholly inside the area.
    void startDocument(frmDocument *W, const QString &fileOrAddress,
                       const std::optional<MoviePlace> &follows = std::nullopt);
    // Opens one file or address in a new movie window that becomes frmDoc.
    bool openInNewDocument(const QString &fileOrAddress);

    // The play request: plays the playlist's current row in a new movie window, after closing
    // every movie window. Also what the command line does to start a loaded playlist.
    void flvPlayList_RePlay(const QString &Filename = QString());
    // A movie window of the list has finished: start the next item by the play mode.
    void frmDoc_PlayComplete(const QString &file = QString());
    // The next item by the play mode, or the item before the current one in list order, in a
    // new movie window where the current one was (nothing while "Enable play" is off).
    void playNextItem();
    void playPreviousItem();
    // Plays the playlist's current row, or its first row when none is current, as a double click
    // on it would.
    void playCurrentRow();
    // The volume and mute the user last set in any movie window.
    const PlayerSound &sound() const { return m_sound; }
    // Keeps the screen awake while any movie window plays (not paused).
    ScreenSaverInhibitor *screenSaver() const { return m_screenSaver; }
    void frmDoc_PlayStatusChange(ReportedState state);
    // The playlist asks for its menu: the Playlist menu pops up at the pointer.
    void flvPlayList_ShowMenu();

    // Check marks of the play-mode menu follow k; PlayMode = k.
    void setPlayModeChecks(int k);
    // The command line's switches: maximized with View > Full Screen checked, menus and title
    // bar kept; and the playlist pane shown.
    void fullScreenSwitch();
    void setPlaylistVisible(bool visible);

    // Shows or hides the five menus (the bar goes with them).
    void SetMenusVisible(bool visible);
    // Removes or restores the title bar and frame: the window then covers the whole screen.
    void SetCaptionless(bool on);
    // Escape is down now or was pressed since the last question, anywhere in the program.
    bool IsEscapeDown();
    bool SplitterDragging() const { return m_splitterDragging; }
    QTimer *TmrFullScr() const { return m_tmrFullScr; }

    // Menu items other parts and tests reach.
    struct Menus {
        QMenu *mnuFile, *mnuList, *mnuView, *mnuControl, *mnuWindow, *mnuHelp;
        QAction *mnuFileOpen, *mnuOpenUrl, *mnuFileClose, *mnuFileExit;
        QAction *mnuListPlayPause, *mnuListAdd, *mnuListAddFolder, *mnuListAddurl, *mnuListDelSel,
            *mnuListClear, *mnuAddlist, *mnuSavelist;
        QAction *mnuListplaymode[3];
        QAction *mnuViewList, *mnuViewRefresh;
        QAction *mnuWindowCascade, *mnuWindowTileHorizontal, *mnuWindowTileVertical,
            *mnuWindowArrangeIcons;
        QAction *mnuGetFlash, *mnuHelpContents, *mnuHelpdown, *mnuHelpConvert, *mnuHelpAbout;
    };
    const Menus &menus() const { return m_menus; }

    // The About page's address for this build.
    static QString aboutAddress();

Q_SIGNALS:
    // The window is first active or first on the screen: the command line is carried out now,
    // once.
    void commandLineRequested();
    // frmDoc is another window now, or none.
    void frmDocChanged();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void createMenus();
    void Form_Resize();
    void Picture1_Resize();
    void Picture2_MouseDown();
    void Picture2_MouseUp();
    void Picture2_MouseMove(int x);
    void Picture2_DblClick();
    void mnuViewRefresh_Click();
    void TmrFullScr_Timer();
    void watchEscape(QEvent *event);
    bool isMaximizedOrFullScreen() const;
    void mnuFileOpen_Click();
    void mnuOpenUrl_Click();
    void mnuFileClose_Click();
    void mnuListplaymode_Click(int index);
    void mnuViewList_Click();
    void mnuWindow_Arrange(int code);
    // Help pages and the install prompt; both tell the user when no web browser could be started.
    void openWebPage(const QString &address);
    void showInstallPrompt();
    void mnuWindow_AboutToShow();

    void placeMovieWindow(frmDocument *W, const std::optional<MoviePlace> &follows);
    void updateScreenSaver();
    // Loads list item `index` into the list's outputs: true when it is a video the list plays.
    bool isPlayableItem(int index);
    // Starts list item `a`, file `p`, in a new movie window that becomes frmDoc, in the place of
    // `follows`; `previous` is closed at the new window's first status change.
    void startListItem(qint16 a, const QString &p, frmDocument *previous, const std::optional<MoviePlace> &follows);
    // A movie window's video asks for full screen, or back: the window fills the document area and
    // the main window the screen, until Escape or the next request.
    void toggleMovieFullScreen(frmDocument *W);
    void leaveFullScreen();
    void setFrmDoc(frmDocument *W);
    void requestCommandLine();
    // Drag and drop of files onto the document area; true when the event was one.
    bool dropOnDocumentArea(QEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Menus m_menus{};
    QMdiArea *m_mdiArea;
    QFrame *m_picture1;
    ctlPlayList *m_flvPlayList;
    PlaylistCommands *m_playlistCommands;
    SplitterBar *m_picture2;
    QTimer *m_tmrFullScr;
    bool m_splitterDragging = false;
    bool m_fullScreenSwitchUsed = false;
    QRect m_geometryBeforeFullScreen;
    bool m_maximizedBeforeFullScreen = false;
    PlayerSound m_sound;
    ScreenSaverInhibitor *m_screenSaver;
    // The movie window that full screen maximized, to be shown normal again when it ends.
    QPointer<frmDocument> m_fullScreenMovie;
    bool m_escapeDown = false;
    bool m_escapePressed = false;
    PlayerComponent *m_flash = nullptr;
    QList<QAction *> m_windowListActions;
    // Kept for the window's life, so File > Open... offers the last choice again.
    FileDialog m_fileDialog;
    QPointer<frmDocument> m_frmDoc;
    QList<QMetaObject::Connection> m_frmDocConnections;
    PlaybackSequence m_sequence;
};
