/*
 * Lets the user type a canvas size and hands it over once it passes AllowedSize. The two text
 * fields hold the working values; CustomWidth and CustomHeight keep the size given at the start
 * until OK accepts a new one. Cancel closes without a signal, so a receiver of GetSize hears of
 * accepted sizes alone.
 */
#include "import/draw/CustomSizePopup.h"

#include "foundation/info/QuorbelConst.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace Quorbel::Controls::PhotoChooserNew {

namespace {

constexpr int MaxSide = 2048;

QLineEdit* SizeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

CustomSizePopup::CustomSizePopup(int width, int height, QWidget* parent)
    : PopupControl(parent), CustomWidth(width), CustomHeight(height), txtWidth(SizeBox(Content(), "txtWidth")),
      txtHeight(SizeBox(Content(), "txtHeight")), btnOk(new QPushButton(AppResources::gen_ok(), Content())),
      btnCancel(new QPushButton(AppResources::gen_cancel(), Content())), SwitchSize(new QPushButton(QStringLiteral("⇄"), Content()))
{
    setObjectName(QStringLiteral("CustomSizePopup"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    SwitchSize->setObjectName(QStringLiteral("SwitchSize"));
    // The fields show numbers alone: a screen reader says which side each sets.
    txtWidth->setAccessibleName(AppResources::gen_width());
    txtHeight->setAccessibleName(AppResources::gen_height());
    // It turns the size a quarter round: width and height change places.
    ThemeIcon::DressSign(*SwitchSize, QStringLiteral("object-rotate-right"), AppResources::gen_rotate());
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(new QLabel(AppResources::gen_custom_size(), Content()));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(txtWidth);
    boxes->addWidget(SwitchSize);
    boxes->addWidget(txtHeight);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    SetPopupSize({320, 150});
    // The fields are filled before textChanged is connected, so the starting numbers do not pass
    // through text_Changed.
    SetSizes();
    for (QLineEdit* box : {txtWidth, txtHeight})
        connect(box, &QLineEdit::textChanged, this, [this, box] { text_Changed(box); });
    connect(SwitchSize, &QPushButton::clicked, this, &CustomSizePopup::SwitchSize_Click);
    connect(btnOk, &QPushButton::clicked, this, &CustomSizePopup::Ok_Click);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
}

void CustomSizePopup::SetSizes()
{
    txtWidth->setText(QString::number(CustomWidth));
    txtHeight->setText(QString::number(CustomHeight));
}

void CustomSizePopup::text_Changed(QLineEdit* box)
{
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    // Setting the cleaned text raises textChanged again, so this runs a second time, finds nothing
    // to remove and stops: "12a4" becomes "124" in two passes.
    const QString text = box->text();
    if (text.contains(notDigit))
        box->setText(QString(text).remove(notDigit));
}

void CustomSizePopup::SwitchSize_Click()
{
    // The first text is kept aside because the next line overwrites its field.
    const QString width = txtWidth->text();
    txtWidth->setText(txtHeight->text());
    txtHeight->setText(width);
}

std::optional<CanvasSize> CustomSizePopup::AllowedSize(const QString& width, const QString& height)
{
    // toInt answers 0 for an empty text and for one beyond 32 bits.
    const CanvasSize size{width.toInt(), height.toInt()};
    // Both limits are inclusive: 2048 passes and 2049 does not. A side that was read as 0 falls
    // below the least size and is refused like one that is too small.
    const QSizeF least = QuorbelConst::ImageMinSize();
    if (size.With < least.width() || size.Height < least.height() || size.With > MaxSide || size.Height > MaxSide)
        return std::nullopt;
    return size;
}

void CustomSizePopup::Ok_Click()
{
    // Disabled during the check and the signal, and enabled again when the size is refused, so
    // that the user can correct the numbers.
    btnOk->setEnabled(false);
    const std::optional<CanvasSize> size = AllowedSize(txtWidth->text(), txtHeight->text());
    if (!size) {
        ShowMessage::ShowPopup(AppResources::size_not_allowed());
        btnOk->setEnabled(true);
        return;
    }
    // Stored before the signal, so a receiver that reads the popup through sender finds the new
    // size.
    CustomWidth = size->With;
    CustomHeight = size->Height;
    emit GetSize(this, *size);
    Close();
}

} // namespace Quorbel::Controls::PhotoChooserNew
