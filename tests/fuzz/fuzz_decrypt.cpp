// The transaction token's decryption against arbitrary input. The first byte
// picks what the rest is: 0 the token text itself; 1 cipher bytes, sent as
// Base64; 2 a plain text, encrypted here, which must come back exactly.

#include <openssl/evp.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "apiservice/encryption.h"

namespace {

// 32 bytes for the AES-256 key and 16 for the CBC IV; encrypt and every decryp call share them, so
// the encrypting case must round-trip.
const QByteArray kKey("0123456789abcdef0123456789ABCDEF");
const QByteArray kIv("fedcba9876543210");

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "fuzz_decrypt: %s\n", why);
    std::abort();
}

QByteArray encrypt(const QByteArray& plain) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // Room for the input plus one block, since CBC padding adds 1 to 16 bytes: 20 bytes of input
    // give 32.
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        ctx &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(kKey.constData()),
                           reinterpret_cast<const unsigned char*>(kIv.constData())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written,
                            &finalWritten) == 1;
    if (!ok) {
        fail("encryption failed");
    }
    // Trims the buffer to what Update and Final actually wrote.
    cipher.resize(written + finalWritten);
    return cipher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no selector byte to read.
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QString failure;
    // The selector is taken modulo 3, so a byte of 3 also picks case 0, and 2, 5, 8 and so on pick
    // the encrypting case.
    switch (data[0] % 3) {
        case 0: {
            const std::optional<QString> plain =
                decryp(QString::fromUtf8(rest), kKey, kIv, &failure);
            // decryp must give a failure reason exactly when it returns no text, never both and
            // never neither.
            if (plain.has_value() == !failure.isEmpty()) {
                fail("a reason given with a result, or none without");
            }
            break;
        }
        case 1: {
            const std::optional<QString> plain =
                decryp(QString::fromLatin1(rest.toBase64()), kKey, kIv, &failure);
            // A non-empty input of whole 16-byte blocks has a valid length, so bad padding is the
            // only refusal allowed; other lengths are not checked.
            if (!plain && rest.size() % 16 == 0 && !rest.isEmpty() &&
                failure != QLatin1String("invalid padding")) {
                fail("whole blocks refused for another reason than their padding");
            }
            break;
        }
        default: {
            const QString token = QString::fromLatin1(encrypt(rest).toBase64());
            const std::optional<QString> plain = decryp(token, kKey, kIv, &failure);
            // The decrypted text must equal the input bytes read as UTF-8.
            if (!plain || *plain != QString::fromUtf8(rest)) {
                fail("an encrypted text does not come back");
            }
            // With line breaks around it, as a pasted token may have.
            if (decryp(QLatin1String("\n") + token + QLatin1String("\r\n"), kKey, kIv) != plain) {
                fail("a token with line breaks around it reads otherwise");
            }
            break;
        }
    }
    return 0;
}
