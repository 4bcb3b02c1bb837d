// Dates, quick ranges and the period filter of the board, the plan of a query run, its robot
// command and the resumption of a run interrupted earlier today.
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/entegrasyon/entegrasyon_ic.h"

#include "Cekirdek/velon/velon_gonder.h"

#include <algorithm>

namespace cekirdek::entegrasyon {

using namespace ic;

namespace {

// Turns dates and period names into ranges, builds the list of companies and sources a query run
// visits, and works out what an interrupted run still has to do. plan_kur makes the plan from the
// pool's marked companies, plan_json and plan_coz carry it out to JSON and back, and komut passes
// it to the robot by file path. For a resumption, yarim_kosu returns the time of today's last run
// if that run left companies unreached, and tamamlananlari_cikar can take that time to drop the
// sources already finished. Nothing here keeps state, and an invalid `bugun` means the system
// date.
QDate bugun_ya_da(const QDate& bugun) { return bugun.isValid() ? bugun : QDate::currentDate(); }

} // namespace

std::optional<QDate> tarih_coz(const QDate& tarih) {
    if (!tarih.isValid()) return std::nullopt;
    return tarih;
}

std::optional<QDate> tarih_coz(const QString& metin_) {
    const QString m = metin_.trimmed();
    if (m.isEmpty()) return std::nullopt;
    // Slashed and dotted texts put the day first, so 3/4/2025 is 3 April; only the dashed form
    // starts with the year. The whole text must fit a format, so a date followed by a time is
    // refused.
    for (const char* bicim : {"d/M/yyyy", "d.M.yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(m, QLatin1String(bicim));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// The resume checks compare stored `bas` and `bit` with this exact text, so a change of format
// would make earlier runs unrecognisable.
QString velon_tarih(const QDate& tarih) {
    return tarih.isValid() ? tarih.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString velon_tarih(const QString& metin_) {
    const std::optional<QDate> d = tarih_coz(metin_);
    return d ? velon_tarih(*d) : QString();
}

// With 15 March 2025 as today, `bu_ay` gives 1 to 15 March, `gecen_ay` 1 to 28 February, and any
// other name 1 January to 15 March.
std::pair<QDate, QDate> hizli_aralik(const QString& ad, const QDate& bugun_) {
    const QDate bugun = bugun_ya_da(bugun_);
    const QDate ilk(bugun.year(), bugun.month(), 1);
    if (ad == QStringLiteral("bu_ay")) return {ilk, bugun};
    if (ad == QStringLiteral("gecen_ay")) return {ilk.addMonths(-1), ilk.addDays(-1)};
    return {ilk.addMonths(-2), bugun};
}

// On 15 March this is 1 February to 15 March: the whole previous month and the current one so far.
std::pair<QDate, QDate> varsayilan_aralik(const QDate& bugun_) {
    const QDate bugun = bugun_ya_da(bugun_);
    return {QDate(bugun.year(), bugun.month(), 1).addMonths(-1), bugun};
}

bool tarih_uyar(const QString& tarih, const QString& kip, const QDate& bugun_) {
    // Without a filter even an unreadable date passes; with one, an unreadable date is left out.
    if (kip.isEmpty()) return true;
    const std::optional<QDate> d = tarih_coz(tarih);
    if (!d) return false;
    const QDate bugun = bugun_ya_da(bugun_);
    if (kip.startsWith(QStringLiteral("ay:"))) {
        // `ay:2025-03` becomes 2025-03-01, of which only year and month are compared. A malformed
        // month is invalid and matches nothing.
        const QDate ay = QDate::fromString(kip.mid(3).trimmed() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        return ay.isValid() && d->year() == ay.year() && d->month() == ay.month();
    }
    // Only the year counts, so a date later this year passes, while the named ranges below end
    // today at the latest.
    if (kip == QStringLiteral("bu_yil")) return d->year() == bugun.year();
    // `onceki_ay` is the filter's word for `gecen_ay`. A name that hizli_aralik does not know ends
    // up as its three-month range.
    const QString ad = kip == QStringLiteral("onceki_ay") ? QStringLiteral("gecen_ay") : kip;
    const auto [ilk, son] = hizli_aralik(ad, bugun);
    return *d >= ilk && *d <= son;
}

QString _simdi(const QDateTime& an) {
    return (an.isValid() ? an : QDateTime::currentDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---- Plan ----------------------------------------------------------------------------------

Plan plan_kur(const Json& havuz, const QList<Firma>& firmalar_, const std::optional<QStringList>& sirket_idler,
              const std::optional<KaynakSuz>& kaynak_suz) {
    // The map points into `firmalar_` and copies nothing; if an id occurs twice, the last company
    // wins.
    QMap<QString, const Firma*> dizin;
    for (const Firma& f : firmalar_) dizin.insert(f.sirket_id, &f);
    Plan plan;
    for (const QString& id : isaretli_firmalar(havuz)) {
        // No list means every marked company, whereas an empty list means none.
        if (sirket_idler && !sirket_idler->contains(id)) continue;
        QStringList kodlar = secim(havuz, id);
        if (kaynak_suz) {
            // A company missing from the source filter is skipped. An entry without a list keeps
            // the stored selection, and one with a list can only narrow it, never add a source.
            const auto it = kaynak_suz->find(id);
            if (it == kaynak_suz->end()) continue;
            if (it->second) {
                const QStringList& istenen = *it->second;
                kodlar.erase(std::remove_if(kodlar.begin(), kodlar.end(), [&](const QString& k) { return !istenen.contains(k); }),
                             kodlar.end());
            }
        }
        if (kodlar.isEmpty()) continue;
        PlanGirdisi g;
        g.sirket_id = id;
        // A marked company that is not in `firmalar_` stays in the plan with empty names.
        if (const Firma* f = dizin.value(id)) {
            g.ad = f->ad;
            g.kisa_ad = f->kisa_ad;
        }
        g.kaynaklar = kodlar;
        plan << g;
    }
    // Nameless entries fold to empty text and so come first.
    std::stable_sort(plan.begin(), plan.end(), [](const PlanGirdisi& a, const PlanGirdisi& b) {
        // The short name stands in for a missing name, and the stable sort keeps equal names in
        // pool order.
        return _kat(a.ad.isEmpty() ? a.kisa_ad : a.ad) < _kat(b.ad.isEmpty() ? b.kisa_ad : b.ad);
    });
    return plan;
}

Json plan_json(const Plan& plan) {
    Json l = Json::array();
    for (const PlanGirdisi& g : plan) {
        Json kodlar = Json::array();
        for (const QString& k : g.kaynaklar) kodlar.push_back(s(k));
        Json j{{"sirket_id", s(g.sirket_id)}, {"ad", s(g.ad)}, {"kisa_ad", s(g.kisa_ad)}, {"kaynaklar", std::move(kodlar)}};
        // Extra keys are written last and would replace a fixed key of the same name; plan_coz
        // keeps the four fixed names out of `ek`.
        if (g.ek.is_object())
            for (auto it = g.ek.begin(); it != g.ek.end(); ++it) j[it.key()] = it.value();
        l.push_back(std::move(j));
    }
    return l;
}

QByteArray plan_metni(const Plan& plan) { return altyapi::json_metni(plan_json(plan), -1, false, false); }

Plan plan_coz(const Json& j) {
    Plan plan;
    if (!j.is_array()) return plan;
    for (const Json& g : j) {
        if (!g.is_object()) continue;
        PlanGirdisi p;
        p.sirket_id = metin(g, "sirket_id").trimmed();
        p.ad = metin(g, "ad");
        p.kisa_ad = metin(g, "kisa_ad");
        const Json& kodlar = json_al(g, "kaynaklar");
        if (kodlar.is_array())
            for (const Json& k : kodlar)
                if (k.is_string() && KODLAR().contains(q(k.get<std::string>())) && !p.kaynaklar.contains(q(k.get<std::string>())))
                    p.kaynaklar << q(k.get<std::string>());
        // Only codes listed in KODLAR were taken, each once, so an entry whose sources are all
        // unknown is dropped like one without an id.
        if (p.sirket_id.isEmpty() || p.kaynaklar.isEmpty()) continue;
        // Keys beyond the four fixed ones are kept in `ek`, so they survive reading and writing
        // the plan again.
        for (auto it = g.begin(); it != g.end(); ++it)
            if (it.key() != "sirket_id" && it.key() != "ad" && it.key() != "kisa_ad" && it.key() != "kaynaklar")
                p.ek[it.key()] = it.value();
        plan << p;
    }
    return plan;
}

QStringList komut(const QString& hedef, const QDate& bas, const QDate& bit, const QString& plan_yolu, bool getir) {
    // An invalid date leaves an empty argument behind its flag, so the later arguments keep their
    // places.
    QStringList ek{QStringLiteral("--tarih-ilk"), velon_tarih(bas), QStringLiteral("--tarih-son"), velon_tarih(bit),
                   QStringLiteral("--plan"), plan_yolu};
    if (getir) ek << QStringLiteral("--getir");
    return velon_gonder::rapor_komutu(RAPOR_TURU, {}, hedef, {}, ek);
}

// ---- Resuming ------------------------------------------------------------------------------

QString yarim_kosu(const Json& havuz, const QDate& bas, const QDate& bit, bool getir, const QDate& bugun) {
    const Json& kosular = json_al(havuz, "kosular");
    if (!kosular.is_array() || kosular.empty()) return {};
    // Only the latest run can be resumed; an earlier unfinished one is not looked for.
    const Json& son = kosular.back();
    const QString zaman = metin(son, "zaman");
    const QString gun = bugun_ya_da(bugun).toString(QStringLiteral("yyyy-MM-dd"));
    if (zaman.left(10) != gun) return {};
    if (metin(son, "bas") != velon_tarih(bas) || metin(son, "bit") != velon_tarih(bit)) return {};
    // A run that fetched also serves a request without fetching, but not the other way round.
    if (getir && !bayrak(json_al(son, "getir"))) return {};
    const Json& ulasilmayan = json_al(json_al(son, "rapor"), "ulasilmayan");
    if (!ulasilmayan.is_array() || ulasilmayan.empty()) return {};
    return zaman;
}

std::pair<Plan, int> tamamlananlari_cikar(const Plan& plan, const Json& havuz, const QDate& bas, const QDate& bit,
                                          bool getir, const QDate& bugun, const QString& kosu_zamani) {
    const QString b = velon_tarih(bas), e = velon_tarih(bit);
    const QString gun = bugun_ya_da(bugun).toString(QStringLiteral("yyyy-MM-dd"));
    const Json& sonuc = json_al(havuz, "sonuc");
    Plan yeni;
    int cikan = 0;
    for (const PlanGirdisi& g : plan) {
        const Json& kayitlar = al(sonuc, g.sirket_id);
        PlanGirdisi kalan = g;
        // The copy keeps names and extra keys; only the source list is rebuilt from what is
        // unfinished.
        kalan.kaynaklar.clear();
        for (const QString& kod : g.kaynaklar) {
            const Json& k = al(kayitlar, kod);
            const QString zaman = metin(k, "zaman");
            const QString durum = metin(k, "durum");
            // A source is finished when its stored result has the same range, fetched if fetching
            // is asked for, and ended as TAMAM, KAYIT_YOK or MENU_YOK. With a run time given, the
            // result must carry exactly that time; without one, any result of today counts.
            const bool bitti = k.is_object() && metin(k, "bas") == b && metin(k, "bit") == e &&
                               (bayrak(json_al(k, "getir")) || !getir) &&
                               (kosu_zamani.isEmpty() ? zaman.left(10) == gun : zaman == kosu_zamani) &&
                               (durum == TAMAM || durum == KAYIT_YOK || durum == MENU_YOK);
            if (bitti) ++cikan;
            else kalan.kaynaklar << kod;
        }
        // A company with nothing left disappears from the plan, but its sources still count in
        // `cikan`: of two companies with two sources each, one done and one half done, one source
        // remains and three are counted.
        if (!kalan.kaynaklar.isEmpty()) yeni << kalan;
    }
    return {yeni, cikan};
}

} // namespace cekirdek::entegrasyon
