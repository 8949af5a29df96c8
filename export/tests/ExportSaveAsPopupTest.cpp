/*
 * Runs the export popup's Save button against SaveAsPopupDialog instead of the fixture's scripted
 * dialog. A test writes a picture, opens the export popup on it and lets PressSave click Save and
 * find the saveAsControl that comes up on top. It then works that control's own name field, format
 * menu and buttons, and judges the outcome by the files in Pictures() and the message boxes.
 * Clicks take effect while the shell is pumped, so results are awaited with PumpShellUntil.
 */
#include "export/SaveAsPopupDialog.h"
#include "export/tests/ExportTestSupport.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/saveAsControl.h"
#include "shell/window/RootGridPresenter.h"

#include <QAction>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::PumpShellUntil;

// The export popup's Save button with the save-as popup as its dialog.
class ExportSaveAsPopupTest : public Testing::ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // Has to follow the base SetUp, which puts the scripted dialog into this same service. The
        // base TearDown resets the services, so nothing needs undoing here.
        ExportControl::Services().SaveDialog = std::make_shared<SaveAsPopupDialog>();
    }

    // Presses Save and waits for the save-as popup over the export popup.
    saveAsControl* PressSave(ExportControl& popup)
    {
        popup.SaveBtn->click();
        saveAsControl* asked = nullptr;
        // The top element is looked up afresh at every poll, because the popup may not be there
        // yet when click() returns.
        PumpShellUntil([&asked] {
            asked = qobject_cast<saveAsControl*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
            return asked && asked->isVisible();
        });
        return asked;
    }

    static QStringList Offered(const saveAsControl& asked)
    {
        QStringList texts;
        for (const QAction* action : asked.ImageFormetBox->menu()->actions())
            texts << action->text();
        return texts;
    }
};

TEST_F(ExportSaveAsPopupTest, TheNamedFileLandsInThePicturesFolderInThePickedFormat)
{
    struct Case {
        bool isSticker;
        const char* format; // picked from the menu; empty keeps the first
        const char* file;
        QByteArray written;
    } const cases[] = {
        {false, "", "holiday.jpeg", "jpeg"},
        {false, "PNG", "holiday.png", "png"},
        {true, "BMP", "holiday.bmp", "bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this the previous case's file would still be there, and the check for exactly
        // one file below would fail.
        QDir(Pictures()).removeRecursively();
        const IO::WFile source = c.isSticker ? WritePicture(Sticker(), "s.png", {}, true) : WritePicture(Photo(), "a.png");
        const QPointer<ExportControl> popup = Open(source);
        ASSERT_TRUE(popup);
        saveAsControl* const asked = PressSave(*popup);
        ASSERT_TRUE(asked);
        // The export's own suggestion and formats, a sticker's PNG first.
        EXPECT_EQ(asked->FileNameText->text(), QStringLiteral("2016-31-12-18-05-09"));
        // Selected, so what the user types replaces it.
        EXPECT_EQ(asked->FileNameText->selectedText(), asked->FileNameText->text());
        EXPECT_EQ(Offered(*asked), c.isSticker ? (QStringList{"PNG", "JPEG", "BMP"})
                                               : (QStringList{"JPEG", "PNG", "BMP"}));
        for (QAction* const action : asked->ImageFormetBox->menu()->actions())
            if (action->text() == QLatin1String(c.format))
                action->trigger();
        asked->FileNameText->setText(QStringLiteral("holiday"));
        // The popup is destroyed after OK, which leaves the raw pointer dangling; the QPointer
        // turns null at that moment and can be polled.
        const QPointer<saveAsControl> watched = asked;
        asked->OkBtn->click();
        const QString target = QDir(Pictures()).filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(PumpShellUntil([&] { return QFileInfo::exists(target) && watched.isNull(); }, 10000))
            << QDir(Pictures()).entryList().join(',').toStdString();
        // The reader tests the content, so a JPEG merely named holiday.bmp would be reported as
        // "jpeg" and fail here.
        EXPECT_EQ(QImageReader(target).format(), c.written);
        EXPECT_EQ(QDir(Pictures()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.file)});
        EXPECT_TRUE(PumpShellUntil([this] { return Messages().contains(QStringLiteral("Saved")); }));
        popup->Close();
        PumpShellUntil([&] { return popup.isNull(); });
    }
}

TEST_F(ExportSaveAsPopupTest, ClosingThePopupSavesNothing)
{
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    saveAsControl* const asked = PressSave(*popup);
    ASSERT_TRUE(asked);
    const QPointer<saveAsControl> watched = asked;
    asked->CloseBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return watched.isNull(); }));
    // Gives a late save or message the time to turn up before the checks that there is none.
    Testing::PumpShell();
    EXPECT_TRUE(QDir(Pictures()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_TRUE(popup);
}

} // namespace
} // namespace Quorbel
