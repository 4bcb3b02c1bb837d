// Without the Win32 window system every call answers its neutral value.
#include "Altyapi/pencere.h"

namespace altyapi::pencere {

// 0 stands for no window, the same value the Windows half gives when GetForegroundWindow returns
// null.
quintptr on_pencere() { return 0; }
bool simge_durumunda(quintptr) { return false; }
QString sinif_adi(quintptr) { return {}; }
// An absent value, not an empty rectangle, tells the caller that no geometry could be read.
std::optional<QRect> dikdortgen(quintptr) { return std::nullopt; }
std::optional<QRect> calisma_alani() { return std::nullopt; }
bool konum_ver(quintptr, const QRect&, unsigned) { return false; }
bool goster(quintptr, int) { return false; }
bool one_getir(quintptr) { return false; }
// An absent value differs from an empty list, which on Windows would mean that the enumeration
// succeeded and collected nothing.
std::optional<QList<quintptr>> ust_pencereler() { return std::nullopt; }
quint32 surec_kimligi(quintptr) { return 0; }
quintptr sahibi(quintptr) { return 0; }
bool gorunur(quintptr) { return false; }
quint32 genis_stil(quintptr) { return 0; }
bool genis_stil_yaz(quintptr, quint32) { return false; }
std::optional<QByteArray> tcp_dinleyen_tablosu() { return std::nullopt; }

} // namespace altyapi::pencere
