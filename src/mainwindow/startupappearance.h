#pragma once

class ctlPlayList;
class PropertyBag;

// What the main window hands to its playlist control.

// The scroll bar layout of the program's skin picture (the picture itself is not set here).
void ApplyScrollerSkin(ctlPlayList &list);

// The saved appearance the main window keeps for its playlist control.
PropertyBag hostSavedState();

// Everything the main window's load gives the control, in order: its saved appearance, the skin
// layout and picture, the twelve start-up colours, the always-shown scroll bar, the painted skin
// and the first SetScroller with a proportional thumb. Call once, after creating the control.
void applyStartupAppearance(ctlPlayList &list);

// The SetScroller of every main-window resize: the skin's sizes with a thumb of fixed length.
// Call it before giving the control its new size.
void setScrollerForResize(ctlPlayList &list);
