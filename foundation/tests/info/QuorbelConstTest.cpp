#include "foundation/info/AppInfo.h"
#include "foundation/info/MemoryManager.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/settings/LocalStorageManager.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

using namespace Quorbel;

namespace {

constexpr quint64 MB = 1'048'576;

// The process-wide application information of one test, ended afterwards.
class WithAppInfo {
public:
    explicit WithAppInfo(int platform) : m_info(AppInfo::Init(platform)) { m_info.WaitForIdentity(); }
    ~WithAppInfo() { AppInfo::Shutdown(); }

private:
    AppInfo& m_info;
};

void SetMemoryLimit(quint64 bytes)
{
    LocalStorageManager::SetValue(MemoryManager::LimitOverrideKey, qint64(bytes));
}

} // namespace

TEST(QuorbelConst, PixelBudgetByMemory)
{
    const struct {
        quint64 memory;
        quint32 pixels;
    } cases[] = {
        {0, 0},
        {5 * MB, 51'200},
        {10 * MB, 102'400},
        {230 * MB, 1'048'576},
        {340 * MB, 1'804'288},
        {390 * MB, 2'147'793},
        {450 * MB, 2'560'000},
        {649 * MB, 4'186'132},
        {650 * MB, 4'194'304},
        {QuorbelConst::MaxMemoryCap, 4'194'304},
    };
    quint32 previous = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(QuorbelConst::ImageMaxPixelCountFor(c.memory), c.pixels) << c.memory;
        EXPECT_GE(c.pixels, previous);
        previous = c.pixels;
    }
    // Never decreasing between the points either.
    for (quint64 memory = 0; memory < 700 * MB; memory += 3 * MB + 12345) {
        EXPECT_LE(QuorbelConst::ImageMaxPixelCountFor(memory), QuorbelConst::ImageMaxPixelCountFor(memory + MB / 3));
    }
}

TEST(QuorbelConst, LargestSizesOfAspectRatios)
{
    const struct {
        double width, height;
        bool is1024;
        QSize expected;
    } cases[] = {
        {4000, 3000, true, {1182, 886}},  {3000, 4000, true, {886, 1182}},  {1920, 1080, true, {1365, 768}},
        {1000, 1000, true, {1024, 1024}}, {4000, 3000, false, {2364, 1773}}, {1920, 1080, false, {2730, 1536}},
        {2, 1, false, {2896, 1448}},      {1, 2, false, {1448, 2896}},       {5, 5, false, {2048, 2048}},
    };
    const WithAppInfo desktop(AppInfo::DesktopPlatform);
    for (const auto& c : cases) {
        EXPECT_EQ(QuorbelConst::ImageMaxSize(c.width, c.height, c.is1024), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(QuorbelConst::ImageMaxSize(QSizeF(c.width, c.height), c.is1024), c.expected);
        const QSize s = QuorbelConst::ImageMaxSize(c.width / c.height, c.is1024);
        EXPECT_LE(qint64(s.width()) * s.height(), c.is1024 ? 1'048'576 : 4'194'304);
    }
}

TEST(QuorbelConst, DesktopAndPhoneLimits)
{
    EXPECT_THROW(QuorbelConst::ImageMaxPixelCount(), std::invalid_argument);
    EXPECT_THROW(QuorbelConst::TargetMaxSize(), std::invalid_argument);
    {
        const WithAppInfo desktop(AppInfo::DesktopPlatform);
        SetMemoryLimit(100 * MB); // a desktop is not limited by it
        EXPECT_EQ(QuorbelConst::MaxMemory(), 2'147'483'647u);
        EXPECT_EQ(QuorbelConst::ImageMaxPixelCount(), 4'194'304u);
        EXPECT_EQ(QuorbelConst::MemoryLimitMB(), 100u);
        EXPECT_TRUE(QuorbelConst::IsLowerOrEqualThenMaxSize(2048, 2048));
        EXPECT_FALSE(QuorbelConst::IsLowerOrEqualThenMaxSize(QSizeF(2049, 2048)));
        EXPECT_TRUE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(8192, 100));
        EXPECT_FALSE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(8193, 100));
        EXPECT_TRUE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(10, 10));
        EXPECT_FALSE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(9.99, 100));
        EXPECT_FALSE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(100, 9.99));
        EXPECT_FALSE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(4096, 2048));
    }
    {
        const WithAppInfo phone(AppInfo::PhonePlatform);
        SetMemoryLimit(340 * MB);
        EXPECT_EQ(QuorbelConst::ImageMaxPixelCount(), 1'804'288u);
        EXPECT_EQ(QuorbelConst::TargetMaxSize(), 4096);
        EXPECT_FALSE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(8192, 100));
        EXPECT_TRUE(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(4096, 100));
        SetMemoryLimit(5'000'000'000);
        EXPECT_EQ(QuorbelConst::MaxMemory(), 2'147'483'647u);
        EXPECT_EQ(QuorbelConst::ImageMaxSize(1.0, false), QSize(2048, 2048));
        SetMemoryLimit(0);
        EXPECT_EQ(QuorbelConst::ImageMaxPixelCount(), 0u);
        EXPECT_EQ(QuorbelConst::ImageMaxSize(1.0, true), QSize(1024, 1024));
    }
    EXPECT_TRUE(QuorbelConst::IsLowerOrEqualThen1024(1024, 1024));
    EXPECT_FALSE(QuorbelConst::IsLowerOrEqualThen1024(1024, 1025));
}

TEST(QuorbelConst, ConstantsAndSystemBanner)
{
    EXPECT_EQ(QuorbelConst::EffectsNameList.size(), 159);
    EXPECT_EQ(QuorbelConst::EffectsNameList[14], "Motion");
    EXPECT_EQ(QuorbelConst::EffectsNameList[153], "Motion");
    EXPECT_EQ(QuorbelConst::EffectsNameList[123], "Pastel");
    EXPECT_EQ(QuorbelConst::EffectsNameList.last(), "Editor");
    EXPECT_EQ(QuorbelConst::LikedFillUWPBrush.color(), QColor(0xF7, 0x71, 0x71));
    EXPECT_EQ(QuorbelConst::ImageMinSize(), QSizeF(10, 10));

    const WithAppInfo desktop(AppInfo::DesktopPlatform);
    SetMemoryLimit(512 * MB);
    for (const QString& msg : {QString(), QString("Starting App")}) {
        auto banner = QuorbelConst::LogSystemInfo(msg);
        const auto outcome = Testing::Settle(banner);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        const QStringList lines = outcome.Value().split('\n');
        ASSERT_GE(lines.size(), 10);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], QString(27, ' ') + "SystemInfo" + QString(29, ' '));
        EXPECT_EQ(lines[1].size(), 66);
        EXPECT_EQ(lines[2], QString(66, '/'));
        EXPECT_EQ(lines[3].startsWith("Message: "), !msg.isNull());
        EXPECT_TRUE(outcome.Value().contains("AppMemoryUsageLimit: 512 MB\n"));
        EXPECT_TRUE(outcome.Value().contains("MaxImageSize: 4 MP (2048x2048)\n"));
        EXPECT_TRUE(outcome.Value().endsWith(QString(66, '/') + "\n"));
    }
    const auto figures = QuorbelConst::LastSystemFigures();
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->TotalMemory, 512u);
    EXPECT_LE(figures->AvailableMemory, 512u);
    EXPECT_GT(figures->FreeDiscSpace, 0u);
}

TEST(MemoryManager, LimitsAndLevels)
{
    EXPECT_GT(MemoryManager::AppMemoryUsageLimit(), 0u);
    EXPECT_GT(MemoryManager::AppMemoryUsage(), 0u);
    EXPECT_LT(MemoryManager::AppMemoryUsage(), MemoryManager::AppMemoryUsageLimit());
    EXPECT_EQ(MemoryManager::ParseCgroupLimit("max\n"), 0u);
    EXPECT_EQ(MemoryManager::ParseCgroupLimit("9223372036854771712"), 0u);
    EXPECT_EQ(MemoryManager::ParseCgroupLimit("536870912\n"), 536'870'912u);
    EXPECT_EQ(MemoryManager::ParseCgroupLimit(""), 0u);
    EXPECT_EQ(MemoryManager::LevelFor(10, 100), MemoryManager::AppMemoryUsageLevel::Low);
    EXPECT_EQ(MemoryManager::LevelFor(50, 100), MemoryManager::AppMemoryUsageLevel::Medium);
    EXPECT_EQ(MemoryManager::LevelFor(80, 100), MemoryManager::AppMemoryUsageLevel::High);
    EXPECT_EQ(MemoryManager::LevelFor(101, 100), MemoryManager::AppMemoryUsageLevel::OverLimit);
    SetMemoryLimit(123 * MB);
    EXPECT_EQ(MemoryManager::AppMemoryUsageLimit(), 123 * MB);
}
