/*
 * Moves the data folders to a new root in stages: check the target, list the files, look for
 * conflicts, copy, then rename the old folders. Each stage starts only if the one before it raised
 * no refusal, so the old folders keep their names until every listed file is at the target. Files
 * are handled as paths relative to the root, which lets one list serve both sides. ozet uses the
 * same listing to measure a move beforehand, and geri_adlandir uses the result of tasi to undo the
 * renaming.
 */
#include "Cekirdek/hizmet/tasima.h"

#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/okuma_kancasi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace cekirdek::tasima {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.tasima")); }

OkumaKancasi& denetci() {
    static OkumaKancasi k;
    return k;
}

// Files are read in pieces of 1 MiB, so memory use does not grow with file size.
constexpr qint64 BLOK = 1048576;

#ifdef Q_OS_WIN
// With this setting "D:/Veri" and "d:/veri" count as the same root on Windows, while other systems
// keep them apart.
constexpr Qt::CaseSensitivity YOL_HARF = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity YOL_HARF = Qt::CaseSensitive;
#endif

// Absolute, cleaned, links resolved for the part of the path that exists.
QString mutlak(const QString& yol) {
    QString yer = QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
    QString kalan;
    while (!yer.isEmpty()) {
        // canonicalFilePath is empty for a path that does not exist, so the loop climbs until a
        // parent exists and puts the rest back. If "/a/bag" links to "/m" and "/a/bag/x/y" does
        // not exist yet, kalan grows to "/x/y" and the result is "/m/x/y".
        const QString c = QFileInfo(yer).canonicalFilePath();
        if (!c.isEmpty()) return QDir::cleanPath(c + kalan);
        const qsizetype i = yer.lastIndexOf(QLatin1Char('/'));
        if (i <= 0) break;
        kalan = yer.mid(i) + kalan;
        yer = yer.left(i);
    }
    return QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
}

bool ayni_yol(const QString& a, const QString& b) { return a.compare(b, YOL_HARF) == 0; }
bool icinde_mi(const QString& yol, const QString& klasor) {
    // The added slash keeps sibling names apart: "/v/Firmalar2" is not inside "/v/Firmalar".
    return ayni_yol(yol, klasor) || yol.startsWith(klasor + QLatin1Char('/'), YOL_HARF);
}

void topla(const QString& kok, const QString& goreli, QStringList& cikti) {
    const QDir d(kok + QLatin1Char('/') + goreli);
    const QFileInfoList girdiler =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& g : girdiler) {
        // Links are not followed, so the walk cannot loop through one or leave the folder tree.
        if (g.isSymLink()) continue;
        const QString ad = goreli + QLatin1Char('/') + g.fileName();
        if (g.isDir()) {
            // A skipped folder drops its whole subtree. Only files enter the list, so an empty
            // folder adds nothing to it.
            if (!atlanir_mi(g.fileName(), true)) topla(kok, ad, cikti);
        } else if (g.isFile() && !atlanir_mi(g.fileName(), false)) {
            cikti << ad;
        }
    }
}

QStringList dosya_listesi(const QString& kok) {
    QStringList liste;
    for (const QString& k : KLASORLER())
        if (QFileInfo(kok + QLatin1Char('/') + k).isDir()) topla(kok, k, liste);
    return liste;
}

QByteArray dosya_ozeti(const QString& yol, bool* tamam) {
    QFile f(yol);
    *tamam = f.open(QIODevice::ReadOnly);
    if (!*tamam) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    while (true) {
        const QByteArray b = f.read(BLOK);
        // read returns no bytes both at the end of the file and on failure, so the error has to be
        // tested before the empty block ends the loop.
        if (f.error() != QFileDevice::NoError) {
            *tamam = false;
            return {};
        }
        if (b.isEmpty()) break;
        h.addData(b);
    }
    return h.result();
}

// The same file is already at the target (a move tried again after a failure).
bool ayni_icerik(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // Comparing sizes first avoids hashing two files that cannot be equal.
    if (!fb.isFile() || fa.size() != fb.size()) return false;
    bool t1 = false, t2 = false;
    const QByteArray x = dosya_ozeti(a, &t1), y = dosya_ozeti(b, &t2);
    // A file that cannot be read counts as different, so tasi reports a conflict and does not take
    // the target for a finished copy.
    return t1 && t2 && x == y;
}

// Copies with the file's times; the system's reason on failure (no partial copy stays).
QString kopyala(const QString& kaynak, const QString& hedef) {
    if (const auto h = denetci().sor(kaynak); h && !h->isEmpty()) return *h;
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly)) return altyapi::dosya_nedeni(giris);
    if (!altyapi::klasor_olustur(QFileInfo(hedef).absolutePath()).isEmpty()) return QStringLiteral("klasör oluşturulamadı");
    QFile cikis(hedef);
    // NewOnly refuses a file that appeared after the conflict check. This return also comes before
    // the removal below, so such a file is neither overwritten nor deleted.
    if (!cikis.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return altyapi::dosya_nedeni(cikis);
    QString hata;
    while (hata.isEmpty()) {
        const QByteArray b = giris.read(BLOK);
        if (giris.error() != QFileDevice::NoError) {
            hata = altyapi::dosya_nedeni(giris);
            break;
        }
        if (b.isEmpty()) break;
        // A short write counts as a failure, and the loop condition then ends the copy.
        if (cikis.write(b) != b.size()) hata = altyapi::dosya_nedeni(cikis);
    }
    // QFile buffers its writes, so a full disk may show up only at this flush.
    if (hata.isEmpty() && !cikis.flush()) hata = altyapi::dosya_nedeni(cikis);
    if (hata.isEmpty()) {
        const QFileInfo bilgi(kaynak);
        // The times are set after the last write, which would otherwise change them again, and
        // while the file is still open, as setFileTime requires.
        cikis.setFileTime(bilgi.lastModified(), QFileDevice::FileModificationTime);
        cikis.setFileTime(bilgi.lastRead(), QFileDevice::FileAccessTime);
    }
    // Closed before the removal, because Windows does not delete a file that is open.
    cikis.close();
    if (!hata.isEmpty()) QFile::remove(hedef);
    return hata;
}

QString ilk_bes(const QStringList& l) { return l.mid(0, 5).join(QLatin1Char('\n')); }

} // namespace

void okuma_denetcisi_koy(OkumaDenetcisi d) { denetci().koy(std::move(d)); }

QStringList KLASORLER() {
    return {QStringLiteral("Firmalar"), ayarlar::OFIS_DIZIN_ADI, QString::fromLatin1(ayarlar::KUTUPHANE_DIZIN_ADI),
            QStringLiteral("Gelen_Ekstreler")};
}

bool atlanir_mi(const QString& ad, bool klasor) {
    const QString k = ad.toLower();
    // Folders are matched by whole name only, so a folder called "eski.tmp" is still moved. The
    // suffix and prefix rules are for files, such as "Rapor.TMP" or "~$Liste.xlsx".
    if (klasor) return ATLANAN_KLASORLER.contains(k);
    if (ATLANAN_ADLAR.contains(k)) return true;
    for (const QString& u : ATLANAN_UZANTILAR)
        if (k.endsWith(u)) return true;
    for (const QString& o : ATLANAN_ON_EKLER)
        if (k.startsWith(o)) return true;
    return false;
}

std::pair<int, qint64> ozet(const QString& kok) {
    const QString k = mutlak(kok);
    const QStringList liste = dosya_listesi(k);
    qint64 bayt = 0;
    for (const QString& g : liste) {
        const QFileInfo f(k + QLatin1Char('/') + g);
        // A file that vanished after the listing still counts as a file but adds no bytes.
        if (f.exists()) bayt += f.size();
    }
    return {int(liste.size()), bayt};
}

bool hedefte_veri_var(const QString& yol) {
    const QDir firmalar(yol + QStringLiteral("/Firmalar"));
    if (firmalar.exists()) {
        // Files lying directly in this folder do not count as data; only sub-folders do.
        for (const QString& ad : firmalar.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!ad.startsWith(QLatin1Char('.'))) return true;
    }
    const QDir ofis(yol + QStringLiteral("/Ofis"));
    return ofis.exists() && !ofis.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

void hedef_denetle(const QString& eski, const QString& yeni) {
    // Both paths are resolved first, so a link that leads back to the old root is recognised.
    const QString e = mutlak(eski);
    const QString y = mutlak(yeni);
    if (ayni_yol(e, y)) throw DegerHatasi(QStringLiteral("Yeni klasör şu anki veri klasörüyle aynı."));
    // A target inside a moved folder would be renamed together with it. With the old root "/v",
    // "/v/Firmalar/yeni" is refused but "/v/yeni" is allowed.
    for (const QString& k : KLASORLER())
        if (icinde_mi(y, e + QLatin1Char('/') + k))
            throw DegerHatasi(QStringLiteral("Yeni klasör, taşınan veri klasörlerinin içinde olamaz."));
}

TasimaSonucu tasi(const QString& eski, const QString& yeni, const Ilerleme& ilerleme) {
    hedef_denetle(eski, yeni);
    const QString e = mutlak(eski);
    const QString y = mutlak(yeni);

    const QStringList liste = dosya_listesi(e);

    // A file of another content at a target path is never overwritten: the move is refused
    // before anything is copied. A target that already holds the same file is left as it is.
    QStringList cakisan;
    // Runs parallel to liste by index; true means the target already holds the same content and
    // needs no copy.
    QList<bool> hazir(liste.size(), false);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString hedef = y + QLatin1Char('/') + liste[i];
        // exists follows links and is false for a broken one, so the link test is needed to make
        // that a conflict too.
        if (!QFileInfo::exists(hedef) && !QFileInfo(hedef).isSymLink()) continue;
        if (ayni_icerik(e + QLatin1Char('/') + liste[i], hedef)) {
            hazir[i] = true;
            continue;
        }
        cakisan << QDir::toNativeSeparators(liste[i]);
    }
    if (!cakisan.isEmpty())
        throw DegerHatasi(QStringLiteral("Yeni klasörde aynı adlı, içeriği farklı %1 dosya var — taşıma yapılmadı, "
                                         "hiçbir dosyanın üzerine yazılmadı.\n\nİlk dosyalar:\n%2")
                              .arg(cakisan.size())
                              .arg(ilk_bes(cakisan)));

    TasimaSonucu sonuc;
    const int toplam = int(liste.size());
    for (int i = 0; i < toplam; ++i) {
        const QString kaynak = e + QLatin1Char('/') + liste[i];
        const QString hedef = y + QLatin1Char('/') + liste[i];
        // A failed file does not stop the loop, so the message can give the full count of
        // failures. Copies already made stay at the target and are recognised as ready on the next
        // try.
        const QString hata = hazir[i] ? QString() : kopyala(kaynak, hedef);
        if (hata.isEmpty()) {
            ++sonuc.dosya;
            sonuc.bayt += QFileInfo(hedef).size();
        } else {
            sonuc.hatalar << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(liste[i]), hata);
        }
        if (ilerleme) ilerleme(i + 1, toplam);
    }
    if (!sonuc.hatalar.isEmpty()) {
        log_().warning(QStringLiteral("Veri taşıma yapılmadı: %1 dosya kopyalanamadı").arg(sonuc.hatalar.size()));
        throw DegerHatasi(QStringLiteral("%1 dosya kopyalanamadı — taşıma yapılmadı, program eski klasörle çalışmaya "
                                         "devam ediyor.\n\nİlk dosyalar:\n%2")
                              .arg(sonuc.hatalar.size())
                              .arg(ilk_bes(sonuc.hatalar)));
    }

    // One stamp is taken before the loop, so the folders of one move share the same suffix.
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (const QString& k : KLASORLER()) {
        const QString eski_yol = e + QLatin1Char('/') + k;
        if (!QFileInfo(eski_yol).isDir()) continue;
        const QString yeni_ad = eski_yol + QString::fromLatin1(TASINDI_EKI) + damga;
        QFile klasor(eski_yol);
        if (klasor.rename(yeni_ad)) {
            sonuc.eski_adlar << yeni_ad;
        } else {
            // A failed rename is only logged, since the data is already complete at the target.
            // The folder stays out of eski_adlar, so geri_adlandir does not touch it.
            log_().warning(QStringLiteral("Eski klasörün adı değiştirilemedi (%1): %2")
                               .arg(gunluk::yol_maskele(QDir::toNativeSeparators(eski_yol)), klasor.errorString()));
        }
    }
    log_().info(QStringLiteral("Veri taşındı: %1 dosya, %2").arg(sonuc.dosya).arg(boyut_metni(sonuc.bayt)));
    return sonuc;
}

QStringList geri_adlandir(const TasimaSonucu& sonuc) {
    QStringList kalan;
    const QString ek = QString::fromLatin1(TASINDI_EKI);
    for (const QString& yol : sonuc.eski_adlar) {
        // The last marker is the one that counts, because a parent folder may carry one from an
        // earlier move. A path without a marker gives an empty name and is returned as not
        // restored.
        const qsizetype i = yol.lastIndexOf(ek);
        const QString ad = i > 0 ? yol.left(i) : QString();
        QFile klasor(yol);
        // The rename is tried only when the old name is free, broken links included. If it was not
        // tried, the file object holds no error and the warning gives no reason.
        if (ad.isEmpty() || QFileInfo::exists(ad) || QFileInfo(ad).isSymLink() || !klasor.rename(ad)) {
            log_().warning(QStringLiteral("Eski klasörün adı geri alınamadı (%1)%2")
                               .arg(gunluk::yol_maskele(QDir::toNativeSeparators(yol)),
                                    klasor.error() == QFileDevice::NoError ? QString()
                                                                           : QStringLiteral(": ") + klasor.errorString()));
            kalan << yol;
        }
    }
    if (kalan.isEmpty() && !sonuc.eski_adlar.isEmpty())
        log_().info(QStringLiteral("Eski klasörler adlarına geri döndü: %1 klasör").arg(sonuc.eski_adlar.size()));
    return kalan;
}

QString boyut_metni(qint64 bayt) {
    if (bayt >= 1073741824LL) return QString::asprintf("%.1f GB", double(bayt) / 1073741824.0);
    if (bayt >= 1048576LL) return QString::asprintf("%.1f MB", double(bayt) / 1048576.0);
    // Anything below 1 MiB is shown in whole KB, rounded down but at least 1: 500 bytes give "1
    // KB" and 2047 bytes also give "1 KB".
    return QStringLiteral("%1 KB").arg(std::max<qint64>(1, bayt / 1024));
}

} // namespace cekirdek::tasima
