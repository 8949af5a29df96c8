/*
 * Connects the concrete chooser and the import pages to the interfaces that open them, so it has
 * to run before a chooser or one of these pages is asked for.
 */
#include "import/chooser/InstallPhotoChooser.h"

#include "import/chooser/ChoosePicControlNew.h"
#include "import/cloud/DropBoxImportPage.h"
#include "import/cloud/SkyDrivePage.h"
#include "import/folders/ImportFromFolder.h"
#include "import/network/ImportMyPhotosPage.h"
#include "import/network/ImportReworkablePage.h"
#include "import/network/QuorbelImport.h"

namespace Quorbel::Controls {

void InstallPhotoChooser()
{
    // A factory is stored rather than an instance, so each call to it builds a new chooser.
    IPhotoChooser::SetFactory([] { return std::make_unique<ChoosePicControlNew>(); });
    Import::ImportFromFolder::RegisterPageType();
    Import::SkyDrivePage::RegisterPageType();
    Import::DropBoxImportPage::RegisterPageType();
    Import::QuorbelImport::RegisterPageType();
    Import::ImportMyPhotosPage::RegisterPageType();
    Import::ImportReworkablePage::RegisterPageType();
}

} // namespace Quorbel::Controls
