#pragma once
// Whose statement a file is: the title of each of its sheets (or of its PDF's first page), read
// lightly, and the one check that a statement read for an account shows that account and no
// other. Only a title says whose statement it is; an IBAN in a movement's description is a
// counterparty's. The run, the upload and the bulk statement dialog share these.
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/ekstre.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace banka_aktarim {

// Rows of a sheet read lightly.
inline constexpr int HAFIF_SATIRLAR = 40;
// Leading characters of a light text taken as its title when no line ends the title.
inline constexpr int BASLIK_BOLGESI = 600;

// The text of one cell: a float without a fraction as a whole number (an account number
// stored as a number keeps its digits), any other value as its plain text.
QString hafif_hucre_metni(const altyapi::HucreDegeri& deger);

// The light texts of a statement file, by its content: each sheet of a workbook in sheet order
// as its first HAFIF_SATIRLAR rows (the cells holding a value, on a legacy workbook those
// neither empty nor zero, joined by blanks; rows by line feeds), or a PDF's first page as the
// only one. Empty for a file of another kind and on any failure.
QStringList hafif_metinler(const QString& yol);
// The light text of one XLSX sheet: read from the workbook, or from the sheet a reader holds
// whole already (the same text without reading the workbook again).
QString hafif_xlsx_metni(const altyapi::XlsxKitap& kitap, int indeks);
QString hafif_xlsx_metni(const altyapi::XlsxSayfa& sayfa);

// The title of a light text: its lines above the movement table (title rows, the account
// line), up to the first line that names the table's columns (a date column and a
// description, amount, balance, debit or credit one) or begins with a day; the first
// BASLIK_BOLGESI characters when no line does. A movement's description is never part of it.
QString ekstre_basligi(const QString& metin);

// The titles of a statement file: ekstre_basligi of each light text, in order.
QStringList ekstre_basliklari(const QString& yol);

// Why the statement file `yol` is not the statement of account `hesap.kod`, or empty when it
// may be read for it: no title carries that account's identity (IBAN, its last 11 digits, branch
// and account number) while one carries another account's of the company, or while the account
// has an IBAN and a title prints an IBAN (check digits 02 to 98, whether or not they hold) that
// no account of the company has, or an account number ("Hesap No", "Hesap Numarası", a branch
// given apart) that is not the card's. One sheet or many: any sheet whose title names the
// account answers for the workbook. Then the currency: a sheet that is not another account's
// and whose title, column header or amounts name a currency other than the card's
// (kart_para_birimi; "Döviz" in a title naming none) gives doviz_uyusmazligi. An account not among
// `hesap.hesaplar` has nothing to be proven against. The sentence names both accounts.
// `metinler`: the file's light texts (hafif_metinler) where its reader kept them; without
// them the file is read lightly here.
QString hesap_uyusmazligi(const QString& yol, const EkstreHesabi& hesap,
                          const std::optional<QStringList>& metinler = std::nullopt);

// The account number a statement's title gives ("Hesap No", "Hesap Numarası", a branch given
// apart) when it is not the card `hesap.kod`'s, as printed ("1234-0765432", "1234 0765432");
// empty when the title gives none, it is the card's, or the card has no IBAN to prove it by.
QString baska_hesap_numarasi(const QString& baslik, const EkstreHesabi& hesap);

// The currency of the card `hesap.kod` (its rule file's ayarlar.para_birimi), "TRY" when it
// has none or is not among `hesap.hesaplar`.
QString kart_para_birimi(const EkstreHesabi& hesap);
// The ISO code of the first currency a cell's text names ("USD", "TL", "₺", "€", "Türk
// Lirası"), or empty.
QString para_birimi_sozu(const QString& metin);
// The currency an amount cell names beside its number ("71.174,08 EUR", "-131,03 USD", "€ 1.250,00",
// "1.250,00 TL"): (ISO code, the word as printed); empty texts when it names none. Every reader
// asks it of every amount and balance cell it reads.
std::pair<QString, QString> tutar_para_birimi(const QString& hucre);
// The start of doviz_uyusmazligi's sentence (a stop that carries it is a currency refusal).
inline const QString DOVIZ_UYUSMAZLIGI_ONEKI = QStringLiteral("Bu ekstre bu kartın para biriminde değil:");
// Why a statement whose `nerede` ("başlığında", "para birimi sütununda", …) prints `yazi`,
// the currency `kod` ("DOVIZ" for a foreign one not named), cannot be read for the card
// `hesap.kod`: the sentence names the currency and the card; empty when it is the card's.
QString doviz_uyusmazligi(const EkstreHesabi& hesap, const QString& kod, const QString& yazi, const QString& nerede);
// Stops (altyapi::MotorDurdu) with that sentence, the file and the way out.
void doviz_sart(const QString& yol, const EkstreHesabi& hesap, const QString& kod, const QString& yazi,
                const QString& nerede);

// Stops (altyapi::MotorDurdu) with the sentence of hesap_uyusmazligi, the file and the way out.
void hesap_sart(const QString& yol, const EkstreHesabi& hesap, const std::optional<QStringList>& metinler = std::nullopt);

} // namespace banka_aktarim
