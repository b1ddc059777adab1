/*
 * Drives a ctlPlayList with QTest key and mouse events. It checks the current, anchor and marked
 * rows, the signals asking to play, for the menu or about a drop, the move marker, tooltips and
 * shortcut precedence. Modifiers are pressed as real key events through holding, because the
 * control takes Shift and Ctrl from key events, not from the flags a mouse event carries.
 * clickRows turns short word scripts into such clicks. Most tests are data-driven, many with
 * Script lambdas run on the list before or as the action. Tests on focus and window shortcuts use
 * Host, a real active window; the rest show the control alone through startUp or
 * startUpTenRowsHigh.
 */
#include "drawingtest.h"
#include "playlisttest.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// The playlist control driven by real key and mouse events: how clicks with Shift and Ctrl select,
// double clicks and Enter asking to play, presses asking for the menu, the keys that move the current
// row (alone and with Shift) and Delete,
// the list's keys taking precedence over the window's shortcuts, dragging rows to another place,
// tooltips of cut titles and drops from other programs.
class tst_ctlPlayListInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startsWithoutModifierState();
    void modifierState_data();
    void modifierState();
    void modifierReleasedElsewhere_data();
    void modifierReleasedElsewhere();
    void clicks_data();
    void clicks();
    void clickOnAScrolledList();
    void playRequests_data();
    void playRequests();
    void menuPresses_data();
    void menuPresses();
    void navigationKeys_data();
    void navigationKeys();
    void shiftNavigationKeys_data();
    void shiftNavigationKeys();
    void deleteKey_data();
    void deleteKey();
    void keysBeforeWindowShortcuts_data();
    void keysBeforeWindowShortcuts();
    void moveMarker_data();
    void moveMarker();
    void dragRow_data();
    void dragRow();
    void releasesThatMoveNothing_data();
    void releasesThatMoveNothing();
    void dragOfARowPressedWithShift_data();
    void dragOfARowPressedWithShift();
    void tooltips_data();
    void tooltips();
    void drops_data();
    void drops();
};

namespace {

// A list of `rows` rows shown on a 300 × 400 control, nothing current and nothing playing.
void startUp(ctlPlayList &list, int rows)
{
    showAt(list, 300, 400);
    fill(list, rows);
}

// A point of the control over pane y `paneY`, well inside the title column.
QPoint panePoint(const ctlPlayList &list, qint64 paneY)
{
    return QPoint(40, viewY(list, int(paneY)));
}

QPoint rowPoint(const ctlPlayList &list, int row)
{
    // Middle line of the row. With pitch 16, row 3 is at pane y 32 + 8 = 40. The product is formed
    // in qint64 before panePoint narrows it to int.
    return panePoint(list, qint64(row - 1) * pitch(list) + pitch(list) / 2);
}

// Runs `f` with Shift, Ctrl or both held down. A key event carries the modifiers held before it,
// as the X server reports them (Qt adds a modifier key's own flag), so each key is pressed with
// the ones already down.
void holding(ctlPlayList &list, Qt::KeyboardModifiers mods, const std::function<void()> &f)
{
    // Shift is always pressed before Ctrl and released before it too, since both loops walk this
    // array in order.
    const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                             {Qt::ControlModifier, Qt::Key_Control}};
    Qt::KeyboardModifiers held;
    for (const auto &[mod, key] : keys) {
        if (mods & mod) {
            // For Shift with Ctrl: Shift goes down reporting nothing, and Ctrl goes down reporting
            // Shift.
            QTest::keyPress(&list, key, held);
            held |= mod;
        }
    }
    f();
    for (const auto &[mod, key] : keys) {
        if (mods & mod) {
            held &= ~mod;
            // Each release reports the keys still down, so Shift comes up reporting Ctrl and Ctrl
            // comes up reporting nothing.
            QTest::keyRelease(&list, key, held);
        }
    }
}

// Rests the pointer at `p` without a button. The cursor must really move for the control to hear
// of it, and the previous case may have left it at `p`.
void hover(ctlPlayList &list, QPoint p)
{
    // The one-pixel detour guarantees a real change of position even when the pointer already
    // rests at p.
    QTest::mouseMove(&list, p + QPoint(1, 0));
    QTest::mouseMove(&list, p);
}

void click(ctlPlayList &list, int row, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mouseMods = Qt::NoModifier)
{
    // mouseMods go on the mouse event only; holding is what presses the keys.
    QTest::mouseClick(&list, button, mouseMods, rowPoint(list, row));
}

// Clicks given as words: "3" a plain click on row 3, "s3" with Shift, "c3" with Ctrl, "sc3" with
// both, "m3" a click whose mouse event says Shift while no key was pressed, and "r3" a plain
// click with the right button.
void clickRows(ctlPlayList &list, const QString &script)
{
    for (QString word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers keys;
        Qt::KeyboardModifiers mouse;
        Qt::MouseButton button = Qt::LeftButton;
        // Every character before the first digit is a prefix; letters other than s, c, m and r are
        // dropped.
        while (!word.at(0).isDigit()) {
            const QChar c = word.at(0);
            if (c == QLatin1Char('s'))
                keys |= Qt::ShiftModifier;
            else if (c == QLatin1Char('c'))
                keys |= Qt::ControlModifier;
            else if (c == QLatin1Char('m'))
                mouse |= Qt::ShiftModifier;
            else if (c == QLatin1Char('r'))
                button = Qt::RightButton;
            word.remove(0, 1);
        }
        // The mouse event also reports the held keys, plus the Shift of an m prefix. So "sc3"
        // clicks row 3 with both keys down and both flags on the event, while "m3" clicks with
        // only the event's Shift flag.
        holding(list, keys, [&] { click(list, word.toInt(), button, mouse | keys); });
    }
}

// A double click as the mouse sends it: press, release, double click, release.
void doubleClick(ctlPlayList &list, int row)
{
    const QPoint p = rowPoint(list, row);
    QTest::mousePress(&list, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, p);
    QTest::mouseDClick(&list, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, p);
}

void drag(ctlPlayList &list, int row, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    // The single move between press and release is what turns this into a drag.
    // releasesThatMoveNothing shows a release without one moves nothing.
    QTest::mousePress(&list, button, {}, rowPoint(list, row));
    QTest::mouseMove(&list, to);
    QTest::mouseRelease(&list, button, {}, to);
}

// The list in an active window of its own, beside a line edit that can take the focus from it.
// Shortcuts added to the window answer as a main window's menu shortcuts do.
struct Host
{
    QWidget window;
    // Both children are owned by window and are deleted with it.
    ctlPlayList *list = new ctlPlayList(&window);
    QLineEdit *edit = new QLineEdit(&window);

    explicit Host(int rows)
    {
        // The list takes the top 400 pixels, the size startUp gives its control, and the line edit
        // the 30 below it.
        window.resize(300, 430);
        list->setGeometry(0, 0, 300, 400);
        edit->setGeometry(0, 400, 300, 30);
        fill(*list, rows);
        window.show();
        window.activateWindow();
        // The window must become active for focus and its shortcuts to act as in a running
        // program.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus is given once the window is active; keysBeforeWindowShortcuts checks it is still
        // there before sending a key.
        list->setFocus();
    }
};

// A list of `rows` rows on a control exactly ten rows high, so that a page is ten rows.
void startUpTenRowsHigh(ctlPlayList &list, int rows)
{
    // Ten rows take 10 × pitch + 1 pixels of content, so the view holds exactly ten. With pitch 16
    // the control is 161 high.
    showAt(list, 300, 10 * pitch(list) + 1);
    fill(list, rows);
}

// Row `row` lies wholly inside the view.
bool inView(const ctlPlayList &list, int row)
{
    // Offset added to the row's pane top gives its top in the view. The whole pitch must then fit
    // between 0 and ViewH.
    const qint64 top = list.Offset() + RowLayout::rowTop(list.rowMetrics(), row);
    return top >= 0 && top + pitch(list) <= list.ViewH();
}

} // namespace

void tst_ctlPlayListInput::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariants, so the pointer type must be registered
    // before drops can record OLEDragDrop and read its data argument back.
    qRegisterMetaType<const QMimeData *>();
}

void tst_ctlPlayListInput::startsWithoutModifierState()
{
    // A control that was never shown or filled holds no modifier state. It has no GU or
    // NePredvajaj, its move marker is hidden, and its content height is 0.
    ctlPlayList list;
    QVERIFY(!list.MultiSelect());
    QCOMPARE(list.NaDonnMultiSelect(), 0);
    QVERIFY(!list.GU());
    QVERIFY(!list.NePredvajaj());
    QVERIFY(list.picPremik()->isHidden());
    QCOMPARE(list.ContentH(), 0);
}

void tst_ctlPlayListInput::modifierState_data()
{
    QTest::addColumn<Script>("keys");
    QTest::addColumn<bool>("multiSelect");
    // naDonn is what NaDonnMultiSelect reads: 1 in the cases where only Shift counts, 2 where only
    // Ctrl does, and 0 otherwise.
    QTest::addColumn<int>("naDonn");

    // A modifier key's event carries the modifiers held before it; Qt adds the key's own.
    QTest::newRow("Shift down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Shift);
    }) << true << 1;
    QTest::newRow("Ctrl down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Control);
    }) << true << 2;
    // Shift and Ctrl together cancel the state, leaving MultiSelect false and 0.
    QTest::newRow("Shift and Ctrl down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Shift);
        QTest::keyPress(&l, Qt::Key_Control, Qt::ShiftModifier);
    }) << false << 0;
    // Alt leaves no state, whether alone or added to Shift.
    QTest::newRow("Alt down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Alt);
    }) << false << 0;
    QTest::newRow("Shift and Alt down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Shift);
        QTest::keyPress(&l, Qt::Key_Alt, Qt::ShiftModifier);
    }) << false << 0;
    // The keypad flag on the event does not stop Shift from counting.
    QTest::newRow("Shift with a keypad key") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_5, Qt::ShiftModifier | Qt::KeypadModifier);
    }) << true << 1;
    QTest::newRow("Shift released") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_Shift);
        QTest::keyRelease(&l, Qt::Key_Shift, Qt::ShiftModifier);
    }) << false << 0;
    // A letter pressed with Shift reported sets the Shift state as the Shift key itself does.
    QTest::newRow("a letter with Shift down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_A, Qt::ShiftModifier);
    }) << true << 1;
    // The release of the letter clears the state, though Shift is still down.
    QTest::newRow("a letter typed with Shift down") << Script([](ctlPlayList &l) {
        QTest::keyPress(&l, Qt::Key_A, Qt::ShiftModifier);
        // A hand-built release carrying the letter's text, sent straight to the control.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
        QApplication::sendEvent(&l, &release);
    }) << false << 0;
}

void tst_ctlPlayListInput::modifierState()
{
    QFETCH(Script, keys);
    ctlPlayList list;
    startUp(list, 3);
    // Each script runs on a shown three-row list, and both readings are taken at once, with any
    // keys still down.
    keys(list);
    QTEST(list.MultiSelect(), "multiSelect");
    QTEST(int(list.NaDonnMultiSelect()), "naDonn");
}

void tst_ctlPlayListInput::modifierReleasedElsewhere_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifier>("mod");

    QTest::newRow("Shift") << Qt::Key_Shift << Qt::ShiftModifier;
    QTest::newRow("Ctrl") << Qt::Key_Control << Qt::ControlModifier;
}

// The modifier goes down on the list, focus moves to the line edit, and the key comes up there, so
// the list never sees the release. It must still drop the state. The plain clicks on rows 3 and 5
// then have to act as plain clicks: row 5 alone current and marked, with no multi-selection.
void tst_ctlPlayListInput::modifierReleasedElsewhere()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifier, mod);
    Host host(6);
    ctlPlayList &list = *host.list;
    QTest::keyPress(&list, key);
    QVERIFY(list.MultiSelect());
    host.edit->setFocus();
    QVERIFY(host.edit->hasFocus());
    QTest::keyRelease(host.edit, key, mod);

    QVERIFY(!list.MultiSelect());
    QCOMPARE(list.NaDonnMultiSelect(), 0);
    clickRows(list, "3 5");
    QCOMPARE(list.Selected(), 5);
    QCOMPARE(marks(list), QStringLiteral("....I."));
    QVERIFY(!list.ZaZantMS());
}

void tst_ctlPlayListInput::clicks_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("multiSelection");

    QTest::newRow("a plain click") << "3" << 3 << 3 << "..I....." << false;
    // Shift+click on row 7 marks rows 3 to 7 and leaves row 3 current.
    QTest::newRow("Shift marks the range from the anchor") << "3 s7" << 3 << 3 << "..IIIII."
                                                           << true;
    // Going back above the anchor replaces the range with rows 1 to 3 instead of adding to it.
    QTest::newRow("Shift back above the anchor") << "3 s7 s1" << 3 << 3 << "III....." << true;
    // Ctrl on the marked row 5 unmarks it, and a second Ctrl click marks it again.
    QTest::newRow("then Ctrl toggles one row") << "3 s7 c5" << 3 << 3 << "..II.II." << true;
    QTest::newRow("and again") << "3 s7 c5 c5" << 3 << 3 << "..IIIII." << true;
    QTest::newRow("then a plain click leaves one row") << "3 s7 c5 2" << 2 << 2 << ".I......"
                                                       << false;
    // Shift and Ctrl held together act as a plain click.
    QTest::newRow("Shift and Ctrl together select one row") << "3 sc6" << 6 << 6 << ".....I.."
                                                            << false;
    QTest::newRow("the mouse event's own Shift counts for nothing") << "3 m6" << 6 << 6
                                                                    << ".....I.." << false;
    // A plain click on the current row ends the multi-selection and leaves that row alone. This
    // holds whether the row was marked by Shift, by Ctrl, or was made current by a right click
    // inside a range.
    QTest::newRow("a plain click on the current row ends the multi-selection") << "3 s6 3" << 3 << 3
                                                                      << "..I....." << false;
    QTest::newRow("also when Ctrl took its mark") << "3 s6 c3 3" << 3 << 3 << "..I....." << false;
    QTest::newRow("also when a right click made it current, away from the anchor")
        << "2 s5 r4 4" << 4 << 4 << "...I...." << false;
}

void tst_ctlPlayListInput::clicks()
{
    ctlPlayList list;
    startUp(list, 8);
    QFETCH(QString, clicks);
    clickRows(list, clicks);
    QTEST(int(list.Selected()), "selected");
    QTEST(int(list.prvaMultiSelect()), "anchor");
    QTEST(marks(list), "marks");
    QTEST(list.ZaZantMS(), "multiSelection");
    // Both readings of the selection must agree after every script.
    QCOMPARE(selection(list), marks(list));
    // holding has released every key by now, so no modifier state may remain.
    QVERIFY(!list.MultiSelect());
}

// Row 50 of 60 scrolls the list to a negative Offset, and row 48 is then clicked where it is
// drawn. The click must hit row 48, so its y has to be read through Offset. The view must not
// move, since row 48 is already shown.
void tst_ctlPlayListInput::clickOnAScrolledList()
{
    ctlPlayList list;
    startUp(list, 60);
    list.SelectIndex(50);
    QVERIFY(list.Offset() < 0);
    const qint64 offset = list.Offset();
    click(list, 48);
    QCOMPARE(list.Selected(), 48);
    QCOMPARE(list.Offset(), offset);
}

void tst_ctlPlayListInput::playRequests_data()
{
    QTest::addColumn<Script>("before");
    QTest::addColumn<Script>("action");
    // replays lists the first argument of each RePlay, and repeated counts PlayRequestRepeated.
    // playing and gu are Playing() and GU() afterwards.
    QTest::addColumn<QStringList>("replays");
    QTest::addColumn<int>("repeated");
    QTest::addColumn<int>("playing");
    QTest::addColumn<bool>("gu");
    QTest::addColumn<QString>("marks");

    const Script nothing = [](ctlPlayList &) {};
    const Script row2Playing = [](ctlPlayList &l) { l.Play(2); };
    const Script enter = [](ctlPlayList &l) { QTest::keyClick(&l, Qt::Key_Return); };

    // A double click on a row that does not play asks once to play its file, and the row becomes
    // current and playing.
    QTest::newRow("double click on a row") << nothing
                                           << Script([](ctlPlayList &l) { doubleClick(l, 3); })
                                           << QStringList{"f3"} << 0 << 3 << false << "..I...";
    // The first double click on the playing row asks for it again through RePlay and sets GU. The
    // second emits PlayRequestRepeated instead of another RePlay.
    QTest::newRow("first double click on the playing row")
        << row2Playing << Script([](ctlPlayList &l) { doubleClick(l, 2); }) << QStringList{"f2"}
        << 0 << 2 << true << ".I....";
    QTest::newRow("second double click on the playing row")
        << row2Playing << Script([](ctlPlayList &l) {
               doubleClick(l, 2);
               doubleClick(l, 2);
           })
        << QStringList{"f2"} << 1 << 2 << true << ".I....";
    // With Shift held and nothing current, the double click marks rows 1 to 4 and asks to play
    // nothing.
    QTest::newRow("double click with Shift") << nothing << Script([](ctlPlayList &l) {
        holding(l, Qt::ShiftModifier, [&] { doubleClick(l, 4); });
    }) << QStringList{} << 0 << 0 << false << "IIII..";
    // With Ctrl held nothing is requested, and row 2 keeps playing as the only mark.
    QTest::newRow("double click with Ctrl") << row2Playing << Script([](ctlPlayList &l) {
        holding(l, Qt::ControlModifier, [&] { doubleClick(l, 2); });
    }) << QStringList{} << 0 << 2 << false << ".I....";
    QTest::newRow("Enter on the current row") << Script([](ctlPlayList &l) { l.SelectIndex(3); })
                                              << enter << QStringList{"f3"} << 0 << 3 << false
                                              << "..I...";
    QTest::newRow("keypad Enter") << Script([](ctlPlayList &l) { l.SelectIndex(3); })
                                  << Script([](ctlPlayList &l) {
                                         QTest::keyClick(&l, Qt::Key_Enter, Qt::KeypadModifier);
                                     })
                                  << QStringList{"f3"} << 0 << 3 << false << "..I...";
    // With nothing current or playing, Enter still emits RePlay, with an empty name, and sets GU.
    QTest::newRow("Enter with nothing current or playing")
        << nothing << enter << QStringList{QString()} << 0 << 0 << true << "......";
    // During a multi-selection Enter plays the current row 2 and drops the other marks.
    QTest::newRow("Enter during a multi-selection") << Script([](ctlPlayList &l) {
        clickRows(l, "2 c4 c5");
    }) << enter << QStringList{"f2"} << 0 << 2 << false << ".I....";
}

void tst_ctlPlayListInput::playRequests()
{
    ctlPlayList list;
    startUp(list, 6);
    QFETCH(Script, before);
    before(list);
    // The spies start after `before`, so a Play made there is not counted.
    QSignalSpy replays(&list, &ctlPlayList::RePlay);
    QSignalSpy repeated(&list, &ctlPlayList::PlayRequestRepeated);
    QFETCH(Script, action);
    action(list);
    QStringList names;
    for (const QList<QVariant> &args : replays)
        names << args.at(0).toString();
    QTEST(names, "replays");
    QTEST(int(repeated.count()), "repeated");
    QTEST(int(list.Playing()), "playing");
    QTEST(list.GU(), "gu");
    QTEST(marks(list), "marks");
    // No action in these cases may leave NePredvajaj set.
    QVERIFY(!list.NePredvajaj());
}

void tst_ctlPlayListInput::menuPresses_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("row");
    // menus counts ShowMenu, and row 0 presses 20 pixels below the last row.
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("marks");

    const Qt::KeyboardModifiers none;
    // Right and middle presses on a row emit ShowMenu and make that row current; a left press
    // never emits it. Below the rows only the right button asks for the menu, and the current row
    // stays.
    QTest::newRow("right on an unmarked row") << "2" << none << Qt::RightButton << 4 << 1 << 4
                                              << "...I..";
    // A right press on a marked row keeps the multi-selection, while on an unmarked row it ends
    // it. With Ctrl held, the pressed row is added instead.
    QTest::newRow("right on a marked row keeps the marks")
        << "2 c4 c5" << none << Qt::RightButton << 4 << 1 << 4 << ".I.II.";
    QTest::newRow("right on an unmarked row ends the multi-selection")
        << "2 c4" << none << Qt::RightButton << 6 << 1 << 6 << ".....I";
    QTest::newRow("right with Ctrl adds the row") << "2" << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                  << Qt::RightButton << 5 << 1 << 5 << ".I..I.";
    QTest::newRow("middle on a row") << "2" << none << Qt::MiddleButton << 3 << 1 << 3 << "..I...";
    QTest::newRow("left on a row") << "2" << none << Qt::LeftButton << 3 << 0 << 3 << "..I...";
    QTest::newRow("right below the rows") << "2" << none << Qt::RightButton << 0 << 1 << 2
                                          << ".I....";
    QTest::newRow("middle below the rows") << "2" << none << Qt::MiddleButton << 0 << 0 << 2
                                           << ".I....";
    QTest::newRow("left below the rows") << "2" << none << Qt::LeftButton << 0 << 0 << 2
                                         << ".I....";
}

void tst_ctlPlayListInput::menuPresses()
{
    ctlPlayList list;
    startUp(list, 6);
    QFETCH(QString, before);
    clickRows(list, before);
    QSignalSpy menus(&list, &ctlPlayList::ShowMenu);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, row);
    // ContentH + 20 lands below the last row.
    const QPoint p = row > 0 ? rowPoint(list, row) : panePoint(list, list.ContentH() + 20);
    holding(list, keys, [&] { QTest::mouseClick(&list, button, {}, p); });
    QTEST(int(menus.count()), "menus");
    QTEST(int(list.Selected()), "selected");
    QTEST(marks(list), "marks");
}

void tst_ctlPlayListInput::navigationKeys_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("selected");

    QTest::newRow("Down") << 5 << 3 << Qt::Key_Down << 4;
    QTest::newRow("Up") << 5 << 3 << Qt::Key_Up << 2;
    QTest::newRow("Down on the last row") << 5 << 5 << Qt::Key_Down << 5;
    QTest::newRow("Up on the first row") << 5 << 1 << Qt::Key_Up << 1;
    QTest::newRow("Down with no current row") << 5 << 0 << Qt::Key_Down << 1;
    QTest::newRow("Up with no current row") << 5 << 0 << Qt::Key_Up << 1;
    QTest::newRow("Down in an empty list") << 0 << 0 << Qt::Key_Down << 0;
    // A key that does not navigate leaves row 3 current.
    QTest::newRow("another key") << 5 << 3 << Qt::Key_Insert << 3;
    // A page is the ten rows the view holds.
    QTest::newRow("Page Down") << 40 << 3 << Qt::Key_PageDown << 13;
    QTest::newRow("Page Up") << 40 << 25 << Qt::Key_PageUp << 15;
    QTest::newRow("Page Down near the end") << 40 << 35 << Qt::Key_PageDown << 40;
    QTest::newRow("Page Up near the top") << 40 << 5 << Qt::Key_PageUp << 1;
    QTest::newRow("Page Down on the last row") << 40 << 40 << Qt::Key_PageDown << 40;
    // With no current row, every moving key but End lands on row 1, and End lands on the last row.
    // An empty list stays at 0.
    QTest::newRow("Page Down with no current row") << 40 << 0 << Qt::Key_PageDown << 1;
    QTest::newRow("Page Up with no current row") << 40 << 0 << Qt::Key_PageUp << 1;
    QTest::newRow("Home") << 40 << 25 << Qt::Key_Home << 1;
    QTest::newRow("End") << 40 << 3 << Qt::Key_End << 40;
    QTest::newRow("Home with no current row") << 40 << 0 << Qt::Key_Home << 1;
    QTest::newRow("End with no current row") << 40 << 0 << Qt::Key_End << 40;
    QTest::newRow("End in an empty list") << 0 << 0 << Qt::Key_End << 0;
}

// Whatever the key, the anchor follows the current row and only that row is marked. The row must
// lie wholly in the view, and no multi-selection may be left.
void tst_ctlPlayListInput::navigationKeys()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    ctlPlayList list;
    startUpTenRowsHigh(list, rows);
    list.SelectIndex(qint16(current));
    QTest::keyClick(&list, key);
    QCOMPARE(int(list.Selected()), selected);
    QCOMPARE(int(list.prvaMultiSelect()), selected);
    QString onlyCurrent(rows, QLatin1Char('.'));
    if (selected > 0) {
        onlyCurrent[selected - 1] = QLatin1Char('I');
        QVERIFY(inView(list, selected));
    }
    QCOMPARE(marks(list), onlyCurrent);
    QVERIFY(!list.ZaZantMS());
}

void tst_ctlPlayListInput::shiftNavigationKeys_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<Qt::Key>>("keys"); // each pressed with Shift held
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("marked"); // "lo-hi"

    // 40 rows, ten to a page.
    using K = QList<Qt::Key>;
    // Up and Down select a single row, Shift or not.
    QTest::newRow("Shift+Down") << 5 << K{Qt::Key_Down, Qt::Key_Down} << 7 << 7 << "7-7";
    QTest::newRow("Shift+Up") << 5 << K{Qt::Key_Up} << 4 << 4 << "4-4";
    // Page keys with Shift extend a range from the anchor, row 5, to the new current row.
    QTest::newRow("Shift+Page Down") << 5 << K{Qt::Key_PageDown} << 15 << 5 << "5-15";
    QTest::newRow("Shift+Page Down twice") << 5 << K{Qt::Key_PageDown, Qt::Key_PageDown} << 25
                                           << 5 << "5-25";
    // From row 15, Page Down goes to 25, then Page Up returns to 15 and goes on to 5. The anchor
    // is 15, so the range is 5 to 15, now above it.
    QTest::newRow("back past the anchor") << 15
                                          << K{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp}
                                          << 5 << 15 << "5-15";
    QTest::newRow("Shift+End") << 5 << K{Qt::Key_End} << 40 << 5 << "5-40";
    QTest::newRow("Shift+Home") << 20 << K{Qt::Key_Home} << 1 << 20 << "1-20";
    // Without a current row, End goes to row 40, which becomes the anchor, so that row alone is
    // marked.
    QTest::newRow("no current row: no range") << 0 << K{Qt::Key_End} << 40 << 40 << "40-40";
}

void tst_ctlPlayListInput::shiftNavigationKeys()
{
    QFETCH(int, current);
    QFETCH(QList<Qt::Key>, keys);
    ctlPlayList list;
    startUpTenRowsHigh(list, 40);
    if (current > 0)
        click(list, current);
    // Each key click carries Shift on its event, while holding keeps the Shift key itself down in
    // the control's own state.
    holding(list, Qt::ShiftModifier, [&] {
        for (Qt::Key key : keys)
            QTest::keyClick(&list, key, Qt::ShiftModifier);
    });

    QFETCH(int, selected);
    QCOMPARE(int(list.Selected()), selected);
    QTEST(int(list.prvaMultiSelect()), "anchor");
    QVERIFY(inView(list, selected));
    QFETCH(QString, marked);
    const int lo = marked.section(QLatin1Char('-'), 0, 0).toInt();
    const int hi = marked.section(QLatin1Char('-'), 1, 1).toInt();
    QString range(40, QLatin1Char('.'));
    for (int r = lo; r <= hi; ++r)
        range[r - 1] = QLatin1Char('I');
    QCOMPARE(marks(list), range);
    QCOMPARE(selection(list), range);
    // A range of one row is not a multi-selection.
    QCOMPARE(list.ZaZantMS(), hi > lo);

    // Delete takes the whole range, as after Shift+click.
    QTest::keyClick(&list, Qt::Key_Delete);
    // For "5-15" that removes 11 rows and leaves 29.
    QCOMPARE(int(list.ListCount()), 40 - (hi - lo + 1));
    QCOMPARE(selection(list), QString(list.ListCount(), QLatin1Char('.')));
}

void tst_ctlPlayListInput::deleteKey_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("left");

    // Delete removes the current row, every Ctrl-marked row, or the whole Shift range in either
    // direction. With nothing current it removes nothing.
    QTest::newRow("the current row") << "3" << QStringList{"f1", "f2", "f4", "f5", "f6"};
    QTest::newRow("a multi-selection") << "2 c4 c6"
                                       << QStringList{"f1", "f3", "f5"};
    QTest::newRow("a Shift range") << "2 s4" << QStringList{"f1", "f5", "f6"};
    QTest::newRow("a Shift range of two") << "2 s3" << QStringList{"f1", "f4", "f5", "f6"};
    QTest::newRow("a Shift range upwards") << "4 s2" << QStringList{"f1", "f5", "f6"};
    QTest::newRow("no current row") << "" << QStringList{"f1", "f2", "f3", "f4", "f5", "f6"};
}

void tst_ctlPlayListInput::deleteKey()
{
    ctlPlayList list;
    startUp(list, 6);
    QFETCH(QString, before);
    clickRows(list, before);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTEST(filenames(list), "left");
    // After Delete no row is current.
    QCOMPARE(list.Selected(), 0);
    // Nothing is selected any more, and nothing is drawn so.
    const QString none(list.ListCount(), QLatin1Char('.'));
    QCOMPARE(marks(list), none);
    QCOMPARE(selection(list), none);
    QCOMPARE(separators(list), none);
    // styles gives n for every row, so no current, playing or marked look stays on the rows that
    // moved up.
    QCOMPARE(styles(list.rows()), QString(list.ListCount(), QLatin1Char('n')));
}

void tst_ctlPlayListInput::keysBeforeWindowShortcuts_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<int>("triggered");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");

    const QStringList all{"f1", "f2", "f3", "f4", "f5", "f6"};
    const Qt::KeyboardModifiers none;
    // Rows 2 to 4 are marked, row 2 current; the window has a shortcut on the same key.
    QTest::newRow("Delete removes the marked rows") << Qt::Key_Delete << none << 0
                                                    << QStringList{"f1", "f5", "f6"} << 0;
    QTest::newRow("Ctrl+Delete too") << Qt::Key_Delete << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << 0 << QStringList{"f1", "f5", "f6"} << 0;
    QTest::newRow("Down") << Qt::Key_Down << none << 0 << all << 3;
    QTest::newRow("End") << Qt::Key_End << none << 0 << all << 6;
    // Return leaves the rows and the current row 2 as they were; the case checks that the shortcut
    // did not fire.
    QTest::newRow("Return") << Qt::Key_Return << none << 0 << all << 2;
    QTest::newRow("Alt+Delete is the window's") << Qt::Key_Delete
                                                << Qt::KeyboardModifiers(Qt::AltModifier) << 1 << all
                                                << 2;
}

void tst_ctlPlayListInput::keysBeforeWindowShortcuts()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    Host host(6);
    ctlPlayList &list = *host.list;
    // Rows 2 to 4 are marked, with row 2 current, before each key.
    clickRows(list, "2 s4");
    QCOMPARE(marks(list), QStringLiteral(".III.."));
    QAction action(&host.window);
    // The shortcut is made from the same key and modifiers as the key click, for example
    // Ctrl+Delete.
    action.setShortcut(QKeySequence(key | mods));
    host.window.addAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    QVERIFY(list.hasFocus());

    // The click is sent to the focused list.
    QTest::keyClick(&list, key, mods);

    QTEST(int(triggered.count()), "triggered");
    QTEST(filenames(list), "left");
    QTEST(int(list.Selected()), "selected");
}

void tst_ctlPlayListInput::moveMarker_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("above");

    // The pointer is at pane y k × H + dy; the marker lies on the last line above row `above` + 1.
    QTest::newRow("over the first row") << 0 << 3 << 0;
    QTest::newRow("above the first row") << -2 << 3 << 0;
    QTest::newRow("on the first line of row 4") << 3 << 0 << 3;
    QTest::newRow("on the last line of row 3") << 3 << -1 << 2;
    QTest::newRow("over the last row") << 5 << 3 << 5;
    QTest::newRow("below the last row") << 8 << 0 << 5;
}

void tst_ctlPlayListInput::moveMarker()
{
    QFETCH(int, k);
    QFETCH(int, dy);
    ctlPlayList list;
    startUp(list, 6);
    const int H = pitch(list);
    QTest::mousePress(&list, Qt::LeftButton, {}, rowPoint(list, 2));
    // The press on row 2 alone does not show the marker; only the move does.
    QVERIFY(list.picPremik()->isHidden());
    QTest::mouseMove(&list, panePoint(list, k * H + dy));

    QFETCH(int, above);
    // The marker is three lines tall, starting one line above the first line of row `above` + 1.
    const int top = above * H - 1;
    QVERIFY(!list.picPremik()->isHidden());
    QCOMPARE(list.picPremik()->geometry(), QRect(0, viewY(list, top), list.paneWidth(), 3));
    // The middle line of the marker, top + 1, must show the marker colour in the screenshot.
    QCOMPARE(colourAt(shot(list), QPoint(100, viewY(list, top + 1))), quint32(0x7E511F));

    QTest::mouseRelease(&list, Qt::LeftButton, {}, rowPoint(list, 2));
    // Releasing the button hides the marker again.
    QVERIFY(list.picPremik()->isHidden());
}

void tst_ctlPlayListInput::dragRow_data()
{
    QTest::addColumn<int>("from");
    // Pane y of the release, in rows: 4.5 is the middle of row 5.
    QTest::addColumn<double>("at");
    QTest::addColumn<int>("playing");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("playingAfter");
    QTest::addColumn<QString>("styles");

    const QStringList twoToFive{"f1", "f3", "f4", "f5", "f2", "f6"};
    const QStringList fiveToTwo{"f1", "f5", "f2", "f3", "f4", "f6"};
    QTest::newRow("row 2 onto row 5") << 2 << 4.5 << 0 << twoToFive << 5 << 0 << "nnnncn";
    // Moving row 2 to row 5 shifts rows 3 to 5 up by one, so a playing row 4 becomes 3 and row 5
    // becomes 4. Row 2's own playing mark follows it to 5, and row 6 is untouched.
    QTest::newRow("row 2 onto row 5, row 4 playing") << 2 << 4.5 << 4 << twoToFive << 5 << 3
                                                     << "nnpncn";
    // Where the moved row plays, its style letter is p even though it is also current.
    QTest::newRow("row 2 onto row 5, row 2 playing") << 2 << 4.5 << 2 << twoToFive << 5 << 5
                                                     << "nnnnpn";
    QTest::newRow("row 2 onto row 5, row 5 playing") << 2 << 4.5 << 5 << twoToFive << 5 << 4
                                                     << "nnnpcn";
    QTest::newRow("row 2 onto row 5, row 6 playing") << 2 << 4.5 << 6 << twoToFive << 5 << 6
                                                     << "nnnncp";
    // Moving row 5 to row 2 shifts rows 2 to 4 down by one: a playing row 3 becomes 4, and row 1
    // stays.
    QTest::newRow("row 5 onto row 2, row 3 playing") << 5 << 1.5 << 3 << fiveToTwo << 2 << 4
                                                     << "ncnpnn";
    QTest::newRow("row 5 onto row 2, row 1 playing") << 5 << 1.5 << 1 << fiveToTwo << 2 << 1
                                                     << "pcnnnn";
    // A release 1.5 rows above the pane puts row 4 first. 8.0 rows lies below the six rows and
    // puts row 2 last.
    QTest::newRow("above the first row") << 4 << -1.5 << 0
                                         << QStringList{"f4", "f1", "f2", "f3", "f5", "f6"} << 1
                                         << 0 << "cnnnnn";
    QTest::newRow("below the last row") << 2 << 8.0 << 0
                                        << QStringList{"f1", "f3", "f4", "f5", "f6", "f2"} << 6
                                        << 0 << "nnnnnc";
    // A release inside the pressed row (2.3 rows is in row 3) leaves the order and the playing row
    // as they were.
    QTest::newRow("onto itself") << 3 << 2.3 << 3 << QStringList{"f1", "f2", "f3", "f4", "f5", "f6"}
                                 << 3 << 3 << "nnpnnn";
}

void tst_ctlPlayListInput::dragRow()
{
    QFETCH(int, from);
    QFETCH(double, at);
    QFETCH(int, playing);
    ctlPlayList list;
    startUp(list, 6);
    // For playing 0 this is Play(0), after which the cases expect no playing row.
    list.Play(qint16(playing));
    QSignalSpy replays(&list, &ctlPlayList::RePlay);
    QSignalSpy repeated(&list, &ctlPlayList::PlayRequestRepeated);

    drag(list, from, panePoint(list, qRound64(at * pitch(list))));

    QTEST(filenames(list), "order");
    QTEST(int(list.Selected()), "selected");
    // The anchor follows the new current row, so one column checks both.
    QTEST(int(list.prvaMultiSelect()), "selected");
    QTEST(int(list.Playing()), "playingAfter");
    // The row drawn with the playing frame must match Playing.
    QTEST(list.rows().playingFrame(), "playingAfter");
    QTEST(styles(list.rows()), "styles");
    // Only the new current row is marked, and the numbers stay in order.
    QFETCH(int, selected);
    QString onlyCurrent(6, QLatin1Char('.'));
    onlyCurrent[selected - 1] = QLatin1Char('I');
    QCOMPARE(marks(list), onlyCurrent);
    QCOMPARE(selection(list), onlyCurrent);
    // A drag never asks to play anything.
    QCOMPARE(replays.count(), 0);
    QCOMPARE(repeated.count(), 0);
    QVERIFY(!list.NePredvajaj());
    QVERIFY(list.picPremik()->isHidden());
}

void tst_ctlPlayListInput::releasesThatMoveNothing_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");

    // A left press and release with no move in between moves nothing. So does a press with Shift
    // or Ctrl held, or with another button, even with a move to row 5; none of them shows the
    // marker.
    QTest::newRow("left without a move") << Qt::KeyboardModifiers() << Qt::LeftButton << false;
    QTest::newRow("Shift held") << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::LeftButton
                                << true;
    QTest::newRow("Ctrl held") << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::LeftButton
                               << true;
    QTest::newRow("right button") << Qt::KeyboardModifiers() << Qt::RightButton << true;
    QTest::newRow("middle button") << Qt::KeyboardModifiers() << Qt::MiddleButton << true;
}

void tst_ctlPlayListInput::releasesThatMoveNothing()
{
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    ctlPlayList list;
    startUp(list, 6);
    const QStringList before = filenames(list);
    bool markerShown = false;
    holding(list, keys, [&] {
        QTest::mousePress(&list, button, {}, rowPoint(list, 2));
        if (moves)
            QTest::mouseMove(&list, rowPoint(list, 5));
        // Read before the release, while a drag would still be showing the marker.
        markerShown = !list.picPremik()->isHidden();
        QTest::mouseRelease(&list, button, {}, rowPoint(list, 5));
    });
    QVERIFY(!markerShown);
    QCOMPARE(filenames(list), before);
}

void tst_ctlPlayListInput::dragOfARowPressedWithShift_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("playing");

    // The row current before the press is not the row dragged; whether it plays or not, the
    // playing mark stays with its item.
    QTest::newRow("the current row playing") << 1 << 1;
    QTest::newRow("nothing current or playing") << 0 << 0;
}

// Shift is down when row 3 is pressed, so the press leaves the current row as it was. Shift then
// comes up before the move, and the drag still takes row 3 to row 5, which becomes current and the
// only mark. Row 1 lies outside the shifted rows 3 to 5, so the playing number stays.
void tst_ctlPlayListInput::dragOfARowPressedWithShift()
{
    QFETCH(int, current);
    QFETCH(int, playing);
    ctlPlayList list;
    startUp(list, 6);
    list.Play(qint16(playing));
    list.SelectIndex(qint16(current));
    QSignalSpy replays(&list, &ctlPlayList::RePlay);

    QTest::keyPress(&list, Qt::Key_Shift);
    QTest::mousePress(&list, Qt::LeftButton, {}, rowPoint(list, 3));
    QCOMPARE(int(list.Selected()), current);
    QTest::keyRelease(&list, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseMove(&list, rowPoint(list, 5));
    QTest::mouseRelease(&list, Qt::LeftButton, {}, rowPoint(list, 5));

    QCOMPARE(filenames(list), (QStringList{"f1", "f2", "f4", "f5", "f3", "f6"}));
    QCOMPARE(list.Selected(), 5);
    QCOMPARE(marks(list), QStringLiteral("....I."));
    QCOMPARE(int(list.Playing()), playing);
    QCOMPARE(replays.count(), 0);
}

void tst_ctlPlayListInput::tooltips_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("cut");

    QTest::newRow("cut title") << 2 << true;
    QTest::newRow("title that fits") << 1 << false;
    QTest::newRow("below the rows") << 0 << false;
}

void tst_ctlPlayListInput::tooltips()
{
    QFETCH(int, row);
    QFETCH(bool, cut);
    ctlPlayList list;
    startUp(list, 3);
    const QString longTitle = QStringLiteral("A title far too long for the row, cut off at the "
                                             "time column with an ellipsis");
    // Only row 2 gets a title long enough to be cut in the 300-pixel row; row 1 keeps the one it
    // was filled with.
    list.RefreshTitle(longTitle, 2);
    QVERIFY(list.rowGeometry(2).ellipsisShown);
    QVERIFY(!list.rowGeometry(1).ellipsisShown);

    // The pointer comes from a row whose tip is not the one expected.
    hover(list, rowPoint(list, cut ? 1 : 2));
    // In the cut case the start at row 1 shows no tip; otherwise the start at row 2 shows the long
    // title. Either way the second hover must change the tip.
    QCOMPARE(list.toolTip(), cut ? QString() : longTitle);
    hover(list, row > 0 ? rowPoint(list, row) : panePoint(list, list.ContentH() + 20));
    // Only a cut title has a tip, and it holds the whole title.
    QCOMPARE(list.toolTip(), cut ? longTitle : QString());
}

void tst_ctlPlayListInput::drops_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<bool>("accepted");

    // Drops on row 3 and below the rows are both accepted, as copies.
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    QTest::newRow("on row 3") << 3 << copyOrMove << true;
    QTest::newRow("below the rows") << 0 << copyOrMove << true;
    // Nothing is taken from a drop, so one that could only be a move is refused.
    QTest::newRow("a move only") << 3 << Qt::DropActions(Qt::MoveAction) << false;
}

void tst_ctlPlayListInput::drops()
{
    QFETCH(int, row);
    QFETCH(Qt::DropActions, offered);
    ctlPlayList list;
    startUp(list, 6);
    // Five pixels into row 3, or 20 pixels below the last row.
    const QPoint p = row > 0 ? panePoint(list, (row - 1) * pitch(list) + 5)
                             : panePoint(list, list.ContentH() + 20);
    // Over a row, y is counted from the row's top, as on the row's own overlay.
    const double y = row > 0 ? 5.0 : double(p.y());
    QSignalSpy drops(&list, &ctlPlayList::OLEDragDrop);
    QMimeData data;
    data.setText(QStringLiteral("file:///tmp/a.flv"));

    QDragEnterEvent enter(p, offered, &data, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(&list, &enter);
    // Without an accepted enter event a real drag would deliver no drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(p, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    // The action proposed before delivery is what OLEDragDrop must pass on, even when the list
    // then turns the drop into a copy.
    const Qt::DropAction proposed = drop.dropAction();
    QApplication::sendEvent(&list, &drop);

    // Even the refused move-only drop emits OLEDragDrop exactly once.
    QCOMPARE(drops.count(), 1);
    const QList<QVariant> args = drops.at(0);
    QCOMPARE(args.at(0).value<const QMimeData *>(), &data);
    QCOMPARE(args.at(1).toInt(), int(proposed));
    // Arguments 2 and 3 are both 1 for this drop, which was sent with the left button and Shift.
    QCOMPARE(args.at(2).toInt(), 1);
    QCOMPARE(args.at(3).toInt(), 1);
    QCOMPARE(args.at(4).toDouble(), double(p.x()));
    QCOMPARE(args.at(5).toDouble(), y);
    // The list adds no rows itself, and the dropped text is left as it was.
    QCOMPARE(list.ListCount(), 6);
    QCOMPARE(data.text(), QStringLiteral("file:///tmp/a.flv"));
    QTEST(drop.isAccepted(), "accepted");
    if (drop.isAccepted())
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
}

// QTEST_MAIN creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(tst_ctlPlayListInput)
#include "tst_ctlplaylist_input.moc"
