#pragma once
// Inside the bank run: what its steps hand on to each other and to the follow-ups. Only the
// bank run's own sources include this.
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QMap>
#include <QSet>
#include <QString>

namespace cekirdek::banka_akis {

// The engine's two results of one run.
struct KosuBaglami {
    banka_aktarim::UretimSonucu u;
    banka_aktarim::RaporSonucu r;
};

// What a statement listing row needs besides its movement.
struct SatirBaglami {
    QString belge_turu;              // ayarlar.belge_turu, else "BN"
    QString vars_kod;                // the default (pending) account
    QSet<QString> onceki_pi;         // fingerprints the archive holds from other statement files
    QMap<QString, QString> kisa_adlar;  // bank account code -> short bank name
};

// bank account code -> its rule file's bank text up to " - ", else its name, else the code.
QMap<QString, QString> _kisa_banka_adlari(const QString& dizin);
// One listing row of a written movement or (`atlanan`) of a transfer another voucher booked.
EkstreSatiri _satir(const banka_aktarim::Hareket& h, const SatirBaglami& B, bool atlanan);
QList<DenetimSatiri> _denetim_satirlari(const banka_aktarim::denetim::Denetim& D);
// Per decision source (label up to " (", "?" when empty): count and sum; by count, then source.
QList<KuralKullanimi> _kural_kullanimi(const banka_aktarim::HareketListesi& yazilan);
// The recognition summary from the source counts and the listing.
Json _tanima(const QList<KuralKullanimi>& kullanim, const QList<EkstreSatiri>& dokum);
// The learning tool's candidates of every pending movement, one search per fingerprint.
void _adaylari_doldur(QList<BekleyenHareket>& bekleyenler, const Json& kural, const fis_ortak::HesapPlani& plan,
                      const QString& banka_kod);
// ---- AI review ----
// The match groups of a run's written movements: one per (fingerprint, account), movements
// on the default account left out, in the order of their first movement.
QList<yz_oneri::IncelemeGrubu> _yz_gruplari(const banka_aktarim::HareketListesi& hareketler, const QString& vars_kod);
// The summary package sent with the groups: account totals, pending movements, the audit
// bot's findings that are not OK.
yz_oneri::IncelemeOzeti _yz_ozet_paketi(const AktarimSonucu& S);
// Runs the review and stores it.
AktarimSonucu& _yz_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu,
                       const Ilerleme& ilerleme);

// ---- Steps shared by the run and the re-check ----
struct KuralOkuma {
    Json kural;                // the merged rules
    fis_ortak::HesapPlani plan;
};
// Merged rules, the account fields, the chart and statement paths (engine stops when missing),
// the chart, the rule summary and the learned-match count.
KuralOkuma _kurallari_oku(AktarimSonucu& S, const QString& dizin, const QString& kural_yolu);
// Period bounds from the written movements, the statement's bounds and the partial flag from
// the period information (none: the written movements' bounds).
void _donem_sinirlari(AktarimSonucu& S, const banka_aktarim::HareketListesi& yazilan,
                      const banka_aktarim::DonemBilgi* bilgi);
// The movement archive's summary and conflict count of the account, read only.
void _arsivi_doldur(AktarimSonucu& S, const QString& dizin);

// ---- Records rebuilt from a voucher file ----
// One movement of a voucher file: the rows sharing a document number.
struct KayitHareketi {
    QDateTime tarih;      // document date (column 6)
    QString aciklama;     // detail description (column 7)
    QString belge_turu;   // document type (column 11)
    QString fis_no;       // voucher number of its first row
    QString evrak_no;
    double tutar = 0;     // the last bank row's debit minus credit
    QString hesap;        // the first counter line's account
};
// Fills the voucher part of a record from the voucher file `xlsx_yolu` (listing, totals,
// per-account summary, pending movements with their candidates); a file without rows leaves
// the record untouched. A file held open raises AcikDosyaHatasi; an unreadable one
// DosyaOkumaHatasi.
void _uretim_ozetini_doldur(AktarimSonucu& S, const Json& kural, const fis_ortak::HesapPlani& plan,
                            const QString& xlsx_yolu);
// (learned fingerprints of the company, those on this account left out; short bank names of
// the company's other bank accounts) for the notes of rows rebuilt from a file.
std::pair<QSet<QString>, QMap<QString, QString>> _kayittan_not_kaynagi(const QString& dizin, const QString& banka_kod);
// Drops the saved summary of the account `banka_kod` of the company folder `dizin`: a new run
// or re-check of the account replaces the files it was rebuilt from. Their number.
int _hesap_ozetini_dus(const QString& dizin, const QString& banka_kod);
// One listing row of a movement rebuilt from a file.
EkstreSatiri _kayit_satiri(const KayitHareketi& h, const fis_ortak::HesapPlani& plan, const QString& vars_kod,
                           const QSet<QString>& ogr_pi, const QMap<QString, QString>& oz_adlar);

// ---- Follow-ups ----
void _deftere_isle(AktarimSonucu& S, const QString& dizin);
void _pos_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const Ilerleme& ilerleme);
void _kmh_kos(AktarimSonucu& S, const QString& dizin, const QString& firma, const QString& kural_yolu,
              const Ilerleme& ilerleme);
// The audit verdict on the central log: a header line, then one line per error and warning
// check with its name and summary (detail lines never).
void _denetimi_gunlukle(const AktarimSonucu& S, const QString& nereden);

// Step 4 of the run: the record's fields from the engine's production and report.
void _uretimi_doldur(AktarimSonucu& S, const KosuBaglami& K);
// The bank run's last-run entry of the account (it clears the entry's "denetim bekliyor" mark);
// the path written, or empty.
QString _son_islemi_yaz(const AktarimSonucu& S);
// The follow-ups at the end of the run; the last progress report is the band text.
void _takipler(AktarimSonucu& S, KosuBaglami& K, const Ilerleme& ilerleme);

} // namespace cekirdek::banka_akis
