#include "shell/runtime/MethodInfoEqualityComparer.h"

#include <stdexcept>

namespace Quorbel::Extension::Attibute {

QByteArray MethodInfoEqualityComparer::TextForm(const QMetaMethod& method)
{
    if (!method.isValid())
        throw std::invalid_argument("MethodInfoEqualityComparer: no method");
    return QByteArray(method.typeName()) + ' ' + method.methodSignature();
}

} // namespace Quorbel::Extension::Attibute
