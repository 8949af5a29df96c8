#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace Quorbel {

// The texts of one language: a map from text key to text. Keys compare
// exactly, case included. Texts built from the compiled table refer to its
// constant data and copy nothing.
class LanguageDictionary {
public:
    LanguageDictionary() = default;

    // The dictionary of parallel key and text arrays, which must be as long as
    // each other and outlive it (the compiled table lives for the process).
    static LanguageDictionary FromTable(std::span<const std::u16string_view> keys,
                                        std::span<const std::u16string_view> texts);

    // Adds one entry; a key that the dictionary holds already is an error
    // (std::logic_error), so a table with a doubled key never builds.
    void Add(const QString& key, const QString& text);

    // The text of the key exactly as stored, or nothing when the key is not here.
    std::optional<QString> Find(const QString& key) const;
    bool Contains(const QString& key) const { return m_texts.contains(key); }
    qsizetype Count() const { return m_texts.size(); }

private:
    QHash<QString, QString> m_texts;
};

// A QString over constant UTF-16 data, without a copy.
QString RawText(std::u16string_view text);

} // namespace Quorbel
