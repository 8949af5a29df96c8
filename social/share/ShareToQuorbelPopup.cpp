/*
 * Builds the popup that shares a picture and ties its toggles, description and button to the
 * shared publishing code. Construction leaves the busy ring on; the loaded step fills in the
 * picture or the photo being edited, sets the flags and takes the ring away. The description and
 * the Reworkable toggle mirror each other: a typed hashtag ticks the toggle, and ticking it writes
 * the hashtag, with comparisons on both sides ending the exchange. A tap on the button goes
 * through the sign-in gate and then to Upload.
 */
#include "social/share/ShareToQuorbelPopup.h"

#include "api/signin/ISignInGate.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Social {

namespace {

// Serves both as the label's fixed height and as the limit for decoding, so the picture fits
// without being scaled again.
constexpr int PreviewHeight = 220;

QListWidget* SuggestionList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The limit keeps an open list from pushing the toggles and the button far down.
    list->setMaximumHeight(120);
    list->hide();
    return list;
}

} // namespace

ShareToQuorbelPopup::ShareToQuorbelPopup(bool openFromEditor)
    : UploadImg(new QLabel(Content()))
    , Desc1(new QPlainTextEdit(Content()))
    , TagItemsListView1(SuggestionList(Content(), QStringLiteral("TagItemsListView1")))
    , UserItemsListView1(SuggestionList(Content(), QStringLiteral("UserItemsListView1")))
    , OnlyMeToggle(new QCheckBox(AppResources::share_upload_only_me(), Content()))
    , ReworkableToggle(new QCheckBox(AppResources::gen_reworkable(), Content()))
    , ShareBtn(new QPushButton(AppResources::gen_share(), Content()))
    , BackVector(new QPushButton(QStringLiteral("←"), Content()))
    , ProgRing1(new LoadingControl(Content()))
{
    IsFromEditor = openFromEditor;
    setObjectName(QStringLiteral("ShareToQuorbelPopup"));
    Content()->setStyleSheet(QStringLiteral("background: #1c1c22; color: white;"));
    UploadImg->setObjectName(QStringLiteral("UploadImg"));
    UploadImg->setAlignment(Qt::AlignCenter);
    UploadImg->setFixedHeight(PreviewHeight);
    Desc1->setObjectName(QStringLiteral("Desc1"));
    Desc1->setPlaceholderText(AppResources::share_say_something_with().remove(u'\\'));
    Desc1->setMinimumHeight(90);
    // Tab leaves the caption, as it leaves every field.
    Desc1->setTabChangesFocus(true);
    // Without this filter eventFilter would not see the box lose the focus, and a removed
    // "#Reworkable" would not be put back.
    Desc1->installEventFilter(this);
    OnlyMeToggle->setObjectName(QStringLiteral("OnlyMeToggle"));
    ReworkableToggle->setObjectName(QStringLiteral("ReworkableToggle"));
    ShareBtn->setObjectName(QStringLiteral("ShareBtn"));
    ThemeIcon::Dress(*ShareBtn, QStringLiteral("document-share"));
    ShareBtn->setMinimumHeight(40);
    BackVector->setObjectName(QStringLiteral("BackVector"));
    BackVector->setFlat(true);
    ThemeIcon::DressSign(*BackVector, QStringLiteral("go-previous"), AppResources::gen_back());
    ProgRing1->setObjectName(QStringLiteral("ProgRing1"));

    auto* header = new QHBoxLayout;
    header->addWidget(BackVector);
    auto* title = new QLabel(AppResources::gen_share_to_quorbel(), Content());
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    header->addWidget(title, 1);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addLayout(header);
    layout->addWidget(UploadImg);
    layout->addWidget(Desc1);
    layout->addWidget(TagItemsListView1);
    layout->addWidget(UserItemsListView1);
    layout->addWidget(OnlyMeToggle);
    layout->addWidget(ReworkableToggle);
    layout->addStretch();
    layout->addWidget(ShareBtn);
    // The ring covers the popup until ShareToQuorbelPopup_Loaded hides it, so nothing can be
    // tapped before the fields are filled.
    ShowBusy(QString());

    // Deferred because openers set the picture or the editing fields only after the constructor
    // has returned.
    Platform::PerformOnceOnLoaded(this, [this] { ShareToQuorbelPopup_Loaded(); });
    connect(Desc1, &QPlainTextEdit::textChanged, this, &ShareToQuorbelPopup::Desc_TextChanged);
    connect(OnlyMeToggle, &QCheckBox::toggled, this, &ShareToQuorbelPopup::OnlyMeToggled);
    connect(ReworkableToggle, &QCheckBox::toggled, this, &ShareToQuorbelPopup::ReworkableToggled);
    connect(ShareBtn, &QPushButton::clicked, this, [this] { FireAndForget(ShareBtn_Click()); });
    connect(BackVector, &QPushButton::clicked, this, [this] { Close(); });
    for (QListWidget* list : {TagItemsListView1, UserItemsListView1})
        connect(list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { SuggestionChosen(item->text()); });
}

ShareToQuorbelPopup* ShareToQuorbelPopup::Show(const IO::WFile& picture, bool openFromEditor)
{
    auto* popup = new ShareToQuorbelPopup(openFromEditor);
    // Has to be set before the popup is shown, since the loaded step reads it and would otherwise
    // build a file from ImageFilePath.
    popup->ImageFile = picture;
    popup->ShowOnRoot();
    return popup;
}

void ShareToQuorbelPopup::PopupControl_VisibleBoundsChanged()
{
    // The size is worked out anew whenever the bounds change, before the base class handles the
    // change with it.
    SetPopupSize(SizeIn(size()));
    ShareBase::PopupControl_VisibleBoundsChanged();
}

void ShareToQuorbelPopup::ShareToQuorbelPopup_Loaded()
{
    if (IsEditing && PhotoItem) {
        ShareBtn->setText(AppResources::gen_save());
        const QString title = PhotoItem->title();
        if (!title.isNull()) {
            // The flag is set before the text. The other way round, the text change would tick the
            // toggle while it is still unlocked, the setChecked below would change nothing, and
            // the toggle would stay enabled.
            if (IsDescContainsReworkable(title))
                SetIsReworkable(true);
            Desc1->setPlainText(title);
        }
        // A photo that does not say whether it is public is treated as private.
        SetIsPrivate(!PhotoItem->IsPublic().value_or(false));
        OnlyMeToggle->setChecked(IsPrivate());
    } else {
        if (!ImageFile)
            ImageFile = IO::WFile(ImageFilePath, ImageOriginSource);
        // Only as many pixels as the preview shows are decoded.
        QImageReader reader(ImageFile->FileFullPath());
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        if (full.isValid()) {
            // A picture of 4000 by 3000 is fitted into 500 by 220 and decoded at 293 by 220.
            reader.setScaledSize(full.scaled(LargestWidth, PreviewHeight, Qt::KeepAspectRatio));
            UploadImg->setPixmap(QPixmap::fromImage(reader.read()));
        } else {
            // A local file that is no picture: nothing went over the network.
            ShowMessage::ShowErrorMessage(PictureUnreadableText());
        }
        // A picture with recorded sources has to stay Reworkable, so the flag is locked on before
        // the toggle is set.
        if (!ImageFile->OriginSources.isEmpty())
            SetIsReworkable(true);
    }
    // Ticking the toggle runs ReworkableToggled, which adds the hashtag if it is missing and
    // disables the toggle.
    if (IsReworkable())
        ReworkableToggle->setChecked(true);
    ProgRing1->SetIsVisible(false);
}

void ShareToQuorbelPopup::Desc_TextChanged()
{
    ShareBase::Desc_TextChanged();
    // A locked toggle does not follow the text; Desc_LostFocus puts a deleted hashtag back
    // instead.
    if (IsReworkable())
        return;
    const bool tagged = IsDescContainsReworkable(Desc1->toPlainText());
    // Changes the toggle only when it disagrees with the text. ReworkableToggled edits the text
    // and so leads back here, and this comparison ends the round trip.
    if (ReworkableToggle->isChecked() != tagged)
        ReworkableToggle->setChecked(tagged);
}

void ShareToQuorbelPopup::OnlyMeToggled(bool on)
{
    SetIsPrivate(on);
}

void ShareToQuorbelPopup::ReworkableToggled(bool on)
{
    if (on) {
        if (IsReworkable())
            ReworkableToggle->setEnabled(false);
        // When the tick came from typing the hashtag, the text already has it and must not get a
        // second one.
        if (!IsDescContainsReworkable(Desc1->toPlainText()))
            Desc1->setPlainText(Desc1->toPlainText() + u' ' + ReworkableHashtag + u' ');
        return;
    }
    if (IsReworkable()) {
        // Ticking it again calls this method with true, which also disables the toggle.
        ReworkableToggle->setChecked(true);
        return;
    }
    // Deleting the hashtag by hand unticks the toggle, and then there is nothing left to remove.
    if (!IsDescContainsReworkable(Desc1->toPlainText()))
        return;
    // Both removals work on a copy, so the box changes once and Desc_TextChanged sees only the
    // final text.
    QString text = Desc1->toPlainText();
    text.remove(ReworkableHashtag + u' ');
    text.remove(QStringLiteral("#reworkable "));
    Desc1->setPlainText(text);
}

QCoro::Task<void> ShareToQuorbelPopup::ShareBtn_Click()
{
    // The button is off from the first tap, so a second tap on the way
    // through the sign-in sends nothing more.
    if (m_sharing)
        co_return;
    const QPointer<ShareToQuorbelPopup> self(this);
    m_sharing = true;
    ShareBtn->setEnabled(false);
    try {
        const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
        bool signedIn = false;
        // Without a gate signedIn stays false: nothing is sent and the button comes back on.
        if (gate) {
            auto signing = gate->SignUp(false);
            signedIn = co_await signing;
        }
        // The popup may have been closed during the sign-in, so it is tested before Upload is
        // called on it.
        if (self && signedIn) {
            auto uploading = Upload(false, true);
            co_await uploading;
        }
    } catch (const std::exception&) {
        if (self)
            ShowMessage::ShowErrorMessage();
    }
    if (!self)
        co_return;
    // Reached after success, refusal and exceptions alike, because a failed upload leaves the
    // popup open and the user has to be able to try again.
    m_sharing = false;
    ShareBtn->setEnabled(true);
}

} // namespace Quorbel::Social
