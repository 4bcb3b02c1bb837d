/*
 * Reads each listed company's last-run record, upload ledger, outputs, last reconciliation and Z
 * records, and turns what is unfinished into jobs. bekleyen_isler drives it: firma_isleri collects
 * one company's jobs, the registered integration reader adds its own, and sirala orders the total
 * before it is cut. yeni_is fills a job's level, target and action from tables keyed by its kind;
 * grupla, ozet and etiket reduce finished jobs to groups and short texts. A failed read becomes a
 * job or a log line, so one damaged file does not hide the other companies. The integration reader
 * is shared state guarded by a mutex.
 */
#include "Cekirdek/banka/bekleyen_isler.h"

#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

namespace cekirdek::bekleyen_isler {

using altyapi::Json;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.bekleyen_isler")); }

const QString ARA = QStringLiteral(" · ");

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

using sema::tamsayi;

// Null, a value that is not an object and an empty object all count as no record.
bool dolu_harita(const Json& j) { return j.is_object() && !j.empty(); }

// The stored period joins its parts with an underscore; for display "A_B" becomes "A – B".
QString donem_metni(const Json& kayit) { return metin(kayit, "donem").replace(u'_', QStringLiteral(" – ")); }

// The runs of a last-run record: every entry of `hesaplar` in key order, so that one
// account's clean run never hides another account's error; the top level alone only for a
// file written before entries existed.
QList<Json> calismalar(const Json& son_islem) {
    QList<Json> l;
    if (!dolu_harita(son_islem)) return l;
    const Json& hesaplar = fis_ortak::json_al(son_islem, "hesaplar");
    // Tests for the key itself and not for its value: a record with no `hesaplar` key is the old
    // form and counts as one run, while a key holding something other than an object gives no
    // runs.
    if (!son_islem.contains("hesaplar")) {
        l.append(son_islem);
        return l;
    }
    if (!hesaplar.is_object()) return l;
    // Holds pointers into son_islem, so only pointers move during the sort; each record is copied
    // once, into the result.
    std::vector<std::pair<QString, const Json*>> sirali;
    for (auto it = hesaplar.begin(); it != hesaplar.end(); ++it)
        if (it.value().is_object()) sirali.emplace_back(QString::fromStdString(it.key()), &it.value());
    std::stable_sort(sirali.begin(), sirali.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [anahtar, giris] : sirali) l.append(*giris);
    return l;
}

// Rows of the upload ledger waiting for Velon; none when the ledger cannot be read. Read
// without the store's side effects (a damaged ledger is not copied away from here).
std::optional<int> gonderilmeyen_sayisi(const QString& dizin) {
    const QString yol = islem_defteri::yolu(dizin);
    const sema::Okuma o = sema::dosya_oku(yol);
    // No ledger file means nothing has been recorded yet, so the answer is 0. Null is kept for a
    // ledger that exists but cannot be read, and firma_isleri turns that into a job of its own.
    if (o.durum == sema::Durum::yok) return 0;
    if (o.durum != sema::Durum::tamam || !o.veri.is_object()) {
        log_().warning(QStringLiteral("İşlem defteri okunamadı (%1): %2").arg(gunluk::yol_maskele(yol), o.hata));
        return std::nullopt;
    }
    int n = 0;
    const Json& hesaplar = fis_ortak::json_al(o.veri, "hesaplar");
    if (!hesaplar.is_object()) return 0;
    for (const Json& bolum : hesaplar) {
        const Json& kayitlar = fis_ortak::json_al(bolum, "kayitlar");
        if (!kayitlar.is_array()) continue;
        for (const Json& k : kayitlar) {
            if (!k.is_object()) continue;
            const QString durum = metin(k, "velon");
            // A row without a status counts as waiting too. Rows with an empty status, BEKLIYOR
            // and some other value give 2.
            if (durum.isEmpty() || durum == islem_defteri::BEKLIYOR) ++n;
        }
    }
    return n;
}

// The audit-warning job of one run, when it has warnings to look at.
std::optional<Is> uyari_isi(const QString& firma, const Json& kayit) {
    // A run with errors is left out here because firma_isleri already reports it as a HATA job,
    // and its warnings would only repeat the call to open it.
    if (tamsayi(fis_ortak::json_al(kayit, "uyari")) == 0 || tamsayi(fis_ortak::json_al(kayit, "hata")) != 0)
        return std::nullopt;
    const Json& b = fis_ortak::json_al(kayit, "uyari_basliklari");
    if (!b.is_array() || b.empty()) return std::nullopt;
    // The number comes from uyari_ayir and the titles are filtered separately below, so the text
    // must also work when the filter leaves no title.
    const int bakilmali = gecmis::uyari_ayir(kayit).bakilmali;
    if (bakilmali <= 0) return std::nullopt;
    QStringList basliklar, bakilacak;
    for (const Json& x : b) basliklar << fis_ortak::json_metin(x);
    for (const QString& baslik : basliklar) {
        // Only the title is lowered, so the parts in BILGI_UYARILARI match only if they are in
        // lower case themselves.
        const QString kucuk = baslik.toLower();
        const bool bilgi = std::any_of(gecmis::BILGI_UYARILARI().begin(), gecmis::BILGI_UYARILARI().end(),
                                       [&](const QString& parca) { return kucuk.contains(parca); });
        if (!bilgi) bakilacak << baslik;
    }
    QString yazi;
    if (!bakilacak.isEmpty()) {
        yazi = bakilacak.first();
        // The first title stands for all: with three warnings to look at, the text is that title
        // followed by " (+2)".
        if (bakilmali > 1) yazi += QStringLiteral(" (+%1)").arg(bakilmali - 1);
    } else {
        yazi = QStringLiteral("%1 denetim uyarısı bakılmalı").arg(bakilmali);
    }
    // When only informative titles are left, they are shown rather than an empty detail. The next
    // line caps the detail at three titles.
    const QStringList gosterilen = bakilacak.isEmpty() ? basliklar : bakilacak;
    Is i = yeni_is(BAKILMALI, firma, yazi, QStringList(gosterilen.mid(0, 3)).join(ARA));
    i.hesap = metin(kayit, "hesap");
    return i;
}

// Replaces the action that belongs to the kind, since its usual step does not help when a file
// could not be read.
Is okunamadi_isi(int tur, const QString& firma, const QString& yazi, const QString& ayrinti) {
    Is i = yeni_is(tur, firma, yazi, ayrinti);
    i.eylem = TEKRAR_DENE;
    return i;
}

} // namespace

const QString TEKRAR_DENE =
    QStringLiteral("Firmayı açıp tekrar deneyin; dosya başka bir programda (örneğin Excel'de) açık olabilir.");

// Level of each kind. A new kind should be added here and in the tables below; until then seviye,
// hedef and the other lookups fall back to their defaults.
const std::map<int, QString>& SEVIYE() {
    static const std::map<int, QString> m = {
        {HATA, S_HATA},   {GONDERILMEDI, S_EYLEM}, {BAYAT, S_UYARI}, {BAKILMALI, S_UYARI},     {MUTABAKAT, S_UYARI},
        {URETILMEDI, S_EYLEM}, {ONAY, S_EYLEM},     {ENT_HATA, S_UYARI}, {ENT_MUHASEBE, S_EYLEM},
    };
    return m;
}

const std::map<int, QString>& HEDEF() {
    static const std::map<int, QString> m = {
        {HATA, H_FIRMA},      {GONDERILMEDI, H_FIRMA}, {BAYAT, H_FIRMA},          {BAKILMALI, H_FIRMA},
        {MUTABAKAT, H_FIRMA}, {URETILMEDI, H_FIRMA},   {ONAY, H_Z},               {ENT_HATA, H_ENTEGRASYON},
        {ENT_MUHASEBE, H_ENTEGRASYON},
    };
    return m;
}

const std::map<int, QString>& EYLEM() {
    static const std::map<int, QString> m = {
        {HATA, QStringLiteral("Firmayı açın, Denetim sekmesindeki hatayı düzeltip 'Aktarımı Çalıştır' deyin")},
        {GONDERILMEDI, QStringLiteral("Çıktılar panelindeki 'Velon'a Gönder' ile yükleyin")},
        {BAYAT, QStringLiteral("Çıktılar panelinde 'Yeniden Üret' deyin")},
        {BAKILMALI, QStringLiteral("Ekstre sekmesinde '—' duran satırlara çift tıklayıp hesap seçin, sonra 'Kaydet ve "
                                   "Hafızaya Al'")},
        {MUTABAKAT, QStringLiteral("Mutabakat sekmesinde muavini yükleyip 'Muavinle Karşılaştır' deyin")},
        {URETILMEDI, QStringLiteral("Firmayı açıp 'Aktarımı Çalıştır' deyin")},
        {ONAY, QStringLiteral("Z Raporu sekmesinde bekleyen kayıtları onaylayın")},
        {ENT_HATA, QStringLiteral("Ofis İşlemleri › Entegrasyon'da firmanın raporunu açıp 'Ne yapılmalı' sütununa "
                                  "bakın, sonra yeniden sorgulayın")},
        {ENT_MUHASEBE, QStringLiteral("Velon'un entegrasyon ekranından faturaları muhasebeleştirin")},
    };
    return m;
}

const std::map<int, QString>& GRUP_BASLIK() {
    static const std::map<int, QString> m = {
        {HATA, QStringLiteral("Denetim hatası — bu fişleri yüklemeyin")},
        {GONDERILMEDI, QStringLiteral("Velon'a gönderilmeyen dönemler")},
        {BAYAT, QStringLiteral("Yeniden üretilecek fiş dosyaları")},
        {BAKILMALI, QStringLiteral("Bakılması gereken hareketler")},
        {MUTABAKAT, QStringLiteral("Açık mutabakat farkları")},
        {URETILMEDI, QStringLiteral("Ekstresi hazır, fişi üretilmemiş")},
        {ONAY, QStringLiteral("Onay bekleyen Z kayıtları")},
        {ENT_HATA, QStringLiteral("Entegrasyon sorgu hataları")},
        {ENT_MUHASEBE, QStringLiteral("Muhasebeleşmemiş faturalar (Entegrasyon)")},
    };
    return m;
}

// Holds only kinds whose jobs are counted in a unit. For the others grup_birimi returns an empty
// string.
const std::map<int, QString>& GRUP_BIRIM() {
    static const std::map<int, QString> m = {
        {GONDERILMEDI, QStringLiteral("dönem")}, {BAYAT, QStringLiteral("dosya")},    {ONAY, QStringLiteral("kayıt")},
        {ENT_HATA, QStringLiteral("kaynak")},    {ENT_MUHASEBE, QStringLiteral("fatura")},
    };
    return m;
}

namespace {
// Looks up with find because the tables are const. A kind that is not listed gives the fallback
// and no exception.
QString bak(const std::map<int, QString>& m, int tur, const QString& yoksa = {}) {
    const auto it = m.find(tur);
    return it == m.end() ? yoksa : it->second;
}
} // namespace

// An unlisted kind counts as something to do, neither an error nor a warning.
QString seviye(int tur) { return bak(SEVIYE(), tur, S_EYLEM); }
QString hedef(int tur) { return bak(HEDEF(), tur, H_FIRMA); }
QString eylem(int tur) { return bak(EYLEM(), tur); }
QString grup_basligi(int tur) { return bak(GRUP_BASLIK(), tur, QStringLiteral("Bekleyen işler")); }
QString grup_birimi(int tur) { return bak(GRUP_BIRIM(), tur); }

// Fills what follows from the kind plus the given texts. The account, the count and the rerun
// targets stay at their defaults, and the caller sets them where they apply.
Is yeni_is(int tur, const QString& firma, const QString& yazi, const QString& ayrinti) {
    Is i;
    i.tur = tur;
    i.seviye = seviye(tur);
    i.hedef = hedef(tur);
    i.firma = firma;
    i.metin = yazi;
    i.ayrinti = ayrinti;
    i.eylem = eylem(tur);
    return i;
}

// Three answers: 0 when the company has no Z rule, the number of waiting records, or null when the
// pool cannot be read. Callers must not treat null as 0, or an unreadable pool would look like
// finished work.
std::optional<int> z_onay_bekleyen(const firma::Firma& f) {
    if (f.z_kural_yolu.isEmpty()) return 0;
    try {
        int n = 0;
        // Each record whose status is not ONAYLI counts, including one with no status.
        for (const Json& k : z_akis::aktif_kayitlar(f.ad))
            if (metin(k, "durum") != z_akis::ONAYLI) ++n;
        return n;
    } catch (...) {
        log_().warning(QStringLiteral("Z kayıt havuzu okunamadı (%1): %2").arg(f.ad, hata_metni::hata_yazisi(std::current_exception())));
        return std::nullopt;
    }
}

// Builds a partial Firma with just the name, the directory and the Z rule path, which covers what
// the other overload reads.
std::optional<int> z_onay_bekleyen(const QString& ad) {
    firma::Firma f;
    f.ad = ad;
    f.dizin = firma::firma_dizini(ad);
    f.z_kural_yolu = firma::_sessiz(z_raporu_aktarim::kural_yolu_bul, f.dizin);
    return z_onay_bekleyen(f);
}

// Runs the checks in a fixed order and appends their jobs; sirala later sorts by kind and company
// but keeps this order among equals. A caller that already has the outputs passes them in
// `verilen` and saves a second read.
QList<Is> firma_isleri(const firma::Firma& f, const std::optional<QList<firma::Cikti>>& verilen) {
    QList<firma::Cikti> ciktilar;
    if (verilen) {
        ciktilar = *verilen;
    } else {
        try {
            ciktilar = firma::ciktilar(f.ad);
        } catch (...) {
            // Only the output list is lost here: the checks that use the run records, the ledger
            // and the Z pool still report.
            log_().warning(QStringLiteral("Çıktılar okunamadı (%1): %2").arg(f.ad, hata_metni::hata_yazisi(std::current_exception())));
        }
    }
    QList<Is> isler;
    const QString dizin = f.dizin.isEmpty() ? firma::firma_dizini(f.ad) : f.dizin;
    const QList<Json> kosular = calismalar(f.son_islem);

    // 1. Audit errors, one per run that has them.
    for (const Json& k : kosular) {
        const int hata = tamsayi(fis_ortak::json_al(k, "hata"));
        // Runs without errors add nothing here. The others each get their own job, so two accounts
        // with errors in one company give two HATA jobs.
        if (hata == 0) continue;
        Is i = yeni_is(HATA, f.ad, QStringLiteral("denetim %1 HATA verdi — fişi yüklemeyin").arg(hata), donem_metni(k));
        i.hesap = metin(k, "hesap");
        isler << i;
    }

    // 2. Periods not sent to Velon.
    const std::optional<int> gonderilmeyen = gonderilmeyen_sayisi(dizin);
    // Null and zero differ: an unreadable ledger becomes a job to look at, while a count of 0 adds
    // nothing.
    if (!gonderilmeyen) {
        isler << okunamadi_isi(BAKILMALI, f.ad, QStringLiteral("işlem defteri okunamadı"),
                               QStringLiteral("dosya açık ya da bozuk olabilir — Velon'a gönderim takibi bu firmada "
                                              "görünmüyor"));
    } else if (*gonderilmeyen > 0) {
        Is i = yeni_is(GONDERILMEDI, f.ad, QStringLiteral("%1 dönem Velon'a gönderilmedi").arg(*gonderilmeyen),
                       QStringLiteral("Çıktılar panelinden 'Velon'a Gönder'"));
        i.sayi = *gonderilmeyen;
        isler << i;
    }

    // 3. Stale voucher files and the accounts to rerun.
    QList<const firma::Cikti*> bayatlar;
    for (const firma::Cikti& c : ciktilar)
        if (c.durum == firma::BAYAT) bayatlar << &c;
    if (!bayatlar.isEmpty()) {
        // The first stale file supplies the detail, account and rule path of the job, while the
        // count covers every stale file.
        const firma::Cikti& ilk = *bayatlar.first();
        Is i = yeni_is(BAYAT, f.ad, QStringLiteral("%1 fiş dosyası yeniden üretilmeli").arg(bayatlar.size()),
                       ilk.aciklama.isEmpty() ? QStringLiteral("girdi değişti") : ilk.aciklama);
        i.hesap = ilk.hesap;
        i.kural_yolu = ilk.kural_yolu;
        i.sayi = int(bayatlar.size());
        QSet<QString> gorulen;
        for (const firma::Cikti* c : bayatlar) {
            // Only bank and KMH outputs become rerun targets; a stale file of another kind still
            // counts in the job's total.
            if (c->tur != QStringLiteral("banka") && c->tur != QStringLiteral("kmh")) continue;
            // One run per account is enough. If the bank and the KMH file of one account are both
            // stale, the job has sayi 2 but one target, with the rule path of the file that came
            // first.
            if (c->hesap.isEmpty() || c->kural_yolu.isEmpty() || gorulen.contains(c->hesap)) continue;
            gorulen.insert(c->hesap);
            i.hedefler << CalistirmaHedefi{f.ad, c->hesap, c->kural_yolu};
        }
        isler << i;
    }

    // 4. Audit warnings to look at, one per run.
    for (const Json& k : kosular)
        if (auto i = uyari_isi(f.ad, k)) isler << *i;

    // 5. An open reconciliation difference.
    if (dolu_harita(f.son_mutabakat)) {
        const Json& temiz = fis_ortak::json_al(f.son_mutabakat, "temiz");
        // Only a real boolean true closes the matter. A missing field or the text "true" leaves
        // the difference open, so a doubtful record is shown rather than hidden.
        if (!(temiz.is_boolean() && temiz.get<bool>()))
            isler << yeni_is(MUTABAKAT, f.ad, QStringLiteral("mutabakat farkı açık"),
                             metin(f.son_mutabakat, "ozet").left(70));
    }

    // 6. Ready but never produced.
    if (f.hazir() && !dolu_harita(f.son_islem) && ciktilar.isEmpty())
        isler << yeni_is(URETILMEDI, f.ad, QStringLiteral("ekstre hazır, fiş üretilmedi"),
                         QStringLiteral("Aktarımı Çalıştır"));

    // 7. Z records awaiting approval.
    const std::optional<int> onay = z_onay_bekleyen(f);
    if (!onay) {
        isler << okunamadi_isi(BAKILMALI, f.ad, QStringLiteral("Z kayıt havuzu okunamadı"),
                               QStringLiteral("dosya açık ya da bozuk olabilir"));
    } else if (*onay > 0) {
        Is i = yeni_is(ONAY, f.ad, QStringLiteral("%1 Z kaydı onay bekliyor").arg(*onay),
                       QStringLiteral("Z Raporu sekmesi"));
        i.sayi = *onay;
        isler << i;
    }
    return isler;
}

// Used when firma_isleri as a whole threw. It takes the HATA kind, whereas a single unreadable
// file inside firma_isleri gives a BAKILMALI job.
Is kayitlari_okunamadi_isi(const QString& firma) {
    return okunamadi_isi(HATA, firma, QStringLiteral("kayıtları okunamadı"),
                         QStringLiteral("bir kayıt dosyası açık ya da bozuk olabilir — firmayı açıp deneyin"));
}

namespace {
std::mutex& okuyucu_kilidi() {
    static std::mutex m;
    return m;
}
// Take okuyucu_kilidi before touching this object. As a local static it is built on first use, so
// another file may register a reader during start-up.
EntegrasyonOkuyucu& okuyucu() {
    static EntegrasyonOkuyucu o;
    return o;
}
} // namespace

void entegrasyon_okuyucusunu_ayarla(EntegrasyonOkuyucu yeni) {
    std::lock_guard<std::mutex> k(okuyucu_kilidi());
    okuyucu() = std::move(yeni);
}

// Returns no jobs when no reader is registered, and also when the reader throws; the second case
// is logged.
QList<Is> entegrasyon_isleri(const QString& kok) {
    EntegrasyonOkuyucu oku;
    {
        std::lock_guard<std::mutex> k(okuyucu_kilidi());
        // Copied under the lock and called after it is released, so a slow reader does not hold up
        // registration, and a reader that registers another one does not deadlock.
        oku = okuyucu();
    }
    if (!oku) return {};
    try {
        return oku(kok);
    } catch (...) {
        log_().info(QStringLiteral("Entegrasyon işleri okunamadı: %1").arg(hata_metni::hata_yazisi(std::current_exception())));
        return {};
    }
}

// A limit of 0 or less means no limit. The cut comes after the sort, so what drops off is the end
// of the ordered list and not the companies read last.
QList<Is> bekleyen_isler(int en_fazla) {
    QList<firma::Firma> firmalar;
    try {
        firmalar = firma::firmalari_listele();
    } catch (...) {
        log_().warning(QStringLiteral("Firma listesi okunamadı: %1").arg(hata_metni::hata_yazisi(std::current_exception())));
        return {};
    }
    QList<Is> isler;
    for (const firma::Firma& f : firmalar) {
        try {
            // Either all jobs of a company are added or none: a throw happens before the append,
            // and the catch adds one job in their place.
            isler << firma_isleri(f);
        } catch (...) {
            log_().warning(QStringLiteral("Firma kayıtları okunamadı (%1): %2").arg(f.ad, hata_metni::hata_yazisi(std::current_exception())));
            isler << kayitlari_okunamadi_isi(f.ad);
        }
    }
    isler << entegrasyon_isleri();
    sirala(isler);
    if (en_fazla > 0 && isler.size() > en_fazla) isler.resize(en_fazla);
    return isler;
}

// Orders by the numeric kind first, so the values of the kinds set the priority on screen. The
// sort is stable, which keeps the jobs of one company and kind in the order firma_isleri made
// them. Names compare by character code and not by the rules of a language.
QList<Is>& sirala(QList<Is>& isler) {
    std::stable_sort(isler.begin(), isler.end(), [](const Is& a, const Is& b) {
        if (a.tur != b.tur) return a.tur < b.tur;
        return a.firma < b.firma;
    });
    return isler;
}

// Counts by level and leaves out zero parts. One HATA, two GONDERILMEDI and one BAYAT job give "1
// hata · 2 yapılacak · 1 bakılmalı". A level that is neither error nor warning counts as to do.
QString ozet(const QList<Is>& isler) {
    if (isler.isEmpty()) return QStringLiteral("Bekleyen iş yok");
    int hata = 0, uyari = 0, eylem_ = 0;
    for (const Is& i : isler) {
        if (i.seviye == S_HATA) ++hata;
        else if (i.seviye == S_UYARI) ++uyari;
        else ++eylem_;
    }
    QStringList parcalar;
    if (hata) parcalar << QStringLiteral("%1 hata").arg(hata);
    if (eylem_) parcalar << QStringLiteral("%1 yapılacak").arg(eylem_);
    if (uyari) parcalar << QStringLiteral("%1 bakılmalı").arg(uyari);
    return parcalar.join(ARA);
}

QString grup_kategorisi(int tur) {
    // Only the two integration kinds belong to the office category; other kinds, unknown ones
    // included, go to the bank.
    return tur == ENT_HATA || tur == ENT_MUHASEBE ? QStringLiteral("ofis") : QStringLiteral("banka");
}

// The map yields groups in order of kind whatever the order of the input, while jobs inside a
// group keep their input order.
QList<Grup> grupla(const QList<Is>& isler) {
    std::map<int, Grup> gruplar;
    std::map<int, QSet<QString>> firmalar;
    for (const Is& i : isler) {
        // `yeni` is true only for the first job of a kind, so the heading fields are filled once.
        auto [it, yeni] = gruplar.try_emplace(i.tur);
        Grup& g = it->second;
        if (yeni) {
            g.tur = i.tur;
            g.kategori = grup_kategorisi(i.tur);
            g.seviye = seviye(i.tur);
            g.baslik = grup_basligi(i.tur);
            g.eylem = eylem(i.tur);
            g.birim = grup_birimi(i.tur);
        }
        g.isler << i;
        firmalar[i.tur].insert(i.firma);
        // Jobs without a count add nothing. Two BAYAT jobs with 2 and 3 files from two companies
        // give toplam 5 and firma_sayisi 2; for a kind without counts toplam keeps its initial
        // value.
        if (i.sayi && *i.sayi != 0) g.toplam += *i.sayi;
        g.hedefler << i.hedefler;
    }
    QList<Grup> l;
    for (auto& [tur, g] : gruplar) {
        g.firma_sayisi = int(firmalar[tur].size());
        l << g;
    }
    return l;
}

// Shortens a name to at most `sinir` characters, ellipsis included. With 22, "ORNEK GIDA SANAYI VE
// TICARET" is cut to 21 characters, loses its trailing space, then drops the short last word "VE"
// and becomes "ORNEK GIDA SANAYI…".
QString kisa_firma_adi(const QString& ad, int sinir) {
    const QString ad_ = ad.simplified();
    if (ad_.size() <= sinir) return ad_;
    static const QString KIRPILAN = QStringLiteral(" .,;-_");
    auto kirp = [](QString s) {
        while (!s.isEmpty() && KIRPILAN.contains(s.back())) s.chop(1);
        return s;
    };
    // One place is kept for the ellipsis; the lower bound of 0 covers a limit of 0 or less.
    QString kesik = kirp(ad_.left(std::max(sinir - 1, 0)));
    const qsizetype bosluk = kesik.lastIndexOf(u' ');
    // Drops a last piece of up to three characters, which is often the stump of a cut word, but
    // only if at least ten characters remain before it.
    if (bosluk >= 0 && bosluk >= 10 && kesik.size() - bosluk - 1 <= 3) kesik = kirp(kesik.left(bosluk));
    return kesik + QStringLiteral("…");
}

// A count wins over the text. Without one, only BAKILMALI jobs add their text, because there the
// warning's title tells what to look at.
QString etiket(const Is& i) {
    const QString kisa = kisa_firma_adi(i.firma, 22);
    if (i.sayi && *i.sayi != 0) return kisa + ARA + QString::number(*i.sayi);
    if (i.tur == BAKILMALI) {
        QString yazi = i.metin;
        // A text of 28 characters stays whole; one of 29 is cut to 27 plus the ellipsis, so the
        // result never exceeds 28.
        if (yazi.size() > 28) {
            yazi = yazi.left(27);
            while (!yazi.isEmpty() && yazi.back().isSpace()) yazi.chop(1);
            yazi += QStringLiteral("…");
        }
        return kisa + ARA + yazi;
    }
    return kisa;
}

// Takes one entry per company from the top level of its last-run record and does not go through
// the accounts as firma_isleri does.
QList<SonIslem> son_islemler(const QList<firma::Firma>& firmalar, int adet) {
    QList<SonIslem> l;
    for (const firma::Firma& f : firmalar) {
        const Json& k = f.son_islem;
        const QString tarih = metin(k, "tarih");
        // A record without a date cannot be placed in time, so the company is left out.
        if (tarih.isEmpty()) continue;
        QString modul = metin(k, "modul");
        if (modul.isEmpty()) modul = QStringLiteral("İşlem");
        const QString donem = donem_metni(k);
        const int hata = tamsayi(fis_ortak::json_al(k, "hata"));
        const int uyari = tamsayi(fis_ortak::json_al(k, "uyari"));
        QString durum, sev;
        // Errors outrank warnings: a run with 2 errors and 5 warnings reads "2 hata".
        if (hata) {
            durum = QStringLiteral("%1 hata").arg(hata);
            sev = S_HATA;
        } else if (uyari) {
            durum = QStringLiteral("%1 uyarı").arg(uyari);
            sev = S_UYARI;
        } else {
            durum = QStringLiteral("temiz");
            sev = S_OK;
        }
        // An empty period also drops its separator: module "Banka" with period "A_B" and 2 errors
        // gives "Banka fişi · A – B · 2 hata", and without a period "Banka fişi · 2 hata".
        const QString yazi = QStringLiteral("%1 fişi%2 · %3").arg(modul, donem.isEmpty() ? QString() : ARA + donem, durum);
        l << SonIslem{f.ad, tarih, yazi, sev};
    }
    // Newest first, by comparing the dates as text. This holds only while they are stored with the
    // year first and fixed widths, as zaman_metni also expects.
    std::stable_sort(l.begin(), l.end(), [](const SonIslem& a, const SonIslem& b) { return a.tarih > b.tarih; });
    // A negative limit is treated as 0 and gives an empty list.
    if (l.size() > std::max(adet, 0)) l.resize(std::max(adet, 0));
    return l;
}

// Turns a stored time into a short one relative to `bugun`: "2024-03-05 14:30" seen on 6 March
// 2024 gives "dün 14:30", and seen a week later "05.03 14:30".
QString zaman_metni(const QString& tarih, const QDate& bugun) {
    const QDate gun = QDate::fromString(tarih.left(10), Qt::ISODate);
    // Text that does not begin with a valid ISO date is returned unchanged, so the user still sees
    // what was stored.
    if (tarih.size() < 10 || !gun.isValid()) return tarih;
    // Skips the ten date characters and the separator, then takes hours and minutes; seconds are
    // cut off.
    const QString saat = tarih.mid(11, 5);
    QString bas;
    if (gun == bugun) bas = QStringLiteral("bugün");
    else if (gun == bugun.addDays(-1)) bas = QStringLiteral("dün");
    else bas = gun.toString(QStringLiteral("dd.MM"));
    // With a date alone the time part is empty, and trimming removes the space left behind.
    return QString(bas + u' ' + saat).trimmed();
}

} // namespace cekirdek::bekleyen_isler
