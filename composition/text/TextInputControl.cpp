#include "composition/text/TextInputControl.h"

#include "core/async/FireAndForget.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"
#include "editor/sprites/ITextInput.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Quorbel::Text {

TextInputControl::TextInputControl()
{
    setObjectName(QStringLiteral("TextInputControl"));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 8);
    CloseButton = new QPushButton(AppResources::gen_close(), Content());
    CloseButton->setObjectName(QStringLiteral("TextInputCloseButton"));
    DoneButton = new QPushButton(AppResources::gen_done(), Content());
    DoneButton->setObjectName(QStringLiteral("TextInputDoneButton"));
    // Icons and tips only: Return stays the text field's own.
    ThemeIcon::Dress(*CloseButton, QStringLiteral("dialog-cancel"), QKeySequence(Qt::Key_Escape));
    ThemeIcon::Dress(*DoneButton, QStringLiteral("dialog-ok"));
    header->addWidget(CloseButton);
    header->addStretch();
    header->addWidget(DoneButton);
    layout->addLayout(header);

    // The picture fills the area behind the text box; a tap anywhere on it
    // puts the focus back into the box.
    BackgroundImage = new QLabel(Content());
    BackgroundImage->setObjectName(QStringLiteral("TextInputBackground"));
    BackgroundImage->setAlignment(Qt::AlignCenter);
    BackgroundImage->setMinimumSize(1, 1);
    BackgroundImage->installEventFilter(this);
    auto* over = new QVBoxLayout(BackgroundImage);
    SetTextBox = new QLineEdit(BackgroundImage);
    SetTextBox->setObjectName(QStringLiteral("SetTextBox"));
    SetTextBox->setPlaceholderText(AppResources::text_type_your_text());
    SetTextBox->setAlignment(Qt::AlignCenter);
    QFont font = SetTextBox->font();
    font.setPixelSize(28);
    SetTextBox->setFont(font);
    SetTextBox->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(0, 0, 0, 140); color: white; "
                                             "border: none; padding: 10px; }"));
    over->addStretch();
    over->addWidget(SetTextBox);
    over->addStretch();
    layout->addWidget(BackgroundImage, 1);

    connect(DoneButton, &QPushButton::clicked, this, &TextInputControl::Done_Click);
    connect(CloseButton, &QPushButton::clicked, this, &TextInputControl::Close_Click);
    QTimer::singleShot(0, SetTextBox, [box = QPointer<QLineEdit>(SetTextBox)] {
        if (box)
            box->setFocus(Qt::OtherFocusReason);
    });
}

void TextInputControl::SetText(const QString& value) { SetTextBox->setText(value); }

QString TextInputControl::Text() const { return SetTextBox->text(); }

void TextInputControl::SetBackground(const IO::WFile& value) { FireAndForget(LoadBackground(value)); }

bool TextInputControl::HasBackground() const { return !m_background.isNull(); }

QCoro::Task<void> TextInputControl::LoadBackground(IO::WFile file)
{
    const QPointer<TextInputControl> self = this;
    std::shared_ptr<Imaging::BitmapImage> bitmap;
    try {
        auto decoding = Imaging::BitmapBin::OpenAsImageAndDecodeAsync(file);
        bitmap = co_await decoding;
    } catch (const std::exception&) {
        // Without its picture the entry still works.
        co_return;
    }
    if (!self || !bitmap)
        co_return;
    m_background = bitmap->Picture();
    ShowBackground();
}

void TextInputControl::ShowBackground()
{
    if (m_background.isNull() || BackgroundImage->size().isEmpty())
        return;
    BackgroundImage->setPixmap(QPixmap::fromImage(
        m_background.scaled(BackgroundImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TextInputControl::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    ShowBackground();
}

bool TextInputControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BackgroundImage) {
        if (event->type() == QEvent::MouseButtonRelease)
            Grid_Tapped();
        else if (event->type() == QEvent::Resize)
            ShowBackground();
        return false;
    }
    return PopupControl::eventFilter(watched, event);
}

void TextInputControl::Done_Click()
{
    if (!DoneButton->isEnabled())
        return;
    DoneButton->setEnabled(false);
    emit TextChanged(this, TextChangEventArgs{SetTextBox->text()});
    Close();
}

void TextInputControl::Close_Click()
{
    if (!CloseButton->isEnabled())
        return;
    CloseButton->setEnabled(false);
    Close();
}

void TextInputControl::Grid_Tapped() { SetTextBox->setFocus(Qt::MouseFocusReason); }

namespace {

// The editor's and the add page's way to the entry: a new popup for each
// text, over the picture being edited.
class TextInput final : public Editor::ITextInput {
public:
    void EnterText(const IO::WFile& background, const QString& text, std::function<void(QString)> entered) override
    {
        auto* popup = new TextInputControl;
        m_open = popup;
        popup->SetBackground(background);
        popup->SetText(text);
        QObject::connect(popup, &TextInputControl::TextChanged, popup,
                         [entered = std::move(entered)](QObject*, const TextChangEventArgs& e) {
                             if (entered)
                                 entered(e.NewText);
                         });
        popup->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    }

    std::optional<QString> OpenText() const override
    {
        // Done or Close pressed: the entry is on its way out with its answer.
        if (!m_open || !m_open->IsOpen() || !m_open->DoneButton->isEnabled() || !m_open->CloseButton->isEnabled())
            return std::nullopt;
        return m_open->Text();
    }

private:
    // The entry that shows, if one does; a new one for each text.
    QPointer<TextInputControl> m_open;
};

} // namespace

void TextInputControl::Install()
{
    static TextInput input;
    Editor::ITextInput::SetCurrent(&input);
}

} // namespace Quorbel::Text
