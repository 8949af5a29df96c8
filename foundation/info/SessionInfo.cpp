/*
 * Keeps one process-wide record of the run; Begin and End each replace it whole, so the flags and
 * the infos change together.
 */
#include "foundation/info/SessionInfo.h"

#include <QInputDevice>

#include <algorithm>
#include <stdexcept>

namespace Quorbel {
namespace {

struct State {
    bool up = false;
    bool phone = false;
    QVariantMap infos;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

void SessionInfo::Begin(bool isPhone)
{
    Current() = State{true, isPhone, {}};
}

void SessionInfo::End() { Current() = State{}; }

bool SessionInfo::IsUp() { return Current().up; }

bool SessionInfo::IsPhone()
{
    if (!Current().up)
        throw std::invalid_argument("Model not initialized");
    return Current().phone;
}

// Gives a reference into the record, not a copy: callers write through it, and one kept across
// Begin or End then sees an empty map.
QVariantMap& SessionInfo::OtherInfos() { return Current().infos; }

bool SessionInfo::IsTouchAvailable()
{
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.cbegin(), devices.cend(),
                       [](const QInputDevice* d) { return d->type() == QInputDevice::DeviceType::TouchScreen; });
}

} // namespace Quorbel
