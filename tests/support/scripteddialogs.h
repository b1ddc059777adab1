#pragma once

#include "dialogprovider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The tests' one DialogProvider: answers every dialog from a script the test lays down first and
// records what the program asked, so a test can check kinds, titles, filters and owners. No window
// is shown.
//
//   ScriptedDialogs &dialogs = ScriptedDialogs::install();   // in place of the real dialogs
//   dialogs.file.next << "/v/a.flv";                         // the next file dialog chooses a.flv
//   ...the command under test...
//   QCOMPARE(dialogs.asked.size(), 1);
//   QCOMPARE(dialogs.asked[0].title, QStringLiteral("Open flash video file"));
//   setDialogProvider(nullptr);                               // the real dialogs again (cleanup)
//
// Each kind of dialog takes its answers from `next`, first to last, and once that is used up
// answers every further dialog of its kind with `otherwise`: by default the user cancels. Message
// boxes are not dialogs of this provider (showMessage has a hook of its own, messagebox.h):
// MessageRecorder (testsupport.h) scripts and records those.
class ScriptedDialogs : public DialogProvider
{
public:
    template <typename T>
    struct Answers {
        QList<T> next;
        T otherwise{};
        T take() { return next.isEmpty() ? otherwise : next.takeFirst(); }
    };

    enum class Kind { OpenFile, SaveFile, OpenFiles, Folder, Address };
    // One dialog the program asked for: the title it gave (none for the address dialog, which has
    // its own), the owner, and for a file dialog (OpenFile, SaveFile, OpenFiles) the whole request.
    struct Asked {
        Kind kind;
        QString title;
        QWidget *owner = nullptr;
        FileDialogRequest file;
    };

    // Installs a new, empty script in place of the current provider and returns it. It stays the
    // provider, owned by dialogprovider.cpp, until setDialogProvider installs another.
    static ScriptedDialogs &install();

    // The script. file answers openFile and saveFile ("" cancels), files openFiles (an empty list
    // cancels), folder browseForFolder ("" cancels), address the address dialog (the text left in
    // UrlResult(): the address, "*" for Browse, "" for Cancel; nullopt for the close box, which
    // leaves UrlResult() as the caller set it).
    Answers<QString> file;
    Answers<QStringList> files;
    Answers<QString> folder;
    Answers<std::optional<QString>> address;

    // Every dialog asked for, in order.
    QList<Asked> asked;
    // Those of one kind, in order.
    QList<Asked> askedFor(Kind kind) const;
    // The requests of every file dialog, in order.
    QList<FileDialogRequest> fileRequests() const;

    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QStringList openFiles(const FileDialogRequest &request) override;
    QString browseForFolder(const QString &title, QWidget *owner) override;
    void showAddressDialog(QWidget *owner) override;
};
