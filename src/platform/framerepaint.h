#pragma once

class QWidget;

// Repaints the whole of a top-level window each time the title bar and borders around it change,
// where the display needs that (Wayland); elsewhere it does nothing. Call it once per window.
void repaintWhenFrameChanges(QWidget *topLevel);
