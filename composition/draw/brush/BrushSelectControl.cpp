/*
 * Runs the brush chooser on top of its own catalogue. Selecting a row makes that brush current at
 * once, both here and in the shared DrawBrush::CurrentDrawBrush, and shows its edited values; a
 * slider move goes through Edit into that brush's edited set only. OK commits the edits of the
 * whole catalogue and loads the stamp, while Cancel restores the committed values and the
 * remembered row. Loading a stamp needs the drawing context, so a request made before there is one
 * is kept as a flag until it is set.
 */
#include "composition/draw/brush/BrushSelectControl.h"

#include "composition/draw/brush/TitledSliderControl.h"
#include "core/net/PackageAddress.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/XUImage.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"
#include "shell/widgets/ThemeIcon.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace Quorbel::Draw::Brush {

namespace {

TitledSliderControl* Slider(const QString& name, const QString& title, const QString& unit, double min, double max,
                            QWidget* parent)
{
    auto* slider = new TitledSliderControl(parent);
    slider->setObjectName(name);
    slider->SetTitle(title);
    slider->SetUnit(unit);
    slider->SetRange(min, max);
    return slider;
}

} // namespace

BrushSelectControl::BrushSelectControl(QWidget* parent) : QWidget(parent), SelectBrushGrid(new QWidget(this))
{
    setObjectName(QStringLiteral("BrushSelectControl"));
    SelectBrushGrid->setObjectName(QStringLiteral("SelectBrushGrid"));
    // The panel fills its own background, because paintEvent darkens the whole widget, the area
    // beneath the panel included.
    SelectBrushGrid->setAutoFillBackground(true);
    SelectBrushGrid->setFixedWidth(360);

    BrushesListView = new QListWidget(SelectBrushGrid);
    BrushesListView->setObjectName(QStringLiteral("BrushesListView"));
    BrushesListView->setViewMode(QListView::IconMode);
    BrushesListView->setIconSize(QSize(44, 44));
    BrushesListView->setGridSize(QSize(55, 55));
    BrushesListView->setMovement(QListView::Static);
    BrushesListView->setResizeMode(QListView::Adjust);
    for (const auto& brush : m_controller.BrushList()) {
        // Passing the list as parent appends the item at once, so count() below already includes
        // it and the first brush is numbered 1. Rows follow the catalogue's order, which lets a
        // row serve as an index into BrushList().
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(brush->BrushImage)), QString(), BrushesListView);
        item->setToolTip(brush->Parameters().Name());
        // The catalogue names its brushes by number; a screen reader says
        // which brush of the chooser it is.
        item->setData(Qt::AccessibleTextRole,
                      NumberedName(AppResources::gen_brush(), BrushesListView->count()));
    }

    SizeSlider = Slider(QStringLiteral("SizeSlider"), AppResources::gen_size(), tr("px"), 1, 200, SelectBrushGrid);
    OpacitySlider = Slider(QStringLiteral("OpacitySlider"), AppResources::gen_opacity(), tr("%"), 1, 100, SelectBrushGrid);
    SpacingSlider = Slider(QStringLiteral("SpacingSlider"), AppResources::drawing_brush_option_spacing(), tr("px"), 1, 100, SelectBrushGrid);
    AngleSlider = Slider(QStringLiteral("AngleSlider"), AppResources::effect_param_angle(), tr("°"), 0, 360, SelectBrushGrid);
    OkButtin = new QPushButton(AppResources::gen_ok(), SelectBrushGrid);
    OkButtin->setObjectName(QStringLiteral("OkButtin"));
    ThemeIcon::Dress(*OkButtin, QStringLiteral("dialog-ok"));
    CloseButton = new QPushButton(AppResources::gen_close(), SelectBrushGrid);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(CloseButton);
    buttons->addStretch(1);
    buttons->addWidget(OkButtin);
    auto* panel = new QVBoxLayout(SelectBrushGrid);
    panel->addWidget(BrushesListView, 1);
    for (TitledSliderControl* s : {SizeSlider, OpacitySlider, SpacingSlider, AngleSlider})
        panel->addWidget(s);
    panel->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(SelectBrushGrid);
    layout->addStretch(1);

    // The sliders are connected after their ranges are set, because SetRange(1, 200) lifts the
    // initial 0 to 1 and reports it; that report must not count as an edit.
    connect(SizeSlider, &TitledSliderControl::ValueChanged, this,
            [this](double v) { Edit([v](BrushParameters& p) { p.SetSize(v); }); });
    connect(OpacitySlider, &TitledSliderControl::ValueChanged, this,
            [this](double v) { Edit([v](BrushParameters& p) { p.SetBrushOpacity(v); }); });
    connect(SpacingSlider, &TitledSliderControl::ValueChanged, this,
            [this](double v) { Edit([v](BrushParameters& p) { p.SetSpacing(v); }); });
    connect(AngleSlider, &TitledSliderControl::ValueChanged, this,
            [this](double v) { Edit([v](BrushParameters& p) { p.SetAngle(v); }); });
    connect(OkButtin, &QPushButton::clicked, this, &BrushSelectControl::OkButton_Click);
    connect(CloseButton, &QPushButton::clicked, this, &BrushSelectControl::Cancel);
    connect(BrushesListView, &QListWidget::currentRowChanged, this,
            &BrushSelectControl::BrushesListView_SelectionChanged);

    LoadBrush(m_controller.BrushList().front());
    BrushesListView->setCurrentRow(0);
    ShowValues();
}

BrushSelectControl::~BrushSelectControl() = default;

void BrushSelectControl::SetKrotation(float value)
{
    // Truncation goes towards zero: 1.75 doubles to 3.5, drops to 3 and is stored as 1.5, while
    // -1.3 becomes -1.
    m_krotation = static_cast<float>(std::trunc(value * 2.0)) / 2.f;
}

void BrushSelectControl::LoadBrush(std::shared_ptr<DrawBrush> brush)
{
    // The copy goes first, since the next line moves the argument out and leaves it null.
    m_current = brush;
    DrawBrush::CurrentDrawBrush = std::move(brush);
}

BrushParameters BrushSelectControl::GnerateXamlBinding() const
{
    return m_current ? m_current->TempParameters() : BrushParameters::Defaults();
}

void BrushSelectControl::SetCanvasDrawingContext(std::shared_ptr<LumetraC::DrawingContext> context)
{
    m_context = std::move(context);
    // The load uses the brush that is current now, which may differ from the one current when the
    // stamp was asked for.
    if (m_context && m_stampPending)
        LoadStampTexture();
}

void BrushSelectControl::BrushesListView_SelectionChanged()
{
    const int row = BrushesListView->currentRow();
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= static_cast<int>(m_controller.BrushList().size()))
        return;
    LoadBrush(m_controller.BrushList()[static_cast<std::size_t>(row)]);
    ShowValues();
}

void BrushSelectControl::ShowValues()
{
    const BrushParameters p = GnerateXamlBinding();
    for (auto [slider, value] : {std::pair{SizeSlider, p.Size()}, std::pair{OpacitySlider, p.BrushOpacity()},
                                 std::pair{SpacingSlider, p.Spacing()}, std::pair{AngleSlider, p.Angle()}}) {
        // With signals blocked, showing a value does not come back through Edit; otherwise a value
        // outside the slider's range would be clamped and stored as an edit.
        const QSignalBlocker quiet(slider);
        slider->SetValue(value);
    }
}

void BrushSelectControl::Edit(const std::function<void(BrushParameters&)>& change)
{
    if (!m_current)
        return;
    BrushParameters p = m_current->TempParameters();
    change(p);
    m_current->SetTempParameters(p);
}

void BrushSelectControl::SelectBrushGrid_Loaded()
{
    LoadStampTexture();
}

void BrushSelectControl::LoadStampTexture()
{
    const std::shared_ptr<DrawBrush> brush = DrawBrush::CurrentDrawBrush;
    if (!brush)
        return;
    if (!m_context) {
        m_stampPending = true;
        return;
    }
    m_stampPending = false;
    // Set before the load, so the brush stays a stamp brush even when its picture cannot be read.
    brush->Brush = BrushType::BitmapBrush;
    try {
        auto texture = std::make_shared<LumetraC::XUImage>();
        texture->SetSource(*m_context,
                           Net::PackageAddress::ResolveFile(DrawBrush::StampAddress(brush->Parameters().Name())));
        // Assigned only after SetSource has succeeded; an exception there skips this line.
        brush->TextureImage = std::move(texture);
    } catch (const std::exception&) {
        // A stamp that cannot be read leaves the brush with the one it had.
    }
}

void BrushSelectControl::OkButton_Click()
{
    m_controller.CommitTempValues();
    // Puts the selected brush back into the shared slot in case another one was placed there
    // meanwhile; the stamp load below works on that slot.
    LoadBrush(m_current);
    if (DrawBrush::CurrentDrawBrush && DrawBrush::CurrentDrawBrush->Brush == BrushType::BitmapBrush)
        LoadStampTexture();
    // This row is the one Cancel returns to.
    CurrentSelectedIndex = BrushesListView->currentRow();
    hide();
}

void BrushSelectControl::Cancel()
{
    hide();
    // The edits are dropped before the sliders are refreshed, so that they show the committed
    // values.
    m_controller.LoadDefaultValues();
    BrushesListView->setCurrentRow(CurrentSelectedIndex);
    // setCurrentRow signals only a changed row. If the size went from a committed 50 to 80 on the
    // same row, this direct call is what moves the slider back to 50.
    BrushesListView_SelectionChanged();
}

// Qt passes a press that a child ignores on to its parent, so presses on the panel can arrive here
// too and have to be told apart. geometry() is in this widget's coordinates, as the event position
// is.
void BrushSelectControl::mousePressEvent(QMouseEvent* event)
{
    // The dimmed background around the panel cancels, as Close does.
    if (!SelectBrushGrid->geometry().contains(event->position().toPoint()))
        Cancel();
}

void BrushSelectControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace Quorbel::Draw::Brush
