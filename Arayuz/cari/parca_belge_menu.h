#pragma once
// The right-click menu of the client card's two document tables (files, financial data): open,
// download, show in folder, rename, change type, change year, replace with a new file, delete.
// A document's type is the beginning of its file name, the type followed by " - "; the menu
// reads and changes only that prefix, the name and the folder. The file work is the client
// accounts core's; the menu asks for names and files and writes the outcome into the caller's
// note line ("✔ …", or "⚠ " and the sentence naming the file). GUI thread.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QTableWidget;
class QWidget;

namespace arayuz::parca_belge_menu {

using Yenile = std::function<void()>;
using Bildir = std::function<void(const QString&)>;

// What a table passes to its menu.
struct MenuAyarlari {
    std::function<QString(int satir)> yol_al;  // the row's file path (empty: no menu)
    QStringList turler;                        // types recognised in a name
    QStringList tur_secenekleri;               // entries of "Türünü Değiştir"
    bool onek_diger = false;                   // "Diğer" also gets a prefix
    Yenile yenile;                             // refill after a change
    Bildir bildir;                             // the note line
    std::function<void()> indir;               // the single download (empty: no entry)
    std::function<void()> sil;                 // the caller's delete (empty: no entry)
    QList<int> yillar;                         // with `yil_klasoru`: "Yılını Değiştir"
    std::function<QString(int yil)> yil_klasoru;
};

// The menu of the row under `nokta` (viewport coordinates of `tablo`), that row made the
// current and only selection; nothing below the last row or for an empty path. The caller owns
// the menu.
QMenu* menu_kur(QWidget* sahip, QTableWidget* tablo, const QPoint& nokta, const MenuAyarlari& a);
// Builds that menu and runs it at the mouse pointer.
void belge_menusu(QWidget* sahip, QTableWidget* tablo, const QPoint& nokta, const MenuAyarlari& a);

// The actions; each returns the new path, or empty text when nothing changed or it failed.
QString yeniden_adlandir(QWidget* sahip, const QString& yol, const QStringList& turler, const Yenile& yenile,
                         const Bildir& bildir);
QString tur_degistir(const QString& yol, const QString& yeni_tur, const QStringList& turler, bool onek_diger,
                     const Yenile& yenile, const Bildir& bildir);
QString tasi(const QString& yol, const QString& hedef_dizin, const Yenile& yenile, const Bildir& bildir);
QString yeni_dosyayla_degistir(QWidget* sahip, const QString& yol, const QStringList& turler, bool onek_diger,
                               const Yenile& yenile, const Bildir& bildir);

// The file chooser of the replacement (title, owner → the chosen path or empty); tests put
// their own here. Empty: the system's open dialog.
std::function<QString(QWidget* sahip, const QString& baslik)>& dosya_secici();

} // namespace arayuz::parca_belge_menu
