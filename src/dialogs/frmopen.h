#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// The answer of the address dialog, shared with the commands that show it. The caller sets it
// to "" before showing the dialog; OK leaves the address box's text, Browse leaves "*", Cancel
// leaves "", and the close box leaves it as the caller set it.
QString &UrlResult();

// Shows the address dialog modally, owned by `owner`, through dialogProvider(); the answer is
// in UrlResult() afterwards. Set UrlResult() to "" first.
void showAddressDialog(QWidget *owner);

// The commands' way to ask: UrlResult() set to "", the dialog shown, and its answer returned (the
// address, "*" for Browse, "" for Cancel and the close box).
QString askAddress(QWidget *owner);

// The address dialog: asks for the Internet address of a video, or offers to browse for a local
// file instead. Create a new one for every use, so the box starts with "http://".
class frmOpen : public QDialog
{
    Q_OBJECT
public:
    explicit frmOpen(QWidget *owner = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Combo1_GotFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
};
