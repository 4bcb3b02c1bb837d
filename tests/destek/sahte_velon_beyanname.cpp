#include "sahte_velon_beyanname.h"

#include "Altyapi/cp1254.h"

#include <QDate>
#include <array>
#include <QMap>
#include <mutex>

namespace destek {

using altyapi::Json;

namespace {

const QString SINIR_MESAJI = QStringLiteral("En fazla %1 kayıt listelenir; süzgeci daraltın.");
const QString YOK_MESAJI = QStringLiteral("Aradığınız kriterlere uygun beyanname bulunmamaktadır.");
const QString DOSYASIZ_MESAJI = QStringLiteral("Seçilen beyannamelerde indirilebilecek dosya bulunamadı.");
constexpr int LISTE_SINIRI = 500;

QString alan(const Json& j, const char* ad) {
    if (!j.is_object() || !j.contains(ad)) return {};
    const Json& v = j[ad];
    if (v.is_string()) return altyapi::qs(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    return {};
}

quint32 crc32(const QByteArray& b) {
    static const auto tablo = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : b) c = tablo[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void u16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void u32(QByteArray& b, quint32 v) {
    u16(b, quint16(v & 0xFFFF));
    u16(b, quint16(v >> 16));
}

// A period DDMMYYYY's month and year.
QString ay_of(const QString& donem) { return donem.size() == 8 ? QString::number(donem.mid(2, 2).toInt()) : QString(); }
QString yil_of(const QString& donem) { return donem.size() == 8 ? donem.mid(4, 4) : QString(); }
QDate gun(const QString& t) { return QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy")); }

} // namespace

Json velon_beyan(const QString& oid, const QString& kisa_ad, const QString& vkn, const QString& kod, const QString& donem_bas,
                 const QString& donem_bit, const QString& tanim, const QString& yukleme) {
    Json j = Json::object();
    j["beyanOid"] = altyapi::ss(oid);
    j["beyanDurum"] = 2;
    j["beyanDurumAciklama"] = "Onaylandı";
    j["beyannameKodu"] = altyapi::ss(kod);
    j["ebildirgeSayisi"] = kod == QLatin1String("MUHSGK") ? 1 : 0;
    j["vkn"] = altyapi::ss(vkn);
    j["tckn"] = "";
    j["beyannameTanimOid"] = altyapi::ss(tanim);
    j["donemBas"] = altyapi::ss(donem_bas);
    j["donemBit"] = altyapi::ss(donem_bit);
    j["sirketKisaAd"] = altyapi::ss(kisa_ad);
    j["mukellefAdi"] = altyapi::ss(kisa_ad + QStringLiteral(" A.Ş."));
    j["vdKodu"] = "034";
    j["yuklemeZamani"] = altyapi::ss(yukleme);
    j["beyanDonem"] = altyapi::ss(donem_bas.mid(2, 2) + QLatin1Char('/') + donem_bas.mid(4));
    return j;
}

struct SahteBeyannameTakibi::Ic {
    mutable std::mutex kilit;
    VelonBeyannameEkrani e;
    bool getirildi = false;
    QMap<int, QPair<QString, QByteArray>> ziplar;
    int zip_no = 0;

    QList<VelonBeyanSatiri> gorunen() const {
        QList<VelonBeyanSatiri> l;
        for (const VelonBeyanSatiri& s : e.satirlar)
            if (!s.getirilecek || getirildi) l << s;
        return l;
    }
    static QString metin(const VelonBeyanSatiri& s) {
        return s.ham.isEmpty() ? QString::fromStdString(s.beyan.dump()) : s.ham;
    }
    QString satir_html(const VelonBeyanSatiri& s) const {
        const Json& b = s.beyan;
        return QStringLiteral("<tr beyan=\"%1\"><td><input type=\"checkbox\" class=\"checks\"></td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
            .arg(SahteVelon::h(metin(s)), SahteVelon::h(alan(b, "mukellefAdi")), SahteVelon::h(alan(b, "beyannameKodu")),
                 SahteVelon::h(alan(b, "beyanDonem")), SahteVelon::h(alan(b, "yuklemeZamani")));
    }

    // The rows a filter lists.
    QList<VelonBeyanSatiri> sec(const VelonIstek& istek) const {
        const QString durum = istek.alan(QStringLiteral("beyannameDurum"));
        const QString kod = istek.alan(QStringLiteral("beyannameKodu"));
        const QString no = istek.alan(QStringLiteral("tcknVkn"));
        const QString ay = istek.alan(QStringLiteral("ay"));
        const QString yil = istek.alan(QStringLiteral("yil"));
        const QDate bas = gun(istek.alan(QStringLiteral("yuklemeZamaniBas")));
        const QDate bit = gun(istek.alan(QStringLiteral("yuklemeZamaniBit")));
        QList<VelonBeyanSatiri> l;
        for (const VelonBeyanSatiri& s : gorunen()) {
            const Json& b = s.beyan;
            if (!durum.isEmpty() && alan(b, "beyanDurum") != durum) continue;
            if (!kod.isEmpty() && alan(b, "beyannameKodu") != kod) continue;
            if (!no.isEmpty() && alan(b, "vkn") != no && alan(b, "tckn") != no) continue;
            if (!ay.isEmpty() && ay_of(alan(b, "donemBas")) != ay) continue;
            if (!yil.isEmpty() && yil_of(alan(b, "donemBas")) != yil) continue;
            const QDate y = gun(alan(b, "yuklemeZamani"));
            if (bas.isValid() && y.isValid() && y < bas) continue;
            if (bit.isValid() && y.isValid() && y > bit) continue;
            l << s;
        }
        return l;
    }

    VelonCevap listele(const VelonIstek& istek) const {
        const QList<VelonBeyanSatiri> l = sec(istek);
        Json c = Json::object();
        c["satirlar"] = Json::array();
        for (qsizetype i = 0; i < l.size() && i < LISTE_SINIRI; ++i) c["satirlar"].push_back(altyapi::ss(metin(l[i])));
        QString mesaj;
        if (l.isEmpty()) mesaj = YOK_MESAJI;
        else if (l.size() > LISTE_SINIRI && e.en_fazla_mesaji) mesaj = SINIR_MESAJI.arg(LISTE_SINIRI);
        c["mesaj"] = altyapi::ss(mesaj);
        return VelonCevap::json(QByteArray::fromStdString(c.dump()));
    }

    // A bulk request: the board lines, the ZIP (0: none) and a message.
    VelonCevap toplu(const VelonIstek& istek) {
        const QString tur = istek.alan(QStringLiteral("tur"));
        QStringList ids;
        for (const QString& p : istek.alan(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts)) ids << p.trimmed();
        QMap<QString, Json> satirlar;
        for (const VelonBeyanSatiri& s : gorunen()) satirlar.insert(alan(s.beyan, "beyanOid"), s.beyan);
        Json c = Json::object();
        Json pano = Json::array();
        const QString ad_turu = tur == QLatin1String("sgk") ? QStringLiteral("SGK") : QStringLiteral("beyanname");
        pano.push_back(altyapi::ss(QStringLiteral("Toplu indirme hazırlanıyor (%1 %2)").arg(QString::number(ids.size()), ad_turu)));
        QList<QPair<QString, QByteArray>> uyeler;
        bool dosya_var = false;
        for (const QString& id : ids) {
            if (!satirlar.contains(id)) continue;
            const Json& b = satirlar.value(id);
            const QStringList adlar = uye_adlari(b, tur, e.isyeri);
            if (e.takilan.contains(id)) {
                QString kok = adlar.value(0);
                kok = kok.left(kok.lastIndexOf(tur == QLatin1String("sgk") ? QStringLiteral("_THK_") : QStringLiteral("_BYN_")));
                pano.push_back(altyapi::ss(kok + QLatin1Char(' ') + ad_turu + QStringLiteral(" indiriliyor")));
                c["pano"] = pano;
                c["zip"] = 0;
                c["mesaj"] = "";
                return VelonCevap::json(QByteArray::fromStdString(c.dump()));
            }
            if (e.dosyasiz.contains(id)) continue;
            dosya_var = true;
            for (const QString& ad : adlar) {
                pano.push_back(altyapi::ss(ad + QLatin1Char(' ') + ad_turu + QStringLiteral(" indiriliyor")));
                uyeler.append({ad, QByteArrayLiteral("%PDF-1.4\n% ") + ad.toUtf8() + QByteArrayLiteral("\n%%EOF\n")});
            }
        }
        if (!dosya_var) {
            c["pano"] = pano;
            c["zip"] = 0;
            c["mesaj"] = altyapi::ss(DOSYASIZ_MESAJI);
            return VelonCevap::json(QByteArray::fromStdString(c.dump()));
        }
        pano.push_back(altyapi::ss(QStringLiteral("Toplu indirme tamamlandı: %1 dosya indirildi.").arg(uyeler.size())));
        const int no = ++zip_no;
        const QString zip_adi = tur == QLatin1String("sgk") ? QStringLiteral("SGK_Bildirgeler_%1.zip").arg(no)
                                                            : QStringLiteral("Beyannameler_%1.zip").arg(no);
        ziplar.insert(no, {zip_adi, cp1254_zip(uyeler)});
        c["pano"] = pano;
        c["zip"] = no;
        c["mesaj"] = "";
        return VelonCevap::json(QByteArray::fromStdString(c.dump()));
    }

    VelonCevap sayfa(SahteVelon& site, const QString& sablon) const {
        QString satirlar;
        const QList<VelonBeyanSatiri> l = gorunen();
        for (qsizetype i = 0; i < l.size() && i < e.ilk_gosterilen; ++i) satirlar += satir_html(l[i]);
        QSet<QString> kodlar{QStringLiteral("KDV1"), QStringLiteral("MUHSGK"), QStringLiteral("KURUMLAR"), QStringLiteral("GELIR")};
        for (const VelonBeyanSatiri& s : e.satirlar) kodlar.insert(alan(s.beyan, "beyannameKodu"));
        QStringList sirali(kodlar.begin(), kodlar.end());
        sirali.removeAll(QString());
        sirali.sort();
        QString secenekler;
        for (const QString& k : sirali) secenekler += QStringLiteral("<option value=\"%1\">%1</option>").arg(SahteVelon::h(k));
        return VelonCevap::html(site.sayfa(sablon, {{QStringLiteral("SATIRLAR"), satirlar},
                                                    {QStringLiteral("KODLAR"), secenekler},
                                                    {QStringLiteral("YIL_DOLUM_MS"), QString::number(e.yil_dolum_ms)}}));
    }
};

SahteBeyannameTakibi::SahteBeyannameTakibi(SahteVelon& velon) : ic_(std::make_shared<Ic>()) {
    std::shared_ptr<Ic> ic = ic_;
    velon.ekran_ekle(
        QStringLiteral("gibBeyannameTakip.do"), SahteVelon::kaynak_sablon(QStringLiteral("beyanname_takip.html")),
        [ic](SahteVelon& site, const VelonIstek& istek, const QString& sablon) {
            std::lock_guard<std::mutex> k(ic->kilit);
            const QString islem = istek.sorgu_degeri(QStringLiteral("islem"));
            if (islem == QLatin1String("listele")) return ic->listele(istek);
            if (islem == QLatin1String("toplu")) return ic->toplu(istek);
            if (islem == QLatin1String("zip")) {
                const auto z = ic->ziplar.value(istek.sorgu_degeri(QStringLiteral("no")).toInt());
                if (z.first.isEmpty()) return VelonCevap::html(QStringLiteral("<html><body>Dosya yok.</body></html>"), 404);
                return VelonCevap::indirme(z.first, z.second);
            }
            if (islem == QLatin1String("getir")) {
                Json c = {{"paket", ic->e.getir_paket}, {"sessiz", ic->e.getir_sessiz}};
                return VelonCevap::json(QByteArray::fromStdString(c.dump()));
            }
            if (islem == QLatin1String("getir_bitti")) {
                ic->getirildi = true;
                return VelonCevap::json("{}");
            }
            return ic->sayfa(site, sablon);
        });
    velon.ekran_ekle(QStringLiteral("eBildirgeTopluGonderimAction.do"), SahteVelon::kaynak_sablon(QStringLiteral("ebildirge_toplu.html")),
                     [ic](SahteVelon& site, const VelonIstek&, const QString& sablon) {
                         std::lock_guard<std::mutex> k(ic->kilit);
                         QString satirlar;
                         for (const QString& ad : ic->e.isyerleri)
                             satirlar += QStringLiteral("<tr><td><input type=\"checkbox\"></td><td> %1 </td><td>Hazır</td></tr>")
                                             .arg(SahteVelon::h(ad));
                         return VelonCevap::html(site.sayfa(sablon, {{QStringLiteral("SATIRLAR"), satirlar}}));
                     });
}

SahteBeyannameTakibi::~SahteBeyannameTakibi() = default;

void SahteBeyannameTakibi::koy(const VelonBeyannameEkrani& e) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->e = e;
}

VelonBeyannameEkrani SahteBeyannameTakibi::ekran() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->e;
}

void SahteBeyannameTakibi::satirlar_koy(const QList<Json>& satirlar) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->e.satirlar.clear();
    for (const Json& s : satirlar) ic_->e.satirlar.append({s, {}, false});
}

void SahteBeyannameTakibi::sifirla() {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->e = VelonBeyannameEkrani();
    ic_->getirildi = false;
    ic_->ziplar.clear();
}

bool SahteBeyannameTakibi::getirildi() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->getirildi;
}

QStringList SahteBeyannameTakibi::uye_adlari(const Json& satir, const QString& tur, const QString& isyeri) {
    const QString kisa = alan(satir, "sirketKisaAd");
    if (tur == QLatin1String("sgk"))
        return {QStringLiteral("%1_%2_THK_1.pdf").arg(kisa, isyeri), QStringLiteral("%1_%2_HZM_1.pdf").arg(kisa, isyeri)};
    QString no = alan(satir, "vkn");
    if (no.isEmpty()) no = alan(satir, "tckn");
    QStringList parca{kisa, alan(satir, "vdKodu"), no};
    if (!alan(satir, "beyannameTanimOid").isEmpty()) parca << alan(satir, "beyannameTanimOid");
    parca << alan(satir, "donemBas") + QLatin1Char('-') + alan(satir, "donemBit");
    const QString kok = parca.join(QLatin1Char('_'));
    return {kok + QStringLiteral("_BYN_1.pdf"), kok + QStringLiteral("_THK_1.pdf")};
}

QByteArray SahteBeyannameTakibi::cp1254_zip(const QList<QPair<QString, QByteArray>>& uyeler) {
    QByteArray zip, merkez;
    for (const auto& [ad, veri] : uyeler) {
        const QByteArray ham = altyapi::cp1254::kodla(ad).bayt;
        const quint32 crc = crc32(veri);
        const quint32 yer = quint32(zip.size());
        u32(zip, 0x04034b50);
        u16(zip, 20);
        u16(zip, 0);  // no flags: the name is not marked as UTF-8
        u16(zip, 0);  // stored
        u16(zip, 0);
        u16(zip, 0x21);
        u32(zip, crc);
        u32(zip, quint32(veri.size()));
        u32(zip, quint32(veri.size()));
        u16(zip, quint16(ham.size()));
        u16(zip, 0);
        zip += ham;
        zip += veri;
        u32(merkez, 0x02014b50);
        u16(merkez, 20);
        u16(merkez, 20);
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0x21);
        u32(merkez, crc);
        u32(merkez, quint32(veri.size()));
        u32(merkez, quint32(veri.size()));
        u16(merkez, quint16(ham.size()));
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0);
        u16(merkez, 0);
        u32(merkez, 0);
        u32(merkez, yer);
        merkez += ham;
    }
    const quint32 merkez_yeri = quint32(zip.size());
    zip += merkez;
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint16(uyeler.size()));
    u16(zip, quint16(uyeler.size()));
    u32(zip, quint32(merkez.size()));
    u32(zip, merkez_yeri);
    u16(zip, 0);
    return zip;
}

} // namespace destek
