// Light reading and identity helpers of bulk statement loading (see toplu_ekstre.h).
#include "Cekirdek/toplu_ekstre.h"

#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>

namespace cekirdek::toplu_ekstre {

namespace {

constexpr int ILK_SATIRLAR = 40;

QString pdf_metni(const QString& yol) {
    const altyapi::PdfBelge belge = altyapi::PdfBelge::ac(yol);
    if (belge.sayfa_sayisi() <= 0) return {};
    return belge.sayfa(0).metin;
}

QString xlsx_metni(const QString& yol) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) return {};
    QStringList satirlar;
    const altyapi::Durum d = kitap->sayfa_tara(
        0,
        [&](int no, altyapi::XlsxSatiri&& satir) {
            // The callback returns nothing and so cannot end the scan here; rows past the limit
            // are merely ignored.
            if (no >= ILK_SATIRLAR) return;
            while (satirlar.size() < no) satirlar << QString();
            // The padding just above keeps a row's position in the list equal to `no`: if rows 0
            // and 3 arrive, two empty lines fill places 1 and 2.
            QStringList hucreler;
            for (const auto& [sutun, h] : satir.dolu_hucreler()) hucreler << _hucre_metni(h);
            satirlar << hucreler.join(u' ');
        },
        [&](qsizetype) { satirlar.clear(); });
    // A scan that fails partway yields no text at all, even if rows were already gathered.
    if (!d) return {};
    return satirlar.join(u'\n');
}

// A number 0 or the truth value false: what a zero cell of an old workbook holds.
bool sifir_mi(const altyapi::HucreDegeri& h) {
    return (h.sayi_mi() && h.sayi() == 0.0) || (h.mantik_mi() && !h.mantik());
}

QString xls_metni(const QString& yol) {
    auto kitap = altyapi::XlsKitap::ac(yol);
    if (!kitap) return {};
    auto sayfa = kitap->sayfa(0);
    if (!sayfa) return {};
    QStringList satirlar;
    const int n = std::min(sayfa->satir_sayisi(), ILK_SATIRLAR);
    for (int r = 0; r < n; ++r) {
        QStringList hucreler;
        for (const auto& [sutun, h] : sayfa->satirlar[std::size_t(r)].dolu_hucreler()) {
            // Cells "A", 0, "B" therefore read "A B" here, while xlsx_metni keeps the zero and
            // gives "A 0 B".
            if (h.bos_mu() || sifir_mi(h) || (h.metin_mi() && h.metin().isEmpty())) continue;
            hucreler << _hucre_metni(h);
        }
        satirlar << hucreler.join(u' ');
    }
    return satirlar.join(u'\n');
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
bool rakam(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

const QRegularExpression& _IBAN_DESEN() {
    static const QRegularExpression d(QStringLiteral("TR\\s?[0-9](?:\\s?[0-9]){23}"));
    return d;
}

QString iban_temiz(const QString& banka_metni) {
    static const QRegularExpression bas(QStringLiteral("^TR[0-9]{24}"));
    const QString iban = banka_aktarim::iban_ayikla(banka_metni);
    // The pattern is anchored at the start only, so text after the 24 digits is cut off, while
    // fewer than 24 digits give an empty result.
    const QRegularExpressionMatch m = bas.match(iban);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString _hucre_metni(const altyapi::HucreDegeri& h) {
    if (h.bos_mu()) return {};
    if (h.sayi_mi()) {
        const double d = h.sayi();
        // 9007199254740992 is 2^53; below it a double holds every whole number exactly and the
        // cast to qint64 cannot overflow. Without this branch a large account number could come
        // out in exponent form, as 100000000 would become "1e+08".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return h.yazi();
}

QString _metin_al(const QString& yol) {
    try {
        const QString kucuk = yol.toLower();
        // The lower-cased path serves only the comparison; the file is opened by the path as
        // given.
        if (kucuk.endsWith(QLatin1String(".pdf"))) return pdf_metni(yol);
        if (kucuk.endsWith(QLatin1String(".xlsx"))) return xlsx_metni(yol);
        if (kucuk.endsWith(QLatin1String(".xls"))) return xls_metni(yol);
    } catch (...) {
        firma::_yutulan_hata("ekstre metni", std::current_exception());
    }
    return {};
}

QString dosya_turu(const QString& yol) {
    const QString kucuk = yol.toLower();
    if (kucuk.endsWith(QLatin1String(".pdf"))) return QStringLiteral("ekstre");
    if (!kucuk.endsWith(QLatin1String(".xls")) && !kucuk.endsWith(QLatin1String(".xlsx"))) return {};
    const QString ad = firma::arama_anahtari(QFileInfo(yol).completeBaseName());
    // Both words are needed, so a name with HESAP alone stays "ekstre". This test comes before the
    // MUAVIN one, so a name holding all three words is a "plan".
    if (ad.contains(QLatin1String("HESAP")) && ad.contains(QLatin1String("PLAN"))) return QStringLiteral("plan");
    if (ad.contains(QLatin1String("MUAVIN"))) return QStringLiteral("muavin");
    return QStringLiteral("ekstre");
}

// "05.01.2024 17.01.2024 02/03/2024" gives "2024-01 – 2024-03" and 3: the count covers every
// accepted date, the label only the distinct months.
std::pair<QString, int> _donem_ve_adet(const QString& metin) {
    static const QRegularExpression tarih(QStringLiteral("\\b([0-9]{2})[./]([0-9]{2})[./]([0-9]{4})\\b"));
    int adet = 0;
    QSet<QString> aylar;
    for (auto it = tarih.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int ay = m.captured(2).toInt(), yil = m.captured(3).toInt();
        if (ay < 1 || ay > 12 || yil < 2000 || yil > 2100) continue;
        ++adet;
        // The zero-padded year-month form makes the text sort below chronological, with "2024-02"
        // before "2024-10". The set itself has no order.
        aylar.insert(QString::asprintf("%04d-%02d", yil, ay));
    }
    if (aylar.isEmpty()) return {QString(), 0};
    QStringList sirali(aylar.begin(), aylar.end());
    sirali.sort();
    if (sirali.size() == 1) return {sirali.first(), adet};
    return {sirali.first() + QStringLiteral(" – ") + sirali.last(), adet};
}

bool _anahtar_gecer(const QString& duz, const QString& anahtar) {
    QString a = anahtar;
    a.remove(u'/');
    // indexOf finds an empty text at position 0, so without this test an empty key could count as
    // present.
    if (a.isEmpty()) return false;
    // A rejected place does not end the search. For key "123" in "0123X123" the first hit fails
    // because of the 0 before it, and the second, between X and the end of the text, is accepted.
    // Advancing by one also finds overlapping places.
    for (qsizetype i = duz.indexOf(a); i >= 0; i = duz.indexOf(a, i + 1)) {
        const qsizetype son = i + a.size();
        const bool once = i == 0 || !rakam(duz.at(i - 1));
        const bool sonra = son >= duz.size() || !rakam(duz.at(son));
        if (once && sonra) return true;
    }
    return false;
}

} // namespace cekirdek::toplu_ekstre
