/*
 * Builds the rule set of a bank account and answers questions about a company's rule files and
 * accounts. kurallari_yukle is the main path: it reads and checks the general and the account's
 * file, merges them, and lets _firma_katmani add the company title and the rules made from shared
 * roles. Beside it, kural_yollari finds the rule files for banka_hesaplari, and ek_hesap_coz picks
 * the overdraft loan account from the plan. A broken rule file stops kurallari_yukle, while the
 * title, the role map and the account list treat an unreadable file as absent.
 */
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Banka_Aktarim/hesap_plani.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace banka_aktarim {

using altyapi::qs;
using altyapi::ss;

namespace {

using ic::sayi;

// The values under a key path of SAYISAL_KURAL_ANAHTARLARI ("*" takes every item of a list).
void yoldaki_degerler(const Json& j, const QStringList& parcalar, qsizetype i, QString yer,
                      QList<std::pair<QString, const Json*>>& sonuc) {
    // The path is used up, so this value is a hit. The stored pointer refers into the document,
    // which must outlive the result. For the path kurallar.*.sira the second rule is reported as
    // kurallar[1].sira.
    if (i == parcalar.size()) {
        sonuc.append({yer, &j});
        return;
    }
    const QString& p = parcalar[i];
    if (p == u'*') {
        if (!j.is_array()) return;
        for (size_t n = 0; n < j.size(); ++n)
            yoldaki_degerler(j[n], parcalar, i + 1, yer + QStringLiteral("[%1]").arg(n), sonuc);
        return;
    }
    // A missing key or a value of another type ends the branch quietly, so an absent setting is
    // not an error here.
    if (!j.is_object()) return;
    const auto it = j.find(ss(p));
    if (it == j.end()) return;
    yoldaki_degerler(*it, parcalar, i + 1, yer.isEmpty() ? p : yer + u'.' + p, sonuc);
}

// A numeric value written as a text that is a number but not a finite one would reach the
// engines as no value at all; the file says something else, so it is refused.
void sayisal_degerleri_denetle(const QString& yol, const Json& j) {
    for (const QString& anahtar : SAYISAL_KURAL_ANAHTARLARI()) {
        QList<std::pair<QString, const Json*>> degerler;
        yoldaki_degerler(j, anahtar.split(u'.'), 0, {}, degerler);
        for (const auto& [yer, deger] : degerler) {
            if (!deger->is_string()) continue;
            bool sonlu_degil = false;
            // Only the flag matters; the amount read is dropped. Real JSON numbers were passed
            // over above.
            altyapi::tutar_oku(*deger, altyapi::TutarYazimi::Duz, &sonlu_degil);
            if (sonlu_degil)
                bicim_hatasi(yol, QStringLiteral("'%1' değeri \"%2\" sonlu bir sayı değil — bir sayı yazın ya da "
                                                 "anahtarı silin")
                                      .arg(yer, json_metin(*deger)));
        }
    }
}

Json kural_dosyasi_oku(const QString& yol) {
    try {
        Json j = json_oku(yol);
        // A rule file is one object; anything else would merge as no rules at all.
        if (!j.is_object()) bicim_hatasi(yol, BICIM_NESNE_OLMALI);
        // Checked file by file, before any merge, so that the message can name the file holding
        // the value.
        sayisal_degerleri_denetle(yol, j);
        return j;
    } catch (const JsonOkumaHatasi& h) {
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: kural dosyası okunamadı (geçerli JSON değil): %1\n  Ayrıntı: %2\n"
                           "  Çözüm: dosyayı düzeltin ya da bozulmadan önceki kopyasını geri yükleyin.")
                .arg(yol, h.ayrinti()));
    }
}

// Numbers and booleans count as filled, even 0 and false, and so does a text of spaces.
bool bos_mu(const Json& j) {
    if (j.is_null()) return true;
    if (j.is_array() || j.is_object()) return j.empty();
    if (j.is_string()) return j.get<std::string>().empty();
    return false;
}


} // namespace

// The dotted paths that sayisal_degerleri_denetle checks in each rule file. A numeric setting not
// listed here goes unchecked, and a "*" step fits only a list.
const QStringList& SAYISAL_KURAL_ANAHTARLARI() {
    static const QStringList l = {
        QStringLiteral("ayarlar.fis_detay_siniri"),
        QStringLiteral("kurallar.*.sira"),
        QStringLiteral("ogrenme.benzerlik_esigi"),
        QStringLiteral("ogrenme.benzer_en_az_kelime"),
        QStringLiteral("cari_esleme.min_kelime_uzunlugu"),
        QStringLiteral("cari_esleme.en_az_eslesen_kelime"),
        QStringLiteral("cari_esleme.tek_kelime_min_uzunluk"),
        QStringLiteral("cari_esleme.kirpik_kelime.en_az_harf"),
        QStringLiteral("denetim.aykirilik.donem_kati"),
        QStringLiteral("denetim.aykirilik.medyan_kati"),
        QStringLiteral("denetim.aykirilik.tek_hareket_orani"),
        QStringLiteral("denetim.aykirilik.gecici_orani"),
        QStringLiteral("denetim.aykirilik.en_az_kayit"),
        QStringLiteral("denetim.aykirilik.kucuk_tutar"),
    };
    return l;
}

// Matched as the start of the code, not as a whole account: "7" covers 770.01 and "18" covers
// 180.01.
const QStringList& FATURA_ROL_YASAK_ONEK() {
    static const QStringList l = {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                  QStringLiteral("18"), QStringLiteral("28")};
    return l;
}

// Gives an empty text when the file is missing or broken, or when unvan is not a text;
// _firma_katmani then adds no title.
QString firma_unvani_oku(const QString& dizin) {
    try {
        const Json j = json_oku(QDir(dizin).filePath(ALT_KURAL + u'/' + FIRMA_BILGILERI_ADI));
        const Json& u = json_al(j, "unvan");
        return u.is_string() ? json_metin(u).trimmed() : QString();
    } catch (const std::exception&) {
        return {};
    }
}

// Maps a role code to its account: kod, ad and, where there are some, ek_anahtarlar. A missing or
// broken file gives an empty map, which rol_kurallari takes as no shared roles.
Json rol_hesaplari_oku(const QString& dizin) {
    Json sonuc = Json::object();
    Json j;
    try {
        j = json_oku(QDir(dizin).filePath(ALT_KURAL + u'/' + ROL_HESAPLARI_ADI));
    } catch (const std::exception&) {
        return sonuc;
    }
    const Json& roller = json_al(j, "roller");
    if (!roller.is_object()) return sonuc;
    for (auto it = roller.begin(); it != roller.end(); ++it) {
        const Json& v = it.value();
        if (!v.is_object()) continue;
        const QString kod = json_metin(json_al(v, "kod")).trimmed();
        // A role without an account is left out, so a hit in this map has a target code.
        if (kod.isEmpty()) continue;
        Json e;
        e["kod"] = ss(kod);
        e["ad"] = ss(json_metin(json_al(v, "ad")).trimmed());
        const Json& ek = json_al(v, "ek_anahtarlar");
        if (ek.is_array()) {
            Json l = Json::array();
            for (const Json& a : ek) {
                const QString s = json_metin(a).trimmed();
                if (!s.isEmpty()) l.push_back(ss(s));
            }
            if (!l.empty()) e["ek_anahtarlar"] = l;
        }
        sonuc[it.key()] = e;
    }
    return sonuc;
}

// Tells whether a role may post to an account, with the reason when it may not. An empty code
// passes. 770 fails for any role because it has no dot; 770.01 fails only for a role with the
// fatura switch on; 320.01 passes for both.
std::pair<bool, QString> rol_hedefi_uygun(const Json& rol, const QString& kod_ham) {
    const QString kod = kod_ham.trimmed();
    if (!kod.isEmpty() && !kod.contains(u'.'))
        return {false, QStringLiteral("%1 ana hesaptır — fiş ana hesaba yazılmaz, alt hesabını seçin (ör. %1.01)").arg(kod)};
    const Json& fatura = json_al(rol, "fatura");
    if (!kural_anahtari(fatura, false) || kod.isEmpty()) return {true, {}};
    for (const QString& o : FATURA_ROL_YASAK_ONEK()) {
        if (kod.startsWith(o)) {
            QString ad = json_metin(json_al(rol, "ad"));
            if (ad.isEmpty()) ad = json_metin(json_al(rol, "kod"));
            return {false, QStringLiteral("%1 faturayla giderleşir — banka ödemesi doğrudan gider hesabına (%2) "
                                          "yazılmaz, tedarikçinin cari/borç hesabını (320 · 329 · 336) seçin")
                               .arg(ad, kod)};
        }
    }
    return {true, {}};
}

// Turns the shared roles into keyword rules numbered after taban. A role needs an account in the
// company's map, at least one keyword and a permitted target; otherwise it is skipped without a
// message.
Json rol_kurallari(const QString& dizin, const Json& kural, int taban) {
    Json sonuc = Json::array();
    const Json& ortak = json_al(kural, "ortak_roller");
    // Unlike the other switches, only the value false turns the shared roles off.
    if (ortak.is_boolean() && !ortak.get<bool>()) return sonuc;
    const Json harita = rol_hesaplari_oku(dizin);
    if (harita.empty()) return sonuc;
    const Json& roller = json_al(kural, "roller");
    if (!roller.is_array()) return sonuc;
    int sira = taban;
    for (const Json& rol : roller) {
        if (!rol.is_object()) continue;
        const std::string kod = ss(json_metin(json_al(rol, "kod")));
        auto e = harita.find(kod);
        if (e == harita.end()) continue;
        Json anahtarlar = Json::array();
        QSet<QString> var;
        const Json& ra = json_al(rol, "anahtarlar");
        if (ra.is_array()) {
            for (const Json& a : ra) {
                const QString s = json_metin(a);
                // Blank keywords are dropped, but the others are kept untrimmed, so spaces at
                // their edges stay part of the keyword.
                if (s.trimmed().isEmpty()) continue;
                anahtarlar.push_back(ss(s));
                var.insert(s);
            }
        }
        const Json& ek = json_al(*e, "ek_anahtarlar");
        if (ek.is_array()) {
            for (const Json& a : ek) {
                const QString s = json_metin(a);
                // The company's extra keywords join the role's own unless the same text is already
                // there. The comparison is exact, so two spellings that differ in case both stay.
                if (var.contains(s)) continue;
                anahtarlar.push_back(ss(s));
                var.insert(s);
            }
        }
        if (anahtarlar.empty()) continue;
        const QString hedef = json_metin(json_al(*e, "kod"));
        if (!rol_hedefi_uygun(rol, hedef).first) continue;
        QString ad = json_metin(json_al(rol, "ad"));
        if (ad.isEmpty()) ad = qs(kod);
        Json r;
        // Counted only for roles that become rules, so the numbers have no gaps: with taban 500
        // the first two rules get 501 and 502, in the order of the roles list.
        r["sira"] = ++sira;
        r["tip"] = "icerir";
        r["anahtarlar"] = anahtarlar;
        r["hesap"] = ss(hedef);
        r["hesap_adi"] = ss(json_metin(json_al(*e, "ad")));
        r["ad"] = ss(QStringLiteral("Ortak: ") + ad);
        r["rol"] = kod;
        r["ortak"] = true;
        sonuc.push_back(r);
    }
    return sonuc;
}

// Works on its own copy of the rules and returns it. Anything but an object is replaced by an
// empty one, so the keys can be set below.
Json _firma_katmani(const QString& dizin, Json kural) {
    if (!kural.is_object()) kural = Json::object();
    // A title in the rule files wins; the company's file only fills an empty one, as a list of one
    // item.
    if (bos_mu(json_al(kural, "firma_unvani"))) {
        const QString unvan = firma_unvani_oku(dizin);
        if (!unvan.isEmpty()) kural["firma_unvani"] = Json::array({ss(unvan)});
    }
    Json roller = rol_kurallari(dizin, kural, ROL_SIRA_TABANI);
    if (!roller.empty()) {
        Json mevcut = json_al(kural, "kurallar").is_array() ? kural["kurallar"] : Json::array();
        double en_buyuk = 0;
        for (const Json& r : mevcut) en_buyuk = std::max(en_buyuk, sayi(json_al(r, "sira")));
        // Shared rules have to come after the file's own. When an own sira reaches the base, they
        // are built again from the highest one: 2000.5 is cut to 2000 and the first shared rule
        // gets 2001. The cap keeps the conversion to int in range.
        if (en_buyuk >= ROL_SIRA_TABANI) roller = rol_kurallari(dizin, kural, int(std::min(en_buyuk, 1e9)));
        for (const Json& r : roller) mevcut.push_back(r);
        kural["kurallar"] = mevcut;
    }
    return kural;
}

// The general file may be absent and then counts as an empty object, but the account's file is
// required. A path given by the caller is used alone, with no search elsewhere when it does not
// exist.
Json kurallari_yukle(const QString& dizin, const QString& kural_yolu) {
    Json genel = Json::object();
    if (QFileInfo::exists(GENEL_KURAL())) genel = kural_dosyasi_oku(GENEL_KURAL());
    QString yol = kural_yolu;
    if (!yol.isEmpty()) {
        if (!QFileInfo::exists(yol))
            throw altyapi::MotorDurdu(QStringLiteral("HATA: banka kural dosyası bulunamadı: ") + yol);
    } else {
        for (const QString& aday : {QDir(dizin).filePath(OZEL_KURAL_ADI),
                                    QDir(dizin).filePath(ALT_KURAL + u'/' + OZEL_KURAL_ADI)}) {
            if (QFileInfo::exists(aday)) { yol = aday; break; }
        }
        if (yol.isEmpty())
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: firma kural dosyası bulunamadı (banka_aktarim_kurallari.json — firma kökünde ya "
                               "da %1 altında): %2")
                    .arg(QDir::toNativeSeparators(QStringLiteral("Firma_Ozel_Kurallar/")),
                         QDir::toNativeSeparators(dizin)));
    }
    // The merge comes before the company layer, so a title, a role list or an ortak_roller switch
    // is seen whichever of the two files holds it.
    return _firma_katmani(dizin, derin_birlestir(genel, kural_dosyasi_oku(yol)));
}

// Lists the main rule file first, if there is one, then the suffixed ones. The order matters to
// banka_hesaplari, which marks the account of the first path as ana.
QStringList kural_yollari(const QString& dizin) {
    QStringList yollar;
    QSet<QString> adlar;
    const QString ozel = QDir(dizin).filePath(ALT_KURAL);
    for (const QString& d : {ozel, dizin}) {
        const QString a = QDir(d).filePath(OZEL_KURAL_ADI);
        if (QFileInfo(a).isFile()) { yollar << a; adlar.insert(OZEL_KURAL_ADI); break; }
    }
    for (const QString& d : {ozel, dizin}) {
        QDir k(d);
        if (!k.exists()) continue;
        QStringList adaylar = k.entryList(QDir::Files, QDir::Name);
        // Sorts by plain QString comparison, so the order does not rest on how entryList compares
        // names.
        std::sort(adaylar.begin(), adaylar.end());
        for (const QString& ad : adaylar) {
            // The underscore at the end of the prefix keeps the main file out of this loop. Case
            // is ignored for the extension only.
            if (!ad.startsWith(QStringLiteral("banka_aktarim_kurallari_")) ||
                !ad.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
                continue;
            // A name already taken from the rule subfolder hides the file of the same name in the
            // company folder.
            if (adlar.contains(ad)) continue;
            adlar.insert(ad);
            yollar << k.filePath(ad);
        }
    }
    return yollar;
}

// Takes the part before the first " - ". The spaces are needed, so a hyphen inside the name does
// not cut it; an empty part falls back to ad, then to kod.
QString kisa_banka_adi(const BankaHesabi& h) {
    QString ad = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (ad.isEmpty()) ad = h.ad.trimmed();
    return ad.isEmpty() ? h.kod : ad;
}

QList<BankaHesabi> banka_hesaplari(const QString& dizin) {
    QList<BankaHesabi> sonuc;
    const QStringList yollar = kural_yollari(dizin);
    for (int i = 0; i < yollar.size(); ++i) {
        Json j;
        try {
            j = json_oku(yollar[i]);
        } catch (const std::exception&) {
            // One unreadable file drops only its own account and the rest are still listed. These
            // files are read on their own, without the general rules.
            continue;
        }
        if (!j.is_object()) continue;
        const Json& bh = json_al(j, "banka_hesabi");
        BankaHesabi h;
        h.kod = json_metin(json_al(bh, "kod"));
        if (h.kod.isEmpty()) continue;
        h.ad = json_metin(json_al(bh, "ad"));
        h.banka = json_metin(json_al(j, "banka"));
        h.iban = iban_ayikla(h.banka);
        h.kural_yolu = yollar[i];
        // Follows the place in the path list, not in the result.
        h.ana = i == 0;
        h.fis_eki = json_metin(json_al(json_al(j, "ayarlar"), "fis_eki"));
        if (const QString p = json_metin(json_al(json_al(j, "ayarlar"), "para_birimi")).trimmed().toUpper(); !p.isEmpty())
            h.para_birimi = p;
        sonuc.append(h);
    }
    return sonuc;
}

// Finds the IBAN in a text such as "Banka - TR.. .... ....". An en dash counts as a hyphen, and
// spaces are removed from each part, so an IBAN written in groups comes back joined and in
// capitals. Without a match the result is empty.
QString iban_ayikla(const QString& metin) {
    QString m = metin;
    m.replace(QChar(0x2013), u'-');
    for (const QString& parca : m.split(u'-')) {
        QString p;
        for (QChar c : parca)
            if (!c.isSpace()) p += c;
        p = p.toUpper();
        if (!p.startsWith(QStringLiteral("TR"))) continue;
        int rakam = 0;
        for (QChar c : p)
            if (c >= u'0' && c <= u'9') ++rakam;
        // The digit count keeps out a word that merely begins with TR.
        if (rakam >= 20) return p;
    }
    return {};
}

// Uses the configured code when it is a leaf of the plan. Otherwise the only leaf under 300 takes
// its place, with a note if a code had been given. No leaf or several stop the run, since choosing
// one would be a guess.
EkHesap ek_hesap_coz(const QStringList& plan_kodlari, const QString& kod_ham) {
    const QString kod = kod_ham.trimmed();
    // A set, so that a code listed twice in the plan does not count as two candidates.
    const QSet<QString> plan(plan_kodlari.begin(), plan_kodlari.end());
    HesapPlani tablo;
    for (const QString& k : plan_kodlari) tablo.ekle(k, {});
    auto yaprak = [&](const QString& k) { return yaprak_mi(tablo, k); };
    if (!kod.isEmpty() && yaprak(kod)) return {kod, {}};
    QStringList adaylar;
    for (const QString& p : plan) {
        if (p.startsWith(QStringLiteral("300.")) && yaprak(p)) adaylar << p;
    }
    // The set has no fixed order; sorting keeps the candidates named in the message the same from
    // run to run.
    std::sort(adaylar.begin(), adaylar.end());
    if (adaylar.size() == 1) {
        QString not_metni;
        if (!kod.isEmpty())
            not_metni = QStringLiteral("Ek hesap (KMH) kredi hesabı %1 planda alt hesap değil — hesap planınızdaki tek "
                                       "banka kredisi hesabı %2 kullanıldı.")
                            .arg(kod, adaylar.first());
        return {adaylar.first(), not_metni};
    }
    QString ayrinti;
    if (!kod.isEmpty()) ayrinti = QStringLiteral("%1 planda alt hesap değil; ").arg(kod);
    if (adaylar.isEmpty())
        ayrinti += QStringLiteral("planda 300 altında alt hesap yok");
    else
        ayrinti += QStringLiteral("adaylar: ") + adaylar.mid(0, 5).join(QStringLiteral(", "));
    throw altyapi::MotorDurdu(QStringLiteral("HATA: ek hesap (KMH) kredi hesabı belirlenemedi — ") + ayrinti +
                              QStringLiteral(". Kural dosyasında ayarlar.ek_hesap_kodu alanına planınızdaki 300 alt "
                                             "hesabını yazın."));
}

// Collects all missing keys before stopping, so one message names them together. Only presence at
// the top level is tested: a key holding null passes, and rules that are not an object miss every
// key.
void gerekli_anahtarlar(const Json& kural, const QStringList& anahtarlar) {
    QStringList eksik;
    for (const QString& a : anahtarlar) {
        if (!kural.is_object() || !kural.contains(ss(a))) eksik << a;
    }
    if (!eksik.isEmpty())
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: kural setinde zorunlu anahtar eksik: %1 — genel kural dosyasında (%2) ya da "
                           "hesabın kural dosyasında tanımlayın.")
                .arg(eksik.join(QStringLiteral(", ")), GENEL_KURAL()));
}

} // namespace banka_aktarim
