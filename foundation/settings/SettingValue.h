#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

namespace Quorbel {

// One stored setting. The alternative it holds is the type it was written
// with; nothing converts between them on reading.
using SettingValue = std::variant<bool, qint32, qint64, QString>;

} // namespace Quorbel
