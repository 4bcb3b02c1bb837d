#pragma once
// What the bank result panel (ekran_sonuc.h) decides without a widget: the run button's caption
// and tooltip, the shared texts and column indices of its tabs, the status band's colours, the
// compact badge's text and warning phrase, the six card values and their one-line summary, the
// freshness state of the run button, the card and narrow-mode geometry, and carrying a bank
// account's new settings into a shown listing. Every function here is pure over its arguments
// (the warning phrase asks the core to split the warnings) and is tested without a window.
//
//   const auto K = kart_degerleri(*S);       // "Hareket", "Fiş", "Borç", …
//   kart_ozeti(K);                           // "Borç: 1.234,50   ·   Alacak: 1.234,50 TL   ·   Dengede …"
//   rozet_metni(*S);                         // "✕ 2 HATA — YÜKLEMEYİN"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/firma/firma_tazelik.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace arayuz::ekran_sonuc {

using cekirdek::banka_akis::AktarimSonucu;
using cekirdek::banka_akis::HesapCifti;

// ---- The run button ----
// Always "Aktarımı Çalıştır"; notes that ask for a new run quote it.
QString uret_dugme_metni();
// Two lines: what production does, in the format of the accounting program production writes
// (`uretim_programi_adi`), and that hand corrections in the voucher file are lost.
QString uret_dugme_ipucu();

// ---- Statement table columns and texts shared by the tabs ----
inline constexpr int E_TARIH = 0;
inline constexpr int E_ACIKLAMA = 1;
inline constexpr int E_BELGE = 2;
inline constexpr int E_TUTAR = 3;
inline constexpr int E_BAKIYE = 4;
inline constexpr int E_HESAP = 5;
inline constexpr int E_NOT = 6;
// The headers of the statement table, in column order.
const QStringList& E_BASLIKLARI();

// The statement tab's resting note.
inline const QString _EKSTRE_NOTU;
// The help balloon of the statement tab, six lines.
extern const QString _EKSTRE_YARDIM;
// Label prefixes of the decisions the engine found by itself through a current-account match
// or a similar learned fingerprint.
extern const QStringList _HAFIZA_KAYNAKLARI;
// The rules tab's note.
extern const QString _KURAL_NOTU;
// The read-only note of the audit-only view.
extern const QString _SALT_DENETIM_NOTU;

// ---- Geometry of the upper layer ----
inline constexpr int _KART_EN = 178;          // width budget of one card column
inline constexpr int _KART_KATLAMA = 560;     // below this panel height the cards collapse
inline constexpr int _DAR_ESIK = 470;         // narrow panel, detail layer open
inline constexpr int _KUNYE_DAR_ESIK = 370;   // narrow panel, compact layer
inline constexpr int _BOS_GENISLIK = 1200;    // the width assumed before the panel has one

// Whole card columns of `_KART_EN` px in `genislik` (1200 px when 0 or less), from 1 to 6.
int kart_sutun_sayisi(int genislik);
// The cards collapse into the one-line summary when the layer is closed, or when the panel has
// a height below 560 px.
bool kartlar_katli(bool acik, int yukseklik);
// A panel with a height below 470 px (layer open) or 370 px (closed) is narrow.
bool dar_mi(bool acik, int yukseklik);

// ---- Title, band and badge ----
// The company key, then " · " and the period with every "_" turned into " – " when there is one.
QString baslik_metni(const AktarimSonucu& S);

struct BantRengi {
    QString yazi;   // text colour
    QString zemin;  // background
    bool operator==(const BantRengi&) const = default;
};
// Errors red, warnings amber, a saved summary without a saved audit record grey, else green.
BantRengi bant_rengi(const AktarimSonucu& S);
// The band's own style sheet for a colour pair.
QString bant_stili(const BantRengi& r);

// The badge's warning phrase: "%d bakılmalı · %d bilgi", "%d bilgi" or "%d bakılmalı", from the
// saved audit record of a saved summary, else from the live warning count and the names of the
// warning checks. A record the core cannot split counts every warning as to be looked at.
QString _uyari_ifadesi(const AktarimSonucu& S);
// "✕ %d HATA — YÜKLEMEYİN", "⚠ Kayıtlı sonuç[ · date][ · phrase]", "⚠ phrase" or
// "✔ Denetim temiz"; `kisa`: a saved result's without its date, for a strip too narrow for it
// beside the summary's amounts (the band's text in the tooltip names the date).
QString rozet_metni(const AktarimSonucu& S, bool kisa = false);
// The tooltip of "Ayrıntı" in its three states.
QString ayrinti_ipucu(bool zorunlu, bool acik);

// ---- Cards ----
struct KartDegeri {
    QString baslik;
    QString deger;
    QString renk;  // value colour; empty: the card's own
    bool operator==(const KartDegeri&) const = default;
};
// The six cards in their order: Hareket, Fiş, Borç, Alacak, Denge, Bekleyen.
QList<KartDegeri> kart_degerleri(const AktarimSonucu& S);
// The one-line summary: Borç, Alacak, Denge, Bekleyen, Hareket, Fiş as "title: value" (the
// debit without the unit the credit names after it, the balance by its value alone), joined
// by "   ·   ".
QString kart_ozeti(const QList<KartDegeri>& kartlar);

// ---- Freshness ----
// The tooltip line added to the run button's own per state ("guncel", "bayat", "hatali"); the
// "bayat" text holds the reason in place of %1.
extern const QMap<QString, QString> _TAZELIK_IPUCU;
// "⟳ Ekrandaki sonuç ESKİ — %s Aktarımı yeniden çalıştırın." with the answer's sentence.
QString tazelik_seridi_metni(const cekirdek::firma::Tazelik& T);
// That sentence `tam` short, for a strip that must keep its line: the cause and the instruction,
// the answer's explanation after the cause given as "…".
QString tazelik_seridi_kisa(const QString& tam);

struct DugmeTazeligi {
    QString durum;  // "bayat", "hatali", "guncel" or empty (the plain look)
    QString sebep;  // the reason a "bayat" state carries
    bool operator==(const DugmeTazeligi&) const = default;
};
// The run button's state, first rule that holds: unsaved decisions on screen, a stale file,
// audit errors, a fresh file, else the plain look. No answer (`T` empty): the file could not be
// judged.
DugmeTazeligi dugme_tazeligi(int kaydedilmemis, const std::optional<cekirdek::firma::Tazelik>& T, int hata);
// The run button's tooltip: its own text, then an empty line and the state's text when the
// state has one.
QString tazelik_ipucu(const QString& taban, const DugmeTazeligi& d);

// ---- Unsaved decisions ----
// Fingerprint → (code, name) of the decisions given on screen and not yet saved, in the order
// of each fingerprint's first decision: deciding a fingerprint again replaces its pair and keeps
// its place.
class EkstreKararlari {
public:
    void koy(const QString& pi, const HesapCifti& karar);
    bool sil(const QString& pi);
    std::optional<HesapCifti> bul(const QString& pi) const;
    bool contains(const QString& pi) const { return kararlar_.contains(pi); }
    const QStringList& anahtarlar() const { return sira_; }
    int size() const { return int(sira_.size()); }
    bool isEmpty() const { return sira_.isEmpty(); }
    void clear();

private:
    QStringList sira_;
    QHash<QString, HesapCifti> kararlar_;
};

// ---- The question before unsaved decisions are left ----
// The question asked before the decisions on screen not yet saved are stored or let go: its
// sentence (`metin`) and the list of what its "Kaydet ve Hafızaya Al" stores (`ayrinti`): per
// fingerprint, in decision order, its first row of `dokum` (date, description, amount; "+N
// satır" when more rows carry it) and the account it goes to; at most `en_cok` of them, then
// how many more. The program's own matches the same save fixes (`adaylar`) are counted in the
// sentence and listed after the decisions, alike.
// One line per fingerprint of `k`, in its order: its first row of `dokum` (date, description,
// amount; "+N satır" when more rows carry it; the fingerprint itself without a row) and the
// account it goes to.
QStringList kayit_satirlari(const EkstreKararlari& k, const QList<cekirdek::banka_akis::EkstreSatiri>& dokum);
struct KaydetSorusu {
    QString metin;
    QString ayrinti;
};
KaydetSorusu kaydedilmemis_soru(const EkstreKararlari& kararlar, const EkstreKararlari& adaylar,
                                const QList<cekirdek::banka_akis::EkstreSatiri>& dokum, int en_cok = 12);

// ---- New settings of the shown bank account ----
// Carries a new document type and temporary account into the listing of `S`: the result takes
// the given bank account, temporary account (each when it has a code) and bank name (when not
// empty); every listing row takes a given document type; a pending row whose account is empty
// or the old temporary account takes the new temporary account. Rows decided by a rule, the
// memory or the user keep their account. The indices of the rows that changed, each once.
QList<int> ayarlari_dokume_tasi(AktarimSonucu& S, const QString& belge_turu, const HesapCifti& varsayilan,
                                const HesapCifti& banka_hesabi, const QString& banka_adi = {});

// ---- Paths ----
// A file's path as the file system tells files apart: absolute and clean, its letter case
// folded where names ignore case (Windows, macOS); empty for an empty path.
QString yol_anahtari(const QString& yol);

// ---- Dates ----
// "2026-07-31" → "31.07.2026": a text of exactly three parts between "-" has them reversed and
// joined by "."; any other text unchanged, the empty one "—".
QString _gun_metni(const QString& iso);

} // namespace arayuz::ekran_sonuc
