#pragma once
// The desktop program's application object, the crash hooks that make every uncaught failure
// visible without stopping the program, and the start-up steps that give the application its
// names and its look.
//
// Every route of an uncaught failure ends in `_cokme_bildir`: it is logged with its trace
// (the crash logger of the core) and the first occurrence of each distinct fault (type name
// and text) posts one `HATA` notice through `UygulamaQ::cokme_bildirimi`, handed to the GUI
// thread when raised on another one. Nothing here opens a window or ends the program.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QThread;

namespace arayuz {

// Origins of the routes of an uncaught failure.
inline constexpr char KOKEN_OLAY_DONGUSU[] = "Qt olay döngüsü";
inline constexpr char KOKEN_ANA[] = "ana iş parçacığı";
inline constexpr char KOKEN_BASLATMA[] = "başlatma";
// "iş parçacığı: %s" with the thread's name, or "?" when it has none.
QString is_parcacigi_kokeni(const QThread* is_parcacigi);

// The notice of a new fault (level HATA).
inline constexpr char COKME_BILDIRIMI[] =
    "Beklenmeyen bir hata oluştu. İşlem yarım kalmış olabilir — ayrıntı günlüğe yazıldı; "
    "Ayarlar › Yedek ve Destek › Tanılama Paketi Oluştur ile gönderebilirsiniz.";

// The application object of the desktop program.
class UygulamaQ : public QApplication {
    Q_OBJECT
public:
    UygulamaQ(int& argc, char** argv);

    // The crash-notice target (message, level): empty until the main window exists, then its
    // `bildir`. While empty, failures are only logged. Read and called on the GUI thread.
    using Bildirim = std::function<void(const QString& mesaj, const QString& seviye)>;
    static Bildirim cokme_bildirimi;

    // Dispatches as the base class does; a failure that escapes the dispatch goes to
    // `_cokme_bildir` with the origin "Qt olay döngüsü" and the event counts as not handled.
    bool notify(QObject* alici, QEvent* olay) override;
};

// The trace of a caught failure: its type, text, route and, for an event dispatch, the
// receiver (class and object name) and the event type, one "label: value" line each.
QString iz_metni(const QString& tur, const QString& deger, const QString& nereden, const QObject* alici = nullptr,
                 const QEvent* olay = nullptr);

// The one handler of every uncaught failure; never raises, never opens a window.
void _cokme_bildir(const QString& tur, const QString& deger, const QString& iz, const QString& nereden = {});
// The same for the failure being handled (call inside a catch block): its type and text are
// taken from it.
void _yakalanani_bildir(const QString& nereden, const QObject* alici = nullptr, const QEvent* olay = nullptr);

// Installs the hook for failures that escape on any thread outside a guard
// (`std::set_terminate`: the failure is logged first, then the process ends as before).
void _kancalari_kur();
// Installs the Qt message handler: warnings, critical and fatal messages are echoed as
// "QT %s: %s" to the error stream and handed to the log; debug and info are dropped.
void _qt_mesaj_kancasi_kur();

// The guard every thread entry runs through: a failure escaping `govde` is logged with the
// origin "iş parçacığı: <name>" and never leaves the thread.
void is_parcacigi_korumasi(const std::function<void()>& govde);
// A thread named `ad` whose body runs through the guard (not started; the caller owns it).
QThread* korumali_is_parcacigi(const QString& ad, std::function<void()> govde, QObject* ust = nullptr);

// The resource folder: the program folder, which holds the window icon `simge.ico` and the
// font folder `Yazitipi`.
QString kaynak_dizini();

// The start-up steps that follow the creation of the application object, in order: the
// application, display and organisation name "Kalemto" and the Fusion style; the fonts of
// `<kaynak>/Yazitipi`, logged as "yazı tipi: <families>" or "paket yok — sistem yazı tipi";
// the style sheet `STIL`; `<kaynak>/simge.ico` as the window icon when it exists. A missing
// font folder or icon never stops the start. Returns the loaded font families.
QStringList gorunumu_kur(QApplication& uygulama, const QString& kaynak);

} // namespace arayuz
