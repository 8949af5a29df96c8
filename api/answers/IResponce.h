#pragma once

#include <QString>

namespace Quorbel {

// What every answer says about itself: whether it succeeded and, if not, why.
class IResponce {
public:
    virtual ~IResponce() = default;

    virtual bool get_IsSucsses() const = 0;
    virtual QString get_ErrorRisson() const = 0;

    bool IsSucsses() const { return get_IsSucsses(); }
    QString ErrorRisson() const { return get_ErrorRisson(); }
};

} // namespace Quorbel
