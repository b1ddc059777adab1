#pragma once

#include <QString>

class QWidget;

// The product's own words and addresses, shown by the main window and the command line.

// The application's title, used on message boxes that have no title of their own.
inline const QString kAppTitle = QStringLiteral("Plenx Vidorra");
// The maker's web site (Help pages) and the player vendor's site (download page).
inline const QString kMakerSite = QStringLiteral("https://www.plenx.com");
inline const QString kPlayerVendorSite = QStringLiteral("https://www.adobe.com");
inline const QString kPlayerDownloadPage = kPlayerVendorSite + QStringLiteral("/go/getflashplayer");
inline const QString kInstallPromptText =
    QStringLiteral("You will need to install or upgrade your Flash Player to run this, Continue? ");

// Opens one of the product's web pages; when the desktop cannot, a message box shows the address.
void openProductPage(QWidget *parent, const QString &address);
// Offers to open the player's download page.
void ShowInstallPrompt(QWidget *parent);
