#pragma once

#include <QThread>
#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

// Threads that share a piece of work with the calling thread; they are joined when this goes, so
// whatever the work refers to must outlive it.
class WorkThreads
{
public:
    // The processors beyond `busy` ones, at most three: more rarely pays for a file system.
    static int spareProcessors(int busy) { return std::clamp(QThread::idealThreadCount() - busy, 0, 3); }

    // Runs `work` on a thread of its own; when no thread can be had, runs it here and now. For
    // work that must be done before the calling thread can finish.
    void start(const std::function<void()> &work)
    {
        try {
            m_threads.emplace_back(work);
        } catch (const std::system_error &) {
            work();
        }
    }

    // Runs `work` on up to `count` threads, for work that the calling thread does its share of
    // too: when no more threads can be had, fewer help.
    void startHelpers(int count, const std::function<void()> &work)
    {
        try {
            for (int i = 0; i < count; ++i)
                m_threads.emplace_back(work);
        } catch (const std::system_error &) {
            // The threads started so far, and the calling thread, do it all.
        }
    }

private:
    std::vector<std::jthread> m_threads;
};
