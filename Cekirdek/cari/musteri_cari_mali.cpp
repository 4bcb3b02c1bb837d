// A client's financial data by year (`Mali Veriler/<year>/`) and the ranges of the trial
// balances asked of Velon.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace {

const QString DOSYA_YOK = QStringLiteral("Dosya bulunamadı: %1");
const QString YEDEK_ETIKETI = QStringLiteral("mali_veri_degistir");
const QString BEYANNAME = QStringLiteral("Beyanname");
const QString TAHAKKUK = QStringLiteral("Tahakkuk");
const QString MIZAN = QStringLiteral("Mizan");
const QString HESAP_OZETI = QStringLiteral("Hesap Özeti");
// This and the next are keys of the ledger kind, not document types; "Bilanço" as a document type
// is listed separately in MALI_DIGER.
const QString BILANCO = QStringLiteral("bilanco");
const QString ISLETME = QStringLiteral("isletme");

// The type is carried by the start of the file name, as in "Mizan - ocak.xlsx".
QString onek(const QString& tur) { return QStringLiteral("%1 - ").arg(tur); }

// Called before anything is copied or deleted, so a wrong path stops the operation early. A folder
// fails the test too.
void dosya_sart(const QString& yol) {
    if (!QFileInfo(yol).isFile()) throw DegerHatasi(DOSYA_YOK.arg(QDir::toNativeSeparators(yol)));
}

QString ddmmyyyy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A copy of `kaynak` named `ad` in a fresh temporary folder, handed to `is`; the folder goes
// whatever happens.
template <typename F>
auto adli_kopya_ile(const QString& kaynak, const QString& ad, F&& is) {
    // The folder lives until `is` has returned. The callback must be done with the copy by then
    // and must not hand back a path inside the folder.
    QTemporaryDir gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("mali_XXXXXX")));
    if (!gecici.isValid())
        throw std::filesystem::filesystem_error("geçici klasör açılamadı", std::make_error_code(std::errc::io_error));
    // The name stays one plain name inside the temporary folder.
    const QString kopya = QDir(gecici.path()).filePath(beyanname_takip::_guvenli(ad));
    std::error_code hata;
    std::filesystem::copy_file(std::filesystem::path(kaynak.toStdU16String()), std::filesystem::path(kopya.toStdU16String()),
                               hata);
    if (hata) throw std::filesystem::filesystem_error("dosya kopyalanamadı", hata);
    QFile f(kopya);
    // A new copy would carry the current time; the source's time is set on it so that the second
    // copy, made by zamanli_kopyala, passes on the original one. If the file cannot be opened the
    // step is skipped and the copy is still used.
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QFileInfo(kaynak).lastModified(), QFileDevice::FileModificationTime);
    f.close();
    return is(kopya);
}

} // namespace

const std::vector<std::pair<QString, QString>>& DEFTERLER() {
    static const std::vector<std::pair<QString, QString>> l{{BILANCO, QStringLiteral("Bilanço esası")},
                                                            {ISLETME, QStringLiteral("İşletme defteri")}};
    return l;
}

// Built on the first call, so DIGER, which comes from elsewhere, has to be ready only by then.
const QStringList& MALI_DIGER() {
    static const QStringList l{QStringLiteral("Bilanço"), QStringLiteral("Gelir Tablosu"), DIGER};
    return l;
}

// Sections where a new file takes the place of the old one; for other types _mali_eskiler returns
// nothing and files accumulate.
const QStringList& TEK_DOSYA_BOLUMLERI() {
    static const QStringList l{BEYANNAME, TAHAKKUK};
    return l;
}

// Main sections first, the others second. The ledger decides the third main section; anything but
// the business ledger is handled as balance-sheet bookkeeping.
std::pair<QStringList, QStringList> mali_turler(const QString& defter) {
    if (defter == ISLETME) return {{BEYANNAME, TAHAKKUK, HESAP_OZETI}, MALI_DIGER()};
    return {{BEYANNAME, TAHAKKUK, MIZAN}, MALI_DIGER()};
}

// The union over both ledgers without duplicates. It serves as the list mali_belgeler recognises
// types by and as the list of types mali_belge_ekle accepts, so a new type must reach it through
// mali_turler.
const QStringList& mali_tum_turler() {
    static const QStringList l = [] {
        QStringList t;
        for (const QString& d : {BILANCO, ISLETME}) {
            const auto [ana, diger] = mali_turler(d);
            for (const QString& x : ana + diger)
                if (!t.contains(x)) t << x;
        }
        // The order of the Parts: the main sections, then the other ones.
        QStringList sirali{BEYANNAME, TAHAKKUK, MIZAN, HESAP_OZETI};
        for (const QString& x : t)
            if (!sirali.contains(x)) sirali << x;
        return sirali;
    }();
    return l;
}

// The client's own record has priority over the value from the program. Case and outer blanks do
// not matter, and an empty or unknown value ends as balance-sheet bookkeeping, so callers always
// get one of the two keys.
QString defter_turu(const Json& f, const QString& programdaki) {
    QString d = metin(f, "defter");
    if (d.isEmpty()) d = programdaki;
    d = d.trimmed().toLower();
    return d == ISLETME ? ISLETME : BILANCO;
}

// Only builds the path; the folder need not exist.
QString mali_klasoru(const QString& firma_klasoru, int yil) {
    return QDir(QDir(firma_klasoru).filePath(MALI_DIZIN_ADI)).filePath(QString::number(yil));
}

// Newest first. Folders whose names are not all digits are passed over: "2023", "2024" and "eski"
// give 2024, 2023.
QList<int> mali_yillari(const QString& firma_klasoru) {
    QList<int> l;
    const QDir d(QDir(firma_klasoru).filePath(MALI_DIZIN_ADI));
    if (!d.exists()) return l;
    for (const QString& ad : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (rakamlar(ad)) l << ad.toInt();
    std::sort(l.begin(), l.end(), std::greater<int>());
    return l;
}

// Files whose type was not recognised are put under DIGER, so later code can rely on a type being
// set.
QList<Belge> mali_belgeler(const QString& firma_klasoru, int yil) {
    QList<Belge> l = belgeler(mali_klasoru(firma_klasoru, yil), mali_tum_turler());
    for (Belge& b : l)
        if (b.tur.isEmpty()) b.tur = DIGER;
    return l;
}

// Main sections keep their place even with a count of 0; all other files are pooled in one last
// entry. For a balance-sheet client a "Hesap Özeti" file therefore counts among the others.
QList<std::pair<QString, int>> mali_ozet(const QString& firma_klasoru, int yil, const QString& defter) {
    const QStringList ana = mali_turler(defter).first;
    QList<std::pair<QString, int>> l;
    for (const QString& t : ana) l.append({t, 0});
    int diger = 0;
    for (const Belge& b : mali_belgeler(firma_klasoru, yil)) {
        const qsizetype i = ana.indexOf(b.tur);
        if (i >= 0) ++l[i].second;
        else ++diger;
    }
    l.append({DIGER, diger});
    return l;
}

// Copies the source into the year's folder and leaves the source in place. The returned path may
// carry a different name than asked for, since zamanli_kopyala picks a free one.
QString mali_belge_ekle(const QString& firma_klasoru, int yil, const QString& kaynak, const QString& tur) {
    dosya_sart(kaynak);
    // The type names the file: only a financial-data type is taken, never a path.
    if (!mali_tum_turler().contains(tur)) throw DegerHatasi(QStringLiteral("Tanınmayan belge türü: %1").arg(tur));
    QString ad = _guvenli_ad(QFileInfo(kaynak).fileName());
    // A name that already has the prefix is left alone, so adding "Mizan - ocak.xlsx" again as
    // Mizan does not double it.
    if (!ad.startsWith(onek(tur))) ad = onek(tur) + ad;
    return zamanli_kopyala(kaynak, mali_klasoru(firma_klasoru, yil), ad);
}

// The files a new document of this type would replace, without those in `haric`. Paths are
// compared in absolute form and without regard to case, as the same file may be spelled
// differently on Windows.
QStringList _mali_eskiler(const QString& firma_klasoru, int yil, const QString& tur, const QStringList& haric) {
    QStringList l;
    if (!TEK_DOSYA_BOLUMLERI().contains(tur)) return l;
    for (const Belge& b : mali_belgeler(firma_klasoru, yil)) {
        if (b.tur != tur) continue;
        const bool disarida = std::any_of(haric.begin(), haric.end(), [&](const QString& h) {
            return QFileInfo(h).absoluteFilePath().compare(b.yol, Qt::CaseInsensitive) == 0;
        });
        if (!disarida) l << b.yol;
    }
    return l;
}

// Returns how many files went. Zero also covers a failed safety copy, in which case the old files
// stay beside the new one. The empty list returns early so that no empty archive is made.
int _mali_sil(const QString& firma_klasoru, int yil, const QStringList& eski) {
    if (eski.isEmpty()) return 0;
    // The year's old files go only after their safety copy was written.
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Alinamadi;
    temizlik::guvenlik_yedegi(eski, mali_klasoru(firma_klasoru, yil), YEDEK_ETIKETI, &durum);
    if (durum != temizlik::YedekDurumu::Alindi) return 0;
    return int(temizlik::sil(eski).size());
}

// Adds the new file before removing the old ones, so an exception while copying leaves the year as
// it was. An `ad` that is given replaces the source's own name by way of a temporary copy.
std::pair<QString, int> mali_degistir(const QString& firma_klasoru, int yil, const QString& kaynak, const QString& tur,
                                      const QString& ad) {
    dosya_sart(kaynak);
    // Listed before the copy is made, otherwise the new file would be in the list. The source is
    // left out because it may itself lie in the year's folder.
    QStringList eski = _mali_eskiler(firma_klasoru, yil, tur, {kaynak});
    const QString yeni = ad.isEmpty() ? mali_belge_ekle(firma_klasoru, yil, kaynak, tur)
                                      : adli_kopya_ile(kaynak, ad, [&](const QString& kopya) {
                                            return mali_belge_ekle(firma_klasoru, yil, kopya, tur);
                                        });
    // A second guard against deleting the file just placed.
    eski.removeIf([&](const QString& y) { return y.compare(yeni, Qt::CaseInsensitive) == 0; });
    const QStringList eski_adlar = [&] {
        QStringList a;
        for (const QString& y : eski) a << QFileInfo(y).fileName();
        return a;
    }();
    const int silinen = _mali_sil(firma_klasoru, yil, eski);

    // A name made free because an old file had the plain one takes the plain name back.
    static const QRegularExpression numarali(QStringLiteral("^(.*) \\((\\d+)\\)(\\.[^.]*)?$"));
    const QFileInfo fi(yeni);
    const QRegularExpressionMatch m = numarali.match(fi.fileName());
    // "Beyanname - a (2).pdf" becomes "Beyanname - a.pdf" if a file of that name was among the old
    // ones and its place is now free. A number that came with the source's own name stays
    // otherwise, and if the rename fails the numbered path is returned.
    if (silinen > 0 && m.hasMatch()) {
        const QString duz = m.captured(1) + m.captured(3);
        const QString hedef = fi.absoluteDir().absoluteFilePath(duz);
        if (eski_adlar.contains(duz) && !QFileInfo::exists(hedef) && QFile::rename(yeni, hedef)) return {hedef, silinen};
    }
    return {yeni, silinen};
}

// The last month of the latest provisional tax period whose filing day has passed by the calendar;
// the tests run from the latest day backwards. 16 August gives 3, 17 August gives 6, and before 17
// May the answer is 0.
int takvim_gecici_ayi(const QDate& bugun_) {
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    const int y = bugun.year();
    if (bugun >= QDate(y, 11, 17)) return 9;
    if (bugun >= QDate(y, 8, 17)) return 6;
    if (bugun >= QDate(y, 5, 17)) return 3;
    return 0;
}

// Looks for proof that a provisional return was filed, in the pool records and in the names of the
// year's files, and keeps the latest month found; 0 when there is none.
int gecici_kanit_ayi(const QString& firma_klasoru, const Json& havuz, const QStringList& kimlikler, int yil) {
    int ay = 0;
    const Json& kayitlar = json_al(havuz, "kayitlar");
    if (kayitlar.is_object())
        for (const Json& r : kayitlar) {
            if (!r.is_object() || !metin(r, "tur").contains(QLatin1String("GECICI"), Qt::CaseInsensitive)) continue;
            // An empty identity list switches this filter off and takes the records of all
            // clients.
            if (!kimlikler.isEmpty() && !kimlikler.contains(metin(r, "kimlik"))) continue;
            const QDate bit = beyanname_takip::_tarih_coz(metin(r, "donem_bit"));
            if (bit.isValid() && bit.year() == yil) ay = std::max(ay, bit.month());
        }
    if (!firma_klasoru.isEmpty()) {
        static const QRegularExpression donem(QStringLiteral("(\\d)\\.\\s*D[öo]nem"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const Belge& b : mali_belgeler(firma_klasoru, yil)) {
            if (b.tur != BEYANNAME) continue;
            QString buyuk = b.ad.toUpper();
            buyuk.replace(QChar(0x130), u'I').replace(QChar(0xC7), u'C');
            if (!buyuk.contains(QLatin1String("GE")) || !buyuk.contains(QLatin1String("ICI"))) continue;
            const QRegularExpressionMatch m = donem.match(b.ad);
            if (!m.hasMatch()) continue;
            const int n = m.captured(1).toInt();
            // A period number stands for a quarter, so "2. Dönem" gives month 6; digits outside 1
            // to 4 are ignored.
            if (n >= 1 && n <= 4) ay = std::max(ay, n * 3);
        }
    }
    return ay;
}

// One range per distinct year, newest first. Past years run from January to December without the
// closing entry, the current year ends with the last provisional period, and future years are left
// out.
QList<MizanAraligi> mizan_araliklari(const QList<int>& yillar_, const QDate& bugun_, int kanit_ayi) {
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    QList<int> yillar;
    for (int y : yillar_)
        if (!yillar.contains(y)) yillar << y;
    std::sort(yillar.begin(), yillar.end(), std::greater<int>());
    QList<MizanAraligi> l;
    for (int y : yillar) {
        if (y > bugun.year()) continue;
        MizanAraligi a;
        a.yil = y;
        if (y < bugun.year()) {
            a.ilk = ddmmyyyy(QDate(y, 1, 1));
            a.son = ddmmyyyy(QDate(y, 12, 31));
            a.ad = QStringLiteral("Velon %1 Yıllık (kapanış hariç).xlsx").arg(y);
            a.fis_tipi = MIZAN_KAPANIS_HARIC;
            a.aciklama = QStringLiteral("%1 tüm yıl, kapanış fişi hariç").arg(y);
        } else {
            // The later of proof and calendar wins: a return for month 9 found while the calendar
            // still says 6 extends the range to September.
            const int ay = std::max(kanit_ayi, takvim_gecici_ayi(bugun));
            if (ay <= 0) {
                // The entry is still returned, but with the explanation alone; dates and file name
                // are not set, so a caller has to tell it apart from a range to fetch.
                a.aciklama = QStringLiteral("%1 — henüz verilmiş geçici dönem yok, atlandı").arg(y);
            } else {
                const QString ay_adi = beyanname_takip::ay_adi(ay);
                a.ilk = ddmmyyyy(QDate(y, 1, 1));
                // The first of the next month less one day gives the month's end whatever its
                // length: month 6 goes to 1 July and back to 30 June.
                a.son = ddmmyyyy(QDate(y, ay, 1).addMonths(1).addDays(-1));
                a.ad = QStringLiteral("Velon %1 Ocak-%2.xlsx").arg(QString::number(y), ay_adi);
                a.aciklama = QStringLiteral("%1 Ocak – %2 sonu (%3. geçici dönem)")
                                 .arg(QString::number(y), ay_adi, QString::number(ay / 3));
            }
        }
        l << a;
    }
    return l;
}

// Replaces the earlier downloaded trial balances of the year, recognised by their prefix; trial
// balances added under other names stay.
std::pair<QString, int> mizan_velon_yerlestir(const QString& firma_klasoru, int yil, const QString& kaynak,
                                              const QString& ad) {
    // Must come first, because the old files are removed before the new one is placed and a
    // missing source would otherwise cost them.
    dosya_sart(kaynak);
    QStringList onceki;
    for (const Belge& b : mali_belgeler(firma_klasoru, yil))
        if (b.ad.startsWith(MIZAN_VELON_ONEK)) onceki << b.yol;
    // Unlike mali_degistir, the removal precedes the copy, so the plain name is already free and
    // no renaming is needed afterwards. If the safety copy fails nothing is removed and the new
    // file is placed beside the old ones.
    const int silinen = _mali_sil(firma_klasoru, yil, onceki);
    const QString yeni = adli_kopya_ile(kaynak, ad, [&](const QString& kopya) {
        return mali_belge_ekle(firma_klasoru, yil, kopya, MIZAN);
    });
    return {yeni, silinen};
}

} // namespace cekirdek::musteri_cari
