#include "import-export/chooser/InstallPhotoChooser.h"

#include "import-export/chooser/ChoosePicControlNew.h"
#include "import-export/cloud/DropBoxImportPage.h"
#include "import-export/cloud/SkyDrivePage.h"
#include "import-export/folders/ImportFromFolder.h"

namespace Quorbel::Controls {

void InstallPhotoChooser()
{
    IPhotoChooser::SetFactory([] { return std::make_unique<ChoosePicControlNew>(); });
    Import::ImportFromFolder::RegisterPageType();
    Import::SkyDrivePage::RegisterPageType();
    Import::DropBoxImportPage::RegisterPageType();
}

} // namespace Quorbel::Controls
