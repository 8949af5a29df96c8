#include "SubsystemInstalls.h"

#include "camera/CameraPage.h"
#include "composition/choosers/BackgroundChooser.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/LensFlareChooser.h"
#include "composition/collage/CollageEditor.h"
#include "composition/collage/GridCollageChooser.h"
#include "composition/draw/DrawPage.h"
#include "composition/text/FontsListView.h"
#include "composition/text/TextInputControl.h"
#include "composition/text/TextSprite.h"
#include "editor/autoedit/AutoEditPage.h"
#include "editor/core/Editor.h"
#include "editor/popups/CameraPopupHook.h"
#include "editor/popups/EditorPopups.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/SpriteRegistry.h"
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/BorderTool.h"
#include "editor/toolpages/ClipartCropPage.h"
#include "editor/toolpages/CropPage.h"
#include "editor/toolpages/EnhanceFilter.h"
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/Frame.h"
#include "editor/toolpages/FreeCrop.h"
#include "editor/toolpages/LensFlarePage.h"
#include "editor/toolpages/Perspective.h"
#include "editor/toolpages/ShapeBorder.h"
#include "editor/toolpages/ShapeCrop.h"
#include "editor/toolpages/SquareFit.h"
#include "editor/toolpages/TiltShift.h"
#include "editor/toolpages/TintoraPage.h"
#include "editor/toolpages/TinyPlanet.h"
#include "editor/toolpages/adjust/AdjustPage.h"
#include "editor/toolpages/curves/CurvePage.h"
#include "editor/toolpages/motion/Driftel.h"
#include "effects/lensflare/LensFlareManager.h"
#include "effects/magic/MagicEffects.h"
#include "effects/page/Effect.h"
#include "effects/point-retouch/BlemishFixPage.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects/point-retouch/RedEye_Page.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/draw/DrawOnImagePage.h"
#include "platform/ui/PageRegistry.h"
#include "retouch/clone/ClonePage.h"
#include "retouch/cutout/CutOutPage.h"
#include "retouch/face-tool/FaceTool.h"
#include "retouch/mask/MaskPage.h"
#include "retouch/shape-mask/ShapeMask.h"

namespace Quorbel {

void InstallEditing()
{
    // The photo-source popup hosts the device's photo chooser.
    Controls::InstallPhotoChooser();
    // The editor and its tools, opened by their page type names.
    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<Editor::FlipRotate>("FlipRotate");
    // Reached only by navigating to it with a destination pipe.
    Platform::PageRegistry::Register<PhotoChooser::CameraPage>("CameraPage");
    Platform::PageRegistry::Register<Editor::Frame>("Frame");
    Platform::PageRegistry::Register<Editor::Mask::MaskPage>("MaskPage");
    Platform::PageRegistry::Register<Editor::ShapeMasks::ShapeMask>("ShapeMask");
    Platform::PageRegistry::Register<Editor::ClipartCropPage>("ClipartCropPage");
    Platform::PageRegistry::Register<Editor::CropPage>("CropPage");
    Platform::PageRegistry::Register<Editor::Perspective>("Perspective");
    Platform::PageRegistry::Register<Editor::AdjustPage>("AdjustPage");
    Platform::PageRegistry::Register<Editor::CurvePage>("CurvePage");
    Platform::PageRegistry::Register<Editor::TiltShift>("TiltShift");
    Platform::PageRegistry::Register<Editor::SquareFit>("SquareFit");
    Platform::PageRegistry::Register<Editor::Driftel>("Driftel");
    Platform::PageRegistry::Register<Editor::TintoraPage>("TintoraPage");
    Platform::PageRegistry::Register<Editor::TinyPlanet>("TinyPlanet");
    Platform::PageRegistry::Register<Editor::EnhanceFilter>("EnhanceFilter");
    Platform::PageRegistry::Register<Editor::BorderTool>("BorderTool");
    Platform::PageRegistry::Register<Editor::FreeCrop>("FreeCrop");
    Platform::PageRegistry::Register<Editor::ShapeCrop>("ShapeCrop");
    Platform::PageRegistry::Register<Editor::ShapeBorder>("ShapeBorder");
    Platform::PageRegistry::Register<Editor::ClonePage>("ClonePage");
    Platform::PageRegistry::Register<Editor::CutOutPage>("CutOutPage");
    Platform::PageRegistry::Register<Editor::AddPage>("AddPage");
    // No editor button opens it: the editor places flares through the add page.
    Platform::PageRegistry::Register<Editor::LensFlarePage>("LensFlarePage");
    Platform::PageRegistry::Register<Editor::AutoEditPage>("AutoEditPage");
    Platform::PageRegistry::Register<Editor::Effects::MagicEffects>("MagicEffects");
    Platform::PageRegistry::Register<Draw::DrawPage>("DrawPage");
    Platform::PageRegistry::Register<Import::DrawOnImagePage>("DrawOnImagePage");
    // Add photo opens the photo-source popup; Text waits for an installed text input.
    Editor::EditorPopups::Install();
    // The photo chooser's camera tile opens the camera popup.
    Editor::CameraPopupHook::Install();
    // The text tool: its entry over the picture and its items on the add page.
    Text::TextInputControl::Install();
    Editor::TextItemFactories::SetTextItem([](std::shared_ptr<LumetraC::DrawingContext> context) {
        return std::unique_ptr<Editor::SpriteBase>(std::make_unique<Text::TextSprite>(std::move(context)));
    });
    Editor::TextItemFactories::SetFontList(
        [](QWidget* parent) -> Editor::IFontList* { return new Text::FontsListView(parent); });
    // Opened from the face tool only; the editor has no button for them.
    Platform::PageRegistry::Register<Editor::Effects::RedEye_Page>("RedEye_Page");
    Platform::PageRegistry::Register<Editor::Effects::ColorEye_Page>("ColorEye_Page");
    Platform::PageRegistry::Register<Editor::Effects::BlemishFixPage>("BlemishFixPage");
    Editor::Effects::RegisterEffectPage();
    Editor::FaceTool::RegisterFaceTool();
    // The perspective items, made by name only.
    Editor::SpriteRegistry::RegisterPerspectiveSprites();
    // Lens flares: their item for the add page, and the effects reading them.
    Editor::SpriteRegistry::Register<Editor::LensFlareSprite>("LensFlareSprite");
    Editor::ILensFlareSource::SetCurrent(&Editor::Effects::LensFlareManager::Instance());
    // The resource choosers: stickers, frames and collage frames; lens
    // flares; backgrounds.
    Platform::PageRegistry::Register<Choosers::EditionDetailsChooser>("EditionDetailsChooser");
    Platform::PageRegistry::Register<Choosers::LensFlareChooser>("LensFlareChooser");
    Platform::PageRegistry::Register<Choosers::BackgroundChooser>("BackgroundChooser");
    // The collage editor, opened from the home page's Collage routes.
    Platform::PageRegistry::Register<Editor::Collage::CollageEditor>("CollageEditor");
    // The grid layouts of a new collage, answered into "ReturnValuePipe".
    Platform::PageRegistry::Register<Editor::Collage::GridCollageChooser>("GridCollageChooser");
}

} // namespace Quorbel
