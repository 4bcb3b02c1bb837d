// The output listing, its badges and the identity of the depot copies (see firma_ciktilar.h).
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Fis_Ortak/cerceve.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace cekirdek::firma {

using altyapi::ss;

namespace {

const QString VARSAYILAN_TABAN = QStringLiteral("aktarim");
const QString HESAP_KONTROL_ADI = QStringLiteral("hesap_kontrol.json");
const QString FATURA_KURAL_ADI = QStringLiteral("fatura_kurallari.json");

const QString KAYIT_YOK = QStringLiteral(
    "Denetim durumu bilinmiyor — bu fiş dosyasının denetim kaydı yok; fişi bu programda yeniden üretin.");
const QString HATA_KALIBI = QStringLiteral("Denetimde %1 hata — Velon'a YÜKLEMEYİN.");
const QString FATURA_EKSIK_KALIBI = QStringLiteral(
    "Tamamlanmadı — %1 fatura fişe girmedi (hesabı eksik). Fatura Merkezi'nde 'Hesabı eksik' süzgeciyle "
    "tamamlayıp fişi yeniden oluşturun.");
const QString HAREKET_EKSIK_KALIBI = QStringLiteral(
    "Tamamlanmadı — %1 hareket hesap bekliyor (geçici hesapta). Ekstre'de '—' satırlara hesap verip Aktarımı "
    "yeniden çalıştırın.");
const QString DENETIM_YARIM = QStringLiteral("Denetim tamamlanmadı — Fişi Yeniden Denetle");
// %1 is the warning count and %2 the audit date; GECTI_KALIBI has only the date.
const QString UYARILI_KALIBI = QStringLiteral("Denetimden geçti · %1 uyarı · %2");
const QString GECTI_KALIBI = QStringLiteral("Denetimden geçti · %1");
const QString MUTABAKAT_YOK = QStringLiteral(
    "Mutabakat kaydı yok — bu fişin mutabakat kaydı bulunamadı; mutabakatı yeniden çalıştırın.");
const QString MUTABAKAT_FARK_KALIBI = QStringLiteral(
    "Son mutabakatta açıklanamayan fark kaldı (%1 TL) — Velon'a yüklemeden önce mutabakatı inceleyin.");
const QString MUTABAKAT_TEMIZ_KALIBI = QStringLiteral("Mutabakat doğruladı · fark tamamı KMH · %1");

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// A count stored in a record: a whole number (as a number or a text); anything else is 0.
qint64 tam_sayi(const Json& j) {
    // Stays empty for a type other than number or text, and for a text that cannot be read as an
    // amount.
    std::optional<double> d;
    if (j.is_number()) d = j.get<double>();
    else if (j.is_string()) d = altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz);
    // A fraction is rejected, not rounded: 3.0 gives 3, while 2.5 differs from its floor 2 and
    // gives 0. NaN and infinity give 0 as well.
    if (!d || !std::isfinite(*d) || std::floor(*d) != *d) return 0;
    // The bounds lie within the range where a double holds whole numbers exactly (2^53, about
    // 9.007e15) and keep the cast inside qint64, where an out-of-range value would be undefined
    // behaviour.
    return qint64(std::clamp(*d, -9.0e15, 9.0e15));
}

// Counts code points, not UTF-16 units, so a character outside the basic plane, such as an emoji,
// counts as one and not two.
int karakter_sayisi(const QString& s) { return int(s.toUcs4().size()); }

QString kural_dosyasi(const QString& dizin, const QString& ad) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_KURAL)).filePath(ad);
}

// The first match in table order wins, so a kind whose mark contains another's has to stand
// earlier in CIKTI_TURLERI. The result points into that static table and stays valid for the whole
// run.
const CiktiTuru* tur_bul(const QString& dosya_adi) {
    for (const CiktiTuru& t : CIKTI_TURLERI()) {
        // This kind is recognised only with "_" after its mark; unlike the others it has no form
        // ending in the bare base, and a name without the "_" goes on to the next kinds.
        if (t.tur == ISLETME_Z_TURU) {
            if (dosya_adi.contains(t.isaret + u'_')) return &t;
            continue;
        }
        if (dosya_adi.contains(t.isaret + u'_') || dosya_adi.endsWith(t.isaret + QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return &t;
    }
    return nullptr;
}

// One file of `Fis_Raporu/` as the name tells it (steps 2 to 5 of the listing without the
// freshness).
struct Aday {
    // `hesap_kodu` is the code as written in the file name and is empty when the name has none;
    // `hesap` is the code resolved with the help of the rule file. The listing uses the first for
    // the label and the freshness, the second for records and the depot name.
    const CiktiTuru* tur = nullptr;
    QString yol, dosya, donem, hesap_kodu, kural_yolu, hesap;
};

// The period and account code in the name of a file of kind `t`.
void donem_ve_kod(const CiktiTuru& t, const QString& dosya, QString& donem, QString& kod) {
    donem.clear();
    kod.clear();
    const QString isaret = t.isaret + u'_';
    // The last occurrence is taken, so a company key that happens to contain the mark does not
    // shift the cut. "ABC_banka_aktarim_2024-01__102.01.xlsx" leaves "2024-01__102.01.xlsx" after
    // the mark.
    const qsizetype i = dosya.lastIndexOf(isaret);
    if (i < 0) return;  // the name ends with the bare base
    QString geri = dosya.mid(i + isaret.size());
    // Only the last dot is the extension; dots inside an account code such as "102.01" survive.
    const qsizetype nokta = geri.lastIndexOf(u'.');
    if (nokta >= 0) geri.truncate(nokta);
    // Only the three account-bound kinds carry a code. For the rest everything after the mark is
    // the period, even if it contains "__".
    if (t.tur != BANKA_TURU && t.tur != KMH_TURU && t.tur != POS_TURU) {
        donem = geri;
        return;
    }
    // A name without period but with an account code reads "<base>__<code>": what is left
    // begins with the second underscore.
    if (geri.startsWith(u'_')) {
        // "ABC_banka_aktarim__102.xlsx" leaves "_102" here, so the code is "102" and the period
        // stays empty. This has to be tested before the search for "__", which would not find the
        // pair since its first underscore went with the mark.
        kod = geri.mid(1);
        return;
    }
    const qsizetype ayir = geri.indexOf(QLatin1String("__"));
    if (ayir < 0) {
        donem = geri;
        return;
    }
    // "2024-01__102.01" splits at the first "__" into period "2024-01" and code "102.01".
    donem = geri.left(ayir);
    kod = geri.mid(ayir + 2);
}

// The rule or definition file of a kind other than bank and overdraft, as freshness finds it.
QString kural_turle(const QString& dizin, const QString& tur, const QString& kod) {
    if (tur == POS_TURU) return _sessiz(_pos_kural_yolu_bul, dizin, kod);
    if (tur == Z_TURU) return _sessiz(z_raporu_aktarim::kural_yolu_bul, dizin);
    if (tur == ISLETME_Z_TURU) return z_akis::isletme_z_kural_yolu(dizin);
    if (tur == SERBEST_TURU || tur == FATURA_ALIS_TURU || tur == FATURA_SATIS_TURU) return fatura_akis::dizin_kural_yolu(dizin);
    if (tur == KASA_TURU) return kural_dosyasi(dizin, HESAP_KONTROL_ADI);
    // Bank and overdraft vouchers do not come this way: adaylar looks their rule file up in a map
    // by account code.
    return {};
}

// The files the listing considers, with kind, period, codes and rule file; in folder order.
// `tamam` is cleared when `Fis_Raporu/` cannot be listed.
QList<Aday> adaylar(const QString& ad, const QString& dizin, bool* tamam = nullptr) {
    // Set at the start so that a missing folder counts as a complete, empty listing; only an
    // unreadable one clears it.
    if (tamam) *tamam = true;
    QList<Aday> l;
    const QDir rapor(QDir(dizin).filePath(fis_ortak::ALT_RAPOR));
    if (!rapor.exists()) return l;
    const QFileInfoList dosyalar = rapor.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // An unreadable folder gives the same empty list as an empty one, so readability is asked to
    // tell them apart.
    if (dosyalar.isEmpty() && !rapor.isReadable()) {
        if (tamam) *tamam = false;
        return l;
    }
    // Filled at the first bank or overdraft file and reused for the rest, so a folder without such
    // files never builds it.
    std::optional<std::map<QString, QString>> harita;  // built once, when needed
    for (const QFileInfo& fi : dosyalar) {
        const QString dosya = fi.fileName();
        const QString kucuk = dosya.toLower();
        // A CSV is accepted only as the business-ledger Z quick voucher; other kinds are listed as
        // .xlsx alone.
        const bool csv = kucuk.endsWith(QLatin1String(".csv")) && kucuk.contains(QLatin1String("_z_raporu_hizli_fis_"));
        if (!kucuk.endsWith(QLatin1String(".xlsx")) && !csv) continue;
        const CiktiTuru* t = tur_bul(dosya);
        if (!t) continue;
        // A file whose name resolves to one of the company-wide bases is left out even though its
        // mark matched a kind.
        if (const auto k = temizlik::cikti_kimligi(ad, dosya); k && temizlik::FIRMA_GENELI().contains(k->taban)) continue;
        Aday a;
        a.tur = t;
        a.yol = fi.absoluteFilePath();
        a.dosya = dosya;
        donem_ve_kod(*t, dosya, a.donem, a.hesap_kodu);
        if (t->tur == BANKA_TURU || t->tur == KMH_TURU) {
            if (!harita) harita = _kural_haritasi(dizin);
            // A code missing from the map leaves `kural_yolu` empty, and the file is listed all
            // the same.
            if (const auto it = harita->find(a.hesap_kodu); it != harita->end()) a.kural_yolu = it->second;
        } else {
            a.kural_yolu = kural_turle(dizin, t->tur, a.hesap_kodu);
        }
        a.hesap = _gercek_hesap_kodu(a.kural_yolu, a.hesap_kodu, t->tur);
        l.append(std::move(a));
    }
    return l;
}

// The POS file's bank text cut before " - ", " – " and "(" (so that no IBAN reaches a name).
QString pos_banka_adi(const QString& yol) {
    try {
        if (yol.isEmpty()) return {};
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QByteArray b = f.readAll();
        // A UTF-8 byte order mark is taken off so that the parser sees plain JSON.
        if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
        const auto j = altyapi::json_coz(b);
        if (!j || !j->is_object()) return {};
        QString s = metin(*j, "banka").trimmed();
        // The cuts are made one after the other on what the previous one left: "X Bank (TL) - 123"
        // becomes "X Bank (TL)" at " - " and then "X Bank" at "(".
        for (const QString& ayrac : {QStringLiteral(" - "), QStringLiteral(" – "), QStringLiteral("(")}) {
            const qsizetype i = s.indexOf(ayrac);
            if (i >= 0) s = s.left(i).trimmed();
        }
        return s;
    } catch (...) {
        _yutulan_hata("POS banka adı", std::current_exception());
        return {};
    }
}

// The identity of the copy from the company folder.
YayinKimligi kimlik(const QString& ad, const QString& dizin, const QString& tur, const QString& kural_yolu,
                    const QString& donem, const QString& hesap_kodu) {
    // A rule file given by the caller wins; the search below runs only without one. Since the bank
    // name read from this file becomes part of the depot name, a different rule file can mean a
    // different copy.
    QString kural = kural_yolu;
    if (kural.isEmpty()) {
        if (tur == POS_TURU) kural = _sessiz(_pos_kural_yolu_bul, dizin, hesap_kodu);
        else if (tur == Z_TURU) kural = _sessiz(z_raporu_aktarim::kural_yolu_bul, dizin);
        else if (tur == SERBEST_TURU || tur == FATURA_ALIS_TURU || tur == FATURA_SATIS_TURU)
            kural = kural_dosyasi(dizin, FATURA_KURAL_ADI);
        else if (tur == KASA_TURU) kural = kural_dosyasi(dizin, HESAP_KONTROL_ADI);
        else {
            // Without a rule path, the first rule file of the company folder stands in.
            const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
            if (!yollar.isEmpty()) kural = yollar.first();
        }
    }
    YayinKimligi k;
    if (tur == Z_TURU || tur == SERBEST_TURU || tur == KASA_TURU || tur == FATURA_ALIS_TURU || tur == FATURA_SATIS_TURU) {
        // company-wide kinds carry no bank
    } else if (tur == POS_TURU) {
        k.banka_adi = pos_banka_adi(kural);
    } else if (!kural.isEmpty()) {
        if (const auto h = _banka_hesabi_oku(kural, false)) k.banka_adi = h->banka_adi();
    }
    const auto taban = _TABANLAR().find(tur);
    // A kind missing from _TABANLAR gets the base "aktarim". ISLETME_Z_TURU is such a kind, so
    // adding it to that table would change the name of its depot copy.
    const QString base = taban == _TABANLAR().end() ? VARSAYILAN_TABAN : taban->second;
    k.grup = sablon_deposu::grup_kodu(tur);
    k.ad = sablon_deposu::sablon_adi(ad, k.banka_adi, base, donem, hesap_kodu);
    // The business-ledger Z quick voucher stays a CSV in the depot too.
    if (tur == ISLETME_Z_TURU && k.ad.endsWith(QLatin1String(".xlsx")))
        k.ad = k.ad.left(k.ad.size() - 5) + QStringLiteral(".csv");
    return k;
}

// The Z counts of a Z voucher: the reports memorised for its period.
void z_sayilari(const QString& ad, Cikti& c) {
    try {
        const QList<Json> raporlar = _z_donem_raporlari(z_akis::gecmis_listesi(ad), c.donem);
        c.rapor_sayisi = int(raporlar.size());
        // The first report of the period is the one that counts, here and in _z_hafizada_mi, so
        // the order of the history list matters.
        c.rapor_zamani = raporlar.isEmpty() ? QString() : metin(raporlar.first(), "zaman");
        c.rapor_hafizada = _z_hafizada_mi(c.zaman, raporlar);
    } catch (...) {
        _yutulan_hata("Z geçmişi", std::current_exception());
        // Some of the fields may already be set when the exception comes, so the three are reset
        // together.
        c.rapor_sayisi = 0;
        c.rapor_zamani.clear();
        c.rapor_hafizada = false;
    }
}

// The upload status of a bank voucher from the upload ledger.
void velon_durumu(const QString& dizin, Cikti& c) {
    // Runs after `hesap` and `yol` are filled, because the ledger is read by account and matched
    // by file name. Without a match the `velon` fields keep their initial values.
    if (c.tur != BANKA_TURU || c.hesap.isEmpty()) return;
    const QString dosya = QFileInfo(c.yol).fileName();
    for (const Json& r : islem_defteri::kayitlar(dizin, c.hesap)) {
        if (metin(r, "dosya") != dosya) continue;
        const QString d = metin(r, "velon");
        // A ledger entry with no status yet counts as waiting. The first entry with this file name
        // decides, and later ones are not looked at.
        c.velon = d.isEmpty() ? islem_defteri::BEKLIYOR : d;
        c.velon_anahtar = metin(r, "anahtar");
        c.velon_tarih = metin(r, "velon_tarih");
        return;
    }
}

} // namespace

const QList<CiktiTuru>& CIKTI_TURLERI() {
    // Order matters: "_z_raporu_hizli_fis_" also contains "_z_raporu_", so the quick voucher must
    // stand before the plain Z report or tur_bul would take it for one. An empty fourth field
    // means the label never shows an account code.
    static const QList<CiktiTuru> l = {
        {BANKA_TURU, QStringLiteral("_banka_aktarim"), QStringLiteral("Banka Aktarım Şablonu"),
         QStringLiteral("Banka Aktarım Şablonu · %1"), gecmis::BANKA},
        {KMH_TURU, QStringLiteral("_kmh_aktarim"), QStringLiteral("KMH Kullanım Fişi"),
         QStringLiteral("KMH Kullanım Fişi · %1"), QString()},
        {POS_TURU, QStringLiteral("_pos_masrafi"), QStringLiteral("POS Masrafı Şablonu"),
         QStringLiteral("POS Masrafı Şablonu · %1"), gecmis::POS},
        {SERBEST_TURU, QStringLiteral("_serbest_fis"), QStringLiteral("Serbest Fiş"), QString(),
         gecmis::SERBEST},
        {KASA_TURU, QStringLiteral("_kasa_duzeltme"), QStringLiteral("Kasa Düzeltme Fişi"), QString(),
         gecmis::KASA},
        {FATURA_ALIS_TURU, QStringLiteral("_fatura_alis"), QStringLiteral("Alış Faturaları Fişi"), QString(),
         gecmis::FATURA_ALIS},
        {FATURA_SATIS_TURU, QStringLiteral("_fatura_satis"), QStringLiteral("Satış Faturaları Fişi"), QString(),
         gecmis::FATURA_SATIS},
        // No last-run entry is written for this file; the bank label under an empty code finds none.
        {ISLETME_Z_TURU, QStringLiteral("_z_raporu_hizli_fis"), QStringLiteral("Z Raporu · Velon Hızlı Fiş (CSV)"),
         QString(), gecmis::BANKA},
        {Z_TURU, QStringLiteral("_z_raporu"), QStringLiteral("Z Raporu Hasılat Fişi"), QString(),
         gecmis::Z},
    };
    return l;
}

const std::map<QString, QString>& _TABANLAR() {
    // Each base is the mark of the same kind in CIKTI_TURLERI without its leading underscore; the
    // two tables have to change together.
    static const std::map<QString, QString> m = {
        {BANKA_TURU, QStringLiteral("banka_aktarim")},   {KMH_TURU, QStringLiteral("kmh_aktarim")},
        {POS_TURU, QStringLiteral("pos_masrafi")},       {SERBEST_TURU, QStringLiteral("serbest_fis")},
        {KASA_TURU, QStringLiteral("kasa_duzeltme")},    {FATURA_ALIS_TURU, QStringLiteral("fatura_alis")},
        {FATURA_SATIS_TURU, QStringLiteral("fatura_satis")}, {Z_TURU, QStringLiteral("z_raporu")},
    };
    return m;
}

Json Cikti::sozluk() const {
    // This object is what firma_banka.cpp hands to the history store when it archives an output,
    // so a renamed key changes what the store receives.
    Json j = Json::object();
    j["tur"] = ss(tur);
    j["grup"] = ss(grup);
    j["program"] = ss(program);
    j["ozet"] = ss(ozet);
    j["rapor_sayisi"] = rapor_sayisi;
    j["rapor_zamani"] = ss(rapor_zamani);
    j["rapor_hafizada"] = rapor_hafizada;
    j["etiket"] = ss(etiket);
    j["donem"] = ss(donem);
    j["yol"] = ss(yol);
    j["zaman"] = zaman;
    j["hesap_kodu"] = ss(hesap_kodu);
    j["hesap"] = ss(hesap);
    j["kural_yolu"] = ss(kural_yolu);
    j["banka_adi"] = ss(banka_adi);
    j["yayin_adi"] = ss(yayin_adi);
    j["yayin_yolu"] = ss(yayin_yolu);
    j["surum_sayisi"] = surum_sayisi;
    Json sebepler = Json::array();
    for (const QString& s : tazelik.sebepler) sebepler.push_back(ss(s));
    j["tazelik"] = {{"durum", ss(tazelik.durum)}, {"sebepler", sebepler}, {"metin", ss(tazelik.metin)}};
    // A record that is not an object goes out as an empty object, so a reader can count on the
    // type.
    j["denetim"] = denetim.is_object() ? denetim : Json::object();
    j["durum"] = ss(durum);
    j["aciklama"] = ss(aciklama);
    j["velon"] = ss(velon);
    j["velon_anahtar"] = ss(velon_anahtar);
    j["velon_tarih"] = ss(velon_tarih);
    return j;
}

std::pair<QString, QString> _denetim_rozeti(const Tazelik& tazelik, const Json& kayit) {
    // A voucher older than its inputs is stale whatever a run left: a run killed before it
    // replaced the voucher leaves the old one, and what is true of it is its freshness.
    if (tazelik.bayat()) return {BAYAT, tazelik.metin};
    // A run may have replaced the voucher and no audit has read it since (killed, power cut).
    if (gecmis::denetim_bekliyor_mu(kayit)) return {TAZELIK_BILINMIYOR, DENETIM_YARIM};
    if (!kayit.is_object() || kayit.empty()) return {TAZELIK_BILINMIYOR, KAYIT_YOK};
    const qint64 hata = tam_sayi(fis_ortak::json_al(kayit, "hata"));
    // Anything but zero is an error, so a negative count also blocks the voucher, while the
    // pending and warning counts below matter only above zero.
    if (hata != 0) return {HATALI, HATA_KALIBI.arg(hata)};
    const qint64 bekleyen = tam_sayi(fis_ortak::json_al(kayit, "bekleyen"));
    // Pending items outrank warnings: with 0 errors, 3 pending and 2 warnings the badge is EKSIK
    // with the count 3, and the warnings are not mentioned.
    if (bekleyen > 0) {
        const QString modul = metin(kayit, "modul");
        // The module recorded with the audit chooses the sentence: invoices left out of the
        // voucher, or bank movements waiting for an account.
        const bool fatura = modul.contains(gecmis::FATURA_ALIS) || modul.contains(gecmis::FATURA_SATIS);
        return {EKSIK, (fatura ? FATURA_EKSIK_KALIBI : HAREKET_EKSIK_KALIBI).arg(bekleyen)};
    }
    const qint64 uyari = tam_sayi(fis_ortak::json_al(kayit, "uyari"));
    const QString tarih = metin(kayit, "tarih");
    // Warnings leave the voucher TAZE and show only in the text. Passing both values to one arg()
    // call fills them in a single pass, so a "%" in the date cannot be taken for a placeholder.
    if (uyari > 0) return {TAZE, UYARILI_KALIBI.arg(QString::number(uyari), tarih)};
    return {TAZE, GECTI_KALIBI.arg(tarih)};
}

std::pair<QString, QString> _kmh_rozeti(const Tazelik& tazelik, const Json& kayit) {
    if (tazelik.bayat()) return {BAYAT, tazelik.metin};
    if (!kayit.is_object() || kayit.empty()) return {TAZELIK_BILINMIYOR, MUTABAKAT_YOK};
    const Json& temiz = fis_ortak::json_al(kayit, "temiz");
    // Only a real JSON true counts as reconciled; a text or a missing value goes on to the
    // difference.
    if (temiz.is_boolean() && temiz.get<bool>()) return {TAZE, MUTABAKAT_TEMIZ_KALIBI.arg(metin(kayit, "tarih"))};
    // An unreadable difference is shown as 0, yet the badge stays HATALI because the record was
    // not marked as reconciled.
    const double fark = altyapi::tutar_oku(fis_ortak::json_al(kayit, "aciklanamayan"), altyapi::TutarYazimi::Duz).value_or(0.0);
    return {HATALI, MUTABAKAT_FARK_KALIBI.arg(altyapi::para(fark))};
}

QList<Json> _z_donem_raporlari(const QList<Json>& gecmis, const QString& donem) {
    // The order of `gecmis` is kept, since callers read the first report as the deciding one.
    QList<Json> l;
    for (const Json& r : gecmis)
        if (r.is_object() && metin(r, "donem") == donem) l.append(r);
    return l;
}

bool _z_hafizada_mi(double dosya_zamani, const QList<Json>& raporlar) {
    if (raporlar.isEmpty()) return false;
    // The stored time has no seconds, while the file time does. A report noted at 10:05 is read as
    // 10:05:00, so a file written at 10:05:40 passes only if _ZAMAN_PAYI is at least 40 seconds. A
    // time that cannot be parsed gives false.
    const QDateTime t = QDateTime::fromString(metin(raporlar.first(), "zaman"), QStringLiteral("yyyy-MM-dd HH:mm"));
    return t.isValid() && dosya_zamani <= double(t.toSecsSinceEpoch() + _ZAMAN_PAYI);
}

QString _kart_ozeti(const Json& kayit, const QString& donem) {
    if (!kayit.is_object() || kayit.empty() || gecmis::denetim_bekliyor_mu(kayit)) return {};
    // The record describes a run, not a file. If it was for period "2024-02", an older voucher of
    // the same account for "2024-01" gets no summary instead of a wrong one.
    if (metin(kayit, "donem") != donem) return {};
    const QString ozet = metin(kayit, "ozet");
    // A summary over the limit is dropped whole, not shortened.
    return karakter_sayisi(ozet) <= _OZET_SINIRI ? ozet : QString();
}

QList<Cikti> ciktilar(const QString& ad) {
    const QString dizin = firma_dizini(ad);
    QList<Cikti> l;
    std::optional<Json> mutabakat;  // read once, when an overdraft voucher is listed
    // Listing is not a pure read: it also brings the depot copies up to date through kopyala. The
    // try stands inside the loop, so a file that fails is left out and the others are still
    // listed.
    for (const Aday& a : adaylar(ad, dizin)) {
        try {
            const CiktiTuru& t = *a.tur;
            Cikti c;
            c.tur = t.tur;
            c.grup = sablon_deposu::grup_kodu(t.tur);
            c.yol = a.yol;
            c.donem = a.donem;
            c.hesap_kodu = a.hesap_kodu;
            c.hesap = a.hesap;
            c.kural_yolu = a.kural_yolu;
            c.etiket = (!a.hesap_kodu.isEmpty() && !t.ek_etiket.isEmpty()) ? t.ek_etiket.arg(a.hesap_kodu) : t.etiket;
            c.zaman = _mtime(a.yol);
            // Worked out before the badges, which test for staleness first.
            c.tazelik = cikti_tazeligi(ad, a.yol, a.kural_yolu, a.hesap_kodu);

            if (t.tur == KMH_TURU) {
                if (!mutabakat) mutabakat = gecmis::mutabakat_oku(dizin);
                // One reconciliation record is read for the company folder, so it is used only
                // when its account is this voucher's; the overdraft vouchers of other accounts
                // show MUTABAKAT_YOK.
                if (mutabakat->is_object() && !mutabakat->empty() && metin(*mutabakat, "hesap") == c.hesap)
                    c.denetim = *mutabakat;
                std::tie(c.durum, c.aciklama) = _kmh_rozeti(c.tazelik, c.denetim);
            } else {
                // The last argument is true when the file name carries no account code.
                c.denetim = gecmis::hesap_oku(dizin, c.hesap, t.modul, a.hesap_kodu.isEmpty());
                if (!c.denetim.is_object()) c.denetim = Json::object();
                std::tie(c.durum, c.aciklama) = _denetim_rozeti(c.tazelik, c.denetim);
            }

            // Takes the resolved `hesap`, not the code from the name; gecerli_yayin_adlari does
            // the same, so both arrive at the same depot name.
            const YayinKimligi k = kimlik(ad, dizin, t.tur, a.kural_yolu, a.donem, a.hesap);
            c.banka_adi = k.banka_adi;
            c.yayin_adi = k.ad;
            // A copy missing from the depot, or older than its working file, is made again.
            c.yayin_yolu = sablon_deposu::kopyala(dizin, a.yol, k.grup, k.ad);
            c.surum_sayisi = int(sablon_deposu::surumler(dizin, k.grup, k.ad).size());

            if (t.tur == Z_TURU) z_sayilari(ad, c);
            velon_durumu(dizin, c);
            c.ozet = _kart_ozeti(c.denetim, c.donem);

            if (!QFileInfo::exists(a.yol)) continue;  // vanished meanwhile
            l.append(std::move(c));
        } catch (...) {
            _yutulan_hata("çıktı listesi", std::current_exception());
        }
    }
    // Newest first is a promise to callers: HesapIsi::donem takes the first active output as the
    // newest. Equal times are ordered by kind, and files equal in both keep their folder order, by
    // name, because the sort is stable.
    std::stable_sort(l.begin(), l.end(), [](const Cikti& x, const Cikti& y) {
        if (x.zaman != y.zaman) return x.zaman > y.zaman;
        return x.tur < y.tur;
    });
    return l;
}

YayinKimligi yayin_kimligi(const QString& ad, const QString& tur, const QString& kural_yolu, const QString& donem,
                           const QString& hesap_kodu) {
    // Shares kimlik with the listing, so a caller outside it gets the name the listing would give
    // for the same inputs.
    return kimlik(ad, firma_dizini(ad), tur, kural_yolu, donem, hesap_kodu);
}

QSet<QString> gecerli_yayin_adlari(const QString& ad) {
    const QString dizin = firma_dizini(ad);
    QSet<QString> s;
    bool tamam = true;
    // Uses the candidates directly instead of ciktilar, so no freshness is worked out and no depot
    // copy is made while names are collected.
    const QList<Aday> l = adaylar(ad, dizin, &tamam);
    // An unreadable folder gives the same empty set as one without outputs. A caller that deletes
    // by this set has to check the folder itself, as hesap_artiklarini_sil does.
    if (!tamam) return s;
    for (const Aday& a : l) {
        try {
            s.insert(kimlik(ad, dizin, a.tur->tur, a.kural_yolu, a.donem, a.hesap).ad);
        } catch (...) {
            _yutulan_hata("depo adları", std::current_exception());
        }
    }
    return s;
}

Json son_mutabakat(const QString& ad) {
    const Json j = gecmis::mutabakat_oku(firma_dizini(ad));
    // A missing or malformed record comes back as an empty object, so callers can look up keys
    // without testing the type.
    return j.is_object() ? j : Json::object();
}

int dosya_sayisi(const QString& klasor) {
    // An empty path, a missing folder and a path to a file all count as 0.
    if (klasor.isEmpty() || !QFileInfo(klasor).isDir()) return 0;
    int n = 0;
    // Files in subfolders are counted, the folders themselves are not. Links to folders are not
    // followed, which Qt does only with FollowSymlinks.
    QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace cekirdek::firma
