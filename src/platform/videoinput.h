#pragma once

class MpvPlayer;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// Hands a video surface's mouse and keys to mpv's on-screen controller, which sees only the input
// it is given. Both video surfaces use these, whatever they draw with.
namespace VideoInput {
void mouseMove(MpvPlayer &player, const QWidget &surface, QMouseEvent *event);
void mousePress(MpvPlayer &player, const QWidget &surface, QMouseEvent *event);
void mouseRelease(MpvPlayer &player, QMouseEvent *event);
void wheel(MpvPlayer &player, QWheelEvent *event);
void leave(MpvPlayer &player);
// True when the key was one the movie window answers to.
bool keyPress(MpvPlayer &player, QKeyEvent *event);
} // namespace VideoInput
