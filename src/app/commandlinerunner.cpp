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
    int playlists = 0;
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
            ++playlists;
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
    const auto startPlaying = [&window, remembered] {
        ctlPlayList &list = *window.flvPlayList();
        if (list.ListCount() >= 1) {
            list.SelectIndex(1);
            window.flvPlayList_RePlay();
        } else if (!remembered.isEmpty() && FileExists(remembered)) {
            window.OpenInNewDocument(remembered);
        }
    };
    if (playlists == 0) {
        startPlaying();
        return;
    }
    // The playlists load in the background, one after another, and never before this returns:
    // playing starts once the last of them is in. A load the user stops starts nothing.
    auto left = std::make_shared<int>(playlists);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&window.playlistCommands(), &PlaylistCommands::commandLinePlaylistLoaded,
                                   &window, [left, connection, startPlaying] {
                                       if (--*left > 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       startPlaying();
                                   });
}
