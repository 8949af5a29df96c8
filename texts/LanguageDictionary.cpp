#include "texts/LanguageDictionary.h"

#include <stdexcept>

namespace Quorbel {

QString RawText(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

LanguageDictionary LanguageDictionary::FromTable(std::span<const std::u16string_view> keys,
                                                 std::span<const std::u16string_view> texts)
{
    if (keys.size() != texts.size())
        throw std::logic_error("a language table has not one text per key");
    LanguageDictionary dictionary;
    dictionary.m_texts.reserve(static_cast<qsizetype>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i)
        dictionary.Add(RawText(keys[i]), RawText(texts[i]));
    return dictionary;
}

void LanguageDictionary::Add(const QString& key, const QString& text)
{
    if (m_texts.contains(key))
        throw std::logic_error("the text key " + key.toStdString() + " is in a language dictionary twice");
    m_texts.insert(key, text);
}

std::optional<QString> LanguageDictionary::Find(const QString& key) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace Quorbel
