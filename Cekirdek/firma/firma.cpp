/*
 * Builds the record of a company from its folder, turns that record into the texts the lists show,
 * and drops in-memory caches after files change. Discovery runs from the key to the folder, then
 * to rule files and accounts, and only then to the statements and POS files that belong to those
 * accounts. Finder failures are sorted into missing and unreadable inputs, while less important
 * reads fall back to empty values. The records hold no link to the disk, but a few of their
 * methods look at files again when called. The cache droppers sit in one registry shared by all
 * threads under a mutex.
 */
#include "Cekirdek/firma/firma.h"

#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace cekirdek::firma {

using altyapi::qs;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.firma")); }

const QString HAZIR = QStringLiteral("Hazır");
const QString OKUNAMADI_ONEKI = QStringLiteral("Okunamadı: ");
const QString OKUNAMADI_SONEKI = QStringLiteral(" (dosya açık ya da bozuk olabilir)");
const QString EKSIK_ONEKI = QStringLiteral("Eksik: ");
const QString ARA = QStringLiteral(" · ");
const QString ISLETME_DEFTERI = QStringLiteral("İşletme defteri");
const QString Z_TANIMI_VAR = QStringLiteral(" · Z tanımı var");
const QString AKTARIM_ISARETI = QStringLiteral("_banka_aktarim");

// "YYYY-MM-DD" as "DD.MM.YYYY"; the text unchanged when it is no such day.
QString gun_tr(const QString& metin) {
    const QDate g = QDate::fromString(metin, QStringLiteral("yyyy-MM-dd"));
    return g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : metin;
}

// Reads the time from disk at each call, so a file replaced or deleted after discovery shows its
// present state, not the one found then.
std::optional<QDateTime> degisim_zamani(const QString& yol) {
    if (yol.isEmpty()) return std::nullopt;
    const QFileInfo fi(yol);
    if (!fi.exists()) return std::nullopt;
    const QDateTime t = fi.lastModified();
    if (!t.isValid()) return std::nullopt;
    return t.toLocalTime();
}

QString dosya_adi(const QString& yol) { return yol.isEmpty() ? QString() : QFileInfo(yol).fileName(); }

QString okunamadi_metni(const QStringList& okunamayanlar) {
    return OKUNAMADI_ONEKI + okunamayanlar.join(QStringLiteral(", ")) + OKUNAMADI_SONEKI;
}

// Plain character-code order (code points, not UTF-16 units).
bool kod_sirasi(const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); }

// ---- Registry of the flows' summary caches ----
struct OzetKaydi {
    // Guards both maps. It is held only while an entry is changed or copied out, and droppers run
    // after it is released.
    std::mutex m;
    // The ordered map yields the kinds in enum order, which onbellekleri_dus relies on for its
    // dropping sequence.
    std::map<OzetOnbellegi, std::function<void(const QString&)>> dusuruculer;
    std::map<AkisOnbellegi, std::function<void(const QString&)>> akislar;
};

OzetKaydi& ozet_kaydi() {
    // Created on first use, so modules may register during static initialisation in any order, and
    // left allocated so that late calls at program exit still find it.
    static OzetKaydi* k = new OzetKaydi;
    return *k;
}

// The newest produced bank workbook of the company: names beginning with the key and
// "_banka_aktarim", ending in ".xlsx" (any case), in `Fis_Raporu/` and then the company
// folder; the latest modification time wins, the first found on equal times.
QString son_aktarim_dosyasi(const QString& ad, const QString& dizin) {
    const QString onek = ad + AKTARIM_ISARETI;
    QString secilen;
    qint64 en_yeni = 0;
    bool var = false;
    for (const QString& klasor : {QDir(dizin).filePath(fis_ortak::ALT_RAPOR), dizin}) {
        const QDir d(klasor);
        if (!d.exists()) continue;
        const QFileInfoList l = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : l) {
            const QString n = fi.fileName();
            if (n.startsWith(QLatin1String("~$")) || !n.startsWith(onek) ||
                !n.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
                continue;
            const QDateTime t = fi.lastModified();
            // A file whose time cannot be read counts as the epoch: it loses to any later file but
            // is still chosen when it is the only one.
            const qint64 z = t.isValid() ? t.toMSecsSinceEpoch() : 0;
            // The strict comparison keeps the earlier find on equal times, so the report folder
            // beats the company folder and, inside one folder, the name order decides.
            if (!var || z > en_yeni) {
                secilen = d.filePath(n);
                en_yeni = z;
                var = true;
            }
        }
    }
    return secilen;
}

} // namespace

// ---- Folders and fixed files -------------------------------------------------------------------

QString FIRMALAR_DIZINI() { return paket::FIRMALAR_DIZINI(); }

QString GENEL_KURAL_YOLU() { return fis_ortak::GENEL_KURAL(); }
QString SABLON_YOLU() { return fis_ortak::SABLON(); }
QString POS_GENEL_KURAL_YOLU() { return pos_masrafi_aktarim::GENEL_KURAL(); }
QString Z_GENEL_KURAL_YOLU() { return z_raporu_aktarim::GENEL_KURAL(); }

const QStringList& ALT_KLASORLER() {
    static const QStringList l{fis_ortak::ALT_KURAL, fis_ortak::ALT_PLAN, fis_ortak::ALT_EKSTRE,
                               fis_ortak::ALT_RAPOR};
    return l;
}

const QString PLAN_YOK_MESAJI = QStringLiteral(
    "Hesap planı yüklenmeden banka hesabı eklenemez.\n\n"
    "Banka hesabının muhasebe kodu (102.01.001) ve eşleşmeyen hareketlerin düştüğü geçici hesap, hesap "
    "planından SEÇİLİR. Plan olmadan yazılan kod uydurma olur; Velon planda bulunmayan koda fiş yazmaz.\n\n"
    "Önce firma sayfasındaki “1. Hesap planı yükle” adımını tamamlayın.");

// ---- The company key -----------------------------------------------------------------------------

QString gecersiz_ad_cumlesi(const QString& ad) {
    return QStringLiteral("Geçersiz firma adı: %1").arg(altyapi::gorunur_ad(ad));
}

QString firma_dizini(const QString& ad) {
    // The guard returns no path for a key it refuses, so the exception is raised before a caller
    // can touch the disk with it.
    const auto yol = altyapi::guvenli_alt_yol(FIRMALAR_DIZINI(), ad);
    if (!yol) throw DegerHatasi(gecersiz_ad_cumlesi(ad));
    return *yol;
}

// ---- BankaHesabi ---------------------------------------------------------------------------------

bool BankaHesabi::doviz() const {
    // The comparison is case-sensitive, so "try" would count as foreign currency; _para_birimi_oku
    // upper-cases the value before it reaches a record.
    const QString p = para_birimi.trimmed().isEmpty() ? QStringLiteral("TRY") : para_birimi.trimmed();
    return p != QLatin1String("TRY");
}

QString BankaHesabi::ekstre_adi() const { return dosya_adi(ekstre_yolu); }

std::optional<QDateTime> BankaHesabi::ekstre_zamani() const { return degisim_zamani(ekstre_yolu); }

QString BankaHesabi::banka_adi() const {
    // For "Örnek Bankası (Merkez) - TR12" the first cut leaves "Örnek Bankası (Merkez)" and the
    // bracket cut leaves "Örnek Bankası". A text that starts with a bracket leaves nothing, and
    // the account name stands in.
    QString s = banka;
    if (const qsizetype i = s.indexOf(QLatin1String(" - ")); i >= 0) s.truncate(i);
    if (const qsizetype i = s.indexOf(QStringLiteral(" – ")); i >= 0) s.truncate(i);
    s = s.trimmed();
    if (const qsizetype i = s.indexOf(u'('); i >= 0) s = s.left(i).trimmed();
    return s.isEmpty() ? ad : s;
}

QString BankaHesabi::iban() const {
    QString m = banka;
    // With en dashes turned into hyphens one split serves both. Unlike banka_adi, this also splits
    // at a hyphen without blanks around it.
    m.replace(QChar(0x2013), u'-');
    for (const QString& parca : m.split(u'-')) {
        const QString p = parca.trimmed();
        if (!p.startsWith(QLatin1String("TR"), Qt::CaseInsensitive)) continue;
        // The digit count tells an IBAN from ordinary words with the same start: a piece such as
        // "Trakya Şubesi" passes the prefix test but has no digits. Only ASCII digits count.
        const auto rakam = std::count_if(p.begin(), p.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (rakam >= 10) return p;
    }
    return {};
}

QString BankaHesabi::etiket() const { return kod + ARA + banka_adi(); }

// ---- Firma ---------------------------------------------------------------------------------------

bool Firma::hazir() const { return !kural_yolu.isEmpty() && !plan_yolu.isEmpty() && !ekstre_yolu.isEmpty(); }

bool Firma::pos_hazir() const {
    return !pos_kural_yolu.isEmpty() && !plan_yolu.isEmpty() && !ekstre_yolu.isEmpty();
}

QString Firma::durum_metni() const {
    // A record built by firma_bilgisi that is not ready has at least one entry in the two lists,
    // because each empty path adds its name to one of them. Unreadable inputs come first; with a
    // locked chart and no statement the text names the chart as unreadable and then the statement
    // as missing.
    if (hazir()) return HAZIR;
    if (!okunamayanlar.isEmpty()) {
        QString s = okunamadi_metni(okunamayanlar);
        if (!eksikler.isEmpty()) s += ARA + EKSIK_ONEKI + eksikler.join(QStringLiteral(", "));
        return s;
    }
    return EKSIK_ONEKI + eksikler.join(QStringLiteral(", "));
}

ListeDurumu Firma::liste_durumu() const {
    // The first source that has something to say wins: the status of the last run, then the book
    // type, then the readiness of the inputs. A company whose last run left a status therefore
    // shows that even when an input has since gone missing.
    const QString son = son_durum_metni();
    if (!son.isEmpty()) {
        const QString seviye = son_durum_seviyesi();
        // A status without a level is shown muted, so the column does not get an empty level.
        return {son, seviye.isEmpty() ? SOLUK : seviye};
    }
    if (isletme()) {
        // A business-ledger company has no bank run: its balance-sheet inputs are never missing.
        if (!okunamayanlar.isEmpty()) return {okunamadi_metni(okunamayanlar), UYARI};
        // This looks at the disk on each call, so the text follows a Z definition added after the
        // record was built.
        if (QFileInfo::exists(z_akis::isletme_z_kural_yolu(dizin))) return {ISLETME_DEFTERI + Z_TANIMI_VAR, SOLUK};
        return {ISLETME_DEFTERI, SOLUK};
    }
    if (hazir()) return {HAZIR, SOLUK};
    return {durum_metni(), UYARI};
}

bool Firma::isletme() const { return defter_turu == defter::ISLETME; }

QString Firma::defter_adi() const { return defter::tur_adi(defter_turu); }

QStringList Firma::moduller() const { return defter::moduller(defter_turu); }

QString Firma::program_adi(const QString& kod) const {
    // An empty code stands for Velon, which lets callers ask for the default program without
    // naming it.
    return program_eslemesi.program(kod.isEmpty() ? velon_gonder::VELON : kod);
}

QString Firma::banka_metni() const {
    if (banka_hesaplari.isEmpty()) return {};
    QStringList adlar;
    for (const BankaHesabi& h : banka_hesaplari) {
        const QString a = h.banka_adi();
        // Banks are listed once each, while the number in front counts accounts: three accounts at
        // two banks give "3" followed by two names.
        if (!a.isEmpty() && !adlar.contains(a)) adlar << a;
    }
    return QString::number(banka_hesaplari.size()) + ARA + adlar.join(QStringLiteral(", "));
}

QString Firma::ogrenme_metni() const {
    // Without a main rule file the text stays empty, which keeps "not set up" apart from "set up
    // but nothing learned yet".
    if (kural_yolu.isEmpty()) return {};
    if (ogrenilen_sayisi == 0) return QStringLiteral("Öğrenilmedi");
    return QString::number(ogrenilen_sayisi) + QStringLiteral(" eşleştirme");
}

QString Firma::son_islem_metni() const {
    const bool kayit_var = son_islem.is_object() && !son_islem.empty();
    if (kayit_var) return gecmis::islem_metni(son_islem);
    // Without a record, the newest produced workbook tells the period.
    if (son_xlsx.isEmpty()) return {};
    // Trimming removes the leading blank that remains when the workbook name carries no period.
    return QString(gecmis::donem_metni(son_donem_ham()) + u' ' + gecmis::BANKA).trimmed();
}

QString Firma::son_durum_metni() const { return gecmis::durum_metni(son_islem); }

QString Firma::son_durum_seviyesi() const { return gecmis::durum_seviyesi(son_islem); }

QString Firma::son_mutabakat_metni() const {
    if (!son_mutabakat.is_object() || son_mutabakat.empty()) return {};
    QString tarih = fis_ortak::json_metin(fis_ortak::json_al(son_mutabakat, "tarih"));
    // Drops a time of day: "2026-08-12 14:30" becomes "2026-08-12", which gun_tr can read and
    // shows as "12.08.2026".
    if (const qsizetype i = tarih.indexOf(u' '); i >= 0) tarih.truncate(i);
    tarih = gun_tr(tarih);
    const Json& temiz = fis_ortak::json_al(son_mutabakat, "temiz");
    // Only a stored boolean true counts as reconciled; an absent value or another type is shown as
    // a difference.
    const bool temiz_mi = temiz.is_boolean() && temiz.get<bool>();
    return (temiz_mi ? QStringLiteral("✔ ") : QStringLiteral("fark · ")) + tarih;
}

QString Firma::yevmiye_metni() const {
    if (yevmiye_ozeti.adet <= 0) return {};
    QString s = QStringLiteral("✔ öğrenildi");
    // The date is left out when no journal match carries one, and the count still follows.
    if (!yevmiye_ozeti.son.isEmpty()) s += ARA + gun_tr(yevmiye_ozeti.son);
    return s + ARA + QString::number(yevmiye_ozeti.adet) + QStringLiteral(" eşleşme");
}

qint64 Firma::yevmiye_zamani() const {
    const QDate g = QDate::fromString(yevmiye_ozeti.son, QStringLiteral("yyyy-MM-dd"));
    if (!g.isValid()) return 0;
    return g.startOfDay().toSecsSinceEpoch();
}

QString Firma::son_donem_ham() const {
    if (son_xlsx.isEmpty()) return {};
    const QString govde = QFileInfo(son_xlsx).completeBaseName();
    // For "ABC_banka_aktarim_2026-04_2026-06" the text after the marker and its underscore is
    // "2026-04_2026-06". A name that ends right after the marker has no such underscore and gives
    // an empty period.
    const QString isaret = AKTARIM_ISARETI + u'_';
    const qsizetype i = govde.indexOf(isaret);
    if (i < 0) return {};
    QString donem = govde.mid(i + isaret.size());
    // Whatever follows the account separator belongs to the account, not the period, and is cut
    // off.
    if (const qsizetype j = donem.indexOf(fis_ortak::HESAP_AYRACI); j >= 0) donem.truncate(j);
    return donem;
}

QString Firma::son_donem() const {
    if (son_xlsx.isEmpty()) return {};
    QString d = son_donem_ham();
    // A workbook exists but its name tells no period, so the text says only that there is one.
    if (d.isEmpty()) return QStringLiteral("var");
    return d.replace(u'_', QStringLiteral(" – "));
}

QString Firma::ekstre_adi() const { return dosya_adi(ekstre_yolu); }

QString Firma::plan_adi() const { return dosya_adi(plan_yolu); }

std::optional<QDateTime> Firma::plan_zamani() const { return degisim_zamani(plan_yolu); }

// ---- Finder and quiet calls ----------------------------------------------------------------------

bool _bulunamadi_mi(const altyapi::MotorDurdu& durus) {
    // The refusal of a found entry that is no regular file is built by one function around the
    // entry's path; its fixed tail tells it apart from the finders' not-found sentences.
    static const QString kuyruk = [] {
        // Building the sentence with an empty path and keeping its end yields wording that does
        // not depend on any path. It comes from the same function that builds the real refusal, so
        // a change of wording there reaches this test too. If the searched word is absent, the
        // whole sentence is compared instead.
        const QString bos = fis_ortak::duz_dosya_degil_cumlesi(QString());
        const qsizetype i = bos.indexOf(QLatin1String(" okunabilir"));
        return i >= 0 ? bos.mid(i) : bos;
    }();
    return !durus.cumle().endsWith(kuyruk);
}

void _yutulan_hata(const char* neden, std::exception_ptr hata) {
    QString metin;
    try {
        // Rethrowing recovers the concrete type, which decides where the text comes from. A null
        // pointer throws nothing and leaves the text empty.
        if (hata) std::rethrow_exception(hata);
    } catch (const altyapi::MotorDurdu& e) {
        metin = e.cumle();
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        metin = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        metin = QString::fromUtf8(e.what());
    } catch (...) {
        metin = QStringLiteral("bilinmeyen hata");
    }
    // Engine sentences may name a company folder: only masked paths reach the log.
    // The reason is UTF-8 text ("kural dosyası").
    log_().warning(QStringLiteral("Firma keşfi (%1): %2").arg(QString::fromUtf8(neden), gunluk::yol_maskele(metin)));
}

// ---- Resolvers ---------------------------------------------------------------------------------

QStringList _kural_yollari_bul(const QString& dizin) { return banka_aktarim::kural_yollari(dizin); }

QString _para_birimi_oku(const Json& kural) {
    const QString p =
        fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(kural, "ayarlar"), "para_birimi")).trimmed().toUpper();
    return p.isEmpty() ? QStringLiteral("TRY") : p;
}

std::optional<BankaHesabi> _banka_hesabi_oku(const QString& yol, bool ana) {
    // A pipe or device under a rule file's name would block its reader.
    if (!altyapi::duz_dosya_mi(yol)) return std::nullopt;
    Json j;
    try {
        j = fis_ortak::json_oku(yol);
    } catch (const std::exception&) {
        // A damaged rule file costs only its own account: the failure is logged, and firma_bilgisi
        // goes on with the next file.
        _yutulan_hata("kural dosyası", std::current_exception());
        return std::nullopt;
    }
    if (!j.is_object()) return std::nullopt;
    const Json& bh = fis_ortak::json_al(j, "banka_hesabi");
    BankaHesabi h;
    h.kod = fis_ortak::json_metin(fis_ortak::json_al(bh, "kod"));
    // The code ties an account to its statement and POS file, so a rule file without one yields no
    // account. This is not logged, unlike a file that cannot be parsed.
    if (h.kod.isEmpty()) return std::nullopt;
    h.ad = fis_ortak::json_metin(fis_ortak::json_al(bh, "ad"));
    h.banka = fis_ortak::json_metin(fis_ortak::json_al(j, "banka"));
    h.kural_yolu = yol;
    h.ana = ana;
    const Json& ayarlar = fis_ortak::json_al(j, "ayarlar");
    h.belge_turu = fis_ortak::json_metin(fis_ortak::json_al(ayarlar, "belge_turu"));
    h.fis_eki = fis_ortak::json_metin(fis_ortak::json_al(ayarlar, "fis_eki"));
    h.para_birimi = _para_birimi_oku(j);
    return h;
}

QString _pos_kural_yolu_bul(const QString& dizin, const QString& hesap_kodu) {
    return pos_masrafi_aktarim::kural_yolu_bul(dizin, hesap_kodu);
}

QString _ogrenilen_yolu(const QString& dizin) {
    const QString kok = QDir(dizin).filePath(fis_ortak::OGRENILEN_ADI);
    if (QFileInfo(kok).isFile()) return kok;
    // This path is returned without a check, so callers must expect that no file is there yet.
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + fis_ortak::OGRENILEN_ADI);
}

// ---- Discovery -----------------------------------------------------------------------------------

Bulucular motor_bulucular() {
    return {[](const QString& dizin) { return fis_ortak::hesap_plani_bul(dizin); },
            [](const QString& dizin, const QString& kod) { return banka_aktarim::ekstre_bul(dizin, kod); }};
}

Firma firma_bilgisi(const QString& ad) { return firma_bilgisi(ad, motor_bulucular()); }

Firma firma_bilgisi(const QString& ad, const Bulucular& bulucular) {
    // 1. The folder; a bad key reaches no path.
    Firma f;
    f.ad = ad;
    // Called outside the quiet wrappers on purpose of control flow: the refusal of a bad key has
    // to reach the caller, whereas finder failures below are absorbed.
    f.dizin = firma_dizini(ad);
    const QString& dizin = f.dizin;

    // 2-3. Rule files and the accounts they define.
    const QStringList kurallar = _kural_yollari_bul(dizin);
    // The first file counts as the main rule file even when it cannot be parsed, so its path may
    // be set while no account comes from it.
    if (!kurallar.isEmpty()) f.kural_yolu = kurallar.first();
    // Being the main account depends on the position in the file list, not in the account list. If
    // the first of three files is unreadable, the two accounts that remain are both extra
    // accounts.
    for (qsizetype i = 0; i < kurallar.size(); ++i)
        if (auto h = _banka_hesabi_oku(kurallar[i], i == 0)) f.banka_hesaplari.append(std::move(*h));

    // 4. POS and Z definitions.
    f.pos_kural_yolu = _sessiz(_pos_kural_yolu_bul, dizin, QString());
    f.z_kural_yolu = _sessiz(z_raporu_aktarim::kural_yolu_bul, dizin);

    // 5. Chart and main statement.
    const auto [plan, plan_okunamadi] = _bulucu(bulucular.plan, dizin);
    // An empty account code asks the finder for the main account's statement.
    const auto [ekstre, ekstre_okunamadi] = _bulucu(bulucular.ekstre, dizin, QString());
    f.plan_yolu = plan.value_or(QString());
    f.ekstre_yolu = ekstre.value_or(QString());

    // 6. Each account's statement and POS rule file.
    for (BankaHesabi& h : f.banka_hesaplari) {
        // The main account takes the statement already found in step 5, so both fields name the
        // same file without a second search. An extra account is searched by its own code, and a
        // failure there leaves its path empty without adding to the unreadable inputs.
        h.ekstre_yolu = h.ana ? f.ekstre_yolu : _sessiz(bulucular.ekstre, dizin, h.kod);
        h.pos_kural_yolu = _sessiz(_pos_kural_yolu_bul, dizin, h.kod);
    }

    // 7. Missing and unreadable inputs.
    if (f.kural_yolu.isEmpty()) f.eksikler << KURAL_DOSYASI;
    // The condition selects the list that receives the name, so a chart lands in exactly one of
    // them. A locked chart goes to the unreadable list, and a finder that reports nothing found
    // goes to the missing list.
    if (f.plan_yolu.isEmpty()) (plan_okunamadi ? f.okunamayanlar : f.eksikler) << HESAP_PLANI;
    if (f.ekstre_yolu.isEmpty()) (ekstre_okunamadi ? f.okunamayanlar : f.eksikler) << BANKA_EKSTRESI;

    // 8. Learned matches and those learned from the journal.
    const banka_aktarim::OgrenilenSozluk ogrenilen =
        _sessiz([](const QString& d) { return banka_aktarim::ogrenilen_yukle(d); }, dizin);
    // Counts every learned record, including the ones from the journal that are counted separately
    // below.
    f.ogrenilen_sayisi = int(ogrenilen.kayitlar.size());
    for (const Json& k : ogrenilen.kayitlar) {
        if (!k.is_object() || fis_ortak::json_metin(fis_ortak::json_al(k, "kaynak")) != QLatin1String("yevmiye"))
            continue;
        ++f.yevmiye_ozeti.adet;
        const QString eklenme = fis_ortak::json_metin(fis_ortak::json_al(k, "eklenme"));
        // Dates written as YYYY-MM-DD sort as text in calendar order ("2026-05-03" is greater than
        // "2026-04-30"), so the greatest text is the latest day without parsing.
        if (eklenme > f.yevmiye_ozeti.son) f.yevmiye_ozeti.son = eklenme;
    }

    // 9. The newest produced bank workbook.
    f.son_xlsx = son_aktarim_dosyasi(ad, dizin);

    // 10. Last-run records.
    const auto harita = [](Json j) { return j.is_object() ? std::move(j) : Json::object(); };
    // Anything that is not an object is replaced by an empty one, so the text methods can treat
    // "no record" and "broken record" alike.
    f.son_islem = harita(_sessiz(gecmis::oku, dizin));
    f.son_mutabakat = harita(_sessiz(gecmis::mutabakat_oku, dizin));

    // 11. Velon mapping.
    f.program_eslemesi = _sessiz(velon_gonder::esleme_oku, dizin);

    // 12. Book type.
    const auto tur = _sessiz([](const QString& d) { return std::optional<defter::Kayit>(defter::oku(d)); }, dizin);
    // The optional keeps a failed read apart from a stored type: a failure gives no value, and the
    // company is taken as a balance-sheet one with no saved choice.
    f.defter_turu = tur ? tur->defter_turu : defter::BILANCO;
    f.defter_kayitli = tur && tur->kayitli;
    return f;
}

QList<Firma> firmalari_listele() {
    namespace fs = std::filesystem;
    const QString kok = FIRMALAR_DIZINI();
    // The path is built from UTF-16, so Turkish letters in it do not depend on the system's narrow
    // code page.
    const fs::path yol(kok.toStdU16String());
    std::error_code hata;
    // The error-code overload does not throw, so a missing folder and one whose state cannot be
    // read both give an empty list.
    if (!fs::is_directory(yol, hata)) return {};

    QStringList adlar;
    for (const fs::directory_entry& e : fs::directory_iterator(yol)) {  // a listing failure reaches the caller
        std::error_code h;
        // An entry whose type cannot be determined is skipped like a plain file and does not end
        // the listing.
        if (!e.is_directory(h)) continue;
        const QString ad = QString::fromStdU16String(e.path().filename().u16string());
        if (ad.startsWith(u'.')) continue;
        // Filtering here matters because firma_bilgisi throws on a bad key, and one such folder
        // would otherwise end the whole list.
        if (!altyapi::guvenli_ad_mi(ad)) {
            log_().warning(QStringLiteral("Firma klasörü listelenmedi (adı geçersiz): %1").arg(altyapi::gorunur_ad(ad)));
            continue;
        }
        adlar << ad;
    }
    // The directory iterator gives no defined order, so the names are sorted before the records
    // are built.
    std::sort(adlar.begin(), adlar.end(), kod_sirasi);

    QList<Firma> sonuc;
    sonuc.reserve(adlar.size());
    for (const QString& ad : adlar) sonuc.append(firma_bilgisi(ad));
    return sonuc;
}

// ---- In-memory caches --------------------------------------------------------------------------

void ozet_onbellegi_kaydet(OzetOnbellegi tur, std::function<void(const QString& ad)> dusur) {
    OzetKaydi& k = ozet_kaydi();
    std::lock_guard<std::mutex> kilit(k.m);
    // Assigning through the index adds a new kind or replaces the dropper of a known one; an empty
    // function must not be stored, since calling it would throw.
    if (dusur) k.dusuruculer[tur] = std::move(dusur);
    else k.dusuruculer.erase(tur);
}

void akis_onbellegi_tanit(AkisOnbellegi tur, std::function<void(const QString& ad)> dusur) {
    OzetKaydi& k = ozet_kaydi();
    std::lock_guard<std::mutex> kilit(k.m);
    if (dusur) k.akislar[tur] = std::move(dusur);
    else k.akislar.erase(tur);
}

void akis_onbellegini_dus(AkisOnbellegi tur, const QString& ad) {
    // The dropper is copied under the lock and called after it. The mutex is not recursive, so a
    // dropper that used the registry while it was held would block itself.
    std::function<void(const QString&)> dusur;
    {
        OzetKaydi& k = ozet_kaydi();
        std::lock_guard<std::mutex> kilit(k.m);
        const auto it = k.akislar.find(tur);
        if (it != k.akislar.end()) dusur = it->second;
    }
    // A kind that nobody has introduced is a normal case and ends here without a log entry.
    if (!dusur) return;
    try {
        dusur(ad);
    } catch (...) {
        _yutulan_hata("önbellek", std::current_exception());
    }
}

void onbellekleri_dus(const QString& ad) {
    bool gecerli = true;
    if (!ad.isEmpty() && !altyapi::guvenli_ad_mi(ad)) {
        // A bad key names no company: nothing of any company is dropped for it.
        log_().warning(gecersiz_ad_cumlesi(ad));
        // Only the per-company part is skipped; the engines' caches at the end are still dropped.
        gecerli = false;
    }
    if (gecerli) {
        // The droppers are gathered in order under the lock and run after its release, for the
        // same reason as in akis_onbellegini_dus.
        std::vector<std::function<void(const QString&)>> dusuruculer;
        {
            OzetKaydi& k = ozet_kaydi();
            std::lock_guard<std::mutex> kilit(k.m);
            // banka, pos, z; the POS flow's own cache takes its place before any registered POS dropper
            const auto akis = [&](AkisOnbellegi tur) {
                const auto it = k.akislar.find(tur);
                if (it != k.akislar.end()) dusuruculer.push_back(it->second);
            };
            bool pos_eklendi = false;
            // Adds the POS flow's own dropper at most once, whichever of the two calls below comes
            // first.
            const auto pos_ekle = [&] {
                if (!pos_eklendi) akis(AkisOnbellegi::pos);
                pos_eklendi = true;
            };
            akis(AkisOnbellegi::banka);
            for (const auto& [tur, f] : k.dusuruculer) {
                // With only a Z dropper registered, this test still fires at Z, so the POS flow's
                // own data goes before it. With all kinds present the sequence is bank flow, bank
                // summary, POS flow, POS summary, Z.
                if (tur >= OzetOnbellegi::pos) pos_ekle();
                dusuruculer.push_back(f);
            }
            // Covers the case where no POS or Z dropper is registered and the loop did not reach
            // the test. The invoice kind is not gathered here; it is dropped through
            // akis_onbellegini_dus.
            pos_ekle();
        }
        for (const auto& f : dusuruculer) {
            // Each dropper has its own handler, so a failing one is logged and the rest still run.
            try {
                f(ad);
            } catch (...) {
                _yutulan_hata("önbellek", std::current_exception());
            }
        }
    }
    // Takes no company key: the engines' caches are cleared for all companies, even when only one
    // changed.
    try {
        fis_ortak::onbellekleri_dus();
    } catch (...) {
        _yutulan_hata("önbellek", std::current_exception());
    }
}

} // namespace cekirdek::firma
