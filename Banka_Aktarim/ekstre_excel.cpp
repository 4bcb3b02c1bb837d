#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::hucre;

[[noreturn]] void acilamadi(const altyapi::DosyaHatasi& h) {
    throw EkstreOkumaHatasi(h.cumle(), QString(h.yol + QStringLiteral(": ") + h.ayrinti).toStdString());
}

// Statements run day by day: the local midnight of the last day asked for is kept, since
// building a local date-time consults the system's time zone every time.
QDateTime gece_yarisi(const QDate& g) {
    thread_local QDate son_gun;
    thread_local QDateTime son;
    if (!son_gun.isValid() || g != son_gun) {
        son = gun_tarihi(g);
        son_gun = g;
    }
    return son;
}


} // namespace

QString _xl_metin(const HucreDegeri& v) {
    if (v.bos_mu())
        return {};
    if (v.metin_mi())
        return v.metin();
    return v.yazi();
}

std::optional<double> _xl_sayi(const QString& metin) {
    return altyapi::tutar_oku(metin, altyapi::TutarYazimi::Hucre);
}

std::optional<double> _xl_sayi(const HucreDegeri& v) {
    if (v.sayi_mi())
        return v.sayi();
    if (v.mantik_mi() || v.tarih_mi())
        return std::nullopt;
    return _xl_sayi(_xl_metin(v));
}

std::optional<QDateTime> _xl_tarih(const QString& metin) {
    // DD.MM.YYYY or DD/MM/YYYY (ASCII digits), then nothing, or "-" or ASCII white space and
    // anything.
    const QString s = metin.trimmed();
    const auto rakam = [&s](qsizetype i) { return s.at(i) >= u'0' && s.at(i) <= u'9' ? s.at(i).unicode() - u'0' : -1; };
    const auto ayrac = [&s](qsizetype i) { return s.at(i) == u'.' || s.at(i) == u'/'; };
    if (s.size() < 10 || !ayrac(2) || !ayrac(5))
        return std::nullopt;
    if (s.size() > 10) {
        const char16_t c = s.at(10).unicode();
        if (c != u'-' && c != u' ' && (c < u'\t' || c > u'\r'))
            return std::nullopt;
    }
    int deger[8];
    for (int i = 0, k = 0; i < 10; ++i) {
        if (i == 2 || i == 5)
            continue;
        deger[k] = rakam(i);
        if (deger[k++] < 0)
            return std::nullopt;
    }
    const int gun = deger[0] * 10 + deger[1], ay = deger[2] * 10 + deger[3];
    const int yil = deger[4] * 1000 + deger[5] * 100 + deger[6] * 10 + deger[7];
    const QDate g(yil, ay, gun);
    if (!g.isValid())
        throw EkstreOkumaHatasi(QStringLiteral("Excel ekstrede geçersiz bir tarih var: %1").arg(s),
                                "gecersiz takvim gunu: " + s.toStdString());
    return gece_yarisi(g);
}

std::optional<QDateTime> _xl_tarih(const HucreDegeri& v) {
    if (v.tarih_mi())
        return gece_yarisi(v.gun());
    if (v.metin_mi())
        return _xl_tarih(v.metin());
    return std::nullopt;
}

namespace {

// The statement's columns in its header row (-1: none).
struct Baslik {
    size_t satir = 0;
    int tarih = -1, aciklama = -1, tutar = -1, borc = -1, alacak = -1, ek = -1, bakiye = -1, tip = -1;
};

// The header row: the first row with a date, a description and an amount column (or both a
// debit and a credit column). Header texts are folded (altyapi::baslik_metni, then N).
std::optional<Baslik> baslik_bul(const std::vector<ExcelSatiri>& satirlar) {
    for (size_t r = 0; r < satirlar.size(); ++r) {
        // Folded texts in order of first occurrence, each standing for its rightmost column.
        QList<QPair<QString, int>> metinler;
        for (size_t c = 0; c < satirlar[r].size(); ++c) {
            const HucreDegeri& v = satirlar[r][c];
            if (!v.metin_mi())
                continue;
            const QString m = N(altyapi::baslik_metni(v.metin()));
            if (m.isEmpty())
                continue;
            bool vardi = false;
            for (auto& e : metinler)
                if (e.first == m) {
                    e.second = int(c);
                    vardi = true;
                }
            if (!vardi)
                metinler.append({m, int(c)});
        }
        const auto ilk = [&](auto kosul) {
            for (const auto& e : metinler)
                if (kosul(e.first, e.second))
                    return e.second;
            return -1;
        };
        const auto icerir = [&](const char* p) {
            return ilk([p](const QString& m, int) { return m.contains(QLatin1String(p)); });
        };
        const auto rollu = [&](const char* rol) {
            return ilk([rol](const QString& m, int) { return _gnl_rol(m) == QLatin1String(rol); });
        };
        Baslik b;
        b.satir = r;
        b.tarih = ilk([](const QString& m, int) { return m == QLatin1String("TARIH"); });
        if (b.tarih < 0)
            b.tarih = rollu("tarih");
        b.aciklama = icerir("ACIKLAMA");
        b.tutar = icerir("TUTAR");
        if (b.tutar < 0) {
            b.borc = rollu("borc");
            b.alacak = rollu("alacak");
        }
        if (b.tarih < 0 || b.aciklama < 0 || (b.tutar < 0 && (b.borc < 0 || b.alacak < 0)))
            continue;
        b.ek = icerir("EK HESAP");
        b.bakiye = ilk([&](const QString& m, int c) { return m.contains(QLatin1String("BAKIYE")) && c != b.ek; });
        b.tip = ilk([](const QString& m, int) {
            return m.contains(QLatin1String("HAREKET TIPI")) || m.contains(QLatin1String("ISLEM TIPI"));
        });
        return b;
    }
    return std::nullopt;
}

// The statement's sheet: the sheet read by default when it has the header row, else the
// first other sheet that has it (altyapi::baslikli_sayfa). A workbook that cannot be opened,
// or a file that is no workbook, throws EkstreOkumaHatasi.
altyapi::BaslikliSayfa ekstre_sayfasi(const QString& yol) {
    auto b = altyapi::baslikli_sayfa(
        yol, [](const altyapi::XlsxSayfa& s) { return baslik_bul(s.satirlar).has_value(); },
        altyapi::XlsKitap::Tarihler::Tarih);
    if (!b)
        acilamadi(b.hata());
    return std::move(*b);
}

} // namespace

std::vector<ExcelSatiri> _excel_satirlar(const QString& yol) {
    altyapi::BaslikliSayfa b = ekstre_sayfasi(yol);
    if (b.sayfa)
        return std::move(b.sayfa->satirlar);
    // No sheet has the header: the sheet read by default, as a reader would see it.
    auto kitap = altyapi::DisKitap::ac(yol);
    if (!kitap)
        acilamadi(kitap.hata());
    auto sayfa = kitap->sayfa(kitap->varsayilan_sayfa());
    if (!sayfa)
        acilamadi(sayfa.hata());
    return std::move(sayfa->satirlar);
}

HareketListesi _ekstre_oku_excel(const QString& yol, const altyapi::Cikti& cikti) {
    altyapi::BaslikliSayfa sayfa = ekstre_sayfasi(yol);
    const std::optional<Baslik> baslik = sayfa.sayfa ? baslik_bul(sayfa.sayfa->satirlar) : std::nullopt;
    if (!baslik)
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinde Tarih/Açıklama/Tutar (ya da Borç+Alacak) başlık satırı bulunamadı: %1 "
                           "(%2)\n"
                           "  Çözüm: Bankanın internet şubesinden 'hesap hareketleri' Excel'ini (Tarih · Açıklama · "
                           "Tutar · Bakiye sütunlu) indirin ya da PDF ekstreyi yükleyin.")
                .arg(yol, sayfa.aranan_sayfalar()));
    if (baslik->bakiye < 0)
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinde Bakiye sütunu yok — denetim bakiye zincirini doğrulayamaz: %1").arg(yol));
    if (!sayfa.bilgi().isEmpty())
        cikti(QStringLiteral("  BİLGİ: ") + sayfa.bilgi());
    const std::vector<ExcelSatiri>& satirlar = sayfa.sayfa->satirlar;
    const size_t baslik_satiri = baslik->satir;

    const Baslik& b = *baslik;
    HareketListesi l;
    l.reserve(qsizetype(satirlar.size() - baslik_satiri - 1));
    for (size_t r = baslik_satiri + 1; r < satirlar.size(); ++r) {
        const ExcelSatiri& s = satirlar[r];
        const std::optional<QDateTime> gun = _xl_tarih(hucre(s, b.tarih));
        std::optional<double> tutar;
        if (b.tutar >= 0) {
            tutar = _xl_sayi(hucre(s, b.tutar));
        } else {
            const std::optional<double> borc = _xl_sayi(hucre(s, b.borc));
            const std::optional<double> alacak = _xl_sayi(hucre(s, b.alacak));
            if (borc || alacak)
                tutar = alacak.value_or(0.0) - borc.value_or(0.0);
        }
        if (!gun || !tutar) {
            if (l.isEmpty())
                continue;
            break;
        }
        Hareket h;
        h.tarih = *gun;
        h.tutar = altyapi::yuvarla2(*tutar);
        h.bakiye = altyapi::yuvarla2(_xl_sayi(hucre(s, b.bakiye)).value_or(0.0));
        h.ek = b.ek >= 0 ? altyapi::yuvarla2(_xl_sayi(hucre(s, b.ek)).value_or(0.0)) : 0.0;
        h.islem_tipi = b.tip >= 0 ? _xl_metin(hucre(s, b.tip)).trimmed() : QString();
        h.aciklama = _xl_metin(hucre(s, b.aciklama)).simplified();
        l.append(std::move(h));
    }
    if (l.size() > 1 && l.first().tarih > l.last().tarih)
        std::reverse(l.begin(), l.end());
    return l;
}


} // namespace banka_aktarim
