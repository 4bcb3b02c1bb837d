/*
 * Checks whether an account's balance in Velon, together with the voucher lines produced for a
 * period, arrives at the closing balance of its bank statement. `donem` fixes the period and the
 * statement's figures, `fis_hareketi` sums the produced voucher workbooks over that same period,
 * and `kontrol` joins the two with an opening balance passed in; `velon_muavinden` derives such a
 * balance from a Velon sub-ledger. The verdict is no stored field of `Sonuc`: its methods work it
 * out from the amounts. `kaydet` keeps one record per account code in a JSON store of the company,
 * which `oku_tumu` and `oku` read back. Sums run in whole kuruş, so no binary rounding error
 * builds up.
 */
#include "Cekirdek/banka/bakiye_kontrolu.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_hucre.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/fis_okuyucu.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace cekirdek::bakiye_kontrolu {

using altyapi::kurus;
using altyapi::para;
using altyapi::ss;
namespace ba = banka_aktarim;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.bakiye_kontrolu")); }

// ---- Sentences ------------------------------------------------------------------------------

const QString HAREKET_YOK = QStringLiteral("Ekstrede hareket okunamadı.");
const QString SECILI_BOS = QStringLiteral("Seçili dönemde ekstrede hiç hareket yok.");
const QString KAPSAM_DISI = QStringLiteral("Seçilen dönem ekstrenin kapsamı dışında — ekstre %1 ile %2 arasını kapsıyor.");
const QString GECERSIZ_AY = QStringLiteral("Geçersiz ay: %1 — ay YYYY-AA biçiminde yazılır (ör. 2026-04).");
const QString ACILIS_OKUNAMADI =
    QStringLiteral("Velon bakiyesi okunamadı — örnek yazım: 125.430,50 (alacak bakiyesi için eksi).");
// After "Tutar anlaşılamadı: …" for a typed balance that is no amount.
const QString ORNEK_YAZIM = QStringLiteral(" — örnek yazım: 125.430,50 (alacak bakiyesi için eksi).");
const QString ACILIS_YOK =
    QStringLiteral("Velon'daki dönem başı bakiyesi yok — 'Velon'dan Al' deyin ya da kutuya yazın.");
const QString FIS_OKUNAMADI = QStringLiteral("%1 okunamadı (açık ya da bozuk olabilir) — hesaba katılmadı.");
// The user's warning names only the file; this log line adds the reason, with paths masked.
const QString FIS_OKUNAMADI_GUNLUK = QStringLiteral("bakiye kontrolü: %1 okunamadı: %2");
const QString KENDI_FIS_YOK = QStringLiteral(
    "Bu hesabın bu dönem için üretilmiş fişi bulunamadı — önce 'Aktarımı Çalıştır' ile fişi üretin.");
const QString MUAVIN_BOS =
    QStringLiteral("Velon'da bu hesapta %1 – %2 arasında hiç kayıt yok — dönem başı bakiyesi 0 sayıldı.");
const QString MUAVIN_YANLIS_HESAP = QStringLiteral("Velon muavini %1 hesabına ait, beklenen %2 — yanlış hesap indirilmiş.");
const QString MUAVIN_TARIHSIZ = QStringLiteral("Velon muavininde %1 satırın tarihi okunamadı — hesaba katılmadı.");
const QString MUKERRER_UYARI = QStringLiteral(
    "Aynı virman iki fişte yazılı (%1): bu hesabın fişinde de karşı bankanın fişinde de var — ikisi de Velon'a "
    "yüklenirse iki kez kaydedilir. Bankalar listesinde 'Tümünü Çalıştır' deyin; program virmanı tek fişte bırakır.");
const QString KMH_UYARI = QStringLiteral(
    "Hesapta ek hesap (KMH) kullanımı var — ekstrenin eksi kısmı krediye (300) ait sayıldı, 102'nin olması gereken "
    "bakiyesi sıfırın altına inmez.");
const QString VELON_HAREKET_UYARI = QStringLiteral(
    "Velon'da bu dönem için zaten %1 TL hareket var, fişlerimiz %2 TL — fişlerin bir kısmı yüklenmiş ya da Velon'a "
    "başka kayıt girilmiş olabilir; MÜKERRER yüklemeye dikkat.");
const QString KAYIT_YAZILAMADI = QStringLiteral("bakiye kontrolü kaydı yazılamadı: %1");

// ---- Small helpers --------------------------------------------------------------------------

// Amounts are kept in whole kuruş while they are summed and compared; `tl` gives the money
// value (never a negative zero).
double tl(qint64 k) { return double(k) / 100.0; }
double yuvarla(double x) { return tl(kurus(x)); }
// The differences tested here are already whole kuruş, so the tolerance only has to absorb the
// error of the division by 100.
bool tutuyor_mu(double fark) { return std::abs(fark) < TOLERANS; }

QString gun_metni(const QDate& g) { return g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("?"); }
// The zero-padded form makes text order equal date order, which `donem` relies on when it sorts
// the months in a set.
QString ay_anahtari(const QDate& g) { return g.isValid() ? g.toString(QStringLiteral("yyyy-MM")) : QString(); }
QString simdi(const char* bicim) { return QDateTime::currentDateTime().toString(QString::fromLatin1(bicim)); }

QString metin(const Json& j) { return fis_ortak::json_metin(j); }

// The first day of the month of a key "YYYY-MM" (a one-digit month is accepted); none when
// the text is no such key.
std::optional<QDate> ay_basi(const QString& ay) {
    // The pattern checks only the shape: "2026-13" matches it and is refused by the month test
    // below, while "2026-4" gives 1 April 2026.
    static const QRegularExpression r(QStringLiteral(R"(^(\d{4})-(\d{1,2})$)"));
    const auto m = r.match(ay.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int yil = m.captured(1).toInt(), a = m.captured(2).toInt();
    if (a < 1 || a > 12) return std::nullopt;
    return QDate(yil, a, 1);
}

// `bas` must be a valid date; 2026-02-01 gives 2026-02-28, and leap years come out right through
// `daysInMonth`.
QDate ay_sonu(const QDate& bas) { return QDate(bas.year(), bas.month(), bas.daysInMonth()); }

// The day of a movement; invalid when it has none.
QDate gun(const ba::Hareket& h) { return h.tarih.isValid() ? h.tarih.date() : QDate(); }

// The day a cell holds: a date value, or text beginning dd.mm.yyyy, dd/mm/yyyy or yyyy-mm-dd.
QDate hucre_gunu(const altyapi::HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun();
    if (!h.metin_mi()) return {};
    // Ten characters cover each of the three formats, so a time after the date is dropped:
    // "2026-04-05 00:00" is read as 5 April.
    const QString m = h.metin().trimmed().left(10);
    for (const char* bicim : {"dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate g = QDate::fromString(m, QString::fromLatin1(bicim));
        if (g.isValid()) return g;
    }
    return {};
}

// The name without its ".xlsx".
QString govde(const QString& ad) {
    return ad.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? ad.chopped(5) : ad;
}

bool xlsx_mi(const QString& ad) { return ad.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive); }
// Excel puts a small "~$" file beside a workbook while it is open; it ends in .xlsx too but holds
// no voucher.
bool kilit_mi(const QString& ad) { return ad.startsWith(QStringLiteral("~$")); }

// A bank voucher of this account, told by its name as the engine gives it: an extra
// account's name ends with "__" and its code, the main account's holds no "__" at all.
bool kendi_dosyasi_mi(const QString& ad, const QString& ek) {
    const QString g = govde(ad);
    if (!g.contains(QStringLiteral("_banka_aktarim"))) return false;
    // With `ek` "02", "x_banka_aktarim_2026-04__02.xlsx" is the account's own; with an empty `ek`
    // the same name belongs to another account, because of its separator.
    if (!ek.isEmpty()) return g.endsWith(fis_ortak::HESAP_AYRACI + ek);
    return !g.contains(fis_ortak::HESAP_AYRACI);
}

// The files directly in the company's output folder, by name in code-point order.
QStringList rapor_dosyalari(const QString& firma) {
    const QDir d(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR));
    // A company without an output folder has no vouchers yet; callers get an empty list and no
    // error.
    if (!d.exists()) return {};
    QStringList adlar = d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The order affects results: when two files hold the same document line, `fis_hareketi` counts
    // it for the first file by name and drops it from the later one.
    std::sort(adlar.begin(), adlar.end());
    return adlar;
}

QString kayit_yolu(const QString& firma) {
    return QDir(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR)).filePath(DOSYA_ADI);
}

// ---- The empty sub-ledger test ---------------------------------------------------------------

// Whether any raw cell of the sub-ledger holds data: a non-zero number, a date, or a text that
// writes a day and an amount with a decimal comma (the heading's date range does not count).
// A file whose rows cannot be read holds data: an unreadable number is never taken for 0.
bool muavinde_veri_var(const QString& yol) {
    static const QRegularExpression tarih(QStringLiteral(R"(\d{1,2}[./-]\d{1,2}[./-]\d{4})"));
    // The lookahead refuses longer fractions: "1.250,50" matches, "1,255" does not.
    static const QRegularExpression tutar(QStringLiteral(R"(\d,\d{2}(?!\d))"));
    try {
        const auto satirlar = ba::_muavin_satirlari(yol).first;
        for (const altyapi::XlsxSatiri& satir : satirlar) {
            for (const auto& [sutun, h] : satir.dolu_hucreler()) {
                if (h.tarih_mi()) return true;
                // Zeros are no data, so a sheet that shows nothing but zero totals still counts as
                // empty.
                if (h.sayi_mi() && h.sayi() != 0) return true;
                if (!h.metin_mi()) continue;
                const QString m = h.metin();
                if (fis_ortak::N(m.trimmed()).startsWith(QStringLiteral("TARIH ARALIGI"))) continue;
                // Both must stand in the same cell; a lone date or a lone amount written as text
                // does not count.
                if (tarih.match(m).hasMatch() && tutar.match(m).hasMatch()) return true;
            }
        }
        return false;
    } catch (...) {
        return true;
    }
}

// ---- One voucher line counted for the account ------------------------------------------------

struct Satir {
    QString dosya;
    bool kendi = false;  // this account's own bank voucher
    // Overdraft voucher lines have both flags false: they count in the net but take no part in the
    // search for transfers written twice.
    bool banka = false;  // a bank voucher (not the overdraft voucher)
    QDate gun;
    // Positive when the bank account is debited, the same sign as a statement amount, so both can
    // be looked up under one (day, amount) key.
    qint64 tutar = 0;    // debit − credit in kuruş
};

using Kimlik = std::tuple<QString, QDate, qint64, qint64>;  // document number, day, debit, credit

} // namespace

// ---- Donem ------------------------------------------------------------------------------------

QString Donem::bas_ay() const { return ay_anahtari(bas); }
QString Donem::bit_ay() const { return ay_anahtari(bit); }
// The day whose closing balance is the opening balance of the period: 31.03.2026 for a period from
// 01.04.2026.
QDate Donem::onceki_gun() const { return bas.isValid() ? bas.addDays(-1) : QDate(); }

// ---- Sonuc ------------------------------------------------------------------------------------

double Sonuc::acilis_farki() const { return tl(kurus(velon_acilis) - kurus(donem.ekstre_acilis)); }
double Sonuc::hareket_farki() const { return tl(kurus(fis_net) - kurus(donem.ekstre_net)); }
double Sonuc::beklenen_kapanis() const { return tl(kurus(velon_acilis) + kurus(fis_net)); }
// As `donem` sets the statement's net to closing minus opening, this equals the opening difference
// plus the movement difference. Opening 500,00 too high and vouchers 200,00 short give 300,00.
double Sonuc::kapanis_farki() const { return tl(kurus(beklenen_kapanis()) - kurus(donem.ekstre_kapanis)); }

// Stays empty when Velon's own movement of the period is unknown, so that unknown is never shown
// as a closing balance without movement.
std::optional<double> Sonuc::velon_kapanis() const {
    if (!velon_donem_net) return std::nullopt;
    return tl(kurus(velon_acilis) + kurus(*velon_donem_net));
}

// When opening and closing both meet, the movement meets too; an opening and a movement difference
// that cancel each other out do not pass, because the opening is tested by itself.
bool Sonuc::tutuyor() const { return tutuyor_mu(acilis_farki()) && tutuyor_mu(kapanis_farki()); }
bool Sonuc::donem_tutuyor() const { return tutuyor_mu(hareket_farki()); }

QString Sonuc::durum() const {
    // The stricter verdict is tested first. A result that holds fully also holds for the period,
    // so the reverse order would never return TUTUYOR.
    if (tutuyor()) return TUTUYOR;
    if (donem_tutuyor()) return DONEM_TUTUYOR;
    return TUTMUYOR;
}

QString Sonuc::ozet() const {
    const Donem& d = donem;
    // The period's own vouchers are right here and only the opening differs, so the text names
    // earlier periods as the place to look.
    if (donem_tutuyor() && !tutuyor()) {
        return QStringLiteral(
                   "BU DÖNEMİN FİŞLERİ TUTUYOR — fişlerimiz %1 TL = ekstrenin %2 – %3 hareketi. Yalnız açılış farklı: "
                   "Velon'daki %4 bakiyesi %5 TL, ekstre %6 TL (fark %7 TL). Önceki dönemler Velon'a toplu/farklı "
                   "işlendiyse bu fark beklenir; bu dönemin fişlerini etkilemez.")
            .arg(para(fis_net), gun_metni(d.bas), gun_metni(d.bit), gun_metni(d.onceki_gun()), para(velon_acilis),
                 para(d.ekstre_acilis), para(acilis_farki()));
    }
    if (tutuyor()) {
        return QStringLiteral("TUTUYOR — Velon %1 bakiyesi %2 TL + fişlerimiz %3 TL = %4 TL, ekstrenin %5 bakiyesiyle "
                              "birebir aynı.")
            .arg(gun_metni(d.onceki_gun()), para(velon_acilis), para(fis_net), para(beklenen_kapanis()),
                 gun_metni(d.bit));
    }
    QStringList parcalar;
    if (tutuyor_mu(acilis_farki()))
        parcalar << QStringLiteral("açılış tutuyor (Velon %1 = ekstre)").arg(gun_metni(d.onceki_gun()));
    else
        parcalar << QStringLiteral("AÇILIŞ TUTMUYOR: Velon'daki %1 bakiyesi ekstreden %2 TL farklı — önceki dönemlerde "
                                   "Velon'da eksik/fazla kayıt var")
                        .arg(gun_metni(d.onceki_gun()), para(acilis_farki()));
    // Added without a test: both cases in which the movement meets have returned above, so at this
    // point it surely differs. The opening, by contrast, may hold or not.
    QString hareket = QStringLiteral("DÖNEM HAREKETİ TUTMUYOR: fişlerimiz ekstreden %1 TL farklı — bu dönemin fişlerinde "
                                     "eksik var (karşı bankanın fişi üretilmemiş ya da fiş elle değiştirilmiş olabilir)")
                          .arg(para(hareket_farki()));
    if (!mukerrer.isEmpty()) {
        qint64 toplam = 0;
        for (const Mukerrer& m : mukerrer) toplam += kurus(m.tutar);
        hareket += QStringLiteral(" — %1 virman İKİ fişte yazılı (%2 TL)").arg(QString::number(mukerrer.size()), para(tl(toplam)));
    }
    parcalar << hareket;
    return QStringLiteral("TUTMUYOR — %1 sonu beklenen %2 TL, ekstre %3 TL (fark %4 TL). ")
               .arg(gun_metni(d.bit), para(beklenen_kapanis()), para(d.ekstre_kapanis), para(kapanis_farki())) +
           parcalar.join(QStringLiteral(" · "));
}

// ---- Interfaces -------------------------------------------------------------------------------

QString ay_adi(const QString& ay) { return ay_kapanisi::ay_etiketi(ay); }

// Chosen months give a period of whole calendar months; without them the date settings of the rule
// file apply and the period runs from the first to the last dated movement that remains. The
// balances are then taken from the whole statement. The method relies on the movements being in
// date order, since "first" and "last" mean list position.
Donem donem(const QString& firma, const QString& kural_yolu, const QString& bas_ay, const QString& bit_ay) {
    const QString dizin = firma::firma_dizini(firma);
    const Json kural = paket::motor_cagir([&] { return ba::kurallari_yukle(dizin, kural_yolu); });
    Donem d;
    const Json& hesap = fis_ortak::json_al(kural, "banka_hesabi");
    d.hesap_kodu = metin(fis_ortak::json_al(hesap, "kod")).trimmed();
    d.hesap_adi = metin(fis_ortak::json_al(hesap, "ad")).trimmed();
    d.ek = paket::motor_cagir([&] { return ba::cikti_hesap_eki(kural); });
    const QString yol = paket::motor_cagir([&] { return ba::ekstre_bul(dizin, d.hesap_kodu); });
    const ba::HareketListesi H = paket::motor_cagir([&] { return ba::ekstre_oku(yol); });
    if (H.isEmpty()) throw DegerHatasi(HAREKET_YOK);

    // The set sorts the month keys and drops repeats, so `aylar.first()` is the oldest month and
    // `aylar.last()` the newest. The defaults below, the out-of-range message and `fis_aylari` use
    // this list.
    std::set<QString> aylar;
    for (const ba::Hareket& h : H)
        if (gun(h).isValid()) aylar.insert(ay_anahtari(gun(h)));
    d.aylar = QStringList(aylar.begin(), aylar.end());

    // One of the two months is enough; the other comes from the statement. With only "2026-04" as
    // the start and a statement running into June, the period is 01.04.2026 to 30.06.2026.
    const bool aylar_verildi = !bas_ay.trimmed().isEmpty() || !bit_ay.trimmed().isEmpty();
    if (aylar_verildi) {
        if (d.aylar.isEmpty()) throw DegerHatasi(HAREKET_YOK);
        auto ay_oku = [&](const QString& ay, const QString& yerine) {
            const QString a = ay.trimmed().isEmpty() ? yerine : ay.trimmed();
            const auto g = ay_basi(a);
            if (!g) throw DegerHatasi(GECERSIZ_AY.arg(a));
            return *g;
        };
        QDate ilk = ay_oku(bas_ay, d.aylar.first());
        QDate son = ay_oku(bit_ay, d.aylar.last());
        // Months given in reverse order are swapped, not refused. This must come before `ay_sonu`,
        // while both dates are still first days of a month.
        if (son < ilk) std::swap(ilk, son);
        d.bas = ilk;
        d.bit = ay_sonu(son);
        d.secili = true;
    } else {
        const auto [kalan, dusen] =
            paket::motor_cagir([&] { return ba::tarih_araligi_uygula(H, fis_ortak::json_al(kural, "ayarlar")); });
        for (const ba::Hareket& h : kalan) {
            const QDate g = gun(h);
            if (!g.isValid()) continue;
            // Only the first dated movement sets the start, while each one moves the end forward.
            if (!d.bas.isValid()) d.bas = g;
            d.bit = g;
        }
        if (!d.bas.isValid()) throw DegerHatasi(SECILI_BOS);
        // Without chosen months, the period counts as selected only when the rule's date range
        // really dropped a movement.
        d.secili = dusen > 0;
    }

    // Points into `H`, which must stay unchanged while these pointers are in use. The walk goes
    // over `H` and not over the filtered list, because the last movement before the period carries
    // the opening balance.
    const ba::Hareket* onceki = nullptr;
    QList<const ba::Hareket*> icinde;
    for (const ba::Hareket& h : H) {
        const QDate g = gun(h);
        if (!g.isValid()) continue;
        if (g < d.bas) onceki = &h;
        else if (g <= d.bit) icinde << &h;
    }
    // Nothing in the period and nothing before it: there is no balance to start from, so the
    // message names the months the statement covers.
    if (!onceki && icinde.isEmpty()) {
        if (d.aylar.isEmpty()) throw DegerHatasi(HAREKET_YOK);
        throw DegerHatasi(KAPSAM_DISI.arg(ay_adi(d.aylar.first()), ay_adi(d.aylar.last())));
    }
    // With an earlier movement, its balance is the opening. Otherwise the first movement is
    // undone: a balance of 1.250,00 after an amount of +250,00 gives an opening of 1.000,00.
    qint64 acilis = onceki ? kurus(onceki->bakiye) : kurus(icinde.first()->bakiye) - kurus(icinde.first()->tutar);
    // A period without movement closes where it opened, so its net is 0.
    qint64 kapanis = icinde.isEmpty() ? acilis : kurus(icinde.last()->bakiye);
    d.kmh = ba::kmh_kullanildi(H);
    // The negative part belongs to the credit account, so both ends are cut at zero before the net
    // is taken. From −300,00 to 200,00 the net is 200,00, not 500,00. The test looks at the whole
    // statement, not only at the period.
    if (d.kmh) {
        acilis = std::max<qint64>(acilis, 0);
        kapanis = std::max<qint64>(kapanis, 0);
    }
    d.ekstre_acilis = tl(acilis);
    d.ekstre_kapanis = tl(kapanis);
    // Taken from the two balances and not from a sum of movements; the difference methods of
    // `Sonuc` need opening plus net to equal closing.
    d.ekstre_net = tl(kapanis - acilis);
    d.hareket = int(icinde.size());
    // How often the statement itself shows each day and amount. `fis_hareketi` uses it to tell two
    // genuine equal transfers from one written twice.
    for (const ba::Hareket* h : icinde) ++d.sayac[{gun(*h), kurus(h->tutar)}];
    return d;
}

std::optional<std::pair<QString, QString>> fis_aylari(const QString& firma, const Donem& d) {
    // Reads month and day labels alike and keeps only the months:
    // "_banka_aktarim_2026-04-01_2026-06-05__02" gives 2026-04 and 2026-06, and a single "2026-04"
    // serves as start and end. The label must be followed by "__" or the end of the name.
    static const QRegularExpression desen(
        QStringLiteral(R"(_banka_aktarim_(\d{4}-\d{2})(?:-\d{2})?(?:_(\d{4}-\d{2})(?:-\d{2})?)?(?:__|$))"));
    const QString rapor = QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR);
    std::optional<std::pair<QString, QString>> en_yeni;
    QDateTime en_yeni_zaman;
    for (const QString& ad : rapor_dosyalari(firma)) {
        if (kilit_mi(ad) || !xlsx_mi(ad) || !ad.contains(QStringLiteral("_banka_aktarim_"))) continue;
        if (!kendi_dosyasi_mi(ad, d.ek)) continue;
        const auto m = desen.match(govde(ad));
        if (!m.hasMatch()) continue;
        const QString ilk = m.captured(1);
        const QString son = m.captured(2).isEmpty() ? ilk : m.captured(2);
        // A voucher whose first or last month is not in the current statement is passed over,
        // since that period could not be checked against it.
        if (!d.aylar.contains(ilk) || !d.aylar.contains(son)) continue;
        const QDateTime zaman = QFileInfo(QDir(rapor).filePath(ad)).lastModified();
        // The most recently written file wins; with equal times the first by name stays.
        if (!en_yeni || zaman > en_yeni_zaman) {
            en_yeni = std::pair{ilk, son};
            en_yeni_zaman = zaman;
        }
    }
    return en_yeni;
}

std::pair<QString, QString> muavin_araligi(const Donem& d) {
    // Begins on 1 January of the start year, not at the period's start, because `velon_muavinden`
    // builds the opening balance from the rows before the period. A period from April to June 2026
    // asks for 01/01/2026 to 30/06/2026.
    return {QStringLiteral("01/01/") + QString::number(d.bas.year()), d.bit.toString(QStringLiteral("dd/MM/yyyy"))};
}

// Adds up debit minus credit of the lines carrying this account's code in all bank and overdraft
// vouchers of the company, not only in the account's own, because a transfer between two banks may
// be written in the other bank's voucher alone. An unreadable file becomes a warning and the sum
// goes on without it.
FisHareketi fis_hareketi(const QString& firma, const Donem& d) {
    const QString rapor = QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR);
    FisHareketi F;
    QList<Satir> satirlar;
    // Declared outside the file loop, so that a document line is recognised again in a later file.
    std::set<Kimlik> gorulen;
    qint64 toplam = 0;
    // Set by counted lines, not by the file's existence: an own voucher without a line in the
    // period still leads to the warning below.
    bool kendi_satir = false;
    for (const QString& ad : rapor_dosyalari(firma)) {
        if (kilit_mi(ad) || !xlsx_mi(ad)) continue;
        const bool banka = ad.contains(QStringLiteral("_banka_aktarim"));
        if (!banka && !ad.contains(QStringLiteral("_kmh_aktarim"))) continue;
        const QString yol = QDir(rapor).filePath(ad);
        QList<fis_ortak::FisKitabiSatiri> okunan;
        QString hata;
        bool okundu = false;
        try {
            auto s = fis_ortak::fis_kitabi_oku(yol, fis_ortak::FisSayfasi::Ilk);
            okundu = bool(s);
            if (okundu) okunan = std::move(*s);
            else hata = s.hata().cumle() + (s.hata().ayrinti.isEmpty() ? QString() : u' ' + s.hata().ayrinti);
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        } catch (...) {
            hata = QStringLiteral("bilinmeyen hata");
        }
        if (!okundu) {
            F.uyarilar << FIS_OKUNAMADI.arg(ad);
            log_().warning(FIS_OKUNAMADI_GUNLUK.arg(ad, gunluk::yol_maskele(hata)));
            continue;
        }
        // A sheet narrower than the credit column holds no voucher line.
        int genislik = 0;
        for (const auto& s : okunan) genislik = std::max(genislik, s.hucre_sayisi);
        if (genislik < 9) continue;

        const bool kendi = kendi_dosyasi_mi(ad, d.ek);
        qint64 net = 0;
        int adet = 0;
        for (const fis_ortak::FisKitabiSatiri& s : okunan) {
            if (s.hesap_kodu.yazi().trimmed() != d.hesap_kodu) continue;
            // The document date comes first and the voucher date only stands in for it. The day
            // decides whether the line is in the period and is later compared with the statement's
            // day.
            QDate g = hucre_gunu(s.evrak_tarihi);
            if (!g.isValid()) g = hucre_gunu(s.fis_tarihi);
            if (!g.isValid() || g < d.bas || g > d.bit) continue;
            const qint64 borc = kurus(fis_ortak::tutar_degeri(s.borc));
            const qint64 alacak = kurus(fis_ortak::tutar_degeri(s.alacak));
            const QString evrak = s.evrak_no.yazi().trimmed();
            // The same movement written into two files (an older day-range production beside
            // the month's) counts once; lines without a document number cannot be told apart.
            if (!evrak.isEmpty() && !gorulen.insert(Kimlik{evrak, g, borc, alacak}).second) continue;
            net += borc - alacak;
            ++adet;
            satirlar.append(Satir{ad, kendi, banka, g, borc - alacak});
        }
        // Files without a counted line are not listed as sources, so the list shows only where the
        // net came from.
        if (adet > 0) {
            F.kaynaklar.append(FisKaynagi{ad, tl(net), adet});
            toplam += net;
            if (kendi) kendi_satir = true;
        }
    }
    if (!kendi_satir) F.uyarilar << KENDI_FIS_YOK;

    // A transfer booked in this account's voucher and again in the other bank's voucher
    // shows once on the statement: what both vouchers hold beyond the statement's own count
    // of that day and amount is written twice.
    std::map<GunTutar, int> kendi_sayi, diger_sayi;
    // Counts lines by day and amount, separately for the account's own voucher and for the
    // vouchers of other banks.
    for (const Satir& s : satirlar) {
        if (s.kendi) ++kendi_sayi[{s.gun, s.tutar}];
        else if (s.banka) ++diger_sayi[{s.gun, s.tutar}];
    }
    std::map<GunTutar, int> fazla;
    for (const auto& [anahtar, adet] : kendi_sayi) {
        const auto o = diger_sayi.find(anahtar);
        if (o == diger_sayi.end()) continue;
        const auto e = d.sayac.find(anahtar);
        // One line in each voucher and one on the statement give 1 + 1 − 1 = 1 too many. If the
        // statement shows two such movements the result is 0 and nothing is reported.
        fazla[anahtar] = adet + o->second - (e == d.sayac.end() ? 0 : e->second);
    }
    // Names the other bank's lines as the repeated ones and counts the surplus down, so that no
    // more lines are listed than are in excess.
    for (const Satir& s : satirlar) {
        if (s.kendi || !s.banka) continue;
        const auto f = fazla.find({s.gun, s.tutar});
        if (f == fazla.end() || f->second <= 0) continue;
        F.mukerrer.append(Mukerrer{s.gun, tl(s.tutar), s.dosya});
        --f->second;
    }
    // Repeated transfers are reported but not taken out of the sum, so they show up as a movement
    // difference.
    F.net = tl(toplam);
    return F;
}

VelonMuavini velon_muavinden(const QString& yol, const Donem& d) {
    VelonMuavini V;
    ba::Muavin m;
    try {
        m = ba::muavin_oku(yol);
    } catch (const altyapi::MotorDurdu& e) {
        if (e.cumle().contains(QStringLiteral("hareket satırı okunamadı")) || !muavinde_veri_var(yol)) {
            V.uyarilar << MUAVIN_BOS.arg(QStringLiteral("01.01.") + QString::number(d.bas.year()), gun_metni(d.bit));
            return V;
        }
        QString t = e.cumle();
        // Removes the six characters of the engine's prefix, so that the refusal shows the bare
        // sentence.
        if (t.startsWith(QStringLiteral("HATA: "))) t = t.mid(6);
        throw DegerHatasi(t.trimmed());
    }
    // Compared only when both codes are known; a sub-ledger that names no account is accepted
    // without this test.
    if (!m.hesap.isEmpty() && !d.hesap_kodu.isEmpty() && m.hesap != d.hesap_kodu)
        throw DegerHatasi(MUAVIN_YANLIS_HESAP.arg(m.hesap, d.hesap_kodu));
    if (!m.sayfa_bilgisi.isEmpty()) V.uyarilar << QStringLiteral("Muavin: ") + m.sayfa_bilgisi;

    // Starts from the carried-forward amounts, debit minus credit, so a credit balance is
    // negative.
    qint64 acilis = kurus(m.devir_borc) - kurus(m.devir_alacak);
    qint64 net = 0;
    int tarihsiz = 0;
    for (const ba::MuavinSatiri& r : m.satirlar) {
        const std::optional<QDate> g = r.tarih ? r.tarih : r.gun;
        // A row without a day can be placed neither before nor inside the period. It is left out
        // of both sums and counted for the warning.
        if (!g || !g->isValid()) {
            ++tarihsiz;
            continue;
        }
        const qint64 tutar = kurus(r.borc) - kurus(r.alacak);
        const QString tip = r.tip.trimmed();
        // An opening voucher is known by its type text or, when the type is empty, by the date 1
        // January.
        const bool acilis_fisi = fis_ortak::N(tip).startsWith(QStringLiteral("ACILIS")) ||
                                 (tip.isEmpty() && g->month() == 1 && g->day() == 1);
        // Matters when the period begins on 1 January: an opening voucher of that day belongs to
        // the opening balance, an ordinary row of the same day to the movement. Counting the
        // voucher as movement would shift its whole amount from one to the other. Rows after the
        // period's end enter neither sum.
        if (*g < d.bas || (acilis_fisi && *g <= d.bas)) acilis += tutar;
        else if (*g <= d.bit) net += tutar;
    }
    if (tarihsiz > 0) V.uyarilar << MUAVIN_TARIHSIZ.arg(tarihsiz);
    V.acilis = tl(acilis);
    V.donem_net = tl(net);
    return V;
}

// Settles the opening balance first, so a missing or mistyped amount is refused before the
// statement and the vouchers are read. Refusals leave as exceptions, while findings that still
// allow a verdict are collected as warnings in the result.
Sonuc kontrol(const QString& firma, const QString& kural_yolu, const AcilisGirdisi& velon_acilis, const QString& kaynak,
              std::optional<double> velon_donem_net, const QString& velon_tarih, const QString& bas_ay,
              const QString& bit_ay) {
    double acilis = 0;
    if (std::holds_alternative<std::monostate>(velon_acilis)) throw DegerHatasi(ACILIS_YOK);
    if (const QString* yazilan = std::get_if<QString>(&velon_acilis)) {
        // Typed by a person: read strictly, so that a slip is refused and never checked as
        // another balance.
        if (yazilan->trimmed().isEmpty()) throw DegerHatasi(ACILIS_OKUNAMADI);
        const auto v = altyapi::yazilan_tutar(*yazilan);
        if (!v) throw DegerHatasi(altyapi::tutar_anlasilamadi(*yazilan) + ORNEK_YAZIM);
        acilis = *v;
    } else {
        acilis = std::get<double>(velon_acilis);
    }
    // Covers the number passed directly as well: infinity and NaN have no kuruş value and would
    // spoil each later difference.
    if (!std::isfinite(acilis)) throw DegerHatasi(ACILIS_OKUNAMADI);

    const Donem d = donem(firma, kural_yolu, bas_ay, bit_ay);
    const FisHareketi F = fis_hareketi(firma, d);

    Sonuc S;
    S.donem = d;
    S.velon_acilis = yuvarla(acilis);
    S.kaynak = kaynak;
    S.velon_tarih = velon_tarih.isEmpty() ? simdi("dd.MM.yyyy HH:mm") : velon_tarih;
    S.fis_net = F.net;
    S.fis_kaynaklari = F.kaynaklar;
    // A non-finite value is treated as unknown, so neither a Velon closing balance nor the upload
    // warning is built on it.
    if (velon_donem_net && std::isfinite(*velon_donem_net)) S.velon_donem_net = yuvarla(*velon_donem_net);
    S.mukerrer = F.mukerrer;
    S.uyarilar = F.uyarilar;

    if (!S.mukerrer.isEmpty()) {
        QStringList ilkler;
        // The sentence names at most five transfers and marks the rest with "…"; the full list
        // stays in `mukerrer`.
        for (const Mukerrer& m : S.mukerrer.mid(0, 5))
            ilkler << gun_metni(m.gun) + u' ' + para(m.tutar) + QStringLiteral(" TL");
        QString liste = ilkler.join(QStringLiteral(", "));
        if (S.mukerrer.size() > 5) liste += QStringLiteral(" …");
        // Put before the warnings about files, so that the risk of a double booking is read first.
        S.uyarilar.prepend(MUKERRER_UYARI.arg(liste));
    }
    if (d.kmh) S.uyarilar << KMH_UYARI;
    // Velon's movement is unremarkable when it is zero (nothing uploaded yet) or equals the
    // vouchers (all uploaded). With vouchers of 900,00, a Velon movement of 400,00 gives the
    // warning; 0,00 or 900,00 does not.
    if (S.velon_donem_net && !tutuyor_mu(*S.velon_donem_net) &&
        !tutuyor_mu(tl(kurus(*S.velon_donem_net) - kurus(S.fis_net))))
        S.uyarilar << VELON_HAREKET_UYARI.arg(para(*S.velon_donem_net), para(S.fis_net));
    return S;
}

// Returns false on any failure instead of raising, so a finished check is not lost because its
// record could not be written.
bool kaydet(const QString& firma, const Sonuc& S) {
    try {
        const QString yol = kayit_yolu(firma);
        // Taken before the read and held until the write is done. Otherwise two savers could start
        // from the same content and the second would erase the first one's record.
        KayitKilidi kilit(yol);
        sema::Durum durum = sema::Durum::yok;
        Json veri = sema::oku(yol, SEMA, {}, Json::object(), &durum);
        if (durum == sema::Durum::okunamadi) {
            // Replacing the store from an empty read would drop every other account's record.
            log_().warning(KAYIT_YAZILAMADI.arg(QStringLiteral("kayıt dosyası şu an okunamıyor: ") +
                                                gunluk::yol_maskele(yol)));
            return false;
        }
        // A store or a `kayitlar` entry of the wrong type is replaced by an empty object, because
        // the assignments by key below need one.
        if (!veri.is_object()) veri = Json::object();
        Json kayitlar = fis_ortak::json_al(veri, "kayitlar");
        if (!kayitlar.is_object()) kayitlar = Json::object();

        const Donem& d = S.donem;
        Json k = Json::object();
        k["bas"] = ss(d.bas.toString(Qt::ISODate));
        k["bit"] = ss(d.bit.toString(Qt::ISODate));
        k["velon_acilis"] = S.velon_acilis;
        k["kaynak"] = ss(S.kaynak);
        k["velon_tarih"] = ss(S.velon_tarih);
        // Null keeps "not known" apart from a real movement of 0.
        k["velon_donem_net"] = S.velon_donem_net ? Json(*S.velon_donem_net) : Json(nullptr);
        k["fis_net"] = S.fis_net;
        k["ekstre_acilis"] = d.ekstre_acilis;
        k["ekstre_kapanis"] = d.ekstre_kapanis;
        // The verdicts and the summary are stored ready-made, as they stood at the moment of
        // saving; a reader need not rebuild a `Sonuc`.
        k["tutuyor"] = S.tutuyor();
        k["donem_tutuyor"] = S.donem_tutuyor();
        k["ozet"] = ss(S.ozet());
        k["zaman"] = ss(simdi("yyyy-MM-dd HH:mm"));
        // Replaces the earlier record of this account code and leaves those of the other accounts
        // as they were read.
        kayitlar[ss(d.hesap_kodu)] = std::move(k);
        veri["kayitlar"] = std::move(kayitlar);
        return sema::yaz(yol, veri, SEMA);
    } catch (const std::exception& e) {
        // The engine's exception carries its own sentence for the user; other exceptions have only
        // `what()`.
        const auto* c = dynamic_cast<const altyapi::MotorDurdu*>(&e);
        log_().error(KAYIT_YAZILAMADI.arg(c ? c->cumle() : QString::fromUtf8(e.what())));
    } catch (...) {
        log_().error(KAYIT_YAZILAMADI.arg(QStringLiteral("bilinmeyen hata")));
    }
    return false;
}

// An unreadable store and a store without records both come back as an empty object; only the log
// tells them apart when reading raised an error.
Json oku_tumu(const QString& firma) {
    try {
        const Json veri = sema::oku(kayit_yolu(firma), SEMA);
        const Json& kayitlar = fis_ortak::json_al(veri, "kayitlar");
        if (kayitlar.is_object()) return kayitlar;
    } catch (const std::exception& e) {
        const auto* c = dynamic_cast<const altyapi::MotorDurdu*>(&e);
        log_().warning(QStringLiteral("bakiye kontrolü kayıtları okunamadı: %1").arg(c ? c->cumle() : QString::fromUtf8(e.what())));
    }
    return Json::object();
}

Json oku(const QString& firma, const QString& hesap_kodu) {
    // Must stay a named local, because `k` below refers into it until the copy is returned.
    const Json tumu = oku_tumu(firma);
    const Json& k = fis_ortak::json_al(tumu, ss(hesap_kodu).c_str());
    // An account that was never checked gives an empty object, so callers can look up keys without
    // testing for null first.
    return k.is_object() ? k : Json::object();
}

} // namespace cekirdek::bakiye_kontrolu
