/*
 * Table-driven checks of parseCommandLine, invalidCommandLineMessage and argumentsFromArgv. Each
 * _data function fills rows of inputs and expected results, and its partner fetches one row at a
 * time and compares them. The printer below makes a failed comparison of action lists readable,
 * and the argv test builds a C-style argument array around each row.
 */
#include "commandline.h"
#include "filenames.h"

#include <QTest>

using Kind = CommandLineAction::Kind;
// Registers the action list as a metatype, which addColumn and QFETCH need for a column of this
// type.
Q_DECLARE_METATYPE(std::vector<CommandLineAction>)

namespace QTest {
template<>
char *toString(const std::vector<CommandLineAction> &actions)
{
    QStringList parts;
    for (const CommandLineAction &a : actions)
        parts << QStringLiteral("%1/%2/'%3'").arg(int(a.kind)).arg(a.playMode).arg(a.text);
    return qstrdup(qPrintable(parts.join(QStringLiteral(", "))));
}
} // namespace QTest

// The program's arguments turned into steps: switches written with "/" or "--", names of
// playlists and videos (case kept, quotes and blanks removed), and the first invalid argument.
class tst_CommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void invalidMessage_data();
    void invalidMessage();
    void argumentsKeepTheirBytes_data();
    void argumentsKeepTheirBytes();
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<std::vector<CommandLineAction>>("actions");

    QTest::newRow("nothing") << QStringList{} << std::vector<CommandLineAction>{};
    // A leading slash alone does not make a switch: the whole argument is taken as a video name.
    QTest::newRow("absolute path is a name, not switches")
        << QStringList{"/home/ann/Videos/a.flv"}
        << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "/home/ann/Videos/a.flv"}};
    QTest::newRow("quotes removed, blanks trimmed, case kept")
        << QStringList{"  \"/Videos/My Clip.FLV\" "}
        << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "/Videos/My Clip.FLV"}};
    // These rows expect these play modes: normal 0, repeat 1, randomize 2. Switches carry no text.
    QTest::newRow("file, fullscreen, repeat")
        << QStringList{"a.flv", "/fullscreen", "/repeat"}
        << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "a.flv"}, {Kind::FullScreen, 0, {}},
                                          {Kind::SetPlayMode, 1, {}}};
    // Switch words match in any case and with blanks around the word, after either prefix.
    QTest::newRow("switch words in any case, with -- and blanks")
        << QStringList{"--PlayList", "/ Normal ", "--randomize"}
        << std::vector<CommandLineAction>{{Kind::ShowPlaylist, 0, {}}, {Kind::SetPlayMode, 0, {}},
                                          {Kind::SetPlayMode, 2, {}}};
    QTest::newRow("playlist then random mode")
        << QStringList{"list.fpl", "/randomize"}
        << std::vector<CommandLineAction>{{Kind::LoadPlaylist, 0, "list.fpl"}, {Kind::SetPlayMode, 2, {}}};
    QTest::newRow("upper-case extensions")
        << QStringList{"LIST.FPL", "CLIP.Flv"}
        << std::vector<CommandLineAction>{{Kind::LoadPlaylist, 0, "LIST.FPL"}, {Kind::OpenFile, 0, "CLIP.Flv"}};
    QTest::newRow("several playlists and videos in order")
        << QStringList{"a.fpl", "b.flv", "c.fpl", "d.flv"}
        << std::vector<CommandLineAction>{{Kind::LoadPlaylist, 0, "a.fpl"}, {Kind::OpenFile, 0, "b.flv"},
                                          {Kind::LoadPlaylist, 0, "c.fpl"}, {Kind::OpenFile, 0, "d.flv"}};
    // Parsing ends at the first invalid argument, which becomes the last action; every argument
    // after it is dropped, even a valid one.
    QTest::newRow("unknown switch stops after what came before")
        << QStringList{"a.flv", "/foo", "/fullscreen"}
        << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "a.flv"}, {Kind::Invalid, 0, "/foo"}};
    QTest::newRow("other file stops at once")
        << QStringList{"notes.txt", "a.flv"} << std::vector<CommandLineAction>{{Kind::Invalid, 0, "notes.txt"}};
    // A prefix with no word after it and an empty argument are both invalid, and the argument is
    // kept as the text.
    QTest::newRow("lone slash is invalid") << QStringList{"/"}
                                           << std::vector<CommandLineAction>{{Kind::Invalid, 0, "/"}};
    QTest::newRow("empty argument is invalid") << QStringList{""}
                                               << std::vector<CommandLineAction>{{Kind::Invalid, 0, ""}};
    QTest::newRow("verbose is no step, wherever it stands")
        << QStringList{"--verbose", "a.flv", "--verbose", "/repeat"}
        << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "a.flv"}, {Kind::SetPlayMode, 1, {}}};
    // Unlike the switch words, --verbose matches only in its exact case.
    QTest::newRow("verbose is only the exact option")
        << QStringList{"--Verbose"} << std::vector<CommandLineAction>{{Kind::Invalid, 0, "--Verbose"}};
    QTest::newRow("a folder named like a switch is still a switch only when it is exactly the word")
        << QStringList{"/repeat/a.flv"} << std::vector<CommandLineAction>{{Kind::OpenFile, 0, "/repeat/a.flv"}};
}

void tst_CommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(std::vector<CommandLineAction>, actions);
    QCOMPARE(parseCommandLine(args), actions);
}

void tst_CommandLine::invalidMessage_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("message");
    QTest::newRow("switch") << QStringLiteral("/foo") << QStringLiteral("Invalid command line: /foo");
    // The message quotes the argument untrimmed, with its blanks as typed.
    QTest::newRow("as typed, blanks kept") << QStringLiteral(" Notes.TXT ")
                                           << QStringLiteral("Invalid command line:  Notes.TXT ");
}

void tst_CommandLine::invalidMessage()
{
    QFETCH(QString, argument);
    QFETCH(QString, message);
    const std::vector<CommandLineAction> actions = parseCommandLine({argument});
    // A single invalid argument must give exactly one action, so index 0 is the invalid one.
    QCOMPARE(actions.size(), size_t(1));
    QCOMPARE(actions[0].kind, Kind::Invalid);
    QCOMPARE(invalidCommandLineMessage(actions[0].text), message);
}

void tst_CommandLine::argumentsKeepTheirBytes_data()
{
    QTest::addColumn<QByteArrayList>("argv");
    QTest::newRow("plain names") << QByteArrayList{"a.flv", "/repeat"};
    // A byte that is not valid UTF-8 must still come back unchanged through fileNameToBytes.
    QTest::newRow("a name in Latin-1, not UTF-8") << QByteArrayList{"caf\xe9.flv"};
    QTest::newRow("UTF-8") << QByteArrayList{"caf\xc3\xa9.flv"};
    // Options that Qt's application object would take out must stay here as ordinary arguments.
    QTest::newRow("what Qt would take for its own")
        << QByteArrayList{"-display", ":9", "-platform", "x", "-reverse", "-style", "y", "a.flv"};
    QTest::newRow("nothing") << QByteArrayList{};
}

void tst_CommandLine::argumentsKeepTheirBytes()
{
    QFETCH(QByteArrayList, argv);
    // A program name goes first as argv[0]; the expected list has no entry for it, so
    // argumentsFromArgv must skip it.
    std::vector<const char *> raw{"vidorra"};
    for (const QByteArray &arg : argv)
        raw.push_back(arg.constData());
    const QStringList arguments = argumentsFromArgv(int(raw.size()), raw.data());
    QCOMPARE(arguments.size(), argv.size());
    for (int i = 0; i < argv.size(); ++i)
        QCOMPARE(fileNameToBytes(arguments.at(i)), argv.at(i));
}

// Runs the tests under a core application with no GUI; the moc file is included because the test
// class is declared in this source.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
