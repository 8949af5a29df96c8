#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/CoreFrame.h"
#include "shell/pages/CorePage.h"

#include "platform/ui/PageRegistry.h"

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// A page whose list's model is a member: it dies before the list, which is
// a child widget, so the page takes it from the list first.
class ListedPage final : public CorePage {
public:
    ListedPage() : list(new QListView(this))
    {
        (new QVBoxLayout(this))->addWidget(list);
        list->setModel(&rows);
    }
    ~ListedPage() override { list->setModel(nullptr); }

private:
    QStringListModel rows{QStringList{QStringLiteral("a"), QStringLiteral("b")}};
    QListView* const list;
};

// The process may end through exit() while the program is running or still
// starting, under the event loop and the application object: the display's
// connection broke, say. Qt's own static objects are destroyed first then,
// and the window tree the application model holds must not be torn down
// after them.
TEST(ExitWhileRunningTest, ExitWithTheWindowTreeUpEndsTheProcessQuietly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // As in the program's main: exit() comes from under the running
            // application, whose own end never runs.
            auto* app = new App(nullptr);
            app->OnLaunched({ActivationKind::Launch, {}});
            Platform::PageRegistry::Register<ListedPage>("ListedPage");
            AppModel::CurrentModel().RootFrame()->Navigate("ListedPage");
            Testing::PumpShell();
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace Quorbel
