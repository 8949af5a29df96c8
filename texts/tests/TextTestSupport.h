#pragma once

#include "texts/AppResources.h"

#include <QString>

#include <optional>
#include <ostream>

// Shows texts as text in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace Quorbel::Testing {

// The dictionary that the program registered under a culture code, or null.
inline const LanguageDictionary* RegisteredDictionary(const QString& code)
{
    const auto& registry = AppResources::PrimaryLoacalizedStrings();
    const auto it = registry.constFind(code);
    return it == registry.constEnd() ? nullptr : *it;
}

// Puts AppResources back to English when a test that chose a language ends.
class CultureRestorer {
public:
    CultureRestorer() = default;
    CultureRestorer(const CultureRestorer&) = delete;
    CultureRestorer& operator=(const CultureRestorer&) = delete;
    ~CultureRestorer() { AppResources::SetCulture(QString()); }
};

} // namespace Quorbel::Testing

// Ends the running test with a failure when the named language is not built.
#define QUORBEL_REQUIRE_LANGUAGE(code)                                                          \
    ASSERT_NE(::Quorbel::Testing::RegisteredDictionary(QStringLiteral(code)), nullptr)          \
        << "the " code " texts are not built"
