#include "commandlinerunner.h"

#include "ctlPlayList.h"
#include "files.h"
#include "frmMain.h"
#include "messagebox.h"
#include "playlistcommands.h"
#include "producttext.h"

void RunCommandLine(frmMain &window, const std::vector<CommandLineAction> &actions)
{
    using Kind = CommandLineAction::Kind;
    // An empty command line loads and plays nothing.
    if (actions.empty())
        return;
    QString remembered;
    for (const CommandLineAction &action : actions) {
        switch (action.kind) {
        case Kind::FullScreen:
            window.FullScreenSwitch();
            break;
        case Kind::ShowPlaylist:
            window.SetPlaylistVisible(true);
            break;
        case Kind::SetPlayMode:
            window.SetPlayModeChecks(action.playMode);
            break;
        case Kind::LoadPlaylist:
            window.playlistCommands().loadCommandLinePlaylist(action.text);
            break;
        case Kind::OpenFile:
            remembered = GetFullPath(action.text);
            break;
        case Kind::Invalid: {
            MessageRequest request;
            request.parent = &window;
            request.text = InvalidCommandLineMessage(action.text);
            request.title = kAppTitle;
            ShowMessage(request);
            return;
        }
        }
    }
    // A playlist, when there is one, wins over a single video.
    ctlPlayList &list = *window.flvPlayList();
    if (list.ListCount() >= 1) {
        list.SelectIndex(1);
        window.flvPlayList_RePlay();
    } else if (!remembered.isEmpty() && FileExists(remembered)) {
        window.OpenInNewDocument(remembered);
    }
}
