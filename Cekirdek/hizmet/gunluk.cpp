/*
 * Turns log calls into masked, timed lines and sends them to a rotating file, or to a bounded
 * memory buffer when the file could not be opened at set-up. A record passes the level threshold
 * in `kaydet`, is laid out and masked by `bicimle`, and is stored by `cikisa_yaz`, which then
 * hands the same block to the listeners. The state sits in one process-wide `Durum`, with separate
 * locks for the output, the listeners and the sets of keys already seen. `kur` has to run before
 * records are stored; until then they reach the listeners alone. Crash reports and Qt's messages
 * enter through the central logger and follow the same path.
 */
#include "Cekirdek/hizmet/gunluk.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/kullanici.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace cekirdek::gunluk {

namespace {

struct Durum {
    std::mutex kilit;            // the output: file, buffer, rotation
    bool kurulu = false;
    // Chosen by `kur` for the whole run. It stays true while `dosya` is null after a failed
    // reopen, so records do not drift into the memory buffer halfway.
    bool dosyada = false;        // file output open
    std::unique_ptr<QFile> dosya;
    QString dosya_yolu;
    QString bellek;              // memory buffer
    // Atomic so that `etkin` can test a level without taking `kilit`, which keeps suppressed
    // records cheap.
    std::atomic<int> esik{int(Seviye::INFO)};

    // Apart from `kilit`, so that adding or removing a listener never waits for a file write.
    std::mutex dinleyici_kilidi;
    std::map<int, Dinleyici> dinleyiciler;
    // Grows only; a removed number is not given out again, so an old number cannot remove a newer
    // listener.
    int sonraki_dinleyici = 1;

    std::mutex kume_kilidi;      // crash keys and Qt warning keys
    QSet<QString> cokme_anahtarlari;
    QSet<QString> qt_anahtarlari;
};

Durum& durum() {
    static Durum* d = new Durum;  // never destroyed: records may come during process exit
    return *d;
}

QString ortam(const char* ad) { return qEnvironmentVariable(ad); }

// Pads to at least `n` characters but never cuts: a logger name of more than 22 characters stays
// whole and pushes its message to the right.
QString dolgu(const QString& s, int n) { return s.size() >= n ? s : s + QString(n - s.size(), QLatin1Char(' ')); }

// Rotates kalemto.log → .1 → … → .5 (the former .5 is deleted). Under the output lock.
void dondur(Durum& d) {
    // Closed before the renames, because Windows refuses to rename a file that is still open.
    if (d.dosya) d.dosya->close();
    const QString taban = d.dosya_yolu;
    // `QFile::rename` does not overwrite an existing file, so the last place must be emptied
    // before the chain moves up.
    QFile::remove(taban + QStringLiteral(".%1").arg(YEDEK_SAYISI));
    // Runs from the highest number down (.4 to .5, then .3 to .4, and so on), so that each target
    // has just been vacated. Counting upwards would find every target taken.
    for (int i = YEDEK_SAYISI - 1; i >= 1; --i) {
        const QString eski = taban + QStringLiteral(".%1").arg(i);
        if (QFile::exists(eski)) QFile::rename(eski, taban + QStringLiteral(".%1").arg(i + 1));
    }
    if (QFile::exists(taban)) QFile::rename(taban, taban + QStringLiteral(".1"));
    // Append mode matters when the rename above failed: the old content is then continued, not
    // truncated.
    d.dosya = std::make_unique<QFile>(taban);
    if (!d.dosya->open(QIODevice::WriteOnly | QIODevice::Append)) {
        // The next record tries to open it again.
        d.dosya.reset();
    }
}

void bellege_ekle(Durum& d, const QString& metin) {
    d.bellek += metin;
    if (d.bellek.size() > BELLEK_SINIRI) {
        // Drop the oldest lines so that a quarter of the buffer is free again.
        qsizetype kes = d.bellek.size() - BELLEK_SINIRI * 3 / 4;
        // The cut moves on to the next line end so that the buffer starts with a whole line. With
        // 1,048,600 characters `kes` begins at 262,168, which leaves at most 786,432. If no line
        // end follows, everything is dropped.
        const qsizetype nl = d.bellek.indexOf(QLatin1Char('\n'), kes);
        kes = nl < 0 ? d.bellek.size() : nl + 1;
        d.bellek.remove(0, kes);
    }
}

// Writes one formatted, masked line block (ending in '\n') to the output.
void cikisa_yaz(const QString& blok) {
    Durum& d = durum();
    {
        // Held for the write alone and released before the listeners run, since the mutex is not
        // recursive and a listener may log.
        std::lock_guard<std::mutex> k(d.kilit);
        if (d.kurulu) {
            if (!d.dosyada) {
                bellege_ekle(d, blok);
            } else {
                try {
                    // Converted first because the file limit counts UTF-8 bytes, not characters;
                    // Turkish letters such as "ş" take two.
                    const QByteArray b = blok.toUtf8();
                    // Null here after a rotation or an earlier attempt that could not open the
                    // file; each new record tries once more.
                    if (!d.dosya) {
                        d.dosya = std::make_unique<QFile>(d.dosya_yolu);
                        if (!d.dosya->open(QIODevice::WriteOnly | QIODevice::Append)) d.dosya.reset();
                    }
                    if (d.dosya) {
                        const qint64 boy = d.dosya->size();
                        // With 2,097,000 bytes in the file, a block of 152 reaches the limit
                        // exactly and rotates first, so the block opens the new file. The test for
                        // a non-empty file lets a block larger than the limit go into an empty one
                        // instead of rotating for nothing.
                        if (boy > 0 && boy + b.size() >= DOSYA_SINIRI) dondur(d);
                    }
                    // Checked again because `dondur` may have left it null; the record then still
                    // goes to the listeners.
                    if (d.dosya) {
                        d.dosya->write(b);
                        // Hands the record to the operating system at once, so that it survives if
                        // the process dies right after.
                        d.dosya->flush();
                    }
                } catch (...) {
                    // A failed write never stops the work.
                }
            }
        }
    }
    // The listeners are called from a copy, with no lock held, so that one may log, add or remove
    // listeners without a deadlock. In return, a listener removed by another thread meanwhile may
    // still get this block.
    std::map<int, Dinleyici> dinleyiciler;
    {
        std::lock_guard<std::mutex> k(d.dinleyici_kilidi);
        dinleyiciler = d.dinleyiciler;
    }
    for (auto& [_, f] : dinleyiciler) {
        // Caught per listener, so that one that throws does not keep the block from the rest.
        try {
            f(blok);
        } catch (...) {
        }
    }
}

// Columns are time, level, logger name and message, parted by " | ". The level is padded to 7, so
// "CRITICAL" with its 8 letters shifts the line by one. Line breaks inside the message are kept,
// so one record may span several lines.
QString bicimle(Seviye seviye, const QString& ad, const QString& mesaj, const QString& iz) {
    QString maskeli;
    try {
        maskeli = maskele(mesaj);
    } catch (...) {
        maskeli = mesaj;  // the filter never blocks a record
    }
    QString satir = QDateTime::currentDateTime().toString(QString::fromLatin1(TARIH_BICIMI)) +
                    QStringLiteral(" | ") + dolgu(seviye_adi(seviye), 7) + QStringLiteral(" | ") + dolgu(ad, 22) +
                    QStringLiteral(" | ") + maskeli;
    if (!iz.isEmpty()) {
        satir += QLatin1Char('\n') + iz;
        // One line end is taken off because the return adds its own; otherwise a trace ending in a
        // line break would leave an empty line after the record.
        if (satir.endsWith(QLatin1Char('\n'))) satir.chop(1);
    }
    satir.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return satir + QLatin1Char('\n');
}

// Group 1 holds the two check digits, group 2 the 22 digits after them, each with at most one
// space before it, so both the compact and the grouped spelling match. The closing word boundary
// rejects a longer digit run.
const QRegularExpression& iban_ifadesi() {
    static const QRegularExpression r(QStringLiteral(R"(\b[Tt][Rr]\s?(\d{2})((?:\s?\d){22})\b)"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return r;
}
// Four shapes match: "1.234,56", "1250,50", "1,234.56" and "1250.50". In a day.month.year text the
// first pair is followed by "." and a digit, and the later parts are preceded by a digit and ".",
// so the look-arounds leave it readable.
const QRegularExpression& tutar_ifadesi() {
    // Not preceded by a digit nor by a digit and "."/","; not followed by a digit nor by
    // "."/"," and a digit (a full stop or comma ending the sentence does not protect it).
    static const QRegularExpression r(
        QStringLiteral(R"((?<!\d)(?<!\d[.,])(?:\d{1,3}(?:\.\d{3})+,\d{1,2}|\d+,\d{2}|\d{1,3}(?:,\d{3})+\.\d{1,2}|\d+\.\d{2})(?!\d)(?![.,]\d))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return r;
}
// Nine digits is the lower bound: "12345678" stays, "123456789" is masked. The replacement text is
// fixed, so the length of the original run does not show.
const QRegularExpression& sayi_ifadesi() {
    static const QRegularExpression r(QStringLiteral(R"((?<!\d)\d{9,}(?!\d))"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return r;
}

} // namespace

QString seviye_adi(Seviye seviye) {
    switch (seviye) {
    case Seviye::DEBUG: return QStringLiteral("DEBUG");
    case Seviye::INFO: return QStringLiteral("INFO");
    case Seviye::WARNING: return QStringLiteral("WARNING");
    case Seviye::ERROR: return QStringLiteral("ERROR");
    case Seviye::CRITICAL: return QStringLiteral("CRITICAL");
    }
    // Reached for a number cast to `Seviye` that is none of the five levels.
    return QStringLiteral("INFO");
}

QString DIZIN() {
    const QString appdata = ortam("APPDATA");
    const QString kisa = QString::fromUtf8(surum::KISA_AD);
    if (!appdata.isEmpty()) return QDir(appdata).filePath(kisa);
    return QDir(QDir::homePath()).filePath(QStringLiteral(".config/") + kisa);
}
QString LOG_DIZINI() { return QDir(DIZIN()).filePath(QStringLiteral("log")); }
QString LOG_DOSYASI() { return QDir(LOG_DIZINI()).filePath(QStringLiteral("kalemto.log")); }

// Compares the numbers behind the levels: with INFO (20) as threshold, DEBUG (10) is dropped and
// WARNING (30) passes. Before `kur` the threshold is INFO.
bool Gunlukcu::etkin(Seviye seviye) const { return int(seviye) >= durum().esik.load(); }

// The level is tested first so that a suppressed record skips the regular expressions. Exceptions
// end here, which is what lets callers log from error paths.
void Gunlukcu::kaydet(Seviye seviye, const QString& mesaj, const QString& iz) const {
    try {
        if (!etkin(seviye)) return;
        cikisa_yaz(bicimle(seviye, ad_, mesaj, iz));
    } catch (...) {
    }
}

Gunlukcu gunlukcu(const QString& ad) { return Gunlukcu(ad.isEmpty() ? QString::fromLatin1(MERKEZ_AD) : ad); }

bool kuruldu_mu() {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    return d.kurulu;
}

Gunlukcu kur(const QString& surum_, const QString& veri_koku, Seviye seviye) {
    Durum& d = durum();
    const Gunlukcu merkez = gunlukcu();
    // Collects the reason of a failure under the lock, to be logged once the lock is released.
    QString hata;
    QString klasor;
    {
        std::lock_guard<std::mutex> k(d.kilit);
        // A later call changes nothing: its `seviye` is ignored along with the other arguments.
        if (d.kurulu) return merkez;
        d.esik.store(int(seviye));
        klasor = LOG_DIZINI();
        // The path is fixed here for the run. `dosyalar` works the folder out afresh from the
        // environment, so the two can differ if APPDATA changes meanwhile.
        d.dosya_yolu = QDir(klasor).filePath(QStringLiteral("kalemto.log"));
        d.bellek.clear();
        // A non-empty return is the failure text; empty means the folder is there.
        if (!altyapi::klasor_olustur(klasor).isEmpty()) {
            hata = QStringLiteral("klasör oluşturulamadı");
        } else {
            auto f = std::make_unique<QFile>(d.dosya_yolu);
            if (!f->open(QIODevice::WriteOnly | QIODevice::Append)) {
                hata = f->errorString();
            } else {
                d.dosya = std::move(f);
            }
        }
        d.dosyada = hata.isEmpty();
        d.kurulu = true;
    }
    // Logging starts only after the block above has released `kilit`, because `cikisa_yaz` takes
    // the same mutex. `kurulu` is already true, so these lines are stored.
    if (!hata.isEmpty()) {
        merkez.error(QStringLiteral("Günlük dosyası açılamadı (%1) — kayıtlar yalnız bellekte: %2")
                         .arg(yol_maskele(klasor), hata));
        return merkez;
    }
    // The header lines are ordinary INFO records: with a threshold of WARNING or higher they are
    // not written.
    merkez.info(QString(70, QLatin1Char('=')));
    merkez.info(QStringLiteral("%1 %2 başladı")
                    .arg(QString::fromUtf8(surum::UYGULAMA), surum_.isEmpty() ? QStringLiteral("?") : surum_));
#if defined(__clang__)
    const QString derleyici = QStringLiteral("Clang %1").arg(QString::fromLatin1(__clang_version__));
#elif defined(__GNUC__)
    const QString derleyici = QStringLiteral("GCC %1").arg(QString::fromLatin1(__VERSION__));
#elif defined(_MSC_VER)
    const QString derleyici = QStringLiteral("MSVC %1").arg(_MSC_VER);
#else
    const QString derleyici = QStringLiteral("C++");
#endif
    merkez.info(QStringLiteral("C++ %1 (%2) · %3 %4")
                    .arg(QString::number(__cplusplus), derleyici, QSysInfo::prettyProductName(),
                         QSysInfo::currentCpuArchitecture()));
    merkez.info(QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())));
    merkez.info(QStringLiteral("Çalışan: %1").arg(paket::calisan_metni()));
    merkez.info(QStringLiteral("Veri kökü: %1").arg(veri_koku.isEmpty() ? QStringLiteral("?") : yol_maskele(veri_koku)));
    return merkez;
}

// Listeners and their numbering are left alone, so an observer added before a reset still works
// after the next `kur`.
void kurulumu_birak() {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    if (d.dosya) d.dosya->close();
    d.dosya.reset();
    d.kurulu = false;
    d.dosyada = false;
    d.bellek.clear();
    d.esik.store(int(Seviye::INFO));
    // The one place that holds both locks, `kilit` first. New code that needs both must keep this
    // order, or two threads could block each other.
    std::lock_guard<std::mutex> k2(d.kume_kilidi);
    d.cokme_anahtarlari.clear();
    d.qt_anahtarlari.clear();
}

// The order of the three passes matters. IBANs go first, or the digit-run pass would swallow the
// check digits and the last two that are to be kept. Amounts go before digit runs: "1234567890,50"
// becomes "**,**", whereas the other way round ",50" would survive.
QString maskele(const QString& metin) {
    QString s = metin;
    {
        const QRegularExpression& r = iban_ifadesi();
        QString sonuc;
        qsizetype son = 0;
        // `s` must stay unchanged during the loop, since the match positions refer to it; the
        // result is built apart in `sonuc`.
        auto it = r.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            QString rakamlar = m.captured(2);
            // Spaces are removed so that `right(2)` yields two digits even if the text has a space
            // between them. "TR33", then 22 digits ending in 26, gives "TR33 **** 26".
            rakamlar.remove(QRegularExpression(QStringLiteral(R"(\s)")));
            sonuc += QStringView(s).mid(son, m.capturedStart() - son);
            sonuc += QStringLiteral("TR") + m.captured(1) + QStringLiteral(" **** ") + rakamlar.right(2);
            son = m.capturedEnd();
        }
        sonuc += QStringView(s).mid(son);
        s = sonuc;
    }
    s.replace(tutar_ifadesi(), QString::fromLatin1(MASKE_TUTAR));
    s.replace(sayi_ifadesi(), QString::fromLatin1(MASKE_SAYI));
    return s;
}

QString kullanici_adi() {
    // The system first: a process started without the variables (a service, a scheduled
    // task, a stripped environment) must still mask the home folder.
    const QString sistem = altyapi::sistem_kullanici_adi().trimmed();
    if (!sistem.isEmpty()) return sistem;
    for (const char* ad : {"USER", "LOGNAME", "USERNAME"}) {
        const QString v = ortam(ad).trimmed();
        if (!v.isEmpty()) return v;
    }
    return {};
}

QString yol_maskele(const QString& yol) {
    if (yol.isEmpty()) return yol;
    const QString ad = kullanici_adi();
    // Needed before the replacement: an empty search text would put the mark all through the path.
    if (ad.isEmpty()) return yol;
    QString s = yol;
    // Works on the whole text, not just the home folder. For the login name "ev", "/home/ev/evrak"
    // becomes "/home/<kullanıcı>/<kullanıcı>rak".
    s.replace(ad, QStringLiteral("<kullanıcı>"), Qt::CaseInsensitive);
    return s;
}

// Logs the fault at every call; the return value alone tells whether it is new, so a caller can
// show it once.
bool cokme_yaz(const QString& tur, const QString& deger, const QString& iz, const QString& nereden) {
    try {
        QString mesaj = QStringLiteral("YAKALANMAMIŞ İSTİSNA");
        if (!nereden.isEmpty()) mesaj += QStringLiteral(" (") + nereden + QLatin1Char(')');
        QString metin = iz;
        if (!metin.isEmpty() && !metin.endsWith(QLatin1Char('\n'))) metin += QLatin1Char('\n');
        metin += tur + QStringLiteral(": ") + deger;
        // The trace is joined to the message instead of being passed as `iz`, so it goes through
        // `maskele` as well.
        gunlukcu().error(mesaj + QLatin1Char('\n') + metin);
        // The trace and `nereden` are not part of the key: the same type and text raised from
        // another place counts as already known.
        const QString anahtar = tur + QLatin1Char(':') + deger;
        Durum& d = durum();
        std::lock_guard<std::mutex> k(d.kume_kilidi);
        if (d.cokme_anahtarlari.contains(anahtar)) return false;
        d.cokme_anahtarlari.insert(anahtar);
        return true;
    } catch (...) {
        // If the report itself fails, the fault is given as not new.
        return false;
    }
}

// Clears the crash keys alone; Qt warnings already written stay suppressed until `kurulumu_birak`.
void bildirilenleri_sifirla() {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kume_kilidi);
    d.cokme_anahtarlari.clear();
}

QString yigin_dokumu() {
    try {
        // Every thread of the process as the system lists it; stack frames of other threads
        // cannot be read portably here, so each block names its thread.
        QStringList bloklar;
        // Linux keeps one folder per thread here, named by thread id.
        const QDir gorevler(QStringLiteral("/proc/self/task"));
        const QStringList kimlikler = gorevler.exists() ? gorevler.entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                                        : QStringList{};
        // Without that folder only the calling thread can be described.
        if (kimlikler.isEmpty()) {
            const QString ad = QThread::currentThread()->objectName();
            bloklar << QStringLiteral("--- iş parçacığı %1 (%2)\n  (yığın satırları alınamadı)")
                           .arg(ad.isEmpty() ? QStringLiteral("?") : ad, QString::number(quintptr(QThread::currentThreadId())));
        }
        for (const QString& tid : kimlikler) {
            QFile f(gorevler.filePath(tid + QStringLiteral("/comm")));
            QString ad;
            // A thread may end between the listing and this read; the open then fails and its name
            // shows as "?".
            if (f.open(QIODevice::ReadOnly)) ad = QString::fromUtf8(f.readAll()).trimmed();
            QString blok = QStringLiteral("--- iş parçacığı %1 (%2)").arg(ad.isEmpty() ? QStringLiteral("?") : ad, tid);
            // This local hides the function `durum()` until the end of the loop body.
            QFile durum(gorevler.filePath(tid + QStringLiteral("/stat")));
            QString satir;
            if (durum.open(QIODevice::ReadOnly)) {
                // "pid (comm) state ..." → the state letter after the name.
                const QString s = QString::fromUtf8(durum.readAll());
                // The last ")" is searched because a thread name may contain one itself. In "12
                // (a)b) S" it is at index 7, and two further on stands the state letter "S".
                const qsizetype kapa = s.lastIndexOf(QLatin1Char(')'));
                if (kapa > 0) satir = QStringLiteral("  durum: ") + s.mid(kapa + 2, 1);
            }
            blok += QLatin1Char('\n') + (satir.isEmpty() ? QStringLiteral("  (yığın satırları alınamadı)") : satir);
            bloklar << blok;
        }
        return bloklar.join(QLatin1Char('\n'));
    } catch (const std::exception& e) {
        return QStringLiteral("(yığın dökümü alınamadı: %1)").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("(yığın dökümü alınamadı: ?)");
    }
}

// Three treatments by `tur`: FATAL and CRITICAL are logged as errors with the thread list, WARNING
// once per text, and anything else is dropped.
void qt_mesaj_yaz(const QString& tur, const QString& metin, const QString& yer) {
    try {
        QString satir = QStringLiteral("QT %1: %2").arg(tur, metin);
        if (!yer.isEmpty()) satir += QStringLiteral(" [") + yer + QLatin1Char(']');
        const Gunlukcu merkez = gunlukcu();
        if (tur == QLatin1String("FATAL") || tur == QLatin1String("CRITICAL")) {
            merkez.error(satir + QStringLiteral("\nİş parçacıklarının yığınları:\n") + yigin_dokumu());
            Durum& d = durum();
            std::lock_guard<std::mutex> k(d.kilit);
            // Qt aborts the process once the handler of a fatal message returns, so nothing may
            // wait in the file's buffer.
            if (d.dosya) d.dosya->flush();
            return;
        }
        if (tur == QLatin1String("WARNING")) {
            // Only the first 160 characters count, so warnings that differ later on are taken as
            // the same text. The source place is not part of the key.
            const QString anahtar = metin.left(160);
            {
                Durum& d = durum();
                std::lock_guard<std::mutex> k(d.kume_kilidi);
                // Once 300 different texts are stored, further new ones are dropped, which bounds
                // both the set and the log.
                if (d.qt_anahtarlari.contains(anahtar) || d.qt_anahtarlari.size() >= QT_UYARI_SINIRI) return;
                d.qt_anahtarlari.insert(anahtar);
            }
            // Written after `kume_kilidi` is released: a listener that sets off another Qt warning
            // would otherwise block on it.
            merkez.warning(QStringLiteral("%1 (aynı metin oturumda bir kez yazılır)").arg(satir));
        }
    } catch (...) {
    }
}

namespace {
void qt_isleyici(QtMsgType tip, const QMessageLogContext& baglam, const QString& metin) {
    // Stands for a message type that the switch does not list.
    const char* tur = "DEBUG";
    switch (tip) {
    case QtFatalMsg: tur = "FATAL"; break;
    case QtCriticalMsg: tur = "CRITICAL"; break;
    case QtWarningMsg: tur = "WARNING"; break;
    case QtInfoMsg: tur = "INFO"; break;
    case QtDebugMsg: tur = "DEBUG"; break;
    }
    QString yer;
    // Qt leaves the file null in builds without message context. Just the file name is kept, so
    // the build folder stays out of the log.
    if (baglam.file && *baglam.file)
        yer = QFileInfo(QString::fromUtf8(baglam.file)).fileName() + QLatin1Char(':') + QString::number(baglam.line);
    qt_mesaj_yaz(QString::fromLatin1(tur), metin, yer);
}
} // namespace

// The previous handler is not kept or called, so Qt's default output stops from here on.
void qt_kancasi_kur() { qInstallMessageHandler(qt_isleyici); }

QString son_kayitlar() {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.kilit);
    return (d.kurulu && !d.dosyada) ? d.bellek : QString();
}

QStringList dosyalar() {
    const QDir klasor(LOG_DIZINI());
    if (!klasor.exists()) return {};
    // Name filters ignore case by default; the `startsWith` test in the loop then requires the
    // exact lower-case spelling. `QDir::Time` puts the newest first.
    QFileInfoList liste = klasor.entryInfoList({QStringLiteral("kalemto.log*")}, QDir::Files, QDir::Time);
    QStringList sonuc;
    for (const QFileInfo& fi : liste)
        if (fi.fileName().startsWith(QLatin1String("kalemto.log"))) sonuc << fi.absoluteFilePath();
    return sonuc;
}

int dinleyici_ekle(Dinleyici dinleyici) {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.dinleyici_kilidi);
    const int kimlik = d.sonraki_dinleyici++;
    d.dinleyiciler[kimlik] = std::move(dinleyici);
    return kimlik;
}

// An unknown number is ignored.
void dinleyici_kaldir(int kimlik) {
    Durum& d = durum();
    std::lock_guard<std::mutex> k(d.dinleyici_kilidi);
    d.dinleyiciler.erase(kimlik);
}

} // namespace cekirdek::gunluk
