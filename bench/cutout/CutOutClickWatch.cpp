// One click as the user makes it, timed to its result on the X server's
// pixels: presses the left button at a screen point and releases it at once
// (the click a push button acts on), and from the moment the press is sent
// watches an area of the screen until it has stood still.
//
//   cutout_click_watch [--settle MS] [--timeout MS] [--since SECONDS [--after MS]] [--shot FILE.ppm]
//                      X Y AREA_X AREA_Y AREA_W AREA_H
//
// The input is the server's own test extension (XTEST), the same fake input
// xdotool sends, so the program sees a real button press and release. The
// area is read whole with GetImage, as fast as the server answers; each read
// that differs from the one before is kept with its time. When nothing has
// changed for --settle ms (1500 unless told) the last read is the result.
// --since is a time of the monotonic clock in seconds, as Python's
// time.monotonic gives it (the stroke's release, say); with --after the
// press waits until that many ms after it. Printed, as one line of JSON, in
// ms from the press:
//   press   with --since: the ms from that time to the press, so that a
//           caller labels the click by when it came;
//   first   the first change of the area (the page answering the click);
//   drawn   the last change: the result's pixels on the server;
//   changes how many reads differed from the one before;
//   changed how many of the area's pixels differ between before and after.
// Exits 1 when the area did not change, or kept changing until --timeout.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The XTEST extension's FakeInput request (minor opcode 2): 36 bytes whose
// first four xcb fills in (the extension's major opcode, the minor one, the
// length); then the event's type and detail, and for a motion the root
// window and its point.
constexpr uint8_t kFakeInput = 2;
constexpr uint8_t kButtonPress = 4;
constexpr uint8_t kButtonRelease = 5;
constexpr uint8_t kMotionNotify = 6;
xcb_extension_t xtest{"XTEST", 0};

class Server {
public:
    Server()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            Fail("no X server on DISPLAY");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        if (screen->root_depth != 24)
            Fail("the screen's depth is not 24");
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection, &xtest);
        if (ext == nullptr || !ext->present)
            Fail("the X server has no XTEST extension");
    }
    ~Server() { xcb_disconnect(connection); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "cutout_click_watch: %s\n", why);
        std::exit(2);
    }

    // One fake event, sent at once; answers when the server has taken it.
    void Fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0)
    {
        std::array<uint8_t, 36> request{};
        request[4] = type;
        request[5] = detail;
        if (type == kMotionNotify) {
            std::memcpy(&request[12], &root, 4);
            std::memcpy(&request[24], &x, 2);
            std::memcpy(&request[26], &y, 2);
        }
        std::array<iovec, 4> parts{};
        parts[2].iov_base = request.data();
        parts[2].iov_len = request.size();
        const xcb_protocol_request_t how{1, &xtest, kFakeInput, 1};
        xcb_send_request(connection, 0, parts.data() + 2, &how);
        xcb_flush(connection);
    }

    // A round trip: every request sent before it has been handled.
    void Sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    std::vector<uint8_t> Read(int16_t x, int16_t y, uint16_t w, uint16_t h)
    {
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, w, h, ~0u),
                                nullptr);
        if (reply == nullptr)
            Fail("GetImage failed (is the area inside the screen?)");
        const uint8_t* data = xcb_get_image_data(reply);
        std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
        return pixels;
    }

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WritePpm(const char* path, const std::vector<uint8_t>& bgrx, int w, int h)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", w, h);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const uint8_t rgb[3] = {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    double settle = 1500, timeout = 20000, since = -1, after = 0;
    const char* shot = nullptr;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string option = argv[i];
        if (option == "--settle" && i + 1 < argc)
            settle = std::atof(argv[++i]);
        else if (option == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (option == "--since" && i + 1 < argc)
            since = std::atof(argv[++i]);
        else if (option == "--after" && i + 1 < argc)
            after = std::atof(argv[++i]);
        else if (option == "--shot" && i + 1 < argc)
            shot = argv[++i];
        else
            Server::Fail("unknown option");
    }
    if (argc - i != 6) {
        std::fprintf(stderr, "usage: cutout_click_watch [--settle MS] [--timeout MS] [--since SECONDS [--after MS]] "
                             "[--shot FILE.ppm] X Y AREA_X AREA_Y AREA_W AREA_H\n");
        return 2;
    }
    const auto x = static_cast<int16_t>(std::atoi(argv[i]));
    const auto y = static_cast<int16_t>(std::atoi(argv[i + 1]));
    const auto ax = static_cast<int16_t>(std::atoi(argv[i + 2]));
    const auto ay = static_cast<int16_t>(std::atoi(argv[i + 3]));
    const auto aw = static_cast<uint16_t>(std::atoi(argv[i + 4]));
    const auto ah = static_cast<uint16_t>(std::atoi(argv[i + 5]));

    Server server;
    server.Fake(kMotionNotify, 0, x, y);
    server.Sync();
    std::vector<uint8_t> last = server.Read(ax, ay, aw, ah);
    const std::vector<uint8_t> before = last;

    // The clock starts with the press; the release follows at once, as a
    // quick click's does.
    if (since >= 0) {
        const double at = since + after / 1000;
        const auto seconds = static_cast<time_t>(at);
        const timespec when{seconds, static_cast<long>((at - static_cast<double>(seconds)) * 1e9)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr);
    }
    timespec pressed{};
    clock_gettime(CLOCK_MONOTONIC, &pressed);
    const Clock::time_point start = Clock::now();
    server.Fake(kButtonPress, 1);
    server.Fake(kButtonRelease, 1);
    const double press = since >= 0 ? (double(pressed.tv_sec) + pressed.tv_nsec / 1e9 - since) * 1000 : -1;
    double first = -1, changed = 0;
    size_t changes = 0;
    for (;;) {
        // A breath between reads: the server draws the program's frames too.
        usleep(1000);
        std::vector<uint8_t> now = server.Read(ax, ay, aw, ah);
        const double ms = Since(start);
        if (now != last) {
            if (changes++ == 0)
                first = ms;
            changed = ms;
            last = std::move(now);
        }
        if (changes > 0 && ms - changed >= settle)
            break;
        if (ms >= timeout) {
            std::fprintf(stderr, "cutout_click_watch: the area %s after %.0f ms\n",
                         changes ? "kept changing" : "did not change", ms);
            return 1;
        }
    }
    size_t differ = 0;
    for (size_t p = 0; p + 3 < last.size(); p += 4)
        differ += std::memcmp(&last[p], &before[p], 3) != 0;
    if (shot != nullptr)
        WritePpm(shot, last, aw, ah);
    std::printf("{\"press\": %.1f, \"first\": %.1f, \"drawn\": %.1f, \"changes\": %zu, \"changed\": %zu}\n", press,
                first, changed, changes, differ);
    return differ > 0 ? 0 : 1;
}
