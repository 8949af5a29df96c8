#pragma once

#include <QUrl>

#include <optional>

namespace Quorbel {

// The address an environment variable names to point a development or test
// run at a stand-in service: https, or plain http to this machine. Nothing
// when the variable is unset or names any other address.
std::optional<QUrl> StandInAddress(const char* variable);

} // namespace Quorbel
