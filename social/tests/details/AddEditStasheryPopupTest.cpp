#include "social/details/AddEditStasheryPopup.h"

#include "api/records/community/StasheryItem.h"
#include "api/requests/RequestSettings.h"
#include "social/details/ToStasheryControl.h"
#include "social/tests/details/DetailsTestSupport.h"
#include "texts/AppResources.h"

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

// A create or rename whose request went out and whose answer never came
// (the request times out): the service is asked whether it holds the change
// before Done sends it again, and says which. Where it holds it the popup
// answers the collection as saved with nothing sent again; where it does not,
// the popup stays and a second Done sends it once more.
TEST_F(AddEditStasheryPopupTest, AChangeWhoseAnswerNeverCameIsLookedForBeforeItIsSentAgain)
{
    const RequestSettings before = RequestSettings::Current();
    RequestSettings quick = before;
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    details.SetUserCollections(nlohmann::json::array({{{"id", "s-1"}, {"title", "Walls"}, {"desc", ""}}}));
    const struct Case {
        const char* what;
        bool renaming;
        bool stored;
    } cases[] = {
        {"a create the service made", false, true},
        {"a create the service never saw", false, false},
        {"a rename the service made", true, true},
        {"a rename the service never saw", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString name = QStringLiteral("%1 %2").arg(c.renaming ? "Renamed" : "Made").arg(c.stored);
        std::shared_ptr<StasheryItem> item;
        if (c.renaming) {
            item = std::make_shared<StasheryItem>();
            item->set_id(QStringLiteral("s-1"));
            item->set_title(QStringLiteral("Walls"));
        }
        const QString path = c.renaming ? QStringLiteral("/streams/rename/s-1.json") : QStringLiteral("/streams/add.json");
        const int sentBefore = service.RequestCount(path);
        service.Fail(path, c.stored ? FakeAnswer::Stored() : FakeAnswer::Stall(), 1);
        std::optional<std::shared_ptr<StasheryItem>> result;
        ShowInto(c.renaming ? "Edit Collection" : "Create Collection", item, &result);
        ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
        AddEditStasheryPopup* const popup = Top();
        popup->txtStasheryTitle->setText(name);
        popup->txtStasheryDescription->setText(QStringLiteral("kept"));
        popup->btnDone->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 10000));
        if (c.stored) {
            EXPECT_EQ(messages, QStringList{AppResources::change_made_after_check()});
            ASSERT_TRUE(PumpShellUntil([&] { return result.has_value(); }));
        } else {
            EXPECT_EQ(messages, QStringList{AppResources::change_not_made_after_check()});
            EXPECT_FALSE(result.has_value()) << "the popup stays with what was typed";
            ASSERT_EQ(Top(), popup);
            EXPECT_FALSE(popup->IsRequesting());
            EXPECT_EQ(service.RequestCount(path), sentBefore + 1);
            popup->btnDone->click();
            ASSERT_TRUE(PumpShellUntil([&] { return result.has_value(); }));
        }
        ASSERT_NE(*result, nullptr);
        EXPECT_EQ((*result)->title(), name);
        EXPECT_EQ(service.RequestCount(path), sentBefore + (c.stored ? 1 : 2))
            << "sent again only when the service did not have it";
        // The service holds one collection of that name, or the renamed one.
        int named = 0;
        for (const nlohmann::json& collection : details.UserCollections())
            named += collection.value("title", std::string()) == name.toStdString() ? 1 : 0;
        EXPECT_EQ(named, 1);
        if (c.renaming) {
            EXPECT_EQ(item->title(), name);
        } else {
            EXPECT_EQ((*result)->id().toStdString(), details.UserCollections().front().value("id", std::string()));
        }
    }
    RequestSettings::SetCurrent(before);
}

// A create whose answer never came, and whose list could not be read then:
// the popup stays, and the next Done reads the list again before it sends;
// the collection is there, so it is not made a second time.
TEST_F(AddEditStasheryPopupTest, ACreateTheServiceCouldNotBeAskedAboutIsLookedForAgainBeforeTheNextDone)
{
    const RequestSettings before = RequestSettings::Current();
    RequestSettings quick = before;
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString list = QStringLiteral("/users/streams/show/me.json");
    service.Fail(QStringLiteral("/streams/add.json"), FakeAnswer::Stored(), 1);
    service.Fail(list, FakeAnswer::Json({{"status", "error"}}, 500));
    std::optional<std::shared_ptr<StasheryItem>> result;
    ShowInto("Create Collection", nullptr, &result);
    ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
    AddEditStasheryPopup* const popup = Top();
    popup->txtStasheryTitle->setText(QStringLiteral("Asked twice"));
    popup->btnDone->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_EQ(messages, QStringList{AppResources::change_check_failed()});
    ASSERT_EQ(Top(), popup);
    ASSERT_FALSE(popup->IsRequesting());
    messages.clear();
    service.Fail(list, FakeAnswer(), 0);
    popup->btnDone->click();
    ASSERT_TRUE(PumpShellUntil([&] { return result.has_value(); }));
    EXPECT_EQ(messages, QStringList{AppResources::change_made_after_check()});
    ASSERT_NE(*result, nullptr);
    EXPECT_EQ((*result)->title(), "Asked twice");
    EXPECT_EQ(service.RequestCount("/streams/add.json"), 1) << "found on the service, not made again";
    RequestSettings::SetCurrent(before);
}

// A new collection of a title the user already has, whose answer never
// came: the one there before is not taken for it. Made by the service, the
// new one is found; never seen, the old one does not make it read as made,
// and the next Done makes it.
TEST_F(AddEditStasheryPopupTest, ACollectionOfATitleTheUserHadIsNotTakenForTheOneWhoseAnswerNeverCame)
{
    const RequestSettings before = RequestSettings::Current();
    RequestSettings quick = before;
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString path = QStringLiteral("/streams/add.json");
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "made by the service" : "never seen");
        details.SetUserCollections(nlohmann::json::array({{{"id", "s-old"}, {"title", "Walls"}, {"desc", ""}}}));
        messages.clear();
        const int sentBefore = service.RequestCount(path);
        service.Fail(path, stored ? FakeAnswer::Stored() : FakeAnswer::Stall(), 1);
        std::optional<std::shared_ptr<StasheryItem>> result;
        ShowInto("Create Collection", nullptr, &result);
        ASSERT_TRUE(PumpShellUntil([&] { return Top() != nullptr; }));
        AddEditStasheryPopup* const popup = Top();
        popup->txtStasheryTitle->setText(QStringLiteral("Walls"));
        popup->btnDone->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 10000));
        if (stored) {
            EXPECT_EQ(messages, QStringList{AppResources::change_made_after_check()});
        } else {
            EXPECT_EQ(messages, QStringList{AppResources::change_not_made_after_check()});
            ASSERT_EQ(Top(), popup);
            popup->btnDone->click();
        }
        ASSERT_TRUE(PumpShellUntil([&] { return result.has_value(); }));
        ASSERT_NE(*result, nullptr);
        EXPECT_NE((*result)->id(), "s-old");
        EXPECT_EQ(service.RequestCount(path), sentBefore + (stored ? 1 : 2));
        EXPECT_EQ(details.UserCollections().size(), 2u) << "the old one and the one made";
    }
    RequestSettings::SetCurrent(before);
}

} // namespace
} // namespace Quorbel
