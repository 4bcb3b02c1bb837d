/*
 * Asks the language model for ledger accounts for bank movement groups that no rule recognised,
 * and for a second look at entries already matched. A suggestion request gathers the postable
 * accounts of the plan, writes them with the groups into a prompt and a matching JSON schema, and
 * sends both through yapili_istek. Descriptions and keys leave in masked form, so the answer is
 * first mapped back to the original keys and then passes _suz, which repeats the account checks in
 * code. The batch request merges several bank accounts into one prompt and splits the answer again
 * by bank account code. The review request shares the masking and the JSON helpers but has its own
 * prompt, schema and filter, and it returns findings without changing a match.
 */
#include "Cekirdek/hizmet/yz_oneri.h"

#include "Banka_Aktarim/ogren.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sema.h"
#include "Fis_Ortak/hesap_plani.h"

#include <algorithm>
#include <cmath>

namespace cekirdek::yz_oneri {

namespace yz = cekirdek::yapay_zeka;
using altyapi::qs;
using altyapi::ss;

namespace {

using namespace cekirdek::yz_sema;

// Messages handed to yapili_istek in threes: the refusal first, then the cut-off answer, then the
// unreadable one. Requests without a separate text for a cut answer pass the unreadable message
// twice.
const QString RED = QStringLiteral("Model bu isteği yanıtlamayı reddetti — deterministik sonuçla devam edildi.");
const QString BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — öneri alınamadı.");
const QString TOPLU_KESIK = QStringLiteral(
    "Yapay zekânın cevabı yarıda kesildi (çok fazla grup) — hareketler geçici hesapta bırakıldı.");
const QString INCELEME_RED = QStringLiteral("Model incelemeyi reddetti — deterministik denetim geçerli.");
const QString INCELEME_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — inceleme alınamadı.");

// Closes both suggestion prompts. The review prompt leaves it out, because its answer has no
// gerekce field.
const QString GEREKCE_CUMLESI = QStringLiteral(
    "Her önerinin gerekçesini muhasebecinin diliyle, teknik terim kullanmadan tek cümleyle yaz "
    "(ör. \"Bu açıklama daha önce 3 kez 770.01 hesabına işlenmiş.\" ya da "
    "\"Karşı tarafın adı 320.01.005 hesabının adıyla aynı.\").");

// Text of a JSON value: a string as it is, a whole number written out, anything else empty.
QString metin(const Json& j) {
    if (j.is_string()) return qs(j.get<std::string>());
    if (j.is_number_integer() || j.is_number_unsigned()) return qs(j.dump());
    // A model may return an account code as a bare number. 770.0 becomes "770", while 770.01 goes
    // through dump and stays "770.01". The 1e15 limit keeps the cast to qint64 exact and in range;
    // larger values and non-finite ones take the dump path too.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return qs(j.dump());
    }
    return {};
}

// A non-object, a missing field and a field of another type all give an empty string, so the
// filters need a single emptiness or membership test and no type checks of their own.
QString alan(const Json& nesne, const char* ad) {
    if (!nesne.is_object()) return {};
    const auto it = nesne.find(ad);
    return it == nesne.end() ? QString() : metin(*it);
}

// Collapses the rule violations to their codes, so that a candidate can be tested by set lookup
// instead of running the rule check once per account.
QSet<QString> yasaklar(const QStringList& kodlar, const Json& kural) {
    QSet<QString> s;
    for (const auto& i : fis_ortak::tdhp_ihlalleri(kodlar, kural)) s.insert(i.kod);
    return s;
}

// Common head of the single and the batch prompt: the company, the candidate accounts and, if
// there are any, past decisions.
QStringList satirlar_bas(const QString& firma, const QList<QPair<QString, QString>>& adaylar,
                         const QList<GecmisSatiri>& gecmis) {
    QStringList s;
    s << QStringLiteral("FİRMA: %1").arg(firma) << QString();
    s << QStringLiteral("HESAP PLANI — önerilebilir yaprak hesaplar (kod → ad):");
    for (const auto& a : adaylar) s << a.first + QStringLiteral(" → ") + a.second;
    if (!gecmis.isEmpty()) {
        s << QString() << QStringLiteral("FİRMANIN GEÇMİŞ KARARLARI (açıklama → hesap, kaç kez):");
        // Rows are taken from the front up to _BAGLAM_SATIR, so the order of the list decides
        // which decisions the model sees. The batch request sorts by count for this reason; the
        // single request keeps its caller's order.
        for (int i = 0; i < std::min<int>(int(gecmis.size()), _BAGLAM_SATIR); ++i) {
            const GecmisSatiri& g = gecmis[i];
            // A count of zero or less is shown as 1, the same reading that the sort in
            // hesap_oner_toplu uses.
            const int adet = g.adet > 0 ? g.adet : 1;
            const QString satir = gunluk::maskele(g.cekirdek) + QStringLiteral(" → ") + g.kod + QLatin1Char(' ') +
                                  g.ad + QStringLiteral(" (") + QString::number(adet) + QStringLiteral(" kez)");
            s << satir.left(_BAGLAM_KAR);
        }
    }
    return s;
}

} // namespace

// ---- The account gate -----------------------------------------------------------------------

bool baslik_mi(const fis_ortak::HesapPlani& plan, const QString& kod) { return fis_ortak::baslik_mi(plan, kod); }

// Last word on whether a code may be suggested, independent of what the schema allowed. Blank
// codes and the "not found" answer are refused before the plan is consulted; the bank account, the
// vars_kod account and the excluded codes are handed on to the learning module's check.
bool hesap_dogrula(const OgrenmeBaglami& C, const QString& kod_) {
    const QString kod = kod_.trimmed();
    if (kod.isEmpty() || kod == yz::BULAMADIM) return false;
    const QSet<QString> disi(C.disi.cbegin(), C.disi.cend());
    return banka_aktarim::ogren::hesap_dogrula(kod, C.plan, C.banka_kod, C.vars_kod, disi).gecerli;
}

// Collects the accounts that may be offered. A code needs a dot, must not be a heading, must not
// break the chart rules and must not be the bank or vars_kod account itself. So "320" is dropped
// for having no dot, and "320.01" is dropped if the plan treats it as a heading over "320.01.005".
QList<QPair<QString, QString>> _yaprak_adaylar(const OgrenmeBaglami& C) {
    const QSet<QString> b = fis_ortak::baslik_kodlari(C.plan);
    const QSet<QString> y = yasaklar(C.plan.kodlar(), C.kural);
    QStringList kodlar;
    for (const QString& k : C.plan.kodlar()) {
        if (!k.contains(QLatin1Char('.')) || b.contains(k) || y.contains(k)) continue;
        if (k == C.banka_kod || k == C.vars_kod) continue;
        kodlar << k;
    }
    // Each code is listed once and in text order, so the prompt does not depend on the order of
    // the plan. The batch request gets the same order from its QMap.
    kodlar.removeDuplicates();
    std::sort(kodlar.begin(), kodlar.end());
    QList<QPair<QString, QString>> s;
    for (const QString& k : kodlar) s.append({k, C.plan.ad(k)});
    return s;
}

// ---- Prompt builders ----------------------------------------------------------------------------

QString karsi_taraf(const QString& ornek) {
    // The name is taken to be the part before the first asterisk: "ABC LTD*HAVALE*12" gives "ABC
    // LTD". Without an asterisk, or with nothing before it, the result is empty and the prompt row
    // leaves the field out.
    if (!ornek.contains(QLatin1Char('*'))) return {};
    const QString ilk = ornek.section(QLatin1Char('*'), 0, 0).trimmed();
    // Masking runs before the cut, because a number shortened by the cut could slip past the mask.
    // The second trim removes a space left at the cut.
    return gunluk::maskele(ilk).left(_UNVAN_KAR).trimmed();
}

// Describes one group in one row. The amount is not sent, just its direction: a negative total is
// money going out, and zero counts as incoming. The masked key shown here is what the model copies
// back, so anahtar_geri_cevir must mask in the same way.
QString _grup_satiri(int no, const OneriGrubu& g) {
    QString s = QString::number(no) + QStringLiteral(". anahtar: \"") + gunluk::maskele(g.anahtar) +
                QStringLiteral("\" | ") + QString::number(g.adet) + QStringLiteral(" hareket (") +
                (g.toplam < 0 ? QStringLiteral("çıkış") : QStringLiteral("giriş")) + QStringLiteral(") | örnek: \"") +
                gunluk::maskele(g.ornek).left(_ORNEK_KAR) + QLatin1Char('"');
    // A title that is present wins even when it is blank, and the field is then omitted. The name
    // is derived from the sample text just when no title was given at all.
    const QString karsi = g.unvan ? gunluk::maskele(g.unvan->trimmed()).left(_UNVAN_KAR).trimmed() : karsi_taraf(g.ornek);
    if (!karsi.isEmpty()) s += QStringLiteral(" | karşı taraf: \"") + karsi + QLatin1Char('"');
    return s;
}

QString _istem_metni(const QString& firma, const QList<OneriGrubu>& gruplar,
                     const QList<QPair<QString, QString>>& adaylar, const QList<GecmisSatiri>& gecmis) {
    QStringList s = satirlar_bas(firma, adaylar, gecmis);
    s << QString() << QStringLiteral("TANINMAYAN HAREKET GRUPLARI:");
    for (int i = 0; i < gruplar.size(); ++i) s << _grup_satiri(i + 1, gruplar[i]);
    s << QString() << QStringLiteral("Bu gruplardan uygun hesap önerebildiklerini JSON olarak döndür.")
      << GEREKCE_CUMLESI;
    return s.join(QLatin1Char('\n'));
}

QString _istem_toplu(const QString& firma, const QList<Paket>& paketler,
                     const QList<QPair<QString, QString>>& adaylar, const QList<GecmisSatiri>& gecmis) {
    QStringList s = satirlar_bas(firma, adaylar, gecmis);
    s << QString() << QStringLiteral("TANINMAYAN HAREKET GRUPLARI (banka hesabına göre):");
    // Numbering runs on across the packages: with 3 groups in the first and 2 in the second, the
    // second starts at 4.
    int no = 0;
    for (const Paket& p : paketler) {
        // The label shows the code followed by the bank name, but the answer must carry the code
        // alone, since toplu_cevap_ayir compares with p.hesap exactly. The closing instruction and
        // the schema both ask for the code.
        const QString etiket = p.banka_adi.isEmpty() ? p.hesap : p.hesap + QLatin1Char(' ') + p.banka_adi;
        for (const OneriGrubu& g : p.gruplar)
            s << QStringLiteral("[banka hesabı: %1] ").arg(etiket) + _grup_satiri(++no, g);
    }
    s << QString()
      << QStringLiteral("Bu gruplardan uygun hesap önerebildiklerini JSON olarak döndür; her öneride "
                        "banka_hesabi alanı grubun banka hesabı KODUDUR.")
      << GEREKCE_CUMLESI;
    return s.join(QLatin1Char('\n'));
}

// Writes one numbered row per match and then, if a summary is given, its precomputed figures.
// Unlike the suggestion prompts, this one shows the group totals, because judging whether an
// amount fits its account is part of the review.
QString _inceleme_istemi(const QString& firma, const QString& donem, const QList<IncelemeGrubu>& gruplar,
                         const std::optional<IncelemeOzeti>& ozet) {
    QStringList s;
    s << QStringLiteral("FİRMA: %1 | DÖNEM: %2").arg(firma, donem.isEmpty() ? QStringLiteral("-") : donem) << QString();
    s << QStringLiteral("EŞLEŞMELER (açıklama örneği | hareket | toplam | yön | hesap | karar):");
    for (int i = 0; i < gruplar.size(); ++i) {
        const IncelemeGrubu& g = gruplar[i];
        // IBANs and long numbers of a description are masked here as in the suggestion prompt.
        s << QString::number(i + 1) + QStringLiteral(". \"") + gunluk::maskele(g.aciklama) + QStringLiteral("\" | ") +
                 QString::number(g.adet) + QStringLiteral(" hareket | ") + altyapi::para_tl(g.toplam) + QStringLiteral(" | ") +
                 (g.toplam < 0 ? QStringLiteral("çıkış") : QStringLiteral("giriş")) + QStringLiteral(" | ") + g.hesap +
                 QLatin1Char(' ') + g.hesap_adi + QStringLiteral(" | ") +
                 (g.karar.isEmpty() ? QStringLiteral("?") : g.karar);
    }
    // Each summary list is printed just when it has entries and is capped at 40 accounts, 10
    // temporary postings and 12 scan findings, which bounds the prompt. Rows past a cap are
    // dropped without a note, so the order of the lists matters.
    if (ozet) {
        s << QString()
          << QStringLiteral("ÖZET SAYILAR (deterministik hesaplandı — kesin kabul et, yeniden hesaplama):");
        if (!ozet->hesap_ozeti.isEmpty()) {
            s << QStringLiteral("Hesap dönem toplamları (kod | ad | borç | alacak):");
            for (const HesapOzeti& h : ozet->hesap_ozeti.mid(0, 40))
                s << QStringLiteral("  ") + QStringList{h.kod, h.ad, altyapi::para(h.borc), altyapi::para(h.alacak)}.join(QStringLiteral(" | "));
        }
        if (!ozet->gecici.isEmpty()) {
            s << QStringLiteral("Geçici hesaba düşenler (tarih | tutar | açıklama):");
            for (const QString& g : ozet->gecici.mid(0, 10)) s << QStringLiteral("  ") + g;
        }
        if (!ozet->gozden_gecirme.isEmpty()) {
            s << QStringLiteral("Abukluk taraması bulguları (deterministik):");
            for (const QString& g : ozet->gozden_gecirme.mid(0, 12)) s << QStringLiteral("  - ") + g;
        }
    }
    s << QString() << QStringLiteral("Şüpheli eşleşmeleri ve kısa değerlendirmeni JSON olarak döndür.");
    return s.join(QLatin1Char('\n'));
}

// The numbered rules guide the model but are not relied on: _suz checks the code again. Rule 5
// gives the model a way to decline, either by leaving the group out or with a word that the
// account gate refuses.
QString _SISTEM() {
    return QStringLiteral(
        "Sen Tekdüzen Hesap Planı'nı (TDHP) iyi bilen bir muhasebe asistanısın. Hiçbir kurala uymayan banka "
        "ekstresi hareket gruplarına firmanın hesap planından uygun bir YAPRAK hesap önerirsin; her öneriyi bir "
        "muhasebeci tek tek inceler, öneri kendiliğinden hiçbir kayıt oluşturmaz.\n"
        "1. Yalnızca verilen listedeki kodları kullan.\n"
        "2. Yönü \"çıkış\" olan grup firmadan çıkan paradır (gider, ödeme, iade); \"giriş\" firmaya gelen paradır "
        "(tahsilat, gelir).\n"
        "3. Açıklamada bir kişi ya da firma adı geçiyorsa o cari hesabı yalnızca hesap adı aynı kişiyi ya da firmayı "
        "açıkça gösteriyorsa öner; ortak bir soyadı ya da benzer tek bir kelime yetmez.\n"
        "4. Banka masrafı, komisyon, ücret ve faiz gideri listedeki uygun 7xx yaprak hesabına gider (660, 630 gibi "
        "hesaplar listede yoktur).\n"
        "5. Emin olmadığın grubu cevaba koyma ya da \"BULAMADIM\" yaz: yanlış öneri hiç önermemekten kötüdür; "
        "bulunamayan grupları muhasebeci geçici hesapta görür, uydurulmuş bir hesap ise fişe girer.\n"
        "6. \"FİRMANIN GEÇMİŞ KARARLARI\" listesi bu firmanın önceki kararlarıdır ve benzer açıklamalar için güçlü "
        "bir kanıttır.\n"
        "7. gerekce, muhasebecinin diliyle, teknik terim içermeyen tek Türkçe cümledir.");
}

// Adds rule 8 to the seven of the single request, so a rule added to _SISTEM has to move this
// number as well.
QString _SISTEM_TOPLU() {
    return _SISTEM() + QStringLiteral(
                           "\n8. Gruplar firmanın birden çok banka hesabından gelir; her grup satırı \"[banka hesabı: "
                           "<kod>]\" ile başlar. Her önerinin banka_hesabi alanına o grubun banka hesabı kodunu aynen "
                           "yaz; başka bir hesabın grubu için öneri yazma.");
}

// Rule 3, copying the description and account unchanged, is what lets _inceleme_suz tie a finding
// back to its group. A reworded account code makes the finding disappear.
QString _INCELEME_SISTEM() {
    return QStringLiteral(
        "Sen TDHP'yi iyi bilen bir muhasebe DENETÇİSİsin. Bir banka ekstresinden üretilmiş fişin eşleşmelerini "
        "alırsın: her grubun açıklaması, hareket sayısı, toplamı, yönü, yazılan hesap ve karar veren kural.\n"
        "1. Görevin gözden kaçmış yanlış hesap seçimlerini yakalamak: açıklamadaki kişi ya da firma hesap adındakinden "
        "açıkça farklıysa; açıklamanın niteliği hesabın niteliğiyle açıkça çelişiyorsa (kırtasiye giderine kira "
        "ödemesi, gider hesabına faiz geliri); yön hesap türüyle çelişiyorsa (gider hesabına para girişi).\n"
        "2. Yalnızca güçlü şüpheleri yaz; her satır şüpheli değildir; emin değilsen hiçbir şey yazma: yanlış alarm "
        "muhasebecinin güvenini harcar.\n"
        "3. \"aciklama\" ve \"hesap\" alanlarını verilen satırdan aynen kopyala.\n"
        "4. \"neden\", muhasebecinin diliyle neyin uymadığını söyleyen tek Türkçe cümledir.\n"
        "5. \"degerlendirme\" bir iki cümlelik genel yargıdır (ör. \"Eşleşmeler tutarlı görünüyor.\" ya da \"İki "
        "eşleşme yeniden gözden geçirilmeli.\").\n"
        "6. Deterministik özet sayılar verilebilir (dönemin hesap toplamları, geçici hesaba düşen hareketler, "
        "abukluk bulguları); bunlar kesindir, yeniden hesaplanmaz ve genişletilmez. Mantıklarını değerlendir ve bir "
        "hesabın toplamı faaliyetle çelişiyorsa ya da bir kalem olağandışıysa bunu \"degerlendirme\" içinde bir iki "
        "cümleyle söyle; \"supheliler\" yalnızca verilen eşleşmelerin satırlarını içerebilir.\n"
        "7. Karar, bulguları inceleyen muhasebecinindir.");
}

// ---- Schemas -------------------------------------------------------------------------------------

Json _sema(const QStringList& kodlar, const QStringList& banka_hesaplari) {
    // The bank account field exists just in the batch form, when bank codes are passed. The single
    // request needs none, as its groups are told apart by key alone.
    Json oz = Json::object();
    if (!banka_hesaplari.isEmpty()) oz["banka_hesabi"] = enum_t(banka_hesaplari);
    oz["anahtar"] = metin_t();
    // Up to _ENUM_SINIRI codes the schema itself restricts the choice, with the "not found" answer
    // added on top of that count. Above the limit the field becomes free text, and _suz alone
    // keeps unknown codes out.
    if (kodlar.size() <= _ENUM_SINIRI)
        oz["hesap"] = enum_t(kodlar + QStringList{yz::BULAMADIM});
    else
        oz["hesap"] = metin_t();
    oz["gerekce"] = metin_t();
    // Two levels are offered, with none for low confidence: a doubtful group should be left out of
    // the answer instead.
    oz["guven"] = enum_t({QStringLiteral("yuksek"), QStringLiteral("orta")});
    Json kok = Json::object();
    kok["oneriler"] = Json{{"type", "array"}, {"items", nesne(oz)}};
    return nesne(kok);
}

Json _INCELEME_SEMA() {
    Json oz = Json::object();
    // The description and account are free text here, so the match with the reviewed rows is made
    // afterwards in _inceleme_suz.
    oz["aciklama"] = metin_t();
    oz["hesap"] = metin_t();
    oz["neden"] = metin_t();
    Json kok = Json::object();
    kok["degerlendirme"] = metin_t();
    kok["supheliler"] = Json{{"type", "array"}, {"items", nesne(oz)}};
    return nesne(kok);
}

int _toplu_token(int grup_sayisi) {
    // The token limit grows with the number of groups but never falls below the single request's
    // limit. std::clamp requires _JSON_MAX to be no greater than _TOPLU_MAX, so keep that order
    // when changing either.
    return std::clamp(grup_sayisi * _GRUP_JETON, _JSON_MAX, _TOPLU_MAX);
}

// ---- Filters --------------------------------------------------------------------------------------

Oneriler _suz(const Json& ham, const OgrenmeBaglami& C, const QSet<QString>& anahtarlar) {
    // Turns raw answer entries into suggestions by group key. A bad entry is skipped without
    // failing the rest, so an empty result is a normal outcome. The keys must already be the
    // original ones, not their masked form.
    Oneriler sonuc;
    const Json l = liste(ham, "oneriler");
    for (const Json& o : l) {
        if (!o.is_object()) continue;
        const QString anahtar = alan(o, "anahtar").trimmed();
        const QString kod = alan(o, "hesap").trimmed();
        // The first valid entry for a key wins. An entry refused by a later check is not stored,
        // so a second entry for the same key can still succeed.
        if (!anahtarlar.contains(anahtar) || sonuc.contains(anahtar)) continue;
        if (fis_ortak::baslik_mi(C.plan, kod)) continue;
        if (!hesap_dogrula(C, kod)) continue;
        if (!fis_ortak::tdhp_ihlalleri({kod}, C.kural).isEmpty()) continue;
        Oneri p;
        p.hesap = kod;
        p.hesap_adi = C.plan.contains(kod) ? C.plan.ad(kod) : QString();
        p.gerekce = alan(o, "gerekce").trimmed().left(_GEREKCE_KAR);
        // Any value other than "yuksek", including a missing one, is lowered to "orta", so an
        // unclear answer never counts as high confidence.
        p.guven = alan(o, "guven").trimmed() == QLatin1String("yuksek") ? QStringLiteral("yuksek")
                                                                       : QStringLiteral("orta");
        sonuc.insert(anahtar, p);
    }
    return sonuc;
}

// Restores the original group keys in an answer that was given in masked keys. The result is a
// plain array of entries, not an object with an oneriler field.
Json anahtar_geri_cevir(const Json& ham, const QList<OneriGrubu>& gruplar) {
    QHash<QString, QSet<QString>> geri;
    // Different keys can become identical once masked, so each masked form keeps the set of all
    // its originals.
    for (const OneriGrubu& g : gruplar) geri[gunluk::maskele(g.anahtar)].insert(g.anahtar);
    Json sonuc = Json::array();
    for (const Json& o : liste(ham, "oneriler")) {
        if (!o.is_object()) {
            // Entries that are not objects pass through unchanged; _suz skips them.
            sonuc.push_back(o);
            continue;
        }
        Json k = o;
        const auto it = geri.constFind(alan(o, "anahtar").trimmed());
        // The key is replaced just when the masked form has a single original. If keys A and B
        // both mask to M, an answer for M could mean either, so it stays M and _suz drops it
        // unless M is itself a known key.
        if (it != geri.constEnd() && it->size() == 1) k["anahtar"] = ss(*it->begin());
        sonuc.push_back(k);
    }
    return sonuc;
}

// Splits the batch answer by bank account. Every package passed in gets an entry, even an empty
// one.
QMap<QString, Oneriler> toplu_cevap_ayir(const Json& ham, const QList<Paket>& paketler) {
    QMap<QString, Oneriler> sonuc;
    const Json l = liste(ham, "oneriler");
    for (const Paket& p : paketler) {
        Json kendi = Json::array();
        for (const Json& o : l)
            if (o.is_object() && alan(o, "banka_hesabi").trimmed() == p.hesap) kendi.push_back(o);
        QSet<QString> anahtarlar;
        for (const OneriGrubu& g : p.gruplar) anahtarlar.insert(g.anahtar);
        // Each package is filtered with its own plan, rules and bank account. The merged list may
        // have offered a code that exists just in another package's plan, and this is where it is
        // refused. The result is keyed by bank code, so each package needs a distinct one.
        sonuc.insert(p.hesap, _suz(anahtar_geri_cevir(kendi, p.gruplar), p.C, anahtarlar));
    }
    return sonuc;
}

QList<Bulgu> _inceleme_suz(const Json& ham, const QList<IncelemeGrubu>& gruplar) {
    QList<Bulgu> sonuc;
    const Json l = liste(ham, "supheliler");
    QSet<QString> hesaplar;
    for (const IncelemeGrubu& g : gruplar) hesaplar.insert(g.hesap);
    // Looks at the first 20 entries of the answer. Refused entries use up places too, so fewer
    // than 20 findings may remain.
    for (size_t i = 0; i < l.size() && i < 20; ++i) {
        const Json& o = l[i];
        if (!o.is_object()) continue;
        Bulgu b;
        b.aciklama = alan(o, "aciklama").trimmed().left(120);
        b.hesap = alan(o, "hesap").trimmed();
        b.neden = alan(o, "neden").trimmed().left(200);
        // A finding needs a description, a reason and an account that occurs among the reviewed
        // groups; otherwise there is nothing to show or to point at.
        if (b.aciklama.isEmpty() || b.neden.isEmpty() || !hesaplar.contains(b.hesap)) continue;
        // The first 40 characters are enough to recognise a row, which tolerates an answer that
        // shortened the end of a long description.
        const QString bas = b.aciklama.left(40);
        for (const IncelemeGrubu& g : gruplar) {
            if (g.hesap != b.hesap) continue;
            // The prompt showed the masked description; the model copies that form.
            bool uyar = false;
            // Compares in both directions. If the model copied just 25 characters, the group's
            // text starts with them; if it added words after a short description, the finding
            // starts with the group's text. The unmasked form is tried as well.
            for (const QString& a : {gunluk::maskele(g.aciklama), g.aciklama})
                if (a.startsWith(bas) || b.aciklama.startsWith(a.left(40))) uyar = true;
            // The first group with the same account and a matching description supplies the key.
            // When none matches, the finding is still kept, without a key taken from a group.
            if (uyar) {
                b.anahtar = g.anahtar;
                break;
            }
        }
        sonuc.append(b);
    }
    return sonuc;
}

// ---- Requests ----------------------------------------------------------------------------------------

Oneriler hesap_oner(const QString& firma, const QList<OneriGrubu>& gruplar, const OgrenmeBaglami& C,
                    const QList<GecmisSatiri>& gecmis) {
    // With no groups or no postable accounts there is nothing to choose from, so no request is
    // sent.
    if (gruplar.isEmpty()) return {};
    const auto adaylar = _yaprak_adaylar(C);
    if (adaylar.isEmpty()) return {};
    QStringList kodlar;
    for (const auto& a : adaylar) kodlar << a.first;
    const QString istem = _istem_metni(firma, gruplar, adaylar, gecmis);
    yz::Istek istek;
    istek.sistem = _SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(istem)});
    istek.sema = _sema(kodlar);
    istek.en_fazla_token = _JSON_MAX;
    // A cut answer counts as unreadable.
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("banka_oneri"), firma, gruplar.size(), istem.size(),
                                        {RED, BICIM, BICIM});
    // The filter works with the original keys, which is why the answer is mapped back before it
    // gets there.
    QSet<QString> anahtarlar;
    for (const OneriGrubu& g : gruplar) anahtarlar.insert(g.anahtar);
    return _suz(anahtar_geri_cevir(liste(cevap, "oneriler"), gruplar), C, anahtarlar);
}

QMap<QString, Oneriler> hesap_oner_toplu(const QString& firma, const QList<Paket>& paketler_) {
    // Packages without groups are left out entirely, so their bank accounts do not appear in the
    // result.
    QList<Paket> paketler;
    for (const Paket& p : paketler_)
        if (!p.gruplar.isEmpty()) paketler.append(p);
    if (paketler.isEmpty()) return {};

    // Merges the accounts of all packages. A code found in several plans is listed once, with the
    // name from the first package that has it.
    QMap<QString, QString> birlesik;  // code order
    for (const Paket& p : paketler)
        for (const auto& a : _yaprak_adaylar(p.C))
            if (!birlesik.contains(a.first)) birlesik.insert(a.first, a.second);
    if (birlesik.isEmpty()) return {};
    QList<QPair<QString, QString>> adaylar;
    for (auto it = birlesik.cbegin(); it != birlesik.cend(); ++it) adaylar.append({it.key(), it.value()});

    QList<GecmisSatiri> gecmis;
    QSet<QPair<QString, QString>> alinan;
    for (const Paket& p : paketler)
        for (const GecmisSatiri& g : p.gecmis) {
            // The same description and account may stand in the history of several packages. The
            // first row is kept with its own count; counts are not added up.
            const QPair<QString, QString> cift{g.cekirdek, g.kod};
            if (alinan.contains(cift)) continue;
            alinan.insert(cift);
            gecmis.append(g);
        }
    // The most frequent decisions come first, because the prompt takes rows from the front. The
    // stable sort keeps package order among equal counts.
    std::stable_sort(gecmis.begin(), gecmis.end(), [](const GecmisSatiri& a, const GecmisSatiri& b) {
        return (a.adet > 0 ? a.adet : 1) > (b.adet > 0 ? b.adet : 1);
    });

    QStringList banka;
    int grup_sayisi = 0;
    for (const Paket& p : paketler) {
        banka << p.hesap;
        grup_sayisi += int(p.gruplar.size());
    }
    const QString istem = _istem_toplu(firma, paketler, adaylar, gecmis);
    yz::Istek istek;
    istek.sistem = _SISTEM_TOPLU();
    istek.icerik = Json::array({yz::metin_blogu(istem)});
    // The codes allowed by the schema and the accounts listed in the prompt come from the same
    // map, so the two cannot disagree.
    istek.sema = _sema(birlesik.keys(), banka);
    istek.en_fazla_token = _toplu_token(grup_sayisi);
    // Many groups make a long answer, so running out of tokens gets its own message here instead
    // of the general one.
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("banka_oneri"), firma, grup_sayisi, istem.size(),
                                        {RED, TOPLU_KESIK, BICIM});
    return toplu_cevap_ayir(cevap, paketler);
}

std::pair<QString, QList<Bulgu>> eslesme_incele(const QString& firma, const QString& donem,
                                                const QList<IncelemeGrubu>& gruplar,
                                                const std::optional<IncelemeOzeti>& ozet) {
    // Without groups no request is sent, and both the assessment and the list of findings are
    // empty.
    if (gruplar.isEmpty()) return {QString(), {}};
    yz::Istek istek;
    istek.sistem = _INCELEME_SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(_inceleme_istemi(firma, donem, gruplar, ozet))});
    istek.sema = _INCELEME_SEMA();
    istek.en_fazla_token = _JSON_MAX;
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("eslesme_inceleme"), firma, gruplar.size(), 0,
                                        {INCELEME_RED, INCELEME_BICIM, INCELEME_BICIM});
    // The assessment is cut to 600 characters and may be empty. It is returned even when none of
    // the findings pass the filter.
    return {alan(cevap, "degerlendirme").trimmed().left(600), _inceleme_suz(cevap, gruplar)};
}

} // namespace cekirdek::yz_oneri
