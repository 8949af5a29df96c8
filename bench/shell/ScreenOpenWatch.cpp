// Opening a photo as the user sees it: starts the program on the X server of
// DISPLAY and watches the server's own pixels until the photo is on them.
//
//   screen_open_watch [--hand-over] [--settle MS] [--timeout MS] [--shot FILE.ppm]
//                     PROGRAM PHOTO
//
// Without --hand-over, the clock starts just before PROGRAM PHOTO is started.
// With it, PROGRAM is started alone first; once its window has stood still
// the clock starts and a second PROGRAM PHOTO hands the photo over to it.
//
// The screen is read with GetImage in thin bands across its whole width
// (kBands of them, spread over its height), as fast as the server answers;
// a band set is kept whenever it changed. When nothing has changed for
// --settle ms the last set is the photo as drawn. The photo's pixels are the
// pixels of that last set that are coloured (a channel spread the dark,
// grey theme never has) and differ from the screen when the clock started.
// Printed, as one line of JSON, in ms from the start:
//   window  the first change on the screen (the window drawn, or for a
//           hand-over the first change of the running copy's window);
//   pixels  the first set with a twentieth of the photo's pixels near their
//           final colour: the photo starts to show;
//   drawn   the first set with 95 % of them at their final colour.
// The programs are ended before it exits (the hand-over's second copy ends by
// itself).
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBands = 16;
constexpr int kBandRows = 2;

struct Frame {
    double ms;
    std::vector<uint8_t> pixels; // kBands x kBandRows rows of BGRX pixels
};

class Screen {
public:
    Screen()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "screen_open_watch: no X server on DISPLAY\n");
            std::exit(2);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        width = screen->width_in_pixels;
        height = screen->height_in_pixels;
        if (screen->root_depth != 24) {
            std::fprintf(stderr, "screen_open_watch: the screen's depth is %d, not 24\n", screen->root_depth);
            std::exit(2);
        }
    }
    ~Screen() { xcb_disconnect(connection); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Every band, asked for at once and gathered in order.
    std::vector<uint8_t> Bands()
    {
        xcb_get_image_cookie_t cookies[kBands];
        for (int b = 0; b < kBands; ++b) {
            const int y = static_cast<int>((b + 0.5) * height / kBands);
            cookies[b] = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, static_cast<int16_t>(y),
                                       width, kBandRows, ~0u);
        }
        std::vector<uint8_t> pixels;
        pixels.reserve(static_cast<size_t>(kBands) * kBandRows * width * 4);
        for (auto& cookie : cookies) {
            xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
            if (reply == nullptr) {
                std::fprintf(stderr, "screen_open_watch: GetImage failed\n");
                std::exit(2);
            }
            const uint8_t* data = xcb_get_image_data(reply);
            pixels.insert(pixels.end(), data, data + xcb_get_image_data_length(reply));
            std::free(reply);
        }
        return pixels;
    }

    // The whole screen as a binary PPM.
    void Shot(const char* path)
    {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, width, height, ~0u),
            nullptr);
        if (reply == nullptr)
            return;
        const uint8_t* data = xcb_get_image_data(reply);
        if (FILE* file = std::fopen(path, "wb")) {
            std::fprintf(file, "P6\n%d %d\n255\n", width, height);
            for (size_t i = 0; i < size_t{width} * height; ++i) {
                const uint8_t rgb[3] = {data[4 * i + 2], data[4 * i + 1], data[4 * i]};
                std::fwrite(rgb, 1, 3, file);
            }
            std::fclose(file);
        }
        std::free(reply);
    }

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint16_t width = 0, height = 0;
};

pid_t Start(const std::vector<const char*>& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const char* a : command)
            argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("screen_open_watch: exec");
        _exit(127);
    }
    return pid;
}

void End(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Polls until the bands have not changed for settle ms (or timeout ms have
// passed); every changed set is kept, the first one being the set at start.
std::vector<Frame> Watch(Screen& screen, Clock::time_point start, double settle, double timeout,
                         std::vector<uint8_t> initial)
{
    std::vector<Frame> frames{{0.0, std::move(initial)}};
    double changed = 0;
    for (;;) {
        std::vector<uint8_t> now = screen.Bands();
        const double ms = Since(start);
        if (now != frames.back().pixels) {
            frames.push_back({ms, std::move(now)});
            changed = ms;
        }
        if (frames.size() > 1 && ms - changed >= settle)
            break;
        if (ms >= timeout)
            break;
    }
    return frames;
}

int Spread(const uint8_t* p)
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
}

bool Near(const uint8_t* a, const uint8_t* b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool handOver = false;
    double settle = 1500, timeout = 15000;
    const char* shot = nullptr;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string option = argv[i];
        if (option == "--hand-over")
            handOver = true;
        else if (option == "--settle" && i + 1 < argc)
            settle = std::atof(argv[++i]);
        else if (option == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (option == "--shot" && i + 1 < argc)
            shot = argv[++i];
        else {
            std::fprintf(stderr, "screen_open_watch: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (argc - i != 2) {
        std::fprintf(stderr, "usage: screen_open_watch [--hand-over] [--settle MS] [--timeout MS] "
                             "[--shot FILE.ppm] PROGRAM PHOTO\n");
        return 2;
    }
    const char* program = argv[i];
    const char* photo = argv[i + 1];
    Screen screen;

    pid_t running = 0;
    if (handOver) {
        const Clock::time_point launched = Clock::now();
        running = Start({program});
        const std::vector<Frame> first = Watch(screen, launched, settle, timeout, screen.Bands());
        if (first.size() < 2) {
            std::fprintf(stderr, "screen_open_watch: the first copy drew nothing\n");
            End(running);
            return 1;
        }
    }

    std::vector<uint8_t> before = screen.Bands();
    const Clock::time_point start = Clock::now();
    const pid_t opening = Start({program, photo});
    const std::vector<Frame> frames = Watch(screen, start, settle, timeout, std::move(before));
    if (shot != nullptr)
        screen.Shot(shot);
    End(running ? running : opening);
    if (running)
        waitpid(opening, nullptr, 0);

    const std::vector<uint8_t>& initial = frames.front().pixels;
    const std::vector<uint8_t>& last = frames.back().pixels;
    std::vector<size_t> photoPixels;
    for (size_t p = 0; p + 3 < last.size(); p += 4)
        if (Spread(&last[p]) >= 24 && !Near(&last[p], &initial[p], 8))
            photoPixels.push_back(p);
    if (frames.size() < 2 || photoPixels.size() < 100) {
        std::fprintf(stderr, "screen_open_watch: no photo on the screen (%zu coloured pixels changed)\n",
                     photoPixels.size());
        return 1;
    }

    std::optional<double> pixels, drawn;
    for (const Frame& frame : frames) {
        size_t near = 0, exact = 0;
        for (const size_t p : photoPixels) {
            near += Near(&frame.pixels[p], &last[p], 24);
            exact += Near(&frame.pixels[p], &last[p], 2);
        }
        if (!pixels && near * 20 >= photoPixels.size())
            pixels = frame.ms;
        if (!drawn && exact * 100 >= photoPixels.size() * 95)
            drawn = frame.ms;
    }
    std::printf("{\"window\": %.1f, \"pixels\": %.1f, \"drawn\": %.1f, \"changes\": %zu, \"photo_pixels\": %zu}\n",
                frames[1].ms, pixels.value_or(-1), drawn.value_or(-1), frames.size() - 1, photoPixels.size());
    return 0;
}
