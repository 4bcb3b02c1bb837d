// Bank account and POS rule files of a company, the period settings of an account and the
// summary of its loaded statement.
#include "Cekirdek/firma/firma.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

namespace cekirdek::firma {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using fis_ortak::json_metin;

namespace {

// ---- Fixed texts of the files ----
const char* const BANKA_ACIKLAMA =
    "Bu dosya arayüzdeki 'Banka Ekle' ile açıldı. Genel kurallar Kurallar/banka_aktarim_genel_kurallar.json "
    "içindedir; buradaki alanlar onları EZER. Yalnız firmaya/bankaya özel olanlar burada durur.";
const char* const BANKA_HESABI_ACIKLAMA = "Her fişin karşı bacağı. Tutar eksi ise ALACAK, artı ise BORÇ.";
const char* const VARSAYILAN_ACIKLAMA =
    "Hiçbir kurala uymayan hareketler buraya düşer; denetim raporu bunları tek tek listeler.";
const char* const CARI_KURAL_AD = "Karşı taraf hesap planında kayıtlı bir cari ise";
const char* const CARI_KURAL_TIP = "hesap_plani_cari";
const char* const CARI_KURAL_ACIKLAMA =
    "Açıklamada hesap planındaki bir cari hesabın ayırt edici kelimeleri geçiyorsa o hesaba işlenir.";

const char* const POS_ACIKLAMA =
    "Bu dosya arayüzdeki 'Banka Düzenle -> Bu hesapta POS geliri var' kutusuyla yazıldı. Genel kurallar "
    "Kurallar/pos_masrafi_genel_kurallar.json içindedir; buradaki alanlar onları EZER.";
const char* const POS_UYARI =
    "KOMİSYON DESENİ HER BANKADA FARKLIDIR ve bu desen BU hesabın ekstresinden çıkarıldı. Banka ekstre biçimini "
    "değiştirirse desen yeniden çıkarılmalı — başka bankanın ekstresinde hiçbir şey yakalamaz ve fiş sessizce boş "
    "çıkar.";
const char* const ANAHTAR_NOTU =
    "Karşılaştırma N() ile yapılır (Türkçe-güvenli büyük harf). Anahtar DAR tutulur: 'AKPOS' tek başına "
    "yazılsaydı ileride çıkacak 'AKPOS IADE' gibi ters kayıtlar da yakalanır ve gider yanlış yönde yazılırdı.";
const char* const KESIF_ACIKLAMA =
    "Tanım yazılırken ekstreden ÖLÇÜLEN değerler. Üretim sonrası karşılaştırma içindir; motor bunları OKUMAZ.";

const QString BANKA_EK_ONEKI = QStringLiteral("banka_aktarim_kurallari_");
const QString VARSAYILAN_BELGE_TURU = QStringLiteral("MF");
const QString TRY = QStringLiteral("TRY");

// ---- Sentences ----
QString banka_adi_bos() { return QStringLiteral("Banka adı boş olamaz."); }
QString kod_bos() { return QStringLiteral("Muhasebe kodu boş olamaz (ör. 102.01.001)."); }
QString kural_yok(const QString& yol) {
    return QStringLiteral("Kural dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(yol));
}

// ---- Small helpers ----
QString metin_(const Json& j, const char* anahtar) { return json_metin(json_al(j, anahtar)); }

// The IBAN as stored: every run of white space one blank, upper case.
QString iban_duzelt(const QString& iban) { return iban.simplified().toUpper(); }

// "<bank> - <IBAN>" when an IBAN is given, else the bank name.
QString banka_metni(const QString& banka_adi, const QString& iban) {
    return iban.isEmpty() ? banka_adi : QStringLiteral("%1 - %2").arg(banka_adi, iban);
}

QString belge_turu_duzelt(const QString& belge_turu) {
    const QString b = belge_turu.trimmed().toUpper();
    return b.isEmpty() ? VARSAYILAN_BELGE_TURU : b;
}

// The rule file as an object; the reader's error for a file that cannot be read or parsed, a
// shape error for one that is no object.
Json nesne_oku(const QString& yol) {
    if (QFileInfo(yol).exists() && !altyapi::duz_dosya_mi(yol))
        fis_ortak::bicim_hatasi(yol, QStringLiteral("düz bir dosya değil"));
    Json j = fis_ortak::json_oku(yol);
    if (!j.is_object()) fis_ortak::bicim_hatasi(yol, fis_ortak::BICIM_NESNE_OLMALI);
    return j;
}

// The rule file as an object, or none on any failure (readers never raise).
std::optional<Json> sessiz_oku(const QString& yol) {
    if (yol.isEmpty() || !altyapi::duz_dosya_mi(yol)) return std::nullopt;
    try {
        Json j = fis_ortak::json_oku(yol);
        if (j.is_object()) return j;
    } catch (...) {
        _yutulan_hata("kural dosyası", std::current_exception());
    }
    return std::nullopt;
}

// The object under `anahtar`, created when missing or null. Any other value is a shape error:
// a writer never replaces what it cannot read.
Json& alt_nesne(Json& j, const char* anahtar, const QString& yol) {
    auto it = j.find(anahtar);
    if (it == j.end() || it->is_null()) {
        j[anahtar] = Json::object();
        return j[anahtar];
    }
    if (!it->is_object())
        fis_ortak::bicim_hatasi(yol, QStringLiteral("\"%1\" bir nesne ({ … }) olmalı").arg(QLatin1String(anahtar)));
    return *it;
}

bool ayni_dosya(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool yer_dolu(const QString& yol) {
    const QFileInfo fi(yol);
    return fi.exists() || fi.isSymLink();
}

// `Firma_Ozel_Kurallar/<onek><ek>[_N].json`: the first name free there and in the company
// folder itself (where older companies keep their rule files).
QString bos_ad(const QString& dizin, const QString& onek, const QString& ek) {
    const QDir ozel(QDir(dizin).filePath(fis_ortak::ALT_KURAL));
    const QDir kok(dizin);
    for (int n = 1;; ++n) {
        const QString ad = onek + ek + (n > 1 ? u'_' + QString::number(n) : QString()) + QStringLiteral(".json");
        if (!yer_dolu(ozel.filePath(ad)) && !yer_dolu(kok.filePath(ad))) return ozel.filePath(ad);
    }
}

// An existing regular file that does not read as a JSON object.
bool okunamaz_mi(const QString& yol) {
    if (!altyapi::duz_dosya_mi(yol)) return false;
    try {
        return !fis_ortak::json_oku(yol).is_object();
    } catch (...) {
        return true;
    }
}

// The account's own file among `<onek><ek>[_N].json` when it no longer reads: a file of those
// names, up to the first name free, that does not read (an account is found by the code its
// file holds, so a damaged file belongs to nobody). One whose text still names the code comes
// first. Empty when there is none.
QString okunamayan_kendi_dosyasi(const QString& dizin, const QString& onek, const QString& ek, const QString& kod) {
    const QDir ozel(QDir(dizin).filePath(fis_ortak::ALT_KURAL));
    const QDir kok(dizin);
    QStringList okunamayanlar;
    for (int n = 1;; ++n) {
        const QString ad = onek + ek + (n > 1 ? u'_' + QString::number(n) : QString()) + QStringLiteral(".json");
        const QString y_ozel = ozel.filePath(ad), y_kok = kok.filePath(ad);
        for (const QString& y : {y_ozel, y_kok})
            if (okunamaz_mi(y)) okunamayanlar << y;
        if (!yer_dolu(y_ozel) && !yer_dolu(y_kok)) break;
    }
    const QByteArray adi = '"' + kod.toUtf8() + '"';
    for (const QString& y : okunamayanlar) {
        QFile f(y);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(adi)) return y;
    }
    return okunamayanlar.isEmpty() ? QString() : okunamayanlar.first();
}

// A rule file of the company other than `haric` whose account has the code `kod`.
bool kod_kayitli(const QString& dizin, const QString& kod, const QString& haric = {}) {
    const QStringList yollar = _kural_yollari_bul(dizin);
    for (qsizetype i = 0; i < yollar.size(); ++i) {
        if (!haric.isEmpty() && ayni_dosya(yollar[i], haric)) continue;
        const auto h = _banka_hesabi_oku(yollar[i], i == 0);
        if (h && h->kod.trimmed() == kod) return true;
    }
    return false;
}

void klasor_olustur(const QString& klasor) {
    if (altyapi::klasor_olustur(klasor).isEmpty()) return;
    throw std::filesystem::filesystem_error(
        "klasör oluşturulamadı", std::filesystem::path(QFileInfo(klasor).absoluteFilePath().toStdU16String()),
        std::make_error_code(std::errc::io_error));
}

// The company folder of a rule file: the parent of `Firma_Ozel_Kurallar/`, or the folder the
// file lies in (older companies keep rule files in the company folder itself).
QString kural_dosyasinin_firmasi(const QString& kural_yolu) {
    QDir d = QFileInfo(kural_yolu).absoluteDir();
    if (d.dirName() == fis_ortak::ALT_KURAL) d.cdUp();
    return d.absolutePath();
}

int tam_sayi(const Json& j, int varsayilan) {
    if (j.is_number_integer()) return int(j.get<qint64>());
    if (const auto t = altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz)) return int(*t);
    return varsayilan;
}

double ondalik(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(0.0); }

Json metin_listesi(const Json& j) {
    Json l = Json::array();
    if (j.is_array()) {
        for (const Json& e : j) l.push_back(ss(json_metin(e)));
    } else if (j.is_string() && !j.get<std::string>().empty()) {
        l.push_back(j);
    }
    return l;
}

// ---- Summary cache ----
using OzetAnahtari = std::tuple<QString, qint64, qint64>;  // path, modification (ns), size
struct OzetOnbellegi_ {
    std::mutex m;
    std::map<OzetAnahtari, EkstreOzeti> kayitlar;
};
// Summaries of readable statements by file version. Entries stay while the program runs: a
// replaced statement has a new modification time and so a new key.
OzetOnbellegi_& _EKSTRE_AY_ONBELLEK() {
    static OzetOnbellegi_* o = new OzetOnbellegi_;
    return *o;
}

// Drops the caches of the company a rule file belongs to (of every company when the file
// lies outside the companies folder).
void kural_sonrasi_dus(const QString& kural_yolu) {
    const QDir firma(kural_dosyasinin_firmasi(kural_yolu));
    QDir ust = firma;
    const bool firmada = ust.cdUp() && ayni_dosya(ust.absolutePath(), FIRMALAR_DIZINI());
    onbellekleri_dus(firmada ? firma.dirName() : QString());
}

bool iso_gun_mu(const QString& s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < u'0' || s[i] > u'9') return false;
    return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

// ---- Bank account and POS rule files -------------------------------------------------------------

bool _hesap_kodu_ad_olur_mu(const QString& kod) {
    return altyapi::guvenli_ad_mi(kod) && kod.toUcs4().size() <= AZAMI_HESAP_KODU_UZUNLUGU;
}

QString gecersiz_hesap_kodu_cumlesi(const QString& kod) {
    const QList<uint> harfler = kod.toUcs4();
    constexpr int GOSTERILEN = 40;
    const QString gosterilen = harfler.size() <= AZAMI_HESAP_KODU_UZUNLUGU
                                   ? kod
                                   : QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()),
                                                       GOSTERILEN) +
                                         QStringLiteral("… (%1 karakter)").arg(harfler.size());
    return fis_ortak::guvensiz_hesap_kodu_cumlesi(gosterilen);
}

QString _dosya_eki(const QString& banka_adi) {
    QString s = fis_ortak::N(banka_adi).toLower();
    for (QChar& c : s)
        if (!c.isLetterOrNumber() && !c.isSpace()) c = u' ';
    const QStringList kelimeler = s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return kelimeler.isEmpty() ? QStringLiteral("banka") : kelimeler.join(u'_');
}

QString banka_ekle(const QString& ad, const QString& banka_adi, const QString& hesap_kodu, const QString& hesap_adi,
                   const QString& varsayilan_kod, const QString& varsayilan_ad, const QString& iban,
                   const QString& belge_turu, const QString& fis_eki, const QString& para_birimi) {
    const QString dizin = firma_dizini(ad);
    // 1. Normalise.
    const QString banka = banka_adi.trimmed();
    const QString kod = hesap_kodu.trimmed();
    const QString ib = iban_duzelt(iban);
    const QString belge = belge_turu_duzelt(belge_turu);
    QString para = para_birimi.trimmed().toUpper();
    if (para.isEmpty()) para = TRY;
    const QString ek = fis_eki.trimmed();

    // 2-3. Refusals, in order; nothing is written before all of them passed.
    if (banka.isEmpty()) throw DegerHatasi(banka_adi_bos());
    if (kod.isEmpty()) throw DegerHatasi(kod_bos());
    if (!_hesap_kodu_ad_olur_mu(kod)) throw DegerHatasi(gecersiz_hesap_kodu_cumlesi(kod));
    if (!QFileInfo(dizin).isDir())
        throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin)));
    const CalismaKilidi kilit(dizin);
    try {
        (void)fis_ortak::hesap_plani_bul(dizin);
    } catch (const altyapi::MotorDurdu&) {
        throw DegerHatasi(PLAN_YOK_MESAJI);
    }
    if (kod_kayitli(dizin, kod)) throw DegerHatasi(QStringLiteral("%1 kodlu banka hesabı zaten kayıtlı.").arg(kod));
    klasor_olustur(QDir(dizin).filePath(fis_ortak::ALT_KURAL));

    // 4. The main file for the first account, else the first free extra name.
    const QString yol = _kural_yollari_bul(dizin).isEmpty()
                            ? QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + fis_ortak::OZEL_KURAL_ADI)
                            : bos_ad(dizin, BANKA_EK_ONEKI, _dosya_eki(banka));

    // 5. The new file, keys in their order.
    const QString hesap_ad = hesap_adi.trimmed().isEmpty() ? banka : hesap_adi.trimmed();
    const QString v_ad = varsayilan_ad.trimmed().isEmpty() ? BEKLEYEN_HESAP_ADI : varsayilan_ad.trimmed();
    Json ayarlar = Json::object();
    ayarlar["belge_turu"] = ss(belge);
    if (!ek.isEmpty()) ayarlar["fis_eki"] = ss(ek);
    if (para != TRY) ayarlar["para_birimi"] = ss(para);

    Json k = Json::object();
    k["_"] = BANKA_ACIKLAMA;
    k["firma"] = ss(ad);
    k["banka"] = ss(banka_metni(banka, ib));
    k["banka_hesabi"] = Json{{"kod", ss(kod)}, {"ad", ss(hesap_ad)}, {"aciklama", BANKA_HESABI_ACIKLAMA}};
    k["varsayilan_hesap"] =
        Json{{"kod", ss(varsayilan_kod.trimmed())}, {"ad", ss(v_ad)}, {"aciklama", VARSAYILAN_ACIKLAMA}};
    k["ayarlar"] = std::move(ayarlar);
    k["kurallar"] = Json::array({Json{{"sira", 1},
                                      {"ad", CARI_KURAL_AD},
                                      {"tip", CARI_KURAL_TIP},
                                      {"hesap", nullptr},
                                      {"aciklama", CARI_KURAL_ACIKLAMA}}});
    k["hesap_plani_disi_kodlar"] = Json::array();
    kural_duzen::_yaz(yol, k);
    onbellekleri_dus(ad);
    return yol;
}

std::optional<PosDetay> pos_detay(const QString& yol) {
    const auto j = sessiz_oku(yol);
    if (!j) return std::nullopt;
    const Json& hesaplar = json_al(*j, "hesaplar");
    const Json& gider = json_al(hesaplar, "gider");
    const Json& pos = json_al(hesaplar, "pos_girisleri");
    const Json& desen = json_al(*j, "komisyon_deseni");
    PosDetay d;
    d.gider_kod = metin_(gider, "kod");
    d.gider_ad = metin_(gider, "ad");
    d.pos_kod = metin_(pos, "kod");
    d.pos_ad = metin_(pos, "ad");
    d.belge_turu = metin_(json_al(*j, "ayarlar"), "belge_turu");
    const Json& anahtarlar = json_al(json_al(*j, "pos_satiri"), "anahtarlar");
    if (anahtarlar.is_array())
        for (const Json& a : anahtarlar) d.anahtarlar << json_metin(a);
    d.regex = metin_(desen, "regex");
    d.ondalik_ayraci = metin_(desen, "ondalik_ayraci");
    d.ondalik_notu = metin_(desen, "ondalik_ayraci_notu");
    const Json& kesif = json_al(*j, "kesif");
    d.kesif = kesif.is_object() ? kesif : Json::object();
    return d;
}

BankaDetay banka_detay(const QString& kural_yolu) {
    const Json j = nesne_oku(kural_yolu);
    const Json& bh = json_al(j, "banka_hesabi");
    const Json& vh = json_al(j, "varsayilan_hesap");
    const Json& ayarlar = json_al(j, "ayarlar");
    BankaDetay d;
    BankaHesabi h;
    h.banka = metin_(j, "banka");
    h.ad = metin_(bh, "ad");
    d.banka_adi = h.banka.isEmpty() ? QString() : h.banka_adi();
    d.iban = h.iban();
    d.kod = metin_(bh, "kod");
    d.ad = h.ad;
    d.varsayilan_kod = metin_(vh, "kod");
    d.varsayilan_ad = metin_(vh, "ad");
    d.belge_turu = metin_(ayarlar, "belge_turu");
    d.fis_eki = metin_(ayarlar, "fis_eki");
    d.para_birimi = _para_birimi_oku(j);
    d.para_birimi_kayitli = !metin_(ayarlar, "para_birimi").trimmed().isEmpty();
    const Json& kurallar = json_al(j, "kurallar");
    d.kural_sayisi = kurallar.is_array() ? int(kurallar.size()) : 0;
    if (!d.kod.trimmed().isEmpty()) {
        const QString pos = _sessiz(_pos_kural_yolu_bul, kural_dosyasinin_firmasi(kural_yolu), d.kod.trimmed());
        if (!pos.isEmpty()) d.pos = pos_detay(pos);
    }
    return d;
}

void banka_guncelle(const QString& ad, const QString& kural_yolu, const QString& banka_adi, const QString& hesap_kodu,
                    const QString& hesap_adi, const QString& varsayilan_kod, const QString& varsayilan_ad,
                    const QString& iban, const QString& belge_turu, const QString& fis_eki,
                    const std::optional<QString>& para_birimi) {
    const QString dizin = firma_dizini(ad);
    // 1. Normalise.
    const QString banka = banka_adi.trimmed();
    const QString kod = hesap_kodu.trimmed();
    const QString ib = iban_duzelt(iban);
    const QString belge = belge_turu_duzelt(belge_turu);
    const QString ek = fis_eki.trimmed();
    std::optional<QString> para;
    if (para_birimi) para = para_birimi->trimmed().toUpper();

    // 2. Refusals.
    if (banka.isEmpty()) throw DegerHatasi(banka_adi_bos());
    if (kod.isEmpty()) throw DegerHatasi(kod_bos());
    if (!_hesap_kodu_ad_olur_mu(kod)) throw DegerHatasi(gecersiz_hesap_kodu_cumlesi(kod));
    if (!altyapi::duz_dosya_mi(kural_yolu)) throw DegerHatasi(kural_yok(kural_yolu));
    const CalismaKilidi kilit(dizin);
    if (kod_kayitli(dizin, kod, kural_yolu))
        throw DegerHatasi(QStringLiteral("%1 kodlu başka bir banka hesabı zaten kayıtlı.").arg(kod));

    // 3. The identity fields; everything else stays as read.
    const DepoKilidi kural_kilidi(kural_yolu);
    Json j = nesne_oku(kural_yolu);
    const QString eski_kod = metin_(json_al(j, "banka_hesabi"), "kod").trimmed();
    const QString metin = banka_metni(banka, ib);
    // One object at a time: adding a key to an ordered object moves its other members.
    j["banka"] = ss(metin);
    {
        Json& bh = alt_nesne(j, "banka_hesabi", kural_yolu);
        bh["kod"] = ss(kod);
        bh["ad"] = ss(hesap_adi.trimmed().isEmpty() ? banka : hesap_adi.trimmed());
    }
    {
        Json& vh = alt_nesne(j, "varsayilan_hesap", kural_yolu);
        vh["kod"] = ss(varsayilan_kod.trimmed());
        vh["ad"] = ss(varsayilan_ad.trimmed().isEmpty() ? BEKLEYEN_HESAP_ADI : varsayilan_ad.trimmed());
    }
    Json& ayarlar = alt_nesne(j, "ayarlar", kural_yolu);
    ayarlar["belge_turu"] = ss(belge);
    if (ek.isEmpty()) ayarlar.erase("fis_eki");
    else ayarlar["fis_eki"] = ss(ek);
    if (para) {
        if (para->isEmpty() || *para == TRY) ayarlar.erase("para_birimi");
        else ayarlar["para_birimi"] = ss(*para);
    }

    // The account's POS file, looked up before the write: a main POS file without a code
    // belongs to the main account by the code the rule file holds now.
    QString pos_yolu;
    try {
        pos_yolu = _pos_kural_yolu_bul(dizin, eski_kod.isEmpty() ? kod : eski_kod);
    } catch (...) {
        _yutulan_hata("POS kural dosyası", std::current_exception());
    }

    // 4. Write.
    kural_duzen::_yaz(kural_yolu, j);

    // 5. The POS file follows the new code and bank text; never fails the update.
    try {
        if (!pos_yolu.isEmpty() && altyapi::duz_dosya_mi(pos_yolu)) {
            const DepoKilidi pos_kilidi(pos_yolu);
            Json p = nesne_oku(pos_yolu);
            alt_nesne(p, "banka_hesabi", pos_yolu)["kod"] = ss(kod);
            p["banka"] = ss(metin);
            p["banka_tam"] = ss(metin);
            kural_duzen::_yaz(pos_yolu, p);
        }
    } catch (...) {
        _yutulan_hata("POS kural dosyası", std::current_exception());
    }

    // 6. The movement archive follows the new code: the movements the card's voucher holds
    // stay the card's own, so its next run does not take them for another card's. Never
    // fails the update.
    if (!eski_kod.isEmpty() && eski_kod != kod) {
        try {
            banka_aktarim::arsiv_hesabini_tasi(dizin, eski_kod, kod);
        } catch (...) {
            _yutulan_hata("hareket arşivi", std::current_exception());
        }
    }

    // 7. Caches.
    onbellekleri_dus(ad);
}

QString pos_kural_yaz(const QString& ad, const QString& hesap_kodu, const QString& banka_adi, const HesapSecimi& gider,
                      const HesapSecimi& pos_girisleri, const Json& desen, const QString& iban,
                      const std::optional<QString>& belge_turu) {
    const QString dizin = firma_dizini(ad);
    const QString kod = hesap_kodu.trimmed();
    const QString gider_kod = gider.first.trimmed();
    const QString pos_kod = pos_girisleri.first.trimmed();
    const QString regex = metin_(desen, "regex");

    // 1. Refusals, in order.
    if (kod.isEmpty()) throw DegerHatasi(QStringLiteral("POS tanımı için banka hesabının muhasebe kodu gerekli."));
    if (gider_kod.isEmpty()) throw DegerHatasi(QStringLiteral("POS %1 hesabı seçilmedi.").arg(QStringLiteral("gider")));
    if (pos_kod.isEmpty())
        throw DegerHatasi(QStringLiteral("POS %1 hesabı seçilmedi.").arg(QStringLiteral("POS girişleri")));
    if (gider_kod == pos_kod)
        throw DegerHatasi(QStringLiteral(
            "POS gider hesabı ile POS girişleri hesabı aynı olamaz — fiş kendi kendine borç/alacak yazardı."));
    if (regex.trimmed().isEmpty())
        throw DegerHatasi(QStringLiteral("POS komisyon deseni çıkarılamadı — bu ekstrede komisyonun nasıl yazıldığı "
                                         "bulunamadı. Ekstreyi yükleyip tekrar deneyin."));
    // A definition never creates a company folder.
    if (!QFileInfo(dizin).isDir())
        throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin)));
    const CalismaKilidi kilit(dizin);

    // 2-3. The path.
    klasor_olustur(QDir(dizin).filePath(fis_ortak::ALT_KURAL));
    QString yol = _pos_kural_yolu_bul(dizin, kod);
    if (yol.isEmpty()) {
        const QString ana_kod = _sessiz(banka_aktarim::ana_hesap_kodu, dizin).trimmed();
        bool ana_adi_var = false;
        for (const QString& p : pos_masrafi_aktarim::kural_yollari(dizin))
            if (QFileInfo(p).fileName() == pos_masrafi_aktarim::OZEL_KURAL_ADI) ana_adi_var = true;
        const QString banka = banka_adi.trimmed();
        const QString ek = _dosya_eki(banka.isEmpty() ? kod : banka);
        if (!ana_kod.isEmpty() && kod == ana_kod && !ana_adi_var)
            yol = QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + pos_masrafi_aktarim::OZEL_KURAL_ADI);
        else if (const QString eski = okunamayan_kendi_dosyasi(dizin, pos_masrafi_aktarim::EK_KURAL_ONEKI, ek, kod);
                 !eski.isEmpty())
            yol = eski;  // kept in `.Eski/` below, then written anew in its place
        else
            yol = bos_ad(dizin, pos_masrafi_aktarim::EK_KURAL_ONEKI, ek);
    }

    // 4. Only the earlier settings survive. An earlier file that does not read is kept aside
    // first, so that its settings are not lost without a trace.
    Json ayarlar = Json::object();
    if (yer_dolu(yol) && altyapi::duz_dosya_mi(yol)) {
        bool okundu = false;
        try {
            const Json eski = fis_ortak::json_oku(yol);
            if (eski.is_object()) {
                okundu = true;
                const Json& a = json_al(eski, "ayarlar");
                if (a.is_object()) ayarlar = a;
            }
        } catch (...) {
            _yutulan_hata("POS kural dosyası", std::current_exception());
        }
        if (!okundu && sema::arsivle(yol, QStringLiteral("POS tanımı yeniden yazılıyor")).isEmpty())
            throw std::filesystem::filesystem_error(
                "okunamayan POS kural dosyasının kopyası alınamadı",
                std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String()),
                std::make_error_code(std::errc::io_error));
    }
    if (belge_turu) {
        const QString b = belge_turu->trimmed().toUpper();
        if (b.isEmpty()) ayarlar.erase("belge_turu");
        else ayarlar["belge_turu"] = ss(b);
    }

    // 5. The file anew.
    const QString banka = banka_adi.trimmed();
    const QString ib = iban_duzelt(iban);
    const QString gider_ad = gider.second.trimmed().isEmpty() ? POS_GIDER_ADI : gider.second.trimmed();
    const QString pos_ad = pos_girisleri.second.trimmed().isEmpty() ? POS_GIRIS_ADI : pos_girisleri.second.trimmed();
    QString ayrac = metin_(desen, "ondalik_ayraci");
    if (ayrac.isEmpty()) ayrac = QStringLiteral(".");

    Json p = Json::object();
    p["_"] = POS_ACIKLAMA;
    p["_uyari"] = POS_UYARI;
    p["firma"] = ss(ad);
    p["banka"] = ss(banka.isEmpty() ? kod : banka);
    p["banka_tam"] = ss(banka_metni(banka, ib));
    p["banka_hesabi"] = Json{{"kod", ss(kod)}};
    p["hesaplar"] = Json{{"gider", Json{{"kod", ss(gider_kod)}, {"ad", ss(gider_ad)}, {"yon", "BORÇ"}}},
                         {"pos_girisleri", Json{{"kod", ss(pos_kod)}, {"ad", ss(pos_ad)}, {"yon", "ALACAK"}}}};
    p["pos_satiri"] = Json{{"tanima_yontemi", "icerir"},
                           {"anahtarlar", metin_listesi(json_al(desen, "anahtarlar"))},
                           {"anahtar_notu", ANAHTAR_NOTU}};
    p["komisyon_deseni"] = Json{{"regex", ss(regex)},
                                {"regex_bayrak", "IGNORECASE"},
                                {"yakalanan_grup", tam_sayi(json_al(desen, "yakalanan_grup"), 1)},
                                {"ondalik_ayraci", ss(ayrac)},
                                {"ondalik_ayraci_notu", ss(metin_(desen, "ayrac_gerekcesi"))}};
    p["kesif"] = Json{{"_", KESIF_ACIKLAMA},
                      {"pos_hareketi", tam_sayi(json_al(desen, "pos_sayisi"), 0)},
                      {"komisyonu_okunan", tam_sayi(json_al(desen, "komisyonlu"), 0)},
                      {"komisyonsuz", tam_sayi(json_al(desen, "komisyonsuz"), 0)},
                      {"komisyon_toplami", altyapi::yuvarla2(ondalik(json_al(desen, "toplam_komisyon")))},
                      {"komisyon_orani", ondalik(json_al(desen, "oran"))}};
    if (!ayarlar.empty()) p["ayarlar"] = std::move(ayarlar);

    // 6. Write, offer the pattern to the office library, drop the caches.
    kural_duzen::_yaz(yol, p);
    try {
        (void)kutuphane::pos_deseni_ogren(ib, banka, desen);
    } catch (...) {
        _yutulan_hata("ofis kütüphanesi", std::current_exception());
    }
    onbellekleri_dus(ad);
    return yol;
}

// ---- Period settings -------------------------------------------------------------------------------

QStringList donem_aylari(const QString& kural_yolu) {
    QStringList aylar;
    const auto j = sessiz_oku(kural_yolu);
    if (!j) return aylar;
    const Json& l = json_al(json_al(*j, "ayarlar"), "donem_aylari");
    if (!l.is_array()) return aylar;
    for (const Json& e : l) {
        const QString a = json_metin(e).trimmed();
        if (!a.isEmpty()) aylar << a;
    }
    return aylar;
}

QStringList donem_aylari_yaz(const QString& kural_yolu, const QStringList& aylar) {
    QStringList temiz;
    for (const QString& a : aylar) {
        const QString t = a.trimmed();
        if (!t.isEmpty() && !temiz.contains(t)) temiz << t;
    }
    std::sort(temiz.begin(), temiz.end());
    if (!altyapi::duz_dosya_mi(kural_yolu)) throw DegerHatasi(kural_yok(kural_yolu));
    const DepoKilidi kural_kilidi(kural_yolu);
    Json j = nesne_oku(kural_yolu);
    Json& ayarlar = alt_nesne(j, "ayarlar", kural_yolu);
    if (temiz.isEmpty()) {
        ayarlar.erase("donem_aylari");
    } else {
        Json l = Json::array();
        for (const QString& a : temiz) l.push_back(ss(a));
        ayarlar["donem_aylari"] = std::move(l);
    }
    kural_duzen::_yaz(kural_yolu, j);
    kural_sonrasi_dus(kural_yolu);
    return temiz;
}

std::pair<QString, QString> donem_araligi(const QString& kural_yolu) {
    const auto j = sessiz_oku(kural_yolu);
    if (!j) return {};
    const Json& ta = json_al(json_al(*j, "ayarlar"), "tarih_araligi");
    return {metin_(ta, "bas").trimmed(), metin_(ta, "bit").trimmed()};
}

std::pair<QString, QString> donem_araligi_yaz(const QString& kural_yolu, const QString& bas, const QString& bit) {
    const QString b = bas.trimmed(), s = bit.trimmed();
    const auto gecersiz = [](const QString& ne, const QString& deger) {
        return DegerHatasi(QStringLiteral("%1 tarihi geçersiz: %2 (YYYY-AA-GG olmalı)").arg(ne, deger));
    };
    if (!b.isEmpty() && !iso_gun_mu(b)) throw gecersiz(QStringLiteral("Başlangıç"), b);
    if (!s.isEmpty() && !iso_gun_mu(s)) throw gecersiz(QStringLiteral("Bitiş"), s);
    if (!b.isEmpty() && !s.isEmpty() && b > s)
        throw DegerHatasi(QStringLiteral("Başlangıç tarihi bitişten sonra olamaz: %1 > %2").arg(b, s));
    if (!altyapi::duz_dosya_mi(kural_yolu)) throw DegerHatasi(kural_yok(kural_yolu));
    const DepoKilidi kural_kilidi(kural_yolu);
    Json j = nesne_oku(kural_yolu);
    Json& ayarlar = alt_nesne(j, "ayarlar", kural_yolu);
    if (b.isEmpty() && s.isEmpty()) {
        ayarlar.erase("tarih_araligi");
    } else {
        Json ta = Json::object();
        if (!b.isEmpty()) ta["bas"] = ss(b);
        if (!s.isEmpty()) ta["bit"] = ss(s);
        ayarlar["tarih_araligi"] = std::move(ta);
    }
    kural_duzen::_yaz(kural_yolu, j);
    kural_sonrasi_dus(kural_yolu);
    return {b, s};
}

// ---- Statement summary -------------------------------------------------------------------------------

QString _gun_tr(const QString& metin) {
    const QString on = metin.left(10);
    if (!iso_gun_mu(on)) return metin;
    return QDate::fromString(on, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd.MM.yyyy"));
}

QString _hesap_kodu_coz(const QString& dizin, const QString& kural_yolu) {
    try {
        const Json k = banka_aktarim::kurallari_yukle(dizin, kural_yolu);
        return metin_(json_al(k, "banka_hesabi"), "kod");
    } catch (...) {
        return {};
    }
}

EkstreOzeti ekstre_ozeti(const QString& ad, const QString& kural_yolu) {
    const QString dizin = firma_dizini(ad);
    // 1-2. The statement the bank run would read.
    const QString kod = _hesap_kodu_coz(dizin, kural_yolu);
    QString yol;
    try {
        yol = banka_aktarim::ekstre_bul(dizin, kod);
    } catch (...) {
        return {};
    }
    if (yol.isEmpty() || !altyapi::duz_dosya_mi(yol)) return {};
    const auto imza = fis_ortak::_dosya_imzasi(yol);
    if (!imza) return {};
    const OzetAnahtari anahtar{imza->yol, imza->degisim_ns, imza->boyut};

    // 3. Served from memory when this version was summarised already.
    OzetOnbellegi_& o = _EKSTRE_AY_ONBELLEK();
    {
        std::lock_guard<std::mutex> k(o.m);
        if (auto it = o.kayitlar.find(anahtar); it != o.kayitlar.end()) return it->second;
    }

    // 4. Read outside the lock.
    banka_aktarim::HareketListesi hareketler;
    try {
        hareketler = banka_aktarim::ekstre_oku(yol);
    } catch (...) {
        _yutulan_hata("ekstre özeti", std::current_exception());
        return {};
    }

    // 5-6. Months and days.
    EkstreOzeti oz;
    std::map<QString, EkstreAyi> aylar;
    for (const banka_aktarim::Hareket& h : hareketler) {
        const std::optional<QDate> g = fis_ortak::_gun(h.tarih);
        if (!g || !g->isValid()) continue;
        const QString gun = g->toString(QStringLiteral("yyyy-MM-dd"));
        const QString ay = gun.left(7);
        EkstreAyi& a = aylar[ay];
        if (a.adet == 0) {
            a.ay = ay;
            a.ilk = a.son = gun;
        } else {
            a.ilk = std::min(a.ilk, gun);
            a.son = std::max(a.son, gun);
        }
        ++a.adet;
        ++oz.gunler[gun];
    }
    for (auto& [ay, a] : aylar) oz.aylar.append(std::move(a));
    if (!oz.aylar.isEmpty()) {
        oz.bas = oz.aylar.first().ilk;
        oz.bit = oz.aylar.last().son;
    }

    // Stored only when the file is still the version that was read.
    if (fis_ortak::_dosya_imzasi(yol) == imza) {
        std::lock_guard<std::mutex> k(o.m);
        o.kayitlar.emplace(anahtar, oz);
    }
    return oz;
}

QList<std::pair<QString, int>> ekstre_aylari(const QString& ad, const QString& kural_yolu) {
    QList<std::pair<QString, int>> l;
    for (const EkstreAyi& a : ekstre_ozeti(ad, kural_yolu).aylar) l.append({a.ay, a.adet});
    return l;
}

QString donem_notu(const QStringList& secili, const QList<std::pair<QString, int>>& tum_aylar,
                   const std::pair<QString, QString>& aralik) {
    QStringList tum;
    for (const auto& [ay, adet] : tum_aylar) {
        const QString a = ay.trimmed();
        if (!a.isEmpty() && !tum.contains(a)) tum << a;
    }
    QStringList sec;
    for (const QString& a : secili) {
        const QString t = a.trimmed();
        if (!t.isEmpty() && !sec.contains(t)) sec << t;
    }
    std::sort(sec.begin(), sec.end());

    const auto tum_aylar_metni = [&] {
        return tum.isEmpty() ? QStringLiteral("Tüm aylar")
                             : QStringLiteral("Tüm aylar (%1 ay)").arg(QString::number(tum.size()));
    };
    const bool hepsi = !tum.isEmpty() && std::all_of(tum.begin(), tum.end(), [&](const QString& a) {
        return sec.contains(a);
    });
    QString aylar_kismi;
    if (sec.isEmpty() || hepsi)
        aylar_kismi = tum_aylar_metni();
    else
        aylar_kismi = QStringLiteral("%1 / %2 ay — %3")
                          .arg(QString::number(sec.size()), QString::number(tum.isEmpty() ? sec.size() : tum.size()),
                               sec.join(QStringLiteral(", ")));

    const QString bas = aralik.first.trimmed(), bit = aralik.second.trimmed();
    if (bas.isEmpty() && bit.isEmpty()) return aylar_kismi;
    QString gun_kismi;
    if (!bas.isEmpty() && !bit.isEmpty()) gun_kismi = QStringLiteral("%1 – %2").arg(_gun_tr(bas), _gun_tr(bit));
    else if (!bas.isEmpty()) gun_kismi = QStringLiteral("%1 ve sonrası").arg(_gun_tr(bas));
    else gun_kismi = QStringLiteral("%1 ve öncesi").arg(_gun_tr(bit));
    return QStringLiteral("%1 · gün sınırı: %2").arg(aylar_kismi, gun_kismi);
}

} // namespace cekirdek::firma
