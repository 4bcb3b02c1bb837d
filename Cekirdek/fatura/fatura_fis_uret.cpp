// The monthly invoice voucher: the period's candidate invoices, their lines grouped into one
// voucher per month, the voucher file through the one voucher writer, the Markdown report,
// the history row and the last-run record.
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace cekirdek::fatura_fis {

using altyapi::para;
using altyapi::yuvarla2;
using fis_ortak::json_al;
namespace fa = fatura_akis;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.fatura_fis")); }

QString (*const metin)(const Json&, const char*) = fa::_alan_metni;

QString (*const yon_kesin)(const QString&) = fa::_yon_kesin;

// Given as the reason when `fis_satirlari` itself meets a repeat; copies that `fis_kayitlari` has
// already merged are counted as `mukerrer` instead and do not appear among the skipped.
const QString IKINCI_KEZ = QStringLiteral("Bu fatura fişte zaten var — ikinci kez yazılmaz.");

// The length test admits only the bare ten-character form: "2024-03-05" reads, while
// "2024-03-05T10:00" or an empty text gives an invalid date. Callers therefore test `isValid()`
// before they use the result.
QDate iso_tarih(const QString& t) { return t.size() == 10 ? QDate::fromString(t, Qt::ISODate) : QDate(); }

// Title and number are joined with a space, and the outer trim removes that space when either one
// is missing. With both empty the line still gets a text, FATURA, and the result is cut at 250
// characters.
QString detay_metni(const Json& satir) {
    const QString d = QString(metin(satir, "unvan").simplified() + u' ' + metin(satir, "fatura_no").trimmed()).trimmed();
    return (d.isEmpty() ? QStringLiteral("FATURA") : d).left(250);
}

// Reads only the result structure, so the counts and sums in `S` must be filled before the call. A
// `|` inside a title becomes `/`, because it would otherwise open a new column in the Markdown
// table.
QString rapor_metni(const FisSonucu& S) {
    QStringList l;
    l << QStringLiteral("# %1 — %2 faturaları fişi · %3").arg(S.firma, S.yon == SATIS ? QStringLiteral("Satış") : QStringLiteral("Alış"), S.donem)
      << QString() << QStringLiteral("| | |") << QStringLiteral("|---|---|")
      << QStringLiteral("| Fiş | %1 |").arg(S.fis_sayisi) << QStringLiteral("| Fişe giren fatura | %1 |").arg(S.fatura_sayisi)
      << QStringLiteral("| Detay satırı | %1 |").arg(S.satir_sayisi) << QStringLiteral("| Borç = Alacak | %1 |").arg(para(S.borc))
      << QStringLiteral("| Fişe girmeyen | %1 |").arg(S.atlananlar.size()) << QString();
    if (S.mukerrer > 0) {
        // Splits the duplicates by origin: those whose `sebep` is "excel" stood in both lists, and
        // the rest of `S.mukerrer` came twice from Velon. With 5 duplicates of which 3 are marked,
        // the report says 3 and then 2; a sentence with a zero count is left out.
        int excel = 0;
        QStringList adlar;
        for (const Atlanan& a : S.mukerrerler) {
            if (a.sebep == QLatin1String("excel")) ++excel;
            const QString unvan = a.unvan.simplified();
            adlar << (unvan.isEmpty() ? a.no : QStringLiteral("%1 (%2)").arg(a.no, unvan));
        }
        // Without the list of rows (an older caller), every duplicate counts as both origins'.
        if (S.mukerrerler.isEmpty()) excel = S.mukerrer;
        if (excel > 0)
            l << QStringLiteral("%1 fatura hem Velon hem Excel listesinde vardı — bir kez yazıldı.").arg(excel);
        if (S.mukerrer - excel > 0)
            l << QStringLiteral("%1 fatura Velon kayıtlarında iki kez vardı — bir kez yazıldı.").arg(S.mukerrer - excel);
        if (!adlar.isEmpty()) l << QStringLiteral("Bir kez yazılan: %1").arg(adlar.join(QStringLiteral(", ")).replace(u'|', u'/'));
        l << QString();
    }
    if (S.bolunen > 0)
        l << QStringLiteral("%1 ayın fişi 390 satır sınırı yüzünden parçalara bölündü.").arg(S.bolunen) << QString();
    if (!S.atlananlar.isEmpty()) {
        l << QStringLiteral("## Fişe girmeyen faturalar") << QString() << QStringLiteral("| Fatura no | Ünvan | Sebep |")
          << QStringLiteral("|---|---|---|");
        for (const Atlanan& a : S.atlananlar)
            l << QStringLiteral("| %1 | %2 | %3 |").arg(a.no, QString(a.unvan).replace(u'|', u'/'), a.sebep);
    }
    return l.join(u'\n') + u'\n';
}

} // namespace

// The ending that follows the date in a voucher number. It keeps the purchase and sales vouchers
// of one day apart: 31032024-94 against 31032024-93.
const QHash<QString, QString>& FIS_EK() {
    static const QHash<QString, QString> h{{"alis", "-94"}, {"satis", "-93"}};
    return h;
}
const QHash<QString, QString>& TABAN() {
    static const QHash<QString, QString> h{{"alis", "fatura_alis"}, {"satis", "fatura_satis"}};
    return h;
}
const QHash<QString, QString>& RAPOR_TABAN() {
    static const QHash<QString, QString> h{{"alis", "fatura_alis_raporu"}, {"satis", "fatura_satis_raporu"}};
    return h;
}
// Shares the table of `TABAN`, so a change to a file base name there changes the kind returned
// here as well.
const QHash<QString, QString>& TUR() { return TABAN(); }
const QHash<QString, QString>& GECMIS_MODULU() {
    static const QHash<QString, QString> h{{"alis", gecmis::FATURA_ALIS}, {"satis", gecmis::FATURA_SATIS}};
    return h;
}

// A range of whole months gets a month label, anything else a day label. The end is a month's last
// day when the day after it is a 1st: 2024-02-01 to 2024-02-29 gives 2024-02, 2024-01-01 to
// 2024-03-31 gives 2024-01_2024-03, and 2024-02-05 to 2024-02-20 gives 2024-02-05_2024-02-20.
QString donem_etiketi(const QDate& bas, const QDate& bit) {
    if (bas.day() == 1 && bit.addDays(1).day() == 1) {
        const QString a = bas.toString(QStringLiteral("yyyy-MM")), b = bit.toString(QStringLiteral("yyyy-MM"));
        return a == b ? a : a + u'_' + b;
    }
    return bas.toString(Qt::ISODate) + u'_' + bit.toString(Qt::ISODate);
}

// The direction goes through `yon_kesin` before it serves as a key, since a key missing from
// `TABAN` would silently give an empty base name.
QString cikti_yolu(const QString& firma, const QString& yon, const QString& donem) {
    const QString dizin = fis_ortak::cikti_dizini(fa::_dizin(firma), QStringLiteral("Fis_Raporu"));
    return QDir(dizin).filePath(fis_ortak::cikti_adi(firma, TABAN().value(yon_kesin(yon)), QStringLiteral("xlsx"), donem));
}

// Returns the rows of the period, each invoice once, sorted by date and number, with the count of
// copies merged away. `mukerrerler` may be null; when given, it receives one entry for each copy
// counted, so its size grows in step with that count.
std::pair<QList<Json>, int> fis_kayitlari(const QString& firma, const QString& yon_, const QDate& bas, const QDate& bit,
                                          QList<Atlanan>* mukerrerler) {
    const QString yon = yon_kesin(yon_);
    // Velon's rows come first on purpose: the first row met is the one kept, so an Excel copy
    // replaces it only when the Velon row has no amounts.
    QList<Json> adaylar = fa::merkez_kayitlar(firma, yon, QStringLiteral("velon"));
    adaylar << fa::merkez_kayitlar(firma, yon, QStringLiteral("excel"));
    // The bounds are compared as text, which works because yyyy-MM-dd sorts in date order. Both
    // bounds are inclusive, and the filter applies only when both dates are valid.
    const QString b = bas.isValid() ? bas.toString(Qt::ISODate) : QString();
    const QString s = bit.isValid() ? bit.toString(Qt::ISODate) : QString();
    QList<Json> l;
    fa::FaturaKumesi gorulen;
    int mukerrer = 0;
    // A row that carries amounts: Velon's list may give an invoice without them.
    const auto tutarli = [](const Json& r) {
        // Either field is enough, and only a JSON number counts. The bound is half a kuruş, so
        // 0.004 is read as no amount while 0.01 or -25 is one.
        for (const char* a : {"toplam", "matrah"})
            if (std::abs(fis_ortak::json_al(r, a).is_number() ? fis_ortak::json_al(r, a).get<double>() : 0.0) >= 0.005)
                return true;
        return false;
    };
    for (const Json& r : adaylar) {
        const QString iso = metin(r, "tarih_iso").trimmed();
        // A row whose date does not read stays a candidate: it is listed as skipped later.
        if (bas.isValid() && bit.isValid() && iso_tarih(iso).isValid() && (iso < b || iso > s)) continue;
        // The set is given the index this row will take in `l` if it is new, and answers with the
        // index of the earlier copy or a negative number. The row must therefore be appended right
        // after, and `l` must not be reordered inside the loop.
        if (const int onceki = gorulen.onceki(r, yon, int(l.size())); onceki >= 0) {
            // Rows a later word holds back are no copies written once: the kept one is left out
            // with the sentence naming them all.
            if (fa::iptal_satiri(l[onceki]) || fa::iptal_satiri(r) ||
                (metin(l[onceki], "kaynak") == metin(r, "kaynak") && !metin(l[onceki], "tutar_sorunu").isEmpty() &&
                 !metin(r, "tutar_sorunu").isEmpty()))
                continue;
            ++mukerrer;
            // In this list `sebep` holds an origin word, not a sentence for the reader;
            // `rapor_metni` counts on the exact text "excel".
            const bool iki_koken = metin(l[onceki], "kaynak") != metin(r, "kaynak");
            if (mukerrerler)
                *mukerrerler << Atlanan{metin(r, "fatura_no"), metin(r, "unvan"),
                                        iki_koken ? QStringLiteral("excel") : QStringLiteral("velon")};
            // The amounts of the list that has them win over a row without any.
            if (!tutarli(l[onceki]) && tutarli(r)) l[onceki] = r;
            continue;
        }
        l << r;
    }
    // Sorted only after the loop, because the set's indexes point into `l` until then. Rows with
    // the same date and number keep their reading order.
    std::stable_sort(l.begin(), l.end(), [](const Json& x, const Json& y) {
        const QString a = metin(x, "tarih_iso"), c = metin(y, "tarih_iso");
        if (a != c) return a < c;
        return metin(x, "fatura_no") < metin(y, "fatura_no");
    });
    return {l, mukerrer};
}

// Groups the invoices by month, orders each month, cuts it into parts that keep to the line limit
// and writes one line per leg. `cozumler[i]` must be the solution of `satirlar[i]`; if the lists
// differ in length, the surplus is ignored. Each row read ends either in a month or in the skipped
// list with a reason.
std::tuple<QList<fis_ortak::FisSatiri>, QList<Atlanan>, int> fis_satirlari(const QList<Json>& satirlar,
                                                                           const QList<fa::MerkezCozumu>& cozumler,
                                                                           const FisTanimi& tanim, const QString& yon_) {
    const QString yon = yon_kesin(yon_);
    const QString kelime = yon == SATIS ? QStringLiteral("SATIŞ") : QStringLiteral("ALIŞ");
    struct Fatura {
        Json satir;
        QDate tarih;
        QList<Bacak> bacaklar;
    };
    // The map is ordered by year and month, so the vouchers come out in calendar order whatever
    // the order of the input.
    QMap<QPair<int, int>, QList<Fatura>> aylar;
    QList<Atlanan> atlanan;
    const qsizetype n = std::min(satirlar.size(), cozumler.size());
    fa::FaturaKumesi yazilan;
    for (qsizetype i = 0; i < n; ++i) {
        const Json& r = satirlar[i];
        // Asked before the legs are built, so a second copy is reported as a repeat even when the
        // first one was skipped for another reason.
        if (yazilan.tekrar_mi(r, yon)) {
            atlanan << Atlanan{metin(r, "fatura_no"), metin(r, "unvan"), IKINCI_KEZ};
            continue;
        }
        // A non-empty `neden` is the reason the invoice cannot be booked; its legs are then left
        // unused.
        const auto [l, neden] = fatura_bacaklari(r, cozumler[i], tanim);
        if (!neden.isEmpty()) {
            atlanan << Atlanan{metin(r, "fatura_no"), metin(r, "unvan"), neden};
            continue;
        }
        const QDate t = iso_tarih(metin(r, "tarih_iso").trimmed());
        if (!t.isValid()) {
            atlanan << Atlanan{metin(r, "fatura_no"), metin(r, "unvan"), QStringLiteral("Fatura tarihi okunamadı.")};
            continue;
        }
        aylar[{t.year(), t.month()}] << Fatura{r, t, l};
    }
    QList<fis_ortak::FisSatiri> cikti;
    // Counts the months that were split, not the parts: one month cut into three parts adds 1.
    int bolunen = 0;
    for (auto it = aylar.begin(); it != aylar.end(); ++it) {
        QList<Fatura>& ay = it.value();
        std::stable_sort(ay.begin(), ay.end(), [](const Fatura& a, const Fatura& b) {
            if (a.tarih != b.tarih) return a.tarih < b.tarih;
            return metin(a.satir, "fatura_no") < metin(b.satir, "fatura_no");
        });
        // The voucher date is the latest invoice date of the month, not the month's end, and it
        // relies on the sort just above. Sales invoices of 5 and 28 March 2024 give the number
        // 28032024-93.
        const QDate ref = ay.last().tarih;
        const QString ana = ref.toString(QStringLiteral("ddMMyyyy")) + FIS_EK().value(yon);
        const QString aciklama =
            QStringLiteral("%1 %2 FATURALARI").arg(fis_ortak::AY_ADLARI().value(ref.month() - 1), kelime);
        // Cuts fall between invoices, so the legs of one invoice stay in the same part and the
        // part stays balanced if the invoice is. With the limit of 390 that the report names, an
        // invoice of 3 legs after 388 opens a new part. The test `sayac > 0` lets an invoice
        // larger than the limit stand alone without leaving an empty part before it. The parts
        // hold pointers into `ay`, which must not change from here on.
        QList<QList<const Fatura*>> parcalar{{}};
        int sayac = 0;
        for (const Fatura& f : ay) {
            if (sayac > 0 && sayac + int(f.bacaklar.size()) > DETAY_SINIRI) {
                parcalar.append(QList<const Fatura*>{});
                sayac = 0;
            }
            parcalar.last() << &f;
            sayac += int(f.bacaklar.size());
        }
        if (parcalar.size() > 1) ++bolunen;
        for (int p = 0; p < int(parcalar.size()); ++p) {
            // An undivided month keeps the plain number; a divided one gets -1, -2 and so on
            // behind it, such as 28032024-93-2.
            const QString no = parcalar.size() == 1 ? ana : ana + u'-' + QString::number(p + 1);
            for (const Fatura* f : parcalar[p]) {
                const QString belge = belge_kodu_temiz(tanim.belge_turleri.value(fa::belge_sinifi(f->satir)));
                for (const Bacak& b : f->bacaklar) {
                    fis_ortak::FisSatiri s;
                    s.fis_no = no;
                    // The lines of a month share the voucher date, while `evrak_tarihi` below
                    // keeps the date of the invoice itself.
                    s.fis_tarihi = ref;
                    s.fis_aciklama = aciklama;
                    s.kod = b.kod;
                    s.evrak_no = metin(f->satir, "fatura_no").trimmed();
                    s.evrak_tarihi = f->tarih;
                    s.detay = detay_metni(f->satir);
                    // Rounded here, so the totals that `uret` forms are sums of the very amounts
                    // written to the file.
                    s.borc = yuvarla2(b.borc);
                    s.alacak = yuvarla2(b.alacak);
                    s.belge_turu = belge;
                    cikti << s;
                }
            }
        }
    }
    return {cikti, atlanan, bolunen};
}

// Checks, gathers, resolves and builds in memory first, then writes the voucher file. Up to and
// including that write a failure throws; afterwards the report, the history row and the cache
// drops may fail without losing the result.
FisSonucu uret(const QString& firma, const QString& yon_, const QDate& bas_, const QDate& bit_) {
    const QString yon = yon_kesin(yon_);
    if (firma.trimmed().isEmpty()) throw MotorHatasi(QStringLiteral("Firma seçilmedi."));
    QDate bas = bas_, bit = bit_;
    if (bas > bit) std::swap(bas, bit);
    if (fa::plan_secenekleri(firma).isEmpty())
        throw MotorHatasi(QStringLiteral("Hesap planı yüklenmemiş — fiş hesap kodu yazar; önce hesap planını yükleyin."));
    const FisTanimi tanim = tanim_oku(firma);
    QList<Atlanan> mukerrerler;
    const auto [adaylar, mukerrer] = fis_kayitlari(firma, yon, bas, bit, &mukerrerler);
    if (adaylar.isEmpty())
        throw MotorHatasi(QStringLiteral("%1 – %2 arasında %3 faturası yok.")
                              .arg(bas.toString(QStringLiteral("dd.MM.yyyy")), bit.toString(QStringLiteral("dd.MM.yyyy")),
                                   fa::yon_adi(yon).toLower()));
    // The cache is dropped before the context is built, so the rows are resolved against the
    // accounts and rules as they stand now.
    fa::onbellegi_dus(firma);
    const auto baglam = fa::muhasebe_baglami(firma);
    const Json eslemeler = fa::merkez_eslemeler(firma);
    QList<fa::MerkezCozumu> cozumler;
    // One solution per candidate in the same order, as `fis_satirlari` pairs the two lists by
    // index. The mappings are read once above and passed in for every row.
    for (const Json& r : adaylar) cozumler << fa::merkez_satir_coz(firma, r, baglam, &eslemeler);
    const auto [satirlar, atlanan, bolunen] = fis_satirlari(adaylar, cozumler, tanim, yon);

    FisSonucu S;
    S.firma = firma;
    S.yon = yon;
    S.donem = donem_etiketi(bas, bit);
    S.mukerrer = mukerrer;
    S.mukerrerler = mukerrerler;
    S.atlananlar = atlanan;
    S.bolunen = bolunen;
    // Stops before the output path is formed, so an earlier voucher file stays as it was. The
    // message quotes at most three reasons, with `?` for an invoice without a number.
    if (satirlar.isEmpty()) {
        QStringList ilk;
        for (const Atlanan& a : atlanan.mid(0, 3)) ilk << QStringLiteral("%1: %2").arg(a.no.isEmpty() ? QStringLiteral("?") : a.no, a.sebep);
        throw MotorHatasi(QStringLiteral("Hiçbir fatura fişe giremedi (%1 fatura). %2")
                              .arg(QString::number(atlanan.size()), ilk.join(QStringLiteral("; "))));
    }
    // Distinct numbers are counted because the limit applies to vouchers: two months, one of them
    // split in two, make three.
    QSet<QString> nolar;
    for (const fis_ortak::FisSatiri& s : satirlar) nolar.insert(s.fis_no);
    if (nolar.size() > FIS_SAYISI_SINIRI)
        throw MotorHatasi(QStringLiteral("%1 fiş çıkıyor — Velon bir dosyada en çok %2 fiş alır; tarih aralığını daraltın.")
                              .arg(QString::number(nolar.size()), QString::number(FIS_SAYISI_SINIRI)));

    S.cikti = cikti_yolu(firma, yon, S.donem);
    try {
        fis_ortak::fis_yaz(S.cikti, satirlar);
    } catch (const altyapi::MotorDurdu& e) {
        // The open-file case is recognised by comparing the whole sentence with the one the
        // writer's module builds for the same path. Other stops pass on with their own sentence,
        // retyped as `MotorHatasi`.
        if (e.cumle() == fis_ortak::cikti_acik_cumlesi(S.cikti))
            throw MotorHatasi(QStringLiteral("Çıktı dosyası başka bir programda açık (Excel?): %1 — kapatıp tekrar deneyin.")
                                  .arg(QDir::toNativeSeparators(S.cikti)));
        throw MotorHatasi(e.cumle());
    }

    S.fis_nolar = QStringList(nolar.begin(), nolar.end());
    // A `QSet` has no fixed order, so sorting makes the list repeatable. The order is that of the
    // text, which begins with the day.
    S.fis_nolar.sort();
    S.fis_sayisi = int(nolar.size());
    S.satir_sayisi = int(satirlar.size());
    altyapi::KurusToplami borc, alacak;
    for (const fis_ortak::FisSatiri& s : satirlar) {
        borc += s.borc;
        alacak += s.alacak;
    }
    // Every candidate is either booked, once, or among the skipped: the invoices booked are
    // counted by their identity, as the candidates were taken.
    S.fatura_sayisi = int(adaylar.size() - atlanan.size());
    S.borc = yuvarla2(borc.tl());
    S.alacak = yuvarla2(alacak.tl());

    // By now the voucher file stands, so a report that cannot be written is no error of the run.
    // `S.rapor` is emptied then, and a non-empty path tells the caller that the report was
    // written.
    try {
        S.rapor = QDir(QFileInfo(S.cikti).absolutePath())
                      .filePath(fis_ortak::cikti_adi(firma, RAPOR_TABAN().value(yon), QStringLiteral("md"), S.donem));
        if (!altyapi::atomik_yaz(S.rapor, rapor_metni(S).toUtf8()).tamam) {
            log_().warning(QStringLiteral("Fatura fişi raporu yazılamadı: %1").arg(gunluk::yol_maskele(S.rapor)));
            S.rapor.clear();
        }
    } catch (const std::exception&) {
        S.rapor.clear();
    }
    // Drops the archive's stored entry for this file name, since the file behind it has just been
    // rewritten; a failure here is ignored.
    try {
        gecmis_deposu::anahtar_dus(firma, ARSIV_MODULU, QFileInfo(S.cikti).fileName());
    } catch (...) {
    }
    try {
        QString ozet = QStringLiteral("%1 fatura · %2 fiş · %3 TL")
                           .arg(QString::number(S.fatura_sayisi), QString::number(S.fis_sayisi), para(S.borc));
        if (!S.atlananlar.isEmpty()) ozet += QStringLiteral(" · %1 fişe girmedi").arg(S.atlananlar.size());
        gecmis::yaz(fa::_dizin(firma), GECMIS_MODULU().value(yon), S.donem, 0, 0, ozet, {}, {}, int(S.atlananlar.size()));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("fatura fişi kaydı yazılamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // Comes after the file, the report and the history row, so whatever is reloaded next can find
    // all three.
    try {
        firma::onbellekleri_dus(firma);
    } catch (...) {
    }
    log_().info(QStringLiteral("Fatura fişi üretildi — %1 · %2 fatura · %3 fiş · %4 atlandı")
                    .arg(yon, QString::number(S.fatura_sayisi), QString::number(S.fis_sayisi),
                         QString::number(S.atlananlar.size())));
    return S;
}

} // namespace cekirdek::fatura_fis
