#include "frmDocument.h"

#include "callrequest.h"
#include "playercomponent.h"
#include "playervariables.h"
#include "shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

namespace {

// The client asks for room for a small video and its controls: Qt's cascade gives each window its
// size hint, and a client without one left a bare title bar.
class MovieClient : public QWidget
{
public:
    QSize sizeHint() const override { return {320, 240}; }
};

} // namespace

frmDocument::frmDocument(QWidget *parent)
    : QMdiSubWindow(parent)
    , m_client(new MovieClient)
    , m_rtfText(new QLineEdit(m_client))
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWindowIcons(this, false);
    // The window menu's Close would share Ctrl+W with the main window's File > Close, and Qt runs
    // neither of two shortcuts that are both in reach: File > Close alone answers it.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions()) {
            if (action->shortcut() == QKeySequence(QKeySequence::Close))
                action->setShortcut({});
        }
    }
    m_rtfText->hide();
    setWidget(m_client);
    m_client->installEventFilter(this);
    if (PlayerComponent *template0 = createPlayerComponent(m_client)) {
        Flash.push_back(template0);
        template0->hide();
    }
    Form_Resize();
}

frmDocument::~frmDocument()
{
    // A window deleted without being closed still stops its players; Qt deletes them with it.
    Form_Stop();
}

PlayerComponent *frmDocument::instance(int index) const
{
    return index >= 0 && index < instanceCount() ? Flash[size_t(index)] : nullptr;
}

bool frmDocument::Form_Play()
{
    if (Flash.empty())
        return false;
    PlayerComponent *template0 = Flash.front();
    PlayerComponent *player = createPlayerComponent(m_client);
    if (!player)
        return false;
    player->setGeometry(template0->geometry());
    Flash.push_back(player);
    connect(player, &PlayerComponent::FlashCall, this, &frmDocument::Flash_FlashCall);
    connect(player, &PlayerComponent::fullScreenRequested, this, &frmDocument::fullScreenRequested);
    connect(player, &PlayerComponent::volumeChanged, this, &frmDocument::volumeChanged);
    connect(player, &PlayerComponent::muteChanged, this, &frmDocument::muteChanged);
    connect(player, &PlayerComponent::pausedChanged, this, &frmDocument::mediaChanged);
    connect(player, &PlayerComponent::durationChanged, this, &frmDocument::mediaChanged);
    player->setSound(m_sound);

    const int clientW = m_client->width();
    const int clientH = m_client->height();
    const int frameH = height() - clientH;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenH = screen ? screen->geometry().height() : 0;
    player->setFlashVars(buildFlashVars(m_rtfText->text(), screenH - frameH, clientW, clientH));
    player->show();
    player->raise();
    player->Play();
    return true;
}

void frmDocument::Form_Stop()
{
    for (auto it = Flash.rbegin(); it != Flash.rend(); ++it) {
        (*it)->StopPlay();
        (*it)->Stop();
    }
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    Form_Stop();
    // Instance 0 goes with the window itself. The others may be the sender of the report whose
    // handler closed this window, so they go once control is back in the event loop.
    while (Flash.size() > 1) {
        Flash.back()->hide();
        Flash.back()->deleteLater();
        Flash.pop_back();
    }
    // Nothing plays here any more.
    Q_EMIT mediaChanged();
    QMdiSubWindow::closeEvent(event);
}

bool frmDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmDocument::moveEvent(QMoveEvent *event)
{
    QMdiSubWindow::moveEvent(event);
    rememberNormalGeometry();
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    rememberNormalGeometry();
}

void frmDocument::rememberNormalGeometry()
{
    // Qt sets the state before it moves a window to maximize or minimize it.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && isVisible())
        m_normalGeometry = geometry();
}

void frmDocument::Form_Resize()
{
    const int clientW = m_client->width();
    const int clientH = m_client->height();
    m_rtfText->setGeometry(100, 100, qMax(0, clientW - 200), qMax(0, clientH - 200));
    if (Flash.empty())
        return;
    PlayerComponent *newest = Flash.back();
    PlayerComponent *template0 = Flash.front();
    // The newest instance is as wide as the whole window, frame included; the excess is clipped.
    const int frameH = height() - clientH;
    for (PlayerComponent *p : {newest, template0})
        p->setGeometry(0, 0, width(), height() - frameH);
}

void frmDocument::Flash_FlashCall(const QString &request)
{
    const std::optional<QString> state = parseStateReport(request);
    if (!state)
        return;
    const std::optional<double> value = stateValue(*state);
    if (!value)
        return;
    if (*value != 0) {
        Q_EMIT PlayStatusChange(QStringLiteral("state"), *state);
        Q_EMIT statusChanged(reportedStateOf(*value));
    } else
        Q_EMIT PlayComplete(m_rtfText->text());
}
