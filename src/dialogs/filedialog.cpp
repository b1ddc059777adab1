/*
 * Turns the file dialog object's members into a FileDialogRequest, asks the installed
 * dialogProvider() for an answer, and stores that answer back in Filename. qtNameFilters converts
 * the "Desc|pattern" filter form into Qt's name filters. SplitMultiSelection breaks the paths of a
 * multi-selection into one folder and its file names for Playlist > Add files.
 */
#include "filedialog.h"

#include "dialogprovider.h"

#include <QFileInfo>

namespace {

FileDialogRequest requestOf(const FileDialog &d)
{
    FileDialogRequest request;
    request.owner = d.hWnd;
    request.title = d.DialogTitle;
    request.nameFilters = qtNameFilters(d.Filter);
    // FilterIndex counts from 1 and the request counts from 0, so FilterIndex 1 selects entry 0.
    request.selectedFilter = d.FilterIndex - 1;
    request.initialName = d.Filename;
    request.options = d.flags;
    return request;
}

} // namespace

void FileDialog::ShowOpen()
{
    finish(dialogProvider().openFile(requestOf(*this)));
}

void FileDialog::ShowSave()
{
    finish(dialogProvider().saveFile(requestOf(*this)));
}

void FileDialog::finish(const QString &chosen)
{
    Filename = chosen;
    if (chosen.isEmpty() && CancelError)
        throw FileDialogCancelled();
}

QStringList qtNameFilters(const QString &filter)
{
    QStringList result;
    if (filter.isEmpty())
        return result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Even parts are descriptions and odd parts are their patterns. A trailing description without
    // a pattern part reads "" and ends up with "(*)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.value(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        // SkipEmptyParts drops only parts that are already empty; a pattern of spaces becomes
        // empty only after trimming.
        patterns.removeAll(QString());
        // An entry without patterns lists every file rather than letting Qt read its
        // description's words as patterns.
        const QString wanted = QLatin1Char('(')
                               + (patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' ')))
                               + QLatin1Char(')');
        // For "Flash video files(*.flv)|*.flv", wanted is "(*.flv)". The description already ends
        // with it, so it is kept as it stands.
        if (description.endsWith(wanted))
            result << description;
        else
            result << (description + QLatin1Char(' ') + wanted).trimmed();
    }
    return result;
}

MultiSelection SplitMultiSelection(const QStringList &paths)
{
    MultiSelection s;
    if (paths.isEmpty())
        return s;
    // absolutePath has no trailing slash except for the root "/", which is why the slash is added
    // only when it is missing.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    s.folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // The comparison uses the folder without the added slash. A path ending in "/" has an
        // empty fileName and also ends the split.
        if (info.fileName().isEmpty() || info.absolutePath() != folder)
            break;
        s.names << info.fileName();
    }
    // Count follows the names kept, so it can be smaller than the number of paths.
    s.count = int(s.names.size());
    return s;
}

MultiSelection showAddFilesDialog(QWidget *owner)
{
    FileDialogRequest request;
    request.owner = owner;
    request.title = QStringLiteral("Open flash video files (allows multiple selections)");
    request.nameFilters = qtNameFilters(QStringLiteral("Flash video files(*.flv)|*.flv"));
    return SplitMultiSelection(dialogProvider().openFiles(request));
}

QString BrowseForFolder(const QString &title, QWidget *owner)
{
    return dialogProvider().browseForFolder(title, owner);
}
