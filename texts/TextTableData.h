#pragma once

#include <span>
#include <string_view>

// The text table as the build generates it from texts/strings/*.tsv: constant
// UTF-16 data compiled into the program, so no file is read to get a text.
namespace Quorbel::TextTableData {

// One translation that has a language file: its culture code and its texts,
// in the order of Keys().
struct Language {
    std::u16string_view code;
    std::span<const std::u16string_view> texts;
};

// The keys in table order.
std::span<const std::u16string_view> Keys();

// The English texts, in the order of Keys().
std::span<const std::u16string_view> EnglishTexts();

// The translations that have a file, in the declaration order of the
// dictionaries; a language without a file is missing here.
std::span<const Language> Translations();

} // namespace Quorbel::TextTableData
