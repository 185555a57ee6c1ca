/*
 * Decrypts AES-256-CBC with a libcrypto loaded at run time through QLibrary, using the OpenSSL
 * headers only for the functions' types. functions() loads the library and resolves its symbols
 * once, on first use, and keeps the table, or nullptr, for the whole process. decryptAes256Cbc
 * checks the sizes, then uses the AES_* calls when they resolved and the route allows it, else the
 * EVP calls with padding off. Either way the output is as long as the input.
 */
#include "platform/crypto_library.h"

// The block cipher functions are kept by OpenSSL 3 as deprecated; they are
// what this needs, and the EVP route stands in where they are gone.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <QLibrary>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace {

// The resolved entry points, typed from the headers' own declarations; a null pointer is a symbol
// the loaded library lacks.
struct Functions {
    decltype(&AES_set_decrypt_key) setDecryptKey = nullptr;
    decltype(&AES_cbc_encrypt) cbcEncrypt = nullptr;
    decltype(&EVP_CIPHER_CTX_new) ctxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) ctxFree = nullptr;
    decltype(&EVP_CIPHER_CTX_set_padding) setPadding = nullptr;
    decltype(&EVP_aes_256_cbc) aes256Cbc = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;

    // Only these two make the direct route possible; the EVP set is required, so a library without
    // AES_* still works.
    bool hasBlockCipher() const { return setDecryptKey && cbcEncrypt; }
    bool hasEvp() const {
        return ctxNew && ctxFree && setPadding && aes256Cbc && decryptInit && decryptUpdate &&
               decryptFinal;
    }
};

// OpenSSL 3 as each platform names it.
QLibrary* openLibrary() {
#if defined(Q_OS_WIN)
    // The Windows DLL names carry the version themselves, tried in order; elsewhere QLibrary adds
    // version 3 to the base name crypto.
    const QStringList names = {QStringLiteral("libcrypto-3-x64"), QStringLiteral("libcrypto-3")};
    const QString version;
#else
    const QStringList names = {QStringLiteral("crypto")};
    const QString version = QStringLiteral("3");
#endif
    // Kept for the process's life: the library stays loaded (OpenSSL does not unload).
    static QLibrary library;
    QString error;
    for (const QString& name : names) {
        library.setFileNameAndVersion(name, version);
        if (library.load()) {
            return &library;
        }
        error = library.errorString();
    }
    qWarning("libcrypto could not be loaded: %s", qPrintable(error));
    return nullptr;
}

template <typename F>
void resolve(QLibrary& library, F& function, const char* name) {
    function = reinterpret_cast<F>(library.resolve(name));
}

// Returns nullptr unless the library loads and all seven EVP functions resolve; the two AES_* ones
// may stay null.
const Functions* load() {
    QLibrary* library = openLibrary();
    if (!library) {
        return nullptr;
    }
    static Functions f;
    resolve(*library, f.setDecryptKey, "AES_set_decrypt_key");
    resolve(*library, f.cbcEncrypt, "AES_cbc_encrypt");
    resolve(*library, f.ctxNew, "EVP_CIPHER_CTX_new");
    resolve(*library, f.ctxFree, "EVP_CIPHER_CTX_free");
    resolve(*library, f.setPadding, "EVP_CIPHER_CTX_set_padding");
    resolve(*library, f.aes256Cbc, "EVP_aes_256_cbc");
    resolve(*library, f.decryptInit, "EVP_DecryptInit_ex");
    resolve(*library, f.decryptUpdate, "EVP_DecryptUpdate");
    resolve(*library, f.decryptFinal, "EVP_DecryptFinal_ex");
    if (!f.hasEvp()) {
        qWarning("libcrypto lacks the AES-256-CBC functions");
        return nullptr;
    }
    return &f;
}

const Functions* functions() {
    // A function-local static, so load() runs once even with several threads, and a failure is not
    // retried.
    static const Functions* const f = load();
    return f;
}

std::optional<QByteArray> throughEvp(const Functions& f, const QByteArray& key,
                                     const QByteArray& iv, const QByteArray& cipher) {
    // The context is freed through the library's own EVP_CIPHER_CTX_free on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(f.ctxFree)> ctx(f.ctxNew(), f.ctxFree);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Padding off keeps the last block's padding in the output; each call must return 1, and the
    // chain stops at the first that does not.
    const bool ok =
        ctx &&
        f.decryptInit(ctx.get(), f.aes256Cbc(), nullptr,
                      reinterpret_cast<const unsigned char*>(key.constData()),
                      reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
        f.setPadding(ctx.get(), 0) == 1 &&
        f.decryptUpdate(ctx.get(), out, &written, in, static_cast<int>(cipher.size())) == 1 &&
        f.decryptFinal(ctx.get(), out + written, &finalWritten) == 1;
    // With padding off, a complete decryption writes exactly as many bytes as it read.
    if (!ok || written + finalWritten != cipher.size()) {
        return std::nullopt;
    }
    return plain;
}

std::optional<QByteArray> throughBlockCipher(const Functions& f, const QByteArray& key,
                                             const QByteArray& iv, const QByteArray& cipher) {
    AES_KEY schedule;
    // The key length is given in bits: 256 for the 32-byte key the caller checked.
    if (f.setDecryptKey(reinterpret_cast<const unsigned char*>(key.constData()), 256,
                        &schedule) != 0) {
        return std::nullopt;
    }
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    QByteArray chain = iv;  // advanced by the call
    f.cbcEncrypt(reinterpret_cast<const unsigned char*>(cipher.constData()),
                 reinterpret_cast<unsigned char*>(plain.data()), size_t(cipher.size()), &schedule,
                 reinterpret_cast<unsigned char*>(chain.data()), AES_DECRYPT);
    return plain;
}

}  // namespace

namespace CryptoLibrary {

bool available() {
    return functions() != nullptr;
}

std::optional<QByteArray> decryptAes256Cbc(const QByteArray& key, const QByteArray& iv,
                                           const QByteArray& cipher, Route route) {
    const Functions* f = functions();
    // Sizes are checked here, so both routes can rely on them; for example, 40 bytes of cipher
    // fail because 40 % 16 is 8.
    if (!f || key.size() != 32 || iv.size() != 16 || cipher.isEmpty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    if (route == Route::Auto && f->hasBlockCipher()) {
        return throughBlockCipher(*f, key, iv, cipher);
    }
    return throughEvp(*f, key, iv, cipher);
}

}  // namespace CryptoLibrary
