// What the board, the company report, the invoice centre and the home page read from the pool:
// cells, advice, duplicates across sources, empty sources, pending items and withholding.
// Nothing here changes the pool.
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/entegrasyon/entegrasyon_ic.h"

#include "Cekirdek/hizmet/modul_adlari.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace cekirdek::entegrasyon {

using namespace ic;

namespace {

// Amounts that tekillestir takes over as one group from a later copy when the kept copy has no
// total, so that net, tax and total come from the same source.
const char* const TUTAR_ALANLARI[] = {"matrah", "kdv", "toplam", "tevkifat", "ozel_matrah", "diger", "oranlar", "sinif"};
// Fields that tekillestir fills one at a time, each only where the kept copy is empty and the
// later copy has something.
const char* const DOLDURULAN_ALANLAR[] = {"fis_no", "onay", "ettn", "vkn", "unvan", "tarih", "tur"};

// Only null and "" count as empty. A number 0 is a value, so a document with total 0 keeps its own
// amounts during a merge.
bool bos_deger(const Json& j) { return j.is_null() || (j.is_string() && j.get<std::string>().empty()); }

// Source codes of a document. The list `kodlar` set by tekillestir comes first; a document that
// has not been through the merge falls back to its single `kod`, so callers may pass either kind.
QStringList kodlari(const Json& belge) {
    QStringList l;
    const Json& kodlar = json_al(belge, "kodlar");
    if (kodlar.is_array())
        for (const Json& k : kodlar) l << fis_ortak::json_metin(k);
    if (l.isEmpty()) {
        const QString kod = metin(belge, "kod");
        if (!kod.isEmpty()) l << kod;
    }
    return l;
}

// The documents of a source record, each copied with its source code.
void belgeleri_ekle(QList<Json>& hepsi, const Json& kayit, const QString& kod, bool kaynak_adiyla) {
    const Json& belgeler = json_al(kayit, "belgeler");
    if (!belgeler.is_array()) return;
    for (const Json& b : belgeler) {
        // Entries that are not objects are dropped here, while belge_sayisi still counts them.
        if (!b.is_object()) continue;
        Json kopya = b;
        // The key under which the record sits in the pool decides the code; a `kod` already inside
        // the document is overwritten.
        kopya["kod"] = s(kod);
        // With the flag set, the display name is written now, because the İVD suffix depends on
        // the single document. Without it `kaynak` stays as stored, and tekillestir supplies the
        // plain source name when it is empty.
        if (kaynak_adiyla) {
            QString ad = kaynak_adi(kod);
            if (bayrak(json_al(b, "ivd_ek"))) ad += QStringLiteral(" · İVD");
            kopya["kaynak"] = s(ad);
        }
        hepsi << kopya;
    }
}

// The raw size of the stored list, before any merging across sources. Sums over several sources
// can therefore exceed the length of the merged list.
int belge_sayisi(const Json& kayit) {
    const Json& b = json_al(kayit, "belgeler");
    return b.is_array() ? int(b.size()) : 0;
}

} // namespace

// ---- Advice --------------------------------------------------------------------------------

QString hata_onerisi(const QString& mesaj) {
    // Built once, on the first call, since compiling the patterns for every message would be
    // wasteful. Row order is part of the rule: a text such as "TÜRMOB WS: şifre hatalı" fits both
    // the TÜRMOB row and the later general password row, and must get the more specific advice.
    // New narrow patterns belong above the broad ones.
    static const QList<std::pair<QRegularExpression, QString>> _ONERILER = [] {
        const std::pair<const char*, const char*> satirlar[] = {
            {"9005|e[şs]le[şs]miyor",
             "Velon'daki GİB kullanıcısı bu firmanın VKN/TCKN'si ile eşleşmiyor — Velon'da Beyannameler › Toplu Beyanname "
             "› GİB Şirket ekranındaki kullanıcıyı kontrol edin."},
            {"Kontör|kontor", "TÜRMOB kontörü yetersiz — TÜRMOB'dan kontör alın."},
            {"Bağlantı Merkezi|Baglanti Merkezi|localhost|Uygulamaya bağlanılamadı|tarayıcı|tarayici",
             "Bilgisayardaki 'Velon Bağlantı Merkezi' programına ulaşılamadı. Program açıksa sebep çoğunlukla seçili "
             "TARAYICIDIR: Bağlantı Merkezi Chrome kullanırken sizin ya da Kalemto'ın açık Chrome'uyla çakışır. Bağlantı "
             "Merkezi › Tarayıcı ayarında 'Chromium'u seçin (kendi ayrı tarayıcısıdır), 'Tarayıcıyı Test Et' deyip "
             "Tamam'a basın, sonra sorguyu tekrarlayın."},
            {"TURMOB WS|TÜRMOB WS",
             "TÜRMOB web servisi bu firmanın kullanıcı adı/şifresini reddetti — Velon'daki TÜRMOB kullanıcı tanımını "
             "düzeltin; firma TÜRMOB kullanmıyorsa işaretini kaldırın (Kaynakları Düzenle)."},
            {"Firmaya geçilemedi|firma kutusu okunamadı|müşteri listesinde bulunamadı",
             "Robot Velon'da bu firmaya geçemedi. Çoğunlukla sebep oturumdur (düşmüş ya da bayat pencere): 'Velon'ya "
             "Bağlan' deyip sorguyu tekrarlayın. Firma Velon müşteri listesinde gerçekten yoksa %1 › "
             "'Velon'dan Al' ile listeyi tazeleyin."},
            {"Kullanıcı Adı|kullanici adi|Şifre|sifre|parola|API Key|API Secret",
             "Kaynağın kullanıcı bilgisi Velon'da eksik ya da hatalı — Velon'da bu ekranın kullanıcı/şifre alanlarını "
             "kontrol edin."},
            {"Ön Muhasebe Firma|Velon Net",
             "Velon'da 'Velon Net / Ön Muhasebe Müşteri No' tanımlı değil (Yönetici › Müşteri Listesi)."},
            {"menüsünde yok|menude yok",
             "Bu firmanın Velon menüsünde bu ekran yok (defter türü ya da yetki) — işareti kaldırın."},
            {"zaman aşımı|cevap vermedi|zaman asimi",
             "Velon zamanında cevap vermedi. Firma bu kaynağı KULLANMIYORSA işaretini kaldırın (Kaynakları Düzenle). "
             "Kullanıyorsa Velon'da bu firmanın TÜRMOB/İşnet kullanıcı adı ve şifresi doğru mu bakın (hata satırı "
             "kutuların dolu/boş durumunu yazar) ve Velon'da Getir'i elle deneyin; servis yanıt vermiyorsa daha sonra "
             "tekrar sorgulayın."},
            {"url'li fatura indirilemedi|Hatalı URL",
             "Faturanın görüntüsü satıcının sitesinden (Türksat, Turkcell …) indirilemedi — Velon'nın kendi hatası. Belge "
             "listede var; içeriği gerekirse Velon'da tekrar Getir deyin ya da satıcıdan isteyin."},
            {"Gib_Service_Error|Gib E-Fatura servisinden|GİB servis", "GİB servisi hata döndü — bir süre sonra tekrar deneyin."},
        };
        QList<std::pair<QRegularExpression, QString>> l;
        for (const auto& [desen, oneri] : satirlar) {
            // The advice that sends the user to the declaration page names it as "%1".
            QString cumle = QString::fromUtf8(oneri);
            // arg() is called only where a place marker exists, because Qt prints a warning when
            // there is none to replace.
            if (cumle.contains(QLatin1String("%1"))) cumle = cumle.arg(modul_adlari::BEYANNAME_TAKIBI);
            QRegularExpression r(QString::fromUtf8(desen), QRegularExpression::CaseInsensitiveOption);
            r.optimize();
            l.append({r, cumle});
        }
        return l;
    }();
    // The first matching row wins; later rows are not looked at.
    for (const auto& [desen, oneri] : _ONERILER)
        if (desen.match(mesaj).hasMatch()) return oneri;
    // No advice is an empty text, which the callers test before they add an arrow line.
    return {};
}

// ---- Cells and the company report ----------------------------------------------------------

QString _zaman_tr(const QString& zaman) {
    // Turns "2024-03-05T14:30:00" into "05.03.2024 14:30" by position alone. The 16 characters
    // reach just to the minutes; a shorter text, or one without "-" after the year, is returned as
    // it came.
    if (zaman.size() < 16 || zaman[4] != u'-') return zaman;
    return QStringLiteral("%1.%2.%3 %4").arg(zaman.mid(8, 2), zaman.mid(5, 2), zaman.left(4), zaman.mid(11, 5));
}

// Builds one board cell: the short text, the state and the multi-line tooltip. A source without a
// record gets an empty text and the waiting state, which keeps "not asked yet" apart from "asked,
// nothing there".
Hucre hucre(const Json& havuz, const QString& sirket_id, const QString& kod) {
    const Json& k = al(al(json_al(havuz, "sonuc"), sirket_id), kod);
    if (!k.is_object()) return {QString(), BEKLIYOR, QStringLiteral("Henüz sorgulanmadı.")};
    QString durum = metin(k, "durum");
    // A record that lacks a state is treated as waiting, but it still goes through the full
    // tooltip and shows its document count.
    if (durum.isEmpty()) durum = BEKLIYOR;
    const int n = belge_sayisi(k);
    QStringList satirlar;
    satirlar << QStringLiteral("Son sorgu: %1 · aralık %2").arg(_zaman_tr(metin(k, "zaman")),
                                                               metin(k, "bas") + QStringLiteral(" – ") + metin(k, "bit"));
    // The found, new and already present counts are written only when the record's `getir` flag is
    // set; otherwise they would read as zeros of a fetch that did not take place.
    if (bayrak(json_al(k, "getir")))
        satirlar << QStringLiteral("Getir: %1 bulundu · %2 yeni · %3 zaten vardı")
                        .arg(QString::number(tamsayi(json_al(k, "bulunan"))), QString::number(tamsayi(json_al(k, "kaydedilen"))),
                             QString::number(tamsayi(json_al(k, "mevcut"))));
    satirlar << QStringLiteral("Velon'daki belge: %1").arg(n);
    const QString kontor = metin(k, "kontor");
    if (!kontor.isEmpty()) satirlar << QStringLiteral("Kalan kontör: %1").arg(kontor);
    const Json& ivd = json_al(k, "ivd");
    if (ivd.is_object())
        satirlar << QStringLiteral("E-Arşiv Sorgulama (İVD): %1 fatura · %2 listeye eklendi · %3 mükerrer (bir kez gösterildi)")
                        .arg(QString::number(tamsayi(json_al(ivd, "toplam"))), QString::number(tamsayi(json_al(ivd, "eklenen"))),
                             QString::number(tamsayi(json_al(ivd, "mukerrer"))));
    const Json& hatalar = json_al(k, "hatalar");
    if (hatalar.is_array()) {
        int i = 0;
        for (const Json& h : hatalar) {
            // The tooltip shows at most three errors. Each is cut to 200 characters for display,
            // but the advice is looked up with the whole text, so a keyword beyond the cut still
            // counts.
            if (i++ >= 3) break;
            const QString m = fis_ortak::json_metin(h);
            satirlar << QStringLiteral("✕ ") + m.left(200);
            const QString oneri = hata_onerisi(m);
            if (!oneri.isEmpty()) satirlar << QStringLiteral("   → ") + oneri;
        }
    }
    QString kisa;
    // An error, a missing menu and an empty result replace the count in the cell; the tooltip line
    // above still gives it. In other states 12 documents with 3 newly saved read "12 (+3)", and
    // with none new just "12".
    if (durum == HATA) kisa = QStringLiteral("✕ hata");
    else if (durum == MENU_YOK) kisa = QStringLiteral("menüde yok");
    else if (durum == KAYIT_YOK) kisa = QStringLiteral("—");
    else {
        kisa = QString::number(n);
        const int yeni = tamsayi(json_al(k, "kaydedilen"));
        if (yeni) kisa += QStringLiteral(" (+%1)").arg(yeni);
    }
    return {kisa, durum, satirlar.join(u'\n')};
}

// Collects the cards and documents of all shown sources first and merges afterwards, since
// duplicates can only be found across the complete list. The `belge` number on a card is thus the
// raw count of that source, while `belgeler` and the counters at the end describe merged
// documents.
Json firma_raporu(const Json& havuz, const QString& sirket_id) {
    const Json& kayitlar = al(json_al(havuz, "sonuc"), sirket_id);
    const QStringList secili = secim(havuz, sirket_id);
    Json kartlar = Json::array();
    QList<Json> hepsi;
    for (const QString& kod : KODLAR()) {
        const Json& k = al(kayitlar, kod);
        const bool isaretli = secili.contains(kod);
        // A source that is no longer chosen stays in the report as long as it has a record, and
        // its documents take part in the merge. Only a source with neither record nor mark is left
        // out.
        if (!k.is_object() && !isaretli) continue;
        QString durum = metin(k, "durum");
        if (durum.isEmpty()) durum = BEKLIYOR;
        const Json& getir = json_al(k, "getir");
        const Json& ivd = json_al(k, "ivd");
        const Json& hatalar = json_al(k, "hatalar");
        const Json& uyarilar = json_al(k, "uyarilar");
        // Lists and maps are checked for their type, so a reader finds the expected shape even for
        // a source that was never queried. `getir` becomes null when it is not a boolean, which
        // stays distinct from false.
        kartlar.push_back(Json{{"kod", s(kod)},
                               {"ad", s(kaynak_adi(kod))},
                               {"isaretli", isaretli},
                               {"durum", s(durum)},
                               {"zaman", s(metin(k, "zaman"))},
                               {"bas", s(metin(k, "bas"))},
                               {"bit", s(metin(k, "bit"))},
                               {"getir", getir.is_boolean() ? getir : Json()},
                               {"bulunan", tamsayi(json_al(k, "bulunan"))},
                               {"kaydedilen", tamsayi(json_al(k, "kaydedilen"))},
                               {"mevcut", tamsayi(json_al(k, "mevcut"))},
                               {"belge", belge_sayisi(k)},
                               {"ivd", ivd.is_object() ? ivd : Json::object()},
                               {"kontor", s(metin(k, "kontor"))},
                               {"hatalar", hatalar.is_array() ? hatalar : Json::array()},
                               {"uyarilar", uyarilar.is_array() ? uyarilar : Json::array()}});
        belgeleri_ekle(hepsi, k, kod, true);
    }
    const Belgeler t = tekillestir(hepsi);

    Json hatalar = Json::array();
    // The company's error history is separate from the `hatalar` of each source record. It is
    // walked backwards, so the entry stored last comes first.
    const Json& gecmis = al(json_al(havuz, "hatalar"), sirket_id);
    if (gecmis.is_array())
        for (auto it = gecmis.rbegin(); it != gecmis.rend(); ++it) {
            if (!it->is_object()) continue;
            Json h = *it;
            const QString kod = metin(h, "kod");
            h["kaynak"] = s(kod.isEmpty() ? QString() : kaynak_adi(kod));
            // The advice is worked out from the message at each reading, so a changed pattern
            // table also applies to errors stored earlier.
            h["oneri"] = s(hata_onerisi(metin(h, "mesaj")));
            hatalar.push_back(std::move(h));
        }

    // Counted on the merged list, so an invoice seen in two sources counts once. The third counter
    // holds documents that have a voucher number although their approval is cancelled, rejected or
    // the like. Problem and waiting are tested independently, and one approval text may raise
    // both.
    int sorunlu = 0, bekleyen = 0, sorunlu_muhasebe = 0;
    Json belgeler = Json::array();
    for (const Json& b : t.belgeler) {
        const QString onay = metin(b, "onay");
        const bool fisli = !metin(b, "fis_no").trimmed().isEmpty();
        if (onay_sorunlu(onay)) {
            ++sorunlu;
            if (fisli) ++sorunlu_muhasebe;
        }
        if (onay_bekliyor(onay)) ++bekleyen;
        belgeler.push_back(b);
    }
    return Json{{"kartlar", std::move(kartlar)},
                {"belgeler", std::move(belgeler)},
                {"hatalar", std::move(hatalar)},
                {"mukerrer", t.birlesen},
                {"alis_tevkifat", alis_tevkifat(t.belgeler)},
                {"muhasebelesmemis", muhasebelesmemis(t.belgeler)},
                {"onay_sorunlu", sorunlu},
                {"onay_bekleyen", bekleyen},
                {"sorunlu_muhasebelesmis", sorunlu_muhasebe}};
}

// ---- Duplicates across sources -------------------------------------------------------------

QString _no_kat(const QString& no) {
    // Makes numbers comparable across sources: all white space goes and letters become capitals,
    // so "abc 2024 001" and "ABC2024001" give the same key.
    QString s_;
    for (const QChar c : no)
        if (!c.isSpace()) s_ += c;
    return s_.toUpper();
}

// Keeps the first copy of each document at its place and folds later ones into it, so the input
// order decides whose values win. Two copies belong together when direction and folded number
// agree and their `vkn` values do not contradict each other. `birlesen` counts the copies folded
// away: five entries that end as three documents give 2.
Belgeler tekillestir(const QList<Json>& belgeler) {
    Belgeler r;
    std::map<std::pair<QString, QString>, QList<qsizetype>> dosyalar;  // (direction, number) → kept documents
    for (const Json& b : belgeler) {
        if (!b.is_object()) continue;
        Json kopya = b;
        const QString kod = metin(b, "kod");
        // `kodlar` is rebuilt from `kod` alone. A list that has already been merged must not be
        // passed through again, or its documents lose their further source codes.
        kopya["kodlar"] = kod.isEmpty() ? Json::array() : Json::array({s(kod)});
        QString kaynak = metin(b, "kaynak");
        if (kaynak.isEmpty()) kaynak = kaynak_adi(kod);
        kopya["kaynak"] = s(kaynak);
        const QString no = _no_kat(metin(b, "no"));
        // Without a number there is nothing to compare, so such documents are all kept and none
        // becomes a candidate for a later one.
        if (no.isEmpty()) {
            r.belgeler << kopya;
            continue;
        }
        const QString vkn = metin(b, "vkn").trimmed();
        // Candidates are held as positions and not as pointers, because appending to r.belgeler
        // can move its elements.
        QList<qsizetype>& adaylar = dosyalar[{yon(kod), no}];
        qsizetype eslesen = -1;
        for (const qsizetype i : adaylar) {
            const QString o = metin(r.belgeler[i], "vkn").trimmed();
            // A missing `vkn` on either side counts as a match. Example: the kept copy has none,
            // the next brings "111" and is merged, which also fills the field; a third with the
            // same number and "222" then no longer fits and becomes a document of its own.
            if (o.isEmpty() || vkn.isEmpty() || o == vkn) {
                eslesen = i;
                break;
            }
        }
        if (eslesen < 0) {
            adaylar << r.belgeler.size();
            r.belgeler << kopya;
            continue;
        }
        ++r.birlesen;
        Json& tutulan = r.belgeler[eslesen];
        // A second copy from the same source still counts as merged but adds no code or name. The
        // joined names are split before the comparison, so a name that is merely part of another
        // is not mistaken for it.
        if (!kod.isEmpty() && !kodlari(tutulan).contains(kod)) {
            tutulan["kodlar"].push_back(s(kod));
            const QString adlar = metin(tutulan, "kaynak");
            if (!adlar.split(QStringLiteral(" + ")).contains(kaynak))
                tutulan["kaynak"] = s(adlar.isEmpty() ? kaynak : adlar + QStringLiteral(" + ") + kaynak);
        }
        // The missing total is the signal for the whole group. Every amount field present in the
        // later copy then replaces the kept one, even where that had a value; fields the later
        // copy lacks stay as they are.
        if (bos_deger(json_al(tutulan, "toplam")) && !bos_deger(json_al(b, "toplam")))
            for (const char* alan : TUTAR_ALANLARI)
                if (b.contains(alan)) tutulan[alan] = b[alan];
        // Values already there are not overwritten. A voucher number known to one source alone
        // thus marks the merged document as booked, whichever copy came first.
        for (const char* alan : DOLDURULAN_ALANLAR)
            if (bos_deger(json_al(tutulan, alan)) && !bos_deger(json_al(b, alan))) tutulan[alan] = b[alan];
    }
    return r;
}

Belgeler firma_belgeleri(const Json& havuz, const QString& sirket_id, bool yalniz_secili) {
    const Json& kayitlar = al(json_al(havuz, "sonuc"), sirket_id);
    const QStringList secili = secim(havuz, sirket_id);
    QList<Json> hepsi;
    // The walk follows KODLAR() and not the order of the choice, so the same copy wins a merge
    // here as in firma_raporu when the same sources take part.
    for (const QString& kod : KODLAR()) {
        if (yalniz_secili && !secili.contains(kod)) continue;
        belgeleri_ekle(hepsi, al(kayitlar, kod), kod, false);
    }
    return tekillestir(hepsi);
}

// Lists, per company, the chosen sources that were queried and brought nothing. Companies without
// such a source get no entry in the map.
std::map<QString, QStringList> kullanilmayan_kaynaklar(const Json& havuz) {
    std::map<QString, QStringList> m;
    for (const QString& id : isaretli_firmalar(havuz)) {
        const Json& kayitlar = al(json_al(havuz, "sonuc"), id);
        QStringList l;
        for (const QString& kod : secim(havuz, id)) {
            const Json& k = al(kayitlar, kod);
            if (!k.is_object()) continue;
            const QString durum = metin(k, "durum");
            // The state alone is not enough: a source that still holds documents or reported a
            // find is in use. Failed and never queried sources are not listed, since they say
            // nothing about use.
            if ((durum == KAYIT_YOK || durum == MENU_YOK) && belge_sayisi(k) == 0 && tamsayi(json_al(k, "bulunan")) == 0)
                l << kod;
        }
        if (!l.isEmpty()) m[id] = l;
    }
    return m;
}

// ---- Pending items, approval, months -------------------------------------------------------

bool onay_sorunlu(const QString& onay) {
    // Searches for word stems in the folded text, so "RED" also finds "REDDEDILDI". An empty
    // approval is no problem.
    const QString k = _kat(onay);
    for (const char* parca : {"IPTAL", "RED", "ITIRAZ", "SILIN", "IADE"})
        if (k.contains(QLatin1String(parca))) return true;
    return false;
}

bool onay_bekliyor(const QString& onay) { return _kat(onay).contains(QLatin1String("BEKL")); }

// Counts documents with a blank voucher number, except those with a problem approval, which are
// not expected in the books. Documents still waiting for approval do count. Pass a merged list, or
// an invoice from two sources counts twice.
int muhasebelesmemis(const QList<Json>& belgeler) {
    return int(std::count_if(belgeler.begin(), belgeler.end(), [](const Json& b) {
        return metin(b, "fis_no").trimmed().isEmpty() && !onay_sorunlu(metin(b, "onay"));
    }));
}

// Gives at most two items per company, the query errors before the unbooked invoices; the two are
// independent, so a company can have both.
QList<Json> bekleyen_isler(const Json& havuz, const QSet<QString>& gizliler) {
    QList<Json> l;
    const Json& adlar = json_al(havuz, "adlar");
    for (const QString& id : isaretli_firmalar(havuz)) {
        // A company may be registered as hidden under its bare id or with the prefix "sid:";
        // either form hides it.
        if (gizliler.contains(id) || gizliler.contains(QStringLiteral("sid:") + id)) continue;
        const std::string sid = s(id);
        QString ad = metin(adlar, sid.c_str()).trimmed();
        if (ad.isEmpty()) ad = id;
        const Json& kayitlar = al(json_al(havuz, "sonuc"), id);
        QStringList hatali;
        const Json* ilk = nullptr;
        for (const QString& kod : secim(havuz, id)) {
            const Json& kayit = al(kayitlar, kod);
            if (metin(kayit, "durum") != HATA) continue;
            // All failing sources are named and counted, but the message and its advice come from
            // the first one only, to keep the item short.
            if (!ilk) ilk = &kayit;
            hatali << kaynak_adi(kod);
        }
        if (!hatali.isEmpty()) {
            QString ayrinti = hatali.join(QStringLiteral(", "));
            QString mesaj;
            const Json& hatalar = json_al(*ilk, "hatalar");
            if (hatalar.is_array() && !hatalar.empty()) mesaj = fis_ortak::json_metin(hatalar.front());
            // A failed switch to the company leaves its message in `hata`.
            if (mesaj.isEmpty()) mesaj = metin(*ilk, "hata");
            if (!mesaj.isEmpty()) {
                ayrinti += u'\n' + mesaj.left(200);
                const QString oneri = hata_onerisi(mesaj);
                if (!oneri.isEmpty()) ayrinti += QStringLiteral("\n→ ") + oneri;
            }
            l.append(Json{{"sirket_id", sid},
                          {"firma", s(ad)},
                          {"tur", "hata"},
                          {"sayi", hatali.size()},
                          {"metin", s(QStringLiteral("%1 kaynakta sorgu hatası").arg(hatali.size()))},
                          {"ayrinti", s(ayrinti)}});
        }
        const int muhasebesiz = muhasebelesmemis(firma_belgeleri(havuz, id).belgeler);
        if (muhasebesiz > 0)
            l.append(Json{{"sirket_id", sid},
                          {"firma", s(ad)},
                          {"tur", "muhasebe"},
                          {"sayi", muhasebesiz},
                          {"metin", s(QStringLiteral("%1 fatura muhasebeleşmemiş").arg(muhasebesiz))},
                          {"ayrinti", "Velon'nın entegrasyon listesinde fiş numarası olmayan faturalar"}});
    }
    return l;
}

// Distinct months, newest first. In the form yyyy-MM the order of the texts is the order in time,
// so "2024-02" precedes "2023-12". Documents with an unreadable date add no month.
QStringList belge_aylari(const QList<Json>& belgeler) {
    QSet<QString> aylar;
    for (const Json& b : belgeler)
        if (const std::optional<QDate> d = tarih_coz(metin(b, "tarih"))) aylar.insert(d->toString(QStringLiteral("yyyy-MM")));
    QStringList l(aylar.begin(), aylar.end());
    std::sort(l.begin(), l.end(), std::greater<QString>());
    return l;
}

// ---- Withholding ---------------------------------------------------------------------------

bool tevkifatli_mi(const Json& belge) {
    // Any one of three signs is enough: the class, a filled withholding field, or the word inside
    // one of the type fields. The class must equal the word, while the type fields need only
    // contain it.
    if (_kat(metin(belge, "sinif")).trimmed() == QStringLiteral("TEVKIFAT")) return true;
    const Json& t = json_al(belge, "tevkifat");
    // Sources store this field in different JSON types, so each has its own test for "filled";
    // null and an absent field give no sign.
    if ((t.is_number() && t.get<double>() != 0.0) || (t.is_boolean() && t.get<bool>()) ||
        (t.is_string() && !q(t.get<std::string>()).trimmed().isEmpty()) || (t.is_object() && !t.empty()) ||
        (t.is_array() && !t.empty()))
        return true;
    for (const char* alan : {"fatura_turu", "tur", "tip"})
        if (_kat(metin(belge, alan)).contains(QStringLiteral("TEVKIFAT"))) return true;
    return false;
}

QList<Json> alis_tevkifat_belgeleri(const QList<Json>& belgeler, const QString& kip, const QDate& bugun) {
    QList<Json> l;
    for (const Json& b : belgeler) {
        if (!b.is_object() || !tevkifatli_mi(b)) continue;
        const QStringList kodlar = kodlari(b);
        // One purchase source among the codes is enough. A document without any code has no known
        // direction and is left out.
        if (std::none_of(kodlar.begin(), kodlar.end(), [](const QString& k) { return yon(k) == QStringLiteral("alis"); }))
            continue;
        if (tarih_uyar(metin(b, "tarih"), kip, bugun)) l << b;
    }
    // A document without readable date counts as the earliest.
    const auto anahtar = [](const Json& b) {
        const std::optional<QDate> d = tarih_coz(metin(b, "tarih"));
        return std::pair<qint64, QString>(d ? d->toJulianDay() : std::numeric_limits<qint64>::min(), metin(b, "no"));
    };
    // Documents of the same day are ordered by number, compared as text, so "10" comes before "9".
    // Full ties keep their input order.
    std::stable_sort(l.begin(), l.end(), [&](const Json& a, const Json& b) { return anahtar(a) < anahtar(b); });
    return l;
}

// Counts through the list itself, so the number shown and the documents listed follow the same
// filter.
int alis_tevkifat(const QList<Json>& belgeler, const QString& kip, const QDate& bugun) {
    return int(alis_tevkifat_belgeleri(belgeler, kip, bugun).size());
}

} // namespace cekirdek::entegrasyon
