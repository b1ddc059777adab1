#include "frmMain.h"

#include "ctlPlayList.h"
#include "droppedfiles.h"
#include "files.h"
#include "framerepaint.h"
#include "frmDocument.h"
#include "playercomponent.h"
#include "playlistcommands.h"
#include "screensaverinhibitor.h"
#include "shell.h"
#include "splitterbar.h"
#include "startupappearance.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

namespace {

// Design sizes are in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

template<typename Panel>
Panel *makePanel(QWidget *parent, int widthTwips, QRgb background)
{
    auto *panel = new Panel(parent);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(background));
    panel->setPalette(p);
    panel->setFixedWidth(twips(widthTwips));
    return panel;
}

} // namespace

frmMain::frmMain()
{
    setWindowTitle(QStringLiteral("Plenx Vidorra"));
    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_picture1 = makePanel<QFrame>(central, 2085, 0x808080);
    m_picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture2 = makePanel<SplitterBar>(central, 40, 0x808080);
    m_picture2->setCursor(Qt::SizeHorCursor);
    m_picture2->setToolTip(QStringLiteral("Double click to show/hide playlist"));
    m_flvPlayList = new ctlPlayList(m_picture1);
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setBackground(Qt::white);
    layout->addWidget(m_picture1);
    layout->addWidget(m_picture2);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    m_playlistCommands = new PlaylistCommands(*m_flvPlayList, this);
    m_screenSaver = new ScreenSaverInhibitor(this);
    createMenus();
    prepareWindowForVideo(this);
    repaintWhenFrameChanges(this);
    resize(twips(6285), twips(4740) + menuBar()->sizeHint().height());
    m_tmrFullScr = new QTimer(this);
    m_tmrFullScr->setInterval(500);
    connect(m_tmrFullScr, &QTimer::timeout, this, &frmMain::TmrFullScr_Timer);
    // Application-wide: Escape counts wherever it is pressed, and the pane's resizes and the
    // window's first exposure come through here as well.
    qApp->installEventFilter(this);
    connect(m_picture2, &SplitterBar::MouseDown, this, &frmMain::Picture2_MouseDown);
    connect(m_picture2, &SplitterBar::MouseUp, this, &frmMain::Picture2_MouseUp);
    connect(m_picture2, &SplitterBar::MouseMove, this, &frmMain::Picture2_MouseMove);
    connect(m_picture2, &SplitterBar::DblClick, this, &frmMain::Picture2_DblClick);
    connect(m_flvPlayList, &ctlPlayList::RePlay, this, [this](const QString &f) { flvPlayList_RePlay(f); });
    connect(m_flvPlayList, &ctlPlayList::ShowMenu, this, &frmMain::flvPlayList_ShowMenu);
    // Files, folders and playlists dropped from a file manager join the list.
    connect(m_flvPlayList, &ctlPlayList::OLEDragDrop, this, [this](const QMimeData *data) {
        if (data)
            m_playlistCommands->addDropped(droppedFileNames(*data));
    });
    // Dropped on the document area, a video opens in a movie window of its own.
    m_mdiArea->viewport()->setAcceptDrops(true);
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    // The window's own hidden player instance answers the version check.
    m_flash = createPlayerComponent(this);
    if (m_flash)
        m_flash->hide();
    if (PlayerVersion() < kRequiredFlashVersion) {
        m_menus.mnuGetFlash->setVisible(true);
        showInstallPrompt();
    }
    SetWindowIcons(this, true);
    setPlaylistVisible(false);
    PlayMode = 1;
    applyStartupAppearance(*m_flvPlayList);
    Form_Resize();
}

qint32 frmMain::PlayerVersion() const
{
    return m_flash ? m_flash->FlashVersion() : 0;
}

frmDocument *frmMain::NewDocument()
{
    if (PlayerVersion() < kRequiredFlashVersion)
        return nullptr;
    auto *W = new frmDocument;
    W->setWindowTitle(QString());
    return W;
}

void frmMain::setPlaylistVisible(bool visible)
{
    m_menus.mnuViewList->setChecked(visible);
    m_picture1->setVisible(visible);
}

void frmMain::fullScreenSwitch()
{
    m_fullScreenSwitchUsed = true;
    m_menus.mnuViewRefresh->setChecked(true);
    showMaximized();
    Form_Resize();
}

void frmMain::flvPlayList_ShowMenu()
{
    showPlaylistMenu(*m_menus.mnuList);
}

bool frmMain::dropOnDocumentArea(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Nothing is taken from the source: a move offered is answered as a copy.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        for (const QString &name : droppedFileNames(*drop->mimeData())) {
            if (fileExists(name))
                openInNewDocument(name);
        }
        return true;
    }
    default:
        return false;
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture1 && event->type() == QEvent::Resize)
        Picture1_Resize();
    // Once the window is on the screen the command line may run, after this exposure is handled.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !CommandLineDone)
        QTimer::singleShot(0, this, &frmMain::requestCommandLine);
    watchEscape(event);
    if (watched == m_mdiArea->viewport() && dropOnDocumentArea(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::event(QEvent *event)
{
    // The command line runs when the window is first activated, or first on the screen, whichever
    // comes first: a desktop that keeps the focus where the user was typing (focus-stealing
    // prevention, or Wayland without an activation token) may never activate the new window.
    if (event->type() == QEvent::WindowActivate) {
        requestCommandLine();
    } else if (event->type() == QEvent::Resize) {
        Form_Resize();
    }
    return QMainWindow::event(event);
}

void frmMain::requestCommandLine()
{
    if (CommandLineDone)
        return;
    CommandLineDone = true;
    Q_EMIT commandLineRequested();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Movie windows stop their players as they close; files on their way to the playlist stop.
    m_playlistCommands->cancelAdding();
    m_mdiArea->closeAllSubWindows();
    QMainWindow::closeEvent(event);
}
