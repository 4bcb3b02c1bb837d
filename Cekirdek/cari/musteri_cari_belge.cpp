// A client's documents and the Downloads copies. The file name carries the document's type as
// a prefix ("Vergi Levhası - levha.pdf"), so a folder needs no index and reads well in the file
// manager. Nothing here ever overwrites a file: adding, moving, re-typing, replacing and
// downloading pick a free name; a rename onto an existing name is refused.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/sistem.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cekirdek::musteri_cari {

using ic::uclari_temizle;

namespace {

namespace fs = std::filesystem;

const QString DOSYA_YOK = QStringLiteral("Dosya bulunamadı: %1");
const QString ESKISI_YOK = QStringLiteral("Değiştirilecek dosya bulunamadı: %1");
const QString YENISI_YOK = QStringLiteral("Yeni dosya bulunamadı: %1");
const QString AD_VAR = QStringLiteral("Bu adda bir dosya zaten var: %1");
const QString AD_BOS = QStringLiteral("Dosya adı boş olamaz.");
// Both written and parsed: _tur_ayir fills this pattern with an empty second part to get the
// prefix it looks for. If the separator changes, files already on disk no longer match and are
// listed without a type.
const QString ONEK = QStringLiteral("%1 - %2");
// The leading dot matters: belgeler skips names that begin with one, so a waiting copy does not
// show as a document.
const QString YENI_ON_EKI = QStringLiteral(".yeni_");
const QString YEDEK_ETIKETI = QStringLiteral("belge_degistir");
const QString TUR_TANINMIYOR = QStringLiteral("Tanınmayan belge türü: %1");

// For message texts only; paths handed to Qt keep forward slashes.
QString yerel(const QString& yol) { return QDir::toNativeSeparators(yol); }

// Goes through UTF-16 because a narrow string would be read in the system code page on Windows,
// where letters such as "ş" or "İ" may not survive.
fs::path yol_(const QString& s) { return fs::path(s.toStdU16String()); }

// Requires an existing regular file; a folder or a link to nothing is refused too. The sentence
// must hold one %1, which takes the path.
void dosya_sart(const QString& yol, const QString& cumle) {
    if (!QFileInfo(yol).isFile()) throw DegerHatasi(cumle.arg(yerel(yol)));
}

// A file's stem and extension with its dot ("x.pdf" -> "x", ".pdf"; "x" -> "x", "").
std::pair<QString, QString> govde_uzanti(const QString& ad) {
    // Only the last dot counts: "a.tar.gz" gives "a.tar" and ".gz". A dot in first place starts a
    // name, not an extension, so ".ayar" is all stem.
    const qsizetype nokta = ad.lastIndexOf(u'.');
    if (nokta <= 0) return {ad, {}};
    return {ad.left(nokta), ad.mid(nokta)};
}

// Returns a reference to the argument or to the static list, not a copy, so the caller's list must
// outlive the result.
const QStringList& turler_ya_da(const QStringList& turler) { return turler.isEmpty() ? BELGE_TURLERI() : turler; }

// The prefix of a type under the switch `onek_diger` ("Diğer" carries none in a client folder).
// The type becomes part of a file name, so only one of `turler` is taken: any other text
// (a path, "..") is refused before anything is copied or moved.
QString onek(const QString& tur, bool onek_diger, const QStringList& turler) {
    // An empty type is valid and means no prefix; it is tested before the list, which need not
    // contain an empty entry.
    if (tur.isEmpty()) return {};
    if (!turler.contains(tur)) throw DegerHatasi(TUR_TANINMIYOR.arg(tur));
    if (tur == DIGER && !onek_diger) return {};
    // The empty second argument leaves just the type and its separator: "Kimlik" becomes "Kimlik -
    // ".
    return ONEK.arg(tur, QString());
}

// On POSIX systems a rename replaces an existing target without an error, so callers must settle
// on a free name first. A failure is thrown with both paths in it.
void tasi(const QString& eski, const QString& yeni) {
    std::error_code hata;
    fs::rename(yol_(eski), yol_(yeni), hata);
    if (hata) throw fs::filesystem_error("belge taşınamadı", yol_(eski), yol_(yeni), hata);
}

} // namespace

// Strips spaces and dots from both ends and keeps those inside: " .a.b. " becomes "a.b", and ".."
// becomes empty. Windows drops trailing dots and spaces from names, so a name kept with them would
// not match the one on disk.
QString ic::uclari_temizle(const QString& s) {
    qsizetype bas = 0, son = s.size();
    auto bos = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (bas < son && bos(s[bas])) ++bas;
    while (son > bas && bos(s[son - 1])) --son;
    return s.mid(bas, son - bas);
}

QString ic::zamanli_kopyala(const QString& kaynak, const QString& klasor, const QString& ad) {
    if (const QString neden = altyapi::klasor_olustur(klasor); !neden.isEmpty())
        throw fs::filesystem_error(neden.toStdString(), yol_(klasor), std::make_error_code(std::errc::io_error));
    // The name is made free here, so callers pass the wished name and must use the returned path:
    // "a.pdf" may come back as "a (2).pdf".
    const QString serbest = benzersiz_yol(QDir(klasor).absoluteFilePath(ad));
    std::error_code hata;
    // With no copy option set, an existing target is an error and is not replaced, even if it
    // appeared after the name was chosen.
    fs::copy_file(yol_(kaynak), yol_(serbest), fs::copy_options::none, hata);
    if (hata) throw fs::filesystem_error("belge kopyalanamadı", yol_(kaynak), yol_(serbest), hata);
    // The copy keeps the source's times.
    QFile kopya(serbest);
    // Read-write mode is needed, since opening for writing alone would empty the fresh copy. If
    // the file cannot be opened, the copy still counts as done and merely keeps its own time.
    if (kopya.open(QIODevice::ReadWrite)) {
        kopya.setFileTime(QFileInfo(kaynak).lastModified(), QFileDevice::FileModificationTime);
        kopya.close();
    }
    return serbest;
}

const QStringList& BELGE_TURLERI() {
    static const QStringList l{QStringLiteral("Vergi Levhası"), QStringLiteral("Ticaret Sicil Gazetesi"),
                               QStringLiteral("Faaliyet Belgesi"), QStringLiteral("İmza Sirküleri"),
                               QStringLiteral("Kimlik"), QStringLiteral("Sözleşme"), DIGER};
    return l;
}

// Matching is exact in case and includes the separator: "Kimlik - a.pdf" gives "Kimlik" and
// "a.pdf", while "Kimlik.pdf" has no type and comes back whole. The first match in list order
// wins, and just one prefix is taken off.
std::pair<QString, QString> _tur_ayir(const QString& ad, const QStringList& turler) {
    for (const QString& tur : turler) {
        const QString on = ONEK.arg(tur, QString());
        if (ad.startsWith(on)) return {tur, ad.mid(on.size())};
    }
    return {QString(), ad};
}

QString _guvenli_ad(const QString& ad) {
    // Tested before and after the cleaning: a name of only spaces and dots is refused whatever the
    // cleaning would make of it, and one that the cleaning leaves with nothing is refused below.
    if (uclari_temizle(ad).isEmpty()) throw DegerHatasi(AD_BOS);
    const QString s = uclari_temizle(beyanname_takip::_guvenli(ad));
    if (s.isEmpty()) throw DegerHatasi(AD_BOS);
    return s;
}

QList<Belge> belgeler(const QString& klasor, const QStringList& turler_) {
    QList<Belge> l;
    const QDir dizin(klasor);
    // An empty path must be caught by itself, because QDir reads it as the current folder. A
    // folder that does not exist yet simply has no documents.
    if (klasor.isEmpty() || !dizin.exists()) return l;
    const QStringList& turler = turler_ya_da(turler_);
    const QFileInfoList girdiler = dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : girdiler) {
        const QString ad = fi.fileName();
        // "~$" marks the lock files Office leaves beside an open document; the dot also covers the
        // waiting copies of belge_degistir.
        if (ad.startsWith(QLatin1String("~$")) || ad.startsWith(u'.')) continue;
        // Listing system entries also brings in links whose target is gone; they are dropped here.
        if (!fi.isFile()) continue;
        Belge b;
        b.ad = ad;
        b.yol = fi.absoluteFilePath();
        b.tur = _tur_ayir(ad, turler).first;
        b.tarih = fi.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        b.boyut = fi.size();
        l << b;
    }
    // Names equal but for case are ordered by an exact comparison, so the order does not vary
    // between calls.
    std::sort(l.begin(), l.end(), [](const Belge& a, const Belge& b) {
        const int k = a.ad.compare(b.ad, Qt::CaseInsensitive);
        return k != 0 ? k < 0 : a.ad < b.ad;
    });
    return l;
}

QString belge_ekle(const QString& klasor, const QString& kaynak, const QString& tur) {
    dosya_sart(kaynak, DOSYA_YOK);
    const QFileInfo kaynak_bilgisi(kaynak);
    // The chosen file's name came from outside: the copy gets a name every system holds and
    // that shows as it is.
    QString ad = _guvenli_ad(kaynak_bilgisi.fileName());
    // Throws on an unknown type before the folder is created or a byte is copied. "Diğer" gives an
    // empty prefix here.
    const QString on = onek(tur, false, BELGE_TURLERI());
    if (!on.isEmpty() && !ad.startsWith(on)) ad = on + ad;
    const QString hedef = QDir(klasor).absoluteFilePath(ad);
    // A file chosen from the client's own folder that already has its final name is returned as it
    // is. Otherwise it would find its own name taken and be copied to "a (2).pdf".
    if (QDir::cleanPath(hedef).compare(QDir::cleanPath(kaynak_bilgisi.absoluteFilePath()), Qt::CaseInsensitive) == 0)
        return kaynak_bilgisi.absoluteFilePath();
    return ic::zamanli_kopyala(kaynak, klasor, ad);
}

QString belge_yeniden_adlandir(const QString& yol, const QString& yeni_govde, const QStringList& turler_) {
    dosya_sart(yol, DOSYA_YOK);
    const QFileInfo fi(yol);
    // The type and the extension are kept; only the stem is replaced. For "Kimlik - eski.pdf" and
    // the new stem "yeni.pdf", the rest is "eski.pdf", the extension ".pdf" is cut from the typed
    // name, and the result is "Kimlik - yeni.pdf".
    const auto [tur, kalan] = _tur_ayir(fi.fileName(), turler_ya_da(turler_));
    const QString uzanti = govde_uzanti(kalan).second;
    QString govde = _guvenli_ad(yeni_govde);
    if (!uzanti.isEmpty() && govde.endsWith(uzanti, Qt::CaseInsensitive)) govde.chop(uzanti.size());
    // Cutting the extension can bare a space or dot at the end, as in "yeni .pdf", so the ends are
    // cleaned again.
    govde = uclari_temizle(govde);
    if (govde.isEmpty()) throw DegerHatasi(AD_BOS);
    const QString yeni_ad = (tur.isEmpty() ? QString() : ONEK.arg(tur, QString())) + govde + uzanti;
    // Has to come before the existence test: on a file system that ignores case, the file would
    // find itself there and be refused. A change of case alone therefore leaves the name as it
    // was.
    if (yeni_ad.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return fi.absoluteFilePath();
    const QString hedef = fi.absoluteDir().absoluteFilePath(yeni_ad);
    // exists() follows links and is false for one whose target is gone, yet the name is still
    // taken; hence the second test.
    if (QFileInfo::exists(hedef) || QFileInfo(hedef).isSymLink()) throw DegerHatasi(AD_VAR.arg(yeni_ad));
    tasi(fi.absoluteFilePath(), hedef);
    return hedef;
}

QString belge_tur_degistir(const QString& yol, const QString& yeni_tur, const QStringList& turler_, bool onek_diger) {
    dosya_sart(yol, DOSYA_YOK);
    const QFileInfo fi(yol);
    const QStringList& turler = turler_ya_da(turler_);
    // The old prefix comes off before the new one goes on, so types do not pile up: "Kimlik -
    // a.pdf" changed to "Sözleşme" becomes "Sözleşme - a.pdf". An empty new type just removes the
    // prefix.
    const QString kalan = _tur_ayir(fi.fileName(), turler).second;
    const QString yeni_ad = onek(yeni_tur, onek_diger, turler) + kalan;
    // Must precede benzersiz_yol, which would see the file's own name as taken and add " (2)".
    if (yeni_ad == fi.fileName()) return fi.absoluteFilePath();
    const QString hedef = benzersiz_yol(fi.absoluteDir().absoluteFilePath(yeni_ad));
    tasi(fi.absoluteFilePath(), hedef);
    return hedef;
}

QString belge_tasi(const QString& yol, const QString& hedef_dizin) {
    dosya_sart(yol, DOSYA_YOK);
    if (const QString neden = altyapi::klasor_olustur(hedef_dizin); !neden.isEmpty())
        throw fs::filesystem_error(neden.toStdString(), yol_(hedef_dizin), std::make_error_code(std::errc::io_error));
    const QFileInfo fi(yol);
    // The prefix travels with the name, so the type is kept in the new folder.
    const QString hedef = benzersiz_yol(QDir(hedef_dizin).absoluteFilePath(fi.fileName()));
    tasi(fi.absoluteFilePath(), hedef);
    return hedef;
}

QString belge_degistir(const QString& yol, const QString& yeni_kaynak, const QStringList& turler_, bool onek_diger) {
    dosya_sart(yol, ESKISI_YOK);
    dosya_sart(yeni_kaynak, YENISI_YOK);
    const QFileInfo eski(yol);
    const QDir dizin = eski.absoluteDir();
    const QStringList& turler = turler_ya_da(turler_);
    // The type comes from the old file, the rest of the name from the new one: "Kimlik - eski.pdf"
    // replaced by "yeni.pdf" gives "Kimlik - yeni.pdf". A prefix the new file already has is not
    // doubled.
    const QString tur = _tur_ayir(eski.fileName(), turler).first;
    QString ad = _guvenli_ad(QFileInfo(yeni_kaynak).fileName());
    const QString on = onek(tur, onek_diger, turler);
    if (!on.isEmpty() && !ad.startsWith(on)) ad = on + ad;

    // The new file waits beside the old one, hidden from the listing by its dot.
    const QString bekleyen = benzersiz_yol(dizin.absoluteFilePath(YENI_ON_EKI + ad));
    std::error_code hata;
    // Copied before the old file is touched, so a source that cannot be read or a full disk leaves
    // the old document in place.
    fs::copy_file(yol_(yeni_kaynak), yol_(bekleyen), fs::copy_options::none, hata);
    if (hata) throw fs::filesystem_error("yeni belge kopyalanamadı", yol_(yeni_kaynak), yol_(bekleyen), hata);
    auto bekleyeni_sil = [&] { QFile::remove(bekleyen); };

    // Without a safety copy of the old file nothing is replaced.
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Alindi;
    temizlik::guvenlik_yedegi({eski.absoluteFilePath()}, dizin.absolutePath(), YEDEK_ETIKETI, &durum);
    if (durum == temizlik::YedekDurumu::Alinamadi) {
        bekleyeni_sil();
        throw DegerHatasi(firma::YEDEK_ALINAMADI);
    }
    // Comes after both the waiting copy and the safety copy, as this step cannot be undone here.
    // If it fails, the waiting copy is removed and the old file stays.
    fs::remove(yol_(eski.absoluteFilePath()), hata);
    if (hata) {
        bekleyeni_sil();
        throw fs::filesystem_error("eski belge silinemedi", yol_(eski.absoluteFilePath()), hata);
    }
    // Chosen only now, because the old file's name has just become free: a replacement with the
    // same name gets it back without " (2)".
    const QString hedef = benzersiz_yol(dizin.absoluteFilePath(ad));
    tasi(bekleyen, hedef);
    return hedef;
}

QString onekli_ad(const QString& onek_, const QString& dosya) {
    const QString on = onek_.trimmed();
    // Compared by search key, not letter by letter, so a name that already opens with the prefix
    // in that form is not given it twice. An empty prefix leaves the name alone.
    if (on.isEmpty() || firma::arama_anahtari(dosya).startsWith(firma::arama_anahtari(on))) return dosya;
    return ONEK.arg(on, dosya);
}

QString indirilenler() { return altyapi::indirilenler_dizini(); }

QString benzersiz_yol(const QString& yol) {
    // A link to nothing also counts as taken, since exists() alone would miss it.
    auto var = [](const QString& y) { return QFileInfo::exists(y) || QFileInfo(y).isSymLink(); };
    if (!var(yol)) return yol;
    const QFileInfo fi(yol);
    const auto [govde, uzanti] = govde_uzanti(fi.fileName());
    const QDir dizin = fi.dir();
    // Counting starts at 2 because the plain name is the first: "a.pdf", then "a (2).pdf", "a
    // (3).pdf". The number goes before the extension so the file type survives. Nothing is
    // created, so the name is not reserved.
    for (int n = 2;; ++n) {
        const QString aday = dizin.filePath(QStringLiteral("%1 (%2)%3").arg(govde, QString::number(n), uzanti));
        if (!var(aday)) return aday;
    }
}

QString indir_kopyala(const QString& kaynak, const QString& ad_, const QString& dizin_) {
    dosya_sart(kaynak, DOSYA_YOK);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    // A wished name that is empty, or that cleaning reduces to nothing, falls back to the source's
    // own name: " .. " for "levha.pdf" saves as "levha.pdf".
    QString ad = uclari_temizle(ad_.isEmpty() ? kaynak_adi : ad_);
    if (!ad.isEmpty()) ad = uclari_temizle(beyanname_takip::_guvenli(ad));
    if (ad.isEmpty()) ad = uclari_temizle(beyanname_takip::_guvenli(kaynak_adi));
    const QString dizin = dizin_.isEmpty() ? indirilenler() : dizin_;
    if (const QString neden = altyapi::klasor_olustur(dizin); !neden.isEmpty())
        throw fs::filesystem_error(neden.toStdString(), yol_(dizin), std::make_error_code(std::errc::io_error));
    const QString hedef = benzersiz_yol(QDir(dizin).absoluteFilePath(ad));

    // The content alone, written fresh, so the copy is new by its time as a browser's would be.
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly))
        throw fs::filesystem_error(altyapi::dosya_nedeni(giris).toStdString(), yol_(kaynak),
                                   std::make_error_code(std::errc::permission_denied));
    QFile cikis(hedef);
    // NewOnly makes the open fail if the name has been taken since it was chosen, instead of
    // emptying that file.
    if (!cikis.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw fs::filesystem_error(altyapi::dosya_nedeni(cikis).toStdString(), yol_(hedef),
                                   std::make_error_code(std::errc::permission_denied));
    bool tamam = true;
    while (tamam && !giris.atEnd()) {
        const QByteArray parca = giris.read(1 << 20);
        // An empty read is normal only at the end of the file; elsewhere it means the read failed,
        // and the loop stops. Pieces of 1 MiB keep large files out of memory.
        tamam = !parca.isEmpty() || giris.atEnd();
        if (!parca.isEmpty()) tamam = cikis.write(parca) == parca.size();
    }
    // Writes are buffered, so a full disk may show only at the flush. The reason is read before
    // closing, and the partial file is removed so it cannot pass for a whole download.
    if (!tamam || !cikis.flush()) {
        const QString neden = altyapi::dosya_nedeni(cikis);
        cikis.close();
        QFile::remove(hedef);
        throw fs::filesystem_error(neden.toStdString(), yol_(hedef), std::make_error_code(std::errc::io_error));
    }
    cikis.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    cikis.close();
    return hedef;
}

} // namespace cekirdek::musteri_cari
