#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/sayi_okuma.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <QFileInfo>
#include <QRegularExpression>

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

// What an amount cell holds: nothing, a number (a number cell, or a text that is one amount
// under one of the two separators), or something that is no amount.
enum class HucreDurumu { Bos, Var, Bozuk };

HucreDurumu hucre_durumu(const HucreDegeri& v) {
    if (v.bos_mu())
        return HucreDurumu::Bos;
    if (v.sayi_mi())
        return HucreDurumu::Var;
    if (!v.metin_mi())
        return HucreDurumu::Bozuk;  // a date or a truth value in an amount column
    const QString m = v.metin().trimmed();
    if (m.isEmpty())
        return HucreDurumu::Bos;
    return altyapi::tablo_tutari(m, altyapi::Ondalik::Virgul) || altyapi::tablo_tutari(m, altyapi::Ondalik::Nokta)
               ? HucreDurumu::Var
               : HucreDurumu::Bozuk;
}

// A number cell goes in as its number, a text as its text.
void hucreyi_koy(HamSatir& h, const QString& rol, const HucreDegeri& v, HucreDurumu d) {
    if (d != HucreDurumu::Var)
        return;
    if (v.sayi_mi())
        h.sayi.insert(rol, v.sayi());
    else
        h.hucre.insert(rol, v.metin().trimmed());
}

// Whether a row at or after `bas` is a movement: a day and an amount.
bool hareket_asagida(const std::vector<ExcelSatiri>& satirlar, size_t bas, int tarih,
                     const QList<QPair<QString, int>>& tutar_sutunlari) {
    for (size_t r = bas; r < satirlar.size(); ++r) {
        std::optional<QDateTime> gun;
        try {
            gun = _xl_tarih(hucre(satirlar[r], tarih));
        } catch (const EkstreOkumaHatasi&) {
            return true;  // a dated row all the same
        }
        if (!gun)
            continue;
        for (const auto& sutun : tutar_sutunlari)
            if (hucre_durumu(hucre(satirlar[r], sutun.second)) == HucreDurumu::Var)
                return true;
    }
    return false;
}

QString sutun_adi(const QString& rol) {
    if (rol == QLatin1String("borc"))
        return QStringLiteral("Borç");
    if (rol == QLatin1String("alacak"))
        return QStringLiteral("Alacak");
    if (rol == QLatin1String("bakiye"))
        return QStringLiteral("Bakiye");
    if (rol == QLatin1String("ek"))
        return QStringLiteral("Ek Hesap");
    return QStringLiteral("Tutar");
}

QString okunamayan_hucre(const QString& yol, int satir, const QString& rol, const QString& metin) {
    return QStringLiteral("HATA: Excel ekstresinin %1. satırındaki %2 hücresi tek bir tutar olarak okunamadı: '%3'\n"
                          "  Çözüm: hücreye yalnız tutarı yazın (1.234,56 · -1.234,56 · (1.234,56) · 1.234,56 TL) ve "
                          "ekstreyi yeniden yükleyin: %4")
        .arg(QString::number(satir), sutun_adi(rol), metin, yol);
}

// An amount with the minus sign the statement sentences print (−131,03).
QString isaretli(double x) {
    QString s = altyapi::para(x);
    if (s.startsWith(QLatin1Char('-')))
        s.replace(0, 1, QChar(0x2212));
    return s;
}

QString zincir_tutmuyor(const QString& yol, const QList<YorumKaydi>& l, const ZincirKarari& z) {
    const int i = std::clamp(z.ilk_kirik, 1, int(l.size()) - 1);
    const YorumKaydi& once = l[i - 1];
    const YorumKaydi& k = l[i];
    const double onceki = altyapi::yuvarla2(once.bakiye + once.ek);
    return QStringLiteral("HATA: Ekstre bakiye zinciri %1. satırda tutmuyor: önceki bakiye %2 + tutar %3 = %4 olmalı, "
                          "ekstrede %5 yazıyor — tutarlar bakiyeleri hiçbir okumayla (ondalık ayracı, borç işareti, "
                          "B/A yönü, sıra) izlemiyor, halkaların yalnız %%6'i tutuyor; fiş yazılmadı: %7\n"
                          "  Çözüm: dosyada elle değiştirilen tutar ya da bakiye varsa düzeltin; yoksa ekstreyi "
                          "bankanın internet şubesinden yeniden indirin.")
        .arg(QString::number(k.ham.satir), isaretli(onceki), isaretli(k.tutar),
             isaretli(altyapi::yuvarla2(onceki + k.tutar)), isaretli(altyapi::yuvarla2(k.bakiye + k.ek)),
             altyapi::sabit_metin(z.pay * 100.0, 0), yol);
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
    // D.M.YYYY with one or two digits of day and month and ".", "/" or "-" between them, or
    // YYYY-MM-DD; then nothing, or a blank (a no-break one too), "-" or "T" and anything, such
    // as the time of day: 30.06.2026-10:34:57, 30/06/2026 10:34, 2026-04-01T09:15:00.
    static const QRegularExpression gunlu(
        QStringLiteral("^([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{4})(?:$|[-\\s\\x{00A0}].*)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression iso(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:$|[T\\s\\x{00A0}].*)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString s = metin.trimmed();
    int gun = 0, ay = 0, yil = 0;
    if (const QRegularExpressionMatch m = gunlu.match(s); m.hasMatch()) {
        gun = m.captured(1).toInt();
        ay = m.captured(2).toInt();
        yil = m.captured(3).toInt();
    } else if (const QRegularExpressionMatch i = iso.match(s); i.hasMatch()) {
        yil = i.captured(1).toInt();
        ay = i.captured(2).toInt();
        gun = i.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    const QDate g(yil, ay, gun);
    if (!g.isValid())
        throw EkstreOkumaHatasi(QStringLiteral("Excel ekstrede takvimde olmayan bir tarih var: %1").arg(s),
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
    int tarih = -1, aciklama = -1, tutar = -1, borc = -1, alacak = -1, ek = -1, bakiye = -1, tip = -1, yon = -1;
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
        // The direction beside an amount column: a B/A column, or one headed Borç/Alacak.
        if (b.tutar >= 0) {
            b.yon = rollu("yon");
            if (b.yon < 0)
                b.yon = ilk([](const QString& m, int) {
                    return m.contains(QLatin1String("BORC")) && m.contains(QLatin1String("ALACAK"));
                });
        }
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
    QSet<QString> roller = {QStringLiteral("tarih"), QStringLiteral("aciklama"), QStringLiteral("bakiye")};
    if (b.tutar >= 0)
        roller << QStringLiteral("tutar");
    else
        roller << QStringLiteral("borc") << QStringLiteral("alacak");
    if (b.ek >= 0)
        roller << QStringLiteral("ek");
    if (b.yon >= 0)
        roller << QStringLiteral("yon");
    const QList<QPair<QString, int>> tutar_sutunlari =
        b.tutar >= 0 ? QList<QPair<QString, int>>{{QStringLiteral("tutar"), b.tutar}}
                     : QList<QPair<QString, int>>{{QStringLiteral("borc"), b.borc}, {QStringLiteral("alacak"), b.alacak}};

    // The rows of movements with their cells as the statement holds them; their numbers are read
    // once the statement's separator and signs are known.
    QList<HamSatir> hamlar;
    for (size_t r = baslik_satiri + 1; r < satirlar.size(); ++r) {
        const ExcelSatiri& s = satirlar[r];
        const int satir_no = int(r) + 1;
        std::optional<QDateTime> gun;
        try {
            gun = _xl_tarih(hucre(s, b.tarih));
        } catch (const EkstreOkumaHatasi& h) {
            throw EkstreOkumaHatasi(
                QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih takvimde yok: '%2' — tarihi düzeltip "
                               "ekstreyi yeniden yükleyin: %3")
                    .arg(QString::number(satir_no), _xl_metin(hucre(s, b.tarih)).trimmed(), yol),
                h.what());
        }
        HamSatir h;
        h.satir = satir_no;
        bool tutar_var = false;
        std::optional<QPair<QString, QString>> okunamayan;  // role and text of a cell that is no amount
        for (const auto& [rol, sutun] : tutar_sutunlari) {
            const HucreDurumu d = hucre_durumu(hucre(s, sutun));
            if (d == HucreDurumu::Bozuk && !okunamayan)
                okunamayan = qMakePair(rol, _xl_metin(hucre(s, sutun)).trimmed());
            tutar_var = tutar_var || d == HucreDurumu::Var;
            hucreyi_koy(h, rol, hucre(s, sutun), d);
        }
        const QString aciklama = _xl_metin(hucre(s, b.aciklama));
        if (!gun || !tutar_var || okunamayan) {
            if (hamlar.isEmpty())
                continue;
            // A dated movement whose amount cannot be read, with movements below it, is no end of
            // the table: the read stops on it. Totals and footers below the last movement end it.
            if (gun && okunamayan && !aciklama.trimmed().isEmpty() &&
                hareket_asagida(satirlar, r + 1, b.tarih, tutar_sutunlari))
                throw altyapi::MotorDurdu(okunamayan_hucre(yol, satir_no, okunamayan->first, okunamayan->second));
            break;
        }
        for (const auto& [rol, sutun] : {qMakePair(QStringLiteral("bakiye"), b.bakiye), qMakePair(QStringLiteral("ek"), b.ek)}) {
            if (sutun < 0)
                continue;
            const HucreDurumu d = hucre_durumu(hucre(s, sutun));
            if (d == HucreDurumu::Bozuk)
                throw altyapi::MotorDurdu(okunamayan_hucre(yol, satir_no, rol, _xl_metin(hucre(s, sutun)).trimmed()));
            hucreyi_koy(h, rol, hucre(s, sutun), d);
        }
        if (!h.sayi.contains(QStringLiteral("bakiye")) && !h.hucre.contains(QStringLiteral("bakiye")))
            h.sayi.insert(QStringLiteral("bakiye"), 0.0);  // a balance left empty reads 0
        h.gun = gun->date().day();
        h.ay = gun->date().month();
        h.yil = gun->date().year();
        h.hucre.insert(QStringLiteral("aciklama"), aciklama);
        if (b.tip >= 0)
            h.hucre.insert(QStringLiteral("tip"), _xl_metin(hucre(s, b.tip)));
        if (b.yon >= 0)
            h.hucre.insert(QStringLiteral("yon"), _xl_metin(hucre(s, b.yon)));
        hamlar.append(std::move(h));
    }
    if (hamlar.isEmpty())
        return {};
    // Statements printed newest first come out oldest first.
    const auto gunu = [](const HamSatir& h) { return QDate(h.yil, h.ay, h.gun); };
    if (hamlar.size() > 1 && gunu(hamlar.first()) > gunu(hamlar.last()))
        std::reverse(hamlar.begin(), hamlar.end());

    // The reading is proven by the balance chain, under every admissible interpretation.
    QList<YorumKaydi> kayitlar;
    if (hamlar.size() == 1) {
        const QString oy = _gnl_ayrac_oyu(hamlar, roller);
        std::optional<YorumKaydi> k = _gnl_kayit(hamlar.first(), roller, oy.isEmpty() ? QStringLiteral("tr") : oy);
        if (!k)
            k = _gnl_kayit(hamlar.first(), roller, oy == QLatin1String("en") ? QStringLiteral("tr") : QStringLiteral("en"));
        if (!k)
            throw altyapi::MotorDurdu(okunamayan_hucre(yol, hamlar.first().satir, QStringLiteral("tutar"), QString()));
        kayitlar << *k;
    } else {
        const std::optional<Yorum> y = _gnl_en_iyi_yorum(hamlar, roller);
        if (!y)
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: Excel ekstresinin tutar ve bakiye hücreleri tek bir ondalık ayracıyla sayıya "
                               "çevrilemiyor (1.234,56 ile 1,234.56 karışık yazılmış): %1\n  Çözüm: hücreleri tek "
                               "biçimde yazıp ekstreyi yeniden yükleyin.")
                    .arg(yol));
        const ZincirKarari zincir = zincir_karari(y->kayitlar);
        if (!zincir.kabul)
            throw altyapi::MotorDurdu(zincir_tutmuyor(yol, y->kayitlar, zincir));
        if (y->mutlak || y->ters) {
            QStringList notlar;
            if (y->mutlak)
                notlar << (b.tutar >= 0 ? QStringLiteral("tutarların yönü B/A sütunundan okundu")
                                        : QStringLiteral("borç sütunundaki eksi tutarlar çıkış olarak okundu"));
            if (y->ters)
                notlar << QStringLiteral("satırlar yeniden eskiye okundu");
            cikti(QStringLiteral("  BİLGİ: Excel ekstresinde %1 · bakiye zinciri %%2 tutuyor (%3 kırık halka)")
                      .arg(notlar.join(QStringLiteral(", ")), altyapi::sabit_metin(zincir.pay * 100.0, 0),
                           QString::number(zincir.kirik)));
        }
        kayitlar = y->kayitlar;
    }

    HareketListesi l;
    l.reserve(kayitlar.size());
    for (const YorumKaydi& k : kayitlar) {
        Hareket h;
        h.tarih = gece_yarisi(QDate(k.ham.yil, k.ham.ay, k.ham.gun));
        h.tutar = k.tutar;
        h.bakiye = k.bakiye;
        h.ek = k.ek;
        h.islem_tipi = k.ham[QStringLiteral("tip")].trimmed();
        h.aciklama = k.ham[QStringLiteral("aciklama")].simplified();
        l.append(std::move(h));
    }
    return l;
}


} // namespace banka_aktarim
