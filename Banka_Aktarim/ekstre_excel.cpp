#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/sayi_okuma.h"
#include "Banka_Aktarim/satir_siniflama.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "Banka_Aktarim/zincir_kabulu.h"
#include "Banka_Aktarim/kurallar.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/tablo_tutari.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace banka_aktarim {

namespace {

using ic::hucre;

// An Excel 5.0/95 workbook: a compound file whose workbook stream is "Book" (BIFF5), where
// Excel 97 and later write "Workbook".
bool excel95_mi(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.read(1 << 20);
    if (!b.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return false;
    return b.contains(QByteArray("B\0o\0o\0k\0\0\0", 10)) && !b.contains(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
}

// The stop for an Excel 5.0/95 workbook, whose texts the reader does not take.
void excel95_sart(const QString& yol) {
    if (excel95_mi(yol))
        throw EkstreOkumaHatasi(
            QStringLiteral("HATA: Excel ekstresi Excel 5.0/95 biçiminde kaydedilmiş bir çalışma kitabı; bu eski biçim "
                           "okunmuyor: %1\n"
                           "  Çözüm: dosyayı Excel ya da LibreOffice Calc'ta açın, 'Farklı Kaydet' ile 'Excel Çalışma "
                           "Kitabı (.xlsx)' olarak kaydedin ve .xlsx dosyasını yükleyin.")
                .arg(yol),
            QString(yol + QStringLiteral(": Excel 5.0/95 (BIFF5)")).toStdString());
}

[[noreturn]] void acilamadi(const altyapi::DosyaHatasi& h) {
    excel95_sart(h.yol);
    if (h.tur == altyapi::DosyaHatasi::Tur::FormulDegeriYok)
        throw EkstreOkumaHatasi(
            QStringLiteral("HATA: Excel ekstresinin %1 hücresi formül ve hesaplanmış değeri dosyaya kaydedilmemiş: %2\n"
                           "  Çözüm: dosyayı Excel ya da LibreOffice Calc'ta açıp kaydedin (formüller hesaplanıp "
                           "değerleri yazılır) ya da formüllü sütunları kopyalayıp 'Değer olarak yapıştır' ile "
                           "yerlerine koyun, sonra ekstreyi yeniden yükleyin.")
                .arg(h.ayrinti, h.yol),
            QString(h.yol + QStringLiteral(": ") + h.ayrinti).toStdString());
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
    if (altyapi::tutarsiz_hucre(m))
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

// The sheets of the statement being read, for the sentences that name a row: the reader sets
// them for the read (OkunanSayfalarKoruyucu).
struct OkunanSayfalar {
    QList<size_t> baslar;  // the first row of each sheet after the first, among the statement's rows
    QStringList adlar;     // every sheet's name in order; empty for a statement on one sheet
};
thread_local const OkunanSayfalar* okunan_sayfalar = nullptr;

struct OkunanSayfalarKoruyucu {
    const OkunanSayfalar* onceki = okunan_sayfalar;
    explicit OkunanSayfalarKoruyucu(const OkunanSayfalar& s) { okunan_sayfalar = &s; }
    ~OkunanSayfalarKoruyucu() { okunan_sayfalar = onceki; }
    OkunanSayfalarKoruyucu(const OkunanSayfalarKoruyucu&) = delete;
    OkunanSayfalarKoruyucu& operator=(const OkunanSayfalarKoruyucu&) = delete;
};

// A row of the statement's rows (1 the first) as a sentence names it before ". satır": its
// number, or in a statement joined from several sheets the sheet and that sheet's own row
// ("'Sayfa2' sayfası 7"), as the user finds it in the workbook.
QString satir_adi(qsizetype satir) {
    const OkunanSayfalar* s = okunan_sayfalar;
    return s ? excel_satir_adi(s->baslar, s->adlar, satir) : QString::number(satir);
}

// A date cell that holds digits and no day the reader knows.
QString okunamayan_tarih(const QString& yol, int satir, const QString& metin) {
    return QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih '%2' bir gün olarak okunamadı: %3\n"
                          "  Çözüm: Tarih sütununa günü gg.aa.yyyy (01.04.2026), gg.aa.yy ya da '1 Nisan 2026' "
                          "biçiminde yazın ya da sütunu tarih hücresi yapıp ekstreyi yeniden yükleyin.")
        .arg(satir_adi(satir), metin, yol);
}

QString okunamayan_hucre(const QString& yol, int satir, const QString& rol, const QString& metin) {
    return QStringLiteral("HATA: Excel ekstresinin %1. satırındaki %2 hücresi tek bir tutar olarak okunamadı: '%3'\n"
                          "  Çözüm: hücreye yalnız tutarı yazın (1.234,56 · -1.234,56 · (1.234,56) · 1.234,56 TL) ve "
                          "ekstreyi yeniden yükleyin: %4")
        .arg(satir_adi(satir), sutun_adi(rol), metin, yol);
}

// The stop for dates whose day and month a spreadsheet swapped: the row, its date as read and
// swapped, and what holds only under the swapped reading.
// `cozum` replaces the way out (the bank's file saved again under Turkish settings); with it the
// sentence says that nothing in the file proves the day, instead of blaming the settings.
QString takas_cumlesi(const QString& yol, int satir, const QDate& okunan, const QString& ancak_oyle,
                      const QString& cozum = {}) {
    return QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih %2 okunuyor, ama gün ile ay yer "
                          "değiştirince %3 olur ve ancak öyle %4: tarihler gün/ay yer "
                          "değiştirmiş görünüyor — %7; fiş yazılmadı: %5\n"
                          "  Çözüm: %6")
        .arg(satir_adi(satir), okunan.toString(QStringLiteral("dd.MM.yyyy")),
             QDate(okunan.year(), okunan.day(), okunan.month()).toString(QStringLiteral("dd.MM.yyyy")), ancak_oyle, yol,
             !cozum.isEmpty() ? cozum
                              : QStringLiteral("bankanın indirdiği dosyayı Türkçe bölge ayarlı Excel ya da LibreOffice "
                                               "ile açıp .xlsx olarak kaydedin ve yeniden yükleyin."),
             !cozum.isEmpty() ? QStringLiteral("tarihlerin sırası da başlıktaki dönem de hangisinin doğru olduğunu "
                                               "kanıtlamıyor")
                              : QStringLiteral("dosyayı Türkçe ayarlarla açıp kaydedin"));
}

// A movement with a blank balance cell and no balance after it: nothing proves its amount.
QString bakiyesiz_son(const QString& yol, int satir) {
    return QStringLiteral("HATA: Excel ekstresinin %1. satırındaki hareketin bakiye hücresi boş ve ondan sonra bakiyesi "
                          "yazılı bir hareket ya da dönem sonu bakiyesi yok — bakiye zinciri bu hareketin tutarını "
                          "doğrulayamıyor, fiş yazılmadı: %2\n"
                          "  Çözüm: bankanın internet şubesinden her hareketin bakiyesini gösteren dökümü indirin ya da "
                          "satırın bakiyesini yazıp ekstreyi yeniden yükleyin.")
        .arg(satir_adi(satir), yol);
}

// An amount with the minus sign the statement sentences print (−131,03).
QString isaretli(double x) {
    QString s = altyapi::para(x);
    if (s.startsWith(QLatin1Char('-')))
        s.replace(0, 1, QChar(0x2212));
    return s;
}

bool bakiyesiz(const HamSatir& h);

QString zincir_tutmuyor(const QString& yol, const QList<YorumKaydi>& l, const ZincirKarari& z,
                        const ZincirUclari& uclar) {
    if (z.ilk_kirik >= int(l.size()) && uclar.kapanis) {
        // The closing balance row disagrees with the last movement's balance.
        const YorumKaydi& k = l.last();
        return QStringLiteral("HATA: Ekstre bakiye zinciri son harekette (%1. satır) tutmuyor: son hareketten sonra "
                              "bakiye %2, dönem sonu bakiyesi satırı %3 yazıyor — halkaların yalnız %4 tutuyor; "
                              "fiş yazılmadı: %5\n"
                              "  Çözüm: dosyada elle değiştirilen tutar ya da bakiye varsa düzeltin; yoksa ekstreyi "
                              "bankanın internet şubesinden yeniden indirin.")
            .arg(satir_adi(k.ham.satir), isaretli(altyapi::yuvarla2(k.bakiye + k.ek)), isaretli(*uclar.kapanis),
                 altyapi::sayi_ekli(QStringLiteral("%") + altyapi::sabit_metin(z.pay * 100.0, 0), altyapi::SayiEki::Iyelik),
                 yol);
    }
    const int i = std::clamp(z.ilk_kirik, 0, int(l.size()) - 1);
    const YorumKaydi& k = l[i];
    // Movements with a blank balance cell right above the broken link took their balance from
    // the chain: the link measures their amounts with this row's, and the first of them is
    // named, since its amount is the first the printed balances do not prove.
    int j = i;
    while (j > 0 && bakiyesiz(l[j - 1].ham))
        --j;
    if (j < i && (j > 0 || uclar.acilis)) {
        const double onceki = j == 0 ? *uclar.acilis : altyapi::yuvarla2(l[j - 1].bakiye + l[j - 1].ek);
        QStringList satirlar, tutarlar;
        double toplam = onceki;
        for (int x = j; x <= i; ++x) {
            satirlar << satir_adi(l[x].ham.satir) + QLatin1Char('.');
            tutarlar << isaretli(l[x].tutar);
            toplam += l[x].tutar;
        }
        const QString bos = i - j == 1 ? QStringLiteral("%1 satırın").arg(satirlar.first())
                                       : QStringLiteral("%1 satırların").arg(satirlar.mid(0, i - j).join(QStringLiteral(", ")));
        return QStringLiteral("HATA: Ekstre bakiye zinciri %1 satırda tutmuyor: %2 bakiye hücresi boş; önceki bakiye %3 + "
                              "%4 satırların tutarları %5 = %6 olmalı, %7 satırda %8 yazıyor — bakiyesi boş %9 "
                              "satırın tutarı (ya da %7 satıra kadarki tutarlardan biri) bakiyelerle kanıtlanamıyor, "
                              "halkaların yalnız %10 tutuyor; fiş yazılmadı: %11\n"
                              "  Çözüm: %1 satırın tutarını bankanın ekstresiyle karşılaştırıp düzeltin; dosyada elle "
                              "değiştirilen tutar ya da bakiye yoksa ekstreyi bankanın internet şubesinden yeniden "
                              "indirin.")
            .arg(satirlar.first(), bos, isaretli(onceki), satirlar.join(QStringLiteral(", ")),
                 tutarlar.join(QStringLiteral(" + ")), isaretli(altyapi::yuvarla2(toplam)), satirlar.last(),
                 isaretli(altyapi::yuvarla2(k.bakiye + k.ek)), satirlar.first(),
                 altyapi::sayi_ekli(QStringLiteral("%") + altyapi::sabit_metin(z.pay * 100.0, 0), altyapi::SayiEki::Iyelik),
                 yol);
    }
    const double onceki = i == 0 && uclar.acilis ? *uclar.acilis : altyapi::yuvarla2(l[std::max(i, 1) - 1].bakiye +
                                                                                        l[std::max(i, 1) - 1].ek);
    return QStringLiteral("HATA: Ekstre bakiye zinciri %1. satırda tutmuyor: önceki bakiye %2 + tutar %3 = %4 olmalı, "
                          "ekstrede %5 yazıyor — tutarlar bakiyeleri hiçbir okumayla (ondalık ayracı, borç işareti, "
                          "B/A yönü, sıra) izlemiyor, halkaların yalnız %6 tutuyor; fiş yazılmadı: %7\n"
                          "  Çözüm: dosyada elle değiştirilen tutar ya da bakiye varsa düzeltin; yoksa ekstreyi "
                          "bankanın internet şubesinden yeniden indirin.")
        .arg(satir_adi(k.ham.satir), isaretli(onceki), isaretli(k.tutar),
             isaretli(altyapi::yuvarla2(onceki + k.tutar)), isaretli(altyapi::yuvarla2(k.bakiye + k.ek)),
             altyapi::sayi_ekli(QStringLiteral("%") + altyapi::sabit_metin(z.pay * 100.0, 0), altyapi::SayiEki::Iyelik),
             yol);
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

namespace {

// A two-digit year is of this century (01.04.26 is 2026).
int dort_haneli_yil(const QString& yil) { return yil.size() == 2 ? 2000 + yil.toInt() : yil.toInt(); }

// The month a Turkish month name or its first three letters name (folded), 0 for none.
int ay_adi(const QString& ad) {
    static const char* const adlar[] = {"OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN",
                                        "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM", "KASIM", "ARALIK"};
    const QString a = N(ad);
    for (int i = 0; i < 12; ++i) {
        const QLatin1String tam(adlar[i]);
        if (a == tam || (a.size() == 3 && tam.startsWith(a)))
            return i + 1;
    }
    return 0;
}

// The run of ASCII digits at `i` in `s`, its length.
qsizetype rakamlar(QStringView s, qsizetype i) {
    qsizetype n = 0;
    while (i + n < s.size() && s[i + n] >= u'0' && s[i + n] <= u'9')
        ++n;
    return n;
}

// The value of `n` ASCII digits at `i` (at most 4: no overflow).
int sayi_degeri(QStringView s, qsizetype i, qsizetype n) {
    int d = 0;
    for (qsizetype k = i; k < i + n; ++k)
        d = d * 10 + (s[k].unicode() - u'0');
    return d;
}

bool gun_ayraci(QStringView s, qsizetype i) {
    return i < s.size() && (s[i] == u'.' || s[i] == u'/' || s[i] == u'-');
}

// The day, month and year parts of a day-first date D.M.YYYY or D.M.YY at the text's start
// (one or two digits of day and month, ".", "/" or "-" after each): the places and lengths of
// the three digit runs, the year's run 4 or 2 digits long or longer; nothing when the text
// does not start so.
struct GunParcalari {
    qsizetype gun = 0, gun_n = 0, ay = 0, ay_n = 0, yil = 0, yil_n = 0;
};
std::optional<GunParcalari> gun_parcalari(QStringView s, qsizetype bas) {
    GunParcalari p;
    p.gun = bas;
    p.gun_n = rakamlar(s, p.gun);
    if (p.gun_n < 1 || p.gun_n > 2 || !gun_ayraci(s, p.gun + p.gun_n))
        return std::nullopt;
    p.ay = p.gun + p.gun_n + 1;
    p.ay_n = rakamlar(s, p.ay);
    if (p.ay_n < 1 || p.ay_n > 2 || !gun_ayraci(s, p.ay + p.ay_n))
        return std::nullopt;
    p.yil = p.ay + p.ay_n + 1;
    p.yil_n = rakamlar(s, p.yil);
    if (p.yil_n < 2)
        return std::nullopt;
    return p;
}

// A day-first date read by hand where it is written the common way: the whole text, or
// followed by an ASCII blank or "-" and anything. The day, month and year as `_xl_tarih`'s
// pattern takes them; nothing for every other text (the patterns decide).
std::optional<std::array<int, 3>> yalin_gun(QStringView s) {
    const std::optional<GunParcalari> p = gun_parcalari(s, 0);
    if (!p || (p->yil_n != 4 && p->yil_n != 2))
        return std::nullopt;
    const qsizetype son = p->yil + p->yil_n;
    if (son < s.size() && s[son] != u' ' && s[son] != u'-')
        return std::nullopt;
    const int yil = sayi_degeri(s, p->yil, p->yil_n);
    return std::array<int, 3>{sayi_degeri(s, p->gun, p->gun_n), sayi_degeri(s, p->ay, p->ay_n),
                              p->yil_n == 2 ? 2000 + yil : yil};
}

} // namespace

std::optional<QDateTime> _xl_tarih(const QString& metin) {
    // D.M.YYYY or D.M.YY with one or two digits of day and month and ".", "/" or "-" between
    // them, or YYYY-MM-DD, or D <month name> YYYY (01 Nisan 2026, 1 Nis 2026); then nothing,
    // or a blank (a no-break one too), "-" or "T" and anything, such as the time of day:
    // 30.06.2026-10:34:57, 30/06/2026 10:34, 2026-04-01T09:15:00.
    static const QRegularExpression gunlu(
        QStringLiteral("^([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{4}|[0-9]{2})(?:$|[-\\s\\x{00A0}].*)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression iso(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:$|[T\\s\\x{00A0}].*)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression adli(
        QStringLiteral("^([0-9]{1,2})[\\s\\x{00A0}.]+(\\p{L}{3,8})\\.?[\\s\\x{00A0}.]+([0-9]{4})(?:$|[-\\s\\x{00A0}].*)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString s = metin.trimmed();
    int gun = 0, ay = 0, yil = 0;
    if (const std::optional<std::array<int, 3>> y = yalin_gun(s)) {
        gun = (*y)[0];
        ay = (*y)[1];
        yil = (*y)[2];
    } else if (const QRegularExpressionMatch m = gunlu.match(s); m.hasMatch()) {
        gun = m.captured(1).toInt();
        ay = m.captured(2).toInt();
        yil = dort_haneli_yil(m.captured(3));
    } else if (const QRegularExpressionMatch i = iso.match(s); i.hasMatch()) {
        yil = i.captured(1).toInt();
        ay = i.captured(2).toInt();
        gun = i.captured(3).toInt();
    } else if (const QRegularExpressionMatch a = adli.match(s); a.hasMatch() && ay_adi(a.captured(2)) > 0) {
        gun = a.captured(1).toInt();
        ay = ay_adi(a.captured(2));
        yil = a.captured(3).toInt();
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
    // A day pasted as its serial number (46113 is 1 April 2026): a whole number of this
    // century's days, counted as spreadsheets count them (day 1 is 1 January 1900, with its
    // 29 February 1900 that never was).
    if (v.sayi_mi()) {
        const double d = v.sayi();
        if (d == std::floor(d) && d >= 36526 && d <= 73050)
            return gece_yarisi(QDate(1899, 12, 30).addDays(qint64(d)));
    }
    return std::nullopt;
}

namespace {

// The statement's columns in its header row (-1: none).
struct Baslik {
    size_t satir = 0;
    int tarih = -1, aciklama = -1, tutar = -1, borc = -1, alacak = -1, ek = -1, bakiye = -1, tip = -1, yon = -1;
    int karsi = -1;  // the counterparty, joined to the description after it
    int para = -1;             // a currency column ("Para Birimi", "Döviz Cinsi")
    QStringList doviz_tutari;  // the headers of foreign-currency amount columns, left out
};

// The header row: the first row with a date, a description and an amount column (or both a
// debit and a credit column). Header texts are folded (altyapi::baslik_metni, then N).
// A row's folded texts in order of first occurrence, each standing for its rightmost column.
QList<QPair<QString, int>> baslik_metinleri(const ExcelSatiri& satir) {
    QList<QPair<QString, int>> metinler;
    for (size_t c = 0; c < satir.size(); ++c) {
        const HucreDegeri& v = satir[c];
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
    return metinler;
}

std::optional<Baslik> baslik_bul(const std::vector<ExcelSatiri>& satirlar) {
    for (size_t r = 0; r < satirlar.size(); ++r) {
        const QList<QPair<QString, int>> metinler = baslik_metinleri(satirlar[r]);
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
            return ilk([rol](const QString& m, int) { return satir::sutun_rolu(m) == QLatin1String(rol); });
        };
        Baslik b;
        b.satir = r;
        b.tarih = ilk([](const QString& m, int) { return m == QLatin1String("TARIH"); });
        if (b.tarih < 0)
            b.tarih = rollu("tarih");
        b.aciklama = icerir("ACIKLAMA");
        // "Borç Tutarı" and "Alacak Tutarı" are a debit and a credit column, no amount column.
        b.tutar = ilk([](const QString& m, int) {
            return m.contains(QLatin1String("TUTAR")) && !doviz_tutari_basligi(m) &&
                   satir::sutun_rolu(m) != QLatin1String("borc") && satir::sutun_rolu(m) != QLatin1String("alacak");
        });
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
        b.karsi = rollu("karsi");
        b.para = ilk([](const QString& m, int) {
            static const QSet<QString> adlar = {
                QStringLiteral("PARA BIRIMI"), QStringLiteral("PARA CINSI"), QStringLiteral("DOVIZ CINSI"),
                QStringLiteral("DOVIZ KODU"),  QStringLiteral("DOVIZ TURU"), QStringLiteral("DOVIZ"),
                QStringLiteral("PB"),          QStringLiteral("DOVIZ CINSI KODU")};
            return adlar.contains(m);
        });
        for (int c = 0; c < int(satirlar[r].size()); ++c)
            if (const HucreDegeri& v = satirlar[r][size_t(c)];
                v.metin_mi() && doviz_tutari_basligi(N(altyapi::baslik_metni(v.metin()))))
                b.doviz_tutari << v.metin().simplified();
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

// ---- The statement's sheet -----------------------------------------------------------------

// A sheet with a statement table and the account its title rows or its name name.
struct TabloluSayfa {
    int indeks = -1;
    altyapi::XlsxSayfa sayfa;
    std::optional<BankaHesabi> hesap;
    QString iban;  // an IBAN its title rows print, as printed
    QString no;    // an account number its title rows print that is not this account's
    bool baslikli = true;  // it has the header row (else: rows alone, continuing a sheet before it)
};

struct SecilenSayfa {
    std::optional<altyapi::XlsxSayfa> sayfa;  // nothing when no sheet has the header; the sheets
                                              // of one statement one after another
    QString bilgi;                            // the reader's note on the sheet, empty for the only one by default
    QString aranan;                           // the sheets searched, for the stop without a header
    bool tek = false;                         // the only sheet with the header: no account chose it
    std::optional<QStringList> hafif;         // every sheet's light text (XLSX), for the account check
    QList<size_t> sayfa_baslari;              // the first row of each sheet after the first
    QStringList sayfa_adlari;                 // the names of the sheets read, when they are several
};

// The light texts of a workbook's sheets taken from the sheets the reader reads whole: the
// account check that follows the read proves the titles without reading the workbook again.
// XLSX workbooks only, whose sheets' names tell them apart.
class HafifMetinler {
public:
    explicit HafifMetinler(const altyapi::DisKitap& kitap) : kitap_(kitap), metinler_(kitap.sayfa_adlari().size()) {
        const QStringList& adlar = kitap.sayfa_adlari();
        acik_ = kitap.xlsx() && QSet<QString>(adlar.cbegin(), adlar.cend()).size() == adlar.size();
    }
    void al(const altyapi::XlsxSayfa& s) {
        const qsizetype i = acik_ ? kitap_.sayfa_adlari().indexOf(s.ad) : -1;
        if (i >= 0 && !metinler_[i])
            metinler_[i] = hafif_xlsx_metni(s);
    }
    // Every sheet's text; a sheet not read whole is read lightly now.
    std::optional<QStringList> hepsi() const {
        if (!acik_)
            return std::nullopt;
        QStringList l;
        try {
            for (qsizetype i = 0; i < metinler_.size(); ++i)
                l << (metinler_[i] ? *metinler_[i] : hafif_xlsx_metni(*kitap_.xlsx(), int(i)));
        } catch (...) {
            return std::nullopt;  // the check reads the file itself
        }
        return l;
    }

private:
    const altyapi::DisKitap& kitap_;
    QList<std::optional<QString>> metinler_;
    bool acik_ = false;
};

QString sayfa_listesi(const QList<TabloluSayfa>& l, const QStringList& adlar) {
    QStringList s;
    for (const TabloluSayfa& t : l) {
        QString m = QLatin1Char('\'') + adlar[t.indeks] + QLatin1Char('\'');
        if (t.hesap)
            m += QStringLiteral(" (%1 hesabının)").arg(t.hesap->kod);
        else if (!t.no.isEmpty())
            m += QStringLiteral(" (hesap no %1 bu hesabın değil)").arg(t.no);
        else if (!t.iban.isEmpty())
            m += QStringLiteral(" (IBAN %1 firmanın hiçbir banka hesabında yok)").arg(t.iban);
        else
            m += QStringLiteral(" (başlığında IBAN ya da hesap numarası yok)");
        s << m;
    }
    return s.join(QStringLiteral(", "));
}

// The sheets whose title rows or name carry this account's IBAN or number; each sheet is given
// the account it names (or the IBAN it prints) for the sentence that lists them.
QList<int> hesabin_sayfalari(QList<TabloluSayfa>& tablolar, const QStringList& adlar, const EkstreHesabi& hesap) {
    const VirmanKimlikleri kimlikler = virman_kimlikleri(hesap.hesaplar);
    QList<int> eslesen;
    for (int j = 0; j < tablolar.size(); ++j) {
        TabloluSayfa& t = tablolar[j];
        if (!t.baslikli)
            continue;  // rows alone: no title
        QStringList metin{adlar[t.indeks]};
        const Baslik b = *baslik_bul(t.sayfa.satirlar);
        for (size_t r = 0; r < b.satir; ++r)
            for (const HucreDegeri& v : t.sayfa.satirlar[r])
                if (const QString m = _xl_metin(v).trimmed(); !m.isEmpty())
                    metin << m;
        const QString birlesik = metin.join(QStringLiteral(" * "));
        if (const std::optional<VirmanBulgu> v = virman_ara(birlesik, kimlikler))
            t.hesap = v->hesap;
        static const QRegularExpression iban(QStringLiteral("TR ?\\d{2}(?: ?\\d{4}){5} ?\\d{2}"));
        t.iban = iban.match(birlesik).captured(0);
        if (!t.hesap && t.iban.isEmpty())
            t.no = baska_hesap_numarasi(metin.join(u'\n'), hesap);
        if (t.hesap && !hesap.kod.isEmpty() && t.hesap->kod == hesap.kod)
            eslesen << j;
    }
    return eslesen;
}

// The stop for a workbook whose statement sheets none or more than one of which is the account's.
[[noreturn]] void sayfa_belirsiz(const QString& yol, const QList<TabloluSayfa>& tablolar, const QStringList& adlar,
                                 const EkstreHesabi& hesap, bool hicbiri) {
    QString bu = hesap.kod.isEmpty() ? QStringLiteral("bu banka hesabının") : hesap.kod + QStringLiteral(" hesabının");
    for (const BankaHesabi& h : hesap.hesaplar)
        if (h.kod == hesap.kod && !h.iban.isEmpty())
            bu = QStringLiteral("%1 hesabının (IBAN %2)").arg(h.kod, h.iban);
    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: Excel ekstresinde %1 sayfada hesap hareketleri tablosu var: %2 — %3 %4; hangisinin "
                       "okunacağı belli değil, fiş yazılmadı: %5\n"
                       "  Çözüm: bu hesabın hareketlerini tek sayfalık bir dosyaya kaydedip yükleyin ya da "
                       "sayfanın üst satırlarına hesabın IBAN'ını yazın.")
            .arg(QString::number(tablolar.size()), sayfa_listesi(tablolar, adlar), bu,
                 hicbiri ? QStringLiteral("IBAN'ını ya da hesap numarasını hiçbiri taşımıyor")
                         : QStringLiteral("IBAN'ını ya da hesap numarasını birden çok sayfa taşıyor"),
                 yol));
}

// Whether a sheet holds movement rows under the columns `b` names: a row with a day in the date
// column and an amount in an amount column.
bool hareketli_mi(const altyapi::XlsxSayfa& s, const Baslik& b, size_t bas) {
    for (size_t r = bas; r < s.satirlar.size(); ++r) {
        std::optional<QDateTime> gun;
        try {
            gun = _xl_tarih(hucre(s.satirlar[r], b.tarih));
        } catch (const EkstreOkumaHatasi&) {
        }
        if (!gun)
            continue;
        // An amount written with its currency ("71.174,08 EUR") is a movement's amount all the
        // same: its currency is for the reader to prove, the row never to be passed over.
        for (const int c : {b.tutar, b.borc, b.alacak})
            if (c >= 0) {
                const HucreDegeri& v = hucre(s.satirlar[r], c);
                const HucreDurumu d = hucre_durumu(v);
                if (d == HucreDurumu::Var ||
                    (d == HucreDurumu::Bozuk && v.metin_mi() && !tutar_para_birimi(v.metin()).first.isEmpty()))
                    return true;
            }
    }
    return false;
}

// Whether two headers name the same columns in the same places.
bool ayni_sutunlar(const Baslik& x, const Baslik& y) {
    return x.tarih == y.tarih && x.aciklama == y.aciklama && x.tutar == y.tutar && x.borc == y.borc &&
           x.alacak == y.alacak && x.bakiye == y.bakiye && x.ek == y.ek && x.yon == y.yon;
}

// The stop for a sheet with movement rows that is neither read as the statement nor another
// account's.
[[noreturn]] void okunmayan_sayfa(const QString& yol, const QString& ad, const QStringList& okunan) {
    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: Excel ekstresinin '%1' sayfasında hareket satırları var, ama ne okunan ekstrenin (%2) "
                       "devamı ne de başka bir hesabın ekstresi — hareketleri ekstreye girmeden fiş yazılamaz, fiş "
                       "yazılmadı: %3\n"
                       "  Çözüm: o sayfa bu hesabın hareketleriyse ekstreyle aynı sütunlarda, sırasıyla yazın; başka "
                       "bir hesabınsa üst satırlarına o hesabın IBAN'ını yazın ya da sayfayı ayrı bir dosyaya alın.")
            .arg(ad, okunan.join(QStringLiteral(", ")), yol));
}

// The statement's sheets. Every sheet is classified first: a sheet with the header row is this
// account's (its title rows or name carry this account's IBAN or number), another account's
// (another card's, an IBAN or an account number no card of it has) or says nothing of its
// account; a sheet without the header holds movement rows or not. The statement is this
// account's sheets, or with none of them and no other account's, the sheets that say nothing,
// together with the sheets that say nothing under the same columns and the sheets of movement
// rows alone that follow one of them: one statement, in the order of the sheets (the chain is
// proven across each sheet break by the read). A workbook with other accounts' sheets only, or
// with several saying nothing beside them, stops naming the sheets; a sheet with movement rows
// that is neither read nor another account's stops naming it. A workbook that cannot be opened,
// or a file that is no workbook, throws EkstreOkumaHatasi.
SecilenSayfa ekstre_sayfasi(const QString& yol, const std::optional<EkstreHesabi>& hesabi = std::nullopt) {
    auto kitap = altyapi::DisKitap::ac(yol);
    if (!kitap)
        acilamadi(kitap.hata());
    HafifMetinler hafif(*kitap);
    auto ilk = altyapi::baslikli_sayfa(
        *kitap,
        [&hafif](const altyapi::XlsxSayfa& s) {
            hafif.al(s);
            return baslik_bul(s.satirlar).has_value();
        },
        altyapi::XlsKitap::Tarihler::Tarih);
    if (!ilk)
        acilamadi(ilk.hata());
    SecilenSayfa sonuc;
    sonuc.aranan = ilk->aranan_sayfalar();
    if (!ilk->sayfa)
        return sonuc;
    const QStringList& adlar = kitap->sayfa_adlari();
    QList<TabloluSayfa> tablolar;  // every sheet with the header, and every one with rows, in order
    for (int i = 0; i < adlar.size(); ++i) {
        if (i == ilk->indeks) {
            tablolar.append({i, std::move(*ilk->sayfa), std::nullopt, {}, {}, true});
            continue;
        }
        auto s = kitap->sayfa(i, altyapi::XlsKitap::Tarihler::Tarih);
        if (!s)
            continue;
        hafif.al(*s);
        const bool baslikli = baslik_bul(s->satirlar).has_value();
        if (baslikli || !s->satirlar.empty())
            tablolar.append({i, std::move(*s), std::nullopt, {}, {}, baslikli});
    }
    sonuc.hafif = hafif.hepsi();
    const auto adi = [&](const TabloluSayfa& t) -> QString {
        return QLatin1Char('\'') + adlar[t.indeks] + QLatin1Char('\'');
    };
    const auto not_ = [&](const TabloluSayfa& t, const QString& neden) {
        QString m = QStringLiteral("'%1' sayfası okundu").arg(adlar[t.indeks]);
        if (kitap->gizli_mi(t.indeks))
            m += QStringLiteral(" (gizli sayfa)");
        return neden.isEmpty() ? m : m + QStringLiteral(" — ") + neden;
    };
    const qsizetype baslikli_sayisi =
        std::count_if(tablolar.cbegin(), tablolar.cend(), [](const TabloluSayfa& t) { return t.baslikli; });
    const auto tek_baslikli = [&]() -> TabloluSayfa& {
        return *std::find_if(tablolar.begin(), tablolar.end(), [](const TabloluSayfa& t) { return t.baslikli; });
    };
    const auto devam_eden = [&](const TabloluSayfa& t, const Baslik& b) {
        return !t.baslikli && t.indeks > tek_baslikli().indeks && hareketli_mi(t.sayfa, b, 0);
    };
    if (baslikli_sayisi == 1 &&
        std::none_of(tablolar.cbegin(), tablolar.cend(), [&](const TabloluSayfa& t) {
            return devam_eden(t, *baslik_bul(tek_baslikli().sayfa.satirlar));
        })) {
        TabloluSayfa& t = tek_baslikli();
        if (t.indeks != kitap->varsayilan_sayfa() || kitap->gizli_mi(t.indeks))
            sonuc.bilgi = not_(t, {});
        sonuc.sayfa = std::move(t.sayfa);
        sonuc.tek = true;
        return sonuc;
    }
    const EkstreHesabi hesap = hesabi ? *hesabi : ekstre_hesabi(yol);
    hesabin_sayfalari(tablolar, adlar, hesap);
    QList<TabloluSayfa> baslikli;  // the sheets with the header, without their rows, for the sentences
    for (const TabloluSayfa& t : tablolar)
        if (t.baslikli)
            baslikli.append({t.indeks, {}, t.hesap, t.iban, t.no, true});
    const auto bunun = [&](const TabloluSayfa& t) { return t.hesap && !hesap.kod.isEmpty() && t.hesap->kod == hesap.kod; };
    const auto baskasinin = [&](const TabloluSayfa& t) {
        return !bunun(t) && (t.hesap || !t.iban.isEmpty() || !t.no.isEmpty());
    };
    const bool bu_var = std::any_of(tablolar.cbegin(), tablolar.cend(), bunun);
    const bool baska_var = std::any_of(tablolar.cbegin(), tablolar.cend(), baskasinin);
    if (!bu_var && baska_var)
        sayfa_belirsiz(yol, baslikli, adlar, hesap, true);
    // The statement's columns: those of its first sheet; the sheets read are those of this
    // account (or, with none, those that say nothing) under the same columns and the sheets of
    // rows alone after them.
    const TabloluSayfa* ilk_sayfa = nullptr;
    for (const TabloluSayfa& t : tablolar)
        if (t.baslikli && (bu_var ? bunun(t) : !baskasinin(t))) {
            ilk_sayfa = &t;
            break;
        }
    const Baslik b = *baslik_bul(ilk_sayfa->sayfa.satirlar);
    QList<int> okunan;
    QStringList okunan_adlar, baska_adlar;
    for (int j = 0; j < tablolar.size(); ++j) {
        const TabloluSayfa& t = tablolar[j];
        if (t.baslikli && baskasinin(t)) {
            baska_adlar << adi(t);
            continue;
        }
        if (t.baslikli) {
            const Baslik tb = *baslik_bul(t.sayfa.satirlar);
            if (t.indeks >= ilk_sayfa->indeks && ayni_sutunlar(tb, b)) {
                okunan << j;
                okunan_adlar << adi(t);
            } else if (hareketli_mi(t.sayfa, tb, tb.satir + 1)) {
                okunmayan_sayfa(yol, adlar[t.indeks], okunan_adlar.isEmpty() ? QStringList{adi(*ilk_sayfa)} : okunan_adlar);
            }
            continue;
        }
        if (!hareketli_mi(t.sayfa, b, 0))
            continue;  // no statement: a summary, notes
        if (!okunan.isEmpty()) {
            okunan << j;
            okunan_adlar << adi(t);
        } else {
            okunmayan_sayfa(yol, adlar[t.indeks], {adi(*ilk_sayfa)});
        }
    }
    // One statement on its sheets, one after another.
    altyapi::XlsxSayfa birlesik = std::move(tablolar[okunan.first()].sayfa);
    for (qsizetype k = 1; k < okunan.size(); ++k) {
        sonuc.sayfa_baslari << birlesik.satirlar.size();
        for (ExcelSatiri& satir : tablolar[okunan[k]].sayfa.satirlar)
            birlesik.satirlar.push_back(std::move(satir));
    }
    if (okunan.size() > 1)
        for (const int j : okunan)
            sonuc.sayfa_adlari << adlar[tablolar[j].indeks];
    const TabloluSayfa& ilk_okunan = tablolar[okunan.first()];
    QString neden;
    if (bu_var)
        neden = QStringLiteral("başlığında bu hesabın IBAN'ı ya da numarası var (%1 sayfada tablo: %2)")
                    .arg(QString::number(baslikli.size()), sayfa_listesi(baslikli, adlar));
    if (okunan.size() > 1) {
        QString m = QStringLiteral("%1 sayfaları tek ekstre olarak sırayla okundu (bakiye zinciri sayfa geçişlerinde "
                                   "sınandı)")
                        .arg(okunan_adlar.join(QStringLiteral(", ")));
        if (!baska_adlar.isEmpty())
            m += QStringLiteral("; %1 başka hesabın, okunmadı").arg(baska_adlar.join(QStringLiteral(", ")));
        sonuc.bilgi = m;
    } else {
        sonuc.bilgi = not_(ilk_okunan, neden);
    }
    sonuc.sayfa = std::move(birlesik);
    return sonuc;
}

// ---- Rows of the table ----------------------------------------------------------------------

// A cell's number under the chosen separator; nothing for an empty cell or no number.
std::optional<double> sayi_oku(const HamSatir& h, const QString& rol, const QString& ayrac) {
    if (const auto it = h.sayi.constFind(rol); it != h.sayi.constEnd())
        return altyapi::yuvarla2(*it);
    if (!h.hucre.contains(rol) || h[rol].trimmed().isEmpty())
        return std::nullopt;
    if (const std::optional<double> x = _gnl_sayi(h[rol], ayrac))
        return altyapi::yuvarla2(*x);
    return std::nullopt;
}

QString satir_metni(const ExcelSatiri& s) {
    QStringList l;
    for (const HucreDegeri& v : s)
        if (const QString m = _xl_metin(v).simplified(); !m.isEmpty())
            l << m;
    return l.join(QStringLiteral(" | ")).left(120);
}

QString gun_yazisi(const YorumKaydi& k) {
    return QDate(k.ham.yil, k.ham.ay, k.ham.gun).toString(QStringLiteral("dd.MM.yyyy"));
}

// The sentence for the first row under the header that holds a date or an amount cell and is no
// movement: its day that is no date, or its amount that is no number; empty when every row under
// the header is empty in those columns.
QString ilk_okunamayan_satir(const QString& yol, const std::vector<ExcelSatiri>& satirlar, const Baslik& b) {
    for (size_t r = b.satir + 1; r < satirlar.size(); ++r) {
        const ExcelSatiri& s = satirlar[r];
        const QString tarih = _xl_metin(hucre(s, b.tarih)).trimmed();
        std::optional<QDateTime> gun;
        try {
            gun = _xl_tarih(hucre(s, b.tarih));
        } catch (const EkstreOkumaHatasi&) {
        }
        QString tutar_rol, tutar;
        for (const int sutun : {b.tutar, b.borc, b.alacak}) {
            if (sutun < 0)
                continue;
            const QString m = _xl_metin(hucre(s, sutun)).trimmed();
            if (!m.isEmpty() && hucre_durumu(hucre(s, sutun)) != HucreDurumu::Var && tutar.isEmpty()) {
                tutar = m;
                tutar_rol = sutun == b.tutar ? QStringLiteral("tutar")
                            : sutun == b.borc ? QStringLiteral("borc")
                                              : QStringLiteral("alacak");
            }
        }
        const bool rakamli = std::any_of(tarih.cbegin(), tarih.cend(), [](QChar c) { return c.isDigit(); });
        if (!gun && rakamli && !_xl_metin(hucre(s, b.bakiye)).trimmed().isEmpty())
            return okunamayan_tarih(yol, int(r) + 1, tarih);
        if (gun && !tutar.isEmpty())
            return okunamayan_hucre(yol, int(r) + 1, tutar_rol, tutar);
    }
    return {};
}

} // namespace

EkstreHesabi ekstre_hesabi(const QString& yol) {
    const QDir klasor = QFileInfo(yol).absoluteDir();
    const auto ayni_klasor = [&klasor](const QString& a) {
        return QDir::cleanPath(a).compare(QDir::cleanPath(klasor.absolutePath()), Qt::CaseInsensitive) == 0;
    };
    QString dizin = klasor.absolutePath();
    QString kod;
    QDir ust = klasor;
    if (ust.cdUp() && ayni_klasor(ekstre_dizini(ust.absolutePath()))) {
        dizin = ust.absolutePath();
    } else if (QDir iki = ust; iki.cdUp() && ayni_klasor(ekstre_dizini(iki.absolutePath(), klasor.dirName()))) {
        dizin = iki.absolutePath();
        kod = klasor.dirName();
    }
    EkstreHesabi h;
    try {
        h.hesaplar = banka_hesaplari(dizin);
    } catch (const std::exception&) {
        return {};
    }
    h.kod = kod.isEmpty() ? ana_hesap_kodu(dizin) : kod;
    return h;
}

namespace {

// The rows of the sheet the reader read last, handed to the count that follows the read (the
// engine and the audit count the statement a second way right after reading it) instead of
// reading the workbook again: taken once, only for the same file unchanged (absolute path,
// modification time in ns, size) and a sheet no account chose; the next read replaces them.
struct OkunanSayfa {
    QString yol;
    std::filesystem::file_time_type zaman;
    std::uintmax_t boyut = 0;
    std::vector<ExcelSatiri> satirlar;
};

std::mutex& okunan_kilidi() {
    static std::mutex m;
    return m;
}
std::optional<OkunanSayfa>& okunan_sayfa() {
    static std::optional<OkunanSayfa> s;
    return s;
}

// The file's identity for that hand-over; nothing when it cannot be read.
std::optional<OkunanSayfa> dosya_kimligi(const QString& yol) {
    std::error_code h;
    const std::filesystem::path p(QFileInfo(yol).absoluteFilePath().toStdU16String());
    OkunanSayfa o;
    o.yol = QFileInfo(yol).absoluteFilePath();
    o.zaman = std::filesystem::last_write_time(p, h);
    if (h)
        return std::nullopt;
    o.boyut = std::filesystem::file_size(p, h);
    if (h)
        return std::nullopt;
    return o;
}

void okunani_birak(const QString& yol, std::vector<ExcelSatiri>&& satirlar) {
    std::optional<OkunanSayfa> o = dosya_kimligi(yol);
    const std::lock_guard<std::mutex> k(okunan_kilidi());
    okunan_sayfa().reset();
    if (!o)
        return;
    o->satirlar = std::move(satirlar);
    okunan_sayfa() = std::move(o);
}

std::optional<std::vector<ExcelSatiri>> okunani_al(const QString& yol) {
    const std::optional<OkunanSayfa> o = dosya_kimligi(yol);
    const std::lock_guard<std::mutex> k(okunan_kilidi());
    std::optional<OkunanSayfa>& s = okunan_sayfa();
    if (!o || !s || s->yol != o->yol || s->zaman != o->zaman || s->boyut != o->boyut)
        return std::nullopt;
    std::vector<ExcelSatiri> l = std::move(s->satirlar);
    s.reset();
    return l;
}

} // namespace

QString excel_satir_adi(const QList<size_t>& sayfa_baslari, const QStringList& sayfa_adlari, qsizetype satir) {
    if (sayfa_adlari.size() != sayfa_baslari.size() + 1 || sayfa_baslari.isEmpty() || satir < 1)
        return QString::number(satir);
    const size_t r = size_t(satir - 1);
    const qsizetype i = std::upper_bound(sayfa_baslari.cbegin(), sayfa_baslari.cend(), r) - sayfa_baslari.cbegin();
    const size_t bas = i == 0 ? 0 : sayfa_baslari[i - 1];
    return QStringLiteral("'%1' sayfası %2").arg(sayfa_adlari[i], QString::number(r - bas + 1));
}

std::vector<ExcelSatiri> _excel_satirlar(const QString& yol, const std::optional<EkstreHesabi>& hesap) {
    return _excel_sayfali_satirlar(yol, hesap).satirlar;
}

SayfaliSatirlar _excel_sayfali_satirlar(const QString& yol, const std::optional<EkstreHesabi>& hesap) {
    if (!hesap)
        if (std::optional<std::vector<ExcelSatiri>> l = okunani_al(yol))
            return {std::move(*l), {}, {}};
    SecilenSayfa b = ekstre_sayfasi(yol, hesap);
    if (b.sayfa)
        return {std::move(b.sayfa->satirlar), b.sayfa_baslari, b.sayfa_adlari};
    // No sheet has the header: the sheet read by default, as a reader would see it.
    auto kitap = altyapi::DisKitap::ac(yol);
    if (!kitap)
        acilamadi(kitap.hata());
    auto sayfa = kitap->sayfa(kitap->varsayilan_sayfa());
    if (!sayfa)
        acilamadi(sayfa.hata());
    return {std::move(sayfa->satirlar), {}, {}};
}

namespace {

// ---- The reader's passes ------------------------------------------------------------------------
// header and roles → the kind of every row → the cells of the movement rows → the reading of
// their numbers, the balance rows, the order and the chain → the reader's note.

// The header with the roles its columns give.
struct Tablo {
    Baslik b;
    QSet<QString> roller;
    QList<QPair<QString, int>> tutar_sutunlari;  // (role, column) of the amount columns
    EkstreHesabi hesap;                          // the card the statement is read for: its currency
    QString baslik_tutar;                        // the amount column's header as printed
    QList<size_t> sayfa_baslari;                 // the first row of each sheet after the first
};

// The sheet (0 the first) a row of the statement's rows is on.
int sayfasi(const Tablo& t, size_t r) {
    return int(std::upper_bound(t.sayfa_baslari.cbegin(), t.sayfa_baslari.cend(), r) - t.sayfa_baslari.cbegin());
}

// The sheet's header and roles; a sheet without a header or without a balance column stops.
Tablo tablo_bul(const QString& yol, const SecilenSayfa& sayfa) {
    const std::optional<Baslik> baslik = sayfa.sayfa ? baslik_bul(sayfa.sayfa->satirlar) : std::nullopt;
    if (!baslik)
        excel95_sart(yol);
    if (!baslik)
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinde Tarih/Açıklama/Tutar (ya da Borç+Alacak) başlık satırı bulunamadı: %1 "
                           "(%2)\n"
                           "  Çözüm: Bankanın internet şubesinden 'hesap hareketleri' Excel'ini (Tarih · Açıklama · "
                           "Tutar · Bakiye sütunlu) indirin ya da PDF ekstreyi yükleyin.")
                .arg(yol, sayfa.aranan));
    if (baslik->bakiye < 0)
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinde Bakiye sütunu yok — denetim bakiye zincirini doğrulayamaz: %1\n"
                           "  Çözüm: ekstrenin başlık satırında her hareketten sonraki bakiyeyi gösteren 'Bakiye' "
                           "sütunu olmalı; sütun silindiyse ya da başka adla yazıldıysa başlığını 'Bakiye' yapın, "
                           "yoksa bakiyeli dökümü ya da PDF ekstreyi yükleyin.")
                .arg(yol));
    Tablo t;
    t.b = *baslik;
    const Baslik& b = t.b;
    if (b.tutar >= 0)
        t.baslik_tutar = _xl_metin(hucre(sayfa.sayfa->satirlar[b.satir], b.tutar)).simplified();
    t.roller = {QStringLiteral("tarih"), QStringLiteral("aciklama"), QStringLiteral("bakiye")};
    if (b.tutar >= 0)
        t.roller << QStringLiteral("tutar");
    else
        t.roller << QStringLiteral("borc") << QStringLiteral("alacak");
    if (b.ek >= 0)
        t.roller << QStringLiteral("ek");
    if (b.yon >= 0)
        t.roller << QStringLiteral("yon");
    t.tutar_sutunlari =
        b.tutar >= 0 ? QList<QPair<QString, int>>{{QStringLiteral("tutar"), b.tutar}}
                     : QList<QPair<QString, int>>{{QStringLiteral("borc"), b.borc}, {QStringLiteral("alacak"), b.alacak}};
    return t;
}

// ---- The kind of every row ----

// A row below the header as its classification saw it.
struct Okunan {
    size_t r = 0;
    satir::SatirTuru tur = satir::SatirTuru::Bos;
    std::optional<QDateTime> gun;
    HucreDurumu durum[4] = {};                          // the amount columns', the balance's, the overdraft's
    std::optional<QPair<QString, QString>> okunamayan;  // role and text of a cell that is no amount
    bool tutar_bozuk = false;                           // that cell is an amount cell
};

// The rows below the header and the table's span: from its first to its last movement or
// balance row, with the description lines that go on below the last.
struct Siniflama {
    std::vector<Okunan> satirlar;
    int bas = -1, son = -1;
};

// Whether a cell shows anything but blanks.
bool dolu_mu(const HucreDegeri& v) {
    if (v.metin_mi())
        return !QStringView(v.metin()).trimmed().isEmpty();
    return !v.bos_mu() && (!v.hata_mi() || !v.yazi().trimmed().isEmpty());
}

// The row's day, its amount cells and the texts the classification compares, folded into `k`.
// A day the calendar does not have stops the read naming the row.
Okunan satiri_oku(const QString& yol, const ExcelSatiri& s, size_t r, const Tablo& t, satir::KatliSatir& k) {
    Okunan o;
    o.r = r;
    try {
        o.gun = _xl_tarih(hucre(s, t.b.tarih));
    } catch (const EkstreOkumaHatasi& h) {
        throw EkstreOkumaHatasi(
            QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih takvimde yok: '%2' — tarihi düzeltip "
                           "ekstreyi yeniden yükleyin: %3")
                .arg(satir_adi(int(r) + 1), _xl_metin(hucre(s, t.b.tarih)).trimmed(), yol),
            h.what());
    }
    bool tutar_var = false, bakiye_var = false;
    const QPair<QString, int> sayisal[] = {
        t.tutar_sutunlari.value(0, {QString(), -1}), t.tutar_sutunlari.value(1, {QString(), -1}),
        {QStringLiteral("bakiye"), t.b.bakiye}, {QStringLiteral("ek"), t.b.ek}};
    for (int i = 0; i < 4; ++i) {
        const auto& [rol, sutun] = sayisal[i];
        if (sutun < 0)
            continue;
        const HucreDurumu d = o.durum[i] = hucre_durumu(hucre(s, sutun));
        // An amount written with another currency than the card's is that currency's amount.
        if (d == HucreDurumu::Bozuk && hucre(s, sutun).metin_mi())
            if (const QString kod = tutar_para_birimi(hucre(s, sutun).metin()).first; !kod.isEmpty())
                doviz_sart(yol, t.hesap, kod, hucre(s, sutun).metin().simplified(),
                           QStringLiteral("%1. satırında tutarın yanında").arg(satir_adi(int(r) + 1)));
        // So is a number the sheet shows in another currency by its cell's number format.
        if (hucre(s, sutun).sayi_mi())
            if (const QString kod = hucre(s, sutun).bicim_parasi(); !kod.isEmpty())
                doviz_sart(yol, t.hesap, kod, kod,
                           QStringLiteral("%1. satırındaki %2 hücresinin sayı biçiminde")
                               .arg(satir_adi(int(r) + 1), i == 2 ? QStringLiteral("bakiye") : QStringLiteral("tutar")));
        if (d == HucreDurumu::Bozuk && !o.okunamayan) {
            o.okunamayan = qMakePair(rol, _xl_metin(hucre(s, sutun)).trimmed());
            o.tutar_bozuk = i < 2;
        }
        if (i < 2)
            tutar_var = tutar_var || d == HucreDurumu::Var;
        else if (i == 2)
            bakiye_var = d == HucreDurumu::Var;
    }
    // A currency column names the currency of the amounts beside it, unless a foreign-currency
    // amount column stands beside the lira one (then it names that column's currency).
    if (t.b.para >= 0 && t.b.doviz_tutari.isEmpty() && o.gun)
        if (const QString m = _xl_metin(hucre(s, t.b.para)).trimmed(); !m.isEmpty())
            doviz_sart(yol, t.hesap, para_birimi_sozu(m), m, QStringLiteral("para birimi sütununda"));
    k.yeni();
    k.tarih = o.gun.has_value();
    k.tutar = tutar_var && !o.tutar_bozuk;
    k.bakiye = bakiye_var;
    int c = 0;
    for (const HucreDegeri& v : s) {
        k.hucre(v, c == t.b.aciklama);
        if (c != t.b.aciklama && c != t.b.tip && c != t.b.karsi && dolu_mu(v))
            k.aciklama_disi = true;
        ++c;
    }
    return o;
}

// Every row below the header classified once (satir::TabloSiniflamasi), and the table's span.
Siniflama satirlari_sinifla(const QString& yol, const std::vector<ExcelSatiri>& satirlar, const Tablo& t) {
    QStringList baslik_metinleri;
    for (const HucreDegeri& v : satirlar[t.b.satir])
        baslik_metinleri << _xl_metin(v);
    QList<QStringList> ust_satirlar;
    for (size_t r = 0; r < t.b.satir; ++r) {
        QStringList l;
        for (const HucreDegeri& v : satirlar[r])
            l << _xl_metin(v);
        ust_satirlar << l;
    }
    const satir::TabloSiniflamasi siniflama(baslik_metinleri, ust_satirlar);
    Siniflama s;
    s.satirlar.reserve(satirlar.size() - t.b.satir);
    satir::KatliSatir k;
    for (size_t r = t.b.satir + 1; r < satirlar.size(); ++r) {
        Okunan o = satiri_oku(yol, satirlar[r], r, t, k);
        o.tur = siniflama.tur(k);
        s.satirlar.push_back(std::move(o));
    }
    // What stands below the last movement or balance row is a footer, what stands above the
    // first the statement's own heading. A dated row with a description whose amount is no
    // number is a movement all the same: the read stops on it.
    const auto hareketli = [&](const Okunan& o) {
        return o.tur == satir::SatirTuru::Hareket || o.tur == satir::SatirTuru::GunuUstte ||
               o.tur == satir::SatirTuru::Bakiye ||
               (o.gun && o.tutar_bozuk && dolu_mu(hucre(satirlar[o.r], t.b.aciklama)));
    };
    for (int i = 0; i < int(s.satirlar.size()); ++i)
        if (hareketli(s.satirlar[size_t(i)])) {
            if (s.bas < 0)
                s.bas = i;
            s.son = i;
        }
    // The last movement's description may go on below it.
    while (s.son >= 0 && s.son + 1 < int(s.satirlar.size()) &&
           s.satirlar[size_t(s.son + 1)].tur == satir::SatirTuru::Devam)
        ++s.son;
    return s;
}

// ---- The date column's one writing ----

// The first number of a text date written with its day first (16/04/2026: 16), or 0.
int ilk_sayi(const QString& metin) {
    // Leading blanks as a pattern's \s takes them: tab, line feed, vertical tab, form feed,
    // carriage return and space.
    qsizetype bas = 0;
    while (bas < metin.size() && (metin[bas] == u' ' || (metin[bas] >= u'\t' && metin[bas] <= u'\r')))
        ++bas;
    const std::optional<GunParcalari> p = gun_parcalari(metin, bas);
    return p ? QStringView(metin).sliced(p->gun, p->gun_n).toInt() : 0;
}

// A date column with date cells beside text dates whose first number is above 12 was saved by
// a spreadsheet that read day-first texts month first: the days up to 12 became date cells
// with day and month swapped, the later ones stayed text. The date cells are read swapped back
// where every dated movement agrees (no date cell past the 12th, no text date up to the 12th);
// otherwise the read stops on the first date cell the swap would change. Gives the number of
// dates swapped back.
int tarih_yazimi(const QString& yol, const std::vector<ExcelSatiri>& satirlar, const Tablo& t, Siniflama& s) {
    QList<Okunan*> hucreli;
    const Okunan *metin_buyuk = nullptr, *aykiri = nullptr, *ilk = nullptr;
    for (int i = s.bas; s.bas >= 0 && i <= s.son; ++i) {
        Okunan& o = s.satirlar[size_t(i)];
        if (!o.gun || (o.tur != satir::SatirTuru::Hareket && o.tur != satir::SatirTuru::Bakiye))
            continue;
        const HucreDegeri& v = hucre(satirlar[o.r], t.b.tarih);
        const QDate g = o.gun->date();
        if (v.tarih_mi()) {
            hucreli << &o;
            if (g.day() > 12 && !aykiri)
                aykiri = &o;
            if (g.day() <= 12 && g.day() != g.month() && !ilk)
                ilk = &o;
        } else if (const int n = v.metin_mi() ? ilk_sayi(v.metin()) : 0; n > 12 && !metin_buyuk) {
            metin_buyuk = &o;
        } else if (n > 0 && n <= 12 && !aykiri) {
            aykiri = &o;
        }
    }
    if (!ilk || !metin_buyuk)
        return 0;
    // Date cells on one sheet and text dates on another are two sheets' writings, not a
    // spreadsheet's swap of one column.
    QSet<int> hucreli_sayfalar, metinli_sayfalar;
    for (int i = s.bas; i <= s.son; ++i) {
        const Okunan& o = s.satirlar[size_t(i)];
        if (!o.gun || (o.tur != satir::SatirTuru::Hareket && o.tur != satir::SatirTuru::Bakiye))
            continue;
        (hucre(satirlar[o.r], t.b.tarih).tarih_mi() ? hucreli_sayfalar : metinli_sayfalar) << sayfasi(t, o.r);
    }
    if (!hucreli_sayfalar.intersects(metinli_sayfalar))
        return 0;
    if (aykiri)
        throw altyapi::MotorDurdu(takas_cumlesi(
            yol, int(ilk->r) + 1, ilk->gun->date(),
            QStringLiteral("tarih sütunundaki metin tarihlerle (%1. satır '%2') aynı yazımda; ama %3. satır bu "
                           "okumaya da uymuyor")
                .arg(satir_adi(int(metin_buyuk->r) + 1),
                     _xl_metin(hucre(satirlar[metin_buyuk->r], t.b.tarih)).trimmed(), satir_adi(int(aykiri->r) + 1))));
    for (Okunan* o : hucreli) {
        const QDate g = o->gun->date();
        o->gun = gece_yarisi(QDate(g.year(), g.day(), g.month()));
    }
    return int(hucreli.size());
}

// The rows (1-based) whose date cell a spreadsheet formatted month first and whose day and month
// could trade places. A statement the reader finds by its Turkish headers writes its days
// first: such a cell may hold a day-first text a spreadsheet read month first, and no row
// proves which day it meant (tarih_yazimi recovers the cells where text dates prove it). A
// month-first cell past the 12th proves the column read as written (a spreadsheet that read
// day-first texts month first leaves those as text; LibreOffice writes its own short date as
// mm/dd/yyyy): then none.
QList<int> ay_once_satirlari(const std::vector<ExcelSatiri>& satirlar, const Tablo& t, const Siniflama& s) {
    QList<int> l;
    for (int i = s.bas; s.bas >= 0 && i <= s.son; ++i) {
        const Okunan& o = s.satirlar[size_t(i)];
        if (!o.gun || (o.tur != satir::SatirTuru::Hareket && o.tur != satir::SatirTuru::Bakiye))
            continue;
        const HucreDegeri& v = hucre(satirlar[o.r], t.b.tarih);
        const QDate g = o.gun->date();
        if (!v.tarih_mi() || !v.ay_once())
            continue;
        if (g.day() > 12)
            return {};
        if (g.day() != g.month())
            l << int(o.r) + 1;
    }
    return l;
}

// ---- The cells of the movement rows ----

// A balance row kept aside: its raw cells, what its words say, and how many movements stand
// above it.
struct BakiyeAdayi {
    HamSatir ham;
    satir::BakiyeSozu soz = satir::BakiyeSozu::Yok;
    int oncesi = 0;
    bool tarihli_tutarli = false;  // it would be a movement by its cells
};

// The movements' raw cells, the balance rows among them, and what was joined or left out.
struct TabloOkumasi {
    QList<HamSatir> hamlar;
    QList<BakiyeAdayi> bakiye_adaylari;
    int devam = 0, sayfa_satiri = 0, ustten_gun = 0;
    int takasli = 0;  // date cells read with day and month swapped back
    QList<int> ay_once;  // rows whose date cell was formatted month first and left as read
    QString ay_once_notu;  // how the order or the period proved those cells' days
};

// A row's cells as the statement holds them; their numbers are read once the statement's
// separator and signs are known.
HamSatir ham_satir(const ExcelSatiri& s, const Okunan& o, const Tablo& t) {
    HamSatir h;
    h.satir = int(o.r) + 1;
    for (int i = 0; i < t.tutar_sutunlari.size(); ++i)
        hucreyi_koy(h, t.tutar_sutunlari[i].first, hucre(s, t.tutar_sutunlari[i].second), o.durum[i]);
    if (t.b.bakiye >= 0)
        hucreyi_koy(h, QStringLiteral("bakiye"), hucre(s, t.b.bakiye), o.durum[2]);
    if (t.b.ek >= 0)
        hucreyi_koy(h, QStringLiteral("ek"), hucre(s, t.b.ek), o.durum[3]);
    h.hucre.insert(QStringLiteral("aciklama"), _xl_metin(hucre(s, t.b.aciklama)));
    if (t.b.tip >= 0)
        h.hucre.insert(QStringLiteral("tip"), _xl_metin(hucre(s, t.b.tip)));
    if (t.b.karsi >= 0)
        h.hucre.insert(QStringLiteral("karsi"), _xl_metin(hucre(s, t.b.karsi)));
    if (t.b.yon >= 0)
        h.hucre.insert(QStringLiteral("yon"), _xl_metin(hucre(s, t.b.yon)));
    if (o.gun) {
        h.gun = o.gun->date().day();
        h.ay = o.gun->date().month();
        h.yil = o.gun->date().year();
    }
    return h;
}

// A row between movements that is none of the rows a table holds: the read stops on it,
// naming its cell where one is no number or its date cell holds digits and no day.
[[noreturn]] void okunamaz_satir(const QString& yol, const ExcelSatiri& s, const Okunan& o, const Tablo& t) {
    const int satir_no = int(o.r) + 1;
    if (o.okunamayan)
        throw altyapi::MotorDurdu(okunamayan_hucre(yol, satir_no, o.okunamayan->first, o.okunamayan->second));
    if (const QString g = _xl_metin(hucre(s, t.b.tarih)).trimmed();
        !o.gun && std::any_of(g.cbegin(), g.cend(), [](QChar c) { return c.isDigit(); }))
        throw altyapi::MotorDurdu(okunamayan_tarih(yol, satir_no, g));
    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: Excel ekstresinin %1. satırı okunamadı: '%2' — üstünde ve altında hareket var, ama bu "
                       "satır ne bir hareket (tarih ve tutar) ne bir açıklama devamı ne de tekrarlanan bir başlık; "
                       "fiş yazılmadı: %3\n"
                       "  Çözüm: satırı düzeltin ya da silin ve ekstreyi yeniden yükleyin.")
            .arg(satir_adi(satir_no), satir_metni(s), yol));
}

// The rows of the table's span by their kinds: movements with their cells, balance rows
// aside, continued descriptions joined to the movement above, page furniture counted.
TabloOkumasi hareket_satirlari(const QString& yol, const std::vector<ExcelSatiri>& satirlar, const Tablo& t,
                               Siniflama& s) {
    TabloOkumasi o;
    o.takasli = tarih_yazimi(yol, satirlar, t, s);
    if (o.takasli == 0)
        o.ay_once = ay_once_satirlari(satirlar, t, s);
    std::optional<QDateTime> son_gun;
    for (int i = s.bas; s.bas >= 0 && i <= s.son; ++i) {
        const Okunan& ok = s.satirlar[size_t(i)];
        const ExcelSatiri& satir = satirlar[ok.r];
        const bool ustten = ok.tur == satir::SatirTuru::GunuUstte && son_gun;
        if (ok.tur == satir::SatirTuru::Bos)
            continue;
        if (ok.tur == satir::SatirTuru::Sayfa) {
            ++o.sayfa_satiri;
        } else if (ok.tur == satir::SatirTuru::Devam) {
            if (!o.hamlar.isEmpty() && (o.bakiye_adaylari.isEmpty() || o.bakiye_adaylari.last().oncesi < o.hamlar.size())) {
                QString& a = o.hamlar.last().hucre[QStringLiteral("aciklama")];
                a = a.trimmed() + QLatin1Char(' ') + _xl_metin(hucre(satir, t.b.aciklama)).trimmed();
                ++o.devam;
            }
        } else if (ok.tur == satir::SatirTuru::Bakiye) {
            BakiyeAdayi a;
            a.ham = ham_satir(satir, ok, t);
            a.soz = satir::bakiye_sozu(a.ham[QStringLiteral("aciklama")]);
            a.oncesi = int(o.hamlar.size());
            a.tarihli_tutarli = ok.gun && !ok.okunamayan;
            if (ok.gun)
                son_gun = ok.gun;
            o.bakiye_adaylari.append(std::move(a));
        } else if (ok.tur == satir::SatirTuru::Hareket || ustten) {
            if (ok.okunamayan)
                throw altyapi::MotorDurdu(okunamayan_hucre(yol, int(ok.r) + 1, ok.okunamayan->first, ok.okunamayan->second));
            HamSatir h = ham_satir(satir, ok, t);
            if (ustten) {
                h.gun = son_gun->date().day();
                h.ay = son_gun->date().month();
                h.yil = son_gun->date().year();
                ++o.ustten_gun;
            }
            if (ok.gun)
                son_gun = ok.gun;
            o.hamlar.append(std::move(h));
        } else {
            okunamaz_satir(yol, satir, ok, t);
        }
    }
    return o;
}

// ---- Numbers, balance rows, order and chain ----

// The numbers of the movements under the interpretation the chain holds best.
struct Yorumlama {
    QList<YorumKaydi> kayitlar;
    QString ayrac = QStringLiteral("tr");
    bool mutlak = false;
    std::optional<Yorum> yorum;  // nothing for a single movement
};

// A movement whose balance cell is blank: it holds no balance.
bool bakiyesiz(const HamSatir& h) {
    return !h.sayi.contains(QStringLiteral("bakiye")) && !h.hucre.contains(QStringLiteral("bakiye"));
}

Yorumlama bakiyelileri_yorumla(const QString& yol, const QList<HamSatir>& hamlar, const QSet<QString>& roller) {
    Yorumlama y;
    if (hamlar.size() == 1) {
        const QString oy = _gnl_ayrac_oyu(hamlar, roller);
        y.ayrac = oy.isEmpty() ? QStringLiteral("tr") : oy;
        std::optional<YorumKaydi> k = _gnl_kayit(hamlar.first(), roller, y.ayrac);
        if (!k) {
            y.ayrac = y.ayrac == QLatin1String("en") ? QStringLiteral("tr") : QStringLiteral("en");
            k = _gnl_kayit(hamlar.first(), roller, y.ayrac);
        }
        if (!k)
            throw altyapi::MotorDurdu(okunamayan_hucre(yol, hamlar.first().satir, QStringLiteral("tutar"), QString()));
        y.kayitlar << *k;
        return y;
    }
    EksiksizYorum e = eksiksiz_yorum(hamlar, roller);
    if (const std::optional<OkunamayanHucre>& o = e.okunamayan)
        throw altyapi::MotorDurdu(okunamayan_hucre(yol, o->satir, o->rol, o->metin));
    if (!e.yorum)
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinin tutar ve bakiye hücreleri tek bir ondalık ayracıyla sayıya "
                           "çevrilemiyor (1.234,56 ile 1,234.56 karışık yazılmış): %1\n  Çözüm: hücreleri tek "
                           "biçimde yazıp ekstreyi yeniden yükleyin.")
                .arg(yol));
    y.yorum = std::move(e.yorum);
    y.kayitlar = y.yorum->kayitlar;
    y.ayrac = y.yorum->ayrac;
    y.mutlak = y.yorum->mutlak;
    return y;
}

// The interpretation is chosen on the movements with a balance; those without one are read under
// it, in their places (a balance of 0 stands in for theirs until the chain gives them one).
Yorumlama yorumla(const QString& yol, const QList<HamSatir>& hamlar, const QSet<QString>& roller) {
    QList<HamSatir> bakiyeli;
    for (const HamSatir& h : hamlar)
        if (!bakiyesiz(h))
            bakiyeli << h;
    if (bakiyeli.size() == hamlar.size())
        return bakiyelileri_yorumla(yol, hamlar, roller);
    if (bakiyeli.isEmpty())
        throw altyapi::MotorDurdu(bakiyesiz_son(yol, hamlar.first().satir));
    Yorumlama y = bakiyelileri_yorumla(yol, bakiyeli, roller);
    const bool ters = y.yorum && y.yorum->ters;
    if (ters)
        std::reverse(y.kayitlar.begin(), y.kayitlar.end());
    QList<YorumKaydi> hepsi;
    qsizetype j = 0;
    for (const HamSatir& h : hamlar) {
        if (!bakiyesiz(h)) {
            hepsi << y.kayitlar[j++];
            continue;
        }
        HamSatir g = h;
        g.sayi.insert(QStringLiteral("bakiye"), 0.0);
        std::optional<YorumKaydi> k = _gnl_kayit(g, roller, y.ayrac, y.mutlak);
        if (!k) {
            const std::optional<OkunamayanHucre> o = _gnl_okunamayan(g, roller, y.ayrac);
            throw altyapi::MotorDurdu(okunamayan_hucre(yol, h.satir, o ? o->rol : QStringLiteral("tutar"),
                                                       o ? o->metin : QString()));
        }
        k->ham = h;
        hepsi << *k;
    }
    if (ters)
        std::reverse(hepsi.begin(), hepsi.end());
    y.kayitlar = std::move(hepsi);
    return y;
}

// What the balance rows give the chain: an opening one before the first movement starts it, a
// closing one after the last ends it, one between movements is a point it passes.
struct BakiyeUclari {
    ZincirUclari uclar;
    QList<QPair<int, double>> ara;  // (movements above, balance)
    int sayi = 0;                   // balance rows
};

// The balance rows under reading `y`; a row whose numbers make it no balance row goes to
// `hareket_olan`, or stops the read when its cells make no movement either.
BakiyeUclari bakiye_uclari(const QString& yol, const Tablo& t, const TabloOkumasi& o, const Yorumlama& y,
                           QList<int>& hareket_olan) {
    BakiyeUclari u;
    for (int j = 0; j < o.bakiye_adaylari.size(); ++j) {
        const BakiyeAdayi& a = o.bakiye_adaylari[j];
        std::optional<double> tutar;
        if (const std::optional<YorumKaydi> k = _gnl_kayit(a.ham, t.roller, y.ayrac, y.mutlak))
            tutar = k->tutar;
        else if (t.b.tutar >= 0)
            tutar = sayi_oku(a.ham, QStringLiteral("tutar"), y.ayrac);
        const std::optional<double> bakiye = sayi_oku(a.ham, QStringLiteral("bakiye"), y.ayrac);
        const double ek = sayi_oku(a.ham, QStringLiteral("ek"), y.ayrac).value_or(0.0);
        // The balance before it: the movement above it in the statement's own order.
        std::optional<double> onceki;
        if (a.oncesi > 0)
            if (const std::optional<double> x = sayi_oku(o.hamlar[a.oncesi - 1], QStringLiteral("bakiye"), y.ayrac))
                onceki = altyapi::yuvarla2(*x + sayi_oku(o.hamlar[a.oncesi - 1], QStringLiteral("ek"), y.ayrac).value_or(0.0));
        if (!satir::bakiye_satiri_mi(a.soz, tutar, bakiye, onceki)) {
            if (!a.tarihli_tutarli || !tutar)
                throw altyapi::MotorDurdu(
                    QStringLiteral("HATA: Excel ekstresinin %1. satırı bir bakiye satırı gibi yazılmış ('%2') ama "
                                   "tutarı ne boş ne de bakiyeye eşit: tutar %3, bakiye %4 — hareket mi bakiye mi "
                                   "belli değil, fiş yazılmadı: %5\n"
                                   "  Çözüm: satırı düzeltip ekstreyi yeniden yükleyin.")
                        .arg(satir_adi(a.ham.satir), a.ham[QStringLiteral("aciklama")].simplified(),
                             tutar ? isaretli(*tutar) : QStringLiteral("yok"),
                             bakiye ? isaretli(*bakiye) : QStringLiteral("yok"), yol));
            hareket_olan << j;
            continue;
        }
        ++u.sayi;
        const std::optional<double> deger = bakiye ? std::optional<double>(altyapi::yuvarla2(*bakiye + ek)) : tutar;
        if (!deger)
            continue;
        if (a.oncesi == 0)
            u.uclar.acilis = deger;
        else if (a.oncesi == o.hamlar.size())
            u.uclar.kapanis = deger;
        else
            u.ara.append({a.oncesi, *deger});
    }
    return u;
}

// The balance rows' values; rows with balance words whose numbers make them no balance row are
// movements after all: they go back among the movements, in their places, and the reading is
// made again.
BakiyeUclari bakiye_satirlari(const QString& yol, const Tablo& t, TabloOkumasi& o, Yorumlama& y) {
    QList<int> hareket_olan;
    const BakiyeUclari u = bakiye_uclari(yol, t, o, y, hareket_olan);
    if (hareket_olan.isEmpty())
        return u;
    for (int k = int(hareket_olan.size()) - 1; k >= 0; --k) {
        const BakiyeAdayi a = o.bakiye_adaylari.takeAt(hareket_olan[k]);
        o.hamlar.insert(a.oncesi, a.ham);
        for (BakiyeAdayi& sonraki : o.bakiye_adaylari)
            if (sonraki.oncesi > a.oncesi || (sonraki.oncesi == a.oncesi && sonraki.ham.satir > a.ham.satir))
                ++sonraki.oncesi;
    }
    y = yorumla(yol, o.hamlar, t.roller);
    hareket_olan.clear();
    return bakiye_uclari(yol, t, o, y, hareket_olan);
}

QDate gunu(const YorumKaydi& k) { return QDate(k.ham.yil, k.ham.ay, k.ham.gun); }

// The period the title rows state ("Dönem: 01.04.2026 - 30.06.2026", "Tarih Aralığı 01/04/2026 –
// 30/06/2026"), with the row that states it.
struct Donem {
    QDate bas, son;
    int satir = 0;
};

// A title row's text, its date cells written dd.MM.yyyy.
QString ust_satir_metni(const ExcelSatiri& satir) {
    QStringList l;
    for (const HucreDegeri& v : satir)
        l << (v.tarih_mi() ? v.gun().toString(QStringLiteral("dd.MM.yyyy")) : _xl_metin(v));
    return l.join(QLatin1Char(' '));
}

// The day a text names, or nothing (a day the calendar does not have too).
std::optional<QDate> donem_gunu(const QString& metin) {
    try {
        if (const std::optional<QDateTime> g = _xl_tarih(metin))
            return g->date();
    } catch (const EkstreOkumaHatasi&) {
    }
    return std::nullopt;
}

std::optional<Donem> donem_bul(const std::vector<ExcelSatiri>& satirlar, const Tablo& t) {
    static const QString gun = QStringLiteral("([0-9]{1,2}[./][0-9]{1,2}[./][0-9]{4}|[0-9]{4}-[0-9]{2}-[0-9]{2})");
    static const QRegularExpression r(gun + QStringLiteral("\\s*[-\\x{2013}\\x{2014}]\\s*") + gun);
    // A period on two rows (or two labels of one): "Başlangıç Tarihi 01.04.2026" and "Bitiş
    // Tarihi 30.06.2026".
    static const QRegularExpression baslangic(QStringLiteral("BASLANGIC[^0-9]*") + gun);
    static const QRegularExpression bitis(QStringLiteral("BITIS[^0-9]*") + gun);
    for (size_t i = 0; i < t.b.satir; ++i) {
        const QRegularExpressionMatch m = r.match(ust_satir_metni(satirlar[i]));
        if (!m.hasMatch())
            continue;
        const std::optional<QDate> a = donem_gunu(m.captured(1)), b = donem_gunu(m.captured(2));
        if (a && b && *a <= *b)
            return Donem{*a, *b, int(i) + 1};
    }
    std::optional<QDate> bas, son;
    int bas_satiri = 0;
    for (size_t i = 0; i < t.b.satir; ++i) {
        const QString m = N(ust_satir_metni(satirlar[i]));
        if (const QRegularExpressionMatch a = baslangic.match(m); a.hasMatch() && !bas) {
            bas = donem_gunu(a.captured(1));
            bas_satiri = int(i) + 1;
        }
        if (const QRegularExpressionMatch b = bitis.match(m); b.hasMatch() && bas && !son)
            son = donem_gunu(b.captured(1));
    }
    if (bas && son && *bas <= *son)
        return Donem{*bas, *son, bas_satiri};
    return std::nullopt;
}

// Every movement's date lies inside the period the title states; the first row (in the file's
// order) outside it stops the read.
void donem_sart(const QString& yol, const QList<YorumKaydi>& kayitlar, const std::optional<Donem>& d) {
    if (!d)
        return;
    const YorumKaydi* disinda = nullptr;
    for (const YorumKaydi& k : kayitlar)
        if ((gunu(k) < d->bas || gunu(k) > d->son) && (!disinda || k.ham.satir < disinda->ham.satir))
            disinda = &k;
    if (!disinda)
        return;
    const QString donem = QStringLiteral("%1 - %2").arg(d->bas.toString(QStringLiteral("dd.MM.yyyy")),
                                                          d->son.toString(QStringLiteral("dd.MM.yyyy")));
    const QDate g = gunu(*disinda);
    if (g.day() <= 12 && g.day() != g.month()) {
        const QDate takasli(g.year(), g.day(), g.month());
        if (takasli >= d->bas && takasli <= d->son)
            throw altyapi::MotorDurdu(takas_cumlesi(
                yol, disinda->ham.satir, g,
                QStringLiteral("ekstrenin başlığında yazan dönemin (%1, %2. satır) içinde").arg(donem, satir_adi(d->satir))));
    }
    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih %2, ekstrenin başlığında yazan dönemin (%3, %4. "
                       "satır) dışında — hareketin tarihi yanlış yazılmış ya da okunmuş, fiş yazılmadı: %5\n"
                       "  Çözüm: satırın tarihini ya da başlıktaki dönemi düzeltip ekstreyi yeniden yükleyin; dosya "
                       "bankadan geldiği gibiyse ekstreyi yeniden indirin.")
            .arg(satir_adi(disinda->ham.satir), gun_yazisi(*disinda), donem, satir_adi(d->satir), yol));
}

// Oldest first: a statement printed newest first is turned round by its days, the balance
// rows' ends with it (a balance between movements of a newest-first print is left out).
// Whether the rows were turned round.
bool eskiden_yeniye(QList<YorumKaydi>& kayitlar, BakiyeUclari& u, bool ters_okundu) {
    bool cevrildi = ters_okundu;
    if (kayitlar.size() > 1 && gunu(kayitlar.first()) > gunu(kayitlar.last())) {
        std::reverse(kayitlar.begin(), kayitlar.end());
        cevrildi = !cevrildi;
    }
    if (cevrildi) {
        std::swap(u.uclar.acilis, u.uclar.kapanis);
        u.ara.clear();
    }
    return cevrildi;
}

// Movements whose balance cell is blank hold no balance: each takes the balance before it moved
// by its amount, and the next balance printed proves the rows between (the chain runs over
// them); rows before the first printed balance without an opening one take theirs back from it.
// A movement after the last printed balance without a closing one stops the read. Gives the
// number of such movements.
int bakiyesizleri_doldur(const QString& yol, QList<YorumKaydi>& kayitlar, const ZincirUclari& uclar) {
    const int n = int(kayitlar.size());
    int ilk = -1, son = -1, bos = 0;
    for (int i = 0; i < n; ++i) {
        if (bakiyesiz(kayitlar[i].ham)) {
            ++bos;
            continue;
        }
        if (ilk < 0)
            ilk = i;
        son = i;
    }
    if (bos == 0)
        return 0;
    if ((son + 1 < n && !uclar.kapanis) || (ilk < 0 && !uclar.acilis))
        throw altyapi::MotorDurdu(bakiyesiz_son(yol, kayitlar[son + 1].ham.satir));
    const auto toplam = [](const YorumKaydi& k) { return k.bakiye + k.ek; };
    for (int i = 0; i < n; ++i) {
        const std::optional<double> once = i > 0 ? std::optional<double>(toplam(kayitlar[i - 1])) : uclar.acilis;
        if (bakiyesiz(kayitlar[i].ham) && once)
            kayitlar[i].bakiye = altyapi::yuvarla2(*once + kayitlar[i].tutar - kayitlar[i].ek);
    }
    if (!uclar.acilis)
        for (int i = ilk - 1; i >= 0; --i)
            kayitlar[i].bakiye = altyapi::yuvarla2(toplam(kayitlar[i + 1]) - kayitlar[i + 1].tutar - kayitlar[i].ek);
    return bos;
}

// The days must run one way; where they would once day and month of the days up to 12 are
// swapped, the file was saved under other date settings.
void tarih_yonu_sart(const QString& yol, const QList<YorumKaydi>& kayitlar) {
    for (int i = 1; i < kayitlar.size(); ++i) {
        if (gunu(kayitlar[i]) >= gunu(kayitlar[i - 1]))
            continue;
        const auto takasli = [](const YorumKaydi& k) {
            return k.ham.gun <= 12 && k.ham.gun != k.ham.ay ? QDate(k.ham.yil, k.ham.gun, k.ham.ay) : gunu(k);
        };
        bool takasla_yurur = true;
        for (int j = 1; j < kayitlar.size() && takasla_yurur; ++j)
            takasla_yurur = takasli(kayitlar[j]) >= takasli(kayitlar[j - 1]);
        if (takasla_yurur) {
            const YorumKaydi* ilk = nullptr;
            for (const YorumKaydi& k : kayitlar)
                if (k.ham.gun <= 12 && k.ham.gun != k.ham.ay && (!ilk || k.ham.satir < ilk->ham.satir))
                    ilk = &k;
            throw altyapi::MotorDurdu(takas_cumlesi(yol, ilk->ham.satir, gunu(*ilk),
                                                    QStringLiteral("ekstrenin tarihleri sıralı")));
        }
        throw altyapi::MotorDurdu(
            QStringLiteral("HATA: Excel ekstresinin %1. satırındaki tarih %2, bir önceki hareketin tarihinden (%3, %4. "
                           "satır) önce — ekstrenin tarihleri tek yönde ilerlemiyor, fiş yazılmadı: %5\n"
                           "  Çözüm: satırların sırasını ya da tarihi düzeltip ekstreyi yeniden yükleyin.")
                .arg(satir_adi(kayitlar[i].ham.satir), gun_yazisi(kayitlar[i]), gun_yazisi(kayitlar[i - 1]),
                     satir_adi(kayitlar[i - 1].ham.satir), yol));
    }
}

// Date cells formatted month first whose day and month could trade places are read on the days
// the statement proves: the reading (as written, or with day and month swapped back) under
// which the dates run one way and lie inside the period the title states, when the other
// reading does neither. Gives the note's words and leaves the cells to ay_once_sart when both
// readings or neither hold.
QString ay_once_kanitla(QList<YorumKaydi>& kayitlar, const QList<int>& ay_once, const std::optional<Donem>& d) {
    if (ay_once.isEmpty())
        return {};
    const QSet<int> satirlar(ay_once.cbegin(), ay_once.cend());
    const auto yazildigi = [](const YorumKaydi& k) { return gunu(k); };
    const auto takasli = [&satirlar](const YorumKaydi& k) {
        return satirlar.contains(k.ham.satir) ? QDate(k.ham.yil, k.ham.gun, k.ham.ay) : gunu(k);
    };
    // 0: the reading holds; 1: a day outside the period; 2: the days run backwards.
    const auto sinav = [&](const auto& gun) {
        for (int i = 0; i < kayitlar.size(); ++i) {
            const QDate g = gun(kayitlar[i]);
            if (d && (g < d->bas || g > d->son))
                return 1;
            if (i > 0 && g < gun(kayitlar[i - 1]))
                return 2;
        }
        return 0;
    };
    const int yazildigi_gibi = sinav(yazildigi), takasla = sinav(takasli);
    if ((yazildigi_gibi == 0) == (takasla == 0))
        return {};
    int n = 0;
    for (YorumKaydi& k : kayitlar)
        if (satirlar.contains(k.ham.satir)) {
            ++n;
            if (takasla == 0)
                std::swap(k.ham.gun, k.ham.ay);
        }
    if (takasla == 0)
        return QStringLiteral("ay/gün/yıl biçimli %1 tarih hücresinde gün ile ay yer değiştirmişti, %2 göre okundu")
            .arg(QString::number(n), yazildigi_gibi == 1 ? QStringLiteral("ekstrenin başlığındaki döneme")
                                                          : QStringLiteral("tarihlerin sırasına"));
    return QStringLiteral("ay/gün/yıl biçimli %1 tarih hücresi yazıldığı gibi okundu (gün ile ay yer değiştirse "
                          "tarihler %2)")
        .arg(QString::number(n), takasla == 1 ? QStringLiteral("ekstrenin dönemi dışına düşerdi")
                                              : QStringLiteral("geriye giderdi"));
}

// A date cell formatted month first stops the read on the first such row (in the file's order):
// its day and month may have traded places, and neither the order of the dates nor the period
// proves which.
void ay_once_sart(const QString& yol, const QList<YorumKaydi>& kayitlar, const QList<int>& ay_once) {
    const YorumKaydi* ilk = nullptr;
    for (const YorumKaydi& k : kayitlar)
        if (ay_once.contains(k.ham.satir) && (!ilk || k.ham.satir < ilk->ham.satir))
            ilk = &k;
    if (ilk)
        throw altyapi::MotorDurdu(takas_cumlesi(
            yol, ilk->ham.satir, gunu(*ilk),
            QStringLiteral("hücrenin ayı günden önce yazan biçimi (ay/gün/yıl) Türkçe ekstrenin gün.ay.yıl yazımından "
                           "gelir"),
            QStringLiteral("bankanın internet şubesinden indirdiğiniz dosyayı bir tabloda açıp kaydetmeden yükleyin "
                           "ya da PDF ekstreyi yükleyin; tarih sütununu gg.aa.yyyy (01.04.2026) metni olarak yazmak da "
                           "olur.")));
}

// What proves the reading: rows of one day in the order the chain proves, then every link,
// the balance rows' too.
struct Kanit {
    int siralanan_gun = 0;
    int bakiyesiz = 0;  // movements with a blank balance cell
    ZincirKarari zincir;
};

Kanit zinciri_kanitla(const QString& yol, QList<YorumKaydi>& kayitlar, const BakiyeUclari& u) {
    Kanit k;
    k.bakiyesiz = bakiyesizleri_doldur(yol, kayitlar, u.uclar);
    k.siralanan_gun = gun_icinde_sirala(kayitlar, u.uclar.acilis);
    k.zincir = zincir_karari(kayitlar, u.uclar);
    if (!k.zincir.kabul)
        throw altyapi::MotorDurdu(zincir_tutmuyor(yol, kayitlar, k.zincir, u.uclar));
    for (const auto& [oncesi, deger] : u.ara) {
        const YorumKaydi& r = kayitlar[oncesi - 1];
        if (std::abs(r.bakiye + r.ek - deger) > ZINCIR_TOLERANSI)
            throw altyapi::MotorDurdu(
                QStringLiteral("HATA: Excel ekstresinde %1. satırdaki hareketten sonra bakiye %2, ama altındaki bakiye "
                               "satırı %3 yazıyor — bakiye zinciri tutmuyor, fiş yazılmadı: %4\n"
                               "  Çözüm: dosyada elle değiştirilen tutar ya da bakiye varsa düzeltin; yoksa ekstreyi "
                               "bankanın internet şubesinden yeniden indirin.")
                    .arg(satir_adi(r.ham.satir), isaretli(r.bakiye + r.ek), isaretli(deger), yol));
    }
    return k;
}

// ---- The reader's note ----

// What the reader decided, in one information line.
void notu_yaz(const altyapi::Cikti& cikti, const Tablo& t, const TabloOkumasi& o, const Yorumlama& y, bool cevrildi,
              const BakiyeUclari& u, const Kanit& k, const QStringList& okunmayan) {
    QStringList notlar;
    for (const QString& d : t.b.doviz_tutari)
        notlar << doviz_tutari_notu(d, t.baslik_tutar);
    if (y.mutlak)
        notlar << (t.b.tutar >= 0 ? QStringLiteral("tutarların yönü B/A sütunundan okundu")
                                  : QStringLiteral("borç sütunundaki eksi tutarlar çıkış olarak okundu"));
    if (cevrildi)
        notlar << QStringLiteral("satırlar yeniden eskiye okundu");
    if (k.siralanan_gun > 0)
        notlar << QStringLiteral("%1 günün satırları bakiye zincirinin gösterdiği sıraya kondu").arg(k.siralanan_gun);
    if (u.sayi > 0)
        notlar << QStringLiteral("%1 bakiye satırı (devir/dönem sonu) hareket sayılmadı").arg(u.sayi);
    if (o.devam > 0)
        notlar << QStringLiteral("%1 açıklama devam satırı üstteki harekete eklendi").arg(o.devam);
    if (o.ustten_gun > 0)
        notlar << QStringLiteral("tarihi boş %1 hareket üstündeki günü aldı").arg(o.ustten_gun);
    if (o.sayfa_satiri > 0)
        notlar << QStringLiteral("tablo içinde %1 başlık/sayfa satırı atlandı").arg(o.sayfa_satiri);
    if (k.bakiyesiz > 0)
        notlar << QStringLiteral("bakiye hücresi boş %1 hareket sonraki bakiyeyle doğrulandı").arg(k.bakiyesiz);
    if (o.takasli > 0)
        notlar << QStringLiteral("%1 tarih hücresinde gün ile ay yer değiştirmişti, gün.ay.yıl metin tarihlere göre okundu")
                      .arg(o.takasli);
    if (!o.ay_once_notu.isEmpty())
        notlar << o.ay_once_notu;
    if (t.b.karsi >= 0)
        notlar << QStringLiteral("karşı taraf sütunu açıklamanın sonuna eklendi");
    if (!okunmayan.isEmpty())
        notlar << okunmayan_sutunlar_notu(okunmayan);
    if (!notlar.isEmpty())
        cikti(QStringLiteral("  BİLGİ: Excel ekstresinde %1 · bakiye zinciri %%2 tutuyor (%3 kırık halka)")
                  .arg(notlar.join(QStringLiteral(", ")), altyapi::sabit_metin(k.zincir.pay * 100.0, 0),
                       QString::number(k.zincir.kirik)));
}

// The text as QString::simplified gives it, without building it again when it is so already
// (no blank but single spaces between words).
QString sade(const QString& s) {
    bool bosluk = true;  // at the start a blank leads
    for (const QChar c : s) {
        if (!c.isSpace()) {
            bosluk = false;
            continue;
        }
        if (c != u' ' || bosluk)
            return s.simplified();
        bosluk = true;
    }
    return bosluk && !s.isEmpty() ? s.simplified() : s;
}

// A movement's description with its counterparty after it, so that rules and learned matches see
// the name.
QString aciklamasi(const HamSatir& h) {
    const QString karsi = h[QStringLiteral("karsi")].trimmed();
    const QString a = h[QStringLiteral("aciklama")];
    return karsi.isEmpty() ? a : a.trimmed() + QLatin1Char(' ') + karsi;
}

// The headers of the columns no role takes that hold something on a movement row, as the
// header writes them ('Kanal', 'Referans No'): the note names what was left out.
QStringList okunmayan_sutunlar(const std::vector<ExcelSatiri>& satirlar, const Tablo& t, const QList<YorumKaydi>& kayitlar) {
    const Baslik& b = t.b;
    const QSet<int> alinan = {b.tarih, b.aciklama, b.tutar, b.borc, b.alacak, b.ek, b.bakiye, b.tip, b.yon, b.karsi};
    QStringList l;
    const ExcelSatiri& baslik = satirlar[b.satir];
    for (int c = 0; c < int(baslik.size()); ++c) {
        const QString ad = _xl_metin(baslik[size_t(c)]).simplified();
        // A currency column is read (its currency proven), a foreign-currency amount named apart.
        if (ad.isEmpty() || alinan.contains(c) || (c == b.para && b.doviz_tutari.isEmpty()) || b.doviz_tutari.contains(ad))
            continue;
        for (const YorumKaydi& k : kayitlar)
            if (k.ham.satir > 0 && size_t(k.ham.satir) <= satirlar.size() &&
                dolu_mu(hucre(satirlar[size_t(k.ham.satir - 1)], c))) {
                l << ad;
                break;
            }
    }
    return l;
}

HareketListesi hareketler(const QList<YorumKaydi>& kayitlar) {
    HareketListesi l;
    l.reserve(kayitlar.size());
    for (const YorumKaydi& k : kayitlar) {
        Hareket h;
        h.tarih = gece_yarisi(gunu(k));
        h.tutar = k.tutar;
        h.bakiye = k.bakiye;
        h.ek = k.ek;
        h.islem_tipi = k.ham[QStringLiteral("tip")].trimmed();
        h.aciklama = sade(aciklamasi(k.ham));
        l.append(std::move(h));
    }
    return l;
}

} // namespace

HareketListesi _ekstre_oku_excel(const QString& yol, const altyapi::Cikti& cikti,
                                 const std::optional<EkstreHesabi>& hesap, std::optional<QStringList>* hafif) {
    SecilenSayfa sayfa = ekstre_sayfasi(yol, hesap);
    if (hafif)
        *hafif = sayfa.hafif;
    const OkunanSayfalar okunan{sayfa.sayfa_baslari, sayfa.sayfa_adlari};
    const OkunanSayfalarKoruyucu koruyucu(okunan);
    Tablo t = tablo_bul(yol, sayfa);
    t.hesap = hesap ? *hesap : ekstre_hesabi(yol);
    t.sayfa_baslari = sayfa.sayfa_baslari;
    if (!sayfa.bilgi.isEmpty())
        cikti(QStringLiteral("  BİLGİ: ") + sayfa.bilgi);
    const std::vector<ExcelSatiri>& satirlar = sayfa.sayfa->satirlar;
    Siniflama s = satirlari_sinifla(yol, satirlar, t);
    TabloOkumasi o = hareket_satirlari(yol, satirlar, t, s);
    if (o.hamlar.isEmpty()) {
        // Rows under the header that hold something in the date or an amount column, and not one
        // movement read: the first of them names what was found.
        if (const QString c = ilk_okunamayan_satir(yol, satirlar, t.b); !c.isEmpty())
            throw altyapi::MotorDurdu(c);
        return {};
    }
    Yorumlama y = yorumla(yol, o.hamlar, t.roller);
    BakiyeUclari u = bakiye_satirlari(yol, t, o, y);
    const bool cevrildi = eskiden_yeniye(y.kayitlar, u, y.yorum && y.yorum->ters);
    const std::optional<Donem> donem = donem_bul(satirlar, t);
    o.ay_once_notu = ay_once_kanitla(y.kayitlar, o.ay_once, donem);
    if (!o.ay_once_notu.isEmpty())
        o.ay_once.clear();
    donem_sart(yol, y.kayitlar, donem);
    tarih_yonu_sart(yol, y.kayitlar);
    ay_once_sart(yol, y.kayitlar, o.ay_once);
    const Kanit k = zinciri_kanitla(yol, y.kayitlar, u);
    notu_yaz(cikti, t, o, y, cevrildi, u, k, okunmayan_sutunlar(satirlar, t, y.kayitlar));
    HareketListesi l = hareketler(y.kayitlar);
    if (!hesap && sayfa.tek)
        okunani_birak(yol, std::move(sayfa.sayfa->satirlar));
    return l;
}

} // namespace banka_aktarim
