#pragma once

#include <QString>
#include <QVariant>

namespace Quorbel {

// A page to open and what to hand it: the registered page type and a value
// for the page (null where the page needs none).
struct TypeParam {
    QString Type;
    QVariant param;

    bool operator==(const TypeParam&) const = default;
};

} // namespace Quorbel
