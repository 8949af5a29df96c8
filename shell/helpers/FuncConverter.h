#pragma once

#include "shell/helpers/IValueConverter.h"

#include <functional>
#include <stdexcept>

namespace Quorbel {

// A converter whose conversion is a function, the same both ways. Without a
// function it fails with std::logic_error "FuncConverter Func is null", which
// the application's failure handling treats as handled.
class FuncConverter : public IValueConverter {
public:
    std::function<QVariant(const QVariant&)> Func;

    QVariant Convert(const QVariant& value, QMetaType, const QVariant&, const QString&) const override
    {
        if (!Func)
            throw std::logic_error("FuncConverter Func is null");
        return Func(value);
    }
    QVariant ConvertBack(const QVariant& value, QMetaType targetType, const QVariant& parameter,
                         const QString& language) const override
    {
        return Convert(value, targetType, parameter, language);
    }
};

} // namespace Quorbel
