/*
 * Fills and edits a company's pool of expense records, one JSON file that is read whole and
 * written whole. Pool changes follow one order: take FirmaKayitKilidi, read the pool, alter the
 * list, hand it to _havuz_yaz; reading before the lock could give two records the same number.
 * belge_oku unpacks archives and passes the files to _belge_oku_ic, which copies and reads each
 * one, repairs and checks its records, stores them through _kayitlari_dus and finally runs
 * kaliplari_ata. A record the pool cannot take is set aside and tried again at the start of the
 * next reading. A returned record number of 0 means that nothing was stored.
 */
#include "Cekirdek/belge/isletme_gider.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/belge/arsiv_acici.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_akis_ic.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_okuma.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

namespace cekirdek::isletme_gider {

namespace {

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.isletme_gider")); }

std::string _g(const QString& m) { return m.toStdString(); }
QString _gm(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }
// A missing or non-numeric number becomes 0, which _yeni_no does not give out, since it starts at
// 1.
int _gno(const Json& k) {
    const Json& v = fis_ortak::json_al(k, "no");
    return v.is_number() ? int(v.get<double>()) : 0;
}
// An absent amount and a text amount both give 0.0, and kayit_sorunlari takes 0 as "no amount
// yet".
double _gbrut(const Json& k) {
    const Json& v = fis_ortak::json_al(k, "brut");
    return v.is_number() ? v.get<double>() : 0.0;
}

QString _gdizin(const QString& firma) { return firma::firma_dizini(firma); }

// The starting point of every new record: a draft without `rapor_id`, so aktif_mi holds for it
// unless the given fields bring a stamp. `eklenme` is kept to the minute; together with the
// document copy it tells apart two records that had the same number at different times.
Json _varsayilan(int no) {
    return Json{{"no", no},         {"tur", "diger"},    {"tarih", ""},     {"belge_no", ""},  {"satici", ""},
                {"vkn", ""},        {"brut", 0.0},       {"kdv", Json::array()}, {"kalemler", ""}, {"guven", ""},
                {"notu", ""},       {"kaynak", "elle"},  {"belge", ""},     {"kaynak_dosya", ""}, {"durum", _g(TASLAK)},
                {"sorunlar", Json::array()},
                {"eklenme", _g(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))}};
}

Json _sorun_listesi(const QStringList& l) {
    Json j = Json::array();
    for (const QString& m : l) j.push_back(_g(m));
    return j;
}

// The ids of the expense CSV's history rows, or nothing while the store does not read as valid.
std::optional<QSet<QString>> _gecmis_idleri(const QString& dizin) {
    const QString yol = QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + gecmis_deposu::DOSYA);
    // No history file means no rows, which is a valid answer: every stamp then names a missing row
    // and its record counts as work. An unreadable file gives nullopt instead, and stamped records
    // stay archived, because their rows may well exist.
    if (!QFileInfo::exists(yol)) return QSet<QString>();
    const sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum != sema::Durum::tamam || !o.veri.is_object()) return std::nullopt;
    const Json& l = fis_ortak::json_al(o.veri, "kayitlar");
    // An absent list passes as empty, but a value of another type makes the whole store count as
    // not valid.
    if (!l.is_null() && !l.is_array()) return std::nullopt;
    QSet<QString> s;
    if (l.is_array())
        for (const Json& r : l)
            if (_gm(r, "modul") == MODUL) s << _gm(r, "id");
    return s;
}

// In the work area: no stamp, or a stamp no history row names (the history store valid).
bool _calisma_alaninda(const Json& k, const std::optional<QSet<QString>>& idler) {
    if (aktif_mi(k)) return true;
    // With nullopt the answer is false, so damage to the history store does not bring archived
    // records back into the work area.
    return idler && !idler->contains(_gm(k, "rapor_id"));
}

QList<Json> _havuz_oku_g(const QString& dizin) {
    const sema::Okuma o = sema::dosya_oku(_havuz_yolu(dizin));
    QList<Json> l;
    if (o.durum != sema::Durum::tamam || !o.veri.is_object()) return l;
    if (const Json& k = fis_ortak::json_al(o.veri, "kayitlar"); k.is_array())
        for (const Json& e : k)
            if (e.is_object()) l << e;
    return l;
}

// One above the highest number present, not the first gap: 3 and 7 give 8, and an empty pool gives
// 1. Once 7 is deleted the next record is 4, so a number alone does not identify a record over
// time.
int _yeni_no(const QList<Json>& havuz) {
    int en = 0;
    for (const Json& k : havuz) en = std::max(en, _gno(k));
    return en + 1;
}

// A new record of that number: the defaults, then the fields given.
Json _yeni_kayit(const Json& alanlar, long long no) {
    Json k = _varsayilan(int(no));
    if (alanlar.is_object())
        for (auto it = alanlar.begin(); it != alanlar.end(); ++it) k[it.key()] = it.value();
    // Set after the merge, so that a "no" among the given fields cannot replace the number chosen
    // for the record.
    k["no"] = no;
    return k;
}

// The caller must hold the pool lock and have read `havuz` under it, because the new number is
// taken from that list. Returns 0 when the write fails.
int _ekle_kilitli(const QString& dizin, QList<Json> havuz, const Json& alanlar) {
    const int no = _yeni_no(havuz);
    havuz << _yeni_kayit(alanlar, no);
    return _havuz_yaz(dizin, havuz) ? no : 0;
}

using serbest_akis::_excel_mi;
using serbest_akis::_kabul_mu;

// Distinctive title words shared at least once and by 0.6 of the smaller set.
bool _ayni_satici(const QString& a, const QString& b) {
    const QStringList x = isletme_ogren::unvan_kelimeleri(a), y = isletme_ogren::unvan_kelimeleri(b);
    const QSet<QString> sx(x.cbegin(), x.cend()), sy(y.cbegin(), y.cend());
    const qsizetype ortak = QSet<QString>(sx).intersect(sy).size();
    // With 3 and 5 distinct words the bar is 0.6 * 3 = 1.8, so two shared words match and one does
    // not. The first test is needed for names that yield no words: 0 >= 0 would otherwise make
    // every seller match an empty one.
    return ortak >= 1 && ortak >= 0.6 * std::min(sx.size(), sy.size());
}

} // namespace

// Builds the one-line summary from the counters. A part whose count is zero or whose text is empty
// is left out, so a plain reading shows little more than the opening part from _okuma_basi.
QString OkumaSonucu::durum_metni() const {
    QStringList p = serbest_akis::_okuma_basi(dosya_sayisi, QStringLiteral("%1 gider kaydı düştü").arg(eklenen.size()),
                                              eklenen.isEmpty(), bekleyen, havuz_cumlesi);
    for (const auto& [ad, mesaj] : arsiv_notlari) p << QStringLiteral("%1: %2").arg(ad, mesaj);
    if (vkn_duzeltilen) p << QStringLiteral("%1 belgede yanlış okunan VKN/TCKN satıcının geçmiş girişlerinden düzeltildi").arg(vkn_duzeltilen);
    if (mukerrer) p << QStringLiteral("%1 belge zaten kayıtlıydı (mükerrer)").arg(mukerrer);
    if (const QString b = serbest_akis::_bekletilen_parcasi(bekletilen); !b.isEmpty()) p << b;
    if (velon_var) p << QStringLiteral("%1 belge Velon'da ZATEN girilmiş").arg(velon_var);
    if (sorunlu) p << QStringLiteral("%1 kayıtta sorun var").arg(sorunlu);
    p << serbest_akis::_hata_parcalari(hatalar, bos_acilan, kaybolan, kayip_nedeni, QStringLiteral("dosya"),
                                       serbest_akis::DOSYA_SINIRI);
    if (!bekleme_bozuk.isEmpty()) p << bekleme_bozuk;
    return p.join(QStringLiteral(" · "));
}

QString _db_ipucu(const QString& tur) {
    if (tur == u"okc_fisi") return QStringLiteral("OKC");
    if (tur == u"fatura") return QStringLiteral("FATURA");
    return {};
}

// ---- Pool -------------------------------------------------------------------------------------

QString _havuz_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI); }

namespace {
QString _bekleyen_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + BEKLEYEN_OKUMALAR); }
} // namespace

QList<Json> kayitlar(const QString& firma) { return _havuz_oku_g(_gdizin(firma)); }

bool aktif_mi(const Json& kayit) { return _gm(kayit, "rapor_id").isEmpty(); }

QList<Json> aktif_kayitlar(const QString& firma) {
    const QString dizin = _gdizin(firma);
    // The history is read once and the same answer serves the whole pool, so all records are
    // judged against one state of it.
    const auto idler = _gecmis_idleri(dizin);
    QList<Json> l;
    for (const Json& k : _havuz_oku_g(dizin))
        if (_calisma_alaninda(k, idler)) l << k;
    return l;
}

// Takes no lock itself; the callers here hold FirmaKayitKilidi from their read until this returns.
// Failures to prepare the folder or write the file are logged and reported as false, so a caller
// must check the result before it acts on the new list.
bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const QString& yeni_id) {
    const QString klasor = QDir(dizin).filePath(fis_ortak::ALT_RAPOR);
    // The company must be there and the way to the pool real folders (see FirmaYazimi).
    std::optional<firma::FirmaYazimi> yazim;
    // `yazim` is declared outside the try so that it lives until the function returns and still
    // covers the write at the end.
    try {
        yazim.emplace(dizin);
        yazim->depo(_havuz_yolu(dizin));
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider havuzu yazılamadı (%1): %2")
                           .arg(gunluk::yol_maskele(_havuz_yolu(dizin)), QString::fromUtf8(e.what())));
        return false;
    }
    if (!altyapi::klasor_olustur(klasor).isEmpty()) {
        _log().warning(QStringLiteral("Gider havuzu klasörü açılamadı: %1").arg(QDir::toNativeSeparators(klasor)));
        return false;
    }
    const auto idler = _gecmis_idleri(dizin);
    Json l = Json::array();
    // Works on copies, so a stamp dropped here stays in the caller's list. For example, a record
    // stamped "A" loses the stamp when the valid history has no row "A", but keeps it when
    // `yeni_id` is "A".
    for (Json k : liste) {
        // A stamp that names no history row any more (its restore could not write the pool).
        if (!aktif_mi(k) && _calisma_alaninda(k, idler) && (yeni_id.isEmpty() || _gm(k, "rapor_id") != yeni_id)) k.erase("rapor_id");
        l.push_back(std::move(k));
    }
    if (!sema::yaz(_havuz_yolu(dizin), Json{{"kayitlar", l}}, SEMA)) {
        _log().warning(QStringLiteral("Gider havuzu yazılamadı: %1").arg(gunluk::yol_maskele(_havuz_yolu(dizin))));
        return false;
    }
    return true;
}

void _isletme_kapisi(const QString& firma) {
    if (defter::turu(_gdizin(firma)) != defter::ISLETME)
        throw MotorHatasi(QStringLiteral("GİDERLER yalnız İŞLETME DEFTERİ firmalarında çalışır."));
}

int kayit_ekle(const QString& firma, const Json& alanlar) {
    const QString dizin = _gdizin(firma);
    try {
        // Taken before the pool is read in the next line, so no other holder of the lock can pick
        // the same number in between. Failure to take it ends in the catch and returns 0.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        return _ekle_kilitli(dizin, _havuz_oku_g(dizin), alanlar);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kaydı eklenemedi (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        return 0;
    }
}

// Merges the given fields into the first record with that number; fields not mentioned keep their
// values. The pool is read, changed and written under one lock.
bool kayit_guncelle(const QString& firma, int no, const Json& alanlar) {
    const QString dizin = _gdizin(firma);
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = _havuz_oku_g(dizin);
        for (Json& k : havuz) {
            if (_gno(k) != no) continue;
            if (alanlar.is_object())
                for (auto it = alanlar.begin(); it != alanlar.end(); ++it) k[it.key()] = it.value();
            // Figures typed over the list's were before the user's eyes: what the list reader
            // found in its cells no longer holds the record back.
            if (alanlar.is_object() && (alanlar.contains("brut") || alanlar.contains("kdv") || alanlar.contains("tarih"))) {
                // Changing only the seller, for instance, leaves these two marks in place. They
                // must go before `sorunlar` is computed below, or the old findings could still be
                // counted.
                k.erase("okunamayan");
                k.erase("liste_sorunlari");
            }
            // Restores the number in case the given fields carried another, which would break the
            // link other code has to this record.
            k["no"] = no;
            // Computed from the merged record and set last, so a `sorunlar` among the given fields
            // has no effect.
            k["sorunlar"] = _sorun_listesi(kayit_sorunlari(k));
            return _havuz_yaz(dizin, havuz);
        }
        return false;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kaydı güncellenemedi (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        return false;
    }
}

// Works in two stages: the pool is written without the records, then their document copies are
// removed. The count returned is that of records, and a copy that could not be deleted does not
// lower it.
int kayitlari_sil(const QString& firma, const QList<int>& nolar) {
    const QString dizin = _gdizin(firma);
    const QSet<int> istenen(nolar.cbegin(), nolar.cend());
    QList<Json> silinen, kalan;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        for (const Json& k : _havuz_oku_g(dizin)) (istenen.contains(_gno(k)) ? silinen : kalan) << k;
        // The files are touched only after the pool write succeeded. In the other order a failed
        // write would leave records that point to deleted documents.
        if (silinen.isEmpty() || !_havuz_yaz(dizin, kalan)) return 0;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kayıtları silinemedi (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        return 0;
    }
    // One document can give several records, as an Excel list does, and they share one copy.
    // `kullanilan` keeps a copy that a remaining record still names, and `islenen` stops a second
    // attempt when several deleted records name the same one. If a list gave records 4, 5 and 6
    // and only 4 and 5 are deleted, the copy stays.
    QSet<QString> kullanilan, islenen;
    for (const Json& k : kalan) kullanilan << _gm(k, "belge");
    for (const Json& k : silinen) {
        const QString belge = _gm(k, "belge");
        if (belge.isEmpty() || kullanilan.contains(belge) || islenen.contains(belge)) continue;
        islenen << belge;
        // Turns the stored relative name into a path. An empty result means the name does not lead
        // to a file inside the company folder, and nothing is deleted then.
        const QString yol = temizlik::kayitli_dosya(dizin, belge);
        if (yol.isEmpty()) {
            _log().warning(QStringLiteral("Gider belgesi firma klasörü dışında, silinmedi: %1").arg(belge));
            continue;
        }
        QFile f(yol);
        if (f.exists() && !f.remove())
            _log().warning(QStringLiteral("Gider belgesi silinemedi (%1): %2").arg(belge, altyapi::dosya_nedeni(f)));
    }
    return int(silinen.size());
}

// ---- Checks -----------------------------------------------------------------------------------

std::pair<std::vector<serbest_fis_aktarim::KdvSatiri>, QStringList> kdv_satirlari(const Json& kayit) {
    return serbest_fis_aktarim::kdv_satirlari(kayit);
}

// Collects the checks in the order the user reads them. An empty list is what lets _belge_oku_ic
// mark a record ready, so a new check added here also holds records back as drafts.
QStringList kayit_sorunlari(const Json& kayit) {
    Json k = kayit.is_object() ? kayit : Json::object();
    const Json& kdv = fis_ortak::json_al(k, "kdv");
    // Set on the local copy only: the shared check is told to look at the VAT lines when there are
    // some, and the stored record does not gain the field.
    k["kdv_ayristir"] = kdv.is_array() && !kdv.empty();
    QStringList l = serbest_akis::dogrula(k);
    const QString not_ = _gm(kayit, "okuma_notu");
    // The reading failure is shown only while the amount is 0. Once the user types an amount the
    // sentence disappears, although `okuma_notu` stays in the record.
    if (!not_.isEmpty() && _gbrut(kayit) == 0) l.prepend(QStringLiteral("OKUNAMADI: ") + not_);
    // The messages of the VAT split are added only when nothing was found before them, so they do
    // not pile up on a problem already named. The two checks below are made in any case.
    if (l.isEmpty()) l << kdv_satirlari(kayit).second;
    if (const QString s = csv_engeli(kayit); !s.isEmpty()) l << s;
    if (const QString s = vergi_kimlik::sorun(_gm(kayit, "vkn")); !s.isEmpty()) l << s;
    return l;
}

// A return is tested first and ends the check, so a return with withheld VAT gets only the
// sentence about the return.
QString csv_engeli(const Json& kayit) {
    const Json& iade = fis_ortak::json_al(kayit, "iade");
    if (iade.is_boolean() && iade.get<bool>())
        return QStringLiteral("Belge bir iade (%1 TL) — gider CSV'si yalnız gider yazar, iade gider olarak girmez: iadeyi "
                              "Velon'da elle girin ya da kaydı silin.")
            .arg(altyapi::para(_gbrut(kayit)));
    // Only a positive withheld amount is examined. The share must come out as a tenth in text
    // form: "5/10" passes, while "3/7" or an empty share gives the sentence below.
    if (const double tevkif = serbest_fis_aktarim::tevkif_tutari(kayit); tevkif > 0) {
        static const QRegularExpression onda(QStringLiteral("^([1-9]|10)/10$"));
        const QString pay = serbest_fis_aktarim::tevkif_payi(kayit);
        if (!onda.match(pay).hasMatch())
            return QStringLiteral("Tevkif edilen KDV (%1 TL%2) KDV'nin onda bir payı değil — CSV'nin TEVKİFAT sütunu yalnız "
                                  "2/10 … 10/10 yazar; kayda çift tıklayıp tutarları denetleyin ya da belgeyi Velon'da elle girin.")
                .arg(altyapi::para(tevkif), pay.isEmpty() ? QString() : QStringLiteral(", %1").arg(pay));
    }
    return {};
}

// Gathers valid numbers known for the seller, from the learned vouchers and from the pool, and
// takes one only if it is the sole one that differs from the read number by a digit. `P` may be
// null, in which case the profile is loaded here; a caller with many records passes its own to
// avoid loading it each time.
bool vkn_duzelt(const QString& firma, Json& kayit, const isletme_ogren::Profil* P) {
    const QString okunan = vergi_kimlik::rakamlar(_gm(kayit, "vkn"));
    // A number that passes its check is left alone even if the history holds another one, and a
    // missing number is not filled in.
    if (okunan.isEmpty() || vergi_kimlik::gecerli(okunan)) return false;
    const QString satici = _gm(kayit, "satici");
    if (satici.isEmpty()) return false;
    QStringList adaylar;
    // Admits only numbers that pass the check themselves and stores each once. Without the
    // duplicate test, a seller with ten past vouchers would give ten equal candidates and fail the
    // "exactly one" rule below.
    const auto ekle = [&](const QString& v) {
        const QString r = vergi_kimlik::rakamlar(v);
        if (!r.isEmpty() && vergi_kimlik::gecerli(r) && !adaylar.contains(r)) adaylar << r;
    };
    // Owns the profile loaded here, so that `P` stays valid until the function ends.
    std::optional<isletme_ogren::Profil> kendi;
    // The learning memory is one of two sources. When it cannot be read, the search goes on with
    // the pool alone.
    try {
        if (!P) {
            kendi = isletme_ogren::profil(firma);
            P = &*kendi;
        }
        for (const isletme_ogren::Fis& f : P->cari_fisleri(isletme_ogren::GIDER, satici)) ekle(f.vkn);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Öğrenme hafızası okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
    }
    for (const Json& k : kayitlar(firma))
        if (_ayni_satici(satici, _gm(k, "satici"))) ekle(_gm(k, "vkn"));
    QStringList yakin;
    for (const QString& a : adaylar)
        if (vergi_kimlik::tek_hane_farki(okunan, a)) yakin << a;
    // None means there is no evidence, and two or more mean the evidence does not decide between
    // them; the number stays as read in both cases.
    if (yakin.size() != 1) return false;
    kayit["vkn"] = _g(yakin.first());
    // Records both numbers, so the user can compare the replacement with the paper document.
    kayit["vkn_notu"] = _g(QStringLiteral("Fişte %1 okundu (kontrol hanesi tutmuyor); aynı satıcının geçmiş girişlerinden %2 alındı.")
                               .arg(okunan, yakin.first()));
    return true;
}

// Blanks and letter case do not matter for the match: "abc2024 000000012" gives ("ABC",
// "2024000000012"). The first three characters need at least one letter, so sixteen digits in a
// row are not split.
QPair<QString, QString> evrak_bol(const QString& no) {
    QString t = no;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    t = t.toUpper();
    static const QRegularExpression r(QStringLiteral("^([A-Z0-9]{3})(20[0-9]{11})$"));
    if (const auto m = r.match(t); m.hasMatch() && m.captured(1).contains(QRegularExpression(QStringLiteral("[A-Z]"))))
        return {m.captured(1), m.captured(2)};
    // Falls back to the text as given, not to the cleaned `t`, so inner blanks and lower case
    // survive: " a 17 " gives "a 17".
    return {QString(), no.trimmed().left(40)};
}

QString excel_metni(const QString& yol) {
    try {
        // The workbook by its content, whatever its name says; its default sheet.
        auto k = altyapi::DisKitap::ac(yol);
        if (!k) return {};
        auto s = k->sayfa(k->varsayilan_sayfa());
        if (!s) return {};
        const altyapi::XlsxSayfa& sayfa = *s;
        QStringList satirlar;
        for (const altyapi::XlsxSatiri& r : sayfa.satirlar) {
            QStringList h;
            bool dolu = false;
            for (const altyapi::HucreDegeri& d : r) {
                QString m;
                // Dates are written year first, so that day and month cannot be confused, and
                // numbers with 15 significant digits. The default of 6 would turn 1234567.89 into
                // 1.23457e+06.
                if (d.tarih_mi()) m = d.gun().toString(QStringLiteral("yyyy-MM-dd"));
                else if (d.sayi_mi()) m = QString::number(d.sayi(), 'g', 15);
                else if (!d.bos_mu()) m = d.yazi().trimmed();
                if (!m.isEmpty()) dolu = true;
                // Empty cells are added too, because the position between tabs is the only thing
                // that ties a value to its column. Just the empty tail is cut: "A", "", "5", ""
                // becomes A, tab, tab, 5.
                h << m;
            }
            if (!dolu) continue;
            while (!h.isEmpty() && h.last().isEmpty()) h.removeLast();
            satirlar << h.join(u'\t');
            // Blank rows were skipped above and do not count, so the limit applies to rows that
            // carry text.
            if (satirlar.size() >= _EXCEL_SATIR_SINIRI) break;
        }
        return satirlar.join(u'\n');
    } catch (...) {
        return {};
    }
}

QString belge_kaydet(const QString& firma, const QString& kaynak) {
    return serbest_akis::_girdi_kopyala(_gdizin(firma), GIRDI_KLASORU, kaynak);
}

QPair<QString, int> _kayit_dus(const QString& firma, const Json& kayit) {
    // Runs the batch form with one record. The default value covers an empty result and reads like
    // a failed write.
    return _kayitlari_dus(firma, {kayit}).value(0, {QStringLiteral("eklendi"), 0});
}

QList<QPair<QString, int>> _kayitlari_dus(const QString& firma, const QList<Json>& kayitlar, QStringList* cumleler) {
    const QString dizin = _gdizin(firma);
    try {
        // The lock spans the duplicate lookup and the write, so no other holder can add the same
        // document between the two.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        const QList<Json> havuz = _havuz_oku_g(dizin);
        // Receives the highest number in use, hence the minus one: with 7 on file _yeni_no gives 8
        // and 7 is passed.
        return serbest_akis::_toplu_dus(
            havuz, kayitlar, _yeni_no(havuz) - 1, [](const Json& k) -> std::optional<long long> { return _gno(k); }, _yeni_kayit,
            [&](const QList<Json>& l) { return _havuz_yaz(dizin, l); }, cumleler);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kayıtları eklenemedi (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        // One entry for each record even on failure, since the reading loop walks the results by
        // the index of its records. The 0 tells it to set the record aside.
        return QList<QPair<QString, int>>(kayitlar.size(), {QStringLiteral("eklendi"), 0});
    }
}

// ---- Reading ----------------------------------------------------------------------------------

serbest_akis::BeklemeDurumu bekleme_durumu(const QString& firma, bool kaydet) {
    const QString dizin = _gdizin(firma);
    // Left empty without `kaydet`, so that the state is only reported and no record is put into
    // the pool.
    std::function<int(const Json&)> dus;
    if (kaydet) dus = [&](const Json& k) { return _kayit_dus(firma, k).second; };
    return serbest_akis::_bekleme_durumu(dizin, _havuz_yolu(dizin), _bekleyen_yolu(dizin), dus);
}

int bekleyen_okumalari_kaydet(const QString& firma) {
    try {
        const QString dizin = _gdizin(firma);
        // Each waiting record goes through the same duplicate lookup as a fresh one, so a document
        // entered in the meantime is not stored twice.
        return serbest_akis::_bekleyenleri_dusur(dizin, _havuz_yolu(dizin), _bekleyen_yolu(dizin),
                                                 [&](const Json& k) { return _kayit_dus(firma, k).second; });
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Bekleyen gider kayıtları kaydedilemedi: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

namespace {

// Refusals that concern the whole selection are thrown before the first file is copied. From the
// loop on, an unreadable or uncopyable file becomes an entry in `hatalar` and the next one is
// taken, so one bad document does not cost the others.
OkumaSonucu _belge_oku_ic(const QString& firma, const QStringList& yollar, const QList<DosyaMesaji>& notlar,
                          const banka_akis::Ilerleme& ilerleme) {
    const QString dizin = banka_akis::firma_klasoru(firma);
    _isletme_kapisi(firma);
    if (yollar.isEmpty()) throw MotorHatasi(QStringLiteral("Okunacak belge seçilmedi."));
    // All names are checked up front; checking inside the main loop would stop halfway, with some
    // documents already in the pool.
    for (const QString& y : yollar)
        if (!_kabul_mu(QFileInfo(y).fileName()))
            throw MotorHatasi(QStringLiteral("Desteklenmeyen dosya türü: %1 (görsel, PDF ya da Excel listesi eklenebilir).")
                                  .arg(QFileInfo(y).fileName()));
    // Loaded once for the run and shared by the tax number repair and the Velon lookup. If loading
    // fails, the reading goes on without that history.
    isletme_ogren::Profil P;
    try {
        P = isletme_ogren::profil(firma);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Öğrenme hafızası okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
    }
    const bool anahtar = yapay_zeka::etkin();
    // Records an earlier reading had to leave beside the pool go in first.
    bekleyen_okumalari_kaydet(firma);
    OkumaSonucu S;
    S.firma = firma;
    {
        // Looked at after the waiting records had their chance to go in, so the note describes the
        // draft file as this reading finds it.
        const serbest_akis::BekleyenDosyasi d = serbest_akis::_bekleyen_dosyasi(_bekleyen_yolu(dizin));
        S.bekleme_bozuk = serbest_akis::bozuk_bekleme_notu(_bekleyen_yolu(dizin), d, int(d.kayitlar.size()));
    }
    S.dosya_sayisi = int(yollar.size());
    const auto bekleten = [&](const Json& k) { serbest_akis::_bekletmeye_al(dizin, _bekleyen_yolu(dizin), k, S); };
    S.arsiv_notlari = notlar;
    const int n = int(yollar.size());
    // Swallows whatever the progress receiver throws, so that a display problem cannot end a
    // reading that is already storing records.
    const auto bildir = [&](int yuzde, const QString& m) {
        try {
            banka_akis::_bildir(ilerleme, yuzde, m);
        } catch (...) {
        }
    };
    for (int i = 0; i < n; ++i) {
        const QString& yol = yollar[i];
        const QString ad = QFileInfo(yol).fileName();
        // The share counts finished files: of three files the first shows 1, the second 33 and the
        // third 66. 100 is reported only after the patterns have been assigned.
        bildir(std::max(1, 100 * i / n), QStringLiteral("%1 okunuyor… (%2/%3)").arg(ad, QString::number(i + 1), QString::number(n)));
        if (const QString bos = serbest_akis::_bos_belge_cumlesi(yol); !bos.isEmpty()) {
            S.hatalar.append({ad, bos});
            continue;
        }
        QString kopya;
        try {
            // Reading is done from the copy, and the record keeps the copy's relative path, so it
            // does not depend on the user's original staying where it was.
            kopya = belge_kaydet(firma, yol);
        } catch (const serbest_akis::KopyaHatasi& e) {
            S.hatalar.append({ad, QStringLiteral("Belge kopyalanamadı: %1").arg(e.neden())});
            continue;
        }
        const QString kopya_yolu = QDir(dizin).filePath(kopya);
        QList<Json> okunan;
        QString hata;
        // Set only for Excel files, whose sheet is sent to the AI as text. For images and PDF it
        // stays empty.
        std::optional<QString> metin;
        bool ai = false;
        bool liste_okunamadi = false;
        if (_excel_mi(ad)) {
            try {
                QString liste_notu;
                okunan = serbest_akis::_excel_liste_oku(kopya_yolu, &liste_notu);
                if (!liste_notu.isEmpty()) S.arsiv_notlari.append({ad, liste_notu});
            } catch (const CumleliHata& e) {
                hata = serbest_akis::_kopyasiz_cumle(e.cumle(), kopya_yolu, ad);
                liste_okunamadi = true;
            }
            // The AI is a fallback for lists: it is asked only when the list reader gave no
            // record, a key is stored and the sheet has text. Otherwise the list reader's own
            // error, if any, remains the answer.
            if (okunan.isEmpty() && anahtar) {
                const QString m = excel_metni(kopya_yolu);
                if (!m.isEmpty()) {
                    metin = m;
                    ai = true;
                }
            }
        } else if (anahtar) {
            ai = true;
        } else {
            hata = QStringLiteral("Yapay zekâ anahtarı kayıtlı değil — belge okunamadı, kaydı elle doldurun.");
        }
        if (ai) {
            // From here the AI's outcome decides, so a failure below is treated like that of any
            // other document and not as a refused list.
            liste_okunamadi = false;
            try {
                for (const Json& b : yz_okuma::belge_oku(kopya_yolu, firma, metin)) {
                    Json k = serbest_akis::_yz_kayit_cevir(b, kopya, ad);
                    // Cuts to 11 characters, the length of a TCKN; a VKN has 10. Over-long text
                    // from the AI is thus kept out of the record.
                    k["vkn"] = _g(_gm(b, "vkn").left(11));
                    k["kalemler"] = _g(_gm(b, "kalemler").left(120));
                    okunan << k;
                }
                // The AI call went through, so an earlier complaint of the list reader no longer
                // applies. If it returned no document, the general sentence below is used.
                hata.clear();
            } catch (const CumleliHata& e) {
                hata = e.cumle();
            } catch (...) {
                hata = hata_metni::kullanici_cumlesi(std::current_exception(), kopya_yolu);
            }
        }
        // Nothing was read, yet the document still gets a draft record, so that the user can open
        // the copy and fill in the figures by hand. `okuma_notu` is stored besides `sorunlar`
        // because kayit_guncelle rebuilds the latter and needs the cause.
        if (okunan.isEmpty()) {
            const QString not_ = hata.isEmpty() ? QStringLiteral("Belgede değer okunamadı.") : hata;
            Json k{{"kaynak", "belge"},
                   {"belge", _g(kopya)},
                   {"kaynak_dosya", _g(ad)},
                   {"okuma_notu", _g(not_)},
                   {"sorunlar", Json::array({_g(QStringLiteral("OKUNAMADI: ") + not_)})}};
            sema::yazim_nedeni_ayarla({});
            if (const int no = kayit_ekle(firma, k)) {
                S.eklenen << no;
                ++S.sorunlu;
                // A list the reader refused is said with its reader's sentence, which tells
                // what to do with the file.
                if (!liste_okunamadi) S.bos_acilan << int(S.hatalar.size());
            } else {
                bekleten(k);
            }
            // Added after `bos_acilan` took the list's size as this entry's place: with two
            // failures before it, the place is 2. Moving this line above the block would make the
            // places point one too far.
            S.hatalar.append({ad, hata.isEmpty() ? QStringLiteral("değer okunamadı") : hata});
            continue;
        }
        QList<Json> dusecek;
        for (const Json& o : okunan) {
            Json k = Json::object();
            // What the list reader found that holds a document back (cells that held no one
            // number, a status it does not know, a currency without its rate, a rate the law did
            // not have) goes with the record, as in the free-voucher pool, and so do the withheld
            // VAT the CSV writes and a return's mark.
            for (const char* a : {"tur", "tarih", "belge_no", "satici", "brut", "kdv", "guven", "notu", "vkn", "kalemler",
                                  "okunamayan", "liste_sorunlari", "tevkifat", "doviz", "iade"})
                if (o.contains(a)) k[a] = o[a];
            k["kaynak"] = "belge";
            k["belge"] = _g(kopya);
            k["kaynak_dosya"] = _g(ad);
            // Must come before the checks: a repaired number then raises no problem, and the
            // record can be marked ready.
            if (vkn_duzelt(firma, k, &P)) ++S.vkn_duzeltilen;
            if (!P.bos()) {
                // Two lookups, because a voucher may have been entered with the full document
                // number or with the sequence part alone. The second does without the amount. A
                // hit marks the record and is counted, but the record is stored all the same.
                const QString tarih = _gm(k, "tarih"), no = _gm(k, "belge_no");
                if (P.velon_kayitli_mi(isletme_ogren::GIDER, tarih, no, _gbrut(k)) ||
                    P.velon_kayitli_mi(isletme_ogren::GIDER, tarih, evrak_bol(no).second)) {
                    k["velon_kayitli"] = true;
                    ++S.velon_var;
                }
            }
            const QStringList sorunlar = kayit_sorunlari(k);
            k["sorunlar"] = _sorun_listesi(sorunlar);
            // Ready only when no check had anything to say; a single sentence makes it a draft.
            k["durum"] = _g(sorunlar.isEmpty() ? HAZIR : TASLAK);
            dusecek << k;
        }
        // The file's records in one pool write.
        sema::yazim_nedeni_ayarla({});
        QStringList bekletme;
        // `sonuclar` runs parallel to `dusecek`, and `bekletme` is read by the same index below.
        const QList<QPair<QString, int>> sonuclar = _kayitlari_dus(firma, dusecek, &bekletme);
        for (qsizetype j = 0; j < dusecek.size(); ++j) {
            const auto& [sonuc, no] = sonuclar[j];
            // The number given here belongs to the record already on file, so it must not enter
            // `eklenen`, whose records are the ones offered for pattern assignment.
            if (sonuc == u"mukerrer") {
                ++S.mukerrer;
                continue;
            }
            // The pool could not be written. The record has been read in full, so it is set aside
            // instead of being lost.
            if (no == 0) {
                bekleten(dusecek[j]);
                continue;
            }
            S.eklenen << no;
            // A record held back is listed with its sentence and not counted under `sorunlu` as
            // well, so the summary does not mention it twice.
            if (!bekletme.value(j).isEmpty()) S.bekletilen << bekletme.value(j);
            else if (!fis_ortak::json_al(dusecek[j], "sorunlar").empty()) ++S.sorunlu;
        }
    }
    // Done once for all files, after their records are stored. A failure here loses only the
    // pattern notes, not the records.
    try {
        S.kalip = kaliplari_ata(firma, S.eklenen, ilerleme);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kalıpları atanamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        S.kalip.clear();
    }
    bildir(100, S.durum_metni());
    return S;
}

} // namespace

OkumaSonucu belge_oku(const QString& firma, const QStringList& secilen, const banka_akis::Ilerleme& ilerleme) {
    QStringList yollar;
    for (const QString& y : secilen)
        if (!y.trimmed().isEmpty()) yollar << y;
    // Without an archive the files go straight on, and an empty selection meets its refusal in
    // _belge_oku_ic.
    if (std::none_of(yollar.cbegin(), yollar.cend(), [](const QString& y) { return arsiv_acici::arsiv_mi(y); }))
        return _belge_oku_ic(firma, yollar, {}, ilerleme);
    return arsiv_acici::genisletip_oku(yollar, BELGE_UZANTILARI, QStringLiteral("Seçilen arşivlerde eklenebilir belge bulunamadı."),
                                       [&](const QStringList& acilan, const QList<arsiv_acici::Not>& notlar) {
                                           return _belge_oku_ic(firma, acilan, notlar, ilerleme);
                                       });
}

// Works in three steps: records whose seller or tax number leads to a pattern are settled at once,
// the rest are described to the AI together in one call, and its choices are then written into the
// pool. Needs at least one learned pattern, else it returns an empty map.
QMap<int, QString> kaliplari_ata(const QString& firma, const QList<int>& nolar, const banka_akis::Ilerleme& ilerleme) {
    QMap<int, QString> S;
    const isletme_ogren::Profil P = isletme_ogren::profil(firma);
    const QList<isletme_ogren::Kalip> kaliplar = isletme_ogren::kaliplar(P, isletme_ogren::GIDER);
    if (kaliplar.isEmpty() || nolar.isEmpty()) return S;
    const QSet<int> istenen(nolar.cbegin(), nolar.cend());
    QList<yz_okuma::GiderBelgesi> belgeler;
    for (const Json& k : kayitlar(firma)) {
        const int no = _gno(k);
        // A record that already carries a stored choice is passed over, so the AI is not asked
        // again and the choice is not replaced.
        if (!istenen.contains(no) || !_gm(k, "kalip_id").isEmpty()) continue;
        const isletme_ogren::KalipBulgusu b = isletme_ogren::kalip_bul(P, isletme_ogren::GIDER, _gm(k, "satici"), _gm(k, "vkn"));
        // The evidence is only reported and not stored, since the same lookup finds it again
        // whenever it is needed.
        if (b.kalip) {
            S.insert(no, b.kaynak);
            continue;
        }
        yz_okuma::GiderBelgesi g;
        g.no = no;
        g.tur = _gm(k, "tur");
        g.satici = _gm(k, "satici");
        g.kalemler = _gm(k, "kalemler");
        // The note stands in when no items were read, so the AI has some text to judge by besides
        // the seller.
        if (g.kalemler.isEmpty()) g.kalemler = _gm(k, "notu");
        g.toplam = _gbrut(k);
        QStringList oranlar;
        if (const Json& l = fis_ortak::json_al(k, "kdv"); l.is_array())
            for (const Json& e : l)
                if (const Json& o = fis_ortak::json_al(e, "oran"); o.is_number())
                    oranlar << u'%' + isletme_z::oran_metni(o.get<double>());
        g.oranlar = oranlar.join(QStringLiteral(", "));
        belgeler << g;
    }
    if (belgeler.isEmpty() || !yapay_zeka::etkin()) return S;
    banka_akis::_bildir(ilerleme, 95, QStringLiteral("Belgeler firmanın Velon kalıplarıyla eşleştiriliyor…"));
    yz_okuma::KalipSecimleri secim;
    try {
        secim = yz_okuma::isletme_kalip_sec(firma, belgeler, isletme_ogren::kalip_ozetleri(kaliplar));
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Yapay zekâ kalıp seçemedi (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        return S;
    }
    if (secim.isEmpty()) return S;
    const QString dizin = _gdizin(firma);
    // The pool is read again under the lock. The first read was made without it and the AI call
    // lies in between, so writing that older list back would undo changes made meanwhile.
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = _havuz_oku_g(dizin);
        bool degisti = false;
        for (Json& k : havuz) {
            // Matched by number in the fresh list; a choice whose record has been deleted since
            // then finds no partner and is dropped.
            const auto it = secim.constFind(_gno(k));
            if (it == secim.constEnd()) continue;
            // An id that is not among the learned patterns is ignored, so an invented answer from
            // the AI does not reach the record.
            const auto kalip = std::find_if(kaliplar.cbegin(), kaliplar.cend(), [&](const auto& x) { return x.id == it->kalip; });
            if (kalip == kaliplar.cend()) continue;
            k["kalip_id"] = _g(it->kalip);
            k["kalip_guven"] = _g(it->guven);
            k["kalip_gerekce"] = _g(it->gerekce);
            // The id is a rank; the identity keeps naming this pattern after new learning.
            Json a = Json::array();
            for (const QString& m : kalip->anahtar) a.push_back(_g(m));
            k["kalip_anahtari"] = a;
            S.insert(it.key(), QStringLiteral("yapay zekâ: %1").arg(it->gerekce));
            degisti = true;
        }
        // Skips the write when no choice could be applied, leaving the file as it was.
        if (degisti && !_havuz_yaz(dizin, havuz)) _log().warning(QStringLiteral("Gider kalıp seçimleri yazılamadı (%1)").arg(firma));
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Gider kalıp seçimleri yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
    }
    return S;
}

} // namespace cekirdek::isletme_gider
