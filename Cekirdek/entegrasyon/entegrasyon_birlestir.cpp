// The merge of the robot's result file into the pool: per-source records, error histories,
// run records and the lists behind the run report. Pure functions on the pool in memory.
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/entegrasyon/entegrasyon_ic.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::entegrasyon {

using namespace ic;

namespace {

// A list field of texts (non-texts skipped; not a list: nothing).
QStringList metinler(const Json& j) {
    QStringList l;
    if (j.is_array())
        for (const Json& x : j)
            if (x.is_string()) l << q(x.get<std::string>());
    return l;
}

// Starts from Json::array() so that an empty list is stored as [] and not as null.
Json metin_listesi(const QStringList& l) {
    Json j = Json::array();
    for (const QString& m : l) j.push_back(s(m));
    return j;
}

// A function-local static, so harita() can return a reference to it that stays valid after the
// call.
const Json& bos_harita() {
    static const Json bos = Json::object();
    return bos;
}

// A map field of the result, or an empty map when missing or of another type.
const Json& harita(const Json& j, const char* anahtar) {
    // The result refers into j or to the shared empty map. It is not a copy, so j has to outlive
    // its use.
    const Json& v = json_al(j, anahtar);
    return v.is_object() ? v : bos_harita();
}

// The company results of the file that are maps with an id, as (id, result), in file order.
QList<std::pair<QString, const Json*>> firma_sonuclari(const Json& veri) {
    // The pointers lead into veri, so veri must stay alive and unchanged while the list is in use.
    // An id that occurs twice gives two entries.
    QList<std::pair<QString, const Json*>> l;
    const Json& firmalar_ = json_al(veri, "firmalar");
    if (!firmalar_.is_array()) return l;
    for (const Json& f : firmalar_) {
        if (!f.is_object()) continue;
        const QString id = metin(f, "sirket_id").trimmed();
        if (!id.isEmpty()) l.append({id, &f});
    }
    return l;
}

// Builds one row of the "could not be queried" list. The advice is derived from the message; an
// empty kod marks an error of the company as a whole, which yeniden_suzgec() relies on.
Json hata_satiri(const QString& sid, const QString& firma, const QString& kod, const QString& kaynak, const QString& mesaj) {
    return Json{{"sid", s(sid)}, {"firma", s(firma)}, {"kod", s(kod)}, {"kaynak", s(kaynak)},
                {"mesaj", s(mesaj)}, {"oneri", s(hata_onerisi(mesaj))}};
}

} // namespace

// The three base figures appear even when zero, the saved and error figures only when not zero: 2
// companies, 5 sources, 12 documents and 1 error give "2 firma · 5 kaynak · 12 belge · 1 hata".
QString Sonuc::ozet() const {
    // Each figure is put in separately: the separators hold no placeholders.
    QString t = QStringLiteral("%1 firma · %2 kaynak · %3 belge").arg(QString::number(firma), QString::number(kaynak),
                                                                       QString::number(belge));
    if (kaydedilen) t += QStringLiteral(" · %1 yeni kaydedildi").arg(kaydedilen);
    if (hata) t += QStringLiteral(" · %1 hata").arg(hata);
    return t;
}

// ---- Panel and document rows ---------------------------------------------------------------

std::pair<QString, QString> _satir(const Json& satir) {
    // Splits a dashboard row into (class, text). A map carries them in "c" and "t"; a text is cut
    // at the first " :: ", so "warning :: abc" gives ("warning", "abc"). A text without the
    // separator has an empty class, and any other type gives two empty texts.
    if (satir.is_object()) return {metin(satir, "c").trimmed(), metin(satir, "t").trimmed()};
    if (!satir.is_string()) return {};
    const QString t = q(satir.get<std::string>());
    const qsizetype i = t.indexOf(QStringLiteral(" :: "));
    if (i < 0) return {QString(), t.trimmed()};
    return {t.left(i).trimmed(), t.mid(i + 4).trimmed()};
}

// Sorts dashboard rows into counts, warnings and errors. The order of the tests matters: closing
// lines go first, then rows with a count, then progress lines, and only what is left is judged by
// its class.
PanoSinifi pano_sinifla(const Json& satirlar) {
    static const QRegularExpression KAYIT(QStringLiteral("(\\d+)\\s+adet\\s+belge\\s+kayd"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression BULUNDU(QStringLiteral("(\\d+)\\s+adet\\s+belge\\s+bulundu"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression MEVCUT(QStringLiteral("daha önce|zaten|mevcut|kay[ıi]tl[ıi]"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression YOK(QStringLiteral("bulunmamaktad|bulunamad|kayd[ıi] bulunamad|fatura bulunmam"),
                                        QRegularExpression::CaseInsensitiveOption);
    PanoSinifi p;
    if (!satirlar.is_array()) return p;
    for (const Json& r : satirlar) {
        const auto [sinif, t] = _satir(r);
        if (t.isEmpty()) continue;
        // Lines that announce the end or interruption of the run are dropped whatever their class,
        // so an "error" row with such a text does not become an error of the source.
        if (t.contains(QStringLiteral("sona erdi")) || t.contains(QStringLiteral("İşlem kesildi")) ||
            t.contains(QStringLiteral("Islem kesildi")) || t.contains(QStringLiteral("sorgulamalar tamamland")))
            continue;
        if (t.contains(QStringLiteral("[OK]")) || sinif == QStringLiteral("success")) {
            // The "kayd…" wording is tried before "bulundu", and either one adds to bulunan. A row
            // with a count never reaches kaydedilen.
            QRegularExpressionMatch m = KAYIT.match(t);
            if (!m.hasMatch()) m = BULUNDU.match(t);
            if (m.hasMatch()) {
                // Nine digits at most are read, so toInt() stays within int, and the sum stops at
                // 1000000000: from 999999999, another 999999999 adds only 1. Taking the minimum
                // before adding keeps the sum from overflowing.
                p.bulunan += std::min(m.captured(1).left(9).toInt(), 1000000000 - p.bulunan);
                continue;
            }
        }
        if ((sinif == QStringLiteral("info") || sinif.isEmpty()) &&
            (t.contains(QStringLiteral("kaydediliyor")) || t.toLower().contains(QStringLiteral("sorgulan"))))
            continue;
        // A success row without a count stands for one saved document. Rows of another class than
        // these three, "info" included, change nothing.
        if (sinif == QStringLiteral("success")) ++p.kaydedilen;
        else if (sinif == QStringLiteral("warning")) {
            // A warning that the document is already there is only counted; its text is not kept.
            if (MEVCUT.match(t).hasMatch()) ++p.mevcut;
            else p.uyarilar << t;
        } else if (sinif == QStringLiteral("error")) {
            // A "nothing found" row is a normal empty answer, not an error, unless the text also
            // carries "Service_Error".
            if (YOK.match(t).hasMatch() && !t.contains(QStringLiteral("Service_Error"))) continue;
            p.hatalar << t;
        }
    }
    return p;
}

// Reduces a full document row to the fields the pool keeps. The ettn is cut at the first '#', so
// "abc#1" becomes "abc".
Json belge_sade(const Json& satir) {
    Json b{{"no", s(metin(satir, "belge_numarasi"))},
           {"tarih", s(metin(satir, "belge_tarihi"))},
           {"tur", s(metin(satir, "belge_turu"))},
           {"vkn", s(vkn_dolgulu(metin(satir, "alici_vkn_tckn")))},
           {"unvan", s(metin(satir, "alici_unvan_ad_soyad").trimmed())},
           {"onay", s(metin(satir, "onay_durumu"))},
           {"fis_no", s(metin(satir, "fis_no"))},
           {"ettn", s(metin(satir, "ettn").section(u'#', 0, 0))}};
    const QString plaka = metin(satir, "plaka").trimmed();
    // An UTTS document without a buyer title shows its plate instead. A title that is present is
    // never overwritten.
    if (metin(satir, "belge_turu").trimmed().toUpper() == QStringLiteral("UTTS") && b["unvan"].get<std::string>().empty() &&
        !plaka.isEmpty())
        b["unvan"] = s(QStringLiteral("Plaka ") + plaka);
    return b;
}

// Gives an e-archive row the same keys as belge_sade(), so both kinds can stand in one list.
// "ivd_ek" marks a document that came from this query alone; one that was already listed gets only
// "ivd" in ivd_birlestir().
Json ivd_belge(const Json& satir) {
    return Json{{"no", s(metin(satir, "faturaNo").trimmed())},
                {"tarih", s(metin(satir, "duzenlemeTarihi").trimmed())},
                {"tur", "E-ARŞİV"},
                {"vkn", s(vkn_dolgulu(metin(satir, "duzenleyenVkn")))},
                {"unvan", s(metin(satir, "duzenleyenUnvan").simplified())},
                {"onay", ""},
                {"fis_no", ""},
                {"ettn", ""},
                {"ivd", true},
                {"ivd_ek", true}};
}

// Merges e-archive rows into belgeler and returns (added, matched). A row is matched by number and
// tax number first, then by number alone. The second figure counts rows, so two rows that hit the
// same document count twice.
std::pair<int, int> ivd_birlestir(Json& belgeler, const Json& satirlar) {
    if (!belgeler.is_array()) belgeler = Json::array();
    QHash<QString, size_t> cift, tek;  // (number, tax number) and number → index
    // The null character keeps the two parts apart; without it "12" + "3" and "1" + "23" would
    // give the same key.
    const auto cift_anahtar = [](const QString& no, const QString& vkn) -> QString { return no + QChar(0) + vkn; };
    for (size_t i = 0; i < belgeler.size(); ++i) {
        const QString no = metin(belgeler[i], "no").trimmed();
        cift.insert(cift_anahtar(no, metin(belgeler[i], "vkn")), i);
        // For a repeated number the first document is kept as the fallback, while the insert into
        // cift above lets the last one win.
        if (!tek.contains(no)) tek.insert(no, i);
    }
    int eklenen = 0, eslesen = 0;
    if (!satirlar.is_array()) return {0, 0};
    for (const Json& r : satirlar) {
        if (!r.is_object()) continue;
        Json b = ivd_belge(r);
        const QString no = metin(b, "no");
        // Without a number there is nothing to match by, so the row is neither added nor counted.
        if (no.isEmpty()) continue;
        const QString vkn = metin(b, "vkn");
        std::optional<size_t> bulunan;
        // The fallback to the number alone also accepts a document whose tax number differs or is
        // empty. It knows only the documents present at the start, so two new rows with one number
        // and different tax numbers are both added.
        if (auto it = cift.constFind(cift_anahtar(no, vkn)); it != cift.constEnd()) bulunan = *it;
        else if (auto t = tek.constFind(no); t != tek.constEnd()) bulunan = *t;
        if (bulunan) {
            ++eslesen;
            belgeler[*bulunan]["ivd"] = true;
            continue;
        }
        // The size is taken before push_back, so it is the index the new document will get.
        // Indexing it here makes a repeat of the row later in the list a match and not a second
        // document.
        cift.insert(cift_anahtar(no, vkn), belgeler.size());
        belgeler.push_back(std::move(b));
        ++eklenen;
    }
    return {eklenen, eslesen};
}

void _hata_ekle(Json& liste, const Json& kayit) {
    if (!liste.is_array()) liste = Json::array();
    // Whole records are compared, time included: merging the same result again under the same time
    // adds nothing, while the same message from another run is kept.
    for (const Json& k : liste)
        if (k == kayit) return;
    liste.push_back(kayit);
}

// ---- Merge ---------------------------------------------------------------------------------

namespace {

// The part of an error message by which ivd_oku() recognises a failed download. The comparison is
// case-sensitive.
const QString URL_INDIRILEMEDI = QStringLiteral("url'li fatura indirilemedi");
const QString MENU_YOK_MESAJI = QStringLiteral("Bu firmanın Velon menüsünde bu ekran yok.");

// The run's facts every record carries.
struct KosuBilgisi {
    QString zaman, bas, bit;
    bool getir = false;
    // The same time as zaman, converted once for the Json records.
    std::string zs;
};

// What one source of a company reports, gathered before its record is written.
struct KaynakDurumu {
    // Starts as the documents of the previous record and is replaced only when the list step was
    // read without an error.
    Json belgeler;
    QString belge_zaman, durum, kontor;
    int bulunan = 0, kaydedilen = 0, mevcut = 0;
    QStringList uyarilar, mesajlar;
    // Stays empty when the query did not run or failed; the record then has no "ivd" field.
    std::optional<Json> ivd;
};

// A company that could not be switched to: one error, and every source asked for marked so.
void firma_hatasini_isle(Sonuc& S, const KosuBilgisi& K, const Json& f, const QString& id, const QString& firma_adi,
                         const QString& firma_hatasi, Json& gecmis, Json& kayitlar) {
    ++S.hata;
    _hata_ekle(gecmis, Json{{"zaman", K.zs}, {"kod", ""}, {"mesaj", s(firma_hatasi)}});
    S.sorgulanamayan << hata_satiri(id, firma_adi, {}, QStringLiteral("(firmaya geçilemedi)"), firma_hatasi);
    // Only state, time, range and error text are overwritten in these records, so documents read
    // in an earlier run stay in place. Codes not found in AD() are skipped.
    for (const QString& kod : metinler(json_al(f, "istenen"))) {
        if (!AD().contains(kod)) continue;
        Json& k = kayitlar[s(kod)];
        if (!k.is_object()) k = Json::object();
        k["zaman"] = K.zs;
        k["durum"] = s(HATA);
        k["bas"] = s(K.bas);
        k["bit"] = s(K.bit);
        k["hata"] = s(firma_hatasi);
    }
}

// The fetch step: the dashboard's counts, warnings and errors, and the credit left.
void getir_oku(KaynakDurumu& D, const Json& g, Sonuc& S) {
    // An empty map means that the step has no result; the counts stay 0.
    if (g.empty()) return;
    const PanoSinifi p = pano_sinifla(json_al(g, "pano"));
    D.bulunan = p.bulunan;
    D.kaydedilen = p.kaydedilen;
    D.mevcut = p.mevcut;
    D.uyarilar = p.uyarilar.mid(0, PANO_UYARI_SINIRI);
    D.mesajlar << p.hatalar;
    const QString gh = metin(g, "hata").trimmed();
    if (!gh.isEmpty()) {
        // A missing password is a warning, so by itself it does not put the source into the error
        // state. It is put in front after the cut above, so the limit cannot drop it.
        if (bayrak(json_al(g, "sifre_yok"))) D.uyarilar.prepend(gh);
        else D.mesajlar << gh;
    }
    D.kontor = metin(g, "kontor");
    S.kaydedilen += D.kaydedilen;
}

// The list step: a list read replaces the documents kept from before.
void liste_oku(KaynakDurumu& D, const Json& liste, const QString& zaman, Sonuc& S) {
    if (!liste.is_object()) return;
    const QString lh = metin(liste, "hata").trimmed();
    // On a list error the earlier documents and their time both stay, so belge_zaman still tells
    // when the kept list was read.
    if (!lh.isEmpty()) {
        D.mesajlar << lh;
        return;
    }
    // From here on the old documents are gone, even if the new list turns out empty: an empty list
    // is a valid answer.
    D.belgeler = Json::array();
    const Json& satirlar = json_al(liste, "satirlar");
    if (satirlar.is_array())
        for (const Json& r : satirlar) {
            if (!r.is_object()) continue;
            if (int(D.belgeler.size()) >= BELGE_SINIRI) break;
            D.belgeler.push_back(belge_sade(r));
        }
    D.belge_zaman = zaman;
    S.belge += int(D.belgeler.size());
}

// The e-archive query step: its documents merged in; a failed url download it completed
// becomes a warning.
void ivd_oku(KaynakDurumu& D, const Json& iv, Sonuc& S) {
    if (!iv.is_object()) return;
    const QString ih = metin(iv, "hata").trimmed();
    if (!ih.isEmpty()) D.mesajlar << ih;
    else {
        const Json& satirlar = json_al(iv, "satirlar");
        int okunan = 0;
        // Counts rows that are maps, also those without a number. With 5 rows, 1 of them without a
        // number and 3 matched, the figures are toplam 5, eklenen 1, mukerrer 3.
        if (satirlar.is_array())
            for (const Json& r : satirlar) okunan += r.is_object() ? 1 : 0;
        // Needs liste_oku() to have run before, since that step replaces D.belgeler and would
        // discard what is merged here.
        const auto [eklenen, mukerrer] = ivd_birlestir(D.belgeler, satirlar);
        D.ivd = Json{{"toplam", okunan}, {"eklenen", eklenen}, {"mukerrer", mukerrer}};
        S.belge += eklenen;
        QStringList kalan;
        // Moving the message out of mesajlar also takes it out of the state decision: a source
        // whose only error was the failed download no longer ends as HATA.
        for (const QString& m : D.mesajlar) {
            if (m.contains(URL_INDIRILEMEDI)) D.uyarilar << m + QStringLiteral(" (E-Arşiv Sorgulama'dan tamamlandı)");
            else kalan << m;
        }
        D.mesajlar = kalan;
    }
    // The notes are taken over even when the query itself failed. The cut after them keeps the
    // earliest warnings.
    for (const QString& n : metinler(json_al(iv, "notlar"))) D.uyarilar << QStringLiteral("E-Arşiv Sorgulama: ") + n;
    D.uyarilar = D.uyarilar.mid(0, UYARI_SINIRI);
}

// One source of a company: its steps read, its state decided, its errors logged, its
// record written in place of the one before.
void kaynak_isle(Sonuc& S, const KosuBilgisi& K, const std::string& anahtar, const Json& kr, const QString& id,
                 const QString& firma_adi, Json& gecmis, Json& kayitlar) {
    const QString kod = q(anahtar);
    // Refers into kayitlar, so what is needed from the old record is copied into D before the
    // record is replaced at the end.
    const Json& onceki = json_al(kayitlar, anahtar.c_str());
    KaynakDurumu D;
    D.belgeler = json_al(onceki, "belgeler").is_array() ? json_al(onceki, "belgeler") : Json::array();
    D.belge_zaman = metin(onceki, "belge_zaman");
    // Only an explicit false counts as a missing menu; an absent field or another type does not.
    if (json_al(kr, "menu").is_boolean() && !json_al(kr, "menu").get<bool>()) {
        D.durum = MENU_YOK;
        D.mesajlar << MENU_YOK_MESAJI;
    }
    getir_oku(D, harita(kr, "getir"), S);
    liste_oku(D, json_al(kr, "liste"), K.zaman, S);
    const QString kh = metin(kr, "hata").trimmed();
    if (!kh.isEmpty()) D.mesajlar << kh;
    // Runs last because it goes through the messages gathered so far, the source's own error
    // included, and turns some of them into warnings.
    ivd_oku(D, json_al(kr, "ivd"), S);

    QStringList hatalar;
    // Steps can report the same text more than once; it is kept once, in the order of first
    // appearance.
    for (const QString& m : D.mesajlar)
        if (!m.isEmpty() && !hatalar.contains(m)) hatalar << m;
    hatalar = hatalar.mid(0, HATA_KAYIT_SINIRI);
    // A missing menu keeps its state. Otherwise any error wins, then documents or a found count
    // give TAMAM, and only a source with neither is KAYIT_YOK. Documents kept from the previous
    // record count here too.
    if (D.durum != MENU_YOK)
        D.durum = !hatalar.isEmpty() ? HATA : (!D.belgeler.empty() || D.bulunan != 0) ? TAMAM : KAYIT_YOK;
    // A missing menu is not counted as an error and gets no report row, though its message still
    // enters the history below. A source gives one report row, with its first error.
    if (!hatalar.isEmpty() && D.durum != MENU_YOK) {
        ++S.hata;
        S.sorgulanamayan << hata_satiri(id, firma_adi, kod, kaynak_adi(kod), hatalar.first());
    }
    for (const QString& m : hatalar) _hata_ekle(gecmis, Json{{"zaman", K.zs}, {"kod", s(kod)}, {"mesaj", s(m)}});

    Json kayit{{"zaman", K.zs},
               {"bas", s(K.bas)},
               {"bit", s(K.bit)},
               {"getir", K.getir},
               {"durum", s(D.durum)},
               {"bulunan", D.bulunan},
               {"kaydedilen", D.kaydedilen},
               {"mevcut", D.mevcut},
               {"hatalar", metin_listesi(hatalar)},
               {"uyarilar", metin_listesi(D.uyarilar)},
               {"kontor", s(D.kontor)},
               {"belgeler", std::move(D.belgeler)},
               {"belge_zaman", s(D.belge_zaman)}};
    if (D.ivd) kayit["ivd"] = *D.ivd;
    // Replaces the old record as a whole, so a "hata" field set by firma_hatasini_isle() in an
    // earlier run disappears.
    kayitlar[anahtar] = std::move(kayit);
}

} // namespace

// Merges a result file into the pool in memory and returns the totals of this merge. With islenen
// given, companies in the set are skipped and new ones are added to it; without it, a company
// listed twice is merged twice. kosu_yaz decides whether a run record is appended.
Sonuc sonuc_isle(Json& havuz, const Json& veri, const QString& zaman_, QSet<QString>* islenen, bool kosu_yaz) {
    Sonuc S;
    if (!havuz.is_object()) havuz = _bos_havuz();
    // The loop below indexes both by company id, which needs them to be maps. A value of another
    // type is replaced by an empty map.
    for (const char* k : {"sonuc", "hatalar"})
        if (!havuz.contains(k) || !havuz[k].is_object()) havuz[k] = Json::object();
    KosuBilgisi K;
    // Fixed once, so that the records, the history entries and the run record of one merge carry
    // the same time.
    K.zaman = zaman_.isEmpty() ? _simdi() : zaman_;
    const Json& kosu = harita(veri, "kosu");
    K.bas = metin(kosu, "bas");
    K.bit = metin(kosu, "bit");
    K.getir = bayrak(json_al(kosu, "getir"));
    K.zs = s(K.zaman);

    for (const auto& [id, fp] : firma_sonuclari(veri)) {
        const Json& f = *fp;
        if (islenen) {
            if (islenen->contains(id)) continue;
            islenen->insert(id);
        }
        ++S.firma;
        const std::string sid = s(id);
        QString firma_adi = metin(f, "ad").trimmed();
        if (firma_adi.isEmpty()) firma_adi = id;
        Json& gecmis = havuz["hatalar"][sid];
        if (!gecmis.is_array()) gecmis = Json::array();
        Json& kayitlar = havuz["sonuc"][sid];
        if (!kayitlar.is_object()) kayitlar = Json::object();

        const QString firma_hatasi = metin(f, "hata").trimmed();
        // No early exit: sources reported despite the company error are still read below, and
        // their records then replace the ones marked here.
        if (!firma_hatasi.isEmpty()) firma_hatasini_isle(S, K, f, id, firma_adi, firma_hatasi, gecmis, kayitlar);

        const Json& kaynaklar = harita(f, "kaynaklar");
        for (auto it = kaynaklar.begin(); it != kaynaklar.end(); ++it) {
            if (!AD().contains(q(it.key()))) continue;
            ++S.kaynak;
            const Json& kr = it.value().is_object() ? it.value() : bos_harita();
            kaynak_isle(S, K, it.key(), kr, id, firma_adi, gecmis, kayitlar);
        }
        // The history grows at the end, so erasing from the front drops the oldest entries: with a
        // limit of 3, five entries lose the first two.
        if (gecmis.size() > size_t(HATA_SINIRI)) gecmis.erase(gecmis.begin(), gecmis.end() - HATA_SINIRI);
    }
    // Has to follow the loop, because the run record stores the summary of the finished totals.
    if (kosu_yaz) kosu_ekle(havuz, veri, S, K.zaman);
    return S;
}

// Merges an intermediate result without its last company, and without a run record. From [A, B, C]
// it takes A and B; a later [A, B, C, D] skips these two through islenen and takes C.
Sonuc ara_isle(Json& havuz, const Json& veri, QSet<QString>& islenen, const QString& zaman) {
    Json bitenler = veri.is_object() ? veri : Json::object();
    Json& f = bitenler["firmalar"];
    if (!f.is_array()) f = Json::array();
    if (!f.empty()) f.erase(f.end() - 1);
    return sonuc_isle(havuz, bitenler, zaman, &islenen, false);
}

// Returns the number of companies newly merged, or 0 when there was nothing new or the pool was
// not written.
int ara_isle_yaz(const QString& yol, const Json& veri, QSet<QString>& islenen, const QString& zaman) {
    QSet<QString> yeni = islenen;
    int n = 0;
    const bool yazildi = havuz_guncelle(yol, [&](Json& havuz) {
        // Works on a copy, started afresh on entry. The caller's set changes only after a
        // successful write, so companies of a failed write are tried again next time.
        yeni = islenen;
        n = ara_isle(havuz, veri, yeni, zaman).firma;
        return n > 0;
    });
    if (!yazildi || n == 0) return 0;
    islenen = std::move(yeni);
    return n;
}

// Merges the final result and attaches the report lists to its run record within the same pool
// update. S is filled inside the callback.
bool sonuc_isle_yaz(const QString& yol, const Json& veri, const QString& zaman, const QList<Json>& ulasilmayan,
                    Sonuc& S) {
    return havuz_guncelle(yol, [&](Json& havuz) {
        S = sonuc_isle(havuz, veri, zaman);
        // kosu_ekle() appends at the end, so back() is the run just merged.
        if (havuz.contains("kosular") && havuz["kosular"].is_array() && !havuz["kosular"].empty()) {
            Json hata = Json::array(), yarim = Json::array();
            // The stored lists are limited to 1500 and 3000 rows; S.sorgulanamayan itself keeps
            // its full length.
            for (qsizetype i = 0; i < S.sorgulanamayan.size() && i < 1500; ++i) hata.push_back(S.sorgulanamayan[i]);
            for (qsizetype i = 0; i < ulasilmayan.size() && i < 3000; ++i) yarim.push_back(ulasilmayan[i]);
            havuz["kosular"].back()["rapor"] = {{"sorgulanamayan", hata}, {"ulasilmayan", yarim}};
        }
        return true;
    });
}

// The folder lies beside the pool file, so another yol has its own waiting results. An empty yol
// stands for havuz_yolu().
QString bekleyen_sonuc_klasoru(const QString& yol) {
    return QDir(QFileInfo(yol.isEmpty() ? havuz_yolu() : yol).absolutePath()).filePath(BEKLEYEN_SONUCLAR);
}

QStringList bekleyen_sonuclar(const QString& yol) {
    const QDir d(bekleyen_sonuc_klasoru(yol));
    QStringList l;
    // The names begin with the run's time from year down to second, so sorting by name puts older
    // runs first. Symbolic links are left out.
    for (const QString& ad : d.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::NoSymLinks, QDir::Name)) l << d.filePath(ad);
    return l;
}

namespace {

const QString ZAMAN_BICIMI = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString AD_BICIMI = QStringLiteral("yyyyMMdd_HHmmss");

} // namespace

// Puts a run's result file aside and returns its new path, or an empty text on failure, in which
// case the file stays where it was. The time goes into the name, because bekleyen_sonuclari_isle()
// reads it back from there.
QString sonucu_beklet(const QString& yol, const QString& dosya, const QString& zaman) {
    const QString klasor = bekleyen_sonuc_klasoru(yol);
    if (!altyapi::klasor_olustur(klasor).isEmpty()) return {};
    QDateTime t = QDateTime::fromString(zaman, ZAMAN_BICIMI);
    // An empty or unreadable time falls back to the current one, so the name always has the
    // expected form.
    if (!t.isValid()) t = QDateTime::currentDateTime();
    const QString kok = t.toString(AD_BICIMI);
    QString hedef = QDir(klasor).filePath(kok + QStringLiteral(".json"));
    // A second file for the same second gets the suffix _2, the next one _3, so a waiting result
    // is not overwritten.
    for (int n = 2; QFileInfo::exists(hedef); ++n) hedef = QDir(klasor).filePath(QStringLiteral("%1_%2.json").arg(kok).arg(n));
    if (QFile::rename(dosya, hedef)) return hedef;
    // Another file system: a copy, and the run's file goes only once the copy stands.
    if (!altyapi::dosya_kopyala(dosya, hedef).isEmpty()) return {};
    QFile::remove(dosya);
    return hedef;
}

// Merges the waiting results into the pool, in the order of the list, and returns how many were
// merged.
int bekleyen_sonuclari_isle(const QString& yol) {
    int n = 0;
    for (const QString& f : bekleyen_sonuclar(yol)) {
        Json veri;
        try {
            veri = sonuc_oku(f);
        } catch (const std::exception& e) {
            gunluk::gunlukcu(QStringLiteral("cekirdek.entegrasyon"))
                .warning(QStringLiteral("Bekleyen entegrasyon sonucu okunamadı (%1): %2").arg(gunluk::yol_maskele(f), QString::fromUtf8(e.what())));
            // An unreadable file stays in the folder and does not hold up the ones after it.
            continue;
        }
        QString ad = QFileInfo(f).completeBaseName();
        // The underscore between date and time is at index 8, so a search from 9 finds only the
        // one before a counter, at 15: "yyyyMMdd_HHmmss_2" is cut back to "yyyyMMdd_HHmmss".
        if (const qsizetype i = ad.indexOf(u'_', 9); i > 0) ad.truncate(i);
        const QDateTime t = QDateTime::fromString(ad, AD_BICIMI);
        Sonuc S;
        // If the pool cannot be written, the loop ends and this file and the later ones keep
        // waiting, which preserves their order. A name without a readable time passes an empty
        // one, and the merge then uses the current time.
        if (!sonuc_isle_yaz(yol, veri, t.isValid() ? t.toString(ZAMAN_BICIMI) : QString(), {}, S)) break;
        // Only after the pool has been written; removing the file earlier could lose the result.
        QFile::remove(f);
        ++n;
    }
    return n;
}

void kosu_ekle(Json& havuz, const Json& veri, Sonuc& S, const QString& zaman) {
    if (!havuz.is_object()) havuz = _bos_havuz();
    Json& kosular = havuz["kosular"];
    if (!kosular.is_array()) kosular = Json::array();
    // S receives the full list of notes, while the run record below keeps only the first
    // NOT_SINIRI of them.
    S.notlar = metinler(json_al(veri, "notlar"));
    const Json& kosu = harita(veri, "kosu");
    kosular.push_back(Json{{"zaman", s(zaman.isEmpty() ? _simdi() : zaman)},
                           {"bas", s(metin(kosu, "bas"))},
                           {"bit", s(metin(kosu, "bit"))},
                           {"getir", bayrak(json_al(kosu, "getir"))},
                           {"ozet", s(S.ozet())},
                           {"notlar", metin_listesi(S.notlar.mid(0, NOT_SINIRI))}});
    // Runs are appended at the end, so the oldest ones are dropped from the front.
    if (kosular.size() > size_t(KOSU_SINIRI)) kosular.erase(kosular.begin(), kosular.end() - KOSU_SINIRI);
}

// Lists the planned sources that the result does not mention. With a, b and c planned and a and b
// in the file, there is one row for c; a company absent from the file gets a row for each planned
// source.
QList<Json> ulasilmayanlar(const Plan& plan, const Json& veri) {
    QSet<QString> basarisiz;
    QMap<QString, QSet<QString>> ulasilan;
    for (const auto& [id, f] : firma_sonuclari(veri)) {
        // A company with an error of its own is left out, since sonuc_isle() already reports it
        // among sorgulanamayan.
        if (!metin(*f, "hata").trimmed().isEmpty()) {
            basarisiz.insert(id);
            continue;
        }
        const Json& k = harita(*f, "kaynaklar");
        // Being named in the result is enough to count as reached, even if the source ended with
        // an error.
        for (auto it = k.begin(); it != k.end(); ++it) ulasilan[id].insert(q(it.key()));
    }
    QList<Json> l;
    for (const PlanGirdisi& g : plan) {
        if (basarisiz.contains(g.sirket_id)) continue;
        const QSet<QString> var = ulasilan.value(g.sirket_id);
        // The name falls back from the full to the short one and then to the id, so the row is
        // never without a label.
        QString ad = g.ad.isEmpty() ? g.kisa_ad : g.ad;
        if (ad.isEmpty()) ad = g.sirket_id;
        for (const QString& kod : g.kaynaklar)
            if (!var.contains(kod))
                l << Json{{"sid", s(g.sirket_id)}, {"firma", s(ad)}, {"kod", s(kod)}, {"kaynak", s(kaynak_adi(kod))}};
    }
    return l;
}

// Turns report rows into a filter for another run: company id to its source codes, or std::nullopt
// for no limit on sources. Rows (X, a), (X, b), (X, a) give X: [a, b].
KaynakSuz yeniden_suzgec(const QList<Json>& satirlar) {
    KaynakSuz suz;
    for (const Json& r : satirlar) {
        const QString id = metin(r, "sid").trimmed();
        if (id.isEmpty()) continue;
        const QString kod = metin(r, "kod").trimmed();
        auto it = suz.find(id);
        if (kod.isEmpty()) {
            // A row without a code concerns the whole company, so it overrides codes collected
            // earlier.
            suz[id] = std::nullopt;
            continue;
        }
        if (it == suz.end()) suz[id] = QStringList{kod};
        else if (it->second && !it->second->contains(kod)) it->second->append(kod);
    }
    return suz;
}

} // namespace cekirdek::entegrasyon
