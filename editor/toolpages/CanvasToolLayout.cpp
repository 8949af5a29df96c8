#include "editor/toolpages/CanvasToolLayout.h"

#include "controls/sliders/CicleSlider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel::Editor {

CanvasToolLayout::CanvasToolLayout(QWidget& page)
{
    auto* root = new QVBoxLayout(&page);
    root->setContentsMargins(0, 0, 0, 0);
    LayotRoot = new QWidget(&page);
    root->addWidget(LayotRoot, 1);
    Canvas = new Platform::ToolCanvas(LayotRoot);
    // Named for screen readers, and for the drives that drag on the picture.
    Canvas->setAccessibleName(AppResources::gen_photo());

    BottomGrid = new QWidget(LayotRoot);
    BottomGrid->setObjectName(QStringLiteral("BottomGrid"));
    // A picture enlarged past its area passes under the panel, not through it.
    BottomGrid->setAutoFillBackground(true);
    auto* bottom = new QVBoxLayout(BottomGrid);
    RotateSlider = new Controls::CicleSlider(BottomGrid);
    RotateSlider->SetSize(45);
    RotateSlider->setMinimumHeight(60);
    bottom->addWidget(RotateSlider);

    RBGrid = new QWidget(BottomGrid);
    Choices = new QHBoxLayout(RBGrid);
    Choices->setContentsMargins(0, 0, 0, 0);
    new QButtonGroup(RBGrid);
    bottom->addWidget(RBGrid);

    Commands = new QHBoxLayout;
    Close = new QPushButton(AppResources::gen_close(), BottomGrid);
    Done = new QPushButton(AppResources::gen_done(), BottomGrid);
    Commands->addWidget(Close);
    Commands->addWidget(Done);
    bottom->addLayout(Commands);
}

void CanvasToolLayout::Expose(QWidget*& layotRoot, Platform::ToolCanvas*& canvas, QWidget*& bottomGrid,
                              Controls::CicleSlider*& rotateSlider, QWidget*& rbGrid, QPushButton*& close,
                              QPushButton*& done) const
{
    layotRoot = LayotRoot;
    canvas = Canvas;
    bottomGrid = BottomGrid;
    rotateSlider = RotateSlider;
    rbGrid = RBGrid;
    close = Close;
    done = Done;
}

QRadioButton* CanvasToolLayout::AddChoice(const QString& text, const QString& tag,
                                          std::function<void(QRadioButton*)> checked)
{
    auto* button = new QRadioButton(text, RBGrid);
    button->setProperty("Tag", tag);
    RBGrid->findChild<QButtonGroup*>()->addButton(button);
    // Each choice in an even share of the row, at its own size within it: a
    // radio button takes clicks on its mark and words only, so one stretched
    // over its share would show room that does nothing when clicked.
    Choices->addWidget(button, 1, Qt::AlignLeft);
    QObject::connect(button, &QRadioButton::toggled, button, [button, checked = std::move(checked)](bool on) {
        if (on)
            checked(button);
    });
    return button;
}

void CanvasToolLayout::Arrange()
{
    const QRect area = LayotRoot->rect();
    Canvas->setGeometry(area);
    const int panel = std::min(area.height(), static_cast<int>(BottomReserve));
    BottomGrid->setGeometry(0, area.height() - panel, area.width(), panel);
    BottomGrid->raise();
}

QSizeF CanvasToolLayout::PictureArea() const
{
    // SideMargin above the panel too: the handles a page draws on the
    // picture's edge stand half outside it, and the panel would cover them.
    return {LayotRoot->width() - 2 * SideMargin, LayotRoot->height() - 2 * SideMargin - BottomReserve};
}

void CanvasToolLayout::ShowSetUpFailure()
{
    ShowMessage::ShowErrorMessage(AppResources::GetString(QStringLiteral("error_message_something_wrong"))
                                      .value_or(QStringLiteral("Something went wrong, please try again.")));
}

} // namespace Quorbel::Editor
