#include "commandlinerunner.h"

#include "ctlPlayList.h"
#include "files.h"
#include "frmMain.h"
#include "messagebox.h"
#include "playlistcommands.h"
#include "producttext.h"

void runCommandLine(frmMain &window, const std::vector<CommandLineAction> &actions)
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
            window.fullScreenSwitch();
            break;
        case Kind::ShowPlaylist:
            window.setPlaylistVisible(true);
            break;
        case Kind::SetPlayMode:
            window.setPlayModeChecks(action.playMode);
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
            request.text = invalidCommandLineMessage(action.text);
            request.title = kAppTitle;
            showMessage(request);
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
        } else if (!remembered.isEmpty() && fileExists(remembered)) {
            window.openInNewDocument(remembered);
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
