// Freshness of produced outputs and the transfer-book signature (see firma_tazelik.h).
#include "Cekirdek/firma/firma.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/firma/firma_tazelik.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace cekirdek::firma {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.tazelik")); }

// Files of the cash check (written by the cash account check).
const QString HESAP_KONTROL_ADI = QStringLiteral("hesap_kontrol.json");
const QString HESAP_KONTROL_SONUC_ADI = QStringLiteral("hesap_kontrol_sonuc.json");

const QString BILINMIYOR_METNI = QStringLiteral("Dosya bulunamadı.");
const QString TAZE_METNI = QStringLiteral("Girdilerin tamamı bu şablondan eski.");
const QString BAYAT_KALIBI = QStringLiteral("%1 değişti — bu şablon o kararları içermiyor.");
const QString SEBEP_ARASI = QStringLiteral(" · ");

QString kural_dosyasi(const QString& dizin, const QString& ad) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_KURAL)).filePath(ad);
}
QString rapor_dosyasi(const QString& dizin, const QString& ad) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR)).filePath(ad);
}
QString imza_yolu(const QString& dizin) { return rapor_dosyasi(dizin, _DEFTER_IMZA_ADI); }

// Modification time in milliseconds; none when it cannot be read. Comparisons are made in
// whole milliseconds, so a difference of exactly the tolerance never counts by a rounding.
std::optional<qint64> ms_zamani(const QString& yol) {
    if (yol.isEmpty()) return std::nullopt;
    const QFileInfo fi(yol);
    if (!fi.exists()) return std::nullopt;
    const QDateTime t = fi.fileTime(QFileDevice::FileModificationTime);
    if (!t.isValid()) return std::nullopt;
    return t.toMSecsSinceEpoch();
}

// A small JSON file, parsed; none when it is missing, no regular file, unreadable or no JSON.
std::optional<Json> json_dosyasi(const QString& yol) {
    if (!altyapi::duz_dosya_mi(yol)) return std::nullopt;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray metin = f.readAll();
    if (metin.startsWith("\xEF\xBB\xBF")) metin.remove(0, 3);
    return altyapi::json_coz(metin);
}

// The entries of the transfer book. `nesne` is cleared when the book holds JSON that is not
// an object; a missing or unparsable book holds no entries.
std::vector<Json> defter_kayitlari(const QString& dizin, bool* nesne = nullptr) {
    if (nesne) *nesne = true;
    const auto defter = json_dosyasi(banka_aktarim::virman_defteri_yolu(dizin));
    if (!defter) return {};
    if (!defter->is_object()) {
        if (nesne) *nesne = false;
        return {};
    }
    std::vector<Json> kayitlar;
    const Json& liste = fis_ortak::json_al(*defter, "kayitlar");
    if (!liste.is_array()) return kayitlar;
    for (const Json& k : liste)
        if (k.is_object()) kayitlar.push_back(k);
    return kayitlar;
}

// The first `n` characters (code points) of a text.
QString ilk_karakterler(const QString& s, int n) {
    const QList<uint> kod = s.toUcs4();
    if (kod.size() <= n) return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kod.constData()), n);
}

// A JSON string with every character outside printable ASCII escaped as \u and four
// lower-case hex digits (UTF-16 units), the short escapes where JSON has them.
void json_metni_yaz(std::string& cikti, const QString& s) {
    static const char hex[] = "0123456789abcdef";
    cikti += '"';
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': cikti += "\\\""; continue;
        case u'\\': cikti += "\\\\"; continue;
        case u'\n': cikti += "\\n"; continue;
        case u'\r': cikti += "\\r"; continue;
        case u'\t': cikti += "\\t"; continue;
        case u'\b': cikti += "\\b"; continue;
        case u'\f': cikti += "\\f"; continue;
        default: break;
        }
        if (u >= 0x20 && u <= 0x7e) {
            cikti += char(u);
        } else {
            cikti += "\\u";
            for (int kaydir = 12; kaydir >= 0; kaydir -= 4) cikti += hex[(u >> kaydir) & 0xf];
        }
    }
    cikti += '"';
}

// The shortest decimal form that reads back to the same number, always with a fractional
// part or an exponent: fixed between 1e-4 and 1e16, scientific outside (1250.0, 12.5, 1e+16).
void sayi_yaz(std::string& cikti, double x) {
    char tampon[64];
    const double mutlak = std::fabs(x);
    const bool sabit = x == 0.0 || (mutlak >= 1e-4 && mutlak < 1e16);
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x,
                                 sabit ? std::chars_format::fixed : std::chars_format::scientific);
    std::string s(tampon, r.ptr);
    if (sabit && s.find('.') == std::string::npos) s += ".0";
    cikti += s;
}

struct Dortlu {
    std::string yazan;  // UTF-8: byte order is code-point order
    std::string tarih;
    double tutar = 0;
    std::string fis_no;
    QString yazan_q, tarih_q, fis_no_q;
};

} // namespace

// ---- Kinds and codes -------------------------------------------------------------------------

const QList<std::pair<QString, QString>>& _TUR_ISARETLERI() {
    static const QList<std::pair<QString, QString>> l = {
        {QStringLiteral("_pos_masrafi"), POS_TURU},
        {QStringLiteral("_kmh_aktarim"), KMH_TURU},
        {QStringLiteral("_serbest_fis"), SERBEST_TURU},
        {QStringLiteral("_kasa_duzeltme"), KASA_TURU},
        {QStringLiteral("_fatura_alis"), FATURA_ALIS_TURU},
        {QStringLiteral("_fatura_satis"), FATURA_SATIS_TURU},
        {QStringLiteral("_z_raporu_hizli_fis_"), ISLETME_Z_TURU},
        {QStringLiteral("_z_raporu"), Z_TURU},
    };
    return l;
}

QString _cikti_turu(const QString& dosya_adi) {
    for (const auto& [isaret, tur] : _TUR_ISARETLERI())
        if (dosya_adi.contains(isaret)) return tur;
    return BANKA_TURU;
}

QString _dosya_hesap_kodu(const QString& dosya_adi) {
    QString govde = QFileInfo(dosya_adi).fileName();
    const qsizetype nokta = govde.lastIndexOf(u'.');
    if (nokta > 0) govde.truncate(nokta);
    const qsizetype i = govde.indexOf(QLatin1String("__"));
    return i < 0 ? QString() : govde.mid(i + 2);
}

std::map<QString, QString> _kural_haritasi(const QString& dizin) {
    std::map<QString, QString> harita;
    const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
    if (yollar.isEmpty()) return harita;
    harita.emplace(QString(), yollar.first());
    for (qsizetype i = 0; i < yollar.size(); ++i)
        if (const auto h = _banka_hesabi_oku(yollar[i], i == 0)) harita.emplace(h->kod, yollar[i]);  // first stays
    return harita;
}

QString _gercek_hesap_kodu(const QString& kural_yolu, const QString& ad_kodu, const QString& tur) {
    if (tur == Z_TURU || tur == SERBEST_TURU || tur == KASA_TURU || tur == FATURA_ALIS_TURU ||
        tur == FATURA_SATIS_TURU)
        return {};
    if (!ad_kodu.isEmpty() || kural_yolu.isEmpty()) return ad_kodu;
    if (tur == POS_TURU) {
        const QString kod = _sessiz(pos_masrafi_aktarim::pos_hesap_kodu, kural_yolu);
        if (!kod.isEmpty()) return kod;
        // The company folder is the one above the POS file's folder.
        const QString dizin = QFileInfo(QFileInfo(kural_yolu).absolutePath()).absolutePath();
        return _sessiz(banka_aktarim::ana_hesap_kodu, dizin);
    }
    const auto h = _banka_hesabi_oku(kural_yolu, false);
    return h ? h->kod : QString();
}

double _mtime(const QString& yol) {
    const auto ms = ms_zamani(yol);
    return ms ? double(*ms) / 1000.0 : 0.0;
}

// ---- The transfer book -------------------------------------------------------------------------

bool _defterde_baska_hesap(const QString& dizin, const QString& hesap_kodu) {
    try {
        for (const Json& k : defter_kayitlari(dizin))
            if (fis_ortak::json_metin(fis_ortak::json_al(k, "yazan")) != hesap_kodu) return true;
    } catch (...) {
        _yutulan_hata("virman defteri", std::current_exception());
    }
    return false;
}

QString _defter_imza_metni(const QString& dizin, const QString& hesap_kodu) {
    bool nesne = true;
    const std::vector<Json> kayitlar = defter_kayitlari(dizin, &nesne);
    if (!nesne) return {};
    std::vector<Dortlu> dortluler;
    for (const Json& k : kayitlar) {
        const QString yazan = fis_ortak::json_metin(fis_ortak::json_al(k, "yazan"));
        const QString karsi = fis_ortak::json_metin(fis_ortak::json_al(k, "karsi"));
        if (yazan == hesap_kodu || karsi != hesap_kodu) continue;
        Dortlu d;
        d.yazan_q = yazan;
        d.tarih_q = ilk_karakterler(fis_ortak::json_metin(fis_ortak::json_al(k, "tarih")), 10);
        d.fis_no_q = fis_ortak::json_metin(fis_ortak::json_al(k, "fis_no"));
        d.yazan = d.yazan_q.toStdString();
        d.tarih = d.tarih_q.toStdString();
        d.fis_no = d.fis_no_q.toStdString();
        d.tutar = altyapi::yuvarla2(altyapi::tutar_oku(fis_ortak::json_al(k, "tutar"), altyapi::TutarYazimi::Duz).value_or(0.0));
        dortluler.push_back(std::move(d));
    }
    std::stable_sort(dortluler.begin(), dortluler.end(), [](const Dortlu& a, const Dortlu& b) {
        return std::tie(a.yazan, a.tarih, a.tutar, a.fis_no) < std::tie(b.yazan, b.tarih, b.tutar, b.fis_no);
    });
    std::string metin = "[";
    for (size_t i = 0; i < dortluler.size(); ++i) {
        const Dortlu& d = dortluler[i];
        if (i) metin += ", ";
        metin += '[';
        json_metni_yaz(metin, d.yazan_q);
        metin += ", ";
        json_metni_yaz(metin, d.tarih_q);
        metin += ", ";
        sayi_yaz(metin, d.tutar);
        metin += ", ";
        json_metni_yaz(metin, d.fis_no_q);
        metin += ']';
    }
    metin += ']';
    return QString::fromStdString(metin);
}

QString _defter_imzasi(const QString& dizin, const QString& hesap_kodu) {
    const QString metin = _defter_imza_metni(dizin, hesap_kodu);
    if (metin.isEmpty()) return {};
    return QString::fromLatin1(QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace {

// Of the company details file the bank engine reads the title alone. Beside a bank voucher's
// book signature the signature of the title it was made with is stored, under
// "<file name>|unvan": the SHA-256 (hex) of the UTF-8 of the trimmed title as the engine reads
// it (of the empty text without one). With it stored, the company details are judged by the
// title: the book type, or any other field recorded in the same file, leaves the voucher
// fresh, and only another title makes it stale. A voucher without it is judged by time.
QString unvan_imza_anahtari(const QString& dosya_adi) { return dosya_adi + QStringLiteral("|unvan"); }

QString unvan_imzasi(const QString& dizin) {
    const QByteArray unvan = banka_aktarim::firma_unvani_oku(dizin).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(unvan, QCryptographicHash::Sha256).toHex());
}

// Of the learned matches a bank voucher is judged by what they hold: the SHA-256 (hex) of the
// learned file's bytes ("-" without the file) is stored under "<file name>|ogrenilen" when the
// voucher is produced, and again when saved decisions changed none of its postings. With it
// stored, only other contents make the voucher stale; without it the file is judged by time.
QString ogrenilen_imza_anahtari(const QString& dosya_adi) { return dosya_adi + QStringLiteral("|ogrenilen"); }

QString ogrenilen_imzasi(const QString& dizin) {
    QFile f(_ogrenilen_yolu(dizin));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("-");
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex());
}

// The card a voucher was made with, stored under "<file name>|kart" as its code, waiting
// account and document type, one a line.
QString kart_anahtari(const QString& dosya_adi) { return dosya_adi + QStringLiteral("|kart"); }
QString kart_metni(const KartAlanlari& k) { return QStringList{k.kod, k.bekleyen, k.belge_turu}.join(u'\n'); }

// Changes the signature file under its lock; a failure is logged.
void imzalari_degistir(const QString& dizin, const std::function<void(Json&)>& degistir) {
    const QString yol = imza_yolu(dizin);
    KayitKilidi kilit(yol);
    Json imzalar = Json::object();
    if (auto mevcut = json_dosyasi(yol); mevcut && mevcut->is_object()) imzalar = std::move(*mevcut);
    degistir(imzalar);
    if (!altyapi::klasor_olustur(QFileInfo(yol).absolutePath()).isEmpty()) {
        log_().warning(QStringLiteral("Defter imzası yazılamadı (%1): klasör oluşturulamadı").arg(gunluk::yol_maskele(yol)));
        return;
    }
    const auto s = altyapi::atomik_yaz(yol, altyapi::json_metni(imzalar, 1, false, false), QStringLiteral(".tmp"));
    if (!s) log_().warning(QStringLiteral("Defter imzası yazılamadı (%1): %2").arg(gunluk::yol_maskele(yol), s.hata));
}

QList<Girdi> girdiler(const QString& dizin, const QString& tur, const QString& hesap_kodu, const QString& kural_yolu,
                      bool bilgiler_imzali);

} // namespace

std::optional<KartAlanlari> kart_alanlari(const QString& kural_yolu) {
    try {
        const auto j = json_dosyasi(kural_yolu);
        if (!j || !j->is_object()) return std::nullopt;
        const auto alan = [&](const char* nesne, const char* ad) {
            return fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(*j, nesne), ad)).trimmed();
        };
        KartAlanlari k{alan("banka_hesabi", "kod"), alan("varsayilan_hesap", "kod"), alan("ayarlar", "belge_turu")};
        if (k.belge_turu.isEmpty()) k.belge_turu = fis_ortak::BELGE_TURU;
        return k;
    } catch (...) {
        _yutulan_hata("banka kartı", std::current_exception());
        return std::nullopt;
    }
}

std::optional<KartAlanlari> uretildigi_kart(const QString& dizin, const QString& cikti_yolu) {
    const auto metin = _kayitli_imza(dizin, kart_anahtari(QFileInfo(cikti_yolu).fileName()));
    if (!metin) return std::nullopt;
    const QStringList p = metin->split(u'\n');
    if (p.size() != 3) return std::nullopt;
    return KartAlanlari{p[0], p[1], p[2]};
}

std::optional<QString> _kayitli_imza(const QString& dizin, const QString& dosya_adi) {
    try {
        const auto imzalar = json_dosyasi(imza_yolu(dizin));
        if (!imzalar || !imzalar->is_object()) return std::nullopt;
        const auto it = imzalar->find(dosya_adi.toStdString());
        if (it == imzalar->end() || !it->is_string()) return std::nullopt;
        return altyapi::qs(it->get<std::string>());
    } catch (...) {
        _yutulan_hata("defter imzası", std::current_exception());
        return std::nullopt;
    }
}

void defter_imzasi_kaydet(const QString& dizin, const QString& cikti_yolu, const QString& kural_yolu) {
    try {
        if (cikti_yolu.isEmpty()) return;
        QString kural = kural_yolu;
        if (kural.isEmpty()) {
            const QStringList yollar = _kural_yollari_bul(dizin);
            if (yollar.isEmpty()) return;
            kural = yollar.first();
        }
        const auto hesap = _banka_hesabi_oku(kural, false);
        if (!hesap || hesap->kod.isEmpty()) return;

        const QString dosya = QFileInfo(cikti_yolu).fileName();
        const auto kart = kart_alanlari(kural);
        imzalari_degistir(dizin, [&](Json& imzalar) {
            imzalar[dosya.toStdString()] = _defter_imzasi(dizin, hesap->kod).toStdString();
            if (kart) imzalar[kart_anahtari(dosya).toStdString()] = kart_metni(*kart).toStdString();
            imzalar[unvan_imza_anahtari(dosya).toStdString()] = unvan_imzasi(dizin).toStdString();
            imzalar[ogrenilen_imza_anahtari(dosya).toStdString()] = ogrenilen_imzasi(dizin).toStdString();
        });
    } catch (...) {
        _yutulan_hata("defter imzası", std::current_exception());
    }
}

void ogrenilen_imzasi_kaydet(const QString& dizin, const QString& cikti_yolu) {
    try {
        if (cikti_yolu.isEmpty()) return;
        const QString dosya = QFileInfo(cikti_yolu).fileName();
        imzalari_degistir(dizin, [&](Json& imzalar) {
            imzalar[ogrenilen_imza_anahtari(dosya).toStdString()] = ogrenilen_imzasi(dizin).toStdString();
        });
    } catch (...) {
        _yutulan_hata("öğrenilenler imzası", std::current_exception());
    }
}

// ---- Inputs ----------------------------------------------------------------------------------

QList<Girdi> _girdiler(const QString& dizin, const QString& tur, const QString& hesap_kodu, const QString& kural_yolu) {
    return girdiler(dizin, tur, hesap_kodu, kural_yolu, false);
}

namespace {

// `bilgiler_imzali`: the bank voucher has its title signature stored, so the company details
// are listed whenever their file exists (without it only while they hold a title).
QList<Girdi> girdiler(const QString& dizin, const QString& tur, const QString& hesap_kodu, const QString& kural_yolu,
                      bool bilgiler_imzali) {
    const auto plan = [&] { return Girdi{QStringLiteral("Hesap planı"), _sessiz(fis_ortak::hesap_plani_bul, dizin)}; };
    const auto ekstre = [&] {
        return Girdi{QStringLiteral("Ekstre"), _sessiz(banka_aktarim::ekstre_bul, dizin, hesap_kodu)};
    };
    const Girdi z_kayitlari{QStringLiteral("Z kayıtları"), rapor_dosyasi(dizin, z_raporu_aktarim::KAYIT_DOSYASI)};

    QList<Girdi> l;
    if (tur == BANKA_TURU) {
        l << Girdi{QStringLiteral("Kurallar"), kural_yolu} << Girdi{QStringLiteral("Öğrenilenler"), _ogrenilen_yolu(dizin)}
          << ekstre() << plan() << Girdi{QStringLiteral("Genel kurallar"), GENEL_KURAL_YOLU()};
        const QString rol = kural_dosyasi(dizin, banka_aktarim::ROL_HESAPLARI_ADI);
        if (QFileInfo::exists(rol)) l << Girdi{QStringLiteral("Ortak hesaplar"), rol};
        // Of the company details the engine reads the title alone: the book type recorded in
        // the same file (or the file made to record it) makes no voucher stale. With the
        // title's signature stored for the voucher the file is listed whenever it exists and
        // is judged by that signature.
        const QString bilgi = kural_dosyasi(dizin, defter::DOSYA_ADI);
        if (QFileInfo::exists(bilgi) && (bilgiler_imzali || !defter::unvan(dizin).isEmpty()))
            l << Girdi{QStringLiteral("Firma bilgileri"), bilgi};
        if (_defterde_baska_hesap(dizin, hesap_kodu))
            l << Girdi{QStringLiteral("Diğer banka hesabı"), banka_aktarim::virman_defteri_yolu(dizin), _DEFTER_TOLERANS};
    } else if (tur == KMH_TURU) {
        l << Girdi{QStringLiteral("Kurallar"), kural_yolu} << ekstre()
          << Girdi{QStringLiteral("Muavin"), _sessiz(banka_aktarim::muavin_bul, dizin, hesap_kodu)}
          << Girdi{QStringLiteral("Genel kurallar"), GENEL_KURAL_YOLU()};
    } else if (tur == POS_TURU) {
        const std::map<QString, QString> kurallar = _kural_haritasi(dizin);
        const auto it = kurallar.find(hesap_kodu);
        l << Girdi{QStringLiteral("POS kuralları"), kural_yolu}
          << Girdi{QStringLiteral("Banka kuralları"), it == kurallar.end() ? QString() : it->second} << ekstre() << plan()
          << Girdi{QStringLiteral("Genel POS kuralları"), POS_GENEL_KURAL_YOLU()};
    } else if (tur == Z_TURU) {
        l << Girdi{QStringLiteral("Z tanımları"), kural_yolu} << z_kayitlari << plan()
          << Girdi{QStringLiteral("Genel Z kuralları"), Z_GENEL_KURAL_YOLU()};
    } else if (tur == ISLETME_Z_TURU) {
        l << Girdi{QStringLiteral("Z şablon tanımı"), kural_dosyasi(dizin, z_akis::ISLETME_Z_KURAL_ADI)} << z_kayitlari;
    } else if (tur == SERBEST_TURU) {
        l << Girdi{QStringLiteral("KDV tanımları"), fatura_akis::dizin_kural_yolu(dizin)}
          << Girdi{QStringLiteral("Serbest fiş tanımları"), kural_dosyasi(dizin, z_akis::SERBEST_KURAL_ADI)}
          << Girdi{QStringLiteral("Serbest fiş kayıtları"), rapor_dosyasi(dizin, serbest_fis_aktarim::KAYIT_DOSYASI)}
          << plan();
    } else if (tur == FATURA_ALIS_TURU || tur == FATURA_SATIS_TURU) {
        l << Girdi{QStringLiteral("Fatura tanımları ve Velon faturaları"), fatura_akis::dizin_kural_yolu(dizin)}
          << Girdi{QStringLiteral("Excel fatura listeleri"), fatura_akis::kayit_yolu(dizin)} << plan()
          << Girdi{QStringLiteral("Genel belge türü kodları"), _sessiz(fatura_fis::genel_yol)};
    } else if (tur == KASA_TURU) {
        l << Girdi{QStringLiteral("Kasa kontrolü"), rapor_dosyasi(dizin, HESAP_KONTROL_SONUC_ADI)} << plan();
    }
    return l;
}

} // namespace

// ---- Freshness -------------------------------------------------------------------------------

Tazelik cikti_tazeligi(const QString& ad, const QString& xlsx_yolu, const QString& kural_yolu,
                       const std::optional<QString>& hesap_kodu) {
    const QString dizin = firma_dizini(ad);
    // 1. The output itself.
    const auto cikti = ms_zamani(xlsx_yolu);
    if (!cikti) return {TAZELIK_BILINMIYOR, {}, BILINMIYOR_METNI};

    // 2. Kind and the code in the name.
    const QString dosya = QFileInfo(xlsx_yolu).fileName();
    const QString tur = _cikti_turu(dosya);
    const QString ad_kodu = hesap_kodu ? *hesap_kodu : _dosya_hesap_kodu(dosya);

    // 3. The rule file by kind.
    QString kural = kural_yolu;
    if (kural.isEmpty()) {
        if (tur == POS_TURU) kural = _sessiz(_pos_kural_yolu_bul, dizin, ad_kodu);
        else if (tur == Z_TURU) kural = _sessiz(z_raporu_aktarim::kural_yolu_bul, dizin);
        else if (tur == ISLETME_Z_TURU) kural = kural_dosyasi(dizin, z_akis::ISLETME_Z_KURAL_ADI);
        else if (tur == SERBEST_TURU || tur == FATURA_ALIS_TURU || tur == FATURA_SATIS_TURU)
            kural = fatura_akis::dizin_kural_yolu(dizin);
        else if (tur == KASA_TURU) kural = kural_dosyasi(dizin, HESAP_KONTROL_ADI);
        else {
            const std::map<QString, QString> harita = _kural_haritasi(dizin);
            if (const auto it = harita.find(ad_kodu); it != harita.end()) kural = it->second;
        }
    }

    // 4-5. The code the records use, and the stored book and title signatures of a bank voucher.
    const QString kod = _gercek_hesap_kodu(kural, ad_kodu, tur);
    std::optional<QString> imza, kayitli_unvan, kayitli_ogrenilen;
    if (tur == BANKA_TURU && !kod.isEmpty()) imza = _kayitli_imza(dizin, dosya);
    if (tur == BANKA_TURU) kayitli_unvan = _kayitli_imza(dizin, unvan_imza_anahtari(dosya));
    if (tur == BANKA_TURU) kayitli_ogrenilen = _kayitli_imza(dizin, ogrenilen_imza_anahtari(dosya));
    const QString bilgi = kural_dosyasi(dizin, defter::DOSYA_ADI);
    const QString ogrenilen = _ogrenilen_yolu(dizin);
    const QString defter = banka_aktarim::virman_defteri_yolu(dizin);

    // 6. The inputs in order.
    QStringList sebepler;
    for (const Girdi& g : girdiler(dizin, tur, kod, kural, kayitli_unvan.has_value())) {
        bool yeni = false;
        if (imza && g.yol == defter) {
            yeni = _defter_imzasi(dizin, kod) != *imza;
        } else if (kayitli_unvan && g.yol == bilgi) {
            yeni = unvan_imzasi(dizin) != *kayitli_unvan;
        } else if (kayitli_ogrenilen && g.yol == ogrenilen) {
            yeni = ogrenilen_imzasi(dizin) != *kayitli_ogrenilen;
        } else if (const auto t = ms_zamani(g.yol)) {
            yeni = *t - *cikti > qint64(std::llround(g.tolerans * 1000.0));
        }
        if (yeni) sebepler << g.etiket;
    }
    // The card it was made with: another code, waiting account or document type on the card
    // now, or no card with its code any more.
    if (tur == BANKA_TURU)
        if (const auto uretilen = uretildigi_kart(dizin, xlsx_yolu)) {
            const auto simdi = kural.isEmpty() ? std::nullopt : kart_alanlari(kural);
            if (!simdi || *simdi != *uretilen) sebepler << KART_ETIKETI;
        }

    // 7. The result.
    if (sebepler.isEmpty()) return {TAZE, {}, TAZE_METNI};
    return {BAYAT, sebepler, BAYAT_KALIBI.arg(sebepler.join(SEBEP_ARASI))};
}

double son_girdi_zamani(const QString& ad, const QString& kural_yolu) {
    const QString dizin = firma_dizini(ad);
    QString kural = kural_yolu;
    if (kural.isEmpty()) {
        const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
        if (!yollar.isEmpty()) kural = yollar.first();
    }
    const auto h = kural.isEmpty() ? std::nullopt : _banka_hesabi_oku(kural, false);
    const QString kod = h ? h->kod : QString();
    double en_yeni = 0.0;
    for (const Girdi& g : _girdiler(dizin, BANKA_TURU, kod, kural)) en_yeni = std::max(en_yeni, _mtime(g.yol));
    return en_yeni;
}

} // namespace cekirdek::firma
