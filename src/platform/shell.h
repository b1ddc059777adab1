#pragma once

#include <QString>

class QWidget;

// Asks the desktop to open a document or an Internet address with its default application. False
// when the desktop cannot: nothing is set up to open it (no web browser on the machine, or a
// platform that opens nothing, such as the offscreen one), or the target is not a valid address.
bool OpenWithShell(const QString &target);

// Opens a web page with OpenWithShell. When the desktop cannot, a message box titled `title` says
// so with `failureText` followed by the address, its text selectable so the user can copy it.
void openWebPage(QWidget *parent, const QString &address, const QString &failureText, const QString &title);

// Gives the window the application icon (Qt scales it for the large and the small size). With
// alsoOwner, the application's own icon, which the task bar shows, is set as well.
void SetWindowIcons(QWidget *window, bool alsoOwner);
