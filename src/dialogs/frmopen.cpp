#include "frmopen.h"

#include "dialogprovider.h"
#include "shell.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// The layout was drawn in twips, 15 to the pixel at 96 dots per inch.
QRect fromTwips(int left, int top, int width, int height)
{
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace

QString &UrlResult()
{
    static QString result;
    return result;
}

void showAddressDialog(QWidget *owner)
{
    dialogProvider().showAddressDialog(owner);
}

QString askAddress(QWidget *owner)
{
    UrlResult() = QString();
    showAddressDialog(owner);
    return UrlResult();
}

frmOpen::frmOpen(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Open flash video from Internet"));
    SetWindowIcons(this, false);
    // The pixel positions below were made for an 8-point sans serif; a larger desktop font would
    // not fit the first label's line.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setFixedSize(fromTwips(0, 0, 5145, 2145).size());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(fromTwips(180, 90, 480, 480));
    Image1->setPixmap(QPixmap(QStringLiteral(":/vidorra/vidorra.png"))
                          .scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(QStringLiteral("Type the Internet address of a flash video"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(fromTwips(1035, 225, 4155, 330));

    Label2 = new QLabel(QStringLiteral("&Open :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(fromTwips(180, 765, 960, 285));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // The list stays empty: Enter closes the dialog rather than collecting the address.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("http://"));
    Combo1->setGeometry(fromTwips(1170, 720, 3795, 315));
    // The combo box holds the focus itself and passes it on to its line edit without going
    // through the line edit's event filters, so the combo box is the one watched.
    Combo1->installEventFilter(this);
    Label2->setBuddy(Combo1);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(fromTwips(1800, 1530, 915, 330));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(fromTwips(2902, 1530, 915, 330));
    Command3 = new QPushButton(QStringLiteral("&Browse..."), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(fromTwips(4005, 1530, 915, 330));

    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    Combo1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &frmOpen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOpen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmOpen::Command3_Click);
}

bool frmOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Combo1 && event->type() == QEvent::FocusIn)
        Combo1_GotFocus();
    return QDialog::eventFilter(watched, event);
}

void frmOpen::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Cancel button's key, so it answers as Cancel does; only the close box goes
    // through a plain reject().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOpen::Combo1_GotFocus()
{
    Combo1->lineEdit()->selectAll();
}

void frmOpen::Command1_Click()
{
    UrlResult() = Combo1->currentText();
    accept();
}

void frmOpen::Command2_Click()
{
    UrlResult() = QString();
    reject();
}

void frmOpen::Command3_Click()
{
    UrlResult() = QStringLiteral("*");
    accept();
}
