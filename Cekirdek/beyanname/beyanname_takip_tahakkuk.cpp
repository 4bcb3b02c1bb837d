// Accrual notices and archives: the amounts, due dates and workplace nets read from the
// notices' text, and the filing of declaration and SGK archives under the program's names.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::metin;

// ---- Shared helpers ----

namespace ic {

QString fis_metni(const QString& yol) {
    const QStringList sayfalar = altyapi::pdf_duz_metinler(yol);
    return sayfalar.mid(0, 3).join(u'\n');
}

QString hata_cumlesi(const std::exception& e, const QString& yol) {
    if (const auto* p = dynamic_cast<const altyapi::PdfHatasi*>(&e)) {
        log().warning(QStringLiteral("PDF okunamadı (%1): %2").arg(QDir::toNativeSeparators(yol), QString::fromUtf8(p->what())));
        return p->cumle();
    }
    return hata_metni::kullanici_cumlesi(e, yol);
}

} // namespace ic

namespace {

// An amount the Turkish way: 1-3 digits, groups of "." and three digits, "," and two digits.
const QString TUTAR = QStringLiteral("\\d{1,3}(?:\\.\\d{3})*,\\d{2}");

const QString ZIP_HATASI = QStringLiteral("ZIP açılamadı: %1");
const QString TOPLAM_YOK = QStringLiteral("fişte TOPLAM satırı bulunamadı");
const QString FIS_OKUNAMADI = QStringLiteral("tahakkuk fişi okunamadı: %1");
const QString NET_YOK = QStringLiteral("SGK fişinde ÖDENECEK NET TUTAR bulunamadı");
const QString SGK_OKUNAMADI = QStringLiteral("SGK fişi okunamadı: %1");
const QString DOSYA_YOK = QStringLiteral("dosya yok");

double tutar(const QString& metin_) {
    return altyapi::yuvarla2(altyapi::tutar_oku(metin_, altyapi::TutarYazimi::Turkce).value_or(0.0));
}

QString iso_tarih(const QString& gg_aa_yyyy) {
    const QDate d = QDate::fromString(gg_aa_yyyy, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

Json okunamayan(const QString& cumle) {
    return Json{{"toplam", nullptr},
                {"vade", ""},
                {"kalemler", Json::array()},
                {"okundu", false},
                {"hata", altyapi::ss(FIS_OKUNAMADI.arg(cumle))}};
}

// Why a document could not be written, as a sentence.
QString yazma_cumlesi(const QString& yol, const altyapi::YazmaSonucu& s) {
    altyapi::DosyaHatasi h;
    h.tur = s.tutuluyor() ? altyapi::DosyaHatasi::Tur::Tutuluyor : altyapi::DosyaHatasi::Tur::Yazilamadi;
    h.yol = yol;
    h.ayrinti = s.hata;
    ic::log().warning(QStringLiteral("Belge yazılamadı (%1): %2").arg(QDir::toNativeSeparators(yol), s.hata));
    return h.cumle();
}

// The sentence of an archive that cannot be opened or unpacked, logged.
QString zip_hatasi(const QString& ayrinti) {
    const QString h = ZIP_HATASI.arg(ayrinti);
    ic::log().warning(h);
    return h;
}

// The archive at `yol`; on failure nothing, with its logged sentence in `hata`.
std::unique_ptr<altyapi::ZipOkuyucu> zip_ac(const QString& yol, QString& hata) {
    auto acilan = altyapi::ZipOkuyucu::ac(yol);
    if (!acilan) {
        hata = zip_hatasi(acilan.hata().cumle());
        return nullptr;
    }
    return std::move(acilan).deger();
}

// One archive entry written to `hedef`; the failure's sentence, or empty text.
QString girdiyi_yaz(const altyapi::ZipOkuyucu& zip, const QString& girdi, const QString& hedef) {
    const altyapi::Sonuc<QByteArray> icerik = zip.parca_oku(girdi);
    if (!icerik) return icerik.hata().cumle();
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(hedef, *icerik);
    return s ? QString() : yazma_cumlesi(hedef, s);
}

} // namespace

// ---- Notices ----

Json tahakkuk_metni_coz(const QString& metin_) {
    static const QRegularExpression KALEM(
        QStringLiteral("^\\s*(\\d{4})\\s+(\\S+)\\s+(%1)\\s+(%1)\\s+(%1)\\s+(%1)\\s+(\\d{2}/\\d{2}/\\d{4})(?!\\d)").arg(TUTAR),
        QRegularExpression::MultilineOption);
    static const QRegularExpression TOPLAM(QStringLiteral("^\\s*TOPLAM\\s+(%1)(?!\\d)").arg(TUTAR),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression DONEM(
        QStringLiteral("(?<![\\d/])(\\d{2}/\\d{4})[ \\t]*-[ \\t]*(\\d{2}/\\d{4})(?![\\d/])"));
    static const QRegularExpression TARIH(QStringLiteral("(?<![\\d/])(\\d{2}/\\d{2}/\\d{4})(?![\\d/])"));

    Json kalemler = Json::array();
    QString vade;
    altyapi::KurusToplami odenecekler;
    for (auto it = KALEM.globalMatch(metin_); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kalem_vadesi = iso_tarih(m.captured(7));
        if (!kalem_vadesi.isEmpty() && kalem_vadesi > vade) vade = kalem_vadesi;
        const double odenecek_ = tutar(m.captured(6));
        odenecekler += odenecek_;
        kalemler.push_back(Json{{"kod", altyapi::ss(m.captured(1))},
                                {"ad", altyapi::ss(m.captured(2))},
                                {"matrah", tutar(m.captured(3))},
                                {"tahakkuk", tutar(m.captured(4))},
                                {"mahsup", tutar(m.captured(5))},
                                {"odenecek", odenecek_},
                                {"vade", altyapi::ss(kalem_vadesi)}});
    }
    Json toplam = nullptr;
    if (const QRegularExpressionMatch m = TOPLAM.match(metin_); m.hasMatch())
        toplam = tutar(m.captured(1));
    else if (!kalemler.empty())
        toplam = odenecekler.tl();

    QString donem;
    if (const QRegularExpressionMatch m = DONEM.match(metin_); m.hasMatch()) donem = m.captured(1) + u'-' + m.captured(2);
    QString kabul;
    if (const qsizetype yer = metin_.indexOf(QLatin1String("Kabul Tarihi")); yer >= 0)
        if (const qsizetype satir_sonu = metin_.indexOf(u'\n', yer); satir_sonu >= 0)
            if (const QRegularExpressionMatch m = TARIH.match(metin_, satir_sonu); m.hasMatch()) kabul = m.captured(1);

    return Json{{"toplam", toplam},
                {"vade", altyapi::ss(vade)},
                {"kalemler", kalemler},
                {"donem", altyapi::ss(donem)},
                {"kabul", altyapi::ss(kabul)}};
}

Json tahakkuk_oku(const QString& yol) {
    try {
        Json r = tahakkuk_metni_coz(ic::fis_metni(yol));
        const bool okundu = !r["toplam"].is_null();
        r["okundu"] = okundu;
        r["hata"] = okundu ? std::string() : altyapi::ss(TOPLAM_YOK);
        return r;
    } catch (const std::exception& e) {
        return okunamayan(ic::hata_cumlesi(e, yol));
    } catch (...) {
        return okunamayan(hata_metni::kullanici_cumlesi(std::current_exception(), yol));
    }
}

SgkOkuma sgk_metni_coz(const QString& metin_) {
    static const QRegularExpression NET(QStringLiteral("(?:ÖDENECEK|ODENECEK)\\s+NET\\s+TUTAR\\s+(%1)(?!\\d)").arg(TUTAR));
    static const QRegularExpression SICIL(QStringLiteral("Sicil No\\s*:\\s*(\\S+)"));
    SgkOkuma o;
    if (const QRegularExpressionMatch m = NET.match(metin_); m.hasMatch()) o.net = tutar(m.captured(1));
    if (const QRegularExpressionMatch m = SICIL.match(metin_); m.hasMatch()) o.sicil = m.captured(1);
    return o;
}

// ---- Archives ----

ZipSonucu zip_isle(const QString& zip_yolu, Json& kayit, const QString& klasor_) {
    ZipSonucu r;
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const QString hedef = klasor_yolu(klasor, kayit);
    const std::unique_ptr<altyapi::ZipOkuyucu> acilan = zip_ac(zip_yolu, r.hata);
    if (!acilan) return r;
    const altyapi::ZipOkuyucu& zip = *acilan;
    // The entry's name only tells which document it is; the last of a kind wins.
    QString beyan_girdisi, tahakkuk_girdisi;
    for (const altyapi::ZipGirdisi& g : zip.girdiler()) {
        if (g.klasor) continue;
        const QString ad = g.ad.toUpper();
        if (!ad.endsWith(QLatin1String(".PDF"))) continue;
        if (ad.contains(QLatin1String("_BYN_")) || ad.endsWith(QLatin1String("_BYN.PDF")))
            beyan_girdisi = g.ad;
        else if (ad.contains(QLatin1String("_THK_")) || ad.endsWith(QLatin1String("_THK.PDF")))
            tahakkuk_girdisi = g.ad;
    }
    for (const auto& [girdi, belge, cikti] : {std::tuple{&beyan_girdisi, &BELGE_BEYANNAME, &r.beyanname},
                                             std::tuple{&tahakkuk_girdisi, &BELGE_TAHAKKUK, &r.tahakkuk}}) {
        if (girdi->isEmpty()) continue;
        const QString yol = QDir(hedef).filePath(dosya_adi(kayit, *belge));
        if (const QString h = girdiyi_yaz(zip, *girdi, yol); !h.isEmpty()) {
            r.hata = zip_hatasi(h);
            return r;
        }
        *cikti = yol;
    }
    if (!kayit.is_object()) kayit = Json::object();
    if (!kayit["dosyalar"].is_object()) kayit["dosyalar"] = Json::object();
    if (!r.beyanname.isEmpty()) kayit["dosyalar"]["beyanname"] = altyapi::ss(ic::goreli_yol(klasor, r.beyanname));
    if (!r.tahakkuk.isEmpty()) {
        kayit["dosyalar"]["tahakkuk"] = altyapi::ss(ic::goreli_yol(klasor, r.tahakkuk));
        kayit["tahakkuk"] = tahakkuk_oku(r.tahakkuk);
    }
    return r;
}

SgkZipSonucu sgk_zip_isle(const QString& zip_yolu, Json& kayit, const QString& klasor_) {
    SgkZipSonucu r;
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const QString hedef = klasor_yolu(klasor, kayit);
    const std::unique_ptr<altyapi::ZipOkuyucu> acilan = zip_ac(zip_yolu, r.hata);
    if (!acilan) return r;
    const altyapi::ZipOkuyucu& zip = *acilan;

    // The pairs by sequence number; the later entry of a number and kind wins.
    struct Cift {
        QString tahakkuk, hizmet, rakamlar;
    };
    static const QRegularExpression SGK_GIRDISI(QStringLiteral("_(THK|HZM)_(\\d+)\\.pdf$"),
                                                QRegularExpression::CaseInsensitiveOption);
    std::map<qulonglong, Cift> ciftler;
    for (const altyapi::ZipGirdisi& g : zip.girdiler()) {
        if (g.klasor) continue;
        const QRegularExpressionMatch m = SGK_GIRDISI.match(g.ad);
        if (!m.hasMatch()) continue;
        bool sayi_mi = false;
        const qulonglong sira = m.captured(2).toULongLong(&sayi_mi);
        if (!sayi_mi) continue;
        Cift& c = ciftler[sira];
        (m.captured(1).compare(QLatin1String("THK"), Qt::CaseInsensitive) == 0 ? c.tahakkuk : c.hizmet) = g.ad;
        c.rakamlar = m.captured(2);
    }

    Json isyerleri = Json::array();
    QStringList sorunlar;
    altyapi::KurusToplami toplam;
    bool hepsi_okundu = !ciftler.empty();
    for (const auto& [sira, c] : ciftler) {
        const QString ek = ciftler.size() > 1 ? QStringLiteral("isyeri") + c.rakamlar : QString();
        Json isyeri{{"sira", sira}, {"sicil", ""}, {"net", nullptr}, {"tahakkuk", ""}, {"hizmet", ""}, {"hata", ""}};
        if (!c.tahakkuk.isEmpty()) {
            const QString yol = QDir(hedef).filePath(dosya_adi(kayit, BELGE_TAHAKKUK, ek));
            if (const QString h = girdiyi_yaz(zip, c.tahakkuk, yol); !h.isEmpty()) {
                r.hata = zip_hatasi(h);
                return r;
            }
            isyeri["tahakkuk"] = altyapi::ss(ic::goreli_yol(klasor, yol));
            QString sorun;
            try {
                const SgkOkuma o = sgk_metni_coz(ic::fis_metni(yol));
                isyeri["sicil"] = altyapi::ss(o.sicil);
                if (o.net) isyeri["net"] = *o.net;
                else sorun = NET_YOK;
            } catch (const std::exception& e) {
                sorun = SGK_OKUNAMADI.arg(ic::hata_cumlesi(e, yol));
            } catch (...) {
                sorun = SGK_OKUNAMADI.arg(hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            }
            isyeri["hata"] = altyapi::ss(sorun);
            if (!sorun.isEmpty()) sorunlar << sorun;
        }
        if (!c.hizmet.isEmpty()) {
            const QString yol = QDir(hedef).filePath(dosya_adi(kayit, BELGE_HIZMET, ek));
            if (const QString h = girdiyi_yaz(zip, c.hizmet, yol); !h.isEmpty()) {
                r.hata = zip_hatasi(h);
                return r;
            }
            isyeri["hizmet"] = altyapi::ss(ic::goreli_yol(klasor, yol));
        }
        if (isyeri["net"].is_number())
            toplam += isyeri["net"].get<double>();
        else
            hepsi_okundu = false;
        isyerleri.push_back(std::move(isyeri));
    }

    const std::optional<int> yil = ic::tamsayi(al(kayit, "yil"));
    const std::optional<int> ay = ic::tamsayi(al(kayit, "ay"));
    if (!kayit.is_object()) kayit = Json::object();
    kayit["dosyalar"] = Json{{"isyerleri", isyerleri}};
    kayit["tahakkuk"] = Json{{"toplam", hepsi_okundu ? Json(toplam.tl()) : Json(nullptr)},
                             {"vade", altyapi::ss(yil && ay ? sgk_vadesi(*yil, *ay) : QString())},
                             {"okundu", hepsi_okundu},
                             {"hata", altyapi::ss(hepsi_okundu ? QString()
                                                  : sorunlar.isEmpty() ? DOSYA_YOK
                                                                       : sorunlar.join(QStringLiteral("; ")))}};
    r.isyerleri = std::move(isyerleri);
    return r;
}

} // namespace cekirdek::beyanname_takip
