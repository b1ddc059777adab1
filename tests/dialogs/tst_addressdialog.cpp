/*
 * Tests the dialog that asks for the Internet address of a video: its fixed texts and size,
 * control geometry in pixels, tab order, selection on focus, and what each way of closing it
 * leaves in UrlResult(). UrlResult() is writable state that outlives the dialog. init clears it,
 * and answers presets it so the test can tell which actions overwrite it and which leave it alone.
 * showActive waits for real activation, because the focus and selection checks only hold in an
 * active window. everyUseStartsAfresh goes through showAddressDialog and answers each dialog from
 * the callback given to onNextModal.
 */
#include "frmopen.h"

#include "dialogprovider.h"
#include "modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class tst_frmOpen : public QObject
{
    Q_OBJECT
public:
    // The ways a test closes the dialog; Q_ENUM lets them serve as a data column and print by name
    // when a check fails.
    enum class Action { TypeThenEnter, Enter, Escape, ClickOk, ClickCancel, ClickBrowse, AltB, CloseBox };
    Q_ENUM(Action)

private Q_SLOTS:
    void init();
    void initialState();
    void geometryInPixels_data();
    void geometryInPixels();
    void answers_data();
    void answers();
    void tabOrder();
    void wholeTextSelectedOnFocus_data();
    void wholeTextSelectedOnFocus();
    void everyUseStartsAfresh();
};

namespace {

// Shows the dialog and waits until it is active, as it would be on the desktop.
bool showActive(frmOpen &dialog)
{
    dialog.show();
    dialog.activateWindow();
    // qWaitForWindowActive returns false on timeout, and every caller wraps this in QVERIFY.
    return QTest::qWaitForWindowActive(&dialog);
}

// The combo box holds the focus and hands its focus events to its line edit.
QLineEdit *addressBox(frmOpen &dialog)
{
    // Focus checks compare against Combo1 itself, while text and selection are read from this line
    // edit.
    return dialog.Combo1->lineEdit();
}

} // namespace

void tst_frmOpen::init()
{
    // Reset in every test so that a value left by an earlier test cannot satisfy a check.
    UrlResult() = QString();
}

void tst_frmOpen::initialState()
{
    frmOpen dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open flash video from Internet"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Type the Internet address of a flash video"));
    QCOMPARE(dialog.Label2->text(), QStringLiteral("&Open :"));
    QCOMPARE(dialog.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.Command2->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.Command3->text(), QStringLiteral("&Browse..."));
    QVERIFY(dialog.Combo1->isEditable());
    QCOMPARE(dialog.Combo1->count(), 0);
    QVERIFY(dialog.Command1->isDefault());
    QVERIFY(!dialog.Image1->pixmap().isNull());

    const Qt::WindowFlags flags = dialog.windowFlags();
    // No minimize or maximize buttons, but the close box stays.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes fix the dialog at 343 by 143.
    QCOMPARE(dialog.minimumSize(), QSize(343, 143));
    QCOMPARE(dialog.maximumSize(), QSize(343, 143));

    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.size(), QSize(343, 143));
    QCOMPARE(QApplication::focusWidget(), dialog.Combo1);
    QCOMPARE(addressBox(dialog)->text(), QStringLiteral("http://"));
    QCOMPARE(addressBox(dialog)->selectedText(), QStringLiteral("http://"));
    // The first label's line must fit its box in the dialog's font.
    QVERIFY(dialog.Label1->fontMetrics().horizontalAdvance(dialog.Label1->text())
            <= dialog.Label1->width());
}

void tst_frmOpen::geometryInPixels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels");
    // Expected pixel rectangles for each child, which geometryInPixels finds by object name.
    QTest::newRow("Image1") << "Image1" << QRect(12, 6, 32, 32);
    QTest::newRow("Label1") << "Label1" << QRect(69, 15, 277, 22);
    QTest::newRow("Label2") << "Label2" << QRect(12, 51, 64, 19);
    QTest::newRow("Combo1") << "Combo1" << QRect(78, 48, 253, 21);
    QTest::newRow("Command1") << "Command1" << QRect(120, 102, 61, 22);
    // 2902 twips are 193.47 pixels.
    QTest::newRow("Command2") << "Command2" << QRect(193, 102, 61, 22);
    QTest::newRow("Command3") << "Command3" << QRect(267, 102, 61, 22);
}

void tst_frmOpen::geometryInPixels()
{
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    frmOpen dialog;
    auto *widget = dialog.findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), pixels);
}

void tst_frmOpen::answers_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("callerSet");
    QTest::addColumn<QString>("result");
    const QString address = QStringLiteral("http://example.com/video.flv");
    // Typing replaces the selected "http://"; nothing is trimmed or checked.
    QTest::newRow("address, Enter") << Action::TypeThenEnter << address << "" << address;
    QTest::newRow("spaces kept") << Action::TypeThenEnter << " a b " << "" << " a b ";
    QTest::newRow("untouched, Enter") << Action::Enter << "" << "" << "http://";
    QTest::newRow("OK clicked") << Action::ClickOk << "" << "" << "http://";
    // Escape and Cancel overwrite the caller's "left" with an empty string, unlike the close box.
    QTest::newRow("Escape") << Action::Escape << "" << "left" << "";
    QTest::newRow("Cancel clicked") << Action::ClickCancel << "" << "left" << "";
    // Browse answers "*", whether clicked or reached by Alt+B.
    QTest::newRow("Browse clicked") << Action::ClickBrowse << "" << "" << "*";
    QTest::newRow("Browse by Alt+B") << Action::AltB << "" << "" << "*";
    // The close box answers nothing: whatever the caller set stays.
    QTest::newRow("close box") << Action::CloseBox << "" << "" << "";
    QTest::newRow("close box, caller's text") << Action::CloseBox << "" << "left" << "left";
}

void tst_frmOpen::answers()
{
    QFETCH(Action, action);
    QFETCH(QString, typed);
    QFETCH(QString, callerSet);
    QFETCH(QString, result);

    UrlResult() = callerSet;
    frmOpen dialog;
    QVERIFY(showActive(dialog));
    // Straight after showActive this is the combo box, so typed keys reach the address text.
    QWidget *focused = QApplication::focusWidget();
    switch (action) {
    case Action::TypeThenEnter:
        QTest::keyClicks(focused, typed);
        QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Action::Enter:
        QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Action::Escape:
        QTest::keyClick(focused, Qt::Key_Escape);
        break;
    case Action::ClickOk:
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        break;
    case Action::ClickCancel:
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        break;
    case Action::ClickBrowse:
        QTest::mouseClick(dialog.Command3, Qt::LeftButton);
        break;
    case Action::AltB:
        // Alt+B is the access key of "&Browse...".
        QTest::keyClick(focused, Qt::Key_B, Qt::AltModifier);
        break;
    case Action::CloseBox:
        // close() acts as the close box does and sets no answer.
        dialog.close();
        break;
    }
    // An access key clicks its button a moment later, as a mouse click would look.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(UrlResult(), result);
    // A confirmed address is never added to the combo's list.
    QCOMPARE(dialog.Combo1->count(), 0);
}

void tst_frmOpen::tabOrder()
{
    frmOpen dialog;
    QVERIFY(showActive(dialog));
    // From the combo, Tab visits OK, Cancel and Browse, then wraps back to the combo.
    const QList<QWidget *> order{dialog.Command1, dialog.Command2, dialog.Command3, dialog.Combo1};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void tst_frmOpen::wholeTextSelectedOnFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Alt+O") << "Alt+O";
    QTest::newRow("Shift+Tab") << "Shift+Tab";
    QTest::newRow("set by the program") << "set by the program";
    QTest::newRow("window activated again") << "window activated again";
}

void tst_frmOpen::wholeTextSelectedOnFocus()
{
    QFETCH(QString, how);
    frmOpen dialog;
    QVERIFY(showActive(dialog));
    // Typing replaces the selection, so nothing is selected before the focus comes back; this
    // rules out a leftover selection.
    QTest::keyClicks(dialog.Combo1, QStringLiteral("http://example.com/a.flv"));
    QCOMPARE(addressBox(dialog)->selectedText(), QString());

    if (how == QLatin1String("window activated again")) {
        // Another window takes the activation, then the dialog gets it back; the return alone must
        // select the text again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    } else {
        QTest::keyClick(dialog.Combo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Command1);
        if (how == QLatin1String("Alt+O"))
            QTest::keyClick(dialog.Command1, Qt::Key_O, Qt::AltModifier);
        else if (how == QLatin1String("Shift+Tab"))
            QTest::keyClick(dialog.Command1, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            dialog.Combo1->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), dialog.Combo1);
    // In every row the whole typed address ends up selected.
    QCOMPARE(addressBox(dialog)->selectedText(), QStringLiteral("http://example.com/a.flv"));
}

void tst_frmOpen::everyUseStartsAfresh()
{
    QWidget owner;
    owner.show();
    QStringList seen;
    // Each use queues its answer, clears UrlResult(), shows the dialog through showAddressDialog
    // and returns what the dialog left. The callback records the combo's text before typing.
    const auto answer = [&](const QString &typed) {
        onNextModal([&seen, &owner, typed](QDialog *shown) {
            auto *dialog = qobject_cast<frmOpen *>(shown);
            QVERIFY(dialog);
            QCOMPARE(dialog->parentWidget(), &owner);
            seen << dialog->Combo1->currentText();
            QTest::keyClicks(QApplication::focusWidget(), typed);
            // Key_Enter from the keypad confirms just as Return does elsewhere.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        });
        UrlResult() = QString();
        showAddressDialog(&owner);
        return UrlResult();
    };
    QCOMPARE(answer(QStringLiteral("first")), QStringLiteral("first"));
    QCOMPARE(answer(QStringLiteral("second")), QStringLiteral("second"));
    QCOMPARE(seen, QStringList({QStringLiteral("http://"), QStringLiteral("http://")}));
}

QTEST_MAIN(tst_frmOpen)
#include "tst_addressdialog.moc"
