/*
 * Checks the text report of live objects per category: AddToObjectMonitor registers a shared_ptr's
 * object, and the count falls when that object goes.
 */
#include "core/queues/ObjectMonitor.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <memory>

using Quorbel::ObjectMonitor;
using Quorbel::ObjectMonitorExt;

namespace {

const QString Slashes(54, u'/');

// Turns the debug output on for the length of a test.
class DebugOutputOn {
public:
    DebugOutputOn() { QLoggingCategory::setFilterRules("quorbel.debug.debug=true"); }
    ~DebugOutputOn() { QLoggingCategory::setFilterRules(QString()); }
};

} // namespace

TEST(ObjectMonitor, CountsTheLiveObjectsOfEachCategory)
{
    // One instance serves the process, so the report may hold categories from elsewhere; the test
    // looks at the frame and at category names of its own.
    ObjectMonitor& monitor = ObjectMonitor::Instance();
    const QString before = monitor.ToString();
    EXPECT_TRUE(before.startsWith("\t\tObjectMonitor info\n" + Slashes + "\n"));
    EXPECT_TRUE(before.endsWith(Slashes + "\n"));

    // Registration happens only while the debug output is on.
    auto ignored = ObjectMonitorExt::AddToObjectMonitor(std::make_shared<int>(1), "MonitorTestIgnored");
    EXPECT_FALSE(monitor.ToString().contains("MonitorTestIgnored"));

    const DebugOutputOn debug;
    auto page = ObjectMonitorExt::AddToObjectMonitor(std::make_shared<int>(2), "MonitorTestPages");
    // An int and a QString share the category, so the count of 2 goes by name and not by type.
    auto other = ObjectMonitorExt::AddToObjectMonitor(std::make_shared<QString>("x"), "MonitorTestPages");
    EXPECT_EQ(*page, 2);
    EXPECT_TRUE(monitor.ToString().contains("\tMonitorTestPages(2)\n"));
    page.reset();
    other.reset();
    const QString after = monitor.ToString();
    // A category stays listed at 0 after its last object has gone.
    EXPECT_TRUE(after.contains("\tMonitorTestPages(0)\n"));
    EXPECT_EQ(after.count("MonitorTestPages"), 1); // one list per category
}
