#pragma once

class QNetworkAccessManager;

namespace Quorbel::Net {

// The network manager of the calling thread, so that connections are reused
// between requests: the UI thread's belongs to the application object, any
// other thread's to that thread.
QNetworkAccessManager& ThreadNetworkManager();

} // namespace Quorbel::Net
