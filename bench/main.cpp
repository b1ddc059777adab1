// Prints one figure per line as "name: value unit". Each figure is one entry of the table in
// main(); a new figure is a new function and a new line there.
#include "ctlPlayList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int Rows = 30000;

// Rows as a folder of videos gives them: a full path, the file's title and its size as the time
// text, no second file name and no duration.
void addRows(ctlPlayList &list)
{
    for (int i = 1; i <= Rows; ++i) {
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
    return double(after - before) / Rows;
}

double rowRecordBytes()
{
    return double(sizeof(RowItem) + sizeof(RowDrawing));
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
    };
    for (const Figure &f : figures)
        std::printf("%s: %.1f %s\n", f.name, f.measure(), f.unit);
    return 0;
}
