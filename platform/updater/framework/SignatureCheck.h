#pragma once

#include <QByteArray>
#include <QString>

namespace updateframework {

// Whether signatureBase64 is a valid signature of data under the PEM public
// key: Ed25519, or RSA of 2048 bits or more with SHA-256 (PKCS #1 v1.5).
// Any other key, a malformed key or signature, or a mismatch gives false and
// the reason in error.
bool VerifySignature(const QByteArray& data, const QString& signatureBase64,
                     const QByteArray& publicKeyPem, QString* error);

} // namespace updateframework
