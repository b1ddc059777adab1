#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One step of the command line, in the order the arguments give them.
struct CommandLineAction {
    enum class Kind {
        FullScreen,   // "/fullscreen" or "--fullscreen"
        ShowPlaylist, // "/playlist"
        SetPlayMode,  // "/normal" (0), "/repeat" (1), "/randomize" (2)
        LoadPlaylist, // a name ending in ".fpl"
        OpenFile,     // a name ending in ".flv"; a later one replaces an earlier one
        Invalid,      // anything else: "Invalid command line: " + the argument as typed, then stop
    };
    Kind kind;
    int playMode = 0;
    // LoadPlaylist, OpenFile: the name with its double quotes removed and its blanks trimmed, case
    // kept (file systems here tell case apart). Invalid: the argument exactly as typed.
    QString text;

    bool operator==(const CommandLineAction &) const = default;
};

// The program's arguments (argv[1] on) as the file names they are: a name that is not valid UTF-8
// keeps its bytes (see fileNameFromBytes), and nothing is taken out, not even what Qt would read
// as its own options ("-display", "-platform", ...).
QStringList argumentsFromArgv(int argc, const char *const *argv);

// The option that lets the video library's messages through to stderr. It is no step of the
// command line: the parser passes over it wherever it stands.
inline const QString kVerboseOption = QStringLiteral("--verbose");
bool hasVerboseOption(const QStringList &arguments);

// Turns the program's arguments into the steps to carry out. An argument is a switch when it is
// "/" or "--" followed by one of the five switch words (blanks around the word and case do not
// matter); every other argument is a name. Parsing stops at the first invalid argument, which is
// the last action then. No arguments: no actions.
std::vector<CommandLineAction> parseCommandLine(const QStringList &arguments);

// The message for an invalid argument.
QString invalidCommandLineMessage(const QString &argument);
