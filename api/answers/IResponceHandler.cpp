#include "api/answers/IResponceHandler.h"

namespace Quorbel {

QString IResponceHandler::ErrorMessage() const
{
    const std::exception_ptr error = Error();
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace Quorbel
