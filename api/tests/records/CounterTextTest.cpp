/*
 * Checks the short display text of counters, with and without a label. ShortForm takes no locale
 * argument, so the test switches QLocale's default from US English to German to check the
 * separators.
 */
#include "api/records/community/CounterText.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace Quorbel {
namespace {

TEST(CounterText, ShortFormsOfCounters)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // From 10000 up three digits are kept: 12345 gives 12.3K, 15550 rounds to 15.6K, and 999999
    // rounds to 1000K without moving on to 1M.
    const std::pair<qint64, const char*> english[] = {
        {0, "0"},         {7, "7"},          {1234, "1,234"},     {9999, "9,999"},  {10000, "10K"},
        {12345, "12.3K"}, {15550, "15.6K"},  {999999, "1000K"},   {1000000, "1M"},  {1234567, "1.23M"},
        {2345678, "2.35M"}, {1005000, "1.01M"},
    };
    for (const auto& [count, text] : english)
        EXPECT_EQ(CounterText::ShortForm(count), text) << count;
    EXPECT_EQ(CounterText::WithLabel(15550, "Followers"), "15.6K Followers");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german[] = {CounterText::ShortForm(1234), CounterText::ShortForm(15550),
                              CounterText::ShortForm(2345678)};
    // The default locale is process-wide, so it is restored before the German results are
    // compared.
    QLocale::setDefault(before);
    EXPECT_EQ(german[0], "1.234");
    EXPECT_EQ(german[1], "15,6K");
    EXPECT_EQ(german[2], "2,35M");
}

} // namespace
} // namespace Quorbel
