#pragma once

namespace Quorbel::Controls {

// Makes the device photo chooser the one the photo-source popup hosts and
// registers the folder import page and the cloud folder pages; the program
// calls it once at start.
void InstallPhotoChooser();

} // namespace Quorbel::Controls
