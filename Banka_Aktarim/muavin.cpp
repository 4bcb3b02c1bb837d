#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ekstre_excel.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace banka_aktarim {

using altyapi::HucreDegeri;

namespace {

using ic::TOLERANS;
using ic::hucre;


QString hucre_metni(const altyapi::XlsxSatiri& satir, int sutun) {
    if (sutun < 0 || sutun >= int(satir.size())) return {};
    return _xl_metin(satir[size_t(sutun)]);
}

double hucre_tutari(const altyapi::XlsxSatiri& satir, int sutun) {
    if (sutun < 0 || sutun >= int(satir.size())) return 0.0;
    return _xl_sayi(satir[size_t(sutun)]).value_or(0.0);
}


QString ilk_dolu(const altyapi::XlsxSatiri& satir) {
    for (const HucreDegeri& h : satir) {
        const QString m = _xl_metin(h).trimmed();
        if (!m.isEmpty()) return m;
    }
    return {};
}

// Code of digits and points that begins and ends with a digit and holds a point, then
// white space and a name.
const QRegularExpression& baslik_hesap_deseni() {
    static const QRegularExpression r(QStringLiteral(R"(^(\d[\d.]*\d)\s+(\S.*)$)"),
                                      QRegularExpression::DotMatchesEverythingOption);
    return r;
}

QString format_cumlesi(const QString& yol) {
    return QStringLiteral("HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı bulunamadı:\n  ") +
           yol + QStringLiteral("\nVelon'un 'Muavin Defter' Excel çıktısını yükleyin.");
}

} // namespace

const QStringList& MUAVIN_UZANTILARI() {
    static const QStringList u{QStringLiteral(".xlsx"), QStringLiteral(".xls")};
    return u;
}

QString muavin_dizini(const QString& dizin, const QString& hesap_kodu) {
    const QString kok = QDir(dizin).filePath(ALT_MUAVIN);
    if (hesap_kodu.isEmpty() || hesap_kodu == ana_hesap_kodu(dizin)) return kok;
    const auto alt = altyapi::guvenli_alt_yol(kok, hesap_kodu);
    if (!alt) throw altyapi::MotorDurdu(guvensiz_hesap_kodu_cumlesi(hesap_kodu));
    return *alt;
}

QString muavin_yok_cumlesi(const QString& klasor) {
    return QStringLiteral("HATA: muavin dosyası yok. Velon'dan 102 hesabının muavin dökümünü\n"
                          "Excel olarak alın ve şu klasöre koyun (arayüzde: sonuç panelindeki\n"
                          "Mutabakat sekmesi -> 'Muavin Yükle'):\n  ") +
           klasor;
}

QString muavin_bul(const QString& dizin, const QString& hesap_kodu) {
    const QString klasor = muavin_dizini(dizin, hesap_kodu);
    QStringList adaylar;
    const QDir d(klasor);
    if (d.exists()) {
        QStringList adlar = d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        std::sort(adlar.begin(), adlar.end());  // code-point (UTF-16 unit) order
        for (const QString& ad : adlar) {
            if (ad.startsWith(QStringLiteral("~$"))) continue;
            const QString yol = d.filePath(ad);
            if (QFileInfo(yol).isDir()) continue;
            const bool uygun = std::any_of(MUAVIN_UZANTILARI().begin(), MUAVIN_UZANTILARI().end(),
                                           [&](const QString& u) { return ad.endsWith(u, Qt::CaseInsensitive); });
            if (uygun) adaylar << yol;
        }
    }
    if (adaylar.isEmpty()) throw altyapi::MotorDurdu(muavin_yok_cumlesi(klasor));
    // The newest by name, also when it is a pipe or a broken link: refused rather than read
    // (it would block) or passed over for an older sub-ledger.
    return duz_dosya_sart(adaylar.last());
}

std::pair<std::vector<altyapi::XlsxSatiri>, std::optional<bool>> _muavin_satirlari(const QString& yol) {
    if (yol.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) {
        auto kitap = altyapi::XlsKitap::ac(yol);
        if (!kitap) throw DosyaOkumaHatasi(kitap.hata().cumle(), kitap.hata().ayrinti.toStdString());
        auto sayfa = kitap->sayfa(0, altyapi::XlsKitap::Tarihler::Sayi);
        if (!sayfa) throw DosyaOkumaHatasi(sayfa.hata().cumle(), sayfa.hata().ayrinti.toStdString());
        auto satirlar = std::move(sayfa->satirlar);
        size_t genislik = 0;
        for (const auto& s : satirlar) genislik = std::max(genislik, s.size());
        for (auto& s : satirlar) s.resize(genislik);
        return {std::move(satirlar), kitap->tarih_1904()};
    }
    // The XLSX reader counts the sheet's real cells; a declared <dimension> is not used.
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) throw DosyaOkumaHatasi(kitap.hata().cumle(), kitap.hata().ayrinti.toStdString());
    auto sayfa = kitap->etkin();
    if (!sayfa) throw DosyaOkumaHatasi(sayfa.hata().cumle(), sayfa.hata().ayrinti.toStdString());
    return {std::move(sayfa->satirlar), std::nullopt};
}

std::optional<QDate> _gun_ayikla(const QString& metin) {
    static const QRegularExpression r(QStringLiteral(R"((\d{2})[./](\d{2})[./](\d{4}))"));
    const auto m = r.match(metin);
    if (!m.hasMatch()) return std::nullopt;
    const int gun = m.captured(1).toInt(), ay = m.captured(2).toInt(), yil = m.captured(3).toInt();
    if (yil < 2000 || yil > 2100) return std::nullopt;
    const QDate g(yil, ay, gun);
    if (!g.isValid()) return std::nullopt;
    return g;
}

std::optional<QDate> _muavin_tarih(const HucreDegeri& v, std::optional<bool> tarih_1904) {
    if (v.tarih_mi()) return v.gun();
    if (v.sayi_mi() && tarih_1904 && v.sayi() > 0) {
        if (!std::isfinite(v.sayi()) || v.sayi() > 2958465.0) return std::nullopt;
        const HucreDegeri t = altyapi::xlsx::seriden_tarih(v.sayi(), *tarih_1904, false);
        if (!t.tarih_mi() || !t.gun().isValid()) return std::nullopt;
        return t.gun();
    }
    return _gun_ayikla(_xl_metin(v));
}

Muavin muavin_oku(const QString& yol) {
    const auto [satirlar, tarih_modu] = _muavin_satirlari(yol);
    Muavin m;
    int baslik = -1;
    int s_tarih = -1, s_aciklama = -1, s_borc = -1, s_alacak = -1, s_fis = -1, s_tip = -1;
    for (int i = 0; i < int(satirlar.size()); ++i) {
        const auto& satir = satirlar[size_t(i)];
        // folded name -> column (a later column wins); names then taken in column order
        QMap<QString, int> adlar;
        for (int c = 0; c < int(satir.size()); ++c) {
            const QString ad = N(altyapi::baslik_metni(_xl_metin(satir[size_t(c)])));
            if (!ad.isEmpty()) adlar.insert(ad, c);
        }
        QList<QPair<int, QString>> sirali;
        for (auto it = adlar.cbegin(); it != adlar.cend(); ++it) sirali.append({it.value(), it.key()});
        std::sort(sirali.begin(), sirali.end());
        auto ilk = [&](auto kosul) {
            for (const auto& [c, ad] : sirali)
                if (kosul(ad)) return c;
            return -1;
        };
        const int t = ilk([](const QString& a) { return a.startsWith(QStringLiteral("TARIH")); });
        const int a = ilk([](const QString& a) { return a.contains(QStringLiteral("ACIKLAMA")); });
        const int b = ilk([](const QString& a) { return a == QStringLiteral("BORC"); });
        const int l = ilk([](const QString& a) { return a == QStringLiteral("ALACAK"); });
        if (t >= 0 && a >= 0 && b >= 0 && l >= 0) {
            baslik = i;
            s_tarih = t, s_aciklama = a, s_borc = b, s_alacak = l;
            s_fis = ilk([](const QString& a) { return a.contains(QStringLiteral("FIS")) && a.contains(QStringLiteral("NO")); });
            s_tip = ilk([](const QString& a) { return a == QStringLiteral("TIP"); });
            break;
        }
        // heading data above the column header
        for (int c = 0; c < int(satir.size()); ++c) {
            const QString metin = _xl_metin(satir[size_t(c)]).trimmed();
            if (metin.isEmpty()) continue;
            if (m.hesap.isEmpty()) {
                const auto e = baslik_hesap_deseni().match(metin);
                if (e.hasMatch() && e.captured(1).contains(u'.')) {
                    m.hesap = e.captured(1);
                    m.hesap_adi = e.captured(2).trimmed();
                }
            }
            if (N(metin).startsWith(QStringLiteral("TARIH ARALIGI"))) {
                QString sag;
                for (int k = c + 1; k < int(satir.size()); ++k) {
                    sag = _xl_metin(satir[size_t(k)]).trimmed();
                    if (!sag.isEmpty()) break;
                }
                m.aralik = sag;
            }
        }
    }
    if (baslik < 0) throw altyapi::MotorDurdu(format_cumlesi(yol));

    for (int i = baslik + 1; i < int(satirlar.size()); ++i) {
        const auto& satir = satirlar[size_t(i)];
        const QString ilk_metin = N(ilk_dolu(satir));
        if (ilk_metin.startsWith(QStringLiteral("NAKLI YEKUN HARIC")) || ilk_metin.startsWith(QStringLiteral("GENEL TOPLAM")))
            break;
        const QString aciklama = hucre_metni(satir, s_aciklama).simplified();
        const double borc = hucre_tutari(satir, s_borc);
        const double alacak = hucre_tutari(satir, s_alacak);
        if (N(aciklama).startsWith(QStringLiteral("NAKLI YEKUN")) || ilk_metin.startsWith(QStringLiteral("NAKLI YEKUN"))) {
            m.devir_borc = altyapi::yuvarla2(borc);
            m.devir_alacak = altyapi::yuvarla2(alacak);
            continue;
        }
        if (aciklama.isEmpty() && std::abs(borc) < TOLERANS && std::abs(alacak) < TOLERANS) continue;
        MuavinSatiri r;
        r.tarih = _muavin_tarih(hucre(satir, s_tarih), tarih_modu);
        r.fis_no = hucre_metni(satir, s_fis).trimmed();
        r.tip = hucre_metni(satir, s_tip).trimmed();
        r.aciklama = aciklama;
        r.borc = altyapi::yuvarla2(borc);
        r.alacak = altyapi::yuvarla2(alacak);
        r.gun = _gun_ayikla(aciklama);
        m.satirlar.append(r);
    }
    if (m.satirlar.isEmpty())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: muavin dosyasında hareket satırı okunamadı: %1").arg(yol));
    return m;
}

} // namespace banka_aktarim
