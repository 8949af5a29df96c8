#include "platform/desktop/FileModes.h"

#include <sys/stat.h>

#include <atomic>

namespace Quorbel::Platform {
namespace {

constexpr mode_t PrivateUmask = 077;

// Written once before threads exist, read from anywhere (and a forked child).
std::atomic<mode_t> userUmask{PrivateUmask};
std::atomic<bool> recorded{false};

} // namespace

void FileModes::MakeCreationsPrivate()
{
    const mode_t started = ::umask(PrivateUmask);
    if (!recorded.exchange(true))
        userUmask = started;
}

mode_t FileModes::UserUmask()
{
    if (recorded)
        return userUmask;
    const mode_t current = ::umask(PrivateUmask);
    ::umask(current);
    return current;
}

void FileModes::RestoreUserUmaskInChild()
{
    if (recorded)
        ::umask(userUmask.load());
}

QFileDevice::Permissions FileModes::UserFilePermissions()
{
    const mode_t mode = 0666 & ~UserUmask();
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto& [bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

} // namespace Quorbel::Platform
