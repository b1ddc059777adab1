#include "frmMain.h"
#include "splitterbar.h"
#include "testsupport.h"

#include "ctlPlayList.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

// The playlist pane's splitter, full screen and its end by Escape, driven by real mouse and key
// events on a real main window.
class tst_frmMainLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void splitterDragResizesPane_data();
    void splitterDragResizesPane();
    void splitterDoubleClickTogglesPane();
    void viewPlaylistTogglesPane();
    void listFillsPaneInside_data();
    void listFillsPaneInside();
    void fullScreenThenEscapeRestores_data();
    void fullScreenThenEscapeRestores();
    void escapeOutsideFullScreenDoesNothing_data();
    void escapeOutsideFullScreenDoesNothing();

private:
    std::unique_ptr<HeadlessPlayers> m_headless;
    std::unique_ptr<frmMain> m_window;
};

void tst_frmMainLayout::initTestCase()
{
    m_headless = std::make_unique<HeadlessPlayers>();
}

void tst_frmMainLayout::init()
{
    m_window = std::make_unique<frmMain>();
    m_window->resize(700, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_frmMainLayout::cleanup()
{
    m_window.reset();
}

void tst_frmMainLayout::splitterDragResizesPane_data()
{
    QTest::addColumn<QList<int>>("moves"); // pointer positions within the bar, one after another
    QTest::addColumn<int>("change");
    QTest::newRow("right by 20") << QList<int>{20} << 20;
    QTest::newRow("left by 50") << QList<int>{-50} << -50;
    QTest::newRow("right in steps follows the pointer") << QList<int>{10, 20, 35} << 35;
    // Each move is measured from where the bar is after the previous one.
    QTest::newRow("beyond the left edge is refused") << QList<int>{-500} << 0;
}

void tst_frmMainLayout::splitterDragResizesPane()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, change);
    m_window->setPlaylistVisible(true);
    SplitterBar *bar = m_window->Picture2();
    const int before = m_window->Picture1()->width();
    const int barStart = bar->x();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 10));
    QVERIFY(m_window->SplitterDragging());
    for (int x : moves)
        QTest::mouseMove(bar, QPoint(barStart + x - bar->x(), 10));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, 10));
    QVERIFY(!m_window->SplitterDragging());
    QCOMPARE(m_window->Picture1()->width(), before + change);
    // A move without a pressed button changes nothing.
    QTest::mouseMove(bar, QPoint(30, 10));
    QCOMPARE(m_window->Picture1()->width(), before + change);
}

void tst_frmMainLayout::splitterDoubleClickTogglesPane()
{
    SplitterBar *bar = m_window->Picture2();
    QCOMPARE(bar->toolTip(), QStringLiteral("Double click to show/hide playlist"));
    QCOMPARE(bar->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseDClick(bar, Qt::LeftButton);
    QVERIFY(m_window->Picture1()->isVisible());
    QVERIFY(m_window->menus().mnuViewList->isChecked());
    QTest::mouseDClick(bar, Qt::LeftButton);
    QVERIFY(!m_window->Picture1()->isVisible());
    QVERIFY(!m_window->menus().mnuViewList->isChecked());
}

void tst_frmMainLayout::viewPlaylistTogglesPane()
{
    QTest::keyClick(m_window.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(m_window->Picture1()->isVisible());
    QVERIFY(m_window->menus().mnuViewList->isChecked());
    m_window->menus().mnuViewList->trigger();
    QVERIFY(!m_window->Picture1()->isVisible());
}

void tst_frmMainLayout::listFillsPaneInside_data()
{
    QTest::addColumn<int>("drag");      // splitter bar move after showing the pane, 0 for none
    QTest::addColumn<QSize>("resize");  // window size afterwards, empty for none
    QTest::newRow("pane shown") << 0 << QSize();
    QTest::newRow("splitter dragged") << 40 << QSize();
    QTest::newRow("window resized") << 0 << QSize(820, 560);
    QTest::newRow("dragged then resized") << -30 << QSize(760, 520);
}

// The list's width must not depend on how the pane got its size: its columns would shift.
void tst_frmMainLayout::listFillsPaneInside()
{
    QFETCH(int, drag);
    QFETCH(QSize, resize);
    m_window->setPlaylistVisible(true);
    if (drag) {
        SplitterBar *bar = m_window->Picture2();
        const int barStart = bar->x();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 10));
        QTest::mouseMove(bar, QPoint(barStart + drag - bar->x(), 10));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, 10));
    }
    if (resize.isValid()) {
        m_window->resize(resize);
        QTRY_COMPARE(m_window->size(), resize);
    }
    QCOMPARE(m_window->flvPlayList()->geometry(), m_window->Picture1()->contentsRect());
}

void tst_frmMainLayout::fullScreenThenEscapeRestores_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("from a normal window") << false;
    QTest::newRow("from a maximized window") << true;
}

void tst_frmMainLayout::fullScreenThenEscapeRestores()
{
    QFETCH(bool, maximized);
    if (maximized) {
        m_window->showMaximized();
        QTRY_VERIFY(m_window->isMaximized());
    }
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(m_window->isFullScreen());
    QVERIFY(!m_window->menuBar()->isVisible());
    QVERIFY(m_window->TmrFullScr()->isActive());
    QCOMPARE(m_window->TmrFullScr()->interval(), 500);
    // The full-screen command leaves its own check mark alone.
    QVERIFY(!m_window->menus().mnuViewRefresh->isChecked());

    // Pressed and released between two ticks still counts.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->TmrFullScr()->isActive(), 2000);
    QVERIFY(!m_window->isFullScreen());
    QCOMPARE(m_window->windowState(), Qt::WindowNoState);
    QVERIFY(m_window->menuBar()->isVisible());
    for (QAction *top : m_window->menuBar()->actions()) {
        if (top->text() != QLatin1String("&Control"))
            QVERIFY2(top->isVisible(), qPrintable(top->text()));
    }
}

void tst_frmMainLayout::escapeOutsideFullScreenDoesNothing_data()
{
    QTest::addColumn<bool>("fullscreenSwitch");
    QTest::newRow("normal window") << false;
    QTest::newRow("maximized by the fullscreen switch") << true;
}

void tst_frmMainLayout::escapeOutsideFullScreenDoesNothing()
{
    QFETCH(bool, fullscreenSwitch);
    if (fullscreenSwitch)
        m_window->fullScreenSwitch();
    const Qt::WindowStates before = m_window->windowState();
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // Escape is acted on only at a tick of the full-screen timer. It is not running, so no tick
    // comes later; whatever else the key set off is done once the events it posted are handled.
    QVERIFY(!m_window->TmrFullScr()->isActive());
    QCoreApplication::processEvents();
    QVERIFY(!m_window->TmrFullScr()->isActive());
    QCOMPARE(m_window->windowState(), before);
    QVERIFY(m_window->menuBar()->isVisible());
}

QTEST_MAIN(tst_frmMainLayout)
#include "tst_frmmain_layout.moc"
