// The PPOB transaction token, handed out encrypted with the key and IV the
// client is built with.

#include <openssl/evp.h>

#include <memory>

#include "local_backend.h"

namespace localbackend {

namespace {

// The environment variable wins over the built-in fallback, and its UTF-8 bytes are the value.
QByteArray setting(const char* name, const char* fallback) {
    return qEnvironmentVariable(name, QString::fromUtf8(fallback)).toUtf8();
}

}  // namespace

QByteArray encryptTrxToken(const QByteArray& plain) {
    const QByteArray key = setting("SORVINA_AES_KEY", SORVINA_AES_KEY_DEFAULT);
    const QByteArray iv = setting("SORVINA_AES_IV", SORVINA_AES_IV_DEFAULT);
    // AES-256-CBC needs a 32-byte key and a 16-byte IV. With other lengths the token is an empty
    // string, not an error reply.
    if (key.size() != 32 || iv.size() != 16) {
        return {};
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // Padding adds at most one 16-byte block, so this buffer holds the whole ciphertext; e.g. 20
    // bytes of plain text give 32.
    QByteArray out(plain.size() + 16, '\0');
    int written = 0;
    int last = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), buffer, &written, in, int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), buffer + written, &last) != 1) {
        return {};
    }
    // Keeps only the bytes that the update and final steps actually wrote, then encodes them in
    // Base64.
    out.resize(written + last);
    return out.toBase64();
}

void addTrxTokenRoutes(Routes& routes) {
    routes.get("app/v1/token/trx", [](RouteContext& c) {
        // Base64 is ASCII, so Latin-1 decoding suffices. A failed encryption still answers
        // success, with an empty string.
        return success(QString::fromLatin1(encryptTrxToken(c.state.trxToken.toUtf8())));
    });
}

}  // namespace localbackend
