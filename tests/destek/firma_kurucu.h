#pragma once
// Company fixtures for engine tests, written with our own writers.
//
//   GeciciKok kok;                                  // gecici_kok.h: temporary data root
//   FirmaKurucu f(kok.veri_koku(), "ORNEK");        // Firmalar/ORNEK with its sub-folders
//   f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR..", "320.99"));
//   f.plan_yaz({{"102.01.001", "ANA BANKA"}, {"320.99", "BEKLEYEN"}});
//   f.ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026,4,3), "KIRA", -250.0}}));
//
// Paths given to the writers are relative to the company folder. Every writer creates the
// folders it needs and returns the absolute path it wrote.
#include "Altyapi/json_yazici.h"
#include "destek/gecici_kok.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace test_destek {

using altyapi::Json;

// One statement row of an Excel statement fixture.
struct EkstreSatiri {
    QDate tarih;
    QString aciklama;
    double tutar = 0;
    double bakiye = 0;
    double ek = 0;
};

// One movement given to `zincir`: day, description, amount.
struct Hareket3 {
    QDate tarih;
    QString aciklama;
    double tutar = 0;
};

class FirmaKurucu {
public:
    // Creates <kok>/Firmalar/<firma> with Firma_Ozel_Kurallar, Hesap_Plani, Banka_Ekstresi.
    FirmaKurucu(const QString& kok, const QString& firma);

    QString dizin() const { return dizin_; }
    QString firma() const { return firma_; }

    // Writes bytes to a path relative to the company folder.
    QString dosya_yaz(const QString& goreli, const QByteArray& icerik) const;
    // Writes JSON (two-space indent) to a path relative to the company folder.
    QString json_yaz(const QString& goreli, const Json& deger) const;
    // Writes an account rule file into Firma_Ozel_Kurallar/ under `ad` through the company
    // store's rule-file writer (default: the main account's banka_aktarim_kurallari.json).
    QString kural_yaz(const Json& kural, const QString& ad = QStringLiteral("banka_aktarim_kurallari.json")) const;
    // Accounts 2 … `son` beside the company's first, each in a rule file of its own, code
    // 102.01.00N, under a long bank name that carries its branch number and its IBAN
    // ("TÜRKİYE ÖRNEK KATILIM BANKASI ANONİM ŞİRKETİ KADIKÖY ŞUBESİ 7 - TR17 0006 2000 1007 …"):
    // a list whose long names sort by their numbers, not as text.
    void uzun_adli_hesaplar_yaz(int son) const;
    // Writes firma_bilgileri.json with the title.
    QString unvan_yaz(const QString& unvan) const;
    // A chart workbook with the headers "HESAP KODU" and "HESAP ADI" in row 1.
    QString plan_yaz(const QList<QPair<QString, QString>>& hesaplar,
                     const QString& goreli = QStringLiteral("Hesap_Plani/hesap_plani_firma.xlsx")) const;
    // An Excel statement with the headers Tarih, Açıklama, Tutar, Bakiye (and Ek Hesap
    // Bakiyesi when `ek_sutunu`), dates as DD.MM.YYYY text.
    QString ekstre_yaz(const QList<EkstreSatiri>& satirlar,
                       const QString& goreli = QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx"),
                       bool ek_sutunu = false) const;

    // Rows whose balances chain from `acilis` (overdraft 0).
    static QList<EkstreSatiri> zincir(double acilis, const QList<Hareket3>& hareketler);

    // An account rule file as the company store writes it: one current-account rule,
    // belge_turu "BN"; `fis_eki` only when given.
    static Json ana_kural(const QString& banka_kodu, const QString& banka, const QString& varsayilan_kod,
                          const QString& firma = QStringLiteral("ORNEK"), const QString& fis_eki = {});

private:
    QString dizin_;
    QString firma_;
};

} // namespace test_destek
