/*
 * Three AI questions share one pattern here: a schema and a prompt are built from the caller's
 * data, sent through `yapili_istek`, and the answer comes back as JSON. The VAT and statement-role
 * answers then pass a deterministic filter, while the invoice-list mapping is returned as
 * received. Each filter works from the same codes, cells or column count that shaped its schema,
 * so request and filter must be fed the same normalised values. The functions keep no state
 * between calls; the file's only shared data are the constant message texts.
 */
#include "Cekirdek/hizmet/yz_sutun.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sema.h"

#include <QSet>
#include <climits>
#include <cmath>
#include <optional>

namespace cekirdek::yz_sutun {

namespace yz = cekirdek::yapay_zeka;
using altyapi::qs;
using altyapi::ss;

namespace {

using namespace cekirdek::yz_sema;

// `SATIR_YOK` and `BASLIK_YOK` are thrown here before a request is built. The `_RED` and `_BICIM`
// texts are handed to `yapili_istek` with each request.
const QString SATIR_YOK = QStringLiteral("Dosyadan okunacak satır yok.");
const QString FATURA_RED =
    QStringLiteral("Model bu listeyi okumayı reddetti — sütunları önizleme penceresinden elle eşleyin.");
const QString FATURA_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — sütun eşlemesi alınamadı.");
const QString KDV_RED = QStringLiteral("Model bu isteği yanıtlamayı reddetti — hesapları elle seçebilirsiniz.");
const QString KDV_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi — öneri alınamadı.");
const QString BASLIK_YOK = QStringLiteral("Başlık satırında sütun yok.");
const QString EKSTRE_RED = QStringLiteral("Model bu başlıkları yorumlamayı reddetti — sütunları elle eşleyin.");
const QString EKSTRE_BICIM = QStringLiteral("Model beklenen biçimde cevap vermedi.");

// A value of another type reads as empty text instead of raising, so the filters can treat it like
// a missing field.
QString metin(const Json& j) { return j.is_string() ? qs(j.get<std::string>()) : QString(); }

// Kept apart from the overloads below so that a text cell of a `QVariant` is read with the same
// notation as a text in the model's JSON.
std::optional<double> sayi_metni(const QString& t) { return altyapi::tutar_oku(t, altyapi::TutarYazimi::Duz); }

// A number: a JSON number, or a text holding one (decimal point).
std::optional<double> sayi(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz); }

std::optional<double> sayi(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        // Infinity and NaN are refused because the rate later becomes part of a lookup key, and
        // NaN does not compare equal even to itself.
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    case QMetaType::QString: return sayi_metni(v.toString());
    default: return std::nullopt;
    }
}

// A rate in its shortest form: 20 gives "20", 0.5 gives "0.5".
QString kisa(double d) { return QString::number(d, 'g', 12); }

} // namespace

// ---- Invoice-list columns -------------------------------------------------------------------------

Json _fatura_sema(int n) {
    // One index type serves both the fixed fields and the `sutun` of the dynamic list. `nesne`
    // makes every field required, so a field the file lacks still needs a legal value, and that is
    // -1.
    Json indeks = Json::object();
    // For n = 3 the enum is -1, 0, 1, 2. With no columns, or more than `_ENUM_SINIRI`, the type
    // falls back to a plain integer, and the schema then no longer bounds the index.
    if (n > 0 && n <= _ENUM_SINIRI) {
        Json e = Json::array();
        for (int i = -1; i < n; ++i) e.push_back(i);
        indeks = Json{{"type", "integer"}, {"enum", e}};
    } else {
        indeks = Json{{"type", "integer"}};
    }
    Json sabit = Json::object();
    // The property names come from `_FATURA_ALANLARI`, and the system prompt spells the same names
    // out in its second rule. A field added to the list needs its description there too.
    for (const QString& a : _FATURA_ALANLARI) sabit[ss(a)] = indeks;
    Json dinamik = Json::object();
    dinamik["sutun"] = indeks;
    dinamik["etiket"] = metin_t();
    Json kok = Json::object();
    // The header row has no enum: the schema knows the column count but not how many rows were
    // sent.
    kok["baslik_satiri"] = Json{{"type", "integer"}};
    kok["sabit"] = nesne(sabit);
    kok["dinamik"] = dizi_t(nesne(dinamik));
    kok["notu"] = metin_t();
    return nesne(kok);
}

// Rows and cells are numbered from 0, the same counting the schema's indices use, so the model can
// copy a number straight from the prompt. A row prints as `0: [0] Tarih | [1] Unvan`.
QString _fatura_istemi(const QList<QStringList>& satirlar, int baslik_ipucu) {
    QStringList s;
    s << QStringLiteral("EXCEL DOSYASININ İLK SATIRLARI (satır indisi: hücreler):") << QString();
    for (int r = 0; r < satirlar.size(); ++r) {
        QStringList hucreler;
        for (int c = 0; c < satirlar[r].size(); ++c)
            hucreler << QStringLiteral("[%1] ").arg(c) + satirlar[r][c].left(_HUCRE_KAR);
        s << QString::number(r) + QStringLiteral(": ") + hucreler.join(QStringLiteral(" | "));
    }
    // Row 0 is a real hint, so only negative values suppress the line. The number is printed
    // unchanged because the rows above are labelled from 0 as well.
    if (baslik_ipucu >= 0)
        s << QString()
          << QStringLiteral("(Programın başlık tahmini: %1. satır — katılmıyorsan kendi kararını yaz.)").arg(baslik_ipucu);
    s << QString() << QStringLiteral("Başlık satırını ve sütun eşlemesini JSON olarak döndür.");
    return s.join(QLatin1Char('\n'));
}

// The field names, the 0-based indices and -1 for an absent column must stay in step with
// `_fatura_sema`. An instruction that contradicts the enum would ask for an answer the schema
// forbids.
QString _FATURA_SISTEM() {
    return QStringLiteral(
        "Türk e-fatura ve e-arşiv entegratörlerinin listelerini tanıyorsun. Bir Excel dosyasının ilk satırlarını "
        "alırsın; görevin tablo başlığını bulmak ve sütunları eşlemek. Değerleri okumazsın, program onları "
        "deterministik okur; senin kararın yalnızca hangi sütunun ne olduğudur.\n"
        "1. Her entegratörün listesi farklı düzendedir (ör. beş ayrı entegratörün listeleri ve Gelir İdaresi'nin "
        "portalı birbirinden farklıdır); sabit bir sütun sırası varsayma.\n"
        "2. Tablo iki bölümdür. Her entegratörde bulunan ve sütunları bulunacak sabit bölüm: unvan (karşı tarafın "
        "unvanı ya da adı, alıcı ya da satıcı), vkn (vergi ya da kimlik numarası), fatura_tipi (SATIS, TEVKIFAT, IADE, "
        "ISTISNA gibi fatura tipi ya da senaryo), tarih (faturanın düzenlenme tarihi), fatura_no (fatura ya da belge "
        "numarası). Değişen dinamik bölüm (iskonto, oran başına KDV matrahı ve KDV, tevkifat, ödenecek tutar) eşleme "
        "istemez; yalnızca başlığı boş olup anlamını anladığın bir sütun etiketiyle dinamik listesine girer.\n"
        "3. baslik_satiri başlık satırının 0'dan başlayan indisidir; başlık ilk satır olmak zorunda değildir (üstünde "
        "bir rapor başlığı, firma bilgisi ya da tarih aralığı olabilir); bir başlık satırında en az iki dolu hücre ve "
        "altında veri satırları bulunur.\n"
        "4. sabit içinde her alan 0'dan başlayan sütun indisini, dosyada yoksa -1 alır; asla tahmin etme, emin "
        "değilsen -1 yaz: program ikinci olarak başlık adlarını dener ve kullanıcı önizlemede düzeltebilir; yanlış "
        "eşleme hiç eşlememekten kötüdür.\n"
        "5. Bir sütun asla iki alana verilmez.\n"
        "6. notu, listenin hangi entegratöre benzediğine ya da dikkat çeken bir şeye (ör. başlığın bir rapor başlığının "
        "altında üçüncü satırda durması) dair tek Türkçe cümledir; emin değilsen boş.");
}

// `sutun_sayisi` shapes only the schema and is not compared with the width of `satirlar`, so the
// caller must pass the count that its own column numbers refer to.
Json fatura_sutun_esle(const QList<QStringList>& satirlar, int sutun_sayisi, int baslik_ipucu,
                       const QString& firma) {
    if (satirlar.isEmpty()) throw yz::YapayZekaHatasi(SATIR_YOK);
    yz::Istek istek;
    istek.sistem = _FATURA_SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(_fatura_istemi(satirlar, baslik_ipucu))});
    istek.sema = _fatura_sema(sutun_sayisi);
    istek.en_fazla_token = _JSON_MAX;
    return yz::yapili_istek(istek, QStringLiteral("fatura_sutun"), firma, satirlar.size(), 0,
                            {FATURA_RED, QString(), FATURA_BICIM});
}

// ---- VAT cells -------------------------------------------------------------------------------------------

Json _kdv_sema(const QStringList& kodlar) {
    // Rate and type are left open in the schema, so the model could name a cell that was not asked
    // for. `fatura_kdv_suz` drops such answers by matching them against the requested cells.
    Json hucre = Json::object();
    hucre["oran"] = Json{{"type", "number"}};
    hucre["tur"] = metin_t();
    // `BULAMADIM` gives the model a legal way to say that no account fits; without it the enum
    // would force a code. Above the limit the field is free text, and the filter's membership test
    // alone restricts the codes.
    hucre["hesap"] = kodlar.size() <= _ENUM_SINIRI ? enum_t(kodlar + QStringList{yz::BULAMADIM}) : metin_t();
    hucre["gerekce"] = metin_t();
    Json kok = Json::object();
    kok["hucreler"] = dizi_t(nesne(hucre));
    return nesne(kok);
}

QList<KdvIstegi> kdv_istekleri_duzelt(const QList<KdvIstegi>& hucreler) {
    QList<KdvIstegi> s;
    for (const KdvIstegi& h : hucreler) {
        const auto oran = sayi(h.oran);
        if (!oran) continue;
        s.append(KdvIstegi{altyapi::yuvarla2(*oran), h.tur.trimmed(), h.tur_adi.trimmed(), h.yon.trimmed()});
    }
    return s;
}

// Only the first three characters are tested. Whether a code is a leaf is not checked here, so
// `secenekler` must already be limited to leaf accounts.
QList<QPair<QString, QString>> kdv_adaylari(const QList<QPair<QString, QString>>& secenekler) {
    QList<QPair<QString, QString>> s;
    for (const auto& a : secenekler)
        if (a.first.startsWith(QLatin1String("391")) || a.first.startsWith(QLatin1String("191"))) s.append(a);
    return s;
}

QString _kdv_istemi(const QString& firma, const QList<KdvIstegi>& hucreler,
                    const QList<QPair<QString, QString>>& adaylar) {
    QStringList s;
    s << QStringLiteral("FİRMA: %1").arg(firma) << QString();
    s << QStringLiteral("HESAP PLANI — 391 ve 191 altındaki yaprak hesaplar (kod → ad):");
    for (const auto& a : adaylar) s << a.first + QStringLiteral(" → ") + a.second;
    s << QString() << QStringLiteral("DOLDURULACAK HÜCRELER (oran · tür · yön):");
    for (const KdvIstegi& h : hucreler) {
        // Any direction other than `alis`, an empty one included, is shown as a sale.
        QString satir = QLatin1Char('%') + kisa(h.oran.toDouble()) + QStringLiteral(" · ") + h.tur +
                        QStringLiteral(" · ") +
                        (h.yon == QLatin1String("alis") ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ"));
        if (!h.tur_adi.isEmpty()) satir += QStringLiteral("   (") + h.tur_adi + QLatin1Char(')');
        s << satir;
    }
    // The filter finds the cell again by rate and type, so both must come back exactly as printed.
    // The label and the direction are not part of that key.
    s << QString()
      << QStringLiteral("Her hücre için hesabı JSON olarak döndür ('oran' ve 'tur' alanlarını YUKARIDAKİ gibi aynen "
                        "yaz).");
    return s.join(QLatin1Char('\n'));
}

// The type names here are the ones callers put in `KdvIstegi::tur`. The filter repeats the rules
// on listed codes and on one cell per account; matching a rate or type to an account's name is
// left to the model.
QString _KDV_SISTEM() {
    return QStringLiteral(
        "Sen TDHP'yi iyi bilen bir muhasebe asistanısın. Firmanın yaprak hesaplarını ve doldurulacak KDV hücrelerini "
        "alırsın; her hücrenin bir KDV oranı ve bir türü vardır.\n"
        "1. Alış türleri 191 (indirilecek KDV) altındadır: \"yurtici\" (tevkifatsız yurt içi alımlarda ödenen KDV), "
        "\"sorumlu\" (sorumlu sıfatıyla ödenen KDV, tevkifatlı alımlar), \"ithal\" (ithalatta ödenen KDV). Satış "
        "türleri 391 (hesaplanan KDV) altındadır: \"normal\" (tevkifatsız) ve \"tevkifat_X_10\" (X/10 tevkifatlı).\n"
        "2. Yalnızca verilen listedeki kodları kullan.\n"
        "3. Hücrenin oranı ve türü hesabın adından ya da kodundan alınır (ör. \"%20 İNDİRİLECEK KDV\", \"%10 "
        "HESAPLANAN KDV\", \"SORUMLU SIFATIYLA ÖDENEN KDV %20\", \"HESAPLANAN KDV %20 TEVKİFATLI 5/10\"). 1 ve 10 "
        "oranları asla karıştırılmaz: 1 rakamı 10'un içinde de geçer, oran tam eşleşmelidir. Türler asla "
        "karıştırılmaz: tevkifatsız bir yurt içi hesabı asla \"sorumlu\" hücresine girmez, çünkü bunlar KDV "
        "beyannamesinin ayrı satırlarıdır.\n"
        "4. \"normal\" türü, adında ne tevkifat, ne sorumlu sıfatı, ne de ithalat geçen hesaptır.\n"
        "5. Firmanın hesap planında bir hücreye uygun hesap yoksa \"BULAMADIM\" yaz; ne yakın bir oran ne de başka "
        "türden bir hesap uydurulur, çünkü muhasebeci eksik hesabı Velon'da açar, uydurulmuş bir kod ise KDV "
        "beyannamesine girer.\n"
        "6. Bir hesap yalnızca bir hücreye önerilir.\n"
        "7. gerekce kısa bir Türkçe gerekçe cümlesidir (ör. \"Hesap adında %20 oranı ve 'indirilecek' kelimesi "
        "geçiyor.\").");
}

// Answers are taken in the model's order, and the first acceptable one wins, both for a cell and
// for an account. A cell without an acceptable answer has no entry in the result.
KdvOnerileri fatura_kdv_suz(const Json& ham, const QStringList& kodlar, const QList<KdvHucresi>& istenen) {
    QSet<QString> adaylar(kodlar.cbegin(), kodlar.cend());
    // With this code out of the set, a `BULAMADIM` answer fails the membership test below and the
    // cell stays without a proposal, even if the caller's list contained it.
    adaylar.remove(yz::BULAMADIM);
    QSet<KdvHucresi> sorulan;
    // The key holds a double that is compared exactly, so both sides must go through `yuvarla2`:
    // an answered 19.999 becomes 20 and meets a requested 20. The type is trimmed on both sides
    // for the same reason.
    for (const KdvHucresi& h : istenen) sorulan.insert({altyapi::yuvarla2(h.first), h.second.trimmed()});
    KdvOnerileri sonuc;
    QSet<QString> kullanilan;
    for (const Json& o : liste(ham, "hucreler")) {
        // `value()` raises on anything but an object, so this test has to come before the field
        // reads.
        if (!o.is_object()) continue;
        const auto oran_ = o.find("oran");
        if (oran_ == o.end()) continue;
        const auto oran = sayi(*oran_);
        if (!oran) continue;
        const KdvHucresi hucre{altyapi::yuvarla2(*oran), metin(o.value("tur", Json())).trimmed()};
        // Only an accepted answer blocks later ones for its cell. If the first names an unlisted
        // code, a second answer for the same cell can still be taken.
        if (!sorulan.contains(hucre) || sonuc.contains(hucre)) continue;
        const QString kod = metin(o.value("hesap", Json())).trimmed();
        // If 191.01 was accepted for 20 percent `yurtici`, a later answer giving 191.01 to 10
        // percent `yurtici` is dropped, and that cell stays open.
        if (!adaylar.contains(kod) || kullanilan.contains(kod)) continue;
        kullanilan.insert(kod);
        // The reason is trimmed before it is cut, so leading blanks do not use up its length. A
        // missing reason leaves the text empty but keeps the proposal.
        sonuc.insert(hucre, KdvOnerisi{kod, metin(o.value("gerekce", Json())).trimmed().left(_KDV_GEREKCE_KAR)});
    }
    return sonuc;
}

// Having nothing to ask is a normal result here: it returns an empty map without sending a
// request, whereas the other two request functions throw on empty input.
KdvOnerileri fatura_kdv_oner(const QString& firma, const QList<KdvIstegi>& hucreler_,
                             const QList<QPair<QString, QString>>& secenekler) {
    const QList<KdvIstegi> hucreler = kdv_istekleri_duzelt(hucreler_);
    if (hucreler.isEmpty()) return {};
    const auto adaylar = kdv_adaylari(secenekler);
    // Without a candidate account the schema could offer nothing but `BULAMADIM`, so the request
    // would be pointless.
    if (adaylar.isEmpty()) return {};
    QStringList kodlar;
    for (const auto& a : adaylar) kodlar << a.first;
    QList<KdvHucresi> istenen;
    // Built from the normalised list and not from `hucreler_`, so the cells the filter accepts are
    // exactly those printed in the prompt.
    for (const KdvIstegi& h : hucreler) istenen.append({h.oran.toDouble(), h.tur});
    yz::Istek istek;
    istek.sistem = _KDV_SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(_kdv_istemi(firma, hucreler, adaylar))});
    istek.sema = _kdv_sema(kodlar);
    istek.en_fazla_token = _JSON_MAX;
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("fatura_kdv"), firma, hucreler.size(), 0,
                                        {KDV_RED, QString(), KDV_BICIM});
    return fatura_kdv_suz(cevap, kodlar, istenen);
}

// ---- Statement column roles ---------------------------------------------------------------------------

Json _ekstre_sema(int n) {
    // Column numbers are offered as texts, "0" to "n-1", and `tam_sayi` turns them back into
    // numbers in the filter. An n of 0 would leave the enum empty; `ekstre_rol_oner` avoids that
    // by rejecting an empty header list first.
    QStringList nolar;
    for (int i = 0; i < n; ++i) nolar << QString::number(i);
    Json sutun = Json::object();
    sutun["no"] = enum_t(nolar);
    sutun["rol"] = enum_t(EKSTRE_ROLLERI);
    Json kok = Json::object();
    kok["sutunlar"] = dizi_t(nesne(sutun));
    return nesne(kok);
}

// A blank header keeps its line and number and is shown as `(boş)`. Skipping it would leave a gap
// in the numbering with no sign that the column exists.
QString _ekstre_istemi(const QStringList& basliklar) {
    QStringList s;
    s << QStringLiteral("SÜTUN BAŞLIKLARI:");
    for (int i = 0; i < basliklar.size(); ++i) {
        const QString b = basliklar[i].left(_BASLIK_KAR);
        s << QString::number(i) + QStringLiteral(". ") + (b.trimmed().isEmpty() ? QStringLiteral("(boş)") : b);
    }
    return s.join(QLatin1Char('\n'));
}

// The quoted role names must match `EKSTRE_ROLLERI`, which feeds both the schema and the filter.
// The two exclusions in the closing sentence are enforced again by `ekstre_rol_suz`.
QString _EKSTRE_SISTEM() {
    return QStringLiteral(
        "Türk bankalarının hesap ekstrelerini tanıyorsun. Bir PDF ekstrenin soldan sağa numaralanmış sütun "
        "başlıklarını alırsın ve her sütunun rolünü seçersin:\n"
        "\"\" kullanılmaz (dekont numarası, referans, döviz, şube ve benzeri);\n"
        "\"tarih\" işlem tarihi (valör, vade ya da sistem tarihi değil);\n"
        "\"valor\" valör tarihi;\n"
        "\"aciklama\" işlem açıklaması;\n"
        "\"tutar\" tek bir işaretli tutar sütunu;\n"
        "\"borc\" kendi sütununda çıkan tutarlar;\n"
        "\"alacak\" kendi sütununda giren tutarlar;\n"
        "\"bakiye\" hareketten sonraki bakiye;\n"
        "\"ek\" kredili mevduat (KMH) bakiyesi;\n"
        "\"yon\" B/A (borç/alacak) işaret sütunu;\n"
        "\"tip\" işlem türü ya da kanalı.\n"
        "Bir rol iki sütuna verilmez (\"tutar\" asla \"borc\" ya da \"alacak\" ile birlikte seçilmez); emin "
        "olmadığın sütun \"\" kalır.");
}

// The result has one entry per column whatever the answer holds; columns without a usable answer
// stay "". Roles are first placed by column number, and conflicts are settled afterwards from left
// to right, so the order of the model's list does not decide which column keeps a role.
QStringList ekstre_rol_suz(const Json& ham, int sutun_sayisi) {
    QStringList roller;
    for (int i = 0; i < sutun_sayisi; ++i) roller << QString();
    for (const Json& o : liste(ham, "sutunlar")) {
        if (!o.is_object()) continue;
        const auto no_ = o.find("no");
        if (no_ == o.end()) continue;
        const auto no = tam_sayi(*no_);
        if (!no) continue;
        const auto rol_ = o.find("rol");
        // The type is tested here because `metin` would turn a non-text into "", which is an
        // allowed role and would erase one already set for that column.
        if (rol_ == o.end() || !rol_->is_string()) continue;
        const QString rol = metin(*rol_).trimmed();
        // The range is checked on the 64-bit value, before the cast to int below could cut a huge
        // number down to a valid index.
        if (*no < 0 || *no >= sutun_sayisi || !EKSTRE_ROLLERI.contains(rol)) continue;
        // When a column is answered twice, the later valid answer replaces the earlier one, even
        // with "".
        roller[int(*no)] = rol;
    }
    // The leftmost column keeps a repeated role: `tarih`, `tarih`, `borc` becomes `tarih`, "",
    // `borc`.
    QSet<QString> alinan;
    for (QString& r : roller) {
        if (r.isEmpty()) continue;
        if (alinan.contains(r))
            r.clear();
        else
            alinan.insert(r);
    }
    // A single signed amount column excludes separate debit and credit columns, and `tutar` wins
    // wherever it stands: `tarih`, `borc`, `alacak`, `tutar` becomes `tarih`, "", "", `tutar`.
    if (roller.contains(QStringLiteral("tutar")))
        for (QString& r : roller)
            if (r == QLatin1String("borc") || r == QLatin1String("alacak")) r.clear();
    return roller;
}

// Only a list with no headers throws; blank headers still count as columns. The list's size sets
// the prompt's numbering, the schema's enum and the length of the result, so entry i of the result
// belongs to header i.
QStringList ekstre_rol_oner(const QStringList& basliklar_) {
    QStringList basliklar;
    for (const QString& b : basliklar_) basliklar << b.left(_BASLIK_KAR);
    if (basliklar.isEmpty()) throw yz::YapayZekaHatasi(BASLIK_YOK);
    yz::Istek istek;
    istek.sistem = _EKSTRE_SISTEM();
    istek.icerik = Json::array({yz::metin_blogu(_ekstre_istemi(basliklar))});
    istek.sema = _ekstre_sema(int(basliklar.size()));
    istek.en_fazla_token = _JSON_MAX;
    const Json cevap = yz::yapili_istek(istek, QStringLiteral("ekstre_duzeni"), QString(), basliklar.size(), 0,
                                        {EKSTRE_RED, QString(), EKSTRE_BICIM});
    return ekstre_rol_suz(cevap, int(basliklar.size()));
}

} // namespace cekirdek::yz_sutun
