// Names in the declaration files folder: the safe-name rule, the year/month/type tree, the
// program's file names, and the correction versions whose files carry a suffix.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::harita;
using ic::metin;

namespace {

constexpr qsizetype AZAMI_AD = 90;
constexpr qsizetype BAS_PAYI = 57;   // leading characters plus extension of a shortened name
constexpr qsizetype SON_PARCA = 32;  // last characters of the stem kept
constexpr qsizetype AZAMI_UZANTI = 5;
const QString BOS_AD = QStringLiteral("Belge");
const QString ELIPS = QStringLiteral("…");

using Kodlar = QList<uint>;

bool bosluk_ya_da_nokta(uint c) { return c == u' ' || c == u'.'; }

void sondan_kirp(Kodlar& k) {
    while (!k.isEmpty() && bosluk_ya_da_nokta(k.back())) k.removeLast();
}

QString metne(const Kodlar& k) { return QString::fromUcs4(reinterpret_cast<const char32_t*>(k.constData()), k.size()); }

// A key of a map as it is, else `varsayilan`.
Json deger(const Json& j, const char* anahtar, const Json& varsayilan) {
    if (j.is_object())
        if (const auto it = j.find(anahtar); it != j.end()) return *it;
    return varsayilan;
}

} // namespace

QString _guvenli(const QString& ad) {
    // 1. The characters Windows forbids, and the control and direction characters that no
    // name may hold (white space is left for the next step).
    QString s;
    s.reserve(ad.size());
    for (const QChar c : ad) {
        if (firma::_GECERSIZ_KARAKTER.contains(c) || (!c.isSpace() && altyapi::yasak_karakter_mi(c)))
            s += u'-';
        else
            s += c;
    }
    // 2. White space runs become one blank, none at the ends; Windows drops a final dot or
    // blank from a name, so neither stays at the end.
    s = s.simplified();
    while (!s.isEmpty() && (s.back() == u'.' || s.back() == u' ')) s.chop(1);
    // A device name before any extension ("CON", "aux.pdf", "LPT1 .txt") names no file.
    {
        const qsizetype nokta = s.indexOf(u'.');
        qsizetype son = nokta < 0 ? s.size() : nokta;
        while (son > 0 && s.at(son - 1) == u' ') --son;
        if (firma::_REZERVE_ADLAR().contains(s.left(son).toUpper())) s.insert(son, u'_');
    }
    // 3. Short enough.
    Kodlar k = s.toUcs4();
    if (k.size() <= AZAMI_AD) return s.isEmpty() ? BOS_AD : s;
    // 4. A long name keeps an extension of 1-5 characters without a blank (dots at the very
    // start are no extension's).
    const qsizetype nokta = k.lastIndexOf(uint(u'.'));
    const bool bastaki = std::all_of(k.cbegin(), k.cbegin() + std::max<qsizetype>(nokta, 0),
                                     [](uint c) { return c == u'.'; });
    if (nokta >= 0 && !bastaki) {
        const Kodlar uzanti = k.mid(nokta);
        const qsizetype uzunluk = uzanti.size() - 1;
        if (uzunluk >= 1 && uzunluk <= AZAMI_UZANTI && !uzanti.contains(uint(u' '))) {
            const Kodlar govde = k.first(nokta);
            Kodlar bas = govde.first(std::min(govde.size(), BAS_PAYI - uzanti.size()));
            sondan_kirp(bas);
            return metne(bas) + ELIPS + metne(govde.last(std::min(govde.size(), SON_PARCA))) + metne(uzanti);
        }
    }
    // 5. Otherwise its first 90 characters.
    Kodlar bas = k.first(AZAMI_AD);
    sondan_kirp(bas);
    return bas.isEmpty() ? BOS_AD : metne(bas);
}

QString tur_klasoru(const QString& tur) {
    const QString t = tur.trimmed();
    if (t.isEmpty()) return QStringLiteral("Diger");
    const auto it = TUR_KLASORU().find(t);
    return it != TUR_KLASORU().end() ? it->second : _guvenli(t);
}

QString klasor_yolu(const QString& klasor, const Json& kayit) {
    const std::optional<int> yil = ic::tamsayi(al(kayit, "yil"));
    const std::optional<int> ay = ic::tamsayi(al(kayit, "ay"));
    const QString yil_klasoru = yil && *yil >= 1 && *yil <= 9999 ? ic::basamakli(*yil, 4) : QStringLiteral("0000");
    return QDir(ic::klasor_ya_da_gecerli(klasor))
        .filePath(yil_klasoru + u'/' + ay_adi(ay.value_or(0)) + u'/' + tur_klasoru(metin(kayit, "tur")));
}

QString dosya_adi(const Json& kayit, const QString& belge, const QString& ek) {
    const QString firma_adi = metin(kayit, "firma").trimmed();
    const QString kim = metin(kayit, "kimlik").trimmed();
    QString son = belge;
    if (!ek.trimmed().isEmpty()) son += u'_' + _guvenli(ek);
    if (const QString surum = metin(kayit, "surum_eki").trimmed(); !surum.isEmpty()) son += u'_' + _guvenli(surum);
    const QStringList parcalar = {
        !firma_adi.isEmpty() ? _guvenli(firma_adi) : !kim.isEmpty() ? _guvenli(kim) : QStringLiteral("Firma"),
        _guvenli(metin(kayit, "tur")),
        _guvenli(metin(kayit, "donem")),
        son,
    };
    return parcalar.join(u'_') + QStringLiteral(".pdf");
}

// ---- Correction versions ----

QString surum_eki(const QString& zaman) {
    const QString rakamlar = vergi_kimlik::rakamlar(zaman);
    if (rakamlar.size() >= 12) return rakamlar.left(8) + u'-' + rakamlar.mid(8, 4);
    return rakamlar;
}

Json _surum_kaydi(const Json& k) {
    const Json& onay = al(k, "onay");
    const Json& velon = al(k, "velon");
    Json e = Json::object();
    e["zaman"] = deger(onay, "zaman", "");
    e["aciklama"] = deger(onay, "aciklama", "");
    e["beyanOid"] = deger(velon, "beyanOid", nullptr);
    e["onay"] = harita(onay);
    e["velon"] = harita(velon);
    e["dosyalar"] = harita(al(k, "dosyalar"));
    e["tahakkuk"] = harita(al(k, "tahakkuk"));
    e["indirme_hatasi"] = altyapi::ss(metin(k, "indirme_hatasi"));
    return e;
}

void _dosyalari_surume_tasi(const Json& kayit, Json& surum, const QString& klasor) {
    if (klasor.trimmed().isEmpty() || !surum.is_object()) return;
    QString zaman = metin(surum, "zaman");
    if (zaman.trimmed().isEmpty()) zaman = metin(al(surum, "onay"), "zaman");
    const QString ek = surum_eki(zaman);
    if (ek.isEmpty()) return;
    const auto d = surum.find("dosyalar");
    if (d == surum.end() || !d->is_object()) return;
    Json surumlu = harita(kayit);
    surumlu["surum_eki"] = altyapi::ss(ek);
    for (auto it = d->begin(); it != d->end(); ++it) {
        const QString goreli = metin(it.value()).trimmed();
        const QString eski = ic::tam_yol(klasor, goreli);
        if (eski.isEmpty() || !altyapi::duz_dosya_mi(eski)) continue;
        const QString yeni = QFileInfo(eski).dir().filePath(dosya_adi(surumlu, altyapi::qs(it.key())));
        if (QFileInfo(yeni).absoluteFilePath() == QFileInfo(eski).absoluteFilePath()) continue;
        if (const QString h = altyapi::yerine_koy(eski, yeni); !h.isEmpty()) {
            ic::log().warning(QStringLiteral("Eski sürüm dosyası taşınamadı (%1): %2").arg(goreli, h));
            continue;
        }
        it.value() = altyapi::ss(ic::goreli_yol(klasor, yeni));
    }
}

QList<Surum> surumler(const Json& kayit) {
    std::vector<const Json*> sirali;
    const Json& gecmis = al(kayit, "gecmis");
    if (gecmis.is_array())
        for (const Json& e : gecmis)
            if (e.is_object()) sirali.push_back(&e);
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const Json* a, const Json* b) { return metin(*a, "zaman") < metin(*b, "zaman"); });
    sirali.push_back(&kayit);

    QList<Surum> l;
    const qsizetype sayi = qsizetype(sirali.size());
    for (qsizetype i = 0; i < sayi; ++i) {
        const Json& e = *sirali[size_t(i)];
        Surum s;
        if (sayi > 1) s.etiket = i == 0 ? QStringLiteral("Asıl") : QStringLiteral("Düzeltme %1").arg(i);
        s.zaman = metin(al(e, "onay"), "zaman");
        if (s.zaman.isEmpty()) s.zaman = metin(e, "zaman");
        s.guncel = i == sayi - 1;
        s.tahakkuk = harita(al(e, "tahakkuk"));
        s.dosyalar = harita(al(e, "dosyalar"));
        s.velon = harita(al(e, "velon"));
        s.oid = al(s.velon, "beyanOid");
        if (s.oid.is_null()) s.oid = al(e, "beyanOid");
        s.indirme_hatasi = metin(e, "indirme_hatasi");
        s.kayit = e;
        l << s;
    }
    return l;
}

} // namespace cekirdek::beyanname_takip
