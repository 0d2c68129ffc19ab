/*
 * Supplies throwaway cryptographic material through OpenSSL: a key pair made on construction signs
 * bytes and exports its public half as PEM, so a test can hand both to the code that verifies
 * them. The server certificate comes from the openssl command line tool instead, as two files that
 * an HTTPS server can load.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

// Keys, signatures and a self-signed certificate made by the tests themselves.
namespace testcrypto {

struct KeyPair {
    EVP_PKEY* key = nullptr;
    explicit KeyPair(bool rsa = false)
        : key(rsa ? EVP_RSA_gen(2048) : EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~KeyPair() { EVP_PKEY_free(key); }
    // The destructor frees the key, so a copy would free it a second time.
    KeyPair(const KeyPair&) = delete;
    KeyPair& operator=(const KeyPair&) = delete;

    QByteArray publicPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The data pointer leads into the BIO's own memory, so the bytes are copied before
        // BIO_free.
        QByteArray pem(data, int(size));
        BIO_free(bio);
        return pem;
    }

    // Base64 signature of data: Ed25519, or RSA with SHA-256.
    QString sign(const QByteArray& data) const
    {
        const bool rsa = EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // Ed25519 hashes internally and must be given no digest; RSA needs one named.
        EVP_DigestSignInit(context, nullptr, rsa ? EVP_sha256() : nullptr, nullptr, key);
        size_t length = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
        // With a null buffer this only reports the space needed; the second call signs and sets
        // the real length, to which the buffer is then cut. Ed25519 gives 64 bytes, or 88 Base64
        // characters.
        EVP_DigestSign(context, nullptr, &length, bytes, size_t(data.size()));
        QByteArray signature(int(length), '\0');
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                       size_t(data.size()));
        EVP_MD_CTX_free(context);
        signature.truncate(int(length));
        return QString::fromLatin1(signature.toBase64());
    }
};

// A self-signed certificate for 127.0.0.1 and localhost, written as
// cert.pem and key.pem into folder; false when openssl could not make it.
inline bool MakeServerCertificate(const QString& folder)
{
    const QDir dir(folder);
    QProcess openssl;
    // The key is left without a passphrase, so it loads unattended. The address is listed as an
    // alternative name because clients match the host against that list.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem")),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // A tool that cannot be started or runs past 30 seconds makes the wait fail; the exit code
    // means something only after a normal exit.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
           && openssl.exitCode() == 0;
}

} // namespace testcrypto
