#include "shell.h"

#include "messagebox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QUrl>
#include <QWidget>

void OpenWithShell(const QString &target)
{
    QUrl url = QUrl::fromUserInput(target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void SetWindowIcons(QWidget *window, bool alsoOwner)
{
    const QIcon icon(QStringLiteral(":/vidorra/vidorra.png"));
    if (alsoOwner)
        QApplication::setWindowIcon(icon);
    if (window)
        window->setWindowIcon(icon);
}

void ShowInstallPrompt(QWidget *parent)
{
    MessageRequest request;
    request.parent = parent;
    request.text = QStringLiteral("You will need to install or upgrade your Flash Player to run this, Continue? ");
    request.title = kAppTitle;
    request.icon = MessageRequest::Icon::Question;
    request.buttons = MessageRequest::Buttons::OkCancel;
    if (ShowMessage(request))
        OpenWithShell(kPlayerVendorSite + QStringLiteral("/go/getflashplayer"));
}
