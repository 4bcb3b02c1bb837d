#pragma once
// The invoice flow's file names and the dropping of its in-memory data, as the company store
// uses them. The invoice pool, its imported lists and its caches are built with the invoice
// core; until then the company store sees a company without invoice data and dropping the
// caches drops nothing.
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
inline const QString KURAL_ADI = QStringLiteral("fatura_kurallari.json");

// `Firma_Ozel_Kurallar/fatura_kurallari.json` and `Fis_Raporu/fatura_kayitlari.json` of a
// company folder.
QString kural_yolu(const QString& dizin);
QString kayit_yolu(const QString& dizin);

// Drops the invoice core's in-memory data of the company `ad`; without a company, empties
// the flow's chart, accounting-context and office-pool caches. Never fails, also when there
// is nothing to drop.
void onbellegi_dus(const QString& ad = {});

} // namespace cekirdek::fatura_akis
