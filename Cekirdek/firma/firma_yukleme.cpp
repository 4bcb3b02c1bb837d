// Input uploads (see firma_yukleme.h).
#include "Cekirdek/firma/firma_yukleme.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace cekirdek::firma {

namespace {

constexpr qint64 BLOK = 65536;
// The name under which a new input waits in its folder until the older ones are gone; it
// ends in no input extension, so no finder takes it.
const QString GECICI_EK = QStringLiteral(".yukleniyor");

const QString EKSTRE_YOK = QStringLiteral("Bu hesabın yüklü ekstresi yok.");

void kaynak_var_mi(const QString& kaynak) {
    if (kaynak.isEmpty() || !QFileInfo(kaynak).isFile())
        throw DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(kaynak));
}

bool uzantili(const QString& ad, const QStringList& uzantilar) {
    const QString k = ad.toLower();
    for (const QString& u : uzantilar)
        if (k.endsWith(u)) return true;
    return false;
}

QString firma_klasoru(const QString& ad) {
    const QString dizin = firma_dizini(ad);
    if (!QFileInfo(dizin).isDir()) throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(dizin));
    return dizin;
}

bool ayni_yol(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void klasor_kur(const QString& klasor) {
    if (!QDir().mkpath(klasor))
        throw std::runtime_error(QStringLiteral("Klasör oluşturulamadı: %1").arg(klasor).toStdString());
}

// Copies the chosen file next to its target under the temporary name; the copy's path.
QString gecici_kopya(const QString& kaynak, const QString& hedef) {
    const QString gecici = hedef + GECICI_EK;
    if (QFileInfo::exists(gecici)) QFile::remove(gecici);
    QFile k(kaynak);
    if (!k.copy(gecici)) {
        const QString neden = k.errorString();
        QFile::remove(gecici);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(neden, QDir::toNativeSeparators(gecici)).toStdString());
    }
    return gecici;
}

// Puts the waiting copy into place and gives it the upload moment as its time.
void yerine_al(const QString& gecici, const QString& hedef) {
    const QString hata = altyapi::yerine_koy(gecici, hedef);
    if (!hata.isEmpty()) {
        QFile::remove(gecici);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(hata, QDir::toNativeSeparators(hedef)).toStdString());
    }
    QFile f(hedef);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

struct Temizlenen {
    QStringList silinen;  // names without folder, the archive folder left out
    int ayni = 0;
    QString yedek;
};

// Removes candidates: identical ones at once, the others (and `eski` when it exists) behind
// one safety zip labelled `etiket` with paths relative to `kok`.
Temizlenen eskileri_sil(const QStringList& adaylar, const QString& secilen, const QString& eski, const QString& kok,
                        const QString& etiket) {
    Temizlenen t;
    QStringList yedeklenecek;
    for (const QString& a : adaylar) {
        if (!secilen.isEmpty() && ayni_yol(a, secilen)) continue;
        if (!secilen.isEmpty() && _ayni_dosya(a, secilen)) {
            if (!temizlik::sil({a}).isEmpty()) {
                t.silinen << QFileInfo(a).fileName();
                ++t.ayni;
            }
        } else {
            yedeklenecek << a;
        }
    }
    const bool eski_var = QFileInfo(eski).isDir();
    if (eski_var) yedeklenecek << eski;
    if (yedeklenecek.isEmpty()) return t;
    t.yedek = temizlik::guvenlik_yedegi(yedeklenecek, kok, etiket);
    for (const QString& y : temizlik::sil(yedeklenecek))
        if (!ayni_yol(y, eski)) t.silinen << QFileInfo(y).fileName();
    return t;
}

// Algorithm shared by statements and sub-ledgers: the folder's older input files.
Temizlenen klasor_eskilerini_sil(const QString& klasor, const QString& secilen) {
    return eskileri_sil(_kok_ekstre_dosyalari(klasor), secilen, QDir(klasor).filePath(ESKI_EKSTRE_DIZINI), klasor,
                        temizlik::ETIKET_EKSTRE);
}

} // namespace

const QStringList& EKSTRE_UZANTILARI() {
    static const QStringList u{QStringLiteral(".pdf"), QStringLiteral(".xls"), QStringLiteral(".xlsx")};
    return u;
}

bool _ayni_dosya(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (!fa.isFile() || !fb.isFile() || fa.size() != fb.size()) return false;
    QFile da(a), db(b);
    if (!da.open(QIODevice::ReadOnly) || !db.open(QIODevice::ReadOnly)) return false;
    while (true) {
        const QByteArray x = da.read(BLOK), y = db.read(BLOK);
        if (x != y) return false;
        if (x.isEmpty()) return !da.error() && !db.error() && da.atEnd() && db.atEnd();
    }
}

QStringList _kok_ekstre_dosyalari(const QString& klasor, const QStringList& uzantilar) {
    QStringList sonuc;
    const QDir d(klasor);
    if (!d.exists()) return sonuc;
    QStringList adlar = d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(adlar.begin(), adlar.end());
    for (const QString& a : adlar)
        if (uzantili(a, uzantilar)) sonuc << d.filePath(a);
    return sonuc;
}

QString _plan_hedef_adi(const QString& kaynak_adi) {
    const QString kok = QFileInfo(kaynak_adi).completeBaseName();
    if (fis_ortak::N(kok).startsWith(QLatin1String("HESAP_PLANI"))) return kaynak_adi;
    return QStringLiteral("hesap_plani_") + kaynak_adi;
}

std::pair<QString, bool> _hesap_kimligi(const std::optional<BankaHesabi>& hesap) {
    if (!hesap) return {QString(), true};
    return {hesap->kod, hesap->ana};
}

QString _ekstre_dizini(const QString& dizin, const std::optional<BankaHesabi>& hesap) {
    const auto [kod, ana] = _hesap_kimligi(hesap);
    return banka_aktarim::ekstre_dizini(dizin, ana || kod.trimmed().isEmpty() ? QString() : kod.trimmed());
}

Yukleme hesap_plani_ekle(const QString& ad, const QString& kaynak) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    if (!kaynak_adi.toLower().endsWith(QLatin1String(".xlsx")))
        throw DegerHatasi(QStringLiteral("Hesap planı .xlsx olmalı, seçilen dosya: %1\n\n"
                                         "Velon'da hesap planını 'Excel 2007 ve üzeri (.xlsx)' olarak dışa aktarın.")
                              .arg(kaynak_adi));
    const QString dizin = firma_klasoru(ad);
    const QString klasor = QDir(dizin).filePath(fis_ortak::ALT_PLAN);
    klasor_kur(klasor);
    Yukleme y;
    y.yol = QDir(klasor).filePath(_plan_hedef_adi(kaynak_adi));
    if (ayni_yol(kaynak, y.yol)) return y;

    const QString gecici = gecici_kopya(kaynak, y.yol);
    const QStringList uzantilar{QStringLiteral(".xlsx"), QStringLiteral(".xls")};
    QStringList adaylar = _kok_ekstre_dosyalari(klasor, uzantilar);
    for (const QString& a : _kok_ekstre_dosyalari(dizin, uzantilar))
        if (fis_ortak::N(QFileInfo(a).fileName()).startsWith(QLatin1String("HESAP_PLANI"))) adaylar << a;
    const Temizlenen t = eskileri_sil(adaylar, kaynak, QDir(klasor).filePath(ESKI_PLAN_DIZINI), dizin,
                                      temizlik::ETIKET_HESAP_PLANI);
    yerine_al(gecici, y.yol);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    onbellekleri_dus(ad);
    return y;
}

Yukleme ekstre_ekle(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    if (!uzantili(kaynak_adi, EKSTRE_UZANTILARI()))
        throw DegerHatasi(
            QStringLiteral("Ekstre PDF ya da Excel olmalı (.pdf / .xls / .xlsx), seçilen dosya: %1").arg(kaynak_adi));
    const QString dizin = firma_klasoru(ad);
    const QString klasor = _ekstre_dizini(dizin, hesap);
    klasor_kur(klasor);
    Yukleme y;
    y.yol = QDir(klasor).filePath(kaynak_adi);
    if (ayni_yol(kaynak, y.yol)) return y;

    // The copy first: when it fails the old statement and its outputs stay.
    const QString gecici = gecici_kopya(kaynak, y.yol);
    const Temizlenen t = klasor_eskilerini_sil(klasor, kaynak);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    if (t.silinen.size() > t.ayni) {
        const auto [kod, ana] = _hesap_kimligi(hesap);
        y.cikti = hesap_artiklarini_sil(ad, kod, ana, hesap ? hesap->kural_yolu : QString(),
                                        QStringLiteral("%1_ekstre_degisti").arg(ad))
                      .first;
    }
    yerine_al(gecici, y.yol);
    onbellekleri_dus(ad);

    QString kural = hesap ? hesap->kural_yolu : QString();
    if (kural.isEmpty() && !hesap) {
        const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
        if (!yollar.isEmpty()) kural = yollar.first();
    }
    if (!kural.isEmpty()) {
        try {
            y.kart = banka_karti::ekstreden_tamamla(ad, kural, y.yol);
        } catch (...) {
            _yutulan_hata("kart tamamlama", std::current_exception());
        }
    }
    return y;
}

Yukleme ekstre_kaldir(const QString& ad, const std::optional<BankaHesabi>& hesap) {
    const QString dizin = firma_klasoru(ad);
    const QString klasor = _ekstre_dizini(dizin, hesap);
    if (!QFileInfo(klasor).isDir()) throw DegerHatasi(EKSTRE_YOK);
    const Temizlenen t = klasor_eskilerini_sil(klasor, {});
    if (t.silinen.isEmpty()) throw DegerHatasi(EKSTRE_YOK);
    const auto [kod, ana] = _hesap_kimligi(hesap);
    Yukleme y;
    y.silinen = t.silinen;
    y.yedek = t.yedek;
    y.cikti = hesap_artiklarini_sil(ad, kod, ana, hesap ? hesap->kural_yolu : QString(),
                                    QStringLiteral("%1_ekstre_kaldirildi").arg(ad))
                  .first;
    if (!ana) temizlik::sil(temizlik::bos_klasorleri_topla(QDir(dizin).filePath(fis_ortak::ALT_EKSTRE)));
    onbellekleri_dus(ad);
    return y;
}

Yukleme muavin_ekle(const QString& ad, const QString& kaynak, const QString& hesap_kodu) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    if (!uzantili(kaynak_adi, banka_aktarim::MUAVIN_UZANTILARI()))
        throw DegerHatasi(QStringLiteral("Muavin Excel olmalı (.xlsx / .xls), seçilen dosya: %1\n\n"
                                         "Velon'da 102 hesabının 'Muavin Defter' dökümünü Excel olarak dışa aktarın.")
                              .arg(kaynak_adi));
    const QString dizin = firma_klasoru(ad);
    const QString klasor = banka_aktarim::muavin_dizini(dizin, hesap_kodu.trimmed());
    klasor_kur(klasor);
    Yukleme y;
    y.yol = QDir(klasor).filePath(kaynak_adi);
    if (ayni_yol(kaynak, y.yol)) return y;
    const QString gecici = gecici_kopya(kaynak, y.yol);
    const Temizlenen t = klasor_eskilerini_sil(klasor, kaynak);
    yerine_al(gecici, y.yol);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    return y;
}

std::pair<QString, std::optional<QDateTime>> muavin_bilgisi(const QString& ad, const QString& hesap_kodu) {
    const QString dizin = firma_dizini(ad);
    const QString yol = _sessiz(banka_aktarim::muavin_bul, dizin, hesap_kodu.trimmed());
    if (yol.isEmpty()) return {QString(), std::nullopt};
    const QDateTime t = QFileInfo(yol).lastModified();
    return {yol, t.isValid() ? std::optional<QDateTime>(t) : std::nullopt};
}

} // namespace cekirdek::firma
