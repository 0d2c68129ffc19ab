/*
 * Checks a detached signature with OpenSSL. VerifySignature decodes the signature, loads the
 * public key, lets the key's kind choose the digest and then verifies the data in a single call.
 * Every step that fails leaves through fail, so true is returned only at the very end. The OpenSSL
 * objects sit in unique_ptrs whose deleters free them on each of these exits.
 */
#include "SignatureCheck.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <memory>

namespace updateframework {
namespace {

struct BioFree { void operator()(BIO* bio) const { BIO_free(bio); } };
struct KeyFree { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
struct ContextFree { void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); } };

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool VerifySignature(const QByteArray& data, const QString& signatureBase64,
                     const QByteArray& publicKeyPem, QString* error)
{
    // Only the ends are trimmed; a line break or other foreign character inside makes the decoding
    // fail.
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return fail(error, Tr(Text::SignatureNotBase64));
    const QByteArray& signature = decoded.decoded;

    // The BIO reads publicKeyPem in place without copying it; an empty text ends as an unreadable
    // key.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(),
                                                      static_cast<int>(publicKeyPem.size())));
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key)
        return fail(error, Tr(Text::KeyUnreadable));

    // Must stay null for Ed25519, which OpenSSL refuses to combine with a separate digest.
    const EVP_MD* digest = nullptr;
    switch (EVP_PKEY_get_base_id(key.get())) {
    case EVP_PKEY_ED25519:
        break;  // Ed25519 hashes the message itself
    case EVP_PKEY_RSA:
        if (EVP_PKEY_get_bits(key.get()) < 2048)
            return fail(error, Tr(Text::RsaKeyTooShort));
        digest = EVP_sha256();
        break;
    default:
        return fail(error, Tr(Text::KeyOfUnknownKind));
    }

    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, digest, nullptr, key.get()) != 1)
        return fail(error, Tr(Text::SignatureCheckCannotStart));
    const int verified = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
        static_cast<size_t>(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<size_t>(data.size()));
    // OpenSSL returns 0 for a mismatch and may return a negative value for other errors, so only
    // exactly 1 counts.
    if (verified != 1)
        return fail(error, Tr(Text::SignatureMismatch));
    return true;
}

} // namespace updateframework
