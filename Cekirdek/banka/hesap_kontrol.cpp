/*
 * Finds the days on which a cash account's ledger runs into a credit balance and writes the
 * voucher that lifts it back. `kasa_analiz` reduces the ledger to an opening balance and one net
 * amount per day; `duzeltmeleri_kur` walks these and derives the corrections, and a manual change
 * goes through it again. The analysis is stored as JSON together with its daily nets and manual
 * amounts, so it can still be changed after a reload. `fis_uret` checks the counter-account, turns
 * the corrections into debit and credit pairs and replaces the output file in one step.
 * `gecmise_al` archives the vouchers and then clears the stored analysis. Sums run in whole kuruş
 * as integers and become lira only at the edges.
 */
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace cekirdek::hesap_kontrol {

using altyapi::kurus;
using altyapi::para;
using altyapi::ss;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.hesap_kontrol")); }

// ---- Sentences ------------------------------------------------------------------------------

const QString ARALIK_SECIN = QStringLiteral("Tarih aralığını seçin.");
const QString ARALIK_TERS = QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz.");
const QString ARALIK_YIL = QStringLiteral("Velon dönemi yıllıktır — başlangıç ve bitiş aynı yılda olmalı (%d ≠ %d).");
const QString KAYIT_YOK = QStringLiteral("Velon'da bu kasa hesabında %d yılında hiç kayıt yok.");
// The first value is the account found in the ledger, the second the one expected.
const QString YANLIS_HESAP = QStringLiteral("İndirilen muavin %s hesabına ait, beklenen %s — yanlış hesap.");
const QString TARIHSIZ = QStringLiteral("Muavinde %d satırın tarihi okunamadı — hesaba katılmadı.");
const QString EKSI_TUTAR = QStringLiteral("Düzeltme tutarı eksi olamaz.");
const QString GUNLUK_YOK = QStringLiteral(
    "Bu kayıtlı analizde günlük tutarlar yok — tutarları değiştirmek için muavini yeniden alın.");
const QString OZET_TEMIZ = QStringLiteral("Kasa %s – %s arasında hiç ALACAK bakiyesi vermedi (en düşük gün sonu %s TL).");
// The last value is either the `OZET_ELLE` part or empty, so the full stop before it ends the
// sentence in both cases.
const QString OZET_TERS = QStringLiteral("Kasa %d günde ALACAK bakiyesi verdi — en derin %s TL (%s). Düzeltme toplamı %s TL%s.");
const QString OZET_ELLE = QStringLiteral(" · %d gün elle değiştirildi");
// Takes four values in this order: the prefix for an open counter-account (or empty), the number
// of days, the limit and the list of days. The doubled percent sign is for `bicimle`, which prints
// "%%10" as "%10".
const QString SINIR_UYARISI = QStringLiteral(
    "%s%d gün günlük %s TL ortak–kasa nakit sınırını AŞIYOR — %s. VUK 575 Sıra No'lu Tebliğ: bu tutarlar banka/PTT "
    "üzerinden olmalı, aşan kısmın %%10'u özel usulsüzlük cezası. Tutarı günlere BÖLMEK de yasaktır (parçalı işlem); o "
    "günler için karşı hesabı banka (102) seçmeyi ya da kaydı gözden geçirmeyi değerlendirin.");
const QString SINIR_ONEKI = QStringLiteral("Karşı hesap ortak (131/331) olacaksa: ");
const QString KARSI_BOS = QStringLiteral("Karşı hesap seçilmedi.");
const QString KARSI_KASA = QStringLiteral("Karşı hesap bir kasa hesabı olamaz.");
const QString PLAN_YOK = QStringLiteral("Hesap planı okunamadı — önce hesap planını yükleyin.");
const QString PLANDA_YOK = QStringLiteral("%s hesap planında YOK.");
const QString BASLIK = QStringLiteral("%s BAŞLIK hesap (altında kırılım var) — yaprak seçin.");
const QString TDHP = QStringLiteral("TDHP: %s hesabına fişten doğrudan yazılamaz.");
const QString VARSAYILAN_DETAY = QStringLiteral("KASA AÇIĞI KAPATMA");
const QString DUZELTME_YOK = QStringLiteral("Kasa alacak bakiyesi vermedi — düzeltme fişine gerek yok.");
const QString FIS_COK = QStringLiteral("%d fiş çıkıyor — Velon bir dosyada en çok %d fiş alır; tarih aralığını daraltın.");
const QString CIKTI_ACIK = QStringLiteral("Çıktı dosyası başka bir programda açık (Excel?): %s — kapatıp tekrar deneyin.");
const QString CIKTI_YAZILAMADI = QStringLiteral("Çıktı dosyası yazılamadı (%s): %s");
const QString FIS_ACIKLAMA = QStringLiteral("%s KASA DÜZELTME");
const QString SON_ISLEM_OZETI = QStringLiteral("%d düzeltme · %s TL · %s → %s");
const QString URETILDI = QStringLiteral("Hesap kontrolü: kasa düzeltme fişi üretildi — %d düzeltme, %d fiş");
const QString ARSIV_YOK =
    QStringLiteral("Geçmişe alınacak kasa fişi yok — önce 'Fişleri Oluştur' ile fişi üretin.");

// ---- Small helpers --------------------------------------------------------------------------

// Fills a format string of this module: "%s" and "%d" take the next value, "%%" prints one
// percent sign. Each value is put in once, so a value holding "%" or "%1" stays as it is.
QString bicimle(const QString& kalip, const QStringList& degerler) {
    // The values are used strictly in order, whatever the letter: "%s%d gün" with an empty text
    // and "3" gives "3 gün".
    QString s;
    s.reserve(kalip.size() + 64);
    qsizetype sira = 0;
    for (qsizetype i = 0; i < kalip.size(); ++i) {
        const QChar c = kalip.at(i);
        if (c == u'%' && i + 1 < kalip.size()) {
            const QChar n = kalip.at(i + 1);
            if (n == u'%') {
                s += u'%';
                ++i;
                continue;
            }
            if (n == u's' || n == u'd') {
                // A missing value prints nothing instead of reading past the list; surplus values
                // are ignored.
                s += sira < degerler.size() ? degerler.at(sira) : QString();
                ++sira;
                ++i;
                continue;
            }
        }
        // A percent sign before any other character, or at the very end, is copied as it stands.
        s += c;
    }
    return s;
}
QString sayi(qsizetype n) { return QString::number(n); }

// Kuruş to lira: 12345 becomes 123.45.
double tl(qint64 k) { return double(k) / 100.0; }
// Goes through whole kuruş and back, so the result is the double nearest to an amount with two
// decimals.
double yuvarla(double x) { return tl(kurus(x)); }
bool tolerans_ustu(double x) { return x > TOLERANS; }

QString gun_metni(const std::optional<QDate>& g) {
    return g && g->isValid() ? g->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—");
}
// Besides the stored dates, this text is the key of a day in `elle`, so both places must keep the
// same format.
QString iso(const QDate& g) { return g.isValid() ? g.toString(Qt::ISODate) : QString(); }
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString ayar_yolu(const QString& firma) {
    return QDir(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_KURAL)).filePath(AYAR_DOSYASI);
}
// The analysis lies in the same subfolder as the vouchers that `cikti_yolu` names.
QString sonuc_yolu(const QString& firma) {
    return QDir(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR)).filePath(SONUC_DOSYASI);
}

// The dot is part of the test, so a longer code that merely begins with the same digits is not a
// cash account.
bool kasa_kodu_mu(const QString& kod) {
    return kod == KASA_ONEKI || kod.startsWith(KASA_ONEKI + u'.');
}

// The chart of the company; any failure reads as an empty chart.
fis_ortak::HesapPlani plan(const QString& firma) {
    try {
        return fis_ortak::plan_oku(firma::firma_dizini(firma));
    } catch (...) {
        // `karsi_dogrula` reports an empty chart as `PLAN_YOK`; the account lists just come out
        // empty.
        return {};
    }
}

// The headings of the chart: a dotted prefix of another code at any level, and among codes
// without a dot one that another dotless code begins with ("10" beside "100").
QSet<QString> basliklar(const fis_ortak::HesapPlani& p) {
    QSet<QString> b = fis_ortak::baslik_kodlari(p);
    QStringList noktasiz;
    for (const QString& k : p.kodlar())
        if (!k.contains(u'.')) noktasiz << k;
    // Only dotless codes are compared with each other, since the dotted prefixes are already in
    // the set. With "1", "10" and "100", both "1" and "10" become headings.
    for (const QString& a : noktasiz)
        for (const QString& k : noktasiz)
            if (k != a && k.startsWith(a)) {
                b.insert(a);
                break;
            }
    return b;
}

// (code, name) of the chart's leaves, by code text.
QList<QPair<QString, QString>> yapraklar(const fis_ortak::HesapPlani& p) {
    const QSet<QString> b = basliklar(p);
    QList<QPair<QString, QString>> l;
    for (const QString& k : p.kodlar())
        if (!b.contains(k)) l.append({k, p.ad(k)});
    // `std::unique` drops only neighbours, so the sort must come first. The order is by text,
    // which puts "100.10" before "100.2".
    std::sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    l.erase(std::unique(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first == y.first; }), l.end());
    return l;
}

// The codes the general rules forbid for direct posting; none when the rules cannot be read.
QSet<QString> yasakli(const QStringList& kodlar) {
    QSet<QString> s;
    try {
        const Json kural = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
        for (const auto& i : fis_ortak::tdhp_ihlalleri(kodlar, kural)) s.insert(i.kod);
    } catch (...) {
        // Codes collected before the failure are dropped too, so a half-read rule set never
        // decides.
        return {};
    }
    return s;
}

// The corrections that count: those above the tolerance.
QList<Duzeltme> sayilanlar(const KasaAnaliz& A) {
    // A day set by hand to 0 stays in the analysis but is left out here, and so gets no voucher
    // lines.
    QList<Duzeltme> l;
    for (const Duzeltme& d : A.duzeltmeler)
        if (tolerans_ustu(d.tutar)) l.append(d);
    return l;
}

// The period label of the corrections that count.
QString donem(const KasaAnaliz& A) {
    QList<QDate> gunler;
    for (const Duzeltme& d : sayilanlar(A)) gunler.append(d.tarih);
    return fis_ortak::donem_etiketi(gunler);
}

// No value means unreadable, which the callers keep apart from a real 0.
std::optional<double> tutar(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz); }
// Accepts only a text holding a valid ISO date; a number, null or any other format gives no value.
std::optional<QDate> iso_gun(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const QDate g = QDate::fromString(fis_ortak::json_metin(j), Qt::ISODate);
    if (!g.isValid()) return std::nullopt;
    return g;
}

} // namespace

const QStringList& ORTAK_ONEKLERI() {
    static const QStringList l{QStringLiteral("131"), QStringLiteral("231"), QStringLiteral("331"),
                               QStringLiteral("431")};
    return l;
}

// ---- Records --------------------------------------------------------------------------------

QString Duzeltme::anahtar() const { return devir ? DEVIR : iso(tarih); }

// Added up in integers, so many small amounts don't gather binary rounding errors.
double KasaAnaliz::toplam() const {
    qint64 t = 0;
    for (const Duzeltme& d : duzeltmeler) t += kurus(d.tutar);
    return tl(t);
}

// Uses the same threshold as `sayilanlar`; when this holds, `fis_satirlari` has at least one
// correction to write.
bool KasaAnaliz::ters_var() const {
    return std::any_of(duzeltmeler.begin(), duzeltmeler.end(), [](const Duzeltme& d) { return tolerans_ustu(d.tutar); });
}

// Automatic amounts are rounded up and cover the whole gap, so an entry here comes from a manual
// amount that is too small: at -500 with 300 by hand, the balance after it is -200.
QList<Duzeltme> KasaAnaliz::kalan_eksi() const {
    QList<Duzeltme> l;
    for (const Duzeltme& d : duzeltmeler)
        if (d.bakiye_sonra < -TOLERANS) l.append(d);
    return l;
}

// An amount exactly at the limit does not exceed it; the tolerance absorbs differences smaller
// than a kuruş step in the doubles.
QList<Duzeltme> KasaAnaliz::sinir_asanlar(double sinir) const {
    QList<Duzeltme> l;
    for (const Duzeltme& d : duzeltmeler)
        if (d.tutar > sinir + TOLERANS) l.append(d);
    return l;
}

QString KasaAnaliz::ozet() const {
    const QList<Duzeltme> s = sayilanlar(*this);
    // The lowest balance is the one before any correction, so this sentence and the next describe
    // the ledger as it was read.
    if (s.isEmpty()) return bicimle(OZET_TEMIZ, {gun_metni(bas), gun_metni(bit), para(en_dusuk)});
    // Counts the manual entries over the whole list, including those set to 0.
    const auto elle_sayisi = std::count_if(duzeltmeler.begin(), duzeltmeler.end(), [](const Duzeltme& d) { return d.elle; });
    const QString ek = elle_sayisi > 0 ? bicimle(OZET_ELLE, {sayi(elle_sayisi)}) : QString();
    return bicimle(OZET_TERS, {sayi(s.size()), para(en_dusuk), gun_metni(en_dusuk_tarih), para(toplam()), ek});
}

// ---- Interfaces -------------------------------------------------------------------------------

double yukari_yuvarla(double acik, double adim) {
    // Written as a negated comparison so that NaN also ends here with 0, like a gap within the
    // tolerance.
    if (!(acik > TOLERANS)) return 0.0;
    const double a = altyapi::yuvarla2(acik);
    // A step of zero or less means no rounding to steps: the gap itself, to the kuruş, is the
    // amount.
    if (!(adim > 0)) return a;
    // A gap of 1234.56 with step 100 gives 12.3456, hence 13 steps and 1300. The small subtraction
    // keeps an exact multiple in place: a quotient of 7.000000000000001 caused by binary division
    // would otherwise become 8 steps.
    return std::ceil(a / adim - 1e-9) * adim;
}

// `cikti_yolu` also uses the length of this list to decide whether the file name needs the account
// code.
QList<QPair<QString, QString>> kasa_hesaplari(const QString& firma) {
    QList<QPair<QString, QString>> l;
    for (const auto& y : yapraklar(plan(firma)))
        if (kasa_kodu_mu(y.first)) l.append(y);
    return l;
}

QList<QPair<QString, QString>> karsi_secenekleri(const QString& firma) {
    QList<QPair<QString, QString>> adaylar;
    QStringList kodlar;
    for (const auto& y : yapraklar(plan(firma))) {
        if (y.first.startsWith(KASA_ONEKI)) continue;
        adaylar.append(y);
        kodlar << y.first;
    }
    // All candidates go to the rules in one call, so the rule file is read once and not once per
    // account.
    const QSet<QString> yasak = yasakli(kodlar);
    QList<QPair<QString, QString>> l;
    for (const auto& y : adaylar)
        if (!yasak.contains(y.first)) l.append(y);
    return l;
}

Json ayar_oku(const QString& firma) {
    try {
        Json v = sema::oku(ayar_yolu(firma), SEMA);
        if (!v.is_object()) return Json::object();
        // The version mark belongs to the file format; callers see only settings.
        v.erase("_sema");
        return v;
    } catch (...) {
        return Json::object();
    }
}

// Merges the given fields into the stored settings and leaves the other keys untouched. True means
// that the file holds the values, even when nothing had to be written.
bool ayar_yaz(const QString& firma, const Json& alanlar) {
    try {
        const QString yol = ayar_yolu(firma);
        // Taken before the read, so that reading, merging and writing are one step for every
        // writer using this lock. Locking only the write could lose a setting saved in between.
        KayitKilidi kilit(yol);
        sema::Durum durum = sema::Durum::yok;
        Json v = sema::oku(yol, SEMA, {}, Json::object(), &durum);
        // Replacing the file from a read that failed for now would drop the other settings.
        if (durum == sema::Durum::okunamadi) return false;
        if (!v.is_object()) v = Json::object();
        bool degisti = false;
        if (alanlar.is_object()) {
            for (auto it = alanlar.begin(); it != alanlar.end(); ++it) {
                const auto var = v.find(it.key());
                // An equal value is no change; if no field differs, the file is not rewritten.
                if (var != v.end() && *var == it.value()) continue;
                v[it.key()] = it.value();
                degisti = true;
            }
        }
        if (!degisti) return true;
        altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
        return sema::yaz(yol, v, SEMA);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("hesap kontrolü ayarları yazılamadı: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// Matches whole code groups: "331" and "331.01" count, "3310" does not.
bool ortak_hesabi_mi(const QString& kod) {
    const QString k = kod.trimmed();
    for (const QString& o : ORTAK_ONEKLERI())
        if (k == o || k.startsWith(o + u'.')) return true;
    return false;
}

// The company's own setting wins when it is a positive amount; a missing, unreadable, zero or
// negative one falls back to the constant.
double nakit_siniri(const QString& firma) {
    const Json ayar = ayar_oku(firma);
    const auto s = tutar(fis_ortak::json_al(ayar, "ortak_nakit_siniri"));
    if (s && *s > 0) return *s;
    return ORTAK_NAKIT_SINIRI;
}

QString sinir_uyarisi(const QString& firma, const KasaAnaliz& A, const QString& karsi_kod) {
    const QString kod = karsi_kod.trimmed();
    // An empty code goes on, because a partner account may still be chosen; the sentence then
    // starts with the conditional prefix. Any other account outside the partner groups ends the
    // check.
    if (!kod.isEmpty() && !ortak_hesabi_mi(kod)) return {};
    const double sinir = nakit_siniri(firma);
    const QList<Duzeltme> asan = A.sinir_asanlar(sinir);
    if (asan.isEmpty()) return {};
    QStringList gunler;
    // Lists at most six days to keep the sentence readable; the count in it still covers all of
    // them, and " …" marks the rest.
    for (const Duzeltme& d : asan.mid(0, 6))
        gunler << bicimle(QStringLiteral("%s (%s TL)"), {gun_metni(d.tarih), para(d.tutar)});
    QString liste = gunler.join(QStringLiteral(", "));
    if (asan.size() > 6) liste += QStringLiteral(" …");
    return bicimle(SINIR_UYARISI, {kod.isEmpty() ? SINIR_ONEKI : QString(), sayi(asan.size()), para(sinir), liste});
}

// The ledger is requested from 1 January even when the range starts later, because `kasa_analiz`
// needs the earlier rows to work out the balance at the start. A range from 15 March still begins
// with 01/01.
std::pair<QString, QString> muavin_araligi(const QDate& bas, const QDate& bit) {
    return {QStringLiteral("01/01/") + QString::number(bas.year()), bit.toString(QStringLiteral("dd/MM/yyyy"))};
}

// Validity is tested first, as the later comparisons mean nothing for an invalid date. A range of
// a single day is accepted.
void aralik_dogrula(const QDate& bas, const QDate& bit) {
    if (!bas.isValid() || !bit.isValid()) throw DegerHatasi(ARALIK_SECIN);
    if (bit < bas) throw DegerHatasi(ARALIK_TERS);
    if (bas.year() != bit.year()) throw DegerHatasi(bicimle(ARALIK_YIL, {sayi(bas.year()), sayi(bit.year())}));
}

// Splits the ledger at the range: rows before `bas` go into the opening balance, rows up to `bit`
// into daily nets, and later rows are ignored. Reader failures leave as MotorHatasi, except for an
// account without movements, which returns an analysis with a warning.
KasaAnaliz kasa_analiz(const QString& yol, const QDate& bas, const QDate& bit, const QString& hesap, double adim) {
    aralik_dogrula(bas, bit);
    KasaAnaliz A;
    A.hesap = hesap.trimmed();
    A.bas = bas;
    A.bit = bit;

    banka_aktarim::Muavin m;
    try {
        m = banka_aktarim::muavin_oku(yol);
    } catch (const altyapi::MotorDurdu& e) {
        // An empty ledger is recognised by this part of the reader's sentence. If that wording
        // changes, an account without movements ends in an error instead of the warning.
        if (e.cumle().contains(QStringLiteral("hareket satırı okunamadı"))) {
            A.uyarilar << bicimle(KAYIT_YOK, {sayi(bas.year())});
            return A;
        }
        QString t = e.cumle().trimmed();
        if (t.startsWith(QStringLiteral("HATA: "))) t = t.mid(6);
        throw MotorHatasi(t.trimmed());
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(e.cumle());
    }
    const QString kendi = m.hesap.trimmed();
    // Compared only when both codes are known; an empty code on either side cannot prove a wrong
    // ledger.
    if (!A.hesap.isEmpty() && !kendi.isEmpty() && kendi != A.hesap)
        throw MotorHatasi(bicimle(YANLIS_HESAP, {kendi, A.hesap}));
    if (!m.sayfa_bilgisi.isEmpty()) A.uyarilar << QStringLiteral("Muavin: ") + m.sayfa_bilgisi;
    // When the caller gave no account, the one in the ledger fills it in, and the voucher later
    // debits that code.
    if (!kendi.isEmpty()) A.hesap = kendi;
    A.hesap_adi = m.hesap_adi.trimmed();
    A.satir_sayisi = int(m.satirlar.size());

    // Debit minus credit, so a negative balance is the credit balance looked for.
    qint64 acilis = kurus(m.devir_borc) - kurus(m.devir_alacak);
    // The map sorts the days, whatever the order of the rows; the running balance below depends on
    // that.
    std::map<QDate, qint64> gunler;
    int tarihsiz = 0;
    for (const banka_aktarim::MuavinSatiri& r : m.satirlar) {
        // The day written in the description is not taken for the voucher's day here.
        if (!r.tarih || !r.tarih->isValid()) {
            // The row cannot be placed in time, so it is only counted and later reported as left
            // out.
            ++tarihsiz;
            continue;
        }
        const QDate g = *r.tarih;
        const qint64 net = kurus(r.borc) - kurus(r.alacak);
        const QString tip = r.tip.trimmed();
        // A row counts as the opening voucher by its type, or, when the type is empty, by the date
        // 1 January.
        const bool acilis_fisi =
            fis_ortak::N(tip).startsWith(QStringLiteral("ACILIS")) || (tip.isEmpty() && g.month() == 1 && g.day() == 1);
        // An opening voucher dated on `bas` itself belongs to the opening balance, not to that
        // day's net. With no carry-over, an opening of 5000 and a payment of 6000 on the first day
        // give an opening of 5000, a net of -6000 and a balance of -1000. An opening row dated
        // after `bas` is an ordinary movement.
        if (g < bas || (acilis_fisi && g <= bas)) acilis += net;
        else if (g <= bit) gunler[g] += net;
    }
    if (tarihsiz > 0) A.uyarilar << bicimle(TARIHSIZ, {sayi(tarihsiz)});

    A.acilis = tl(acilis);
    // The search for the lowest point starts with the opening balance on `bas`, so a period that
    // opens at its lowest is reported correctly.
    qint64 bakiye = acilis, en_dusuk = acilis;
    A.en_dusuk_tarih = bas;
    for (const auto& [g, net] : gunler) {
        // Holds only days with at least one row, in date order; a day whose rows cancel out stays
        // with 0.
        A.gunluk.append({g, tl(net)});
        bakiye += net;
        if (bakiye < en_dusuk) {  // whole kuruş: lower by more than the tolerance
            en_dusuk = bakiye;
            // The comparison is strict, so of several equally low days the first one is kept.
            A.en_dusuk_tarih = g;
        }
    }
    A.kapanis = tl(bakiye);
    A.en_dusuk = tl(en_dusuk);
    A.gun_sayisi = int(A.gunluk.size());
    // Comes last because it reads the opening balance and the daily nets set above. Closing and
    // lowest balance stay those of the ledger without corrections.
    return duzeltmeleri_kur(A, adim);
}

bool duzenlenebilir(const KasaAnaliz& A) {
    // With daily nets everything can be worked out again. Without them only the carry-over
    // correction can, since it depends on the opening balance alone; one correction of an ordinary
    // day is therefore enough to refuse.
    if (!A.gunluk.isEmpty()) return true;
    return std::none_of(A.duzeltmeler.begin(), A.duzeltmeler.end(), [](const Duzeltme& d) { return !d.devir; });
}

// Walks the days with a running balance that includes the corrections already made, so each day
// covers only what is still missing. Opening 100, nets -300 and -50, step 100: the first day
// stands at -200 and gets 200; the second stands at -50, gets 100 and ends at 50. Existing
// corrections are discarded, only the manual amounts in `elle` carry over.
KasaAnaliz duzeltmeleri_kur(const KasaAnaliz& A, double adim) {
    // Rebuilt from no daily nets, the day corrections of a stored analysis would be lost.
    if (!duzenlenebilir(A)) return A;
    KasaAnaliz B = A;
    B.duzeltmeler.clear();
    qint64 bakiye = kurus(A.acilis);
    auto ekle = [&](const QDate& g, bool devir, std::optional<double> elle_tutar) {
        // A manual amount is used as given, without the step; the automatic one is the gap rounded
        // up to it.
        const qint64 t = elle_tutar ? kurus(*elle_tutar) : kurus(yukari_yuvarla(-tl(bakiye), adim));
        Duzeltme d;
        d.tarih = g;
        d.bakiye_once = tl(bakiye);
        d.tutar = tl(t);
        d.bakiye_sonra = tl(bakiye + t);
        d.devir = devir;
        d.elle = bool(elle_tutar);
        B.duzeltmeler.append(d);
        // Carries the correction into the following days; without this each later day would cover
        // the same gap again.
        bakiye += t;
    };
    // No entry and an entry of 0 differ: the first leaves the day to the automatic amount, the
    // second keeps it uncorrected.
    auto elle = [&](const QString& anahtar) -> std::optional<double> {
        const auto it = A.elle.find(anahtar);
        if (it == A.elle.end()) return std::nullopt;
        return it->second;
    };
    const auto devir_elle = elle(DEVIR);
    // The carry-over has its own key, so the first date can hold two corrections: one for the
    // opening balance and one for the movements of that day.
    if (tl(bakiye) < -TOLERANS || devir_elle) ekle(A.bas, true, devir_elle);
    for (const auto& [g, net] : A.gunluk) {
        bakiye += kurus(net);
        const auto e = elle(iso(g));
        // A manual entry is applied even when the day is not negative. Only days with movements
        // are looked up, so an entry for another day has no effect.
        if (e) ekle(g, false, e);
        else if (tl(bakiye) < -TOLERANS) ekle(g, false, std::nullopt);
    }
    return B;
}

// An absent amount removes the manual entry and returns the day to the automatic one. The input is
// left unchanged and a new analysis is returned.
KasaAnaliz elle_ayarla(const KasaAnaliz& A, const QString& anahtar, std::optional<double> tutar_, double adim) {
    if (!duzenlenebilir(A)) throw DegerHatasi(GUNLUK_YOK);
    KasaAnaliz B = A;
    if (!tutar_) {
        B.elle.erase(anahtar);
    } else {
        // Infinity and NaN have no value in whole kuruş, so they must be refused before the
        // rounding.
        if (!std::isfinite(*tutar_)) throw DegerHatasi(EKSI_TUTAR);
        const double t = yuvarla(*tutar_);
        if (t < 0) throw DegerHatasi(EKSI_TUTAR);
        B.elle[anahtar] = t;
    }
    // The whole list is rebuilt, because one changed amount shifts the balance of every later day.
    return duzeltmeleri_kur(B, adim);
}

// ---- Stored analysis ----------------------------------------------------------------------------

bool sonuc_kaydet(const QString& firma, const KasaAnaliz& A) {
    // Failures are logged and returned as false.
    try {
        Json v = Json::object();
        v["hesap"] = ss(A.hesap);
        v["hesap_adi"] = ss(A.hesap_adi);
        v["bas"] = ss(iso(A.bas));
        v["bit"] = ss(iso(A.bit));
        v["acilis"] = A.acilis;
        v["kapanis"] = A.kapanis;
        v["en_dusuk"] = A.en_dusuk;
        // An absent date is stored as an empty text, which `sonuc_oku` reads back as absent.
        v["en_dusuk_tarih"] = ss(A.en_dusuk_tarih ? iso(*A.en_dusuk_tarih) : QString());
        v["gun_sayisi"] = A.gun_sayisi;
        v["satir_sayisi"] = A.satir_sayisi;
        Json uyarilar = Json::array();
        for (const QString& u : A.uyarilar) uyarilar.push_back(ss(u));
        v["uyarilar"] = std::move(uyarilar);
        Json duz = Json::array();
        for (const Duzeltme& d : A.duzeltmeler) {
            Json j = Json::object();
            j["tarih"] = ss(iso(d.tarih));
            j["bakiye_once"] = d.bakiye_once;
            j["tutar"] = d.tutar;
            j["bakiye_sonra"] = d.bakiye_sonra;
            j["devir"] = d.devir;
            j["elle"] = d.elle;
            duz.push_back(std::move(j));
        }
        v["duzeltmeler"] = std::move(duz);
        Json gun = Json::array();
        // Each day is a pair of date and net; the reader refuses any other length.
        for (const auto& [g, net] : A.gunluk) gun.push_back(Json::array({ss(iso(g)), net}));
        v["gunluk"] = std::move(gun);
        Json elle = Json::object();
        // Stored apart from the corrections, because `duzeltmeleri_kur` takes manual amounts only
        // from this map and not from the `elle` flag of a correction.
        for (const auto& [k, t] : A.elle) elle[ss(k)] = t;
        v["elle"] = std::move(elle);
        v["zaman"] = ss(simdi());
        const QString yol = sonuc_yolu(firma);
        altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
        return sema::yaz(yol, v, SEMA);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("kasa kontrolü kaydedilemedi: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// Returns the analysis and the time it was saved, or nothing at all: one unreadable amount or date
// discards the record, so no balance is shown from partly read data.
std::pair<std::optional<KasaAnaliz>, QString> sonuc_oku(const QString& firma) {
    const std::pair<std::optional<KasaAnaliz>, QString> yok{std::nullopt, QString()};
    try {
        const Json v = sema::oku(sonuc_yolu(firma), SEMA);
        if (!v.is_object()) return yok;
        auto al = [&](const char* k) -> const Json& { return fis_ortak::json_al(v, k); };
        if (!al("hesap").is_string()) return yok;
        const auto bas = iso_gun(al("bas")), bit = iso_gun(al("bit"));
        if (!bas || !bit) return yok;
        KasaAnaliz A;
        A.hesap = fis_ortak::json_metin(al("hesap"));
        A.hesap_adi = fis_ortak::json_metin(al("hesap_adi"));
        A.bas = *bas;
        A.bit = *bit;
        // Optional values: missing gives 0; present but unreadable makes the record unusable.
        bool bozuk = false;
        auto sayi_al = [&](const char* k) {
            const Json& j = al(k);
            if (j.is_null()) return 0.0;
            const auto t = tutar(j);
            // The lambda cannot leave the outer function, so it only raises the flag; the record
            // is rejected after all parts are read.
            if (!t) bozuk = true;
            return t.value_or(0.0);
        };
        A.acilis = sayi_al("acilis");
        A.kapanis = sayi_al("kapanis");
        A.en_dusuk = sayi_al("en_dusuk");
        A.gun_sayisi = int(sayi_al("gun_sayisi"));
        A.satir_sayisi = int(sayi_al("satir_sayisi"));
        if (const Json& t = al("en_dusuk_tarih"); !t.is_null() && !fis_ortak::json_metin(t).isEmpty()) {
            const auto g = iso_gun(t);
            if (!g) return yok;
            A.en_dusuk_tarih = g;
        }
        if (const Json& u = al("uyarilar"); u.is_array())
            for (const Json& x : u) A.uyarilar << fis_ortak::json_metin(x);
        if (const Json& d = al("duzeltmeler"); !d.is_null()) {
            if (!d.is_array()) return yok;
            for (const Json& x : d) {
                if (!x.is_object()) return yok;
                Duzeltme z;
                const auto g = iso_gun(fis_ortak::json_al(x, "tarih"));
                const auto once = tutar(fis_ortak::json_al(x, "bakiye_once"));
                const auto t = tutar(fis_ortak::json_al(x, "tutar"));
                const auto sonra = tutar(fis_ortak::json_al(x, "bakiye_sonra"));
                if (!g || !once || !t || !sonra) return yok;
                z.tarih = *g;
                z.bakiye_once = *once;
                z.tutar = *t;
                z.bakiye_sonra = *sonra;
                const Json& dv = fis_ortak::json_al(x, "devir");
                const Json& el = fis_ortak::json_al(x, "elle");
                // A missing flag or one of another type counts as false.
                z.devir = dv.is_boolean() && dv.get<bool>();
                z.elle = el.is_boolean() && el.get<bool>();
                A.duzeltmeler.append(z);
            }
        }
        // A record without this list still loads; `duzenlenebilir` then decides whether its
        // amounts may be changed.
        if (const Json& gl = al("gunluk"); gl.is_array()) {
            for (const Json& x : gl) {
                if (!x.is_array() || x.size() != 2) return yok;
                const auto g = iso_gun(x[0]);
                const auto n = tutar(x[1]);
                if (!g || !n) return yok;
                A.gunluk.append({*g, *n});
            }
        }
        if (const Json& e = al("elle"); e.is_object()) {
            for (auto it = e.begin(); it != e.end(); ++it) {
                const auto t = tutar(it.value());
                if (!t) return yok;
                A.elle[QString::fromStdString(it.key())] = *t;
            }
        }
        if (bozuk) return yok;
        return {A, fis_ortak::json_metin(al("zaman"))};
    } catch (...) {
        return yok;
    }
}

// ---- Working area and archive ---------------------------------------------------------------------

QList<firma::Cikti> calisan_fisler(const QString& firma) {
    try {
        const QSet<QString> arsivli = gecmis_deposu::arsivli_anahtarlar(firma, GECMIS_MODULU);
        QList<firma::Cikti> l;
        for (const firma::Cikti& c : firma::ciktilar(firma)) {
            if (c.tur != GECMIS_MODULU) continue;
            // The archive identifies a voucher by its file name without the folder.
            if (arsivli.contains(QFileInfo(c.yol).fileName())) continue;
            l.append(c);
        }
        return l;
    } catch (...) {
        return {};
    }
}

int gecmise_al(const QString& firma) {
    // The same company lock as in `fis_uret`, so a voucher is not replaced while it is being
    // archived.
    const firma::CalismaKilidi kilit(firma::firma_dizini(firma));
    const QList<firma::Cikti> fisler = calisan_fisler(firma);
    if (fisler.isEmpty()) throw MotorHatasi(ARSIV_YOK);
    int arsivlenen = 0;
    for (const firma::Cikti& c : fisler) {
        try {
            // Each voucher is tried on its own; one that fails is logged and does not stop the
            // others.
            if (gecmis_deposu::cikti_arsivle(firma, c.sozluk())) ++arsivlenen;
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("kasa fişi geçmişe alınamadı: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    // A voucher left in the working area keeps the analysis with its manual amounts.
    if (arsivlenen == fisler.size()) calisma_alanini_bosalt(firma);
    return arsivlenen;
}

bool calisma_alanini_bosalt(const QString& firma) {
    const QString yol = sonuc_yolu(firma);
    // Nothing stored already is the wanted state and counts as success.
    if (!QFileInfo::exists(yol)) return true;
    const bool silindi = QFile::remove(yol);
    // The return value tells only whether the file was removed; a failure in dropping the caches
    // does not change it.
    try {
        firma::onbellekleri_dus(firma);
    } catch (...) {
    }
    return silindi;
}

int gecmis_sayisi(const QString& firma) {
    try {
        return int(gecmis_deposu::listele(firma, GECMIS_MODULU).size());
    } catch (...) {
        return 0;
    }
}

// ---- Voucher ------------------------------------------------------------------------------------

QString karsi_dogrula(const QString& firma, const QString& kasa, const QString& kod) {
    // Returns an empty text for an acceptable account, otherwise the sentence to show. The tests
    // that need no chart come first.
    const QString k = kod.trimmed();
    if (k.isEmpty()) return KARSI_BOS;
    // The second half covers a ledger account outside the cash prefix: an account can never be its
    // own counter-account.
    if (kasa_kodu_mu(k) || (!kasa.trimmed().isEmpty() && k == kasa.trimmed())) return KARSI_KASA;
    const fis_ortak::HesapPlani p = plan(firma);
    // Tested before the lookup, otherwise an unreadable chart would be reported as a missing
    // account.
    if (p.isEmpty()) return PLAN_YOK;
    if (!p.contains(k)) return bicimle(PLANDA_YOK, {k});
    if (basliklar(p).contains(k)) return bicimle(BASLIK, {k});
    if (!yasakli({k}).isEmpty()) return bicimle(TDHP, {k});
    return {};
}

QString belge_turu_temiz(const QString& metin) {
    QString s;
    for (const QChar c : metin)
        if (!c.isSpace()) s += c;
    // Blanks are gone by now and the cut comes last, so the ten characters are counted on the
    // final capitals: "dekont no" gives "DEKONTNO". An empty result takes the default type.
    s = s.toUpper().left(10);
    return s.isEmpty() ? VARSAYILAN_BELGE_TURU : s;
}

QString aciklama_kur(const QString& sablon, const QString& karsi_ad, const QDate& tarih) {
    const QString kalip = sablon.trimmed().isEmpty() ? VARSAYILAN_ACIKLAMA : sablon.trimmed();
    static const QRegularExpression yer(QStringLiteral(R"(\{karsi\}|\{tarih\})"));
    const QString gun = tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // One pass: a name holding "{tarih}" stays as it is.
    QString s;
    qsizetype son = 0;
    for (auto it = yer.globalMatch(kalip); it.hasNext();) {
        const auto m = it.next();
        s += kalip.mid(son, m.capturedStart() - son);
        // The pattern matches just the two placeholders, so whatever is not the name is the date.
        s += m.captured() == QLatin1String("{karsi}") ? karsi_ad : gun;
        son = m.capturedEnd();
    }
    s += kalip.mid(son);
    static const QRegularExpression bosluk(QStringLiteral(R"(\s+)"));
    s.replace(bosluk, QStringLiteral(" "));
    qsizetype b = 0, e = s.size();
    // Dashes go with the blanks because an empty name leaves its separator behind: "{karsi} -
    // KASA" then gives " - KASA", which is trimmed to "KASA".
    auto atilir = [](QChar c) { return c == u' ' || c == u'-'; };
    while (b < e && atilir(s.at(b))) ++b;
    while (e > b && atilir(s.at(e - 1))) --e;
    s = s.mid(b, e - b).left(250);
    // A pattern made up only of blanks, dashes and empty placeholders still yields a text for the
    // row.
    return s.isEmpty() ? VARSAYILAN_DETAY : s;
}

// Makes two rows per correction: a debit of the cash account and a credit of the counter-account
// with the same amount, so each voucher balances.
QList<fis_ortak::FisSatiri> fis_satirlari(const KasaAnaliz& A, const QString& karsi_kod, const QString& karsi_ad,
                                          const QString& aciklama, const QString& belge_turu) {
    QList<Duzeltme> s = sayilanlar(A);
    // By day; the carry-over before a correction of the same day (stable order keeps the rest).
    std::stable_sort(s.begin(), s.end(), [](const Duzeltme& x, const Duzeltme& y) {
        if (x.tarih != y.tarih) return x.tarih < y.tarih;
        return x.devir && !y.devir;
    });
    const QString kasa = A.hesap.trimmed(), karsi = karsi_kod.trimmed();
    QList<fis_ortak::FisSatiri> l;
    for (const Duzeltme& d : s) {
        const QDate ay_sonu(d.tarih.year(), d.tarih.month(), d.tarih.daysInMonth());
        // The voucher carries the last day of the correction's month, or the end of the range if
        // that is earlier. A correction of 12 March with a range to 20 March is dated the 20th;
        // with a range into April it is dated the 31st.
        const QDate referans = A.bit.isValid() && A.bit < ay_sonu ? A.bit : ay_sonu;
        fis_ortak::FisSatiri r;
        // Built from the voucher date alone, so all corrections of one month share a number and
        // form one voucher.
        r.fis_no = referans.toString(QStringLiteral("ddMMyyyy")) + FIS_EK;
        r.fis_tarihi = referans;
        r.fis_aciklama = bicimle(FIS_ACIKLAMA, {fis_ortak::AY_ADLARI().at(d.tarih.month() - 1)});
        // The document keeps the day of the correction itself, unlike the voucher around it.
        r.evrak_no = d.tarih.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-0001") + FIS_EK;
        r.evrak_tarihi = d.tarih;
        r.detay = aciklama_kur(aciklama, karsi_ad, d.tarih);
        r.belge_turu = belge_turu;
        // Copied only after the shared fields are filled, so both rows agree in everything but
        // account and amount.
        fis_ortak::FisSatiri borc = r, alacak = r;
        borc.kod = kasa;
        borc.borc = yuvarla(d.tutar);
        alacak.kod = karsi;
        alacak.alacak = yuvarla(d.tutar);
        l << borc << alacak;
    }
    return l;
}

QString cikti_yolu(const QString& firma, const KasaAnaliz& A) {
    // A company with several cash accounts gets one file per account: without the account part
    // the voucher of one cash account would replace the other's.
    const QString ek = kasa_hesaplari(firma).size() > 1 ? A.hesap.trimmed() : QString();
    // The period in the name comes from the corrections that count, not from the range asked for;
    // a run with the same period replaces the earlier file.
    const QString ad =
        paket::motor_cagir([&] { return fis_ortak::cikti_adi(firma, TABAN, QStringLiteral("xlsx"), donem(A), ek); });
    return QDir(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR)).filePath(ad);
}

QString fis_uret(const QString& firma, const KasaAnaliz& A, const QString& karsi_kod, const QString& karsi_ad,
                 const QString& aciklama, const QString& belge_turu) {
    // 1-3. Something to correct, an acceptable counter-account, a file Velon takes.
    if (!A.ters_var()) throw MotorHatasi(DUZELTME_YOK);
    const QString karsi = karsi_kod.trimmed();
    // Checked against the chart at this moment, whatever was offered or stored earlier.
    if (const QString neden = karsi_dogrula(firma, A.hesap, karsi); !neden.isEmpty()) throw MotorHatasi(neden);
    const QString belge = belge_turu_temiz(belge_turu);
    const QList<fis_ortak::FisSatiri> satirlar = fis_satirlari(A, karsi, karsi_ad, aciklama, belge);
    QSet<QString> fis_nolari;
    for (const auto& s : satirlar) fis_nolari.insert(s.fis_no);
    // The limit applies to vouchers, not rows: ten corrections spread over two months are 20 rows
    // but 2 vouchers.
    if (fis_nolari.size() > FIS_SAYISI_SINIRI)
        throw MotorHatasi(bicimle(FIS_COK, {sayi(fis_nolari.size()), sayi(FIS_SAYISI_SINIRI)}));

    // 4-7. The workbook is filled from the template apart from the output and then replaces the
    // output in one step, so a failure leaves the earlier voucher as it was.
    const firma::CalismaKilidi kilit(firma::firma_dizini(firma));
    const QString hedef = cikti_yolu(firma, A);
    altyapi::klasor_olustur(QFileInfo(hedef).absolutePath());
    // Removed with its content when the function ends, also when one of the steps below throws.
    QTemporaryDir gecici;
    if (!gecici.isValid()) throw MotorHatasi(bicimle(CIKTI_YAZILAMADI, {gecici.errorString(), QDir::toNativeSeparators(hedef)}));
    const QString taslak = gecici.filePath(QFileInfo(hedef).fileName());
    paket::motor_cagir([&] { fis_ortak::fis_yaz(taslak, satirlar); });
    QFile f(taslak);
    if (!f.open(QIODevice::ReadOnly))
        throw MotorHatasi(bicimle(CIKTI_YAZILAMADI, {f.errorString(), QDir::toNativeSeparators(hedef)}));
    const QByteArray icerik = f.readAll();
    f.close();
    const altyapi::YazmaSonucu yazma = altyapi::atomik_yaz(hedef, icerik);
    if (!yazma) {
        // A file held open elsewhere gets its own sentence, because the user can close it and try
        // again.
        if (altyapi::acik_tutuluyor(yazma)) throw MotorHatasi(bicimle(CIKTI_ACIK, {QDir::toNativeSeparators(hedef)}));
        throw MotorHatasi(bicimle(CIKTI_YAZILAMADI, {yazma.hata, QDir::toNativeSeparators(hedef)}));
    }

    // 8. A reproduced voucher returns to the working area.
    try {
        // If a voucher of this name was archived before, its key would make `calisan_fisler` skip
        // the new file. From here on the voucher exists, so failures in the remaining steps are
        // swallowed and do not report it as not produced.
        gecmis_deposu::anahtar_dus(firma, GECMIS_MODULU, QFileInfo(hedef).fileName());
    } catch (...) {
    }
    // 9. The choices are offered first next time.
    Json ayar = Json::object();
    ayar["karsi_kod"] = ss(karsi);
    ayar["karsi_ad"] = ss(karsi_ad);
    ayar["kasa"] = ss(A.hesap);
    // The pattern itself is kept, not the text filled in for a day, so its placeholders work again
    // next time.
    ayar["aciklama"] = ss(aciklama.trimmed());
    ayar["belge_turu"] = ss(belge);
    // The merge in `ayar_yaz` leaves other settings, such as the cash limit, as they are.
    ayar_yaz(firma, ayar);
    // 10-11. The last-run record and the log.
    const int duzeltme = int(sayilanlar(A).size());
    try {
        gecmis::yaz(firma::firma_dizini(firma), gecmis::KASA, donem(A), 0, int(A.uyarilar.size()),
                    bicimle(SON_ISLEM_OZETI, {sayi(duzeltme), para(A.toplam()), A.hesap, karsi}));
    } catch (...) {
    }
    log_().info(bicimle(URETILDI, {sayi(duzeltme), sayi(fis_nolari.size())}));
    // 12. Caches.
    try {
        firma::onbellekleri_dus(firma);
    } catch (...) {
    }
    return hedef;
}

} // namespace cekirdek::hesap_kontrol
