#pragma once

#include <QString>

namespace Quorbel::Text {

// What the text entry hands over when the user confirms it.
struct TextChangEventArgs {
    QString NewText;
};

} // namespace Quorbel::Text
