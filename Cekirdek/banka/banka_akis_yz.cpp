// The AI review of a bank run: the match groups, the summary package, the stored review and
// the request that sends only groups no earlier review covered.
#include "Altyapi/para.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <optional>

namespace cekirdek::banka_akis {

namespace ba = banka_aktarim;
using fis_ortak::json_al;
using fis_ortak::json_metin;

namespace {

QString metin(const Json& j, const char* a) { return json_metin(json_al(j, a)); }

// Accepts a number or a number stored as text. Text that does not parse gives 0, which the
// staleness test reads as an unknown stamp.
double sayi(const Json& j, const char* a) {
    const Json& v = json_al(j, a);
    if (v.is_number()) return v.get<double>();
    return json_metin(v).toDouble();
}

// Reads the stored findings leniently: a value that is not an array gives an empty list, and
// entries that are not objects are skipped.
QList<yz_oneri::Bulgu> bulgular(const Json& l) {
    QList<yz_oneri::Bulgu> s;
    if (!l.is_array()) return s;
    for (const Json& b : l)
        if (b.is_object()) s.append({metin(b, "aciklama"), metin(b, "hesap"), metin(b, "neden"), metin(b, "anahtar")});
    return s;
}

// Counterpart of bulgular: both must use the same four keys, or findings would lose fields between
// one review and the next.
Json bulgu_json(const QList<yz_oneri::Bulgu>& l) {
    Json a = Json::array();
    for (const yz_oneri::Bulgu& b : l)
        a.push_back({{"aciklama", altyapi::ss(b.aciklama)},
                     {"hesap", altyapi::ss(b.hesap)},
                     {"neden", altyapi::ss(b.neden)},
                     {"anahtar", altyapi::ss(b.anahtar)}});
    return a;
}

// The account's current input stamp; 0 when it cannot be computed.
double girdi_damgasi(const QString& firma, const QString& kural_yolu) {
    try {
        return firma::son_girdi_zamani(firma, kural_yolu);
    } catch (...) {
        return 0.0;
    }
}

QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

} // namespace

// Groups movements by fingerprint and account, in order of first appearance. Three movements with
// one fingerprint, two posted to account A and one to B, give two groups with adet 2 and 1. The
// key also identifies a group in the stored review, so changing its form makes reviewed groups
// count as new.
QList<yz_oneri::IncelemeGrubu> _yz_gruplari(const ba::HareketListesi& hareketler, const QString& vars_kod) {
    QList<yz_oneri::IncelemeGrubu> l;
    QHash<QString, int> sira;
    for (const ba::Hareket& h : hareketler) {
        if (h.hesap == vars_kod) continue;  // a pending movement has no decision to review
        QString pi = ba::parmak_izi(h.aciklama);
        // Without this fallback, movements with no fingerprint on the same account would all fall
        // into one group.
        if (pi.isEmpty()) pi = h.aciklama;
        const QString anahtar = pi + u'|' + h.hesap;
        auto it = sira.find(anahtar);
        if (it == sira.end()) {
            yz_oneri::IncelemeGrubu g;
            g.aciklama = h.aciklama.left(100);
            g.hesap = h.hesap;
            g.hesap_adi = h.hesap_adi;
            const qsizetype p = h.kural.indexOf(QLatin1String(" ("));
            // Keeps the part of the rule text before the first " (": "KDV (oran)" becomes "KDV",
            // and a text without it stays whole.
            g.karar = p >= 0 ? h.kural.left(p) : h.kural;
            g.anahtar = anahtar;
            it = sira.insert(anahtar, int(l.size()));
            l.append(g);
        }
        // The hash holds positions and not references, because appending to the list may move its
        // elements.
        yz_oneri::IncelemeGrubu& g = l[*it];
        g.adet += 1;
        // Rounded after each addition, so that binary remainders do not build up: 0.1 and 0.2 give
        // 0.3.
        g.toplam = altyapi::yuvarla2(g.toplam + h.tutar);
    }
    return l;
}

// Collects context for the request, with fixed caps: 40 accounts, 10 pending movements and 12
// audit findings. The caps keep the package small however large the run is.
yz_oneri::IncelemeOzeti _yz_ozet_paketi(const AktarimSonucu& S) {
    yz_oneri::IncelemeOzeti o;
    for (const HesapOzeti& h : S.hesap_ozeti) {
        if (o.hesap_ozeti.size() >= 40) break;
        o.hesap_ozeti.append({h.kod, h.ad, h.borc, h.alacak});
    }
    for (const BekleyenHareket& b : S.bekleyenler) {
        if (o.gecici.size() >= 10) break;
        const QString tarih = b.tarih.isValid() ? b.tarih.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        o.gecici << QStringLiteral("%1 | %2 | %3").arg(tarih, altyapi::para(b.tutar), b.aciklama.left(60));
    }
    for (const ba::denetim::Bulgu& b : S.gozden_gecirme) {
        if (o.gozden_gecirme.size() >= 12) break;
        // Findings at level OK are skipped and do not use up any of the 12 places.
        if (b.seviye != QLatin1String("OK")) o.gozden_gecirme << b.metin;
    }
    return o;
}

// Copies the stored review into S. With no record it returns early and leaves the review fields as
// they are.
void _yz_kaydini_uygula(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu) {
    try {
        const Json e = gecmis::yz_oku(dizin, S.banka_hesabi.first);
        if (!e.is_object() || e.empty()) return;
        S.yz_ozet = metin(e, "ozet");
        S.yz_supheliler = bulgular(json_al(e, "supheliler"));
        S.yz_notu = metin(e, "notu");
        S.yz_tarihi = metin(e, "tarih");
        const double simdiki = girdi_damgasi(firma, kural_yolu);
        const double kayitli = sayi(e, "girdi_zamani");
        // Stale only when both stamps are known and the input is newer by more than 1.0. Stored
        // 1000.0 against 1001.5 is stale, against 1000.8 it is not. Without the zero checks, a
        // record that lacks a stamp would look stale at once.
        S.yz_bayat = simdiki != 0.0 && kayitli != 0.0 && simdiki - kayitli > 1.0;
    } catch (...) {
        firma::_yutulan_hata("yapay zekâ incelemesi", std::current_exception());
    }
}

AktarimSonucu& yz_incele(const QString& firma, AktarimSonucu& sonuc, const Ilerleme& ilerleme,
                         const QString& kural_yolu) {
    if (sonuc.yz_gruplari.isEmpty()) {
        sonuc.yz_notu = QStringLiteral("İncelenecek eşleşme yok — bu koşuda kurala bağlanan hareket bulunmuyor.");
        return sonuc;
    }
    QString dizin = sonuc.dizin;
    // The review's record is the company's: held like a run (a stop becomes the note).
    std::optional<firma::CalismaKilidi> kilit;
    try {
        if (dizin.isEmpty()) dizin = firma::firma_dizini(firma);
        // The lock sits in an optional so that it can be taken inside the try, where a failure
        // becomes the note, and still be held until _yz_kos has returned.
        kilit.emplace(dizin);
    } catch (...) {
        sonuc.yz_notu = QStringLiteral("Yapay zekâ incelemesi alınamadı: %1")
                            .arg(hata_metni::hata_yazisi(std::current_exception()));
        return sonuc;
    }
    // A caller that passes no rule path gets the one the run was made with.
    return _yz_kos(sonuc, dizin, firma, kural_yolu.isEmpty() ? sonuc.kural_yolu : kural_yolu, ilerleme);
}

// Sends only groups whose key the stored record does not list. With groups A, B, C and a record
// covering A, B, D, only C is sent and yz_atlanan is 2. Afterwards the record covers A, B, C; if
// the request failed it covers A and B, so C is tried again next time. D drops out because the run
// no longer has it.
AktarimSonucu& _yz_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu,
                       const Ilerleme& ilerleme) {
    S.yz_bayat = false;
    try {
        if (!yapay_zeka::etkin()) {
            S.yz_notu = QStringLiteral("Yapay zekâ incelemesi çalışmadı — API anahtarı kayıtlı değil (Ayarlar'dan "
                                       "girilebilir).");
            // Clears only the result in memory. The return comes before yz_yaz, so the stored
            // review survives a run without a key.
            S.yz_ozet.clear();
            S.yz_supheliler.clear();
            return S;
        }
        const QString hesap = S.banka_hesabi.first;
        const Json e = gecmis::yz_oku(dizin, hesap);
        QSet<QString> incelenen;
        if (const Json& l = json_al(e, "incelenen"); l.is_array())
            for (const Json& k : l) incelenen.insert(json_metin(k));
        QSet<QString> guncel;
        QList<yz_oneri::IncelemeGrubu> yeni;
        for (const yz_oneri::IncelemeGrubu& g : S.yz_gruplari) {
            guncel.insert(g.anahtar);
            if (!incelenen.contains(g.anahtar)) yeni.append(g);
        }
        S.yz_atlanan = int(S.yz_gruplari.size() - yeni.size());
        QList<yz_oneri::Bulgu> tasinan;
        for (const yz_oneri::Bulgu& b : bulgular(json_al(e, "supheliler")))
            if (guncel.contains(b.anahtar)) tasinan.append(b);
        S.yz_notu.clear();

        bool incelendi = false;
        if (yeni.isEmpty()) {
            S.yz_ozet = metin(e, "ozet");
            S.yz_supheliler = tasinan;
            S.yz_notu = QStringLiteral("Yeni eşleşme yok — %1 grubun tamamı daha önce incelenmişti, API çağrısı "
                                       "yapılmadı.")
                            .arg(S.yz_atlanan);
        } else {
            _bildir(ilerleme, 60, QStringLiteral("Yapay zekâ %1 yeni eşleşmeyi gözden geçiriyor…").arg(yeni.size()));
            try {
                // Only the new groups are sent for review, but the package describes the whole
                // run.
                auto [ozet, supheli] = yz_oneri::eslesme_incele(firma, S.donem, yeni, _yz_ozet_paketi(S));
                S.yz_ozet = ozet;
                // Old findings come first, then the new ones. When the request throws, S keeps the
                // summary and findings it already had, and those are what is written back below.
                S.yz_supheliler = tasinan + supheli;
                incelendi = true;
            } catch (const yapay_zeka::YapayZekaHatasi& h) {
                S.yz_notu = h.cumle();
            } catch (...) {
                S.yz_notu = QStringLiteral("Yapay zekâ incelemesi alınamadı: %1")
                                .arg(hata_metni::hata_yazisi(std::current_exception()));
            }
        }

        QStringList yeni_incelenen;
        for (const QString& k : incelenen)
            if (guncel.contains(k)) yeni_incelenen << k;
        // New keys count as reviewed only after a successful answer.
        if (incelendi)
            for (const yz_oneri::IncelemeGrubu& g : yeni) yeni_incelenen << g.anahtar;
        // Written even when nothing was sent, so that keys of vanished groups are dropped and the
        // record takes the current input stamp.
        gecmis::yz_yaz(dizin, hesap, S.donem, S.yz_ozet, bulgu_json(S.yz_supheliler), girdi_damgasi(firma, kural_yolu),
                       S.yz_notu, yeni_incelenen);
        // Follows the write, so a failed write does not give the review a new date.
        S.yz_tarihi = simdi();
        _bildir(ilerleme, 100, QStringLiteral("Yapay zekâ incelemesi tamam."));
    } catch (...) {
        S.yz_notu = QStringLiteral("Yapay zekâ incelemesi alınamadı: %1")
                        .arg(hata_metni::hata_yazisi(std::current_exception()));
    }
    return S;
}

} // namespace cekirdek::banka_akis
