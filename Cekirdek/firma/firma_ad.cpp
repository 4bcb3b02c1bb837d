// Company names, creation and deletion: the folder name made from free text, the reasons a
// name cannot be a new company folder, the search key of every name search, and the life of
// a company folder from its creation to its deletion behind a safety copy.
#include "Cekirdek/firma/firma.h"

#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

namespace cekirdek::firma {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.firma")); }

// Characters that separate words in a folder name besides the forbidden ones.
const QString AYIRICILAR = QStringLiteral(".,;");
// Characters stripped from both ends of a folder name.
const QString UC_KARAKTERLERI = QStringLiteral("._-");

// Length in characters (code points), not UTF-16 units.
qsizetype karakter_sayisi(const QString& s) { return s.toUcs4().size(); }

bool gecersiz_karakter_mi(QChar c) {
    // The nine characters Windows forbids, and the control and direction characters the key
    // guard refuses (Windows forbids the control characters in names too).
    return _GECERSIZ_KARAKTER.contains(c) || altyapi::yasak_karakter_mi(c);
}

std::filesystem::path fs_yolu(const QString& yol) {
    return std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String());
}

// Creates a folder with its parents; an existing folder is left as it is. File-system
// failures raise std::filesystem::filesystem_error.
void klasor_kur(const QString& yol) {
    const std::filesystem::path p = fs_yolu(yol);
    std::error_code h;
    std::filesystem::create_directories(p, h);
    if (h || !std::filesystem::is_directory(p, h))
        throw std::filesystem::filesystem_error("klasör oluşturulamadı", p,
                                                h ? h : std::make_error_code(std::errc::not_a_directory));
}

} // namespace

const QSet<QString>& _REZERVE_ADLAR() {
    static const QSet<QString> s = [] {
        QSet<QString> k{QStringLiteral("AUX"), QStringLiteral("CON"), QStringLiteral("NUL"), QStringLiteral("PRN")};
        for (int i = 1; i <= 9; ++i) {
            k.insert(QStringLiteral("COM%1").arg(i));
            k.insert(QStringLiteral("LPT%1").arg(i));
        }
        // Windows reads the superscript digits ¹ ² ³ as digits here, and keeps the console's
        // own two names.
        for (const char16_t ust : {u'\u00B9', u'\u00B2', u'\u00B3'}) {
            k.insert(QStringLiteral("COM") + QChar(ust));
            k.insert(QStringLiteral("LPT") + QChar(ust));
        }
        k.insert(QStringLiteral("CONIN$"));
        k.insert(QStringLiteral("CONOUT$"));
        return k;
    }();
    return s;
}

const QList<std::pair<QChar, QChar>>& _BUYUK() {
    static const QList<std::pair<QChar, QChar>> l{
        {u'i', QChar(0x0130)}, {QChar(0x0131), u'I'},       {QChar(0x00E7), QChar(0x00C7)}, {QChar(0x011F), QChar(0x011E)},
        {QChar(0x00F6), QChar(0x00D6)}, {QChar(0x015F), QChar(0x015E)}, {QChar(0x00FC), QChar(0x00DC)},
    };
    return l;
}

QString ad_duzelt(const QString& ham) {
    // 1. Trimmed, the Turkish pairs first, then general upper case.
    QString s = ham.trimmed();
    for (QChar& c : s)
        for (const auto& [kucuk, buyuk] : _BUYUK())
            if (c == kucuk) {
                c = buyuk;
                break;
            }
    s = s.toUpper();
    // 2. Forbidden characters and . , ; separate words: they become blanks, not nothing.
    for (QChar& c : s)
        if (gecersiz_karakter_mi(c) || AYIRICILAR.contains(c)) c = u' ';
    // 3. and 4. Runs of white space become one "_", none at the ends.
    s = s.simplified();
    s.replace(u' ', u'_');
    // 5. No ".", "_" or "-" at either end.
    qsizetype bas = 0, son = s.size();
    while (bas < son && UC_KARAKTERLERI.contains(s.at(bas))) ++bas;
    while (son > bas && UC_KARAKTERLERI.contains(s.at(son - 1))) --son;
    return s.mid(bas, son - bas);
}

QString arama_anahtari(const QString& s) { return fis_ortak::N(s); }

QString ad_sorunu(const QString& ad) {
    if (ad.trimmed().isEmpty()) return QStringLiteral("Firma adı boş olamaz.");
    for (const QChar c : ad)
        if (gecersiz_karakter_mi(c)) return QStringLiteral("Şu karakterler kullanılamaz: ") + _GECERSIZ_KARAKTER;
    // Windows drops the blanks that end a name before it compares it with a device name
    // ("CON " is CON).
    QString govde = ad.section(u'.', 0, 0);
    while (!govde.isEmpty() && govde.back().isSpace()) govde.chop(1);
    if (_REZERVE_ADLAR().contains(govde.toUpper()))
        return QStringLiteral("'%1' Windows'ta ayrılmış bir addır, klasör açılamaz.").arg(ad);
    if (ad.startsWith(u'.')) return QStringLiteral("Firma adı nokta ile başlayamaz.");
    // Windows drops a final dot or blank from a folder name: the folder made would not be
    // the one named.
    if (ad.endsWith(u'.') || ad.back().isSpace()) return QStringLiteral("Firma adı nokta ya da boşlukla bitemez.");
    if (karakter_sayisi(ad) > AZAMI_AD_UZUNLUGU)
        return QStringLiteral("Firma adı çok uzun (en fazla %1 karakter).").arg(AZAMI_AD_UZUNLUGU);
    if (QFileInfo::exists(QDir(FIRMALAR_DIZINI()).filePath(ad))) return QStringLiteral("'%1' zaten var.").arg(ad);
    return {};
}

Firma firma_olustur(const QString& ad, const QString& defter_turu) {
    if (const QString sorun = ad_sorunu(ad); !sorun.isEmpty()) throw DegerHatasi(sorun);
    const QString dizin = firma_dizini(ad);
    klasor_kur(dizin);
    for (const QString& alt : ALT_KLASORLER()) klasor_kur(QDir(dizin).filePath(alt));
    // The type is a convenience of creation: an unknown or unwritable type leaves a
    // balance-sheet company, which the edit dialog changes later.
    if (!defter_turu.trimmed().isEmpty() && !_sessiz(defter::yaz, dizin, defter_turu))
        log_().warning(QStringLiteral("Yeni firmanın defter türü kaydedilmedi: %1").arg(ad));
    log_().info(QStringLiteral("Firma oluşturuldu: %1").arg(ad));
    return firma_bilgisi(ad);
}

// ---- Deletion ----

QString firma_sil(const QString& ad) {
    // 1. The one key guard, then the absolute target must lie directly inside the absolute
    // companies folder.
    const QString hedef = firma_dizini(ad);
    const QString firmalar = QDir::cleanPath(QDir(FIRMALAR_DIZINI()).absolutePath());
    const QString mutlak = QDir::cleanPath(QFileInfo(hedef).absoluteFilePath());
    if (ad.isEmpty() || mutlak == firmalar || QDir::cleanPath(QFileInfo(mutlak).absolutePath()) != firmalar)
        throw DegerHatasi(gecersiz_ad_cumlesi(ad));
    // 2.
    if (!QFileInfo(mutlak).isDir())
        throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(mutlak)));
    // The run lock, held until the folder is gone; its file goes with the folder under this hold.
    // A company folder that is a link goes as a link and holds no data of its own: no lock
    // file is made in the link's target.
    std::optional<CalismaKilidi> kilit;
    if (!QFileInfo(mutlak).isSymLink()) kilit.emplace(mutlak);
    // No store writer is inside the company from the safety copy on: a write the copy missed
    // would be lost, and one after the removal would bring the folder back.
    const FirmaSilimi silim(mutlak);
    // 3. The safety copy, entries beginning with the key. Without it nothing is deleted: the
    // company's rules, learned matches, chart and records would be gone beyond recovery.
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Alinamadi;
    const QString zip = temizlik::guvenlik_yedegi({mutlak}, firmalar, temizlik::ETIKET_FIRMA.arg(ad), &durum);
    if (zip.isEmpty() || durum != temizlik::YedekDurumu::Alindi) {
        log_().warning(QStringLiteral("Firma silinmedi, güvenlik yedeği alınamadı: %1").arg(ad));
        throw DegerHatasi(YEDEK_YOK_CUMLESI);
    }
    // 4. and 5.
    temizlik::sil({mutlak});
    onbellekleri_dus(ad);
    // 6.
    if (QFileInfo::exists(mutlak) || QFileInfo(mutlak).isSymLink())
        throw DegerHatasi(QStringLiteral("Firma klasörü silinemedi: %1\n\n"
                                         "Klasördeki bir dosya başka bir programda (çoğunlukla Excel) açık "
                                         "olabilir; kapatıp yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(mutlak)));
    log_().info(QStringLiteral("Firma silindi: %1").arg(ad));
    return zip;
}

} // namespace cekirdek::firma
