#pragma once
// Operating-system facts and calls the layers above need, one function each. The calls that
// start something outside the program (the shell, the file manager) and the process-wide
// changes (application identity, standard streams) go through one recording hook when a test
// has set it, so that tests launch nothing.
#include <QSettings>
#include <QString>
#include <functional>
#include <typeinfo>

namespace altyapi {

// The folder of the running executable (the program folder).
QString program_dizini();

// Gives the free memory of the process's heap back to the system, so that a large structure
// let go piece by piece while another is built makes room for it instead of adding to it.
void bos_bellegi_birak();

// Sets the heap up for a long-lived process that runs large jobs one after another: blocks of
// 1 MiB and more come from the system and go back to it when freed, so that what one job let
// go does not stay in the heap, scattered among what the next one builds. Call once, early; a
// no-op where the allocator already serves large blocks so (Windows).
void yigini_uzun_sureye_ayarla();

// The memory the process holds resident now, in bytes (the working set on Windows); 0 when the
// system does not tell.
qint64 yerlesik_bellek();

// ---- Desktop process ---------------------------------------------------------------------------

// Sets the process's explicit application user model id (Windows: the taskbar groups the
// program's windows under it); a no-op elsewhere. Never fails.
void uygulama_kimligi_ayarla(const QString& kimlik);

// Gives each of the standard streams (input, output, error) that the process lacks a null
// device, so that later reads and writes succeed silently (a windowed start has none).
// Returns how many were repaired; a failure to open the null device is ignored.
int standart_akislari_onar();

// Opens a file or folder with the program the system associates with it. False when the
// system refused.
bool kabukla_ac(const QString& yol);
// Shows a file in the file manager: Windows selects it in Explorer; here its folder opens.
bool gezginde_goster(const QString& yol);

// The recording hook of the four calls above: when set, each call hands its name
// ("uygulama_kimligi", "akislari_onar", "kabukla_ac", "gezginde_goster") and its argument to
// the hook instead of acting, and returns what the hook answers (`akislari_onar`: true = 1).
// An empty hook restores the real calls.
using SistemKancasi = std::function<bool(const QString& islem, const QString& deger)>;
void sistem_kancasi_kur(SistemKancasi kanca);

// The user's Downloads folder: on Windows the moved folder the shell's registry value names
// (environment variables expanded) when it exists; here the desktop's download folder when it
// exists; else `Downloads` in the home folder. Asked at every call; the folder may not exist.
QString indirilenler_dizini();

// The system font folder: "<WINDIR>\Fonts" on Windows (C:\Windows when WINDIR is unset); here
// the same under WINDIR when that variable is set, else empty.
QString sistem_yazitipi_dizini();

// The format of Qt's settings stores: the registry on Windows, ini files here.
QSettings::Format qt_ayar_bicimi();

// ---- Failures ----------------------------------------------------------------------------------

// The readable (demangled) name of a type, e.g. "std::runtime_error".
QString tur_adi(const std::type_info& tur);
// Inside a handler: the name of the type being handled ("?" when it cannot be told).
QString yakalanan_tur_adi();

} // namespace altyapi
