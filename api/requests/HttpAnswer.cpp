#include "api/requests/HttpAnswer.h"

namespace Quorbel {

std::optional<QByteArray> HttpAnswer::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

} // namespace Quorbel
