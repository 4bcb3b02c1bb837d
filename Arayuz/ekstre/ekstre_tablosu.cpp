/*
 * Turns statement rows into table cells, filter answers, counts, a spreadsheet and two Qt models,
 * and works out which fingerprints (`pi`) may stand for a single account. The free functions take
 * the decisions without a widget; the models call them for each cell asked for, so a repaint shows
 * the row as it stands then. A non-empty `atlandi` (booked in another voucher) outranks `bekleyen`
 * (no account yet) in the account cell and in the counts. The models read lists through pointers,
 * so `kur` has to run again when a list is replaced, and later changes reach the view through the
 * small write methods that emit `dataChanged`.
 */
#include "Arayuz/ekstre/ekstre_tablosu.h"

#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/kosul.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace ks = cekirdek::kosul;

// `hesap_hucresini_bol` can take this shape apart again: it cuts at the first space and drops the
// rest of the gap.
QString hesap_metni(const QString& kod, const QString& ad) { return kod + QStringLiteral("  ") + ad.trimmed(); }

} // namespace

const QString BAKIYE_YOK_IPUCU = QStringLiteral("Bakiye fişte tutulmaz — üretim koşusunda ekstreden gelir.");

// ---- Cells ----

HucreGorunumu hesap_hucresi(const EkstreSatiri& s, bool gecici, bool bekliyor, const HesapCifti& varsayilan) {
    // The branches run from the strongest state to the weakest and the first match wins. A pending
    // row shows the default account when `gecici` is set and a dash when it is not; `bekliyor` is
    // looked at only for a row that already has a decision.
    HucreGorunumu g;
    g.kod = true;
    if (!s.atlandi.isEmpty()) {
        g.metin = QStringLiteral("↔ %1 fişinde işlendi").arg(s.atlandi);
        g.renk = QColor(b::RENK_NOT_VIRMAN);
        g.ipucu = QStringLiteral("Bankalar arası virman — KARŞI HESAPTA İŞLENDİ.\n\nBu hareket %1 fişinde ZATEN "
                                 "yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. Kaybolmadı: karşılığı "
                                 "orada duruyor.")
                      .arg(s.atlandi);
    } else if (s.bekleyen && gecici) {
        // The text comes from `varsayilan`, not from the row: the row itself stays pending, and
        // only its display shows where it would land.
        g.metin = hesap_metni(varsayilan.first, varsayilan.second);
        g.renk = QColor(b::RENK_UYARI);
        g.ipucu = QStringLiteral("Kural bulunamadı — geçici hesaba düşer, denetim raporu uyarı olarak listeler. "
                                 "Kalıcı kayıt yazılmadı; kural yazarsanız kural kazanır.");
    } else if (s.bekleyen) {
        g.metin = QStringLiteral("—");
        g.kod = false;
        g.renk = QColor(b::RENK_UYARI);
        // An empty fingerprint gives the memory no key to store a decision under, so the second
        // text sends the user to a rule instead.
        g.ipucu = !s.pi.isEmpty()
                      ? QStringLiteral("Kural bulunamadı, geçici hesaba düştü — çift tıkla hesap seçin ya da 'Kural "
                                       "Oluştur' deyin.")
                      : QStringLiteral("Kural bulunamadı, geçici hesaba düştü. Çift tık hesap listesini açar; bu "
                                       "açıklamada numaradan başka sabit bir kelime olmadığı için karar hafızaya değil "
                                       "KURALA yazılır — seçtiğiniz hesap kural paneline taşınır.");
    } else if (bekliyor) {
        g.metin = hesap_metni(s.hesap, s.hesap_adi);
        g.renk = QColor(b::RENK_BORC);
        g.ipucu = QStringLiteral("'Kaydet ve Hafızaya Al' ile kalıcılaşır; 'Tüm Kararları Geri Al' vazgeçer.");
    } else if (s.not_turu == cekirdek::oneri::NOT_VIRMAN) {
        g.metin = hesap_metni(s.hesap, s.hesap_adi);
        g.renk = QColor(b::RENK_NOT_VIRMAN);
        g.kalin = true;
        g.ipucu = s.not_ipucu.isEmpty() ? QStringLiteral("Bankalar arası virman.") : s.not_ipucu;
    } else {
        g.metin = hesap_metni(s.hesap, s.hesap_adi);
        g.ipucu = QStringLiteral("Karar: %1\nÇift tık: hesabı değiştir — karar aynı açıklama çekirdeğini taşıyan "
                                 "satırlara birlikte işlenir.")
                      .arg(s.kural.isEmpty() ? QStringLiteral("—") : s.kural);
    }
    return g;
}

bool rol_notu_sorulur(const EkstreSatiri& s) {
    // The test reads the wording of the note itself. Changing the opening words where the note is
    // written would silently stop the role notes from appearing.
    return s.bekleyen && s.not_turu == cekirdek::oneri::NOT_BEKLEYEN && s.notlar.startsWith(u"Karar verilmedi");
}

HucreGorunumu not_hucresi(const EkstreSatiri& s, bool gecici, const std::optional<std::pair<QString, QString>>& rol_notu) {
    HucreGorunumu g;
    if (s.bekleyen && s.atlandi.isEmpty() && gecici) {
        // The note is built afresh, because the row still carries the note of an undecided
        // movement while the temporary account is only a display state.
        const auto n = cekirdek::oneri::karar_notu(s.kural, {}, {}, {}, true, std::nullopt, true);
        g.metin = n.metin;
        g.ipucu = n.ipucu.isEmpty() ? n.metin : n.ipucu;
        g.renk = b::not_rengi(n.tur);
        return g;
    }
    g.renk = b::not_rengi(s.not_turu);
    // The role note replaces text and tooltip but keeps the colour set from `not_turu` just above.
    // A stored role note is ignored once the row is decided, so it need not be cleared at that
    // moment.
    if (rol_notu && rol_notu_sorulur(s)) {
        g.metin = rol_notu->first;
        g.ipucu = rol_notu->second;
        return g;
    }
    g.metin = s.notlar;
    g.ipucu = s.not_ipucu.isEmpty() ? s.notlar : s.not_ipucu;
    return g;
}

// ---- Decisions ----

EkstreAsli EkstreAsli::al(const EkstreSatiri& s) {
    // Filled by position, so the order must follow the member order. These are the same seven
    // fields `geri_koy` writes back; a new decision field has to be added to both, or an undo
    // would leave it changed.
    return {s.bekleyen, s.hesap, s.hesap_adi, s.kural, s.notlar, s.not_turu, s.not_ipucu};
}

// Restores the decision only. Amount, date, fingerprint and `atlandi` are left as they are on the
// row.
void EkstreAsli::geri_koy(EkstreSatiri& s) const {
    s.bekleyen = bekleyen;
    s.hesap = hesap;
    s.hesap_adi = hesap_adi;
    s.kural = kural;
    s.notlar = notlar;
    s.not_turu = not_turu;
    s.not_ipucu = not_ipucu;
}

int kural_no(const QString& kural) {
    // The word boundary makes the number end cleanly: "K12 cari" gives 12, while "K12a" does not
    // match and gives 0. Zero therefore means "no rule number".
    static const QRegularExpression no(QStringLiteral("^K(\\d+)\\b"));
    const auto m = no.match(kural);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Accepts a "K1 cari" decision for the memory only if each word that matched is also a whole word
// of the fingerprint. If the parentheses yield "demir, celik · 2", the part from " · " on is cut,
// leaving demir and celik; the fingerprint "demir sanayi" is then refused because celik is
// missing. Both sides pass through `arama_anahtari`, so they are compared in the same form.
bool cari_hafizaya_uygun(const QString& kural, const QString& pi) {
    if (!kural.startsWith(u"K1 cari") || pi.isEmpty()) return false;
    QString kelimeler = cekirdek::oneri::parantez_ici(kural);
    const qsizetype nokta = kelimeler.indexOf(QStringLiteral(" · "));
    if (nokta >= 0) kelimeler.truncate(nokta);
    static const QRegularExpression ayrac(QStringLiteral("[\\s,;/+]+"));
    const QStringList eslesen = cekirdek::firma::arama_anahtari(kelimeler).split(ayrac, Qt::SkipEmptyParts);
    // Without this check the loop below would have nothing to refuse and would accept a rule that
    // names no words.
    if (eslesen.isEmpty()) return false;
    const QStringList izdeki = cekirdek::firma::arama_anahtari(pi).split(u' ', Qt::SkipEmptyParts);
    for (const QString& k : eslesen)
        if (!izdeki.contains(k)) return false;
    return true;
}

bool pi_cok_hesapli(const QString& pi, const QList<EkstreSatiri>& satirlar) {
    if (pi.isEmpty()) return false;
    // Transaction-type words alone count as several accounts even when the rows seen so far agree
    // on one.
    if (cekirdek::oneri::yalniz_islem_turu(pi)) return true;
    QString ilk;
    for (const EkstreSatiri& s : satirlar) {
        // Only decided rows of this voucher vote. With rows on 120, 120 and one pending the answer
        // is false; a further row on 320 makes it true. `IzDizini::hesapla` applies the same test
        // from its index, so the two have to change together.
        if (s.pi != pi || s.bekleyen || !s.atlandi.isEmpty() || s.hesap.isEmpty()) continue;
        if (ilk.isEmpty()) ilk = s.hesap;
        else if (s.hesap != ilk) return true;
    }
    return false;
}

bool hafiza_adayi_olabilir(const EkstreSatiri& s) {
    // A candidate needs both a key (`pi`) and a settled account in this voucher; after that the
    // source of the decision, read from the start of `kural`, decides.
    if (s.pi.isEmpty() || s.bekleyen || !s.atlandi.isEmpty() || s.hesap.isEmpty()) return false;
    return s.kural.startsWith(_HAFIZA_KAYNAKLARI.value(1)) || cari_hafizaya_uygun(s.kural, s.pi);
}

// ---- Fingerprints across the statement ----

void IzDizini::kur(const QList<EkstreSatiri>& L) {
    bosalt();
    // Rows are appended in ascending order, which is what lets `hesapla` take the first eligible
    // one as the earliest row. Rows without a fingerprint are left out.
    for (int r = 0; r < L.size(); ++r)
        if (!L[r].pi.isEmpty()) satirlar_[L[r].pi] << r;
    for (auto i = satirlar_.cbegin(); i != satirlar_.cend(); ++i) hesapla(i.key(), L);
    kurulu_ = true;
    // Pointer and size record which list the stored row numbers belong to. They serve as a mark
    // only; the rows are read through the `L` passed in.
    kaynak_ = L.constData();
    boy_ = L.size();
}

void IzDizini::tazele(const QString& pi, const QList<EkstreSatiri>& L) {
    // The single-key refresh below reuses the stored row numbers, which mean nothing for another
    // list, so a mismatch leads to a full rebuild.
    if (!gecerli(L)) {
        kur(L);
        return;
    }
    if (pi.isEmpty()) return;
    if (const auto a = adaylar_.constFind(pi); a != adaylar_.cend()) {
        // `sira_` goes first because its key is read through `a`, which the next line invalidates.
        // Both must go before `hesapla`: the earliest eligible row may have changed, and the old
        // position would otherwise stay listed.
        sira_.erase(a->ilk);
        adaylar_.erase(a);
    }
    cok_hesapli_.remove(pi);
    hesapla(pi, L);
}

void IzDizini::bosalt() {
    kurulu_ = false;
    kaynak_ = nullptr;
    boy_ = 0;
    satirlar_.clear();
    cok_hesapli_.clear();
    adaylar_.clear();
    sira_.clear();
}

// Judges one fingerprint and files it as ambiguous, as a candidate, or as neither. It only adds
// entries, so callers must have removed the old ones: `kur` empties everything and `tazele`
// removes the one key.
void IzDizini::hesapla(const QString& pi, const QList<EkstreSatiri>& L) {
    const QList<int>& rows = satirlar(pi);
    QString ilk_hesap;
    bool cok = false;
    Aday a;
    for (int r : rows) {
        const EkstreSatiri& s = L[r];
        if (s.bekleyen || !s.atlandi.isEmpty() || s.hesap.isEmpty()) continue;
        if (ilk_hesap.isEmpty()) ilk_hesap = s.hesap;
        else if (s.hesap != ilk_hesap) cok = true;
        // The account comparison comes before this line on purpose: a row that cannot itself be
        // remembered still proves that the fingerprint stands on a second account.
        if (!hafiza_adayi_olabilir(s)) continue;
        if (a.ilk < 0) a.ilk = r;
        // The position stays with the first eligible row while the pair is overwritten by later
        // ones. A candidate is kept only if all decided rows share one code, so at most the
        // account name differs.
        a.cift = {s.hesap, s.hesap_adi};
    }
    // A key of transaction-type words alone is every counterparty's: it is refused like one
    // whose rows stand on several accounts.
    if (cok || cekirdek::oneri::yalniz_islem_turu(pi)) cok_hesapli_.insert(pi);
    else if (a.ilk >= 0) {
        adaylar_.insert(pi, a);
        sira_.emplace(a.ilk, pi);
    }
}

const QList<int>& IzDizini::satirlar(const QString& pi) const {
    // A shared empty list lets the function return a reference for an unknown fingerprint too.
    static const QList<int> bos;
    const auto i = satirlar_.constFind(pi);
    return i == satirlar_.cend() ? bos : *i;
}

bool IzDizini::ayirt_etmiyor(const QString& pi, const QList<EkstreSatiri>& L) const {
    QStringList l;
    // Pending rows and rows booked elsewhere are included: the question is about the descriptions,
    // not about the accounts.
    for (int r : satirlar(pi)) l << L[r].aciklama;
    return cekirdek::oneri::_pi_ayirt_etmiyor(pi, l);
}

// The pointer leads into the hash, so use it before the next `kur`, `tazele` or `bosalt`. Null
// means the fingerprint is no candidate.
const IzDizini::Aday* IzDizini::aday(const QString& pi) const {
    const auto i = adaylar_.constFind(pi);
    return i == adaylar_.cend() ? nullptr : &*i;
}

// Returns those fingerprints of the chosen rows that either stand on several accounts or do not
// tell their descriptions apart. `cok_hesaplilar`, if given, receives the first kind as well; it
// is added to, not cleared. The rows are collected in one pass over the statement, without needing
// an `IzDizini`.
QSet<QString> kural_yolu_izleri(const QList<EkstreSatiri>& L, const QList<int>& satirlar,
                                QSet<QString>* cok_hesaplilar) {
    QSet<QString> istenen;
    for (int r : satirlar)
        if (!L[r].pi.isEmpty()) istenen << L[r].pi;
    QSet<QString> sonuc;
    if (istenen.isEmpty()) return sonuc;
    struct Durum {
        QString hesap;
        bool cok = false;
        QStringList aciklamalar;
    };
    QHash<QString, Durum> D;
    for (const EkstreSatiri& s : L) {
        // The whole statement is searched, not just the chosen rows, since a conflicting account
        // may stand on a row outside the selection.
        if (!istenen.contains(s.pi)) continue;
        Durum& d = D[s.pi];
        // Taken before the skip below, so an undecided row adds its description but no account.
        d.aciklamalar << s.aciklama;
        if (s.bekleyen || !s.atlandi.isEmpty() || s.hesap.isEmpty()) continue;
        if (d.hesap.isEmpty()) d.hesap = s.hesap;
        else if (s.hesap != d.hesap) d.cok = true;
    }
    for (auto i = D.cbegin(); i != D.cend(); ++i) {
        const bool cok = i->cok || cekirdek::oneri::yalniz_islem_turu(i.key());
        if (cok && cok_hesaplilar) *cok_hesaplilar << i.key();
        if (cok || cekirdek::oneri::_pi_ayirt_etmiyor(i.key(), i->aciklamalar)) sonuc << i.key();
    }
    return sonuc;
}

QList<QPair<QString, QString>> secici_listesi(const QList<HesapCifti>& l) {
    QList<QPair<QString, QString>> q;
    q.reserve(l.size());
    for (const auto& [k, a] : l) q << QPair<QString, QString>{k, a};
    return q;
}

// ---- Export ----

std::pair<QString, QString> hesap_hucresini_bol(const QString& hucre) {
    const QString t = hucre.trimmed();
    // Text that does not begin with a digit goes whole into the name, so a dash or a "↔" sentence
    // leaves the code empty. "120.01  Demir" is cut at position 6, the two leading spaces of the
    // rest are skipped, and the result is "120.01" and "Demir".
    if (t.isEmpty() || !t.front().isDigit()) return {{}, t};
    const qsizetype bosluk = t.indexOf(u' ');
    if (bosluk < 0) return {t, {}};
    QString ad = t.mid(bosluk);
    qsizetype i = 0;
    while (i < ad.size() && ad[i].isSpace()) ++i;
    return {t.left(bosluk), ad.mid(i)};
}

QString dokum_dosya_adi(const AktarimSonucu& S) {
    // With no period and bank account 102.01, a firm "X" gives
    // "X_ekstre_dokumu_donem__102.01.xlsx". The account part keeps the exports of two banks of one
    // firm and period apart.
    QString ad = S.firma + QStringLiteral("_ekstre_dokumu_") + (S.donem.isEmpty() ? QStringLiteral("donem") : S.donem);
    if (!S.banka_hesabi.first.isEmpty()) ad += QStringLiteral("__") + S.banka_hesabi.first;
    return ad + QStringLiteral(".xlsx");
}

altyapi::Durum dokum_yaz(const QString& yol, const QList<DokumSatiri>& satirlar) {
    using altyapi::HucreDegeri;
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Ekstre dökümü"));
    x.baslik_yaz(s, 1,
                 {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Belge Türü"), QStringLiteral("Tutar"),
                  QStringLiteral("Bakiye"), QStringLiteral("Muhasebe Kodu"), QStringLiteral("Hesap Adı"),
                  QStringLiteral("Notlar")});
    altyapi::HucreStili gun, para;
    gun.sayi_bicimi = QStringLiteral("DD.MM.YYYY");
    para.sayi_bicimi = QStringLiteral("#,##0.00");
    // Row 1 holds the headings; rows and columns are counted from 1 here.
    int r = 2;
    for (const DokumSatiri& d : satirlar) {
        const auto [kod, ad] = hesap_hucresini_bol(d.hesap_hucresi);
        if (d.tarih.isValid()) x.yaz(s, r, 1, HucreDegeri::tarih(d.tarih.date()), gun);
        x.yaz(s, r, 2, HucreDegeri::metin(d.aciklama));
        x.yaz(s, r, 3, HucreDegeri::metin(d.belge_turu));
        x.yaz(s, r, 4, HucreDegeri::sayi(d.tutar), para);
        // A missing balance leaves the cell empty, which keeps it distinct from a balance of zero.
        if (d.bakiye) x.yaz(s, r, 5, HucreDegeri::sayi(*d.bakiye), para);
        // Written as text, because a code such as 120.10 would lose its last zero as a number.
        if (!kod.isEmpty()) x.yaz(s, r, 6, HucreDegeri::metin(kod));
        if (!ad.isEmpty()) x.yaz(s, r, 7, HucreDegeri::metin(ad));
        if (!d.notlar.isEmpty()) x.yaz(s, r, 8, HucreDegeri::metin(d.notlar));
        ++r;
    }
    // One width for each of the eight headings above; a new column needs a heading, a write, a
    // width and a higher loop limit.
    const double genislik[] = {12, 60, 10, 14, 14, 14, 34, 40};
    for (int c = 0; c < 8; ++c) x.sutun_genisligi(s, c + 1, genislik[c]);
    x.donmus_bolme(s, QStringLiteral("A2"));
    return x.kaydet(yol);
}

// ---- Filter ----

const QList<std::pair<QString, QString>>& EKSTRE_KIPLERI() {
    // Each pair is the label shown and the key that `EkstreSuzgec::gorunur` compares. The keys are
    // plain strings, so a renamed key must be changed there too, or its mode would let every row
    // through.
    static const QList<std::pair<QString, QString>> k{
        {QStringLiteral("Tüm hareketler"), QStringLiteral("tumu")},
        {QStringLiteral("Yalnız BOŞ olanlar (—)"), QStringLiteral("bekleyen")},
        {QStringLiteral("Geçici hesaba atılanlar"), QStringLiteral("gecici")},
        {QStringLiteral("İlk kez görülenler (yeni)"), QStringLiteral("ilk_kez")},
        {QStringLiteral("Yalnız kurallı/tanınan"), QStringLiteral("taninan")},
        {QStringLiteral("Bu oturumda değiştirilenler"), QStringLiteral("karar")},
        {QStringLiteral("Karşı bankada yazılanlar (↔)"), QStringLiteral("atlandi")},
    };
    return k;
}

bool EkstreSuzgec::aktif() const { return ks::arama_aktif(tip, anahtar, a1, a2); }

bool EkstreSuzgec::gorunur(const EkstreSatiri& s, const QString& katli, bool gecici, bool karar) const {
    const bool atlandi = !s.atlandi.isEmpty();
    // "tumu" has no branch of its own: it passes because this starts as true.
    bool kip_uyar = true;
    if (kip == u"bekleyen") kip_uyar = s.bekleyen && !gecici;
    else if (kip == u"gecici") kip_uyar = s.bekleyen && gecici;
    else if (kip == u"ilk_kez") kip_uyar = s.ilk_kez && !atlandi;
    else if (kip == u"taninan") kip_uyar = !s.bekleyen && !atlandi;
    else if (kip == u"karar") kip_uyar = !s.pi.isEmpty() && karar;
    else if (kip == u"atlandi") kip_uyar = atlandi;
    if (!kip_uyar) return false;
    if (aktif() && !ks::arama_uydu(tip, katli, s.tutar, s.bekleyen, anahtar, a1, a2)) return false;
    // A rule's search key hides rows booked by the other bank even if their text contains it. The
    // mode, the search and this key must all agree for a row to show.
    if (!kural_anahtari.isEmpty() && (atlandi || !katli.contains(kural_anahtari))) return false;
    return true;
}

// ---- Counts ----

EkstreSayilari ekstre_sayilari(const QList<EkstreSatiri>& satirlar) {
    EkstreSayilari n;
    n.satir = int(satirlar.size());
    for (const EkstreSatiri& s : satirlar) {
        // A row that is both skipped and pending is counted once, as skipped, so the two counts do
        // not overlap.
        if (!s.atlandi.isEmpty()) ++n.atlanan;
        else if (s.bekleyen) ++n.bekleyen;
    }
    return n;
}

QString ekstre_ozet_metni(const EkstreSayilari& n) {
    const QString ek = n.atlanan ? QStringLiteral(" · %1 karşı bankada yazıldı").arg(n.atlanan) : QString();
    return QStringLiteral("%1 hareket · %2 tanındı · %3 hesap bekliyor%4")
        .arg(QString::number(n.satir), QString::number(n.taninan()), QString::number(n.bekleyen), ek);
}

QString ekstre_bekleyen_ipucu(int bekleyen) {
    return QStringLiteral("%1 hareket hesap bekliyor — KARŞI MUHASEBE KODU sütunundaki '—' hücresine çift tıklayıp "
                          "hesap seçin, sonra 'Kaydet ve Hafızaya Al'.")
        .arg(bekleyen);
}

int bekleyen_sayisi(const AktarimSonucu& S) {
    // The statement rows carry the current decisions and are preferred; the separate pending list
    // serves only when there are no rows.
    return S.ekstre_dokumu.isEmpty() ? int(S.bekleyenler.size()) : ekstre_sayilari(S.ekstre_dokumu).bekleyen;
}

// Rebuilds the pending list in statement order, reusing the original entries so that fields the
// row lacks survive.
QList<BekleyenHareket> bekleyen_listesi(const QList<BekleyenHareket>& asil, const QList<EkstreSatiri>& satirlar) {
    QHash<QString, QList<int>> izde;  // fingerprint -> entries of `asil` not taken yet
    for (int i = 0; i < asil.size(); ++i) izde[asil[i].parmak_izi] << i;
    QList<BekleyenHareket> l;
    for (const EkstreSatiri& s : satirlar) {
        if (!s.bekleyen || !s.atlandi.isEmpty()) continue;
        QList<int>& adaylar = izde[s.pi];
        const auto uyan = std::find_if(adaylar.begin(), adaylar.end(), [&](int i) {
            // The amounts are floating point, so they match within half a cent: 100.00 and 100.004
            // are equal, 100.00 and 100.01 are not. The date must match exactly, time included.
            return asil[i].tarih == s.tarih && std::abs(asil[i].tutar - s.tutar) < 0.005;
        });
        if (uyan != adaylar.end()) {
            l << asil[*uyan];
            // A used entry is taken out, so two identical movements get two different originals
            // instead of the first one twice.
            adaylar.erase(uyan);
        } else {
            // A pending row without an original, for instance one whose decision was withdrawn,
            // gets an entry made from the row itself.
            l << BekleyenHareket{s.tarih, s.aciklama, s.tutar, {}, s.kural, s.pi, {}};
        }
    }
    return l;
}

std::optional<ZincirSayilari> zincir_sayilari(const AktarimSonucu& S) {
    // No value, as opposed to all zeros, means there is nothing to count.
    if (S.hareket_sayisi <= 0 && S.ekstre_dokumu.isEmpty()) return std::nullopt;
    ZincirSayilari z;
    int atlanan = 0;
    if (!S.ekstre_dokumu.isEmpty()) {
        const EkstreSayilari n = ekstre_sayilari(S.ekstre_dokumu);
        z.okundu = n.satir;
        z.tanimlanacak = n.bekleyen;
        atlanan = n.atlanan;
    } else {
        atlanan = int(S.virman_atlanan.size());
        z.tanimlanacak = int(S.bekleyenler.size());
        // In this branch the skipped movements are added to `hareket_sayisi`. With 10 movements, 2
        // skipped and 3 pending, 12 were read and 12 - 3 - 2 = 7 assigned.
        z.okundu = S.hareket_sayisi + atlanan;
    }
    // The floor matters when the counts come from separate lists, which need not agree with each
    // other.
    z.atandi = std::max(0, z.okundu - z.tanimlanacak - atlanan);
    // Lets the caller tell "no errors found" from "no audit present", which both give zero counts.
    z.denetim_var = !S.denetim.isEmpty() || (S.kayit_denetim.is_object() && !S.kayit_denetim.empty());
    z.hata = S.hata_sayisi();
    z.uyari = S.uyari_sayisi();
    return z;
}

// ---- The models ----

EkstreTabloTabani::EkstreTabloTabani(EkstreGorunumu g, QObject* ust)
    : QAbstractTableModel(ust), gorunum_(std::move(g)), kod_(b::kod_yazitipi()), kalin_kod_(kod_) {
    // `kalin_kod_` starts as a copy of `kod_`, so `kod_` must stay declared before it in the
    // class: members are initialised in declaration order.
    kalin_kod_.setBold(true);
}

QString EkstreTabloTabani::gorunen_aciklama(int r) const {
    if (r < 0 || r >= satir_sayisi()) return {};
    // Edited descriptions lie over the rows, keyed by row number; the rows themselves keep their
    // text.
    const auto i = duzenlenen_.constFind(r);
    return i != duzenlenen_.cend() ? *i : asil_aciklama(r);
}

void EkstreTabloTabani::satir_degisti(int r) {
    if (r < 0 || r >= rowCount()) return;
    Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

HucreGorunumu EkstreTabloTabani::gorunum(int r, int c) const {
    if (r < 0 || r >= satir_sayisi() || c < 0 || c >= columnCount()) return {};
    HucreGorunumu g = c == E_HESAP ? hesap_hucresi_(r) : c == E_NOT ? not_hucresi_(r) : ortak_hucre(r, c);
    // Only the text is replaced. The tooltip still holds the original description, so it can be
    // read after an edit.
    if (c == E_ACIKLAMA) g.metin = gorunen_aciklama(r);
    // A row colour, when set, overrides the colour the cell chose for itself.
    if (const QColor renk = satir_rengi(r); renk.isValid()) g.renk = renk;
    return g;
}

// A table has no child rows, so a valid parent must report zero; `columnCount` follows the same
// rule.
int EkstreTabloTabani::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : satir_sayisi(); }

int EkstreTabloTabani::columnCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(gorunum_.basliklar.size());
}

QVariant EkstreTabloTabani::headerData(int bolum, Qt::Orientation yon, int rol) const {
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < gorunum_.basliklar.size())
        return gorunum_.basliklar[bolum];
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

Qt::ItemFlags EkstreTabloTabani::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The description can be opened for editing in either model; where `aciklama_yazilir` is off,
    // `setData` refuses the text and the cell keeps its old content.
    if (i.column() == E_ACIKLAMA) f |= Qt::ItemIsEditable;
    return f;
}

bool EkstreTabloTabani::setData(const QModelIndex& i, const QVariant& deger, int rol) {
    if (!gorunum_.aciklama_yazilir || !i.isValid() || i.column() != E_ACIKLAMA || rol != Qt::EditRole ||
        i.row() >= satir_sayisi())
        return false;
    const QString t = deger.toString();
    // Typing the original text back removes the entry, so `duzenlenen_` holds real differences
    // only.
    if (t == asil_aciklama(i.row())) duzenlenen_.remove(i.row());
    else duzenlenen_.insert(i.row(), t);
    Q_EMIT dataChanged(i, i);
    return true;
}

QVariant EkstreTabloTabani::hucre(const HucreGorunumu& g, int rol, bool sag) const {
    switch (rol) {
    case Qt::DisplayRole:
    // The editor receives the same text as the display, so a second edit starts from the first
    // one's result.
    case Qt::EditRole:
        return g.metin;
    case Qt::ToolTipRole:
        return g.ipucu.isEmpty() ? QVariant() : QVariant(g.ipucu);
    case Qt::ForegroundRole:
        return g.renk.isValid() ? QVariant(g.renk) : QVariant();
    case Qt::FontRole:
        return g.kalin ? QVariant(kalin_kod_) : g.kod ? QVariant(kod_) : QVariant();
    case Qt::TextAlignmentRole:
        return sag ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant EkstreTabloTabani::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= satir_sayisi()) return {};
    return hucre(gorunum(i.row(), i.column()), rol, i.column() == E_TUTAR || i.column() == E_BAKIYE);
}

template <class Satir>
HucreGorunumu EkstreTablosu<Satir>::ortak_hucre(int r, int c) const {
    const Satir& s = (*satirlar_)[r];
    const EkstreGorunumu& G = this->gorunum_;
    switch (c) {
    case E_TARIH:
        return {b::tarih(s.tarih), {}, {}, G.tarih_kodlu};
    case E_ACIKLAMA:
        return {s.aciklama, s.aciklama};
    case E_BELGE:
        return {s.belge_turu, {}, {}, G.belge_kodlu};
    case E_TUTAR:
        // Zero counts as positive here and takes the same colour as incoming amounts.
        return {b::para(s.tutar), {}, G.tutar_renkli ? QColor(s.tutar >= 0 ? b::RENK_BORC : b::RENK_ALACAK) : QColor(),
                true};
    case E_BAKIYE:
        if (s.bakiye) return {b::para(*s.bakiye), {}, {}, true};
        if (G.bakiye_cizgisi) return {QStringLiteral("—"), BAKIYE_YOK_IPUCU, QColor(b::RENK_SOLUK)};
        return {};
    default:
        return {};
    }
}

// The template's body lives in this source file, so both row types must be instantiated here for
// other sources to link against them. A further row type needs its own line.
template class EkstreTablosu<EkstreSatiri>;
template class EkstreTablosu<cekirdek::oneri::EkstreSatiri>;

EkstreModeli::EkstreModeli(QObject* ust)
    : EkstreTablosu<EkstreSatiri>(EkstreGorunumu{E_BASLIKLARI(), false, true, true, true, false}, ust) {}

void EkstreModeli::kur(std::shared_ptr<AktarimSonucu> S, std::function<bool(int)> gecici) {
    // Everything the cells read changes between begin and end of the reset, so views drop their
    // old indexes and do not meet a new list with old side lists.
    beginResetModel();
    S_ = std::move(S);
    gecici_ = std::move(gecici);
    // The rows are passed as a pointer into the result; the shared ownership in `S_` keeps that
    // pointer valid. `S` has been moved from, so only `S_` may be read from here on.
    satirlari_kur(S_ ? &S_->ekstre_dokumu : nullptr);
    const qsizetype n = S_ ? S_->ekstre_dokumu.size() : 0;
    // Both side lists run parallel to the rows and start blank; marks from the previous result are
    // not carried over.
    bekliyor_ = QList<bool>(n, false);
    rol_notlari_ = QList<std::optional<std::pair<QString, QString>>>(n);
    endResetModel();
}

void EkstreModeli::bekliyor_yaz(int r, bool b_) {
    if (r < 0 || r >= bekliyor_.size()) return;
    bekliyor_[r] = b_;
    satir_degisti(r);
}

void EkstreModeli::rol_notu_yaz(int r, const std::optional<std::pair<QString, QString>>& notu) {
    if (r < 0 || r >= rol_notlari_.size()) return;
    rol_notlari_[r] = notu;
    satir_degisti(r);
}

HucreGorunumu EkstreModeli::hesap_gorunumu(int r) const {
    if (!S_ || r < 0 || r >= S_->ekstre_dokumu.size()) return {};
    // `gecici_` is asked at each call and may be unset, which counts as false. If its answer
    // changes, the view learns of it only when the row is announced as changed.
    return hesap_hucresi(S_->ekstre_dokumu[r], gecici_ && gecici_(r), bekliyor(r), S_->varsayilan_hesap);
}

HucreGorunumu EkstreModeli::not_gorunumu(int r) const {
    if (!S_ || r < 0 || r >= S_->ekstre_dokumu.size()) return {};
    return not_hucresi(S_->ekstre_dokumu[r], gecici_ && gecici_(r), rol_notlari_.value(r));
}

OneriModeli::OneriModeli(const QStringList& basliklar, QObject* ust)
    : EkstreTablosu<cekirdek::oneri::EkstreSatiri>(EkstreGorunumu{basliklar, true, false, false, false, true}, ust) {}

void OneriModeli::kur(const QList<cekirdek::oneri::EkstreSatiri>* l) {
    // The list is borrowed, not copied: the caller must keep it alive and call `kur` again before
    // replacing it. The side lists for cells and colours are sized to it here, so writes before
    // `kur` fall outside their range and are ignored.
    beginResetModel();
    satirlari_kur(l);
    const qsizetype n = l ? l->size() : 0;
    hesap_ = QList<HucreGorunumu>(n);
    not_ = QList<HucreGorunumu>(n);
    renk_ = QList<QColor>(n);
    endResetModel();
}

void OneriModeli::hesap_yaz(int r, const HucreGorunumu& g) {
    if (r < 0 || r >= hesap_.size()) return;
    hesap_[r] = g;
    Q_EMIT dataChanged(index(r, E_HESAP), index(r, E_HESAP));
}

void OneriModeli::not_yaz(int r, const HucreGorunumu& g) {
    if (r < 0 || r >= not_.size()) return;
    not_[r] = g;
    Q_EMIT dataChanged(index(r, E_NOT), index(r, E_NOT));
}

void OneriModeli::satir_rengi_yaz(int r, const QColor& renk) {
    // An unchanged colour ends here and spares the view a repaint of the whole row.
    if (r < 0 || r >= renk_.size() || renk_[r] == renk) return;
    renk_[r] = renk;
    satir_degisti(r);
}

// ---- The proxy ----

EkstreSuzgeci::EkstreSuzgeci(QObject* ust) : QSortFilterProxyModel(ust) { setDynamicSortFilter(false); }

bool EkstreSuzgeci::filterAcceptsRow(int satir, const QModelIndex& ust) const {
    // Without a `kabul` function every row passes. The function receives the source row number,
    // not the row's position in the filtered view.
    return ust.isValid() || !kabul || kabul(satir);
}

} // namespace arayuz::ekran_sonuc
