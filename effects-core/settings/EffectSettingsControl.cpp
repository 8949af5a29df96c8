/*
 * Builds an effect's settings panel from rows of controls and slides it up and down under a tab
 * button. The Init methods create a row, note its controls in shared members such as slider, rBtn,
 * ColorBtn and cb, and hand it to AppendRow; deleteStack removes the rows and clears those members
 * together. Picks leave through the signals MackupEvent and ColorChanged. The panel's position is
 * the single offset rend.TranslateY, from which Place works out the geometry, the mask and the
 * size asked for. After the rows change, isNull hides an empty panel or lowers a closed one by its
 * estimated height.
 */
#include "effects-core/settings/EffectSettingsControl.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "controls/colors/ColorPickerDialog.h"
#include "controls/panels/BlendControl.h"
#include "controls/sliders/SliderControl.h"
#include "effects-core/Const_String.h"
#include "platform/ui/Path.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Visibility.h"
#include "shell/widgets/VectorResource.h"
#include "shell/helpers/FrameworkElementExt.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

using namespace std::chrono_literals;

namespace {

// Row bookkeeping for the placement estimate: a panel row may declare its
// height; a scrolling strip counts the height its panel declares.
constexpr const char* DeclaredHeightProperty = "DeclaredHeight";
// Carries a button's index in its row; the click handlers get the index back through TagOf.
constexpr const char* TagProperty = "Tag";
constexpr const char* StyleProperty = "Style";
constexpr const char* GroupNameProperty = "GroupName";
// Points from a button to the widget inside it, so that handlers can recolour a swatch or tell a
// swatch from a shape icon.
constexpr const char* ContentProperty = "Content";

// The panel has no parent until the caller puts it into a layout or a scroll strip. Its layout is
// always a QBoxLayout, which BoxOf relies on.
QWidget* NewStackPanel(Qt::Orientation orientation, std::optional<int> height, bool centred = false)
{
    auto* panel = new QWidget;
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(panel))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(panel));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (centred)
        layout->setAlignment(Qt::AlignHCenter);
    // The height is kept twice: fixed on the widget, and as the property that EstimatedRowsHeight
    // adds up. A panel without a height adds nothing there.
    if (height) {
        panel->setFixedHeight(*height);
        panel->setProperty(DeclaredHeightProperty, *height);
    }
    return panel;
}

// The cast is unchecked, so pass panels made by NewStackPanel.
QBoxLayout* BoxOf(QWidget* panel)
{
    return static_cast<QBoxLayout*>(panel->layout());
}

// A strip that scrolls sideways only.
QScrollArea* NewScrollStrip(Qt::ScrollBarPolicy horizontalBar)
{
    auto* strip = new QScrollArea;
    strip->setHorizontalScrollBarPolicy(horizontalBar);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return strip;
}

void SetTag(QObject* element, int tag)
{
    element->setProperty(TagProperty, tag);
}

int TagOf(const QObject* element)
{
    // A missing property reads as 0, so an untagged button looks like the first of its row.
    return element->property(TagProperty).toInt();
}

void SetMargin(QWidget* element, int left, int top, int right, int bottom)
{
    element->setContentsMargins(left, top, right, bottom);
}

// A square button in the colour-button style holding one shape.
QPushButton* NewShapeButton(QWidget* content, int size, bool checkable)
{
    auto* button = new QPushButton;
    button->setFixedSize(size, size);
    button->setCheckable(checkable);
    // Qt applies this among the children of one parent, so the choices of one row exclude each
    // other without a button group.
    button->setAutoExclusive(checkable);
    button->setProperty(StyleProperty, QStringLiteral("ButtonStyleColor"));
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid #606060; }"
                                         "QPushButton:checked { border: 1px solid white; }"
                                         "QPushButton:disabled { border: 1px solid #303030; }"));
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, Qt::AlignCenter);
    // The content would otherwise take the clicks that are meant for the button under it.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stored as QObject* because ContentOf asks the variant for exactly that type.
    button->setProperty(ContentProperty, QVariant::fromValue<QObject*>(content));
    return button;
}

QObject* ContentOf(const QAbstractButton* button)
{
    return button->property(ContentProperty).value<QObject*>();
}

Platform::Rectangle* NewSwatch(const QBrush& fill, int size)
{
    auto* swatch = new Platform::Rectangle;
    swatch->setFixedSize(size, size);
    swatch->SetFill(fill);
    swatch->SetStrokeThickness(0);
    return swatch;
}

// The outline of a stroke from one point to another with round ends.
QString RoundStroke(double x1, double y1, double x2, double y2, double r)
{
    // The normal (nx, ny) is scaled to r, so the outline runs at distance r on both sides of the
    // line. From (3,17) to (17,3) with r 2.5 both parts are about 1.77, and the outline starts
    // near (4.77, 18.77). The two points must differ, or the length is 0 and the division fails.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length * r;
    const double ny = dx / length * r;
    return QStringLiteral("M%1,%2 L%3,%4 A%9,%9 0 0 0 %5,%6 L%7,%8 A%9,%9 0 0 0 %1,%2 Z")
        .arg(x1 + nx).arg(y1 + ny).arg(x2 + nx).arg(y2 + ny)
        .arg(x2 - nx).arg(y2 - ny).arg(x1 - nx).arg(y1 - ny)
        .arg(r);
}

QString Dot(double cx, double cy, double r)
{
    // Drawn as two half circles, left to right and back, since one arc that ends where it starts
    // draws nothing. Dot(3.918, 3.918, 3.918) runs from x = 0 to 7.836.
    return QStringLiteral("M%1,%2 A%3,%3 0 1 1 %4,%2 A%3,%3 0 1 1 %1,%2 Z").arg(cx - r).arg(cy).arg(r).arg(cx + r);
}

// Too few entries throw; extra ones are accepted and ignored by the callers.
void CheckLength(std::size_t have, std::size_t need, const char* what)
{
    if (have < need)
        throw std::out_of_range(std::string("EffectSettingsControl: fewer ") + what + " than rows");
}

// Returns a reference into the caller's optional, so the result is good for as long as that
// argument lives.
template <class T>
const std::vector<T>& Required(const std::optional<std::vector<T>>& values, std::size_t need, const char* what)
{
    if (!values)
        throw std::out_of_range(std::string("EffectSettingsControl: no ") + what);
    CheckLength(values->size(), need, what);
    return *values;
}

// An unset list gives an empty result, but an empty pointer inside a list throws.
std::vector<QBrush> BrushesOf(const EffectSettingsControl::Brushes& brushes)
{
    std::vector<QBrush> out;
    if (!brushes)
        return out;
    for (const auto& brush : *brushes) {
        if (!brush)
            throw std::invalid_argument("EffectSettingsControl: a colour without a brush");
        out.push_back(*brush);
    }
    return out;
}

QLabel* NewColorLabel()
{
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPixelSize(StyleSheetFontScaler::Pixels(13));
    label->setFont(font);
    SetMargin(label, 12, 0, 6, 0);
    return label;
}

// A label (or check box) and its button side by side, added to the row.
void AddPair(QWidget* row, QWidget* first, QWidget* button)
{
    QWidget* pair = NewStackPanel(Qt::Horizontal, std::nullopt);
    BoxOf(pair)->addWidget(first, 0, Qt::AlignVCenter);
    BoxOf(pair)->addWidget(button, 0, Qt::AlignVCenter);
    BoxOf(row)->addWidget(pair);
}

QString GroupLabel(const char* key, const char* english)
{
    // The English text is the fallback for a key that has no resource string.
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

}  // namespace

// The index is the shape's number: InitRadioBtn tags the icons with it, and
// SliderCollectionControl_Checked decides by it which sliders show. Reordering the list means
// changing that switch too.
const std::array<QString, 5> EffectSettingsControl::Shapes = {
    // A dashed square outline.
    QStringLiteral("F1M0,0H10V3H3V10H0Z M14,0H24V3H14Z M28,0H38V10H35V3H28Z M35,14H38V24H35Z "
                   "M35,28H38V38H28V35H35Z M14,35H24V38H14Z M0,28H3V35H10V38H0Z M0,14H3V24H0Z"),
    // Three diagonal rounded strokes.
    QStringLiteral("F1") + RoundStroke(3, 17, 17, 3, 2.5) + QLatin1Char(' ') + RoundStroke(4, 34, 34, 4, 2.5) +
        QLatin1Char(' ') + RoundStroke(21, 35, 35, 21, 2.5),
    QStringLiteral("F1M39.179,19.59C39.179,30.409 30.409,39.18 19.59,39.18 8.771,39.18 0,30.409 0,19.59 0,8.771 "
                   "8.771,0 19.59,0 30.409,0 39.179,8.771 39.179,19.59"),
    QStringLiteral("F1M37.873,37.873L0,37.873 0,0 37.873,0z"),
    // Four dots in a square.
    QStringLiteral("F1") + Dot(3.918, 3.918, 3.918) + QLatin1Char(' ') + Dot(24.918, 3.918, 3.918) +
        QLatin1Char(' ') + Dot(3.918, 24.918, 3.918) + QLatin1Char(' ') + Dot(24.918, 24.918, 3.918),
};

// Static, so all panels share it; SetSliderColor overwrites it on each pass.
ColorPicker::HSBColor EffectSettingsControl::hsb(0, 0, 0);

// rg gets its entries here because SetSliderColor writes rg[0] to rg[44] by index.
EffectSettingsControl::EffectSettingsControl(QWidget* parent) : QWidget(parent), rg(n)
{
    // The view: the tab with the toggle above the scrolling rows.
    LayoutGrid = new QWidget(this);
    LayoutRoot = new QWidget(LayoutGrid);
    LayoutRoot->setAttribute(Qt::WA_StyledBackground);
    // The name lets the style rule below match this widget alone and not its children.
    LayoutRoot->setObjectName(QStringLiteral("LayoutRoot"));
    LayoutRoot->setStyleSheet(QStringLiteral("QWidget#LayoutRoot { background-color: rgba(20, 20, 20, 230); }"));
    auto* column = new QVBoxLayout(LayoutRoot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    settingBtn = new QWidget(LayoutRoot);
    auto* tab = new QHBoxLayout(settingBtn);
    tab->setContentsMargins(0, 0, 0, 0);
    toggleButton = new QToolButton(settingBtn);
    toggleButton->setObjectName(QStringLiteral("toggleButton"));
    toggleButton->setCheckable(true);
    toggleButton->setArrowType(Qt::UpArrow);
    toggleButton->setAccessibleName(AppResources::button_settings());
    toggleButton->setFixedSize(64, 28);
    toggleButton->setStyleSheet(QStringLiteral("QToolButton { background-color: #333333; border: none; "
                                               "border-top-left-radius: 6px; border-top-right-radius: 6px; }"));
    settingBtn->setFixedHeight(28);
    tab->addWidget(toggleButton, 0, Qt::AlignHCenter);
    column->addWidget(settingBtn);

    ScrollViewer = new QScrollArea(LayoutRoot);
    ScrollViewer->setFrameShape(QFrame::NoFrame);
    ScrollViewer->setWidgetResizable(true);
    ScrollViewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SliderStack = new QWidget;
    m_rows = new QVBoxLayout(SliderStack);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->setAlignment(Qt::AlignTop);
    BlendControl = new Controls::BlendControl(SliderStack);
    // In this panel the blend modes run as one strip across the row.
    QListWidget* modes = BlendControl->BlendModesStackPanel;
    modes->setFlow(QListView::LeftToRight);
    modes->setWrapping(false);
    modes->setFixedHeight(44);
    modes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modes->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"
                                        "QListWidget::item { padding: 0 10px; }"
                                        "QListWidget::item:selected { background: #555555; }"));
    m_rows->addWidget(BlendControl);
    ScrollViewer->setWidget(SliderStack);
    // Rows and strip show the panel's own background.
    ScrollViewer->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns automatic filling on for its widget, so this has to come after
    // it.
    SliderStack->setAutoFillBackground(false);
    ScrollViewer->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(ScrollViewer);

    // The rows are invisible while the panel is closed.
    Platform::SetOpacity(SliderStack, 0);

    // The blend row is absent until an owner appends it.
    Blend = BlendControl;
    // Leaving the layout does not change the parent, so the row is also hidden and moved to this
    // control, which keeps it alive until InitBlendButton needs it.
    m_rows->removeWidget(Blend);
    Blend->hide();
    Blend->setParent(this);
    Blend->hide();

    Open = new Platform::Storyboard(this);
    // Offset 0 is the panel fully up; larger offsets push it down.
    Open->AddDoubleAnimation(this, "TranslateY", std::nullopt, 0, 200ms, QEasingCurve::OutCubic);
    Close = new Platform::Storyboard(this);
    // This end value is provisional: ToggleButton_Unchecked sets it from the current height before
    // each closing, which is why the animation is kept in btnmargin.
    btnmargin = Close->AddDoubleAnimation(this, "TranslateY", std::nullopt, ScrollViewer->height() + 1, 200ms,
                                          QEasingCurve::OutCubic);
    // Every closing ends with the rows hidden.
    connect(Close, &Platform::Storyboard::Completed, this, [this] { Platform::SetOpacity(SliderStack, 0); });

    // toggled fires for setChecked as well as for a click, so UserControl_Loaded opens the panel
    // by the same path.
    connect(toggleButton, &QToolButton::toggled, this, [this](bool checked) {
        if (checked)
            ToggleButton_Checked();
        else
            ToggleButton_Unchecked();
    });
    Place();
}

EffectSettingsControl::~EffectSettingsControl() = default;

// --- rows -------------------------------------------------------------------

void EffectSettingsControl::AppendRow(QWidget* row)
{
    // The layout moves the row into SliderStack. The explicit show is needed for the blend row,
    // which arrives hidden, and Place then takes in the new height.
    m_rows->addWidget(row);
    row->show();
    Place();
}

std::vector<QWidget*> EffectSettingsControl::Rows() const
{
    // Hidden rows are listed too, since they stay in the layout; positions in this list therefore
    // hold while rows are shown and hidden.
    std::vector<QWidget*> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget* row = m_rows->itemAt(i)->widget())
            rows.push_back(row);
    }
    return rows;
}

void EffectSettingsControl::InitSlider(const Array<QString>& str, const Array<float>& slidValue,
                                       const Array<int32_t>& max, const Array<int32_t>& min)
{
    // An unset list means that there is no such control, so no row is added.
    if (!str)
        return;
    const std::size_t count = str->size();
    // The labels set the number of rows. The three checks come before any member changes, so a
    // short list throws with the old sliders still in place.
    const auto& values = Required(slidValue, count, "slider values");
    const auto& maxima = Required(max, count, "slider maxima");
    const auto& minima = Required(min, count, "slider minima");
    m_count = int(count);
    slider.assign(count, nullptr);
    // A slider row carries its own title, so the label entries stay null and just keep the same
    // length as slider.
    text.assign(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        auto* row = new Controls::SliderControl;
        row->setObjectName((*str)[i]);
        row->SetTitle((*str)[i]);
        row->SetMinValue(minima[i]);
        row->SetMaxValue(maxima[i]);
        // A range of 0 to 1 is treated as a fraction and gets steps of 0.01.
        if (minima[i] == 0 && maxima[i] == 1) {
            row->PropsSlider->SetSmallChange(0.01);
            row->PropsSlider->SetStepFrequency(0.01);
        }
        // Set after the range and the step that it belongs to.
        row->PropsSlider->SetValue(values[i]);
        slider[i] = row;
        AppendRow(row);
    }
}

QCheckBox* EffectSettingsControl::ChekBoxInit(const QString& str)
{
    auto* box = new QCheckBox(str);
    box->setObjectName(str);
    SetMargin(box, 12, 0, 24, 0);
    box->setProperty(StyleProperty, QStringLiteral("CheckBoxStyle7"));
    // A new box starts checked. This happens before a caller connects to it, so no handler runs.
    box->setChecked(true);
    return box;
}

void EffectSettingsControl::InitCheckBox_Slider(const std::optional<QString>& str, int32_t max, int32_t min,
                                                double slidValue)
{
    if (!str)
        return;
    auto* track = new Platform::Slider;
    track->SetMinimum(min);
    track->SetMaximum(max);
    if (min == 0 && max == 1) {
        track->SetSmallChange(0.01);
        track->SetStepFrequency(0.01);
    }
    track->SetValue(slidValue);
    track->setObjectName(*str);
    track->setFixedHeight(44);
    track->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    track->setStyleSheet(QStringLiteral("background-color: #9E9E9E;"));
    // Connected after the starting value is set, so the check box shows its bare caption until the
    // track moves.
    connect(track, &Platform::Slider::ValueChanged, this,
            [this, track](double, double newValue) { slider_ValueChanged(track, newValue); });

    cb = ChekBoxInit(*str);
    // The track is read by the check box beside it.
    track->InnerSlider()->setAccessibleName(*str);
    // What the check box leaves of 460 goes to the track: a box 120 wide gives 340, and a very
    // long caption gives 0, not a negative width.
    track->setFixedWidth(std::max(0, 460 - cb->sizeHint().width()));
    sp = NewStackPanel(Qt::Horizontal, 44);
    sp->setFixedWidth(480);
    // The check box must go in first, because slider_ValueChanged looks for it as element 0 of
    // this panel.
    BoxOf(sp)->addWidget(cb);
    BoxOf(sp)->addWidget(track);
    AppendRow(sp);
}

// The track must be a Platform::Slider, as the cast is unchecked.
void EffectSettingsControl::slider_ValueChanged(QWidget* track, double newValue)
{
    const auto* s = static_cast<Platform::Slider*>(track);
    // A 0 to 1 track shows its decimals in the user's number format. Other tracks drop the
    // fraction, so 12.9 shows as 12.
    const QString value = s->Minimum() == 0 && s->Maximum() == 1
                              ? QLocale().toString(newValue, 'g', 15)
                              : QString::number(static_cast<long long>(std::trunc(newValue)));
    // The row's check box is the first element of the slider's panel.
    QWidget* panel = track->parentWidget();
    if (!panel || !panel->layout() || panel->layout()->count() == 0)
        return;
    // The caption is taken from the track's object name, not from the box, so values do not pile
    // up behind each other in the text.
    if (auto* box = qobject_cast<QCheckBox*>(panel->layout()->itemAt(0)->widget()))
        box->setText(track->objectName() + QStringLiteral(": ") + value);
}

void EffectSettingsControl::InitChackBox(const QString& str)
{
    cb = ChekBoxInit(str);
    QWidget* row = NewStackPanel(Qt::Horizontal, 44);
    BoxOf(row)->addWidget(cb);
    BoxOf(row)->addStretch();
    AppendRow(row);
}

void EffectSettingsControl::InitRadioBtn(const Array<QString>& str)
{
    if (!str)
        return;
    // The height of 35 is declared on the panel inside, not on the strip; EstimatedRowsHeight
    // looks into the strip for it.
    QScrollArea* strip = NewScrollStrip(Qt::ScrollBarAlwaysOff);
    QWidget* panel = NewStackPanel(Qt::Horizontal, 35, true);
    rBtn.clear();
    for (std::size_t i = 0; i < str->size(); ++i) {
        auto* button = new QRadioButton((*str)[i]);
        button->setFixedHeight(35);
        button->setProperty(StyleProperty, QStringLiteral("EditorRadioButtonStyle"));
        SetTag(button, int(i));
        BoxOf(panel)->addWidget(button);
        rBtn.push_back(button);
    }
    if (!rBtn.empty())
        rBtn.front()->setChecked(true);
    strip->setWidget(panel);
    AppendRow(strip);
}

// Each inner list becomes a row with a choice of its own, as radio buttons exclude each other
// within one parent. rBtn runs on across the rows: with groups of 3 and 2, the last button is
// rBtn[4].
void EffectSettingsControl::InitRadioBtn(const Array<std::vector<QString>>& str)
{
    if (!str)
        return;
    rBtn.clear();
    for (std::size_t g = 0; g < str->size(); ++g) {
        QWidget* row = NewStackPanel(Qt::Horizontal, 38, true);
        QAbstractButton* first = nullptr;
        for (const QString& label : (*str)[g]) {
            auto* button = new QRadioButton(label);
            button->setObjectName(label);
            SetMargin(button, 6, 0, 6, 0);
            QFont font = button->font();
            font.setPixelSize(StyleSheetFontScaler::Pixels(15));
            button->setFont(font);
            button->setFixedHeight(30);
            button->setProperty(GroupNameProperty, QStringLiteral("stackPanel") + QString::number(g));
            BoxOf(row)->addWidget(button);
            rBtn.push_back(button);
            if (!first)
                first = button;
        }
        AppendRow(row);
        // Each group starts with its first button chosen; an empty group still gets its row.
        if (first)
            first->setChecked(true);
    }
    if (!rBtn.empty())
        rBtn.front()->setChecked(true);
}

// Builds the row of shape icons. It has to be the panel's first row, since the handler of the
// icons expects their two slider rows at positions 1 and 2.
void EffectSettingsControl::InitRadioBtn()
{
    rBtn.assign(paths.size(), nullptr);
    sp = NewStackPanel(Qt::Horizontal, 44, true);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto* icon = new Platform::Path;
        icon->SetData(Shapes[i]);
        icon->SetFill(Qt::white);
        icon->SetStrokeThickness(0);
        icon->SetStretch(Platform::Stretch::Fill);
        icon->setFixedSize(20, 20);
        paths[i] = icon;
        rBtn[i] = AddChoice(icon, int(i));
    }
    AppendRow(sp);
    // Checked after the row is in the panel: the check runs SliderCollectionControl_Checked, which
    // appends the two slider rows, and they would otherwise land above the icons.
    rBtn.front()->setChecked(true);
}

// Adds to the current sp, so the caller must have created that panel first.
QAbstractButton* EffectSettingsControl::AddChoice(QWidget* content, int tag)
{
    QPushButton* button = NewShapeButton(content, 30, true);
    SetMargin(button, 3, 0, 3, 0);
    SetTag(button, tag);
    // toggled also fires for the button that loses the choice; passing on the checked one alone
    // gives one call per pick.
    connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
        if (checked)
            SliderCollectionControl_Checked(button);
    });
    BoxOf(sp)->addWidget(button);
    return button;
}

void EffectSettingsControl::SliderCollectionControl_Checked(QAbstractButton* button)
{
    QObject* content = ContentOf(button);
    // The kind of content decides: a swatch reports its brush and is done, while a shape icon goes
    // on to the slider rows.
    if (auto* swatch = qobject_cast<Platform::Rectangle*>(content)) {
        emit MackupEvent(this, MackupEventHundler{swatch->Fill()});
        return;
    }
    if (!qobject_cast<Platform::Path*>(content))
        return;

    // The shape icons drive the two slider rows that follow them: built on
    // the first choice, then shown or hidden by the chosen shape.
    const std::vector<QWidget*> rows = Rows();
    // Fewer than three rows means that the sliders are not built yet. They start at size 40 in 10
    // to 100 and angle 45 in 0 to 360.
    if (rows.size() < 3) {
        InitSlider(std::vector<QString>{GroupLabel("drawing_brush_option_thickness", "Size"),
                                        GroupLabel("drawing_brush_option_angle", "Angle")},
                   std::vector<float>{40, 45}, std::vector<int32_t>{100, 360}, std::vector<int32_t>{10, 0});
        // The list is read again because the earlier copy lacks the new rows. The size shows and
        // the angle is hidden, which fits shape 0, the one chosen first.
        const std::vector<QWidget*> built = Rows();
        Platform::SetVisibility(built[1], Platform::Visibility::Visible);
        Platform::SetVisibility(built[2], Platform::Visibility::Collapsed);
        return;
    }
    bool second = true;
    bool third = false;
    // The strokes, shape 1, use both size and angle; the dots, shape 4, use neither; shapes 0, 2
    // and 3 use the size alone. An unknown tag leaves the rows as they are.
    switch (TagOf(button)) {
    case 0:
    case 2:
    case 3: break;
    case 1: third = true; break;
    case 4: second = false; break;
    default: return;
    }
    Platform::SetVisibility(rows[1], Platform::ToVisibility(second));
    Platform::SetVisibility(rows[2], Platform::ToVisibility(third));
}

void EffectSettingsControl::InitCheckBox_Radio(const QString& chack, const Array<QString>& str)
{
    if (!str)
        return;
    QScrollArea* strip = NewScrollStrip(Qt::ScrollBarAsNeeded);
    cb = ChekBoxInit(chack);
    sp = NewStackPanel(Qt::Horizontal, 44, true);
    // The check box is element 0 of the panel, but the tags count the radio buttons alone, from 0.
    BoxOf(sp)->addWidget(cb);
    rBtn.clear();
    for (std::size_t i = 0; i < str->size(); ++i) {
        auto* button = new QRadioButton((*str)[i]);
        button->setObjectName((*str)[i]);
        SetMargin(button, 6, 0, 6, 0);
        SetTag(button, int(i));
        BoxOf(sp)->addWidget(button);
        rBtn.push_back(button);
    }
    if (!rBtn.empty())
        rBtn.front()->setChecked(true);
    strip->setWidget(sp);
    AppendRow(strip);
}

void EffectSettingsControl::InitRadioBtnColor(const Brushes& colorBrush)
{
    // Unlike the row builders that skip an unset list, this one throws: a swatch row without
    // swatches is refused.
    if (!colorBrush)
        throw std::invalid_argument("EffectSettingsControl::InitRadioBtnColor: no swatches");
    InitRadioBtnColor(BrushesOf(colorBrush));
}

void EffectSettingsControl::InitRadioBtnColor(const Gradients& colorBrush)
{
    if (!colorBrush)
        throw std::invalid_argument("EffectSettingsControl::InitRadioBtnColor: no swatches");
    std::vector<QBrush> brushes;
    for (const auto& gradient : *colorBrush) {
        if (!gradient)
            throw std::invalid_argument("EffectSettingsControl: a swatch without a gradient");
        brushes.emplace_back(*gradient);
    }
    InitRadioBtnColor(brushes);
}

void EffectSettingsControl::InitRadioBtnColor(const std::vector<QBrush>& colorBrush)
{
    rBtn.assign(colorBrush.size(), nullptr);
    sp = NewStackPanel(Qt::Horizontal, 44, true);
    for (std::size_t i = 0; i < colorBrush.size(); ++i) {
        rBtn[i] = AddChoice(NewSwatch(colorBrush[i], 26), int(i));
        // A swatch shows its colour alone: its name says which of them it is.
        const QString name = NumberedName(AppResources::gen_color(), int(i) + 1);
        rBtn[i]->setToolTip(name);
        rBtn[i]->setAccessibleName(name);
    }
    // AddChoice has already connected the button, so this sends MackupEvent for the first swatch
    // while the row is still being built.
    if (!rBtn.empty())
        rBtn.front()->setChecked(true);
    AppendRow(sp);
}

void EffectSettingsControl::InitCheckBox_Color(const QString& str, const QBrush& brush)
{
    m_count = 1;
    text.assign(1, nullptr);
    // Entry 0 of BtnFill, ColorBtn and text belong together; the button's tag 0 leads to them.
    BtnFill.assign(1, ColorPicker::Color::FromQColor(brush.color()));
    sp = NewStackPanel(Qt::Horizontal, 44);
    sp->setFixedWidth(400);

    QPushButton* button = NewShapeButton(NewSwatch(brush, 30), 30, false);
    button->setObjectName(str);
    SetTag(button, 0);
    ColorBtn.assign(1, button);

    cb = ChekBoxInit(str);
    // The width is estimated from the caption's length: 5 characters give 12 * 5 + 24 = 84.
    cb->setFixedWidth(12 * int(str.size()) + 24);
    // The handler keeps this box itself, since cb is replaced by the next check box row and
    // cleared by deleteStack.
    QCheckBox* box = cb;
    connect(box, &QCheckBox::clicked, this, [this, box] { cb_Click(box); });

    QWidget* pair = NewStackPanel(Qt::Horizontal, std::nullopt);
    BoxOf(pair)->addWidget(cb, 0, Qt::AlignVCenter);
    BoxOf(pair)->addSpacing(12);
    BoxOf(pair)->addWidget(button, 0, Qt::AlignVCenter);
    BoxOf(sp)->addWidget(pair);
    BoxOf(sp)->addStretch();
    connect(button, &QPushButton::clicked, this, [this, button] { colorBtn_click(button); });
    AppendRow(sp);
}

// The colour can be changed only while the box is checked. The button starts enabled, in step with
// the box that starts checked.
void EffectSettingsControl::cb_Click(QCheckBox* box)
{
    if (!ColorBtn.empty() && ColorBtn.front())
        ColorBtn.front()->setEnabled(box->isChecked());
}

void EffectSettingsControl::ColorInit(const Brushes& color)
{
    if (!color)
        return;
    ColorInit(BrushesOf(color));
}

// Fills BtnFill, ColorBtn and text in parallel, one entry per colour. The button's tag is the
// shared index that colorBtn_click and picColor_ColorChanged use.
void EffectSettingsControl::ColorInit(const std::vector<QBrush>& color)
{
    const std::size_t count = color.size();
    BtnFill.assign(count, {});
    ColorBtn.assign(count, nullptr);
    text.assign(count, nullptr);
    sp = NewStackPanel(Qt::Horizontal, 44, true);
    for (std::size_t i = 0; i < count; ++i) {
        BtnFill[i] = ColorPicker::Color::FromQColor(color[i].color());
        QLabel* label = NewColorLabel();
        // A single colour gets no number; with several, the labels count from 1 while the tags
        // count from 0.
        label->setText(count == 1 ? Const_String::Color() + QStringLiteral(": ")
                                  : Const_String::Color() + QStringLiteral(": ") + QString::number(i + 1));
        FrameworkElementExt::RedundantTextByWidthCentre(label, 100);
        text[i] = label;

        QPushButton* button = NewShapeButton(NewSwatch(color[i], 20), 30, false);
        SetTag(button, int(i));
        connect(button, &QPushButton::clicked, this, [this, button] { colorBtn_click(button); });
        ColorBtn[i] = button;

        AddPair(sp, label, button);
    }
    AppendRow(sp);
}

void EffectSettingsControl::ColorInitForShapeMask(const Brushes& color)
{
    if (!color)
        return;
    const std::vector<QBrush> brushes = BrushesOf(color);
    const std::size_t count = brushes.size();
    BtnFill.assign(count, {});
    ColorBtn.assign(count, nullptr);
    text.assign(count, nullptr);
    sp = NewStackPanel(Qt::Horizontal, 44, true);
    // The background under the shape: a pattern, a photo, or the picture
    // itself in black and white.
    const QString names[] = {AppResources::category_pattern(), AppResources::gen_photo(),
                             AppResources::effect_bw_orig()};
    // The first entry is never read, because position 0 takes the swatch branch below.
    static const char* const icons[] = {nullptr, "PAddPhoto", "PBleackWhite"};
    for (std::size_t i = 0; i < count; ++i) {
        QLabel* label = NewColorLabel();
        if (i < 3) {
            label->setText(names[i] + QStringLiteral(": "));
            FrameworkElementExt::RedundantTextByWidthCentre(label, 100);
        }
        text[i] = label;

        QPushButton* button = nullptr;
        // Positions 1 and 2 show icons instead of colours. Their content is no Rectangle, so the
        // code that recolours swatches passes them by. No click handler is connected here, unlike
        // in ColorInit.
        if (i == 1 || i == 2) {
            auto* icon = new VectorResource;
            icon->SetResourceName(QString::fromLatin1(icons[i]));
            icon->setFixedSize(24, 24);
            button = new QPushButton;
            button->setFixedSize(30, 30);
            auto* layout = new QHBoxLayout(button);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(icon, 0, Qt::AlignCenter);
            button->setProperty(ContentProperty, QVariant::fromValue<QObject*>(icon));
        } else {
            button = NewShapeButton(NewSwatch(brushes[i], 20), 30, false);
        }
        button->setObjectName(QString::number(i));
        if (i < 3)
            button->setAccessibleName(names[i]);
        SetTag(button, int(i));
        // Icon buttons get a colour entry as well, which keeps BtnFill in step with ColorBtn.
        BtnFill[i] = ColorPicker::Color::FromQColor(brushes[i].color());
        ColorBtn[i] = button;

        AddPair(sp, label, button);
    }
    AppendRow(sp);
}

void EffectSettingsControl::InitButton(const Array<QString>& strings)
{
    if (!strings)
        return;
    // Up to five captions declare a height of 60, more than five 120.
    QWidget* row = NewStackPanel(Qt::Horizontal, strings->size() <= 5 ? 60 : 120, true);
    Btn.clear();
    for (const QString& caption : *strings) {
        auto* button = new QPushButton(caption);
        button->setFixedSize(170, 50);
        SetMargin(button, 3, 0, 3, 0);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: #474747; }"));
        BoxOf(row)->addWidget(button);
        Btn.push_back(button);
    }
    AppendRow(row);
}

void EffectSettingsControl::InitBlendButton()
{
    // Reuses the one blend row made in the constructor; the layout takes it back from this
    // control.
    AppendRow(Blend);
}

void EffectSettingsControl::deleteStack()
{
    // Rows returns a copy, so removing from the layout does not disturb the loop.
    for (QWidget* row : Rows()) {
        m_rows->removeWidget(row);
        row->hide();
        // The blend row is kept for later use, while the others are built anew each time.
        if (row == Blend) {
            row->setParent(this);
            row->hide();
        } else {
            // Deletion waits for the event loop, so that a row can be removed from within one of
            // its own signals; it is hidden above because it lives on until then.
            row->deleteLater();
        }
    }
    // The elements of the removed rows are going: nothing may reach them.
    slider.clear();
    cb = nullptr;
    text.clear();
    sp = nullptr;
    rBtn.clear();
    Btn.clear();
    paths.fill(nullptr);
    ColorBtn.clear();
    Place();
}

// --- colours ----------------------------------------------------------------

void EffectSettingsControl::colorBtn_click(QPushButton* button)
{
    // Noted before the dialog shows, because picColor_ColorChanged has no other way to know which
    // button the colour is for.
    ColorBtnIndex = TagOf(button);
    if (!picColor)
        picColor = new ColorPicker::ColorPickerDialog(this);
    if (picColor->IsShown())
        return;
    if (std::size_t(ColorBtnIndex) < BtnFill.size())
        picColor->SetColor(BtnFill[std::size_t(ColorBtnIndex)]);
    // The dialog is kept between clicks, and the unique connection stops a second click from
    // making each colour arrive twice.
    connect(picColor, &ColorPicker::ColorPickerDialog::ColorChanged, this,
            &EffectSettingsControl::picColor_ColorChanged, Qt::UniqueConnection);
    picColor->ShowOnRoot();
}

void EffectSettingsControl::picColor_ColorChanged(const ColorPicker::Color& c)
{
    // A negative index turns into a huge number here and fails both range tests below.
    const auto index = std::size_t(ColorBtnIndex);
    if (index < ColorBtn.size() && ColorBtn[index]) {
        if (auto* swatch = qobject_cast<Platform::Rectangle*>(ContentOf(ColorBtn[index])))
            swatch->SetFill(QBrush(c.ToQColor()));
    }
    if (index < BtnFill.size())
        BtnFill[index] = c;
    // Sent last, so a listener already finds the swatch and BtnFill with the new colour.
    emit ColorChanged(this, ColorHundler{ColorHundler::Packed(c), ColorBtnIndex, c});
}

void EffectSettingsControl::SetBtnColor(const std::vector<std::shared_ptr<QBrush>>& FillColors)
{
    std::vector<QBrush> brushes;
    for (const auto& brush : FillColors) {
        if (!brush)
            throw std::invalid_argument("EffectSettingsControl::SetBtnColor: a colour without a brush");
        brushes.push_back(*brush);
    }
    SetBtnColor(brushes);
}

void EffectSettingsControl::SetBtnColor(const std::vector<QBrush>& FillColors)
{
    // Without colour buttons there is nothing to set, whatever the list holds. With two buttons,
    // one colour throws and three use the first two.
    if (ColorBtn.empty())
        return;
    CheckLength(FillColors.size(), ColorBtn.size(), "colours");
    BtnFill.resize(ColorBtn.size());
    for (std::size_t i = 0; i < ColorBtn.size(); ++i) {
        BtnFill[i] = ColorPicker::Color::FromQColor(FillColors[i].color());
        // Icon buttons keep their icon and change just their entry in BtnFill. ColorChanged is not
        // sent from here.
        if (auto* swatch = qobject_cast<Platform::Rectangle*>(ContentOf(ColorBtn[i])))
            swatch->SetFill(FillColors[i]);
    }
}

void EffectSettingsControl::SetSliderColor(const QColor& color)
{
    for (Controls::SliderControl* row : slider) {
        HueBrush = QLinearGradient(0, 0, 1, 0);
        HueBrush.setCoordinateMode(QGradient::ObjectBoundingMode);
        HueGrad.clear();
        // The position and the hue start over for each slider, so all sliders get the same
        // gradient.
        of = 0;
        hsb = ColorPicker::HSBColor::RGBtoHSb(color.red(), color.green(), color.blue());
        double h = hsb.H;
        QString stops;
        for (int j = 0; j < 45; ++j) {
            // Hues run down in steps of 2 and wrap at the bottom. From hue 200 the 45 stops go
            // from 199 to 111; once h reaches 0 or less it restarts at 360, which draws 359.
            if (h <= 0)
                h = 360;
            const QColor stopColor = ColorPicker::HSBColor::HSBtoRGB(std::abs(h - 1), 100, 50).ToQColor();
            rg[std::size_t(j)] = QGradientStop(of, stopColor);
            HueGrad.append(rg[std::size_t(j)]);
            // Stops past the track's end stay in the list but cannot be drawn.
            if (of <= 1)
                stops += QStringLiteral(", stop:%1 %2").arg(of).arg(stopColor.name());
            h -= 2;
            of += inc;
        }
        QGradientStops drawn;
        // Gradient positions have to lie between 0 and 1, so the stops past the end are left out
        // of the brush.
        std::copy_if(HueGrad.begin(), HueGrad.end(), std::back_inserter(drawn),
                     [](const QGradientStop& s) { return s.first <= 1; });
        HueBrush.setStops(drawn);
        if (!row)
            continue;
        row->PropsSlider->setProperty(StyleProperty, QStringLiteral("HueSliderStyle"));
        // The hues run from left to right in every language, and so must the
        // values over them.
        row->PropsSlider->setLayoutDirection(Qt::LeftToRight);
        row->PropsSlider->InnerSlider()->setStyleSheet(
            // A styled groove takes the platform's handle away: it is drawn here too.
            QStringLiteral("QSlider::groove:horizontal { height: 10px; border-radius: 5px; "
                           "background: qlineargradient(x1:0, y1:0, x2:1, y2:0%1); }"
                           "QSlider::handle:horizontal { width: 16px; margin: -4px 0; border-radius: 9px; "
                           "background: #F0F0F0; border: 1px solid #707070; }")
                .arg(stops));
    }
}

// --- placement --------------------------------------------------------------

double EffectSettingsControl::EstimatedRowsHeight() const
{
    // Each row counts RowHeight plus its declared height, hidden rows included. A row that
    // declares none adds 0, as a missing property reads as 0.
    double sum = m_isEffect ? EffectHeight : 0;
    for (QWidget* row : Rows()) {
        sum += RowHeight;
        if (auto* strip = qobject_cast<QScrollArea*>(row)) {
            if (QWidget* panel = strip->widget())
                sum += panel->property(DeclaredHeightProperty).toDouble();
        } else {
            sum += row->property(DeclaredHeightProperty).toDouble();
        }
    }
    return sum;
}

// Called after the rows have changed. An empty panel is collapsed; otherwise a closed one is
// lowered by its estimated height, capped at the most the viewer may take, and an open one keeps
// its offset.
void EffectSettingsControl::isNull()
{
    if (Rows().empty()) {
        Platform::SetVisibility(LayoutRoot, Platform::Visibility::Collapsed);
        // sizeHint now asks for no height, so the surrounding layout has to be told.
        updateGeometry();
        return;
    }
    Platform::SetVisibility(LayoutRoot, Platform::Visibility::Visible);
    if (!toggleButton->isChecked())
        SetTranslateY(std::min(EstimatedRowsHeight(), double(ScrollViewer->maximumHeight())));
}

void EffectSettingsControl::SetTranslateY(double y)
{
    // The offset means nothing until Place turns it into geometry, so the two go together.
    rend.TranslateY = y;
    Place();
}

bool EffectSettingsControl::IsOpen() const
{
    // Follows the toggle, so it is already true while the opening animation runs.
    return toggleButton->isChecked();
}

// Derives the whole geometry from the rows, the control's size and the offset, so it can be called
// again at any time after one of them changes.
void EffectSettingsControl::Place()
{
    const int rowsHeight = std::min(SliderStack->sizeHint().height(), ScrollViewer->maximumHeight());
    ScrollViewer->setMinimumHeight(std::max(0, rowsHeight));
    LayoutGrid->setGeometry(rect());
    // The panel stands on the control's bottom edge and is moved down from
    // there; only the part of it that is in view takes pointer input. The
    // control asks its layout for that part alone (sizeHint), so that a
    // closed panel leaves no empty band above its tab; given less, it keeps
    // the panel's top in view and cuts its bottom off.
    const int panelHeight = LayoutRoot->sizeHint().height();
    const int shown = ShownHeight();
    // With a panel of 300 and an offset of 200, 100 is in view: a control 400 high puts the top at
    // 300, and one 80 high puts it at 0 and cuts off 20.
    const int top = height() >= shown ? height() - shown : 0;
    LayoutRoot->setGeometry(0, top, width(), panelHeight);
    setMask(QRegion(0, top, width(), std::max(0, height() - top)));
    updateGeometry();
}

int EffectSettingsControl::ShownHeight() const
{
    const int panelHeight = LayoutRoot->sizeHint().height();
    // The limits keep the result within the panel: an offset of 350 on a panel of 300 gives 0, and
    // a negative offset gives the full height.
    return std::clamp(panelHeight - int(std::lround(rend.TranslateY)), 0, panelHeight);
}

QSize EffectSettingsControl::sizeHint() const
{
    // A collapsed panel asks for no room at all.
    if (LayoutRoot->isHidden())
        return {LayoutRoot->sizeHint().width(), 0};
    return {LayoutRoot->sizeHint().width(), ShownHeight()};
}

void EffectSettingsControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The control's height follows the panel's offset (sizeHint): a change of
    // height alone is the panel moving, and placing it anew from its estimate
    // would undo the move.
    if (event->oldSize().width() == event->size().width()) {
        Place();
        return;
    }
    EffectSettingsControl_SizeChanged();
}

// --- view handlers ----------------------------------------------------------

void EffectSettingsControl::ToggleButton_Checked()
{
    toggleButton->setArrowType(Qt::DownArrow);
    // The rows are shown before the movement starts, as closing left them transparent.
    Platform::SetOpacity(SliderStack, 1);
    // Both storyboards drive the same offset. Pausing the other one also keeps its Completed
    // handler from hiding the rows that are being opened.
    if (Close->GetCurrentState() == Platform::ClockState::Active)
        Close->Pause();
    Open->Begin();
}

void EffectSettingsControl::ToggleButton_Unchecked()
{
    toggleButton->setArrowType(Qt::UpArrow);
    toggleButton->setAccessibleName(AppResources::button_settings());
    // Rows may have been added or removed since the last closing, so the distance is taken afresh:
    // a viewer 240 high closes to 241.
    btnmargin->setEndValue(double(ScrollViewer->height() + 1));
    if (Open->GetCurrentState() == Platform::ClockState::Active)
        Open->Pause();
    Close->Begin();
}

void EffectSettingsControl::EffectSettingsControl_SizeChanged()
{
    // Set before isNull, which caps the panel's offset by it. A window 600 high leaves 450 for the
    // rows, and one of 150 or less leaves 0.
    ScrollViewer->setMaximumHeight(std::max(0, window()->height() - 150));
    try {
        isNull();
    } catch (...) {
        // A failed re-layout leaves the panel where it was.
    }
    // Needed even after isNull, which does not place an open panel or an empty one.
    Place();
}

void EffectSettingsControl::UserControl_Loaded()
{
    // Runs ToggleButton_Checked through the toggled signal when the panel was closed; on an open
    // panel nothing happens.
    toggleButton->setChecked(true);
    if (isFirst) {
        // The first load also lowers the panel by the viewer's height; isFirst keeps later loads
        // from pushing down a panel that is already up.
        SetTranslateY(ScrollViewer->height());
        isFirst = false;
    }
}

}  // namespace Quorbel::Editor::Effects
