#pragma once

#include "resources/Category.h"

#include <QStringList>

namespace Quorbel::Resources {

// The background chooser's category of plain fill colours (colour texts).
class ColorCategory : public Category {
public:
    QStringList lstColors;
};

} // namespace Quorbel::Resources
