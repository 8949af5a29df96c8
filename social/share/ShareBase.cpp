/*
 * Turns what is typed in a description box into tag or user suggestions, and carries a picture or
 * an edit to the service. Each text change is sorted by the "#" or "@" before the caret and steers
 * one of the two lists; a search number for tags and a replaceable connection for users keep late
 * answers from overwriting newer ones. Upload first settles an earlier post that got no answer,
 * then sends, and ends in Published, an error message or a check through SettlePost. The popup can
 * be destroyed while a request is on its way, so the member coroutines hold a QPointer and test it
 * after waiting, before they touch members.
 */
#include "social/share/ShareBase.h"

#include "api/answers/FailureText.h"
#include "api/uploads/PostedCheck.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "api/records/community/PhotoUploadResponse.h"
#include "api/uploads/PostsUnderWay.h"
#include "api/records/community/TagItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/text/TagsControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "platform/ui/ElementLifetime.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>

namespace Quorbel::Social {

Q_LOGGING_CATEGORY(QuorbelPublish, "quorbel.social.publish")

namespace {

// The picture could not be read or scaled for the upload.
class UnreadablePictureError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

QString ShareBase::PictureUnreadableText()
{
    return AppResources::share_picture_not_read();
}

QSize ShareBase::SizeIn(QSize window)
{
    // The height drops at the limit instead of being capped: a 1200 by 774 window gives 500 by
    // 774, one of 1200 by 775 gives 500 by 750.
    return {std::min(window.width(), LargestWidth), window.height() > 774 ? 750 : window.height()};
}

ShareBase::ShareBase()
{
    Platform::PerformOnceOnLoaded(this, [this] { ShareBase_Loaded(); });
    AnalyticsLogger::Instance().QuorbelSharePageOpen(false);
}

void ShareBase::ShareBase_Loaded()
{
    // A list that is already there is kept, so its loaded users stay and no second first page is
    // requested.
    if (FollowingModel)
        return;
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetFollowingsUrl,
                                                             RequestController::Type::Get);
    request->SetRequestProparties(RequestParameters{{QStringLiteral("id"), QStringLiteral("me")}});
    request->OffestKey = QStringLiteral("offset");
    request->PageSizeKey = QStringLiteral("limit");
    request->SetPageSize(FollowingPageSize);
    FollowingModel = std::make_shared<UserList>(std::move(request));
    // An offset-paged list loads when asked; no view asks a list widget's.
    FollowingModel->fetchMore({});
}

void ShareBase::SetIsReworkable(bool value)
{
    // Setting the same value again emits nothing, so a handler that writes the value back does not
    // start a loop. The member is stored before the signal, so a slot that reads it gets the new
    // value.
    if (m_isReworkable == value)
        return;
    m_isReworkable = value;
    emit PropertyChanged(QStringLiteral("IsReworkable"));
}

void ShareBase::SetIsPrivate(bool value)
{
    if (m_isPrivate == value)
        return;
    m_isPrivate = value;
    emit PropertyChanged(QStringLiteral("IsPrivate"));
}

// Compares whole hashtags, not fragments: "#Reworkable!" counts because "!" ends the word, while
// "#reworkables" does not because the capture takes the last "s" too.
bool ShareBase::IsDescContainsReworkable(const QString& text)
{
    // With Unicode properties, \w covers letters of every script, so an accented or non-Latin
    // letter straight after the word makes it a different, longer tag.
    static const QRegularExpression hashtag(QStringLiteral("#(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& match : hashtag.globalMatch(text.toLower()))
        if (match.captured(1) == QLatin1String("reworkable"))
            return true;
    return false;
}

namespace {

// The later of the last "#" and the last "@" before the caret; -1 with neither.
qsizetype LastMarker(const QString& before)
{
    return std::max(before.lastIndexOf(u'#'), before.lastIndexOf(u'@'));
}

} // namespace

// Looks only at the text left of the caret. In "hi #cat" a caret at 5 gives Tags with "c" and a
// caret at 7 gives Tags with "cat"; after a typed space the word is finished and the result is
// None.
ShareBase::Suggestion ShareBase::DetectSuggestion(const QString& text, int caret)
{
    using Kind = Suggestion::Kind;
    // An empty text also has its caret at 0, so this test must come before the next one: it gives
    // None, which closes the lists, where Keep would leave them open.
    if (text.isEmpty())
        return {Kind::None, {}};
    // Setting the whole text from code puts the caret at the start, so such a change arrives here
    // and leaves the lists as they are.
    if (caret <= 0)
        return {Kind::Keep, {}};
    // The text is not empty and the caret is at least 1 here, so there is a last character for
    // back() to read.
    const QString before = text.left(caret);
    const QChar last = before.back();
    // A marker with nothing after it gives an empty query, which the searches answer with the
    // default tags or the followings.
    if (last == u'#')
        return {Kind::Tags, {}};
    if (last == u'@')
        return {Kind::Users, {}};
    // The nearer marker decides: "#a@b" with the caret at its end asks for users matching "b".
    const qsizetype marker = LastMarker(before);
    if (marker < 0)
        return {Kind::None, {}};
    const QString word = before.mid(marker + 1);
    // Only a space ends a word: a line break or punctuation does not.
    if (word.contains(u' '))
        return {Kind::None, {}};
    return {before.at(marker) == u'#' ? Kind::Tags : Kind::Users, word};
}

// The marker is cut out together with the fragment, so value has to bring its own "#" or "@". With
// "hi #ca", the caret at 6 and the value "#cat", the text becomes "hi #cat " and the caret 8, just
// after the added space.
std::optional<ShareBase::Insertion> ShareBase::InsertSuggestion(const QString& text, int caret, const QString& value)
{
    // Keeps both cuts below inside the text, whatever caret is passed in.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    const qsizetype marker = LastMarker(text.left(caret));
    if (marker < 0)
        return std::nullopt;
    const QString head = text.left(marker) + value + u' ';
    return Insertion{head + text.mid(caret), static_cast<int>(head.size())};
}

// The list takes precedence when a popup has both a list and chips; with neither, nothing happens.
void ShareBase::SetTagsVisibility(bool visible)
{
    if (QListWidget* tags = TagItemsListView())
        tags->setVisible(visible);
    else if (TagsControl* chips = TagsItemsControl())
        chips->setVisible(visible);
}

void ShareBase::SearchForSuggestedTags(const QString& queryText)
{
    // A newer search makes the answer of any earlier one moot.
    ++m_tagSearch;
    if (!queryText.isEmpty()) {
        FireAndForget(SearchTagsOnService(queryText, m_tagSearch));
        return;
    }
    QList<std::shared_ptr<TagItem>> tags;
    // Calling an empty std::function throws, so it is tested first. Without default tags the list
    // stays empty and ShowTags hides the suggestions.
    if (DefaultTags)
        for (const QString& tag : DefaultTags()) {
            auto item = std::make_shared<TagItem>();
            item->tag = tag;
            tags << item;
        }
    ShowTags(tags);
}

// queryText is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle once it is suspended. search is the number this request was started
// under.
QCoro::Task<void> ShareBase::SearchTagsOnService(QString queryText, int search)
{
    const QPointer<ShareBase> self(this);
    QList<std::shared_ptr<TagItem>> found;
    try {
        PagingRequestController request(&QuorbelRequestUrlConstructor::GetSearchTagsUrl,
                                        RequestController::Type::Get);
        request.SetGetParam(RequestParameters{{QStringLiteral("tag"), queryText}});
        request.OffestKey = QStringLiteral("offset");
        request.PageSizeKey = QStringLiteral("limit");
        request.SetPageSize(TagSearchPageSize);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        // An answer with an error leaves found empty, so it ends like a search without hits and
        // hides the suggestions.
        const ResponceHandlerArray<TagItem> handler(answer);
        if (!handler.Error())
            found = handler.Response();
    } catch (const std::exception& error) {
        // Suggestions are only a help while typing, so a failed search is logged and the user sees
        // no message.
        qCInfo(QuorbelPublish) << "no tag suggestions:" << error.what();
    }
    // If "#ca" starts search 1 and "#cat" search 2, a late answer to search 1 finds m_tagSearch at
    // 2 and is dropped. The popup is tested first because the number is one of its members.
    if (self && search == m_tagSearch)
        ShowTags(found);
}

void ShareBase::HideTags()
{
    // Raising the number makes the check in SearchTagsOnService fail for a pending answer, which
    // would otherwise open the list again.
    ++m_tagSearch;
    SetTagsVisibility(false);
}

void ShareBase::ShowTags(const QList<std::shared_ptr<TagItem>>& tags)
{
    if (QListWidget* list = TagItemsListView()) {
        // The rows of the previous answer go first, since each answer replaces the suggestions and
        // does not add to them.
        list->clear();
        for (const std::shared_ptr<TagItem>& tag : tags)
            if (tag)
                list->addItem(tag->tagShowXaml());
    } else if (TagsControl* chips = TagsItemsControl()) {
        chips->set_TagsList(tags);
    } else {
        return;
    }
    SetTagsVisibility(!tags.isEmpty());
}

void ShareBase::SearchForSuggestedUsers(const QString& queryText)
{
    if (queryText.isEmpty()) {
        const IUserSession* session = IUserSession::Current();
        // FollowingModel is null until ShareBase_Loaded has run, so an "@" before that shows no
        // list. The session is read on each call, so signing in or out while the popup is open
        // takes effect.
        if (session && session->SignedInUser() && FollowingModel)
            ShowUsers(FollowingModel);
        else
            ShowUsers(nullptr);
        return;
    }
    auto request = std::make_shared<RequestController>(&QuorbelRequestUrlConstructor::GetSearchUserUrl,
                                                       RequestController::Type::Get);
    request->SetGetParam(RequestParameters{{QStringLiteral("q"), queryText}});
    // Each query gets a list of its own, and ShowUsers below moves the connection over to it.
    SuggestedUsers = std::make_shared<UserList>(std::move(request));
    ShowUsers(SuggestedUsers);
}

void ShareBase::ShowUsers(const std::shared_ptr<UserList>& users)
{
    // The old list is disconnected before the new one is stored; otherwise a page arriving for an
    // earlier word would still trigger a refill. Before the first call the connection is empty,
    // and disconnecting it does nothing.
    disconnect(m_shownUsersLoaded);
    m_shownUsers = users;
    if (users)
        m_shownUsersLoaded = connect(users.get(), &UserList::ItemsLoaded, this,
                                     [this] { FillUsers(); });
    // Fills at once as well, because a list such as the followings may already hold users and not
    // signal again.
    FillUsers();
}

void ShareBase::FillUsers()
{
    QListWidget* list = UserItemsListView();
    if (!list)
        return;
    list->clear();
    if (!m_shownUsers) {
        list->setVisible(false);
        return;
    }
    // ShowUserPictures finds its rows by counting, so both loops have to skip the same users.
    // Adding another filter here alone would put pictures beside the wrong names.
    for (const std::shared_ptr<SimpleUser>& user : m_shownUsers->Items())
        if (user)
            list->addItem(user->usernameShowXAml());
    ShowUserPictures();
    // A list still loading shows once its first page is in.
    list->setVisible(list->count() > 0);
}

// Runs after each fill and again from the callback of m_userPictures. It only sets icons on
// existing rows, so the selection and scroll position survive a picture coming in.
void ShareBase::ShowUserPictures()
{
    QListWidget* list = UserItemsListView();
    if (!list || !m_shownUsers)
        return;
    // The size is set before the loop because the pictures are requested in the list's icon size.
    if (list->iconSize() != QSize(32, 32))
        list->setIconSize(QSize(32, 32));
    // The rows were filled from the users that are not null, in order.
    int row = 0;
    for (const std::shared_ptr<SimpleUser>& user : m_shownUsers->Items()) {
        if (!user)
            continue;
        // The model can hold more users than there are rows when a picture arrives before the
        // refill. item() gives null past the last row, so the loop stops here.
        if (row >= list->count())
            return;
        // A null picture leaves the row without an icon for now.
        if (const QPixmap picture = m_userPictures.Get(user->PhotoUrl().toString(), list->iconSize());
            !picture.isNull())
            list->item(row)->setIcon(QIcon(picture));
        ++row;
    }
}

// Closes one kind of suggestion before opening the other, so tags and users do not compete for the
// same caret. Keep returns before either list is touched.
void ShareBase::Desc_TextChanged()
{
    QPlainTextEdit* desc = Desc();
    if (!desc)
        return;
    using Kind = Suggestion::Kind;
    const Suggestion wanted = DetectSuggestion(desc->toPlainText(), desc->textCursor().position());
    if (wanted.kind == Kind::Keep)
        return;
    if (wanted.kind == Kind::Users) {
        HideTags();
        SearchForSuggestedUsers(wanted.query);
        return;
    }
    ShowUsers(nullptr);
    if (wanted.kind == Kind::Tags)
        SearchForSuggestedTags(wanted.query);
    else
        HideTags();
}

// Closes the suggestions before it changes the text. The caret is at the start while textChanged
// runs, so DetectSuggestion answers Keep and the inserted word does not start a new search.
void ShareBase::SuggestionChosen(const QString& value)
{
    QPlainTextEdit* desc = Desc();
    // The suggestion as the user would have typed it, without the marks that
    // keep its direction on the list.
    const auto inserted = InsertSuggestion(desc->toPlainText(), desc->textCursor().position(),
                                           TextDirection::WithoutIsolates(value));
    if (!inserted)
        return;
    if (QListWidget* users = UserItemsListView())
        users->setVisible(false);
    HideTags();
    desc->setPlainText(inserted->text);
    // Replacing the text has moved the caret to the start, so it is put back behind the inserted
    // word and its space, where typing goes on.
    QTextCursor cursor = desc->textCursor();
    cursor.setPosition(inserted->caret);
    desc->setTextCursor(cursor);
    // Clicking the list can take the focus from the description, so it is given back.
    desc->setFocus(Qt::OtherFocusReason);
    SetTagsVisibility(false);
}

void ShareBase::Desc_LostFocus()
{
    QPlainTextEdit* desc = Desc();
    // Only a picture that must stay Reworkable gets the hashtag put back here, and only when it is
    // missing, so leaving the box repeatedly does not add it twice.
    if (IsSticker || !IsReworkable() || IsDescContainsReworkable(desc->toPlainText()))
        return;
    // The space at the end closes the hashtag for DetectSuggestion, so a caret placed after it
    // asks for no tags.
    desc->setPlainText(desc->toPlainText() + u' ' + ReworkableHashtag + u' ');
    ShowMessage::ShowPopup(AppResources::upload_reworkable_edition_description());
    SetTagsVisibility(false);
}

bool ShareBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Desc() && event->type() == QEvent::FocusOut)
        Desc_LostFocus();
    // The ring is placed by hand and not by a layout, so it has to follow each resize of the
    // widget it covers.
    if (event->type() == QEvent::Resize && watched == ProgRing()->parentWidget())
        ProgRing()->setGeometry(ProgRing()->parentWidget()->rect());
    // Neither case consumes the event: the box still handles its loss of focus and the parent its
    // resize.
    return PopupControl::eventFilter(watched, event);
}

// Without a stored count the member's 1 becomes 2, is saved, and no ad is asked for. The next
// publish reads 2, saves 3 and passes 3 on; if that call returns false, 2 is stored again.
void ShareBase::ShowAdd()
{
    qint64 stored = 0;
    const bool counted = LocalStorageManager::TryGetValue(SharesCounterKey, stored);
    if (counted)
        m_shareCounter = stored;
    ++m_shareCounter;
    LocalStorageManager::SetValue(SharesCounterKey, SettingValue{m_shareCounter});
    if (!counted)
        return;
    if (AdvertisingManager::Instance().ShowVideoAd(AdsEnum::quorbel_share, m_shareCounter) == false) {
        // An ad was due but none was ready: the next publish tries again.
        --m_shareCounter;
        LocalStorageManager::SetValue(SharesCounterKey, SettingValue{m_shareCounter});
    }
}

QCoro::Task<IO::WFile> ShareBase::UploadableFile(IO::WFile picture)
{
    QImageReader reader(picture.FileFullPath());
    const QSize size = reader.size();
    // The size is also invalid when the file is missing or cannot be opened, so those cases end
    // here too, before anything is sent.
    if (!size.isValid())
        throw UnreadablePictureError("the picture cannot be decoded");
    if (QuorbelConst::IsLowerOrEqualThenMaxSize(size.width(), size.height()))
        co_return picture;
    // The user's file stays as it is: the scaled copy is what travels.
    IO::WFile scaled = IO::TempStream::GenerateTempFile();
    // The sources and the sticker flag are not part of the pixels, so the scaled copy has to be
    // given them separately.
    scaled.OriginSources = picture.OriginSources;
    scaled.IsSticker = picture.IsSticker;
    try {
        auto scaling = Imaging::BitmapBin::CopyResizedImage(picture, scaled, QuorbelConst::ImageMaxSize(QSizeF(size), false));
        co_await scaling;
    } catch (const std::exception& error) {
        // The error changes its type so that Upload reports an unreadable picture and does not
        // treat it as a failed request.
        throw UnreadablePictureError(error.what());
    }
    co_return scaled;
}

void ShareBase::ShowBusy(const QString& text)
{
    LoadingControl* const ring = ProgRing();
    // Over the whole popup, not in a row of its own: the ring dims what it
    // covers and takes its input, which a slot in the layout squeezed to
    // nothing at a common window size.
    if (QWidget* const area = ring->parentWidget()) {
        // Installing the same filter again does not make it run twice, so repeated calls are fine.
        area->installEventFilter(this);
        // The filter reacts only to later resizes, so the first size is set here.
        ring->setGeometry(area->rect());
    }
    ring->SetText(text);
    ring->raise();
    ring->SetIsVisible(true);
}

void ShareBase::HideBusy() { ProgRing()->SetIsVisible(false); }

// Members are still read after Close, so the popup has to outlive that call. An update writes only
// to its own pipe and leaves the user's counts alone, while a new post raises one count by 1 and
// asks the profile to refresh.
void ShareBase::Published()
{
    Close();
    if (!IsEditing) {
        const IUserSession* session = IUserSession::Current();
        if (const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr) {
            if (IsSticker)
                user->set_Stickers_public_count(user->Stickers_public_count() + 1);
            else
                user->set_Photos_count(user->Photos_count() + 1);
        }
        UploadPhotoPipe.Write(IsPrivate() ? AfterShareActionType::UpdateProfilePrivatePhotos
                                          : AfterShareActionType::UpdateProfilePhotos);
    } else {
        EditDetailPipe.Write(true);
    }
    // Edits count towards the video ads just as new posts do.
    ShowAdd();
}

// Handles Made and Unknown completely, messages included, so Upload must not report them again.
// Send is returned without a message, because it means "go on" before a new post and "not posted"
// after a lost answer.
QCoro::Task<UnsettledChange::Outcome> ShareBase::SettlePost()
{
    const QPointer<ShareBase> self(this);
    ShowBusy(AppResources::share_checking_post());
    auto settling = m_unsettledPost.Settle();
    const UnsettledChange::Outcome outcome = co_await settling;
    if (!self)
        co_return outcome;
    HideBusy();
    switch (outcome) {
    case UnsettledChange::Outcome::Made:
        m_foundAfterCheck = true;
        ShowMessage::ShowPopup(AppResources::upload_posted_after_check());
        // Published runs here, so a caller that gets Made returns without calling it.
        Published();
        break;
    case UnsettledChange::Outcome::Unknown:
        ShowMessage::ShowErrorMessage(AppResources::change_check_failed());
        break;
    case UnsettledChange::Outcome::Send:
        break;
    }
    co_return outcome;
}

// Returns true only after Published has run, here or in SettlePost. isSticker picks the address
// and the fields while Published counts by the IsSticker member, so callers have to keep the two
// in step.
QCoro::Task<bool> ShareBase::Upload(bool isSticker, bool showSuccessMessage)
{
    const QPointer<ShareBase> self(this);
    // Cleared on each attempt, so that FoundAfterCheck speaks only of the latest one.
    m_foundAfterCheck = false;
    // A post whose answer never came goes out again only when the service
    // does not have it.
    if (!IsEditing && m_unsettledPost.IsUnsettled()) {
        auto settling = SettlePost();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (!self)
            co_return false;
        if (outcome == UnsettledChange::Outcome::Made)
            co_return true;
        if (outcome == UnsettledChange::Outcome::Unknown)
            co_return false;
    }
    // A coroutine cannot co_await inside a catch handler, so the exception is kept here and the
    // check with the service runs after the try block.
    std::exception_ptr failure;
    // Filled just before the request goes out. An empty UserId further down therefore means that
    // the failure came earlier or that nobody was signed in.
    PostedCheck::Sent sent;
    try {
        // One stamp serves both the file name and the timestamp field, so the two agree within a
        // post.
        const QString stamp = QString::number(QuorbelRequestUrlConstructor::TimeStamp());
        const QString fileName = stamp + QStringLiteral("_uploadimage.png");
        RequestParameters fields{{QStringLiteral("title"), Desc()->toPlainText()},
                                 {QStringLiteral("desc"), QStringLiteral("")},
                                 {QStringLiteral("is_public"), IsPrivate() ? QStringLiteral("0") : QStringLiteral("1")},
                                 {QStringLiteral("timestamp"), stamp},
                                 {QStringLiteral("type"), isSticker ? QStringLiteral("sticker") : QStringLiteral("photo")}};
        if (ImageFile && !ImageFile->OriginSources.isEmpty()) {
            QString sources = ImageFile->OriginSources;
            // Only one trailing comma is cut: "a,b," is sent as "a,b".
            if (sources.endsWith(u','))
                sources.chop(1);
            fields.Set(QStringLiteral("sources"), sources);
        }
        if (isSticker && !IsPrivate())
            fields.Set(QStringLiteral("tags"), QStringLiteral("reworkable"));

        ShowBusy(AppResources::share_posting());
        using Url = QuorbelRequestUrlConstructor;
        std::unique_ptr<RequestController> request;
        if (IsEditing) {
            if (!PhotoItem)
                throw std::runtime_error("no published photo to update");
            request = std::make_unique<RequestController>(isSticker ? &Url::GetUpdateStickerUrl : &Url::GetUpdatePhotoUrl,
                                                          RequestController::Type::Post);
            // The photo to change is named in the address parameters, while its new description
            // and privacy travel in the posted fields.
            request->SetGetParam(RequestParameters{{QStringLiteral("id"), PhotoItem->id()}});
        } else {
            if (!ImageFile)
                throw std::runtime_error("no picture to publish");
            auto preparing = UploadableFile(*ImageFile);
            const IO::WFile file = co_await preparing;
            // Scaling may have taken a while, and the lines below use members again.
            if (!self)
                co_return false;
            request = std::make_unique<RequestController>(
                isSticker ? &Url::GetUploadStickerToQuorbelUrl : &Url::GetUploadImageToQuorbelUrl,
                RequestController::Type::Post);
            request->FileProperty = BaseRequestController::FileTable{{file, fileName}};
        }
        // The caption is read before the fields are moved into the request, which leaves them
        // unusable here.
        const QString caption = fields.Value(QStringLiteral("title"));
        const QString kind = isSticker ? QStringLiteral("sticker") : QStringLiteral("photo");
        const IUserSession* const session = IUserSession::Current();
        const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
        // The time is taken after any scaling, close to the sending itself. This record is what
        // PostedCheck later uses to look for the post.
        sent = {caption, kind, QDateTime::currentDateTimeUtc(), user ? user->id() : QString()};
        request->PostParam = std::move(fields);
        HttpAnswer answer;
        if (IsEditing) {
            auto sending = request->DoRequestAsync();
            answer = co_await sending;
        } else {
            // A run that ends before the answer leaves a record of the post,
            // which the next start reports.
            auto sending = PostsUnderWay::Send(*request, caption, kind);
            answer = co_await sending;
        }
        if (!self)
            co_return false;
        HideBusy();
        const ResponceHandler<PhotoUploadResponse> handler(answer);
        // The service did answer, so the outcome is known: the refusal is shown and no check for a
        // lost post follows.
        if (handler.Error() || !handler.Result()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
            co_return false;
        }
        const PhotoUploadResponse& result = *handler.Result();
        const QString message = result.message();
        if (!message.isEmpty() && message.contains(u'#')) {
            // Only the first hashtag is logged: "Joined #summer and #sun" reports "#summer". The
            // message itself is shown even when showSuccessMessage is false.
            for (const QString& word : message.split(u' ')) {
                if (word.startsWith(u'#')) {
                    AnalyticsLogger::Instance().ContestSubmit(word, true);
                    break;
                }
            }
            ShowMessage::ShowPopup(message);
        } else if (showSuccessMessage) {
            ShowMessage::ShowPopup(AppResources::gen_success());
        }
        AnalyticsLogger::Instance().UploadPhoto(IsFromEditor ? QStringLiteral("editor") : QStringLiteral("other"),
                                                result.photoIDToLong(), IsReworkable(), QStringLiteral("png"),
                                                IsPrivate(), isSticker);
        // An empty id or url in the answer leaves the photo's present value in place. This comes
        // before Published, so whoever reads EditDetailPipe finds the photo already updated.
        if (IsEditing && PhotoItem && result.response) {
            if (!result.response->id.isEmpty())
                PhotoItem->set_mainId(result.response->id);
            if (!result.response->url.isEmpty())
                PhotoItem->set_mainUrl(QUrl(result.response->url));
        }
        Published();
        co_return true;
    } catch (const UnreadablePictureError& error) {
        // This type derives from std::runtime_error, so its handler has to stand before the
        // general one, which would otherwise catch it.
        qCWarning(QuorbelPublish) << "the picture to publish cannot be used:" << error.what();
        if (self) {
            HideBusy();
            ShowMessage::ShowErrorMessage(PictureUnreadableText());
        }
        co_return false;
    } catch (const std::exception& error) {
        qCWarning(QuorbelPublish) << "publishing failed:" << error.what();
        failure = std::current_exception();
    }
    // Only the general handler leads here; all other ways through the try block have returned.
    if (!self)
        co_return false;
    HideBusy();
    // The check is for new posts alone, and only when the request went out, its answer was lost
    // and there is a user to look under. Any other failure is final and is reported at once.
    if (IsEditing || !FailureText::AnswerLost(failure) || sent.UserId.isEmpty()) {
        ShowMessage::ShowErrorMessage(IsEditing ? FailureText::Of(failure) : FailureText::OfUpload(failure));
        co_return false;
    }
    // A new post that went out whole and got no answer may be on the
    // service: the service is asked before Share is offered again, and a
    // later Share asks again while it cannot be.
    qCInfo(QuorbelPublish) << "no answer to the post; asking the service whether it arrived";
    // sent is captured by value because the check can run again from a later Upload, long after
    // this coroutine and its locals are gone.
    m_unsettledPost.Left([sent]() { return PostedCheck::Ask(sent); });
    auto settling = SettlePost();
    const UnsettledChange::Outcome outcome = co_await settling;
    if (!self)
        co_return false;
    if (outcome == UnsettledChange::Outcome::Made)
        co_return true;
    // Unknown has already been reported by SettlePost, so only the confirmed absence of the post
    // still needs a message.
    if (outcome == UnsettledChange::Outcome::Send)
        ShowMessage::ShowErrorMessage(AppResources::upload_not_posted_after_check());
    co_return false;
}

} // namespace Quorbel::Social
