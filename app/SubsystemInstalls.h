#pragma once

// The program installs each subsystem at start, before the window opens:
// registers its pages by type name and fills in the seams by which lower
// floors reach it. main calls them in the order below.
namespace Quorbel {

// What the community client calls back once its settings are refreshed and when the user signs out.
void InstallClientHooks();
// The shop: its catalogue, downloads and pages, and what records and choosers reach of it.
void InstallShop();
// The community's pages of photos, tags and search.
void InstallCommunityPages();
// The photo chooser, the editor with its tools, the text tool, the face tool, lens flares, the
// resource choosers and the collage editor.
void InstallEditing();
// Sending a finished picture out: the export popup and its pages, publishing, the popups on a
// published photo.
void InstallSharing();
// Outside accounts, sign-in and the pages of people and profiles.
void InstallAccounts();
// The notifications pane, its badge and push channel, and the contests tab.
void InstallNoticesAndContests();

} // namespace Quorbel
