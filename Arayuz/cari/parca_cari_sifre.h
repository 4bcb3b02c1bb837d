#pragma once
// The client card's "Şifre Bilgileri" tab: the client's logins for the Digital Tax Office and
// the SGK employer portal, up to ten further SGK workplaces and up to thirty other passwords.
// The values live only in the credential vault (`musteri_sifre`); the tab reads them once when
// it is built and writes them only when asked (`kaydet`: the card's "Kaydet", the query tab
// before a query). Secret boxes are masked, "Göster" opens one, "Kopyala" puts a value on the
// clipboard and takes it off again after `pano_suresi_ms` when it is still there. A fill from
// Velon's password lists (`velon_uygula`) changes only the form. GUI thread.
#include "Altyapi/json_yazici.h"
#include "Arayuz/beyanname/sorgu_sifreleri.h"
#include "Cekirdek/cari/musteri_sifre.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz::cari {

// ---- What needs no window ----

// The change signature of a password set: JSON with sorted keys of the known portals' trimmed
// non-empty fields (`p`), the other passwords (`d`) and the extra workplaces (`s`), empty ones
// left out. Blanks around values, empty boxes and unknown portal codes do not change it.
QString sifre_imzasi(const cekirdek::musteri_sifre::SifreSeti& veri);
// The address "Siteyi Aç" hands to the desktop: trimmed, "https://" in front when it has no
// http(s) scheme; empty when nothing is typed or the result is no web address with a host.
QString site_adresi(const QString& adres);
// The page each portal's "Siteyi Aç" opens: the Digital Tax Office and the e-Bildirge login
// page from the settings.
QString portal_adresi(const QString& portal_kod);

// One field row: the input box, for a secret "Göster"/"Gizle", then "Kopyala".
class _AlanSatiri : public QWidget {
    Q_OBJECT
public:
    _AlanSatiri(const cekirdek::musteri_sifre::Alan& alan, const QString& deger, QWidget* ust = nullptr);
    QString metin() const;
    void metin_yaz(const QString& metin);

    cekirdek::musteri_sifre::Alan alan;
    QLineEdit* kutu;
    QPushButton* dugme_goster = nullptr;  // secret fields only
    QPushButton* dugme_kopyala;

Q_SIGNALS:
    void degisti();
    void kopyala_istendi(const QString& metin);
};

class SifreSekmesi : public QWidget, public SorguSifreleri {
    Q_OBJECT
public:
    static constexpr int _PANO_SN = 30;

    explicit SifreSekmesi(const QString& kimlik, QWidget* ust = nullptr);

    // The client's identity.
    QString kimlik() const override { return kimlik_; }
    // The form as it stands, texts as typed; both portals with every field.
    cekirdek::musteri_sifre::SifreSeti topla() const override;
    // False while `okunamadi` is set; else whether the form differs from the last read or save.
    bool degisti_mi() const override;
    // Writes the whole form to the vault when it changed: empty text when there was nothing to
    // save or it was saved, else the sentence of the failure (the form then still counts as
    // changed and nothing of a refused form is written).
    QString kaydet() override;
    // Fills the form (never the vault) from one client's result of Velon's password lists;
    // the captions of the fields it changed.
    QStringList velon_uygula(const altyapi::Json& sonuc);
    // A sentence in the note line; hidden when empty.
    void _not(const QString& metin);

    // Set by the card: starts the password-list job.
    std::function<void()> velon_iste;
    // Milliseconds a copied value stays on the clipboard (tests make it short).
    int pano_suresi_ms = _PANO_SN * 1000;

    QString okunamadi;                        // the vault's sentence when reading failed
    cekirdek::musteri_sifre::SifreSeti veri;  // as last read or saved
    using Satirlar = std::map<QString, _AlanSatiri*>;
    std::map<QString, Satirlar> portal_satirlari;
    std::vector<std::pair<QGroupBox*, Satirlar>> diger_kutulari;
    std::vector<std::pair<QGroupBox*, Satirlar>> sgk_ek_kutulari;

    QLabel* bilgi_etiketi;
    QPushButton* dugme_velon;
    QVBoxLayout* serit_yeri;
    QLabel* not_etiketi;
    QScrollArea* kaydirma;
    QPushButton* dugme_diger_ekle;
    std::map<QString, QPushButton*> dugme_site;  // per portal
    QPushButton* dugme_isyeri_ekle = nullptr;

    // The buttons of the user ("+ İşyeri Ekle", "+ Başka Şifre Ekle"); the new box, or null
    // when the limit is reached.
    QGroupBox* sgk_ek_ekle();
    QGroupBox* diger_ekle();

Q_SIGNALS:
    void degisti();

private:
    QGroupBox* portal_kutusu(const cekirdek::musteri_sifre::Portal& p, const cekirdek::musteri_sifre::Degerler& d);
    QGroupBox* sgk_ek_kutusu(const cekirdek::musteri_sifre::Degerler& d);
    QGroupBox* diger_kutusu(const cekirdek::musteri_sifre::Degerler& d);
    QGroupBox* _ek_kutu_kur(const QString& baslik, const std::vector<cekirdek::musteri_sifre::Alan>& alanlar,
                            const cekirdek::musteri_sifre::Degerler& d, Satirlar& satirlar, QFormLayout*& form);
    void _site_ve_kaldir(QGroupBox* kutu, QFormLayout* form, QPushButton* site);
    QGroupBox* _kutu_ekle(std::vector<std::pair<QGroupBox*, Satirlar>>& kutular, int sinir, const QString& siniri_asti,
                          QGroupBox* (SifreSekmesi::*kur)(const cekirdek::musteri_sifre::Degerler&), const QString& odak);
    _AlanSatiri* satir(const cekirdek::musteri_sifre::Alan& a, const QString& deger);
    void kaldir(QGroupBox* kutu);
    void site_ac(const QString& adres);
    void _kopyala(const QString& metin);
    void _velon();

    QString kimlik_;
    QString _ilk;
    QVBoxLayout* icerik_;
    QWidget* diger_basligi_;
};

} // namespace arayuz::cari
