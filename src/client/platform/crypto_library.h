#pragma once

#include <QByteArray>
#include <optional>

// AES-256-CBC decryption from libcrypto, loaded when a token is first
// decrypted: a session that never decrypts one does not load the library.
namespace CryptoLibrary {

// How the bytes are decrypted. The block cipher functions set up nothing
// else; the EVP interface, which a libcrypto without them still has, first
// builds its tables of every algorithm (two megabytes kept for the session).
enum class Route { Auto, Evp };

// Whether libcrypto and its functions could be loaded (once; a warning if not).
bool available();

// `cipher` (whole 16-byte blocks) decrypted with a 32-byte key and a 16-byte
// IV, its padding left on; nullopt when libcrypto is not available or fails.
std::optional<QByteArray> decryptAes256Cbc(const QByteArray& key, const QByteArray& iv,
                                           const QByteArray& cipher, Route route = Route::Auto);

}  // namespace CryptoLibrary
