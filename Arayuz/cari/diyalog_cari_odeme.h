#pragma once
// The payment card of one client and one month: the month's tax and SGK accruals from the
// declaration pool, other payments typed by hand, the accounting fee owed split into a past and
// a current part, and the grand total; a group card shows the companies of one owner together.
// From here the payment notice goes to the client (preview, PDF, image, workbook, text) and the
// month's accrual notices are copied into Downloads.
//
// Window form: works on a copy of the client accounts data; the host writes `veri()` when the
// window is accepted. Tab form (`gomulu`): a plain child of the client card, working on the
// card's own data, without title, "Kaydet" and "Kapat", and closing does nothing. The dialog
// writes no file of the store; only the IBAN tick (a setting) and the name hook store at once.
#include "Altyapi/json_yazici.h"
#include "Arayuz/cari/diyalog_adlar.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QDate>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::cari {

class OdemeKartiDiyalogu : public QDialog {
    Q_OBJECT
public:
    // `donem` (year, month): the period shown first, else the default payment period. `bugun`
    // stands in for today (tests fix it).
    OdemeKartiDiyalogu(const altyapi::Json& havuz, altyapi::Json& veri, const QString& kimlik, const QString& ad,
                       const QString& beyanname_klasoru, QWidget* ust = nullptr,
                       std::optional<std::pair<int, int>> donem = std::nullopt, bool gomulu = false,
                       const QDate& bugun = QDate());

    // ---- What the hosts use ----
    void tazele();
    // The declaration pool read again (new declarations filed meanwhile): kept and shown.
    void havuz_yaz(const altyapi::Json& havuz);
    // Sets one firm's SSK amount of the selected period; empty: the accrual amount; empty
    // identity: this client. Whether it was stored.
    bool sgk_ayarla(const QString& deger, const QString& kimlik = {});
    void adlari_uygula(const std::map<QString, QString>& adlar);
    void grup_uygula(const QStringList& uyeler, const QString& grup_adi);
    void muh_kip_ayarla(bool toplu);
    QStringList tahakkuklari_indir();
    QList<AdSatiri> adlar_satirlari() const;
    altyapi::Json& veri() { return *veri_; }
    // The identities whose records differ from the opening state (this client and the members
    // touched by group, fee-mode or SSK edits): a host writing onto a fresh read of the store
    // replaces exactly these records.
    QStringList degisen_kimlikler() const;
    bool degisti() const { return degisti_; }
    const cekirdek::musteri_cari::OdemeKarti& kart() const { return kart_; }
    int yil() const;
    int ay() const;

    // ---- The notice and its outputs ----
    QString html() const;
    QString belge_adi() const;
    QString metin() const;
    QString _dosya_adi(const QString& uzanti) const;
    QString excel_indir();
    QString goruntu_indir();
    bool pdf_kaydet();
    QImage ekran_goruntusu();
    void metni_kopyala();
    void onizle();

    std::function<bool(const QString& kimlik, const QString& kisa, const QString& tam)> ad_kalici;
    std::function<void(int yil, int ay)> ebeyan_iste;

    // ---- Widgets ----
    QLabel* baslik_etiketi;
    QComboBox* ay_kutusu;
    QComboBox* yil_kutusu;
    QCheckBox* is_tiki;
    QPushButton* dugme_indir;
    QPushButton* dugme_ebeyan;
    QVBoxLayout* serit_yeri;
    QFrame* grup_kutusu;
    QLabel* grup_etiketi;
    QCheckBox* grup_tiki;
    QComboBox* kip_kutusu;
    QPushButton* dugme_grup;
    QPushButton* dugme_adlar;
    QScrollArea* kaydirma;
    QFrame* ozet_kutusu;
    QWidget* ozet_icerik = nullptr;
    struct UcretSatiri {
        QCheckBox* tik;
        QLineEdit* kutu;
        QLabel* aciklama;
        QPushButton* don;
    };
    std::map<QString, UcretSatiri> ucret_satirlari;  // "gecmis", "cari"
    QLabel* ucret_toplami;
    QTableWidget* diger_tablo;
    QPushButton* dugme_satir_ekle;
    QPushButton* dugme_satir_sil;
    QLabel* diger_toplami;
    QFrame* afis;
    QLabel* afis_dokum;
    QLabel* afis_toplam;
    QLabel* not_etiketi;
    QCheckBox* iban_tiki;
    QPushButton* dugme_goruntu;
    QPushButton* dugme_onizle;
    QPushButton* dugme_metin;
    QPushButton* dugme_pdf;
    QPushButton* dugme_excel;
    QPushButton* dugme_gorsel;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_kapat;
    // The editable SSK boxes by identity, this client first.
    QList<std::pair<QString, QLineEdit*>> sgk_kutulari;
    QPointer<QDialog> onizleme;

public Q_SLOTS:
    void reject() override;

private:
    void _bas_satiri_kur(QVBoxLayout* dikey, const QString& ad, bool gomulu, std::optional<std::pair<int, int>> donem);
    void _grup_kutusu_kur(QVBoxLayout* dikey);
    void _kaydirma_kur(QVBoxLayout* dikey);
    QFrame* _ucret_kutusu_kur();
    void _diger_odemeler_kur(QVBoxLayout* ic);
    void _afis_kur(QVBoxLayout* dikey);
    void _alt_satirlar_kur(QVBoxLayout* dikey, bool gomulu);
    void _iban_tiki_kur();
    void _baglantilari_kur();
    void _is_tiki_degisti(bool acik);
    void _ucret_hesaplanana_don(const QString& a);
    void _diger_satir_ekle();
    void _diger_satir_sil();
    void _iban_tiki_degisti(bool acik);
    void kart_kur();
    void kart_hesapla();
    void grup_doldur();
    void ozet_doldur();
    int vergi_satirlari(QGridLayout* g, int satir, const cekirdek::musteri_cari::OdemeKarti& k, const QString& kimlik,
                        const QString& bos);
    void ucret_doldur();
    void toplamlar_doldur();
    void is_doldur();
    void diger_doldur();
    bool diger_yaz();
    bool ucret_yaz();
    void sgk_duzenlendi();
    void kaydet();
    void notla(const QString& metin);
    void goster_kopyalandi();
    QString ad_of(const QString& kimlik) const;
    QDate bugun() const;

    altyapi::Json havuz_;
    altyapi::Json kopya_;
    altyapi::Json* veri_;
    altyapi::Json baslangic_;
    QString kimlik_, ad_, klasor_;
    QDate bugun_;
    bool gomulu_;
    bool degisti_ = false;
    bool dolduruluyor_ = false;
    bool grup_goster_ = true;
    cekirdek::musteri_cari::OdemeKarti kart_;
};

} // namespace arayuz::cari
