/*
 * Zips the company tree and the office folders beside it into a stamped archive, rotates old
 * archives, and puts the company tree back from one. `gunluk_yedek` chains the check for today's
 * backup, `al`, `buda` and the pruning of deletion copies. `yedekler` recognises archives by file
 * name, so the daily check, the size total and the rotation all hang on the stamp `al` writes into
 * the name. A restore judges the entry list, extracts beside the live tree and then swaps folders
 * by rename. The state shared between calls is the read hook, asked before a file is zipped.
 */
#include "Cekirdek/hizmet/yedek.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/yol_korumasi.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/okuma_kancasi.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/silinenler.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <limits>
#include <mutex>

namespace cekirdek::yedek {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.yedek")); }

// Built on first use and the same object on every call, so a hook set through
// `okuma_denetcisi_koy` is the one `okunabilir_mi` asks.
OkumaKancasi& denetci() {
    static OkumaKancasi k;
    return k;
}

// Empty means readable. An answer from the hook, even an empty one, replaces the real test, which
// opens the file and lets it close again on return.
QString okunabilir_mi(const QString& yol) {
    if (const auto h = denetci().sor(yol)) return *h;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    return {};
}

// Compares the whole name: ".arsiv" is skipped, ".Arsiv2" is entered.
bool atlanan_klasor(const QString& ad) {
    for (const QString& a : ATLANAN_KLASORLER)
        if (ad.compare(a, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// One hit is enough: "x.KILIT" falls to the suffix test, "~$a.xlsx" to the prefix test and
// "a.xlsx.tmp1" to the substring test.
bool atlanan_dosya(const QString& ad) {
    for (const QString& u : ATLANAN_UZANTILAR)
        if (ad.endsWith(u, Qt::CaseInsensitive)) return true;
    for (const QString& o : ATLANAN_ON_EKLER)
        if (ad.startsWith(o)) return true;
    for (const QString& a : ATLANAN_ARA_EKLER)
        if (ad.contains(a, Qt::CaseInsensitive)) return true;
    return false;
}

// Files of a tree, top-down in name order; skipped folders are not entered, links not followed.
void dosyalari_topla(const QString& klasor, const QString& goreli, QStringList& cikti) {
    const QDir d(klasor);
    // QDir leaves hidden and system entries out unless asked, and they would then be missing from
    // the backup without a trace.
    const QFileInfoList girdiler =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& g : girdiler) {
        // Tested before `isDir`, which looks through a link: a link to a parent folder would make
        // the recursion run in circles.
        if (g.isSymLink()) continue;
        // The relative name grows with the recursion, such as "A/2026/x.json", and ends up in the
        // zip entry name, so it uses "/" on every platform.
        const QString ad = goreli.isEmpty() ? g.fileName() : goreli + QLatin1Char('/') + g.fileName();
        if (g.isDir()) {
            if (!atlanan_klasor(g.fileName())) dosyalari_topla(g.absoluteFilePath(), ad, cikti);
        } else if (g.isFile()) {
            if (!atlanan_dosya(g.fileName())) cikti << ad;
        }
    }
}

QString simdi_damgasi() { return QDateTime::currentDateTime().toString(QString::fromLatin1(DAMGA_BICIMI)); }

const QRegularExpression& ad_deseni() {
    // Group 1 is the stamp. The digit counts mirror DAMGA_BICIMI, so the two change together. The
    // anchors keep out names such as "Firmalar_20260729_101500.zip.tmp".
    static const QRegularExpression d(QStringLiteral("^%1([0-9]{8}_[0-9]{6})\\.zip$").arg(QString::fromLatin1(ON_EK)));
    return d;
}

QString yol_metni(const QString& yol) { return gunluk::yol_maskele(QDir::toNativeSeparators(yol)); }

QString mb(qint64 bayt) { return QString::asprintf("%.1f", double(bayt) / 1048576.0); }

// Entries a restore extracts: everything but the manifest and the office files.
bool acilir_mi(const altyapi::ZipGirdisi& g) {
    // EK_ON_EK ends in a slash, so the prefix test misses an entry named plainly "_disaridan"; the
    // last comparison catches that one.
    return g.ad != QLatin1String(MANIFEST) && !g.ad.startsWith(QLatin1String(EK_ON_EK)) &&
           g.ad != QLatin1String("_disaridan");
}

// The sentence promises that nothing was extracted, so the extraction loop removes its temporary
// folder before throwing it.
QString guvensiz_girdi_cumlesi(const QString& ad) {
    return QStringLiteral("yedekte yerine açılamayacak bir girdi var: \"%1\" (Firmalar klasörünün dışını gösteren, "
                          "geçersiz karakterli ya da bir klasörün yerine düşen ad) — yedekten hiçbir şey açılmadı.")
        .arg(altyapi::gorunur_ad(ad));
}

// The first entry that could not be extracted where its name says, or empty: an unsafe name
// anywhere in the zip, or a file entry standing where another entry needs a folder.
QString acilamayan_girdi(const std::vector<altyapi::ZipGirdisi>& girdiler) {
    // Entries can come in any order, so folders and files are collected first and compared
    // afterwards. With a file "A" and a file "A/b.json", the second puts "A" among the folders and
    // the last loop returns "A".
    QSet<QString> klasorler;
    QList<QPair<QString, QString>> dosyalar;  // (clean path, entry name)
    for (const altyapi::ZipGirdisi& g : girdiler) {
        // Comes before the `acilir_mi` filter, so an unsafe name refuses the zip even on an entry
        // that would not be extracted.
        if (!guvenli_girdi_adi(g.ad)) return g.ad;
        if (!acilir_mi(g)) continue;
        const QString temiz = QDir::cleanPath(g.ad);
        // "./" cleans to ".", the tree itself: harmless as a folder entry, impossible as a file.
        if (temiz == QLatin1String(".")) {
            if (!g.klasor) return g.ad;
            continue;
        }
        if (g.klasor) klasorler.insert(temiz);
        else dosyalar.append({temiz, g.ad});
        // Adds each parent of the entry: "A/2026/x.json" yields "A" and "A/2026". Zips need not
        // list their folders, so these are derived from the names.
        for (qsizetype i = temiz.indexOf(QLatin1Char('/')); i > 0; i = temiz.indexOf(QLatin1Char('/'), i + 1))
            klasorler.insert(temiz.left(i));
    }
    for (const auto& [temiz, ad] : dosyalar)
        if (klasorler.contains(temiz)) return ad;
    return {};
}

} // namespace

void okuma_denetcisi_koy(OkumaDenetcisi d) { denetci().koy(std::move(d)); }

QString DIZIN() { return paket::YEDEK_DIZINI(); }

QList<Yedek> yedekler() {
    QList<Yedek> liste;
    const QDir d(DIZIN());
    if (!d.exists()) return liste;
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const auto m = ad_deseni().match(f.fileName());
        if (!m.hasMatch()) continue;
        // The pattern checks digits only; a stamp with month 13 passes it and is dropped here as
        // an invalid date.
        const QDateTime zaman = QDateTime::fromString(m.captured(1), QString::fromLatin1(DAMGA_BICIMI));
        if (!zaman.isValid()) continue;
        if (!f.exists()) continue;
        liste.append(Yedek{f.absoluteFilePath(), m.captured(1), f.size(), zaman});
    }
    // `buda` deletes from the tail of this list, so turning the order round would make it delete
    // the newest backups.
    std::stable_sort(liste.begin(), liste.end(), [](const Yedek& a, const Yedek& b) { return a.zaman > b.zaman; });
    return liste;
}

// Goes by the stamp in the name, not the file time, so a backup copied back into the folder still
// counts for the day it was taken.
bool bugun_yedek_var_mi() {
    const QDate bugun = QDate::currentDate();
    for (const Yedek& y : yedekler())
        if (y.zaman.date() == bugun) return true;
    return false;
}

qint64 toplam_boyut() {
    qint64 t = 0;
    for (const Yedek& y : yedekler()) t += y.boyut;
    return t;
}

YedekSonucu al(const QString& firmalar_dizini, const QString& hedef) {
    YedekSonucu sonuc;
    const QFileInfo firmalar(firmalar_dizini);
    // A missing company tree is a skip, not an error, and returns before the backup folder is
    // created.
    if (!firmalar.isDir()) {
        log_().info(QStringLiteral("Yedek atlandı — Firmalar klasörü yok: %1").arg(yol_metni(firmalar_dizini)));
        sonuc.atlandi = true;
        return sonuc;
    }
    const QString dizin = DIZIN();
    // `klasor_olustur` answers with an error text, empty on success. This runs even when `hedef`
    // is given, so the exception is possible then too.
    if (!altyapi::klasor_olustur(dizin).isEmpty())
        throw CumleliHata(QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(dizin)));
    const QString zip = hedef.isEmpty()
                            ? QDir(dizin).filePath(QString::fromLatin1(ON_EK) + simdi_damgasi() + QStringLiteral(".zip"))
                            : hedef;
    const QString kok = firmalar.absoluteFilePath();
    // `absolutePath` is the parent: for "D:/Veri/Firmalar" it gives "D:/Veri", where the office
    // folders are looked up.
    const QString veri_koku = firmalar.absolutePath();

    altyapi::ZipYazici yazici(zip);
    QStringList atlanan_firma, atlanan_ofis;
    int alinan_firma = 0;

    QStringList firma_dosyalari;
    dosyalari_topla(kok, QString(), firma_dosyalari);
    for (const QString& ad : firma_dosyalari) {
        const QString yol = kok + QLatin1Char('/') + ad;
        // Asked before the writer sees the file, so an unreadable one becomes a line in the
        // skipped list and the backup goes on.
        const QString hata = okunabilir_mi(yol);
        if (!hata.isEmpty()) {
            atlanan_firma << QStringLiteral("%1  (%2)").arg(ad, hata);
            continue;
        }
        // Counts the files the writer accepted. A writer error ends the loop, and the outcome is
        // then read from `kapat` below.
        if (yazici.ekle_dosya(ad, yol)) {
            ++alinan_firma;
        } else if (yazici.hata()) {
            break;
        }
    }

    int alinan_ofis = 0;
    for (const QString& klasor : {QString::fromLatin1(ayarlar::KUTUPHANE_DIZIN_ADI), ayarlar::OFIS_DIZIN_ADI}) {
        const QString yer = veri_koku + QLatin1Char('/') + klasor;
        // The `break` further down leaves just the inner loop; checking the writer here keeps the
        // second folder from being started after an error.
        if (!QFileInfo(yer).isDir() || yazici.hata()) continue;
        QStringList dosyalar;
        // Starting from the folder's own name gives "Ofis/a.docx", which serves twice: below
        // `veri_koku` as the path to read, and behind EK_ON_EK as the entry
        // "_disaridan/Ofis/a.docx". `acilir_mi` filters on that prefix, so a restore leaves these
        // files out.
        dosyalari_topla(yer, klasor, dosyalar);
        for (const QString& goreli : dosyalar) {
            const QString yol = veri_koku + QLatin1Char('/') + goreli;
            const QString ad = QString::fromLatin1(EK_ON_EK) + goreli;
            const QString hata = okunabilir_mi(yol);
            if (!hata.isEmpty()) {
                atlanan_ofis << QStringLiteral("%1  (%2)").arg(ad, hata);
                continue;
            }
            if (yazici.ekle_dosya(ad, yol)) {
                ++alinan_ofis;
            } else if (yazici.hata()) {
                break;
            }
        }
    }

    // Built after both loops because it reports their counts and skipped files. The "Dosya" line
    // covers the company tree; skipped office files appear among the ATLANDI lines.
    QStringList manifest;
    manifest << QString::fromUtf8(surum::UYGULAMA) + QStringLiteral(" — Firmalar yedeği")
             << QStringLiteral("Alındı : ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
             << QStringLiteral("Kaynak : ") + yol_metni(kok)
             << QStringLiteral("Dosya  : %1 alındı, %2 atlandı").arg(alinan_firma).arg(atlanan_firma.size())
             << QString();
    for (const QString& a : atlanan_firma) manifest << QStringLiteral("ATLANDI: ") + a;
    for (const QString& a : atlanan_ofis) manifest << QStringLiteral("ATLANDI: ") + a;
    yazici.ekle_bayt(QString::fromLatin1(MANIFEST), (manifest.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                     QDateTime::currentDateTime());

    sonuc.atlanan = atlanan_firma + atlanan_ofis;
    // Success is known once the zip is closed. A failure here is returned, not thrown: empty
    // `yol`, zero `dosya`, and the reason added behind the skipped files.
    const altyapi::Durum d = yazici.kapat();
    if (!d) {
        const QString hata = d.hata().ayrinti.isEmpty() ? d.hata().cumle() : d.hata().ayrinti;
        log_().warning(QStringLiteral("Yedek alınamadı (%1): %2").arg(yol_metni(zip), hata));
        QFile::remove(zip + QStringLiteral(".tmp"));
        sonuc.atlanan << QStringLiteral("YEDEK ALINAMADI: ") + hata;
        sonuc.yol.clear();
        sonuc.dosya = 0;
        return sonuc;
    }
    sonuc.yol = zip;
    sonuc.dosya = alinan_firma + alinan_ofis;
    sonuc.bayt = QFileInfo(zip).size();
    log_().info(QStringLiteral("Yedek alındı: %1 (%2 dosya, %3 MB, %4 atlandı)")
                    .arg(QFileInfo(zip).fileName(), QString::number(sonuc.dosya),
                         QString::asprintf("%.1f", double(sonuc.bayt) / 1048576.0), QString::number(sonuc.atlanan.size())));
    return sonuc;
}

QStringList buda(int en_cok_adet, qint64 en_cok_bayt) {
    // With zero or a negative limit the loop below would start at the newest backup and delete it
    // as well.
    if (en_cok_adet < 1) en_cok_adet = 1;
    QStringList silinen;
    const QList<Yedek> hepsi = yedekler();
    // The list is newest first, so with 16 backups and a limit of 14, indexes 14 and 15 go. A file
    // that cannot be deleted is logged and the loop continues.
    for (qsizetype i = en_cok_adet; i < hepsi.size(); ++i) {
        QFile f(hepsi[i].yol);
        if (f.remove()) {
            silinen << hepsi[i].yol;
        } else {
            log_().warning(QStringLiteral("Eski yedek silinemedi (%1): %2").arg(yol_metni(hepsi[i].yol), f.errorString()));
        }
    }
    QList<Yedek> kalan = hepsi.mid(0, en_cok_adet);
    qint64 toplam = 0;
    for (const Yedek& y : kalan) toplam += y.boyut;
    // Three backups of 4 GiB against a limit of 10 GiB: 12 is too much, the oldest goes, 8 fits.
    // The size check keeps the newest even when it exceeds the limit alone.
    while (kalan.size() > 1 && toplam > en_cok_bayt) {
        const Yedek en_eski = kalan.takeLast();
        QFile f(en_eski.yol);
        if (!f.remove()) {
            log_().warning(QStringLiteral("Eski yedek silinemedi (%1): %2").arg(yol_metni(en_eski.yol), f.errorString()));
            // Going on would delete newer backups while an older one stays.
            break;
        }
        silinen << en_eski.yol;
        toplam -= en_eski.boyut;
    }
    if (!silinen.isEmpty()) log_().info(QStringLiteral("Yedek rotasyonu: %1 eski yedek silindi").arg(silinen.size()));
    return silinen;
}

YedekSonucu gunluk_yedek(const QString& firmalar_dizini) {
    if (bugun_yedek_var_mi()) {
        YedekSonucu s;
        s.atlandi = true;
        return s;
    }
    YedekSonucu s = al(firmalar_dizini);
    // Runs after `al` so that the new backup takes part in the count as the newest. If `al`
    // throws, neither rotation nor pruning happens.
    s.silinen = buda();
    // Caught here so that a pruning error cannot hide the result of the backup already taken;
    // `gunluk_yedek_hatasiz` would otherwise report the whole run as failed.
    try {
        s.silinen_kopya = temizlik::silinenleri_buda();
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Silinenler budanamadı: %1").arg(QString::fromUtf8(e.what())));
        s.silinen_kopya.clear();
    }
    return s;
}

YedekSonucu gunluk_yedek_hatasiz(const QString& firmalar_dizini) {
    // Filled by whichever handler runs. A failure that `al` returns as a result does not pass
    // here; it leaves through the `return` inside the `try`.
    QString hata;
    try {
        return gunluk_yedek(firmalar_dizini);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("bilinmeyen hata");
    }
    log_().warning(QStringLiteral("Günlük yedek alınamadı: %1").arg(hata));
    YedekSonucu s;
    s.atlanan << hata;
    return s;
}

// Judges the text alone and does not touch the disk, which is why `geri_don` looks at the real
// folders again while extracting.
bool guvenli_girdi_adi(const QString& ad) {
    if (ad.isEmpty()) return false;
    // A backslash separates folders on Windows, yet the split below sees "/" alone, so "..\x"
    // would pass as one harmless part.
    if (ad.startsWith(QLatin1Char('/')) || ad.contains(QLatin1Char('\\'))) return false;
    if (ad.contains(QLatin1Char(':'))) return false;  // drives ("C:"), streams
    if (altyapi::yasak_karakter_var_mi(ad)) return false;
    const QStringList parcalar = ad.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        const QString& p = parcalar[i];
        if (p == QLatin1String("..")) return false;
        // An empty last part is allowed because folder entries end in a slash: "A/" splits into
        // "A" and "".
        if (p.isEmpty() && i + 1 < parcalar.size()) return false;  // "a//b"
        // Windows drops trailing dots and blanks: "..." or ". ." would climb on it.
        if (!p.isEmpty() && p.trimmed().remove(QLatin1Char('.')).isEmpty() && p != QLatin1String(".")) return false;
    }
    return true;
}

GeriDonusSonucu geri_don(const QString& zip_yolu, const QString& firmalar_dizini) {
    if (!QFileInfo(zip_yolu).isFile())
        throw DegerHatasi(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(zip_yolu)));
    const QFileInfo firmalar(firmalar_dizini);
    const QString hedef = firmalar.absoluteFilePath();
    const QString ust = firmalar.absolutePath();
    const QString damga = simdi_damgasi();

    // `duran` is the folder where the user's old data stands at that moment: the usual place, or
    // the set-aside folder if it could not be moved back.
    auto acilamadi = [&](const QString& hata, const QString& duran) {
        return DegerHatasi(QStringLiteral("Yedek açılamadı:\n%1\n\nÖnceki veriniz duruyor:\n%2")
                               .arg(hata, QDir::toNativeSeparators(duran)));
    };

    auto okuyucu = altyapi::ZipOkuyucu::ac(zip_yolu);
    if (!okuyucu) throw acilamadi(okuyucu.hata().cumle(), hedef);
    // May refer into the reader, so the list is not used after the reader is reset below.
    const std::vector<altyapi::ZipGirdisi>& girdiler = (*okuyucu)->girdiler();

    // Every entry is judged before anything is written: one that cannot land where its name
    // says refuses the whole backup, so a restore never brings back part of a tree silently.
    if (const QString engel = acilamayan_girdi(girdiler); !engel.isEmpty())
        throw acilamadi(guvensiz_girdi_cumlesi(engel), hedef);
    // Capped at the signed maximum so that the total can be cast back to `qint64` for the
    // messages.
    constexpr quint64 TAVAN = quint64(std::numeric_limits<qint64>::max());
    quint64 toplam = 0;  // declared sizes, saturating: a forged directory cannot wrap it round
    // Compares against the room left before adding. With a ceiling of 100 and a total of 70, a
    // size of 40 gives 100 instead of 110.
    for (const altyapi::ZipGirdisi& g : girdiler)
        if (acilir_mi(g)) toplam = g.boyut >= TAVAN - toplam ? TAVAN : toplam + g.boyut;
    const qint64 zip_boyutu = QFileInfo(zip_yolu).size();
    // A 2 MB zip may hold up to 100 MB. The lower bound of one byte keeps the limit above zero.
    if (toplam > quint64(std::max<qint64>(zip_boyutu, 1)) * quint64(EN_COK_ACILMA_KATI))
        throw acilamadi(QStringLiteral("yedeğin içindekiler %1 MB tutuyor; bu, %2 MB'lık yedek dosyasının %3 katından "
                                       "fazla — dosya bozuk ya da şişirilmiş olabilir, yedekten hiçbir şey açılmadı.")
                            .arg(mb(qint64(toplam)), mb(zip_boyutu), QString::number(EN_COK_ACILMA_KATI)),
                        hedef);
    // The extracted tree exists beside the old one until the swap, so room for a full second copy
    // is needed. When the free space cannot be determined, this test is passed over.
    const QStorageInfo disk(ust);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && toplam > quint64(disk.bytesAvailable()))
        throw acilamadi(QStringLiteral("yedeğin içindekiler %1 MB tutuyor, diskte ise %2 MB boş yer var — yer açıp "
                                       "tekrar deneyin; yedekten hiçbir şey açılmadı.")
                            .arg(mb(qint64(toplam)), mb(disk.bytesAvailable())),
                        hedef);

    // Extract into a fresh folder beside the company tree; the current tree is not touched yet.
    QString gecici = ust + QStringLiteral("/.Firmalar.GeriDonus ") + damga;
    // A taken name gets " (2)", then " (3)", so extraction does not mix with the leftovers of
    // another run.
    for (int n = 2; QFileInfo::exists(gecici); ++n) gecici = ust + QStringLiteral("/.Firmalar.GeriDonus %1 (%2)").arg(damga).arg(n);
    if (!altyapi::klasor_olustur(gecici).isEmpty()) throw acilamadi(QStringLiteral("geçici klasör oluşturulamadı: %1").arg(gecici), hedef);
    // Resolved after the folder exists, because `canonicalPath` returns an empty string for a
    // missing path. The prefix test in the loop compares against this form.
    const QString gecici_kok = QDir(gecici).canonicalPath();
    auto gecici_sil = [&] { QDir(gecici).removeRecursively(); };

    int sayi = 0;
    for (const altyapi::ZipGirdisi& g : girdiler) {
        if (!acilir_mi(g)) continue;
        const QString yol = QDir::cleanPath(gecici_kok + QLatin1Char('/') + g.ad);
        if (yol == gecici_kok && g.klasor) continue;  // "./": the tree itself
        // Checked above by name; the disk has the last word (a folder on the way that turned
        // out to be a link or a file would redirect the write).
        const QFileInfo ust_bilgi(QFileInfo(yol).absolutePath());
        // The slash after the root matters: without it a neighbour such as "<root>2/x" would count
        // as inside.
        if (!yol.startsWith(gecici_kok + QLatin1Char('/')) ||
            (ust_bilgi.exists() && (ust_bilgi.isSymLink() || !ust_bilgi.isDir()))) {
            gecici_sil();
            throw acilamadi(guvensiz_girdi_cumlesi(g.ad), hedef);
        }
        if (g.klasor) {
            altyapi::klasor_olustur(yol);
            continue;
        }
        const altyapi::Durum d = (*okuyucu)->disari_yaz(g.ad, yol);
        if (!d) {
            gecici_sil();
            const QString hata = d.hata().ayrinti.isEmpty() ? d.hata().cumle() : d.hata().cumle() + QStringLiteral(" (") + d.hata().ayrinti + QLatin1Char(')');
            throw acilamadi(hata, hedef);
        }
        ++sayi;
    }
    // Closes the zip before the renames. Windows refuses to move a folder holding an open file,
    // which matters if the zip lies inside the company tree.
    okuyucu.deger().reset();

    GeriDonusSonucu sonuc;
    if (firmalar.exists()) {
        QString onceki = ust + QLatin1Char('/') + QString::fromLatin1(ONCEKI_ON_EK) + damga;
        for (int n = 2; QFileInfo::exists(onceki); ++n)
            onceki = ust + QLatin1Char('/') + QString::fromLatin1(ONCEKI_ON_EK) + damga + QStringLiteral(" (%1)").arg(n);
        QFile eski(hedef);
        // The live tree is touched here for the first time. On failure it still stands under its
        // own name, so removing the temporary folder is all the clean-up needed.
        if (!eski.rename(onceki)) {
            gecici_sil();
            throw DegerHatasi(QStringLiteral("Mevcut Firmalar klasörü arşivlenemedi, geri dönüş YAPILMADI:\n%1\n\n"
                                             "Klasör başka bir programda açık olabilir (Excel, Gezgin).")
                                  .arg(eski.errorString()));
        }
        sonuc.arsivlenen = onceki;
        log_().info(QStringLiteral("Geri dönüş öncesi mevcut veri arşivlendi: %1").arg(yol_metni(onceki)));
    }
    if (!QDir().rename(gecici, hedef)) {
        QString duran = sonuc.arsivlenen;
        // Tries to undo the first rename. If that works the message names the usual folder,
        // otherwise the set-aside one, so the user is pointed to where the data is.
        if (!sonuc.arsivlenen.isEmpty() && QDir().rename(sonuc.arsivlenen, hedef)) duran = hedef;
        gecici_sil();
        throw acilamadi(QStringLiteral("açılan yedek Firmalar klasörünün yerine konamadı"), duran.isEmpty() ? hedef : duran);
    }
    sonuc.dosya = sayi;
    log_().info(QStringLiteral("Yedekten geri dönüldü: %1 (%2 dosya)").arg(QFileInfo(zip_yolu).fileName(), QString::number(sayi)));
    return sonuc;
}

int firma_sayisi(const QString& zip_yolu) {
    auto okuyucu = altyapi::ZipOkuyucu::ac(zip_yolu);
    if (!okuyucu) return 0;
    QStringList firmalar;
    for (const altyapi::ZipGirdisi& g : (*okuyucu)->girdiler()) {
        // Counts distinct first folders: "A/x.json", "A/y.json" and "B/z.json" give 2. The
        // manifest has no slash and drops out here; the office entries drop out below.
        if (!g.ad.contains(QLatin1Char('/')) || g.ad.startsWith(QLatin1Char('.'))) continue;
        const QString ilk = g.ad.section(QLatin1Char('/'), 0, 0);
        if (ilk == QLatin1String("_disaridan") || ilk.isEmpty()) continue;
        if (!firmalar.contains(ilk)) firmalar << ilk;
    }
    return int(firmalar.size());
}

} // namespace cekirdek::yedek
