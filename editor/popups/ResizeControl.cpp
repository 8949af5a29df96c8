#include "editor/popups/ResizeControl.h"

#include "controls/text/DigitFilter.h"
#include "shell/widgets/ThemeIcon.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Quorbel::Editor {

ResizeControl::ResizeControl()
{
    InitializeComponent();
}

void ResizeControl::InitializeComponent()
{
    // The rows stand in the popup's panel, centred over the dimmed window;
    // laid on the popup itself they stretched across the whole window.
    QWidget* const panel = Content();
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 16, 16, 16);
    auto* const widthLabel = new QLabel(AppResources::gen_width(), panel);
    auto* const heightLabel = new QLabel(AppResources::gen_height(), panel);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(heightLabel, 1, 0);
    WidthText = new QLineEdit(panel);
    HeightText = new QLineEdit(panel);
    // Each box is named by its label, for screen readers.
    widthLabel->setBuddy(WidthText);
    heightLabel->setBuddy(HeightText);
    for (QLineEdit* field : {WidthText, HeightText})
        field->setFixedWidth(160);
    grid->addWidget(WidthText, 0, 1);
    grid->addWidget(HeightText, 1, 1);
    CancelBtn = new QPushButton(AppResources::gen_cancel(), panel);
    ResizeBtn = new QPushButton(AppResources::tool_resize(), panel);
    ThemeIcon::Dress(*CancelBtn, QStringLiteral("dialog-cancel"), QKeySequence(Qt::Key_Escape));
    ThemeIcon::Dress(*ResizeBtn, QStringLiteral("transform-scale"));
    grid->addWidget(CancelBtn, 2, 0);
    grid->addWidget(ResizeBtn, 2, 1);

    WidthText->installEventFilter(this);
    HeightText->installEventFilter(this);
    connect(WidthText, &QLineEdit::textChanged, this, &ResizeControl::WidthText_TextChanged);
    connect(HeightText, &QLineEdit::textChanged, this, &ResizeControl::HeightText_TextChanged);
    connect(WidthText, &QLineEdit::editingFinished, this, &ResizeControl::UpdateResizeButton);
    connect(HeightText, &QLineEdit::editingFinished, this, &ResizeControl::UpdateResizeButton);
    connect(ResizeBtn, &QPushButton::clicked, this, &ResizeControl::OkButton_Click);
    connect(CancelBtn, &QPushButton::clicked, this, &ResizeControl::close_butt_Click);
}

bool ResizeControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == WidthText || watched == HeightText))
        b = watched == WidthText;
    return PopupControl::eventFilter(watched, event);
}

void ResizeControl::Show(int width, int height)
{
    ImageWidth = width;
    ImageHeight = height;
    AspectRatio = height ? double(width) / height : 1.0;
    UserControl_Loaded();
}

void ResizeControl::UserControl_Loaded()
{
    // Showing the picture's own size is no edit: neither side is recomputed,
    // so a narrow picture does not open with a rounded-down width.
    m_loading = true;
    WidthText->setText(QString::number(ImageWidth));
    HeightText->setText(QString::number(ImageHeight));
    m_loading = false;
    UpdateResizeButton();
}

void ResizeControl::WidthText_TextChanged()
{
    if (b)
        TextChanged(WidthText, true);
}

void ResizeControl::HeightText_TextChanged()
{
    if (!b)
        TextChanged(HeightText, false);
}

void ResizeControl::TextChanged(QLineEdit* box, bool isWidth)
{
    if (m_loading)
        return;
    QLineEdit* other = isWidth ? HeightText : WidthText;
    const QString text = box->text();
    if (text.size() < 7) {
        bool ok = false;
        const int value = text.toInt(&ok);
        m_loading = true;
        if (text.isEmpty()) {
            ImageWidth = ImageHeight = 0;
            other->clear();
        } else if (ok && value >= 0) {
            if (isWidth) {
                ImageWidth = value;
                ImageHeight = int(value / AspectRatio);
                other->setText(QString::number(ImageHeight));
            } else {
                ImageHeight = value;
                ImageWidth = int(value * AspectRatio);
                other->setText(QString::number(ImageWidth));
            }
        }
        m_loading = false;
        if (!text.isEmpty() && !(ok && value >= 0)) {
            GetNumber(box); // the cleaned text comes back through this handler
            if (ShowNotAllowed)
                ShowNotAllowed(AppResources::gen_not_allowed());
            else
                ShowMessage::ShowNormalMessage(AppResources::gen_not_allowed());
        }
    }
    UpdateResizeButton();
}

bool ResizeControl::GetNumber(QLineEdit* box) { return DigitFilter::KeepDigits(box); }

void ResizeControl::UpdateResizeButton()
{
    ResizeBtn->setEnabled(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(ImageWidth, ImageHeight));
}

void ResizeControl::OkButton_Click()
{
    Close();
    emit OnResize({ImageWidth, ImageHeight});
}

void ResizeControl::close_butt_Click()
{
    Close();
}

} // namespace Quorbel::Editor
