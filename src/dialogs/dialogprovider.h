#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Everything the program asks of a dialog goes through one DialogProvider, so that tests can put
// a substitute in place of the real windows (setDialogProvider; nullptr restores the real ones).
//
// Errors: no dialog reports an error. Cancelling gives an empty result ("" or an empty list), and
// no dialog shows a message of its own.

// One request for a file dialog, as FileDialog and showAddFilesDialog put it together.
struct FileDialogRequest {
    QWidget *owner = nullptr;
    // Empty: Qt's default title for the kind of dialog.
    QString title;
    // Qt's form, one entry per description, e.g. "Flash Video (*.flv)". Empty: all files.
    QStringList nameFilters;
    // The entry of nameFilters selected at first, counted from 0.
    int selectedFilter = 0;
    // A file name, relative to the current folder or absolute, offered at first; may be empty.
    QString initialName;
    QFileDialog::Options options;
};

class DialogProvider
{
public:
    virtual ~DialogProvider() = default;

    // The chosen existing file's full path; "" when cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    // The chosen full path (the file may exist; no question is asked); "" when cancelled.
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    // The chosen files' full paths in the dialog's order, all in one folder; empty when cancelled.
    virtual QStringList openFiles(const FileDialogRequest &request) = 0;
    // The chosen folder's path; "" when cancelled.
    virtual QString browseForFolder(const QString &title, QWidget *owner) = 0;
    // Shows the address dialog modally and leaves its answer in UrlResult(): the address, "*" for
    // Browse, or UrlResult() untouched (the caller's "") for Cancel and the close box.
    virtual void showAddressDialog(QWidget *owner) = 0;
};

// The real windows: Qt's file dialogs and the program's own frmOpen.
class StandardDialogs : public DialogProvider
{
public:
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QStringList openFiles(const FileDialogRequest &request) override;
    QString browseForFolder(const QString &title, QWidget *owner) override;
    void showAddressDialog(QWidget *owner) override;
};

// The installed provider; StandardDialogs until setDialogProvider installs another.
DialogProvider &dialogProvider();

// Installs `provider` in place of the current one; nullptr restores StandardDialogs.
void setDialogProvider(std::unique_ptr<DialogProvider> provider);
