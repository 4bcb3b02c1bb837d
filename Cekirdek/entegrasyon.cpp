#include "Cekirdek/entegrasyon.h"

#include "Cekirdek/ayarlar.h"
#include "Cekirdek/fatura_fis.h"
#include "Cekirdek/hatalar.h"
#include "Cekirdek/sema.h"

#include "Fis_Ortak/cerceve.h"

#include <QDir>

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

QList<Json> bekleyen_isler(const Json&, const QSet<QString>&) { return {}; }

} // namespace cekirdek::entegrasyon
