/*
 * Gives movements their document and voucher numbers from format texts in the rules, then splits
 * vouchers that hold too many lines. The order matters: evrak_no_ata comes first, because
 * fis_no_ata copies `evrak_no` when the scope is a single movement, and fis_bol comes last,
 * because it rewrites the finished `fis_no`. All of them work in place on the same movement list
 * and rely on its order for counters, reference days and the order of first appearance. Generated
 * numbers pass through bicim_doldur, which stops the run on a bad format instead of writing a
 * wrong number.
 */
#include "Banka_Aktarim/numara.h"

#include "Banka_Aktarim/kurallar.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace banka_aktarim {

namespace {

// The default applies when the looked-up value is null; any other value is turned into text and
// used as it stands.
QString ayar_metni(const Json& ayar, const char* anahtar, const QString& varsayilan) {
    const Json& j = json_al(ayar, anahtar);
    if (j.is_null()) return varsayilan;
    return json_metin(j);
}

bool ayar_dogru(const Json& ayar, const char* anahtar, bool varsayilan) {
    return kural_anahtari(json_al(ayar, anahtar), varsayilan);
}

// Zero-padded to two digits, so March gives "03"; `dort` does the same to four for years.
QString iki(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString dort(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

// Walks the format once, copying plain characters and replacing each placeholder. With `yyyyaagg`
// = 20250307 and `sira` = 7, "{yyyyaagg}-{sira:04d}" gives "20250307-0007".
QString bicim_doldur(const QString& bicim, const QMap<QString, QVariant>& degerler, const QString& ne) {
    QString sonuc;
    const qsizetype n = bicim.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = bicim.at(i);
        // Doubled braces stand for one literal brace and must be tested before a single '{' is
        // read as the start of a placeholder.
        if (c == u'{' && i + 1 < n && bicim.at(i + 1) == u'{') { sonuc += u'{'; ++i; continue; }
        if (c == u'}' && i + 1 < n && bicim.at(i + 1) == u'}') { sonuc += u'}'; ++i; continue; }
        if (c != u'{') { sonuc += c; continue; }
        const qsizetype son = bicim.indexOf(u'}', i + 1);
        if (son < 0)
            throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 biçimi hatalı: '%2' — kapanmayan '{' var.").arg(ne, bicim));
        const QString alan = bicim.mid(i + 1, son - i - 1);
        const QString ad = alan.section(u':', 0, 0);
        const QString ozellik = alan.contains(u':') ? alan.section(u':', 1) : QString();
        if (!degerler.contains(ad))
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: %1 biçiminde bilinmeyen alan {%2}: '%3' — kullanılabilenler: %4.")
                    .arg(ne, ad, bicim, QStringList(degerler.keys()).join(QStringLiteral(", "))));
        // Splits a width such as "04d" into the zero flag "0", the width "4" and the letter. The
        // letter is accepted but not compared with the value's type, and an empty width also
        // matches.
        static const QRegularExpression oz(QStringLiteral("^(0?)(\\d*)([ds]?)$"));
        const auto m = oz.match(ozellik);
        if (!m.hasMatch())
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: %1 biçiminde {%2} alanının genişliği anlaşılmadı: '%3'.").arg(ne, alan, bicim));
        const QVariant& v = degerler[ad];
        QString deger = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
                            ? QString::number(v.toLongLong())
                            : v.toString();
        const int genislik = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        // The width is a minimum: a longer value is never cut. Without the zero flag numbers are
        // padded on the left and texts on the right.
        if (deger.size() < genislik) {
            const bool sifir = !m.captured(1).isEmpty();
            const bool sayi = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            if (sifir) {
                // The sign stays in front of the zeros and counts towards the width: -7 at width 4
                // becomes "-007".
                const bool eksi = deger.startsWith(u'-');
                QString govde = eksi ? deger.mid(1) : deger;
                govde = QString(genislik - deger.size(), u'0') + govde;
                deger = eksi ? u'-' + govde : govde;
            } else if (sayi) {
                deger = QString(genislik - deger.size(), u' ') + deger;
            } else {
                deger += QString(genislik - deger.size(), u' ');
            }
        }
        sonuc += deger;
        // Jumps to the closing brace; the loop's own step then moves past it.
        i = son;
    }
    return sonuc;
}

// Numbers every movement in list order, from a counter per day by default or from one running
// counter when the daily reset is off.
void evrak_no_ata(HareketListesi& hareketler, const Json& ayar) {
    const QString bicim = ayar_metni(ayar, "format", QStringLiteral("{yyyyaagg}-{sira:04d}"));
    const bool gunluk = ayar_dogru(ayar, "sira_gunluk_sifirlanir", true);
    QHash<QString, int> sayac;
    int genel = 0;
    // Movements of a day mostly follow each other: its text and counter are kept while the
    // day lasts.
    QDate son_gun;
    QString gun;
    int* gun_sayaci = nullptr;
    for (Hareket& h : hareketler) {
        const QDate g = h.tarih.date();
        // The null test makes the first movement take a counter even if its date equals the empty
        // starting value of `son_gun`.
        if (!gun_sayaci || g != son_gun) {
            son_gun = g;
            gun = g.toString(QStringLiteral("yyyyMMdd"));
            // A day that comes back later finds its old counter and goes on: days 3, 4, 3 get 1,
            // 1, 2. The pointer is taken anew at each table access, since an insertion into a
            // QHash may move its values.
            gun_sayaci = &sayac[gun];
        }
        int sira = gunluk ? ++*gun_sayaci : ++genel;
        h.evrak_no = bicim_doldur(bicim, {{QStringLiteral("yyyyaagg"), gun}, {QStringLiteral("sira"), sira}},
                                  QStringLiteral("evrak_no.format"));
    }
}

// Takes the day before the first of the next month, which handles leap years: 10.02.2024 goes to
// 01.03.2024 and back to 29.02.2024. December is apart because month 13 does not exist.
QDate _ay_sonu(const QDate& g) {
    if (g.month() == 12) return QDate(g.year(), 12, 31);
    return QDate(g.year(), g.month() + 1, 1).addDays(-1);
}

QDateTime _ay_sonu(const QDateTime& t) { return QDateTime(_ay_sonu(t.date()), t.time()); }

// A number found in a description wins over a generated one. Each movement adds to exactly one of
// `ekstre` and `uretilen`, so together they equal the number of movements.
NumaraKaydi fis_no_ata(HareketListesi& hareketler, const Json& ayar) {
    NumaraKaydi kayit;
    const QString kapsam = ayar_metni(ayar, "kapsam", QStringLiteral("ay"));
    const QString referans = ayar_metni(ayar, "ay_referans_gunu", QStringLiteral("son_hareket"));
    const QString ay_bicim = ayar_metni(ayar, "ay_format", QStringLiteral("{ggaayyyy}"));
    const QString ekstre_bicim = ayar_metni(ayar, "ekstre_format", QStringLiteral("{aylar}"));
    kayit.kapsam = kapsam;
    if (kapsam != QLatin1String("ay") && kapsam != QLatin1String("ekstre") && kapsam != QLatin1String("hareket"))
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: fis_no.kapsam değeri geçersiz: '%1' — \"ay\", \"ekstre\" ya da \"hareket\" olmalı.")
                .arg(kapsam));

    // 1. Numbers written in descriptions.
    QList<QRegularExpression> desenler;
    const Json& dl = json_al(ayar, "ekstre_desenleri");
    if (dl.is_array()) {
        for (const Json& d : dl) {
            // Patterns are compiled and checked before any movement is touched, so a broken one
            // stops the run with no number assigned.
            QRegularExpression r(json_metin(d), QRegularExpression::CaseInsensitiveOption);
            if (!r.isValid())
                throw altyapi::MotorDurdu(QStringLiteral("HATA: fis_no.ekstre_desenleri içindeki desen geçersiz: '%1' (%2).")
                                              .arg(json_metin(d), r.errorString()));
            desenler << r;
        }
    }
    QList<bool> bulundu(hareketler.size(), false);
    for (int i = 0; i < hareketler.size(); ++i) {
        Hareket& h = hareketler[i];
        for (const QRegularExpression& r : desenler) {
            const auto m = r.match(h.aciklama);
            if (!m.hasMatch()) continue;
            // The first capture group is the number when the pattern has one, otherwise the whole
            // match. An empty result moves on to the next pattern; the first usable one in rule
            // order wins.
            const QString no = (r.captureCount() > 0 ? m.captured(1) : m.captured(0)).trimmed();
            if (no.isEmpty()) continue;
            h.fis_no = no;
            bulundu[i] = true;
            ++kayit.ekstre;
            break;
        }
    }

    // 2-3. Groups and reference days.
    // A group's movements mostly follow each other: its key is one text shared by them, and
    // the table is looked at only when the group changes.
    const bool hareket_kapsami = kapsam == QLatin1String("hareket"), ay_kapsami = kapsam == QLatin1String("ay");
    QHash<QString, QDateTime> grup_referans;
    QDateTime* grup_gunu = nullptr;
    int son_yil = 0, son_ay = 0;
    const QString tek_grup = QStringLiteral("*");
    for (qsizetype i = 0; i < hareketler.size(); ++i) {
        Hareket& h = hareketler[i];
        if (hareket_kapsami) {
            h.fis_grup = h.evrak_no;
            continue;
        }
        const QString* onceki = i > 0 ? &hareketler[i - 1].fis_grup : nullptr;
        if (ay_kapsami) {
            const QDate g = h.tarih.date();
            // Copying the previous key shares its text. The `onceki` test also keeps the zero
            // starting year and month from being used for the first movement.
            if (onceki && g.year() == son_yil && g.month() == son_ay) h.fis_grup = *onceki;
            else h.fis_grup = QStringLiteral("%1-%2").arg(g.year()).arg(iki(g.month()));
            son_yil = g.year();
            son_ay = g.month();
        } else {
            h.fis_grup = tek_grup;
        }
        // Each movement overwrites the group's day, so the last one in list order remains, not the
        // greatest date. The pointer is renewed with each table access because an insertion may
        // move the values.
        if (!onceki || h.fis_grup != *onceki) grup_gunu = &grup_referans[h.fis_grup];
        *grup_gunu = h.tarih;
    }
    // Only the month scope can shift to the calendar month end: a last movement on 28.03.2025 then
    // gives 31032025 instead of 28032025 with the default format.
    if (kapsam == QLatin1String("ay") && referans == QLatin1String("takvim_ay_sonu")) {
        for (auto it = grup_referans.begin(); it != grup_referans.end(); ++it) it.value() = _ay_sonu(it.value());
    }

    // 5. Months of all movements, order of first appearance.
    QString aylar;
    QSet<int> gorulen;
    for (const Hareket& h : hareketler) {
        // Only the month number is compared, so the same month of two years appears once;
        // movements in March, April and March give "0304".
        const int ay = h.tarih.date().month();
        if (gorulen.contains(ay)) continue;
        gorulen.insert(ay);
        aylar += iki(ay);
    }

    // 6. Generated numbers.
    const QString bicim = kapsam == QLatin1String("ay") ? ay_bicim : ekstre_bicim;
    const QString ne = kapsam == QLatin1String("ay") ? QStringLiteral("fis_no.ay_format")
                                                     : QStringLiteral("fis_no.ekstre_format");
    // The reference day and the number are the group's: found and made once for each run of
    // the group's movements, the number one text shared by them.
    QDateTime ref;
    QString grup_no;
    bool grup_no_var = false;
    for (int i = 0; i < hareketler.size(); ++i) {
        Hareket& h = hareketler[i];
        // This scope filled no group table, so each movement is its own reference.
        if (hareket_kapsami) {
            ref = h.tarih;
        } else if (i == 0 || h.fis_grup != hareketler[i - 1].fis_grup) {
            ref = grup_referans.value(h.fis_grup);
            grup_no_var = false;
        }
        h.fis_referans = ref;
        // The reference day is set before this skip, so movements numbered from their description
        // carry one too.
        if (bulundu[i]) continue;
        if (hareket_kapsami) {
            h.fis_no = h.evrak_no;
        } else if (grup_no_var) {
            h.fis_no = grup_no;
        } else {
            const QDate g = ref.date();
            grup_no_var = true;
            // Made only when a movement of the run needs it, then reused until the group changes.
            h.fis_no = grup_no = bicim_doldur(bicim,
                                    {{QStringLiteral("ggaayyyy"), g.toString(QStringLiteral("ddMMyyyy"))},
                                     {QStringLiteral("yyyyaagg"), g.toString(QStringLiteral("yyyyMMdd"))},
                                     {QStringLiteral("ay"), iki(g.month())},
                                     {QStringLiteral("yil"), dort(g.year())},
                                     {QStringLiteral("yy"), iki(g.year() % 100)},
                                     {QStringLiteral("aylar"), aylar}},
                                    ne);
        }
        ++kayit.uretilen;
    }

    // 7. Distinct numbers.
    QSet<QString> var;
    for (qsizetype i = 0; i < hareketler.size(); ++i) {
        const Hareket& h = hareketler[i];
        // Saves a set lookup inside a run of equal numbers; the set still catches a number that
        // returns later.
        if (i > 0 && h.fis_no == hareketler[i - 1].fis_no) continue;  // seen on the movement before
        if (var.contains(h.fis_no)) continue;
        var.insert(h.fis_no);
        kayit.fis_nolar << h.fis_no;
    }
    return kayit;
}

bool karsi_satiri_var_mi(const Hareket& h, bool ek_ayir) {
    return !ek_ayir || (!h.virman && std::abs(h.tutar) >= 0.005);
}

// With the split on, an ordinary movement that changes both balances gives 3 lines and an internal
// move between them gives 2. The limits lie below one kuruş, so a change of 0.01 counts while
// floating-point residue does not.
int hareket_satir_sayisi(const Hareket& h, bool ek_ayir) {
    if (!ek_ayir) return 2;
    int n = karsi_satiri_var_mi(h, true) ? 1 : 0;
    if (std::abs(h.d_bak) > 0.004) ++n;
    if (std::abs(h.d_ek) > 0.004) ++n;
    return n;
}

QMap<QString, int> fis_bol(HareketListesi& hareketler, bool ek_ayir, std::optional<int> sinir) {
    QMap<QString, int> bolunen;
    // No limit means no split, and the numbers stay as they are.
    if (!sinir) return bolunen;
    QStringList nolar;
    std::vector<int> satirlar;
    nolar.reserve(hareketler.size());
    satirlar.reserve(size_t(hareketler.size()));
    for (const Hareket& h : hareketler) {
        nolar << h.fis_no;
        satirlar.push_back(hareket_satir_sayisi(h, ek_ayir));
    }
    for (const auto& [no, parca] : fisleri_bol(nolar, satirlar, *sinir)) bolunen.insert(no, parca);
    // `nolar` and `satirlar` were filled in movement order, so the same index leads back to the
    // movement. Only `fis_no` changes; the group and reference day stay as before.
    for (qsizetype i = 0; i < hareketler.size(); ++i) hareketler[i].fis_no = nolar[i];
    return bolunen;
}

} // namespace banka_aktarim
