// Tells when a colour first covers part of the screen: the root window of the X server in
// $DISPLAY is read again and again (through shared memory, so a reading costs the server one copy)
// until at least kMinPixels pixels of the given region are within kTolerance of the colour.
// Prints "<milliseconds> <x> <y> <width> <height>": the time since the command was started (or
// since the watch began, without a command) and the rectangle the colour covers on screen.
// With a command, the watcher starts it itself, so that the time includes all of its start-up,
// and ends it (SIGTERM) once the colour is seen. Fails (status 1) when the command ends first or
// nothing shows within a minute.
// Usage: firstframe RRGGBB screen|WxH+X+Y [COMMAND ARGUMENT...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A frame of video covers tens of thousands of pixels; no window border, text or cursor shows
// this many of one saturated colour.
constexpr int kMinPixels = 2000;
// Wide enough for the colour's trip through YUV and a lossy codec, narrow enough for nothing else.
constexpr int kTolerance = 40;
// A short pause between readings leaves the processors to the program being timed.
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kDeadline = std::chrono::seconds(60);
constexpr auto kEndGrace = std::chrono::seconds(10);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts the pixels near `rgb` and the rectangle around them, in screen coordinates.
int matching(XImage *image, const Rect &region, unsigned long rgb, Rect &box)
{
    const int r0 = int(rgb >> 16 & 0xff), g0 = int(rgb >> 8 & 0xff), b0 = int(rgb & 0xff);
    // The usual 24-bit layout is read directly; anything else through Xlib, more slowly.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff;
    int count = 0, left = region.w, top = region.h, right = -1, bottom = -1;
    for (int y = 0; y < region.h; ++y) {
        const auto *row = reinterpret_cast<const uint32_t *>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < region.w; ++x) {
            const unsigned long p = direct ? row[x] : XGetPixel(image, x, y);
            const int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
            if (std::abs(r - r0) > kTolerance || std::abs(g - g0) > kTolerance || std::abs(b - b0) > kTolerance)
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    box = {region.x + left, region.y + top, right - left + 1, bottom - top + 1};
    return count;
}

pid_t startCommand(char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // What the command prints must not mix with the figure on our standard output.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

void endCommand(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto start = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() - start > kEndGrace) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: firstframe RRGGBB screen|WxH+X+Y [COMMAND ARGUMENT...]\n");
        return 2;
    }
    const unsigned long rgb = std::strtoul(argv[1], nullptr, 16);
    Display *display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "firstframe: no X server with shared memory in $DISPLAY\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Rect region = whole;
    if (std::string_view(argv[2]) != "screen" &&
        std::sscanf(argv[2], "%dx%d+%d+%d", &region.w, &region.h, &region.x, &region.y) != 4) {
        std::fprintf(stderr, "firstframe: %s is not WxH+X+Y\n", argv[2]);
        return 2;
    }
    region.x = std::clamp(region.x, 0, whole.w - 1);
    region.y = std::clamp(region.y, 0, whole.h - 1);
    region.w = std::clamp(region.w, 1, whole.w - region.x);
    region.h = std::clamp(region.h, 1, whole.h - region.y);

    XShmSegmentInfo shm{};
    XImage *image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                    ZPixmap, nullptr, &shm, region.w, region.h);
    shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * region.h, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char *>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    XSync(display, False);
    // Marked for removal now, so that the segment goes with us however we end.
    shmctl(shm.shmid, IPC_RMID, nullptr);

    const auto start = Clock::now();
    const pid_t child = argc > 3 ? startCommand(argv + 3) : 0;
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    Rect box;
    int status = 1;
    while (Clock::now() - start < kDeadline) {
        XShmGetImage(display, RootWindow(display, screen), image, region.x, region.y, AllPlanes);
        if (matching(image, region, rgb, box) >= kMinPixels) {
            std::printf("%.1f %d %d %d %d\n", msSince(start), box.x, box.y, box.w, box.h);
            status = 0;
            break;
        }
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "firstframe: %s ended before showing the colour\n", argv[3]);
            return 1;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    if (status != 0)
        std::fprintf(stderr, "firstframe: the colour did not show within a minute\n");
    if (child > 0)
        endCommand(child);
    XShmDetach(display, &shm);
    shmdt(shm.shmaddr);
    // The pixels were the shared segment, already let go: Xlib must not free them.
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
