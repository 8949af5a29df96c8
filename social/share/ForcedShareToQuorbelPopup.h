#pragma once

#include "core/pipes/Pipe.h"
#include "social/share/ShareBase.h"

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace Quorbel {
class ExploreDataItem;
namespace Platform {
class Frame;
class ImageView;
} // namespace Platform
} // namespace Quorbel

namespace Quorbel::Social {

// The full publish popup that follows the editor: a square preview, the
// description with hashtag chips and mention suggestions, the Reworkable,
// sticker and only-me boxes, and Publish. In its edit-details mode it changes
// a photo already published (description, visibility) and offers Save.
//
// The Reworkable box shows the description's choice: checking it adds the
// hashtag, clearing it takes the hashtag out. IsReworkable is the lock of a
// picture that must stay Reworkable (a remix); the box is then checked and
// cannot be cleared.
class ForcedShareToQuorbelPopup final : public ShareBase {
    Q_OBJECT

public:
    // The export popup, opened after a publish when IsExportPopupNeeded: the
    // picture, whether it shows an ad on close, and its done action. The
    // program installs the real one; without it nothing opens.
    using ExportOpener = std::function<void(const IO::WFile& picture, bool showAdOnClose, std::function<void()> done)>;
    static inline ExportOpener ShowExport;

    ForcedShareToQuorbelPopup();
    ForcedShareToQuorbelPopup(Platform::Frame* editorFrame, bool isExportPopupNeeded);

    // Opens the popup on the window to publish the picture. The editor asks
    // for the export popup afterwards; the export popup's own community
    // button does not.
    static ForcedShareToQuorbelPopup* ShowForPicture(const IO::WFile& picture, bool isSticker,
                                                     std::function<void()> doneAction, bool isExportPopupNeeded);
    // Opens the popup on the window in its edit-details mode for a photo the
    // signed-in user published. saved runs once the service took a change
    // (after photo's title and public flag were updated); a close without a
    // change, a refusal or a failure does not run it.
    static ForcedShareToQuorbelPopup* ShowEditDetails(std::shared_ptr<Photo> photo, std::function<void()> saved = {});

    // Whether a sticker's description makes it discoverable: its first "#"
    // is followed by something other than a space.
    static bool ContainsHashtag(const QString& text);
    // The preview frame's side for a popup of that size.
    static int PreviewSideIn(QSize popup);

    bool ShowAdOnExportClose = false;
    bool IsExportPopupNeeded = false;
    std::function<void()> EditorDoneAction;
    Platform::Frame* EditorFrame = nullptr;
    // Set by the boxes and the description; a save without changes only
    // closes the popup.
    bool ChangesAreMade = false;
    // Receives true after the details of PhotoItem were saved.
    const IO::Pipe<bool> PhotoDetailsChangedPipe{QStringLiteral("Photo Details Change Detection")};

    QPlainTextEdit* Desc() const override { return Desc1; }
    LoadingControl* ProgRing() const override { return ProgRing1; }
    QListWidget* UserItemsListView() const override { return UserItemsListView1; }
    QListWidget* TagItemsListView() const override { return nullptr; }
    TagsControl* TagsItemsControl() const override { return SuggestedTagsControl; }

    QCoro::Task<void> BtnPublicShare_Click();
    QCoro::Task<void> BtnSave_Click();
    QCoro::Task<void> ShareImage(bool isPrivate);
    void ChangeToStickerView();

    QLabel* TitleText;
    QFrame* ImgBorder;
    Platform::ImageView* UploadImg;
    QPlainTextEdit* Desc1;
    TagsControl* SuggestedTagsControl;
    QListWidget* UserItemsListView1;
    QCheckBox* CheckboxRWK;
    QCheckBox* CheckboxSticker;
    QCheckBox* CheckboxOnlyMe;
    QPushButton* BtnPublicShare;
    QPushButton* BtnSave;
    QPushButton* BackVector;
    LoadingControl* ProgRing1;

protected:
    void Desc_TextChanged() override;
    void PopupControl_VisibleBoundsChanged() override;

private:
    void ForcedShareToQuorbelPopup_Loaded();
    void PrepareFromPhoto();
    void PrepareFromPicture();
    void Current_SizeChanged();
    void CheckboxRWK_CheckChanged(bool checked);
    void CheckboxSticker_Checked(bool checked);
    void CheckboxOnlyMe_Checked(bool checked);
    void SuggestedTagsControl_HshtagItem_Selected(const std::shared_ptr<ExploreDataItem>& item);
    void EndPublishing();

    std::function<void()> m_saved;
    bool m_publishing = false;
    bool m_saving = false;
};

} // namespace Quorbel::Social
