#include "backgroundpool.h"
#include "commandline.h"
#include "commandlinerunner.h"
#include "desktopmediacontrols.h"
#include "frmMain.h"
#include "librarymessages.h"
#include "memoryarenas.h"
#include "mprisservice.h"
#include "playercomponent.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char *kUsage =
    "Usage: vidorra [NAME.fpl]... [NAME.flv] [/fullscreen] [/playlist] [/normal|/repeat|/randomize]\n"
    "               [--verbose]\n"
    "Plays Flash Video files one after another.\n"
    "  NAME.fpl    load a playlist file (several are loaded in turn) and play it from its first item\n"
    "  NAME.flv    play this file when no playlist was given\n"
    "  /fullscreen start maximized\n"
    "  /playlist   show the playlist\n"
    "  /normal, /repeat, /randomize   play mode (repeat by default)\n"
    "  --verbose   print what the video and sound libraries report\n"
    "Switches may also be written with \"--\" in place of \"/\".\n";

// Answers --help and --version without opening a window; true when it did.
bool answeredInformationRequest(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (arg == "--version") {
            std::printf("vidorra %d.%d.%d\n", VIDORRA_VERSION_MAJOR, VIDORRA_VERSION_MINOR, VIDORRA_VERSION_PATCH);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    limitMemoryArenas();
    if (answeredInformationRequest(argc, argv))
        return 0;
    // Every argument is the user's: Qt gets none to take for itself, so "-display" or "-reverse" is
    // a name like any other and a file name that is not UTF-8 arrives byte for byte. Qt's settings
    // come from the environment (QT_QPA_PLATFORM, DISPLAY, ...).
    const QStringList arguments = argumentsFromArgv(argc, argv);
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // QApplication takes the numeric locale from the environment, and libmpv refuses to start
    // under any numeric locale but "C".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("vidorra"));
    // Lets a Wayland desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.plenx.Vidorra"));
    routeLibraryMessages(hasVerboseOption(arguments));

    {
        std::unique_ptr<PlayerComponent> probe(createPlayerComponent());
        if (!probe) {
            std::fputs("vidorra: the video player library (libmpv) could not be started\n", stderr);
            return 1;
        }
    }

    const std::vector<CommandLineAction> actions = parseCommandLine(arguments);
    // The first video's player starts while the window is built.
    for (const CommandLineAction &action : actions) {
        using Kind = CommandLineAction::Kind;
        if (action.kind == Kind::OpenFile || action.kind == Kind::LoadPlaylist) {
            preparePlayerComponent();
            break;
        }
    }
    auto window = std::make_unique<frmMain>();
    QObject::connect(window.get(), &frmMain::commandLineRequested, window.get(),
                     [w = window.get(), actions] { runCommandLine(*w, actions); });
    // The desktop's media keys and player applet; without a session bus they are simply absent.
    auto mediaControls = std::make_unique<DesktopMediaControls>(*window);
    auto mpris = std::make_unique<MprisService>(*mediaControls);
    QObject::connect(mediaControls.get(), &DesktopMediaControls::changed, mpris.get(),
                     &MprisService::mediaStatusChanged);
    window->show();
    window->activateWindow();
    const int result = app.exec();
    // They ask the window for its state: they go before it does.
    mpris.reset();
    mediaControls.reset();
    window.reset();
    // Players give up their handles through deferred deletes; run them now the loop has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Players giving up their handles and folders or playlists still being read run on the
    // background pool. Past this deadline, ending without the usual clean-up beats hanging on a
    // stalled stream or folder.
    if (!backgroundPoolDone(std::chrono::seconds(3))) {
        std::fflush(nullptr);
        _exit(result);
    }
    return result;
}
