#pragma once

#include "api/answers/UnsettledChange.h"
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/popups/PopupControl.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "navigation/sections/AfterShareActionType.h"
#include "social/browser/ThumbnailCache.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QPlainTextEdit;

namespace Quorbel {
class LoadingControl;
class TagItem;
class TagsControl;
}

namespace Quorbel::Social {

// The common ground of the popups that publish a picture to the community or
// change a photo already published: the description with its hashtag and
// mention suggestions, the privacy, Reworkable and sticker flags, and the
// upload with what follows a successful one.
//
// Whether a photo may be reworked by others travels only as the "#Reworkable"
// hashtag in the description (a public sticker also sends it as a tag), so the
// description is where the popups keep that choice.
class ShareBase : public PopupControl {
    Q_OBJECT

public:
    // What the text before the caret asks the suggestion lists for.
    struct Suggestion {
        enum class Kind { Keep, None, Tags, Users };
        Kind kind = Kind::None;
        QString query;
        bool operator==(const Suggestion&) const = default;
    };
    // The description after a suggestion was chosen, with its caret.
    struct Insertion {
        QString text;
        int caret = 0;
        bool operator==(const Insertion&) const = default;
    };

    // The profile tab's refresh request after a new upload; the home page
    // and the export popup read it.
    static inline const IO::Pipe<AfterShareActionType> UploadPhotoPipe{QStringLiteral("UploadPhotoPipe")};
    static inline const QString SharesCounterKey = QStringLiteral("sharesCounForAds");
    static inline const QString ReworkableHashtag = QStringLiteral("#Reworkable");

    // The default suggested tags (the downloaded settings' list); the
    // program installs it, none without.
    static inline std::function<QStringList()> DefaultTags;
    static constexpr int FollowingPageSize = 30;
    static constexpr int TagSearchPageSize = 60;

    static constexpr int LargestWidth = 500;

    ShareBase();

    // A publish popup's size in a window of that size: at most 500 wide; the
    // window's height up to 774, 750 in a taller window. The popups size
    // themselves; their openers set no size of their own.
    static QSize SizeIn(QSize window);
    // What the user is told when the picture cannot be read or scaled.
    static QString PictureUnreadableText();

    bool IsFromEditor = false;
    bool IsSticker = false;
    bool IsEditing = false;
    std::shared_ptr<Photo> PhotoItem;
    std::optional<IO::WFile> ImageFile;
    QString ImageFilePath;
    QString ImageOriginSource;
    // Receives true after a successful update of PhotoItem.
    const IO::Pipe<bool> EditDetailPipe{QStringLiteral("editDetailPipe")};

    // The picture must stay Reworkable: the toggle cannot be turned off.
    bool IsReworkable() const { return m_isReworkable; }
    void SetIsReworkable(bool value);
    bool IsPrivate() const { return m_isPrivate; }
    void SetIsPrivate(bool value);

    // Publishes ImageFile (or updates PhotoItem with IsEditing); true when the
    // service took it. On success the popup closes; on a failure it stays
    // open with its description and the user has been told. A new post whose
    // answer never came is looked for on the service at once: found, it
    // counts as published; else the next Upload asks again before it sends,
    // and sends only when the service does not have it.
    QCoro::Task<bool> Upload(bool isSticker, bool showSuccessMessage);
    // The last Upload's post was found on the service after its answer
    // never came (the user has been told so).
    bool FoundAfterCheck() const { return m_foundAfterCheck; }
    // A post whose answer never came, not yet found on the service.
    bool PostUnsettled() const { return m_unsettledPost.IsUnsettled(); }

    // Whether one of the text's hashtags is "reworkable", in any letter case.
    static bool IsDescContainsReworkable(const QString& text);
    // Which suggestions a caret at that position asks for.
    static Suggestion DetectSuggestion(const QString& text, int caret);
    // The text with the fragment from the last "#" or "@" before the caret
    // up to the caret replaced by value and a space; nothing when the text
    // before the caret holds neither.
    static std::optional<Insertion> InsertSuggestion(const QString& text, int caret, const QString& value);

    using UserList = Network::DataModel::NetworkDataModel<SimpleUser>;
    // The signed-in user's followings, offered after a typed "@"; made when
    // the popup is first shown and kept for its life.
    std::shared_ptr<UserList> FollowingModel;
    // The users found for the word after the "@" being typed.
    std::shared_ptr<UserList> SuggestedUsers;

    // The description box and its suggestion lists, provided by each popup.
    virtual QPlainTextEdit* Desc() const = 0;
    virtual LoadingControl* ProgRing() const = 0;
    virtual QListWidget* UserItemsListView() const = 0;
    virtual QListWidget* TagItemsListView() const = 0;
    // The hashtag chips of a popup that shows its tags that way in place of
    // the list; none by default.
    virtual TagsControl* TagsItemsControl() const { return nullptr; }

    void SetTagsVisibility(bool visible);
    // The downloaded settings' default tags for an empty query, else the
    // service's first page of tags for it; none hides the suggestions.
    void SearchForSuggestedTags(const QString& queryText);
    // Offers the followings for an empty query (nothing when signed out),
    // else the service's users for it; an empty answer hides the list.
    void SearchForSuggestedUsers(const QString& queryText);

signals:
    void PropertyChanged(const QString& propertyName);

protected:
    virtual void Desc_TextChanged();
    void Desc_LostFocus();
    // Runs Desc_LostFocus when the description box, which each popup has
    // this filter installed on, loses the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Inserts the chosen list entry's text into the description.
    void SuggestionChosen(const QString& value);
    // Counts a finished publish for the video ads.
    void ShowAdd();
    // The ring over the whole popup, with a text under it (none when empty).
    void ShowBusy(const QString& text);
    void HideBusy();

private:
    void ShareBase_Loaded();
    QCoro::Task<void> SearchTagsOnService(QString queryText, int search);
    void ShowTags(const QList<std::shared_ptr<TagItem>>& tags);
    // Hides the tags, also from a search still on its way.
    void HideTags();
    // Shows the users of the list in the mention suggestions (hidden while
    // it holds none), again whenever a page comes in, as long as it is the
    // list shown; none hides the suggestions.
    void ShowUsers(const std::shared_ptr<UserList>& users);
    void FillUsers();
    // Each suggested user's picture beside the name, as it comes in.
    void ShowUserPictures();

    // The file that is sent: the picture itself, or a scaled copy of it in a
    // temporary PNG when it is larger than the service takes.
    static QCoro::Task<IO::WFile> UploadableFile(IO::WFile picture);
    // What follows a publish the service took (or was found to hold).
    void Published();
    // Asks the service about the unsettled post and tells the user when it
    // was found (the post then counts as published) or could not be asked.
    QCoro::Task<UnsettledChange::Outcome> SettlePost();

    bool m_isReworkable = false;
    bool m_isPrivate = false;
    qint64 m_shareCounter = 1;
    std::shared_ptr<UserList> m_shownUsers;
    int m_tagSearch = 0;
    QMetaObject::Connection m_shownUsersLoaded;
    ThumbnailCache m_userPictures{[this] { ShowUserPictures(); }};
    UnsettledChange m_unsettledPost;
    bool m_foundAfterCheck = false;
};

} // namespace Quorbel::Social
