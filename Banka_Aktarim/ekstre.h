#pragma once
// Statements of a bank account: the movement record every reader produces, finding the
// statement file of a company (the chart's workbook: Fis_Ortak/hesap_plani.h), the column-role table
// shared by the Excel and the bank-independent PDF reader, and the process cache of read
// statements in front of the readers.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/ortak.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace banka_aktarim {

// One movement of a statement. Readers set the first eight fields and nothing else;
// the later stages of a run fill the others on the caller's own copy.
struct Hareket {
    QDateTime tarih;      // day of the movement at 00:00
    QString saat;         // time as printed (İş Bankası HH:MM:SS, Akbank HH:MM), else empty
    QString kanal;        // channel of an İş Bankası row, else empty
    double tutar = 0;     // signed: positive = money into the account
    double bakiye = 0;    // balance after the movement
    double ek = 0;        // overdraft (Ek Hesap) balance after the movement, 0 when none
    QString islem_tipi;   // type or label as printed, empty when none
    QString aciklama;     // description, white space runs reduced to single blanks

    // ---- added by later stages, never by a reader ----
    double d_bak = 0;                 // balance change against the previous movement
    double d_ek = 0;                  // overdraft change
    std::optional<QDateTime> fis_tarihi;
    QString fis_aciklama;
    QString evrak_no;
    QString fis_no;
    QString fis_grup;                 // voucher group key of the numbering
    std::optional<QDateTime> fis_referans;
    QString virman_kod;               // the company's other bank account of a transfer
    QString hesap;                    // decided counter-account
    QString hesap_adi;
    QString kural;                    // decision label
    std::optional<Json> virman_kaydi; // transfer-book record of a skipped transfer
    // The small fields last, side by side: a run holds a few lists of every movement.
    int satir_sayisi = 0;
    bool virman = false;              // internal overdraft move
    bool kendi_aktarim = false;       // the description names the company itself
    bool _tespit = false;             // a batch-run transfer detection was applied

    bool operator==(const Hareket&) const = default;
};

using HareketListesi = QList<Hareket>;

// The day `g` as a movement date (00:00, local time).
inline QDateTime gun_tarihi(const QDate& g) { return QDateTime(g, QTime(0, 0)); }

// A file that cannot be read although it was found (Altyapi/motor_durdu.h): not an engine
// stop, but its sentence names the file on the command line and in the core alike.
using altyapi::DosyaOkumaHatasi;
using EkstreOkumaHatasi = DosyaOkumaHatasi;

// ---- Column roles --------------------------------------------------------------------------
// Role of a statement column header: "ek", "valor", "tarih", "aciklama", "bakiye", "borc",
// "alacak", "tutar", "yon", "tip", "karsi" (the counterparty: "Karşı Taraf", "Karşı Hesap",
// "Gönderen / Alıcı"; it joins the description after it), or empty text.
QString _gnl_rol(const QString& baslik);
// Whether a header names a foreign-currency amount column ("İşlem Döviz Tutarı", "Dvz. Tutar"):
// such a column is never the statement's lira amount, in any reader or in the audit.
bool doviz_tutari_basligi(const QString& baslik);

// The column roles in the order a layout offers them, each with the name a person reads
// ("aciklama" -> "Açıklama"); notes and the layout window name the roles by these.
const QList<QPair<QString, QString>>& SUTUN_ROLLERI();
// The name of a role, the key itself for one the table does not know.
QString rol_adi(const QString& rol);

// A line a statement reader printed as the note it is for a person: trimmed, without its
// "BİLGİ:" mark ("  BİLGİ: 'Hareketler' sayfası okundu" -> "'Hareketler' sayfası okundu").
QString okuyucu_notu(const QString& satir);
// The parts of a reader's note that say which columns it left out, alike in every reader: a
// foreign-currency amount column and where the lira amount was taken from ("'İşlem Döviz
// Tutarı' sütunu (döviz tutarı) okunmadı, TL tutar 'Tutar' sütunundan"), and the filled
// columns no role takes, by their headers ("okunmayan sütun: 'Kanal'"); empty text for none.
QString doviz_tutari_notu(const QString& doviz_basligi, const QString& tl_basligi);
QString okunmayan_sutunlar_notu(const QStringList& basliklar);

// The stop for a statement in a kind no statement reader takes, found where the statement belongs:
// an OpenDocument spreadsheet (.ods), a CSV file, an MT940 file (.sta, .940, .mt940, or a .txt
// that holds one), a camt.053 XML file, another XML or text file, each named with what to do.
QString baska_bicimli_ekstre(const QString& yol);
// Whether the file is a table or a statement of a known kind no reader takes (.ods, .csv, MT940,
// camt.053); another text or XML file is not (the statement folder names it all the same).
bool baska_bicimli_mi(const QString& yol);

// ---- Finding ---------------------------------------------------------------------------------
// Banka_Ekstresi, or Banka_Ekstresi/<hesap_kodu>, under the company folder. Creates nothing.
QString ekstre_dizini(const QString& dizin, const QString& hesap_kodu = {});
// banka_hesabi.kod of the company's first rule file; empty on any problem.
QString ana_hesap_kodu(const QString& dizin);
// False for the lock file of an open workbook, the chart and generated voucher workbooks.
bool _ekstre_adayi_mi(const QString& yol);
// Path of the bank account's statement; stops (altyapi::MotorDurdu) when there is none, or
// when the entry chosen is no regular file (`duz_dosya_sart`).
QString ekstre_bul(const QString& dizin, const QString& hesap_kodu = {});

// ---- The account a statement is read for ----------------------------------------------------
// A workbook with several statement tables is read on the sheet whose title rows or name carry
// this account's IBAN or number: the account's code among the company's accounts.
struct EkstreHesabi {
    QString kod;
    QList<BankaHesabi> hesaplar;  // banka_hesaplari of the company
};
// The account of a statement file by where the statement finder looks for it:
// Banka_Ekstresi/<code> is that account's, Banka_Ekstresi and the company folder the main
// account's. Without readable rule files, no accounts.
EkstreHesabi ekstre_hesabi(const QString& yol);

// ---- Reading ---------------------------------------------------------------------------------
// The movements of a statement file (oldest first) through the process cache. The reader's
// information lines go to `cikti`, also on a cache hit. Every call returns its own list.
HareketListesi ekstre_oku(const QString& yol, const altyapi::Cikti& cikti = {});
// The uncached read: .xls/.xlsx (any case) to the Excel reader, anything else to the PDF
// dispatch. `hesap` is the account the statement is read for (a file not yet in its place, as
// on upload); without it, `ekstre_hesabi` of the path. What is read stops (altyapi::MotorDurdu)
// when the titles show another account than that one (banka_aktarim::hesap_sart).
HareketListesi _ekstre_oku_ham(const QString& yol, const altyapi::Cikti& cikti = {},
                               const std::optional<EkstreHesabi>& hesap = std::nullopt);
// Empties the statement cache (also done by onbellekleri_dus).
void ekstre_onbellegi_dus();
// Whether statements read are kept for the next reader of the same file: on by default; a
// program that reads its statement once turns it off and holds one copy of it less (and keeps
// the memory its read let go for what follows, instead of giving it back to the system).
void ekstre_onbellegi_kullan(bool kullan);

inline constexpr int _EKSTRE_ONBELLEK_SINIRI = 6;

} // namespace banka_aktarim
