/*
 * Declares a category button whose elements come from its own constructor: the getters hand them
 * out, and the matching setters ignore their argument.
 */
#pragma once

#include "controls/categories/EditorCategoryButton.h"

class QPushButton;

namespace Quorbel::Controls {

// The category button of the choosers: a picture column and the name, with
// a checked mark; its elements answer the base's accessors.
class TextArtCategoryButton : public EditorCategoryButton {
    Q_OBJECT

public:
    explicit TextArtCategoryButton(QWidget* parent = nullptr);

    QFrame* CategoryCheckedBorder() const override { return CheckedBorder; }
    void SetCategoryCheckedBorder(QFrame*) override {}
    QFrame* CategoryImageBorder() const override { return ImageBorder; }
    void SetCategoryImageBorder(QFrame*) override {}
    QLabel* CategoryImg() const override { return CategoryImage; }
    void SetCategoryImg(QLabel*) override {}
    QLabel* CategoryNameTBlock() const override { return CategoryNameTextBlock; }
    void SetCategoryNameTBlock(QLabel*) override {}
    QAbstractButton* CategoryMenuButton() const override;
    void SetCategoryMenuButton(QAbstractButton*) override {}
    QWidget* CategoryMenuButtonGrid() const override { return ContentButtonGrid; }
    void SetCategoryMenuButtonGrid(QWidget*) override {}

    // The constructor initialises these in declaration order, and a parent must exist before its
    // children: ContentButton, then ContentButtonGrid, then the two borders, with CategoryImage
    // after ImageBorder. Reordering them could pass an uninitialised pointer as a parent.
    QPushButton* ContentButton;
    QWidget* ContentButtonGrid;
    QFrame* CheckedBorder;
    QFrame* ImageBorder;
    QLabel* CategoryNameTextBlock;
    QLabel* CategoryImage;
};

} // namespace Quorbel::Controls
