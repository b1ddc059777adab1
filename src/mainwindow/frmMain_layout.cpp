// The window's layout: the playlist pane and its splitter, full screen and its end by Escape.
#include "frmMain.h"

#include "ctlPlayList.h"
#include "frmDocument.h"
#include "playlistcommands.h"
#include "startupappearance.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

bool frmMain::isMaximizedOrFullScreen() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void frmMain::Form_Resize()
{
    setScrollerForResize(*m_flvPlayList);
    m_flvPlayList->resize(m_picture1->contentsRect().width(), m_flvPlayList->height());
    if (!isMaximizedOrFullScreen())
        SetMenusVisible(true);
}

void frmMain::Picture1_Resize()
{
    // The pane's inner units are twips: the list is three of them (a fifth of a pixel, so nothing)
    // narrower than the pane's inside, the same width the window's resize gives it.
    const QRect inner = m_picture1->contentsRect();
    m_flvPlayList->setGeometry(inner.x(), inner.y(), inner.width(), inner.height());
}

void frmMain::SetMenusVisible(bool visible)
{
    for (QMenu *menu : {m_menus.mnuFile, m_menus.mnuList, m_menus.mnuView, m_menus.mnuWindow, m_menus.mnuHelp})
        menu->menuAction()->setVisible(visible);
    // A bar without a visible menu would still take its height.
    menuBar()->setVisible(visible);
}

void frmMain::SetCaptionless(bool on)
{
    // Without a title bar and frame the window covers the screen; Qt's full-screen state is how a
    // Linux window manager is asked for exactly that.
    if (on)
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        setWindowState(windowState() & ~Qt::WindowFullScreen);
}

void frmMain::mnuViewRefresh_Click()
{
    // The command leaves the check mark as it was: only the command line's switch sets it, and
    // nothing takes it away.
    m_menus.mnuViewRefresh->setChecked(m_fullScreenSwitchUsed);
    // Qt's full-screen state is the maximized window without its title bar; asking for maximized
    // first would leave the window manager a maximized state to restore on the way back.
    if (!(windowState() & Qt::WindowFullScreen)) {
        m_maximizedBeforeFullScreen = isMaximized();
        m_geometryBeforeFullScreen = isMaximized() ? normalGeometry() : geometry();
    }
    SetMenusVisible(false);
    SetCaptionless(true);
    Form_Resize();
    m_escapeDown = m_escapePressed = false;
    m_tmrFullScr->start();
}

void frmMain::TmrFullScr_Timer()
{
    if (!IsEscapeDown())
        return;
    leaveFullScreen();
}

void frmMain::toggleMovieFullScreen(frmDocument *W)
{
    if (m_tmrFullScr->isActive()) {
        leaveFullScreen();
        return;
    }
    if (!W->isMaximized()) {
        m_fullScreenMovie = W;
        W->showMaximized();
    }
    m_mdiArea->setActiveSubWindow(W);
    mnuViewRefresh_Click();
}

void frmMain::leaveFullScreen()
{
    m_tmrFullScr->stop();
    if (m_fullScreenMovie)
        m_fullScreenMovie->showNormal();
    m_fullScreenMovie = nullptr;
    // Back to the title bar and to the normal state, also when the window was maximized before. A
    // window manager keeps a maximized state under full screen and brings it back when full screen
    // ends, while Qt, which last heard of full screen alone, would not ask to end it: asking for
    // maximized first makes the normal state a change that Qt passes on.
    if (m_maximizedBeforeFullScreen)
        setWindowState(Qt::WindowMaximized);
    setWindowState(Qt::WindowNoState);
    // The window's own size while it covered the screen must not become its normal size: a
    // window manager would take a window as large as the screen for a maximized one.
    if (m_geometryBeforeFullScreen.isValid())
        setGeometry(m_geometryBeforeFullScreen);
    Form_Resize();
}

bool frmMain::IsEscapeDown()
{
    const bool result = m_escapeDown || m_escapePressed;
    m_escapePressed = false;
    return result;
}

void frmMain::watchEscape(QEvent *event)
{
    // Escape counts wherever it is pressed in the program: the focus may be in a movie window or
    // in the playlist.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->isAutoRepeat())
        return;
    m_escapeDown = event->type() == QEvent::KeyPress;
    if (m_escapeDown) {
        m_escapePressed = true;
        // Escape also stops the files still on their way into the playlist.
        m_playlistCommands->cancelAdding();
    }
}

void frmMain::Picture2_MouseDown()
{
    m_splitterDragging = true;
}

void frmMain::Picture2_MouseUp()
{
    m_splitterDragging = false;
}

void frmMain::Picture2_MouseMove(int x)
{
    if (!m_splitterDragging)
        return;
    const int width = m_picture1->width() + x;
    // A width below zero is refused; there is no other bound.
    if (width < 0)
        return;
    m_picture1->setFixedWidth(width);
    // Lay out now, so that the bar already sits at the new edge for the next move event, whose
    // position is measured from it.
    centralWidget()->layout()->activate();
}

void frmMain::mnuViewList_Click()
{
    // The action has already toggled its own check mark when it comes from the menu.
    m_picture1->setVisible(m_menus.mnuViewList->isChecked());
}

void frmMain::Picture2_DblClick()
{
    m_menus.mnuViewList->toggle();
    mnuViewList_Click();
}
