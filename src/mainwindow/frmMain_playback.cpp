// Which video plays, in which movie window, and what comes next.
#include "frmMain.h"

#include "ctlPlayList.h"
#include "files.h"
#include "frmDocument.h"
#include "frmopen.h"
#include "mediacommands.h"
#include "playercomponent.h"
#include "screensaverinhibitor.h"
#include "movieplacement.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>

std::optional<frmMain::MoviePlace> frmMain::placeOf(const frmDocument *W)
{
    if (!W)
        return std::nullopt;
    return MoviePlace{W->normalGeometry(), W->isMaximized()};
}

void frmMain::startDocument(frmDocument *W, const QString &fileOrAddress, const std::optional<MoviePlace> &follows)
{
    W->rtfText()->setText(fileOrAddress);
    W->setWindowTitle(W->windowTitle() + fileOrAddress);
    connect(W, &frmDocument::fullScreenRequested, this, [this, W] { toggleMovieFullScreen(W); });
    // Each window's player starts with the sound the user last set in any window, so a next item
    // does not start loud and unmuted again.
    W->setSound(m_sound);
    connect(W, &frmDocument::volumeChanged, this, [this](double volume) { m_sound.volume = volume; });
    connect(W, &frmDocument::muteChanged, this, [this](bool muted) { m_sound.mute = muted; });
    connect(W, &frmDocument::mediaChanged, this, &frmMain::updateScreenSaver);
    connect(W, &frmDocument::statusChanged, this, &frmMain::updateScreenSaver);
    // The area lists the window until its destruction has run to its end.
    connect(W, &QObject::destroyed, this, &frmMain::updateScreenSaver, Qt::QueuedConnection);
    placeMovieWindow(W, follows);
    m_mdiArea->setActiveSubWindow(W);
}

void frmMain::updateScreenSaver()
{
    bool playing = false;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        const auto *W = qobject_cast<frmDocument *>(w);
        const PlayerComponent *player = W ? W->player() : nullptr;
        playing = playing || (player && !player->isPaused());
    }
    m_screenSaver->setInhibited(playing);
}

void frmMain::placeMovieWindow(frmDocument *W, const std::optional<MoviePlace> &follows)
{
    const QSize area = m_mdiArea->viewport()->size();
    // The area places a window by the size it has when it joins, so it gets its size first.
    W->resize(firstMovieWindowSize(area, W->sizeHint()));
    m_mdiArea->addSubWindow(W);
    QRect wanted = W->geometry();
    if (follows && follows->normalGeometry.isValid())
        wanted = follows->normalGeometry;
    // The area has no scroll bars: a window partly outside it could not be reached.
    W->setGeometry(fitInside(wanted, area));
    if (follows && follows->maximized)
        W->showMaximized();
    else
        W->show();
}

bool frmMain::openInNewDocument(const QString &fileOrAddress)
{
    frmDocument *W = NewDocument();
    if (!W)
        return false;
    setFrmDoc(W);
    m_sequence.outsideStarted();
    startDocument(W, fileOrAddress);
    return W->Form_Play();
}

void frmMain::setFrmDoc(frmDocument *W)
{
    // Only the list's own wiring goes: the window's other connections (full screen, sound, the
    // screen saver) stay while it is open.
    for (const QMetaObject::Connection &c : m_frmDocConnections)
        disconnect(c);
    m_frmDocConnections.clear();
    m_frmDoc = W;
    if (W) {
        m_frmDocConnections = {connect(W, &frmDocument::statusChanged, this, &frmMain::frmDoc_PlayStatusChange),
                               connect(W, &frmDocument::PlayComplete, this, &frmMain::frmDoc_PlayComplete)};
    }
    Q_EMIT frmDocChanged();
}

void frmMain::flvPlayList_RePlay(const QString &)
{
    m_menus.mnuListPlayPause->setChecked(true);
    m_sequence.userRequest();
    // The list keeps playing where its last window was.
    const std::optional<MoviePlace> follows = placeOf(m_frmDoc);
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        if (qobject_cast<frmDocument *>(w))
            w->close();
    }
    const qint16 a = m_flvPlayList->Selected();
    if (a < 1 || !m_flvPlayList->GetData(a))
        return;
    const QString p = m_flvPlayList->gFileName();
    if (!IsFlvFile(p))
        return;
    startListItem(a, p, nullptr, follows);
}

void frmMain::frmDoc_PlayComplete(const QString &)
{
    if (!m_menus.mnuListPlayPause->isChecked())
        return;
    if (m_sequence.mayAdvance(m_flvPlayList->ListCount()))
        playNextItem();
}

void frmMain::playNextItem()
{
    if (!m_menus.mnuListPlayPause->isChecked())
        return;
    const auto playable = [this](int i) { return isPlayableItem(i); };
    const int a = m_sequence.nextItem(m_flvPlayList->ListCount(), PlayMode, playable);
    if (a < 1 || !m_flvPlayList->GetData(qint16(a)))
        return;
    startListItem(qint16(a), m_flvPlayList->gFileName(), m_frmDoc, placeOf(m_frmDoc));
}

bool frmMain::isPlayableItem(int index)
{
    return m_flvPlayList->GetData(qint16(index)) && IsFlvFile(m_flvPlayList->gFileName());
}

void frmMain::playPreviousItem()
{
    if (!m_menus.mnuListPlayPause->isChecked())
        return;
    // The user chose this item: whatever failed before gets a new chance.
    m_sequence.userRequest();
    const auto playable = [this](int i) { return isPlayableItem(i); };
    const int a = previousItem(m_sequence.currentIndex(), m_flvPlayList->ListCount(), PlayMode, playable);
    if (a < 1 || !m_flvPlayList->GetData(qint16(a)))
        return;
    startListItem(qint16(a), m_flvPlayList->gFileName(), m_frmDoc, placeOf(m_frmDoc));
}

void frmMain::playCurrentRow()
{
    if (m_flvPlayList->ListCount() < 1)
        return;
    if (m_flvPlayList->Selected() < 1)
        m_flvPlayList->SelectIndex(1);
    flvPlayList_RePlay();
}

void frmMain::startListItem(qint16 a, const QString &p, frmDocument *previous,
                            const std::optional<MoviePlace> &follows)
{
    // A window still waiting for its successor's first report would be forgotten here and play on
    // with nothing left to close it: two items started in quick succession (a held play-mode
    // shortcut) do that.
    if (auto *orphan = qobject_cast<frmDocument *>(m_sequence.itemStarted(a, previous)))
        orphan->close();
    m_flvPlayList->SelectIndex(a);
    auto *W = new frmDocument;
    startDocument(W, p, follows);
    setFrmDoc(W);
    (void)W->Form_Play();
}

void frmMain::frmDoc_PlayStatusChange(ReportedState state)
{
    if (auto *finished = qobject_cast<frmDocument *>(
            m_sequence.reported(state, m_menus.mnuListPlayPause->isChecked())))
        finished->close();
}

void frmMain::mnuListplaymode_Click(int index)
{
    setPlayModeChecks(index);
    if (index != 0)
        playNextItem();
}

void frmMain::mnuFileOpen_Click()
{
    m_fileDialog.DialogTitle = QStringLiteral("Open flash video file");
    m_fileDialog.CancelError = false;
    m_fileDialog.Filter = QStringLiteral("Flash Video (*.flv)|*.flv");
    m_fileDialog.ShowOpen();
    if (m_fileDialog.Filename.isEmpty())
        return;
    openInNewDocument(m_fileDialog.Filename);
}

void frmMain::mnuOpenUrl_Click()
{
    const QString url = askAddress(this);
    if (url == QLatin1String("*")) {
        mnuFileOpen_Click();
        return;
    }
    if (url.isEmpty())
        return;
    frmDocument *W = NewDocument();
    if (!W)
        return;
    // Not frmDoc: the end of an address played on its own starts nothing.
    startDocument(W, url);
    (void)W->Form_Play();
}
