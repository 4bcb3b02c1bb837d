// The VAT matrix dialog's proposals: the rates an account or a list stands for, the candidates
// of a rate among the chart leaves, the deterministic suggestions from account names, the
// dialog's opening data and the AI completion of the cells still empty. Nothing here writes.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sutun.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::fatura_akis {

using altyapi::ss;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// Rounding comes first so that rates which differ only by noise become equal, and sorting comes
// before std::unique because that drops only neighbouring repeats: 20, 10, 20 becomes 10, 20.
QList<double> sirali_tekil(QList<double> l) {
    for (double& o : l) o = altyapi::yuvarla2(o);
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

// Name and code are folded into one text, so the rate search and the keyword search below also hit
// what stands in the code alone.
QString katli_metin(const QPair<QString, QString>& yaprak) { return kosul::katla(yaprak.second + u' ' + yaprak.first); }

const KdvTuru* tur_bul(const QString& kod) {
    for (const KdvTuru& t : KDV_TURLERI())
        if (t.kod == kod) return &t;
    return nullptr;
}

// An empty result is what the functions below take as "no account in this cell", so a code made of
// blanks counts as empty too.
QString hucre_kodu(const Json& h) { return metin(h, "kod").trimmed(); }

void bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) {
    if (ilerleme) ilerleme(yuzde, mesaj);
}

} // namespace

QList<double> listedeki_oranlar(const QString& firma) {
    QList<double> l;
    for (const QString& b : sutun_basliklari(firma))
        if (const auto o = oran_ayikla(b)) l << *o;
    return sirali_tekil(l);
}

// The name decides before the code. A rate of 0 in the name ends the search with no rate, without
// a look at the code. Otherwise the last dotted part counts if it has one or two digits: "191.20"
// gives 20 and "191.01" gives 1, while "191.001" and "191.00" give nothing.
std::optional<double> hesap_orani(const QString& kod, const QString& ad) {
    if (const auto o = oran_ayikla(ad)) {
        if (altyapi::yuvarla2(*o) == 0) return std::nullopt;
        return altyapi::yuvarla2(*o);
    }
    const QString son = kod.section(u'.', -1);
    static const QRegularExpression bir_iki(QStringLiteral("^\\d{1,2}$"));
    // The dot is required because section() returns the whole text when there is none, and a short
    // undotted code would then pass for a rate.
    if (!kod.contains(u'.') || !bir_iki.match(son).hasMatch()) return std::nullopt;
    const int d = son.toInt();
    if (d < 1 || d > 100) return std::nullopt;
    return double(d);
}

// Looks at accounts under 191 and 391 alone. It is the last source of rates for kdv_oner, used
// when neither the list nor the saved cells name one.
QList<double> plandaki_oranlar(const QList<QPair<QString, QString>>& yapraklar) {
    QList<double> l;
    for (const auto& [kod, ad] : yapraklar)
        if (kod.startsWith(QLatin1String("191")) || kod.startsWith(QLatin1String("391")))
            if (const auto o = hesap_orani(kod, ad)) l << *o;
    return sirali_tekil(l);
}

QList<QPair<QString, QString>> oran_adaylari(const QList<QPair<QString, QString>>& yapraklar, const QString& onek,
                                             double oran) {
    // The rate in its shortest form at digit boundaries; a fractional one with either mark.
    QString yazi = QRegularExpression::escape(fis_ortak::g_metni(altyapi::yuvarla2(oran)));
    // The pattern is already escaped here, so the text to replace is the escaped dot: 2.5 turns
    // into "2[.,]5". The lookarounds added next keep rate 1 from matching inside "10", "18" or
    // "191".
    yazi.replace(QStringLiteral("\\."), QStringLiteral("[.,]"));
    const QRegularExpression desen(QStringLiteral("(?<!\\d)") + yazi + QStringLiteral("(?!\\d)"));
    QList<QPair<QString, QString>> l;
    for (const auto& y : yapraklar)
        if (y.first.startsWith(onek) && desen.match(katli_metin(y)).hasMatch()) l.append(y);
    return l;
}

// The first fitting candidate wins, so the order of the chart leaves decides between several. An
// unknown type code gives nothing.
std::optional<QPair<QString, QString>> _tur_adayi(const QList<QPair<QString, QString>>& adaylar, const QString& tur) {
    const KdvTuru* t = tur_bul(tur);
    if (!t) return std::nullopt;
    // A type without keywords is recognised by what is missing: its account may hold no keyword of
    // another type. A type with keywords needs at least one of its own, and this list then stays
    // empty.
    QStringList yasak;
    if (t->anahtarlar.isEmpty())
        for (const KdvTuru& d : KDV_TURLERI())
            if (d.kod != tur) yasak += d.anahtarlar;
    for (const auto& a : adaylar) {
        // The keywords are looked up as plain substrings of folded text, so they have to be in
        // folded form themselves.
        const QString m = katli_metin(a);
        auto icerir = [&](const QStringList& l) {
            return std::any_of(l.begin(), l.end(), [&](const QString& k) { return m.contains(k); });
        };
        if (t->anahtarlar.isEmpty() ? !icerir(yasak) : icerir(t->anahtarlar)) return a;
    }
    return std::nullopt;
}

// Each cell is looked up by itself, so one account may be proposed for several cells; kdv_oner
// sorts out such repeats. The rate in the key is rounded because cells are later found by exact
// key.
QMap<KdvHucresi, QPair<QString, QString>> kdv_onerileri(const QList<QPair<QString, QString>>& yapraklar,
                                                         const QList<double>& oranlar) {
    QMap<KdvHucresi, QPair<QString, QString>> oneriler;
    for (double ham : oranlar) {
        const double oran = altyapi::yuvarla2(ham);
        for (const KdvTuru& t : KDV_TURLERI()) {
            if (t.kod == GENEL_TEVKIFAT_TURU) continue;
            if (const auto a = _tur_adayi(oran_adaylari(yapraklar, t.onek, oran), t.kod))
                oneriler.insert({oran, t.kod}, *a);
        }
    }
    return oneriler;
}

// A type counts as in use once one of its cells has an account at some rate. With rates 10 and 20
// and only the 20 cell of a type filled, its 10 cell is returned; a type with no account at all is
// left out.
QList<KdvHucresi> kdv_bos_hucreler(const QList<double>& oranlar, const KdvHucreleri& hucreler) {
    QSet<QString> kullanilan;
    for (auto it = hucreler.cbegin(); it != hucreler.cend(); ++it)
        if (!hucre_kodu(*it).isEmpty()) kullanilan.insert(it.key().second);
    QList<KdvHucresi> bos;
    for (double oran : sirali_tekil(oranlar)) {
        // Exempt and export invoices carry no VAT: rate 0 never asks for an account.
        if (oran <= 0) continue;
        for (const KdvTuru& t : KDV_TURLERI())
            if (kullanilan.contains(t.kod) && hucre_kodu(hucreler.value({oran, t.kod})).isEmpty())
                bos.append({oran, t.kod});
    }
    return bos;
}

// Saved cells go in first and proposals only fill what they leave open. Without a chart the result
// carries just the company and a note.
KdvOnerisi kdv_oner(const QString& firma, const Ilerleme& ilerleme) {
    KdvOnerisi o;
    o.firma = firma;
    bildir(ilerleme, 10, QStringLiteral("Hesap planı okunuyor…"));
    o.secenekler = plan_secenekleri(firma);
    if (o.secenekler.isEmpty()) {
        o.yz_notu = QStringLiteral("Hesap planı okunamadı — önce firmanın hesap planını yükleyin.");
        return o;
    }
    const QList<Json> kayitli = kdv_tanimlari(firma);
    o.kayitli = int(kayitli.size());

    const QList<double> listede = listedeki_oranlar(firma);
    QList<double> oranlar = listede;
    // Saved rates join those of the list so that a saved cell keeps its rate even when the current
    // headings lack it. Each saved row must have a numeric "oran".
    for (const Json& h : kayitli) oranlar << h["oran"].get<double>();
    o.oranlar = sirali_tekil(oranlar);
    if (!o.oranlar.isEmpty()) {
        // The list is named as the source as soon as one heading has a rate, even if saved cells
        // added more. When the chart has no rate either, the source is left unset.
        o.oran_kaynagi = listede.isEmpty() ? QStringLiteral("tanim") : QStringLiteral("liste");
    } else {
        o.oranlar = plandaki_oranlar(o.secenekler);
        if (!o.oranlar.isEmpty()) o.oran_kaynagi = QStringLiteral("plan");
    }

    QSet<QString> kullanilan;
    for (const Json& h : kayitli) {
        const Json& hesap = h["hesap"];
        o.hucreler.insert({h["oran"].get<double>(), metin(h, "tur")},
                          Json{{"kod", ss(hucre_kodu(hesap))}, {"ad", ss(metin(hesap, "ad"))}, {"oneri", false}});
        kullanilan.insert(hucre_kodu(hesap));
    }

    bildir(ilerleme, 35, QStringLiteral("Hesap planında oran karşılıkları aranıyor…"));
    // Ascending rate, then alphabetical type code: the order of the map's keys.
    const QMap<KdvHucresi, QPair<QString, QString>> oneriler = kdv_onerileri(o.secenekler, o.oranlar);
    for (auto it = oneriler.cbegin(); it != oneriler.cend(); ++it) {
        // A saved cell is not replaced, and an account serves one cell. If a name mentions both 10
        // and 20, the account goes to the 10 cell, which comes first, and the 20 cell stays open.
        if (o.hucreler.contains(it.key()) || kullanilan.contains(it->first)) continue;
        o.hucreler.insert(it.key(), Json{{"kod", ss(it->first)}, {"ad", ss(it->second)}, {"oneri", true}});
        kullanilan.insert(it->first);
    }
    return o;
}

// The given cells are copied into the result at once, so each early return hands them back
// unchanged with a note that says why nothing was asked.
KdvYzSonucu kdv_yz_tamamla(const QString& firma, const QList<double>& oranlar, const KdvHucreleri& hucreler,
                           const QList<QPair<QString, QString>>& yapraklar, const Ilerleme& ilerleme) {
    KdvYzSonucu r;
    r.hucreler = hucreler;
    const QList<KdvHucresi> bos = kdv_bos_hucreler(oranlar, r.hucreler);
    if (bos.isEmpty()) {
        r.notu = QStringLiteral("Bütün hücrelerin hesabı dolu — yapay zekâya sorulacak bir şey yok. (%0 hesapsız "
                                "kalabilir: istisna/ihraç kayıtlı faturada KDV hesabı yoktur.)");
        return r;
    }
    if (yapraklar.isEmpty()) {
        r.notu = QStringLiteral("Hesap planı okunamadı — yapay zekâ önerisi yapılamaz.");
        return r;
    }
    if (!yapay_zeka::etkin()) {
        r.notu = QStringLiteral("Yapay zekâ anahtarı tanımlı değil — bulunamayan hesapları elle seçin (Ayarlar › "
                                "Yapay Zekâ).");
        return r;
    }
    bildir(ilerleme, 40, QStringLiteral("Yapay zekâ eksik hesapları öneriyor…"));
    QList<yz_sutun::KdvIstegi> istekler;
    for (const KdvHucresi& h : bos)
        istekler.append({QVariant(h.first), h.second, KDV_TUR_ADLARI().value(h.second), KDV_TUR_YONU().value(h.second)});
    yz_sutun::KdvOnerileri cevap;
    // A service error puts its own sentence into the note; another std::exception goes to the log
    // and the user gets a general text. In both cases no cell has been touched yet.
    try {
        cevap = yz_sutun::fatura_kdv_oner(firma, istekler, yapraklar);
    } catch (const yapay_zeka::YapayZekaHatasi& e) {
        r.notu = QStringLiteral("Yapay zekâ önerisi alınamadı (%1) — hesapları elle seçebilirsiniz.").arg(e.cumle());
        return r;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Fatura KDV önerisi beklenmeyen hata: %1").arg(QString::fromUtf8(e.what())));
        r.notu = QStringLiteral("Yapay zekâ önerisi alınamadı — hesapları elle seçin.");
        return r;
    }
    // The account name is taken from the chart, not from the answer.
    QHash<QString, QString> adlar;
    for (const auto& [kod, ad] : yapraklar) adlar.insert(kod, ad);
    QSet<QString> kullanilan;
    for (const Json& h : std::as_const(r.hucreler))
        if (const QString k = hucre_kodu(h); !k.isEmpty()) kullanilan.insert(k);
    for (const KdvHucresi& h : bos) {
        const auto it = cevap.constFind(h);
        if (it == cevap.cend()) continue;
        const QString kod = it->hesap.trimmed();
        // Accounts given out in this loop count as used too. If the answer names one account for
        // two cells, the earlier cell in `bos` gets it and the other stays empty.
        if (kod.isEmpty() || kullanilan.contains(kod)) continue;
        r.hucreler.insert(h, Json{{"kod", ss(kod)}, {"ad", ss(adlar.value(kod))}, {"oneri", true}});
        kullanilan.insert(kod);
        ++r.doldu;
        if (!it->gerekce.trimmed().isEmpty()) r.gerekceler.insert(h, it->gerekce);
    }
    // Set once the service has answered, even if no cell could be filled.
    r.kullanildi = true;
    // Cells without an answer and cells whose answer was refused both count here: 5 asked and 3
    // filled leaves 2.
    const int kalan = int(bos.size()) - r.doldu;
    if (r.doldu > 0) {
        r.notu = QStringLiteral("Yapay zekâ %1 hesap önerdi — mavi yazılı hücreler ÖNERİDİR, değiştirebilirsiniz.")
                     .arg(r.doldu);
        if (kalan > 0) r.notu += QStringLiteral(" %1 hücre hâlâ boş: planınızda karşılığı bulunamadı.").arg(kalan);
    } else {
        r.notu = QStringLiteral("Yapay zekâ %1 boş hücre için planda uygun hesap bulamadı — bu hesapları Velon'da "
                                "açmanız ya da elle seçmeniz gerekir.")
                     .arg(int(bos.size()));
    }
    bildir(ilerleme, 100, r.notu);
    return r;
}

} // namespace cekirdek::fatura_akis
