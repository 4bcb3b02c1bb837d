#pragma once
// The bank-independent PDF statement reader: reads a statement of any bank from the
// positions of the words on its pages. Words become visual rows, the table header is found
// by the column-role table (or by the signature of a statement layout the user defined),
// column edges come from the header and are fitted to the gaps of the data, rows are cut
// into cells, wrapped description text joins its movement, and the numbers are read under
// the separator and order with which the balance chain holds.
#include "Altyapi/cikti.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/sayi_okuma.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace banka_aktarim {

using altyapi::PdfKelime;

struct GorselSatir {
    double ust = 0;                 // top of its first word
    QList<PdfKelime> kelimeler;     // left to right
    QString metin() const;          // the words joined by single blanks
};

struct BaslikGrubu {
    QString metin;
    double sol = 0;
    double sag = 0;
};

struct Sutun {
    QString rol;  // a role of the role table, or empty (column not used)
    double sol = 0;
    double sag = 0;
};

// One user-defined statement layout (an entry of Kurallar/ekstre_duzenleri.json).
struct EkstreDuzeni {
    QString imza;
    QStringList sutunlar;           // one role per header group; empty = not used
    std::optional<QString> ad;
    QString ondalik;                // "tr", "en" or anything else
    QString sira;                   // "kronolojik", "ters" or anything else
    QString tasma;                  // "onceki" or anything else
};
using DuzenHaritasi = QMap<QString, EkstreDuzeni>;

struct BaslikBulgusu {
    int satir = -1;
    QList<Sutun> sutunlar;
    QStringList basliklar;
};

struct BaslikAdayi {
    int satir = -1;
    QList<BaslikGrubu> gruplar;
};

// A currency printed beside an amount or a balance of a movement row: its ISO code, the word as
// printed and where ("2. sayfada 06.05.2026 tarihli 'KİRA' satırında tutarın yanında").
struct TutarParasi {
    QString kod, yazi, nerede;
};

struct GenelOkuma {
    std::optional<HareketListesi> hareketler;  // oldest first, on success
    QString neden;                             // the reason of a failure
    // The first currency other than the lira printed beside a movement row's amount or balance,
    // on any page, whether or not the reading succeeded: the card's currency judges it.
    std::optional<TutarParasi> para;
};

// Horizontal extent (left, right) of a word.
using Aralik = QPair<double, double>;

// ---- Patterns ------------------------------------------------------------------------------
bool _gnl_tarih_mi(const QString& metin);     // date text (day, month, 4-digit year, ...)
bool _gnl_sayi_mi(const QString& metin);      // number text
bool _gnl_sayfa_mi(const QString& metin);     // page-number row such as "1 / 3", "Sayfa 2/5"
// A sign printed as a token of its own: "-", "+", a typographic minus or dash, or one of them
// in parentheses ("(-)"): +1 or -1; 0 for anything else.
int _gnl_isaret_simgesi(const QString& metin);

// ---- Layouts -------------------------------------------------------------------------------
// {signature: layout} from `yol` or, when empty, from the program's layouts file; empty on
// any problem with the file.
DuzenHaritasi ekstre_duzenleri_yukle(const QString& yol = {});
// The same records as they are written in the file (every field kept, `eklendi` too), for
// the writer of the file and the office library; the later of two records with one
// signature wins. Empty on any problem with the file.
QMap<QString, Json> ekstre_duzeni_kayitlari(const QString& yol = {});
// Signature of a list of header texts.
QString ekstre_imzasi(const QStringList& basliklar);

// ---- Steps ---------------------------------------------------------------------------------
QList<GorselSatir> _gnl_satirlar(const altyapi::PdfSayfa& pg);
QList<GorselSatir> _gnl_satirlar(const QList<PdfKelime>& kelimeler);
QList<Aralik> _gnl_veri_kutulari(const QList<GorselSatir>& satirlar);
QList<BaslikGrubu> _gnl_baslik_gruplari(const GorselSatir& satir, const QList<Aralik>& kanit);
QList<BaslikGrubu> _gnl_ust_satiri_katla(const QList<BaslikGrubu>& gruplar, const GorselSatir& ust);
QStringList _gnl_rolleri_coz(const QList<BaslikGrubu>& gruplar);
bool _gnl_yeterli(const QStringList& roller);
std::optional<BaslikBulgusu> _gnl_baslik_bul(const QList<GorselSatir>& satirlar,
                                             const DuzenHaritasi* duzenler = nullptr);
QList<BaslikAdayi> _gnl_baslik_adaylari(const QList<GorselSatir>& satirlar);
// Applies a layout to the header's columns when the column counts agree.
bool _gnl_duzeni_uygula(QList<Sutun>& sutunlar, const EkstreDuzeni& duzen);
QList<double> _gnl_sinirlar(const QList<Sutun>& sutunlar);
// Free corridors (start, end) within [bas, bit] that no word crosses.
QList<Aralik> _gnl_bosluklar(QList<Aralik> kelimeler, double bas, double bit);
QList<double> _gnl_kenarlari_veriye_oturt(const QList<double>& kenarlar, const QList<Sutun>& sutunlar,
                                          const QList<GorselSatir>& alttaki_satirlar);
// Cell texts of a row by role (numeric cells split, overflow added to the description).
QMap<QString, QString> _gnl_hucreler(const GorselSatir& satir, const QList<Sutun>& sutunlar,
                                     const QList<double>& kenarlar);
struct SayisalHucre {
    QString sayi;      // the number text, empty when none
    QString tasma;     // the words that are not the number
};
SayisalHucre _gnl_sayisal_ayir(const QStringList& kelimeler);
QString _gnl_tasma_metni(const GorselSatir& satir, const QList<Sutun>& sutunlar, const QList<double>& kenarlar);
// What a line without a date adds: its wrapped description text (the whole line for a
// full-width detail line), the second line of a narrow type column, or, for a line of sign
// tokens in numeric columns ("-", "(+)"), the signs of the numbers printed below them.
struct DevamParcalari {
    QString metin;
    QString tip;
    QMap<QString, int> isaret;  // numeric role -> +1 / -1
};
DevamParcalari _gnl_devam_parcalari(const GorselSatir& satir, const QList<Sutun>& sutunlar,
                                    const QList<double>& kenarlar);
// A line's text without its page number ("Sayfa 1/3", "2 / 5"); empty for a line that is
// only a page number.
QString _gnl_sayfa_dosemesi(const QString& metin);

// ---- The reader ------------------------------------------------------------------------------
// Movements or a reason; the information line of a success goes to `cikti`.
GenelOkuma _ekstre_oku_pdf_genel(const QList<altyapi::PdfSayfa>& sayfalar,
                                 const DuzenHaritasi* duzenler = nullptr, const altyapi::Cikti& cikti = {});
GenelOkuma _ekstre_oku_pdf_genel(const altyapi::PdfBelge& pdf, const DuzenHaritasi* duzenler = nullptr,
                                 const altyapi::Cikti& cikti = {});

// Empty when the pages show a statement's table (at least two rows that begin with a date
// and hold two numbers, an amount and a balance); otherwise what the file looks like instead,
// as a phrase for "Bu PDF bir banka ekstresi gibi görünmüyor: …".
QString _pdf_ekstre_gorunumu(const QList<altyapi::PdfSayfa>& sayfalar);

// The reasons of a failed reading (the chain reason is built with its share).
namespace genel_neden {
QString baslik_yok();
QString veri_yok();
QString roller_eksik();
QString sayi_yok();
QString tasma_karisik();
// Continuation lines that neither the spacing nor the texts' ends place.
QString tasma_kanitsiz();
// A row whose description names a balance while its numbers make it no balance row.
QString bakiye_belirsiz(const QString& aciklama);
// `nerede`: the movement where the chain first breaks ("05.03.2026 tarihli 'KIRA'"), or empty.
QString zincir_tutmadi(double pay, const QString& nerede = {});
// Words of the table body printed over each other (`kelimeler` names two of them).
QString ust_uste(const QString& kelimeler);
// A movement row whose amount or balance no reading reads: it would be left out of the voucher.
QString hareket_okunamadi(const OkunamayanHucre& o);
} // namespace genel_neden

} // namespace banka_aktarim
