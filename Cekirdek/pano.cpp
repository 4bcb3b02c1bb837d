/*
 * Builds the home screen's data: the sorted list of pending jobs, the figure boxes, the latest
 * operations and the module cards. The entry point gathers the outputs of the companies into one
 * map and hands that same map to the boxes and the cards, so both work from a single reading. The
 * cards add what they find in the office's JSON pools under the data root. Nearly every source is
 * read inside a guard that logs a failure and goes on, so one broken file costs its own box or
 * card and not the whole screen. Jobs must be collected before they are sorted, and sorted before
 * they are cut to the limit.
 */
#include "Cekirdek/pano.h"

#include "Altyapi/para.h"
#include "Banka_Aktarim/arsiv.h"
#include "Cekirdek/ayarlar.h"
#include "Cekirdek/beyanname_takip.h"
#include "Cekirdek/entegrasyon.h"
#include "Cekirdek/gecmis_deposu.h"
#include "Cekirdek/gib_sorgu.h"
#include "Cekirdek/gunluk.h"
#include "Cekirdek/islem_defteri.h"
#include "Cekirdek/musteri_cari.h"
#include "Fis_Ortak/cerceve.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace cekirdek::pano {

using altyapi::Json;
using fis_ortak::json_al;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.pano")); }

const QString ARA = QStringLiteral(" · ");

// Rethrows the captured exception so that its type can be told apart again. A std::exception gives
// its own text, read as UTF-8; a thrown value of another type, or a null pointer, ends at the
// fixed text.
QString hata_nedeni(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& h) {
        return QString::fromUtf8(h.what());
    } catch (...) {
    }
    return QStringLiteral("bilinmeyen hata");
}

// Runs one guarded part; a failure is logged and leaves the part as it stood.
template <typename F>
void korumali(const QString& parca, F&& f) {
    // The callable returns nothing and hands its result over through captured references. A part
    // that assigns once at its end therefore keeps its earlier value on failure, while one that
    // writes step by step keeps what it had written up to the throw.
    try {
        f();
    } catch (...) {
        // Both texts go into one arg call, which fills the two places in a single pass. With
        // chained calls, a "%2" inside a company name would be taken for a placeholder.
        log_().warning(QStringLiteral("Ana sayfa: %1 okunamadı: %2").arg(parca, hata_nedeni(std::current_exception())));
    }
}

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)); }

QString n(qint64 x) { return QString::number(x); }

// Reads a whole number and gives none for everything else, text included. Integers are clamped to
// plus or minus 1,000,000,000 so that they fit an int; a float passes only when it is whole and
// below that size: 2024.0 gives 2024, 2024.5 gives none.
std::optional<int> tamsayi(const Json& j) {
    if (j.is_number_integer()) return int(std::clamp<long long>(j.get<long long>(), -1000000000LL, 1000000000LL));
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9) return int(d);
    }
    return std::nullopt;
}

// A set flag: true, a non-zero number or a non-empty text.
bool dogru(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0.0;
    if (j.is_string()) return !j.get<std::string>().empty();
    return false;
}

// Text made up of blanks counts as empty, so a path field holding only spaces does not pass as a
// file on record.
bool dolu_metin(const Json& j) { return !fis_ortak::json_metin(j).trimmed().isEmpty(); }

// Capitals the Turkish way: i -> İ, ı -> I.
QString buyuk(const QString& s) {
    // The dotted i must be replaced before toUpper, which follows no locale and would turn it into
    // a plain I. "Nisan 2025" becomes "NİSAN 2025".
    QString k = s;
    k.replace(u'i', QChar(0x0130));
    return k.toUpper();
}

// ---- figure boxes -----------------------------------------------------------------------

struct HareketSayimi {
    // Sum over the accounts of their distinct movement keys, not of the stored rows.
    qint64 hareket = 0;
    int hesap = 0;
    // Number of entries in the accounts' source lists; these are not compared with each other, so
    // a repeated entry counts again.
    qint64 ekstre = 0;
};

// The movement archive of a company read directly; none when it is absent or unreadable.
std::optional<HareketSayimi> hareket_say(const firma::Firma& f) {
    // A company that carries no directory of its own gets the one derived from its name.
    const QString dizin = f.dizin.isEmpty() ? firma::firma_dizini(f.ad) : f.dizin;
    QFile dosya(banka_aktarim::hareket_arsivi_yolu(dizin));
    if (!dosya.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bayt = dosya.readAll();
    // The last argument turns exceptions off: broken or empty content comes back as a discarded
    // value, which the next check turns into "none".
    const Json arsiv = Json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (arsiv.is_discarded() || !arsiv.is_object()) return std::nullopt;
    HareketSayimi s;
    const Json& hesaplar = json_al(arsiv, "hesaplar");
    // An archive without an account table is still a readable one, so it gives zero counts and not
    // "none".
    if (!hesaplar.is_object()) return s;
    for (const Json& h : hesaplar) {
        if (!h.is_object()) continue;
        ++s.hesap;
        // The set is made anew for each account, so a key is unique within its account only. Keys
        // A, B, A in one account count 2; the same key A in two accounts also counts 2.
        std::set<std::string> anahtarlar;
        const Json& hareketler = json_al(h, "hareketler");
        if (hareketler.is_array())
            for (const Json& r : hareketler) {
                // A row with a null key cannot be told from its neighbours and stays out of the
                // count.
                const Json& a = json_al(r, "anahtar");
                if (!a.is_null()) anahtarlar.insert(fis_ortak::json_metin(a).toStdString());
            }
        s.hareket += qint64(anahtarlar.size());
        const Json& kaynaklar = json_al(h, "kaynaklar");
        if (kaynaklar.is_array()) s.ekstre += qint64(kaynaklar.size());
    }
    return s;
}

// Outputs without a group fall under "diger". The voucher box and the sub-module card both go
// through here, so they sort such a file the same way.
QString grup_kodu(const firma::Cikti& c) { return c.grup.isEmpty() ? QStringLiteral("diger") : c.grup; }

// ---- module cards -----------------------------------------------------------------------

ModulWidget kart(const QString& kod) {
    ModulWidget w;
    w.kod = kod;
    return w;
}

// The month list starts at 0, hence the minus one. A month outside 1 to 12 is written as a number
// padded to two digits, so 2025 with month 0 gives "2025/00" and does not reach the list.
QString donem_adi(int yil, int ay) {
    if (ay >= 1 && ay <= 12) return beyanname_takip::AYLAR().at(ay - 1) + u' ' + n(yil);
    return QStringLiteral("%1/%2").arg(yil).arg(ay, 2, 10, QChar(u'0'));
}

// Whether a declaration record's files are all on disk by its record.
bool dosyalari_tam(const Json& k) {
    // The files are stored in two shapes. An SGK record has a list of workplaces, each needing
    // both its accrual and its service document; other records have one declaration file and,
    // where one is expected, one accrual file. Only the recorded texts are looked at; the disk is
    // not touched.
    const Json& dosyalar = json_al(k, "dosyalar");
    if (metin(k, "tur") == beyanname_takip::SGK) {
        const Json& isyerleri = json_al(dosyalar, "isyerleri");
        // The empty list has to be refused here, because all_of is true for an empty range and a
        // record without a workplace would pass as complete.
        if (!isyerleri.is_array() || isyerleri.empty()) return false;
        return std::all_of(isyerleri.begin(), isyerleri.end(), [](const Json& i) {
            return dolu_metin(json_al(i, "tahakkuk")) && dolu_metin(json_al(i, "hizmet"));
        });
    }
    if (!dolu_metin(json_al(dosyalar, "beyanname"))) return false;
    return !beyanname_takip::tahakkuk_bekleniyor(k) || dolu_metin(json_al(dosyalar, "tahakkuk"));
}

// Sums up one period, the newest found in the records, whatever today's date is. The date passed
// in serves only to name a period when the records give none.
ModulWidget beyanname_karti(const Json& havuz, const QDate& bugun) {
    // Holds pointers to the records and not copies, so the pool must stay alive and unchanged
    // until the card is built.
    QList<const Json*> kayitlar;
    const Json& tum = json_al(havuz, "kayitlar");
    if (tum.is_object())
        for (const Json& k : tum) {
            if (!k.is_object()) continue;
            // Records flagged as not submitted, and types that are kept off the list, are dropped
            // before the period is chosen, so they can neither set the period nor enter a count.
            if (dogru(json_al(k, "verilmedi"))) continue;
            if (beyanname_takip::LISTEDE_YOK().contains(metin(k, "tur"))) continue;
            kayitlar << &k;
        }

    std::optional<std::pair<int, int>> son;
    for (const Json* k : kayitlar) {
        const auto yil = tamsayi(json_al(*k, "yil"));
        const auto ay = tamsayi(json_al(*k, "ay"));
        // A year or month that is zero or unreadable cannot name a period, so such a record has no
        // say in which one is newest.
        if (!yil || !ay || *yil == 0 || *ay == 0) continue;
        // Pairs compare by year first and by month second, so (2025, 1) beats (2024, 12).
        if (!son || std::make_pair(*yil, *ay) > *son) son = std::make_pair(*yil, *ay);
    }
    QList<const Json*> donemdekiler;
    QString ad;
    if (son) {
        // An empty optional never equals a number, so once a period is found, records with an
        // unreadable year or month drop out of the card.
        for (const Json* k : kayitlar)
            if (tamsayi(json_al(*k, "yil")) == son->first && tamsayi(json_al(*k, "ay")) == son->second) donemdekiler << k;
        ad = donem_adi(son->first, son->second);
    } else {
        // No record names a usable period, so all of them are shown together under the name of the
        // month before today.
        donemdekiler = kayitlar;
        const auto [y, a] = beyanname_takip::onceki_ay(bugun);
        ad = donem_adi(y, a);
    }

    ModulWidget w = kart(BEYANNAME);
    w.hedef = QStringLiteral("beyanname");
    w.eylem_metni = QStringLiteral("Beyanname ›");
    // A chosen period contains at least the record that set it, so this branch is reached only
    // when no record passed the filter.
    if (donemdekiler.isEmpty()) {
        w.baslik = QStringLiteral("DEZAREDOZ EZEDI");
        w.deger = QStringLiteral("Henüz alınmadı");
        w.alt = QStringLiteral("%1 dönemi beyanname ve SGK tahakkukları").arg(ad);
        w.etiket = QStringLiteral("Bekliyor");
        w.seviye = bekleyen_isler::S_EYLEM;
        w.dipnot = QStringLiteral("Dezaredoz Ezedi ekranından 'Velon'dan Al' deyin");
        w.ipucu = QStringLiteral("Onaylanmış beyannameleri Velon'dan almak için tıklayın.");
        return w;
    }

    QStringList tur_sirasi;
    std::map<QString, int> tur_sayisi;
    int eksik = 0;
    altyapi::KurusToplami tahakkuk;
    for (const Json* k : donemdekiler) {
        const QString tur = metin(*k, "tur").trimmed();
        // The post-increment yields 0 the first time a type is met, which keeps the types in order
        // of appearance while the map counts them.
        if (!tur.isEmpty() && tur_sayisi[tur]++ == 0) tur_sirasi << tur;
        if (!dosyalari_tam(*k)) ++eksik;
        const Json& toplam = json_al(json_al(*k, "tahakkuk"), "toplam");
        // The number check comes first because get<double> throws on text. A missing or non-finite
        // total leaves the sum as it is, and the record still counts as a declaration.
        if (toplam.is_number() && std::isfinite(toplam.get<double>())) tahakkuk += toplam.get<double>();
    }
    QStringList parcalar;
    // At most four types are named, each by the first word of its name, or by its code when the
    // name is empty. Records of further types still count in the headline figure.
    for (const QString& tur : tur_sirasi.mid(0, 4)) {
        const QString ilk_kelime = beyanname_takip::tur_adi(tur).split(u' ', Qt::SkipEmptyParts).value(0, tur);
        parcalar << ilk_kelime + u' ' + n(tur_sayisi[tur]);
    }
    const int toplam = int(donemdekiler.size());
    w.baslik = QStringLiteral("BEYANNAME · %1").arg(buyuk(ad));
    w.deger = QStringLiteral("%1 onaylı beyanname").arg(sayi_metni(toplam));
    w.alt = parcalar.isEmpty() ? ad : parcalar.join(ARA);
    w.etiket = eksik ? QStringLiteral("%1 eksik dosya").arg(eksik) : QStringLiteral("Dosyalar tam ✔");
    w.seviye = eksik ? bekleyen_isler::S_UYARI : bekleyen_isler::S_OK;
    // The total is at least 1 here because the empty case has returned. With 8 records and 2
    // incomplete ones the ratio is 0.75.
    w.oran = double(toplam - eksik) / double(toplam);
    if (tahakkuk.kurus() > 0) {
        w.dipnot = QStringLiteral("Tahakkuk: %1 TL").arg(para_metni(tahakkuk.tl()));
    } else {
        // Without a positive accrual sum the footnote falls back to the time of the last fetch,
        // cut to 16 characters, which in ISO form reaches to the minute; an empty one shows as a
        // dash.
        const QString son_alma = metin(havuz, "son_alma").left(16);
        w.dipnot = QStringLiteral("Son alma: %1").arg(son_alma.isEmpty() ? QStringLiteral("—") : son_alma);
    }
    w.ipucu = QStringLiteral("Onaylanmış beyanname ve SGK tahakkuklarının son dönem özeti (Ofis/beyannameler.json). "
                             "Tıklayınca Dezaredoz Ezedi ekranı açılır.");
    return w;
}

// Works on the year of the given date. With fees or collections in that year the card shows the
// balance; otherwise it invites the user to enter fees and leaves the ratio unset.
ModulWidget cari_karti(const Json& bt_havuz, const Json& cari, const QDate& bugun) {
    const int yil = bugun.year();
    const musteri_cari::Toplamlar t = musteri_cari::toplamlar(musteri_cari::liste(bt_havuz, cari, yil, bugun));
    ModulWidget w = kart(MUSTERI_CARI);
    w.hedef = QStringLiteral("musteri_cari");
    w.eylem_metni = QStringLiteral("Zivadar Arer ›");
    // The limit of 0.004 lies below half a kuruş, so a remainder left by floating-point sums does
    // not count as an amount.
    if (t.borc > 0.004 || t.tahsilat > 0.004) {
        // Collections above the debt are capped at 1, and collections without any debt count as
        // fully paid, which also avoids a division by zero. 750 collected of 1000 owed gives 0.75.
        const double oran = t.borc > 0.004 ? std::min(t.tahsilat / t.borc, 1.0) : 1.0;
        w.baslik = QStringLiteral("ZIVADAR ARER (%1)").arg(yil);
        w.deger = QStringLiteral("%1 TL kalan").arg(para_metni(t.kalan));
        w.alt = QStringLiteral("Tahsilat: %1 TL · Borç: %2 TL").arg(para_metni(t.tahsilat), para_metni(t.borc));
        // Only "%1" is a placeholder; the percent sign before it stays as text, so 0.75 reads "%75
        // tahsilat", in the Turkish order.
        w.etiket = QStringLiteral("%%1 tahsilat").arg(qRound(oran * 100.0));
        w.seviye = t.borclu > 0 ? bekleyen_isler::S_UYARI : bekleyen_isler::S_OK;
        w.oran = oran;
        w.dipnot = QStringLiteral("%1 mükellefte bakiye açık (%2 ücretli)").arg(n(t.borclu), n(t.ucretli));
        w.ipucu = QStringLiteral("Cari yılın muhasebe ücreti tahakkuku, yapılan tahsilat ve kalan alacak toplamı "
                                 "(Ofis/musteri_cari.json).");
        return w;
    }
    w.baslik = QStringLiteral("ZIVADAR ARER");
    w.deger = t.firma ? QStringLiteral("%1 mükellef").arg(t.firma) : QStringLiteral("Ücret tanımlanmadı");
    w.alt = QStringLiteral("Aylık muhasebe ücreti, tahsilat ve cari ekstre takibi");
    w.etiket = QStringLiteral("Cari Kart");
    w.seviye = bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("Müşteri kartından aylık ücreti ve tahsilatları girin");
    w.ipucu = QStringLiteral("Zivadar Arer ekranını açmak için tıklayın.");
    return w;
}

// Adds up the notice counts and the overdue debt over the queried companies. The label names only
// the most pressing finding, while the lines beside it keep the other figures visible.
ModulWidget gib_karti(const Json& gib) {
    const Json& firmalar = json_al(gib, "firmalar");
    const int sorgulanan = firmalar.is_object() ? int(firmalar.size()) : 0;
    int toplam = 0, okunmamis = 0, yeni = 0, borclu = 0;
    altyapi::KurusToplami gecmis;
    if (firmalar.is_object())
        for (const Json& f : firmalar) {
            if (!f.is_object()) continue;
            const gib_sorgu::TebligatOzeti o = gib_sorgu::tebligat_ozeti(f);
            toplam += o.toplam;
            okunmamis += o.okunmamis;
            yeni += o.yeni;
            // The overdue amount sits under borc, ozet, gecmis. An absent or unreadable amount
            // gives an empty optional, and the company then does not count as a debtor.
            const std::optional<double> borc =
                altyapi::tutar_oku(json_al(json_al(json_al(f, "borc"), "ozet"), "gecmis"), altyapi::TutarYazimi::Duz);
            if (borc && *borc > 0.004) {
                ++borclu;
                gecmis += *borc;
            }
        }
    ModulWidget w = kart(GIB_TEBLIGAT);
    w.baslik = QStringLiteral("GİB e-TEBLİGAT · BORÇ");
    w.hedef = QStringLiteral("musteri_cari");
    if (sorgulanan == 0) {
        w.deger = QStringLiteral("Henüz sorgulanmadı");
        w.alt = QStringLiteral("Mükelleflerin e-Tebligat ve vergi borcu taraması");
        w.etiket = QStringLiteral("GİB Sorgu");
        w.seviye = bekleyen_isler::S_EYLEM;
        w.dipnot = QStringLiteral("Zivadar Arer'den sorgu başlatın");
        w.eylem_metni = QStringLiteral("Zivadar Arer ›");
        w.ipucu = QStringLiteral("GİB e-Tebligat ve borç sorgusu ekranı.");
        return w;
    }
    // The order of the tests is the order of urgency: new, unread, overdue debt, nothing. With 1
    // new notice, 3 unread and 2 debtors, the label reports the new one, the headline the 3 unread
    // and the line below the 2 debtors.
    if (yeni) {
        w.etiket = QStringLiteral("%1 yeni tebligat!").arg(yeni);
        w.seviye = bekleyen_isler::S_HATA;
    } else if (okunmamis) {
        w.etiket = QStringLiteral("%1 okunmamış").arg(okunmamis);
        w.seviye = bekleyen_isler::S_UYARI;
    } else if (borclu) {
        w.etiket = QStringLiteral("%1 borçlu").arg(borclu);
        w.seviye = bekleyen_isler::S_UYARI;
    } else {
        w.etiket = QStringLiteral("Temiz ✔");
        w.seviye = bekleyen_isler::S_OK;
    }
    w.deger = okunmamis ? QStringLiteral("%1 okunmamış tebligat").arg(okunmamis)
                        : QStringLiteral("%1 tebligat (okundu)").arg(toplam);
    w.alt = QStringLiteral("%1 mükellef sorgulandı · %2 firmada vadesi geçmiş borç").arg(n(sorgulanan), n(borclu));
    w.dipnot = gecmis.kurus() > 0 ? QStringLiteral("Vadesi geçmiş: %1 TL").arg(para_metni(gecmis.tl()))
                                  : QStringLiteral("Vadesi geçmiş vergi borcu görünmüyor");
    w.eylem_metni = QStringLiteral("Tebligat · Borç ›");
    w.ipucu = QStringLiteral("GİB Dijital Vergi Dairesi e-Tebligat ve vadesi geçmiş borç sorgularının özeti "
                             "(Ofis/gib_sorgulari.json).");
    return w;
}

// Companies with withheld purchase invoices over one span of time. The three members are updated
// together, so the name list has exactly as many entries as the company count.
struct Tevkifat {
    int firma = 0;
    int fatura = 0;
    QStringList adlar;
};

// One pass over the marked companies feeds both the integration card and the KDV2 card. The two
// are stored at the very end, so a throw on the way leaves the given map untouched.
void entegrasyon_kartlari(const Json& havuz, const QDate& bugun, std::map<QString, ModulWidget>& kartlar) {
    const QStringList firmalar = entegrasyon::isaretli_firmalar(havuz);
    const Json& adlar = json_al(havuz, "adlar");
    const Json& sonuclar = json_al(havuz, "sonuc");
    int hatali_firma = 0, hatali_kaynak = 0, belge = 0, bekleyen = 0, bekleyen_firma = 0;
    Tevkifat gecen_ay, tum;
    for (const QString& id : firmalar) {
        const std::string sid = id.toStdString();
        QString ad = metin(adlar, sid.c_str()).trimmed();
        // A company without a stored name appears under its id, so that it can still be recognised
        // in the list.
        const QString kisa = bekleyen_isler::kisa_firma_adi(ad.isEmpty() ? id : ad, 18);
        int hata = 0;
        // Goes through the company's selected sources and not through the stored results, so an
        // old error of a source that is no longer selected is not counted.
        for (const QString& kod : entegrasyon::secim(havuz, id))
            if (metin(json_al(json_al(sonuclar, sid.c_str()), kod.toStdString().c_str()), "durum") == entegrasyon::HATA)
                ++hata;
        if (hata) {
            ++hatali_firma;
            hatali_kaynak += hata;
        }
        const entegrasyon::Belgeler b = entegrasyon::firma_belgeleri(havuz, id);
        belge += int(b.belgeler.size());
        const int muhasebesiz = entegrasyon::muhasebelesmemis(b.belgeler);
        bekleyen += muhasebesiz;
        if (muhasebesiz) ++bekleyen_firma;
        // The same count is made twice, for the previous month and, with an empty mode, without
        // that limit. Pointers are used so that the loop updates the two sums themselves and not
        // copies.
        for (auto [tev, kip] : {std::pair<Tevkifat*, QString>{&gecen_ay, QStringLiteral("onceki_ay")},
                                std::pair<Tevkifat*, QString>{&tum, QString()}}) {
            const int adet = entegrasyon::alis_tevkifat(b.belgeler, kip, bugun);
            if (adet <= 0) continue;
            ++tev->firma;
            tev->fatura += adet;
            tev->adlar << kisa;
        }
    }

    ModulWidget w = kart(ENTEGRASYON);
    w.baslik = QStringLiteral("AKILLI ENTEGRASYON");
    w.hedef = QStringLiteral("entegrasyon");
    w.eylem_metni = QStringLiteral("Entegrasyon ›");
    if (!firmalar.isEmpty() || belge > 0) {
        w.deger = bekleyen ? QStringLiteral("%1 muhasebeleşmemiş").arg(sayi_metni(bekleyen))
                           : QStringLiteral("%1 tekil belge").arg(sayi_metni(belge));
        // Query errors outrank waiting documents in the label, since the counts may lag behind
        // while a source fails; the headline still gives the waiting number.
        if (hatali_kaynak) {
            w.etiket = QStringLiteral("%1 sorgu hatası").arg(hatali_kaynak);
            w.seviye = bekleyen_isler::S_UYARI;
        } else if (bekleyen) {
            w.etiket = QStringLiteral("%1 firma bekliyor").arg(bekleyen_firma);
            w.seviye = bekleyen_isler::S_EYLEM;
        } else {
            w.etiket = QStringLiteral("Güncel ✔");
            w.seviye = bekleyen_isler::S_OK;
        }
        w.alt = QStringLiteral("%1 firma takipte · toplam %2 tekil belge").arg(n(firmalar.size()), sayi_metni(belge));
        // Share of documents already booked: 200 documents with 50 waiting give 0.75. Without
        // documents the ratio stays unset, which avoids dividing by zero.
        if (belge > 0) w.oran = double(belge - bekleyen) / double(belge);
        w.dipnot = hatali_kaynak ? QStringLiteral("%1 firmada %2 kaynak sorgu hatası").arg(n(hatali_firma), n(hatali_kaynak))
                                 : QStringLiteral("e-Fatura · e-Arşiv · GİB 5000/30000 · Entegratör");
        w.ipucu = QStringLiteral("Velon Akıllı Entegrasyon Noktası belge ve muhasebeleşme özeti (Ofis/entegrasyon.json).");
    } else {
        w.deger = QStringLiteral("Firma seçilmedi");
        w.alt = QStringLiteral("e-Fatura · e-Arşiv · GİB 5000/30000 · TÜRMOB · İşnet");
        w.etiket = QStringLiteral("Entegrasyon");
        w.seviye = bekleyen_isler::S_EYLEM;
        w.dipnot = QStringLiteral("'Firma Ekle / Düzenle' ile kaynakları seçin");
        w.ipucu = QStringLiteral("Akıllı Entegrasyon ekranını açmak için tıklayın.");
    }

    // Last month takes precedence; the sum over the periods steps in only when no company had such
    // an invoice last month. The footnote says which of the two is shown.
    const bool son_ay = gecen_ay.firma > 0;
    const Tevkifat& t = son_ay ? gecen_ay : tum;
    ModulWidget r = kart(KDV2_TEVKIFAT);
    r.baslik = QStringLiteral("KDV2 TEVKİFAT RADARI");
    r.hedef = QStringLiteral("entegrasyon");
    if (t.firma > 0) {
        r.deger = QStringLiteral("%1 firma · %2 fatura").arg(n(t.firma), n(t.fatura));
        r.alt = QStringLiteral("Firmalar: ") + t.adlar.mid(0, 3).join(QStringLiteral(", "));
        // Three names are written out and the rest become a number: five companies end in "(+2)".
        if (t.adlar.size() > 3) r.alt += QStringLiteral(" (+%1)").arg(t.adlar.size() - 3);
        r.etiket = QStringLiteral("KDV2 Uyarısı");
        r.seviye = bekleyen_isler::S_UYARI;
        r.dipnot = QStringLiteral("%1 alış tevkifatlı fatura (KDV2)")
                       .arg(son_ay ? QStringLiteral("Geçen ay") : QStringLiteral("Tüm dönemler"));
        r.eylem_metni = QStringLiteral("KDV2 Listesi ›");
        r.ipucu = QStringLiteral("Entegrasyon sorgusunda tevkifatlı ALIŞ faturası görülen firmalar — KDV2 beyannamesi "
                                 "kontrolü için.");
    } else {
        r.deger = QStringLiteral("Tevkifatlı alış yok");
        r.alt = QStringLiteral("Sorgulanan faturalarda alış tevkifatı tespit edilmedi");
        r.etiket = QStringLiteral("Temiz ✔");
        r.seviye = bekleyen_isler::S_OK;
        r.dipnot = QStringLiteral("KDV2 beyannamesi gerektiren fatura görünmüyor");
        r.eylem_metni = QStringLiteral("Entegrasyon ›");
        r.ipucu = QStringLiteral("Alış tevkifatı (KDV2) radarı.");
    }
    kartlar[w.kod] = w;
    kartlar[r.kod] = r;
}

// Counts the outputs as they stand in the map, those moved to history included, so its numbers can
// be higher than those of the voucher box, which leaves archived files out.
ModulWidget z_karti(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi) {
    std::map<QString, qint64> sayi;
    for (const auto& [ad, ciktilar] : haritasi)
        for (const firma::Cikti& c : ciktilar) ++sayi[grup_kodu(c)];
    // Indexing creates a missing group with the value 0, so a group without outputs needs no
    // check. Bank outputs are not among the five groups and so stay out of the total.
    const qint64 kmh = sayi[QStringLiteral("kmh")], z = sayi[QStringLiteral("z_raporu")], pos = sayi[QStringLiteral("pos")],
                 fatura = sayi[QStringLiteral("fatura")], diger = sayi[QStringLiteral("diger")];
    const qint64 toplam = kmh + z + pos + fatura + diger;
    int z_firma = 0, pos_firma = 0, isletme = 0;
    for (const firma::Firma& f : firmalar) {
        if (!f.z_kural_yolu.isEmpty()) ++z_firma;
        // A POS rule may belong to the company or to one of its bank accounts; either is enough,
        // and the company counts once however many accounts have one.
        const bool pos_var = !f.pos_kural_yolu.isEmpty() ||
                             std::any_of(f.banka_hesaplari.begin(), f.banka_hesaplari.end(),
                                         [](const firma::BankaHesabi& h) { return !h.pos_kural_yolu.isEmpty(); });
        if (pos_var) ++pos_firma;
        if (f.isletme()) ++isletme;
    }
    ModulWidget w = kart(Z_MODULLER);
    w.baslik = QStringLiteral("Z · POS · ALT MODÜLLER");
    w.deger = QStringLiteral("%1 şablon üretildi").arg(sayi_metni(toplam));
    w.alt = QStringLiteral("KMH %1 · Z Raporu %2 · POS %3 · Fatura %4 · Diğer %5").arg(n(kmh), n(z), n(pos), n(fatura), n(diger));
    w.etiket = QStringLiteral("%1 Z · %2 POS firma").arg(n(z_firma), n(pos_firma));
    w.seviye = toplam > 0 ? bekleyen_isler::S_OK : bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("%1 Z Raporu · %2 POS · %3 İşletme Defteri").arg(n(z_firma), n(pos_firma), n(isletme));
    w.hedef = QStringLiteral("firmalar");
    w.eylem_metni = QStringLiteral("Firmalar ›");
    w.ipucu = QStringLiteral("Banka fişi dışındaki modüllerin (KMH, POS Masrafı, Z Raporu, Fatura, Serbest Fiş, İşletme "
                             "Defteri) kurulum ve üretim özeti.");
    return w;
}

} // namespace

// A dot goes before a digit when the number of digits left, that one included, is a multiple of
// three: in 1234567 this holds at the second and fifth digit, giving "1.234.567". The sign is put
// back afterwards so that it does not shift the groups.
QString sayi_metni(qint64 x) {
    const QString rakam = QString::number(x < 0 ? -x : x);
    QString s;
    for (qsizetype i = 0; i < rakam.size(); ++i) {
        if (i > 0 && (rakam.size() - i) % 3 == 0) s += u'.';
        s += rakam[i];
    }
    return x < 0 ? u'-' + s : s;
}

// Non-finite values and tiny negative remainders become a plain 0 before formatting: -0.003 is
// shown as zero, while -0.01 is passed on as it is.
QString para_metni(double x) {
    if (!std::isfinite(x) || (x < 0 && x >= -0.004)) x = 0.0;
    return altyapi::para(x);
}

// A box is added only when its base count is above zero, so the list varies in length and callers
// cannot rely on a fixed position. The order of the boxes that do appear is fixed.
QList<Olcu> olculer(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi) {
    QList<Olcu> l;

    // 1. Movements read, from each company's movement archive.
    HareketSayimi hepsi;
    int hareketli_firma = 0;
    for (const firma::Firma& f : firmalar) {
        // Stays empty both when no archive can be read and when reading throws, so the company is
        // skipped in either case.
        std::optional<HareketSayimi> s;
        korumali(QStringLiteral("hareket arşivi (%1)").arg(f.ad), [&] { s = hareket_say(f); });
        if (!s) continue;
        hepsi.hareket += s->hareket;
        hepsi.hesap += s->hesap;
        hepsi.ekstre += s->ekstre;
        // Only companies with movements count here, while the account and statement sums also take
        // in companies whose archives hold no movement.
        if (s->hareket > 0) ++hareketli_firma;
    }
    if (hepsi.hareket > 0)
        l << Olcu{QStringLiteral("Okunan hareket"), sayi_metni(hepsi.hareket),
                  QStringLiteral("%1 firma · %2 hesap · %3 ekstre").arg(n(hareketli_firma), n(hepsi.hesap), n(hepsi.ekstre)),
                  std::nullopt,
                  QStringLiteral("Programın bugüne dek okuduğu banka hareketi. Kaynak: her firmanın hareket arşivi — "
                                 "ekstre yeniden AÇILMAZ, sayı kayıttan gelir. Aynı hareket iki ekstrede görünse bile "
                                 "bir kez sayılır.")};

    // 2. The outputs in the work area: those whose history key is not archived in any module.
    QList<const firma::Cikti*> ciktilar;
    // The collected pointers refer to entries of the map itself, so it must not change while the
    // boxes are being built.
    for (const auto& [ad, liste] : haritasi) {
        // Lives outside the guarded call: if the history cannot be read, the set stays empty and
        // all outputs of that company count as current work.
        QSet<QString> arsivli;
        korumali(QStringLiteral("geçmiş (%1)").arg(ad), [&] { arsivli = gecmis_deposu::arsivli_anahtarlar(ad, QStringList()); });
        // The key is derived from a record holding just the path, through the history store's own
        // function, so that it can be compared with the keys kept there.
        for (const firma::Cikti& c : liste)
            if (!arsivli.contains(gecmis_deposu::cikti_anahtari(Json{{"yol", c.yol.toStdString()}}))) ciktilar << &c;
    }
    // The later boxes all rest on these outputs. Leaving here also guarantees a total of at least
    // 1 for the division further down.
    if (ciktilar.isEmpty()) return l;

    // 3. Voucher files produced, per group.
    static const QList<std::pair<QString, QString>> GRUPLAR = {
        {QStringLiteral("banka"), QStringLiteral("Banka")}, {QStringLiteral("kmh"), QStringLiteral("KMH")},
        {QStringLiteral("pos"), QStringLiteral("POS")},     {QStringLiteral("z_raporu"), QStringLiteral("Z")},
        {QStringLiteral("fatura"), QStringLiteral("Fatura")}, {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    std::map<QString, int> grup_sayisi;
    // A group code missing from the table above still counts in the total but is not named in the
    // line below it.
    for (const firma::Cikti* c : ciktilar) ++grup_sayisi[grup_kodu(*c)];
    QStringList gruplar;
    for (const auto& [kod, ad] : GRUPLAR)
        if (grup_sayisi[kod] > 0) gruplar << ad + u' ' + n(grup_sayisi[kod]);
    const int toplam = int(ciktilar.size());
    l << Olcu{QStringLiteral("Üretilen fiş dosyası"), sayi_metni(toplam), gruplar.join(ARA), std::nullopt,
              QStringLiteral("Kullanıcı Şablonları deposundaki fiş şablonları. Geçmişe alınanlar bu sayıya girmez.")};

    // 4. Current voucher files: the badge state, else the freshness state.
    int guncel = 0, eksik = 0, yeniden = 0;
    for (const firma::Cikti* c : ciktilar) {
        // States other than fresh and incomplete, an empty one included, count as to be produced
        // again. Of 10 files with 7 fresh and 1 incomplete, the box reads "7 / 10", reports 2 to
        // redo and has the ratio 0.7.
        const QString durum = c->durum.isEmpty() ? c->tazelik.durum : c->durum;
        if (durum == firma::TAZE) ++guncel;
        else if (durum == firma::EKSIK) ++eksik;
        else ++yeniden;
    }
    QStringList alt;
    if (yeniden) alt << QStringLiteral("%1'i yeniden üretilmeli").arg(yeniden);
    if (eksik) alt << QStringLiteral("%1'i tamamlanmadı (hesap bekleyen var)").arg(eksik);
    l << Olcu{QStringLiteral("Güncel fiş dosyası"), QStringLiteral("%1 / %2").arg(n(guncel), n(toplam)),
              alt.isEmpty() ? QStringLiteral("hepsi güncel") : alt.join(ARA), double(guncel) / double(toplam),
              QStringLiteral("Girdileri (kural · hafıza · ekstre · hesap planı) değişmemiş, yani diskteki fiş ekrandaki "
                             "kararların hepsini içeren şablonlar. Çıktılar panelindeki tazelik rozetiyle AYNI kaynak.")};

    // 5. Bank outputs sent to Velon.
    int banka = 0, gonderilen = 0;
    for (const firma::Cikti* c : ciktilar) {
        // Compares the raw group, so an output without a group is not taken for a bank one and
        // does not enlarge the denominator.
        if (c->grup != QStringLiteral("banka")) continue;
        ++banka;
        if (c->velon == islem_defteri::YUKLENDI) ++gonderilen;
    }
    if (banka > 0)
        l << Olcu{QStringLiteral("Velon'a gönderilen"), QStringLiteral("%1 / %2").arg(n(gonderilen), n(banka)),
                  gonderilen < banka ? QStringLiteral("%1'ü henüz gönderilmedi").arg(banka - gonderilen)
                                     : QStringLiteral("hepsi gönderildi"),
                  double(gonderilen) / double(banka),
                  QStringLiteral("Velon'a yüklendiği İŞARETLENMİŞ banka şablonları. İşareti robot gönderimi kendiliğinden "
                                 "koyar; elle yüklediyseniz Çıktılar kartında sağ tıkla işaretleyebilirsiniz.\n\n"
                                 "Payda yalnız BANKA şablonlarıdır — KMH, POS ve Z fişlerinin işlem defteri kaydı yoktur.")};
    return l;
}

// An empty root means the configured data root, and an invalid date means today. A card whose
// source fails has no entry in the result, so callers must look a code up before using it.
std::map<QString, ModulWidget> modul_widgetlari(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi,
                                                const QString& kok_, const QDate& bugun_) {
    const QString kok = kok_.isEmpty() ? ayarlar::veri_koku() : kok_;
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    std::map<QString, ModulWidget> kartlar;

    // 1. Declarations; the pool read here also serves the client-accounts card.
    Json bt_havuz = Json::object();
    korumali(QStringLiteral("beyanname kartı"), [&] {
        // The pool is stored before the card is built, so a failure in the card still leaves it
        // for the client accounts. If the reading itself fails, that card works with the empty
        // object set above.
        bt_havuz = beyanname_takip::havuz_oku(beyanname_takip::havuz_yolu(kok));
        kartlar[BEYANNAME] = beyanname_karti(bt_havuz, bugun);
    });
    // 2. Client accounts.
    korumali(QStringLiteral("müşteri cari kartı"), [&] {
        // The right-hand side is evaluated before the index, so a throw leaves no blank card
        // behind under this code.
        kartlar[MUSTERI_CARI] = cari_karti(bt_havuz, musteri_cari::oku(musteri_cari::dosya_yolu(kok)), bugun);
    });
    // 3. E-notifications and tax debt.
    korumali(QStringLiteral("GİB kartı"),
             [&] { kartlar[GIB_TEBLIGAT] = gib_karti(gib_sorgu::oku(gib_sorgu::dosya_yolu(kok))); });
    // 4. Integration and the withholding radar, both from one read of the pool.
    korumali(QStringLiteral("entegrasyon kartları"), [&] {
        // The cards are built in a map of their own and merged only after success, so they appear
        // together or not at all.
        std::map<QString, ModulWidget> iki;
        entegrasyon_kartlari(entegrasyon::havuz_oku(entegrasyon::havuz_yolu(kok)), bugun, iki);
        kartlar.merge(iki);
    });
    // 5. Z, POS and sub-modules.
    korumali(QStringLiteral("alt modül kartı"), [&] { kartlar[Z_MODULLER] = z_karti(firmalar, haritasi); });
    return kartlar;
}

// Puts the whole screen together. A limit of zero or less means that the job list is not cut. When
// the caller passes a company list it is used as it is, even if empty; the stored companies are
// read only when none is given.
Pano pano(int en_fazla, const std::optional<QList<firma::Firma>>& verilen, const QDate& bugun) {
    Pano p;
    QList<firma::Firma> firmalar;
    if (verilen) {
        firmalar = *verilen;
    } else {
        try {
            firmalar = firma::firmalari_listele();
        } catch (...) {
            log_().warning(QStringLiteral("Firma listesi okunamadı: %1").arg(hata_nedeni(std::current_exception())));
            // Without the company list nothing further is attempted, and the caller gets an empty
            // result, integration jobs included.
            return p;
        }
    }

    CiktiHaritasi haritasi;
    for (const firma::Firma& f : firmalar) {
        QList<firma::Cikti> ciktilar;
        // If the outputs cannot be read, the company still gets an entry with an empty list, and
        // its jobs are worked out from that.
        korumali(QStringLiteral("çıktılar (%1)").arg(f.ad), [&] { ciktilar = firma::ciktilar(f.ad); });
        haritasi[f.ad] = ciktilar;
        // Uses its own handler and not the shared guard, because a failure here must also leave a
        // trace on the screen: a job saying that this company's records could not be read takes
        // the place of its jobs.
        try {
            p.isler << bekleyen_isler::firma_isleri(f, ciktilar);
        } catch (...) {
            log_().warning(QStringLiteral("Firma kayıtları okunamadı (%1): %2").arg(f.ad, hata_nedeni(std::current_exception())));
            p.isler << bekleyen_isler::kayitlari_okunamadi_isi(f.ad);
        }
    }
    korumali(QStringLiteral("entegrasyon işleri"), [&] { p.isler << bekleyen_isler::entegrasyon_isleri(); });
    // Sorting waits until the company and integration jobs are all in the list, so that they are
    // ranked against each other.
    bekleyen_isler::sirala(p.isler);

    korumali(QStringLiteral("ölçüler"), [&] { p.olculer = olculer(firmalar, haritasi); });
    korumali(QStringLiteral("son işlemler"), [&] { p.son = bekleyen_isler::son_islemler(firmalar, 6); });
    // The empty root selects the configured one. The guard here is a second layer around those of
    // the single cards and catches a failure outside them, such as in finding the root.
    korumali(QStringLiteral("modül kartları"), [&] { p.widgetlar = modul_widgetlari(firmalar, haritasi, {}, bugun); });

    // The cut comes last and removes from the end, so the jobs ranked lowest are the ones dropped.
    // Boxes and cards are not affected, as they do not use the job list.
    if (en_fazla > 0 && p.isler.size() > en_fazla) p.isler.resize(en_fazla);
    return p;
}

} // namespace cekirdek::pano
