// Whose statement a file is (see ekstre_kimligi.h).
#include "Banka_Aktarim/ekstre_kimligi.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

// A row of a light text, the `no`th of its sheet: the cells holding a value joined by blanks,
// after an empty line for each row without a value above it.
void hafif_satir(QStringList& satirlar, int no, const altyapi::XlsxSatiri& satir) {
    while (satirlar.size() < no) satirlar << QString();
    QStringList hucreler;
    for (const auto& [sutun, h] : satir.dolu_hucreler()) hucreler << hafif_hucre_metni(h);
    satirlar << hucreler.join(u' ');
}

QStringList xlsx_metinleri(const QString& yol) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) return {};
    QStringList metinler;
    for (int i = 0; i < kitap->sayfa_adlari().size(); ++i) metinler << hafif_xlsx_metni(*kitap, i);
    return metinler;
}

// A number 0 or the truth value false: what a zero cell of an old workbook holds.
bool sifir_mi(const altyapi::HucreDegeri& h) {
    return (h.sayi_mi() && h.sayi() == 0.0) || (h.mantik_mi() && !h.mantik());
}

QStringList xls_metinleri(const QString& yol) {
    auto kitap = altyapi::XlsKitap::ac(yol, HAFIF_SATIRLAR);
    if (!kitap) return {};
    QStringList metinler;
    for (int i = 0; i < kitap->sayfa_adlari().size(); ++i) {
        auto sayfa = kitap->sayfa(i);
        QStringList satirlar;
        const int n = sayfa ? std::min(sayfa->satir_sayisi(), HAFIF_SATIRLAR) : 0;
        for (int r = 0; r < n; ++r) {
            QStringList hucreler;
            for (const auto& [sutun, h] : sayfa->satirlar[std::size_t(r)].dolu_hucreler()) {
                if (h.bos_mu() || sifir_mi(h) || (h.metin_mi() && h.metin().isEmpty())) continue;
                hucreler << hafif_hucre_metni(h);
            }
            satirlar << hucreler.join(u' ');
        }
        metinler << satirlar.join(u'\n');
    }
    return metinler;
}

QString pdf_metni(const QString& yol) {
    const altyapi::PdfBelge belge = altyapi::PdfBelge::ac(yol);
    if (belge.sayfa_sayisi() <= 0) return {};
    return belge.sayfa(0).metin;
}

const QRegularExpression& iban_deseni() {
    static const QRegularExpression d(QStringLiteral("TR\\s?[0-9](?:\\s?[0-9]){23}"));
    return d;
}

// Whether "TR" and 24 digits claim an account: check digits 02 to 98. The mod-97 check is not
// asked: a title that prints another account's number, or this one's mistyped, does not prove
// the statement this card's. Check digits 00, 01 and 99 are never issued; they mark a form's
// sample or a masked number, which claims nothing.
bool iban_sayilir(const QString& iban) {
    const int denetim = iban.mid(2, 2).toInt();
    return denetim >= 2 && denetim <= 98;
}

// The IBANs a title prints, without blanks, each once in order.
QStringList ibanlar(const QString& baslik) {
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    QStringList l;
    for (auto it = iban_deseni().globalMatch(baslik.toUpper()); it.hasNext();) {
        const QString iban = it.next().captured(0).remove(bosluk);
        if (iban_sayilir(iban) && !l.contains(iban)) l << iban;
    }
    return l;
}

QString dortlu(const QString& iban) {
    static const QRegularExpression grup(QStringLiteral("(.{4})(?!$)"));
    return QString(iban).replace(grup, QStringLiteral("\\1 "));
}

// "Ziraat Bankası (102.01.001)": the bank text before its IBAN, and the code.
QString etiket(const BankaHesabi& h) {
    QString ad = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (ad.isEmpty() || (!h.iban.isEmpty() && QString(ad).remove(u' ').contains(h.iban))) return h.kod;
    return QStringLiteral("%1 (%2)").arg(ad, h.kod);
}

QString iban_sozu(const BankaHesabi& h) {
    return h.iban.isEmpty() ? QStringLiteral("bu kartta IBAN yok")
                            : QStringLiteral("bu kartın IBAN'ı %1").arg(dortlu(h.iban));
}

} // namespace

QString hafif_hucre_metni(const altyapi::HucreDegeri& h) {
    if (h.bos_mu()) return {};
    if (h.sayi_mi()) {
        const double d = h.sayi();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return h.yazi();
}

QString hafif_xlsx_metni(const altyapi::XlsxKitap& kitap, int indeks) {
    QStringList satirlar;
    const altyapi::Durum d = kitap.sayfa_tara_kes(
        indeks,
        [&](int no, altyapi::XlsxSatiri&& satir) {
            hafif_satir(satirlar, no, satir);
            return true;
        },
        HAFIF_SATIRLAR, [&](qsizetype) { satirlar.clear(); });
    return d ? satirlar.join(u'\n') : QString();
}

QString hafif_xlsx_metni(const altyapi::XlsxSayfa& sayfa) {
    QStringList satirlar;
    const std::size_t n = std::min(sayfa.satirlar.size(), std::size_t(HAFIF_SATIRLAR));
    for (std::size_t r = 0; r < n; ++r)
        if (!sayfa.satirlar[r].empty()) hafif_satir(satirlar, int(r), sayfa.satirlar[r]);
    return satirlar.join(u'\n');
}

QStringList hafif_metinler(const QString& yol) {
    try {
        const std::optional<altyapi::IcerikTuru> tur = altyapi::dosya_icerigi(yol);
        if (tur == altyapi::IcerikTuru::Xlsx) return xlsx_metinleri(yol);
        if (tur == altyapi::IcerikTuru::Xls) return xls_metinleri(yol);
        if (tur == altyapi::IcerikTuru::Pdf) return {pdf_metni(yol)};
    } catch (...) {
        // A file that cannot be read lightly has no title to prove anything with.
    }
    return {};
}

QString ekstre_basligi(const QString& metin) {
    static const QRegularExpression gunle(
        QStringLiteral("^\\s*(?:[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{2,4}|[0-9]{4}-[0-9]{2}-[0-9]{2})\\b"));
    const QStringList satirlar = metin.split(u'\n');
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QString k = N(satirlar[i]);
        const bool sutunlar =
            k.contains(QLatin1String("TARIH")) &&
            (k.contains(QLatin1String("ACIKLAMA")) || k.contains(QLatin1String("TUTAR")) ||
             k.contains(QLatin1String("BAKIYE")) || k.contains(QLatin1String("BORC")) ||
             k.contains(QLatin1String("ALACAK")));
        if (sutunlar || gunle.match(satirlar[i]).hasMatch()) return satirlar.mid(0, i).join(u'\n');
    }
    return metin.left(BASLIK_BOLGESI);
}

QStringList ekstre_basliklari(const QString& yol) {
    QStringList l;
    for (const QString& m : hafif_metinler(yol)) l << ekstre_basligi(m);
    return l;
}

QString hesap_uyusmazligi(const QString& yol, const EkstreHesabi& hesap, const std::optional<QStringList>& metinler) {
    const auto bu_mu = [&](const BankaHesabi& h) { return !hesap.kod.isEmpty() && h.kod == hesap.kod; };
    if (std::none_of(hesap.hesaplar.cbegin(), hesap.hesaplar.cend(), bu_mu)) return {};
    QStringList basliklar;
    if (!metinler) basliklar = ekstre_basliklari(yol);
    else
        for (const QString& m : *metinler) basliklar << ekstre_basligi(m);
    // An IBAN with a branch name glued behind it is proven by its 26 characters.
    static const QRegularExpression tam(QStringLiteral("^TR[0-9]{24}"));
    QList<BankaHesabi> hesaplar = hesap.hesaplar;
    for (BankaHesabi& h : hesaplar) h.iban = tam.match(h.iban).captured(0);
    const BankaHesabi* bu = &*std::find_if(hesaplar.cbegin(), hesaplar.cend(), bu_mu);
    const VirmanKimlikleri kimlikler = virman_kimlikleri(hesaplar);
    const auto tasiyor = [&](const QString& baslik, const BankaHesabi& h) {
        VirmanKimlikleri yalniz;
        for (const auto& k : kimlikler)
            if (k.second.kod == h.kod) yalniz.append(k);
        return !yalniz.isEmpty() && virman_ara(baslik, yalniz).has_value();
    };

    std::optional<BankaHesabi> baska;
    QString yabanci;
    for (const QString& b : basliklar) {
        if (b.trimmed().isEmpty()) continue;
        if (tasiyor(b, *bu)) return {};
        for (const BankaHesabi& h : hesaplar)
            if (!baska && h.kod != bu->kod && tasiyor(b, h)) baska = h;
        for (const QString& iban : ibanlar(b))
            if (yabanci.isEmpty() &&
                std::none_of(hesaplar.cbegin(), hesaplar.cend(), [&](const BankaHesabi& h) { return h.iban == iban; }))
                yabanci = iban;
    }
    if (baska)
        return QStringLiteral("Bu ekstre başka bir kartın hesabına ait: başlığında %1 kartının IBAN'ı ya da hesap "
                              "numarası yazıyor (IBAN %2), ekstrenin okunduğu kart %3 — %4.")
            .arg(etiket(*baska), dortlu(baska->iban), etiket(*bu), iban_sozu(*bu));
    if (!bu->iban.isEmpty() && !yabanci.isEmpty())
        return QStringLiteral("Bu ekstre bu kartın hesabına ait değil: başlığında IBAN %1 yazıyor (firmanın hiçbir "
                              "banka kartında yok), ekstrenin okunduğu kart %2 — %3.")
            .arg(dortlu(yabanci), etiket(*bu), iban_sozu(*bu));
    return {};
}

void hesap_sart(const QString& yol, const EkstreHesabi& hesap, const std::optional<QStringList>& metinler) {
    const QString c = hesap_uyusmazligi(yol, hesap, metinler);
    if (c.isEmpty()) return;
    throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 Fiş yazılmadı: %2\n"
                                             "  Çözüm: ekstreyi kendi hesabının kartına (kendi hesabının ekstre "
                                             "klasörüne) yükleyin; bu hesabın ekstresini bankadan indirin.")
                                  .arg(c, yol));
}

} // namespace banka_aktarim
