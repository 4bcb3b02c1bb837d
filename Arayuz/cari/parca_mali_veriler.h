#pragma once
// The client card's "Mali Veriler" tab: the client's yearly financial documents — declarations,
// accrual notices, trial balances or account summaries, balance sheets, income statements and
// others — as plain files in `Mali Veriler/<year>/` of the client's documents folder, each
// named by its section prefix. Files are added by hand (button, file dialog, drop), by the
// card's declaration request and by the trial-balance download from Velon; they are opened,
// downloaded, renamed, given another section or year (the shared document menu) and deleted
// with a safety copy. File work happens at once, whatever the card's "Kaydet" does later; only
// the book type goes into the client's record, through the card. Beside it the year picker of
// both download requests. GUI thread.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <utility>

class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace arayuz::bicim {
class SaranDugmeler;
}

namespace arayuz::cari {

// ---- What needs no window ----

// A file size in whole KB: bytes / 1024 rounded to the nearest number (halves to the even
// one), at least 1.
qint64 boyut_kb(qint64 bayt);
// "%s KB" with that number, "." grouping its thousands (2,097,152 bytes: "2.048 KB").
QString boyut_metni(qint64 bayt);
// "YYYY-MM-DD HH:MM" as "DD.MM.YYYY HH:MM": a text of at least 10 characters whose 5th is "-"
// gets its first ten reordered; any other text stays as it is.
QString tarih_metni(const QString& metin);
// The summary line of "Tüm yıllar": (year, files) of the years with files, newest first.
QString tum_yillar_ozeti(const QList<std::pair<int, int>>& yillar);
// The summary line of one year: the book type's main sections, then "Diğer" (`mali_ozet`).
QString yil_ozeti(int yil, const QList<std::pair<QString, int>>& bolumler);
// The "Bölüm" box's entries for a book type: (text, section), the main sections, then the
// other ones; an empty pair stands for the separator.
QList<std::pair<QString, QString>> bolum_secenekleri(const QString& defter);

// The year picker's texts on a day: `kip` "beyanname" (the default) or "mizan".
struct YilSecimMetni {
    QString baslik;
    QString metin;
    QList<std::pair<int, QString>> kutular;  // this year first, then the four before it
};
YilSecimMetni yil_secim_metni(const QString& kip, const QDate& bugun = QDate());

// The year picker: the chosen years, newest first; empty when cancelled. `varsayilan` the
// years checked at first (all when empty).
QList<int> yil_sec(QWidget* ust, const QList<int>& varsayilan = {}, const QString& kip = QStringLiteral("beyanname"),
                   const QDate& bugun = QDate());

// A table that takes dropped local files (and folders: the taker reports them); web links are
// left out and a drop without a local path is refused.
class DosyaBirakmaTablosu : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // The local paths of the drop's addresses, in order.
    static QStringList yerel_yollar(const QMimeData* veri);

Q_SIGNALS:
    void dosyalar_birakildi(const QStringList& yollar);

protected:
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dragMoveEvent(QDragMoveEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;
};

// One listed file with the year whose folder holds it.
struct MaliBelge : cekirdek::musteri_cari::Belge {
    int yil = 0;
};

class MaliVerilerSekmesi : public QWidget {
    Q_OBJECT
public:
    MaliVerilerSekmesi(const QString& firma_klasoru, const QString& defter, int yil, QWidget* ust = nullptr);

    // The chosen year, 0 for "Tüm yıllar".
    int yil() const;
    // The files of the chosen year, or of every year folder (newest first) with "Tüm yıllar".
    QList<MaliBelge> liste() const;
    // Refills the table, the summary and the buttons from the disk.
    void yenile();
    // The selected row's path, or empty.
    QString secili() const;
    // Copies the files into the chosen year under the section (the box's when empty); the new
    // paths.
    QStringList ekle(const QStringList& yollar, const QString& tur = {});
    // Files one trial balance downloaded from Velon; the result sentence.
    QString mizan_yerlestir(int yil, const QString& yol, const QString& ad);
    // Files the declarations and accrual notices of a yearly download; the new paths.
    QStringList ebeyan_yerlestir(const altyapi::Json& sonuc);
    // A copy in Downloads under the download name; its path, or empty on failure.
    QString indir(const QString& yol);
    QStringList tumunu_indir();
    // Deletes the selected file after the question and a safety copy.
    bool sil();
    // Opens the selected file (an executable one is shown in its folder).
    void ac();
    void klasoru_ac();
    // The download name of a file: "<folder name> <year> - <file name>" unless it begins so.
    QString indirme_adi(const QString& yol) const;
    void _not(const QString& metin);

    QString firma_klasoru;
    QString defter;
    std::function<void()> ekle_oncesi;
    std::function<void(const QList<int>&)> gib_iste;
    std::function<void(const QList<int>&)> mizan_iste;
    // The multi-file dialog of "Dosya Ekle…" (title → paths); empty: the system's dialog.
    std::function<QStringList(const QString& baslik)> dosya_sec;
    // Stands in for the year picker (mode → years); empty: `yil_sec`.
    std::function<QList<int>(const QString& kip)> yil_secici;

    QComboBox* yil_kutusu;
    QComboBox* defter_kutusu;
    QLabel* ozet_etiketi;
    QComboBox* bolum_kutusu;
    QPushButton* dugme_ekle;
    QPushButton* dugme_gib;
    QPushButton* dugme_mizan;
    QPushButton* dugme_indir;
    QPushButton* dugme_tumu;
    QPushButton* dugme_ac;
    QPushButton* dugme_klasor;
    QPushButton* dugme_sil;
    DosyaBirakmaTablosu* tablo;
    QLabel* not_etiketi;

Q_SIGNALS:
    void defter_degisti(const QString& defter);

private:
    void _ust_satir_kur(QVBoxLayout* dis, int yil_, const QString& defter_);
    void _dugmeler_kur(QVBoxLayout* dis);
    void _tablo_kur(QVBoxLayout* dis);
    void _baglantilari_kur();
    void bolumleri_kur();
    void defter_secildi();
    void dugmeleri_tazele();
    void dosya_ekle_sor();
    void menu(const QPoint& nokta);
    void iste(const QString& kip);
    QList<int> kutu_yillari() const;

    bicim::SaranDugmeler* istek_dugmeleri_ = nullptr;
};

} // namespace arayuz::cari
