#pragma once
// The statement table of the result panel: the cell rules of a listing row, the filter test,
// the row counts of the summary line and of the chain strip as plain functions, and the table
// model with its filtering proxy that the statement tab shows.
//
// Model row r is listing row r of the shown result for as long as the result is shown; the
// proxy only hides rows and never sorts, so every operation addresses rows by their listing
// index and maps through the proxy only for selection and visibility. The model draws from the
// row records themselves: a change to a row is made in the record and announced with
// `satir_degisti`, which repaints that row's account and note cells. No item object is made per
// cell, so a statement of thousands of movements fills and filters at once.
//
//   auto* m = new EkstreModeli(this);
//   m->kur(S, [this](int r) { return _ekstre_gecici_onayli.contains(r); });
//   m->bekliyor_yaz(r, true);   // an unsaved decision: navy
//   hesap_hucresi(S->ekstre_dokumu[r], false, true, S->varsayilan_hesap).metin;
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/oneri.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <map>
#include <functional>
#include <memory>
#include <optional>

namespace arayuz::ekran_sonuc {

using cekirdek::banka_akis::EkstreSatiri;
using cekirdek::banka_akis::BekleyenHareket;

// ---- Cells ----

struct HucreGorunumu {
    QString metin{};
    QString ipucu{};
    QColor renk{};         // invalid: the table's own text colour
    bool kod = false;    // the code font
    bool kalin = false;
    bool operator==(const HucreGorunumu&) const = default;
};

// The Karşı Muhasebe Kodu cell of a row, by the first kind that applies: a transfer booked by
// the other bank account, a row confirmed to the temporary account (`gecici`), a pending row,
// an unsaved decision (`bekliyor`), a transfer booked here, any other decision.
HucreGorunumu hesap_hucresi(const EkstreSatiri& s, bool gecici, bool bekliyor, const HesapCifti& varsayilan);
// The Notlar cell: the row's note, or the temporary-confirmation note for a confirmed row, or
// the given role note (text, tooltip) in place of a pending row's own.
HucreGorunumu not_hucresi(const EkstreSatiri& s, bool gecici,
                          const std::optional<std::pair<QString, QString>>& rol_notu = std::nullopt);
// Whether a row's note asks for the shared-role note: pending, kind "bekleyen", text beginning
// "Karar verilmedi".
bool rol_notu_sorulur(const EkstreSatiri& s);
// The balance cell's tooltip when the row carries none.
extern const QString BAKIYE_YOK_IPUCU;

// ---- Decisions ----

// The seven fields a decision rewrites, as they were before it.
struct EkstreAsli {
    bool bekleyen = false;
    QString hesap, hesap_adi, kural, notlar, not_turu, not_ipucu;
    static EkstreAsli al(const EkstreSatiri& s);
    void geri_koy(EkstreSatiri& s) const;
};

// The rule number of a decision label ("K%d …"), or 0.
int kural_no(const QString& kural);
// Whether a row's current-account match may be memorised under its fingerprint: the label is a
// current-account match ("K1 cari (…)") whose matched words all stand among the fingerprint's
// words. A match on a counterparty name that the fingerprint leaves out ("HAVALE GELEN * ACME
// * …" has the fingerprint "HAVALE GELEN") would send every such movement to that one account.
bool cari_hafizaya_uygun(const QString& kural, const QString& pi);
// Whether the decided rows carrying `pi` stand on more than one account, or `pi` is made of
// the bank's transaction-type words alone (every counterparty's movements carry it).
bool pi_cok_hesapli(const QString& pi, const QList<EkstreSatiri>& satirlar);

// Whether a row may give its fingerprint's memory candidate: it has a fingerprint, is decided
// (neither pending nor a skipped transfer, with an account) and its label is a current-account
// match that `cari_hafizaya_uygun` allows or a similar learned match.
bool hafiza_adayi_olabilir(const EkstreSatiri& s);

// What the statement says about each fingerprint, gathered in one pass over the listing and
// kept while the listing is shown: the rows carrying it, whether its decided rows stand on more
// than one account, and its memory candidate (the account pair of its last row that may give
// one, unless the fingerprint is on several accounts). A change to rows is followed by
// `tazele` for each fingerprint it touched, which reads only that fingerprint's rows again.
//
//   IzDizini d; d.kur(S.ekstre_dokumu);
//   d.cok_hesapli(pi); d.satirlar(pi);
//   for (auto [ilk, pi] : d.aday_sirasi()) ...   // candidates in the order of their first row
//   S.ekstre_dokumu[r].hesap = kod; d.tazele(S.ekstre_dokumu[r].pi, S.ekstre_dokumu);
class IzDizini {
public:
    struct Aday {
        int ilk = -1;     // the first row that may give it, in listing order
        HesapCifti cift;  // the pair of the last one
    };
    void kur(const QList<EkstreSatiri>& L);
    void tazele(const QString& pi, const QList<EkstreSatiri>& L);
    void bosalt();
    // Built for this listing (the same rows, as many as it has).
    bool gecerli(const QList<EkstreSatiri>& L) const { return kurulu_ && kaynak_ == L.constData() && boy_ == L.size(); }
    const QList<int>& satirlar(const QString& pi) const;
    bool cok_hesapli(const QString& pi) const { return cok_hesapli_.contains(pi); }
    // True when `pi` is a single word over at least two differently folded descriptions.
    bool ayirt_etmiyor(const QString& pi, const QList<EkstreSatiri>& L) const;
    const Aday* aday(const QString& pi) const;
    const std::map<int, QString>& aday_sirasi() const { return sira_; }
    int aday_sayisi() const { return int(adaylar_.size()); }

private:
    void hesapla(const QString& pi, const QList<EkstreSatiri>& L);
    bool kurulu_ = false;
    const EkstreSatiri* kaynak_ = nullptr;
    qsizetype boy_ = 0;
    QHash<QString, QList<int>> satirlar_;
    QSet<QString> cok_hesapli_;
    QHash<QString, Aday> adaylar_;
    std::map<int, QString> sira_;  // first row of a candidate → its fingerprint
};

// The fingerprints among `L`'s rows `satirlar` that take the rule route: single words that do
// not tell their movements apart and fingerprints on several accounts. One pass over `L`.
// `cok_hesaplilar`, when given, receives those of them that are on several accounts.
QSet<QString> kural_yolu_izleri(const QList<EkstreSatiri>& L, const QList<int>& satirlar,
                                QSet<QString>* cok_hesaplilar = nullptr);

// The (code, name) pairs of a result as the account picker takes them.
QList<QPair<QString, QString>> secici_listesi(const QList<HesapCifti>& l);

// ---- Export ----

// One row of the statement's check sheet, as the table shows it.
struct DokumSatiri {
    QDateTime tarih;
    QString aciklama;
    QString belge_turu;
    double tutar = 0;
    std::optional<double> bakiye;
    QString hesap_hucresi;  // the displayed Karşı Muhasebe Kodu cell
    QString notlar;         // the displayed Notlar cell
};
// The displayed account cell split into (code, name): trimmed; a text beginning with a digit
// gives its first word as the code and the rest as the name, any other text no code.
std::pair<QString, QString> hesap_hucresini_bol(const QString& hucre);
// "<company>_ekstre_dokumu_<period or donem>[__<account code>].xlsx"
QString dokum_dosya_adi(const AktarimSonucu& S);
// Writes the sheet "Ekstre dökümü" (columns A–H, a bold header row, panes frozen at A2) to
// `yol`; the writer's answer.
altyapi::Durum dokum_yaz(const QString& yol, const QList<DokumSatiri>& satirlar);

// ---- Filter ----

// The statement filter's modes: (caption, key), in the box's order.
const QList<std::pair<QString, QString>>& EKSTRE_KIPLERI();

struct EkstreSuzgec {
    QString kip = QStringLiteral("tumu");  // a key of EKSTRE_KIPLERI
    QString tip = QStringLiteral("icerir");  // the criterion code
    QString anahtar;                       // the folded, trimmed search text
    std::optional<double> a1, a2;          // both boxes as signed amounts
    QString kural_anahtari;                // the rule panel's folded key (3 characters or more), or empty

    // Whether the typed criterion narrows at all.
    bool aktif() const;
    // Whether a row passes all three tests. `katli`: its folded description; `gecici`: it is
    // confirmed to the temporary account; `karar`: its fingerprint has an unsaved decision.
    bool gorunur(const EkstreSatiri& s, const QString& katli, bool gecici, bool karar) const;
};

// ---- Counts ----

struct EkstreSayilari {
    int satir = 0;
    int bekleyen = 0;  // pending rows, confirmed ones included
    int atlanan = 0;   // transfers booked by the other bank account
    int taninan() const { return satir - bekleyen - atlanan; }
};
EkstreSayilari ekstre_sayilari(const QList<EkstreSatiri>& satirlar);
// "%d hareket · %d tanındı · %d hesap bekliyor" and " · %d karşı bankada yazıldı" with skipped rows.
QString ekstre_ozet_metni(const EkstreSayilari& n);
// The note-line hint while rows are pending.
QString ekstre_bekleyen_ipucu(int bekleyen);
// The one count of movements still waiting for an account that every text of the panel shows
// (summary line, hint, chain, cards, the AI button): the listing's pending rows as they stand
// now when the result has a listing, else the run's pending movements.
int bekleyen_sayisi(const AktarimSonucu& S);
// The pending movements of the listing as it stands now, in its order: each row carried by an
// unused entry of `asil` (the run's pending list) with its fingerprint, date and amount, so that
// it keeps its candidates; a row no entry matches is made from the row itself.
QList<BekleyenHareket> bekleyen_listesi(const QList<BekleyenHareket>& asil, const QList<EkstreSatiri>& satirlar);

struct ZincirSayilari {
    int okundu = 0;
    int atandi = 0;
    int tanimlanacak = 0;
    bool denetim_var = false;
    int hata = 0;
    int uyari = 0;
    bool operator==(const ZincirSayilari&) const = default;
};
// The chain strip's counts of a result, or nothing when the strip is not wanted (no movement
// count and no listing). With a listing its rows count as shown now; without one the run's
// skipped transfers and pending movements. Assigned is never below 0.
std::optional<ZincirSayilari> zincir_sayilari(const AktarimSonucu& S);

// ---- The models ----

// How a table shows the five columns every statement row carries (date to balance).
struct EkstreGorunumu {
    QStringList basliklar;         // the seven headers
    bool tarih_kodlu = false;      // the date in the code font
    bool belge_kodlu = true;       // the document type in the code font
    bool tutar_renkli = true;      // amounts coloured by sign
    bool bakiye_cizgisi = true;    // an empty balance shows "—" and `BAKIYE_YOK_IPUCU`, else nothing
    bool aciklama_yazilir = false; // an edit of a description is kept in the view (never in the row)
};

// What both statement tables share: the seven columns, the cell view turned into roles, and the
// view-only layer of edited descriptions. An edit never reaches a row: `gorunen_aciklama` gives
// the text the cell shows, the row keeps its own for every match and count.
class EkstreTabloTabani : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EkstreTabloTabani(EkstreGorunumu g, QObject* ust = nullptr);

    // The description cell's text: the in-view edit of row r when there is one, else its own.
    QString gorunen_aciklama(int r) const;
    bool aciklama_duzenlendi(int r) const { return duzenlenen_.contains(r); }
    // Repaints row r's cells.
    void satir_degisti(int r);
    // The view of cell (r, c), or an empty view outside the table.
    HucreGorunumu gorunum(int r, int c) const;

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    // Only a description, only where the view keeps edits, and only into the view's layer.
    bool setData(const QModelIndex& i, const QVariant& deger, int rol = Qt::EditRole) override;

protected:
    virtual int satir_sayisi() const = 0;
    virtual QString asil_aciklama(int r) const = 0;
    virtual HucreGorunumu ortak_hucre(int r, int c) const = 0;
    virtual HucreGorunumu hesap_hucresi_(int r) const = 0;
    virtual HucreGorunumu not_hucresi_(int r) const = 0;
    // A colour laid over every cell of row r (invalid: none).
    virtual QColor satir_rengi(int r) const {
        Q_UNUSED(r);
        return {};
    }
    // Starts a new listing: every edit is forgotten.
    void duzenlemeleri_unut() { duzenlenen_.clear(); }
    const EkstreGorunumu gorunum_;

private:
    QVariant hucre(const HucreGorunumu& g, int rol, bool sag) const;
    QHash<int, QString> duzenlenen_;
    QFont kod_;
    QFont kalin_kod_;
};

// The table of a list of statement rows of either kind (a run's listing, an analysis's
// movements): both carry the same five leading fields, which this template draws; the owner
// draws the account and note cells.
template <class Satir>
class EkstreTablosu : public EkstreTabloTabani {
public:
    using EkstreTabloTabani::EkstreTabloTabani;
    const QList<Satir>* satirlar() const { return satirlar_; }

protected:
    // Shows `l` (kept by the owner for as long as it is shown; nothing for none).
    void satirlari_kur(const QList<Satir>* l) {
        satirlar_ = l;
        duzenlemeleri_unut();
    }
    int satir_sayisi() const override { return satirlar_ ? int(satirlar_->size()) : 0; }
    QString asil_aciklama(int r) const override { return (*satirlar_)[r].aciklama; }
    HucreGorunumu ortak_hucre(int r, int c) const override;

private:
    const QList<Satir>* satirlar_ = nullptr;
};

// The statement tab's model over a run's listing.
class EkstreModeli : public EkstreTablosu<EkstreSatiri> {
    Q_OBJECT
public:
    explicit EkstreModeli(QObject* ust = nullptr);

    // Shows the listing of `S` (nothing for an empty pointer); `gecici` tells whether a row is
    // confirmed to the temporary account. Every row's unsaved mark and role note are cleared.
    void kur(std::shared_ptr<AktarimSonucu> S, std::function<bool(int)> gecici = {});
    void bosalt() { kur(nullptr); }
    const std::shared_ptr<AktarimSonucu>& sonuc() const { return S_; }

    // Marks row r's decision as unsaved (navy) or not and repaints its cells.
    void bekliyor_yaz(int r, bool bekliyor);
    bool bekliyor(int r) const { return r >= 0 && r < bekliyor_.size() && bekliyor_[r]; }
    // The role note drawn in row r's note cell in place of its own, or none.
    void rol_notu_yaz(int r, const std::optional<std::pair<QString, QString>>& notu);

    HucreGorunumu hesap_gorunumu(int r) const;
    HucreGorunumu not_gorunumu(int r) const;

protected:
    HucreGorunumu hesap_hucresi_(int r) const override { return hesap_gorunumu(r); }
    HucreGorunumu not_hucresi_(int r) const override { return not_gorunumu(r); }

private:
    std::shared_ptr<AktarimSonucu> S_;
    std::function<bool(int)> gecici_;
    QList<bool> bekliyor_;
    QList<std::optional<std::pair<QString, QString>>> rol_notlari_;
};

// The learn window's model over an analysis's movements. The window draws the account and note
// cells of a row when its state changes (fill, decision, redraw, confirmation) and the model
// keeps those two views and the row's colour; the five other cells come from the row itself.
class OneriModeli : public EkstreTablosu<cekirdek::oneri::EkstreSatiri> {
    Q_OBJECT
public:
    explicit OneriModeli(const QStringList& basliklar, QObject* ust = nullptr);

    // Shows `l` with empty account and note cells.
    void kur(const QList<cekirdek::oneri::EkstreSatiri>* l);
    void hesap_yaz(int r, const HucreGorunumu& g);
    void not_yaz(int r, const HucreGorunumu& g);
    // The colour over every cell of row r; invalid clears it.
    void satir_rengi_yaz(int r, const QColor& renk);
    HucreGorunumu hesap_gorunumu(int r) const { return gorunum(r, E_HESAP); }
    HucreGorunumu not_gorunumu(int r) const { return gorunum(r, E_NOT); }

protected:
    HucreGorunumu hesap_hucresi_(int r) const override { return hesap_.value(r); }
    HucreGorunumu not_hucresi_(int r) const override { return not_.value(r); }
    QColor satir_rengi(int r) const override { return renk_.value(r); }

private:
    QList<HucreGorunumu> hesap_, not_;
    QList<QColor> renk_;
};

// The proxy of the statement table: keeps the model's order and shows the rows the test accepts.
class EkstreSuzgeci : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit EkstreSuzgeci(QObject* ust = nullptr);
    std::function<bool(int)> kabul;
    // Applies the test again to every row. The mapping is rebuilt in one pass and the view
    // told once: a test that hides or shows rows all over the table would otherwise reach the
    // view as one removal or insertion per run of rows, each costing it a pass over all rows.
    void yenile() { invalidate(); }

protected:
    bool filterAcceptsRow(int satir, const QModelIndex& ust) const override;
};

} // namespace arayuz::ekran_sonuc
