#include "social/details/AddEditStasheryPopup.h"

#include "api/records/community/StasheryItem.h"
#include "social/details/ToStasheryControl.h"
#include "social/tests/details/DetailsTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpShellUntil;

// Shows the popup and keeps its answer where the test reads it.
QCoro::Task<void> ShowInto(QString title, std::shared_ptr<StasheryItem> item,
                           std::optional<std::shared_ptr<StasheryItem>>* result)
{
    *result = co_await AddEditStasheryPopup::Show(std::move(title), std::move(item));
}

class AddEditStasheryPopupTest : public Testing::DetailsFixture {
protected:
    AddEditStasheryPopup* Top() const { return qobject_cast<AddEditStasheryPopup*>(launched.Presenter().TopElement()); }
};

TEST_F(AddEditStasheryPopupTest, ANameOfBlanksIsRefusedAndNothingIsSent)
{
    std::optional<std::shared_ptr<StasheryItem>> result;
    ShowInto("Create Collection", nullptr, &result);
    ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
    EXPECT_EQ(Top()->accessibleName(), "Create Collection");
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        messages.clear();
        Top()->txtStasheryTitle->setText(name);
        Top()->btnDone->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }));
        EXPECT_EQ(messages, QStringList{"Name field cannot be empty."});
    }
    EXPECT_EQ(service.RequestCount("/streams/add.json"), 0);
    Top()->btnClose->click();
    ASSERT_TRUE(PumpShellUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, nullptr);
}

TEST_F(AddEditStasheryPopupTest, ACreatedCollectionHeadsTheControlsList)
{
    auto offered = std::make_shared<QList<std::shared_ptr<StasheryItem>>>();
    offered->append(std::make_shared<StasheryItem>());
    auto* control = new ToStasheryControl;
    control->set_StasheryItems(offered);
    control->ShowOnRoot();
    control->createCollection->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
    Top()->txtStasheryTitle->setText(QStringLiteral("  Trips "));
    Top()->txtStasheryDescription->setText(QStringLiteral(" summer "));
    Top()->btnDone->click();
    ASSERT_TRUE(PumpShellUntil([&] { return offered->size() == 2; }));
    EXPECT_EQ(offered->at(0)->title(), "Trips");
    const FakeRequest sent = service.RequestsTo("/streams/add.json").last();
    EXPECT_EQ(sent.FormField("title"), "Trips");
    EXPECT_EQ(sent.FormField("desc"), "summer");
    EXPECT_EQ(control->collectionsView->count(), 2);
    EXPECT_TRUE(control->collectionsView->item(0)->text().startsWith("Trips"));

    // Renaming sends the collection's id and changes it in place.
    const std::shared_ptr<StasheryItem> created = offered->at(0);
    std::optional<std::shared_ptr<StasheryItem>> renamed;
    ShowInto("Edit Collection", created, &renamed);
    ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
    // Heading and accessible name say the same; "Create Collection" would
    // mislead over a collection that exists.
    EXPECT_EQ(Top()->txtPopupTitle->text(), "Edit Collection");
    EXPECT_EQ(Top()->accessibleName(), "Edit Collection");
    EXPECT_EQ(Top()->txtStasheryTitle->text(), "Trips");
    Top()->txtStasheryTitle->setText(QStringLiteral("Travels"));
    Top()->btnDone->click();
    ASSERT_TRUE(PumpShellUntil([&] { return renamed.has_value(); }));
    EXPECT_EQ(*renamed, created);
    EXPECT_EQ(created->title(), "Travels");
    EXPECT_EQ(service.RequestCount("/streams/rename/" + created->id() + ".json"), 1);
}

} // namespace
} // namespace Quorbel
