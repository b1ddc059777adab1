#include "producttext.h"

#include "messagebox.h"
#include "shell.h"

namespace {

// Shown with the address when the desktop cannot open a page, so the user can copy it.
const QString kPageNotOpened =
    QStringLiteral("No web browser could be started to show this page. You can copy its address:");

} // namespace

void openProductPage(QWidget *parent, const QString &address)
{
    openWebPage(parent, address, kPageNotOpened, kAppTitle);
}

void ShowInstallPrompt(QWidget *parent)
{
    MessageRequest request;
    request.parent = parent;
    request.text = kInstallPromptText;
    request.title = kAppTitle;
    request.icon = MessageRequest::Icon::Question;
    request.buttons = MessageRequest::Buttons::OkCancel;
    if (showMessage(request))
        openProductPage(parent, kPlayerDownloadPage);
}
