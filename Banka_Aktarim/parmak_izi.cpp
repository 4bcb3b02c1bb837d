#include "Banka_Aktarim/parmak_izi.h"

#include "Banka_Aktarim/ortak.h"
#include "Banka_Aktarim/hesap_plani.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace banka_aktarim {

namespace {

// The words of a text that stay from month to month: IBANs, amounts, dates, reference
// numbers and words that are all digits or hold three digits in a row go.
QStringList sabit_kelimeler(QString t) {
    const auto u = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression desenler[] = {
        QRegularExpression(QStringLiteral("\\bTR\\s?\\d{2}[\\d\\s]{16,}"), u),           // IBAN
        QRegularExpression(QStringLiteral("\\b\\d{1,3}(?:\\.\\d{3})*,\\d{2}\\b"), u),   // amount
        QRegularExpression(QStringLiteral("\\b\\d{2}[./]\\d{2}[./]\\d{2,4}\\b"), u),    // date
        QRegularExpression(QStringLiteral("\\b\\d{4,}\\b"), u),                          // reference number
    };
    for (const QRegularExpression& d : desenler) t.replace(d, QStringLiteral(" "));
    QStringList kalan;
    for (const QString& k : parmak_kelimeleri(t)) {
        bool hep_rakam = true, uc_rakam = false;
        int ardisik = 0;
        for (QChar c : k) {
            if (c >= u'0' && c <= u'9') {
                if (++ardisik >= 3) uc_rakam = true;
            } else {
                hep_rakam = false;
                ardisik = 0;
            }
        }
        if (hep_rakam || uc_rakam) continue;
        kalan << k;
    }
    return kalan;
}

QString iz_metni(const QString& t) { return sabit_kelimeler(t).join(u' ').left(150); }

// A field with no word but the bank's transaction-type words (no word at all included).
bool tur_alani(const QString& alan) {
    const QStringList k = sabit_kelimeler(alan);
    const QSet<QString>& tur = islem_turu_kelimeleri();
    return std::all_of(k.cbegin(), k.cend(), [&](const QString& w) { return tur.contains(w); });
}

} // namespace

QStringList parmak_kelimeleri(const QString& metin) { return kelimele(metin); }

const QSet<QString>& islem_turu_kelimeleri() {
    static const QSet<QString> s = {
        QStringLiteral("HAVALE"), QStringLiteral("EFT"), QStringLiteral("FAST"), QStringLiteral("SWIFT"), QStringLiteral("VIRMAN"),
        QStringLiteral("GELEN"), QStringLiteral("GIDEN"), QStringLiteral("GONDERILEN"), QStringLiteral("ODEME"), QStringLiteral("ODEMESI"),
        QStringLiteral("CARI"), QStringLiteral("TRANSFER"), QStringLiteral("TRANSFERI"), QStringLiteral("PARA"), QStringLiteral("GIRIS"),
        QStringLiteral("GIRISI"), QStringLiteral("CIKIS"), QStringLiteral("CIKISI"), QStringLiteral("INTERNET"), QStringLiteral("MOBIL"),
        QStringLiteral("SUBE"), QStringLiteral("ISLEM"), QStringLiteral("ISLEMI"),
    };
    return s;
}

bool yalniz_islem_turu(const QString& metin) {
    const QStringList k = parmak_kelimeleri(metin);
    if (k.isEmpty()) return false;
    const QSet<QString>& tur = islem_turu_kelimeleri();
    return std::all_of(k.cbegin(), k.cend(), [&](const QString& w) { return tur.contains(w); });
}

QString islem_turu_reddi(const QString& pi) {
    return QStringLiteral("“%1” yalnız bankanın işlem türünü söylüyor, karşı tarafı değil (her gönderenin ya da "
                          "alıcının hareketi aynı izi taşır) — hafızaya alınmaz, bunlar için kural yazın.")
        .arg(pi.left(40));
}

QString parmak_izi(const QString& aciklama) {
    const QString t = aciklama.trimmed();
    if (!t.contains(u'*')) return iz_metni(t);
    // Star-separated: the first field names the counterparty ("ACME LTD * TR.. * …") unless it
    // is the bank's transaction type ("HAVALE GELEN * ACME LTD * REF…"); those leading fields
    // are passed over, so a decision taught on one payer's transfer is not every payer's.
    const QStringList alanlar = t.split(u'*');
    qsizetype i = 0;
    while (i < alanlar.size() && tur_alani(alanlar[i])) ++i;
    if (i == alanlar.size()) return iz_metni(t);  // nothing but type words: the bank's own text
    if (i > 0) return iz_metni(alanlar[i].trimmed());
    const QString ilk = alanlar.first().trimmed();
    return iz_metni(ilk.size() >= 4 ? ilk : t);
}

QString onceki_parmak_izi(const QString& aciklama) {
    QString t = aciklama.trimmed();
    const qsizetype yildiz = t.indexOf(u'*');
    if (yildiz >= 0) {
        const QString ilk = t.left(yildiz).trimmed();
        if (ilk.size() >= 4) t = ilk;
    }
    return iz_metni(t);
}

} // namespace banka_aktarim
