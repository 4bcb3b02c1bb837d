/*
 * Starts the program, either as a desktop application or in one of its command-line modes. The
 * entry point first offers the arguments to the dispatcher: a returned code ends the process at
 * once, and only without one are the log, the failure hooks, the application object and the main
 * window set up, in that order. The two test modes gather their findings as lines, print them
 * together and give their verdict as the exit code. Replaceable parts (component loaders, robot,
 * journal analysis, window) sit behind functions that return a reference to a static, so another
 * caller can swap them before use. An environment variable can add a timing run, which works
 * through the window's event loop.
 */
#include "Arayuz/kabuk/kalemto.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sistem.h"
#include "Altyapi/yol_korumasi.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/cekirdek_ekleri.h"
#include "Arayuz/kabuk/qt_cevirisi.h"
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/cokme.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/guncelleme.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Fis_Ortak/cerceve.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace arayuz::kalemto {

namespace {

namespace surum = cekirdek::surum;
namespace gunluk = cekirdek::gunluk;

const QString KENDINI_SINA = QStringLiteral("--kendini-sina");
const QString YEVMIYE_SINA = QStringLiteral("--yevmiye-sina");
const QString RAPOR = QStringLiteral("--rapor");
const QString AYRAC = QString(70, QLatin1Char('-'));
constexpr int ETIKET_GENISLIGI = 13;

QString uygulama_adi() { return QString::fromUtf8(surum::UYGULAMA); }
QString surum_no() { return QString::fromUtf8(surum::SURUM); }
QString yerel(const QString& yol) { return QDir::toNativeSeparators(yol); }

// "label: value" with the label left-aligned in a field of 13 characters (a longer one whole).
QString etiketli(const QString& etiket, const QString& deger) {
    // "Firma" is padded with eight spaces to 13, so the colons line up. "Genel kurallar" has 14
    // characters, stays uncut and pushes its colon one place to the right.
    return etiket.leftJustified(ETIKET_GENISLIGI) + QStringLiteral(": ") + deger;
}

// Writes to a standard stream; a process without one loses the text silently.
void yaz(std::FILE* akis, const QString& metin) {
    if (!akis) return;
    const QByteArray b = metin.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), akis);
    // Flushed on each call so that a reader on a pipe sees a line as soon as it is produced, which
    // matters for the measurement lines that come minutes apart.
    std::fflush(akis);
}

QString kullanim(const QString& bayrak, const QString& gerisi) {
    return QStringLiteral("Kullanım: %1.exe %2 %3").arg(QString::fromUtf8(surum::DOSYA_ADI), bayrak, gerisi);
}

} // namespace

QString calisan_metni() {
    return cekirdek::paket::gelistirme_mi() ? QStringLiteral("kaynak kod") : QStringLiteral("PAKETLENMİŞ exe");
}

// Returns the argument right after the first occurrence of the flag, or an empty string if the
// flag is absent, stands last or is followed by another flag. In "--kendini-sina --rapor r.txt"
// the first flag therefore has no value, and "--rapor" is not mistaken for a company.
QString _bayrak_degeri(const QStringList& argumanlar, const QString& bayrak) {
    const qsizetype i = argumanlar.indexOf(bayrak);
    if (i < 0 || i + 1 >= argumanlar.size()) return {};
    const QString deger = argumanlar.at(i + 1);
    return deger.startsWith(QLatin1String("--")) ? QString() : deger;
}

bool _yazilabilir_mi(const QString& dizin) {
    // Only a real write tells: permission bits lie where the system redirects writes.
    if (dizin.isEmpty() || !altyapi::klasor_olustur(dizin).isEmpty()) return false;
    // The probe uses a fixed name and Truncate, so a file left by an interrupted earlier try is
    // overwritten and then removed.
    QFile dosya(QDir(dizin).filePath(QStringLiteral(".yazma_denemesi")));
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool yazildi = dosya.write("x", 1) == 1;
    // Written data may still sit in a buffer, so an error such as a full disk can surface only on
    // closing. That is why the error state is read after this line.
    dosya.close();
    const bool kapandi = dosya.error() == QFileDevice::NoError;
    // Removal is a statement of its own. Inside the && chain below, a failed write would skip it
    // and leave the probe file behind.
    const bool silindi = dosya.remove();
    return yazildi && kapandi && silindi;
}

// Components the self-test tries to reach, as name and function pairs. The list is built on first
// use and handed out by reference, so changes made by a caller stay in effect for the rest of the
// process.
QList<GecYukleyici>& gec_yukleyiciler() {
    // Everything is linked into this executable, so loading a component is reaching its entry.
    static QList<GecYukleyici> liste{
        {QStringLiteral("diyalog_captcha"), [] {}},
        {QStringLiteral("diyalog_velon_ogren"), [] {}},
        {QStringLiteral("kimlik"), [] { (void)cekirdek::kasa::SERVIS.size(); }},
        {QStringLiteral("sunucu"), [] { (void)cekirdek::sunucu::sunucu_adresi(); }},
    };
    return liste;
}

// Works in two steps: the loader returns an entry, and the entry runs the robot. This lets
// velon_gonder_robotu tell a robot that cannot be loaded (exit code 2) from one that fails while
// running (exit code 1).
RobotYukleyici& robot_yukleyici() {
    // The browser robots are linked into this executable: loading one is reaching its entry.
    static RobotYukleyici y = []() -> RobotGirisi { return [](const QStringList& a) { return velon_robot::main(a); }; };
    return y;
}

// The journal test reaches the analysis only through this reference, so it can be run with a
// substitute.
YevmiyeAnalizi& yevmiye_analizi() {
    static YevmiyeAnalizi a = [](const QString& firma, const QString& dosya) {
        return cekirdek::yevmiye::analiz(firma, dosya);
    };
    return a;
}

// Creates the main window on call, not when the factory itself is set up, because a widget can
// exist only after the application object.
PencereFabrikasi& pencere_fabrikasi() {
    static PencereFabrikasi f = [] { return std::make_unique<AnaPencere>(); };
    return f;
}

// ---- Self-test ---------------------------------------------------------------------------------

int kendini_sina(const QString& firma_adi, const QString& rapor_yolu) {
    namespace banka_akis = cekirdek::banka_akis;
    // The command-line modes return before main reaches its own call, so each test loads the
    // package state itself before asking for paths.
    cekirdek::paket::yukle();
    QStringList s;
    // Collects whatever the installation lacks. The self-test carries on past each gap and lets
    // the list decide the verdict at the end, so one run reports them all.
    QStringList eksik;
    s << QStringLiteral("%1 %2 — kendini sınama").arg(uygulama_adi(), surum_no());
    s << etiketli(QStringLiteral("Çalışan"), calisan_metni());
    s << etiketli(QStringLiteral("Program kökü"), yerel(cekirdek::paket::KOK()));
    s << etiketli(QStringLiteral("Motorun KÖKü"), yerel(fis_ortak::KOK()));
    const QList<QPair<QString, QString>> dosyalar{
        {QStringLiteral("Genel kurallar"), fis_ortak::GENEL_KURAL()},
        {QStringLiteral("Velon şablonu"), fis_ortak::SABLON()},
    };
    for (const auto& [etiket, yol] : dosyalar) {
        const bool var = QFileInfo(yol).isFile();
        s << etiketli(etiket, (var ? QStringLiteral("VAR ") : QStringLiteral("YOK!")) + QLatin1Char(' ') + yerel(yol));
        if (!var) eksik << etiket;
    }
    const QString duzen = fis_ortak::EKSTRE_DUZEN();
    // Probes the folder that holds the layout file, not the file, which need not exist yet.
    const bool yazilir = _yazilabilir_mi(QFileInfo(duzen).absolutePath());
    s << etiketli(QStringLiteral("Ekstre düzeni"),
                  (yazilir ? QStringLiteral("YAZILIR") : QStringLiteral("YAZILAMAZ!")) + QLatin1Char(' ') + yerel(duzen));
    if (!yazilir) eksik << yerel(QStringLiteral("Kurallar/")) + QStringLiteral(" yazılabilir değil");
    s << etiketli(QStringLiteral("Veri kökü"), yerel(cekirdek::ayarlar::veri_koku()));

    QStringList yuklenemeyen;
    for (const GecYukleyici& g : gec_yukleyiciler()) {
        // The try sits inside the loop, so one failing component is noted by name and error type
        // and the rest are still tried.
        try {
            if (g.yukle) g.yukle();
        } catch (...) {
            QString tur, deger;
            arayuz::yakalanan(tur, deger);
            yuklenemeyen << QStringLiteral("%1 (%2)").arg(g.ad, tur);
        }
    }
    const QString yuklenemeyenler = yuklenemeyen.join(QStringLiteral(", "));
    s << etiketli(QStringLiteral("Geç importlar"),
                  yuklenemeyen.isEmpty() ? QStringLiteral("TAMAM") : QStringLiteral("EKSİK! ") + yuklenemeyenler);
    if (!yuklenemeyen.isEmpty()) eksik << QStringLiteral("geç import: ") + yuklenemeyenler;
    // A key is shown as a sentence may show it (control characters spelled out).
    s << etiketli(QStringLiteral("Firma"), altyapi::gorunur_ad(firma_adi));
    s << AYRAC;

    // Starts as a failure; only a transfer that runs to its end can turn it into 0.
    int kod = 1;
    try {
        // The key passes the one guard before anything is run for it.
        (void)cekirdek::firma::firma_dizini(firma_adi);
        // This is a real bank run for the company, not a simulation: the lines below quote the
        // statement, the plan and the output path it reports.
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(firma_adi);
        s << etiketli(QStringLiteral("Ekstre"), yerel(S.ekstre_yolu));
        s << etiketli(QStringLiteral("Hesap planı"), QStringLiteral("%1 (%2 hesap)").arg(yerel(S.plan_yolu)).arg(S.hesap_sayisi));
        s << etiketli(QStringLiteral("Hareket/satır"), QStringLiteral("%1 / %2").arg(S.hareket_sayisi).arg(S.satir_sayisi));
        s << etiketli(QStringLiteral("Fiş"), S.fis_nolar.join(QStringLiteral(", ")));
        s << etiketli(QStringLiteral("Borç/Alacak"),
                      QStringLiteral("%1 / %2").arg(bicim::para(S.toplam_borc), bicim::para(S.toplam_alacak)));
        s << etiketli(QStringLiteral("Çıktı"), yerel(S.xlsx_yolu));
        s << etiketli(QStringLiteral("Denetim"), QStringLiteral("%1 kontrol · %2 hata · %3 uyarı")
                                                      .arg(S.kontrol_sayisi())
                                                      .arg(S.hata_sayisi())
                                                      .arg(S.uyari_sayisi()));
        // Only failed checks are listed one by one; warnings appear just as a number in the line
        // above and do not affect the exit code.
        for (const banka_akis::DenetimSatiri& d : S.denetim)
            if (d.durum == QLatin1String("HATA")) s << QStringLiteral("   HATA : %1 — %2").arg(d.ad, d.ozet);
        // A gap in the installation outweighs a clean audit: with zero audit errors but a missing
        // template the code is still 1. With nothing missing, the number of audit errors decides.
        if (!eksik.isEmpty()) {
            s << etiketli(QStringLiteral("PAKET EKSİK"), QStringLiteral("%1 bulunamadı").arg(eksik.join(QStringLiteral(", "))));
            kod = 1;
        } else {
            kod = S.hata_sayisi() > 0 ? 1 : 0;
        }
        s << AYRAC;
        s << QStringLiteral("SONUÇ: %1").arg(kod == 0 ? QStringLiteral("TEMİZ") : QStringLiteral("SORUNLU"));
    } catch (const cekirdek::CumleliHata& e) {
        // An engine stop, or a refused company key: a finished sentence.
        s << QStringLiteral("HATA (motor): %1").arg(e.cumle());
        kod = 1;
    } catch (...) {
        QString tur, deger;
        yakalanan(tur, deger);
        s << QStringLiteral("HATA (%1): %2").arg(tur, deger);
        // The trace is split so that its lines become entries of the report like the others and
        // are joined again below.
        s << iz_metni(tur, deger, QStringLiteral("kendini sınama › aktarim_yap")).split(QLatin1Char('\n'));
        kod = 1;
    }

    // Reached on every outcome, including a caught failure, so the text gathered up to that point
    // is still printed and written.
    const QString metin = s.join(QLatin1Char('\n'));
    yaz(stdout, metin + QLatin1Char('\n'));
    // Without --rapor the path is empty and this step is skipped. With it, a missing folder is
    // created first, and a report that cannot be written turns an otherwise good result into 1,
    // since the caller asked for the file.
    if (!rapor_yolu.isEmpty()) {
        QString neden;
        const QFileInfo rapor(rapor_yolu);
        if (!altyapi::klasor_olustur(rapor.absolutePath()).isEmpty()) {
            neden = QStringLiteral("klasör oluşturulamadı: %1").arg(yerel(rapor.absolutePath()));
        } else {
            const altyapi::YazmaSonucu y = altyapi::atomik_yaz(rapor.absoluteFilePath(), (metin + QLatin1Char('\n')).toUtf8());
            if (!y.tamam) neden = y.hata;
        }
        if (!neden.isEmpty()) {
            // The reason goes to standard output only: the text above is already printed and the
            // report file is the thing that failed.
            yaz(stdout, QStringLiteral("Rapor yazılamadı: %1\n").arg(neden));
            kod = 1;
        }
    }
    return kod;
}

// ---- Journal test ------------------------------------------------------------------------------

int yevmiye_sina(const QString& firma_adi, const QString& dosya, const QString& rapor_yolu) {
    namespace yevmiye = cekirdek::yevmiye;
    QStringList s;
    // Starts as success, the reverse of the self-test: here just the two catch blocks report a
    // failure, and what the analysis finds does not change the code.
    int kod = 0;
    try {
        cekirdek::paket::yukle();
        s << QStringLiteral("%1 %2 — yevmiye sınaması").arg(uygulama_adi(), surum_no());
        s << QStringLiteral("Çalışan : %1").arg(calisan_metni());
        s << QStringLiteral("Dosya   : %1").arg(yerel(dosya));
        try {
            (void)cekirdek::firma::firma_dizini(firma_adi);
            // Called through the replaceable reference, after the company key has passed the guard
            // above.
            const yevmiye::YevmiyeAnaliz S = yevmiye_analizi()(firma_adi, dosya);
            s << QStringLiteral("DURUM   : %1").arg(S.durum_metni());
            s << QStringLiteral("Dönem   : %1").arg(S.donem);
            // Each group prints just a sample from the front of its list; mid() copes with shorter
            // lists, so an empty one prints nothing. Counts are right-aligned to four places and
            // names cut or padded to 32, which keeps the arrows in one column.
            for (const yevmiye::YevmiyeAday& a : S.adaylar.mid(0, 5))
                s << QStringLiteral("  hafıza %1x %2 -> %3")
                         .arg(QString::number(a.adet).rightJustified(4), a.pi.left(32).leftJustified(32), a.hesap);
            // The doubled percent sign prints one literal "%" before the rate: a rate of 20 gives
            // "%20", padded so that the next column stays aligned.
            for (const yevmiye::KdvAday& k : S.kdv_adaylar.mid(0, 5))
                s << QStringLiteral("  kdv    %%1 %2 -> %3 (%4×)")
                         .arg(QString::number(k.oran, 'g', 6).leftJustified(4), k.tur.leftJustified(14), k.hesap,
                              QString::number(k.adet));
            for (const yevmiye::KuralAday& r : S.kural_adaylar.mid(0, 5))
                s << QStringLiteral("  kural  %1x %2 -> %3")
                         .arg(QString::number(r.adet).rightJustified(4), r.anahtar.left(32).leftJustified(32), r.hesap);
            // This suggestion is optional, and so is the bridge account inside it. Without the
            // suggestion the line is left out; without the bridge a dash stands in its place.
            if (S.z_oneri)
                s << QStringLiteral("  z      %1 fiş · %2 oran çifti · köprü %3")
                         .arg(QString::number(S.z_oneri->fis_sayisi), QString::number(S.z_oneri->ciftler.size()),
                              S.z_oneri->kopru ? S.z_oneri->kopru->kod : QStringLiteral("—"));
            for (const yevmiye::PosBilgi& p : S.pos_bilgi.mid(0, 3))
                s << QStringLiteral("  pos    %1 / %2 (%3×)").arg(p.gider, p.pos, QString::number(p.adet));
        } catch (const cekirdek::CumleliHata& e) {
            // An engine error or a refused company key.
            s << QStringLiteral("HATA    : %1").arg(e.cumle());
            kod = 1;
        }
    } catch (...) {
        // Any other failure: its trace on the error stream, nothing printed or written.
        QString tur, deger;
        yakalanan(tur, deger);
        yaz(stderr, QStringLiteral("HATA (%1): %2\n%3\n")
                        .arg(tur, deger, iz_metni(tur, deger, QStringLiteral("yevmiye sınaması › analiz"))));
        // Leaves before the common output below, so the lines gathered so far are dropped and no
        // report file is touched.
        return 1;
    }
    const QString metin = s.join(QLatin1Char('\n'));
    yaz(stdout, metin + QLatin1Char('\n'));
    if (!rapor_yolu.isEmpty()) {
        // The report's folder is not created; a report that cannot be written is ignored.
        QFile f(rapor_yolu);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((metin + QLatin1Char('\n')).toUtf8());
    }
    return kod;
}

// ---- Robot mode --------------------------------------------------------------------------------

int velon_gonder_robotu(const QStringList& argv) {
    RobotGirisi giris;
    try {
        // Both stages may be empty: the loader itself and the entry it returns. Each case ends in
        // the same exception below, so they share the error message and exit code 2.
        giris = robot_yukleyici() ? robot_yukleyici()() : RobotGirisi{};
        if (!giris) throw std::runtime_error("robot girişi yok");
    } catch (...) {
        QString tur, deger;
        yakalanan(tur, deger);
        // An exception without a message would leave the sentence unfinished, so its type name is
        // used instead.
        yaz(stdout, QStringLiteral("Velon'a Gönder robotu yüklenemedi: %1\n").arg(deger.isEmpty() ? tur : deger));
        return 2;
    }
    try {
        // The robot's own exit code is passed on unchanged.
        return giris(argv);
    } catch (...) {
        QString tur, deger;
        yakalanan(tur, deger);
        // The full trace goes to the error stream and a one-line summary to standard output, so a
        // program reading the output gets a short "DURDU" line without the trace.
        yaz(stderr, iz_metni(tur, deger, QStringLiteral("robot modu")) + QLatin1Char('\n'));
        yaz(stdout, QStringLiteral("DURDU: beklenmeyen hata — %1: %2\n").arg(tur, deger));
        return 1;
    }
}

// ---- Dispatch and desktop ----------------------------------------------------------------------

std::optional<int> komut_satiri(const QStringList& a) {
    // The order of these checks settles the case of several flags at once: the self-test wins over
    // the journal test, and both win over the robot. Missing values print the usage line and give
    // 2.
    if (a.contains(KENDINI_SINA)) {
        const QString firma = _bayrak_degeri(a, KENDINI_SINA);
        if (firma.isEmpty()) {
            yaz(stdout, kullanim(KENDINI_SINA, QStringLiteral("<FIRMA> [--rapor <dosya>]")) + QLatin1Char('\n'));
            return 2;
        }
        return kendini_sina(firma, _bayrak_degeri(a, RAPOR));
    }
    if (a.contains(YEVMIYE_SINA)) {
        const qsizetype i = a.indexOf(YEVMIYE_SINA);
        QStringList degerler;
        // Looks at no more than the two arguments after the flag and drops those that are flags.
        // "--yevmiye-sina ACME --rapor r.txt" leaves only "ACME", so the usage line is printed and
        // "r.txt" is not taken for the journal.
        for (const QString& d : a.mid(i + 1, 2))
            if (!d.startsWith(QLatin1String("--"))) degerler << d;
        if (degerler.size() < 2) {
            yaz(stdout, kullanim(YEVMIYE_SINA, QStringLiteral("<FIRMA> <yevmiye.xlsx> [--rapor <dosya>]")) + QLatin1Char('\n'));
            return 2;
        }
        return yevmiye_sina(degerler.at(0), degerler.at(1), _bayrak_degeri(a, RAPOR));
    }
    // Everything after the mode flag goes to the robot untouched; arguments before it are ignored.
    if (const QString& kip = cekirdek::velon_gonder::ROBOT_KIPI; a.contains(kip))
        return velon_gonder_robotu(a.mid(a.indexOf(kip) + 1));
    // No value means that no mode was asked for, and main goes on to open the desktop. This
    // differs from 0, which is a mode that ended well.
    return std::nullopt;
}

// ---- Measurement hook ---------------------------------------------------------------------------

namespace {

// Calls `sonra` once, from the event loop, after the first paint of `pencere` has been handled.
class IlkBoyamaGozcusu : public QObject {
public:
    // The window is the parent, so the watcher is deleted with it and needs no owner elsewhere.
    IlkBoyamaGozcusu(QWidget* pencere, std::function<void()> sonra) : QObject(pencere), sonra_(std::move(sonra)) {
        pencere->installEventFilter(this);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // The check on sonra_ guards against a second paint after the callback has been handed
        // over.
        if (olay->type() == QEvent::Paint && sonra_) {
            nesne->removeEventFilter(this);
            // A filter sees the event before the window does, so the frame is not drawn yet. The
            // zero timer moves the callback to a later turn of the event loop, and returning false
            // below lets the painting go ahead.
            QTimer::singleShot(0, this, [this] {
                // The callback is moved to a local and the member emptied before the call, so it
                // cannot be started twice.
                const std::function<void()> f = std::move(sonra_);
                sonra_ = {};
                f();
            });
        }
        return false;
    }

private:
    std::function<void()> sonra_;
};

// Seconds since the epoch with six decimals. The fraction is padded with zeros: 1700000000000005
// microseconds become "1700000000.000005", where an unpadded 5 would read as half a second.
QString zaman_damgasi() {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return QStringLiteral("%1.%2").arg(us / 1000000).arg(us % 1000000, 6, 10, QLatin1Char('0'));
}

// Bytes divided by 1024 × 1024, with one decimal: 52428800 bytes print as "50.0".
QString yerlesik_mb() { return QString::number(double(altyapi::yerlesik_bellek()) / 1048576.0, 'f', 1); }

// The process's CPU seconds (every thread, user and system) so far.
double islemci_saniyesi() { return double(std::clock()) / double(CLOCKS_PER_SEC); }

// The company's bank run through the window's job slot, `kalan` more times; after each result
// has been handled (and what its handlers queued has run), one line "banka <i> <MB> <s> <cpu s>"
// with the resident memory, the run's wall-clock seconds and the process's CPU seconds in it.
void banka_olcumu(AnaPencere* pencere, const QString& firma, int sira, int kalan) {
    // Ends the chain. With two runs the calls arrive with kalan 2, 1 and 0, and the third prints
    // nothing and quits the event loop with code 0.
    if (kalan <= 0) {
        QCoreApplication::exit(0);
        return;
    }
    // Both clocks are read before the job starts, so its start-up counts as part of the run.
    const auto bas = std::chrono::steady_clock::now();
    const double islemci = islemci_saniyesi();
    // The window may refuse the job, or accept it without leaving a runner to attach to. Either
    // way no finish signal could be awaited, so the measurement stops with code 1.
    if (!pencere->aktarimi_baslat(firma) || !pencere->yurutucu) {
        yaz(stderr, QStringLiteral("banka aktarımı başlatılamadı: %1\n").arg(firma));
        QCoreApplication::exit(1);
        return;
    }
    // A failed run ends the measurement (the window's error box would wait for a click).
    if (auto* isci = qobject_cast<isciler::_Isci*>(pencere->yurutucu->isci()))
        QObject::connect(isci, &isciler::_Isci::hata, pencere, [](const QString& mesaj) {
            yaz(stderr, QStringLiteral("banka aktarımı tamamlanamadı: %1\n").arg(mesaj));
            QCoreApplication::exit(1);
        });
    // The lambda copies its values because this function returns long before the thread ends. With
    // the window as context, the callback is dropped if the window goes first.
    QObject::connect(pencere->yurutucu->is_parcacigi(), &QThread::finished, pencere, [=] {
        // One more turn of the event loop lets the handlers of the result finish, so their time
        // and memory are part of the printed line.
        QTimer::singleShot(0, pencere, [=] {
            const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
            yaz(stdout, QStringLiteral("banka %1 %2 %3 %4\n")
                            .arg(sira)
                            .arg(yerlesik_mb())
                            .arg(sn, 0, 'f', 1)
                            .arg(islemci_saniyesi() - islemci, 0, 'f', 2));
            // Not deep recursion: each round is started from the event loop after the previous
            // call has returned, so the stack does not grow with the number of runs.
            banka_olcumu(pencere, firma, sira + 1, kalan - 1);
        });
    });
}

// After the start-up's own work (the data safety queued behind the first frame, the backup it
// started): the first line "banka 0 <MB>", then the runs.
void banka_olcumune_basla(AnaPencere* pencere, const QString& firma, int n) {
    // While the backup runner exists the function reschedules itself every 50 ms instead of
    // blocking, since the backup needs the event loop to finish. Otherwise its memory and time
    // would distort the first figures.
    if (pencere->_yedek_yurutucu) {
        QTimer::singleShot(50, pencere, [=] { banka_olcumune_basla(pencere, firma, n); });
        return;
    }
    yaz(stdout, QStringLiteral("banka 0 %1\n").arg(yerlesik_mb()));
    banka_olcumu(pencere, firma, 1, n);
}

// KALEMTO_OLCUM, for scripts/olcum.sh: "acilis" prints the wall-clock time (seconds since the
// epoch) of the main window's first painted frame and of the end of the work queued behind it,
// then quits; "banka:<FIRMA>[:<N>]" runs the company's bank run N times (default 2) after the
// first frame, printing the resident memory after each, then quits.
void olcumu_kur(AnaPencere* pencere) {
    // Without the variable nothing is installed and the program behaves as usual; an unrecognised
    // value has the same effect.
    const QString istek = qEnvironmentVariable("KALEMTO_OLCUM");
    if (istek.isEmpty()) return;
    const QStringList p = istek.split(QLatin1Char(':'));
    if (p.value(0) == QLatin1String("acilis")) {
        new IlkBoyamaGozcusu(pencere, [] {
            const QString kare = zaman_damgasi();
            // The time of the frame is taken before this timer and the second stamp inside it, so
            // the gap between the two covers work that was already queued when the frame appeared.
            QTimer::singleShot(0, qApp, [kare] {
                yaz(stdout, QStringLiteral("ilk_pencere %1\nhazir %2\n").arg(kare, zaman_damgasi()));
                QCoreApplication::exit(0);
            });
        });
    } else if (p.value(0) == QLatin1String("banka") && !p.value(1).isEmpty()) {
        const QString firma = p.value(1);
        // "banka:ACME" runs twice and "banka:ACME:3" three times. A count that is zero, negative
        // or not a number is raised to 1, because toInt() gives 0 for text it cannot read.
        const int n = p.size() > 2 ? std::max(1, p.value(2).toInt()) : 2;
        new IlkBoyamaGozcusu(pencere, [pencere, firma, n] {
            // Waits another turn so that work queued behind the first frame, which may start a
            // backup, comes before the check for a running one.
            QTimer::singleShot(0, pencere, [=] { banka_olcumune_basla(pencere, firma, n); });
        });
    }
}

} // namespace

// Creates the window, runs the event loop and returns its exit code. The application object must
// already exist, and the window is destroyed here, before that object goes out of scope in main.
int pencereyi_calistir(QApplication& uygulama) {
    const gunluk::Gunlukcu gunlukcu = gunluk::gunlukcu();
    std::unique_ptr<AnaPencere> pencere;
    try {
        pencere = pencere_fabrikasi() ? pencere_fabrikasi()() : nullptr;
        // An empty factory or a null window is turned into an exception so that it takes the same
        // path as a constructor that throws.
        if (!pencere) throw std::runtime_error("ana pencere kurulamadı");
    } catch (...) {
        pencere.reset();
        QString tur, deger;
        yakalanan(tur, deger);
        const QString nereden = QString::fromUtf8(KOKEN_BASLATMA);
        // Logged before the box opens, since the box names the log file and asks the user to send
        // it.
        gunluk::cokme_yaz(tur, deger, iz_metni(tur, deger, nereden), nereden);
        QMessageBox kutu(QMessageBox::Critical, QStringLiteral("%1 başlatılamadı").arg(uygulama_adi()),
                         QStringLiteral("Uygulama açılırken beklenmeyen bir hata oluştu.\n\nAyrıntı günlüğe yazıldı:\n%1\n\n"
                                        "Bu dosyayı destek için gönderebilirsiniz.")
                             .arg(yerel(gunluk::LOG_DOSYASI())),
                         QMessageBox::Ok);
        modal::ac(kutu);
        return 1;
    }
    // The crash notice can be called at any time, so it holds a guarded pointer that turns null
    // with the window instead of a raw one.
    const QPointer<AnaPencere> hedef(pencere.get());
    UygulamaQ::cokme_bildirimi = [hedef](const QString& mesaj, const QString& seviye) {
        if (hedef) hedef->bildir(mesaj, seviye);
    };
    // Installed before show(), as otherwise the first paint could pass unseen.
    olcumu_kur(pencere.get());
    pencere->show();
    gunlukcu.info(QStringLiteral("Ana pencere açıldı"));
    const int kod = uygulama.exec();
    gunlukcu.info(QStringLiteral("Uygulama kapandı (çıkış kodu %1)").arg(kod));
    // The hook is static and would outlive the window, so it is cleared before the window is torn
    // down.
    UygulamaQ::cokme_bildirimi = {};
    if (pencere->suren_is_kaldi()) {
        // A job's thread did not end in its wait: tearing the objects down under it could
        // crash at the very end, so the process ends here (every log line is already written).
        gunlukcu.warning(QStringLiteral("Süren iş beklenmeden uygulama sonlandırılıyor"));
        // _Exit runs no destructors and need not flush the C streams, so they are flushed by hand
        // first.
        std::fflush(nullptr);
        std::_Exit(kod);
    }
    return kod;
}

int main(int argc, char** argv) {
    QStringList argumanlar;
    // Starts at 1 to leave out the program's own path.
    for (int i = 1; i < argc; ++i) argumanlar << QString::fromLocal8Bit(argv[i]);
    // Comes before the dispatch, so the command-line modes run with the same additions to the core
    // as the desktop.
    kabuk::cekirdek_eklerini_kur();
    // The modes end here, without an application object, a log set up by this function or the
    // hooks below.
    if (const std::optional<int> kod = komut_satiri(argumanlar)) return *kod;

    // 1-2. Streams a windowed start lacks; the Windows identity.
    altyapi::standart_akislari_onar();
    altyapi::uygulama_kimligi_ayarla(QString::fromLatin1(UYGULAMA_KIMLIGI));
    // The desktop runs large jobs one after another for hours: their memory goes back.
    altyapi::yigini_uzun_sureye_ayarla();
    // 3. The central log.
    cekirdek::paket::yukle();
    // The log goes under the data root and comes before the failure hooks, so that a failure they
    // catch already has a place to be written.
    gunluk::kur(surum_no(), cekirdek::ayarlar::veri_koku());
    // 4. Failure hooks, then the Qt message hook.
    _kancalari_kur();
    // Set before the application object is created, so messages Qt emits during its construction
    // are caught too.
    _qt_mesaj_kancasi_kur();
    // Affects only QSettings objects created later without an explicit format, so it has to
    // precede any code that opens one.
    QSettings::setDefaultFormat(altyapi::qt_ayar_bicimi());
    // 5-8. The application object with its names and look.
    UygulamaQ uygulama(argc, argv);
    // Qt's own texts (message-box buttons, file dialogs) in Turkish before any window.
    qt_cevirisi::yukle(uygulama, kaynak_dizini());
    gorunumu_kur(uygulama, kaynak_dizini());
    // 9-12.
    return pencereyi_calistir(uygulama);
}

} // namespace arayuz::kalemto
