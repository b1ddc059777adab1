#include "shell.h"

#include "messagebox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QUrl>
#include <QWidget>

bool OpenWithShell(const QString &target)
{
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void OpenWebPage(QWidget *parent, const QString &address, const QString &failureText)
{
    if (OpenWithShell(address))
        return;
    MessageRequest request;
    request.parent = parent;
    request.text = failureText + QStringLiteral("\n\n") + address;
    request.title = kAppTitle;
    request.icon = MessageRequest::Icon::Exclamation;
    request.selectableText = true;
    ShowMessage(request);
}

void SetWindowIcons(QWidget *window, bool alsoOwner)
{
    const QIcon icon(QStringLiteral(":/vidorra/vidorra.png"));
    if (alsoOwner)
        QApplication::setWindowIcon(icon);
    if (window)
        window->setWindowIcon(icon);
}

void ShowInstallPrompt(QWidget *parent, const QString &pageFailureText)
{
    MessageRequest request;
    request.parent = parent;
    request.text = QStringLiteral("You will need to install or upgrade your Flash Player to run this, Continue? ");
    request.title = kAppTitle;
    request.icon = MessageRequest::Icon::Question;
    request.buttons = MessageRequest::Buttons::OkCancel;
    if (ShowMessage(request))
        OpenWebPage(parent, kPlayerVendorSite + QStringLiteral("/go/getflashplayer"), pageFailureText);
}
