/*
 * Asks a language model to read Z reports and accounting documents, or to match expense documents
 * to a firm's past entry patterns, and returns the usable parts of its JSON reply. Each of the
 * three request functions fills a `yz::Istek` with a system prompt, content, a schema and a token
 * ceiling, and sends it through `yz::yapili_istek`. The two reading functions return the model's
 * objects with their values unchecked, while pattern choices also pass through
 * `isletme_kalip_suz`. Prompts and schemas describe the same fields, so a renamed key has to
 * change in both and wherever the reply is read.
 */
#include "Cekirdek/hizmet/yz_okuma.h"

#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <climits>
#include <cmath>

namespace cekirdek::yz_okuma {

namespace yz = cekirdek::yapay_zeka;
using altyapi::qs;
using altyapi::ss;

namespace {

using namespace cekirdek::yz_sema;

// These sentences reach `yapili_istek` as a set of three for each request: refusal, cut-off reply,
// wrong format.
const QString Z_RED = QStringLiteral("Model bu fotoğrafı okumayı reddetti — değerleri onay ekranından elle girin.");
const QString Z_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — fotoğraf okunamadı.");
const QString BELGE_RED =
    QStringLiteral("Model bu belgeyi okumayı reddetti — değerleri kayda çift tıklayıp elle girin.");
// Points the user to the record itself, whereas the Z report text points to the approval screen,
// as the two readings are corrected in different places.
const QString BELGE_KESIK = QStringLiteral(
    "Görselde çok fazla belge var, cevap yarıda kesildi — görseli parçalara bölüp (ör. 20-30 fişlik) ayrı ayrı "
    "ekleyin.");
const QString BELGE_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — belge okunamadı.");
const QString KALIP_RED = QStringLiteral("Model bu isteği yanıtlamayı reddetti.");
const QString KALIP_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi.");

// Shared by all three schemas. There is no low level: the prompts ask for "orta" whenever there is
// doubt.
Json guven_t() { return enum_t({QStringLiteral("yuksek"), QStringLiteral("orta")}); }

// Keeps the order and drops whatever is not an object, so that the callers' results can be
// searched by key without a type check.
QList<Json> nesneler(const Json& l) {
    QList<Json> s;
    for (const Json& o : l)
        if (o.is_object()) s.append(o);
    return s;
}

// A number, null or other non-string becomes empty text, where `get<std::string>` would throw on
// it.
QString metin(const Json& j) {
    if (j.is_string()) return qs(j.get<std::string>());
    return {};
}

// For the size messages, with one decimal: 8912896 bytes gives "8.5".
QString boyut_mb(qint64 bayt) { return QString::number(double(bayt) / 1048576.0, 'f', 1); }

} // namespace

// ---- Schemas --------------------------------------------------------------------------------------

Json _Z_SEMA() {
    // One line of the breakdown by rate. Rate and gross are plain numbers because a line makes no
    // sense without them; net and tax use the type for values the report may not print.
    Json oran = Json::object();
    oran["oran"] = sayi_t();
    oran["brut"] = sayi_t();
    oran["net"] = sayi_bos_t();
    oran["kdv"] = sayi_bos_t();
    Json rapor = Json::object();
    // "belirsiz" gives the model a way out, so that it need not force an unclear report into daily
    // or monthly.
    rapor["tur"] = enum_t({QStringLiteral("gunluk"), QStringLiteral("aylik"), QStringLiteral("belirsiz")});
    rapor["tarih"] = metin_t();
    rapor["donem"] = metin_t();
    rapor["z_no"] = metin_t();
    rapor["kdv"] = dizi_t(nesne(oran));
    // The amounts share one type, the one for values that may be missing, because the prompt asks
    // for null instead of a guessed figure.
    for (const char* a : {"nakit", "pos", "yemek", "toplam", "topkdv"}) rapor[a] = sayi_bos_t();
    rapor["guven"] = guven_t();
    rapor["notu"] = metin_t();
    Json kontrol = Json::object();
    kontrol["adet"] = sayi_bos_t();
    kontrol["toplam"] = sayi_bos_t();
    kontrol["topkdv"] = sayi_bos_t();
    kontrol["etiket"] = metin_t();
    Json kok = Json::object();
    kok["raporlar"] = dizi_t(nesne(rapor));
    // Either the control object or null. The null branch matters: a photo without a period total
    // must be answerable without inventing one, and `z_raporu_oku` then leaves its `kontrol`
    // unset.
    kok["kontrol"] = Json{{"anyOf", Json::array({nesne(kontrol), Json{{"type", "null"}}})}};
    return nesne(kok);
}

Json _BELGE_SEMA() {
    // As in the Z schema the rate is a plain number, while tax and net may be missing.
    Json kdv = Json::object();
    kdv["oran"] = sayi_t();
    kdv["kdv"] = sayi_bos_t();
    kdv["net"] = sayi_bos_t();
    Json belge = Json::object();
    // The words that rule 1 of `_BELGE_SISTEM` tells the model to use have to be in BELGE_TURLERI,
    // or prompt and schema would contradict each other.
    belge["tur"] = enum_t(BELGE_TURLERI);
    belge["tarih"] = metin_t();
    belge["belge_no"] = metin_t();
    belge["satici"] = metin_t();
    // May be missing, since the prompt wants null for a total with a doubtful digit.
    belge["toplam"] = sayi_bos_t();
    belge["kdv"] = dizi_t(nesne(kdv));
    belge["guven"] = guven_t();
    belge["notu"] = metin_t();
    belge["vkn"] = metin_t();
    belge["kalemler"] = metin_t();
    Json kok = Json::object();
    kok["belgeler"] = dizi_t(nesne(belge));
    return nesne(kok);
}

// Built for each request because the firm's own pattern ids become the permitted values. Ids "K1"
// and "K2" give three choices: both ids and BILINMIYOR, the answer for a document that fits
// neither.
Json _kalip_sema(const QStringList& idler) {
    Json secim = Json::object();
    secim["no"] = Json{{"type", "integer"}};
    secim["kalip"] = enum_t(idler + QStringList{BILINMIYOR});
    secim["guven"] = guven_t();
    secim["gerekce"] = metin_t();
    Json kok = Json::object();
    kok["secimler"] = dizi_t(nesne(secim));
    return nesne(kok);
}

// ---- System prompts ---------------------------------------------------------------------------------

QString _Z_SISTEM() {
    // The field names in these rules are the keys of `_Z_SEMA`. Rules 3 and 4 belong together:
    // running and period totals must not come back as reports, or the same turnover would be
    // booked twice, so the period total has its own place in `kontrol`. Rule 8 makes an empty
    // `kdv` list a normal answer, not a failed reading.
    return QStringLiteral(
        "Sen Türk yazarkasalarının (ÖKC) Z raporlarını okuyorsun: tek bir Z raporunun ya da bir mali hafıza Z döküm "
        "listesinin (\"MALİ HAFIZA Z DÖKÜM LİSTESİ\") fotoğrafı gelir. Her değeri bir muhasebeci onay ekranında "
        "inceler; okuman kendiliğinden hiçbir kayıt oluşturmaz.\n"
        "1. İki tür belge gelir: tek bir Z raporu (bir günün ya da bir dönemin kendi raporu) ve ardışık günlük "
        "bloklardan oluşan bir mali hafıza ya da Z detay rulosu (Z no, tarih, geçerli fiş sayısı, TOPLAM, TOPKDV); "
        "her blok ayrı bir \"gunluk\" rapordur.\n"
        "2. tur: bir günün satışı \"gunluk\"; başlığı ve tarihiyle ayrı bir belge olan aylık ya da dönemsel kümülatif "
        "Z raporu \"aylik\"; emin değilsen \"belirsiz\".\n"
        "3. Ara toplam blokları rapor değildir: döküm listesinin sonundaki tarihsiz ve Z numarasız bloklar ile "
        "\"A.TOP\", \"A.KDV\", \"KÜMSAT\", \"KÜMKDV\", \"KÜM.TAHSİL\" satırları cihazın birikimli ya da dönem "
        "toplamlarıdır; bunlardan kayıt yazılırsa aynı hasılat iki kez işlenir.\n"
        "4. kontrol yalnızca listelenen günlerin dönem ara toplamı olan bloğu alır (genellikle kesikli bir çizginin "
        "altında: geçerli fiş sayısı, TOPLAM, TOPKDV): adet fiş sayısı, toplam KDV dahil dönem toplamı, topkdv dönemin "
        "KDV'si, etiket bloğun basılı adı; bunlar günlük blokların kontrol toplamlarıdır, program günleri toplayıp "
        "karşılaştırır. Cihaz ömrü toplamları (\"A.TOP\", \"KÜMSAT\", \"KÜMKDV\") asla buraya girmez. Böyle bir blok "
        "yoksa kontrol null olur; asla uydurulmaz.\n"
        "5. Tarihi okunamayan kesik bir blok (fotoğrafın üstünde ya da altında yarım görünen) yazılmaz, çünkü tarih "
        "kaydın kimliğidir ve aynı gün başka bir fotoğrafta tam görünür; notu bunu söyler. Z numarası okunamayan ama "
        "tarihi okunan blok boş z_no ile yazılır.\n"
        "6. tarih YYYY-AA-GG biçimindedir (basılı \"29-07-2026\" \"2026-07-29\" olur); donem aylık raporda YYYY-AA, "
        "günlük raporda boştur.\n"
        "7. z_no yalnızca rakamlarla Z sayaç numarasıdır (basılı \"Z NO: 1.285\" \"1285\" olur).\n"
        "8. kdv yalnızca rapor orana göre döküm basıyorsa doldurulur: her oran için bir satır, brut oranın KDV dahil "
        "toplamı, matrah ve KDV ayrı basılmışsa net ve kdv. Rapor yalnızca TOPLAM ve TOPKDV gösteriyorsa (her döküm "
        "listesi gibi) liste boş kalır ve oran tahmin edilmez: program oranı TOPLAM ve TOPKDV'den çıkarır.\n"
        "9. %0, KDV'siz ya da istisna satış satırı da bir döküm satırıdır (oran 0, KDV 0). 0,00 olan TOPKDV null "
        "değil topkdv 0 olarak yazılır.\n"
        "10. toplam bloğun ya da raporun KDV dahil genel toplamı, topkdv toplam KDV'sidir; ikisi de döküm listesinin "
        "her bloğunda vardır ve okunmalıdır.\n"
        "11. nakit, pos, yemek basılmışsa ödeme dökümünün tutarlarıdır (nakit, kredi kartı, yemek kartı); değilse "
        "null (döküm listeleri bunları göstermez).\n"
        "12. Sayılar Türkçe biçimden çevrilir (\"*23.760,00\" 23760.00 olur); emin olmadığın bir rakam null olur ve "
        "notu içinde tek cümleyle söylenir. guven açıkça okunan blok için \"yuksek\", şüphede \"orta\" olur.\n"
        "13. Fotoğraftaki her geçerli blok ayrı bir rapordur; hiç yoksa liste boştur.");
}

QString _BELGE_SISTEM() {
    // One prompt serves photos, PDFs and spreadsheet lists; the sentence on Excel rows in rule 2
    // goes with the text from `liste_istemi`. Unreadable values are to come back empty or null, so
    // whoever uses the result has to expect gaps in the date, number, total and `vkn`.
    return QStringLiteral(
        "Sen Türk muhasebe belgelerini (yazarkasa fişi, fatura, banka dekontu) bir fotoğraftan ya da PDF'ten "
        "okuyorsun; her değeri bir muhasebeci inceler, okuman kendiliğinden hiçbir kayıt oluşturmaz.\n"
        "1. tur: yazarkasa satış fişi \"okc_fisi\"; fatura ya da e-arşiv fatura \"fatura\"; müşteriden para "
        "alındığını gösteren makbuz \"tahsilat\"; birine para ödendiğini gösteren makbuz \"tediye\"; banka dekontu "
        "\"dekont\"; emin değilsen \"diger\".\n"
        "2. Tek görseldeki birden çok belge (yan yana iki fiş, bir taramada onlarca fiş, çok sayfalı bir PDF) ayrı "
        "kayıtlardır; hiç yoksa liste boştur. Bir Excel listesinde her veri satırı bir belgedir; başlık, ara toplam "
        "ve toplam satırları belge değildir.\n"
        "3. tarih belgenin tarihidir, her zaman YYYY-AA-GG biçiminde (basılı \"29/07/2026\" ya da \"29.07.26\" "
        "ikisi de \"2026-07-29\" olur); okunamıyorsa boş; asla uydurulmaz.\n"
        "4. belge_no basıldığı gibi fiş ya da fatura numarasıdır (\"FİŞ NO: 0042\" \"0042\" verir; e-arşiv numarası "
        "bütün kalır); okunamıyorsa boş.\n"
        "5. satici belgeyi düzenleyen işletmenin adıdır; kısa biçimi yeterlidir.\n"
        "6. toplam KDV dahil genel toplamdır, Türkçe biçimden çevrilir (\"*1.234,56\" 1234.56 olur); emin olmadığın "
        "bir rakam null olur ve notu içinde tek cümleyle söylenir.\n"
        "7. kdv belge KDV basıyorsa doldurulur: her oran için bir satır (kdv oranın KDV'si, net ayrı basılmışsa "
        "matrah); \"TOPKDV *10,00\" gibi tek bir toplam tek satırdır, oran yalnızca belge veriyorsa yazılır; basılı "
        "KDV yoksa liste boştur ve oran ya da tutar uydurulmaz. Tahsilat ve tediye makbuzları ile banka dekontları "
        "genellikle KDV taşımaz.\n"
        "8. guven: açıkça okunan belge için \"yuksek\", şüphede \"orta\".\n"
        "9. vkn düzenleyenin vergi numarası (10 hane) ya da kimlik numarasıdır (11 hane), yalnızca rakam; yoksa "
        "boş. Rakamları tek tek say: 10 ya da 11 dışında bir sayı ya da net okunmayan bir rakam boş verir (yanlış bir "
        "numara Velon'da geçersiz bir kayıt yapar; program kontrol hanesini sınar).\n"
        "10. kalemler alınan ya da satılan şeyi iki ile sekiz kelimeyle özetler (\"yemek, içecek\", \"benzin\", "
        "\"kırtasiye\", \"elektrik faturası\").");
}

QString _KALIP_SISTEM() {
    // The word "BILINMIYOR" in rule 3 is typed out here, while the schema and the filter use the
    // constant BILINMIYOR. The two spellings have to stay equal.
    return QStringLiteral(
        "İşletme defteri tutan bir Türk mükellefin gider belgelerini, bu tür belgelerin geçmişte mükellefin muhasebe "
        "programına (Velon) nasıl girildiğine göre sınıflandırıyorsun. Firmanın geçmiş giriş kalıplarını (kimlik, "
        "belge türü, kayıt alt türü, örnek satıcılar ve açıklamalar) ve yeni belgeleri alırsın; her yeni belge için "
        "aynı tür giderin girildiği kalıbı seçersin.\n"
        "1. Ölçü giderin niteliğidir: yemek, restoran ya da kafe fişi geçmiş yemek fişlerinin kalıbına; akaryakıt "
        "akaryakıta; elektrik, su ve doğalgaz faturaları kendi kalıplarına; kira kiraya gider.\n"
        "2. Belge türü uymalıdır: yazarkasa fişi için yazarkasa kalıbı, fatura için fatura kalıbı; yalnızca uygun "
        "kalıp yoksa öbür türden biri seçilebilir, güven \"orta\" olur.\n"
        "3. Hiçbir kalıp uymuyorsa \"BILINMIYOR\"; asla uydurma.\n"
        "4. gerekce kısa bir cümledir.");
}

// ---- Prompts -----------------------------------------------------------------------------------------

QString oranlar_metni(const QList<double>& oranlar) {
    QStringList s;
    // Format 'g' drops trailing zeros: 20.0 becomes "%20" and 8.5 becomes "%8.5". An empty list
    // gives an empty string.
    for (const double o : oranlar) s << QLatin1Char('%') + QString::number(o, 'g', 12);
    return s.join(QStringLiteral(", "));
}

QString _kalip_istemi(const QList<GiderBelgesi>& belgeler, const QList<Kalip>& kaliplar) {
    QStringList s;
    s << QStringLiteral("FİRMANIN VELON KALIPLARI:");
    // One line for each pattern, with at most four sellers and three descriptions, so a long
    // history does not swell the request. The texts go into one `arg` call, which fills the
    // markers in a single pass; a seller name containing "%1" is therefore left as it is.
    for (const Kalip& k : kaliplar)
        s << QStringLiteral("- %1 · %2 · DB: %3 · alt tür: %4 · %5 fiş · örnek satıcı: %6 · açıklama: %7")
                 .arg(k.id, k.belge_turu, k.db, k.alt_tur, QString::number(k.adet),
                      k.saticilar.mid(0, 4).join(QStringLiteral(", ")),
                      k.aciklamalar.mid(0, 3).join(QStringLiteral(" | ")));
    s << QString() << QStringLiteral("YENİ BELGELER:");
    // `no` is the link back: the model repeats it in its answer, and `isletme_kalip_suz` matches
    // the choice to the document by it.
    for (const GiderBelgesi& b : belgeler)
        s << QStringLiteral("- no %1 · %2 · satıcı: %3 · kalemler: %4 · KDV oranları: %5")
                 .arg(QString::number(b.no), b.tur, b.satici, b.kalemler, b.oranlar);
    return s.join(QLatin1Char('\n'));
}

QString liste_istemi(const QString& metin) {
    // The list is appended with `+` and not put in through `arg`, so percent signs in the cells
    // stay untouched.
    return QStringLiteral("Aşağıda bir Excel LİSTESİ var (sekme ayraçlı, sayılar ham değer). Her satır ayrı bir "
                          "belgedir; başlık ve TOPLAM satırlarını alma.\n\n") +
           metin;
}

// ---- Content block ---------------------------------------------------------------------------------------

Json _belge_blok(const QString& yol) {
    const QFileInfo bilgi(yol);
    // The ending of the name decides: ".pdf" in any case is sent as a document, everything else is
    // handed to `gorsel_blok` as a picture. Its chat error is rethrown as YapayZekaHatasi with the
    // same sentence, so callers get the type that the PDF branch throws too.
    if (!bilgi.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        try {
            return yz::gorsel_blok(yol);
        } catch (const yz::SohbetHatasi& e) {
            throw yz::YapayZekaHatasi(e.cumle());
        }
    }
    // Refuses by the reported size before opening, so a huge file is not read at all. The "8 MB"
    // in the text is fixed, so it has to change along with _BELGE_SINIR.
    if (bilgi.size() > _BELGE_SINIR)
        throw yz::YapayZekaHatasi(
            QStringLiteral("PDF çok büyük (%1 MB > 8 MB): %2").arg(boyut_mb(bilgi.size()), bilgi.fileName()));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw yz::YapayZekaHatasi(QStringLiteral("PDF okunamadı: %1").arg(f.errorString()));
    // Asks for one byte more than allowed: getting it proves that the file is over the limit,
    // without reading the rest.
    const QByteArray veri = f.read(_BELGE_SINIR + 1);
    // A failed read may still return some bytes, and a truncated PDF would be sent as if it were
    // whole; the error state tells the two apart.
    if (f.error() != QFileDevice::NoError)
        throw yz::YapayZekaHatasi(QStringLiteral("PDF okunamadı: %1").arg(f.errorString()));
    // A file that grew after its size was read is held to the same limit.
    if (veri.size() > _BELGE_SINIR)
        throw yz::YapayZekaHatasi(
            QStringLiteral("PDF çok büyük (%1 MB > 8 MB): %2").arg(boyut_mb(veri.size()), bilgi.fileName()));
    Json kaynak = Json::object();
    kaynak["type"] = "base64";
    kaynak["media_type"] = "application/pdf";
    // Base64 turns 3 bytes into 4 characters, so a 6 MB file becomes 8 MB of text in the request.
    kaynak["data"] = veri.toBase64().toStdString();
    Json blok = Json::object();
    blok["type"] = "document";
    blok["source"] = kaynak;
    return blok;
}

// ---- Filter -------------------------------------------------------------------------------------------------

KalipSecimleri isletme_kalip_suz(const Json& ham, const QStringList& idler, const QList<int>& nolar) {
    // The reply is held against what was offered and asked, whatever the schema promised. An entry
    // that fails a test is left out and the others are kept, so the result can be smaller than
    // `nolar`, or empty.
    const QSet<QString> bilinen(idler.cbegin(), idler.cend());
    const QSet<int> sorulan(nolar.cbegin(), nolar.cend());
    KalipSecimleri sonuc;
    for (const Json& o : liste(ham, "secimler")) {
        // Needed before `find` and `value` below: `value` throws on anything that is not an
        // object.
        if (!o.is_object()) continue;
        const auto no_ = o.find("no");
        if (no_ == o.end()) continue;
        const auto no = tam_sayi(*no_);
        // Checked before narrowing. On a 32-bit `int`, 4294967297 would turn into 1 and attach the
        // choice to document 1.
        if (!no || *no < INT_MIN || *no > INT_MAX) continue;
        const int n = int(*no);
        // Numbers that were not asked about are dropped, and the first accepted choice for a
        // number wins. An entry rejected further down is not inserted, so a later valid one for
        // the same number still counts.
        if (!sorulan.contains(n) || sonuc.contains(n)) continue;
        // A missing key yields null, which `metin` turns into empty text; the test below then
        // discards it unless an empty id was offered.
        const QString kalip = metin(o.value("kalip", Json())).trimmed();
        // "Unknown" is a proper answer but produces no entry: the caller recognises an unmatched
        // document by its number being absent from the result.
        if (kalip == BILINMIYOR || !bilinen.contains(kalip)) continue;
        KalipSecimi s;
        s.kalip = kalip;
        // Only the exact word "yuksek" counts as high; a missing or unexpected value falls back to
        // the cautious level.
        s.guven = metin(o.value("guven", Json())) == QLatin1String("yuksek") ? QStringLiteral("yuksek")
                                                                             : QStringLiteral("orta");
        // Trimmed before it is cut, so leading blanks do not use up the permitted length.
        s.gerekce = metin(o.value("gerekce", Json())).trimmed().left(_GEREKCE_KAR);
        sonuc.insert(n, s);
    }
    return sonuc;
}

// ---- Requests -----------------------------------------------------------------------------------------------

ZOkumasi z_raporu_oku(const QString& yol, const QString& firma) {
    Json blok;
    try {
        // Goes straight to the picture block, without the PDF branch of `_belge_blok`. It stands
        // outside the request so that its chat error can be turned into YapayZekaHatasi, the type
        // `_belge_blok` throws as well.
        blok = yz::gorsel_blok(yol);
    } catch (const yz::SohbetHatasi& e) {
        throw yz::YapayZekaHatasi(e.cumle());
    }
    yz::Istek istek;
    istek.sistem = _Z_SISTEM();
    istek.icerik = Json::array(
        {blok, yz::metin_blogu(QStringLiteral("Bu fotoğraftaki Z raporunu oku ve değerleri JSON olarak döndür."))});
    istek.sema = _Z_SEMA();
    istek.en_fazla_token = _JSON_MAX;
    // The name in quotes labels the kind of request and differs in each of the three callers.
    // Cut-off replies have no sentence of their own here, unlike in `belge_oku`.
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("z_foto"), firma, 1, 0, {Z_RED, QString(), Z_BICIM});
    ZOkumasi s;
    s.raporlar = nesneler(liste(cevap, "raporlar"));
    const auto k = cevap.find("kontrol");
    // An absent or null `kontrol` leaves the field as it was constructed, so a photo without a
    // period total is not an error.
    if (k != cevap.end() && k->is_object()) s.kontrol = *k;
    return s;
}

QList<Json> belge_oku(const QString& yol, const QString& firma, const std::optional<QString>& metin_) {
    Json icerik = Json::array();
    // When list text is given, `yol` is not opened at all. An empty text still counts as given,
    // because the test is on the optional and not on its content.
    if (metin_) {
        icerik.push_back(yz::metin_blogu(liste_istemi(*metin_)));
    } else {
        icerik.push_back(_belge_blok(yol));
        icerik.push_back(yz::metin_blogu(QStringLiteral("Bu belgedeki değerleri oku ve JSON olarak döndür.")));
    }
    yz::Istek istek;
    istek.sistem = _BELGE_SISTEM();
    istek.icerik = icerik;
    istek.sema = _BELGE_SEMA();
    // Documents have their own ceiling because one scan can hold dozens of receipts. A reply that
    // still gets cut off is reported with BELGE_KESIK, which tells the user to split the picture.
    istek.en_fazla_token = _BELGE_MAX_TOKEN;
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("serbest_belge"), firma, 1, 0,
                                        {BELGE_RED, BELGE_KESIK, BELGE_BICIM});
    // An empty list is a valid outcome, meaning that the model found no document; failures do not
    // arrive here as an empty list from this function.
    return nesneler(liste(cevap, "belgeler"));
}

KalipSecimleri isletme_kalip_sec(const QString& firma, const QList<GiderBelgesi>& belgeler,
                                 const QList<Kalip>& kaliplar) {
    // Without documents or patterns there is nothing to choose, so no request is sent.
    if (belgeler.isEmpty() || kaliplar.isEmpty()) return {};
    QStringList idler;
    // The same ids go into the schema and later into the filter, so what the model may answer and
    // what is accepted cannot drift apart.
    for (const Kalip& k : kaliplar) idler << k.id;
    QList<int> nolar;
    for (const GiderBelgesi& b : belgeler) nolar << b.no;
    yz::Istek istek;
    istek.sistem = _KALIP_SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(_kalip_istemi(belgeler, kaliplar))});
    istek.sema = _kalip_sema(idler);
    istek.en_fazla_token = _JSON_MAX;
    // Passes the number of documents where the other two requests pass 1, since one call here
    // covers the whole batch.
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("isletme_kalip"), firma, belgeler.size(), 0,
                                        {KALIP_RED, QString(), KALIP_BICIM});
    return isletme_kalip_suz(cevap, idler, nolar);
}

} // namespace cekirdek::yz_okuma
