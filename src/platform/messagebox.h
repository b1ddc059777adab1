#pragma once

#include <QString>
#include <functional>

class QWidget;

// A message box request, as the program's dialogs spell them. Tests replace the box with a hook
// that records the request and answers it.
struct MessageRequest {
    enum class Icon { Information, Question, Exclamation, Critical };
    enum class Buttons { Ok, OkCancel };
    QWidget *parent = nullptr;
    QString text;
    QString title;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    // The user can select the text and copy it (an address to take elsewhere, say).
    bool selectableText = false;
};

// True when the user chose OK.
bool showMessage(const MessageRequest &request);

using MessageHook = std::function<bool(const MessageRequest &)>;
// Replaces the message box; an empty hook restores it.
void setMessageHook(MessageHook hook);
