/*
 * Builds a flat button whose face is a grid of real widgets: a narrow checked bar, a framed
 * picture and a name label. A click on ContentButton is passed to the inherited ContentButton_Tap
 * with fresh tap arguments. Picture and name start empty and the bar starts hidden; they are
 * reached through the accessors.
 */
#include "controls/categories/TextArtCategoryButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Quorbel::Controls {

TextArtCategoryButton::TextArtCategoryButton(QWidget* parent)
    : EditorCategoryButton(parent),
      ContentButton(new QPushButton(this)),
      ContentButtonGrid(new QWidget(ContentButton)),
      CheckedBorder(new QFrame(ContentButtonGrid)),
      ImageBorder(new QFrame(ContentButtonGrid)),
      CategoryNameTextBlock(new QLabel(ContentButtonGrid)),
      CategoryImage(new QLabel(ImageBorder))
{
    ContentButton->setFlat(true);
    ContentButton->setMinimumHeight(50);
    ContentButton->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    CheckedBorder->setFixedWidth(4);
    CheckedBorder->setStyleSheet(QStringLiteral("background: #f16623;"));
    // A hidden widget takes no width in the grid, so showing the mark moves the picture and the
    // name to the right.
    CheckedBorder->hide();
    // The 2 pixel margins below leave 40 by 40 for the picture.
    ImageBorder->setFixedSize(44, 44);
    auto* imageLayout = new QHBoxLayout(ImageBorder);
    imageLayout->setContentsMargins(2, 2, 2, 2);
    imageLayout->addWidget(CategoryImage);
    CategoryImage->setAlignment(Qt::AlignCenter);
    // Columns: the checked mark, the left spacing, the picture, the name.
    auto* grid = new QGridLayout(ContentButtonGrid);
    grid->setContentsMargins(0, 0, 4, 0);
    grid->addWidget(CheckedBorder, 0, 0);
    grid->setColumnMinimumWidth(1, 6);
    grid->addWidget(ImageBorder, 0, 2);
    grid->addWidget(CategoryNameTextBlock, 0, 3);
    grid->setColumnStretch(3, 1);
    auto* buttonLayout = new QHBoxLayout(ContentButton);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(ContentButtonGrid);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ContentButton);
    connect(ContentButton, &QPushButton::clicked, this, [this] {
        CategoryTapEventArgs e;
        ContentButton_Tap(e);
    });
}

// Defined here and not inline in the header, where QPushButton is only forward-declared and cannot
// convert to QAbstractButton.
QAbstractButton* TextArtCategoryButton::CategoryMenuButton() const
{
    return ContentButton;
}

} // namespace Quorbel::Controls
