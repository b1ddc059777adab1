/*
 * Stands in for the program's dialogs without showing any. Each provider method first appends an
 * Asked entry to `asked` and then takes its answer from the matching script, so a request is
 * recorded even when its scripted answer is a cancel. askedFor and fileRequests filter that log,
 * keeping its order.
 */
#include "scripteddialogs.h"

#include "frmopen.h"

ScriptedDialogs &ScriptedDialogs::install()
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Taken before the move, since the unique_ptr is empty afterwards; the reference stays valid
    // only while the provider installed here stays installed.
    ScriptedDialogs &installed = *dialogs;
    setDialogProvider(std::move(dialogs));
    return installed;
}

QList<ScriptedDialogs::Asked> ScriptedDialogs::askedFor(Kind kind) const
{
    QList<Asked> of;
    for (const Asked &a : asked) {
        if (a.kind == kind)
            of << a;
    }
    return of;
}

QList<FileDialogRequest> ScriptedDialogs::fileRequests() const
{
    QList<FileDialogRequest> requests;
    for (const Asked &a : asked) {
        // Folder and Address entries carry an empty request, so they are left out.
        if (a.kind == Kind::OpenFile || a.kind == Kind::SaveFile || a.kind == Kind::OpenFiles)
            requests << a.file;
    }
    return requests;
}

QString ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    asked << Asked{Kind::OpenFile, request.title, request.owner, request};
    return file.take();
}

QString ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    asked << Asked{Kind::SaveFile, request.title, request.owner, request};
    return file.take();
}

QStringList ScriptedDialogs::openFiles(const FileDialogRequest &request)
{
    asked << Asked{Kind::OpenFiles, request.title, request.owner, request};
    return files.take();
}

QString ScriptedDialogs::browseForFolder(const QString &title, QWidget *owner)
{
    asked << Asked{Kind::Folder, title, owner, {}};
    return folder.take();
}

void ScriptedDialogs::showAddressDialog(QWidget *owner)
{
    // The address dialog has its own title; the program gives none.
    asked << Asked{Kind::Address, QString(), owner, {}};
    // A nullopt answer writes nothing, so UrlResult() keeps the value the caller set, as the close
    // box does.
    if (const std::optional<QString> answer = address.take())
        UrlResult() = *answer;
}
