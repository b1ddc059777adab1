#pragma once

#include <QString>

class QWidget;

// The application's title, used on message boxes that have no title of their own.
inline const QString kAppTitle = QStringLiteral("Plenx Vidorra");
// The maker's web site (Help pages) and the player vendor's site (download page).
inline const QString kMakerSite = QStringLiteral("https://www.plenx.com");
inline const QString kPlayerVendorSite = QStringLiteral("https://www.adobe.com");

// Asks the desktop to open a document or an Internet address with its default application. False
// when the desktop cannot: nothing is set up to open it (no web browser on the machine, or a
// platform that opens nothing, such as the offscreen one), or the target is not a valid address.
bool OpenWithShell(const QString &target);

// Opens a web page with OpenWithShell. When the desktop cannot, a message box says so with
// `failureText` followed by the address, its text selectable so the user can copy the address.
void OpenWebPage(QWidget *parent, const QString &address, const QString &failureText);

// Gives the window the application icon (Qt scales it for the large and the small size). With
// alsoOwner, the application's own icon, which the task bar shows, is set as well.
void SetWindowIcons(QWidget *window, bool alsoOwner);

// Offers to open the player's download page; `pageFailureText` as for OpenWebPage.
void ShowInstallPrompt(QWidget *parent, const QString &pageFailureText);
