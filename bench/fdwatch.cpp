// Watches which files of one folder a running process opens, from the outside: the process's
// /proc/PID/fd links are read again and again, and each file of the folder seen open for the first
// time is printed as "<milliseconds> <path>", the time on the monotonic clock. Ends once `count`
// files were seen (status 0), or when the process ends or a minute passes without a new one
// (status 1). Being outside, it measures any player the same way, whatever it logs.
// Usage: fdwatch PID FOLDER COUNT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Often enough that an item of half a second is seen within a small part of it, seldom enough
// that the watcher does not take the processor from what it watches.
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kQuietLimit = std::chrono::seconds(60);

double nowMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// Adds to `seen`, and prints, the files under `prefix` that the process has open now. False when
// the process is gone.
bool scan(const std::string &fdFolder, const std::string &prefix, std::set<std::string> &seen, size_t count)
{
    DIR *dir = opendir(fdFolder.c_str());
    if (!dir)
        return false;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[4096];
        const std::string link = fdFolder + '/' + entry->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const std::string path(target, size_t(n));
        if (path.compare(0, prefix.size(), prefix) == 0 && seen.insert(path).second && seen.size() <= count)
            std::printf("%.3f %s\n", nowMs(), path.c_str());
    }
    closedir(dir);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fdwatch PID FOLDER COUNT\n");
        return 2;
    }
    const std::string fdFolder = std::string("/proc/") + argv[1] + "/fd";
    char *folder = realpath(argv[2], nullptr);
    if (!folder) {
        std::perror(argv[2]);
        return 2;
    }
    // The links name the real path, so the folder is compared in that form too.
    const std::string prefix = std::string(folder) + '/';
    std::free(folder);
    const size_t count = std::strtoul(argv[3], nullptr, 10);

    std::set<std::string> seen;
    auto lastNew = Clock::now();
    while (seen.size() < count) {
        const size_t before = seen.size();
        if (!scan(fdFolder, prefix, seen, count)) {
            std::fprintf(stderr, "fdwatch: the process ended after %zu of %zu files\n", seen.size(), count);
            return 1;
        }
        if (seen.size() != before)
            lastNew = Clock::now();
        else if (Clock::now() - lastNew > kQuietLimit) {
            std::fprintf(stderr, "fdwatch: no new file for a minute after %zu of %zu\n", seen.size(), count);
            return 1;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return 0;
}
