// The invoice centre's ledger texts and filters (see sekme_fatura_metin.h).
#include "Arayuz/fatura/sekme_fatura_metin.h"

#include "Altyapi/para.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Fis_Ortak/cerceve.h"

#include <QRegularExpression>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
using bicim::para;

namespace {

// Shorthand for reading a field of a record as text. The row, rule and tooltip builders below use
// it for their JSON fields.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
double sayi(const Json& j, const char* anahtar) { return fa::_merkez_sayi(fis_ortak::json_al(j, anahtar)); }

// Starts with two line breaks so that it can be glued to the end of a tooltip. Columns that have
// no other tooltip text drop those breaks with T.mid(2).
const QString T = QStringLiteral("\n\nÇift tık: muhasebe kaydı — hesabı oradan seçin.");

QString yok_ise(const QString& kod) { return kod.isEmpty() ? QStringLiteral("— yok") : kod; }
// Order of the arguments is order of preference: a cell tooltip passes the source first, then the
// note, then a fixed word, so the fixed word shows up when the other two are empty.
QString ilk_dolu(std::initializer_list<QString> l) {
    for (const QString& s : l)
        if (!s.isEmpty()) return s;
    return {};
}

// Returns an empty string for an unknown code and leaves the fallback to the caller: the cell
// tooltip then writes "Diğer vergi", while kalan_tur_adi shows the code itself.
QString kalan_adi(const QString& tur) {
    for (const auto& [kod, ad] : fa::KALAN_SECENEKLERI())
        if (kod == tur) return ad;
    return {};
}

} // namespace

// The position in this list is the column number: baslik_metni and the tooltips index it directly
// with a column. A column added or moved here must move in the column constants and in the text
// list of _merkez_satir_bilgisi too.
const QList<QPair<QString, int>>& _MERKEZ_SUTUNLAR() {
    static const QList<QPair<QString, int>> l{
        {QString(), 32},                        {QStringLiteral("KAYNAK"), 96},     {QStringLiteral("TÜR"), 90},
        {QStringLiteral("BELGE NO"), 168},      {QStringLiteral("TARİH"), 100},     {QStringLiteral("VKN / TCKN"), 116},
        {QStringLiteral("CARİ (ÜNVAN)"), 220},  {QStringLiteral("MATRAH"), 104},    {QStringLiteral("KDV"), 92},
        {QStringLiteral("DİĞER VERGİ"), 112},   {QStringLiteral("TOPLAM"), 104},    {QStringLiteral("MUHASEBE"), 190},
        {QStringLiteral("KAYIT"), 56},          {QStringLiteral("ÇIKAR"), 64},
    };
    return l;
}

// The selection, KAYIT and ÇIKAR columns have no code here, so a lookup with value() gives an
// empty string for them.
const QHash<int, QString>& _SUTUN_KODU() {
    static const QHash<int, QString> h{
        {_S_KAYNAK, "kaynak"}, {_S_TUR, "tur"},       {_S_BELGE, "belge"},   {_S_TARIH, "tarih"},
        {_S_VKN, "vkn"},       {_S_CARI, "cari"},     {_S_MATRAH, "matrah"}, {_S_KDV, "kdv"},
        {_S_DIGER, "diger"},   {_S_TOPLAM, "toplam"}, {_S_MUHASEBE, "muhasebe"},
    };
    return h;
}

// These two columns hold buttons rather than values, so baslik_metni gives their headers no filter
// arrow.
const QSet<int>& _SUZGECSIZ() {
    static const QSet<int> s{_S_KAYIT, _S_CIKAR};
    return s;
}

// These columns are filtered by the colour of their account state, not by amount. The row builder,
// the header tooltip and the menu order all ask this list, so a column added here changes its
// behaviour in all three.
const QList<int>& _SAYI_SUTUNLARI() {
    static const QList<int> l{_S_MATRAH, _S_KDV, _S_DIGER, _S_TOPLAM};
    return l;
}

// The keys are the leg names used in coz.durumlar. SatirBilgisi::durum reads the table backwards,
// from column to leg, so each column may stand here only once.
const QHash<QString, int>& _BACAK_SUTUNU() {
    static const QHash<QString, int> h{{"matrah", _S_MATRAH}, {"kdv", _S_KDV}, {"diger", _S_DIGER}, {"toplam", _S_TOPLAM}};
    return h;
}

// Turns a leg state into the label that the header filter stores and compares. The state without
// an account leg maps to RENKSIZ, the same label the row builder uses for a state it doesn't find.
const QHash<QString, QString>& _RENK_DEGERLERI() {
    static const QHash<QString, QString> h{
        {fa::BACAK_TAM, QStringLiteral("Yeşil — hesabı tanımlı")},
        {fa::BACAK_EKSIK, QStringLiteral("Turuncu — hesabı eksik")},
        {fa::BACAK_YOK, RENKSIZ},
    };
    return h;
}

// The first of each pair is the code that cip_uyar tests, the second the caption, which
// _suzgec_ozeti also prints. The empty code means no chip filter.
const QList<QPair<QString, QString>>& _CIPLER() {
    static const QList<QPair<QString, QString>> l{
        {QString(), QStringLiteral("Tümü")},
        {QStringLiteral("hazir"), QStringLiteral("Fişe hazır")},
        {QStringLiteral("eksik"), QStringLiteral("Hesabı eksik")},
        {QStringLiteral("tevkifat"), QStringLiteral("Tevkifatlı")},
        {QStringLiteral("velon"), QStringLiteral("Velon'da kayıtlı")},
        {QStringLiteral("haric"), QStringLiteral("Listeden çıkarılanlar")},
    };
    return l;
}

// Any state other than "tamam" and "hata" gets the neutral grey, including a source that has not
// been queried yet.
QString _DURUM_RENGI(const QString& durum) {
    if (durum == QLatin1String("tamam")) return QStringLiteral("#1a7f37");
    if (durum == QLatin1String("hata")) return QStringLiteral("#cf222e");
    return QStringLiteral("#5c7080");
}

// Turns a leading year-month-day into day.month.year and keeps whatever follows: "2024-03-05
// 14:30" becomes "05.03.2024 14:30". Text that doesn't begin with such a date comes back
// unchanged.
QString _tr_zaman(const QString& m) {
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const auto e = iso.match(m);
    if (!e.hasMatch()) return m;
    // The rest of the text is appended after arg has run, so a percent sign in it can't be taken
    // for a place marker.
    return QStringLiteral("%1.%2.%3").arg(e.captured(3), e.captured(2), e.captured(1)) + m.mid(10);
}

// Both ends of the range are inclusive. With 15.03.2024 as today, "bu_ay" gives 01.03 to 15.03 and
// "bu_yil" gives 01.01 to 15.03. A code that isn't listed falls through to the previous month.
std::pair<QDate, QDate> _donem_araligi(const QString& kod, const QDate& bugun) {
    const QDate ay_basi(bugun.year(), bugun.month(), 1);
    if (kod == QLatin1String("bu_ay")) return {ay_basi, bugun};
    if (kod == QLatin1String("son_3_ay")) return cekirdek::entegrasyon::hizli_aralik(QStringLiteral("son_3_ay"), bugun);
    if (kod == QLatin1String("bu_yil")) return {QDate(bugun.year(), 1, 1), bugun};
    // The last day is found by stepping back one day from the first of this month, so month
    // lengths and leap years need no table: for a day in March 2024 the range is 01.02 to 29.02.
    const QDate onceki = ay_basi.addMonths(-1);
    return {onceki, ay_basi.addDays(-1)};
}

// Shortens a reason to its first statement so that it fits a cell: "Hesap yok. Kural yazın — sonra
// deneyin." loses the part from the dash, then the second sentence, and leaves "Hesap yok". The
// full reason stays in the tooltip.
QString _kisa_sebep(const QString& sebep) {
    QString s = sebep;
    if (const qsizetype i = s.indexOf(QStringLiteral(" — ")); i >= 0) s = s.left(i);
    if (const qsizetype i = s.indexOf(QStringLiteral(". ")); i >= 0) s = s.left(i);
    while (s.endsWith(u'.')) s.chop(1);
    // Trailing dots are gone by now, so the same reason written with or without a full stop gives
    // a single value in the header filter.
    return s;
}

QString _html(const QString& m) {
    QString s = m;
    // The ampersand has to be replaced first. Done later, it would also escape the ampersands of
    // the entities just written, and "<" would show as "&lt;" on the screen.
    s.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return s;
}

// Packs a date into one number that sorts by time: "2024-03-05" gives 2024 * 10000 + 3 * 100 + 5 =
// 20240305. A wrong length or a part that isn't a number gives 0. The separators and the ranges of
// month and day are not checked.
int _gun_damgasi(const QString& iso) {
    const QString t = iso.trimmed();
    if (t.size() != 10) return 0;
    bool y = false, a = false, g = false;
    const int yil = t.left(4).toInt(&y), ay = t.mid(5, 2).toInt(&a), gun = t.mid(8, 2).toInt(&g);
    if (!y || !a || !g) return 0;
    return yil * 10000 + ay * 100 + gun;
}

// Reads the digits right after the first '#': "kural #12 · Kargo" gives 12. Text without '#', or
// with no digit after it, gives 0, which ozet_gruplari uses as the number of groups that aren't
// rules.
int _kural_no(const QString& m) {
    const qsizetype i = m.indexOf(u'#');
    if (i < 0) return 0;
    qsizetype j = i + 1;
    while (j < m.size() && m[j].isDigit()) ++j;
    return m.mid(i + 1, j - i - 1).toInt();
}

// ---- Display record ----

QString SatirBilgisi::kimlik() const { return metin(s, "kimlik"); }
// The presence of the key marks the row as removed, whatever its value. The value is the text that
// _muhasebe_metni prints after "Listeden çıkarıldı".
bool SatirBilgisi::haric() const { return s.is_object() && s.contains("haric"); }
// A voucher number made of blanks counts as not booked.
bool SatirBilgisi::velon_kayitli() const { return !metin(s, "velon_fis_no").trimmed().isEmpty(); }
bool SatirBilgisi::iptal() const {
    // The type is checked before get, because get<bool> throws on a value of another type. A
    // missing flag, a number or a text therefore reads as not cancelled.
    const Json& i = fis_ortak::json_al(s, "iptal");
    return i.is_boolean() && i.get<bool>();
}
// Gives the currency when the invoice names one but no rate was read, and an empty string
// otherwise. An empty result thus means that the amounts can be shown and added as lira, which the
// row builder and toplamlar rely on.
QString SatirBilgisi::kursuz_doviz() const {
    const fa::DovizOkumasi d = fa::doviz_okumasi(fis_ortak::json_al(s, "alanlar"));
    return d.cins.isEmpty() || d.kur ? QString() : d.cins;
}
// Finds the leg that belongs to the column and returns its state. A column that isn't one of the
// four amounts, or a leg the resolution didn't fill, gives an empty string.
QString SatirBilgisi::durum(int sutun) const {
    for (auto it = _BACAK_SUTUNU().cbegin(); it != _BACAK_SUTUNU().cend(); ++it)
        if (it.value() == sutun) return coz.durumlar.value(it.key());
    return {};
}

// Returns the cell text, its colour and the value for the header filter. The third is kept apart
// from the first so that rows group: invoices booked under vouchers 17 and 18 have different texts
// but share the filter value "Velon'da kayıtlı".
std::tuple<QString, QString, QString> _muhasebe_metni(const Json& s, const QString& sebep) {
    // Removal is tested before booking and readiness, so a removed invoice is shown as removed
    // even if it also has a voucher number or an open reason.
    if (s.is_object() && s.contains("haric"))
        return {QStringLiteral("Listeden çıkarıldı · %1").arg(metin(s, "haric")), bicim::RENK_SOLUK,
                QStringLiteral("Listeden çıkarıldı")};
    // An invoice cancelled after Velon booked it must be reversed there: its sentence says so.
    if (const QString no = metin(s, "velon_fis_no").trimmed(); !no.isEmpty() && !(fa::iptal_satiri(s) && !sebep.isEmpty()))
        return {QStringLiteral("Velon'da kayıtlı · fiş %1").arg(no), bicim::RENK_SOLUK, QStringLiteral("Velon'da kayıtlı")};
    if (sebep.isEmpty()) return {QStringLiteral("✔ Fişe hazır"), bicim::RENK_OK, QStringLiteral("Fişe hazır")};
    // The short reason serves as both cell text and filter value, so rows with the same first
    // sentence can be picked together.
    const QString kisa = _kisa_sebep(sebep);
    return {QStringLiteral("! ") + kisa, bicim::RENK_UYARI, kisa};
}

// Builds everything a ledger row needs once: cell texts, filter values, rounded amounts and search
// text. The filters and totals below then work on this record without resolving the invoice again.
SatirBilgisi _merkez_satir_bilgisi(const Json& s, const fa::MerkezCozumu& coz, const QString& sebep, bool tev) {
    SatirBilgisi b;
    b.s = s;
    b.coz = coz;
    b.sebep = sebep;
    b.tev = tev;
    b.kdv = ff::kdv_toplami(s);
    // The remainder without VAT that is treated as base is added to the invoice's own base, so a
    // base of 1000 with a remainder of 50 shows 1050.
    b.matrah = altyapi::yuvarla2(sayi(s, "matrah") + coz.kalan_matrah);
    // A resolution that failed holds no remainder: the row's own other tax is shown then.
    const bool cozuldu = !coz.durumlar.isEmpty();
    b.diger = cozuldu ? coz.diger_tutar : sayi(s, "diger_vergi");
    const auto [mt, renk, mdeger] = _muhasebe_metni(s, sebep);
    b.m_renk = renk;
    // An invoice in a currency without a rate shows its figures in that currency, never as lira.
    const QString cins = b.kursuz_doviz();
    // The currency is added as a suffix, so the row's amounts carry it in the cells while the
    // numeric fields stay plain numbers.
    const auto tutar = [&cins](double x) { return cins.isEmpty() ? para(x) : para(x) + QLatin1Char(' ') + cins; };
    // The entries must follow the column order, since a column number is used as the index. The
    // empty ones hold the place of the selection, KAYIT and ÇIKAR columns.
    b.metinler = QStringList{QString(),
                             fa::kaynak_adi(s),
                             metin(s, "fatura_turu"),
                             metin(s, "fatura_no"),
                             metin(s, "tarih"),
                             metin(s, "vkn"),
                             metin(s, "unvan"),
                             tutar(b.matrah),
                             tutar(b.kdv),
                             tutar(b.diger),
                             tutar(sayi(s, "toplam")),
                             mt,
                             QString(),
                             QString()};
    // Starts as a copy of the cell texts, so text columns are filtered by what the user sees. The
    // amount columns and the accounting column are then overwritten with their colour label and
    // short value.
    b.suzgec = b.metinler;
    for (const int c : _SAYI_SUTUNLARI()) b.suzgec[c] = _RENK_DEGERLERI().value(b.durum(c), RENKSIZ);
    b.suzgec[_S_MUHASEBE] = mdeger;
    // The four searchable fields are joined with blanks and passed through the same key function
    // as the typed text. Both sides must keep using it, or arama_uyar would compare differently
    // prepared strings.
    b.arama = cekirdek::firma::arama_anahtari(
        QStringList{metin(s, "fatura_no"), metin(s, "vkn"), metin(s, "unvan"), metin(s, "fatura_turu")}.join(u' '));
    return b;
}

// Explains the account behind a cell. The resolution supplies the account, its name and its
// source, and the invoice itself is read for the title alone.
QString _merkez_hucre_ipucu(int sutun, const Json& s, const fa::MerkezCozumu& c, const QString& sebep) {
    switch (sutun) {
    case _S_MATRAH: {
        // The values go into one arg call, which fills its markers in a single pass. An account
        // name that contains something like "%1" is therefore not replaced again, as it could be
        // with chained calls.
        QString t = QStringLiteral("Matrah hesabı: %1 %2\nKaynak: %3")
                        .arg(yok_ise(c.matrah), c.matrah_ad,
                             ilk_dolu({c.matrah_kaynak, c.matrah_not, QStringLiteral("eşleşmedi")}));
        // Amounts below one kuruş are left out, so a rounding residue doesn't add a second account
        // to the tooltip.
        if (c.matrah0_tutar >= 0.01)
            t += QStringLiteral("\nBunun %1 TL'si AYRI ").arg(para(c.matrah0_tutar)) +
                 QStringLiteral("%0 matrah (KDV'siz — harç, istisna): ") +
                 QStringLiteral("%1 %2\nKaynak: %3")
                     .arg(yok_ise(c.matrah0), c.matrah0_ad,
                          ilk_dolu({c.matrah0_kaynak, c.matrah0_not, QStringLiteral("eşleşmedi")}));
        // The hint appears when part of the amount was put into the base for lack of a tax type,
        // since the user can still name that type in the accounting record.
        if (c.kalan_matrah >= 0.01)
            t += QStringLiteral("\nVergiyse (konaklama · ÖİV …) muhasebe kaydında 'KDV'siz kalan tutar' türünü seçin.");
        return t + T;
    }
    case _S_KDV: {
        QString t = QStringLiteral("KDV: %1").arg(c.kdv_ozet.isEmpty() ? QStringLiteral("—") : c.kdv_ozet);
        // An unknown VAT type is shown by its code, because value() gets the code as its fallback.
        if (!c.kdv_turu.isEmpty())
            t += QStringLiteral("\nTür: %1 (%2)").arg(fa::KDV_TUR_ADLARI().value(c.kdv_turu, c.kdv_turu), c.kdv_kaynak);
        return t + T;
    }
    case _S_DIGER: {
        // Without a remaining tax there is no account to name, so the text explains what happens
        // to a remainder instead.
        if (!c.kalan_vergi) return QStringLiteral("Diğer vergi yok — KDV'siz kalan tutar varsa %0 matrah sayılır.") + T;
        const QString ad = kalan_adi(c.diger_tur);
        QString t = QStringLiteral("%1 hesabı: %2 %3\nKaynak: %4")
                        .arg(ad.isEmpty() ? QStringLiteral("Diğer vergi") : ad, yok_ise(c.diger_hesap), c.diger_ad,
                             c.diger_kaynak.isEmpty() ? QStringLiteral("—") : c.diger_kaynak);
        if (!c.diger_not.isEmpty()) t += u'\n' + c.diger_not;
        return t + T;
    }
    case _S_TOPLAM:
        return QStringLiteral("Cari (toplam) hesabı: %1 %2\nKaynak: %3")
                   .arg(yok_ise(c.toplam), c.toplam_ad, ilk_dolu({c.toplam_kaynak, c.toplam_not, QStringLiteral("bulunamadı")})) +
               T;
    case _S_MUHASEBE:
        // The full reason is shown here, while the cell itself carries the version cut by
        // _kisa_sebep.
        return (sebep.isEmpty() ? QStringLiteral("Fişe hazır — borç = alacak.") : sebep) +
               QStringLiteral("\n\nKAYIT sütunu: fiş satırlarını gösterir.");
    case _S_CARI:
        return metin(s, "unvan") + T;
    case _S_KAYNAK:
    case _S_TUR:
    case _S_BELGE:
    case _S_TARIH:
    case _S_VKN:
        // These columns have only the double-click hint, so its two leading line breaks are cut
        // off.
        return T.mid(2);
    default:
        return {};
    }
}

// ---- Filters ----

QString arama_anahtari(const QString& m) { return cekirdek::firma::arama_anahtari(m.trimmed()); }

// The empty code, "haric" and an unknown code reach the last line and accept the row. This
// function doesn't look at b.haric(), so choosing removed rows is not its work.
bool cip_uyar(const SatirBilgisi& b, const QString& cip) {
    if (cip == QLatin1String("hazir")) return b.sebep.isEmpty();
    if (cip == QLatin1String("eksik")) return b.eksik();
    if (cip == QLatin1String("tevkifat")) return b.tev;
    if (cip == QLatin1String("velon")) return b.velon_kayitli();
    return true;
}

// The key must already have gone through arama_anahtari, because b.arama was prepared that way. An
// empty key accepts the row.
bool arama_uyar(const SatirBilgisi& b, const QString& anahtar) { return anahtar.isEmpty() || b.arama.contains(anahtar); }

// Filters on different columns are joined with "and", the values within one column with "or". With
// {TÜR: A, B} and {KDV: green}, a row passes if its type is A or B and its VAT account is defined.
// An empty value set rejects the row.
bool _merkez_baslik_uyar(const BaslikSuzgeci& suzgec, const SatirBilgisi& b, bool isaretli) {
    for (auto it = suzgec.cbegin(); it != suzgec.cend(); ++it) {
        const int c = it.key();
        QString deger;
        // The tick is a state of the table, not of the invoice, so it comes in as an argument and
        // is turned into a label here instead of being read from b.suzgec.
        if (c == _S_SEC)
            deger = isaretli ? QStringLiteral("İşaretli") : QStringLiteral("İşaretsiz");
        else if (c >= 0 && c < b.suzgec.size())
            deger = b.suzgec[c];
        // A column number outside the row's filter values leaves the value empty, and such a
        // filter passes only if its set holds the empty string.
        if (!it.value().contains(deger)) return false;
    }
    return true;
}

bool listelenir(const SatirBilgisi& b, const QString& cip, const QString& anahtar, const BaslikSuzgeci& suzgec,
                bool isaretli) {
    return cip_uyar(b, cip) && arama_uyar(b, anahtar) && _merkez_baslik_uyar(suzgec, b, isaretli);
}

// Counts what the clear button would remove. Two header filters, a search key and the chip "eksik"
// give 2 + 1 + 1 = 4. "haric" isn't counted because it stands for a separate view, not for a
// narrowing of the list.
int suzgec_sayisi(const QString& cip, const QString& anahtar, const BaslikSuzgeci& suzgec) {
    return int(suzgec.size()) + (anahtar.isEmpty() ? 0 : 1) +
           (cip.isEmpty() || cip == QLatin1String("haric") ? 0 : 1);
}

// ---- Captions and notes ----

Toplamlar toplamlar(const QList<SatirBilgisi>& l) {
    // Each column has its own accumulator, and the sums are read out with tl() after the loop.
    altyapi::KurusToplami m, k, d, t, it;
    Toplamlar T;
    for (const SatirBilgisi& b : l) {
        // Each invoice ends up in exactly one group: cancelled, foreign without a rate, or
        // counted. The two continue statements keep the first two out of the adet count and the
        // four column sums.
        if (b.iptal()) {
            ++T.iptal;
            it += sayi(b.s, "toplam");
            continue;
        }
        if (const QString cins = b.kursuz_doviz(); !cins.isEmpty()) {
            // Kept as single pairs rather than one sum, since amounts in different currencies
            // can't be added. toplam_metni does the grouping.
            T.doviz.append({cins, sayi(b.s, "toplam")});
            continue;
        }
        ++T.adet;
        m += b.matrah;
        k += b.kdv;
        d += b.diger;
        t += sayi(b.s, "toplam");
    }
    T.matrah = m.tl();
    T.kdv = k.tl();
    T.diger = d.tl();
    T.toplam = t.tl();
    T.iptal_toplam = it.tl();
    return T;
}

QString toplam_metni(const Toplamlar& t, bool haric_gorunumu, int suzgec_adedi, int gorunum_adedi) {
    // The number of listed rows is the sum of all three groups, so a list holding nothing but
    // cancelled invoices still gets a caption.
    const int listelenen = t.adet + t.iptal + int(t.doviz.size());
    if (listelenen == 0) return {};
    if (haric_gorunumu)
        return QStringLiteral("Listeden çıkarılan %1 fatura — fişe girmez · Toplam %2").arg(QString::number(t.adet), para(t.toplam));
    QString s = t.adet > 0 ? QStringLiteral("%1 fatura · Matrah %2 · KDV %3 · Toplam %4")
                                 .arg(QString::number(t.adet), para(t.matrah), para(t.kdv), para(t.toplam))
                           : QString();
    // What the voucher leaves out stands apart, a foreign invoice in its own currency.
    QStringList disarida;
    if (t.iptal > 0) disarida << QStringLiteral("%1 iptal %2").arg(QString::number(t.iptal), para(t.iptal_toplam));
    QMap<QString, QPair<int, altyapi::KurusToplami>> doviz;
    // Remembers the order in which currencies first appear, because the map would hand them back
    // sorted by key.
    QStringList sira;
    for (const auto& [cins, toplam] : t.doviz) {
        // This test must come before the next statement, since indexing the map creates the entry
        // and the currency would no longer look new.
        if (!doviz.contains(cins)) sira << cins;
        // A new entry starts from zero. Invoices of 100 USD, 50 EUR and 20 USD end as two for USD
        // with 120 and one for EUR with 50, USD first.
        auto& [adet, tutar] = doviz[cins];
        ++adet;
        tutar += toplam;
    }
    for (const QString& cins : sira)
        disarida << QStringLiteral("%1 %2 faturası %3 %2 (kuru yok)")
                        .arg(QString::number(doviz[cins].first), cins, para(doviz[cins].second.tl()));
    if (!disarida.isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral(" · ")) + QStringLiteral("fişe girmez: ") +
             disarida.join(QStringLiteral(" · "));
    // The note needs both an active filter and fewer rows than the view holds. With 12 of 40
    // invoices listed it names 40; a filter that hides nothing adds no note.
    if (suzgec_adedi > 0 && listelenen < gorunum_adedi) s += QStringLiteral("   (süzgeçli · %1 faturadan)").arg(gorunum_adedi);
    return s;
}

// The checks run from the narrowest cause to the widest: the removed view first, then active
// filters, then an empty period. Asking the source first would tell the user to fetch invoices
// that are merely filtered out.
QString bos_tablo_metni(int listelenen, bool haric_gorunumu, int donem_aktif, const QString& kaynak) {
    if (listelenen > 0) return {};
    if (haric_gorunumu) return QStringLiteral("Bu dönemde listeden çıkarılan fatura yok.");
    if (donem_aktif > 0) return QStringLiteral("Süzgece uyan fatura yok — 'Süzgeçleri Temizle' ile tam listeye dönün.");
    // Any source code other than "excel" gets the Velon wording.
    if (kaynak != QLatin1String("excel"))
        return QStringLiteral("Bu dönemde Velon'dan gelen fatura yok — 'Getir ve Listele' ile getirin.");
    return QStringLiteral("Bu dönemde Excel'den alınan fatura yok — 'Excel Listesi Ekle…' ile entegratörün listesini alın.");
}

QString temizle_metni(int n) {
    // The number appears from two filters on; with one it would add nothing to the caption.
    return n > 1 ? QStringLiteral("Süzgeçleri Temizle (%1)").arg(n) : QStringLiteral("Süzgeçleri Temizle");
}

QString not_metni(int as, int ah, int ae, int ss, int sh, int se, int kural) {
    const QList<int> d{as, ah, ae, ss, sh, se, kural};
    QString t = QStringLiteral(
        "Alış: %1 fatura (%2 fişe hazır · %3 hesabı eksik) · Satış: %4 fatura (%5 fişe hazır · %6 hesabı eksik) · "
        "Kural: %7 — hücreye çift tıklayıp tanımlayın.");
    QStringList l;
    // The counts are made into strings so that one arg call can take all seven by position.
    for (int x : d) l << QString::number(x);
    return t.arg(l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
}

// ---- Rules view ----

const QList<QPair<QString, int>>& _KURAL_SUTUNLAR() {
    static const QList<QPair<QString, int>> l{{QStringLiteral("#"), 40},
                                              {QStringLiteral("Tanım adı"), 200},
                                              {QStringLiteral("Koşul"), 260},
                                              {QStringLiteral("Matrah hesabı"), 290},
                                              {QStringLiteral("Cari (toplam) hesabı"), 300},
                                              {QStringLiteral("KDV türü"), 130},
                                              {QStringLiteral("Uyan"), 60}};
    return l;
}

// Fills one row of the rules table, seven cells in the order of _KURAL_SUTUNLAR. Fields that the
// rule leaves empty say that the general definition applies.
QList<KuralHucresi> kural_satiri(const Json& k, int sira, int uyan, int toplam) {
    const auto hesap = [&](const char* a) {
        const Json& h = fis_ortak::json_al(k, a);
        // Code and name are trimmed here, so the emptiness tests below also treat a blank code as
        // no account.
        return QPair<QString, QString>(metin(h, "kod").trimmed(), metin(h, "ad").trimmed());
    };
    QList<KuralHucresi> l;
    l << KuralHucresi{QString::number(sira)};
    const QString ad = metin(k, "ad").trimmed();
    // A rule without a name is called by its position, so the third row reads "Kural 3".
    l << KuralHucresi{ad.isEmpty() ? QStringLiteral("Kural %1").arg(sira) : ad};
    const QString ozet = fa::kural_ozeti(k, true);
    l << KuralHucresi{ozet.isEmpty() ? QStringLiteral("—") : ozet};
    const auto [mk, ma] = hesap("matrah");
    const auto [m0, m0a] = hesap("matrah0");
    // The trim removes the two separating blanks when the account has a code but no name.
    QString m = mk.isEmpty() ? QStringLiteral("genel tanımdan") : QStringLiteral("%1  %2").arg(mk, ma).trimmed();
    // The "%0" text is added by concatenation after arg has run, because a percent sign followed
    // by a digit could be read as a place marker.
    if (!m0.isEmpty()) m += QStringLiteral(" · %0: ") + m0;
    // The cell counts as inherited only if neither base account is set; a rule with just a %0
    // account still defines something of its own.
    l << KuralHucresi{m, mk.isEmpty() && m0.isEmpty()};
    const auto [ok, oa] = hesap("odeme");
    // The total has three sources in order of strength: a fixed account, a search word for the
    // chart of accounts, and finally the general definition.
    const Json& ara = fis_ortak::json_al(k, "odeme_ara");
    if (!ok.isEmpty())
        l << KuralHucresi{QStringLiteral("%1  %2").arg(ok, oa).trimmed()};
    else if (ara.is_object() && !metin(ara, "deger").trimmed().isEmpty())
        l << KuralHucresi{QStringLiteral("hesap planında '%1'").arg(metin(ara, "deger").trimmed())};
    else
        l << KuralHucresi{QStringLiteral("genel tanımdan"), true};
    const QString tur = metin(k, "kdv_turu").trimmed();
    l << (tur.isEmpty() ? KuralHucresi{QStringLiteral("genel tanımdan"), true} : KuralHucresi{fa::KDV_TUR_ADLARI().value(tur, tur)});
    // The last flag marks a rule that matches nothing. It stays off while there are no invoices at
    // all, since then no rule could match.
    KuralHucresi u{QString::number(uyan), false, toplam > 0 && uyan == 0};
    u.ipucu = uyan > 0 ? QStringLiteral("Bu özel tanım %1 / %2 faturaya uyuyor (bütün dönemler).").arg(uyan).arg(toplam)
                       : QStringLiteral("Bu özel tanım şu an hiçbir faturaya uymuyor — koşulu kontrol edin.");
    l << u;
    // Stops before the seventh cell, which already has its own explanation. The other six repeat
    // their text as tooltip, so a value cut off by the column width can still be read.
    for (int i = 0; i < 6; ++i) l[i].ipucu = l[i].metin;
    return l;
}

// The closing row of the rules table, for invoices that no rule matches. It has the same seven
// cells as a rule row, and all of them share one tooltip.
QList<KuralHucresi> kalan_satiri(int kalan, int toplam) {
    const QString ipucu = QStringLiteral(
                              "Özel tanım değil: hiçbir özel tanıma uymayan fatura üstteki GENEL TANIMLAR tablosundan (KDV "
                              "oranına göre) muhasebeleşir; toplam hücresi boşsa cari hesap planında ünvanla aranır. %1 / %2 "
                              "fatura bu satıra düşüyor.")
                              .arg(kalan)
                              .arg(toplam);
    QList<KuralHucresi> l;
    for (const QString& m : {QString(), QStringLiteral("Kalan faturalar"), QStringLiteral("yukarıdaki özel tanımların hiçbirine uymayanlar"),
                             QStringLiteral("GENEL TANIMLAR'dan"), QStringLiteral("genelden (boşsa cariden)"), QStringLiteral("genelden"),
                             QString::number(kalan)})
        l << KuralHucresi{m, true, false, ipucu};
    return l;
}

// A missing chart of accounts is reported first because a rule stores account codes, so nothing
// else in the text could be acted upon before it is loaded.
QString kural_durum_metni(bool plan, int kural_sayisi, int kayit, int kalan, const QStringList& ikizler) {
    if (!plan) return QStringLiteral("Özel tanım yazmak için önce firmanın hesap planını yükleyin — tanım hesap kodu yazar.");
    if (kural_sayisi == 0) return QStringLiteral("Henüz özel tanım yok: bütün faturalar GENEL TANIMLAR'dan muhasebeleşiyor.");
    QString s = QStringLiteral("%1 özel tanım · %2 fatura · %3 fatura hiçbir özel tanıma uymuyor (genel tanımdan).")
                    .arg(QString::number(kural_sayisi), QString::number(kayit), QString::number(kalan));
    if (!ikizler.isEmpty()) s += QStringLiteral(" ⚠ %1 özel tanım AYNI koşulu taşıyor — birini silin.").arg(ikizler.join(QStringLiteral(", ")));
    return s;
}

QString kural_yazildi_notu(const QString& yon, const QString& eylem, int adet) {
    return QStringLiteral("%1 özel tanımı %2 — %3 özel tanım; fatura listesi yeniden çözüldü.")
        .arg(yon == QLatin1String("satis") ? QStringLiteral("Satış") : QStringLiteral("Alış"),
             eylem.isEmpty() ? QStringLiteral("kaydedildi") : eylem, QString::number(adet));
}

// ---- General definitions table ----

const QList<QPair<QString, int>>& _GENEL_SUTUNLAR() {
    static const QList<QPair<QString, int>> l{{QStringLiteral("Fatura · KDV oranı"), 150},
                                              {QStringLiteral("KDV hesabı"), 270},
                                              {QStringLiteral("Matrah · vergi hesabı"), 270},
                                              {QStringLiteral("Toplam (cari) hesabı"), 270},
                                              {QStringLiteral("Fatura"), 60}};
    return l;
}

// Maps the three editable columns to the field they write. The rate and count columns are absent,
// and a lookup for them gives an empty string.
const QHash<int, QString>& _GENEL_SUTUN_ALANI() {
    static const QHash<int, QString> h{{1, "kdv"}, {2, "matrah"}, {3, "toplam"}};
    return h;
}

// The words are plain capitals without Turkish letters ("VERGI", not "VERGİ"), so a direct
// comparison finds them only in text brought to the same form.
const QHash<QString, QStringList>& _DIGER_ANAHTAR() {
    static const QHash<QString, QStringList> h{{"konaklama", {"KONAKLAMA"}},
                                               {"oiv", {"ILETISIM", "OIV"}},
                                               {"otv", {"OTV", "OZEL TUKETIM"}},
                                               {"damga", {"DAMGA"}},
                                               {"diger", {"VERGI", "HARC"}}};
    return h;
}

// The 'g' format drops trailing zeros, so 20.0 is written "20" and 0.5 stays "0.5".
QString oran_metni(double oran) { return QString::number(oran, 'g', 12); }

QString hesap_metni(const Json& h) { return QStringLiteral("%1  %2").arg(metin(h, "kod"), metin(h, "ad")).trimmed(); }

QString kalan_tur_adi(const QString& tur) {
    const QString a = kalan_adi(tur);
    return a.isEmpty() ? tur : a;
}

namespace {
const QString CIFT_TIK = QStringLiteral("Çift tık: hesap seç · sağ tık: temizle");
} // namespace

// Heading of a block in the general definitions table, with five cells as in _GENEL_SUTUNLAR. For
// purchases with withholding the tooltip adds that VAT is the exception to falling back on the
// normal invoice's account.
QList<KuralHucresi> genel_baslik_satiri(const QString& sinif, int toplam, const QString& yon) {
    const bool tev = sinif == fa::SINIF_TEVKIFAT;
    const QString ipucu =
        tev ? QStringLiteral("Tevkifatlı fatura: Velon'nın tevkifat alanı dolu ya da türü TEVKİFAT. Boş bırakılan hücre normal "
                             "faturadaki hesabı kullanır%1.")
                  .arg(yon == QLatin1String("satis") ? QString()
                                                     : QStringLiteral(" — KDV hariç: alışta sorumlu sıfatıyla KDV hesabı seçilmeli"))
            : QStringLiteral("Tevkifatsız bütün faturalar.");
    QList<KuralHucresi> l;
    for (const QString& m : {tev ? QStringLiteral("TEVKİFATLI FATURA") : QStringLiteral("NORMAL FATURA"), QString(), QString(),
                             QString(), QString::number(toplam)})
        l << KuralHucresi{m, true, false, ipucu};
    return l;
}

// Builds one rate row. An empty cell first looks whether the row for normal invoices can supply
// the account, and is reported as missing when it can't. n is the number of invoices that fall on
// the row and decides how strongly a gap is shown.
QList<KuralHucresi> genel_oran_satiri(const Json& satir, const Json& normal, int n, const QString& yon) {
    const QString sinif = metin(satir, "sinif");
    const double oran = fa::_merkez_sayi(fis_ortak::json_al(satir, "oran"));
    const bool tev = sinif == fa::SINIF_TEVKIFAT;
    // Used for both the row itself and the normal row, so "defined" means the same for both: a
    // code that isn't blank.
    const auto kod = [](const Json& r, const char* a) { return metin(fis_ortak::json_al(r, a), "kod").trimmed(); };
    // A gap matters only when invoices depend on it. With n = 0 the cell gets the first flag, with
    // n = 3 the second, so the two are not set together.
    const auto eksik = [&](const QString& m) { return KuralHucresi{m, n == 0, n > 0}; };
    QList<KuralHucresi> l;
    // The percent sign is joined to the rate by concatenation; inside an arg pattern "%20" would
    // be a place marker.
    l << KuralHucresi{QStringLiteral("   %") + oran_metni(oran) + QStringLiteral(" KDV")};
    // VAT.
    if (oran <= 0)
        l << KuralHucresi{QStringLiteral("— KDV yok"), true};
    else if (!kod(satir, "kdv").isEmpty())
        l << KuralHucresi{hesap_metni(fis_ortak::json_al(satir, "kdv"))};
    else if (tev && yon == QLatin1String("satis") && !kod(normal, "kdv").isEmpty())
        l << KuralHucresi{QStringLiteral("normal satıştaki: %1").arg(kod(normal, "kdv")), true};
    else if (tev && yon != QLatin1String("satis"))
        l << eksik(QStringLiteral("— seçin (sorumlu sıfatıyla)"));
    else
        l << eksik(QStringLiteral("— seçin"));
    // Base.
    if (!kod(satir, "matrah").isEmpty())
        l << KuralHucresi{hesap_metni(fis_ortak::json_al(satir, "matrah"))};
    else if (tev && !kod(normal, "matrah").isEmpty())
        l << KuralHucresi{QStringLiteral("normal faturadaki: %1").arg(kod(normal, "matrah")), true};
    else
        l << eksik(QStringLiteral("— seçin"));
    // Total.
    if (!kod(satir, "toplam").isEmpty())
        l << KuralHucresi{hesap_metni(fis_ortak::json_al(satir, "toplam"))};
    else if (tev && !kod(normal, "toplam").isEmpty())
        l << KuralHucresi{QStringLiteral("normal faturadaki: %1").arg(kod(normal, "toplam")), true};
    else
        l << KuralHucresi{QStringLiteral("Cariden bul (hesap planında ünvanla)"), true};
    l << KuralHucresi{QString::number(n), n == 0};
    // An unknown class code is shown as it is, because the code doubles as the fallback.
    const QString sinif_adi = fa::SINIF_ADLARI().value(sinif, sinif);
    // Two separate patterns around the rate, so that its digits never stand behind a percent sign
    // while arg is filling markers. The result reads "… · %20 — 3 fatura (bütün dönemler)".
    l[0].ipucu = QStringLiteral("%1 · %") .arg(sinif_adi) + oran_metni(oran) + QStringLiteral(" — %1 fatura (bütün dönemler)").arg(n);
    // The tooltips are set after all five cells exist, as they use fixed positions and repeat the
    // text already chosen for the cell. A zero rate gets no click hint here because it has no VAT
    // account to choose.
    l[1].ipucu = l[1].metin + QStringLiteral("\n\n") +
                 (oran <= 0 ? QStringLiteral("%0 faturada KDV tutarı olmaz.")
                            : QStringLiteral("KDV hesabı — KDV Tanımları'ndaki '%1' hücresiyle AYNI tanım.\n")
                                      .arg(fa::KDV_TUR_ADLARI().value(fa::GENEL_KDV_TURU(yon, sinif))) +
                                  CIFT_TIK);
    l[2].ipucu = l[2].metin + QStringLiteral("\n\nMatrah (gider · mal · gelir) hesabı.\n") + CIFT_TIK;
    // An empty total is a valid setting rather than a gap: the account is then looked up by the
    // company title. That is why its cell is not built with eksik and its hint differs from
    // CIFT_TIK.
    l[3].ipucu = l[3].metin +
                 QStringLiteral("\n\nToplam (cari) hesabı. Boşsa cari hesap planında ünvanla aranır (alışta satıcı, satışta müşteri "
                                "kartı).\nÇift tık: sabit hesap seç · sağ tık: Cariden bul'a dön");
    l[4].ipucu = QStringLiteral("Bu satıra düşen fatura sayısı (bütün dönemler)");
    return l;
}

QList<KuralHucresi> genel_diger_baslik_satiri(int toplam) {
    const QString ipucu = QStringLiteral(
        "KDV dışı kalan tutar bu türlerden biri tanımlıysa (faturanın muhasebe kaydında 'KDV'siz kalan tutar' ya da özel tanım) "
        "hesabı buradan gelir. Tanımlanmamışsa kalan %0 matrah sayılır. Hesap 'Matrah · vergi hesabı' sütunundadır.");
    QList<KuralHucresi> l;
    // The same five cells as the rate headings, so this block can stand in the same table.
    for (const QString& m : {QStringLiteral("DİĞER VERGİLER (KDV DIŞI)"), QString(), QString(), QString(), QString::number(toplam)})
        l << KuralHucresi{m, true, false, ipucu};
    return l;
}

QList<KuralHucresi> genel_diger_satiri(const QString& tur, const Json& hesap, int n) {
    const QString ad = kalan_tur_adi(tur);
    const QString kod = metin(hesap, "kod").trimmed();
    // Only the third cell can be edited for these taxes. VAT doesn't apply and the total comes
    // from the invoice's own account, so both are shown as fixed text.
    QList<KuralHucresi> l{KuralHucresi{QStringLiteral("   ") + ad}, KuralHucresi{QStringLiteral("— KDV yok"), true},
                          kod.isEmpty() ? KuralHucresi{QStringLiteral("— seçin"), n == 0, n > 0} : KuralHucresi{hesap_metni(hesap)},
                          KuralHucresi{QStringLiteral("faturanın carisi"), true}, KuralHucresi{QString::number(n), n == 0}};
    const QString ipucu = QStringLiteral("%1 — %2 fatura (bütün dönemler).\nKDV'siz kalan tutar bu vergi olarak tanımlı "
                                         "faturalarda hesap budur.\n")
                              .arg(ad, QString::number(n)) +
                          CIFT_TIK;
    // The third cell repeats its account above the explanation, since the text may be wider than
    // the column; the others need the explanation alone.
    for (int c = 0; c < int(l.size()); ++c) l[c].ipucu = c == 2 ? l[c].metin + QStringLiteral("\n\n") + ipucu : ipucu;
    return l;
}

// An empty result means there is nothing to report: the chart is loaded and no cell with invoices
// lacks an account.
QString genel_durum_metni(bool plan, int uyari) {
    if (!plan) return QStringLiteral("Genel tanım yazmak için önce firmanın hesap planını yükleyin — tanım hesap kodu yazar.");
    if (uyari > 0)
        return QStringLiteral("%1 hücrenin faturası var ama hesabı boş (turuncu) — özel tanımı olmayan o faturalar 'hesabı eksik' "
                              "kalır.")
            .arg(uyari);
    return {};
}

QString genel_yazildi_notu(const QString& yon, const QString& sinif, double oran, const QString& alan, const QString& kod) {
    const QString alan_adi = alan == QLatin1String("kdv") ? QStringLiteral("KDV") : alan;
    // Clearing has two meanings. Without a code the total returns to the search by title, while a
    // VAT or base field is simply empty.
    const QString deger = !kod.isEmpty() ? kod : alan == QLatin1String("toplam") ? QStringLiteral("Cariden bul") : QStringLiteral("boş");
    // The pattern is split at the rate for the same reason as in the rate row, and the second half
    // therefore numbers its markers from 1 again.
    return QStringLiteral("Genel tanım: %1 · %2 · %").arg(yon == QLatin1String("satis") ? QStringLiteral("Satış") : QStringLiteral("Alış"),
                                                           fa::SINIF_ADLARI().value(sinif, sinif)) +
           oran_metni(oran) + QStringLiteral(" · %1 → %2 — fatura listesi yeniden çözüldü.").arg(alan_adi, deger);
}

QString genel_diger_notu(const QString& yon, const QString& tur, const QString& kod) {
    return QStringLiteral("Genel tanım: %1 · %2 → %3 — fatura listesi yeniden çözüldü.")
        .arg(yon == QLatin1String("satis") ? QStringLiteral("Satış") : QStringLiteral("Alış"), kalan_tur_adi(tur),
             kod.isEmpty() ? QStringLiteral("boş") : kod);
}

// ---- Header filters ----

QString suzgec_degerleri(const QSet<QString>& degerler, int azami) {
    // A set has no fixed order, so the values are sorted to keep the text the same from one call
    // to the next. Sorting goes by character code, which puts "Ç" after "Z". At most azami values
    // are returned, and callers add their own sign that more exist.
    QStringList l;
    for (const QString& d : degerler) l << (d.isEmpty() ? QStringLiteral("(boş)") : d);
    std::sort(l.begin(), l.end());
    return l.mid(0, azami).join(QStringLiteral(", "));
}

// A filled arrow means that the column has an active filter, the small one that it can be
// filtered. The selection column has no name of its own and shows a tick instead.
QString baslik_metni(int sutun, const BaslikSuzgeci& suzgec) {
    if (sutun == _S_SEC) return suzgec.contains(_S_SEC) ? QStringLiteral("✓▼") : QStringLiteral("✓");
    const QString ad = _MERKEZ_SUTUNLAR()[sutun].first;
    if (_SUZGECSIZ().contains(sutun)) return ad;
    return ad + (suzgec.contains(sutun) ? QStringLiteral(" ▼") : QStringLiteral(" ▾"));
}

QString _baslik_ipucu(int sutun, const BaslikSuzgeci& suzgec) {
    if (sutun == _S_SEC)
        return QStringLiteral("İşaret menüsü: görünenlerin tümünü işaretle · işaretleri kaldır · hesabı eksik olanları işaretle · "
                              "yalnız işaretlileri göster.");
    if (sutun == _S_KAYIT) return QStringLiteral("Faturanın muhasebe kaydını (fiş satırlarını) açar.");
    if (sutun == _S_CIKAR)
        return QStringLiteral("✕ faturayı listeden ve fişten çıkarır — 'Listeden çıkarılanlar' çipinden geri alınır.");
    const QString ad = _MERKEZ_SUTUNLAR()[sutun].first;
    if (suzgec.contains(sutun)) {
        const QSet<QString>& d = suzgec.value(sutun);
        QString ek;
        // With nine chosen values the tooltip lists the first six and then " … (9 değer)".
        if (d.size() > 6) ek = QStringLiteral(" … (%1 değer)").arg(d.size());
        return QStringLiteral("%1 süzgeci: %2%3\nDeğiştirmek ya da kaldırmak için tıklayın.").arg(ad, suzgec_degerleri(d, 6), ek);
    }
    if (_SAYI_SUTUNLARI().contains(sutun))
        return QStringLiteral("%1 ▾ — renge göre süzün (yeşil = hesabı tanımlı, turuncu = eksik).").arg(ad);
    return QStringLiteral("%1 ▾ — değerlerinden istediklerinizi seçip süzün.").arg(ad);
}

// Lists what the clear button would remove, one filter to a line. Without any filter it returns an
// empty string instead of a heading with nothing below it.
QString _suzgec_ozeti(const BaslikSuzgeci& suzgec, const QString& cip, const QString& arama) {
    QStringList satirlar;
    if (!cip.isEmpty())
        for (const auto& [kod, ad] : _CIPLER())
            if (kod == cip) satirlar << QStringLiteral("Çip: %1").arg(ad);
    // The prepared key decides whether a search is active, but the line shows the text as the user
    // typed it.
    if (!arama_anahtari(arama).isEmpty()) satirlar << QStringLiteral("Arama: %1").arg(arama.trimmed());
    for (auto it = suzgec.begin(); it != suzgec.end(); ++it) {
        const int c = it.key();
        // Guards the index into the column list below; a filter stored under an unknown column is
        // left out of the summary.
        if (c < 0 || c >= SUTUN_SAYISI) continue;
        const QString ad = c == _S_SEC ? QStringLiteral("İşaret") : _MERKEZ_SUTUNLAR()[c].first;
        satirlar << QStringLiteral("%1: %2%3").arg(ad, suzgec_degerleri(it.value(), 4), it.value().size() > 4 ? QStringLiteral(" …") : QString());
    }
    if (satirlar.isEmpty()) return {};
    return QStringLiteral("Kaldırılacak süzgeçler:\n") + satirlar.join(u'\n');
}

// Gives the order of values in a header menu for the columns where plain text order would mislead.
// No value means that this function sets no order and the choice is the caller's.
std::optional<QStringList> baslik_menu_sirasi(int sutun, const QList<QString>& degerler) {
    if (_SAYI_SUTUNLARI().contains(sutun)) {
        QStringList l;
        for (const QString& r : {RENK_YESIL, RENK_TURUNCU, RENKSIZ})
            if (degerler.contains(r)) l << r;
        // Values outside the three colour labels are kept at the end in their incoming order, so
        // nothing the filter may hold is missing from the menu. The test also drops duplicates.
        for (const QString& d : degerler)
            if (!l.contains(d)) l << d;
        return l;
    }
    if (sutun == _S_TARIH) {
        // The day shown, day.month.year; a value of another length sorts first.
        auto damga = [](const QString& d) {
            if (d.size() != 10) return -1;
            // The displayed date is turned back to year-month-day for the stamp: "05.03.2024"
            // becomes "2024-03-05" and then 20240305. Sorted as text, "01.12.2024" would come
            // before "05.03.2024".
            return _gun_damgasi(d.mid(6, 4) + u'-' + d.mid(3, 2) + u'-' + d.mid(0, 2));
        };
        QStringList l = degerler;
        // The stable sort keeps values with the same stamp, such as several unreadable ones, in
        // the order they came in.
        std::stable_sort(l.begin(), l.end(), [&](const QString& a, const QString& b) { return damga(a) < damga(b); });
        return l;
    }
    return std::nullopt;
}

QString cikarma_notu(bool cikar, int adet) {
    if (cikar)
        return QStringLiteral("%1 fatura listeden çıkarıldı — fişe girmez. Silinmedi: 'Çıkarılanlar' sekmesinde duruyor, oradan "
                              "'Listeye Geri Al' deyin.")
            .arg(adet);
    return QStringLiteral("%1 fatura listeye geri alındı — yeniden fişe girer.").arg(adet);
}

// ---- Account summary ----

QString _kaynak_grubu(const QString& kaynak) {
    if (kaynak.startsWith(QLatin1String("kural #"))) {
        // Cuts the note about a search in the chart of accounts, so that legs of the same rule
        // fall into one group whether or not their account was searched for.
        const int i = kaynak.indexOf(QStringLiteral(" (hesap planında"));
        return i < 0 ? kaynak : kaynak.left(i);
    }
    if (kaynak == QLatin1String("elle")) return QStringLiteral("Elle seçilenler");
    if (kaynak.startsWith(QLatin1String("cari"))) return QStringLiteral("Cari taraması · hesap planından ünvanla");
    if (kaynak.startsWith(QStringLiteral("genel tanım"))) return QStringLiteral("Genel tanımlar · KDV oranına göre");
    if (kaynak.startsWith(QLatin1String("KDV"))) return QStringLiteral("KDV Tanımları");
    if (kaynak == QStringLiteral("Fiş Tanımları")) return QStringLiteral("Fiş Tanımları (tevkifat)");
    return kaynak.isEmpty() ? QStringLiteral("—") : kaynak;
}

// The summary arrives ordered by account; this turns it around to source first. Each leg keeps the
// code of its account, which would otherwise be lost.
QList<QPair<QString, QList<OzetBacagi>>> ozet_gruplari(const cekirdek::fatura_fis::HesapOzeti& ozet) {
    QStringList sira;
    QHash<QString, QList<OzetBacagi>> gruplar;
    for (const auto& h : ozet.hesaplar)
        for (const auto& b : h.satirlar) {
            const QString g = _kaynak_grubu(b.kaynak);
            // The key must be tested before the append below creates it, so that each group enters
            // the order list once.
            if (!gruplar.contains(g)) sira << g;
            gruplar[g].append({b, h.kod});
        }
    // Rules come first, by number, then the other groups by text. Comparing numbers puts "kural
    // #2" before "kural #10", which a text comparison would reverse.
    std::stable_sort(sira.begin(), sira.end(), [](const QString& a, const QString& b) {
        const bool ka = a.startsWith(QLatin1String("kural #")), kb = b.startsWith(QLatin1String("kural #"));
        if (ka != kb) return ka;
        const int na = _kural_no(a), nb = _kural_no(b);
        if (na != nb) return na < nb;
        return a < b;
    });
    QList<QPair<QString, QList<OzetBacagi>>> l;
    for (const QString& g : sira) l.append({g, gruplar.value(g)});
    return l;
}

// Splits a group into heading and detail: "kural #3 · Kargo" gives "kural #3" and "Kargo", and
// "Genel tanımlar · KDV oranına göre" splits at the dot. A group without a second part returns an
// empty detail.
QPair<QString, QString> ozet_grup_basi(const QString& grup) {
    static const QRegularExpression kural(QStringLiteral("^kural #(\\d+)\\s*(.*)$"));
    if (const QRegularExpressionMatch m = kural.match(grup); m.hasMatch()) {
        // What follows the number still begins with its separator. The loop below peels off dots,
        // dashes and colons until the name itself starts.
        QString ad = m.captured(2).trimmed();
        while (ad.startsWith(u'·') || ad.startsWith(u'-') || ad.startsWith(u':')) ad = ad.mid(1).trimmed();
        if (!ad.isEmpty()) return {QStringLiteral("kural #") + m.captured(1), ad};
        return {grup, QString()};
    }
    const int i = grup.indexOf(QStringLiteral(" · "));
    // The separator is three characters long, a dot with a blank on each side, hence the 3.
    if (i >= 0) return {grup.left(i), grup.mid(i + 3)};
    return {grup, QString()};
}

namespace {
QString _ozet_kimlik(const Json& kayit) {
    // The conditional yields a value of its own, which the const reference keeps alive until the
    // function returns. A missing id or one that isn't text reads as empty.
    const Json& k = kayit.contains("kimlik") ? kayit.at("kimlik") : Json();
    return k.is_string() ? QString::fromStdString(k.get<std::string>()) : QString();
}
} // namespace

// An invoice that lacks several accounts is listed under several roles but counts once. Invoice A
// under two roles, B under one and one entry without an id give 2 + 1 = 3; entries without an id
// can't be matched, so each is counted.
int _eksik_fatura_sayisi(const cekirdek::fatura_fis::HesapOzeti& ozet) {
    QSet<QString> kimlikler;
    int kimliksiz = 0;
    for (const auto& [rol, l] : ozet.eksikler)
        for (const auto& b : l) {
            const QString k = _ozet_kimlik(b.kayit);
            if (k.isEmpty())
                ++kimliksiz;
            else
                kimlikler << k;
        }
    return int(kimlikler.size()) + kimliksiz;
}

// One invoice may have several legs in a group, so distinct ids are counted, not legs. An empty
// list gives 0.
int ozet_fatura_sayisi(const QList<OzetBacagi>& l) {
    QSet<QString> kimlikler;
    for (const OzetBacagi& b : l) kimlikler << _ozet_kimlik(b.satir.kayit);
    return int(kimlikler.size());
}

QString ozet_bilgi_metni(const QString& yon, const QDate& bas, const QDate& bit, int adet, int mukerrer) {
    // The first arg call fills markers 1 to 3; each later call fills the lowest one left, so the
    // count must come before the duplicate note. Without duplicates the note is an empty string,
    // which removes the last marker.
    return QStringLiteral("%1 · %2 – %3 · %4 fatura%5")
        .arg(yon == QLatin1String("satis") ? QStringLiteral("Satış") : QStringLiteral("Alış"), bas.toString(QStringLiteral("dd.MM.yyyy")),
             bit.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(adet)
        .arg(mukerrer > 0 ? QStringLiteral(" (%1 mükerrer Excel kaydı sayılmadı)").arg(mukerrer) : QString());
}

// ---- Sources view and the ledgers' source strip ----

std::pair<QString, QString> kaynak_durum_metni(const QString& durum, const QString& kisa) {
    namespace en = cekirdek::entegrasyon;
    // The count is taken from kisa for a finished query only. A state that is none of the four
    // named here reads as never queried.
    if (durum == en::TAMAM) return {QStringLiteral("%1 belge").arg(kisa), _DURUM_RENGI(durum)};
    if (durum == en::HATA) return {QStringLiteral("sorgu hatası"), _DURUM_RENGI(durum)};
    if (durum == en::KAYIT_YOK) return {QStringLiteral("kayıt yok"), _DURUM_RENGI(durum)};
    if (durum == en::MENU_YOK) return {QStringLiteral("menüde yok"), _DURUM_RENGI(durum)};
    return {QStringLiteral("hiç sorgulanmadı"), _DURUM_RENGI(durum)};
}

// Builds the strip above the ledger as rich text. The Excel view lists the imported files and
// returns early; otherwise each chosen source gets a coloured dot and its last result. Names and
// results pass through _html, since a "<" in them would be read as markup.
KaynakSeridi kaynak_seridi(const QString& kaynak, const QList<Json>& listeler, const QStringList& kodlar, const Json& havuz,
                           const QString& sirket_id) {
    namespace en = cekirdek::entegrasyon;
    KaynakSeridi s;
    const QString soluk = QString::fromLatin1(bicim::RENK_SOLUK);
    if (kaynak == QLatin1String("excel")) {
        s.etiket = QStringLiteral("İÇE ALINAN LİSTELER");
        if (listeler.isEmpty()) {
            s.metin = QStringLiteral("<span style='color:%1'>Henüz Excel listesi alınmadı.</span>").arg(soluk);
            return s;
        }
        QStringList parcalar;
        // At most four files are named; with six lists the line ends in "… ve 2 liste daha".
        for (const Json& l : listeler.mid(0, 4)) {
            QString dosya = metin(l, "dosya");
            if (dosya.isEmpty()) dosya = QStringLiteral("liste");
            const Json& k = fis_ortak::json_al(l, "kayit");
            // The type is checked before get, which throws on a value that is not a number; such a
            // list shows a question mark as its count.
            const QString kayit = k.is_number() ? QString::number(k.get<qint64>()) : QStringLiteral("?");
            parcalar << QStringLiteral("<b>%1</b> <span style='color:%2'>· %3 fatura</span>").arg(_html(dosya), soluk, kayit);
        }
        if (listeler.size() > 4) parcalar << QStringLiteral("… ve %1 liste daha").arg(listeler.size() - 4);
        s.metin = parcalar.join(QStringLiteral(" &nbsp;·&nbsp; "));
        return s;
    }
    s.etiket = QStringLiteral("KAYNAKLAR");
    if (kodlar.isEmpty()) {
        s.metin = QStringLiteral("<span style='color:%1'>Kaynak seçilmedi — ilk 'Getir ve Listele' GİB kaynaklarını kullanır.</span>")
                      .arg(QString::fromLatin1(bicim::RENK_UYARI));
        return s;
    }
    QStringList parcalar;
    QString son;
    const std::string sid = sirket_id.toStdString();
    const Json& sonuclar = fis_ortak::json_al(fis_ortak::json_al(havuz, "sonuc"), sid.c_str());
    for (const QString& kod : kodlar) {
        // Without a Velon id no result can be the company's: every source counts as not queried.
        QString durum = en::BEKLIYOR, kisa;
        // The results are stored per company id, and so is the time of the last query. With no id
        // both keep their starting values.
        if (!sirket_id.isEmpty()) {
            const en::Hucre h = en::hucre(havuz, sirket_id, kod);
            durum = h.durum;
            kisa = h.metin;
            const QString zaman = metin(fis_ortak::json_al(sonuclar, kod.toStdString().c_str()), "zaman");
            // The times are compared as text, which finds the latest one as long as they are
            // written year first and in one layout. If no source has a time, son stays empty and
            // the line about the last query is left out.
            if (zaman > son) son = zaman;
        }
        QString ek;
        if (durum == en::TAMAM) ek = QStringLiteral(" · %1").arg(kisa);
        else if (durum == en::HATA) ek = QStringLiteral(" · sorgu hatası");
        else if (durum == en::KAYIT_YOK) ek = QStringLiteral(" · kayıt yok");
        else if (durum == en::MENU_YOK) ek = QStringLiteral(" · menüde yok");
        else ek = QStringLiteral(" · sorgulanmadı");
        // The state picks the colour of the dot and ek the wording, so a failed source can be told
        // apart without relying on colour alone.
        parcalar << QStringLiteral("<span style='color:%1'>●</span> %2%3").arg(_DURUM_RENGI(durum), _html(en::kaynak_adi(kod)), _html(ek));
    }
    s.metin = parcalar.join(QStringLiteral(" &nbsp; "));
    if (!son.isEmpty()) s.son_sorgu = QStringLiteral("Son sorgu %1").arg(en::_zaman_tr(son));
    return s;
}

} // namespace arayuz::sekme_fatura
