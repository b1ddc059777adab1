#pragma once

#include "commandline.h"

class frmMain;

// Carries out the command line on the main window, once, at its first activation: switches and
// playlist files in order, then starts playing. Playlist files load in the background: playing
// then starts from the event loop, once the last of them is in. An invalid argument shows its message and stops
// there; what earlier arguments did stays.
void runCommandLine(frmMain &window, const std::vector<CommandLineAction> &actions);
