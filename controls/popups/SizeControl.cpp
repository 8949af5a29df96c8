/*
 * Keeps one width and height pair in step with two text boxes, a preset menu and two orientation
 * buttons. Presets and swaps both write into the boxes, whose textChanged handler stores the
 * numbers, turns OK on or off and sets the orientation mark. That mark is set silently, while a
 * click on an orientation button runs the swap, so the two directions do not call each other. The
 * size leaves through GetSize when OK is clicked.
 */
#include "controls/popups/SizeControl.h"

#include "api/records/common/LocalizedText.h"
#include "controls/text/DigitFilter.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

// The presets, in menu order.
constexpr CanvasSize Presets[] = {{640, 480}, {800, 600}, {1024, 768}, {1600, 1200}, {1920, 1080}, {2048, 2048}};

// Presets over this many pixels show only with a larger budget.
constexpr quint32 BigSizePixels = 1024 * 1024;

QString PresetText(const CanvasSize& size) { return QStringLiteral("%1 x %2").arg(size.With).arg(size.Height); }

// Keeps the order of Presets, so an index into one list fits the other.
QStringList PresetTexts()
{
    QStringList texts;
    for (const CanvasSize& size : Presets)
        texts.append(PresetText(size));
    return texts;
}

} // namespace

// Members are made in the order the header declares them, so TempButton has to stay declared above
// TemplateMenu, which takes it as parent.
SizeControl::SizeControl(int with, int height)
    : sizeTemplates(PresetTexts()), CloseButt(new QPushButton(LocalizedText("gen_cancel", "Cancel"), Content())),
      OkButtin(new QPushButton(LocalizedText("gen_ok", "OK"), Content())), TempButton(new QToolButton(Content())),
      Port(new QRadioButton(LocalizedText("gen_portrait", "Portrait"), Content())),
      land(new QRadioButton(LocalizedText("gen_landscape", "Landscape"), Content())),
      HeightText(new QLineEdit(Content())), WidthText(new QLineEdit(Content())), TemplateMenu(new QMenu(TempButton))
{
    setObjectName(QStringLiteral("ThisControl"));
    CloseButt->setObjectName(QStringLiteral("CloseButt"));
    OkButtin->setObjectName(QStringLiteral("OkButtin"));
    TempButton->setObjectName(QStringLiteral("TempButton"));
    Port->setObjectName(QStringLiteral("Port"));
    land->setObjectName(QStringLiteral("land"));
    HeightText->setObjectName(QStringLiteral("HeightText"));
    WidthText->setObjectName(QStringLiteral("WidthText"));

    for (int index = 0; index < sizeTemplates.size(); ++index) {
        auto* const item = new QAction(sizeTemplates[index], TemplateMenu);
        // The tag the hiding of large presets reads: the preset's pixel count.
        item->setData(QString::number(qint64(Presets[index].With) * Presets[index].Height));
        TemplateMenu->addAction(item);
        TemplateMenuItem.append(item);
        connect(item, &QAction::triggered, this, [this, item] { MenuFlyoutItem_Click(item->text()); });
    }
    TempButton->setText(LocalizedText("gen_size_templates", "Templates"));
    TempButton->setMenu(TemplateMenu);
    ThemeIcon::Dress(*TempButton, QStringLiteral("view-grid"));
    TempButton->setPopupMode(QToolButton::InstantPopup);

    auto* const rows = new QVBoxLayout(Content());
    rows->setContentsMargins(24, 20, 24, 20);
    rows->setSpacing(14);
    auto* const title = new QLabel(LocalizedText("gen_canvas_size", "Canvas size"), Content());
    title->setObjectName(QStringLiteral("Title"));
    title->setStyleSheet(QStringLiteral("font-size: 20px;"));
    rows->addWidget(title);
    auto* const boxes = new QGridLayout();
    // Each box is named by its label, for screen readers.
    auto* const widthLabel = new QLabel(LocalizedText("gen_width", "Width"), Content());
    widthLabel->setBuddy(WidthText);
    auto* const heightLabel = new QLabel(LocalizedText("gen_height", "Height"), Content());
    heightLabel->setBuddy(HeightText);
    boxes->addWidget(widthLabel, 0, 0);
    boxes->addWidget(WidthText, 0, 1);
    boxes->addWidget(heightLabel, 1, 0);
    boxes->addWidget(HeightText, 1, 1);
    boxes->addWidget(TempButton, 0, 2, 2, 1);
    rows->addLayout(boxes);
    auto* const orientation = new QHBoxLayout();
    orientation->setObjectName(QStringLiteral("OrientationPanel"));
    orientation->addWidget(Port);
    orientation->addWidget(land);
    orientation->addStretch(1);
    rows->addLayout(orientation);
    // The two are one choice.
    auto* const group = new QButtonGroup(this);
    group->addButton(Port);
    group->addButton(land);
    auto* const buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(CloseButt);
    buttons->addWidget(OkButtin);
    rows->addLayout(buttons);
    Content()->setMinimumWidth(380);

    connect(CloseButt, &QPushButton::clicked, this, [this] { Close(); });
    connect(OkButtin, &QPushButton::clicked, this, &SizeControl::OkButton_Click);
    // toggled also comes from the button being turned off; the test lets only the newly chosen one
    // act.
    connect(Port, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            port_Checked();
    });
    connect(land, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            land_Checked();
    });
    connect(WidthText, &QLineEdit::textChanged, this, [this] { TextChanged(WidthText, this->with); });
    connect(HeightText, &QLineEdit::textChanged, this, [this] { TextChanged(HeightText, this->height); });

    // Both fields are filled before a box gets its text, because the first box's handler already
    // checks the whole pair. SetParams then runs those handlers, which gives OK its first state.
    this->with = with;
    this->height = height;
    RbtnIsChacked();
    SetParams();
    HideLargePresets(QuorbelConst::ImageMaxPixelCount());
}

bool SizeControl::BigSizeVisibility() { return BigSizeVisibility(QuorbelConst::ImageMaxPixelCount()); }

// The comparison is strict: a budget of exactly 1048576 pixels gives false. The preset 1024 x 768
// has 786432 pixels and lies below that line, 1600 x 1200 has 1920000 and lies above it.
bool SizeControl::BigSizeVisibility(quint32 pixelBudget) { return pixelBudget > BigSizePixels; }

void SizeControl::SetParams()
{
    WidthText->setText(QString::number(with));
    HeightText->setText(QString::number(height));
}

void SizeControl::RbtnIsChacked()
{
    // Checking the one already checked changes nothing and swaps nothing.
    QRadioButton* const shown = with < height ? Port : land;
    // A square counts as landscape, since only a width below the height picks Port.
    if (!shown->isChecked()) {
        // Both buttons are muted because checking one unchecks the other through their group, and
        // a mark that merely follows the numbers must not start a swap.
        const QSignalBlocker port(Port);
        const QSignalBlocker landscape(land);
        shown->setChecked(true);
    }
}

void SizeControl::GetSizeFromIndex(int index)
{
    with = Presets[index].With;
    height = Presets[index].Height;
}

// The item's text is the key to its preset; a text that matches none leaves the size as it was.
void SizeControl::MenuFlyoutItem_Click(const QString& text)
{
    for (int index = 0; index < sizeTemplates.size(); ++index)
        if (sizeTemplates[index] == text)
            GetSizeFromIndex(index);
    SetParams();
}

void SizeControl::HideLargePresets(quint32 budget)
{
    for (QAction* const item : TemplateMenu->actions()) {
        bool ok = false;
        // A tag that does not read as a number counts as 0 pixels and stays visible. A preset
        // equal to the budget stays too: a budget of 786432 keeps the first three. A later call
        // with a larger budget shows hidden presets again.
        const int pixels = item->data().toString().toInt(&ok);
        item->setVisible(quint32(ok ? pixels : 0) <= budget);
    }
}

// The reference is the field behind the box, with or height. An empty box stores 0, and a text
// that is not a number leaves the field alone.
void SizeControl::TextChanged(QLineEdit* box, int& value)
{
    const QString text = box->text();
    bool ok = false;
    const int number = text.toInt(&ok);
    if (text.isEmpty()) {
        value = 0;
    } else if (ok) {
        value = number;
    } else {
        // Beyond 32 bits counts as not a number, too: the value stays. The
        // cleaned text comes back through this handler.
        DigitFilter::KeepDigits(box);
        if (ShowNotAllowed)
            ShowNotAllowed(AppResources::gen_not_allowed());
        else
            ShowMessage::ShowNormalMessage(AppResources::gen_not_allowed());
    }
    // Checked for the pair after each edit. With a height of 768, typing 1024 moves the mark to
    // Port at 1, 10 and 102, and back to land at 1024.
    OkButtin->setEnabled(QuorbelConst::IsSizeBoundingAppMinAndMaxSize(with, height));
    RbtnIsChacked();
}

void SizeControl::port_Checked()
{
    // The boxes' handlers swap the two values.
    if (with > height) {
        // The first setText already changes with through TextChanged, so both old values are kept.
        // From 800 x 600, with becomes 600 while height is still 600, and oldWith keeps the 800
        // for the second box.
        const int oldWith = with;
        const int oldHeight = height;
        WidthText->setText(QString::number(oldHeight));
        HeightText->setText(QString::number(oldWith));
    }
}

void SizeControl::land_Checked()
{
    if (with < height) {
        const int oldWith = with;
        const int oldHeight = height;
        WidthText->setText(QString::number(oldHeight));
        HeightText->setText(QString::number(oldWith));
    }
}

// TextChanged has turned the button off for a size outside the limits, so no check is repeated
// here. The size goes out as a copy before the popup starts to close.
void SizeControl::OkButton_Click()
{
    emit GetSize(this, CanvasSize{with, height});
    Close();
}

} // namespace Quorbel
