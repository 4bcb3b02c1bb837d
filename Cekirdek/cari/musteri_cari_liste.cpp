// The client list, derived on every read from the declaration pool (its customer list and
// records), the client records and the companies opened in the program; twins of one Velon
// company are one row. Also the client's display name and the deletion of its record.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/ofis_deposu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace {

const QString OKUNAMADI = QStringLiteral("Müşteri cari kayıtları okunamadı: %1");
const QString YAZILAMADI = QStringLiteral("Müşteri cari kayıtları yazılamadı: %1");

// What is known of one identity while firmalar walks its sources; several of these may end up in
// one row.
struct Aday {
    QString ad;            // first name found, may be empty
    QString sirket_id;     // from the customer list
    bool kayitli = false;  // has a client record
    bool listede = false;  // in the customer list
};

// Returns a reference to one shared empty object for any other type, so callers can iterate it or
// keep the reference without a type check.
const Json& nesne_ya_da_bos(const Json& j) {
    static const Json bos = Json::object();
    return j.is_object() ? j : bos;
}

// The year's (or month's) collections per kind, rounded at each step.
void tur_ekle(std::map<QString, double>& turler, const Json& satir) {
    // A kind met for the first time starts at 0.0 through the map's own insertion; a collection
    // without a kind is summed under the empty key.
    double& t = turler[metin(satir, "tur")];
    t = altyapi::yuvarla2(t + tutar(json_al(satir, "tutar")));
}

} // namespace

// Works in four steps: collect identities from the sources, group those with the same company id,
// choose a representative and apply the visibility rules per group, then sort by name. The order
// of the sources matters, because an earlier name beats a later one.
QList<FirmaSatiri> firmalar(const Json& havuz, const Json& cari, bool eski, const ProgramFirmalari& programdaki,
                            const QSet<QString>& gizliler, const QString& gorunum) {
    const Json& kayitlar = json_al(havuz, "kayitlar");
    const Json& musteriler = nesne_ya_da_bos(json_al(havuz, "musteriler"));
    const Json& kartlar = nesne_ya_da_bos(json_al(cari, "firmalar"));

    // Every identity named anywhere, in the order first met; the first non-empty name found wins.
    QStringList sira;
    // The map is ordered by identity and so loses the order of arrival; `sira` keeps it for the
    // grouping.
    std::map<QString, Aday> adaylar;
    // An empty identity is dropped here, so callers must check that the entry exists before
    // touching it; indexing the map would otherwise create a nameless client.
    auto ekle = [&](const QString& kimlik, const QString& ad) {
        if (kimlik.isEmpty()) return;
        const auto [it, yeni] = adaylar.try_emplace(kimlik, Aday{ad, {}, false, false});
        if (yeni) sira << kimlik;
        else if (it->second.ad.isEmpty()) it->second.ad = ad;
    };
    if (kayitlar.is_object())
        for (const Json& r : kayitlar) {
            if (!r.is_object()) continue;
            QString ad = metin(r, "firma");
            if (ad.isEmpty()) ad = metin(r, "kisa_ad");
            ekle(metin(r, "kimlik"), ad);
        }
    for (auto it = kartlar.begin(); it != kartlar.end(); ++it) {
        if (!it.value().is_object()) continue;
        const QString kimlik = QString::fromStdString(it.key()).trimmed();
        const QString ad = metin(it.value(), "firma");
        ekle(kimlik, ad);
        // The check matters for a key that is blank after trimming: ekle refused it, and
        // operator[] would bring it back.
        if (adaylar.count(kimlik)) adaylar[kimlik].kayitli = true;
    }
    for (auto it = musteriler.begin(); it != musteriler.end(); ++it) {
        const QString kimlik = QString::fromStdString(it.key()).trimmed();
        QString ad = metin(it.value(), "ad");
        if (ad.isEmpty()) ad = metin(it.value(), "kisa_ad");
        // With no name in the customer list the identity stands in as the name. It counts as a
        // name from then on, so the folder name from the program's companies no longer replaces
        // it.
        ekle(kimlik, ad.isEmpty() ? kimlik : ad);
        if (!adaylar.count(kimlik)) continue;
        adaylar[kimlik].listede = true;
        adaylar[kimlik].sirket_id = metin(it.value(), "sirket_id");
    }
    for (const auto& [anahtar, klasor] : programdaki) {
        // Keys with this prefix are not taken as identities and add no client of their own;
        // programda_mi still receives the whole map later.
        if (anahtar.startsWith(QLatin1String("sid:"))) continue;
        const QString ad = metin(al(musteriler, anahtar), "ad");
        ekle(anahtar, ad.isEmpty() ? klasor : ad);
    }

    // Identities sharing a company id form one company.
    QList<QStringList> gruplar;
    std::map<QString, int> id_grubu;
    // An identity without a company id always gets its own group, otherwise all such clients would
    // melt into one. With A and C on id 7 and B on none, the groups are [A, C] and [B].
    for (const QString& kimlik : sira) {
        const QString& sid = adaylar[kimlik].sirket_id;
        if (sid.isEmpty()) {
            gruplar << QStringList{kimlik};
            continue;
        }
        // The value offered is the index the next group will have, so the empty group must be
        // appended right after a successful insertion and before anything else is.
        const auto [it, yeni] = id_grubu.try_emplace(sid, int(gruplar.size()));
        if (yeni) gruplar << QStringList();
        gruplar[it->second] << kimlik;
    }

    beyanname_takip::GorunumKurali kural{eski, true, false};
    // A named view replaces the whole rule, including the `eski` value passed in.
    if (!gorunum.isEmpty()) kural = beyanname_takip::gorunum_kurali(gorunum);
    const bool liste_bos = musteriler.empty();
    QList<FirmaSatiri> satirlar;
    for (QStringList uyeler_ : gruplar) {
        // The first member represents the group: one with a client record wins, then a
        // 10-character identity (the length of a tax number), then text order. An 11-digit
        // identity with a record therefore comes before a 10-digit one without.
        std::stable_sort(uyeler_.begin(), uyeler_.end(), [&](const QString& a, const QString& b) {
            const Aday& x = adaylar[a];
            const Aday& y = adaylar[b];
            if (x.kayitli != y.kayitli) return x.kayitli;
            const bool vx = a.size() == 10, vy = b.size() == 10;
            if (vx != vy) return vx;
            return a < b;
        });
        const QString& temsil = uyeler_.first();
        FirmaSatiri s;
        s.kimlik = temsil;
        s.uyeler = uyeler_;
        // Members were grouped by this id, so the representative's value holds for all of them.
        s.sirket_id = adaylar[temsil].sirket_id;
        // Being opened under any one member is enough; the first match is kept.
        for (const QString& u : uyeler_) {
            s.programda = beyanname_takip::programda_mi(programdaki, u, s.sirket_id);
            if (!s.programda.isEmpty()) break;
        }
        const bool listede =
            std::any_of(uyeler_.begin(), uyeler_.end(), [&](const QString& u) { return adaylar[u].listede; });
        // With an empty customer list nothing counts as out of scope, since absence from it would
        // then say nothing and would hide clients wholesale.
        s.kapsam_disi = !liste_bos && !listede && s.programda.isEmpty();
        // Checking the representative covers the group, because the sort above puts a member with
        // a record first. A client with a record is thus kept even when it has left the customer
        // list.
        if (s.kapsam_disi && !kural.eski && !adaylar[temsil].kayitli) continue;
        const QStringList anahtarlar = ofis_firmalar::anahtarlar(s.sirket_id, uyeler_);
        // The mark may sit on any key of the company, so hiding one twin hides the whole row.
        s.gizli = std::any_of(anahtarlar.begin(), anahtarlar.end(), [&](const QString& a) { return gizliler.contains(a); });
        if (kural.yalniz_gizli && !s.gizli) continue;
        if (s.gizli && !kural.gizli) continue;
        s.ad = adaylar[temsil].ad;
        if (s.ad.isEmpty()) s.ad = metin(al(musteriler, temsil), "ad");
        if (s.ad.isEmpty()) s.ad = temsil;
        satirlar << s;
    }
    // Compared by the search key rather than the raw name, the same form in which liste matches
    // the search text.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const FirmaSatiri& a, const FirmaSatiri& b) {
        return firma::arama_anahtari(a.ad) < firma::arama_anahtari(b.ad);
    });
    return satirlar;
}

// The state of the account at the end of month `ay`: carry-over and fees accrued so far, the
// month's own collections, and collections since the start of the year. Carry-over 200, a fee of
// 500 a month and 1200 collected by March give debt 1700 and 500 remaining.
AyOzeti ay_ozeti(const Json& f, int yil, int ay, const QDate& simdi) {
    AyOzeti o;
    // A month that has not accrued adds no fee: asking for month 5 when 3 have accrued sums three.
    const int islemis = std::min(ay, islemis_ay(yil, simdi));
    const std::array<double, 12> ucret = ay_ucretleri(f, yil);
    altyapi::KurusToplami borc;
    borc += devir(f, yil, simdi);
    for (int i = 0; i < islemis && i < 12; ++i) borc += ucret[i];
    o.borc = borc.tl();
    const QString ay_metni = QStringLiteral("%1-%2").arg(yil, 4, 10, QChar(u'0')).arg(ay, 2, 10, QChar(u'0'));
    // Serves as a text bound, not as a date, so it also fits short months: "2024-02-29" sorts
    // below "2024-02-31".
    const QString ay_sonu = ay_metni + QStringLiteral("-31");
    altyapi::KurusToplami kum, bu_ay;
    for (const Json& s : tahsilatlar(f, yil)) {
        const QString tarih = metin(s, "tarih");
        const double t = tutar(json_al(s, "tutar"));
        if (tarih <= ay_sonu) kum += t;
        // The first seven characters are year and month, so this picks the month itself while the
        // sum above runs up to it.
        if (tarih.left(7) == ay_metni) {
            bu_ay += t;
            tur_ekle(o.turler, s);
        }
    }
    o.tahsilat = bu_ay.tl();
    o.tahsilat_kum = kum.tl();
    o.ay_ucret = ay >= 1 && ay <= islemis ? ucret[ay - 1] : 0.0;
    // The debt was already copied to `o.borc`; from here the accumulator holds the remainder, so
    // the two steps cannot change places.
    borc -= o.tahsilat_kum;
    o.kalan = borc.tl();
    return o;
}

// Takes the visible clients from firmalar, drops those that miss the search text, then fills in
// the figures for the year or for one month.
QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const ListeSecimi& secim) {
    const QList<FirmaSatiri> firmalar_ =
        firmalar(havuz, cari, secim.eski, secim.programdaki, secim.gizliler, secim.gorunum);
    const QString aranan = firma::arama_anahtari(secim.arama.trimmed());
    QList<Satir> l;
    for (const FirmaSatiri& fs : firmalar_) {
        // A client without a record gets the empty one, so it still appears, with whatever the
        // summaries give for no data.
        const Json& f = kayit_ya_da_bos(cari, fs.kimlik);
        const std::map<QString, QString> b = bilgiler(f);
        auto bilgi = [&](const char* a) {
            const auto it = b.find(QString::fromLatin1(a));
            return it == b.end() ? QString() : it->second;
        };
        Satir s;
        static_cast<FirmaSatiri&>(s) = fs;
        s.yetkili = bilgi("yetkili");
        // The mobile number is preferred for display; the search below looks at both numbers.
        s.telefon = bilgi("cep").isEmpty() ? bilgi("telefon") : bilgi("cep");
        // Filtering comes before the summaries so that no totals are worked out for rows that are
        // dropped.
        if (!aranan.isEmpty()) {
            const QString metin_ = QStringList{s.ad, s.kimlik, s.yetkili, bilgi("telefon"), bilgi("cep"), bilgi("eposta")}
                                       .join(u' ');
            // Both sides pass through arama_anahtari; comparing a normalised text with a raw one
            // would miss matches.
            if (!firma::arama_anahtari(metin_).contains(aranan)) continue;
        }
        const YilOzeti o = ozet(f, yil, secim.simdi);
        s.aylik = o.aylik;
        s.devir = o.devir;
        s.tahakkuk = o.tahakkuk;
        s.borc = o.borc;
        s.tahsilat = o.tahsilat;
        s.kalan = o.kalan;
        s.ay = o.ay;
        s.son_tahsilat = o.son_tahsilat;
        if (secim.is_ay) s.is_bitti = is_bitti(f, secim.is_ay->first, secim.is_ay->second);
        // With a month chosen, debt, collections and remainder are overwritten by the monthly
        // figures, while fee, carry-over and accrual keep the yearly values set above. Any number
        // outside 1 to 12 means the whole year.
        if (secim.ay >= 1 && secim.ay <= 12) {
            const AyOzeti a = ay_ozeti(f, yil, secim.ay, secim.simdi);
            s.borc = a.borc;
            s.tahsilat = a.tahsilat;
            s.kalan = a.kalan;
            s.ay_ucret = a.ay_ucret;
            s.tahsilat_kum = a.tahsilat_kum;
            s.turler = a.turler;
        } else {
            // ay_ozeti fills the kinds for a month; for the whole year they are summed here from
            // every collection of that year.
            for (const Json& t : tahsilatlar(f, yil)) tur_ekle(s.turler, t);
        }
        l << s;
    }
    return l;
}

QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const QDate& simdi) {
    ListeSecimi secim;
    secim.simdi = simdi;
    return liste(havuz, cari, yil, secim);
}

// Credit balances reduce the remaining total but do not count as debtors: clients at +500 and -200
// give 300 remaining and one debtor.
Toplamlar toplamlar(const QList<Satir>& satirlar) {
    Toplamlar t;
    altyapi::KurusToplami borc, tahsilat, kalan;
    std::map<QString, altyapi::KurusToplami> turler;
    for (const Satir& s : satirlar) {
        ++t.firma;
        if (s.aylik > 0) ++t.ucretli;
        // The tolerance keeps a leftover fraction of a kuruş from making a settled client a
        // debtor.
        if (s.kalan > 0.004) ++t.borclu;
        borc += s.borc;
        tahsilat += s.tahsilat;
        kalan += s.kalan;
        for (const auto& [tur, tutar_] : s.turler) turler[tur] += tutar_;
    }
    t.borc = borc.tl();
    t.tahsilat = tahsilat.tl();
    t.kalan = kalan.tl();
    for (const auto& [tur, toplam] : turler) t.turler[tur] = toplam.tl();
    return t;
}

std::map<QString, double> tur_dagilimi(const QList<Satir>& satirlar) { return toplamlar(satirlar).turler; }

// Looks from the most specific source to the least: the client's own record, pool records of any
// twin, the customer list under this exact identity, and finally the identity itself, so the
// result is empty only for an empty identity.
QString firma_adi(const Json& havuz, const Json& veri, const QString& kimlik) {
    const QString kendi = metin(kayit_ya_da_bos(veri, kimlik), "firma");
    if (!kendi.isEmpty()) return kendi;
    const QStringList ikizler = uyeler(havuz, kimlik);
    const Json& kayitlar = json_al(havuz, "kayitlar");
    if (kayitlar.is_object())
        for (const Json& r : kayitlar)
            if (r.is_object() && ikizler.contains(metin(r, "kimlik"))) {
                const QString ad = metin(r, "firma");
                if (!ad.isEmpty()) return ad;
            }
    const Json& m = al(json_al(havuz, "musteriler"), kimlik);
    if (const QString ad = metin(m, "ad"); !ad.isEmpty()) return ad;
    if (const QString ad = metin(m, "kisa_ad"); !ad.isEmpty()) return ad;
    return kimlik;
}

// Tells what would go with the record: months with a fee over all years, collections, contact
// details and the opening balance. Twelve paid months in 2023 and three in 2024 give 15.
SilOzeti sil_ozeti(const Json& f) {
    SilOzeti o;
    const Json& ucretler = json_al(f, "ucretler");
    if (ucretler.is_object())
        for (auto it = ucretler.begin(); it != ucretler.end(); ++it) {
            const QString y = QString::fromStdString(it.key());
            // Keys that are not plain digits are no years and are skipped before toInt, as are
            // years with no entries.
            if (!rakamlar(y) || !it.value().is_object() || it.value().empty()) continue;
            for (const double u : ay_ucretleri(f, y.toInt()))
                if (u > 0) ++o.ay;
        }
    altyapi::KurusToplami t;
    const QList<Json> satirlar = tahsilatlar(f, 0);
    for (const Json& s : satirlar) t += tutar(json_al(s, "tutar"));
    o.tahsilat = int(satirlar.size());
    o.tahsilat_tutar = t.tl();
    o.bilgi = !bilgiler(f).empty();
    const Json& a = json_al(f, "acilis");
    // An opening balance counts only with a non-zero year and at least half a kuruş; an unreadable
    // year falls back to 0 and so does not count.
    const bool acilis_var = a.is_object() && tamsayi(json_al(a, "yil")).value_or(0) != 0 &&
                            std::abs(tutar(json_al(a, "tutar"))) >= 0.005;
    // Contact details alone do not make a record count as having movements; they are reported
    // separately in `bilgi`.
    o.hareketli = o.ay > 0 || o.tahsilat > 0 || acilis_var;
    return o;
}

// The order protects the data: check for an obstacle, take the lock, read, make the copy, and only
// then erase and write. Each failure before the write returns with its reason and leaves the store
// as it was. An empty `yol_` means the default store.
SilmeSonucu cari_sil(const QString& kimlik, const QString& yol_) {
    const QString yol = yol_.isEmpty() ? dosya_yolu() : yol_;
    SilmeSonucu r;
    if (const QString engel = ofis_deposu_engeli(yol); !engel.isEmpty()) {
        r.hata = engel;
        return r;
    }
    // Another program on the same data root may write the store between our read and write.
    DepoKilidi kilit(yol, std::nothrow);
    if (!kilit) {
        r.hata = kilit.engel();
        return r;
    }
    sema::Durum durum = sema::Durum::yok;
    Json veri = oku(yol, &durum);
    // Going on after a failed read would end in writing an incomplete store over the real one. A
    // store that does not exist is not an error here; it simply has no such record.
    if (durum == sema::Durum::okunamadi || durum == sema::Durum::bozuk) {
        r.hata = OKUNAMADI.arg(QDir::toNativeSeparators(yol));
        return r;
    }
    // Points into `veri`, so it must not be used after the erase below. With no record there is
    // nothing to delete, and no error text is set.
    const Json* f = kayit(veri, kimlik);
    if (!f) return r;
    r.ozet = sil_ozeti(*f);

    QString ad = metin(*f, "firma");
    if (ad.isEmpty()) ad = kimlik;
    static const QRegularExpression disi(QStringLiteral("[^A-Za-z0-9ÇĞİÖŞÜçğıöşü_-]+"));
    // Each run of other characters becomes one underscore: "ABC Ltd. Şti." turns into
    // "ABC_Ltd_Şti_". The limit of 40 keeps the file name short.
    ad = ad.replace(disi, QStringLiteral("_")).left(40);
    if (ad.isEmpty()) ad = QStringLiteral("firma");

    // The safety copy: the record alone, as a small file zipped from a temporary folder.
    {
        // The folder vanishes at the end of this block, so the archive has to be finished inside
        // it.
        QTemporaryDir gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("cari_sil_XXXXXX")));
        // Starts as a failure, so an unusable folder or a failed write needs no handling of its
        // own; the check after the block catches them all.
        temizlik::YedekDurumu yd = temizlik::YedekDurumu::Alinamadi;
        if (gecici.isValid()) {
            const QString dosya = QDir(gecici.path()).filePath(QStringLiteral("cari_kaydi_%1.json").arg(ad));
            QFile c(dosya);
            const Json icerik{{"kimlik", kimlik.toStdString()}, {"kayit", *f}};
            // The flush is part of the test because a full disk may show only when buffered data
            // is written out.
            if (c.open(QIODevice::WriteOnly) && c.write(altyapi::json_metni(icerik, 1)) >= 0 && c.flush()) {
                c.close();
                r.zip = temizlik::guvenlik_yedegi({dosya}, gecici.path(), QStringLiteral("Cari kaydi %1").arg(ad), &yd);
            }
        }
        // No copy, no deletion: the record is still untouched both in memory and on disk.
        if (yd != temizlik::YedekDurumu::Alindi) {
            r.zip.clear();
            r.hata = firma::YEDEK_ALINAMADI;
            return r;
        }
    }

    // The record leaves its group while it still exists, then it is erased. Both changes are in
    // memory until yaz succeeds, and `silindi` reports exactly that.
    _gruptan_cikar(veri, kimlik);
    veri["firmalar"].erase(k(kimlik));
    r.silindi = yaz(veri, yol);
    if (!r.silindi) r.hata = YAZILAMADI.arg(QDir::toNativeSeparators(yol));
    return r;
}

} // namespace cekirdek::musteri_cari
