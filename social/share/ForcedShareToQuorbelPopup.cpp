/*
 * Shares a picture or edits the details of a posted photo, in one popup with two entry points.
 * ShowForPicture and ShowEditDetails fill the fields and then show the popup; once loaded, it
 * prepares itself from the picture or the photo. The caption and the reworkable box are kept in
 * step by their change handlers, each of which can trigger the other. Publishing runs through
 * sign-in, the caption checks and ShareImage, saving through BtnSave_Click, and both end in
 * Upload. That call suspends, so the popup is checked for being alive before its members are
 * touched again.
 */
#include "social/share/ForcedShareToQuorbelPopup.h"

#include "api/answers/FailureText.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/signin/ISignInGate.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/text/TagsControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/ImageView.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "shell/runtime/ImageSourceExt.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Quorbel::Social {

namespace {

// What the popup's height keeps for everything but the preview.
constexpr int RoomBesideThePreview = 333;

QCheckBox* Box(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QString PicturePlaceholder()
{
    // Backslashes are dropped from the resource text, so one written as an escape does not appear
    // in the empty caption.
    return AppResources::share_say_something_with().remove(u'\\');
}

} // namespace

ForcedShareToQuorbelPopup::ForcedShareToQuorbelPopup()
    : TitleText(new QLabel(AppResources::gen_share(), Content()))
    , ImgBorder(new QFrame(Content()))
    , UploadImg(new Platform::ImageView(ImgBorder))
    , Desc1(new QPlainTextEdit(Content()))
    , SuggestedTagsControl(new TagsControl(Content()))
    , UserItemsListView1(new QListWidget(Content()))
    , CheckboxRWK(Box(AppResources::gen_reworkable(), QStringLiteral("CheckboxRWK"), Content()))
    , CheckboxSticker(Box(AppResources::gen_sticker(), QStringLiteral("CheckboxSticker"), Content()))
    , CheckboxOnlyMe(Box(AppResources::share_upload_only_me(), QStringLiteral("CheckboxOnlyMe"), Content()))
    , BtnPublicShare(new QPushButton(AppResources::gen_share(), Content()))
    , BtnSave(new QPushButton(AppResources::gen_save(), Content()))
    , BackVector(new QPushButton(QStringLiteral("←"), Content()))
    , ProgRing1(new LoadingControl(Content()))
{
    setObjectName(QStringLiteral("ForcedShareToQuorbelPopup"));
    Content()->setStyleSheet(QStringLiteral(
        "background: #1c1c22; color: white;"
        "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #9a9aa6; border-radius: 2px; }"
        "QCheckBox::indicator:checked { background: #00A3FF; border-color: #00A3FF; }"
        "QCheckBox::indicator:disabled { border-color: #55555e; }"
        "QCheckBox::indicator:checked:disabled { background: #2f6f93; }"));
    TitleText->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    ImgBorder->setObjectName(QStringLiteral("ImgBorder"));
    ImgBorder->setStyleSheet(QStringLiteral("background: #101014;"));
    auto* frameLayout = new QVBoxLayout(ImgBorder);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(UploadImg);
    UploadImg->setObjectName(QStringLiteral("UploadImg"));
    Desc1->setObjectName(QStringLiteral("Desc1"));
    Desc1->setPlaceholderText(PicturePlaceholder());
    Desc1->setMinimumHeight(70);
    // Tab leaves the caption, as it leaves every field: a caption has no use
    // for a tab character, and a keyboard user could not reach what follows.
    Desc1->setTabChangesFocus(true);
    Desc1->installEventFilter(this);
    SuggestedTagsControl->setObjectName(QStringLiteral("SuggestedTagsControl"));
    SuggestedTagsControl->hide();
    UserItemsListView1->setObjectName(QStringLiteral("UserItemsListView1"));
    UserItemsListView1->setMaximumHeight(120);
    UserItemsListView1->hide();
    BtnPublicShare->setObjectName(QStringLiteral("BtnPublicShare"));
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    ThemeIcon::Dress(*BtnPublicShare, QStringLiteral("document-share"));
    ThemeIcon::Dress(*BtnSave, QStringLiteral("document-save"));
    for (QPushButton* button : {BtnPublicShare, BtnSave})
        button->setMinimumHeight(40);
    // The popup starts out ready to share; PrepareFromPhoto swaps the two buttons when a posted
    // photo is edited.
    BtnSave->hide();
    BackVector->setObjectName(QStringLiteral("BackVector"));
    BackVector->setFlat(true);
    ThemeIcon::DressSign(*BackVector, QStringLiteral("go-previous"), AppResources::gen_back());
    ProgRing1->setObjectName(QStringLiteral("ProgRing1"));

    auto* header = new QHBoxLayout;
    header->addWidget(BackVector);
    header->addWidget(TitleText, 1);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {CheckboxRWK, CheckboxSticker, CheckboxOnlyMe})
        boxes->addWidget(box);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnPublicShare);
    buttons->addWidget(BtnSave);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(header);
    layout->addWidget(ImgBorder, 0, Qt::AlignHCenter);
    layout->addWidget(Desc1, 1);
    layout->addWidget(SuggestedTagsControl);
    layout->addWidget(UserItemsListView1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    ShowBusy(QString());

    // The preparation waits until the popup is loaded, because the entry points set the picture,
    // the photo and the flags after this constructor has run. By then the handlers below are
    // connected, so what it writes runs through them as a user's change would.
    Platform::PerformOnceOnLoaded(this, [this] { ForcedShareToQuorbelPopup_Loaded(); });
    // Connected once: a chosen suggestion's own write is handled like typing.
    connect(Desc1, &QPlainTextEdit::textChanged, this, &ForcedShareToQuorbelPopup::Desc_TextChanged);
    connect(CheckboxRWK, &QCheckBox::toggled, this, &ForcedShareToQuorbelPopup::CheckboxRWK_CheckChanged);
    connect(CheckboxSticker, &QCheckBox::toggled, this, &ForcedShareToQuorbelPopup::CheckboxSticker_Checked);
    connect(CheckboxOnlyMe, &QCheckBox::toggled, this, &ForcedShareToQuorbelPopup::CheckboxOnlyMe_Checked);
    connect(SuggestedTagsControl, &TagsControl::HshtagItem_Selected, this,
            [this](QObject*, const std::shared_ptr<ExploreDataItem>& item) {
                SuggestedTagsControl_HshtagItem_Selected(item);
            });
    connect(UserItemsListView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SuggestionChosen(item->text()); });
    connect(BtnPublicShare, &QPushButton::clicked, this, [this] { FireAndForget(BtnPublicShare_Click()); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { FireAndForget(BtnSave_Click()); });
    connect(BackVector, &QPushButton::clicked, this, [this] { Close(); });
}

ForcedShareToQuorbelPopup::ForcedShareToQuorbelPopup(Platform::Frame* editorFrame, bool isExportPopupNeeded)
    : ForcedShareToQuorbelPopup()
{
    EditorFrame = editorFrame;
    IsExportPopupNeeded = isExportPopupNeeded;
}

ForcedShareToQuorbelPopup* ForcedShareToQuorbelPopup::ShowForPicture(const IO::WFile& picture, bool isSticker,
                                                                     std::function<void()> doneAction,
                                                                     bool isExportPopupNeeded)
{
    // ForcedShareToQuorbelPopup_Loaded reads these fields, so they are set before ShowOnRoot.
    auto* popup = new ForcedShareToQuorbelPopup(nullptr, isExportPopupNeeded);
    popup->IsFromEditor = isExportPopupNeeded;
    popup->ImageFile = picture;
    popup->IsSticker = isSticker;
    popup->EditorDoneAction = std::move(doneAction);
    popup->ShowAdOnExportClose = true;
    popup->ShowOnRoot();
    return popup;
}

ForcedShareToQuorbelPopup* ForcedShareToQuorbelPopup::ShowEditDetails(std::shared_ptr<Photo> photo,
                                                                      std::function<void()> saved)
{
    auto* popup = new ForcedShareToQuorbelPopup(nullptr, true);
    popup->IsEditing = true;
    // Read before the photo is moved into PhotoItem on the next line; a null photo counts as no
    // sticker.
    popup->IsSticker = photo && photo->IsSticker();
    popup->PhotoItem = std::move(photo);
    popup->m_saved = std::move(saved);
    popup->ShowOnRoot();
    return popup;
}

bool ForcedShareToQuorbelPopup::ContainsHashtag(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    // Judges by the first # alone, which must be followed by something other than a space: "cat
    // #cute" passes, "cat #" and "# cute" do not.
    const qsizetype sign = text.indexOf(u'#');
    return sign >= 0 && sign + 1 < text.size() && text.at(sign + 1) != u' ';
}

int ForcedShareToQuorbelPopup::PreviewSideIn(QSize popup)
{
    // The preview is a square that takes the height left over, but no more than the width inside
    // the layout's side margins of 12 each. A popup of 400 by 700 gives 367; one of 360 by 800
    // would give 467 and is held to 336. The inner max keeps the upper bound from falling below 0,
    // which std::clamp does not allow.
    return std::clamp(popup.height() - RoomBesideThePreview, 0, std::max(0, popup.width() - 24));
}

void ForcedShareToQuorbelPopup::PopupControl_VisibleBoundsChanged()
{
    Current_SizeChanged();
    ShareBase::PopupControl_VisibleBoundsChanged();
}

void ForcedShareToQuorbelPopup::Current_SizeChanged()
{
    // The preview's side comes from the popup's new size, so that size is worked out first.
    const QSize popup = SizeIn(size());
    SetPopupSize(popup);
    const int side = PreviewSideIn(popup);
    ImgBorder->setFixedSize(side, side);
}

void ForcedShareToQuorbelPopup::ForcedShareToQuorbelPopup_Loaded()
{
    // Which source is used decides the rest: a posted photo brings its title, privacy and remix
    // state, a picture file only its origins.
    if (IsEditing && PhotoItem)
        PrepareFromPhoto();
    else
        PrepareFromPicture();
    if (IsReworkable())
        CheckboxRWK->setChecked(true);
    ProgRing1->SetIsVisible(false);
    // IsSticker is set already; ticking the box runs CheckboxSticker_Checked, which switches the
    // title, the placeholder and the reworkable box to the sticker view.
    if (IsSticker)
        CheckboxSticker->setChecked(true);
    // What the preparation wrote is the photo as it stands, not a change.
    ChangesAreMade = false;
}

void ForcedShareToQuorbelPopup::PrepareFromPhoto()
{
    if (!PhotoItem->url().isEmpty())
        FireAndForget(ImageSourceExt::SetSourceAsync(UploadImg, PhotoItem->url().toString(), {}, false));
    BtnSave->show();
    BtnPublicShare->hide();
    // Offered while the photo is not public; a photo already public gets no way back to private
    // here. Anything but true counts as not public, here and where the box is set below.
    CheckboxOnlyMe->setVisible(PhotoItem->IsPublic() != true);
    CheckboxSticker->setVisible(PhotoItem->IsSticker());
    CheckboxRWK->setEnabled(PhotoItem->IsReworkable() == Platform::Visibility::Visible);
    const QString title = PhotoItem->title();
    // A null title leaves the caption untouched, while an empty one is still written.
    if (!title.isNull()) {
        // A title that carries the tag marks the photo reworkable for good: from then on
        // CheckboxRWK_CheckChanged ticks the box again whenever it is unticked.
        if (IsDescContainsReworkable(title))
            SetIsReworkable(true);
        Desc1->setPlainText(title);
    }
    SetIsPrivate(PhotoItem->IsPublic() != true);
    {
        // The privacy is set just above, so the box is brought in line without running its
        // handler.
        const QSignalBlocker quiet(CheckboxOnlyMe);
        CheckboxOnlyMe->setChecked(IsPrivate());
    }
    // A photo made from others is a remix and stays reworkable; a missing count is taken as none.
    if (PhotoItem->sources_count().value_or(0) > 0)
        SetIsReworkable(true);
}

void ForcedShareToQuorbelPopup::PrepareFromPicture()
{
    // ShowForPicture has set the file already; otherwise it is built from the path and the origin
    // given to the popup.
    if (!ImageFile)
        ImageFile = IO::WFile(ImageFilePath, ImageOriginSource);
    // Only as many pixels as the preview shows are decoded; the upload
    // scales its own copy when the picture is too large.
    QImageReader reader(ImageFile->FileFullPath());
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // At least 240, so a preview that has no size yet, or a tiny one, still gets a usable picture.
    const int side = std::max(ImgBorder->width(), 240);
    if (full.isValid()) {
        // The reader's size is the stored one, before the picture is turned. Fitting it into a
        // square holds either way: 4000 by 3000 in 240 becomes 240 by 180, or 180 by 240 once
        // turned.
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatio));
        UploadImg->SetSource(reader.read());
    } else {
        ShowMessage::ShowErrorMessage(PictureUnreadableText());
    }
    // A picture with origins is a remix, so the box is locked; ForcedShareToQuorbelPopup_Loaded
    // ticks it afterwards.
    if (!ImageFile->OriginSources.isEmpty()) {
        SetIsReworkable(true);
        CheckboxRWK->setEnabled(false);
    }
}

void ForcedShareToQuorbelPopup::Desc_TextChanged()
{
    ChangesAreMade = true;
    ShareBase::Desc_TextChanged();
    // For a remix or a sticker the box is ticked whatever the caption says, so the text does not
    // drive it.
    if (IsReworkable() || IsSticker)
        return;
    // Typing the tag ticks the box and deleting it unticks it. The box's handler then finds the
    // caption as it wants it and writes nothing, which ends the exchange between the two.
    const bool tagged = IsDescContainsReworkable(Desc1->toPlainText());
    if (CheckboxRWK->isChecked() != tagged)
        CheckboxRWK->setChecked(tagged);
}

void ForcedShareToQuorbelPopup::CheckboxRWK_CheckChanged(bool checked)
{
    ChangesAreMade = true;
    if (checked) {
        // The tag goes in with a space on both sides, so it stays apart from the words around it.
        // The write runs Desc_TextChanged, which finds the box and the tag agreeing. A sticker's
        // caption is left alone.
        if (!IsSticker && !IsDescContainsReworkable(Desc1->toPlainText()))
            Desc1->setPlainText(Desc1->toPlainText() + u' ' + ReworkableHashtag + u' ');
        return;
    }
    if (IsReworkable()) {
        // A remix stays Reworkable whatever the box is asked to do.
        CheckboxRWK->setChecked(true);
        return;
    }
    QString text = Desc1->toPlainText();
    // The tag is taken out together with the space after it, as the tick above writes it, in the
    // constant's spelling and in lower case.
    text.remove(ReworkableHashtag + u' ');
    text.remove(QStringLiteral("#reworkable "));
    // Ticking the box on an empty caption writes a space, the tag and a space; taking the tag out
    // leaves one space. Clearing it brings the placeholder back, which shows only in an empty
    // field.
    if (text.trimmed().isEmpty())
        text.clear();
    // setPlainText drops the undo history and moves the cursor, so an unchanged caption is not
    // written again.
    if (text != Desc1->toPlainText())
        Desc1->setPlainText(text);
}

void ForcedShareToQuorbelPopup::CheckboxOnlyMe_Checked(bool checked)
{
    ChangesAreMade = true;
    SetIsPrivate(checked);
}

void ForcedShareToQuorbelPopup::CheckboxSticker_Checked(bool checked)
{
    ChangesAreMade = true;
    // Set before the view changes: ChangeToStickerView and the reworkable box's handler both
    // choose their path by it.
    IsSticker = checked;
    ChangeToStickerView();
    if (ImageFile) {
        ImageFile->IsSticker = IsSticker;
        // A picture with origins ends up ticked and locked in both views, also after
        // ChangeToStickerView has unticked the box on the way back from the sticker view.
        if (!ImageFile->OriginSources.isEmpty()) {
            CheckboxRWK->setEnabled(false);
            CheckboxRWK->setChecked(true);
        }
    }
}

void ForcedShareToQuorbelPopup::ChangeToStickerView()
{
    if (IsSticker) {
        // A sticker counts as reworkable without being asked, so the box is ticked and then
        // hidden. With IsSticker set, ticking it adds no tag to the caption.
        CheckboxRWK->setChecked(true);
        TitleText->setText(AppResources::share_sticker());
        CheckboxRWK->hide();
        Desc1->setPlaceholderText(AppResources::share_sticker_add_hashtag());
        return;
    }
    TitleText->setText(AppResources::gen_share());
    CheckboxRWK->show();
    // Unticking runs CheckboxRWK_CheckChanged, which takes the tag out of the caption. For a remix
    // it ticks the box again instead and, the sticker view being left, writes the tag in if it is
    // missing.
    CheckboxRWK->setChecked(false);
    Desc1->setPlaceholderText(PicturePlaceholder());
}

void ForcedShareToQuorbelPopup::SuggestedTagsControl_HshtagItem_Selected(const std::shared_ptr<ExploreDataItem>& item)
{
    if (!item)
        return;
    SuggestionChosen(item->title);
}

QCoro::Task<void> ForcedShareToQuorbelPopup::BtnPublicShare_Click()
{
    // Off from the first tap: the sign-in and the remix question take a while
    // and a second tap must not publish twice.
    if (m_publishing)
        co_return;
    m_publishing = true;
    BtnPublicShare->setEnabled(false);
    // The popup can be closed and destroyed during a wait. The pointer turns null then, and the
    // coroutine ends without touching a member.
    const QPointer<ForcedShareToQuorbelPopup> self(this);
    try {
        bool signedIn = false;
        if (const std::shared_ptr<ISignInGate> gate = ISignInGate::Current()) {
            auto signing = gate->SignUp(false);
            signedIn = co_await signing;
        }
        if (!self)
            co_return;
        // With no sign-in gate at hand this is the way out too, since signedIn keeps its false.
        if (!signedIn) {
            EndPublishing();
            co_return;
        }
        // A private post skips the hashtag check and the remix question, which concern public
        // posts.
        if (IsPrivate()) {
            auto sharing = ShareImage(true);
            co_await sharing;
            co_return;
        }
        // A public sticker needs a hashtag to be found by, so the post stops here and the button
        // comes back for another try.
        if (IsSticker && !ContainsHashtag(Desc1->toPlainText())) {
            ShowMessage::ShowPopup(AppResources::share_sticker_make_discoverable());
            EndPublishing();
            co_return;
        }
        // The question is for a plain picture that neither is a remix nor carries the tag. Skip
        // does not stop the post; it goes out without the tag.
        if (!IsSticker && !IsReworkable() && !IsDescContainsReworkable(Desc1->toPlainText())) {
            auto asking = ConfirmActionPopup::Show(AppResources::rwk_dialog_lets_remix_it(), QString(),
                                                   AppResources::invite_friends_btn_allow(), AppResources::gen_skip());
            const bool allowed = co_await asking;
            if (!self)
                co_return;
            // The choice travels in the description, so Allow writes it there.
            if (allowed)
                CheckboxRWK->setChecked(true);
        }
        auto sharing = ShareImage(false);
        co_await sharing;
    } catch (const std::exception&) {
        // A failure in any step above is told to the user, and the button comes back with the
        // caption still in place.
        if (self) {
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
            EndPublishing();
        }
    }
}

QCoro::Task<void> ForcedShareToQuorbelPopup::ShareImage(bool isPrivate)
{
    const QPointer<ForcedShareToQuorbelPopup> self(this);
    // ShareImage sets the guard itself as well, so it holds without BtnPublicShare_Click before
    // it.
    m_publishing = true;
    // Set before the upload starts, since Upload is told just whether this is a sticker and
    // whether it is an edit.
    SetIsPrivate(isPrivate);
    BtnPublicShare->setEnabled(false);
    auto uploading = Upload(IsSticker, false);
    const bool posted = co_await uploading;
    if (!self)
        co_return;
    // A failed post keeps this popup open with its text beneath the export
    // popup; a successful one has closed it.
    if (IsExportPopupNeeded && ShowExport && ImageFile)
        ShowExport(*ImageFile, ShowAdOnExportClose, EditorDoneAction);
    // A post found on the service after its answer never came was told so.
    if (posted && !FoundAfterCheck())
        ShowMessage::ShowPopup(isPrivate ? AppResources::share_saved_privately()
                                         : AppResources::share_screen_posted_quorbel());
    EndPublishing();
}

void ForcedShareToQuorbelPopup::EndPublishing()
{
    // Ways out of publishing that leave the popup alive pass through here; one that missed it
    // would leave the button off and later taps ignored.
    m_publishing = false;
    BtnPublicShare->setEnabled(true);
}

QCoro::Task<void> ForcedShareToQuorbelPopup::BtnSave_Click()
{
    if (m_saving)
        co_return;
    // Nothing to send: the handlers of the caption and the boxes set this flag, and the
    // preparation clears it when it is done.
    if (!ChangesAreMade) {
        Close();
        co_return;
    }
    const QPointer<ForcedShareToQuorbelPopup> self(this);
    IsEditing = true;
    m_saving = true;
    BtnSave->setEnabled(false);
    // A sticker's caption must not be blank, though a save, unlike a publish, does not ask for a
    // hashtag in it.
    if (IsSticker && Desc1->toPlainText().trimmed().isEmpty()) {
        ShowMessage::ShowPopup(AppResources::share_sticker_make_discoverable());
        m_saving = false;
        BtnSave->setEnabled(true);
        co_return;
    }
    auto uploading = Upload(IsSticker, true);
    const bool saved = co_await uploading;
    if (!self)
        co_return;
    m_saving = false;
    BtnSave->setEnabled(true);
    // A refused save keeps the popup open with the user's text, as a refused
    // publish does; a successful one has closed it.
    if (!saved)
        co_return;
    // The photo record is changed after the service has accepted the edit, so a refused save
    // leaves it as it was. It is also changed before the pipe and the callback below, so whoever
    // they wake finds the new title and privacy in it.
    if (PhotoItem) {
        PhotoItem->set_title(Desc1->toPlainText());
        PhotoItem->set_IsPublic(!IsPrivate());
    }
    PhotoDetailsChangedPipe.Write(true);
    if (m_saved)
        m_saved();
}

} // namespace Quorbel::Social
