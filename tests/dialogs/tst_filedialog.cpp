/*
 * Tests the file dialog helpers: qtNameFilters turns a "|"-separated filter string into Qt name
 * filters, SplitMultiSelection splits chosen paths into a folder and names, and FileDialog,
 * showAddFilesDialog and BrowseForFolder carry requests to a dialog. Some tests install
 * ScriptedDialogs, which records each request and hands back queued answers; cleanup removes it
 * with setDialogProvider(nullptr). The others let Qt's own QFileDialog open and drive it through
 * onNextModal and typeAndEnter. initTestCase forces non-native dialogs and makes the temporary
 * folder current, and write() creates its files there.
 */
#include "dialogprovider.h"
#include "filedialog.h"
#include "modal.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class tst_FileDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void qtNameFilters_data();
    void qtNameFilters();
    void splitMultiSelection_data();
    void splitMultiSelection();
    void membersReachTheDialog();
    void cancelGivesEmptyName();
    void addFilesAsksForSeveralFlvFiles();
    void openChoosesAndOffersAgain();
    void saveReplacesWithoutQuestion();
    void addFilesInTheDialogsOrder();
    void browseForFolder();

private:
    QString write(const QString &name);
    QTemporaryDir m_dir;
};

namespace {

QLineEdit *nameBox(QDialog *dialog)
{
    // Finds the name box by the object name Qt's widget dialog gives it; returns null if no such
    // child exists.
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// The names in what a user types into the name box: "a" or "\"a\" \"b\"".
QStringList typedNames(const QString &text)
{
    // Text without a leading quote is a single name, spaces and all. Quoted text is split on
    // quotes and the all-blank gaps are dropped: "\"c.flv\" \"a.flv\"" gives "c.flv", " ",
    // "a.flv", and then "c.flv", "a.flv".
    if (!text.startsWith(QLatin1Char('"')))
        return {text};
    QStringList names;
    for (const QString &part : text.split(QLatin1Char('"'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            names << part;
    }
    return names;
}

void typeAndEnter(QDialog *dialog, const QString &text)
{
    QLineEdit *box = nameBox(dialog);
    QVERIFY(box);
    // The dialog reads its folder in the background. Names typed before the listing is there are
    // matched against it when it arrives, which can leave the folder itself selected in the view,
    // and Return then opens the folder instead of accepting the names. A user types into a dialog
    // that shows its files; so does the test, once every name it types is listed.
    auto *model = dialog->findChild<QFileSystemModel *>();
    QVERIFY(model);
    // The model index of the dialog's current folder; the rows under it are the entries listed so
    // far.
    const QModelIndex folder = model->index(qobject_cast<QFileDialog *>(dialog)->directory().path());
    const auto listed = [model, folder] {
        QStringList names;
        for (int row = 0; row < model->rowCount(folder); ++row)
            names << model->index(row, 0, folder).data().toString();
        return names;
    };
    const QStringList wanted = typedNames(text);
    // Waits up to 10 seconds; on failure the message lists what had been listed.
    QTRY_VERIFY2_WITH_TIMEOUT(
        std::all_of(wanted.cbegin(), wanted.cend(), [&](const QString &n) { return listed().contains(n); }),
        qPrintable(listed().join(QLatin1Char(','))), 10000);
    // The dialog also acts on the end of its listing (the model's directoryLoaded), which may come
    // just before or just after the last names arrive; Qt offers no way to ask whether it has come,
    // and it may have come before the test had the dialog. A moment lets it be handled.
    QTest::qWait(50);
    // With the views' selections cleared, Return acts on the typed text and not on a selected
    // entry.
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        view->clearSelection();
    // Clearing the box replaces any preset name instead of appending to it.
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

void tst_FileDialog::initTestCase()
{
    // The tests drive Qt's own dialog; a desktop's native one would not be reachable.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(m_dir.isValid());
    // Unlike the other dialogs, openChoosesAndOffersAgain and saveReplacesWithoutQuestion type
    // bare names and set no folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void tst_FileDialog::cleanup()
{
    // Drops any scripted provider a test installed, so later tests reach real dialogs.
    setDialogProvider(nullptr);
}

QString tst_FileDialog::write(const QString &name)
{
    QFile f(m_dir.filePath(name));
    // Returns a QString, where QVERIFY cannot be used, so a failed write stops the whole run
    // through qFatal.
    if (!f.open(QIODevice::WriteOnly) || f.write("FLV") != 3)
        qFatal("cannot write %s", qPrintable(f.fileName()));
    return f.fileName();
}

void tst_FileDialog::qtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");
    // A description that already ends in its own patterns in parentheses stays as it is, with or
    // without a space before the parenthesis.
    QTest::newRow("video") << "Flash Video (*.flv)|*.flv" << QStringList{"Flash Video (*.flv)"};
    QTest::newRow("no space") << "Flash video files(*.flv)|*.flv"
                              << QStringList{"Flash video files(*.flv)"};
    QTest::newRow("two entries") << "Flash Playlist (*.fpl)|*.fpl|All files|*.*"
                                 << QStringList{"Flash Playlist (*.fpl)", "All files (*.*)"};
    // Semicolons between patterns become spaces inside the added parentheses.
    QTest::newRow("several patterns") << "Videos|*.flv;*.mp4"
                                      << QStringList{"Videos (*.flv *.mp4)"};
    // A parenthesised part that differs from the real pattern is kept, and the real pattern is
    // appended.
    QTest::newRow("description misleads") << "Any (*.txt)|*.flv"
                                          << QStringList{"Any (*.txt) (*.flv)"};
    // With no pattern, "(*)" is added; an empty filter gives no entries at all.
    QTest::newRow("pattern missing") << "Everything" << QStringList{"Everything (*)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_FileDialog::qtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(::qtNameFilters(filter), qt);
}

void tst_FileDialog::splitMultiSelection_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    // The folder keeps its trailing slash, and the names keep the dialog's order.
    QTest::newRow("one file in the root") << QStringList{"/a.flv"} << 1 << "/" << QStringList{"a.flv"};
    QTest::newRow("three files, dialog's order")
        << QStringList{"/v/my clips/c.flv", "/v/my clips/a.flv", "/v/my clips/b.flv"} << 3
        << "/v/my clips/" << QStringList{"c.flv", "a.flv", "b.flv"};
    QTest::newRow("nothing chosen") << QStringList{} << 0 << "" << QStringList{};
    // The split stops at the first path in another folder, so the later "/v/c.flv" is not counted
    // either.
    QTest::newRow("another folder ends the split")
        << QStringList{"/v/a.flv", "/w/b.flv", "/v/c.flv"} << 1 << "/v/" << QStringList{"a.flv"};
}

void tst_FileDialog::splitMultiSelection()
{
    QFETCH(QStringList, paths);
    QFETCH(int, count);
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    const MultiSelection s = SplitMultiSelection(paths);
    QCOMPARE(s.count, count);
    QCOMPARE(s.folder, folder);
    QCOMPARE(s.names, names);
}

void tst_FileDialog::membersReachTheDialog()
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    dialogs.file.next << QStringLiteral("/v/chosen.fpl");
    QWidget owner;
    FileDialog d;
    d.hWnd = &owner;
    d.Filename = QStringLiteral("playlist");
    d.Filter = QStringLiteral("Flash Playlist (*.fpl)|*.fpl|All files|*");
    // FilterIndex counts from 1, so 2 becomes selectedFilter 1 in the request.
    d.FilterIndex = 2;
    d.ShowSave();
    // The scripted answer replaces Filename.
    QCOMPARE(d.Filename, QStringLiteral("/v/chosen.fpl"));
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].kind, ScriptedDialogs::Kind::SaveFile);
    const FileDialogRequest &r = dialogs.asked[0].file;
    QCOMPARE(r.owner, &owner);
    // DialogTitle was never set, so the request carries an empty title.
    QCOMPARE(r.title, QString());
    QCOMPARE(r.initialName, QStringLiteral("playlist"));
    QCOMPARE(r.nameFilters, (QStringList{"Flash Playlist (*.fpl)", "All files (*)"}));
    QCOMPARE(r.selectedFilter, 1);

    // The same object offers its last answer next time.
    d.ShowOpen();
    QCOMPARE(dialogs.asked.last().kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(dialogs.asked.last().file.initialName, QStringLiteral("/v/chosen.fpl"));
}

void tst_FileDialog::cancelGivesEmptyName()
{
    ScriptedDialogs::install();
    FileDialog d;
    d.Filename = QStringLiteral("previous.flv");
    // No scripted answer is left, so the dialog counts as cancelled: Filename is cleared, and
    // nothing is thrown while CancelError is false.
    d.ShowOpen();
    QCOMPARE(d.Filename, QString());

    d.CancelError = true;
    // With CancelError set, a cancel throws FileDialogCancelled, and Filename is still cleared.
    QVERIFY_THROWS_EXCEPTION(FileDialogCancelled, d.ShowOpen());
    QCOMPARE(d.Filename, QString());
}

void tst_FileDialog::addFilesAsksForSeveralFlvFiles()
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    // The answer lists b before a; the folder is taken from the shared prefix "/v/".
    dialogs.files.next << QStringList{QStringLiteral("/v/b.flv"), QStringLiteral("/v/a.flv")};
    QWidget owner;
    const MultiSelection s = showAddFilesDialog(&owner);
    QCOMPARE(s.count, 2);
    QCOMPARE(s.folder, QStringLiteral("/v/"));
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked[0].kind, ScriptedDialogs::Kind::OpenFiles);
    QCOMPARE(dialogs.asked[0].title, QStringLiteral("Open flash video files (allows multiple selections)"));
    const FileDialogRequest &r = dialogs.asked[0].file;
    QCOMPARE(r.owner, &owner);
    QCOMPARE(r.nameFilters, QStringList{"Flash video files(*.flv)"});
    QCOMPARE(r.initialName, QString());

    // No answer left: the next one is cancelled.
    QCOMPARE(showAddFilesDialog(&owner).count, 0);
}

void tst_FileDialog::openChoosesAndOffersAgain()
{
    const QString video = write(QStringLiteral("clip.flv"));
    FileDialog d;
    d.DialogTitle = QStringLiteral("Open flash video file");
    d.Filter = QStringLiteral("Flash Video (*.flv)|*.flv");
    // A real QFileDialog: the title, the open mode for one existing file and the converted filter
    // must all reach it.
    onNextModal([](QDialog *shown) {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open flash video file"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(), QStringList{"Flash Video (*.flv)"});
        typeAndEnter(dialog, QStringLiteral("clip.flv"));
    });
    d.ShowOpen();
    // Filename holds the full path that write() returned, not the typed bare name.
    QCOMPARE(d.Filename, video);

    QStringList offered;
    onNextModal([&offered](QDialog *shown) {
        // The second ShowOpen preselects the previous answer; Escape then cancels and clears
        // Filename.
        offered = qobject_cast<QFileDialog *>(shown)->selectedFiles();
        QTest::keyClick(nameBox(shown), Qt::Key_Escape);
    });
    d.ShowOpen();
    QCOMPARE(offered, QStringList{video});
    QCOMPARE(d.Filename, QString());
}

void tst_FileDialog::saveReplacesWithoutQuestion()
{
    const QString existing = write(QStringLiteral("playlist.fpl"));
    FileDialog d;
    d.Filename = QStringLiteral("playlist");
    d.Filter = QStringLiteral("Flash Playlist (*.fpl)|*.fpl");
    onNextModal([](QDialog *shown) {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog->windowTitle().isEmpty());
        // The box starts with Filename exactly as set, without an extension added.
        QCOMPARE(nameBox(dialog)->text(), QStringLiteral("playlist"));
        // An overwrite question would keep the dialog open and fail the test.
        typeAndEnter(dialog, QStringLiteral("playlist.fpl"));
    });
    d.ShowSave();
    QCOMPARE(d.Filename, existing);
}

void tst_FileDialog::addFilesInTheDialogsOrder()
{
    QStringList expected;
    for (const char *name : {"c.flv", "a.flv", "b.flv"})
        expected << QFileInfo(write(QString::fromLatin1(name))).fileName();
    onNextModal([this](QDialog *shown) {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        // The folder is set explicitly, so the typed names are looked up in m_dir.
        dialog->setDirectory(m_dir.path());
        typeAndEnter(dialog, QStringLiteral("\"c.flv\" \"a.flv\" \"b.flv\""));
    });
    const MultiSelection s = showAddFilesDialog(nullptr);
    QCOMPARE(s.count, 3);
    // The folder gets a trailing slash, as in splitMultiSelection.
    QCOMPARE(s.folder, m_dir.path() + QLatin1Char('/'));
    QCOMPARE(s.names, expected);
}

void tst_FileDialog::browseForFolder()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("videos")));
    onNextModal([](QDialog *shown) {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Folder to playlist:"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        // Only folders are listed, so typing "videos" and Return chooses that folder.
        QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
        typeAndEnter(dialog, QStringLiteral("videos"));
    });
    // The answer is the folder's full path, with no trailing slash.
    QCOMPARE(BrowseForFolder(QStringLiteral("Add Folder to playlist:"), nullptr),
             m_dir.filePath(QStringLiteral("videos")));

    // Escape cancels, and BrowseForFolder then returns an empty string.
    onNextModal([](QDialog *shown) { QTest::keyClick(nameBox(shown), Qt::Key_Escape); });
    QCOMPARE(BrowseForFolder(QStringLiteral("Add Folder to playlist:"), nullptr), QString());
}

// QTEST_MAIN is used because real dialogs need the full application object.
QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
