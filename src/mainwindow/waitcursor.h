#pragma once

#include <QApplication>
#include <QCursor>

// Shows `shape` over every window of the program for the life of the object. Work that keeps the
// event loop from running uses Qt::WaitCursor; work that runs on in the background while the user
// goes on uses Qt::BusyCursor.
class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor)
    {
        QApplication::setOverrideCursor(QCursor(shape));
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
