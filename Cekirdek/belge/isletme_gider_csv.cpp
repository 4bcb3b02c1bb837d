// The expense quick-voucher CSV: every ready work-area expense record becomes one row per VAT
// line with "İŞLEM" Gider, its template fields copied from a learned entry pattern (never
// guessed), the user's cell edits applied again at every production; archiving stamps the
// records in the shared history store.
#include "Cekirdek/belge/isletme_gider.h"

#include "Altyapi/para.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace cekirdek::isletme_gider {

namespace {

namespace io = isletme_ogren;

gunluk::Gunlukcu _csv_log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.isletme_gider")); }

std::string _cs(const QString& m) { return m.toStdString(); }
// Trims on every read, so comparisons of state, seller or tax number below do not depend on stray
// spaces in the stored record.
QString _cm(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }
// A missing or non-numeric number becomes 0, and a fraction is cut off, so 3.9 reads as 3.
int _cno(const Json& k) {
    const Json& v = fis_ortak::json_al(k, "no");
    return v.is_number() ? int(v.get<double>()) : 0;
}

// What tells a record apart from a later one that took its freed number: its time of addition
// (to the minute) and its document copy (named to the second, "_2"… on a clash).
QString _kayit_kimligi(const Json& k) { return _cm(k, "eklenme") + QChar(0x1f) + _cm(k, "belge"); }

// Shared by cikti_yolu, which names the CSV, and _gider_csvleri, which finds it again. The name
// has to be built here for both, or produced files drop out of listing, deletion and the pending
// check.
QString _on_eki(const QString& firma) { return firma + QStringLiteral("_isletme_gider_hizli_fis_"); }

// Finds the firm's expense CSVs by name prefix and extension, and gives an empty list when the
// report folder does not exist. csv_sil deletes whatever this returns, so loosening the filter
// widens what is deleted.
QFileInfoList _gider_csvleri(const QString& firma) {
    const QDir d(QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR));
    QFileInfoList l;
    if (!d.exists()) return l;
    const QString on = _on_eki(firma);
    // QDir::Time sorts by modification time, newest first. bekleyen_cikti relies on that order
    // when it takes the first file that is not archived.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files, QDir::Time))
        if (f.fileName().startsWith(on) && f.fileName().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) l << f;
    return l;
}

// Reads a cell back into a number with the Turkish separators. Text that cannot be read counts as
// 0, so a bad manual edit lowers a total instead of stopping production.
double _tr_sayi(const QString& m) {
    return fatura_excel::sayi_coz(altyapi::HucreDegeri::metin(m), fatura_excel::AYRAC_TR).value_or(0);
}

// Uses the caller's profile when one is given, so a run over many records reads the learned memory
// once. A failed read is logged and becomes nullopt, which the callers treat like a missing
// pattern rather than an error.
std::optional<io::Profil> _profil_al(const QString& firma, const io::Profil* P) {
    if (P) return *P;
    try {
        return io::profil(firma);
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("Öğrenme hafızası okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

} // namespace

// Columns that belong to the whole document rather than to one VAT line. csv_duzeltme_yaz stores
// an edit of one of these under "*", so it reaches every row of the record; an edit of another
// column is stored under its row index. Moving a name in or out changes where new edits are kept,
// while edits already stored stay in their old group.
const QStringList& BELGE_ALANLARI() {
    static const QStringList l{
        QStringLiteral("İŞLEM"),          QStringLiteral("KATEGORİ"),        QStringLiteral("BELGE TURU"),
        QStringLiteral("EVRAK TARİHİ"),   QStringLiteral("KAYIT TARİHİ"),    QStringLiteral("SERİ NO"),
        QStringLiteral("EVRAK NO"),       QStringLiteral("TCKN/VKN"),        QStringLiteral("VERGİ DAİRESİ"),
        QStringLiteral("SOYADI ÜNVAN"),   QStringLiteral("ADI DEVAMI"),      QStringLiteral("ADRES"),
        QStringLiteral("CARİ HESAP"),     QStringLiteral("KDV İSTİSNASI"),   QStringLiteral("KOD"),
        QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), QStringLiteral("FAALIYET KODU"),
        QStringLiteral("ÖDEME TÜRÜ")};
    return l;
}

// Finds the pattern for a record from its seller, tax number and document type, with the stored
// choice as an extra hint. Without a readable profile the result is empty and carries no pattern.
io::KalipBulgusu kalip_coz(const QString& firma, const Json& k, const io::Profil* P) {
    const std::optional<io::Profil> p = _profil_al(firma, P);
    if (!p) return {};
    // The stored AI choice is a rank: it counts while that rank still holds its pattern.
    QString id = _cm(k, "kalip_id");
    // The stored key is compared with the key the id has now. If the record holds id 2 with key
    // [a, b], and 2 now has key [c] while 5 has [a, b], the id becomes 5; if no pattern has [a,
    // b], the id is emptied and the search runs without it. A record with no stored key keeps its
    // id unchecked.
    if (const Json& a = fis_ortak::json_al(k, "kalip_anahtari"); !id.isEmpty() && a.is_array()) {
        QStringList kimlik;
        for (const Json& e : a) kimlik << fis_ortak::json_metin(e);
        const QList<io::Kalip> l = io::kaliplar(*p, io::GIDER);
        const auto ayni_id = std::find_if(l.cbegin(), l.cend(), [&](const io::Kalip& x) { return x.id == id; });
        if (ayni_id == l.cend() || ayni_id->anahtar != kimlik) {
            const auto ayni = std::find_if(l.cbegin(), l.cend(), [&](const io::Kalip& x) { return x.anahtar == kimlik; });
            id = ayni == l.cend() ? QString() : ayni->id;
        }
    }
    return io::kalip_bul(*p, io::GIDER, _cm(k, "satici"), _cm(k, "vkn"), _db_ipucu(_cm(k, "tur")), id);
}

// Builds the cells that are the same on every row of a record; hizli_fis_uret adds dates, document
// number and amounts. Values come from the pattern first, then from the latest matching voucher,
// then from the document's own text. A non-empty eksik means the fields are not enough for a row,
// and the caller skips the record with those names as the reason.
SatirAlanlari satir_alanlari(const QString& firma, const Json& k, const io::Profil* P) {
    SatirAlanlari S;
    const std::optional<io::Profil> p = _profil_al(firma, P);
    const io::KalipBulgusu b = p ? kalip_coz(firma, k, &*p) : io::KalipBulgusu{};
    if (!b.kalip) {
        S.eksik << QStringLiteral("kalıp (geçmiş giriş) bulunamadı");
        return S;
    }
    const io::Kalip& kalip = *b.kalip;
    // Blank pattern values are not inserted, so an absent key and an empty cell mean the same to
    // the checks further down.
    for (const QString& s : io::KALIP_SUTUNLARI)
        if (const QString v = kalip.alanlar.value(s); !v.isEmpty()) S.alanlar.insert(s, v);
    // The pattern's own activity code wins; the firm's definition fills in when the pattern has
    // none, and the column stays absent if both are empty.
    QString fk = kalip.alanlar.value(QStringLiteral("FAALIYET KODU"));
    if (fk.isEmpty()) fk = isletme_z::etkin_tanim(firma, &*p).faaliyet_kodu;
    if (!fk.isEmpty()) S.alanlar.insert(QStringLiteral("FAALIYET KODU"), fk);

    // The number on the document has priority. The latest voucher's number is used when the
    // document's number holds no digits.
    QString vkn = vergi_kimlik::rakamlar(_cm(k, "vkn"));
    const io::Fis* son = nullptr;
    // Picks the voucher with the latest date. The comparison is strict, so among vouchers of the
    // same date the first in the list stays.
    for (const io::Fis& f : b.fisler)
        if (!son || f.tarih > son->tarih) son = &f;
    if (son) {
        if (vkn.isEmpty()) vkn = vergi_kimlik::rakamlar(son->vkn);
        // Surname and name are taken as a pair even if one is blank, so the two halves do not come
        // from different vouchers.
        if (!son->soyad.isEmpty() || !son->ad.isEmpty()) {
            S.alanlar.insert(QStringLiteral("SOYADI ÜNVAN"), son->soyad);
            S.alanlar.insert(QStringLiteral("ADI DEVAMI"), son->ad);
        }
        if (!son->adres.isEmpty()) S.alanlar.insert(QStringLiteral("ADRES"), son->adres);
    }
    const QString satici = _cm(k, "satici");
    // When either half is still blank, both are replaced by a split of the document's seller text.
    // Filling just the blank one would join halves of two different names.
    if (S.alanlar.value(QStringLiteral("SOYADI ÜNVAN")).isEmpty() || S.alanlar.value(QStringLiteral("ADI DEVAMI")).isEmpty()) {
        const auto [soyad, ad] = io::unvan_bol(isletme_z::velon_metni(satici), vkn);
        S.alanlar.insert(QStringLiteral("SOYADI ÜNVAN"), soyad);
        S.alanlar.insert(QStringLiteral("ADI DEVAMI"), ad);
    }
    if (!vkn.isEmpty()) S.alanlar.insert(QStringLiteral("TCKN/VKN"), vkn);

    QString aciklama;
    // For a pattern of fixed description, the text the vouchers agree on is preferred to the one
    // stored in the pattern. In other modes, or when that text is empty, the seller is written,
    // and the item list when there is no seller either.
    if (kalip.aciklama_kipi == u"sabit") {
        const io::Deger d = io::_profil_kur(b.fisler).value(QStringLiteral("satir_aciklama"));
        aciklama = d.kesin() ? d.deger : kalip.aciklama_sabit;
    }
    if (aciklama.isEmpty()) aciklama = satici.isEmpty() ? _cm(k, "kalemler") : satici;
    S.alanlar.insert(QStringLiteral("AÇIKLAMA"), aciklama);

    if (const QString alt = S.alanlar.value(QStringLiteral("KAYIT ALT TÜRÜ")); !alt.isEmpty())
        S.alanlar.insert(QStringLiteral("KAYIT ALT TÜRÜ"), io::kat_adi(*p, io::GIDER, alt));
    // These three cells cannot be worked out from the document, so a blank one blocks the record.
    // Other blank columns are let through.
    for (const QString& s : {QStringLiteral("KAYIT ALT TÜRÜ"), QStringLiteral("KATEGORİ"), QStringLiteral("BELGE TURU")})
        if (S.alanlar.value(s).isEmpty()) S.eksik << s;
    S.kaynak = QStringLiteral("%1 · kalıp %2 (%3)").arg(b.kaynak, kalip.id, kalip.alt_tur_adi);
    return S;
}

// Firm and period alone decide the name, so producing the same period again targets the same file.
// An empty period gives a name ending in "_donemsiz.csv".
QString cikti_yolu(const QString& firma, const QString& donem) {
    return QDir(firma::firma_dizini(firma))
        .filePath(fis_ortak::ALT_RAPOR + u'/' + _on_eki(firma) + (donem.isEmpty() ? QStringLiteral("donemsiz") : donem) +
                  QStringLiteral(".csv"));
}

// Lays the user's stored edits over a finished row and returns the names of the columns touched,
// each once. j is the zero-based position of the VAT line within its record. With {"*": {"ADRES":
// "A"}, "1": {"TUTAR": "50,00"}}, row 0 gets the address and row 1 gets both.
QStringList _duzeltme_uygula(const Json& k, int j, CsvSatiri& d, const QStringList& basliklar) {
    QStringList l;
    const Json& alanlar = fis_ortak::json_al(k, "csv_alanlar");
    if (!alanlar.is_object()) return l;
    // The document group is applied before the row's own group, so where both hold the same column
    // the row's value stays.
    for (const std::string& grup : {std::string("*"), std::to_string(j)}) {
        const auto g = alanlar.find(grup);
        if (g == alanlar.end() || !g->is_object()) continue;
        for (auto it = g->begin(); it != g->end(); ++it) {
            const QString alan = QString::fromStdString(it.key());
            // Names that are not in the template header are passed over, so a stored edit cannot
            // add a column to the CSV.
            if (!basliklar.contains(alan)) continue;
            // An edit is either an object with its value in "v" or the bare value. An empty value
            // is applied too, which is how a user blanks a cell.
            const QString v = it->is_object() ? _cm(*it, "v") : fis_ortak::json_metin(*it).trimmed();
            d.insert(alan, v);
            if (!l.contains(alan)) l << alan;
        }
    }
    return l;
}

// Turns ready records into rows, writes the CSV and returns the rows with totals, skipped records
// and warnings. A record gives rows for its VAT lines or goes to atlananlar with one reason; it is
// not written in part. It throws when no expenses were learned, when no record is ready, or when
// no row results, and in those cases no file is written.
GiderSonucu hizli_fis_uret(const QString& firma) {
    _isletme_kapisi(firma);
    // No CSV leaves out a document that waits beside the pool.
    const QString bekleme = serbest_akis::bekleyen_yolu(firma::firma_dizini(firma), BEKLEYEN_OKUMALAR);
    serbest_akis::_bekleyen_kapisi(bekleme, "kayitlar", [&] { return bekleyen_okumalari_kaydet(firma); },
                                   [&] { return int(serbest_akis::_bekleyen_dosyasi(bekleme).kayitlar.size()); });
    const std::optional<io::Profil> P = _profil_al(firma, nullptr);
    if (!P || P->gider.isEmpty())
        throw DegerHatasi(QStringLiteral("Gider girişleri henüz öğrenilmedi — 'Velon'dan Öğren' ile firmanın Velon'daki GİDER Fiş "
                                         "Dökümü'nü öğretin. (Kategori, belge türü ve kayıt alt türü oradan gelir; program bunları "
                                         "tahmin etmez.)"));
    GiderSonucu S;
    S.basliklar = isletme_z::sablon_basliklari();
    QList<Json> hazir;
    for (const Json& k : aktif_kayitlar(firma))
        if (_cm(k, "durum") == HAZIR) hazir << k;
    if (hazir.isEmpty()) throw DegerHatasi(QStringLiteral("Hazır gider kaydı yok — belge ekleyin ya da kayıtları HAZIR işaretleyin."));
    // Dates are kept year first, so comparing them as text gives calendar order. The record number
    // settles equal dates.
    std::stable_sort(hazir.begin(), hazir.end(), [](const Json& a, const Json& b) {
        const QString ta = _cm(a, "tarih"), tb = _cm(b, "tarih");
        return ta != tb ? ta < tb : _cno(a) < _cno(b);
    });
    int velonda = 0, duzeltmeli = 0;
    QStringList tarihler;
    QSet<QString> aylar;
    altyapi::KurusToplami net, kdv, brut;
    const QString VELONDA = QStringLiteral("Velon'da ZATEN KAYITLI — mükerrer olmasın diye CSV'ye alınmadı");
    for (const Json& k : hazir) {
        // Keeps the date part alone, so "2024-03-05 14:20" is read as "2024-03-05".
        const QString tarih = _cm(k, "tarih").left(10);
        const QDate gun = QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd"));
        if (!gun.isValid()) {
            S.atlananlar << Atlanan{k, QStringLiteral("Tarih okunamadı")};
            continue;
        }
        const QString no = _cm(k, "belge_no");
        const QPair<QString, QString> evrak = evrak_bol(no);
        const Json& b = fis_ortak::json_al(k, "brut");
        // Two lookups guard against double entry: the full document number together with the gross
        // amount, then the number without its series and with no amount. A hit in either leaves
        // the record out. A gross that is not a number is passed as absent rather than as 0.
        if (P->velon_kayitli_mi(io::GIDER, tarih, no, b.is_number() ? std::optional<double>(b.get<double>()) : std::nullopt) ||
            P->velon_kayitli_mi(io::GIDER, tarih, evrak.second)) {
            S.atlananlar << Atlanan{k, VELONDA};
            ++velonda;
            continue;
        }
        // The checks from here on run in order and the first failure is the reason the user sees.
        // Moving one changes the message for records that fail several.
        const auto [satirlar, sorunlar] = kdv_satirlari(k);
        if (!sorunlar.isEmpty()) {
            S.atlananlar << Atlanan{k, sorunlar.first()};
            continue;
        }
        if (const QString s = csv_engeli(k); !s.isEmpty()) {
            S.atlananlar << Atlanan{k, s};
            continue;
        }
        if (const QString s = vergi_kimlik::sorun(_cm(k, "vkn")); !s.isEmpty()) {
            S.atlananlar << Atlanan{k, s};
            continue;
        }
        SatirAlanlari A = satir_alanlari(firma, k, &*P);
        if (!A.eksik.isEmpty()) {
            S.atlananlar << Atlanan{k, QStringLiteral("Kalıp bulunamadı (%1) — 'Velon'dan Öğren' ile firmanın gider fişlerini öğretin "
                                                      "ya da kaydı Velon'daki bir kalıba bağlayın")
                                           .arg(A.eksik.join(QStringLiteral(", ")))};
            continue;
        }
        const int kno = _cno(k);
        S.kaynaklar.insert(kno, A.kaynak);
        // Taken out of the shared fields because each row gets it back cut to 200 characters. The
        // seller stands in when the description is empty.
        QString aciklama = A.alanlar.take(QStringLiteral("AÇIKLAMA"));
        if (aciklama.isEmpty()) aciklama = _cm(k, "satici");
        const QString tarih_metni = gun.toString(QStringLiteral("dd.MM.yyyy"));
        // Withheld VAT: each VAT line names the share and carries the VAT the seller charged,
        // its VAT less the withheld part, in its VAT and total (what the document pays).
        const double tevkif = serbest_fis_aktarim::tevkif_tutari(k);
        std::vector<double> kdvler;
        for (const auto& s : satirlar) kdvler.push_back(s.kdv);
        // Splits the withheld amount over the VAT lines. The result is read by the same index as
        // satirlar, so kdvler must keep one entry for each line, zero VAT included.
        const std::vector<double> tevkifler = serbest_fis_aktarim::tevkif_paylari(tevkif, kdvler);
        for (int j = 0; j < int(satirlar.size()); ++j) {
            // Works on a copy, because the test for the TEVKİFAT cell below needs the line's VAT
            // as it was before the deduction.
            serbest_fis_aktarim::KdvSatiri s = satirlar[size_t(j)];
            // With net 1000, VAT 200 and 180 withheld, the row carries VAT 20 and total 1020 while
            // its net stays 1000. A line without VAT is left as it is.
            if (tevkif > 0 && s.kdv != 0) {
                const double t = tevkifler[size_t(j)];
                s.kdv = altyapi::yuvarla2(s.kdv - t);
                s.brut = altyapi::yuvarla2(s.brut - t);
            }
            // Each row starts from a fresh copy of the shared fields, so an edit applied to one
            // VAT line does not carry over to the next.
            CsvSatiri d = A.alanlar;
            d.insert(QStringLiteral("İŞLEM"), ISLEM);
            d.insert(QStringLiteral("EVRAK TARİHİ"), tarih_metni);
            d.insert(QStringLiteral("KAYIT TARİHİ"), tarih_metni);
            d.insert(QStringLiteral("SERİ NO"), evrak.first);
            d.insert(QStringLiteral("EVRAK NO"), evrak.second);
            d.insert(QStringLiteral("AÇIKLAMA"), aciklama.left(200));
            d.insert(QStringLiteral("KDV ORANI"), isletme_z::oran_metni(s.oran));
            d.insert(QStringLiteral("TUTAR"), isletme_z::tutar_metni(s.net));
            d.insert(QStringLiteral("KDV TUTARI"), isletme_z::tutar_metni(s.kdv));
            d.insert(QStringLiteral("TOPLAM TUTAR"), isletme_z::tutar_metni(s.brut));
            // The share is the document's own: a pattern learned from a supplier's withheld
            // invoices never lends its share to a document that withholds nothing.
            if (tevkif > 0 && satirlar[size_t(j)].kdv != 0) d.insert(QStringLiteral("TEVKİFAT"), serbest_fis_aktarim::tevkif_payi(k));
            else d.remove(QStringLiteral("TEVKİFAT"));
            // Runs after all computed cells are set, so an edit overrides amounts and the
            // withholding share as well. Placed earlier, the inserts above would undo it.
            const QStringList degisen = _duzeltme_uygula(k, j, d, S.basliklar);
            if (!degisen.isEmpty()) ++duzeltmeli;
            S.duzeltilen << degisen;
            // Gets one entry for each row, in step with satirlar, so a row's index leads back to
            // its record number and VAT line.
            S.satir_kaynagi.append({kno, j});
            net += s.net;
            kdv += s.kdv;
            brut += s.brut;
            S.satirlar << d;
        }
        // Reached once the record has passed every check, so skipped records are not listed here
        // and gecmise_kaydet will not mark them. The identity is kept beside the number to notice
        // later that the number has changed hands.
        S.kayit_nolar << kno;
        S.uretilen.append({kno, _kayit_kimligi(k)});
        tarihler << tarih;
        aylar << tarih.left(7);
    }
    if (S.satirlar.isEmpty())
        throw DegerHatasi(QStringLiteral("Hiçbir gider kaydı satıra çevrilemedi (%1 atlandı). İlk sebep: %2")
                              .arg(QString::number(S.atlananlar.size()),
                                   S.atlananlar.isEmpty() ? QStringLiteral("—") : S.atlananlar.first().sebep));
    S.net = net.tl();
    S.kdv = kdv.tl();
    S.brut = brut.tl();
    // The sums above hold the computed amounts. Once any row is edited they are taken again from
    // the cells, so a TUTAR changed from 1.000,00 to 900,00 lowers the net by 100 and the totals
    // agree with the file.
    if (duzeltmeli) {
        altyapi::KurusToplami n2, k2, b2;
        for (const CsvSatiri& d : S.satirlar) {
            n2 += _tr_sayi(d.value(QStringLiteral("TUTAR")));
            k2 += _tr_sayi(d.value(QStringLiteral("KDV TUTARI")));
            b2 += _tr_sayi(d.value(QStringLiteral("TOPLAM TUTAR")));
        }
        S.net = n2.tl();
        S.kdv = k2.tl();
        S.brut = b2.tl();
    }
    // Audits the rows with the edits in place. Findings become a warning further down and do not
    // stop the CSV from being written.
    S.denetim = io::satir_denetle(S.satirlar);
    S.donem = isletme_z::_donem_etiketi(tarihler);
    S.yol = cikti_yolu(firma, S.donem);
    isletme_z::_csv_yaz(S.yol, S.basliklar, S.satirlar);

    if (velonda) S.uyarilar << QStringLiteral("%1 belge Velon'da zaten kayıtlı — CSV'ye alınmadı (mükerrer önlendi).").arg(velonda);
    if (duzeltmeli) S.uyarilar << QStringLiteral("%1 satırda elle düzeltme uygulandı.").arg(duzeltmeli);
    if (!S.denetim.isEmpty()) S.uyarilar << isletme_z::_denetim_uyarisi(S.denetim);
    if (aylar.size() > 1) S.uyarilar << QStringLiteral("CSV birden çok AYIN gider kaydını taşıyor.");
    return S;
}

// ---- Manual edits -----------------------------------------------------------------------------

bool csv_duzeltme_yaz(const QString& firma, int no, int satir, const QString& alan, const QString& deger, const QString& ilk) {
    const QString v = deger.trimmed();
    const std::string grup = BELGE_ALANLARI().contains(alan) ? std::string("*") : std::to_string(satir);
    const QString dizin = firma::firma_dizini(firma);
    try {
        // The lock is held over reading, changing and writing the pool. Reading before taking it
        // could write back an old copy over someone else's change.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = kayitlar(firma);
        for (Json& k : havuz) {
            if (_cno(k) != no) continue;
            Json alanlar = k.contains("csv_alanlar") && k["csv_alanlar"].is_object() ? k["csv_alanlar"] : Json::object();
            Json g = alanlar.contains(grup) && alanlar[grup].is_object() ? alanlar[grup] : Json::object();
            const std::string a = _cs(alan);
            QString program = ilk.trimmed();
            // The program's value is remembered from the first edit, and later calls do not
            // replace it. If 100,00 is edited to 90,00 and then to 80,00, "ilk" stays 100,00, and
            // typing 100,00 again removes the edit.
            if (g.contains(a) && g[a].is_object() && g[a].contains("ilk")) program = _cm(g[a], "ilk");
            if (v == program) g.erase(a);
            else g[a] = Json{{"v", _cs(v)}, {"ilk", _cs(program)}};
            // Emptied groups are removed, and csv_alanlar with the last of them, so the key is
            // present just while some edit remains. csv_duzeltme_sifirla counts records by that
            // key.
            if (g.empty()) alanlar.erase(grup);
            else alanlar[grup] = g;
            if (alanlar.empty()) k.erase("csv_alanlar");
            else k["csv_alanlar"] = alanlar;
            return _havuz_yaz(dizin, havuz);
        }
        return false;
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("CSV düzeltmesi yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        return false;
    }
}

// Returns how many records lost their edits. Numbers given twice count once, and records without
// edits are not counted: for {3, 3, 5} with edits on 3 alone the result is 1. A failed write gives
// 0.
int csv_duzeltme_sifirla(const QString& firma, const QList<int>& nolar) {
    const QSet<int> istenen(nolar.cbegin(), nolar.cend());
    const QString dizin = firma::firma_dizini(firma);
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = kayitlar(firma);
        int n = 0;
        for (Json& k : havuz)
            if (istenen.contains(_cno(k)) && k.contains("csv_alanlar")) {
                k.erase("csv_alanlar");
                ++n;
            }
        if (n == 0) return 0;
        return _havuz_yaz(dizin, havuz) ? n : 0;
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("CSV düzeltmeleri silinemedi (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        return 0;
    }
}

// Collects the values offered for six columns, most used first. Known names enter with count 0 and
// each learned expense voucher adds 1, so with A at 0, B at 3 and C at 1 the order is B, C, A.
QMap<QString, QStringList> csv_secenekleri(const QString& firma) {
    using Sayac = QList<QPair<QString, int>>;
    QMap<QString, Sayac> sayac;
    const auto say = [&](const QString& sutun, const QString& deger, int kac) {
        if (deger.trimmed().isEmpty()) return;
        Sayac& s = sayac[sutun];
        // A list is searched instead of a map so that values keep the order in which they were
        // first met, which later settles equal counts.
        for (auto& [d, n] : s)
            if (d == deger) {
                n += kac;
                return;
            }
        s.append({deger, kac});
    };
    // Creates the columns up front, so each key is in the result with an empty list even when
    // nothing was learned or the read fails.
    for (const QString& s : {QStringLiteral("KAYIT ALT TÜRÜ"), QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("ALIŞ/SATIŞ TÜRÜ"),
                             QStringLiteral("BELGE TURU"), QStringLiteral("KATEGORİ"), QStringLiteral("KDV İSTİSNASI")})
        sayac[s];
    try {
        const Json h = io::hafiza_oku(firma);
        const Json& adlar = fis_ortak::json_al(fis_ortak::json_al(h, "adlar"), "1");
        for (const auto& [sutun, alan] : {std::pair{QStringLiteral("KAYIT ALT TÜRÜ"), "KAYIT_ALT_TURU"},
                                          std::pair{QStringLiteral("BELGE TÜRÜ(DB)"), "BEYAN_BELGE_TURU"},
                                          std::pair{QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), "ALIS_SATIS_TURU"}})
            if (const Json& t = fis_ortak::json_al(adlar, alan); t.is_object())
                for (auto it = t.begin(); it != t.end(); ++it) say(sutun, fis_ortak::json_metin(it.value()).trimmed(), 0);
        for (const Json& j : h["fisler"]) {
            const io::Fis f = io::Fis::jsondan(j);
            if (f.islem != io::GIDER) continue;
            say(QStringLiteral("KAYIT ALT TÜRÜ"), f.kayit_alt_turu_adi, 1);
            say(QStringLiteral("BELGE TÜRÜ(DB)"), f.belge_turu_db, 1);
            say(QStringLiteral("ALIŞ/SATIŞ TÜRÜ"), f.alis_satis_turu, 1);
            say(QStringLiteral("BELGE TURU"), f.belge_turu, 1);
            say(QStringLiteral("KATEGORİ"), f.kategori, 1);
            say(QStringLiteral("KDV İSTİSNASI"), f.kdv_istisna, 1);
        }
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("Seçenekler okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
    }
    QMap<QString, QStringList> S;
    for (auto it = sayac.begin(); it != sayac.end(); ++it) {
        Sayac l = it.value();
        // The sort must be stable: values with equal counts, such as names no voucher uses, keep
        // their order of arrival.
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList d;
        for (const auto& p : l) d << p.first;
        S.insert(it.key(), d);
    }
    return S;
}

// Returns the newest CSV whose file name is not in the history, for as long as the work area holds
// records. An empty result can mean no records, nothing unarchived, or a failed read.
QString bekleyen_cikti(const QString& firma) {
    try {
        if (aktif_kayitlar(firma).isEmpty()) return {};
        const QSet<QString> arsivli = gecmis_deposu::arsivli_anahtarlar(firma, MODUL);
        for (const QFileInfo& f : _gider_csvleri(firma))  // newest first
            if (!arsivli.contains(f.fileName())) return f.absoluteFilePath();
    } catch (const std::exception&) {
    }
    return {};
}

// ---- History ----------------------------------------------------------------------------------

GecmisSonucu gecmise_kaydet(const QString& firma, const GiderSonucu* S) {
    if (!S || S->kayit_nolar.isEmpty())
        throw DegerHatasi(QStringLiteral("Geçmişe alınacak CSV yok — önce 'Hızlı Fiş CSV'si Üret'."));
    if (S->yol.isEmpty() || !QFileInfo(S->yol).isFile()) throw DegerHatasi(QStringLiteral("Üretilmiş CSV bulunamadı — yeniden üretin."));
    const QString dizin = firma::firma_dizini(firma);
    const QString DEGISMIS = QStringLiteral("Kayıtlar üretimden sonra değişmiş — CSV'yi yeniden üretin.");
    // A picture of the work area, number to identity, taken before anything is written. The checks
    // below and the marking both compare against it.
    QHash<int, QString> aktif;
    for (const Json& k : aktif_kayitlar(firma)) aktif.insert(_cno(k), _kayit_kimligi(k));
    const QSet<int> H(S->kayit_nolar.cbegin(), S->kayit_nolar.cend());
    for (const int n : H)
        if (!aktif.contains(n)) throw DegerHatasi(DEGISMIS);
    // A number freed by a deletion and taken by a newer record is another record.
    for (const auto& [n, kimlik] : S->uretilen)
        if (aktif.value(n) != kimlik) throw DegerHatasi(DEGISMIS);
    const QString ad = QFileInfo(S->yol).fileName();
    // A QSet has no fixed order, so the numbers are sorted to store the same list for the same
    // records.
    QList<int> nolar(H.cbegin(), H.cend());
    std::sort(nolar.begin(), nolar.end());
    Json nolar_j = Json::array();
    for (const int n : nolar) nolar_j.push_back(n);
    // The records are marked with the row's id before the row is written: a failure between
    // the two leaves marks that name no row, which count as none, never a row over records
    // still in the work area. A record of the CSV may carry such a mark of an earlier attempt.
    const QString id = gecmis_deposu::siradaki_kimlik(firma, MODUL, ad);
    // Stamps the CSV's records with the given id, or removes the stamp when the text is empty. The
    // pool is read again under the lock, and a record whose identity no longer matches the picture
    // is passed over. The lock ends with each call, so it is not held while the history row is
    // written.
    const auto isaretle = [&](const QString& deger) {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = kayitlar(firma);
        for (Json& k : havuz) {
            if (!H.contains(_cno(k)) || aktif.value(_cno(k)) != _kayit_kimligi(k)) continue;
            if (deger.isEmpty()) k.erase("rapor_id");
            else k["rapor_id"] = _cs(deger);
        }
        return _havuz_yaz(dizin, havuz, deger);
    };
    bool yazildi = false;
    sema::yazim_nedeni_ayarla({});
    try {
        yazildi = isaretle(id);
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("Gider havuzu yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
    }
    if (!yazildi) throw DegerHatasi(isletme_z::_havuz_yazilamadi(_havuz_yolu(dizin)));
    // Cleared again so that the reason read after arsivle belongs to the history write and not to
    // the marking before it.
    sema::yazim_nedeni_ayarla({});
    const auto satir = gecmis_deposu::arsivle(
        firma, MODUL, ad, QStringLiteral("Giderler · %1").arg(S->donem.isEmpty() ? QStringLiteral("dönemsiz") : S->donem), S->donem,
        QStringLiteral("%1 gider belgesi · %2 Hızlı Fiş satırı").arg(H.size()).arg(S->satir_sayisi()),
        Json{{"Belge", H.size()},
             {"Satır", S->satir_sayisi()},
             {"Brüt", altyapi::yuvarla2(S->brut)},
             {"KDV", altyapi::yuvarla2(S->kdv)}},
        Json{{"csv", _cs(ad)}, {"kayit_nolar", nolar_j}}, id);
    // The records already carry the id worked out beforehand. A row that came back with another id
    // would not be the one they name, so it is withdrawn and the marks are taken off.
    if (!satir || satir->id != id) {
        // Kept aside because the tidying write below can replace the reason; it is put back just
        // before the throw.
        const QString neden = sema::son_yazim_nedeni();
        if (satir) gecmis_deposu::geri_al(firma, satir->id);
        // The marks name no row: the records are in the work area whether or not this tidying
        // write goes through.
        try {
            isaretle({});
        } catch (const std::exception& e) {
            _csv_log().warning(QStringLiteral("Gider havuzu yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        }
        sema::yazim_nedeni_ayarla(neden);
        throw DegerHatasi(isletme_z::_gecmis_yazilamadi());
    }
    isletme_z::_yeni_zaman(S->yol);
    // The last figure is what stays in the work area. Every number in H was found in aktif above,
    // so the difference cannot go below zero: 12 active with 9 archived leaves 3.
    return {satir->id, S->donem, int(H.size()), S->satir_sayisi(), int(aktif.size() - H.size())};
}

// Brings the records of a history row back to the work area and returns how many came back. Their
// marks are removed first and the row is withdrawn afterwards.
int gecmisten_geri_al(const QString& firma, const QString& kayit_id) {
    const QString dizin = firma::firma_dizini(firma);
    int n = 0;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz = kayitlar(firma);
        for (Json& k : havuz)
            if (_cm(k, "rapor_id") == kayit_id) {
                k.erase("rapor_id");
                ++n;
            }
        // If the pool cannot be written the function stops here with the history row still in
        // place, so the stored marks go on naming an existing row.
        if (n > 0 && !_havuz_yaz(dizin, havuz)) return 0;
    } catch (const std::exception& e) {
        _csv_log().warning(QStringLiteral("Gider kayıtları geri alınamadı (%1): %2").arg(firma, QString::fromUtf8(e.what())));
        return 0;
    }
    // Also runs when no record carried the id, so a row without records can be withdrawn. The
    // records are already back by now, and a failure here does not change the returned count.
    try {
        gecmis_deposu::geri_al(firma, kayit_id);
    } catch (...) {
    }
    return n;
}

QList<gecmis_deposu::GecmisKaydi> gecmis_listesi(const QString& firma) { return gecmis_deposu::listele(firma, MODUL); }

QStringList csv_listesi(const QString& firma) {
    QStringList l;
    for (const QFileInfo& f : _gider_csvleri(firma)) l << f.absoluteFilePath();
    return l;
}

// Returns the names of the files that were really removed; one that could not be deleted is left
// out of the list. The records and their history are not touched.
QStringList csv_sil(const QString& firma) {
    QStringList l;
    for (const QFileInfo& f : _gider_csvleri(firma))
        if (QFile::remove(f.absoluteFilePath())) l << f.fileName();
    return l;
}

} // namespace cekirdek::isletme_gider
