// The invoice pool: directions, the records and import lists of a company, and the one
// write gate of the pool file.
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Altyapi/yol_korumasi.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;

// Stored under "aciklama" by _havuz_yaz on each write, so this text ends up in the pool file
// itself. _havuz_oku does not read it back.
const QString ACIKLAMA = QStringLiteral(
    "Fatura kayıt havuzu — entegratör Excel listesinden içe alınan faturalar. 'alanlar' entegratöre göre DEĞİŞEN "
    "sütunlardır (2. kısım); program onlara anlam yüklemez. Bu aşamada muhasebe tanımı ve fiş üretimi YOKTUR.");

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.fatura_akis")); }

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");
const QString YONSUZ_ADI = QStringLiteral("Yönü belirtilmemiş");

// A hint counts when it occurs anywhere in the file name, so a new entry must not be part of a
// word that belongs to the other direction. "SATICI" (seller) stands here and "ALICI" (buyer)
// below, because each names the other party of the invoice.
const QStringList ALIS_IPUCLARI{QStringLiteral("ALIS"),   QStringLiteral("ALIM"),      QStringLiteral("GELEN"),
                                QStringLiteral("ALINAN"), QStringLiteral("GIRDI"),     QStringLiteral("TEDARIKCI"),
                                QStringLiteral("SATICI")};
const QStringList SATIS_IPUCLARI{QStringLiteral("SATIS"),      QStringLiteral("GIDEN"),   QStringLiteral("KESILEN"),
                                 QStringLiteral("DUZENLENEN"), QStringLiteral("HASILAT"), QStringLiteral("MUSTERI"),
                                 QStringLiteral("ALICI")};

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// Elements that are not objects are skipped, and a value that is not an array gives an empty list.
// Code behind this can look up keys without checking the type again.
QList<Json> nesneler(const Json& j) {
    QList<Json> l;
    if (j.is_array())
        for (const Json& e : j)
            if (e.is_object()) l.append(e);
    return l;
}

// One read-change-write of the pool under the store lock. `degistir` changes the pool and
// returns whether there is anything to write. False when nothing was written.
template <class F>
bool havuz_degistir(const QString& dizin, F&& degistir) {
    // The order matters: first the write permission for the company folder, then the store lock,
    // then the read. Reading under the lock means that `degistir` works on the current pool, and
    // the lock is held until the write has returned, so no other holder of the lock can change the
    // pool in between.
    const QString yol = _havuz_yolu(dizin);
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->depo(yol);
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Fatura havuzu yazılamadı: %1").arg(e.cumle()));
        return false;
    }
    const DepoKilidi kilit(yol, std::nothrow);
    if (!kilit) {
        _log().warning(QStringLiteral("Fatura havuzu yazılamadı: %1").arg(kilit.engel()));
        return false;
    }
    Havuz h = _havuz_oku(dizin);
    // A pool that cannot be read now may still hold records. Going on would write the result of
    // the failed read over them.
    if (h.durum == sema::Durum::okunamadi) {
        _log().warning(QStringLiteral("Fatura havuzu şu an okunamıyor, yazılmadı: %1").arg(gunluk::yol_maskele(yol)));
        return false;
    }
    // `degistir` runs at most once, and not at all on the refusals above. liste_sil relies on this
    // to tell "not read" from "nothing found".
    if (!degistir(h)) return false;
    return _havuz_yaz(dizin, h.kayitlar, h.listeler);
}

QSet<qint64> no_kumesi(const QList<qint64>& nolar) { return QSet<qint64>(nolar.begin(), nolar.end()); }

// A record whose number cannot be read matches nothing. One with a null or blank number counts as
// 0 and matches only when 0 is asked for.
bool nosu_icinde(const Json& kayit, const QSet<qint64>& nolar) {
    const std::optional<qint64> no = _kayit_no(kayit);
    return no && nolar.contains(*no);
}

// Deletes the list's copy unless another list still points at it. Only a file directly in the
// company's `Fatura/` folder is ever deleted: a copy path that leads elsewhere is refused.
bool kopyayi_sil(const QString& dizin, const QString& kopya, const QList<Json>& kalan) {
    // `kalan` has to be the lists left after the removal; with the deleted list still in it, its
    // own entry would count as another user of the copy. Separators are unified on both sides, so
    // "Fatura\x.xlsx" and "Fatura/x.xlsx" are the same copy.
    if (kopya.isEmpty()) return false;
    const QString goreli = QDir::fromNativeSeparators(kopya);
    for (const Json& l : kalan)
        if (QDir::fromNativeSeparators(metin(l, "kopya")) == goreli) return false;
    // Exactly two parts are accepted: the folder and a plain file name. "Fatura/../x.xlsx" splits
    // into three and is refused. The path is then rebuilt from the constant, not from the stored
    // spelling, since the comparison ignores case. An empty result from kayitli_dosya ends in the
    // same refusal.
    const QStringList parcalar = goreli.split(u'/');
    const QString yol = parcalar.size() == 2 && parcalar[0].compare(GIRDI_KLASORU, Qt::CaseInsensitive) == 0 &&
                                altyapi::guvenli_ad_mi(parcalar[1])
                            ? temizlik::kayitli_dosya(dizin, GIRDI_KLASORU + u'/' + parcalar[1])
                            : QString();
    if (yol.isEmpty()) {
        _log().warning(QStringLiteral("Fatura listesi kopyası silinemedi: kopya yolu %1 klasörünün dışını gösteriyor")
                           .arg(GIRDI_KLASORU));
        return false;
    }
    const QFileInfo fi(yol);
    // exists() follows links and reports a dangling one as missing, so the link is tested as well
    // and can still be removed. A copy that is already gone is no error, but it does not count as
    // deleted.
    if (!fi.exists() && !fi.isSymLink()) return false;
    QFile f(yol);
    if (!f.remove()) {
        _log().warning(QStringLiteral("Fatura listesi kopyası silinemedi: %1 (%2)")
                           .arg(f.errorString(), gunluk::yol_maskele(yol)));
        return false;
    }
    return true;
}

} // namespace

// ---- Directions ------------------------------------------------------------------------------------

const QList<QPair<QString, QString>>& YONLER() {
    static const QList<QPair<QString, QString>> l{{ALIS, QStringLiteral("Alım Faturaları")},
                                                  {SATIS, QStringLiteral("Satış Faturaları")}};
    return l;
}

// Kept separately from YONLER: a new direction has to be added here, in YONLER, in YON_KISA and in
// yon_normal.
const QStringList& YON_KODLARI() {
    static const QStringList l{ALIS, SATIS};
    return l;
}

// Built once from YONLER, so the display names have a single source.
const QHash<QString, QString>& YON_ADLARI() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const auto& [kod, ad] : YONLER()) m.insert(kod, ad);
        return m;
    }();
    return h;
}

const QHash<QString, QString>& YON_KISA() {
    static const QHash<QString, QString> h{{ALIS, QStringLiteral("ALIM")}, {SATIS, QStringLiteral("SATIŞ")}};
    return h;
}

// Brings the accepted spellings down to the two stored codes. Everything else, empty text
// included, becomes YON_YOK, so an unknown direction is never an error. Compare directions only
// after both sides have passed through here, as kayit_yonu and yone_gore do.
QString yon_normal(const QString& deger) {
    const QString s = fis_ortak::N(deger).trimmed();
    if (s == QLatin1String("ALIS") || s == QLatin1String("ALIM") || s == QLatin1String("GELEN")) return ALIS;
    if (s == QLatin1String("SATIS") || s == QLatin1String("GIDEN")) return SATIS;
    return YON_YOK;
}

QString yon_normal(const Json& deger) { return deger.is_string() ? yon_normal(qs(deger.get<std::string>())) : YON_YOK; }

// YON_ADLARI knows only the two codes, so any unrecognised value falls through to the "no
// direction" name.
QString yon_adi(const QString& deger) { return YON_ADLARI().value(yon_normal(deger), YONSUZ_ADI); }

// Guesses from the file name alone. The folder is cut off at the last slash of either kind, so a
// file in a folder named after sales is not taken for a sales list because of it.
QString yon_tahmin(const QString& dosya) {
    const qsizetype ayrac = std::max(dosya.lastIndexOf(u'/'), dosya.lastIndexOf(u'\\'));
    const QString ad = fis_ortak::N(dosya.mid(ayrac + 1));
    auto var = [&](const QStringList& ipuclari) {
        return std::any_of(ipuclari.begin(), ipuclari.end(), [&](const QString& i) { return ad.contains(i); });
    };
    const bool alis = var(ALIS_IPUCLARI), satis = var(SATIS_IPUCLARI);
    // Equal means no hint at all or hints for both sides; a name with both GELEN and SATIS stays
    // undecided instead of going to whichever is tested first.
    if (alis == satis) return YON_YOK;
    return alis ? ALIS : SATIS;
}

QString kayit_yonu(const Json& kayit) { return yon_normal(fis_ortak::json_al(kayit, "yon")); }

// An unrecognised `yon` selects the records without a direction, not all of them; aktif_kayitlar
// skips this call when it wants no filter.
QList<Json> yone_gore(const QList<Json>& kayitlar, const QString& yon) {
    const QString y = yon_normal(yon);
    QList<Json> l;
    for (const Json& k : kayitlar)
        if (kayit_yonu(k) == y) l.append(k);
    return l;
}

// The direction given by the integration comes first; the codes listed here are consulted only
// when it has none.
QString kaynak_yonu(const QString& kod) {
    const QString y = entegrasyon::yon(kod);
    if (!y.isEmpty()) return y;
    if (kod == QLatin1String("turmob_mustahsil_makbuzu") || kod == QLatin1String("belge_app")) return ALIS;
    if (kod == QLatin1String("efix")) return SATIS;
    return YON_YOK;
}

// ---- Reading and writing the pool ---------------------------------------------------------------

QString _dizin(const QString& firma) { return firma::firma_dizini(firma); }

QString _havuz_yolu(const QString& dizin) { return kayit_yolu(dizin); }

// Takes no lock, so plain readers can call it freely; whoever wants to write back must go through
// havuz_degistir. `durum` carries the outcome of the read, which matters because an empty list
// alone does not tell an empty pool from an unreadable one.
Havuz _havuz_oku(const QString& dizin) {
    Havuz h;
    static const sema::Sekil SEKIL =
        sema::nesne_sekli({{"kayitlar", sema::Tur::liste}, {"listeler", sema::Tur::liste}});
    const Json veri = sema::oku_bicimli(_havuz_yolu(dizin), SEKIL, SEMA, {}, Json::object(), &h.durum);
    if (!veri.is_object()) return h;
    // Set when the file carries a higher schema number than this program writes.
    h.yeni_sema = sema::dosya_semasi(veri) > SEMA;
    h.kayitlar = nesneler(fis_ortak::json_al(veri, "kayitlar"));
    h.listeler = nesneler(fis_ortak::json_al(veri, "listeler"));
    return h;
}

// Replaces the whole pool: the document is built anew from the two lists, so the caller must pass
// both complete, even when only one has changed. It takes no store lock of its own; havuz_degistir
// holds it around the read and this write.
bool _havuz_yaz(const QString& dizin, const QList<Json>& kayitlar, const QList<Json>& listeler) {
    // A company folder that is gone must not come back through its pool.
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->depo(_havuz_yolu(dizin));
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Fatura havuzu yazılamadı: %1").arg(e.cumle()));
        return false;
    }
    const QString klasor = QFileInfo(_havuz_yolu(dizin)).absolutePath();
    // klasor_olustur returns a reason, empty on success. The extra isDir() test catches a path
    // that is there but is no folder.
    if (!altyapi::klasor_olustur(klasor).isEmpty() || !QFileInfo(klasor).isDir()) {
        _log().warning(QStringLiteral("Fatura havuzu klasörü açılamadı: %1").arg(gunluk::yol_maskele(klasor)));
        return false;
    }
    // Sorts a copy, since the argument is const. Records without a usable number sort as 0, ahead
    // of the positive ones, and the stable sort keeps the order of equal numbers, so repeated
    // writes do not shuffle them.
    QList<Json> sirali = kayitlar;
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const Json& a, const Json& b) { return _kayit_no(a).value_or(0) < _kayit_no(b).value_or(0); });
    Json k = Json::array(), l = Json::array();
    for (const Json& j : sirali) k.push_back(j);
    for (const Json& j : listeler) l.push_back(j);
    Json veri = Json::object();
    veri["aciklama"] = ss(ACIKLAMA);
    veri["kayitlar"] = std::move(k);
    veri["listeler"] = std::move(l);
    return sema::yaz(_havuz_yolu(dizin), veri, SEMA);
}

// Reads the number leniently: null and blank text give 0, 12.7 gives 12, " 12 " gives 12, while
// "12a", a boolean or an object gives nullopt. Callers must keep 0 and nullopt apart: nosu_icinde
// can match the first, never the second.
std::optional<qint64> _kayit_no(const Json& kayit) {
    const Json& no = fis_ortak::json_al(kayit, "no");
    if (no.is_null()) return 0;
    if (no.is_number_integer()) return no.get<qint64>();
    if (no.is_number_float()) {
        const double d = no.get<double>();
        // Converting a double outside the range of qint64 is undefined behaviour, as is NaN. The
        // limit is far inside that range and also below 2^53, up to which a double holds each
        // integer exactly.
        if (!std::isfinite(d) || std::abs(d) > 9e15) return std::nullopt;
        return qint64(std::trunc(d));
    }
    if (no.is_string()) {
        const QString s = qs(no.get<std::string>()).trimmed();
        if (s.isEmpty()) return 0;
        bool tamam = false;
        const qint64 v = s.toLongLong(&tamam);
        if (tamam) return v;
    }
    return std::nullopt;
}

QString _zaman_metni(const QDateTime& zaman) { return zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// True only for a file directly in the folder; one in a subfolder has another parent and fails.
// The comparison is on cleaned path text with case ignored, so links are not resolved.
bool _girdi_klasorunde(const QString& dizin, const QString& yol) {
    const QString klasor = QDir::cleanPath(QDir(QDir(dizin).filePath(GIRDI_KLASORU)).absolutePath());
    const QString ust = QDir::cleanPath(QFileInfo(yol).absolutePath());
    return klasor.toCaseFolded() == ust.toCaseFolded();
}

// Drops separators and case so that differently typed numbers meet: "abc-2024/001" becomes
// "ABC2024001". A text without letters or digits becomes empty, which ayni_fatura treats as having
// no number.
QString _no_normal(const QString& no) {
    static const QString TURKCE = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    QString s;
    for (QChar c : no)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || TURKCE.contains(c)) s += c;
    return s.toUpper();
}

// Records point at their list through this id and liste_sil deletes by it, so it must be unique in
// the pool. The base is the time to the second; a second list at 14:15:00 on 5 March 2024 gets
// "20240305_141500_2", the next one "_3".
QString _yeni_liste_id(const QList<Json>& listeler, const QDateTime& zaman) {
    QSet<QString> var;
    for (const Json& l : listeler) var.insert(metin(l, "id"));
    const QString kok = zaman.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    if (!var.contains(kok)) return kok;
    for (int n = 2;; ++n)
        if (const QString id = kok + QStringLiteral("_%1").arg(n); !var.contains(id)) return id;
}

// Puts the imported file into the company's input folder and returns its path relative to the
// company folder, the form kopyayi_sil expects. Failures are thrown, not returned, including those
// of the company write guard, which is taken before the folder is created so that a missing
// company folder is not brought back.
QString _dosya_kaydet(const QString& dizin, const QString& yol, const QDateTime& zaman) {
    const QString klasor = QDir(dizin).filePath(GIRDI_KLASORU);
    const firma::FirmaYazimi yazim(dizin);
    yazim.icerde(klasor);
    if (!altyapi::klasor_olustur(klasor).isEmpty() || !QFileInfo(klasor).isDir())
        throw std::runtime_error(QStringLiteral("%1 klasörü oluşturulamadı").arg(gunluk::yol_maskele(klasor)).toStdString());
    const QDir firma_klasoru(dizin);
    // A file already in the folder is used where it is; copying it would leave two of the same
    // list.
    if (_girdi_klasorunde(dizin, yol)) return QDir::toNativeSeparators(firma_klasoru.relativeFilePath(QFileInfo(yol).absoluteFilePath()));
    const QFileInfo kaynak(yol);
    // The first 60 characters of the stem (a pair of surrogates stays whole).
    QString govde = kaynak.completeBaseName();
    while (!govde.isEmpty() && (govde.front() == u'.' || govde.front().isSpace())) govde.remove(0, 1);  // never hidden
    // `kes` counts UTF-16 units and `n` counts characters. With 59 plain letters followed by a
    // surrogate pair, the last step adds 2 and the cut falls at 61, behind the whole pair.
    qsizetype kes = 0;
    for (int n = 0; kes < govde.size() && n < 60; ++n) kes += govde.at(kes).isHighSurrogate() && kes + 1 < govde.size() ? 2 : 1;
    const QString on = govde.left(kes) + u' ' + zaman.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString uzanti = kaynak.suffix().isEmpty() ? QString() : u'.' + kaynak.suffix().toLower();
    // The first try has no counter: "Liste.XLSX" gives "Liste 20240305_141500.xlsx", then "Liste
    // 20240305_141500_2.xlsx". The free name is looked up after _guvenli, because that is the name
    // really used on disk.
    for (int n = 1;; ++n) {
        const QString ad = beyanname_takip::_guvenli(on + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + uzanti);
        const QString hedef = QDir(klasor).filePath(ad);
        // The link test is needed for dangling links, which exists() reports as missing.
        if (QFileInfo(hedef).exists() || QFileInfo(hedef).isSymLink()) continue;
        if (const QString neden = altyapi::dosya_kopyala(yol, hedef); !neden.isEmpty()) {
            if (QFileInfo(hedef).exists()) continue;  // taken meanwhile
            throw std::runtime_error(QStringLiteral("%1 kopyalanamadı: %2").arg(gunluk::yol_maskele(yol), neden).toStdString());
        }
        // setFileTime works only on an open file. The copy takes over the source's modification
        // time; if it cannot be opened, the import still goes on with the copy's own time.
        QFile c(hedef);
        if (c.open(QIODevice::ReadWrite)) {
            c.setFileTime(kaynak.lastModified(), QFileDevice::FileModificationTime);
            c.close();
        }
        return QDir::toNativeSeparators(firma_klasoru.relativeFilePath(hedef));
    }
}

// ---- Pool operations ------------------------------------------------------------------------------

QList<Json> kayitlar(const QString& firma) { return _havuz_oku(_dizin(firma)).kayitlar; }

QList<Json> listeler(const QString& firma) { return _havuz_oku(_dizin(firma)).listeler; }

namespace {

// Headings in order of first appearance, each once. Lists come first because they keep the column
// order of their sheets: [No, Tarih] and [Tarih, Tutar] give No, Tarih, Tutar. Fields found only
// in records follow at the end.
QStringList basliklar(const QList<Json>& listeler, const QList<Json>& kayitlar) {
    QStringList l;
    QSet<QString> gorulen;
    auto ekle = [&](const QString& b) {
        if (b.isEmpty() || gorulen.contains(b)) return;
        gorulen.insert(b);
        l << b;
    };
    for (const Json& liste : listeler)
        if (const Json& s = fis_ortak::json_al(liste, "sutunlar"); s.is_array())
            for (const Json& b : s) ekle(fis_ortak::json_metin(b));
    for (const Json& k : kayitlar)
        if (const Json& a = fis_ortak::json_al(k, "alanlar"); a.is_object())
            for (const auto& [ad, deger] : a.items()) ekle(qs(ad));
    return l;
}

} // namespace

QStringList sutun_basliklari(const QString& firma) {
    const Havuz h = _havuz_oku(_dizin(firma));
    return basliklar(h.listeler, h.kayitlar);
}

// Only the records come from the caller; the lists are still all those of the pool, so headings of
// lists without a record in `kayitlar` appear too.
QStringList sutun_basliklari(const QString& firma, const QList<Json>& kayitlar) {
    return basliklar(_havuz_oku(_dizin(firma)).listeler, kayitlar);
}

QString _unvan_katli(const QString& unvan) {
    // Legal forms are written in full or short ("LİMİTED ŞİRKETİ", "LTD. ŞTİ.", "A.Ş."): they
    // tell no seller from another. "Ticaret" and "Sanayi" do ("ALFA TİCARET" and "ALFA SANAYİ"
    // are two sellers); their short forms read as the full ones.
    static const QSet<QString> bicimler{"LTD", "LIMITED", "STI", "SIRKETI", "SIRKET", "ANONIM", "AS", "A", "S"};
    // The words ALFA, SAN, TIC, LTD, STI become "ALFA SANAYI TICARET". The single letters A and S
    // are among the legal forms because the split at dots breaks "A.S." into them. A title made
    // only of legal forms comes out empty, which ayni_fatura does not accept as agreement.
    static const QHash<QString, QString> kisalar{{"TIC", "TICARET"}, {"SAN", "SANAYI"}, {"SANAYII", "SANAYI"}};
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    QStringList l;
    for (const QString& w : fis_ortak::N(unvan).split(ayrac, Qt::SkipEmptyParts))
        if (!bicimler.contains(w)) l << kisalar.value(w, w);
    return l.join(u' ');
}

// Not transitive, so do not group records by it: an invoice without a tax number can match two
// others whose tax numbers differ, while those two do not match each other.
bool ayni_fatura(const Json& a, const Json& b) {
    const QString x = _no_normal(metin(a, "fatura_no")), y = _no_normal(metin(b, "fatura_no"));
    if (x.isEmpty() || x != y) return false;
    const QString va = vergi_kimlik::rakamlar(metin(a, "vkn")), vb = vergi_kimlik::rakamlar(metin(b, "vkn"));
    // When both sides have a tax number it decides alone, and differing titles or dates do not
    // matter.
    if (!va.isEmpty() && !vb.isEmpty()) return va == vb;
    // Every seller on the e-archive portal numbers its first invoice alike: without a tax
    // number on one side the number alone proves nothing, the title and the date must agree.
    const QString ua = _unvan_katli(metin(a, "unvan")), ub = _unvan_katli(metin(b, "unvan"));
    const QString ta = kayit_tarihi_iso(a), tb = kayit_tarihi_iso(b);
    return !ua.isEmpty() && ua == ub && !ta.isEmpty() && ta == tb;
}

// Returns how many records really changed: with numbers 3 and 5, where 3 already has the
// direction, the result is 1. An unrecognised `hedef` takes the direction away. If the write fails
// the result is 0, whatever was counted in memory.
int yon_ata(const QString& firma, const QList<qint64>& nolar, const QString& hedef) {
    const QString dizin = _dizin(firma);
    const QString yon = yon_normal(hedef);
    const QSet<qint64> kume = no_kumesi(nolar);
    if (kume.isEmpty()) return 0;
    int degisen = 0;
    const bool yazildi = havuz_degistir(dizin, [&](Havuz& h) {
        const std::string simdi = ss(_zaman_metni(QDateTime::currentDateTime()));
        for (Json& k : h.kayitlar) {
            // Skipping records that already have the direction keeps their "guncelleme" time, and
            // a call that changes nothing writes nothing.
            if (!nosu_icinde(k, kume) || kayit_yonu(k) == yon) continue;
            k["yon"] = ss(yon);
            k["guncelleme"] = simdi;
            ++degisen;
        }
        return degisen > 0;
    });
    return yazildi ? degisen : 0;
}

// A list has no direction of its own here; it belongs to a direction when at least one of its
// records does. A mixed list therefore shows up under both, and one without records under neither.
QList<Json> yon_listeleri(const QString& firma, const QString& yon, const std::optional<QList<Json>>& kayitlar,
                          const std::optional<QList<Json>>& listeler) {
    std::optional<Havuz> h;
    // The pool is read once if either argument is missing, and only the missing part is taken from
    // it. With both given, `h` stays empty and is not touched.
    if (!kayitlar || !listeler) h = _havuz_oku(_dizin(firma));
    const QList<Json>& K = kayitlar ? *kayitlar : h->kayitlar;
    const QList<Json>& L = listeler ? *listeler : h->listeler;
    const QString y = yon_normal(yon);
    QSet<QString> idler;
    for (const Json& k : K)
        if (kayit_yonu(k) == y) idler.insert(metin(k, "liste_id"));
    QList<Json> l;
    for (const Json& liste : L)
        if (idler.contains(metin(liste, "id"))) l.append(liste);
    return l;
}

// Removes records only. A list that loses its last record keeps its entry and its copy until
// liste_sil is called for it.
int kayitlari_sil(const QString& firma, const QList<qint64>& nolar) {
    const QString dizin = _dizin(firma);
    const QSet<qint64> kume = no_kumesi(nolar);
    if (kume.isEmpty()) return 0;
    int silinen = 0;
    const bool yazildi = havuz_degistir(dizin, [&](Havuz& h) {
        const qsizetype once = h.kayitlar.size();
        h.kayitlar.removeIf([&](const Json& k) { return nosu_icinde(k, kume); });
        silinen = int(once - h.kayitlar.size());
        return silinen > 0;
    });
    return yazildi ? silinen : 0;
}

// Removes the list entry, its records, the file copy and the history row, in that order of safety
// for the data: the pool is written first, so a failed write leaves file and history as they were.
// Returns the number of records removed and whether the copy was deleted.
std::pair<int, bool> liste_sil(const QString& firma, const QString& liste_id) {
    const QString dizin = _dizin(firma);
    int silinen = 0;
    QString kopya;
    bool liste_vardi = false, okundu = false;
    QList<Json> kalan;
    const bool yazildi = havuz_degistir(dizin, [&](Havuz& h) {
        okundu = true;
        const qsizetype once = h.kayitlar.size();
        h.kayitlar.removeIf([&](const Json& k) { return metin(k, "liste_id") == liste_id; });
        silinen = int(once - h.kayitlar.size());
        for (qsizetype i = 0; i < h.listeler.size(); ++i)
            if (metin(h.listeler[i], "id") == liste_id) {
                kopya = metin(h.listeler[i], "kopya");
                h.listeler.removeAt(i);
                liste_vardi = true;
                break;
            }
        // Taken after the removal, so that kopyayi_sil sees only the other lists.
        kalan = h.listeler;
        return liste_vardi || silinen > 0;
    });
    // No write has three causes. Pool not read: `okundu` is false and the history row stays. Write
    // failed: something was found, so the row stays too. Nothing found: the row points at nothing
    // and is dropped.
    if (!yazildi) {
        // Nothing of the list was left in the pool: its history row may still go.
        if (okundu && !liste_vardi && silinen == 0) gecmis_deposu::anahtar_dus(firma, MODUL, liste_id);
        return {0, false};
    }
    const bool kopya_silindi = liste_vardi && kopyayi_sil(dizin, kopya, kalan);
    gecmis_deposu::anahtar_dus(firma, MODUL, liste_id);
    return {silinen, kopya_silindi};
}

QSet<QString> arsivli_liste_idler(const QString& firma) {
    (void)_dizin(firma);
    return gecmis_deposu::arsivli_anahtarlar(firma, MODUL);
}

// Leaves out the records whose list is archived in the history; the pool itself holds no archive
// mark that is looked at here. An empty `yon` means both directions and undirected records
// together.
QList<Json> aktif_kayitlar(const QString& firma, const QString& yon) {
    const QList<Json> hepsi = kayitlar(firma);
    const QSet<QString> arsivli = arsivli_liste_idler(firma);
    QList<Json> l;
    for (const Json& k : hepsi)
        if (!arsivli.contains(metin(k, "liste_id"))) l.append(k);
    return yon.isEmpty() ? l : yone_gore(l, yon);
}

} // namespace cekirdek::fatura_akis
