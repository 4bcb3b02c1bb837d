#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/ic_yardimci.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>
#include <mutex>

namespace altyapi {

namespace {

using ic::hata_yap;

DosyaHatasi freexl_hatasi(int kod, const QString& yol) {
    const QString ayrinti = QStringLiteral("FreeXL %1").arg(kod);
    switch (kod) {
    case FREEXL_FILE_NOT_FOUND:
        return hata_yap(QFileInfo::exists(yol) ? DosyaHatasi::Tur::Acilamadi : DosyaHatasi::Tur::DosyaYok, yol, ayrinti);
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, ayrinti);
    default:
        return hata_yap(DosyaHatasi::Tur::Bozuk, yol, ayrinti);
    }
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS" as FreeXL gives dates and times.
HucreDegeri tarih_metni(const char* m, int tur) {
    const QString s = QString::fromUtf8(m).trimmed();
    if (tur == FREEXL_CELL_DATE) {
        const QDate g = QDate::fromString(s.left(10), Qt::ISODate);
        return g.isValid() ? HucreDegeri::tarih(g) : HucreDegeri::metin(s);
    }
    if (tur == FREEXL_CELL_DATETIME) {
        const QDate g = QDate::fromString(s.left(10), Qt::ISODate);
        const QTime t = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
        return g.isValid() && t.isValid() ? HucreDegeri::tarih_saat(QDateTime(g, t)) : HucreDegeri::metin(s);
    }
    const QTime t = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? HucreDegeri::tarih_saat(QDateTime(QDate(1899, 12, 31), t)) : HucreDegeri::metin(s);
}

} // namespace

struct XlsKitap::Ic {
    std::mutex kilit;
    const void* tutamak = nullptr;
    ~Ic() {
        if (tutamak) freexl_close(tutamak);
    }
};

Sonuc<XlsKitap> XlsKitap::ac(const QString& yol) {
    if (!QFileInfo::exists(yol)) return hata_yap(DosyaHatasi::Tur::DosyaYok, yol, {});
    if (!QFileInfo(yol).isFile()) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("dosya değil"));
    {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) return hata_yap(DosyaHatasi::Tur::Acilamadi, yol, f.errorString());
        // An .xlsx renamed to .xls, or a text export, is no BIFF workbook.
        if (f.read(8) != QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("OLE imzası yok"));
    }
    auto ic = std::make_shared<Ic>();
    const int k = freexl_open(QFile::encodeName(yol).constData(), &ic->tutamak);
    if (k != FREEXL_OK) {
        if (ic->tutamak) {
            freexl_close(ic->tutamak);
            ic->tutamak = nullptr;
        }
        return freexl_hatasi(k, yol);
    }
    unsigned int bilgi = 0;
    if (freexl_get_info(ic->tutamak, FREEXL_BIFF_PASSWORD, &bilgi) == FREEXL_OK && bilgi == FREEXL_BIFF_OBFUSCATED)
        return hata_yap(DosyaHatasi::Tur::Sifreli, yol, {});
    XlsKitap kitap;
    if (freexl_get_info(ic->tutamak, FREEXL_BIFF_DATEMODE, &bilgi) == FREEXL_OK)
        kitap.tarih_1904_ = bilgi == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sayi = 0;
    if (freexl_get_info(ic->tutamak, FREEXL_BIFF_SHEET_COUNT, &sayi) != FREEXL_OK || sayi == 0)
        return hata_yap(DosyaHatasi::Tur::Bozuk, yol, QStringLiteral("sayfa yok"));
    for (unsigned int i = 0; i < sayi; ++i) {
        const char* ad = nullptr;
        if (freexl_get_worksheet_name(ic->tutamak, static_cast<unsigned short>(i), &ad) != FREEXL_OK || !ad)
            return hata_yap(DosyaHatasi::Tur::Bozuk, yol, QStringLiteral("sayfa adı okunamadı"));
        kitap.adlar_ << QString::fromUtf8(ad);
    }
    kitap.yol_ = yol;
    kitap.ic_ = std::move(ic);
    return kitap;
}

QString xls_okuyucu_surumu() { return QStringLiteral("FreeXL ") + QString::fromLatin1(freexl_version()); }

Sonuc<XlsxSayfa> XlsKitap::sayfa(const QString& ad, Tarihler tarihler) const {
    const qsizetype i = adlar_.indexOf(ad);
    if (i < 0) return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, ad);
    return sayfa(static_cast<int>(i), tarihler);
}

Sonuc<XlsxSayfa> XlsKitap::sayfa(int indeks, Tarihler tarihler) const {
    if (!ic_ || indeks < 0 || indeks >= adlar_.size())
        return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, QString::number(indeks + 1));
    std::lock_guard<std::mutex> kilit(ic_->kilit);
    const void* h = ic_->tutamak;
    int k = freexl_select_active_worksheet(h, static_cast<unsigned short>(indeks));
    if (k != FREEXL_OK) return freexl_hatasi(k, yol_);
    unsigned int satir_sayisi = 0;
    unsigned short sutun_sayisi = 0;
    k = freexl_worksheet_dimensions(h, &satir_sayisi, &sutun_sayisi);
    if (k != FREEXL_OK) return freexl_hatasi(k, yol_);
    XlsxSayfa s;
    s.ad = adlar_[indeks];
    for (unsigned int r = 0; r < satir_sayisi; ++r) {
        std::vector<HucreDegeri> satir;
        for (unsigned short c = 0; c < sutun_sayisi; ++c) {
            FreeXL_CellValue v;
            k = freexl_get_cell_value(h, r, c, &v);
            if (k != FREEXL_OK) return freexl_hatasi(k, yol_);
            HucreDegeri d;
            switch (v.type) {
            case FREEXL_CELL_INT: d = HucreDegeri::sayi(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: d = HucreDegeri::sayi(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                if (v.value.text_value) d = HucreDegeri::metin(QString::fromUtf8(v.value.text_value));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (v.value.text_value) d = tarih_metni(v.value.text_value, v.type);
                if (tarihler == Tarihler::Sayi && d.tarih_mi())
                    d = HucreDegeri::sayi(v.type == FREEXL_CELL_TIME
                                              ? d.tarih_saat().time().msecsSinceStartOfDay() / 86400000.0
                                              : xlsx::tarihten_seri(d.tarih_saat(), tarih_1904_));
                break;
            default: break;
            }
            if (d.bos_mu()) continue;
            if (satir.size() <= c) satir.resize(static_cast<size_t>(c) + 1);
            satir[c] = std::move(d);
        }
        if (!satir.empty()) {
            if (s.satirlar.size() <= r) s.satirlar.resize(static_cast<size_t>(r) + 1);
            s.satirlar[r] = std::move(satir);
        }
    }
    return s;
}

} // namespace altyapi
