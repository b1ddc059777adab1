/*
 * Shows a modal QMessageBox for a MessageRequest, unless a hook is set, in which case the hook
 * answers instead. The hook lives in a function-local static that showMessage and setMessageHook
 * share.
 */
#include "messagebox.h"

#include <QMessageBox>

namespace {

MessageHook &currentHook()
{
    static MessageHook hook;
    return hook;
}

QMessageBox::Icon toQt(MessageRequest::Icon icon)
{
    switch (icon) {
    case MessageRequest::Icon::Question:
        return QMessageBox::Question;
    case MessageRequest::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageRequest::Icon::Critical:
        return QMessageBox::Critical;
    case MessageRequest::Icon::Information:
        // Information takes the default return below, which also covers any value outside the
        // enum.
        break;
    }
    return QMessageBox::Information;
}

} // namespace

bool showMessage(const MessageRequest &request)
{
    // An empty std::function tests false, so only a set hook replaces the box.
    if (currentHook())
        return currentHook()(request);
    const auto buttons = request.buttons == MessageRequest::Buttons::OkCancel
                             ? QMessageBox::Ok | QMessageBox::Cancel
                             : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(toQt(request.icon), request.title, request.text, buttons, request.parent);
    // The texts are shown as they stand; an argument or an address is never taken for markup.
    box.setTextFormat(Qt::PlainText);
    if (request.selectableText)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Any outcome but the Ok button, Cancel included, gives false.
    return box.exec() == QMessageBox::Ok;
}

void setMessageHook(MessageHook hook)
{
    currentHook() = std::move(hook);
}
