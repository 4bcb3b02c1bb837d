#pragma once
// Company fixtures for engine tests.
//
//   GeciciKok kok;                       // temporary data root (removed at the end)
//   FirmaKurucu f(kok.yol(), "ORNEK");   // creates Firmalar/ORNEK with its sub-folders
//   f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR..", "320.99"));
//   f.dosya_yaz("Firma_Ozel_Kurallar/firma_bilgileri.json", json_bytes);
//
// Paths given to the writers are relative to the company folder. Every writer creates the
// folders it needs and returns the absolute path it wrote.
#include "Altyapi/json_yazici.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace test_destek {

using altyapi::Json;

// A temporary data root; `yol()` is its absolute path.
class GeciciKok {
public:
    GeciciKok();
    QString yol() const { return dizin_.path(); }
    bool gecerli() const { return dizin_.isValid(); }

private:
    QTemporaryDir dizin_;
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
    // Writes an account rule file into Firma_Ozel_Kurallar/ under `ad`
    // (default: the main account's banka_aktarim_kurallari.json).
    QString kural_yaz(const Json& kural, const QString& ad = QStringLiteral("banka_aktarim_kurallari.json")) const;

    // An account rule file as the company store writes it: one current-account rule,
    // belge_turu "BN"; `fis_eki` only when given.
    static Json ana_kural(const QString& banka_kodu, const QString& banka, const QString& varsayilan_kod,
                          const QString& firma = QStringLiteral("ORNEK"), const QString& fis_eki = {});

private:
    QString dizin_;
    QString firma_;
};

} // namespace test_destek
