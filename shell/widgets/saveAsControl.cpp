/*
 * Builds the popup's controls and turns its input into one file name. The name box and the format
 * button hold the user's choice themselves; no separate copy is kept. The OK button and any other
 * confirmed close meet in Close, which checks the name, emits OnChanged and then hands over to the
 * base class.
 */
#include "shell/widgets/saveAsControl.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"
#include "shell/widgets/InPlacePress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

const QStringList saveAsControl::Formats = {QStringLiteral("JPG"), QStringLiteral("PNG"), QStringLiteral("BMP"),
                                            QStringLiteral("TIFF")};

QString saveAsControl::DefaultFileName(const QDateTime& time)
{
    // 3 May 2024, 14:07:09 gives "Quorbel2024-03-5--14-07-09" with Western digits: the day comes
    // before the month, and the month has no leading zero. Dashes stand in for colons and slashes,
    // so the result passes IsAcceptableName.
    return QStringLiteral("Quorbel") + QLocale().toString(time, QStringLiteral("yyyy-dd-M--HH-mm-ss"));
}

bool saveAsControl::IsAcceptableName(const QString& name)
{
    // Two dots are refused anywhere, so "a..b" fails too, while "a.b" passes.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

saveAsControl::saveAsControl(const QStringList& formats)
{
    auto* layout = new QVBoxLayout(Content());
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(AppResources::sin_share_save_to_sd_card_title(), Content());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    top->addWidget(title);
    top->addStretch();
    CloseBtn = new QPushButton(QStringLiteral("\u2715"), Content());
    ThemeIcon::DressSign(*CloseBtn, QStringLiteral("window-close"), AppResources::gen_close());
    CloseBtn->setToolTip(AppResources::gen_close());
    CloseBtn->setFlat(true);
    top->addWidget(CloseBtn);
    layout->addLayout(top);

    auto* nameRow = new QHBoxLayout;
    FileNameText = new QLineEdit(DefaultFileName(QDateTime::currentDateTime()), Content());
    FileNameText->setAccessibleName(AppResources::sin_share_save_to_sd_filename());
    nameRow->addWidget(FileNameText, 1);
    // An empty list falls back to Formats here and in the loop below, so the button's first text
    // is also the menu's first entry.
    ImageFormetBox = new QPushButton(formats.value(0, Formats.front()), Content());
    ImageFormetBox->setObjectName(QStringLiteral("ImageFormetBox"));
    ButtonDressCheck::KeepWords(*ImageFormetBox);
    auto* menu = new QMenu(ImageFormetBox);
    for (const QString& format : formats.isEmpty() ? Formats : formats)
        menu->addAction(format, this, [this, format] { MenuFlyoutItem_OnClick(format); });
    ImageFormetBox->setMenu(menu);
    nameRow->addWidget(ImageFormetBox);
    layout->addLayout(nameRow);

    OkBtn = new QPushButton(AppResources::gen_ok(), Content());
    OkBtn->setDefault(true);
    layout->addWidget(OkBtn, 0, Qt::AlignRight);
    Content()->setMinimumWidth(380);

    connect(CloseBtn, &QPushButton::clicked, this, &saveAsControl::CloseBtn_OnClick);
    connect(OkBtn, &QPushButton::clicked, this, &saveAsControl::OkBtn_OnClick);
    // This only reacts to edits; OK starts enabled because the default name is acceptable.
    connect(FileNameText, &QLineEdit::textChanged, this,
            [this](const QString& name) { OkBtn->setEnabled(IsAcceptableName(name)); });
}

void saveAsControl::CloseBtn_OnClick()
{
    Close();
}

void saveAsControl::OkBtn_OnClick()
{
    Close(OnCloseEventArgs{.Cancel = false, .Ok = true});
}

void saveAsControl::Close(OnCloseEventArgs args)
{
    // Enter confirms too: a name that is refused keeps the popup open.
    if (args.Ok && !IsAcceptableName(FileNameText->text()))
        return;
    // The report is tied to a popup that is open and not yet closing, so a repeated confirmation
    // during closing does not emit it again.
    if (args.Ok && IsOpen() && !IsClosing()) {
        const QString format = ImageFormetBox->text().toLower();
        // "holiday" with "JPG" chosen is reported as "holiday.jpg" and "jpg". An extension typed
        // by the user is kept, so "a.png" becomes "a.png.jpg".
        emit OnChanged(this, RenameEventArgs{FileNameText->text() + QLatin1Char('.') + format, format});
    }
    PopupControlAppModel::Close(args);
}

void saveAsControl::MenuFlyoutItem_OnClick(const QString& text)
{
    // The format chosen already stays chosen.
    if (ImageFormetBox->text() == text)
        InPlacePress::Tell(*this, QStringLiteral("the format already chosen"));
    // The button's text is the stored choice, which Close reads back.
    ImageFormetBox->setText(text);
}

} // namespace Quorbel
