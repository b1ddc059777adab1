#pragma once

#include <QString>

// The variables text a movie window hands its player instance:
// "&autostart=true&usefullscreen=false&displayheight=D&file=F&width=W&height=H&enablejs=true",
// every value URL-encoded so that names holding "&", "=", "%" or "+" reach the player unchanged.
QString buildFlashVars(const QString &file, int displayHeight, int width, int height);
