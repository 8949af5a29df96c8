#pragma once

namespace Quorbel::Text {

// Which ready-made texts the phrase popup lists.
enum class TextChoosenType { None = 0, DateAndTime = 1, CommonPhrase = 2 };

} // namespace Quorbel::Text
