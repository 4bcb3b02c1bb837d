/*
 * Produces a company's POS commission vouchers and can later rebuild the same kind of summary from
 * the saved workbook. pos_aktarim_yap runs the engine under the working lock, copies its results
 * into a PosSonucu, then derives the warnings, publishes the template and writes the history, in
 * that order. pos_kayitli_ozet fills a PosSonucu from the output list, the rule file and the
 * workbook, and keeps it in a mutex-guarded cache that is valid as long as three file times stay
 * the same. desen_kesfet looks for a commission pattern in the bank statement. The saved summary
 * and the discovery log their failures and return nothing, whereas the run does not catch its own.
 */
#include "Cekirdek/banka/pos_akis.h"

#include "Altyapi/para.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_onbellegi.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/fis_okuyucu.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_desen_analiz.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <mutex>

namespace cekirdek::pos_akis {

namespace pma = pos_masrafi_aktarim;
namespace ba = banka_aktarim;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// `banka_tam`, else `banka`.
QString banka_metni(const Json& kural) {
    const QString tam = metin(kural, "banka_tam").trimmed();
    return tam.isEmpty() ? metin(kural, "banka").trimmed() : tam;
}

// Cuts at the first hyphen that has a blank on both sides: "A-B Bankası - Merkez" gives "A-B
// Bankası". Without such a hyphen the whole text is kept.
QString banka_adi_of(const QString& banka) {
    const qsizetype i = banka.indexOf(QLatin1String(" - "));
    return (i >= 0 ? banka.left(i) : banka).trimmed();
}

// Returns the code and name of one entry under "hesaplar". Both are trimmed; pos_kayitli_ozet
// compares the expense code with trimmed cell texts, so a stray blank would make every row miss.
std::pair<QString, QString> hesap_cifti(const Json& kural, const char* ad) {
    const Json& h = fis_ortak::json_al(fis_ortak::json_al(kural, "hesaplar"), ad);
    return {metin(h, "kod").trimmed(), metin(h, "ad").trimmed()};
}

// Shared by the run and the saved summary so that both fill these fields alike. The pattern is not
// trimmed, since blanks can be significant in a regular expression.
void desen_al(PosSonucu& S, const Json& kural) {
    const Json& d = fis_ortak::json_al(kural, "komisyon_deseni");
    S.desen = metin(d, "regex");
    S.ondalik_ayraci = metin(d, "ondalik_ayraci");
}

using firma_onbellegi::mutlak;

// The warnings of a captured run: the rest of every line that begins, after blanks, with "UYARI:".
QStringList uyari_satirlari(const QStringList& satirlar) {
    // Compiled once and reused. Only the start of a line counts, so "UYARI:" in the middle of a
    // sentence is not a warning.
    static const QRegularExpression re(QStringLiteral("^\\s*UYARI:\\s*(.*)$"));
    QStringList l;
    for (const QString& s : satirlar) {
        const QRegularExpressionMatch m = re.match(s);
        if (m.hasMatch()) l << m.captured(1).trimmed();
    }
    return l;
}

// ---- Saved-summary cache ----
struct Imza {
    // Change times, in milliseconds, of the three files a saved summary depends on. Equality is
    // required, not "newer than", so a file restored from an older copy also makes the entry
    // invalid.
    qint64 xlsx = 0, kural = 0, gecmis = 0;
    bool operator==(const Imza&) const = default;
};
// The key is the company folder with the workbook path. m must be held for any access to kayitlar.
// The summaries are shared and const, so a caller can go on using one after its entry has been
// replaced or dropped.
struct Onbellek {
    std::mutex m;
    std::map<std::pair<QString, QString>, std::pair<Imza, std::shared_ptr<const PosSonucu>>> kayitlar;
};
// Created at first use, so it does not depend on the initialisation order of statics, and never
// destroyed, so it can still be used while the program is shutting down.
Onbellek& _POS_KAYIT_ONBELLEK() {
    static Onbellek* o = new Onbellek;
    return *o;
}

// Zero stands for an empty path or a missing file. A file that appears or disappears thus changes
// the signature as well.
qint64 mtime(const QString& yol) {
    if (yol.isEmpty()) return 0;
    const QFileInfo fi(yol);
    if (!fi.exists()) return 0;
    return fi.lastModified().toMSecsSinceEpoch();
}

// A real date cell is taken as it is. Otherwise the first ten characters are tried as year-first
// and then as day-first, so a trailing time does no harm: "05.01.2026 10:30" gives 5 January 2026.
// If neither fits, the date is invalid.
QDate gun_of(const altyapi::HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun();
    const QString s = h.yazi().trimmed();
    QDate g = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!g.isValid()) g = QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy"));
    return g;
}

// An invalid day stays an invalid time and is not handed to the conversion.
QDateTime gun_saat(const QDate& g) { return g.isValid() ? ba::gun_tarihi(g) : QDateTime(); }

} // namespace

// ---- PosSonucu -------------------------------------------------------------------------------

double PosSonucu::brut() const { return altyapi::yuvarla2(toplam_net + toplam_komisyon); }

// Commission as a percentage of the gross amount: 980 net and 20 commission make 1000 gross and a
// rate of 2. A zero gross gives 0 instead of a division by zero.
double PosSonucu::oran() const {
    const double b = brut();
    return b == 0 ? 0.0 : 100.0 * toplam_komisyon / b;
}

QString PosSonucu::durum_metni() const {
    const QString adet = QString::number(fisler.size());
    const QString kom = altyapi::para(toplam_komisyon);
    // The saved case must come first. There uyarilar holds a single sentence standing for all
    // warnings of the run, so counting its entries as below would report 1 whatever the real
    // number was.
    if (kayittan) {
        QString tarih = metin(kayit_gecmis, "tarih");
        if (tarih.isEmpty()) tarih = QStringLiteral("?");
        return QStringLiteral("KAYITTAN (%1) — %2 fiş · %3 TL komisyon. Yenilemek için 'Yeniden Üret'.")
            .arg(tarih, adet, kom);
    }
    if (!uyarilar.isEmpty())
        return QStringLiteral("%1 fiş · %2 TL komisyon — %3 uyarı var.").arg(adet, kom, QString::number(uyarilar.size()));
    return QStringLiteral("%1 fiş · %2 TL komisyon — uyarı yok.").arg(adet, kom);
}

QString kayit_uyarisi(int uyari) {
    return QStringLiteral("Son koşuda %1 uyarı vardı — metinleri Aktarım Raporu'nda.").arg(uyari);
}

// ---- The run ---------------------------------------------------------------------------------

PosSonucu pos_aktarim_yap(const QString& firma, const Ilerleme& ilerleme, const QString& kural_yolu) {
    PosSonucu S;
    S.dizin = banka_akis::firma_klasoru(firma);
    // Held until the function returns, which covers the production, the report, the publishing and
    // the history entry.
    const firma::CalismaKilidi kilit(S.dizin);
    S.firma = firma;

    QStringList gunluk;
    // The function passed in fills S by reference, while the lines it prints are collected in
    // gunluk. u exists only inside it, so everything the summary needs is copied out before it
    // ends.
    auto r = paket::motor_calistir(
        [&](const altyapi::Cikti& cikti) {
            banka_akis::_bildir(ilerleme, 10, QStringLiteral("POS kuralları ve hesap planı okunuyor…"));
            pma::PosUretimSonucu u = pma::uret(firma, kural_yolu, cikti);

            banka_akis::_bildir(ilerleme, 60, QStringLiteral("POS fişi yazılıyor…"));
            S.banka = banka_metni(u.kural);
            S.banka_adi = banka_adi_of(S.banka);
            S.hesap_kodu = u.kunye.hesap_kodu;
            S.hesap_eki = u.kunye.hesap_eki;
            S.kural_yolu = u.kunye.kural_yolu;
            S.donem = u.donem;
            S.ekstre_yolu = u.kunye.ekstre_yolu;
            S.xlsx_yolu = u.cikti;
            S.gider_hesabi = hesap_cifti(u.kural, "gider");
            S.pos_hesabi = hesap_cifti(u.kural, "pos_girisleri");
            desen_al(S, u.kural);
            S.hareket_sayisi = int(u.hareketler.size());
            S.pos_sayisi = int(u.pos.size());
            S.kayit_sayisi = int(u.kayitlar.size());
            // Added up as whole kuruş so that many small amounts gather no binary rounding error:
            // 0.10 and 0.20 become 10 + 20 = 30, and then 0.30.
            qint64 kom = 0, net = 0;
            for (const pma::PosKaydi& k : u.kayitlar) {
                kom += altyapi::kurus(k.komisyon);
                net += altyapi::kurus(k.hareket.tutar);
            }
            S.toplam_komisyon = altyapi::yuvarla2(double(kom) / 100.0);
            S.toplam_net = altyapi::yuvarla2(double(net) / 100.0);

            QMap<QString, int> sira;  // voucher number -> index in fisler
            for (const pma::PosKaydi& k : u.kayitlar) {
                // The first record with a voucher number opens the voucher and supplies its date
                // and text; later ones only add to the count and the sums. The map holds an index
                // because a pointer into fisler could be left dangling when the list grows.
                auto it = sira.find(k.pos_fis_no);
                if (it == sira.end()) {
                    PosFisi f;
                    f.no = k.pos_fis_no;
                    f.tarih = k.pos_fis_tarihi;
                    f.aciklama = k.pos_fis_aciklama;
                    it = sira.insert(k.pos_fis_no, int(S.fisler.size()));
                    S.fisler.append(f);
                }
                PosFisi& f = S.fisler[*it];
                f.adet += 1;
                f.komisyon = altyapi::yuvarla2(f.komisyon + k.komisyon);
                f.net = altyapi::yuvarla2(f.net + k.hareket.tutar);
                // One row per record, in the engine's order, tied to its voucher by the number.
                S.dokum.append(PosHareketi{k.hareket.tarih, k.hareket.aciklama, k.komisyon, k.hareket.tutar,
                                           k.pos_fis_no, k.pos_evrak_no});
            }
            // Sorting has to wait until the loop is over, since the indexes in sira refer to the
            // unsorted positions. Being stable, it leaves vouchers of the same day in the order
            // they first appeared.
            std::stable_sort(S.fisler.begin(), S.fisler.end(),
                             [](const PosFisi& a, const PosFisi& b) { return a.tarih < b.tarih; });
            for (const pma::PosAtlanan& a : u.atlanan)
                S.atlananlar.append(AtlananPos{a.hareket.tarih, a.hareket.aciklama, a.hareket.tutar, a.sebep});

            banka_akis::_bildir(ilerleme, 85, QStringLiteral("Aktarım raporu yazılıyor…"));
            pma::rapor(firma, u, cikti);
            // pos_kayitli_ozet composes the report name from the same parts to find the file
            // again, so the two expressions must stay alike.
            S.rapor_yolu = QDir(QDir(u.dizin).filePath(fis_ortak::ALT_RAPOR))
                               .filePath(fis_ortak::cikti_adi(firma, pma::RAPOR_TABANI, QStringLiteral("md"), u.donem,
                                                              u.kunye.hesap_eki));
        },
        &gunluk, paket::AcikDosyaMetni{paket::AcikIslem::yazilamadi, paket::AcikDosya::cikti_dosyasi});
    (void)r;
    S.gunluk = gunluk;
    // Must precede the history entry and durum_metni, which both count these warnings.
    S.uyarilar = uyari_satirlari(gunluk);

    banka_akis::sablonu_yayinla(S, S.dizin, QStringLiteral("pos"), S.xlsx_yolu, S.hesap_kodu, S.donem, S.kural_yolu);

    const QString ozet = QStringLiteral("%1 fiş · %2 TL komisyon")
                             .arg(QString::number(S.fisler.size()), altyapi::para(S.toplam_komisyon));
    // Only the number of warnings is passed on here, not their texts.
    gecmis::yaz(S.dizin, gecmis::POS, S.donem, 0, int(S.uyarilar.size()), ozet, S.hesap_kodu);

    const QString durum = S.durum_metni();
    banka_akis::_bildir(ilerleme, 100, durum);
    return S;
}

// ---- Saved summary ---------------------------------------------------------------------------

std::shared_ptr<const PosSonucu> pos_kayitli_ozet(const QString& firma, const QString& kural_yolu) {
    // Null is returned when no output matches, when the workbook cannot be read, when it has no
    // voucher on the expense account, and on any exception. None of these is cached, so the next
    // call tries again.
    try {
        const QString dizin = firma::firma_dizini(firma);
        const QString istenen = mutlak(kural_yolu);
        std::optional<firma::Cikti> c;
        // The first match in the order of the output list wins. Without a rule path that is the
        // first POS output of the company.
        for (const firma::Cikti& x : firma::ciktilar(firma)) {
            if (x.tur != QLatin1String("pos")) continue;
            if (!kural_yolu.isEmpty() && mutlak(x.kural_yolu) != istenen) continue;
            c = x;
            break;
        }
        if (!c) return nullptr;

        // Taken before the files are read. If one of them changes during the reading, the entry is
        // stored with the older time and the next call rebuilds it.
        const Imza imza{mtime(c->yol), mtime(c->kural_yolu), mtime(gecmis::dosya_yolu(dizin))};
        const auto anahtar = std::make_pair(mutlak(dizin), mutlak(c->yol));
        Onbellek& o = _POS_KAYIT_ONBELLEK();
        {
            // Locked for the lookup only, so slow file reading does not hold up other threads. Two
            // threads may then build the same summary, and the later one replaces the entry.
            std::lock_guard<std::mutex> kilit(o.m);
            if (const auto it = o.kayitlar.find(anahtar); it != o.kayitlar.end() && it->second.first == imza)
                return it->second.second;
        }

        const Json kural = fis_ortak::json_oku(c->kural_yolu);
        auto S = std::make_shared<PosSonucu>();
        S->firma = firma;
        S->dizin = dizin;
        S->kayittan = true;
        S->kayit_gecmis = c->denetim.is_object() ? c->denetim : Json::object();
        S->banka = banka_metni(kural);
        // What the output record says takes precedence; the rule file only fills the gap.
        S->banka_adi = c->banka_adi.isEmpty() ? banka_adi_of(S->banka) : c->banka_adi;
        S->hesap_kodu = c->hesap.isEmpty() ? metin(fis_ortak::json_al(kural, "banka_hesabi"), "kod").trimmed() : c->hesap;
        // The names cross here: hesap_kodu of the output goes into hesap_eki, the part used in
        // file names, while S->hesap_kodu comes from hesap or from the rule.
        S->hesap_eki = c->hesap_kodu;
        S->kural_yolu = c->kural_yolu;
        S->donem = c->donem;
        S->xlsx_yolu = c->yol;
        S->gider_hesabi = hesap_cifti(kural, "gider");
        S->pos_hesabi = hesap_cifti(kural, "pos_girisleri");
        desen_al(*S, kural);
        const QString rapor =
            QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR))
                .filePath(fis_ortak::cikti_adi(firma, pma::RAPOR_TABANI, QStringLiteral("md"), c->donem, c->hesap_kodu));
        // Set only if the file exists, so an empty rapor_yolu means there is no report to open.
        if (QFileInfo(rapor).isFile()) S->rapor_yolu = rapor;

        const auto satirlar = fis_ortak::fis_kitabi_oku(c->yol, fis_ortak::FisSayfasi::Ilk);
        if (!satirlar) return nullptr;
        const QString gider = S->gider_hesabi.first;
        QMap<QString, int> sira;
        for (const fis_ortak::FisKitabiSatiri& s : *satirlar) {
            const QString no = s.fis_no.yazi().trimmed();
            if (no.isEmpty()) continue;
            // The commission is the debit on the expense account. Other lines of the same voucher
            // are skipped, or its count and sum would include them too.
            if (s.hesap_kodu.yazi().trimmed() != gider) continue;
            auto it = sira.find(no);
            if (it == sira.end()) {
                PosFisi f;
                f.no = no;
                f.tarih = gun_of(s.fis_tarihi);
                f.aciklama = s.fis_aciklama.yazi().trimmed();
                it = sira.insert(no, int(S->fisler.size()));
                S->fisler.append(f);
            }
            const double borc = altyapi::yuvarla2(fis_ortak::tutar_degeri(s.borc));
            PosFisi& f = S->fisler[*it];
            f.adet += 1;
            f.komisyon = altyapi::yuvarla2(f.komisyon + borc);
            // The net amount is not taken from the workbook, so it is left as nullopt, unlike the
            // rows of a fresh run.
            S->dokum.append(PosHareketi{gun_saat(gun_of(s.evrak_tarihi)), s.detay_aciklama.yazi().trimmed(), borc,
                                        std::nullopt, no, s.evrak_no.yazi().trimmed()});
        }
        if (S->fisler.isEmpty()) return nullptr;
        // ISO dates sort as text in calendar order, and an invalid date turns into an empty
        // string, which puts its voucher first.
        std::stable_sort(S->fisler.begin(), S->fisler.end(), [](const PosFisi& a, const PosFisi& b) {
            return a.tarih.toString(Qt::ISODate) < b.tarih.toString(Qt::ISODate);
        });
        qint64 kom = 0;
        for (const PosFisi& f : S->fisler) {
            S->kayit_sayisi += f.adet;
            kom += altyapi::kurus(f.komisyon);
        }
        S->toplam_komisyon = altyapi::yuvarla2(double(kom) / 100.0);
        // The count may be stored as a number or as text. A missing or non-numeric text gives 0,
        // and then no warning line is added.
        const Json& u = fis_ortak::json_al(S->kayit_gecmis, "uyari");
        const int uyari = u.is_number() ? u.get<int>() : metin(S->kayit_gecmis, "uyari").toInt();
        if (uyari > 0) S->uyarilar = {kayit_uyarisi(uyari)};

        std::shared_ptr<const PosSonucu> sonuc = S;
        // Locked again just for the store. Assigning through the key overwrites an outdated entry
        // of the same workbook, so old signatures do not pile up.
        std::lock_guard<std::mutex> kilit(o.m);
        o.kayitlar[anahtar] = {imza, sonuc};
        return sonuc;
    } catch (...) {
        firma::_yutulan_hata("POS özeti", std::current_exception());
        return nullptr;
    }
}

// The mutex is handed over along with the map and is not locked here.
int onbellek_dus(const QString& firma) {
    Onbellek& o = _POS_KAYIT_ONBELLEK();
    return firma_onbellegi::dus(o.m, o.kayitlar, firma);
}

namespace {
// The company store drops the saved summaries after its deletions and resets.
const bool _onbellek_tanitildi =
    (firma::akis_onbellegi_tanit(firma::AkisOnbellegi::pos, [](const QString& ad) { onbellek_dus(ad); }), true);
} // namespace

// ---- Pattern discovery -----------------------------------------------------------------------

std::pair<QString, QString> _banka_kimligi(const QString& dizin, const QString& hesap_kodu) {
    try {
        // An empty code selects the account marked as the main one; otherwise the code must match
        // exactly. The first hit is returned.
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(dizin))
            if (hesap_kodu.isEmpty() ? h.ana : h.kod == hesap_kodu) return {h.iban, h.banka};
    } catch (...) {
        firma::_yutulan_hata("banka kimliği", std::current_exception());
    }
    // No match and a failed read look the same to the caller: two empty strings.
    return {};
}

std::optional<Json> desen_kesfet(const QString& firma, const QString& hesap_kodu) {
    QString dizin;
    ba::HareketListesi hareketler;
    // Both searches below need the movements, so a statement that cannot be found or read ends the
    // discovery here.
    try {
        dizin = firma::firma_dizini(firma);
        hareketler = ba::ekstre_oku(ba::ekstre_bul(dizin, hesap_kodu));
    } catch (...) {
        firma::_yutulan_hata("POS deseni: ekstre", std::current_exception());
        return std::nullopt;
    }
    // Each search has its own try block, so an error in the analysis still leaves the library its
    // turn.
    try {
        // A result without a regex is of no use as a pattern and counts as not found.
        if (const auto d = pma::desen_bul(hareketler); d && d->is_object() && !metin(*d, "regex").isEmpty()) return d;
    } catch (...) {
        firma::_yutulan_hata("POS deseni", std::current_exception());
    }
    try {
        const auto [iban, banka] = _banka_kimligi(dizin, hesap_kodu);
        Json olcum = kutuphane::pos_deseni_dene(iban, banka, hareketler);
        // An empty object from the library means nothing fitted, and the caller then gets nullopt.
        if (olcum.is_object() && !olcum.empty()) return olcum;
    } catch (...) {
        firma::_yutulan_hata("POS deseni: kütüphane", std::current_exception());
    }
    return std::nullopt;
}

} // namespace cekirdek::pos_akis
