/*
 * Adds accounts to a company's chart of accounts. A request is checked against the chart, appended
 * to the local chart workbook and kept as a pending record, while the CSV functions turn accounts
 * into an import file laid out by a template's headers. Later `bekleyenleri_kapat` compares the
 * pending records with the chart it is given, drops those found there, puts the rest back into the
 * workbook and notes both outcomes in the history. Changes to the pending file run under that
 * file's lock, and the history lock is taken inside it, so new code must keep that nesting order.
 */
#include "Cekirdek/banka/hesap_ekle.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/sistem.h"
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace cekirdek::hesap_ekle {

using altyapi::qs;
using altyapi::ss;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.hesap_ekle")); }

// ---- Sentences ------------------------------------------------------------------------------
const QString KOD_YAZIN = QStringLiteral("Hesap kodunu yazın (ör. 320.001.1008).");
const QString ANA_HESAP = QStringLiteral("Ana hesap (ör. %1) eklenmez — altına bir hesap yazın (ör. %1.001).");
const QString KOD_BICIMI = QStringLiteral("Hesap kodu yalnız rakam ve nokta içerir (ör. 320.001.1008).");
const QString ZATEN_VAR = QStringLiteral("%1 planda zaten var: %2");
const QString UST_YOK =
    QStringLiteral("Üst hesap %1 planda yok — önce onu ekleyin ya da kodu mevcut bir üst hesabın altına yazın.");
// %1 is the parent code, %2 the same code carrying its Turkish dative suffix, which depends on how
// the number is read aloud and so cannot be part of the fixed text.
const QString BASLIK_UYARISI = QStringLiteral(
    "%1 şu an alt hesabı olmayan bir hesap — Velon'da hareket görmüşse altına hesap açılmayabilir; açılırsa %2 "
    "artık fiş yazılamaz (başlık hesap olur).");
// %1 is the parent, %2 the usual digit count of the last part, %3 an existing sibling as a sample.
const QString HANE_UYARISI = QStringLiteral(
    "%1 altındaki hesaplar %2 haneli (ör. %3) — tutarlılık için 'Sıradaki Boş Kod'u kullanabilirsiniz.");
const QString AD_YAZIN = QStringLiteral("Hesap adını yazın.");
const QString AD_KARAKTER = QStringLiteral(
    "Velon hesap adında şu karakterleri kabul etmiyor: %1 — çıkarın ya da değiştirin ('&' yerine 've').");
const QString VERGI_NO =
    QStringLiteral("Vergi no 10 hane ve geçerli olmalı (kontrol hanesi tutmuyor ya da hane sayısı yanlış).");
const QString TCKN = QStringLiteral("T.C. kimlik no 11 hane ve geçerli olmalı.");
const QString SABLON_SUTUN_YOK = QStringLiteral(
    "Velon hesap planı şablonunda 'Hesap Kodu' / 'Hesap Adı' sütunu bulunamadı — Sablon/hesap_plani_aktarim.csv "
    "dosyasını kontrol edin.");
const QString ALAN_BOLER = QStringLiteral("Hesap bilgisinde ';' ya da satır sonu var — Velon dosyayı bölerdi: %1");
const QString KARAKTER_YOK = QStringLiteral("Hesap adında Velon'un dosyasına yazılamayan karakter var: %1");
const QString CSV_YAZILAMADI = QStringLiteral("Velon'a gidecek hesap dosyası yazılamadı: %1");
const QString PLAN_BULUNAMADI = QStringLiteral("Firmanın hesap planı bulunamadı.");
const QString PLAN_XLS = QStringLiteral("Hesap planı (%1) eski Excel (.xls) biçiminde: program ona yazamaz. Planı "
                                        "Excel'de açıp .xlsx olarak kaydedin ve yeniden yükleyin.");
const QString PLAN_OKUNAMADI = QStringLiteral("Firmanın hesap planı okunamadı.");

// At least one dot with digits on both sides: 320.001 matches, while 320, "320." and 320..1 do
// not. A main account therefore cannot pass as a new code.
const QRegularExpression& yeni_kod_deseni() {
    static const QRegularExpression d(QStringLiteral("^[0-9]+(\\.[0-9]+)+$"));
    return d;
}
const QRegularExpression& rakam_deseni() {
    static const QRegularExpression d(QStringLiteral("^[0-9]+$"));
    return d;
}

// Local time to the second, without an offset; the pending records and the history entries both
// store this form.
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// Trimmed, dots stripped at both ends.
QString noktasiz(const QString& kod) {
    QString k = kod.trimmed();
    qsizetype bas = 0, son = k.size();
    while (bas < son && k[bas] == u'.') ++bas;
    while (son > bas && k[son - 1] == u'.') --son;
    return k.mid(bas, son - bas);
}

// The part after the last dot, or the whole code when it has no dot. It stays text because its
// length matters: 001 and 1 are different parts.
QString son_parca(const QString& kod) { return kod.section(u'.', -1); }

// The first `n` characters (code points, not UTF-16 units).
QString ilk_karakterler(const QString& s, int n) {
    // Going through code points keeps a surrogate pair together; cutting the UTF-16 text at `n`
    // could leave half a character at the end.
    const QList<uint> u = s.toUcs4();
    if (u.size() <= n) return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(u.constData()), n);
}

// A missing key, a value of another type and a parent that is no object all give an empty string,
// so a damaged record reads as blank fields instead of throwing.
QString metin(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return qs(j[anahtar].get<std::string>());
}

// Parent -> direct children in chart order.
QHash<QString, QStringList> cocuk_haritasi(const Plan& plan) {
    QHash<QString, QStringList> h;
    for (const QString& k : plan.kodlar()) {
        const QString u = ust_kod(k);
        // Main accounts have no parent and get no entry as a child. The parent is derived from the
        // code alone, so a key may name a parent that has no row in the chart.
        if (!u.isEmpty()) h[u] << k;
    }
    return h;
}

// The most common value, on equal counts the one seen first; nothing for an empty list.
std::optional<int> en_sik(const QList<int>& degerler) {
    // `sira` keeps the order of first appearance, since QHash has no stable order of its own. With
    // 3, 2, 2, 3 both values count two; the strict comparison below keeps 3, the first one seen.
    QList<int> sira;
    QHash<int, int> sayac;
    for (int d : degerler) {
        if (!sayac.contains(d)) sira << d;
        ++sayac[d];
    }
    std::optional<int> en;
    for (int d : sira)
        if (!en || sayac[d] > sayac[*en]) en = d;
    return en;
}

QString kacisli(char32_t c) {
    if (c < 0x100) return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    if (c < 0x10000) return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// The characters accepted in an account name. Neither ';' nor a line break is among them, so a
// name that passes cannot split a row of the CSV.
bool izinli(char32_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
    static const QString harfler = QStringLiteral("çÇğĞıİöÖşŞüÜ \\/(),.*%:+?=#_$'-");
    return c < 0x10000 && harfler.contains(QChar(char16_t(c)));
}

// ---- Template headers -----------------------------------------------------------------------

// Turkish letters (â, î, û included) to Latin, upper case, "*" and "." removed, blank runs
// reduced.
QString baslik_katla(const QString& baslik) {
    QString s = baslik;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x00C2: c = u'A'; break;  // Â
        case 0x00CE: c = u'I'; break;  // Î
        case 0x00FB: c = u'u'; break;  // û
        case 0x00DB: c = u'U'; break;  // Û
        default: break;
        }
    }
    s = fis_ortak::N(s);
    s.remove(u'*');
    // A dot is removed without leaving a blank, so "T.C. Kimlik No" ends as TC KIMLIK NO, but "T.
    // C. Kimlik No" as T C KIMLIK NO. That is why `sutunlari_bul` tests two prefixes for this
    // column.
    s.remove(u'.');
    return s.simplified();
}

// Zero-based field positions in the header row; -1 means the template has no such column.
struct Sutunlar {
    int kod = -1, ad = -1, vergi_no = -1, tckn = -1;
};

// Headers are compared by prefix, so a longer title such as "Hesap Kodu (zorunlu)" still matches.
// When two headers fit the same column the leftmost wins, because a position already set is not
// replaced.
Sutunlar sutunlari_bul(const QStringList& basliklar) {
    Sutunlar s;
    for (int i = 0; i < basliklar.size(); ++i) {
        const QString b = baslik_katla(basliklar[i]);
        if (s.kod < 0 && b.startsWith(QLatin1String("HESAP KODU")))
            s.kod = i;
        else if (s.ad < 0 && b.startsWith(QLatin1String("HESAP ADI")))
            s.ad = i;
        else if (s.vergi_no < 0 && b.startsWith(QLatin1String("VERGI NO")))
            s.vergi_no = i;
        else if (s.tckn < 0 && (b.startsWith(QLatin1String("TC KIMLIK")) || b.startsWith(QLatin1String("T C KIMLIK"))))
            s.tckn = i;
    }
    return s;
}

// Empty fields are kept, so a field's index stays its column number. Quotes have no meaning here:
// a ';' inside quotes splits as well.
QStringList alanlar(const QString& satir) {
    QStringList l = satir.split(u';');
    for (QString& a : l) a = a.trimmed();
    return l;
}

// ---- Local chart ----------------------------------------------------------------------------

// The chart workbook of the company folder; empty when there is none. A found entry that is no
// regular file is a failure of its own.
QString plan_dosyasi(const QString& dizin) {
    try {
        return fis_ortak::hesap_plani_bul(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        // A chart that does not exist is an ordinary answer here, and the callers decide what it
        // means: adding refuses, deleting reports 0 rows. Other engine stops become a MotorHatasi
        // with the same sentence.
        if (firma::_bulunamadi_mi(e)) return {};
        throw MotorHatasi(e.cumle());
    }
}

// The chart's sheet as the engine reads it (its index, code and name columns, first data row);
// a legacy workbook cannot be written here and is refused with what to do.
fis_ortak::PlanSayfasi plan_bicimi(const QString& yol) {
    fis_ortak::PlanSayfasi b;
    try {
        b = fis_ortak::hesap_plani_sayfasi(yol);
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(e.cumle());
    }
    if (b.xls) throw MotorHatasi(PLAN_XLS.arg(QFileInfo(yol).fileName()));
    return b;
}

// Drops the caches that trust a file's time stamp and size: an edit in place may keep both.
void onbellekleri_dus() {
    // The two caches are dropped in separate blocks so that a failure in one still lets the other
    // go. Nothing is rethrown: `plani_kaydet` calls this after the workbook is on disk, and an
    // exception would report a finished save as failed.
    try {
        fis_ortak::onbellekleri_dus();  // the engines' chart and statement caches
    } catch (...) {
        log_().warning(QStringLiteral("Motor önbellekleri boşaltılamadı."));
    }
    try {
        // The invoice flow's accounting contexts; it keeps none yet, so this drops nothing
        // until the invoice core fills them.
        firma::akis_onbellegini_dus(firma::AkisOnbellegi::fatura);
    } catch (...) {
        log_().warning(QStringLiteral("Fatura önbelleği boşaltılamadı."));
    }
}

// The technical reason goes to the log and the caller gets a fixed sentence. The caches are
// dropped only after a successful save, since after a failed one this throws first.
void plani_kaydet(altyapi::XlsxDuzenleyici& d, const QString& yol) {
    const altyapi::Durum r = d.kaydet(yol);
    if (!r) {
        log_().warning(QStringLiteral("Hesap planı kaydedilemedi (%1): %2").arg(yol, r.hata().ayrinti));
        throw MotorHatasi(PLAN_YAZILAMADI);
    }
    onbellekleri_dus();
}

// Opens the workbook for editing in place or throws the opener's own sentence. The editor is moved
// out of the result, and changes reach the disk only through `plani_kaydet`.
altyapi::XlsxDuzenleyici duzenleyici(const QString& yol) {
    auto d = altyapi::XlsxDuzenleyici::ac(yol);
    if (!d) throw MotorHatasi(d.hata().cumle());
    return std::move(d).deger();
}

// ---- Stores ---------------------------------------------------------------------------------

// Pending records; for a read-change-write a file that cannot be opened now is refused, so
// that the records it holds are not overwritten.
QList<Bekleyen> bekleyenleri_oku(const QString& dizin, bool yazmak_icin) {
    sema::Durum durum = sema::Durum::yok;
    const Json veri = sema::oku(bekleyen_yolu(dizin), SEMA, {}, Json::object(), &durum);
    // A plain read tolerates this state, as nothing is lost by showing less. A caller about to
    // write back must stop, because it would replace the whole file with the little it could read.
    if (yazmak_icin && durum == sema::Durum::okunamadi) throw MotorHatasi(BEKLEYEN_YAZILAMADI);
    QList<Bekleyen> l;
    if (!veri.is_object() || !veri.contains("hesaplar") || !veri["hesaplar"].is_array()) return l;
    for (const Json& k : veri["hesaplar"]) {
        if (!k.is_object()) continue;
        Bekleyen b{metin(k, "kod"), metin(k, "ad"), metin(k, "vergi_no"), metin(k, "tckn"), metin(k, "zaman")};
        // The code is the key by which records are matched, replaced and removed; one without it
        // could never be closed. It is left out here, and so also disappears at the next write.
        if (b.kod.isEmpty()) continue;
        l << b;
    }
    return l;
}

void bekleyenleri_yaz(const QString& dizin, const QList<Bekleyen>& liste) {
    const QString yol = bekleyen_yolu(dizin);
    // No pending account means no file, rather than a file with an empty list. A file that is
    // already absent is fine; one that cannot be removed is an error, since its old records would
    // come back at the next read.
    if (liste.isEmpty()) {
        if (QFileInfo::exists(yol) && !QFile::remove(yol)) throw MotorHatasi(BEKLEYEN_YAZILAMADI);
        return;
    }
    Json hesaplar = Json::array();
    for (const Bekleyen& b : liste)
        hesaplar.push_back(Json{{"kod", ss(b.kod)},
                                {"ad", ss(b.ad)},
                                {"vergi_no", ss(b.vergi_no)},
                                {"tckn", ss(b.tckn)},
                                {"zaman", ss(b.zaman)}});
    Json veri = Json::object();
    veri["hesaplar"] = hesaplar;
    // `klasor_olustur` answers with an error text, so empty means success. If the folder cannot be
    // made the write is not attempted, and both failures give the same sentence.
    if (!altyapi::klasor_olustur(QFileInfo(yol).absolutePath()).isEmpty() || !sema::yaz(yol, veri, SEMA))
        throw MotorHatasi(BEKLEYEN_YAZILAMADI);
}

} // namespace

// ---- Validation and proposals -------------------------------------------------------------------

QString ust_kod(const QString& kod) {
    // The parent of 320.001.1008 is 320.001; that of 320 is empty. Outer dots go first, so a
    // half-typed "320.001." gives 320 and not 320.001.
    const QString k = noktasiz(kod);
    const qsizetype i = k.lastIndexOf(u'.');
    return i < 0 ? QString() : k.left(i);
}

// Looser than the pattern for new codes, because it judges text still being typed: 320, "320." and
// 320..1 are accepted, while an account name is not.
bool kod_benzeri(const QString& metin) {
    static const QRegularExpression d(QStringLiteral("^[0-9]+(\\.[0-9]*)*$"));
    return d.match(metin.trimmed()).hasMatch();
}

// Lists each refused character once, in order of first appearance. It walks code points, so an
// emoji is reported as one character and not as two broken halves.
QStringList gecersiz_karakterler(const QString& ad) {
    QStringList l;
    for (uint u : ad.toUcs4()) {
        const char32_t c = char32_t(u);
        if (izinli(c)) continue;
        const QString k = QString::fromUcs4(&c, 1);
        if (!l.contains(k)) l << k;
    }
    return l;
}

// Collects the faults of code, name and tax numbers together, so a form can show them at once. For
// the code itself the checks are a chain that stops at the first fault, since the later ones need
// a well-formed code. `hatalar` blocks the account in `bekleyene_ekle`; `uyarilar` does not.
Dogrulama dogrula(const Hesap& hesap, const Plan& plan) {
    Dogrulama d;
    const QString kod = hesap.kod.trimmed();
    const QString ad = hesap.ad.simplified();
    if (kod.isEmpty()) {
        d.hatalar << KOD_YAZIN;
    } else if (!yeni_kod_deseni().match(kod).hasMatch()) {
        // Digits alone, such as 320, get the sentence about main accounts; anything else that
        // fails the pattern, such as 320..1 or 320.A, gets the one about the format.
        d.hatalar << (rakam_deseni().match(kod).hasMatch() ? ANA_HESAP.arg(kod) : KOD_BICIMI);
    } else if (plan.contains(kod)) {
        // Both values go into one `arg` call on purpose: a name may contain '%', and chained calls
        // could take a piece of it such as "%2" for a placeholder.
        d.hatalar << ZATEN_VAR.arg(kod, plan.ad(kod));
    } else {
        const QString ust = ust_kod(kod);
        if (!plan.contains(ust)) {
            d.hatalar << UST_YOK.arg(ust);
        } else if (!fis_ortak::baslik_mi(plan, ust)) {
            d.uyarilar << BASLIK_UYARISI.arg(ust, altyapi::sayi_ekli(ust, altyapi::SayiEki::Yonelme));
        } else {
            const QStringList kardesler = cocuk_haritasi(plan).value(ust);
            QList<int> uzunluklar;
            for (const QString& k : kardesler) uzunluklar << int(son_parca(k).size());
            const std::optional<int> genislik = en_sik(uzunluklar);
            // With siblings 320.001 and 320.002 the usual width is 3, so 320.03 draws the warning
            // and 320.003 does not. The sample shown is the greatest sibling in text order.
            if (genislik && *genislik != son_parca(kod).size()) {
                const QString ornek = *std::max_element(kardesler.begin(), kardesler.end());
                d.uyarilar << HANE_UYARISI.arg(ust, QString::number(*genislik), ornek);
            }
        }
    }
    if (ad.isEmpty()) {
        d.hatalar << AD_YAZIN;
    } else if (const QStringList k = gecersiz_karakterler(ad); !k.isEmpty()) {
        QStringList gorunen;
        for (const QString& c : k) {
            const char32_t u = c.toUcs4().value(0);
            gorunen << (QChar::isPrint(u) ? c : kacisli(u));
        }
        d.hatalar << AD_KARAKTER.arg(gorunen.join(u' '));
    }
    // Both tax numbers are optional: blank text is skipped, but anything typed must have the right
    // length and valid check digits after cleaning.
    if (!hesap.vergi_no.trimmed().isEmpty()) {
        const QString no = vergi_kimlik::temiz(hesap.vergi_no);
        if (no.size() != 10 || !vergi_kimlik::vkn_gecerli(no)) d.hatalar << VERGI_NO;
    }
    if (!hesap.tckn.trimmed().isEmpty()) {
        const QString no = vergi_kimlik::temiz(hesap.tckn);
        if (no.size() != 11 || !vergi_kimlik::tckn_gecerli(no)) d.hatalar << TCKN;
    }
    return d;
}

// Goes down from `ust` to the group where new accounts belong. It stops as soon as one child is a
// leaf, or when there are no children. Otherwise it follows the child with the most children, the
// smaller code on a tie. If 320 holds only the groups 320.01 with 40 accounts and 320.02 with 3,
// the answer is 320.01.
QString alt_gruba_in(const Plan& plan, const QString& ust) {
    QString dugum = noktasiz(ust);
    const QHash<QString, QStringList> h = cocuk_haritasi(plan);
    QSet<QString> gorulen;
    while (!gorulen.contains(dugum)) {
        gorulen.insert(dugum);
        const QStringList cocuklar = h.value(dugum);
        if (cocuklar.isEmpty()) break;
        bool yaprak_var = false;
        for (const QString& c : cocuklar)
            if (h.value(c).isEmpty()) yaprak_var = true;
        if (yaprak_var) break;
        QString en;
        for (const QString& c : cocuklar) {
            if (en.isEmpty()) {
                en = c;
                continue;
            }
            const qsizetype n = h.value(c).size(), m = h.value(en).size();
            if (n > m || (n == m && c < en)) en = c;
        }
        dugum = en;
    }
    return dugum;
}

// Proposes a free code below the group found by `alt_gruba_in`, which may lie deeper than `ust`.
// The result is only a proposal: nothing is reserved, and `dogrula` checks the code again when it
// is added.
QString kod_onerisi(const Plan& plan, const QString& ust) {
    if (noktasiz(ust).isEmpty()) return {};
    const QString grup = alt_gruba_in(plan, ust);
    const QStringList cocuklar = cocuk_haritasi(plan).value(grup);
    int genislik = 0;
    qulonglong sayi = 1;
    bool rakamli = !cocuklar.isEmpty();
    for (const QString& c : cocuklar)
        if (!rakam_deseni().match(son_parca(c)).hasMatch()) rakamli = false;
    if (rakamli) {
        // The highest number is continued and gaps are not filled, at the width of the longest
        // part. Parts 001 and 007 give 008; 998 and 999 give 1000, because the width is a minimum
        // and does not cut.
        qulonglong en_buyuk = 0;
        for (const QString& c : cocuklar) {
            const QString p = son_parca(c);
            genislik = std::max(genislik, int(p.size()));
            en_buyuk = std::max(en_buyuk, p.toULongLong());
        }
        sayi = en_buyuk + 1;
    } else {
        // The dot count of a direct child of the group: for 320.01 it is 2, as in 320.01.005.
        // Without numbered siblings the width is copied from accounts at this depth, first under
        // the same main account, then in the whole chart. With no model at all, 320 leads to
        // 320.01 and 320.01 to 320.01.001.
        const int derinlik = int(grup.count(u'.')) + 1;
        const QString ana = grup.section(u'.', 0, 0);
        QList<int> ayni_ana, her_yer;
        for (const QString& k : plan.kodlar()) {
            if (k.count(u'.') != derinlik) continue;
            her_yer << int(son_parca(k).size());
            if (k.section(u'.', 0, 0) == ana) ayni_ana << int(son_parca(k).size());
        }
        if (const auto g = en_sik(ayni_ana))
            genislik = *g;
        else if (const auto g2 = en_sik(her_yer))
            genislik = *g2;
        else
            genislik = derinlik == 1 ? 2 : 3;
    }
    QString aday;
    // Needed when a sibling has a non-numeric last part: counting then starts at 1 and may meet
    // codes already taken, which are passed over.
    do {
        aday = QStringLiteral("%1.%2").arg(grup, QStringLiteral("%1").arg(sayi, genislik, 10, QLatin1Char('0')));
        ++sayi;
    } while (plan.contains(aday));
    return aday;
}

// A selected account decides alone: its parent is the answer, or nothing when the chart lacks that
// parent, and the search text is not consulted. Without a selection, a search for an existing
// heading gives that heading, and one for 320.001.10 gives 320.001 if the chart has it.
QString ust_onerisi(const Plan& plan, const QString& secili_kod, const QString& arama) {
    if (!secili_kod.trimmed().isEmpty()) {
        const QString u = ust_kod(secili_kod);
        return !u.isEmpty() && plan.contains(u) ? u : QString();
    }
    const QString metin = noktasiz(arama);
    if (metin.isEmpty() || !kod_benzeri(metin)) return {};
    if (plan.contains(metin) && fis_ortak::baslik_mi(plan, metin)) return metin;
    if (plan.contains(metin) || metin.contains(u'.')) {
        const QString u = ust_kod(metin);
        return !u.isEmpty() && plan.contains(u) ? u : QString();
    }
    return plan.contains(metin) ? metin : QString();
}

// ---- CSV ----------------------------------------------------------------------------------------------

QString sablon_yolu() { return QDir(altyapi::program_dizini()).filePath(SABLON_GORELI); }

QString indirme_adi(const QString& firma_adi) { return QStringLiteral("%1_hesap_plani_aktarim.csv").arg(firma_adi); }

// Reads only the header row of the template. A missing, unreadable or blank-headed file falls back
// to the built-in headers, so an export does not depend on the file being there; a header row with
// wrong titles is returned as it is and refused later by `csv_satirlari`.
QStringList sablon_basliklari(const QString& yol) {
    const QStringList varsayilan = alanlar(VARSAYILAN_BASLIK);
    QFile f(yol.isEmpty() ? sablon_yolu() : yol);
    if (!f.open(QIODevice::ReadOnly)) return varsayilan;
    QByteArray bayt = f.readAll();
    if (f.error() != QFileDevice::NoError) return varsayilan;
    const QString metin = altyapi::cp1254::utf8_ya_da_coz(bayt);
    QString ilk = metin.section(u'\n', 0, 0);
    // Splitting at the line feed leaves the carriage return of a Windows line ending on the last
    // title.
    if (ilk.endsWith(u'\r')) ilk.chop(1);
    if (ilk.trimmed().isEmpty()) return varsayilan;
    return alanlar(ilk);
}

QStringList csv_satirlari(const QList<Hesap>& hesaplar, const QStringList& basliklar) {
    QStringList b = basliklar.isEmpty() ? sablon_basliklari() : basliklar;
    for (QString& a : b) a = a.trimmed();
    const Sutunlar s = sutunlari_bul(b);
    if (s.kod < 0 || s.ad < 0) throw MotorHatasi(SABLON_SUTUN_YOK);
    QStringList satirlar{b.join(u';')};
    for (const Hesap& h : hesaplar) {
        // One field per template column, all empty at first. Columns the program does not know
        // stay empty but keep their place, so the row lines up with the header.
        QStringList alan(b.size());
        alan[s.kod] = h.kod.trimmed();
        alan[s.ad] = h.ad.simplified();
        if (s.vergi_no >= 0) alan[s.vergi_no] = vergi_kimlik::temiz(h.vergi_no);
        if (s.tckn >= 0) alan[s.tckn] = vergi_kimlik::temiz(h.tckn);
        // Repeated here because this function accepts accounts that did not pass through
        // `dogrula`. The fields are written without quotes, so a separator inside one would shift
        // the columns after it.
        for (const QString& a : alan)
            if (a.contains(u';') || a.contains(u'\r') || a.contains(u'\n')) throw MotorHatasi(ALAN_BOLER.arg(a));
        satirlar << alan.join(u';');
    }
    return satirlar;
}

QString csv_yaz(const QList<Hesap>& hesaplar, const QString& hedef, const QStringList& basliklar) {
    const QStringList satirlar = csv_satirlari(hesaplar, basliklar);
    // The last row also ends with CRLF. A character the code page lacks stops the export and is
    // named in the message, instead of reaching the file as a substitute.
    const altyapi::cp1254::Kodlama k = altyapi::cp1254::kodla(satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!k.tamam()) throw MotorHatasi(KARAKTER_YOK.arg(QLatin1Char('\'') + k.kodlanamayan + QLatin1Char('\'')));
    const QString mutlak = QFileInfo(hedef).absoluteFilePath();
    if (!altyapi::klasor_olustur(QFileInfo(mutlak).absolutePath()).isEmpty())
        throw MotorHatasi(CSV_YAZILAMADI.arg(QDir::toNativeSeparators(mutlak)));
    const altyapi::YazmaSonucu r = altyapi::atomik_yaz(mutlak, k.bayt, QStringLiteral(".tmp"));
    if (!r) {
        log_().warning(QStringLiteral("Hesap aktarım dosyası yazılamadı (%1): %2").arg(mutlak, r.hata));
        throw MotorHatasi(CSV_YAZILAMADI.arg(QDir::toNativeSeparators(mutlak)));
    }
    return hedef;
}

// ---- Pending accounts and history ---------------------------------------------------------------------

QString bekleyen_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_PLAN)).filePath(BEKLEYEN_DOSYASI);
}

QString gecmis_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_PLAN)).filePath(GECMIS_DOSYASI);
}

QList<Bekleyen> bekleyenler(const QString& dizin) { return bekleyenleri_oku(dizin, false); }

// Validates first and throws the first error found; warnings are not passed on, so a caller who
// wants to show them calls `dogrula` itself. Without a given chart it reads the company's own.
Bekleyen bekleyene_ekle(const QString& dizin, const Hesap& hesap, const std::optional<Plan>& plan) {
    Plan p;
    if (plan) {
        p = *plan;
    } else {
        try {
            p = fis_ortak::plan_oku(dizin);
        } catch (...) {
            throw MotorHatasi(PLAN_OKUNAMADI);
        }
    }
    const Dogrulama d = dogrula(hesap, p);
    if (!d.hatalar.isEmpty()) throw MotorHatasi(d.hatalar.first());

    const Bekleyen b{noktasiz(hesap.kod), hesap.ad.simplified(), vergi_kimlik::temiz(hesap.vergi_no),
                     vergi_kimlik::temiz(hesap.tckn), simdi()};
    // The pending file's read-change-write, against this program's other threads and a second
    // program on the same data root.
    const KayitKilidi bekleyen_kilidi(bekleyen_yolu(dizin));
    // Read before the chart is touched: if the pending file cannot be opened now, the call fails
    // with both files unchanged.
    const QList<Bekleyen> eski = bekleyenleri_oku(dizin, true);
    // The count tells whether this call wrote the row. A given `plan` may be older than the
    // workbook; if the code is already there the count is 0, and the undo below leaves that row
    // alone.
    const int eklenen = yerel_plana_ekle(dizin, {b.hesap()});
    QList<Bekleyen> yeni;
    // An earlier record of the same code is replaced, so a code appears once and the newest
    // request stands last.
    for (const Bekleyen& e : eski)
        if (e.kod != b.kod) yeni << e;
    yeni << b;
    try {
        bekleyenleri_yaz(dizin, yeni);
    } catch (...) {
        // No chart row without its pending record.
        if (eklenen > 0) {
            try {
                yerel_plandan_sil(dizin, {b.kod});
            } catch (...) {
                log_().warning(QStringLiteral("Bekleyen hesabın plan satırı geri alınamadı: %1").arg(b.kod));
            }
        }
        throw;
    }
    return b;
}

bool bekleyen_sil(const QString& dizin, const QString& kod) {
    const QString k = noktasiz(kod);
    const KayitKilidi bekleyen_kilidi(bekleyen_yolu(dizin));
    const QList<Bekleyen> liste = bekleyenleri_oku(dizin, true);
    QList<Bekleyen> kalan;
    for (const Bekleyen& b : liste)
        if (b.kod != k) kalan << b;
    if (kalan.size() == liste.size()) return false;
    // The chart row goes first. If that throws, the pending record remains and the deletion can be
    // repeated; a repeat also works when the row is already gone, as that merely counts 0.
    yerel_plandan_sil(dizin, {k});
    bekleyenleri_yaz(dizin, kalan);
    return true;
}

Kapanis bekleyenleri_kapat(const QString& dizin, const Plan& velon_plani, const QString& velon_notu) {
    Kapanis s;
    const KayitKilidi bekleyen_kilidi(bekleyen_yolu(dizin));
    QList<Bekleyen> kalan;
    for (const Bekleyen& b : bekleyenleri_oku(dizin, true)) {
        if (velon_plani.contains(b.kod)) {
            // The name is taken from the given chart, not from the pending record, because the
            // account may have been named differently there.
            const QString ad = velon_plani.ad(b.kod);
            s.eklenen << qMakePair(b.kod, ad);
            gecmise_yaz(dizin, b.kod, ad, EKLENDI, velon_notu);
        } else {
            kalan << b;
        }
    }
    // The remaining records are saved before the workbook is touched. If putting the rows back
    // then fails with a MotorHatasi, it is enough to log it: the records are kept, and the next
    // closing tries the same step again.
    bekleyenleri_yaz(dizin, kalan);
    if (!kalan.isEmpty()) {
        // The sync may have put Velon's chart in place, which lacks them.
        QList<Hesap> hesaplar;
        for (const Bekleyen& b : kalan) hesaplar << b.hesap();
        try {
            yerel_plana_ekle(dizin, hesaplar);
        } catch (const MotorHatasi& e) {
            log_().warning(QStringLiteral("Bekleyen hesaplar plana geri yazılamadı: %1").arg(e.cumle()));
        }
        for (const Bekleyen& b : kalan) {
            gecmise_yaz(dizin, b.kod, b.ad, EKLENMEDI, velon_notu);
            s.kalan << qMakePair(b.kod, b.ad);
        }
    }
    return s;
}

QList<GecmisKaydi> gecmis(const QString& dizin) {
    QList<GecmisKaydi> l;
    const Json veri = sema::oku(gecmis_yolu(dizin), SEMA);
    if (!veri.is_object() || !veri.contains("kayitlar") || !veri["kayitlar"].is_array()) return l;
    for (const Json& k : veri["kayitlar"]) {
        if (!k.is_object()) continue;
        l << GecmisKaydi{metin(k, "zaman"), metin(k, "kod"), metin(k, "ad"), metin(k, "durum"), metin(k, "not")};
    }
    return l;
}

// Writes a history entry without letting a failure out: every exception ends in the log, so a
// caller's real work is not undone by its own record keeping.
void gecmise_yaz(const QString& dizin, const QString& kod, const QString& ad, const QString& durum,
                 const QString& not_) {
    try {
        const QString yol = gecmis_yolu(dizin);
        const KayitKilidi gecmis_kilidi(yol);
        sema::Durum okuma = sema::Durum::yok;
        const Json veri = sema::oku(yol, SEMA, {}, Json::object(), &okuma);
        // Writing now would replace the existing history with this single entry, so the new entry
        // is given up instead.
        if (okuma == sema::Durum::okunamadi) {
            log_().warning(QStringLiteral("Hesap ekleme geçmişi şu an okunamıyor, kayıt yazılmadı: %1").arg(yol));
            return;
        }
        Json liste = Json::array();
        liste.push_back(Json{{"zaman", ss(simdi())},
                             {"kod", ss(kod)},
                             {"ad", ss(ad)},
                             {"durum", ss(durum)},
                             {"not", ss(ilk_karakterler(not_, NOT_SINIRI))}});
        if (veri.is_object() && veri.contains("kayitlar") && veri["kayitlar"].is_array())
            for (const Json& k : veri["kayitlar"]) {
                // Newest first: the new entry is already counted, so when the file is full the
                // oldest one at the end falls out.
                if (int(liste.size()) >= GECMIS_SINIRI) break;
                liste.push_back(k);
            }
        Json yeni = Json::object();
        yeni["kayitlar"] = liste;
        altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
        if (!sema::yaz(yol, yeni, SEMA)) log_().warning(QStringLiteral("Hesap ekleme geçmişi yazılamadı: %1").arg(yol));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Hesap ekleme geçmişi yazılamadı: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        log_().warning(QStringLiteral("Hesap ekleme geçmişi yazılamadı."));
    }
}

// Recently added accounts for display, with names from the current chart. Entries skipped as
// duplicates, as not added or as gone from the chart do not use up `sinir`.
QList<QPair<QString, QString>> eklenenler(const QString& dizin, const Plan& plan, int sinir) {
    QList<QPair<QString, QString>> l;
    QSet<QString> gorulen;
    for (const GecmisKaydi& k : gecmis(dizin)) {
        if (int(l.size()) >= sinir) break;
        if (k.durum != EKLENDI || !plan.contains(k.kod) || gorulen.contains(k.kod)) continue;
        gorulen.insert(k.kod);
        l << qMakePair(k.kod, plan.ad(k.kod));
    }
    return l;
}

// Absent, unreadable and non-object content all give an empty object, so callers can look up keys
// without checking first.
Json sonuc_oku(const QString& dizin) {
    const QString yol = QDir(dizin).filePath(SONUC_DOSYASI);
    if (!QFileInfo(yol).isFile()) return Json::object();
    try {
        const Json j = sema::motor_oku(yol, Json::object());
        return j.is_object() ? j : Json::object();
    } catch (...) {
        return Json::object();
    }
}

QPair<bool, QString> sonuc_degerlendir(const QString& kod, const Plan& plan) {
    const QString k = noktasiz(kod);
    if (!plan.contains(k)) return {false, QString()};
    return {true, plan.ad(k)};
}

// ---- Local chart edits ----------------------------------------------------------------------------------

int yerel_plana_ekle(const QString& dizin, const QList<Hesap>& hesaplar) {
    const QString yol = plan_dosyasi(dizin);
    if (yol.isEmpty()) throw MotorHatasi(PLAN_BULUNAMADI);
    Plan plan;
    try {
        plan = fis_ortak::hesap_plani_oku(yol);
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(e.cumle());
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(e.cumle());
    }
    QList<Hesap> yeni;
    QSet<QString> gorulen;
    for (const Hesap& h : hesaplar) {
        const QString kod = h.kod.trimmed();
        // Codes already in the workbook or repeated in the list are skipped, which makes a second
        // call with the same accounts harmless. When none is left the function returns before
        // looking at the file format, so an old .xls chart is refused only if something must be
        // written.
        if (kod.isEmpty() || plan.contains(kod) || gorulen.contains(kod)) continue;
        gorulen.insert(kod);
        yeni << Hesap{kod, h.ad.simplified(), h.vergi_no, h.tckn};
    }
    if (yeni.isEmpty()) return 0;
    const fis_ortak::PlanSayfasi b = plan_bicimi(yol);
    altyapi::XlsxDuzenleyici d = duzenleyici(yol);
    const int son = d.son_satir(b.indeks);
    for (int i = 0; i < yeni.size(); ++i) {
        // The sheet layout counts columns from 0, the editor counts rows and columns from 1. With
        // the last row at 120, two new accounts go to rows 121 and 122. Only code and name are
        // written; the tax numbers stay in the pending record.
        d.metin_yaz(b.indeks, son + 1 + i, b.kod + 1, yeni[i].kod);
        d.metin_yaz(b.indeks, son + 1 + i, b.ad + 1, yeni[i].ad);
    }
    plani_kaydet(d, yol);
    return int(yeni.size());
}

int yerel_plandan_sil(const QString& dizin, const QStringList& kodlar) {
    QSet<QString> silinecek;
    for (const QString& k : kodlar)
        if (!k.trimmed().isEmpty()) silinecek.insert(k.trimmed());
    if (silinecek.isEmpty()) return 0;
    const QString yol = plan_dosyasi(dizin);
    if (yol.isEmpty()) return 0;
    const fis_ortak::PlanSayfasi b = plan_bicimi(yol);
    QList<int> satirlar;  // 1-based, bottom up
    // Collected from the bottom because deleting a row moves the ones below it up: removing row 12
    // first would turn row 40 into 39 and the wrong line would go. Every row carrying the code is
    // taken, and heading rows above `ilk_veri` are not examined.
    for (int r = int(b.satirlar.size()) - 1; r >= b.ilk_veri; --r) {
        const auto& s = b.satirlar[size_t(r)];
        // Rows can be shorter than the code column, so the length is checked before indexing.
        if (int(s.size()) <= b.kod) continue;
        if (silinecek.contains(s[size_t(b.kod)].yazi().trimmed())) satirlar << r + 1;
    }
    if (satirlar.isEmpty()) return 0;
    altyapi::XlsxDuzenleyici d = duzenleyici(yol);
    for (int satir : satirlar) d.satir_sil(b.indeks, satir);
    plani_kaydet(d, yol);
    return int(satirlar.size());
}

} // namespace cekirdek::hesap_ekle
