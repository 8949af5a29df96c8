/*
 * Shows a grid of stickers loaded from one address and sends a click down one of two paths, chosen
 * by isFromEditor. LoadState reads the navigation state once, builds the request and the list, and
 * hands that one list to the grid, the error control and the page's model. Outside the editor a
 * click opens the photo browser; inside it the sticker is written to StickerChosenPipe and the
 * page steps back. OnActivate of a sticker page lower in the stack then finds the pipe filled and
 * steps back too, so stacked pages unwind one by one towards the chooser.
 */
#include "social/search/StickerPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "controls/network/NetworkErrorControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/InPlacePress.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Quorbel {

namespace {

// The user travels as a plain map ({"id", "username"}) or as the record.
std::shared_ptr<SimpleUser> UserFrom(const QVariant& value)
{
    if (auto user = value.value<std::shared_ptr<SimpleUser>>())
        return user;
    // A null record lands here as well. A value that is no map gives an empty one, so the missing
    // id returns null and the user button stays hidden.
    const QVariantMap fields = value.toMap();
    if (fields.value(QStringLiteral("id")).toString().isEmpty())
        return nullptr;
    auto user = std::make_shared<SimpleUser>();
    user->set_id(fields.value(QStringLiteral("id")).toString());
    user->set_username(fields.value(QStringLiteral("username")).toString());
    return user;
}

} // namespace

const IO::Pipe<StickerPage::StickerChoice>& StickerPage::StickerChosenPipe()
{
    // One pipe for the whole program, made at the first call, so a sticker written by one page is
    // seen by the pages beneath it.
    static const IO::Pipe<StickerChoice> pipe(QStringLiteral("StickerChosenPipe"));
    return pipe;
}

double StickerPage::TileSize(double gridWidth)
{
    // Each column takes a tile and one gap, and one more gap is set aside first. For a width of
    // 600, 596 is available, 596 / 144 gives 4 columns, and each tile is (596 - 16) / 4 = 145. Two
    // columns start at 292, where a tile is exactly 140.
    const double available = gridWidth - Spacing;
    const int columns = static_cast<int>(std::trunc(available / (minItemSize + Spacing)));
    // A width of 290 still gives one column, with a tile of 282. The lower bound of 0 keeps a grid
    // narrower than its gaps from getting a negative size.
    if (columns <= 1)
        return std::max(0.0, available - Spacing);
    return (available - Spacing * columns) / columns;
}

StickerPage::StickerPage()
    : StickerView(new HashtagPhotoGrid(HashtagPhotoGrid::Kind::Recent)), UserButton(new QPushButton),
      StickersError(new NetworkErrorControl)
{
    setObjectName(PageType);
    StickerView->setObjectName(QStringLiteral("StickerView"));
    UserButton->setObjectName(QStringLiteral("UserButton"));
    ButtonDressCheck::KeepWords(*UserButton);
    StickersError->setObjectName(QStringLiteral("StickersError"));
    StickerView->setSpacing(static_cast<int>(Spacing / 2));
    UserButton->hide();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("MainGrid"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(UserButton, 0, Qt::AlignLeft);
    column->addWidget(StickersError);
    column->addWidget(StickerView, 1);
    setAutoFillBackground(true);
    SetPageContent(content);
    // Tiles are sized from the viewport, whose width leaves out a scroll bar beside it, so its
    // resizes are watched rather than the grid's.
    StickerView->viewport()->installEventFilter(this);
    connect(StickerView, &HashtagPhotoGrid::PhotoClicked, this, &StickerPage::Stickers_ItemClick);
    connect(UserButton, &QPushButton::clicked, this, &StickerPage::UserButton_Click);
}

// Photo is only declared in the header; the list of photos is destroyed here, where the full type
// is known.
StickerPage::~StickerPage() = default;

void StickerPage::RegisterPageType()
{
    // UserButton_Click passes this same name to Navigate when it stacks another page of this type.
    Platform::PageRegistry::Register<StickerPage>(PageType);
}

void StickerPage::LoadState(LoadStateEventArgs& e)
{
    // A later call changes nothing: the list already loaded, the user and the flags of the first
    // call are kept.
    if (stickersDataModel)
        return;
    const QVariantMap state = GetStateDictionary(e);
    contentUrl = state.value(QStringLiteral("ContentUrl")).toString();
    SetPageTitle(state.value(QStringLiteral("StickerPageTitle")).toString());
    // An absent or null value leaves the option unset. Stickers_ItemClick treats that as false,
    // while ShowWithUsername() still tells the two apart.
    if (const QVariant value = state.value(QStringLiteral("ShowWithUsername")); value.isValid() && !value.isNull())
        showWithUsername = value.toBool();
    isFromEditor = state.value(QStringLiteral("IsFromEditor")).toBool();
    userInfo = UserFrom(state.value(QStringLiteral("UserInfo")));
    if (userInfo) {
        UserButton->setText(userInfo->usernameShowXAml());
        UserButton->show();
    }

    auto request = std::make_shared<RequestController>(&QuorbelRequestUrlConstructor::GetSearchPhotosUrl,
                                                       RequestController::Type::Get);
    // The first page is the address itself; the list follows its paging.
    request->OnGoingUrl = QUrl(contentUrl);
    stickersDataModel = std::make_unique<StickerList>(std::move(request));
    stickersDataModel->States()->set_contentNoDataVisibilitydef(Platform::Visibility::Visible);
    StickerView->setModel(stickersDataModel.get());
    StickersError->set_Model(stickersDataModel.get());
    pageModel = new Network::DataModel::DataModelPageAdapter(*stickersDataModel);
    SetModel(pageModel);
}

void StickerPage::OnActivate()
{
    BasePage::OnActivate();
    // A sticker page stacked above this one picked a sticker for the editor:
    // unwind to the chooser, which reads the pipe. A page of the community
    // pages leaves the pipe to the editor and stays.
    // The step back waits for the activation to finish.
    if (isFromEditor && StickerChosenPipe().Any())
        QTimer::singleShot(0, this, [this] {
            // The frame is looked up when the timer fires, not when it is set. With the page as
            // its context, the step is dropped if the page is destroyed first.
            if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
                frame->GoBack();
        });
}

bool StickerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StickerView->viewport() && event->type() == QEvent::Resize) {
        itemSize = TileSize(StickerView->viewport()->width());
        StickerView->SetItemSize(itemSize);
    }
    // The resize is watched, not consumed: the viewport still has to handle it.
    return BasePage::eventFilter(watched, event);
}

void StickerPage::Stickers_ItemClick(const std::shared_ptr<Photo>& sticker)
{
    if (!sticker)
        return;
    if (!isFromEditor) {
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(stickersDataModel.get()), sticker);
        return;
    }
    const QString source = showWithUsername.value_or(false) ? QStringLiteral("friends_stickers_page")
                                                            : QStringLiteral("user_stickers_page");
    // Written before stepping back: the page beneath looks into the pipe when it is activated, and
    // an empty pipe would leave it standing.
    StickerChosenPipe().Write({sticker, source});
    if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
        frame->GoBack();
}

void StickerPage::UserButton_Click()
{
    if (!userInfo)
        return;
    Platform::Frame* const frame = get_PageFrame();
    if (!frame)
        return;
    if (!isFromEditor) {
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userInfo->id()}});
        return;
    }
    // Logged ahead of the address comparison, so a press that stays on this page is logged too.
    AnalyticsLogger::Instance().EditStickerCategoryChanged(QStringLiteral("user_stickers_page"), QString(), QString());
    const QUrl address = RequestController::CommunityAddress(&QuorbelRequestUrlConstructor::GetUserPublicStickersUrl,
                                                             {{QStringLiteral("id"), userInfo->id()}});
    // The maker's own stickers are what this page shows already: the same
    // page again over it would change nothing.
    if (QUrl(contentUrl) == address) {
        InPlacePress::Tell(*UserButton, QStringLiteral("the maker's stickers already shown"));
        return;
    }
    // The user goes over as a map, which UserFrom turns back into a record. ShowWithUsername is
    // left out, so a sticker picked there is reported under user_stickers_page.
    frame->Navigate(PageType,
                    QVariantMap{{QStringLiteral("ContentUrl"), address.toString()},
                                {QStringLiteral("StickerPageTitle"), AppResources::gen_stickers()},
                                {QStringLiteral("IsFromEditor"), true},
                                {QStringLiteral("UserInfo"),
                                 QVariantMap{{QStringLiteral("id"), userInfo->id()},
                                             {QStringLiteral("username"), userInfo->username()}}}});
}

} // namespace Quorbel
