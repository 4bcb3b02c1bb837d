// The summary of one import list and its archiving into the shared history store. Archiving
// moves nothing: the list's invoices stay in the pool and only leave the working set.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QSet>

namespace cekirdek::fatura_akis {

using altyapi::ss;

namespace {

// Reads a firm's invoice pool once and condenses the rows of one list into count, period,
// direction and payable total. The archiving step builds on that same summary, so the figures
// stored in the history come from a single calculation. It refuses a list whose record is gone or
// which has no rows left, and otherwise hands title, period, summary text and measures to the
// history store. The pool is only read here.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

const QString KAYIT_KALMADI = QStringLiteral(
    "Bu listeden geriye hiç fatura kalmamış — geçmişe alınacak bir iş yok. Listeyi 'Listeyi Sil' ile kaldırabilirsiniz.");

} // namespace

// An unknown id does not fail: kunye stays empty and the caller decides. Rows are counted by their
// liste_id, whether or not the list record was found.
ListeOzeti liste_ozeti(const QString& firma, const QString& liste_id) {
    const Havuz h = _havuz_oku(_dizin(firma));
    ListeOzeti o;
    for (const Json& l : h.listeler)
        if (metin(l, "id") == liste_id) {
            o.kunye = l;
            break;
        }
    QList<Json> kayitlar;
    for (const Json& k : h.kayitlar)
        if (metin(k, "liste_id") == liste_id) kayitlar.append(k);
    o.kayit = int(kayitlar.size());

    QStringList tarihler;
    QSet<QString> yonler;
    QStringList basliklar;
    for (const Json& k : kayitlar) {
        if (const QString t = metin(k, "tarih").trimmed(); !t.isEmpty()) tarihler << t;
        yonler.insert(kayit_yonu(k));
        if (const Json& a = fis_ortak::json_al(k, "alanlar"); a.is_object())
            for (const auto& [ad, deger] : a.items()) basliklar << altyapi::qs(ad);
    }
    if (!tarihler.isEmpty()) {
        // The sort compares text, so it is chronological for dates written year first. 2024-01-15
        // and 2024-03-02 give 2024-01_2024-03, while two dates in January give just 2024-01.
        tarihler.sort();
        const QString ilk = tarihler.first().left(7), son = tarihler.last().left(7);
        o.donem = ilk == son ? ilk : ilk + u'_' + son;
    }
    // A list that mixes directions keeps yon empty, and the summary text then leaves the direction
    // out.
    if (yonler.size() == 1) o.yon = *yonler.cbegin();

    // The payable amount: per invoice the number of the one column that holds the payable total.
    basliklar.removeDuplicates();
    // Roles are worked out once from the headings of all rows together, then applied to each row's
    // numeric columns.
    const QHash<QString, SutunRolu> roller = sutun_rolleri(firma, basliklar);
    altyapi::KurusToplami toplam;
    bool sayi_var = false;
    for (const Json& k : kayitlar)
        if (const Json& a = fis_ortak::json_al(k, "alanlar"); a.is_object()) {
            QList<TutarSutunu> sutunlar;
            for (const auto& [ad, deger] : a.items())
                if (deger.is_number()) sutunlar.append({altyapi::qs(ad), deger.get<double>(), {}});
            for (const auto& [alan, tutar] : tutar_rolleri(sutunlar, roller).yuvalar)
                if (alan == QLatin1String("toplam")) {
                    toplam += tutar;
                    sayi_var = true;
                }
        }
    o.olculer = Json{{"Fatura", o.kayit}};
    // Tutar is written only if some row had a payable number, so an unknown total is not shown as
    // zero.
    if (sayi_var) o.olculer["Tutar"] = toplam.tl();
    if (o.kunye) o.dosya = metin(*o.kunye, "dosya");
    return o;
}

std::optional<gecmis_deposu::GecmisKaydi> liste_arsivle(const QString& firma, const QString& liste_id) {
    const ListeOzeti o = liste_ozeti(firma, liste_id);
    if (!o.kunye) throw DegerHatasi(QStringLiteral("İçe alma kaydı bulunamadı: ") + liste_id);
    if (o.kayit == 0) throw DegerHatasi(KAYIT_KALMADI);
    QString ozet = QStringLiteral("%1 fatura").arg(o.kayit);
    if (!o.yon.isEmpty()) ozet += QStringLiteral(" · ") + YON_ADLARI().value(o.yon);
    if (!o.donem.isEmpty()) ozet += QStringLiteral(" · ") + o.donem;
    const Json veri{{"liste_id", ss(liste_id)}, {"yon", ss(o.yon)}, {"eklenme", ss(metin(*o.kunye, "eklenme"))}};
    // A list without a file name is archived under its id as title.
    return gecmis_deposu::arsivle(firma, MODUL, liste_id, o.dosya.isEmpty() ? liste_id : o.dosya, o.donem, ozet,
                                  o.olculer, veri);
}

} // namespace cekirdek::fatura_akis
