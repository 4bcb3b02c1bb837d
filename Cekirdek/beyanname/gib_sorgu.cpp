/*
 * Turns the tax portal robot's raw answers into one compact record per taxpayer, and derives
 * names, texts and choices from portal data. A caller loads the store with oku, hands it with a
 * robot result to sonuc_isle, which simplifies the raw lists and merges them in memory, and then
 * saves it with yaz; firma and tebligat_ozeti read the record back. Sorting and file naming rely
 * on the fixed-width times made by _iso. Document names come from belge_dosya_adi, so
 * belgeleri_bul can find files by computing the name again. Separately, ebeyan_turleri gives the
 * declaration types to search and ebeyan_sec picks among the rows found.
 */
#include "Cekirdek/beyanname/gib_sorgu.h"

#include "Altyapi/para.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace cekirdek::gib_sorgu {

using beyanname_takip::ic::al;
using beyanname_takip::ic::metin;

namespace {

// Fixed width and zero padded, largest unit first, so comparing two such texts also compares their
// times, and the first ten characters are the date.
const QString ISO_BICIMI = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString kirp(const Json& j, const char* anahtar) { return metin(j, anahtar).trimmed(); }

// The first of the keys whose value, trimmed, is not empty.
QString ilk_dolu(const Json& j, std::initializer_list<const char*> anahtarlar) {
    for (const char* a : anahtarlar)
        if (const QString m = kirp(j, a); !m.isEmpty()) return m;
    return {};
}

// Blanks and dots off both ends.
QString uclari_temizle(QString s) {
    // The second loop stops at `bas`, so a text of nothing but blanks and dots gives an empty
    // result instead of a negative length.
    auto atilir = [](QChar c) { return c.isSpace() || c == u'.'; };
    qsizetype bas = 0, son = s.size();
    while (bas < son && atilir(s.at(bas))) ++bas;
    while (son > bas && atilir(s.at(son - 1))) --son;
    return s.mid(bas, son - bas);
}

QStringList idler(const Json& liste) {
    QStringList l;
    if (liste.is_array())
        for (const Json& e : liste) l << metin(e, "id");
    return l;
}

} // namespace

// ---- Vocabularies ----

const std::map<QString, QString>& YILLIK_TURLER() {
    // A function-local static is built on first use and lives until the program ends, so callers
    // may keep the reference and iterators into it.
    static const std::map<QString, QString> m{{QStringLiteral("KURUMLAR"), QStringLiteral("Kurumlar Vergisi")},
                                              {QStringLiteral("GELIR"), QStringLiteral("Gelir Vergisi")}};
    return m;
}

const std::map<QString, QString>& GECICI_TURLER() {
    static const std::map<QString, QString> m{{QStringLiteral("KGECICI"), QStringLiteral("Kurum Geçici Vergi")},
                                              {QStringLiteral("GGECICI"), QStringLiteral("Gelir Geçici Vergi")}};
    return m;
}

// ---- The store ----

QString dosya_yolu(const QString& kok) { return QDir(beyanname_takip::ofis_dizini(kok)).filePath(DOSYA); }

Json oku(const QString& yol, sema::Durum* durum) {
    Json veri = sema::oku(yol.isEmpty() ? dosya_yolu() : yol, SEMA, {}, Json{{"firmalar", Json::object()}}, durum);
    // The shape is repaired in memory only, so callers can index `firmalar` without checking; the
    // repaired form reaches the disk when yaz is called.
    if (!veri.is_object()) veri = Json::object();
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    return veri;
}

bool yaz(const Json& veri, const QString& yol) { return sema::yaz(yol.isEmpty() ? dosya_yolu() : yol, veri, SEMA); }

Json firma(const Json& veri, const QString& kimlik) {
    // The key is matched exactly as given, while sonuc_isle stores under the trimmed `kimlik`. The
    // record comes back by value, so changing it does not change `veri`.
    const Json& f = al(al(veri, "firmalar"), altyapi::ss(kimlik).c_str());
    return f.is_object() ? f : Json::object();
}

// ---- Times and amounts ----

QString _iso(const QString& s_) {
    const QString s = s_.trimmed();
    // Day and month may have one digit: "5/3/2024 9:07:02" becomes "2024-03-05T09:07:02", and a
    // date without a time becomes midnight. The format with a time comes first, as each format
    // must match the whole text.
    for (const QString& b : {QStringLiteral("d/M/yyyy H:m:s"), QStringLiteral("d/M/yyyy")}) {
        const QDateTime z = QDateTime::fromString(s, b);
        if (z.isValid()) return z.toString(ISO_BICIMI);
    }
    // Text already in ISO order is recognised by the dash after the year and cut to whole seconds,
    // which drops fractions and zone suffixes. A bare date gets midnight, so it has the same width
    // as the others and sorts with them. The size tests also keep at(4) within the text.
    if (s.size() >= 19 && s.at(4) == u'-') return s.left(19);
    if (s.size() == 10 && s.at(4) == u'-') return s + QStringLiteral("T00:00:00");
    return {};
}

double _sayi(const Json& j) {
    // The optional separates an unreadable amount from a real zero only up to here; callers get
    // 0.0 for both.
    const std::optional<double> d = altyapi::tutar_oku(j, altyapi::TutarYazimi::TekAyrac);
    return d ? altyapi::yuvarla2(*d) : 0.0;
}

QString _tr(const QString& iso, bool saat) {
    static const QRegularExpression ISO(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2}))?"));
    const QRegularExpressionMatch m = ISO.match(iso);
    if (!m.hasMatch()) return iso;
    QString s = QStringLiteral("%1.%2.%3").arg(m.captured(3), m.captured(2), m.captured(1));
    // The time group is optional in the pattern, so a bare date gives just the date even when
    // `saat` is set. "2024-03-05T09:07:02" gives "05.03.2024 09:07"; the seconds are dropped.
    if (saat && m.hasCaptured(4)) s += QStringLiteral(" %1:%2").arg(m.captured(4), m.captured(5));
    return s;
}

// ---- Simplified lists ----

Json tebligatlari_sadelestir(const Json& ham) {
    QList<Json> l;
    if (const Json& d = al(al(ham, "data"), "tebligatDtoList"); d.is_array())
        for (const Json& e : d) {
            if (!e.is_object()) continue;
            // The id is kept untrimmed because sonuc_isle compares it with the ids of the previous
            // query. The three times go through _iso; an empty `okuma` is what later counts as
            // unread.
            l << Json{{"id", altyapi::ss(metin(e, "tebligId"))},
                      {"kurum", altyapi::ss(kirp(e, "kurumAciklama"))},
                      {"birim", altyapi::ss(kirp(e, "altKurum"))},
                      {"belge", altyapi::ss(kirp(e, "belgeTuruAciklama"))},
                      {"belge_no", altyapi::ss(kirp(e, "belgeNo"))},
                      {"tarih", altyapi::ss(_iso(metin(e, "tebligZamani")))},
                      {"okuma", altyapi::ss(_iso(metin(e, "mukellefOkumaZamani")))},
                      {"otomatik", altyapi::ss(_iso(metin(e, "gerceklesenOtomatikOkunmaZamani")))}};
        }
    // Descending text order is newest first, and entries whose time could not be read, being
    // empty, go last. The stable sort keeps the portal's order among equal times, so the same
    // answer gives the same list.
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) { return metin(a, "tarih") > metin(b, "tarih"); });
    Json r = Json::array();
    for (Json& e : l) r.push_back(std::move(e));
    return r;
}

Json borclari_sadelestir(const Json& ham) {
    QList<Json> l;
    if (const Json& d = al(ham, "borclar"); d.is_array())
        for (const Json& e : d) {
            if (!e.is_object()) continue;
            l << Json{{"vergi_kodu", altyapi::ss(metin(e, "vergiKodu"))},
                      {"vergi", altyapi::ss(kirp(e, "vergiTuru"))},
                      {"donem", altyapi::ss(kirp(e, "donem"))},
                      {"vade", altyapi::ss(metin(e, "vadeTarihi").left(10))},
                      {"asil", _sayi(al(e, "asilBorc"))},
                      {"gz", _sayi(al(e, "gecikmeZammi"))},
                      {"toplam", _sayi(al(e, "toplam"))},
                      {"vd", altyapi::ss(kirp(e, "vdAdi"))}};
        }
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) {
        // Both parts are compared as text: the due date decides, and the tax name only breaks
        // ties. Entries equal in both keep the portal's order.
        return std::pair(metin(a, "vade"), metin(a, "vergi")) < std::pair(metin(b, "vade"), metin(b, "vergi"));
    });
    // Every summary key exists from the start, so a missing `ozetBilgi` row leaves 0.0 rather than
    // an absent field. Row type 1 fills `gecmis`, type 2 `gelmemis`, and type 3 the total with its
    // two parts; other types are ignored.
    Json ozet{{"gecmis", 0.0}, {"gelmemis", 0.0}, {"toplam", 0.0}, {"asil", 0.0}, {"gz", 0.0}};
    if (const Json& o = al(ham, "ozetBilgi"); o.is_array())
        for (const Json& e : o) {
            const QString tip = metin(e, "tip").trimmed();
            if (tip == u'1') ozet["gecmis"] = _sayi(al(e, "toplam"));
            else if (tip == u'2') ozet["gelmemis"] = _sayi(al(e, "toplam"));
            else if (tip == u'3') {
                ozet["toplam"] = _sayi(al(e, "toplam"));
                ozet["asil"] = _sayi(al(e, "toplamVabSum"));
                ozet["gz"] = _sayi(al(e, "toplamGzSum"));
            }
        }
    // Without a usable total row the totals are added up from the entries: two debts with `toplam`
    // 100.50 and 20.25 give 120.75. `asil` and `gz` are replaced along with it so the three
    // figures come from one source. `gecmis` and `gelmemis` keep what their own rows gave.
    if (ozet["toplam"].get<double>() == 0.0 && !l.isEmpty()) {
        altyapi::KurusToplami toplam, asil, gz;
        for (const Json& e : l) {
            toplam += e["toplam"].get<double>();
            asil += e["asil"].get<double>();
            gz += e["gz"].get<double>();
        }
        ozet["toplam"] = toplam.tl();
        ozet["asil"] = asil.tl();
        ozet["gz"] = gz.tl();
    }
    Json kalemler = Json::array();
    // Moving empties the entries of `l`, so this must stay after the fallback sums that read them.
    for (Json& e : l) kalemler.push_back(std::move(e));
    return Json{{"ozet", ozet}, {"kalemler", kalemler}};
}

// ---- Folding a result ----

IslemRaporu sonuc_isle(Json& veri, const Json& robot_sonucu, const QString& simdi) {
    IslemRaporu r;
    const QString kimlik = metin(robot_sonucu, "kimlik").trimmed();
    QString zaman = metin(robot_sonucu, "zaman");
    // The robot's own time wins, then `simdi`, then the local clock. Both parts of the record are
    // stamped with this one value.
    if (zaman.isEmpty())
        zaman = simdi.isEmpty() ? QDateTime::currentDateTime().toString(ISO_BICIMI) : simdi;
    if (!veri.is_object()) veri = Json::object();
    Json& firmalar = veri["firmalar"];
    if (!firmalar.is_object()) firmalar = Json::object();
    // Indexing creates the record when the taxpayer is new. Both queries then write through this
    // reference, straight into `veri`; a part that was not queried is left as it was.
    Json& kayit = firmalar[altyapi::ss(kimlik)];
    if (!kayit.is_object()) kayit = Json::object();
    const Json& sorgular = al(robot_sonucu, "sorgular");

    if (sorgular.is_object() && sorgular.contains("tebligat")) {
        const Json& t = sorgular["tebligat"];
        // A failed query only adds its message. The stored list, its time and its new marks stay,
        // so the next successful query is compared with the last successful one. A null `hata`
        // counts as success.
        if (t.is_object() && t.contains("hata") && !t["hata"].is_null()) {
            r.hatalar << QStringLiteral("Tebligat: %1").arg(metin(t, "hata"));
        } else {
            const Json liste = tebligatlari_sadelestir(al(t, "veri"));
            const Json& onceki = al(kayit, "tebligat");
            // On a taxpayer's first successful query there is nothing to compare with, so no
            // notification is marked new; otherwise the whole existing list would be.
            const bool ilk = !onceki.is_object() || onceki.empty();
            const QSet<QString> onceki_idler = [&] {
                const QStringList l = idler(al(onceki, "liste"));
                return QSet<QString>(l.begin(), l.end());
            }();
            QSet<QString> onceki_yeni;
            if (const Json& y = al(onceki, "yeni"); y.is_array())
                for (const Json& e : y) onceki_yeni << metin(e);
            QSet<QString> simdi_yeni, hala_yeni;
            for (const Json& e : liste) {
                const QString id = metin(e, "id");
                // Two sets are kept apart: ids absent from the previous list, and earlier marks
                // still listed and unread. Say A and B were stored with B marked, and now A, B and
                // C arrive. If B is unread, the marks become B and C; once B has an `okuma` time,
                // only C. A marked id that is no longer listed loses its mark.
                if (!ilk && !id.isEmpty() && !onceki_idler.contains(id)) simdi_yeni << id;
                if (onceki_yeni.contains(id) && metin(e, "okuma").isEmpty()) hala_yeni << id;
            }
            QStringList yeni = (simdi_yeni | hala_yeni).values();
            // A set has no defined order; sorting makes the stored array the same for the same
            // ids.
            yeni.sort();
            Json yeni_j = Json::array();
            for (const QString& id : yeni) yeni_j.push_back(altyapi::ss(id));
            // This replaces the object `onceki` refers to, so everything needed from it must have
            // been copied out before.
            kayit["tebligat"] = Json{{"zaman", altyapi::ss(zaman)}, {"liste", liste}, {"yeni", yeni_j}};
            // Reports only the ids first seen in this query, so a mark carried over is not
            // announced again. In the example above the report says 1 while the record holds two
            // marks.
            r.yeni = int(simdi_yeni.size());
        }
    }
    if (sorgular.is_object() && sorgular.contains("borc")) {
        const Json& b = sorgular["borc"];
        if (b.is_object() && b.contains("hata") && !b["hata"].is_null()) {
            r.hatalar << QStringLiteral("Borç: %1").arg(metin(b, "hata"));
        } else {
            Json borc = borclari_sadelestir(al(b, "veri"));
            borc["zaman"] = altyapi::ss(zaman);
            kayit["borc"] = std::move(borc);
        }
    }
    return r;
}

TebligatOzeti tebligat_ozeti(const Json& kayit) {
    TebligatOzeti o;
    const Json& t = al(kayit, "tebligat");
    if (!t.is_object()) return o;
    // Set even when the list is empty, which tells "queried, nothing found" from "not queried
    // yet".
    o.var = true;
    o.zaman = metin(t, "zaman");
    if (const Json& liste = al(t, "liste"); liste.is_array()) {
        o.toplam = int(liste.size());
        for (const Json& e : liste)
            if (metin(e, "okuma").trimmed().isEmpty()) ++o.okunmamis;
    }
    // Counts the stored marks, including those carried over from earlier queries while unread, so
    // it can exceed the `yeni` of the last IslemRaporu.
    if (const Json& yeni = al(t, "yeni"); yeni.is_array()) o.yeni = int(yeni.size());
    return o;
}

// ---- Command line ----

QStringList komut(const QString& kimlik, const QString& cikti, const QStringList& sorgular, const QString& belge_dizin,
                  const QStringList& belge_idler, bool belge_oto, const QList<int>& yillar, const QString& hedefler) {
    QStringList ek{QStringLiteral("--gib-sorgu"), kimlik,
                   QStringLiteral("--cikti"), cikti,
                   QStringLiteral("--sorgu"), sorgular.join(u','),
                   QStringLiteral("--captcha-koprusu")};
    // Each optional argument is passed only when the query that uses it is requested. The match is
    // on whole list elements, so "ebeyan-donem" does not also switch on the "ebeyan" options.
    if (!hedefler.isEmpty() && sorgular.contains(QStringLiteral("ebeyan-donem")))
        ek << QStringLiteral("--hedefler") << hedefler;
    if (!yillar.isEmpty() && sorgular.contains(QStringLiteral("ebeyan"))) {
        QStringList y;
        for (int i : yillar) y << QString::number(i);
        ek << QStringLiteral("--yillar") << y.join(u',');
    }
    // The id list and the automatic flag depend on a folder: without one, `belge_oto`, true by
    // default, adds nothing to the command.
    if (!belge_dizin.isEmpty() && sorgular.contains(QStringLiteral("tebligat"))) {
        ek << QStringLiteral("--belge-dizin") << belge_dizin;
        if (!belge_idler.isEmpty()) ek << QStringLiteral("--belge-id") << belge_idler.join(u',');
        if (belge_oto) ek << QStringLiteral("--belge-oto");
    }
    return velon_gonder::robot_komutu(ek);
}

// ---- Documents ----

QString belge_dizini(const QString& firma_klasoru) {
    return firma_klasoru.isEmpty() ? QString() : QDir(firma_klasoru).filePath(QStringLiteral("e-Tebligat"));
}

QString kisa_kurum(const QString& ad) {
    QString s = ad.trimmed();
    s.replace(QStringLiteral("GELİR İDARESİ BAŞKANLIĞI"), QStringLiteral("GİB"));
    s.replace(QStringLiteral("VERGİ DENETİM KURULU BAŞKANLIĞI"), QStringLiteral("VDK"));
    return s;
}

QString belge_dosya_adi(const Json& x, const QString& ek) {
    // Longest descriptive part: with " [", eight characters of the id, "]", " - Ek 99" and an
    // extension of five characters the name stays within the safe-name rule's 90 characters.
    constexpr qsizetype EN_UZUN = 65;
    // Stored keys are tried first and the portal's raw keys second, with the same trimming and
    // date form, so a raw entry and the entry stored from it lead to the same name. A change to
    // one side must be made to the other.
    QString tarih = metin(x, "tarih").left(10);
    if (tarih.isEmpty()) tarih = _iso(metin(x, "tebligZamani")).left(10);
    QString kurum = metin(x, "kurum");
    if (kurum.isEmpty()) kurum = metin(x, "kurumAciklama");
    QString belge = ilk_dolu(x, {"belge", "belgeTuruAciklama"});
    if (belge.isEmpty()) belge = QStringLiteral("Tebligat");
    const QString no = ilk_dolu(x, {"belge_no", "belgeNo"});
    QStringList parcalar;
    // Empty parts are skipped, so no doubled separator appears. Date 2024-03-05, office "GİB", no
    // document type and number 123 give "2024-03-05 - GİB - Tebligat - 123".
    for (const QString& p : {tarih, kisa_kurum(kurum), belge, no})
        if (!p.isEmpty()) parcalar << p;
    QString tanim = parcalar.join(QStringLiteral(" - "));
    // The cut may fall just after a blank or dot, which is then removed so that the id tag follows
    // a clean end. At full length the parts add up to 65 + 2 + 8 + 1 + 8 + 5 = 89 characters.
    if (tanim.size() > EN_UZUN) {
        tanim.truncate(EN_UZUN);
        while (!tanim.isEmpty() && (tanim.back().isSpace() || tanim.back() == u'.')) tanim.chop(1);
    }
    QString id = metin(x, "id");
    if (id.isEmpty()) id = metin(x, "tebligId");
    return uclari_temizle(beyanname_takip::_guvenli(tanim + QStringLiteral(" [") + id.left(8) + u']' + ek));
}

QStringList belgeleri_bul(const QString& dizin, const Json& kayit) {
    QStringList l;
    const QDir d(dizin);
    if (dizin.isEmpty() || !d.exists()) return l;
    // The name without `ek` ends at the id tag, and an attachment's suffix comes after it, so one
    // prefix finds the main document and its attachments whatever their extension. Changing the
    // naming rule would leave files already saved under the old one unfound.
    const QString bas = belge_dosya_adi(kayit);
    for (const QString& ad : d.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (ad.startsWith(bas)) l << d.filePath(ad);
    l.sort();
    return l;
}

// ---- Registry and plate ----

QString _telefon(const QString& s) {
    QString r = vergi_kimlik::rakamlar(s);
    // A ten-digit number gets its leading 0 first, so both accepted lengths are split at the same
    // positions.
    if (r.size() == 10) r.prepend(u'0');
    if (r.size() == 11 && r.startsWith(u'0'))
        return QStringLiteral("0 (%1) %2 %3 %4").arg(r.mid(1, 3), r.mid(4, 3), r.mid(7, 2), r.mid(9, 2));
    return s.trimmed();
}

std::map<QString, QString> sicil_alanlari(const Json& sicil) {
    const Json& kisisel = al(sicil, "kisisel");
    const Json& iletisim = al(sicil, "iletisim");
    const Json& merkez = al(sicil, "merkez");
    const Json& etebligat = al(sicil, "etebligat");
    std::map<QString, QString> m;
    m[QStringLiteral("vergi_no")] = ilk_dolu(kisisel, {"vkn", "tckn"});
    QString sicil_no = kirp(kisisel, "ticaretSicilNo");
    // A value such as "- / 12345" keeps only "12345". A lone "-", before or after this step, means
    // no number and is not stored.
    if (sicil_no.startsWith(QStringLiteral("- /"))) sicil_no = sicil_no.mid(3).trimmed();
    if (sicil_no != u'-') m[QStringLiteral("sicil_no")] = sicil_no;
    m[QStringLiteral("kurulus")] = kirp(kisisel, "dogumTarihi").replace(u'/', u'.');
    // The business address is preferred, then the head office, then the residence; the province
    // below is read from whichever was used.
    QString adres = kirp(iletisim, "isYeriAdres");
    if (adres.isEmpty()) adres = kirp(merkez, "adres");
    if (adres.isEmpty()) adres = kirp(iletisim, "ikametgahAdres");
    m[QStringLiteral("adres")] = adres;
    // Only the last word is examined: "... KADIKÖY/İSTANBUL" gives "İSTANBUL / KADIKÖY", province
    // first. With blanks around the slash the last word has none, or one side is empty, and `il`
    // is left out.
    if (const QStringList kelimeler = adres.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        !kelimeler.isEmpty() && kelimeler.last().contains(u'/')) {
        const QString son = kelimeler.last();
        const qsizetype i = son.indexOf(u'/');
        const QString ilce = son.left(i).trimmed(), il = son.mid(i + 1).trimmed();
        if (!ilce.isEmpty() && !il.isEmpty()) m[QStringLiteral("il")] = QStringLiteral("%1 / %2").arg(il, ilce);
    }
    QString cep = kirp(iletisim, "talepOnayGsmNo");
    if (cep.isEmpty()) cep = kirp(etebligat, "cepTelefonu");
    m[QStringLiteral("cep")] = cep.isEmpty() ? QString() : _telefon(cep);
    m[QStringLiteral("eposta")] = kirp(etebligat, "eposta");
    m[QStringLiteral("vergi_dairesi")] = kirp(merkez, "vd");
    QStringList faaliyet;
    if (const Json& f = al(sicil, "faaliyet"); f.is_array())
        for (const Json& e : f) {
            const QString kod = kirp(e, "kod");
            // An activity with an end date is over and is left out, as is one without a code.
            if (kod.isEmpty() || !kirp(e, "bitis").isEmpty()) continue;
            faaliyet << QStringLiteral("%1 - %2").arg(kod, kirp(e, "ad"));
        }
    m[QStringLiteral("faaliyet")] = faaliyet.join(QStringLiteral(" · "));
    // Done last, so the assignments above need no emptiness checks. Callers must expect any key to
    // be absent.
    std::erase_if(m, [](const auto& p) { return p.second.isEmpty(); });
    return m;
}

QString levha_dosya_adi(const Json& levha) {
    return beyanname_takip::_guvenli(
        QStringLiteral("%1 - %2 - %3.pdf").arg(metin(levha, "yil"), kirp(levha, "vergi"), metin(levha, "onay_kodu")));
}

// ---- Yearly declarations and period texts ----

QStringList ebeyan_turleri(const QList<int>& yillar, int bu_yil) {
    QStringList l;
    // The split mirrors ebeyan_sec: the current year is served by provisional types, other years
    // by annual ones. For 2025 and 2026 with `bu_yil` 2026 all four types are returned, for 2026
    // alone the first two.
    if (yillar.contains(bu_yil)) l << QStringLiteral("KGECICI") << QStringLiteral("GGECICI");
    if (std::any_of(yillar.begin(), yillar.end(), [&](int y) { return y != bu_yil; }))
        l << QStringLiteral("KURUMLAR") << QStringLiteral("GELIR");
    return l;
}

std::map<int, Json> ebeyan_sec(const Json& satirlar, const QList<int>& yillar, int bu_yil) {
    std::map<int, Json> secilen;
    if (!satirlar.is_array()) return secilen;
    for (int yil : yillar) {
        const auto& turler = yil == bu_yil ? GECICI_TURLER() : YILLIK_TURLER();
        const Json* en_iyi = nullptr;
        std::pair<int, QString> en_iyi_anahtar;
        for (const Json& r : satirlar) {
            if (!turler.count(metin(r, "tur"))) continue;
            const std::optional<DonemAraligi> d = _donem_coz(metin(r, "donem"));
            // The period must lie wholly within the wanted year; one that crosses into another
            // year belongs to neither.
            if (!d || d->bas_yil != yil || d->bit_yil != yil) continue;
            // Pairs compare by last month first, then by upload time. 04/2026-06/2026 beats
            // 01/2026-03/2026 whatever the upload times, and within one period the later upload
            // wins. On a full tie the earlier row stays, since the test is strictly greater.
            const std::pair<int, QString> a{d->bit_ay, _yukleme_anahtari(metin(r, "yukleme"))};
            if (!en_iyi || a > en_iyi_anahtar) {
                en_iyi = &r;
                en_iyi_anahtar = a;
            }
        }
        // `en_iyi` points into `satirlar`; the row is copied here, so the result does not depend
        // on the caller's list.
        if (en_iyi) secilen[yil] = *en_iyi;
    }
    return secilen;
}

QString donem_metni(const Json& r) {
    const QString tur = metin(r, "tur");
    // An unknown type is shown by its own code, and an unreadable period leaves the name alone, so
    // the text is empty only when the row has no type.
    QString ad = tur;
    bool gecici = false;
    if (const auto it = GECICI_TURLER().find(tur); it != GECICI_TURLER().end()) {
        ad = it->second;
        gecici = true;
    } else if (const auto it2 = YILLIK_TURLER().find(tur); it2 != YILLIK_TURLER().end()) {
        ad = it2->second;
    }
    const std::optional<DonemAraligi> d = _donem_coz(metin(r, "donem"));
    if (!d) return ad;
    // The quarter comes from the last month by integer division: 3 gives 5 / 3 = 1, 6 gives 8 / 3
    // = 2, and 12 gives 14 / 3 = 4.
    if (gecici) return QStringLiteral("%1 %2. Dönem %3").arg(QString::number(d->bit_yil), QString::number((d->bit_ay + 2) / 3), ad);
    return QStringLiteral("%1 %2").arg(QString::number(d->bit_yil), ad);
}

std::optional<DonemAraligi> _donem_coz(const QString& donem) {
    static const QRegularExpression D(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*-\\s*(\\d{1,2})/(\\d{4})"));
    const QRegularExpressionMatch m = D.match(donem);
    if (!m.hasMatch()) return std::nullopt;
    // The text has the month before the year but the struct has the year first, hence the crossed
    // capture numbers. Months are taken as written, without a range check.
    return DonemAraligi{m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(), m.captured(3).toInt()};
}

QString _yukleme_anahtari(const QString& s) {
    const QStringList p = s.left(10).split(u'.');
    if (p.size() != 3) return s;
    // Position 13 is just past the ten-character date and " - ". "05.03.2026 - 09:07:02" becomes
    // "2026-03-05 09:07:02", which sorts by time as plain text; without a time the outer trim
    // leaves just the date.
    return QStringLiteral("%1-%2-%3 %4").arg(p[2], p[1], p[0], s.mid(13).trimmed()).trimmed();
}

} // namespace cekirdek::gib_sorgu
