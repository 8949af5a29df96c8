#include "core/extensions/TarvolaAliases.h"

#include "core/diagnostics/DebugHelper.h"

namespace Quorbel::Detail {

void ReportSwallowedFailure(const char* label, std::exception_ptr error)
{
    DebugHelper::Log(std::move(error), QString::fromLatin1(label));
}

} // namespace Quorbel::Detail
