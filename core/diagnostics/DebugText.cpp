/*
 * Names types and exceptions for the debug texts, using the C++ ABI demangler and falling back to
 * the raw type name when demangling fails.
 */
#include "core/diagnostics/DebugText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quorbel::Diagnostics {

QString DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; fromUtf8
    // copies the characters before the buffer goes.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

QString ExceptionText(const std::exception& error)
{
    // typeid on a reference to a polymorphic class yields the type actually thrown, not
    // std::exception.
    return DemangledTypeName(typeid(error)) + QStringLiteral(": ") + QString::fromUtf8(error.what());
}

QString ExceptionText(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("null");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return ExceptionText(caught);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace Quorbel::Diagnostics
