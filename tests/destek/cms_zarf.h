#pragma once
// CMS signed-data envelopes for the tests of the tax-portal documents, built by hand in DER
// (no signer: enough for an unwrapper that looks for the encapsulated content).
#include <QByteArray>

namespace destek {

// One DER element of `etiket` around `icerik` (short or one-/two-byte long lengths).
inline QByteArray tlv(unsigned char etiket, const QByteArray& icerik) {
    QByteArray b(1, char(etiket));
    const qsizetype n = icerik.size();
    if (n < 128) b += char(n);
    else if (n < 256) b += QByteArray("\x81") + char(n);
    else b += QByteArray("\x82") + char(n >> 8) + char(n & 0xff);
    return b + icerik;
}

// ContentInfo → [0] → SignedData → EncapsulatedContentInfo → [0] → the content element.
inline QByteArray zarf_yap(const QByteArray& icerik_ogesi) {
    const QByteArray oid_imzali = tlv(0x06, QByteArray::fromHex("2a864886f70d010702"));
    const QByteArray oid_veri = tlv(0x06, QByteArray::fromHex("2a864886f70d010701"));
    const QByteArray eci = tlv(0x30, oid_veri + tlv(0xa0, icerik_ogesi));
    const QByteArray imzali = tlv(0x30, tlv(0x02, "\x01") + tlv(0x31, {}) + eci + tlv(0x31, {}));
    return tlv(0x30, oid_imzali + tlv(0xa0, imzali));
}

} // namespace destek
