#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QWidget;

// The file dialog object: the caller fills in the members, calls ShowOpen or ShowSave, and reads
// the answer from Filename. The object keeps its members between uses, so an object that lives
// on offers the previous answer again. The dialogs themselves come from dialogProvider().
class FileDialog
{
public:
    // Owner of the dialog; nullptr shows it without an owner.
    QWidget *hWnd = nullptr;
    // Before: the file name offered at first. After: the chosen full path, "" when cancelled.
    QString Filename;
    // Descriptions and patterns in pairs, all separated by "|", e.g. "Flash Video (*.flv)|*.flv".
    // Several patterns of one entry are separated by ";".
    QString Filter;
    // The Filter entry selected at first, counted from 1.
    qint32 FilterIndex = 1;
    // Empty: Qt's default title for the kind of dialog.
    QString DialogTitle;
    // When true, cancelling throws FileDialogCancelled (after Filename has been set to "").
    // The program leaves it false and reads cancelling from the empty Filename.
    bool CancelError = false;
    // Extra options for Qt's dialog; the program sets none.
    QFileDialog::Options flags;

    void ShowOpen();
    // An existing file may be chosen; it is not questioned here (the caller replaces it).
    void ShowSave();

private:
    void finish(const QString &chosen);
};

class FileDialogCancelled : public std::runtime_error
{
public:
    FileDialogCancelled() : std::runtime_error("file dialog cancelled") { }
};

// The Filter form ("Desc|pattern|Desc|pattern") turned into Qt's name filters, one per entry. An
// entry whose description already ends in its patterns in parentheses is taken as it stands;
// any other gets its patterns appended, so Qt matches the patterns given rather than whatever
// the description happens to contain.
QStringList qtNameFilters(const QString &filter);

// The files chosen in one multi-selection: count names, each lying in folder, which ends in "/".
// names[0] is the first name the dialog returned.
struct MultiSelection {
    int count = 0;
    QString folder;
    QStringList names;
};

// Splits full paths, all chosen in one folder, into that folder and the file names, in order.
// A path that does not lie directly in the first path's folder ends the split: the names before
// it are kept. No paths give zero names and an empty folder.
MultiSelection SplitMultiSelection(const QStringList &paths);

// Playlist > Add files: the multi-selection open dialog, owned by `owner`, titled "Open flash
// video files (allows multiple selections)" with the one filter "Flash video files(*.flv)" and
// Qt's default folder. Cancelling gives zero names.
MultiSelection showAddFilesDialog(QWidget *owner);

// The folder chooser (folders only) with `title`; the chosen folder, "" when cancelled.
QString BrowseForFolder(const QString &title, QWidget *owner);
