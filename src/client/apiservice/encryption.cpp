#include "apiservice/encryption.h"

#include "apiservice/api.h"
#include "platform/crypto_library.h"

namespace {

constexpr int kBlockSize = 16;

std::optional<QString> fail(QString* failure, const char* reason) {
    if (failure)
        *failure = QString::fromLatin1(reason);
    return std::nullopt;
}

// Returns the plain length without padding, or -1 when the padding is invalid.
qsizetype unpaddedLength(const QByteArray& plain) {
    const int n = static_cast<unsigned char>(plain.back());
    if (n == 0 || n > kBlockSize)
        return -1;
    for (qsizetype i = plain.size() - n; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain.at(i)) != n)
            return -1;
    }
    return plain.size() - n;
}

}  // namespace

std::optional<QString> decryp(const QString& text, QString* failure) {
    struct Secret {
        QByteArray key;
        QByteArray iv;
    };
    static const Secret secret{Api::aesKey().toUtf8(), Api::aesIv().toUtf8()};
    return decryp(text, secret.key, secret.iv, failure);
}

std::optional<QString> decryp(const QString& text, const QByteArray& key, const QByteArray& iv,
                              QString* failure) {
    if (key.size() != 32)
        return fail(failure, "key is not 32 bytes");
    if (iv.size() != kBlockSize)
        return fail(failure, "iv is not 16 bytes");

    // A token pasted or read from a reply may carry a line break at its ends;
    // whitespace inside it is still an error. Characters outside Latin-1 become
    // '?', which the decoder rejects. Qt accepts missing '=' padding and a
    // dangling sixth-bit character, so the length is checked here.
    const QByteArray encoded = text.trimmed().toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || encoded.size() % 4 != 0)
        return fail(failure, "not valid base64");

    const QByteArray& cipher = decoded.decoded;
    if (cipher.isEmpty() || cipher.size() % kBlockSize != 0)
        return fail(failure, "cipher text length is not a multiple of 16");

    if (!CryptoLibrary::available())
        return fail(failure, "decryption unavailable");
    // Padding is checked by hand so that a bad one is told apart from other errors.
    const std::optional<QByteArray> decrypted =
        CryptoLibrary::decryptAes256Cbc(key, iv, cipher);
    if (!decrypted)
        return fail(failure, "decryption failed");
    const QByteArray& plain = *decrypted;

    const qsizetype length = unpaddedLength(plain);
    if (length < 0)
        return fail(failure, "invalid padding");
    // Malformed UTF-8 becomes U+FFFD: the token is still usable as text.
    return QString::fromUtf8(plain.constData(), length);
}
