#include "Cekirdek/velon/velon_firma_al.h"

#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <exception>

namespace cekirdek::velon_firma_al {

namespace {

QString metin(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return altyapi::qs(j[anahtar].get<std::string>());
}

QString rakamlar(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

void tur_denetle(const QString& defter_turu) {
    if (defter_turu != defter::BILANCO && defter_turu != defter::ISLETME)
        throw DegerHatasi(QStringLiteral("Bilinmeyen defter türü: %1").arg(defter_turu));
}

QString kirp(QString s) {
    s = s.left(60);
    static const QString uclar = QStringLiteral("._-");
    while (!s.isEmpty() && uclar.contains(s.front())) s.remove(0, 1);
    while (!s.isEmpty() && uclar.contains(s.back())) s.chop(1);
    return s;
}

} // namespace

const QList<QPair<QString, QString>>& SINIF_ADLARI() {
    static const QList<QPair<QString, QString>> l{{QStringLiteral("1"), QStringLiteral("1.Sınıf")},
                                                  {QStringLiteral("2"), QStringLiteral("2.Sınıf")},
                                                  {QStringLiteral("3"), QStringLiteral("İşletme Defteri")},
                                                  {QStringLiteral("4"), QStringLiteral("Serbest Meslek Defteri")},
                                                  {QStringLiteral("5"), QStringLiteral("Basit Usül")}};
    return l;
}

QStringList SINIFLAR(const QString& defter_turu) {
    if (defter_turu == defter::BILANCO) return {QStringLiteral("1")};
    if (defter_turu == defter::ISLETME) return {QStringLiteral("2")};
    return {};
}

QString durum_metni(const QString& durum) {
    if (durum == YENI) return QStringLiteral("eklenecek");
    if (durum == TEKRAR) return QStringLiteral("kontrol edin");
    if (durum == VAR) return QStringLiteral("zaten kayıtlı");
    return QStringLiteral("eklenemez");
}

int calisma_yili() { return QDate::currentDate().year(); }

QStringList musteri_komutu(const QString& hedef, int yil, const QString& defter_turu) {
    tur_denetle(defter_turu);
    return velon_gonder::robot_komutu({QStringLiteral("--musteri-tablosu"), hedef, QStringLiteral("--yil"), QString::number(yil),
                                       QStringLiteral("--sinif"), SINIFLAR(defter_turu).join(QLatin1Char(','))});
}

QStringList tum_musteri_komutu(const QString& hedef, int yil) {
    return velon_gonder::robot_komutu({QStringLiteral("--musteri-tablosu"), hedef, QStringLiteral("--yil"), QString::number(yil)});
}

QPair<Json, QList<Json>> tablo_oku(const QString& yol) {
    QByteArray b;
    bool okundu = false;
    {
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly)) {
            b = f.readAll();
            okundu = true;
        }
    }
    // The file holds titles and tax numbers: it goes whatever the reading gives.
    QFile::remove(yol);
    if (!okundu) throw MotorHatasi(QStringLiteral("Velon müşteri listesi okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    QString hata;
    const std::optional<Json> j = altyapi::json_coz(b, &hata);
    if (!j || !j->is_object()) throw MotorHatasi(QStringLiteral("Velon müşteri listesi okunamadı: %1").arg(hata));
    const Json filtre = j->contains("filtre") && (*j)["filtre"].is_object() ? (*j)["filtre"] : Json::object();
    QList<Json> kayitlar;
    if (j->contains("kayitlar") && (*j)["kayitlar"].is_array())
        for (const Json& k : (*j)["kayitlar"])
            if (k.is_object()) kayitlar << k;
    return {filtre, kayitlar};
}

QString klasor_adi(const Json& kayit) {
    QString ad = firma::ad_duzelt(metin(kayit, "kisa_ad"));
    QString rakamsiz = ad;
    rakamsiz.remove(QLatin1Char('_'));
    bool yalniz_rakam = !rakamsiz.isEmpty();
    for (QChar c : rakamsiz) yalniz_rakam = yalniz_rakam && c.isDigit();
    if (ad.isEmpty() || yalniz_rakam) {
        const QStringList kelimeler = metin(kayit, "uzun_ad").simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ad = firma::ad_duzelt(kelimeler.mid(0, 2).join(QLatin1Char(' ')));
    }
    return kirp(ad);
}

QList<MevcutFirma> mevcut_firmalar() {
    QList<MevcutFirma> l;
    const QDir kok(firma::FIRMALAR_DIZINI());
    if (!kok.exists()) return l;
    for (const QString& ad : kok.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (ad.startsWith(QLatin1Char('.'))) continue;
        MevcutFirma m;
        m.ad = ad;
        const QString dizin = kok.filePath(ad);
        try {
            const velon_gonder::Esleme e = velon_gonder::esleme_oku(dizin);
            m.sirket_id = e.sirket_id;
            m.vergi_no = rakamlar(e.vergi_no);
            m.velon_adi = e.musteri_adi;
        } catch (...) {
        }
        try {
            m.defter_turu = defter::turu(dizin);
        } catch (...) {
        }
        l << m;
    }
    return l;
}

QList<Aday> adaylar(const QList<Json>& kayitlar, const QString& defter_turu, const std::optional<QList<MevcutFirma>>& verilen) {
    const QList<MevcutFirma> mevcutlar = verilen ? *verilen : mevcut_firmalar();
    QSet<QString> anahtarlar, onerilen;
    for (const MevcutFirma& m : mevcutlar) anahtarlar.insert(m.ad.toUpper());
    QList<Aday> sonuc;
    for (const Json& k : kayitlar) {
        Aday a;
        a.kayit = k;
        const QString kimlik = metin(k, "sirket_id").trimmed();
        const QString vergi = rakamlar(metin(k, "vergi_no")), tc = rakamlar(metin(k, "tc"));
        const QString velon_adi = firma::arama_anahtari(metin(k, "kisa_ad").simplified());
        const QString onerilen_ad = klasor_adi(k);
        const MevcutFirma* bulunan = nullptr;
        QString olcut;
        const auto dene = [&](const QString& ad, const std::function<bool(const MevcutFirma&)>& uyar) {
            if (bulunan) return;
            for (const MevcutFirma& m : mevcutlar)
                if (uyar(m)) {
                    bulunan = &m;
                    olcut = ad;
                    return;
                }
        };
        dene(QStringLiteral("Velon kimliği"), [&](const MevcutFirma& m) { return !kimlik.isEmpty() && m.sirket_id == kimlik; });
        dene(QStringLiteral("vergi no"),
             [&](const MevcutFirma& m) { return !m.vergi_no.isEmpty() && (m.vergi_no == vergi || m.vergi_no == tc); });
        dene(QStringLiteral("Velon adı"), [&](const MevcutFirma& m) {
            return !velon_adi.isEmpty() && firma::arama_anahtari(m.velon_adi.simplified()) == velon_adi;
        });
        dene(QStringLiteral("klasör adı"),
             [&](const MevcutFirma& m) { return !onerilen_ad.isEmpty() && m.ad.toUpper() == onerilen_ad.toUpper(); });
        if (bulunan) {
            a.durum = VAR;
            a.klasor = bulunan->ad;
            a.mevcut = bulunan->ad;
            a.sebep = QStringLiteral("programda %1 olarak kayıtlı (%2 eşleşti)").arg(bulunan->ad, olcut);
            if (!bulunan->defter_turu.isEmpty() && !defter_turu.isEmpty() && bulunan->defter_turu != defter_turu) {
                a.tur_farki = bulunan->defter_turu;
                a.sebep += QStringLiteral(" — DEFTER TÜRÜ FARKLI: programda %1").arg(defter::tur_adi(bulunan->defter_turu));
            }
            sonuc << a;
            continue;
        }
        QString ad = onerilen_ad;
        if (ad.isEmpty()) {
            a.durum = GECERSIZ;
            a.sebep = QStringLiteral("klasör adına çevrilemedi");
            sonuc << a;
            continue;
        }
        bool tekrar = false;
        if (onerilen.contains(ad.toUpper())) {
            tekrar = true;
            for (int n = 2;; ++n) {
                const QString aday = QStringLiteral("%1_%2").arg(ad).arg(n);
                if (!onerilen.contains(aday.toUpper()) && !anahtarlar.contains(aday.toUpper())) {
                    ad = aday;
                    break;
                }
            }
        }
        a.klasor = ad;
        QString sorun;
        if (anahtarlar.contains(ad.toUpper())) {
            sorun = QStringLiteral("'%1' adlı bir firma zaten var").arg(ad);
        } else {
            sorun = firma::ad_sorunu(ad);
            // Its sentence about an existing entry of the companies folder is not ours to judge.
            if (!sorun.isEmpty() && QFileInfo::exists(QDir(firma::FIRMALAR_DIZINI()).filePath(ad))) sorun.clear();
        }
        if (!sorun.isEmpty()) {
            a.durum = GECERSIZ;
            a.sebep = sorun;
            sonuc << a;
            continue;
        }
        onerilen.insert(ad.toUpper());
        a.durum = tekrar ? TEKRAR : YENI;
        a.secili = !tekrar;
        if (tekrar)
            a.sebep = QStringLiteral("Velon kısa adı listede birden çok firmada aynı — klasör adı ek numarayla önerildi, kontrol edin");
        sonuc << a;
    }
    return sonuc;
}

QPair<QStringList, QStringList> ekle(const QList<Aday>& secilenler, const QString& defter_turu) {
    tur_denetle(defter_turu);
    QStringList eklenen, hatalar;
    for (const Aday& a : secilenler) {
        if (!a.eklenebilir()) continue;
        const QString ad = a.klasor.trimmed();
        try {
            firma::firma_olustur(ad, defter_turu);
        } catch (const CumleliHata& h) {
            hatalar << QStringLiteral("%1: %2").arg(ad, h.cumle());
            continue;
        } catch (const std::exception& e) {
            hatalar << QStringLiteral("%1: %2").arg(ad, QString::fromUtf8(e.what()));
            continue;
        }
        eklenen << ad;
        const QString dizin = QDir(firma::FIRMALAR_DIZINI()).filePath(ad);
        const QString kisa = metin(a.kayit, "kisa_ad").simplified();
        if (!kisa.isEmpty()) {
            QString vergi = rakamlar(metin(a.kayit, "vergi_no"));
            if (vergi.isEmpty()) vergi = rakamlar(metin(a.kayit, "tc"));
            const QString kimlik = metin(a.kayit, "sirket_id").trimmed();
            try {
                bool yazildi = velon_gonder::esleme_yaz(dizin, kisa, vergi);
                if (yazildi && !kimlik.isEmpty()) yazildi = velon_gonder::kimlik_yaz(dizin, kimlik, kisa);
                if (!yazildi) hatalar << QStringLiteral("%1: Velon eşlemesi yazılamadı (%2)").arg(ad, QStringLiteral("dosya yazılamadı"));
            } catch (const std::exception& e) {
                hatalar << QStringLiteral("%1: Velon eşlemesi yazılamadı (%2)").arg(ad, QString::fromUtf8(e.what()));
            }
        }
        const QString unvan = metin(a.kayit, "uzun_ad").simplified();
        if (!unvan.isEmpty()) {
            try {
                if (!defter::unvan_yaz(dizin, unvan))
                    hatalar << QStringLiteral("%1: unvan yazılamadı (%2)").arg(ad, QStringLiteral("dosya yazılamadı"));
            } catch (const std::exception& e) {
                hatalar << QStringLiteral("%1: unvan yazılamadı (%2)").arg(ad, QString::fromUtf8(e.what()));
            }
        }
    }
    return {eklenen, hatalar};
}

} // namespace cekirdek::velon_firma_al
