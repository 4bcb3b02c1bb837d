// Giving invoices their accounts from the ledgers: the record window of one invoice or of the
// marked invoices, its callbacks (the account picker, then a write with the scope chosen in the
// window, or the type of the remainder without VAT) and the write gates behind them. A choice
// becomes a manual mapping, a rule target, a VAT matrix cell or the voucher definition's
// withholding account, each through one write of the invoice core; after it the tab refreshes
// and the invoices in hand are resolved again, so the window redraws what the core now decides.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis_belge.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QItemSelectionModel>
#include <QSet>

#include <cmath>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
namespace dk = diyalog_fatura_kaydi;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
// The Json strings are std::string; `toStdString` gives UTF-8, so Turkish letters survive the
// trip.
std::string ss(const QString& s) { return s.toStdString(); }
bool satis_mi(const QString& yon) { return yon == QLatin1String("satis"); }

Json kosul_(const QString& alan, const QString& tip, const QString& deger) {
    return Json{{"alan", ss(alan)}, {"tip", ss(tip)}, {"deger", ss(deger)}};
}

// Gives the display name of a remainder type; an unknown code comes back unchanged, so a message
// still has something to show.
QString kalan_adi(const QString& tur) {
    for (const auto& [kod, ad] : fa::KALAN_SECENEKLERI())
        if (kod == tur) return ad;
    return tur;
}

bool kalan_turu_mu(const QString& tur) {
    for (const auto& [kod, ad] : fa::KALAN_SECENEKLERI())
        if (kod == tur) return true;
    return false;
}

QString tur_adi(const QString& tur) { return fa::KDV_TUR_ADLARI().value(tur, tur); }

// The counterparty key of a row: the field and the folded value of its counterparty condition.
QString cari_anahtari(const Json& satir) {
    const Json k = fa::bacak_cari_kosulu(satir).first;
    // The field is part of the key, so the same value under two different fields stays two
    // counterparties. Trimming and folding keep spelling variants of one value together.
    return metin(k, "alan") + u'|' + cekirdek::kosul::katla(metin(k, "deger").trimmed());
}

// The rule of one condition, for counting the records it matches.
Json tek_kosullu(const Json& kosul) { return Json{{"kosullar", Json::array({kosul})}}; }

int uyan_sayisi(const Json& kural, const QList<Json>& kayitlar) {
    int n = 0;
    for (const Json& k : kayitlar) n += fa::kural_uydu(kural, k) ? 1 : 0;
    return n;
}

// `sira` counts from 0 and the shown number from 1: an unnamed rule at index 0 reads "kural 1".
QString kural_adi_ya_da_sirasi(const Json& kural, int sira) {
    const QString ad = metin(kural, "ad").trimmed();
    return ad.isEmpty() ? QStringLiteral("kural %1").arg(sira + 1) : ad;
}

const QString YALNIZ_BU = QStringLiteral("Yalnız bu faturaya");
const QString YALNIZ_BU_IPUCU = QStringLiteral("Seçilen hesap yalnız bu faturaya yazılır (kural kaydedilmez).");
const QString CARI_KAPSAM = QStringLiteral("Bu carinin bütün faturalarına (kural)");
const QString ISARETLE_ONCE = QStringLiteral("Önce faturaları işaretleyin (satırın başındaki kutu).");

} // namespace

// ---- Pure parts ----

QString tr_kucuk(const QString& m) {
    QString s = m;
    s.replace(QChar(0x0130), u'i');
    s.replace(u'I', QChar(0x0131));
    return s.toLower();
}

// Splits the base leg in two for writing: at a rate within 0.005 of zero it takes the role
// `KALAN_MATRAH` and with it a manual field of its own. A rate of 0 is redirected, a rate of 1 or
// a missing rate keeps "matrah".
QString _yazim_rolu(const QString& rol, const std::optional<double>& oran) {
    if (rol == QLatin1String("matrah") && oran && std::abs(*oran) < 0.005) return fa::KALAN_MATRAH;
    return rol;
}

// Tells whether the invoice carries an amount at this rate. The rate is rounded to two decimals
// before it is looked up, so 20.000001 finds the entry of 20. The amount counts from 0.01 upwards
// in either sign: -18.00 is present, 0.004 is not. A rate outside the table, missing or not finite
// gives false.
bool _kdv_orani_var(const Json& kayit, const std::optional<double>& oran) {
    if (!oran || !std::isfinite(*oran)) return false;
    const double o = std::round(*oran * 100.0) / 100.0;
    for (const auto& [r, alan] : fa::MERKEZ_KDV_ALANLARI())
        if (std::abs(r - o) < 1e-9) return std::abs(fa::_merkez_sayi(fis_ortak::json_al(kayit, alan.toUtf8().constData()))) >= 0.01 - 1e-9;
    return false;
}

// The stored id wins; otherwise it is built from direction, invoice number and tax number. Writes
// and lookups both go through here, so they meet on the same key.
QString _fatura_kimligi(const QString& yon, const Json& kayit) {
    const QString k = metin(kayit, "kimlik");
    return k.isEmpty() ? fa::fatura_kimlik(yon, metin(kayit, "fatura_no"), metin(kayit, "vkn")) : k;
}

// Each text ends in " (kural)". `kural_mesaji` cuts exactly that ending off, so a change to it has
// to be made in both places.
QString _kosul_kapsam_metni(const QString& yon, const Json& kosul) {
    const QString alan = metin(kosul, "alan"), deger = metin(kosul, "deger");
    const QString kime = satis_mi(yon) ? QStringLiteral("satışlara") : QStringLiteral("alışlara");
    if (alan == QLatin1String("fatura_no")) return QStringLiteral("Belge no '%1' ile başlayan bütün %2 (kural)").arg(deger, kime);
    if (alan == QLatin1String("kaynak")) return QStringLiteral("%1 kaynaklı bütün %2 (kural)").arg(deger, kime);
    if (alan == QLatin1String("fatura_tipi")) return QStringLiteral("'%1' türündeki bütün %2 (kural)").arg(deger, kime);
    return QStringLiteral("'%1' koşulundaki bütün %2 (kural)").arg(deger, kime);
}

// Builds the name for a rule made from a condition. Document, source and type conditions are named
// after their value; any other condition is named after the invoice's counterparty.
QString _kural_adi(const QString& yon, const Json& kosul, const Json& kayit) {
    const QString alan = metin(kosul, "alan"), tip = metin(kosul, "tip"), deger = metin(kosul, "deger");
    const QString cogul = satis_mi(yon) ? QStringLiteral("satışlar") : QStringLiteral("alışlar");
    if (alan == QLatin1String("fatura_no"))
        return tip == QLatin1String("baslar") ? QStringLiteral("Belge no %1 ile başlayan %2").arg(deger, cogul)
                                              : QStringLiteral("Belge %1").arg(deger);
    if (alan == QLatin1String("kaynak")) return QStringLiteral("%1 %2").arg(deger, cogul);
    if (alan == QLatin1String("fatura_tipi")) return QStringLiteral("%1 türü %2").arg(deger, cogul);
    // The title is cut to 30 characters; when it is blank the tax number serves, and after that
    // the condition's own value.
    QString bas = metin(kayit, "unvan").trimmed().left(30);
    if (bas.isEmpty()) bas = metin(kayit, "vkn").trimmed();
    if (bas.isEmpty()) bas = deger;
    return QString(bas + u' ' + (satis_mi(yon) ? QStringLiteral("satışları") : QStringLiteral("alışları"))).trimmed();
}

// Picks the write path, and the order of the tests matters. Removal goes before everything else.
// The withholding and VAT legs are decided before the scope is looked at, so a VAT leg with a
// counterparty scope still goes to "kdv", and `_kdv_yaz` weighs the scope itself. What is left
// goes to a rule or to a manual mapping.
QString yazim_yolu(const QString& rol, const QString& kapsam, bool kaldir) {
    if (kaldir) return QStringLiteral("kaldir");
    if (rol == QLatin1String("tevkifat")) return QStringLiteral("tevkifat");
    if (rol == QLatin1String("kdv")) return QStringLiteral("kdv");
    if (kapsam == fa::KAPSAM_CARININ || kapsam == fa::KAPSAM_KOSULUN) return QStringLiteral("kural");
    return QStringLiteral("elle");
}

QString elle_yazildi_mesaji(const QString& kod, int adet) {
    return adet == 1 ? QStringLiteral("%1 yalnız bu faturaya yazıldı (kural kaydedilmedi).").arg(kod)
                     : QStringLiteral("%1 işaretli %2 faturaya yazıldı (kural kaydedilmedi).").arg(kod).arg(adet);
}

QString elle_kaldirildi_mesaji(int adet) {
    return adet == 1 ? QStringLiteral("Bu faturadaki elle seçim kaldırıldı — kural ve cari taraması yeniden devrede.")
                     : QStringLiteral("%1 faturadaki elle seçim").arg(adet) +
                           QStringLiteral(" kaldırıldı — kural ve cari taraması yeniden devrede.");
}

QString tevkifat_yazildi_mesaji(const QString& kod) {
    return QStringLiteral("Fiş Tanımları'na yazıldı — bütün tevkifatlı alışlarda 360 bacağı %1.").arg(kod);
}

QString kdv_turu_mesaji(const QString& tur, const QString& kod, int adet) {
    return adet == 1 ? QStringLiteral("Bu faturanın KDV türü: %1 (%2) — yalnız bu fatura.").arg(tur_adi(tur), kod)
                     : QStringLiteral("%1 faturanın KDV türü: %2 (%3) — yalnız işaretliler.").arg(adet).arg(tur_adi(tur), kod);
}

QString kdv_hucre_sorusu(double oran, const QString& tur, const QString& eski, const QString& yeni) {
    // The doubled sign prints a literal % before the rate. The three values go in with one `arg`
    // call: with chained calls a rate text of 1 would leave "%1" in the text, and the next call
    // would take it for a place marker.
    return QStringLiteral("KDV Tanımları'nda %%1 · %2 için %3 tanımlı.").arg(oran_metni(oran), tur_adi(tur), eski) +
           QStringLiteral("\n\n") +
           QStringLiteral("%1 ile değiştirilsin mi? Bu oran ve türdeki BÜTÜN faturalar yeni hesapla gelir.").arg(yeni);
}

QString kdv_hucre_mesaji(double oran, const QString& tur, const QString& kod) {
    return QStringLiteral("KDV Tanımları'na yazıldı: %%1 · %2 → %3 (bu oran ve türdeki bütün faturalar).")
        .arg(oran_metni(oran), tur_adi(tur), kod);
}

QString kalan_mesaji(const QString& tur, int adet) {
    const QString nerede = adet == 1 ? QStringLiteral("bu faturada") : QStringLiteral("işaretli %1 faturada").arg(adet);
    // Joined with + rather than `arg`, because the text carries a literal "%0".
    if (tur == fa::KALAN_MATRAH)
        return QStringLiteral("KDV'siz kalan tutar ") + nerede +
               QStringLiteral(" %0 matrah sayılacak — ayrı 'Matrah %0' satırı; hesabını o satırdan seçin (kural kaydedilmedi).");
    return QStringLiteral("KDV'siz kalan tutar %1 %2 sayılacak — hesap Genel Tanımlar'ın diğer vergi tablosundan (kural "
                          "kaydedilmedi).")
        .arg(nerede, fa::cumle_ici_ad(kalan_adi(tur)));
}

// Words the result of a rule write. `sira` is the rule's number counted from 1, and `ornek` is how
// many counterparties were handled; with more than one no single rule number would fit, so the
// last form leaves it out.
QString kural_mesaji(const QString& yon, const QString& hedef_metni, const std::optional<Json>& kosul, const QString& aciklama,
                     int sira, int ornek) {
    if (kosul) {
        QString baslik = _kosul_kapsam_metni(yon, *kosul);
        // Removes the eight characters of " (kural)", since the message names the rule's number
        // itself. The first letter is then lowered the Turkish way, because the phrase lands
        // inside a sentence: "Belge no 'ABC' …" becomes "belge no 'ABC' …".
        if (baslik.endsWith(QStringLiteral(" (kural)"))) baslik.chop(8);
        if (!baslik.isEmpty()) baslik = tr_kucuk(baslik.left(1)) + baslik.mid(1);
        return QStringLiteral("%1 %2 yazıldı (%3 · Kurallar #%4).").arg(hedef_metni, baslik, aciklama).arg(sira);
    }
    if (ornek == 1)
        return QStringLiteral("%1 bu carinin bütün faturalarına yazıldı (%2 · Kurallar #%3).").arg(hedef_metni, aciklama).arg(sira);
    return QStringLiteral("%1 %2 carinin bütün faturalarına yazıldı (her cari için kural).").arg(hedef_metni).arg(ornek);
}

// ---- Write gates ----

void SekmeFatura::_tanim_sonrasi_tazele(const QString& mesaj) {
    // The context is refreshed first, since the callbacks resolve their invoices with `_baglam`
    // after this returns. Both ledgers follow, whichever one the choice came from: a VAT cell and
    // the withholding account are stored without a direction and can change rows on either side.
    _baglami_tazele();
    _merkez_kurallari_tazele();
    _merkez_defter_tazele(QStringLiteral("alis"));
    _merkez_defter_tazele(QStringLiteral("satis"));
    Q_EMIT degisti();
    _not_yaz(mesaj);
    Q_EMIT bilgi(mesaj);
}

// The gate for account writes: it picks one path and returns the message to show. nullopt means
// that nothing was written, because no firm is set or the user declined a question. A missing
// criterion or a leg without a manual field throws, which the callers turn into a failed result.
std::optional<QString> SekmeFatura::_bacak_yaz(const QString& yon, const QList<Json>& hedefler, const QString& rol,
                                               const std::optional<double>& oran, const QString& kapsam, const QString& kod,
                                               const QString& ad, bool kaldir, const std::optional<Json>& kriter) {
    if (!firma) return std::nullopt;
    const QString yazim = _yazim_rolu(rol, oran);
    QStringList kimlikler;
    for (const Json& h : hedefler) kimlikler << _fatura_kimligi(yon, h);
    // Checked before any path is taken, so a condition scope without its condition stops with
    // nothing written.
    if (kapsam == fa::KAPSAM_KOSULUN && !kriter)
        throw cekirdek::DegerHatasi(QStringLiteral("Bu kapsamın kriteri yok — 'Gelişmiş Kural…' ile koşulu kurun."));
    const QString yol = yazim_yolu(rol, kapsam, kaldir);
    if (yol == QLatin1String("kaldir")) {
        // Removal needs the leg's manual field; a role without one removes nothing and counts as
        // 0. For one target the message speaks of this invoice, whatever count the core returned.
        const QString alan = fa::BACAK_ELLE_ALANI().value(yazim);
        const int n = alan.isEmpty() ? 0 : fa::merkez_esleme_kaldir(firma->ad, kimlikler, QStringList{alan});
        return hedefler.size() == 1 ? elle_kaldirildi_mesaji(1) : elle_kaldirildi_mesaji(n);
    }
    if (yol == QLatin1String("tevkifat")) {
        // The definition is read, changed in one field and written back, so its other settings
        // stay as they were.
        ff::FisTanimi t = ff::tanim_oku(firma->ad);
        t.tevkifat_hesabi = Json{{"kod", ss(kod.trimmed())}, {"ad", ss(ad)}};
        ff::tanim_yaz(firma->ad, t);
        return tevkifat_yazildi_mesaji(kod.trimmed());
    }
    // The window's callback passes the cell's condition along with any scope. It is dropped here
    // unless the condition scope was chosen; otherwise `_kurala_yaz` would write a condition rule
    // where a counterparty rule was asked for.
    const std::optional<Json> k = kapsam == fa::KAPSAM_KOSULUN ? kriter : std::nullopt;
    if (yol == QLatin1String("kdv")) return _kdv_yaz(yon, hedefler, kimlikler, oran, kapsam, kod, k);
    if (yol == QLatin1String("kural")) return _kurala_yaz(yon, hedefler, kimlikler, yazim, kod, ad, {}, k);
    const QString alan = fa::BACAK_ELLE_ALANI().value(yazim);
    if (alan.isEmpty()) throw cekirdek::DegerHatasi(QStringLiteral("Bu bacak elle seçilemez."));
    Json esleme = Json::object();
    // Writes one field per invoice, the one belonging to this leg; manual choices for other legs
    // are not part of this mapping.
    esleme[ss(alan)] = ss(kod.trimmed());
    const int n = fa::merkez_esleme_toplu_yaz(firma->ad, kimlikler, esleme);
    return elle_yazildi_mesaji(kod.trimmed(), hedefler.size() == 1 ? 1 : n);
}

// Writes the choice into rules: it takes the direction's whole rule list, changes it for each
// sample invoice, saves it once and then clears the manual choices the rule is to replace. For a
// VAT rule `kod` is empty and `kdv_turu` carries the choice; for a remainder `kalan_turu` does.
QString SekmeFatura::_kurala_yaz(const QString& yon, const QList<Json>& hedefler, const QStringList& kimlikler,
                                 const QString& rol, const QString& kod, const QString& ad, const QString& kdv_turu,
                                 const std::optional<Json>& kriter, const QString& kalan_turu) {
    if (!firma || hedefler.isEmpty()) return {};
    // The list is saved back whole, so it has to hold every rule of the direction; it comes from
    // the tab's loaded list or, failing that, from the core.
    QList<Json> l = _merkez_kural_listesi.contains(yon) ? _merkez_kural_listesi.value(yon) : fa::yon_kurallari(firma->ad, yon);
    QList<Json> ornekler;
    // A condition gives one rule whatever the number of invoices, so one sample is enough. Without
    // a condition the first invoice of each counterparty serves: five invoices of two
    // counterparties give two samples.
    if (kriter) {
        ornekler << hedefler.first();
    } else {
        QSet<QString> gorulen;
        for (const Json& h : hedefler) {
            const QString a = cari_anahtari(h);
            if (gorulen.contains(a)) continue;
            gorulen.insert(a);
            ornekler << h;
        }
    }
    int sira = -1;
    QString aciklama;
    for (const Json& o : ornekler) {
        const QString isim = kriter ? _kural_adi(yon, *kriter, o) : QString();
        // Each round works on the list the previous one returned, so the changes add up. `sira`
        // and `aciklama` keep the last round's values, which the message uses only when there was
        // a single sample.
        auto [yeni, s, a] = fa::bacak_kurali_kur(l, o, yon, rol, kod, ad, kdv_turu, kriter, isim, kalan_turu);
        l = std::move(yeni);
        sira = s;
        aciklama = a;
    }
    fa::yon_kurallari_yaz(firma->ad, yon, l);
    QStringList alanlar;
    if (rol == QLatin1String("kalan"))
        alanlar = {QStringLiteral("diger_tur"), QStringLiteral("diger_hesap")};
    else if (const QString alan = fa::BACAK_ELLE_ALANI().value(rol); !alan.isEmpty())
        alanlar = {alan};
    // A manual choice goes before a rule, so it is removed from the targets or the new rule would
    // not show on them. This comes after the rules are saved: if saving throws, the manual choices
    // are still there.
    if (!alanlar.isEmpty()) fa::merkez_esleme_kaldir(firma->ad, kimlikler, alanlar);

    QString hedef;
    if (rol == QLatin1String("kalan"))
        hedef = QStringLiteral("KDV'siz kalan tutar (%1)").arg(kalan_adi(kalan_turu));
    else
        hedef = kod.trimmed().isEmpty() ? tur_adi(kdv_turu) : kod.trimmed();
    return kural_mesaji(yon, hedef, kriter, aciklama, sira + 1, int(ornekler.size()));
}

// A VAT account is not stored on the invoice. If the chosen account already belongs to a type at
// this rate, that type is written, to a rule or to the invoices by scope. If it belongs to none,
// the account becomes a cell of the VAT matrix.
std::optional<QString> SekmeFatura::_kdv_yaz(const QString& yon, const QList<Json>& hedefler, const QStringList& kimlikler,
                                             const std::optional<double>& oran, const QString& kapsam, const QString& kod,
                                             const std::optional<Json>& kriter) {
    if (!firma) return std::nullopt;
    std::shared_ptr<const fa::MuhasebeBaglam> B = _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik);
    const Json oran_j = oran ? Json(*oran) : Json();
    // Looks for the type whose cell at this rate and direction holds the account; an empty answer
    // leads to the matrix write below.
    const QString tur = fa::kdv_turu_bul(B->kdv, oran_j, yon, kod);
    if (!tur.isEmpty()) {
        if (kapsam == fa::KAPSAM_CARININ || kapsam == fa::KAPSAM_KOSULUN)
            return _kurala_yaz(yon, hedefler, kimlikler, QStringLiteral("kdv"), {}, {}, tur, kriter);
        const int n = fa::merkez_esleme_toplu_yaz(firma->ad, kimlikler, Json{{"kdv_turu", ss(tur)}});
        return kdv_turu_mesaji(tur, kod.trimmed(), hedefler.size() == 1 ? 1 : n);
    }
    // The account is no cell's of this rate yet: it becomes the cell of the targets' kind.
    QMap<QString, int> sayac;
    QStringList sira;
    for (const Json& h : hedefler) {
        // Resolves each target to the VAT type it has now, with the direction's default where it
        // has none; `sira` remembers the order in which the types first appeared.
        QString t = fa::merkez_satir_coz(firma->ad, h, B).kdv_turu;
        if (t.isEmpty()) t = fa::KDV_VARSAYILAN().value(yon == QLatin1String("satis") ? yon : QStringLiteral("alis"));
        if (!sayac.contains(t)) sira << t;
        ++sayac[t];
    }
    QString hucre_turu = fa::KDV_VARSAYILAN().value(yon == QLatin1String("satis") ? yon : QStringLiteral("alis"));
    int en = 0;
    // The most frequent type wins, and the strict comparison gives a tie to the one seen first:
    // targets of types A, B, B, A count 2 and 2, and A is taken.
    for (const QString& t : sira)
        if (sayac[t] > en) {
            en = sayac[t];
            hucre_turu = t;
        }
    const double o = oran.value_or(0.0);
    const QString eski = fa::kdv_hesabi(B->kdv, oran, yon, hucre_turu).first;
    // An empty cell is filled without asking. A cell that already has an account is replaced only
    // after a yes, because the change reaches every invoice of this rate and type; a no returns
    // nullopt with nothing written.
    if (!eski.isEmpty() && !bicim::onay_sor(this, QStringLiteral("KDV Tanımları"), kdv_hucre_sorusu(o, hucre_turu, eski, kod.trimmed()),
                                            QStringLiteral("Değiştir")))
        return std::nullopt;
    fa::kdv_hucresi_yaz(firma->ad, oran_j, hucre_turu, kod.trimmed());
    return kdv_hucre_mesaji(o, hucre_turu, kod.trimmed());
}

// Writes what the part of an invoice without VAT counts as. The type must be one of the known
// remainder types, and this is checked before any write. The wider scopes go to rules, the others
// to the manual mapping of the targets.
QString SekmeFatura::_kalan_yaz(const QString& yon, const QList<Json>& hedefler, const QString& tur, const QString& kapsam,
                                const std::optional<Json>& kriter) {
    if (!firma) return {};
    if (!kalan_turu_mu(tur)) throw cekirdek::DegerHatasi(QStringLiteral("Tanınmayan kalan tutar türü: '%1'").arg(tur));
    QStringList kimlikler;
    for (const Json& h : hedefler) kimlikler << _fatura_kimligi(yon, h);
    if (kapsam == fa::KAPSAM_CARININ || kapsam == fa::KAPSAM_KOSULUN) {
        if (kapsam == fa::KAPSAM_KOSULUN && !kriter)
            throw cekirdek::DegerHatasi(QStringLiteral("Bu kapsamın kriteri yok — 'Gelişmiş Kural…' ile koşulu kurun."));
        // The criterion is passed on for the condition scope alone; for the counterparty scope
        // `_kurala_yaz` has to work out the counterparties itself.
        return _kurala_yaz(yon, hedefler, kimlikler, QStringLiteral("kalan"), {}, {}, {},
                           kapsam == fa::KAPSAM_KOSULUN ? kriter : std::nullopt, tur);
    }
    const int n = fa::merkez_esleme_toplu_yaz(firma->ad, kimlikler, Json{{"diger_tur", ss(tur)}});
    // As a base at rate 0 the remainder becomes a leg with an account of its own, so an account
    // chosen earlier for it as another tax is taken off.
    if (tur == fa::KALAN_MATRAH) fa::merkez_esleme_kaldir(firma->ad, kimlikler, QStringList{QStringLiteral("diger_hesap")});
    return kalan_mesaji(tur, hedefler.size() == 1 ? 1 : n);
}

// ---- Ledger presses ----

void SekmeFatura::_merkez_hucre_tik(const QString& yon, int satir, int sutun) {
    // A single press acts in two columns: one opens the record window, the other excludes the
    // invoice or takes an excluded one back.
    if (sutun == _S_KAYIT) {
        merkez_kayit_goster(yon, satir);
    } else if (sutun == _S_CIKAR) {
        const Defter* d = _merkez_defter.value(yon);
        if (!d || satir < 0 || satir >= d->gorunen_bilgi.size()) return;
        const SatirBilgisi& b = d->gorunen_bilgi[satir];
        // The id and the flag are read before the call runs, since the call refreshes the ledger
        // and replaces the rows that `b` refers to.
        merkez_listeden_cikar(yon, {b.kimlik()}, !b.haric());
    }
}

void SekmeFatura::_merkez_hucre_cift_tik(const QString& yon, int satir, int sutun) {
    // These columns already react to a single press or hold the mark box, so a double press there
    // must not open the window as well.
    if (sutun == _S_SEC || sutun == _S_KAYIT || sutun == _S_CIKAR) return;
    merkez_hucre_tanimla(yon, satir, sutun);
}

// Opens the window without a column, so no leg gets the focus and no condition scope is offered.
// Without a row the table's current row is taken.
int SekmeFatura::merkez_kayit_goster(const QString& yon, std::optional<int> satir) { return _kayit_penceresi(yon, satir, std::nullopt); }

int SekmeFatura::merkez_hucre_tanimla(const QString& yon, int satir, int sutun) { return _kayit_penceresi(yon, satir, sutun); }

// Turns the pressed cell into a rule condition. It knows the document, source and type columns;
// other columns, and cells whose value is blank, give nullopt, and then the condition scope is not
// offered.
std::optional<Json> SekmeFatura::_hucre_kriteri(const QString& sutun_kodu, const Json& kayit) const {
    QString alan, deger;
    if (sutun_kodu == QLatin1String("belge")) {
        alan = QStringLiteral("fatura_no");
        // The condition holds the number's prefix as `belge_on_eki` gives it, matched at the
        // start, so it covers a whole series and not this invoice alone.
        deger = fa::belge_on_eki(metin(kayit, "fatura_no").trimmed());
        if (deger.trimmed().isEmpty()) return std::nullopt;
        return kosul_(alan, QStringLiteral("baslar"), deger.trimmed());
    }
    if (sutun_kodu == QLatin1String("kaynak")) {
        deger = fa::kaynak_adi(kayit).trimmed();
        if (deger.isEmpty()) return std::nullopt;
        return kosul_(QStringLiteral("kaynak"), QStringLiteral("icerir"), deger);
    }
    if (sutun_kodu == QLatin1String("tur")) {
        deger = metin(kayit, "fatura_tipi").trimmed();
        // `fatura_turu` stands in when `fatura_tipi` is blank.
        if (deger.isEmpty()) deger = metin(kayit, "fatura_turu").trimmed();
        if (deger.isEmpty()) return std::nullopt;
        return kosul_(QStringLiteral("fatura_tipi"), QStringLiteral("icerir"), deger);
    }
    return std::nullopt;
}

// Tells before the choice where a counterparty write will land: in the counterparty's existing
// rule, counted with all of that rule's conditions, or in a new one, counted with the counterparty
// condition alone.
QString SekmeFatura::_kayit_cari_metni(const QString& yon, const Json& kayit) {
    const QList<Json> l = _merkez_kural_listesi.value(yon);
    const QList<Json> kayitlar = _merkez_kural_kayitlari(yon);
    const int i = fa::bacak_cari_kurali(l, kayit, yon);
    if (i >= 0)
        return QStringLiteral("Seçilen hesap bu carinin kuralına yazılır: '%1' (%2) — bu dönemde %3 fatura. Sonraki faturalar da "
                              "bu hesapla gelir.")
            .arg(kural_adi_ya_da_sirasi(l[i], i), fa::kural_ozeti(l[i], true))
            .arg(uyan_sayisi(l[i], kayitlar));
    const auto [kosul, baslik] = fa::bacak_cari_kosulu(kayit);
    return QStringLiteral("Bu cari için yeni kural açılır — %1 · bu dönemde %2 fatura. Sonraki faturalar da bu hesapla gelir.")
        .arg(baslik)
        .arg(uyan_sayisi(tek_kosullu(kosul), kayitlar));
}

QString SekmeFatura::_kosul_ipucu(const QString& yon, const Json& kosul) {
    const QList<Json> l = _merkez_kural_listesi.value(yon);
    // Counts by the bare condition in both cases, even when an existing rule for it is found and
    // named.
    const int n = uyan_sayisi(tek_kosullu(kosul), _merkez_kural_kayitlari(yon));
    const int i = fa::bacak_kosul_kurali(l, kosul);
    if (i >= 0)
        return QStringLiteral("Seçilen hesap '%1' kuralına yazılır — bu dönemde %2 fatura. Sonraki faturalar da bu hesapla gelir.")
            .arg(kural_adi_ya_da_sirasi(l[i], i))
            .arg(n);
    return QStringLiteral("Bu kriter için yeni kural açılır — bu dönemde %1 fatura. Sonraki faturalar da bu hesapla gelir.").arg(n);
}

// Builds the scopes for the marked invoices and returns them with the shared condition, if there
// is one, and the number of different counterparties.
std::tuple<QList<dk::Kapsam>, std::optional<Json>, int> SekmeFatura::_toplu_kapsamlar(const QString& yon,
                                                                                     const QList<Json>& satirlar) {
    QSet<QString> anahtarlar;
    for (const Json& s : satirlar) anahtarlar.insert(cari_anahtari(s));
    const int cari = int(anahtarlar.size());
    QList<dk::Kapsam> l;
    l.append({fa::KAPSAM_BU_FATURA, QStringLiteral("Yalnız işaretli %1 faturaya").arg(satirlar.size()),
              QStringLiteral("Seçilen hesap yalnız bu faturalara yazılır (kural kaydedilmez).")});
    // With one counterparty the text can name its rule, taken from the first row; with several it
    // can only say that each gets its own.
    if (cari <= 1)
        l.append({fa::KAPSAM_CARININ, CARI_KAPSAM, satirlar.isEmpty() ? QString() : _kayit_cari_metni(yon, satirlar.first())});
    else
        l.append({fa::KAPSAM_CARININ, QStringLiteral("Bu %1 carinin bütün faturalarına (her cari için kural)").arg(cari),
                  QStringLiteral("Her cari için ayrı kural yazılır (carinin kuralı varsa ona) — sonraki faturaları da bu hesapla "
                                 "gelir.")});
    std::optional<Json> kriter;
    if (cari > 1) {
        QSet<QString> onekler;
        for (const Json& s : satirlar) onekler.insert(fa::belge_on_eki(metin(s, "fatura_no").trimmed()));
        // The condition scope appears when several counterparties share one non-empty number
        // prefix. The first row can then supply the condition for all of them.
        if (onekler.size() == 1 && !onekler.begin()->isEmpty()) kriter = _hucre_kriteri(QStringLiteral("belge"), satirlar.first());
    }
    if (kriter) l.append({fa::KAPSAM_KOSULUN, _kosul_kapsam_metni(yon, *kriter), _kosul_ipucu(yon, *kriter)});
    return {l, kriter, cari};
}

// Gathers what the account picker shows for a leg: the plan's accounts, the frequently used ones,
// the suggestions and the heading above the suggestions. VAT and withholding suggest the accounts
// defined for them; other legs use the ledger's general source.
std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri, QString> SekmeFatura::_kayit_hesap_kaynagi(
    const QString& yon, const Json& kayit, const QString& rol, const std::optional<double>& oran) {
    if (rol == QLatin1String("kdv")) {
        HesapCiftleri oneriler;
        if (firma) {
            std::shared_ptr<const fa::MuhasebeBaglam> B = _baglam;
            // Suggestions are an extra: if the context cannot be built, the picker still opens
            // with the accounts of the plan.
            try {
                if (!B) B = fa::muhasebe_baglami(firma->ad, _dinamik);
            } catch (const std::exception&) {
            }
            if (B) oneriler = fa::kdv_oneri_hesaplari(B->kdv, Json(oran.value_or(0.0)), yon);
        }
        return {fa::plan_rol_sirasi(_plan_secenekleri(), rol, yon), {}, oneriler,
                QStringLiteral("— KDV TANIMLARINDA %") + oran_metni(oran.value_or(0.0)) + QStringLiteral(" İÇİN TANIMLI —")};
    }
    if (rol == QLatin1String("tevkifat")) {
        HesapCiftleri oneriler;
        if (firma) {
            const auto [kod, ad, kaynak] = ff::tevkifat_hesabi(ff::tanim_oku(firma->ad));
            if (!kod.isEmpty()) oneriler.append({kod, ad});
        }
        return {fa::plan_rol_sirasi(_plan_secenekleri(), rol, yon), {}, oneriler, QStringLiteral("— FİŞ TANIMLARINDA —")};
    }
    const auto [secenekler, sik, oneriler] = _merkez_hesap_kaynagi(yon, rol, kayit);
    return {secenekler, sik, oneriler, diyalog_fatura_kural::FATURA_ONERI_BASLIGI};
}

// ---- The record windows ----

int SekmeFatura::_kayit_penceresi(const QString& yon, std::optional<int> satir, std::optional<int> sutun) {
    if (!firma) return -1;
    const Defter* d = _merkez_defter.value(yon);
    int r = -1;
    if (satir)
        r = *satir;
    else if (d && d->tablo->selectionModel())
        r = d->tablo->selectionModel()->currentIndex().isValid() ? d->tablo->selectionModel()->currentIndex().row() : -1;
    // Row and resolution are read by the same index from two lists, so the index has to be within
    // both.
    if (!d || r < 0 || r >= d->gorunen_satirlar.size() || r >= d->cozumler.size()) return -1;
    // Taken as copies: a write made inside the window refreshes the ledger and replaces these
    // lists while the window is still open.
    const Json kayit = d->gorunen_satirlar[r];
    const fa::MerkezCozumu coz = d->cozumler[r];
    const ff::FisTanimi tanim = ff::tanim_oku(firma->ad);
    const auto [bacaklar, sorunlar] = ff::kayit_onizleme(kayit, coz, tanim);
    const QString kod = sutun ? _SUTUN_KODU().value(*sutun) : QString();
    QString odak;
    if (!kod.isEmpty()) {
        // The focus goes to the leg that belongs to the pressed column; the two counterparty
        // columns point to the total leg.
        odak = std::get<2>(fa::hucre_kosulu(kod, kayit));
        if (kod == QLatin1String("vkn") || kod == QLatin1String("cari")) odak = QStringLiteral("toplam");
    }
    QList<dk::Kapsam> kapsamlar;
    QString varsayilan;
    dk::FaturaKaydiDiyalogu::Secici secici;
    dk::FaturaKaydiDiyalogu::KalanSecici kalan_secici;
    // Without a plan of accounts there is nothing to choose from, so the scopes and callbacks stay
    // empty and the window only shows the record.
    if (_plan_var()) {
        const std::optional<Json> kriter = _hucre_kriteri(kod, kayit);
        kapsamlar.append({fa::KAPSAM_BU_FATURA, YALNIZ_BU, YALNIZ_BU_IPUCU});
        kapsamlar.append({fa::KAPSAM_CARININ, CARI_KAPSAM, _kayit_cari_metni(yon, kayit)});
        if (kriter) kapsamlar.append({fa::KAPSAM_KOSULUN, _kosul_kapsam_metni(yon, *kriter), _kosul_ipucu(yon, *kriter)});
        // A press on the document column preselects the condition scope; otherwise the default is
        // left empty.
        if (kod == QLatin1String("belge") && kriter) varsayilan = fa::KAPSAM_KOSULUN;
        // The callbacks hold the invoice and the condition by value, so each later choice in the
        // window works on the same invoice, however the ledger's rows move.
        secici = [this, yon, kayit, kriter](const QString& rol, const std::optional<double>& oran, const QString& kapsam,
                                           QWidget* pencere) { return _kayit_bacak_sec(yon, kayit, rol, oran, kapsam, pencere, kriter); };
        kalan_secici = [this, yon, kayit, kriter](const QString& tur, const QString& kapsam, QWidget*) {
            return kayit_kalan_uygula(yon, kayit, tur, kapsam, kriter);
        };
    }
    dk::FaturaKaydiDiyalogu w(kayit, dk::bacaklardan(bacaklar), sorunlar, this, secici, kapsamlar, varsayilan, odak, {}, {}, false,
                              {}, {}, {}, {}, QPair<double, QString>(coz.kalan, coz.kalan_tur), kalan_secici);
    // "Gelişmiş Kural…" ends the window with KURAL_YAP; the writes made in it stay and the
    // advanced rule dialog follows on the same cell (the MUHASEBE column without one).
    const int sonuc = modal::ac(w);
    if (sonuc == dk::KURAL_YAP) merkez_hucre_kurali(yon, r, !sutun || *sutun == _S_SEC || *sutun == _S_KAYIT ? int(_S_MUHASEBE) : *sutun);
    return sonuc;
}

// Opens one window for the marked invoices together, with their legs summed up. It returns -1 when
// nothing is marked or the plan check stops it, otherwise the window's result.
int SekmeFatura::merkez_toplu_tanimla(const QString& yon) {
    if (!firma) return -1;
    const QList<SatirBilgisi> isaretli = _merkez_isaretli_kayitlar(yon);
    if (isaretli.isEmpty()) {
        _not_yaz(ISARETLE_ONCE);
        return -1;
    }
    if (_merkez_plan_engeli()) return -1;
    QList<Json> satirlar;
    QList<fa::MerkezCozumu> cozumler;
    // The two lists stay in step: entry i of `cozumler` belongs to entry i of `satirlar`, which
    // the preview and the remainder loop rely on.
    for (const SatirBilgisi& b : isaretli) {
        satirlar << b.s;
        cozumler << b.coz;
    }
    const auto [bacaklar, sorunlar] = ff::toplu_onizleme(satirlar, cozumler, ff::tanim_oku(firma->ad));
    const auto [kapsamlar, kriter, cari] = _toplu_kapsamlar(yon, satirlar);
    double toplam = 0;
    // Sums absolute amounts, so entries of opposite sign do not cancel: 100 and -40 show as 140.
    for (const Json& s : satirlar) toplam += std::abs(fa::_merkez_sayi(fis_ortak::json_al(s, "toplam")));
    QString kim;
    if (cari > 1)
        kim = QStringLiteral("%1 cari").arg(cari);
    else
        kim = metin(satirlar.first(), "unvan").trimmed().isEmpty() ? QStringLiteral("1 cari") : metin(satirlar.first(), "unvan").trimmed();
    const QString kunye = QStringLiteral("%1 fatura · %2 · toplam %3 TL").arg(satirlar.size()).arg(kim, bicim::para(toplam));

    QList<Json> kalanlilar;
    double kalan = 0;
    QSet<QString> turler;
    for (int i = 0; i < satirlar.size(); ++i)
        if (cozumler[i].kalan >= 0.01) {
            kalanlilar << satirlar[i];
            kalan += cozumler[i].kalan;
            turler.insert(cozumler[i].kalan_tur);
        }
    // Rounded to two decimals, because adding doubles leaves small errors in the sum.
    kalan = std::round(kalan * 100.0) / 100.0;
    // A type is shown as the current one when all these invoices share it; with mixed types it
    // stays empty.
    const QString kalan_tur = turler.size() == 1 ? *turler.begin() : QString();
    const std::optional<Json> kosul = kriter;
    dk::FaturaKaydiDiyalogu::KalanSecici kalan_secici;
    if (!kalanlilar.isEmpty())
        kalan_secici = [this, yon, kalanlilar, satirlar, kosul](const QString& tur, const QString& kapsam, QWidget*) {
            // Passes both lists: the first is written, the second is resolved again so that the
            // window shows the whole selection.
            return toplu_kalan_uygula(yon, kalanlilar, satirlar, tur, kapsam, kosul);
        };
    const auto secici = [this, yon, satirlar, kosul](const QString& rol, const std::optional<double>& oran, const QString& kapsam,
                                                      QWidget* pencere) {
        return _toplu_bacak_sec(yon, satirlar, rol, oran, kapsam, pencere, kosul);
    };
    dk::FaturaKaydiDiyalogu w(Json::object(), dk::toplu_bacaklardan(bacaklar), sorunlar, this, secici, kapsamlar,
                              fa::KAPSAM_BU_FATURA, {}, QStringLiteral("Muhasebe kaydı — işaretli %1 fatura").arg(satirlar.size()),
                              kunye, true, {}, {}, {}, {}, QPair<double, QString>(kalan, kalan_tur), kalan_secici);
    const int sonuc = modal::ac(w);
    if (sonuc == dk::KURAL_YAP) merkez_toplu_gelismis(yon);
    return sonuc;
}

// ---- Callbacks of the record window ----

SekmeFatura::KayitSonucu SekmeFatura::_kayit_bacak_sec(const QString& yon, const Json& kayit, const QString& rol,
                                                       const std::optional<double>& oran, const QString& kapsam, QWidget* pencere,
                                                       const std::optional<Json>& kriter) {
    if (!firma) return std::nullopt;
    const auto [secenekler, sik, oneriler, baslik] = _kayit_hesap_kaynagi(yon, kayit, rol, oran);
    const QString alan = fa::BACAK_ELLE_ALANI().value(_yazim_rolu(rol, oran));
    const Json esleme = fis_ortak::json_al(fa::merkez_eslemeler(firma->ad), _fatura_kimligi(yon, kayit).toUtf8().constData());
    // Removal is offered when this invoice has a manual value in the leg's field; an account that
    // came from a rule does not count.
    const bool kaldirilabilir = !alan.isEmpty() && !metin(esleme, alan.toUtf8().constData()).isEmpty();
    const QString unvan = metin(kayit, "unvan").trimmed();
    diyalog_fatura_kural::HesapSecIstegi istek{secenekler, sik, oneriler,
                                               QStringLiteral("%1 — %2").arg(ff::bacak_etiketi(rol, oran),
                                                                             unvan.isEmpty() ? QStringLiteral("—") : unvan),
                                               kaldirilabilir, baslik};
    const auto c = diyalog_fatura_kural::hesap_secici()(istek, pencere ? pencere : this);
    if (!c) return std::nullopt;
    if (c->kaldir) return kayit_bacak_uygula(yon, kayit, rol, oran, kapsam, {}, {}, true, kriter);
    // An answer without an account code is treated like a cancelled picker.
    if (c->secim.first.isEmpty()) return std::nullopt;
    return kayit_bacak_uygula(yon, kayit, rol, oran, kapsam, c->secim.first, c->secim.second, false, kriter);
}

namespace {

// The targets of a leg among the marked rows: for a VAT leg those that carry its rate (all when
// none does); for every other leg all.
QList<Json> bacak_hedefleri(const QList<Json>& satirlar, const QString& rol, const std::optional<double>& oran) {
    if (rol != QLatin1String("kdv")) return satirlar;
    QList<Json> l;
    for (const Json& s : satirlar)
        if (_kdv_orani_var(s, oran)) l << s;
    // With five marked invoices of which three carry 20 %, a choice on the 20 % leg goes to those
    // three.
    return l.isEmpty() ? satirlar : l;
}

} // namespace

// Like the picker of one invoice, but for the marked rows. The targets found here serve the
// picker; the full list goes on to `toplu_bacak_uygula`, which derives the same targets again and
// needs the rest for the redraw.
SekmeFatura::KayitSonucu SekmeFatura::_toplu_bacak_sec(const QString& yon, const QList<Json>& satirlar, const QString& rol,
                                                       const std::optional<double>& oran, const QString& kapsam, QWidget* pencere,
                                                       const std::optional<Json>& kriter) {
    if (!firma || satirlar.isEmpty()) return std::nullopt;
    const QList<Json> hedefler = bacak_hedefleri(satirlar, rol, oran);
    QSet<QString> cariler;
    for (const Json& h : hedefler) cariler.insert(cekirdek::kosul::katla(metin(fa::bacak_cari_kosulu(h).first, "deger").trimmed()));
    HesapCiftleri secenekler, sik, oneriler;
    QString baslik;
    // With several counterparties the suggestions of one invoice would not suit the others, so the
    // accounts the targets resolve to now are counted and offered instead.
    if ((rol == QLatin1String("matrah") || rol == QLatin1String("toplam") || rol == QLatin1String("diger")) && cariler.size() > 1) {
        std::tie(secenekler, sik, std::ignore) = _merkez_hesap_kaynagi(yon, rol, Json::object());
        QSet<QString> kimlikler;
        for (const Json& h : hedefler) kimlikler.insert(_fatura_kimligi(yon, h));
        QMap<QString, int> sayac;
        QStringList sira;
        if (const Defter* d = _merkez_defter.value(yon))
            for (const SatirBilgisi& b : d->bilgi) {
                if (!kimlikler.contains(b.kimlik())) continue;
                // Reads the account the leg resolves to. The base leg at rate 0 has its own field,
                // `matrah0`, following the same split as `_yazim_rolu`.
                const QString k = rol == QLatin1String("matrah")   ? (_yazim_rolu(rol, oran) == fa::KALAN_MATRAH ? b.coz.matrah0 : b.coz.matrah)
                                  : rol == QLatin1String("toplam") ? b.coz.toplam
                                                                   : b.coz.diger_hesap;
                if (k.isEmpty()) continue;
                if (!sayac.contains(k)) sira << k;
                ++sayac[k];
            }
        // Most used first; the stable sort leaves equal counts in the order they were met. Counts
        // of A 1, B 3, C 1 give B, A, C.
        std::stable_sort(sira.begin(), sira.end(), [&](const QString& a, const QString& b) { return sayac[a] > sayac[b]; });
        QHash<QString, QString> adlar;
        for (const auto& [k, a] : _plan_secenekleri()) adlar.insert(k, a);
        // At most five are offered, and an account missing from the plan is passed over, as it
        // could not be picked there.
        for (const QString& k : sira)
            if (oneriler.size() < 5 && adlar.contains(k)) oneriler.append({k, adlar.value(k)});
        baslik = QStringLiteral("— İŞARETLİLERDE KULLANILAN —");
    } else {
        // Here the first target stands for the rest. It exists, because `bacak_hedefleri` falls
        // back to the full list, which was checked for being empty.
        std::tie(secenekler, sik, oneriler, baslik) = _kayit_hesap_kaynagi(yon, hedefler.first(), rol, oran);
    }
    const QString alan = fa::BACAK_ELLE_ALANI().value(_yazim_rolu(rol, oran));
    bool kaldirilabilir = false;
    if (!alan.isEmpty()) {
        // The mappings are read once for all targets; one target with a manual value is enough to
        // offer removal.
        const Json eslemeler = fa::merkez_eslemeler(firma->ad);
        for (const Json& h : hedefler)
            if (!metin(fis_ortak::json_al(eslemeler, _fatura_kimligi(yon, h).toUtf8().constData()), alan.toUtf8().constData()).isEmpty())
                kaldirilabilir = true;
    }
    diyalog_fatura_kural::HesapSecIstegi istek{secenekler, sik, oneriler,
                                               QStringLiteral("%1 — işaretli %2 fatura").arg(ff::bacak_etiketi(rol, oran)).arg(hedefler.size()),
                                               kaldirilabilir, baslik};
    const auto c = diyalog_fatura_kural::hesap_secici()(istek, pencere ? pencere : this);
    if (!c) return std::nullopt;
    if (c->kaldir) return toplu_bacak_uygula(yon, satirlar, rol, oran, kapsam, {}, {}, true, kriter);
    if (c->secim.first.isEmpty()) return std::nullopt;
    return toplu_bacak_uygula(yon, satirlar, rol, oran, kapsam, c->secim.first, c->secim.second, false, kriter);
}

namespace {

// Has to be called inside a catch block, since it takes the error from `std::current_exception`.
// It returns a result with `basari` false rather than nullopt, so the window receives a message
// instead of silence.
dk::SeciciSonucu basarisiz(SekmeFatura& s, const QString& on_ek) {
    const QString m = on_ek + cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    Q_EMIT s.bilgi(m);
    dk::SeciciSonucu r;
    r.mesaj = m;
    r.basari = false;
    return r;
}

} // namespace

// Writes one leg of one invoice and returns the record as it now resolves. A thrown error becomes
// a failed result; a write that was declined returns nullopt and triggers no refresh.
SekmeFatura::KayitSonucu SekmeFatura::kayit_bacak_uygula(const QString& yon, const Json& kayit, const QString& rol,
                                                         const std::optional<double>& oran, const QString& kapsam,
                                                         const QString& kod, const QString& ad, bool kaldir,
                                                         const std::optional<Json>& kriter) {
    if (!firma) return std::nullopt;
    std::optional<QString> mesaj;
    try {
        mesaj = _bacak_yaz(yon, {kayit}, rol, oran, kapsam, kod, ad, kaldir, kriter);
    } catch (const std::exception&) {
        return basarisiz(*this, QStringLiteral("Hesap yazılamadı: "));
    }
    if (!mesaj) return std::nullopt;
    // The refresh comes before the resolution below, so that the context and the ledgers already
    // reflect the write when the new legs are worked out.
    _tanim_sonrasi_tazele(*mesaj);
    const auto B = _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik);
    const auto [bacaklar, sorunlar] = ff::kayit_onizleme(kayit, fa::merkez_satir_coz(firma->ad, kayit, B), ff::tanim_oku(firma->ad));
    return dk::SeciciSonucu{dk::bacaklardan(bacaklar), sorunlar, *mesaj, true};
}

namespace {

// Resolves the marked invoices again and sums up their legs for the window. The mappings are read
// once after the write and shared by all rows, instead of being read again for each.
dk::SeciciSonucu toplu_kayit(const QString& firma, const QList<Json>& satirlar, std::shared_ptr<const fa::MuhasebeBaglam> B,
                             const QString& mesaj) {
    QList<fa::MerkezCozumu> cozumler;
    const Json eslemeler = fa::merkez_eslemeler(firma);
    for (const Json& s : satirlar) cozumler << fa::merkez_satir_coz(firma, s, B, &eslemeler);
    const auto [bacaklar, sorunlar] = ff::toplu_onizleme(satirlar, cozumler, ff::tanim_oku(firma));
    return dk::SeciciSonucu{dk::toplu_bacaklardan(bacaklar), sorunlar, mesaj, true};
}

} // namespace

SekmeFatura::KayitSonucu SekmeFatura::toplu_bacak_uygula(const QString& yon, const QList<Json>& satirlar, const QString& rol,
                                                         const std::optional<double>& oran, const QString& kapsam,
                                                         const QString& kod, const QString& ad, bool kaldir,
                                                         const std::optional<Json>& kriter) {
    if (!firma || satirlar.isEmpty()) return std::nullopt;
    std::optional<QString> mesaj;
    try {
        // The write goes to the targets of the leg, for VAT those with its rate, while the result
        // below is drawn from all marked rows.
        mesaj = _bacak_yaz(yon, bacak_hedefleri(satirlar, rol, oran), rol, oran, kapsam, kod, ad, kaldir, kriter);
    } catch (const std::exception&) {
        return basarisiz(*this, QStringLiteral("Hesap yazılamadı: "));
    }
    if (!mesaj) return std::nullopt;
    _tanim_sonrasi_tazele(*mesaj);
    return toplu_kayit(firma->ad, satirlar, _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik), *mesaj);
}

// The remainder's counterpart of `kayit_bacak_uygula`. `_kalan_yaz` asks no question, so there is
// no declined case: it either returns a message or throws.
SekmeFatura::KayitSonucu SekmeFatura::kayit_kalan_uygula(const QString& yon, const Json& kayit, const QString& tur,
                                                         const QString& kapsam, const std::optional<Json>& kriter) {
    if (!firma) return std::nullopt;
    QString mesaj;
    try {
        mesaj = _kalan_yaz(yon, {kayit}, tur, kapsam, kriter);
    } catch (const std::exception&) {
        return basarisiz(*this, QStringLiteral("Yazılamadı: "));
    }
    _tanim_sonrasi_tazele(mesaj);
    const auto B = _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik);
    const auto [bacaklar, sorunlar] = ff::kayit_onizleme(kayit, fa::merkez_satir_coz(firma->ad, kayit, B), ff::tanim_oku(firma->ad));
    return dk::SeciciSonucu{dk::bacaklardan(bacaklar), sorunlar, mesaj, true};
}

// Writes to the invoices that have a remainder and redraws the whole selection. Without such
// invoices it returns nullopt and writes nothing.
SekmeFatura::KayitSonucu SekmeFatura::toplu_kalan_uygula(const QString& yon, const QList<Json>& kalanlilar,
                                                         const QList<Json>& satirlar, const QString& tur, const QString& kapsam,
                                                         const std::optional<Json>& kriter) {
    if (!firma || kalanlilar.isEmpty()) return std::nullopt;
    QString mesaj;
    try {
        mesaj = _kalan_yaz(yon, kalanlilar, tur, kapsam, kriter);
    } catch (const std::exception&) {
        return basarisiz(*this, QStringLiteral("Yazılamadı: "));
    }
    _tanim_sonrasi_tazele(mesaj);
    return toplu_kayit(firma->ad, satirlar, _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik), mesaj);
}

} // namespace arayuz::sekme_fatura
