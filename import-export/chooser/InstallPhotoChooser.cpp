/*
 * Sets up photo picking by giving IPhotoChooser a factory for its control and registering the six
 * import page types.
 */
#include "import-export/chooser/InstallPhotoChooser.h"

#include "import-export/chooser/ChoosePicControlNew.h"
#include "import-export/cloud/DropBoxImportPage.h"
#include "import-export/cloud/SkyDrivePage.h"
#include "import-export/folders/ImportFromFolder.h"
#include "import-export/network/ImportMyPhotosPage.h"
#include "import-export/network/ImportReworkablePage.h"
#include "import-export/network/QuorbelImport.h"

namespace Quorbel::Controls {

void InstallPhotoChooser()
{
    // No control is built here: each run of the factory makes a new one and hands over its
    // ownership.
    IPhotoChooser::SetFactory([] { return std::make_unique<ChoosePicControlNew>(); });
    Import::ImportFromFolder::RegisterPageType();
    Import::SkyDrivePage::RegisterPageType();
    Import::DropBoxImportPage::RegisterPageType();
    Import::QuorbelImport::RegisterPageType();
    Import::ImportMyPhotosPage::RegisterPageType();
    Import::ImportReworkablePage::RegisterPageType();
}

} // namespace Quorbel::Controls
