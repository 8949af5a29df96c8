#pragma once

#include <QString>

namespace Quorbel {

// The outside services the program reads with the user's own token.
enum class OutsideAccount { Facebook, Instagram, Live, Dropbox, Clarifai, Google };

// The account's name in its settings keys: "Outside.<name>.ClientId".
QString SettingsName(OutsideAccount account);

// The name of the keyring secret that holds the account's access token.
QString TokenKey(OutsideAccount account);

// The local setting that holds the program's client identifier at the
// service, and the identifier the package ships with. A deployment registered
// under another identifier stores its own.
QString ClientIdKey(OutsideAccount account);
QString PackagedClientId(OutsideAccount account);
// The stored client identifier, else the packaged one; empty when the stored
// value is empty on purpose (the service is not set up).
QString ClientId(OutsideAccount account);

// The client secret, for the services whose flow for an installed program
// still needs one: the tagging service's client-credentials grant, and the
// code exchanges of Facebook, Google and Instagram, which refuse a code
// without it. Live and Dropbox take the code with PKCE alone, so nothing is
// packaged for them. A setting like the client identifier.
QString ClientSecretKey(OutsideAccount account);
QString PackagedClientSecret(OutsideAccount account);
QString ClientSecret(OutsideAccount account);

} // namespace Quorbel
