/*
 * Builds the month-end report over the bank accounts of the listed companies and runs the
 * productions that are still needed. For each company ay_kapanisi() reads the outputs, the
 * movement archive and the keys of archived outputs, has hesap_satiri() turn each account into a
 * row, and adds the company notes; a failure is recorded for that company and the loop goes on. A
 * row is filled cell by cell, and the next step is chosen last because it reads the finished
 * cells. Two actions start from the rows: velon_isaretle() uses the waiting ledger keys a row
 * carries, while hedefler() and calistir() turn rows into runs.
 */
#include "Cekirdek/banka/ay_kapanisi.h"

#include "Altyapi/para.h"
#include "Banka_Aktarim/arsiv.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <typeinfo>
#if defined(__GNUC__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace cekirdek::ay_kapanisi {

namespace {

using altyapi::para;
using fis_ortak::json_al;
using fis_ortak::json_metin;

// Output kinds read here.
using firma::BANKA_TURU;
using firma::ISLETME_Z_TURU;
using firma::Z_TURU;
// Note targets.
const QString H_FIRMA = QStringLiteral("firma");
const QString H_Z = QStringLiteral("z");

// ---- Texts ----
const QString GECERSIZ_AY = QStringLiteral("Ay okunamadı: %1 (YYYY-AA bekleniyor).");

const QString E_HAREKET = QStringLiteral("✔ %1 hareket · %2–%3");
const QString E_HAREKET_YOK = QStringLiteral("hareket yok");
const QString E_HAREKET_YOK_IPUCU = QStringLiteral(
    "Bu ayda hareket görünmüyor ama sonraki ekstre var — hesap bu ay hareketsiz kalmış olabilir. Bakiye sürekliliği "
    "bunu doğrular.");
const QString E_ISLENMEDI = QStringLiteral("yüklü · henüz işlenmedi");
const QString E_ISLENMEDI_IPUCU =
    QStringLiteral("Ekstre (%1) yüklendi ama aktarım hiç çalıştırılmadı — kapsamı ancak işlenince bilinir.");
// The leading ✕ is read by code: sonraki_adim() takes a statement cell that starts with it as a
// missing statement. This text and E_AY_YOK must keep the sign, and the other statement cell texts
// must not begin with it.
const QString E_HIC_YOK = QStringLiteral("✕ ekstre yok");
const QString E_HIC_YOK_IPUCU = QStringLiteral("Bu hesaba hiç ekstre yüklenmemiş.");
const QString E_AY_YOK = QStringLiteral("✕ bu ay için ekstre yok");
const QString E_AY_YOK_IPUCU = QStringLiteral("Hesabın bilinen son hareketi %1 — %2 ekstresi yüklenmemiş görünüyor.");
const QString E_YENI_IPUCU =
    QStringLiteral("Yeni bir ekstre (%1) yüklendi ve henüz işlenmedi — sayılar önceki koşudandır.");

// The amount is opening minus closing, so it is negative when the later statement opens lower:
// closing 1.000,00 and opening 850,00 show -150,00.
const QString B_KOPUK = QStringLiteral("⚠ kopuk · %1 TL");
const QString B_KOPUK_IPUCU = QStringLiteral(
    "%1 kapanışı %2 TL, %3 açılışı %4 TL (%5 → %6). Arada fişe hiç girmemiş hareketler var — atlanmış bir ekstre "
    "olabilir.");
const QString B_DOGRULANAMADI = QStringLiteral("doğrulanamadı");
const QString B_KMH_IPUCU = QStringLiteral(
    "Sınır gününde ek hesap (KMH) kullanılmış — bankanın bakiye zinciri o günlerde kırıldığı için süreklilik "
    "sınanamadı.");
const QString B_BELIRSIZ_IPUCU =
    QStringLiteral("Sınır günündeki hareketlerden açılış/kapanış bakiyesi tek anlamlı kurulamadı.");
const QString B_SURUYOR = QStringLiteral("✔ sürüyor");
const QString B_SURUYOR_IPUCU = QStringLiteral("Önceki ekstrenin kapanışı yenisinin açılışını tutuyor.");
const QString B_TEK = QStringLiteral("✔ tek ekstre");
const QString B_TEK_IPUCU = QStringLiteral(
    "Bu ay tek bir ekstrenin içinde — ekstre kendi bakiye zincirini kendi içinde doğruluyor.");

const QString U_YOK = QStringLiteral("✕ üretilmedi");
const QString U_YOK_IPUCU = QStringLiteral("Bu ayı kapsayan banka şablonu yok.");
const QString U_ARSIV = QStringLiteral("✔ geçmişe alındı");
const QString U_ARSIV_IPUCU = QStringLiteral("%1 şablonu işi bitmiş olarak geçmişe alınmış.");
const QString U_BAYAT = QStringLiteral("⟳ yeniden üretilmeli");
// Stands in when the output carries no explanation of its own.
const QString U_BAYAT_IPUCU = QStringLiteral("girdi değişti");
const QString U_YENI_EKSTRE = QStringLiteral("⟳ yeni ekstreyle üretilmeli");
const QString U_YENI_EKSTRE_IPUCU = QStringLiteral("Şablon ESKİ ekstreden üretilmiş.");
const QString U_VAR = QStringLiteral("✔ %1");

const QString D_HATA = QStringLiteral("✕ %1 hata");
const QString D_HATA_IPUCU = QStringLiteral("Denetim hata verdi — bu fişi Velon'a YÜKLEMEYİN.");
const QString D_BILINMIYOR = QStringLiteral("bilinmiyor");
const QString D_UYARI = QStringLiteral("✔ %1 uyarı");
const QString D_TEMIZ = QStringLiteral("✔ temiz");

const QString V_OKUNAMADI = QStringLiteral("okunamadı");
const QString V_OKUNAMADI_IPUCU = QStringLiteral("İşlem defteri okunamadı.");
const QString V_GONDERILDI = QStringLiteral("✔ gönderildi");
// The day filled in is the latest end among the uploaded ranges that overlap the month's
// movements.
const QString V_KISMEN = QStringLiteral("◐ kısmen · %1'e kadar");
const QString V_KISMEN_IPUCU = QStringLiteral("Ayın bir bölümü Velon'a aktarılmış.");
const QString V_GONDERILMEDI = QStringLiteral("● gönderilmedi");
const QString V_GONDERILMEDI_IPUCU = QStringLiteral("Şablon üretildi ama Velon'a yüklendi olarak işaretlenmedi.");

// The ENGEL texts are set behind "Önce: " in A_ONCE, so each has to read well as the thing to be
// settled first.
const QString ENGEL_EKSTRE = QStringLiteral("ekstre yok");
const QString ENGEL_PLAN = QStringLiteral("hesap planı yok");
const QString ENGEL_FIS_EKI = QStringLiteral("ek hesabın fiş eki boş (Düzenle)");

const QString A_DENETIM = QStringLiteral("Denetim hatasını çözün");
const QString A_EKSTRE = QStringLiteral("Ekstreyi yükleyin");
const QString A_CALISTIR = QStringLiteral("Aktarımı çalıştırın");
const QString A_ONCE = QStringLiteral("Önce: %1");
const QString A_EKSIK_EKSTRE = QStringLiteral("Eksik ekstreyi kontrol edin");
const QString A_VELON = QStringLiteral("Velon'a gönderin");
const QString A_HAREKET_YOK = QStringLiteral("Hareket yok");
const QString A_HAZIR = QStringLiteral("Hazır");

const QString N_Z_ONAY = QStringLiteral("%1 Z kaydı onay bekliyor");
const QString N_Z_YOK = QStringLiteral("%1 için Z fişi üretilmedi");
const QString N_MUTABAKAT = QStringLiteral("mutabakat farkı açık");

const QString R_INCELENIYOR = QStringLiteral("%1 inceleniyor…");
const QString R_BOS = QStringLiteral("%1 — incelenecek banka hesabı yok");
const QString R_FIRMA_HESAP = QStringLiteral("%1 firma · %2 banka hesabı");
const QString R_HAZIR = QStringLiteral("%1 hazır");
const QString R_HATA = QStringLiteral("%1 hata");
const QString R_YAPILACAK = QStringLiteral("%1 yapılacak");
const QString R_BAKILMALI = QStringLiteral("%1 bakılmalı");

const QString C_URETILDI = QStringLiteral("%1 hesap üretildi");
const QString C_URETILEMEDI = QStringLiteral(" · %1 hesap üretilemedi");
const QString C_URETILIYOR = QStringLiteral("%1/%2 · %3 · %4 üretiliyor…");
const QString C_TAMAM = QStringLiteral("tamamlandı");

// ---- Small helpers ----

QString kisa_gun(const QDate& d) { return d.toString(QStringLiteral("dd.MM")); }
QString uzun_gun(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// The ISO day of a text's first ten characters; invalid when it does not read.
QDate iso_gun(const QString& s) { return QDate::fromString(s.left(10), Qt::ISODate); }
// Takes the day alone, so a time written after it does not disturb the month and boundary-day
// tests.
QDate kayit_gunu(const Json& r) { return iso_gun(json_metin(json_al(r, "t"))); }

// A number field of a record (a number or a numeric text); 0 when absent or unreadable.
double sayi(const Json& r, const char* ad) {
    // The zero fallback lets incomplete records take part: an absent "e" reads as no overdraft
    // amount, and an absent "tu" makes the record an information line that zincir_uclari() skips.
    return altyapi::tutar_oku(json_al(r, ad), altyapi::TutarYazimi::Duz).value_or(0.0);
}
// Rounds to the nearest whole number instead of cutting, so 2.9999 reads as 3.
qint64 tam_sayi(const Json& r, const char* ad) { return qint64(std::llround(sayi(r, ad))); }

// The small addition keeps a difference of exactly TOLERANS inside the limit despite the residue
// of binary subtraction.
bool sifir_mi(double x) { return std::abs(x) <= TOLERANS + 1e-9; }
bool tutar_esit(double a, double b) { return sifir_mi(a - b); }

// Both ends belong to a range, so 01–15 and 15–31 overlap on the 15th. The test holds only for
// ranges whose start is not after their end.
bool ortusur(const std::pair<QDate, QDate>& a, const std::pair<QDate, QDate>& b) {
    return a.first <= b.second && b.first <= a.second;
}

std::optional<QDate> ay_basi(const QString& ay) {
    // The pattern lets through a one-digit month, so "2024-3" gives 1 March 2024. It also lets
    // through 13 or 0, which is why the month is tested again below.
    static const QRegularExpression r(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const auto m = r.match(ay.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int yil = m.captured(1).toInt(), a = m.captured(2).toInt();
    if (a < 1 || a > 12) return std::nullopt;
    return QDate(yil, a, 1);
}
QString ay_anahtari(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")); }

// Turns an unreadable month into an exception, so callers can use the bounds without a test of
// their own.
std::pair<QDate, QDate> sinirlar_ya_da_ret(const QString& ay) {
    const auto s = ay_sinirlari(ay);
    if (!s) throw DegerHatasi(GECERSIZ_AY.arg(ay));
    return *s;
}

// Anything but an array gives an empty list, and entries that are not objects are dropped, so
// callers can look up fields without checking each record. The records are copied and may outlive
// the section.
QList<Json> liste(const Json& bolum, const char* ad) {
    QList<Json> l;
    const Json& j = json_al(bolum, ad);
    if (!j.is_array()) return l;
    for (const Json& r : j)
        if (r.is_object()) l.append(r);
    return l;
}

// The first line of a caught failure's text, or the name of its kind when the text is empty.
QString hata_ozeti(std::exception_ptr p) {
    // Rethrowing is how the typed exception behind the pointer is reached. The file-reading error
    // is tried first so that its own sentence is preferred to the what() text.
    try {
        std::rethrow_exception(p);
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        const QString c = e.cumle().trimmed();
        if (!c.isEmpty()) return c.section(u'\n', 0, 0).trimmed();
        return QString::fromUtf8(e.what()).section(u'\n', 0, 0).trimmed();
    } catch (const std::exception& e) {
        const QString metin = QString::fromUtf8(e.what()).trimmed();
        if (!metin.isEmpty()) return metin.section(u'\n', 0, 0).trimmed();
        const char* ad = typeid(e).name();
#if defined(__GNUC__)
        // Under GCC and Clang the type name is mangled. It is made readable first, and then the
        // part after the last "::" is kept, so std::runtime_error becomes "runtime_error".
        int durum = 0;
        char* acik = abi::__cxa_demangle(ad, nullptr, nullptr, &durum);
        if (durum == 0 && acik) {
            QString s = QString::fromLatin1(acik);
            // The demangler allocates this buffer with malloc and leaves it to the caller. It can
            // be released here because the QString already holds a copy.
            std::free(acik);
            return s.section(QStringLiteral("::"), -1);
        }
        // Reached when demangling failed; free() accepts the null pointer this usually leaves.
        std::free(acik);
#endif
        QString s = QString::fromLatin1(ad);
        // MSVC writes "class " or "struct " before the name, which would otherwise stay in front
        // of a type outside any namespace.
        s.remove(QRegularExpression(QStringLiteral("^(class|struct) ")));
        return s.section(QStringLiteral("::"), -1);
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

// A before- and after-value multiset difference: the values of `a` left after removing, one
// for one, the equal values of `b`.
QList<qint64> kalanlar(QList<qint64> a, const QList<qint64>& b) {
    // Each value of `b` removes at most one equal value: {100, 250, 250} less {250} leaves {100,
    // 250}. `a` is a copy, so the caller's list is untouched.
    for (qint64 x : b) {
        const auto i = a.indexOf(x);
        if (i >= 0) a.removeAt(i);
    }
    return a;
}

// The pointer leads into `u` and is valid only while that list lives unchanged. Null means that
// this reading gave no unique pair of ends.
const ZincirUclari::value_type* bul(const ZincirUclari& u, const QString& okuma) {
    for (const auto& e : u)
        if (e.first == okuma) return &e;
    return nullptr;
}

// The voucher chosen for a row, with its archived mark.
struct Secilen {
    // Points into the output list given to ayin_fisi(), which must therefore outlive this value;
    // null means that no voucher touches the month.
    const firma::Cikti* cikti = nullptr;
    bool arsivli = false;
};

} // namespace

// ---- Levels and months ----------------------------------------------------------------------

int siddet(const QString& seviye) {
    // A lower number is more urgent. The report is sorted by it, so changing a number moves rows;
    // an unknown level gets 9 and goes to the end.
    if (seviye == HATA) return 0;
    if (seviye == UYARI) return 1;
    if (seviye == EYLEM) return 2;
    if (seviye == BILGI) return 3;
    if (seviye == TAMAM) return 4;
    return 9;
}

// The position is the meaning: ay_etiketi() reads the name at month number minus one, so the order
// must stay that of the calendar.
const QStringList& AY_ADLARI() {
    static const QStringList a{QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                               QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                               QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                               QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return a;
}

// "2024-03" gives "Mart 2024"; a text that is not a month comes back unchanged.
QString ay_etiketi(const QString& ay) {
    const auto g = ay_basi(ay);
    if (!g) return ay;
    return AY_ADLARI().at(g->month() - 1) + u' ' + QString::number(g->year());
}

// The last day is taken from the calendar, leap years included: "2024-02" gives 1 to 29 February.
std::optional<std::pair<QDate, QDate>> ay_sinirlari(const QString& ay) {
    const auto g = ay_basi(ay);
    if (!g) return std::nullopt;
    return std::pair{*g, QDate(g->year(), g->month(), g->daysInMonth())};
}

// An invalid day stands for today. Counting back from the first of the month also crosses the
// year: any day of January 2025 gives "2024-12".
QString onceki_ay(const QDate& bugun) {
    const QDate b = bugun.isValid() ? bugun : QDate::currentDate();
    return ay_anahtari(QDate(b.year(), b.month(), 1).addMonths(-1));
}

// Starts with the month of `bugun` and goes backwards: three months from February 2025 are
// 2025-02, 2025-01 and 2024-12. A count of zero or less gives an empty list.
QStringList son_aylar(int adet, const QDate& bugun) {
    const QDate b = bugun.isValid() ? bugun : QDate::currentDate();
    const QDate ilk(b.year(), b.month(), 1);
    QStringList l;
    for (int i = 0; i < adet; ++i) l << ay_anahtari(ilk.addMonths(-i));
    return l;
}

// Reads a period text with parts joined by "_", using the first part as start and the last as end.
// A part of seven characters is a month, widened to its first day at the start and its last day at
// the end; another length is read as an ISO day. "2024-01_2024-03" gives 1 January to 31 March,
// and "2024-02" alone gives all of February because it is both first and last part.
std::optional<std::pair<QDate, QDate>> donem_araligi(const QString& donem) {
    const QStringList p = donem.split(u'_', Qt::SkipEmptyParts);
    if (p.isEmpty()) return std::nullopt;
    auto oku = [](const QString& parca, bool son) -> QDate {
        if (parca.size() == 7) {
            const auto s = ay_sinirlari(parca);
            if (!s) return {};
            return son ? s->second : s->first;
        }
        return iso_gun(parca);
    };
    const QDate bas = oku(p.first(), false), bit = oku(p.last(), true);
    // A reversed span is refused as well, since ortusur() relies on the start not being after the
    // end.
    if (!bas.isValid() || !bit.isValid() || bas > bit) return std::nullopt;
    return std::pair{bas, bit};
}

// ---- Records ------------------------------------------------------------------------------------

double Kopukluk::fark() const { return altyapi::yuvarla2(acilis - kapanis); }

// The rows keep the report's order, most urgent first; calistir() sorts its targets again by
// company and account.
QList<HesapSatiri> Rapor::calistirilacaklar() const {
    QList<HesapSatiri> l;
    for (const HesapSatiri& s : satirlar)
        if (s.calistirilabilir) l.append(s);
    return l;
}

int Rapor::hazir_sayisi() const {
    return int(std::count_if(satirlar.begin(), satirlar.end(), [](const HesapSatiri& s) { return s.seviye == TAMAM; }));
}

QString Rapor::ozet() const {
    const QString etiket = ay_etiketi(ay);
    if (satirlar.isEmpty() && notlar.isEmpty()) return R_BOS.arg(etiket);
    // Rows are counted for every level asked, notes only on request. Errors leave the notes out
    // because firma_notlari() gives only EYLEM and UYARI notes.
    auto say = [this](const QString& seviye, bool notlarla) {
        int n = int(std::count_if(satirlar.begin(), satirlar.end(),
                                  [&](const HesapSatiri& s) { return s.seviye == seviye; }));
        if (notlarla)
            n += int(std::count_if(notlar.begin(), notlar.end(), [&](const FirmaNotu& x) { return x.seviye == seviye; }));
        return n;
    };
    // The company and account totals stand first and are shown even when zero; the counts after
    // them appear only above zero, as in "Mart 2024 — 2 firma · 3 banka hesabı · 1 hazır · 2
    // yapılacak".
    QStringList parcalar{R_FIRMA_HESAP.arg(QString::number(firma_sayisi), QString::number(satirlar.size()))};
    if (const int n = hazir_sayisi(); n > 0) parcalar << R_HAZIR.arg(n);
    if (const int n = say(HATA, false); n > 0) parcalar << R_HATA.arg(n);
    if (const int n = say(EYLEM, true); n > 0) parcalar << R_YAPILACAK.arg(n);
    if (const int n = say(UYARI, true); n > 0) parcalar << R_BAKILMALI.arg(n);
    return etiket + QStringLiteral(" — ") + parcalar.join(QStringLiteral(" · "));
}

QString CalistirmaSonucu::durum_metni() const {
    QString s = C_URETILDI.arg(uretilen.size());
    if (!hatalar.isEmpty()) s += C_URETILEMEDI.arg(hatalar.size());
    return s;
}

// ---- Chain ends and continuity -------------------------------------------------------------------

ZincirUclari zincir_uclari(const QList<Json>& kayitlar) {
    // Finds the opening and closing balance of a set of movements without knowing their order.
    // Each movement gives a balance before and a balance after it; an inner balance occurs on both
    // sides and cancels, which leaves the two ends. Amounts 100 and -30 with balances 600 and 570
    // give before {500, 600} and after {600, 570}, hence opening 500.00 and closing 570.00.
    struct Kayit {
        double tu, b, e;
    };
    QList<Kayit> l;
    for (const Json& r : kayitlar) {
        const double tu = sayi(r, "tu");
        if (sifir_mi(tu)) continue;  // information lines do not move the balance
        l.append({tu, sayi(r, "b"), sayi(r, "e")});
    }
    ZincirUclari sonuc;
    if (l.isEmpty()) return sonuc;
    // The stored balance is tried alone, with "e" taken off and with "e" added, and each reading
    // is judged by itself. Where every "e" is zero, all three give the same ends.
    const std::pair<QString, double> okumalar[] = {{QStringLiteral("b"), 0}, {QStringLiteral("b-e"), -1},
                                                   {QStringLiteral("b+e"), 1}};
    for (const auto& [ad, isaret] : okumalar) {
        QList<qint64> once, sonra;
        for (const Kayit& k : l) {
            const double okuma = k.b + isaret * k.e;
            // Balances are matched as whole kurus, because the same balance reached through
            // different sums may differ in the last bits of a double and would not cancel.
            once << altyapi::kurus(okuma - k.tu);
            sonra << altyapi::kurus(okuma);
        }
        const QList<qint64> acilis = kalanlar(once, sonra), kapanis = kalanlar(sonra, once);
        // A reading counts only when exactly one value is left on each side. Movements of +50 and
        // -50 starting from 200 give {200, 250} and {250, 200}: everything cancels, no end is
        // known and the reading is dropped.
        if (acilis.size() == 1 && kapanis.size() == 1)
            sonuc.append({ad, {double(acilis.first()) / 100.0, double(kapanis.first()) / 100.0}});
    }
    return sonuc;
}

// Compares the closing balance on the last day of one statement with the opening balance on the
// first day of the next. Each pair compared gives one record that holds, does not hold or could
// not be verified. Statements and movements come from the same archive section and are tied
// together by the file name.
QList<Kopukluk> bakiye_surekliligi(const Json& bolum) {
    struct Kaynak {
        QString dosya;
        QString bas_metin, bit_metin;
        QDate bas, bit;
    };
    QList<Kaynak> kaynaklar;
    for (const Json& k : liste(bolum, "kaynaklar")) {
        Kaynak x{json_metin(json_al(k, "dosya")), json_metin(json_al(k, "bas")), json_metin(json_al(k, "bit")), {}, {}};
        x.bas = iso_gun(x.bas_metin);
        x.bit = iso_gun(x.bit_metin);
        kaynaklar.append(x);
    }
    // The stored texts are compared instead of the dates; ISO days sort as text in calendar order.
    std::stable_sort(kaynaklar.begin(), kaynaklar.end(), [](const Kaynak& a, const Kaynak& b) {
        if (a.bas_metin != b.bas_metin) return a.bas_metin < b.bas_metin;
        return a.bit_metin < b.bit_metin;
    });
    QHash<QString, QList<Json>> kayitlar;
    // Grouped by "k", which has to equal the "dosya" of a source; a statement without matching
    // movements ends up unverifiable.
    for (const Json& r : liste(bolum, "hareketler")) kayitlar[json_metin(json_al(r, "k"))].append(r);
    auto gunun = [&](const QString& dosya, const QDate& gun) {
        QList<Json> l;
        for (const Json& r : kayitlar.value(dosya))
            if (kayit_gunu(r) == gun) l.append(r);
        return l;
    };

    QList<Kopukluk> sonuc;
    std::optional<Kaynak> onceki;
    for (const Kaynak& k : kaynaklar) {
        // A source with an unreadable day is passed over without becoming `onceki`, so its
        // neighbours are compared with each other.
        if (!k.bas.isValid() || !k.bit.isValid()) continue;
        // A statement that begins before the earlier one ends overlaps it and has no boundary to
        // test. The same day is allowed: one ending on the 15th and one beginning on the 15th are
        // compared.
        if (onceki && k.bas >= onceki->bit) {
            Kopukluk s;
            s.onceki = onceki->dosya;
            s.sonraki = k.dosya;
            s.onceki_son = onceki->bit;
            s.sonraki_ilk = k.bas;
            const QList<Json> son_gun = gunun(onceki->dosya, onceki->bit);
            const QList<Json> ilk_gun = gunun(k.dosya, k.bas);
            // These lists need names, since bul() returns pointers into them.
            const ZincirUclari u1 = zincir_uclari(son_gun), u2 = zincir_uclari(ilk_gun);
            bool ilk_ortak = true;
            bool ortak_var = false;
            bool tutan = false;
            // Which reading fits is not known beforehand, so one that agrees on both sides is
            // enough. The amounts kept for display come from the first reading both days share,
            // "b" before "b-e" before "b+e", even when a later one is the one that agrees.
            for (const QString& okuma : {QStringLiteral("b"), QStringLiteral("b-e"), QStringLiteral("b+e")}) {
                const auto* a = bul(u1, okuma);
                const auto* b = bul(u2, okuma);
                if (!a || !b) continue;
                ortak_var = true;
                if (ilk_ortak) {
                    s.kapanis = a->second.second;
                    s.acilis = b->second.first;
                    ilk_ortak = false;
                }
                if (tutar_esit(a->second.second, b->second.first)) tutan = true;
            }
            // With no shared reading there are no two amounts to compare, which is kept apart from
            // a mismatch.
            if (!ortak_var) {
                s.dogrulanamadi = true;
            } else {
                s.tutuyor = tutan;
                // A mismatch stays an alarm only if no movement of the two boundary days has a
                // nonzero "e".
                if (!tutan) {
                    bool ek_var = false;
                    for (const QList<Json>* gun : {&son_gun, &ilk_gun})
                        for (const Json& r : *gun)
                            if (!sifir_mi(sayi(r, "e"))) ek_var = true;
                    if (ek_var) {
                        // The bank's own balance chain breaks on overdraft days: no alarm.
                        s.dogrulanamadi = true;
                        s.kmh = true;
                    }
                }
            }
            sonuc.append(s);
        }
        // The statement reaching furthest stays the reference. After one for 1–31 January, another
        // for 10–20 January does not replace it, and a February statement is still compared with
        // 31 January.
        if (!onceki || k.bit > onceki->bit) onceki = k;
    }
    return sonuc;
}

// ---- The archive as read here ------------------------------------------------------------------

Json hareket_arsivi(const QString& dizin) {
    // The engine's shared reader keeps only the fields its own checks use and leaves the
    // balances in the file; continuity needs them, so the file is read here on its own.
    Json sonuc = Json::object();
    try {
        const Json kok = fis_ortak::json_oku(banka_aktarim::hareket_arsivi_yolu(dizin));
        const Json& h = json_al(kok, "hesaplar");
        // A file without an accounts object gives the same empty result as a missing file.
        if (!h.is_object()) return sonuc;
        for (auto it = h.begin(); it != h.end(); ++it) {
            if (!it->is_object()) continue;
            Json bolum = Json::object();
            Json hareketler = Json::array();
            for (const Json& r : liste(*it, "hareketler")) {
                Json k = Json::object();
                // A field the record lacks stays absent in the copy, and the readers above then
                // take it as an empty text or 0.
                for (const char* ad : {"anahtar", "t", "tu", "b", "e", "k"})
                    if (const auto f = r.find(ad); f != r.end()) k[ad] = *f;
                hareketler.push_back(std::move(k));
            }
            Json kaynaklar = Json::array();
            for (const Json& k : liste(*it, "kaynaklar")) {
                Json x = Json::object();
                for (const char* ad : {"dosya", "bas", "bit"})
                    if (const auto f = k.find(ad); f != k.end()) x[ad] = *f;
                kaynaklar.push_back(std::move(x));
            }
            bolum["hareketler"] = std::move(hareketler);
            bolum["kaynaklar"] = std::move(kaynaklar);
            sonuc[it.key()] = std::move(bolum);
        }
    } catch (...) {
        // A missing or broken archive reads as empty: the rows then rest on the statement
        // name and the outputs.
        return Json::object();
    }
    return sonuc;
}

// ---- The row of one account ------------------------------------------------------------------------

namespace {

// What the archive knows of an account for one month.
struct AyinArsivi {
    // Holds the account's whole archive, not just the month; ekstre_hucresi() uses its emptiness
    // to tell an account without history from one whose statements stop early.
    QList<Json> kayitlar;
    int ay_adet = 0;            // the month's movements, each identity once
    QDate ilk, son, en_son;     // the month's first and last day with a movement; the archive's latest
    bool sonraki_var = false;   // a movement after the month
    QString ekstre_adi;
    bool islenmedi = false;     // the account's statement is not among the archived ones
    bool ay_hareketi() const { return ay_adet > 0; }
};

// 1. What the archive knows of the account.
AyinArsivi ayin_arsivi(const Json& bolum, const firma::BankaHesabi& h, const QDate& ay_bas, const QDate& ay_bit) {
    AyinArsivi A;
    A.kayitlar = liste(bolum, "hareketler");
    QSet<QString> ay_kimlikleri;
    for (const Json& r : A.kayitlar) {
        const QDate g = kayit_gunu(r);
        // A record without a readable day cannot be placed in any month. It stays in `kayitlar`
        // but changes neither the counts nor the days.
        if (!g.isValid()) continue;
        // These two values look beyond the month, so they must be taken before the month filter
        // below drops the record.
        if (!A.en_son.isValid() || g > A.en_son) A.en_son = g;
        if (g > ay_bit) A.sonraki_var = true;
        if (g < ay_bas || g > ay_bit) continue;
        const QString kimlik = json_metin(json_al(r, "anahtar"));
        // A movement archived twice under one identity is counted once. Records without an
        // identity cannot be matched with each other, so each of them counts.
        if (!kimlik.isEmpty()) {
            if (ay_kimlikleri.contains(kimlik)) continue;
            ay_kimlikleri.insert(kimlik);
        }
        ++A.ay_adet;
        if (!A.ilk.isValid() || g < A.ilk) A.ilk = g;
        if (!A.son.isValid() || g > A.son) A.son = g;
    }
    A.ekstre_adi = h.ekstre_adi();
    if (!A.ekstre_adi.isEmpty()) {
        // The statement is taken as unprocessed until a source with the same file name is found.
        // An account without a statement name keeps the default, false.
        A.islenmedi = true;
        for (const Json& k : liste(bolum, "kaynaklar"))
            if (json_metin(json_al(k, "dosya")) == A.ekstre_adi) A.islenmedi = false;
    }
    return A;
}

// 2. Statement.
Hucre ekstre_hucresi(const AyinArsivi& A, const QString& ay) {
    // The first case that fits decides: movements in the month, then a later movement showing that
    // the archive has gone past the month, then an unprocessed statement, and last the two kinds
    // of missing statement.
    if (A.ay_hareketi()) {
        Hucre c{E_HAREKET.arg(QString::number(A.ay_adet), kisa_gun(A.ilk), kisa_gun(A.son)), TAMAM, {}};
        if (A.islenmedi) {
            // The counts stay visible but the level becomes an action, because they do not include
            // the statement still to be processed.
            c.seviye = EYLEM;
            c.ipucu = E_YENI_IPUCU.arg(A.ekstre_adi);
        }
        return c;
    }
    if (A.sonraki_var) return {E_HAREKET_YOK, BILGI, E_HAREKET_YOK_IPUCU};
    if (A.islenmedi) return {E_ISLENMEDI, EYLEM, E_ISLENMEDI_IPUCU.arg(A.ekstre_adi)};
    if (A.kayitlar.isEmpty() && A.ekstre_adi.isEmpty()) return {E_HIC_YOK, EYLEM, E_HIC_YOK_IPUCU};
    // With an archive ending on 20.02.2024 and March asked for, the hint names that day. The "?"
    // appears when no archived movement has a readable day.
    return {E_AY_YOK, EYLEM,
            E_AY_YOK_IPUCU.arg(A.en_son.isValid() ? uzun_gun(A.en_son) : QStringLiteral("?"), ay_etiketi(ay))};
}

// 3. Balance continuity across the statements that meet in the month; the cell stays as it
// is when there is nothing to say.
void bakiye_hucresi(Hucre& c, const Json& bolum, bool ay_hareketi, const QDate& ay_bas, const QDate& ay_bit) {
    QList<Kopukluk> ilgili;
    // A boundary concerns the month if the span from the earlier end to the later start touches
    // it. One between 28.02 and 01.03 is therefore looked at for both February and March.
    for (const Kopukluk& k : bakiye_surekliligi(bolum))
        if (k.onceki_son <= ay_bit && k.sonraki_ilk >= ay_bas) ilgili.append(k);
    // One break outweighs any number of boundaries that hold; the first in statement order is the
    // one shown.
    const auto kopuk = std::find_if(ilgili.begin(), ilgili.end(), [](const Kopukluk& k) { return k.kopuk(); });
    if (kopuk != ilgili.end()) {
        // All six values go into one arg() call, which fills them in a single pass, so a percent
        // sign in a file name is not taken for a placeholder.
        c = {B_KOPUK.arg(para(kopuk->fark())), UYARI,
             B_KOPUK_IPUCU.arg(kopuk->onceki, para(kopuk->kapanis), kopuk->sonraki, para(kopuk->acilis),
                               uzun_gun(kopuk->onceki_son), uzun_gun(kopuk->sonraki_ilk))};
    } else if (!ilgili.isEmpty() &&
               std::all_of(ilgili.begin(), ilgili.end(), [](const Kopukluk& k) { return k.dogrulanamadi; })) {
        // Reached only when every boundary is unverifiable; a single overdraft mark among them is
        // enough to choose the overdraft hint.
        const bool kmh = std::any_of(ilgili.begin(), ilgili.end(), [](const Kopukluk& k) { return k.kmh; });
        c = {B_DOGRULANAMADI, BILGI, kmh ? B_KMH_IPUCU : B_BELIRSIZ_IPUCU};
    } else if (!ilgili.isEmpty()) {
        // No boundary is broken and at least one could be verified, so unverifiable ones beside it
        // do not lower the level.
        c = {B_SURUYOR, TAMAM, B_SURUYOR_IPUCU};
    } else if (ay_hareketi) {
        // The month has movements but no boundary between statements touches it, so there is no
        // second balance to compare with.
        c = {B_TEK, TAMAM, B_TEK_IPUCU};
    }
}

// 4. The voucher of the month: non-archived before archived, then newest first.
Secilen ayin_fisi(const QString& hesap, const QList<firma::Cikti>& ciktilar, const QSet<QString>& arsiv_anahtarlari,
                  const QDate& ay_bas, const QDate& ay_bit) {
    const std::pair<QDate, QDate> ay_araligi{ay_bas, ay_bit};
    QList<Secilen> adaylar;
    for (const firma::Cikti& c : ciktilar) {
        if (c.tur != BANKA_TURU || c.hesap != hesap) continue;
        // A period that cannot be read cannot be placed and drops the output. One over several
        // months counts for each of them: "2024-01_2024-03" is found for February too.
        const auto d = donem_araligi(c.donem);
        if (!d || !ortusur(*d, ay_araligi)) continue;
        // Archived keys are compared with the bare file name, so the folder plays no part.
        adaylar.append({&c, arsiv_anahtarlari.contains(QFileInfo(c.yol).fileName())});
    }
    // A voucher still in the working area wins even over a newer archived one. Equal times keep
    // the order of the output list.
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Secilen& a, const Secilen& b) {
        if (a.arsivli != b.arsivli) return !a.arsivli;
        return a.cikti->zaman > b.cikti->zaman;
    });
    return adaylar.isEmpty() ? Secilen{} : adaylar.first();
}

// 5. Production; the cell stays as it is when there is nothing to say.
void uretim_hucresi(Hucre& c, const AyinArsivi& A, const Secilen& secilen, bool bayat) {
    const firma::Cikti* fis = secilen.cikti;
    if (!fis) {
        // Without movements and without a new statement, a missing voucher asks for nothing and
        // the cell keeps its default.
        if (A.ay_hareketi() || A.islenmedi) c = {U_YOK, EYLEM, U_YOK_IPUCU};
    } else if (secilen.arsivli) {
        // Tested before staleness and the new statement, so this cell goes on showing an archived
        // voucher as finished work.
        c = {U_ARSIV, TAMAM, U_ARSIV_IPUCU.arg(fis->donem)};
    } else if (bayat) {
        c = {U_BAYAT, EYLEM, fis->aciklama.isEmpty() ? U_BAYAT_IPUCU : fis->aciklama};
    } else if (A.islenmedi) {
        c = {U_YENI_EKSTRE, EYLEM, U_YENI_EKSTRE_IPUCU};
    } else {
        c = {U_VAR.arg(fis->donem), TAMAM, fis->yayin_adi};
    }
}

// 6. Audit of a voucher still in the working area.
Hucre denetim_hucresi(const firma::Cikti& fis) {
    const Json& d = fis.denetim;
    const qint64 hata = tam_sayi(d, "hata");
    // Either sign is enough. This test precedes the one for an empty entry, so a HATALI output
    // without audit figures still shows as an error and stops the row.
    if (fis.durum == firma::HATALI || hata != 0) return {D_HATA.arg(hata), HATA, D_HATA_IPUCU};
    if (!d.is_object() || d.empty()) return {D_BILINMIYOR, BILGI, fis.aciklama};
    // Warnings keep the level TAMAM and so do not hold the row back; they are seen only in the
    // text.
    if (const qint64 uyari = tam_sayi(d, "uyari"); uyari != 0) return {D_UYARI.arg(uyari), TAMAM, fis.aciklama};
    return {D_TEMIZ, TAMAM, fis.aciklama};
}

// 7. Upload, over the span of the month's movements.
void velon_hucresi(HesapSatiri& S, const firma::Firma& f, const firma::BankaHesabi& h, const AyinArsivi& A,
                   const firma::Cikti* fis) {
    // Must be called only for a month with movements, since A.ilk and A.son are compared as valid
    // days here. The optional separates a ledger that could not be read from one without uploads.
    std::optional<QList<islem_defteri::Aralik>> kapsanan;
    QList<Json> defter;
    try {
        // The ledger's own readers take a broken file for an empty one; here it must show.
        const QString yol = islem_defteri::yolu(f.dizin);
        // A missing file is no failure; it simply gives no uploaded ranges. One that exists but
        // does not hold an object is turned into an exception.
        if (QFileInfo::exists(yol) && !fis_ortak::json_oku(yol).is_object())
            throw std::runtime_error("işlem defteri bir nesne değil");
        kapsanan = islem_defteri::kapsanan(f.dizin, h.kod);
        defter = islem_defteri::kayitlar(f.dizin, h.kod);
    } catch (...) {
        // If the second call fails, the ranges of the first are already stored; clearing them
        // makes any failure show as unreadable.
        kapsanan.reset();
    }
    if (!kapsanan) {
        S.velon = {V_OKUNAMADI, UYARI, V_OKUNAMADI_IPUCU};
        return;
    }
    // A single range has to hold the whole span from first to last movement; two ranges that cover
    // it only together do not pass here.
    if (std::any_of(kapsanan->begin(), kapsanan->end(),
                    [&](const islem_defteri::Aralik& a) { return a.first <= A.ilk && a.second >= A.son; })) {
        // Leaving here keeps the waiting keys and the folder empty, so velon_isaretle() finds
        // nothing to mark on this row.
        S.velon = {V_GONDERILDI, TAMAM, {}};
        return;
    }
    const std::pair<QDate, QDate> kapsam{A.ilk, A.son};
    // Set together with the waiting keys below, since velon_isaretle() needs both and returns 0
    // without the folder.
    S.firma_dizin = f.dizin;
    for (const Json& r : defter) {
        // A row without a status is waiting.
        const QString durum = json_metin(json_al(r, "velon"));
        if (!durum.isEmpty() && durum != islem_defteri::BEKLIYOR) continue;
        const QString bas = json_metin(json_al(r, "bas")), bit = json_metin(json_al(r, "bit"));
        const QDate b1 = islem_defteri::gun(bas), b2 = islem_defteri::gun(bit);
        // An overlap is enough, so a ledger entry reaching beyond the month is taken as a whole:
        // 15.02–15.03 is collected for March, and marking the row marks all of it.
        if (!b1.isValid() || !b2.isValid() || !ortusur({b1, b2}, kapsam)) continue;
        S.velon_bekleyen << islem_defteri::anahtar(bas, bit);
    }
    // With movements from 03.03 to 28.03 and an uploaded range of 01.03–15.03, the cell reads as
    // partly sent up to 15.03.
    QDate kismi_son;
    for (const islem_defteri::Aralik& a : *kapsanan)
        if (ortusur({a.first, a.second}, kapsam) && (!kismi_son.isValid() || a.second > kismi_son)) kismi_son = a.second;
    if (kismi_son.isValid())
        S.velon = {V_KISMEN.arg(kisa_gun(kismi_son)), EYLEM, V_KISMEN_IPUCU};
    else if (!S.velon_bekleyen.isEmpty())
        S.velon = {V_GONDERILMEDI, EYLEM, V_GONDERILMEDI_IPUCU};
    else if (fis)
        S.velon = {V_GONDERILMEDI, EYLEM, {}};
}

// 9. Next step and row level.
void sonraki_adim(HesapSatiri& S, bool ay_hareketi) {
    // The first case that fits decides, so the order of the tests is the order of priority. An
    // audit error comes before everything, even before a run that is needed.
    if (S.denetim.seviye == HATA) {
        S.adim = A_DENETIM, S.seviye = HATA;
    } else if (S.ekstre.metin.startsWith(u'✕')) {
        // Recognised by the ✕ in the text, because the level EYLEM is shared with an unprocessed
        // statement, whose remedy is a run and not an upload.
        S.adim = A_EKSTRE, S.seviye = EYLEM;
    } else if (S.calistirilabilir) {
        S.adim = A_CALISTIR, S.seviye = EYLEM;
    } else if (!S.engel.isEmpty()) {
        S.adim = A_ONCE.arg(S.engel), S.seviye = EYLEM;
    } else if (S.bakiye.seviye == UYARI) {
        S.adim = A_EKSIK_EKSTRE, S.seviye = UYARI;
    } else if (S.velon.seviye == EYLEM) {
        S.adim = A_VELON, S.seviye = EYLEM;
    } else if (S.ekstre.seviye == BILGI && !ay_hareketi) {
        // A month without movements gets BILGI and not TAMAM, so hazir_sayisi() does not count it
        // as ready.
        S.adim = A_HAREKET_YOK, S.seviye = BILGI;
    } else {
        S.adim = A_HAZIR, S.seviye = TAMAM;
    }
}

} // namespace

// Makes one account's row for one month, and throws DegerHatasi when the month cannot be read.
// `arsiv` is expected in the form hareket_arsivi() gives, keyed by account code. The archive facts
// are gathered first because nearly every cell rests on them.
HesapSatiri hesap_satiri(const firma::Firma& f, const firma::BankaHesabi& h, const QString& ay, const Json& arsiv,
                         const QList<firma::Cikti>& ciktilar, const QSet<QString>& arsiv_anahtarlari) {
    const auto [ay_bas, ay_bit] = sinirlar_ya_da_ret(ay);
    HesapSatiri S;
    S.firma = f.ad;
    S.hesap = h.kod;
    S.banka = h.banka_adi();
    S.kural_yolu = h.kural_yolu;

    // An account absent from the archive gives empty lists through liste(), and the row then rests
    // on the statement name and the outputs.
    const Json& bolum = json_al(arsiv, altyapi::ss(h.kod).c_str());
    const AyinArsivi A = ayin_arsivi(bolum, h, ay_bas, ay_bit);
    S.ekstre = ekstre_hucresi(A, ay);
    bakiye_hucresi(S.bakiye, bolum, A.ay_hareketi(), ay_bas, ay_bit);
    const Secilen secilen = ayin_fisi(h.kod, ciktilar, arsiv_anahtarlari, ay_bas, ay_bit);
    const firma::Cikti* fis = secilen.cikti;
    // An archived voucher is not treated as stale, so its old status does not call for a new run.
    const bool bayat = fis && !secilen.arsivli && fis->durum == firma::BAYAT;
    uretim_hucresi(S.uretim, A, secilen, bayat);
    // The cell stays at its default for an archived voucher, so an old audit error does not take
    // over the row's next step.
    if (fis && !secilen.arsivli) S.denetim = denetim_hucresi(*fis);
    // The condition guarantees the valid first and last day that velon_hucresi() depends on.
    if (A.ay_hareketi()) velon_hucresi(S, f, h, A, fis);

    // 8. Need of production and what stands in its way.
    const bool gerekli = A.islenmedi || (!fis && A.ay_hareketi()) || bayat;
    // An unprocessed statement calls for a run even beside an existing or archived voucher;
    // otherwise it takes movements without a voucher, or a stale one.
    if (gerekli) {
        // Only the first obstacle is named, so a second one shows up once the first is settled.
        // The voucher suffix is asked only of accounts that are not the main one.
        if (h.ekstre_yolu.isEmpty()) S.engel = ENGEL_EKSTRE;
        else if (f.plan_yolu.isEmpty()) S.engel = ENGEL_PLAN;
        else if (!h.ana && h.fis_eki.trimmed().isEmpty()) S.engel = ENGEL_FIS_EKI;
        S.calistirilabilir = S.engel.isEmpty();
    }
    // Has to stay last: it reads the levels, the obstacle and the runnable mark set above.
    sonraki_adim(S, A.ay_hareketi());
    return S;
}

// ---- Company notes ------------------------------------------------------------------------------------

QList<FirmaNotu> firma_notlari(const firma::Firma& f, const QString& ay, const QList<firma::Cikti>& ciktilar) {
    const auto [ay_bas, ay_bit] = sinirlar_ya_da_ret(ay);
    QList<FirmaNotu> l;
    // The Z notes concern companies with a Z rule file or those for which isletme() holds, and the
    // latter look for another output kind.
    if (!f.z_kural_yolu.isEmpty() || f.isletme()) {
        const QString tur = f.isletme() ? ISLETME_Z_TURU : Z_TURU;
        bool uretildi = false;
        for (const firma::Cikti& c : ciktilar) {
            if (c.tur != tur) continue;
            const auto d = donem_araligi(c.donem);
            if (d && ortusur(*d, {ay_bas, ay_bit})) uretildi = true;
        }
        // An empty result gives no note, just as zero does. This note and the one about a missing
        // voucher are independent and may both appear.
        if (const std::optional<int> n = bekleyen_isler::z_onay_bekleyen(f); n && *n > 0)
            l.append({f.ad, N_Z_ONAY.arg(*n), EYLEM, H_Z});
        if (!uretildi) l.append({f.ad, N_Z_YOK.arg(ay_etiketi(ay)), EYLEM, H_Z});
    }
    if (f.son_mutabakat.is_object() && !f.son_mutabakat.empty()) {
        const Json& temiz = json_al(f.son_mutabakat, "temiz");
        // Only a stored true counts as settled. Once a reconciliation exists, a missing "temiz" or
        // one of another type is reported as an open difference.
        if (!(temiz.is_boolean() && temiz.get<bool>())) l.append({f.ad, N_MUTABAKAT, UYARI, H_FIRMA});
    }
    return l;
}

// ---- The report -----------------------------------------------------------------------------------------

Rapor ay_kapanisi(const QString& ay, const Ilerleme& ilerleme) {
    Rapor R;
    R.ay = ay.trimmed().isEmpty() ? onceki_ay() : ay.trimmed();
    // Called for its exception alone. Without it, a bad month would fail inside the loop and be
    // recorded once for each company.
    sinirlar_ya_da_ret(R.ay);

    QList<firma::Firma> firmalar;
    try {
        firmalar = firma::firmalari_listele();
    } catch (...) {
        // Without the company list there is nothing to go through, so the report carries this one
        // failure, with an empty company name.
        R.okunamayan.append({QString(), hata_ozeti(std::current_exception())});
        return R;
    }

    const int n = int(firmalar.size());
    for (int i = 0; i < n; ++i) {
        const firma::Firma& f = firmalar[i];
        // The share is that of companies already finished: four of them give 0, 25, 50 and 75.
        banka_akis::_bildir(ilerleme, int(100 * i / std::max(n, 1)), R_INCELENIYOR.arg(f.ad));
        try {
            const QList<firma::Cikti> c = firma::ciktilar(f.ad);
            // Read once and shared by all accounts of the company; the file is not opened when
            // there is no account.
            const Json arsiv = f.banka_hesaplari.isEmpty() ? Json::object() : hareket_arsivi(f.dizin);
            const QSet<QString> anahtarlar = gecmis_deposu::arsivli_anahtarlar(f.ad, gecmis_deposu::BANKA_MODULLERI());
            // Rows are gathered here and enter the report only after the notes have been built
            // too. A company that fails midway thus appears among the unread ones and leaves no
            // partial rows.
            QList<HesapSatiri> satirlar;
            if (!f.isletme())
                for (const firma::BankaHesabi& h : f.banka_hesaplari)
                    satirlar.append(hesap_satiri(f, h, R.ay, arsiv, c, anahtarlar));
            const QList<FirmaNotu> notlar = firma_notlari(f, R.ay, c);
            // Counts the companies that have something to show, not all those listed.
            if (!satirlar.isEmpty() || !notlar.isEmpty()) ++R.firma_sayisi;
            R.satirlar.append(satirlar);
            R.notlar.append(notlar);
        } catch (...) {
            R.okunamayan.append({f.ad, hata_ozeti(std::current_exception())});
        }
    }
    // Most urgent first, then by company and account code, so that rows of one level keep a fixed
    // order between reports.
    std::stable_sort(R.satirlar.begin(), R.satirlar.end(), [](const HesapSatiri& a, const HesapSatiri& b) {
        const int sa = siddet(a.seviye), sb = siddet(b.seviye);
        if (sa != sb) return sa < sb;
        if (a.firma != b.firma) return a.firma < b.firma;
        return a.hesap < b.hesap;
    });
    return R;
}

// ---- Marking uploaded ----------------------------------------------------------------------------------

int velon_isaretle(const HesapSatiri& satir) {
    // Rows whose month is fully uploaded, has no movements or has an unreadable ledger carry no
    // folder and end here.
    if (satir.firma_dizin.isEmpty() || satir.hesap.isEmpty()) return 0;
    int n = 0;
    for (const QString& ah : satir.velon_bekleyen) {
        // Each key is tried on its own, so one failure does not stop the rest: three keys with one
        // failing return 2.
        try {
            if (islem_defteri::velon_isaretle(satir.firma_dizin, satir.hesap, ah, islem_defteri::YUKLENDI)) ++n;
        } catch (...) {
            firma::_yutulan_hata("ay kapanışı velon işareti", std::current_exception());
        }
    }
    return n;
}

// ---- Running the missing productions ----------------------------------------------------------------------

QList<CalistirmaHedefi> hedefler(const QList<HesapSatiri>& satirlar) {
    // Takes the rows as given and does not look at calistirilabilir; Rapor::calistirilacaklar() is
    // what picks the runnable ones.
    QList<CalistirmaHedefi> l;
    for (const HesapSatiri& s : satirlar) l.append({s.firma, s.hesap, s.kural_yolu});
    return l;
}

// Returns the band text of the finished run. A run whose audit found errors but threw nothing also
// returns normally, so calistir() lists it under `uretilen` with the HATA sentence as its text.
QString banka_kosusu(const CalistirmaHedefi& hedef) {
    // Exactly a single account's run: its file names, numbers, audit, POS and overdraft steps
    // and the transfer book; no AI suggestion is asked for and nothing is sent to Velon.
    return banka_akis::aktarim_yap(hedef.firma, {}, hedef.kural_yolu).durum_metni();
}

// Uses the real bank run; the longer form takes any producer with the same signature.
CalistirmaSonucu calistir(const QList<CalistirmaHedefi>& hedefler, const Ilerleme& ilerleme) {
    return calistir(hedefler, ilerleme, banka_kosusu);
}

CalistirmaSonucu calistir(const QList<CalistirmaHedefi>& hedefler, const Ilerleme& ilerleme,
                          const HesapUretici& uretici) {
    // The inter-bank transfer book lets the account processed first write a transfer and the
    // second skip it, so the order must not depend on the caller's.
    QList<CalistirmaHedefi> sirali = hedefler;
    std::stable_sort(sirali.begin(), sirali.end(), [](const CalistirmaHedefi& a, const CalistirmaHedefi& b) {
        if (a.firma != b.firma) return a.firma < b.firma;
        return a.hesap < b.hesap;
    });
    CalistirmaSonucu S;
    const int n = int(sirali.size());
    for (int i = 0; i < n; ++i) {
        const CalistirmaHedefi& h = sirali[i];
        // The text counts from one and the percentage from finished runs: the second of four shows
        // "2/4" at 25.
        banka_akis::_bildir(ilerleme, int(100 * i / std::max(n, 1)),
                            C_URETILIYOR.arg(QString::number(i + 1), QString::number(n), h.firma, h.hesap));
        try {
            // An empty producer falls back to the real run. A failure is kept with its account and
            // the loop goes on, so each target ends up in one of the two lists.
            S.uretilen.append({h.firma, h.hesap, uretici ? uretici(h) : banka_kosusu(h)});
        } catch (...) {
            S.hatalar.append({h.firma, h.hesap, hata_ozeti(std::current_exception())});
        }
    }
    // Sent even when the list was empty or every run failed; the outcome is read from the result,
    // not from the progress.
    banka_akis::_bildir(ilerleme, 100, C_TAMAM);
    return S;
}

} // namespace cekirdek::ay_kapanisi
