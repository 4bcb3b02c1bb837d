#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/hizmet/sema.h"

#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace cekirdek::entegrasyon {

QString havuz_yolu(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

Json havuz_oku(const QString& yol) {
    // Read without the store's side effects: a damaged pool is reported, not copied away.
    sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum == sema::Durum::yok) o.veri = Json::object();
    else if (o.durum != sema::Durum::tamam || !o.veri.is_object())
        throw DegerHatasi(QStringLiteral("Entegrasyon havuzu okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Json havuz = std::move(o.veri);
    for (const char* anahtar : {"secim", "sonuc", "hatalar", "kosular", "adlar"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = Json::object();
    return havuz;
}

namespace {

using fis_ortak::json_al;

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)); }

// Code and label of every source, in table order.
const QList<std::pair<QString, QString>>& KAYNAK_TABLOSU() {
    static const QList<std::pair<QString, QString>> t = {
        {QStringLiteral("gib_efatura_alis"), QStringLiteral("e-Fatura Alış")},
        {QStringLiteral("gib_efatura_satis"), QStringLiteral("e-Fatura Satış")},
        {QStringLiteral("gib_530"), QStringLiteral("GİB 5000/30000")},
        {QStringLiteral("gib_ebelge_alis"), QStringLiteral("e-Arşiv Alış")},
        {QStringLiteral("gib_ebelge_satis"), QStringLiteral("e-Arşiv Satış")},
        {QStringLiteral("gib_esmm_alis"), QStringLiteral("e-SMM Alış")},
        {QStringLiteral("gib_esmm_satis"), QStringLiteral("e-SMM Satış")},
        {QStringLiteral("turmob_alis"), QStringLiteral("TÜRMOB Alış")},
        {QStringLiteral("turmob_satis"), QStringLiteral("TÜRMOB Satış")},
        {QStringLiteral("turmob_mustahsil_makbuzu"), QStringLiteral("TÜRMOB Müstahsil")},
        {QStringLiteral("isnet_alis"), QStringLiteral("İşnet Alış")},
        {QStringLiteral("isnet_satis"), QStringLiteral("İşnet Satış")},
        {QStringLiteral("qr_alis"), QStringLiteral("QR Alış")},
        {QStringLiteral("qr_satis"), QStringLiteral("QR Satış")},
        {QStringLiteral("nettecap_gelir"), QStringLiteral("NetteCap Gelir")},
        {QStringLiteral("nettecap_gider"), QStringLiteral("NetteCap Gider")},
        {QStringLiteral("belge_app"), QStringLiteral("BelgeApp")},
        {QStringLiteral("treewin"), QStringLiteral("TreeWin")},
        {QStringLiteral("efix"), QStringLiteral("Velon Ön Muhasebe")},
        {QStringLiteral("utts"), QStringLiteral("UTTS Akaryakıt")},
    };
    return t;
}

QString kaynak_adi(const QString& kod) {
    for (const auto& [k, ad] : KAYNAK_TABLOSU())
        if (k == kod) return ad;
    return kod;
}

// A document number without any white space, in upper case.
QString no_kat(const QString& no) {
    QString s;
    for (const QChar c : no)
        if (!c.isSpace()) s += c;
    return s.toUpper();
}

const char* const TUTAR_ALANLARI[] = {"matrah", "kdv", "toplam", "tevkifat", "ozel_matrah", "diger", "oranlar", "sinif"};
const char* const DOLDURULAN_ALANLAR[] = {"fis_no", "onay", "ettn", "vkn", "unvan", "tarih", "tur"};

bool bos_deger(const Json& j) {
    return j.is_null() || (j.is_string() && j.get<std::string>().empty());
}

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

// (first day, last day) of a quick range: "bu_ay", "gecen_ay", anything else three months.
std::pair<QDate, QDate> hizli_aralik(const QString& ad, const QDate& bugun) {
    const QDate ilk(bugun.year(), bugun.month(), 1);
    if (ad == QStringLiteral("bu_ay")) return {ilk, bugun};
    if (ad == QStringLiteral("gecen_ay")) return {ilk.addMonths(-1), ilk.addDays(-1)};
    return {ilk.addMonths(-2), bugun};
}

} // namespace

const QStringList& KODLAR() {
    static const QStringList l = [] {
        QStringList k;
        for (const auto& [kod, ad] : KAYNAK_TABLOSU()) k << kod;
        return k;
    }();
    return l;
}

QString yon(const QString& kod) {
    if (kod.endsWith(QStringLiteral("_alis")) || kod.endsWith(QStringLiteral("_gider")) ||
        kod == QStringLiteral("qr_alis") || kod == QStringLiteral("utts"))
        return QStringLiteral("alis");
    if (kod.endsWith(QStringLiteral("_satis")) || kod.endsWith(QStringLiteral("_gelir")) ||
        kod == QStringLiteral("treewin") || kod == QStringLiteral("gib_530"))
        return QStringLiteral("satis");
    return {};
}

QStringList secim(const Json& havuz, const QString& sirket_id) {
    const Json& kodlar = json_al(json_al(havuz, "secim"), sirket_id.toStdString().c_str());
    QSet<QString> secili;
    if (kodlar.is_array())
        for (const Json& k : kodlar) secili.insert(fis_ortak::json_metin(k));
    QStringList l;
    for (const QString& kod : KODLAR())
        if (secili.contains(kod)) l << kod;
    return l;
}

QStringList isaretli_firmalar(const Json& havuz) {
    QStringList l;
    const Json& s = json_al(havuz, "secim");
    if (!s.is_object()) return l;
    for (auto it = s.begin(); it != s.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        if (!secim(havuz, id).isEmpty()) l << id;
    }
    return l;
}

QString _kat(const QString& s) {
    static const QString TR = QStringLiteral("çğıöşüâîÇĞİÖŞÜÂÎ");
    static const QString LA = QStringLiteral("cgiosuaiCGIOSUAI");
    QString k = s;
    for (QChar& c : k) {
        const qsizetype i = TR.indexOf(c);
        if (i >= 0) c = LA[i];
    }
    return k.toUpper();
}

bool onay_sorunlu(const QString& onay) {
    const QString k = _kat(onay);
    for (const char* parca : {"IPTAL", "RED", "ITIRAZ", "SILIN", "IADE"})
        if (k.contains(QLatin1String(parca))) return true;
    return false;
}

Belgeler tekillestir(const QList<Json>& belgeler) {
    Belgeler r;
    std::map<std::pair<QString, QString>, QList<qsizetype>> dosyalar;  // key -> indexes of kept documents
    for (const Json& b : belgeler) {
        if (!b.is_object()) continue;
        Json kopya = b;
        const QString kod = metin(b, "kod");
        kopya["kodlar"] = kod.isEmpty() ? Json::array() : Json::array({kod.toStdString()});
        QString kaynak = metin(b, "kaynak");
        if (kaynak.isEmpty()) kaynak = kaynak_adi(kod);
        kopya["kaynak"] = kaynak.toStdString();
        const QString no = no_kat(metin(b, "no"));
        if (no.isEmpty()) {
            r.belgeler << kopya;
            continue;
        }
        const QString vkn = metin(b, "vkn").trimmed();
        QList<qsizetype>& adaylar = dosyalar[{yon(kod), no}];
        qsizetype eslesen = -1;
        for (const qsizetype i : adaylar) {
            const QString o = metin(r.belgeler[i], "vkn").trimmed();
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
        const QStringList tutulan_kodlar = kodlari(tutulan);
        if (!kod.isEmpty() && !tutulan_kodlar.contains(kod)) {
            tutulan["kodlar"].push_back(kod.toStdString());
            const QString adlar = metin(tutulan, "kaynak");
            if (!adlar.split(QStringLiteral(" + ")).contains(kaynak))
                tutulan["kaynak"] = (adlar.isEmpty() ? kaynak : adlar + QStringLiteral(" + ") + kaynak).toStdString();
        }
        if (bos_deger(json_al(tutulan, "toplam")) && !bos_deger(json_al(b, "toplam")))
            for (const char* alan : TUTAR_ALANLARI)
                if (b.contains(alan)) tutulan[alan] = b[alan];
        for (const char* alan : DOLDURULAN_ALANLAR)
            if (bos_deger(json_al(tutulan, alan)) && !bos_deger(json_al(b, alan))) tutulan[alan] = b[alan];
    }
    return r;
}

Belgeler firma_belgeleri(const Json& havuz, const QString& sirket_id, bool yalniz_secili) {
    const std::string id = sirket_id.toStdString();
    const Json& sonuc = json_al(json_al(havuz, "sonuc"), id.c_str());
    const QStringList secili = secim(havuz, sirket_id);
    QList<Json> hepsi;
    for (const QString& kod : KODLAR()) {
        if (yalniz_secili && !secili.contains(kod)) continue;
        const Json& belgeler = json_al(json_al(sonuc, kod.toStdString().c_str()), "belgeler");
        if (!belgeler.is_array()) continue;
        for (const Json& b : belgeler) {
            if (!b.is_object()) continue;
            Json kopya = b;
            kopya["kod"] = kod.toStdString();
            hepsi << kopya;
        }
    }
    return tekillestir(hepsi);
}

int muhasebelesmemis(const QList<Json>& belgeler) {
    return int(std::count_if(belgeler.begin(), belgeler.end(), [](const Json& b) {
        return metin(b, "fis_no").trimmed().isEmpty() && !onay_sorunlu(metin(b, "onay"));
    }));
}

std::optional<QDate> tarih_coz(const QString& metin_) {
    const QString m = metin_.trimmed();
    if (m.isEmpty()) return std::nullopt;
    for (const char* bicim : {"d/M/yyyy", "d.M.yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(m, QLatin1String(bicim));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

bool tarih_uyar(const QString& tarih, const QString& kip, const QDate& bugun_) {
    if (kip.isEmpty()) return true;
    const std::optional<QDate> d = tarih_coz(tarih);
    if (!d) return false;
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    if (kip.startsWith(QStringLiteral("ay:"))) {
        const QDate ay = QDate::fromString(kip.mid(3).trimmed() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        return ay.isValid() && d->year() == ay.year() && d->month() == ay.month();
    }
    if (kip == QStringLiteral("bu_yil")) return d->year() == bugun.year();
    QString ad = kip;
    if (kip == QStringLiteral("onceki_ay")) ad = QStringLiteral("gecen_ay");
    const auto [ilk, son] = hizli_aralik(ad, bugun);
    return *d >= ilk && *d <= son;
}

bool tevkifatli_mi(const Json& belge) {
    if (_kat(metin(belge, "sinif")).trimmed() == QStringLiteral("TEVKIFAT")) return true;
    const Json& t = json_al(belge, "tevkifat");
    if ((t.is_number() && t.get<double>() != 0.0) || (t.is_boolean() && t.get<bool>()) ||
        (t.is_string() && !QString::fromStdString(t.get<std::string>()).trimmed().isEmpty()) ||
        (t.is_object() && !t.empty()) || (t.is_array() && !t.empty()))
        return true;
    for (const char* alan : {"fatura_turu", "tur", "tip"})
        if (_kat(metin(belge, alan)).contains(QStringLiteral("TEVKIFAT"))) return true;
    return false;
}

int alis_tevkifat(const QList<Json>& belgeler, const QString& kip, const QDate& bugun) {
    int n = 0;
    for (const Json& b : belgeler) {
        if (!b.is_object() || !tevkifatli_mi(b)) continue;
        const QStringList kodlar = kodlari(b);
        if (std::none_of(kodlar.begin(), kodlar.end(), [](const QString& k) { return yon(k) == QStringLiteral("alis"); }))
            continue;
        if (tarih_uyar(metin(b, "tarih"), kip, bugun)) ++n;
    }
    return n;
}

QString hata_onerisi(const QString& mesaj) {
    static const QList<std::pair<QRegularExpression, QString>> ONERILER = [] {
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
            // A suggestion that sends the user to the declaration page names it as "%1".
            QString cumle = QString::fromUtf8(oneri);
            if (cumle.contains(QLatin1String("%1"))) cumle = cumle.arg(modul_adlari::BEYANNAME_TAKIBI);
            l.append({QRegularExpression(QString::fromUtf8(desen), QRegularExpression::CaseInsensitiveOption), cumle});
        }
        return l;
    }();
    for (const auto& [desen, oneri] : ONERILER)
        if (desen.match(mesaj).hasMatch()) return oneri;
    return {};
}

QList<Json> bekleyen_isler(const Json& havuz, const QSet<QString>& gizliler) {
    QList<Json> l;
    const Json& adlar = json_al(havuz, "adlar");
    for (const QString& id : isaretli_firmalar(havuz)) {
        if (gizliler.contains(id) || gizliler.contains(QStringLiteral("sid:") + id)) continue;
        const std::string sid = id.toStdString();
        QString ad = metin(adlar, sid.c_str()).trimmed();
        if (ad.isEmpty()) ad = id;
        const Json& sonuclar = json_al(json_al(havuz, "sonuc"), sid.c_str());
        QStringList hatali;
        const Json* ilk = nullptr;
        for (const QString& kod : secim(havuz, id)) {
            const Json& kayit = json_al(sonuclar, kod.toStdString().c_str());
            if (metin(kayit, "durum") != HATA) continue;
            if (!ilk) ilk = &kayit;
            hatali << kaynak_adi(kod);
        }
        if (!hatali.isEmpty()) {
            QString ayrinti = hatali.join(QStringLiteral(", "));
            QString mesaj;
            const Json& hatalar = json_al(*ilk, "hatalar");
            if (hatalar.is_array() && !hatalar.empty()) mesaj = fis_ortak::json_metin(hatalar.front());
            if (mesaj.isEmpty()) mesaj = metin(*ilk, "hata");
            if (!mesaj.isEmpty()) {
                ayrinti += u'\n' + mesaj.left(200);
                const QString oneri = hata_onerisi(mesaj);
                if (!oneri.isEmpty()) ayrinti += QStringLiteral("\n→ ") + oneri;
            }
            l.append(Json{{"sirket_id", sid},
                          {"firma", ad.toStdString()},
                          {"tur", "hata"},
                          {"sayi", hatali.size()},
                          {"metin", QStringLiteral("%1 kaynakta sorgu hatası").arg(hatali.size()).toStdString()},
                          {"ayrinti", ayrinti.toStdString()}});
        }
        const int muhasebesiz = muhasebelesmemis(firma_belgeleri(havuz, id).belgeler);
        if (muhasebesiz > 0)
            l.append(Json{{"sirket_id", sid},
                          {"firma", ad.toStdString()},
                          {"tur", "muhasebe"},
                          {"sayi", muhasebesiz},
                          {"metin", QStringLiteral("%1 fatura muhasebeleşmemiş").arg(muhasebesiz).toStdString()},
                          {"ayrinti", "Velon'nın entegrasyon listesinde fiş numarası olmayan faturalar"}});
    }
    return l;
}

} // namespace cekirdek::entegrasyon
