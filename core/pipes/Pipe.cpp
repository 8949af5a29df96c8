/*
 * Demangles type names for the typed pipes' messages.
 */
#include "core/pipes/Pipe.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quorbel::IO::Detail {

QString TypeFullName(const std::type_info& type)
{
    int status = 0;
    // The demangled buffer comes from malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the mangled name is returned.
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace Quorbel::IO::Detail
