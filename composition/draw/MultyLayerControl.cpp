#include "composition/draw/MultyLayerControl.h"

#include "composition/draw/DrawLayer.h"
#include "composition/draw/LayerCollection.h"
#include "resources/DrawConstants.h"
#include "controls/colors/ColorPickerDialog.h"
#include "core/imaging/WriteableBitmap.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "shell/widgets/ButtonShortcut.h"
#include "shell/widgets/PageActions.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace Quorbel::Draw {

namespace {

// The list tells when a row drag begins and ends, so the panel can hold the
// commands that would change the rows under it.
class LayerListView : public QListView {
public:
    std::function<void(bool)> dragging;

protected:
    void startDrag(Qt::DropActions actions) override
    {
        if (dragging)
            dragging(true);
        QListView::startDrag(actions);
        if (dragging)
            dragging(false);
    }
};

QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

MultyLayerControl::MultyLayerControl(QWidget* parent)
    : QWidget(parent), colorPickerPopupDialog(new ColorPicker::ColorPickerDialog(this))
{
    setObjectName(QStringLiteral("MultyLayerControl"));
    colorPickerPopupDialog->hide();
    auto* list = new LayerListView();
    list->dragging = [this](bool on) { SetDragging(on); };
    LayerList = list;
    LayerList->setObjectName(QStringLiteral("LayerList"));
    LayerList->setIconSize(QSize(64, 64));
    LayerList->setSelectionMode(QAbstractItemView::SingleSelection);
    LayerList->setDragDropMode(QAbstractItemView::InternalMove);
    LayerList->setDefaultDropAction(Qt::MoveAction);

    SaveButton = Button(QStringLiteral("SaveButton"), AppResources::gen_save(), this);
    ColorButton = Button(QStringLiteral("ColorButton"), AppResources::draw_shape_fill(), this);
    AddLayerButton = Button(QStringLiteral("AddLayerButton"), AppResources::btn_add_people(), this);
    RemoveLayerButton = Button(QStringLiteral("RemoveLayerButton"), AppResources::gen_remove(), this);
    CloneLayerButton = Button(QStringLiteral("CloneLayerButton"), AppResources::gen_copy(), this);
    MergeLayersButton = Button(QStringLiteral("MergeLayersButton"), AppResources::gen_merge(), this);
    ThemeIcon::Dress(*SaveButton, QStringLiteral("document-save"));
    ThemeIcon::Dress(*ColorButton, QStringLiteral("color-fill"));
    ThemeIcon::Dress(*AddLayerButton, QStringLiteral("list-add"));
    // The Delete key removes the selected layer, as the button does.
    ThemeIcon::Dress(*RemoveLayerButton, QStringLiteral("list-remove"), PageActions::DeleteKeys().constFirst());
    ButtonShortcut::Bind(*RemoveLayerButton, PageActions::DeleteKeys());
    ThemeIcon::Dress(*CloneLayerButton, QStringLiteral("edit-copy"));
    ThemeIcon::Dress(*MergeLayersButton, QStringLiteral("merge"));

    auto* top = new QHBoxLayout();
    top->addWidget(SaveButton);
    top->addWidget(ColorButton);
    // Two by two: in the column's width four buttons with icons in a row
    // would cut their labels short.
    auto* bottom = new QGridLayout();
    bottom->addWidget(AddLayerButton, 0, 0);
    bottom->addWidget(RemoveLayerButton, 0, 1);
    bottom->addWidget(CloneLayerButton, 1, 0);
    bottom->addWidget(MergeLayersButton, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LayerList, 1);
    layout->addLayout(bottom);

    connect(SaveButton, &QPushButton::clicked, this, &MultyLayerControl::SaveRequested);
    connect(ColorButton, &QPushButton::clicked, this, &MultyLayerControl::ColorButton_Click);
    connect(AddLayerButton, &QPushButton::clicked, this, &MultyLayerControl::AddLayerButton_OnClick);
    connect(RemoveLayerButton, &QPushButton::clicked, this, &MultyLayerControl::RemoveLayerButton_OnClick);
    connect(CloneLayerButton, &QPushButton::clicked, this, [this] { CloneLayerButton_OnClick(); });
    connect(MergeLayersButton, &QPushButton::clicked, this, &MultyLayerControl::MergeLayersButton_OnClick);
}

MultyLayerControl::~MultyLayerControl() = default;

void MultyLayerControl::SetCollection(LayerCollection* collection)
{
    m_collection = collection;
    LayerList->setModel(collection);
    connect(LayerList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MultyLayerControl::LayerList_OnSelectionChanged);
    connect(collection, &LayerCollection::VisibilityClicked, this, &MultyLayerControl::ChangeVisibility);
    // With one layer nothing can be removed or merged.
    RemoveLayerButton->setEnabled(collection->Count() > 1);
    MergeLayersButton->setEnabled(collection->Count() > 1);
    SelectRow(0);
}

void MultyLayerControl::SelectRow(int row)
{
    if (!m_collection || row < 0 || row >= m_collection->Count())
        return;
    LayerList->setCurrentIndex(m_collection->index(row));
}

int MultyLayerControl::SelectedRow() const
{
    if (!m_collection || !LayerList->selectionModel())
        return -1;
    const QModelIndexList rows = LayerList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::shared_ptr<DrawLayer> MultyLayerControl::GetSelectedLayer() const
{
    const int row = SelectedRow();
    return row < 0 ? nullptr : m_collection->At(row);
}

void MultyLayerControl::ResetMainLayerInEngine()
{
    if (!DrawEngine || !MainDrawLayer)
        return;
    DrawEngine->RemoveLayerFromEngine(MainDrawLayer->Layer());
    DrawEngine->AddLayer(MainDrawLayer->Layer());
}

void MultyLayerControl::Draw()
{
    if (DrawEngine)
        DrawEngine->Draw();
}

void MultyLayerControl::Refresh(DrawLayer& layer)
{
    if (CanvasDrawingContext)
        layer.Invalidate(*CanvasDrawingContext);
}

void MultyLayerControl::AddLayerButton_OnClick()
{
    if (!m_collection || !CanvasDrawingContext || m_collection->Count() >= MaxLayers)
        return;
    AddLayerButton->setEnabled(false);
    auto layer = std::make_shared<DrawLayer>(*CanvasDrawingContext);
    m_collection->Insert(0, layer);
    if (DrawEngine)
        DrawEngine->AddLayer(layer->Layer());
    ResetMainLayerInEngine();
    SelectRow(0);
    Draw();
    layer->Layer()->Clear(*CanvasDrawingContext, Qt::transparent);
    Refresh(*layer);
    AddLayerButton->setEnabled(true);
    RemoveLayerButton->setEnabled(true);
    MergeLayersButton->setEnabled(true);
    if (m_collection->Count() > MaxLayers - 1) {
        AddLayerButton->setEnabled(false);
        CloneLayerButton->setEnabled(false);
    }
}

void MultyLayerControl::RemoveAt(int row)
{
    const std::shared_ptr<DrawLayer> layer = m_collection->At(row);
    if (row + 1 < m_collection->Count())
        SelectRow(row + 1);
    else
        SelectRow(row - 1);
    if (DrawEngine)
        DrawEngine->RemoveLayer(layer->Layer());
    m_collection->RemoveAt(row);
    ResetMainLayerInEngine();
}

void MultyLayerControl::RemoveLayerButton_OnClick()
{
    if (!m_collection)
        return;
    const int row = SelectedRow();
    if (row >= 0 && m_collection->Count() > 1)
        RemoveAt(row);
    if (m_collection->Count() <= 1) {
        RemoveLayerButton->setEnabled(false);
        MergeLayersButton->setEnabled(false);
    }
    if (m_collection->Count() < MaxLayers) {
        AddLayerButton->setEnabled(true);
        CloneLayerButton->setEnabled(true);
    }
    Draw();
}

QCoro::Task<void> MultyLayerControl::CloneLayerButton_OnClick()
{
    const std::shared_ptr<DrawLayer> selected = GetSelectedLayer();
    if (!selected || !CanvasDrawingContext || m_collection->Count() >= MaxLayers)
        co_return;
    const QPointer<MultyLayerControl> self(this);
    const std::shared_ptr<LumetraC::DrawingContext> context = CanvasDrawingContext;
    CloneLayerButton->setEnabled(false);
    Refresh(*selected);
    const QSizeF canvas = Resources::DrawConstants::CanvasSize;
    auto bitmap = std::make_shared<Imaging::WriteableBitmap>(static_cast<int>(canvas.width()),
                                                             static_cast<int>(canvas.height()));
    selected->SaveToWriteableBitmap(*context, *bitmap);
    std::shared_ptr<DrawLayer> copy;
    QString failure;
    try {
        auto load = DrawLayer::FromBitmap(*context, bitmap);
        copy = co_await load;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (copy) {
        m_collection->Insert(0, copy);
        if (DrawEngine)
            DrawEngine->AddLayer(copy->Layer());
        SelectRow(0);
        ResetMainLayerInEngine();
        Draw();
        Refresh(*copy);
        RemoveLayerButton->setEnabled(true);
        MergeLayersButton->setEnabled(true);
    }
    CloneLayerButton->setEnabled(true);
    if (m_collection->Count() > MaxLayers - 1) {
        AddLayerButton->setEnabled(false);
        CloneLayerButton->setEnabled(false);
    }
    if (!copy)
        emit Failed(failure);
}

void MultyLayerControl::MergeLayersButton_OnClick()
{
    const int row = SelectedRow();
    if (!m_collection || row < 0 || !CanvasDrawingContext)
        return;
    MergeLayersButton->setEnabled(false);
    if (row < m_collection->Count() - 1) {
        const std::shared_ptr<DrawLayer> below = m_collection->At(row + 1);
        below->MergeWith(*CanvasDrawingContext, *m_collection->At(row));
        RemoveAt(row);
        Draw();
        Refresh(*below);
    }
    if (m_collection->Count() > 1)
        MergeLayersButton->setEnabled(SelectedRow() != m_collection->Count() - 1);
    if (m_collection->Count() < MaxLayers) {
        AddLayerButton->setEnabled(true);
        CloneLayerButton->setEnabled(true);
    }
}

void MultyLayerControl::ChangeVisibility(int row)
{
    if (!m_collection || row < 0 || row >= m_collection->Count())
        return;
    const std::shared_ptr<DrawLayer>& layer = m_collection->At(row);
    layer->SetVisibility(!layer->Visibility());
    Draw();
}

void MultyLayerControl::LayerList_OnSelectionChanged()
{
    if (!m_collection || m_collection->Count() == 0)
        return;
    const int row = SelectedRow();
    if (row == m_collection->Count() - 1)
        MergeLayersButton->setEnabled(false);
    else if (m_collection->Count() > 1)
        MergeLayersButton->setEnabled(true);
}

void MultyLayerControl::SetDragging(bool dragging)
{
    SaveButton->setEnabled(!dragging);
    RemoveLayerButton->setEnabled(!dragging && m_collection && m_collection->Count() > 1);
    MergeLayersButton->setEnabled(!dragging && m_collection && m_collection->Count() > 1 &&
                                  SelectedRow() != m_collection->Count() - 1);
}

void MultyLayerControl::ColorButton_Click()
{
    colorPickerPopupDialog->SetColor(ColorPicker::Color::FromQColor(color));
    connect(colorPickerPopupDialog, &ColorPicker::ColorPickerDialog::ColorChanged, this,
            [this](ColorPicker::Color chosen) {
                color = chosen.ToQColor();
                FillSelectedLayer(color);
            });
    colorPickerPopupDialog->ShowOnRoot();
}

void MultyLayerControl::FillSelectedLayer(const QColor& fill)
{
    const std::shared_ptr<DrawLayer> layer = GetSelectedLayer();
    // A see-through colour would only wipe the layer: nothing is filled.
    if (!layer || !CanvasDrawingContext || fill.alpha() == 0)
        return;
    layer->Layer()->Clear(*CanvasDrawingContext, fill);
    Draw();
    Refresh(*layer);
}

} // namespace Quorbel::Draw
