#pragma once
// Learning from Velon's journal ("Yevmiye Defteri" XLSX export): the reader that turns the
// workbook into journal vouchers with their legs, and the analysis that proposes, without
// writing anything, what the program can learn from the accountant's own bookings — first of
// all which account each recurring bank-statement description went to (candidates for the
// learned-matches memory), and beside it what the learnings installed from above propose
// (the invoice, Z and POS proposals).
//
//   YevmiyeAnaliz S = yevmiye::analiz("ORNEK", "/yol/yevmiye.xlsx", ilerleme);
//   for (const YevmiyeAday& a : S.adaylar) ...;   S.atlananlar;  S.durum_metni();
//
// The reader assumes as little as it can about the layout: voucher headers and the column
// header row are found by their content, the sheet by trial (a fast streaming pass, then a
// whole-sheet pass), and a leg by its filled description. Every failure is MotorHatasi with a
// finished sentence. Nothing here writes a file.
#include "Altyapi/json_yazici.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/ogren.h"
#include "Cekirdek/banka/banka_akis.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

namespace cekirdek::yevmiye {

using banka_akis::Ilerleme;

// ---- The journal workbook ----------------------------------------------------------------

// One leg row of a journal voucher.
struct YevmiyeBacak {
    QString kod;    // account code as written (a numeric cell as its decimal text)
    QString ad;     // the account-name cell as text, not trimmed
    QString yon;    // "B" (debit), "A" (credit) or empty: carried from the voucher's last main-account row
    double tutar = 0;  // debit or credit of the row, else its detail amount
    QString tur;    // document kind of the description prefix ("EF"), empty without one
    QString evrak;  // document number of the prefix, empty without one
    QString detay;  // the description after the prefix, trimmed (the whole one without a prefix)
    bool operator==(const YevmiyeBacak&) const = default;
};

// One journal voucher (one voucher header).
struct YevmiyeFis {
    QString yev;  // journal number, 3 to 6 digits as written
    QString no;   // voucher number, 3 to 6 digits as written
    QString tip;  // voucher type as written ("MAHSUP"), trimmed
    std::optional<QDate> tarih;  // none when the written date is no calendar day
    QList<YevmiyeBacak> bacaklar;
    std::optional<QString> fis_aciklama;  // only when the voucher has a description row
    bool banka_izi = false;  // some row with a code beginning "102" carried an amount
};

// What the reader tells about the whole sheet when asked (before any filter).
struct YevmiyeKunye {
    std::optional<QString> unvan;  // the company title above the first voucher, when found
    int satir_102 = 0;             // rows after the first header with a "102" code and an amount
    // Rows after the first header with a "102" code whose amount cells hold text that is no
    // number, and the first such text.
    int satir_102_okunamayan = 0;
    QString okunamayan_ornek;
    QString sayfa_bilgisi;  // SayfaOkumasi::bilgi of the sheet read
};

// Column roles (0-based columns) with their default positions.
struct SutunRolleri {
    int kod = 0;     // "HESAP KODU"
    int ad = 1;      // "HESAP ADI"
    int acik = 2;    // "ACIKLAMA"
    int detay = 3;   // "DETAY"
    int borc = 4;    // "BORC"
    int alacak = 5;  // "ALACAK"
    bool operator==(const SutunRolleri&) const = default;
};
// The roles from the column header row among the first 200 rows (the first row with a cell
// reading "HESAP KODU" when folded); defaults where none claims a role.
SutunRolleri sutun_rolleri(const std::vector<altyapi::XlsxSatiri>& satirlar);

// A voucher header "00001-----00001-----MAHSUP-----01/01/2026" read from trimmed text.
struct FisBasligi {
    QString yev, no, tip;
    std::optional<QDate> tarih;
};
std::optional<FisBasligi> fis_basligi(const QString& metin);

// A description split by its "EF 12345 05/03 …" prefix: kind, number and detail; without a
// prefix an empty kind and number and the whole trimmed text as detail.
struct AciklamaParcalari {
    QString tur, evrak, detay;
};
AciklamaParcalari aciklama_ayir(const QString& aciklama);

// The rows of the chosen sheet (each row its cell values) and the reading summary.
struct SayfaOkumasi {
    std::vector<altyapi::XlsxSatiri> satirlar;
    QString ozet;  // "hizli/Sayfa1: 0 satır; hizli/Yevmiye: 812 satır"
    // "'Yevmiye' sayfası okundu" when the sheet with the vouchers is not the one read by
    // default (an .xlsx's active sheet, an .xls's first); empty otherwise.
    QString bilgi;
};
// Two passes over the workbook, "hizli" (streaming) then "tam" (whole sheets); the first sheet
// with a voucher header in its first column wins; without one the largest sheet of the "tam"
// pass. The file is taken by its content: an .xls workbook (whatever its name) has the "tam"
// pass only, its formula cells giving their last calculated values. Raises MotorHatasi when
// the workbook cannot be opened (an opening failure of the first pass ends the read) or the
// file is no workbook (the sentence says what it is: "… Excel'de açıp .xlsx olarak kaydedin").
SayfaOkumasi _sayfayi_oku(const QString& yol);

// The vouchers of the journal workbook in workbook order; fills `kunye` when given. Raises
// MotorHatasi when the file cannot be opened or holds no voucher header.
QList<YevmiyeFis> oku(const QString& yol, YevmiyeKunye* kunye = nullptr);

// The company folder `Firmalar/<firma>` of the current data root; MotorHatasi "Firma klasörü
// yok: %s" when it does not exist.
QString _firma_dizini(const QString& firma);

// ---- The analysis ----------------------------------------------------------------------------

inline constexpr int _KESIK_SINIRI = 99;  // a detail this long without "*" may be cut off
inline constexpr int _KESIN_EN_AZ = 2;    // legs needed for a certain candidate
// Code prefixes of current-account cards: "12", "13", "159", "195", "32", "33", "34".
const QStringList& _CARI_GRUPLARI();
// Why a business-ledger company has no journal learning.
extern const QString ISLETME_MESAJI;

// One bank-memory candidate: a fingerprint and the account the book used for it.
struct YevmiyeAday {
    QString pi;
    QString hesap;
    QString hesap_adi;  // the chart's name, else the workbook's
    int adet = 1;       // legs with this fingerprint
    QString ornek;      // the detail of the leg in the latest-dated voucher
    QDateTime son;      // that voucher's date; the analysis time when no leg was dated
    bool kesin = true;
    QString sebep;      // why not certain
};

// One VAT-matrix cell candidate (its type's display name and direction are the invoice core's).
struct KdvAday {
    double oran = 0;  // rounded to two decimals
    QString tur;      // VAT type code of the invoice core
    QString hesap;
    QString hesap_adi;
    int adet = 1;     // legs that used this account for the cell
    QString notu;     // the other accounts seen for the cell
};

// One invoice-rule candidate.
struct KuralAday {
    QString anahtar;  // tax number, or one or two folded title words
    QString yon;      // "alis" or "satis"
    QString hesap;
    QString hesap_adi;
    int adet = 1;
    QString cari;
    bool celiskili = false;
    QString notu;
    QString alan = QStringLiteral("unvan");  // "unvan" or "vkn"
    QString odeme;
    QString odeme_adi;
    QString kdv_turu;
    int uyan = 0;
};

// An account as code and name.
struct KodAd {
    QString kod;
    QString ad;
};
// The Z definition proposal.
struct ZOneri {
    struct Cift {
        double oran = 0;
        KodAd satis;
        KodAd kdv;
        int adet = 0;
    };
    struct Tahsilat {
        QString tur;  // "nakit" or "pos"
        KodAd hesap;
        int adet = 0;
    };
    QList<Cift> ciftler;
    QList<Tahsilat> tahsilat;
    std::optional<KodAd> kopru;
    int fis_sayisi = 0;
    bool mevcut = false;  // the company already has a Z definitions file
};

// One POS information line (never written).
struct PosBilgi {
    QString gider;
    QString gider_adi;
    QString pos;
    QString pos_adi;
    int adet = 1;
};

// A proposal not made: its group word and the sentence that says why.
using Atlanan = QPair<QString, QString>;

// The result of one analysis, held in memory only.
struct YevmiyeAnaliz {
    QString firma;
    QString yol;
    int fis_sayisi = 0;         // vouchers after the month and account filters
    int banka_fis_sayisi = 0;   // bank vouchers examined
    int fatura_fis_sayisi = 0;  // invoice vouchers examined
    int bacak_sayisi = 0;       // non-bank legs with a detail in the bank vouchers
    QString donem;              // "01.01.2026 – 31.03.2026"; empty without dated vouchers
    QList<YevmiyeAday> adaylar;
    QList<KdvAday> kdv_adaylar;
    QList<KuralAday> kural_adaylar;
    std::optional<ZOneri> z_oneri;
    QList<PosBilgi> pos_bilgi;
    QList<Atlanan> atlananlar;
    int zaten_bilinen = 0;
    int kdv_zaten = 0;
    int kural_zaten = 0;
    int izsiz = 0;
    int kesik = 0;
    QStringList uyarilar;
    int satir_102 = 0;
    int satir_102_okunamayan = 0;
    QString okunamayan_ornek;
    QString banka_teshis;

    QString durum_metni() const;
};

// The context shared by the analysis and the write of accepted learnings. It is the engine's
// learning context (`plan`, `ogrenilen`, `disi`; `banka_kod` and `vars_kod` left empty so
// that the engine's account check applies only its format and chart tests) with the journal's
// own sets beside it.
struct YevmiyeBaglam : banka_aktarim::ogren::Baglam {
    QSet<QString> banka_kodlar;  // every bank account the rule files define
    QSet<QString> vars_kodlar;   // every rule file's default (pending) account, as written there
    QString firma_adi;           // names the company in the learned-matches file
    QSet<QString> ustler;        // parent codes of the chart
    QSet<QString> eleme;         // words never counted as distinctive
    bool ana_kural = false;      // `kural` holds the company's main bank rules
    bool ogrenilen_okunamadi = false;  // the learned-matches file exists but could not be read
    QString defter_unvani;       // the title found in the workbook (analysis only)
    mutable std::optional<QSet<QString>> kendi_kelimeler;  // cache of _kendi_kelimeleri
};

// Runs a read of another store; no value when it fails with the engine's stop, a file-system
// failure or a bad JSON file (the failure is logged). Any other failure propagates.
void _sessiz_gunluk(std::exception_ptr hata);
template <class F>
auto _sessiz(F&& is) -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    try {
        return std::forward<F>(is)();
    } catch (const altyapi::MotorDurdu&) {
        _sessiz_gunluk(std::current_exception());
    } catch (const altyapi::DosyaOkumaHatasi&) {
        _sessiz_gunluk(std::current_exception());
    } catch (const fis_ortak::JsonOkumaHatasi&) {
        _sessiz_gunluk(std::current_exception());
    } catch (const altyapi::Json::exception&) {
        _sessiz_gunluk(std::current_exception());
    } catch (const std::system_error&) {
        _sessiz_gunluk(std::current_exception());
    }
    return std::nullopt;
}

// Refuses (MotorHatasi, ISLETME_MESAJI) a business-ledger company.
void _isletme_kapisi(const QString& dizin);
// The context of the company; MotorHatasi without a readable chart.
YevmiyeBaglam _baglam(const QString& dizin, const QString& firma);

// A chart code that is no parent code.
bool _yaprak(const YevmiyeBaglam& C, const QString& kod);
// A one-word fingerprint over more than one distinct description.
bool _iz_ayirt_etmiyor(const QString& pi, const QSet<QString>& aciklamalar);
// (certain, reason) of a candidate.
std::pair<bool, QString> _kesinlik(const QString& pi, const QString& kod, int adet, const YevmiyeBaglam& C,
                                   const QString& hesap_adi);
// The distinctive words of the company's own title (computed once per context).
const QSet<QString>& _kendi_kelimeleri(const YevmiyeBaglam& C);

// The diagnosis when no bank voucher was found (empty without vouchers).
// With "102" rows whose amounts do not read (`okunamayan`, the first text `ornek`), it says so
// rather than that there were none.
QString banka_teshisi(int fis_sayisi, int satir_102, bool hesap_suzgeci, bool ay_suzgeci, int okunamayan = 0,
                      const QString& ornek = {});

// ---- Further learnings ---------------------------------------------------------------------------

// A learning the analysis runs after the bank memory, on the filtered vouchers and the same
// context; it fills its own fields of the result. The invoice, VAT, Z and POS proposals come
// from learnings installed this way by the layers above; without any their fields stay empty.
using EkAnaliz = std::function<void(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S)>;
// Installs a learning under a name. Learnings run in the order their names were first
// installed; installing a name again replaces its learning in place, so it still runs once.
void ek_analiz_ekle(const QString& ad, EkAnaliz analiz);
// Takes the learning of that name out; false when none was installed under it.
bool ek_analiz_kaldir(const QString& ad);

// Reads the company's journal workbook and proposes what can be learned; writes nothing.
// `aylar` ("YYYY-MM") keeps only vouchers of those months (empty: all); `hesap` keeps only
// vouchers with a leg of exactly that code (empty: all).
YevmiyeAnaliz analiz(const QString& firma, const QString& yol, const Ilerleme& ilerleme = {},
                     const QStringList& aylar = {}, const QString& hesap = {});

// ---- Writing accepted learnings ------------------------------------------------------------------

// The source tag of every learned record written from the journal.
inline const QString KAYNAK = QStringLiteral("yevmiye");

// The learnings the approval window accepted (ticked items only).
struct YevmiyeKabul {
    QList<YevmiyeAday> banka;
    QList<KdvAday> kdv;
    QList<KuralAday> kurallar;
    std::optional<ZOneri> z;
    bool bos() const { return banka.isEmpty() && kdv.isEmpty() && kurallar.isEmpty() && !z; }
    int sayi() const { return int(banka.size() + kdv.size() + kurallar.size()) + (z ? 1 : 0); }
};

// The result of writing them.
struct YevmiyeOgrenme {
    QString firma;
    QStringList ogrenilen_satirlar;  // "ÖĞRENİLDİ (yeni): <fingerprint> → <code> <name>"
    QStringList atlananlar;
    int toplam_kayit = 0;            // records in the memory after the write
    int kdv_sayisi = 0;
    int kural_sayisi = 0;
    bool z_yazildi = false;
    int ogrenilen_sayisi() const { return int(ogrenilen_satirlar.size()); }
    QString durum_metni() const;
};

// The VAT matrix and rule sections of the write go through the invoice core's gates; the
// invoice core lies above this module and installs its section writers with its journal
// learnings. Each returns the number of items written and adds its skip lines to the result.
struct EkYazim {
    std::function<int(const QString& firma, const QList<KdvAday>& adaylar, YevmiyeOgrenme& S)> kdv;
    std::function<int(const QString& firma, const QList<KuralAday>& adaylar, YevmiyeOgrenme& S)> kurallar;
};
void ek_yazim_kur(EkYazim yazim);
// The Z definition through the document vouchers' gate, when the company has none yet;
// whether it was written (a skip line otherwise).
bool _z_yaz(const QString& firma, const ZOneri& oneri, YevmiyeOgrenme& S);

// Writes the accepted bank matches into the company's learned-matches memory, each validated
// again against the stores as they are now; a decision written in the meantime is never
// overwritten, and the file is rewritten only when something was learned; then the VAT cells,
// the invoice rules and the Z definition, each read afresh and written through its gate (a
// refusal of one section is a skip line and never stops the next). Raises MotorHatasi
// for a missing company folder, a business-ledger company, a missing chart, a learned-matches
// file that exists but cannot be read (untouched) and a stop of its writer.
YevmiyeOgrenme ogren(const QString& firma, const YevmiyeKabul& kabuller, const Ilerleme& ilerleme = {});
// A plain list of bank candidates: the bank section alone.
YevmiyeOgrenme ogren(const QString& firma, const QList<YevmiyeAday>& banka, const Ilerleme& ilerleme = {});

// The year and the months ("YYYY-MM") proposed for downloading the journal: the months of the
// year before the oldest loaded statement (from the movement archive), else this year's past
// months, and in January the whole previous year. `bugun`: the reference day (today when
// not given).
std::pair<int, QStringList> varsayilan_aylar(const QString& dizin, std::optional<QDate> bugun = std::nullopt);
// The first day of the earliest and the last day of the latest month as "dd/MM/yyyy"; two
// empty texts without months.
std::pair<QString, QString> ay_araligi(const QStringList& aylar);

} // namespace cekirdek::yevmiye
