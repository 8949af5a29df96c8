#pragma once

#include "shell/window/ActivationRequest.h"

namespace Quorbel {

class App;

// What the program wires of the home subsystem: the home route, the share
// page, the action-link router and the hashtag helper, and the activations
// (a start's and a second start's) that the home page or the share page
// answer.
struct HomeSetup {
    // Before the application object exists, so that the home page takes the
    // home route.
    static void RegisterPages();
    // Installs the router and the hashtag helper and follows the second
    // starts the application object reports: a picture opens whatever page
    // shows (PictureHandOver), a share opens a share window of its own
    // (ShareWindow), and in a run begun by a share the first other request
    // launches the main window as a start would.
    static void Connect(App& app);
    // The first activation: a share opens its share window alone, without
    // the main window; a picture opens in the editor even where a restored
    // page shows; anything else launches as it is.
    static void Launch(App& app, const ActivationRequest& request);
};

} // namespace Quorbel
