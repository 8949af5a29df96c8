/*
 * Keeps one current colour, getColor, and carries changes from the wheel, the palette and the
 * slider pages to the other controls. Wheel updates made here are silent, and echoes from a slider
 * page are ignored while m_pushing is set, so a change does not circle back. A slider page that
 * missed a change is refilled when it is opened. ShowOnRoot moves the dialog into a PopupControl;
 * Closed moves it back to its former parent and drops the subscribers.
 */
#include "controls/colors/ColorPickerDialog.h"

#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/ColorSliderEvents.h"
#include "controls/colors/ColorsGrid.h"
#include "controls/colors/HSBSlider.h"
#include "controls/colors/RGBSlider.h"
#include "controls/popups/PopupControl.h"
#include "texts/AppResources.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::ColorPicker {
namespace {

// The fallback is used only when GetString has no value for the key; an empty text would be kept.
QString Text(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

void SetForeground(QPushButton* button, bool open)
{
    // The open page white, the other translucent white.
    button->setStyleSheet(open ? QStringLiteral("color: rgba(255,255,255,255);")
                               : QStringLiteral("color: rgba(255,255,255,157);"));
}

} // namespace

ColorPickerDialog::ColorPickerDialog(QWidget* parent)
    : QWidget(parent),
      ColorPickerPopup(new ColorCirculPicker(this)),
      cg(new ColorsGrid(this)),
      hsb(new HSBSlider(this)),
      rgb(new RGBSlider(this)),
      rgbhsb(new QWidget(this)),
      ColorGrid(new QPushButton(Text("gen_colors", "Colors"), this)),
      SliderShow(new QPushButton(Text("gen_sliders", "Sliders"), this)),
      HSB(new QPushButton(QStringLiteral("HSB"), rgbhsb)),
      RGB(new QPushButton(QStringLiteral("RGB"), rgbhsb)),
      ConfirmButton(new QPushButton(Text("gen_done", "Done"), this)),
      CloseButton(new QPushButton(Text("gen_cancel", "Cancel"), this))
{
    setObjectName(QStringLiteral("ColorPickerDialog"));
    // Without this attribute or a paintEvent of its own, a QWidget subclass does not paint its
    // style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ColorPickerDialog { background: #2b2b2f; border-radius: 8px; } "
                                 "QPushButton { color: white; background: transparent; border: 1px solid #555; "
                                 "padding: 4px 10px; border-radius: 4px; }"));
    setFixedWidth(340);
    // The dialog feeds its own pages directly, so that the process-wide
    // slider events being cleared by any dialog's close never cut it off.
    disconnect(&ColorSliderEvents::Instance(), nullptr, hsb, nullptr);
    disconnect(&ColorSliderEvents::Instance(), nullptr, rgb, nullptr);

    ColorGrid->setCheckable(true);
    SliderShow->setCheckable(true);
    ThemeIcon::Dress(*ColorGrid, QStringLiteral("view-grid"));
    ThemeIcon::Dress(*SliderShow, QStringLiteral("color-management"));
    ThemeIcon::Dress(*ConfirmButton, QStringLiteral("dialog-ok"));
    ThemeIcon::Dress(*CloseButton, QStringLiteral("dialog-cancel"));
    // The colour models' names are what their switches offer.
    ButtonDressCheck::KeepWords(*HSB);
    ButtonDressCheck::KeepWords(*RGB);
    // The switch of the model shown stays checked until the other is chosen.
    auto* models = new QButtonGroup(this);
    for (QPushButton* model : {HSB, RGB}) {
        model->setCheckable(true);
        models->addButton(model);
    }

    auto* pages = new QHBoxLayout;
    pages->addWidget(HSB);
    pages->addWidget(RGB);
    auto* sliderArea = new QVBoxLayout(rgbhsb);
    sliderArea->setContentsMargins(0, 0, 0, 0);
    sliderArea->addLayout(pages);
    sliderArea->addWidget(hsb);
    sliderArea->addWidget(rgb);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ColorGrid);
    buttons->addWidget(SliderShow);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    buttons->addWidget(ConfirmButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(ColorPickerPopup, 0, Qt::AlignHCenter);
    column->addWidget(cg, 1);
    column->addWidget(rgbhsb);
    column->addLayout(buttons);
    ColorPickerPopup->setFixedSize(260, 260);
    cg->setMinimumHeight(150);

    // The two views' switches take turns as an exclusive group would, but
    // each stays a Tab stop: in a group Qt leaves only the focused switch in
    // the Tab chain, and once Sliders was chosen Tab reached neither.
    const auto takeTurns = [this](QAbstractButton* chosen, QAbstractButton* other, void (ColorPickerDialog::*show)()) {
        connect(chosen, &QAbstractButton::toggled, this, [this, chosen, other, show](bool on) {
            if (on) {
                // Blocked so that the other switch's handler does not run for a change made here.
                const QSignalBlocker quiet(other);
                other->setChecked(false);
                (this->*show)();
            } else if (!other->isChecked()) {
                // The view shown stays chosen until the other is.
                const QSignalBlocker quiet(chosen);
                // Set back with signals blocked, so that show is not called again for the view
                // already open.
                chosen->setChecked(true);
            }
        });
    };
    takeTurns(ColorGrid, SliderShow, &ColorPickerDialog::GridChecked);
    takeTurns(SliderShow, ColorGrid, &ColorPickerDialog::SliderChecked);
    connect(HSB, &QPushButton::clicked, this, &ColorPickerDialog::HSBChecked);
    connect(RGB, &QPushButton::clicked, this, &ColorPickerDialog::RGBChecked);
    connect(ConfirmButton, &QPushButton::clicked, this, &ColorPickerDialog::Button_Click);
    connect(CloseButton, &QPushButton::clicked, this, &ColorPickerDialog::Close);

    connect(ColorPickerPopup, &ColorCirculPicker::ColorChanged, this, &ColorPickerDialog::ColorPickerPopupOnColorChanged);
    connect(cg, &ColorsGrid::onChanged, this, &ColorPickerDialog::Cg_onChanged);
    connect(hsb, &HSBSlider::onChanged, this, &ColorPickerDialog::Hsb_onChanged);
    connect(rgb, &RGBSlider::onChanged, this, &ColorPickerDialog::Rgb_onChanged);

    // Must follow the takeTurns calls: the toggled signal runs GridChecked, which puts the pages
    // and switches into their first state.
    ColorGrid->setChecked(true);
}

ColorPickerDialog::~ColorPickerDialog()
{
    // A popup that is going already (the dialog goes among its children) is
    // past its own part: it is left to finish.
    if (PopupControl* const popup = Popup()) {
        // Leave the popup without its content rather than with a dangling one.
        setParent(nullptr);
        popup->deleteLater();
    }
}

// Leaves the slider pages alone, as they are given getColor when opened. The wheel may settle on a
// remixed colour, but getColor keeps the exact value, alpha included, so confirming without a move
// reports what was set.
void ColorPickerDialog::SetColor(Color value)
{
    getColor = value;
    ColorPickerPopup->SetColorValue(value);
    cg->cp = value;
}

// Raises the shared event for its other subscribers, then calls this dialog's own page directly,
// since the constructor took that page off the event.
void ColorPickerDialog::PushToHSBPage()
{
    const HSBColor e = HSBColor::RGBtoHSb(getColor.R, getColor.G, getColor.B);
    ColorSliderEvents::Instance().HSBSliderChange(this, e);
    m_pushing = true;
    hsb->ColorPickerDialog_HSBSliderChange(this, e);
    m_pushing = false;
}

void ColorPickerDialog::PushToRGBPage()
{
    const RGBColor e(getColor.R, getColor.G, getColor.B);
    ColorSliderEvents::Instance().RGBSliderChange(this, e);
    m_pushing = true;
    rgb->ColorPickerDialog_SliderChange(this, e);
    m_pushing = false;
}

void ColorPickerDialog::ColorPickerPopupOnColorChanged(Color c)
{
    getColor = c;
    // With the palette open the pages can be skipped: HSBChecked and RGBChecked push getColor when
    // they open a page.
    if (SliderShow->isChecked()) {
        PushToRGBPage();
        PushToHSBPage();
    }
    cg->cp = getColor;
}

// SetColorValue does not signal, so a palette choice does not come back through
// ColorPickerPopupOnColorChanged.
void ColorPickerDialog::Cg_onChanged(Color c)
{
    getColor = c;
    cg->cp = c;
    ColorPickerPopup->SetColorValue(getColor);
}

// getColor takes the slider's colour itself and not the wheel's remix of it. The other slider page
// keeps its old values until its switch pushes the colour.
void ColorPickerDialog::TakeFromSlider(Color c)
{
    if (m_pushing)
        return;
    ColorPickerPopup->SetColorValue(c);
    getColor = c;
    cg->cp = c;
}

void ColorPickerDialog::Hsb_onChanged(const HSBColor& e)
{
    TakeFromSlider(HSBColor::HSBtoRGB(float(e.H), float(e.S), float(e.B)));
}

// ToChannelByte truncates and clamps: 127.9 becomes 127 and 300 becomes 255.
void ColorPickerDialog::Rgb_onChanged(const RGBColor& e)
{
    TakeFromSlider(Color::FromArgb(255, ToChannelByte(e.R), ToChannelByte(e.G), ToChannelByte(e.B)));
}

// Each view hides its own switch and shows the other's, so the visible switch is the one that
// leads away.
void ColorPickerDialog::GridChecked()
{
    cg->show();
    hsb->hide();
    rgb->hide();
    rgbhsb->hide();
    ColorGrid->hide();
    SliderShow->show();
}

void ColorPickerDialog::HSBChecked()
{
    sliderSwich = 0;
    // Pushed before the page is shown, so that it opens with the current colour and not the one it
    // last held.
    PushToHSBPage();
    cg->hide();
    hsb->show();
    rgb->hide();
    ColorGrid->show();
    SliderShow->hide();
    SetForeground(HSB, true);
    SetForeground(RGB, false);
}

void ColorPickerDialog::RGBChecked()
{
    sliderSwich = 1;
    PushToRGBPage();
    cg->hide();
    hsb->hide();
    rgb->show();
    ColorGrid->show();
    SliderShow->hide();
    SetForeground(HSB, false);
    SetForeground(RGB, true);
}

void ColorPickerDialog::SliderChecked()
{
    // The sliders open on the HSB page whichever was used last; the page becomes visible only once
    // its container rgbhsb is shown.
    HSBChecked();
    rgbhsb->show();
}

void ColorPickerDialog::Button_Click()
{
    // Must come before Close, because Closed disconnects every ColorChanged subscriber.
    emit ColorChanged(getColor);
    Close();
}

void ColorPickerDialog::ShowOnRoot()
{
    if (m_popup)
        return;
    // Remembered before the layout reparents the dialog into the popup, so that Closed can give it
    // back.
    m_owner = parentWidget();
    auto* const popup = new PopupControl;
    m_popup = popup;
    auto* layout = new QVBoxLayout(popup->Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // Needed when the dialog is shown again, because Closed hid it explicitly.
    show();
    connect(popup, &PopupControl::OnClose, this, [this](OnCloseEventArgs& e) {
        if (!e.Cancel)
            Closed();
    });
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

// An open popup is asked to close, and its OnClose leads to Closed. One that is already closing is
// left alone. With no popup Closed runs directly, so the subscribers are dropped all the same.
void ColorPickerDialog::Close()
{
    if (PopupControl* const popup = Popup(); popup && !popup->IsClosing())
        popup->Close();
    else if (!m_popup)
        Closed();
}

// Null when there is no popup, and also when the popup is past its PopupControl part in
// destruction; Close tests m_popup itself to tell the two apart.
PopupControl* ColorPickerDialog::Popup() const { return qobject_cast<PopupControl*>(m_popup.data()); }

void ColorPickerDialog::Closed()
{
    if (m_popup) {
        // Take the dialog back before the popup deletes itself, so that the
        // owner may show it again.
        m_popup->disconnect(this);
        hide();
        // m_owner is null if there was no parent or it has been destroyed, and the dialog is then
        // left without one.
        setParent(m_owner);
        m_popup = nullptr;
    }
    disconnect(this, &ColorPickerDialog::ColorChanged, nullptr, nullptr);
    // Drops every subscriber of the shared events, not only those tied to this dialog.
    ColorSliderEvents::Instance().Clear();
}

} // namespace Quorbel::ColorPicker
