#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace Quorbel {

// A page to open, by registered page type name, and its named parameters.
struct NavigationData {
    QString type;
    std::optional<QVariantMap> NavigationProperties;

    bool HaveParams() const { return NavigationProperties && !NavigationProperties->isEmpty(); }
};

} // namespace Quorbel
