#pragma once

#include <clocale>
#include <string>

namespace Quorbel::Testing {

// Puts the C library's numbers (strtod, printf, streams on the classic
// locale's functions) under German rules, with a decimal comma, for as long
// as it lives, and puts the earlier setting back after. Readers that call
// the C library's number functions read "0.5" as 0 under it.
class DecimalCommaLocale {
public:
    static constexpr const char* Name = "de_DE.UTF-8";

    DecimalCommaLocale()
    {
        const char* const current = std::setlocale(LC_NUMERIC, nullptr);
        m_previous = current ? current : "C";
        m_active = std::setlocale(LC_NUMERIC, Name) != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when the system has no such locale (scripts/deps.sh makes it).
    bool IsActive() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace Quorbel::Testing
