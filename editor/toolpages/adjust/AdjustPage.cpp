/*
 * Edits the tones of one picture: an option button picks a value, a slider changes it, and a
 * colour brush draws the result on the preview. OnActivate chooses the source and starts
 * PrepearObjects, which loads the picture, builds the drawing objects and sets m_ready; saving or
 * opening a tool is refused before that. m_brushInfo holds the current values, Undo_RedoList holds
 * copies of them with the option they belong to, and selecteIndex marks the entry shown. Drawing
 * waits for the next frame through letRender, or happens at once in ApplyBrushNow. The saved
 * result is rendered separately, from m_fullPicture.
 */
#include "editor/toolpages/adjust/AdjustPage.h"

#include "editor/toolpages/adjust/AdjustTones.h"

#include "lumetra/UImage.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ads/AdControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/ColorBrush.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/ui/Frame.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace Quorbel::Editor {

using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;

// One slider option. The button text has to equal the object name given in InitializeComponent,
// because ConfigureSliderFor and RunOptionHandler find the option by comparing the two.
struct AdjustPage::ToneOption {
    const char* button;
    const char* titleKey; // the title in the text table; title is its English
    const char* title;
    double minimum;
    double maximum;
    // Copied into the slider's Tag property; the slider handlers pass it to AdjustTones to say
    // which value to read or store, so its spelling must match what AdjustTones knows.
    const char* tag;
};

namespace {

using Option = AdjustPage::ToneOption;

// The window must be wider than this before the banners show: at 1345, two borders of 160 still
// leave 1025 for the rest of the row.
constexpr int AdBorderWidthLimit = 1344;
constexpr int AdBorderWidth = 160;

// Looks the key up in the text table and falls back to the English text when the key is null or
// the table has no entry for it.
QString Text(const char* key, const char* fallback)
{
    if (!key)
        return QString::fromUtf8(fallback);
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

// The page state holds plain values only: a map per set of tone values and
// the history as a map keyed by position.
constexpr std::array<std::pair<const char*, float LumetraC::ToneSettings::*>, 13> ToneFields{{
    {"BrightnessValue", &LumetraC::ToneSettings::BrightnessValue},
    {"ContrastValue", &LumetraC::ToneSettings::ContrastValue},
    {"HighlightValue", &LumetraC::ToneSettings::HighlightValue},
    {"ShadowValue", &LumetraC::ToneSettings::ShadowValue},
    {"SaturationValue", &LumetraC::ToneSettings::SaturationValue},
    {"HueValue", &LumetraC::ToneSettings::HueValue},
    {"TemperatureValue", &LumetraC::ToneSettings::TemperatureValue},
    {"TintValue", &LumetraC::ToneSettings::TintValue},
    {"ColorizeValue", &LumetraC::ToneSettings::ColorizeValue},
    {"GrayValue", &LumetraC::ToneSettings::GrayValue},
    {"SharpenValue", &LumetraC::ToneSettings::SharpenValue},
    {"BlurValue", &LumetraC::ToneSettings::BlurValue},
    {"VignetteValue", &LumetraC::ToneSettings::VignetteValue},
}};

// Writes each tone under its field name as a double. The names are part of the stored page state,
// so renaming one in ToneFields makes older states fail in TonesFromMap.
QVariantMap TonesToMap(const LumetraC::ToneSettings& tones)
{
    QVariantMap map;
    for (const auto& [name, field] : ToneFields)
        map.insert(QString::fromLatin1(name), double(tones.*field));
    return map;
}

// The reverse of TonesToMap, and strict: a field that is absent gives an invalid QVariant, which
// does not convert, so a missing value throws just as a wrong one does instead of quietly becoming
// 0.
LumetraC::ToneSettings TonesFromMap(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    LumetraC::ToneSettings tones;
    for (const auto& [name, field] : ToneFields) {
        bool ok = false;
        const float number = map.value(QString::fromLatin1(name)).toFloat(&ok);
        if (!ok)
            throw std::invalid_argument(std::string("tone values: ") + name + " is not a number");
        tones.*field = number;
    }
    return tones;
}

// Throws when the value does not convert, since QVariant::toInt alone would return 0, which is a
// valid category and a valid history index.
int ToInt(const QVariant& value, const char* what)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(std::string(what) + ": a number is needed");
    return number;
}

// Keeps "not given" apart from 0: an absent key returns nothing, and AdjustTones::Initial receives
// that difference.
std::optional<double> Percent(const QMap<QString, double>& params, const char* key)
{
    const auto found = params.constFind(QString::fromLatin1(key));
    if (found == params.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

// The options with a slider: title, range and the tag that names the value.
namespace {
// The tags "highlighte" and "colorized" are keys and are spelled this way on purpose of matching;
// change them only together with AdjustTones. Hue and Amount run from 0 to 360, and the other
// ranges are 0 to 100 or -100 to 100.
constexpr Option SharpenOption{"SharpenBtn", "effect_convolution_sharpen", "Sharpen", 0, 100, "sharpen"};
constexpr Option VignetteOption{"VignetteBtn", "effect_vignette", "Vignette", 0, 100, "vignette"};
constexpr Option BlurOption{"BlurBtn", "effect_param_blur", "Blur", 0, 100, "blur"};
constexpr Option ShadowsOption{"ShadowsBtn", "effect_shadows", "Shadows", -100, 100, "shadows"};
constexpr Option HighlightOption{"HighlightBtn", "effect_highlights", "Highlights", -100, 100, "highlighte"};
constexpr Option ContrastOption{"ContrastBtn", "contrast", "Contrast", -100, 100, "contrast"};
constexpr Option BrightnessOption{"BrightnessBtn", "brightness", "Brightness", -100, 100, "brightness"};
constexpr Option ColorizeOption{"colorizeBtn", "effect_param_amount", "Amount", 0, 360, "colorized"};
constexpr Option HueOption{"HueBtn", "hue", "Hue", 0, 360, "hue"};
constexpr Option TemperatureOption{"TemperatureBtn", "effect_temp", "Temp", -100, 100, "temperature"};
constexpr Option SaturationOption{"SaturationBtn", "saturation", "Saturation", -100, 100, "saturation"};
// Holds pointers, not copies, because ConfigureSlider recognises TemperatureOption by its address.
// Black and white, curves and tilt-shift have no slider and so are not listed; RunOptionHandler
// deals with them by button.
constexpr std::array<const Option*, 11> SliderOptions{&SharpenOption, &VignetteOption, &BlurOption,
                                                      &ShadowsOption, &HighlightOption, &ContrastOption,
                                                      &BrightnessOption, &ColorizeOption, &HueOption,
                                                      &TemperatureOption, &SaturationOption};
} // namespace

// The controls are built here, before any stored state is put back: the setter for Undo_RedoList
// looks option buttons up by name and needs them to exist.
AdjustPage::AdjustPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
}

AdjustPage::~AdjustPage()
{
    Destruct();
}

// The object name is more than a label: it ties the button to its ToneOption and is what the
// stored history saves in place of the pointer.
QRadioButton* AdjustPage::MakeOption(const QString& name, const QString& text)
{
    auto* button = new QRadioButton(text, this);
    button->setObjectName(name);
    return button;
}

// Moves the buttons under a panel of their own so that ShowCategory can show or hide a whole
// category with one call. OptionNamed still finds them, since findChild searches nested children
// too.
QWidget* AdjustPage::MakeOptionPanel(std::initializer_list<QRadioButton*> buttons)
{
    auto* panelWidget = new QWidget(this);
    auto* row = new QHBoxLayout(panelWidget);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* button : buttons) {
        button->setParent(panelWidget);
        row->addWidget(button);
    }
    return panelWidget;
}

// Builds the widgets and connects them, but touches no picture. The signals can arrive before
// PrepearObjects has finished, which is why the handlers test the drawing members for null.
void AdjustPage::InitializeComponent()
{
    setObjectName(QStringLiteral("AdjustPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    DoneClose = new QWidget(this);
    auto* header = new QHBoxLayout(DoneClose);
    editor_close = new QPushButton(AppResources::gen_close(), DoneClose);
    UndoEditorButton = new QPushButton(AppResources::gen_undo(), DoneClose);
    RedoEditorButton = new QPushButton(AppResources::gen_redo(), DoneClose);
    RefreshButton = new QPushButton(AppResources::gen_reset(), DoneClose);
    done = new QPushButton(AppResources::gen_done(), DoneClose);
    header->addWidget(editor_close);
    header->addStretch();
    header->addWidget(UndoEditorButton);
    header->addWidget(RedoEditorButton);
    header->addWidget(RefreshButton);
    header->addStretch();
    header->addWidget(done);
    root->addWidget(DoneClose);

    auto* middle = new QHBoxLayout;
    adSectionLeft = new QFrame(this);
    adSectionRight = new QFrame(this);
    for (QFrame* border : {adSectionLeft, adSectionRight}) {
        border->setFixedWidth(AdBorderWidth);
        border->setLayout(new QVBoxLayout);
        border->layout()->setContentsMargins(0, 0, 0, 0);
        border->hide();
    }
    panel = new QWidget(this);
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->setContentsMargins(0, 0, 0, 0);
    SwpAreaGrid = new QWidget(panel);
    SwpAreaGrid->setMinimumSize(200, 150);
    // The area gets its size from the layout, not from this page's code, so the filter is how
    // SwpAreaGrid_SizeChanged learns that the picture must be fitted again.
    SwpAreaGrid->installEventFilter(this);
    panelGrid->addWidget(SwpAreaGrid, 0, 0);
    // Deliberately placed outside any layout: PlaceParentGrid sets its geometry by hand for
    // fitting, zooming and moving, and a layout would overwrite that.
    swpParentGrid = new QWidget(SwpAreaGrid);
    SwapChain = new LumetraC::SwapChainPanel(swpParentGrid);
    middle->addWidget(adSectionLeft);
    middle->addWidget(panel, 1);
    middle->addWidget(adSectionRight);
    root->addLayout(middle, 1);

    SharpenBtn = MakeOption(QStringLiteral("SharpenBtn"), AppResources::effect_convolution_sharpen());
    VignetteBtn = MakeOption(QStringLiteral("VignetteBtn"), AppResources::effect_vignette());
    CurvesBtn = MakeOption(QStringLiteral("CurvesBtn"), AppResources::tool_curves());
    TiltshiftBtn = MakeOption(QStringLiteral("TiltshiftBtn"), AppResources::tool_tilt_shift());
    BlurBtn = MakeOption(QStringLiteral("BlurBtn"), AppResources::effect_param_blur());
    ShadowsBtn = MakeOption(QStringLiteral("ShadowsBtn"), Text("effect_shadows", "Shadows"));
    HighlightBtn = MakeOption(QStringLiteral("HighlightBtn"), Text("effect_highlights", "Highlights"));
    ContrastBtn = MakeOption(QStringLiteral("ContrastBtn"), Text("contrast", "Contrast"));
    BrightnessBtn = MakeOption(QStringLiteral("BrightnessBtn"), Text("brightness", "Brightness"));
    colorizeBtn = MakeOption(QStringLiteral("colorizeBtn"), AppResources::effect_colorize());
    HueBtn = MakeOption(QStringLiteral("HueBtn"), Text("hue", "Hue"));
    TemperatureBtn = MakeOption(QStringLiteral("TemperatureBtn"), Text("effect_temp", "Temp"));
    // Qt reads a single & in a button text as the mark of a shortcut letter; doubling it makes the
    // character itself appear.
    bwBtn = MakeOption(QStringLiteral("bwBtn"), AppResources::effect_bw_orig().replace(u'&', QStringLiteral("&&")));
    SaturationBtn = MakeOption(QStringLiteral("SaturationBtn"), Text("saturation", "Saturation"));

    ControlSliderGrid = new QWidget(this);
    auto* sliders = new QVBoxLayout(ControlSliderGrid);
    slider = new Controls::SliderControl(ControlSliderGrid);
    slider_1 = new Controls::SliderControl(ControlSliderGrid);
    sliders->addWidget(slider);
    sliders->addWidget(slider_1);
    root->addWidget(ControlSliderGrid);

    auto* options = new QHBoxLayout;
    options->setContentsMargins(9, 0, 9, 9);
    ColorPannel = MakeOptionPanel({colorizeBtn, HueBtn, TemperatureBtn, bwBtn, SaturationBtn});
    LightnessPannel = MakeOptionPanel({ShadowsBtn, HighlightBtn, ContrastBtn, BrightnessBtn});
    StructurePannel = MakeOptionPanel({SharpenBtn, VignetteBtn, CurvesBtn, TiltshiftBtn, BlurBtn});
    options->addWidget(ColorPannel);
    options->addWidget(LightnessPannel);
    options->addWidget(StructurePannel);
    options->addStretch();
    structureButton = new QPushButton(AppResources::adjust_structure(), this);
    LightButton = new QPushButton(AppResources::gen_light(), this);
    ColorButton = new QPushButton(AppResources::gen_color(), this);
    // The tags are fixed English keys read by AdjustCategoryFromName, independent of the
    // translated text on the buttons.
    structureButton->setProperty("Tag", QStringLiteral("Structure"));
    LightButton->setProperty("Tag", QStringLiteral("Light"));
    ColorButton->setProperty("Tag", QStringLiteral("Color"));
    // The icons of the editor's buttons that open the three categories.
    ThemeIcon::Dress(*structureButton, QStringLiteral("sharpenimage"));
    ThemeIcon::Dress(*LightButton, QStringLiteral("high-brightness"));
    ThemeIcon::Dress(*ColorButton, QStringLiteral("color-management"));
    for (QPushButton* button : {structureButton, LightButton, ColorButton}) {
        options->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, button] { ChangeOption_click(button); });
    }
    root->addLayout(options);

    // One exclusive group: the option shown is the one checked.
    auto* group = new QButtonGroup(this);
    using Handler = QCoro::Task<void> (AdjustPage::*)(QRadioButton*);
    const std::array<std::pair<QRadioButton*, Handler>, 14> handlers{{
        {SharpenBtn, &AdjustPage::SharpenBtn_Checked},
        {VignetteBtn, &AdjustPage::VignetteBtn_Checked},
        {CurvesBtn, &AdjustPage::CurvesBtn_Checked},
        {TiltshiftBtn, &AdjustPage::TiltshiftBtn_Checked},
        {BlurBtn, &AdjustPage::BlurBtn_Checked},
        {ShadowsBtn, &AdjustPage::ShadowsBtn_Checked},
        {HighlightBtn, &AdjustPage::HighlighteBtn_Checked},
        {ContrastBtn, &AdjustPage::ContrastBtn_Checked},
        {BrightnessBtn, &AdjustPage::BrightnessBtn_Checked},
        {colorizeBtn, &AdjustPage::ColorizedBtn_Checked},
        {HueBtn, &AdjustPage::HueBtn_Checked},
        {TemperatureBtn, &AdjustPage::TemperatureBtn_Checked},
        {bwBtn, &AdjustPage::bwBtn_Checked},
        {SaturationBtn, &AdjustPage::SaturationBtn_Checked},
    }};
    for (const auto& [button, handler] : handlers) {
        // Radio buttons exclude each other by themselves only under the same parent. These sit in
        // three panels, so without the group one option per panel could stay checked.
        group->addButton(button);
        // Choosing an option also unchecks the previous one, which emits toggled(false); only the
        // button switched on may run its handler, or a single click would record two history
        // entries.
        connect(button, &QRadioButton::toggled, this, [this, button, handler = handler](bool on) {
            if (on)
                FireAndForget((this->*handler)(button));
        });
    }

    UndoEditorButton->setEnabled(false);
    RedoEditorButton->setEnabled(false);
    RefreshButton->setEnabled(false);
    connect(UndoEditorButton, &QPushButton::clicked, this, &AdjustPage::UndoEditorButton_OnClick);
    connect(RedoEditorButton, &QPushButton::clicked, this, &AdjustPage::RedoEditorButton_OnClick);
    connect(RefreshButton, &QPushButton::clicked, this, &AdjustPage::RefreshButton_Click);
    connect(editor_close, &QPushButton::clicked, this, &AdjustPage::close_Click);
    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });

    // The gestures are taken from the picture's grid, but the handlers ask for positions relative
    // to the page, because the grid itself moves and grows during a pinch.
    auto* input = Platform::InputEvents::Of(swpParentGrid);
    connect(input, &Platform::InputEvents::PointerPressed, this, &AdjustPage::swpParentGrid_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &AdjustPage::swpParentGrid_PointerMoved);
    connect(input, &Platform::InputEvents::PointerReleased, this, &AdjustPage::swpParentGrid_PointerReleased);
    // Leaving the grid is handled like a release, so a pinch does not go on with fingers that are
    // no longer over the picture.
    connect(input, &Platform::InputEvents::PointerExited, this, &AdjustPage::swpParentGrid_PointerReleased);

    // A slider movement is one change: a press starts it, each step while
    // the handle is held is a delta, the release completes it; a value
    // change without a held handle (a click on the track, a key) is a tap.
    for (Controls::SliderControl* control : {slider, slider_1}) {
        Platform::Slider* inner = control->PropsSlider;
        connect(inner->InnerSlider(), &QSlider::sliderPressed, this,
                [this, inner] { BrightnessSlider_ManipulationStarted(inner); });
        connect(inner->InnerSlider(), &QSlider::sliderReleased, this,
                [this, inner] { BrightnessSlider_ManipulationCompleted(inner); });
        connect(inner, &Platform::Slider::ValueChanged, this, [this, inner](double, double) {
            // SetSliderQuietly raises this flag while it changes range and value. Without the
            // test, showing an option would count as an edit: it would set isChange and store a
            // value under whichever tag the slider has at that moment.
            if (m_settingSliders)
                return;
            if (inner->InnerSlider()->isSliderDown())
                BrightnessSlider_ManipulationDelta(inner);
            else
                BrightnessSlider_Tapped(inner);
        });
    }
    slider_1->hide();
    ColorPannel->hide();
    LightnessPannel->hide();
    StructurePannel->hide();
}

// Describes the values that are stored when the page is suspended and put back later, as getter
// and setter pairs that work on plain QVariants. Drawing objects are not included; PrepearObjects
// builds them again from these values.
std::vector<MemberInfo> AdjustPage::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    // The reference form of dynamic_cast throws std::bad_cast when the object is not an
    // AdjustPage, so the accessors cannot run on another page type.
    auto self = [](IRuntimeMembers& page) -> AdjustPage& { return dynamic_cast<AdjustPage&>(page); };
    auto cself = [](const IRuntimeMembers& page) -> const AdjustPage& {
        return dynamic_cast<const AdjustPage&>(page);
    };
    auto add = [&](const char* name, std::function<QVariant(const AdjustPage&)> get,
                   std::function<void(AdjustPage&, const QVariant&)> set) {
        MemberInfo member{QString::fromLatin1(name), MemberInfo::Kind::Property, false, marker, {}, {}};
        member.Get = [get, cself](const IRuntimeMembers& page) { return get(cself(page)); };
        member.Set = [set, self](IRuntimeMembers& page, const QVariant& value) { set(self(page), value); };
        members.push_back(std::move(member));
    };

    add("Category", [](const AdjustPage& p) { return QVariant(int(p.Category)); },
        [](AdjustPage& p, const QVariant& v) {
            const int number = ToInt(v, "Category");
            // The range is checked before the cast, since an enum with a fixed underlying type
            // would accept any number and ShowCategory would then show no panel.
            if (number < 0 || number > 2)
                throw std::invalid_argument("Category: 0, 1 or 2");
            p.Category = AdjustCategory(number);
        });
    add("SelectedItem", [](const AdjustPage& p) { return QVariant(p.SelectedItem); },
        [](AdjustPage& p, const QVariant& v) { p.SelectedItem = v.toString(); });
    add("DefoultParams",
        [](const AdjustPage& p) {
            QVariantMap map;
            for (auto it = p.DefoultParams.cbegin(); it != p.DefoultParams.cend(); ++it)
                map.insert(it.key(), it.value());
            return QVariant(map);
        },
        [](AdjustPage& p, const QVariant& v) {
            // Checked by type first, because toMap on anything else gives an empty map, and the
            // wrong value would pass as "no parameters".
            if (v.typeId() != QMetaType::QVariantMap)
                throw std::invalid_argument("DefoultParams: a map of numbers is needed");
            p.DefoultParams.clear();
            const QVariantMap map = v.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                bool ok = false;
                const double number = it.value().toDouble(&ok);
                if (!ok)
                    throw std::invalid_argument("DefoultParams: a map of numbers is needed");
                p.DefoultParams.insert(it.key(), number);
            }
        });
    add("originsource",
        [](const AdjustPage& p) { return p.originsource ? FileToParameter(*p.originsource) : QVariant(); },
        [](AdjustPage& p, const QVariant& v) {
            // An empty stored value leaves originsource as it is; OnActivate then fills it with
            // the current source.
            if (v.isValid() && !v.isNull())
                p.originsource = FileFromParameter(v);
        });
    add("brushInfo",
        [](const AdjustPage& p) { return p.m_brushInfo ? QVariant(TonesToMap(*p.m_brushInfo)) : QVariant(); },
        [](AdjustPage& p, const QVariant& v) {
            if (!v.isValid() || v.isNull())
                return;
            p.m_brushInfo = std::make_shared<LumetraC::ColorBrushInfo>();
            // Only the tone part is assigned. SourceImage is not in the stored map, and
            // PrepearObjects sets it once the picture is loaded.
            static_cast<LumetraC::ToneSettings&>(*p.m_brushInfo) = TonesFromMap(v);
        });
    add("Undo_RedoList",
        [](const AdjustPage& p) {
            // Positions are written as text keys, and QVariantMap sorts those as text, with "10"
            // before "2". The setter therefore asks for "0", "1", "2" in turn instead of walking
            // the map.
            QVariantMap history;
            int position = 0;
            for (const ColorInfo& entry : p.Undo_RedoList)
                history.insert(QString::number(position++),
                               QVariantMap{{"Rbtn", entry.Rbtn ? entry.Rbtn->objectName() : QString()},
                                           {"brushInfo", TonesToMap(*entry.brushInfo)}});
            return QVariant(history);
        },
        [](AdjustPage& p, const QVariant& v) {
            if (!v.isValid() || v.isNull())
                return;
            std::vector<ColorInfo> history;
            const QVariantMap stored = v.toMap();
            // Stops at the first missing position: keys "0", "1" and "3" give two entries. An
            // entry with bad tone values throws before Undo_RedoList is replaced, so the page
            // keeps its earlier history.
            for (int position = 0; stored.contains(QString::number(position)); ++position) {
                const QVariantMap map = stored.value(QString::number(position)).toMap();
                ColorInfo entry;
                entry.Rbtn = p.OptionNamed(map.value(QStringLiteral("Rbtn")).toString());
                entry.brushInfo = std::make_shared<LumetraC::ColorBrushInfo>();
                static_cast<LumetraC::ToneSettings&>(*entry.brushInfo) =
                    TonesFromMap(map.value(QStringLiteral("brushInfo")));
                history.push_back(std::move(entry));
            }
            p.Undo_RedoList = std::move(history);
            // Tells PrepearObjects to go through RestoreView instead of starting fresh. It is set
            // only for a non-empty list, which RestoreView relies on when it clamps the index.
            p.m_restoredHistory = !p.Undo_RedoList.empty();
        });
    // Taken without a range check, as the history may not have been restored yet; RestoreView
    // brings it within the list.
    add("selecteIndex", [](const AdjustPage& p) { return QVariant(p.selecteIndex); },
        [](AdjustPage& p, const QVariant& v) { p.selecteIndex = ToInt(v, "selecteIndex"); });
    add("IsGray", [](const AdjustPage& p) { return QVariant(p.m_isGray); },
        [](AdjustPage& p, const QVariant& v) { p.m_isGray = v.toBool(); });
    return members;
}

// An empty name stands for an entry without a button. It has to be caught here, because findChild
// with an empty name would return the first radio button it meets.
QRadioButton* AdjustPage::OptionNamed(const QString& objectName) const
{
    if (objectName.isEmpty())
        return nullptr;
    return findChild<QRadioButton*>(objectName);
}

// --- activation and set-up ---

void AdjustPage::OnActivate()
{
    EditorComponent::OnActivate();
    try {
        const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
        if (!phone) {
            for (QFrame* border : {adSectionLeft, adSectionRight}) {
                // The border keeps its banner when the page is activated again, so a second one is
                // not stacked under it.
                if (!border->layout()->isEmpty())
                    continue;
                Platform::AdControl* const ad = AdvertisingManager::Instance().GetAdControl(
                    AdsBannerEnum::Banner160_600, AdUnitEnum::editorComponent);
                border->layout()->addWidget(ad);
                // A banner that loads or fails later changes whether the border has something to
                // show, so both signals run the visibility test again.
                connect(ad, &Platform::AdControl::AdRefreshed, this, &AdjustPage::AdjustPage_SizeChanged);
                connect(ad, &Platform::AdControl::ErrorOccurred, this, &AdjustPage::AdjustPage_SizeChanged);
            }
        }
    } catch (const std::exception&) {
        // No banner: the border stays empty.
    }
    AdjustPage_SizeChanged();
    // An existing context means the page has been set up already, and setting it up again would
    // replace the picture and values being edited. PrepearObjects resets the context when loading
    // fails, so a later activation can try again.
    if (drawingContext)
        return;
    // A tool opened through OpenComponent was given this pipe's name, so its result arrives here
    // and becomes the new source.
    if (pipe.Any()) {
        RedoEditorButton->setEnabled(false);
        UndoEditorButton->setEnabled(false);
        try {
            SourceImageFile = pipe.Read();
        } catch (const std::exception&) {
            // Anything but a file is no result: carry on with the picture.
        }
        pipe.Clear();
        // OpenComponent had already drawn the tone values into the picture it handed over.
        // Starting from the initial values again keeps them from being applied a second time to
        // the result.
        m_brushInfo.reset();
        m_restoredHistory = false;
    }
    // Set once and then kept, so Reset can go back to the picture the page started with even after
    // tools have replaced SourceImageFile.
    if (!originsource)
        originsource = SourceImageFile;
    if (!loading) {
        loading = new LoadingControl(panel);
        // Shares cell 0,0 with the drawing area, so the indicator lies over the picture and not
        // beside it.
        static_cast<QGridLayout*>(panel->layout())->addWidget(loading, 0, 0);
    }
    loading->SetIsVisible(true);
    loading->show();
    isChange = false;
    // Registered before loading starts; until drawEngine exists and letRender is set, the callback
    // does nothing. m_rendering keeps the registration, and Destruct ends it.
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    SetSliderQuietly(slider->PropsSlider, -100, 100, 0, {});
    SetSliderQuietly(slider_1->PropsSlider, -100, 100, 0, {});
    slider_1->hide();
    FireAndForget(PrepearObjects());
}

// Sends the message and the reason to ShowError when one is set; the general popup gets the
// message alone.
void AdjustPage::ReportUnopenable(const QString& reason)
{
    const QString message = Text("msg_fail_load_image", "Failed to load image");
    if (ShowError)
        ShowError(message + QStringLiteral(": ") + reason);
    else
        ShowMessage::ShowErrorMessage(message);
}

// Loads the source and builds the drawing chain in a fixed order: pictures first, because they set
// m_previewSize, then the presenter of that size, the engine, and last the layer with its brush.
// The page can be deleted during a wait, so self is tested after each co_await before a member is
// used.
QCoro::Task<void> AdjustPage::PrepearObjects()
{
    const QPointer<AdjustPage> self = this;
    try {
        drawingContext = std::make_shared<LumetraC::DrawingContext>();
        currentUImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
        currentBrushUImage = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
        co_await currentUImage->LoadAsync(SourceImageFile, *drawingContext);
        if (!self)
            co_return;
        if (!currentUImage->IsLoaded())
            throw std::runtime_error("the picture does not decode");
        // Fills both images with the preview. currentBrushUImage is not loaded from the file at
        // all; its pixels come only from here.
        SetPictures(currentUImage->InnerUImage()->Pixels());
        swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(m_previewSize));
        SwpAreaGrid_SizeChanged();
        drawingContext->Bind(swpPresenter);
        drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
        colorImage = std::make_shared<LumetraC::Layer>();
        // Values restored from the page state are kept. Otherwise the start values come from the
        // two optional parameters, Contrast and Brightness.
        if (!m_brushInfo) {
            m_brushInfo = std::make_shared<LumetraC::ColorBrushInfo>();
            static_cast<LumetraC::ToneSettings&>(*m_brushInfo) =
                AdjustTones::Initial(Percent(DefoultParams, "Contrast"), Percent(DefoultParams, "Brightness"));
        }
        colorImage->SetTexture(currentUImage->InnerUImage());
        // Needed for restored values as well, since the stored state carries numbers only and no
        // image.
        m_brushInfo->SourceImage = currentBrushUImage->InnerUImage();
        colorBrush = std::make_shared<LumetraC::ColorBrush>(m_brushInfo);
        colorBrush->Add(LumetraC::Touch{});
        colorImage->AddBrush(colorBrush);
        drawEngine->AddLayer(colorImage);
        drawEngine->SetScreenBackgroundColor(Qt::transparent);
        letRender = true;
        colorBrush->End();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The page stays closable and has nothing to save.
        Destruct();
        // Destruct disposes the context but keeps the pointer; resetting it here is what lets
        // OnActivate start over after a failed load.
        drawingContext.reset();
        loading->hide();
        isChange = false;
        ReportUnopenable(QString::fromUtf8(error.what()));
        co_return;
    }
    loading->hide();
    // Must come before the option handlers below run, because OpenComponent returns at once while
    // this is false.
    m_ready = true;
    if (m_restoredHistory) {
        RestoreView();
    } else {
        // The category comes first because SetCategory cuts the history to one entry. An option
        // picked afterwards by SelectDefaultFiltr is then a second entry, and Undo leads back to
        // the category's first option.
        co_await SetCategory();
        if (!self)
            co_return;
        co_await SelectDefaultFiltr();
    }
}

// Shows a restored history without changing it. The button is checked with its signals blocked,
// since its handler would go through SaveOnHistory and add an entry, dropping the steps kept for
// Redo.
void AdjustPage::RestoreView()
{
    ShowCategory();
    // The upper bound is valid only because the history is not empty here; with an empty list it
    // would be -1, below the lower bound.
    selecteIndex = std::clamp(selecteIndex, 0, int(Undo_RedoList.size()) - 1);
    // The entry a tool button recorded is kept, but its option is not checked
    // again (that would open the tool): the latest tone option before it is.
    QRadioButton* shown = nullptr;
    // For example, with Saturation at 0, curves at 1 and selecteIndex at 1, Saturation is checked
    // while selecteIndex stays 1.
    for (int i = selecteIndex; i >= 0 && !shown; --i) {
        QRadioButton* button = Undo_RedoList[std::size_t(i)].Rbtn;
        if (button && button != CurvesBtn && button != TiltshiftBtn)
            shown = button;
    }
    if (shown) {
        const QSignalBlocker blocker(shown);
        shown->setChecked(true);
        ConfigureSliderFor(shown);
    }
    UpdateHistoryButtons();
    ApplyBrushNow();
}

// --- drawing and sizing ---

void AdjustPage::CompositionTarget_Rendering()
{
    if (letRender && drawEngine) {
        drawEngine->Draw();
        letRender = false;
    }
}

// Only watches: the event is passed on in either case, so the area still handles its own resize.
bool AdjustPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SwpAreaGrid && event->type() == QEvent::Resize)
        SwpAreaGrid_SizeChanged();
    return EditorComponent::eventFilter(watched, event);
}

// Fits the picture inside the area with its proportions kept. A 4000 by 3000 picture in an 800 by
// 500 area gives the smaller of 0.2 and 0.1667, so about 667 by 500. An empty picture leaves the
// old size and avoids a division by zero.
void AdjustPage::SetSwapChainSize()
{
    if (layerWidth <= 0 || layerHeight <= 0)
        return;
    scaleX = std::min(SwpAreaGrid->width() / double(layerWidth), SwpAreaGrid->height() / double(layerHeight));
    height = layerHeight * scaleX;
    width = layerWidth * scaleX;
}

// Fits the picture again after a change of area or picture. Any zoom or shift is dropped, because
// it was relative to the old fitted rectangle.
void AdjustPage::SwpAreaGrid_SizeChanged()
{
    if (!swpPresenter)
        return;
    SetSwapChainSize();
    // Centres the fitted picture: 667 wide in an area of 800 leaves 66 on the left after the
    // fraction is cut off.
    m_fittedGrid = QRect(int((SwpAreaGrid->width() - width) / 2), int((SwpAreaGrid->height() - height) / 2),
                         int(std::lround(width)), int(std::lround(height)));
    // A larger area needs a finer preview; a smaller one keeps the one it has.
    const QSize needed = PreviewSize(m_fullPicture.size(), SwpAreaGrid->size(), devicePixelRatioF());
    // Waits for more than a tenth of extra width, so that dragging the window edge does not
    // rescale the full picture at each step: a preview 1000 wide is renewed from 1101. m_ready is
    // required because the layer and brush do not exist before it.
    if (m_ready && needed.width() > m_previewSize.width() * 11 / 10) {
        m_previewSize = needed;
        ShowPreview();
        // The new pixels appear only through another drawing, which this requests with the current
        // values.
        AddBrushAndTouch();
    }
    SwapChainParentGridTransform.ScaleX = 1;
    SwapChainParentGridTransform.ScaleY = 1;
    SwapChainParentGridTransform.TranslateX = 0;
    SwapChainParentGridTransform.TranslateY = 0;
    PlaceParentGrid();
}

void AdjustPage::PlaceParentGrid()
{
    // The transform only scales and moves, so it is the grid's geometry: the
    // panel stretches the picture-sized surface to whatever the grid is.
    const Platform::CompositeTransform& t = SwapChainParentGridTransform;
    swpParentGrid->setGeometry(int(std::lround(m_fittedGrid.x() + t.TranslateX)),
                               int(std::lround(m_fittedGrid.y() + t.TranslateY)),
                               int(std::lround(m_fittedGrid.width() * t.ScaleX)),
                               int(std::lround(m_fittedGrid.height() * t.ScaleY)));
    // The surface is a child of the grid, so its position is 0,0 and only the size follows the
    // zoom.
    SwapChain->setGeometry(0, 0, swpParentGrid->width(), swpParentGrid->height());
}

void AdjustPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    AdjustPage_SizeChanged();
}

void AdjustPage::AdjustPage_SizeChanged()
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    // Measures the whole window, not the page, so the result does not depend on the space the
    // borders take themselves.
    const bool wide = window()->width() > AdBorderWidthLimit;
    // A border without a banner stays hidden and gives its width back to the picture.
    for (QFrame* const border : {adSectionLeft, adSectionRight})
        border->setVisible(!phone && wide && Platform::AdControl::HoldsAd(*border));
}

void AdjustPage::swpParentGrid_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    pointers.Press(e.GetCurrentPoint(this));
}

// Does nothing for a single pointer; only a pinch zooms or moves the preview. The saved picture is
// not affected, since RenderToFile ignores this transform.
void AdjustPage::swpParentGrid_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!pointers.IsPinching())
        return;
    // Gives the unzoomed corner of the picture in page coordinates, the same system as the pointer
    // positions. Using the grid's present corner would count the movement made so far twice.
    const PanelPlacement placement{swpParentGrid->parentWidget()->mapTo(this, m_fittedGrid.topLeft()), {}};
    if (pointers.ZoomTranslate(e.GetCurrentPoint(this), SwapChainParentGridTransform, placement))
        PlaceParentGrid();
}

void AdjustPage::swpParentGrid_PointerReleased(Platform::PointerRoutedEventArgs&)
{
    pointers.Forget();
}

// --- brush ---

void AdjustPage::AddBrushAndTouch()
{
    colorBrush = std::make_shared<LumetraC::ColorBrush>(m_brushInfo);
    colorImage->AddBrush(colorBrush);
    colorBrush->Add(LumetraC::Touch{});
    letRender = true;
    colorBrush->End();
}

// Does the same as AddBrushAndTouch but draws before returning. Testing colorImage also covers
// drawEngine, because PrepearObjects creates the engine first.
void AdjustPage::ApplyBrushNow()
{
    if (!colorImage || !m_brushInfo)
        return;
    colorBrush = std::make_shared<LumetraC::ColorBrush>(m_brushInfo);
    colorImage->AddBrush(colorBrush);
    colorBrush->Add(LumetraC::Touch{});
    drawEngine->Draw();
    colorBrush->End();
}

// --- options ---

void AdjustPage::SetSliderQuietly(Platform::Slider* target, double min, double max, double value, const QString& tag)
{
    // The earlier flag is put back instead of false, so a call made while the flag is already
    // raised does not lower it too soon.
    const bool was = m_settingSliders;
    m_settingSliders = true;
    // The range goes in before the value: a Hue of 200 would not fit a slider whose maximum is
    // still 100 from the option before.
    target->SetMinimum(min);
    target->SetMaximum(max);
    target->SetValue(value);
    if (!tag.isNull())
        target->setProperty("Tag", tag);
    m_settingSliders = was;
}

// Sets up the main slider for one option and reads its position from m_brushInfo, so the handle
// shows the value in force, also after Undo or Redo.
void AdjustPage::ConfigureSlider(const ToneOption& option)
{
    const QString tag = QString::fromLatin1(option.tag);
    SetSliderQuietly(slider->PropsSlider, option.minimum, option.maximum,
                     m_brushInfo ? AdjustTones::Shown(*m_brushInfo, tag) : 0, tag);
    slider->SetTitle(Text(option.titleKey, option.title));
    slider_1->hide();
    slider->show();
    // Temperature is the one option with two values, so the second slider appears for tint; for
    // the others it was hidden above.
    if (&option == &TemperatureOption) {
        const QString tint = QStringLiteral("tint");
        SetSliderQuietly(slider_1->PropsSlider, -100, 100, m_brushInfo ? AdjustTones::Shown(*m_brushInfo, tint) : 0,
                         tint);
        slider_1->SetTitle(AppResources::adjust_tint());
        slider_1->show();
    }
}

// Sets up the slider without recording a step, for RestoreView. A button with no slider option,
// such as black and white, hides both sliders.
void AdjustPage::ConfigureSliderFor(QRadioButton* button)
{
    for (const Option* option : SliderOptions)
        if (button->objectName() == QLatin1String(option->button))
            return ConfigureSlider(*option);
    slider->hide();
    slider_1->hide();
}

// Records the step first and shows the slider after it. SaveOnHistory may ask about black and
// white and change the values, and the slider has to show them as they are after the answer.
QCoro::Task<void> AdjustPage::ShowToneOption(QRadioButton* sender, const ToneOption& option)
{
    const QPointer<AdjustPage> self = this;
    co_await SaveOnHistory(sender);
    if (self)
        ConfigureSlider(option);
}

// These handlers share one signature so that the table in InitializeComponent can hold them all;
// each one only names its option.
QCoro::Task<void> AdjustPage::SharpenBtn_Checked(QRadioButton* s) { return ShowToneOption(s, SharpenOption); }
QCoro::Task<void> AdjustPage::VignetteBtn_Checked(QRadioButton* s) { return ShowToneOption(s, VignetteOption); }
QCoro::Task<void> AdjustPage::BlurBtn_Checked(QRadioButton* s) { return ShowToneOption(s, BlurOption); }
QCoro::Task<void> AdjustPage::ShadowsBtn_Checked(QRadioButton* s) { return ShowToneOption(s, ShadowsOption); }
QCoro::Task<void> AdjustPage::HighlighteBtn_Checked(QRadioButton* s) { return ShowToneOption(s, HighlightOption); }
QCoro::Task<void> AdjustPage::ContrastBtn_Checked(QRadioButton* s) { return ShowToneOption(s, ContrastOption); }
QCoro::Task<void> AdjustPage::BrightnessBtn_Checked(QRadioButton* s) { return ShowToneOption(s, BrightnessOption); }
QCoro::Task<void> AdjustPage::ColorizedBtn_Checked(QRadioButton* s) { return ShowToneOption(s, ColorizeOption); }
QCoro::Task<void> AdjustPage::HueBtn_Checked(QRadioButton* s) { return ShowToneOption(s, HueOption); }
QCoro::Task<void> AdjustPage::TemperatureBtn_Checked(QRadioButton* s) { return ShowToneOption(s, TemperatureOption); }
QCoro::Task<void> AdjustPage::SaturationBtn_Checked(QRadioButton* s) { return ShowToneOption(s, SaturationOption); }

// Black and white has no slider: choosing it sets the value and draws at once. SaveOnHistory
// records the values from before that, but going back to the entry runs this handler again and
// sets GrayValue anew.
QCoro::Task<void> AdjustPage::bwBtn_Checked(QRadioButton* sender)
{
    const QPointer<AdjustPage> self = this;
    co_await SaveOnHistory(sender);
    if (!self || !m_brushInfo)
        co_return;
    m_brushInfo->GrayValue = 1;
    // Black and white changes the picture as much as a slider does: leaving
    // without saving asks first.
    isChange = true;
    slider->hide();
    slider_1->hide();
    AddBrushAndTouch();
    // Set after SaveOnHistory, which clears the flag. While it is set, choosing another option
    // asks whether to drop the effect.
    m_isGray = true;
    UpdateResetButton();
}

// The step is recorded before the tool opens, so the stored history remembers the tool button;
// RestoreView then skips it when it looks for an option to check.
QCoro::Task<void> AdjustPage::CurvesBtn_Checked(QRadioButton* sender)
{
    const QPointer<AdjustPage> self = this;
    co_await SaveOnHistory(sender);
    if (self)
        co_await OpenComponent(QStringLiteral("CurvePage"));
}

QCoro::Task<void> AdjustPage::TiltshiftBtn_Checked(QRadioButton* sender)
{
    const QPointer<AdjustPage> self = this;
    co_await SaveOnHistory(sender);
    if (self)
        co_await OpenComponent(QStringLiteral("TiltShift"));
}

// Runs what a click on the button would run, for code that checks the button with its signals
// blocked. The three options without a slider are tested first, and the rest are found by object
// name.
QCoro::Task<void> AdjustPage::RunOptionHandler(QRadioButton* button)
{
    if (button == CurvesBtn)
        co_return co_await CurvesBtn_Checked(button);
    if (button == TiltshiftBtn)
        co_return co_await TiltshiftBtn_Checked(button);
    if (button == bwBtn)
        co_return co_await bwBtn_Checked(button);
    for (const Option* option : SliderOptions)
        if (button->objectName() == QLatin1String(option->button))
            co_return co_await ShowToneOption(button, *option);
}

// Checks the button and runs its handler exactly once. toggled is not emitted for a button that is
// already checked, so relying on it would do nothing in that case; blocking it here avoids a
// second run in the other.
QCoro::Task<void> AdjustPage::SelectOption(QRadioButton* button)
{
    if (!button)
        co_return;
    {
        // Blocks only this button. The group still unchecks the previous one, whose toggled(false)
        // is ignored. The inner scope ends the block before the handler starts to wait.
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    co_await RunOptionHandler(button);
}

// --- sliders ---

void AdjustPage::BrightnessSlider_ManipulationStarted(Platform::Slider*)
{
    addBrush = true;
}

// Stores the slider's value under its tag and has it drawn in the next frame. Both sliders come
// through here, and the tag is what tells tint from temperature.
void AdjustPage::BrightnessSlider_ManipulationDelta(QObject* sender)
{
    isChange = true;
    auto* target = qobject_cast<Platform::Slider*>(sender);
    if (!target || !m_brushInfo || !colorImage)
        return;
    AdjustTones::Store(*m_brushInfo, target->property("Tag").toString(), target->Value());
    // One brush serves a whole drag: the first step adds it to the layer, and later steps add only
    // touches to it. Otherwise a long drag would put a brush on the layer for each step.
    if (addBrush) {
        colorBrush = std::make_shared<LumetraC::ColorBrush>(m_brushInfo);
        colorImage->AddBrush(colorBrush);
        addBrush = false;
    }
    if (colorBrush)
        colorBrush->Add(LumetraC::Touch{});
    letRender = true;
    UpdateResetButton();
}

void AdjustPage::BrightnessSlider_ManipulationCompleted(QObject*)
{
    isChange = true;
    if (colorBrush)
        colorBrush->End();
    // The step being shown follows the values; steps after it keep theirs.
    if (m_brushInfo && selecteIndex >= 0 && selecteIndex < int(Undo_RedoList.size()))
        Undo_RedoList[std::size_t(selecteIndex)].brushInfo->Copy(*m_brushInfo);
}

// A click on the track or a key press has no press and release around it, so a whole drag is
// played through here: new brush, one step, completion.
void AdjustPage::BrightnessSlider_Tapped(QObject* sender)
{
    isChange = true;
    addBrush = true;
    BrightnessSlider_ManipulationDelta(sender);
    BrightnessSlider_ManipulationCompleted(sender);
}

// --- history ---

QCoro::Task<void> AdjustPage::SaveOnHistory(QObject* sender)
{
    const QPointer<AdjustPage> self = this;
    // The question is left out for Undo and Redo, since the entry being restored already decides
    // the values.
    if (m_isGray && !isUndoOrRedoChacked) {
        const bool remove = co_await ConfirmActionPopup::Show(Text("gen_apply", "Apply"), Text("gen_no", "No"),
                                                              Text("gen_ok", "OK"));
        if (!self)
            co_return;
        // Changed before ApplyBrushNow below, so both the picture and the new entry follow the
        // answer.
        if (remove && m_brushInfo)
            m_brushInfo->GrayValue = 0;
    }
    ApplyBrushNow();
    m_isGray = false;
    // Adding an entry during Undo would cut off the steps that Redo needs, so the call ends here.
    // The flag covers one handler run and is cleared for the next choice.
    if (isUndoOrRedoChacked) {
        isUndoOrRedoChacked = false;
        co_return;
    }
    if (!m_brushInfo)
        co_return;
    // Drops the steps after the one shown. With four entries and selecteIndex at 1, two are kept,
    // the new one becomes the third and selecteIndex is 2. The clamp also covers an index that
    // does not match the list, such as -1 with an empty one.
    const std::size_t keep = std::size_t(std::clamp(selecteIndex + 1, 0, int(Undo_RedoList.size())));
    Undo_RedoList.resize(keep);
    selecteIndex = int(Undo_RedoList.size()) - 1;
    // Takes a copy of the values; sharing m_brushInfo would make older entries change with each
    // later edit.
    Undo_RedoList.push_back(ColorInfo{qobject_cast<QRadioButton*>(sender),
                                      std::make_shared<LumetraC::ColorBrushInfo>(*m_brushInfo)});
    selecteIndex += 1;
    UndoEditorButton->setEnabled(selecteIndex > 0);
    RedoEditorButton->setEnabled(false);
    UpdateResetButton();
}

void AdjustPage::UpdateHistoryButtons()
{
    UndoEditorButton->setEnabled(selecteIndex > 0);
    RedoEditorButton->setEnabled(selecteIndex < int(Undo_RedoList.size()) - 1);
    UpdateResetButton();
}

// Reset is offered when a value differs from neutral, or when a tool has replaced the source, in
// which case there is something to go back to even with neutral values.
void AdjustPage::UpdateResetButton()
{
    RefreshButton->setEnabled(m_brushInfo
                              && (!m_brushInfo->IsNeutral() || (originsource && SourceImageFile != *originsource)));
}

// Entry 0 is the state the history starts from, so there is nothing before it to return to.
void AdjustPage::UndoEditorButton_OnClick()
{
    if (selecteIndex <= 0)
        return;
    selecteIndex -= 1;
    SetState(Undo_RedoList[std::size_t(selecteIndex)]);
    RedoEditorButton->setEnabled(true);
    if (selecteIndex == 0)
        UndoEditorButton->setEnabled(false);
    UpdateResetButton();
}

void AdjustPage::RedoEditorButton_OnClick()
{
    // With an empty list the last index is -1, so this also stops Redo when there is no history.
    if (selecteIndex >= int(Undo_RedoList.size()) - 1)
        return;
    selecteIndex += 1;
    SetState(Undo_RedoList[std::size_t(selecteIndex)]);
    if (selecteIndex == int(Undo_RedoList.size()) - 1)
        RedoEditorButton->setEnabled(false);
    UndoEditorButton->setEnabled(true);
    UpdateResetButton();
}

// Copies the entry's values into m_brushInfo, so the object the brushes were given stays the same
// one. The flag goes up first, because the handler started below reads it in SaveOnHistory.
void AdjustPage::SetState(const ColorInfo& entry)
{
    isUndoOrRedoChacked = true;
    if (m_brushInfo)
        m_brushInfo->Copy(*entry.brushInfo);
    // The option runs its handler whether or not it was checked already, so
    // the restored values are drawn and the flag does not stay set.
    if (entry.Rbtn)
        FireAndForget(SelectOption(entry.Rbtn));
    else
        FireAndForget(SaveOnHistory(nullptr));
}

// --- categories and reset ---

void AdjustPage::ChangeOption_click(QPushButton* sender)
{
    const std::optional<AdjustCategory> category = AdjustCategoryFromName(sender->property("Tag").toString());
    if (!category)
        return;
    Category = *category;
    FireAndForget(SetCategory());
}

// The button of the current category is hidden while its panel is shown, leaving only the other
// two to switch to. This changes no values and no history, which is why RestoreView can use it
// too.
void AdjustPage::ShowCategory()
{
    ColorPannel->setVisible(Category == AdjustCategory::Color);
    LightnessPannel->setVisible(Category == AdjustCategory::Light);
    StructurePannel->setVisible(Category == AdjustCategory::Structure);
    ColorButton->setVisible(Category != AdjustCategory::Color);
    LightButton->setVisible(Category != AdjustCategory::Light);
    structureButton->setVisible(Category != AdjustCategory::Structure);
    SetSubject(Category == AdjustCategory::Color   ? AppResources::gen_color()
               : Category == AdjustCategory::Light ? AppResources::gen_light()
                                                   : AppResources::adjust_structure());
}

// Opens a category with its first option: Saturation, Brightness or Blur. The tone values carry
// over from the previous category, but the undo steps do not.
QCoro::Task<void> AdjustPage::SetCategory()
{
    const QPointer<AdjustPage> self = this;
    ShowCategory();
    QRadioButton* first = Category == AdjustCategory::Color   ? SaturationBtn
                          : Category == AdjustCategory::Light ? BrightnessBtn
                                                              : BlurBtn;
    co_await SelectOption(first);
    if (!self)
        co_return;
    // SelectOption has just added an entry at the end. Keeping only that one makes it the new
    // starting point, so Undo cannot lead into a category that is no longer shown.
    if (!Undo_RedoList.empty())
        Undo_RedoList = {Undo_RedoList.back()};
    selecteIndex = 0;
    UndoEditorButton->setEnabled(false);
    RedoEditorButton->setEnabled(false);
    UpdateResetButton();
}

// Checks the option named by SelectedItem. The table is needed because the item names differ from
// the button names, as "Temp" and TemperatureBtn do; any other text leaves the category's first
// option in place.
QCoro::Task<void> AdjustPage::SelectDefaultFiltr()
{
    static const std::array<std::pair<const char*, const char*>, 6> items{{{"Hue", "HueBtn"},
                                                                          {"Contrast", "ContrastBtn"},
                                                                          {"Highlights", "HighlightBtn"},
                                                                          {"Saturation", "SaturationBtn"},
                                                                          {"Shadows", "ShadowsBtn"},
                                                                          {"Temp", "TemperatureBtn"}}};
    for (const auto& [item, button] : items) {
        if (SelectedItem == QLatin1String(item)) {
            QRadioButton* option = OptionNamed(QString::fromLatin1(button));
            // Saturation is already checked when the Color category opens, and selecting it again
            // would only add a duplicate history entry.
            if (option && !option->isChecked())
                co_await SelectOption(option);
            co_return;
        }
    }
}

// Puts the values back to their defaults and the source back to originsource, then reloads the
// picture, which may be a different file if a tool was used.
void AdjustPage::RefreshButton_Click()
{
    isChange = false;
    // Keeps range and tag and moves only the value, so the option on show stays usable. 0 lies
    // within the range of each option.
    SetSliderQuietly(slider->PropsSlider, slider->PropsSlider->Minimum(), slider->PropsSlider->Maximum(), 0, {});
    SetSliderQuietly(slider_1->PropsSlider, slider_1->PropsSlider->Minimum(), slider_1->PropsSlider->Maximum(), 0,
                     {});
    if (m_brushInfo)
        m_brushInfo->Copy(LumetraC::ColorBrushInfo{});
    if (originsource)
        SourceImageFile = *originsource;
    UndoEditorButton->setEnabled(false);
    RedoEditorButton->setEnabled(false);
    if (!Undo_RedoList.empty())
        Undo_RedoList = {Undo_RedoList.front()};
    selecteIndex = 0;
    RefreshButton->setEnabled(false);
    FireAndForget(UpdateUImage());
}

// Loads the source again into the existing drawing objects. The members are tested once more after
// the wait, since the page may have been deleted meanwhile.
QCoro::Task<void> AdjustPage::UpdateUImage()
{
    if (SourceImageFile.FilePath().isEmpty() || !drawingContext || !currentUImage || !currentBrushUImage)
        co_return;
    const QPointer<AdjustPage> self = this;
    try {
        co_await currentUImage->LoadAsync(SourceImageFile, *drawingContext);
        if (!self || !currentBrushUImage || !m_brushInfo || !colorImage)
            co_return;
    } catch (const std::exception& error) {
        if (self)
            ReportUnopenable(QString::fromUtf8(error.what()));
        co_return;
    }
    SetPictures(currentUImage->InnerUImage()->Pixels());
    // The reloaded picture can have other proportions, so it is fitted again. SetPictures has
    // already chosen the preview size for this area, so no second preview is made here.
    SwpAreaGrid_SizeChanged();
    AddBrushAndTouch();
}

// Gives the size in device pixels at which the picture fills the area, without enlarging it. A
// 4000 by 3000 picture in an 800 by 600 area at a ratio of 1.5 has a fit of 0.3 and becomes 1200
// by 900.
QSize AdjustPage::PreviewSize(QSize picture, QSizeF area, double pixelRatio)
{
    if (picture.isEmpty() || area.isEmpty())
        return picture;
    const double fit =
        std::min(area.width() * pixelRatio / picture.width(), area.height() * pixelRatio / picture.height());
    if (fit >= 1)
        return picture;
    // At least one pixel is kept each way, because a very long, thin picture could otherwise round
    // to a height or width of 0.
    return {std::max(1, int(std::lround(picture.width() * fit))),
            std::max(1, int(std::lround(picture.height() * fit)))};
}

// layerWidth and layerHeight keep the full size, which RenderToFile uses for its output; only
// m_previewSize is reduced.
void AdjustPage::SetPictures(const QImage& full)
{
    m_fullPicture = full;
    layerWidth = float(full.width());
    layerHeight = float(full.height());
    m_previewSize = PreviewSize(full.size(), SwpAreaGrid->size(), devicePixelRatioF());
    ShowPreview();
}

void AdjustPage::ShowPreview()
{
    // The layer and the brush's source hold the picture at the size it is
    // seen at, so that a slider step redraws only what the screen shows; the
    // full picture is kept for Done.
    const QImage shown = m_previewSize == m_fullPicture.size()
                             ? m_fullPicture
                             : m_fullPicture.scaled(m_previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    currentUImage->InnerUImage()->SetSource(*drawingContext, shown);
    currentBrushUImage->InnerUImage()->SetSource(*drawingContext, shown);
    // The first call comes from PrepearObjects before the presenter exists; the presenter is then
    // created with this size.
    if (swpPresenter)
        swpPresenter->SetSize(QSizeF(m_previewSize));
}

// --- leaving ---

QCoro::Task<IO::WFile> AdjustPage::RenderToFile()
{
    // The result is made from the full picture with the current values, by
    // an engine of its own; the preview stays as it is.
    auto picture = std::make_shared<LumetraC::XUImage>();
    picture->SetSource(*drawingContext, m_fullPicture);
    auto source = std::make_shared<LumetraC::XUImage>();
    source->SetSource(*drawingContext, m_fullPicture);
    // Works on a copy, so pointing SourceImage at the full picture does not disturb the preview's
    // brush.
    auto info = std::make_shared<LumetraC::ColorBrushInfo>(*m_brushInfo);
    info->SourceImage = source;
    auto layer = std::make_shared<LumetraC::Layer>();
    layer->SetTexture(picture);
    auto brush = std::make_shared<LumetraC::ColorBrush>(info);
    brush->Add(LumetraC::Touch{});
    layer->AddBrush(brush);
    auto engine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    engine->AddLayer(layer);
    engine->SetScreenBackgroundColor(Qt::transparent);

    Lumetra::UImage image(std::make_shared<LumetraC::XUImage>());
    image.Load(LumetraC::BitmapInfo{layerWidth, layerHeight}, *drawingContext);
    auto presenter = std::make_shared<LumetraC::ImagePresenter>(image.InnerUImage(), QSizeF(layerWidth, layerHeight));
    drawingContext->Bind(presenter);
    engine->Draw();
    // The context is shared with the preview, so it is bound back before the first wait. Otherwise
    // a frame callback during the save would draw the preview into the result.
    drawingContext->Bind(swpPresenter);
    brush->End();
    engine->Dispose();
    layer->Dispose();
    // What the result takes of the page is read before the wait: the page may
    // be gone after it.
    const auto originSources = SourceImageFile.OriginSources;
    const bool isSticker = SourceImageFile.IsSticker;
    // From here on only local objects are used; image and presenter are released after the file is
    // written, as the save reads from image.
    IO::WFile file = co_await image.SaveAsFileAsync(*drawingContext, false, 0, 0, 0, 0);
    file.OriginSources = originSources;
    file.IsSticker = isSticker;
    presenter->Dispose();
    image.Dispose();
    co_return file;
}

// Returns false when there is nothing to save or nowhere to write it, and also when the page was
// deleted during rendering; in that case the file is not written to the pipe.
QCoro::Task<bool> AdjustPage::Save()
{
    if (!m_ready || !drawingContext || !DestinationPipe)
        co_return false;
    const QPointer<AdjustPage> self = this;
    IO::WFile file = co_await RenderToFile();
    if (!self)
        co_return false;
    DestinationPipe->Write(std::move(file));
    // Comes after rendering, which needs the context. It also clears m_ready, so a second call to
    // Save returns false.
    Destruct();
    co_return true;
}

QCoro::Task<bool> AdjustPage::Close()
{
    const QPointer<AdjustPage> self = this;
    const bool left = co_await EditorComponent::Close();
    if (!self)
        co_return left;
    // The drawing objects are released only if the page was really left; after a refusal the user
    // goes on editing with them.
    if (left)
        Destruct();
    co_return left;
}

// Renders the current values into a file and opens the named page on it. The tool receives this
// page's pipe name as its destination, and OnActivate picks the result up from there.
QCoro::Task<void> AdjustPage::OpenComponent(QString pageType)
{
    if (!m_ready || !drawingContext)
        co_return;
    const QPointer<AdjustPage> self = this;
    IO::WFile file = co_await RenderToFile();
    if (!self)
        co_return;
    Platform::Frame* frame = get_Frame();
    if (!frame)
        co_return;
    frame->Navigate(pageType, QVariantMap{{QStringLiteral("SourceImageFile"), FileToParameter(file)},
                                          {QStringLiteral("DestinationPipe"), pipe.Name()}});
    // Navigating may delete this page, so self is tested once more before its members are
    // released.
    if (self)
        Destruct();
}

// Releases the drawing objects. It runs from Save, Close, OpenComponent, a failed load and the
// destructor, so it can run twice for one page; the pointers stay set, and the Dispose calls are
// then repeated.
void AdjustPage::Destruct()
{
    // Ended first, so that no frame callback draws with objects that are being disposed.
    m_rendering.Reset();
    m_ready = false;
    if (drawingContext)
        drawingContext->Dispose();
    if (swpPresenter)
        swpPresenter->Dispose();
    if (drawEngine)
        drawEngine->Dispose();
    if (colorImage)
        colorImage->Dispose();
    if (currentUImage)
        currentUImage->Dispose();
    if (currentBrushUImage)
        currentBrushUImage->Dispose();
    m_fullPicture = QImage();
    DefoultParams.clear();
}

} // namespace Quorbel::Editor
