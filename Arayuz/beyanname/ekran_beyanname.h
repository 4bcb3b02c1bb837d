#pragma once
// The office-wide declaration page: the approved declarations of the pool of every client
// taxpayer in one filtered, sortable table, the status cards above it, the job progress strip
// between them, and the row actions (downloads into Downloads, opening files and the folder,
// the Excel list, hiding and showing, MUHSGK period marks, record deletion). The page runs no
// robot: every fetch or download leaves it as a request signal, and the main window reports
// back through `is_durumu`, `is_adimi`, `is_ilerleme` and `sonuc_bildir`. It writes the pool
// only for the period marks and deletions, on a fresh read under the pool lock. GUI thread.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include <QSet>
#include <QTableWidgetItem>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace arayuz {

class IlerlemeSeridi;
namespace bicim {
class EtiketDar;
}

// The plain texts of the page's cells, tested without a widget.
namespace beyanname_metin {
namespace bt = cekirdek::beyanname_takip;
using Json = cekirdek::beyanname_takip::Json;
// "2026-09-28" -> "28.09.2026"; any other text unchanged.
QString _tarih_tr(const QString& iso);
// "2026-09-26 12:10:05" -> "26.09.2026 12:10"; any other text through `_tarih_tr`.
QString _zaman_tr(const QString& iso);
// One line per version, oldest first: "• Asıl · 26.09.2026 12:10 — 500,00 TL (vade 26.10.2026)".
QString _surum_metni(const Json& kayit);
// "SGK tahakkuku · 1234" -> "Tahakkuk.pdf"; "Asıl beyanname · 26.09" -> "Asıl beyanname.pdf".
QString _pdf_adi(const QString& etiket);
// The DOSYALAR text of a row; `ebeyan_bilgisi` whether the office e-Beyanname account is stored.
QString _dosya_metni(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi);
QString _dosya_ipucu(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi);
QString _durum_ipucu(const bt::ListeSatiri& s, std::optional<bool> ebeyan_bilgisi);
// The width of the company column for the viewport width and the sum of the fixed columns.
int firma_genisligi(int gorunum, int sabit);

// A table item ordered by the Turkish folded key of its text ("ÇELİK" before "CEVİZ").
class _MetinOge : public QTableWidgetItem {
public:
    explicit _MetinOge(const QString& metin);
    bool operator<(const QTableWidgetItem& diger) const override;
    QTableWidgetItem* clone() const override { return new _MetinOge(*this); }
    void setText(const QString& metin);

private:
    QString anahtar_;
};
} // namespace beyanname_metin

class EkranBeyanname : public QWidget {
    Q_OBJECT
public:
    enum Sutun { S_SEC, S_FIRMA, S_VKN, S_BEYAN, S_DONEM, S_PERIYOT, S_DURUM, S_TAHAKKUK, S_TUTAR, S_VADE, S_DOSYA };

    explicit EkranBeyanname(QWidget* ust = nullptr);

    // ---- State ----
    QString kok;  // data root; empty: the current one, asked at every use
    QString klasor() const;
    cekirdek::beyanname_takip::Json havuz;
    QList<cekirdek::beyanname_takip::ListeSatiri> satirlar;
    cekirdek::beyanname_takip::ProgramFirmalari firmalar;
    QSet<QString> _gizliler;
    QStringList _eskiler;
    std::map<QString, cekirdek::beyanname_takip::Kunye> _kunye;
    std::optional<bool> _ebeyan_bilgisi;
    bool _calisiyor = false;
    bool _dolduruluyor = false;
    bool _ilk_kurulum = true;
    // The cards in their order of making and the grid they sit in.
    QStringList _kart_sirasi;
    QGridLayout* kart_satiri = nullptr;

    // The list row of table row `r`; null for no row.
    const cekirdek::beyanname_takip::ListeSatiri* satir(int r) const;

    void yenile();

    // ---- Requests and job state ----
    void velon_al();
    void api_al();
    QList<cekirdek::beyanname_takip::Json> tumunu_indir();
    QList<cekirdek::beyanname_takip::Json> secilenleri_indir();
    std::pair<int, int> secili_donem() const;
    QList<cekirdek::beyanname_takip::Json> secili_kayitlar() const;
    QList<const cekirdek::beyanname_takip::ListeSatiri*> _secili_firmalar() const;
    void _dugmeleri_tazele();
    void is_durumu(bool calisiyor, const QString& mesaj = {}, const QString& durum = {});
    void is_adimi(const QString& mesaj);
    void is_ilerleme(const QVariantMap& veri);
    static QString sonuc_metni(const cekirdek::beyanname_takip::Sonuc& S, const QString& liste_notu = {});
    QString sonuc_bildir(const cekirdek::beyanname_takip::Sonuc& S, const QString& ek = {},
                         const QString& liste_notu = {}, const QString& durum = {});
    void _durdur_tiklandi();

    // ---- Row actions ----
    struct IndirmeSecenegi {
        QString metin;
        QStringList yollar;
        bool hepsi = false;
    };
    QList<IndirmeSecenegi> indirme_secenekleri(int r) const;
    QStringList dosya_indir(const QStringList& yollar);
    QString excel_aktar();
    int gizle(const QList<cekirdek::beyanname_takip::ListeSatiri>& satirlar, const QStringList& moduller);
    int goster(const QList<cekirdek::beyanname_takip::ListeSatiri>& satirlar, const QStringList& moduller);
    int eskileri_gizle();
    std::pair<QString, QList<const cekirdek::beyanname_takip::ListeSatiri*>> periyot_toplu_hedef() const;
    int periyot_isaretle(const QStringList& kimlikler, const QString& periyot);
    int kayit_sil(const QList<cekirdek::beyanname_takip::Json>& kayitlar);
    // The menus, built for a row (tests read them without showing them).
    QMenu* _indirme_menusu(int r, QWidget* ust);
    QMenu* _sag_tik_menusu(int r, QWidget* ust);
    QMenu* _periyot_menusu(int r, QMenu* ust);
    QMenu* _periyot_dugme_menusu(QWidget* ust);
    void _hucre_tiklandi(int r, int sutun);
    void _cift_tik(int r, int sutun);
    // Test seam: a menu about to be shown goes here instead of `exec` when set.
    std::function<void(QMenu*)> menu_kancasi;

    // ---- Widgets ----
    QPushButton* dugme_geri;
    QLabel* baslik;
    bicim::EtiketDar* altbaslik;
    QPushButton* dugme_api;
    QPushButton* dugme_velon;
    QPushButton* dugme_tumu;
    QPushButton* dugme_secili;
    QComboBox* kutu_yil;
    QComboBox* kutu_ay;
    QComboBox* kutu_tur;
    QLabel* etiket_periyot;
    QComboBox* kutu_periyot;
    QPushButton* dugme_periyot;
    QLineEdit* arama;
    QComboBox* kutu_gorunum;
    QPushButton* dugme_excel;
    QPushButton* dugme_klasor;
    QPushButton* dugme_ayarlar;
    QLabel* soru;
    struct Kart {
        QFrame* cerceve = nullptr;
        QLabel* baslik = nullptr;
        QLabel* deger = nullptr;
    };
    std::map<QString, Kart> kartlar;
    // The cards' place: one row, or two on a narrow page (`_kartlari_diz`).
    QWidget* kart_alani = nullptr;
    IlerlemeSeridi* is_kutusu;
    QPushButton* dugme_durdur;
    QTableWidget* tablo;
    bicim::EtiketDar* not_sol;
    QLabel* not_sag;
    QPushButton* dugme_gizle;
    QPushButton* dugme_eski;

    static const QString YARDIM;

Q_SIGNALS:
    void geri_istendi();
    void velon_al_istendi(const QVariantMap& istek);
    void api_al_istendi(const QVariantMap& istek);
    void ayarlar_istendi();
    void firma_acildi(const QString& firma);
    void bilgi(const QString& metin);
    void durdur_istendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QFrame* _baslik_bandi_kur(QVBoxLayout* dikey);
    void _suzgec_kur(QVBoxLayout* dikey);
    void _kartlari_kur(QVBoxLayout* dikey);
    void _is_seridi_kur(QVBoxLayout* dikey);
    void _tablo_kur(QVBoxLayout* dikey);
    void _alt_satir_kur(QVBoxLayout* dikey);
    void _kutulari_kur();
    void _suz();
    void _doldur();
    void _satir_yaz(int r);
    QTableWidgetItem* _firma_ogesi(const cekirdek::beyanname_takip::ListeSatiri& s) const;
    void _gizlileri_soldur();
    void _sutunlari_olcule();
    void _kartlari_yaz();
    void _kartlari_diz();
    void _velon_dugmesini_yaz();
    void _api_dugmesini_yaz();
    void _menu_ac(QMenu* menu, const QPoint& yer);
    void _sag_tik(const QPoint& yer);
    void _periyot_eylemleri(QMenu* menu, const QStringList& kimlikler, bool sgk);
    QList<const cekirdek::beyanname_takip::ListeSatiri*> _periyot_hedefleri(int r) const;
    void _dosyayi_ac(const QString& yol);
    void _klasoru_ac();
    QString _gorunum() const;
};

} // namespace arayuz
