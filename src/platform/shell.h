#pragma once

#include <QString>

class QWidget;

// The application's title, used on message boxes that have no title of their own.
inline const QString kAppTitle = QStringLiteral("Plenx Vidorra");
// The maker's web site (Help pages) and the player vendor's site (download page).
inline const QString kMakerSite = QStringLiteral("https://www.plenx.com");
inline const QString kPlayerVendorSite = QStringLiteral("https://www.adobe.com");

// Asks the desktop to open a document or an Internet address with its default application.
// The outcome is ignored.
void OpenWithShell(const QString &target);

// Gives the window the application icon (Qt scales it for the large and the small size). With
// alsoOwner, the application's own icon, which the task bar shows, is set as well.
void SetWindowIcons(QWidget *window, bool alsoOwner);

// Offers to open the player's download page.
void ShowInstallPrompt(QWidget *parent = nullptr);
