#pragma once
// Browser-like feedback of every download button of the program: the pressed button reads
// "✔ İndirildi" for a moment and a small balloon under it lists the files with "Aç" and
// "Klasörde Göster"; the one safe way of opening a file (a file that would run code is shown in
// the file manager, never opened); and the places in the user's Downloads folder for produced or
// copied files, never over an existing one. On the windowless platforms ("offscreen",
// "minimal") no balloon is shown; openings still go through the platform layer's calls.
#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;

namespace arayuz {

inline constexpr int _SURE_MS = 12000;   // the balloon closes itself
inline constexpr int _DUGME_MS = 2500;   // the anchor shows the confirmation
// Extensions never opened, in lower case.
const QStringList& CALISTIRILABILIR();

// True when the path's extension is an executable one; here also launchers, scripts and any
// file with an execute permission.
bool calistirilabilir_mi(const QString& yol);
// Opens the file with its default program; false (and shown in the file manager) for an
// executable file.
bool ac(const QString& yol);
// Shows an existing file in the file manager, or opens an existing folder.
void klasorde_goster(const QString& yol);
// A free path in Downloads for a file about to be produced under the safe `ad`.
QString hedef_yolu(const QString& ad);
// A copy of an existing file in Downloads; the copy's path.
QString indir_kopyala(const QString& kaynak, const QString& ad = {});
// Whether no window can be shown on this platform.
bool penceresiz();

class IndirmeBalonu : public QFrame {
    Q_OBJECT
public:
    IndirmeBalonu(const QStringList& yollar, const QString& baslik = {}, QWidget* ust = nullptr);

    QStringList yollar;
    QLabel* baslik_etiketi;
    QList<QLabel*> satirlar;
    QLabel* fazla = nullptr;
    QPushButton* dugme_ac = nullptr;
    QPushButton* dugme_goster;
};

// The balloon of a finished download, nothing without a path; the anchor, a push button,
// shows "✔ İndirildi" for 2.5 s.
IndirmeBalonu* indirme_bildir(const QStringList& yollar, QWidget* capa = nullptr, const QString& baslik = {});
// Where the balloon goes for an anchor's rectangle on screen and the screen's available area:
// right edges lined up, 6 px below, kept inside the area.
QPoint balon_konumu(const QRect& capa, const QSize& balon, const QRect& alan);

} // namespace arayuz
