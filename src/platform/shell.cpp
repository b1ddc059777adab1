/*
 * Hands targets to the desktop's default application through QDesktopServices, shows a message box
 * when a web page cannot be opened, and sets window icons.
 */
#include "shell.h"

#include "messagebox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QUrl>
#include <QWidget>

bool OpenWithShell(const QString &target)
{
    // fromUserInput turns a bare address into a URL, and an invalid result is never handed to the
    // desktop.
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void openWebPage(QWidget *parent, const QString &address, const QString &failureText, const QString &title)
{
    if (OpenWithShell(address))
        return;
    MessageRequest request;
    request.parent = parent;
    request.text = failureText + QStringLiteral("\n\n") + address;
    request.title = title;
    request.icon = MessageRequest::Icon::Exclamation;
    request.selectableText = true;
    showMessage(request);
}

void SetWindowIcons(QWidget *window, bool alsoOwner)
{
    const QIcon icon(QStringLiteral(":/vidorra/vidorra.png"));
    if (alsoOwner)
        QApplication::setWindowIcon(icon);
    if (window)
        window->setWindowIcon(icon);
}
