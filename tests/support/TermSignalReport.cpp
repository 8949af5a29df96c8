#include "tests/support/TermSignalReport.h"

#include <csignal>
#include <cstddef>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace Quorbel::Testing {
namespace {

// Everything below runs inside the signal handler, so it uses only calls that
// are safe there (write, open, read, close, raise, sigaction) and no buffers
// but its own on the stack.

void Put(const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void Put(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    Put(text, length);
}

// Decimal digits of a non-negative number into digits (at least 12 long); the
// returned pointer is where they start, the text ending with a nul.
const char* Decimal(long number, char* digits, std::size_t size)
{
    char* at = digits + size - 1;
    *at = '\0';
    const bool negative = number < 0;
    unsigned long value = negative ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && at > digits + 1);
    if (negative)
        *--at = '-';
    return at;
}

// "/proc/PID/NAME" into path (64 long).
void ProcPath(long pid, const char* name, char* path)
{
    char digits[24];
    const char* number = Decimal(pid, digits, sizeof digits);
    std::size_t at = 0;
    for (const char* part : {"/proc/", number, "/", name})
        for (; *part != '\0' && at < 63; ++part)
            path[at++] = *part;
    path[at] = '\0';
}

// Reads up to size - 1 bytes of the file; the count read, 0 when it cannot be read.
std::size_t ReadFile(const char* path, char* into, std::size_t size)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    std::size_t length = 0;
    while (length + 1 < size) {
        const ssize_t got = ::read(file, into + length, size - 1 - length);
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    ::close(file);
    into[length] = '\0';
    return length;
}

// The process's command line, its arguments apart by spaces; "(gone)" when
// the process has ended since it sent the signal.
void PutCommandLine(long pid)
{
    char path[64];
    ProcPath(pid, "cmdline", path);
    char line[2048];
    const std::size_t length = ReadFile(path, line, sizeof line);
    if (length == 0) {
        Put("(gone)");
        return;
    }
    for (std::size_t at = 0; at < length; ++at)
        if (line[at] == '\0')
            line[at] = ' ';
    Put(line, length);
}

// The parent pid from /proc/PID/status ("PPid:\tN"); -1 when unknown.
long ParentOf(long pid)
{
    char path[64];
    ProcPath(pid, "status", path);
    char status[4096];
    const std::size_t length = ReadFile(path, status, sizeof status);
    static constexpr char key[] = "\nPPid:";
    for (std::size_t at = 0; at + sizeof key - 1 < length; ++at) {
        std::size_t matched = 0;
        while (matched < sizeof key - 1 && status[at + matched] == key[matched])
            ++matched;
        if (matched < sizeof key - 1)
            continue;
        long parent = 0;
        std::size_t digit = at + matched;
        while (digit < length && (status[digit] == '\t' || status[digit] == ' '))
            ++digit;
        while (digit < length && status[digit] >= '0' && status[digit] <= '9')
            parent = parent * 10 + (status[digit++] - '0');
        return parent;
    }
    return -1;
}

void OnTerm(int signal, siginfo_t* info, void*)
{
    char digits[24];
    const long sender = info->si_pid;
    Put("\n*** SIGTERM from pid ");
    Put(Decimal(sender, digits, sizeof digits));
    Put(" (uid ");
    Put(Decimal(static_cast<long>(info->si_uid), digits, sizeof digits));
    Put(", code ");
    Put(Decimal(info->si_code, digits, sizeof digits));
    Put("): ");
    if (sender > 0) {
        PutCommandLine(sender);
        const long parent = ParentOf(sender);
        if (parent > 0) {
            Put("\n*** its parent, pid ");
            Put(Decimal(parent, digits, sizeof digits));
            Put(": ");
            PutCommandLine(parent);
        }
    } else {
        Put("the kernel");
    }
    Put("\n");
    // SA_RESETHAND has put back the default action; the signal is blocked while
    // this runs and ends the process as soon as the handler returns.
    ::raise(signal);
}

} // namespace

void ReportTermSignalSender()
{
    struct sigaction action = {};
    action.sa_sigaction = &OnTerm;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace Quorbel::Testing
