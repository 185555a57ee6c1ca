/*
 * Checks decryp against base64 texts made by the openssl command-line tool, which must be on the
 * PATH or the run aborts. The data table pairs each text, key and IV with either the expected
 * plain text or the exact failure reason, and decrypts checks whichever applies. usesConfiguredKey
 * checks that the one-argument decryp takes the key and IV set in initTestCase. bothRoutesAgree
 * compares CryptoLibrary's default route with its EVP route on raw bytes, padding included.
 */
#include <QProcess>
#include <QtTest>

#include "apiservice/api.h"
#include "platform/crypto_library.h"
#include "apiservice/encryption.h"

namespace {

// A 32-byte key and a 16-byte IV, the sizes AES-256-CBC takes; the key and IV rows shorten or
// lengthen these to reach the size errors.
const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";
const QByteArray kIv = "fedcba9876543210";
const QString kBadBase64 = QStringLiteral("not valid base64");
// The reason strings are compared exactly with what decryp reports.
const QString kBadLength = QStringLiteral("cipher text length is not a multiple of 16");
const QString kBadPadding = QStringLiteral("invalid padding");

// Vectors come from the openssl command, not from our own code, so a fault
// shared by an encrypting helper and decryp cannot hide.
QString opensslEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv,
                       bool noPad = false) {
    // -K and -iv take hex, so the raw bytes are hex-encoded. -base64 -A prints one unwrapped line.
    QStringList args{"enc",     "-aes-256-cbc",
                     "-K",      QString::fromLatin1(key.toHex()),
                     "-iv",     QString::fromLatin1(iv.toHex()),
                     "-base64", "-A"};
    // With -nopad, openssl adds no padding and needs whole blocks, so the caller writes its own
    // final bytes, valid or not.
    if (noPad)
        args << "-nopad";
    QProcess openssl;
    openssl.start("openssl", args);
    // These failures call qFatal because this helper runs inside decrypts_data and returns a
    // QString, where the QTest macros cannot be used.
    if (!openssl.waitForStarted())
        qFatal("openssl is not installed");
    openssl.write(plain);
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(TestSupport::kWaitMs))
        qFatal("openssl enc did not finish");
    if (openssl.exitCode() != 0)
        qFatal("openssl enc failed: %s", openssl.readAllStandardError().constData());
    // trimmed() drops the newline openssl ends its output with.
    return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
}

QString encrypt(const QByteArray& plain) {
    return opensslEncrypt(plain, kKey, kIv);
}

// A whole number of blocks whose last bytes pose as padding.
QString encryptRaw(const QByteArray& blocks) {
    return opensslEncrypt(blocks, kKey, kIv, true);
}

// Base64 of raw bytes that were never encrypted; used where only the length or the alphabet
// matters.
QString base64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

class TestEncryption : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decrypts_data();
    void decrypts();
    void usesConfiguredKey();
    void bothRoutesAgree();
};

void TestEncryption::initTestCase() {
    // Set before the first use, which fixes the configured key for the process.
    Api::overrideSetting("SORVINA_AES_KEY", QStringLiteral("Another-Test-Key-Of-32-Bytes-Ok!"));
    Api::overrideSetting("SORVINA_AES_IV", QStringLiteral("Another-Test-IV!"));
}

void TestEncryption::decrypts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("failure");  // empty when decryption succeeds

    // Both helpers fill in the good key and IV, so these rows test the text alone.
    const auto ok = [](const char* name, const QString& text, const QString& plain) {
        QTest::newRow(name) << text << kKey << kIv << plain << QString();
    };
    const auto bad = [](const char* name, const QString& text, const QString& failure) {
        QTest::newRow(name) << text << kKey << kIv << QString() << failure;
    };

    const QString token = QStringLiteral("TRX-2024-000123");
    const QString multiByte = QStringLiteral("Token-ÄÖ-€-漢字");
    ok("ascii", encrypt(token.toUtf8()), token);
    ok("multi-byte utf-8", encrypt(multiByte.toUtf8()), multiByte);
    ok("empty plain text", encrypt(""), QString());
    ok("one byte", encrypt("A"), "A");
    // PKCS#7 always pads: 15 bytes gain one 0x01 byte, and exactly 16 bytes gain a whole block of
    // sixteen 0x10 bytes.
    ok("15 bytes, one pad byte", encrypt("0123456789ABCDE"), "0123456789ABCDE");
    ok("exactly 16 bytes, a whole pad block", encrypt("0123456789ABCDEF"), "0123456789ABCDEF");
    ok("several blocks", encrypt(QByteArray(50, 'x')), QString(50, u'x'));
    // Thirteen letters plus three 0x03 bytes already form valid PKCS#7 padding, so decryp strips
    // three bytes.
    ok("pad of three bytes", encryptRaw("abcdefghijklm\x03\x03\x03"), "abcdefghijklm");
    // Bytes that are not valid UTF-8 become U+FFFD instead of failing the decryption.
    ok("malformed utf-8 becomes U+FFFD",
       encrypt("ab\xff"
               "cd\xc3"),
       QStringLiteral(u"ab\uFFFDcd\uFFFD"));
    // Whitespace around the token is removed before decoding; a space inside it is rejected
    // further down.
    ok("line breaks around the token", "\n " + encrypt(token.toUtf8()) + "\r\n", token);

    // A pad value of 0, or above 16, is invalid.
    bad("last byte 0", encryptRaw(QByteArray(15, 'a') + '\x00'), kBadPadding);
    bad("last byte 17", encryptRaw(QByteArray(15, 'a') + '\x11'), kBadPadding);
    // Every pad byte must equal the pad value; a single differing byte anywhere in the run fails.
    bad("last bytes 03 03 02", encryptRaw("abcdefghijklm\x03\x03\x02"), kBadPadding);
    bad("last bytes 03 01 03", encryptRaw("abcdefghijklm\x03\x01\x03"), kBadPadding);
    // A pad value of 16 requires the whole last block to be 0x10 bytes.
    bad("pad 16 over a partly filled block", encryptRaw(QByteArray(15, 'a') + '\x10'), kBadPadding);
    // Only the last block's padding counts. The first block, sixteen 0x10 bytes, is plain data
    // here.
    bad("bad pad in the last of two blocks",
        encryptRaw(QByteArray(16, '\x10') + QByteArray(15, 'a') + '\x02'), kBadPadding);

    // Empty and whitespace-only texts decode to zero bytes and so fail on the length, not on the
    // alphabet.
    bad("empty text", QString(), kBadLength);
    bad("whitespace only", " \n", kBadLength);
    bad("15 bytes", base64(QByteArray(15, 'a')), kBadLength);
    bad("17 bytes", base64(QByteArray(17, 'a')), kBadLength);

    const QString valid = encrypt(token.toUtf8());
    bad("character outside the alphabet", valid.left(10) + '$' + valid.mid(11), kBadBase64);
    // Sixteen 0xfb bytes encode to a text containing '+' and '/'. Swapping those for the URL-safe
    // '-' and '_' must be rejected.
    bad("url-safe alphabet", base64(QByteArray(16, '\xfb')).replace('+', '-').replace('/', '_'),
        kBadBase64);
    bad("space inside", valid.left(8) + ' ' + valid.mid(8), kBadBase64);
    // The 16-byte cipher text ends in "=="; the standard alphabet with its padding is required.
    bad("padding removed", QString(valid).remove('='), kBadBase64);
    // One extra character leaves a length that is not a multiple of four.
    bad("dangling character", valid + 'A', kBadBase64);
    bad("non-latin-1 character", valid.left(10) + u'\u20ac' + valid.mid(11), kBadBase64);

    // A missing key gets the same reason as a wrong-sized one.
    QTest::newRow("key of 31 bytes")
        << valid << kKey.left(31) << kIv << QString() << "key is not 32 bytes";
    QTest::newRow("key of 33 bytes")
        << valid << kKey + 'x' << kIv << QString() << "key is not 32 bytes";
    QTest::newRow("no key") << valid << QByteArray() << kIv << QString() << "key is not 32 bytes";
    QTest::newRow("iv of 15 bytes")
        << valid << kKey << kIv.left(15) << QString() << "iv is not 16 bytes";
    QTest::newRow("iv of 17 bytes")
        << valid << kKey << kIv + 'x' << QString() << "iv is not 16 bytes";
}

void TestEncryption::decrypts() {
    QFETCH(QString, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    QFETCH(QString, plain);
    QFETCH(QString, failure);

    QString reason;
    // The reason is written only on failure; on success it is printed if the check still fails.
    const std::optional<QString> result = decryp(text, key, iv, &reason);
    if (failure.isEmpty()) {
        QVERIFY2(result.has_value(), qPrintable(reason));
        QCOMPARE(*result, plain);
    } else {
        QVERIFY(!result.has_value());
        QCOMPARE(reason, failure);
    }
}

void TestEncryption::usesConfiguredKey() {
    // The configured key and IV are taken as UTF-8 bytes for openssl. decryp is then called
    // without them, so it must fall back to the same configured values.
    const QByteArray key = Api::aesKey().toUtf8();
    const QByteArray iv = Api::aesIv().toUtf8();
    const QString plain = QStringLiteral("Token-ÄÖ-€-漢字");
    const std::optional<QString> result = decryp(opensslEncrypt(plain.toUtf8(), key, iv));
    QVERIFY(result.has_value());
    QCOMPARE(*result, plain);
}

// The block cipher route the program takes and the EVP route that stands in
// where a libcrypto lacks it read the same plain bytes, padding and all.
void TestEncryption::bothRoutesAgree() {
    // The sizes cover empty input, one byte, one short of a block, exactly a block, one over, and
    // several blocks.
    for (const int size : {0, 1, 15, 16, 17, 100}) {
        QByteArray plain(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) {
            // A fixed, varying byte pattern; char() wraps the larger values.
            plain[i] = char(i * 37 + size);
        }
        // Base64 back to raw cipher bytes, since CryptoLibrary works on bytes and keeps the
        // padding in its result.
        const QByteArray cipher = QByteArray::fromBase64(encrypt(plain).toLatin1());
        const std::optional<QByteArray> fast = CryptoLibrary::decryptAes256Cbc(kKey, kIv, cipher);
        const std::optional<QByteArray> evp =
            CryptoLibrary::decryptAes256Cbc(kKey, kIv, cipher, CryptoLibrary::Route::Evp);
        QVERIFY(fast && evp);
        QCOMPARE(*fast, *evp);
        // The expected padding has 16 − size % 16 bytes, each of that value. Size 0 gives 16, size
        // 15 gives 1, size 16 gives 16, size 17 gives 15.
        const int pad = 16 - size % 16;
        QCOMPARE(*fast, plain + QByteArray(pad, char(pad)));
        // A wrong key reads other bytes the same way on both routes.
        QByteArray wrong = kKey;
        wrong[0] = 'x';
        // The optionals are compared whole, so the two routes must also agree on whether any
        // result comes back.
        QCOMPARE(CryptoLibrary::decryptAes256Cbc(wrong, kIv, cipher),
                 CryptoLibrary::decryptAes256Cbc(wrong, kIv, cipher, CryptoLibrary::Route::Evp));
    }
}

QTEST_GUILESS_MAIN(TestEncryption)
#include "tst_encryption.moc"
