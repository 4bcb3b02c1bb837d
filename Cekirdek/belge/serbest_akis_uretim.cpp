// The free voucher's accounting record, its production through the engine, and the history of
// closed productions (archive, restore, new start).
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace cekirdek::serbest_akis {

namespace {

using fis_ortak::json_al;
using fis_ortak::json_metin;

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.serbest_akis")); }

std::string _s(const QString& m) { return m.toStdString(); }
QString _m(const Json& j, const char* a) { return json_metin(json_al(j, a)).trimmed(); }

using firma::SERBEST_TURU;

// ---- Accounting record ---------------------------------------------------------------------

struct Kalem {
    // Account code, account name and the label of where that account came from; an empty kod marks
    // an item whose account is still missing.
    QString kod, ad, kaynak;
    // Number of the document the item belongs to.
    int belge = 0;
};

// One leg of the record while it is being summed: the items that share a role and a VAT rate,
// whichever document they come from.
struct Grup {
    QString rol;
    // Empty for the counter and withholding legs, and for a base that is booked whole instead of
    // per rate.
    std::optional<double> oran;
    altyapi::KurusToplami borc, alacak;
    QList<Kalem> kalemler;
    // Distinct document numbers in order of arrival; its size is the document count shown on a
    // collective leg.
    QList<int> belgeler;

    // Adds the amount to one side and keeps the item. Debit and credit are summed apart and not
    // netted, so a group fed by both an income and an expense document ends with a figure on each
    // side.
    void ekle(double tutar, bool borc_tarafi, const Kalem& k) {
        (borc_tarafi ? borc : alacak) += tutar;
        kalemler << k;
        // A document with two lines at the same rate adds two items here but counts as one
        // document.
        if (!belgeler.contains(k.belge)) belgeler << k.belge;
    }
};

// Sort rank of a leg. The counter leg goes to the very front or the very end; between them come
// base, VAT and withholding. The fallback rank 2 is the one VAT uses.
int _rol_sirasi(const QString& rol, bool karsi_once) {
    if (rol == u"karsi") return karsi_once ? 0 : 4;
    if (rol == u"matrah") return 1;
    if (rol == u"tevkifat") return 3;
    return 2;
}

// code -> (first non-empty name, items) of the items, and how many have no code.
void _kodlari_say(const QList<Kalem>& kalemler, QMap<QString, QPair<QString, int>>& kodlar, int& eksik) {
    for (const Kalem& k : kalemler) {
        if (k.kod.isEmpty()) {
            ++eksik;
            continue;
        }
        auto it = kodlar.find(k.kod);
        if (it == kodlar.end()) it = kodlar.insert(k.kod, {k.ad, 0});
        // A code first seen without a name takes the name of a later item that has one.
        if (it->first.isEmpty()) it->first = k.ad;
        ++it->second;
    }
}

// ---- History file --------------------------------------------------------------------------

QString _gecmis_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + serbest_fis_aktarim::GECMIS_DOSYASI);
}

// The entries of the history file (objects only); a missing or unreadable file has none.
QList<Json> _gecmis_oku(const QString& dizin) {
    QList<Json> l;
    // Every read failure ends as an empty list here, so callers can't tell a damaged file from a
    // missing one; _gecmis_yaz makes that distinction itself before it overwrites anything.
    try {
        const Json v = fis_ortak::json_oku(_gecmis_yolu(dizin));
        const Json& r = json_al(v, "raporlar");
        if (r.is_array())
            for (const Json& e : r)
                if (e.is_object()) l << e;
    } catch (...) {
    }
    return l;
}

// Writes the history; a file on disk that does not parse is copied aside first (its entries
// would be lost otherwise), and the write is refused when that copy fails.
bool _gecmis_yaz(const QString& dizin, const QList<Json>& raporlar, const QString& aciklama) {
    // The file is rebuilt from raporlar alone, so a caller has to pass the complete list, old
    // entries included.
    const QString yol = _gecmis_yolu(dizin);
    if (QFileInfo(yol).isFile()) {
        bool bozuk = false;
        try {
            // Valid JSON whose root is not an object counts as damaged as well, because no entries
            // could be read from it.
            bozuk = !fis_ortak::json_oku(yol).is_object();
        } catch (const fis_ortak::JsonOkumaHatasi& e) {
            // A file that disappeared after the isFile check leaves nothing to rescue, so this
            // error alone does not count as damage.
            bozuk = !e.dosya_yok();
        } catch (...) {
            bozuk = true;
        }
        if (bozuk) {
            const QString kopya = sema::arsivle(yol, QStringLiteral("okunamayan serbest fiş geçmişi"));
            if (kopya.isEmpty()) {
                _log().warning(QStringLiteral("Okunamayan serbest fiş geçmişinin kopyası alınamadı: %1").arg(QDir::toNativeSeparators(yol)));
                return false;
            }
            _log().warning(QStringLiteral("Okunamayan serbest fiş geçmişi kenara alındı: %1").arg(QDir::toNativeSeparators(kopya)));
        }
    }
    Json v = Json::object();
    v["aciklama"] = _s(aciklama);
    Json l = Json::array();
    for (const Json& e : raporlar) l.push_back(e);
    v["raporlar"] = std::move(l);
    return sema::yaz(yol, v, 1);
}

QString _simdi(const QString& bicim) { return QDateTime::currentDateTime().toString(bicim); }

// Sets the modification time to now. ReadWrite opens without truncating, so the contents stay; a
// file that can't be opened is silently left as it is.
void _dokun(const QString& yol) {
    QFile f(yol);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

// Document numbers of a stored production record. Entries that are not numbers are dropped, and
// callers read an empty result as no production on record.
QList<int> _nolar(const Json& son) {
    QList<int> l;
    const Json& n = json_al(son, "nolar");
    if (n.is_array())
        for (const Json& v : n)
            if (v.is_number()) l << int(v.get<double>());
    return l;
}

} // namespace

// ---- Accounting record ---------------------------------------------------------------------

QPair<QList<KayitBacagi>, QStringList> muhasebe_kaydi(const QList<ListeSatiri>& satirlar, std::optional<bool> toplu) {
    QList<int> belgeler;
    for (const ListeSatiri& s : satirlar)
        if (!belgeler.contains(s.no)) belgeler << s.no;
    // Without an explicit choice the collective form is used as soon as the lines cover more than
    // one document; lines that can't be booked count here too.
    const bool cok = toplu.value_or(belgeler.size() > 1);

    // The list keeps the problems in the order they were first met, which the hash beside it can't
    // do; the hash counts how often each occurred.
    QStringList sorun_sirasi;
    QHash<QString, int> sorun_sayisi;
    const auto sorun = [&](const QString& m) {
        if (!sorun_sayisi.contains(m)) sorun_sirasi << m;
        ++sorun_sayisi[m];
    };

    QList<Grup> gruplar;
    // Whether a document's base and VAT go to the credit side: income, or a return of an expense
    // (a return keeps its direction's accounts and books them on the other sides).
    const auto ters_mi = [](const Json& kayit) {
        // A missing or non-boolean flag means the document is not a return.
        const bool iade = kayit.is_object() && kayit.contains("iade") && kayit["iade"].is_boolean() && kayit["iade"].get<bool>();
        // Income gives true and a return of income false; an expense gives false and a return of
        // an expense true.
        return (serbest_tanim::_yon(kayit) == serbest_tanim::GELIR) != iade;
    };
    // Finds the group for a role and rate or appends it. The reference lasts only until the next
    // append, which may move the list's storage, so callers use it in the same expression.
    const auto grup = [&](const QString& rol, const std::optional<double>& oran) -> Grup& {
        // Two empty rates compare equal, which is what gathers all counter legs in one group.
        for (Grup& g : gruplar)
            if (g.rol == rol && g.oran == oran) return g;
        gruplar.append(Grup{rol, oran, {}, {}, {}, {}});
        return gruplar.last();
    };
    // Running totals of one document, needed because the counter and withholding legs are booked
    // per document and not per line.
    struct Belge {
        int no = 0;
        // Holds the result of ters_mi, not the plain direction: it is true for a return of an
        // expense too.
        bool gelir = false;
        altyapi::KurusToplami tutar;
        altyapi::KurusToplami tevkifat;  // withheld VAT of an expense document's lines
        // Points into satirlar, which must stay unchanged while the legs are built. The counter
        // and withholding accounts are taken from this first line.
        const ListeSatiri* ilk = nullptr;
    };
    QList<Belge> belge_listesi;
    // Finds or opens the totals of the line's document; the side and the accounts are settled by
    // the first line that gets here.
    const auto belge = [&](const ListeSatiri& s) -> Belge& {
        for (Belge& b : belge_listesi)
            if (b.no == s.no) return b;
        belge_listesi.append(Belge{s.no, ters_mi(s.kayit), {}, {}, &s});
        return belge_listesi.last();
    };

    for (const ListeSatiri& s : satirlar) {
        // A line without a key has no usable split, so it books nothing and leaves just its
        // message behind.
        if (s.anahtar.isEmpty()) {
            sorun(s.sorun.isEmpty() ? QStringLiteral("Belge KDV satırlarına bölünemedi — belgeye çift tıklayıp düzeltin.")
                                    : s.sorun);
            continue;
        }
        // A line that has a key is booked even when it carries a problem; the problem is reported
        // next to the figures.
        if (!s.sorun.isEmpty()) sorun(s.sorun);
        const bool gelir = ters_mi(s.kayit);
        // A base booked whole goes to the group without a rate, while its VAT below still uses the
        // line's own rate.
        const std::optional<double> oran = s.anahtar == serbest_fis_aktarim::TUM ? std::nullopt : s.oran;
        // The base is a debit unless ters_mi turned the sides round; the VAT below follows the
        // same side.
        grup(QStringLiteral("matrah"), oran).ekle(s.matrah, !gelir, {s.hesap.first, s.hesap.second, s.hesap_kaynak, s.no});
        if (s.hesap.first.isEmpty())
            sorun(QStringLiteral("Matrah %1 hesabı yok — satıra tıklayıp seçin ya da TANIMLAR'da tanımlayın.")
                      .arg(oran ? serbest_tanim::oran_etiketi(serbest_tanim::oran_anahtari(oran)) : QStringLiteral("(tamamı)")));
        // Withheld VAT: an income document books the VAT it charged, an expense document its
        // whole VAT and the withheld part owed on the withholding account; the counter account
        // takes what is paid.
        const bool gelir_belgesi = serbest_tanim::_yon(s.kayit) == serbest_tanim::GELIR;
        // For income with VAT 200 of which 180 is withheld, 20 is booked; for an expense the full
        // 200 is booked and the 180 goes to the withholding leg.
        const double kdv = gelir_belgesi ? altyapi::yuvarla2(s.kdv - s.tevkifat) : s.kdv;
        // Zero VAT makes no leg and asks for no account, as with a zero rate or income VAT that is
        // withheld in full.
        if (kdv != 0) {
            const QString kaynak = s.kdv_kaynak == u"elle"    ? QStringLiteral("elle · bu belge")
                                   : s.kdv_kaynak == u"tanim" ? QStringLiteral("KDV Tanımları")
                                                              : QString();
            grup(QStringLiteral("kdv"), s.oran).ekle(kdv, !gelir, {s.kdv_hesap.first, s.kdv_hesap.second, kaynak, s.no});
            if (s.kdv_hesap.first.isEmpty())
                sorun(QStringLiteral("%1 KDV hesabı tanımlı değil — KDV satırına tıklayıp seçin.")
                          .arg(serbest_tanim::oran_etiketi(serbest_tanim::oran_anahtari(s.oran))));
        }
        Belge& b = belge(s);
        // What is really paid or received: a total of 1200 with 180 withheld adds 1020, for either
        // direction.
        b.tutar += altyapi::yuvarla2(s.toplam - s.tevkifat);
        // Income documents leave this at zero, so they get no withholding leg; their VAT was
        // already reduced above.
        if (!gelir_belgesi) b.tevkifat += s.tevkifat;
    }
    // Runs after all lines are summed, since the counter amount of a document is known only then.
    for (const Belge& b : belge_listesi) {
        const ListeSatiri& ilk = *b.ilk;
        // The side flag is b.gelir here and its negation for base and VAT, which puts the counter
        // leg opposite them.
        grup(QStringLiteral("karsi"), std::nullopt).ekle(b.tutar.tl(), b.gelir, {ilk.karsi.first, ilk.karsi.second, ilk.karsi_kaynak, b.no});
        if (ilk.karsi.first.isEmpty())
            sorun(QStringLiteral("Karşı hesap (ödeme: kasa/banka) yok — karşı hesap satırına tıklayıp seçin."));
        // Compared in whole kuruş, so a floating-point remainder can't produce an empty
        // withholding leg.
        if (b.tevkifat.kurus() == 0) continue;
        grup(QStringLiteral("tevkifat"), std::nullopt)
            .ekle(b.tevkifat.tl(), b.gelir, {ilk.tevkifat_hesap.first, ilk.tevkifat_hesap.second, ilk.tevkifat_kaynak, b.no});
        if (ilk.tevkifat_hesap.first.isEmpty())
            sorun(QStringLiteral("Tevkif edilen KDV %1 TL — FATURA › Fiş Tanımları'ndan 360 tevkifat hesabını seçin.")
                      .arg(altyapi::para(b.tevkifat.tl())));
    }

    // The counter leg leads when every booked document has its base on the credit side; one
    // document the other way, or no document, moves it to the end.
    const bool karsi_once =
        !belge_listesi.isEmpty() && std::all_of(belge_listesi.begin(), belge_listesi.end(), [](const Belge& b) { return b.gelir; });
    // Rank first, then the leg without a rate, then rising rates. An expense reads base, VAT,
    // withholding, counter; income reads counter, base, VAT.
    std::stable_sort(gruplar.begin(), gruplar.end(), [&](const Grup& a, const Grup& b) {
        const int ra = _rol_sirasi(a.rol, karsi_once), rb = _rol_sirasi(b.rol, karsi_once);
        if (ra != rb) return ra < rb;
        if (a.oran.has_value() != b.oran.has_value()) return !a.oran.has_value();
        return a.oran.value_or(0) < b.oran.value_or(0);
    });

    QList<KayitBacagi> bacaklar;
    const int matrah_gruplari =
        int(std::count_if(gruplar.begin(), gruplar.end(), [](const Grup& g) { return g.rol == u"matrah"; }));
    // With two or more base groups a summary leg is put in front that stands for all of them. It
    // gets accounts and a document count but no amounts, as the legs below carry those; adding
    // amounts here would count the base twice.
    if (matrah_gruplari >= 2) {
        TopluBacak ozet;
        ozet.rol = QStringLiteral("matrah");
        ozet.hepsi = true;
        ozet.kaynak = QStringLiteral("→ bütün oranlara");
        // A set, because a document with lines at two rates sits in two groups but must count
        // once.
        QSet<int> matrah_belgeleri;
        for (const Grup& g : gruplar)
            if (g.rol == u"matrah") {
                _kodlari_say(g.kalemler, ozet.kodlar, ozet.eksik);
                for (int n : g.belgeler) matrah_belgeleri.insert(n);
            }
        ozet.adet = int(matrah_belgeleri.size());
        // One account is shown just when all items agree on it and none lacks a code; otherwise
        // kodlar and eksik describe the mix.
        if (ozet.kodlar.size() == 1 && ozet.eksik == 0) {
            ozet.kod = ozet.kodlar.firstKey();
            ozet.ad = ozet.kodlar.first().first;
        }
        bacaklar << ozet;
    }
    for (const Grup& g : gruplar) {
        if (cok) {
            TopluBacak t;
            t.rol = g.rol;
            t.oran = g.oran;
            t.borc = g.borc.tl();
            t.alacak = g.alacak.tl();
            t.adet = int(g.belgeler.size());
            _kodlari_say(g.kalemler, t.kodlar, t.eksik);
            if (t.kodlar.size() == 1 && t.eksik == 0) {
                t.kod = t.kodlar.firstKey();
                t.ad = t.kodlar.first().first;
            }
            // An empty source becomes a dash before comparing, so a mix of known and unknown
            // sources shows as various instead of taking the first label.
            const auto kaynak = [](const Kalem& k) { return k.kaynak.isEmpty() ? QStringLiteral("—") : k.kaynak; };
            // A group holds at least one item, because each call of grup is followed at once by
            // ekle; first() relies on that.
            t.kaynak = kaynak(g.kalemler.first());
            for (const Kalem& k : g.kalemler)
                if (kaynak(k) != t.kaynak) {
                    t.kaynak = QStringLiteral("çeşitli");
                    break;
                }
            bacaklar << t;
        } else {
            // The single form shows the account of the group's first item, while the amounts are
            // the totals of all its items.
            const Kalem& k = g.kalemler.first();
            bacaklar << Bacak{g.rol, k.kod, k.ad, g.borc.tl(), g.alacak.tl(), g.oran, k.kaynak};
        }
    }

    QStringList sorunlar;
    for (const QString& m : sorun_sirasi) {
        const int n = sorun_sayisi.value(m);
        // In the collective form a message met on three lines ends in "(3 satır)"; in the single
        // form it appears once without a count.
        sorunlar << (cok && n > 1 ? QStringLiteral("%1 (%2 satır)").arg(m, QString::number(n)) : m);
    }
    return {bacaklar, sorunlar};
}

namespace {

// A base without a rate is one booked whole, so hepsi has to be tested first: the summary leg has
// no rate either.
QString _bacak_adi(const QString& rol, const std::optional<double>& oran, bool hepsi) {
    if (rol == u"matrah") {
        if (hepsi) return QStringLiteral("Matrah — bütün oranlar");
        if (!oran) return QStringLiteral("Matrah (tamamı · KDV ayrıştırılmıyor)");
        return QStringLiteral("Matrah ") + serbest_tanim::oran_etiketi(serbest_tanim::oran_anahtari(oran));
    }
    if (rol == u"kdv")
        return QStringLiteral("KDV ") + (hepsi ? QStringLiteral("bütün oranlar")
                                               : serbest_tanim::oran_etiketi(serbest_tanim::oran_anahtari(oran)));
    if (rol == u"karsi") return QStringLiteral("Karşı hesap (ödeme)");
    if (rol == u"tevkifat") return fatura_fis::BACAK_ADI().value(rol);
    return rol;
}

} // namespace

QString bacak_adi(const Bacak& b) { return _bacak_adi(b.rol, b.oran, b.hepsi); }

QString bacak_adi(const TopluBacak& b) {
    QString ad = _bacak_adi(b.rol, b.oran, b.hepsi);
    // The summary leg spans several rates and is named without its document count.
    if (!b.hepsi) ad += QStringLiteral(" · %1 belge").arg(b.adet);
    return ad;
}

// The visitor calls the overload for the type the variant holds, so a new leg type needs its own
// bacak_adi.
QString bacak_adi(const KayitBacagi& b) {
    return std::visit([](const auto& x) { return bacak_adi(x); }, b);
}

// ---- Production ----------------------------------------------------------------------------

QString SerbestSonucu::durum_metni() const {
    QString m = QStringLiteral("%1 fiş · %2 TL belge toplamı").arg(QString::number(fisler.size()), altyapi::para(toplam_brut));
    m += uyarilar.isEmpty() ? QStringLiteral(" — uyarı yok.")
                            : QStringLiteral(" — %1 uyarı var.").arg(QString::number(uyarilar.size()));
    return m;
}

// The order matters: account states are refreshed, the engine writes voucher and report, the
// production record goes into the pool, the run is logged, and the template is published last.
// Failures in the engine, record or log steps hand the files to the take-back helpers.
SerbestSonucu serbest_aktarim_yap(const QString& firma, const Ilerleme& ilerleme) {
    const QString dizin = banka_akis::firma_klasoru(firma);
    if (isletme_mi(firma)) throw MotorHatasi(ISLETME_MESAJI);
    // No voucher leaves out a document that waits beside the pool.
    bekleyenler_kaydedilmeli(firma);
    SerbestSonucu S;
    S.firma = firma;
    S.dizin = dizin;
    // The engine reads accounts from the records alone: bring them up to the definitions. When
    // that cannot be written the engine would read stale states ("no ready record"): the
    // disk's sentence is said instead.
    sema::yazim_nedeni_ayarla({});
    durumlari_tazele(firma);
    if (!sema::son_yazim_nedeni().isEmpty())
        throw MotorHatasi(QStringLiteral("Kayıtların hesap durumu güncellenemedi, fiş üretilmedi: %1").arg(yazim_cumlesi()));

    banka_akis::_bildir(ilerleme, 10, QStringLiteral("Kayıt havuzu okunuyor…"));
    QString rapor;
    // Captures by reference: the paths are still empty here and are filled during the engine run.
    const auto geri_al = [&](const QString& cumle) { banka_akis::uretimi_geri_al({S.xlsx_yolu, rapor}, cumle); };
    paket::MotorSonucu<bool> kosu;
    try {
        kosu = paket::motor_calistir([&](const altyapi::Cikti& cikti) {
            const serbest_fis_aktarim::SerbestUretSonucu u = serbest_fis_aktarim::uret(firma);
            banka_akis::_bildir(ilerleme, 70, QStringLiteral("Serbest fiş yazılıyor…"));
            S.donem = u.donem;
            // Stored before anything later in the run can fail, because the catch below needs the
            // path to take the workbook back.
            S.xlsx_yolu = u.cikti;
            altyapi::KurusToplami brut;
            for (const auto& h : u.kayitlar) {
                brut += h.brut;
                S.kayit_nolar << int(_no(h.kayit).value_or(0));
            }
            S.toplam_brut = brut.tl();
            for (const fis_ortak::FisOzeti& o : fis_ortak::fis_ozetleri(u.satirlar))
                S.fisler.append({o.fis_no, o.tarih.toString(Qt::ISODate), o.aciklama, o.satir, o.alacak});
            for (const auto& [kayit, sebep] : u.atlanan) S.atlananlar.append({kayit, sebep});
            S.taslak_sayisi = u.kunye.taslak_sayisi;
            S.taslak_sebepleri = serbest_fis_aktarim::taslak_sebepleri(u.kunye.taslaklar);
            // The expected path is set before the report is written, so a report that breaks off
            // halfway can be removed too.
            rapor = QDir(fis_ortak::cikti_dizini(dizin, fis_ortak::ALT_RAPOR))
                        .filePath(fis_ortak::cikti_adi(firma, serbest_fis_aktarim::RAPOR_TABANI, QStringLiteral("md"), u.donem));
            banka_akis::_bildir(ilerleme, 85, QStringLiteral("Aktarım raporu yazılıyor…"));
            serbest_fis_aktarim::rapor(firma, u, cikti);
            // The result names a report just when the file really exists; otherwise the path stays
            // empty.
            if (QFileInfo(rapor).isFile()) S.rapor_yolu = rapor;
        });
    } catch (...) {
        // The voucher stands already when its report could not be written: it goes too.
        banka_akis::motor_hatasinda_geri_al({S.xlsx_yolu, rapor});
    }
    S.gunluk = kosu.gunluk;
    for (const QString& satir : S.gunluk) {
        const QString t = satir.trimmed();
        // The prefix has six characters, so mid(6) turns "UYARI: hesap yok" into "hesap yok" after
        // trimming.
        if (t.startsWith(QStringLiteral("UYARI:"))) S.uyarilar << t.mid(6).trimmed();
    }

    // The production record ("Kaydet ve Geçmişe Al" works from it, after a restart too):
    // without it the voucher is no saved result, the production fails and takes it back.
    const QString kayit_nedeni = banka_akis::yazim_adimi([&] {
        // Held until the lambda returns. The pool is read again under this lock, so changes made
        // to it during the engine run are written back and not overwritten.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        Json son = Json::object();
        Json nolar = Json::array(), atlanan = Json::array();
        for (int n : S.kayit_nolar) nolar.push_back(n);
        for (const auto& [kayit, sebep] : S.atlananlar)
            if (const auto n = _no(kayit)) atlanan.push_back(*n);
        son["nolar"] = std::move(nolar);
        son["atlanan"] = std::move(atlanan);
        // Only file names are stored; readers rebuild the folder from the firm's directory.
        son["xlsx"] = _s(QFileInfo(S.xlsx_yolu).fileName());
        son["rapor"] = _s(QFileInfo(S.rapor_yolu).fileName());
        son["donem"] = _s(S.donem);
        son["fis_sayisi"] = S.fisler.size();
        son["toplam"] = S.toplam_brut;
        son["zaman"] = _s(_simdi(QStringLiteral("yyyy-MM-dd HH:mm")));
        // The records go back as read and the production record travels in the same call.
        if (!_havuz_yaz(dizin, _havuz_oku(dizin), SonUretim(son))) return yazim_cumlesi();
        // The voucher is not to look older than the pool it was made from.
        _dokun(S.xlsx_yolu);
        return QString();
    });
    if (!kayit_nedeni.isEmpty()) {
        _log().warning(QStringLiteral("Serbest fiş üretim kaydı yazılamadı (%1): %2").arg(firma, kayit_nedeni));
        geri_al(QStringLiteral("Serbest fiş üretim kaydı yazılamadı: %1").arg(kayit_nedeni));
    }
    // An empty return means the run could not be logged, which fails the production just like a
    // missing production record.
    if (gecmis::yaz(dizin, gecmis::SERBEST, S.donem, 0, int(S.uyarilar.size()),
                    QStringLiteral("%1 fiş · %2 TL belge toplamı").arg(QString::number(S.fisler.size()), altyapi::para(S.toplam_brut)),
                    QString())
            .isEmpty())
        geri_al(banka_akis::son_islem_cumlesi());

    QString kural;
    try {
        // The rule path is optional: if it can't be determined it stays empty and publishing goes
        // ahead.
        kural = fatura_akis::kural_yolu(firma);
    } catch (...) {
    }
    banka_akis::sablonu_yayinla(S, dizin, SERBEST_TURU, {}, QString(), {}, kural);
    banka_akis::_bildir(ilerleme, 100, S.durum_metni());
    return S;
}

// Returns the stored production record while it can still be archived as a whole, otherwise an
// empty object. The workbook must exist and each record in the voucher must still be active.
Json uretim_bekliyor(const QString& firma) {
    const QString dizin = firma::firma_dizini(firma);
    const Json son = _son_uretim_oku(dizin);
    const QList<int> nolar = _nolar(son);
    if (nolar.isEmpty()) return Json::object();
    // Reduced to a bare file name, so a stored value with folders in it can't lead out of the
    // report folder.
    const QString xlsx = QFileInfo(_m(son, "xlsx")).fileName();
    if (xlsx.isEmpty() || !QFileInfo(QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + xlsx)).isFile()) return Json::object();
    QSet<int> aktif;
    const QList<Json> liste_ = aktif_kayitlar(firma);
    for (const Json& k : liste_) aktif.insert(int(_no(k).value_or(0)));
    // One deleted or archived record is enough: with 3, 4 and 5 in the voucher and 4 gone, nothing
    // is waiting any more.
    for (int n : nolar)
        if (!aktif.contains(n)) return Json::object();
    return son;
}

// Archives the last production from the result in hand, or from the stored record when there is
// none, for example after a restart. The pool is stamped first and the history entry written
// second, with the stamps taken back if the entry fails.
Json gecmise_kaydet(const QString& firma, const SerbestSonucu* S) {
    const QString dizin = firma::firma_dizini(firma);
    // Pool lock first, history lock second. gecmis_geri_al uses the same order; reversing it in
    // one place could leave the two waiting for each other.
    const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
    const FirmaKayitKilidi gecmis_kilidi(dizin, _gecmis_yolu(dizin));
    const Json son = _son_uretim_oku(dizin);

    QList<int> nolar;
    QString xlsx, rapor, donem;
    int fis_sayisi = 0;
    double toplam = 0;
    // A result without record numbers is treated like no result, and the stored record is used.
    if (S && !S->kayit_nolar.isEmpty()) {
        nolar = S->kayit_nolar;
        xlsx = S->xlsx_yolu;
        rapor = QFileInfo(S->rapor_yolu).fileName();
        donem = S->donem;
        fis_sayisi = int(S->fisler.size());
        toplam = S->toplam_brut;
    } else {
        nolar = _nolar(son);
        if (nolar.isEmpty()) throw MotorHatasi(QStringLiteral("Önce 'Fiş Oluştur' — Geçmiş'e yalnız üretilmiş fiş alınır."));
        // Only a file name is taken from the store: the workbook lies in Fis_Raporu/.
        const QString ad = QFileInfo(_m(son, "xlsx")).fileName();
        xlsx = ad.isEmpty() ? QString() : QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + ad);
        rapor = QFileInfo(_m(son, "rapor")).fileName();
        donem = _m(son, "donem");
        fis_sayisi = int(json_al(son, "fis_sayisi").is_number() ? json_al(son, "fis_sayisi").get<double>() : 0);
        toplam = json_al(son, "toplam").is_number() ? json_al(son, "toplam").get<double>() : 0;
    }
    if (xlsx.isEmpty() || !QFileInfo(xlsx).isFile())
        throw MotorHatasi(QStringLiteral("Üretilmiş fiş dosyası bulunamadı — önce 'Fiş Oluştur' ile yeniden üretin."));

    QList<Json> havuz = _havuz_oku(dizin);
    const QSet<int> istenen(nolar.begin(), nolar.end());
    QList<int> hedef;
    // Archives what is still active: of 3, 4 and 5 with 4 deleted meanwhile, 3 and 5 are stamped.
    // This is looser than uretim_bekliyor, which would reject that production.
    for (const Json& k : havuz)
        if (const auto n = _no(k); n && aktif_mi(k) && istenen.contains(int(*n))) hedef << int(*n);
    if (hedef.isEmpty())
        throw MotorHatasi(QStringLiteral("Fişe giren kayıtlar zaten Geçmiş'te — önce 'Fiş Oluştur' ile yeni fiş üretin."));

    QList<Json> raporlar = _gecmis_oku(dizin);
    QSet<QString> kullanilan;
    for (const Json& e : raporlar) kullanilan.insert(_m(e, "rapor_id"));
    // Pool records are checked as well, since one may carry an id that has no history entry;
    // reusing it would tie that record to the new archive.
    for (const Json& k : havuz) kullanilan.insert(_m(k, "rapor_id"));
    const QString taban = QStringLiteral("SR") + _simdi(QStringLiteral("yyyyMMdd_HHmmss"));
    QString rapor_id = taban;
    // Two archives in the same second get distinct ids: the second ends in _2, the next in _3.
    for (int n = 2; kullanilan.contains(rapor_id); ++n) rapor_id = taban + QStringLiteral("_%1").arg(n);

    // Keeps the unstamped records for the rollback; the stamping loop detaches havuz and leaves
    // this copy as it was.
    const QList<Json> eski = havuz;
    const QSet<int> hedef_kumesi(hedef.begin(), hedef.end());
    for (Json& k : havuz)
        if (const auto n = _no(k); n && aktif_mi(k) && hedef_kumesi.contains(int(*n))) k["rapor_id"] = _s(rapor_id);
    // Stamping and dropping the production record happen in one write, so an archived production
    // does not remain on offer for archiving.
    if (!_havuz_yaz(dizin, havuz, SonUretim::kaldir())) throw MotorHatasi(HAVUZ_YAZILAMADI);

    Json giris = Json::object();
    giris["rapor_id"] = _s(rapor_id);
    giris["zaman"] = _s(_simdi(QStringLiteral("yyyy-MM-dd HH:mm")));
    giris["donem"] = _s(donem);
    // Counts the records actually stamped, which can be fewer than the voucher contained;
    // fis_sayisi and toplam still describe the voucher as produced.
    giris["kayit_sayisi"] = hedef.size();
    giris["fis_sayisi"] = fis_sayisi;
    giris["toplam"] = altyapi::yuvarla2(toplam);
    giris["xlsx"] = _s(QFileInfo(xlsx).fileName());
    giris["rapor"] = _s(rapor);
    raporlar << giris;
    if (!_gecmis_yaz(dizin, raporlar, GECMIS_ACIKLAMA)) {
        // Nothing stays stamped without its entry, and the production can still be archived.
        const SonUretim geri = son.empty() ? SonUretim::kaldir() : SonUretim(son);
        if (!_havuz_yaz(dizin, eski, geri))
            _log().warning(QStringLiteral("Serbest fiş arşiv işaretleri geri alınamadı (%1)").arg(firma));
        throw MotorHatasi(QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı."));
    }
    _log().info(QStringLiteral("Serbest fiş Geçmiş'e alındı (%1): %2, %3 kayıt").arg(firma, rapor_id, QString::number(hedef.size())));
    // The pool was just rewritten, and without this the workbook would look older than it.
    _dokun(xlsx);
    return giris;
}

// Newest first, because archiving appends at the end. Any failure gives an empty list instead of
// an exception.
QList<Json> gecmis_listesi(const QString& firma) {
    QList<Json> l;
    try {
        l = _gecmis_oku(firma::firma_dizini(firma));
    } catch (...) {
        return {};
    }
    std::reverse(l.begin(), l.end());
    return l;
}

// Clears the stamp from the records of one archive and removes its history entry. Returns the
// number of records restored, which is 0 when just an entry was found, or nothing at all.
int gecmis_geri_al(const QString& firma, const QString& rapor_id) {
    const QString dizin = firma::firma_dizini(firma);
    const QString gecmis_yolu = _gecmis_yolu(dizin);
    sema::yazim_nedeni_ayarla({});
    // Both locks before anything changes, in the order archiving takes them; a file another
    // program holds is said by its role, never with its path.
    std::optional<FirmaKayitKilidi> kilit, gecmis_kilidi;
    try {
        kilit.emplace(dizin, _havuz_yolu(dizin));
    } catch (const DepoMesgulHatasi&) {
        throw MotorHatasi(geri_alinamadi_cumlesi(HAVUZ_YAZILAMADI));
    }
    try {
        gecmis_kilidi.emplace(dizin, gecmis_yolu);
    } catch (const DepoMesgulHatasi&) {
        throw MotorHatasi(geri_alinamadi_cumlesi(GECMIS_YAZILAMADI));
    }
    const QList<Json> havuz_once = _havuz_oku(dizin);
    QList<Json> havuz = havuz_once;
    int n = 0;
    // Records in the work area have an empty rapor_id, so an empty argument would match and count
    // all of them.
    if (!rapor_id.isEmpty())
        for (Json& k : havuz)
            if (_m(k, "rapor_id") == rapor_id) {
                k["rapor_id"] = "";
                ++n;
            }
    QList<Json> raporlar = _gecmis_oku(dizin);
    const qsizetype once = raporlar.size();
    raporlar.erase(std::remove_if(raporlar.begin(), raporlar.end(), [&](const Json& e) { return _m(e, "rapor_id") == rapor_id; }),
                   raporlar.end());
    // A changed size shows that an entry was removed; without one the history file is not
    // rewritten.
    const bool giris_var = raporlar.size() != once;
    // A history the writer would refuse is refused before the pool changes.
    if (giris_var && sema::salt_okunur_mu(gecmis_yolu)) throw MotorHatasi(geri_alinamadi_cumlesi(sema::YENI_SURUM_CUMLESI));
    // The records, then the entry; an entry that cannot go takes the records back, so the
    // restore is whole or nothing changed.
    if (n > 0 && !_havuz_yaz(dizin, havuz)) throw MotorHatasi(geri_alinamadi_cumlesi(yazim_cumlesi()));
    if (giris_var && !_gecmis_yaz(dizin, raporlar, GECMIS_ACIKLAMA_GERI)) {
        // Fetched before the rollback, whose own write may replace the recorded reason.
        const QString neden = sema::yazim_cumlesi(GECMIS_YAZILAMADI);
        if (n > 0 && !_havuz_yaz(dizin, havuz_once))
            _log().warning(QStringLiteral("Serbest fiş kayıtları Geçmiş'e geri konamadı (%1): %2").arg(firma, rapor_id));
        throw MotorHatasi(geri_alinamadi_cumlesi(neden));
    }
    return n;
}

// Empties the work area for a new voucher in one of two ways: "gecmise" archives the last
// production, "sil" deletes the active records. Any other value throws before anything is changed.
QString yeni_baslat(const QString& firma, const QString& karar) {
    if (karar == u"gecmise") {
        const Json giris = gecmise_kaydet(firma);
        const int n = json_al(giris, "kayit_sayisi").is_number() ? int(json_al(giris, "kayit_sayisi").get<double>()) : 0;
        QString m = QStringLiteral("%1 kayıt Geçmiş'e alındı — sonraki belgeler yeni fişe girer.").arg(n);
        // Counted after archiving, so these are the active records that did not go into the
        // archive.
        if (const qsizetype kalan = aktif_kayitlar(firma).size(); kalan > 0)
            m += QStringLiteral(" Fişe girmemiş %1 kayıt çalışma alanında kaldı (taslak ya da sorunlu).").arg(kalan);
        return m;
    }
    if (karar == u"sil") {
        QList<int> nolar;
        const QList<Json> liste_ = aktif_kayitlar(firma);
        for (const Json& k : liste_)
            if (const auto n = _no(k)) nolar << int(*n);
        // With no numbered active record the delete call is skipped and the message reports 0.
        const int n = nolar.isEmpty() ? 0 : kayitlari_sil(firma, nolar);
        return QStringLiteral("%1 kayıt silindi — çalışma alanı boş.").arg(n);
    }
    throw MotorHatasi(QStringLiteral("Tanınmayan karar: %1").arg(karar));
}

} // namespace cekirdek::serbest_akis
