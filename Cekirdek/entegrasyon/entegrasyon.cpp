// The source table, the office pool, the companies that can be put on the board and each
// company's source choice.
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/entegrasyon/entegrasyon_ic.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/ofis_deposu.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace cekirdek::entegrasyon {

using namespace ic;

namespace ic {

int tamsayi(const Json& j) { return sema::tamsayi(j); }

// A number counts as true when it is not zero (0 gives false, 2 gives true). Null, text, lists and
// maps give `varsayilan`, so the text "true" is not read as a yes.
bool bayrak(const Json& j, bool varsayilan) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0.0;
    if (j.is_null()) return varsayilan;
    return varsayilan;
}

// Keeps the digits and pads on the left to ten, so 8 digits gain two leading zeros and compare
// equal to the same number stored in full. No digits stays empty instead of becoming ten zeros,
// and ten or more digits are left as they are.
QString vkn_dolgulu(const QString& metin_) {
    QString v = vergi_kimlik::rakamlar(metin_);
    if (!v.isEmpty() && v.size() < 10) v = v.rightJustified(10, u'0');
    return v;
}

} // namespace ic

// ---- Sources -------------------------------------------------------------------------------

const QList<Kaynak>& KAYNAKLAR() {
    // Row order matters: `KODLAR` copies it, the stored choices are written in it and
    // `KAYNAK_GRUPLARI` cuts its groups by position. A row inserted before the last group shifts
    // every later code by one place.
    static const QList<Kaynak> t = {
        {QStringLiteral("gib_efatura_alis"), QStringLiteral("e-Fatura Alış"), QStringLiteral("GİB e-Fatura alış faturaları")},
        {QStringLiteral("gib_efatura_satis"), QStringLiteral("e-Fatura Satış"), QStringLiteral("GİB e-Fatura satış faturaları")},
        {QStringLiteral("gib_530"), QStringLiteral("GİB 5000/30000"),
         QStringLiteral("GİB e-Arşiv portalı (5000/30000) — bilgisayardaki Velon Bağlantı Merkezi üzerinden sorgulanır. "
                        "Bağlantı Merkezi'nin tarayıcı ayarında 'Chromium' seçili olmalı — Chrome seçiliyse açık Chrome ile "
                        "çakışıp bağlanamaz")},
        {QStringLiteral("gib_ebelge_alis"), QStringLiteral("e-Arşiv Alış"), QStringLiteral("GİB e-Arşiv alış faturaları")},
        {QStringLiteral("gib_ebelge_satis"), QStringLiteral("e-Arşiv Satış"), QStringLiteral("GİB e-Arşiv satış faturaları")},
        {QStringLiteral("gib_esmm_alis"), QStringLiteral("e-SMM Alış"), QStringLiteral("GİB e-Serbest Meslek Makbuzu (alış)")},
        {QStringLiteral("gib_esmm_satis"), QStringLiteral("e-SMM Satış"), QStringLiteral("GİB e-Serbest Meslek Makbuzu (satış)")},
        {QStringLiteral("turmob_alis"), QStringLiteral("TÜRMOB Alış"),
         QStringLiteral("TÜRMOB entegratörlük alış faturaları — sorgu KONTÖR harcar")},
        {QStringLiteral("turmob_satis"), QStringLiteral("TÜRMOB Satış"),
         QStringLiteral("TÜRMOB entegratörlük satış faturaları — sorgu KONTÖR harcar")},
        {QStringLiteral("turmob_mustahsil_makbuzu"), QStringLiteral("TÜRMOB Müstahsil"), QStringLiteral("TÜRMOB e-Müstahsil makbuzu")},
        {QStringLiteral("isnet_alis"), QStringLiteral("İşnet Alış"), QStringLiteral("İşnet entegratör alış faturaları")},
        {QStringLiteral("isnet_satis"), QStringLiteral("İşnet Satış"), QStringLiteral("İşnet entegratör satış faturaları")},
        {QStringLiteral("qr_alis"), QStringLiteral("QR Alış"), QStringLiteral("QR ile yüklenmiş alış faturaları")},
        {QStringLiteral("qr_satis"), QStringLiteral("QR Satış"), QStringLiteral("QR ile yüklenmiş satış faturaları")},
        {QStringLiteral("nettecap_gelir"), QStringLiteral("NetteCap Gelir"), QStringLiteral("NetteCap gelir kayıtları")},
        {QStringLiteral("nettecap_gider"), QStringLiteral("NetteCap Gider"), QStringLiteral("NetteCap gider kayıtları")},
        {QStringLiteral("belge_app"), QStringLiteral("BelgeApp"), QStringLiteral("BelgeApp faturaları (API anahtarı gerekir)")},
        {QStringLiteral("treewin"), QStringLiteral("TreeWin"), QStringLiteral("TreeWin satış faturaları (API anahtarı gerekir)")},
        {QStringLiteral("efix"), QStringLiteral("Velon Ön Muhasebe"),
         QStringLiteral("Velon Ön Muhasebe (yalnız bilanço firmalarında; Velon'da 'Velon Net / Ön Muhasebe Müşteri No' "
                        "tanımlı olmalı)")},
        {QStringLiteral("utts"), QStringLiteral("UTTS Akaryakıt"),
         QStringLiteral("UTTS akaryakıt giderleri — Velon'da firmaya KAYITLI PLAKALAR için GİB'den sorgulanır (plaka yoksa "
                        "atlanır)")},
    };
    return t;
}

const QStringList& KODLAR() {
    // Built once from the table on first use, so a code is added or renamed in `KAYNAKLAR` alone.
    static const QStringList l = [] {
        QStringList k;
        for (const Kaynak& r : KAYNAKLAR()) k << r.kod;
        return k;
    }();
    return l;
}

namespace {
// Code → one column of the source table.
QMap<QString, QString> kod_haritasi(QString Kaynak::*alan) {
    // The member pointer picks the column, which lets `AD` and `IPUCU` share this loop. A QMap
    // sorts by key, so the table order is lost here; code that needs that order walks `KODLAR`.
    QMap<QString, QString> a;
    for (const Kaynak& r : KAYNAKLAR()) a.insert(r.kod, r.*alan);
    return a;
}
} // namespace

const QMap<QString, QString>& AD() {
    static const QMap<QString, QString> m = kod_haritasi(&Kaynak::ad);
    return m;
}

const QMap<QString, QString>& IPUCU() {
    static const QMap<QString, QString> m = kod_haritasi(&Kaynak::ipucu);
    return m;
}

const QList<std::pair<QString, QStringList>>& KAYNAK_GRUPLARI() {
    // Positions 0-6, 7-11 and 12 to the end. A row appended to the table lands in the last group
    // by itself; one added to an earlier group needs these numbers moved with it.
    static const QList<std::pair<QString, QStringList>> g = {
        {QStringLiteral("GİB"), KODLAR().mid(0, 7)},
        {QStringLiteral("Entegratör"), KODLAR().mid(7, 5)},
        {QStringLiteral("Diğer"), KODLAR().mid(12)},
    };
    return g;
}

QString kaynak_adi(const QString& kod) { return AD().value(kod, kod); }

// The direction comes mostly from the ending of the code; codes whose ending says nothing are
// named one by one. `belge_app`, `efix` and `turmob_mustahsil_makbuzu` match neither test and give
// empty text, so a caller must handle a source without direction.
QString yon(const QString& kod) {
    if (kod.endsWith(QStringLiteral("_alis")) || kod.endsWith(QStringLiteral("_gider")) ||
        kod == QStringLiteral("qr_alis") || kod == QStringLiteral("utts"))
        return QStringLiteral("alis");
    if (kod.endsWith(QStringLiteral("_satis")) || kod.endsWith(QStringLiteral("_gelir")) ||
        kod == QStringLiteral("treewin") || kod == QStringLiteral("gib_530"))
        return QStringLiteral("satis");
    return {};
}

// ---- The pool ------------------------------------------------------------------------------

QString havuz_yolu(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

Json _bos_havuz() {
    return Json{{"secim", Json::object()}, {"sonuc", Json::object()}, {"hatalar", Json::object()}, {"kosular", Json::array()}};
}

namespace {

// The pool as `havuz_yaz` writes it: maps and the run list.
const sema::Sekil& sekil() {
    // The same four keys and types stand in `_bos_havuz` and `onar`. They have to change together,
    // or a freshly made or repaired pool would fail its own shape check.
    static const sema::Sekil s = sema::nesne_sekli({{"secim", sema::Tur::nesne},
                                                    {"sonuc", sema::Tur::nesne},
                                                    {"hatalar", sema::Tur::nesne},
                                                    {"kosular", sema::Tur::liste}});
    return s;
}

// Whether read data is a pool of the shape written here (a newer program's pool is taken as
// it is: its writes are refused anyway).
bool havuz_bicimli(const Json& veri) { return sema::dosya_semasi(veri) > SEMA || sekil()(veri).isEmpty(); }

// Works on the top level only; entries inside the maps are not checked. Repairing twice changes
// nothing more, so every read path can end here.
Json onar(Json havuz) {
    // Comes before the key tests, because looking up a key needs a map.
    if (!havuz.is_object()) havuz = _bos_havuz();
    for (const char* k : {"secim", "sonuc", "hatalar"})
        if (!havuz.contains(k) || !havuz[k].is_object()) havuz[k] = Json::object();
    if (!havuz.contains("kosular") || !havuz["kosular"].is_array()) havuz["kosular"] = Json::array();
    // Dropped on each read, so the part leaves the file with the next write of a pool that was
    // read here.
    havuz.erase("gece");
    return havuz;
}

} // namespace

Json havuz_oku(const QString& yol) {
    const QString y = yol.isEmpty() ? havuz_yolu() : yol;
    return onar(sema::oku_bicimli(y, sekil(), SEMA, {}, _bos_havuz()));
}

// `yol` is used as given; unlike `havuz_oku`, empty text is not replaced by `havuz_yolu()`.
Json havuz_oku_kati(const QString& yol) {
    // Read without the store's side effects: a damaged pool is reported, not copied away.
    sema::Okuma o = sema::dosya_oku(yol);
    // Only a file that is not there counts as the empty pool. Every other state except `tamam`
    // falls through to the raise below.
    if (o.durum == sema::Durum::yok) return _bos_havuz();
    if (o.durum != sema::Durum::tamam || !havuz_bicimli(o.veri))
        throw DegerHatasi(QStringLiteral("Entegrasyon havuzu okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    return onar(std::move(o.veri));
}

namespace {

// The pool written; `okunan`, when given, is what a read-change-write read of it under the lock.
bool havuz_yaz_(const Json& veri, const QString& yol, const sema::Okunan* okunan) {
    const QString y = yol.isEmpty() ? havuz_yolu() : yol;
    // A non-empty text is the reason why this store must not be written. The test stands here too
    // because `havuz_yaz` gets here without passing through `havuz_guncelle`.
    if (const QString engel = ofis_deposu_engeli(y); !engel.isEmpty()) {
        gunluk::gunlukcu(QStringLiteral("cekirdek.entegrasyon")).warning(QStringLiteral("Entegrasyon havuzu yazılmadı: %1").arg(engel));
        return false;
    }
    // The pool is copied only when it still holds the old "gece" part to leave out.
    if (!veri.is_object() || !veri.contains("gece")) return sema::yaz(y, veri, SEMA, okunan);
    Json v = veri;
    v.erase("gece");
    return sema::yaz(y, v, SEMA, okunan);
}

} // namespace

// Takes neither the pool mutex nor `DepoKilidi` itself and hands over no read state. A change
// based on an earlier read belongs in `havuz_guncelle`, which keeps read and write under both
// locks.
bool havuz_yaz(const Json& veri, const QString& yol) { return havuz_yaz_(veri, yol, nullptr); }

namespace {

gunluk::Gunlukcu havuz_log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.entegrasyon")); }

// Every read-change-write of the pool in this process, whatever its path (the store lock keeps
// other programs out as well). Recursive, so that a change that itself updates the pool cannot
// lock its own thread out.
std::recursive_mutex& havuz_kilidi() {
    static std::recursive_mutex m;
    return m;
}

} // namespace

QString havuz_yazim_nedeni() {
    const QString n = sema::son_yazim_nedeni();
    return n.isEmpty() ? QStringLiteral("Entegrasyon havuzu yazılamadı.") : n;
}

// The steps run in a fixed order: process mutex, blocked-store test, store lock, read, `degistir`,
// write. Both locks are scope objects, so an early return or an exception of `degistir` releases
// them. `sonra` is filled only on the way to true and stays untouched on each failure.
bool havuz_guncelle(const QString& yol_, const std::function<bool(Json&)>& degistir, Json* sonra, bool kati) {
    const QString yol = yol_.isEmpty() ? havuz_yolu() : yol_;
    const QString gorunen = QDir::toNativeSeparators(yol);
    std::lock_guard<std::recursive_mutex> kilit(havuz_kilidi());
    // Cleared first, so `havuz_yazim_nedeni` cannot report the reason of an earlier change after
    // this one.
    sema::yazim_nedeni_ayarla({});
    // Tested before the store lock is tried, so a blocked store is not locked at all. The reason
    // is also stored here for `havuz_yazim_nedeni`.
    if (const QString engel = ofis_deposu_engeli(yol); !engel.isEmpty()) {
        havuz_log().warning(QStringLiteral("Entegrasyon havuzu yazılmadı: %1").arg(engel));
        sema::yazim_nedeni_ayarla(engel);
        return false;
    }
    // With `std::nothrow` a lock that was not obtained shows as a false `depo` instead of an
    // exception. The object must live to the end of the function: releasing it between read and
    // write would let another program's change be overwritten.
    const DepoKilidi depo(yol, std::nothrow);
    if (!depo) {
        havuz_log().warning(QStringLiteral("Entegrasyon havuzu kilitlenemedi, değişiklik yazılmadı (%1): %2").arg(gorunen, depo.engel()));
        sema::yazim_nedeni_ayarla(depo.engel());
        return false;
    }
    Json havuz;
    // What the read found is what the write decides on: the pool is parsed once.
    sema::Okunan okunan;
    // The strict read leaves the file alone: a damaged pool ends the change with false and stays
    // where it is. The other branch reads through the store as `havuz_oku` does, and there only
    // `okunamadi` stops the change.
    if (kati) {
        sema::Okuma o = sema::dosya_oku(yol);
        okunan.durum = o.durum;
        if (o.durum == sema::Durum::yok) {
            havuz = _bos_havuz();
        } else if (o.durum == sema::Durum::tamam && havuz_bicimli(o.veri)) {
            // The schema is taken before the move, which leaves `o.veri` without usable content.
            okunan.sema = sema::dosya_semasi(o.veri);
            havuz = onar(std::move(o.veri));
        } else {
            havuz_log().warning(QStringLiteral("Entegrasyon havuzu okunamadı, değişiklik yazılmadı: %1").arg(gorunen));
            sema::yazim_nedeni_ayarla(o.durum == sema::Durum::tamam && sema::dosya_semasi(o.veri) > SEMA
                                          ? sema::YENI_SURUM_CUMLESI
                                          : QStringLiteral("Entegrasyon havuzu okunamadı; değişiklik yazılmadı, dosya olduğu gibi duruyor."));
            return false;
        }
    } else {
        sema::Durum durum = sema::Durum::yok;
        Json okunmus = sema::oku_bicimli(yol, sekil(), SEMA, {}, _bos_havuz(), &durum);
        // Recorded from the data as read, before the move below and before `onar` alters it.
        okunan = {durum, sema::dosya_semasi(okunmus)};
        havuz = onar(std::move(okunmus));
        if (durum == sema::Durum::okunamadi) {
            // Held by another program or no file: what stands there is not known, so it is not
            // replaced by this change's few entries.
            havuz_log().warning(QStringLiteral("Entegrasyon havuzu şu an açılamadı, değişiklik yazılmadı: %1").arg(gorunen));
            sema::yazim_nedeni_ayarla(QStringLiteral("Entegrasyon havuzu şu an açılamıyor (başka bir program tutuyor olabilir); "
                                                     "değişiklik yazılmadı."));
            return false;
        }
    }
    // When `degistir` answers false the write is skipped by the short circuit and the step still
    // counts as done, so `sonra` then holds the repaired pool as read. A failed write returns
    // before `sonra` is set.
    if (degistir(havuz) && !havuz_yaz_(havuz, yol, &okunan)) return false;
    if (sonra) *sonra = std::move(havuz);
    return true;
}

Json sonuc_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw DegerHatasi(QStringLiteral("Sonuç dosyası açılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    const QByteArray b = f.readAll();
    // Blank content is caught here because an empty text is not valid JSON and the parse below
    // would raise on it. Callers meet two kinds of exception: DegerHatasi for a file that does not
    // open, and the parser's own for damaged content.
    if (b.trimmed().isEmpty()) return Json::object();
    return Json::parse(b.constData(), b.constData() + b.size());
}

// ---- Companies -----------------------------------------------------------------------------

QString _kat(const QString& s) {
    // The two texts are paired by position, 16 letters each, so a letter added to one needs its
    // partner at the same place in the other.
    static const QString TR = QStringLiteral("çğıöşüâîÇĞİÖŞÜÂÎ");
    static const QString LA = QStringLiteral("cgiosuaiCGIOSUAI");
    QString k = s;
    for (QChar& c : k) {
        const qsizetype i = TR.indexOf(c);
        if (i >= 0) c = LA[i];
    }
    return k.toUpper();
}

QList<Firma> firmalar(const Json& bt_havuz, const std::optional<ProgramFirmalari>& programdaki) {
    QList<Firma> l;
    // Holds row numbers and not pointers, because appending to `l` may move its elements.
    QMap<QString, qsizetype> sira;  // id → row
    const Json& musteriler = json_al(bt_havuz, "musteriler");
    if (musteriler.is_object())
        for (auto it = musteriler.begin(); it != musteriler.end(); ++it) {
            const Json& m = it.value();
            const QString id = metin(m, "sirket_id").trimmed();
            if (id.isEmpty()) continue;
            auto bul = sira.constFind(id);
            // The first customer row of an id sets the names; later rows with the same id can only
            // change the tax number.
            if (bul == sira.constEnd()) {
                Firma f;
                f.sirket_id = id;
                f.kisa_ad = metin(m, "kisa_ad").trimmed();
                f.ad = metin(m, "ad").trimmed();
                if (f.ad.isEmpty()) f.ad = f.kisa_ad;
                bul = sira.insert(id, l.size());
                l << f;
            }
            Firma& f = l[*bul];
            const QString rakam = vergi_kimlik::rakamlar(q(it.key()));
            // A 10-digit number replaces whatever is there; any other length only fills an empty
            // field. With an 11-digit and a 10-digit key for one id the 10-digit one stays,
            // whichever comes first. Of two 10-digit keys the later wins.
            if (!rakam.isEmpty() && (rakam.size() == 10 || f.vkn.isEmpty())) f.vkn = rakam;
        }

    const ProgramFirmalari pf = programdaki ? *programdaki : beyanname_takip::programdaki_firmalar();
    for (const auto& [anahtar, klasor] : pf) {
        if (!anahtar.startsWith(QStringLiteral("sid:"))) continue;
        // Cuts off the four characters of "sid:".
        const QString id = anahtar.mid(4).trimmed();
        // An id already taken from the customers is skipped, so their names and number win over
        // the folder name.
        if (id.isEmpty() || sira.contains(id)) continue;
        Firma f;
        f.sirket_id = id;
        // The index knows only the folder, so "ABC_LTD" gives "ABC LTD" for both names.
        f.ad = f.kisa_ad = QString(klasor).replace(u'_', u' ').trimmed();
        // The index holds tax numbers and "sid:" keys side by side, linked only by the folder
        // name. The first other key with the same folder supplies the number; without one `vkn`
        // stays empty.
        for (const auto& [a, k] : pf)
            if (!a.startsWith(QStringLiteral("sid:")) && k == klasor) {
                f.vkn = a;
                break;
            }
        sira.insert(id, l.size());
        l << f;
    }
    // Stable, so companies whose names fold to the same text keep their order: customers before
    // those known only from the index.
    std::stable_sort(l.begin(), l.end(), [](const Firma& a, const Firma& b) { return _kat(a.ad) < _kat(b.ad); });
    return l;
}

namespace {

// The known sources of a company's stored choice, in the sources' order.
QStringList secim_kodlari(const Json& kodlar) {
    QSet<QString> secili;
    if (kodlar.is_array())
        for (const Json& k : kodlar)
            if (k.is_string()) secili.insert(q(k.get<std::string>()));
    QStringList l;
    // Walking the table instead of the stored list gives the order, drops unknown codes and
    // removes repeats in one pass: ["qr_alis", "x", "gib_530", "qr_alis"] becomes gib_530,
    // qr_alis.
    for (const QString& kod : KODLAR())
        if (secili.contains(kod)) l << kod;
    return l;
}

} // namespace

QStringList secim(const Json& havuz, const QString& sirket_id) {
    return secim_kodlari(al(json_al(havuz, "secim"), sirket_id));
}

void secim_yaz(Json& havuz, const QString& sirket_id, const QStringList& kodlar) {
    // Lets the function take a map that never went through `onar`; a value that is no map is
    // replaced by an empty pool.
    if (!havuz.is_object()) havuz = _bos_havuz();
    if (!havuz.contains("secim") || !havuz["secim"].is_object()) havuz["secim"] = Json::object();
    Json liste = Json::array();
    for (const QString& kod : KODLAR())
        if (kodlar.contains(kod)) liste.push_back(s(kod));
    // Decided on the filtered list, so a choice made up solely of unknown codes also removes the
    // entry instead of storing an empty list.
    if (liste.empty()) havuz["secim"].erase(s(sirket_id));
    else havuz["secim"][s(sirket_id)] = std::move(liste);
}

QStringList isaretli_firmalar(const Json& havuz) {
    QStringList l;
    const Json& sec = json_al(havuz, "secim");
    if (!sec.is_object()) return l;
    for (auto it = sec.begin(); it != sec.end(); ++it)
        if (!secim_kodlari(it.value()).isEmpty()) l << q(it.key());
    return l;
}

QList<Firma> eklenen_firmalar(const Json& havuz, const QList<Firma>& firmalar_) {
    // The pointers refer into `firmalar_`, which must stay unchanged while this map is in use. If
    // an id occurs twice there, the later row is used.
    QMap<QString, const Firma*> dizin;
    for (const Firma& f : firmalar_) dizin.insert(f.sirket_id, &f);
    const Json& adlar = json_al(havuz, "adlar");
    QList<Firma> l;
    for (const QString& id : isaretli_firmalar(havuz)) {
        // `value` gives a null pointer for an id that is not in the list, which leads to the row
        // built below.
        if (const Firma* f = dizin.value(id)) {
            l << *f;
            continue;
        }
        // A marked company missing from the list still gets its row, with `kisa_ad` and `vkn` left
        // empty.
        Firma f;
        f.sirket_id = id;
        f.ad = metin(adlar, s(id).c_str()).trimmed();
        if (f.ad.isEmpty()) f.ad = id;
        l << f;
    }
    // A row without a full name is sorted by its short name, so it does not collect at the top
    // under empty text.
    std::stable_sort(l.begin(), l.end(), [](const Firma& a, const Firma& b) {
        return _kat(a.ad.isEmpty() ? a.kisa_ad : a.ad) < _kat(b.ad.isEmpty() ? b.kisa_ad : b.ad);
    });
    return l;
}

} // namespace cekirdek::entegrasyon
