/*
 * Scans an already decided statement for bookings that deserve a second look and renders the
 * findings as a Markdown report. gozden_gecir takes its thresholds from the rule file and runs
 * eight scans in a fixed order over one const Hazirlik; each scan appends its Bulgu entries to the
 * same list. kmh walks hz.donem from the opening balance, while the other scans read hz.yazilan.
 * donem also needs earlier months, which arsiv_hesap_toplamlari gets by deciding the archived
 * movements again with today's rules. gozden_gecirme_yaz runs no scan itself: it prints what
 * D.gozden_gecirme holds, so the findings must be stored there first.
 */
#include "Banka_Aktarim/gozden_gecirme.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sayi_eki.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace banka_aktarim::denetim {

using altyapi::sabit_metin;
using altyapi::yuvarla2;

namespace {

using ic::gun_metni;
using ic::iso;

// Kinds of finding, the first field of a Bulgu. Several scan functions below bear the same words
// in lower case.
const QString GECICI = QStringLiteral("gecici"), KMH = QStringLiteral("kmh"), DONEM = QStringLiteral("donem"),
              AYKIRI = QStringLiteral("aykiri"), AGIRLIK = QStringLiteral("agirlik"),
              MUKERRER = QStringLiteral("mukerrer"), YON = QStringLiteral("yon"), TEMIZ = QStringLiteral("temiz"),
              OGRENILEN = QStringLiteral("ogrenilen");
// Targets of a finding, its last field. bulgu() takes EKSTRE when the caller names none.
const QString EKSTRE = QStringLiteral("ekstre"), EKSTRE_BEKLEYEN = QStringLiteral("ekstre_bekleyen"),
              HEDEF_DENETIM = QStringLiteral("denetim");

// Month key such as "2024-03". With the year first and two-digit months, text order is time order;
// donem compares these keys with ">=" and relies on that. The archive totals cut their keys from
// the record's date text in the same shape.
QString ay(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM")); }

// "%s | %s | %s": day, amount, the first `n` characters of the description.
QString satir(const Hareket& h, int n = 60) {
    // The three texts go into one arg() call, which fills all places in a single pass. With
    // chained calls a "%3" inside a bank description would itself be taken for a place and filled.
    return QStringLiteral("%1 | %2 | %3").arg(gun_metni(h.tarih), para(h.tutar), h.aciklama.left(n));
}

// Printf's %.0f: correctly rounded, an exact half to the even number.
QString tam(double x) { return sabit_metin(x, 0); }

// Takes the list by value because it sorts it; the callers' order stays as it was. {40, 10, 20}
// gives 20, {10, 20, 40, 50} gives (20 + 40) / 2 = 30. An empty list gives 0, which the scans' "md
// <= 0.005" test then treats as nothing to compare with.
double medyan(QList<double> l) {
    std::sort(l.begin(), l.end());
    const qsizetype n = l.size();
    if (n == 0) return 0;
    return n % 2 ? l[n / 2] : (l[n / 2 - 1] + l[n / 2]) / 2;
}

// Reads a whole number from a setting that may be a number or text. 3.9 is cut to 3 and " 12 "
// gives 12, while "2.5", "-3", true and a missing value give nothing, so the caller keeps its
// default.
std::optional<int> tam_sayi(const Json& j) {
    if (j.is_number_integer()) return int(j.get<long long>());
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The bound keeps the cast to int in range; a float beyond it counts as unreadable instead
        // of overflowing.
        if (std::isfinite(d) && std::abs(d) < 2e9) return int(std::trunc(d));
        return std::nullopt;
    }
    if (j.is_string()) {
        static const QRegularExpression rakam(QStringLiteral("^\\d+$"));
        const QString m = QString::fromStdString(j.get<std::string>()).trimmed();
        bool tamam = false;
        const int d = m.toInt(&tamam);
        // Both tests are needed: toInt alone would accept a sign such as "+5", and the pattern
        // alone would accept digits too long for an int.
        if (rakam.match(m).hasMatch() && tamam) return d;
    }
    return std::nullopt;
}

// Fractional settings and amounts go through the amount reader in its Duz form; what it can't read
// comes back as nothing.
std::optional<double> kesir(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz); }

QString varsayilan_kodu(const Json& kural) { return json_metin(json_al(json_al(kural, "varsayilan_hesap"), "kod")); }

// Accounts left out of the donem and aykiri scans: the firm's listed bank accounts, the
// statement's own account and the default account. Their totals say nothing about a counterparty,
// and gecici already reports the default account. agirlik and mukerrer don't use this set, so
// movements on these accounts still count there.
QSet<QString> kendi_kodlar(const Hazirlik& hz) {
    QSet<QString> k;
    for (const BankaHesabi& b : hz.hesaplar) k.insert(b.kod);
    k.insert(hz.banka_kod);
    k.insert(varsayilan_kodu(hz.kural));
    return k;
}

Bulgu bulgu(const QString& tur, const QString& seviye, const QString& metin, const QStringList& satirlar = {},
            const QString& hedef = EKSTRE) {
    return Bulgu{tur, seviye, metin, satirlar, hedef};
}

// ---- The scans, in their order ------------------------------------------------------------------

// Movements of a group, pointing into the preparation (which outlives every scan).
using Isaretciler = QList<const Hareket*>;

// Reports the movements booked to the default account. One such movement is enough for a finding;
// the share test below only lengthens its text. The list holds pointers into hz.yazilan, which
// must not change while the scan runs.
void gecici(const Hazirlik& hz, const AykirilikAyarlari& a, QList<Bulgu>& B) {
    const QString kod = varsayilan_kodu(hz.kural);
    Isaretciler bekleyen;
    altyapi::KurusToplami toplam;
    for (const Hareket& h : hz.yazilan)
        if (h.hesap == kod) {
            bekleyen << &h;
            toplam += h.tutar;
        }
    if (bekleyen.isEmpty()) return;
    QString metin = QStringLiteral("%1 hareket geçici hesapta (%2) — toplam %3 TL")
                        .arg(QString::number(bekleyen.size()), kod, para(toplam.tl()));
    const int n = int(hz.yazilan.size()), b = int(bekleyen.size());
    const double oran = double(b) / n;
    // The hint at a missing rule needs enough movements, at least two pending ones and a share
    // strictly above the threshold. With 20 movements, 3 of them pending and gecici_orani 0.10,
    // the share is 0.15 and the text says %15; with 2 pending the share is 0.10 and nothing is
    // added.
    if (n >= a.en_az_kayit && b >= 2 && oran > a.gecici_orani)
        metin += QStringLiteral(" · %1 hareketin %2 tanesi (%%3) — kural eksiği olabilir")
                     .arg(QString::number(n), QString::number(b), tam(oran * 100));
    QStringList satirlar;
    for (int i = 0; i < std::min(b, 10); ++i) satirlar << satir(*bekleyen[i]);
    B << bulgu(GECICI, UYARI, metin, satirlar, EKSTRE_BEKLEYEN);
}

// Rebuilds the running balance and finds the days on which it went below zero. It needs the
// period's movements in hz.donem, in their statement order: a missing or moved one would shift the
// balances after it.
void kmh(const Hazirlik& hz, QList<Bulgu>& B) {
    double bakiye = hz.ACILIS_BAK;
    std::map<QDate, double> en_dusuk;
    QSet<QDate> ek_gunleri;
    for (const Hareket& h : hz.donem) {
        // Rounding after each step keeps binary fractions from piling up over a long statement.
        bakiye = yuvarla2(bakiye + h.tutar);
        const QDate g = h.tarih.date();
        auto it = en_dusuk.find(g);
        // Keeps the day's lowest balance, not its last one. Opening at 100, then -250 and +200 on
        // the same day give -150 and 50: the day counts as overdrawn by 150 although it closes
        // above zero.
        if (it == en_dusuk.end())
            en_dusuk.emplace(g, bakiye);
        else
            it->second = std::min(it->second, bakiye);
        // Days on which the statement's own extra-account column is negative. They only add a
        // sentence to the finding: if the computed balance never drops below zero, these days
        // raise nothing by themselves.
        if (h.ek < -0.005) ek_gunleri.insert(g);
    }
    QList<std::pair<QDate, double>> eksi;
    // Half a kuruş of tolerance, so a rounding remnant around zero isn't taken for an overdraft.
    // The map runs by date, which also puts the rows of the finding in date order.
    for (const auto& [g, b] : en_dusuk)
        if (b < -0.005) eksi.append({g, b});
    if (eksi.isEmpty()) return;
    std::pair<QDate, double> derin = eksi.first();
    // The strict comparison keeps the earliest day when two days are equally deep.
    for (const auto& e : eksi)
        if (e.second < derin.second) derin = e;
    QString metin = QStringLiteral("KMH kullanımı var: %1 gün banka hesabı eksiye düştü, en derin %2 TL (%3).")
                        .arg(QString::number(eksi.size()), para(derin.second),
                             derin.first.toString(QStringLiteral("dd.MM.yyyy")));
    if (!ek_gunleri.isEmpty())
        metin += QStringLiteral(" Ekstrenin 'Ek Hesap Bakiyesi' sütunu da %1 gün eksi gösteriyor (bağımsız kanıt).")
                     .arg(ek_gunleri.size());
    metin += QStringLiteral(
        " 102 varlık hesabıdır, alacak bakiye veremez — eksi kısım KMH'dir (300 grubu). Çözüm: (a) fişler Velon'a "
        "yüklendikten sonra Mutabakat sekmesinden KMH kullanım fişi üretin, (b) ya da kural dosyasında "
        "ayarlar.ek_hesap_ayristir = true yapın.");
    QStringList satirlar;
    for (int i = 0; i < std::min<qsizetype>(eksi.size(), 10); ++i)
        satirlar << QStringLiteral("%1 | gün içi en düşük %2 TL")
                        .arg(eksi[i].first.toString(QStringLiteral("dd.MM.yyyy")), para(eksi[i].second));
    B << bulgu(KMH, UYARI, metin, satirlar, EKSTRE);
}

// Compares each account's monthly total with the same account's earlier months in the archive.
// Totals are sums of absolute amounts, so money in and money out on one account add up instead of
// cancelling: +500 and -500 make 1,000.
void donem(const Hazirlik& hz, const AykirilikAyarlari& a, const QSet<QString>& kendi, QList<Bulgu>& B) {
    QMap<QString, QMap<QString, double>> onceki;
    QStringList baglanamayan;
    try {
        onceki = arsiv_hesap_toplamlari(hz, &baglanamayan);
    } catch (const std::exception&) {
        onceki.clear();
    }
    if (!baglanamayan.isEmpty())
        B << bulgu(DONEM, BILGI,
                   QStringLiteral("Dönem karşılaştırması eksik: hareket arşivindeki %1 kayıt bugünkü kurallarla yeniden "
                                  "karara bağlanamadı — önceki ay toplamlarına girmedi.")
                       .arg(QString::number(baglanamayan.size())),
                   baglanamayan.mid(0, 10), HEDEF_DENETIM);
    // Records existed but none gave a total; the finding above already says so, and the next one
    // would wrongly claim that there is no earlier period.
    if (onceki.isEmpty() && !baglanamayan.isEmpty()) return;
    if (onceki.isEmpty()) {
        B << bulgu(DONEM, BILGI,
                   QStringLiteral("Dönem karşılaştırması yapılamadı — hareket arşivinde karşılaştıracak önceki dönem "
                                  "yok (bu hesabın ilk ekstresi olabilir). Sonraki ekstrelerde hesap toplamları önceki "
                                  "aylarla karşılaştırılacak."),
                   {}, HEDEF_DENETIM);
        return;
    }
    QMap<QString, QMap<QString, double>> simdi;
    for (const Hareket& h : hz.yazilan) {
        if (kendi.contains(h.hesap) || std::abs(h.tutar) <= 0.005) continue;
        double& t = simdi[ay(h.tarih)][h.hesap];
        t = yuvarla2(t + std::abs(h.tutar));
    }
    for (auto m = simdi.cbegin(); m != simdi.cend(); ++m) {
        for (auto k = m.value().cbegin(); k != m.value().cend(); ++k) {
            const double toplam = k.value();
            if (toplam < a.kucuk_tutar) continue;
            QList<double> degerler;
            QStringList aylar;
            for (auto o = onceki.cbegin(); o != onceki.cend(); ++o) {
                // The archive can also hold the same month or later ones, for example when an
                // older statement is processed again. Only earlier months count, and a month
                // without this account is skipped rather than counted as zero, which would pull
                // the median down.
                if (o.key() >= m.key() || !o.value().contains(k.key())) continue;
                degerler << o.value().value(k.key());
                aylar << QStringLiteral("%1: %2 TL").arg(_ay_ad(o.key()), para(o.value().value(k.key())));
            }
            if (degerler.isEmpty()) continue;
            // The keys run in time order, so this takes the latest three months or fewer. Earlier
            // totals 100, 200, 900, 400 leave 200, 900, 400 with median 400; with donem_kati 3 the
            // account is reported only above 1,200, and exactly 1,200 passes.
            const double md = medyan(degerler.mid(std::max<qsizetype>(0, degerler.size() - 3)));
            if (md <= 0.005 || toplam <= md * a.donem_kati) continue;
            B << bulgu(DONEM, UYARI,
                       QStringLiteral("%1 %2: %3 ayında %4 TL — önceki dönem(ler) %5 TL (%6 kat). Dönem sıçraması: "
                                      "gözden geçirin.")
                           .arg(k.key(), hz.plan.ad(k.key()), _ay_ad(m.key()), para(toplam), para(md),
                                tam(toplam / md)),
                       {QStringLiteral("karşılaştırılan aylar: ") + aylar.join(QStringLiteral(", "))}, EKSTRE);
        }
    }
}

// Looks within one account for amounts far above its usual size. The median serves as the typical
// amount because a single huge payment hardly moves it, while an average would rise with the very
// outlier being sought.
void aykiri(const Hazirlik& hz, const AykirilikAyarlari& a, const QSet<QString>& kendi, QList<Bulgu>& B) {
    QMap<QString, Isaretciler> gruplar;
    for (const Hareket& h : hz.yazilan)
        if (!kendi.contains(h.hesap)) gruplar[h.hesap] << &h;
    for (auto g = gruplar.cbegin(); g != gruplar.cend(); ++g) {
        const Isaretciler& l = g.value();
        // With few movements the median says little, so small groups are skipped.
        if (l.size() < a.en_az_kayit) continue;
        QList<double> mutlak;
        for (const Hareket* h : l) mutlak << std::abs(h->tutar);
        const double md = medyan(mutlak);
        if (md <= 0.005) continue;
        Isaretciler aykirilar;
        // Both limits must be met. For 100, 100, 120 and 5,000 the median is 110; with medyan_kati
        // 10 the limit is 1,100 and 5,000 is listed, provided it also reaches kucuk_tutar. That
        // second limit keeps tiny accounts quiet.
        for (const Hareket* h : l)
            if (std::abs(h->tutar) > md * a.medyan_kati && std::abs(h->tutar) >= a.kucuk_tutar) aykirilar << h;
        if (aykirilar.isEmpty()) continue;
        QStringList satirlar;
        for (int i = 0; i < std::min<qsizetype>(aykirilar.size(), 5); ++i) satirlar << satir(*aykirilar[i]);
        B << bulgu(AYKIRI, UYARI,
                   QStringLiteral("%1 %2: %3 kaydın tipik tutarı %4 TL (medyan) — %5 kayıt medyanın %6 katını aşıyor, "
                                  "gözden geçirin.")
                       .arg(g.key(), hz.plan.ad(g.key()), QString::number(l.size()), para(md),
                            QString::number(aykirilar.size()), QString::number(a.medyan_kati)),
                   satirlar, EKSTRE);
    }
}

// Looks for single movements that make up a large share of a month's incoming or outgoing money.
// Both the month and the direction must have at least en_az_kayit movements; otherwise almost any
// movement would weigh heavily.
void agirlik(const Hazirlik& hz, const AykirilikAyarlari& a, QList<Bulgu>& B) {
    QMap<QString, Isaretciler> aylar;
    for (const Hareket& h : hz.yazilan) aylar[ay(h.tarih)] << &h;
    // A candidate with its finished text; the share is kept beside it only for the sort.
    struct Aday {
        double pay;
        QString metin;
    };
    QList<Aday> adaylar;
    for (auto m = aylar.cbegin(); m != aylar.cend(); ++m) {
        const Isaretciler& l = m.value();
        if (l.size() < a.en_az_kayit) continue;
        // Every movement enters with its sign turned, so finding a movement's own amount in the
        // set means that the same date has an equal one in the other direction. +5,000 and -5,000
        // on one date put -5,000 and +5,000 in the set, and both are passed over. Rounding on both
        // sides makes the exact comparison of doubles dependable.
        QSet<QPair<QString, double>> ters;
        for (const Hareket* h : l) ters.insert({iso(h->tarih), yuvarla2(-h->tutar)});
        for (const bool giris : {true, false}) {
            Isaretciler yon;
            double toplam = 0;
            for (const Hareket* h : l)
                if (giris ? h->tutar > 0.005 : h->tutar < -0.005) {
                    yon << h;
                    toplam += std::abs(h->tutar);
                }
            if (yon.size() < a.en_az_kayit || toplam <= 0.005) continue;
            for (const Hareket* hp : yon) {
                const Hareket& h = *hp;
                if (ters.contains({iso(h.tarih), yuvarla2(h.tutar)})) continue;
                // Passed-over pairs still count in the total they are measured against. 6,000 of
                // 10,000 incoming gives 0.6 and is reported as %60 if tek_hareket_orani is below
                // that.
                const double pay = std::abs(h.tutar) / toplam;
                if (pay > a.tek_hareket_orani && std::abs(h.tutar) >= a.kucuk_tutar)
                    adaylar << Aday{pay, QStringLiteral("%1 tarihli tek hareket %2 TL — %3 ayının %4 toplamının %5 (%6)")
                                             .arg(gun_metni(h.tarih), para(h.tutar), _ay_ad(m.key()),
                                                  giris ? QStringLiteral("giriş") : QStringLiteral("çıkış"),
                                                  altyapi::sayi_ekli(QStringLiteral("%") + tam(pay * 100), altyapi::SayiEki::Iyelik),
                                                  h.aciklama.left(45))};
            }
        }
    }
    // Heaviest first across all months, because only five are written out. The stable sort leaves
    // equal shares in month order, incoming before outgoing.
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& x, const Aday& y) { return x.pay > y.pay; });
    for (int i = 0; i < std::min<qsizetype>(adaylar.size(), 5); ++i)
        B << bulgu(AGIRLIK, UYARI, adaylar[i].metin, {}, EKSTRE);
    if (adaylar.size() > 5)
        B << bulgu(AGIRLIK, BILGI,
                   QStringLiteral("… ve %1 benzer ağırlık uyarısı daha (eşik: denetim.aykirilik.tek_hareket_orani)")
                       .arg(adaylar.size() - 5),
                   {}, EKSTRE);
}

// Groups movements by day, signed rounded amount and description fingerprint; two or more under
// one key are a suspected repeat. As the sign is part of the key, a payment and its refund never
// fall together. A std::map fits because the tuple already has an order.
void mukerrer(const Hazirlik& hz, const AykirilikAyarlari& a, QList<Bulgu>& B) {
    std::map<std::tuple<QDate, double, QString>, Isaretciler> gruplar;
    for (const Hareket& h : hz.yazilan)
        if (std::abs(h.tutar) >= a.kucuk_tutar)
            gruplar[{h.tarih.date(), yuvarla2(h.tutar), parmak_izi(h.aciklama)}] << &h;
    QStringList satirlar;
    int grup = 0;
    for (const auto& [anahtar, l] : gruplar) {
        if (l.size() < 2) continue;
        // The counter goes on past eight so that the message gives the true number of groups; only
        // the rows are cut.
        if (++grup <= 8)
            satirlar << QStringLiteral("%1 | %2 TL × %3 | %4")
                            .arg(std::get<0>(anahtar).toString(QStringLiteral("dd.MM.yyyy")), para(std::get<1>(anahtar)),
                                 QString::number(l.size()), l.first()->aciklama.left(55));
    }
    if (grup == 0) return;
    if (grup > 8) satirlar << QStringLiteral("… ve %1 grup daha").arg(grup - 8);
    B << bulgu(MUKERRER, UYARI,
               QStringLiteral("Aynı gün · aynı tutar · aynı açıklama çekirdeğiyle tekrarlanan %1 grup var — mükerrer "
                              "OLABİLİR (bakiye zinciri tutuyorsa seri ödemedir), ekstreden doğrulayın.")
                   .arg(grup),
               satirlar, EKSTRE);
}

// Gathers the movements whose account was chosen by the direction of the money, recognised only by
// the marker inside h.kural. If the wording of that rule text changes, this scan finds nothing and
// gives no sign of it.
void yon(const Hazirlik& hz, QList<Bulgu>& B) {
    QMap<QString, Isaretciler> gruplar;
    int adet = 0;
    for (const Hareket& h : hz.yazilan)
        if (h.kural.contains(QStringLiteral("· yön:"))) {
            gruplar[h.hesap] << &h;
            ++adet;
        }
    if (adet == 0) return;
    QStringList satirlar;
    // Stops after ten accounts, but the message counts all movements and accounts. The totals here
    // are signed, so opposite movements on one account offset each other.
    for (auto g = gruplar.cbegin(); g != gruplar.cend() && satirlar.size() < 10; ++g) {
        altyapi::KurusToplami toplam;
        for (const Hareket* h : g.value()) toplam += h->tutar;
        satirlar << QStringLiteral("%1 %2 | %3 hareket | %4 TL")
                        .arg(g.key(), hz.plan.ad(g.key()), QString::number(g.value().size()), para(toplam.tl()));
    }
    B << bulgu(YON, UYARI,
               QStringLiteral("%1 hareketin carisi YÖN kuralıyla seçildi (%2 hesap): aynı unvan hesap planında birden çok "
                              "kartta duruyor, hangisi olduğuna paranın yönü karar verdi — çıkışta borç kartı "
                              "(32x/33x), girişte alacak kartı (12x/13x). Doğrulayın; yanlışsa o cariye kural yazın "
                              "(kural bu seçimi ezer).")
                   .arg(adet)
                   .arg(gruplar.size()),
               satirlar, EKSTRE);
}

// A learned record decides the movements of one counterparty. A record whose movements the
// chart gives to different current accounts when no learned record is used (an earlier
// version's "HAVALE GELEN" booking every payer's transfer to one account) books one payer's
// money to another's account, as the user's own decision and past every other check: each
// such record is a finding with its movements. Movements the chart names no one for say
// nothing either way (a similar record gathers the spellings of one payee).
void ogrenilen(const Hazirlik& hz, QList<Bulgu>& B) {
    static const QString ONEK = QStringLiteral("Ö öğrenilmiş");
    QMap<QString, Isaretciler> gruplar;  // the record (the label's fingerprint) -> its movements
    for (const Hareket& h : hz.yazilan)
        if (h.kural.startsWith(ONEK)) {
            // The record's name stands between the first "(" and the last ")", so brackets within
            // it survive: "(A (B) C)" gives "A (B) C". A rule text without such a pair can't be
            // assigned to a record and is left out.
            const qsizetype ac = h.kural.indexOf(u'('), kapa = h.kural.lastIndexOf(u')');
            if (ac < 0 || kapa <= ac) continue;
            gruplar[h.kural.mid(ac + 1, kapa - ac - 1)] << &h;
        }
    if (gruplar.isEmpty()) return;
    // The same decisions without any learned record: what the rules and the chart say.
    const KararKurallari karar(json_al(hz.kural, "kurallar"), hz.cari, json_al(hz.kural, "varsayilan_hesap"),
                               json_al(hz.kural, "cari_esleme"), nullptr, json_al(hz.kural, "ogrenme"), &hz.kimlik,
                               hz.kendi, &hz.kodlar);
    for (auto g = gruplar.cbegin(); g != gruplar.cend(); ++g) {
        const Isaretciler& l = g.value();
        // One movement can't show two counterparties.
        if (l.size() < 2) continue;
        QStringList taraflar, satirlar;
        for (const Hareket* h : l) {
            // bul() wants a movement it may write to; this local one takes that, as the prepared
            // movements are const.
            Hareket iz;
            const Karar k = karar.bul(h->aciklama, &iz, h->tutar);
            // Only decisions that name a current account count as a counterparty. A keyword rule
            // or the default account says nothing about who paid.
            if (!k.kural.startsWith(QStringLiteral("K1 cari"))) continue;
            if (!taraflar.contains(k.kod)) taraflar << k.kod;
            satirlar << satir(*h, 55) + QStringLiteral(" | cari: %1 %2").arg(k.kod, k.ad);
        }
        // Different descriptions that all lead to the same account are what a learned record is
        // for; only a second account makes it a finding.
        if (taraflar.size() < 2) continue;
        const QString hesap = l.first()->hesap;
        B << bulgu(OGRENILEN, UYARI,
                   QStringLiteral("Öğrenilmiş kayıt “%1” (%2 %3) %4 farklı karşı tarafın %5 hareketine karar verdi — bir "
                                  "carinin parası başkasının hesabına gidiyor olabilir. Kaydı 'Öğrenilen Kararlar'dan "
                                  "silin; bu hareketler için kural yazın.")
                       .arg(g.key(), hesap, hz.plan.ad(hesap), QString::number(taraflar.size()),
                            QString::number(l.size())),
                   satirlar.mid(0, 10), EKSTRE);
    }
}

} // namespace

AykirilikAyarlari aykirilik_ayarlari(const Json& kural) {
    AykirilikAyarlari a;
    const Json& b = json_al(json_al(kural, "denetim"), "aykirilik");
    if (!b.is_object()) return a;
    const auto tam_al = [&](const char* ad, int& hedef) {
        if (auto d = tam_sayi(json_al(b, ad))) hedef = *d;
    };
    const auto kesir_al = [&](const char* ad, double& hedef) {
        if (auto d = kesir(json_al(b, ad))) hedef = *d;
    };
    tam_al("donem_kati", a.donem_kati);
    tam_al("medyan_kati", a.medyan_kati);
    kesir_al("tek_hareket_orani", a.tek_hareket_orani);
    kesir_al("gecici_orani", a.gecici_orani);
    tam_al("en_az_kayit", a.en_az_kayit);
    kesir_al("kucuk_tutar", a.kucuk_tutar);
    return a;
}

// Turns "2024-03" into the third entry of AY_ADLARI(), dropping the year. A text without a
// two-digit month from 01 to 12 in that place comes back unchanged, so a message still shows
// something.
QString _ay_ad(const QString& ay) {
    bool tamam = false;
    const int m = ay.mid(5, 2).toInt(&tamam);
    if (!tamam || ay.mid(5, 2).size() != 2 || m < 1 || m > 12) return ay;
    return AY_ADLARI().at(m - 1);
}

// Totals per month and account from the archived movements of this bank account. The accounts come
// from deciding each record again, not from the archive, so a rule changed since then applies to
// old and new months alike and the comparison stays even.
QMap<QString, QMap<QString, double>> arsiv_hesap_toplamlari(const Hazirlik& hz, QStringList* karara_baglanamayan) {
    QMap<QString, QMap<QString, double>> toplam;
    // The shared pointer must live as long as the loop, because kayitlar refers into its JSON.
    const std::shared_ptr<const Json> arsiv = arsiv_oku(hz.dizin);
    const Json& kayitlar = json_al(json_al(*arsiv, altyapi::ss(hz.banka_kod).c_str()), "hareketler");
    if (!kayitlar.is_array()) return toplam;
    const QString kaynak = QFileInfo(hz.ekstre_yolu).fileName();
    const Json& kurallar = json_al(hz.kural, "kurallar");
    const Json& varsayilan = json_al(hz.kural, "varsayilan_hesap");
    const Json& cari_ayar = json_al(hz.kural, "cari_esleme");
    const Json& ogrenme = json_al(hz.kural, "ogrenme");
    // Notes a record that couldn't be used as "date | description | reason", with "?" for a
    // missing date. Without a list from the caller such records are dropped silently.
    const auto baglanamadi = [&](const Json& r, const QString& neden) {
        if (!karara_baglanamayan) return;
        const QString t = r.is_object() ? json_metin(json_al(r, "t")) : QString();
        const QString a = r.is_object() ? json_metin(json_al(r, "a")).left(45) : QString();
        *karara_baglanamayan << QStringList{t.isEmpty() ? QStringLiteral("?") : t, a, neden}.join(QStringLiteral(" | "));
    };
    // The rules prepared once for all records; a preparation that fails fails each decision.
    std::optional<KararKurallari> karar;
    std::string karar_hatasi;
    try {
        // Learned records take part here when there are any, whereas ogrenilen() leaves them out
        // on purpose to see what the rules alone would say.
        karar.emplace(kurallar, hz.cari, varsayilan, cari_ayar, hz.ogrenilen ? &*hz.ogrenilen : nullptr, ogrenme,
                      &hz.kimlik, hz.kendi, &hz.kodlar);
    } catch (const std::exception& e) {
        karar_hatasi = e.what();
    }
    for (const Json& r : kayitlar) {
        try {
            if (!r.is_object()) {
                baglanamadi(r, QStringLiteral("kayıt okunamadı"));
                continue;
            }
            // Records that came from this same statement file are skipped; on a second run the
            // statement would otherwise be measured against itself.
            if (json_metin(json_al(r, "k")) == kaynak) continue;
            // "2024-03-15" becomes "2024-03". A shorter text or an amount that isn't a number
            // sends the record to the unusable list.
            const QString ay = json_metin(json_al(r, "t")).left(7);
            const Json& tu = json_al(r, "tu");
            if (ay.size() != 7 || !tu.is_number()) {
                baglanamadi(r, QStringLiteral("tarih ya da tutar okunamadı"));
                continue;
            }
            const double tutar = tu.get<double>();
            if (std::abs(tutar) <= 0.005) continue;
            // The production's own inputs: the movement record and the other accounts' bank codes.
            Hareket h;
            h.tutar = tutar;
            h.aciklama = json_metin(json_al(r, "a"));
            if (!karar) throw std::runtime_error(karar_hatasi);
            const Karar k = karar->bul(h.aciklama, &h, tutar);
            double& t = toplam[ay][k.kod];
            t = yuvarla2(t + std::abs(tutar));
        } catch (const std::exception& e) {
            baglanamadi(r, QString::fromUtf8(e.what()));
        }
    }
    return toplam;
}

// Runs the scans and returns their findings in that order. A statement without movements in its
// period gives an empty list, not the "nothing found" entry, because nothing was looked at.
QList<Bulgu> gozden_gecir(const Hazirlik& hz) {
    QList<Bulgu> B;
    if (hz.donem.isEmpty()) return B;
    const AykirilikAyarlari a = aykirilik_ayarlari(hz.kural);
    const QSet<QString> kendi = kendi_kodlar(hz);
    gecici(hz, a, B);
    kmh(hz, B);
    donem(hz, a, kendi, B);
    aykiri(hz, a, kendi, B);
    agirlik(hz, a, B);
    mukerrer(hz, a, B);
    yon(hz, B);
    ogrenilen(hz, B);
    // Only warnings count here. Information entries, such as a missing earlier period, may stand
    // beside the good news, which is put first.
    if (std::none_of(B.cbegin(), B.cend(), [](const Bulgu& b) { return b.seviye == UYARI; }))
        B.prepend(bulgu(TEMIZ, OK,
                        QStringLiteral("Abukluk taraması dikkat çeken bir şey bulamadı — geçici hesap, KMH, dönem "
                                       "sıçraması, aykırı tutar, ay içi ağırlık, mükerrer şüphesi ve yön kuralıyla "
                                       "seçilen cariler tarandı."),
                        {}, HEDEF_DENETIM));
    return B;
}

// Stands in for the findings when the review itself fails. Its level is information, so the
// failure alone doesn't count as a warning about the statement.
Bulgu gozden_gecirme_hatasi(const QString& neden) {
    return Bulgu{QStringLiteral("hata"), BILGI,
                 QStringLiteral("Gözden geçirme çalışamadı: %1 — deterministik kontroller geçerli.").arg(neden), {},
                 HEDEF_DENETIM};
}

// Writes the findings to the report folder and returns the path. Without movements there is no
// period to name the file after, so it writes nothing and returns an empty text. The name carries
// firm, period and account, which keeps the reports of different accounts apart.
QString gozden_gecirme_yaz(const Denetim& D, const QString& dizin, const QString& firma,
                           const HareketListesi& hareketler, const Json& kural,
                           const std::optional<DonemBilgi>& donem) {
    if (hareketler.isEmpty()) return {};
    const QString etiket =
        donem_etiketi(hareketler, nullptr, donem ? std::optional<bool>(donem->kismi) : std::nullopt);
    const QString yol = QDir(cikti_dizini(dizin, ALT_RAPOR))
                            .filePath(cikti_adi(firma, QStringLiteral("banka_gozden_gecirme"), QStringLiteral("md"),
                                                etiket, cikti_hesap_eki(kural)));
    QString baslik = json_metin(json_al(kural, "firma"));
    if (baslik.isEmpty()) baslik = firma;
    QStringList s;
    s << QStringLiteral("# %1 — Gözden Geçirme").arg(baslik) << QString()
      << QStringLiteral("Denetimin akıl süzgeci: 30+ deterministik kontrolün üstüne 'bak buna' diyen taramalar.")
      << QStringLiteral("Hiçbir bulgu dosyayı geçersiz saymaz, hiçbir dosya değiştirilmez.")
      << QStringLiteral("Eşikler: `Kurallar/banka_aktarim_genel_kurallar.json` → `denetim.aykirilik` (firma dosyası "
                        "ezebilir).")
      << QString();
    for (const Bulgu& b : D.gozden_gecirme) {
        const QString rozet = b.seviye == UYARI ? QStringLiteral("⚠️")
                              : b.seviye == OK  ? QStringLiteral("✅")
                                                : QStringLiteral("ℹ️");
        s << QStringLiteral("- %1 %2").arg(rozet, b.metin);
        // A second cap on the rows: the scans mostly cut their own lists, but mukerrer, for one,
        // can add a closing line after its eight.
        for (int i = 0; i < std::min<qsizetype>(b.satirlar.size(), 10); ++i) s << QStringLiteral("    - ") + b.satirlar[i];
    }
    s << QString();
    const auto sonuc = altyapi::atomik_yaz(yol, s.join(u'\n').toUtf8(), QStringLiteral(".tmp"));
    altyapi::tutuluyorsa_at(yol, sonuc);  // a review held open is the caller's to word
    // A failed write ends in an exception, so a path that is returned stands for a written report.
    if (!sonuc) throw std::runtime_error(sonuc.hata.toStdString());
    return yol;
}

} // namespace banka_aktarim::denetim
