/*
 * Stateless building blocks for pages that show a contest: side banner slots, the card of one
 * photo, and a contest's place in the saved page state. A slot is made hidden with an empty
 * layout, gets its banner through that layout, and is shown or hidden by the page's width alone.
 * KeepContest and TakeKeptContest are a pair: both build the same second key for the phase, so a
 * change to one needs the same change in the other.
 */
#include "social/contests/ContestPageParts.h"

#include "api/records/community/ContestData.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/widgets/ImageControl.h"
#include "social/people/CommunityPageSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::ContestPageParts {

bool SideAdsVisible(double pageWidth, bool isPhone)
{
    // The limit itself is excluded: a page 1344 wide shows no banners, one 1345 wide does. On a
    // phone the width plays no part.
    return !isPhone && pageWidth > 1344;
}

void ShowSideAds(std::initializer_list<QWidget*> places, double pageWidth, bool isPhone)
{
    for (QWidget* slot : places)
        slot->setVisible(SideAdsVisible(pageWidth, isPhone));
}

// FillSideAds works on the layout set here, so a widget made in another way needs a layout of its
// own before it can serve as a slot.
QWidget* SideAdSlot(QWidget* parent)
{
    auto* slot = new QWidget(parent);
    // The slot takes its banner's size, none when the banner gets no ad.
    slot->setLayout(new QVBoxLayout);
    slot->layout()->setContentsMargins(0, 0, 0, 0);
    slot->hide();
    return slot;
}

void FillSideAds(std::initializer_list<QWidget*> places, AdUnitEnum unit)
{
    for (QWidget* slot : places) {
        // takeAt gives up the item without deleting anything, so the banner and its item are both
        // deleted here, the banner first because it is reached through the item. Index 0 is right
        // each time, as the remaining items move up, and an empty layout ends the loop with null.
        while (QLayoutItem* old = slot->layout()->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        // Asked once for each slot, since a widget can lie in only one place. Without a banner the
        // slot stays empty; the last one is already gone.
        if (Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, unit))
            slot->layout()->addWidget(ad);
    }
}

namespace {

// The author's picture and name side by side; a flat button when it opens
// the profile.
QWidget* Author(const SimpleUser& user, const OpenAuthor& openAuthor, QWidget* parent)
{
    QWidget* author = nullptr;
    if (openAuthor) {
        auto* link = new QPushButton(parent);
        link->setObjectName(QStringLiteral("authorLink"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setProperty("userId", user.id());
        // The id is copied into the handler, so the user record need not outlive the card, and the
        // connection ends with the button.
        QObject::connect(link, &QPushButton::clicked, link, [openAuthor, id = user.id()] { openAuthor(id); });
        author = link;
    } else {
        author = new QWidget(parent);
    }
    auto* line = new QHBoxLayout(author);
    line->setContentsMargins(2, 2, 6, 2);
    // The button sizes itself by its own text, which it has none of.
    line->setSizeConstraint(QLayout::SetMinimumSize);
    auto* picture = new ImageControl(author);
    picture->setObjectName(QStringLiteral("authorPicture"));
    picture->SetAnimated(false);
    picture->setFixedSize(24, 24);
    picture->SetStretch(Platform::Stretch::UniformToFill);
    // A user without a picture of their own gets the packaged one, which is
    // read as a placeholder: a loaded picture comes from the service.
    const QUrl own = user.PhotoUrl();
    // The prefix covers both http and https.
    if (own.scheme().startsWith(QLatin1String("http")))
        picture->SetUrl(own);
    else
        picture->SetPlaceholderImage(own.toString());
    line->addWidget(picture);
    auto* name = new QLabel(user.usernameShowXAml(), author);
    name->setObjectName(QStringLiteral("authorName"));
    name->setTextFormat(Qt::PlainText);
    line->addWidget(name);
    return author;
}

} // namespace

// The card is made without a parent, so whoever receives it must place or delete it. A null photo
// still gives a card, with an empty picture address and no caption.
QWidget* PhotoCard(const std::shared_ptr<Photo>& photo, const OpenAuthor& openAuthor)
{
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 4, 4, 4);
    auto* picture = new ImageControl(card);
    // Drawn through the card's scene, where a fading picture paints nothing.
    picture->SetAnimated(false);
    picture->SetStretch(Platform::Stretch::Uniform);
    picture->SetUrl(photo ? photo->urlR640x640x() : QString());
    column->addWidget(picture, 1);
    auto* caption = new QHBoxLayout;
    if (photo && photo->user())
        caption->addWidget(Author(*photo->user(), openAuthor, card));
    caption->addStretch();
    if (photo && photo->visisblePhotoWinPlace == Platform::Visibility::Visible && !photo->photWinPlace.isEmpty())
        caption->addWidget(new QLabel(photo->photWinPlace, card));
    column->addLayout(caption);
    return card;
}

// The contest must not be null, as its phase is read here. With the key "KeptContest" the phase
// lies under "KeptContest phase".
void KeepContest(QVariantMap& pageState, const QString& key, const QString& pipeName,
                 const std::shared_ptr<ContestData>& contest)
{
    CommunityPageSupport::KeepRecord(pageState, key, pipeName, contest);
    pageState.insert(key + QStringLiteral(" phase"), static_cast<int>(contest->ContestType));
}

std::shared_ptr<ContestData> TakeKeptContest(const QVariantMap& pageState, const QString& key)
{
    std::shared_ptr<ContestData> contest = CommunityPageSupport::TakeKeptRecord<ContestData>(pageState, key);
    // A record that comes back without its name counts as not kept.
    if (!contest || contest->name.isEmpty())
        return nullptr;
    const int phase = pageState.value(key + QStringLiteral(" phase")).toInt();
    // The number is compared with the three known phases instead of being cast. One that matches
    // none leaves the record's phase as it was.
    for (const ContestType type : {ContestType::voting, ContestType::accepting, ContestType::ended})
        if (phase == static_cast<int>(type))
            contest->ContestType = type;
    return contest;
}

} // namespace Quorbel::ContestPageParts
