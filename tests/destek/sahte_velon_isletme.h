#pragma once
// The business-ledger screens of the fake Velon site, added through its screen interface: the
// income and expense lists (`getIsletmeFisFilitreAction.do?TUR=0` and `=1`, a date filter
// that Velon refuses outside the open period, rows `sec(this, '<id>')`), the voucher detail
// pages `detayIsletmeFisGirisAction.do` (header fields, line rows, select boxes with
// `data-value`), and the quick-voucher screen `hizliFisPopUp.do` with its CSV upload, rows,
// coded fields, clear, save and 'Fiş Kes' leading to an `editHizliFis` address. Scripted per
// test; every cut is recorded, and cut vouchers join the lists.
//
//   destek::SahteVelon velon;
//   destek::SahteIsletme isletme(velon);
//   isletme.fisler_koy({…});
//   … the robot runs …
//   QCOMPARE(isletme.kesimler().size(), 1);
#include "sahte_velon.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace destek {

// One select box of a detail page.
struct IsletmeSecimi {
    QString ad;
    QString kimlik;  // element id; empty: the name
    QList<QPair<QString, QString>> secenekler;  // (value, text)
    QString secili;      // value of the option marked selected; empty: none marked
    QString data_value;  // the multi-choice widget's code; empty: no attribute
};

// One line row of a detail page.
struct IsletmeSatiri {
    QList<QPair<QString, QString>> alanlar;  // text inputs: name → value
    QList<IsletmeSecimi> secimler;
};

// One voucher of the business ledger.
struct IsletmeFisi {
    QString fid;             // digits
    QString tur = QStringLiteral("1");  // "0" income, "1" expense
    QString tarih;           // DD/MM/YYYY, as the list shows it
    QString evrak_no;
    QString tutar;
    QList<QPair<QString, QString>> alanlar;  // header inputs: name → value (FIS_ID is added)
    QList<IsletmeSecimi> secimler;           // header select boxes
    QList<IsletmeSatiri> satirlar;
    bool fis_id_yok = false;  // the page lacks FIS_ID
    int hata_sayisi = 0;      // the first this many background fetches answer 500
};

// One row of the quick-voucher screen.
struct HizliFisEkranSatiri {
    QString tarih, no, toplam;
    QString islem = QStringLiteral("Gider");
    QString kat = QStringLiteral("10");  // record subtype code; empty: not recognised
};

// How the quick-voucher screen behaves.
struct HizliFisBetigi {
    double toplam_farki = 0;        // added to the first uploaded row's total as shown
    bool ayni_noyu_birlestir = false; // rows of one number come as one screen row
    bool kat_taninmaz = false;      // the record subtype is not recognised
    bool alanlar_gec_dolar = false; // the coded selects get their options only from prepare_selectbox
    bool alanlar_dolmaz = false;    // the coded selects stay disabled (nothing is submitted)
    QString red_notu;               // a red rejection note written by velonNotYaz into the answer
    QString not_metni;              // Velon's note area after the upload
    bool temizle_calismaz = false;  // 'temizle' leaves the rows
    enum class Kesim {
        Kes,       // cuts, the vouchers join the lists, the answer is at editHizliFis
        Yavas,     // cuts, the vouchers join the lists, the answer never comes
        Kesmez,    // cuts nothing; the answer never comes
    };
    Kesim kesim = Kesim::Kes;
    bool listeye_yazilmaz = false;  // a cut's vouchers do not show in the lists
    bool liste_okunmaz = false;     // the income and expense lists answer Velon's server error, never a list
    int kesimde_kalan = 0;          // filled rows left on the screen after a cut
    int yukleme_gecikmesi_ms = 0;   // the upload's answer comes this late
};

// One cut as the site saw it.
struct HizliFisKesimi {
    QList<HizliFisEkranSatiri> satirlar;
    QString ay;
};

class SahteIsletme {
public:
    explicit SahteIsletme(SahteVelon& velon);  // registers the screens and their menu records
    ~SahteIsletme();
    SahteIsletme(const SahteIsletme&) = delete;
    SahteIsletme& operator=(const SahteIsletme&) = delete;

    void sifirla();  // no vouchers, no rows, the default script, records dropped
    void fisler_koy(const QList<IsletmeFisi>& fisler);
    QList<IsletmeFisi> fisler() const;
    void faaliyet_kodu_koy(const QString& kod);  // empty: the page has none
    void betik_koy(const HizliFisBetigi& b);
    void ekran_satirlari_koy(const QList<HizliFisEkranSatiri>& satirlar);  // rows saved on the screen
    QList<HizliFisEkranSatiri> ekran_satirlari() const;
    QList<HizliFisKesimi> kesimler() const;
    // Detail pages opened on screen (fetches without the background's random parameter).
    QStringList ekranda_acilanlar() const;

    struct Durum;

private:
    std::shared_ptr<Durum> d_;
};

} // namespace destek
