#pragma once
// What makes every uncaught failure visible without stopping the program: the one handler that
// logs it with its trace and posts the first occurrence of each fault as one `HATA` notice, the
// guard every thread entry runs through, and the routes' origins. The workers and the shell
// share it; the shell's application object and terminate hook lead into it.
#include <QString>
#include <functional>

class QEvent;
class QObject;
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

// The crash-notice target (message, level): empty until the main window exists, then its
// `bildir`. While empty, failures are only logged. Read and called on the GUI thread.
using CokmeBildirimi = std::function<void(const QString& mesaj, const QString& seviye)>;
extern CokmeBildirimi cokme_bildirimi;

// The trace of a caught failure: its type, text, route and, for an event dispatch, the
// receiver (class and object name) and the event type, one "label: value" line each.
QString iz_metni(const QString& tur, const QString& deger, const QString& nereden, const QObject* alici = nullptr,
                 const QEvent* olay = nullptr);

// The one handler of every uncaught failure; never raises, never opens a window.
void _cokme_bildir(const QString& tur, const QString& deger, const QString& iz, const QString& nereden = {});
// The same for the failure being handled (call inside a catch block): its type and text are
// taken from it.
void _yakalanani_bildir(const QString& nereden, const QObject* alici = nullptr, const QEvent* olay = nullptr);

// Type name and text of the failure being handled (call inside a catch block).
void yakalanan(QString& tur, QString& deger);
// The origin of the calling thread: "ana iş parçacığı" on the GUI thread (or without an
// application object), else that of is_parcacigi_kokeni.
QString bu_is_parcacigi_kokeni();

// The guard every thread entry runs through: a failure escaping `govde` is logged with the
// origin "iş parçacığı: <name>" and never leaves the thread.
void is_parcacigi_korumasi(const std::function<void()>& govde);
// A thread named `ad` whose body runs through the guard (not started; the caller owns it).
QThread* korumali_is_parcacigi(const QString& ad, std::function<void()> govde, QObject* ust = nullptr);

} // namespace arayuz
