// The command line on arbitrary arguments: the input split at NUL bytes, as argv would hold it.
//
// Properties: every argument reaches the program byte for byte; the parser keeps one action per
// argument up to the first invalid one, which is the last action and carries the argument as
// typed; a name keeps its text without double quotes and outer blanks and ends in its extension.

#include "fuzzcheck.h"

#include "commandline.h"
#include "filenames.h"

#include <QList>
#include <vector>

namespace {

using Kind = CommandLineAction::Kind;

bool isSwitchSpelling(const QString &argument)
{
    return argument.startsWith(QLatin1String("--")) || argument.startsWith(QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> bytes = fuzzBytes(data, size).split('\0');
    std::vector<const char *> argv{"vidorra"};
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    const QStringList arguments = argumentsFromArgv(int(argv.size()), argv.data());
    FUZZ_CHECK(arguments.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(fileNameToBytes(arguments[i]) == bytes[i]);

    QStringList steps = arguments;
    steps.removeAll(kVerboseOption);
    FUZZ_CHECK(hasVerboseOption(arguments) == (steps.size() != arguments.size()));

    const std::vector<CommandLineAction> actions = parseCommandLine(arguments);
    FUZZ_CHECK(actions.size() <= size_t(steps.size()));
    for (size_t k = 0; k < actions.size(); ++k) {
        const CommandLineAction &a = actions[k];
        const QString &argument = steps[qsizetype(k)];
        const bool last = k + 1 == actions.size();
        switch (a.kind) {
        case Kind::Invalid:
            FUZZ_CHECK(last);
            FUZZ_CHECK(a.text == argument);
            FUZZ_CHECK(invalidCommandLineMessage(argument).endsWith(argument));
            break;
        case Kind::LoadPlaylist:
        case Kind::OpenFile: {
            QString name = argument;
            name.remove(QLatin1Char('"'));
            FUZZ_CHECK(a.text == name.trimmed());
            FUZZ_CHECK(a.text.endsWith(a.kind == Kind::OpenFile ? QLatin1String(".flv") : QLatin1String(".fpl"),
                                       Qt::CaseInsensitive));
            break;
        }
        case Kind::SetPlayMode:
            FUZZ_CHECK(a.playMode >= 0 && a.playMode <= 2);
            [[fallthrough]];
        case Kind::FullScreen:
        case Kind::ShowPlaylist:
            FUZZ_CHECK(isSwitchSpelling(argument));
            FUZZ_CHECK(a.text.isEmpty());
            break;
        }
    }
    // Without an invalid argument every argument is a step.
    if (actions.empty() || actions.back().kind != Kind::Invalid)
        FUZZ_CHECK(actions.size() == size_t(steps.size()));
    return 0;
}
