// Prints one figure per line as "name: value unit". Each figure is one entry of the table in
// main(); a new figure is a new function and a new line there.
#include "ctlPlayList.h"
#include "folderlisting.h"
#include "playlistfeed.h"
#include "playlistfile.h"
#include "playlistscroller.h"
#include "skinsurface.h"
#include "startupappearance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 30000;

// Rows as a folder of videos gives them: a full path, the file's title and its size as the time
// text, no second file name and no duration.
void addRows(ctlPlayList &list)
{
    for (int i = 1; i <= kRows; ++i) {
        const QString title = QStringLiteral("holiday clip %1").arg(i, 5, 10, QLatin1Char('0'));
        list.AddItem(QStringLiteral("/home/user/Videos/holidays/") + title + QLatin1String(".flv"),
                     QString(), title, QString::number(1000000 + i * 37), 0);
    }
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double addItemMs()
{
    ctlPlayList list;
    QElapsedTimer timer;
    timer.start();
    addRows(list);
    return elapsedMs(timer);
}

double clearMs()
{
    ctlPlayList list;
    addRows(list);
    QElapsedTimer timer;
    timer.start();
    list.Clear();
    return elapsedMs(timer);
}

// Heap bytes in use per row, strings and vector slack included, measured by the allocator.
double rowBytes()
{
    ctlPlayList list;
    const size_t before = mallinfo2().uordblks;
    addRows(list);
    const size_t after = mallinfo2().uordblks;
    return double(after - before) / kRows;
}

double rowRecordBytes()
{
    return double(sizeof(RowItem) + sizeof(RowDrawing));
}

// A folder of 30,000 small FLV files and a playlist file listing all of them, made once.
struct VideoFolder
{
    QTemporaryDir dir;
    QString playlist;
    std::vector<QByteArray> paths;

    VideoFolder()
    {
        const QByteArray folder = QFile::encodeName(dir.path()) + "/videos";
        ::mkdir(folder.constData(), 0755);
        QByteArray lines;
        for (int i = 1; i <= kRows; ++i) {
            QByteArray path = folder + "/holiday clip " + QByteArray::number(i) + ".flv";
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, "FLV\x01", 4) != 4)
                std::perror("bench folder");
            ::close(fd);
            lines += path + "\r\n";
            paths.push_back(std::move(path));
        }
        playlist = dir.filePath(QStringLiteral("holidays.fpl"));
        QFile file(playlist);
        if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size())
            std::perror("bench playlist");
    }
    QString folder() const { return dir.filePath(QStringLiteral("videos")); }
};

const VideoFolder &videoFolder()
{
    static const VideoFolder folder;
    return folder;
}

// Runs `work` through a playlist feed on `list` and returns once its items are in.
void feedAndWait(ctlPlayList &list, const QString &name, FeedWork work)
{
    PlaylistFeed feed(list);
    QEventLoop loop;
    QObject::connect(&feed, &PlaylistFeed::finished, &loop, &QEventLoop::quit);
    feed.enqueue(name, std::move(work));
    loop.exec();
}

double loadFplOnce()
{
    ctlPlayList list;
    // The folder is made on first use, which must not count.
    const QString playlist = videoFolder().playlist;
    QElapsedTimer timer;
    timer.start();
    feedAndWait(list, playlist, playlistFileWork(playlist));
    const double ms = elapsedMs(timer);
    if (list.ListCount() != kRows)
        std::fprintf(stderr, "load_fpl: %d rows\n", int(list.ListCount()));
    return ms;
}

// What loading cannot go below: looking up each listed file once.
double loadFplLimitOnce()
{
    const std::vector<QByteArray> &paths = videoFolder().paths;
    QElapsedTimer timer;
    timer.start();
    qint64 total = 0;
    for (const QByteArray &path : paths) {
        struct stat st;
        if (::stat(path.constData(), &st) == 0)
            total += st.st_size;
    }
    const double ms = elapsedMs(timer);
    if (total != 4 * qint64(kRows))
        std::fprintf(stderr, "load_fpl_limit: %lld bytes\n", static_cast<long long>(total));
    return ms;
}

double addFolderOnce()
{
    ctlPlayList list;
    const QString folder = videoFolder().folder();
    QElapsedTimer timer;
    timer.start();
    feedAndWait(list, folder, folderFilesWork(folder, QStringLiteral("*.flv")));
    const double ms = elapsedMs(timer);
    if (list.ListCount() != kRows)
        std::fprintf(stderr, "add_folder: %d rows\n", int(list.ListCount()));
    return ms;
}

// What listing a folder cannot go below: reading its entries and looking up each one.
double addFolderLimitOnce()
{
    const QByteArray folder = QFile::encodeName(videoFolder().folder());
    QElapsedTimer timer;
    timer.start();
    int files = 0;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *e = ::readdir(dir)) {
            struct stat st;
            if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
                ++files;
        }
        ::closedir(dir);
    }
    const double ms = elapsedMs(timer);
    if (files != kRows)
        std::fprintf(stderr, "add_folder_limit: %d files\n", files);
    return ms;
}

// A figure and its limit, measured by turns so that both meet the machine in the same state, as
// the median of nine runs each, so that a run disturbed by the rest of the machine does not
// decide either.
struct FigureAndLimit {
    double figure;
    double limit;
};

FigureAndLimit measureByTurns(double (*figure)(), double (*limit)())
{
    constexpr int kRuns = 9;
    std::vector<double> figures, limits;
    for (int i = 0; i < kRuns; ++i) {
        figures.push_back(figure());
        limits.push_back(limit());
    }
    const auto median = [](std::vector<double> &runs) {
        std::nth_element(runs.begin(), runs.begin() + kRuns / 2, runs.end());
        return runs[kRuns / 2];
    };
    return {median(figures), median(limits)};
}

const FigureAndLimit &loadFpl()
{
    static const FigureAndLimit measured = measureByTurns(loadFplOnce, loadFplLimitOnce);
    return measured;
}

const FigureAndLimit &addFolder()
{
    static const FigureAndLimit measured = measureByTurns(addFolderOnce, addFolderLimitOnce);
    return measured;
}

double loadFplMs() { return loadFpl().figure; }
double loadFplLimitMs() { return loadFpl().limit; }
double addFolderMs() { return addFolder().figure; }
double addFolderLimitMs() { return addFolder().limit; }

// A value of this process's status file in /proc, in kB; -1 when there is none.
long procStatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Loading a 1 GiB playlist of lines naming missing files, made for the figures and removed
// afterwards: the peak resident memory, in MB above what the process held before, and the
// longest the event loop went without running a zero-time timer meanwhile.
struct HugeLoad {
    double peakRssMb = -1;
    double longestStallMs = -1;
};

HugeLoad measureHugeLoad()
{
    QTemporaryDir dir;
    const QString playlist = dir.filePath(QStringLiteral("huge.fpl"));
    {
        QFile file(playlist);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QByteArray block;
        for (int i = 0; block.size() < 4 * 1024 * 1024; ++i)
            block += "/nowhere/holidays in the mountains/day " + QByteArray::number(i)
                     + "/holiday clip " + QByteArray::number(i) + ".flv\r\n";
        for (qint64 written = 0; written < (qint64(1) << 30); written += block.size()) {
            if (file.write(block) != block.size())
                return {};
        }
    }
    ctlPlayList list;
    HugeLoad measured;
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });
    const long before = procStatusKb("VmRSS");
    // Resets the peak to the present size, so that the figures before this one do not count.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        std::fprintf(stderr, "load_fpl_1gib: the peak cannot be reset\n");
    clearRefs.close();
    ticks.start(0);
    sinceTick.start();
    feedAndWait(list, playlist, playlistFileWork(playlist));
    ticks.stop();
    measured.peakRssMb = double(procStatusKb("VmHWM") - before) / 1024;
    measured.longestStallMs = double(longestNs) / 1e6;
    if (list.ListCount() != 0)
        std::fprintf(stderr, "load_fpl_1gib: %d rows\n", int(list.ListCount()));
    return measured;
}

const HugeLoad &hugeLoad()
{
    static const HugeLoad measured = measureHugeLoad();
    return measured;
}

double loadFpl1GibPeakRssMb() { return hugeLoad().peakRssMb; }
double loadFpl1GibLongestStallMs() { return hugeLoad().longestStallMs; }

// A playlist as the program shows it, 260 × 420 pixels on the screen, with `rows` rows as a
// folder gives them and row 3 current.
void showPlaylist(ctlPlayList &list, int rows)
{
    applyStartupAppearance(list);
    list.resize(260, 420);
    setScrollerForResize(list);
    for (int i = 1; i <= rows; ++i) {
        const QString title = QStringLiteral("holiday clip %1").arg(i, 5, 10, QLatin1Char('0'));
        list.AddItem(QStringLiteral("/home/user/Videos/holidays/") + title + QLatin1String(".flv"),
                     QString(), title, QString::number(1000000 + i * 37), 0);
    }
    list.SelectIndex(3);
    list.show();
    QCoreApplication::processEvents();
}

// Microseconds for one paint of the rows in the same view, the top of the list, averaged over
// many paints. Only the rows in view are painted, so the list's length must not matter.
double paintRowsUs(int rows)
{
    ctlPlayList list;
    showPlaylist(list, rows);
    QWidget *pane = list.PicOzadje();
    QImage target(pane->size(), QImage::Format_RGB32);
    pane->render(&target);
    constexpr int kPaints = 400;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPaints; ++i)
        pane->render(&target);
    return double(timer.nsecsElapsed()) / 1e3 / kPaints;
}

double paint30RowsUs() { return paintRowsUs(30); }
double paint30000RowsUs() { return paintRowsUs(kRows); }

// Dragging the thumb from the top of the track to its bottom in 100 moves, the control repainted
// after each.
double thumbDrag30000Ms()
{
    ctlPlayList list;
    showPlaylist(list, kRows);
    SkinSurface *thumb = list.scroller().PicDrsnik();
    const auto send = [thumb](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                              double y) {
        const QPointF at(6, y);
        QMouseEvent event(type, at, thumb->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(thumb, &event);
    };
    constexpr int kGrab = 10;
    const int range = list.scroller().ThumbRange();
    QElapsedTimer timer;
    timer.start();
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, kGrab);
    for (int i = 1; i <= 100; ++i) {
        const double target = double(range) * i / 100;
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
             kGrab + target - list.scroller().ThumbTop());
        list.repaint();
    }
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, kGrab);
    const double ms = elapsedMs(timer);
    if (list.Offset() != list.ViewH() - list.ContentH())
        std::fprintf(stderr, "thumb_drag_30000_ms: the drag did not reach the end\n");
    return ms;
}

struct Figure
{
    const char *name;
    const char *unit;
    double (*measure)();
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const Figure figures[] = {
        {"additem_30000_ms", "ms", addItemMs},
        {"clear_30000_ms", "ms", clearMs},
        {"row_bytes", "bytes", rowBytes},
        {"row_record_bytes", "bytes", rowRecordBytes},
        {"load_fpl_30000_ms", "ms", loadFplMs},
        {"load_fpl_30000_limit_ms", "ms", loadFplLimitMs},
        {"add_folder_30000_ms", "ms", addFolderMs},
        {"add_folder_30000_limit_ms", "ms", addFolderLimitMs},
        {"load_fpl_1gib_peak_rss_mb", "MB", loadFpl1GibPeakRssMb},
        {"load_fpl_1gib_longest_stall_ms", "ms", loadFpl1GibLongestStallMs},
        {"paint_30_rows_us", "us", paint30RowsUs},
        {"paint_30000_rows_us", "us", paint30000RowsUs},
        {"thumb_drag_30000_ms", "ms", thumbDrag30000Ms},
    };
    // Arguments name the figures to measure (all of them without arguments), e.g. for a profiler.
    const QStringList wanted = app.arguments().mid(1);
    for (const Figure &f : figures) {
        if (wanted.isEmpty() || wanted.contains(QLatin1String(f.name)))
            std::printf("%s: %.1f %s\n", f.name, f.measure(), f.unit);
    }
    return 0;
}
