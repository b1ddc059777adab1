#include "dialogprovider.h"

#include "files.h"
#include "frmopen.h"

namespace {

std::unique_ptr<DialogProvider> &installed()
{
    static std::unique_ptr<DialogProvider> provider = std::make_unique<StandardDialogs>();
    return provider;
}

// Qt's static dialogs take the filters as one ";;"-separated string and the first selection as
// one of those entries.
struct QtFilter {
    QString list;
    QString selected;
};

QtFilter qtFilter(const FileDialogRequest &request)
{
    QtFilter f{request.nameFilters.join(QStringLiteral(";;")), QString()};
    if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
        f.selected = request.nameFilters.at(request.selectedFilter);
    return f;
}

} // namespace

// Qt's own dialogs read file names through Qt's conversion, which loses the bytes of a name that
// is not UTF-8; recoverDecodedName finds the file they mean.
QString StandardDialogs::openFile(const FileDialogRequest &request)
{
    QtFilter f = qtFilter(request);
    return recoverDecodedName(QFileDialog::getOpenFileName(request.owner, request.title, request.initialName,
                                                           f.list, &f.selected, request.options));
}

QString StandardDialogs::saveFile(const FileDialogRequest &request)
{
    QtFilter f = qtFilter(request);
    const QFileDialog::Options options = request.options | QFileDialog::DontConfirmOverwrite;
    return recoverDecodedName(
        QFileDialog::getSaveFileName(request.owner, request.title, request.initialName, f.list, &f.selected,
                                     options));
}

QStringList StandardDialogs::openFiles(const FileDialogRequest &request)
{
    QtFilter f = qtFilter(request);
    QStringList names = QFileDialog::getOpenFileNames(request.owner, request.title, request.initialName,
                                                      f.list, &f.selected, request.options);
    for (QString &name : names)
        name = recoverDecodedName(name);
    return names;
}

QString StandardDialogs::browseForFolder(const QString &title, QWidget *owner)
{
    return recoverDecodedName(
        QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly));
}

void StandardDialogs::showAddressDialog(QWidget *owner)
{
    // A new dialog for every use, so the address box always starts from its initial text.
    frmOpen dialog(owner);
    dialog.exec();
}

DialogProvider &dialogProvider()
{
    return *installed();
}

void setDialogProvider(std::unique_ptr<DialogProvider> provider)
{
    installed() = provider ? std::move(provider) : std::make_unique<StandardDialogs>();
}
