#pragma once
// The invoice core's file names in a company folder, and their paths: the company store lists,
// resets and checks the freshness of these files, so their names live with it. The invoice core
// (fatura_akis.h) builds on them.
#include <QString>

namespace cekirdek::fatura_akis {

// The invoice pool in the output folder `Fis_Raporu/`: a schema store whose `kayitlar` is
// the list of invoice records.
inline const QString KAYIT_DOSYASI = QStringLiteral("fatura_kayitlari.json");

// The company folder holding copies of imported invoice Excel lists.
inline const QString GIRDI_KLASORU = QStringLiteral("Fatura");

// The invoice module's key in the history store.
inline const QString MODUL = QStringLiteral("fatura");

// The invoice rule and definition file in `Firma_Ozel_Kurallar/` (it also holds the company's
// VAT matrix and the invoices kept from Velon); written through the rule-file writer.
inline const QString OZEL_KURAL_ADI = QStringLiteral("fatura_kurallari.json");

// `Firma_Ozel_Kurallar/fatura_kurallari.json` and `Fis_Raporu/fatura_kayitlari.json` of a
// company folder (the invoice core's `kural_yolu` takes the company key and builds on this).
QString dizin_kural_yolu(const QString& dizin);
QString kayit_yolu(const QString& dizin);

} // namespace cekirdek::fatura_akis
