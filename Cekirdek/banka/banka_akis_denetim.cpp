// The two ways a bank account's result panel is filled without producing a voucher: the
// audit-only re-check of the voucher as it lies on disk, and the saved summary rebuilt from
// stored files only, with its cache keyed by the files' modification times.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_onbellegi.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/fis_okuyucu.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <mutex>
#include <vector>

namespace cekirdek::banka_akis {

namespace ba = banka_aktarim;
using fis_ortak::json_al;
using fis_ortak::json_metin;

namespace {

// One constant for both the log verdict and the last-run entry, so the two wordings cannot drift
// apart.
const QString YALNIZ_DENETIM = QStringLiteral("yalnız denetim");

QString metin(const Json& j, const char* a) { return json_metin(json_al(j, a)); }

// Both parts are trimmed because the code is later compared for equality with the trimmed account
// cells of the voucher; a stray space in the rules would otherwise match no row.
HesapCifti cift(const Json& kural, const char* ad) {
    const Json& h = json_al(kural, ad);
    return {metin(h, "kod").trimmed(), metin(h, "ad").trimmed()};
}

using firma_onbellegi::mutlak;

// Gives 0 for an empty path and for a missing file, so a file that appears or vanishes changes the
// cache signature just as an edit does.
qint64 mtime(const QString& yol) {
    if (yol.isEmpty()) return 0;
    const QFileInfo fi(yol);
    return fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : 0;
}

QString yazi(const altyapi::HucreDegeri& h) { return h.bos_mu() ? QString() : h.yazi(); }

// A real date cell is taken as it is. For text only the first ten characters count, tried as
// year-month-day and then as day.month.year, so a time after the date is ignored and the result is
// midnight. Text that fits neither form gives an invalid QDateTime, not an error.
QDateTime tarih_of(const altyapi::HucreDegeri& h) {
    if (h.tarih_mi()) return h.tarih_saat();
    const QString s = yazi(h).trimmed().left(10);
    QDate g = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!g.isValid()) g = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    return g.isValid() ? QDateTime(g, QTime(0, 0)) : QDateTime();
}

// Audit inputs that another program may hold while the audit reads them: the account's
// voucher files (any period) and the statement. Only asked after a read failed.
void tutulan_girdiyi_bildir(const AktarimSonucu& S, const Json& kural) {
    // Runs inside the handler of a failed read, so a fault in forming the account suffix is
    // swallowed: it must not take the place of the failure being explained. The search then goes
    // on as for an account without a suffix.
    QString ek;
    try {
        ek = fis_ortak::cikti_hesap_eki(kural);
    } catch (...) {
        ek.clear();
    }
    const QString on_ek = S.firma + QStringLiteral("_banka_aktarim");
    const QString son_ek = ek.isEmpty() ? QStringLiteral(".xlsx") : QStringLiteral("__%1.xlsx").arg(ek);
    const QDir rapor(QDir(S.dizin).filePath(fis_ortak::ALT_RAPOR));
    for (const QString& ad : rapor.entryList(QDir::Files)) {
        // With the suffix 102 and the company ORNEK this keeps names that start with
        // ORNEK_banka_aktarim and end with __102.xlsx, whatever period stands between them.
        if (!ad.startsWith(on_ek) || !ad.endsWith(son_ek, Qt::CaseInsensitive)) continue;
        // Without a suffix the test above also matches the files of accounts that have one, so
        // names with a double underscore are passed over here.
        if (ek.isEmpty() && ad.contains(QLatin1String("__"))) continue;
        altyapi::okunabilir_sart(rapor.filePath(ad));
    }
    if (!S.ekstre_yolu.isEmpty()) altyapi::okunabilir_sart(S.ekstre_yolu);
}

// ---- Saved-summary cache ----
struct KayitImzasi {
    // Modification times in milliseconds of the voucher, the rule file, the chart, the history
    // file and the audit report, 0 for a missing one. kayitli_ozet fills the struct by position,
    // so the order of the fields must stay in step with it.
    qint64 fis = 0, kural = 0, plan = 0, gecmis = 0, rapor = 0;
    double girdi = 0.0;
    // Compares for equality, not for newer or older, so putting back an older file also makes the
    // cached record stale.
    bool operator==(const KayitImzasi&) const = default;
};
// Maps the pair of company folder and rule path to a signature and its record. The mutex guards
// the map, not the fields of a record already handed out; a holder's shared_ptr keeps its record
// alive after the entry is dropped.
struct KayitOnbellegi {
    std::mutex m;
    std::map<std::pair<QString, QString>, std::pair<KayitImzasi, std::shared_ptr<AktarimSonucu>>> kayitlar;
};
// Created on first use and never destroyed, so a call that comes late, during the shutdown of the
// process, still finds a living mutex and map.
KayitOnbellegi& _KAYIT_ONBELLEK() {
    static KayitOnbellegi* o = new KayitOnbellegi;
    return *o;
}

} // namespace

// ---- Records rebuilt from a voucher file ---------------------------------------------------

std::pair<QSet<QString>, QMap<QString, QString>> _kayittan_not_kaynagi(const QString& dizin, const QString& banka_kod) {
    // Holds the keys of the learned entries, which _kayit_satiri compares with the fingerprint of
    // a movement's description.
    QSet<QString> pi;
    try {
        const ba::OgrenilenSozluk s = ba::ogrenilen_yukle(dizin, nullptr, banka_kod);
        for (auto it = s.kayitlar.begin(); it != s.kayitlar.end(); ++it) pi.insert(QString::fromStdString(it.key()));
    } catch (...) {
        pi.clear();  // no row counts as decided by the user
    }
    QMap<QString, QString> adlar = _kisa_banka_adlari(dizin);
    // The account itself is taken out, so _kayit_satiri recognises only the company's other bank
    // accounts as the other side of a movement.
    adlar.remove(banka_kod);
    return {pi, adlar};
}

EkstreSatiri _kayit_satiri(const KayitHareketi& h, const fis_ortak::HesapPlani& plan, const QString& vars_kod,
                           const QSet<QString>& ogr_pi, const QMap<QString, QString>& oz_adlar) {
    EkstreSatiri r;
    r.tarih = h.tarih;
    r.aciklama = h.aciklama;
    r.belge_turu = h.belge_turu;
    r.tutar = h.tutar;
    // Left unset, not 0, because the movement carries no running balance.
    r.bakiye = std::nullopt;
    r.hesap = h.hesap;
    r.hesap_adi = plan.ad(h.hesap);
    // The first test matters when no default account is set: a movement without a counter account
    // has an empty code as well, and the two would compare equal.
    r.bekleyen = !vars_kod.isEmpty() && h.hesap == vars_kod;
    r.fis_no = h.fis_no;
    r.pi = ba::parmak_izi(h.aciklama);
    // Filled only when the counter account is one of the company's other banks; in every other
    // case both the code and the name go to karar_notu as empty texts.
    const QString vkod = !h.hesap.isEmpty() && oz_adlar.contains(h.hesap) ? h.hesap : QString();
    const oneri::KararNotu n = oneri::karar_notu({}, {}, vkod, vkod.isEmpty() ? QString() : oz_adlar.value(vkod),
                                                 r.bekleyen, ogr_pi.contains(r.pi));
    r.notlar = n.metin;
    r.not_turu = n.tur;
    r.not_ipucu = n.ipucu;
    return r;
}

// Rebuilds the voucher part of S from the rows of the file. S.dizin, S.banka_hesabi and
// S.varsayilan_hesap must be set beforehand, because the rows are told apart by those codes. Sums
// are kept in whole hundredths as integers and divided by 100 at the end, so rounding errors of
// doubles cannot pile up over many rows.
void _uretim_ozetini_doldur(AktarimSonucu& S, const Json& kural, const fis_ortak::HesapPlani& plan,
                            const QString& xlsx_yolu) {
    altyapi::okunabilir_sart(xlsx_yolu);
    const auto okunan = fis_ortak::fis_kitabi_oku(xlsx_yolu, fis_ortak::FisSayfasi::Ilk);
    if (!okunan) {
        const altyapi::DosyaHatasi& h = okunan.hata();
        // A file that is held or cannot be opened is raised as an open-file error with its path;
        // other faults become a read error, so the two can be worded differently.
        if (h.tur == altyapi::DosyaHatasi::Tur::Tutuluyor || h.tur == altyapi::DosyaHatasi::Tur::Acilamadi)
            throw altyapi::AcikDosyaHatasi(xlsx_yolu, h.ayrinti.isEmpty() ? h.cumle() : h.ayrinti);
        throw altyapi::DosyaOkumaHatasi(h.cumle(), h.ayrinti.toStdString());
    }

    const QString banka = S.banka_hesabi.first;
    const QString vars = S.varsayilan_hesap.first;
    QStringList nolar;
    QSet<QString> gorulen_no;
    qint64 tb = 0, ta = 0, banka_b = 0, banka_a = 0;
    // Being an ordered map, it also gives the account summary its order by account code.
    std::map<QString, std::pair<qint64, qint64>> hesaplar;
    QList<KayitHareketi> hareketler;
    // Maps a document number to an index into hareketler, not to a pointer, since appending can
    // move the elements. For the same reason m below is used only within its own row.
    QHash<QString, qsizetype> sira;
    QList<BekleyenHareket> bekleyenler;
    int satir = 0;
    for (const fis_ortak::FisKitabiSatiri& s : *okunan) {
        const QString no = yazi(s.fis_no).trimmed();
        // A row without a voucher number is left out of everything that follows, the row count and
        // the totals included.
        if (no.isEmpty()) continue;
        ++satir;
        if (!gorulen_no.contains(no)) {
            gorulen_no.insert(no);
            nolar << no;
        }
        const QString hesap = yazi(s.hesap_kodu).trimmed();
        const QString evrak = yazi(s.evrak_no).trimmed();
        const QDateTime tarih = tarih_of(s.evrak_tarihi);
        const QString aciklama = yazi(s.detay_aciklama).trimmed();
        const double borc = fis_ortak::tutar_degeri(s.borc);
        const double alacak = fis_ortak::tutar_degeri(s.alacak);
        tb += altyapi::kurus(borc);
        ta += altyapi::kurus(alacak);
        // An account seen for the first time starts at 0 and 0, as operator[] value-initialises
        // the pair.
        auto& toplam = hesaplar[hesap];
        toplam.first += altyapi::kurus(borc);
        toplam.second += altyapi::kurus(alacak);

        KayitHareketi* m = nullptr;
        // Rows with the same document number form one movement: the first row gives date, text,
        // document type and voucher number, the bank line the amount, another line the counter
        // account. A row without a document number still counts in the totals but belongs to no
        // movement.
        if (!evrak.isEmpty()) {
            auto it = sira.constFind(evrak);
            if (it == sira.constEnd()) {
                KayitHareketi k;
                k.tarih = tarih;
                k.aciklama = aciklama;
                k.belge_turu = yazi(s.belge_turu).trimmed();
                k.fis_no = no;
                k.evrak_no = evrak;
                it = sira.insert(evrak, hareketler.size());
                hareketler.append(k);
            }
            m = &hareketler[*it];
        }
        if (!banka.isEmpty() && hesap == banka) {
            banka_b += altyapi::kurus(borc);
            banka_a += altyapi::kurus(alacak);
            // Debit minus credit, so money in is positive: a debit of 1250,00 gives (125000 - 0) /
            // 100 = 1250,00, and a credit of 80,50 gives (0 - 8050) / 100 = -80,50.
            if (m) m->tutar = altyapi::yuvarla2(double(altyapi::kurus(borc) - altyapi::kurus(alacak)) / 100.0);
        } else {
            // The first non-empty code that is not the bank's becomes the counter account; later
            // lines of the movement leave it alone.
            if (m && m->hesap.isEmpty()) m->hesap = hesap;
            // Pending amounts take the sign seen from the bank, opposite to this line's own side:
            // a credit of 300,00 gives 300,00, a debit of 300,00 without credit gives -300,00.
            if (!vars.isEmpty() && hesap == vars) {
                // money into the bank credits the default account
                const double tutar = alacak > 0.005 ? altyapi::yuvarla2(alacak) : -altyapi::yuvarla2(borc);
                bekleyenler.append(BekleyenHareket{tarih, aciklama, tutar, evrak, {}, ba::parmak_izi(aciklama), {}});
            }
        }
    }
    // Nothing in S has been changed up to here, so a voucher without usable rows leaves the record
    // as the caller prepared it.
    if (satir == 0) return;

    S.xlsx_yolu = xlsx_yolu;
    S.satir_sayisi = satir;
    S.hareket_sayisi = int(hareketler.size());
    S.fis_nolar = nolar;
    S.toplam_borc = altyapi::yuvarla2(double(tb) / 100.0);
    S.toplam_alacak = altyapi::yuvarla2(double(ta) / 100.0);
    S.banka_net = altyapi::yuvarla2(double(banka_b - banka_a) / 100.0);
    S.banka_ekstre = 0;

    const auto [ogr_pi, oz_adlar] = _kayittan_not_kaynagi(S.dizin, banka);
    S.ekstre_dokumu.clear();
    // Keeps the order in which the document numbers first appear in the file.
    for (const KayitHareketi& h : hareketler) S.ekstre_dokumu.append(_kayit_satiri(h, plan, vars, ogr_pi, oz_adlar));
    S.hesap_ozeti.clear();
    for (const auto& [kod, t] : hesaplar) {
        // Rows without an account code are part of the totals above but get no summary line.
        if (kod.isEmpty()) continue;
        S.hesap_ozeti.append(HesapOzeti{kod, plan.ad(kod), altyapi::yuvarla2(double(t.first) / 100.0),
                                        altyapi::yuvarla2(double(t.second) / 100.0)});
    }
    S.bekleyenler = bekleyenler;
    _adaylari_doldur(S.bekleyenler, kural, plan, banka);
}

// ---- The audit-only re-check -----------------------------------------------------------------

AktarimSonucu denetim_yap(const QString& firma, const Ilerleme& ilerleme, const QString& kural_yolu) {
    AktarimSonucu S;
    S.dizin = firma_klasoru(firma);
    // Held until the return, so the audit, its report and the last-run entry are all done within
    // one hold of the company's lock.
    const firma::CalismaKilidi kilit(S.dizin);
    S.firma = firma;
    S.kural_yolu = kural_yolu;
    S.salt_denetim = true;
    const QString dizin = S.dizin;

    QStringList gunluk;
    int fiste_olan = 0;  // movements left out as held by an earlier voucher
    paket::motor_calistir(
        [&](const altyapi::Cikti& cikti) {
            // 2. Rules and chart.
            _bildir(ilerleme, 10, QStringLiteral("Kurallar okunuyor…"));
            // Must come before the summaries are dropped: the bank code used for that is empty in
            // S until the rules have been read.
            const KuralOkuma K = _kurallari_oku(S, dizin, kural_yolu);
            // The account's saved summary names the audit report this re-check replaces.
            _hesap_ozetini_dus(dizin, S.banka_hesabi.first);

            // 3. The audit from scratch, then the voucher as it lies on disk.
            _bildir(ilerleme, 35, QStringLiteral("Denetim botu çalışıyor (ekstre sıfırdan okunuyor)…"));
            ba::denetim::DenetimSonucu d;
            try {
                d = ba::denetim::denetle(firma, kural_yolu, cikti);
            } catch (const altyapi::DosyaOkumaHatasi&) {
                tutulan_girdiyi_bildir(S, K.kural);  // a held input is named as held
                // Reached when no held input was found; the read failure then goes on unchanged.
                throw;
            }
            S.denetim = _denetim_satirlari(d.D);
            S.gozden_gecirme = d.D.gozden_gecirme;
            const bool kismi = d.donem && d.donem->kismi;
            S.donem = fis_ortak::donem_etiketi(d.hareketler, nullptr, kismi);
            _donem_sinirlari(S, d.hareketler, d.donem ? &*d.donem : nullptr);
            if (d.hazirlik.erken_durma == ba::ErkenDurma::Yok) {
                // The path is worked out from period and account suffix and stays in S even when
                // no file lies there; the voucher part is then simply not filled.
                S.xlsx_yolu = fis_ortak::aktarim_xlsx_yolu(d.dizin, firma, S.donem, fis_ortak::cikti_hesap_eki(d.kural));
                if (QFileInfo(S.xlsx_yolu).isFile()) _uretim_ozetini_doldur(S, K.kural, K.plan, S.xlsx_yolu);
            }
            // Must follow the reading of the voucher, which sets the same field to the number of
            // document numbers in the file; the audit's own movement count is the one that stays.
            S.hareket_sayisi = int(d.hareketler.size());
            S.fiste_olanlar = ba::fiste_olan_cumleleri(d.hazirlik.fiste_olanlar);
            // Carried out of the lambda because the archive overlap is corrected with it only
            // after the engine step.
            fiste_olan = int(d.hazirlik.fiste_olanlar.size());

            // 4. Its report.
            _bildir(ilerleme, 85, QStringLiteral("Denetim raporu yazılıyor…"));
            S.denetim_raporu = ba::denetim::yaz(d);
        },
        &gunluk, paket::AcikDosyaMetni{paket::AcikIslem::okunamadi, paket::AcikDosya::dosya});

    // 5. The run log, the archive, the stored AI review, the verdict on the log.
    S.gunluk = gunluk;
    _arsivi_doldur(S, dizin);
    // Movements left out because an earlier voucher holds them are not counted as overlap: 5
    // overlaps with 3 such movements leave 2. The floor of 0 covers the case in which more were
    // left out than the archive step counted.
    S.arsiv_cakisma = std::max(0, S.arsiv_cakisma - fiste_olan);
    _yz_kaydini_uygula(S, dizin, firma, kural_yolu);
    _denetimi_gunlukle(S, YALNIZ_DENETIM);

    // 6. The last-run entry; without a pending count the entry keeps that of the same period.
    gecmis::yaz(dizin, gecmis::BANKA, S.donem, S.hata_sayisi(), S.uyari_sayisi(), YALNIZ_DENETIM,
                S.banka_hesabi.first, _uyari_basliklari(S));

    // 7.
    _bildir(ilerleme, 100, S.durum_metni());
    return S;
}

// ---- The saved summary -------------------------------------------------------------------------

std::shared_ptr<AktarimSonucu> kayitli_ozet(const QString& firma, const QString& kural_yolu) {
    // One handler covers the whole body. Since storing in the cache is the last step, a failure on
    // the way cannot leave a half-filled record there.
    try {
        const QString dizin = firma::firma_dizini(firma);
        if (!QFileInfo(dizin).isDir()) return nullptr;

        // 1. The account's newest bank voucher.
        const QString istenen = mutlak(kural_yolu);
        std::optional<firma::Cikti> c;
        // The search stops at the first match, so the choice of the newest voucher rests on the
        // order in which firma::ciktilar lists them.
        for (const firma::Cikti& x : firma::ciktilar(firma)) {
            if (x.tur != QLatin1String("banka")) continue;
            // With an empty rule path the voucher must carry no account code; otherwise its rule
            // path must equal the requested one, both passed through mutlak first.
            if (kural_yolu.isEmpty() ? !x.hesap_kodu.isEmpty() : mutlak(x.kural_yolu) != istenen) continue;
            c = x;
            break;
        }
        if (!c) return nullptr;

        // 2. Rules, chart path and the audit report's path.
        const QString kural_dosyasi = kural_yolu.isEmpty() ? c->kural_yolu : kural_yolu;
        QString plan_yolu;
        try {
            plan_yolu = fis_ortak::hesap_plani_bul(dizin);
        } catch (const altyapi::MotorDurdu&) {
            // The empty path counts as 0 in the signature, so a chart that turns up later makes
            // the cached record stale.
            plan_yolu.clear();
        }
        // Read on every call, even when the cache will answer, because the account suffix in the
        // report's file name comes from these rules.
        const Json kural = ba::kurallari_yukle(dizin, kural_dosyasi);
        const QString rapor = QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR))
                                  .filePath(fis_ortak::cikti_adi(firma, QStringLiteral("banka_denetim_raporu"),
                                                                 QStringLiteral("md"), c->donem,
                                                                 fis_ortak::cikti_hesap_eki(kural)));

        // 3. Unchanged files: the cached record itself.
        const KayitImzasi imza{mtime(c->yol),      mtime(kural_dosyasi), mtime(plan_yolu),
                               mtime(gecmis::dosya_yolu(dizin)), mtime(rapor),
                               firma::son_girdi_zamani(firma, kural_dosyasi)};
        // Uses the resolved rule path, so a request with an empty path and one naming that same
        // rule file share an entry.
        const auto anahtar = std::make_pair(mutlak(dizin), mutlak(kural_dosyasi));
        KayitOnbellegi& o = _KAYIT_ONBELLEK();
        {
            // The lock covers the lookup only, so building a record from files does not hold up
            // other callers. Two callers may then build the same record at once; the later store
            // replaces the earlier one.
            std::lock_guard<std::mutex> kilit(o.m);
            if (const auto it = o.kayitlar.find(anahtar); it != o.kayitlar.end() && it->second.first == imza)
                return it->second.second;
        }

        // 4. The record.
        const fis_ortak::HesapPlani plan = fis_ortak::hesap_plani_oku(plan_yolu);
        auto S = std::make_shared<AktarimSonucu>();
        S->firma = firma;
        S->dizin = dizin;
        S->kural_yolu = kural_yolu;
        S->kayittan = true;
        S->kayit_denetim = c->denetim.is_object() ? c->denetim : Json::object();
        S->plan_yolu = plan_yolu;
        S->banka_adi = metin(kural, "banka");
        S->banka_hesabi = cift(kural, "banka_hesabi");
        S->varsayilan_hesap = cift(kural, "varsayilan_hesap");
        try {
            S->ekstre_yolu = ba::ekstre_bul(dizin, S->banka_hesabi.first);
        } catch (const altyapi::MotorDurdu&) {
            // A statement that cannot be found does not end the summary; just its path stays
            // empty.
            S->ekstre_yolu.clear();
        }
        S->donem = c->donem;
        S->ogrenme_etkin = fis_ortak::kural_anahtari(json_al(json_al(kural, "ogrenme"), "etkin"), true);
        S->ogrenilen_sayisi = int(ba::ogrenilen_yukle(dizin).kayitlar.size());

        // 5. The checks of the audit report on disk; none while the voucher waits for its audit
        // (the report there describes the voucher it replaced).
        auto [kontroller, zaman] = gecmis::denetim_bekliyor_mu(S->kayit_denetim)
                                       ? std::pair<QList<DenetimSatiri>, QString>()
                                       : _denetim_raporu_oku(rapor);
        S->denetim = kontroller;
        S->kayit_rapor_zamani = zaman;
        // The report's path is given only when checks were read from it, so a record never points
        // to a report whose content it does not show.
        S->kayit_rapor_yolu = kontroller.isEmpty() ? QString() : rapor;

        // 6. Rule summary, voucher part, stored AI review. The voucher is read with the card it
        // was made with: after a change of the card's code its bank lines carry the old code,
        // and read with the new one every movement would show 0,00 and its bank line as the
        // counter account.
        _kural_ozetini_doldur(*S, kural, plan);
        const auto uretilen = firma::uretildigi_kart(dizin, c->yol);
        const auto simdi = firma::kart_alanlari(kural_dosyasi);
        // Needs both the card the voucher was made with and the present one; if either is unknown,
        // the present codes are used. The note lists just the fields that changed: a code going
        // from 102.01 to 102.02 reads "kod 102.01 iken 102.02".
        if (uretilen && simdi && *uretilen != *simdi) {
            QStringList fark;
            if (uretilen->kod != simdi->kod) fark << QStringLiteral("kod %1 iken %2").arg(uretilen->kod, simdi->kod);
            if (uretilen->bekleyen != simdi->bekleyen)
                fark << QStringLiteral("geçici hesap %1 iken %2").arg(uretilen->bekleyen, simdi->bekleyen);
            if (uretilen->belge_turu != simdi->belge_turu)
                fark << QStringLiteral("belge türü %1 iken %2").arg(uretilen->belge_turu, simdi->belge_turu);
            S->kart_farki = fark.join(QStringLiteral("; "));
            // _uretim_ozetini_doldur takes the codes from S, so the old ones are put there for
            // this one call and the present ones restored after it. If the call raises, they stay
            // swapped, but the record is not cached yet and is discarded with the exception.
            const auto banka = std::exchange(S->banka_hesabi.first, uretilen->kod);
            const auto bekleyen = std::exchange(S->varsayilan_hesap.first, uretilen->bekleyen);
            _uretim_ozetini_doldur(*S, kural, plan, c->yol);
            S->banka_hesabi.first = banka;
            S->varsayilan_hesap.first = bekleyen;
        } else {
            _uretim_ozetini_doldur(*S, kural, plan, c->yol);
        }
        _yz_kaydini_uygula(*S, dizin, firma, kural_yolu);

        // 7.
        std::lock_guard<std::mutex> kilit(o.m);
        // Stored with the signature taken before the voucher, chart and report were read: if one
        // of them changed meanwhile, the next call sees a different time and builds the record
        // again.
        o.kayitlar[anahtar] = {imza, S};
        return S;
    } catch (...) {
        firma::_yutulan_hata("banka özeti", std::current_exception());
        return nullptr;
    }
}

// The mutex is handed over together with the map and is not locked here.
int onbellek_dus(const QString& firma) {
    KayitOnbellegi& o = _KAYIT_ONBELLEK();
    return firma_onbellegi::dus(o.m, o.kayitlar, firma);
}

// Drops the summaries of one bank account in one company folder and returns how many went. The
// match is on the bank code inside the record, not on the rule path of the key, so entries under
// different rule files with the same code go together; an entry without a record goes too.
int _hesap_ozetini_dus(const QString& dizin, const QString& banka_kod) {
    KayitOnbellegi& o = _KAYIT_ONBELLEK();
    const QString hedef = mutlak(dizin);
    // Must be declared before the lock: locals are destroyed in reverse order, so the mutex is
    // released first and the records are freed after it.
    std::vector<std::shared_ptr<AktarimSonucu>> giden;  // freed after the lock is let go
    std::lock_guard<std::mutex> kilit(o.m);
    for (auto it = o.kayitlar.begin(); it != o.kayitlar.end();) {
        const std::shared_ptr<AktarimSonucu>& K = it->second.second;
        if (it->first.first == hedef && (!K || K->banka_hesabi.first == banka_kod)) {
            // K refers to the slot emptied here and dangles after the erase, so it must not be
            // used below this line.
            giden.push_back(std::move(it->second.second));
            it = o.kayitlar.erase(it);
        } else {
            ++it;
        }
    }
    return int(giden.size());
}

namespace {
// The company store drops the saved summaries after its deletions and resets.
const bool _onbellek_tanitildi =
    (firma::akis_onbellegi_tanit(firma::AkisOnbellegi::banka, [](const QString& ad) { onbellek_dus(ad); }), true);
} // namespace

} // namespace cekirdek::banka_akis
