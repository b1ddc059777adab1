/*
 * Turns the argument list into ordered actions. Each argument is first matched against the
 * kSwitches table. Otherwise it is classed by its extension as a playlist or a video, and any
 * other argument ends parsing as Invalid. The file also converts raw argv bytes into names and
 * finds the verbose option.
 */
#include "commandline.h"

#include "filenames.h"

namespace {

using Kind = CommandLineAction::Kind;

// playMode is read only for SetPlayMode entries; the other kinds carry 0.
struct SwitchWord {
    const char *word;
    Kind kind;
    int playMode;
};
constexpr SwitchWord kSwitches[] = {
    {"fullscreen", Kind::FullScreen, 0}, {"playlist", Kind::ShowPlaylist, 0},
    {"normal", Kind::SetPlayMode, 0},    {"repeat", Kind::SetPlayMode, 1},
    {"randomize", Kind::SetPlayMode, 2},
};

// Returns a pointer into the static table, or nullptr. After the prefix goes, blanks and case are
// dropped, so "/ Repeat " matches "repeat".
const SwitchWord *switchOf(const QString &argument)
{
    QString word;
    if (argument.startsWith(QLatin1String("--")))
        word = argument.mid(2);
    else if (argument.startsWith(QLatin1Char('/')))
        word = argument.mid(1);
    else
        return nullptr;
    word = word.trimmed().toLower();
    for (const SwitchWord &s : kSwitches) {
        if (word == QLatin1String(s.word))
            return &s;
    }
    return nullptr;
}

} // namespace

std::vector<CommandLineAction> parseCommandLine(const QStringList &arguments)
{
    std::vector<CommandLineAction> actions;
    for (const QString &argument : arguments) {
        // Only an exact match is skipped; "--VERBOSE" fails the switch lookup and ends as Invalid.
        if (argument == kVerboseOption)
            continue;
        if (const SwitchWord *s = switchOf(argument)) {
            actions.push_back({s->kind, s->playMode, {}});
            continue;
        }
        QString name = argument;
        // Quotes are removed anywhere in the name, so "\"a b.flv\" " becomes "a b.flv".
        name.remove(QLatin1Char('"'));
        name = name.trimmed();
        if (name.endsWith(QLatin1String(".fpl"), Qt::CaseInsensitive)) {
            actions.push_back({Kind::LoadPlaylist, 0, name});
        } else if (name.endsWith(QLatin1String(".flv"), Qt::CaseInsensitive)) {
            actions.push_back({Kind::OpenFile, 0, name});
        } else {
            // Keeps the argument as typed, not the cleaned name, and the break leaves all later
            // arguments unparsed.
            actions.push_back({Kind::Invalid, 0, argument});
            break;
        }
    }
    return actions;
}

bool hasVerboseOption(const QStringList &arguments)
{
    return arguments.contains(kVerboseOption);
}

QString invalidCommandLineMessage(const QString &argument)
{
    return QStringLiteral("Invalid command line: ") + argument;
}

QStringList argumentsFromArgv(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArrayView(argv[i]));
    return arguments;
}
