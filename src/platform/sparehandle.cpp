#include "sparehandle.h"

#include "backgroundpool.h"

#include <mpv/client.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct Slot {
    std::mutex mutex;
    std::condition_variable made;
    mpv_handle *handle = nullptr;
    QByteArray audioOutput;
    bool making = false;
    bool closed = false;
};

Slot &slot()
{
    // Never deleted: a handle still being made when the program ends finds it there.
    static Slot *const s = new Slot;
    return *s;
}

void release(mpv_handle *handle)
{
    if (handle)
        backgroundPool().start([handle] { mpv_terminate_destroy(handle); });
}

} // namespace

namespace SpareHandle {

void prepare(const QByteArray &audioOutput, mpv_handle *(*make)(const QByteArray &))
{
    Slot &s = slot();
    {
        std::lock_guard lock(s.mutex);
        if (s.closed || s.making || (s.handle && s.audioOutput == audioOutput))
            return;
        s.making = true;
    }
    static const bool discardAtExit = [] {
        qAddPostRoutine(discard);
        return true;
    }();
    Q_UNUSED(discardAtExit);
    backgroundPool().start([audioOutput, make] {
        mpv_handle *made = make(audioOutput);
        Slot &s = slot();
        std::unique_lock lock(s.mutex);
        if (s.closed) {
            // The program is ending and waits for this to be gone.
            if (made)
                mpv_terminate_destroy(made);
            made = nullptr;
        } else {
            // `made` becomes the spare it replaces, if any.
            std::swap(s.handle, made);
            s.audioOutput = audioOutput;
        }
        s.making = false;
        s.made.notify_all();
        lock.unlock();
        if (made)
            mpv_terminate_destroy(made);
    });
}

mpv_handle *take(const QByteArray &audioOutput)
{
    Slot &s = slot();
    mpv_handle *handle = nullptr;
    {
        std::lock_guard lock(s.mutex);
        handle = s.handle;
        s.handle = nullptr;
        if (!handle || s.audioOutput == audioOutput)
            return handle;
    }
    release(handle);
    return nullptr;
}

void discard()
{
    Slot &s = slot();
    mpv_handle *handle = nullptr;
    {
        std::unique_lock lock(s.mutex);
        s.closed = true;
        // A handle being made gives itself up when it is done; the program should not end while
        // mpv's threads are still starting, but neither wait long for them.
        s.made.wait_for(lock, std::chrono::seconds(2), [&s] { return !s.making; });
        handle = s.handle;
        s.handle = nullptr;
    }
    // An idle core ends at once; the pool may already be past its last wait.
    if (handle)
        mpv_terminate_destroy(handle);
}

} // namespace SpareHandle
