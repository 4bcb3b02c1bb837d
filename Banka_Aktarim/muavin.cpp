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


// A folded first cell that labels a totals row: "TOPLAM", "ARA TOPLAM", "TOPLAMLAR", "DIP
// TOPLAM", with or without a colon.
bool toplam_etiketi_mi(QString katli) {
    katli.replace(u':', u' ');
    katli = katli.simplified();
    return katli == QStringLiteral("TOPLAM") || katli == QStringLiteral("ARA TOPLAM") ||
           katli == QStringLiteral("TOPLAMLAR") || katli == QStringLiteral("DIP TOPLAM");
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

QString format_cumlesi(const QString& yol, const QString& aranan) {
    return QStringLiteral("HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı bulunamadı:\n  ") +
           yol + QStringLiteral(" (") + aranan + QStringLiteral(")\nVelon'un 'Muavin Defter' Excel çıktısını yükleyin.");
}

// The column header row: its index and the columns of its roles (voucher number and kind
// -1 when missing).
struct MuavinBasligi {
    int satir = -1;
    int tarih = -1, aciklama = -1, borc = -1, alacak = -1, fis = -1, tip = -1;
};

// The first row that has a name beginning "TARIH", one containing "ACIKLAMA", one equal to
// "BORC" and one equal to "ALACAK" (folded; when two cells fold alike the later column counts,
// then names are taken in column order).
std::optional<MuavinBasligi> baslik_bul(const std::vector<altyapi::XlsxSatiri>& satirlar) {
    for (int i = 0; i < int(satirlar.size()); ++i) {
        const auto& satir = satirlar[size_t(i)];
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
        MuavinBasligi b;
        b.tarih = ilk([](const QString& a) { return a.startsWith(QStringLiteral("TARIH")); });
        b.aciklama = ilk([](const QString& a) { return a.contains(QStringLiteral("ACIKLAMA")); });
        b.borc = ilk([](const QString& a) { return a == QStringLiteral("BORC"); });
        b.alacak = ilk([](const QString& a) { return a == QStringLiteral("ALACAK"); });
        if (b.tarih < 0 || b.aciklama < 0 || b.borc < 0 || b.alacak < 0) continue;
        b.satir = i;
        b.fis = ilk([](const QString& a) { return a.contains(QStringLiteral("FIS")) && a.contains(QStringLiteral("NO")); });
        b.tip = ilk([](const QString& a) { return a == QStringLiteral("TIP"); });
        return b;
    }
    return std::nullopt;
}

// The sub-ledger's sheet as read: its rows, the legacy workbook's date mode, and which sheet
// it was (altyapi::BaslikliSayfa without its rows).
struct MuavinSayfasi {
    std::vector<altyapi::XlsxSatiri> satirlar;
    std::optional<bool> tarih_modu;
    altyapi::BaslikliSayfa sayfa;
};

[[noreturn]] void okuma_hatasi(const altyapi::DosyaHatasi& h) {
    throw DosyaOkumaHatasi(h.cumle(), h.ayrinti.toStdString());
}

// The workbook by its content; the sheet with the column header row (the default sheet
// first: the first of a legacy workbook, the active one of an XLSX), else the default sheet.
MuavinSayfasi muavin_sayfasi(const QString& yol) {
    auto kitap = altyapi::DisKitap::ac(yol);
    if (!kitap) okuma_hatasi(kitap.hata());
    auto bulunan = altyapi::baslikli_sayfa(
        *kitap, [](const altyapi::XlsxSayfa& s) { return baslik_bul(s.satirlar).has_value(); },
        altyapi::XlsKitap::Tarihler::Sayi);
    if (!bulunan) okuma_hatasi(bulunan.hata());
    MuavinSayfasi m;
    if (bulunan->sayfa) {
        m.satirlar = std::move(bulunan->sayfa->satirlar);
        bulunan->sayfa->satirlar.clear();
    } else {
        auto sayfa = kitap->sayfa(kitap->varsayilan_sayfa(), altyapi::XlsKitap::Tarihler::Sayi);
        if (!sayfa) okuma_hatasi(sayfa.hata());
        m.satirlar = std::move(sayfa->satirlar);
    }
    m.sayfa = std::move(*bulunan);
    if (kitap->tur() == altyapi::IcerikTuru::Xls) {
        // Every cell of every row up to the sheet's used width.
        size_t genislik = 0;
        for (const auto& s : m.satirlar) genislik = std::max(genislik, s.size());
        for (auto& s : m.satirlar) s.resize(genislik);
        m.tarih_modu = kitap->tarih_1904();
    }
    return m;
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
    MuavinSayfasi m = muavin_sayfasi(yol);
    return {std::move(m.satirlar), m.tarih_modu};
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
    const MuavinSayfasi okunan = muavin_sayfasi(yol);
    const auto& satirlar = okunan.satirlar;
    const std::optional<bool> tarih_modu = okunan.tarih_modu;
    Muavin m;
    const std::optional<MuavinBasligi> bas = baslik_bul(satirlar);
    if (!bas) throw altyapi::MotorDurdu(format_cumlesi(yol, okunan.sayfa.aranan_sayfalar()));
    m.sayfa_bilgisi = okunan.sayfa.bilgi();
    const int baslik = bas->satir;
    const int s_tarih = bas->tarih, s_aciklama = bas->aciklama, s_borc = bas->borc, s_alacak = bas->alacak,
              s_fis = bas->fis, s_tip = bas->tip;
    // Heading data above the column header.
    for (int i = 0; i < baslik; ++i) {
        const auto& satir = satirlar[size_t(i)];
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
        // A totals row of a client's copy sums the rows above it: no booked line.
        if (toplam_etiketi_mi(ilk_metin) && !_muavin_tarih(hucre(satir, s_tarih), tarih_modu)) continue;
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
