#pragma once
// Company management: the detailed list of the office's client companies (one row per company
// folder) with the actions on the selected ones, and what the company screens share from here:
// showing a path in the file manager.
//
// The page starts no long work. Short file work runs on the GUI thread; everything else leaves
// as a request signal that the main window turns into a job, and the main window reports the
// progress of its Velon jobs back through `velon_firma_isi_durumu` and `plan_isi_durumu`.
//
// Rows are mapped back to companies by the key stored in the name cell, never by row number:
// the table sorts freely and holds plain items only.
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/firma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QMimeData;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace arayuz {

// Shows `yol` in the file manager: an existing file selected in its folder, anything else
// opened by the shell. A relative path is taken from the current folder. Creates nothing.
// When the system refuses, raises a file error (std::filesystem::filesystem_error) naming the
// path.
void klasor_ac(const QString& yol);

class EkranFirmalar : public QWidget {
    Q_OBJECT
public:
    // Column positions.
    enum Sutun { FIRMA = 0, DEFTER, PROGRAM, PLAN, YEVMIYE, ISLEM, DURUM, MUTABAKAT, SUTUN_SAYISI };

    explicit EkranFirmalar(QWidget* ust = nullptr);

    // ---- Widgets the main window and the tests reach ----
    QPushButton* dugme_ana;
    QPushButton* dugme_ayarlar;
    bicim::EtiketDar* alt;  // counter subtitle
    QLineEdit* arama;
    bicim::SaranDugmeler* arac_seridi;
    bicim::DugmeGrubu* grup_velon_al;
    bicim::DugmeGrubu* grup_elle;
    QPushButton* dugme_velon_bilanco;
    QPushButton* dugme_velon_isletme;
    QPushButton* dugme_yeni;
    QPushButton* dugme_toplu;
    QTableWidget* tablo;
    QFrame* bos_kart;
    QPushButton* dugme_bos_yeni;
    QPushButton* dugme_bos_demo;
    QWidget* alt_blok;
    bicim::SaranDugmeler* eylem_seridi;
    bicim::DugmeGrubu* grup_temel;
    bicim::DugmeGrubu* grup_velon;
    bicim::DugmeGrubu* grup_dosya;
    bicim::DugmeGrubu* grup_bakim;
    QPushButton* dugme_ac;
    QPushButton* dugme_duzenle;
    QPushButton* dugme_klasor;
    QPushButton* dugme_plan_velon;
    QPushButton* dugme_yevmiye_velon;
    QPushButton* dugme_plan;
    QPushButton* dugme_yevmiye;
    QPushButton* dugme_toplu_ekstre;
    QPushButton* dugme_temizle;
    QPushButton* dugme_sil;
    QPushButton* dugme_gelismis;
    QLabel* ipucu;  // next-step line

    // ---- State ----
    QList<cekirdek::firma::Firma> firmalar;  // as read at the last refresh, in folder-name order
    QString program_kodu;                    // the program whose names the third column shows
    QString _plan_isi;                       // company of the running chart job from Velon
    bool _basit = false;                     // simple view
    bool _velon = false;                     // Velon among the chosen programs

    // ---- Operations ----
    // Rebuilds the table from disk; the first selected company stays selected.
    void yenile();
    // Selects the first row of company `ad`; nothing when there is none.
    void firma_sec(const QString& ad);
    // Key of the first selected row, hidden by the search or not; empty without a selection.
    QString secili_firma_adi() const;
    std::optional<cekirdek::firma::Firma> secili_firma() const;
    // The selected rows the search does not hide, in display order.
    QList<cekirdek::firma::Firma> secili_firmalar() const;
    void gorunumu_uygula();
    void velon_firma_isi_durumu(const QString& metin);
    void plan_isi_durumu(const QString& ad, const QString& adim);
    // The chart-sync differences of company `ad` of the last refresh, modally.
    void plan_farki_goster(const QString& ad);

    // ---- Actions ----
    // The new-company dialog, then the company created: on success the list is rebuilt and the
    // new company selected (a test hook on the stand-in seam answers instead of both).
    void _yeni_firma();
    // A workbook chosen, the bulk import dialog over it (the seam's hook answers instead).
    void _toplu_firma();
    void _firma_duzenle();
    void _klasor_ac();
    void _hesap_plani_sec();
    void _yevmiye_sec();
    // A journal workbook dropped at `satir` (-1: below the rows).
    void _yevmiye_birak(const QString& yol, int satir);
    // The delete button: always through the question.
    void _sil_tiklandi();
    void _firma_sil();
    // The first local file of a drag whose name ends in ".xlsx" or ".xls" (any case), or empty.
    static QString _yevmiye_dosyasi(const QMimeData* veri);

    // ---- Pure parts, tested without a window ----
    // "3 firma · 2 bilanço (1 hazır) · 1 işletme"; the empty-list sentence without companies.
    static QString _alt_metni(const QList<cekirdek::firma::Firma>& firmalar);
    struct Ipucu {
        QString metin;
        QString ipucu;
    };
    // The next-step hint for `n` selected companies and the one selected (`f`, when n ≤ 1).
    static Ipucu _siradaki_adim(int n, const std::optional<cekirdek::firma::Firma>& f, bool velon);
    // The HESAP PLANI cell: text, value (upload time in seconds) and tooltip.
    struct Hucre {
        QString metin;
        QString ipucu;
        QString renk;  // empty: default colour
        double deger = 0;
    };
    static Hucre _plan_hucresi(const cekirdek::firma::Firma& f, bool is_suruyor);

Q_SIGNALS:
    void firma_acildi(const QString& ad);
    void ana_sayfa_istendi();
    void ayarlar_istendi();
    void demo_istendi();
    void toplu_ekstre_istendi(const QString& firma);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void temizlik_istendi(const QString& firma);
    void plan_esitle_istendi(const QString& firma);
    void velon_ogren_istendi(const QString& firma);
    void velon_firmalari_istendi(const QString& defter_turu);
    void firma_silindi(const QStringList& firmalar);
    void gelismis_istendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dragMoveEvent(QDragMoveEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;

public:
    // The columns share the viewport's width (see `_sutunlari_paylastir`).
    void _sutunlari_paylastir();

private:
    QWidget* _bos_alani_kur();
    void _baglantilari_kur();
    void _satir_yaz(int satir, const cekirdek::firma::Firma& f, const QStringList& diger_programlar);
    void _filtrele();
    void _secim_degisti();
    void _eylemleri_diz();
    void _aramadan_ac();
    void _satir_etkinlesti(int satir, int sutun);
    std::optional<cekirdek::firma::Firma> _kayit(const QString& ad) const;
    QString _satir_anahtari(int satir) const;
    bool _ilk_yenileme = true;
    QString _velon_is_metni;  // progress of the customer-list job; empty when none runs
    QString _plan_adimi;      // step of the running chart job, shown while its company is selected
};

} // namespace arayuz
