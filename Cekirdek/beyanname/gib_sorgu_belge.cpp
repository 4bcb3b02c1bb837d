// What the tax-portal store makes of documents: the PDF inside the portal's signed envelope and
// the two check lists written as workbooks.
#include "Cekirdek/beyanname/gib_sorgu.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"

#include <algorithm>

namespace cekirdek::gib_sorgu {

using beyanname_takip::ic::al;
using beyanname_takip::ic::metin;

// ---- Signed envelopes ----

std::optional<DerOgesi> _der(const QByteArray& veri, qsizetype konum, qsizetype bitis) {
    if (bitis < 0 || bitis > veri.size()) bitis = veri.size();
    if (konum < 0 || konum + 2 > bitis) return std::nullopt;
    DerOgesi o;
    o.etiket = static_cast<unsigned char>(veri.at(konum));
    const auto ilk = static_cast<unsigned char>(veri.at(konum + 1));
    qsizetype bas = konum + 2;
    quint64 uzunluk = ilk;
    if (ilk >= 0x80) {
        const int bayt = ilk & 0x7f;
        // No indefinite length, and no length wider than the data could ever be.
        if (bayt == 0 || bayt > 8 || bas + bayt > bitis) return std::nullopt;
        uzunluk = 0;
        for (int i = 0; i < bayt; ++i) uzunluk = (uzunluk << 8) | static_cast<unsigned char>(veri.at(bas + i));
        bas += bayt;
    }
    if (uzunluk > quint64(bitis - bas)) return std::nullopt;
    o.bas = bas;
    o.uzunluk = qsizetype(uzunluk);
    return o;
}

std::optional<QList<DerOgesi>> _cocuklar(const QByteArray& veri, const DerOgesi& o) {
    QList<DerOgesi> l;
    for (qsizetype konum = o.bas; konum < o.son();) {
        const std::optional<DerOgesi> c = _der(veri, konum, o.son());
        if (!c) return std::nullopt;
        l << *c;
        konum = c->son();
    }
    return l;
}

namespace {

// The `n`-th child of `o`, nothing when it has fewer.
std::optional<DerOgesi> cocuk(const QByteArray& veri, const std::optional<DerOgesi>& o, int n) {
    if (!o) return std::nullopt;
    const std::optional<QList<DerOgesi>> l = _cocuklar(veri, *o);
    if (!l || l->size() <= n) return std::nullopt;
    return l->at(n);
}

// The octets of an OCTET STRING, primitive or constructed (its parts joined, recursively).
std::optional<QByteArray> sekizliler(const QByteArray& veri, const DerOgesi& o, int derinlik = 0) {
    if (o.etiket == 0x04) return veri.mid(o.bas, o.uzunluk);
    if (o.etiket != 0x24 || derinlik > 16) return std::nullopt;
    const std::optional<QList<DerOgesi>> l = _cocuklar(veri, o);
    if (!l) return std::nullopt;
    QByteArray b;
    for (const DerOgesi& c : *l) {
        const std::optional<QByteArray> p = sekizliler(veri, c, derinlik + 1);
        if (!p) return std::nullopt;
        b += *p;
    }
    return b;
}

} // namespace

std::pair<QByteArray, QString> zarftan_pdf(const QByteArray& veri) {
    static const QString PDF = QStringLiteral("pdf");
    if (veri.startsWith("%PDF")) return {veri, PDF};
    // ContentInfo → [0] → SignedData → EncapsulatedContentInfo → [0] → OCTET STRING.
    const std::optional<DerOgesi> sarici = cocuk(veri, _der(veri, 0), 1);
    const std::optional<DerOgesi> imzali = cocuk(veri, sarici, 0);
    const std::optional<DerOgesi> icerik = cocuk(veri, cocuk(veri, cocuk(veri, imzali, 2), 1), 0);
    if (icerik)
        if (const std::optional<QByteArray> b = sekizliler(veri, *icerik); b && b->startsWith("%PDF")) return {*b, PDF};
    const qsizetype bas = veri.indexOf("%PDF"), son = veri.lastIndexOf("%%EOF");
    if (bas >= 0 && son > bas) return {veri.mid(bas, son + 5 - bas), PDF};
    return {veri, QStringLiteral("p7s")};
}

// ---- Check lists ----

namespace {

using altyapi::HucreDegeri;
using altyapi::HucreStili;

// One cell of a check list: a text, or an amount.
struct Hucre {
    QString metin;
    std::optional<double> sayi;
};

QString excel_yaz(const QString& yol, const QString& baslik, const QStringList& basliklar,
                  const QList<QList<Hucre>>& satirlar, const std::optional<QList<Hucre>>& toplam) {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Döküm"));
    HucreStili baslik_stili;
    baslik_stili.kalin = true;
    baslik_stili.boyut = 12;
    x.yaz(s, 1, 1, HucreDegeri::metin(baslik), baslik_stili);
    HucreStili bas_stili;
    bas_stili.kalin = true;
    bas_stili.dolgu = QStringLiteral("E4F3F6");
    QList<int> genislik;
    for (int c = 0; c < basliklar.size(); ++c) {
        x.yaz(s, 3, c + 1, HucreDegeri::metin(basliklar[c]), bas_stili);
        genislik << int(basliklar[c].size());
    }
    auto satir_yaz = [&](int satir, const QList<Hucre>& hucreler, bool kalin) {
        for (int c = 0; c < hucreler.size(); ++c) {
            const Hucre& h = hucreler[c];
            HucreStili st;
            if (kalin) st.kalin = true;
            qsizetype uzunluk = h.metin.size();
            if (h.sayi) {
                st.sayi_bicimi = QStringLiteral("#,##0.00");
                st.yatay = altyapi::YatayHizalama::Sag;
                x.yaz(s, satir, c + 1, HucreDegeri::sayi(*h.sayi), st);
                uzunluk = altyapi::para(*h.sayi).size();
            } else if (!h.metin.isEmpty()) {
                // A text that reads like a formula stays the text it is.
                if (h.metin.startsWith(u'=')) st.tirnak_oneki = true;
                x.yaz(s, satir, c + 1, HucreDegeri::metin(h.metin), st);
            }
            while (genislik.size() <= c) genislik << 0;
            genislik[c] = std::max(genislik[c], int(uzunluk));
        }
    };
    int satir = 4;
    for (const QList<Hucre>& h : satirlar) satir_yaz(satir++, h, false);
    if (toplam) satir_yaz(satir, *toplam, true);
    for (int c = 0; c < genislik.size(); ++c) x.sutun_genisligi(s, c + 1, std::clamp(genislik[c] + 2, 10, 60));
    x.donmus_bolme(s, QStringLiteral("A4"));
    beyanname_takip::ic::kitap_kaydet(x, yol);
    return yol;
}

Hucre yazi(const QString& m) { return {m, std::nullopt}; }
Hucre tutar(double d) { return {{}, d}; }

} // namespace

QString tebligat_excel(const Json& liste, const QString& yol, const QString& firma_adi, const QStringList& yeni) {
    QList<QList<Hucre>> satirlar;
    if (liste.is_array())
        for (const Json& e : liste) {
            const QString okuma = metin(e, "okuma");
            satirlar << QList<Hucre>{yazi(_tr(metin(e, "tarih"), true)),
                                     yazi(metin(e, "kurum")),
                                     yazi(metin(e, "birim")),
                                     yazi(metin(e, "belge")),
                                     yazi(metin(e, "belge_no")),
                                     yazi(okuma.isEmpty() ? QStringLiteral("Okunmadı")
                                                          : QStringLiteral("Okundu ") + _tr(okuma)),
                                     yazi(yeni.contains(metin(e, "id")) ? QStringLiteral("Yeni") : QString()),
                                     yazi(_tr(metin(e, "otomatik"), true))};
        }
    return excel_yaz(yol, QStringLiteral("%1 — GİB e-Tebligatlar").arg(firma_adi),
                     {QStringLiteral("Tebliğ Tarihi"), QStringLiteral("Kurum"), QStringLiteral("Birim"),
                      QStringLiteral("Belge"), QStringLiteral("Belge No"), QStringLiteral("Durum"), QStringLiteral("Yeni"),
                      QStringLiteral("Otomatik Tebliğ (5. gün)")},
                     satirlar, std::nullopt);
}

QString borc_excel(const Json& kalemler, const QString& yol, const QString& firma_adi) {
    QList<QList<Hucre>> satirlar;
    altyapi::KurusToplami asil, gz, toplam;
    if (kalemler.is_array())
        for (const Json& e : kalemler) {
            const double a = _sayi(al(e, "asil")), g = _sayi(al(e, "gz")), t = _sayi(al(e, "toplam"));
            asil += a;
            gz += g;
            toplam += t;
            satirlar << QList<Hucre>{yazi(metin(e, "vergi")), yazi(metin(e, "donem")), yazi(_tr(metin(e, "vade"))),
                                     tutar(a), tutar(g), tutar(t), yazi(metin(e, "vd"))};
        }
    return excel_yaz(yol, QStringLiteral("%1 — GİB Vergi Borçları").arg(firma_adi),
                     {QStringLiteral("Vergi"), QStringLiteral("Dönem"), QStringLiteral("Vade"), QStringLiteral("Asıl"),
                      QStringLiteral("Gecikme Zammı"), QStringLiteral("Toplam"), QStringLiteral("Vergi Dairesi")},
                     satirlar,
                     QList<Hucre>{yazi(QStringLiteral("TOPLAM")), yazi({}), yazi({}), tutar(asil.tl()), tutar(gz.tl()),
                                  tutar(toplam.tl()), yazi({})});
}

} // namespace cekirdek::gib_sorgu
