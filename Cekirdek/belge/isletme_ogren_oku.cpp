// The four listings of Velon that the business-ledger learning reads: the voucher dump, the
// quick-voucher export, the A4 income/expense list and the robot's detail file. Labels are
// found wherever they stand; every other cell is ignored.
#include "Cekirdek/belge/isletme_ogren.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <cmath>
#include <functional>

namespace cekirdek::isletme_ogren {

namespace {

using altyapi::HucreDegeri;
// The non-blank cells of one row: (column, value).
using OkunanSatir = QList<QPair<int, HucreDegeri>>;

// Text made only of white space counts as blank too. Rows are stored without blank cells, so r[2]
// in the readers below is the third filled cell of a row, not the third column of the sheet.
bool _hucre_bos(const HucreDegeri& h) { return h.bos_mu() || (h.metin_mi() && h.metin().trimmed().isEmpty()); }

// Gives a cell as text in one spelling whether the sheet stored it as number or text: a numeric
// 120.0 becomes "120", so codes and document numbers compare equal to their typed form.
QString _hucre_metni(const HucreDegeri& h) {
    if (h.bos_mu()) return {};
    if (h.sayi_mi()) {
        const double d = h.sayi();
        // isfinite keeps NaN and infinities away from the cast, and the 1e15 bound keeps the value
        // inside qint64 and in the range where a double holds whole numbers exactly. Anything else
        // goes on to yazi().
        if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 1e15) return QString::number(qint64(d));
    }
    return h.yazi().trimmed();
}

// Numeric cells are taken as they are; the separator rule matters only for numbers stored as text.
std::optional<double> _hucre_sayisi(const HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    return fatura_excel::sayi_coz(h, fatura_excel::AYRAC_TR);
}
// An amount that gives no number becomes 0, so callers cannot tell a missing amount from a real
// zero.
double _hucre_tutari(const HucreDegeri& h) { return altyapi::yuvarla2(_hucre_sayisi(h).value_or(0)); }

// A rate stays optional, unlike an amount, because a rate of 0 and no rate at all are different
// answers. A numeric cell is returned unscaled, 20 as 20 and 0.2 as 0.2; only text goes through
// oran_coz.
std::optional<double> _hucre_orani(const HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    const QString m = _hucre_metni(h);
    if (m.isEmpty()) return std::nullopt;
    return oran_coz(Json(m.toStdString()));
}

// The non-blank cells of the sheet's rows, the first `en_fazla` rows only when it is not 0.
QList<OkunanSatir> _okunan_satirlar(const altyapi::XlsxSayfa& sayfa, qsizetype en_fazla = 0) {
    QList<OkunanSatir> l;
    const qsizetype n = en_fazla > 0 ? std::min<qsizetype>(en_fazla, qsizetype(sayfa.satirlar.size()))
                                     : qsizetype(sayfa.satirlar.size());
    l.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        OkunanSatir r;
        for (const auto& [sutun, deger] : sayfa.satirlar[size_t(i)].dolu_hucreler())
            if (!_hucre_bos(deger)) r.append({int(sutun), deger});
        // A blank row is kept as an empty list, so positions match the sheet's rows. Readers must
        // test isEmpty() before they call first().
        l << r;
    }
    return l;
}

// The listing the first 12 rows name: "fis_dokumu", "gelir_gider_listesi", "hizli_fis", or
// empty when they name none.
QString _bicim(const QList<OkunanSatir>& satirlar) {
    // Folded texts of the cells at the top of the sheet. Numeric cells are left out, since titles
    // and headings are text.
    QSet<QString> ust;
    for (qsizetype i = 0; i < std::min<qsizetype>(12, satirlar.size()); ++i)
        for (const auto& h : satirlar[i])
            if (h.second.metin_mi()) ust << katli(h.second.metin());
    // Titles are matched as part of a cell, with slashes turned into single spaces, so
    // "GELIR/GIDER LISTESI" is found as "GELIR GIDER LISTESI". The lambda takes k by value because
    // replace() edits it in place.
    const auto iceren = [&](const QString& aranan) {
        return std::any_of(ust.cbegin(), ust.cend(), [&](QString k) { return k.replace(u'/', u' ').simplified().contains(aranan); });
    };
    if (iceren(QStringLiteral("FIS DOKUMU"))) return QStringLiteral("fis_dokumu");
    if (iceren(QStringLiteral("GELIR GIDER LISTESI"))) return QStringLiteral("gelir_gider_listesi");
    // This listing is known by two whole-cell headings instead of a title. Here they may stand in
    // different rows, while _hizli_oku wants both in one row and throws otherwise.
    if (ust.contains(QStringLiteral("ISLEM")) && ust.contains(QStringLiteral("KAYIT ALT TURU"))) return QStringLiteral("hizli_fis");
    return {};
}

// The listing's sheet: the workbook opened by its content (.xlsx or .xls, whatever its name;
// an .xls's formula cells give their last calculated values), the sheet read by default when
// it names a listing, else the first other sheet that does (altyapi::baslikli_sayfa).
altyapi::BaslikliSayfa _kitap_sayfasi(const QString& yol) {
    const QString ad = QFileInfo(yol).fileName();
    // The probe reads 12 rows of a sheet, the same window _bicim looks at, so large sheets are not
    // converted in full just to be recognised.
    auto b = altyapi::baslikli_sayfa(yol, [](const altyapi::XlsxSayfa& s) { return !_bicim(_okunan_satirlar(s, 12)).isEmpty(); });
    if (!b) throw MotorHatasi(QStringLiteral("Excel dosyası açılamadı: %1\n(%2)").arg(ad, b.hata().cumle()));
    return std::move(*b);
}

// Numeric cells fold to an empty string, so they can never match a label.
QString _katli_hucre(const HucreDegeri& h) { return h.metin_mi() ? katli(h.metin()) : QString(); }

// ---- Completing ---------------------------------------------------------------------------

void _tamamla(Fis& f) {
    // The date is replaced only when tarih_coz understands it; otherwise the text read from the
    // file stays.
    if (const QString t = fatura_excel::tarih_coz(HucreDegeri::metin(f.tarih)); !t.isEmpty()) f.tarih = t;
    // Splits the raw code into the code proper and the withholding part it may carry. That part is
    // used only when the voucher has none yet, and it comes before the lines' own withholding,
    // which is tried next.
    if (!f.kod_ham.isEmpty() && f.kod.isEmpty()) {
        const auto [kod, tevkifat] = kod_ayir(f.kod_ham);
        f.kod = kod;
        if (f.tevkifat.isEmpty()) f.tevkifat = tevkifat_normal(tevkifat);
    }
    // The first line that names a withholding decides for the whole voucher.
    if (f.tevkifat.isEmpty())
        for (const Satir& s : f.satirlar)
            if (!s.tevkifat.isEmpty()) {
                f.tevkifat = s.tevkifat;
                break;
            }
    // The title falls back to the account name, then to the description. For a Z report the
    // description is not taken as a title, so the field stays empty.
    if (f.unvan.isEmpty()) {
        if (!f.cari_ad.isEmpty()) f.unvan = f.cari_ad;
        else if (!katli(f.belge_turu).contains(QStringLiteral("Z RAPOR"))) f.unvan = f.aciklama;
    }
    f.kdv_istisna = f.kdv_istisna.trimmed();
    f.tablo_turu = f.tablo_turu.trimmed();
}

// One entry per voucher, with repeats and empty types kept, as input for islem_tahmin.
QStringList _belge_turleri(const QList<Fis>& fisler) {
    QStringList l;
    for (const Fis& f : fisler) l << f.belge_turu;
    return l;
}

// Wording for error messages only. Whatever is not GELIR reads as GIDER, so call it with a known
// direction.
QString _buyuk(const QString& islem) { return islem == GELIR ? QStringLiteral("GELIR") : QStringLiteral("GIDER"); }

// ---- Voucher dump -------------------------------------------------------------------------

using FisAlani = QString Fis::*;

// Keys are in folded form and must equal the whole cell. ACIKLAMA is also a key of the line labels
// below; the kind of row decides which table applies.
const QMap<QString, FisAlani>& _dokum_basliklari() {
    static const QMap<QString, FisAlani> m{
        {QStringLiteral("EVRAK TARIHI"), &Fis::tarih},       {QStringLiteral("SERI NO / EVRAK NO"), &Fis::evrak_no},
        {QStringLiteral("CARI HESAP KODU"), &Fis::cari_kod}, {QStringLiteral("CARI HESAP ADI"), &Fis::cari_ad},
        {QStringLiteral("KDV ISTISNA"), &Fis::kdv_istisna},  {QStringLiteral("ACIKLAMA"), &Fis::aciklama},
        {QStringLiteral("TABLO TURU"), &Fis::tablo_turu},    {QStringLiteral("KODU"), &Fis::kod_ham},
        {QStringLiteral("KATEGORI"), &Fis::kategori},        {QStringLiteral("BELGE TURU"), &Fis::belge_turu},
    };
    return m;
}

// A line field of the dump, filled from one cell.
using SatirYazici = std::function<void(Satir&, const HucreDegeri&)>;

// Setters for line cells. Amounts are rounded by _hucre_tutari, while quantity and unit price keep
// their full precision.
const QMap<QString, SatirYazici>& _dokum_satir_etiketleri() {
    static const QMap<QString, SatirYazici> m{
        {QStringLiteral("MAL HIZMET KODU"), [](Satir& s, const HucreDegeri& h) { s.mal_hizmet_kodu = _hucre_metni(h); }},
        {QStringLiteral("MAL HIZMET ADI"), [](Satir& s, const HucreDegeri& h) { s.mal_hizmet_adi = _hucre_metni(h); }},
        {QStringLiteral("ACIKLAMA"), [](Satir& s, const HucreDegeri& h) { s.aciklama = _hucre_metni(h); }},
        {QStringLiteral("KREDILI TUTAR"), [](Satir& s, const HucreDegeri& h) { s.kredili = _hucre_tutari(h); }},
        {QStringLiteral("MIKTAR"), [](Satir& s, const HucreDegeri& h) { s.miktar = _hucre_sayisi(h).value_or(0); }},
        {QStringLiteral("BIRIM FIYAT"), [](Satir& s, const HucreDegeri& h) { s.birim_fiyat = _hucre_sayisi(h).value_or(0); }},
        {QStringLiteral("TUTAR"), [](Satir& s, const HucreDegeri& h) { s.tutar = _hucre_tutari(h); }},
        {QStringLiteral("TEVKIF"), [](Satir& s, const HucreDegeri& h) { s.tevkifat = tevkifat_normal(_hucre_metni(h)); }},
        {QStringLiteral("KDV ORAN"), [](Satir& s, const HucreDegeri& h) { s.oran = _hucre_orani(h); }},
        {QStringLiteral("KDV TUTAR"), [](Satir& s, const HucreDegeri& h) { s.kdv = _hucre_tutari(h); }},
        {QStringLiteral("TOPLAM TUTAR"), [](Satir& s, const HucreDegeri& h) { s.toplam = _hucre_tutari(h); }},
    };
    return m;
}

// Walks the rows once as a small state machine: a row starting with EVRAK TARIHI opens a voucher,
// rows with a ":" cell fill its fields, a heading row binds columns to line labels, and other rows
// become lines of the last voucher opened. The direction is checked only after all rows are read.
void _dokum_oku(const QList<OkunanSatir>& satirlar, const QString& islem, OkumaSonucu& S) {
    const auto& basliklar = _dokum_basliklari();
    const auto& etiketler = _dokum_satir_etiketleri();
    // Bindings carry over from one voucher to the next; a heading row changes only the columns it
    // names.
    QMap<int, QString> bagli;  // column → line label
    bool fis_var = false;
    for (const OkunanSatir& r : satirlar) {
        if (r.isEmpty()) continue;
        const QString ilk = _katli_hucre(r.first().second);
        // The row reads label, ":", value, so the value is the third filled cell. With fewer than
        // three cells there is no value and the row goes on to the tests below.
        if ((ilk == u"UNVAN" || ilk == u"DONEM") && r.size() >= 3) {
            (ilk == u"UNVAN" ? S.unvan : S.donem) = _hucre_metni(r[2].second);
            continue;
        }
        // There is no continue here on purpose of flow: the same row also holds the date after a
        // colon, and the field step further down stores it in the voucher just added.
        if (ilk == u"EVRAK TARIHI") {
            Fis f;
            f.islem = islem;
            f.kaynak = QStringLiteral("fis_dokumu");
            S.fisler << f;
            fis_var = true;
        }
        // Rows before the first voucher are dropped. The later calls to S.fisler.last() rely on
        // this, as last() on an empty list is not allowed.
        if (!fis_var) continue;
        QStringList katlar;
        // Runs parallel to r: katlar[i] is the folded text of r[i], empty for a number.
        for (const auto& h : r) katlar << _katli_hucre(h.second);
        const bool etiket_var = std::any_of(katlar.cbegin(), katlar.cend(), [&](const QString& k) { return etiketler.contains(k); });
        // One known label is not enough for a heading row, because ACIKLAMA is also a voucher
        // field: a row "ACIKLAMA", ":", "text" would pass. Requiring TUTAR or MAL HIZMET KODU
        // keeps such rows for the field step.
        if (etiket_var && (katlar.contains(QStringLiteral("TUTAR")) || katlar.contains(QStringLiteral("MAL HIZMET KODU")))) {
            // Binds by sheet column, not by position in the row: blank cells are dropped, so the
            // same column can have a different position in each row.
            for (qsizetype i = 0; i < r.size(); ++i)
                if (etiketler.contains(katlar[i])) bagli[r[i].first] = katlar[i];
            continue;
        }
        // A totals row ("TOPLAM", "TOPLAM : …", "Genel Toplam", "Ara Toplam:") sums the lines above.
        if (std::any_of(r.cbegin(), r.cend(), [](const auto& h) {
                if (!h.second.metin_mi()) return false;
                const QString k = katli(h.second.metin());
                return k.startsWith(QStringLiteral("TOPLAM :")) || fatura_excel::_toplam_etiketi_mi(h.second.metin());
            }))
            continue;
        // A cell holding nothing but a colon marks a row of voucher fields.
        const bool iki_nokta = std::any_of(r.cbegin(), r.cend(), [](const auto& h) { return _hucre_metni(h.second) == u":"; });
        if (iki_nokta) {
            Fis& f = S.fisler.last();
            // One row may hold several "label, colon, value" groups, so each position is tried as
            // the start of a group.
            for (qsizetype i = 0; i + 1 < r.size(); ++i) {
                const auto it = basliklar.find(katlar[i]);
                if (it == basliklar.end() || _hucre_metni(r[i + 1].second) != u":") continue;
                // An empty value leaves no cell behind, so the cell after the colon may already be
                // the next label. In "KODU", ":", "KATEGORI", ":", "X" the first group finds the
                // label KATEGORI where its value would be and gives an empty code; the second
                // group then stores "X" as the category.
                const bool var = i + 2 < r.size() && !basliklar.contains(katlar[i + 2]);
                f.*(it.value()) = var ? _hucre_metni(r[i + 2].second) : QString();
            }
            continue;
        }
        // Until a heading row has bound some columns, nothing tells what the cells of a line mean.
        if (bagli.isEmpty()) continue;
        Satir s;
        bool tutar_var = false;
        for (const auto& [sutun, deger] : r) {
            const auto it = bagli.find(sutun);
            if (it == bagli.end()) continue;
            etiketler[it.value()](s, deger);
            // A row counts as a line only if it has a filled cell under TUTAR or TOPLAM TUTAR. A
            // written 0 is enough; a row with only a description is not.
            if (it.value() == u"TUTAR" || it.value() == u"TOPLAM TUTAR") tutar_var = true;
        }
        if (tutar_var) S.fisler.last().satirlar << s;
    }
    for (Fis& f : S.fisler) _tamamla(f);
    // Guesses the direction from the document types, to check the one asked for or to stand in for
    // it.
    const QString tahmin = islem_tahmin(_belge_turleri(S.fisler));
    // Refuses the file only when both directions are known and differ; when the guess is empty,
    // the direction asked for stands.
    if (!islem.isEmpty() && !tahmin.isEmpty() && tahmin != islem) {
        QSet<QString> turler;
        for (const Fis& f : S.fisler)
            if (!f.belge_turu.isEmpty()) turler << f.belge_turu;
        QStringList l(turler.cbegin(), turler.cend());
        // A QSet has no fixed order, so sorting makes the message name the same types on each run.
        // At most three are shown.
        std::sort(l.begin(), l.end());
        throw MotorHatasi(QStringLiteral("Bu Fiş Dökümü %1 olarak istendi ama içindeki belgeler %2 fişi (%3) — rapor yanlış "
                                         "türle alınmış, öğrenilmedi.")
                              .arg(_buyuk(islem), _buyuk(tahmin), l.mid(0, 3).join(QStringLiteral(", "))));
    }
    // With no direction asked for, the guess is written to all vouchers. A file without vouchers
    // does not fail here; dosya_oku reports it as having nothing to learn.
    if (islem.isEmpty()) {
        if (tahmin.isEmpty() && !S.fisler.isEmpty())
            throw MotorHatasi(QStringLiteral("Bu Fiş Dökümü'nün GELİR mi GİDER mi olduğu belge türlerinden anlaşılamadı — "
                                             "dosyayı seçerken türünü belirtin."));
        for (Fis& f : S.fisler) f.islem = tahmin;
    }
}

// ---- Quick-voucher export -----------------------------------------------------------------

// A column of the export: a voucher field or a line field, filled from the cell.
struct HizliSutun {
    // Each table entry sets one of the two functions and leaves the other empty; an empty
    // std::function tests false, which is how _hizli_oku knows where the cell goes.
    std::function<void(Fis&, const HucreDegeri&)> fis;
    std::function<void(Satir&, const HucreDegeri&)> satir;
};

// Headings are in folded form and must match the whole cell, punctuation included, as in "B.FIYAT"
// or "BELGE TURU(DB)".
const QMap<QString, HizliSutun>& _hizli_sutunlar() {
    // Builds a setter for a plain text field. The member pointer is captured by value, so the
    // setter stays valid in the static map after this function returns.
    const auto metin = [](FisAlani a) {
        return HizliSutun{[a](Fis& f, const HucreDegeri& h) { f.*a = _hucre_metni(h); }, {}};
    };
    static const QMap<QString, HizliSutun> m{
        {QStringLiteral("ISLEM"), metin(&Fis::islem)},
        {QStringLiteral("KATEGORI"), metin(&Fis::kategori)},
        {QStringLiteral("BELGE TURU"), metin(&Fis::belge_turu)},
        {QStringLiteral("EVRAK TARIHI"), metin(&Fis::tarih)},
        {QStringLiteral("SERI NO"), metin(&Fis::seri_no)},
        {QStringLiteral("EVRAK NO"), metin(&Fis::evrak_no)},
        {QStringLiteral("TCKN/VKN"), metin(&Fis::vkn)},
        {QStringLiteral("SOYADI UNVAN"), metin(&Fis::soyad)},
        {QStringLiteral("ADI DEVAMI"), metin(&Fis::ad)},
        {QStringLiteral("CARI HESAP"), metin(&Fis::cari_kod)},
        {QStringLiteral("KDV ISTISNASI"), metin(&Fis::kdv_istisna)},
        {QStringLiteral("KOD"), metin(&Fis::kod_ham)},
        {QStringLiteral("BELGE TURU(DB)"), metin(&Fis::belge_turu_db)},
        {QStringLiteral("ALIS/SATIS TURU"), metin(&Fis::alis_satis_turu)},
        {QStringLiteral("KAYIT ALT TURU"), metin(&Fis::kayit_alt_turu)},
        {QStringLiteral("FAALIYET KODU"),
         HizliSutun{[](Fis& f, const HucreDegeri& h) { f.faaliyet_kodu = faaliyet_ayir(_hucre_metni(h)); }, {}}},
        {QStringLiteral("ODEME TURU"), metin(&Fis::odeme_turu)},
        {QStringLiteral("MAL VE HIZMET KODU"),
         HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.mal_hizmet_kodu = _hucre_metni(h); }}},
        {QStringLiteral("ACIKLAMA"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.aciklama = _hucre_metni(h); }}},
        {QStringLiteral("MIKTAR"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.miktar = _hucre_sayisi(h).value_or(0); }}},
        {QStringLiteral("B.FIYAT"),
         HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.birim_fiyat = _hucre_sayisi(h).value_or(0); }}},
        {QStringLiteral("TUTAR"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.tutar = _hucre_tutari(h); }}},
        {QStringLiteral("TEVKIFAT"),
         HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.tevkifat = tevkifat_normal(_hucre_metni(h)); }}},
        {QStringLiteral("KDV ORANI"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.oran = _hucre_orani(h); }}},
        {QStringLiteral("KDV TUTARI"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.kdv = _hucre_tutari(h); }}},
        {QStringLiteral("TOPLAM TUTAR"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.toplam = _hucre_tutari(h); }}},
        {QStringLiteral("KREDILI TUTAR"), HizliSutun{{}, [](Satir& s, const HucreDegeri& h) { s.kredili = _hucre_tutari(h); }}},
    };
    return m;
}

// Each row of the export is one line with its voucher's fields beside it. A row is read into a
// fresh Fis and Satir, and rows with the same identity are then gathered into one voucher.
void _hizli_oku(const QList<OkunanSatir>& satirlar, OkumaSonucu& S) {
    const auto& sutunlar = _hizli_sutunlar();
    qsizetype bas = -1;
    // Stops at the first row holding both headings; the rows above it are not read as data.
    for (qsizetype i = 0; i < satirlar.size() && bas < 0; ++i) {
        QSet<QString> k;
        for (const auto& h : satirlar[i]) k << _katli_hucre(h.second);
        if (k.contains(QStringLiteral("ISLEM")) && k.contains(QStringLiteral("KAYIT ALT TURU"))) bas = i;
    }
    if (bas < 0) throw MotorHatasi(QStringLiteral("Gelir Gider dökümünün başlık satırı bulunamadı."));
    QMap<int, QString> bagli;
    for (const auto& [sutun, deger] : satirlar[bas]) {
        const QString k = _katli_hucre(deger);
        // Columns with an unknown heading are never bound, so their cells are skipped below.
        if (!sutunlar.contains(k)) continue;
        for (auto it = bagli.begin(); it != bagli.end();)  // the last column wins
            it = it.value() == k ? bagli.erase(it) : std::next(it);
        bagli[sutun] = k;
    }
    QMap<QString, qsizetype> gruplar;  // voucher identity → index in S.fisler
    for (qsizetype i = bas + 1; i < satirlar.size(); ++i) {
        Fis f;
        Satir s;
        for (const auto& [sutun, deger] : satirlar[i]) {
            const auto it = bagli.find(sutun);
            if (it == bagli.end()) continue;
            // bagli holds only keys that were found in sutunlar, so this lookup always finds an
            // entry.
            const HizliSutun& y = sutunlar[it.value()];
            if (y.fis) y.fis(f, deger);
            if (y.satir) y.satir(s, deger);
        }
        const QString tur = katli(f.islem);
        // Rows without a recognised direction, such as blank ones, are not voucher lines.
        if (tur != u"GELIR" && tur != u"GIDER") continue;
        // Replaces the file's spelling by the constant before the identity is built, so a
        // difference in letter case does not split one voucher in two.
        f.islem = tur == u"GELIR" ? GELIR : GIDER;
        QStringList ad;
        // Title first, continuation second, with empty parts left out so that no stray space
        // appears. The two source fields are then cleared and only unvan carries the name.
        for (const QString& p : {f.soyad, f.ad})
            if (!p.isEmpty()) ad << p;
        f.unvan = ad.join(u' ');
        f.soyad.clear();
        f.ad.clear();
        f.kaynak = QStringLiteral("hizli_fis");
        // The 0x1f separator keeps neighbouring fields apart: document "1" with series "23" must
        // not equal document "12" with series "3". The date is compared as written in the file,
        // because _tamamla runs only after the grouping.
        const QString anahtar = QStringList{f.islem, f.tarih, f.evrak_no, f.seri_no, katli(f.unvan)}.join(QChar(0x1f));
        // A later row of a known voucher adds just its line; the voucher fields stay those of its
        // first row. The rows need not be next to each other.
        if (const auto g = gruplar.constFind(anahtar); g != gruplar.constEnd()) {
            S.fisler[g.value()].satirlar << s;
            continue;
        }
        f.satirlar << s;
        // The size before the append is the index the voucher is about to get, so this must come
        // before the append.
        gruplar.insert(anahtar, S.fisler.size());
        S.fisler << f;
    }
    for (Fis& f : S.fisler) _tamamla(f);
}

// ---- A4 income/expense list ---------------------------------------------------------------

void _liste_oku(const QList<OkunanSatir>& satirlar, OkumaSonucu& S) {
    // Folded amount headings and the class each one gives. Purchased and sold goods share the
    // class "emtia"; the section stored with the row tells them apart. This reader fills
    // S.siniflar and adds no vouchers.
    static const QList<QPair<QString, QString>> SINIF_SUTUNLARI{
        {QStringLiteral("GIDER"), QStringLiteral("gider")},
        {QStringLiteral("ALINAN EMTIA"), QStringLiteral("emtia")},
        {QStringLiteral("GELIR"), QStringLiteral("gelir")},
        {QStringLiteral("SATILAN EMTIA"), QStringLiteral("emtia")},
    };
    QString bolum;
    QMap<QString, int> basliklar;  // folded header → column
    for (const OkunanSatir& r : satirlar) {
        if (r.isEmpty()) continue;
        const QString ilk = _katli_hucre(r.first().second);
        if (ilk == u"ISYERININ UNVANI" && r.size() >= 3) {
            S.unvan = _hucre_metni(r[2].second);
            continue;
        }
        // A section title stands alone in its row. The column map is cleared with it, so rows of
        // the new section are ignored until its own heading row arrives.
        if (r.size() == 1 && (ilk == u"GIDERLER" || ilk == u"GELIRLER")) {
            bolum = ilk == u"GIDERLER" ? GIDER : GELIR;
            basliklar.clear();
            continue;
        }
        if (ilk == u"EVRAK NO") {
            for (const auto& [sutun, deger] : r) basliklar[katli(_hucre_metni(deger))] = sutun;
            continue;
        }
        // Data counts only inside a section whose headings are known, and total rows are left out
        // so that sums are not read as entries.
        if (bolum.isEmpty() || basliklar.isEmpty() || ilk.startsWith(QStringLiteral("TOPLAM"))) continue;
        QMap<int, HucreDegeri> hucre;
        for (const auto& [sutun, deger] : r) hucre[sutun] = deger;
        // Looks a cell up by heading. A missing heading and a blank cell both give an empty value,
        // so the callers need no separate test.
        const auto deger = [&](const QString& baslik) {
            const auto b = basliklar.constFind(baslik);
            return b == basliklar.constEnd() ? HucreDegeri() : hucre.value(b.value());
        };
        const QString tarih = fatura_excel::tarih_coz(deger(QStringLiteral("TARIH")));
        // A row without a readable date is not an entry of the list.
        if (tarih.isEmpty()) continue;
        // One row can give several results, one per amount column that is not zero: 100 under
        // GIDER and 250.50 under ALINAN EMTIA yield a "gider" row and an "emtia" row with the same
        // date and document number.
        for (const auto& [baslik, sinif] : SINIF_SUTUNLARI) {
            if (!basliklar.contains(baslik)) continue;
            const double t = _hucre_tutari(deger(baslik));
            if (t == 0) continue;
            S.siniflar << SinifSatiri{bolum, tarih, _hucre_metni(deger(QStringLiteral("EVRAK NO"))), sinif, t};
        }
    }
}

// ---- Robot's detail file ------------------------------------------------------------------

QString _j_metni(const Json& j) {
    if (j.is_string()) return QString::fromStdString(j.get<std::string>()).trimmed();
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number()) {
        const double d = j.get<double>();
        if (std::floor(d) == d && std::abs(d) < 1e15) return QString::number(qint64(d));
        return fis_ortak::g_metni(d);
    }
    return {};
}
// A missing key and a parent that is not an object both give an empty string, so the callers can
// ask for optional fields directly.
QString _j(const Json& o, const char* a) { return o.is_object() && o.contains(a) ? _j_metni(o.at(a)) : QString(); }

// A selection value "code=name", or a bare value standing for both.
QPair<QString, QString> _secim(const QString& v) {
    // Only the first "=" splits: "3=A=B" gives the code "3" and the name "A=B".
    const qsizetype es = v.indexOf(u'=');
    if (es < 0) return {v.trimmed(), v.trimmed()};
    return {v.left(es).trimmed(), v.mid(es + 1).trimmed()};
}
QString _secim_kodu(const Json& o, const char* a) { return _secim(_j(o, a)).first; }
QString _secim_adi(const Json& o, const char* a) { return _secim(_j(o, a)).second; }

// For text, the part after "=" is the number, so "1=18" is read as 18; text without "=" is read
// whole. Other JSON types give no value, which the callers turn into 0.
std::optional<double> _j_sayi(const Json& o, const char* a) {
    if (!o.is_object() || !o.contains(a)) return std::nullopt;
    const Json& v = o.at(a);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return fatura_excel::sayi_coz(HucreDegeri::metin(_secim(_j_metni(v)).second), fatura_excel::AYRAC_TR);
    return std::nullopt;
}

// Follows direction, then field, then code through the name tables. An empty result means the name
// is not known, and the callers then choose their own substitute.
QString _ad_bul(const Json& adlar, const QString& tur, const char* alan, const QString& kod) {
    const Json& t = fis_ortak::json_al(fis_ortak::json_al(adlar, tur.toUtf8().constData()), alan);
    return _j(t, kod.toUtf8().constData());
}

// Reads the robot's JSON straight into vouchers. It does not call _tamamla, so the date, title,
// code and withholding are completed here, by rules of its own.
void _detay_oku(const QString& yol, OkumaSonucu& S) {
    QFile f(yol);
    Json kok;
    if (!f.open(QIODevice::ReadOnly))
        throw MotorHatasi(QStringLiteral("Velon detay dosyası okunamadı: %1").arg(f.errorString()));
    try {
        // parse() throws on broken JSON; the catch turns that into the module's own error type so
        // the caller meets one kind of failure.
        kok = Json::parse(f.readAll().toStdString());
    } catch (const std::exception& e) {
        throw MotorHatasi(QStringLiteral("Velon detay dosyası okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // A root of another type is treated as an empty object, so the function ends in the error for
    // a file without vouchers.
    if (!kok.is_object()) kok = Json::object();
    S.faaliyet_kodu = _j(kok, "faaliyet_kodu");
    // Must be set before the loop, because _ad_bul takes its names from S.adlar.
    if (kok.contains("adlar") && kok["adlar"].is_object()) S.adlar = kok["adlar"];
    S.donem = _j(kok, "yil");
    int okunamayan = 0;
    // Stands in for a missing list. It has to be a named object, since girdiler and satirlar are
    // references that may bind to it.
    const Json bos = Json::array();
    const Json& girdiler = kok.contains("fisler") && kok["fisler"].is_array() ? kok["fisler"] : bos;
    for (const Json& e : girdiler) {
        // Entries marked with "hata" or lacking a header object are counted and skipped; one bad
        // voucher does not stop the rest.
        if (!e.is_object() || e.contains("hata") || !e.contains("baslik") || !e["baslik"].is_object()) {
            ++okunamayan;
            continue;
        }
        const Json& b = e["baslik"];
        Fis v;
        const QString tur = _j(e, "tur");
        // Only "0" means income; any other value, a missing one included, is read as expense.
        v.islem = tur == u"0" ? GELIR : GIDER;
        // Reduces the direction to the two keys used for the name tables, so an unexpected value
        // still looks under "1".
        const QString tur_kodu = tur == u"0" ? QStringLiteral("0") : QStringLiteral("1");
        v.kaynak = QStringLiteral("velon_detay");
        v.velon_fid = _j(e, "fid");
        v.tarih = fatura_excel::tarih_coz(HucreDegeri::metin(_j(b, "EVRAK_TARIH")));
        v.evrak_no = _j(b, "EVRAK_NO");
        v.seri_no = _j(b, "SERI_NO");
        v.vkn = _j(b, "TCKN");
        v.soyad = _j(b, "SOYAD");
        v.ad = _j(b, "AD");
        v.adres = _j(b, "ADRES");
        v.vergi_dairesi_kod = _j(b, "VERGI_DAIRESI_KOD");
        v.aciklama = _j(b, "FISACIKLAMA");
        // The description serves as title, with inner runs of spaces collapsed; surname and name
        // are used only when it is empty.
        v.unvan = v.aciklama.simplified();
        if (v.unvan.isEmpty()) v.unvan = QStringList{v.soyad, v.ad}.join(u' ').trimmed();
        v.kategori = _secim_adi(b, "KATEGORI");
        v.belge_turu = _secim_adi(b, "BELGE_TURU");
        v.belge_turu_db_kod = _secim_kodu(b, "BEYAN_BELGE_TURU");
        v.belge_turu_db = _ad_bul(S.adlar, tur_kodu, "BEYAN_BELGE_TURU", v.belge_turu_db_kod);
        // Without a known name the code itself is shown, so the field is empty only when the
        // voucher has no code. The purchase/sale type below follows the same rule.
        if (v.belge_turu_db.isEmpty()) v.belge_turu_db = v.belge_turu_db_kod;
        v.alis_satis_turu_kod = _secim_kodu(b, "ALIS_SATIS_TURU");
        v.alis_satis_turu = _ad_bul(S.adlar, tur_kodu, "ALIS_SATIS_TURU", v.alis_satis_turu_kod);
        if (v.alis_satis_turu.isEmpty()) v.alis_satis_turu = v.alis_satis_turu_kod;
        // The table type: the voucher's own fields, else a line field that names one.
        QString tablo_kod, tablo_ad;
        // The first of these keys that is not empty wins, even with the code "0"; in that case the
        // lines are not searched.
        for (const char* a : {"TABLO_TURU", "KDV_TABLO_TURU", "tablo"}) {
            if (const QString m = _j(b, a); !m.isEmpty()) {
                std::tie(tablo_kod, tablo_ad) = _secim(m);
                break;
            }
        }
        const Json& satirlar = e.contains("satirlar") && e["satirlar"].is_array() ? e["satirlar"] : bos;
        if (tablo_kod.isEmpty())
            for (const Json& s : satirlar) {
                if (!s.is_object()) continue;
                // Looks at the keys of a line for one containing TABLO, in any letter case. Empty
                // and "0" values are passed over, so the search goes on to the next key or line.
                for (auto it = s.begin(); it != s.end() && tablo_kod.isEmpty(); ++it) {
                    if (!QString::fromStdString(it.key()).toUpper().contains(QStringLiteral("TABLO"))) continue;
                    const auto [kod, ad] = _secim(_j_metni(it.value()));
                    if (!kod.isEmpty() && kod != u"0") std::tie(tablo_kod, tablo_ad) = std::pair{kod, ad};
                }
                if (!tablo_kod.isEmpty()) break;
            }
        v.tablo_turu = tablo_ad;
        // The table counts as an exemption only with a code other than "0": "0=X" sets tablo_turu
        // to "X" and leaves kdv_istisna empty, while "5=Y" sets both to "Y".
        v.kdv_istisna = !tablo_kod.isEmpty() && tablo_kod != u"0" ? tablo_ad : QString();
        v.kod_ham = _j(b, "KOD_NO");
        // The withholding part of the code is kept aside as a last resort for when no line names
        // one.
        const auto [kod, kod_tevkifat] = kod_ayir(v.kod_ham);
        v.kod = kod;
        v.faaliyet_kodu = S.faaliyet_kodu;
        for (const Json& s : satirlar) {
            if (!s.is_object()) continue;
            Satir l;
            l.mal_hizmet_kodu = _j(s, "MAL_HIZMET_KODU");
            l.aciklama = _j(s, "ACIKLAMA");
            l.miktar = _j_sayi(s, "MIKTAR").value_or(0);
            l.birim_fiyat = _j_sayi(s, "BIRIM_FIYAT").value_or(0);
            l.tutar = altyapi::yuvarla2(_j_sayi(s, "TUTAR_KDVSIZ").value_or(0));
            l.tevkifat = tevkifat_normal(_secim_adi(s, "TEVKIFAT"));
            const QString oran = _j(s, "KDV_ORAN");
            // The rate is tried first from the part after "=", then from the whole text. If
            // neither can be read, the rate stays empty instead of becoming 0.
            l.oran = oran_coz(Json(_secim(oran).second.toStdString()));
            if (!l.oran && !oran.isEmpty()) l.oran = oran_coz(Json(oran.toStdString()));
            l.kdv = altyapi::yuvarla2(_j_sayi(s, "TUTAR_KDV").value_or(0));
            l.toplam = altyapi::yuvarla2(_j_sayi(s, "TUTAR_KDVLI").value_or(0));
            l.kredili = altyapi::yuvarla2(_j_sayi(s, "KREDILI_TUTAR").value_or(0));
            l.kayit_alt_turu = _secim_kodu(s, "KAYIT_ALT_TURU");
            l.kayit_alt_turu_adi = _ad_bul(S.adlar, tur_kodu, "KAYIT_ALT_TURU", l.kayit_alt_turu);
            // The line's own name is used only when the value really has one after "=". For a bare
            // code _secim_adi would return the code, and it would pass for a name.
            if (l.kayit_alt_turu_adi.isEmpty() && _j(s, "KAYIT_ALT_TURU").contains(u'='))
                l.kayit_alt_turu_adi = _secim_adi(s, "KAYIT_ALT_TURU");
            l.donemsellik = _secim_kodu(s, "DONEMSELLIK_ILKESI");
            v.satirlar << l;
        }
        // The voucher takes code and name together from the first line that has a code, so the two
        // always belong to the same line.
        for (const Satir& l : v.satirlar)
            if (!l.kayit_alt_turu.isEmpty()) {
                v.kayit_alt_turu = l.kayit_alt_turu;
                v.kayit_alt_turu_adi = l.kayit_alt_turu_adi;
                break;
            }
        // Lines come before the code's own withholding here, the reverse of the order in _tamamla.
        for (const Satir& l : v.satirlar)
            if (!l.tevkifat.isEmpty()) {
                v.tevkifat = l.tevkifat;
                break;
            }
        if (v.tevkifat.isEmpty()) v.tevkifat = tevkifat_normal(kod_tevkifat);
        S.fisler << v;
    }
    // Some unreadable entries only cause a warning; if no voucher at all was read, the next step
    // fails the whole file.
    if (okunamayan) S.uyarilar << QStringLiteral("%1 fişin detayı okunamadı").arg(okunamayan);
    if (S.fisler.isEmpty()) throw MotorHatasi(QStringLiteral("Velon'dan fiş detayı gelmedi (dosya boş)."));
}

} // namespace

// Picks the reader and fills a single result. The direction passed in matters for the voucher dump
// alone; the other listings carry their own.
OkumaSonucu dosya_oku(const QString& yol, const QString& islem) {
    OkumaSonucu S;
    S.yol = yol;
    const QString ad = QFileInfo(yol).fileName();
    // The detail file is known by its extension, in any letter case, and never reaches the
    // workbook code.
    if (yol.toLower().endsWith(QLatin1String(".json"))) {
        S.bicim = QStringLiteral("velon_detay");
        _detay_oku(yol, S);
        return S;
    }
    const altyapi::BaslikliSayfa sayfa = _kitap_sayfasi(yol);
    // No sheet means the workbook opened but none of its sheets names a listing, so the message
    // tells the user which reports are expected.
    if (!sayfa.sayfa)
        throw MotorHatasi(QStringLiteral("Dosya tanınmadı: %1\nVelon'dan şu raporlardan biri beklenir: Raporlar › Genel Raporlar "
                                         "› FİŞ DÖKÜMÜ (Excel) · GELİR/GİDER LİSTESİ · ya da Gelir Gider dökümü (Hızlı Fiş "
                                         "biçimi).\n(%2)")
                              .arg(ad, sayfa.aranan_sayfalar()));
    const QList<OkunanSatir> satirlar = _okunan_satirlar(*sayfa.sayfa);
    // _bicim looks at the same first 12 rows as the probe did, so it cannot come back empty here,
    // and the last branch below stands for "hizli_fis".
    S.bicim = _bicim(satirlar);
    if (S.bicim == u"fis_dokumu") _dokum_oku(satirlar, islem, S);
    else if (S.bicim == u"gelir_gider_listesi") _liste_oku(satirlar, S);
    else _hizli_oku(satirlar, S);
    if (!sayfa.bilgi().isEmpty()) S.uyarilar << sayfa.bilgi();
    // The A4 list fills only siniflar and the other two only fisler, so the file is refused only
    // when both are empty.
    if (S.fisler.isEmpty() && S.siniflar.isEmpty())
        throw MotorHatasi(QStringLiteral("Dosyada öğrenilecek fiş bulunamadı: %1").arg(ad));
    return S;
}

} // namespace cekirdek::isletme_ogren
