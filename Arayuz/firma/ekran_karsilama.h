#pragma once
// The home page: where work is waiting, for the whole office at once. The left column shows
// the greeting with the date, a status line, the figures of the office (metric strip), the
// office modules' summary cards, the pending work of every company grouped by kind, the
// hidden-companies line, the latest runs and the tip of the day; the right column lists the
// companies with a search box and the buttons that add companies.
//
// The page only reads, except that hiding a card stores the active-widget list. Every action
// is a request signal to the main window. One refresh reads the company list once and the
// home-page data once (`pano`); the sections are drawn from the kept data by `ciz`, so hiding
// a card, applying the editor and changing the category redraw without reading again.
#include "Cekirdek/banka/pano.h"
#include "Cekirdek/firma/firma.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz {

namespace bicim {
class DugmeGrubu;
class EtiketDar;
}

// ---- Pure parts ----
struct Selam {
    QString selam;  // "Günaydın", …
    QString tarih;  // "1 Ekim 2026, Perşembe"
};
// The greeting and the date line of a moment (now when invalid).
Selam selam_metni(const QDateTime& an = {});
// Columns of the metric strip and of the module grid for a width.
int olcu_sutun_sayisi(int genislik);
int modul_sutun_sayisi(int genislik);
// Stretches (filled, empty) of a metric's bar: a share of 0 keeps a sliver.
std::pair<int, int> olcu_cubugu(double oran);
// Stretches of a module card's bar: a whole percent in 0–100, nothing filled at 0.
std::pair<int, int> modul_cubugu(double oran);
// The program badge: the chosen programs' names and the ready count.
QString rozet_metni(const QStringList& program_adlari, int hazir);
// The status line; `son_yedek` invalid when there is no backup.
QString durum_metni(const QStringList& program_adlari, int firma_sayisi, int hazir, const QDateTime& son_yedek,
                    const QString& veri_koku);

class EkranKarsilama : public QWidget {
    Q_OBJECT
public:
    explicit EkranKarsilama(QWidget* ust = nullptr);

    // ---- Entry points ----
    void yenile();
    void firma_sec(const QString& ad);
    QString secili_firma_adi() const;
    void birincil_eylem();
    // Draws every section from the given home-page data (kept for later redraws).
    void ciz(const cekirdek::pano::Pano& veri);
    void widget_gizle(const QString& kod);
    void widget_duzenle_ac();
    void is_kategorisi_sec(const QString& kategori);

    // ---- State ----
    QList<cekirdek::firma::Firma> firmalar;
    QStringList aktif;                  // active widget codes
    QString kategori = QStringLiteral("tumu");
    cekirdek::pano::Pano veri;          // the data of the last read
    int pano_okuma = 0;                 // home-page data reads so far
    // The moment of the greeting; the present when invalid (tests fix it).
    QDateTime simdi;

    // ---- Widgets ----
    QScrollArea* sol_kaydirma;
    QLabel* selam;
    QLabel* tarih;
    QPushButton* dugme_ayarlar;
    QPushButton* dugme_widget;
    QLabel* rozet;        // "Muhasebe: …   ·"
    QLabel* rozet_hazir;  // "%d Hazır"
    QString rozet_yazisi; // the badge's whole text with its glyphs
    bicim::EtiketDar* durum;
    QWidget* olcu_seridi;
    QWidget* modul_alani;
    QLabel* modul_sayisi;
    QWidget* modul_izgarasi;
    QLabel* is_basligi;
    QPushButton* hap_tumu;
    QPushButton* hap_banka;
    QPushButton* hap_ofis;
    QWidget* is_kutusu;
    QPushButton* gizli_satiri;
    QWidget* son_baslik;
    QWidget* son_kutusu;
    QLabel* ipucu;
    QWidget* firma_paneli;
    QLabel* firma_sayisi;
    QLineEdit* arama;
    QListWidget* liste;
    QLabel* bos_etiket;
    QPushButton* dugme_demo;
    QPushButton* dugme_yeni;
    QPushButton* dugme_toplu;
    QPushButton* dugme_velon_baglan;
    bicim::DugmeGrubu* grup_velon;
    QPushButton* dugme_bilanco;
    QPushButton* dugme_isletme;
    QPushButton* dugme_yonetim;
    // Built cards, for the tests and the re-arranging.
    QList<QWidget*> olcu_kutulari;
    QList<QWidget*> modul_kartlari;
    // Whether a module card's badge stands below its value: in a card too narrow for the value's
    // longest word beside the badge, so that no word of the value is cut.
    static bool rozet_altta(QWidget* kart);
    QList<QWidget*> is_kartlari;
    QList<QWidget*> son_satirlari;

Q_SIGNALS:
    void firma_acildi(const QString& ad);
    void yonetim_istendi();
    void yeni_firma_istendi();
    void demo_istendi();
    void ayarlar_istendi();
    void is_secildi(const QVariantMap& kayit);
    void toplu_uret_istendi(const QVariantList& hedefler);
    void ay_kapanisi_istendi();
    void toplu_firma_istendi();
    void velon_baglan_istendi();
    void velon_firmalari_istendi(const QString& defter_turu);
    void modul_ac_istendi(const QString& anahtar);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    // Building: the left column's sections, the company panel and the signals.
    void _ust_bolumu_kur(QWidget* icerik, QVBoxLayout* sol);
    void _pano_bolumu_kur(QWidget* icerik, QVBoxLayout* sol);
    void _is_bolumu_kur(QWidget* icerik, QVBoxLayout* sol);
    void _son_bolumu_kur(QWidget* icerik, QVBoxLayout* sol);
    QWidget* _firma_panelini_kur();
    void _baglantilari_kur();

    void _olculeri_kur();
    void _modulleri_kur();
    void _son_islemleri_kur();
    void _isleri_kur();
    void _gizli_satirini_kur();
    void _izgaralari_diz();
    void _suz();
    void _widget_dugmesi();
    QPushButton* _gizle_dugmesi(const QString& kod, const QString& baslik, QWidget* ust);

    QGridLayout* _olcu_izgara;
    QGridLayout* _modul_izgara;
    QVBoxLayout* _is_duzeni;
    QVBoxLayout* _son_duzeni;
    bool _diz_bekliyor = false;
};

} // namespace arayuz
