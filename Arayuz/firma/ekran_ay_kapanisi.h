#pragma once
// The month-end page: can this month be closed, for every company of the office at once. The
// upper pane is the statement inbox (files dropped into one folder of the data root, each
// matched to its company and bank account by the IBAN alone); the lower pane is the month
// report, one row per bank account, with the closing items not tied to an account below it.
//
// The page only reads records. The inbox scan, the inbox processing and the month-end run
// leave as request signals that the main window carries out; marking a period uploaded to
// Velon (the upload ledger) and creating the inbox folder are the only writes made here.
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/banka/gelen_kutusu.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace arayuz {

// ---- What needs no widget ----

// The colour of a report level: tamam green, uyari amber, hata red, bilgi muted; eylem and any
// other level the default text colour (an invalid colour).
QColor ay_seviye_rengi(const QString& seviye);
// The DURUM text of an inbox file and its colour, first match wins.
struct GelenDurumu {
    QString metin;
    QColor renk;
};
GelenDurumu gelen_durumu(const cekirdek::gelen_kutusu::GelenDosya& g);
// The inbox note line after a scan of `gelenler` (`hata` empty when the scan worked).
QString gelen_notu(const QList<cekirdek::gelen_kutusu::GelenDosya>& gelenler, const QString& hata);
// The question texts of the two confirmations: at most 25 lines, then "… ve %d … daha".
QString calistir_sorusu(const QList<cekirdek::ay_kapanisi::HesapSatiri>& satirlar);
QString gelen_sorusu(const QList<cekirdek::gelen_kutusu::GelenDosya>& gelenler);

class EkranAyKapanisi : public QWidget {
    Q_OBJECT
public:
    // Report columns.
    enum Sutun { FIRMA = 0, HESAP, BANKA, EKSTRE, BAKIYE, SABLON, DENETIM, VELON, ADIM, SUTUN_SAYISI };

    // `bugun` picks the chooser's months (tests choose "today").
    explicit EkranAyKapanisi(QWidget* ust = nullptr, const QDate& bugun = QDate::currentDate());

    // ---- Widgets the main window and the tests reach ----
    QPushButton* dugme_geri;
    QComboBox* ay_secici;
    bicim::EtiketDar* ozet;
    QPushButton* dugme_yenile;
    QPushButton* dugme_calistir;
    QPushButton* dugme_velon;
    // The band's three buttons: what does not fit folds into its "⋯" menu.
    bicim::KatlananDugmeler* serit_dugmeleri;
    QSplitter* bolucu;
    QWidget* gelen_karti;
    bicim::EtiketDar* gelen_yolu;
    QPushButton* dugme_klasor;
    QPushButton* dugme_tara;
    QPushButton* dugme_isle;
    QTableWidget* gelen_tablo;
    QLabel* gelen_not;
    QCheckBox* hazir_gizle;
    QTableWidget* tablo;
    QListWidget* notlar;

    // The report shown; nothing before the first refresh.
    std::optional<cekirdek::ay_kapanisi::Rapor> rapor;
    // The inbox files of the last scan shown.
    QList<cekirdek::gelen_kutusu::GelenDosya> gelenler;

    // The chooser's month, or the previous month when it has none.
    QString ay() const;
    // Rebuilds the report of the page's month from disk.
    void yenile();
    // Shows a report (a failed build comes here as the one-note empty report).
    void rapor_goster(const cekirdek::ay_kapanisi::Rapor& R);
    // Shows the result of an inbox scan.
    void gelen_goster(const QList<cekirdek::gelen_kutusu::GelenDosya>& liste, const QString& hata);

    // The button actions, reachable for the tests.
    void eksikleri_calistir();
    void velon_isaretle();
    void gelen_kutusunu_isle();
    void klasoru_ac();
    // The rows "Velon'a Yüklendi İşaretle" would mark now.
    QList<cekirdek::ay_kapanisi::HesapSatiri> isaretlenecekler() const;

Q_SIGNALS:
    void geri_istendi();
    void hesap_acildi(const QString& firma, const QString& kod);
    void firma_acildi(const QString& firma, const QString& hedef);
    void calistir_istendi(const QVariantList& hedefler);
    void gelen_isle_istendi(const QVariantList& gelenler);
    void gelen_tara_istendi();
    void bilgi(const QString& metin);

private:
    void _filtrele();
    void _velon_dugmesini_tazele();
    QString _onceki_ay;
};

} // namespace arayuz
